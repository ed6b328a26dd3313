// DISPLAY SUPERELEMENT, DISPLAY FATIGUE-CHECK-RESULTS, VIEW and PLOT in whole line-mode runs after
// the demo's fatigue check: the pictures plotted to PostScript and SVG files that the independent
// readers render and that look as they did when they were last looked at, what the model keeps of
// the display, the replot after the model was opened again, and the requests that are refused or
// find nothing to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "common/plot_readers.h"
#include "common/png_pictures.h"
#include "application/prints/print_records.h"
#include "application/prints/run_records.h"
#include "common/program_run.h"
#include "demo_session.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/toolkit.h"
#include "support/dates_host.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

const std::string kDisplays =
    "SET PLOT FORMAT POSTSCRIPT NAME RESULTS ;\n"
    "DISPLAY SUPERELEMENT\n"
    "DISPLAY FATIGUE-CHECK-RESULTS RUN R1 PARAMETER USAGE-FACTOR RANGE ABOVE ABOVE-LIMIT 0.5 ;\n"
    "PLOT\n"
    "SET PLOT FORMAT SVG NAME RESULTS ;\n"
    "PLOT\n"
    "SET PLOT COLOUR ON FORMAT SVG NAME COLOURS ;\n"
    "PLOT\n"
    "EXIT\n";

// The number of nodes of the shipped example, read from it by the toolkit.
int ExampleNodes(const std::string& folder) {
    application::KalbroStartServices(application::UpperFolderEntries{});
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    int ncda = 10, st = host;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    interface_file::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    std::string status = "READ";
    interface_file::OPEN73(1, folder + "/", "PANEL", ".VQN", status);
    if (status != "RESULTS") return -1;
    int ref = 1;
    interface_file::CSEL73(ref, st);
    int count = 0, references = 0;
    std::array<int, 3> highest{};
    interface_file::GNRC73("GNODE", count, highest, references, st);
    int cs = 0;
    interface_file::CLOS73(0, cs);
    return st == 0 ? count : -1;
}

// The rendered page compared with its golden picture under tests/data/display (written from the
// page with KALBRO_WRITE_GOLDEN=1): at most 1 % of the pixels may differ by more than 64 in a
// channel, which leaves room for the clock in the head band.
void ExpectLooksLike(const std::string& rendered, const std::string& golden) {
    if (!testing_support::HavePng()) {
        if (std::getenv("CI") != nullptr) ADD_FAILURE() << "the picture tests are built without libpng, and CI is set";
        return;
    }
    const std::string path = std::string(KALBRO_TEST_DATA) + "/display/" + golden;
    if (std::getenv("KALBRO_WRITE_GOLDEN") != nullptr) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(CopyFile(rendered, path));
    }
    testing_support::Picture got, want;
    std::string reason;
    ASSERT_TRUE(testing_support::ReadPng(rendered, got, reason)) << rendered << ": " << reason;
    ASSERT_TRUE(testing_support::ReadPng(path, want, reason)) << path << ": " << reason;
    EXPECT_LT(testing_support::DifferingShare(got, want, 64), 0.01) << rendered << " against " << path;
}

class ResultDisplayRuns : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<RunFolder>("resultdisplay");
        ASSERT_TRUE(CopyFile(ExampleFile(), folder_->File("PANEL.VQN")));
        first_ = std::make_unique<ProgramResult>(RunCommands(folder_->Path(), "RES", "NEW", DemoCheck() + kDisplays));
    }
    static void TearDownTestSuite() {
        first_.reset();
        folder_.reset();
    }
    // A session on a copy of the first run's model.
    static ProgramResult Again(const std::string& name, const std::string& commands, RunFolder& again) {
        for (const char* f : {"PANEL.VQN", "RES.MOD"}) EXPECT_TRUE(CopyFile(folder_->File(f), again.File(f)));
        return RunCommands(again.Path(), "RES", "OLD", commands);
    }
    static std::unique_ptr<RunFolder> folder_;
    static std::unique_ptr<ProgramResult> first_;
};
std::unique_ptr<RunFolder> ResultDisplayRuns::folder_;
std::unique_ptr<ProgramResult> ResultDisplayRuns::first_;

