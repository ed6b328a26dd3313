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
#include "fatigue/check/run_members.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"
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

// A PostScript plot as a list of its lines, the clock and the plot's own name
// masked and the lines sorted (the elements may come in another order).
std::vector<std::string> PlotLines(const std::string& path, const std::string& name) {
    static const std::regex clock(R"(\d\d:\d\d(:\d\d)?)");
    std::string text = std::regex_replace(MaskDatesAndTimes(ReadFile(path)), clock, "<time>");
    text = std::regex_replace(text, std::regex(name), "<name>");
    std::vector<std::string> lines = Lines(text);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The paths of an SVG plot in their drawing order: the fill ("none" for a stroke) and the stroke.
struct SvgPath {
    std::string fill, stroke;
};
std::vector<SvgPath> SvgPaths(const std::string& path) {
    static const std::regex kPath(R"re(<path ([^>]*?)d=)re"), kFill(R"re(fill="([^"]*)")re"),
        kStroke(R"re(stroke="([^"]*)")re");
    const std::string text = ReadFile(path);
    std::vector<SvgPath> paths;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPath); it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[1];
        std::smatch m;
        SvgPath p;
        p.fill = std::regex_search(attributes, m, kFill) ? m[1].str() : "none";
        p.stroke = std::regex_search(attributes, m, kStroke) ? m[1].str() : "none";
        paths.push_back(p);
    }
    return paths;
}

// The element labels of a result display (white on the blue faces, each on a patch of its face's
// colour drawn just before it; in the hidden display, whose grey faces they do not sit on, the
// text colour of the element nodes, cyan) come after the last surface of the model (a fill in a
// colour other than the white background of the legend box, and not a label's patch): no element
// drawn later covers them.
void ExpectLabelsOverTheModel(const std::string& svg) {
    const std::vector<SvgPath> paths = SvgPaths(svg);
    const auto isLabel = [](const SvgPath& p) {
        return p.fill == "none" && (p.stroke == "#00ffff" || p.stroke == "#ffffff");
    };
    std::vector<bool> patch(paths.size(), false);
    for (std::size_t i = 0; i + 1 < paths.size(); ++i) patch[i] = paths[i].fill != "none" && isLabel(paths[i + 1]);
    const auto isSurface = [&](const SvgPath& p) {
        const auto i = static_cast<std::size_t>(&p - paths.data());
        return !patch[i] && p.fill != "none" && p.fill != "#ffffff";
    };
    const auto firstLabel = std::find_if(paths.begin(), paths.end(), isLabel);
    const auto lastSurface = std::find_if(paths.rbegin(), paths.rend(), isSurface);
    ASSERT_NE(firstLabel, paths.end()) << svg << ": no label";
    ASSERT_NE(lastSurface, paths.rend()) << svg << ": no surface";
    EXPECT_EQ(std::count_if(firstLabel, paths.end(), isSurface), 0)
        << svg << ": surfaces drawn over the labels; the last surface is path " << (paths.rend() - lastSurface - 1)
        << ", the first label path " << (firstLabel - paths.begin());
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
    static ProgramResult Again(const std::string& commands, RunFolder& again) {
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
    const ProgramResult run = Again("SET PLOT COLOUR OFF FORMAT POSTSCRIPT NAME AGAIN ;\nPLOT\nEXIT\n", again);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_TRUE(fs::exists(again.File("AGAIN.PS"))) << run.out;
    // The same strokes and texts.
    const std::vector<std::string> a = PlotLines(folder_->File("RESULTS.PS"), "RESULTS"),
                                   b = PlotLines(again.File("AGAIN.PS"), "AGAIN");
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "the replot differs from the first plot";
}

TEST_F(ResultDisplayRuns, ViewChangesRedrawWithoutPicks) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("resultdisplay_view");
    const ProgramResult run = Again(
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
    const ProgramResult run = Again(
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

// Beams (two-node, type 15) added to the model with usage records of the run, as a run over
// shells and beams leaves them: the element check itself takes solids and shells only. Their
// internal element numbers follow those of the shells. The first beam's number, 0 when the
// records were not written.
std::int32_t AddBeamsToRun(const std::string& runName, std::int32_t beams) {
    namespace db = database;
    const std::int32_t run = prints::FindKey(prints::Field("RUN.NAM"), support::RightJustified(runName, 8));
    const prints::FieldRef memNam = prints::Field("MEM.NAM"), useRun = prints::Field("USE.RUN");
    if (run <= 0 || !memNam.Known() || !useRun.Known()) return 0;
    // The check-point kind the run's records hold.
    std::string fcp;
    for (std::int32_t use : prints::CreationOrder(useRun.table))
        if (prints::GetInt(useRun, use) == run) {
            fcp = prints::GetText(prints::Field("USE.FCP"), use, 15);
            break;
        }
    if (fcp.empty()) return 0;
    const std::int32_t first = prints::RecordCount(memNam) + 1;
    std::vector<std::int32_t> members;
    for (std::int32_t e = first; e < first + beams; ++e) {
        std::int32_t t = 0, record = db::JNOADR, st = 0;
        const std::array<std::int32_t, 2> sizes{3, 3};
        const std::array<std::int32_t, 2> ids{db::LookUpFieldId("MEM.CON", t), db::LookUpFieldId("MEM.MAT", t)};
        db::DSRECV(memNam.table, 2, sizes, ids, record, st);
        if (st != 0 || record == db::JNOADR) return 0;
        std::string name = support::RightJustified(std::to_string(e), 8);
        std::int32_t l8 = 8, type = 15, points = 2, three = 3;
        db::DSCHR1(db::JPUT, memNam.table, record, memNam.field, name, l8);
        db::DSINT1(db::JPUT, memNam.table, record, db::LookUpFieldId("MEM.TYP", t), type);
        db::DSINT1(db::JPUT, memNam.table, record, db::LookUpFieldId("MEM.NSP", t), points);
        std::vector<std::int32_t> con{e, e, e};
        db::DSIAR1(db::JPUT, memNam.table, record, ids[0], con, three, three);
        members.push_back(record);
        std::int32_t use = db::JNOADR;
        db::DSRECN(useRun.table, use, st);
        if (st != 0 || use == db::JNOADR) return 0;
        std::int32_t l15 = 15, position = 1, owner = run;
        float usage = 0.9f;
        db::DSINT1(db::JPUT, useRun.table, use, useRun.field, owner);
        db::DSCHR1(db::JPUT, useRun.table, use, db::LookUpFieldId("USE.FCP", t), fcp, l15);
        l8 = 8;
        db::DSCHR1(db::JPUT, useRun.table, use, db::LookUpFieldId("USE.MEM", t), name, l8);
        db::DSINT1(db::JPUT, useRun.table, use, db::LookUpFieldId("USE.POS", t), position);
        db::DSREA1(db::JPUT, useRun.table, use, db::LookUpFieldId("USE.REA", t), usage);
    }
    std::int32_t st = 0;
    fatigue::KBRSUB("MEM", run, members, st);
    return st == 0 ? first : 0;
}

TEST_F(ResultDisplayRuns, BeamsOfARunAreNotedOnceAndTheShellsDrawnAsWithoutThem) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("resultdisplay_beams");
    for (const char* f : {"PANEL.VQN", "RES.MOD"}) ASSERT_TRUE(CopyFile(folder_->File(f), again.File(f)));
    std::int32_t beam = 0;
    {
        ModelReader edit;
        ASSERT_EQ(edit.OpenInPlace(again.File("RES.MOD")), 0);
        ASSERT_EQ(edit.OpenSuperelement(), 0);
        beam = AddBeamsToRun("R1", 2);
        ASSERT_GT(beam, 0);
        ASSERT_EQ(edit.Close(), 0);
    }
    // The part results of a run: the display, its plot and a second display of another
    // parameter each walk both beams.
    const ProgramResult run = RunCommands(again.Path(), "RES", "OLD",
                                          "DISPLAY FATIGUE-CHECK-RESULTS RUN R1 PARAMETER USAGE-FACTOR RANGE ABOVE "
                                          "ABOVE-LIMIT 0.5 ;\n"
                                          "SET PLOT COLOUR OFF FORMAT POSTSCRIPT NAME BEAMS ;\n"
                                          "PLOT\n"
                                          "DISPLAY FATIGUE-CHECK-RESULTS RUN R1 PARAMETER FATIGUE-LIFE RANGE BELOW "
                                          "BELOW-LIMIT 100 ;\n"
                                          "EXIT\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Occurrences(run.out, "Element type is not available for display in KALBRO."), 1) << run.out;
    // An information, not a warning.
    EXPECT_EQ(Occurrences(run.out, "\n      Element type is not available for display in KALBRO.\n"), 1) << run.out;
    char line[80];
    std::snprintf(line, sizeof line, "         Element number:%6d   Element type:  15", static_cast<int>(beam));
    EXPECT_EQ(Occurrences(run.out, line), 1) << line << "\n" << run.out;
    EXPECT_EQ(Occurrences(run.out, "Element number:"), 1) << run.out;
    // The shells are drawn as the first session drew them before the beams were added.
    ASSERT_TRUE(fs::exists(again.File("BEAMS.PS"))) << run.out;
    const std::vector<std::string> before = PlotLines(folder_->File("RESULTS.PS"), "RESULTS"),
                                   after = PlotLines(again.File("BEAMS.PS"), "BEAMS");
    EXPECT_GT(after.size(), 1000u);
    EXPECT_TRUE(before == after) << "the shells are not drawn as without the beams";
}

TEST_F(ResultDisplayRuns, TheLabelsAreDrawnOverTheModel) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    ASSERT_TRUE(fs::exists(folder_->File("COLOURS.svg"))) << first_->out;
    ExpectLabelsOverTheModel(folder_->File("COLOURS.svg"));
    // The wireframe is picked later, so its display warns of nothing.
    EXPECT_EQ(Occurrences(first_->out, "cannot be used when hidden display is enabled."), 0) << first_->out;
}

// Hidden surfaces: the labels come after the polygons sorted by depth, and neither the displays
// nor their refresh and plot warn that picks cannot be made (no pick is asked).
TEST_F(ResultDisplayRuns, HiddenSurfacesDrawTheLabelsLastWithoutAWarningOfPicks) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("resultdisplay_hidden");
    const ProgramResult run = Again(
        "DISPLAY PRESENTATION MODE HIDDEN-SURFACE ;\n"
        "DISPLAY FATIGUE-CHECK-RESULTS RUN R1 PARAMETER USAGE-FACTOR RANGE ABOVE ABOVE-LIMIT 0.5 ;\n"
        "VIEW ROTATE-UP ANGLE 10 ;\n"
        "SET PLOT COLOUR ON FORMAT SVG NAME HIDDEN ;\n"
        "PLOT\n"
        "DISPLAY SUPERELEMENT\n"
        "EXIT\n",
        again);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_GE(Occurrences(run.out, "Hidden display created using"), 3) << run.out;
    EXPECT_EQ(Occurrences(run.out, "cannot be used when hidden display is enabled."), 0) << run.out;
    ASSERT_TRUE(fs::exists(again.File("HIDDEN.svg"))) << run.out;
    testing_support::ExpectSvgReaders(again.File("HIDDEN.svg"));
    ExpectLabelsOverTheModel(again.File("HIDDEN.svg"));
    if (testing_support::HaveTool("rsvg-convert")) ExpectLooksLike(again.File("HIDDEN.svg.png"), "results_hidden.png");
}

// A view change before any display has no display to change: a warning, the command fails, and
// nothing is drawn (the model's extent is not even read).
TEST_F(ResultDisplayRuns, AViewChangeBeforeAnyDisplayIsRefused) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("resultdisplay_firstview");
    const ProgramResult run = Again("VIEW FRAME\nEXIT\n", again);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(Occurrences(run.out, "No display to change: give DISPLAY first."), 1) << run.out;
    EXPECT_FALSE(run.Has("Programming error")) << run.out;
    // The model's extent is read once, at the opening; a display would read it again.
    EXPECT_EQ(Occurrences(run.out, "Number of Nodes"), 1) << run.out;
}

// Without colours a plot is a line drawing: the surfaces take the background, the edges and the
// labels are black. A small panel of the check's own with the demo's commands, so that the labels
// leave the page mostly white: at most 6 % of the page is dark at 60 dpi.
TEST(ResultDisplayMonochrome, APlotWithoutColoursIsALineDrawing) {
    if (!testing_support::NeedReader("gs")) return;
    RunFolder folder("resultdisplay_mono");
    interface_file::PanelParameters panel = SmallPanel();
    panel.directions = 4;  // the demo's four wave directions
    ASSERT_EQ(WritePanelKinds(folder.Path(), "PANEL", panel), 0);
    const ProgramResult run = RunCommands(folder.Path(), "MONO", "NEW",
                                          DemoCheck() +
                                              "DISPLAY FATIGUE-CHECK-RESULTS RUN R1 PARAMETER USAGE-FACTOR RANGE "
                                              "ABOVE ABOVE-LIMIT 0.5 ;\n"
                                              "SET PLOT COLOUR OFF FORMAT POSTSCRIPT NAME MONO ;\n"
                                              "PLOT\n"
                                              "SET PLOT COLOUR ON FORMAT POSTSCRIPT NAME COLOUR ;\n"
                                              "PLOT\n"
                                              "EXIT\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const double mono = testing_support::DarkShare(folder.File("MONO.PS")),
                 colour = testing_support::DarkShare(folder.File("COLOUR.PS"));
    ASSERT_GE(mono, 0.0);
    ASSERT_GE(colour, 0.0);
    EXPECT_LE(mono, 0.06) << "dark share of the page without colours";
    // In colour the surfaces are filled (blue, dark in grey): the line drawing is lighter.
    EXPECT_LT(mono, colour);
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
        if (!c.afterTheRun) {
            ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
        }
        const ProgramResult run = c.afterTheRun
                                      ? Again(c.commands + "EXIT\n", folder)
                                      : RunCommands(folder.Path(), "RES", "NEW", transfer + c.commands + "EXIT\n");
        EXPECT_EQ(run.status, c.exitStatus) << c.name << "\n" << run.out;
        if (c.message != nullptr) {
            EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << c.name << "\n" << run.out << run.err;
        }
        EXPECT_FALSE(fs::exists(folder.File("NOTHING.PS"))) << run.out;
        // The destination is the display device again.
        ModelReader model;
        ASSERT_EQ(model.Open(folder.File("RES.MOD"), folder.Path()), 0) << c.name;
        EXPECT_EQ(model.IntegerSetting("DISP DESTINA"), 1) << c.name;
    }
}

TEST_F(ResultDisplayRuns, AModelWhoseResultsFileIsGoneIsNotDrawn) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    // The model alone, without the results file it was transferred from.
    for (const char* commands : {"DISPLAY SUPERELEMENT", "SET PLOT FORMAT POSTSCRIPT NAME GONE ;\nPLOT"}) {
        RunFolder gone("resultdisplay_gone");
        ASSERT_TRUE(CopyFile(folder_->File("RES.MOD"), gone.File("RES.MOD")));
        const ProgramResult run = RunCommands(gone.Path(), "RES", "OLD", std::string(commands) + "\nEXIT\n");
        EXPECT_EQ(run.status, 1) << commands << "\n" << run.out << run.err;
        EXPECT_TRUE(run.Has("I Cannot Find Results File")) << commands << "\n" << run.out;
        EXPECT_TRUE(run.Has("KBDISP: Error returned from KBMEXT")) << commands << "\n" << run.out;
        EXPECT_FALSE(run.Has("Number of Nodes")) << commands << "\n" << run.out;
        ModelReader model;
        ASSERT_EQ(model.Open(gone.File("RES.MOD"), gone.Path()), 0) << commands;
        EXPECT_EQ(model.IntegerSetting("DISP DESTINA"), 1) << commands;
    }
}

float HotspotUsage(std::int32_t h, std::int32_t p) { return h == 0 ? 1.2f - 0.3f * static_cast<float>(p) : 0.3f; }

// The transferred example in HOT.MOD with the hotspot run H1 of two hotspots, its hotspot list
// kept as a hotspot run keeps it.
void HotspotRunModel(RunFolder& folder) {
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "HOT", "NEW",
                          "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                          "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\nEXIT\n")
                  .status,
              0);
    ModelReader edit;
    ASSERT_EQ(edit.OpenInPlace(folder.File("HOT.MOD")), 0);
    ASSERT_EQ(edit.OpenSuperelement(), 0);
    ASSERT_TRUE(program_test::WriteHotspotRun("H1", 2, &HotspotUsage));
    const prints::FieldRef runHot = prints::Field("RUN.HOT"), hotNme = prints::Field("HOT.NME");
    std::vector<std::int32_t> hotspots = prints::CreationOrder(hotNme.table);
    ASSERT_EQ(hotspots.size(), 2u);
    const std::int32_t run = prints::FindKey(prints::Field("RUN.NAM"), support::RightJustified("H1", 8));
    ASSERT_GT(run, 0);
    std::int32_t n = 2;
    database::DEDYIA(database::JPUT, runHot.table, run, runHot.field, 1, n, hotspots);
    ASSERT_EQ(edit.Close(), 0);
}

TEST(ResultDisplayHotspots, AHotspotRunDrawsTheElementsOfItsHotspots) {
    RunFolder folder("resultdisplay_hotspots");
    ASSERT_NO_FATAL_FAILURE(HotspotRunModel(folder));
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
    ASSERT_NO_FATAL_FAILURE(HotspotRunModel(folder));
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
    // Before FILE TRANSFER there is nothing to draw: each request says so and fails, and the
    // command file ends there.
    struct Early {
        const char* commands;
        const char* message;
    };
    const Early cases[] = {
        {"DISPLAY SUPERELEMENT", "WARNING - This database does not contain any superelements."},
        {"SET PLOT FORMAT SVG NAME EARLY ;\nPLOT", "WARNING - This database does not contain any superelements."},
        {"VIEW FRAME", "WARNING - The database containing the VQN file"},
    };
    for (const Early& c : cases) {
        const ProgramResult early = RunCommands(folder.Path(), "EARLY", "NEW", std::string(c.commands) + "\nEXIT\n");
        EXPECT_EQ(early.status, 1) << c.commands << "\n" << early.out;
        EXPECT_TRUE(early.Has(c.message)) << c.commands << "\n" << early.out;
        EXPECT_FALSE(early.Has("FATAL")) << c.commands << "\n" << early.out;
        EXPECT_TRUE(early.Has("Your KALBRO session is terminated")) << c.commands << "\n" << early.out;
        EXPECT_FALSE(fs::exists(folder.File("EARLY.svg"))) << c.commands;
        ModelReader model;
        ASSERT_EQ(model.Open(folder.File("EARLY.MOD"), folder.Path()), 0) << c.commands;
        EXPECT_EQ(model.IntegerSetting("DISP DESTINA"), 1) << c.commands;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
