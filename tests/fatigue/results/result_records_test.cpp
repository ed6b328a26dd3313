/*
 * Stores the fatigue results of an element from the work arrays into the result directories and
 * reads them back, for the short-term tables (KBDSPG, KBDSPD), the long-term ones (KBDSLT) and the
 * deletion of a run (KBDSDL). A typical test sets the run dimensions, allocates the arrays, fills
 * them with index-dependent values, stores them, clears them and reads again. The order matters,
 * because the array extents follow from the dimensions and the check point count. Records are
 * keyed by the run record, object record and object number held in the shared run state, so
 * changing these selects other records.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fatigue/results/result_records.h"
#include "fatigue/results/result_space.h"
#include "fatigue/results/run_state_slots.h"
#include "result_model.h"

namespace kalbro::fatigue::test {
namespace {

using A = WorkArray;

// Prepares a run of one element with two check points and three long-term components. Tests change
// the shared run state from there, and the base set-up resets it for the next test.
class ResultRecords : public ResultModel {
protected:
    void SetUp() override {
        ResultModel::SetUp();
        RunState& rs = TheRunState();
        rs.CheckKind = "ELEMENT ";
        // NewRun looks up its fields in the current directory, so it depends on directory 2 being
        // current, as the base set-up leaves it.
        rs.RunRecordAddress = NewRun();
        rs.ObjectRecord = 4711;
        rs.ObjectNumber = 12;
        rs.CheckPointCount = 2;
        rs.ElementCounter = 1;
        rs.RunElementCount = 500;
        // With a capacity of 0, element 1 lies beyond what the capacity check has cleared, so a
        // store checks the directory space.
        rs.RunObjectCapacity = 0;
        rs.LongTermComponentCount = 3;
        rs.ComponentNames = {"Sxx", "Szx", "Sp1"};
        ResultRecordsRunStart();
    }
    // A RUN record of the superelement's RUN table.
    static std::int32_t NewRun() {
        namespace kd = kalbro::database;
        std::int32_t table = 0, st = 0, record = kd::JNOADR;
        const std::array<std::int32_t, 1> sizes{451};
        const std::array<std::int32_t, 1> ids{Field("RUN.IRS", table)};
        kd::DEDYRV(table, 1, sizes, ids, record, st);
        return record;
    }
    // The current run state saved with the current run's record, as the run would save it.
    static void SaveRun() {
        // The run record lives in directory 2. The caller's directory is remembered and restored,
        // so saving can be done from anywhere.
        std::int32_t saved = 0, st = 0;
        database::GETDIR(saved);
        database::SETDIR(2, st);
        SavedRunStateWrite(TheRunState().RunRecordAddress, TheRunState(), TheApplicationState());
        database::SETDIR(saved, st);
    }
    // Work arrays of the run filled with values that tell every index apart.
    static void Allocate() {
        // Environment and CheckPointCount must be set before this, since they determine the
        // extents. A later, larger point count no longer fits the arrays.
        std::int32_t st = 0;
        KBALL2(st);
        KBALL4(st);
        KBALL5(TheRunState().LongTermComponentCount, st);
        ASSERT_EQ(st, 0);
    }
    static float Value(A a, std::size_t i, int salt) {
        // Neighbouring indices differ by 1 and the array number adds quarters: index 5 of array 2
        // with salt 0 gives 5.5. These values are exact in a float at the sizes used here, so the
        // tests can compare for equality.
        return static_cast<float>(i) + 0.25f * static_cast<float>(a) + salt;
    }
    static void Fill(int salt) {
        for (A a : {A::SP1Results, A::SP2Results, A::SP3Results, A::SPMResults, A::WeibullParams, A::PartCycles,
                    A::PartDamages, A::MomentM0, A::MomentM1, A::MomentM2, A::MomentM4, A::ComponentM0, A::ComponentM2,
                    A::ComponentStatic, A::ComponentDirA}) {
            std::vector<float>& v = RealWork(a);
            for (std::size_t i = 0; i < v.size(); ++i) v[i] = Value(a, i, salt);
        }
        std::vector<std::int32_t>& m = IntegerWork(A::MaxSeaState);
        // With salt 0 the integers start at 3, so they can be mistaken neither for zeroed memory
        // nor for the cleared value -1.
        for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<std::int32_t>(i) + 3 + salt;
    }
    // Every array that the records hold cleared, then read back.
    static void Clear() {
        for (A a : {A::SP1Results, A::SP2Results, A::SP3Results, A::SPMResults, A::WeibullParams, A::PartCycles,
                    A::PartDamages, A::MomentM0, A::MomentM1, A::MomentM2, A::MomentM4, A::ComponentM0, A::ComponentM2,
                    A::ComponentStatic, A::ComponentDirA})
            std::ranges::fill(RealWork(a), -1.0f);
        // Filling with salt 0 gives no negative value, so a remaining -1 marks an entry that the
        // read did not touch.
        std::ranges::fill(IntegerWork(A::MaxSeaState), -1);
    }
};

TEST_F(ResultRecords, PutThenGetRoundTripsEveryTableByIndex) {
    // Five directions of the transfer functions, three of them in the run, two positions.
    Environment(5, 3, 4, 6);
    Allocate();
    Fill(0);
    std::int32_t st = 0;
    KBDSPG("PUT", st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    // Without clearing, the comparison would pass on values still in memory from the fill.
    Clear();
    KBDSPG("GET", st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    const auto sp = WorkExtents(A::SP1Results);
    // The index formula below has 5 directions written into it, so the extent is confirmed first.
    ASSERT_EQ(sp[1], 5);
    for (std::int64_t p = 0; p < 2; ++p)
        for (std::int64_t w = 0; w < 5; ++w)
            for (std::int64_t f = 0; f < 4; ++f) {
                // Frequency runs fastest, then direction, then position. The last entry, f = 3, w
                // = 4, p = 1, gives 3 + 4 * (4 + 5) = 39 of the 40 values.
                const std::size_t i = static_cast<std::size_t>(f + 4 * (w + 5 * p));
                // FS1 holds the run directions of each point, FS2 all directions.
                if (w < 3) {
                    // Only the three run directions are compared for these two arrays. The two
                    // below are compared for all five.
                    EXPECT_EQ(RealWork(A::SP1Results)[i], Value(A::SP1Results, i, 0)) << f << w << p;
                    EXPECT_EQ(RealWork(A::SP2Results)[i], Value(A::SP2Results, i, 0));
                }
                EXPECT_EQ(RealWork(A::SP3Results)[i], Value(A::SP3Results, i, 0));
                EXPECT_EQ(RealWork(A::SPMResults)[i], Value(A::SPMResults, i, 0));
            }
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(IntegerWork(A::MaxSeaState)[i], static_cast<std::int32_t>(i) + 3);
    for (A a : {A::WeibullParams, A::PartCycles, A::PartDamages, A::MomentM0, A::MomentM1, A::MomentM2, A::MomentM4})
        for (std::size_t i = 0; i < RealWork(a).size(); ++i)
            EXPECT_EQ(RealWork(a)[i], Value(a, i, 0)) << ShapeOf(a).name;
    // The display's read takes the full stored lengths of FS1.SMX and FS2.SPM too.
    Clear();
    KBDSPD("GET", st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(IntegerWork(A::MaxSeaState)[i], static_cast<std::int32_t>(i) + 3);
    for (std::size_t i = 0; i < 4u * 5 * 2; ++i) EXPECT_EQ(RealWork(A::SPMResults)[i], Value(A::SPMResults, i, 0));
    // Six sea states at each of two positions.
    for (std::size_t i = 0; i < 6u * 2; ++i) EXPECT_EQ(RealWork(A::PartDamages)[i], Value(A::PartDamages, i, 0));
    // The display's read leaves the moments alone, so the cleared value is still there.
    EXPECT_EQ(RealWork(A::MomentM0)[0], -1.0f);
    // Every table holds one record.
    for (std::int32_t d = 3; d <= 10; ++d) {
        // Directories 3 to 10 hold one table each, in this order, hence the index d - 3.
        const char* names[] = {"FS1.IDT", "FS2.IDT", "PCS.IDT", "PDS.IDT", "MM0.IDT", "MM1.IDT", "MM2.IDT", "MM4.IDT"};
        EXPECT_EQ(Records(d, names[d - 3]), 1) << d;
    }
}

TEST_F(ResultRecords, PartCyclesAreSummedByTheDirectionOfEachSeaState) {
    Environment(2, 2, 3, 3);
    // Replaces the cycling directions 1, 2, 1 that Environment set. With those the sums would be 4
    // and 2; with these, sea states 1 and 2 give 1 + 2 = 3 and sea state 3 alone gives 3.
    TheRunEnvironment().seaStateDirections = {1, 1, 2};
    // One point must be set before allocation, so that the first three part cycles are its three
    // sea states.
    TheRunState().CheckPointCount = 1;
    Allocate();
    Fill(0);
    RealWork(A::PartCycles)[0] = 1.0f;
    RealWork(A::PartCycles)[1] = 2.0f;
    RealWork(A::PartCycles)[2] = 3.0f;
    std::int32_t st = 0;
    KBDSPG("PUT", st);
    ASSERT_EQ(st, 0);
    KBDSPD("GET", st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(RealWork(A::DirectionCycles)[0], 3.0f);
    EXPECT_EQ(RealWork(A::DirectionCycles)[1], 3.0f);
    EXPECT_EQ(RealWork(A::PointCycles)[0], 6.0f);
    // KBDSPD only reads: a request to store is refused with -1.
    KBDSPD("PUT", st);
    EXPECT_EQ(st, -1);
}

TEST_F(ResultRecords, AnotherRunsRecordIsNotFound) {
    Environment(2, 2, 3, 4);
    Allocate();
    Fill(0);
    std::int32_t st = 0;
    KBDSPG("PUT", st);
    ASSERT_EQ(st, 0);
    // Only the run part of the key changes; object record and number stay the same. The search
    // must therefore tell runs apart, and it already fails in directory 3, the first one read.
    TheRunState().RunRecordAddress = NewRun();
    et::Messages::Clear();
    KBDSPG("GET", st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(et::Messages::Has("Could not get fatigue results data from database. directory 3."))
        << et::Messages::Text();
    EXPECT_TRUE(et::Messages::Has("Address parameters: Run name =       R1. Element/hotspot record = 4711"))
        << et::Messages::Text();
}

TEST_F(ResultRecords, WithoutItsWorkArraysNothingIsStored) {
    Environment(2, 2, 3, 4);
    std::int32_t st = 0;
    KBDSPG("PUT", st);
    // The arrays are not allocated yet, which gives -6.
    EXPECT_EQ(st, -6);
    Allocate();
    // More positions than the arrays were made for.
    TheRunState().CheckPointCount = 3;
    KBDSPG("PUT", st);
    EXPECT_EQ(st, -6);
    // Both refusals come before the first write, so not even the first table has a record.
    EXPECT_EQ(Records(3, "FS1.IDT"), 0);
}

TEST_F(ResultRecords, AStoredPositionCountTooLargeIsNotRead) {
    Environment(2, 2, 3, 4);
    Allocate();
    Fill(0);
    std::int32_t st = 0;
    KBDSPG("PUT", st);
    ASSERT_EQ(st, 0);
    // The stored count made 1000, as in a damaged file.
    std::int32_t saved = 0, table = 0;
    database::GETDIR(saved);
    database::SETDIR(3, st);
    const std::int32_t idt = Field("FS1.IDT", table), nsz = Field("FS1.NSZ", table);
    // The key of a result record is the run record, the object record and the object number, in
    // this order.
    const std::array<std::int32_t, 3> key{TheRunState().RunRecordAddress, 4711, 12};
    std::int32_t at = 0, record = database::JNOADR;
    database::DSKIA1(table, idt, database::JNONE, key, 3, at, record);
    std::array<std::int32_t, 1> big{1000};
    std::int32_t n = 1;
    database::DSIAR1(database::JPUT, table, record, nsz, big, 1, n);
    // The caller's directory is put back before the results are read again.
    database::SETDIR(saved, st);
    Clear();
    KBDSPG("GET", st);
    EXPECT_EQ(st, -1);
    // The cleared value shows that the read stopped before copying anything into an array made for
    // two positions.
    EXPECT_EQ(IntegerWork(A::MaxSeaState)[0], -1);
}

// Free space of the FS1 directory: none.
void NoRoom(std::int32_t directory, std::int32_t& total, std::int32_t& used) {
    // Total equal to used leaves no free space in directory 3. The other directories keep their
    // real figures.
    if (directory == 3) total = used;
}

TEST_F(ResultRecords, AFullDirectoryRefusesTheRecordAndTheLaterTables) {
    Environment(2, 2, 3, 4);
    Allocate();
    Fill(0);
    SetDirectorySpaceHook(&NoRoom);
    et::Messages::Clear();
    std::int32_t st = 0;
    KBDSPG("PUT", st);
    // The hook stays in force until it is replaced, so it is removed straight after the call and
    // cannot affect later stores.
    SetDirectorySpaceHook(nullptr);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(et::Messages::Has("Exceeding capasity of database directory 3 (Stress results data I):"))
        << et::Messages::Text();
    EXPECT_TRUE(et::Messages::Has("Too big problem to save all data. Reduce assiged parameters below."));
    EXPECT_TRUE(et::Messages::Has("Processing element 1 of total 500 elements."));
    // Directory 4 has room but stays empty as well, as does directory 5 below: the first refusal
    // stops the tables that follow.
    for (std::int32_t d = 3; d <= 4; ++d) EXPECT_EQ(Records(d, d == 3 ? "FS1.IDT" : "FS2.IDT"), 0);
    EXPECT_EQ(Records(5, "PCS.IDT"), 0);
    // An element that the run's capacity check has cleared is written without a check.
    TheRunState().RunObjectCapacity = 1;
    // Element counter 1 is within the capacity of 1, so the same full directory is no longer
    // consulted and all tables are written.
    SetDirectorySpaceHook(&NoRoom);
    KBDSPG("PUT", st);
    SetDirectorySpaceHook(nullptr);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Records(3, "FS1.IDT"), 1);
    EXPECT_EQ(Records(10, "MM4.IDT"), 1);
}

TEST_F(ResultRecords, LongTermRecordsOfOneComponentAndOfAll) {
    Environment(2, 2, 3, 4);
    RunState& rs = TheRunState();
    rs.LongTermSettings[kLongTermResponseOption] = 1;
    Allocate();
    Fill(0);
    struct Case {
        const char* what;
        std::int32_t all;
        std::string chosen;
        std::vector<std::int32_t> m0Directories;  // directories that get an M0 record
        std::int32_t staRecords;
    };
    // Sxx is component 3 (directories 16, 17), Szx component 7 (24, 25, the YZ tables), Sp1
    // component 1 (12, 13).
    const Case cases[] = {{"one", 0, "Szx", {24}, 1}, {"all", 1, "   ", {16, 24, 12}, 4}};
    for (const Case& c : cases) {
        rs.LongTermSettings[kLongTermAllComponents] = c.all;
        rs.ChosenComponent = c.chosen;
        // Each case gets an object record of its own, so its records cannot be confused with those
        // of the case before.
        rs.ObjectRecord += 1;
        Fill(0);
        std::int32_t st = 0;
        KBDSLT("PUT", 1, st);
        ASSERT_EQ(st, 0) << c.what << et::Messages::Text();
        // The counts accumulate over the cases: one record from the first, then three more for all
        // components, making 4.
        EXPECT_EQ(Records(11, "STA.IDT"), c.staRecords) << c.what;
        for (std::int32_t d : c.m0Directories) {
            std::string table, moment, component;
            ComponentMomentTable(d - 11, table, moment, component);
            EXPECT_GE(Records(d, (table + ".IDT").c_str()), 1) << c.what << " " << d;
        }
        // The component choice is saved with the run record before it is changed below, since the
        // read depends on the saved one.
        SaveRun();
        // The read takes the components saved with the run, not those of the current state.
        rs.ChosenComponent = "Syy";
        // The flag is flipped, so a read that followed the current state would take the wrong set
        // of components.
        rs.LongTermSettings[kLongTermAllComponents] = 1 - c.all;
        Clear();
        KBDSLT("GET", 1, st);
        ASSERT_EQ(st, 0) << c.what << et::Messages::Text();
        // Szx is the second component name, and it is the only one stored in the single case. With
        // all stored, the last one, Sp1, is checked.
        const std::int32_t component = c.all ? 3 : 2;
        const auto e = WorkExtents(A::ComponentM0);
        // Picks the second entry at the second position of the component. With extents 4 and 2,
        // component 2 gives 1 + 4 * (1 + 2 * 1) = 13.
        const std::size_t i = static_cast<std::size_t>(1 + e[0] * (1 + e[1] * (component - 1)));
        EXPECT_EQ(RealWork(A::ComponentM0)[i], Value(A::ComponentM0, i, 0)) << c.what;
        EXPECT_EQ(RealWork(A::ComponentM2)[i], Value(A::ComponentM2, i, 0)) << c.what;
        const std::size_t s = static_cast<std::size_t>(1 + WorkExtents(A::ComponentStatic)[0] * (component - 1));
        EXPECT_EQ(RealWork(A::ComponentStatic)[s], Value(A::ComponentStatic, s, 0)) << c.what;
    }
    // A record of a component not stored: the not-found message and -1.
    rs.LongTermSettings[kLongTermAllComponents] = 0;
    rs.ChosenComponent = "Sxx";
    // No case stored anything under object record 1, so the search finds nothing for it.
    rs.ObjectRecord = 1;
    SaveRun();
    std::int32_t st = 0;
    KBDSLT("GET", 1, st);
    EXPECT_EQ(st, -1);
    // A key whose run has no RUN record: nothing to read.
    rs.RunRecordAddress = 77;
    KBDSLT("GET", 1, st);
    EXPECT_EQ(st, -1);
}

TEST_F(ResultRecords, ARunWithoutComponentsReadsTheMomentTablesAndTheStaticStresses) {
    Environment(2, 2, 3, 4);
    Allocate();
    Fill(0);
    std::int32_t st = 0;
    // This store has to come first: the long-term read below takes its moments from the tables
    // written here.
    KBDSPG("PUT", st);
    KBDSLT("PUT", 0, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(Records(11, "STA.IDT"), 1);
    SaveRun();
    Clear();
    KBDSLT("GET", 0, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    for (std::size_t i = 0; i < 8; ++i) {
        // The expected numbers are those of the short-term moment arrays, not the ones ComponentM0
        // was filled with, which shows where the read got them. The 8 values are four sea states
        // at two positions.
        EXPECT_EQ(RealWork(A::ComponentM0)[i], Value(A::MomentM0, i, 0));
        EXPECT_EQ(RealWork(A::ComponentM2)[i], Value(A::MomentM2, i, 0));
    }
    EXPECT_EQ(RealWork(A::ComponentStatic)[1], Value(A::ComponentStatic, 1, 0));
}

TEST_F(ResultRecords, DeletingARunDeletesOnlyItsRecordsLongTermOnesIncluded) {
    Environment(2, 2, 3, 4);
    RunState& rs = TheRunState();
    rs.LongTermSettings = {1, 1};
    Allocate();
    Fill(0);
    std::int32_t st = 0;
    const std::int32_t first = rs.RunRecordAddress, second = NewRun();
    // Both runs store the same object under the same number, so only the run record separates
    // their records.
    for (std::int32_t run : {first, second}) {
        rs.RunRecordAddress = run;
        KBDSPG("PUT", st);
        KBDSLT("PUT", 1, st);
        ASSERT_EQ(st, 0);
    }
    KBDSDL(first, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Records(3, "FS1.IDT"), 1);
    EXPECT_EQ(Records(10, "MM4.IDT"), 1);
    // Each run stored one static record per component, six in all, and the second run's three
    // remain.
    EXPECT_EQ(Records(11, "STA.IDT"), 3);
    // Directory 12 holds a moment table of component Sp1, so deletion has reached the component
    // directories too.
    EXPECT_EQ(Records(12, "P10.IDT"), 1);
    rs.RunRecordAddress = second;
    KBDSPG("GET", st);
    EXPECT_EQ(st, 0);
    // The long-term read looks up the components saved with the run record, so the state is saved
    // for the second run first.
    SaveRun();
    KBDSLT("GET", 1, st);
    EXPECT_EQ(st, 0);
    rs.RunRecordAddress = first;
    // Saved for the first run as well, so the failing long-term read is not just due to a
    // component choice that was never saved.
    SaveRun();
    KBDSPG("GET", st);
    EXPECT_EQ(st, -1);
    KBDSLT("GET", 1, st);
    EXPECT_EQ(st, -1);
}

TEST(ResultPlacement, RecordsTakeEvenWordsAndWholePagesAboveOne) {
    // Each size gets its own state, so the first placement cannot influence the second.
    PlacementState small, large;
    // Seven words are rounded up to the even number 8. In the next check 4097 is one word more
    // than a page of 4096, so it takes two pages, 8192.
    EXPECT_EQ(KBDSPL(small, 0, 7, 2), 8);
    EXPECT_EQ(KBDSPL(large, 0, 4097, 2), 8192);
}

}  // namespace
}  // namespace kalbro::fatigue::test
