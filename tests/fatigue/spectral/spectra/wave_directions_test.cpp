// Spreading weights, the dispersion relation and the frequency measures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fatigue/spectral/spectra/frequency_measures.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "fatigue/spectral/message_capture.h"

namespace kf = kalbro::fatigue;
namespace ts = kalbro::testing_support;

namespace {

// Factor from degrees to radians; the angles handed to the routines are in radians.
constexpr float kRad = 3.14159265f / 180.0f;
// Angle tolerance of 0.01 degrees in radians, needed because the test angles carry float rounding.
constexpr float kTol = 1.7453292e-4f;

// Capture starts before each test body, so the MessageSeen check in the user table test has text
// to search.
class WaveDirections : public ::testing::Test {
protected:
    void SetUp() override { ts::StartMessageCapture(); }
};

// Builds directions from 0 by repeated addition. The bound 359.99 keeps accumulated rounding from
// adding 360 as a second 0: a step of 30 gives 12 values, a step of 15 gives 24.
std::vector<float> every(float step_deg) {
    std::vector<float> d;
    for (float a = 0; a < 359.99f; a += step_deg) d.push_back(a * kRad);
    return d;
}

TEST_F(WaveDirections, CosineSquaredEvery30Degrees) {
    const std::vector<float> dirs = every(30.0f);  // 0, 30, .. 330
    std::vector<float> w(dirs.size(), -1.0f);
    // The odd start values of status and weights show that the routine really writes them, zeros
    // included.
    int32_t st = -9;
    kf::WVDIRM(0, 2, {}, {}, static_cast<int32_t>(dirs.size()), dirs, 0.0f, kTol, w, st);
    EXPECT_EQ(st, 0);
    // 0, 30, 60, 90 degrees and mirrored at 330, 300, 270.
    const float expected[4] = {0.325822f, 0.246244f, 0.087089f, 0.003756f};
    // Each weight is the integral of 2/pi * cos^2 over the sector reaching halfway to the
    // neighbours, cut at 90 degrees. Direction 0 covers -15 to 15 degrees: (0.5236 + 0.5) / pi =
    // 0.3258. Direction 90 keeps just 75 to 90 and gets 0.0038.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(w[i], expected[i], 2e-6f) << i;
        if (i > 0) {
            EXPECT_NEAR(w[12 - i], expected[i], 2e-6f) << i;
        }
    }
    float sum = 0;
    for (float v : w) sum += v;
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
    for (int i = 4; i <= 8; ++i) EXPECT_EQ(w[i], 0.0f) << "behind the main direction " << i;
}

TEST_F(WaveDirections, CosinePowerZeroFollowsSectorWidths) {
    // Power 0 makes the density uniform, so a weight is its sector width over 180. Inner limits
    // lie midway between neighbours; the outer sectors extend to 90 degrees on either side.
    const std::vector<float> dirs = {-60 * kRad, 0.0f, 30 * kRad};
    std::vector<float> w(3);
    int32_t st = 0;
    kf::WVDIRM(0, 0, {}, {}, 3, dirs, 0.0f, kTol, w, st);
    // Sectors [-90, -30], [-30, 15], [15, 90] of 180 degrees.
    EXPECT_NEAR(w[0], 60.0f / 180.0f, 1e-6f);
    EXPECT_NEAR(w[1], 45.0f / 180.0f, 1e-6f);
    EXPECT_NEAR(w[2], 75.0f / 180.0f, 1e-6f);
    // A single direction in front gets weight 1.
    const std::vector<float> one = {10 * kRad, 180 * kRad};
    std::vector<float> w1(2);
    kf::WVDIRM(0, 4, {}, {}, 2, one, 0.0f, kTol, w1, st);
    EXPECT_NEAR(w1[0], 1.0f, 1e-6f);
    EXPECT_EQ(w1[1], 0.0f);
}

