// The error messages of the special functions with their error numbers and
// options (1 recoverable, 2 fatal).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kalbro::numerics {

// One row of the table. The text must not be empty and the number must not be 0, since SETERR
// refuses both, and characters past the 72nd would be cut off. Numbers are counted per routine and
// may repeat: two different DGAMMA rows carry 4.
struct NumericalMessage {
    std::string_view text;
    int32_t number;
    int32_t option;
};

// Each value is the row index into kNumericalMessages, so enumerators and rows must stay in the
// same order: kDcsevlOutside is 11 and picks the twelfth row.
enum class NumMsg : int {
    kDgammaZero,
    kDgammaNegInt,
    kDgammaHalfPrec,
    // Used by DGAMMA for x below -10; kDgammaHalfPrec serves the range from -10 up to -0.5.
    kDgammaHalfPrecLarge,
    kDgammaOverflow,
    kDgammaUnderflow,
    kDgamicXNegative,
    kDgamicUndefined,
    kDgamicHalfPrec,
    kD9lgmcSmall,
    kD9lgmcUnderflow,
    kDcsevlOutside,
    kDcsevlTermsLe0,
    kDcsevlTermsGt1000,
    kInitdsEta,
    kInitdsCount,
    kD9gamlXmin,
    kD9gamlXmax,
    kD9lgicNoConv,
    kDlngamOverflow,
    kDlngamNegInt,
    kDlngamHalfPrec,
    kD9lgitRange,
    kD9lgitNoConv,
    kD9lgitHalfPrec,
    kD9gmitX,
    kD9gmitNoConv,
    kD9gmicA,
    kD9gmicX,
    kD9gmicNoConv,
    kD9gmicUnderflow,
};

// The size is fixed at 31, one row per enumerator. A surplus row fails to compile, but a forgotten
// one leaves an empty last entry and shifts the later messages, so extend the enum, the rows and
// the size together.
inline constexpr std::array<NumericalMessage, 31> kNumericalMessages = {{
    {"DGAMMA  X IS 0", 4, 2},
    {"DGAMMA  X IS A NEGATIVE INTEGER", 4, 2},
    {"DGAMMA  ANSWER LT HALF PRECISION BECAUSE X TOO NEAR NEGATIVE INTEGER", 1, 1},
    {"DGAMMA  ANSWER LT HALF PRECISION, X TOO NEAR NEGATIVE INTEGER", 1, 1},
    {"DGAMMA  X SO BIG GAMMA OVERFLOWS", 3, 2},
    {"DGAMMA  X SO SMALL GAMMA UNDERFLOWS", 2, 1},
    {"DGAMIC  X IS NEGATIVE", 2, 2},
    {"DGAMIC  X = 0 AND A LE 0 SO DGAMIC IS UNDEFINED", 3, 2},
    {"DGAMIC  RESULT LT HALF PRECISION", 1, 1},
    {"D9LGMC  X MUST BE GE 10", 1, 2},
    {"D9LGMC  X SO BIG D9LGMC UNDERFLOWS", 2, 1},
    {"DCSEVL  X OUTSIDE (-1,+1)", 1, 1},
    {"DCSEVL  NUMBER OF TERMS LE 0", 2, 2},
    {"DCSEVL  NUMBER OF TERMS GT 1000", 3, 2},
    {"INITDS  ETA MAY BE TOO SMALL", 1, 2},
    {"INITDS  NUMBER OF COEFFICIENTS LT 1", 2, 2},
    {"D9GAML  UNABLE TO FIND XMIN", 1, 2},
    {"D9GAML  UNABLE TO FIND XMAX", 2, 2},
    {"D9LGIC  NO CONVERGENCE IN 300 TERMS OF CONTINUED FRACTION", 1, 2},
    {"DLNGAM  DABS(X) SO BIG DLNGAM OVERFLOWS", 2, 2},
    {"DLNGAM  X IS A NEGATIVE INTEGER", 3, 2},
    {"DLNGAM  ANSWER LT HALF PRECISION BECAUSE X TOO NEAR NEGATIVE INTEGER", 1, 1},
    {"D9LGIT  X SHOULD BE GT 0.0 AND LE A", 2, 2},
    {"D9LGIT  NO CONVERGENCE IN 200 TERMS OF CONTINUED FRACTION", 3, 2},
    {"D9LGIT  RESULT LESS THAN HALF PRECISION", 1, 1},
    {"D9GMIT  X SHOULD BE GT 0", 1, 2},
    {"D9GMIT  NO CONVERGENCE IN 200 TERMS OF TAYLOR-S SERIES", 2, 2},
    {"D9GMIC  A MUST BE NEAR A NEGATIVE INTEGER", 2, 2},
    {"D9GMIC  X MUST BE GT ZERO", 3, 2},
    {"D9GMIC  NO CONVERGENCE IN 200 TERMS OF CONTINUED FRACTION", 4, 2},
    {"D9GMIC  RESULT UNDERFLOWS", 1, 1},
}};

/// Reports one of the messages above through SETERR.
void ReportNumerical(NumMsg which);

}  // namespace kalbro::numerics
