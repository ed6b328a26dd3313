// Stress components over the wave phase and the static reduction factor.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fatigue/geometry/stresses/principal_stresses.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"

namespace kf = kalbro::fatigue;

namespace {

// The weld-normal-line choice reads its method from the settings; without a model database it
// is method 0 (sector test).

constexpr double kPi = 3.14159265358979323846;
const std::array<float, 3> kNoWnl = {0, 0, 1};
const std::array<float, 6> kNoStatic = {0, 0, 0, 0, 0, 0};

// Numbers in [-1, 1) from a seeded linear congruential sequence.
struct Uniform {
    std::uint32_t seed;
    float operator()() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) * (1.0 / 16777216.0) * 2.0 - 1.0);
    }
};

// A grid of an odd first level, and one whose second level is finer than the first level's room.
kf::PhaseGrid OddGrid() {
    kf::PhaseGrid odd;
    odd.levels = 3;
    odd.counts = {25, 3, 4, 0, 0, 0, 0, 0};
    odd.steps = {6.2831855f / 25, 6.2831855f / 75, 6.2831855f / 300, 0, 0, 0, 0, 0};
    return odd;
}
kf::PhaseGrid FineGrid() {
    kf::PhaseGrid fine;
    fine.levels = 2;
    fine.counts = {36, 100, 0, 0, 0, 0, 0, 0};
    fine.steps = {6.2831855f / 36, 6.2831855f / 3600, 0, 0, 0, 0, 0, 0};
    return fine;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Comp {
    float value, phase, stat;
    int32_t status;
};

Comp cmmx(std::string_view code, const std::vector<float>& t, int mode = 1, bool stat = false, int outer = 1,
          int inner = 1, const std::array<float, 6>& st = kNoStatic) {
    Comp c{9, 9, 9, 9};
    kf::KBCMMX(outer, inner, code, mode, kf::StandardPhaseGrid(), stat, t, st, c.value, c.phase, c.stat, c.status);
    return c;
}

struct Prin {
    float magnitude = 0, phase = 0;
    std::array<float, 3> p{};
    std::array<double, 9> dc{};
    int32_t index = 0, status = 9;
};

Prin prmx(const std::vector<float>& t, int mode = 1, int wnl = 0, float sector = 30.0f,
          const std::array<float, 3>& dir = kNoWnl) {
    Prin r;
    kf::KBPRMX(wnl, mode, kf::StandardPhaseGrid(), sector, dir, t, r.magnitude, r.p, r.dc, r.phase, r.index, r.status);
    return r;
}

TEST(StressComponents, CodeTableSelfCheck) {
    ASSERT_EQ(kf::kStressComponents.size(), 24u);
    for (const auto& c : kf::kStressComponents) {
        std::string up(c.code);
        for (char& ch : up) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(up, c.upper_case);
        EXPECT_LE(c.code.size(), 8u);
        EXPECT_LE(c.long_form.size(), 8u);
    }
    // The 21-code subset is the 24 less the three Szz codes.
    std::vector<std::string_view> sub;
    for (int i : kf::kStressComponents21) sub.push_back(kf::kStressComponents[i - 1].code);
    std::vector<std::string_view> expect;
    for (const auto& c : kf::kStressComponents)
        if (c.code.find("Szz") == std::string_view::npos) expect.push_back(c.code);
    EXPECT_EQ(sub, expect);
    // The plane-stress subset has no z component at all.
    for (int i : kf::kStressComponents15) {
        const auto code = kf::kStressComponents[i - 1].code;
        EXPECT_EQ(code.find('z'), std::string_view::npos) << code;
    }
}

// The long-term code numbers follow the ten fatigue stress components.
TEST(StressComponents, LongTermCodeNumbersOfTheFatigueComponents) {
    ASSERT_EQ(kf::kLongTermComponentCodes.size(), kf::kFatigueStressComponents.size());
    for (std::size_t i = 0; i < kf::kLongTermComponentCodes.size(); ++i) {
        const auto& c = kf::kLongTermComponentCodes[i];
        EXPECT_EQ(c.number, static_cast<int32_t>(i + 1));
        EXPECT_EQ(c.code, kf::kFatigueStressComponents[i]);
        const int32_t principal = c.code == "Sp1" ? 1 : c.code == "Sp2" ? 2 : c.code == "Sp3" ? 3 : 0;
        EXPECT_EQ(c.principal, principal) << c.code;
    }
}

TEST(StressComponents, PhaseGridOfTheCheckLoops) {
    const kf::PhaseGrid g = kf::StandardPhaseGrid();
    EXPECT_EQ(g.levels, 5);
    const int32_t counts[5] = {36, 3, 3, 4, 1};
    const double deg[5] = {10, 10.0 / 3, 10.0 / 9, 10.0 / 36, 10.0 / 36};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(g.counts[k], counts[k]) << k;
        EXPECT_NEAR(g.steps[k] * 180.0 / kPi, deg[k], 1e-4) << k;
    }
}

