// Closed-form spectral moments of an interpolated transfer function under a
// spectrum of the gamma family A w^-q exp(-B w^-r), and the Gamma functions
// of the narrow-band damage.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "fatigue/results/run_environment.h"

namespace kalbro::fatigue {

// The gamma tables of a spectrum (GammaTables) and their limits (kMaxInterpolationOrder,
// kMaxMomentOrder) are declared with the run environment that holds them.

/// The run's equal-frequencies flag: when set, every division by a zero
/// frequency difference or a zero ordinate gives 0.  False by default.
void SetEqualFrequenciesFlag(bool equal);
bool EqualFrequenciesFlag();

/// Piecewise polynomial of order p (1 or 2) through (w_i, y_i), i = 1..N,
/// with the tail y ~ w^(-e k) beyond w_N, in the difference form of the
/// moment integration.  omega and y hold N + 1 values (element 0 is set to 0
/// where the order needs it); coef holds 4 doubles per row, rows 1..N+1, and
/// its capacity (rows - 1) is the frequency limit.  A limit violation, order
/// 3 or a non-finite value ends the program through the system-error path.
/// KBSPCL integrates the tail as powers of w^-r of its spectrum, so e must be
/// that r (4 for Pierson-Moskowitz and ISSC, not the power q = 5).
void KBINTP(double e, int32_t p, int32_t n, std::span<double> omega, std::span<double> y, std::span<double> coef);

/// Moment n (0..n_max) of the piecewise polynomial of KBINTP times the
/// spectrum A w^-q exp(-B w^-r), from the Gamma tables.  Order 0 or less
/// leaves the moment untouched; other limit violations end the program.
void KBSPCL(double& moment, int32_t n, int32_t n_max, double q, double r, int32_t p, int32_t nf, double a, double b,
            std::span<const double> coef, const GammaTables& tables);

/// Gamma(x) for 1e-38 <= x <= 34 by upward recursion and Stirling's series;
/// status 1 below the range, 2 above (result not set), else 0.
void KBGAMS(double x, double& result, int32_t& status);

/// Gamma(a, x): status 1 for a <= 0, 2 for x <= 0 (no result); status 3 and
/// result 0 when the exponent leaves +-85; 5 + the status of KBGAMS when
/// Gamma(a) fails; else 0.
void KBGAMI(double a, double x, double& result, int32_t& status);
/// The same with the natural logarithm of x given (the damage sums ask for several a at one x);
/// log_x may be not a number where GammaNeedsLogarithm(a, x) is false (it is not used there)
/// and is then taken where it is needed.
void KBGAMI(double a, double x, double log_x, double& result, int32_t& status);
/// Whether KBGAMI of a at x uses the logarithm of x: not in the quadrature branch 5 < x <= 25
/// with |a - 1| <= 18, where the exponent test cannot fail.
bool GammaNeedsLogarithm(double a, double x);
/// The series of KBGAMI's branch x <= 5: 1 + x/(a+1) + x^2/((a+1)(a+2)) + ..., ended once a
/// term falls below 1e-4 of the sum (or 1e-35) or after 200 terms.
double GammaSeries(double a, double x);
/// GammaSeries of a1 and of a2 at one x, summed side by side: h1 and h2 are bit for bit the
/// answers of the two calls.
void GammaSeries(double a1, double a2, double x, double& h1, double& h2);
/// KBGAMI of a1 and of a2 at one x with its logarithm given: results and statuses bit for bit
/// those of the two calls (a result is left as it was where a call leaves it); in the branch
/// x <= 5 the two series are summed together, in 5 < x <= 25 the quadrature's logarithms are
/// taken once for both.
void KBGAMI(double a1, double a2, double x, double log_x, std::array<double, 2>& result,
            std::array<int32_t, 2>& status);

/// Whether KBGAMI of a1 and of a2 takes the quadrature's power form (no logarithm, no exponent
/// test) at every x of 5 < x <= 25.
bool QuadraturePowerPair(double a1, double a2);
/// The pair form of KBGAMI for QuadraturePowerPair exponents at several x, each in 5 < x <= 25:
/// result1[k], result2[k] bit for bit those of KBGAMI(a1, a2, x[k], ...), status 0.
void KBGAMIQuadraturePairs(double a1, double a2, std::span<const double> x, std::span<double> result1,
                           std::span<double> result2);

/// The 20-point Gauss-Laguerre rule used by KBGAMI (nodes, weights).
const std::array<double, 20>& LaguerreNodes();
const std::array<double, 20>& LaguerreWeights();

}  // namespace kalbro::fatigue
