// Wave spectra: the zeroth moment against Hs^2/16, the peak against the
// returned peak frequency, and the closed forms of the constants.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fatigue/spectral/spectra/grid_spectra.h"
#include "numerics/numerical_library.h"
#include "fatigue/spectral/spectra/wave_spectra.h"

namespace kf = kalbro::fatigue;

namespace {

// Feeds wave parameters to the spectrum routines and compares the returned ordinates and
// parameters with closed forms. A frequency grid and a Sea go through run into WAVESP, which
// writes its results back into the same Sea; moment and argmax then reduce the ordinates to
// numbers that can be checked. The gamma and Ochi-Hubble routines are called directly and compared
// with WAVESP as reference. Ordinates are preset to -1 and the status to 7, so a test can tell a
// value left alone from a computed one.
constexpr double kPi = 3.14159265358979323846;

// Each value comes from the index, not from a running sum, so rounding does not build up over
// thousands of steps. The 1e-9 slack keeps an end point that lands a hair above to: grid(0.1, 2.0,
// 0.1) gives 20 values, the last being 2.0. The step must be positive or the loop does not end.
std::vector<float> grid(double from, double to, double step) {
    std::vector<float> w;
    for (int i = 0;; ++i) {
        const double v = from + i * step;
        if (v > to + 1e-9) break;
        w.push_back(static_cast<float>(v));
    }
    return w;
}

// Trapezoidal moment of order k in double.
double moment(const std::vector<float>& w, const std::vector<float>& s, int k) {
    double m = 0.0;
    // Testing i + 1 against the size gives 0 for an empty or one-point grid, where size() - 1
    // would wrap round on empty. s needs at least as many values as w.
    for (std::size_t i = 0; i + 1 < w.size(); ++i)
        m += 0.5 * (static_cast<double>(w[i + 1]) - w[i]) *
             (std::pow(w[i], k) * s[i] + std::pow(w[i + 1], k) * s[i + 1]);
    return m;
}

// The strict comparison returns the first of equal maxima. An empty vector gives 0, which is then
// no valid index.
std::size_t argmax(const std::vector<float>& s) {
    std::size_t k = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i] > s[k]) k = i;
    return k;
}

// Arguments of one WAVESP call, used for input and output. What period means depends on the code:
// the tests pass a zero-crossing period with code 2 and a peak period with codes 22 and 23.
struct Sea {
    float hs = 3.0f, period = 8.0f, alpha = 0.0f, wp = 0.0f, u = 0.0f, gamma = 3.3f;
    float sa = 0.07f, sb = 0.09f, g = 9.81f;
    int32_t status = 7;
};

// The call changes sea in place, so a Sea used twice starts its second call from the values the
// first one returned.
std::vector<float> run(int32_t code, const std::vector<float>& w, Sea& sea) {
    std::vector<float> s(w.size(), -1.0f);
    kf::WAVESP(code, static_cast<int32_t>(w.size()), w, s, sea.hs, sea.period, sea.alpha, sea.wp, sea.u, sea.gamma,
               sea.sa, sea.sb, sea.g, sea.status);
    return s;
}

TEST(WaveSpectra, ZerothMomentAndPeakOverTheCodes) {
    const double step = 0.001;
    const std::vector<float> w = grid(0.005, 20.0, step);
    struct Row {
        int32_t code;
        double tolerance;
        float u;
    };
    // Codes 2 and 22, the JONSWAP ones, get a wider tolerance than the rest. The wind speed is set
    // just for code 11, which refuses U = 0.
    const std::vector<Row> rows = {{1, 1e-4, 0}, {23, 1e-4, 0}, {11, 1e-4, 15.0f},
                                   {4, 1e-4, 0}, {2, 2e-3, 0},  {22, 2e-3, 0}};
    for (const auto& r : rows) {
        Sea sea;
        sea.u = r.u;
        const std::vector<float> s = run(r.code, w, sea);
        EXPECT_EQ(sea.status, 7) << "preset status kept, code " << r.code;
        // Hs is read after the call, so the ratio also holds for a code that returns another Hs.
        // For Hs = 3 the moment should be 9 / 16 = 0.5625.
        const double ratio = 16.0 * moment(w, s, 0) / (double(sea.hs) * sea.hs);
        EXPECT_NEAR(ratio, 1.0, r.tolerance) << "code " << r.code;
        // The largest ordinate sits on a grid point, which can miss the true peak by up to a step;
        // the extra one percent covers rounding to float.
        EXPECT_NEAR(w[argmax(s)], sea.wp, step * 1.01) << "code " << r.code;
    }
}

