#include "fatigue/geometry/stresses/hotspot_stress.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <array>
#include <cmath>
#include <string>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "numerics/matrix_library.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace kalbro::fatigue {

namespace {
constexpr double kSamePoint = 9.999999747378752e-6;  // 1e-5 in single precision

double Distance(std::span<const double, 3> a, std::span<const double, 3> b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Magnitude order (descending) of three values, ties in index order: a stable insertion sort,
// which needs no work buffer (it runs for every stress set of a time series).
std::array<int32_t, 3> MagnitudeOrder(const double* p) {
    std::array<int32_t, 3> order = {1, 2, 3};
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && std::fabs(p[order[j] - 1]) > std::fabs(p[order[j - 1] - 1]); --j)
            std::swap(order[j], order[j - 1]);
    return order;
}
}  // namespace

int32_t WeldNormalLineMethod() {
    static constexpr std::string_view kKey = "WELD NORMAL LINE METHOD";
    int32_t method = 0;
    if (database::ModelDatabaseUnit() > 0 && database::DAEXIS("IC", kKey)) database::DAGEIC(kKey, method);
    return method;
}

void HotspotExtrapolation(std::span<const double, 3> h, std::span<const double, 3> i, std::span<const double, 3> j,
                          int32_t n, std::span<const float> at_i, std::span<const float> at_j, std::span<float> at_h) {
    const std::size_t count =
        std::min({static_cast<std::size_t>(std::max(n, 0)), at_i.size(), at_j.size(), at_h.size()});
    const double dhi = Distance(h, i), dhj = Distance(h, j), dij = Distance(i, j);
    for (std::size_t k = 0; k < count; ++k) {
        if (dij < kSamePoint || dhi < kSamePoint)
            at_h[k] = at_i[k];
        else if (dhj < kSamePoint)
            at_h[k] = at_j[k];
        else
            at_h[k] =
                static_cast<float>(static_cast<double>(at_j[k]) + (static_cast<double>(at_i[k]) - at_j[k]) * dhj / dij);
    }
}

namespace {

// The sector's cosine and the line's length of WeldNormalLineChoice.
float SectorCosine(float sector_degrees) { return std::fabs(std::cos(3.1415927f * sector_degrees / 180.0f)); }
float LineLength(std::span<const float, 3> line) {
    return std::sqrt(line[0] * line[0] + line[1] * line[1] + line[2] * line[2]);
}

// The cosine to the line of principal direction n less the sector's cosine c (dl the line's length).
float SectorDelta(const float (&n)[3], std::span<const float, 3> line, float c, float dl) {
    const float nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const float dot = n[0] * line[0] + n[1] * line[1] + n[2] * line[2];
    const float r = nl * dl == 0.0f ? 0.0f : std::fabs(dot) / (nl * dl);
    return r - c;
}

// The choice of WeldNormalLineChoice from delta(k), the SectorDelta of principal direction k (from
// 1), which it asks for no more than once each and only where the choice needs it.
template <typename Delta>
void ChooseByDelta(int32_t method, std::span<const int32_t, 3> magnitude_order, bool static_form, Delta&& delta,
                   int32_t& index) {
    // A delta is read only once it is formed; the zeros keep the compiler from seeing a read before.
    float deltas[3] = {0.0f, 0.0f, 0.0f};
    bool formed[3] = {false, false, false};
    auto once = [&](int32_t k) {
        const std::size_t u = static_cast<std::size_t>(k - 1);
        if (!formed[u]) {
            deltas[u] = delta(k);
            formed[u] = true;
        }
        return deltas[u];
    };
    auto largest = [&]() {
        int32_t best = 1;
        for (int32_t k = 2; k <= 3; ++k)
            if (once(k) > once(best)) best = k;
        return best;
    };
    if (method == 0) {
        index = once(1) >= 0 ? 1 : -1;
    } else if (method == 1) {
        const std::array<int32_t, 3> o =
            static_form ? std::array<int32_t, 3>{magnitude_order[0], magnitude_order[1], magnitude_order[2]}
                        : std::array<int32_t, 3>{1, 2, 3};
        for (int32_t v : o)
            if (v < 1 || v > 3) return;
        if (once(o[0]) >= 0)
            index = o[0];
        else if (once(o[1]) > 0)
            index = o[1];
        else if (once(o[2]) > 0)
            index = o[2];
        else
            index = largest();
    }
}

// WeldNormalLineChoice with the sector's cosine c and the line's length dl given.
void ChooseInSector(int32_t method, std::span<const float, 9> directions, std::span<const float, 3> line, float c,
                    float dl, std::span<const int32_t, 3> magnitude_order, bool static_form, int32_t& index) {
    auto delta = [&](int32_t k) {
        const std::size_t u = static_cast<std::size_t>(k - 1);
        const float n[3] = {directions[u], directions[u + 3], directions[u + 6]};
        return SectorDelta(n, line, c, dl);
    };
    ChooseByDelta(method, magnitude_order, static_form, delta, index);
}

}  // namespace

