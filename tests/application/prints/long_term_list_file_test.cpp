// The LTR list file: the header block's columns and texts, the level headings and their
// lengths, the response table with the statistics placed in their columns (negative values one
// column to the left), the largest point per direction row, the unscaled section, the hotspot
// heading, and the names the print accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/prints/long_term_print.h"

namespace kalbro::application {
namespace {

// The release date and the run name carry leading blanks: they print as "01-JAN-2026", the missing
// day digit filled with a zero, and as "R1", trimmed. The header tests start from this one and
// change their own copy.
LongTermHeader Header() {
    LongTermHeader h;
    h.programName = "Kalbro";
    h.description = "Spectral fatigue";
    h.version = "V1.0-01";
    h.releaseDate = " 1-JAN-2026";
    h.runName = "      R1";
    h.date = "31-DEC-2026";
    h.time = "12:00:00";
    h.checkPointKind = "STRS-PNT";
    h.exponents = {2, 4, 6};
    h.directionTexts = {"ALL"};
    h.parameterNames = {"Max Stress", "Weibull Shape"};
    return h;
}

TEST(LongTermHeader, LabelledLinesHaveTheirColonInColumnTwentyFive) {
    const std::vector<std::string> lines = LongTermHeaderLines(Header());
    // The checks below read fixed places up to index 14 and count back from the end, so a shorter
    // result must stop the test here rather than be read out of bounds.
    ASSERT_GE(lines.size(), 25u);
    EXPECT_EQ(lines[2], "# Long Term Responses");
    EXPECT_EQ(lines[4], "# Program               : Kalbro       Spectral fatigue");
    EXPECT_EQ(lines[6], "# Release date          : 01-JAN-2026");
    EXPECT_EQ(lines[7], "# Run name              : R1");
    EXPECT_EQ(lines[8], "# Run date              : 31-DEC-2026  12:00:00");
    EXPECT_EQ(lines[9], "# Fatigue points        : At element stress points");
    EXPECT_EQ(lines[12], "# Curve fitting method  : Weibull fit");
    EXPECT_EQ(lines[13], "# Probability exponents : 2 4 6");
    EXPECT_EQ(lines[14], "#                       : Stress amplitude scaled to input probability levels");
    // Column 25 is index 24. Lines with a blank there or with fewer than 27 characters are passed
    // over, such as the title at index 2, and so is the dashed line, which has no blank after its
    // #.
    for (const std::string& line : lines)
        if (line.size() > 26 && line.rfind("# ", 0) == 0 && line[24] != ' ') {
            EXPECT_EQ(line[24], ':') << line;
        }
    bool maxRemark = false, shape = false;
    for (const std::string& line : lines) {
        maxRemark = maxRemark || line == "# Parameters printed    : Max Stress    (= static + stress amplitude)";
        shape = shape || line == "#                       : Weibull Shape";
    }
    EXPECT_TRUE(maxRemark);
    EXPECT_TRUE(shape);
    EXPECT_EQ(lines.back(), std::string(132, ' '));
    EXPECT_EQ(lines[lines.size() - 3], "#" + std::string(76, '-'));
}

TEST(LongTermHeader, ReturnPeriodsStandInFieldsOfTenFromColumnTwentySeven) {
    LongTermHeader h = Header();
    h.returnPeriods = true;
    h.periods = {1.0f, 10.0f, 100.0f};
    h.directionTexts = {"0", "90", "180"};
    const std::vector<std::string> lines = LongTermHeaderLines(h);
    // The value checks sit inside the loop, so without this flag a header lacking the
    // return-period line would pass them unseen.
    bool found = false, directions = false;
    for (const std::string& line : lines) {
        if (line.rfind("# Return periods (years): ", 0) == 0) {
            found = true;
            EXPECT_EQ(line.substr(26, 9), "1.000E+00");
            EXPECT_EQ(line.substr(36, 9), "1.000E+01");
            EXPECT_EQ(line.substr(46, 9), "1.000E+02");
        }
        directions = directions || line == "# Wave directions       : 0 90  180";
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(directions);
}

// A point with the statistics of one direction row: value = base + level.
fatigue::LongTermResponseOutput Output(float base) {
    fatigue::LongTermResponseOutput o;
    // Row k belongs to the k-th exponent of the table: Output(5.0f) gives 5 and 6 as the first two
    // maxima and -5 and -6 as the minima.
    for (std::size_t k = 0; k < fatigue::kLongTermRows; ++k) {
        o.maxStress[k] = base + static_cast<float>(k);
        o.minStress[k] = -base - static_cast<float>(k);
        o.shape[k] = 2.0f;
    }
    o.largest = base;
    o.largestExceedance = 1.0f;
    o.largestProbability = 8.0f;
    o.largestReturnPeriod = 20.0f;
    return o;
}

TEST(LongTermTable, HeadingLengthsFollowTheLastExponent) {
    struct Case {
        std::vector<std::int32_t> exponents;
        std::size_t length;
    };
    // One and two digits in the last exponent give the same length, three digits two columns more.
    // The first two headings start 11 columns apart, at index 24 and 35.
    for (const Case& c : {Case{{3, 4, 10}, 56}, Case{{3, 4, 5}, 56}, Case{{3, 4, 100}, 58}}) {
        LongTermTable t;
        t.parameters = {0};
        t.exponents = c.exponents;
        t.directionHeadings = {"All"};
        t.points.push_back({1, {Output(1.0f)}, 0.0f});
        const std::vector<std::string> lines = LongTermTableLines(t);
        EXPECT_EQ(lines[0].size(), c.length) << lines[0];
        EXPECT_EQ(lines[1], std::string(c.length, '-'));
        EXPECT_EQ(lines[0].substr(24, 9), "-Log(Q)=3");
        EXPECT_EQ(lines[0].substr(35, 9), "-Log(Q)=4");
    }
}

TEST(LongTermTable, ValuesStandInTheirColumnsAndTheLargestPointIsPrinted) {
    LongTermTable t;
    t.parameters = {0, 1};
    t.exponents = {2, 4};
    t.directionHeadings = {"90", "All"};
    // Point 3 is the largest in direction 90, point 5 in All.
    t.points.push_back({3, {Output(5.0f), Output(1.0f)}, 0.0f});
    // A point's outputs stand in the order of directionHeadings, so the largest is sought across
    // the points at one place of that list: 5 against 2 for 90, 1 against 7 for All.
    t.points.push_back({5, {Output(2.0f), Output(7.0f)}, 0.0f});
    const std::vector<std::string> lines = LongTermTableLines(t);
    // The parameter name stands on the first row of its block only. The first mantissa starts at
    // index 24, where the first -Log(Q) heading starts, and the next at 35.
    EXPECT_EQ(lines[2], "MaxStress     3 90      5.0000E+00 6.0000E+00 ");
    EXPECT_EQ(lines[3], "              5 All     7.0000E+00 8.0000E+00 ");
    EXPECT_EQ(lines[4], std::string(132, ' '));
    // Negative values one column to the left, the mantissas under those above.
    EXPECT_EQ(lines[5], "MinStress     3 90     -5.0000E+00-6.0000E+00 ");
    // The unscaled section: the largest unscaled amplitude per direction.
    EXPECT_EQ(lines[8], std::string("Original stress amplitude.  Max level values:") + std::string(87, ' '));
    EXPECT_EQ(lines[10], std::string(56, '-') + std::string(76, ' '));
    EXPECT_EQ(lines[11], "  3 90       5.0000E+00 1.0000E+00 8.0000E+00 2.0000E+01 ");
    EXPECT_EQ(lines[12], "  5 All      7.0000E+00 1.0000E+00 8.0000E+00 2.0000E+01 ");
}

TEST(LongTermTable, EveryPointAndANumberAboveNinetyNine) {
    LongTermTable t;
    // Parameter 8 is the Weibull shape, read from the output of a direction. The static stress
    // comes from the third value of the point itself, -3.5 for point 1, and its row has no
    // direction text.
    t.parameters = {8, kStaticStressParameter};
    t.exponents = {2};
    t.everyPoint = true;
    t.directionHeadings = {"All"};
    t.points.push_back({1, {Output(1.0f)}, -3.5f});
    t.points.push_back({123, {Output(1.0f)}, 4.0f});
    const std::vector<std::string> lines = LongTermTableLines(t);
    EXPECT_EQ(lines[2], "WeibullShape  1 All     2.0000E+00 ");
    EXPECT_EQ(lines[3], "StaticStress  1        -3.5000E+00 ");
    EXPECT_EQ(lines[4], std::string(132, ' '));
    EXPECT_EQ(lines[5], std::string(132, ' '));
    // The point number has two places, index 13 and 14; 123 does not fit and prints as asterisks.
    EXPECT_EQ(lines[6], "WeibullShape ** All     2.0000E+00 ");
}

TEST(LongTermHeadings, ElementAndHotspotHeadings) {
    EXPECT_EQ(ElementHeadingLines("  101   ", false), (std::vector<std::string>{"ELEMENT: 101", "============"}));
    const std::vector<std::string> r = ElementHeadingLines("101", true);
    EXPECT_EQ(r[1], "============            Return Periods in years:");
    const std::vector<std::string> h = HotspotHeadingLines("HS1", 2, "101", 7, false);
    EXPECT_EQ(h[0], "HOTSPOT: HS1 - Position: Interpolation point t/2");
    EXPECT_EQ(h[1], std::string(15, ' ') + "Location: at element 101 at Node 7");
    // Searching from 10 skips the colon after HOTSPOT. For the name HS1 both colons compared here
    // stand at index 23.
    EXPECT_EQ(h[0].find(':', 10), h[1].find(':'));
    // The rule is as long as the longer line: 48 characters for the position, 49 for the location,
    // so 49 here.
    EXPECT_EQ(h[2], std::string(std::max(h[0].size(), h[1].size()), '='));
}

TEST(LongTermNames, ComponentsAndParametersAreCheckedAsTheyAreTyped) {
    EXPECT_EQ(NormalisedComponent("sP1"), "Sp1");
    EXPECT_EQ(ComponentIndex(NormalisedComponent("SXX")), 3);
    // Unknown components give 0 but unknown parameters -1, because 0 is the index of Max Stress.
    // Letter case is ignored in a parameter name, but a hyphen does not stand for the blank.
    EXPECT_EQ(ComponentIndex(NormalisedComponent("Sp4")), 0);
    EXPECT_EQ(ComponentIndex(NormalisedComponent("SQQ")), 0);
    EXPECT_EQ(LongTermParameterIndex("max stress"), 0);
    EXPECT_EQ(LongTermParameterIndex("Weibull Shape"), 8);
    EXPECT_EQ(LongTermParameterIndex("MAX-STRESS"), -1);
    EXPECT_EQ(LongTermParameterIndex("FOO"), -1);
    EXPECT_EQ(CheckPointKindText("CENT-MEMB"), "At element centroid point, membrane stresses");
}

}  // namespace
}  // namespace kalbro::application