// A tensor whose |Sp1| has a lobe narrower than 72 degrees: a coarse first level climbs the
// smaller lobe (1.1811860 at 134 degrees) instead of the largest (1.4052168 at 322.555).
TEST(StressComponents, PhaseSearchFindsTheNarrowLobe) {
    std::vector<float> t(12, 0.0f);
    t[0] = 0.5f, t[1] = 0.3f;    // Sxx
    t[2] = -0.2f, t[3] = -0.3f;  // Syy
    t[6] = 0.9f, t[7] = 0.8f;    // Sxy
    const Prin r = prmx(t);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.magnitude, 1.4052168f, 2e-4f * 1.4052168f);
    double deg = std::fmod(r.phase * 180.0 / kPi + 360.0, 360.0);
    EXPECT_NEAR(deg, 322.555, 0.3);
}

// The largest |Sp1| over the phase by dense sampling, refined around the best sample.
double DenseLargestSp1(const std::vector<float>& t) {
    auto at = [&](double theta) {
        std::array<double, 6> s{};
        for (int i = 0; i < 6; ++i) s[i] = double(t[2 * i]) * std::cos(theta) - double(t[2 * i + 1]) * std::sin(theta);
        std::array<double, 3> p{};
        std::array<double, 9> dc{};
        kf::KBPRIN(s, p, dc);
        return std::fabs(p[0]);
    };
    const int n = 3142;  // 2e-3 rad apart
    double best = -1, best_theta = 0;
    for (int j = 0; j < n; ++j) {
        const double theta = 2 * kPi * j / n;
        const double m = at(theta);
        if (m > best) best = m, best_theta = theta;
    }
    for (int j = -20; j <= 20; ++j) best = std::max(best, at(best_theta + j * 1e-4));
    return best;
}

// Random full and plane-stress tensors (fixed seed) against the dense sampling: the shortfall
// of the search of a grid, the share of tensors more than 2e-4 short and the largest shortfall.
struct Shortfall {
    double share = 0;
    double worst = 0;
};
Shortfall SearchShortfall(const kf::PhaseGrid& grid, int tensors) {
    std::uint32_t seed = 12345u;
    auto uniform = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) * (1.0 / 16777216.0) * 2.0 - 1.0);
    };
    Shortfall out;
    int worse = 0;
    for (int k = 0; k < tensors; ++k) {
        std::vector<float> t(12, 0.0f);
        const bool plane = k % 2 == 1;
        for (int i = 0; i < 6; ++i) {
            if (plane && (i == 2 || i == 4 || i == 5)) continue;  // Szz, Szx, Syz
            t[2 * i] = uniform();
            t[2 * i + 1] = uniform();
        }
        Prin r;
        kf::KBPRMX(0, 1, grid, 30.0f, kNoWnl, t, r.magnitude, r.p, r.dc, r.phase, r.index, r.status);
        const double dense = DenseLargestSp1(t);
        const double short_by = (dense - r.magnitude) / dense;
        out.worst = std::max(out.worst, short_by);
        if (short_by > 2e-4) ++worse;
    }
    out.share = static_cast<double>(worse) / tensors;
    return out;
}