void WeldNormalLineChoice(int32_t method, std::span<const float, 9> directions, std::span<const float, 3> line,
                          float sector_degrees, std::span<const int32_t, 3> magnitude_order, bool static_form,
                          int32_t& index) {
    ChooseInSector(method, directions, line, SectorCosine(sector_degrees), LineLength(line), magnitude_order,
                   static_form, index);
}

RealWeldNormalChoice RealWeldNormalChoiceOf(int32_t method, int32_t wnl_flag, float sector_degrees,
                                            std::span<const float, 3> line) {
    RealWeldNormalChoice choice;
    choice.method = wnl_flag != 0 ? method : 0;
    choice.wnl_flag = wnl_flag;
    std::copy(line.begin(), line.end(), choice.line.begin());
    choice.sector_cosine = SectorCosine(sector_degrees);
    choice.line_length = LineLength(line);
    return choice;
}

float SelectedPrincipalStressByDirections(const RealWeldNormalChoice& choice, std::span<const float, 6> tensor) {
    double s[6];
    for (std::size_t c = 0; c < 6; ++c) s[c] = static_cast<double>(tensor[c]);
    const bool plane = s[2] == 0.0 && s[4] == 0.0 && s[5] == 0.0;
    double p[3];
    if (choice.wnl_flag == 0) {
        // The largest principal stress alone.
        if (!plane) return static_cast<float>(FirstPrincipalValue(std::span<const double, 6>(s, 6)));
        PlanePrincipalValues(s[0], s[1], s[3], std::span<double, 3>(p, 3));
        return static_cast<float>(p[0]);
    }
    double dc[9];
    if (!plane || !PlanePrincipalStresses(s[0], s[1], s[3], std::span<double, 3>(p, 3), std::span<double, 9>(dc, 9)))
        KBPRIN(std::span<const double, 6>(s, 6), std::span<double, 3>(p, 3), std::span<double, 9>(dc, 9));
    float fc[9];
    for (int k = 0; k < 9; ++k) fc[k] = static_cast<float>(dc[k]);
    int32_t chosen = 1;
    // The magnitude order counts for method 1 alone.
    const std::array<int32_t, 3> order = choice.method == 1 ? MagnitudeOrder(p) : std::array<int32_t, 3>{1, 2, 3};
    ChooseInSector(choice.method, std::span<const float, 9>(fc, 9), choice.line, choice.sector_cosine,
                   choice.line_length, order, true, chosen);
    if (chosen == -1) return 0.0f;
    if (chosen < 1 || chosen > 3) chosen = 1;
    return static_cast<float>(p[chosen - 1]);
}

float SelectedPrincipalStress(const RealWeldNormalChoice& choice, std::span<const float, 6> tensor) {
    const bool plane = tensor[2] == 0.0f && tensor[4] == 0.0f && tensor[5] == 0.0f;
    PlanePrincipalCase pc;
    if (choice.wnl_flag == 0 || !plane ||
        !PlanePrincipalCaseOf(static_cast<double>(tensor[0]), static_cast<double>(tensor[1]),
                              static_cast<double>(tensor[3]), pc))
        return SelectedPrincipalStressByDirections(choice, tensor);
    // The plane closed form with each direction formed only when the choice asks for it.
    const double* p = pc.principal.data();
    auto delta = [&](int32_t k) {
        std::array<double, 3> d{};
        PlanePrincipalDirection(pc, k, d);
        const float n[3] = {static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2])};
        return SectorDelta(n, choice.line, choice.sector_cosine, choice.line_length);
    };
    int32_t chosen = 1;
    const std::array<int32_t, 3> order = choice.method == 1 ? MagnitudeOrder(p) : std::array<int32_t, 3>{1, 2, 3};
    ChooseByDelta(choice.method, order, true, delta, chosen);
    if (chosen == -1) return 0.0f;
    if (chosen < 1 || chosen > 3) chosen = 1;
    return static_cast<float>(p[chosen - 1]);
}

