// The short-term distributions of the long-term response and slamming analyses against their
// closed forms: Rayleigh and slamming exceedance, the parameters of a sea state from the
// direction environment, the levels of a direction, and the refusals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/environment_test_support.h"
#include "response_statistics/computation/short_term_distributions.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {
namespace {

using environment::testing::Messages;

class ShortTerm : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::Install();
        support::MSGINI(6, 0, 0);
        support::MSGICK(0);
        Messages::Clear();
        env = std::make_unique<DirectionEnvironment>();
    }
    void Slot(std::int32_t d, std::int32_t s, float amp, float tz, float vel) {
        env->AMPSEA[d - 1][s - 1] = amp;
        env->TZRSEA[d - 1][s - 1] = tz;
        env->VELSEA[d - 1][s - 1] = vel;
    }
    std::unique_ptr<DirectionEnvironment> env;
};

TEST_F(ShortTerm, ExceedanceOfTheTwoDistributions) {
    const std::array<float, 3> rayleigh{2.0f, 8.0f, 0.0f};
    const std::array<float, 3> slamming{3.0f, 10.0f, 100.0f};  // PSCALE, PSTAR, period
    struct Case {
        float x;
        const std::array<float, 3>* par;
        std::int32_t kind;
        float expected;
    };
    const Case cases[] = {
        {2.0f, &rayleigh, 1, std::exp(-1.0f)},       // x = the Rayleigh parameter
        {0.0f, &rayleigh, 1, 1.0f},                  // below the smallest real
        {3.0f, &rayleigh, 1, std::exp(-2.25f)},      // exp(-(3/2)^2)
        {20.0f, &rayleigh, 1, 0.0f},                 // exponent 100 > 85: exactly 0
        {10.0f, &slamming, 2, 1.0f},                 // at PSTAR
        {5.0f, &slamming, 2, 1.0f},                  // below PSTAR
        {16.0f, &slamming, 2, std::exp(-2.0f)},      // exp(-(16 - 10) / 3)
        {10.0f + 3.0f * 86.0f, &slamming, 2, 0.0f},  // exponent 86
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_FLOAT_EQ(CDFSTD(c.x, *c.par, c.kind), c.expected);
    }
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
}