// The search of the check loops finds the largest principal stress; the coarse first level of
// 72 degrees often climbed the wrong lobe. The few tensors still a little short have a peak as
// sharp as a near-crossing of the two largest principal stresses makes it.
TEST(StressComponents, PhaseSearchAgreesWithDenseSampling) {
    const Shortfall standard = SearchShortfall(kf::StandardPhaseGrid(), 1200);
    EXPECT_LE(standard.share, 0.005);
    EXPECT_LT(standard.worst, 3e-3);
    kf::PhaseGrid coarse;
    coarse.levels = 5;
    coarse.counts = {5, 3, 3, 4, 1, 0, 0, 0};
    coarse.steps = {6.2831855f / 5, 6.2831855f / 15, 6.2831855f / 45, 6.2831855f / 180, 6.2831855f / 180};
    const Shortfall before = SearchShortfall(coarse, 1200);
    EXPECT_GT(before.share, 0.02);
    EXPECT_GT(before.worst, 0.05);
}

// The nested search of the grid done the long way: every phase solved in full, directions and
// all, the best kept when strictly greater.
Prin FullScan(const kf::PhaseGrid& grid, const std::vector<float>& t) {
    Prin r;
    r.magnitude = -1.0f;
    auto at = [&](double theta) {
        std::array<double, 6> s{};
        for (int i = 0; i < 6; ++i) s[i] = double(t[2 * i]) * std::cos(theta) - double(t[2 * i + 1]) * std::sin(theta);
        std::array<double, 3> p{};
        std::array<double, 9> dc{};
        kf::KBPRIN(s, p, dc);
        const float m = static_cast<float>(std::fabs(p[0]));
        if (m > r.magnitude) {
            r.magnitude = m;
            for (int i = 0; i < 3; ++i) r.p[i] = static_cast<float>(p[i]);
            r.dc = dc;
            r.phase = static_cast<float>(theta);
            r.index = 1;
        }
    };
    for (int j = 0; j < grid.counts[0]; ++j) at(double(float(j) * grid.steps[0]));
    for (int k = 1; k < grid.levels && grid.counts[k] > 0; ++k) {
        double theta = double(r.phase) - grid.steps[k - 1] / 2.0;
        for (int j = 0; j <= grid.counts[k]; ++j, theta += grid.steps[k]) at(theta);
    }
    return r;
}

// The search compares phases on the principal values alone and takes the half turn from the
// same solutions (a closed form on plane stress): on random full and plane-stress tensors it
// finds what solving every phase in full finds, and its principal stresses and directions are
// those of its phase.
TEST(StressComponents, PhaseSearchEqualsTheFullScan) {
    std::uint32_t seed = 777u;
    auto uniform = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) * (1.0 / 16777216.0) * 2.0 - 1.0);
    };
    kf::PhaseGrid odd;  // a first level of an odd count has no half-turn pairs
    odd.levels = 3;
    odd.counts = {25, 3, 4, 0, 0, 0, 0, 0};
    odd.steps = {6.2831855f / 25, 6.2831855f / 75, 6.2831855f / 300, 0, 0, 0, 0, 0};
    for (const kf::PhaseGrid& grid : {kf::StandardPhaseGrid(), odd}) {
        int different_phase = 0;
        for (int k = 0; k < 2000; ++k) {
            std::vector<float> t(12, 0.0f);
            const bool plane = k % 2 == 1;
            for (int i = 0; i < 6; ++i) {
                if (plane && (i == 2 || i == 4 || i == 5)) continue;
                t[2 * i] = uniform();
                t[2 * i + 1] = uniform();
            }
            Prin r;
            kf::KBPRMX(0, 1, grid, 30.0f, kNoWnl, t, r.magnitude, r.p, r.dc, r.phase, r.index, r.status);
            const Prin full = FullScan(grid, t);
            ASSERT_EQ(r.status, 0);
            EXPECT_EQ(r.index, 1);
            EXPECT_NEAR(r.magnitude, full.magnitude, 2e-6f * full.magnitude) << k;
            EXPECT_EQ(r.magnitude, std::fabs(r.p[0])) << k;
            if (std::fabs(r.phase - full.phase) > 1e-5f) ++different_phase;
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.p[i], full.p[i], 1e-5f) << k;
        }
        // Only a near tie of two lobes may settle on the other phase.
        EXPECT_LE(different_phase, 2) << grid.counts[0];
    }
}

