// Self-checks of the built-in data tables: the SN-curve constants, the scatter diagrams, the
// table layouts and the environment settings. They catch a transcription typo, not the code.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "database/model_database.h"
#include "environment/environment_defaults.h"
#include "environment/scatter_diagrams.h"
#include "environment/sn_library.h"
#include "environment/table_schemas.h"

namespace kalbro::environment {
namespace {

// Reads the constant tables through their accessors and tests them against relations between their
// own numbers and against counts and sums written out here. SN curves come in two forms,
// InterceptCurve with log N intercepts and PointCurve with points on the curve, and both go
// through the checks of continuity, tail option, thickness data and naming. The beginning and
// ending of a curve's type text choose the tolerance and the thickness rule. Scatter grids are
// summed by Totals and compared by ExpectSums, then checked again in the order in which their sea
// states are stored. The tests share no changing state and can run in any order.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
// The size test has to come first: for a text shorter than the suffix the subtraction would wrap
// round and substr would throw. StartsWith needs no such test because substr cuts a too large
// count.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Tolerance on the gap between the two segments at the switch stress, by the digits each group
// prints.
double SegmentTolerance(std::string_view type) {
    // Matching is by prefix, so "LIBRARY-API" also covers types such as "LIBRARY-API20th_THCK".
    if (StartsWith(type, "LIBRARY-API") || StartsWith(type, "LIBRARY-ISO19902")) return 1e-5;
    if (StartsWith(type, "LIBRARY-NORSOK") || StartsWith(type, "LIBRARY-DOE") ||
        StartsWith(type, "LIBRARY-HWQCN30.7-2010") || StartsWith(type, "LIBRARY-HWQRPC203-2010"))
        return 0.001;
    if (StartsWith(type, "LIBRARY-ABS")) return 0.006;
    if (StartsWith(type, "LIBRARY-HWQOLD")) return 0.01;
    if (StartsWith(type, "LIBRARY-HSE")) return 0.02;
    // A type outside the groups above gets no tolerance, so its segments must meet exactly in
    // double. A new group of curves with rounded constants needs its own line here.
    return 0.0;
}

// Gap in log N of segment 2 against segment 1 at the switch stress, in double from the constants.
double InterceptGap(const InterceptCurve& c) {
    // Segment 1 is log N = a0 - m0 log S, so the switch at n0 lies at log S = (a0 - n0) / m0, and
    // segment 2 is evaluated there. With m0 = 3, a0 = 13, n0 = 7 the switch is at log S = 2; with
    // m1 = 5 and a1 = 17 segment 2 gives 17 - 10 = 7, a gap of 0.
    const double m0 = c.m0, n0 = c.logn0, a0 = c.a0, m1 = c.m1, a1 = c.a1;
    return a1 - m1 * (a0 - n0) / m0 - n0;
}
// Follows segment 2 from its own point (s1, logn1) to the stress s0 and compares with logn0. With
// s1 = 10, logn1 = 12, m1 = 5 and s0 = 100 it reaches 12 - 5 = 7, so logn0 = 7 gives no gap. Both
// stresses must be above zero.
double PointGap(const PointCurve& c) {
    return double(c.logn1) + double(c.m1) * std::log10(double(c.s1) / double(c.s0)) - double(c.logn0);
}

TEST(SnLibraryData, SegmentsMeetAtTheSwitchStress) {
    int checked = 0;
    for (auto set : {CCurves(), Cn2010Curves(), Rp2010Curves()}) {
        for (const InterceptCurve& c : set) {
            // Without a positive second slope there is no sloping segment to bring back to the
            // switch stress.
            if (c.m1 <= 0.0f) continue;
            ++checked;
            EXPECT_LE(std::fabs(InterceptGap(c)), SegmentTolerance(c.type)) << c.name;
        }
    }
    for (const PointCurve& c : LedgerCurves()) {
        // A zero s1 means that the curve has no second point; the logarithm in PointGap would then
        // be minus infinity.
        if (c.m1 <= 0.0f || c.s1 == 0.0f) continue;
        ++checked;
        const double d = PointGap(c);
        if (c.name == "DOE-F") {
            // The one curve whose printed segments do not meet; kept as printed.
            EXPECT_GT(d, -0.3626);
            EXPECT_LT(d, -0.3623);
            continue;
        }
        EXPECT_LE(std::fabs(d), SegmentTolerance(c.type)) << c.name << " d=" << d;
    }
    // Keeps the test from passing on empty tables, or on tables where the conditions above skip
    // nearly every curve.
    EXPECT_GT(checked, 150);
}

TEST(SnLibraryData, OptionsFollowTheNumbers) {
    for (auto set : {CCurves(), Cn2010Curves()}) {
        for (const InterceptCurve& c : set) {
            EXPECT_TRUE(c.option == 'A' || c.option == 'F') << c.name;
            // 'F' means that segment 2 continues segment 1, so slope and intercept must be
            // repeated exactly, with no tolerance.
            if (c.option == 'F') {
                EXPECT_EQ(c.m1, c.m0) << c.name;
                EXPECT_EQ(c.a1, c.a0) << c.name;
            }
            EXPECT_EQ(ComposeIntercept(c, InterceptSet::kFlagged).option,
                      c.option == 'F' ? kAlignedWithFirst : kArbitraryTail);
        }
    }
    for (const InterceptCurve& c : Rp2010Curves()) {
        // Comparing two truth values checks both directions: an 'H' curve must have a zero slope
        // and intercept, and a curve with both at zero must be marked 'H'.
        EXPECT_EQ(c.option == 'H', c.m1 == 0.0f && c.a1 == 0.0f) << c.name;
        EXPECT_NE(c.option, 'F') << c.name;
        EXPECT_EQ(ComposeIntercept(c, InterceptSet::kBySlope).option,
                  c.option == 'H' ? kHorizontalTail : kArbitraryTail)
            << c.name;
    }
    for (const PointCurve& c : LedgerCurves()) {
        // The point counts as absent only when both of its numbers are zero. A half-filled point,
        // say s1 = 0 with logn1 = 8, counts as present and then fails the check below that both
        // are positive.
        const bool noPoint = c.s1 == 0.0f && c.logn1 == 0.0f;
        EXPECT_EQ(c.option == 'H', c.m1 == 0.0f && noPoint) << c.name;
        EXPECT_EQ(c.option == 'F', c.m1 > 0.0f && noPoint) << c.name;
        if (c.option == 'F') {
            EXPECT_EQ(c.m1, c.m0) << c.name;
        }
        if (!noPoint) {
            EXPECT_TRUE(c.s1 > 0.0f && c.logn1 > 0.0f) << c.name;
        }
        const std::string_view derived = ComposePoint(c).option;
        const std::string_view printed = c.option == 'H'   ? kHorizontalTail
                                         : c.option == 'F' ? kAlignedWithFirst
                                                           : kArbitraryTail;
        EXPECT_EQ(derived, printed) << c.name;
    }
}

// Serves both curve forms because it uses only fields that they have under the same names. A type
// must end in "_THCK", with all three thickness values in range, or in "_NONE", with all three at
// zero; any other ending fails.
template <typename Curve>
void CheckThickness(const Curve& c) {
    if (EndsWith(c.type, "_THCK")) {
        EXPECT_LE(0.001f, c.tlim) << c.name;
        EXPECT_LE(c.tlim, c.tref) << c.name;
        EXPECT_LE(c.tref, 0.038f) << c.name;
        EXPECT_LE(0.15f, c.k) << c.name;
        // The limits are float literals so that a value on the limit passes: 0.3f is slightly more
        // than the double 0.3 and would fail against it.
        EXPECT_LE(c.k, 0.3f) << c.name;
    } else {
        EXPECT_TRUE(EndsWith(c.type, "_NONE")) << c.name;
        EXPECT_EQ(c.tref, 0.0f) << c.name;
        EXPECT_EQ(c.tlim, 0.0f) << c.name;
        EXPECT_EQ(c.k, 0.0f) << c.name;
    }
}

TEST(SnLibraryData, ThicknessDataWithinRange) {
    for (auto set : {CCurves(), Cn2010Curves(), Rp2010Curves()}) {
        for (const InterceptCurve& c : set) CheckThickness(c);
    }
    for (const PointCurve& c : LedgerCurves()) CheckThickness(c);
}

TEST(SnLibraryData, StandardDeviationOnlyInItsGroups) {
    const std::set<std::string_view> allowed = {"LIBRARY-HWQOLD_NONE", "LIBRARY-NS_NONE", "LIBRARY-API_NONE",
                                                "LIBRARY-API20th_THCK"};
    int withSlk = 0;
    for (const PointCurve& c : LedgerCurves()) {
        if (c.slk != 0.0f) {
            ++withSlk;
            EXPECT_TRUE(allowed.count(c.type)) << c.name;
            EXPECT_GT(c.slk, 0.0f);
            EXPECT_LT(c.slk, 1.0f);
        }
    }
    // One term for each of the four allowed types, 14 curves in all; only the sum is compared.
    EXPECT_EQ(withSlk, 1 + 9 + 1 + 3);
}

TEST(SnLibraryData, NamesTextsAndTypeCounts) {
    // The set and the map are filled by the same lambda for all four tables, so a name must be
    // unique across the tables and not just within its own.
    std::set<std::string_view> names;
    std::map<std::string_view, int> counts;
    auto check = [&](std::string_view name, std::string_view text, std::string_view type) {
        EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 16u) << name;
        EXPECT_NE(name.front(), ' ') << name;
        EXPECT_NE(name.back(), ' ') << name;
        EXPECT_LE(text.size(), 72u) << name;
        EXPECT_TRUE(EndsWith(text, "(Units: N/m^2)") || EndsWith(text, "(N/m^2)")) << name;
        EXPECT_TRUE(StartsWith(type, "LIBRARY-")) << name;
        EXPECT_LE(type.size(), 72u);
        ++counts[type];
    };
    for (auto set : {CCurves(), Cn2010Curves(), Rp2010Curves()}) {
        for (const InterceptCurve& c : set) check(c.name, c.text, c.type);
    }
    for (const PointCurve& c : LedgerCurves()) check(c.name, c.text, c.type);
    // The sum of the four table sizes checked below: 6 + 139 + 3 + 53.
    EXPECT_EQ(names.size(), 201u);
    EXPECT_EQ(CCurves().size(), 6u);
    EXPECT_EQ(LedgerCurves().size(), 139u);
    EXPECT_EQ(Cn2010Curves().size(), 3u);
    EXPECT_EQ(Rp2010Curves().size(), 53u);
    int total = 0;
    for (const LibraryTypeCount& t : LibraryTypeCounts()) {
        // A listed type that no curve has reads as 0 here and fails against a nonzero count. The
        // reverse case, a curve type missing from the list, makes the map larger than the list and
        // is caught by the size check after the loop.
        EXPECT_EQ(counts[t.type], t.count) << t.type;
        total += t.count;
    }
    EXPECT_EQ(total, 201);
    EXPECT_EQ(counts.size(), LibraryTypeCounts().size());
    // Inner and leading blanks are part of the texts.
    EXPECT_EQ(CCurves()[0].text.size(), 59u);
    int leading = 0;
    // The comparison adds 1 for each text that starts with a blank.
    for (const PointCurve& c : LedgerCurves()) leading += c.text.front() == ' ';
    EXPECT_EQ(leading, 31);
}

// Totals of a printed grid in double.
struct GridTotals {
    // Cells that are not zero, which is also the number of sea states stored from the grid: 197
    // and 142 in the tests below.
    int cells = 0;
    double total = 0.0;
    std::vector<double> rows, columns;
};
// Rows follow hs and columns follow tz. The sums are kept in double so that small cells are not
// lost when added to large ones, as float sums could lose them.
GridTotals Totals(const ScatterGrid& g) {
    GridTotals t;
    t.rows.assign(g.hs.size(), 0.0);
    t.columns.assign(g.tz.size(), 0.0);
    for (std::size_t r = 0; r < g.hs.size(); ++r) {
        for (std::size_t c = 0; c < g.tz.size(); ++c) {
            const double v = g.Cell(r, c);
            if (v == 0.0) continue;
            ++t.cells;
            t.total += v;
            t.rows[r] += v;
            t.columns[c] += v;
        }
    }
    return t;
}

// The size assertion leaves this helper before the loop could read past the shorter list. The
// position in the message counts from 1.
void ExpectSums(const std::vector<double>& got, const std::vector<double>& want, double tolerance, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " " << i + 1;
}

TEST(ScatterDiagramData, NorthAtlanticTotals) {
    const ScatterGrid& g = BuiltInScatterGrids()[0];
    // The grid is picked by position, so its name is confirmed before any number is compared.
    ASSERT_EQ(g.name, "HWQ-NA");
    const GridTotals t = Totals(g);
    EXPECT_EQ(t.cells, 197);
    // The wanted row sums add up to the same 100000.3. The tolerance is half a unit of the last
    // digit given.
    EXPECT_NEAR(t.total, 100000.3, 0.05);
    ExpectSums(t.rows,
               {3050.4, 22575.4, 23810.4, 19128.0, 13289.4, 8328.1, 4806.3, 2586.2, 1308.5, 626.2, 284.8, 123.6, 51.1,
                20.5, 7.7, 2.8, 0.9},
               0.05, "Hs row");
    ExpectSums(t.columns,
               {1.3, 165.4, 2091.2, 9279.9, 19921.8, 24878.8, 20869.9, 12898.4, 6244.9, 2479.0, 836.7, 247.3, 65.8,
                15.8, 3.4, 0.7},
               0.05, "Tz column");
    EXPECT_EQ(g.hs.size(), 17u);
    EXPECT_EQ(g.tz.size(), 16u);
    // Exact comparison is sound here because whole numbers and halves of this size have exact
    // float values.
    for (std::size_t i = 0; i < g.hs.size(); ++i) EXPECT_EQ(g.hs[i], 0.5f + float(i));
    for (std::size_t i = 0; i < g.tz.size(); ++i) EXPECT_EQ(g.tz[i], 3.5f + float(i));
}

TEST(ScatterDiagramData, WorldWideTotals) {
    const ScatterGrid& g = BuiltInScatterGrids()[1];
    ASSERT_EQ(g.name, "HWQ-WW");
    const GridTotals t = Totals(g);
    EXPECT_EQ(t.cells, 142);
    // This grid holds fractions of 1, not counts as the first grid does. The tolerance of 5e-7 on
    // the rows and columns is far below their last digit, 1e-5, so one cell off by a single unit
    // shows.
    EXPECT_NEAR(t.total, 1.0, 5e-6);
    ExpectSums(t.rows,
               {0.26287, 0.34001, 0.20092, 0.10482, 0.05073, 0.02323, 0.01018, 0.00432, 0.00178, 0.00070, 0.00028,
                0.00011, 0.00004, 0.00001},
               5e-7, "Hs row");
    ExpectSums(t.columns,
               {0.00331, 0.03559, 0.11937, 0.20795, 0.23321, 0.18763, 0.11611, 0.05827, 0.02480, 0.00926, 0.00313,
                0.00099, 0.00029, 0.00009},
               5e-7, "Tz column");
    for (std::size_t i = 0; i < g.hs.size(); ++i) EXPECT_EQ(g.hs[i], 1.0f + float(i));
    for (std::size_t i = 0; i < g.tz.size(); ++i) EXPECT_EQ(g.tz[i], 3.5f + float(i));
}

TEST(ScatterDiagramData, StoredOrderIsTzThenHs) {
    const auto na = StoredSeaStates(BuiltInScatterGrids()[0]);
    ASSERT_EQ(na.size(), 197u);
    // The Tz 3.5 column has a single sea state: its sum of 1.3 in the grid is stored as 0.000013,
    // that is 1.3 / 100000.
    const SeaState first6[] = {{0.5f, 3.5f, 0.000013f}, {0.5f, 4.5f, 0.001337f}, {1.5f, 4.5f, 0.000293f},
                               {2.5f, 4.5f, 0.000022f}, {3.5f, 4.5f, 0.000002f}, {0.5f, 5.5f, 0.008656f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(na[i].hs, first6[i].hs) << i;
        EXPECT_EQ(na[i].tz, first6[i].tz) << i;
        EXPECT_NEAR(na[i].probability, first6[i].probability, 1e-9) << i;
    }
    EXPECT_EQ(na.back().hs, 11.5f);
    EXPECT_EQ(na.back().tz, 18.5f);
    // The order is strict, so a repeated pair of Tz and Hs fails as well as a misplaced one.
    for (std::size_t i = 1; i < na.size(); ++i) {
        EXPECT_TRUE(na[i - 1].tz < na[i].tz || (na[i - 1].tz == na[i].tz && na[i - 1].hs < na[i].hs)) << i;
    }
    const auto ww = StoredSeaStates(BuiltInScatterGrids()[1]);
    ASSERT_EQ(ww.size(), 142u);
    EXPECT_EQ(ww[2].hs, 1.0f);
    EXPECT_EQ(ww[2].tz, 4.5f);
    // Here the stored probability is compared exactly, and it is of the same scale as the column
    // sums of the grid: 0.02734 of the 0.03559 at Tz 4.5.
    EXPECT_EQ(ww[2].probability, 0.02734f);
    EXPECT_EQ(ww.back().hs, 9.0f);
    EXPECT_EQ(ww.back().tz, 16.5f);
}

// The constant table is searched by value, so the extra conditions narrow the match to field
// kinds: five letters, a leading J and a value above 100. The first match wins, and "?" tells the
// caller that there was none.
std::string KindName(std::int32_t kind) {
    for (const database::JConstant& j : database::JConstantTable()) {
        if (j.value == kind && j.name.size() == 5 && j.name[0] == 'J' && kind > 100) return std::string(j.name);
    }
    return "?";
}

TEST(TableSchemaData, FieldsNamesKindsAndTexts) {
    const std::map<std::string_view, std::size_t> counts = {{"RIF", 5},  {"LST", 7},  {"RES", 17}, {"FUN", 7},
                                                            {"DWD", 12}, {"FWD", 7},  {"SNC", 8},  {"WST", 11},
                                                            {"MAT", 8},  {"JNT", 12}, {"POS", 7}};
    // The texts of these four fields do not end in a bracketed kind; the loop demands that they
    // have none, so the list must follow any change to those texts.
    const std::set<std::string_view> noKindInText = {"LST.REC", "RES.CNM", "RES.CFC", "RES.CPH"};
    ASSERT_EQ(ModelTableSchemas().size(), counts.size());
    std::set<std::string_view> names;
    for (const TableSchema& t : ModelTableSchemas()) {
        // Must stop the test for an unknown table, since counts.at would throw on the next line.
        ASSERT_TRUE(counts.count(t.name)) << t.name;
        EXPECT_EQ(t.fields.size(), counts.at(t.name)) << t.name;
        EXPECT_TRUE(EndsWith(t.text, std::string(" table name is ") + std::string(t.name))) << t.text;
        EXPECT_LE(t.text.size(), 72u);
        for (const FieldSchema& f : t.fields) {
            EXPECT_TRUE(names.insert(f.name).second) << f.name;
            EXPECT_EQ(f.name.substr(0, 4), std::string(t.name) + ".") << f.name;
            EXPECT_LE(f.name.size(), 16u);
            EXPECT_LE(f.text.size(), 72u) << f.name;
            const std::string kind = KindName(f.kind);
            ASSERT_NE(kind, "?") << f.name;
            // The last opening bracket is taken, so that brackets earlier in the text do no harm.
            const std::size_t open = f.text.rfind('(');
            const bool bracketed =
                open != std::string_view::npos && EndsWith(f.text, ")") && StartsWith(f.text.substr(open + 1), "J");
            if (noKindInText.count(f.name)) {
                EXPECT_FALSE(bracketed) << f.name;
            } else {
                ASSERT_TRUE(bracketed) << f.name;
                // Leaves out both brackets: for "x (JCAVF)" the size is 9 and open is 2, so 5
                // characters are taken from position 3.
                EXPECT_EQ(f.text.substr(open + 1, f.text.size() - open - 2), kind) << f.name;
            }
            // Parameters a kind does not take are JNONE.
            const bool text = f.kind == database::JCKEY || f.kind == database::JCVAF || f.kind == database::JCAFF ||
                              f.kind == database::JCAVF;
            // JCAFF is in both groups and so needs both parameters; JCKEY, JCVAF and JCAVF need
            // only lsfld, JIARF and JRARF only lafld, and other kinds neither.
            const bool fixed = f.kind == database::JIARF || f.kind == database::JRARF || f.kind == database::JCAFF;
            EXPECT_EQ(text, f.lsfld != database::JNONE) << f.name;
            EXPECT_EQ(fixed, f.lafld != database::JNONE) << f.name;
        }
    }
    const std::set<std::string_view> wst(WaveStatisticsTypes().begin(), WaveStatisticsTypes().end());
    EXPECT_EQ(wst.size(), 5u);
    EXPECT_TRUE(wst.count("SCATTER"));
    for (std::string_view type : FunctionTypes()) {
        EXPECT_TRUE(StartsWith(type, "WAV-") || StartsWith(type, "EQU-") || StartsWith(type, "RES-")) << type;
        EXPECT_LE(type.size(), 16u) << type;
    }
}

TEST(EnvironmentSettingsData, KeysKindsAndOrder) {
    const auto settings = EnvironmentSettings();
    ASSERT_EQ(settings.size(), 19u);
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        EXPECT_TRUE(keys.insert(settings[i].key).second) << settings[i].key;
        // The position decides the kind that is expected: 0 to 2 are texts, 3 to 9 integers and 10
        // to 18 reals. A setting inserted in the middle shifts these limits.
        const SettingKind want = i < 3 ? SettingKind::kText : i < 10 ? SettingKind::kInteger : SettingKind::kReal;
        EXPECT_EQ(settings[i].kind, want) << settings[i].key;
    }
}

}  // namespace
}  // namespace kalbro::environment
