// The narrow-band damage of a sea state against closed forms and a direct quadrature of the
// Rayleigh stress-range density over the SN curve, the segment layouts, the wide-band factor,
// the failures with their messages; the directional moments of a sea state from hand-made
// moment tables (spreading, wave height, HSDP entries, static factor, thickness, caps); and the
// constants recomputed from their definitions.
#include "fatigue/spectral/short_term_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "fatigue/spectral/spectra/spectral_constants.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"
#include "message_capture.h"

namespace kf = kalbro::fatigue;
namespace ts = kalbro::testing_support;

namespace {

using Params = std::array<float, 10>;

// m1, S1, log N at S1, log10 a1, m2, S2, auxiliary, log10 a2, m3, log10 a3.
Params Curve(float m1, float s1, float loga1, float m2 = 0, float s2 = 0, float loga2 = 0, float m3 = 0,
             float loga3 = 0) {
    return {m1, s1, 0.0f, loga1, m2, s2, 0.0f, loga2, m3, loga3};
}

double Relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

// Expected damage by quadrature: T nu0 times the integral over the stress range S of the
// Rayleigh range density S/(4 m0) exp(-S^2/(8 m0)) divided by N(S) of the curve.
double QuadratureDamage(double life, double m0, double m2, const Params& p) {
    const float m[3] = {p[0], p[4], p[8]};
    const double la[3] = {p[3] * std::numbers::ln10, p[7] * std::numbers::ln10, p[9] * std::numbers::ln10};
    const bool second = !(m[1] < 1e-10f), third = !(m[2] < 1e-10f);
    const double s1 = p[1], s2 = p[5];
    // Lowest stress with damage, and 1/N(S).
    double floor = 0.0;
    if (!second && s1 != 0.0) floor = s1;
    if (second && !third && s2 != 0.0) floor = s2;
    auto inverse_n = [&](double s) {
        int k = 0;
        if (second && s < s1) k = 1;
        if (third && s < s2) k = 2;
        return std::exp(m[k] * std::log(s) - la[k]);
    };
    auto f = [&](double s) {
        if (s < floor || s <= 0.0) return 0.0;
        return s / (4.0 * m0) * std::exp(-s * s / (8.0 * m0)) * inverse_n(s);
    };
    // Simpson on pieces split at the switch stresses, up to 40 standard deviations of range.
    std::vector<double> cuts = {0.0};
    for (double s : {floor, s2, s1})
        if (s > 0.0) cuts.push_back(s);
    std::sort(cuts.begin(), cuts.end());
    const double top = 40.0 * 2.0 * std::sqrt(m0);
    cuts.push_back(std::max(top, cuts.back() * 2.0));
    double sum = 0.0;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const double a = cuts[c], b = cuts[c + 1];
        if (b <= a || b <= floor) continue;
        const int n = 20000;
        const double h = (b - a) / n;
        double s = f(a) + f(b);
        for (int i = 1; i < n; ++i) s += f(a + i * h) * (i % 2 ? 4.0 : 2.0);
        sum += s * h / 3.0;
    }
    const double nu0 = std::sqrt(m2 / m0) / (2.0 * std::numbers::pi);
    return 31536000.0 * life * nu0 * sum;
}

std::string Lines() {
    std::string all;
    for (const auto& l : ts::CapturedMessages()) all += l + "\n";
    return all;
}

class ShortTermDamage : public ::testing::Test {
protected:
    void SetUp() override {
        ts::StartMessageCapture();
        kf::SetWideBandCorrection(false);
    }
    void TearDown() override { kf::SetWideBandCorrection(false); }
};

TEST_F(ShortTermDamage, ConstantsFollowFromTheirDefinitions) {
    EXPECT_EQ(kf::kYearOverTwoPi, std::trunc(3.1536e7 / (2.0 * std::numbers::pi)));
    EXPECT_EQ(kf::kYearOverTwoPi, 5019110.0f);
    EXPECT_EQ(kf::kLnTenToTheFour, static_cast<float>(std::log(1e4)));
    EXPECT_EQ(kf::kSecondsPerYear, 365.0f * 24.0f * 3600.0f);
    EXPECT_EQ(kf::kSecondsPerYearDouble, 365.0 * 24.0 * 3600.0);
    EXPECT_DOUBLE_EQ(kf::kInverseTwoPi, 1.0 / (2.0 * std::numbers::pi));
    EXPECT_EQ(kf::kInverseTwoPiSingle, static_cast<float>(1.0 / (2.0 * std::numbers::pi)));
    EXPECT_DOUBLE_EQ(kf::kLn10, std::numbers::ln10);
    EXPECT_EQ(kf::kLn10Single, static_cast<float>(std::numbers::ln10));
    EXPECT_EQ(kf::kPiSingle, static_cast<float>(std::numbers::pi));
    EXPECT_EQ(kf::kYearIn1e8Seconds, static_cast<float>(kf::kSecondsPerYearDouble / 1e8));
    // The return-period band is 1e-8 up to rounding.
    const float tm = 7.5f;
    EXPECT_NEAR(tm / ((tm / kf::kYearIn1e8Seconds) * kf::kSecondsPerYear), 1e-8, 1e-14);
}

