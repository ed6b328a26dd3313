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
/// The same with the natural logarithm of x given (the damage sums ask for several a at one x).
void KBGAMI(double a, double x, double log_x, double& result, int32_t& status);
/// The series of KBGAMI's branch x <= 5: 1 + x/(a+1) + x^2/((a+1)(a+2)) + ..., ended once a
/// term falls below 1e-4 of the sum (or 1e-35) or after 200 terms.
double GammaSeries(double a, double x);

/// The 20-point Gauss-Laguerre rule used by KBGAMI (nodes, weights).
const std::array<double, 20>& LaguerreNodes();
const std::array<double, 20>& LaguerreWeights();

}  // namespace kalbro::fatigue
