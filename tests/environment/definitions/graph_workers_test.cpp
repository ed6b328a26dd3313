// The curves that the graph workers hand to the drawing module: the cosine-power points of a
// spreading function, the polyline of an SN curve and the labels of a spectrum's text box.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "environment/definitions/spectrum_graphs.h"
#include "environment/definitions/spreading_sn_graphs.h"

namespace kalbro::environment {
namespace {

TEST(CosinePowerCurve, RunsFromMinusNinetyToNinetyWithInteriorWeightsAddingUpToOne) {
    struct Case {
        float spacing;
        std::int32_t power;
        std::size_t interior;
        float secondDirection;
    };
    for (const Case& c : {Case{90.0f, 2, 1, 0.0f}, Case{0.51f, 2, 352, -89.49f}, Case{30.0f, 3, 5, -60.0f},
                          Case{45.0f, 1, 3, -45.0f}}) {
        std::vector<float> d, w;
        CosinePowerCurve(c.power, c.spacing, d, w);
        ASSERT_EQ(d.size(), c.interior + 2) << c.spacing;
        ASSERT_EQ(w.size(), d.size());
        EXPECT_EQ(d.front(), -90.0f);
        EXPECT_EQ(d.back(), 90.0f);
        EXPECT_EQ(w.front(), 0.0f);
        EXPECT_EQ(w.back(), 0.0f);
        EXPECT_NEAR(d[1], c.secondDirection, 1e-4f) << c.spacing;
        for (std::size_t i = 1; i < d.size(); ++i) EXPECT_LT(d[i - 1], d[i]) << c.spacing << " at " << i;
        EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1.0f, 1e-4f) << c.spacing;
        // Each interior weight is cos^n of its direction over the sum of all of them.
        float sum = 0.0f;
        for (std::size_t i = 1; i + 1 < d.size(); ++i) sum += std::pow(std::cos(d[i] * 3.14159265f / 180.0f), c.power);
        for (std::size_t i = 1; i + 1 < d.size(); ++i)
            EXPECT_NEAR(w[i], std::pow(std::cos(d[i] * 3.14159265f / 180.0f), c.power) / sum, 1e-5f) << c.spacing;
    }
    std::vector<float> d, w;
    CosinePowerCurve(2, 30.0f, d, w);
    EXPECT_EQ(d, (std::vector<float>{-90.0f, -60.0f, -30.0f, 0.0f, 30.0f, 60.0f, 90.0f}));
    CosinePowerCurve(2, 90.0f, d, w);
    EXPECT_EQ(w[1], 1.0f);
}

// log10 N of a point on the branch of slope m through log A.
float OnBranch(float logA, float m, float stress) { return logA - m * std::log10(stress); }

TEST(SnCurvePoints, FollowTheBranchesOfTheTenParameters) {
    struct Case {
        const char* what;
        std::array<float, 10> par;  // M0 S0 logN0 logA0 M1 S1 logN1 logA1 M2 logA2
        std::vector<float> stresses;
        std::vector<float> logCycles;
    };
    const float s0 = 5.27e7f, logN0 = 7.0f, logA0 = 12.164f + 3.0f * 6.0f;
    const float logA1 = 15.606f + 5.0f * 6.0f;
    const Case cases[] = {
        // A second slope and no third branch: the third point a decade below S0 on the second slope.
        {"second slope",
         {3.0f, s0, logN0, logA0, 5.0f, 0.0f, 0.0f, logA1, 0.0f, 0.0f},
         {10.0f * s0, s0, 0.1f * s0},
         {OnBranch(logA0, 3.0f, 10.0f * s0), logN0, OnBranch(logA1, 5.0f, 0.1f * s0)}},
        // Flat after S0: the last point at S0 two decades of cycles beyond.
        {"flat",
         {3.0f, s0, logN0, logA0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
         {10.0f * s0, s0, s0},
         {OnBranch(logA0, 3.0f, 10.0f * s0), logN0, logN0 + 2.0f}},
        // A third branch that is flat: four points, the last at S1.
        {"four points flat",
         {3.0f, s0, logN0, logA0, 5.0f, 2.0e7f, 9.0f, logA1, 0.0f, 0.0f},
         {10.0f * s0, s0, 2.0e7f, 2.0e7f},
         {OnBranch(logA0, 3.0f, 10.0f * s0), logN0, 9.0f, 11.0f}},
        // A sloped third branch: the last point a decade below S1 on it.
        {"four points sloped",
         {3.0f, s0, logN0, logA0, 5.0f, 2.0e7f, 9.0f, logA1, 7.0f, 60.0f},
         {10.0f * s0, s0, 2.0e7f, 2.0e6f},
         {OnBranch(logA0, 3.0f, 10.0f * s0), logN0, 9.0f, OnBranch(60.0f, 7.0f, 2.0e6f)}},
    };
    for (const Case& c : cases) {
        std::vector<float> n, s;
        SnCurvePoints(c.par, n, s);
        ASSERT_EQ(s.size(), c.stresses.size()) << c.what;
        ASSERT_EQ(n.size(), s.size()) << c.what;
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_FLOAT_EQ(s[i], c.stresses[i]) << c.what << " point " << i + 1;
            EXPECT_NEAR(std::log10(n[i]), c.logCycles[i], 1e-4f) << c.what << " point " << i + 1;
        }
    }
}

TEST(SpectrumParameterLabel, NamesThePositionsOfEachTypeAndNumbersTheRest) {
    struct Case {
        const char* type;
        std::vector<std::string> labels;  // positions 2, 3, ...
    };
    for (const Case& c :
         {Case{"WAV-SPC-GAMMA", {"Hs", "Tz", "Omega-P", "l", "n", "Par 7"}},
          Case{"WAV-SPC-TH", {"Hs", "Omega-P", "Par 4"}},
          Case{"WAV-SPC-OCHIHUBB", {"Hs swell", "Tp swell", "Sh swell", "Hs wind", "Tp wind", "Sh wind", "Par 8"}},
          Case{"WAV-SPC-ISSC", {"Hs", "T1", "Omega-P", "Par 5"}},
          Case{"WAV-SPC-JONSWAP", {"Hs", "Tz", "Omega-P", "Alpha", "Gamma", "Sigma-A", "Sigma-B", "Par 9"}}})
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(SpectrumParameterLabel(c.type, std::int32_t(i) + 2), c.labels[i]) << c.type;
}

}  // namespace
}  // namespace kalbro::environment
