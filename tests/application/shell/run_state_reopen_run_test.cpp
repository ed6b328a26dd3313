// A model with a fatigue run reopens through the built program: the demo's model gets a RUN
// record with the saved run state (written here, as a run would write it), a session on the OLD
// model restores that state and exits cleanly, and the state read back from the model is the
// one saved. A RUN record with damaged saved sizes is reported and the model opens without a
// current run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/run_state_save.h"
#include "fatigue/results/run_state.h"

namespace kalbro::application::program_test {
namespace {

const std::string kDemo =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "EXIT\n";

// The run state a run leaves.
void RunOfTheDemo() {
    fatigue::RunStateReset();
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.CheckSide = "TOP     ";
    rs.WnlSectorOption = 1;
    rs.WeibullOption = 2;
    rs.LongTermComponentCount = 2;
    rs.ComponentNames = {"Sxx", "Seq"};
    rs.LongTermSettings = {1, 1};
    rs.HoldsLongTermResults = true;
    rs.RunStartTime = 1.0 / 7.0;
    rs.ExponentCount = 2;
    rs.Exponents = {3, 5};
}

// A RUN record named R1 with the run state above written into the model file; its address.
std::int32_t WriteRun(const std::string& model) {
    ModelReader edit;
    if (edit.OpenInPlace(model) != 0 || edit.OpenSuperelement() != 0) return -1;
    RunOfTheDemo();
    fatigue::RunRecordFields run;
    run.name = "R1";
    std::int32_t st = 0;
    fatigue::KBRUNR("PUT", run, st);
    if (st != 0) return -1;
    return fatigue::TheRunState().RunRecordAddress;
}

class RunStateReopen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
        const ProgramResult first = RunCommands(folder.Path(), "DEMO", "NEW", kDemo);
        ASSERT_EQ(first.status, 0) << first.out;
    }
    RunFolder folder{"runstate"};
};

TEST_F(RunStateReopen, TheStateOfTheLastRunIsRestored) {
    const std::int32_t address = WriteRun(folder.File("DEMO.MOD"));
    ASSERT_GT(address, 0);
    const ProgramResult again = RunCommands(folder.Path(), "DEMO", "OLD", "EXIT\n");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_FALSE(again.Has("KBRESV is not available")) << again.out;
    EXPECT_FALSE(again.Has("Damaged run record")) << again.out;
    EXPECT_FALSE(again.Has("No Fatigue Check Results exist.")) << again.out;
    // The saved state read back equals the state the run left.
    ModelReader model;
    ASSERT_EQ(model.Open(folder.File("DEMO.MOD"), folder.Path()), 0);
    ASSERT_EQ(model.OpenSuperelement(), 0);
    fatigue::RunStateReset();
    std::int32_t st = 0;
    fatigue::KBRESV("Get", address, st);
    ASSERT_EQ(st, 0);
    RunOfTheDemo();
    const fatigue::RunState expected = fatigue::TheRunState();
    fatigue::RunStateReset();
    fatigue::KBRESV("Get", address, st);
    const fatigue::RunState& got = fatigue::TheRunState();
    EXPECT_EQ(got.RunRecordAddress, address);
    EXPECT_EQ(got.CheckKind, expected.CheckKind);
    EXPECT_EQ(got.RunName, "      R1");
    EXPECT_EQ(got.CheckSide, expected.CheckSide);
    EXPECT_EQ(got.WnlSectorOption, 1);
    EXPECT_EQ(got.WeibullOption, 2);
    EXPECT_EQ(got.ComponentNames, expected.ComponentNames);
    EXPECT_EQ(got.LongTermSettings, expected.LongTermSettings);
    EXPECT_EQ(got.Exponents, expected.Exponents);
    EXPECT_TRUE(got.HoldsLongTermResults);
    EXPECT_EQ(std::memcmp(&got.RunStartTime, &expected.RunStartTime, sizeof(double)), 0);
}

TEST_F(RunStateReopen, ADamagedRunRecordOpensTheModelWithoutACurrentRun) {
    const std::int32_t address = WriteRun(folder.File("DEMO.MOD"));
    ASSERT_GT(address, 0);
    {
        ModelReader edit;
        ASSERT_EQ(edit.OpenInPlace(folder.File("DEMO.MOD")), 0);
        ASSERT_EQ(edit.OpenSuperelement(), 0);
        std::int32_t table = 0, field = 0, kind = 0, st = 0;
        database::SETDIR(2, st);
        database::DSIDNM("RUN.IRZ", table, field, kind, st);
        std::array<std::int32_t, 4> sizes{9999, 44, 108, 77};
        std::int32_t n = 4;
        database::DSIAR1(database::JPUT, table, address, field, sizes, 4, n);
    }
    const ProgramResult again = RunCommands(folder.Path(), "DEMO", "OLD", "EXIT\n");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_TRUE(again.Has("Damaged run record R1: saved state not restored")) << again.out;
    EXPECT_TRUE(again.Has("The model is opened with no current run.")) << again.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