namespace {

#if defined(__SSE2__)
// Two plane sets of method 0 at a time: the operations of PlanePrincipalCaseOf, the first
// direction of PlanePrincipalDirection and SectorDelta in their order, lane by lane (the same
// numbers). A lane whose set the closed form declines is marked in `declined`.
void PlaneMethodZeroPair(const RealWeldNormalChoice& ca, const RealWeldNormalChoice& cb, const float* ta,
                         const float* tb, float (&out)[2], bool (&declined)[2]) {
    const __m128d sxx = _mm_set_pd(static_cast<double>(tb[0]), static_cast<double>(ta[0]));
    const __m128d syy = _mm_set_pd(static_cast<double>(tb[1]), static_cast<double>(ta[1]));
    const __m128d sxy = _mm_set_pd(static_cast<double>(tb[3]), static_cast<double>(ta[3]));
    const __m128d sign = _mm_set1_pd(-0.0), zero = _mm_setzero_pd(), one_half = _mm_set1_pd(0.5);
    auto fabs = [&](__m128d x) { return _mm_andnot_pd(sign, x); };
    auto select = [](__m128d mask, __m128d a, __m128d b) {
        return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
    };
    // The declines of PlanePrincipalCaseOf.
    const __m128d t = _mm_max_pd(_mm_max_pd(fabs(sxx), fabs(syy)), fabs(sxy));
    __m128d decline = _mm_cmplt_pd(t, _mm_set1_pd(1e-30));
    const __m128d diff = _mm_sub_pd(sxx, syy);
    decline = _mm_or_pd(
        decline, _mm_and_pd(_mm_cmpneq_pd(sxx, syy), _mm_cmplt_pd(fabs(diff), _mm_mul_pd(_mm_set1_pd(1e-12), t))));
    // Halved by a product: x / 2 and x * 0.5 are the same correctly rounded number.
    const __m128d mean = _mm_mul_pd(_mm_add_pd(sxx, syy), one_half), half = _mm_mul_pd(diff, one_half);
    const __m128d radius = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(half, half), _mm_mul_pd(sxy, sxy)));
    const __m128d high = _mm_add_pd(mean, radius), low = _mm_sub_pd(mean, radius);
    const __m128d margin = _mm_mul_pd(_mm_set1_pd(1e-5), t);
    decline = _mm_or_pd(decline, _mm_or_pd(_mm_or_pd(_mm_cmplt_pd(fabs(high), margin), _mm_cmplt_pd(fabs(low), margin)),
                                           _mm_cmplt_pd(_mm_sub_pd(high, low), margin)));
    // Both in-plane values negative: the first direction is the normal, whose value is zero.
    const __m128d normal_first = _mm_and_pd(_mm_cmple_pd(low, zero), _mm_cmplt_pd(high, zero));
    // The in-plane direction of the larger value.
    const __m128d second = _mm_cmpgt_pd(fabs(_mm_sub_pd(sxx, high)), fabs(_mm_sub_pd(syy, high)));
    __m128d u = select(second, sxy, _mm_sub_pd(high, syy)), v = select(second, _mm_sub_pd(high, sxx), sxy);
    const __m128d flip = _mm_and_pd(_mm_cmplt_pd(select(second, v, u), zero), sign);
    u = _mm_xor_pd(u, flip);
    v = _mm_xor_pd(v, flip);
    const __m128d inverse = _mm_div_pd(_mm_set1_pd(1.0), _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(u, u), _mm_mul_pd(v, v))));
    const __m128 n0 = _mm_cvtpd_ps(_mm_mul_pd(u, inverse)), n1 = _mm_cvtpd_ps(_mm_mul_pd(v, inverse));
    const __m128 n2 = _mm_setzero_ps();
    // SectorDelta of the direction, the lines of the two sets.
    const __m128 l0 = _mm_set_ps(0.0f, 0.0f, cb.line[0], ca.line[0]);
    const __m128 l1 = _mm_set_ps(0.0f, 0.0f, cb.line[1], ca.line[1]);
    const __m128 l2 = _mm_set_ps(0.0f, 0.0f, cb.line[2], ca.line[2]);
    const __m128 dl = _mm_set_ps(0.0f, 0.0f, cb.line_length, ca.line_length);
    const __m128 c = _mm_set_ps(0.0f, 0.0f, cb.sector_cosine, ca.sector_cosine);
    const __m128 nl = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(n0, n0), _mm_mul_ps(n1, n1)), _mm_mul_ps(n2, n2)));
    const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(n0, l0), _mm_mul_ps(n1, l1)), _mm_mul_ps(n2, l2));
    const __m128 q = _mm_mul_ps(nl, dl);
    const __m128 r =
        _mm_andnot_ps(_mm_cmpeq_ps(q, _mm_setzero_ps()), _mm_div_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), dot), q));
    const __m128 in_sector = _mm_cmpge_ps(_mm_sub_ps(r, c), _mm_setzero_ps());
    const __m128 value = _mm_and_ps(in_sector, _mm_cvtpd_ps(high));
    alignas(16) float values[4];
    _mm_store_ps(values, value);
    const int normal = _mm_movemask_pd(normal_first), declines = _mm_movemask_pd(decline);
    for (int k = 0; k < 2; ++k) {
        declined[k] = (declines >> k & 1) != 0;
        out[k] = (normal >> k & 1) != 0 ? 0.0f : values[k];
    }
}

