// What `make demo` writes, made as it makes it: the demo session on the shipped example, then
// examples/demo_plots.jnl on the reopened model. The five files the Makefile names are there; the
// plots render with Ghostscript and librsvg; the result display is in colour with failing
// (red) and passing (green) elements; the VTF file passes the reader and holds one usage factor
// per element, the list file's. The demo's result display plotted without colours is a line
// drawing that leaves the page mostly white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "application/display/vtf_reader.h"
#include "common/plot_readers.h"
#include "common/png_pictures.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(KALBRO_TEST_DATA) + "/../../examples/";

// The demo's result display (the display commands of demo_plots.jnl) plotted to PostScript
// without colours (MONO.PS) and with them (COLOUR.PS), on the A4 page of the demo's plots.
std::string ResultDisplayPlots() {
    std::string commands;
    for (const std::string& line : Lines(ReadFile(kExamples + "demo_plots.jnl")))
        if (line.rfind("DISPLAY FATIGUE-CHECK-RESULTS", 0) == 0) commands += line + "\n";
    return commands +
           "SET PLOT COLOUR OFF FORMAT POSTSCRIPT PAGE-SIZE A4 PREFIX ' ' NAME MONO ;\n"
           "PLOT\n"
           "SET PLOT COLOUR ON FORMAT POSTSCRIPT PAGE-SIZE A4 PREFIX ' ' NAME COLOUR ;\n"
           "PLOT\n"
           "SET PLOT COLOUR OFF FORMAT SVG PAGE-SIZE A4 PREFIX ' ' NAME MONO ;\n"
           "PLOT\n"
           // The labels of the worst elements alone (the demo's largest usage factor is 5.32).
           "DISPLAY FATIGUE-CHECK-RESULTS RUN R1 PARAMETER MAX-USAGE-FACTOR RANGE ABOVE ABOVE-LIMIT 5.3 ;\n"
           "SET PLOT COLOUR ON FORMAT SVG PAGE-SIZE A4 PREFIX ' ' NAME WORST ;\n"
           "PLOT\n"
           "EXIT\n";
}

namespace ts = testing_support;

// The labels of a colour SVG of the result display (strokes in white, the text colour on the
// blue faces), each with the patch of its face's colour drawn just before it.
struct DrawnLabel {
    ts::SvgPathData text, patch;
};
std::vector<DrawnLabel> LabelsOf(const std::string& svg) {
    const std::vector<ts::SvgPathData> paths = ts::ReadSvgPaths(svg);
    std::vector<DrawnLabel> labels;
    for (std::size_t i = 1; i < paths.size(); ++i)
        if (paths[i].fill == "none" && paths[i].stroke == "#ffffff" && paths[i - 1].fill != "none")
            labels.push_back({paths[i], paths[i - 1]});
    return labels;
}

// The usage factor of every element row of the list file.
std::map<int, double> ListedUsage(const std::string& list) {
    static const std::regex kRow(R"(^ (\d+) +\*?(?:PASS|FAIL) +(\S+) .*$)");
    std::map<int, double> usage;
    for (const std::string& line : Lines(list)) {
        std::smatch m;
        if (std::regex_match(line, m, kRow)) usage[std::stoi(m[1].str())] = std::stod(m[2].str());
    }
    return usage;
}

class DemoOutputs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<RunFolder>("demo_outputs");
        ASSERT_TRUE(CopyFile(ShippedExampleFile(), folder_->File("PANEL.VQN")));
        for (const char* f : {"demo.jnl", "demo_plots.jnl"}) ASSERT_TRUE(CopyFile(kExamples + f, folder_->File(f)));
        check_ = std::make_unique<ProgramResult>(
            RunProgram(folder_->Path(), {"/NAME=DEMO", "/STATUS=NEW", "/COMMAND-FILE=demo.jnl"}));
        plots_ = std::make_unique<ProgramResult>(
            RunProgram(folder_->Path(), {"/NAME=DEMO", "/STATUS=OLD", "/COMMAND-FILE=demo_plots.jnl"}));
        ASSERT_TRUE(WriteFile(folder_->File("results_ps.jnl"), ResultDisplayPlots()));
        pages_ = std::make_unique<ProgramResult>(
            RunProgram(folder_->Path(), {"/NAME=DEMO", "/STATUS=OLD", "/COMMAND-FILE=results_ps.jnl"}));
    }
    static void TearDownTestSuite() {
        check_.reset();
        plots_.reset();
        pages_.reset();
        folder_.reset();
    }
    static std::unique_ptr<RunFolder> folder_;
    static std::unique_ptr<ProgramResult> check_, plots_, pages_;
};
std::unique_ptr<RunFolder> DemoOutputs::folder_;
std::unique_ptr<ProgramResult> DemoOutputs::check_;
std::unique_ptr<ProgramResult> DemoOutputs::plots_;
std::unique_ptr<ProgramResult> DemoOutputs::pages_;

