// What `make demo` writes, made as it makes it: the demo session on the shipped example, then
// examples/demo_plots.jnl on the reopened model. The five files the Makefile names are there; the
// plots render with Ghostscript and librsvg; the result display is in colour with failing
// (red) and passing (green) elements; the VTF file passes the reader and holds one usage factor
// per element, the list file's. The demo's result display plotted without colours is a line
// drawing that leaves the page mostly white.
#include <gtest/gtest.h>

#include <algorithm>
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
           "EXIT\n";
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
    const auto strokes = [](const std::string& plot) { return Occurrences(ReadFile(plot), " GpR\n"); };
    EXPECT_GT(strokes(folder_->File("MONO.PS")), 168);
    EXPECT_EQ(strokes(folder_->File("MONO.PS")), strokes(folder_->File("COLOUR.PS")));
    // The page as it was looked at (rendered at 100 dpi); the date of the head band may differ.
    testing_support::ExpectLikeGolden(folder_->File("MONO.PS-page-1.png"),
                                      std::string(KALBRO_TEST_DATA) + "/display/demo_results_mono.png", 0.01, 64);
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