[[gnu::target("avx")]] inline __m256d QuadAbs(__m256d x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }
[[gnu::target("avx")]] inline __m256d QuadSelect(__m256d mask, __m256d a, __m256d b) {
    return _mm256_or_pd(_mm256_and_pd(mask, a), _mm256_andnot_pd(mask, b));
}
[[gnu::target("avx")]] inline __m256d QuadLess(__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_LT_OS); }

// The choices of the sets in the AVX lanes, repeated so that the four sets from any choice on
// find theirs side by side: the line and its length, the sector's cosine, and whether the choice
// is method 0 with a line (all bits set) or not (0).
struct QuadChoices {
    static constexpr std::size_t kMost = 16;
    alignas(32) double l0[kMost + 3], l1[kMost + 3], dl[kMost + 3], c[kMost + 3], line[kMost + 3];
};

// Plane sets of method 0 four at a time in the AVX lanes, `quads` times four sets from `t` (six
// floats a set), the first with choice `c`, the choices of QuadChoices `q` of `m`. The in-plane
// values are those of PlaneMethodZeroPair, by the same IEEE operations in its order. Its choice is
// made without forming the direction where the choice is plain: with g = u l0 + v l1 and
// W = u^2 + v^2, the exact cosine of the direction (u, v, 0) to the line is |g| / (sqrt(W) dl),
// at least the sector's cosine c exactly when g^2 >= W dl^2 c^2. The single-precision steps of
// the pair give that cosine to within about 1e-6 (a few roundings of numbers of at most 1, the
// line's length dl between 1e-10 and 1e10), so where g^2 lies beyond W dl^2 (c +- 1e-4)^2 they
// choose as the squares do, and the value is the larger in-plane one or 0 without them. Each set
// gets its value in `values`, or a mark in `take_one` where it is to be worked by itself: a set
// that is not plane or not of method 0 with a line, one the closed form declines, one near the
// sector's edge or with a line outside that range.
// Word w of four sets six floats apart from t.
[[gnu::target("avx")]] inline __m256d QuadLanes(const float* t, int w) {
    return _mm256_cvtps_pd(_mm_set_ps(t[18 + w], t[12 + w], t[6 + w], t[w]));
}

