// Geometry helpers of the hotspot commands: the projection of a point onto the line through two
// others (the straight-line check of a hotspot and its interpolation points), and the surface of
// an element on which an auxiliary point lies (the surface the hotspot's points are moved to).
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::application {

// Q = t B + (1 - t) A is the point of the line through A and B nearest to P (t = 0 at A, t = 1
// at B; t = 0 when A and B coincide); distance = |Q - P|. n below 1: t = 0, distance = 0 and Q
// unchanged. The spans hold at least n values.
void KBPLIN(std::span<const double> p, std::span<const double> a, std::span<const double> b, std::span<double> q,
            double& distance, double& t, std::int32_t n);

// The surface code of the element (its internal number the key of its GELMNT1 record; the
// external number is only printed) on which the auxiliary point (current superelement's
// system) lies: shells 0 middle, 1 bottom, 2 top; hexahedra the face by their type's table;
// prisms 1 to 5 and the edge codes 41 to 53; tetrahedra 0; -2 when no code could be formed.
// Status 0, -1 when the element record cannot be read (message issued, code not set), else the
// status of the point location.
void KBAUXS(std::int32_t element, std::int32_t internal, std::span<const double, 3> point, std::int32_t& code,
            std::int32_t& status);

// The code rule of KBAUXS for an element of the type and family (2 shell, 5 solid) whose
// located point has the natural coordinates (xi, eta, zeta for quadrilaterals and hexahedra;
// L1, L2, zeta, L3 for triangles and prisms); outside is set when the point lies outside.
std::int32_t AuxiliarySurfaceCode(std::int32_t type, std::int32_t family, std::span<const double, 4> natural,
                                  bool outside);

// The face codes of the hexahedron types 20 and 21 by axis (xi, eta, zeta) and side (negative,
// positive); null for another type.
const std::int32_t (*HexahedronFaceCodes(std::int32_t type))[2];

}  // namespace kalbro::application
