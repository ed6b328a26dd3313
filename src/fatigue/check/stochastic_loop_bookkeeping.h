// The bookkeeping that the element and the hotspot stochastic check loops share: the rainflow
// settings and the values fixed on the first object of a run, the sea states of one check
// position (moments, largest stresses, damage and cycles, weighted by the sea-state probability
// and summed per sea state and wave direction), the worst sea state of the position, the
// long-term component statistics, and the saving or dump of the object's part results. The
// work arrays they fill are those of the run.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/check/element_check.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"

namespace kalbro::fatigue {

// Entries of the run's work arrays by their indexes from 1, as the loops reach them.
namespace loop_work {

// An element of a work array of rank 2 or 3; null outside its extents.
template <typename T>
T* Entry(std::vector<T>& values, WorkArray array, std::int64_t i, std::int64_t j, std::int64_t k = 1) {
    const auto e = WorkExtents(array);
    const std::int64_t e2 = std::max<std::int64_t>(e[2], 1);
    if (i < 1 || i > e[0] || j < 1 || j > e[1] || k < 1 || k > e2) return nullptr;
    const std::int64_t at = (i - 1) + e[0] * ((j - 1) + e[1] * (k - 1));
    return at < static_cast<std::int64_t>(values.size()) ? &values[static_cast<std::size_t>(at)] : nullptr;
}
inline float* Real(WorkArray array, std::int64_t i, std::int64_t j, std::int64_t k = 1) {
    return Entry(RealWork(array), array, i, j, k);
}
inline std::int32_t* Integer(WorkArray array, std::int64_t i, std::int64_t j) {
    return Entry(IntegerWork(array), array, i, j);
}
// The entries (i, j, k) for every i at fixed j and k, found once for a loop over i: each is the
// entry Real or Integer gives, null where they give null.
template <typename T>
struct WorkColumn {
    T* base = nullptr;
    std::int64_t rows = 0;
    T* operator()(std::int64_t i) const { return i >= 1 && i <= rows ? base + (i - 1) : nullptr; }
};
template <typename T>
WorkColumn<T> Column(std::vector<T>& values, WorkArray array, std::int64_t j, std::int64_t k = 1) {
    const auto e = WorkExtents(array);
    const std::int64_t e2 = std::max<std::int64_t>(e[2], 1);
    if (j < 1 || j > e[1] || k < 1 || k > e2) return {};
    const std::int64_t start = e[0] * ((j - 1) + e[1] * (k - 1));
    const std::int64_t rows = std::min<std::int64_t>(e[0], static_cast<std::int64_t>(values.size()) - start);
    if (rows <= 0) return {};
    return {values.data() + start, rows};
}
inline WorkColumn<float> RealColumn(WorkArray array, std::int64_t j) { return Column(RealWork(array), array, j); }
inline WorkColumn<std::int32_t> IntegerColumn(WorkArray array, std::int64_t j) {
    return Column(IntegerWork(array), array, j);
}
inline float* Real1(WorkArray array, std::int64_t i) {
    std::vector<float>& values = RealWork(array);
    return i >= 1 && i <= static_cast<std::int64_t>(values.size()) ? &values[static_cast<std::size_t>(i - 1)] : nullptr;
}
inline void Put(float* at, float value) {
    if (at != nullptr) *at = value;
}
inline void Add(float* at, float value) {
    if (at != nullptr) *at += value;
}
// Keeps the larger stress (a later equal one wins) with its sea state in a direction slot.
// Chosen by selection rather than by a jump: whether a sea state wins is not predictable.
inline void KeepLargest(float* stress, float* seaIndex, std::int32_t* seaInteger, float value, std::int32_t seaState) {
    if (stress == nullptr) return;
    const bool take = !(value < *stress);
    *stress = take ? value : *stress;
    if (seaIndex != nullptr) *seaIndex = take ? static_cast<float>(seaState) : *seaIndex;
    if (seaInteger != nullptr) *seaInteger = take ? seaState : *seaInteger;
}

}  // namespace loop_work

// The rainflow settings of a run: the option, the time step, the exponent of the series length
// and the seed (read only with the option on).
struct RainflowSettings {
    std::int32_t option = 0;
    std::int32_t steps = 0;
    std::int32_t seed = 0;
    float timeStep = 0.0f;
};
RainflowSettings ReadRainflowSettings();

// What a loop works with for every object: the engine, the run state, the run's environment,
// the shared check-loop words and switches, the rainflow settings, the element family of the type
// and the number of long-term stress components of the run (at most 10).
struct LoopObjectStart {
    const ElementCheckEngine& engine;
    RunState& run;
    const RunEnvironment& env;
    CheckLoopState& shared;
    ElementCheckSwitches& switches;
    RainflowSettings rainflow;
    std::int32_t family = 0;
    std::int32_t components = 0;
};
LoopObjectStart StartLoopObject(std::int32_t elementType);

// The values a loop fixes on the first object of a run.
struct StochasticRunValues {
    float epsilon = 1.1920929e-07f;
    float life = 0.0f;
    float lifeSeconds = 0.0f;
    std::string kind;
    float scaling = 1.0f;
    bool crossDirection = false;
};
// Reads them, calls the engine's run start and makes the rainflow series of 2^steps reals (none
// for an exponent outside 1..30, which the simulation refuses with its own message).
void StartStochasticRun(const ElementCheckEngine& engine, const RainflowSettings& rainflow, StochasticRunValues& values,
                        std::vector<float>& series);

// The engine routines every position needs; false, with a message naming the routine and the
// check ("element", "hotspot"), when one is not bound.
bool StochasticEngineBound(const ElementCheckEngine& engine, bool rainflow, std::string_view check,
                           std::int32_t& status);

// The message of a damage that is not a finite number (status 1).
void DamageNotFinite(std::string_view element, std::int32_t position, std::int32_t& status);

// One check position of the object: the column p of the work arrays.
struct PositionInput {
    std::int32_t position = 1;
    std::string_view element;  // the element name for messages
    std::span<const float> thicknessFactors;
    std::span<const float, 6> statics;
    std::string_view curve;
    std::array<float, 10> parameters{};
    // The largest stress of a sea state is taken only above the smallest moment (hotspots).
    bool largestAboveSmallestMoment = false;
};

// The sea states of the position: the moments into the moment tables, the largest stress per
// direction and over all directions, the damage (narrow band or rainflow) and the cycles,
// weighted and summed per sea state and direction. The sums of the position out. Status 0, or 1
// (reported) when the rainflow simulation fails or a value is not finite; lastStatus takes the
// status of the moments.
void PositionSeaStates(const ElementCheckEngine& engine, const RunEnvironment& env, const RainflowSettings& rainflow,
                       const StochasticRunValues& values, std::span<float> series, const PositionInput& in,
                       float& damageSum, float& cycleSum, std::int32_t& lastStatus, std::int32_t& status);

// The sea states of the position (PositionSeaStates), its worst sea state (reported at point)
// and, with the Weibull option of the run, the long-term fit of the position.
void PositionStatistics(const ElementCheckEngine& engine, const RunEnvironment& env, const RainflowSettings& rainflow,
                        const StochasticRunValues& values, std::span<float> series, const PositionInput& in,
                        std::int32_t point, float& damageSum, float& cycleSum, WorstSeaState& worst,
                        std::array<float, 3>& weibull, std::int32_t& lastStatus, std::int32_t& status);

// The worst sea state of the position (the largest part damage; with the same statistics in
// every run direction, summed over the directions per sea state of one direction); point is
// the point number it is reported at.
void PositionWorstSeaState(const RunEnvironment& env, std::int32_t position, std::int32_t point, WorstSeaState& worst);

// The long-term stress components firstComponent..lastComponent of the position: moments and
// the largest stresses per direction, of a sea state whose m2 exceeds minimumM2.
void PositionLongTermComponents(const ElementCheckEngine& engine, const RunEnvironment& env,
                                const StochasticRunValues& values, const PositionInput& in, std::int32_t firstComponent,
                                std::int32_t lastComponent, float minimumM2, std::int32_t& lastStatus,
                                std::int32_t& status);

// The end of the object: its part results saved (a record that cannot be stored means a full
// database and fails the object), or its dump print during a run that saves no part results (a
// dump file that cannot be written fails it). what names the object in the messages ("element
// $$$$$$$$" or "hotspot $$$$$$$$$$$$$$$") and name is filled in.
// storeNumber is the object number the results are stored under.
void StoreOrDumpObject(const ElementCheckEngine& engine, std::string_view what, std::string_view name,
                       std::int32_t storeNumber, std::string_view kind, std::int32_t elementType, std::int32_t& status);

}  // namespace kalbro::fatigue