// The element check asks for less than the whole search: without the directions, or the
// magnitude alone. Each must answer the numbers of the whole search bit for bit, on plane and
// three-dimensional tensors, with and without half-turn pairs, and on a level finer than the
// first level's room.
TEST(StressComponents, PartialSearchesAnswerTheNumbersOfTheWholeOne) {
    Uniform uniform{4242u};
    const kf::PhaseGrid odd = OddGrid(), fine = FineGrid();
    const auto same = SameBits;
    for (const kf::PhaseGrid& grid : {kf::StandardPhaseGrid(), odd, fine}) {
        for (int k = 0; k < 3000; ++k) {
            std::vector<float> t(12, 0.0f);
            const bool plane = k % 3 != 0;
            for (int i = 0; i < 6; ++i) {
                if (plane && (i == 2 || i == 4 || i == 5)) continue;
                t[2 * i] = 100.0f * uniform();
                t[2 * i + 1] = 100.0f * uniform();
            }
            if (k % 7 == 0) t[1] = t[3] = t[7] = 0.0f;  // in phase: a real tensor in complex form
            Prin whole;
            kf::KBPRMX(0, 1, grid, 30.0f, kNoWnl, t, whole.magnitude, whole.p, whole.dc, whole.phase, whole.index,
                       whole.status);
            Prin values;
            kf::KBPRMX(0, 1, grid, 30.0f, kNoWnl, t, values.magnitude, values.p, values.phase, values.index,
                       values.status);
            Prin alone;
            kf::LargestPrincipalMagnitude(0, 1, grid, 30.0f, kNoWnl, t, alone.magnitude, alone.phase, alone.index,
                                          alone.status);
            for (const Prin* r : {&values, &alone}) {
                EXPECT_TRUE(same(r->magnitude, whole.magnitude) && same(r->phase, whole.phase))
                    << "tensor " << k << " of grid " << grid.counts[0] << "/" << grid.counts[1] << ": " << r->magnitude
                    << " at " << r->phase << " against " << whole.magnitude << " at " << whole.phase;
                EXPECT_EQ(r->index, whole.index) << k;
                EXPECT_EQ(r->status, whole.status) << k;
            }
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(same(values.p[i], whole.p[i])) << k << " principal " << i;
        }
    }
}

