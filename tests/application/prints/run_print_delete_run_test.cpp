// A run's whole life through the built program: RUN FATIGUE-CHECK on the shipped example, PRINT
// FATIGUE-CHECK-RESULTS of it into a list file, DELETE RUN in the same session; after EXIT the
// reopened model holds none of the run's records, the run is no longer offered to the prints,
// and its name can be used again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

const std::string kPrepare =
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 KANGULAR 1.0 "
    "KLATERAL 1.0 ;\n";

const std::string kPrint =
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1L'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n";

std::int32_t Count(const RunFolder& folder, std::string_view table) {
    ModelReader model;
    if (model.Open(folder.File("DEMO.MOD"), folder.Path()) != 0 || model.OpenSuperelement() != 0) return -1;
    return model.RecordCount(table);
}

TEST(RunPrintDeleteRun, TheDeletedRunLeavesNothingAndItsNameIsFreeAgain) {
    RunFolder folder("run_print_delete");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    ASSERT_FALSE(sea.empty());

    const ProgramResult first =
        RunCommands(folder.Path(), "DEMO", "NEW",
                    kTransfer + sea + kPrepare + "RUN FATIGUE-CHECK NAME R1 TEXT 'Demo stochastic check' ;\n" + kPrint +
                        "DELETE RUN RUNS ( R1 ) ;\nEXIT\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_TRUE(first.Has("Run R1 completed.")) << first.out;
    EXPECT_TRUE(first.Has("Run R1 deleted")) << first.out;
    // The print was made before the deletion: the list file holds the run's rows.
    const std::string list = ReadFile(folder.File("R1L.LIS"));
    EXPECT_NE(list.find("R1"), std::string::npos) << list;
    EXPECT_GT(std::count(list.begin(), list.end(), '\n'), 168) << list;

    // Nothing of the run is left in the saved model: no run, no usage factors; the selection's
    // element set stays.
    EXPECT_EQ(Count(folder, "RUN"), 0);
    EXPECT_EQ(Count(folder, "USE"), 0);

    // A later session finds no run to print (a refused line ends the command file with 1) ...
    std::filesystem::remove(folder.File("R1L.LIS"));
    const ProgramResult print = RunCommands(folder.Path(), "DEMO", "OLD", kPrint + "EXIT\n");
    EXPECT_EQ(print.status, 1) << print.out;
    EXPECT_NE((print.out + print.err).find("There is nothing to select."), std::string::npos) << print.out << print.err;
    EXPECT_EQ(ReadFile(folder.File("R1L.LIS")).find("R1 "), std::string::npos);

    // ... and the name is free for a new run, which completes and is kept.
    const ProgramResult again = RunCommands(
        folder.Path(), "DEMO", "OLD",
        "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME R1 ;\nEXIT\n");
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_TRUE(again.Has("Run R1 completed.")) << again.out;
    EXPECT_EQ(Count(folder, "RUN"), 1);
    EXPECT_EQ(Count(folder, "USE"), 168);
}

}  // namespace
}  // namespace kalbro::application::program_test
