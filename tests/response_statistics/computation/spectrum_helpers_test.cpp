// The shared helpers of the response statistics: equidistant grids, a curve onto a frequency
// grid, the type codes and scales of the responses, and the sort within groups.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "response_statistics/computation/spectrum_helpers.h"

namespace kalbro::response_statistics {
namespace {

TEST(SpectrumHelpers, EquidistantGrids) {
    std::vector<float> x(3, -1.0f);
    EQSPAC(1.0f, 2.0f, x, 2);
    EXPECT_EQ(x[0], 1.0f);
    EXPECT_EQ(x[1], 2.0f);
    EXPECT_EQ(x[2], -1.0f);
    EQSPAC(4.0f, 9.0f, x, 1);  // one point: the start, no division
    EXPECT_EQ(x[0], 4.0f);
    EQSPAC(0.0f, 1.0f, x, 3);
    EXPECT_FLOAT_EQ(x[1], 0.5f);
}

TEST(SpectrumHelpers, ACurveOntoAGrid) {
    const std::vector<float> xt = {1.0f, 2.0f, 3.0f}, yt = {10.0f, 20.0f, 40.0f};
    const std::vector<float> grid = {0.5f, 0.8f, 1.2f, 2.5f, 3.0f, 3.5f};
    std::vector<float> y(grid.size(), -1.0f);
    GRDINT(yt, xt, 3, grid, 6, y);
    // Leading points below the table stay 0; the first point inside takes the first value; the
    // rest interpolate; beyond the table 0.
    EXPECT_EQ(y, (std::vector<float>{0, 0, 10, 30, 40, 0}));
    // A descending grid reads the same curve.
    const std::vector<float> down = {3.0f, 2.5f, 1.5f};
    const std::vector<float> xd = {3.0f, 2.0f, 1.0f}, yd = {40.0f, 20.0f, 10.0f};
    std::vector<float> yy(3);
    GRDINT(yd, xd, 3, down, 3, yy);
    EXPECT_EQ(yy, (std::vector<float>{40, 30, 15}));
    // With weights, the first value also times the factor.
    const std::vector<float> w = {1, 1, 2, 3, 1, 1};
    GRDINM(xt, yt, 3, grid, 6, w, 0.5f, y);
    EXPECT_EQ(y, (std::vector<float>{0, 0, 10, 90, 40, 0}));
}

TEST(SpectrumHelpers, ResponseTypeCodesAndScales) {
    const float rho = 1.025f, g = 9.81f, l = 100.0f;
    struct Case {
        const char* variable;
        const char* type;
        std::int32_t code;
        float scale;
    };
    const float force = rho * (l / 6.5f);
    const Case cases[] = {
        {"SURGE", "RIGID-MOTION", 1, 1.0f},
        {"HEAVE", "RIGID-MOTION", 1, 1.0f},
        {"PITCH", "RIGID-MOTION", 2, l},
        {"FORCE2", "SECTIONAL-FORCE", 6, l / (force * l * l)},
        {"MOMENT5", "EXCITATION-FORCE", 7, l / (force * l * l * l)},
        {"R1", "GENERAL-RESPONSE", 3, l},
        {"R1", "RES-VAR-DISP", 1, 1.0f},
        {"R1", "RES-VAR-VELOCITY", 4, std::sqrt(l / g)},
        {"R1", "RES-VAR-ACCEL", 5, l / g},
        {"R1", "RES-VAR-OTHER", 3, l},
        {"P1", "PANEL-PRESSURE", 8, 1.0f},
        {"E1", "SEA-SURFACE-ELEV", 9, 1.0f},
        {"X", "UNKNOWN", 99, 7.0f},  // left as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::int32_t code = 99;
        float scale = 7.0f;
        RSRTYP(c.variable, c.type, rho, g, l, code, scale);
        EXPECT_EQ(code, c.code);
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
}

TEST(SpectrumHelpers, ValuesAreSortedWithinGroupsOfNearKeys) {
    const std::vector<float> keys = {1.0f, 1.05f, 1.08f, 2.0f, 2.02f};
    std::vector<float> values = {3, 1, 2, 9, 8};
    std::vector<std::int32_t> index(5);
    GRPSRT(1, 0.1f, 5, keys, values, index);
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 8, 9}));
    EXPECT_EQ(index, (std::vector<std::int32_t>{2, 3, 1, 5, 4}));
    values = {3, 1, 2, 9, 8};
    GRPSRT(2, 0.1f, 5, keys, values, index);
    EXPECT_EQ(values, (std::vector<float>{3, 2, 1, 9, 8}));
}

}  // namespace
}  // namespace kalbro::response_statistics