TEST_F(ShortTermDamage, OneSlopeCurveGivesTheClosedForm) {
    struct Case {
        float m, loga, life, m0, m2;
    };
    const Case cases[] = {{3.0f, 12.164f, 20.0f, 4.0f, 1.0f},
                          {4.0f, 15.606f, 25.0f, 9.0f, 3.0f},
                          {5.0f, 17.0f, 1.0f, 0.25f, 0.8f},
                          {3.0f, 11.855f, 100.0f, 1e4f, 2e3f}};
    for (const Case& c : cases) {
        float damage = -1.0f;
        std::int32_t status = -9;
        kf::KBDAMD(c.life, c.m0, c.m2, 1.0f, "CURVE", Curve(c.m, 0.0f, c.loga), damage, status);
        const double t = 31536000.0 * c.life;
        const double nu0 = std::sqrt(double(c.m2) / c.m0) / (2.0 * std::numbers::pi);
        const double expected = t * nu0 * std::pow(2.0 * std::sqrt(2.0 * c.m0), c.m) * std::tgamma(1.0 + c.m / 2.0) /
                                std::pow(10.0, c.loga);
        EXPECT_EQ(status, 0) << c.m;
        EXPECT_LT(Relative(damage, expected), 1e-6) << "m " << c.m << ": " << damage << " against " << expected;
    }
}

TEST_F(ShortTermDamage, SegmentedCurvesMatchTheQuadratureOfTheRangeDensity) {
    struct Case {
        const char* what;
        Params curve;
        float m0;
    };
    const Case cases[] = {
        {"two segments", Curve(3.0f, 52.6f, 12.164f, 5.0f, 0.0f, 15.606f), 100.0f},
        {"two segments, switch low in the density", Curve(3.0f, 20.0f, 12.164f, 5.0f, 0.0f, 15.606f), 400.0f},
        {"three segments", Curve(3.0f, 60.0f, 12.164f, 5.0f, 25.0f, 15.606f, 7.0f, 18.4f), 150.0f},
        // The incomplete gamma function's series (switch stresses up to 2.24 s) stops at terms of
        // 1e-4 of its sum; this switch stress is in the range of its quadrature.
        {"first segment cut off", Curve(3.0f, 80.0f, 12.164f), 100.0f},
        {"second segment cut off", Curve(3.0f, 52.6f, 12.164f, 5.0f, 30.0f, 15.606f), 100.0f},
    };
    for (const Case& c : cases) {
        float damage = 0.0f;
        std::int32_t status = -9;
        kf::KBDAMD(20.0f, c.m0, 0.3f * c.m0, 0.2f * c.m0, "CURVE", c.curve, damage, status);
        EXPECT_GE(status, 0) << c.what;
        const double expected = QuadratureDamage(20.0, c.m0, 0.3 * c.m0, c.curve);
        EXPECT_LT(Relative(damage, expected), 1e-5) << c.what << ": " << damage << " against " << expected;
    }
}

TEST_F(ShortTermDamage, CutOffCurvesHaveNoDamageBelowTheirLowestSwitchStress) {
    // Every range is far below S1 (the range scale is 2 sqrt(2 m0) = 0.28): no damage.
    float damage = -1.0f;
    std::int32_t status = -9;
    kf::KBDAMD(20.0f, 0.01f, 0.01f, 0.01f, "CURVE", Curve(3.0f, 100.0f, 12.164f), damage, status);
    EXPECT_EQ(damage, 0.0f);
    EXPECT_EQ(status, 1);  // the incomplete gamma value underflowed
    // The same below S2 with two segments.
    kf::KBDAMD(20.0f, 0.01f, 0.01f, 0.01f, "CURVE", Curve(3.0f, 150.0f, 12.164f, 5.0f, 100.0f, 15.606f), damage,
               status);
    EXPECT_EQ(damage, 0.0f);
    EXPECT_EQ(status, 1);
    // Without the cut-off the same ranges do damage.
    kf::KBDAMD(20.0f, 0.01f, 0.01f, 0.01f, "CURVE", Curve(3.0f, 0.0f, 12.164f), damage, status);
    EXPECT_GT(damage, 0.0f);
    EXPECT_EQ(status, 0);
    // A cut-off takes away exactly the part below S1.
    float full = 0.0f, cut = 0.0f;
    kf::KBDAMD(20.0f, 100.0f, 30.0f, 20.0f, "CURVE", Curve(3.0f, 0.0f, 12.164f), full, status);
    kf::KBDAMD(20.0f, 100.0f, 30.0f, 20.0f, "CURVE", Curve(3.0f, 30.0f, 12.164f), cut, status);
    EXPECT_LT(cut, full);
    EXPECT_GT(cut, 0.0f);
}

