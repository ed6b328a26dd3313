// Contour lines: straight lines at the exact levels, circles of a paraboloid, nodes moved off a
// level, matrices without contours, and a line too long for the caller's work array.
#include <cmath>
#include <set>

#include "diagram_fixture.h"
#include "graphics/diagrams/surface_state.h"

namespace kalbro::graphics::diagrams {
namespace {

using testing_support::RunToProgramEnd;

constexpr float U = 1.0e30f;

// The distinct x positions of the drawn points, to 1/10000.
std::set<long> DrawnColumns() {
    std::set<long> columns;
    for (const Pen& p : DiagramTest::Pens())
        if (p.draw) columns.insert(std::lround(p.x * 1e4f));
    return columns;
}

TEST_F(DiagramTest, ALinearFieldGivesStraightLinesAtTheLevels) {
    constexpr int nx = 11, ny = 6;
    std::vector<float> z(nx * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) z[j * nx + i] = static_cast<float>(i);
    std::vector<std::int32_t> w(400, 0);
    PLOCON(z, nx, ny, 0.5f, 9.5f, 1.0f, 1, w, 400);
    const std::vector<Pen> pens = Pens();
    ASSERT_FALSE(pens.empty());
    for (const Pen& p : pens) {
        const float level = (p.x - 0.15f) / 0.07f;
        EXPECT_NEAR(level - std::floor(level), 0.5f, 1e-3f) << p.x;
        EXPECT_GE(p.y, 0.15f - 1e-6f);
        EXPECT_LE(p.y, 0.85f + 1e-6f);
    }
    EXPECT_EQ(DrawnColumns().size(), 10u);
    EXPECT_EQ(kernel::Entry().levels.depth, 0);
}

TEST_F(DiagramTest, AParaboloidGivesClosedCircles) {
    constexpr int n = 41;
    std::vector<float> z(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = -1.0f + 0.05f * static_cast<float>(i), y = -1.0f + 0.05f * static_cast<float>(j);
            z[j * n + i] = x * x + y * y;
        }
    std::vector<std::int32_t> w(2000, 0);
    PLOCON(z, n, n, 0.25f, 0.25f, 0.25f, 1, w, 2000);
    const std::vector<Pen> pens = Pens();
    ASSERT_GT(pens.size(), 20u);
    for (const Pen& p : pens) EXPECT_NEAR(std::hypot(p.x - 0.5f, p.y - 0.5f), 0.5f * 0.35f, 5e-4f);
    // The line goes all the way round: every sector of 30 degrees holds points.
    std::set<int> sectors;
    for (const Pen& p : pens)
        sectors.insert(static_cast<int>(std::floor((std::atan2(p.y - 0.5f, p.x - 0.5f) + 3.14159265f) / 0.5235988f)) %
                       12);
    EXPECT_EQ(sectors.size(), 12u);
}

TEST_F(DiagramTest, ANodeAtALevelIsMovedOffIt) {
    std::vector<float> z = {0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 2.0f};
    std::vector<std::int32_t> w(200, 0);
    PLOCON(z, 3, 3, 1.0f, 1.0f, 1.0f, 1, w, 200);
    const float t = 0.0002f * 1.1f * 2.0f;
    const std::vector<Pen> pens = Pens();
    ASSERT_GE(pens.size(), 2u);
    for (const Pen& p : pens) EXPECT_NEAR(p.x, 0.5f - 0.35f * (1.0f - 1.0f / (1.0f + t)), 1e-6f);
}

TEST_F(DiagramTest, ASaddleFollowsTheMeanOfItsCorners) {
    // z = x y on a 4 x 4 grid: the middle cell is a saddle whose corner mean (0) lies below the
    // level 0.1, so the two branches keep to the quadrants where x y is positive.
    const float c[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
    std::vector<float> z(16);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) z[j * 4 + i] = c[i] * c[j];
    std::vector<std::int32_t> w(200, 0);
    PLOCON(z, 4, 4, 0.1f, 0.1f, 1.0f, 1, w, 200);
    const std::vector<Pen> pens = Pens();
    int segments = 0;
    auto model = [](float page) { return -1.5f + (page - 0.15f) / (0.7f / 3.0f); };
    for (std::size_t k = 1; k < pens.size(); ++k) {
        if (!pens[k].draw) continue;
        ++segments;
        const float mx = model((pens[k].x + pens[k - 1].x) / 2.0f), my = model((pens[k].y + pens[k - 1].y) / 2.0f);
        EXPECT_GT(mx * my, 0.0f) << mx << " " << my;
    }
    EXPECT_GE(segments, 4);
}

TEST_F(DiagramTest, LabelsOnlyWhereTheyFit) {
    constexpr int nx = 11, ny = 21;
    std::vector<float> z(nx * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) z[j * nx + i] = static_cast<float>(i);
    std::vector<std::int32_t> w(2000, 0);
    struct Case {
        float zlo, zhi, dz;
        bool labels;
    };
    const Case cases[] = {
        {1.0f, 9.0f, 2.0f, true},     // lines 0.14 apart, labels 0.025 high
        {0.1f, 9.9f, 0.1f, false},    // lines 0.007 apart: crowded
        {0.05f, 0.05f, 1.0f, false},  // one line by the left edge of the plot area
    };
    for (const Case& c : cases) {
        Recorder().calls.clear();
        PLOCON(z, nx, ny, c.zlo, c.zhi, c.dz, 1, w, 2000);
        EXPECT_FALSE(Pens().empty());
        EXPECT_EQ(!Texts().empty(), c.labels) << c.dz;
        for (const Pen& t : Texts()) {
            EXPECT_GT(t.x, 0.15f);
            EXPECT_LT(t.x, 0.85f);
        }
    }
    // The caller's rotation is back afterwards.
    std::int32_t none[1] = {0};
    float r[10] = {};
    kernel::DATCHR(none, 0, r, 10);
    EXPECT_EQ(r[7], 0.0f);
}

TEST_F(DiagramTest, NothingToContour) {
    std::vector<std::int32_t> w(200, 0);
    const std::vector<float> equal(9, 3.0f), undefined(9, U);
    PLOCON(equal, 3, 3, 0.0f, 10.0f, 1.0f, 1, w, 200);
    PLOCON(undefined, 3, 3, 0.0f, 10.0f, 1.0f, 1, w, 200);
    const std::vector<float> z = {0.0f, 1.0f, 2.0f, 3.0f};
    PLOCON(z, 4, 1, 0.0f, 3.0f, 1.0f, 1, w, 200);  // one row: no cell
    EXPECT_TRUE(Recorder().Lines().empty());
}

TEST_F(DiagramTest, BadLevelsAndSmallWorkArraysDrawNothing) {
    const std::vector<float> z = {0.0f, 1.0f, 2.0f, 3.0f};
    std::vector<std::int32_t> w(200, 0);
    struct Case {
        float zlo, zhi, dz;
        std::int32_t nw;
        const char* report;
    };
    const Case cases[] = {{2.0f, 1.0f, 0.5f, 200, "**ZOPL ERROR        15"},
                          {0.0f, 3000.0f, 1.0f, 200, "**ZOPL ERROR        15"},
                          {0.0f, 1.0f, 0.0f, 200, "**ZOPL ERROR        15"},
                          {0.0f, 1.0f, 0.5f, 40, "**ZOPL ERROR        71"}};
    for (const Case& c : cases) {
        const auto end = RunToProgramEnd([&] {
            PLOCON(z, 2, 2, c.zlo, c.zhi, c.dz, 1, w, c.nw);
            std::_Exit(Pens().empty() ? 3 : 4);
        });
        EXPECT_EQ(end.exit_code, 3) << c.report;
        EXPECT_EQ(Count(end.stdout_text, c.report), 1) << end.stdout_text;
        EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           2"), 1);
    }
}

TEST_F(DiagramTest, ALineTooLongForTheWorkArrayIsDroppedAndTheOthersDrawn) {
    // Left of the middle the field stops after 15 rows; the lines there are short.
    constexpr int nx = 11, ny = 41;
    std::vector<float> z(nx * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) z[j * nx + i] = i < 5 && j >= 15 ? U : static_cast<float>(i);
    const std::int32_t nw = (nx * ny + 15) / 16 + 6 * 7 + 3 * 20;  // 20 points a line
    const auto end = RunToProgramEnd([&] {
        std::vector<std::int32_t> w(static_cast<std::size_t>(nw), 0);
        PLOCON(z, nx, ny, 0.5f, 9.5f, 1.0f, 1, w, nw);
        std::_Exit(static_cast<int>(DrawnColumns().size()));
    });
    EXPECT_EQ(end.exit_code, 5) << end.stdout_text;  // levels 0.5 to 4.5
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        71"), 5) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           4"), 0);
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
