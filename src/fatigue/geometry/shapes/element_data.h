// Element data of a check position that needs no table access: nodal thicknesses at the
// element points of the shells, the conversion of library SN curves to the model's stress
// unit, and the element nodes that stand at the element points.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

/// Interpolates nodal values of an SCQS28 or SCTS26 to its element points (side 1, then the
/// same values for side 2): mode 1 linear, 2 quadratic (another mode becomes 1).  Other
/// types write nothing.
void KBTHIP(int32_t type, int32_t& mode, std::span<const float> nodal, std::span<float> points);

/// Thicknesses at the element points of a shell from its nodal thicknesses: one value for
/// the element or equal values everywhere; the FQUS24 and FTRS25 node-to-point placement
/// with the average at the centres; the interpolation of the curved shells.  False when
/// nothing is written (another count of geometry numbers, a solid type).
bool ElementPointThicknesses(int32_t type, int32_t geometry_numbers, int32_t nodes, std::span<const float> nodal,
                             std::span<float, 10> points, float& average);

/// Scale of a library SN curve (stored in N/m2) to the model's unit from Young's modulus in
/// the model's unit and the UNITS values c (third) and f (fourth): g = E / 2.1e11, snapped
/// to 1, 100, 1000, 0.001 or 0.01 within 1 % when the results file gave no usable UNITS
/// record (d = f / c^2 not positive).
float LibraryCurveScale(float young_modulus, float units_third, float units_fourth);
/// Converts the ten SN-curve parameters by the scale g (g > 0): S1, log a1, then S2 and
/// log a2 when m2 > 0, then log a3 when m3 > 0 and S2 > 0.
void ConvertLibraryCurve(float g, std::span<float, 10> parameters);

/// Geometry of a tapered segment at relative position u: with L the sum of the segment
/// lengths, w and v the relative start and end of the segment (1-based), the values
/// (1 - t) g1 + t g2 with t = (u - w) / (v - w).  The first section's values unchanged (and
/// t = 0 returned) when L <= 0, u < w + 0.001, u > v, v - w < 0.001 or g2 is empty.
float TaperedGeometry(std::span<const float> lengths, int32_t segment, float u, std::span<const float> g1,
                      std::span<const float> g2, std::span<float> out);

/// Two-line report of a failed call: nothing and status 0 for error code 0, otherwise
/// "Error occured during <operation>:" and "Routine <caller>, call to <called>, IERR = <code>"
/// (severity 3 each) and status -1.
void KBCERR(int32_t code, std::string_view called, std::string_view caller, std::string_view operation,
            int32_t& status);

/// The element nodes (1-based positions in the element's node list) that stand at the
/// element points of a type, with the point count; TPRI32 by the NOJ of its stress-point
/// grid (3, 2 or 1).  False for a type without a table.
bool ElementPointNodes(int32_t type, int32_t tpri32_noj, std::array<int32_t, 10>& nodes, int32_t& count);

}  // namespace kalbro::fatigue
