/*
 * Decodes an element's stress-point definition and uses it to expand a stress record into arrays
 * with six component slots per point. The reader keeps the order in which points occur in the
 * grid, and ElementStressArray consumes the record's values in that same order for elements other
 * than solids. The sequence of steps there matters: shear adjustment, copy to the long-term array,
 * scaling, optional second copy, then rotation, so each array carries only the steps done before
 * its copy plus its own rotation.
 */
#include "fatigue/geometry/stresses/check_point_stresses.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "numerics/machine_constants.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

void DamagedDefinition(int32_t element, int32_t word) {
    using namespace kalbro::support;
    MSGPUT("ERROR IN S/R KBGLB WHEN READING STRESS POINT DEF.");
    MSGPUT("INTERNAL ELEMENT NO : $$$$$$ ");
    MSGIIN(element);
    MSGPUT("DAMAGED RECORD WORD : $$$$$$ ");
    MSGIIN(word);
    MSGUSE(2);
}

// The reason becomes the second line of the report; value is the quantity that failed, so its
// meaning follows the reason.
void RefusedRecord(std::string_view reason, int32_t element, int32_t value) {
    using namespace kalbro::support;
    MSGPUT("ERROR IN S/R KBGLB: STRESS RECORD REFUSED.");
    MSGPUT(reason);
    MSGPUT("INTERNAL ELEMENT NO : $$$$$$ ");
    MSGIIN(element);
    MSGPUT("VALUE               : $$$$$$ ");
    MSGIIN(value);
    MSGUSE(2);
}

}  // namespace

