// PRINT FATIGUE-CHECK-RESULTS, PRINT RUN and PRINT RUN-OVERVIEW through the built program: the
// demo's model gets a run R1 with one usage-factor record per element (written here as a run
// writes them), a session on the OLD model prints the run's results in the three page layouts,
// with the worst sea state first and between limits, the default range, the run list and the
// run overview, each into its own list file; the files and the transcript equal their golden
// files (dates, times and page heads masked), and no print lands in TABLOX.LIS.
//
// To write the golden files anew after a deliberate change of the prints, run this test with
// KALBRO_WRITE_GOLDEN=1 and review the difference line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "application/prints/demo_run_records.h"
#include "application/prints/run_records.h"
#include "common/golden_files.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

namespace db = kalbro::database;

const std::string kGoldenFolder = std::string(KALBRO_TEST_DATA) + "/prints/";

// The transfer and the demo sea: one scatter diagram in four directions of equal probability,
// 16 sea states in all.
std::string TransferWithSea() {
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    return kPanelTransfer.substr(0, kPanelTransfer.size() - 5) + sea + "EXIT\n";
}

const std::string kPrints =
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1L'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE PORTRAIT 60 24 ' ' 'R1P'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE WIDEANDLONG 60 24 ' ' 'R1W'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1S'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 ELEMENT-PRIORITY WORST-SEA-STATE RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1B'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 ELEMENT-PRIORITY WORST-USAGE-FACTOR RANGE BETWEEN MINIMUM 0.3 MAXIMUM 0.6 ;\n"
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1D'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 ;\n"
    "PRINT RUN\n"
    "PRINT RUN-OVERVIEW ALL\n"
    "PRINT VQN-FILE-LOAD-CASES\n"
    "SET PRINT CSV-FILE LANDSCAPE 60 24 ' ' 'R1C'\n"
    "PRINT RUN-OVERVIEW RUNS\n"
    "EXIT\n";

std::int32_t Count(const std::string& text, std::string_view what) {
    std::int32_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class ResultPrintRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<RunFolder>("resultprint");
        ASSERT_TRUE(CopyFile(ExampleFile(), folder_->File("PANEL.VQN")));
        const ProgramResult first = RunCommands(folder_->Path(), "DEMO", "NEW", TransferWithSea());
        ASSERT_EQ(first.status, 0) << first.out;
        written_ = std::make_unique<std::vector<std::pair<std::string, float>>>(WriteRun(folder_->File("DEMO.MOD")));
        ASSERT_FALSE(written_->empty());
        result_ = std::make_unique<ProgramResult>(RunCommands(folder_->Path(), "DEMO", "OLD", kPrints));
    }
    static void TearDownTestSuite() {
        result_.reset();
        written_.reset();
        folder_.reset();
    }
    static std::string File(const std::string& name) { return ReadFile(folder_->File(name)); }
    static std::unique_ptr<RunFolder> folder_;
    static std::unique_ptr<ProgramResult> result_;
    static std::unique_ptr<std::vector<std::pair<std::string, float>>> written_;
};
std::unique_ptr<RunFolder> ResultPrintRun::folder_;
std::unique_ptr<ProgramResult> ResultPrintRun::result_;
std::unique_ptr<std::vector<std::pair<std::string, float>>> ResultPrintRun::written_;

TEST_F(ResultPrintRun, EndsWithStatusZeroAndTheGoldenFiles) {
    EXPECT_EQ(result_->status, 0) << result_->out << result_->err;
    EXPECT_FALSE(std::filesystem::exists(folder_->File("TABLOX.LIS")));
    ExpectGoldenText(kGoldenFolder + "result_prints_transcript.golden", MaskSessionClocks(result_->out));
    for (const char* name : {"R1L.LIS", "R1P.LIS", "R1W.LIS", "R1S.LIS", "R1B.LIS", "R1D.LIS", "R1C.csv"})
        ExpectGoldenText(kGoldenFolder + name + ".golden", MaskSessionClocks(File(name)));
}

TEST_F(ResultPrintRun, TheDemoLinePrintsEveryElementOfTheRun) {
    const std::string list = File("R1L.LIS");
    const std::int32_t n = static_cast<std::int32_t>(written_->size());
    EXPECT_NE(list.find("Number of elements printed : " + std::to_string(n)), std::string::npos) << list;
    EXPECT_NE(list.find("Number of elements failed  :"), std::string::npos);
    EXPECT_NE(list.find(std::string(131, '*')), std::string::npos);
    EXPECT_EQ(Count(list, "StrsPnt"), n);
}

TEST_F(ResultPrintRun, TheDefaultRangePrintsTheElementsAboveTheFirstLimit) {
    const std::string list = File("R1D.LIS");
    std::int32_t above = 0, failed = 0;
    for (const auto& [name, u] : *written_) {
        above += u > 0.8f ? 1 : 0;
        failed += u > 1.0f ? 1 : 0;
    }
    ASSERT_GT(above, 0);
    EXPECT_NE(list.find("Number of elements printed : " + std::to_string(above) + "\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Number of elements failed  : " + std::to_string(failed) + "\n"), std::string::npos) << list;
    EXPECT_EQ(Count(list, "StrsPnt"), above);
    EXPECT_EQ(Count(list, "*FAIL  "), failed);
}

TEST_F(ResultPrintRun, BetweenLeavesOutTheLimits) {
    const std::string list = File("R1B.LIS");
    std::int32_t between = 0;
    for (const auto& [name, u] : *written_) between += u > 0.3f && u < 0.6f ? 1 : 0;
    EXPECT_NE(list.find("Number of elements printed : " + std::to_string(between) + "\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Usage factor : Between  0.30  and  0.60"), std::string::npos) << list;
}

