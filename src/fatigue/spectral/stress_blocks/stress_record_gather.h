// The element-point words of an element's stress records taken straight from the records' words,
// the records of a block read in one pass where the record store holds them whole: the shared
// read of the time-domain check and of the spectral check's transfer functions.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "fatigue/spectral/stress_blocks/check_point_read.h"

namespace kalbro::fatigue {

// The element-point words of a stress record of the copying kinds (STRS-PNT, MID-PLAN, MEMBRANE)
// taken straight from the words of the element's records (a time domain's steps, a spectral
// check's load cases): for an element whose arrays are a plain selection of its record's words,
// real or complex (no factor other than the stress scaling and one stress concentration factor
// for every word, no curved-shell rule that scales a value), the record word each element-point
// word comes from, found by passing two sets of marker values through ReadCheckPointStresses
// itself. The records of the element's own layout (the same length, element, stress-point
// alternative and component header) then give the element-point words ReadCheckPointStresses
// gives them, without the element stress array and its copies.
struct StepStressGather {
    bool ready = false;
    std::int32_t length = 0;              // words of the records
    std::array<std::uint32_t, 5> head{};  // record words 1, 3, 4 and 5 as read (2 unused)
    std::int32_t totalWords = 0;          // words of the element stress array
    std::vector<std::int32_t> from;       // per element-point word: its record word (from 0), -1 a zero
    // The stress concentration factor every word is multiplied by after the scaling (1: none).
    float scf = 1.0f;
    // The same as runs of element-point words that come from consecutive record words (or are zeros).
    struct Run {
        std::int32_t to = 0, from = -1, count = 0;
    };
    std::vector<Run> runs;
};
// Prepares the gather after a ReadCheckPointStresses of `call` that succeeded into `read` (the
// record still in its buffer, scaled). Not ready when the element's arrays are not such a selection.
void PrepareStepStressGather(const CheckPointRead& read, const CheckPointReadCall& call, StepStressGather& gather);
// Reads the step's record (`call.internal_case`) and fills the element-point words through the
// gather, scaled by `call.factor` and the gather's factor as ReadCheckPointStresses scales them. 0 done; 1 the read failed
// (its status in `read.record_status`, nothing reported, as ReadCheckPointStresses); 2 the record
// is not of the gather's layout or holds a value that is not a number: it is in the buffer, for
// ReadCheckPointStresses with `internal_case` 0 to form (and report) as it forms any. `entry`: the
// record's pointer-table entry from StressRecordEntries (0: looked up by the read).
std::int32_t ReadGatheredStresses(CheckPointRead& read, const CheckPointReadCall& call, const StepStressGather& gather,
                                  std::int64_t entry = 0);

// The words of a step's record are of the gather's layout and every one of its words is a number:
// what ReadGatheredStresses asks of a record before it takes its words.
bool GatheredRecordSound(const StepStressGather& gather, std::span<const float> record, std::int32_t words);

// The records of a block of steps (`cases`, their pointer-table entries `entries`) read in one
// pass where the record store holds them whole: record b into `words` from word b * `stride`,
// its length into counts[b]. The pass stops at the first record it does not read: counts 0 from
// there on, for ReadGatheredStresses to read with its reports (and the pass to go on after it).
void ReadHeldStepRecords(CheckPointRead& read, std::int32_t element, std::span<const std::int32_t> cases,
                         std::span<const std::int64_t> entries, std::span<float> words, std::int32_t stride,
                         std::span<std::int32_t> counts);
// A record read by ReadHeldStepRecords put into the read's buffer as ReadStressRecord leaves it.
void PlaceStressRecord(CheckPointRead& read, std::span<const float> record, std::int32_t words);

// The record words the stresses of a check point at its place come from through the gather (-1:
// a zero), the mean of two element points where the place takes one: the six real stresses, or
// the twelve words of the complex ones (real and imaginary part of each component in turn).
struct GatheredPick {
    bool mean = false;
    bool plain = false;  // no mean, no factor and every word from the record
    std::int32_t words = 6;
    float scf = 1.0f;  // the gather's factor
    std::array<std::int32_t, 12> first{}, second{};
};
// False when the place lies outside the gathered words (or at a hotspot). `words`: 6 (real) or 12.
bool GatheredPickOf(const StepStressGather& gather, const CheckPointPlace& place, GatheredPick& pick,
                    std::int32_t words = 6);
// The six real stresses CheckPointRealStresses gives after ReadGatheredStresses of the record.
void GatheredAnyRealStresses(const GatheredPick& pick, const float* record, float factor, std::span<float, 6> stresses);
// The stress vector CheckPointVector gives a check point after ReadCheckPointStresses of a
// complex record of the gather's layout: its twelve words, the pick's words from the record.
void GatheredAnyComplexVector(const GatheredPick& pick, const float* record, float factor, std::span<float, 12> vector);
// The same, inline for the check's loops: a pick without a mean taken word by word (a word of no
// record word a zero), scaled as ReadGatheredStresses scales the words.
inline void GatheredComplexVector(const GatheredPick& pick, const float* record, float factor,
                                  std::span<float, 12> vector) {
    if (pick.words != 12 || pick.mean) {
        GatheredAnyComplexVector(pick, record, factor, vector);
        return;
    }
    const float scf = pick.scf;
    auto take = [&](auto scaled) {
        for (std::size_t k = 0; k < 12; ++k) {
            const std::int32_t r = pick.first[k];
            vector[k] = r >= 0 ? scaled(record[r]) : 0.0f;
        }
    };
    if (factor == 1.0f && scf == 1.0f)
        take([](float v) { return v; });
    else if (factor == 1.0f)
        take([scf](float v) { return v * scf; });
    else if (scf == 1.0f)
        take([factor](float v) { return v * factor; });
    else
        take([factor, scf](float v) { return v * factor * scf; });
}
// The same, inline for the step loop: a plain pick's words taken straight.
inline void GatheredRealStresses(const GatheredPick& pick, const float* record, float factor,
                                 std::span<float, 6> stresses) {
    if (!pick.plain) {
        GatheredAnyRealStresses(pick, record, factor, stresses);
        return;
    }
    if (factor != 1.0f)
        for (std::size_t k = 0; k < 6; ++k) stresses[k] = record[pick.first[k]] * factor;
    else
        for (std::size_t k = 0; k < 6; ++k) stresses[k] = record[pick.first[k]];
}

}  // namespace kalbro::fatigue