TEST_F(ResultDisplayRuns, TheResultsArePlottedToFilesThatRenderAsBefore) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    const int nodes = ExampleNodes(folder_->Path());
    ASSERT_GT(nodes, 0);
    char line[64];
    std::snprintf(line, sizeof line, "Number of Nodes......... : %6d", nodes);
    EXPECT_NE(first_->out.find(line), std::string::npos) << line << "\n" << first_->out;
    ASSERT_TRUE(fs::exists(folder_->File("RESULTS.PS"))) << first_->out;
    testing_support::ExpectGhostscriptReads(folder_->File("RESULTS.PS"));
    ASSERT_TRUE(fs::exists(folder_->File("RESULTS.svg"))) << first_->out;
    testing_support::ExpectSvgReaders(folder_->File("RESULTS.svg"));
    if (testing_support::HaveTool("gs")) ExpectLooksLike(folder_->File("RESULTS.PS-page-1.png"), "results_ps.png");
    if (testing_support::HaveTool("rsvg-convert")) ExpectLooksLike(folder_->File("RESULTS.svg.png"), "results_svg.png");
    // In colour: the failed elements' edges red, the labels of the usage factors at their nodes.
    ASSERT_TRUE(fs::exists(folder_->File("COLOURS.svg"))) << first_->out;
    testing_support::ExpectSvgReaders(folder_->File("COLOURS.svg"));
    if (testing_support::HaveTool("rsvg-convert"))
        ExpectLooksLike(folder_->File("COLOURS.svg.png"), "results_colour.png");
}

TEST_F(ResultDisplayRuns, TheModelKeepsTheDisplay) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    ModelReader model;
    ASSERT_EQ(model.Open(folder_->File("RES.MOD"), folder_->Path()), 0);
    EXPECT_EQ(model.Setting("DISPLAY ORIGIN"), "KALBRO");
    EXPECT_EQ(model.IntegerSetting("DISP DESTINA"), 1);
}

TEST_F(ResultDisplayRuns, TheReopenedModelPlotsTheSamePicture) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("resultdisplay_again");
    const ProgramResult run = Again("again", "SET PLOT COLOUR OFF FORMAT POSTSCRIPT NAME AGAIN ;\nPLOT\nEXIT\n", again);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_TRUE(fs::exists(again.File("AGAIN.PS"))) << run.out;
    static const std::regex clock(R"(\d\d:\d\d(:\d\d)?)");
    auto masked = [](const std::string& path) {
        return std::regex_replace(MaskDatesAndTimes(ReadFile(path)), clock, "<time>");
    };
    std::string first = masked(folder_->File("RESULTS.PS")), second = masked(again.File("AGAIN.PS"));
    // The plot file names its own name in its title line.
    first = std::regex_replace(first, std::regex("RESULTS"), "<name>");
    second = std::regex_replace(second, std::regex("AGAIN"), "<name>");
    // The same strokes and texts (the elements may come in another order).
    std::vector<std::string> a = Lines(first), b = Lines(second);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "the replot differs from the first plot";
}

TEST_F(ResultDisplayRuns, ViewChangesRedrawWithoutPicks) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("resultdisplay_view");
    const ProgramResult run = Again("view",
                                    "DISPLAY SUPERELEMENT\n"
                                    "VIEW FRAME\n"
                                    "VIEW ROTATE-UP ANGLE 30 ;\n"
                                    "VIEW ROTATE-TO X-ANGLE -20 Y-ANGLE -20 Z-ANGLE 0 ;\n"
                                    "VIEW POSITION X-POSITION 1 Y-POSITION 1 Z-POSITION 1 ;\n"
                                    "VIEW ROTATE-UP ANGLE 30 ;\n"
                                    "VIEW FRAME\n"
                                    "SET PLOT COLOUR ON FORMAT SVG NAME TURNED ;\n"
                                    "PLOT\n"
                                    "VIEW ZOOM-IN\n"
                                    "EXIT\n",
                                    again);
    // The zoom asks for a point, which line mode cannot give: the command is cancelled.
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("Mark point 1 of 2 within graphics display."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Command cancelled within pick sequence."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Action code not recognized"), std::string::npos) << run.out;
    // The superelement seen from the eye position turned up by 30 degrees.
    ASSERT_TRUE(fs::exists(again.File("TURNED.svg"))) << run.out;
    testing_support::ExpectSvgReaders(again.File("TURNED.svg"));
    if (testing_support::HaveTool("rsvg-convert"))
        ExpectLooksLike(again.File("TURNED.svg.png"), "superelement_turned.png");
}

