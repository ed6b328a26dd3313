#include <cmath>
#include <string>
#include <vector>

#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/routines.h"
#include "graph_fixture.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {
namespace {

using GraphDrawing = GraphTest;

std::vector<float> Ramp(int n, float start, float step) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(start + step * static_cast<float>(i));
    return v;
}

TEST_F(GraphDrawing, AxisLimitsOfIdenticalValues) {
    struct Case {
        float value;
        float lower;
        float upper;
    };
    for (const Case& c : {Case{3.0F, 1.5F, 4.5F}, Case{-2.0F, -3.0F, -1.5F}, Case{0.0F, -1.0F, 1.0F}}) {
        SetUp();
        BeginGraph();
        AddCurve({1, 2, 3}, {c.value, c.value, c.value}, "Points", "Flat");
        std::array<float, 2> limits{};
        float step = 0.0F;
        std::int32_t status = -9;
        DWWAXE("Y", limits, step, status);
        EXPECT_EQ(status, 0);
        EXPECT_FLOAT_EQ(limits[0], c.lower) << c.value;
        EXPECT_FLOAT_EQ(limits[1], c.upper) << c.value;
        EXPECT_TRUE(Messages::Has("The Y values are all identical.")) << Messages::Text();
        // The whole graph draws on the widened limits, and no diagram error is reached.
        Messages::Clear();
        DWDGRA(status);
        EXPECT_EQ(status, 0) << Messages::Text();
        EXPECT_LE(diagrams::Diagram().start[1], c.lower);
        EXPECT_GE(diagrams::Diagram().end[1], c.upper);
        EndGraph();
    }
}

TEST_F(GraphDrawing, ACurveLandsOnTheAxisFrameThroughTheWholeChain) {
    BeginGraph();
    for (const char* axis : {"X", "Y"}) {
        bool fixed = true;
        float lower = 0.0F, upper = 4.0F, step = 1.0F;
        DWOALM("PUT", axis, fixed, lower, upper, step);
    }
    Record().gridCode = 0;
    Record().markersOn = false;
    const std::int32_t curve = AddCurve({0, 4}, {0, 4}, "Points");
    std::string solid = "SOLID";
    DWOTYP("PUT", "CURVE-LINE", curve, solid);
    std::int32_t status = -9;
    DWDGRA(status);
    ASSERT_EQ(status, 0) << Messages::Text();
    // The axes come first: the X axis along the bottom of the frame, the Y axis up its left side.
    // The curve runs from corner to corner of the frame they drew, at the device's coordinates.
    struct Stroke {
        std::string verb;
        float x = 0, y = 0;
    };
    std::vector<Stroke> strokes;
    for (const std::string& line : Strokes()) {
        std::istringstream in(line);
        Stroke st;
        in >> st.verb >> st.x >> st.y;
        strokes.push_back(st);
    }
    ASSERT_GE(strokes.size(), 4U);
    const Stroke origin = strokes[0];
    const float right = strokes[1].x;
    float top = origin.y;
    for (const Stroke& st : strokes)
        if (std::fabs(st.x - origin.x) < 1e-5F) top = std::max(top, st.y);
    EXPECT_GT(right, origin.x);
    EXPECT_GT(top, origin.y);
    // The frame's corners are where the diagram level put its page, in the same proportion.
    const diagrams::DiagramState& d = diagrams::Diagram();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
    kernel::WINNDC(d.pageLow[0], d.pageLow[1], 0.0F, x0, y0, z);
    kernel::WINNDC(d.pageHigh[0], d.pageHigh[1], 0.0F, x1, y1, z);
    EXPECT_NEAR((right - origin.x) / (top - origin.y), (x1 - x0) / (y1 - y0), 1e-3F);
    bool found = false;
    for (std::size_t i = 0; i + 1 < strokes.size() && !found; ++i) {
        const Stroke& p = strokes[i];
        const Stroke& q = strokes[i + 1];
        found = p.verb == "move" && q.verb == "draw" && std::fabs(p.x - origin.x) < 1e-5F &&
                std::fabs(p.y - origin.y) < 1e-5F && std::fabs(q.x - right) < 1e-5F && std::fabs(q.y - top) < 1e-5F;
    }
    EXPECT_TRUE(found) << ::testing::PrintToString(Strokes());
    EndGraph();
}

