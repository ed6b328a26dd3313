// Principal stresses of a stress tensor and the weld-normal-line sector
// test, as the phase searches call them.
//
// These are stand-ins with the calls of the element-geometry routines: a
// symmetric 3 x 3 eigen-solution sorted descending, and the sector test of
// weld-normal-line method 0.  They are replaced when the element-geometry
// routines land.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Principal stresses (descending) of the six stresses Sxx, Syy, Szz, Sxy,
/// Szx, Syz and their direction cosines: cosines[k + 3 j] is component j of
/// the direction of principal stress k (row k of a column-major 3 x 3).
void KBPRIN(std::span<const double, 6> stress, std::span<double, 3> principal,
            std::span<double, 9> cosines);

/// Weld-normal-line method 0: index 1 when the first principal direction lies
/// inside the sector around the weld normal line (|cos| of its angle to the
/// line at least |cos| of the sector angle in degrees), else -1.
void KBWNLM(std::span<const float, 9> cosines, std::span<const float, 3> wnl, float sector_degrees,
            int32_t& index);

}  // namespace kalbro::fatigue
