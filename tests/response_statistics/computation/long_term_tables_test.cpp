// The long-term tables without a fitted distribution and the closed-form Weibull damage: the
// nearest-point interpolation, the tables of the directions combined, and the damage of one-
// slope, tailed and two-slope SN curves against a quadrature of the Weibull density.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "numerics/numerical_library.h"
#include "response_statistics/computation/long_term_tables.h"

namespace kalbro::response_statistics {
namespace {

TEST(LongTermTables, NearestPointInterpolation) {
    const std::vector<float> x = {1, 2, 4}, y = {10, 20, 60};
    const std::vector<float> at = {3.5f, 2.5f, 0.0f, 6.0f, 2.0f};
    // 3.5 is nearest 4: the segment 2..4 (slope 20); 2.5 nearest 2: the segment 2..4; before the
    // first point and beyond the last the end segments; an exact point its value.
    const std::vector<float> expected = {50, 30, 0, 100, 20};
    std::vector<float> out(at.size());
    std::int32_t st = 9;
    NEARIN(x, y, 3, at, 5, out, st);
    EXPECT_EQ(st, 0);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << at[i];
    // A one-point table gives its ordinate.
    NEARIN(std::vector<float>{2}, std::vector<float>{7}, 1, at, 5, out, st);
    for (float v : out) EXPECT_EQ(v, 7.0f);
}

TEST(LongTermTables, OneDirectionGivesItsOwnTable) {
    // Levels 1..10 with -log10 Q = x / 2; the levels at the exponents 2 and 3 are 4 and 6, at the
    // further levels 1.5 and 4.5 they are 3 and 9.
    constexpr int kLevels = 10;
    std::vector<float> lev(2 * kLevels, -1.0f), nlq(kLevels);
    for (int i = 0; i < kLevels; ++i) {
        lev[i] = float(i + 1);
        nlq[i] = float(i + 1) / 2.0f;
    }
    const std::vector<float> tz = {7.0f}, prob = {1.0f}, rpl = {1.5f, 4.5f};
    const std::vector<std::int32_t> ipr = {2, 3};
    float tzout = 0.0f;
    COMLTT(lev, nlq, tz, prob, 1, 10.0f, kLevels, ipr, rpl, 2, tzout);
    EXPECT_FLOAT_EQ(tzout, 7.0f);
    EXPECT_NEAR(lev[kLevels + 0], 4.0f, 1e-4f);
    EXPECT_NEAR(lev[kLevels + 1], 6.0f, 1e-4f);
    EXPECT_NEAR(lev[kLevels + 5], 3.0f, 1e-4f);
    EXPECT_NEAR(lev[kLevels + 6], 9.0f, 1e-4f);
    EXPECT_EQ(lev[kLevels + 2], -1.0f);
    // Without a period nothing is written.
    std::fill(lev.begin() + kLevels, lev.end(), -1.0f);
    COMLTT(lev, nlq, std::vector<float>{0.0f}, prob, 1, 10.0f, kLevels, ipr, rpl, 2, tzout);
    EXPECT_EQ(tzout, 0.0f);
    EXPECT_EQ(lev[kLevels], -1.0f);
}

// nu * integral of S^m / a over the Weibull density (scale a, shape h), by Simpson's rule on
// [lo, hi].
double Quadrature(double scale, double h, double m, double loga, double lo, double hi) {
    const int n = 20000;
    const double step = (hi - lo) / n;
    auto f = [&](double s) {
        if (s <= 0) return 0.0;
        const double u = s / scale;
        return std::pow(s, m) * h / scale * std::pow(u, h - 1) * std::exp(-std::pow(u, h)) / std::pow(10.0, loga);
    };
    double sum = f(lo) + f(hi);
    for (int i = 1; i < n; ++i) sum += f(lo + i * step) * (i % 2 == 1 ? 4 : 2);
    return sum * step / 3;
}

TEST(LongTermTables, WeibullDamageOfTheCurveKinds) {
    // Slope 3 above the switch stress 50, slope 5 below it (log a 12 and 15.5).
    const std::vector<float> par = {3, 50, 0, 12, 5, 0, 0, 15.5f, 0, 0};
    const float nu = 1e7f, a = 20.0f;
    const std::vector<std::string> one = {"", "Aligned with first", "Aligned with second"};
    const std::vector<std::string> tail = {"", "Horisontal tail", "Aligned with first"};
    const std::vector<std::string> two = {"", "Aligned with first", "No"};
    const std::vector<std::string> none = {"", "No", "No"};
    float d = 0.0f;
    std::int32_t st = 9;
    // One slope: h = 2 the narrow-band Rayleigh damage, h = 1 the exponential one.
    for (float h : {2.0f, 1.0f}) {
        RSLTDM(a, h, nu, par, one, d, st);
        EXPECT_EQ(st, 0);
        const double closed = nu * std::pow(a, 3.0) * numerics::DGAMMA(1.0 + 3.0 / h) / 1e12;
        EXPECT_NEAR(d, closed, 1e-5 * closed) << h;
    }
    const float h = 1.2f;
    RSLTDM(a, h, nu, par, tail, d, st);
    const double above = nu * Quadrature(a, h, 3, 12, 50, 50 + 40 * a);
    EXPECT_NEAR(d, above, 1e-5 * above);
    RSLTDM(a, h, nu, par, two, d, st);
    const double both = above + nu * Quadrature(a, h, 5, 15.5, 0, 50);
    EXPECT_NEAR(d, both, 1e-5 * both);
    RSLTDM(a, h, nu, par, none, d, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(d, 0.0f);
    // No stress range, no damage; a zero shape has none to give.
    RSLTDM(0.0f, h, nu, par, one, d, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(d, 0.0f);
    RSLTDM(a, 0.0f, nu, par, one, d, st);
    EXPECT_EQ(st, 1);
}

}  // namespace
}  // namespace kalbro::response_statistics