TEST_F(ResultDisplayRuns, ARunWithoutPartResultsShowsItsLargestUsageFactorsOnce) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("resultdisplay_noparts");
    const ProgramResult run = Again("noparts",
                                    "SELECT ELEMENTS ONLY ALL ;\n"
                                    "RUN FATIGUE-CHECK NAME R2 TEXT 'No parts' SAVE-ELEMENT-RESULTS NO ;\n"
                                    "DISPLAY FATIGUE-CHECK-RESULTS RUN R2 PARAMETER USAGE-FACTOR RANGE ABOVE "
                                    "ABOVE-LIMIT 0.5 ;\n"
                                    "SET PLOT FORMAT POSTSCRIPT NAME NOPARTS ;\n"
                                    "PLOT\n"
                                    "EXIT\n",
                                    again);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string said = "Part results of run R2 were not saved: only Max Usage Factor can be";
    const std::size_t at = run.out.find(said);
    ASSERT_NE(at, std::string::npos) << run.out;
    // Once for the display and once for its plot, not once per element.
    const std::size_t second = run.out.find(said, at + 1);
    EXPECT_NE(second, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(said, second + 1), std::string::npos) << run.out;
    ASSERT_TRUE(fs::exists(again.File("NOPARTS.PS"))) << run.out;
}

struct Refusal {
    const char* name;
    bool afterTheRun;  // on a copy of the first run's model, else on a new transfer
    std::string commands;
    int exitStatus;
    const char* message;
};

TEST_F(ResultDisplayRuns, RequestsThatAreRefusedOrFindNothingToDraw) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    const std::string transfer =
        "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
        "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
    const Refusal cases[] = {
        // A run that is not among the executed runs is refused by the dialog's list.
        {"unknown run", true,
         "DISPLAY FATIGUE-CHECK-RESULTS RUN NORUN PARAMETER USAGE-FACTOR RANGE ABOVE ABOVE-LIMIT 0.5 ;\n", 1,
         "NORUN does not match alternative list"},
        {"plot before any display", false, "SET PLOT FORMAT POSTSCRIPT NAME NOTHING ;\nPLOT\n", 0, nullptr},
        {"unwritable plot folder", true,
         "SET PLOT COLOUR OFF FORMAT POSTSCRIPT PREFIX '/nonexistent/folder/' NAME LOST ;\nPLOT\n", 1,
         "KBDISP: Error returned from"},
    };
    for (const Refusal& c : cases) {
        RunFolder folder(std::string("resultdisplay_refusal"));
        if (!c.afterTheRun) ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
        const ProgramResult run = c.afterTheRun
                                      ? Again(c.name, c.commands + "EXIT\n", folder)
                                      : RunCommands(folder.Path(), "RES", "NEW", transfer + c.commands + "EXIT\n");
        EXPECT_EQ(run.status, c.exitStatus) << c.name << "\n" << run.out;
        if (c.message != nullptr)
            EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << c.name << "\n" << run.out << run.err;
        EXPECT_FALSE(fs::exists(folder.File("NOTHING.PS"))) << run.out;
        // The destination is the display device again.
        ModelReader model;
        ASSERT_EQ(model.Open(folder.File("RES.MOD"), folder.Path()), 0) << c.name;
        EXPECT_EQ(model.IntegerSetting("DISP DESTINA"), 1) << c.name;
    }
}

float HotspotUsage(std::int32_t h, std::int32_t p) { return h == 0 ? 1.2f - 0.3f * static_cast<float>(p) : 0.3f; }

