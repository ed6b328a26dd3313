#include "fatigue/geometry/stresses/stress_tensor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace kf = kalbro::fatigue;

namespace {

struct Prin {
    std::array<double, 3> p{};
    std::array<double, 9> d{};
};
Prin Principal(std::array<double, 6> s) {
    Prin r;
    kf::KBPRIN(s, r.p, r.d);
    return r;
}
double Dir(const Prin& r, int k, int j) { return r.d[static_cast<std::size_t>(k + 3 * j)]; }

// Cyclic Jacobi eigenvalues of a symmetric 3 x 3 (an independent reference).
std::array<double, 3> Jacobi(std::array<double, 6> s) {
    double a[3][3] = {{s[0], s[3], s[4]}, {s[3], s[1], s[5]}, {s[4], s[5], s[2]}};
    for (int sweep = 0; sweep < 100; ++sweep) {
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q) {
                if (std::fabs(a[p][q]) < 1e-300) continue;
                const double theta = 0.5 * std::atan2(2 * a[p][q], a[q][q] - a[p][p]);
                const double c = std::cos(theta), sn = std::sin(theta);
                for (int k = 0; k < 3; ++k) {
                    const double kp = a[k][p], kq = a[k][q];
                    a[k][p] = c * kp - sn * kq;
                    a[k][q] = sn * kp + c * kq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double pk = a[p][k], qk = a[q][k];
                    a[p][k] = c * pk - sn * qk;
                    a[q][k] = sn * pk + c * qk;
                }
            }
    }
    std::array<double, 3> e = {a[0][0], a[1][1], a[2][2]};
    std::sort(e.begin(), e.end(), std::greater<double>());
    return e;
}

}  // namespace

TEST(StressTensor, NamedTensors) {
    auto zero = Principal({0, 0, 0, 0, 0, 0});
    EXPECT_EQ(zero.p, (std::array<double, 3>{0, 0, 0}));
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(Dir(zero, k, j), k == j ? 1.0 : 0.0);
    auto uni = Principal({100, 0, 0, 0, 0, 0});
    EXPECT_NEAR(uni.p[0], 100, 1e-12);
    EXPECT_NEAR(uni.p[1], 0, 1e-12);
    EXPECT_NEAR(uni.p[2], 0, 1e-12);
    EXPECT_NEAR(std::fabs(Dir(uni, 0, 0)), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(Dir(uni, 1, 1)), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(Dir(uni, 2, 2)), 1.0, 1e-12);
    auto shear = Principal({0, 0, 0, 50, 0, 0});
    EXPECT_NEAR(shear.p[0], 50, 1e-10);
    EXPECT_NEAR(shear.p[1], 0, 1e-10);
    EXPECT_NEAR(shear.p[2], -50, 1e-10);
    EXPECT_NEAR(std::fabs(Dir(shear, 0, 0)), std::sqrt(0.5), 1e-10);
    EXPECT_NEAR(std::fabs(Dir(shear, 0, 1)), std::sqrt(0.5), 1e-10);
    EXPECT_NEAR(Dir(shear, 0, 2), 0, 1e-10);
    auto tiny = Principal({1e-31, 2e-31, 3e-31, 1e-31, 0, 0});
    for (double v : tiny.p) EXPECT_NEAR(v, 2e-31, 1e-45);
}

TEST(StressTensor, PlaneStressAgainstTheClosedForm) {
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> u(-200, 200);
    for (int i = 0; i < 50; ++i) {
        const double a = u(rng), b = u(rng), d = u(rng);
        const auto r = Principal({a, b, 0, d, 0, 0});
        const double m = (a + b) / 2, rad = std::sqrt((a - b) * (a - b) / 4 + d * d);
        std::vector<double> expected = {m + rad, m - rad, 0.0};
        std::sort(expected.begin(), expected.end(), std::greater<double>());
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(r.p[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)], 1e-9 * 200);
    }
}