TEST_F(ResultPrintRun, TheRunListCountsAndTheSemicolonOverview) {
    const std::string list = File("R1D.LIS");
    EXPECT_NE(list.find("Run Name : R1"), std::string::npos) << list;
    EXPECT_NE(list.find("Run Type : ELEMENT FATIGUE CHECK"), std::string::npos);
    const std::string csv = File("R1C.csv");
    EXPECT_NE(csv.find("Run name; Check of; saved  ;Run text"), std::string::npos) << csv;
    EXPECT_NE(csv.find("R1      ; ELEMENTS; "), std::string::npos) << csv;
}

TEST_F(ResultPrintRun, AReopenedModelGivesTheSameFiles) {
    // The same prints in a second session on the model the first one left: the list files of
    // the first session are kept as backups and equal the new ones.
    const ProgramResult again = RunCommands(folder_->Path(), "DEMO", "OLD", kPrints);
    ASSERT_EQ(again.status, 0) << again.out;
    for (const char* name : {"R1L.LIS", "R1P.LIS", "R1W.LIS", "R1D.LIS"}) {
        const std::string now = MaskSessionClocks(File(name));
        const std::string before = MaskSessionClocks(File(std::string(name) + ".bak"));
        EXPECT_EQ(Lines(now), Lines(before)) << name;
    }
}

TEST_F(ResultPrintRun, AStopAtAPageEndEndsThePrintWithoutAnError) {
    // On the screen of a terminal the print pauses at each page end; END stops it there: the
    // lines printed so far stay, the command ends without an error and the session goes on.
    ASSERT_TRUE(WriteFile(folder_->File("stop.jnl"),
                          "SET PRINT SCREEN LANDSCAPE 60 24 ' ' 'R1X'\n"
                          "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
                          "PRINT RUN\n"
                          "EXIT\n"));
    TerminalSession session(folder_->Path(), {"/NAME=DEMO", "/STATUS=OLD", "/COMMAND-FILE=stop.jnl"});
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.ReadUntil("End of page 1. Give print option?")) << session.Out();
    session.Type("END\n");
    EXPECT_EQ(session.Finish(), 0) << session.Out();
    ProgramResult r;
    r.out = session.Out();
    EXPECT_TRUE(r.Has("Element fatigue results printed for run R1")) << r.out;
    EXPECT_FALSE(r.Has("Error return from KBPRTB")) << r.out;
    EXPECT_FALSE(r.Has("Number of elements printed :")) << r.out;
    EXPECT_TRUE(r.Has("Print Run finished")) << r.out;
    // Without a terminal the same print runs through without a question.
    const ProgramResult piped =
        RunProgram(folder_->Path(), {"/NAME=DEMO", "/STATUS=OLD", "/COMMAND-FILE=stop.jnl"}, "END\n");
    EXPECT_EQ(piped.status, 0) << piped.out << piped.err;
    EXPECT_FALSE(piped.Has("Give print option?")) << piped.out;
    EXPECT_TRUE(piped.Has("Number of elements printed :")) << piped.out;
    EXPECT_TRUE(piped.Has("Print Run finished")) << piped.out;
}

// Bad requests: a message, status 1, the model unchanged.
struct BadCase {
    const char* commands;
    const char* message;
    int status;
};

std::vector<std::string> UseAndRunRecords(const std::string& model, const std::string& scratch) {
    ModelReader reader;
    if (reader.Open(model, scratch) != 0 || reader.OpenSuperelement() != 0) return {"unreadable"};
    std::vector<std::string> records = reader.Dump("USE");
    for (const std::string& r : reader.Dump("RUN")) records.push_back(r);
    return records;
}

TEST(ResultPrintBadInput, EachRequestIsRefusedWithItsMessage) {
    RunFolder folder("resultprintbad");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    // Before FILE TRANSFER there is no superelement to print from.
    const ProgramResult early =
        RunCommands(folder.Path(), "EARLY", "NEW", "PRINT FATIGUE-CHECK-RESULTS RUN R1 ;\nEXIT\n");
    EXPECT_EQ(early.status, 1);
    EXPECT_TRUE(early.Has("WARNING - The database containing the VQN file")) << early.out;
    // A model without runs offers no run to print.
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kPanelTransfer).status, 0);
    const ProgramResult none =
        RunCommands(folder.Path(), "DEMO", "OLD", "PRINT FATIGUE-CHECK-RESULTS RUN R1 ;\nEXIT\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE((none.out + none.err).find("There is nothing to select."), std::string::npos) << none.out;
    const ProgramResult noRuns = RunCommands(folder.Path(), "DEMO", "OLD", "PRINT RUN\nEXIT\n");
    EXPECT_EQ(noRuns.status, 0) << noRuns.out;
    EXPECT_TRUE(noRuns.Has("No Runs exist. To perform a fatigue check,")) << noRuns.out;
    ASSERT_FALSE(WriteRun(folder.File("DEMO.MOD"), true).empty());
    const BadCase cases[] = {
        {"PRINT FATIGUE-CHECK-RESULTS RUN NOSUCH ;\nEXIT\n", "NOSUCH does not match alternative list", 1},
        // A record naming a check point its element does not have: the row is left out.
        {"PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\nEXIT\n",
         "that the element does not hold:", 0},
    };
    for (const BadCase& c : cases) {
        const std::vector<std::string> before = UseAndRunRecords(folder.File("DEMO.MOD"), folder.Path());
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", c.commands);
        EXPECT_EQ(r.status, c.status) << c.commands << r.out;
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
        EXPECT_EQ(UseAndRunRecords(folder.File("DEMO.MOD"), folder.Path()), before) << c.commands;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
