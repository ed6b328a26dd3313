/*
 * Checks the per-element loop KBESTO, which goes through the check positions and sea states,
 * weights damages and cycles by probability and picks the worst sea state. In most tests a fake
 * engine supplies moments, stresses and damages from a list of FakeSea entries, so the expected
 * sums can be worked out by hand; one test runs the default engine against a closed formula.
 * Environment sets the sea states and allocates the work arrays, Run calls the loop, and At and
 * AtInteger read the arrays it filled. The engine, F() and the layout kept by the loop are global
 * and reset for each test. The last tests check the default bindings.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/element_check.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/short_term_damage.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

// One sea state of the fake engine: its moments, its wave direction and the damage the fake
// narrow-band routine answers.
struct FakeSea {
    // The damage is the unweighted one; the loop multiplies it by the probability, so 0.2 at 0.5
    // counts as 0.1.
    float m0, m2, damage, probability;
    std::int32_t direction = 1;
    std::int32_t damageStatus = 0;  // what the fake narrow-band routine answers
};

struct Fake {
    std::vector<FakeSea> seas;
    int layoutCalls = 0;
    int storeCalls = 0;
    std::int32_t storeStatus = 0;
    float nanAtSea = 0;  // sea state whose m0 is not a number (0: none)
    // The component numbers in calling order over the positions; 0 is asked for at every position,
    // and the long-term components count from 1.
    std::vector<std::int32_t> spectraComponents;
    std::vector<std::int32_t> damageCalls;  // the sea states of the narrow-band calls, in turn
    int togetherCalls = 0;
    int largestTogetherCalls = 0;
};
// Shared by the fake routines, which are bound as plain function pointers and so cannot hold state
// of their own.
Fake& F() {
    static Fake fake;
    return fake;
}

void FakeLayout(std::string_view kind, std::int32_t type, std::int32_t& layout, std::string_view side,
                std::int32_t& elementPoints, std::int32_t& checkPoints, std::span<std::int32_t, 8> list) {
    // Counts the call and passes it on to the real routine, so the loop gets a true layout and a
    // test can see whether it was asked for again.
    ++F().layoutCalls;
    KBCPLY(kind, type, layout, side, elementPoints, checkPoints, list);
}
void FakeTransfer(const ElementTransferRequest&, std::int32_t& status) { status = 0; }
void FakeSpectra(std::int32_t component, std::int32_t, bool, bool, std::int32_t& status) {
    F().spectraComponents.push_back(component);
    status = 0;
}
void FakeMoments(std::int32_t, std::int32_t, std::int32_t s, std::span<const float>, std::span<const float, 6>,
                 SeaStateMoments& m) {
    // Sea states are numbered from 1, the list from 0.
    const FakeSea& sea = F().seas[static_cast<std::size_t>(s - 1)];
    // Puts a NaN into the chosen sea state, to see that the loop stops instead of adding it to its
    // sums.
    m.m0 = F().nanAtSea == static_cast<float>(s) ? std::numeric_limits<float>::quiet_NaN() : sea.m0;
    m.m2 = sea.m2;
    // The damage routine is not told the sea state. The fake does not need a true m4, so the
    // number travels in it and FakeDamage turns it back into an index.
    m.m4 = static_cast<float>(s);  // carries the sea state to the damage routine
    m.direction = sea.direction;
    m.scale = 1.0f;
}
// The largest stress grows with m0, so equal m0 give equal stresses.
float FakeLargest(float m0, float, float, float, std::int32_t) { return 10.0f * m0; }
void FakeDamage(float, float, float, float m4, std::string_view, std::span<const float, 10>, float& damage,
                std::int32_t& status) {
    const FakeSea& sea = F().seas[static_cast<std::size_t>(m4) - 1];
    // Logged before the status is looked at, so the call that fails is in the list as well.
    F().damageCalls.push_back(static_cast<std::int32_t>(m4));
    status = sea.damageStatus;
    damage = status == kDamageNotEvaluated ? 0.0f : sea.damage;
    if (status == kDamageNotEvaluated) {
        // The text is put into the message buffer and then issued, so it becomes part of the
        // output that the tests compare.
        support::MSGPUT("the fake curve cannot be evaluated");
        support::MSGUSE(2);
    }
}
// The moments of the sea states first, first + 1, ... at once, each as FakeMoments gives it.
bool FakeMomentsTogether(std::int32_t component, std::int32_t position, std::int32_t first,
                         std::span<const float> thickness, std::span<const float, 6> statics,
                         std::span<SeaStateMoments> moments) {
    ++F().togetherCalls;
    // Entry k belongs to sea state first + k: with first 3, entries 0 and 1 are sea states 3 and
    // 4. Calling FakeMoments keeps both ways of forming the moments equal bit for bit.
    for (std::size_t k = 0; k < moments.size(); ++k)
        FakeMoments(component, position, first + static_cast<std::int32_t>(k), thickness, statics, moments[k]);
    return true;
}
// The largest stresses of several sea states at once, each as FakeLargest gives it.
void FakeLargestTogether(std::span<const float> m0, std::span<const float> m2, std::span<const float> probability,
                         float life, std::int32_t levels, std::span<float> largest) {
    ++F().largestTogetherCalls;
    // Goes through the same formula as the single call, so a difference in the results can only
    // come from the loop.
    for (std::size_t k = 0; k < largest.size(); ++k)
        largest[k] = FakeLargest(m0[k], m2[k], probability[k], life, levels);
}
void FakeStore(std::int32_t& status) {
    ++F().storeCalls;
    status = F().storeStatus;
}

ElementCheckEngine FakeEngine() {
    ElementCheckEngine e;
    e.layout = &FakeLayout;
    e.transferFunctions = &FakeTransfer;
    e.responseSpectra = &FakeSpectra;
    e.seaStateMoments = &FakeMoments;
    e.largestStress = &FakeLargest;
    e.narrowBandDamage = &FakeDamage;
    // The rainflow routine is the real one, because the test of the step exponent expects its own
    // error message. The two routines that work on several sea states at once are not bound here;
    // the test that needs them adds them.
    e.rainflowRate = DefaultElementCheckEngine().rainflowRate;
    e.storeResults = &FakeStore;
    return e;
}

class ElementCheckLoop : public ::testing::Test {
protected:
    void SetUp() override {
        et::Messages::Install();
        ASSERT_EQ(et::CreateModel(temp.File("loop.mdb"), {.withSlk = true, .installLibrary = false}), 0);
        std::int32_t st = 0;
        kd::DADERC("FATIGUE LIFE", 20.0f, " ", st);
        kd::DADETC("FATIGUE CHECK POINTS", "STRS-PNT", " ", st);
        kd::DADETC("FATIGUE CHECK SIDE", "BOTH", " ", st);
        kd::DADEIC("RAINFLOW OPTION", 0, " ", st);
        kd::DADEIC("RAINFLOW NOF STEPS", 10, " ", st);
        kd::DADERC("RAINFLOW TIME STEPS", 0.5f, " ", st);
        kd::DADEIC("RAINFLOW SEED", 7, " ", st);
        kd::DADEIC("EXCEEDENCE LEVELS", 10, " ", st);
        kd::DADERC("STRESS SCALING FACTOR", 1.0f, " ", st);
        kd::DADERC("UNIT LEN FACTOR", 1.0f, " ", st);
        RunStateReset();
        WorkArraysReset();
        // The loop keeps its layout from one call to the next. Without this reset a test could
        // find the layout of an earlier one and count no layout call at all.
        ElementCheckLoopReset();
        TheElementCheckSwitches() = {};
        F() = {};
        SetElementCheckEngine(FakeEngine());
        // The loop takes the element's name for its messages from here, in the stored form of 15
        // characters.
        TheRunState().HotspotName = "     100       ";
        TheRunState().ElementCounter = 1;
        et::Messages::Clear();
    }
    void TearDown() override {
        // The default engine is put back, so later tests in the program do not reach the fakes.
        SetElementCheckEngine(DefaultElementCheckEngine());
        WorkArraysReset();
        et::CloseModel();
    }

    // The environment of the sea states over `directions` run directions, and the work arrays.
    void Environment(std::vector<FakeSea> seas, std::int32_t directions = 1, bool shared = false) {
        F().seas = seas;
        // The environment is emptied first, so that a second call within a test does not append
        // its probabilities to those of the first.
        RunEnvironment& env = TheRunEnvironment();
        env = {};
        env.dimensions[kEnvDirections] = directions;
        env.dimensions[kEnvRunDirections] = directions;
        env.dimensions[kEnvFrequencies] = 2;
        env.dimensions[kEnvSeaStates] = static_cast<std::int32_t>(seas.size());
        env.sameStatistics = shared;
        for (const FakeSea& s : seas) env.seaProbabilities.push_back(s.probability);
        // Set ahead of the allocations, like the dimensions above, so that the arrays are made for
        // eight check positions and the given sea states.
        TheRunState().CheckPointCount = 8;
        std::int32_t st = 0;
        KBALL2(st);
        // A failed assertion leaves this helper and not the test that called it; the failure is
        // still reported.
        ASSERT_EQ(st, 0);
        KBALL4(st);
        ASSERT_EQ(st, 0);
        KBALL5(1, st);
        ASSERT_EQ(st, 0);
    }

    std::int32_t Run(WorstSeaState& worst) {
        // Ten curve values and one thickness factor for each of the ten points of type 24. Factors
        // of 1 leave the fake results unchanged.
        const std::vector<float> parameters(100, 1.0f), factors(10, 1.0f);
        const std::array<float, 3> k{1, 1, 1};
        std::array<std::int32_t, 10> points{};
        // A start value no test expects, so a status that KBESTO did not set cannot pass for
        // success.
        std::int32_t status = -9;
        KBESTO(24, "CURVE", parameters, factors, k, 1, points, 0, worst, status);
        return status;
    }

    static float At(WorkArray a, std::int64_t i, std::int64_t j) {
        const auto e = WorkExtents(a);
        // The arrays are stored by columns and the indices count from 1: with a first extent of 3,
        // entry (2, 2) is at (2 - 1) + 3 * (2 - 1) = 4.
        return RealWork(a)[static_cast<std::size_t>((i - 1) + e[0] * (j - 1))];
    }
    static std::int32_t AtInteger(WorkArray a, std::int64_t i, std::int64_t j) {
        const auto e = WorkExtents(a);
        return IntegerWork(a)[static_cast<std::size_t>((i - 1) + e[0] * (j - 1))];
    }

    et::TempDir temp;
};

// The 20 years of the FATIGUE LIFE setting in seconds, with 365 days of 86400 s to the year: about
// 6.307e8. Both have to change together.
constexpr float kLifeSeconds = 20.0f * 3.1536e7f;

TEST_F(ElementCheckLoop, SeaStateWeightsAndCycles) {
    // Sea state 1: Tz = 2 pi s; sea state 2 has no probability; sea state 3 has Tz of 0.63 s.
    const float m2 = 1.0f;
    struct Case {
        const char* what;
        std::int32_t sea;
        float damage;
        float cycles;
    };
    // Tz is 2 pi sqrt(m0 / m2). For sea state 1 it is 6.28 s, which gives 6.307e8 / 6.28 * 0.5,
    // about 5.02e7 cycles. For sea state 3 it is 2 pi * 0.1 = 0.63 s, below the limit of 1 s, so
    // its damage of 0.4 * 0.5 counts and its cycles do not.
    Environment({{1.0f, m2, 0.2f, 0.5f}, {9.0f, m2, 0.7f, 0.0f}, {0.01f, 1.0f, 0.4f, 0.5f}});
    WorstSeaState worst;
    ASSERT_EQ(Run(worst), 0) << et::Messages::Text();
    const Case cases[] = {
        {"weighted damage and cycles", 1, 0.1f, kLifeSeconds / (2.0f * 3.1415927f) * 0.5f},
        {"probability 0 adds nothing", 2, 0.0f, 0.0f},
        {"Tz of 1 s or less: damage, no cycles", 3, 0.2f, 0.0f},
    };
    for (std::int32_t p = 1; p <= 8; ++p) {
        for (const Case& c : cases) {
            EXPECT_FLOAT_EQ(At(WorkArray::PartDamages, c.sea, p), c.damage) << c.what;
            // The relative part of the tolerance vanishes for the cases with 0 cycles, so a small
            // absolute part is added.
            EXPECT_NEAR(At(WorkArray::PartCycles, c.sea, p), c.cycles, 1e-5 * c.cycles + 1e-6) << c.what;
        }
        // 0.1 from sea state 1 and 0.2 from sea state 3; sea state 2 adds nothing despite its
        // damage of 0.7.
        EXPECT_FLOAT_EQ(RealWork(WorkArray::PointDamage)[static_cast<std::size_t>(p - 1)], 0.3f);
        // Sea state 2 has the largest stress but no probability: sea state 1 keeps the largest.
        EXPECT_EQ(AtInteger(WorkArray::MaxSeaState, 2, p), 1);
        // The stress of sea state 1, 10 * m0 = 10. Sea state 2 would have 90 but is left out with
        // its probability of 0.
        EXPECT_FLOAT_EQ(At(WorkArray::DirectionResults, 2, p), 10.0f);
    }
    // The worst sea state is chosen by weighted damage, 0.2 against 0.1, and not by stress, which
    // would give sea state 1.
    EXPECT_FLOAT_EQ(worst.damage, 0.2f);
    EXPECT_EQ(worst.seaState, 3);
    EXPECT_EQ(worst.point, 1);
}

TEST_F(ElementCheckLoop, TiesOfStressAndDamage) {
    // Equal largest stresses: the later sea state; equal weighted damages: the earlier stays.
    Environment({{2.0f, 1.0f, 0.3f, 0.5f}, {2.0f, 1.0f, 0.3f, 0.5f}});
    WorstSeaState worst;
    ASSERT_EQ(Run(worst), 0) << et::Messages::Text();
    EXPECT_EQ(AtInteger(WorkArray::MaxSeaState, 1, 1), 2);
    EXPECT_EQ(AtInteger(WorkArray::MaxSeaState, 2, 1), 2);
    EXPECT_EQ(worst.seaState, 1);
    EXPECT_FLOAT_EQ(worst.damage, 0.15f);
}

TEST_F(ElementCheckLoop, SharedScatterDiagramSumsByState) {
    // Two directions of two sea states each; sea state k of direction d is entry 2 (d - 1) + k.
    Environment({{1, 1, 0.1f, 1, 1}, {1, 1, 0.3f, 1, 1}, {1, 1, 0.35f, 1, 2}, {1, 1, 0.25f, 1, 2}}, 2, true);
    WorstSeaState worst;
    ASSERT_EQ(Run(worst), 0) << et::Messages::Text();
    // With a shared scatter diagram the damages of one state are added over the directions before
    // the worst is chosen: state 1 has 0.1 + 0.35 = 0.45 and state 2 has 0.3 + 0.25 = 0.55.
    EXPECT_EQ(worst.seaState, 2);
    EXPECT_FLOAT_EQ(worst.damage, 0.55f);
    // The sums per direction run the other way: 0.1 + 0.3 for the first and 0.35 + 0.25 for the
    // second.
    EXPECT_FLOAT_EQ(At(WorkArray::DirectionDamage, 1, 1), 0.4f);
    EXPECT_FLOAT_EQ(At(WorkArray::DirectionDamage, 2, 1), 0.6f);

    // Not shared: the single worst entry.
    Environment({{1, 1, 0.1f, 1, 1}, {1, 1, 0.3f, 1, 1}, {1, 1, 0.35f, 1, 2}, {1, 1, 0.25f, 1, 2}}, 2, false);
    ASSERT_EQ(Run(worst), 0) << et::Messages::Text();
    // The same figures without sharing: entries are compared singly, and the first state of
    // direction 2 wins with 0.35 as entry 3.
    EXPECT_EQ(worst.seaState, 3);
    EXPECT_FLOAT_EQ(worst.damage, 0.35f);
}

TEST_F(ElementCheckLoop, LayoutReusedForTheSameTypeKindAndSide) {
    Environment({{1, 1, 0.1f, 1}});
    WorstSeaState worst;
    ASSERT_EQ(Run(worst), 0);
    ASSERT_EQ(Run(worst), 0);
    // The second run finds type, kind and side unchanged and takes over the layout of the first.
    EXPECT_EQ(F().layoutCalls, 1);
    std::int32_t st = 0;
    kd::DACHTC("FATIGUE CHECK SIDE", "TOP");
    ASSERT_EQ(Run(worst), 0);
    // Changing the side alone has to fetch a new layout; one side has four positions where both
    // have eight, so a stale one would show in the count below.
    EXPECT_EQ(F().layoutCalls, 2);
    EXPECT_EQ(TheRunState().CheckPointCount, 4);
    (void)st;
}

TEST_F(ElementCheckLoop, LongTermComponentRange) {
    // Two long-term components: with part results saved both are computed at every position;
    // with VTF output per element only the chosen one, none when no component has its code.
    struct Case {
        const char* what;
        bool saved, vtf;
        const char* chosen;
        std::vector<std::int32_t> components;  // of one position
    };
    const Case cases[] = {
        {"part results saved", true, false, "Sxx", {0, 1, 2}},
        {"VTF output of Syy", false, true, "Syy", {0, 2}},
        {"VTF output of a code no component has", false, true, "Szz", {0}},
        {"neither", false, false, "Sxx", {0}},
    };
    for (const Case& c : cases) {
        Environment({{1, 1, 0.1f, 1}});
        // Names and flags are set anew for each case, as the run state is kept between them. Syy
        // is component 2, which is why choosing it gives the calls 0 and 2.
        RunState& run = TheRunState();
        run.LongTermStressesOn = true;
        run.LongTermComponentCount = 2;
        run.ComponentNames[0] = "Sxx";
        run.ComponentNames[1] = "Syy";
        run.ChosenComponent = c.chosen;
        run.SaveResultsFlag = c.saved;
        TheElementCheckSwitches().elementVtf = c.vtf;
        F().spectraComponents.clear();
        WorstSeaState worst;
        ASSERT_EQ(Run(worst), 0) << c.what << et::Messages::Text();
        std::vector<std::int32_t> expected;
        // The loop finishes one position before it starts the next, so the sequence of one
        // position is expected eight times over.
        for (int p = 0; p < 8; ++p) expected.insert(expected.end(), c.components.begin(), c.components.end());
        EXPECT_EQ(F().spectraComponents, expected) << c.what;
    }
}

// With the moments of all sea states formed at once, the loop works out each sea state's period,
// cycles, largest stress and damage before its ordered sums; the results, the messages and the
// narrow-band calls (none past the sea state the loop stops at) must be those of the sea states
// taken one by one: an ordinary position, a moment that is not a number, a damage that cannot be
// evaluated and an unknown damage status.
TEST_F(ElementCheckLoop, MomentsFormedTogetherGiveTheResultsOfTheSeaStatesOneByOne) {
    struct Case {
        const char* what;
        std::vector<FakeSea> seas;
        float nanAtSea;
    };
    // The list mixes the branches of the loop: sea state 2 has the largest stress but no
    // probability, sea state 4 a period under 1 s, and sea states 3 and 5 tie in stress and damage
    // while they belong to different directions.
    const std::vector<FakeSea> ordinary = {{1.0f, 1.0f, 0.2f, 0.25f, 1},
                                           {9.0f, 1.0f, 0.7f, 0.0f, 2},
                                           {4.0f, 2.0f, 0.3f, 0.25f, 2},
                                           {0.01f, 1.0f, 0.4f, 0.25f, 1},
                                           {4.0f, 2.0f, 0.3f, 0.25f, 1}};
    std::vector<FakeSea> notEvaluated = ordinary, oddStatus = ordinary;
    // Indices count from 0, so these are sea state 3 and, on the next line, sea state 2.
    notEvaluated[2].damageStatus = kDamageNotEvaluated;
    oddStatus[1].damageStatus = 7;
    const Case cases[] = {
        {"an ordinary position", ordinary, 0},
        {"a moment that is not a number", ordinary, 4},
        {"a damage that cannot be evaluated", notEvaluated, 0},
        {"an unknown damage status", oddStatus, 0},
    };
    struct Outcome {
        std::int32_t status = 0;
        std::string messages;
        std::vector<std::int32_t> damageCalls;
        std::vector<float> damages, cycles, largest, points;
        std::vector<std::int32_t> largestSea;
        WorstSeaState worst;
    };
    // Runs one case from a fresh start, so that two outcomes differ through the engine alone:
    // counters, kept layout and messages are cleared each time. The arrays are copied into the
    // outcome because the next run writes over them.
    auto run = [&](const Case& c, bool together, bool largestTogether = false) {
        ElementCheckEngine e = FakeEngine();
        if (together) e.seaStateMomentsTogether = &FakeMomentsTogether;
        if (largestTogether) e.largestStressTogether = &FakeLargestTogether;
        SetElementCheckEngine(e);
        Environment(c.seas, 2);
        F().nanAtSea = c.nanAtSea;
        F().damageCalls.clear();
        F().togetherCalls = 0;
        F().largestTogetherCalls = 0;
        TheRunState().ElementCounter = 1;
        ElementCheckLoopReset();
        et::Messages::Clear();
        Outcome o;
        o.status = Run(o.worst);
        o.messages = et::Messages::Text();
        o.damageCalls = F().damageCalls;
        o.damages = RealWork(WorkArray::PartDamages);
        o.cycles = RealWork(WorkArray::PartCycles);
        o.largest = RealWork(WorkArray::DirectionResults);
        o.points = RealWork(WorkArray::PointDamage);
        o.largestSea = IntegerWork(WorkArray::MaxSeaState);
        return o;
    };
    for (const Case& c : cases)
        for (const bool largestTogether : {false, true}) {
            const Outcome alone = run(c, false, largestTogether);
            EXPECT_EQ(F().togetherCalls, 0) << c.what;
            // Even when the routine for several stresses is bound, it stays unused as long as the
            // moments are formed one by one.
            EXPECT_EQ(F().largestTogetherCalls, 0) << c.what;
            const Outcome together = run(c, true, largestTogether);
            EXPECT_GT(F().togetherCalls, 0) << c.what;
            EXPECT_EQ(F().largestTogetherCalls > 0, largestTogether) << c.what;
            EXPECT_EQ(together.status, alone.status) << c.what;
            EXPECT_EQ(together.messages, alone.messages) << c.what;
            EXPECT_EQ(together.damageCalls, alone.damageCalls) << c.what;
            // Compared for exact equality, without a tolerance: float sums depend on the order of
            // adding, so the loop has to add in the same order both ways. A NaN is unequal to
            // itself, so one that got into these arrays would fail here too.
            EXPECT_EQ(together.damages, alone.damages) << c.what;
            EXPECT_EQ(together.cycles, alone.cycles) << c.what;
            EXPECT_EQ(together.largest, alone.largest) << c.what;
            EXPECT_EQ(together.largestSea, alone.largestSea) << c.what;
            EXPECT_EQ(together.points, alone.points) << c.what;
            EXPECT_EQ(together.worst.damage, alone.worst.damage) << c.what;
            EXPECT_EQ(together.worst.seaState, alone.worst.seaState) << c.what;
        }
    // The cases do what they are there for.
    EXPECT_EQ(run(cases[0], true).status, 0);
    EXPECT_NE(run(cases[1], true).messages.find("is not a finite number"), std::string::npos);
    const Outcome stopped = run(cases[2], true);
    EXPECT_EQ(stopped.status, 1);
    // The loop stops at sea state 3, and sea states 4 and 5 are not evaluated even though their
    // moments are ready. Sea state 2 is in the list although its probability is 0.
    EXPECT_EQ(stopped.damageCalls, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_NE(run(cases[3], true).messages.find("Error from KBDAMD"), std::string::npos);
}

TEST_F(ElementCheckLoop, FailuresEndTheElement) {
    struct Case {
        const char* what;
        float nanAtSea;
        std::int32_t storeStatus;
        const char* message;
        int stores;
    };
    // The NaN ends the element before its results are stored, so the store routine is not called;
    // in the second case it is called once and its failure becomes status 1.
    const Case cases[] = {
        {"a moment that is not a number", 2, 0,
         "Fatigue damage of element      100 position   1 is not a finite number", 0},
        {"a result record that cannot be stored", 0, 1, "could not be stored", 1},
    };
    for (const Case& c : cases) {
        Environment({{1, 1, 0.1f, 0.5f}, {1, 1, 0.1f, 0.5f}});
        TheRunState().SaveResultsFlag = true;
        F().nanAtSea = c.nanAtSea;
        F().storeStatus = c.storeStatus;
        et::Messages::Clear();
        WorstSeaState worst;
        EXPECT_EQ(Run(worst), 1) << c.what;
        EXPECT_NE(et::Messages::Text().find(c.message), std::string::npos) << c.what << et::Messages::Text();
        // The counter runs on over the cases and is not cleared between them; a case added in
        // front that stores something would shift the counts after it.
        EXPECT_EQ(F().storeCalls, c.stores) << c.what;
    }
}

TEST_F(ElementCheckLoop, RainflowExponentOutsideItsRange) {
    std::int32_t st = 0;
    kd::DACHIC("RAINFLOW OPTION", 1);
    // One above the upper end of the range from 1 to 30; SetUp has 10. Option 1 on the line before
    // leads the loop to the rainflow routine.
    kd::DACHIC("RAINFLOW NOF STEPS", 31);
    Environment({{1, 1, 0.1f, 1}});
    WorstSeaState worst;
    EXPECT_EQ(Run(worst), 1);
    const std::string text = et::Messages::Text();
    // The failure is reported on three levels: by the rainflow routine, by the loop with element
    // and position, and with the name and status of KBSTOC.
    EXPECT_NE(text.find("/fd_rfcdam/ STEP EXPONENT    31 OUTSIDE 1 TO 30"), std::string::npos) << text;
    EXPECT_NE(text.find("Error fatigue checking element      100     position   1"), std::string::npos) << text;
    EXPECT_NE(text.find("Error from KBSTOC :          1"), std::string::npos) << text;
    (void)st;
}

// The transfer function of the closed-form case: |H| = 5 at every frequency and check position.
void UniformTransfer(const ElementTransferRequest&, std::int32_t& status) {
    // Constant over frequency and position, so the eight positions must give the same damage and
    // no geometry enters the result.
    std::ranges::fill(RealWork(WorkArray::SPMResults), 5.0f);
    status = 0;
}

TEST_F(ElementCheckLoop, ClosedFormDamageThroughTheSpectralEngine) {
    // One direction of probability 1, one sea state of Hs 3 m under a spectrum on the grid, a
    // one-slope SN curve (m 3, log a 12.164): the narrow-band damage of every position is
    // (T / Tz) (2 sqrt(2 m0))^m Gamma(1 + m/2) / a with the moments the loop stored, and the
    // cycles T / Tz.
    constexpr int kFrequencies = 6;
    // Directory 2, which the spectral routines make current.
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 16, mxfld = 160, msdir = 4194304, ds = 0;
    kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, ds);
    ASSERT_EQ(ds, 0);
    kd::DEDIDT(ds);
    kd::DEDYDT(ds);
    kd::DSDIRU(et::kModelUnit, 2, 0, " ", ds);
    kd::DEDCID(ds);
    kd::SETDIR(1, ds);
    RunEnvironment& env = TheRunEnvironment();
    env = {};
    env.dimensions[kEnvFrequencies] = kFrequencies;
    env.dimensions[kEnvGridPoints] = kGridPoints;
    env.dimensions[kEnvDirections] = 1;
    env.dimensions[kEnvRunDirections] = 1;
    env.dimensions[kEnvCombinations] = 1;
    env.dimensions[kEnvSeaStates] = 1;
    // The list in double precision has a leading 0, so frequency f is found at index f counted
    // from 1; the float list starts with the first frequency. The six values are 0.2, 0.5 and so
    // on up to 1.7.
    env.frequenciesDouble = {0.0};
    for (int f = 0; f < kFrequencies; ++f) {
        env.frequencies.push_back(static_cast<float>(0.2 + 0.3 * f));
        env.frequenciesDouble.push_back(env.frequencies.back());
    }
    for (int g = 0; g < kGridPoints; ++g) {
        // Equal steps from the first frequency, 0.2, to the last, 1.7, with both ends included.
        const float w = 0.2f + (env.frequencies.back() - 0.2f) * static_cast<float>(g) / (kGridPoints - 1);
        env.grid.push_back(w);
        // A Pierson-Moskowitz shape of Hs 1 and Tz 8 s on the grid.
        const double b = 4.0 * std::pow(2.0 * 3.14159265 / 8.0, 4.0) / std::pow(1.4077, 4.0);
        // Over all frequencies this formula integrates to (b / 4) / (4 b) = 1 / 16, whatever b is,
        // which is the zeroth moment of a sea state of Hs 1.
        env.ordinates.push_back(static_cast<float>(b / 4.0 / std::pow(w, 5.0) * std::exp(-b / std::pow(w, 4.0))));
    }
    env.gammaA = {0.0};
    env.gammaB = {0.0};  // not a gamma-family spectrum: the moments are taken on the grid
    env.gammaConstants = {{0.0, 0.0}};
    env.gammaTables = {GammaTables{}};
    env.markers = {"        "};
    // One combination that holds sea state 1; the lists below likewise have one entry for the one
    // direction, combination and sea state set in the dimensions, and their indices count from 1.
    env.combinationSeaStates = {{1}};
    env.probabilities = {1.0f};
    env.runNumbers = {1};
    env.runProbabilities = {1.0f};
    env.runDirections = {1};
    env.weights = {1.0f};
    env.pairAngles = {0.0f};
    env.angles = {0.0f};
    env.seaCombinations = {1};
    env.seaPairs = {1};
    env.seaDirections = {1};
    env.seaStateDirections = {1};
    env.seaHeights = {3.0f};
    env.seaProbabilities = {1.0f};
    TheRunState().CheckPointCount = 8;
    std::int32_t st = 0;
    // Environment does without this allocation, but here the real spectral routines run, so the
    // arrays for the ten points are needed too.
    KBALL1(10, st);
    ASSERT_EQ(st, 0);
    KBALL2(st);
    KBALL4(st);
    KBALL5(1, st);
    ASSERT_EQ(st, 0);
    ElementCheckEngine engine = DefaultElementCheckEngine();
    // The transfer functions are the one routine replaced; the steps from the response spectrum to
    // the damage are the real ones.
    engine.transferFunctions = &UniformTransfer;
    SetElementCheckEngine(engine);

    const std::vector<float> parameters = [] {
        std::vector<float> p;
        // Ten values per point: the slope 3 stands first and log a, 12.164, fourth.
        for (int k = 0; k < 10; ++k) p.insert(p.end(), {3.0f, 0.0f, 0.0f, 12.164f, 0, 0, 0, 0, 0, 0});
        return p;
    }();
    const std::vector<float> factors(10, 1.0f);
    const std::array<float, 3> k{1, 1, 1};
    std::array<std::int32_t, 10> points{};
    WorstSeaState worst;
    std::int32_t status = -9;
    KBESTO(24, "USER-CURVE", parameters, factors, k, 1, points, 0, worst, status);
    ASSERT_EQ(status, 0) << et::Messages::Text();
    const double life = 20.0 * 3.1536e7;
    for (std::int32_t p = 1; p <= 8; ++p) {
        // The moments are read back from the loop, so the expected damage does not depend on how
        // well the grid integrates the spectrum; it tests the damage formula and the weighting.
        const double m0 = At(WorkArray::MomentM0, 1, p), m2 = At(WorkArray::MomentM2, 1, p);
        // Both must be positive before the ratio and its root are taken below, so the test ends
        // here otherwise.
        ASSERT_GT(m0, 0.0) << p;
        ASSERT_GT(m2, 0.0) << p;
        const double tz = 2.0 * 3.14159265358979 * std::sqrt(m0 / m2);
        // The formula with m = 3: Gamma(1 + 3 / 2) = Gamma(2.5), about 1.329, and a = 10 to the
        // power 12.164, about 1.459e12.
        const double expected =
            life / tz * std::pow(2.0 * std::sqrt(2.0 * m0), 3.0) * std::tgamma(2.5) / std::pow(10.0, 12.164);
        const double damage = RealWork(WorkArray::PointDamage)[static_cast<std::size_t>(p - 1)];
        const double cycles = RealWork(WorkArray::PointCycles)[static_cast<std::size_t>(p - 1)];
        EXPECT_NEAR(damage, expected, 1e-5 * expected) << p;
        EXPECT_NEAR(cycles, life / tz, 1e-5 * life / tz) << p;
    }
    EXPECT_EQ(worst.seaState, 1);
}

TEST(ElementCheckBinding, EveryRoutineButTheVtfOneIsBound) {
    const ElementCheckEngine e = DefaultElementCheckEngine();
    // Each entry pairs a condition with the name printed when it fails. vtfPosition is expected to
    // be unbound, so its condition is turned round. The expectations do not end the test, so one
    // run reports every entry that fails.
    for (const auto& [bound, name] : std::initializer_list<std::pair<bool, const char*>>{
             {e.runStart != nullptr, "runStart"},
             {e.layout != nullptr, "layout"},
             {e.staticStresses != nullptr, "staticStresses"},
             {e.transferFunctions != nullptr, "transferFunctions"},
             {e.responseSpectra != nullptr, "responseSpectra"},
             {e.seaStateMoments != nullptr, "seaStateMoments"},
             {e.largestStress != nullptr, "largestStress"},
             {e.narrowBandDamage != nullptr, "narrowBandDamage"},
             {e.rainflowRate != nullptr, "rainflowRate"},
             {e.weibullFit != nullptr, "weibullFit"},
             {e.storeResults != nullptr, "storeResults"},
             {e.vtfPosition == nullptr, "vtfPosition (no VTF output during a run yet)"},
             {e.dumpPrint != nullptr, "dumpPrint"},
         })
        EXPECT_TRUE(bound) << name;
    const ElementDriverServices s = DefaultElementDriverServices();
    for (const auto& [bound, name] : std::initializer_list<std::pair<bool, const char*>>{
             {s.members != nullptr, "members"},
             {s.memberName != nullptr, "memberName"},
             {s.memberConnectivity != nullptr, "memberConnectivity"},
             {s.material != nullptr, "material"},
             {s.snCurves != nullptr, "snCurves"},
             {s.kFactors != nullptr, "kFactors"},
             {s.shellThickness != nullptr, "shellThickness"},
             {s.allocate != nullptr, "allocate"},
             {s.capacity != nullptr, "capacity"},
             {s.usageStart != nullptr, "usageStart"},
             {s.usageRecord != nullptr, "usageRecord"},
             {s.runSummary != nullptr, "runSummary"},
             {s.progress != nullptr, "progress"},
             {s.stochastic == &KBESTO, "stochastic"},
             {s.dumpSaved != nullptr, "dumpSaved"},
         })
        EXPECT_TRUE(bound) << name;
}

// The dump of a check point goes to the routine installed in the check services, with the kind
// and element type the loop hands over, and its status comes back.
std::string dumpedKind;
// Kept at namespace scope because the fake is installed as a function pointer and cannot capture
// variables of the test.
std::int32_t dumpedType = 0;
void FakeDump(std::string_view kind, std::int32_t type, std::int32_t& status) {
    dumpedKind = std::string(kind);
    dumpedType = type;
    status = 29;
}

TEST(ElementCheckBinding, TheDumpReachesTheInstalledRoutine) {
    const CheckServices before = TheCheckServices();
    // The fake goes into a copy of the installed services, so the other routines stay as they were
    // and the saved set can be put back after the call.
    CheckServices s = before;
    s.KBDMPR = &FakeDump;
    InstallCheckServices(s);
    std::int32_t status = 0;
    DefaultElementCheckEngine().dumpPrint("STRS-PNT       ", 24, status);
    InstallCheckServices(before);
    EXPECT_EQ(dumpedKind, "STRS-PNT       ");
    EXPECT_EQ(dumpedType, 24);
    // 29 has no meaning of its own; together with the start value 0 it proves that the status was
    // passed back from the fake.
    EXPECT_EQ(status, 29);
}

}  // namespace
}  // namespace kalbro::fatigue::test
