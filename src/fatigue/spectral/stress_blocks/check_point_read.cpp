/*
 * Reads the stress record of one element and result case, validates it and derives the stresses at
 * the check points. ReadCheckPointStresses drives this: ReadStressRecord fills the buffer, KBGLB
 * produces the main and long-term stresses, and KBCPST brings them to the points. CheckPointVector
 * and CheckPointRealStresses then pick out single points, so they need a successful read first.
 * The CheckPointRead object carries the group handle, the last component header and the count of
 * used buffer words from one read to the next, which spares repeated lookups when the same object
 * is reused.
 */
#include "fatigue/spectral/stress_blocks/check_point_read.h"

#include <algorithm>
#include <cmath>

#include "fatigue/geometry/check_point_kind_stresses.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "support/text_handling.h"
#include "fatigue/geometry/stress_record_read.h"
#include "interface_file/record_read.h"
#include "interface_file/result_helpers.h"
#include "interface_file/toolkit.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

void RecordTooLong(int32_t element, int32_t words) {
    support::MSGPUT("Stress record of element");
    support::MSGAIN(1, element);
    support::MSGADD(1, "is longer than");
    support::MSGAIN(1, words);
    support::MSGADD(1, "words");
    support::MSGUSE(2);
}

// The word is counted from 1, so the caller passes its index plus one.
void NotANumber(int32_t element, int32_t word) {
    support::MSGPUT("Stress record of element");
    support::MSGAIN(1, element);
    support::MSGADD(1, "holds a value that is not a number in word");
    support::MSGAIN(1, word);
    support::MSGUSE(2);
}

void HeaderFailure(int32_t reference, int32_t status) {
    support::MSGPUT("Error reading RDSTRESS record");
    support::MSGAIN(1, reference);
    support::MSGADD(1, ", status");
    support::MSGAIN(1, status);
    support::MSGUSE(2);
}

}  // namespace

int32_t ReadStressRecord(CheckPointRead& read, const CheckPointReadCall& call) {
    return ReadStressRecord(read, call, 0);
}

int32_t ReadStressRecord(CheckPointRead& read, const CheckPointReadCall& call, std::int64_t entry) {
    auto& record = read.record;
    read.record_status = 0;
    int nw = 0, st = 0;
    // The result case comes before the element, the key order of RVSTRESS records.
    const int keys[2] = {call.internal_case, call.element};
    // The buffer as cleared whole: only the words an earlier read may have left are cleared.
    const std::size_t dirty = std::min(record.size(), static_cast<std::size_t>(std::max(read.dirty_words, 0)));
    std::fill(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(dirty), 0.0f);
    // The group is looked up again only after the results file changed; a failed lookup
    // is reported by the read itself, as by name.
    if (!interface_file::GroupHandleCurrent73(read.stress_group)) {
        int rs = 0;
        interface_file::ResolveGroup73("RVSTRESS", read.stress_group, rs);
    }
    interface_file::GRES73(read.stress_group, entry, nw, keys, 2, record, kRecordBufferWords, st);
    // After a good read of 65 words the next call clears just those 65. After a failure, or with a
    // count out of range, it is unknown how far the buffer was written, so all of it counts as
    // used.
    read.dirty_words = st == 0 && nw >= 0 && nw <= kRecordBufferWords ? nw : kRecordBufferWords;
    read.record_status = st;
    // read.words keeps its earlier value on this path, so it describes the buffer only after a
    // return of 0.
    if (st != 0) return 1;
    read.words = nw;
    return 0;
}

// Uses the same group handle as ReadStressRecord, so whichever runs first after a change of the
// results file resolves it for both.
void StressRecordEntries(CheckPointRead& read, int32_t element, std::span<const int32_t> cases,
                         std::span<std::int64_t> entries) {
    if (!interface_file::GroupHandleCurrent73(read.stress_group)) {
        int rs = 0;
        interface_file::ResolveGroup73("RVSTRESS", read.stress_group, rs);
    }
    interface_file::KeyedEntries73(read.stress_group, cases, element, entries);
}

