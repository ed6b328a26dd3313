// The hotspot stochastic check loop: one check position per hotspot point. The two read-out
// points form their own stress transfer functions (and, at the 3t/2 point, those of the hotspot);
// the hotspot point takes the hotspot's over and extrapolates its static stresses. Then, as for an
// element, the response spectra, the moments and the damage of every sea state weighted by its
// probability, the worst sea state, the long-term fit and the long-term component statistics.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/short_term_damage.h"
#include "numerics/machine_constants.h"
#include "support/element_types.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kSecondsPerYear = 3.1536e7f;
constexpr float kSmallestMoment = 1.0e-30f;
constexpr float kShortestPeriod = 1.0f;
constexpr std::int32_t kStaticPositions = 10;

constexpr HotspotTypeRule kTypeRules[] = {
    {20, 6, true}, {21, 1, false}, {30, 5, true}, {31, 2, true}, {32, 5, false}, {0, 2, false},
};

struct RunValues {
    float epsilon = 1.1920929e-07f;
    float life = 0.0f;
    float lifeSeconds = 0.0f;
    std::string kind;
    std::string system;
    float scaling = 1.0f;
    bool crossDirection = false;
};

struct LoopState {
    RunValues run;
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

std::string SettingText(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    database::DAGETC(key, text);
    return text;
}

// The entry (i, j[, k]) of a work array, from 1; null outside its extents.
template <typename T>
T* Entry(std::vector<T>& values, WorkArray array, std::int64_t i, std::int64_t j, std::int64_t k = 1) {
    const auto e = WorkExtents(array);
    const std::int64_t e2 = std::max<std::int64_t>(e[2], 1);
    if (i < 1 || i > e[0] || j < 1 || j > e[1] || k < 1 || k > e2) return nullptr;
    const std::int64_t at = (i - 1) + e[0] * ((j - 1) + e[1] * (k - 1));
    return at < static_cast<std::int64_t>(values.size()) ? &values[static_cast<std::size_t>(at)] : nullptr;
}
float* Real(WorkArray array, std::int64_t i, std::int64_t j, std::int64_t k = 1) {
    return Entry(RealWork(array), array, i, j, k);
}
std::int32_t* Integer(WorkArray array, std::int64_t i, std::int64_t j) {
    return Entry(IntegerWork(array), array, i, j);
}
void Put(float* at, float value) {
    if (at != nullptr) *at = value;
}
void Add(float* at, float value) {
    if (at != nullptr) *at += value;
}
void KeepLargest(float* stress, float* seaIndex, std::int32_t* seaInteger, float value, std::int32_t seaState) {
    if (stress == nullptr || value < *stress) return;
    *stress = value;
    if (seaIndex != nullptr) *seaIndex = static_cast<float>(seaState);
    if (seaInteger != nullptr) *seaInteger = seaState;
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

void NotFinite(std::string_view name, std::int32_t& status) {
    support::MSGPUT("Fatigue damage of element $$$$$$$$ position $$$ is not a finite number");
    support::MSGITX(name);
    support::MSGIIN(1);
    support::MSGUSE(2);
    status = 1;
}

void Missing(std::string_view routine, std::int32_t& status) {
    support::MSGPUT("The hotspot check cannot call " + std::string(routine) + ": the routine is not available");
    support::MSGUSE(2);
    status = 1;
}

bool Finite(float value) { return std::isfinite(value); }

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
    const ElementCheckEngine& engine = TheElementCheckEngine();
    const HotspotCheckEngine& hot = TheHotspotCheckEngine();
    LoopState& loop = Loop();
    RunState& run = TheRunState();
    const RunEnvironment& env = TheRunEnvironment();
    CheckLoopState& shared = TheCheckLoopState();
    ElementCheckSwitches& switches = TheElementCheckSwitches();

    // 1. Rainflow settings, family, position, long-term component range.
    std::int32_t rainflow = 0, steps = 0, seed = 0;
    float timeStep = 0.0f;
    database::DAGEIC("RAINFLOW OPTION", rainflow);
    if (rainflow != 0) {
        database::DAGERC("RAINFLOW TIME STEPS", timeStep);
        database::DAGEIC("RAINFLOW NOF STEPS", steps);
        database::DAGEIC("RAINFLOW SEED", seed);
    }
    std::int32_t family = 0, familyStatus = 0;
    support::ELTKND(elementType, family, familyStatus);
    shared.Position = std::max(1, run.CheckPointCount);
    switches.elementVtf = false;
    const std::int32_t components = std::clamp(run.LongTermComponentCount, 0, 10);
    const bool longTerm = run.SaveResultsFlag && run.LongTermStressesOn;
    const std::int32_t firstComponent = 1, lastComponent = longTerm ? components : 0;

    // 2. The values of the run, on its first point.
    if (run.ElementCounter <= 1) {
        RunValues& v = loop.run;
        v.epsilon = numerics::RMCONS(4);
        v.system = SettingText("COORD REF SYSTEM", 72);
        database::DAGERC("FATIGUE LIFE", v.life);
        v.lifeSeconds = v.life * kSecondsPerYear;
        v.kind = SettingText("FATIGUE CHECK POINTS", 15);
        v.scaling = 1.0f;
        database::DAGERC("STRESS SCALING FACTOR", v.scaling);
        v.crossDirection = CrossDirections(env);
        if (engine.runStart != nullptr) engine.runStart();
        if (hot.runStart != nullptr) hot.runStart();
        if (rainflow != 0) {
            std::vector<float>().swap(loop.series);
            if (steps >= 1 && steps <= 30) {
                try {
                    loop.series.assign(std::size_t{1} << steps, 0.0f);
                } catch (const std::bad_alloc&) {
                    std::vector<float>().swap(loop.series);
                }
            }
        }
    }
    const RunValues& v = loop.run;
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
    if (HotspotTypeTransformed(elementType) || support::TrimBlank(v.system) == "HIGHEST-SUPERELEMENT")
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

    if (engine.responseSpectra == nullptr) return Missing("KBRSPM", status);
    if (engine.seaStateMoments == nullptr) return Missing("KBMDIR", status);
    if (engine.largestStress == nullptr) return Missing("KBCYCM", status);
    if (rainflow == 0 && engine.narrowBandDamage == nullptr) return Missing("KBDAMD", status);
    if (rainflow != 0 && engine.rainflowRate == nullptr) return Missing("fd_rfcdam", status);

    // 8. Response spectra of the position.
    constexpr std::int32_t p = 1;
    std::int32_t lastStatus = 0, st = 0;
    engine.responseSpectra(0, p, v.crossDirection, rainflow != 0, st);
    if (st != 0) lastStatus = st;
    const std::int32_t seaStates = std::max(0, env.dimensions[kEnvSeaStates]);
    const std::int32_t runDirections = std::max(0, env.dimensions[kEnvRunDirections]);
    for (std::int32_t d = 1; d <= runDirections + 1; ++d) {
        Put(Real(WorkArray::DirectionResults, d, p), 0.0f);
        if (std::int32_t* at = Integer(WorkArray::MaxSeaState, d, p)) *at = 1;
    }
    std::ranges::fill(pointNumbers, 1);
    std::ranges::fill(RealWork(WorkArray::PointDamage), 0.0f);
    std::ranges::fill(RealWork(WorkArray::PointCycles), 0.0f);
    float damageSum = 0.0f, cycleSum = 0.0f;
    std::array<float, 10> parameters{};
    std::copy_n(snParameters.begin(), std::min<std::size_t>(10, snParameters.size()), parameters.begin());
    const std::int32_t levels = switches.exceedanceLevels;
    auto probability = [&](std::int32_t s) {
        return s >= 1 && s <= static_cast<std::int32_t>(env.seaProbabilities.size())
                   ? env.seaProbabilities[static_cast<std::size_t>(s - 1)]
                   : 0.0f;
    };
    std::vector<float>& spectrum = RealWork(WorkArray::ResponseSpectrum);

    // 10. The sea states.
    for (std::int32_t s = 1; s <= seaStates; ++s) {
        SeaStateMoments m;
        engine.seaStateMoments(0, p, s, thicknessFactors, position1, m);
        if (m.status != 0) lastStatus = m.status;
        if (!Finite(m.m0) || !Finite(m.m1) || !Finite(m.m2) || !Finite(m.m4)) return NotFinite(name8, status);
        Put(Real(WorkArray::MomentM0, s, p), m.m0);
        Put(Real(WorkArray::MomentM1, s, p), m.m1);
        Put(Real(WorkArray::MomentM2, s, p), m.m2);
        Put(Real(WorkArray::MomentM4, s, p), m.m4);
        const float tz = m.m2 > v.epsilon ? 2.0f * kPi * std::sqrt(m.m0 / m.m2) : 0.0f;
        if (m.scale != 1.0f)
            for (float& y : spectrum) y *= m.scale;
        const float ps = probability(s);
        const std::int32_t direction = m.direction;
        if (ps > 0.0f) {
            const float largest = m.m0 > kSmallestMoment ? engine.largestStress(m.m0, m.m2, ps, v.life, levels) : 0.0f;
            KeepLargest(Real(WorkArray::DirectionResults, direction, p), nullptr,
                        Integer(WorkArray::MaxSeaState, direction, p), largest, s);
            KeepLargest(Real(WorkArray::DirectionResults, runDirections + 1, p), nullptr,
                        Integer(WorkArray::MaxSeaState, runDirections + 1, p), largest, s);
        }
        float damage = 0.0f;
        if (rainflow == 0) {
            std::int32_t ds = 0;
            engine.narrowBandDamage(v.life, m.m0, m.m2, m.m4, curve, parameters, damage, ds);
            if (ds == kDamageNotEvaluated) {
                ReportDamageNotEvaluated(name8, 1, curve);
                status = 1;
                return;
            }
            if (ds != 0 && ds != 1 && ds != -1) {
                support::MSGPUT("Error from KBDAMD : $$$$$");
                support::MSGIIN(ds);
                support::MSGUSE(2);
            }
        } else {
            float rate = 0.0f;
            std::int32_t rs = 0;
            engine.rainflowRate(parameters, seed, steps, timeStep, loop.series, rate, rs);
            if (rs == 1) {
                support::MSGPUT("Error fatigue checking element $$$$$$$$$$$$ position $$$");
                support::MSGITX(name8);
                support::MSGIIN(shared.Position);
                support::MSGPUT("Error from KBSTOC : $$$$$$$$$$");
                support::MSGIIN(rs);
                support::MSGUSE(2);
                status = 1;
                return;
            }
            damage = rate * v.lifeSeconds;
        }
        const float weighted = damage * ps;
        const float cycles = tz > kShortestPeriod ? v.lifeSeconds / tz * ps : 0.0f;
        if (!Finite(weighted) || !Finite(cycles)) return NotFinite(name8, status);
        damageSum += weighted;
        cycleSum += cycles;
        Add(Real(WorkArray::PartDamages, s, p), weighted);
        Add(Real(WorkArray::PartCycles, s, p), cycles);
        Add(Real(WorkArray::DirectionDamage, direction, p), weighted);
        Add(Real(WorkArray::DirectionCycles, direction, p), cycles);
    }
    if (!Finite(damageSum) || !Finite(cycleSum)) return NotFinite(name8, status);

    // 11. The worst sea state.
    if (!env.sameStatistics || runDirections <= 1) {
        for (std::int32_t s = 1; s <= seaStates; ++s) {
            const float* d = Real(WorkArray::PartDamages, s, p);
            const float* c = Real(WorkArray::PartCycles, s, p);
            if (d != nullptr && *d > worst.damage) worst = {*d, c != nullptr ? *c : 0.0f, s, p};
        }
    } else {
        const std::int32_t perDirection = seaStates / runDirections;
        for (std::int32_t k = 1; k <= perDirection; ++k) {
            float d = 0.0f, c = 0.0f;
            for (std::int32_t dir = 1; dir <= runDirections; ++dir) {
                const std::int32_t s = (dir - 1) * perDirection + k;
                if (const float* at = Real(WorkArray::PartDamages, s, p)) d += *at;
                if (const float* at = Real(WorkArray::PartCycles, s, p)) c += *at;
            }
            if (d > worst.damage) worst = {d, c, k, p};
        }
    }

    // 12. The long-term fit.
    std::array<float, 3> weibull{};
    if (run.WeibullOption == 1 && engine.weibullFit != nullptr) {
        std::int32_t ws = 0;
        engine.weibullFit(p, v.life, weibull, ws);
        if (ws != 0) lastStatus = ws;
    }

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
        for (std::int32_t k = firstComponent; k <= lastComponent; ++k) {
            std::int32_t cs = 0;
            engine.responseSpectra(k, p, v.crossDirection, false, cs);
            if (cs != 0) lastStatus = cs;
            for (std::int32_t s = 1; s <= seaStates; ++s) {
                SeaStateMoments m;
                engine.seaStateMoments(k, p, s, thicknessFactors, position1, m);
                if (m.status != 0) lastStatus = m.status;
                if (!Finite(m.m0) || !Finite(m.m2)) return NotFinite(name8, status);
                Put(Real(WorkArray::ComponentM0, s, p, k), m.m0);
                Put(Real(WorkArray::ComponentM2, s, p, k), m.m2);
                const float ps = probability(s);
                const float largest =
                    ps > 0.0f && m.m0 > kSmallestMoment ? engine.largestStress(m.m0, m.m2, ps, v.life, levels) : 0.0f;
                KeepLargest(Real(WorkArray::ComponentDirB, m.direction, p, k),
                            Real(WorkArray::ComponentDirA, m.direction, p, k), nullptr, largest, s);
                KeepLargest(Real(WorkArray::ComponentDirB, runDirections + 1, p, k),
                            Real(WorkArray::ComponentDirA, runDirections + 1, p, k), nullptr, largest, s);
            }
        }
    }
    status = lastStatus;

