// The long-term stress range distribution of a check point against the Rayleigh closed forms
// of one sea state, the sea states it leaves out, and the long-term static components.
#include "fatigue/spectral/long_term/long_term_distribution.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/long_term_fixture.h"
#include "fatigue/spectral/message_capture.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace ts = kalbro::testing_support;

namespace {

// Tests two calculations for check points: KBLTWF, which turns the sea states' m0, m2 and
// probabilities into the scale, shape and largest value of a stress range distribution, and
// KBPPOS, which writes chosen static stress components into a table. The distribution tests build
// their sea states with LongTermFixture and compare the results with closed forms, with a base
// run, or with a second run fed from the shared work arrays. The component tests build a selection
// with Words, or take it from the run state, and look at which table entries changed. Tests that
// use the shared run state or work arrays reset them before they start.
void ExpectRelative(double actual, double expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what;
}

class LongTermDistribution : public ::testing::Test {
protected:
    void SetUp() override { ts::StartMessageCapture(); }
};

// probability belongs to the single sea state and life is in years; both scale the number of
// cycles in the expected result.
struct RayleighCase {
    std::string what;
    float m0, m2, probability, life;
};

// In a Rayleigh sea state an amplitude a is exceeded with probability exp(-a^2 / (2 m0)), so the
// amplitude exceeded once in nr cycles is sqrt(2 m0 ln nr). Ranges are twice the amplitudes, which
// makes them a Weibull distribution of shape 2 and scale 2 sqrt(2 m0).
TEST_F(LongTermDistribution, OneSeaStateIsExactlyRayleigh) {
    const std::vector<RayleighCase> cases = {
        {"m0 100, m2 4, 20 years", 100.0f, 4.0f, 1.0f, 20.0f},
        {"m0 0.5, m2 0.02, probability 0.25, 30 years", 0.5f, 0.02f, 0.25f, 30.0f},
        {"m0 4e6, m2 1e6, 1 year", 4e6f, 1e6f, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        ft::LongTermFixture f({1.0f}, {{1, c.probability, {c.m0, 0.0f}, {c.m2, 0.0f}}}, 2);
        const auto moments = f.Moments();
        float scale = -1, shape = -1, range = -1;
        std::int32_t status = 9;
        kf::KBLTWF(1, c.life, f.env, moments, scale, shape, range, status);
        // For the first case nr = 5019110 * 20 * 1 * sqrt(4 / 100) = 20076440, so a is about
        // 57.99, the largest range about 115.98 and the scale 2 * sqrt(200), about 28.28.
        const double nr = 5019110.0 * c.life * c.probability * std::sqrt(double(c.m2) / c.m0);
        const double a = std::sqrt(2.0 * c.m0 * std::log(nr));
        EXPECT_EQ(status, 0) << c.what;
        ExpectRelative(shape, 2.0, 2e-4, c.what + ": shape");
        ExpectRelative(scale, 2.0 * std::sqrt(2.0 * c.m0), 1e-4, c.what + ": scale on ranges");
        ExpectRelative(range, 2.0 * a, 1e-5, c.what + ": largest range");
        // Shown to three decimals, 2.000.
        EXPECT_NEAR(shape, 2.000f, 5e-4f) << c.what;
    }
}

// Having no distribution is a normal outcome: status stays 0 and all three results are zero. They
// are preset to -1, so the zeros must have been written. In the last case the cycle count is
// 5019110 * 1e-9 * 0.2, about 0.001, whose logarithm is negative and would give no real amplitude.
TEST_F(LongTermDistribution, NoDistributionGivesZeros) {
    struct Case {
        std::string what;
        float probability, m0, m2, life;
    };
    const std::vector<Case> cases = {
        {"reference without probability", 0.0f, 100.0f, 4.0f, 20.0f},
        {"reference without response", 1.0f, 0.0f, 4.0f, 20.0f},
        {"reference with a NaN moment", 1.0f, std::numeric_limits<float>::quiet_NaN(), 4.0f, 20.0f},
        {"at most one cycle in the life", 1.0f, 100.0f, 4.0f, 1e-9f},
    };
    for (const auto& c : cases) {
        ft::LongTermFixture f({1.0f}, {{1, c.probability, {c.m0}, {c.m2}}}, 1);
        const auto moments = f.Moments();
        float scale = -1, shape = -1, range = -1;
        std::int32_t status = 9;
        kf::KBLTWF(1, c.life, f.env, moments, scale, shape, range, status);
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_EQ(scale, 0.0f) << c.what;
        EXPECT_EQ(shape, 0.0f) << c.what;
        EXPECT_EQ(range, 0.0f) << c.what;
    }
}

// The extra sea state is placed between the two real ones, so skipping it must not disturb the one
// that follows. The results are compared for exact equality, because a sea state that is left out
// may not add even a rounding difference.
TEST_F(LongTermDistribution, LeftOutSeaStatesChangeNothing) {
    const kf::test::LongTermSea main{1, 0.6f, {100.0f}, {4.0f}};
    const kf::test::LongTermSea other{1, 0.4f, {30.0f}, {2.0f}};
    struct Case {
        std::string what;
        std::vector<float> directions;
        kf::test::LongTermSea extra;
    };
    const std::vector<Case> cases = {
        {"a direction of probability below 2^-23", {1.0f, 1e-8f}, {2, 0.2f, {900.0f}, {9.0f}}},
        {"a sea state without response", {1.0f}, {1, 0.2f, {0.0f}, {0.0f}}},
        {"a sea state with m0 at 1e-31", {1.0f}, {1, 0.2f, {1e-31f}, {1e-31f}}},
    };
    ft::LongTermFixture base({1.0f}, {main, other}, 1);
    const auto bm = base.Moments();
    float s0 = 0, h0 = 0, r0 = 0;
    std::int32_t status = 0;
    kf::KBLTWF(1, 20.0f, base.env, bm, s0, h0, r0, status);
    // If the base run gave zeros, the comparisons below could pass without showing anything, so
    // the test stops here.
    ASSERT_GT(s0, 0.0f);
    for (const auto& c : cases) {
        ft::LongTermFixture f(c.directions, {main, c.extra, other}, 1);
        const auto moments = f.Moments();
        float s = 0, h = 0, r = 0;
        kf::KBLTWF(1, 20.0f, f.env, moments, s, h, r, status);
        EXPECT_EQ(s, s0) << c.what;
        EXPECT_EQ(h, h0) << c.what;
        EXPECT_EQ(r, r0) << c.what;
    }
}

TEST_F(LongTermDistribution, ReferenceOfAllDirectionsIsUsed) {
    // Row ND+1 names sea state 2: its largest amplitude sets the levels.
    ft::LongTermFixture f({0.5f, 0.5f}, {{1, 0.5f, {100.0f}, {4.0f}}, {2, 0.5f, {400.0f}, {4.0f}}}, 1);
    // The arguments are row, check point and sea state. Rows 1 and 2 belong to the two directions
    // and row 3 to all directions together; only row 3 names sea state 2, so the result shows
    // which row was used.
    f.SetReference(1, 1, 1);
    f.SetReference(2, 1, 1);
    f.SetReference(3, 1, 2);
    const auto moments = f.Moments();
    float scale = 0, shape = 0, range = 0;
    std::int32_t status = 0;
    kf::KBLTWF(1, 20.0f, f.env, moments, scale, shape, range, status);
    // With sea state 2 as reference nr = 5019110 * 20 * 0.5 * 0.1 = 5019110 and the largest range
    // is about 222.2. Sea state 1 would give only about 113.6, so a wrong reference cannot pass.
    const double nr = 5019110.0 * 20.0 * 0.5 * std::sqrt(4.0 / 400.0);
    ExpectRelative(range, 2.0 * std::sqrt(800.0 * std::log(nr)), 1e-5, "largest range");
}

// The same data reaches KBLTWF twice, once through the work arrays of the check loop and once
// directly from the fixture, and both must agree exactly. Each point responds in one sea state
// only, so mixing up the points or the reference rows would show.
TEST_F(LongTermDistribution, FromTheCheckLoopsWorkArrays) {
    // Two sea states of one direction at two check points; point 2 refers to sea state 2.
    kf::RunStateReset();
    kf::WorkArraysReset();
    ft::LongTermFixture f({1.0f}, {{1, 0.5f, {100.0f, 0.0f}, {4.0f, 0.0f}}, {1, 0.5f, {0.0f, 30.0f}, {0.0f, 2.0f}}}, 2);
    f.SetReference(2, 2, 2);
    kf::TheRunEnvironment() = f.env;
    // The environment and the point count are set before KBALL2, and the work arrays are filled
    // only after it has succeeded.
    kf::TheRunState().CheckPointCount = 2;
    std::int32_t status = 0;
    kf::KBALL2(status);
    ASSERT_EQ(status, 0);
    kf::RealWork(kf::WorkArray::MomentM0) = f.m0;
    kf::RealWork(kf::WorkArray::MomentM2) = f.m2;
    kf::IntegerWork(kf::WorkArray::MaxSeaState) = f.reference;
    const kf::LongTermMoments loop = kf::CheckLoopMoments();
    const auto own = f.Moments();
    for (std::int32_t point : {1, 2}) {
        float s1 = 0, h1 = 0, r1 = 0, s2 = 0, h2 = 0, r2 = 0;
        kf::KBLTWF(point, 20.0f, kf::TheRunEnvironment(), loop, s1, h1, r1, status);
        kf::KBLTWF(point, 20.0f, f.env, own, s2, h2, r2, status);
        // Two zero results would also be equal, so the loop's range must be positive for the
        // comparisons to mean something.
        EXPECT_GT(r1, 0.0f) << point;
        EXPECT_EQ(s1, s2) << point;
        EXPECT_EQ(h1, h2) << point;
        EXPECT_EQ(r1, r2) << point;
    }
    kf::WorkArraysReset();
    kf::RunStateReset();
}

// ---- KBPPOS ----

class StaticComponents : public ::testing::Test {};

// Codes are derived from the names so that the two lists agree. With saveResults on, every listed
// component is selected for two points; tests that need another selection change single fields
// afterwards.
kf::StaticComponentWords Words(std::vector<std::string> names) {
    kf::StaticComponentWords w;
    w.defined = true;
    w.count = static_cast<std::int32_t>(names.size());
    for (std::size_t c = 0; c < names.size(); ++c) {
        w.names[c] = names[c];
        w.codes[c] = kf::ComponentCodeNumber(names[c]);
    }
    w.saveResults = true;
    w.points = 2;
    return w;
}

// A code is the 1-based position in this list, so Sxx is 3 and Sp3 is 10. Trailing blanks do not
// matter, and an unknown name gives 0.
TEST_F(StaticComponents, ComponentCodes) {
    const std::vector<std::string> codes{"Sp1", "Seq", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz", "Sp2", "Sp3"};
    for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(kf::ComponentCodeNumber(codes[i]), int(i) + 1);
    EXPECT_EQ(kf::ComponentCodeNumber("Sp1 "), 1);
    EXPECT_EQ(kf::ComponentCodeNumber("XYZ"), 0);
}

// Each point takes six consecutive stresses, the three normal ones first and then Sxy. The names
// are deliberately not in code order, so a column must follow the position in the list and not the
// code.
TEST_F(StaticComponents, EveryComponentOfTwoCheckPoints) {
    // A diagonal tensor (principal stresses are its diagonal) and a plane shear.
    const std::vector<float> stresses{30, -10, 5, 0, 0, 0, 0, 0, 0, 4, 0, 0};
    const auto w = Words({"Sxx", "Sp1", "Seq", "Syy", "Szz", "Sxy", "Szx", "Syz", "Sp2", "Sp3"});
    std::vector<float> table(2 * 10, -99.0f);
    std::int32_t status = 9;
    kf::KBPPOS(stresses, w, table, 2, status);
    EXPECT_EQ(status, 0);
    // The differences of the normal stresses are 40, 15 and 25, so seq1 = sqrt(0.5 * 2450) = 35.
    // For the pure shear of 4 at point 2 the equivalent stress is sqrt(3) * 4, about 6.93, and the
    // principal stresses are 4, 0 and -4.
    const double seq1 = std::sqrt(0.5 * (40.0 * 40 + 15.0 * 15 + 25.0 * 25));
    const std::vector<std::vector<double>> expected = {
        {30, 30, seq1, -10, 5, 0, 0, 0, 5, -10},
        {0, 4, std::sqrt(3.0 * 16), 0, 0, 4, 0, 0, 0, -4},
    };
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 10; ++c)
            EXPECT_NEAR(table[i + 2 * c], expected[i][c], 1e-5) << "point " << i + 1 << " column " << c + 1;
}

// Entries run over the points first: {30, 1, 30, 3} is Sxx at points 1 and 2, then Sp1 at points 1
// and 2. In VTF-only mode the component must also be in the list: Syz is a valid code but is not
// listed here, so nothing is written. An undefined selection writes nothing even with saving on.
TEST_F(StaticComponents, WhichComponentsAreWritten) {
    const std::vector<float> stresses{30, -10, 5, 0, 0, 0, 1, 2, 3, 0, 0, 0};
    struct Case {
        std::string what;
        bool defined, save, vtf;
        std::string vtfComponent;
        std::vector<float> expected;  // 2 points x 2 components
    };
    const std::vector<Case> cases = {
        {"saved results: both components", true, true, false, "   ", {30, 1, 30, 3}},
        {"VTF only: the VTF component", true, false, true, "Sp1", {-99, -99, 30, 3}},
        {"VTF only with an unknown component: none", true, false, true, "Syz", {-99, -99, -99, -99}},
        {"neither saved nor VTF: none", true, false, false, "   ", {-99, -99, -99, -99}},
        {"no long-term stress: none", false, true, false, "   ", {-99, -99, -99, -99}},
    };
    for (const auto& c : cases) {
        auto w = Words({"Sxx", "Sp1"});
        w.defined = c.defined;
        w.saveResults = c.save;
        w.vtfOnly = c.vtf;
        w.vtfComponent = c.vtfComponent;
        std::vector<float> table(4, -99.0f);
        std::int32_t status = 9;
        kf::KBPPOS(stresses, w, table, 2, status);
        EXPECT_EQ(status, 0) << c.what;
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(table[k], c.expected[k]) << c.what << " entry " << k;
    }
}

// Code 11 lies past the last known code, so its whole column is skipped. Five points are
// requested, but the stresses hold two and the table three entries; the first column still gets
// both values and entry 2 keeps its preset.
TEST_F(StaticComponents, UnknownCodesAndShortTablesAreLeftAlone) {
    const std::vector<float> stresses{30, -10, 5, 0, 0, 0, 1, 2, 3, 0, 0, 0};
    auto w = Words({"Sxx", "Sp1"});
    w.codes[1] = 11;
    w.points = 5;  // more points than the stresses and the table hold
    std::vector<float> table(3, -99.0f);
    std::int32_t status = 9;
    kf::KBPPOS(stresses, w, table, 2, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(table[0], 30.0f);
    EXPECT_FLOAT_EQ(table[1], 1.0f);
    EXPECT_FLOAT_EQ(table[2], -99.0f);
}

// The selection is read from the run state: the long-term switch becomes defined, and the names
// Syy and Sp3 become codes 4 and 10.
TEST_F(StaticComponents, TheRunsWordsAndTable) {
    kf::RunStateReset();
    kf::WorkArraysReset();
    kf::RunState& run = kf::TheRunState();
    run.LongTermStressesOn = true;
    run.LongTermComponentCount = 2;
    run.ComponentNames[0] = "Syy";
    run.ComponentNames[1] = "Sp3";
    run.SaveResultsFlag = true;
    run.CheckPointCount = 2;
    const auto w = kf::StaticComponentWordsOfRun();
    EXPECT_TRUE(w.defined);
    EXPECT_EQ(w.count, 2);
    EXPECT_EQ(w.codes[0], 4);
    EXPECT_EQ(w.codes[1], 10);
    EXPECT_EQ(w.points, 2);
    // Without an allocated table nothing is written and nothing breaks.
    const std::vector<float> stresses{30, -10, 5, 0, 0, 0, 1, 2, 3, 0, 0, 0};
    std::int32_t status = 9;
    // This overload takes only the stresses and the status, so the selection and the table have to
    // come from the run. The work arrays were reset above.
    kf::KBPPOS(stresses, status);
    EXPECT_EQ(status, 0);
    kf::RunStateReset();
}

}  // namespace
