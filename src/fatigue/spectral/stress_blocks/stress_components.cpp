#include "fatigue/spectral/stress_blocks/stress_components.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "fatigue/geometry/stresses/principal_stresses.h"

namespace kalbro::fatigue {
namespace {

// The nested search: measure(theta) over the levels; a point replaces the
// best only when strictly greater.  next_start gives the phase the next
// level centres on (the caller's own best).
template <typename Measure, typename Centre>
void phase_search(const PhaseGrid& grid, Measure measure, Centre centre) {
    if (grid.levels < 1) return;
    for (int32_t j = 0; j < grid.counts[0]; ++j) measure(static_cast<double>(static_cast<float>(j) * grid.steps[0]));
    for (int32_t k = 1; k < grid.levels && k < static_cast<int32_t>(grid.counts.size()); ++k) {
        const int32_t n = grid.counts[static_cast<std::size_t>(k)];
        if (n == 0) return;
        double theta = centre() - grid.steps[static_cast<std::size_t>(k - 1)] / 2.0;
        const double step = grid.steps[static_cast<std::size_t>(k)];
        for (int32_t j = 0; j <= n; ++j) {
            measure(theta);
            theta += step;
        }
    }
}

void stresses_at(std::span<const float> tensor, double theta, double out[6]) {
    const double c = std::cos(theta), s = std::sin(theta);
    for (int i = 0; i < 6; ++i)
        out[i] = static_cast<double>(tensor[static_cast<std::size_t>(2 * i)]) * c -
                 static_cast<double>(tensor[static_cast<std::size_t>(2 * i + 1)]) * s;
}

double von_mises(const double s[6]) {
    const double a = s[0] - s[1], b = s[1] - s[2], c = s[2] - s[0];
    return std::sqrt(0.5 * (a * a + b * b + c * c + 6.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5])));
}

float von_mises_single(std::span<const float> t) {
    const float a = t[0] - t[1], b = t[1] - t[2], c = t[2] - t[0];
    return std::sqrt(0.5f * (a * a + b * b + c * c + 6.0f * (t[3] * t[3] + t[4] * t[4] + t[5] * t[5])));
}

// 0 for "Seq", 1..6 for the tensor components, -1 for any other code.
int component_code(std::string_view code) {
    static constexpr std::string_view kCodes[7] = {"Seq", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz"};
    const std::string_view c = code.substr(0, std::min<std::size_t>(3, code.size()));
    for (int i = 0; i < 7; ++i)
        if (c == kCodes[i]) return i;
    return -1;
}

// The first level's cosines and sines of a grid, kept between the calls of one thread. When
// the level spans a full turn with an even count, its second half is the first half negated:
// sigma(theta + pi) = -sigma(theta) then holds exactly, and one principal-stress solution gives
// the measures of both phases (|Sp1(theta + pi)| = |Sp3(theta)|).
constexpr int32_t kMaxFirstLevel = 72;
struct FirstLevel {
    int32_t count = -1;
    float step = 0.0f;
    bool half_turn = false;
    std::array<double, kMaxFirstLevel> cosine{}, sine{};
    std::array<float, 8> steps{};  // the steps of every level, and their cosines and sines
    std::array<double, 8> step_cosine{}, step_sine{};
};

const FirstLevel& FirstLevelOf(const PhaseGrid& grid) {
    thread_local FirstLevel table;
    if (table.count == grid.counts[0] && table.step == grid.steps[0] && table.steps == grid.steps) return table;
    table.count = grid.counts[0];
    table.step = grid.steps[0];
    table.steps = grid.steps;
    for (std::size_t k = 0; k < grid.steps.size(); ++k) {
        table.step_cosine[k] = std::cos(static_cast<double>(grid.steps[k]));
        table.step_sine[k] = std::sin(static_cast<double>(grid.steps[k]));
    }
    const int32_t n = table.count;
    if (n < 1 || n > kMaxFirstLevel) return table;
    const double turn = static_cast<double>(table.step) * n;
    table.half_turn = n % 2 == 0 && std::fabs(turn - 6.283185307179586) < 1e-5;
    const int32_t direct = table.half_turn ? n / 2 : n;
    for (int32_t j = 0; j < direct; ++j) {
        const double theta = static_cast<double>(static_cast<float>(j) * table.step);
        table.cosine[static_cast<std::size_t>(j)] = std::cos(theta);
        table.sine[static_cast<std::size_t>(j)] = std::sin(theta);
    }
    for (int32_t j = direct; j < n; ++j) {
        table.cosine[static_cast<std::size_t>(j)] = -table.cosine[static_cast<std::size_t>(j - direct)];
        table.sine[static_cast<std::size_t>(j)] = -table.sine[static_cast<std::size_t>(j - direct)];
    }
    return table;
}

// The cosine and sine of the phases the finer levels start from, kept by the phase: a level
// starts half a step below the best phase of the level before, so the same few hundred phases
// come back at every check point. A slot holds the last phase that fell on it.
struct StartPhases {
    static constexpr std::size_t kSlots = 4096;
    std::array<std::uint64_t, kSlots> key{};
    std::array<bool, kSlots> held{};
    std::array<double, kSlots> cosine{}, sine{};
};

[[gnu::always_inline]] inline void StartPhase(double theta, double& c, double& s) {
    thread_local StartPhases table;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &theta, sizeof bits);
    const std::size_t slot = static_cast<std::size_t>((bits ^ (bits >> 29) ^ (bits >> 43)) % StartPhases::kSlots);
    if (table.held[slot] && table.key[slot] == bits) {
        c = table.cosine[slot];
        s = table.sine[slot];
        return;
    }
    c = std::cos(theta);
    s = std::sin(theta);
    table.key[slot] = bits;
    table.cosine[slot] = c;
    table.sine[slot] = s;
    table.held[slot] = true;
}

