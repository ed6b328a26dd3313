/*
 * Runs the capacity check KBCAPA with the modes "pre", "run", "pos" and "del" and compares its
 * status, its printed table and the capacity it leaves in the run state. The fixture puts ten
 * members, an environment and the record of run R1 into the model; the tests then tighten the free
 * space or set a stop count through two hooks to provoke refusals. Status 0 lets the run go on, 1
 * refuses it beforehand, 2 stops it for lack of room and 3 stops it at the count.
 */
#include <gtest/gtest.h>

#include "check_model.h"
#include "database/settings_store.h"
#include "fatigue/check/capacity_check.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/usage_records.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

class Capacity : public CheckModel {
protected:
    void SetUp() override {
        CheckModel::SetUp();
        RunState& rs = TheRunState();
        rs.CheckKind = "ELEMENT ";
        rs.CheckSide = "BOTH    ";
        Members("E", 10, 24);
        // The element count is a setting apart from the member records, so it has to match the ten
        // members made above; the report of a stopped run prints it.
        kd::DACHIC("ELEMENTS SO FAR", 10);
        Environment(2, 2, 10, 5);
        // The run and its members.
        rs.WnlSectorOption = 1;
        RunRecordFields run;
        run.name = "R1";
        std::int32_t st = 0;
        KBRUNR("PUT", run, st);
        et::Messages::Clear();
    }
    void TearDown() override {
        // Both values are set through free functions and outlast the fixture, so a limit of 100 or
        // a stop count of 5 would otherwise reach the next test.
        SetCapacityFreeSpaceLimit(-1);
        SetCapacityStopAfter(0);
        CheckModel::TearDown();
    }
    // The lines that start with a directory label.
    static std::vector<std::string> Rows() {
        // Keeps the label instead of the whole line, in printing order, so the tests compare which
        // directories are listed and not their figures.
        std::vector<std::string> rows;
        for (const std::string& l : et::Messages::Lines())
            for (const char* label : {"   1:", "   2:", "   3:", "   4:", "5-10:"})
                if (l.rfind(label, 0) == 0) rows.push_back(label);
        return rows;
    }
};

TEST(CapacityObjectsTable, SpaceIsCertainForFewerObjects) {
    struct Case {
        std::int32_t fitting, capacity;
    };
    // The result stays at least 1, even for 0 fitting objects, and the margin held back grows with
    // the count: 1 at 2, 2 at 5000, 3 at 10000 and 5 at 20000.
    for (const Case& c : {Case{10000, 9997}, Case{1, 1}, Case{0, 1}, Case{5000, 4998}, Case{2, 1}, Case{20000, 19995}})
        EXPECT_EQ(CapacityObjects(c.fitting), c.capacity) << c.fitting;
}

TEST_F(Capacity, AfterARunWithoutPartResultsTheModelDirectoriesAreListed) {
    TheRunState().SaveResultsFlag = false;
    std::int32_t st = -1;
    KBCAPA("pos", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"   1:", "   2:"})) << Printed();
    EXPECT_NE(Printed().find("Utilization of database directories: Run R1"), std::string::npos) << Printed();
    et::Messages::Clear();
    TheRunState().SaveResultsFlag = true;
    KBCAPA("del", st);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"   1:", "   2:", "   3:", "   4:", "5-10:"})) << Printed();
    EXPECT_EQ(Printed().find("Run R1"), std::string::npos) << Printed();
}

TEST_F(Capacity, BeforeTheRunTheResultsMustFit) {
    std::int32_t st = -1;
    KBCAPA("pre", st);
    EXPECT_EQ(st, 0) << Printed();
    EXPECT_EQ(TheRunState().RunObjectCapacity, 9);
    EXPECT_TRUE(et::Messages::Lines().empty()) << Printed();

    SetCapacityFreeSpaceLimit(100);
    KBCAPA("pre", st);
    EXPECT_EQ(st, 1);
    const std::string all = Printed();
    for (const char* text :
         {"STOP OF EXECUTION !!!!   Run: R1", "Capacity of the data base is too small",
          "for saving results of all elements", "Dir. 3- 4 exceed 100% ==> Reduce the number of elements.",
          "Available and required saving spaces:", "Number of wave directions in run: 2",
          "Number of wave frequencies  : 10", "Number of sea states            : 5"})
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    EXPECT_NE(all.find("=============================" + std::string(3, '=')), std::string::npos) << all;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"   3:", "   4:", "5-10:"})) << all;
    // A refusal still sets the capacity, here to 1, the same floor the table test expects for 0
    // fitting objects.
    EXPECT_EQ(TheRunState().RunObjectCapacity, 1);
}

TEST_F(Capacity, DuringTheRunTheRestOfTheRunMustFit) {
    // Comes before the writes below, so that the room they take falls after the start of the run.
    CapacityRunStart();
    // The first object took some room of the model directory.
    RunMaxima maxima;
    for (int k = 0; k < 20; ++k) {
        UsagePoint p;
        p.element = "E1";
        std::int32_t st = 0;
        KBUSEW(p, maxima, st);
    }
    TheRunState().ElementCounter = 1;
    std::int32_t st = -1;
    KBCAPA("run", st);
    EXPECT_EQ(st, 0) << Printed();
    SetCapacityFreeSpaceLimit(10);
    KBCAPA("run", st);
    EXPECT_EQ(st, 2) << Printed();
    const std::string all = Printed();
    for (const char* text : {"STOP OF EXECUTION !!!!   Run: R1", "small for saving results of next",
                             "Number of elements completed: 1", "Number of elements in run   : 10"})
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"   1:", "   2:", "   3:", "   4:", "5-10:"})) << all;
}

TEST_F(Capacity, TheStopHookStopsTheRunAtItsCount) {
    SetCapacityStopAfter(5);
    std::int32_t st = -1;
    // One below the stop count passes with 0; reaching it gives 3.
    TheRunState().ElementCounter = 4;
    KBCAPA("run", st);
    EXPECT_EQ(st, 0);
    TheRunState().ElementCounter = 5;
    KBCAPA("run", st);
    EXPECT_EQ(st, 3);
}

}  // namespace
}  // namespace kalbro::fatigue::test