TEST_F(DemoOutputs, BothSessionsEndWellAndWriteTheFilesTheMakefileNames) {
    ASSERT_EQ(check_->status, 0) << check_->out << check_->err;
    ASSERT_EQ(plots_->status, 0) << plots_->out << plots_->err;
    for (const char* text :
         {"Closed plot file: SNCURVES.PS", "Closed plot file: SNCURVES.svg", "Closed plot file: RESULTS.svg",
          "Print of fatigue results to VTF file for run R1 completed"})
        EXPECT_TRUE(plots_->Has(text)) << text << "\n" << plots_->out;
    const std::string makefile = ReadFile(std::string(KALBRO_TEST_DATA) + "/../../Makefile");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(makefile, m, std::regex(R"(\nDEMO_OUTPUTS = ([^\n]+)\n)")));
    std::istringstream names(m[1].str());
    std::vector<std::string> outputs;
    for (std::string n; names >> n;) outputs.push_back(n);
    EXPECT_EQ(outputs,
              (std::vector<std::string>{"DEMO.LIS", "SNCURVES.PS", "SNCURVES.svg", "RESULTS.svg", "DEMO.vtf"}));
    for (const std::string& f : outputs) EXPECT_GT(fs::file_size(folder_->File(f)), 100u) << f;
}

TEST_F(DemoOutputs, ThePlotsRender) {
    testing_support::ExpectGhostscriptReads(folder_->File("SNCURVES.PS"));
    testing_support::ExpectSvgReaders(folder_->File("SNCURVES.svg"));
    testing_support::ExpectSvgReaders(folder_->File("RESULTS.svg"));
    // In colour, one edge colour an element: red where its usage factor is 1 or more, yellow in
    // the display's range (above 0.5), green below it; as many red as the list file fails.
    const std::string svg = ReadFile(folder_->File("RESULTS.svg"));
    auto count = [&](const std::string& colour) {
        std::size_t n = 0;
        for (std::size_t at = svg.find(colour); at != std::string::npos; at = svg.find(colour, at + 1)) ++n;
        return n;
    };
    const std::map<int, double> listed = ListedUsage(ReadFile(folder_->File("DEMO.LIS")));
    const auto failed = std::count_if(listed.begin(), listed.end(), [](const auto& e) { return e.second >= 1.0; });
    const auto between =
        std::count_if(listed.begin(), listed.end(), [](const auto& e) { return e.second > 0.5 && e.second < 1.0; });
    EXPECT_GT(failed, 0);
    EXPECT_EQ(count("stroke=\"#ff0000\""), static_cast<std::size_t>(failed));
    EXPECT_EQ(count("stroke=\"#ffff00\""), static_cast<std::size_t>(between));
    EXPECT_EQ(count("stroke=\"#00ff00\""), listed.size() - static_cast<std::size_t>(failed + between));
}

// Without colours the result display is a line drawing: rendered at 60 dpi to 8-bit grey, at most
// 6 % of the page is darker than grey 128, less than the page in colour (whose filled elements
// are dark in grey). It loses nothing: both pages write the same characters.
TEST_F(DemoOutputs, TheResultDisplayWithoutColoursIsALineDrawing) {
    ASSERT_EQ(pages_->status, 0) << pages_->out << pages_->err;
    for (const char* text : {"Closed plot file: MONO.PS", "Closed plot file: COLOUR.PS"})
        ASSERT_TRUE(pages_->Has(text)) << text << "\n" << pages_->out;
    if (!testing_support::NeedReader("gs")) return;
    testing_support::ExpectGhostscriptReads(folder_->File("MONO.PS"));
    const double mono = testing_support::DarkShare(folder_->File("MONO.PS")),
                 colour = testing_support::DarkShare(folder_->File("COLOUR.PS"));
    ASSERT_GE(mono, 0.0);
    ASSERT_GE(colour, 0.0);
    EXPECT_LE(mono, 0.06) << "dark share of the page without colours";
    EXPECT_LT(mono, colour);
    // The character strokes of the page (the labels, the legend and the head band), one path each.
    // The pages hold the same labels; only the words of the verdict lines differ ("Thick",
    // "Dashed", "Thin" without colours, "Red", "Yellow", "Green" with them: six strokes more).
    const auto strokes = [](const std::string& plot) { return Occurrences(ReadFile(plot), " GpR\n"); };
    EXPECT_GT(strokes(folder_->File("MONO.PS")), 168);
    EXPECT_EQ(strokes(folder_->File("MONO.PS")), strokes(folder_->File("COLOUR.PS")) + 6);
    // The page as it was looked at (rendered at 100 dpi); the date of the head band may differ.
    testing_support::ExpectLikeGolden(folder_->File("MONO.PS-page-1.png"),
                                      std::string(KALBRO_TEST_DATA) + "/display/demo_results_mono.png", 0.01, 64);
}