// The largest and smallest principal stresses (the first and third of PlanePrincipalValues,
// the same numbers) of the plane tensor re cos - im sin at count phases, two phases at a time
// where the processor has the pairs of doubles: each lane does the operations of the closed
// form in the same order.
void PlaneExtremes(const double re[6], const double im[6], const double* c, const double* s, int32_t count,
                   double* largest, double* smallest) {
    int32_t j = 0;
#if defined(__SSE2__)
    const __m128d re0 = _mm_set1_pd(re[0]), re1 = _mm_set1_pd(re[1]), re3 = _mm_set1_pd(re[3]);
    const __m128d im0 = _mm_set1_pd(im[0]), im1 = _mm_set1_pd(im[1]), im3 = _mm_set1_pd(im[3]);
    const __m128d two = _mm_set1_pd(2.0), zero = _mm_setzero_pd();
    for (; j + 2 <= count; j += 2) {
        const __m128d cv = _mm_loadu_pd(c + j), sv = _mm_loadu_pd(s + j);
        const __m128d sxx = _mm_sub_pd(_mm_mul_pd(re0, cv), _mm_mul_pd(im0, sv));
        const __m128d syy = _mm_sub_pd(_mm_mul_pd(re1, cv), _mm_mul_pd(im1, sv));
        const __m128d sxy = _mm_sub_pd(_mm_mul_pd(re3, cv), _mm_mul_pd(im3, sv));
        const __m128d mean = _mm_div_pd(_mm_add_pd(sxx, syy), two);
        const __m128d half = _mm_div_pd(_mm_sub_pd(sxx, syy), two);
        const __m128d radius = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(half, half), _mm_mul_pd(sxy, sxy)));
        // max(0, x) and min(0, x) answer x unless 0 is strictly beyond it: std::max(x, 0.0) and
        // std::min(x, 0.0), NaN and -0 alike.
        _mm_storeu_pd(largest + j, _mm_max_pd(zero, _mm_add_pd(mean, radius)));
        _mm_storeu_pd(smallest + j, _mm_min_pd(zero, _mm_sub_pd(mean, radius)));
    }
#endif
    for (; j < count; ++j) {
        double p[3];
        PlanePrincipalValues(re[0] * c[j] - im[0] * s[j], re[1] * c[j] - im[1] * s[j], re[3] * c[j] - im[3] * s[j],
                             std::span<double, 3>(p, 3));
        largest[j] = p[0];
        smallest[j] = p[2];
    }
}

