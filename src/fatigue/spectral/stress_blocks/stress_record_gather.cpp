/*
 * Learns once, by sending marker values through ReadCheckPointStresses, which record word each
 * element-point word comes from, and then fills those words from later records by direct copies.
 * PrepareStepStressGather builds this map in a StepStressGather, and GatheredRecordSound and
 * GatheredPickOf return false until its ready flag is set. ReadGatheredStresses reads one record
 * and fills the points, while ReadHeldStepRecords fetches a block of records that the caller tests
 * with GatheredRecordSound before use. GatheredPickOf narrows the map to one check point, and the
 * GatheredAny functions form that point's stresses from the raw record words.
 */
#include "fatigue/spectral/stress_blocks/stress_record_gather.h"

#include <algorithm>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "fatigue/geometry/elements/element_catalogue.h"
#include "interface_file/record_read.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

// Words 1, 3, 4 and 5 of a record (the length, the element, the stress-point alternative and the
// component header) as read.
std::array<std::uint32_t, 5> RecordHead(std::span<const float> record) {
    std::array<std::uint32_t, 5> head{};
    // Kept as bits, so that comparing two heads is exact whatever the words hold as floats. Word 2
    // stays 0 in the head, so records that differ only there still match.
    for (std::size_t w : {0u, 2u, 3u, 4u}) head[w] = std::bit_cast<std::uint32_t>(record[w]);
    return head;
}

}  // namespace

// Sends the record through ReadCheckPointStresses twice with its stress words replaced by markers,
// then reads back from the output where each word came from. Every early return leaves ready
// false, so the caller goes on forming records in full.
void PrepareStepStressGather(const CheckPointRead& read, const CheckPointReadCall& call, StepStressGather& gather) {
    // Reset in place: a gather kept from element to element keeps its room.
    gather.ready = false;
    gather.length = 0;
    gather.head = {};
    gather.totalWords = 0;
    gather.from.clear();
    gather.runs.clear();
    gather.scf = 1.0f;
    std::int32_t length = 0, type = 0;
    if (call.parts_minus_1 < 0 || call.parts_minus_1 > 1 || call.long_term_pass || read.words < 5 ||
        read.words > kRecordBufferWords || !WordToInteger(read.record[0], length) || length < 5 ||
        length > read.words || !WordToInteger(read.record[4], type) || support::SameText(call.kind, "HOTSPOTS") ||
        !KindCopiesElementPoints(call.kind, type))
        return;
    // The element stress array has five words ahead of the element-point words, so the map covers
    // only what follows them.
    const std::int32_t words = read.total_words - 5;
    if (words < 1 || words > kElementStressWords) return;
    // One stress concentration factor scales every word after the selection; other factors mix
    // the sides and are not a selection, which the markers show.
    const float scf = call.scf[0];
    if (!(scf == call.scf[1] && scf == call.scf[2]) || !std::isfinite(scf) || !(scf > 0.0f)) return;
    // The marker m as the element's arrays give it: scaled by the factor.
    auto scaled = [&](float m) { return scf != 1.0f ? m * scf : m; };
    // The marker values of record word r (from 0): r + 1 and (r + 1)^2, exact in single precision
    // and such that no scaling or sum of the words gives both markers of another word.
    auto pass = [&](bool squared, CheckPointRead& probe) {
        probe = read;
        for (std::int32_t r = 5; r < length; ++r) {
            const float m = static_cast<float>(r + 1);
            probe.record[static_cast<std::size_t>(r)] = squared ? m * m : m;
        }
        // Case 0 makes the call form the probe's buffer instead of reading a record over the
        // markers, and factor 1 keeps the stress scaling out of them, as that is applied later by
        // each read.
        CheckPointReadCall c = call;
        c.internal_case = 0;
        c.factor = 1.0f;
        c.first_case = 2;
        std::int32_t face = 0;
        return ReadCheckPointStresses(probe, c, face) == 0 && probe.total_words == read.total_words;
    };
    // Both probes are overwritten by pass before use, so nothing carries over from an earlier
    // element; one pair is kept per thread.
    thread_local CheckPointRead plain, squared;
    if (!pass(false, plain) || !pass(true, squared)) return;
    gather.from.assign(static_cast<std::size_t>(words), -1);
    for (std::int32_t w = 0; w < words; ++w) {
        const float a = plain.points[static_cast<std::size_t>(w)], b = squared.points[static_cast<std::size_t>(w)];
        // Only a positive zero from both passes counts as a word without a source. A negative zero
        // falls through and fails the range test below, as filling it with +0 would change its
        // sign.
        if (a == 0.0f && b == 0.0f && !std::signbit(a) && !std::signbit(b)) continue;
        // With a factor of 1.5, record word 6 has marker 7 and arrives as 10.5; 10.5 / 1.5 gives 7
        // back, and the square must then arrive as 49 * 1.5 = 73.5. Rounding removes the error of
        // the division.
        const float unscaled = scf != 1.0f ? std::nearbyint(a / scf) : a;
        // The range is tested before the cast, since converting a float outside the integer range
        // is undefined.
        if (!std::isfinite(unscaled) || unscaled < 6.0f || unscaled > static_cast<float>(length)) {
            gather.from.clear();
            return;
        }
        const std::int32_t r = static_cast<std::int32_t>(unscaled) - 1;
        const float m = static_cast<float>(r + 1);
        // The second marker exposes mixtures: the mean of the words marked 6 and 8 is 7, like the
        // word marked 7, but the mean of their squares is 50 and not 49. One such word rejects the
        // whole element.
        if (r < 5 || r >= length || a != scaled(m) || b != scaled(m * m)) {
            gather.from.clear();
            return;
        }
        gather.from[static_cast<std::size_t>(w)] = r;
    }
    // Joins neighbours into runs: sources 5, 6, 7, -1, -1, 12 become (to 0, from 5, count 3), (to
    // 3, from -1, count 2) and (to 5, from 12, count 1).
    for (std::int32_t w = 0; w < words; ++w) {
        const std::int32_t r = gather.from[static_cast<std::size_t>(w)];
        if (!gather.runs.empty()) {
            StepStressGather::Run& last = gather.runs.back();
            if ((r < 0 && last.from < 0) || (r >= 0 && last.from >= 0 && r == last.from + last.count)) {
                ++last.count;
                continue;
            }
        }
        gather.runs.push_back({w, r, 1});
    }
    gather.length = length;
    gather.head = RecordHead(read.record);
    gather.totalWords = read.total_words;
    gather.scf = scf;
    // Set last, once the map, runs, head and factor all belong to the same record.
    gather.ready = true;
}

