// The hotspot stochastic check loop: one check position per hotspot point. The two read-out
// points form their own stress transfer functions (and, at the 3t/2 point, those of the hotspot);
// the hotspot point takes the hotspot's over and extrapolates its static stresses. Then, as for an
// element, the response spectra, the moments and the damage of every sea state weighted by its
// probability, the worst sea state, the long-term fit and the long-term component statistics.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "fatigue/check/check_driver_skeleton.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/check/stochastic_loop_bookkeeping.h"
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

constexpr std::int32_t kStaticPositions = 10;

constexpr HotspotTypeRule kTypeRules[] = {
    {20, 6, true}, {21, 1, false}, {30, 5, true}, {31, 2, true}, {32, 5, false}, {0, 2, false},
};

struct LoopState {
    // The values of a run fixed on its first point, and the coordinate reference system.
    StochasticRunValues run;
    std::string system;
    std::vector<float> series;
    // Position-1 static tensors of the read-out points of the current hotspot (both sets).
    std::array<float, 6> staticI{}, staticJ{}, longTermI{}, longTermJ{};
};
LoopState& Loop() {
    static LoopState state;
    return state;
}

HotspotCheckEngine& Installed() {
    static HotspotCheckEngine engine = DefaultHotspotCheckEngine();
    return engine;
}

// The hotspot's transfer functions into the position-1 tables: the fatigue component
// (frequency x slot) and the long-term components (frequency x slot x component).
void TakeOverHotspotTransfer(std::int32_t firstComponent, std::int32_t lastComponent) {
    const auto h = WorkExtents(WorkArray::HotspotTransfer);
    std::vector<float>& from = RealWork(WorkArray::HotspotTransfer);
    for (std::int64_t s = 1; s <= h[1]; ++s)
        for (std::int64_t f = 1; f <= h[0]; ++f)
            if (const float* v = Entry(from, WorkArray::HotspotTransfer, f, s))
                Put(Real(WorkArray::SPMResults, f, s, 1), *v);
    std::vector<float>& fromComponents = RealWork(WorkArray::HotspotComponentTransfer);
    std::vector<float>& to = RealWork(WorkArray::ComponentTransfer);
    const auto c = WorkExtents(WorkArray::ComponentTransfer);
    for (std::int64_t k = firstComponent; k <= lastComponent; ++k) {
        for (std::int64_t s = 1; s <= h[1]; ++s) {
            for (std::int64_t f = 1; f <= h[0]; ++f) {
                const float* v = Entry(fromComponents, WorkArray::HotspotComponentTransfer, f, s, k);
                if (v == nullptr || f > c[0] || s > c[1] || c[2] < 1 || k > c[3]) continue;
                const std::int64_t at = (f - 1) + c[0] * ((s - 1) + c[1] * c[2] * (k - 1));
                if (at < static_cast<std::int64_t>(to.size())) to[static_cast<std::size_t>(at)] = *v;
            }
        }
    }
}

void Missing(std::string_view routine, std::int32_t& status) {
    support::MSGPUT("The hotspot check cannot call " + std::string(routine) + ": the routine is not available");
    support::MSGUSE(2);
    status = 1;
}

}  // namespace

std::span<const HotspotTypeRule> HotspotTypeRules() { return kTypeRules; }

std::int32_t HotspotLayoutCode(std::int32_t elementType) {
    for (const HotspotTypeRule& r : kTypeRules)
        if (r.type == elementType || r.type == 0) return r.layout;
    return 2;
}

bool HotspotTypeTransformed(std::int32_t elementType) {
    for (const HotspotTypeRule& r : kTypeRules)
        if (r.type == elementType) return r.transformed;
    return false;
}

const HotspotCheckEngine& TheHotspotCheckEngine() { return Installed(); }
void SetHotspotCheckEngine(const HotspotCheckEngine& engine) { Installed() = engine; }

void HotspotCheckLoopReset() { Loop() = LoopState{}; }

