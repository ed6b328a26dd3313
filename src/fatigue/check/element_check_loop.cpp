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
#include "fatigue/check/element_check.h"
#include "fatigue/geometry/check_point_layout.h"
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

// The values of a run fixed on its first checked element.
struct RunValues {
    float epsilon = 1.1920929e-07f;
    float life = 0.0f;
    float lifeSeconds = 0.0f;
    std::string kind;
    float lengthFactor = 1.0f;
    float scaling = 1.0f;
    bool crossDirection = false;
};

struct LoopState {
    LayoutCache cache;
    RunValues run;
    std::vector<float> series;
};

LoopState& Loop() {
    static LoopState state;
    return state;
}

std::string SettingText(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    database::DAGETC(key, text);
    return text;
}

// An element of a work array of rank 2 or 3 (indexes from 1); null outside its extents.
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
// The entries (i, j, k) of a work array for every i at fixed j and k, found once for a loop
// over i: each is the entry Real or Integer gives, null where they give null.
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
WorkColumn<float> RealColumn(WorkArray array, std::int64_t j) { return Column(RealWork(array), array, j); }
WorkColumn<std::int32_t> IntegerColumn(WorkArray array, std::int64_t j) { return Column(IntegerWork(array), array, j); }
float* Real1(WorkArray array, std::int64_t i) {
    std::vector<float>& values = RealWork(array);
    return i >= 1 && i <= static_cast<std::int64_t>(values.size()) ? &values[static_cast<std::size_t>(i - 1)] : nullptr;
}
void Put(float* at, float value) {
    if (at != nullptr) *at = value;
}
void Add(float* at, float value) {
    if (at != nullptr) *at += value;
}