// Decoding fills a local definition that is moved out only at the end, so a failure leaves the
// caller's object unchanged. A bad matrix count returns -1, any other damage -2.
int32_t ReadStressPointDefinition(std::span<const float> words, int32_t words_read, int32_t internal_element,
                                  StressPointDefinition& definition, int32_t alternative) {
    const int32_t available = std::min<int32_t>(words_read, static_cast<int32_t>(words.size()));
    auto word = [&](int32_t w, int32_t& value) {
        return w >= 1 && w <= available && WordToInteger(words[static_cast<std::size_t>(w - 1)], value);
    };
    StressPointDefinition d;
    int32_t packed = 0;
    // The comma expression issues the report first and then returns -2; the same form is used for
    // the other damaged words.
    if (!word(4, d.coordinate_reference)) return DamagedDefinition(internal_element, 4), -2;
    if (!word(5, d.element_type)) return DamagedDefinition(internal_element, 5), -2;
    if (!word(6, d.stress_points) || d.stress_points < 1 || d.stress_points > kMaxStressPoints)
        return DamagedDefinition(internal_element, 6), -2;
    if (!word(7, packed) || packed < 0) return DamagedDefinition(internal_element, 7), -2;
    // Two decimal digits each for noj and noi, the rest for nok: 20402 gives 2, 4 and 2, hence 16
    // positions. Positions may outnumber the stress points because grid places can be empty.
    d.nok = packed / 10000;
    d.noj = (packed / 100) % 100;
    d.noi = packed % 100;
    const int64_t positions = static_cast<int64_t>(d.nok) * d.noj * d.noi;
    if (d.nok < 1 || d.noj < 1 || d.noi < 1 || positions > kMaxStressPoints)
        return DamagedDefinition(internal_element, 7), -2;
    if (!word(8, d.transformations)) return DamagedDefinition(internal_element, 8), -2;
    if (!(d.transformations == 0 || d.transformations == 1 || d.transformations == d.stress_points)) {
        using namespace kalbro::support;
        MSGPUT("ERROR DETECTED IN S/R CRAXPM:,  IELNO = $$$$$$");
        MSGIIN(internal_element);
        MSGPUT("ISPALT = $$$$$$, NOK = $$$$$$,  NOJ    = $$$$$$");
        MSGIIN(alternative);
        MSGIIN(d.nok);
        MSGIIN(d.noj);
        MSGPUT("NOI    = $$$$$$, NSP = $$$$$$,  NSPTRA = $$$$$$");
        MSGIIN(d.noi);
        MSGIIN(d.stress_points);
        MSGIIN(d.transformations);
        MSGPUT("LEAVING S/R CRAXPM WITH ERROR   STATUS = $$$$$$");
        MSGIIN(-1);
        MSGUSE(2);
        return -1;
    }
    // Grid entries start at word 10. An empty place is a single -1; a filled one is a point number
    // followed by three coordinates, so w advances by 1 or 4. With point 1 at word 10 and a gap at
    // word 14, the next entry is at word 15.
    int32_t w = 10;
    d.grid.assign(static_cast<std::size_t>(positions), 0);
    d.positions.assign(static_cast<std::size_t>(positions), {0, 0, 0});
    std::vector<bool> seen(static_cast<std::size_t>(d.stress_points) + 1, false);
    for (int64_t g = 0; g < positions; ++g) {
        int32_t entry = 0;
        if (!word(w, entry)) return DamagedDefinition(internal_element, w), -2;
        if (entry == -1) {
            ++w;
            continue;
        }
        // The range test must precede the lookup in seen, which is indexed by point number. A
        // repeated point is refused, and the last test ensures that all three coordinates were
        // read.
        if (entry < 1 || entry > d.stress_points || seen[static_cast<std::size_t>(entry)] || w + 3 > available)
            return DamagedDefinition(internal_element, w), -2;
        seen[static_cast<std::size_t>(entry)] = true;
        d.grid[static_cast<std::size_t>(g)] = entry;
        for (int k = 0; k < 3; ++k) {
            // Index w + k is zero-based and so addresses word w + 1 + k, the number given in the
            // report.
            const float v = words[static_cast<std::size_t>(w + k)];
            if (!std::isfinite(v)) return DamagedDefinition(internal_element, w + 1 + k), -2;
            d.positions[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)] = v;
        }
        // This order is later the reading order of the stress values for elements other than
        // solids.
        d.points_met.push_back(entry);
        w += 4;
    }
    // The matrices follow the last grid entry, so their start depends on the gaps: 8 filled places
    // and none empty give word 42.
    d.transformation_start = w;
    // Points without a matrix get the unit matrix and flag -1; the hotspot rotation acts only on
    // flag 0.
    d.cosines.assign(static_cast<std::size_t>(d.stress_points), {1, 0, 0, 0, 1, 0, 0, 0, 1});
    d.identity.assign(static_cast<std::size_t>(d.stress_points), -1);
    if (d.transformations >= 1) {
        const int32_t count = d.transformations == 1 ? 1 : d.stress_points;
        for (int32_t p = 1; p <= count; ++p) {
            std::array<float, 9> m{};
            int32_t flag = -1;
            // The report names the ninth word of the block for matrix p: with a start at 42,
            // matrix 2 covers words 51 to 59 and 59 is printed.
            if (KBSPDC(p, d.transformation_start, words.first(static_cast<std::size_t>(available)), m, flag) != 0)
                return DamagedDefinition(internal_element, d.transformation_start + 9 * (p - 1) + 8), -2;
            // A single matrix applies to the whole element and is copied to each point, so later
            // code can index by point in both cases.
            if (d.transformations == 1) {
                std::fill(d.cosines.begin(), d.cosines.end(), m);
                std::fill(d.identity.begin(), d.identity.end(), flag);
            } else {
                d.cosines[static_cast<std::size_t>(p - 1)] = m;
                d.identity[static_cast<std::size_t>(p - 1)] = flag;
            }
        }
    }
    definition = std::move(d);
    return 0;
}

