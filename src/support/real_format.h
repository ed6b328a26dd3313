// Real numbers turned into short texts in fixed-length fields: the automatic readable form
// ("Pretty") or an explicit edit specification such as "(1PE18.11)" or "(F7.3)", placed by a
// justification within a width.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::support {

// Work buffer sizes of the two routines.
inline constexpr int kRealFormatBufferSingle = 24;
inline constexpr int kRealFormatBufferDouble = 30;

// Formats a single-precision value into text.
// - justification: first character, exactly: "C" centres in width, "R" right-justifies to end
//   at column width, anything else left-justifies.
// - option: first character, exactly: "P" the automatic form with `digits` significant
//   digits (0: 6; above 35: 35), trailing zeros removed and an exponent "E+00" dropped; "(" an
//   edit specification applied to the value (trailing zeros stay); anything else gives a blank
//   text and used = -24.
// - used receives the length of the result (width after "C"/"R").
// An edit specification that is not valid, or whose output exceeds 24 characters, writes
// width asterisks (at most the text's length) and sets used = width. Nothing is ever written
// outside the text.
void TXFMTR(float value, std::string_view justification, std::string_view option, int digits, std::span<char> text,
            int width, int& used);

// The same for a double-precision value: default 11 digits, a 30-character buffer (used = -30
// for an unknown option), and exponents of three digits written without their letter.
void TXFMTD(double value, std::string_view justification, std::string_view option, int digits, std::span<char> text,
            int width, int& used);

}  // namespace kalbro::support
