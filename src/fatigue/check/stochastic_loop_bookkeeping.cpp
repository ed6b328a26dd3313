/*
 * Carries out the steps a stochastic fatigue check repeats for its objects and positions, with the
 * numerical work called through the routines bound in an ElementCheckEngine. StochasticEngineBound
 * has to answer true before the position routines run, because they call the required routines
 * without a test. PositionStatistics leads one position through its sea states, the search for the
 * worst one and the optional Weibull fit; the part results pass from the first step to the second
 * in shared work arrays. A failure sets status and ends the step, while lastStatus merely keeps
 * the latest nonzero answer of an engine routine.
 */
#include "fatigue/check/stochastic_loop_bookkeeping.h"

#include <cmath>
#include <new>

#include "database/settings_store.h"
#include "fatigue/check/check_driver_skeleton.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/short_term_damage.h"
#include "numerics/machine_constants.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

using namespace loop_work;

constexpr float kPi = 3.1415927f;
// 365 days of 86400 seconds; leap days are not counted.
constexpr float kSecondsPerYear = 3.1536e7f;
constexpr float kSmallestMoment = 1.0e-30f;
constexpr float kShortestPeriod = 1.0f;

bool Finite(float value) { return std::isfinite(value); }

float Probability(const RunEnvironment& env, std::int32_t s) {
    // Sea states are numbered from 1, so s = 3 reads index 2. A number outside the table has
    // probability 0, which keeps that sea state out of the largest stresses and gives it no
    // cycles.
    return s >= 1 && s <= static_cast<std::int32_t>(env.seaProbabilities.size())
               ? env.seaProbabilities[static_cast<std::size_t>(s - 1)]
               : 0.0f;
}

}  // namespace

RainflowSettings ReadRainflowSettings() {
    RainflowSettings r;
    database::DAGEIC("RAINFLOW OPTION", r.option);
    // The other settings are asked for only when rainflow counting is on; otherwise they keep the
    // values RainflowSettings starts with.
    if (r.option != 0) {
        database::DAGERC("RAINFLOW TIME STEPS", r.timeStep);
        database::DAGEIC("RAINFLOW NOF STEPS", r.steps);
        database::DAGEIC("RAINFLOW SEED", r.seed);
    }
    return r;
}

LoopObjectStart StartLoopObject(std::int32_t elementType) {
    LoopObjectStart start{TheElementCheckEngine(),   TheRunState(),         TheRunEnvironment(), TheCheckLoopState(),
                          TheElementCheckSwitches(), ReadRainflowSettings()};
    std::int32_t familyStatus = 0;
    support::ELTKND(elementType, start.family, familyStatus);
    // The component count is held within 0 to 10: a stored 12 becomes 10 and a negative count
    // becomes 0.
    start.components = std::clamp(TheRunState().LongTermComponentCount, 0, 10);
    return start;
}

void StartStochasticRun(const ElementCheckEngine& engine, const RainflowSettings& rainflow, StochasticRunValues& values,
                        std::vector<float>& series) {
    values.epsilon = numerics::RMCONS(4);
    database::DAGERC("FATIGUE LIFE", values.life);
    // A life of 20 years gives 20 * 3.1536e7 = 6.3072e8 seconds, the time base for cycles and for
    // rainflow damage.
    values.lifeSeconds = values.life * kSecondsPerYear;
    values.kind = DriverSetting("FATIGUE CHECK POINTS", 15);
    values.scaling = 1.0f;
    database::DAGERC("STRESS SCALING FACTOR", values.scaling);
    values.crossDirection = CrossDirections(TheRunEnvironment());
    // An optional hook, called before the rainflow branch so that it runs with either damage
    // method.
    if (engine.runStart != nullptr) engine.runStart();
    if (rainflow.option == 0) return;
    // Swapping with an empty vector gives back the memory of an earlier series, which clear()
    // would keep, so the old and the new series are not held together.
    std::vector<float>().swap(series);
    // The series length is a power of two: 10 steps give 1024 values, 30 give 1073741824 floats or
    // 4 GiB. A number outside 1 to 30, or a failed allocation, leaves the series empty without
    // setting a status, so only its size tells the caller.
    if (rainflow.steps < 1 || rainflow.steps > 30) return;
    try {
        series.assign(std::size_t{1} << rainflow.steps, 0.0f);
    } catch (const std::bad_alloc&) {
        std::vector<float>().swap(series);
    }
}

