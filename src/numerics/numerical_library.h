// Special functions and numerical services in 64-bit arithmetic: the Gamma
// function and its logarithm, the complementary incomplete Gamma function
// Gamma(a, x) = integral from x to infinity of exp(-t) t^(a-1) dt, Chebyshev
// series, Gauss quadrature rules, vector scaling and the shared error report.
//
// A bad argument or a failed iteration is reported by SETERR on the standard
// output unit (not through the message buffer) and ends the program with
// exit code 1; no routine of the program switches recovery on.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::numerics {

/// Gamma(x).
double DGAMMA(double x);
/// ln |Gamma(x)|.
double DLNGAM(double x);
/// ln |Gamma(x)| and the sign of Gamma(x) (-1 when x <= 0 and the integer
/// part of -x is even, else +1).
void DLGSGN(double x, double& result, double& sign);
/// Gamma(a, x) for any real a and x >= 0; Gamma(a, 0) = Gamma(a).
double DGAMIC(double a, double x);
/// The lower incomplete gamma function gamma(a, x) = Gamma(a) - Gamma(a, x) for a > 0 and
/// x >= 0, without forming that difference where it would cancel: below x = a + 1 by its power
/// series x^a e^-x sum x^j / (a (a + 1) ... (a + j)), beyond it as the difference (Gamma(a, x)
/// is then the smaller part). For a <= 0 the difference.
double LowerIncompleteGamma(double a, double x);
/// ln Gamma(x) - ((x - 0.5) ln x - x + ln sqrt(2 pi)) for x >= 10.
double D9LGMC(double x);
/// Bounds of x for which Gamma(x) neither under- nor overflows.
void D9GAML(double& xmin, double& xmax);
/// ln Gamma(a, x) for x >= 1, a < x (continued fraction).
double D9LGIC(double a, double x, double alx);
/// ln of Tricomi's incomplete Gamma gamma*(a, x) for 0 < x <= a.
double D9LGIT(double a, double x, double algap1);
/// Tricomi's gamma*(a, x) for small x > 0.
double D9GMIT(double a, double x, double algap1, double sgngam, double alx);
/// Gamma(a, x) for a near a negative integer and small x > 0.
double D9GMIC(double a, double x, double alx);
/// Sum of the first n terms of a Chebyshev series at x (|x| <= 1.1); the
/// first coefficient is halved.
double DCSEVL(double x, std::span<const double> cs, int32_t n);
/// Number of terms of a Chebyshev series needed for the accuracy eta.
int32_t INITDS(std::span<const double> os, int32_t nos, float eta);

/// The two Chebyshev coefficient tables (Gamma(1 + y) - 0.9375 on 0 <= y < 1,
/// and x times the Stirling remainder for x >= 10).
std::span<const double> GammaSeries();
std::span<const double> StirlingRemainderSeries();

/// Gauss quadrature rule by the Golub-Welsch method.  kind: 1 Legendre,
/// 2 Chebyshev first kind, 3 Chebyshev second kind, 4 Hermite, 5 Jacobi
/// (alpha, beta), 6 generalised Laguerre (alpha).  kpts 0, 1 or 2 fixed end
/// nodes from endpts.  b is work of n reals; t and w receive nodes and
/// weights (ascending nodes).  Returns the internal error index: 0, or the
/// index of an eigenvalue that did not converge in 30 iterations; -1 when a
/// span is shorter than n or the kind is unknown.
int32_t GAUSNW(int32_t kind, int32_t n, double alpha, double beta, int32_t kpts, std::span<const double, 2> endpts,
               std::span<double> b, std::span<double> t, std::span<double> w);

/// x <- s x over the n elements x(1), x(1 + incx), ... (32-bit reals).
/// Nothing is written when the span cannot hold them.
void VSCALE(int32_t n, float s, std::span<float> x, int32_t incx);

/// Error report of the numerical library (option 1 recoverable, 2 fatal).
/// With recovery off every report prints and ends the program.
void SETERR(std::string_view message, int32_t length, int32_t nerr, int32_t iopt);

/// Error state of the numerical library.
struct NumericalErrorState {
    int32_t error_number = 0;
    int32_t recovery = 2;  // 1 recover, 2 stop
    char saved[72] = {};
    int32_t saved_number = 0;
};
NumericalErrorState& NumericalErrors();
/// Clears the error number (the quiet-underflow step of DGAMIC).
void XERCLR();

}  // namespace kalbro::numerics