[[gnu::target("avx")]] void PlaneMethodZeroQuads(const QuadChoices& q, std::size_t m, const float* t, std::size_t quads,
                                                 std::size_t c, float* values, unsigned char* take_one) {
    const __m256d zero = _mm256_setzero_pd(), one_half = _mm256_set1_pd(0.5);
    const __m256d edge = _mm256_set1_pd(1e-4);
    for (std::size_t b = 0; b < quads; ++b, t += 24, values += 4, take_one += 4) {
        const __m256d sxx = QuadLanes(t, 0), syy = QuadLanes(t, 1), sxy = QuadLanes(t, 3);
        // Plane sets of choices of method 0 with a line.
        const __m256d plane =
            _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(QuadLanes(t, 2), zero, _CMP_EQ_OQ),
                                        _mm256_cmp_pd(QuadLanes(t, 4), zero, _CMP_EQ_OQ)),
                          _mm256_and_pd(_mm256_cmp_pd(QuadLanes(t, 5), zero, _CMP_EQ_OQ), _mm256_loadu_pd(q.line + c)));
        // The declines of PlanePrincipalCaseOf.
        const __m256d t0 = _mm256_max_pd(_mm256_max_pd(QuadAbs(sxx), QuadAbs(syy)), QuadAbs(sxy));
        __m256d decline = QuadLess(t0, _mm256_set1_pd(1e-30));
        const __m256d diff = _mm256_sub_pd(sxx, syy);
        decline =
            _mm256_or_pd(decline, _mm256_and_pd(_mm256_cmp_pd(sxx, syy, _CMP_NEQ_UQ),
                                                QuadLess(QuadAbs(diff), _mm256_mul_pd(_mm256_set1_pd(1e-12), t0))));
        // Halved by a product: x / 2 and x * 0.5 are the same correctly rounded number.
        const __m256d mean = _mm256_mul_pd(_mm256_add_pd(sxx, syy), one_half), half = _mm256_mul_pd(diff, one_half);
        const __m256d radius = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(half, half), _mm256_mul_pd(sxy, sxy)));
        const __m256d high = _mm256_add_pd(mean, radius), low = _mm256_sub_pd(mean, radius);
        const __m256d margin = _mm256_mul_pd(_mm256_set1_pd(1e-5), t0);
        decline = _mm256_or_pd(
            decline, _mm256_or_pd(_mm256_or_pd(QuadLess(QuadAbs(high), margin), QuadLess(QuadAbs(low), margin)),
                                  QuadLess(_mm256_sub_pd(high, low), margin)));
        // Both in-plane values negative: the first direction is the normal, whose value is zero.
        const __m256d normal = _mm256_and_pd(_mm256_cmp_pd(low, zero, _CMP_LE_OS), QuadLess(high, zero));
        // The in-plane direction (u, v) of the larger value, up to its sign.
        const __m256d second =
            _mm256_cmp_pd(QuadAbs(_mm256_sub_pd(sxx, high)), QuadAbs(_mm256_sub_pd(syy, high)), _CMP_GT_OS);
        const __m256d u = QuadSelect(second, sxy, _mm256_sub_pd(high, syy));
        const __m256d v = QuadSelect(second, _mm256_sub_pd(high, sxx), sxy);
        // The choice by the squares.
        const __m256d l0 = _mm256_loadu_pd(q.l0 + c), l1 = _mm256_loadu_pd(q.l1 + c);
        const __m256d dl = _mm256_loadu_pd(q.dl + c), cs = _mm256_loadu_pd(q.c + c);
        const __m256d g = _mm256_add_pd(_mm256_mul_pd(u, l0), _mm256_mul_pd(v, l1));
        const __m256d g2 = _mm256_mul_pd(g, g);
        const __m256d wl =
            _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(u, u), _mm256_mul_pd(v, v)), _mm256_mul_pd(dl, dl));
        const __m256d above = _mm256_add_pd(cs, edge), below = _mm256_sub_pd(cs, edge);
        const __m256d inside = _mm256_cmp_pd(g2, _mm256_mul_pd(wl, _mm256_mul_pd(above, above)), _CMP_GT_OQ);
        const __m256d outside =
            _mm256_and_pd(_mm256_cmp_pd(below, zero, _CMP_GT_OQ),
                          _mm256_cmp_pd(g2, _mm256_mul_pd(wl, _mm256_mul_pd(below, below)), _CMP_LT_OQ));
        const __m256d sound = _mm256_and_pd(
            _mm256_and_pd(_mm256_cmp_pd(dl, _mm256_set1_pd(1e-10), _CMP_GT_OQ),
                          _mm256_cmp_pd(dl, _mm256_set1_pd(1e10), _CMP_LT_OQ)),
            _mm256_and_pd(_mm256_cmp_pd(wl, zero, _CMP_GT_OQ), _mm256_cmp_pd(wl, _mm256_set1_pd(1e300), _CMP_LT_OQ)));
        const __m256d decided = _mm256_or_pd(normal, _mm256_and_pd(sound, _mm256_or_pd(inside, outside)));
        const int alone =
            _mm256_movemask_pd(_mm256_or_pd(_mm256_andnot_pd(plane, _mm256_cmp_pd(zero, zero, _CMP_EQ_OQ)),
                                            _mm256_or_pd(decline, _mm256_andnot_pd(decided, plane))));
        const __m256d value = _mm256_andnot_pd(normal, _mm256_and_pd(inside, high));
        _mm_storeu_ps(values, _mm256_cvtpd_ps(value));
        for (int k = 0; k < 4; ++k) take_one[k] = static_cast<unsigned char>(alone >> k & 1);
        c += 4;
        while (c >= m) c -= m;
    }
}
#endif

