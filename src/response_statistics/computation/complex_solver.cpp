/*
 * Factors, condition-tests and solves dense complex systems in place, and adds two table helpers
 * that share nothing with the solver. CLUFAC overwrites the matrix with its factors and records
 * the row exchanges; CLUCON takes the matrix norm, calls CLUFAC and then runs four triangular
 * solves to estimate the conditioning. CLUSOL needs the factors and pivots that either of them
 * leaves behind, unchanged and with the same lda and n. RSISRC and RSLINT scan linearly from the
 * first point, and keep no state between calls.
 */
#include "response_statistics/computation/complex_solver.h"

#include <cmath>

#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

// (a + ib) / (c + id) by the direct formula in double precision.
Complex Divide(Complex x, Complex y) {
    // Every finite float squares without overflow or underflow in double, so q needs no scaling of
    // the operands first. A zero divisor still gives q = 0 and a non-finite result, which is why
    // callers test the pivot where it may be zero.
    const double a = x.real(), b = x.imag(), c = y.real(), d = y.imag();
    const double q = c * c + d * d;
    return {static_cast<float>((a * c + b * d) / q), static_cast<float>((b * c - a * d) / q)};
}

// Column-major access from 1.
struct Matrix {
    std::span<Complex> a;
    std::int32_t lda;
    Complex& operator()(std::int32_t i, std::int32_t j) const {
        // The casts come before the product, so a large matrix cannot overflow 32 bits. With lda =
        // 3, element (2, 3) lies at 2 * 3 + 1 = 7.
        return a[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(lda) + static_cast<std::size_t>(i - 1)];
    }
};
struct ConstMatrix {
    std::span<const Complex> a;
    std::int32_t lda;
    Complex operator()(std::int32_t i, std::int32_t j) const {
        return a[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(lda) + static_cast<std::size_t>(i - 1)];
    }
};

Complex& At(std::span<Complex> v, std::int32_t i) { return v[static_cast<std::size_t>(i - 1)]; }

float SumCabs1(std::span<const Complex> z, std::int32_t n) {
    float s = 0.0f;
    for (std::int32_t i = 0; i < n; ++i) s += Cabs1(z[static_cast<std::size_t>(i)]);
    return s;
}

void Scale(std::span<Complex> z, std::int32_t n, float s) {
    for (std::int32_t i = 0; i < n; ++i) z[static_cast<std::size_t>(i)] *= s;
}

// The last column needs only its n entries, not a full lda: lda = 4 and n = 3 require 4 * 2 + 3 =
// 11 elements. The test n >= 1 runs first and keeps n - 1 from going negative before the cast to
// an unsigned type.
bool Fits(std::size_t size, std::int32_t lda, std::int32_t n) {
    return n >= 1 && lda >= n &&
           size >= static_cast<std::size_t>(lda) * static_cast<std::size_t>(n - 1) + static_cast<std::size_t>(n);
}

}  // namespace

// Rows (1, 2) and (4, 6) show the layout: step 1 picks row 2, so pivot(1) = 2 and U starts with
// (4, 6). The stored multiplier is 1 * -1/4 = -0.25, and the last pivot becomes 2 + 6 * -0.25 =
// 0.5.
void CLUFAC(std::span<Complex> a, std::int32_t lda, std::int32_t n, std::span<std::int32_t> pivot, std::int32_t& info) {
    info = 0;
    if (!Fits(a.size(), lda, n) || pivot.size() < static_cast<std::size_t>(n)) return;
    const Matrix m{a, lda};
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        // The first element of largest |Re| + |Im| at or below the diagonal.
        std::int32_t l = k;
        float largest = Cabs1(m(k, k));
        for (std::int32_t i = k + 1; i <= n; ++i)
            if (Cabs1(m(i, k)) > largest) {
                largest = Cabs1(m(i, k));
                l = i;
            }
        pivot[static_cast<std::size_t>(k - 1)] = l;
        // The largest entry is zero, so l is still k and the entries below the diagonal are all
        // zero. Left as they are, they serve as zero multipliers, and the step does nothing in
        // later solves.
        if (Cabs1(m(l, k)) == 0.0f) {
            info = k;
            continue;
        }
        if (l != k) std::swap(m(l, k), m(k, k));
        const Complex t = -Divide(Complex(1.0f, 0.0f), m(k, k));
        for (std::int32_t i = k + 1; i <= n; ++i) m(i, k) *= t;
        // Exchanges reach only columns k and beyond; multipliers of earlier columns stay where
        // they were. Each solve must therefore apply exchange k together with elimination step k,
        // not all exchanges up front.
        for (std::int32_t j = k + 1; j <= n; ++j) {
            const Complex s = m(l, j);
            if (l != k) {
                m(l, j) = m(k, j);
                m(k, j) = s;
            }
            for (std::int32_t i = k + 1; i <= n; ++i) m(i, j) += s * m(i, k);
        }
    }
    pivot[static_cast<std::size_t>(n - 1)] = n;
    if (Cabs1(m(n, n)) == 0.0f) info = n;
}

