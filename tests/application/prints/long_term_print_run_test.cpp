// PRINT LONG-TERM-RESPONSE through the built program: the demo's sea on two elements, the
// long-term probability levels and stress components defined, a run that saves its part
// results, then a print into a new LTR1.lis and a second one appended with "Old"; the file
// equals its golden file (run dates masked) and holds a header block per print and component.
// A later session on the reopened model prints the same file anew and keeps the old one as
// LTR1.lis.bak. The refusals: before FILE TRANSFER, a list file in a folder that does not exist,
// and without a run whose part results were saved.
//
// To write the golden file anew after a deliberate change of the print, run this test with
// KALBRO_WRITE_GOLDEN=1 and review the difference line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/golden_files.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kGolden = std::string(KALBRO_TEST_DATA) + "/prints/LTR1.lis.golden";

const std::string kLongTerm =
    "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 2 4 8 ) ;\n"
    "DEFINE LONG-TERM-STRESS ON SCF-NO LOCAL STATIC-NO ( SP1 SXX ) ;\n";

std::string Print(const std::string& file, const std::string& status, const std::string& direction,
                  const std::string& components = "SP1 SXX") {
    return "PRINT LONG-TERM-RESPONSE FILE-NAME " + file + " FILE-STATUS " + status +
           " RUNS ( R1 ) PRINT ELEMENT RESULTS ELEMENT-RESULTS SELECT-INPUT-CASE PROBABILITY-LEVELS WAVE-DIRECTION " +
           direction + " STRESS-COMPONENTS ( " + components + " ) PARAMETERS ( 'Max Stress' 'Weibull Shape' ) ;\n";
}

std::string MaskDates(const std::string& text) {
    static const std::regex kRunDate(R"(# Run date              : .*)");
    // The release date is the build's: masked with the other dates.
    return MaskSessionClocks(std::regex_replace(text, kRunDate, "# Run date              : <date>  <time>"));
}

class LongTermPrintRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN"))); }
    ProgramResult Run(const std::string& status, const std::string& commands) {
        return RunCommands(run.Path(), "DEMO", status, commands);
    }
    RunFolder run{"long_term_print"};
};

