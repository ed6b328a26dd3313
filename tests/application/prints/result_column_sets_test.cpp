// The record layouts of the result tables as a function of the choice: field sequences, slot
// tables, record lines and separator widths; the page header lines; the range test and the
// fatigue life rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "application/prints/result_prints.h"

namespace kalbro::application {
namespace {

// Orientation 1 is landscape, 2 portrait and 3 wide. The defaults give an element table at stress
// points in full format; the hotspot cases pass both the kind "HOTSPOTS" and the last flag, since
// neither sets the other here.
ColumnChoice Choice(std::int32_t orientation, bool wss = false, bool full = true, bool weibull = false,
                    bool wnl = false, std::string kind = "STRS-PNT", bool hotspot = false) {
    ColumnChoice c;
    c.orientation = orientation;
    c.worstSeaState = wss;
    c.full = full;
    c.weibull = weibull;
    c.weldNormalLines = wnl;
    c.pointKind = kind;
    c.hotspot = hotspot;
    c.failLevel = 1.0f;
    return c;
}

std::vector<std::string> Headings(const ColumnSet& set, std::int32_t line) {
    std::vector<std::string> h;
    for (const ColumnField& f : set.fields)
        if (f.line == line) h.push_back(f.heading);
    return h;
}

// Every field of a line has the next sequence number, from 1.
void ExpectSequences(const ColumnSet& set) {
    for (std::int32_t line = 1; line <= set.lines; ++line) {
        // next advances only on fields of this line, so fields of other lines may stand between
        // them; a gap, a repeat or a wrong order fails.
        std::int32_t next = 1;
        for (const ColumnField& f : set.fields)
            if (f.line == line) {
                EXPECT_EQ(f.sequence, next++) << "line " << line << " " << f.heading;
            }
    }
}

// Each optional column is named once, and each slot's place is a field of the set.
void ExpectSlots(const ColumnSet& set) {
    // A place is the pair of record line and sequence number. insert reports false for a pair
    // already taken, which shows two slots pointing to one column.
    std::set<std::pair<std::int32_t, std::int32_t>> places;
    for (std::int32_t k = 0; k < kResultSlots; ++k) {
        const auto& p = set.places[static_cast<std::size_t>(k)];
        if (p[0] == 0) continue;
        EXPECT_TRUE(places.insert({p[0], p[1]}).second) << "slot " << k + 1;
        const bool found = std::any_of(set.fields.begin(), set.fields.end(), [&](const ColumnField& f) {
            return f.line == p[0] && f.sequence == p[1] && !f.heading.empty() && f.heading != " ";
        });
        EXPECT_TRUE(found) << "slot " << k + 1;
    }
}

struct LayoutCase {
    const char* name;
    ColumnChoice choice;
    std::int32_t lines;
    // Empty when the case checks only the number of lines and the rules common to the layouts.
    std::vector<std::string> line1;
};

TEST(ResultColumnSets, LayoutsByOrientationAndSwitches) {
    const std::vector<LayoutCase> cases = {
        {"landscape",
         Choice(1),
         2,
         {"Element", "Status", "UsageFactor", "ChkPnt", "ChkPlc", "SNCurve", "FatigLife", "StrsCycle", "X-coord.",
          "Y-coord.", "Z-coord."}},
        {"landscape weibull",
         Choice(1, false, true, true),
         2,
         {"Element", "Status", "UsageFactor", "ChkPnt", "ChkPlc", "SNCurve", "FatigLife", "StrsCycle", "X-coord.",
          "Y-coord.", "Z-coord.", "StrsRange"}},
        {"landscape summary",
         Choice(1, false, false),
         1,
         {"Element", "Status", "UsageFactor", "ChkPnt", "ChkPlc", "SNCurve", "FatigLife", "StrsCycle", "X-coord.",
          "Y-coord.", "Z-coord."}},
        {"landscape corner points and weld normal lines", Choice(1, false, true, false, true, "CORN-PNT"), 3, {}},
        {"landscape worst sea state weibull", Choice(1, true, true, true), 3, {}},
        {"landscape worst sea state",
         Choice(1, true),
         3,
         {"Element", "SeaSt", "HsSea", "SeaUsgFac", "ChkPnt", "ChkPlc", "SNCurve", "SeaFaLife", "SeaStrCyc", "WaveStat",
          "WaveSpec", "WaveSprea", " "}},
        {"portrait",
         Choice(2),
         4,
         {"Element", "Stat", "UsageFact", "ChkPnt", "ChkPlc", "AccFatLif", "StrCycle", "SNCurve"}},
        {"portrait summary",
         Choice(2, false, false),
         1,
         {"Element", "Stat", "UsageFact", "ChkPnt", "ChkPlc", "AccFatLif", "StrCycle", "SNCurve"}},
        {"portrait worst sea state weibull",
         Choice(2, true, true, true),
         6,
         {"Element", "SeaSt", "SeaUsgFac", "ChkPnt", "ChkPlc", "SeaFatLif", "SeaStrCyc", "SNCurve"}},
        {"wide", Choice(3), 1, {}},
        {"landscape hotspots",
         Choice(1, false, true, false, false, "HOTSPOTS", true),
         4,
         {"HotName", "FatP", "Status", "UsageFac", "Element", "SNCurve", "FatigLife", "StrsCycle", "X-coord.",
          "Y-coord.", "Z-coord.", "DistToHot"}},
        {"landscape hotspots worst sea state weibull", Choice(1, true, true, true, false, "HOTSPOTS", true), 3, {}},
        {"landscape hotspots worst sea state", Choice(1, true, true, false, false, "HOTSPOTS", true), 4, {}},
        {"landscape hotspots summary", Choice(1, false, false, false, false, "HOTSPOTS", true), 1, {}},
        {"portrait hotspots",
         Choice(2, false, true, false, false, "HOTSPOTS", true),
         6,
         {"HotName", "FatPnt ", "Stat ", "UsageFac", "Element", "AccFatLif", "StrCycle", "SNCurve"}},
        {"portrait hotspots worst sea state weibull", Choice(2, true, true, true, false, "HOTSPOTS", true), 7, {}},
    };
    for (const LayoutCase& c : cases) {
        // A failure inside the shared helpers points at the helper; the trace adds the name of the
        // layout.
        SCOPED_TRACE(c.name);
        const ColumnSet set = ChooseColumns(c.choice);
        EXPECT_EQ(set.lines, c.lines);
        if (!c.line1.empty()) {
            EXPECT_EQ(Headings(set, 1), c.line1);
        }
        ExpectSequences(set);
        if (c.choice.orientation != 3) ExpectSlots(set);
        // The table printer aligns the record lines column by column from their right ends:
        // every line has as many fields as the first, so that a field stays under its heading.
        for (std::int32_t line = 2; line <= set.lines; ++line)
            EXPECT_EQ(Headings(set, line).size(), Headings(set, 1).size()) << "line " << line;
    }
}

TEST(ResultColumnSets, TheLandscapeSlotsFollowTheRowCells) {
    const ColumnSet plain = ChooseColumns(Choice(1));
    // Cells 1 to 5 on line 1 (fields 7 to 11), 6 to 9 the texts of line 2 (fields 7 to 10).
    for (std::int32_t k = 1; k <= 5; ++k) {
        // Six fields come before the cells, so cell k is field 6 + k: cell 1 is FatigLife in field
        // 7 and cell 5 is Z-coord. in field 11. The arrays count from 0, the cells from 1.
        EXPECT_EQ(plain.places[static_cast<std::size_t>(k - 1)][0], 1);
        EXPECT_EQ(plain.places[static_cast<std::size_t>(k - 1)][1], 6 + k);
        EXPECT_EQ(plain.types[static_cast<std::size_t>(k - 1)], 'E');
    }
    for (std::int32_t k = 6; k <= 9; ++k) {
        EXPECT_EQ(plain.places[static_cast<std::size_t>(k - 1)][0], 2);
        EXPECT_EQ(plain.types[static_cast<std::size_t>(k - 1)], 'C');
    }
    EXPECT_EQ(plain.perLine, 5);
    const ColumnSet weibull = ChooseColumns(Choice(1, false, true, true));
    EXPECT_EQ(weibull.perLine, 6);
    EXPECT_EQ(weibull.types[5], 'E');  // cell 6: Weibull 3 on line 1
    EXPECT_EQ(weibull.places[5][0], 1);
    EXPECT_EQ(weibull.types[6], 'C');   // cell 7: thickness correction
    EXPECT_EQ(weibull.types[10], 'E');  // cells 11 and 12: Weibull 1 and 2 on line 2
    EXPECT_EQ(weibull.places[11][0], 2);
}

TEST(ResultColumnSets, TheWideSetHasEveryColumnOnOneLineAndForcesTheFullFormat) {
    // The summary is asked for here (full is false), yet forcesFull comes back true. columnCount
    // is one less than the number of fields.
    const ColumnSet hotspots = ChooseColumns(Choice(3, true, false, true, true, "HOTSPOTS", true));
    EXPECT_EQ(hotspots.fields.size(), 31u);
    EXPECT_TRUE(hotspots.forcesFull);
    EXPECT_EQ(hotspots.lines, 1);
    EXPECT_EQ(hotspots.columnCount, 30);
    const ColumnSet elements = ChooseColumns(Choice(3, false, false, false, false, "CORN-PNT"));
    const std::vector<std::string> h = Headings(elements, 1);
    EXPECT_EQ(std::count(h.begin(), h.end(), "atNode"), 1);
    EXPECT_EQ(h.front(), "Element");
    EXPECT_EQ(h[1], "Status");
    // The element table's Weibull columns stand before the thickness correction.
    const ColumnSet weibull = ChooseColumns(Choice(3, false, true, true));
    const std::vector<std::string> w = Headings(weibull, 1);
    // The blank at the end of "ThckCor " is part of the heading. find compares whole headings, and
    // one not found would count as standing last.
    EXPECT_LT(std::find(w.begin(), w.end(), "StressRange"), std::find(w.begin(), w.end(), "ThckCor "));
    // Each field takes its width and one blank, the last one too: widths of 8 and 6 would make a
    // separator of 9 + 7 = 16.
    EXPECT_EQ(elements.separatorWidth, [&] {
        std::int32_t width = 0;
        for (const ColumnField& f : elements.fields) width += f.width + 1;
        return width;
    }());
}

TEST(ResultColumnSets, TheHotspotSlotsFollowTheRowCells) {
    // Landscape: C1 the SN curve, R2 and R3 life and cycles, R4 to R6 the coordinates, R7 the
    // distance, C8 the thickness, C9 to C11 the K-factors, C12 the thickness correction.
    const ColumnSet plain = ChooseColumns(Choice(1, false, true, true, false, "HOTSPOTS", true));
    // One letter per cell, from cell 1: E for a number, C for a text. Cells 13 to 15 are the
    // numbers after the thickness correction.
    const std::string codes = "CEEEEEECCCCCEEE";
    for (std::size_t k = 0; k < codes.size(); ++k) EXPECT_EQ(plain.types[k], codes[k]) << "cell " << k + 1;
    EXPECT_EQ(plain.places[6][0], 1);
    EXPECT_EQ(plain.places[7][0], 2);
    EXPECT_EQ(plain.places[14][0], 3);
    const ColumnSet wss = ChooseColumns(Choice(1, true, true, true, false, "HOTSPOTS", true));
    // With the worst sea state the same cell number can change its kind: cells 4 to 6 turn from
    // numbers to texts and 9 to 11 from texts to numbers, so a row filled for one layout does not
    // fit the other.
    const std::string wssCodes = "CEECCCECEEECCCC";
    for (std::size_t k = 0; k < wssCodes.size(); ++k) EXPECT_EQ(wss.types[k], wssCodes[k]) << "cell " << k + 1;
    for (std::size_t k = 18; k < 21; ++k) EXPECT_EQ(wss.types[k], 'E') << "cell " << k + 1;
    // Portrait: R12 the distance, C13 the thickness correction, the Weibull values after them.
    const ColumnSet portrait = ChooseColumns(Choice(2, false, true, true, false, "HOTSPOTS", true));
    EXPECT_EQ(portrait.types[11], 'E');
    EXPECT_EQ(portrait.types[12], 'C');
    EXPECT_EQ(portrait.types[13], 'E');
    EXPECT_EQ(portrait.types[15], 'E');
}

TEST(ResultColumnSets, TheStatusTextCarriesTheFailureLevel) {
    // The flag adds a closing asterisk to FAIL and takes away one blank before the level, so both
    // texts have the same length.
    EXPECT_EQ(StatusColumnText(false, 1.0f), "= PASS or FAIL: *FAIL = UsageFactor >   1.0");
    EXPECT_EQ(StatusColumnText(true, 0.5f), "= PASS or FAIL: *FAIL* = UsageFactor >  0.5");
}

TEST(ResultPageHeader, LinesByPriorityRangeAndSortTarget) {
    ResultPrintRequest r;
    r.runName = "      R1";
    r.code = "SPECTRAL";
    r.designLife = 20.0f;
    r.priority = "MWL";
    r.range = "BETWEEN";
    r.limits = {0.5f, 1.0f};
    std::vector<std::string> lines;
    // The second argument chooses between ELEMENT and HOTSPOT in the first line. KBPRHD replaces
    // what lines holds: the same vector is passed again below and then has 4 lines, not 9.
    KBPRHD(r, false, "MODEL", lines);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 44), "SPECTRAL       ELEMENT fatigue check results");
    EXPECT_EQ(lines[1].substr(0, 34), "Run: R1        Superelement MODEL ");
    EXPECT_EQ(lines[2].substr(0, 33), "Priority.....: Worst Usage Factor");
    EXPECT_EQ(lines[3].substr(0, 39), "Usage factor : Between  0.50  and  1.00");
    EXPECT_EQ(lines[4].substr(0, 33), "Design Fatigue Life: 20.0   Years");
    for (const std::string& l : lines) EXPECT_EQ(l.size(), 59u);
    // Without a range the usage-factor line is left out, and the design life moves up from index 4
    // to 3.
    r.range = "NONE";
    r.priority = "WSS";
    r.sortTarget = 1;
    KBPRHD(r, false, "MODEL", lines);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].substr(0, 40), "Priority.....: Worst Sea State. Hotspots");
    EXPECT_EQ(lines[3].substr(0, 20), "Design Fatigue Life:");
    r.priority = "FEL";
    KBPRHD(r, true, "MODEL", lines);
    EXPECT_EQ(lines[0].substr(0, 35), "SPECTRAL       HOTSPOT fatigue chec");
    EXPECT_EQ(lines[2].substr(0, 32), "Priority.....: Selected Hotspots");
}