// The searches of several check points side by side give each point the numbers of its own
// search: groups of 1 to 9 tensors (a group shorter than the lanes, full groups and a rest),
// plane and general tensors mixed, a real tensor in complex form, a zero tensor and one that
// is not a number, on the standard grid, an odd grid, a fine grid and a grid whose first level
// is too long for the side-by-side form.
TEST(StressComponents, SearchesSideBySideAnswerTheNumbersOfOneAtATime) {
    Uniform uniform{777u};
    const kf::PhaseGrid odd = OddGrid(), fine = FineGrid();
    kf::PhaseGrid long_first;
    long_first.levels = 2;
    long_first.counts = {80, 3, 0, 0, 0, 0, 0, 0};
    long_first.steps = {6.2831855f / 80, 6.2831855f / 240, 0, 0, 0, 0, 0, 0};
    const auto same = SameBits;
    constexpr float kLeft = 123.0f;  // the phase a search that finds nothing leaves
    int general = 0, not_found = 0;
    for (const kf::PhaseGrid& grid : {kf::StandardPhaseGrid(), odd, fine, long_first}) {
        for (int round = 0; round < 60; ++round) {
            const std::size_t count = 1 + static_cast<std::size_t>(round % 9);
            std::vector<std::array<float, 12>> tensors(count);
            for (std::size_t k = 0; k < count; ++k) {
                std::array<float, 12>& t = tensors[k];
                t.fill(0.0f);
                const int kind = (round * 9 + static_cast<int>(k)) % 11;
                if (kind == 10) continue;  // a zero tensor
                const bool plane = kind % 4 != 0;
                for (int i = 0; i < 6; ++i) {
                    if (plane && (i == 2 || i == 4 || i == 5)) continue;
                    t[static_cast<std::size_t>(2 * i)] = 100.0f * uniform();
                    t[static_cast<std::size_t>(2 * i + 1)] = 100.0f * uniform();
                }
                if (kind == 3) t[1] = t[3] = t[7] = 0.0f;  // in phase: a real tensor in complex form
                if (kind == 5 && round % 5 == 0) t[2] = std::numeric_limits<float>::quiet_NaN();
            }
            std::vector<float> magnitudes(count, 0.0f), phases(count, kLeft);
            kf::LargestPrincipalMagnitudes(grid, tensors, magnitudes, phases);
            // The portable form gives the numbers of the fastest, bit for bit.
            std::vector<float> portable_magnitudes(count, 0.0f), portable_phases(count, kLeft);
            kf::LargestPrincipalMagnitudes(grid, tensors, portable_magnitudes, portable_phases,
                                           kf::LaneForm::kPortable);
            for (std::size_t k = 0; k < count; ++k)
                EXPECT_TRUE(same(portable_magnitudes[k], magnitudes[k]) && same(portable_phases[k], phases[k]))
                    << "tensor " << k << " of " << count << " in round " << round << ": portable "
                    << portable_magnitudes[k] << " at " << portable_phases[k] << " against " << magnitudes[k] << " at "
                    << phases[k];
            for (std::size_t k = 0; k < count; ++k) {
                float magnitude = 0.0f, phase = kLeft;
                int32_t index = 0, status = 0;
                kf::LargestPrincipalMagnitude(0, 1, grid, 30.0f, kNoWnl, tensors[k], magnitude, phase, index, status);
                // A plane tensor's magnitude is the closed form's, the general cubic's within a
                // unit of the last float digit; every other number is the one search's own.
                const bool plane = tensors[k][4] == 0.0f && tensors[k][5] == 0.0f && tensors[k][8] == 0.0f &&
                                   tensors[k][9] == 0.0f && tensors[k][10] == 0.0f && tensors[k][11] == 0.0f;
                const bool close = plane && grid.counts[0] <= 72 && magnitude > 0.0f &&
                                   std::fabs(magnitudes[k] - magnitude) <= 1e-6f * magnitude;
                EXPECT_TRUE((same(magnitudes[k], magnitude) || close) && same(phases[k], phase))
                    << "tensor " << k << " of " << count << " in round " << round << " of grid " << grid.counts[0]
                    << ": " << magnitudes[k] << " at " << phases[k] << " against " << magnitude << " at " << phase;
                if (tensors[k][4] != 0.0f) ++general;
                if (magnitude < 0.0f) ++not_found;
            }
        }
    }
    // The table reached every kind of case.
    EXPECT_GT(general, 20);
    EXPECT_GT(not_found, 0);
}