TEST_F(GraphDrawing, UnusableCurvesAreDroppedAndNamed) {
    BeginGraph();
    // An empty X vector: curve 1 goes, and with it the graph.
    std::int32_t empty = -1, status = -9, curve = 0;
    DWSDAT(empty, 0, std::span<const float>(), status);
    DWSCRV(empty, empty, -1, -1, "Nothing", curve, status);
    DWOCUR("ADD", curve, "Points", status);
    DWDGRA(status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Messages::Has("The length of the X vector is 0")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("Graph number 1 with legend: Nothing")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("There is no graph with legal data."));
    EndGraph();

    // A log axis and a curve through 0: that curve is dropped, the other drawn.
    SetUp();
    BeginGraph();
    std::string scale = "LOG";
    DWOASP("PUT", "X", scale);
    AddCurve({0, 1, 10}, {1, 2, 3}, "Points", "Through zero");
    AddCurve({1, 10, 100}, {1, 2, 3}, "Points", "Positive");
    DWDGRA(status);
    EXPECT_EQ(status, 0) << Messages::Text();
    EXPECT_TRUE(Messages::Has("One or more values on the X axis is 0 or")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("Graph number 1 with legend: Through zero"));
    EXPECT_FALSE(Record().curves[0].drawable);
    EXPECT_TRUE(Record().curves[1].drawable);
    EXPECT_LE(diagrams::Diagram().start[0], 0.0F);
    EXPECT_GE(diagrams::Diagram().end[0], 2.0F);
    EndGraph();
}

TEST_F(GraphDrawing, LegendGoesRightBeyondSevenLines) {
    struct Case {
        int curves;
        bool right;
    };
    for (const Case& c : {Case{1, false}, Case{7, false}, Case{8, true}}) {
        SetUp();
        BeginGraph();
        for (int k = 0; k < c.curves; ++k) AddCurve({1, 2}, {1, static_cast<float>(k + 2)}, "Points", "Curve");
        std::int32_t status = -9;
        DWDGRA(status);
        ASSERT_EQ(status, 0) << Messages::Text();
        const DrawingState& m = Module();
        const float w = m.characterWidth;
        const float h = m.characterHeight;
        const diagrams::DiagramState& d = diagrams::Diagram();
        if (c.right) {
            // Adjust: room for "Curve" and four characters of line, and four more.
            EXPECT_NEAR(d.pageHigh[0], m.currentWindow[1] - 5 * w - 9 * w - 4 * w, 1e-5) << c.curves;
            EXPECT_NEAR(d.pageLow[1], m.currentWindow[2] + 3 * h, 1e-5);
        } else {
            EXPECT_NEAR(d.pageHigh[0], m.currentWindow[1] - 5 * w, 1e-5) << c.curves;
            // Below the axis: room for every legend line at its spacing of 1.05 h and three more,
            // so that the last line stays inside the window.
            EXPECT_NEAR(d.pageLow[1], m.currentWindow[2] + 3 * h + (1.05F * static_cast<float>(c.curves) + 3.0F) * h,
                        1e-5);
        }
        EndGraph();
    }
}