// The search without a weld normal line, where the measure is always |Sp1|: the phases are
// compared on the principal values alone (a closed form for plane stress), and the directions
// are solved once, at the phase found.
void LargestSp1(const PhaseGrid& grid, std::span<const float> tensor, float& magnitude, float* principal,
                double* cosines, float& phase, int32_t& index) {
    const FirstLevel& first = FirstLevelOf(grid);
    const int32_t n0 = grid.counts[0];
    const bool plane = tensor[4] == 0.0f && tensor[5] == 0.0f && tensor[8] == 0.0f && tensor[9] == 0.0f &&
                       tensor[10] == 0.0f && tensor[11] == 0.0f;
    double re[6], im[6];
    for (int i = 0; i < 6; ++i) {
        re[i] = tensor[static_cast<std::size_t>(2 * i)];
        im[i] = tensor[static_cast<std::size_t>(2 * i + 1)];
    }
    // The largest and smallest principal stress at the phase of (c, s).
    auto extremes = [&](double c, double s, double& largest, double& smallest) {
        double p[3];
        if (plane) {
            PlanePrincipalValues(re[0] * c - im[0] * s, re[1] * c - im[1] * s, re[3] * c - im[3] * s,
                                 std::span<double, 3>(p, 3));
        } else {
            double st[6];
            for (int i = 0; i < 6; ++i) st[i] = re[i] * c - im[i] * s;
            PrincipalValues(std::span<const double, 6>(st, 6), std::span<double, 3>(p, 3));
        }
        largest = p[0];
        smallest = p[2];
    };
    float best = -1.0f;
    double best_theta = 0.0, best_c = 1.0, best_s = 0.0;
    auto consider = [&](double theta, double c, double s, float m) {
        if (m > best) {
            best = m;
            best_theta = theta;
            best_c = c;
            best_s = s;
        }
    };
    auto theta_of = [&](int32_t j) { return static_cast<double>(static_cast<float>(j) * grid.steps[0]); };
    // The measures of the first level's phases, solved apart from the comparisons so that the
    // solutions run side by side; then compared in the order of the phases.
    std::array<float, kMaxFirstLevel> measures;
    std::array<double, kMaxFirstLevel> largest, smallest;
    const int32_t direct = first.half_turn ? n0 / 2 : n0;
    if (plane) {
        PlaneExtremes(re, im, first.cosine.data(), first.sine.data(), direct, largest.data(), smallest.data());
    } else {
        for (int32_t j = 0; j < direct; ++j)
            extremes(first.cosine[static_cast<std::size_t>(j)], first.sine[static_cast<std::size_t>(j)],
                     largest[static_cast<std::size_t>(j)], smallest[static_cast<std::size_t>(j)]);
    }
    for (int32_t j = 0; j < direct; ++j) {
        measures[static_cast<std::size_t>(j)] = static_cast<float>(std::fabs(largest[static_cast<std::size_t>(j)]));
        if (first.half_turn)
            measures[static_cast<std::size_t>(j + direct)] =
                static_cast<float>(std::fabs(smallest[static_cast<std::size_t>(j)]));
    }
    for (int32_t j = 0; j < n0; ++j)
        consider(theta_of(j), first.cosine[static_cast<std::size_t>(j)], first.sine[static_cast<std::size_t>(j)],
                 measures[static_cast<std::size_t>(j)]);
    for (int32_t k = 1; k < grid.levels && k < static_cast<int32_t>(grid.counts.size()); ++k) {
        const int32_t n = grid.counts[static_cast<std::size_t>(k)];
        if (n == 0) break;
        double theta =
            static_cast<double>(static_cast<float>(best_theta)) - grid.steps[static_cast<std::size_t>(k - 1)] / 2.0;
        const double step = grid.steps[static_cast<std::size_t>(k)];
        // The level's phases by angle addition from the first: one cosine and sine a level.
        const double step_c = first.step_cosine[static_cast<std::size_t>(k)];
        const double step_s = first.step_sine[static_cast<std::size_t>(k)];
        // The phases of the level first (in pieces of the first level's room), then their
        // solutions side by side, then the comparisons in the order of the phases.
        std::array<double, kMaxFirstLevel> thetas, cs, ss;
        double c = 1.0, s = 0.0;
        StartPhase(theta, c, s);
        for (int32_t done = 0; done <= n;) {
            const int32_t count = std::min(n + 1 - done, kMaxFirstLevel);
            for (int32_t j = 0; j < count; ++j) {
                thetas[static_cast<std::size_t>(j)] = theta;
                cs[static_cast<std::size_t>(j)] = c;
                ss[static_cast<std::size_t>(j)] = s;
                theta += step;
                const double next_c = c * step_c - s * step_s;
                s = s * step_c + c * step_s;
                c = next_c;
            }
            if (plane) {
                PlaneExtremes(re, im, cs.data(), ss.data(), count, largest.data(), smallest.data());
            } else {
                for (int32_t j = 0; j < count; ++j)
                    extremes(cs[static_cast<std::size_t>(j)], ss[static_cast<std::size_t>(j)],
                             largest[static_cast<std::size_t>(j)], smallest[static_cast<std::size_t>(j)]);
            }
            for (int32_t j = 0; j < count; ++j)
                consider(thetas[static_cast<std::size_t>(j)], cs[static_cast<std::size_t>(j)],
                         ss[static_cast<std::size_t>(j)],
                         static_cast<float>(std::fabs(largest[static_cast<std::size_t>(j)])));
            done += count;
        }
    }
    if (!(best >= 0.0f)) return;
    double st[6], p[3];
    for (int i = 0; i < 6; ++i) st[i] = re[i] * best_c - im[i] * best_s;
    if (cosines != nullptr) {
        double dc[9];
        KBPRIN(std::span<const double, 6>(st, 6), std::span<double, 3>(p, 3), std::span<double, 9>(dc, 9));
        for (int i = 0; i < 9; ++i) cosines[i] = dc[i];
    } else if (principal != nullptr) {
        PrincipalValues(std::span<const double, 6>(st, 6), std::span<double, 3>(p, 3));
    } else {
        p[0] = FirstPrincipalValue(std::span<const double, 6>(st, 6));
    }
    magnitude = static_cast<float>(std::fabs(p[0]));
    if (principal != nullptr)
        for (int i = 0; i < 3; ++i) principal[i] = static_cast<float>(p[i]);
    phase = static_cast<float>(best_theta);
    index = 1;
}

