// Long-term statistics against closed forms: the Rayleigh cycles and largest amplitude of one
// sea state, Weibull lines through exact Weibull data, interpolation in exceedance tables that
// follow a power law, the target-band scale, and the long-term response of sea states whose
// amplitudes are exactly Rayleigh (the Weibull fit is then exact: shape 2, scale sqrt(2 m0)).
#include "fatigue/spectral/long_term/long_term_statistics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "fatigue/spectral/long_term/least_squares_fit.h"
#include "fatigue/spectral/long_term_fixture.h"
#include "fatigue/spectral/message_capture.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace ts = kalbro::testing_support;

namespace {

// Seconds in a year of 365 days, 365 * 86400.
constexpr double kYear = 31536000.0;
// 2 pi, which turns sqrt(m0/m2) into a zero-crossing period in seconds.
constexpr double kTwoPi = 6.283185307179586;

// The tolerance is a fraction of the expected value, so an expected 0 leaves no room and asks for
// an exact 0.
void ExpectRelative(double actual, double expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what;
}

// Message capture starts anew for each test, so MessageSeen and CapturedMessages speak of this
// test's calls. The statistics are reset with it.
class LongTermStatistics : public ::testing::Test {
protected:
    void SetUp() override {
        ts::StartMessageCapture();
        kf::LongTermStatisticsReset();
    }
};

// ---- KBCYCM ----

struct CycleCase {
    std::string what;
    // The weight is the probability of the sea state and the life is in years.
    float m0, m2, weight, life;
};

TEST_F(LongTermStatistics, CyclesAndLargestAmplitudeOfOneSeaState) {
    const std::vector<CycleCase> cases = {
        {"m0 4, m2 1, half probability, 20 years", 4.0f, 1.0f, 0.5f, 20.0f},
        {"small moments", 1e-6f, 3e-6f, 0.01f, 25.0f},
        {"large moments", 2.5e7f, 1.2e7f, 1e-3f, 1.0f},
    };
    for (const auto& c : cases) {
        // For m0 4 and m2 1 the period is 2 pi * 2 = 12.57 s. Twenty years at half probability
        // then hold about 2.51e7 cycles.
        const double tz = kTwoPi * std::sqrt(double(c.m0) / c.m2);
        const double n = kYear * c.life / tz * c.weight;
        float cycles = -1.0f;
        std::vector<float> result(1, -1.0f);
        kf::KBCYCM("STRESS", c.m0, c.m2, c.weight, c.life, 1, {}, result, cycles);
        ExpectRelative(cycles, n, 1e-5, c.what);
        // The largest amplitude is the level exceeded once in n Rayleigh cycles: n exp(-x^2 / 2
        // m0) = 1 solved for x. With n = 2.51e7 and m0 = 4 it is sqrt(8 * 17.04) = 11.67.
        ExpectRelative(result[0], std::sqrt(2.0 * c.m0 * std::log(n)), 1e-5, c.what);

        // Levels at 0, 1 and 3 standard deviations: they are exceeded by all n cycles, by 0.607 n
        // and by 0.0111 n.
        const std::vector<float> levels{0.0f, std::sqrt(c.m0), 3.0f * std::sqrt(c.m0)};
        std::vector<float> exceed(3, -1.0f);
        kf::KBCYCM("PROBEX", c.m0, c.m2, c.weight, c.life, 3, levels, exceed, cycles);
        for (int i = 0; i < 3; ++i) {
            const double x = levels[i] / std::sqrt(double(c.m0));
            ExpectRelative(exceed[i], n * std::exp(-0.5 * x * x), 1e-5, c.what + " level " + std::to_string(i));
        }
    }
}

TEST_F(LongTermStatistics, CyclesEdgeCases) {
    struct Case {
        std::string what;
        std::string option;
        float m0, m2;
        std::int32_t count;
        float cycles, result0, result1;  // expected (-1: left as it was)
    };
    // In these columns -1 and 0 are exact expectations, while 1 stands for a value that was
    // computed: positive cycles, or a largest amplitude not below zero.
    const std::vector<Case> cases = {
        {"m0 at 1e-30 writes nothing", "STRESS", 1e-30f, 1.0f, 1, -1.0f, -1.0f, -1.0f},
        {"m0 NaN writes nothing", "PROBEX", std::numeric_limits<float>::quiet_NaN(), 1.0f, 2, -1.0f, -1.0f, -1.0f},
        {"m2 0: no cycles, no largest amplitude", "STRESS", 4.0f, 0.0f, 1, 0.0f, 0.0f, -1.0f},
        {"m2 0: no exceedances", "PROBEX", 4.0f, 0.0f, 2, 0.0f, 0.0f, 0.0f},
        {"PROBEX with no levels sets only the cycles", "PROBEX", 4.0f, 1.0f, 0, 1.0f, -1.0f, -1.0f},
        {"another option sets only the cycles", "CYCLES", 4.0f, 1.0f, 2, 1.0f, -1.0f, -1.0f},
        {"compared on six characters", "STRESSXX", 4.0f, 1.0f, 1, 1.0f, 1.0f, -1.0f},
    };
    for (const auto& c : cases) {
        float cycles = -1.0f;
        std::vector<float> result{-1.0f, -1.0f};
        const std::vector<float> levels{1.0f, 2.0f};
        // Weight 1e-6 over one year gives about 2.51 cycles for m0 4 and m2 1. That is above one,
        // so the largest amplitude has a positive logarithm to work with.
        kf::KBCYCM(c.option, c.m0, c.m2, 1e-6f, 1.0f, c.count, levels, result, cycles);
        if (c.cycles == 1.0f)
            EXPECT_GT(cycles, 0.0f) << c.what;
        else
            EXPECT_EQ(cycles, c.cycles) << c.what;
        if (c.result0 == 1.0f)
            EXPECT_GE(result[0], 0.0f) << c.what;
        else
            EXPECT_EQ(result[0], c.result0) << c.what;
        // The second entry stays at -1 unless PROBEX with two levels reaches it; STRESS writes
        // just the first.
        EXPECT_EQ(result[1], c.result1) << c.what;
    }
}

TEST_F(LongTermStatistics, OneCycleInTheLifeGivesNoLargestAmplitude) {
    // A weight that makes the cycles exactly 1.
    const float m0 = 4.0f, m2 = 1.0f, life = 1.0f;
    // One cycle lasts 2 pi * sqrt(4/1) seconds, so this weight, about 4e-7, gives one cycle in a
    // year up to rounding.
    float weight = static_cast<float>(kTwoPi * 2.0 / kYear);
    float cycles = 0.0f;
    std::vector<float> result(1);
    // Rounding can leave the cycles a little off 1, so the weight moves by one representable float
    // at a time, up when the count is too low and down when it is too high.
    for (int step = 0; step < 64; ++step) {
        kf::KBCYCM("STRESS", m0, m2, weight, life, 1, {}, result, cycles);
        if (cycles == 1.0f) break;
        weight = std::nextafter(weight, cycles < 1.0f ? 1.0f : 0.0f);
    }
    // The check below means nothing unless the count is exactly 1, hence an assertion that ends
    // the test.
    ASSERT_EQ(cycles, 1.0f);
    // The logarithm of one cycle is 0, so the largest amplitude is 0 too.
    EXPECT_EQ(result[0], 0.0f);
}

// The largest stresses of a position's sea states formed in one call answer as each sea state's
// own call, bit for bit: ordinary sea states beside the floor of m0, a zero or negative m2, a
// zero or negative weight, cycles about 1, very small and very large moments, NaN and infinity.
TEST_F(LongTermStatistics, LargestStressesTogetherAnswerAsOneByOneBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // At or below this m0 a sea state counts as having no response. The table holds the value
    // itself and its two neighbouring floats.
    const float floor = 1.0e-30f;
    // One cycle for m0 4 and m2 1 in a life of 1 year. The table also takes the floats next to it,
    // where the logarithm of the cycles changes sign.
    const float oneCycle = static_cast<float>(kTwoPi * 2.0 / kYear);
    struct Sea {
        float m0, m2, weight;
    };
    const std::vector<Sea> seas = {
        {4.0f, 1.0f, 0.02f},
        {1.2345e-3f, 7.7e-4f, 0.25f},
        {3.3e6f, 2.9e5f, 1.0e-4f},
        {floor, 1.0f, 0.5f},
        {std::nextafter(floor, 1.0f), 1.0f, 0.5f},
        {std::nextafter(floor, 0.0f), 1.0f, 0.5f},
        {2.0f, 0.0f, 0.1f},
        {2.0f, -1.0f, 0.1f},
        {2.0f, 1.0f, 0.0f},
        {2.0f, 1.0f, -0.3f},
        {4.0f, 1.0f, oneCycle},
        {4.0f, 1.0f, std::nextafter(oneCycle, 1.0f)},
        {4.0f, 1.0f, std::nextafter(oneCycle, 0.0f)},
        {1.0e-20f, 1.0e-25f, 0.02f},
        {1.0e30f, 1.0e28f, 0.02f},
        {nan, 1.0f, 0.02f},
        {2.0f, nan, 0.02f},
        {2.0f, 1.0f, nan},
        {inf, 1.0f, 0.02f},
        {2.0f, inf, 0.02f},
        {-4.0f, 1.0f, 0.02f},
    };
    // 25 and 1 are ordinary lives. 1e-9 of a year is about 0.03 s, less than one cycle for the
    // ordinary sea states. 0 gives no cycles, and 1e30 gives very large counts.
    const std::vector<float> lives = {25.0f, 1.0f, 1.0e-9f, 0.0f, 1.0e30f};
    std::vector<float> m0, m2, weight;
    for (const Sea& s : seas) {
        m0.push_back(s.m0);
        m2.push_back(s.m2);
        weight.push_back(s.weight);
    }
    int nonZero = 0;
    for (const float life : lives) {
        // The -7 fill shows an entry that the joint call did not write.
        std::vector<float> largest(seas.size(), -7.0f);
        kf::MostProbableLargestStresses(m0, m2, weight, life, largest);
        for (std::size_t k = 0; k < seas.size(); ++k) {
            const float alone = kf::MostProbableLargestStress(m0[k], m2[k], weight[k], life);
            // Compared as bits, because a plain comparison would reject NaN against NaN and accept
            // -0 for 0.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(largest[k]), std::bit_cast<std::uint32_t>(alone))
                << "sea state " << k << " life " << life << ": " << largest[k] << " against " << alone;
            // Counts the results that came from the formula, so that the table cannot pass on
            // zeros and NaN alone.
            if (alone != 0.0f && !std::isnan(alone)) ++nonZero;
        }
    }
    // The table reaches the largest stress's formula, not only its zeros.
    EXPECT_GT(nonZero, 20);
    // The shortest span decides how many are formed; the rest is left as it was.
    std::vector<float> two(seas.size(), -7.0f);
    // Only m0 is cut to two entries; the other spans keep their full length, so m0 must set the
    // limit.
    kf::MostProbableLargestStresses(std::span<const float>(m0).first(2), m2, weight, 25.0f, two);
    EXPECT_EQ(two[0], kf::MostProbableLargestStress(m0[0], m2[0], weight[0], 25.0f));
    EXPECT_EQ(two[2], -7.0f);
}

// ---- KBWB2P ----

TEST_F(LongTermStatistics, TwoPointWeibullRecoversItsParameters) {
    struct Case {
        std::string what;
        double scale, shape;
        int i, j;
    };
    // The points are indexes from 0. The last case gives the rarer point second, since the order
    // of the two must not matter.
    const std::vector<Case> cases = {
        {"scale 50, shape 1.2, points 0 and 1", 50.0, 1.2, 0, 1},
        {"scale 8, shape 0.8, points 2 and 4", 8.0, 0.8, 2, 4},
        {"scale 120, shape 2, points 3 and 1", 120.0, 2.0, 3, 1},
    };
    const double total = 1e6;
    for (const auto& c : cases) {
        std::vector<float> levels{20, 10, 6, 3, 1.5f}, exceed;
        // The levels are amplitudes but the scale belongs to ranges, hence 2 l. For the first case
        // level 20 gives (40/50)^1.2 = 0.765 and about 465000 exceedances out of 1e6.
        for (float l : levels) exceed.push_back(float(total * std::exp(-std::pow(2.0 * l / c.scale, c.shape))));
        float scale = 0, shape = 0;
        // Two points fix the line ln(-ln(n / total)) = shape * (ln(2 l) - ln(scale)), which is why
        // exact data give back both parameters.
        kf::KBWB2P(c.i, c.j, float(total), levels, exceed, scale, shape);
        ExpectRelative(scale, c.scale, 1e-3, c.what);
        ExpectRelative(shape, c.shape, 1e-3, c.what);
    }
}

TEST_F(LongTermStatistics, TwoPointWeibullOfEmptyPointsIsZero) {
    const std::vector<float> levels{10, 5, 0}, exceed{0, 100, 200};
    struct Case {
        std::string what;
        int i, j;
        float total;
    };
    // Each case takes away something the line needs: a logarithm of zero, a probability without a
    // total, a point outside the table, or a second point to form a slope.
    const std::vector<Case> cases = {
        {"zero exceedance at the first point", 0, 1, 1000},
        {"zero level at the second point", 1, 2, 1000},
        {"no total", 1, 2, 0},
        {"index outside the table", 1, 7, 1000},
        {"the same point twice", 1, 1, 1000},
    };
    for (const auto& c : cases) {
        // Both start at 9, so the zeros must have been written.
        float scale = 9, shape = 9;
        kf::KBWB2P(c.i, c.j, c.total, levels, exceed, scale, shape);
        EXPECT_EQ(scale, 0.0f) << c.what;
        EXPECT_EQ(shape, 0.0f) << c.what;
    }
}

// ---- KBEXIP ----

// A dump table (entries 0..k) whose amplitude follows a power law of the exceedance
// probability: L = c p^-0.2, so the log-log interpolation is exact.
struct DumpTable {
    std::vector<float> levels, probabilities, exceedances;
    float total = 1e7f;
    DumpTable(float c, int k) {
        for (int i = 0; i <= k; ++i) {
            // Entry i has probability 10^(i-k): with k = 8 entry 4 is 1e-4 and entry 8 is 1.
            // Levels therefore fall as the index rises.
            const float p = std::pow(10.0f, -float(k - i));  // 1e-k ... 1
            probabilities.push_back(p);
            levels.push_back(c * std::pow(p, -0.2f));
            exceedances.push_back(total * p);
        }
        // After this the rarest distinct level is entry 1 (1e-7 for k = 8). The pair 0 and 1 would
        // give an interpolation of zero width, so the first usable pair is 1 and 2.
        probabilities[0] = probabilities[1];  // entry 0 repeats entry 1 as the dumps do
        levels[0] = levels[1];
        exceedances[0] = exceedances[1];
    }
};

TEST_F(LongTermStatistics, StressRangeAtAProbabilityLevel) {
    const DumpTable t(10.0f, 8);
    struct Case {
        std::string what;
        float p;
        double range;
    };
    // 3e-5 lies between entries 3 and 4 and gives the range 2 * 80.3 = 160.5. 2e-9 is rarer than
    // entry 1, so the line through entries 1 and 2 is extended; on a power law that is still
    // exact.
    const std::vector<Case> cases = {
        {"exact level 1e-4", 1e-4f, 2.0 * t.levels[4]},
        {"between levels", 3e-5f, 2.0 * 10.0 * std::pow(3e-5, -0.2)},
        {"below the first level (pair 1, 2)", 2e-9f, 2.0 * 10.0 * std::pow(2e-9, -0.2)},
        {"p = 1 is a level", 1.0f, 2.0 * t.levels[8]},
    };
    for (const auto& c : cases) {
        std::int32_t lo = 0, hi = 0;
        float range = 0, exceed = 0;
        // 8 is the index of the last entry, so the table holds nine.
        kf::KBEXIP(8, c.p, t.total, t.levels, t.probabilities, t.exceedances, lo, hi, range, exceed);
        ExpectRelative(range, c.range, 1e-4, c.what);
        // The exceedance is the total times p, for example 1e7 * 3e-5 = 300.
        ExpectRelative(exceed, double(t.total) * c.p, 1e-5, c.what);
    }
}

TEST_F(LongTermStatistics, StressRangeOutsideTheLevels) {
    // Factor 0.1 puts the levels near p = 1 below 1. At p = 0.5 the interpolated amplitude is 0.1
    // * 1.149 = 0.115, which is raised to 1 and gives the range 2.
    const DumpTable small(0.1f, 8);
    struct Case {
        std::string what;
        float p;
        float range;
    };
    const std::vector<Case> cases = {
        {"p = 0", 0.0f, 0.0f},
        {"p = 1.5", 1.5f, 0.0f},
        {"an amplitude below 1 is held at 1", 0.5f, 2.0f},
    };
    for (const auto& c : cases) {
        std::int32_t lo = 9, hi = 9;
        float range = 9, exceed = 9;
        kf::KBEXIP(8, c.p, small.total, small.levels, small.probabilities, small.exceedances, lo, hi, range, exceed);
        EXPECT_FLOAT_EQ(range, c.range) << c.what;
        // A probability outside the range above 0 up to 1 also clears the exceedance and both
        // indexes, not just the range.
        if (c.range == 0.0f) {
            EXPECT_EQ(exceed, 0.0f) << c.what;
            EXPECT_EQ(lo, 0) << c.what;
            EXPECT_EQ(hi, 0) << c.what;
        }
    }
    // Fewer than two levels: nothing to interpolate, zeros.
    std::int32_t lo = 9, hi = 9;
    float range = 9, exceed = 9;
    kf::KBEXIP(1, 0.5f, small.total, small.levels, small.probabilities, small.exceedances, lo, hi, range, exceed);
    EXPECT_EQ(range, 0.0f);
    EXPECT_EQ(exceed, 0.0f);
}

// ---- KBCHPR ----

// Levels i * top / n with exact Weibull probabilities exp(-(L / q)^h).
struct WeibullLevels {
    std::vector<float> levels;
    std::vector<double> q;
    WeibullLevels(int n, float top, double scale, double shape) {
        for (int i = 1; i <= n; ++i) {
            // The levels rise with the index and end exactly at top, so the last entry is the
            // rarest one.
            levels.push_back(float(i) * top / float(n));
            q.push_back(std::exp(-std::pow(levels.back() / scale, shape)));
        }
    }
};

TEST_F(LongTermStatistics, TargetBandScale) {
    struct Case {
        std::string what;
        int n;
        float top;
        double expectedTop;  // the top level after the scale, 0: no adjustment
    };
    const double q = 10.0, h = 1.5, middle = (1e-10 + 1e-8) / 2;
    // The level whose probability is the middle of the band: middle is 5.05e-9, -ln of it is
    // 19.10, and 10 * 19.10^(1/1.5) is about 71.5.
    const double inside = q * std::pow(-std::log(middle), 1 / h);
    // The third case has its top at 35.7 and the band near 71.5. The expected new top is 53.6:
    // beyond the points the routine takes a step of 1.5 and does not extrapolate to the band.
    const std::vector<Case> cases = {
        {"top inside the band: no adjustment", 10, float(q * std::pow(-std::log(5e-9), 1 / h)), 0.0},
        {"band within the points: the level of the band's middle", 10, float(2.0 * inside), inside},
        {"band above all points: 1.5 times the top", 10, float(0.5 * inside), 1.5 * 0.5 * inside},
        {"500 levels", 500, float(1.3 * inside), inside},
    };
    for (const auto& c : cases) {
        ts::CapturedMessages().clear();
        const WeibullLevels w(c.n, c.top, q, h);
        // The scale enters as 2, so the checks can tell a factor applied to the incoming scale
        // from a scale that is simply replaced.
        float xlimit = 9, scale = 2.0f;
        std::int32_t iswltd = 9, adjust = 9, status = 9;
        kf::KBCHPR(w.levels, w.q, c.n, xlimit, iswltd, 1e-10f, 1e-8f, scale, adjust, status);
        // The limit and the distribution code are outputs here: whatever comes in, they leave as 0
        // and 1.
        EXPECT_EQ(xlimit, 0.0f) << c.what;
        EXPECT_EQ(iswltd, 1) << c.what;
        EXPECT_EQ(status, 0) << c.what;
        if (c.expectedTop == 0.0) {
            EXPECT_EQ(adjust, 0) << c.what;
            EXPECT_EQ(scale, 2.0f) << c.what;
        } else {
            // adjust is -1 when the scale was changed and 0 when the top level already lies in the
            // band.
            EXPECT_EQ(adjust, -1) << c.what;
            // Dividing by the incoming 2 leaves the factor of this call, which must carry the old
            // top level to the expected one.
            ExpectRelative(w.levels.back() * scale / 2.0f, c.expectedTop, 1e-4, c.what);
        }
        EXPECT_TRUE(ts::CapturedMessages().empty()) << c.what;
    }
}

TEST_F(LongTermStatistics, TargetBelowAllPointsHalvesTheLowestLevel) {
    // Every probability far below the band: the lowest legal level is already too rare.
    const WeibullLevels w(5, 150.0f, 1.0, 1.0);
    float xlimit = 0, scale = 1.0f;
    std::int32_t iswltd = 0, adjust = 0, status = 0;
    kf::KBCHPR(w.levels, w.q, 5, xlimit, iswltd, 1e-10f, 1e-8f, scale, adjust, status);
    EXPECT_EQ(adjust, -1);
    // The new top is 15, half of 30, so the scale goes from 1 to 0.1.
    ExpectRelative(w.levels.back() * scale, 0.5 * w.levels.front(), 1e-5, "half the lowest level");
}

TEST_F(LongTermStatistics, TargetBandWithoutLegalPairs) {
    const std::vector<float> levels{1, 2, 3};
    // Probabilities of exactly 0 and 1 are not legal, which leaves no pair at all.
    const std::vector<double> q{1.0, 0.0, 1.0};
    float xlimit = 0, scale = 3.0f;
    std::int32_t iswltd = 0, adjust = 9, status = 0;
    kf::KBCHPR(levels, q, 3, xlimit, iswltd, 1e-10f, 1e-8f, scale, adjust, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(adjust, 0);
    // On failure the scale is set back to 1; the incoming 3 is not kept.
    EXPECT_EQ(scale, 1.0f);
    EXPECT_TRUE(ts::MessageSeen("ERROR IN INPUT TO S/R KBCHPR, NO LEGAL PAIRS"));
    EXPECT_TRUE(ts::MessageSeen("OF RESPONSE AND PROBABILITY FOUND IN INPUT"));
}

TEST_F(LongTermStatistics, TargetBandSkipsLevelsNotAboveTheLimit) {
    const WeibullLevels w(4, 40.0f, 10.0, 1.5);
    std::vector<float> levels = w.levels;
    // A level equal to the limit 0 is not above it, so this pair is reported and left out while
    // the remaining three are used.
    levels[0] = 0.0f;
    float xlimit = 0, scale = 1.0f;
    std::int32_t iswltd = 0, adjust = 0, status = 0;
    kf::KBCHPR(levels, w.q, 4, xlimit, iswltd, 1e-10f, 1e-8f, scale, adjust, status);
    EXPECT_EQ(status, 0);
    // The top level 40 has probability exp(-4^1.5) = exp(-8) = 3.4e-4, far above the band, so the
    // scale is adjusted in spite of the message.
    EXPECT_EQ(adjust, -1);
    EXPECT_TRUE(ts::MessageSeen("ERROR IN INPUT TO S/R KBCHPR:"));
    // The message counts the levels from 1.
    EXPECT_TRUE(ts::MessageSeen("RSPLEV(   1 )"));
}

// ---- FITLTD ----

TEST_F(LongTermStatistics, WeibullFitOfExactWeibullData) {
    struct Case {
        std::string what;
        int code;
        float xlimit;
        double scale, shape;
        int n;
    };
    const std::vector<Case> cases = {
        {"two parameters, shape 1.5", 1, 0.0f, 30.0, 1.5, 10},
        {"two parameters, Rayleigh shape", 1, 0.0f, 14.1421356, 2.0, 10},
        {"three parameters, location 5", 2, 5.0f, 20.0, 0.9, 8},
        {"500 levels", 1, 0.0f, 7.0, 1.1, 500},
    };
    for (const auto& c : cases) {
        std::vector<float> levels;
        std::vector<double> q;
        for (int i = 1; i <= c.n; ++i) {
            // The levels run from just above the location to four scales beyond it, so the range
            // covered does not depend on the number of levels.
            levels.push_back(c.xlimit + float(i) * 4.0f * float(c.scale) / float(c.n));
            q.push_back(std::exp(-std::pow((levels.back() - c.xlimit) / c.scale, c.shape)));
        }
        // The last entry starts at -7 to show whether the call writes it.
        std::array<float, 4> p{-1, -1, -1, -7};
        kf::FITLTD(levels, q, c.n, c.xlimit, c.code, p);
        ExpectRelative(p[0], c.scale, 1e-3, c.what);
        // The order of the parameters depends on the code. Code 1 returns scale, shape and
        // residual and leaves the fourth entry alone; code 2 returns scale, location, shape and
        // residual.
        if (c.code == 1) {
            ExpectRelative(p[1], c.shape, 1e-3, c.what);
            // The residual is a root of a difference of single-precision sums.
            EXPECT_NEAR(p[2], 0.0f, 1e-2f) << c.what;
            EXPECT_EQ(p[3], -7.0f) << c.what;
        } else {
            EXPECT_EQ(p[1], c.xlimit) << c.what;
            ExpectRelative(p[2], c.shape, 1e-3, c.what);
            EXPECT_NEAR(p[3], 0.0f, 1e-2f) << c.what;
        }
    }
}

// The fit of the accepted points with the given weights, by LSFIT directly.
void FitWithWeights(const std::vector<float>& levels, const std::vector<double>& q, const std::vector<int>& points,
                    const std::vector<float>& weights, float& scale, float& shape) {
    std::vector<float> x, y;
    for (int i : points) {
        x.push_back(std::log(levels[i - 1]));
        // On these axes a Weibull distribution is a straight line: ln(-ln q) = shape * ln(level) -
        // shape * ln(scale). The inner value is rounded to single precision before the second
        // logarithm, and the comparison with FITLTD is to 1e-5.
        y.push_back(std::log(static_cast<float>(-std::log(q[i - 1]))));
    }
    float a = 0, b = 0, r = 0;
    std::int32_t flag = 0;
    kf::LSFIT(x, y, weights, 1, int(x.size()), a, b, r, flag);
    // The slope a is the shape and the intercept b is -shape * ln(scale), so the scale is exp(-b /
    // a).
    scale = std::exp(-b / a);
    shape = a;
}

TEST_F(LongTermStatistics, WeibullFitWeighsLaterLevelsByTheirInputIndex) {
    // Points off any one Weibull line, so the weights show in the result.
    const std::vector<float> levels{1.0f, 2.0f, 3.0f, 4.5f};
    const std::vector<double> q{0.6, 0.2, 0.09, 0.001};
    struct Case {
        std::string what;
        std::vector<float> levels;
        int n;
        std::vector<int> points;
        std::vector<float> weights;
    };
    // Point i weighs i^2 over the sum of squares of the input points: 1 + 4 + 9 = 14 for three, 30
    // for four. A skipped point still counts in the numbering, so points 2 to 4 keep weights 4, 9
    // and 16.
    const std::vector<Case> cases = {
        {"three points: 1/14, 4/14, 9/14", {1.0f, 2.0f, 3.0f}, 3, {1, 2, 3}, {1 / 14.f, 4 / 14.f, 9 / 14.f}},
        {"four points", levels, 4, {1, 2, 3, 4}, {1 / 30.f, 4 / 30.f, 9 / 30.f, 16 / 30.f}},
        {"point 1 skipped keeps 4/30, 9/30, 16/30",
         {0.0f, 2.0f, 3.0f, 4.5f},
         4,
         {2, 3, 4},
         {4 / 30.f, 9 / 30.f, 16 / 30.f}},
    };
    for (const auto& c : cases) {
        std::array<float, 4> p{};
        kf::FITLTD(c.levels, q, c.n, 0.0f, 1, p);
        float scale = 0, shape = 0;
        FitWithWeights(c.levels, q, c.points, c.weights, scale, shape);
        ExpectRelative(p[0], scale, 1e-5, c.what);
        ExpectRelative(p[1], shape, 1e-5, c.what);
    }
    // Renumbering the accepted points would weigh them 1, 4, 9: a different line.
    std::array<float, 4> p{};
    kf::FITLTD(cases[2].levels, q, 4, 0.0f, 1, p);
    float scale = 0, shape = 0;
    FitWithWeights(cases[2].levels, q, {2, 3, 4}, {1, 4, 9}, scale, shape);
    // The shape must differ visibly, otherwise the comparison above could not tell the two
    // numberings apart.
    EXPECT_GT(std::fabs(p[1] - shape), 1e-3f);
}

TEST_F(LongTermStatistics, WeibullFitFailures) {
    const std::vector<float> levels{1, 2, 3};
    struct Case {
        std::string what;
        std::vector<double> q;
        int code;
        std::array<float, 4> expected;
        std::vector<std::string> messages;
    };
    // An unknown code clears all four parameters. Too few points give the dummy scale 1, shape 1
    // and residual 0: the probability 0 is dropped, and the two pairs left do not suffice for a
    // fit.
    const std::vector<Case> cases = {
        {"code 3", {0.5, 0.1, 0.01}, 3, {0, 0, 0, 0}, {"ERROR IN INPUT TO S/R FITLTD:", "ISWLTD =   3"}},
        {"two usable points",
         {0.0, 0.1, 0.01},
         1,
         {1, 1, 0, -7},
         {"QLONG(   1 )", "WARNING FROM S/R FITLTD: INSUFFICIENT DATA", "NRSPXX =   2",
          "DUMMY DISTRIBUTION PARAMETERS RETURN"}},
    };
    for (const auto& c : cases) {
        // Messages of the case before must not satisfy this one.
        ts::CapturedMessages().clear();
        std::array<float, 4> p{-1, -1, -1, -7};
        kf::FITLTD(levels, c.q, 3, 0.0f, c.code, p);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(p[k], c.expected[k]) << c.what << " parameter " << k;
        for (const auto& m : c.messages) EXPECT_TRUE(ts::MessageSeen(m)) << c.what << ": " << m;
    }
}

TEST_F(LongTermStatistics, WeibullFitLeavesOutProbabilitiesOfOne) {
    // A level that every cycle exceeds has no ordinate on the Weibull line; it must not turn
    // the fit into NaN.
    std::vector<float> levels{0.001f, 10, 20, 30};
    // The last three are exp(-(L / 10)^2) at L = 10, 20 and 30, so the fit must return scale 10
    // and shape 2. For the first, -ln(1) is 0 and its logarithm is not finite.
    std::vector<double> q{1.0, std::exp(-1.0), std::exp(-4.0), std::exp(-9.0)};
    std::array<float, 4> p{};
    kf::FITLTD(levels, q, 4, 0.0f, 1, p);
    ExpectRelative(p[0], 10.0, 1e-4, "scale");
    ExpectRelative(p[1], 2.0, 1e-4, "shape");
}

// ---- KBLTRS ----

struct RayleighCase {
    std::string what;
    // The moments of the one sea state and the life in years.
    float m0, m2, life;
    std::int32_t levels;
};

// One sea state of probability 1: every long-term statistic has a closed form.
TEST_F(LongTermStatistics, ResponseOfOneRayleighSeaState) {
    const std::vector<RayleighCase> cases = {
        {"m0 100, m2 4, 20 years, 10 levels", 100.0f, 4.0f, 20.0f, 10},
        {"m0 2.5, m2 0.3, 25 years, 20 levels", 2.5f, 0.3f, 25.0f, 20},
        {"m0 1e4, m2 900, 5 years, 500 levels", 1e4f, 900.0f, 5.0f, 500},
    };
    const std::vector<std::int32_t> exponents{2, 4, 6, 7, 8};
    for (const auto& c : cases) {
        // One direction and one sea state, both of probability 1, so the long-term distribution is
        // the sea state's own Rayleigh distribution.
        ft::LongTermFixture f({1.0f}, {{1, 1.0f, {c.m0}, {c.m2}}}, 1);
        const auto moments = f.Moments();
        kf::LongTermResponseWords words;
        words.life = c.life;
        words.levels = c.levels;
        words.exponents = exponents;
        kf::LongTermResponseOutput out;
        // Direction row 2 is all directions, the row after the one wave direction.
        kf::KBLTRS({1, 0, 2, 1}, f.env, moments, words, out);
        const double fz = std::sqrt(double(c.m2) / c.m0) / kTwoPi;
        // For the first case fz is 0.2 / 2 pi = 0.0318 per second, so 20 years hold about 2.01e7
        // cycles.
        const double total = kYear * c.life * fz;
        const double tm = 1.0 / fz;
        EXPECT_EQ(out.status, 0);
        ExpectRelative(out.largest, std::sqrt(2.0 * c.m0 * std::log(total)), 1e-5, c.what + ": S");
        EXPECT_EQ(out.minusLargest, -out.largest);
        // S is defined by one exceedance in the life. That also makes its return period the life
        // itself and its probability 1 / total, about 10^-7.3 in the first case.
        ExpectRelative(out.largestExceedance, 1.0, 1e-3, c.what + ": one exceedance of S");
        ExpectRelative(out.largestReturnPeriod, c.life, 1e-3, c.what + ": S returns once in the life");
        ExpectRelative(out.largestProbability, std::log10(total), 1e-4, c.what + ": -log10 p of S");
        ExpectRelative(out.initialShape, 2.0, 1e-3, c.what + ": initial shape");
        ExpectRelative(out.initialScale, std::sqrt(2.0 * c.m0), 1e-3, c.what + ": initial scale");
        for (std::size_t k = 0; k < exponents.size(); ++k) {
            const std::string row = c.what + ": level " + std::to_string(exponents[k]);
            const double x = exponents[k];
            const double p = std::pow(10.0, -x);
            ExpectRelative(out.shape[k], 2.0, 1e-3, row);
            ExpectRelative(out.scale[k], std::sqrt(2.0 * c.m0), 1e-3, row);
            // q (k ln 10)^(1/h) with the fitted q and h, and its closed form.
            ExpectRelative(out.amplitude[k], out.scale[k] * std::pow(x * std::log(10.0), 1.0 / out.shape[k]), 1e-5,
                           row);
            // The closed form has a wider tolerance than the line before, because the fitted scale
            // and shape are themselves accurate to about 1e-3. For m0 100 and level 8 it gives
            // sqrt(200 * 18.42) = 60.7.
            ExpectRelative(out.amplitude[k], std::sqrt(2.0 * c.m0 * x * std::log(10.0)), 1e-3, row);
            EXPECT_EQ(out.probabilityLevel[k], -float(x)) << row;
            ExpectRelative(out.exceedance[k], total * p, 1e-4, row);
            // Tm over the probability, in years: 31.4 s / (31536000 * 1e-8) is 99.6 years for the
            // first case at level 8.
            ExpectRelative(out.returnPeriod[k], tm / (kYear * p), 1e-4, row);
            // Without a static stress the extremes are plus and minus the amplitude and the peak
            // factor is exactly 1.
            EXPECT_EQ(out.maxStress[k], out.amplitude[k]) << row;
            EXPECT_EQ(out.minStress[k], -out.amplitude[k]) << row;
            EXPECT_EQ(out.peakFactor[k], 1.0f) << row;
        }
    }
}

TEST_F(LongTermStatistics, ReturnPeriodRows) {
    ft::LongTermFixture f({1.0f}, {{1, 1.0f, {100.0f}, {4.0f}}}, 1);
    const auto moments = f.Moments();
    const std::vector<float> periods{1.0f, 100.0f, 10000.0f};
    kf::LongTermResponseWords words;
    words.life = 20.0f;
    words.returnPeriods = periods;
    // The rows now come from the return periods; no exponents are given.
    words.returnPeriodRows = true;
    kf::LongTermResponseOutput out;
    kf::KBLTRS({1, 0, 2, 1}, f.env, moments, words, out);
    const double tm = kTwoPi * std::sqrt(100.0 / 4.0);
    for (std::size_t k = 0; k < periods.size(); ++k) {
        const std::string row = "return period " + std::to_string(periods[k]);
        // The probability of being exceeded once in the period: Tm 31.4 s over 100 years gives
        // 9.96e-9.
        const double p = tm / (kYear * periods[k]);
        EXPECT_EQ(out.returnPeriod[k], periods[k]) << row;
        // In these rows the level is the positive -log10 p, 8.0017 for 100 years, whereas rows
        // from exponents carry the negative exponent.
        ExpectRelative(out.probabilityLevel[k], -std::log10(p), 1e-5, row);
        ExpectRelative(out.amplitude[k], std::sqrt(200.0 * -std::log(p)), 1e-3, row);
    }
    // Three periods fill three rows, and the fourth keeps amplitude 0.
    EXPECT_EQ(out.amplitude[3], 0.0f);
}

TEST_F(LongTermStatistics, NumericalFitFollowsTheWeibullRowsOfRayleighData) {
    ft::LongTermFixture f({1.0f}, {{1, 1.0f, {100.0f}, {4.0f}}}, 1);
    const auto moments = f.Moments();
    const std::vector<std::int32_t> exponents{2, 4, 6, 8};
    kf::LongTermResponseWords words;
    words.life = 20.0f;
    words.levels = 100;
    words.exponents = exponents;
    kf::LongTermResponseOutput weibull, numerical;
    kf::KBLTRS({1, 0, 2, 1}, f.env, moments, words, weibull);
    // The words are otherwise the same, so the two outputs differ just by the way the amplitude is
    // read from the exceedance table.
    words.probabilityWeibull = false;
    kf::KBLTRS({1, 0, 2, 1}, f.env, moments, words, numerical);
    for (std::size_t k = 0; k < exponents.size(); ++k) {
        const std::string row = "level " + std::to_string(exponents[k]);
        // Interpolation between 100 levels is coarser than the fitted line, hence 5e-3 for the
        // amplitude and 5e-2 for the shape. The exceedance does not depend on the fit and agrees
        // to 1e-5.
        ExpectRelative(numerical.amplitude[k], weibull.amplitude[k], 5e-3, row);
        ExpectRelative(numerical.exceedance[k], weibull.exceedance[k], 1e-5, row);
        ExpectRelative(numerical.shape[k], 2.0, 5e-2, row);
        EXPECT_EQ(numerical.probabilityLevel[k], weibull.probabilityLevel[k]) << row;
    }
}

TEST_F(LongTermStatistics, StaticStressSeqAndPeakFactor) {
    struct Case {
        std::string what;
        bool staticYes;
        std::string component;
        float s;
    };
    // The last case has static stress 0, where the peak factor must be exactly 1.
    const std::vector<Case> cases = {
        {"static added", true, "Sxx", 30.0f},
        {"static not added", false, "Sxx", 30.0f},
        {"Seq with static", true, "Seq", -12.0f},
        {"Seq without static", false, "Seq", 0.0f},
    };
    const std::vector<std::int32_t> exponents{4, 8};
    for (const auto& c : cases) {
        ft::LongTermFixture f({1.0f}, {{1, 1.0f, {100.0f}, {4.0f}}}, 1);
        f.statics[0] = c.s;
        const auto moments = f.Moments();
        kf::LongTermResponseWords words;
        words.life = 20.0f;
        words.exponents = exponents;
        words.staticYes = c.staticYes;
        words.component = c.component;
        kf::LongTermResponseOutput out;
        kf::KBLTRS({1, 0, 2, 1}, f.env, moments, words, out);
        for (std::size_t k = 0; k < 2; ++k) {
            const float a = out.amplitude[k];
            ASSERT_GT(a, 0.0f) << c.what;
            // The static stress enters the extremes when staticYes is set. At level 4 the
            // amplitude is about 42.9, so a static 30 gives 72.9 and -12.9.
            const float high = c.staticYes ? c.s + a : a;
            EXPECT_EQ(out.maxStress[k], high) << c.what;
            // For Seq the minimum repeats the maximum, with or without static stress.
            EXPECT_EQ(out.minStress[k], c.component == "Seq" ? high : (c.staticYes ? c.s - a : -a)) << c.what;
            // The peak factor counts the static stress even when it is not added to the extremes:
            // 1 + 30 / 42.9 = 1.70 in both Sxx cases.
            EXPECT_FLOAT_EQ(out.peakFactor[k], c.s != 0.0f ? 1.0f + std::fabs(c.s) / a : 1.0f) << c.what;
        }
        // Rows beyond the levels have no amplitude: peak factor 1.
        EXPECT_EQ(out.peakFactor[4], 1.0f) << c.what;
        if (c.component == "Seq") {
            for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(out.minStress[k], out.maxStress[k]) << c.what;
        }
    }
}

TEST_F(LongTermStatistics, NoStatisticsLeaveStaticRows) {
    struct Case {
        std::string what;
        float probability, m0, m2, life;
    };
    // Three cases make the reference sea state unusable. The last has a good one, but 1e-9 of a
    // year is about 0.03 s, far below one cycle of 31.4 s.
    const std::vector<Case> cases = {
        {"reference without probability", 0.0f, 100.0f, 4.0f, 20.0f},
        {"reference without response", 1.0f, 0.0f, 4.0f, 20.0f},
        {"reference with NaN moment", 1.0f, std::numeric_limits<float>::quiet_NaN(), 4.0f, 20.0f},
        {"at most one cycle in the life", 1.0f, 100.0f, 4.0f, 1e-9f},
    };
    const std::vector<std::int32_t> exponents{4, 8};
    for (const auto& c : cases) {
        ft::LongTermFixture f({1.0f}, {{1, c.probability, {c.m0}, {c.m2}}}, 1);
        f.statics[0] = 25.0f;
        const auto moments = f.Moments();
        kf::LongTermResponseWords words;
        words.life = c.life;
        words.exponents = exponents;
        words.staticYes = true;
        kf::LongTermResponseOutput out;
        // Marks that must survive: without statistics KBLTRS leaves the largest stress and the
        // initial fit as the caller had them.
        out.largest = -3.0f;
        out.initialShape = -3.0f;
        kf::KBLTRS({1, 0, 2, 1}, f.env, moments, words, out);
        EXPECT_EQ(out.status, 0) << c.what;
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(out.amplitude[k], 0.0f) << c.what;
            // Amplitude 0 leaves the static stress as both maximum and minimum, and status stays 0
            // because this is not an error.
            EXPECT_EQ(out.maxStress[k], 25.0f) << c.what;
            EXPECT_EQ(out.minStress[k], 25.0f) << c.what;
            EXPECT_EQ(out.peakFactor[k], 1.0f) << c.what;
            // A shape or scale formed from zeros could turn into NaN and spread into the print.
            EXPECT_FALSE(std::isnan(out.scale[k])) << c.what;
        }
        EXPECT_EQ(out.largest, -3.0f) << c.what;
        EXPECT_EQ(out.initialShape, -3.0f) << c.what;
    }
}

TEST_F(LongTermStatistics, DirectionsCountOnlyTheirOwnSeaStates) {
    // Direction 2 of three has no probability (no run number); run directions 1 and 2 are wave
    // directions 1 and 3.
    const std::vector<kf::test::LongTermSea> seas = {
        {1, 0.3f, {100.0f}, {4.0f}},
        {3, 0.5f, {400.0f}, {9.0f}},
        {1, 0.2f, {50.0f}, {3.0f}},
    };
    ft::LongTermFixture f({0.5f, 0.0f, 0.5f}, seas, 1);
    // The rows are run directions: row 1 refers to sea state 1, and row 2 (wave direction 3) to
    // sea state 2. Row 3 is all directions together and also refers to sea state 2, the one with
    // the largest m0.
    f.SetReference(1, 1, 1);
    f.SetReference(2, 1, 2);
    f.SetReference(3, 1, 2);
    // The same sea states of direction 1 alone.
    ft::LongTermFixture g({1.0f}, {seas[0], seas[2]}, 1);
    const std::vector<std::int32_t> exponents{3, 6};
    kf::LongTermResponseWords words;
    words.life = 20.0f;
    words.exponents = exponents;
    kf::LongTermResponseOutput one, alone, all;
    const auto fm = f.Moments();
    const auto gm = g.Moments();
    // Direction 1 of f holds sea states 1 and 3. It must equal the fixture that has nothing else,
    // bit for bit, although the direction's probability is 0.5 in one and 1 in the other.
    kf::KBLTRS({1, 0, 1, 1}, f.env, fm, words, one);
    kf::KBLTRS({1, 0, 2, 1}, g.env, gm, words, alone);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(one.amplitude[k], alone.amplitude[k]);
        EXPECT_EQ(one.exceedance[k], alone.exceedance[k]);
    }
    // All directions together count more cycles; "Max all wave directions" takes the
    // reference of row ND+1.
    kf::KBLTRS({1, 0, 3, 1}, f.env, fm, words, all);
    EXPECT_GT(all.exceedance[0], one.exceedance[0]);
    words.maxAllDirections = true;
    kf::LongTermResponseOutput maxAll;
    // Direction 1 is asked for, but its largest stress must be the one of the call for all
    // directions, since both start from the same reference.
    kf::KBLTRS({1, 0, 1, 1}, f.env, fm, words, maxAll);
    ExpectRelative(maxAll.largest, all.largest, 1e-6, "reference of all directions");
}

