// The lines of the VTF file that need no model: number formats, quoted texts, the geometry
// block and the recovery of the counters from the end of a file, with the refusal of a file
// that does not end with a geometry block.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "application/display/vtf_file.h"
#include "application/display/vtf_results.h"

namespace kalbro::application {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(VtfFile, GeometryListsTenIdsPerLineWithoutALastComma) {
    struct Case {
        int count;
        std::vector<std::string> list;
    };
    const std::vector<Case> cases = {
        {1, {"    1"}},
        {10, {"    1,    2,    3,    4,    5,    6,    7,    8,    9,   10"}},
        {11, {"    1,    2,    3,    4,    5,    6,    7,    8,    9,   10,", "   11"}},
        {12, {"    1,    2,    3,    4,    5,    6,    7,    8,    9,   10,", "   11,   12"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = VtfGeometryLines(c.count, 1);
        ASSERT_EQ(lines.size(), 4 + c.list.size()) << c.count;
        EXPECT_EQ(lines[0], "*GLVIEWGEOMETRY 1");
        EXPECT_EQ(lines[1], "%NAME \"Superelement 1\"");
        EXPECT_EQ(lines[2], "%DESCRIPTION \"Fatigue check model\"");
        EXPECT_EQ(lines[3], "%ELEMENTS");
        for (std::size_t i = 0; i < c.list.size(); ++i) EXPECT_EQ(lines[4 + i], c.list[i]) << c.count;
    }
}

class VtfRecovery : public ::testing::Test {
protected:
    std::string path = "vtf_recovery_" + std::to_string(::getpid()) + ".vtf";
    void TearDown() override { std::remove(path.c_str()); }
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string Read() {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// A file whose last result is block r and whose geometry lists n element blocks: the counters
// come back, and what is kept ends with the step line of the last view.
TEST_F(VtfRecovery, CountersComeBackForEveryListLength) {
    for (const int n : {1, 10, 11, 12}) {
        const std::string body = "*VTF-1.00\n*GLVIEWSCALAR 7\n%STEP 1\n" + std::string("     7\n");
        Write(body + Joined(VtfGeometryLines(n, 1)));
        std::int32_t blocks = 0, results = 0;
        std::uintmax_t keep = 0;
        ASSERT_EQ(VtfRecoverCounters(path, blocks, results, keep), 0) << n;
        EXPECT_EQ(blocks, n);
        EXPECT_EQ(results, 7);
        EXPECT_EQ(keep, body.size()) << n;
    }
}

TEST_F(VtfRecovery, FilesThatDoNotEndWithAGeometryBlockAreRefused) {
    const std::string geometry = Joined(VtfGeometryLines(2, 1));
    const std::vector<std::string> bad = {
        "",
        "just a text file\nwith two lines\n",
        // cut after a *RESULTS block
        "*VTF-1.00\n*RESULTS 1\n%DIMENSION 1\n%PER_ELEMENT #1\n  1.0000E+00\n",
        // a curve file
        "*VTF-1.00\n*2DPLOTSERIES 1\n%NAME \"Sxx\"\n 0.1000000      12.500\n",
        // the list does not hold 1..n
        "*VTF-1.00\n     3\n*GLVIEWGEOMETRY 1\n%NAME \"Superelement 1\"\n%DESCRIPTION \"x\"\n%ELEMENTS\n    1,    3\n",
        // no step line before the geometry block
        "*GLVIEWGEOMETRY 1\n%NAME \"Superelement 1\"\n%DESCRIPTION \"x\"\n%ELEMENTS\n    1\n",
    };
    for (const std::string& text : bad) {
        Write(text);
        std::int32_t blocks = -5, results = -5;
        std::uintmax_t keep = 0;
        EXPECT_EQ(VtfRecoverCounters(path, blocks, results, keep), 1) << text;
        EXPECT_EQ(blocks, -5);
        EXPECT_EQ(Read(), text);
    }
}

TEST(VtfFile, NumberFormats) {
    EXPECT_EQ(VtfNodeLine(12, 0.0f, 125.0f, -0.31f), "      12   0.00000000E+00   1.25000000E+02  -3.10000002E-01");
    EXPECT_EQ(VtfNodeLine(1, 1e-30f, -0.0f, 2.5f).size(), 59u);
    EXPECT_EQ(VtfValueLine(0.0125f, 1), "  1.2500E-02");
    EXPECT_EQ(VtfValueLine(-0.31f, 1), " -3.1000E-01");
    EXPECT_EQ(VtfValueLine(3.9f, 26), "   3");
    EXPECT_EQ(VtfValueLine(-3.9f, 26), "  -3");
    EXPECT_EQ(VtfStepLine(3), "     3");
    const std::vector<std::int32_t> ids = {101, 102, 103, 104, 105, 106, 107, 108};
    const std::vector<std::int32_t> quad8 = {1, 3, 5, 7, 2, 4, 6, 8};
    EXPECT_EQ(VtfElementLine(7, ids, quad8),
              "        7      101      103      105      107      102      104      106      108");
}

TEST(VtfFile, QuotedTextsLoseQuotesAndControlCharacters) {
    EXPECT_EQ(VtfQuotedText("  R\"1\"\t2  "), "R'1' 2");
    EXPECT_EQ(VtfQuotedText("R1"), "R1");
}

TEST(VtfFile, CheckPointTexts) {
    EXPECT_EQ(VtfCheckPointText("SURF-PNT       "), "At element surface points");
    EXPECT_EQ(VtfCheckPointText("CENT-MEMB"), "At element centroid point, membrane stresses");
    EXPECT_EQ(VtfCheckPointText("OTHER"), "");
}

// Fatigue life: design life over the usage factor, capped by the upper limit; an undamaged
// element gets the longest life, not 0.
TEST(VtfFile, FatigueLifeValues) {
    struct Case {
        float usage, upper, life;
    };
    for (const Case& c :
         std::vector<Case>{{0.5f, 0.0f, 40.0f}, {0.5f, 30.0f, 30.0f}, {0.0f, 0.0f, 2e11f}, {0.0f, 30.0f, 30.0f}})
        EXPECT_FLOAT_EQ(VtfWrittenValue(2, c.usage, 20.0f, c.upper), c.life) << c.usage << " " << c.upper;
    EXPECT_FLOAT_EQ(VtfWrittenValue(1, 0.5f, 20.0f, 30.0f), 0.5f);
}

// The long-term lines of the comment block: none without long-term results; the component text
// by code and system; the level by input mode; a code of no long-term name repeats the last
// parameter line.
TEST(VtfFile, LongTermLines) {
    VtfExportState& st = TheVtfExportState();
    st = VtfExportState{};
    st.longTerm = true;
    st.parameterCode = 18;
    EXPECT_TRUE(VtfLongTermLines().empty());
    st.longTermAvailable = true;
    st.waveDirectionText = "All     ";
    st.returnPeriod = 100.0f;
    const std::vector<std::string> first = VtfLongTermLines();
    const std::vector<std::string> expected = {
        "# Long term distribution fit : Weibull fit",
        "# Stress component           : Sp1 - Maximum principal stress",
        "# SCF factors                : Not applied",
        "# Static stresses            : Not included",
        "# Return period (years)      : 100.0",
        "# Parameter printed          : MAX STRESS       (= static + stress amplitude)",
        "# Wave direction             : All",
        "#"};
    EXPECT_EQ(first, expected);
    struct Case {
        const char* component;
        bool global;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{"Sp2", false, "Sp2 - Intermediate principal stress"},
                                           {"Sp3", false, "Sp3 - Minimum principal stress"},
                                           {"Seq", true, "Seq - Equivalent stress"},
                                           {"Sxx", true, "Sxx - global (superelement system)"},
                                           {"Szx", false, "Szx - local (VQN file system)"}}) {
        st.stressComponent = c.component;
        st.globalSystem = c.global;
        EXPECT_EQ(VtfLongTermLines()[1], std::string("# Stress component           : ") + c.text);
    }
    st.weibullFit = false;
    st.scfApplied = st.staticIncluded = st.probabilityInput = true;
    st.probabilityExponent = -8.0f;
    st.parameterCode = 21;
    std::vector<std::string> lines = VtfLongTermLines();
    EXPECT_EQ(lines[0], "# Long term distribution fit : Numerical fit");
    EXPECT_EQ(lines[2], "# SCF factors                : Applied");
    EXPECT_EQ(lines[3], "# Static stresses            : Included");
    EXPECT_EQ(lines[4], "# Probability level          : 8.0");
    EXPECT_EQ(lines[5], "# Parameter printed          : PEAK FACTOR   (PeakAmplification=1+|static|/amplitude)");
    st.parameterCode = 1;
    EXPECT_EQ(VtfLongTermLines()[5], lines[5]);
    st = VtfExportState{};
}

}  // namespace
}  // namespace kalbro::application