// Only the first missing routine is named, in the order of the tests. The narrow-band damage is
// demanded without rainflow counting and the rainflow rate with it; optional routines are tested
// where they are used. On success status is left as it came.
bool StochasticEngineBound(const ElementCheckEngine& engine, bool rainflow, std::string_view check,
                           std::int32_t& status) {
    std::string_view missing;
    if (engine.responseSpectra == nullptr)
        missing = "KBRSPM";
    else if (engine.seaStateMoments == nullptr)
        missing = "KBMDIR";
    else if (engine.largestStress == nullptr)
        missing = "KBCYCM";
    else if (!rainflow && engine.narrowBandDamage == nullptr)
        missing = "KBDAMD";
    else if (rainflow && engine.rainflowRate == nullptr)
        missing = "fd_rfcdam";
    if (missing.empty()) return true;
    support::MSGPUT("The " + std::string(check) + " check cannot call " + std::string(missing) +
                    ": the routine is not available");
    support::MSGUSE(2);
    status = 1;
    return false;
}

// Callers write this as the operand of their return, which leaves the calling routine at once with
// status 1.
void DamageNotFinite(std::string_view element, std::int32_t position, std::int32_t& status) {
    support::MSGPUT("Fatigue damage of element $$$$$$$$ position $$$ is not a finite number");
    support::MSGITX(element);
    support::MSGIIN(position);
    support::MSGUSE(2);
    status = 1;
}

