// Spectral moments of a response in a General Gamma sea state, in closed form: the spectrum
// S(w) = Hs^2 F w^-l exp(-D w^-n) times a piecewise-linear curve through the transfer-function
// values (a line from the origin to the first frequency, a w^-n tail beyond the last)
// integrated with complete and incomplete gamma functions, no frequency grid.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kalbro::response_statistics {

inline constexpr std::int32_t kGammaMostOrder = 3;   // interpolation order
inline constexpr std::int32_t kGammaMostMoment = 2;  // moment order
inline constexpr std::int32_t kGammaMostFrequencies = 60;

/// The gamma tables of one sea state: GAM(i, j) = Gamma(a_i + j), GIC(i, j) = Gamma(a_i + j, x_N)
/// with a_i = (l - 1 - i) / n, LOW(i, j) = GAM(i, j) - GIC(i, j) evaluated on its own (the lower
/// incomplete gamma function, which that difference loses far in the tail), and GIC2(k, m) =
/// Gamma((l - k) / n, D w(m)^-n).
struct GammaTables {
    std::array<std::array<double, kGammaMostOrder + 1>, kGammaMostMoment + 1> gam{}, gic{}, low{};
    std::array<std::array<double, kGammaMostFrequencies + 1>, kGammaMostMoment + kGammaMostOrder + 2> gic2{};
};

/// Polynomial pieces C(q, i) (q = 1..4, i = 1..N + 1; piece N + 1 the tail), differenced.
using PieceCoefficients = std::array<std::array<double, kGammaMostFrequencies + 2>, kGammaMostOrder + 2>;

/// m0, m1, m2 of the response whose transfer-function values (the callers pass squared
/// amplitudes) T(1..n) are given at the frequencies w(1..n), in a General Gamma sea state of Hs,
/// Tz, power l and exponent nexp. More than 60 frequencies end the program (callers check
/// first). Status always 0.
void GAMMOM(std::int32_t n, std::span<const float> omega, std::span<const float> t, float hs, float tz, float l,
            float nexp, float& m0, float& m1, float& m2, std::int32_t& status);

/// The gamma tables for moments up to nmom and interpolation order iorder at w(0..n), w(0) = 0.
void GAMMAF(std::int32_t nmom, std::int32_t n, std::int32_t iorder, double l, double nexp,
            std::span<const double> omega, double d, GammaTables& tables);

/// The differenced pieces of order iorder (1; 2 quadratic) through (w, T)(0..n).
void INTP(double nexp, std::int32_t iorder, std::int32_t n, std::span<const double> omega, std::span<const double> t,
          PieceCoefficients& c);

/// The moment of order k for Hs = 1.
double SPCLL(std::int32_t k, std::int32_t nmom, double l, double nexp, std::int32_t iorder, std::int32_t n, double f,
             double d, const PieceCoefficients& c, const GammaTables& tables);

}  // namespace kalbro::response_statistics