TEST(StressTensor, RandomTensorsAgainstJacobiWithOrthonormalEigenvectors) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 200; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(i % 7) - 3);
        std::array<double, 6> s{};
        for (auto& v : s) v = u(rng) * scale;
        const auto r = Principal(s);
        const auto ref = Jacobi(s);
        double big = 0;
        for (double v : s) big = std::max(big, std::fabs(v));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(r.p[static_cast<std::size_t>(k)], ref[static_cast<std::size_t>(k)], 1e-9 * big);
        EXPECT_GE(r.p[0], r.p[1]);
        EXPECT_GE(r.p[1], r.p[2]);
        const double A[3][3] = {{s[0], s[3], s[4]}, {s[3], s[1], s[5]}, {s[4], s[5], s[2]}};
        for (int k = 0; k < 3; ++k) {
            for (int l = 0; l < 3; ++l) {
                double dot = 0;
                for (int j = 0; j < 3; ++j) dot += Dir(r, k, j) * Dir(r, l, j);
                EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, 1e-6) << i;
            }
            for (int row = 0; row < 3; ++row) {
                double av = 0;
                for (int j = 0; j < 3; ++j) av += A[row][j] * Dir(r, k, j);
                EXPECT_NEAR(av, r.p[static_cast<std::size_t>(k)] * Dir(r, k, row), 1e-6 * big) << i;
            }
        }
    }
}

TEST(StressTensor, RotationKeepsTheInvariants) {
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> u(-100, 100), ang(-3.1f, 3.1f);
    auto invariants = [](const std::array<float, 6>& s) {
        const double a = s[0], b = s[1], c = s[2], d = s[3], e = s[4], f = s[5];
        const double i1 = a + b + c;
        const double i2 = a * b + b * c + c * a - d * d - e * e - f * f;
        const double i3 = a * b * c + 2 * d * e * f - a * f * f - b * e * e - c * d * d;
        const double vm =
            std::sqrt(0.5 * ((a - b) * (a - b) + (b - c) * (b - c) + (c - a) * (c - a)) + 3 * (d * d + e * e + f * f));
        return std::array<double, 4>{i1, i2, i3, vm};
    };
    for (int i = 0; i < 100; ++i) {
        std::array<float, 6> s{};
        for (auto& v : s) v = u(rng);
        // Rotation from three angles (column-major).
        const float x = ang(rng), y = ang(rng), z = ang(rng);
        const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                    sz = std::sin(z);
        const float r[3][3] = {{cy * cz, -cy * sz, sy},
                               {sx * sy * cz + cx * sz, -sx * sy * sz + cx * cz, -sx * cy},
                               {-cx * sy * cz + sx * sz, cx * sy * sz + sx * cz, cx * cy}};
        std::array<float, 9> a{};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) a[static_cast<std::size_t>(row + 3 * col)] = r[row][col];
        std::array<float, 6> out{};
        kf::KBTROT(s, a, out);
        double big = 0;
        for (float v : s) big = std::max(big, static_cast<double>(std::fabs(v)));
        const auto before = invariants(s), after = invariants(out);
        EXPECT_NEAR(after[0], before[0], 1e-5 * big * 3);
        EXPECT_NEAR(after[1], before[1], 1e-5 * big * big * 3);
        EXPECT_NEAR(after[2], before[2], 1e-5 * big * big * big * 6);
        EXPECT_NEAR(after[3], before[3], 1e-5 * big * 3);
    }
    std::array<float, 9> id = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 6> out{};
    kf::KBTROT(std::array<float, 6>{100, 1e-9f, 5, 0, 0, 2}, id, out);
    EXPECT_EQ(out, (std::array<float, 6>{100, 0, 5, 0, 0, 2}));
    kf::KBTROT(std::array<float, 6>{1e-10f, 0, 0, 5e-11f, 0, 0}, id, out);
    EXPECT_EQ(out, (std::array<float, 6>{}));
}