TEST_F(ShortTermDamage, SegmentLayoutsFollowTheTable) {
    struct Case {
        Params curve;
        kf::SnLayout layout;
    };
    const Case cases[] = {
        {Curve(3, 0, 12), kf::SnLayout::OneSegment},
        {Curve(3, 0, 12, 0, 50, 0, 5, 15), kf::SnLayout::OneSegment},  // m3 and S2 are not looked at
        {Curve(3, 100, 12), kf::SnLayout::FirstCutOff},
        {Curve(3, 100, 12, 5e-11f, 0, 0), kf::SnLayout::FirstCutOff},
        {Curve(3, 100, 12, 5, 0, 15), kf::SnLayout::TwoSegments},
        {Curve(3, 0, 12, 5, 0, 15), kf::SnLayout::TwoSegments},
        {Curve(3, 100, 12, 5, 30, 15), kf::SnLayout::SecondCutOff},
        {Curve(3, 100, 12, 5, 30, 15, 7, 18), kf::SnLayout::ThreeSegments},
        {Curve(3, 100, 12, 5, 0, 15, 7, 18), kf::SnLayout::ThreeSegments},
    };
    for (const Case& c : cases) {
        const auto& row = kf::kSnLayouts[kf::SnLayoutOf(c.curve)];
        EXPECT_EQ(row.layout, c.layout) << row.meaning;
    }
    EXPECT_EQ(kf::kSnLayouts[0].lowest, 1);
    EXPECT_TRUE(kf::kSnLayouts[1].cut_off);
    EXPECT_EQ(kf::kSnLayouts[4].lowest, 3);
}

TEST_F(ShortTermDamage, WideBandFactorScalesEachSegment) {
    const float m0 = 16.0f, m2 = 4.0f;
    struct Case {
        float m4;  // bandwidth from m0, m2, m4
        float m;
    };
    const Case cases[] = {{1.0f / 0.64f * 1.0f, 3.0f}, {2.0f, 4.0f}, {5.0f, 5.0f}, {1.0f, 3.0f}};
    for (const Case& c : cases) {
        float narrow = 0.0f, wide = 0.0f;
        std::int32_t status = 0;
        kf::SetWideBandCorrection(false);
        kf::KBDAMD(20.0f, m0, m2, c.m4, "CURVE", Curve(c.m, 0.0f, 12.0f), narrow, status);
        kf::SetWideBandCorrection(true);
        kf::KBDAMD(20.0f, m0, m2, c.m4, "CURVE", Curve(c.m, 0.0f, 12.0f), wide, status);
        double q = 1.0 - double(m2) * m2 / (double(m0) * c.m4);
        const double eps = q > 0.0 ? std::sqrt(q) : 0.0;
        const double a = 0.926 - 0.033 * c.m, b = 1.587 * c.m - 2.323;
        const double lambda = a + (1.0 - a) * std::pow(1.0 - eps, b);
        EXPECT_NEAR(wide / narrow, lambda, 2e-6) << "m4 " << c.m4 << " m " << c.m;
        if (eps == 0.0) {
            EXPECT_EQ(wide, narrow);
        }
    }
    // Two segments: each keeps its own factor.
    const Params two = Curve(3.0f, 30.0f, 12.164f, 5.0f, 0.0f, 15.606f);
    kf::SetWideBandCorrection(true);
    float wide = 0.0f;
    std::int32_t status = 0;
    kf::KBDAMD(20.0f, 100.0f, 20.0f, 10.0f, "CURVE", two, wide, status);
    kf::SetWideBandCorrection(false);
    const Params upper = Curve(3.0f, 30.0f, 12.164f);  // segment 1 only, cut off at S1
    float d1 = 0.0f, all = 0.0f;
    kf::KBDAMD(20.0f, 100.0f, 20.0f, 10.0f, "CURVE", upper, d1, status);
    kf::KBDAMD(20.0f, 100.0f, 20.0f, 10.0f, "CURVE", two, all, status);
    const double eps = std::sqrt(1.0 - 400.0 / 1000.0);
    auto lam = [&](double m) {
        const double a = 0.926 - 0.033 * m, b = 1.587 * m - 2.323;
        return a + (1.0 - a) * std::pow(1.0 - eps, b);
    };
    EXPECT_NEAR(wide, lam(3.0) * d1 + lam(5.0) * (all - d1), 2e-6 * all);
}

