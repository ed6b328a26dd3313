// Small numerical services of the response statistics: the factorisation, condition estimate and
// solution of a general complex system (single precision, partial pivoting on |Re| + |Im|, the
// classic general-matrix algorithm with its condition estimate), the interval of an ascending
// list of break points that holds a value, and the linear interpolation of a table at one
// abscissa.
//
// Matrices are column-major with a leading dimension: element (i, j), both from 1, is
// a[(j - 1) * lda + (i - 1)].
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::response_statistics {

using Complex = std::complex<float>;

// |Re z| + |Im z|, the modulus of the pivoting and scaling.
inline float Cabs1(Complex z) { return std::fabs(z.real()) + std::fabs(z.imag()); }

// Factors a in place: the upper triangle holds U, below it the negated multipliers of L. pivot(k)
// is the row exchanged with row k at step k. info 0, or the last step whose pivot column was
// entirely zero (the factorisation goes on past it).
void CLUFAC(std::span<Complex> a, std::int32_t lda, std::int32_t n, std::span<std::int32_t> pivot, std::int32_t& info);
// The largest column sum of a, the factorisation, and the estimate rcond of the reciprocal
// condition number in the 1-norm (0 for a zero matrix); z (n values) is work space. The system
// counts as singular when rcond + 1 == 1 in single precision.
void CLUCON(std::span<Complex> a, std::int32_t lda, std::int32_t n, std::span<std::int32_t> pivot, float& rcond,
            std::span<Complex> z);
// Solves with the factors: job 0 a x = b, any other job conj(a)^T x = b; b in, x out.
void CLUSOL(std::span<const Complex> a, std::int32_t lda, std::int32_t n, std::span<const std::int32_t> pivot,
            std::span<Complex> b, std::int32_t job);

// The interval i of the n intervals between the ascending break points xs(1..n+1) that holds x.
// Mode "[" closes the intervals on the left (0 below xs(1), n + 1 at or above xs(n+1)); "[+"
// also closes the last one on the right; "]" closes them on the right (0 at or below xs(1));
// "+]" also closes the first one on the left. -1 for n < 1, -2 for another mode.
std::int32_t RSISRC(std::string_view mode, float x, std::int32_t n, std::span<const float> xs);

// y at x on the table (xt, yt)(1..n). Below the table status 1 and y = yt(1), or the line
// through the first two points when low begins with "L"; above it status 2 and the line through
// the last two points, or y = yt(n) when high begins with "C". Status -1 for n < 2 and -2 for
// abscissae that do not increase strictly up to the interval found; y is then unchanged.
void RSLINT(std::string_view low, std::string_view high, std::int32_t n, std::span<const float> xt,
            std::span<const float> yt, float x, float& y, std::int32_t& status);

}  // namespace kalbro::response_statistics