// The sums start from zero here, but status is written only on failure, so it has to come in as 0
// for the caller's test to mean anything. An early return leaves the sums and work arrays with the
// sea states handled up to then. Unlike PositionLongTermComponents, this routine does not ask the
// engine for the response spectra itself.
void PositionSeaStates(const ElementCheckEngine& engine, const RunEnvironment& env, const RainflowSettings& rainflow,
                       const StochasticRunValues& values, std::span<float> series, const PositionInput& in,
                       float& damageSum, float& cycleSum, std::int32_t& lastStatus, std::int32_t& status) {
    const std::int32_t p = in.position;
    const std::int32_t seaStates = std::max(0, env.dimensions[kEnvSeaStates]);
    const std::int32_t runDirections = std::max(0, env.dimensions[kEnvRunDirections]);
    const std::int32_t levels = TheElementCheckSwitches().exceedanceLevels;
    std::vector<float>& spectrum = RealWork(WorkArray::ResponseSpectrum);
    damageSum = 0.0f;
    cycleSum = 0.0f;
    const WorkColumn<float> m0At = RealColumn(WorkArray::MomentM0, p), m1At = RealColumn(WorkArray::MomentM1, p),
                            m2At = RealColumn(WorkArray::MomentM2, p), m4At = RealColumn(WorkArray::MomentM4, p);
    const WorkColumn<float> largestAt = RealColumn(WorkArray::DirectionResults, p);
    const WorkColumn<std::int32_t> largestSeaAt = IntegerColumn(WorkArray::MaxSeaState, p);
    const WorkColumn<float> partDamageAt = RealColumn(WorkArray::PartDamages, p),
                            partCyclesAt = RealColumn(WorkArray::PartCycles, p);
    const WorkColumn<float> directionDamageAt = RealColumn(WorkArray::DirectionDamage, p),
                            directionCyclesAt = RealColumn(WorkArray::DirectionCycles, p);
    // The moments of all the sea states at once where the engine can give them so (they need no
    // response spectrum of their own), else each sea state's with its own work.
    thread_local std::vector<SeaStateMoments> together;
    bool formed = false;
    // Rainflow counting stays with the sea states one by one, since the shared response spectrum
    // is scaled for each of them before its count.
    if (engine.seaStateMomentsTogether != nullptr && rainflow.option == 0 && seaStates > 0) {
        together.resize(static_cast<std::size_t>(seaStates));
        // When the engine answers false, the contents of together are ignored and the loop asks
        // for each sea state's moments separately.
        formed = engine.seaStateMomentsTogether(0, p, 1, in.thicknessFactors, in.statics, together);
    }
    // With the moments at hand, what each sea state makes of them alone is worked out first, sea
    // state after sea state with nothing between: the zero-crossing period, the cycles, the largest
    // stress and, up to the first sea state the loop below stops at or reports on, the damage.
    // The loop then takes them in the order and with the checks of the sea states one by one.
    struct Alone {
        float tz = 0.0f, cycles = 0.0f, largest = 0.0f, damage = 0.0f;
        std::int32_t damageStatus = 0;
    };
    // formedLargest: the sea state's largest stress formed with the others, else null.
    const auto alone = [&](const SeaStateMoments& m, std::int32_t s, const float* formedLargest) {
        Alone a;
        // With m0 = 4 and m2 = 1 the period is 2 * pi * 2 = 12.57 s. An m2 at or below epsilon
        // gives period 0 instead of a division by a vanishing number, and period 0 in turn gives
        // no cycles.
        a.tz = m.m2 > values.epsilon ? 2.0f * kPi * std::sqrt(m.m0 / m.m2) : 0.0f;
        const float ps = Probability(env, s);
        // A sea state without probability has no largest stress, even if the engine formed one for
        // it in the joint call. The lower limit on m0 applies only where the position asks for it.
        a.largest = ps > 0.0f && (!in.largestAboveSmallestMoment || m.m0 > kSmallestMoment)
                        ? (formedLargest != nullptr ? *formedLargest
                                                    : engine.largestStress(m.m0, m.m2, ps, values.life, levels))
                        : 0.0f;
        // The probability is already contained in the cycles: 6.3072e8 s of life, a period of
        // 12.57 s and a probability of 0.1 give about 5.02e6. A period of one second or less
        // counts none.
        a.cycles = a.tz > kShortestPeriod ? values.lifeSeconds / a.tz * ps : 0.0f;
        return a;
    };
    const auto finite = [](const SeaStateMoments& m) {
        return Finite(m.m0) && Finite(m.m1) && Finite(m.m2) && Finite(m.m4);
    };
    // A damage status the loop reports on (KBDAMD's own are 0, 1 and -1).
    const auto reported = [](std::int32_t ds) { return ds != 0 && ds != 1 && ds != -1; };
    thread_local std::vector<Alone> early;
    std::int32_t damaged = 0;  // the sea states 1 .. damaged have their damage in early
    // The damages the engine forms for all the sea states at once (those it answers without a
    // report); the others are asked for one by one below, in the sea states' order.
    thread_local std::vector<float> m0s, m2s, probabilities, largests, damages;
    thread_local std::vector<std::int32_t> damageStatuses;
    thread_local std::vector<std::uint8_t> damageFormed;
    if (formed) {
        const std::size_t n = static_cast<std::size_t>(seaStates);
        early.resize(n);
        m0s.resize(n);
        m2s.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            m0s[k] = together[k].m0;
            m2s[k] = together[k].m2;
        }
        // The largest stresses of all the sea states in one call where the engine forms them so.
        const bool largestFormed = engine.largestStressTogether != nullptr;
        if (largestFormed) {
            probabilities.resize(n);
            largests.resize(n);
            for (std::int32_t s = 1; s <= seaStates; ++s)
                probabilities[static_cast<std::size_t>(s - 1)] = Probability(env, s);
            engine.largestStressTogether(m0s, m2s, probabilities, values.life, levels, largests);
        }
        for (std::int32_t s = 1; s <= seaStates; ++s) {
            const std::size_t k = static_cast<std::size_t>(s - 1);
            // This also runs for sea states with non-finite moments; their values go unused,
            // because the loop over the sea states returns at such a sea state before reading
            // them.
            early[k] = alone(together[k], s, largestFormed ? &largests[k] : nullptr);
        }
        // The thread_local buffers keep old contents between positions. These marks are therefore
        // cleared each time, and a damage from the joint call is read only where its mark was set
        // anew.
        damageFormed.assign(n, 0);
        if (engine.narrowBandDamageTogether != nullptr) {
            damages.resize(n);
            damageStatuses.resize(n);
            engine.narrowBandDamageTogether(values.life, m0s, m2s, in.parameters, damages, damageStatuses,
                                            damageFormed);
        }
        for (std::int32_t s = 1; s <= seaStates; ++s) {
            const SeaStateMoments& m = together[static_cast<std::size_t>(s - 1)];
            // Stopping here leaves damaged at the sea state before, and the main loop then reports
            // the non-finite moments.
            if (!finite(m)) break;
            Alone& a = early[static_cast<std::size_t>(s - 1)];
            if (damageFormed[static_cast<std::size_t>(s - 1)] != 0) {
                a.damage = damages[static_cast<std::size_t>(s - 1)];
                a.damageStatus = damageStatuses[static_cast<std::size_t>(s - 1)];
            } else {
                engine.narrowBandDamage(values.life, m.m0, m.m2, m.m4, in.curve, in.parameters, a.damage,
                                        a.damageStatus);
            }
            damaged = s;
            // The sea state that causes the stop is counted in damaged, as its damage is already
            // in early. If sea state 5 of 12 has a status to report, damaged is 5, and 6 to 12 are
            // evaluated in the main loop only if it gets that far, so their engine calls come
            // after the message for 5.
            if (reported(a.damageStatus) || !Finite(a.damage * Probability(env, s)) || !Finite(a.cycles)) break;
        }
    }
    for (std::int32_t s = 1; s <= seaStates; ++s) {
        SeaStateMoments single;
        if (!formed) engine.seaStateMoments(0, p, s, in.thicknessFactors, in.statics, single);
        const SeaStateMoments& m = formed ? together[static_cast<std::size_t>(s - 1)] : single;
        // A nonzero moment status does not stop the position; a later one replaces it.
        if (m.status != 0) lastStatus = m.status;
        if (!finite(m)) return DamageNotFinite(in.element, p, status);
        const Alone known = formed ? early[static_cast<std::size_t>(s - 1)] : alone(m, s, nullptr);
        Put(m0At(s), m.m0);
        Put(m1At(s), m.m1);
        Put(m2At(s), m.m2);
        Put(m4At(s), m.m4);
        // The shared spectrum is changed in place, and before the rainflow count below, which is
        // handed no spectrum as an argument.
        if (m.scale != 1.0f && !m.spectrumCleared)
            for (float& y : spectrum) y *= m.scale;
        const float ps = Probability(env, s);
        const std::int32_t direction = m.direction;
        if (ps > 0.0f) {
            const float largest = known.largest;
            KeepLargest(largestAt(direction), nullptr, largestSeaAt(direction), largest, s);
            // The slot after the last direction collects the largest over all directions: with 8
            // run directions that is slot 9.
            KeepLargest(largestAt(runDirections + 1), nullptr, largestSeaAt(runDirections + 1), largest, s);
        }
        float damage = 0.0f;
        if (rainflow.option == 0) {
            std::int32_t ds = 0;
            // Without joint moments damaged is 0, so each sea state takes the direct call.
            if (s <= damaged) {
                damage = known.damage;
                ds = known.damageStatus;
            } else {
                engine.narrowBandDamage(values.life, m.m0, m.m2, m.m4, in.curve, in.parameters, damage, ds);
            }
            // This status ends the position, whereas other reported ones only give a message and
            // the returned damage is still used.
            if (ds == kDamageNotEvaluated) {
                ReportDamageNotEvaluated(in.element, p, in.curve);
                status = 1;
                return;
            }
            if (reported(ds)) {
                support::MSGPUT("Error from KBDAMD : $$$$$");
                support::MSGIIN(ds);
                support::MSGUSE(2);
            }
        } else {
            float rate = 0.0f;
            std::int32_t rs = 0;
            engine.rainflowRate(in.parameters, rainflow.seed, rainflow.steps, rainflow.timeStep, series, rate, rs);
            if (rs == 1) {
                support::MSGPUT("Error fatigue checking element $$$$$$$$$$$$ position $$$");
                support::MSGITX(in.element);
                support::MSGIIN(TheCheckLoopState().Position);
                support::MSGPUT("Error from KBSTOC : $$$$$$$$$$");
                support::MSGIIN(rs);
                support::MSGUSE(2);
                status = 1;
                return;
            }
            // The rate is damage per second, so 1.0e-9 over 6.3072e8 s gives 0.63072.
            damage = rate * values.lifeSeconds;
        }
        // Weighting and sums.
        const float weighted = damage * ps;
        const float cycles = known.cycles;
        // An infinite damage fails here even at probability 0, since infinity times zero is not a
        // number.
        if (!Finite(weighted) || !Finite(cycles)) return DamageNotFinite(in.element, p, status);
        damageSum += weighted;
        cycleSum += cycles;
        Add(partDamageAt(s), weighted);
        Add(partCyclesAt(s), cycles);
        Add(directionDamageAt(direction), weighted);
        Add(directionCyclesAt(direction), cycles);
    }
    // Finite terms can still overflow when added, so the sums need a test of their own.
    if (!Finite(damageSum) || !Finite(cycleSum)) return DamageNotFinite(in.element, p, status);
}