std::int32_t ReadGatheredStresses(CheckPointRead& read, const CheckPointReadCall& call, const StepStressGather& gather,
                                  std::int64_t entry) {
    if (ReadStressRecord(read, call, entry) != 0) return 1;
    const auto& record = read.record;
    if (!GatheredRecordSound(gather, record, read.words)) return 2;
    const float* words = record.data();
    float* points = read.points.data();
    const float factor = call.factor, scf = gather.scf;
    for (const StepStressGather::Run& run : gather.runs) {
        float* to = points + run.to;
        if (run.from < 0) {
            std::fill_n(to, run.count, 0.0f);
        } else if (scf != 1.0f) {
            const float* w = words + run.from;
            // The scaling goes first and the concentration factor second, each rounded to single
            // precision; multiplying by their product could change the last digit.
            for (std::int32_t i = 0; i < run.count; ++i) to[i] = (factor != 1.0f ? w[i] * factor : w[i]) * scf;
        } else if (factor != 1.0f) {
            const float* w = words + run.from;
            for (std::int32_t i = 0; i < run.count; ++i) to[i] = w[i] * factor;
        } else {
            std::copy_n(words + run.from, run.count, to);
        }
    }
    read.total_words = gather.totalWords;
    return 0;
}

// The length tests come before RecordHead, which reads up to word 5 of the record; a ready gather
// has a length of at least 5.
bool GatheredRecordSound(const StepStressGather& gather, std::span<const float> record, std::int32_t words) {
    if (!gather.ready || words < gather.length || record.size() < static_cast<std::size_t>(gather.length) ||
        RecordHead(record) != gather.head)
        return false;
    // A value that is not a number has all exponent bits set: adding the exponent's lowest bit to
    // its bits then carries into the sign bit, which no other exponent reaches.
    const std::size_t n = static_cast<std::size_t>(gather.length);
    // The largest finite exponent gives 0x7f000000 + 0x00800000 = 0x7f800000, with the sign bit
    // clear; a full exponent gives 0x80000000. Infinities are therefore refused as well.
    std::size_t k = 0;
    std::uint32_t notFinite = 0;
#if defined(__SSE2__)
    const __m128i exponent = _mm_set1_epi32(0x7f800000), lowest = _mm_set1_epi32(0x00800000);
    __m128i any = _mm_setzero_si128();
    for (; k + 4 <= n; k += 4) {
        const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record.data() + k));
        any = _mm_or_si128(any, _mm_add_epi32(_mm_and_si128(bits, exponent), lowest));
    }
    notFinite = static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(any)));
