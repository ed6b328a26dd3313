// Digit generation and the numeric output fields shared by the format engine and the real
// number formatting routines. Internal to the support library.
//
// Digits come from the exact binary value; rounding is to nearest with exact ties away from
// zero. A field that does not fit its width is all asterisks.
#pragma once

#include <cstdint>
#include <string>

namespace kalbro::support::format_detail {

// value = 0.d1 d2 d3 ... x 10^exponent (digits without trailing zeros); zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool IsZero() const { return digits.empty(); }
};

// The exact decimal expansion of a finite value.
Decimal ExactDecimal(double value);

// Rounds to `count` significant digits (count >= 0); a carry out adds one to the exponent.
// The digits are padded with zeros to count.
Decimal RoundSignificant(const Decimal& value, int count);

// RoundSignificant(ExactDecimal(value), count), digit for digit, without the whole expansion
// where the rounding cannot meet an exact tie (1 <= count <= 17); the exact way otherwise.
Decimal RoundedSignificant(double value, int count);

// Rounds to `decimals` digits after the point: the result holds the digits down to 10^-decimals
// (possibly none for a value that rounds to zero).
Decimal RoundDecimals(const Decimal& value, int decimals);

// Text of an infinite or undefined value within width w (asterisks when w is too small).
std::string NonFinite(double value, int w);

// Iw (w = 0: as many columns as needed).
std::string FieldI(std::int64_t value, int w);
// Fw.d of the value multiplied by 10^scale (w = 0: as many columns as needed).
// Without a scale factor the digits are those of the correctly rounded fixed form wherever the
// exact expansion does not end half-way at d decimals, the same digits FieldFExact takes from the
// whole expansion.
std::string FieldF(double value, int w, int d, int scale = 0);
// Fw.d always from the exact decimal expansion: the reference of FieldF, and its way at a tie.
std::string FieldFExact(double value, int w, int d, int scale = 0);
// Ew.d or Ew.dEe (e < 0: no exponent width given) with the scale factor; `letter` is the
// exponent letter ('E' or 'D').
std::string FieldE(double value, int w, int d, int e, int scale, char letter = 'E');
// The same through the rounded digits as a Decimal for every scale factor and value: FieldE's
// reference, and its way at a tie, at zero and at the scale factors other than 0 and 1.
std::string FieldEGeneral(double value, int w, int d, int e, int scale, char letter = 'E');
// Gw.d or Gw.dEe: the fixed form followed by blanks when the value rounded to d significant
// digits lies in 0.1 .. 10^d (zero included), else the exponent form with the scale factor.
std::string FieldG(double value, int w, int d, int e, int scale);
// Aw of a text (w < 0: the text's own length).
std::string FieldA(std::string_view text, int w);

}  // namespace kalbro::support::format_detail