TEST(WaveSpectra, JonswapPeakToZeroCrossingRatio) {
    const std::vector<float> w = grid(0.005, 20.0, 0.001);
    Sea sea;
    run(2, w, sea);
    const double tp = 2.0 * kPi / sea.wp;
    // The 8 s passed in is Tz, so Tp is about 8 x 1.2865 = 10.29 s and wp about 0.61.
    EXPECT_NEAR(tp / 8.0, 1.2865, 5e-4);
    // Code 22 returns Tz where Tp was.
    Sea s22;
    run(22, w, s22);
    // Here the 8 s is Tp, and the returned Tz is about 8 / 1.2865 = 6.22 s.
    EXPECT_NEAR(8.0 / s22.period, 1.2865, 5e-4);
    EXPECT_NEAR(s22.wp, 2.0 * kPi / 8.0, 1e-6);
}

TEST(WaveSpectra, JonswapRoundTripThroughAlphaAndPeak) {
    const std::vector<float> w = grid(0.1, 3.0, 0.01);
    Sea a;
    run(2, w, a);
    Sea b;
    // Hs and period are cleared so that the 3 and 8 expected below can come only from alpha and
    // wp, not from the defaults of Sea.
    b.hs = 0.0f;
    b.period = 0.0f;
    b.alpha = a.alpha;
    b.wp = a.wp;
    const std::vector<float> s12 = run(12, w, b);
    EXPECT_NEAR(b.hs, 3.0f, 3e-6f);
    EXPECT_NEAR(b.period, 8.0f, 8e-6f);
    const std::vector<float> s2 = run(2, w, a);
    // The bound acts as an absolute one for small ordinates and as a relative one for large ones.
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(s12[i], s2[i], 1e-6f * (1 + s2[i]));
}

TEST(WaveSpectra, TwoPeakModels) {
    const std::vector<float> w = grid(0.01, 10.0, 0.005);
    Sea full;
    full.wp = static_cast<float>(2.0 * kPi / 8.0);
    full.status = 7;
    const std::vector<float> s3 = run(3, w, full);
    // Codes 3, 5 and 6 set the status to 0 on success, unlike the codes of the first test, which
    // leave the preset 7.
    EXPECT_EQ(full.status, 0);
    EXPECT_NEAR(16.0 * moment(w, s3, 0) / 9.0, 1.0, 1e-5);
    EXPECT_GT(full.period, 0.0f);
    Sea simple;
    simple.wp = full.wp;
    const std::vector<float> s5 = run(5, w, simple);
    EXPECT_EQ(simple.status, 0);
    // The simplified model is held to 5 percent of Hs^2/16, against 1e-5 for the full one.
    EXPECT_NEAR(16.0 * moment(w, s5, 0) / 9.0, 1.0, 0.05);
    // The equidistant variant on an equidistant grid gives the simplified
    // model's ordinates.
    Sea eq;
    eq.wp = full.wp;
    const std::vector<float> s6 = run(6, w, eq);
    EXPECT_EQ(eq.status, 0);
    EXPECT_NEAR(16.0 * moment(w, s6, 0) / 9.0, 1.0, 0.05);
    EXPECT_NEAR(eq.period, simple.period, 1e-3f * simple.period);
}

TEST(WaveSpectra, GammaSpectrumMomentsAndPeriod) {
    const std::vector<float> w = grid(0.005, 20.0, 0.001);
    struct Row {
        float l, n;
    };
    for (const Row r : {Row{5, 4}, Row{6, 4}, Row{5, 3}}) {
        std::vector<float> s(w.size());
        kf::WVGAMS(static_cast<int32_t>(w.size()), w, 3.0f, 8.0f, r.l, r.n, s);
        const double m0 = moment(w, s, 0), m2 = moment(w, s, 2);
        EXPECT_NEAR(16.0 * m0 / 9.0, 1.0, 1e-4) << r.l << "," << r.n;
        // Tz is 2 pi sqrt(m0 / m2). The second moment weighs high frequencies more, so cutting the
        // grid at 20 costs it more: for (5, 4) its integrand falls as w^-3, that of m0 as w^-5.
        // Hence the wider tolerance of 0.016 s.
        EXPECT_NEAR(2.0 * kPi * std::sqrt(m0 / m2), 8.0, 0.002 * 8.0) << r.l << "," << r.n;
    }
    // (5, 4) is the Pierson-Moskowitz spectrum with Tp = 1.4077158 Tz.
    std::vector<float> g54(w.size());
    kf::WVGAMS(static_cast<int32_t>(w.size()), w, 3.0f, 8.0f, 5.0f, 4.0f, g54);
    Sea pm;
    // WVGAMS was given Tz while code 23 takes Tp, so 8 s becomes about 11.26 s.
    pm.period = 1.4077158f * 8.0f;
    const std::vector<float> s23 = run(23, w, pm);
    for (std::size_t i = 0; i < w.size(); i += 97) EXPECT_NEAR(g54[i], s23[i], 2e-5f * (s23[i] + 1e-3f));
}

