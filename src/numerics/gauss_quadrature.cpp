// Gauss quadrature rules by the Golub-Welsch method, and vector scaling.
#include <cmath>

#include "numerics/machine_constants.h"
#include "numerics/numerical_library.h"

namespace kalbro::numerics {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Recurrence coefficients: diagonal t, off-diagonal b, and the integral of
// the weight.  False for an unknown kind.
bool recurrence(int32_t kind, int32_t n, double alpha, double beta, std::span<double> b, std::span<double> t,
                double& muzero) {
    const std::size_t ns = static_cast<std::size_t>(n);
    // Each case fills all n entries of b, although the matrix couples only n - 1 pairs of rows;
    // ql_first_components clears the last one.
    switch (kind) {
        case 1:
            muzero = 2.0;
            for (std::size_t i = 0; i < ns; ++i) {
                t[i] = 0.0;
                const double abi = static_cast<double>(i + 1);
                // Legendre weight 1 on [-1, 1]: b[0] = 1 / sqrt(3) = 0.577, so for n = 2 the nodes
                // are -0.577 and 0.577.
                b[i] = abi / std::sqrt(4.0 * abi * abi - 1.0);
            }
            return true;
        case 2:
            muzero = kPi;
            for (std::size_t i = 0; i < ns; ++i) {
                t[i] = 0.0;
                b[i] = 0.5;
            }
            // Chebyshev weight of the first kind: only this first coupling differs from 1/2.
            // Without it the matrix would equal that of case 3, the second kind.
            b[0] = std::sqrt(0.5);
            return true;
        case 3:
            muzero = kPi / 2.0;
            for (std::size_t i = 0; i < ns; ++i) {
                t[i] = 0.0;
                b[i] = 0.5;
            }
            return true;
        case 4:
            muzero = std::sqrt(kPi);
            for (std::size_t i = 0; i < ns; ++i) {
                t[i] = 0.0;
                b[i] = std::sqrt(static_cast<double>(i + 1) / 2.0);
            }
            return true;
        case 5: {
            const double ab = alpha + beta;
            double abi = 2.0 + ab;
            muzero = std::pow(2.0, ab + 1.0) * DGAMMA(alpha + 1.0) * DGAMMA(beta + 1.0) / DGAMMA(abi);
            // The first Jacobi row is written out because the loop formulas can become 0/0 there:
            // t when alpha + beta = 0, b when alpha + beta = -1. The weight has a finite integral
            // only for alpha and beta above -1.
            t[0] = (beta - alpha) / abi;
            b[0] = std::sqrt(4.0 * (1.0 + alpha) * (1.0 + beta) / ((abi + 1.0) * abi * abi));
            const double a2b2 = beta * beta - alpha * alpha;
            for (std::size_t i = 1; i < ns; ++i) {
                const double di = static_cast<double>(i + 1);
                abi = 2.0 * di + ab;
                t[i] = a2b2 / ((abi - 2.0) * abi);
                b[i] = std::sqrt(4.0 * di * (di + alpha) * (di + beta) * (di + ab) / ((abi * abi - 1.0) * abi * abi));
            }
            return true;
        }
        case 6:
            muzero = DGAMMA(alpha + 1.0);
            for (std::size_t i = 0; i < ns; ++i) {
                const double di = static_cast<double>(i + 1);
                t[i] = 2.0 * di - 1.0 + alpha;
                b[i] = std::sqrt(di * (di + alpha));
            }
            return true;
        default:
            return false;
    }
}

// 1 / d(n - 1) of the continued fraction d(1) = t(1) - s,
// d(i) = t(i) - s - b(i-1)^2 / d(i-1): the last diagonal element that puts
// an eigenvalue exactly at the shift follows from the leading n - 1 rows.
double solve(double shift, std::size_t n, std::span<const double> t, std::span<const double> b) {
    double alpha = t[0] - shift;
    // With n of at least 2 the loop ends before the last row, so the diagonal element that the
    // caller is about to replace is not read.
    for (std::size_t i = 1; i + 1 < n; ++i) alpha = t[i] - shift - b[i - 1] * b[i - 1] / alpha;
    return 1.0 / alpha;
}

// Implicit QL on the symmetric tridiagonal matrix (d, e), carrying the first
// components z of the eigenvectors; eigenvalues sorted ascending.
int32_t ql_first_components(std::size_t n, std::span<double> d, std::span<double> e, std::span<double> z) {
    const double machep = DMCONS(4);
    if (n == 1) return 0;
    // e[i] couples rows i and i + 1, so the last entry has no partner and must be zero.
    e[n - 1] = 0.0;
    for (std::size_t l = 0; l < n; ++l) {
        int iterations = 0;
        for (;;) {
            std::size_t m = l;
            for (; m < n - 1; ++m)
                if (std::fabs(e[m]) <= machep * (std::fabs(d[m]) + std::fabs(d[m + 1]))) break;
            double p = d[l];
            if (m == l) break;
            // After 30 sweeps without convergence the 1-based number of the eigenvalue is
            // returned, before the sort, so the values are then in no set order.
            if (iterations == 30) return static_cast<int32_t>(l + 1);
            ++iterations;
            double g = (d[l + 1] - p) / (2.0 * e[l]);
            double r = std::sqrt(g * g + 1.0);
            // The shift comes from the leading 2 x 2 block. The root takes the sign of g, so the
            // two terms of the denominator never cancel.
            g = d[m] - p + e[l] / (g + (g >= 0.0 ? std::fabs(r) : -std::fabs(r)));
            double s = 1.0, c = 1.0;
            p = 0.0;
            for (std::size_t i = m; i-- > l;) {
                const double f = s * e[i];
                const double bb = c * e[i];
                // Dividing the smaller of f and g by the larger keeps the ratio at most 1 in size,
                // so its square cannot overflow.
                if (std::fabs(f) >= std::fabs(g)) {
                    c = g / f;
                    r = std::sqrt(c * c + 1.0);
                    e[i + 1] = f * r;
                    s = 1.0 / r;
                    c *= s;
                } else {
                    s = f / g;
                    r = std::sqrt(s * s + 1.0);
                    e[i + 1] = g * r;
                    c = 1.0 / r;
                    s *= c;
                }
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0 * c * bb;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - bb;
                const double fz = z[i + 1];
                // The rotation is applied to the first row of the eigenvector matrix only; that
                // row is all the weights need.
                z[i + 1] = s * z[i] + c * fz;
                z[i] = c * z[i] - s * fz;
            }
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0;
        }
    }
    for (std::size_t ii = 1; ii < n; ++ii) {
        const std::size_t i = ii - 1;
        std::size_t k = i;
        double p = d[i];
        for (std::size_t j = ii; j < n; ++j) {
            if (d[j] < p) {
                k = j;
                p = d[j];
            }
        }
        // The component moves with its eigenvalue, otherwise a weight would end up at another
        // node.
        if (k != i) {
            d[k] = d[i];
            d[i] = p;
            const double pz = z[i];
            z[i] = z[k];
            z[k] = pz;
        }
    }
    return 0;
}

}  // namespace

