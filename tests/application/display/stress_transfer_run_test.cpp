// DISPLAY STRESS-TRANSFER-FUNCTION through the built program on the shipped example: the
// functions selected are counted, written into a "CurvePlot" VTF file that a reader of its own
// checks (the explanation block once, block and series counts, one data line a frequency, the
// column widths) and that equals its golden file with its clocks masked; a second run with "Old"
// continues the block ids; the setting FATIGUE CHECK POINTS reads as before; a reopened model
// keeps the dialog's origin and element; bad selections end the command file with exit 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/golden_files.h"
#include "common/program_run.h"
#include "fatigue/check/run_state_save.h"
#include "fatigue/results/run_state.h"

namespace kalbro::application::program_test {
namespace {

const std::string kGolden = std::string(KALBRO_TEST_DATA) + "/vtf/demo_stress_transfer.vtf.golden";

// The demo model and its run R1.
const std::string kSetUp =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "CREATE WAVE-STATISTICS NAME DEMOSEA DESCRIPTION 'Demo sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY "
    "SEA-STATES ( 2 6 0.3 2 8 0.2 4 6 0.2 4 8 0.3 ) ;\n"
    "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 90 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 0.5 ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 90 PROBABILITY 0.5 ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME DEMOSEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 "
    "SEA-STATES ALL ;\n"
    "ASSIGN WAVE-SPREADING-FUNCTION NAME DEMOSEA SPREADING-FUNCTION COS2 SEA-STATES ALL ;\n"
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 "
    "KANGULAR 1.0 KLATERAL 1.0 ;\n"
    "RUN FATIGUE-CHECK NAME R1 TEXT 'Demo stochastic check' ;\n";

std::string Display(const std::string& file, const std::string& status, const std::string& rest) {
    return "DISPLAY STRESS-TRANSFER-FUNCTION VTF-FILE-NAME '" + file + "' FILE-STATUS " + status +
           " ABSCISSA-OF-TRANSFER-FUNCTION FREQUENCY ORIGIN-FOR-STRESSES ELEMENT " + rest + " ;\n";
}

const std::string kExample =
    "ELEMENT-NUMBER 3 POSITION SURFACE REFERENCE LOCAL STRESS-POINT ( 1 2 ) STRESS-COMPONENT ( SxxRe Seq "
    "PhaSxx ) WAVE-DIRECTION ( 0 )";

// ---- The reader ------------------------------------------------------------------------------

struct Series {
    int number = 0;
    std::string name;
    std::vector<std::string> data;
};
struct PlotBlock {
    int id = 0;
    bool phases = false;
    std::vector<Series> series;
};
struct CurveFile {
    int explanations = 0;
    std::vector<PlotBlock> blocks;
    std::vector<std::string> errors;
};

CurveFile ReadCurves(const std::string& text) {
    CurveFile f;
    static const std::regex kBlock(R"(\*2DPLOTSERIES (\d+))");
    static const std::regex kSeries(R"(%SERIES (\d+))");
    static const std::regex kStress(R"( [ 0-9.E+-]{10}  [ 0-9.E+-]{14})");
    static const std::regex kPhase(R"( [ 0-9.E+-]{10}  [ 0-9.-]{9})");
    for (const std::string& line : Lines(text)) {
        std::smatch m;
        if (line == "# Explanation of SERIES_NAME description") {
            ++f.explanations;
        } else if (std::regex_match(line, m, kBlock)) {
            f.blocks.push_back({std::stoi(m[1].str()), false, {}});
        } else if (line.rfind("%NAME", 0) == 0 && !f.blocks.empty()) {
            f.blocks.back().phases = line.find("PhaseAngles") != std::string::npos;
        } else if (std::regex_match(line, m, kSeries)) {
            if (f.blocks.empty())
                f.errors.push_back("series outside a block");
            else
                f.blocks.back().series.push_back({std::stoi(m[1].str()), "", {}});
        } else if (line.rfind("%SERIES_NAME", 0) == 0 && !f.blocks.empty() && !f.blocks.back().series.empty()) {
            f.blocks.back().series.back().name = line;
        } else if (line.size() > 1 && line[0] == ' ' && !f.blocks.empty() && !f.blocks.back().series.empty()) {
            PlotBlock& b = f.blocks.back();
            if (!std::regex_match(line, b.phases ? kPhase : kStress)) f.errors.push_back("data line: " + line);
            b.series.back().data.push_back(line);
        }
    }
    for (const PlotBlock& b : f.blocks)
        for (std::size_t k = 0; k < b.series.size(); ++k)
            if (b.series[k].number != static_cast<int>(k) + 1)
                f.errors.push_back("block " + std::to_string(b.id) + ": series " + std::to_string(b.series[k].number));
    return f;
}

class StressTransferRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN"))); }
    // The result display routine hands the texts on: a refusal would name the action.
    static bool HandedOn(const ProgramResult& r) { return r.out.find("ACTION=Dis+Str") == std::string::npos; }
    RunFolder run{"stress_transfer_run"};
};

}  // namespace

