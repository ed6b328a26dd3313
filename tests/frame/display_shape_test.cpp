// The display shape and the extremes of a load case on the fixture frame and its results file:
// the shape codes, the load case key, the relative scale, the cache of table XTR, the options and
// the capacity, the force extremes of one load case and of the load-case selection, and of
// members without check positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "frame/display_shape.h"
#include "frame/member_positions.h"
#include "frame_display_fixture.h"
#include "interface_file/record_store.h"

namespace kalbro::frame::testing {
namespace {

bool Said(const std::string& text) {
    const auto& lines = MessageLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

using DisplayShape = FrameDisplayTest;

TEST_F(DisplayShape, ShapeCodesAndLoadCases) {
    struct Case {
        const char *shape, *option, *loadCase;
        std::int32_t code, status;
        bool found;
        const char* message;
    };
    const Case cases[] = {
        {"NONE", "LINEAR", " ", 0, 0, false, nullptr},
        {"NONE", "TOTAL", "NOCASE", 0, 0, false, nullptr},
        {"DEFORMED", "LINEAR", "CASE1", 1, 0, true, nullptr},
        {"DEFORMED", "TOTAL", "CASE1", 3, 0, true, nullptr},
        {"ORIGINAL+DEFORMED", "LINEAR", "CASE1", 2, 0, true, nullptr},
        {"O", "RIGID", "CASE1", 4, 0, true, nullptr},
        // Two leading blanks and one trailing: the key is the name right-adjusted.
        {"DEFORMED", "LINEAR", "  ZERO ", 1, 0, true, nullptr},
        {"DEFORMED", "LINEAR", "   ", 0, -2, false, "Blank loadcase name specified."},
        {"DEFORMED", "LINEAR", "NOCASE", 0, -2, false, "Loadcase   NOCASE does not exist."},
        {"UPSIDE", "LINEAR", "CASE1", 0, -1, false,
         "GTCSHP: Illegal DISSHP = UPSIDE, assuming original shape display."},
    };
    for (const Case& c : cases) {
        MessageLines().clear();
        std::array<std::int32_t, 2> shape{9, 9};
        std::array<float, 2> scale{};
        std::int32_t status = 9;
        GTCSHP(c.shape, c.loadCase, "ABSOLUTE", 100.0F, 2.0F, 0.25F, c.option, shape, scale, status);
        const std::string label = std::string(c.shape) + "/" + c.option + "/" + c.loadCase;
        EXPECT_EQ(shape[0], c.code) << label;
        EXPECT_EQ(status, c.status) << label;
        EXPECT_EQ(shape[1] != -1, c.found) << label;
        EXPECT_FLOAT_EQ(scale[0], 2.0F) << label;
        EXPECT_FLOAT_EQ(scale[1], 0.25F) << label;
        if (c.message != nullptr) {
            EXPECT_TRUE(Said(c.message)) << label;
        }
    }
}

TEST_F(DisplayShape, RelativeScaleFromTheLargestTranslation) {
    std::array<std::int32_t, 2> shape{};
    std::array<float, 2> scale{};
    std::int32_t status = 0;
    // Largest translation 0.5 (node 2): 0.1 x 100 x 2 / 0.5.
    GTCSHP("DEFORMED", "CASE1", "RELATIVE", 100.0F, 2.0F, 0.0F, "LINEAR", shape, scale, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shape[1], loadCase);
    EXPECT_FLOAT_EQ(scale[0], 40.0F);
    // All displacements zero: the factor itself.
    GTCSHP("DEFORMED", "ZERO", "RELATIVE", 100.0F, 2.0F, 0.0F, "LINEAR", shape, scale, status);
    EXPECT_FLOAT_EQ(scale[0], 2.0F);
}

TEST_F(DisplayShape, ExtremesOptionsCapacityAndCache) {
    std::array<float, 14> values{};
    std::int32_t count = 0, status = 9;
    GETXTR(loadCase, "N-DISP", "MAX", 14, values, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 14);
    EXPECT_FLOAT_EQ(values[0], 0.3F);
    EXPECT_FLOAT_EQ(values[1], 0.4F);
    EXPECT_FLOAT_EQ(values[12], 0.5F);
    EXPECT_FLOAT_EQ(values[13], 0.0F) << "a real load case has no imaginary part";
    GETXTR(loadCase, "N-DISP", "MIN", 14, values, count, status);
    EXPECT_FLOAT_EQ(values[0], -0.45F);
    EXPECT_FLOAT_EQ(values[1], 0.0F);
    // The larger of the absolute minimum and maximum.
    GETXTR(loadCase, "N-DISP", "MAX-ABS", 14, values, count, status);
    EXPECT_FLOAT_EQ(values[0], 0.45F);
    EXPECT_FLOAT_EQ(values[1], 0.4F);
    // Capacity 6: six values and status 1.
    std::array<float, 14> few{};
    few.fill(-7.0F);
    GETXTR(loadCase, "N-DISP", "MAX", 6, few, count, status);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(status, 1);
    EXPECT_FLOAT_EQ(few[5], 0.0F);
    EXPECT_FLOAT_EQ(few[6], -7.0F);
    // The cache: with the results file closed a scan would fail, the stored extremes answer.
    int st = 0;
    interface_file::CLOS73(0, st);
    GETXTR(loadCase, "N-DISP", "MAX", 14, values, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(values[12], 0.5F);
    std::int32_t table = 0;
    EXPECT_GT(database::LookUpFieldId("XTR.NAM", table), 0) << "XTR made in the superelement directory";
    // No single load case: nothing delivered.
    GETXTR(-99, "N-DISP", "MAX", 14, values, count, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(count, 0);
    // Another kind delivers nothing.
    GETXTR(loadCase, "S-STRESS", "MAX", 14, values, count, status);
    EXPECT_EQ(count, 0);
}

TEST_F(DisplayShape, AFailedScanIsReportedAndComputedAgain) {
    int st = 0;
    interface_file::CLOS73(0, st);
    std::array<float, 14> values{};
    std::int32_t count = 0, status = 0;
    GETXTR(loadCase, "N-DISP", "MAX", 14, values, count, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Said("GETXTR: Error calculating min/max displacements."));
    EXPECT_TRUE(Said("Error return from XTRDIS"));
    // The scale falls back to the factor.
    std::array<std::int32_t, 2> shape{};
    std::array<float, 2> scale{};
    GTCSHP("DEFORMED", "CASE1", "RELATIVE", 100.0F, 2.0F, 0.0F, "LINEAR", shape, scale, status);
    EXPECT_FLOAT_EQ(scale[0], 2.0F);
}

TEST_F(DisplayShape, ForceExtremesOverTheCheckPositions) {
    // M1 of element 2 checked at its ends and its middle: component k at point j is 10 j + k.
    GiveCheckPositions("M1", {0.0F, 0.5F, 1.0F});
    std::array<float, 12> values{};
    std::int32_t count = 0, status = 9;
    GETXTR(loadCase, "E-FORC", "MIN", 12, values, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 12);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(values[k], 10.0F + static_cast<float>(k + 1)) << k;
    for (std::size_t k = 6; k < 12; ++k) EXPECT_FLOAT_EQ(values[k], 0.0F) << "a real load case";
    GETXTR(loadCase, "E-FORC", "MAX", 12, values, count, status);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(values[k], 30.0F + static_cast<float>(k + 1)) << k;
    // Kept in XTR: with the results file closed the stored extremes answer.
    int st = 0;
    interface_file::CLOS73(0, st);
    GETXTR(loadCase, "E-FORC", "MAX", 12, values, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(values[0], 31.0F);
}

TEST_F(DisplayShape, ForceExtremesOverTheLoadCaseSelection) {
    GiveCheckPositions("M1", {0.0F, 0.5F, 1.0F});
    // The selection: a set of RES records in the superelement directory.
    std::int32_t st = 0, res = 0, nam = 0;
    database::SETDIR(1, st);
    ASSERT_TRUE(database::LookUpField("RES.NAM", res, nam));
    std::int32_t other = database::JNOADR, at = 0;
    database::DSKEYC(res, nam, Key8("ZERO"), at, other);
    ASSERT_NE(other, database::JNOADR);
    database::SETDIR(2, st);
    auto selection = [&](std::vector<std::int32_t> cases) {
        std::int32_t set = -1;
        database::DMNEWS(set);
        database::DMADDT(set, 1, 0, res);
        for (std::int32_t c : cases) database::DMADDO(set, 1, 0, res, c);
        SetLoadCaseSelection(set);
    };
    struct Row {
        std::vector<std::int32_t> cases;
        float min1, max1, max6;  // Fx and the largest Mz over the positions and cases
    };
    // Case ZERO carries the forces of CASE1 negated: Fx is 11, 21, 31 and -11, -21, -31.
    const Row rows[] = {{{loadCase}, 11.0F, 31.0F, 36.0F},
                        {{other}, -31.0F, -11.0F, -16.0F},
                        {{loadCase, other}, -31.0F, 31.0F, 36.0F}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cases.size());
        selection(row.cases);
        std::array<float, 12> minimum{}, maximum{};
        std::int32_t count = 0, status = 9;
        GETXTR(-99, "E-FORC", "MIN", 12, minimum, count, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(count, 12);
        GETXTR(-99, "E-FORC", "MAX", 12, maximum, count, status);
        EXPECT_EQ(status, 0);
        EXPECT_FLOAT_EQ(minimum[0], row.min1);
        EXPECT_FLOAT_EQ(maximum[0], row.max1);
        EXPECT_FLOAT_EQ(maximum[5], row.max6) << "Mz";
        std::int32_t directory = 0;
        database::GETDIR(directory);
        EXPECT_EQ(directory, 2);
    }
    // Never kept: the selection's extremes are no load case's.
    std::int32_t table = 0;
    const std::int32_t field = database::LookUpFieldId("XTR.NAM", table);
    if (field > 0) {
        std::int32_t record = database::JNOADR;
        database::DSADAD(table, database::JALLNX, record);
        EXPECT_EQ(record, database::JNOADR);
    }
    // Without a selection the walk cannot start: the message, and no member looked at.
    SetLoadCaseSelection(0);
    MessageLines().clear();
    std::array<float, 12> values{};
    values.fill(7.0F);
    std::int32_t count = 0, status = 9;
    GETXTR(-99, "E-FORC", "MAX", 12, values, count, status);
    EXPECT_TRUE(Said("A Selection of Load cases is not defined."));
    EXPECT_FLOAT_EQ(values[0], 0.0F);
}

TEST_F(DisplayShape, ALoadCaseWithoutNodeResultsHasZeroExtremes) {
    // Result case 7 has no displacements at any node: every node is skipped.
    const std::int32_t none = [] {
        std::int32_t saved = 0, st = 0;
        database::GETDIR(saved);
        database::SETDIR(1, st);
        const std::int32_t record = AddLoadCase("NONE", kDisplayFile, 7, 1, 0);
        database::SETDIR(saved, st);
        return record;
    }();
    std::array<float, 14> values{};
    values.fill(3.0F);
    std::int32_t count = 0, status = 9;
    GETXTR(none, "N-DISP", "MAX", 14, values, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 14);
    for (float v : values) EXPECT_FLOAT_EQ(v, 0.0F);
}

TEST_F(DisplayShape, MembersWithoutCheckPositionsAreSkipped) {
    // Every member of the fixture has no check positions: the force extremes are zeros.
    std::array<float, 12> values{};
    values.fill(5.0F);
    std::int32_t count = 0, status = 9;
    GETXTR(loadCase, "E-FORC", "MAX", 12, values, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 12);
    for (float v : values) EXPECT_FLOAT_EQ(v, 0.0F);
}

}  // namespace
}  // namespace kalbro::frame::testing
