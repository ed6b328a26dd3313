// Small routines the response-statistics analyses share: an equidistant grid, the distinct Hs and
// Tz values of a scatter diagram, a tabulated curve interpolated onto a frequency grid, the
// preparation of transfer-function values for a spectrum, the type code and scale of a response,
// the sort of the values within groups of near-equal keys, and the one-line description of a
// created spectrum.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

/// As GRPSRT, with the primary keys sorted ascending first (carrying the values); index gives
/// each final position's original position (from 1), so a caller reorders its own texts and
/// integers by it.
void GRPSR3(std::int32_t mode, float tolerance, std::int32_t n, std::span<float> keys, std::span<float> values,
            std::span<std::int32_t> index);

/// A scatter diagram as a table: the distinct Hs values (rows) and Tz values (columns), each
/// ascending, and the probability of each cell, probability[row * tz.size() + column].
struct ScatterTable {
    std::vector<float> hs, tz, probability;
    float At(std::size_t row, std::size_t column) const { return probability[row * tz.size() + column]; }
};
inline constexpr std::int32_t kScatterMostCells = 625;

/// The scatter diagram named (WST of the common directory) as a table: values within the Hs
/// (Tz) tolerance of a value met earlier count as that value. Status -1 without a message for a
/// name not stored; the caller's directory is current afterwards.
void WSTGRD(std::string_view name, float hsTolerance, float tzTolerance, ScatterTable& table, std::int32_t& status);

/// How RSTFSQ hands the transfer function back.
enum class TransferForm {
    Squared,    // re^2 + im^2 (the response-spectrum form)
    Amplitude,  // sqrt(re^2 + im^2)
    Parts,      // the real and imaginary parts, each on its own
};
/// Transfer-function values on a spectrum's frequency grid. For Squared and Amplitude only
/// `values` is filled; for Parts `real` and `imaginary`.
struct PreparedTransfer {
    std::vector<float> values, real, imaginary;
};
/// Brings the values (re, im) at the frequencies onto the grid: descending frequencies are
/// reversed first; unless onGrid (the values already lie on the grid, one per grid point), each
/// array is interpolated onto the grid with GRDINT (0 outside the tabulated range).
void RSTFSQ(std::span<const float> frequency, std::span<const float> real, std::span<const float> imaginary,
            TransferForm form, bool onGrid, std::span<const float> grid, PreparedTransfer& prepared);

/// The 46-character description of a created spectrum: the prefix, "-" and the name when the
/// name is not blank, "  Dir=" and the direction, "  Fro=" and the Froude number when the
/// setting "FORWARD SPEED" holds a value, "  " and the first variable ("-" and the second when
/// it is not blank and differs), and "  " and the spreading name unless it is "NONE"; numbers
/// left-adjusted in six characters; blank-padded or cut to 46.
std::string RSDTXT(std::string_view prefix, std::string_view name, float direction, float froude,
                   std::string_view variable1, std::string_view variable2, std::string_view spreading);

}  // namespace kalbro::response_statistics
