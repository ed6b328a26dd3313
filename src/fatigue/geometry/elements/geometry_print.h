// Line output of the element-geometry routines: their reports and traces go as whole lines
// to a print unit chosen by the caller, numbers in the fixed Fortran-like forms below.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::fatigue {

/// Writes one line to the unit (errors of the unit layer are ignored: a report must never
/// stop the geometry routine that writes it).
void GeometryLine(int32_t unit, std::string_view text);
/// Ew.d: the value as 0.ddddE+xx right-justified in a field of w characters.
std::string FormatE(double value, int width, int decimals);
/// Iw: the integer right-justified in w characters (stars when it does not fit).
std::string FormatI(int64_t value, int width);
/// The unit of the nine-column matrix print (the record store's print unit; 6 at start).
int32_t& MatrixPrintUnit();

/// Prints the NROW x NCOL column-major matrix in blocks of six columns.
void KBMPR6(std::span<const double> a, int32_t nrow, int32_t ncol, int32_t iw);
/// Prints the matrix with its number in blocks of nine columns on MatrixPrintUnit().
void KBMPR9(std::span<const double> a, int32_t nrow, int32_t ncol, int32_t number);

}  // namespace kalbro::fatigue
