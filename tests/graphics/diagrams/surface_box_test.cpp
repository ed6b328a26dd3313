// The surface box: the wall facing flags, the line values of the wall grids (linear and
// logarithmic, the range ends included), the wall selection by mode, front walls seen from
// below, a 3-D line cut behind a bump with its cut points against a fine scan, and the axes on
// the edges that face the viewer.
#include <cmath>
#include <limits>

#include "diagram_fixture.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/transformations.h"

namespace kalbro::graphics::diagrams {
namespace {

using testing_support::RunToProgramEnd;

struct Point2 {
    float x, y;
};

Point2 Project(float x, float y, float z) {
    kernel::Point4 r{};
    kernel::GTRPNT(kernel::Point4{x, y, z, 1.0f}, Surface().transformation, r);
    return {r[0] / r[3], r[1] / r[3]};
}

bool Near(const Pen& p, const Point2& q, float tolerance = 1.0e-4f) {
    return std::fabs(p.x - q.x) < tolerance && std::fabs(p.y - q.y) < tolerance;
}

class SurfaceBoxTest : public DiagramTest {
protected:
    // A 3 x 3 flat surface over [0, 2] x [0, 2] at the height given, z axis 0 .. 1 in steps of 0.2.
    void FlatSurface(float height) {
        z_.assign(9, height);
        w_.assign(1, 0);
        DEFAX(0.0f, 1.0f, 0.2f, 3);
        PLOMA3(z_, 3, 3, 0.0f, 2.0f, 0.0f, 2.0f, w_, 1);
        Recorder().calls.clear();
    }
    void Grid(std::int32_t mode, std::int32_t nx, std::int32_t ny, std::int32_t nz, std::int32_t option,
              std::int32_t skirts = 0) {
        M3GRID(mode, nx, ny, nz, option, skirts, z_, 3, w_);
    }
    std::vector<float> z_;
    std::vector<std::int32_t> w_;
};

TEST(WallFlags, BackWallsFaceTheEye) {
    struct Case {
        bool parallel;
        std::array<float, 4> eye;  // w, x, y, z
        bool compute;
        std::array<std::int32_t, 4> flags;
    };
    const Case cases[] = {
        {true, {0.0f, 1.0f, -1.0f, 1.0f}, true, {1, 0, 0, 1}},
        {true, {0.0f, -1.0f, 1.0f, 1.0f}, true, {0, 1, 1, 0}},
        {true, {0.0f, 1.0f, -1.0f, 1.0f}, false, {0, 0, 0, 0}},
        {false, {0.5f, 0.25f, 2.0f, 1.0f}, true, {1, 1, 1, 0}},    // eye at x 0.5 inside, y 4 beyond ymax
        {false, {0.5f, -1.0f, -0.25f, 1.0f}, true, {0, 1, 0, 1}},  // eye at x -2, y -0.5 before the box
    };
    for (const Case& c : cases) {
        Surface().parallel = c.parallel;
        Surface().eye = c.eye;
        std::array<std::int32_t, 4> flags{9, 9, 9, 9};
        GSFWAL({0.0f, 1.0f, 0.0f, 1.0f}, c.compute, flags);
        EXPECT_EQ(flags, c.flags) << c.eye[1] << " " << c.eye[2] << " " << c.compute;
    }
}

TEST_F(SurfaceBoxTest, WallLinesLieAtTheLabelStepsWithTheEndsIncluded) {
    struct Case {
        std::int32_t n;
        std::vector<float> levels;
    };
    std::vector<float> decades;
    for (int j = 0; j < 5; ++j)
        for (int m = 1; m <= 9; ++m) decades.push_back(0.2f * static_cast<float>(j) + 0.2f * std::log10(float(m)));
    decades.push_back(1.0f);
    const Case cases[] = {
        {1, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
        {2, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
        {-9, decades},
    };
    FlatSurface(0.0f);
    for (const Case& c : cases) {
        Recorder().calls.clear();
        Grid(1, 0, 0, c.n, 0);  // wall 1 (x = 0), a back wall in the default view
        const std::vector<Pen> pens = Pens();
        ASSERT_EQ(pens.size(), 2 * c.levels.size()) << c.n;
        for (std::size_t l = 0; l < c.levels.size(); ++l) {
            const float y0 = l % 2 == 0 ? 0.0f : 2.0f, y1 = 2.0f - y0;
            EXPECT_FALSE(pens[2 * l].draw);
            EXPECT_TRUE(pens[2 * l + 1].draw);
            EXPECT_TRUE(Near(pens[2 * l], Project(0.0f, y0, c.levels[l]))) << c.n << " level " << c.levels[l];
            EXPECT_TRUE(Near(pens[2 * l + 1], Project(0.0f, y1, c.levels[l]))) << c.n << " level " << c.levels[l];
        }
    }
}

TEST_F(SurfaceBoxTest, ModesSelectTheWalls) {
    // The default view sees walls 1 (x = xmin) and 4 (y = ymax) from inside.
    struct Case {
        std::int32_t mode;
        std::size_t lines;
    };
    const Case cases[] = {{0, 24}, {32, 12}, {64, 12}, {3, 12}, {33, 6}, {65, 0}, {66, 6}, {72, 0}, {96, 24}};
    FlatSurface(0.0f);
    for (const Case& c : cases) {
        Recorder().calls.clear();
        Grid(c.mode, 0, 0, 1, 0);
        EXPECT_EQ(static_cast<std::size_t>(Draws(Pens())), c.lines) << c.mode;
    }
}

TEST_F(SurfaceBoxTest, FrontWallsWithOptionTwoShowOnlyWhatLiesBelowTheSurface) {
    FlatSurface(0.5f);
    // Wall 3 (y = ymin) lies in front: horizontal lines below the surface, vertical lines at the
    // x label steps (0.5 for the range 0 .. 2) cut where they meet the surface.
    Grid(64 + 4, 1, 0, 1, 2);
    const std::vector<Pen> pens = Pens();
    std::vector<std::pair<Pen, Pen>> pieces;
    for (std::size_t i = 0; i + 1 < pens.size(); ++i)
        if (!pens[i].draw && pens[i + 1].draw) pieces.push_back({pens[i], pens[i + 1]});
    ASSERT_EQ(pieces.size(), 8u);
    for (std::size_t k = 0; k < 3; ++k) {  // after the vertical lines: at 0, 0.2 and 0.4
        const float level = 0.2f * static_cast<float>(k);
        const Pen& start = pieces[5 + k].first;
        EXPECT_TRUE(Near(start, Project(k % 2 == 0 ? 0.0f : 2.0f, 0.0f, level))) << level;
    }
    for (std::size_t k = 0; k < 5; ++k) {
        const float x = 0.5f * static_cast<float>(k);
        const auto& [a, b] = pieces[k];
        const Point2 floor = Project(x, 0.0f, 0.0f), cut = Project(x, 0.0f, 0.5f), top = Project(x, 0.0f, 1.0f);
        const Pen& low = a.y < b.y ? a : b;
        const Pen& high = a.y < b.y ? b : a;
        EXPECT_TRUE(Near(low, floor)) << x;
        EXPECT_NEAR(high.x, cut.x, 1.0e-4f) << x;
        // Seen from below means more than the height tolerance (1/10000 of the range) below.
        EXPECT_NEAR(high.y, cut.y, (top.y - floor.y) * (1.0f / 1024.0f + 1.0e-4f)) << x;
    }
}

TEST_F(SurfaceBoxTest, SkirtsCloseTheGapUnderTheSurfaceEdge) {
    // Seen from +x, 5 degrees up, over a flat surface at 0.5: the back wall x = 0 below the surface
    // is seen from below through the open far edge, unless that edge has a skirt down to the floor.
    struct Case {
        std::int32_t skirts;
        int draws;  // of the six lines at 0, 0.2, ... 1 (0.4 is hidden either way)
    };
    const Case cases[] = {{0, 5}, {1, 5}, {2, 3}};
    VUAND(90.0f, 5.0f, 0.0f);
    FlatSurface(0.5f);
    for (const Case& c : cases) {
        Recorder().calls.clear();
        Grid(1, 0, 0, 1, 0, c.skirts);
        EXPECT_EQ(Draws(Pens()), c.draws) << c.skirts;
        EXPECT_FALSE(Surface().skirts[0] || Surface().skirts[1]);  // cleared afterwards
    }
}

// The fraction along the projected segment a -> b of a recorded point.
float Along(const Pen& p, const Point2& a, const Point2& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
}

TEST_F(DiagramTest, ALineBehindABumpIsCutWithinOne1024thOfItsLength) {
    constexpr int n = 21;
    std::vector<float> z(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = -2.0f + 0.2f * static_cast<float>(i), y = -2.0f + 0.2f * static_cast<float>(j);
            z[j * n + i] = std::exp(-(x * x + y * y));
        }
    std::vector<std::int32_t> w((n * n + 15) / 16, 0);
    VUAND(90.0f, 10.0f, 0.0f);  // from +x, low
    PLOMA3(z, n, n, -2.0f, 2.0f, -2.0f, 2.0f, w, static_cast<std::int32_t>(w.size()));
    kernel::BGNTRN();
    kernel::MODTRN(0);
    kernel::COMP(Surface().transformation);
    Recorder().calls.clear();
    const std::array<float, 3> a{-1.2f, -1.9f, 0.3f}, b{-1.2f, 1.9f, 0.3f};
    M3LIN(a[0], a[1], a[2], 0, z, n, w);
    M3LIN(b[0], b[1], b[2], 1, z, n, w);
    kernel::ENDTRN();
    // The transitions by a fine scan of the point test along the line.
    std::vector<float> cuts;
    std::int32_t previous = GSFVIS(z, a[0], a[1], a[2]);
    constexpr int steps = 20000;
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / steps;
        const std::int32_t code = GSFVIS(z, a[0], a[1] + t * (b[1] - a[1]), a[2]);
        if (code != previous) cuts.push_back(t - 0.5f / steps);
        previous = code;
    }
    ASSERT_EQ(cuts.size(), 2u);
    const std::vector<Pen> pens = Pens();
    ASSERT_EQ(Pieces(pens).size(), 2u);
    const Point2 pa = Project(a[0], a[1], a[2]), pb = Project(b[0], b[1], b[2]);
    // The end of the first piece and the start of the second.
    std::vector<float> found;
    for (std::size_t i = 1; i < pens.size(); ++i) {
        if (pens[i - 1].draw && !pens[i].draw) found.push_back(Along(pens[i - 1], pa, pb));
        if (!pens[i - 1].draw && pens[i].draw && i > 1) found.push_back(Along(pens[i - 1], pa, pb));
    }
    ASSERT_EQ(found.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c) EXPECT_NEAR(found[c], cuts[c], 1.0f / 1024.0f + 1.0f / steps) << c;
    EXPECT_TRUE(Near(pens.front(), pa));
    EXPECT_TRUE(Near(pens.back(), pb));
}

TEST_F(SurfaceBoxTest, AxesLieOnTheEdgesThatFaceTheViewer) {
    struct Case {
        float azimuth;  // 0: the default view
        std::int32_t axis;
        std::array<float, 3> from, to;
    };
    const Case cases[] = {
        {0.0f, 1, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},   {0.0f, 2, {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}},
        {0.0f, 3, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},   {225.0f, 1, {0.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}},
        {225.0f, 2, {0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}}, {225.0f, 3, {2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 1.0f}},
        {0.0f, -1, {0.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 1.0f}},  {0.0f, -3, {2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        ResetSurfaceLevel();
        ResetDiagramLevel();
        if (c.azimuth != 0.0f) VUAND(c.azimuth, 35.0f, 0.0f);
        FlatSurface(0.0f);
        AXIS3(c.axis);
        const std::vector<Pen> pens = Pens();
        ASSERT_GE(pens.size(), 2u);
        const Point2 from = Project(c.from[0], c.from[1], c.from[2]), to = Project(c.to[0], c.to[1], c.to[2]);
        EXPECT_TRUE(Near(pens[0], from, 1.0e-3f)) << c.azimuth << " axis " << c.axis;
        EXPECT_TRUE(Near(pens[1], to, 1.0e-3f)) << c.azimuth << " axis " << c.axis;
        // Ticks at the label steps, the middle one pointing away from the box centre, and the
        // labels on the tick side of the axis.
        const CurrentAxis& a = Diagram().current;
        EXPECT_EQ(a.axis, std::abs(c.axis));
        EXPECT_EQ(a.count, std::abs(c.axis) == 3 ? 6 : 5);
        EXPECT_EQ(static_cast<std::size_t>(Draws(pens)), 1u + static_cast<std::size_t>(a.count));
        const Point2 centre = Project(1.0f, 1.0f, 0.5f);
        const std::size_t middle = 2 + 2 * static_cast<std::size_t>(a.count / 2);
        const Pen& tickStart = pens[middle];
        const Pen& tickEnd = pens[middle + 1];
        EXPECT_GT(std::hypot(tickEnd.x - centre.x, tickEnd.y - centre.y),
                  std::hypot(tickStart.x - centre.x, tickStart.y - centre.y))
            << c.azimuth << " axis " << c.axis;
        const Point2 u{to.x - from.x, to.y - from.y}, v{tickEnd.x - tickStart.x, tickEnd.y - tickStart.y};
        Recorder().calls.clear();
        AXALAB();
        const std::vector<Pen> labels = Texts();
        ASSERT_EQ(labels.size(), static_cast<std::size_t>(a.count)) << c.azimuth << " axis " << c.axis;
        for (std::size_t l = 0; l < labels.size(); ++l) {
            // The share of the tick direction in the label's offset from the axis line.
            const Point2 r{labels[l].x - from.x, labels[l].y - from.y};
            const float across = (u.x * r.y - u.y * r.x) / (u.x * v.y - u.y * v.x);
            EXPECT_GT(across, 0.0f) << c.azimuth << " axis " << c.axis << " label " << l;
        }
    }
}

TEST_F(SurfaceBoxTest, BadBoxArgumentsAreReported) {
    struct Case {
        const char* what;
        void (*call)();
        const char* argument;
    };
    const Case cases[] = {
        {"axis 0", [] { AXIS3(0); }, "* ARGUMENT NO.       1"},
        {"axis 4", [] { AXIS3(4); }, "* ARGUMENT NO.       1"},
        {"mode 128",
         [] {
             std::vector<float> z(9, 0.0f);
             M3GRID(128, 1, 1, 1, 0, 0, z, 3, {});
         },
         "* ARGUMENT NO.       1"},
        {"option 3",
         [] {
             std::vector<float> z(9, 0.0f);
             M3GRID(0, 1, 1, 1, 3, 0, z, 3, {});
         },
         "* ARGUMENT NO.       5"},
        {"lines 101",
         [] {
             std::vector<float> z(9, 0.0f);
             M3GRID(0, 1, 101, 1, 0, 0, z, 3, {});
         },
         "* ARGUMENT NO.       3"},
    };
    FlatSurface(0.0f);
    for (const Case& c : cases) {
        const auto end = RunToProgramEnd(c.call);
        EXPECT_EQ(end.exit_code, 1) << c.what;
        EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        11"), 1) << c.what << "\n" << end.stdout_text;
        EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           3"), 1) << c.what;
        EXPECT_EQ(Count(end.stdout_text, c.argument), 1) << c.what << "\n" << end.stdout_text;
    }
    // A matrix that is not the last surface's is refused without reading it.
    const auto end = RunToProgramEnd([] {
        std::vector<float> small(4, 0.0f);
        M3GRID(0, 1, 1, 1, 0, 0, small, 2, {});
        M3LIN(1.0f, 1.0f, 1.0f, 1, small, 2, {});
        std::_Exit(5);
    });
    EXPECT_EQ(end.exit_code, 5) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        11"), 2) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           2"), 2) << end.stdout_text;
}

TEST_F(DiagramTest, BoxRoutinesWithoutABoxOrWithBadPointsDrawNothing) {
    const auto end = RunToProgramEnd([] {
        AXIS3(1);  // no surface yet: no box to fit a view to
        M3GRID(0, 1, 1, 1, 0, 0, {}, 0, {});
        std::vector<float> z(4, 0.0f);
        std::vector<std::int32_t> w(1, 0);
        PLOMA3(z, 2, 2, 0.0f, 1.0f, 0.0f, 1.0f, w, 1);
        Recorder().calls.clear();
        M3LIN(std::nanf(""), 0.5f, 0.5f, 1, z, 2, w);
        M3LIN(0.5f, 0.5f, std::numeric_limits<float>::infinity(), 1, z, 2, w);
        std::_Exit(Pens().empty() ? 6 : 7);
    });
    EXPECT_EQ(end.exit_code, 6) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        11"), 4) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           2"), 4) << end.stdout_text;
    EXPECT_EQ(end.stdout_text.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
