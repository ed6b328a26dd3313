// Pie charts, blanked areas and arrows: the pie's angles and rounded percentages, the options,
// segments without a pie, the store of blanked areas with its limits, and the arrow heads.
#include <cmath>
#include <numbers>

#include "diagram_fixture.h"
#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/pie_state.h"

namespace kalbro::graphics::diagrams {
namespace {

using testing_support::RunToProgramEnd;

constexpr float kPi = std::numbers::pi_v<float>;

TEST_F(DiagramTest, PercentagesRoundAndCanAddUpToAHundred) {
    struct Case {
        std::vector<float> values;
        bool sum;
        std::vector<float> percent;
    };
    // Six equal values round to 16.7 each, 100.2 in all, so two of them drop to 16.6. The values
    // 2, 1, 1, 2 already add up to 100.0 and stay as they are.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, false, {33.3f, 33.3f, 33.3f}},
        {{1.0f, 1.0f, 1.0f}, true, {33.4f, 33.3f, 33.3f}},
        {{2.0f, 1.0f, 1.0f, 2.0f}, true, {33.3f, 16.7f, 16.7f, 33.3f}},
        {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, true, {16.6f, 16.6f, 16.7f, 16.7f, 16.7f, 16.7f}},
    };
    for (const Case& c : cases) {
        // The option outlasts the call, so it is set to 0 as well as to 1, and before PIEDEF,
        // which works out the percentages.
        const std::int32_t on[1] = {c.sum ? 1 : 0};
        PIESET("SUM", on, {});
        PIEDEF(c.values, static_cast<std::int32_t>(c.values.size()));
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(Pie().percent[i], c.percent[i], 1e-4f) << c.values.size() << " " << c.sum << " " << i;
    }
}

// The shares come from absolute values, here 2, 1 and 1 out of 4. The entries of c are running end
// angles: half a turn, three quarters, a full turn. A minus sign on an angle marks a segment whose
// value was negative.
TEST_F(DiagramTest, SegmentsSpanTheirShareWithSignedAngles) {
    const float values[3] = {2.0f, -1.0f, 1.0f};
    PIEDEF(values, 3);
    const PieState& p = Pie();
    EXPECT_EQ(p.n, 3);
    EXPECT_NEAR(p.c[1], kPi, 1e-6f);
    EXPECT_NEAR(p.c[2], -1.5f * kPi, 1e-5f);
    EXPECT_FLOAT_EQ(p.c[3], 2.0f * kPi);
}

TEST_F(DiagramTest, PieOptionsByKeyword) {
    const std::int32_t two[1] = {2};
    const float ninety[1] = {90.0f};
    PIESET("ANG", two, ninety);
    EXPECT_EQ(Pie().angleMode, 2);
    // The option takes degrees; the state holds radians.
    EXPECT_NEAR(Pie().angleR, kPi / 2.0f, 1e-6f);
    const std::int32_t on[1] = {1};
    // What follows the keyword and the blank is kept as text, here the one that replaces the
    // default "%".
    PIESET("PER pct", on, {});
    EXPECT_EQ(Pie().percentText, "pct");
    PIESET("DAT kN", on, {});
    EXPECT_TRUE(Pie().showData);
    EXPECT_EQ(Pie().dataText, "kN");
    const float zero[1] = {0.0f};
    PIESET("ARRSIZ", {}, zero);
    // A size of 0 is not stored but replaced by 0.3.
    EXPECT_FLOAT_EQ(Pie().arrowSize, 0.3f);
    const std::int32_t pform[3] = {1, 4, 3};
    PIESET("PFORM", pform, {});
    // The third number, 3, is stored as 0: kind 1 is the whole-number format, for which NICFMT
    // gives no decimals either.
    EXPECT_EQ(Pie().percentFormat, (std::array<std::int32_t, 3>{1, 4, 0}));
    const float far[1] = {0.001f};
    // The 2 is now a segment number: only the second entry changes, and 0.001 is raised to 0.01.
    // The first keeps its 1.0.
    PIESET("PIEDI", two, far);
    EXPECT_FLOAT_EQ(Pie().pieDistance[0], 1.0f);
    EXPECT_FLOAT_EQ(Pie().pieDistance[1], 0.01f);
    // DEF resets the options and keeps the pie.
    const float values[2] = {1.0f, 1.0f};
    PIEDEF(values, 2);
    PIESET("DEF", {}, {});
    EXPECT_EQ(Pie().angleMode, 1);
    EXPECT_EQ(Pie().percentText, "%");
    EXPECT_EQ(Pie().n, 2);
    // Several keywords begin with BOX but none is complete, so error 68 is reported and PIESET
    // returns.
    const auto end = RunToProgramEnd([] { PIESET("BOX", {}, {}); });
    EXPECT_TRUE(end.returned);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        68"), 1);
}

// Angle mode 2 centres the first segment on the given angle. Half of the pie around 90 degrees
// runs from 0 to 180, so the pen starts at 0.5 + 0.35 = 0.85, on the right of the rim.
TEST_F(DiagramTest, ACentredFirstSegmentDrawsAroundItsAngle) {
    const std::int32_t two[1] = {2}, off[1] = {0};
    const float ninety[1] = {90.0f};
    PIESET("ANG", two, ninety);
    // With the percentage off and a blank label nothing is left to write, which the last check
    // relies on.
    PIESET("PER", off, {});
    const float values[2] = {1.0f, 1.0f};
    PIEDEF(values, 2);
    // Drops what the setup has drawn, so that the first recorded pen movement is the segment's
    // own.
    Recorder().calls.clear();
    HACSEG(1, " ", -1.0f);
    // The arc from 0 to 180 degrees, then the centre, then back: all above the centre line.
    const std::vector<Pen> pens = Pens();
    ASSERT_GE(pens.size(), 4u);
    EXPECT_NEAR(pens[0].x, 0.85f, 1e-5f);
    EXPECT_NEAR(pens[0].y, 0.5f, 1e-5f);
    for (const Pen& p : pens) EXPECT_GE(p.y, 0.5f - 1e-5f);
    EXPECT_TRUE(Texts().empty());  // an empty label draws no box
}

// Severity 2 does not end the program: HACSEG reports and returns, and the line after it can still
// check that nothing was drawn.
TEST_F(DiagramTest, ASegmentWithoutAPieDrawsNothing) {
    const auto end = RunToProgramEnd([] {
        HACSEG(1, "A", 45.0f);
        std::_Exit(Pens().empty() && Texts().empty() ? 4 : 5);
    });
    EXPECT_EQ(end.exit_code, 4);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        66"), 1);
    EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           2"), 1);
}

TEST_F(DiagramTest, ALabelOutsideGetsAnArrowAndItsText) {
    const float values[5] = {40.0f, 25.0f, 15.0f, 12.0f, 8.0f};
    const std::int32_t zero[1] = {0};
    // INS with 0 puts the labels outside the pie, so the text has to be farther from the centre at
    // 0.5, 0.5 than the radius of 0.35.
    PIESET("INS", zero, {});
    PIEDEF(values, 5);
    Recorder().calls.clear();
    FILSEG(3, "Sea state", 2);
    ASSERT_EQ(Texts().size(), 1u);
    // The label box lies beyond the rim.
    const Pen t = Texts()[0];
    EXPECT_GT(std::hypot(t.x - 0.5f, t.y - 0.5f), 0.35f);
    EXPECT_EQ(Diagram().areaCount, 1);  // the segment became a blanked area
}

// The sum of the values is what the shares are divided by, so a sum of 0 is a severity-3 error.
TEST_F(DiagramTest, AZeroPieEndsTheProgram) {
    const auto end = RunToProgramEnd([] {
        const float values[2] = {0.0f, 0.0f};
        PIEDEF(values, 2);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        11"), 1);
    EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           3"), 1);
}

TEST_F(DiagramTest, TheBlankingStoreWarnsOnceWhenFull) {
    const auto end = RunToProgramEnd([] {
        // Fills the store to its last place; index 99 is the hundredth area, and kind 3 is a
        // circle. Of the two calls after that only the first reports, and the count stays at 100.
        for (int i = 0; i < 100; ++i) BLACIR(0.5f, 0.5f, 0.01f);
        if (Diagram().areaCount != 100 || Diagram().areaKind[99] != 3) std::_Exit(20);
        BLACIR(0.5f, 0.5f, 0.01f);
        BLACIR(0.5f, 0.5f, 0.01f);
        std::_Exit(Diagram().areaCount == 100 ? 7 : 8);
    });
    EXPECT_EQ(end.exit_code, 7);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        67"), 1) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* VALUE              0"), 1);
}

TEST_F(DiagramTest, APolygonPastTheLastPoolPointsIsRefused) {
    std::vector<float> x(480, 0.5f), y(480, 0.5f);
    EXPECT_EQ(GBLPOL(x, y, 480), 0);  // 482 points
    EXPECT_EQ(GBLPOL(x, y, 480), 0);  // 964
    // With 964 points stored, 35 more take 37 places and would make 1001, while 34 take 36 and
    // make exactly 1000. The larger polygon goes first, to show that a refused one uses up no
    // room.
    const auto end = RunToProgramEnd([&] { std::_Exit(GBLPOL(x, y, 35) == 1 && GBLPOL(x, y, 34) == 0 ? 3 : 4); });
    EXPECT_EQ(end.exit_code, 3);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        67"), 1);
}

TEST_F(DiagramTest, ArcsHaveTheirPointCounts) {
    float xs[100], ys[100];
    std::int32_t n = 0;
    // The limit of 64 includes the centre, which is why the last point on the arc is at n - 2.
    GBLARC(0.5f, 0.5f, 0.3f, 0.0f, 2.0f * kPi, 64, xs, ys, n);
    EXPECT_LE(n, 64);
    EXPECT_EQ(xs[n - 1], 0.5f);  // the centre last
    EXPECT_NEAR(std::hypot(xs[n - 2] - 0.5f, ys[n - 2] - 0.5f), 0.3f, 1e-5f);
    GBLARC(0.5f, 0.5f, 0.3f, 0.0f, 0.001f, 64, xs, ys, n);
    EXPECT_EQ(n, 4);  // three arc points and the centre
    // BLAARC takes degrees where GBLARC takes radians.
    BLAARC(0.5f, 0.5f, 0.3f, 0.0f, 360.0f, true);
    EXPECT_LE(Diagram().areaPoints[0], 64);
    EXPECT_EQ(GBLTST(xs, ys, 3), 1);  // blanking is off: always free
}

// The head length counts in character heights and the width is a fraction of that length: 1.0 and
// 0.5 give a head 0.02 long and 0.01 wide. A filled head is hatched 0.3 mm apart, 0.003 page units
// here.
TEST_F(DiagramTest, ArrowHeads) {
    kernel::CSIZES(0.01f, 0.02f);
    Recorder().reals = {1.0f, 1.0f, 1.0f, 0.1f};  // 1 mm = 0.01 page units
    struct Case {
        float x2, headLength, headWidth;
        bool filled;
        int hatch;  // strokes of the head
        bool shaft;
    };
    // In the last case the head would be 10 * 0.02 = 0.2 long, but the arrow has only 0.1, so the
    // head shrinks to that length. With a width of 0.1 it takes 0.1 / 0.003 = 33 strokes.
    const Case cases[] = {
        {0.6f, 1.0f, 0.5f, false, 0, true},    // a shaft and a head
        {0.51f, 1.0f, 0.5f, false, 0, false},  // shorter than the head: head only
        {0.6f, 1.0f, 0.1f, true, 0, true},     // a head 0.002 wide, below the 0.3 mm spacing
        {0.6f, 1.0f, 0.2f, true, 1, true},     // 0.004 wide: one stroke
        {0.6f, 10.0f, 1.0f, true, 33, false},  // all head, 0.1 wide, hatched 0.003 apart
    };
    for (const Case& c : cases) {
        Recorder().calls.clear();
        PLARRW(0.5f, 0.5f, c.x2, 0.5f, c.headLength, c.headWidth, c.filled);
        const std::vector<int> pieces = Pieces(Pens());
        // A piece of two points is a single stroke, either the shaft or a hatch line, so the shaft
        // is taken off before comparing. The outline of the head has four points, since it returns
        // to its tip.
        const int strokes = static_cast<int>(std::count(pieces.begin(), pieces.end(), 2));
        EXPECT_EQ(strokes - (c.shaft ? 1 : 0), c.hatch) << c.x2 << " " << c.headWidth;
        EXPECT_EQ(std::count(pieces.begin(), pieces.end(), 4), 1);  // the closed head
        if (!c.shaft && !c.filled) {
            const std::vector<Pen> pens = Pens();
            // The base lies on the start.
            EXPECT_NEAR(pens[1].x, 0.5f, 1e-6f);
        }
    }
    // A zero-length arrow is a tenth of a millimetre long.
    Recorder().calls.clear();
    PLARRW(0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.5f, false);
    const std::vector<Pen> pens = Pens();
    ASSERT_GE(pens.size(), 4u);
    // The outline starts at the tip: 0.1 mm is 0.001 page units, so it lies at 0.501.
    EXPECT_NEAR(pens[0].x, 0.501f, 1e-6f);
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