// Without colours the verdicts are told by the edges' line style, through the kernel's line type
// and width: in the PostScript file one thick width (6, four times the normal 1.5) for each
// failing element, one thin width (0.75) for each passing one and the dash pattern for the ones
// in the range; in the SVG file the same widths (31.2 and 3.9 against the normal 7.8) and dash
// arrays, path by path. In colour none of them is written. Rendered at 60 dpi, the pixels along a
// failing edge are darker than along a passing one.
TEST_F(DemoOutputs, WithoutColoursTheVerdictsAreToldByTheLineStyle) {
    ASSERT_EQ(pages_->status, 0) << pages_->out << pages_->err;
    const std::map<int, double> listed = ListedUsage(ReadFile(folder_->File("DEMO.LIS")));
    const auto failed = static_cast<std::size_t>(
        std::count_if(listed.begin(), listed.end(), [](const auto& e) { return e.second >= 1.0; }));
    const auto between = static_cast<std::size_t>(
        std::count_if(listed.begin(), listed.end(), [](const auto& e) { return e.second > 0.5 && e.second < 1.0; }));
    const std::size_t passed = listed.size() - failed - between;
    ASSERT_GT(failed, 0u);
    ASSERT_GT(between, 0u);
    ASSERT_GT(passed, 0u);
    const auto occurrences = [](const std::string& text, const char* part) {
        return static_cast<std::size_t>(Occurrences(text, part));
    };
    const std::string mono = ReadFile(folder_->File("MONO.PS")), colour = ReadFile(folder_->File("COLOUR.PS"));
    EXPECT_EQ(occurrences(mono, "\n6 SlW\n"), failed);
    EXPECT_EQ(occurrences(mono, "\n0.75 SlW\n"), passed);
    // The dash pattern is written when the line type changes to it (not again for the next element
    // in the range).
    EXPECT_GT(occurrences(mono, "\n4 30 Ldef\n"), 0u);
    EXPECT_LE(occurrences(mono, "\n4 30 Ldef\n"), between);
    for (const char* attribute : {"\n6 SlW\n", "\n0.75 SlW\n", "\n4 30 Ldef\n"})
        EXPECT_EQ(occurrences(colour, attribute), 0u) << attribute;

    ASSERT_TRUE(fs::exists(folder_->File("MONO.svg"))) << pages_->out;
    std::vector<ts::SvgPathData> thick, dashed, thin;
    for (const ts::SvgPathData& p : ts::ReadSvgPaths(folder_->File("MONO.svg"))) {
        if (p.fill != "none" || p.stroke != "#000000" || p.segments.size() < 4) continue;
        if (p.dashed)
            dashed.push_back(p);
        else if (p.width > 30.0)
            thick.push_back(p);
        else if (p.width < 4.0)
            thin.push_back(p);
    }
    EXPECT_EQ(thick.size(), failed);
    EXPECT_EQ(dashed.size(), between);
    EXPECT_EQ(thin.size(), passed);

    if (!ts::NeedReader("rsvg-convert") || !ts::HavePng()) return;
    const std::string png = folder_->File("MONO.svg.60.png");
    const ts::ToolRun render = ts::RunTool("rsvg-convert --dpi-x 60 --dpi-y 60 --background-color white -o '" + png +
                                           "' '" + folder_->File("MONO.svg") + "'");
    ASSERT_EQ(render.status, 0) << render.err;
    ts::Picture page;
    std::string reason;
    ASSERT_TRUE(ts::ReadPng(png, page, reason)) << reason;
    // The A4 page at 60 dpi; the SVG's view box is 11584 by 8191.
    EXPECT_NEAR(page.width, 702, 1);
    const double sx = page.width / 11584.0, sy = page.height / 8191.0;
    // The dark pixels within two pixels of the quarter, middle and three-quarter points of every
    // side, on average over the elements of a kind.
    const auto darkAlong = [&](const std::vector<ts::SvgPathData>& paths) {
        double dark = 0.0;
        int samples = 0;
        for (const ts::SvgPathData& p : paths)
            for (const auto& s : p.segments)
                for (const double t : {0.25, 0.5, 0.75}) {
                    const int cx = static_cast<int>(std::lround((s[0] + t * (s[2] - s[0])) * sx));
                    const int cy = static_cast<int>(std::lround((s[1] + t * (s[3] - s[1])) * sy));
                    for (int y = cy - 2; y <= cy + 2; ++y)
                        for (int x = cx - 2; x <= cx + 2; ++x) {
                            if (x < 0 || y < 0 || x >= page.width || y >= page.height) continue;
                            const std::size_t at = 3 * (static_cast<std::size_t>(y) * page.width + x);
                            const int grey = (page.rgb[at] + page.rgb[at + 1] + page.rgb[at + 2]) / 3;
                            dark += grey < 128 ? 1.0 : 0.0;
                        }
                    ++samples;
                }
        return samples > 0 ? dark / samples : 0.0;
    };
    const double failing = darkAlong(thick), passing = darkAlong(thin);
    EXPECT_GT(failing, 1.5 * passing) << "dark pixels around a point of a failing edge " << failing
                                      << ", of a passing edge " << passing;
}

