// Rainflow counting (ASTM E1049-85 worked example, sines, plateaus), the
// simulated series and its damage against the narrow-band closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numerics/numerical_library.h"
#include "fatigue/spectral/stress_blocks/rainflow.h"
#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "fatigue/spectral/message_capture.h"

namespace kf = kalbro::fatigue;
namespace ts = kalbro::testing_support;

namespace {

// Checks the rainflow counter rfcdam on hand-made series, and fd_rfcdam, which fills a series of
// 2^n values from a spectrum and returns its damage. The counting tests mainly go through count(),
// which builds the SN segments with one_slope(), calls rfcdam and sorts the returned ranges;
// simulate() does the same job for fd_rfcdam. Expected results are worked out independently, by a
// stack-based reference count, a direct Fourier sum and closed-form moments and damage. Message
// capture is started before each test, because the refusal tests look up the text that was issued.
class Rainflow : public ::testing::Test {
protected:
    void SetUp() override { ts::StartMessageCapture(); }
};

constexpr double kPi = 3.14159265358979323846;

// One-slope curve m, log a, with no cut-off (m2 = 0 and S1 = 0).
std::array<float, 9> one_slope(float m, float loga) {
    // Just the first slope and its intercept are set, so fd_snseg gives one segment ending at
    // stress 0 and no range is dropped as too small. The segment count is not returned; callers
    // pass 1 themselves.
    const std::array<float, 10> p = {m, 0.0f, 0.0f, loga, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::array<float, 9> seg{};
    int32_t count = 0;
    kf::fd_snseg(p, seg, count);
    return seg;
}

// The status starts at -9, a value no test expects, so a call that leaves it unset fails the check
// for 0.
struct Count {
    float damage = 0;
    int32_t cycles = 0, zero = 0, peaks = 0, status = -9;
    std::vector<float> ranges;
};

// Runs rfcdam over the whole series with a one-segment curve. The range buffer has four entries
// more than the series has samples and is prefilled with -1, which cannot be mistaken for a range.
Count count(const std::vector<float>& x, float dt = 1.0f, float m = 3.0f, float loga = 12.0f) {
    Count c;
    c.ranges.assign(x.size() + 4, -1.0f);
    const auto seg = one_slope(m, loga);
    kf::rfcdam(x, static_cast<int32_t>(x.size()), dt, 1, seg, 1.0f, c.damage, c.cycles, 1, c.ranges, c.zero, c.peaks,
               c.status);
    // Entries beyond the cycle count are still filler and are cut off; a negative count is taken
    // as 0 so that the cast cannot produce a huge size. Sorting lets tests compare ranges without
    // depending on the order in which cycles close.
    c.ranges.resize(static_cast<std::size_t>(std::max(c.cycles, 0)));
    std::sort(c.ranges.begin(), c.ranges.end());
    return c;
}

TEST_F(Rainflow, AstmWorkedExampleRepeatingHistory) {
    // The example history inside a series that starts and ends at 0, so that
    // its first and last reversals are interior points.
    const std::vector<float> x = {0, -2, 1, -3, 5, -1, 3, -4, 4, -2, 0};
    // Starting from 5, the reversals close -1 to 3 (range 4), -2 to 1 (3), -3 to 4 (7) and finally
    // 5 to -4 (9).
    const Count c = count(x, 0.5f);
    ASSERT_EQ(c.status, 0);
    EXPECT_EQ(c.ranges, (std::vector<float>{3, 4, 7, 9}));
    // Damage = sum S^m / 10^(log a) / (N dt).
    const double expected = (27.0 + 64.0 + 343.0 + 729.0) / 1e12 / (11 * 0.5);
    // The sum is 1163 and the duration 11 x 0.5 = 5.5, counting samples and not intervals, which
    // gives about 2.11e-10. The tolerance must be relative: an absolute 1e-6 would accept a damage
    // of zero.
    EXPECT_NEAR(c.damage, expected, 1e-6 * expected);
}

// Reference count of ASTM E1049-85 5.4.5 (repeating histories): the
// reversals, taken as periodic, start at the largest magnitude; every cycle
// is then closed as a full cycle.
std::vector<float> repeating_history_count(const std::vector<float>& reversals) {
    // Needs at least one reversal, since an empty list would make the modulo below divide by zero.
    // On equal magnitudes the first one stays the start.
    const std::size_t n = reversals.size();
    std::size_t start = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (std::fabs(reversals[i]) > std::fabs(reversals[start])) start = i;
    std::vector<float> seq;
    // Runs to k = n inclusive, so the starting reversal is appended again and closes the period.
    for (std::size_t k = 0; k <= n; ++k) seq.push_back(reversals[(start + k) % n]);
    // Reversals of the rotated history (the junction may be monotonic).
    std::vector<float> rev;
    // Joining the end to the beginning can leave equal neighbours or three points in one
    // direction. Equal values are skipped, and a positive product of successive steps means the
    // direction has not changed, so the last point is moved on: 1, 3, 4 becomes 1, 4.
    for (float v : seq) {
        if (!rev.empty() && v == rev.back()) continue;
        if (rev.size() >= 2 && (rev.back() - rev[rev.size() - 2]) * (v - rev.back()) > 0) {
            rev.back() = v;
            continue;
        }
        rev.push_back(v);
    }
    std::vector<float> stack, ranges;
    for (float v : rev) {
        stack.push_back(v);
        // The older range y closes once the newest range x is at least as large. Its two points
        // are removed and the newest point stays: with 5, -1, 3, -4 on the stack, x = 7 and y = 4,
        // so 4 is recorded and 5, -4 remain. The loop repeats because the removal can expose
        // another closed range.
        while (stack.size() >= 3) {
            const std::size_t t = stack.size() - 1;
            const float x = std::fabs(stack[t] - stack[t - 1]);
            const float y = std::fabs(stack[t - 1] - stack[t - 2]);
            if (x < y) break;
            ranges.push_back(y);
            stack.erase(stack.end() - 3, stack.end() - 1);
        }
    }
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

TEST_F(Rainflow, EqualsTheRepeatingHistoryCountOnRandomHistories) {
    // The fixed seed makes a failing history reproducible from its printed index.
    kf::Ran2State g;
    kf::Ran2Start(g, 2024);
    for (int history = 0; history < 2000; ++history) {
        // Alternating reversals with integer values (ties included).
        const int reversal_count = 3 + static_cast<int>(kf::RAN2(g) * 12);
        std::vector<float> rev;
        // Start values are the integers -4 to 4 and steps are 1 to 6. A step is never 0, so the
        // points really alternate, and small integers are exact in float, which allows the ranges
        // to be compared for equality.
        float v = std::floor(kf::RAN2(g) * 9) - 4;
        bool up = kf::RAN2(g) < 0.5f;
        for (int i = 0; i < reversal_count; ++i) {
            rev.push_back(v);
            const float step = 1 + std::floor(kf::RAN2(g) * 6);
            v = up ? v + step : v - step;
            up = !up;
        }
        // The series: the reversals between two end samples that make the first
        // and the last reversal interior turning points.
        std::vector<float> x;
        // A first reversal that is a peak gets an end sample 100 below it, a valley one 100 above.
        // The reference count sees just the reversals, so the test also requires that these end
        // samples add no range of their own.
        x.push_back(rev[0] + (rev[0] > rev[1] ? -100.0f : 100.0f));
        x.insert(x.end(), rev.begin(), rev.end());
        const float last = rev.back(), before = rev[rev.size() - 2];
        x.push_back(last + (last > before ? -100.0f : 100.0f));
        const Count c = count(x);
        ASSERT_EQ(c.status, 0);
        ASSERT_EQ(c.ranges, repeating_history_count(rev)) << "history " << history;
    }
}

TEST_F(Rainflow, SineOfPPeriodsGivesPCycles) {
    // With 40 samples per period the crest and trough fall on samples 10 and 30, so the sampled
    // range is the full 2 x 2.5 = 5.
    for (int periods : {1, 2, 5, 13}) {
        std::vector<float> x;
        const int per = 40;
        for (int i = 0; i <= periods * per; ++i) x.push_back(static_cast<float>(2.5 * std::sin(2.0 * kPi * i / per)));
        const Count c = count(x);
        ASSERT_EQ(c.status, 0);
        EXPECT_EQ(c.cycles, periods) << periods;
        for (float r : c.ranges) EXPECT_NEAR(r, 5.0f, 1e-5f);
        EXPECT_EQ(c.peaks, periods);
    }
}

TEST_F(Rainflow, PlateausCountAsOneSample) {
    // The interior reversals are 1, 0, 1. Taken as periodic they close one cycle of range 1; the
    // repeated samples must not add cycles of range 0.
    const Count c = count({0, 1, 1, 0, 1, 1, 0});
    ASSERT_EQ(c.status, 0);
    EXPECT_EQ(c.ranges, (std::vector<float>{1}));
    EXPECT_GT(c.damage, 0.0f);
}

TEST_F(Rainflow, NoCyclesCases) {
    // A single point, two points, a constant and a rising series have no interior turning point,
    // so this must be a normal result with status 0 and not a refusal.
    for (const auto& x : std::vector<std::vector<float>>{{1}, {1, 2}, {3, 3, 3, 3}, {1, 2, 3, 4}}) {
        const Count c = count(x);
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.cycles, 0);
        EXPECT_EQ(c.damage, 0.0f);
    }
}

TEST_F(Rainflow, RefusedInputs) {
    const auto seg = one_slope(3, 12);
    // The outputs start at 5 so that the check for zero damage proves the refusal writes it.
    float d = 5;
    int32_t cyc = 5, z = 5, pk = 5, st = 0;
    std::vector<float> ranges(8);
    const std::vector<float> nan_series = {0, 1, std::numeric_limits<float>::quiet_NaN(), 0};
    kf::rfcdam(nan_series, 4, 1.0f, 1, seg, 1.0f, d, cyc, 0, ranges, z, pk, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(d, 0.0f);
    EXPECT_TRUE(ts::MessageSeen("/rfcdam/ STRESS SERIES VALUE IS NOT A FINITE NUMBER"));
    kf::rfcdam(nan_series, 0, 1.0f, 1, seg, 1.0f, d, cyc, 0, ranges, z, pk, st);
    EXPECT_EQ(st, 1);
    kf::rfcdam(nan_series, 9, 1.0f, 1, seg, 1.0f, d, cyc, 0, ranges, z, pk, st);
    EXPECT_EQ(st, 1);  // more points than the series holds
}

TEST_F(Rainflow, RangeCopyStopsAtCapacityAndReportsTheFullCount) {
    std::vector<float> x;
    // Ten periods of eight samples. The phase puts the nearest sample 0.3 rad from each crest, so
    // the ranges are 2 cos 0.3 = 1.91, above the limit of 1.8 used below.
    for (int i = 0; i <= 10 * 8; ++i) x.push_back(static_cast<float>(std::sin(2 * kPi * i / 8 + 0.3)));
    const auto seg = one_slope(3, 12);
    // Room for three ranges while ten cycles are counted; the full count must still be returned.
    std::vector<float> ranges(3, -1.0f);
    float d = 0;
    int32_t cyc = 0, z = 0, pk = 0, st = -1;
    kf::rfcdam(x, static_cast<int32_t>(x.size()), 1.0f, 1, seg, 1.0f, d, cyc, 1, ranges, z, pk, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(cyc, 10);
    for (float r : ranges) EXPECT_GT(r, 1.8f);
    // One crossing per period is counted; upward and downward crossings together would give 20.
    EXPECT_EQ(z, 10);
}

TEST_F(Rainflow, GeneratorSequenceAndSeeds) {
    kf::Ran2State g;
    kf::Ran2Start(g, 123456);
    EXPECT_NEAR(kf::RAN2(g), 0.8767186f, 1e-7f);
    EXPECT_NEAR(kf::RAN2(g), 0.2420069f, 1e-7f);
    EXPECT_NEAR(kf::RAN2(g), 0.1895816f, 1e-7f);
    // A very negative seed still gives numbers in (0, 1).
    kf::Ran2Start(g, -200000);
    // Both limits are strict. The random histories above rely on a value below 1 to keep their
    // integer draws in range.
    for (int i = 0; i < 1000; ++i) {
        const float u = kf::RAN2(g);
        ASSERT_GT(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

struct Simulation {
    std::vector<float> series, ranges;
    float damage = 0;
    int32_t cycles = 0, status = -9;
};

// Allocates the 2^n values that fd_rfcdam fills, for example 1024 for n = 10. A negative n is
// raised to 0 for the allocation because shifting by a negative count is undefined; fd_rfcdam
// still receives the original n.
Simulation simulate(const std::vector<float>& s, const std::vector<float>& w, int32_t n, int32_t seed, float dt,
                    const std::array<float, 9>& seg) {
    Simulation r;
    r.series.assign(static_cast<std::size_t>(1) << std::max(n, 0), 0.0f);
    r.ranges.assign(4, 0.0f);
    kf::fd_rfcdam(s, w, static_cast<int32_t>(s.size()), n, seed, dt, 1, seg, 1.0f, r.damage, r.cycles, 0, r.ranges,
                  r.series, r.status);
    return r;
}

TEST_F(Rainflow, SimulatedSeriesRepeatsAndRefusesBadSizes) {
    const std::vector<float> w = {0.5f, 1.0f, 1.5f};
    const std::vector<float> s = {1.0f, 2.0f, 1.0f};
    const auto seg = one_slope(3, 12);
    // Equal seeds must give bit-identical series and damage, so no generator state may carry over
    // between calls.
    const Simulation a = simulate(s, w, 10, -5, 0.5f, seg);
    const Simulation b = simulate(s, w, 10, -5, 0.5f, seg);
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.series, b.series);
    EXPECT_EQ(a.damage, b.damage);
    const Simulation c = simulate(s, w, 10, -200000, 0.5f, seg);
    EXPECT_EQ(c.status, 0);
    // Calls fd_rfcdam directly, since simulate() would allocate 2^31 floats for the exponent 31.
    for (int32_t bad : {0, 31, -1}) {
        Simulation r;
        r.series.assign(4, 0.0f);
        kf::fd_rfcdam(s, w, 3, bad, 1, 0.5f, 1, seg, 1.0f, r.damage, r.cycles, 0, r.ranges, r.series, r.status);
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_EQ(r.damage, 0.0f);
        ASSERT_FALSE(ts::CapturedMessages().empty());
        const std::string line = ts::CapturedMessages().back();
        EXPECT_NE(line.find("/fd_rfcdam/ STEP EXPONENT "), std::string::npos) << line;
        EXPECT_NE(line.find(std::to_string(bad) + " OUTSIDE 1 TO 30"), std::string::npos) << line;
    }
    // Series array too small for 2^n values.
    Simulation small;
    // An exponent of 10 needs 1024 values and the array holds 100.
    small.series.assign(100, 0.0f);
    kf::fd_rfcdam(s, w, 3, 10, 1, 0.5f, 1, seg, 1.0f, small.damage, small.cycles, 0, small.ranges, small.series,
                  small.status);
    EXPECT_EQ(small.status, 1);
    // A NaN ordinate.
    const std::vector<float> sn = {1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f};
    const Simulation d = simulate(sn, w, 8, 1, 0.5f, seg);
    EXPECT_EQ(d.status, 1);
}

TEST_F(Rainflow, InverseTransformMatchesDirectSum) {
    const int64_t n = 16;
    // Real and imaginary parts alternate for k = 0 to n/2, here 9 pairs or 18 floats.
    std::vector<float> c(2 * (n / 2 + 1));
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = static_cast<float>(std::sin(1.7 * i + 0.2));
    std::vector<float> x(n);
    ASSERT_TRUE(kf::InverseRealTransform(c, n, x));
    for (int64_t t = 0; t < n; ++t) {
        double direct = 0.0;
        // Each k enters once, with no factor 2 and no division by n, which fixes the scaling
        // expected of the transform. At k = 0 and k = n/2 the sine vanishes, so those imaginary
        // parts must have no effect although they are nonzero here.
        for (int64_t k = 0; k <= n / 2; ++k) {
            const double a = 2 * kPi * k * t / n;
            direct += c[2 * k] * std::cos(a) - c[2 * k + 1] * std::sin(a);
        }
        EXPECT_NEAR(x[t], direct, 2e-5) << t;
    }
}

TEST_F(Rainflow, SimulatedVarianceEqualsTheSpectrum) {
    // Smooth band spectrum.
    std::vector<float> w, s;
    for (int i = 0; i <= 200; ++i) {
        const double wi = 0.3 + 0.01 * i;
        w.push_back(static_cast<float>(wi));
        s.push_back(static_cast<float>(std::exp(-std::pow((wi - 1.0) / 0.3, 2))));
    }
    const float dt = 0.25f;
    const int32_t n = 16;
    const auto seg = one_slope(3, 12);
    const Simulation r = simulate(s, w, n, 4711, dt, seg);
    ASSERT_EQ(r.status, 0);
    const int64_t total = int64_t{1} << n;
    const double dw = 6.2831855 / (total * dt);
    double sum_sdw = 0.0;
    // Sums S dw over the harmonics of the series length, leaving out zero frequency and the one at
    // total / 2. Here dw is 2 pi / (65536 x 0.25), about 3.8e-4.
    for (int64_t i = 1; i < total / 2; ++i) {
        const double wi = i * static_cast<double>(static_cast<float>(i) * static_cast<float>(dw)) / i;
        if (wi < w.front() || wi > w.back()) continue;
        // Finds the spectrum interval around wi for linear interpolation. At the last frequency
        // upper_bound returns the end, so b is limited to the last point; the band check above
        // keeps b - 1 from going below 0.
        const auto it = std::upper_bound(w.begin(), w.end(), static_cast<float>(wi));
        const std::size_t b = std::min<std::size_t>(static_cast<std::size_t>(it - w.begin()), w.size() - 1);
        const std::size_t a = b - 1;
        const double si = ((w[b] - wi) * s[a] + (wi - w[a]) * s[b]) / (w[b] - w[a]);
        sum_sdw += si * dw;
    }
    double mean = 0.0, var = 0.0;
    for (float v : r.series) mean += v;
    mean /= static_cast<double>(total);
    for (float v : r.series) var += (v - mean) * (v - mean);
    var /= static_cast<double>(total);
    // Harmonics of the series length are orthogonal over its samples, so the variance is the sum
    // of their own variances whatever the phases. That is why one seed can meet such a tight
    // tolerance.
    EXPECT_NEAR(var, sum_sdw, 1e-4 * sum_sdw);
    // Integrates the spectrum over its own 0.01 grid instead of the harmonics, hence the wider
    // tolerance of 0.5 percent.
    double m0 = 0.0;
    for (std::size_t i = 0; i + 1 < w.size(); ++i) m0 += 0.5 * (w[i + 1] - w[i]) * (s[i] + s[i + 1]);
    EXPECT_NEAR(var, m0, 0.005 * m0);
}

TEST_F(Rainflow, NarrowBandDamageMatchesTheClosedForm) {
    // Flat band 0.9 - 1.1 rad/s; one-slope curve m = 3 without cut-off.
    const std::vector<float> w = {0.9f, 1.1f};
    const std::vector<float> s = {2.0f, 2.0f};
    const float dt = 0.1f;
    const float m = 3.0f, loga = 12.0f;
    const auto seg = one_slope(m, loga);
    // 2^18 samples at 0.1 s last about 26200 s, or some 4200 cycles, enough to keep the random
    // scatter of the damage within the 5 percent allowed.
    const Simulation r = simulate(s, w, 18, 1234, dt, seg);
    ASSERT_EQ(r.status, 0);
    // The moments of the flat band are m0 = 0.4 and m2 = 0.4013, so nu0 is about 0.159 Hz. With
    // Rayleigh distributed amplitudes the damage per second becomes about 1.21e-12.
    const double m0 = 2.0 * 0.2;
    const double m2 = 2.0 * (std::pow(1.1, 3) - std::pow(0.9, 3)) / 3.0;
    const double nu0 = std::sqrt(m2 / m0) / (2.0 * kPi);
    const double closed =
        nu0 * std::pow(2.0 * std::sqrt(2.0 * m0), m) * kalbro::numerics::DGAMMA(1.0 + m / 2.0) / std::pow(10.0, loga);
    const double ratio = r.damage / closed;
    EXPECT_NEAR(ratio, 1.0, 0.05) << "ratio " << ratio;
}

}  // namespace
