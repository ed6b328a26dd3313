// The element stochastic check loop: per check position the response spectra, the moments and
// the damage of every sea state, weighted by its probability and summed per position, sea state
// and wave direction; the worst sea state, the long-term fit and the long-term component
// statistics; then the part results of the element are saved or dumped.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "fatigue/check/check_driver_skeleton.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/stochastic_loop_bookkeeping.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "numerics/machine_constants.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

using namespace loop_work;

constexpr std::int32_t kMaxLayoutPoints = 8;
constexpr std::int32_t kStaticPoints = 10;

struct LayoutCache {
    bool valid = false;
    std::int32_t type = 0;
    std::string kind;
    std::string side;
    std::int32_t layout = 0;
    std::int32_t elementPoints = 0;
    std::int32_t checkPoints = 0;
    std::array<std::int32_t, kMaxLayoutPoints> points{};
};

struct LoopState {
    LayoutCache cache;
    // The values of a run fixed on its first checked element.
    StochasticRunValues run;
    std::vector<float> series;
};

LoopState& Loop() {
    static LoopState state;
    return state;
}

// The ten SN parameters of a position (the last column present when the caller holds fewer).
std::array<float, 10> PositionParameters(std::span<const float> parameters, std::int32_t position) {
    std::array<float, 10> column{};
    const std::int64_t columns = static_cast<std::int64_t>(parameters.size()) / 10;
    if (columns == 0) return column;
    const std::int64_t c = std::clamp<std::int64_t>(position, 1, columns) - 1;
    std::copy_n(parameters.begin() + c * 10, 10, column.begin());
    return column;
}

void Missing(std::string_view routine, std::int32_t& status) {
    support::MSGPUT("The element check cannot call " + std::string(routine) + ": the routine is not available");
    support::MSGUSE(2);
    status = 1;
}

}  // namespace

bool CrossDirections(const RunEnvironment& env) {
    const std::size_t directions = env.angles.size();
    if (directions == 0) return false;
    for (std::size_t p = 0; p < env.pairAngles.size(); ++p) {
        for (std::size_t d = 0; d < directions; ++d) {
            const std::size_t at = d + directions * p;
            if (at >= env.weights.size()) return false;
            if (env.weights[at] != 0.0f && std::fabs(env.angles[d] - env.pairAngles[p]) > 1.0e-4f) return true;
        }
    }
    return false;
}

void ElementCheckLoopReset() { Loop() = LoopState{}; }