TEST(GraphMarkers, FiveMarkersOnALongCurveWithALine) {
    struct Case {
        std::int32_t n;
        std::int32_t lineType;
        std::vector<std::int32_t> points;
    };
    const Case cases[] = {
        {25, 1, {2, 7, 12, 17, 22}},
        {21, 4, {2, 6, 10, 14, 18}},
        {25, 0, {}},
        {3, 1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> expected = c.points;
        if (c.lineType == 0)
            for (std::int32_t i = 1; i <= c.n; ++i) expected.push_back(i);
        EXPECT_EQ(MarkedPoints(c.n, c.lineType), expected) << c.n << " " << c.lineType;
    }
}

TEST_F(GraphDrawing, SurfacesWithoutARangeAreRefused) {
    struct Case {
        const char* what;
        std::vector<float> x, y, z;
    };
    const Case cases[] = {
        {"equal X of a grid", {2, 2}, {0, 1}, {1, 2, 3, 4}},
        {"equal Y of scattered points", {0, 1, 2}, {5, 5, 5}, {1, 2, 3}},
        {"a grid running down", {1, 0}, {0, 1}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SetUp();
        BeginGraph();
        std::int32_t xId = -1, yId = -1, zId = -1, curve = 0, status = -9;
        DWSDAT(xId, static_cast<std::int32_t>(c.x.size()), c.x, status);
        DWSDAT(yId, static_cast<std::int32_t>(c.y.size()), c.y, status);
        DWSDAT(zId, static_cast<std::int32_t>(c.z.size()), c.z, status);
        DWSCRV(xId, yId, zId, -1, "", curve, status);
        DWOCUR("ADD", curve, "Contour", status);
        DWDCUR(curve, status);
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_TRUE(Messages::Has("Curve number 1")) << c.what << Messages::Text();
        EXPECT_TRUE(Messages::Has("will not be drawn."));
        EXPECT_FALSE(Record().curves[0].drawable);
        EndGraph();
    }
    // A grid of more than 500 values on an axis is refused, not allocated.
    SetUp();
    BeginGraph();
    std::int32_t xId = -1, yId = -1, zId = -1, curve = 0, status = -9;
    const std::vector<float> x = Ramp(600, 0, 1), y = Ramp(2, 0, 1), z(1200, 1.0F);
    DWSDAT(xId, 600, x, status);
    DWSDAT(yId, 2, y, status);
    DWSDAT(zId, 1200, z, status);
    DWSCRV(xId, yId, zId, -1, "Big", curve, status);
    DWOCUR("ADD", curve, "Surface", status);
    DWDCUR(curve, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Messages::Has("Curve number 1 with legend: Big")) << Messages::Text();
    EndGraph();
}

TEST_F(GraphDrawing, ABilinearSurfaceGridIsReproduced) {
    BeginGraph();
    const std::vector<float> x{0, 1, 3}, y{0, 2};
    std::vector<float> z;
    for (float yv : y)
        for (float xv : x) z.push_back(1.0F + 2.0F * xv + 0.5F * yv + 0.25F * xv * yv);
    std::int32_t xId = -1, yId = -1, zId = -1, curve = 0, status = -9;
    DWSDAT(xId, 3, x, status);
    DWSDAT(yId, 2, y, status);
    DWSDAT(zId, 6, z, status);
    DWSCRV(xId, yId, zId, -1, "", curve, status);
    DWOCUR("ADD", curve, "Surface", status);
    DWDGRA(status);
    EXPECT_EQ(status, 0) << Messages::Text();
    EXPECT_TRUE(Record().curves[0].drawable);
    EndGraph();
    // The regular matrix the surface is drawn from, twice as fine, holds the bilinear z exactly.
    const std::int32_t mx = 6, my = 4;
    std::vector<float> matrix(static_cast<std::size_t>(mx * my));
    std::vector<std::int32_t> intervals(static_cast<std::size_t>(mx + my) + 2U);
    diagrams::IRRMAT(x, 3, y, 2, z, matrix, mx, my, intervals, 0.0F, 3.0F, 0.0F, 2.0F);
    for (std::int32_t j = 0; j < my; ++j) {
        for (std::int32_t i = 0; i < mx; ++i) {
            const float xv = 3.0F * static_cast<float>(i) / (mx - 1), yv = 2.0F * static_cast<float>(j) / (my - 1);
            EXPECT_NEAR(matrix[static_cast<std::size_t>(i + j * mx)], 1.0F + 2.0F * xv + 0.5F * yv + 0.25F * xv * yv,
                        1e-4F)
                << i << "," << j;
        }
    }
}

TEST_F(GraphDrawing, BarsDrawNothingAndSucceed) {
    BeginGraph();
    const std::int32_t curve = AddCurve({1, 2, 3}, {4, 5, 6}, "Bar2D");
    std::int32_t status = -9;
    DWDCUR(curve, status);
    EXPECT_EQ(status, 0);
    // Their Y range reaches down to zero.
    float low = 0, high = 0;
    DWWRNG("Y", curve, low, high, status);
    EXPECT_EQ(low, 0.0F);
    EXPECT_EQ(high, 6.0F);
    EndGraph();
}

}  // namespace
}  // namespace kalbro::graphics::drawing