TEST(WaveSpectra, OchiHubbleSingleComponentIsPiersonMoskowitz) {
    const std::vector<float> w = grid(0.05, 20.0, 0.005);
    std::vector<float> s(w.size());
    float hs = 0, tz = 0;
    // The second component has zero height, so its period of 6 has no effect; with shape 1 the
    // first one reduces to Pierson-Moskowitz.
    kf::WVOCHI(static_cast<int32_t>(w.size()), w, 3.0f, 10.0f, 1.0f, 0.0f, 6.0f, 1.0f, hs, tz, s);
    Sea pm;
    pm.period = 10.0f;
    const std::vector<float> s23 = run(23, w, pm);
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(s[i], s23[i], 1e-5f * (1 + s23[i]));
    EXPECT_NEAR(hs, 3.0f, 3e-3f);
    EXPECT_NEAR(tz, 10.0f / 1.4077158f, 0.01f);
}

TEST(WaveSpectra, GammaConstantsMatchTheSpectrum) {
    double a = 0, b = 0;
    kf::WVGAMC(8.0, 5.0, 4.0, a, b);
    // PM: A = (5/16) wp^4 per unit Hs^2, B = 1.25 wp^4 with wp = 2 pi / (1.4077158 Tz).
    const double wp = 2.0 * kPi / (1.4077158 * 8.0);
    // With wp about 0.558, wp^4 is about 0.0969, which gives A near 0.0303 and B near 0.121.
    EXPECT_NEAR(a, 0.3125 * std::pow(wp, 4), 1e-6 * a);
    EXPECT_NEAR(b, 1.25 * std::pow(wp, 4), 1e-6 * b);
}

TEST(WaveSpectra, ConstantClosedForms) {
    struct Row {
        double literal, closed;
        const char* what;
    };
    const double g34 = std::tgamma(0.75);
    // c is about 0.7718 and enters four of the rows, for example 1.25 x 0.35478 = 0.44347 for 1.25
    // c^4.
    const double c = 1.0 / (std::pow(1.25, 0.25) * g34);
    const std::vector<Row> rows = {
        {4.4610615, 2 * kPi * 0.71, "2 pi 0.71"},
        {0.77177143, c, "1 / (1.25^1/4 Gamma(3/4))"},
        {0.11086766, 0.3125 * std::pow(c, 4), "0.3125 c^4"},
        {0.44347063, 1.25 * std::pow(c, 4), "1.25 c^4"},
        {1.4077158, std::pow(1.25 * kPi, 0.25), "(1.25 pi)^1/4"},
        {0.92044175, 1.0 / (c * std::pow(1.25 * kPi, 0.25)), "Tz / T1"},
        {0.87716323, std::pow(0.592, 0.25), "0.592^1/4"},
        {0.20924576, 4.0 * std::sqrt(0.0081 / 2.96), "4 sqrt(0.0081 / 2.96)"},
    };
    for (const auto& r : rows) EXPECT_NEAR(r.literal, r.closed, 5e-7 * r.closed) << r.what;
    // Pierson-Moskowitz tails above x = 4 of the JONSWAP integrals.
    EXPECT_NEAR(0.0009741821899873715, (1.0 - std::exp(-1.25 / 256.0)) / 5.0, 1e-9);
    // Integral of x^-3 exp(-1.25 / x^4) from 4 to infinity: with u = x^-2,
    // (1/2) integral from 0 to 1/16 of exp(-1.25 u^2) du, by Simpson's rule.
    double simpson = 0.0;
    // Simpson's rule needs an even number of intervals; the weights below run 1, 4, 2, 4, ..., 4,
    // 1.
    const int n = 1000;
    const double h = (1.0 / 16.0) / n;
    for (int i = 0; i <= n; ++i) {
        const double u = i * h;
        const double f = std::exp(-1.25 * u * u);
        simpson += (i == 0 || i == n) ? f : (i % 2 ? 4 * f : 2 * f);
    }
    EXPECT_NEAR(0.031199211875597637, 0.5 * simpson * h / 3.0, 1e-9);
}

