// Grid spectra: response spectrum, resampling and trapezoidal moments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "fatigue/spectral/spectra/grid_spectra.h"

namespace kf = kalbro::fatigue;

namespace {

TEST(GridSpectra, MomentsOfASimpleSpectrum) {
    // S = 1 on 0..2 (three points): m0 = 2, m2 = trapezoid of w^2 = 3.
    const std::vector<float> w = {0.0f, 1.0f, 2.0f}, s = {1.0f, 1.0f, 1.0f};
    const kf::GridMoments m = kf::WVMOMS(3, w, w, s);
    EXPECT_FLOAT_EQ(m.m0, 2.0f);
    EXPECT_FLOAT_EQ(m.m1, 2.0f);
    EXPECT_FLOAT_EQ(m.m2, 3.0f);
    EXPECT_FLOAT_EQ(m.m4, 9.0f);
    EXPECT_FLOAT_EQ(m.hs, 4.0f * std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(m.tz, 6.2831855f * std::sqrt(2.0f / 3.0f));
    EXPECT_FLOAT_EQ(m.bandwidth, std::sqrt(1.0f - 9.0f / 18.0f));
}

TEST(GridSpectra, ZeroAndNaNSpectra) {
    const std::vector<float> w = {0.5f, 1.0f, 1.5f};
    const kf::GridMoments z = kf::WVMOMS(3, w, w, std::vector<float>{0, 0, 0});
    EXPECT_EQ(z.m0, 0.0f);
    EXPECT_EQ(z.hs, 0.0f);
    EXPECT_EQ(z.tz, 0.0f);
    EXPECT_EQ(z.bandwidth, 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const kf::GridMoments n = kf::WVMOMS(3, w, w, std::vector<float>{1, nan, 1});
    EXPECT_TRUE(std::isnan(n.m0));
    EXPECT_TRUE(std::isnan(n.hs));
    EXPECT_TRUE(std::isnan(n.tz));
    const kf::GridMoments one = kf::WVMOMS(1, w, w, std::vector<float>{1, 1, 1});
    EXPECT_EQ(one.m0, 0.0f);
}

TEST(GridSpectra, ResponseSpectrumWalk) {
    const std::vector<float> tf = {1.0f, 2.0f}, amp = {1.0f, 3.0f};
    const std::vector<float> grid = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f}, wave = {2, 2, 2, 2, 2};
    std::vector<float> out(5, -1.0f);
    ASSERT_EQ(kf::WVRSPC(2, tf, amp, 5, grid, wave, out), 0);
    // Below the first frequency 0; |H| linear (1, 2, 3) squared times 2; beyond 0.
    EXPECT_EQ(out, (std::vector<float>{0, 2, 8, 18, 0}));
    // A grid that starts above the last frequency.
    const std::vector<float> high = {3, 4, 5};
    std::vector<float> o2(3, -1.0f);
    ASSERT_EQ(kf::WVRSPC(2, tf, amp, 3, high, wave, o2), 0);
    EXPECT_EQ(o2, (std::vector<float>{0, 0, 0}));
    // The first grid point that is not below the range, when it is not the
    // first grid point, takes |H_1|^2.
    const std::vector<float> g3 = {0.6f, 1.2f, 1.8f};
    std::vector<float> o3(3);
    ASSERT_EQ(kf::WVRSPC(2, tf, amp, 3, g3, wave, o3), 0);
    EXPECT_EQ(o3[0], 0.0f);
    EXPECT_FLOAT_EQ(o3[1], 2.0f);
    EXPECT_FLOAT_EQ(o3[2], 2.0f * 2.6f * 2.6f);
    std::vector<float> small(2);
    EXPECT_EQ(kf::WVRSPC(2, tf, amp, 5, grid, wave, small), -1);
}

TEST(GridSpectra, Resampling) {
    const std::vector<float> x = {1.0f, 3.0f};
    const std::vector<double> y = {10.0, 30.0};
    const std::vector<float> grid = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    std::vector<float> out(5, -1.0f);
    ASSERT_EQ(kf::WVRGRD(2, x, y, 5, grid, out), 0);
    EXPECT_EQ(out, (std::vector<float>{0, 10, 20, 30, 0}));
}

// The response spectra of a direction are formed from its squared amplitudes prepared once and
// their moments summed several at a time; every number must be the one of WVRSPC and WVMOMS,
// bit for bit, whatever the grid (equal or uneven steps, powers of other abscissae as with a
// forward speed, transfer frequencies inside or beyond the grid) and the number of spectra.
TEST(GridSpectra, PreparedFormsGiveTheNumbersOfTheRoutines) {
    struct Case {
        const char* what;
        float grid_from, grid_to;
        float freq_from, freq_to;
        bool uneven, other_powers;
        int spectra;
    };
    const Case cases[] = {
        {"transfer inside the grid", 0.05f, 3.0f, 0.2f, 2.0f, false, false, 5},
        {"transfer beyond the grid", 0.3f, 1.5f, 0.1f, 2.5f, false, false, 1},
        {"uneven grid, encounter powers", 0.05f, 3.0f, 0.2f, 2.0f, true, true, 6},
        {"one spectrum beside three", 0.05f, 2.0f, 0.05f, 2.0f, true, false, 4},
    };
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const Case& c : cases) {
        constexpr int kGrid = 201, kFrequencies = 25;
        std::vector<float> grid(kGrid), powers(kGrid), freq(kFrequencies), amp(kFrequencies);
        for (int j = 0; j < kGrid; ++j) {
            const float t = static_cast<float>(j) / (kGrid - 1);
            grid[j] = c.grid_from + (c.grid_to - c.grid_from) * (c.uneven ? t * t : t);
            powers[j] = c.other_powers ? grid[j] * (1.0f + 0.3f * unit(random)) : grid[j];
        }
        for (int i = 0; i < kFrequencies; ++i) {
            freq[i] = c.freq_from + (c.freq_to - c.freq_from) * static_cast<float>(i) / (kFrequencies - 1);
            amp[i] = 100.0f * unit(random);
        }
        kf::SquaredAmplitudes squared;
        ASSERT_EQ(kf::GridSquaredAmplitudes(kFrequencies, freq, amp, kGrid, grid, squared), 0) << c.what;
        kf::GridMomentWeights weights;
        kf::PrepareGridMomentWeights(kGrid, grid, powers, weights);
        std::vector<std::vector<float>> expected(c.spectra), formed(c.spectra);
        std::vector<std::span<const float>> spans;
        for (int q = 0; q < c.spectra; ++q) {
            std::vector<float> wave(kGrid);
            for (float& y : wave) y = 3.0f * unit(random);
            expected[q].assign(kGrid, -1.0f);
            formed[q].assign(kGrid, -1.0f);
            ASSERT_EQ(kf::WVRSPC(kFrequencies, freq, amp, kGrid, grid, wave, expected[q]), 0);
            ASSERT_EQ(kf::GridResponseSpectrum(squared, wave, formed[q]), 0);
            for (int j = 0; j < kGrid; ++j)
                ASSERT_TRUE(same(formed[q][j], expected[q][j])) << c.what << " spectrum " << q << " point " << j;
            spans.push_back(formed[q]);
        }
        std::vector<kf::GridMoments> together(c.spectra);
        kf::WVMOMS(weights, spans, together);
        for (int q = 0; q < c.spectra; ++q) {
            const kf::GridMoments want = kf::WVMOMS(kGrid, grid, powers, expected[q]);
            const kf::GridMoments alone = kf::WVMOMS(weights, expected[q]);
            for (const kf::GridMoments& got : {together[q], alone}) {
                EXPECT_TRUE(same(got.m0, want.m0) && same(got.m1, want.m1) && same(got.m2, want.m2) &&
                            same(got.m4, want.m4) && same(got.hs, want.hs) && same(got.tz, want.tz) &&
                            same(got.bandwidth, want.bandwidth))
                    << c.what << " spectrum " << q << ": m0 " << got.m0 << " against " << want.m0;
            }
        }
    }
}

// The response spectra and their moments formed in one pass are the two steps' numbers bit for
// bit (every response ordinate and every moment and measure): transfer functions inside, around
// and beyond the grid (the run of points taken starts late, ends early, or covers the grid), a
// squared amplitude with a gap (not one run), no point taken, from one to nine spectra (the
// groups of four and what is left), wave ordinates with zeros of both signs, an infinity and a
// NaN, weights of another grid, and a wave spectrum shorter than the grid.
TEST(GridSpectra, ResponseMomentsInOnePassGiveTheTwoStepsNumbers) {
    struct Case {
        const char* what;
        float grid_from, grid_to, freq_from, freq_to;
        int spectra;
        bool gap, odd_ordinates, other_weights, short_wave;
    };
    const Case cases[] = {
        {"transfer inside the grid", 0.05f, 3.0f, 0.2f, 2.0f, 9, false, false, false, false},
        {"transfer beyond the grid", 0.3f, 1.5f, 0.1f, 2.5f, 4, false, false, false, false},
        {"grid on the transfer frequencies", 0.2f, 2.0f, 0.2f, 2.0f, 5, false, false, false, false},
        {"one spectrum", 0.05f, 3.0f, 0.2f, 2.0f, 1, false, false, false, false},
        {"two spectra", 0.05f, 3.0f, 0.2f, 2.0f, 2, false, true, false, false},
        {"three spectra, odd ordinates", 0.05f, 3.0f, 0.2f, 2.0f, 7, false, true, false, false},
        {"no point taken", 2.5f, 3.0f, 0.2f, 2.0f, 6, false, false, false, false},
        {"a gap in the points taken", 0.05f, 3.0f, 0.2f, 2.0f, 6, true, false, false, false},
        {"weights of another grid", 0.05f, 3.0f, 0.2f, 2.0f, 3, false, false, true, false},
        {"a short wave spectrum", 0.05f, 3.0f, 0.2f, 2.0f, 5, false, false, false, true},
    };
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937 random(13);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int nonZero = 0;
    for (const Case& c : cases) {
        constexpr int kGrid = 201, kFrequencies = 25;
        std::vector<float> grid(kGrid), freq(kFrequencies), amp(kFrequencies);
        for (int j = 0; j < kGrid; ++j)
            grid[j] = c.grid_from + (c.grid_to - c.grid_from) * static_cast<float>(j) / (kGrid - 1);
        for (int i = 0; i < kFrequencies; ++i) {
            freq[i] = c.freq_from + (c.freq_to - c.freq_from) * static_cast<float>(i) / (kFrequencies - 1);
            amp[i] = 100.0f * unit(random);
        }
        kf::SquaredAmplitudes squared;
        ASSERT_EQ(kf::GridSquaredAmplitudes(kFrequencies, freq, amp, kGrid, grid, squared), 0) << c.what;
        if (c.gap) {
            for (int j = 60; j < 70; ++j) squared.taken[j] = 0;
            squared.one_run = false;
        }
        kf::GridMomentWeights weights;
        kf::PrepareGridMomentWeights(c.other_weights ? kGrid - 1 : kGrid, grid, grid, weights);
        std::vector<std::vector<float>> waves(c.spectra), want(c.spectra), got(c.spectra);
        std::vector<std::span<const float>> waveSpans;
        std::vector<std::span<float>> gotSpans;
        for (int q = 0; q < c.spectra; ++q) {
            waves[q].resize(c.short_wave && q == 2 ? kGrid - 1 : kGrid);
            for (float& y : waves[q]) y = 3.0f * unit(random);
            if (c.odd_ordinates) {
                waves[q][q % 7] = -0.0f;
                waves[q][100 + q] = 0.0f;
                if (q == 1) waves[q][150] = std::numeric_limits<float>::infinity();
                if (q == 2) waves[q][40] = std::numeric_limits<float>::quiet_NaN();
            }
            want[q].assign(kGrid, -1.0f);
            got[q].assign(kGrid, -1.0f);
            waveSpans.push_back(waves[q]);
            gotSpans.push_back(got[q]);
        }
        std::vector<kf::GridMoments> moments(c.spectra);
        kf::GridResponseMoments(squared, weights, waveSpans, gotSpans, moments);
        for (int q = 0; q < c.spectra; ++q) {
            kf::GridResponseSpectrum(squared, waves[q], want[q]);
            for (int j = 0; j < kGrid; ++j)
                ASSERT_TRUE(same(got[q][j], want[q][j]))
                    << c.what << " spectrum " << q << " point " << j << ": " << got[q][j] << " against " << want[q][j];
            const kf::GridMoments m = kf::WVMOMS(weights, want[q]);
            const kf::GridMoments& g = moments[q];
            EXPECT_TRUE(same(g.m0, m.m0) && same(g.m1, m.m1) && same(g.m2, m.m2) && same(g.m4, m.m4) &&
                        same(g.hs, m.hs) && same(g.tz, m.tz) && same(g.bandwidth, m.bandwidth))
                << c.what << " spectrum " << q << ": m0 " << g.m0 << " against " << m.m0 << ", m4 " << g.m4
                << " against " << m.m4;
            if (m.m0 > 0.0f && std::isfinite(m.m4)) ++nonZero;
        }
    }
    // The table reaches the sums, not only their zeros.
    EXPECT_GT(nonZero, 30);
}

// The walk over a grid is made once for the transfer amplitudes of every direction; the squared
// amplitudes through it must be those of the direct walk, bit for bit, with the same points
// taken, for grids inside, around and beyond the transfer frequencies, a single frequency, a
// repeated frequency (an interval of no width) and a grid of one point. A walk made for other
// frequencies or another grid is not taken.
TEST(GridSpectra, TheWalkMadeOnceGivesTheSquaredAmplitudesOfTheDirectWalk) {
    struct Case {
        const char* what;
        std::vector<float> freq, grid;
    };
    auto spaced = [](float from, float to, int count) {
        std::vector<float> v(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            v[static_cast<std::size_t>(i)] =
                count > 1 ? from + (to - from) * static_cast<float>(i) / (count - 1) : from;
        return v;
    };
    const std::vector<Case> cases = {
        {"transfer inside the grid", spaced(0.2f, 2.0f, 25), spaced(0.05f, 3.0f, 201)},
        {"grid inside the transfer", spaced(0.1f, 2.5f, 25), spaced(0.3f, 1.5f, 201)},
        {"grid on the frequencies", spaced(0.2f, 2.0f, 10), spaced(0.2f, 2.0f, 19)},
        {"a single frequency on the grid", {1.0f}, spaced(0.5f, 1.5f, 11)},
        {"a repeated frequency", {0.5f, 1.0f, 1.0f, 1.5f}, spaced(0.25f, 2.0f, 36)},
        {"grid beyond the transfer", spaced(0.2f, 1.0f, 5), spaced(1.5f, 3.0f, 7)},
        {"grid of one point", spaced(0.2f, 1.0f, 5), {0.6f}},
    };
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.freq.size()), m = static_cast<int>(c.grid.size());
        kf::GridWalk walk;
        ASSERT_EQ(kf::PrepareGridWalk(n, c.freq, m, c.grid, walk), 0) << c.what;
        ASSERT_TRUE(kf::GridWalkFits(walk, n, c.freq, m, c.grid)) << c.what;
        for (int direction = 0; direction < 3; ++direction) {
            std::vector<float> amp(c.freq.size());
            for (float& a : amp) a = 50.0f * unit(random);
            kf::SquaredAmplitudes want, got;
            ASSERT_EQ(kf::GridSquaredAmplitudes(n, c.freq, amp, m, c.grid, want), 0) << c.what;
            got.values.assign(3, -1.0f);  // an earlier direction's values are replaced
            ASSERT_EQ(kf::GridSquaredAmplitudes(walk, amp, got), 0) << c.what;
            EXPECT_EQ(got.points, want.points) << c.what;
            EXPECT_EQ(got.taken, want.taken) << c.what;
            EXPECT_EQ(got.one_run, want.one_run) << c.what;
            EXPECT_EQ(got.first, want.first) << c.what;
            EXPECT_EQ(got.last, want.last) << c.what;
            ASSERT_EQ(got.values.size(), want.values.size()) << c.what;
            for (std::size_t j = 0; j < want.values.size(); ++j)
                ASSERT_TRUE(same(got.values[j], want.values[j]))
                    << c.what << " point " << j << ": " << got.values[j] << " against " << want.values[j];
        }
        std::vector<float> other_grid = c.grid, other_freq = c.freq;
        other_grid.back() += 0.125f;
        other_freq.front() -= 0.0625f;
        EXPECT_FALSE(kf::GridWalkFits(walk, n, c.freq, m, other_grid)) << c.what;
        EXPECT_FALSE(kf::GridWalkFits(walk, n, other_freq, m, c.grid)) << c.what;
        if (m > 1) {
            EXPECT_FALSE(kf::GridWalkFits(walk, n, c.freq, m - 1, c.grid)) << c.what;
        }
    }
    // Amplitudes fewer than the walk's frequencies are refused.
    kf::GridWalk walk;
    const std::vector<float> freq = spaced(0.2f, 1.0f, 5), grid = spaced(0.2f, 1.0f, 9);
    ASSERT_EQ(kf::PrepareGridWalk(5, freq, 9, grid, walk), 0);
    kf::SquaredAmplitudes squared;
    EXPECT_EQ(kf::GridSquaredAmplitudes(walk, std::vector<float>(4, 1.0f), squared), -1);
}

}  // namespace