// The sign of the result tells the stages apart: 1 for a record or header that could not be read
// or was refused, negative for a failure in KBGLB or KBCPST, 0 for success.
int32_t ReadCheckPointStresses(CheckPointRead& read, const CheckPointReadCall& call, int32_t& check_face) {
    auto& record = read.record;
    read.record_status = 0;
    // With internal_case 0 nothing is read. The caller must then have filled the record and set
    // read.words, as the static stresses do.
    if (call.internal_case > 0 && ReadStressRecord(read, call, call.entry) != 0) return 1;
    // The record's own length must lie inside the words read.
    int32_t length = 0;
    // At least five words must be present, since the header is words 0 to 4 and word 4 is read
    // below.
    if (read.words < 5 || !WordToInteger(record[0], length) || length < 5 || length > read.words) {
        RecordTooLong(call.element, read.words);
        return 1;
    }
    // Checked before any scaling or transformation, since a single NaN would spread into every
    // stress computed from it.
    for (int32_t k = 0; k < length; ++k) {
        if (!std::isfinite(record[static_cast<std::size_t>(k)])) {
            NotANumber(call.element, k + 1);
            return 1;
        }
    }
    // The component header, read again only when the record names another.
    int32_t reference = 0;
    (void)WordToInteger(record[4], reference);
    // Reference 0 stands for no header kept, so a record that itself gives 0 always reads its
    // header again.
    if (reference != read.header_reference || read.header_reference == 0) {
        // Read with room for more codes than are kept, so that a longer header is seen and
        // refused rather than cut (its records would be read with the wrong point length).
        std::array<int, kMaxHeaderComponents + 1> codes{};
        int ncomp = 0, st = 0, ref = reference;
        interface_file::VQFRHD("RDSTRESS", ref, 0, codes, ncomp, st);
        if (st != 0 || ncomp < 1) {
            HeaderFailure(reference, st);
            read.header_reference = 0;
            return 1;
        }
        if (ncomp > kMaxHeaderComponents) {
            support::MSGPUT("Stress header RDSTRESS");
            support::MSGAIN(1, reference);
            support::MSGADD(1, "names more than");
            support::MSGAIN(1, kMaxHeaderComponents);
            support::MSGADD(1, "components");
            support::MSGUSE(2);
            // Forgetting the reference makes the next record read its header anew, so a refused
            // header is never taken for the current one.
            read.header_reference = 0;
            return 1;
        }
        int valid = 0;
        interface_file::KBRCMP(codes, ncomp, valid, read.slots, st);
        read.components = std::min<int32_t>(ncomp, kMaxHeaderComponents);
        // Set last, together with the slots and component count it vouches for.
        read.header_reference = reference;
    }
    const int32_t parts = call.parts_minus_1 + 1;
    // A real record of 53 words with 6 components holds (53 - 5) / 6 = 8 points. The divisor
    // cannot be 0 through the components, because a header with fewer than one was refused above.
    const int32_t points = (length - 5) / (read.components * parts);
    // Counts six components per point whatever the record holds: 8 points with 3 components take
    // 29 words in the record but 53 here. The limit is therefore tested again, before KBGLB fills
    // its arrays.
    read.total_words = points * 6 * parts + 5;
    if (read.total_words > kElementStressWords) {
        RecordTooLong(call.element, kElementStressWords);
        return 1;
    }
    // Scaling starts at word 5 so that the length and header reference stay intact. It changes the
    // buffer in place, so a second call with internal_case 0 on the same buffer would apply the
    // factor twice.
    if (call.factor != 1.0f)
        for (int32_t k = 5; k < length; ++k) record[static_cast<std::size_t>(k)] *= call.factor;

    StressRecordCall glb;
    glb.scale = true;
    glb.first_case = call.first_case;
    glb.first_frequency = call.first_frequency;
    glb.components = read.components;
    glb.parts_minus_1 = call.parts_minus_1;
    // The slots are cut to the components of this header, as entries behind them may stem from an
    // earlier one.
    glb.slots = std::span<const int32_t>(read.slots.data(), static_cast<std::size_t>(read.components));
    glb.kind = call.kind;
    glb.selector = call.selector;
    glb.hotspot_record = call.hotspot_record;
    glb.scf = call.scf;
    glb.long_term = call.long_term;
    int32_t status = KBGLB(glb, std::span<const float>(record.data(), static_cast<std::size_t>(length)), length,
                           read.main, read.long_term, read.definition, read.element_type);
    // A positive status is negated, so 3 and -3 both come back as -3 and cannot be confused with
    // the 1 of a failed read.
    if (status != 0) return status < 0 ? status : -status;
    // The stride is 6 words per point for real stresses and 12 for complex ones.
    KBCPST(call.element, call.first_case, call.first_frequency, 6 * parts, call.parts_minus_1, call.kind,
           call.hotspot_record, check_face, call.selector, read.total_words, read.main, read.points, read.at_hotspot,
           status);
    if (status != 0) return status < 0 ? status : -status;
    if (call.long_term_pass) {
        // The same step for the long-term stresses, with check_face as the first call left it.
        // Without this pass the long-term point arrays are not renewed and must not be used.
        KBCPST(call.element, call.first_case, call.first_frequency, 6 * parts, call.parts_minus_1, call.kind,
               call.hotspot_record, check_face, call.selector, read.total_words, read.long_term, read.long_term_points,
               read.long_term_at_hotspot, status);
        if (status != 0) return status < 0 ? status : -status;
    }
    return 0;
}

// Settles the text comparisons once, so that a loop over points can reuse the result. Averaging
// the two sides applies to family 2 only.
CheckPointSource CheckPointSourceOf(std::string_view kind, int32_t family) {
    CheckPointSource k;
    k.hotspots = support::SameText(kind, "HOTSPOTS");
    k.centre = IsCentreKind(kind);
    k.mean_of_sides = family == 2 && (support::SameText(kind, "MID-PLAN") || support::SameText(kind, "MEMBRANE"));
    return k;
}