TEST(StressTensor, DirectionCosinesOfStressPoints) {
    // Record words: two points' nine values each from position 3.
    std::vector<float> rec = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, -1, 0, 0, 0, -1, 0, 0, 0, 1};
    std::array<float, 9> m{};
    int32_t flag = 0;
    EXPECT_EQ(kf::KBSPDC(1, 3, rec, m, flag), 0);
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(m, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(kf::KBSPDC(2, 3, rec, m, flag), 0);
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(m, (std::array<float, 9>{-1, 0, 0, 0, -1, 0, 0, 0, 1}));
    // A rotation about z: rows (c, s, 0), (-s, c, 0), (0, 0, 1); entries below 1e-10 cleaned.
    const float c = 0.6f, s = 0.8f;
    std::vector<float> rot = {c, s, 1e-12f, -s, c, 0, 0, 0, 1};
    EXPECT_EQ(kf::KBSPDC(1, 1, rot, m, flag), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(m, (std::array<float, 9>{c, -s, 0, s, c, 0, 0, 0, 1}));
    // A row holding an entry of magnitude 1 keeps only it.
    std::vector<float> perm = {0, 1, 0.3f, 1, 0, 0, 0, 0.2f, -1};
    EXPECT_EQ(kf::KBSPDC(1, 1, perm, m, flag), 0);
    EXPECT_EQ(m, (std::array<float, 9>{0, 1, 0, 1, 0, 0, 0, 0, -1}));
    // Nine values beyond the record are refused.
    EXPECT_EQ(kf::KBSPDC(3, 3, rec, m, flag), -1);
    EXPECT_EQ(kf::KBSPDC(0, 3, rec, m, flag), -1);
}

// The first principal value alone is the first of the three, bit for bit, also where the two
// larger roots meet (a double root, where rounding decides which of them is the larger).
TEST(StressTensor, FirstPrincipalValueIsTheFirstOfTheThree) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    std::vector<std::array<double, 6>> tensors = {
        {0, 0, 0, 0, 0, 0},   {1, 1, 0, 0, 0, 0},     {1, 1, 1, 0, 0, 0},       {-1, -1, 0, 0, 0, 0},
        {0, 0, 0, 0.5, 0, 0}, {3, 3, -2, 0, 0, 1e-9}, {0.5, 0.5, 0.5, 0, 0, 0}, {1e-31, 0, 0, 0, 0, 0},
    };
    for (int t = 0; t < 20000; ++t) {
        std::array<double, 6> s{};
        for (double& v : s) v = value(random);
        if (t % 4 == 1) s[2] = s[4] = s[5] = 0;           // plane stress
        if (t % 4 == 2) s = {s[0], s[0], s[2], 0, 0, 0};  // two equal principal values
        if (t % 4 == 3) s = {s[0], s[0], s[0] * (1 + 1e-9 * s[1]), 0, 0, 0};
        tensors.push_back(s);
    }
    for (const std::array<double, 6>& s : tensors) {
        std::array<double, 3> p{};
        kf::PrincipalValues(s, p);
        const double first = kf::FirstPrincipalValue(s);
        ASSERT_EQ(std::memcmp(&first, &p[0], sizeof first), 0)
            << s[0] << " " << s[1] << " " << s[2] << " " << s[3] << " " << s[4] << " " << s[5];
    }
}