// Needs the part results PositionSeaStates has stored for the position. worst is carried over from
// earlier calls and replaced only by a strictly larger damage, so on a tie the earlier sea state
// stays.
void PositionWorstSeaState(const RunEnvironment& env, std::int32_t position, std::int32_t point, WorstSeaState& worst) {
    const std::int32_t seaStates = std::max(0, env.dimensions[kEnvSeaStates]);
    const std::int32_t runDirections = std::max(0, env.dimensions[kEnvRunDirections]);
    // The position's columns of the part results, found once for the sea states.
    const WorkColumn<float> damageAt = RealColumn(WorkArray::PartDamages, position),
                            cyclesAt = RealColumn(WorkArray::PartCycles, position);
    // Here each sea state stands for itself, and the number kept in worst is the sea state's own.
    if (!env.sameStatistics || runDirections <= 1) {
        for (std::int32_t s = 1; s <= seaStates; ++s) {
            const float* d = damageAt(s);
            const float* c = cyclesAt(s);
            if (d != nullptr && *d > worst.damage) worst = {*d, c != nullptr ? *c : 0.0f, s, point};
        }
        return;
    }
    // With the same statistics in each direction, equal sea states are added over the directions.
    // This relies on the sea states being numbered direction after direction in equal groups: 96
    // sea states in 8 directions give 12 per direction, and k = 3 in direction 2 is sea state 12 +
    // 3 = 15.
    const std::int32_t perDirection = seaStates / runDirections;
    for (std::int32_t k = 1; k <= perDirection; ++k) {
        float d = 0.0f, c = 0.0f;
        for (std::int32_t dir = 1; dir <= runDirections; ++dir) {
            const std::int32_t s = (dir - 1) * perDirection + k;
            if (const float* at = damageAt(s)) d += *at;
            if (const float* at = cyclesAt(s)) c += *at;
        }
        // The number kept is k, the place within a direction, not a sea state number of the whole
        // run.
        if (d > worst.damage) worst = {d, c, k, point};
    }
}

