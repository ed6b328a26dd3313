// Small routines the response-statistics analyses share: an equidistant grid, a tabulated curve
// interpolated onto a frequency grid, the type code and scale of a response, and the sort of the
// values within groups of near-equal keys.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::response_statistics {

/// X(i) = A + (i - 1) / (N - 1) * (B - A), i = 1..N; N = 1 gives A, N < 1 nothing.
void EQSPAC(float a, float b, std::span<float> x, std::int32_t n);

/// The table (XTAB, YTAB)(1..nt) interpolated linearly onto the grid OMG(1..ng), ascending or
/// descending; grid points outside the table get 0.
void GRDINT(std::span<const float> ytab, std::span<const float> xtab, std::int32_t nt, std::span<const float> omg,
            std::int32_t ng, std::span<float> y);

/// As GRDINT, each value multiplied by W at its grid point (the first one also by the factor).
void GRDINM(std::span<const float> xtab, std::span<const float> ytab, std::int32_t nt, std::span<const float> omg,
            std::int32_t ng, std::span<const float> w, float factor, std::span<float> y);

/// The type code and scale of a response from its type word and variable name (rho water
/// density, g gravity, length the characteristic length); any other word leaves both as they
/// were.
void RSRTYP(std::string_view variable, std::string_view type, float rho, float g, float length, std::int32_t& code,
            float& scale);

/// Sorts the secondary values within each group of consecutive (sorted) primary keys that differ
/// by at most the tolerance, ascending (mode 1) or descending, carrying the index array, which
/// starts as 1..n.
void GRPSRT(std::int32_t mode, float tolerance, std::int32_t n, std::span<const float> keys, std::span<float> values,
            std::span<std::int32_t> index);

}  // namespace kalbro::response_statistics