// The closed form of the phase searches against the general solution on a million random
// plane-stress tensors, with pure shear, equal normal stresses and one zero in-plane principal
// stress among them: the same three values in the same order, to 1e-6 of the largest.
TEST(StressTensor, PlanePrincipalValuesEqualTheGeneralSolution) {
    std::mt19937 random(61);
    std::uniform_real_distribution<double> value(-300.0, 300.0);
    for (int t = 0; t < 1000000; ++t) {
        double sx = value(random), sy = value(random), sxy = value(random);
        if (t % 5 == 1) sy = -sx;  // pure shear after rotation
        if (t % 5 == 2) {          // a hydrostatic plane state
            sy = sx;
            sxy = 0.0;
        }
        if (t % 5 == 3) {  // a zero in-plane principal stress: Sxx Syy = Sxy^2
            sy = std::fabs(sy) * (sx < 0.0 ? -1.0 : 1.0);
            sxy = std::sqrt(sx * sy);
        }
        const std::array<double, 6> s = {sx, sy, 0.0, sxy, 0.0, 0.0};
        std::array<double, 3> general{}, closed{};
        kf::PrincipalValues(s, general);
        kf::PlanePrincipalValues(sx, sy, sxy, closed);
        const double scale = std::max({std::fabs(general[0]), std::fabs(general[2]), 1e-30});
        for (std::size_t k = 0; k < 3; ++k) {
            const double relative = std::fabs(closed[k] - general[k]) / scale;
            ASSERT_LE(relative, 1e-6) << "tensor " << t << " value " << k << ": " << sx << " " << sy << " " << sxy;
        }
        ASSERT_GE(closed[0], closed[1]);
        ASSERT_GE(closed[1], closed[2]);
    }
}

// The closed form with directions against KBPRIN on a million random plane-stress tensors, with
// pure shear, equal normal stresses with shear, uniaxial states, equal in-plane principal
// stresses and a zero in-plane principal stress among them: where it answers, the same values
// and the same directions with their signs, to 1e-6; it declines the ties (KBPRIN solves those)
// and the few tensors near one.
TEST(StressTensor, PlanePrincipalStressesEqualKbprinWithDirectionSigns) {
    std::mt19937 random(67);
    std::uniform_real_distribution<double> value(-300.0, 300.0);
    int declined = 0;
    for (int t = 0; t < 1000000; ++t) {
        double sx = value(random), sy = value(random), sxy = value(random);
        const int kind = t % 8;
        if (kind == 1) sy = -sx;            // pure shear after rotation
        if (kind == 2) sy = sx;             // equal normal stresses with shear
        if (kind == 3) sy = sxy = 0.0;      // uniaxial: declined (two zero principal stresses)
        if (kind == 4) sx = sy = 0.0;       // pure shear
        if (kind == 5) sy = sx, sxy = 0.0;  // equal in-plane principal stresses: declined
        if (kind == 6) {                    // a zero in-plane principal stress: declined
            sy = std::fabs(sy) * (sx < 0.0 ? -1.0 : 1.0);
            sxy = std::sqrt(sx * sy);
        }
        const std::array<double, 6> s = {sx, sy, 0.0, sxy, 0.0, 0.0};
        const Prin expected = Principal(s);
        Prin closed;
        if (!kf::PlanePrincipalStresses(sx, sy, sxy, closed.p, closed.d)) {
            if (kind != 3 && kind != 5 && kind != 6) ++declined;
            continue;
        }
        ASSERT_FALSE(kind == 3 || kind == 5 || kind == 6) << "tensor " << t << ": " << sx << " " << sy << " " << sxy;
        const double scale = std::max({std::fabs(expected.p[0]), std::fabs(expected.p[2]), 1e-30});
        for (std::size_t k = 0; k < 3; ++k)
            ASSERT_LE(std::fabs(closed.p[k] - expected.p[k]) / scale, 1e-6)
                << "tensor " << t << " value " << k << ": " << sx << " " << sy << " " << sxy;
        for (std::size_t k = 0; k < 9; ++k)
            ASSERT_LE(std::fabs(closed.d[k] - expected.d[k]), 1e-6)
                << "tensor " << t << " direction " << k % 3 << " component " << k / 3 << ": " << sx << " " << sy << " "
                << sxy;
    }
    // Declined besides the ties: an in-plane principal stress within 1e-5 of the largest
    // component from zero, a few in a hundred thousand.
    EXPECT_LE(declined, 100);
}