// Keeps the larger stress (a later equal one wins) with its sea state in a direction slot.
void KeepLargest(float* stress, float* seaIndex, std::int32_t* seaInteger, float value, std::int32_t seaState) {
    if (stress == nullptr || value < *stress) return;
    *stress = value;
    if (seaIndex != nullptr) *seaIndex = static_cast<float>(seaState);
    if (seaInteger != nullptr) *seaInteger = seaState;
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

void NotFinite(std::string_view element, std::int32_t position, std::int32_t& status) {
    support::MSGPUT("Fatigue damage of element $$$$$$$$ position $$$ is not a finite number");
    support::MSGITX(element);
    support::MSGIIN(position);
    support::MSGUSE(2);
    status = 1;
}

void Missing(std::string_view routine, std::int32_t& status) {
    support::MSGPUT("The element check cannot call " + std::string(routine) + ": the routine is not available");
    support::MSGUSE(2);
    status = 1;
}

bool Finite(float value) { return std::isfinite(value); }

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
    const ElementCheckEngine& engine = TheElementCheckEngine();
    LoopState& loop = Loop();
    RunState& run = TheRunState();
    const RunEnvironment& env = TheRunEnvironment();
    CheckLoopState& shared = TheCheckLoopState();
    ElementCheckSwitches& switches = TheElementCheckSwitches();

    // 1. Rainflow settings, family, long-term component range.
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
    std::int32_t firstComponent = 1, lastComponent = 0;
    const std::int32_t components = std::clamp(run.LongTermComponentCount, 0, 10);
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
    if (run.ElementCounter <= 1) {
        RunValues& v = loop.run;
        v.epsilon = numerics::RMCONS(4);
        database::DAGERC("FATIGUE LIFE", v.life);
        v.lifeSeconds = v.life * kSecondsPerYear;
        v.kind = SettingText("FATIGUE CHECK POINTS", 15);
        database::DAGERC("UNIT LEN FACTOR", v.lengthFactor);
        database::DAGERC("STRESS SCALING FACTOR", v.scaling);
        v.crossDirection = CrossDirections(env);
        if (engine.runStart != nullptr) engine.runStart();
        if (rainflow != 0) {
            // 2^n reals for n of 1..30; any other exponent leaves no series, which the
            // simulation refuses with its own message.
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
    const std::string side = SettingText("FATIGUE CHECK SIDE", 8);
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

    if (engine.responseSpectra == nullptr) return Missing("KBRSPM", status);
    if (engine.seaStateMoments == nullptr) return Missing("KBMDIR", status);
    if (engine.largestStress == nullptr) return Missing("KBCYCM", status);
    if (rainflow == 0 && engine.narrowBandDamage == nullptr) return Missing("KBDAMD", status);
    if (rainflow != 0 && engine.rainflowRate == nullptr) return Missing("fd_rfcdam", status);

    // 8. Damage and cycle arrays, largest stresses, sea-state indexes and point numbers.
    for (WorkArray a : {WorkArray::PointDamage, WorkArray::PointCycles, WorkArray::PartDamages, WorkArray::PartCycles,
                        WorkArray::DirectionDamage, WorkArray::DirectionCycles})
        std::ranges::fill(RealWork(a), 0.0f);
    std::ranges::fill(pointNumbers, 1);

    const std::int32_t seaStates = std::max(0, env.dimensions[kEnvSeaStates]);
    const std::int32_t runDirections = std::max(0, env.dimensions[kEnvRunDirections]);
    const std::int32_t levels = switches.exceedanceLevels;
    auto probability = [&](std::int32_t s) {
        return s >= 1 && s <= static_cast<std::int32_t>(env.seaProbabilities.size())
                   ? env.seaProbabilities[static_cast<std::size_t>(s - 1)]
                   : 0.0f;
    };
    std::vector<float>& spectrum = RealWork(WorkArray::ResponseSpectrum);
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
        double totalDamage = 0.0, totalCycles = 0.0;
        float damageSum = 0.0f, cycleSum = 0.0f;
        const std::array<float, 10> parameters = PositionParameters(snParameters, p);
        const std::span<const float, 6> positionStatics(statics.data() + 6 * std::clamp(p - 1, 0, kStaticPoints - 1),
                                                        6);

        // 11. The sea states.
        const WorkColumn<float> m0At = RealColumn(WorkArray::MomentM0, p), m1At = RealColumn(WorkArray::MomentM1, p),
                                m2At = RealColumn(WorkArray::MomentM2, p), m4At = RealColumn(WorkArray::MomentM4, p);
        const WorkColumn<float> largestAt = RealColumn(WorkArray::DirectionResults, p);
        const WorkColumn<std::int32_t> largestSeaAt = IntegerColumn(WorkArray::MaxSeaState, p);
        const WorkColumn<float> partDamageAt = RealColumn(WorkArray::PartDamages, p),
                                partCyclesAt = RealColumn(WorkArray::PartCycles, p);
        const WorkColumn<float> directionDamageAt = RealColumn(WorkArray::DirectionDamage, p),
                                directionCyclesAt = RealColumn(WorkArray::DirectionCycles, p);
        for (std::int32_t s = 1; s <= seaStates; ++s) {
            SeaStateMoments m;
            m.status = 0;
            engine.seaStateMoments(0, p, s, thicknessFactors, positionStatics, m);
            if (m.status != 0) lastStatus = m.status;
            if (!Finite(m.m0) || !Finite(m.m1) || !Finite(m.m2) || !Finite(m.m4)) return NotFinite(element, p, status);
            Put(m0At(s), m.m0);
            Put(m1At(s), m.m1);
            Put(m2At(s), m.m2);
            Put(m4At(s), m.m4);
            if (m.scale != 1.0f)
                for (float& y : spectrum) y *= m.scale;
            const float tz = m.m2 > v.epsilon ? 2.0f * kPi * std::sqrt(m.m0 / m.m2) : 0.0f;
            const float ps = probability(s);
            const std::int32_t direction = m.direction;
            if (ps > 0.0f) {
                const float largest = engine.largestStress(m.m0, m.m2, ps, v.life, levels);
                KeepLargest(largestAt(direction), nullptr, largestSeaAt(direction), largest, s);
                KeepLargest(largestAt(runDirections + 1), nullptr, largestSeaAt(runDirections + 1), largest, s);
            }
            float damage = 0.0f;
            if (rainflow == 0) {
                std::int32_t ds = 0;
                engine.narrowBandDamage(v.life, m.m0, m.m2, m.m4, curve, parameters, damage, ds);
                if (ds == kDamageNotEvaluated) {
                    ReportDamageNotEvaluated(element, p, curve);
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
                    support::MSGITX(element);
                    support::MSGIIN(shared.Position);
                    support::MSGPUT("Error from KBSTOC : $$$$$$$$$$");
                    support::MSGIIN(rs);
                    support::MSGUSE(2);
                    status = 1;
                    return;
                }
                damage = rate * v.lifeSeconds;
            }
            // 11.5, 11.6. Weighting and sums.
            const float weighted = damage * ps;
            const float cycles = tz > kShortestPeriod ? v.lifeSeconds / tz * ps : 0.0f;
            if (!Finite(weighted) || !Finite(cycles)) return NotFinite(element, p, status);
            damageSum += weighted;
            cycleSum += cycles;
            Add(partDamageAt(s), weighted);
            Add(partCyclesAt(s), cycles);
            Add(directionDamageAt(direction), weighted);
            Add(directionCyclesAt(direction), cycles);
        }
        totalDamage = damageSum;
        totalCycles = cycleSum;
        if (!std::isfinite(totalDamage) || !std::isfinite(totalCycles)) return NotFinite(element, p, status);

        // 12. The worst sea state of the element.
        if (!env.sameStatistics || runDirections <= 1) {
            for (std::int32_t s = 1; s <= seaStates; ++s) {
                const float* d = Real(WorkArray::PartDamages, s, p);
                const float* c = Real(WorkArray::PartCycles, s, p);
                if (d != nullptr && *d > worst.damage) worst = {*d, c != nullptr ? *c : 0.0f, s, point};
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
                if (d > worst.damage) worst = {d, c, k, point};
            }
        }

        // 13. The long-term fit.
        std::array<float, 3> weibull{};
        if (run.WeibullOption == 1 && engine.weibullFit != nullptr) {
            std::int32_t ws = 0;
            engine.weibullFit(p, v.life, weibull, ws);
            if (ws != 0) lastStatus = ws;
        }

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
            for (std::int32_t k = firstComponent; k <= lastComponent; ++k) {
                std::int32_t cs = 0;
                engine.responseSpectra(k, p, v.crossDirection, false, cs);
                if (cs != 0) lastStatus = cs;
                for (std::int32_t s = 1; s <= seaStates; ++s) {
                    SeaStateMoments m;
                    engine.seaStateMoments(k, p, s, thicknessFactors, positionStatics, m);
                    if (m.status != 0) lastStatus = m.status;
                    if (!Finite(m.m0) || !Finite(m.m2)) return NotFinite(element, p, status);
                    Put(Real(WorkArray::ComponentM0, s, p, k), m.m0);
                    Put(Real(WorkArray::ComponentM2, s, p, k), m.m2);
                    const float ps = probability(s);
                    const float largest = ps > 0.0f && m.m0 > kSmallestMoment && m.m2 > v.epsilon
                                              ? engine.largestStress(m.m0, m.m2, ps, v.life, levels)
                                              : 0.0f;
                    KeepLargest(Real(WorkArray::ComponentDirB, m.direction, p, k),
                                Real(WorkArray::ComponentDirA, m.direction, p, k), nullptr, largest, s);
                    KeepLargest(Real(WorkArray::ComponentDirB, runDirections + 1, p, k),
                                Real(WorkArray::ComponentDirA, runDirections + 1, p, k), nullptr, largest, s);
                }
            }
        }
    }
    status = lastStatus;

    // 18. Part results saved: a record that cannot be stored means a full database.
    if (run.SaveResultsFlag) {
        if (engine.storeResults == nullptr) return Missing("KBDSPG", status);
        std::int32_t ss = 0;
        engine.storeResults(ss);
        if (ss != 0) {
            support::MSGPUT("The results of element $$$$$$$$ could not be stored, status $$$$$");
            support::MSGITX(element);
            support::MSGIIN(ss);
            support::MSGUSE(2);
            status = 1;
            return;
        }
    }
    // 19. The dump print during the run; a dump file that cannot be written fails the run.
    if (switches.dumpRequested && !switches.dumpPrintInProgress && !run.SaveResultsFlag &&
        engine.dumpPrint != nullptr) {
        std::int32_t ds = 0;
        engine.dumpPrint(v.kind, elementType, ds);
        if (ds != 0) {
            support::MSGPUT("The fatigue results dump of element $$$$$$$$ could not be written, status $$$$$");
            support::MSGITX(element);
            support::MSGIIN(ds);
            support::MSGUSE(2);
            status = 1;
        }
    }
}

}  // namespace kalbro::fatigue
