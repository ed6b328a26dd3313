/*
 * Evaluates one stress transfer function: a single number per wave frequency for a given element,
 * point and wave direction. Input is checked first, then each frequency looks up its result case,
 * gathers up to 12 stress words and reduces them to one value. Plain tensor components are taken
 * straight from those words, while principal, von Mises and phase codes go through a search over
 * the wave phase. For a hotspot, the calls for the readout points fill two arrays that the call
 * for point 1 then hands to the extrapolation, so the order of calls matters.
 */
#include "application/display/transfer_function_evaluation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "database/settings_store.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/geometry/stresses/principal_stresses.h"
#include "fatigue/results/application_state.h"
#include "fatigue/spectral/stress_blocks/check_point_read.h"
#include "interface_file/result_helpers.h"
#include "interface_file/status_codes.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

constexpr std::string_view kHead = "Display Stress Transfer Functions:";
// Degrees per radian in single precision. Phases and stored wave directions are in radians, while
// results and the requested direction are in degrees.
constexpr float kDegrees = 57.2957763671875f;
// Below any value a sample can have, so that the first sample is always taken.
constexpr float kSearchStart = -485165184.0f;

// Indexed by the position number, with entry 0 doubling as the fallback. KBDSTF compares
// "MID-PLAN" and "MEMBRANE" as text, so the spelling here and there must stay the same.
constexpr std::array<std::string_view, 9> kPositions = {"STRS-PNT",  "SURF-PNT",  "CORN-PNT",  "MID-PLAN", "MEMBRANE",
                                                        "CENT-STRS", "CENT-SURF", "CENT-MIDP", "CENT-MEMB"};

// Trims blanks and raises only the ASCII letters, so the result does not depend on the locale.
std::string Upper(std::string_view text) {
    std::string u(support::TrimBlank(text));
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// Turns a positive lookup code from KBELCH into a message; a code other than 7220 and 7200 is
// reported as an element not found.
void ElementFailure(std::int32_t lookup, std::int32_t element) {
    support::MSGPUT(kHead);
    if (lookup == 7220) {
        support::MSGADD(1, "Error reading element data in subroutine");
        support::MSGADD(1, "KBDIST.");
    } else {
        support::MSGADD(1, "Element");
        support::MSGAIN(1, element);
        support::MSGADD(1, lookup == 7200 ? "is not a Kalbro element." : "is not found in current model.");
    }
    support::MSGUSE(2);
}

// The sample's value by code index, from the real stress tensor s.
float SampleValue(std::int32_t index, const double s[6]) {
    // Codes 2 and 3 are also searched on the first principal stress; StressPhaseSearch picks the
    // second or third value afterwards, at the phase found here.
    if (index <= 3 || index == 17)
        return static_cast<float>(fatigue::FirstPrincipalValue(std::span<const double, 6>(s, 6)));
    if (index == 4 || index == 18) {
        // Von Mises stress from the tensor. With only s[0] = 100 the differences are 100, 0 and
        // -100, the bracket is 0.5 * 20000 = 10000 and the root is 100. The bracket is rounded to
        // single precision before the root is taken.
        const double a = s[0] - s[1], b = s[1] - s[2], c = s[2] - s[0];
        const float bracket =
            static_cast<float>(0.5 * (a * a + b * b + c * c + 6.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5])));
        return std::sqrt(bracket);
    }
    // Codes 19 to 24 map to s[0] to s[5] with their sign kept, so the search finds the phase of
    // the largest positive value.
    if (index >= 19 && index <= 24) return static_cast<float>(s[index - 19]);
    return 0.0f;
}

}  // namespace

// Returns the one-based place in the component table, or 25 when neither spelling matches. Other
// code here branches on these numbers, so reordering the table changes what is computed.
std::int32_t StressCodeIndex(std::string_view code) {
    const std::string u = Upper(code);
    for (std::size_t k = 0; k < fatigue::kStressComponents.size(); ++k) {
        const fatigue::StressComponentCode& c = fatigue::kStressComponents[k];
        if (u == c.long_form || u == c.upper_case) return static_cast<std::int32_t>(k) + 1;
    }
    return 25;
}