    // 15. Part results saved: a record that cannot be stored means a full database. A hotspot's
    // records are keyed by its point (1 hotspot, 2 t/2, 3 3t/2), not by the element number: the
    // three points often lie in one element.
    if (run.SaveResultsFlag && engine.storeResults != nullptr) {
        std::int32_t ss = 0;
        const std::int32_t element = run.ObjectNumber;
        run.ObjectNumber = selector;
        engine.storeResults(ss);
        run.ObjectNumber = element;
        if (ss != 0) {
            support::MSGPUT("The results of hotspot $$$$$$$$$$$$$$$ could not be stored, status $$$$$");
            support::MSGITX(run.HotspotName);
            support::MSGIIN(ss);
            support::MSGUSE(2);
            status = 1;
            return;
        }
    }
    // 16. The dump print during the run.
    if (switches.dumpRequested && !switches.dumpPrintInProgress && !run.SaveResultsFlag &&
        engine.dumpPrint != nullptr) {
        std::int32_t ds = 0;
        engine.dumpPrint(v.kind, elementType, ds);
        if (ds != 0) {
            support::MSGPUT("The fatigue results dump of hotspot $$$$$$$$$$$$$$$ could not be written, status $$$$$");
            support::MSGITX(run.HotspotName);
            support::MSGIIN(ds);
            support::MSGUSE(2);
            status = 1;
        }
    }
}

}  // namespace kalbro::fatigue