TEST_F(ShortTerm, BadInputGivesItsCodeAndMessage) {
    struct Case {
        float x;
        std::array<float, 3> par;
        std::int32_t kind;
        float code;
        const char* line;
    };
    const Case cases[] = {
        {-1.0f, {2, 0, 0}, 1, -1.0f, "ERROR INPUT TO S/R CDFSTD, X ="},
        {1.0f, {0, 0, 0}, 1, -2.0f, "ERROR INPUT TO S/R CDFSTD, PARSTD(1) ="},
        {1.0f, {0, 1, 0}, 2, -3.0f, "ERROR INPUT TO S/R CDFSTD, PSCALE ="},
        {1.0f, {1, -1, 0}, 2, -4.0f, "ERROR INPUT TO S/R CDFSTD, PSTAR ="},
        {1.0f, {1, 1, 0}, 3, -5.0f, "UNKNOWN DISTRIBUTION IN S/R CDFSTD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Messages::Clear();
        EXPECT_EQ(CDFSTD(c.x, c.par, c.kind), c.code);
        ASSERT_FALSE(Messages::Lines().empty());
        EXPECT_EQ(Messages::Text().find(c.line) != std::string::npos, true) << Messages::Text();
    }
}

TEST_F(ShortTerm, SeaStateParameters) {
    const float g = 9.81f, length = 4.0f, hs = 3.0f;
    Slot(2, 7, 1.6f, 5.0f, 0.0f);
    float tz = -1.0f;
    std::array<float, 3> par{};
    STDPAR(0, 0, 2, 7, 1, g, 0.0f, hs, length, {}, {}, *env, tz, par);
    EXPECT_FLOAT_EQ(par[0], 1.6f * 3.0f / 4.0f / 2.828427f);
    EXPECT_FLOAT_EQ(par[1], std::sqrt(4.0f / 9.81f) * 5.0f);
    EXPECT_FLOAT_EQ(tz, par[1]);
    // An empty slot has no period.
    STDPAR(0, 0, 2, 8, 1, g, 0.0f, hs, length, {}, {}, *env, tz, par);
    EXPECT_EQ(tz, 0.0f);

    // Slamming: with L = Hs = 1 the motion and velocity amplitudes are sqrt(2) sigma, so a cycle
    // slams with probability exp(-h^2 / 2 sr^2 - v^2 / 2 sv^2).
    const float sr = 0.5f, sv = 0.8f, h = 0.6f, vth = 0.9f, c = 2.0f;
    Slot(1, 1, 4.0f * sr, 6.0f, 4.0f * sv);
    const std::vector<float> cslam{c}, hslam{h};
    STDPAR(1, 0, 1, 1, 2, g, vth, 1.0f, 1.0f, cslam, hslam, *env, tz, par);
    const double p = std::exp(-(h * h) / (2.0 * sr * sr) - (vth * vth) / (2.0 * sv * sv));
    EXPECT_NEAR(par[2], std::sqrt(1.0 / 9.81) * 6.0 / p, 1e-5 * par[2]);
    EXPECT_FLOAT_EQ(tz, par[2]);
    EXPECT_NEAR(par[0], 1.0 * 2.0 * 2.0 * sv * sv * 9.81 * c, 1e-4);  // L 2 av^2 g C, av^2 = 2 sv^2
    EXPECT_NEAR(par[1], 9.81 * 2.0 * vth * vth * c, 1e-4);
    // A threshold so high that no cycle slams: the period 1e38.
    const std::vector<float> high{50.0f};
    STDPAR(1, 0, 1, 1, 2, g, vth, 1.0f, 1.0f, cslam, high, *env, tz, par);
    EXPECT_EQ(par[2], 1.0e38f);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
}

TEST_F(ShortTerm, SpeedReductionAndSwitchesWithoutASlammingIndexAreRefused) {
    Slot(1, 1, 2.0f, 6.0f, 3.2f);
    const std::vector<float> cslam{2.0f}, hslam{0.6f};
    float tz = -1.0f;
    std::array<float, 3> par{9, 9, 9};
    // No speed-reduction curve is held: the step reports and no slamming is expected.
    STDPAR(1, 1, 1, 1, 2, 9.81f, 0.9f, 1.0f, 1.0f, cslam, hslam, *env, tz, par);
    EXPECT_TRUE(Messages::Has("ERROR IN INPUT TO S/R REDSPD")) << Messages::Text();
    EXPECT_EQ(par[2], 1.0e38f);
    EXPECT_EQ(tz, 1.0e38f);
    // Slamming needs a slamming index (k >= 1); an unknown switch is refused alike.
    for (std::int32_t kind : {2, 7}) {
        Messages::Clear();
        par = {9, 9, 9};
        STDPAR(0, 0, 1, 1, kind, 9.81f, 0.9f, 1.0f, 1.0f, cslam, hslam, *env, tz, par);
        EXPECT_EQ(par, (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ(tz, 0.0f);
        EXPECT_TRUE(Messages::Has("UNKNOWN DISTRIBUTION IN S/R STDPAR")) << Messages::Text();
    }
}

TEST_F(ShortTerm, LevelsOfADirection) {
    Slot(3, 1, 1.0f, 5.0f, 0.5f);
    Slot(3, 40, 2.5f, 5.0f, 0.7f);
    env->AMPSE2[2][9] = 3.0f;  // counts with speed reduction only
    std::array<float, 10> levels{};
    std::int32_t ierr = 9;
    INIRSP(0, 0, 3, 1, 10, 9.81f, 4.0f, 2.0f, 1.0f, 0.0f, {}, *env, levels, ierr);
    EXPECT_EQ(ierr, 0);
    const float xmax = 2.0f * (4.0f * 1.0f * 2.5f / 2.0f / 2.828427f);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(levels[i], float(i + 1) * xmax / 10.0f) << i;
    INIRSP(0, 1, 3, 1, 10, 9.81f, 4.0f, 2.0f, 1.0f, 0.0f, {}, *env, levels, ierr);
    EXPECT_FLOAT_EQ(levels[9], 2.0f * (4.0f * 3.0f / 2.0f / 2.828427f));
    // A direction without amplitudes has levels of 0.
    INIRSP(0, 0, 4, 1, 10, 9.81f, 4.0f, 2.0f, 1.0f, 0.0f, {}, *env, levels, ierr);
    EXPECT_EQ(levels[9], 0.0f);

    // Slamming loads start above the threshold load C 2 VTH^2 L g.
    const std::vector<float> cslam{1.5f};
    INIRSP(1, 0, 3, 2, 4, 9.81f, 4.0f, 2.0f, 1.0f, 0.8f, cslam, *env, levels, ierr);
    const float a = 0.7f * 4.0f / 2.0f / 2.828427f, x0 = 1.5f * 2.0f * 0.64f * 2.0f * 9.81f;
    const float dx = 6.0f * 1.5f * a * a * 2.0f * 9.81f;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(levels[i], float(i + 1) * dx / 4.0f + x0, 1e-4f) << i;

    levels.fill(5.0f);
    INIRSP(0, 0, 3, 2, 10, 9.81f, 4.0f, 2.0f, 1.0f, 0.8f, cslam, *env, levels, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(levels[0], 0.0f);
    EXPECT_TRUE(Messages::Has("UNKNOWN SHORT TERM DISTRIBUTION AS")) << Messages::Text();
}

}  // namespace
}  // namespace kalbro::response_statistics