void KBESTO(std::int32_t elementType, std::string_view curve, std::span<const float> snParameters,
            std::span<const float> thicknessFactors, std::span<const float, 3> kFactors, std::int32_t layout,
            std::span<std::int32_t> pointNumbers, std::int32_t vtfStatus, WorstSeaState& worst, std::int32_t& status) {
    status = 0;
    LoopState& loop = Loop();

    // 1. Rainflow settings, family, long-term component range.
    const auto& [engine, run, env, shared, switches, rainflowSettings, family, components] =
        StartLoopObject(elementType);
    const std::int32_t rainflow = rainflowSettings.option;
    std::int32_t firstComponent = 1, lastComponent = 0;
    if (run.LongTermStressesOn) {
        if (switches.elementVtf) {
            for (std::int32_t k = 1; k <= components; ++k) {
                if (support::PadBlank(run.ComponentNames[static_cast<std::size_t>(k - 1)], 3) ==
                    support::PadBlank(run.ChosenComponent, 3)) {
                    firstComponent = lastComponent = k;
                    break;
                }
            }
        } else if (run.SaveResultsFlag) {
            lastComponent = components;
        }
    }

    // 2. The values of the run, on its first checked element.
    if (run.ElementCounter <= 1) StartStochasticRun(engine, rainflowSettings, loop.run, loop.series);
    const StochasticRunValues& v = loop.run;

    // 3. The element, its worst sea state and its work arrays.
    const std::string element(support::PadBlank(std::string_view(run.HotspotName).substr(0, 8), 8));
    worst = WorstSeaState{};
    for (WorkArray a : {WorkArray::WeibullParams, WorkArray::ComponentM0, WorkArray::ComponentM2,
                        WorkArray::ComponentDirA, WorkArray::ComponentDirB, WorkArray::DirectionResults})
        std::ranges::fill(RealWork(a), 0.0f);
    for (WorkArray a : {WorkArray::MaxSeaState, WorkArray::ComponentMaxSeaState}) std::ranges::fill(IntegerWork(a), 1);
    std::ranges::fill(RealWork(WorkArray::ComponentDirA), 1.0f);

    // 4. The exceedance levels of the dump options.
    if (switches.exceedanceLevels == 0) database::DAGEIC("EXCEEDENCE LEVELS", switches.exceedanceLevels);

    // 5. The layout, from the cache while the type, the kind and the side stay the same.
    const std::string side = DriverSetting("FATIGUE CHECK SIDE", 8);
    LayoutCache& cache = loop.cache;
    if (!cache.valid || cache.type != elementType || cache.kind != v.kind || cache.side != side) {
        if (engine.layout == nullptr) return Missing("KBCPLY", status);
        cache.points.fill(0);
        cache.layout = layout;
        engine.layout(v.kind, elementType, cache.layout, side, cache.elementPoints, cache.checkPoints, cache.points);
        cache.valid = true;
        cache.type = elementType;
        cache.kind = v.kind;
        cache.side = side;
    }
    const std::int32_t positions = std::clamp(cache.checkPoints, 0, kMaxLayoutPoints);
    run.CheckPointCount = positions;
    const std::span<const std::int32_t> points(cache.points.data(), static_cast<std::size_t>(positions));

    ElementTransferRequest request;
    request.element = shared.PointCount > 0 ? std::max(1, switches.internalElement) : 1;
    request.elementType = elementType;
    request.elementPoints = cache.elementPoints;
    request.kind = v.kind;
    request.layout = cache.layout;
    request.firstComponent = firstComponent;
    request.lastComponent = lastComponent;
    request.points = points;
    request.family = family;
    request.crossDirection = v.crossDirection;
    request.memberName = element;
    std::copy(kFactors.begin(), kFactors.end(), request.kFactors.begin());
    request.scaling = v.scaling;

    // 6. Static stresses when static and dynamic loads are added.
    std::array<float, 6 * kStaticPoints> statics{};
    request.statics = statics;
    if (run.StaticStressFlag && run.StaticMethod == 1 && engine.staticStresses != nullptr) {
        std::int32_t st = 0;
        engine.staticStresses(request, statics, st);
    }

    // 7. The stress transfer functions.
    if (engine.transferFunctions == nullptr) return Missing("KBSTOM", status);
    engine.transferFunctions(request, status);
    if (status == 1) return;
    status = 0;

    if (!StochasticEngineBound(engine, rainflow != 0, "element", status)) return;

    // 8. Damage and cycle arrays, largest stresses, sea-state indexes and point numbers.
    for (WorkArray a : {WorkArray::PointDamage, WorkArray::PointCycles, WorkArray::PartDamages, WorkArray::PartCycles,
                        WorkArray::DirectionDamage, WorkArray::DirectionCycles})
        std::ranges::fill(RealWork(a), 0.0f);
    std::ranges::fill(pointNumbers, 1);

    const std::int32_t runDirections = std::max(0, env.dimensions[kEnvRunDirections]);
    std::int32_t lastStatus = 0;

    for (std::int32_t p = 1; p <= positions; ++p) {
        // 9. The position and its response spectra.
        const std::int32_t point = points[static_cast<std::size_t>(p - 1)];
        shared.Position = point;
        std::int32_t st = 0;
        engine.responseSpectra(0, p, v.crossDirection, rainflow != 0, st);
        if (st != 0) lastStatus = st;
        for (std::int32_t d = 1; d <= runDirections + 1; ++d) {
            Put(Real(WorkArray::DirectionResults, d, p), 0.0f);
            if (std::int32_t* at = Integer(WorkArray::MaxSeaState, d, p)) *at = 1;
        }
        if (static_cast<std::size_t>(p) <= pointNumbers.size()) pointNumbers[static_cast<std::size_t>(p - 1)] = 1;
        const std::array<float, 10> parameters = PositionParameters(snParameters, p);
        const std::span<const float, 6> positionStatics(statics.data() + 6 * std::clamp(p - 1, 0, kStaticPoints - 1),
                                                        6);
        const PositionInput in{p, element, thicknessFactors, positionStatics, curve, parameters, false};

        // 11. - 13. The sea states, the worst sea state of the element and the long-term fit.
        float totalDamage = 0.0f, totalCycles = 0.0f;
        std::array<float, 3> weibull{};
        PositionStatistics(engine, env, rainflowSettings, v, loop.series, in, point, totalDamage, totalCycles, worst,
                           weibull, lastStatus, status);
        if (status != 0) return;

        // 14. The position's result.
        float* damageAt = Real1(WorkArray::PointDamage, p);
        if (damageAt == nullptr || static_cast<float>(totalDamage) >= *damageAt) {
            Put(damageAt, static_cast<float>(totalDamage));
            Put(Real1(WorkArray::PointCycles, p), static_cast<float>(totalCycles));
            if (static_cast<std::size_t>(p) <= pointNumbers.size())
                pointNumbers[static_cast<std::size_t>(p - 1)] = point;
            for (std::int32_t i = 1; i <= 3; ++i)
                Put(Real(WorkArray::WeibullParams, i, p), weibull[static_cast<std::size_t>(i - 1)]);
        }

        // 15. VTF results of the position.
        if (switches.elementVtf && engine.vtfPosition != nullptr) engine.vtfPosition(p, vtfStatus);

        // 16. The long-term stress components.
        if ((switches.elementVtf || run.SaveResultsFlag) && run.LongTermStressesOn && components > 0) {
            PositionLongTermComponents(engine, env, v, in, firstComponent, lastComponent, v.epsilon, lastStatus,
                                       status);
            if (status != 0) return;
        }
    }
    status = lastStatus;

    // 18., 19. The part results saved, or the dump print during the run.
    if (run.SaveResultsFlag && engine.storeResults == nullptr) return Missing("KBDSPG", status);
    StoreOrDumpObject(engine, "element $$$$$$$$", element, run.ObjectNumber, v.kind, elementType, status);
}

}  // namespace kalbro::fatigue