TEST(WaveSpectra, UnknownCodeAndEmptyGrid) {
    const std::vector<float> w = grid(0.1, 2.0, 0.1);
    Sea sea;
    // A copy is needed because run writes into sea.
    const Sea before = sea;
    const std::vector<float> s = run(99, w, sea);
    EXPECT_EQ(sea.status, -1);
    for (float v : s) EXPECT_EQ(v, -1.0f);
    EXPECT_EQ(sea.wp, before.wp);
    EXPECT_EQ(sea.period, before.period);
    // n <= 0: no ordinate, parameters still returned.
    Sea empty;
    std::vector<float> none;
    kf::WAVESP(2, 0, none, none, empty.hs, empty.period, empty.alpha, empty.wp, empty.u, empty.gamma, empty.sa,
               empty.sb, empty.g, empty.status);
    // wp and alpha start at 0 in Sea, so a positive value shows that the call computed them
    // without any ordinate.
    EXPECT_GT(empty.wp, 0.0f);
    EXPECT_GT(empty.alpha, 0.0f);
    // Codes 1, 4 and 23 leave alpha as passed.
    Sea pm;
    pm.alpha = 42.0f;
    run(1, w, pm);
    EXPECT_EQ(pm.alpha, 42.0f);
}

TEST(WaveSpectra, BadInputsAreRefusedAndNothingIsWritten) {
    const std::vector<float> w = grid(0.1, 2.0, 0.1);
    struct Row {
        const char* what;
        int32_t code;
        Sea sea;
    };
    Sea neg_hs;
    neg_hs.hs = -1.0f;
    Sea zero_tz;
    zero_tz.period = 0.0f;
    Sea zero_gamma;
    zero_gamma.gamma = 0.0f;
    Sea nan_period;
    nan_period.period = std::numeric_limits<float>::quiet_NaN();
    Sea zero_g;
    zero_g.g = 0.0f;
    // The default U is already 0, so this Sea is bad for code 11 though code 2 accepts the same
    // values.
    Sea zero_u;
    const std::vector<Row> rows = {{"Hs = -1", 1, neg_hs},        {"Tz = 0", 1, zero_tz}, {"gamma = 0", 2, zero_gamma},
                                   {"NaN period", 2, nan_period}, {"g = 0", 23, zero_g},  {"U = 0", 11, zero_u}};
    // Rows are taken by value because the call needs a Sea it may write to.
    for (auto r : rows) {
        const float wp = r.sea.wp;
        const std::vector<float> s = run(r.code, w, r.sea);
        EXPECT_EQ(r.sea.status, -2) << r.what;
        for (float v : s) EXPECT_EQ(v, -1.0f) << r.what;
        EXPECT_EQ(r.sea.wp, wp) << r.what;
    }
}

TEST(WaveSpectra, JonswapCacheReusesNearlyEqualShapes) {
    const std::vector<float> w = grid(0.2, 2.0, 0.01);
    Sea a;
    const std::vector<float> s1 = run(2, w, a);
    Sea b;
    b.gamma = 3.3f + 5e-6f;  // within the cache tolerance
    const std::vector<float> s2 = run(2, w, b);
    // Exact equality is asked although gamma differs by about twenty float steps, so both calls
    // must use the same shape results. The run on a has to come first.
    EXPECT_EQ(a.wp, b.wp);
    EXPECT_EQ(a.alpha, b.alpha);
    // A frequency below 0.1 wp gets 0.
    const std::vector<float> low = {0.01f, 0.05f};
    // wp is about 0.61 here, so both frequencies lie below the limit of about 0.061. The expected
    // 0 also differs from the preset -1, so the ordinates were written.
    Sea c;
    const std::vector<float> s3 = run(2, low, c);
    EXPECT_EQ(s3[0], 0.0f);
    EXPECT_EQ(s3[1], 0.0f);
    (void)s1;
    (void)s2;
}

}  // namespace
