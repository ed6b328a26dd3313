// Properties of beam cross-sections from their geometry, for the tapered members whose
// properties are computed from geometry interpolated between the segment's end sections.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::fatigue {

/// One stress point of a section: (y, z) relative to the centroid and its label.
struct SectionStressPoint {
    float y = 0.0f;
    float z = 0.0f;
    std::string label;
};

/// Property vector of a section of the given record type ("GBOX", "GCHAN", "GCHANR",
/// "GIORH", "GIORHR", "GLSEC", "GLSECR", "GPIPE", "GUSYI", "GBARM", "GBEAMG", "GRINGT",
/// "GRINGF") from its geometry values: value 1 is 0, values 2..17 are computed (area,
/// torsion, inertias, moduli, shear areas, shear centre, static moments, auxiliary
/// distances), 18..20 untouched.  With `stress_points` set, the section's stress points
/// too.  status -1 (nothing written) for an unknown type, with its message.
void SCTPRO(std::string_view type, std::span<const float> geometry, bool stress_points, std::span<float, 20> properties,
            int32_t& point_count, std::span<SectionStressPoint, 24> points, int32_t& status);

}  // namespace kalbro::fatigue
