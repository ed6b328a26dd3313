// The Nordenstrom sea-state probabilities against the weather-row formulas, the cells kept per
// direction and given up with a new environment, the Tz-class probabilities of the two period
// distributions, and the speed-reduction step that always reports.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/environment_test_support.h"
#include "response_statistics/computation/sea_state_probabilities.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {
namespace {

using environment::testing::Messages;

class SeaStateProbabilities : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::Install();
        support::MSGINI(6, 0, 0);
        support::MSGICK(0);
        Messages::Clear();
        PrseasInvalidate();
        conditional.fill(0.0f);
        conditional[0] = 1.0f;  // row 1, Tz class 1
        limits.fill(1.0e6f);
        prb = {1.0f};
        h0 = {1.0f};
        hc = {2.0f};
        gam = {1.5f};
        model.iswsea = 1;
        model.length = 1.0f;
        model.hslimt = limits;
        model.ptztvw = &conditional;
        model.rows = 1;
        model.prbtvw = prb;
        model.h0wthr = h0;
        model.hch0wt = hc;
        model.gamwth = gam;
        model.hsClasses = 5;
        model.hsmax = 10.0f;
        model.ah = 1.0f;
        model.bh = 1.0f;
        model.tzClasses = 1;
    }
    ConditionalTable conditional{};
    std::array<float, 25> limits{};
    std::vector<float> prb, h0, hc, gam;
    NordenstromCells model;
};

// The exceedance of a visual wave height in the weather row: (exp(-(Hv - H0) / (HC - H0)))^gamma.
double Exceedance(double hv, double h0, double hch0, double gamma) {
    return std::pow(std::exp(-(hv - h0) / hch0), gamma);
}

TEST_F(SeaStateProbabilities, CellsAreTheDifferencesOfTheRowsExceedance) {
    // Hs classes of width 2 up to 10; Hv = Hs (AH = BH = 1); the first class edge 2 is above H0.
    double previous = 1.0, sum = 0.0;
    for (int l = 1; l <= 5; ++l) {
        const double q = Exceedance(2.0 * l, 1.0, 2.0, 1.5);
        EXPECT_NEAR(PRSEAS(1, l, model), previous - q, 1e-6) << l;
        sum += previous - q;
        previous = q;
    }
    EXPECT_NEAR(sum, 1.0 - Exceedance(10.0, 1.0, 2.0, 1.5), 1e-6);
    // The top class exceedance is small: no low-sum warning.
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
}

TEST_F(SeaStateProbabilities, ALowSumIsReportedOnceAndANewEnvironmentComputesItsOwnCells) {
    model.hsmax = 4.0f;  // the classes end at Hs 4: much of the row is left out
    PRSEAS(1, 1, model);
    PRSEAS(1, 2, model);
    int warnings = 0;
    for (const std::string& line : Messages::Lines())
        warnings += line.find("Warning from routine PRSEAS, sum of scatter diagram") != std::string::npos;
    EXPECT_EQ(warnings, 1) << Messages::Text();
    const float first = PRSEAS(1, 1, model);
    // Another environment whose direction 1 has another weather row.
    PrseasInvalidate();
    h0 = {0.0f};
    model.h0wthr = h0;
    const float second = PRSEAS(1, 1, model);
    EXPECT_NEAR(second, 1.0 - Exceedance(0.8, 0.0, 2.0, 1.5), 1e-6);
    EXPECT_NE(first, second);
    model.iswsea = 2;
    EXPECT_EQ(PRSEAS(1, 1, model), 0.0f);
    EXPECT_TRUE(Messages::Has("Unknown wave statistics, ISWSEA =   2")) << Messages::Text();
}

TEST_F(SeaStateProbabilities, TzClassesOfTheNormalAndLogNormalPeriods) {
    const std::vector<float> tz = {4.0f, 6.0f}, tv = {5.0f, 7.0f};
    const float w = 0.2f, at = 2.0f, bt = 0.5f, c = 0.15f, p1 = 4.0f, p2 = 1.0f;
    for (float kind : {0.0f, 1.0f}) {
        SCOPED_TRACE(kind);
        ConditionalTable t{};
        RSTZTV(tz, w, 2, tv, 2, at, bt, c, p1, kind, p2, -1.0f, t);
        const double s = std::sqrt(std::log(1.0 + c * c));
        const double width = (std::exp(w / 2.0) - std::exp(-w / 2.0)) / 2.5066283;
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 2; ++i) {
                const double ratio = tz[i] * std::sqrt(p1 / p2) / (at * std::pow(tv[r], bt));
                const double expected =
                    kind < 1 ? std::exp(-std::pow((ratio - 1) / (1.4142135 * c), 2)) * (width / c) * ratio
                             : std::exp(-std::pow(std::log(ratio) / (1.4142135 * s), 2)) * (width / s);
                EXPECT_NEAR(t[r * 25 + i], expected, 1e-5 * std::max(expected, 1e-3)) << r << " " << i;
            }
    }
}

TEST_F(SeaStateProbabilities, SpeedReductionAlwaysReportsAndGivesZeros) {
    struct Case {
        std::int32_t heading, period, parameters;
        float length, hs;
        const char* line;
    };
    const Case cases[] = {
        {0, 1, 2, 10, 1, "IHDG =   0"}, {1, 76, 2, 10, 1, "IWPER =  76"}, {1, 1, 4, 10, 1, "NPAR =   4"},
        {1, 1, 2, 0, 1, "ACTLPP ="},    {1, 1, 2, 10, 0, "HSG ="},        {1, 1, 2, 10, 1, "SPFAC ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Messages::Clear();
        std::array<float, 3> out{9, 9, 9};
        float period = 9.0f;
        REDSPD(c.heading, c.period, c.parameters, c.length, c.hs, std::vector<float>{1, 1}, std::vector<float>{1, 1},
               5.0f, 6.0f, out, period);
        EXPECT_EQ(out, (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ(period, 0.0f);
        EXPECT_TRUE(Messages::Has("ERROR IN INPUT TO S/R REDSPD")) << Messages::Text();
        EXPECT_NE(Messages::Text().find(c.line), std::string::npos) << Messages::Text();
    }
}

}  // namespace
}  // namespace kalbro::response_statistics
