#include "fatigue/geometry/stresses/stress_tensor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/matrix_library.h"

namespace kalbro::fatigue {

namespace {

constexpr double kEqualValues = 9.99999993922529e-9;  // 1e-8 in single precision
constexpr double kSmall = 9.999999960041972e-13;      // 1e-12 in single precision
constexpr double kPiOver6 = 0.5235987755982988;
constexpr double kPiOver3 = 1.0471975511965976;
constexpr double kTwoOver27 = 0.07407407407407407;

int Next(int i) { return i == 3 ? 1 : i + 1; }

}  // namespace

namespace {

// The principal values of the tensor scaled by its largest component (the scaled components
// and the scale stay for the directions). Sorted descending.
struct ScaledPrincipal {
    double t, a, b, c, d, e, f;
    double l1, l2, l3;
};

// The tensor scaled by its largest component and the trigonometric form of its characteristic
// cubic: the roots are 2 rr cos(phi - 2k pi/3) - v/3.
struct ScaledCubic {
    double t, a, b, c, d, e, f;
    double v, rr, phi;
};

ScaledCubic Cubic(std::span<const double, 6> stress) {
    double t = 0.0;
    for (double x : stress) t = std::max(t, std::fabs(x));
    if (t < 1e-30) t = 1.0;
    const double a = stress[0] / t, b = stress[1] / t, c = stress[2] / t, d = stress[3] / t, e = stress[4] / t,
                 f = stress[5] / t;
    const double v = -(a + b + c);
    const double u = a * b + a * c + b * c - d * d - e * e - f * f;
    const double w = -(a * b * c + 2 * d * e * f - a * f * f - b * e * e - c * d * d);
    const double A = (u - v * v / 3) / 3;
    const double B = (kTwoOver27 * v * v * v - u * v / 3 + w) / 2;
    const double C = A * A * A;
    double phi = kPiOver6;
    if (!(-C < 1e-30)) phi = std::acos(std::min(1.0, std::max(-1.0, -B / std::sqrt(-C)))) / 3;
    const double rr = -A < 1e-30 ? 0.0 : std::sqrt(-A);
    return {t, a, b, c, d, e, f, v, rr, phi};
}

ScaledPrincipal SolveScaled(std::span<const double, 6> stress) {
    ScaledPrincipal r{};
    const ScaledCubic q = Cubic(stress);
    const double t = q.t, a = q.a, b = q.b, c = q.c, d = q.d, e = q.e, f = q.f;
    const double v = q.v, rr = q.rr, phi = q.phi;
    double l1 = 2 * rr * std::cos(phi) - v / 3;
    double l2 = -2 * rr * std::cos(phi + kPiOver3) - v / 3;
    double l3 = -2 * rr * std::cos(phi - kPiOver3) - v / 3;
    if (l1 < l2) std::swap(l1, l2);
    if (l3 > l1) {
        const double x = l3;
        l3 = l2;
        l2 = l1;
        l1 = x;
    } else if (l3 > l2) {
        std::swap(l2, l3);
    }
    r.t = t;
    r.a = a, r.b = b, r.c = c, r.d = d, r.e = e, r.f = f;
    r.l1 = l1, r.l2 = l2, r.l3 = l3;
    return r;
}

}  // namespace

void KBPRIN(std::span<const double, 6> stress, std::span<double, 3> principal, std::span<double, 9> cosines) {
    const ScaledPrincipal r = SolveScaled(stress);
    const std::array<double, 9> p = {r.a, r.d, r.e, r.d, r.b, r.f, r.e, r.f, r.c};
    const std::array<double, 3> values = {r.l1, r.l2, r.l3};
    KBPDIR(p, values, cosines);
    principal[0] = r.l1 * r.t;
    principal[1] = r.l2 * r.t;
    principal[2] = r.l3 * r.t;
}

void PrincipalValues(std::span<const double, 6> stress, std::span<double, 3> principal) {
    const ScaledPrincipal r = SolveScaled(stress);
    principal[0] = r.l1 * r.t;
    principal[1] = r.l2 * r.t;
    principal[2] = r.l3 * r.t;
}

double FirstPrincipalValue(std::span<const double, 6> stress) {
    // The cubic of SolveScaled and its first root alone. Of the three roots the third never exceeds
    // the first (cos(phi) >= 0.5 >= -cos(phi - pi/3) - 1 on [0, pi/3], and rounding keeps that
    // order); the second can pass the first by rounding only where the two meet at pi/3, so it
    // is formed there alone, and the larger taken as the sort does.
    const ScaledCubic q = Cubic(stress);
    const double t = q.t, v = q.v, rr = q.rr, phi = q.phi;
    double l1 = 2 * rr * std::cos(phi) - v / 3;
    if (phi > kPiOver3 - 0.01) {
        const double l2 = -2 * rr * std::cos(phi + kPiOver3) - v / 3;
        if (l1 < l2) l1 = l2;
    }
    return l1 * t;
}

void KBPDIR(std::span<const double, 9> p_in, std::span<const double, 3> values, std::span<double, 9> directions) {
    // 1-based access to the working matrix and the direction rows.
    std::array<double, 9> p{};
    auto P = [&](int i, int j) -> double& { return p[static_cast<std::size_t>((i - 1) + 3 * (j - 1))]; };
    auto D = [&](int row, int col) -> double& {
        return directions[static_cast<std::size_t>((row - 1) + 3 * (col - 1))];
    };
    const double diag[3] = {p_in[0], p_in[4], p_in[8]};
    auto direction = [&](int n) {
        std::copy(p_in.begin(), p_in.end(), p.begin());
        const double lambda = values[static_cast<std::size_t>(n - 1)];
        for (int k = 1; k <= 3; ++k) P(k, k) = diag[k - 1] - lambda;
        const double m[3] = {std::fabs(P(2, 2) * P(3, 3) - P(2, 3) * P(3, 2)),
                             std::fabs(P(3, 3) * P(1, 1) - P(3, 1) * P(1, 3)),
                             std::fabs(P(2, 2) * P(1, 1) - P(2, 1) * P(1, 2))};
        int s = 1;
        if (m[1] > m[s - 1]) s = 2;
        if (m[2] > m[s - 1]) s = 3;
        double x[4] = {0, 0, 0, 0};
        if (m[s - 1] >= kSmall) {
            const int j = Next(s), k = Next(j);
            const double det = P(j, j) * P(k, k) - P(k, j) * P(j, k);
            x[s] = 1.0;
            x[j] = (P(j, k) * P(k, s) - P(k, k) * P(j, s)) / det;
            x[k] = (P(k, j) * P(j, s) - P(j, j) * P(k, s)) / det;
        } else {
            const int tries[3] = {n, Next(n), Next(Next(n))};
            s = n;
            for (int cand : tries)
                if (std::fabs(P(cand, cand)) < kSmall) {
                    s = cand;
                    break;
                }
            const int j = Next(s), k = Next(j);
            if (std::fabs(P(k, k)) > kSmall) {
                x[k] = -P(k, s) / P(k, k);
                x[j] = 0.0;
            } else {
                x[k] = 0.0;
                x[j] = std::fabs(P(j, j)) > kSmall ? -P(j, s) / P(j, j) : 0.0;
            }
            x[s] = 1.0;
        }
        const int j = Next(s), k = Next(j);
        const double len = std::sqrt(1.0 + x[j] * x[j] + x[k] * x[k]);
        for (int c = 1; c <= 3; ++c) D(n, c) = x[c] / len;
    };
    auto cross_into = [&](int target, int a, int b) {
        const double r[3] = {D(a, 2) * D(b, 3) - D(a, 3) * D(b, 2), D(a, 3) * D(b, 1) - D(a, 1) * D(b, 3),
                             D(a, 1) * D(b, 2) - D(a, 2) * D(b, 1)};
        const double len = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
        for (int c = 1; c <= 3; ++c) D(target, c) = len > 0 ? r[c - 1] / len : r[c - 1];
    };
    direction(1);
    if (std::fabs(values[0] - values[1]) < kEqualValues) {
        direction(3);
        cross_into(2, 3, 1);
    } else {
        direction(2);
        cross_into(3, 1, 2);
    }
}

bool PlanePrincipalCaseOf(double sxx, double syy, double sxy, PlanePrincipalCase& plane) {
    // KBPDIR's decisions with margins that keep each of its comparisons far from a tie (relative
    // to the largest component, by which KBPRIN scales), so that its branches and signs follow.
    constexpr double kMargin = 1e-5;       // in-plane principal stresses and their difference
    constexpr double kSameNormal = 1e-12;  // Sxx and Syy this close but not equal
    const double t = std::max({std::fabs(sxx), std::fabs(syy), std::fabs(sxy)});
    if (t < 1e-30) return false;
    if (sxx != syy && std::fabs(sxx - syy) < kSameNormal * t) return false;
    const double mean = (sxx + syy) / 2.0, half = (sxx - syy) / 2.0;
    const double radius = std::sqrt(half * half + sxy * sxy);
    const double high = mean + radius, low = mean - radius;
    const double margin = kMargin * t;
    if (std::fabs(high) < margin || std::fabs(low) < margin || high - low < margin) return false;
    plane.sxx = sxx, plane.syy = syy, plane.sxy = sxy;
    plane.high = high, plane.low = low;
    // The values in KBPRIN's order, the zero normal stress where it falls.
    if (low > 0.0) {
        plane.order = PlanePrincipalCase::kBothPositive;
        plane.principal = {high, low, 0.0};
    } else if (high < 0.0) {
        plane.order = PlanePrincipalCase::kBothNegative;
        plane.principal = {0.0, high, low};
    } else {
        plane.order = PlanePrincipalCase::kOfBothSigns;
        plane.principal = {high, 0.0, low};
    }
    return true;
}

namespace {

// The in-plane direction of value lambda as KBPDIR forms it: of its minors |lambda (Syy -
// lambda)| and |lambda (Sxx - lambda)| the larger names the component that is positive (the
// first on a tie), the direction (lambda - Syy, Sxy) or (Sxy, lambda - Sxx) of that minor.
void InPlaneDirection(const PlanePrincipalCase& plane, double lambda, std::span<double, 3> d) {
    const bool second = std::fabs(plane.sxx - lambda) > std::fabs(plane.syy - lambda);
    double u = second ? plane.sxy : lambda - plane.syy, v = second ? lambda - plane.sxx : plane.sxy;
    if ((second ? v : u) < 0.0) u = -u, v = -v;
    const double inverse = 1.0 / std::sqrt(u * u + v * v);
    d[0] = u * inverse;
    d[1] = v * inverse;
    d[2] = 0.0;
}

}  // namespace

void PlanePrincipalDirection(const PlanePrincipalCase& plane, int k, std::span<double, 3> d) {
    const auto normal = [&] { d[0] = 0.0, d[1] = 0.0, d[2] = 1.0; };
    switch (plane.order) {
        case PlanePrincipalCase::kBothPositive:
            if (k == 1) return InPlaneDirection(plane, plane.high, d);
            if (k == 2) return InPlaneDirection(plane, plane.low, d);
            {
                // The cross product of the first two.
                std::array<double, 3> d1{}, d2{};
                InPlaneDirection(plane, plane.high, d1);
                InPlaneDirection(plane, plane.low, d2);
                d[0] = 0.0, d[1] = 0.0;
                d[2] = d1[0] * d2[1] - d1[1] * d2[0] < 0.0 ? -1.0 : 1.0;
            }
            return;
        case PlanePrincipalCase::kBothNegative:
        case PlanePrincipalCase::kOfBothSigns: {
            // The in-plane direction is the second (both negative) or the first, the normal the other.
            const bool negative = plane.order == PlanePrincipalCase::kBothNegative;
            if (k == (negative ? 1 : 2)) return normal();
            InPlaneDirection(plane, plane.high, d);
            if (k == 3) {
                // The in-plane direction turned a quarter about the normal, either way.
                const double d1 = d[0], d2 = d[1];
                d[0] = negative ? -d2 : d2, d[1] = negative ? d1 : -d1, d[2] = 0.0;
            }
            return;
        }
    }
}

bool PlanePrincipalStresses(double sxx, double syy, double sxy, std::span<double, 3> principal,
                            std::span<double, 9> cosines) {
    PlanePrincipalCase plane;
    if (!PlanePrincipalCaseOf(sxx, syy, sxy, plane)) return false;
    std::copy(plane.principal.begin(), plane.principal.end(), principal.begin());
    for (int k = 1; k <= 3; ++k) {
        std::array<double, 3> d{};
        PlanePrincipalDirection(plane, k, d);
        for (std::size_t c = 0; c < 3; ++c) cosines[static_cast<std::size_t>(k - 1) + 3 * c] = d[c];
    }
    return true;
}

void KBTROT(std::span<const float, 6> stress, std::span<const float, 9> cosines, std::span<float, 6> rotated) {
    const std::array<float, 9> s = {stress[0], stress[3], stress[4], stress[3], stress[1],
                                    stress[5], stress[4], stress[5], stress[2]};
    std::array<float, 9> at{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) at[i + 3 * j] = cosines[j + 3 * i];
    std::array<float, 9> sa{}, r{};
    numerics::MXMULT(s, cosines, sa, 3, 3, 3);
    numerics::MXMULT(at, sa, r, 3, 3, 3);
    rotated[0] = r[0];
    rotated[1] = r[4];
    rotated[2] = r[8];
    rotated[3] = (r[3] + r[1]) / 2;
    rotated[4] = (r[6] + r[2]) / 2;
    rotated[5] = (r[7] + r[5]) / 2;
    float m = 0.0f;
    for (float v : rotated) m = std::max(m, std::fabs(v));
    for (float& v : rotated) {
        if (m > 1e-10f) {
            if (std::fabs(v) < 1e-10f * m) v = 0.0f;
        } else {
            v = 0.0f;
        }
    }
}

int32_t KBSPDC(int32_t point, int32_t q0, std::span<const float> record, std::span<float, 9> cosines,
               int32_t& identity) {
    const int64_t first = static_cast<int64_t>(q0) + 9 * (static_cast<int64_t>(point) - 1);
    if (point < 1 || q0 < 1 || first + 8 > static_cast<int64_t>(record.size())) {
        for (std::size_t i = 0; i < 9; ++i) cosines[i] = (i % 4 == 0) ? 1.0f : 0.0f;
        identity = -1;
        return -1;
    }
    float m[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = record[static_cast<std::size_t>(first - 1 + 3 * i + j)];
    identity = 0;
    if (std::fabs(1.0f - m[0][0] * m[1][1] * m[2][2]) < 1e-10f) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != j) m[i][j] = 0.0f;
        identity = -1;
    }
    for (auto& row : m)
        for (float& v : row)
            if (std::fabs(v) < 1e-10f) v = 0.0f;
    for (auto& row : m)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(row[j]) == 1.0f) {
                for (int o = 0; o < 3; ++o)
                    if (o != j) row[o] = 0.0f;
                break;
            }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) cosines[static_cast<std::size_t>(i + 3 * j)] = m[i][j];
    return 0;
}

}  // namespace kalbro::fatigue
