// Curves, markers, bars, hatching and legends on the recording device, and the marker font.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "diagram_fixture.h"
#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/marker_font.h"

namespace kalbro::graphics::diagrams {
namespace {

using testing_support::RunToProgramEnd;

// Stands for a missing coordinate in these tests: a point or bar position given as U is expected
// to be left out of the drawing.
constexpr float U = 1.0e30f;

// Walks every stroke list with a running point count that restarts at each end code. The last
// point of a list must carry an end code, otherwise its final stroke would have no end. The marker
// tests further down use the corner values and the point order pinned here.
TEST(MarkerFont, StrokeListsCloseWhereTheirPenSaysAndStayOnTheGrid) {
    for (int list = 0; list < kStrokeLists; ++list) {
        const std::span<const StrokePoint> points = StrokeList(list);
        ASSERT_FALSE(points.empty()) << list;
        EXPECT_NE(points.back().action, kContinue) << "list " << list << " ends open-ended";
        // Points since the last end code; kContinue leaves it growing, so one list may hold
        // several strokes, each checked on its own.
        int run = 0;
        for (const StrokePoint& p : points) {
            EXPECT_GE(p.x, -40) << list;
            EXPECT_LE(p.x, 39) << list;
            EXPECT_GE(p.y, -40) << list;
            // The triangle's apex is the one point on the upper edge of the grid.
            EXPECT_LE(p.y, list == 1 && p.x == 0 ? 40 : 39) << list;
            ++run;
            if (p.action == kEndOpen) {
                EXPECT_GE(run, 2) << "list " << list << ": an open polyline needs two points";
                run = 0;
            } else if (p.action == kEndClosed) {
                EXPECT_GE(run, 3) << "list " << list << ": a polygon needs three points";
                run = 0;
            }
        }
    }
    // Every code names shapes of the font; the two telling rows.
    for (int code = 0; code < kMarkerCodes; ++code) {
        const std::int32_t entry = MarkerEntry(code);
        EXPECT_LT(entry % 100, 100);
        EXPECT_LT((entry % 100) % 25 + 25 * 3, 100) << code;
        EXPECT_LT(entry / 100, 100) << code;
    }
    EXPECT_EQ(MarkerEntry(0), 0);
    EXPECT_EQ(MarkerEntry(1), 1);
    const std::span<const StrokePoint> square = StrokeList(0);
    ASSERT_EQ(square.size(), 4u);
    // The square spans -20 to 20, half of the 80 grid units that make up a full marker size; a
    // marker of 0.03 therefore draws it 0.015 wide.
    EXPECT_EQ(square[0].x, -20);
    EXPECT_EQ(square[2].y, 20);
    EXPECT_EQ(square[3].action, kEndClosed);
    const std::span<const StrokePoint> triangle = StrokeList(1);
    ASSERT_EQ(triangle.size(), 3u);
    // The apex is the third point, which is why the turned triangle is later checked at the third
    // recorded pen position.
    EXPECT_EQ(triangle[2].y, 40);
}

TEST_F(DiagramTest, ACurveBreaksAtAMissingPoint) {
    XYAxes();
    // XYAxes maps x 0 to 10 and y 0 to 100 onto 0.15 to 0.85 of the page, so one x unit is 0.07
    // and one y unit 0.007. The third point lacks only its y, which is enough to break the curve.
    const float x[5] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}, y[5] = {0.0f, 10.0f, U, 30.0f, 40.0f};
    PLOTAB(x, y, 5, 1);
    const std::vector<Pen> pens = Pens();
    // Pieces counts the starting move as a point, so each {2} is one move and one draw: points 0
    // to 1, then 3 to 4.
    EXPECT_EQ(Pieces(pens), (std::vector<int>{2, 2}));
    ASSERT_EQ(pens.size(), 4u);
    // The pen must be lifted to reach the fourth point, (3, 30), at page position (0.36, 0.36); a
    // draw here would bridge the gap.
    EXPECT_FALSE(pens[2].draw);
    EXPECT_NEAR(pens[2].x, 0.15f + 0.07f * 3.0f, 1e-6f);
    EXPECT_NEAR(pens[2].y, 0.15f + 0.007f * 30.0f, 1e-6f);
    // The end of the curve: the pen at the right page edge at the height of the last point.
    EXPECT_NEAR(PenAt().x, 0.85f, 1e-6f);
    EXPECT_NEAR(PenAt().y, pens[3].y, 1e-6f);
}

TEST_F(DiagramTest, MarkersOfMissingPointsDrawNothing) {
    XYAxes();
    // Each of the three points lacks at least one coordinate, so x alone, y alone and both missing
    // are covered.
    const float x[3] = {U, 1.0f, 2.0f}, y[3] = {1.0f, U, U};
    PLOMAR(x, y, 3, 2);
    EXPECT_EQ(Draws(Pens()), 0);
    EXPECT_NEAR(PenAt().x, 0.85f, 1e-6f);
    // With no valid point to take a height from, the pen is expected at the middle of the page:
    // (0.15 + 0.85) / 2 = 0.5.
    EXPECT_NEAR(PenAt().y, 0.5f, 1e-6f);
}

TEST_F(DiagramTest, AMarkerIsItsShapeAtThePoint) {
    Recorder().reals = {1.0f, 1.0f, 1.0f, 0.1f};  // 3 mm = 0.03 NDC = 0.03 page units
    XYAxes();
    // The point (5, 50) falls on the page centre: 0.15 + 5 * 0.07 = 0.5 and 0.15 + 50 * 0.007 =
    // 0.5.
    const float x[1] = {5.0f}, y[1] = {50.0f};
    PLOMAR(x, y, 1, 0);
    const std::vector<Pen> pens = Pens();
    // The square of half the marker size: a move and four draws round (0.5, 0.5).
    ASSERT_GE(pens.size(), 5u);
    EXPECT_EQ(Pieces(pens), (std::vector<int>{5}));
    // The extremes start at the opposite ends of the page range so that the first corner replaces
    // them all.
    float xmin = 1, xmax = 0, ymin = 1, ymax = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        xmin = std::min(xmin, pens[i].x), xmax = std::max(xmax, pens[i].x);
        ymin = std::min(ymin, pens[i].y), ymax = std::max(ymax, pens[i].y);
    }
    EXPECT_NEAR(xmax - xmin, 0.015f, 1e-5f);
    EXPECT_NEAR(ymax - ymin, 0.015f, 1e-5f);
    EXPECT_NEAR((xmin + xmax) / 2.0f, 0.5f, 1e-5f);
    // The filled square adds hatch strokes inside the outline, 0.3 mm = 0.003 apart.
    Recorder().calls.clear();
    PLOMAR(x, y, 1, 40);
    const int filled = Draws(Pens());
    // Four draws are the outline. A height of 0.015 at 0.003 apart gives about five strokes, and
    // the range of four to six allows for one falling on or just off an edge.
    EXPECT_GE(filled, 4 + 4);
    EXPECT_LE(filled, 4 + 6);
    // A turned shape: code 7 is the triangle upside down.
    Recorder().calls.clear();
    PLOMAR(x, y, 1, 7);
    const std::vector<Pen> down = Pens();
    ASSERT_GE(down.size(), 3u);
    EXPECT_NEAR(down[2].y, 0.5f - 0.03f * 40.0f / 80.0f, 1e-5f);
}