TEST_F(ShortTermDamage, MomentAtTheFloorGivesNoDamage) {
    float damage = 5.0f;
    std::int32_t status = 0;
    kf::KBDAMD(20.0f, 1e-30f, 1e-30f, 1e-30f, "CURVE", Curve(3.0f, 0.0f, 12.0f), damage, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(damage, 0.0f);
    kf::KBDAMD(20.0f, 0.0f, 0.0f, 0.0f, "CURVE", Curve(3.0f, 0.0f, 12.0f), damage, status);
    EXPECT_EQ(status, -1);
    kf::KBDAMD(20.0f, std::nanf(""), 1.0f, 1.0f, "CURVE", Curve(3.0f, 0.0f, 12.0f), damage, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(damage, 0.0f);
    // Just above the floor it is evaluated.
    kf::KBDAMD(20.0f, 1.01e-30f, 1e-30f, 1e-30f, "CURVE", Curve(3.0f, 0.0f, 12.0f), damage, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(ts::CapturedMessages().empty());
}

// The sea states formed together answer as KBDAMD one by one, bit for bit, for every curve layout
// and for moments whose switch ratio falls in every branch of the incomplete gamma function (the
// series below 5, the quadrature up to 25 in its power form and in its exponential one, the
// asymptotic form above, the edges 5 and 25); it reports nothing itself, and leaves (formed 0)
// the curves it does not take.
TEST_F(ShortTermDamage, SeaStatesTogetherAnswerAsOneByOneBitForBit) {
    struct Case {
        const char* what;
        Params curve;
        bool formed;  // its sea states are formed together
    };
    const Case cases[] = {
        {"one segment", Curve(3.0f, 0.0f, 12.164f), true},
        {"two segments, slopes 3 and 5 (metres)", Curve(3.0f, 52.63f, 12.164f, 5.0f, 0.0f, 15.606f), true},
        {"two segments, slopes 3 and 5 (millimetres)", Curve(3.0f, 52.63e6f, 36.164f, 5.0f, 0.0f, 55.606f), true},
        {"two segments, slopes 4 and 7", Curve(4.0f, 40.0f, 13.0f, 7.0f, 0.0f, 18.0f), true},
        {"two segments, slopes 3.5 and 4.25", Curve(3.5f, 40.0f, 13.0f, 4.25f, 0.0f, 16.0f), true},
        {"cut-off", Curve(3.0f, 30.0f, 12.0f), false},
        {"three segments", Curve(3.0f, 80.0f, 12.0f, 5.0f, 30.0f, 15.0f, 7.0f, 19.0f), false},
        {"zero switch stress", Curve(3.0f, 0.0f, 12.0f, 5.0f, 0.0f, 15.0f), false},
        {"negative second slope", Curve(3.0f, 100.0f, 12.0f, -1.0f, 0.0f, 15.0f), false},
    };
    // m0 from far below to far above the switch: (S1 / 2 sqrt(2 m0))^2 from about 1e4 down to
    // 1e-4, with the branch edges 5 and 25 for the metre curve and the floor and a NaN.
    std::vector<float> m0, m2;
    for (int k = -40; k <= 40; ++k) m0.push_back(static_cast<float>(std::pow(10.0, 0.1 * k)));
    for (double edge : {5.0, 25.0})
        for (double nudge : {-1e-6, 0.0, 1e-6}) {
            const double s = 52.63 / std::sqrt(edge * (1.0 + nudge));
            m0.push_back(static_cast<float>(s * s / 8.0));
        }
    m0.push_back(1e-30f);
    m0.push_back(0.0f);
    m0.push_back(std::nanf(""));
    for (std::size_t k = 0; k < m0.size(); ++k) m2.push_back(m0[k] * (0.05f + 0.01f * static_cast<float>(k % 7)));
    for (const bool wide : {false, true}) {
        kf::SetWideBandCorrection(wide);
        for (const Case& c : cases) {
            std::size_t together = 0;
            for (const float scale : {1.0f, 1e6f, 1e12f}) {
                std::vector<float> m0s(m0), damage(m0.size(), -7.0f);
                for (float& v : m0s) v *= scale;
                std::vector<std::int32_t> status(m0.size(), 99);
                std::vector<std::uint8_t> formed(m0.size(), 9);
                ts::CapturedMessages().clear();
                kf::KBDAMDTogether(25.0f, m0s, m2, c.curve, damage, status, formed);
                EXPECT_TRUE(ts::CapturedMessages().empty()) << c.what << "\n" << Lines();
                for (std::size_t k = 0; k < m0s.size(); ++k) {
                    ASSERT_LE(formed[k], 1) << c.what;
                    if (formed[k] == 0) continue;
                    ++together;
                    float one = -5.0f;
                    std::int32_t oneStatus = 98;
                    kf::KBDAMD(25.0f, m0s[k], m2[k], m2[k], "CURVE", c.curve, one, oneStatus);
                    std::uint32_t a = 0, b = 0;
                    std::memcpy(&a, &damage[k], 4);
                    std::memcpy(&b, &one, 4);
                    EXPECT_EQ(a, b) << c.what << " m0 " << m0s[k] << ": " << damage[k] << " against " << one;
                    EXPECT_EQ(status[k], oneStatus) << c.what << " m0 " << m0s[k];
                }
            }
            // Without the wide-band factor the curves of one or two segments down to zero stress
            // are formed together; with it, and for the other curves, none.
            if (wide || !c.formed) {
                EXPECT_EQ(together, 0u) << c.what;
            } else {
                EXPECT_GE(together, 20u) << c.what;
            }
        }
    }
    kf::SetWideBandCorrection(false);
}

TEST_F(ShortTermDamage, BadCurvesAreReported) {
    struct Case {
        const char* what;
        Params curve;
        const char* message;
    };
    const Case cases[] = {
        {"negative second slope", Curve(3.0f, 100.0f, 12.0f, -1.0f, 0.0f, 15.0f),
         "Slope of SN-curve is negative or null"},
        {"negative only slope", Curve(-3.0f, 0.0f, 12.0f), "Slope of SN-curve is negative or null"},
        {"zero switch stress", Curve(3.0f, 0.0f, 12.0f, 5.0f, 0.0f, 15.0f),
         "S at intersection of SN-curve segments is negative or null"},
        {"negative second switch stress", Curve(3.0f, 50.0f, 12.0f, 5.0f, -2.0f, 15.0f, 7.0f, 18.0f),
         "S at intersection of SN-curve segments is negative or null"},
        {"slope beyond the gamma function", Curve(70.0f, 0.0f, 12.0f),
         "SN-curve slope  70 is outside the range of the damage integration"},
        {"lowest slope beyond the gamma function", Curve(3.0f, 50.0f, 12.0f, 68.0f, 0.0f, 15.0f),
         "SN-curve slope  68 is outside the range of the damage integration"},
    };
    for (const Case& c : cases) {
        ts::CapturedMessages().clear();
        float damage = 3.0f;
        std::int32_t status = 0;
        kf::KBDAMD(20.0f, 100.0f, 30.0f, 20.0f, "CURVE", c.curve, damage, status);
        EXPECT_EQ(status, kf::kDamageNotEvaluated) << c.what;
        EXPECT_EQ(damage, 0.0f) << c.what;
        EXPECT_TRUE(ts::MessageSeen(c.message)) << c.what << "\n" << Lines();
    }
}

TEST_F(ShortTermDamage, FailedIncompleteGammaIsReportedWithBothStatuses) {
    // A first slope beyond the gamma function with the switch in the series range of the
    // incomplete gamma: the gamma function inside it fails (status 5 + 2).
    float damage = 1.0f;
    std::int32_t status = 0;
    kf::KBDAMD(20.0f, 100.0f, 30.0f, 20.0f, "CURVE", Curve(70.0f, 30.0f, 12.0f, 3.0f, 0.0f, 15.0f), damage, status);
    EXPECT_EQ(status, kf::kDamageNotEvaluated);
    EXPECT_EQ(damage, 0.0f);
    EXPECT_TRUE(ts::MessageSeen("Error in gamma function IERR1=  2")) << Lines();
    EXPECT_TRUE(ts::MessageSeen("or in incomplete gamma IERR2=  7"));
    EXPECT_FALSE(ts::MessageSeen("Argument in incomplete gamma function"));
}

// ---- Directional moments ----

constexpr int kDirections = 3, kSpectra = 2, kGrid = 5;

struct Tables {
    kf::RunEnvironment env;
    std::vector<float> moments = std::vector<float>(5 * kSpectra * kDirections, 0.0f);
    std::vector<float> spectra = std::vector<float>(kGrid * kSpectra * kDirections, 0.0f);
    std::vector<float> hsdp = std::vector<float>(5 * 7500 * 36, 0.0f);
    std::vector<float> vector = std::vector<float>(kGrid, -1.0f);
    kf::SpectralWork Work() {
        kf::SpectralWork w;
        w.moments = moments;
        w.spectra = spectra;
        w.hsdp_moments = hsdp;
        w.spectrum = vector;
        return w;
    }
    Tables() {
        env.dimensions[kf::kEnvDirections] = kDirections;
        env.dimensions[kf::kEnvCombinations] = kSpectra;
        env.dimensions[kf::kEnvGridPoints] = kGrid;
        env.probabilities = {0.5f, 0.5f, 0.0f};
        env.runNumbers = {1, 2, 0};
        env.markers = {"        ", "HSDP    "};
        // Pair 1 long-crested on direction 1, pair 2 spread over directions 1 and 2.
        env.weights = {1.0f, 0.0f, 0.0f, 0.25f, 0.75f, 0.0f};
        // Sea states: (spectrum, pair, direction, Hs).
        env.seaCombinations = {1, 1, 1, 2, 1};
        env.seaPairs = {1, 2, 2, 2, 1};
        env.seaDirections = {1, 1, 2, 1, 3};
        env.seaHeights = {3.0f, 2.0f, 4.0f, 5.0f, 2.0f};
        for (int d = 1; d <= kDirections; ++d)
            for (int j = 1; j <= kSpectra; ++j) {
                float* m = moments.data() + kf::MomentAt(0, j, d, kSpectra);
                m[0] = 1.0f * d + 10.0f * j;
                m[1] = 2.0f * d + 10.0f * j;
                m[2] = 3.0f * d + 10.0f * j;
                m[4] = 4.0f * d + 10.0f * j;
                for (int g = 0; g < kGrid; ++g)
                    spectra[static_cast<std::size_t>(g + kGrid * ((j - 1) + kSpectra * (d - 1)))] =
                        float(g + d + 10 * j);
            }
        for (int d = 1; d <= kDirections; ++d) {
            float* m = hsdp.data() + kf::HsdpMomentAt(0, 4, d);
            m[0] = 7.0f * d;
            m[1] = 8.0f * d;
            m[2] = 9.0f * d;
            m[4] = 11.0f * d;
        }
    }
};

TEST(DirectionalMoments, LongCrestedAndSpreadEntriesScaleWithWaveHeightAndWeight) {
    Tables t;
    kf::DirectionalMomentsRun run{.environment = t.env, .work = t.Work()};
    const std::array<float, 2> thickness = {1.0f, 1.0f};
    struct Case {
        int sea;
        std::array<float, 4> expected;  // m0 m1 m2 m4
        std::array<float, kGrid> spectrum;
    };
    auto spread = [](int k, float h2) {
        // 0.25 of direction 1 and 0.75 of direction 2 under spectrum 1.
        return h2 * (0.25f * (float(k) * 1 + 10) + 0.75f * (float(k) * 2 + 10));
    };
    const Case cases[] = {
        {1, {9.0f * 11, 9.0f * 12, 9.0f * 13, 9.0f * 14}, {9.0f * 11, 9.0f * 12, 9.0f * 13, 9.0f * 14, 9.0f * 15}},
        {2, {spread(1, 4), spread(2, 4), spread(3, 4), spread(4, 4)}, {}},
        {3, {spread(1, 16), spread(2, 16), spread(3, 16), spread(4, 16)}, {}},
    };
    for (const Case& c : cases) {
        kf::DirectionalMomentsInput in{.sea_state = c.sea, .thickness_factors = thickness};
        kf::DirectionalMomentsOutput out;
        kf::KBMDIR(run, in, out);
        EXPECT_EQ(out.status, 0);
        EXPECT_FLOAT_EQ(out.m0, c.expected[0]) << c.sea;
        EXPECT_FLOAT_EQ(out.m1, c.expected[1]) << c.sea;
        EXPECT_FLOAT_EQ(out.m2, c.expected[2]) << c.sea;
        EXPECT_FLOAT_EQ(out.m4, c.expected[3]) << c.sea;
        EXPECT_EQ(out.m0_unscaled, out.m0);
        EXPECT_EQ(out.scaling, 1.0f);
        EXPECT_EQ(out.static_factor, 1.0f);
        if (c.sea == 1) {
            for (int g = 0; g < kGrid; ++g) EXPECT_FLOAT_EQ(t.vector[g], c.spectrum[g]);
        }
    }
    // The directional spectrum of a spread entry: the weighted sum of the directions.
    kf::DirectionalMomentsInput in{.sea_state = 3, .thickness_factors = thickness};
    kf::DirectionalMomentsOutput out;
    kf::KBMDIR(run, in, out);
    EXPECT_EQ(out.direction_number, 2);
    for (int g = 0; g < kGrid; ++g) EXPECT_FLOAT_EQ(t.vector[g], 16.0f * (0.25f * (g + 11) + 0.75f * (g + 12)));
    // Without the wish for it the spectrum stays cleared.
    run.response_spectrum = false;
    kf::KBMDIR(run, in, out);
    for (int g = 0; g < kGrid; ++g) EXPECT_EQ(t.vector[g], 0.0f);
    EXPECT_FLOAT_EQ(out.m0, spread(1, 16));
}

TEST(DirectionalMoments, HsdpEntriesSumTheirOwnMomentsWithoutWaveHeight) {
    Tables t;
    kf::DirectionalMomentsRun run{.environment = t.env, .work = t.Work()};
    kf::DirectionalMomentsInput in{.sea_state = 4};
    kf::DirectionalMomentsOutput out;
    kf::KBMDIR(run, in, out);
    // Pair 2: 0.25 of direction 1 and 0.75 of direction 2, no Hs^2 (Hs is 5).
    EXPECT_FLOAT_EQ(out.m0, 0.25f * 7 + 0.75f * 14);
    EXPECT_FLOAT_EQ(out.m1, 0.25f * 8 + 0.75f * 16);
    EXPECT_FLOAT_EQ(out.m2, 0.25f * 9 + 0.75f * 18);
    EXPECT_FLOAT_EQ(out.m4, 0.25f * 11 + 0.75f * 22);
    for (float v : t.vector) EXPECT_EQ(v, 0.0f);
}

TEST(DirectionalMoments, DirectionWithoutProbabilityKeepsTheScalingOutputs) {
    Tables t;
    kf::DirectionalMomentsRun run{.environment = t.env, .work = t.Work()};
    kf::DirectionalMomentsInput in{.sea_state = 5};
    kf::DirectionalMomentsOutput out;
    out.m0 = out.m2 = 4.0f;
    out.m0_unscaled = 12.0f;
    out.m2_unscaled = 13.0f;
    out.scaling = 14.0f;
    out.static_factor = 15.0f;
    kf::KBMDIR(run, in, out);
    EXPECT_EQ(out.m0, 0.0f);
    EXPECT_EQ(out.m2, 0.0f);
    EXPECT_EQ(out.m0_unscaled, 12.0f);
    EXPECT_EQ(out.m2_unscaled, 13.0f);
    EXPECT_EQ(out.scaling, 14.0f);
    EXPECT_EQ(out.static_factor, 15.0f);
    EXPECT_EQ(out.direction_number, 0);
}

TEST(DirectionalMoments, NegativeWaveHeightGivesNoMomentsAndNoDamage) {
    Tables t;
    t.env.seaHeights[0] = -3.0f;
    t.env.seaHeights[1] = std::nanf("");
    kf::DirectionalMomentsRun run{.environment = t.env, .work = t.Work()};
    for (int sea : {1, 2}) {
        kf::DirectionalMomentsInput in{.sea_state = sea};
        kf::DirectionalMomentsOutput out;
        kf::KBMDIR(run, in, out);
        EXPECT_EQ(out.status, -1);
        EXPECT_EQ(out.m0, 0.0f);
        EXPECT_EQ(out.m2, 0.0f);
        float damage = 1.0f;
        std::int32_t status = 0;
        kf::KBDAMD(20.0f, out.m0, out.m2, out.m4, "CURVE", Curve(3.0f, 0.0f, 12.0f), damage, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(damage, 0.0f);
    }
}

TEST(DirectionalMoments, StaticFactorAndThicknessScaleTheMoments) {
    Tables t;
    kf::DirectionalMomentsRun run{.environment = t.env,
                                  .static_reduction = true,
                                  .limit_compression = 0.6f,
                                  .limit_tension = 1.0f,
                                  .work = t.Work()};
    const std::array<float, 2> thickness = {1.0f, 1.2f};
    const std::array<float, 6> stress = {-30.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    const std::array<double, 9> rotation = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int component : {0, 2}) {
        kf::DirectionalMomentsInput in{.component = component,
                                       .check_point = 2,
                                       .sea_state = 1,
                                       .thickness_factors = thickness,
                                       .static_stress = stress,
                                       .rotation = rotation};
        kf::DirectionalMomentsOutput out;
        kf::KBMDIR(run, in, out);
        const float m0 = 99.0f;
        const float range = 2.0f * std::sqrt(2.0f * m0 * 9.2103405f);
        const float d = component == 0 ? kf::KBSRFC(stress, range, 0.6f, 1.0f) : 1.0f;
        if (component == 0) {
            EXPECT_LT(d, 1.0f);
            EXPECT_GT(d, 0.6f);
        }
        const float f = (1.2f * d) * (1.2f * d);
        EXPECT_EQ(out.static_factor, d) << component;
        EXPECT_EQ(out.scaling, f);
        EXPECT_EQ(out.m0_unscaled, m0);
        EXPECT_EQ(out.m2_unscaled, 9.0f * 13);
        EXPECT_FLOAT_EQ(out.m0, m0 * f);
        EXPECT_FLOAT_EQ(out.m4, 9.0f * 14 * f);
    }
}

TEST(DirectionalMoments, LargeMomentsAreCappedExceptM1AndM4) {
    Tables t;
    t.env.seaHeights[0] = 1e9f;
    kf::DirectionalMomentsRun run{.environment = t.env, .work = t.Work()};
    kf::DirectionalMomentsInput in{.sea_state = 1};
    kf::DirectionalMomentsOutput out;
    kf::KBMDIR(run, in, out);
    EXPECT_EQ(out.m0, 1e18f);
    EXPECT_EQ(out.m2, 1e18f);
    EXPECT_FLOAT_EQ(out.m1, 12.0f * 1e18f);
    EXPECT_FLOAT_EQ(out.m4, 14.0f * 1e18f);
    EXPECT_FLOAT_EQ(out.m0_unscaled, 11.0f * 1e18f);
}

// A check position asks for the moments of all its sea states at once; each must be what KBMDIR
// gives for that sea state alone from a fresh output (every field, bit for bit: long-crested,
// spread and HSDP entries, a direction without probability, a bad wave height, an entry beyond
// the table), with and without the directional spectrum and the static reduction, and the
// spectrum vector must be left as after the last sea state's own call.
TEST(DirectionalMoments, SeaStatesTogetherAnswerAsOneByOne) {
    auto bits = [](float v) {
        std::uint32_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    const std::array<float, 2> thickness = {1.0f, 1.2f};
    const std::array<float, 6> stress = {-30.0f, 5.0f, 0.0f, 2.0f, 0.0f, 0.0f};
    const std::array<double, 9> rotation = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Round 1 is another position of the same run (other moment tables), round 2 a run whose
    // weights and wave heights differ: the sea states planned once answer for the first and are
    // planned again for the second.
    for (const int round : {0, 1, 2})
        for (const bool spectrum : {true, false}) {
            for (const bool reduction : {false, true}) {
                Tables t;
                t.env.seaHeights[1] = -2.0f;
                if (round >= 1)
                    for (float& m : t.moments) m = m * 1.5f + 0.25f;
                if (round == 2) {
                    t.env.weights[3] = 0.0f;
                    t.env.weights[4] = 1.0f;
                    t.env.seaHeights[0] = 3.5f;
                }
                const kf::DirectionalMomentsInput first{.check_point = 2,
                                                        .sea_state = 1,
                                                        .thickness_factors = thickness,
                                                        .static_stress = stress,
                                                        .rotation = rotation};
                constexpr int kAsked = 6;  // the sixth is beyond the table's five
                std::vector<kf::DirectionalMomentsOutput> alone(kAsked), together(kAsked);
                kf::DirectionalMomentsRun run{.environment = t.env,
                                              .static_reduction = reduction,
                                              .response_spectrum = spectrum,
                                              .work = t.Work()};
                for (int k = 0; k < kAsked; ++k) {
                    kf::DirectionalMomentsInput in = first;
                    in.sea_state = 1 + k;
                    kf::KBMDIR(run, in, alone[static_cast<std::size_t>(k)]);
                }
                const std::vector<float> vector_alone = t.vector;
                std::fill(t.vector.begin(), t.vector.end(), -1.0f);
                for (kf::DirectionalMomentsOutput& out : together) out.scaling = out.static_factor = 99.0f;
                kf::KBMDIR(run, first, together);
                const std::string what = std::string(spectrum ? "spectrum" : "no spectrum") +
                                         (reduction ? ", static reduction" : "") + ", round " + std::to_string(round);
                for (int k = 0; k < kAsked; ++k) {
                    const kf::DirectionalMomentsOutput &a = alone[static_cast<std::size_t>(k)],
                                                       &b = together[static_cast<std::size_t>(k)];
                    EXPECT_EQ(b.status, a.status) << what << " sea state " << k + 1;
                    EXPECT_EQ(b.direction_number, a.direction_number) << what << " sea state " << k + 1;
                    for (const auto& [x, y] : {std::pair{b.m0, a.m0},
                                               {b.m1, a.m1},
                                               {b.m2, a.m2},
                                               {b.m4, a.m4},
                                               {b.m0_unscaled, a.m0_unscaled},
                                               {b.m2_unscaled, a.m2_unscaled},
                                               {b.scaling, a.scaling},
                                               {b.static_factor, a.static_factor}})
                        EXPECT_EQ(bits(x), bits(y)) << what << " sea state " << k + 1 << ": " << x << " against " << y;
                }
                for (int g = 0; g < kGrid; ++g)
                    EXPECT_EQ(bits(t.vector[g]), bits(vector_alone[g])) << what << " point " << g;
            }
        }
}

}  // namespace
