// Print > Add Run Fatigues through the built program, reached with a menu file made from the
// built-in text with its hiding condition removed: the demo's model gets element runs of two
// check-point kinds (written here as a run writes its record), a VTF choice of two runs is kept
// in the model's VTF file settings through EXIT and a reopen, and runs that cannot be added
// together are reported and leave the model as it was. The built-in menu does not offer it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/prints/run_records.h"
#include "common/program_run.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

std::string MenuWithAddedFatigue() {
    std::string text;
    for (std::string line : ui::KxBuiltInFrameText()) {
        if (line.find("MenuButton \"Add Run Fatigues\"") != std::string::npos) {
            const std::string hidden = " IfState \"NotUsed\"";
            const std::size_t at = line.find(hidden);
            if (at != std::string::npos) line.erase(at, hidden.size());
        }
        text += line + "\n";
    }
    return text;
}

// Element runs of the names, check-point kinds and design lives, written into the model file.
bool WriteRuns(const std::string& model, const std::vector<std::pair<const char*, const char*>>& runs) {
    ModelReader edit;
    if (edit.OpenInPlace(model) != 0 || edit.OpenSuperelement() != 0) return false;
    for (const auto& [name, kind] : runs) {
        fatigue::RunStateReset();
        fatigue::RunState& rs = fatigue::TheRunState();
        rs.CheckKind = "ELEMENT ";
        rs.CheckSide = "TOP     ";
        rs.WnlSectorOption = 1;
        fatigue::RunRecordFields run;
        run.name = name;
        run.checkPosition = support::PadBlank(kind, 15);
        run.code = support::PadBlank("SPECTRAL", 20);
        run.type = support::PadBlank("FATIGUE", 16);
        run.designLife = 20.0f;
        run.failLevel = 1.0f;
        std::int32_t st = 0;
        fatigue::KBRUNR("PUT", run, st);
        if (st != 0 || fatigue::TheRunState().RunRecordAddress <= 0) return false;
    }
    return edit.Close() == 0;
}

std::vector<std::string> RunRecords(const std::string& model, const std::string& scratch) {
    ModelReader reader;
    if (reader.Open(model, scratch) != 0 || reader.OpenSuperelement() != 0) return {"unreadable"};
    return reader.Dump("RUN");
}

std::string Setting(const std::string& model, const std::string& scratch, const char* key) {
    ModelReader reader;
    if (reader.Open(model, scratch) != 0) return "<unreadable>";
    return reader.Setting(key);
}

class AddedFatigueRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), run_.File("PANEL.VQN")));
        ASSERT_TRUE(WriteFile(run_.File("menu.txt"), MenuWithAddedFatigue()));
        ASSERT_EQ(RunCommands(run_.Path(), "DEMO", "NEW", kPanelTransfer).status, 0);
        ASSERT_TRUE(WriteRuns(run_.File("DEMO.MOD"), {{"R1", "STRS-PNT"}, {"R2", "STRS-PNT"}, {"R3", "SURF-PNT"}}));
    }
    ProgramResult Session(const std::string& commands) {
        WriteFile(run_.File("add.jnl"), commands);
        return RunProgram(run_.Path(), {"/NAME=DEMO", "/STATUS=OLD", "/COMMAND-FILE=add.jnl", "/MENUFILE=menu.txt"});
    }
    RunFolder run_{"addedfatigue"};
};

TEST_F(AddedFatigueRun, AVtfChoiceIsKeptInTheModelThroughAReopen) {
    const ProgramResult r = Session(
        "PRINT ADD-RUN-FATIGUES SELECT-FATIGUE-CHECK-TYPE ELEMENT SELECT-RUNS ( R1 R2 ) RUN-FACTOR ( 0.5 0.5 )"
        " SELECT-PRINT-TYPE PRINT-TO-VTF-FILE VTF-FILE-NAME 'AddedUF' SELECT ELEMENT-RESULTS PARAMETERS"
        " FATIGUE-LIFE ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(Setting(run_.File("DEMO.MOD"), run_.Path(), "VTF FIL NAME"), "AddedUF");
    EXPECT_EQ(Setting(run_.File("DEMO.MOD"), run_.Path(), "VTF FIL NAME USAGE FACTOR"), "AddedUF");
    // A second session on the model the first one left: the settings are there and a table
    // choice leaves them.
    const ProgramResult again = Session(
        "PRINT ADD-RUN-FATIGUES SELECT-FATIGUE-CHECK-TYPE ELEMENT SELECT-RUNS ( R1 R2 ) RUN-FACTOR ( 0.7 0.3 )"
        " SELECT-PRINT-TYPE TABLE-PRINT FORMAT SUMMARY ;\nEXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(Setting(run_.File("DEMO.MOD"), run_.Path(), "VTF FIL NAME"), "AddedUF");
}

TEST_F(AddedFatigueRun, RunsOfAnotherKindAreReportedAndTheModelIsUnchanged) {
    const std::vector<std::string> before = RunRecords(run_.File("DEMO.MOD"), run_.Path());
    const ProgramResult r = Session(
        "PRINT ADD-RUN-FATIGUES SELECT-FATIGUE-CHECK-TYPE ELEMENT SELECT-RUNS ( R1 R3 ) RUN-FACTOR ( 0.5 0.5 )"
        " SELECT-PRINT-TYPE TABLE-PRINT ;\nEXIT\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The list offers the runs newest first: R3 is examined first and fixes the kind.
    EXPECT_TRUE(r.Has("Fatigue check position STRS-PNT of run R1 differs from position SURF-PNT")) << r.out;
    EXPECT_TRUE(r.Has("of run R3. Run ignored.")) << r.out;
    EXPECT_EQ(RunRecords(run_.File("DEMO.MOD"), run_.Path()), before);
    EXPECT_EQ(Setting(run_.File("DEMO.MOD"), run_.Path(), "VTF FIL NAME"), "Kalbro");
}

TEST_F(AddedFatigueRun, TheBuiltInMenuDoesNotOfferIt) {
    WriteFile(run_.File("hidden.jnl"), "PRINT ADD-RUN-FATIGUES ;\nEXIT\n");
    const ProgramResult r = RunProgram(run_.Path(), {"/NAME=DEMO", "/STATUS=OLD", "/COMMAND-FILE=hidden.jnl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ADD-RUN-FATIGUES does not match alternative list"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kalbro::application::program_test