#endif
    // Takes the words left over from the groups of four, or all of them without SSE2: of 10 words,
    // the last two.
    for (; k < n; ++k) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(record[k]);
        notFinite |= ((bits & 0x7f800000u) + 0x00800000u) >> 31;
    }
    return notFinite == 0;
}

void ReadHeldStepRecords(CheckPointRead& read, std::int32_t element, std::span<const std::int32_t> cases,
                         std::span<const std::int64_t> entries, std::span<float> words, std::int32_t stride,
                         std::span<std::int32_t> counts) {
    // Cleared first, so that an early return sends every record of the block to the step-by-step
    // read.
    std::fill(counts.begin(), counts.end(), 0);
    if (!interface_file::GroupHandleCurrent73(read.stress_group)) return;
    interface_file::ReadHeldRecords73(read.stress_group, cases, element, entries, words, stride, counts);
}

void PlaceStressRecord(CheckPointRead& read, std::span<const float> record, std::int32_t words) {
    auto& buffer = read.record;
    const std::size_t n = std::min({buffer.size(), record.size(), static_cast<std::size_t>(std::max(words, 0))});
    const std::size_t dirty = std::min(buffer.size(), static_cast<std::size_t>(std::max(read.dirty_words, 0)));
    // Clears what the previous record left before copying, so a shorter record does not keep the
    // tail of a longer one.
    std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(dirty), 0.0f);
    std::copy_n(record.begin(), n, buffer.begin());
    read.dirty_words = static_cast<std::int32_t>(n);
    read.record_status = 0;
    read.words = static_cast<std::int32_t>(n);
}

bool GatheredPickOf(const StepStressGather& gather, const CheckPointPlace& place, GatheredPick& pick,
                    std::int32_t words) {
    pick = GatheredPick{};
    if (!gather.ready || place.hotspot || (words != 6 && words != 12)) return false;
    pick.words = words;
    pick.scf = gather.scf;
    const std::ptrdiff_t held = static_cast<std::ptrdiff_t>(gather.from.size());
    const std::size_t n = static_cast<std::size_t>(words);
    auto take = [&](std::ptrdiff_t at, std::array<std::int32_t, 12>& to) {
        // The whole group of words must lie inside the map; an empty map therefore gives no pick.
        if (at < 0 || at + words > held) return false;
        for (std::size_t k = 0; k < n; ++k) to[k] = gather.from[static_cast<std::size_t>(at) + k];
        return true;
    };
    if (place.first < 0) {
        // A place without a first point is valid and gives zero stresses.
        pick.first.fill(-1);
        return true;
    }
    if (!take(place.first, pick.first)) return false;
    auto complete = [&](const std::array<std::int32_t, 12>& to) {
        return std::all_of(to.begin(), to.begin() + words, [](std::int32_t r) { return r >= 0; });
    };
    if (place.second < 0) {
        // The plain path indexes the record with no test for -1, so a single word without a source
        // rules it out.
        pick.plain = gather.scf == 1.0f && complete(pick.first);
        return true;
    }
    pick.mean = true;
    return take(place.second, pick.second);
}

namespace {

// The first out.size() stresses of the pick's check point, each word as ReadGatheredStresses forms
// it and the mean of the two sides as CheckPointVector forms it.
void GatheredWords(const GatheredPick& pick, const float* record, float factor, std::span<float> out) {
    auto word = [&](std::int32_t r) {
        // A word without a source still takes part in a mean: 8 on one side and none on the other
        // gives 4.
        if (r < 0) return 0.0f;
        const float v = factor != 1.0f ? record[r] * factor : record[r];
        return pick.scf != 1.0f ? v * pick.scf : v;
    };
    for (std::size_t k = 0; k < out.size(); ++k) {
        const float a = word(pick.first[k]);
        out[k] = pick.mean ? (a + word(pick.second[k])) / 2.0f : a;
    }
}

}  // namespace

void GatheredAnyRealStresses(const GatheredPick& pick, const float* record, float factor,
                             std::span<float, 6> stresses) {
    GatheredWords(pick, record, factor, stresses);
}

void GatheredAnyComplexVector(const GatheredPick& pick, const float* record, float factor,
                              std::span<float, 12> vector) {
    GatheredWords(pick, record, factor, std::span<float>(vector.data(), pick.words == 12 ? 12u : 6u));
    if (pick.words != 12) std::fill(vector.begin() + 6, vector.end(), 0.0f);
}

}  // namespace kalbro::fatigue