// LargestSp1 for plane tensors without the directions, several check points side by side: lane q
// of block r searches tensor 4 r + q. Each lane does the operations of LargestSp1 in the same
// order (the phases, the closed forms, the float measures and the strictly-greater comparisons in
// the order of the phases), so each finds the phase of its own search; the lanes only let the
// independent searches overlap, and the comparisons choose without a branch. The blocks are
// vectors of the compiler's own: one source, made into the processor's pairs of doubles by
// default and into quadruples where the processor has them (ChooseLaneForm). Every operation
// is a correctly rounded one and nothing is contracted, so both forms give the same numbers.
// The helpers below take and give whole vectors; they are always inlined, so no call passes one
// and the warning about the calling convention of such calls does not apply. The compiler gives
// it at the end of the file, so it is ignored from here to the end.
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes4 = double __attribute__((vector_size(32)));
using Mask4 = long long __attribute__((vector_size(32)));
using Floats4 = float __attribute__((vector_size(16)));
constexpr int kBlocks = 2;
constexpr std::size_t kLanes = 4 * kBlocks;

[[gnu::always_inline]] inline Lanes4 Choose(Mask4 mask, Lanes4 yes, Lanes4 no) {
    return reinterpret_cast<Lanes4>((reinterpret_cast<Mask4>(yes) & mask) | (reinterpret_cast<Mask4>(no) & ~mask));
}