// On return a and pivot hold the factors, ready for CLUSOL. Arguments that fail the size test
// leave a untouched and rcond 0, which reads as singular to the caller.
void CLUCON(std::span<Complex> a, std::int32_t lda, std::int32_t n, std::span<std::int32_t> pivot, float& rcond,
            std::span<Complex> z) {
    rcond = 0.0f;
    if (!Fits(a.size(), lda, n) || pivot.size() < static_cast<std::size_t>(n) || z.size() < static_cast<std::size_t>(n))
        return;
    const Matrix m{a, lda};
    // The norm has to be taken before CLUFAC overwrites a.
    float anorm = 0.0f;
    for (std::int32_t j = 1; j <= n; ++j) {
        float column = 0.0f;
        for (std::int32_t i = 1; i <= n; ++i) column += Cabs1(m(i, j));
        anorm = std::fmax(anorm, column);
    }
    std::int32_t info = 0;
    CLUFAC(a, lda, n, pivot, info);

    // Solve conj(U)^T w = e, the signs of e chosen to make w large.
    Complex ek(1.0f, 0.0f);
    for (std::int32_t j = 1; j <= n; ++j) At(z, j) = Complex(0.0f, 0.0f);
    for (std::int32_t k = 1; k <= n; ++k) {
        // Turns ek to point opposite z(k) while keeping its size, so that ek - z(k) adds the two
        // magnitudes instead of cancelling them.
        if (Cabs1(At(z, k)) != 0.0f) ek = Cabs1(ek) * Divide(-At(z, k), Complex(Cabs1(At(z, k)), 0.0f));
        // Shrinks the whole vector and ek together before the division, so that the quotient stays
        // near 1 in size even for a tiny pivot. Only the direction of z matters here.
        if (Cabs1(ek - At(z, k)) > Cabs1(m(k, k))) {
            const float s = Cabs1(m(k, k)) / Cabs1(ek - At(z, k));
            Scale(z, n, s);
            ek *= s;
        }
        Complex wk = ek - At(z, k), wkm = -ek - At(z, k);
        float s = Cabs1(wk), sm = Cabs1(wkm);
        if (Cabs1(m(k, k)) != 0.0f) {
            wk = Divide(wk, std::conj(m(k, k)));
            wkm = Divide(wkm, std::conj(m(k, k)));
        } else {
            // A zero pivot cannot be divided by; any value would satisfy the equation, and 1 keeps
            // the vector from vanishing.
            wk = Complex(1.0f, 0.0f);
            wkm = Complex(1.0f, 0.0f);
        }
        for (std::int32_t j = k + 1; j <= n; ++j) {
            sm += Cabs1(wkm + At(z, j));
            At(z, j) += wk * std::conj(m(k, j));
            s += Cabs1(At(z, j));
        }
        if (s < sm) {
            // z(j) already contains the wk update, so adding the difference times the row entry
            // converts it to the wkm update.
            const Complex t = wkm - wk;
            wk = wkm;
            for (std::int32_t j = k + 1; j <= n; ++j) At(z, j) += t * std::conj(m(k, j));
        }
        At(z, k) = wk;
    }
    Scale(z, n, 1.0f / SumCabs1(z, n));

    // Solve conj(L)^T y = w.
    for (std::int32_t k = n; k >= 1; --k) {
        if (k < n) {
            Complex dot(0.0f, 0.0f);
            for (std::int32_t i = k + 1; i <= n; ++i) dot += std::conj(m(i, k)) * At(z, i);
            At(z, k) += dot;
        }
        if (Cabs1(At(z, k)) > 1.0f) Scale(z, n, 1.0f / Cabs1(At(z, k)));
        const std::int32_t l = pivot[static_cast<std::size_t>(k - 1)];
        // The transposed solve undoes the steps in reverse, so the exchange follows the update.
        // The solve with L below runs forward and exchanges first.
        std::swap(At(z, l), At(z, k));
    }
    Scale(z, n, 1.0f / SumCabs1(z, n));
    // y has just been scaled to sum 1. From here each scaling of z also multiplies ynorm, so that
    // at the end ynorm is the size of y relative to that of z.
    float ynorm = 1.0f;

    // Solve L v = y.
    for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t l = pivot[static_cast<std::size_t>(k - 1)];
        std::swap(At(z, l), At(z, k));
        const Complex t = At(z, k);
        if (k < n)
            for (std::int32_t i = k + 1; i <= n; ++i) At(z, i) += t * m(i, k);
        if (Cabs1(At(z, k)) > 1.0f) {
            const float s = 1.0f / Cabs1(At(z, k));
            Scale(z, n, s);
            ynorm *= s;
        }
    }
    {
        const float s = 1.0f / SumCabs1(z, n);
        Scale(z, n, s);
        ynorm *= s;
    }

    // Solve U z = v.
    for (std::int32_t k = n; k >= 1; --k) {
        // With a zero pivot and a nonzero z(k), s is 0: ynorm drops to 0 and stays there, which
        // makes rcond 0.
        if (Cabs1(m(k, k)) < Cabs1(At(z, k))) {
            const float s = Cabs1(m(k, k)) / Cabs1(At(z, k));
            Scale(z, n, s);
            ynorm *= s;
        }
        if (Cabs1(m(k, k)) != 0.0f)
            At(z, k) = Divide(At(z, k), m(k, k));
        else
            At(z, k) = Complex(1.0f, 0.0f);
        const Complex t = -At(z, k);
        for (std::int32_t i = 1; i <= k - 1; ++i) At(z, i) += t * m(i, k);
    }
    {
        const float s = 1.0f / SumCabs1(z, n);
        Scale(z, n, s);
        ynorm *= s;
    }
    // ynorm stands for 1 over the estimated norm of the inverse, so dividing by anorm gives the
    // reciprocal condition number.
    rcond = anorm != 0.0f ? ynorm / anorm : 0.0f;
}

