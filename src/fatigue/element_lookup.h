// Elements of the current results file: the global position of natural coordinates in an
// element read from its records (node coordinates, shell thicknesses and eccentricities).
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Global coordinates of the natural coordinates (four doubles, the order of the element's
/// kind) in the element with the internal number.  Status 0, or 1 after a failed record
/// read, a missing thickness or eccentricity, a damaged record, an element type without a
/// mapping or a failed shell mapping (each reported); the result is written only on success
/// and after a failed shell mapping.
int32_t KBHXYZ(int32_t internal_element, std::span<const double, 4> natural,
               std::span<double, 3> global);

/// The hotspot commands' entry to the same evaluation: the point in the current
/// superelement's system.
void KBELCO(int32_t internal_element, std::span<const double, 4> natural, std::span<double, 3> xyz,
            int32_t& status);

}  // namespace kalbro::fatigue