TEST_F(WaveDirections, UserTableAndLongCrested) {
    const std::vector<float> dirs = every(15.0f);
    std::vector<float> w(dirs.size(), -1.0f);
    const std::vector<float> angles = {-30 * kRad, 0.0f, 30 * kRad}, weights = {0.25f, 0.5f, 0.25f};
    int32_t st = -9;
    kf::WVDIRM(3, 0, angles, weights, static_cast<int32_t>(dirs.size()), dirs, 0.0f, kTol, w, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(w[0], 0.5f);
    EXPECT_EQ(w[2], 0.25f);
    // Index 22 is 330 degrees and must match the table angle -30, so the comparison has to work
    // across a full turn.
    EXPECT_EQ(w[22], 0.25f);
    float sum = 0;
    for (float v : w) sum += v;
    EXPECT_FLOAT_EQ(sum, 1.0f);
    // Long-crested sea with two directions at the same angle.
    const std::vector<float> twice = {0.5f, 0.5f, 1.5f};
    std::vector<float> wl(3);
    const std::vector<float> a1 = {0.0f}, w1 = {1.0f};
    // Both directions at 0.5 match the single relative angle 0. The status reports the double
    // match, yet both weights are still set to 1.
    kf::WVDIRM(1, 0, a1, w1, 3, twice, 0.5f, kTol, wl, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(ts::MessageSeen("Error in correspondence relative and main wave directions"));
    EXPECT_EQ(wl[0], 1.0f);
    EXPECT_EQ(wl[1], 1.0f);
    // More than 360 directions.
    std::vector<float> many(361, 0.0f), wm(361);
    kf::WVDIRM(0, 2, {}, {}, 361, many, 0.0f, kTol, wm, st);
    EXPECT_EQ(st, -1);
}

TEST_F(WaveDirections, SpreadingSumGuard) {
    std::vector<float> rel = {0.0f}, w = {-1.0f};
    // The start value 7 shows that the sum is reset to 0, while the weight keeps its -1.
    float sum = 7;
    kf::WVSPRW(2, rel, 0, w, sum);
    EXPECT_EQ(sum, 0.0f);
    EXPECT_EQ(w[0], -1.0f);
}

TEST_F(WaveDirections, DispersionRelation) {
    float k = 0;
    int32_t it = -1;
    kf::WVWNUM(1.0f, k, 9.81f, 10.0f, 1e-6f, it);
    EXPECT_NEAR(k, 0.1215823f, 2e-7f);
    EXPECT_GT(it, 0);
    EXPECT_LT(it, 20);
    // The result is put back into k * tanh(k * d) = w^2 / g: 0.12158 * tanh(1.2158) = 0.1019 = 1 /
    // 9.81.
    EXPECT_NEAR(k * std::tanh(k * 10.0f), 1.0f / 9.81f, 1e-6f);
    // Depth 0 selects the deep water form k = w^2 / g, which takes no iteration.
    kf::WVWNUM(1.0f, k, 9.81f, 0.0f, 1e-6f, it);
    EXPECT_FLOAT_EQ(k, 1.0f / 9.81f);
    EXPECT_EQ(it, 0);
    // Frequency 0 gives wave number 0 with an iteration count of 1000, unlike the 0 reported for
    // depth 0.
    kf::WVWNUM(0.0f, k, 9.81f, 10.0f, 1e-6f, it);
    EXPECT_EQ(k, 0.0f);
    EXPECT_EQ(it, 1000);
}

TEST_F(WaveDirections, FrequencyMeasures) {
    EXPECT_EQ(kf::WVFCNV(1, 0.7f, 0), 0.7f);
    EXPECT_EQ(kf::WVFCNV(0, 0.7f, 0), 0.7f);
    EXPECT_EQ(kf::WVFCNV(4, 0.7f, 0), 0.7f);
    // Code 2 is 2 * pi / x and therefore its own inverse, so applying it twice returns the start
    // value.
    EXPECT_NEAR(kf::WVFCNV(2, kf::WVFCNV(2, 0.7f, 0), 0), 0.7f, 1e-6f);
    EXPECT_NEAR(kf::WVFCNV(3, 0.7f, 0), 6.2831855f * 9.81f / 0.49f, 1e-3f);
    // GRAVITY is read at every call.
    kf::SetGravitySource([] { return 10.0f; });
    EXPECT_NEAR(kf::WVFCNV(3, 1.0f, -1.0f), 6.2831855f * 10.0f, 1e-4f);
    // The source outlives this test body, so it is cleared before the remaining checks and later
    // tests.
    kf::SetGravitySource(nullptr);
    std::vector<float> x = {0.5f}, y = {3.0f};
    kf::WVABSC(2, 0, 1, x, y);
    EXPECT_NEAR(x[0], 6.2831855f / 0.5f, 1e-5f);
    std::vector<float> x3 = {0.5f, 1.0f, 2.0f}, y3 = {1, 2, 3};
    // The values 0.5, 1, 2 become 12.57, 6.28, 3.14. The routine reverses both arrays so that the
    // abscissas rise again and each ordinate stays with its abscissa.
    kf::WVABSC(2, 0, 3, x3, y3);
    EXPECT_LT(x3[0], x3[1]);
    EXPECT_LT(x3[1], x3[2]);
    EXPECT_EQ(y3, (std::vector<float>{3, 2, 1}));
    std::vector<float> keep = {0.5f, 1.0f}, ky = {1, 2};
    kf::WVABSC(1, 0, 2, keep, ky);
    EXPECT_EQ(keep, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(WaveDirections, NordenstromHeightLimits) {
    const std::vector<float> tv = {4.0f, 6.0f, 9.0f};
    std::vector<float> tz(2), hl(2);
    float step = 0;
    // The periods come from the first and last value of tv. With c = 0.8 and 1.2 they are 2.94 and
    // 10.76, one logarithmic step of ln(3.66) = 1.297 apart. The height limit is steepness * t^2 /
    // (2 * pi), 0.92 for the second.
    kf::WVHDST(2, 3, 0, 2, 1.0f, 0.1f, 0.05f, 1.0f, 0.8f, 1.1f, tv, step, tz, hl);
    const float t1 = 0.8f * std::pow(4.0f, 1.1f) * 0.8f;  // c = 1 - 2 * 0.1
    const float t2 = 0.8f * std::pow(9.0f, 1.1f) * 1.2f;
    EXPECT_NEAR(tz[0], t1, 1e-5f);
    EXPECT_NEAR(tz[1], t2, 1e-4f);
    EXPECT_NEAR(step, std::log(t2 / t1), 1e-5f);
    EXPECT_NEAR(hl[1], 0.05f * t2 * t2 / 6.2831855f, 1e-5f);
    std::vector<float> tz1(1, -1.0f), hl1(1);
    kf::WVHDST(1, 3, 1, 1, 1.0f, 0.1f, 0.05f, 1.0f, 0.8f, 1.1f, tv, step, tz1, hl1);
    EXPECT_EQ(step, 0.0f);
    // Here the lower factor is lognormal: exp(-sqrt(ln(1 + 0.1^2))) = 0.905 instead of 1 - 0.1.
    // With a single period there is no interval, hence step 0.
    EXPECT_NEAR(tz1[0], 0.8f * std::pow(4.0f, 1.1f) * std::exp(-std::sqrt(std::log(1.01f))), 1e-5f);
    std::vector<float> none(1, -1.0f);
    // A count of zero periods must leave the output array as it was.
    kf::WVHDST(0, 3, 1, 1, 1.0f, 0.1f, 0.05f, 1.0f, 0.8f, 1.1f, tv, step, none, none);
    EXPECT_EQ(none[0], -1.0f);
}

}  // namespace