void PositionStatistics(const ElementCheckEngine& engine, const RunEnvironment& env, const RainflowSettings& rainflow,
                        const StochasticRunValues& values, std::span<float> series, const PositionInput& in,
                        std::int32_t point, float& damageSum, float& cycleSum, WorstSeaState& worst,
                        std::array<float, 3>& weibull, std::int32_t& lastStatus, std::int32_t& status) {
    // Cleared first, so a failed position or a run without the fit returns zeros and not the
    // values of the position before.
    weibull = {};
    PositionSeaStates(engine, env, rainflow, values, series, in, damageSum, cycleSum, lastStatus, status);
    // After a failure the part results are incomplete, so they must not compete for the worst sea
    // state.
    if (status != 0) return;
    PositionWorstSeaState(env, in.position, point, worst);
    if (TheRunState().WeibullOption == 1 && engine.weibullFit != nullptr) {
        std::int32_t ws = 0;
        engine.weibullFit(in.position, values.life, weibull, ws);
        // A failed fit is only noted in lastStatus; damage and cycles of the position stand.
        if (ws != 0) lastStatus = ws;
    }
}

void PositionLongTermComponents(const ElementCheckEngine& engine, const RunEnvironment& env,
                                const StochasticRunValues& values, const PositionInput& in, std::int32_t firstComponent,
                                std::int32_t lastComponent, float minimumM2, std::int32_t& lastStatus,
                                std::int32_t& status) {
    const std::int32_t p = in.position;
    const std::int32_t seaStates = std::max(0, env.dimensions[kEnvSeaStates]);
    const std::int32_t runDirections = std::max(0, env.dimensions[kEnvRunDirections]);
    const std::int32_t levels = TheElementCheckSwitches().exceedanceLevels;
    // Component numbers run from firstComponent to lastComponent inclusive, and a last below the
    // first does nothing. PositionSeaStates passes 0 to the same moment routine where k is passed
    // here.
    for (std::int32_t k = firstComponent; k <= lastComponent; ++k) {
        std::int32_t cs = 0;
        // The component's spectra are requested once, ahead of the moments of all its sea states.
        engine.responseSpectra(k, p, values.crossDirection, false, cs);
        if (cs != 0) lastStatus = cs;
        for (std::int32_t s = 1; s <= seaStates; ++s) {
            SeaStateMoments m;
            engine.seaStateMoments(k, p, s, in.thicknessFactors, in.statics, m);
            if (m.status != 0) lastStatus = m.status;
            // Only m0 and m2 are tested, as the other moments are neither stored nor used for the
            // components.
            if (!Finite(m.m0) || !Finite(m.m2)) return DamageNotFinite(in.element, p, status);
            Put(Real(WorkArray::ComponentM0, s, p, k), m.m0);
            Put(Real(WorkArray::ComponentM2, s, p, k), m.m2);
            const float ps = Probability(env, s);
            // Unlike in PositionSeaStates, the limit on m0 always applies here, and m2 must also
            // exceed the caller's minimum; otherwise the largest stress counts as 0.
            const float largest = ps > 0.0f && m.m0 > kSmallestMoment && m.m2 > minimumM2
                                      ? engine.largestStress(m.m0, m.m2, ps, values.life, levels)
                                      : 0.0f;
            KeepLargest(Real(WorkArray::ComponentDirB, m.direction, p, k),
                        Real(WorkArray::ComponentDirA, m.direction, p, k), nullptr, largest, s);
            KeepLargest(Real(WorkArray::ComponentDirB, runDirections + 1, p, k),
                        Real(WorkArray::ComponentDirA, runDirections + 1, p, k), nullptr, largest, s);
        }
    }
}

