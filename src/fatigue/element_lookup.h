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

struct StressPointDefinition;
struct ExtrapolationSetup;

/// Reads the stress-point definition of an element (RDPOINTS, keys alternative and internal
/// element) and the first and last grid coordinates of its coordinate system (RDIELCOR), and
/// builds the extrapolation setup of its type unless `setup` already serves it.  Status 0;
/// the record store's status of a failed read (with its report); -1 or -2 for a damaged
/// or inconsistent record.
int32_t ReadElementExtrapolation(int32_t internal_element, int32_t alternative, int32_t check_face,
                                 StressPointDefinition& definition, ExtrapolationSetup& setup);

}  // namespace kalbro::fatigue