// All checks come before the arrays are filled, so a refused record changes nothing but word 1 of
// each array.
int32_t ElementStressArray(const StressRecordInput& in, const StressPointDefinition& def, std::span<float> main,
                           std::span<float> long_term) {
    auto mark_empty = [&]() {
        if (!main.empty()) main[0] = 0.0f;
        if (!long_term.empty()) long_term[0] = 0.0f;
    };
    const int32_t parts = in.parts_minus_1 + 1;
    const int32_t available = std::min<int32_t>(in.words_read, static_cast<int32_t>(in.record.size()));
    int32_t element = 0;
    if (available >= 3) (void)WordToInteger(in.record[2], element);
    int32_t declared = 0;
    // Word 1 declares the record's length; keeping it within the words read lets the later check
    // against it also bound the indexing of the record.
    if (available < 5 || !WordToInteger(in.record[0], declared) || declared < 5 || declared > available) {
        RefusedRecord("WORD COUNT OF THE RECORD EXCEEDS THE WORDS READ.", element, declared);
        mark_empty();
        return -1;
    }
    if (parts < 1 || parts > 2 || in.components < 1 || in.components > 6 ||
        static_cast<int32_t>(in.slots.size()) < in.components) {
        RefusedRecord("COMPONENTS OR PARTS OUT OF RANGE.", element, in.components);
        mark_empty();
        return -1;
    }
    for (int32_t j = 0; j < in.components; ++j) {
        const int32_t s = in.slots[static_cast<std::size_t>(j)];
        if (s < 1 || s > 6) {
            RefusedRecord("COMPONENT SLOT OUT OF RANGE.", element, s);
            mark_empty();
            return -1;
        }
    }
    const int32_t npoints = def.stress_points;
    if (npoints < 1 || npoints > kMaxStressPoints || static_cast<int32_t>(def.points_met.size()) > npoints) {
        RefusedRecord("NUMBER OF STRESS POINTS EXCEEDS THE GRID.", element, npoints);
        mark_empty();
        return -1;
    }
    // Five leading words plus six slots per point and part: 8 points take 53 words when real and
    // 101 when complex.
    const int32_t total = 5 + npoints * 6 * parts;
    if (static_cast<int32_t>(main.size()) < total || static_cast<int32_t>(long_term.size()) < total) {
        RefusedRecord("STRESS ARRAY TOO SMALL FOR THE RECORD.", element, total);
        mark_empty();
        return -1;
    }
    const bool solid = in.family == 5;
    // A solid record already has the full six-slot layout. Others hold only the points met and the
    // components present: 8 points with 3 real components need 29 words, although the array takes
    // 53.
    const int32_t needed =
        solid ? 5 + npoints * 6 * parts : 5 + static_cast<int32_t>(def.points_met.size()) * in.components * parts;
    if (needed > declared) {
        RefusedRecord("RECORD HOLDS FEWER VALUES THAN ITS POINTS NEED.", element, declared);
        mark_empty();
        return -1;
    }

    // Zeroing first makes slots and points that the record does not carry read as 0.
    std::fill(main.begin(), main.begin() + total, 0.0f);
    main[0] = static_cast<float>(total);
    for (int w = 1; w < 5; ++w) main[static_cast<std::size_t>(w)] = in.record[static_cast<std::size_t>(w)];
    // Parts vary fastest, then slots, then points. For complex values, point 2, slot 3, imaginary
    // part lies at index 5 + (6 + 2) * 2 + 1 = 22.
    auto at = [&](std::span<float> a, int32_t p, int32_t slot, int32_t q) -> float& {
        return a[static_cast<std::size_t>(5 + ((p - 1) * 6 + (slot - 1)) * parts + q)];
    };
    if (solid) {
        std::copy(in.record.begin() + 5, in.record.begin() + total, main.begin() + 5);
    } else {
        int32_t type = 0;
        (void)WordToInteger(in.record[4], type);
        const bool curved = def.element_type == 26 || def.element_type == 28;
        // The clamp keeps 1 - zeta * zeta between 0 and 1, so the shear factor below cannot turn
        // negative.
        double zeta = std::clamp(in.hotspot_zeta, -1.0, 1.0);
        std::size_t r = 5;
        for (int32_t p : def.points_met) {
            for (int32_t j = 0; j < in.components; ++j) {
                const int32_t slot = in.slots[static_cast<std::size_t>(j)];
                for (int32_t q = 0; q < parts; ++q) {
                    // The read index advances for every value, including those set to 0 below, to
                    // stay in step with the record.
                    float v = in.record[r++];
                    if (curved) {
                        const bool shear = slot == 5 || slot == 6;
                        if (support::SameText(in.kind, "SURF-PNT") || support::SameText(in.kind, "CORN-PNT")) {
                            if (shear) v = 0.0f;
                        } else if (support::SameText(in.kind, "MEMBRANE")) {
                            if (shear || slot == 3) v = 0.0f;
                        } else if (support::SameText(in.kind, "MID-PLAN")) {
                            if (shear) v *= 1.5f;
                        } else if (support::SameText(in.kind, "HOTSPOTS")) {
                            // Parabolic shear through the thickness: factor 1.5 at mid-plane,
                            // 1.125 at zeta 0.5 and 0 at the surfaces, in agreement with the
                            // mid-plane and surface cases above.
                            if (shear) v = static_cast<float>(v * 1.5 * (1 - zeta * zeta));
                        }
                    }
                    at(main, p, slot, q) = v;
                }
            }
        }
    }
    // Taken before scaling and rotation, so the long-term array starts from unscaled stresses in
    // the record's own axes.
    std::copy(main.begin(), main.begin() + total, long_term.begin());

    if (in.scale) {
        const auto& k = in.scf;
        const bool differ = !(k[0] == k[1] && k[1] == k[2]);
        if (in.family == 2 && differ) {
            const int32_t half = npoints / 2;
            for (int32_t p = 1; p <= half; ++p)
                for (int32_t q = 0; q < parts; ++q) {
                    for (int32_t c = 1; c <= 3; ++c) {
                        // Points p and p + half are paired as the two layers. Their mean is scaled
                        // by the first factor and their half difference by the second: 10 and 30
                        // with factors 1.5 and 2 become 10 and 50. Both values are read before
                        // either is overwritten.
                        const float a = at(main, p, c, q), b = at(main, p + half, c, q);
                        const float m = (a + b) / 2, h = (b - a) / 2;
                        at(main, p + half, c, q) = k[0] * m + k[1] * h;
                        at(main, p, c, q) = k[0] * m - k[1] * h;
                    }
                    for (int32_t c = 4; c <= 6; ++c) {
                        at(main, p, c, q) *= k[2];
                        at(main, p + half, c, q) *= k[2];
                    }
                }
        } else {
            // Starts after the five leading words, which must not be scaled.
            for (int32_t w = 5; w < total; ++w) main[static_cast<std::size_t>(w)] *= k[0];
        }
        if (in.long_term.with_scf) std::copy(main.begin(), main.begin() + total, long_term.begin());
    }

    // The six slots are copied out before any is written back, and each part is turned separately
    // with the same matrix.
    auto rotate_point = [&](std::span<float> a, int32_t p) {
        const auto& m = def.cosines[static_cast<std::size_t>(p - 1)];
        for (int32_t q = 0; q < parts; ++q) {
            std::array<float, 6> s{}, r{};
            for (int32_t c = 1; c <= 6; ++c) s[static_cast<std::size_t>(c - 1)] = at(a, p, c, q);
            KBTROT(s, m, r);
            for (int32_t c = 1; c <= 6; ++c) at(a, p, c, q) = r[static_cast<std::size_t>(c - 1)];
        }
    };
    const bool hotspots = support::SameText(in.kind, "HOTSPOTS");
    const bool has_matrices = def.transformations > 0 && static_cast<int32_t>(def.cosines.size()) >= npoints &&
                              static_cast<int32_t>(def.identity.size()) >= npoints;
    if (hotspots && has_matrices) {
        for (int32_t p = 1; p <= npoints; ++p)
            if (def.identity[static_cast<std::size_t>(p - 1)] == 0) rotate_point(main, p);
    }
    if (has_matrices && (in.long_term.global || (in.long_term.on && hotspots))) {
        const float eps = numerics::RMCONS(4);
        for (int32_t p = 1; p <= npoints; ++p) {
            const auto& m = def.cosines[static_cast<std::size_t>(p - 1)];
            // A rotation matrix has trace 3 only when it is the unit matrix, so such points are
            // skipped; a quarter turn about one axis has trace 1 and is applied.
            if (std::fabs(m[0] + m[4] + m[8] - 3.0f) <= eps) continue;
            rotate_point(long_term, p);
        }
    }
    return 0;
}

}  // namespace kalbro::fatigue