TEST_F(LongTermPrintRun, NewThenOldGiveTwoPrintsAndAReopenedModelPrintsTheSame) {
    const ProgramResult r =
        Run("NEW", DemoUpToTheRun(true) + kLongTerm + "RUN FATIGUE-CHECK NAME R1 TEXT 'Demo stochastic check' ;\n" +
                       Print("LTR1", "NEW", "ALL") + Print("LTR1", "OLD", "90.0") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Print of long term response for run R1 completed.")) << r.out;
    const std::string both = ReadFile(run.File("LTR1.lis"));
    // Two prints of two components.
    EXPECT_EQ(Occurrences(both, "# Long Term Responses\n"), 4);
    EXPECT_EQ(Occurrences(both, "# Stress component      : Sp1 - Maximum principal stress\n"), 2);
    EXPECT_EQ(Occurrences(both, "# Stress component      : Sxx - in local (VQN file) coordinate system\n"), 2);
    EXPECT_EQ(Occurrences(both, "# Wave directions       : 90.0\n"), 2);
    EXPECT_EQ(Occurrences(both, "ELEMENT: 1\n"), 4);
    const std::string masked = MaskDates(both);
    ExpectGoldenText(kGolden, masked);

    // The reopened model: the same print anew; the two prints stay as the .bak file.
    const ProgramResult again = Run("OLD", Print("LTR1", "NEW", "ALL") + "EXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(ReadFile(run.File("LTR1.lis.bak")), both);
    const std::string first = MaskDates(ReadFile(run.File("LTR1.lis")));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(masked.substr(0, first.size()), first);
    EXPECT_EQ(Occurrences(first, "# Long Term Responses\n"), 2);
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("DEMO.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("LTR FIL NAME"), "LTR1");
}

// Three hotspots at weld toes in element 30 of the plate: the points of HA and HC lie in that one
// element.

std::string HotspotPrint(const std::string& file, const std::string& status) {
    return "PRINT LONG-TERM-RESPONSE FILE-NAME " + file + " FILE-STATUS " + status +
           " RUNS ( H1 ) PRINT HOTSPOT SELECT-INPUT-CASE PROBABILITY-LEVELS WAVE-DIRECTION ALL STRESS-COMPONENTS ( "
           "SP1 SXX ) PARAMETERS ( 'Max Stress' 'Weibull Shape' ) ;\n";
}

// The table of the position headed `heading`: from its column heading to the next heading.
std::string TableAt(const std::string& text, const std::string& heading) {
    const std::size_t from = text.find("Parameter   Pnt Heading", text.find(heading));
    if (text.find(heading) == std::string::npos || from == std::string::npos) return {};
    const std::size_t to = text.find("HOTSPOT: ", from);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST_F(LongTermPrintRun, AHotspotRunPrintsThePositionsOfItsActiveHotspots) {
    // HB is made inactive after the run: its positions are left out of the print.
    const std::string session = DemoUpToTheRun(true) + kLongTerm +
                                WeldToeHotspot("HA", "1005 500", "1015 500", "1035 500") +
                                WeldToeHotspot("HB", "1100 500", "1005 500", "1150 500") +
                                WeldToeHotspot("HC", "1050 400", "1050 410", "1050 430") +
                                "RUN FATIGUE-CHECK NAME H1 TEXT 'Weld toes' EXECUTE HOTSPOT-FATIGUE-CHECK ;\n" +
                                "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HB HOTSPOTS EXCLUDE ;\n" +
                                HotspotPrint("LTRH", "NEW") + "EXIT\n";
    const ProgramResult r = Run("NEW", session);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Run H1 completed.")) << r.out;
    EXPECT_TRUE(r.Has("Print of long term response for run H1 completed.")) << r.out;
    const std::string text = ReadFile(run.File("LTRH.lis"));
    EXPECT_EQ(Occurrences(text, "# Long Term Responses\n"), 2);
    EXPECT_EQ(Occurrences(text, "# Fatigue points        : At user specified hotspots\n"), 2);
    EXPECT_EQ(Occurrences(text, "# Results printed for   : Hotspot Results\n"), 2);
    for (const char* name : {"HA", "HC"})
        for (const char* position : {"Hotspot\n", "Interpolation point t/2\n", "Interpolation point 3t/2\n"})
            EXPECT_EQ(Occurrences(text, std::string("HOTSPOT: ") + name + " - Position: " + position), 2)
                << name << position;
    EXPECT_EQ(text.find("HOTSPOT: HB"), std::string::npos);
    EXPECT_EQ(Occurrences(text, "              Location: at element 30\n"), 12);
    // Every position reads its own results: the two read-out points of HA lie in one element
    // but differ in their stresses.
    const std::string t1 = TableAt(text, "HOTSPOT: HA - Position: Interpolation point t/2");
    const std::string t3 = TableAt(text, "HOTSPOT: HA - Position: Interpolation point 3t/2");
    ASSERT_FALSE(t1.empty()) << text;
    EXPECT_NE(t1, t3) << text;
    const std::string masked = MaskDates(text);
    ExpectGoldenText(std::string(KALBRO_TEST_DATA) + "/prints/LTRH.lis.golden", masked);

    // The reopened model prints the same file and keeps the first as LTRH.lis.bak.
    const ProgramResult again = Run("OLD", HotspotPrint("LTRH", "NEW") + "EXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(ReadFile(run.File("LTRH.lis.bak")), text);
    EXPECT_EQ(MaskDates(ReadFile(run.File("LTRH.lis"))), masked);
}

// The print offers the kind of the run asked for: an element run R1 prints its elements after a
// hotspot run H1, and H1 its hotspots after R1 was asked for.
TEST_F(LongTermPrintRun, TheRunAskedForChoosesWhatIsPrinted) {
    const std::string session = DemoUpToTheRun(true) + kLongTerm +
                                "RUN FATIGUE-CHECK NAME R1 TEXT 'Demo stochastic check' ;\n" +
                                WeldToeHotspot("HA", "1005 500", "1015 500", "1035 500") +
                                "RUN FATIGUE-CHECK NAME H1 TEXT 'Weld toes' EXECUTE HOTSPOT-FATIGUE-CHECK ;\n" +
                                Print("LTRE", "NEW", "ALL") + HotspotPrint("LTRH", "NEW") + "EXIT\n";
    const ProgramResult r = Run("NEW", session);
    ASSERT_EQ(r.status, 0) << r.out.substr(r.out.find("PRINT LONG-TERM") == std::string::npos
                                               ? 0
                                               : r.out.find("PRINT LONG-TERM"))
                           << r.err;
    EXPECT_TRUE(r.Has("Print of long term response for run R1 completed.")) << r.out;
    EXPECT_TRUE(r.Has("Print of long term response for run H1 completed.")) << r.out;
    EXPECT_EQ(Occurrences(ReadFile(run.File("LTRE.lis")), "ELEMENT: 1\n"), 2);
    EXPECT_NE(ReadFile(run.File("LTRH.lis")).find("HOTSPOT: HA"), std::string::npos);
}

TEST_F(LongTermPrintRun, RefusalsEndWithStatusOneAndNoFile) {
    // Before FILE TRANSFER.
    const ProgramResult before = Run("NEW", "PRINT LONG-TERM-RESPONSE ;\nEXIT\n");
    EXPECT_EQ(before.status, 1);
    EXPECT_TRUE(before.Has("WARNING - The database containing the VQN file")) << before.out;

    // A list file that cannot be opened.
    const std::string session = DemoUpToTheRun(true) + "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 2 4 8 ) ;\n" +
                                "DEFINE LONG-TERM-STRESS ON SCF-NO LOCAL STATIC-NO ( SP1 SXX ) ;\n" +
                                "RUN FATIGUE-CHECK NAME R1 TEXT 'Demo stochastic check' ;\n" +
                                "DEFINE LONG-TERM-STRESS OFF ;\n" + "EXIT\n";
    ASSERT_EQ(Run("NEW", session).status, 0);
    const ProgramResult folder = Run("OLD", Print("'no/such/folder/LTR2'", "NEW", "ALL", "SP1") + "EXIT\n");
    EXPECT_EQ(folder.status, 1);
    EXPECT_TRUE(folder.Has("Error return from OPENSQ when opening")) << folder.out;
    EXPECT_TRUE(folder.Has("IOSTAT =")) << folder.out;

    // Without a run whose part results were saved, the run list offers nothing.
    const std::string unsaved = DemoUpToTheRun(true) + "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 2 4 8 ) ;\n" +
                                "RUN FATIGUE-CHECK NAME R1 TEXT 'Demo stochastic check' EXECUTE "
                                "ELEMENT-FATIGUE-CHECK SAVE-ELEMENT-RESULTS NO ;\n" +
                                Print("LTR3", "NEW", "ALL", "SP1") + "EXIT\n";
    const ProgramResult none = Run("NEW", unsaved);
    EXPECT_EQ(none.status, 1);
    for (const char* file : {"LTR2.lis", "LTR3.lis", "KalbroLtr.lis"})
        EXPECT_FALSE(std::filesystem::exists(run.File(file))) << file;
}

}  // namespace
}  // namespace kalbro::application::program_test