TEST_F(DiagramTest, BarsHatchAtTheirAngle) {
    Recorder().reals = {1.0f, 1.0f, 1.0f, 0.1f};  // 2 mm hatch spacing = 0.02 page units
    XYAxes();
    const float positions[2] = {5.0f, U}, low[2] = {0.0f, 0.0f}, high[2] = {50.0f, 10.0f};
    struct Case {
        std::int32_t axis;
        float angle, expected;
    };
    // The angle is measured in the frame of the bar, so bars on axis 2 turn it by 90 degrees: 45
    // becomes 135 and 0 becomes 90. The second bar has no position and must add nothing.
    const Case cases[] = {{1, 45.0f, 45.0f}, {2, 45.0f, 135.0f}, {1, 0.0f, 0.0f}, {2, 0.0f, 90.0f}};
    for (const Case& c : cases) {
        Recorder().calls.clear();
        HACBAR(positions, low, high, 2, 2.0f, c.angle, c.axis);
        const std::vector<Pen> pens = Pens();
        int strokes = 0;
        // The last five pen positions are the outline, a move and four draws; stopping before them
        // keeps its edges out of the angle check.
        for (std::size_t i = 1; i + 5 < pens.size(); ++i) {
            if (!pens[i].draw || pens[i - 1].draw) continue;
            float a =
                std::atan2(pens[i].y - pens[i - 1].y, pens[i].x - pens[i - 1].x) * 180.0f / std::numbers::pi_v<float>;
            // A stroke may be drawn from either end, so directions are folded into one half turn:
            // -135 becomes 45. Values just under 180 are then brought back near 0, or a rounding
            // error on a horizontal stroke would fail the comparison.
            if (a < 0.0f) a += 180.0f;
            if (a > 179.9f) a -= 180.0f;
            EXPECT_NEAR(a, c.expected, 0.01f) << c.axis << " " << c.angle;
            ++strokes;
        }
        EXPECT_GT(strokes, 5) << c.axis << " " << c.angle;
        // The outline closes the bar last: 4 draws.
        EXPECT_EQ(Pieces(pens).back(), 5);
    }
    Recorder().calls.clear();
    PLOBAR(positions, low, high, 2, 2.0f, 1);
    EXPECT_EQ(Pieces(Pens()), (std::vector<int>{5}));
}

