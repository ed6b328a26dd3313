// The time steps of a time-domain check inside the folder: the window and the step tables of the
// results transfer, the fatigue stress of one stress set and the count of one series.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/application_state.h"
#include "fatigue/spectral/stress_blocks/check_point_read.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"
#include "fatigue/time_domain/time_domain.h"

namespace kalbro::fatigue {

// The window of the first time series and the step tables of the directions.
struct TimeStepTable {
    TimeWindow window;
    std::int32_t directions = 0;                  // directions with a step column (at most the run's)
    std::int32_t capacity = 0;                    // steps per direction column
    std::span<const std::int32_t> records;        // RES record per (step, direction)
    std::span<const std::array<float, 15>> rows;  // the time-series row of each direction
    // The RES record of step index `step` (from 1) and direction `direction` (from 0); -1 outside.
    std::int32_t Record(std::int32_t step, std::int32_t direction) const;
    // Steps the direction's own series holds.
    std::int32_t OwnSteps(std::int32_t direction) const;
    // The time of step index `step` of the direction's series.
    float Time(std::int32_t step, std::int32_t direction) const;
};
// The time series of a model opened again: the time-series row (DWD.TIM) and the steps' result
// cases (DWD.RES) of every direction record of the common directory into the application state,
// when the state holds none (the session did not transfer). False when the model has none.
bool RestoreTimeSeries(ApplicationState& app);
// The rows of the state's time-series table written back into the direction records (DWD.TIM,
// in their creation order), so that a later session finds the window chosen in this one.
void SaveTimeSeries(const ApplicationState& app);

// False when the transfer left no time series.
bool TimeStepTableOf(const ApplicationState& app, std::int32_t runDirections, TimeStepTable& table);

// The number of stored time steps of the time histories (the setting of the transfer).
std::int32_t StoredTimeSteps();

// The phase grid of the weld-normal reduction of the time-domain checks.
PhaseGrid TimeDomainPhaseGrid();

// The fatigue stress of a stress set (six values, twelve when complex): the principal stress
// normal to the weld line when the flag is 1, else the largest principal stress, with its sign.
// `method` is the weld-normal-line method (WeldNormalLineMethod), read once by the caller.
float FatigueStress(std::int32_t method, std::int32_t wnlFlag, const PhaseGrid& grid, float sector,
                    std::span<const float, 3> direction, std::span<const float, 12> stresses, std::int32_t partsMinus1);

// The same for a real stress set with the choice of its check point prepared once for the series.
float FatigueStress(const RealWeldNormalChoice& choice, std::span<const float, 6> stresses);

// The element-point words of a stress record of the copying kinds (STRS-PNT, MID-PLAN, MEMBRANE)
// taken straight from the words of the steps' records: for a real element whose arrays are a
// plain selection of its record's words (no factor other than the stress scaling, no curved-shell
// rule that scales a value), the record word each element-point word comes from, found by passing
// two sets of marker values through ReadCheckPointStresses itself. The steps' records of the
// element's own layout (the same length, element, stress-point alternative and component header)
// then give the element-point words ReadCheckPointStresses gives them, without the element stress
// array and its copies.
struct StepStressGather {
    bool ready = false;
    std::int32_t length = 0;              // words of the records
    std::array<std::uint32_t, 5> head{};  // record words 1, 3, 4 and 5 as read (2 unused)
    std::int32_t totalWords = 0;          // words of the element stress array
    std::vector<std::int32_t> from;       // per element-point word: its record word (from 0), -1 a zero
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
// gather, scaled by `call.factor` as ReadCheckPointStresses scales them. 0 done; 1 the read failed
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

// The record words the six real stresses of a check point at its place come from through the
// gather (-1: a zero), the mean of two element points where the place takes one.
struct GatheredPick {
    bool mean = false;
    bool plain = false;  // no mean and every word from the record
    std::array<std::int32_t, 6> first{}, second{};
};
// False when the place lies outside the gathered words (or at a hotspot).
bool GatheredPickOf(const StepStressGather& gather, const CheckPointPlace& place, GatheredPick& pick);
// The six real stresses CheckPointRealStresses gives after ReadGatheredStresses of the record.
void GatheredAnyRealStresses(const GatheredPick& pick, const float* record, float factor, std::span<float, 6> stresses);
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

// The load case of step `step` (from 1) of direction `direction` (from 0) as KBRCAS answers it:
// from the run's table, read into it at the first need; read into `own` without a table.
const StepCase& StepCaseOf(const TimeStepTable& steps, std::int32_t step, std::int32_t direction,
                           const ResultCaseFields& fields, StepCaseTable* table, StepCase& own);
// The run's table sized to the step tables (its entries kept when it is).
void SizeStepCases(const TimeStepTable& steps, StepCaseTable* table);

// "Error in <routine>" and the record library's text of the status, at level 2.
void StepReadFailure(std::string_view routine, std::int32_t status);

// One counted series: the damage in the fatigue duration, the cycle rate and the cycles in the
// fatigue duration, the cycles counted, the ranges counted (up to the work capacity) and those
// kept above the threshold, the series length and the fatigue duration, the mean zero
// up-crossing period.
struct SeriesCount {
    float damage = 0.0f;
    float cycleRate = 0.0f;
    std::int32_t cycles = 0;
    std::int32_t counted = 0;
    float length = 0.0f;
    float duration = 0.0f;
    float zeroPeriod = 0.0f;
    std::vector<float> ranges;
    std::vector<float> kept;
    std::int32_t status = 0;
};
// The series of n values a time step apart: counted by rainflow over the segments with the range
// factor, its damage rate scaled to the fatigue duration of the option (the series length n times
// the time step for option 1). An empty series counts nothing.
void CountSeries(std::span<const float> values, float timeStep, float threshold, std::int32_t nseg,
                 std::span<const float, 9> segments, float factor, std::int32_t option, float lifeYears,
                 float userYears, SeriesCount& count);

}  // namespace kalbro::fatigue