// In colour the labels are white on the blue faces, each on a patch of its face's colour; no
// label's box overlaps another's, and every label lies within its box. The label of the worst
// element (the one a display of the values above 5.3 draws) is among them.
TEST_F(DemoOutputs, TheLabelsOfTheResultDisplayDoNotOverlap) {
    ASSERT_EQ(plots_->status, 0) << plots_->out << plots_->err;
    const std::vector<DrawnLabel> labels = LabelsOf(folder_->File("RESULTS.svg"));
    ASSERT_GT(labels.size(), 40u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto box = labels[i].patch.Box(), text = labels[i].text.Box();
        EXPECT_EQ(labels[i].patch.fill, "#0000ff") << "label " << i;
        EXPECT_TRUE(text[0] >= box[0] && text[1] >= box[1] && text[2] <= box[2] && text[3] <= box[3])
            << "label " << i << " reaches out of its box";
        for (std::size_t j = 0; j < i; ++j) {
            const auto other = labels[j].patch.Box();
            EXPECT_FALSE(box[0] < other[2] && other[0] < box[2] && box[1] < other[3] && other[1] < box[3])
                << "labels " << j << " and " << i << " overlap";
        }
    }
    ASSERT_EQ(pages_->status, 0) << pages_->out << pages_->err;
    const std::vector<DrawnLabel> worst = LabelsOf(folder_->File("WORST.svg"));
    ASSERT_FALSE(worst.empty());
    for (const DrawnLabel& w : worst)
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](const DrawnLabel& l) { return l.text.shape == w.text.shape; }))
            << "the label of a worst element is left out: " << w.text.shape;
}