TEST_F(StressTransferRun, TheExampleIsWrittenAndAppended) {
    const ProgramResult r = RunCommands(run.Path(), "M", "NEW", kSetUp + Display("STF", "NEW", kExample) + "EXIT\n");
    ASSERT_TRUE(HandedOn(r)) << r.out;
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("6 transfer functions selected")) << r.out;
    ExpectGoldenText(kGolden, MaskSessionClocks(ReadFile(run.File("STF.vtf"))));
    // A later session appends to the file.
    const ProgramResult again = RunCommands(
        run.Path(), "M", "OLD",
        Display("STF", "OLD",
                "ELEMENT-NUMBER 3 POSITION SURFACE REFERENCE LOCAL STRESS-POINT ( 1 ) STRESS-COMPONENT ( SxxRe Seq "
                "PhaSxx ) WAVE-DIRECTION ( 0 )") +
            "EXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(again.Has("3 transfer functions selected")) << again.out;
    const std::string text = ReadFile(run.File("STF.vtf"));
    const CurveFile f = ReadCurves(text);
    EXPECT_TRUE(f.errors.empty()) << f.errors.front();
    EXPECT_EQ(f.explanations, 1);
    // The appended run goes on with the block ids.
    ASSERT_EQ(f.blocks.size(), 6u) << text;
    for (int b = 0; b < 6; ++b) {
        EXPECT_EQ(f.blocks[static_cast<std::size_t>(b)].id, b + 1);
        ASSERT_EQ(f.blocks[static_cast<std::size_t>(b)].series.size(), b < 3 ? 2u : 1u);
    }
    // One data line a frequency of the model.
    for (const PlotBlock& b : f.blocks)
        for (const Series& s : b.series) EXPECT_EQ(s.data.size(), 8u) << s.name;
    // The components in the order of the dialog's list.
    EXPECT_EQ(f.blocks[0].series[0].name, "%SERIES_NAME \"Blk001\\Ele\\Seq   \\El3-1\\Surf\\Loc\\WavD0.0\"");
    EXPECT_EQ(f.blocks[2].series[1].name, "%SERIES_NAME \"Blk003\\Ele\\PhaSxx\\El3-2\\Surf\\Loc\\WavD0.0\"");
    EXPECT_EQ(f.blocks[5].series[0].name, "%SERIES_NAME \"Blk006\\Ele\\PhaSxx\\El3-1\\Surf\\Loc\\WavD0.0\"");

    // The check points of the next fatigue check are the user's.
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("FATIGUE CHECK POINTS"), "STRS-PNT");
    EXPECT_EQ(model.Setting("VTF FIL NAME STRESS TRANSFER"), "STF");
}