std::string_view CheckPositionText(std::int32_t position) {
    if (position < 0 || position >= static_cast<std::int32_t>(kPositions.size())) return kPositions[0];
    return kPositions[static_cast<std::size_t>(position)];
}

// Steps through one wave period on a coarse grid, then refines around the best phase level by
// level. The result depends on the code: 1 to 3 give a principal stress, 4 the largest von Mises
// stress, and the others the phase of the maximum in degrees. An unknown code (25) samples as 0
// everywhere and so yields phase 0.
float StressPhaseSearch(const fatigue::PhaseGrid& grid, std::span<const float, 6> real, std::span<const float, 6> imag,
                        std::int32_t index) {
    float best = kSearchStart;
    float bestPhase = 0.0f, bestCosine = 1.0f, bestSine = 0.0f;
    bool taken = false;
    // The first level's cosines and sines, the same single-precision values for every call.
    struct Level {
        // No real count is negative, so the first call on a thread finds a mismatch and fills the
        // table.
        std::int32_t count = -1;
        float step = 0.0f;
        std::array<float, 72> cosine{}, sine{};
    };
    // One table per thread, so no locking is needed. It is rebuilt when the sample count or the
    // step differs from the last call.
    thread_local Level first;
    const std::int32_t n0 = grid.levels >= 1 ? std::max(grid.counts[0], 0) : 0;
    // The table holds 72 entries; samples beyond that have their cosine and sine computed directly
    // in the loop below.
    const std::int32_t tabled = std::min(n0, 72);
    if (first.count != tabled || first.step != grid.steps[0]) {
        first.count = tabled;
        first.step = grid.steps[0];
        for (std::int32_t j = 0; j < tabled; ++j) {
            const float phi = static_cast<float>(j) * grid.steps[0];
            first.cosine[static_cast<std::size_t>(j)] = std::cos(phi);
            first.sine[static_cast<std::size_t>(j)] = std::sin(phi);
        }
    }
    auto tensorAt = [&](float c, float sn, double s[6]) {
        // The stress at phase phi is the real part of (real + i*imag) * e^(i*phi). With real 3 and
        // imag 4 the peak is 5, at cosine 0.6 and sine -0.8, which is about 306.9 degrees.
        for (std::size_t k = 0; k < 6; ++k) s[k] = static_cast<double>(real[k] * c - imag[k] * sn);
    };
    // A sample replaces the best only when its signed value is strictly greater: over a full
    // period the largest first principal stress is the largest principal magnitude, since the
    // stress half a period later is the same tensor negated.
    auto sampleAt = [&](float phi, float c, float sn) {
        double s[6];
        tensorAt(c, sn, s);
        const float value = SampleValue(index, s);
        if (value > best) {
            best = value;
            bestPhase = phi;
            bestCosine = c;
            bestSine = sn;
            taken = true;
        }
    };
    auto sample = [&](float phi) { sampleAt(phi, std::cos(phi), std::sin(phi)); };
    for (std::int32_t j = 0; j < n0; ++j) {
        const float phi = static_cast<float>(j) * grid.steps[0];
        if (j < tabled) {
            sampleAt(phi, first.cosine[static_cast<std::size_t>(j)], first.sine[static_cast<std::size_t>(j)]);
        } else {
            sample(phi);
        }
    }
    // Each finer level starts from the best sample so far, which is carried over, so refinement
    // cannot make the result smaller. A count of 0 ends the levels early.
    for (std::int32_t level = 1; level < grid.levels && level < static_cast<std::int32_t>(grid.counts.size());
         ++level) {
        const std::int32_t n = grid.counts[static_cast<std::size_t>(level)];
        if (n == 0) break;
        const float step = grid.steps[static_cast<std::size_t>(level)];
        // The window opens half a previous step below the best phase and stays put while the level
        // runs. With a previous step of 0.1, a best phase of 1.0 and ten steps of 0.01, it covers
        // 0.95 to 1.05. A best phase of 0 gives negative samples, which the wrap at the end
        // handles.
        float phi = bestPhase - grid.steps[static_cast<std::size_t>(level - 1)] / 2.0f;
        // Takes n + 1 samples so that the far end of the window is included.
        for (std::int32_t j = 0; j <= n; ++j) {
            sample(phi);
            phi += step;
        }
    }
    if (index >= 1 && index <= 3) {
        // The principal triple of the best sample, solved once from the same tensor.
        if (!taken) return 0.0f;
        // The second and third values belong to the phase where the first is largest; they are not
        // maxima of their own. The kept cosine and sine rebuild exactly the tensor that won.
        double s[6];
        tensorAt(bestCosine, bestSine, s);
        std::array<double, 3> principal{};
        fatigue::PrincipalValues(std::span<const double, 6>(s, 6), principal);
        return static_cast<float>(principal[static_cast<std::size_t>(index - 1)]);
    }
    if (index == 4) return best;
    float degrees = bestPhase * kDegrees;
    // A phase of -0.02 radians is about -1.15 degrees and becomes 358.85. The next test is still
    // needed after this one, since adding 360 to a tiny negative number can round to 360 exactly.
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

// Fills values[h - 1] for each frequency h. Origin 0 is a stress point, 1 a check position and 2 a
// hotspot. Status is 0 when done, negative when passed on from the element lookup, 1 for rejected
// input or failed results, and 2 for arrays that are too small or cannot be allocated. After a
// failure part way, the values of the earlier frequencies are already written.
void KBDSTF(const TransferFunctionCall& call, std::string& code, std::span<float> values, std::span<float> readoutT2,
            std::span<float> readout3T2, std::int32_t& status) {
    status = 0;
    const fatigue::PhaseGrid grid = fatigue::StandardPhaseGrid();
    const std::string_view kind = call.origin == 0   ? std::string_view("STRS-PNT")
                                  : call.origin == 2 ? std::string_view("HOTSPOTS")
                                                     : CheckPositionText(call.position);
    // Runs before any check, so the setting is passed on even when the call then fails.
    database::DACHTC("FATIGUE CHECK POINTS", kind);

    const std::int32_t index = StressCodeIndex(code);
    // Replaces the caller's spelling with the table's own code; an unknown code is left as it was
    // given.
    if (index <= 24) code = fatigue::kStressComponents[static_cast<std::size_t>(index - 1)].code;

    std::int32_t externalRead = 0, internal = 0, type = 0, family = 0, nodes = 0, dimension = 0, elementPoints = 0;
    const std::int32_t lookup =
        fatigue::KBELCH(call.element, externalRead, internal, type, family, nodes, dimension, elementPoints);
    // A negative code goes back to the caller unchanged and without a message here; positive codes
    // are reported and become status 1.
    if (lookup < 0) {
        status = lookup;
        return;
    }
    if (lookup != 0) {
        ElementFailure(lookup, call.element);
        status = 1;
        return;
    }
    std::int32_t side = 2;
    if (type == 20) side = 6;
    if (type == 21) side = 1;
    if (type == 30 || type == 32) side = 5;

    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // The counts are limited to the arrays' sizes so that the loops cannot index past them. With
    // no frequencies the main loop does not run and the values stay untouched.
    const std::int32_t frequencies =
        std::clamp(app.waveFrequencies, 0, static_cast<std::int32_t>(app.frequencies.size()));
    const std::int32_t directions =
        std::clamp(app.waveDirections, 0, static_cast<std::int32_t>(app.directionAngles.size()));
    // One-based, with 0 meaning not found. The stored angle is converted to degrees and the first
    // one within 0.1 of the request wins.
    std::int32_t direction = 0;
    for (std::int32_t k = 0; k < directions; ++k)
        if (std::fabs(call.direction - app.directionAngles[static_cast<std::size_t>(k)] * kDegrees) < 0.1f) {
            direction = k + 1;
            break;
        }
    if (direction == 0) {
        support::MSGPUT(kHead);
        support::MSGADD(1, "Error from STDSTF. Wave direction ");
        support::MSGARE(1, call.direction, "Pretty", 4);
        support::MSGADD(1, "is not found.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    const bool midPlane = kind == "MID-PLAN" || kind == "MEMBRANE";
    if (call.origin != 2 && (call.point < 1 || (call.origin == 1 && midPlane && family != 2))) {
        support::MSGPUT(kHead);
        if (call.point < 1) {
            support::MSGADD(1, "Stress point");
            support::MSGAIN(1, call.point);
            support::MSGADD(1, "is not relevant for element");
            support::MSGAIN(1, call.element);
        } else {
            support::MSGADD(1, "'Middle plane' and 'Membrane' are applicable only for shell elements.");
            support::MSGADD(1, "Element");
            support::MSGAIN(1, call.element);
            support::MSGADD(1, "is not a shell element.");
        }
        support::MSGUSE(2);
        status = 1;
        return;
    }
    const bool hotspotPoint = call.origin == 2 && call.point == 1;
    const bool readout = call.origin == 2 && call.point != 1;
    // One value per frequency, and 12 words per frequency in each readout array: 30 frequencies
    // need 30 values and 360 words. Both readout arrays are checked for every hotspot call,
    // whichever point is asked for.
    const std::size_t needed = static_cast<std::size_t>(frequencies);
    if (values.size() < needed ||
        (call.origin == 2 && (readoutT2.size() < 12 * needed || readout3T2.size() < 12 * needed))) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
        support::MSGADD(1, "Kbclst");
        support::MSGUSE(2);
        status = 2;
        return;
    }

    std::vector<float> list;
    std::unique_ptr<fatigue::CheckPointRead> read;
    try {
        list.assign(12, 0.0f);
        // One read object serves all frequencies. It stays null for hotspot point 1, whose branch
        // below does not use it.
        if (!hotspotPoint) read = std::make_unique<fatigue::CheckPointRead>();
    } catch (const std::bad_alloc&) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
        support::MSGADD(1, "Kbclst");
        support::MSGUSE(2);
        status = 2;
        return;
    }
    static constexpr std::array<int, 6> kIdentity = {1, 2, 3, 4, 5, 6};
    const bool global = call.origin == 1 && call.frame == 1;
    const fatigue::ResultCaseFields caseFields = fatigue::ResultCaseFieldsOf();
    for (std::int32_t h = 1; h <= frequencies; ++h) {
        // Frequencies run fastest in the case table. With 30 frequencies, frequency 3 of direction
        // 2 is cell 2 + 30 = 32. A cell outside the table gives record -1.
        const std::size_t cell = static_cast<std::size_t>((h - 1) + frequencies * (direction - 1));
        const std::int32_t record = cell < app.resultCases.size() ? app.resultCases[cell] : -1;
        std::int32_t caseType = 0, complexFlag = 0, reference = 0, caseStatus = 0;
        std::array<char, 8> caseName{};
        fatigue::KBRCAS(caseFields, record, caseType, complexFlag, reference, caseName, caseStatus);
        if (caseStatus != 0) {
            support::MSGPUT(kHead);
            support::MSGADD(1, "No result case for frequency");
            support::MSGAIN(1, h);
            support::MSGADD(1, "and wave direction");
            support::MSGARE(1, call.direction, "Pretty", 4);
            support::MSGADD(0, ".");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        if (reference < 1) {
            support::MSGPUT(kHead);
            support::MSGADD(1, "Result case reference number");
            support::MSGAIN(1, reference);
            support::MSGADD(1, "is out of order.");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        const std::int32_t partsMinus1 = complexFlag == 1 ? 1 : 0;
        // A complex case has 12 words per point and a real case 6.
        const std::size_t perPoint = static_cast<std::size_t>(6 * (partsMinus1 + 1));
        // The list is reused, so words from the previous frequency must be cleared; a real case
        // may fill only the first six.
        std::fill(list.begin(), list.end(), 0.0f);
        // Rows are 12 words apart for real cases too, so frequency 3 starts at word 24 in every
        // call and the readout rows line up.
        const std::size_t at = static_cast<std::size_t>(12 * (h - 1));
        if (hotspotPoint) {
            // Works on the rows stored by the calls for the readout points, so those calls have to
            // come first, with the same direction and arrays.
            fatigue::KBHSEX(call.hotspot, 12, readoutT2.subspan(at, 12), readout3T2.subspan(at, 12),
                            std::span<float>(list));
        } else {
            fatigue::CheckPointReadCall rc;
            rc.element = internal;
            rc.internal_case = reference;
            rc.parts_minus_1 = partsMinus1;
            rc.first_case = 1;
            rc.first_frequency = h == 1 ? 1 : 0;
            rc.kind = kind;
            rc.hotspot_record = call.origin == 2 ? call.hotspot : -1;
            rc.selector = call.origin == 2 ? call.point : 1;
            rc.long_term.global = global;
            rc.long_term_pass = global;
            // A fresh copy for each frequency, so that side keeps its value whatever the reader
            // does with its argument.
            std::int32_t face = side;
            const std::int32_t rs = fatigue::ReadCheckPointStresses(*read, rc, face);
            if (rs != 0) {
                if (read->record_status != 0) {
                    std::array<char, 72> text{};
                    text.fill(' ');
                    interface_file::reported_status_text(read->record_status, text);
                    support::MSGPUT("Error in KBDSTF");
                    support::MSGPUT(support::TrimBlankRight(std::string_view(text.data(), text.size())));
                    support::MSGUSE(2);
                }
                status = 1;
                return;
            }
            int st = 0;
            if (call.origin == 0) {
                // Five words come before the first point. Point 3 of a complex case starts at 5 +
                // 2 * 12 = 29 and ends at word 40, counted from 0. The range must fit both the
                // words read and the buffer.
                const std::size_t start = 5 + static_cast<std::size_t>(call.point - 1) * perPoint;
                if (start + perPoint > static_cast<std::size_t>(std::max(read->total_words, 0)) ||
                    start + perPoint > read->main.size()) {
                    support::MSGPUT(kHead);
                    support::MSGADD(1, "Stress point");
                    support::MSGAIN(1, call.point);
                    support::MSGADD(1, "is not relevant for element");
                    support::MSGAIN(1, call.element);
                    support::MSGUSE(2);
                    status = 1;
                    return;
                }
                interface_file::KBRSCT(std::span<const float>(read->main.data() + start, perPoint), 6, 6, kIdentity,
                                       partsMinus1, 6, list, st);
            } else {
                std::int32_t point = call.point;
                fatigue::CheckPointVector(*read, global, kind, family, elementPoints, call.sequence, point, partsMinus1,
                                          std::span<float, 12>(list.data(), 12));
                if (readout) {
                    // Point 2 is kept in the first readout array and any later point in the
                    // second, for the extrapolation at point 1.
                    std::span<float> keep = call.point == 2 ? readoutT2 : readout3T2;
                    std::copy(list.begin(), list.end(), keep.begin() + static_cast<std::ptrdiff_t>(at));
                }
            }
        }
        std::array<float, 6> r{}, im{};
        for (std::size_t k = 0; k < 6; ++k) {
            // Complex words alternate real and imaginary parts, while a real case has its six
            // components in a row. Any other flag leaves both parts at zero.
            if (complexFlag == 1) {
                r[k] = list[2 * k];
                im[k] = list[2 * k + 1];
            } else if (complexFlag == 0) {
                r[k] = list[k];
            }
        }
        float value = 0.0f;
        // Codes 5 to 16 alternate real and imaginary parts in the order of the complex list. Code
        // 9 is word 4, the real part of the third component; code 10 is its imaginary part, which
        // is 0 for a real case.
        if (index >= 5 && index <= 16) {
            const std::size_t word = static_cast<std::size_t>(index - 5);
            if (complexFlag == 1) {
                value = list[word];
            } else if (complexFlag == 0) {
                // A real case: the real parts are the components, the imaginary parts are 0.
                value = word % 2 == 0 ? r[word / 2] : 0.0f;
            }
        } else {
            // A real case is searched as well, with the tensor scaled by the cosine alone. A
            // single compressive stress of -80 thus turns into about +80 half a period later, and
            // that is what code 1 reports.
            value = StressPhaseSearch(grid, r, im, index);
        }
        values[static_cast<std::size_t>(h - 1)] = value;
    }
}

}  // namespace kalbro::application
