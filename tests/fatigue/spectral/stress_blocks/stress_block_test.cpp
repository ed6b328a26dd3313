// The stress-block method: the Weibull and histogram block factors, the block cycles that sum to
// the distribution's cycles, and the damage of the blocks by hand on one and two SN segments.
#include "fatigue/spectral/stress_blocks/stress_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "fatigue/spectral/stress_blocks/sn_segments.h"

namespace kf = kalbro::fatigue;

TEST(StressBlockFactors, WeibullBlocks) {
    struct Case {
        std::int32_t i, n;
        float h, want;
    };
    const Case table[] = {
        {1, 1, 1.1f, std::pow(0.5f, 1.0f / 1.1f)},
        {1, 1, 0.8f, std::pow(0.5f, 1.0f / 0.8f)},
        {8, 8, 1.1f, std::pow(0.5f / 8.0f, 1.0f / 1.1f)},
        {1, 4, 1.0f, 0.875f},
        {3, 4, 2.0f, std::sqrt(0.375f)},
        {0, 4, 1.0f, 0.0f},
        {5, 4, 1.0f, 0.0f},
        {1, 4, 0.0f, 0.0f},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << c.i << " of " << c.n << " h " << c.h);
        float f = -1.0f;
        kf::KBSBRW(c.i, c.n, 8.0f, c.h, f);
        EXPECT_FLOAT_EQ(f, c.want);
    }
}

TEST(StressBlockFactors, HistogramInterpolationAndBeyondTheLastPoint) {
    // Stress 1 at no cycles down to 0.2 at 10^6 cycles.
    const std::vector<float> x = {0.0f, 2.0f, 6.0f}, y = {1.0f, 0.8f, 0.2f};
    struct Case {
        std::int32_t i, n;
        float X, want;
    };
    const Case table[] = {
        {1, 4, 8.0f, 0.9f},     // d = 1: first interval
        {2, 4, 8.0f, 0.65f},    // d = 3
        {3, 4, 8.0f, 0.35f},    // d = 5
        {4, 4, 8.0f, 0.05f},    // d = 7: the last interval extended
        {1, 1, 2.0f, 0.9f},     // d = 1
        {1, 2, 0.5f, 0.9875f},  // d = 0.125, the first abscissa not below it is the second
    };
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << c.i << " of " << c.n);
        float f = -1.0f;
        kf::KBSBRH(c.i, c.n, c.X, 3, x, y, f);
        EXPECT_NEAR(f, c.want, 1e-6f);
    }
    float f = -1.0f;
    kf::KBSBRH(1, 1, 8.0f, 1, x, y, f);
    EXPECT_EQ(f, 1.0f);
    kf::KBSBRH(1, 1, 8.0f, 0, x, y, f);
    EXPECT_EQ(f, 0.0f);
}

// The n blocks of X log cycles carry 10^X cycles in all, not n 10^(X/n).
TEST(StressBlockCycles, BlocksSumToTheDistributionsCycles) {
    for (std::int32_t n : {1, 2, 4, 8, 20}) {
        SCOPED_TRACE(n);
        double sum = 0.0;
        for (std::int32_t i = 1; i <= n; ++i) {
            const double c = kf::StressBlockCycles(i, n, 8.0f);
            EXPECT_GT(c, 0.0);
            sum += c;
        }
        EXPECT_NEAR(sum / 1.0e8, 1.0, 1e-12);
    }
    EXPECT_DOUBLE_EQ(kf::StressBlockCycles(1, 1, 8.0f), 1.0e8);
    EXPECT_NEAR(kf::StressBlockCycles(2, 2, 8.0f), 1.0e8 - 1.0e4, 1e-6);
    EXPECT_EQ(kf::StressBlockCycles(0, 2, 8.0f), 0.0);
    EXPECT_EQ(kf::StressBlockCycles(3, 2, 8.0f), 0.0);
}

namespace {
std::array<float, 9> Segments(const std::array<float, 10>& parameters, std::int32_t& count) {
    std::array<float, 9> s{};
    kf::fd_snseg(parameters, s, count);
    return s;
}
}  // namespace