TEST_F(DiagramTest, HatchLinesStayInsideThePolygonAtTheirSpacing) {
    // A triangle hatched horizontally one tenth apart.
    const float x[3] = {0.1f, 0.9f, 0.1f}, y[3] = {0.1f, 0.1f, 0.9f};
    // Puts the pen at a known place before hatching; the clear that follows keeps this move out of
    // the pairs counted below.
    kernel::LINE(0.0f, 0.0f, 0);
    Recorder().calls.clear();
    HatchPolygon(x, y, 3, 0.0f, 0.05f, 0.1f, 0.0f);
    const std::vector<Pen> pens = Pens();
    ASSERT_EQ(pens.size() % 2, 0u);
    EXPECT_EQ(pens.size() / 2, 8u);  // levels 0.15 .. 0.85
    for (std::size_t i = 0; i + 1 < pens.size(); i += 2) {
        const float level = pens[i].y;
        EXPECT_NEAR(pens[i + 1].y, level, 1e-6f);
        EXPECT_NEAR(std::min(pens[i].x, pens[i + 1].x), 0.1f, 1e-6f);
        // The sloping side is x + y = 1, so the line at level 0.15 ends at 0.85. Taking the
        // minimum and maximum accepts strokes drawn in either direction.
        EXPECT_NEAR(std::max(pens[i].x, pens[i + 1].x), 1.0f - level, 1e-5f);
    }
}

TEST_F(DiagramTest, FilledBarsOfFillCodeOneHaveNoOutline) {
    XYAxes();
    const float positions[1] = {5.0f}, low[1] = {0.0f}, high[1] = {50.0f};
    // The bar is the filled polygon of the kernel, with or without the outline after it.
    const float xs[4] = {0.43f, 0.57f, 0.57f, 0.43f}, ys[4] = {0.15f, 0.15f, 0.5f, 0.5f};
    for (const std::int32_t code : {1, 3}) {
        Recorder().calls.clear();
        kernel::POLY(4, xs, ys, code);
        const std::vector<std::string> fill = Recorder().Lines();
        Recorder().calls.clear();
        FILBAR(positions, low, high, 1, 2.0f, code, 1);
        std::vector<std::string> bar = Recorder().Lines();
        // Must stop the test if the bar recorded less than the fill, because the range built next
        // would run past the end of the vector.
        ASSERT_GE(bar.size(), fill.size());
        EXPECT_EQ(std::vector<std::string>(bar.begin(), bar.begin() + static_cast<long>(fill.size())), fill);
        // The five extra lines for code 3 are the outline, one move and four draws.
        EXPECT_EQ(bar.size() - fill.size(), code == 1 ? 0u : 5u) << code;
    }
}

