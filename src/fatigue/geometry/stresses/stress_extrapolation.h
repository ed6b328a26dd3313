// Extrapolation of element stresses from the stress points of the results file to the
// element corners, the surfaces, the mid-plane and the centre.
//
// The stress-point grid of an element has NOK x NOJ x NOI positions; grid[(I-1) + NOI ((J-1)
// + NOJ (K-1))] holds the stress-point number at (I, J, K), or a value below 1 for none.
// Stress data (no header words): per point six components, each with `parts` values,
// value (p, c, q) at ((p-1) 6' + (c-1)) parts + q with 6' the components per point.
// Matrices are column-major single precision.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

/// First and last natural coordinate of each grid direction.
struct GridCoordinates {
    std::array<float, 2> i{-1, 1}, j{-1, 1}, k{-1, 1};
};

/// Largest corner extrapolation matrix (the hexahedron's 8 x 8).
inline constexpr int32_t kMaxGridCorners = 8;

/// The point-to-corner matrix of the four-point tetrahedron rule.
std::array<float, 16> TetrahedronCornerMatrix();

/// Through-thickness matrix T (2 x 2) and corner matrix E (n x n, n the grid corners of one
/// layer) of an element type from its grid coordinates.  status 0, or -1 for a family not
/// handled (E then unchanged).
void KBEXPM(int32_t type, int32_t dimension, int32_t nodes, int32_t nok, int32_t noj, int32_t noi,
            const GridCoordinates& coords, int32_t check_face, std::span<float> e, std::span<float, 4> t,
            int32_t& status);

/// Grid positions of the corner stress points in the row order of E: their point numbers
/// and count (2, 4, 6 or 8; -1 for a combination not handled).
void KBGPNO(int32_t type, std::span<const int32_t> grid, int32_t noi, int32_t noj, int32_t nok,
            std::span<int32_t, 8> corners, int32_t& count);

/// Copies the data and replaces the values at the corner points by their extrapolation
/// E . values, layer by layer.  A corner point number outside 1..points leaves the copy.
void KBXCRN(int32_t type, int32_t components, int32_t parts_minus_1, int32_t layers, int32_t corner_count,
            std::span<const int32_t> corners, std::span<const float> e, int32_t words, std::span<const float> in,
            std::span<float> out, int32_t& status);

/// Copies the data and replaces the values at the first and last stress point of every line
/// through the thickness by T . (first, last).  The line direction is the one whose
/// coordinate pair builds T for the check face.
void KBXTHK(int32_t type, int32_t components, int32_t parts_minus_1, int32_t check_face, std::span<const int32_t> grid,
            int32_t noi, int32_t noj, int32_t nok, std::span<const float, 4> t, std::span<const float> in,
            std::span<float> out, int32_t& status);

/// Thickness direction of an element type and check face: 0 the I list, 1 J, 2 K, -1 none.
int32_t ThicknessDirection(int32_t type, int32_t check_face);

/// Centre matrix Z (8 x 5) of an element type from its grid coordinates: rows the stress
/// points of the two layers, columns the centroid, the two layer centres and the two
/// surface centres.
void CentreMatrix(int32_t type, int32_t dimension, int32_t nodes, int32_t check_face, int32_t nok, int32_t noj,
                  int32_t noi, const GridCoordinates& coords, std::span<float, 40> z, int32_t& status);

/// The five centre outputs (12 x 5: rows component and part) of an element's stress data
/// with its centre matrix Z: element points named by the layout's point list (the face
/// order for the hexahedra), the own centre points of FQUS24, FTRS25, IPRI30 and TPRI32,
/// and the transverse-shear rules of the curved shells.
void CentreValues(int32_t type, std::string_view kind, int32_t components, int32_t parts_minus_1, int32_t check_face,
                  int32_t element_points, std::span<const int32_t, 8> list, std::span<const float> data,
                  std::span<const float, 4> t, std::span<const float, 40> z, std::span<float, 60> centre,
                  int32_t& status);

/// Element-point order of the eight corners for the centre of a hexahedron by face (first
/// four = first layer); nullptr for another type or face.
const std::array<int32_t, 8>* HexahedronCentreOrder(int32_t type, int32_t check_face);

}  // namespace kalbro::fatigue