// A hotspot origin: with only "3t/2" chosen one series per hotspot, component and direction;
// with all three points the hotspot's values are the extrapolation of its two read-out points,
// 1.5 s(t/2) - 0.5 s(3t/2), at every frequency (ONLY replaces the lists' earlier choices).
TEST_F(StressTransferRun, AHotspotGivesItsReadOutPointsAndTheirExtrapolation) {
    const std::string hotspot =
        "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS1 HOTSPOT NODE NODE 33 ELEMENT 30 NODE NODE 47 "
        "ELEMENT 31 NODE NODE 34 ELEMENT 31 SKIP INCLUDE ;\n";
    auto display = [](const std::string& file, const std::string& points, const std::string& components,
                      const std::string& directions) {
        return "DISPLAY STRESS-TRANSFER-FUNCTION VTF-FILE-NAME '" + file +
               "' FILE-STATUS NEW ABSCISSA-OF-TRANSFER-FUNCTION FREQUENCY ORIGIN-FOR-STRESSES HOTSPOT HOTSPOTS ( "
               "HS1 ) HOTSPOT-STRESS-POINT ( " +
               points + " ) STRESS-COMPONENT ( " + components + " ) WAVE-DIRECTION ( " + directions + " ) ;\n";
    };
    const ProgramResult r =
        RunCommands(run.Path(), "M", "NEW",
                    kSetUp + hotspot + display("HOT3", "3t/2", "Sp1 SxxRe", "0 90") +
                        display("HOTALL", "ONLY Hotspot 1t/2 3t/2", "ONLY SxxRe", "ONLY 0") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("4 transfer functions selected")) << r.out;
    const CurveFile only = ReadCurves(ReadFile(run.File("HOT3.vtf")));
    EXPECT_TRUE(only.errors.empty()) << only.errors.front();
    std::size_t series = 0;
    for (const PlotBlock& b : only.blocks)
        for (const Series& s : b.series) {
            ++series;
            EXPECT_NE(s.name.find("El31-3t/2"), std::string::npos) << s.name;
            EXPECT_EQ(s.data.size(), 8u) << s.name;
        }
    EXPECT_EQ(series, 4u) << "one hotspot, two components, two directions";

    const CurveFile all = ReadCurves(ReadFile(run.File("HOTALL.vtf")));
    ASSERT_EQ(all.blocks.size(), 1u);
    const std::vector<Series>& three = all.blocks[0].series;
    ASSERT_EQ(three.size(), 3u);
    auto values = [](const Series& s) {
        std::vector<double> v;
        for (const std::string& line : s.data) v.push_back(std::stod(line.substr(12)));
        return v;
    };
    const Series* near = nullptr;
    const Series* far = nullptr;
    const Series* spot = nullptr;
    for (const Series& s : three) {
        if (s.name.find("-1t/2") != std::string::npos) near = &s;
        if (s.name.find("-3t/2") != std::string::npos) far = &s;
        if (s.name.find("-HotS") != std::string::npos) spot = &s;
    }
    ASSERT_TRUE(near != nullptr && far != nullptr && spot != nullptr);
    const std::vector<double> a = values(*near), c = values(*far), h = values(*spot);
    ASSERT_EQ(h.size(), 8u);
    for (std::size_t i = 0; i < h.size(); ++i)
        EXPECT_NEAR(h[i], 1.5 * a[i] - 0.5 * c[i], 1e-5 * std::max(1.0, std::fabs(h[i]))) << i;
}

TEST_F(StressTransferRun, BadSelectionsEndTheCommandFile) {
    struct Case {
        const char* what;
        std::string rest;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"an element that does not exist",
         "ELEMENT-NUMBER 99999 POSITION SURFACE REFERENCE LOCAL STRESS-POINT ( 1 ) STRESS-COMPONENT ( SxxRe ) "
         "WAVE-DIRECTION ( 0 )",
         "is not found in current"},
        // The dialog's list refuses a direction that the model does not have before the command
        // sees it.
        {"a direction 0.2 degree off",
         "ELEMENT-NUMBER 3 POSITION SURFACE REFERENCE LOCAL STRESS-POINT ( 1 ) STRESS-COMPONENT ( SxxRe ) "
         "WAVE-DIRECTION ( 0.2 )",
         "Cannot match: 0.2"},
        // "Sxy" is no name of the list: it begins SxyRe and SxyIm.
        {"a component Sxy",
         "ELEMENT-NUMBER 3 POSITION SURFACE REFERENCE LOCAL STRESS-POINT ( 1 ) STRESS-COMPONENT ( Sxy ) "
         "WAVE-DIRECTION ( 0 )",
         "Ambiguous input: Sxy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult r = RunCommands(run.Path(), "M", "NEW", kSetUp + Display("BAD", "NEW", c.rest) + "EXIT\n");
        ASSERT_TRUE(HandedOn(r)) << r.out;
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_TRUE(r.Has(c.message)) << r.out;
        EXPECT_EQ(ReadFile(run.File("BAD.vtf")), "");
    }
}

