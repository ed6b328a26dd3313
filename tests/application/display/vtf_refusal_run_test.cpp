// PRINT FATIGUE-RESULTS-VTF of runs it cannot write, through the built program: a hotspot run is
// refused (exit 1), a time-domain run gets the hint to the results dump (exit 0; the result print
// gives the same hint), a run name that is not in the model is refused (exit 1); no
// VTF file is written in any of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/prints/run_records.h"
#include "common/program_run.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "EXIT\n";

float Usage(std::int32_t, std::int32_t) { return 0.5f; }

// A run record of a time-domain check, as such a run writes it.
bool WriteTimeHistoryRun(const std::string& name) {
    fatigue::RunStateReset();
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.CheckSide = "TOP     ";
    rs.WnlSectorOption = 1;
    fatigue::RunRecordFields run;
    run.name = name;
    run.description = support::PadBlank("Time domain", 72);
    run.checkPosition = support::PadBlank("STRS-PNT", 15);
    run.code = support::PadBlank("TIME HISTORY", 20);
    run.type = support::PadBlank("FATIGUE", 16);
    run.method = support::PadBlank("Rainflow counting", 20);
    run.referenceSystem = support::PadBlank("CURRENT-SUPERELEMENT", 72);
    run.designLife = 20.0f;
    run.failLevel = 1.0f;
    std::int32_t st = 0;
    fatigue::KBRUNR("PUT", run, st);
    return rs.RunRecordAddress > 0;
}

std::string Print(const std::string& run) {
    return "PRINT FATIGUE-RESULTS-VTF RUN-NAME ( " + run +
           " ) FILE-NAME 'DEMO' FILE-STATUS NEW RESULTS ELEMENT-RESULTS ELEMENT-PARAMETER MAX-USAGE-FACTOR ;\n"
           "EXIT\n";
}

// The hint for a time-domain run, as its four lines: a blank line, "This command is not available
// for Time Domain Fatigue", a blank line, "Please check the command DEFINE FATIGUE-RESULTS-DUMP".
bool HasTimeDomainHint(const std::string& out) {
    std::vector<std::string> lines;
    for (const std::string& l : Lines(out)) lines.emplace_back(support::TrimBlank(l));
    for (std::size_t i = 1; i + 2 < lines.size(); ++i)
        if (lines[i] == "This command is not available for Time Domain Fatigue" && lines[i - 1].empty() &&
            lines[i + 1].empty() && lines[i + 2] == "Please check the command DEFINE FATIGUE-RESULTS-DUMP")
            return true;
    return false;
}

// The transferred panel DEMO of the folder with the time-domain run T1 and, with `hotspotRun`, the
// hotspot run H1 written into it.
void ModelWithRuns(RunFolder& folder, bool hotspotRun) {
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    ModelReader edit;
    ASSERT_EQ(edit.OpenInPlace(folder.File("DEMO.MOD")), 0);
    ASSERT_EQ(edit.OpenSuperelement(), 0);
    if (hotspotRun) {
        ASSERT_TRUE(WriteHotspotRun("H1", 1, &Usage));
    }
    ASSERT_TRUE(WriteTimeHistoryRun("T1"));
    ASSERT_EQ(edit.Close(), 0);
}

TEST(VtfRefusalRun, RunsThatCannotBeWritten) {
    RunFolder folder("vtf_refusal");
    ASSERT_NO_FATAL_FAILURE(ModelWithRuns(folder, true));
    struct Case {
        std::string run;
        int status;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"H1", 1, {"Run H1 is a Hotspot fatigue check", "displayed in Vyrent."}},
        {"T1", 0, {"This command is not available for Time Domain Fatigue", "DEFINE FATIGUE-RESULTS-DUMP"}},
        {"NOSUCH", 1, {"Cannot match: NOSUCH"}},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", Print(c.run));
        EXPECT_EQ(r.status, c.status) << c.run << r.out << r.err;
        for (const std::string& m : c.messages) EXPECT_TRUE(r.Has(m)) << c.run << ": " << m << "\n" << r.out;
        EXPECT_FALSE(std::filesystem::exists(folder.File("DEMO.vtf"))) << c.run;
    }
    // A definition for the next run is made for the current run, here the time-domain run T1:
    // the same hint, and nothing defined.
    const ProgramResult defined =
        RunCommands(folder.Path(), "DEMO", "OLD",
                    "DEFINE FATIGUE-RESULTS-VTF VTF-FILE YES FILE-NAME 'DEMO' FILE-STATUS NEW RESULTS ELEMENT-RESULTS "
                    "ELEMENT-PARAMETER MAX-USAGE-FACTOR ;\nEXIT\n");
    EXPECT_EQ(defined.status, 0) << defined.out;
    EXPECT_TRUE(HasTimeDomainHint(defined.out)) << defined.out;
    EXPECT_FALSE(defined.Has("Cannot match")) << defined.out;
}

// The commands that do not serve a time-domain run give the same hint, in its four lines, and go
// on (exit 0): the VTF print (and its definition, above) and the result print.
TEST(VtfRefusalRun, TheTimeDomainHintIsFourLinesWhereverItIsGiven) {
    RunFolder folder("vtf_time_hint");
    ASSERT_NO_FATAL_FAILURE(ModelWithRuns(folder, false));
    for (const std::string& command : {Print("T1"), std::string("PRINT FATIGUE-CHECK-RESULTS RUN T1 ;\nEXIT\n")}) {
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", command);
        EXPECT_EQ(r.status, 0) << command << r.out << r.err;
        EXPECT_TRUE(HasTimeDomainHint(r.out)) << command << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("DEMO.vtf")));
}

}  // namespace
}  // namespace kalbro::application::program_test