// The diagonal of U is divided by without a test, so info or rcond must be checked before the
// call. The factors are only read and serve any number of right-hand sides.
void CLUSOL(std::span<const Complex> a, std::int32_t lda, std::int32_t n, std::span<const std::int32_t> pivot,
            std::span<Complex> b, std::int32_t job) {
    if (!Fits(a.size(), lda, n) || pivot.size() < static_cast<std::size_t>(n) || b.size() < static_cast<std::size_t>(n))
        return;
    const ConstMatrix m{a, lda};
    if (job == 0) {
        // Forward elimination, then back substitution. With the factors 4, 6, 0.5 and multiplier
        // -0.25 of the CLUFAC example, b = (3, 10) is exchanged to (10, 3), becomes (10, 0.5), and
        // ends as x = (1, 1).
        for (std::int32_t k = 1; k <= n - 1; ++k) {
            const std::int32_t l = pivot[static_cast<std::size_t>(k - 1)];
            const Complex t = At(b, l);
            if (l != k) {
                At(b, l) = At(b, k);
                At(b, k) = t;
            }
            for (std::int32_t i = k + 1; i <= n; ++i) At(b, i) += t * m(i, k);
        }
        for (std::int32_t k = n; k >= 1; --k) {
            At(b, k) = Divide(At(b, k), m(k, k));
            const Complex t = -At(b, k);
            for (std::int32_t i = 1; i <= k - 1; ++i) At(b, i) += t * m(i, k);
        }
        return;
    }
    // The conjugate transpose reverses the order of the factors: conj(U)^T is solved first, going
    // down, then conj(L)^T going up with the exchanges last.
    for (std::int32_t k = 1; k <= n; ++k) {
        Complex dot(0.0f, 0.0f);
        for (std::int32_t i = 1; i <= k - 1; ++i) dot += std::conj(m(i, k)) * At(b, i);
        At(b, k) = Divide(At(b, k) - dot, std::conj(m(k, k)));
    }
    for (std::int32_t k = n - 1; k >= 1; --k) {
        Complex dot(0.0f, 0.0f);
        for (std::int32_t i = k + 1; i <= n; ++i) dot += std::conj(m(i, k)) * At(b, i);
        At(b, k) += dot;
        const std::int32_t l = pivot[static_cast<std::size_t>(k - 1)];
        if (l != k) std::swap(At(b, k), At(b, l));
    }
}