TEST_F(DiagramTest, LegendsStackDownwards) {
    // Every offset below follows from this width of 0.02 and height of 0.03: the sample line runs
    // from one to three widths right of the pen and the text starts at four.
    kernel::CSIZES(0.02f, 0.03f);
    kernel::CROTA(0.5f);
    kernel::LINE(0.9f, 0.8f, 0);
    Recorder().calls.clear();
    TABLEG(1, -1, "curve one");
    std::vector<Pen> pens = Pens();
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_NEAR(pens[0].x, 0.92f, 1e-6f);
    EXPECT_NEAR(pens[0].y, 0.81f, 1e-6f);
    EXPECT_NEAR(pens[1].x, 0.96f, 1e-6f);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NEAR(Texts()[0].x, 0.98f, 1e-6f);
    EXPECT_NEAR(Texts()[0].y, 0.8f, 1e-6f);
    // The pen returns to its starting x and drops 1.5 character heights, from 0.8 to 0.755. The
    // next legend starts there without being placed, so the order of the calls matters.
    EXPECT_NEAR(PenAt().x, 0.9f, 1e-6f);
    EXPECT_NEAR(PenAt().y, 0.8f - 1.5f * 0.03f, 1e-6f);
    std::int32_t none[1] = {0};
    float r[10] = {};
    kernel::DATCHR(none, 0, r, 10);
    EXPECT_FLOAT_EQ(r[7], 0.5f);  // the caller's rotation is back
    // A box legend of size 0 is twice the character width wide.
    Recorder().calls.clear();
    BARLEG(0.0f, -1.0f, "bars");
    pens = Pens();
    ASSERT_GE(pens.size(), 5u);
    EXPECT_NEAR(pens[0].x, 0.9f + 0.02f, 1e-6f);
    EXPECT_NEAR(pens[1].x, 0.9f + 0.06f, 1e-6f);
    EXPECT_NEAR(pens[2].y, 0.755f + 0.02f, 1e-6f);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NEAR(Texts()[0].x, 0.9f + 0.08f, 1e-6f);  // the text at twice the size
    EXPECT_NEAR(PenAt().y, 0.755f - 0.045f, 1e-6f);
    // With a marker the sample line bends up to the marker.
    Recorder().calls.clear();
    TABLEG(1, 0, "marked");
    pens = Pens();
    ASSERT_GE(pens.size(), 3u);
    // The bend lies two widths from the pen and the line ends at three and a half: 0.9 + 0.04 and
    // 0.9 + 0.07. The pen height is now 0.71, after two legends.
    EXPECT_NEAR(pens[1].x, 0.94f, 1e-6f);
    EXPECT_NEAR(pens[1].y, 0.71f + 0.01f, 1e-6f);
    EXPECT_NEAR(pens[2].x, 0.97f, 1e-6f);
    EXPECT_GE(Draws(pens), 2 + 4);  // the line and the square
}

TEST_F(DiagramTest, RectanglesStartInTheMiddleOfTheirFirstEdge) {
    PLOREC(0.2f, 0.6f, 0.3f, 0.5f, 1);
    const std::vector<Pen> pens = Pens();
    // Starting in mid-edge takes six positions: the move to x = 0.4, the four corners, and the
    // draw back to 0.4 that closes the outline.
    ASSERT_EQ(pens.size(), 6u);
    EXPECT_NEAR(pens[0].x, 0.4f, 1e-6f);
    EXPECT_NEAR(pens[5].x, 0.4f, 1e-6f);
    EXPECT_NEAR(pens[3].y, 0.5f, 1e-6f);
    Recorder().calls.clear();
    PLOREC(0.2f, 0.6f, 0.3f, 0.5f, 0);
    EXPECT_TRUE(Pens().empty());
}

TEST_F(DiagramTest, HatchPatternsRepeatInGroups) {
    HACREP(3, 0.1f, 2, 0.2f);
    EXPECT_EQ(Diagram().k1, 3);
    EXPECT_FLOAT_EQ(Diagram().q1, 0.1f);
    // With both counts at one the 0.5 values are not kept, and both fields read zero.
    HACREP(1, 0.5f, 1, 0.5f);
    EXPECT_EQ(Diagram().q1, 0.0f);
    EXPECT_EQ(Diagram().q2, 0.0f);
    // The setting stays in the diagram state and acts on the later HatchPolygon call, which has no
    // argument for it. The unit square at a spacing of 0.1 would otherwise give 10 lines.
    HACREP(2, 0.5f, 0, 0.0f);
    const float x[4] = {0.0f, 1.0f, 1.0f, 0.0f}, y[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    HatchPolygon(x, y, 4, 0.0f, 0.05f, 0.1f, 0.0f);
    EXPECT_EQ(Draws(Pens()), 20);  // 10 lines, each doubled half a spacing up
    // This call ends the program with status 1, so it has to run inside RunToProgramEnd rather
    // than in the test itself.
    const auto end = RunToProgramEnd([] { HACREP(0, 0.0f, 0, 0.0f); });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        11"), 1);
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