// Leaves the nodes ascending in T and the weights in W, and uses B as scratch. Returns 0 on
// success or for n below 1, -1 for a short array or unknown kind, and a positive eigenvalue number
// when the iteration does not converge. KPTS fixes 0, 1 or 2 nodes at ENDPTS; with n = 1 it has no
// effect.
int32_t GAUSNW(int32_t kind, int32_t n, double alpha, double beta, int32_t kpts, std::span<const double, 2> endpts,
               std::span<double> b, std::span<double> t, std::span<double> w) {
    if (n < 1) return 0;
    const std::size_t ns = static_cast<std::size_t>(n);
    if (b.size() < ns || t.size() < ns || w.size() < ns) return -1;
    double muzero = 0.0;
    if (!recurrence(kind, n, alpha, beta, b, t, muzero)) return -1;
    if (kpts == 1 && ns >= 2) {
        // One fixed node (Radau). Legendre, n = 2, endpoint -1: solve gives 1, so t[1] = 1/3 - 1 =
        // -2/3 and the eigenvalues are -1 and 1/3.
        t[ns - 1] = solve(endpts[0], ns, t, b) * b[ns - 2] * b[ns - 2] + endpts[0];
    } else if (kpts == 2 && ns >= 2) {
        // Two fixed nodes (Lobatto) need both the last coupling and the last diagonal element
        // changed. Legendre, n = 2, endpoints -1 and 1: gam = 1, t1 = -2 / -2 = 1, so b[0] = 1,
        // t[1] = 0 and the nodes are -1 and 1.
        const double gam = solve(endpts[0], ns, t, b);
        const double t1 = (endpts[0] - endpts[1]) / (solve(endpts[1], ns, t, b) - gam);
        b[ns - 2] = std::sqrt(t1);
        t[ns - 1] = endpts[0] + gam * t1;
    }
    // The first row of the identity, the starting point from which the QL sweeps build the first
    // eigenvector components.
    w[0] = 1.0;
    for (std::size_t i = 1; i < ns; ++i) w[i] = 0.0;
    const int32_t ierr = ql_first_components(ns, t, b, w);
    for (std::size_t i = 0; i < ns; ++i) w[i] = muzero * w[i] * w[i];
    return ierr;
}

// A negative step counts by its size, still from x[0]. When the last element would lie outside X
// nothing is scaled: n = 3 with step -2 needs 5 elements.
void VSCALE(int32_t n, float s, std::span<float> x, int32_t incx) {
    if (n <= 0 || s == 1.0f) return;
    const int64_t step = incx;
    const int64_t last = (static_cast<int64_t>(n) - 1) * (step < 0 ? -step : step);
    if (last >= static_cast<int64_t>(x.size())) return;
    const std::size_t count = static_cast<std::size_t>(n);
    const std::size_t stride = static_cast<std::size_t>(step < 0 ? -step : step);
    if (stride == 1) {
        // Contiguous: plain loops that the compiler vectorises.
        if (s == 0.0f) {
            // Assigned rather than multiplied, so that infinities and NaNs become zero too.
            for (std::size_t i = 0; i < count; ++i) x[i] = 0.0f;
        } else if (s == -1.0f) {
            for (std::size_t i = 0; i < count; ++i) x[i] = -x[i];
        } else {
            for (std::size_t i = 0; i < count; ++i) x[i] *= s;
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        float& v = x[i * stride];
        if (s == 0.0f)
            v = 0.0f;
        else if (s == -1.0f)
            v = -v;
        else
            v *= s;
    }
}

}  // namespace kalbro::numerics