// With break points 0, 1, 2 and n = 2, x = 1 gives 2 in mode "[" but 1 in mode "]"; x = 2 gives 3
// in "[" and 2 in "[+". Fewer than n + 1 break points also return -1. A NaN fails each comparison
// and ends at n + 1.
std::int32_t RSISRC(std::string_view mode, float x, std::int32_t n, std::span<const float> xs) {
    if (n < 1) return -1;
    if (xs.size() < static_cast<std::size_t>(n) + 1) return -1;
    const std::string_view m = support::TrimBlankRight(mode);
    auto point = [&](std::int32_t i) { return xs[static_cast<std::size_t>(i - 1)]; };
    if (!m.empty() && m.front() == '[') {
        if (m != "[" && m != "[+") return -2;
        if (x < point(1)) return 0;
        for (std::int32_t i = 1; i <= n; ++i)
            if (x < point(i + 1)) return i;
        return (m == "[+" && x == point(n + 1)) ? n : n + 1;
    }
    if (m == "]" || m == "+]") {
        if (m == "+]" && x == point(1)) return 1;
        if (x <= point(1)) return 0;
        for (std::int32_t i = 1; i <= n; ++i)
            if (x <= point(i + 1)) return i;
        return n + 1;
    }
    return -2;
}

// Spans shorter than n also give status -1. An x equal to the first or last abscissa counts as
// inside the table, with status 0.
void RSLINT(std::string_view low, std::string_view high, std::int32_t n, std::span<const float> xt,
            std::span<const float> yt, float x, float& y, std::int32_t& status) {
    if (n < 2 || xt.size() < static_cast<std::size_t>(n) || yt.size() < static_cast<std::size_t>(n)) {
        status = -1;
        return;
    }
    auto px = [&](std::int32_t i) { return xt[static_cast<std::size_t>(i - 1)]; };
    auto py = [&](std::int32_t i) { return yt[static_cast<std::size_t>(i - 1)]; };
    const char lo = low.empty() ? ' ' : low.front(), hi = high.empty() ? ' ' : high.front();
    if (x < px(1)) {
        status = 1;
        if (lo == 'L' || lo == 'l') {
            if (px(1) >= px(2)) {
                status = -2;
                return;
            }
            y = py(1) + (x - px(1)) * (py(2) - py(1)) / (px(2) - px(1));
        } else {
            y = py(1);
        }
        return;
    }
    for (std::int32_t i = 1; i <= n - 1; ++i) {
        // Checked before the interval is used, so the division below never meets a zero width. An
        // x beyond the table passes every pair through this test, which also covers the
        // extrapolation at the end.
        if (px(i) >= px(i + 1)) {
            status = -2;
            return;
        }
        if (x <= px(i + 1)) {
            y = py(i) + (x - px(i)) * (py(i + 1) - py(i)) / (px(i + 1) - px(i));
            status = 0;
            return;
        }
    }
    status = 2;
    if (hi == 'C' || hi == 'c')
        y = py(n);
    else
        y = py(n) + (x - px(n)) * (py(n) - py(n - 1)) / (px(n) - px(n - 1));
}

}  // namespace kalbro::response_statistics