bool PlaneMethodZero(const RealWeldNormalChoice& c, const float* t) {
    return c.wnl_flag != 0 && c.method == 0 && t[2] == 0.0f && t[4] == 0.0f && t[5] == 0.0f;
}

}  // namespace

void SelectedPrincipalStresses(std::span<const RealWeldNormalChoice> choices, std::span<const float> tensors,
                               std::span<float> values) {
    if (choices.empty()) return;
    const std::size_t n = std::min(tensors.size() / 6, values.size()), m = choices.size();
    // The choice of set i is choices[c], c = i modulo m, carried along with i.
    auto one = [&](std::size_t i, std::size_t c) {
        values[i] = SelectedPrincipalStress(choices[c], std::span<const float, 6>(tensors.data() + 6 * i, 6));
    };
    std::size_t i = 0, c = 0;
    auto next = [&](std::size_t k) { return k + 1 == m ? 0 : k + 1; };
#if defined(__SSE2__)
    // Four sets at a time where the processor has the AVX lanes, in runs of up to 64 fours.
    static const bool avx = __builtin_cpu_supports("avx") != 0;
    if (avx && m <= QuadChoices::kMost && i + 3 < n) {
        QuadChoices q;
        for (std::size_t k = 0; k < m + 3; ++k) {
            const RealWeldNormalChoice& ck = choices[k % m];
            q.l0[k] = ck.line[0];
            q.l1[k] = ck.line[1];
            q.dl[k] = ck.line_length;
            q.c[k] = ck.sector_cosine;
            q.line[k] =
                std::bit_cast<double>(ck.wnl_flag != 0 && ck.method == 0 ? ~std::uint64_t{0} : std::uint64_t{0});
        }
        unsigned char take_one[256];
        while (i + 3 < n) {
            const std::size_t quads = std::min<std::size_t>((n - i) / 4, 64);
            PlaneMethodZeroQuads(q, m, tensors.data() + 6 * i, quads, c, values.data() + i, take_one);
            for (std::size_t k = 0; k < 4 * quads; ++k, c = next(c))
                if (take_one[k] != 0) one(i + k, c);
            i += 4 * quads;
        }
    }
    for (; i + 1 < n; i += 2, c = next(next(c))) {
        const float *ta = tensors.data() + 6 * i, *tb = ta + 6;
        const RealWeldNormalChoice &ca = choices[c], &cb = choices[next(c)];
        if (!PlaneMethodZero(ca, ta) || !PlaneMethodZero(cb, tb)) {
            one(i, c);
            one(i + 1, next(c));
            continue;
        }
        float out[2];
        bool declined[2];
        PlaneMethodZeroPair(ca, cb, ta, tb, out, declined);
        for (std::size_t k = 0; k < 2; ++k) {
            if (declined[k])
                one(i + k, k == 0 ? c : next(c));
            else
                values[i + k] = out[k];
        }
    }
#endif
    for (; i < n; ++i, c = next(c)) one(i, c);
}

void KBWNLM(std::span<const float, 9> directions, std::span<const float, 3> line, float sector_degrees,
            std::span<const int32_t, 3> magnitude_order, int32_t& index) {
    WeldNormalLineChoice(WeldNormalLineMethod(), directions, line, sector_degrees, magnitude_order, true, index);
}

void KBWNLM(std::span<const float, 9> directions, std::span<const float, 3> line, float sector_degrees,
            int32_t& index) {
    const std::array<int32_t, 3> order = {1, 2, 3};
    WeldNormalLineChoice(WeldNormalLineMethod(), directions, line, sector_degrees, order, false, index);
}