TEST_F(LongTermStatistics, SeaStatesOfARareDirectionAddNothing) {
    const std::vector<kf::test::LongTermSea> seas = {
        {1, 0.7f, {100.0f}, {4.0f}},
        {2, 1e-8f, {900.0f}, {4.0f}},
    };
    // Direction 2 has probability 1e-8 and nine times the m0 of direction 1, so its sea state
    // would raise the rare levels if it were counted.
    ft::LongTermFixture f({0.7f, 1e-8f}, seas, 1);
    ft::LongTermFixture g({1.0f}, {seas[0]}, 1);
    const std::vector<std::int32_t> exponents{5};
    kf::LongTermResponseWords words;
    words.life = 20.0f;
    words.exponents = exponents;
    kf::LongTermResponseOutput with, without;
    const auto fm = f.Moments();
    const auto gm = g.Moments();
    kf::KBLTRS({1, 0, 3, 1}, f.env, fm, words, with);
    kf::KBLTRS({1, 0, 2, 1}, g.env, gm, words, without);
    // Exact equality, because a contribution of weight 1e-8 could hide inside a tolerance.
    EXPECT_EQ(with.amplitude[0], without.amplitude[0]);
    EXPECT_EQ(with.exceedance[0], without.exceedance[0]);
}

TEST_F(LongTermStatistics, ManySeaStatesAndFiveHundredLevelsStayFinite) {
    std::vector<kf::test::LongTermSea> seas;
    for (int j = 0; j < 60; ++j) {
        // One sea state in seven has no response, among them the first; these must be passed over
        // without a division by m0.
        const float m0 = j % 7 == 0 ? 0.0f : 10.0f + 3.0f * float(j);
        seas.push_back({1 + j % 2, 1.0f / 60.0f, {m0, 2.0f * m0}, {0.1f * m0, 0.3f * m0}});
    }
    ft::LongTermFixture f({0.5f, 0.5f}, seas, 2);
    // The references of row 3 (all directions) are sea states 60 and 59, which are j = 59 and 58.
    // Neither is a multiple of 7, so both respond.
    f.SetReference(3, 1, 60);
    f.SetReference(3, 2, 59);
    const std::vector<std::int32_t> exponents{2, 4, 6, 7, 8};
    const auto fm = f.Moments();
    for (bool weibull : {true, false}) {
        kf::LongTermResponseWords words;
        words.life = 25.0f;
        words.levels = 500;
        words.exponents = exponents;
        words.probabilityWeibull = weibull;
        for (std::int32_t position : {1, 2}) {
            kf::LongTermResponseOutput out;
            kf::KBLTRS({1, 0, 3, position}, f.env, fm, words, out);
            for (std::size_t k = 0; k < 5; ++k) {
                EXPECT_TRUE(std::isfinite(out.amplitude[k]) && out.amplitude[k] > 0.0f) << position << " " << k;
                EXPECT_TRUE(std::isfinite(out.scale[k]) && std::isfinite(out.shape[k])) << position << " " << k;
            }
            // Rarer levels have larger amplitudes.
            for (std::size_t k = 1; k < 5; ++k) EXPECT_GT(out.amplitude[k], out.amplitude[k - 1]);
        }
    }
}

}  // namespace

