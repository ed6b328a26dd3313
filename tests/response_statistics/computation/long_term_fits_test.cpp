// The Weibull fits of the response statistics against exact Weibull tables: the fit of levels
// and long-term exceedance probabilities, the probability-window check, the exceedance and its
// inverse at probability levels and return periods, and the combination of directions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/environment_test_support.h"
#include "response_statistics/computation/long_term_fits.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {
namespace {

using environment::testing::Messages;

class LongTermFits : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::Install();
        support::MSGINI(6, 0, 0);
        support::MSGICK(0);
        Messages::Clear();
    }
};

bool Holds(const std::string& text) { return Messages::Text().find(text) != std::string::npos; }

// Levels 1..n times the step with Q = exp(-((x - x0) / a)^b).
void Weibull(float a, float b, float x0, float step, int n, std::vector<float>& x, std::vector<double>& q) {
    x.clear();
    q.clear();
    for (int i = 1; i <= n; ++i) {
        x.push_back(x0 + step * float(i));
        q.push_back(std::exp(-std::pow((x.back() - x0) / a, b)));
    }
}

TEST_F(LongTermFits, AnExactWeibullTableGivesItsParametersBack) {
    struct Case {
        float a, b, x0;
        std::int32_t kind;
    };
    for (const Case& c : {Case{1.5f, 2.0f, 0.0f, 1}, Case{0.7f, 1.3f, 0.0f, 1}, Case{1.5f, 2.0f, 0.4f, 2}}) {
        SCOPED_TRACE(c.a);
        std::vector<float> x;
        std::vector<double> q;
        Weibull(c.a, c.b, c.x0, c.a / 4.0f, 8, x, q);
        std::array<float, 4> p{};
        FITLTD(x, q, 8, c.x0, c.kind, p);
        EXPECT_NEAR(p[0], c.a, 1e-5f * c.a);
        if (c.kind == 1) {
            EXPECT_NEAR(p[1], c.b, 1e-5f * c.b);
            EXPECT_NEAR(p[2], 0.0f, 1e-3f);  // the fit measure: the root of single-precision rounding
        } else {
            EXPECT_EQ(p[1], c.x0);
            EXPECT_NEAR(p[2], c.b, 1e-5f * c.b);
        }
    }
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
}