void CheckPointVector(const CheckPointRead& read, bool long_term, std::string_view kind, int32_t family,
                      int32_t element_points, int32_t n, int32_t& point, int32_t parts_minus_1,
                      std::span<float, 12> vector) {
    // Compares the kind text on each call; the overload taking a CheckPointSource avoids that.
    CheckPointVector(read, long_term, CheckPointSourceOf(kind, family), element_points, n, point, parts_minus_1,
                     vector);
}

// Works out offsets only and touches no stresses. A first offset of -1 means that the point has no
// place in the array, which StressesAtPlace turns into zeros.
CheckPointPlace CheckPointPlaceOf(const CheckPointSource& kind, int32_t element_points, int32_t n, int32_t point,
                                  int32_t parts_minus_1, std::size_t array_words) {
    CheckPointPlace place;
    place.point = point;
    if (kind.hotspots) {
        place.hotspot = true;
        return place;
    }
    // For a centre kind the first check point is element point 1, whatever point was passed in.
    if (n == 1 && kind.centre) place.point = 1;
    const std::size_t per_point = static_cast<std::size_t>(6 * (parts_minus_1 + 1));
    auto start = [&](int32_t p) -> std::ptrdiff_t {
        // Point 3 starts at word 12 for real stresses and at 24 for complex ones. The max keeps a
        // point below 1 from wrapping to a huge unsigned offset before it is rejected.
        const std::size_t at = static_cast<std::size_t>(std::max(p - 1, 0)) * per_point;
        if (p < 1 || at + per_point > array_words) return -1;
        return static_cast<std::ptrdiff_t>(at);
    };
    place.first = start(place.point);
    if (place.first < 0 || !kind.mean_of_sides) return place;
    // The other side's points lie half the element's points further on: with 8 points, point 2 is
    // paired with point 6.
    place.second = start(place.point + element_points / 2);
    // Without its partner the point is dropped altogether, so that one side alone is not passed
    // off as the mean.
    if (place.second < 0) place.first = -1;
    return place;
}

namespace {

// The first out.size() stress words of a check point at its place: the hotspot's (zeros past the
// words it has), none (zeros), the mean of the two sides, or the element point's.
void StressesAtPlace(std::span<const float> array, std::span<const float> at_hotspot, const CheckPointPlace& place,
                     std::span<float> out) {
    const std::size_t n = out.size();
    if (place.hotspot) {
        const std::size_t have = std::min(n, at_hotspot.size());
        std::copy_n(at_hotspot.begin(), have, out.begin());
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(have), out.end(), 0.0f);
        return;
    }
    if (place.first < 0) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    const float* a = array.data() + place.first;
    if (place.second >= 0) {
        const float* b = array.data() + place.second;
        // The mean is taken word by word, so components of 10 and 20 give 15, and real and
        // imaginary parts are averaged separately.
        for (std::size_t k = 0; k < n; ++k) out[k] = (a[k] + b[k]) / 2.0f;
        return;
    }
    std::copy_n(a, n, out.begin());
}

}  // namespace

void CheckPointVector(const CheckPointRead& read, bool long_term, const CheckPointSource& kind, int32_t element_points,
                      int32_t n, int32_t& point, int32_t parts_minus_1, std::span<float, 12> vector) {
    const auto& array = long_term ? read.long_term_points : read.points;
    const CheckPointPlace place = CheckPointPlaceOf(kind, element_points, n, point, parts_minus_1, array.size());
    // The caller gets back the element point actually used, which differs from its own for a
    // centre kind.
    point = place.point;
    // All twelve words are cleared because a real case fills only the first six.
    std::fill(vector.begin(), vector.end(), 0.0f);
    // The six components (pairs when complex) in component order: the arrays hold them in it, so
    // the placing in the identity order (KBRSCT) is their copy.
    const std::size_t placed = parts_minus_1 == 1 ? 12 : 6;
    StressesAtPlace(array, long_term ? read.long_term_at_hotspot : read.at_hotspot, place,
                    std::span<float>(vector.data(), placed));
}

// No bounds are tested here: the place must come from CheckPointPlaceOf with the size of
// read.points, and must be worked out again if the layout changes.
void CheckPointRealStresses(const CheckPointRead& read, const CheckPointPlace& place, std::span<float, 6> stresses) {
    StressesAtPlace(read.points, read.at_hotspot, place, stresses);
}

std::vector<float> PointCosines(const StressPointDefinition& definition, int32_t points) {
    // Nine cosines per point. With no points the result still holds nine zeros rather than being
    // empty.
    std::vector<float> cosines(static_cast<std::size_t>(9 * std::max(points, 1)), 0.0f);
    for (int32_t p = 0; p < points; ++p) {
        const std::size_t at = static_cast<std::size_t>(9 * p);
        if (static_cast<std::size_t>(p) < definition.cosines.size()) {
            std::copy(definition.cosines[static_cast<std::size_t>(p)].begin(),
                      definition.cosines[static_cast<std::size_t>(p)].end(), cosines.begin() + static_cast<long>(at));
        } else {
            // Points without a definition get the identity matrix, so their axes stay unrotated.
            // For the third point the ones go to words 18, 22 and 26.
            cosines[at] = cosines[at + 4] = cosines[at + 8] = 1.0f;
        }
    }
    return cosines;
}

}  // namespace kalbro::fatigue
