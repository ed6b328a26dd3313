// DEFINE FATIGUE-RESULTS-DUMP through the built program: the dump and probability-of-exceedance
// file settings and the exceedance levels it stores, what a reopened model shows, and the
// refusals.
#include <gtest/gtest.h>

#include <string>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
const std::string kRunOne =
    "DEFINE FATIGUE-RESULTS-DUMP DUMP-NAME 'Run1' EXCEEDENCE-PROBABILITY ON EXCEEDENCE-LEVELS 11 "
    "STRESS-RANGE-DISTRIBUTION ON STRESS-LEVELS 15 ;\n";
const std::string kDemo =
    "DEFINE FATIGUE-RESULTS-DUMP DUMP-NAME 'DEMO' EXCEEDENCE-PROBABILITY ON WEIBULL-PARAMETERS ON "
    "MOMENTS-OF-RESPONSE-SPECTRUM ON DAMAGE-PER-SEASTATE ON FILE-STATUS NEW ;\n";

class DumpOptionsRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN"))); }
    ProgramResult Run(const std::string& status, const std::string& commands) {
        return RunCommands(run.Path(), "M", status, commands);
    }
    RunFolder run{"dump_options"};
};

TEST_F(DumpOptionsRun, TheDumpNameAndTheLevelsAreStoredAndComeBack) {
    const ProgramResult r = Run("NEW", kTransfer + kRunOne + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("FATIGUE CHECK"), "STOCHASTIC");
        EXPECT_EQ(model.Setting("DMP FIL NAME"), "Run1Dmp");
        EXPECT_EQ(model.Setting("PEX FIL NAME"), "Run1Pex");
        EXPECT_EQ(model.Setting("DMP FIL EXT"), "lis");
        EXPECT_EQ(model.Setting("PEX FIL EXT"), "lis");
        // The larger of the two level counts.
        EXPECT_EQ(model.IntegerSetting("EXCEEDENCE LEVELS"), 15);
    }
    // The reopened model shows the dump name without its ending; taking the dialog as it stands
    // keeps the names.
    const ProgramResult again = Run("OLD", "DEFINE FATIGUE-RESULTS-DUMP ;\nEXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("DMP FIL NAME"), "Run1Dmp");
    EXPECT_EQ(model.Setting("PEX FIL NAME"), "Run1Pex");
}

TEST_F(DumpOptionsRun, TheSecondExampleTakesItsKeywordsInTurn) {
    const ProgramResult r = Run("NEW", kTransfer + kDemo + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("DMP FIL NAME"), "DEMODmp");
    EXPECT_EQ(model.Setting("PEX FIL NAME"), "DEMOPex");
    // Only the probabilities were switched on: their level count stays the default.
    EXPECT_EQ(model.IntegerSetting("EXCEEDENCE LEVELS"), 11);
}

TEST_F(DumpOptionsRun, BeforeATransferTheCommandIsRefusedAndNothingIsStored) {
    const ProgramResult r = Run("NEW", "DEFINE FATIGUE-RESULTS-DUMP DUMP-NAME 'Run1' ;\nEXIT\n");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(r.Has("WARNING - The database containing the VQN file")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("DMP FIL NAME"), "KalbroDmp");
    EXPECT_EQ(model.Setting("PEX FIL NAME"), "KalbroPex");
}

}  // namespace
}  // namespace kalbro::application::program_test