// The closed-form magnitude of the side-by-side searches against the general cubic of one search
// a point, on 10^6 plane tensors of the standard grid: stresses from 1e-2 to 1e8 (N/mm2 and
// N/m2 models), and the cases where the cubic is least accurate (Mohr's circle nearly a point,
// uniaxial, in phase). The same phase everywhere, the magnitude to 1e-6 relative (the largest
// difference found is printed).
TEST(StressComponents, SideBySideMagnitudesAgreeWithTheGeneralSolution) {
    Uniform uniform{2027u};
    const kf::PhaseGrid grid = kf::StandardPhaseGrid();
    constexpr int kTensors = 1000000, kGroup = 8;
    double largest = 0.0;
    int differing = 0, phase_failures = 0, magnitude_failures = 0;
    std::vector<std::array<float, 12>> tensors(kGroup);
    std::vector<float> magnitudes(kGroup), phases(kGroup), portable_magnitudes(kGroup), portable_phases(kGroup);
    int form_failures = 0;  // groups where the portable form's numbers are not the fastest's
    for (int g = 0; g < kTensors / kGroup; ++g) {
        for (int k = 0; k < kGroup; ++k) {
            const int which = g * kGroup + k;
            std::array<float, 12>& t = tensors[static_cast<std::size_t>(k)];
            t.fill(0.0f);
            const float scale = std::pow(10.0f, static_cast<float>(which % 11) - 2.0f);
            for (const int i : {0, 1, 3}) {
                t[static_cast<std::size_t>(2 * i)] = scale * uniform();
                t[static_cast<std::size_t>(2 * i + 1)] = scale * uniform();
            }
            switch (which % 5) {
                case 1:  // nearly hydrostatic in the plane: Syy near Sxx, Sxy near zero
                    t[2] = t[0] * (1.0f + 1e-4f * uniform());
                    t[3] = t[1] * (1.0f + 1e-4f * uniform());
                    t[6] *= 1e-4f;
                    t[7] *= 1e-4f;
                    break;
                case 2:  // uniaxial
                    t[2] = t[3] = t[6] = t[7] = 0.0f;
                    break;
                case 3:  // in phase
                    t[1] = t[3] = t[7] = 0.0f;
                    break;
                default:
                    break;
            }
        }
        kf::LargestPrincipalMagnitudes(grid, tensors, magnitudes, phases);
        kf::LargestPrincipalMagnitudes(grid, tensors, portable_magnitudes, portable_phases, kf::LaneForm::kPortable);
        if (portable_magnitudes != magnitudes || portable_phases != phases) ++form_failures;
        for (int k = 0; k < kGroup; ++k) {
            float magnitude = 0.0f, phase = 0.0f;
            int32_t index = 0, status = 0;
            kf::LargestPrincipalMagnitude(0, 1, grid, 30.0f, kNoWnl, tensors[static_cast<std::size_t>(k)], magnitude,
                                          phase, index, status);
            const float mine = magnitudes[static_cast<std::size_t>(k)];
            if (phases[static_cast<std::size_t>(k)] != phase) ++phase_failures;
            if (mine == magnitude) continue;
            ++differing;
            const double relative = magnitude > 0.0f ? std::fabs(static_cast<double>(mine) - magnitude) / magnitude
                                                     : std::numeric_limits<double>::infinity();
            largest = std::max(largest, relative);
            if (!(relative <= 1e-6)) ++magnitude_failures;
        }
    }
    std::printf("closed-form against cubic magnitudes: %d of %d differ, largest relative difference %.3e\n", differing,
                kTensors, largest);
    EXPECT_EQ(phase_failures, 0);
    EXPECT_EQ(form_failures, 0);
    EXPECT_EQ(magnitude_failures, 0) << "largest relative difference " << largest;
}

TEST(StressComponents, ImaginarySxxPeaksAtNinetyDegrees) {
    std::vector<float> t(12, 0.0f);
    t[1] = 1.0f;  // Sxx = i
    const Comp c = cmmx("Sxx", t);
    EXPECT_NEAR(c.value, 1.0f, 1e-6f);
    const double deg = c.phase * 180.0 / kPi;
    EXPECT_TRUE(std::fabs(deg - 90.0) < 1.0 || std::fabs(deg - 270.0) < 1.0) << deg;
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(cmmx("Sp1", t).value, 0.0f);  // not one of the seven codes
}

TEST(StressComponents, VonMisesAmplitude) {
    // Sxx = 1, Syy = i: vM^2 = 1 + cos(theta) sin(theta), largest 1.5 at 45 degrees.
    std::vector<float> t(12, 0.0f);
    t[0] = 1.0f;
    t[3] = 1.0f;
    const Comp c = cmmx("Seq", t);
    EXPECT_NEAR(c.value, std::sqrt(1.5f), 2e-4f);
    EXPECT_NEAR(std::fmod(c.phase * 180.0 / kPi, 180.0), 45.0, 1.01);
}

TEST(StressComponents, RealModeAndStaticValue) {
    const std::vector<float> t = {100, -20, 0, 30, 0, 0};
    const std::array<float, 6> st = {0, 50, 0, 0, 0, 0};
    const Comp c = cmmx("Syy", t, 0, true, 1, 1, st);
    EXPECT_EQ(c.value, -20.0f);  // signed in mode 0
    EXPECT_EQ(c.stat, 50.0f);
    EXPECT_EQ(c.phase, 0.0f);
    const Comp later = cmmx("Syy", t, 0, true, 2, 1, st);
    EXPECT_EQ(later.stat, 0.0f);
    const Comp vm = cmmx("Seq", t, 0);
    EXPECT_NEAR(vm.value, std::sqrt(0.5f * (120 * 120 + 20 * 20 + 100 * 100 + 6 * 900)), 1e-3f);
    EXPECT_EQ(cmmx("Sxx", t, 2).value, 0.0f);  // unknown mode
}

