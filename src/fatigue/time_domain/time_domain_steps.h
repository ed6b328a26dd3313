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
#include "fatigue/spectral/stress_blocks/stress_record_gather.h"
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