namespace {

TEST_F(LongTermStatistics, AdjustmentsOfTheLevels) {
    ft::LongTermFixture f({1.0f}, {{1, 1.0f, {100.0f}, {4.0f}}}, 1);
    const auto moments = f.Moments();
    struct Case {
        std::string what;
        float lower, upper;
        std::int32_t adjustments;
    };
    // The top level S of one sea state is exceeded with probability 1/n (here about 5e-8).
    const std::vector<Case> cases = {
        {"top level inside the band: no adjustment", 1e-9f, 1e-7f, 0},
        {"a band no level reaches: five adjustments", 1e-37f, 1e-37f, 5},
    };
    for (const auto& c : cases) {
        kf::LongTermPass pass;
        // Both rows are 2, all directions of the one-direction fixture, for the sea states counted
        // and for the reference.
        pass.direction = 2;
        pass.referenceRow = 2;
        pass.life = 20.0f;
        pass.levels = 10;
        pass.lower = c.lower;
        pass.upper = c.upper;
        kf::LongTermTable table;
        ASSERT_TRUE(kf::LongTermExceedanceTable(pass, f.env, moments, table)) << c.what;
        EXPECT_EQ(table.adjustments, c.adjustments) << c.what;
        if (c.adjustments == 0) {
            // Without an adjustment the working table must still be the base table, for the levels
            // and for their probabilities.
            EXPECT_EQ(table.levels, table.base) << c.what;
            EXPECT_EQ(table.probabilities, table.baseProbabilities) << c.what;
        }
    }
}

}  // namespace