// The float measure of a lane as a double: |x| (the sign bit cleared) rounded to float.
[[gnu::always_inline]] inline Lanes4 FloatMagnitudePortable(Lanes4 x) {
    const Mask4 bits = reinterpret_cast<Mask4>(x) & 0x7fffffffffffffffLL;
    return __builtin_convertvector(__builtin_convertvector(reinterpret_cast<Lanes4>(bits), Floats4), Lanes4);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with the processor's quadruple conversions each way: the compiler's own form widens
// the four floats in two halves and joins them (about an eighth of the search's time).
// It is inlined where the AVX search flattens its kernel (an AVX function cannot be forced into the
// kernel's template, which is compiled for the processor's baseline).
[[gnu::target("avx")]] inline Lanes4 FloatMagnitudeAvx(Lanes4 x) {
    const Mask4 bits = reinterpret_cast<Mask4>(x) & 0x7fffffffffffffffLL;
    return reinterpret_cast<Lanes4>(_mm256_cvtps_pd(_mm256_cvtpd_ps(reinterpret_cast<__m256d>(bits))));
}
#endif

template <bool kAvx>
[[gnu::always_inline]] inline Lanes4 FloatMagnitude(Lanes4 x) {
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (kAvx) return FloatMagnitudeAvx(x);
#endif
    return FloatMagnitudePortable(x);
}

[[gnu::always_inline]] inline Lanes4 Broadcast(double v) { return Lanes4{v, v, v, v}; }

[[gnu::always_inline]] inline Lanes4 SquareRoot(Lanes4 x) {
    Lanes4 r;
    for (int q = 0; q < 4; ++q) r[q] = __builtin_sqrt(x[q]);
    return r;
}

struct LaneTensors {
    Lanes4 re0[kBlocks], re1[kBlocks], re3[kBlocks], im0[kBlocks], im1[kBlocks], im3[kBlocks];
};

// The closed form of PlaneExtremes in every lane of block r at the lanes' own phases:
// max(0, mean + radius) and min(0, mean - radius) as the processor's max and min (0 unless 0 is
// strictly beyond the value, NaN and -0 alike).
[[gnu::always_inline]] inline void LaneExtremes(const LaneTensors& t, int r, Lanes4 c, Lanes4 s, Lanes4& largest,
                                                Lanes4& smallest) {
    const Lanes4 zero = Broadcast(0.0);
    const Lanes4 sxx = t.re0[r] * c - t.im0[r] * s;
    const Lanes4 syy = t.re1[r] * c - t.im1[r] * s;
    const Lanes4 sxy = t.re3[r] * c - t.im3[r] * s;
    const Lanes4 mean = (sxx + syy) / 2.0;
    const Lanes4 half = (sxx - syy) / 2.0;
    const Lanes4 radius = SquareRoot(half * half + sxy * sxy);
    const Lanes4 high = mean + radius, low = mean - radius;
    largest = Choose(zero > high, zero, high);
    smallest = Choose(zero < low, zero, low);
}

struct LaneBest {
    Lanes4 measure[kBlocks], theta[kBlocks], c[kBlocks], s[kBlocks];
};

[[gnu::always_inline]] inline void LaneConsider(LaneBest& best, int r, Lanes4 theta, Lanes4 c, Lanes4 s, Lanes4 m) {
    const Mask4 greater = m > best.measure[r];
    best.measure[r] = Choose(greater, m, best.measure[r]);
    best.theta[r] = Choose(greater, theta, best.theta[r]);
    best.c[r] = Choose(greater, c, best.c[r]);
    best.s[r] = Choose(greater, s, best.s[r]);
}

template <bool kAvx>
[[gnu::always_inline]] inline void LargestSp1LanesKernel(const PhaseGrid& grid, const FirstLevel& first,
                                                         const std::array<const float*, kLanes>& tensors,
                                                         std::array<float, kLanes>& magnitudes,
                                                         std::array<float, kLanes>& phases,
                                                         std::array<bool, kLanes>& found) {
    const int32_t n0 = grid.counts[0];
    LaneTensors t;
    for (int r = 0; r < kBlocks; ++r) {
        const float* a = tensors[static_cast<std::size_t>(4 * r)];
        const float* b = tensors[static_cast<std::size_t>(4 * r + 1)];
        const float* c = tensors[static_cast<std::size_t>(4 * r + 2)];
        const float* d = tensors[static_cast<std::size_t>(4 * r + 3)];
        t.re0[r] = Lanes4{a[0], b[0], c[0], d[0]};
        t.im0[r] = Lanes4{a[1], b[1], c[1], d[1]};
        t.re1[r] = Lanes4{a[2], b[2], c[2], d[2]};
        t.im1[r] = Lanes4{a[3], b[3], c[3], d[3]};
        t.re3[r] = Lanes4{a[6], b[6], c[6], d[6]};
        t.im3[r] = Lanes4{a[7], b[7], c[7], d[7]};
    }
    LaneBest best;
    for (int r = 0; r < kBlocks; ++r) {
        best.measure[r] = Broadcast(-1.0);
        best.theta[r] = Broadcast(0.0);
        best.c[r] = Broadcast(1.0);
        best.s[r] = Broadcast(0.0);
    }
    // The first level: the measures of all its phases, then the comparisons in their order.
    const int32_t direct = first.half_turn ? n0 / 2 : n0;
    Lanes4 measures[kMaxFirstLevel][kBlocks];
    for (int32_t j = 0; j < direct; ++j) {
        const Lanes4 c = Broadcast(first.cosine[static_cast<std::size_t>(j)]);
        const Lanes4 s = Broadcast(first.sine[static_cast<std::size_t>(j)]);
        for (int r = 0; r < kBlocks; ++r) {
            Lanes4 largest, smallest;
            LaneExtremes(t, r, c, s, largest, smallest);
            measures[j][r] = FloatMagnitude<kAvx>(largest);
            if (first.half_turn) measures[j + direct][r] = FloatMagnitude<kAvx>(smallest);
        }
    }
    for (int32_t j = 0; j < n0; ++j) {
        const Lanes4 theta = Broadcast(static_cast<double>(static_cast<float>(j) * grid.steps[0]));
        const Lanes4 c = Broadcast(first.cosine[static_cast<std::size_t>(j)]);
        const Lanes4 s = Broadcast(first.sine[static_cast<std::size_t>(j)]);
        for (int r = 0; r < kBlocks; ++r) LaneConsider(best, r, theta, c, s, measures[j][r]);
    }
    // The finer levels: each lane starts half a step below its own best phase, and steps by
    // angle addition.
    for (int32_t k = 1; k < grid.levels && k < static_cast<int32_t>(grid.counts.size()); ++k) {
        const int32_t n = grid.counts[static_cast<std::size_t>(k)];
        if (n == 0) break;
        const double half_step = grid.steps[static_cast<std::size_t>(k - 1)] / 2.0;
        const Lanes4 step = Broadcast(static_cast<double>(grid.steps[static_cast<std::size_t>(k)]));
        const Lanes4 step_c = Broadcast(first.step_cosine[static_cast<std::size_t>(k)]);
        const Lanes4 step_s = Broadcast(first.step_sine[static_cast<std::size_t>(k)]);
        Lanes4 theta[kBlocks], c[kBlocks], s[kBlocks];
        for (int r = 0; r < kBlocks; ++r) {
            for (int q = 0; q < 4; ++q) {
                const double start = static_cast<double>(static_cast<float>(best.theta[r][q])) - half_step;
                double cq = 1.0, sq = 0.0;
                StartPhase(start, cq, sq);
                theta[r][q] = start;
                c[r][q] = cq;
                s[r][q] = sq;
            }
        }
        for (int32_t j = 0; j <= n; ++j) {
            for (int r = 0; r < kBlocks; ++r) {
                Lanes4 largest, smallest;
                LaneExtremes(t, r, c[r], s[r], largest, smallest);
                LaneConsider(best, r, theta[r], c[r], s[r], FloatMagnitude<kAvx>(largest));
                theta[r] = theta[r] + step;
                const Lanes4 next_c = c[r] * step_c - s[r] * step_s;
                s[r] = s[r] * step_c + c[r] * step_s;
                c[r] = next_c;
            }
        }
    }
    // The magnitude of each lane is its best measure: |Sp1| of the closed form at the phase found
    // (at a phase of the first level's second half, |Sp3| of the phase half a turn before, the
    // same number). LargestSp1 solves the general cubic there instead, whose rounding differs
    // in the last float digit at most.
    for (int r = 0; r < kBlocks; ++r) {
        for (int q = 0; q < 4; ++q) {
            const std::size_t lane = static_cast<std::size_t>(4 * r + q);
            found[lane] = static_cast<float>(best.measure[r][q]) >= 0.0f;
            if (!found[lane]) continue;
            magnitudes[lane] = static_cast<float>(best.measure[r][q]);
            phases[lane] = static_cast<float>(best.theta[r][q]);
        }
    }
}

using LanesRoutine = void (*)(const PhaseGrid&, const FirstLevel&, const std::array<const float*, kLanes>&,
                              std::array<float, kLanes>&, std::array<float, kLanes>&, std::array<bool, kLanes>&);

void LargestSp1LanesPortable(const PhaseGrid& grid, const FirstLevel& first,
                             const std::array<const float*, kLanes>& tensors, std::array<float, kLanes>& magnitudes,
                             std::array<float, kLanes>& phases, std::array<bool, kLanes>& found) {
    LargestSp1LanesKernel<false>(grid, first, tensors, magnitudes, phases, found);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KALBRO_LANES_AVX 1
[[gnu::target("avx"), gnu::flatten]] void LargestSp1LanesAvx(const PhaseGrid& grid, const FirstLevel& first,
                                                             const std::array<const float*, kLanes>& tensors,
                                                             std::array<float, kLanes>& magnitudes,
                                                             std::array<float, kLanes>& phases,
                                                             std::array<bool, kLanes>& found) {
    LargestSp1LanesKernel<true>(grid, first, tensors, magnitudes, phases, found);
}
#endif

LanesRoutine ChooseLaneForm(LaneForm form) {
#if defined(KALBRO_LANES_AVX)
    static const bool avx = __builtin_cpu_supports("avx");
    if (form == LaneForm::kFastest && avx) return LargestSp1LanesAvx;
#endif
    (void)form;
    return LargestSp1LanesPortable;
}

bool PlaneTensor(std::span<const float, 12> tensor) {
    return tensor[4] == 0.0f && tensor[5] == 0.0f && tensor[8] == 0.0f && tensor[9] == 0.0f && tensor[10] == 0.0f &&
           tensor[11] == 0.0f;
}

}  // namespace

PhaseGrid StandardPhaseGrid() {
    PhaseGrid g;
    g.levels = 5;
    // The first level is fine enough to separate the lobes of |Sp1(theta)|, which can be narrower
    // than 72 degrees: a coarser start climbs the wrong lobe and misses the largest stress.
    g.counts = {36, 3, 3, 4, 1, 0, 0, 0};
    g.steps[0] = 6.2831855f / 36.0f;
    for (std::size_t k = 1; k < 5; ++k)
        g.steps[k] = g.counts[k] > 0 ? g.steps[k - 1] / static_cast<float>(g.counts[k]) : g.steps[k - 1];
    return g;
}

void KBPRMX(int32_t wnl_flag, int32_t mode, const PhaseGrid& grid, float sector_degrees, std::span<const float, 3> wnl,
            std::span<const float> tensor, float& magnitude, std::span<float, 3> principal,
            std::span<double, 9> cosines, float& phase, int32_t& index, int32_t& status) {
    magnitude = -1.0f;
    status = 0;
    if (mode != 0 && mode != 1) return;
    if (tensor.size() < (mode == 1 ? 12u : 6u)) return;
    auto evaluate = [&](double theta, const double s[6]) {
        double p[3];
        double dc[9];
        KBPRIN(std::span<const double, 6>(s, 6), std::span<double, 3>(p, 3), std::span<double, 9>(dc, 9));
        int32_t chosen = 1;
        if (wnl_flag != 0) {
            float fc[9];
            for (int i = 0; i < 9; ++i) fc[i] = static_cast<float>(dc[i]);
            KBWNLM(std::span<const float, 9>(fc, 9), wnl, sector_degrees, chosen);
            if (chosen == -1) {
                chosen = 1;
                p[0] = p[1] = p[2] = 0.0;
            }
            if (chosen < 1 || chosen > 3) chosen = 1;
        }
        const float m = static_cast<float>(std::fabs(p[chosen - 1]));
        if (m > magnitude) {
            magnitude = m;
            for (int i = 0; i < 3; ++i) principal[static_cast<std::size_t>(i)] = static_cast<float>(p[i]);
            for (int i = 0; i < 9; ++i) cosines[static_cast<std::size_t>(i)] = dc[i];
            phase = static_cast<float>(theta);
            index = chosen;
        }
    };
    if (mode == 0) {
        double s[6];
        for (int i = 0; i < 6; ++i) s[i] = tensor[static_cast<std::size_t>(i)];
        evaluate(0.0, s);
        phase = 0.0f;
        return;
    }
    if (wnl_flag == 0 && grid.levels >= 1 && grid.counts[0] >= 1 && grid.counts[0] <= kMaxFirstLevel) {
        LargestSp1(grid, tensor, magnitude, principal.data(), cosines.data(), phase, index);
        return;
    }
    phase_search(
        grid,
        [&](double theta) {
            double s[6];
            stresses_at(tensor, theta, s);
            evaluate(theta, s);
        },
        [&] { return static_cast<double>(phase); });
}

void KBPRMX(int32_t wnl_flag, int32_t mode, const PhaseGrid& grid, float sector_degrees, std::span<const float, 3> wnl,
            std::span<const float> tensor, float& magnitude, std::span<float, 3> principal, float& phase,
            int32_t& index, int32_t& status) {
    if (mode == 1 && wnl_flag == 0 && tensor.size() >= 12 && grid.levels >= 1 && grid.counts[0] >= 1 &&
        grid.counts[0] <= kMaxFirstLevel) {
        magnitude = -1.0f;
        status = 0;
        LargestSp1(grid, tensor, magnitude, principal.data(), nullptr, phase, index);
        return;
    }
    std::array<double, 9> cosines{};
    KBPRMX(wnl_flag, mode, grid, sector_degrees, wnl, tensor, magnitude, principal, cosines, phase, index, status);
}

void LargestPrincipalMagnitude(int32_t wnl_flag, int32_t mode, const PhaseGrid& grid, float sector_degrees,
                               std::span<const float, 3> wnl, std::span<const float> tensor, float& magnitude,
                               float& phase, int32_t& index, int32_t& status) {
    if (mode == 1 && wnl_flag == 0 && tensor.size() >= 12 && grid.levels >= 1 && grid.counts[0] >= 1 &&
        grid.counts[0] <= kMaxFirstLevel) {
        magnitude = -1.0f;
        status = 0;
        LargestSp1(grid, tensor, magnitude, nullptr, nullptr, phase, index);
        return;
    }
    std::array<float, 3> principal{};
    KBPRMX(wnl_flag, mode, grid, sector_degrees, wnl, tensor, magnitude, principal, phase, index, status);
}

void LargestPrincipalMagnitudes(const PhaseGrid& grid, std::span<const std::array<float, 12>> tensors,
                                std::span<float> magnitudes, std::span<float> phases, LaneForm form) {
    const std::size_t count = std::min({tensors.size(), magnitudes.size(), phases.size()});
    for (std::size_t i = 0; i < count; ++i) magnitudes[i] = -1.0f;
    int32_t index = 0, status = 0;
    if (!(grid.levels >= 1 && grid.counts[0] >= 1 && grid.counts[0] <= kMaxFirstLevel)) {
        static constexpr std::array<float, 3> kNoDirection{};
        for (std::size_t i = 0; i < count; ++i)
            LargestPrincipalMagnitude(0, 1, grid, 0.0f, kNoDirection, tensors[i], magnitudes[i], phases[i], index,
                                      status);
        return;
    }
    const LanesRoutine search = ChooseLaneForm(form);
    const FirstLevel& first = FirstLevelOf(grid);
    std::array<std::size_t, kLanes> lane_of{};
    std::array<const float*, kLanes> lanes{};
    std::array<float, kLanes> lane_magnitudes{}, lane_phases{};
    std::array<bool, kLanes> found{};
    std::size_t held = 0;
    // The plane tensors go to the lanes, kLanes at a time (a short group padded with its first).
    auto search_lanes = [&] {
        for (std::size_t q = held; q < kLanes; ++q) lanes[q] = lanes[0];
        search(grid, first, lanes, lane_magnitudes, lane_phases, found);
        for (std::size_t q = 0; q < held; ++q) {
            if (!found[q]) continue;
            magnitudes[lane_of[q]] = lane_magnitudes[q];
            phases[lane_of[q]] = lane_phases[q];
        }
        held = 0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (!PlaneTensor(tensors[i])) {
            LargestSp1(grid, tensors[i], magnitudes[i], nullptr, nullptr, phases[i], index);
            continue;
        }
        lane_of[held] = i;
        lanes[held] = tensors[i].data();
        if (++held == kLanes) search_lanes();
    }
    if (held > 0) search_lanes();
}

void KBCMMX(int32_t outer, int32_t inner, std::string_view code, int32_t mode, const PhaseGrid& grid, bool static_flag,
            std::span<const float> tensor, std::span<const float, 6> static_tensor, float& value, float& phase,
            float& static_value, int32_t& status) {
    value = phase = static_value = 0.0f;
    status = 0;
    const int which = component_code(code);
    if (which < 0) return;
    if (mode == 0) {
        if (tensor.size() < 6) return;
        value = which == 0 ? von_mises_single(tensor) : tensor[static_cast<std::size_t>(which - 1)];
        if (static_flag && outer * inner == 1)
            static_value =
                which == 0 ? von_mises_single(static_tensor) : static_tensor[static_cast<std::size_t>(which - 1)];
        return;
    }
    if (mode != 1 || tensor.size() < 12) return;
    double best = -1.0, best_theta = 0.0;
    phase_search(
        grid,
        [&](double theta) {
            double s[6];
            stresses_at(tensor, theta, s);
            const double m = which == 0 ? von_mises(s) : std::fabs(s[which - 1]);
            if (m > best) {
                best = m;
                best_theta = theta;
            }
        },
        [&] { return best_theta; });
    if (best >= 0.0) {
        value = static_cast<float>(best);
        phase = static_cast<float>(best_theta);
    }
}

float KBSRFC(std::span<const float, 6> static_tensor, float range, float fc, float ft) {
    double s[6];
    for (int i = 0; i < 6; ++i) s[i] = static_tensor[static_cast<std::size_t>(i)];
    double p[3], dc[9];
    KBPRIN(std::span<const double, 6>(s, 6), std::span<double, 3>(p, 3), std::span<double, 9>(dc, 9));
    double sigma = p[0];
    for (int i = 1; i < 3; ++i)
        if (std::fabs(p[i]) > std::fabs(sigma)) sigma = p[i];
    const double a = range / 2.0;
    const double smax = std::max(sigma + a, 0.0);
    const double smin = std::min(sigma - a, 0.0);
    const double total = smax + std::fabs(smin);
    if (total > 0.0) return static_cast<float>((ft * smax + fc * std::fabs(smin)) / total);
    return 1.0f;
}

}  // namespace kalbro::fatigue