// The PostScript file's header, line by line as the driver lays it out (the date of the day in
// its place), before the first page: nothing changed, doubled or put between its lines.
TEST_F(DemoOutputs, ThePostScriptHeaderKeepsItsLinesInTheirOrder) {
    ASSERT_EQ(plots_->status, 0) << plots_->out << plots_->err;
    const std::vector<std::string> lines = Lines(ReadFile(folder_->File("SNCURVES.PS")));
    const std::vector<std::string> header = {
        "%!PS-Adobe-2.0 EPSF-1.2",
        "%%Title: ZOPL-F PostScript file",
        "%%Creator: QUELM(ZOPL-F)",
        "%%CreationDate: <date>",
        "%%For: ?",
        "%%Pages: (atend)",
        "%%BoundingBox: (atend)",
        "%%EndComments",
        "save/Zo$Ps exch def/Zo$Sta{Zo$Dict begin}def",
        "/Zo$Dict 52 dict def Zo$Dict begin/Zo$End{end}def",
    };
    ASSERT_GE(lines.size(), header.size());
    static const std::regex kDate(
        R"(%%CreationDate: (Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} [ \d]\d \d\d:\d\d:\d\d \d{4})");
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == "%%CreationDate: <date>")
            EXPECT_TRUE(std::regex_match(lines[i], kDate)) << "line " << i + 1 << ": " << lines[i];
        else
            EXPECT_EQ(lines[i], header[i]) << "line " << i + 1;
    }
    // The landscape page's start: the margins, the turn and the scale.
    EXPECT_EQ(lines[header.size()].rfind("/PgSta{/gpag save def 20 ", 0), 0u) << lines[header.size()];
    EXPECT_NE(lines[header.size()].find(" translate -90 rotate"), std::string::npos) << lines[header.size()];
    for (const char* once : {"%!PS-Adobe", "%%BoundingBox: (atend)", "%%Pages: (atend)", "%%EndComments"})
        EXPECT_EQ(Occurrences(ReadFile(folder_->File("SNCURVES.PS")), once), 1) << once;
}

// The Ghostscript command the displays page gives opens the demo's SN curve plot: exit 0, and a
// landscape picture the right way up (the page frame's top and the head band's rule near the top
// of the picture, the frame's bottom alone near its foot).
TEST_F(DemoOutputs, TheDocumentedGhostscriptCommandOpensThePlotUpright) {
    ASSERT_EQ(plots_->status, 0) << plots_->out << plots_->err;
    std::string command;
    for (const std::string& line :
         Lines(ReadFile(std::string(KALBRO_TEST_DATA) + "/../../docs/commands/displays-plots-vtf.md")))
        if (line.rfind("gs ", 0) == 0) command = line;
    ASSERT_FALSE(command.empty()) << "no Ghostscript command on the page";
    ASSERT_NE(command.find(" SNCURVES.PS"), std::string::npos) << command;
    if (!ts::NeedReader("gs") || !ts::HavePng()) return;
    const ts::ToolRun run = ts::RunTool("cd '" + folder_->Path() + "' && " + command);
    ASSERT_EQ(run.status, 0) << command << "\n" << run.err << run.out;
    ts::Picture page;
    std::string reason;
    ASSERT_TRUE(ts::ReadPng(folder_->File("SNCURVES.png"), page, reason)) << reason;
    EXPECT_GT(page.width, page.height) << "the page is not upright";
    // The rows more than half dark: the frame's top and bottom and the head band's rule.
    std::vector<int> lineRows;
    for (int y = 0; y < page.height; ++y) {
        int dark = 0;
        for (int x = 0; x < page.width; ++x) {
            const std::size_t at = 3 * (static_cast<std::size_t>(y) * page.width + x);
            dark += (page.rgb[at] + page.rgb[at + 1] + page.rgb[at + 2]) / 3 < 128 ? 1 : 0;
        }
        if (dark > page.width / 2 && (lineRows.empty() || y > lineRows.back() + 1)) lineRows.push_back(y);
    }
    std::string rows;
    for (const int y : lineRows) rows += " " + std::to_string(y);
    ASSERT_GE(lineRows.size(), 3u) << "rows of long lines:" << rows;
    const std::size_t n = lineRows.size();
    EXPECT_LT(lineRows[1] - lineRows[0], page.height / 20) << "the head band is not at the top:" << rows;
    EXPECT_GT(lineRows[n - 1] - lineRows[n - 2], page.height / 20) << "the head band is at the foot:" << rows;
}

TEST_F(DemoOutputs, TheVtfFileHoldsTheListedUsageFactors) {
    const VtfContents vtf = ReadVtf(ReadFile(folder_->File("DEMO.vtf")));
    EXPECT_TRUE(vtf.errors.empty()) << Errors(vtf);
    EXPECT_EQ(vtf.Count("*ELEMENTS"), 1);
    EXPECT_EQ(vtf.Count("*RESULTS"), 1);
    const std::vector<double> values = Values(vtf, "*RESULTS", 1);
    const std::map<int, double> listed = ListedUsage(ReadFile(folder_->File("DEMO.LIS")));
    ASSERT_EQ(listed.size(), 168u);
    ASSERT_EQ(values.size(), listed.size());
    std::vector<double> a = values, b;
    for (const auto& [element, usage] : listed) b.push_back(usage);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-4 * b[i]) << i;
}

}  // namespace
}  // namespace kalbro::application::program_test
