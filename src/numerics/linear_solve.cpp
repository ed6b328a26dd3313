/*
 * Solves small dense systems by LU factorisation and builds products and vector frames on
 * column-major arrays. KBLUDC leaves the rows in place and records their order in the pivot list,
 * which KBLUSL must receive unchanged together with the factors. KBMINV runs both on a copy of the
 * matrix, one unit vector at a time.
 */
#include "numerics/linear_solve.h"

#include <cmath>
#include <utility>

#include "numerics/matrix_library.h"

namespace kalbro::numerics {

namespace {
// The last argument is the number of rows of the array: At(2, 3, 4) = 1 + 2 * 4 = 9.
std::size_t At(int32_t i, int32_t j, int32_t n) {  // 1-based row and column
    return static_cast<std::size_t>((i - 1) + (j - 1) * n);
}
}  // namespace

// Rows (1 2) and (3 4) give the pivot list 2, 1: row 2 stays as it is, and row 1 becomes the
// multiplier 1/3 followed by 2 - 4/3 = 2/3.
void KBLUDC(std::span<double> a, std::span<int32_t> pivot, int32_t n, int32_t& status) {
    if (n < 1) {
        status = -1;
        return;
    }
    for (int32_t k = 1; k <= n; ++k) pivot[static_cast<std::size_t>(k - 1)] = k;
    auto p = [&](int32_t k) -> int32_t& { return pivot[static_cast<std::size_t>(k - 1)]; };
    for (int32_t i = 1; i <= n; ++i) {
        int32_t best = i;
        double largest = std::fabs(a[At(p(i), i, n)]);
        for (int32_t r = i + 1; r <= n; ++r) {
            const double v = std::fabs(a[At(p(r), i, n)]);
            if (v > largest) {
                largest = v;
                best = r;
            }
        }
        std::swap(p(i), p(best));
        const double pv = a[At(p(i), i, n)];
        if (pv == 0.0) {
            status = -2;
            return;
        }
        if (i == n) break;
        for (int32_t r = i + 1; r <= n; ++r) {
            const double f = a[At(p(r), i, n)] / pv;
            // The multiplier takes the place of the element it eliminates; KBLUSL reads it back in
            // the forward pass.
            a[At(p(r), i, n)] = f;
            for (int32_t j = i + 1; j <= n; ++j) a[At(p(r), j, n)] -= f * a[At(p(i), j, n)];
        }
    }
    status = 0;
}

// With the factors of (1 2), (3 4) and b = (5, 11), the forward pass leaves x = (4/3, 11) and the
// backward pass x = (2, 1). The unknowns 1 and 2 are read through the pivot list 2, 1.
void KBLUSL(std::span<const double> a, std::span<const int32_t> pivot, int32_t n, std::span<double> x,
            std::span<const double> b, int32_t& status) {
    if (n < 1) {
        status = -1;
        return;
    }
    auto p = [&](int32_t k) { return pivot[static_cast<std::size_t>(k - 1)]; };
    auto xv = [&](int32_t pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
    for (int32_t i = 1; i <= n; ++i) {
        double sum = b[static_cast<std::size_t>(p(i) - 1)];
        for (int32_t j = 1; j < i; ++j) sum -= a[At(p(i), j, n)] * xv(p(j));
        // Each b element is read before the same position of x is written, so X and B may be one
        // array.
        xv(p(i)) = sum;
    }
    for (int32_t i = n; i >= 1; --i) {
        const double d = a[At(p(i), i, n)];
        if (d == 0.0) {
            status = -2;
            return;
        }
        double sum = xv(p(i));
        for (int32_t j = i + 1; j <= n; ++j) sum -= a[At(p(i), j, n)] * xv(p(j));
        xv(p(i)) = sum / d;
    }
    status = 0;
}

void KBMINV(int32_t n, std::span<const double> a, std::span<double> ainv, std::span<double> work,
            std::span<int32_t> pivot, int32_t& ierr) {
    ierr = 0;
    if (n < 1) {
        ierr = -1;
        return;
    }
    const std::size_t nn = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    MXCPYD(a, work, n, n);
    // WORK is split into the factors, then the right-hand side, then the solution.
    auto lu = work.subspan(0, nn);
    auto rhs = work.subspan(nn, static_cast<std::size_t>(n));
    auto sol = work.subspan(nn + static_cast<std::size_t>(n), static_cast<std::size_t>(n));
    KBLUDC(lu, pivot, n, ierr);
    if (ierr != 0) return;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t k = 1; k <= n; ++k) rhs[static_cast<std::size_t>(k - 1)] = k == i ? 1.0 : 0.0;
        KBLUSL(lu, pivot, n, sol, rhs, ierr);
        if (ierr != 0) return;
        // Unknown k stands at position pivot(k).
        for (int32_t k = 1; k <= n; ++k)
            ainv[At(k, i, n)] = sol[static_cast<std::size_t>(pivot[static_cast<std::size_t>(k - 1)] - 1)];
    }
}

void KBMMUL(int32_t l, int32_t m, int32_t n, std::span<const double> a, std::span<const double> b,
            std::span<double> c) {
    if (l < 1) return;
    for (int32_t i = 1; i <= l; ++i)
        for (int32_t j = 1; j <= n; ++j) {
            // C must not overlap A or B, whose elements are still read after the first results are
            // stored. With m below 1 the result is zero.
            double sum = 0.0;
            for (int32_t k = 1; k <= m; ++k) sum += a[At(i, k, l)] * b[At(k, j, m)];
            c[At(i, j, l)] = sum;
        }
}

void KBFRAM(std::span<const float, 3> a, std::span<const float, 3> b, std::span<float, 9> frame, int32_t& status) {
    auto cross = [](const float* u, const float* v, float* w) {
        const float w0 = u[1] * v[2] - u[2] * v[1];
        const float w1 = u[2] * v[0] - u[0] * v[2];
        const float w2 = u[0] * v[1] - u[1] * v[0];
        w[0] = w0;
        w[1] = w1;
        w[2] = w2;
    };
    auto norm = [](float* u) {
        const float len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        u[0] /= len;
        u[1] /= len;
        u[2] /= len;
    };
    float e1[3], e2[3], e3[3];
    cross(a.data(), b.data(), e3);
    norm(e3);
    cross(e3, a.data(), e2);
    norm(e2);
    // Already of unit length, since e2 and e3 are perpendicular unit vectors.
    cross(e2, e3, e1);
    for (int j = 0; j < 3; ++j) {
        frame[static_cast<std::size_t>(0 + 3 * j)] = e1[j];
        frame[static_cast<std::size_t>(1 + 3 * j)] = e2[j];
        frame[static_cast<std::size_t>(2 + 3 * j)] = e3[j];
    }
    status = 0;
}

}  // namespace kalbro::numerics
