// PRINT FATIGUE-CHECK-RESULTS of a hotspot run through the built program: the demo's model gets
// three hotspots (HOT records with their points t/2 and 3t/2) and a run H1 with a usage-factor
// record per point (written here as a hotspot run writes them); the three page layouts print
// the blocks "HotS", "t1/2", "t3/2" with the distances of the interpolation points, and the
// files equal their golden files (dates, times and page heads masked).
//
// To write the golden files anew after a deliberate change of the prints, run this test with
// KALBRO_WRITE_GOLDEN=1 and review the difference line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/golden_files.h"
#include "application/prints/run_records.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kGoldenFolder = std::string(KALBRO_TEST_DATA) + "/prints/";

const std::string kPrints =
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'H1L'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN H1 HOTSPOT-PRIORITY WORST-USAGE-FACTOR SORT-USAGE-FACTORS "
    "HOTSPOTS-AND-INTERPOLATION-POINTS RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE PORTRAIT 60 24 ' ' 'H1P'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN H1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE WIDEANDLONG 60 24 ' ' 'H1W'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN H1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'H1T'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN H1 SORT-USAGE-FACTORS HOTSPOTS RANGE ABOVE ABOVE-LIMIT 0.5 ;\n"
    "PRINT RUN-OVERVIEW HOTSPOTS\n"
    "PRINT RUN-OVERVIEW ELEMENT-MATERIAL-DATA\n"
    "EXIT\n";

// Usage factor of point p (0 hotspot, 1 t/2, 2 t/3/2) of hotspot h (from 0).
float UsageOf(std::int32_t h, std::int32_t p) {
    static constexpr std::array<std::array<float, 3>, 3> kUsage = {
        {{0.9f, 0.7f, 0.4f}, {0.3f, 1.2f, 0.6f}, {1.5f, 1.1f, 0.2f}}};
    return kUsage[static_cast<std::size_t>(h)][static_cast<std::size_t>(p)];
}

// Three hotspots on the first members and the hotspot run H1. True when written.
bool WriteHotspotModel(const std::string& model) {
    ModelReader edit;
    if (edit.OpenInPlace(model) != 0 || edit.OpenSuperelement() != 0) return false;
    const bool written = WriteHotspotRun("H1", 3, &UsageOf);
    edit.Close();
    return written;
}

std::int32_t Count(const std::string& text, std::string_view what) {
    std::int32_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(HotspotPrintRun, PrintsThreeRowsAHotspotInEveryLayout) {
    RunFolder folder("hotspotprint");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kPanelTransfer).status, 0);
    ASSERT_TRUE(WriteHotspotModel(folder.File("DEMO.MOD")));
    const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", kPrints);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Hotspot fatigue results printed for run H1")) << r.out;
    for (const char* name : {"H1L.LIS", "H1P.LIS", "H1W.LIS", "H1T.LIS"})
        ExpectGoldenText(kGoldenFolder + name + ".golden", MaskSessionClocks(ReadFile(folder.File(name))));
    const std::string landscape = ReadFile(folder.File("H1L.LIS"));
    for (const char* label : {" HotS ", " t1/2 ", " t3/2 "}) EXPECT_EQ(Count(landscape, label), 3) << label;
    EXPECT_NE(landscape.find("Number of hotspots printed           : 3"), std::string::npos) << landscape;
    // HS2 fails at its t/2 point only, HS3 at the hotspot and its t/2 point.
    EXPECT_NE(landscape.find("Number of hotspots failed            : 1"), std::string::npos);
    EXPECT_NE(landscape.find("Number of interpolation points failed: 2"), std::string::npos);
    EXPECT_NE(landscape.find("Priority.....: Worst Usage Factor Hot&IntPnt"), std::string::npos);
    // Sorted among the hotspots and above 0.5: HS3 (1.5) and HS1 (0.9); HS2 (0.3) is left out.
    const std::string file = ReadFile(folder.File("H1T.LIS"));
    const std::string hotspots = file.substr(0, file.find("Number of hotspots printed"));
    EXPECT_NE(file.find("Number of hotspots printed           : 2"), std::string::npos) << file;
    EXPECT_LT(hotspots.find("\n HS3"), hotspots.find("\n HS1"));
    EXPECT_EQ(hotspots.find("\n HS2 "), std::string::npos);
}

}  // namespace
}  // namespace kalbro::application::program_test
