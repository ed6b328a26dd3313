// Machine constants of the numerical library.  The values bind: the
// single-precision epsilon tests and the once-only thresholds of the special
// functions are derived from exactly these literals.
#pragma once

#include <cstdint>

namespace kalbro::numerics {

/// Single-precision constant, index 1..5: smallest positive magnitude,
/// largest magnitude (2^127), smallest and largest relative spacing (2^-24,
/// 2^-23) and log10 of the base.  Any other index gives 0.
float RMCONS(int32_t index);

/// Double-precision constant, index 1..5 (same meanings); 0 for any other.
double DMCONS(int32_t index);

/// Integer machine constant, index 1..16 (units 5, 6, 7, 6; 32 bits per
/// integer; ...; 2147483647 the largest integer).  Another index writes
/// "1ERROR    1 IN I1MACH - I OUT OF BOUNDS" to unit 6 and ends the program
/// with exit code 1.
int32_t I1MACH(int32_t index);

}  // namespace kalbro::numerics