void WeldNormalLineSearch(int32_t method, int32_t wnl_flag, int32_t complex_flag, int32_t levels,
                          std::span<const int32_t> counts, std::span<const float> steps, float sector_degrees,
                          std::span<const float, 3> line, std::span<const float> tensor, float& largest,
                          std::span<float, 3> principal, std::span<double, 9> directions, float& phase, int32_t& index,
                          int32_t& status) {
    largest = -1.0f;
    status = 0;
    float best_magnitude = -1.0f;
    const bool complex = complex_flag != 0;
    if (tensor.size() < (complex ? 12u : 6u)) {
        status = -1;
        return;
    }
    auto evaluate = [&](double phi, bool keep_first) {
        double s[6];
        for (std::size_t c = 0; c < 6; ++c) {
            s[c] = complex ? static_cast<double>(tensor[2 * c]) * std::cos(phi) -
                                 static_cast<double>(tensor[2 * c + 1]) * std::sin(phi)
                           : static_cast<double>(tensor[c]);
        }
        double p[3], dc[9];
        KBPRIN(std::span<const double, 6>(s, 6), std::span<double, 3>(p, 3), std::span<double, 9>(dc, 9));
        int32_t chosen = 1;
        if (wnl_flag != 0) {
            float fc[9];
            for (int k = 0; k < 9; ++k) fc[k] = static_cast<float>(dc[k]);
            const auto order = MagnitudeOrder(p);
            WeldNormalLineChoice(method, std::span<const float, 9>(fc, 9), line, sector_degrees, order, !complex,
                                 chosen);
            if (chosen == -1) {
                chosen = 1;
                p[0] = p[1] = p[2] = 0.0;
            }
            if (chosen < 1 || chosen > 3) chosen = 1;
        }
        const float value = static_cast<float>(p[chosen - 1]);
        if (std::fabs(value) > best_magnitude || keep_first) {
            best_magnitude = std::fabs(value);
            largest = value;
            for (int k = 0; k < 3; ++k) principal[static_cast<std::size_t>(k)] = static_cast<float>(p[k]);
            for (int k = 0; k < 9; ++k) directions[static_cast<std::size_t>(k)] = dc[k];
            phase = static_cast<float>(phi);
            index = chosen;
            return true;
        }
        return false;
    };
    if (!complex) {
        evaluate(0.0, true);
        phase = 0.0f;
        return;
    }
    if (levels < 1 || counts.empty() || steps.empty()) {
        status = -1;
        return;
    }
    double best_phi = 0.0;
    const int32_t n1 = counts[0];
    for (int32_t k = 1; k <= n1; ++k) {
        const double phi = (k - 1) * static_cast<double>(steps[0]);
        if (evaluate(phi, false)) best_phi = phi;
    }
    for (int32_t level = 2; level <= levels; ++level) {
        const auto l = static_cast<std::size_t>(level - 1);
        if (l >= counts.size() || l >= steps.size() || counts[l] == 0) break;
        const double start = best_phi - static_cast<double>(steps[l - 1]) / 2;
        const double centre = best_phi;
        (void)centre;
        double found = best_phi;
        for (int32_t k = 0; k <= counts[l]; ++k) {
            const double phi = start + k * static_cast<double>(steps[l]);
            if (evaluate(phi, false)) found = phi;
        }
        best_phi = found;
    }
}

void KBWNLS(int32_t wnl_flag, int32_t complex_flag, int32_t levels, std::span<const int32_t> counts,
            std::span<const float> steps, float sector_degrees, std::span<const float, 3> line,
            std::span<const float> tensor, float& largest, std::span<float, 3> principal,
            std::span<double, 9> directions, float& phase, int32_t& index, int32_t& status) {
    const int32_t method = wnl_flag != 0 ? WeldNormalLineMethod() : 0;
    WeldNormalLineSearch(method, wnl_flag, complex_flag, levels, counts, steps, sector_degrees, line, tensor, largest,
                         principal, directions, phase, index, status);
}