TEST(ResultRows, TheRangeIsStrictAtBothLimits) {
    // ABOVE and BELOW both test against the first limit; the second counts for BETWEEN. A value
    // equal to a limit is out. NONE does not look at the limits, so even -5 is in.
    const std::array<float, 2> limits{0.3f, 0.6f};
    struct Case {
        const char* range;
        float u;
        bool in;
    } cases[] = {{"ABOVE", 0.3f, false},   {"ABOVE", 0.31f, true},   {"BELOW", 0.3f, false},   {"BELOW", 0.29f, true},
                 {"BETWEEN", 0.3f, false}, {"BETWEEN", 0.6f, false}, {"BETWEEN", 0.45f, true}, {"NONE", -5.0f, true}};
    for (const Case& c : cases) EXPECT_EQ(InPrintRange(c.range, limits, c.u), c.in) << c.range << " " << c.u;
}

TEST(ResultRows, TheFatigueLifeDividesByTheUsageFactorFlooredAtOneInATrillion) {
    // The life is the design life over the usage factor: 20 / 0.0005 = 40000 and 20 / 2 = 10. The
    // floor of 1.0e-12 prevents a division by zero and a negative life from a tiny negative
    // factor; both cases give 2.0e13.
    EXPECT_FLOAT_EQ(FatigueLifeOf(20.0f, 0.0005f), 40000.0f);
    EXPECT_FLOAT_EQ(FatigueLifeOf(20.0f, 0.0f), 20.0f / 1.0e-12f);
    EXPECT_FLOAT_EQ(FatigueLifeOf(20.0f, -1.0e-13f), 20.0f / 1.0e-12f);
    EXPECT_FLOAT_EQ(FatigueLifeOf(20.0f, 2.0f), 10.0f);
}

TEST(ResultRows, TheShortTypeNames) {
    EXPECT_EQ(ElementTypeShortName(24), "FQUS24");
    EXPECT_EQ(ElementTypeShortName(33), "TETR33");
    // A type without a short name gives six blanks, as many characters as the names above, so the
    // column keeps its width.
    EXPECT_EQ(ElementTypeShortName(15), "      ");
}

}  // namespace
}  // namespace kalbro::application
