// Pages, axes and scales: nice ranges and formats, first ticks, data ranges, the conversions
// between plot and page, the selection of the current axis and the millimetre lengths.
#include <cmath>

#include "diagram_fixture.h"

namespace kalbro::graphics::diagrams {
namespace {

using testing_support::RunToProgramEnd;

// NICLAB picks a round step near the range divided by the intervals, then widens both ends to
// multiples of it: 7.3 / 5 = 1.46 becomes 2, and the end moves to 8. The number of intervals is a
// wish and not a limit: 0.034 / 5 = 0.0068 becomes 0.005, which gives eight.
TEST_F(DiagramTest, NiceRanges) {
    struct Case {
        float vmin, vmax;
        std::int32_t intervals;
        float start, end, step;
    };
    const Case cases[] = {
        {0.0f, 7.3f, 5, 0.0f, 8.0f, 2.0f},
        {-5.0f, -0.5f, 5, -5.0f, 0.0f, 1.0f},
        {0.0f, 10.0f, 5, 0.0f, 10.0f, 2.0f},
        {0.013f, 0.047f, 5, 0.01f, 0.05f, 0.005f},
        {-3.0f, 1700.0f, 5, -500.0f, 2000.0f, 500.0f},
        {1.0f, 2.0f, 10, 1.0f, 2.0f, 0.1f},
    };
    for (const Case& c : cases) {
        float start = 0.0f, end = 0.0f, step = 0.0f;
        NICLAB(c.vmin, c.vmax, c.intervals, start, end, step);
        // The tolerance follows the step, so that ranges of 0.04 and of 2500 are checked equally
        // strictly.
        EXPECT_NEAR(start, c.start, 1e-5f * std::fabs(c.step)) << c.vmin << " " << c.vmax;
        EXPECT_NEAR(end, c.end, 1e-5f * std::fabs(c.step)) << c.vmin << " " << c.vmax;
        EXPECT_NEAR(step, c.step, 1e-6f * std::fabs(c.step)) << c.vmin << " " << c.vmax;
    }
    // NICLAB opens a level of its own; depth 0 shows that it was closed on each call.
    EXPECT_EQ(kernel::Entry().levels.depth, 0);
}

// Kind 1 is whole numbers, 2 fixed decimals, 3 an exponent. The width has to hold the longest
// label with its sign: "-50" takes 3, "-1.0" takes 4, and "1.0E+06" takes 7 with one decimal.
TEST_F(DiagramTest, NiceFormats) {
    struct Case {
        float a, b, step;
        std::int32_t kind, width, decimals;
    };
    const Case cases[] = {
        {0.0f, 100.0f, 20.0f, 1, 3, 0},  {0.0f, 1.0f, 0.25f, 2, 4, 2}, {0.0f, 1.0e6f, 2.0e5f, 3, 7, 1},
        {-50.0f, 50.0f, 10.0f, 1, 3, 0}, {0.0f, 2.5f, 0.5f, 2, 3, 1},  {-1.0f, 1.0f, 0.5f, 2, 4, 1},
    };
    for (const Case& c : cases) {
        std::int32_t kind = 0, width = 0, decimals = 0;
        NICFMT(c.a, c.b, c.step, kind, width, decimals);
        EXPECT_EQ(kind, c.kind) << c.a << " " << c.b << " " << c.step;
        EXPECT_EQ(width, c.width) << c.a << " " << c.b << " " << c.step;
        EXPECT_EQ(decimals, c.decimals) << c.a << " " << c.b << " " << c.step;
    }
    std::int32_t kind = 0, width = 0, decimals = 0;
    // The limits are exponents. The last whole decade up to 3.7 is 1000, hence four characters.
    NIGFMT(0.0f, 3.7f, kind, width, decimals);  // 1 to 1000
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(width, 4);
}

TEST_F(DiagramTest, DecadeRangesRoundOutwards) {
    float start = 0.0f, end = 0.0f;
    // The start is rounded down and the end up, so -1.3 becomes -2 and not -1. Whole exponents
    // stay as they are and gain no extra decade.
    NIGLAB(-1.3f, 2.2f, start, end);
    EXPECT_EQ(start, -2.0f);
    EXPECT_EQ(end, 3.0f);
    NIGLAB(-1.0f, 2.0f, start, end);
    EXPECT_EQ(start, -1.0f);
    EXPECT_EQ(end, 2.0f);
}

// The first tick is the first multiple of the step at or after the start, in the direction of the
// axis: from -0.95 with step 0.5 the ticks are -0.5, 0, 0.5 and 1. A tick on the end counts and
// must not be lost to rounding.
TEST_F(DiagramTest, FirstTicksAndTickCounts) {
    struct Case {
        float start, end, step, first;
        std::int32_t count;
    };
    const Case cases[] = {
        {0.05f, 1.05f, 0.1f, 0.1f, 10},
        {0.0f, 10.0f, 2.0f, 0.0f, 6},
        {-0.95f, 1.0f, 0.5f, -0.5f, 4},
        {10.0f, 0.0f, -2.0f, 10.0f, 6},
    };
    for (const Case& c : cases) {
        DEFAX(c.start, c.end, c.step, 1);
        DEFAX(0.0f, 1.0f, 0.5f, 2);
        // The first tick and the count are read from the current axis, which SELAX fills from the
        // definition above.
        SELAX(1);
        EXPECT_NEAR(Diagram().current.firstTick, c.first, 1e-6f) << c.start;
        EXPECT_EQ(Diagram().current.count, c.count) << c.start;
    }
}

// If no value is defined, the minimum comes back as 1.0e30 and the maximum as -1.0e30. A minimum
// above the maximum is thus the sign of an empty range. Values above the marker, such as 2.0e30,
// count as undefined too.
TEST_F(DiagramTest, DataRangesSkipUndefinedValues) {
    float vmin = 0.0f, vmax = 0.0f;
    const float all[3] = {1.0e30f, 2.0e30f, 1.0e30f};
    MIMATB(all, 3, 1, vmin, vmax);
    EXPECT_EQ(vmin, 1.0e30f);
    EXPECT_EQ(vmax, -1.0e30f);
    const float some[6] = {4.0f, 1.0e30f, -2.0f, 9.0f, 1.0f, 1.0e31f};
    // Takes three values, every second one, so the 9 and the 1.0e31 are never looked at.
    MIMATB(some, 3, 2, vmin, vmax);  // 4, -2, 1
    EXPECT_EQ(vmin, -2.0f);
    EXPECT_EQ(vmax, 4.0f);
    float marker = 0.0f;
    UNDEF(marker);
    EXPECT_EQ(marker, 1.0e30f);
}

TEST_F(DiagramTest, AutomaticAxesRunForwardsAndBackwards) {
    const float values[4] = {0.0f, 7.3f, 1.0e30f, 3.0f};
    DEFAXA(values, 4, 1);
    // The sign of the count gives the direction: -4 means the same four values with the axis
    // running from high to low.
    DEFAXA(values, -4, 2);
    // A reference to the live state, so it also shows the effect of DEFAXX further down.
    const DiagramState& d = Diagram();
    EXPECT_EQ(d.start[0], 0.0f);
    EXPECT_EQ(d.end[0], 8.0f);
    EXPECT_EQ(d.step[0], 2.0f);
    EXPECT_EQ(d.start[1], 8.0f);
    EXPECT_EQ(d.end[1], 0.0f);
    EXPECT_EQ(d.step[1], -2.0f);
    float xp = 0.0f, yp = 0.0f;
    // The value 2 is a quarter of the way from 0 to 8. On a page from 0.15 to 0.85 this is 0.325
    // across, and 0.675 up because the second axis runs backwards. PAGPLO has to lead back to the
    // same point.
    PLOPAG(2.0f, 2.0f, xp, yp);
    EXPECT_NEAR(xp, 0.15f + 0.7f * 0.25f, 1e-6f);
    EXPECT_NEAR(yp, 0.85f - 0.7f * 0.25f, 1e-6f);
    float x = 0.0f, y = 0.0f;
    PAGPLO(xp, yp, x, y);
    EXPECT_NEAR(x, 2.0f, 1e-5f);
    EXPECT_NEAR(y, 2.0f, 1e-5f);
    const float exponents[3] = {-1.3f, 0.5f, 2.2f};
    DEFAXX(exponents, 3, 1);
    EXPECT_EQ(d.start[0], -2.0f);
    EXPECT_EQ(d.end[0], 3.0f);
    EXPECT_EQ(d.step[0], 1.0f);
}

// DEFAX draws nothing but does move the pen, so a caller that relies on the pen position must set
// it after defining its axes.
TEST_F(DiagramTest, AnAxisDefinitionMovesThePenToTheTopMiddle) {
    DEFAX(0.0f, 1.0f, 0.2f, 1);
    EXPECT_EQ(Draws(Pens()), 0);
    EXPECT_NEAR(PenAt().x, 0.5f, 1e-6f);
    EXPECT_NEAR(PenAt().y, 1.0f, 1e-6f);
}

TEST_F(DiagramTest, PagesMapThroughTheWindowAndViewport) {
    // A window twice the unit square on the lower-left quarter of the device.
    kernel::ENDPIC();
    // The fixture's picture is ended first, so that the window and viewport are set between two
    // pictures.
    kernel::WINDW(0.0f, 2.0f, 0.0f, 2.0f);
    kernel::VPORT(0.0f, 0.5f, 0.0f, 0.5f);
    kernel::BGNPIC(2);
    DEFPAG(0.0f, 2.0f, 1);
    DEFPAG(0.0f, 2.0f, 2);
    XYAxes(0.0f, 10.0f, 0.0f, 100.0f);
    // The first point is halfway along both axes, the second at their ends; on a page from 0 to 2
    // they land at 1 and 2.
    const float x[2] = {5.0f, 10.0f}, y[2] = {50.0f, 100.0f};
    PLOTAB(x, y, 2, 1);
    // The device gets window points; the window and viewport go to it as their own requests.
    const std::vector<Pen> pens = Pens();
    ASSERT_GE(pens.size(), 2u);
    EXPECT_NEAR(pens[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(pens[0].y, 1.0f, 1e-6f);
    EXPECT_TRUE(pens[1].draw);
    EXPECT_NEAR(pens[1].x, 2.0f, 1e-6f);
    EXPECT_NEAR(pens[1].y, 2.0f, 1e-6f);
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    // The corner of the window at 2, 2 maps to the corner of the viewport at 0.5, 0.5.
    kernel::WINNDC(pens[1].x, pens[1].y, 0.0f, nx, ny, nz);
    EXPECT_NEAR(nx, 0.5f, 1e-6f);
    EXPECT_NEAR(ny, 0.5f, 1e-6f);
}

// With 250 mm to one NDC unit, a millimetre is 1 / 250 = 0.004. The window is 2 wide and 4 high,
// which gives 0.008 and 0.016; the page has the same size. In plot units these become 0.008 / 2 *
// 10 = 0.04 and 0.016 / 4 * 100 = 0.4.
TEST_F(DiagramTest, MillimetresInEachUnit) {
    Recorder().reals = {1.0f, 1.0f, 1.0f, 0.25f};  // one NDC unit is 25 cm on the device
    kernel::WINDW(0.0f, 2.0f, 0.0f, 4.0f);
    DEFPAG(0.0f, 2.0f, 1);
    DEFPAG(0.0f, 4.0f, 2);
    XYAxes(0.0f, 10.0f, 0.0f, 100.0f);
    struct Case {
        const char* unit;
        float dx, dy;
    };
    const Case cases[] = {
        {"NDC", 0.004f, 0.004f}, {"WIN", 0.008f, 0.016f}, {"PAG", 0.008f, 0.016f}, {"plot", 0.04f, 0.4f}};
    for (const Case& c : cases) {
        float dx = 0.0f, dy = 0.0f;
        MMLENG(c.unit, dx, dy);
        EXPECT_NEAR(dx, c.dx, 1e-6f * c.dx * 10) << c.unit;
        EXPECT_NEAR(dy, c.dy, 1e-6f * c.dy * 10) << c.unit;
    }
    float dx = -1.0f, dy = -1.0f;
    // An unknown unit is reported as error 68, and the call returns.
    const auto end = RunToProgramEnd([&] { MMLENG("INCH", dx, dy); });
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        68"), 1) << end.stdout_text;
    EXPECT_TRUE(end.returned);
}

// A negative number selects the same axis on the opposite side of the page: -1 the top, -2 the
// right. The sign tells on which side of the axis direction the outside lies, +1 for the left: the
// upward axis on the left edge has +1, the rightward axis on the bottom edge -1.
TEST_F(DiagramTest, SelectedAxesFaceOutwards) {
    XYAxes();
    struct Case {
        std::int32_t axis;
        float sign, ox, oy;
    };
    const Case cases[] = {
        {1, -1.0f, 0.15f, 0.15f}, {-1, 1.0f, 0.15f, 0.85f}, {2, 1.0f, 0.15f, 0.15f}, {-2, -1.0f, 0.85f, 0.15f}};
    for (const Case& c : cases) {
        SELAX(c.axis);
        const CurrentAxis& a = Diagram().current;
        EXPECT_EQ(a.sign, c.sign) << c.axis;
        EXPECT_FLOAT_EQ(a.origin[0], c.ox) << c.axis;
        EXPECT_FLOAT_EQ(a.origin[1], c.oy) << c.axis;
        // The page runs from 0.15 to 0.85 both ways, so the length is 0.7 for each of the four.
        EXPECT_FLOAT_EQ(a.length, 0.7f);
    }
}

TEST_F(DiagramTest, SevereReportsEndTheProgram) {
    struct Case {
        const char* what;
        void (*call)();
        const char* report;
    };
    // The calls are lambdas without captures, so they fit a plain function pointer. The parent
    // runs none of them itself; the cases without an axis depend on that, since they need a state
    // in which nothing has been defined yet.
    const Case cases[] = {
        {"equal range",
         [] {
             // Left unset, because the program ends inside the call before they could be read.
             float s, e, t;
             NICLAB(1.0f, 1.0f, 5, s, e, t);
         },
         "**ZOPL ERROR        11"},
        {"all undefined",
         [] {
             const float v[2] = {1.0e30f, 1.0e30f};
             DEFAXA(v, 2, 1);
         },
         "**ZOPL ERROR        11"},
        {"empty page", [] { DEFPAG(0.5f, 0.5f, 1); }, "**ZOPL ERROR        62"},
        {"wrong step", [] { DEFAX(0.0f, 1.0f, -0.1f, 1); }, "**ZOPL ERROR        62"},
        {"no axis",
         [] {
             float x, y;
             PLOPAG(1.0f, 1.0f, x, y);
         },
         "**ZOPL ERROR        61"},
        {"no current axis", [] { AXLAB(1, 3, 0); }, "**ZOPL ERROR        63"},
        {"axis 3", [] { SELAX(3); }, "**ZOPL ERROR        11"},
    };
    for (const Case& c : cases) {
        // Each case needs a run of its own, since a severity-3 report ends the program with exit
        // code 1.
        const auto end = RunToProgramEnd(c.call);
        EXPECT_EQ(end.exit_code, 1) << c.what;
        EXPECT_EQ(Count(end.stdout_text, c.report), 1) << c.what << "\n" << end.stdout_text;
        EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           3"), 1) << c.what;
    }
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
