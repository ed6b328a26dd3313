// Curve series of a "CurvePlot" VTF file: the explanation block of a new file only, one
// *2DPLOTSERIES header a plot block with its series counted, the series names and comment lines
// of element, hotspot and interface-file stresses, and the data lines of stresses and phases.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "application/display/vtf_curve_series.h"
#include "common/environment_test_support.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {
namespace {

namespace et = environment::testing;

// Returns the lines without their newlines; a final newline adds no empty line. A path that cannot
// be opened gives an empty vector, so the caller sees a failed comparison and no exception.
std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(VtfCurveSeries, NamesOfEverySource) {
    struct Case {
        VtfCurve curve;
        const char* name;
    };
    // Block 7, element 12 and the fixed value 45 are the same in every row, so names differ only
    // through the arguments. The fixed value is the quantity the curve does not run over: axis
    // "Wave direction" gives Freq45.0, while "Frequency" and "Period" give WavD45.0.
    auto curve = [](std::int32_t source, const char* kind, std::int32_t point, const char* axis, const char* code,
                    bool global) {
        VtfCurve c;
        c.block = 7;
        c.source = source;
        c.element = 12;
        c.kind = kind;
        c.point = point;
        c.axis = axis;
        c.component = code;
        c.global = global;
        c.at = 45.0f;
        return c;
    };
    // The component is padded to six characters, so Sp1 gets three blanks and PhaSxy none. For
    // source 2 the points 1, 2 and 3 become HotS, 1t/2 and 3t/2, and the location field stays
    // empty, which leaves two separators in a row. Source 0 shows VqfData even though its kind is
    // STRS-PNT.
    const std::vector<Case> cases = {
        {curve(1, "STRS-PNT", 3, "Frequency", "Sp1", false), "Blk007\\Ele\\Sp1   \\El12-3\\StrP\\Loc\\WavD45.0"},
        {curve(1, "SURF-PNT", 1, "Wave direction", "SxxRe", true), "Blk007\\Ele\\SxxRe \\El12-1\\Surf\\Glo\\Freq45.0"},
        {curve(1, "CORN-PNT", 2, "Period", "PhaSxy", false), "Blk007\\Ele\\PhaSxy\\El12-2\\Corn\\Loc\\WavD45.0"},
        {curve(1, "MID-PLAN", 2, "Frequency", "Seq", false), "Blk007\\Ele\\Seq   \\El12-2\\MidP\\Loc\\WavD45.0"},
        {curve(1, "MEMBRANE", 2, "Frequency", "Seq", false), "Blk007\\Ele\\Seq   \\El12-2\\Memb\\Loc\\WavD45.0"},
        {curve(2, "HOTSPOTS", 1, "Frequency", "Sp1", true), "Blk007\\Hot\\Sp1   \\El12-HotS\\\\Glo\\WavD45.0"},
        {curve(2, "HOTSPOTS", 2, "Frequency", "Sp1", true), "Blk007\\Hot\\Sp1   \\El12-1t/2\\\\Glo\\WavD45.0"},
        {curve(2, "HOTSPOTS", 3, "Frequency", "Sp1", true), "Blk007\\Hot\\Sp1   \\El12-3t/2\\\\Glo\\WavD45.0"},
        {curve(0, "STRS-PNT", 4, "Frequency", "SyyIm", false), "Blk007\\Ele\\SyyIm \\El12-4\\VqfData\\Loc\\WavD45.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(VtfSeriesName(c.curve), c.name);
}

class VtfCurves : public ::testing::Test {
protected:
    void SetUp() override {
        et::Messages::Install();
        support::MSGINI(6, 0, 0);
        support::MSGICK(0);
    }
    // Constructed before SetUp and destroyed after TearDown, anew for each test.
    et::TempDir dir;
};

TEST_F(VtfCurves, OneHeaderABlockAndTheExplanationOnce) {
    int os = 0;
    // The unit stays open across all the calls below, so the series add up in one file. Without it
    // nothing later is meaningful, hence the ASSERT on the status.
    support::UTOPEN(35, "", "CURVES", ".vtf", "NEW", "FORMATTED", os);
    ASSERT_EQ(os, 0);
    const std::vector<float> x = {0.5f, 1.25f}, stress = {1250.0f, -0.031f}, phase = {45.5f, -179.25f};
    // Source and global keep their defaults here; the expected names show these mean element
    // stresses (Ele, StrP) in the local system (Loc).
    VtfCurve c;
    c.block = 1;
    c.element = 12;
    c.kind = "STRS-PNT";
    c.point = 3;
    c.axis = "Frequency";
    c.component = "SxxRe";
    c.at = 90.0f;
    c.x = x;
    c.y = stress;
    // NEW makes the first call write the explanation block and come back as OLD. Passing the same
    // variable on keeps the later calls from repeating it.
    std::string statusText = "NEW";
    std::int32_t status = 0;
    KBVTFC(statusText, 35, c, status);
    EXPECT_EQ(statusText, "OLD");
    // Still block 1, so no second header is written and the series number goes on to 2.
    c.component = "Sp2";
    KBVTFC(statusText, 35, c, status);
    // A new block number writes the next *2DPLOTSERIES header and starts the series again at 1.
    // The kind is still STRS-PNT, which is why this hotspot name carries StrP where the HOTSPOTS
    // rows above have an empty field.
    c.block = 2;
    c.source = 2;
    c.hotspot = "HS1";
    c.point = 2;
    // A phase component changes the plot name, the y axis title and the number format: 45.5 is
    // written as 45.500, whereas the stress 1250 is written as 1.250000E+03.
    c.component = "PhaSxx";
    c.y = phase;
    KBVTFC(statusText, 35, c, status);
    EXPECT_EQ(status, 0);
    // One y value against two x values: the call must return 1 and leave no trace in the file,
    // since the expected text ends with the data of the previous series.
    c.y = std::span<const float>(phase).first(1);
    KBVTFC(statusText, 35, c, status);
    EXPECT_EQ(status, 1);
    // Closed before reading back, so that buffered lines are in the file.
    support::UTCLOS(35, os);
    const std::vector<std::string> lines = FileLines("CURVES.vtf");
    const std::vector<std::string> expected = {
        "# Explanation of SERIES_NAME description",
        "# Spn   : Principal stress component n",
        "# SxxRe : Real part of stress component Sxx",
        "# SxxIm  : Imaginary part of stress component Sxx",
        "# PhaSxx : Phase angle in complex plane of stress Sxx",
        "# Elnn-m : Element stresses of point m in element nn",
        "# Loc\\Glo: Stresses refered to local element\\global system",
        "# VqfData: Vqf file stresses",
        "# Hots   : Hotspot point",
        "# 1t/2   : Interpolation point t/2 of hotspot",
        "# 3t/2   : Interpolation point 3t/2 of hotspot",
        "# Elnn   : Element hotspot/interpolation point islocated in",
        "# WavDnn : Wave direction nn",
        "# StrP\\Surf\\Corn\\MidP: Stress location in element",
        "#",
        "*2DPLOTSERIES 1",
        "%NAME \"Kalbro\\TransferFunctions001\\EleStresses\"",
        "%XAXIS_NAME \"Frequency\"",
        "%YAXIS_NAME \"Stress\"",
        "%SERIES 1",
        "%SERIES_NAME \"Blk001\\Ele\\SxxRe \\El12-3\\StrP\\Loc\\WavD90.0\"",
        "#",
        "# Real part of stress component SxxRe of local element stresses",
        "# Element 12 point 3 at element stress point. Wave direction 90.0 degrees",
        "#",
        "# Frequency    Stress",
        "  0.5000000    1.250000E+03",
        "  1.2500000   -3.100000E-02",
        "%SERIES 2",
        "%SERIES_NAME \"Blk001\\Ele\\Sp2   \\El12-3\\StrP\\Loc\\WavD90.0\"",
        "#",
        "# Principal stress Sp2 of local element stresses",
        "# Element 12 point 3 at element stress point. Wave direction 90.0 degrees",
        "#",
        "# Frequency    Stress",
        "  0.5000000    1.250000E+03",
        "  1.2500000   -3.100000E-02",
        "*2DPLOTSERIES 2",
        "%NAME \"Kalbro\\TransferFunctions002\\HotPhaseAngles\"",
        "%XAXIS_NAME \"Frequency\"",
        "%YAXIS_NAME \"Angle (degree)\"",
        "%SERIES 1",
        "%SERIES_NAME \"Blk002\\Hot\\PhaSxx\\El12-1t/2\\StrP\\Loc\\WavD90.0\"",
        "#",
        "# Phase angle in complex plane of hotspot stress PhaSxx. Hotspot HS1",
        "# Integration point t/2 in element 12. Wave direction 90.0 degrees",
        "#",
        "# Frequency    Phase angle",
        "  0.5000000     45.500",
        "  1.2500000   -179.250",
    };
    // Comparing whole vectors also catches surplus lines, such as a repeated explanation or a
    // partly written refused series.
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace kalbro::application