TEST(ResultDisplayHotspots, AHotspotRunDrawsTheElementsOfItsHotspots) {
    RunFolder folder("resultdisplay_hotspots");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "HOT", "NEW",
                          "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                          "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\nEXIT\n")
                  .status,
              0);
    {
        ModelReader edit;
        ASSERT_EQ(edit.OpenInPlace(folder.File("HOT.MOD")), 0);
        ASSERT_EQ(edit.OpenSuperelement(), 0);
        ASSERT_TRUE(program_test::WriteHotspotRun("H1", 2, &HotspotUsage));
        // The run's hotspot list, as a hotspot run keeps it.
        const prints::FieldRef runHot = prints::Field("RUN.HOT"), hotNme = prints::Field("HOT.NME");
        std::vector<std::int32_t> hotspots = prints::CreationOrder(hotNme.table);
        ASSERT_EQ(hotspots.size(), 2u);
        const std::int32_t run = prints::FindKey(prints::Field("RUN.NAM"), support::RightJustified("H1", 8));
        ASSERT_GT(run, 0);
        std::int32_t n = 2;
        database::DEDYIA(database::JPUT, runHot.table, run, runHot.field, 1, n, hotspots);
        ASSERT_EQ(edit.Close(), 0);
    }
    const ProgramResult hot = RunCommands(folder.Path(), "HOT", "OLD",
                                          "SET PLOT COLOUR ON FORMAT SVG NAME HOTSPOTS ;\n"
                                          "DISPLAY FATIGUE-CHECK-RESULTS RUN H1 PARAMETER MAX-USAGE-FACTOR RANGE "
                                          "ABOVE ABOVE-LIMIT 0.5 ;\n"
                                          "PLOT\nEXIT\n");
    EXPECT_EQ(hot.status, 0) << hot.out << hot.err;
    ASSERT_TRUE(fs::exists(folder.File("HOTSPOTS.svg"))) << hot.out;
    testing_support::ExpectSvgReaders(folder.File("HOTSPOTS.svg"));
    if (testing_support::HaveTool("rsvg-convert")) ExpectLooksLike(folder.File("HOTSPOTS.svg.png"), "hotspots.png");
}

// A hotspot run whose hotspots were deleted afterwards: the run is still listed, but its results
// cannot be placed on the model.
TEST(ResultDisplayHotspots, ARunWhoseHotspotsAreGoneDrawsNothing) {
    RunFolder folder("resultdisplay_nohotspots");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "HOT", "NEW",
                          "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                          "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\nEXIT\n")
                  .status,
              0);
    {
        ModelReader edit;
        ASSERT_EQ(edit.OpenInPlace(folder.File("HOT.MOD")), 0);
        ASSERT_EQ(edit.OpenSuperelement(), 0);
        ASSERT_TRUE(program_test::WriteHotspotRun("H1", 2, &HotspotUsage));
        ASSERT_EQ(edit.Close(), 0);
    }
    const ProgramResult gone = RunCommands(folder.Path(), "HOT", "OLD",
                                           "DELETE HOTSPOT HOTSPOTS ( HS1 HS2 ) ;\n"
                                           "SET PLOT FORMAT POSTSCRIPT NAME NOHOT ;\n"
                                           "DISPLAY FATIGUE-CHECK-RESULTS RUN H1 PARAMETER MAX-USAGE-FACTOR RANGE "
                                           "ABOVE ABOVE-LIMIT 0.5 ;\n"
                                           "DISPLAY SUPERELEMENT\nPLOT\nEXIT\n");
    // Nothing to draw is not a failure: the command file goes on to its end.
    EXPECT_EQ(gone.status, 0) << gone.out << gone.err;
    EXPECT_NE(gone.out.find("** Display of hotspot results for run H1: Hotspot table is empty"), std::string::npos)
        << gone.out;
    EXPECT_NE(gone.out.find("Number of Nodes......... :    195", gone.out.find("DISPLAY SUPERELEMENT")),
              std::string::npos)
        << gone.out;
    EXPECT_TRUE(fs::exists(folder.File("NOHOT.PS"))) << gone.out;
}

TEST(ResultDisplayRefusals, DisplayBeforeTransfer) {
    RunFolder folder("resultdisplay_early");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    // Before FILE TRANSFER there is no superelement to draw.
    const ProgramResult early = RunCommands(folder.Path(), "EARLY", "NEW", "DISPLAY SUPERELEMENT\nEXIT\n");
    EXPECT_EQ(early.status, 1) << early.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