TEST(StressBlockDamage, OneBlockOneSegmentByHand) {
    std::int32_t count = 0;
    const std::array<float, 9> seg = Segments({3, 0, 0, 12, 0, 0, 0, 0, 0, 0}, count);
    const std::array<float, 2> probabilities = {0.5f, 0.5f};
    const std::array<float, 2> logCycles = {6.0f, -1.0f};  // direction 2 has no external load
    const kf::StressBlockRun run{count, seg, 1, probabilities, logCycles};
    // Method 2: n_b / N = 1e6 * 100^3 / 1e12 = 1.
    const std::array<float, 2> stresses = {100.0f, 50.0f};
    std::array<float, 2> damages{-1, -1};
    float total = -1.0f;
    kf::KBSBDB(run, stresses, damages, total);
    EXPECT_FLOAT_EQ(damages[0], 1.0f);
    EXPECT_EQ(damages[1], 0.0f);
    EXPECT_FLOAT_EQ(total, 1.0f);
    // Method 1: six columns per block; the block sum and the total.
    std::array<float, 12> six{};
    six[0] = 100.0f;
    six[3] = 50.0f;
    std::array<float, 12> columns{};
    std::array<float, 2> blocks{};
    kf::KBSBDA(run, six, columns, blocks, total);
    EXPECT_FLOAT_EQ(columns[0], 1.0f);
    EXPECT_FLOAT_EQ(columns[3], 0.125f);
    EXPECT_FLOAT_EQ(blocks[0], 1.125f);
    EXPECT_EQ(blocks[1], 0.0f);
    EXPECT_FLOAT_EQ(total, 1.125f);
    // A direction without probability is not counted: the loaded direction is then the first.
    const std::array<float, 2> secondOnly = {0.0f, 1.0f}, secondLoaded = {-1.0f, 6.0f};
    kf::KBSBDB({count, seg, 1, secondOnly, secondLoaded}, stresses, damages, total);
    EXPECT_FLOAT_EQ(damages[0], 1.0f);
    EXPECT_FLOAT_EQ(total, 1.0f);
    // No external load: no damage.
    const std::array<float, 2> none = {-1.0f, -1.0f};
    kf::KBSBDB({count, seg, 1, probabilities, none}, stresses, damages, total);
    EXPECT_EQ(total, 0.0f);
}

TEST(StressBlockDamage, TwoBlocksOnTwoSegmentsAndTheLowerEnd) {
    // m1 = 3 above S1 = 50 (log a 12), m2 = 5 below (log a2 = 12 + 2 log 50 so the curve is
    // continuous), nothing below S2 = 20.
    const float loga2 = 12.0f + 2.0f * std::log10(50.0f);
    std::int32_t count = 0;
    const std::array<float, 9> seg = Segments({3, 50, 0, 12, 5, 20, 0, loga2, 0, 0}, count);
    ASSERT_EQ(count, 2);
    const std::array<float, 1> probabilities = {1.0f}, logCycles = {8.0f};
    const kf::StressBlockRun run{count, seg, 2, probabilities, logCycles};
    const std::array<float, 2> stresses = {100.0f, 40.0f};
    std::array<float, 2> damages{};
    float total = 0.0f;
    kf::KBSBDB(run, stresses, damages, total);
    const double first = 1.0e4 * std::pow(100.0, 3) / 1.0e12;
    const double second = (1.0e8 - 1.0e4) * std::pow(40.0, 5) / std::pow(10.0, static_cast<double>(loga2));
    EXPECT_NEAR(damages[0] / first, 1.0, 1e-5);
    EXPECT_NEAR(damages[1] / second, 1.0, 1e-5);
    EXPECT_NEAR(total / (first + second), 1.0, 1e-5);
    const std::array<float, 2> below = {10.0f, 19.0f};
    kf::KBSBDB(run, below, damages, total);
    EXPECT_EQ(total, 0.0f);
}
