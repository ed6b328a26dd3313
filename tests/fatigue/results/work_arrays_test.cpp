/*
 * Checks how the KBALL routines size, keep, clear and remake the shared work arrays as the run's
 * counts change, and what they do when an allocation is refused. The fixture resets the global
 * arrays and run state, sets known counts and installs a hook that hears of the allocations by
 * array name. A test clears the hook's record, calls the routines again and compares the recorded
 * names with those the shape table lists for the expected groups. Arrays, counts and hook outlive
 * a single test, so SetUp must put them in a known state and TearDown must take the hook out.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "common/environment_test_support.h"
#include "database/settings_store.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"

namespace kalbro::fatigue {
namespace {

namespace et = kalbro::environment::testing;

// Every allocation the routines make, by array name; a name set in `failing` fails once.
std::map<std::string, int>& Allocations() {
    static std::map<std::string, int> counts;
    return counts;
}
// An empty name refuses nothing. The hook clears the name as it refuses, so a second request for
// the same array goes through.
std::string& Failing() {
    static std::string name;
    return name;
}
// Raw lines handed to the environment, with their star column.
std::vector<std::string>& Raw() {
    // SetUp does not clear these lines, so a test that reads them clears them first.
    static std::vector<std::string> lines;
    return lines;
}
void RawSink(int code, int, std::string_view text) {
    if (code == -1) Raw().emplace_back(text);
}

// Returning false refuses the allocation. A refused request is not counted, so Allocations holds
// granted ones only.
bool CountingHook(std::string_view array, std::int64_t) {
    if (!Failing().empty() && array == Failing()) {
        Failing().clear();
        return false;
    }
    ++Allocations()[std::string(array)];
    return true;
}

class WorkArrays : public ::testing::Test {
protected:
    void SetUp() override {
        et::Messages::Install();
        ASSERT_EQ(et::CreateModel(temp.File("work.mdb"), {.withSlk = true, .installLibrary = false}), 0);
        std::int32_t st = 0;
        database::DADETC("FATIGUE CHECK POINTS", "FATIGUE CHECK POINTS", " ", st);
        // The resets come before the hook and the cleared counters, so arrays left by an earlier
        // test cannot change what the next KBALL calls allocate.
        WorkArraysReset();
        RunStateReset();
        SetWorkAllocationHook(&CountingHook);
        Allocations().clear();
        Failing().clear();
        RunEnvironment& env = TheRunEnvironment();
        // These include 4 run directions and 30 frequencies; with the 3 check points set below
        // they are factors of the sizes the tests expect.
        env.dimensions = {6, 4, 30, 201, 120, 120, 8, 5, 30};
        TheRunState().CheckPointCount = 3;
    }
    void TearDown() override {
        SetWorkAllocationHook(nullptr);
        WorkArraysReset();
        et::CloseModel();
    }
    static void SetPoints(const char* text) { database::DACHTC("FATIGUE CHECK POINTS", text); }
    // The check-run calls: KBALL1, KBALL2, KBALL4, KBALL5, KBALL6 and KBALL8.
    static void CheckRunCalls() {
        std::int32_t st = 0;
        // The level count gets one extra element: 10 gives 11, so ExcByDirection holds 11 x 4 = 44
        // values.
        KBALL1(10, st);
        ASSERT_EQ(st, 0);
        KBALL2(st);
        KBALL4(st);
        KBALL5(2, st);
        KBALL6(2, st);
        KBALL8(1, st);
        ASSERT_EQ(st, 0);
    }
    // Names of the arrays of the groups given as (routine, group).
    static std::set<std::string> ArraysOf(std::initializer_list<std::pair<int, char>> groups) {
        std::set<std::string> names;
        for (const WorkArrayShape& s : WorkArrayShapes())
            for (const auto& [routine, group] : groups)
                if (s.routine == routine && s.group == group) names.insert(std::string(s.name));
        return names;
    }
    static std::set<std::string> Allocated() {
        std::set<std::string> names;
        for (const auto& [name, count] : Allocations()) names.insert(name);
        return names;
    }
    et::TempDir temp;
};

TEST_F(WorkArrays, EveryDimensionIsCountedInItsGroupsHeading) {
    std::set<int> seen;
    for (const WorkArrayShape& shape : WorkArrayShapes()) {
        // An entry's id must equal its index in the table. The pointer difference gives that index
        // only because WorkArrayShapes() refers to the same storage at each call.
        EXPECT_EQ(static_cast<int>(shape.id), static_cast<int>(&shape - WorkArrayShapes().data())) << shape.name;
        const WorkGroup* group = nullptr;
        for (const WorkGroup& g : WorkGroups())
            if (g.routine == shape.routine && g.name == shape.group) group = &g;
        ASSERT_NE(group, nullptr) << shape.name;
        for (int d = 0; d < shape.rank; ++d) {
            const WorkCount c = shape.dims[d].count;
            if (c == WorkCount::None) continue;
            EXPECT_NE(std::find(group->counts.begin(), group->counts.end(), c), group->counts.end())
                << shape.name << " dimension " << d + 1;
        }
        seen.insert(static_cast<int>(shape.id));
    }
    // The set drops repeated ids, so two entries sharing one would leave it short of
    // kWorkArrayCount.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWorkArrayCount));
}

TEST_F(WorkArrays, SizesFollowTheShapesAndTheCounts) {
    CheckRunCalls();
    struct Case {
        WorkArray array;
        std::size_t size;
    };
    // Some sizes exceed the plain count: MomentWork has 30 + 1 = 31 elements and
    // IntervalCoefficients 4 x (30 + 2) = 128. The trailing factor 3 is the check point count, and
    // the 2 is the number passed to KBALL5 and KBALL6.
    const Case cases[] = {
        {WorkArray::ExcByDirection, 11u * 4},
        {WorkArray::SideWork, 30u * 6},
        {WorkArray::UnitMoments, 5u * 5 * 6},
        {WorkArray::SeaStateMoments, 5u * 7500 * 36},
        {WorkArray::IntervalCoefficients, 4u * 32},
        {WorkArray::MomentWork, 31},
        {WorkArray::SP1Results, 30u * 6 * 3},
        {WorkArray::MaxSeaState, 5u * 3},
        {WorkArray::MomentM4, 120u * 3},
        {WorkArray::DirectionDamage, 4u * 3},
        {WorkArray::ComponentTransfer, 30u * 6 * 3 * 2},
        {WorkArray::ComponentDirB, 5u * 3 * 2},
        {WorkArray::HotspotComponentValues, 2},
        {WorkArray::VtfLongTermTables, 8},
    };
    for (const Case& c : cases) {
        const WorkArrayShape& s = ShapeOf(c.array);
        // Each element type has its own accessor, so the shape's type decides which one is asked
        // for the size.
        const std::size_t size = s.type == WorkType::Real      ? RealWork(c.array).size()
                                 : s.type == WorkType::Integer ? IntegerWork(c.array).size()
                                                               : DoubleWork(c.array).size();
        EXPECT_EQ(size, c.size) << s.name;
    }
    for (int copy = 0; copy < 11; ++copy) EXPECT_EQ(RealWork(WorkArray::VtfLongTermTables, copy).size(), 8u);
}

TEST_F(WorkArrays, ReallocationFollowsTheChangedCounts) {
    struct Case {
        const char* what;
        void (*change)();
        std::set<std::string> expected;
    };
    // The cases build on each other and must keep their order: the added frequency stays at 31 for
    // the later ones, and the last case undoes the text set by the one before. An empty set means
    // that the existing arrays are reused.
    const Case cases[] = {
        {"same counts", [] {}, {}},
        {"one more frequency", [] { ++TheRunEnvironment().dimensions[kEnvFrequencies]; },
         ArraysOf({{1, 'B'}, {1, 'C'}, {1, 'S'}, {1, 'D'}, {2, '1'}, {5, ' '}, {6, ' '}})},
        {"check points to hotspots", [] { SetPoints("HOTSPOTS"); }, {"SideWork"}},
        {"hotspots back", [] { SetPoints("FATIGUE CHECK POINTS"); }, {"SideWork"}},
    };
    // This first round makes all the arrays, so that each case records only what its own change
    // causes.
    CheckRunCalls();
    for (const Case& c : cases) {
        Allocations().clear();
        c.change();
        // The marks are written after the change but before the calls, so the values read later
        // show which arrays the calls cleared.
        RealWork(WorkArray::SP1Results)[0] = 5.0f;
        IntegerWork(WorkArray::MaxSeaState)[0] = 7;
        RealWork(WorkArray::ComponentM0Read)[0] = 3.0f;
        CheckRunCalls();
        EXPECT_EQ(Allocated(), c.expected) << c.what;
        // KBALL2 clears its result arrays at every call, the read-back arrays never.
        EXPECT_EQ(RealWork(WorkArray::SP1Results)[0], 0.0f) << c.what;
        // This array restarts at 1 rather than 0, so the 7 written above must become 1.
        EXPECT_EQ(IntegerWork(WorkArray::MaxSeaState)[0], 1) << c.what;
        EXPECT_EQ(RealWork(WorkArray::ComponentM0Read)[0], 3.0f) << c.what;
    }
}

TEST_F(WorkArrays, NegativeCountsGiveEmptyArraysAndNoLevelsOneElement) {
    std::int32_t st = 0;
    TheRunEnvironment().dimensions[kEnvRunDirections] = -3;
    // Zero levels still give 0 + 1 = 1 element, while 1 x -3 directions gives an empty array with
    // status 0, not an error.
    KBALL1(0, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(RealWork(WorkArray::ExcLevels).size(), 1u);
    EXPECT_TRUE(RealWork(WorkArray::ExcByDirection).empty());
    KBALL8(-1, st);
    ASSERT_EQ(st, 0);
    EXPECT_TRUE(RealWork(WorkArray::VtfLongTermTables).empty());
    KBALL2(st);
    EXPECT_TRUE(IntegerWork(WorkArray::MaxSeaState).empty());
    // This size does not depend on the run directions, so it stays 540 although their count is
    // negative.
    EXPECT_EQ(RealWork(WorkArray::SP1Results).size(), 30u * 6 * 3);
}

TEST_F(WorkArrays, AnAllocationFailureIsReportedAndRetried) {
    std::int32_t st = 0;
    // The installed services are copied and only the message sink is replaced, which keeps the
    // others working.
    support::SupportServices services = support::Services();
    services.AIMSGS = &RawSink;
    support::InstallSupportServices(services);
    support::MSGINI(0, 5, 5);
    Raw().clear();
    Failing() = "StressTensorB";
    KBALL1(10, st);
    EXPECT_EQ(st, -6);
    // Exactly two lines, the first framed with the two stars of level 2.
    ASSERT_EQ(Raw().size(), 2u);
    EXPECT_EQ(Raw()[0].find("   ** /KBALL1/ ERROR IN MEMORY ALLOCATION"), 0u);
    EXPECT_EQ(Raw()[1].find_first_not_of(' '), std::string::npos);
    // The arrays before the failing one stay, the failing one and later groups are not made.
    EXPECT_EQ(RealWork(WorkArray::StressTensorA).size(), 12u * 30 * 6);
    EXPECT_TRUE(RealWork(WorkArray::StressTensorB).empty());
    EXPECT_TRUE(RealWork(WorkArray::GridWork).empty());
    EXPECT_FALSE(WorkArrayAllocated(WorkArray::StressTensorB));
    Allocations().clear();
    // The hook cleared the name when it refused, so the same call now succeeds without further
    // setup.
    KBALL1(10, st);
    EXPECT_EQ(st, 0);
    // The retry makes the interrupted group as a whole and then the groups after it. Group B was
    // complete after the first call and is not made again.
    EXPECT_EQ(Allocated(), ArraysOf({{1, 'C'}, {1, 'S'}, {1, 'D'}}));
    EXPECT_EQ(RealWork(WorkArray::StressTensorB).size(), 12u * 30 * 6);
}

TEST_F(WorkArrays, TheDumpPrintsAllocationLeavesTheCheckArraysOfTheRightSize) {
    std::int32_t st = 0;
    KBALL1(10, st);
    TheRunEnvironment().dimensions[kEnvRunDirections] = 2;
    TheRunEnvironment().dimensions[kEnvFrequencies] = 20;
    // KBALL3 resizes arrays that KBALL1 also uses: with 2 directions ExcByDirection shrinks from
    // 44 to 22 elements.
    KBALL3(10, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(RealWork(WorkArray::ExcByDirection).size(), 11u * 2);
    TheRunEnvironment().dimensions[kEnvRunDirections] = 4;
    TheRunEnvironment().dimensions[kEnvFrequencies] = 30;
    // The counts equal those of the previous KBALL1 call, yet the arrays now have KBALL3's sizes.
    // Comparing only with KBALL1's own last counts would keep 22 elements where 44 are needed.
    KBALL1(10, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(RealWork(WorkArray::ExcByDirection).size(), 11u * 4);
    EXPECT_EQ(DoubleWork(WorkArray::SpareD).size(), 30u * 6);
    // The last column is writable: the arrays are really that large.
    RealWork(WorkArray::ExcByDirection).back() = 1.0f;
    DoubleWork(WorkArray::SpareD).back() = 1.0;
}

}  // namespace
}  // namespace kalbro::fatigue