TEST_F(LongTermFits, PairsThatCannotBeFittedAreSkippedAndTooFewGiveTheDummy) {
    // Levels 1 and 2 are at the limit and below it, level 3 has a probability of 1 (no double
    // logarithm): two pairs are left.
    const std::vector<float> x = {0.5f, 0.2f, 1.0f, 2.0f, 3.0f};
    const std::vector<double> q = {0.5, 0.4, 1.0, 0.3, 0.1};
    std::array<float, 4> p{9, 9, 9, 9};
    FITLTD(x, q, 5, 0.5f, 1, p);
    EXPECT_EQ((std::array<float, 3>{p[0], p[1], p[2]}), (std::array<float, 3>{1, 1, 0}));
    EXPECT_TRUE(Holds("RSPLEV(   1 )")) << Messages::Text();
    EXPECT_TRUE(Holds("QLONG(   3 )")) << Messages::Text();
    EXPECT_TRUE(Holds("POINTS TO FIT DISTRIBUTION, NRSPXX =   2")) << Messages::Text();
    // All levels one above the limit (every abscissa ln 1 = 0): the line fit fails on its zero
    // divisor; the dummy parameters, no infinity.
    const std::vector<double> qs = {0.5, 0.4, 0.3, 0.2};
    for (float level : {1.0f, 2.0f}) {
        SCOPED_TRACE(level);
        Messages::Clear();
        const std::vector<float> same(4, level);
        p = {9, 9, 9, 9};
        FITLTD(same, qs, 4, 0.0f, 1, p);
        EXPECT_TRUE(Holds("WEIBULL DISTRIBUTION HAS FAILED")) << Messages::Text();
        // Equal abscissas of ln 2 leave a rounding residue in the divisor: no zero-divisor
        // message, but no finite line either.
        EXPECT_EQ(Holds("TO NEAR-ZERO DIVISOR"), level == 1.0f) << Messages::Text();
        EXPECT_EQ(p[0], 1.0f);
        EXPECT_EQ(p[1], 1.0f);
        EXPECT_EQ(p[2], 0.0f);
    }
    // An unknown switch clears the parameters.
    FITLTD(x, q, 5, 0.0f, 3, p);
    EXPECT_EQ(p, (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(LongTermFits, TheWindowCheckScalesTowardsTheMiddleOfTheWindow) {
    std::vector<float> x;
    std::vector<double> q;
    Weibull(1.0f, 1.0f, 0.0f, 1.0f, 5, x, q);  // Q = exp(-x): 0.368 .. 6.74e-3
    struct Case {
        float qmin, qmax;
        bool flag;
        float scale;
    };
    const float ln = [](float qm) { return -std::log(qm); }(0.5f * (1e-2f + 2e-2f));
    const Case cases[] = {
        {5e-3f, 7e-3f, false, 2.0f},                           // inside: scale kept
        {float(q[4]), 1.0f, false, 2.0f},                      // equal to QMIN counts as inside
        {0.5f, 0.9f, true, 0.5f * std::exp(0.0f) * 2.0f / 5},  // above the first pair: half its level
        {1e-9f, 2e-9f, true, 1.5f * 5.0f * 2.0f / 5},          // beyond the last: 1.5 times its level
        {1e-2f, 2e-2f, true, ln * 2.0f / 5},                   // between: the interpolated level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qmin);
        float scale = 2.0f;
        bool flag = !c.flag;
        std::int32_t ierr = 9;
        CHCKPR(x, q, 5, 0.0f, 1, c.qmin, c.qmax, scale, flag, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(flag, c.flag);
        EXPECT_NEAR(scale, c.scale, 1e-4f * c.scale);
    }
    float scale = 2.0f;
    bool flag = true;
    std::int32_t ierr = 0;
    CHCKPR(x, q, 5, 10.0f, 1, 0.5f, 0.9f, scale, flag, ierr);  // every level at or below the limit
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(scale, 1.0f);
    EXPECT_TRUE(Holds("ERROR IN INPUT TO S/R CHCKPR, NO LEGAL PAIRS")) << Messages::Text();
    CHCKPR(x, q, 5, 0.0f, 4, 0.5f, 0.9f, scale, flag, ierr);
    EXPECT_EQ(ierr, -2);
}

TEST_F(LongTermFits, ExceedanceAndResponseLevelsAreInverse) {
    const std::array<float, 8> par = {1.5f, 2.0f, 0.0f, 0.0f, 0.8f, 0.3f, 1.4f, 0.0f};  // kinds 1 and 2
    const std::array<std::int32_t, 2> kinds = {1, 2};
    const std::array<float, 2> tz = {8.0f, 6.0f};
    // Probability levels: natural logarithms of exceedance probabilities.
    const std::array<float, 3> lnq = {std::log(1e-2f), std::log(1e-4f), std::log(1e-8f)};
    std::array<float, 20> rsp{};
    GETRSP(par, tz, 2, lnq, 3, 1, kinds, 1.0f, rsp);
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 3; ++k) {
            const std::span<const float, 4> p(par.data() + 4 * j, 4);
            EXPECT_NEAR(std::log(CDFLTD(rsp[10 * j + k], p, kinds[j])), lnq[k], 1e-4f * std::fabs(lnq[k]))
                << j << " " << k;
        }
    // Return periods in years: Q = Tz / (T 3.1536e7 s).
    const std::array<float, 1> years = {100.0f};
    GETRSP(par, tz, 2, years, 1, 2, kinds, 2.0f, rsp);
    const double qyear = 8.0 / (100.0 * 3.1536e7);
    EXPECT_NEAR(rsp[0], 2.0 * 1.5 * std::sqrt(-std::log(qyear)), 1e-4 * rsp[0]);
    // A distribution without a period has no response.
    const std::array<float, 2> none = {0.0f, 6.0f};
    GETRSP(par, none, 2, years, 1, 2, kinds, 1.0f, rsp);
    EXPECT_EQ(rsp[0], 0.0f);

    EXPECT_FLOAT_EQ(CDFLTD(0.0f, std::span<const float, 4>(par.data(), 4), 1), 1.0f);
    EXPECT_EQ(CDFLTD(1.5f * std::pow(88.0f, 0.5f), std::span<const float, 4>(par.data(), 4), 1), 0.0f);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
    rsp.fill(7.0f);
    GETRSP(par, tz, 2, years, 1, 3, kinds, 1.0f, rsp);
    EXPECT_EQ(rsp[0], 7.0f);
    EXPECT_TRUE(Holds("ERROR INPUT TO ROUTINE GETRSP ISWXR=   3")) << Messages::Text();
}

TEST_F(LongTermFits, TwoEqualDirectionsCombineToTheSameDistribution) {
    const std::array<float, 8> par = {1.5f, 2.0f, 0.0f, 0.0f, 1.5f, 2.0f, 0.0f, 0.0f};
    const std::array<float, 2> tz = {8.0f, 8.0f}, prob = {0.3f, 0.7f};
    std::array<float, 4> out{};
    float tzout = 0.0f;
    COMLTD(par, tz, prob, 2, 6.0f, 10, 1, 1, out, tzout);
    EXPECT_NEAR(out[0], 1.5f, 1e-4f);
    EXPECT_NEAR(out[1], 2.0f, 1e-4f);
    EXPECT_NEAR(tzout, 8.0f, 1e-5f);
    // No direction with a period: TZOUT 0, the output untouched.
    const std::array<float, 2> zero = {0.0f, 0.0f};
    out = {3, 3, 3, 3};
    COMLTD(par, zero, prob, 2, 6.0f, 10, 1, 1, out, tzout);
    EXPECT_EQ(tzout, 0.0f);
    EXPECT_EQ(out, (std::array<float, 4>{3, 3, 3, 3}));
}

}  // namespace
}  // namespace kalbro::response_statistics