void WeldNormalLineDirections(std::string_view kind, std::string_view status_text, std::span<const float, 3> line,
                              std::string_view frame, std::span<const float, 16> superelement, int32_t points,
                              std::span<const float> cosines, int32_t& flag, std::span<float> directions) {
    std::fill(directions.begin(), directions.end(), 0.0f);
    flag = 0;
    const int32_t n = std::min<int32_t>({points, 10, static_cast<int32_t>(directions.size() / 3)});
    const bool hotspots = support::SameText(kind, "HOTSPOTS");
    // Inactive lines and lines without a direction are not applied.
    if (support::SameText(status_text, "INACTIVE")) return;
    if (std::fabs(line[0]) < 1e-6f && std::fabs(line[1]) < 1e-6f && std::fabs(line[2]) < 1e-6f) return;
    flag = 1;
    std::array<float, 3> d = {line[0], line[1], line[2]};
    if (support::SameText(frame, "HiLevSup")) {
        const float v[4] = {d[0], d[1], d[2], 1.0f};
        for (std::size_t i = 0; i < 3; ++i) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < 4; ++k) sum += superelement[i + 4 * k] * v[k];
            d[i] = sum;
        }
    }
    const bool first_level = support::SameText(frame, "1.LevSup") || support::SameText(frame, "HiLevSup");
    const bool current = support::SameText(frame, "CurEle");
    for (int32_t p = 0; p < n; ++p) {
        const std::size_t b = static_cast<std::size_t>(9 * p);
        const bool have = cosines.size() >= b + 9;
        for (std::size_t i = 0; i < 3; ++i) {
            float v = d[i];
            if (have && !hotspots && first_level)
                v = cosines[b + i] * d[0] + cosines[b + i + 3] * d[1] + cosines[b + i + 6] * d[2];
            if (have && hotspots && current)
                v = cosines[b + 3 * i] * d[0] + cosines[b + 3 * i + 1] * d[1] + cosines[b + 3 * i + 2] * d[2];
            directions[static_cast<std::size_t>(3 * p) + i] = v;
        }
    }
}

int32_t SuperelementTransformation(std::span<const float> words, int32_t words_read, std::span<float, 16> matrix,
                                   std::span<float, 16> inverse, std::string_view routine, int32_t inversion_level) {
    using namespace kalbro::support;
    for (std::size_t i = 0; i < 16; ++i) matrix[i] = inverse[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    const int32_t available = std::min<int32_t>(words_read, static_cast<int32_t>(words.size()));
    std::array<float, 16> t{};
    bool damaged = available < 18;
    for (std::size_t i = 0; i < 16 && !damaged; ++i) {
        const float v = words[i + 2];
        if (!std::isfinite(v)) damaged = true;
        t[i] = std::fabs(v) < 1e-10f ? 0.0f : v;
    }
    if (damaged) {
        // A record too short for the matrix, or a value that is no number, is not used.
        MSGPUT("ERROR IN S/R " + std::string(routine) + ": DAMAGED SUPERELEMENT TRANSFORMATION RECORD RSUPTRAN");
        MSGPUT("WORDS READ          : $$$$$$ ");
        MSGIIN(words_read);
        MSGUSE(2);
        return -1;
    }
    std::copy(t.begin(), t.end(), matrix.begin());
    std::array<float, 16> inv{};
    std::array<float, 24> work{};
    std::array<int32_t, 4> perm{};
    const int32_t status = numerics::MXINVS(t, 4, inv, work, perm);
    if (status != 0) {
        MSGPUT("ERROR IN S/R KBCTRN WHEN INVERTING TRANSFORMATION MATRIX");
        MSGPUT("ERROR STATUS        : $$$$$$ ");
        MSGIIN(status);
        MSGUSE(inversion_level);
        return status;
    }
    std::copy(inv.begin(), inv.end(), inverse.begin());
    return 0;
}

void KBHMRK(int32_t skip, std::span<const float, 3> point, int32_t marker_type, int32_t colour_entry, int32_t& status) {
    status = 0;
    const auto& s = Services();
    if (s.DWWGCO == nullptr) GeometryServiceMissing("DWWGCO");
    const int32_t colour = s.DWWGCO(4, colour_entry);
    if (skip > 0) return;
    if (s.LINE3 == nullptr) GeometryServiceMissing("LINE3");
    if (s.COTIND == nullptr) GeometryServiceMissing("COTIND");
    if (s.MARKER == nullptr) GeometryServiceMissing("MARKER");
    s.LINE3(point[0], point[1], point[2], 0);
    s.COTIND(colour);
    s.MARKER(marker_type);
}

}  // namespace kalbro::fatigue