void KBHSTO(std::int32_t elementType, std::string_view curve, std::span<const float> snParameters,
            std::span<const float> thicknessFactors, std::span<const float, 3> kFactors, std::int32_t& layout,
            std::span<std::int32_t> pointNumbers, WorstSeaState& worst, std::int32_t& status) {
    status = 0;
    const HotspotCheckEngine& hot = TheHotspotCheckEngine();
    LoopState& loop = Loop();

    // 1. Rainflow settings, family, position, long-term component range.
    const auto& [engine, run, env, shared, switches, rainflowSettings, family, components] =
        StartLoopObject(elementType);
    const std::int32_t rainflow = rainflowSettings.option;
    shared.Position = std::max(1, run.CheckPointCount);
    switches.elementVtf = false;
    const bool longTerm = run.SaveResultsFlag && run.LongTermStressesOn;
    const std::int32_t firstComponent = 1, lastComponent = longTerm ? components : 0;

    // 2. The values of the run, on its first point.
    if (run.ElementCounter <= 1) {
        loop.system = DriverSetting("COORD REF SYSTEM", 72);
        StartStochasticRun(engine, rainflowSettings, loop.run, loop.series);
        if (hot.runStart != nullptr) hot.runStart();
    }
    const StochasticRunValues& v = loop.run;
    const std::int32_t selector = run.HotspotSelector;
    const std::string name8(support::PadBlank(std::string_view(run.HotspotName).substr(0, 8), 8));

    // 3., 4. The point's worst sea state and work arrays.
    worst = WorstSeaState{};
    for (WorkArray a : {WorkArray::WeibullParams, WorkArray::ComponentM0, WorkArray::ComponentM2,
                        WorkArray::ComponentDirB, WorkArray::DirectionResults, WorkArray::PartDamages,
                        WorkArray::PartCycles, WorkArray::DirectionDamage, WorkArray::DirectionCycles})
        std::ranges::fill(RealWork(a), 0.0f);
    for (WorkArray a : {WorkArray::MaxSeaState, WorkArray::ComponentMaxSeaState}) std::ranges::fill(IntegerWork(a), 1);
    std::ranges::fill(RealWork(WorkArray::ComponentDirA), 1.0f);

    // 5. The hotspot descriptor and the layout code.
    HotspotTransferRequest request;
    request.element = std::max(1, switches.internalElement);
    request.elementType = elementType;
    request.family = family;
    request.hotRecord = run.ObjectRecord;
    request.transformed = hot.transformation != nullptr ? hot.transformation(run.ObjectRecord) : 0;
    if (HotspotTypeTransformed(elementType) || support::TrimBlank(loop.system) == "HIGHEST-SUPERELEMENT")
        request.transformed = 1;
    layout = HotspotLayoutCode(elementType);
    request.layout = layout;
    request.kind = v.kind;
    request.firstComponent = firstComponent;
    request.lastComponent = lastComponent;
    request.crossDirection = v.crossDirection;
    std::copy(kFactors.begin(), kFactors.end(), request.kFactors.begin());
    request.scaling = v.scaling;
    if (switches.exceedanceLevels == 0) database::DAGEIC("EXCEEDENCE LEVELS", switches.exceedanceLevels);

    // 6. Static stresses; the hotspot's from its read-out points.
    std::array<float, 6 * kStaticPositions> statics{}, longTermStatics{};
    request.statics = statics;
    request.longTermStatics = longTermStatics;
    if (run.StaticStressFlag && hot.staticStresses != nullptr) {
        std::int32_t st = 0;
        hot.staticStresses(request, statics, longTermStatics, st);
    }
    const std::span<float, 6> position1(statics.data(), 6);
    const std::span<float, 6> longTerm1(longTermStatics.data(), 6);
    if (selector == 2) {
        std::copy_n(statics.begin(), 6, loop.staticI.begin());
        std::copy_n(longTermStatics.begin(), 6, loop.longTermI.begin());
    } else if (selector == 3) {
        std::copy_n(statics.begin(), 6, loop.staticJ.begin());
        std::copy_n(longTermStatics.begin(), 6, loop.longTermJ.begin());
    } else if (hot.extrapolate != nullptr) {
        hot.extrapolate(run.ObjectRecord, loop.staticI, loop.staticJ, position1);
        if (longTerm) {
            hot.extrapolate(run.ObjectRecord, loop.longTermI, loop.longTermJ, longTerm1);
            if (hot.staticComponents != nullptr) hot.staticComponents(longTerm1);
        }
    }

    // 7. Stress transfer functions.
    const bool hotspotPoint = selector == 1;
    if (!(support::TrimBlank(v.kind) == "HOTSPOTS" && hotspotPoint)) {
        if (hot.transferFunctions == nullptr) return Missing("KBSTOC", status);
        hot.transferFunctions(request, status);
        if (status == 1) return;
        status = 0;
    }
    if (hotspotPoint) TakeOverHotspotTransfer(firstComponent, lastComponent);

    if (!StochasticEngineBound(engine, rainflow != 0, "hotspot", status)) return;

    // 8. Response spectra of the position.
    constexpr std::int32_t p = 1;
    std::int32_t lastStatus = 0, st = 0;
    engine.responseSpectra(0, p, v.crossDirection, rainflow != 0, st);
    if (st != 0) lastStatus = st;
    const std::int32_t runDirections = std::max(0, env.dimensions[kEnvRunDirections]);
    for (std::int32_t d = 1; d <= runDirections + 1; ++d) {
        Put(Real(WorkArray::DirectionResults, d, p), 0.0f);
        if (std::int32_t* at = Integer(WorkArray::MaxSeaState, d, p)) *at = 1;
    }
    std::ranges::fill(pointNumbers, 1);
    std::ranges::fill(RealWork(WorkArray::PointDamage), 0.0f);
    std::ranges::fill(RealWork(WorkArray::PointCycles), 0.0f);
    std::array<float, 10> parameters{};
    std::copy_n(snParameters.begin(), std::min<std::size_t>(10, snParameters.size()), parameters.begin());
    const PositionInput in{p, name8, thicknessFactors, position1, curve, parameters, true};

    // 10. - 12. The sea states, the worst sea state and the long-term fit.
    float damageSum = 0.0f, cycleSum = 0.0f;
    std::array<float, 3> weibull{};
    PositionStatistics(engine, env, rainflowSettings, v, loop.series, in, p, damageSum, cycleSum, worst, weibull,
                       lastStatus, status);
    if (status != 0) return;

    // 13. The position's result.
    std::vector<float>& damages = RealWork(WorkArray::PointDamage);
    std::vector<float>& cycles = RealWork(WorkArray::PointCycles);
    if (!damages.empty()) damages[0] = damageSum;
    if (!cycles.empty()) cycles[0] = cycleSum;
    if (!pointNumbers.empty()) pointNumbers[0] = p;
    for (std::int32_t i = 1; i <= 3; ++i)
        Put(Real(WorkArray::WeibullParams, i, p), weibull[static_cast<std::size_t>(i - 1)]);

    // 14. The long-term stress components.
    if (longTerm && components > 0) {
        PositionLongTermComponents(engine, env, v, in, firstComponent, lastComponent,
                                   -std::numeric_limits<float>::infinity(), lastStatus, status);
        if (status != 0) return;
    }
    status = lastStatus;

    // 15., 16. The part results saved, or the dump print during the run. A hotspot's records are
    // keyed by its point (1 hotspot, 2 t/2, 3 3t/2), not by the element number: the three points
    // often lie in one element.
    StoreOrDumpObject(engine, "hotspot $$$$$$$$$$$$$$$", run.HotspotName, selector, v.kind, elementType, status);
}

}  // namespace kalbro::fatigue