TEST(StressComponents, RealComplexTensorEqualsModeZero) {
    const std::vector<float> real = {80, 20, 5, 30, -10, 4};
    std::vector<float> cplx(12, 0.0f);
    for (int i = 0; i < 6; ++i) cplx[2 * i] = real[i];
    const Prin r0 = prmx(real, 0);
    const Prin r1 = prmx(cplx, 1);
    EXPECT_NEAR(r1.magnitude, r0.magnitude, 1e-4f);
    EXPECT_EQ(r0.phase, 0.0f);
    EXPECT_EQ(r1.phase, 0.0f);  // phase 0 and pi tie: the earlier stays
    EXPECT_EQ(r1.index, 1);
    // Principal stresses descending and the direction of the first one an
    // eigenvector.
    EXPECT_GE(r0.p[0], r0.p[1]);
    EXPECT_GE(r0.p[1], r0.p[2]);
    EXPECT_EQ(prmx(real, 3).magnitude, -1.0f);
}

TEST(StressComponents, NoPrincipalDirectionInTheSector) {
    // Uniaxial Sxx: the first principal direction is x; the weld normal line
    // along y with a 30 degree sector holds none.
    const std::vector<float> t = {100, 0, 0, 0, 0, 0};
    const std::array<float, 3> y = {0, 1, 0};
    const Prin r = prmx(t, 0, 1, 30.0f, y);
    EXPECT_EQ(r.magnitude, 0.0f);
    EXPECT_EQ(r.p, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(r.index, 1);
    const std::array<float, 3> x = {1, 0, 0};
    EXPECT_NEAR(prmx(t, 0, 1, 30.0f, x).magnitude, 100.0f, 1e-3f);
}

TEST(StressComponents, StaticReductionFactor) {
    const float fc = 0.6f, ft = 1.0f;
    const std::array<float, 6> tension = {200, 0, 0, 0, 0, 0};
    const std::array<float, 6> compression = {-200, 0, 0, 0, 0, 0};
    const std::array<float, 6> zero = {0, 0, 0, 0, 0, 0};
    EXPECT_FLOAT_EQ(kf::KBSRFC(tension, 100.0f, fc, ft), ft);
    EXPECT_FLOAT_EQ(kf::KBSRFC(compression, 100.0f, fc, ft), fc);
    EXPECT_FLOAT_EQ(kf::KBSRFC(zero, 100.0f, fc, ft), 0.5f * (fc + ft));
    EXPECT_FLOAT_EQ(kf::KBSRFC(zero, 0.0f, fc, ft), 1.0f);
    // Mixed cycle: sigma = 20, range 100: max 70, min -30.
    const std::array<float, 6> mixed = {20, 0, 0, 0, 0, 0};
    EXPECT_NEAR(kf::KBSRFC(mixed, 100.0f, fc, ft), (ft * 70 + fc * 30) / 100.0f, 1e-6f);
}

TEST(StressComponents, PrincipalStressesOfAKnownTensor) {
    // Eigenvalues of [[2,1,0],[1,2,0],[0,0,-1]] are 3, 1, -1.
    const std::array<double, 6> s = {2, 2, -1, 1, 0, 0};
    std::array<double, 3> p{};
    std::array<double, 9> dc{};
    kf::KBPRIN(s, p, dc);
    EXPECT_NEAR(p[0], 3.0, 1e-12);
    EXPECT_NEAR(p[1], 1.0, 1e-12);
    EXPECT_NEAR(p[2], -1.0, 1e-12);
    EXPECT_NEAR(std::fabs(dc[0]), std::sqrt(0.5), 1e-12);  // first direction (1, 1, 0)/sqrt 2
    EXPECT_NEAR(std::fabs(dc[3]), std::sqrt(0.5), 1e-12);
}

}  // namespace
