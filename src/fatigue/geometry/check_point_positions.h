// Positions and node numbers of the element points of a check-point kind: corner nodes for
// corner points, the stress-point positions of the results file otherwise, moved to the
// surfaces with the extrapolation of the stresses, averaged for the mid-plane, and taken
// into the highest superelement on request.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"

namespace kalbro::fatigue {

struct ElementGeometry {
    int32_t type = 0;
    int32_t family = 0;                       // 2 shell, 5 solid
    std::span<const double> x, y, z;          // node coordinates in node order
    std::span<const int32_t> external_nodes;  // external node numbers in node order
};

/// Moves stress-point positions (three per stress point, by point number) like the
/// stresses: to the surfaces for SURF-PNT (shells, hexahedra, prisms), otherwise through
/// the thickness (shells) and to the corners.  Status 0; -2 for an unsupported type (with
/// "S/R KBCOEX: KALBRO DOES NOT SUPPORT ELEMENT TYPE"); a corner point below 1 leaves the
/// positions.
int32_t KBCOEX(int32_t element, const ExtrapolationSetup& setup, std::string_view kind, int32_t check_face,
               std::span<float> positions);

/// Positions (three per element point) and external node numbers of the element points.
/// last_k: the last K coordinate of the stress-point grid (curved shells, corner points);
/// highest: take the positions into the highest superelement with the inverse
/// transformation (4 x 4, column-major).  Status 0 or negative.
int32_t CheckPointPositions(int32_t element, const ElementGeometry& geometry, const StressPointDefinition& definition,
                            const ExtrapolationSetup& setup, std::string_view kind, int32_t check_face, float last_k,
                            bool highest, std::span<const float, 16> inverse, std::span<float> positions,
                            std::span<int32_t> node_numbers, std::array<int32_t, 10>& node_table, int32_t& count);

}  // namespace kalbro::fatigue
