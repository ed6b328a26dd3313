// Closed-form moments of interpolated transfer functions under gamma-family
// spectra, checked against brute-force quadrature of the same piecewise
// polynomial; the narrow-band Gamma functions against the library's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fatigue/spectral/spectra/grid_spectra.h"
#include "numerics/numerical_library.h"
#include "fatigue/spectral/spectra/spectral_moments.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "fatigue/spectral/gamma_tables.h"
#include "fatigue/spectral/message_capture.h"
#include "common/program_end.h"

namespace kf = kalbro::fatigue;
namespace ts = kalbro::testing_support;

namespace {

class SpectralMoments : public ::testing::Test {
protected:
    void SetUp() override {
        ts::StartMessageCapture();
        kf::SetEqualFrequenciesFlag(false);
    }
    void TearDown() override { kf::SetEqualFrequenciesFlag(false); }
};

// Reference value of the interpolated function at w, built directly from
// the points (Lagrange forms), independent of the coefficient table.
double lagrange(const double* w, const double* v, double x) {
    double s = 0.0;
    for (int a = 0; a < 3; ++a) {
        double l = v[a];
        for (int b = 0; b < 3; ++b)
            if (b != a) l *= (x - w[b]) / (w[a] - w[b]);
        s += l;
    }
    return s;
}

double reference(int p, double e, const std::vector<double>& w /* 0..N */, const std::vector<double>& y, double x) {
    const int n = static_cast<int>(w.size()) - 1;
    if (x > w[n]) {
        if (p == 1) return y[n] * std::pow(x / w[n], -e);
        const double z = std::pow(x, -e), z1 = std::pow(w[n - 1], -e), z2 = std::pow(w[n], -e);
        const double zs[3] = {0.0, z1, z2}, vs[3] = {0.0, y[n - 1], y[n]};
        return lagrange(zs, vs, z);
    }
    int i = 1;
    while (i < n && x > w[i]) ++i;  // interval (w_(i-1), w_i)
    if (p == 1) return y[i - 1] + (y[i] - y[i - 1]) * (x - w[i - 1]) / (w[i] - w[i - 1]);
    if (i == 1) return lagrange(&w[0], &y[0], x);
    if (i == n) return lagrange(&w[n - 2], &y[n - 2], x);
    return 0.5 * (lagrange(&w[i - 2], &y[i - 2], x) + lagrange(&w[i - 1], &y[i - 1], x));
}

// Gauss-Legendre integral of f over (a, b) in m pieces.
double integrate(const std::function<double(double)>& f, double a, double b, int m) {
    static std::vector<double> t(40), wt(40);
    static bool made = false;
    if (!made) {
        std::vector<double> work(40);
        const double ends[2] = {0, 0};
        kalbro::numerics::GAUSNW(1, 40, 0, 0, 0, ends, work, t, wt);
        made = true;
    }
    double s = 0.0;
    const double h = (b - a) / m;
    for (int k = 0; k < m; ++k) {
        const double lo = a + k * h;
        for (int i = 0; i < 40; ++i) s += 0.5 * h * wt[i] * f(lo + 0.5 * h * (t[i] + 1.0));
    }
    return s;
}

double brute_force(int p, double e, const std::vector<double>& w, const std::vector<double>& y, int n, double q,
                   double r, double a, double b) {
    auto spec = [&](double x) { return a * std::pow(x, -q) * std::exp(-b * std::pow(x, -r)); };
    double s = 0.0;
    const int nf = static_cast<int>(w.size()) - 1;
    for (int i = 1; i <= nf; ++i) {
        if (w[i] == w[i - 1]) continue;
        s +=
            integrate([&](double x) { return std::pow(x, n) * reference(p, e, w, y, x) * spec(x); }, w[i - 1], w[i], 8);
    }
    // Tail: u = 1 / w over (0, 1 / w_N).
    s += integrate(
        [&](double u) {
            if (u <= 0.0) return 0.0;
            const double x = 1.0 / u;
            return std::pow(x, n) * reference(p, e, w, y, x) * spec(x) / (u * u);
        },
        0.0, 1.0 / w[nf], 64);
    return s;
}

struct MomentCase {
    int p;
    double q, r;
    std::vector<double> w;  // w_1..w_N
    std::vector<double> y;
};

double closed_form(const MomentCase& c, int n, double a, double b) {
    const int nf = static_cast<int>(c.w.size());
    std::vector<double> w = {0.0}, y = {0.0};
    w.insert(w.end(), c.w.begin(), c.w.end());
    y.insert(y.end(), c.y.begin(), c.y.end());
    std::vector<double> coef(4 * (nf + 1));
    kf::KBINTP(c.r, c.p, nf, w, y, coef);
    const kf::GammaTables t = ts::FillGammaTables(c.p, c.q, c.r, b, c.w);
    double m = -1.0;
    kf::KBSPCL(m, n, 4, c.q, c.r, c.p, nf, a, b, coef, t);
    return m;
}

TEST_F(SpectralMoments, ClosedFormEqualsQuadrature) {
    double a = 0, b = 0;
    kf::WVGAMC(7.0, 5.0, 4.0, a, b);
    double a6 = 0, b6 = 0;
    kf::WVGAMC(7.0, 6.0, 4.0, a6, b6);
    const std::vector<MomentCase> cases = {
        {1, 5, 4, {0.3, 0.5, 0.7, 0.9, 1.2}, {0.5, 2.0, 3.0, 1.5, 0.4}},
        {2, 5, 4, {0.3, 0.5, 0.7, 0.9, 1.2}, {0.5, 2.0, 3.0, 1.5, 0.4}},
        {1, 6, 4, {0.2, 0.35, 0.5, 0.65, 0.8, 1.0, 1.3, 1.6, 2.0, 2.5}, {1, 2, 4, 3, 2.5, 1, .5, .3, .2, .1}},
        {2, 6, 4, {0.2, 0.35, 0.5, 0.65, 0.8, 1.0, 1.3, 1.6, 2.0, 2.5}, {1, 2, 4, 3, 2.5, 1, .5, .3, .2, .1}},
        // A transfer function that ends high, so that the tail carries weight.
        {1, 5, 4, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, {0.1, 0.4, 0.9, 1.6, 2.5, 3.6}},
        {2, 5, 4, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, {0.1, 0.4, 0.9, 1.6, 2.5, 3.6}},
    };
    for (const auto& c : cases) {
        const double aa = c.q == 5 ? a : a6, bb = c.q == 5 ? b : b6;
        std::vector<double> w = {0.0}, y = {0.0};
        w.insert(w.end(), c.w.begin(), c.w.end());
        y.insert(y.end(), c.y.begin(), c.y.end());
        for (int n : {0, 1, 2, 4}) {
            const double got = closed_form(c, n, aa, bb);
            const double want = brute_force(c.p, c.r, w, y, n, c.q, c.r, aa, bb);
            EXPECT_NEAR(got, want, 1e-8 * std::fabs(want))
                << "p " << c.p << " q " << c.q << " N " << c.w.size() << " n " << n;
        }
    }
}

TEST_F(SpectralMoments, EqualFrequenciesWithTheFlag) {
    kf::SetEqualFrequenciesFlag(true);
    double a = 0, b = 0;
    kf::WVGAMC(7.0, 5.0, 4.0, a, b);
    const MomentCase c{1, 5, 4, {0.3, 0.5, 0.5, 0.9, 1.2}, {0.5, 2.0, 2.0, 1.5, 0.4}};
    std::vector<double> w = {0.0}, y = {0.0};
    w.insert(w.end(), c.w.begin(), c.w.end());
    y.insert(y.end(), c.y.begin(), c.y.end());
    std::vector<double> coef(4 * 6);
    std::vector<double> w2 = w, y2 = y;
    kf::KBINTP(4.0, 1, 5, w2, y2, coef);
    for (double v : coef) EXPECT_TRUE(std::isfinite(v));
    for (int n : {0, 2}) {
        const double got = closed_form(c, n, a, b);
        const double want = brute_force(1, 4.0, w, y, n, 5, 4, a, b);
        EXPECT_NEAR(got, want, 1e-8 * want) << n;
    }
    // Order 2 gives finite coefficients too.
    std::vector<double> w3 = w, y3 = y;
    kf::KBINTP(4.0, 2, 5, w3, y3, coef);
    for (double v : coef) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(SpectralMoments, SingleFrequencyLine) {
    std::vector<double> w = {7.0, 0.8}, y = {7.0, 2.0}, coef(8, 9.0);
    kf::KBINTP(4.0, 1, 1, w, y, coef);
    EXPECT_EQ(w[0], 0.0);
    EXPECT_DOUBLE_EQ(coef[1], 2.0 / 0.8);
    EXPECT_DOUBLE_EQ(coef[4 + 1], 2.0 * std::pow(0.8, 4.0));
}

TEST_F(SpectralMoments, EndToEndAgainstTheGridRoutines) {
    // Pierson-Moskowitz sea (Tz = 8 s, Hs = 3 m) through WAVESP on a 201-point
    // grid; a smooth transfer function |H| at 40 frequencies.
    const float tz = 8.0f, hs = 3.0f;
    std::vector<float> grid(201);
    for (int i = 0; i < 201; ++i) grid[i] = 0.05f + 0.0175f * i;  // 0.05 .. 3.55 rad/s
    std::vector<float> wave(201);
    float h = hs, per = 1.4077158f * tz, alpha = 0, wp = 0;
    int32_t st = 0;
    kf::WAVESP(23, 201, grid, wave, h, per, alpha, wp, 0, 0, 0, 0, 9.81f, st);
    ASSERT_EQ(st, 0);
    std::vector<float> tf(40), amp(40);
    std::vector<double> w = {0.0}, y = {0.0};
    for (int i = 0; i < 40; ++i) {
        tf[i] = 0.1f + 0.07f * i;  // 0.1 .. 2.83
        amp[i] = static_cast<float>(2.0 * std::exp(-std::pow((tf[i] - 0.8) / 0.35, 2)));
        w.push_back(tf[i]);
        y.push_back(static_cast<double>(amp[i]) * amp[i]);
    }
    std::vector<float> resp(201);
    ASSERT_EQ(kf::WVRSPC(40, tf, amp, 201, grid, wave, resp), 0);
    const kf::GridMoments gm = kf::WVMOMS(201, grid, grid, resp);
    double a = 0, b = 0;
    kf::WVGAMC(tz, 5.0, 4.0, a, b);
    a *= static_cast<double>(hs) * hs;
    std::vector<double> coef(4 * 41);
    kf::KBINTP(4.0, 1, 40, w, y, coef);
    const kf::GammaTables t = ts::FillGammaTables(1, 5, 4, b, std::vector<double>(w.begin() + 1, w.end()));
    double m0 = 0, m2 = 0, m4 = 0;
    kf::KBSPCL(m0, 0, 4, 5, 4, 1, 40, a, b, coef, t);
    kf::KBSPCL(m2, 2, 4, 5, 4, 1, 40, a, b, coef, t);
    kf::KBSPCL(m4, 4, 4, 5, 4, 1, 40, a, b, coef, t);
    // The grid routines interpolate |H| and square it, the closed form
    // interpolates |H|^2, and the grid integrates by the trapezoidal rule with
    // a step of 0.0175 rad/s: together about 1 % on the moments.
    EXPECT_NEAR(gm.m0, m0, 0.01 * m0);
    EXPECT_NEAR(gm.m2, m2, 0.01 * m2);
    EXPECT_NEAR(gm.m4, m4, 0.015 * m4);
}

// Adaptive Simpson integral of f over (a, b) to an absolute tolerance.
double simpson_step(const std::function<double(double)>& f, double a, double b, double fa, double fm, double fb,
                    double whole, double tol, int depth) {
    const double m = 0.5 * (a + b), lm = 0.5 * (a + m), rm = 0.5 * (m + b);
    const double flm = f(lm), frm = f(rm);
    const double left = (m - a) / 6.0 * (fa + 4.0 * flm + fm), right = (b - m) / 6.0 * (fm + 4.0 * frm + fb);
    const double delta = left + right - whole;
    if (depth <= 0 || std::fabs(delta) <= 15.0 * tol) return left + right + delta / 15.0;
    return simpson_step(f, a, m, fa, flm, fm, left, 0.5 * tol, depth - 1) +
           simpson_step(f, m, b, fm, frm, fb, right, 0.5 * tol, depth - 1);
}

double simpson(const std::function<double(double)>& f, double a, double b, double tol) {
    const double fa = f(a), fb = f(b), fm = f(0.5 * (a + b));
    return simpson_step(f, a, b, fa, fm, fb, (b - a) / 6.0 * (fa + 4.0 * fm + fb), tol, 50);
}

// A sampled ordinate (|H|^2 at the frequencies) and whether an order-p fit
// reproduces it exactly between the first and the last frequency.
struct Ordinate {
    const char* name;
    std::function<double(double)> g;
    int degree;
};

// Moment n of the ordinate g sampled at w_1..w_N as the closed form is meant
// to integrate it over 0..infinity, each piece written out from the samples
// on its own: below w_1 the line (order 1) or the parabola (order 2) from the
// origin; beyond w_N the tail in z = w^-e; between w_1 and w_N the function
// itself where the order reproduces its degree, else the polygon.  The origin
// is a point of the fit, so for order 2 the interval (w_1, w_2) takes the
// mean of the parabola from the origin and the function (N > 2), or that
// parabola alone (N = 2).
double intended_moment(const Ordinate& o, int p, double e, const std::vector<double>& w, int n, double q, double r,
                       double a, double b, double tol) {
    const std::size_t nf = w.size();
    std::vector<double> y;
    for (double x : w) y.push_back(o.g(x));
    auto spec = [&](double x) { return x > 0.0 ? a * std::pow(x, -q) * std::exp(-b * std::pow(x, -r)) : 0.0; };
    auto first = [&](double x) {
        if (p == 1) return y[0] * x / w[0];
        const double ws[3] = {0.0, w[0], w[1]}, vs[3] = {0.0, y[0], y[1]};
        return lagrange(ws, vs, x);
    };
    auto inside = [&](double x) {
        if (p == 2 && x <= w[1]) return nf == 2 ? first(x) : 0.5 * (first(x) + o.g(x));
        if (o.degree <= p) return o.g(x);
        std::size_t i = 1;
        while (i + 1 < nf && x > w[i]) ++i;
        return y[i - 1] + (y[i] - y[i - 1]) * (x - w[i - 1]) / (w[i] - w[i - 1]);
    };
    auto tail = [&](double x) {
        if (p == 1) return y[nf - 1] * std::pow(x / w[nf - 1], -e);
        const double zs[3] = {0.0, std::pow(w[nf - 2], -e), std::pow(w[nf - 1], -e)};
        const double vs[3] = {0.0, y[nf - 2], y[nf - 1]};
        return lagrange(zs, vs, std::pow(x, -e));
    };
    double s = simpson([&](double x) { return std::pow(x, n) * first(x) * spec(x); }, 0.0, w[0], tol);
    for (std::size_t i = 1; i < nf; ++i)
        s += simpson([&](double x) { return std::pow(x, n) * inside(x) * spec(x); }, w[i - 1], w[i], tol);
    // Beyond w_N in u = 1 / w over (0, 1 / w_N).
    s += simpson(
        [&](double u) {
            if (u <= 0.0) return 0.0;
            const double x = 1.0 / u;
            return std::pow(x, n) * tail(x) * spec(x) / (u * u);
        },
        0.0, 1.0 / w[nf - 1], tol);
    return s;
}

TEST_F(SpectralMoments, OrdersOneAndTwoUnderPiersonMoskowitz) {
    // Pierson-Moskowitz sea, Tz = 8 s, Hs = 3 m: A w^-5 exp(-B w^-4).
    const double q = 5.0, r = 4.0, hs = 3.0;
    double a = 0, b = 0;
    kf::WVGAMC(8.0, q, r, a, b);
    a *= hs * hs;
    const std::vector<std::vector<double>> grids = {
        {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.8, 2.0},
        {0.35, 0.5, 0.65, 0.8, 1.0, 1.25, 1.5},
        {0.45, 0.9, 1.4},
        {0.5, 1.1},
    };
    // |H| = 1, |H| = 0.5 + 1.5 w and its square, the ordinate the run passes.
    const std::vector<Ordinate> ordinates = {
        {"unit", [](double) { return 1.0; }, 0},
        {"linear", [](double x) { return 0.5 + 1.5 * x; }, 1},
        {"quadratic", [](double x) { return (0.5 + 1.5 * x) * (0.5 + 1.5 * x); }, 2},
    };
    for (const auto& w : grids) {
        for (const auto& o : ordinates) {
            std::vector<double> y;
            for (double x : w) y.push_back(o.g(x));
            for (int p : {1, 2}) {
                for (int n : {0, 1, 2, 4}) {
                    const double got = closed_form(MomentCase{p, q, r, w, y}, n, a, b);
                    const double want = intended_moment(o, p, r, w, n, q, r, a, b, 1e-13);
                    EXPECT_NEAR(got, want, 1e-9 * std::fabs(want))
                        << o.name << " order " << p << " N " << w.size() << " m" << n;
                }
            }
        }
    }
}

TEST_F(SpectralMoments, UnitOrdinateFallsShortOfTheBareSpectrum) {
    // With |H| = 1 the moments are not those of the bare spectrum, whose m_n is
    // A / r B^((n + 1 - q) / r) Gamma((q - 1 - n) / r) over the whole axis:
    // below w_1 the fit runs from the origin and beyond w_N it falls off as
    // w^-r, both short of 1 (m4 of the bare spectrum does not even exist).
    // Between the frequencies both orders give at least the spectrum's own
    // moment, and order 2 stays at least as close to the whole axis as order 1.
    const double q = 5.0, r = 4.0;
    double a = 0, b = 0;
    kf::WVGAMC(8.0, q, r, a, b);
    const std::vector<double> w = {0.35, 0.5, 0.65, 0.8, 1.0, 1.25, 1.5};
    const std::vector<double> ones(w.size(), 1.0);
    auto spec = [&](double x) { return a * std::pow(x, -q) * std::exp(-b * std::pow(x, -r)); };
    for (int n : {0, 1, 2}) {
        const double whole = a / r * std::pow(b, (n + 1.0 - q) / r) * kalbro::numerics::DGAMMA((q - 1.0 - n) / r);
        const double inside = simpson([&](double x) { return std::pow(x, n) * spec(x); }, w.front(), w.back(), 1e-13);
        const double m1 = closed_form(MomentCase{1, q, r, w, ones}, n, a, b);
        const double m2 = closed_form(MomentCase{2, q, r, w, ones}, n, a, b);
        EXPECT_GT(m1, inside) << n;
        EXPECT_LT(m2, whole) << n;
        EXPECT_GE(m2, m1) << n;
    }
}

TEST_F(SpectralMoments, NarrowBandGammaFunctions) {
    double g = 0;
    int32_t st = -1;
    kf::KBGAMS(1.0, g, st);
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(g, 1.0, 1e-10);
    kf::KBGAMS(0.5, g, st);
    EXPECT_NEAR(g, std::sqrt(3.14159265358979323846), 1e-10);
    kf::KBGAMS(1e-39, g, st);
    EXPECT_EQ(st, 1);
    kf::KBGAMS(34.5, g, st);
    EXPECT_EQ(st, 2);
    // The asymptotic branch keeps four terms: for a = 6 the first neglected
    // term is 120 / x^4 = 3e-4 at x = 25, so it is held to 1e-4 for a <= 4.25.
    for (double a : {2.5, 3.0, 4.25, 6.0}) {
        for (double x : {5.0, 5.0001, 25.0, 25.0001}) {
            if (x > 25.0 && a > 4.25) continue;
            double got = 0;
            kf::KBGAMI(a, x, got, st);
            ASSERT_EQ(st, 0) << a << " " << x;
            const double want = kalbro::numerics::DGAMIC(a, x);
            const double tol = x <= 5.0 ? 1e-3 : (x > 25.0 ? 1e-4 : 1e-10);
            EXPECT_NEAR(got, want, tol * want) << "a " << a << " x " << x;
        }
    }
    double r = 5;
    kf::KBGAMI(0.0, 1.0, r, st);
    EXPECT_EQ(st, 1);
    kf::KBGAMI(1.0, 0.0, r, st);
    EXPECT_EQ(st, 2);
    kf::KBGAMI(1.0, 100.0, r, st);
    EXPECT_EQ(st, 3);
    EXPECT_EQ(r, 0.0);
}

// The series branch forms x^a e^-x as x e^-f from the logarithm it already has; the former
// evaluation with a power and an exponential is the reference, over the exponents of SN slopes
// 1 to 10 and arguments from 1e-6 to the branch's end at 5.
TEST_F(SpectralMoments, SeriesBranchAgreesWithThePowerForm) {
    auto former = [](double a, double x) {
        double ga = 0.0;
        int32_t gs = 0;
        kf::KBGAMS(a, ga, gs);
        return ga - kf::GammaSeries(a, x) * std::pow(x, a) * std::exp(-x) / a;
    };
    double worst = 0.0;
    for (double a : {1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0}) {
        for (int k = 0; k <= 400; ++k) {
            const double x = std::min(5.0, 1e-6 * std::pow(10.0, k * (std::log10(5.0) + 6.0) / 400.0));
            double got = 0.0;
            int32_t st = -1;
            kf::KBGAMI(a, x, got, st);
            if (st == 3) continue;  // the exponent leaves +-85 (tiny x, large a): no value either way
            ASSERT_EQ(st, 0) << "a " << a << " x " << x;
            const double want = former(a, x);
            const double relative = std::fabs(got - want) / std::fabs(want);
            worst = std::max(worst, relative);
            EXPECT_LE(relative, 1e-12) << "a " << a << " x " << x;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", worst);
    RecordProperty("largest_relative_difference", text);
}

// The damage sum gives the incomplete gamma functions of its segments the logarithm of their
// common argument; every branch (the series, the quadrature, the asymptotic form, an exponent
// beyond +-85 and the refused arguments) must answer as with the routine's own logarithm, bit
// for bit, with the same status.
TEST_F(SpectralMoments, GivenLogarithmAnswersAsTheOwnOne) {
    auto bits = [](double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    std::vector<double> xs = {-1.0, 0.0, 5.0, 25.0, 90.0, 300.0};
    for (int k = 0; k <= 300; ++k) xs.push_back(1e-6 * std::pow(10.0, k * 8.0 / 300.0));
    int unlogged = 0;
    for (double a : {-0.5, 0.0, 1.5, 2.5, 3.5, 4.0, 6.0, 19.0, 19.5, 40.0}) {
        for (double x : xs) {
            double want = -7.0, got = -7.0;
            int32_t want_status = -9, got_status = -9;
            kf::KBGAMI(a, x, want, want_status);
            kf::KBGAMI(a, x, x > 0.0 ? std::log(x) : 0.0, got, got_status);
            ASSERT_EQ(got_status, want_status) << "a " << a << " x " << x;
            ASSERT_EQ(bits(got), bits(want)) << "a " << a << " x " << x << ": " << got << " against " << want;
            // Where the routine says it does not use the logarithm, none given answers the same.
            if (kf::GammaNeedsLogarithm(a, x)) continue;
            ++unlogged;
            got = -7.0;
            got_status = -9;
            kf::KBGAMI(a, x, std::numeric_limits<double>::quiet_NaN(), got, got_status);
            ASSERT_EQ(got_status, want_status) << "a " << a << " x " << x;
            ASSERT_EQ(bits(got), bits(want)) << "a " << a << " x " << x << ": " << got << " against " << want;
        }
    }
    EXPECT_GT(unlogged, 100);
}

// The damage sum evaluates the exponents of the two segments at a switch together, their
// series summed side by side, or the quadrature's logarithms shared. The pair must answer as two calls of the routine, bit for bit,
// with the same statuses and a result left alone where a call leaves it: over the exponents
// of SN slopes 1 to 10 (equal ones too), arguments from 1e-6 across the series' end at 5, the
// quadrature to 25 and the asymptotic form, the exponent beyond +-85 and refused arguments.
TEST_F(SpectralMoments, PairOfExponentsAnswersAsTwoCalls) {
    auto bits = [](double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    std::vector<double> xs = {-1.0, 0.0, 5.0, std::nextafter(5.0, 10.0), std::nextafter(5.0, 0.0), 25.0, 90.0, 300.0};
    for (int k = 0; k <= 300; ++k) xs.push_back(1e-6 * std::pow(10.0, k * 8.0 / 300.0));
    const std::vector<double> as = {-0.5, 0.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 40.0};
    int series_pairs = 0, quadrature_pairs = 0;
    for (double a1 : as) {
        for (double a2 : as) {
            for (double x : xs) {
                const double log_x = x > 0.0 ? std::log(x) : 0.0;
                std::array<double, 2> want = {-7.0, -8.0}, got = want;
                std::array<int32_t, 2> want_status = {-9, -9}, got_status = want_status;
                kf::KBGAMI(a1, x, log_x, want[0], want_status[0]);
                kf::KBGAMI(a2, x, log_x, want[1], want_status[1]);
                kf::KBGAMI(a1, a2, x, log_x, got, got_status);
                for (std::size_t k = 0; k < 2; ++k) {
                    ASSERT_EQ(got_status[k], want_status[k]) << "a " << a1 << ", " << a2 << " x " << x;
                    ASSERT_EQ(bits(got[k]), bits(want[k]))
                        << "a " << a1 << ", " << a2 << " x " << x << ": " << got[k] << " against " << want[k];
                }
                // No logarithm given: the pair takes it where one of the two needs it.
                got = {-7.0, -8.0};
                got_status = {-9, -9};
                kf::KBGAMI(a1, a2, x, std::numeric_limits<double>::quiet_NaN(), got, got_status);
                for (std::size_t k = 0; k < 2; ++k) {
                    ASSERT_EQ(got_status[k], want_status[k]) << "a " << a1 << ", " << a2 << " x " << x;
                    ASSERT_EQ(bits(got[k]), bits(want[k])) << "a " << a1 << ", " << a2 << " x " << x;
                }
                if (want_status[0] == 0 && want_status[1] == 0 && x > 0.0 && x <= 5.0) ++series_pairs;
                if (want_status[0] == 0 && want_status[1] == 0 && x > 5.0 && x <= 25.0) ++quadrature_pairs;
            }
            double h1 = 0.0, h2 = 0.0;
            for (double x : {1e-6, 0.5, 2.0, 5.0}) {
                if (a1 <= 0.0 || a2 <= 0.0) continue;
                kf::GammaSeries(a1, a2, x, h1, h2);
                ASSERT_EQ(bits(h1), bits(kf::GammaSeries(a1, x))) << "a " << a1 << " x " << x;
                ASSERT_EQ(bits(h2), bits(kf::GammaSeries(a2, x))) << "a " << a2 << " x " << x;
            }
        }
    }
    // The table reaches the paired series and quadrature, not only the routine's fall-back.
    EXPECT_GT(series_pairs, 10000);
    EXPECT_GT(quadrature_pairs, 1000);
}

// Gamma(a, x) by the routine's own formulas, every step in long double: Gamma(a) by the same
// Stirling series and upward recursion, the series, the quadrature with each term the
// exponential of its exponent, the asymptotic form. Status as the routine's.
struct PlainGamma {
    long double value = 0.0L;
    int status = 0;
    long double whole = 0.0L;  // the series branch: Gamma(a), from which its part is taken
};
PlainGamma PlainUpperGamma(double a_in, double x_in) {
    const long double a = a_in, x = x_in, b = a - 1.0L;
    PlainGamma r;
    if (a <= 0.0L) return {0.0L, 1};
    if (x <= 0.0L) return {0.0L, 2};
    const long double f = x - b * std::log(x);
    if (std::fabs(f) > 85.0L) return {0.0L, 3};
    if (x > 25.0L) {
        r.value = std::exp(-f) * (1.0L + b / x + b * (b - 1.0L) / (x * x) + b * (b - 1.0L) * (b - 2.0L) / (x * x * x));
        return r;
    }
    if (x <= 5.0L) {
        long double p = 1.0L, z = a;
        while (z < 5.0L) {
            p *= z;
            z += 1.0L;
        }
        const long double r2 = 1.0L / (z * z);
        const long double series =
            (1.0L / z) * (1.0L / 12 - r2 * (1.0L / 360 - r2 * (1.0L / 1260 - r2 * (1.0L / 1680 - r2 / 1188.0L))));
        const long double ga = 2.506628274631L * std::exp((z - 0.5L) * std::log(z) - z + series) / p;
        long double h = 1.0L, term = 1.0L;
        for (int i = 1; i <= 200; ++i) {
            term *= x / (a + i);
            h += term;
            if (term < 1e-4L * h || term < 1e-35L) break;
        }
        r.value = ga - h * std::pow(x, a) * std::exp(-x) / a;
        r.whole = ga;
        return r;
    }
    long double sum = 0.0L;
    for (std::size_t i = 0; i < 20; ++i) {
        const long double ex = std::log(static_cast<long double>(kf::LaguerreWeights()[i])) +
                               b * std::log(x + static_cast<long double>(kf::LaguerreNodes()[i]));
        if (ex > 85.0L) return {0.0L, 3};
        sum += std::exp(ex);
    }
    r.value = std::exp(-x) * sum;
    return r;
}

// Every branch and its edges against the plain formula in long double, to 1e-12 relative per
// call: the exponents of whole and half SN slopes (the quadrature's terms then formed from
// powers and roots) and of slopes in between (from logarithms), a below 1 (a negative power),
// a near the power form's limit and beyond it (an exponent above 85: status 3); x from 1e-6
// across 5 and 25 to the asymptotic form, one at a time and as pairs.
TEST_F(SpectralMoments, IncompleteGammaTableAgainstThePlainFormula) {
    std::vector<double> as = {0.25, 0.5, 0.75, 1.0,  1.25, 1.5,  2.0,  2.37, 2.5,  3.0,  3.5,  3.8,  4.0,  4.5,
                              5.0,  5.5, 6.0,  6.05, 7.5,  10.0, 15.5, 20.0, 26.0, 27.5, 28.0, 29.0, 30.5, 33.0};
    std::vector<double> xs = {1e-6,
                              1e-3,
                              0.1,
                              0.5,
                              1.0,
                              2.5,
                              4.99,
                              5.0,
                              std::nextafter(5.0, 10.0),
                              5.5,
                              7.0,
                              9.99,
                              12.5,
                              17.3,
                              20.0,
                              24.9,
                              std::nextafter(25.0, 0.0),
                              25.0,
                              std::nextafter(25.0, 30.0),
                              25.5,
                              40.0,
                              60.0,
                              84.0};
    for (int k = 0; k <= 200; ++k) xs.push_back(5.0 + 20.0 * k / 200.0);
    double worst = 0.0;
    int compared = 0, refused = 0;
    for (double a : as) {
        for (double x : xs) {
            const PlainGamma want = PlainUpperGamma(a, x);
            double got = -1.0;
            int32_t st = -9;
            kf::KBGAMI(a, x, got, st);
            ASSERT_EQ(st, want.status) << "a " << a << " x " << x;
            if (st == 3) {
                EXPECT_EQ(got, 0.0) << "a " << a << " x " << x;
                ++refused;
                continue;
            }
            ASSERT_EQ(st, 0) << "a " << a << " x " << x;
            const long double relative = std::fabs((static_cast<long double>(got) - want.value) / want.value);
            // The series branch subtracts from Gamma(a): where the result is a small part of it
            // (a below 1, no SN slope, at x near 5) its last bits are those of Gamma(a).
            const long double bound = std::max(1e-12L, 1e-15L * want.whole / want.value);
            if (bound == 1e-12L) worst = std::max(worst, static_cast<double>(relative));
            EXPECT_LE(relative, bound) << "a " << a << " x " << x << ": " << got << " against "
                                       << static_cast<double>(want.value);
            ++compared;
            // The pair form answers the same for each of its exponents.
            for (double partner : {2.5, 3.5, 2.37}) {
                std::array<double, 2> pair{};
                std::array<int32_t, 2> pair_status{};
                kf::KBGAMI(a, partner, x, std::log(x), pair, pair_status);
                ASSERT_EQ(pair_status[0], 0) << "a " << a << " x " << x;
                EXPECT_EQ(pair[0], got) << "a " << a << ", " << partner << " x " << x;
            }
        }
    }
    EXPECT_GT(compared, 5000);
    EXPECT_GT(refused, 20);
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", worst);
    RecordProperty("largest_relative_difference", text);
}

TEST_F(SpectralMoments, StirlingTermsAreBernoulliQuotients) {
    // B_2k / (2k (2k - 1)) for k = 1..5: 1/12, -1/360, 1/1260, -1/1680, 1/1188.
    const double bern[5] = {1.0 / 6, -1.0 / 30, 1.0 / 42, -1.0 / 30, 5.0 / 66};
    const double denominators[5] = {12, 360, 1260, 1680, 1188};
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(std::fabs(bern[k - 1]) / (2.0 * k * (2.0 * k - 1.0)), 1.0 / denominators[k - 1], 1e-18);
}

TEST_F(SpectralMoments, LaguerreRuleOfTheQuadratureBranch) {
    EXPECT_NEAR(kf::LaguerreNodes()[0], 0.07053988969198875, 1e-13);
    EXPECT_NEAR(kf::LaguerreWeights()[0], 0.1687468018511139, 1e-13);
}

TEST_F(SpectralMoments, LimitViolationsEndTheProgram) {
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"order 3",
         [] {
             ts::StartLineModeMessages();
             std::vector<double> w = {0, 0.5, 1.0, 1.5}, y = {0, 1, 2, 1}, coef(16);
             kf::KBINTP(4.0, 3, 3, w, y, coef);
         },
         {" QUBIC SPLINES IS NOT INCLUDED", "Program execution terminated.", "KBINTP"}},
        {"NaN value",
         [] {
             ts::StartLineModeMessages();
             std::vector<double> w = {0, 0.5, 1.0}, y = {0, 1, std::numeric_limits<double>::quiet_NaN()}, coef(12);
             kf::KBINTP(4.0, 1, 2, w, y, coef);
         },
         {" VALUE IS NOT A NUMBER AT FREQUENCY", "Program execution terminated.", "KBINTP"}},
        {"too many frequencies",
         [] {
             ts::StartLineModeMessages();
             std::vector<double> w = {0, 0.5, 1.0, 1.5}, y = {0, 1, 2, 1}, coef(8);
             kf::KBINTP(4.0, 1, 3, w, y, coef);
         },
         {" TO MANY FREQUENCIES", " REMEDY : CHANGE MXOMG IN KBINTP"}},
        {"moment n_max + 1",
         [] {
             ts::StartLineModeMessages();
             std::vector<double> coef(8);
             kf::GammaTables t;
             t.nodes.resize(1);
             double m = 0;
             kf::KBSPCL(m, 3, 2, 5, 4, 1, 1, 1.0, 1.0, coef, t);
         },
         {" REQUESTED SPECTRAL MOMENT CANNOT BE CALCULATED", " REQUESTED SPECTRAL MOMENT IS  3", "KBSPCL"}},
    };
    for (const auto& c : cases) {
        const ts::ProgramEnd end = ts::RunToProgramEnd(c.run, true);
        EXPECT_EQ(end.exit_code, 1) << c.what;
        for (const auto& l : c.lines)
            EXPECT_NE(end.stdout_text.find(l), std::string::npos) << c.what << ": " << l << "\n" << end.stdout_text;
    }
}

}  // namespace