void StoreOrDumpObject(const ElementCheckEngine& engine, std::string_view what, std::string_view name,
                       std::int32_t storeNumber, std::string_view kind, std::int32_t elementType,
                       std::int32_t& status) {
    RunState& run = TheRunState();
    const ElementCheckSwitches& switches = TheElementCheckSwitches();
    // Part results saved: a record that cannot be stored means a full database.
    if (run.SaveResultsFlag && engine.storeResults != nullptr) {
        std::int32_t ss = 0;
        const std::int32_t number = run.ObjectNumber;
        // storeResults is given no number, so the run's object number is exchanged for the call
        // and put back before the status is examined, which restores it on the failure path as
        // well.
        run.ObjectNumber = storeNumber;
        engine.storeResults(ss);
        run.ObjectNumber = number;
        if (ss != 0) {
            support::MSGPUT("The results of " + std::string(what) + " could not be stored, status $$$$$");
            support::MSGITX(name);
            support::MSGIIN(ss);
            support::MSGUSE(2);
            status = 1;
            return;
        }
    }
    // The dump print during the run; a dump file that cannot be written fails the run.
    if (switches.dumpRequested && !switches.dumpPrintInProgress && !run.SaveResultsFlag &&
        engine.dumpPrint != nullptr) {
        std::int32_t ds = 0;
        engine.dumpPrint(kind, elementType, ds);
        if (ds != 0) {
            support::MSGPUT("The fatigue results dump of " + std::string(what) + " could not be written, status $$$$$");
            support::MSGITX(name);
            support::MSGIIN(ds);
            support::MSGUSE(2);
            status = 1;
        }
    }
}

}  // namespace kalbro::fatigue
