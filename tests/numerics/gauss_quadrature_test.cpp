// Gauss quadrature rules (Golub-Welsch): exactness on polynomial moments.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "numerics/numerical_library.h"

namespace kf = kalbro::numerics;

namespace {

// Builds quadrature rules with GAUSNW and checks them against integrals known in closed form. A
// rule is a set of nodes t and weights w, and summing w[i] * t[i]^k must give the k-th moment of
// the weight function up to the rule's degree of exactness. make_rule sizes the arrays and keeps
// the status in ierr, which a test must look at before it trusts the sums. Nodes are expected in
// ascending order, so t[0] is the smallest.
struct Rule {
    std::vector<double> t, w;
    int32_t ierr;
};

// The three arrays must hold n entries; b is handed over as a further array of that length and
// dropped afterwards. The defaults suit a kind without parameters and without fixed end nodes.
Rule make_rule(int32_t kind, int32_t n, double alpha = 0.0, double beta = 0.0, int32_t kpts = 0,
               std::array<double, 2> ends = {0.0, 0.0}) {
    Rule r{std::vector<double>(n), std::vector<double>(n), 0};
    std::vector<double> b(n);
    r.ierr = kf::GAUSNW(kind, n, alpha, beta, kpts, ends, b, r.t, r.w);
    return r;
}

TEST(GaussRules, Legendre60) {
    const Rule r = make_rule(1, 60);
    ASSERT_EQ(r.ierr, 0);
    double sw = 0.0, m118 = 0.0;
    for (int i = 0; i < 60; ++i) {
        sw += r.w[i];
        // With 60 nodes the rule is exact up to degree 2 * 60 - 1 = 119. Odd powers cancel by
        // symmetry, so 118 is the highest degree that tests anything, with the integral 2 / 119
        // over (-1, 1).
        m118 += r.w[i] * std::pow(r.t[i], 118);
        if (i > 0) {
            EXPECT_LT(r.t[i - 1], r.t[i]);
        }
        EXPECT_GT(r.t[i], -1.0);
        EXPECT_LT(r.t[i], 1.0);
    }
    EXPECT_NEAR(sw, 2.0, 1e-14);
    EXPECT_NEAR(m118, 2.0 / 119.0, 1e-14);
}

TEST(GaussRules, Laguerre20) {
    const Rule r = make_rule(6, 20);
    ASSERT_EQ(r.ierr, 0);
    // Roots of L20 and the first weight.
    EXPECT_NEAR(r.t[0], 0.07053988969198875, 1e-12 * 0.0705);
    EXPECT_NEAR(r.t[19], 66.52441652561575, 1e-12 * 66.5);
    EXPECT_NEAR(r.w[0], 0.1687468018511139, 1e-12 * 0.169);
    // Integral of t^k e^-t over (0, inf) = k!, exact up to degree 39.
    double fact = 1.0;
    for (int k = 0; k <= 39; ++k) {
        // Keeps k! as a running product, 1 for k = 0 and 24 for k = 4. The tolerance scales with
        // it because the moments grow to 39!.
        if (k > 0) fact *= k;
        double s = 0.0;
        for (int i = 0; i < 20; ++i) s += r.w[i] * std::pow(r.t[i], k);
        EXPECT_NEAR(s, fact, 1e-12 * fact) << "k = " << k;
    }
}

TEST(GaussRules, WeightMomentsOfTheOtherKinds) {
    const double pi = 3.14159265358979323846;
    struct Case {
        int32_t kind;
        double alpha, beta;
        // integral of t^k times the weight, k = 0..5
        std::array<double, 6> moments;
    };
    const std::vector<Case> cases = {
        {2, 0, 0, {pi, 0, pi / 2, 0, 3 * pi / 8, 0}},                                   // (1 - t^2)^-1/2
        {3, 0, 0, {pi / 2, 0, pi / 8, 0, pi / 16, 0}},                                  // (1 - t^2)^1/2
        {4, 0, 0, {std::sqrt(pi), 0, std::sqrt(pi) / 2, 0, 3 * std::sqrt(pi) / 4, 0}},  // e^-t^2
        {5, 1, 0, {2, -2.0 / 3, 2.0 / 3, -2.0 / 5, 2.0 / 5, -2.0 / 7}},                 // (1 - t)
    };
    for (const auto& c : cases) {
        const Rule r = make_rule(c.kind, 5, c.alpha, c.beta);
        ASSERT_EQ(r.ierr, 0) << c.kind;
        // Five nodes are exact up to degree 9, so the six moments lie well inside. For kind 5 with
        // alpha = 1, k = 1 gives the integral of t - t^2, which is -2/3.
        for (int k = 0; k < 6; ++k) {
            double s = 0.0;
            for (int i = 0; i < 5; ++i) s += r.w[i] * std::pow(r.t[i], k);
            EXPECT_NEAR(s, c.moments[k], 1e-13) << "kind " << c.kind << " k " << k;
        }
    }
}

TEST(GaussRules, FixedEndNodes) {
    // Radau: one node at -1; Lobatto: nodes at -1 and +1.
    const Rule radau = make_rule(1, 5, 0, 0, 1, {-1.0, 0.0});
    EXPECT_NEAR(radau.t[0], -1.0, 1e-14);
    const Rule lobatto = make_rule(1, 5, 0, 0, 2, {-1.0, 1.0});
    EXPECT_NEAR(lobatto.t[0], -1.0, 1e-14);
    EXPECT_NEAR(lobatto.t[4], 1.0, 1e-14);
    // Radau integrates up to degree 2n - 2 = 8, Lobatto up to 2n - 3 = 7.
    for (int k = 0; k <= 8; ++k) {
        const double exact = (k % 2 == 0) ? 2.0 / (k + 1) : 0.0;
        double sr = 0.0, sl = 0.0;
        for (int i = 0; i < 5; ++i) {
            sr += radau.w[i] * std::pow(radau.t[i], k);
            sl += lobatto.w[i] * std::pow(lobatto.t[i], k);
        }
        EXPECT_NEAR(sr, exact, 1e-13) << "Radau k " << k;
        // Each fixed node costs one degree against 2n - 1 = 9, so k = 8 is left out for Lobatto.
        if (k <= 7) {
            EXPECT_NEAR(sl, exact, 1e-13) << "Lobatto k " << k;
        }
    }
}

TEST(GaussRules, BadArguments) {
    std::vector<double> b(2), t(2), w(2);
    const std::array<double, 2> ends = {0, 0};
    // n = 3 does not fit arrays of two entries; the next call has fitting arrays but a kind
    // outside those accepted. Both give -1.
    EXPECT_EQ(kf::GAUSNW(1, 3, 0, 0, 0, ends, b, t, w), -1);
    EXPECT_EQ(kf::GAUSNW(7, 2, 0, 0, 0, ends, b, t, w), -1);
}

}  // namespace