// The dialog's choices take effect as they are typed. A reopened model fills the component
// lists for the element and frame of its last run (the 15 plane components of a flat shell);
// choosing REFERENCE GLOBAL accepts the element in the global frame, and choosing HOTSPOT opens
// the hotspot block, each refilling its list with the 24 names, so that SzzRe can be chosen. The
// element number typed offers the shells' positions (MIDDLE-PLANE) for a shell.
TEST_F(StressTransferRun, TheChoicesOfTheDialogTakeEffectAsTheyAreTyped) {
    const ProgramResult first =
        RunCommands(run.Path(), "M", "NEW",
                    kSetUp + Display("STF", "NEW", kExample) +
                        "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS1 HOTSPOT NODE NODE 33 ELEMENT 30 NODE NODE "
                        "47 ELEMENT 31 NODE NODE 34 ELEMENT 31 SKIP INCLUDE ;\n"
                        "RUN FATIGUE-CHECK NAME R2 TEXT 'after' ;\nEXIT\n");
    ASSERT_EQ(first.status, 0) << first.out;
    const ProgramResult again = RunCommands(
        run.Path(), "M", "OLD",
        Display("GLO", "NEW",
                "ELEMENT-NUMBER 3 POSITION SURFACE REFERENCE GLOBAL STRESS-POINT ( 1 ) STRESS-COMPONENT ( SzzRe ) "
                "WAVE-DIRECTION ( 0 )") +
            "DISPLAY STRESS-TRANSFER-FUNCTION VTF-FILE-NAME 'HOT' FILE-STATUS NEW ORIGIN-FOR-STRESSES HOTSPOT "
            "HOTSPOTS ( HS1 ) HOTSPOT-STRESS-POINT ( Hotspot ) STRESS-COMPONENT ( SzzRe ) WAVE-DIRECTION ( 0 ) ;\n" +
            Display("MID", "NEW",
                    "ELEMENT-NUMBER 3 POSITION MIDDLE-PLANE REFERENCE LOCAL STRESS-POINT ( 1 ) STRESS-COMPONENT ( "
                    "SxxRe ) WAVE-DIRECTION ( 0 )") +
            "EXIT\n");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(ReadCurves(ReadFile(run.File("GLO.vtf"))).blocks.size(), 1u) << again.out;
    EXPECT_EQ(ReadCurves(ReadFile(run.File("HOT.vtf"))).blocks.size(), 1u) << again.out;
    const CurveFile middle = ReadCurves(ReadFile(run.File("MID.vtf")));
    ASSERT_EQ(middle.blocks.size(), 1u) << again.out;
    ASSERT_EQ(middle.blocks[0].series.size(), 1u);
    EXPECT_NE(middle.blocks[0].series[0].name.find("\\El3-1\\MidP\\"), std::string::npos)
        << middle.blocks[0].series[0].name;
}

TEST_F(StressTransferRun, AReopenedModelKeepsTheOriginAndTheElement) {
    const ProgramResult first =
        RunCommands(run.Path(), "M", "NEW",
                    kSetUp + Display("STF", "NEW", kExample) + "RUN FATIGUE-CHECK NAME R2 TEXT 'after' ;\nEXIT\n");
    ASSERT_TRUE(HandedOn(first)) << first.out;
    ASSERT_EQ(first.status, 0) << first.out;
    // The next session starts from the state of the last run, which holds the dialog's cells.
    const ProgramResult again = RunCommands(run.Path(), "M", "OLD", "EXIT\n");
    ASSERT_EQ(again.status, 0) << again.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_EQ(model.OpenSuperelement(), 0);
    const std::vector<std::int32_t> runs = model.Records("RUN");
    ASSERT_EQ(runs.size(), 2u);
    fatigue::RunStateReset();
    std::int32_t st = 0;
    fatigue::KBRESV("Get", runs.back(), st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(fatigue::TheRunState().StfOrigin, 1);
    EXPECT_EQ(fatigue::TheRunState().StfElementExternal, 3);
    EXPECT_GT(fatigue::TheRunState().StfStressPoints, 0);
    fatigue::RunStateReset();
}

}  // namespace kalbro::application::program_test
