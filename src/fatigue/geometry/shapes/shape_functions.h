// Shape functions and the forward isoparametric mapping of the ten element types, the
// inside test of natural coordinates, and the 4- and 8-node quadrilateral functions of the
// nodal-value interpolation.
//
// Node positions are natural coordinates in the node order of the element records.  Each
// mapping routine takes the element number, a print unit and a print switch for its traces
// (switch 3 or more: entry and exit blocks; a shell routine's error report from 0; negative
// switches write nothing).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kalbro::fatigue {

struct NaturalPoint3 {
    double a, b, c;
};

/// 8-node hexahedron (XYZ08).
inline constexpr std::array<NaturalPoint3, 8> kHex8Nodes = {
    {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}};
/// 20-node hexahedron (XYZ20).
inline constexpr std::array<NaturalPoint3, 20> kHex20Nodes = {{
    {-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {1, 0, -1}, {1, 1, -1}, {0, 1, -1},  {-1, 1, -1},
    {-1, 0, -1},  {-1, -1, 0}, {1, -1, 0},  {1, 1, 0},  {-1, 1, 0}, {-1, -1, 1}, {0, -1, 1},
    {1, -1, 1},   {1, 0, 1},   {1, 1, 1},   {0, 1, 1},  {-1, 1, 1}, {-1, 0, 1},
}};
/// 15-node prism (XYZ15): (L1, L2, Zeta).
inline constexpr std::array<NaturalPoint3, 15> kPrism15Nodes = {{
    {1, 0, -1},
    {0.5, 0.5, -1},
    {0, 1, -1},
    {0, 0.5, -1},
    {0, 0, -1},
    {0.5, 0, -1},
    {1, 0, 0},
    {0, 1, 0},
    {0, 0, 0},
    {1, 0, 1},
    {0.5, 0.5, 1},
    {0, 1, 1},
    {0, 0.5, 1},
    {0, 0, 1},
    {0.5, 0, 1},
}};
/// 6-node prism (XYZ06): (L1, L2, Zeta).
inline constexpr std::array<NaturalPoint3, 6> kPrism6Nodes = {
    {{1, 0, -1}, {0, 1, -1}, {0, 0, -1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}}};
/// 10-node tetrahedron (XYZ10): (L1, L2, L3).
inline constexpr std::array<NaturalPoint3, 10> kTet10Nodes = {{
    {1, 0, 0},
    {0.5, 0.5, 0},
    {0, 1, 0},
    {0, 0.5, 0.5},
    {0, 0, 1},
    {0.5, 0, 0.5},
    {0.5, 0, 0},
    {0, 0.5, 0},
    {0, 0, 0.5},
    {0, 0, 0},
}};
/// 4-node tetrahedron (XYZ04): (L1, L2, L3).
inline constexpr std::array<NaturalPoint3, 4> kTet4Nodes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
/// Quadrilateral shells (XYZ204 nodes 1..4, XYZ208 nodes 1..8) in (Xi, Eta).
inline constexpr std::array<NaturalPoint3, 4> kQuad4Nodes = {{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}};
inline constexpr std::array<NaturalPoint3, 8> kQuad8Nodes = {
    {{-1, -1, 0}, {0, -1, 0}, {1, -1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}}};
/// 6-node triangle (XYZ206) in (L1, L2).
inline constexpr std::array<NaturalPoint3, 6> kTri6Nodes = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}, {0.5, 0, 0}}};
/// The own node frames of SHPQ04 and SHPQ08 in (Xi, Eta).
inline constexpr std::array<NaturalPoint3, 8> kShpqNodes = {
    {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}};

using NodeArray = std::span<const double>;

void XYZ08(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
           int32_t ielno, int32_t iw, int32_t ipsw);
void XYZ20(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
           int32_t ielno, int32_t iw, int32_t ipsw);
/// 6-node prism: L3 = 1 - L1 - L2 is written back.
void XYZ06(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
           double& rl3, double ze, int32_t ielno, int32_t iw, int32_t ipsw);
/// 15-node prism: L1, L2, L3 as passed.
void XYZ15(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
           double rl3, double ze, int32_t ielno, int32_t iw, int32_t ipsw);
/// 4-node tetrahedron: L4 = 1 - L1 - L2 - L3.
void XYZ04(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
           double rl3, int32_t ielno, int32_t iw, int32_t ipsw);
/// 10-node tetrahedron: L1 .. L4 as passed.
void XYZ10(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
           double rl3, double rl4, int32_t ielno, int32_t iw, int32_t ipsw);
/// Flat quadrilateral shell with the element normal of its first three nodes.
void XYZ204(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
            NodeArray t, int32_t ielno, int32_t iw, int32_t ipsw, int32_t& ierr);
/// Curved 6-node triangular shell with nodal normals (L3 = 1 - L1 - L2).
void XYZ206(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
            double ze, NodeArray t, int32_t ielno, int32_t iw, int32_t ipsw, int32_t& ierr);
/// Curved 8-node quadrilateral shell with nodal normals.
void XYZ208(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
            NodeArray t, int32_t ielno, int32_t iw, int32_t ipsw, int32_t& ierr);

/// Global coordinates of natural coordinates (the four of the element's kind) in an element
/// of the ten types: the mapping routine of the type (FTRS25 by the flat-triangle solve in
/// its forward direction), print switch 0.  Status 0; 1 when a shell mapping fails, and 1
/// with the report "Element type is not handled by Kalbro." for any other type.  The
/// result is written only on status 0 or after a failed shell mapping.
int32_t ElementNaturalToGlobal(int32_t type, int32_t external, int32_t iw, NodeArray x, NodeArray y, NodeArray z,
                               NodeArray thickness, std::span<const double, 4> natural, std::span<double, 3> global);

/// Inside test: LMATCH -1 inside, 0 outside; status -1 for a type it does not know.
void CHCK30(int32_t& lmatch, double c1, double c2, double c3, double epspnd, int32_t ieltyp, int32_t ielno, int32_t iw,
            int32_t ipsw, int32_t& status);

/// Shape function k (1-based) of the 4- or 8-node quadrilateral in the own node frame;
/// 0 for k outside the node range.
double SHPQ04(double xi, double eta, int32_t k);
double SHPQ08(double xi, double eta, int32_t k);

/// Values of the 20-node hexahedron functions (in node order) at (Xi, Eta, Zeta).
void Hex20Functions(double xi, double et, double ze, std::span<double, 20> n);
/// Values of the 15-node prism functions at (L1, L2, L3, Zeta).
void Prism15Functions(double l1, double l2, double l3, double ze, std::span<double, 15> n);
/// Values of the 10-node tetrahedron functions at (L1, L2, L3, L4).
void Tet10Functions(double l1, double l2, double l3, double l4, std::span<double, 10> n);

}  // namespace kalbro::fatigue
