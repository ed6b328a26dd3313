// Inverse isoparametric mapping of the solid elements: where a point given in global
// coordinates lies inside one hexahedron, prism or tetrahedron, with clamping of outside
// points onto the element surface and snapping onto faces, edges and corners; and the
// corner weights of a located point.
//
// Matrices are column-major.  A solid Jacobian has J(i, j) = dx_j / dxi_i; G is its inverse.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/geometry/shapes/shape_functions.h"

namespace kalbro::fatigue {

/// Node positions on which the derivative routines rest (the element record order).
inline constexpr std::array<NaturalPoint3, 20> kHex20DerivativeNodes = {{
    {-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {1, 0, -1}, {1, 1, -1}, {0, 1, -1},  {-1, 1, -1},
    {-1, 0, -1},  {-1, -1, 0}, {1, -1, 0},  {1, 1, 0},  {-1, 1, 0}, {-1, -1, 1}, {0, -1, 1},
    {1, -1, 1},   {1, 0, 1},   {1, 1, 1},   {0, 1, 1},  {-1, 1, 1}, {-1, 0, 1},
}};
inline constexpr std::array<NaturalPoint3, 8> kHex8DerivativeNodes = {
    {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}};

/// A face-snap rule: up to two fixed coordinates (index 0..3 into (c1, c2, c3, dependent),
/// value), the dependent coordinate being L3 of a prism or L4 of a tetrahedron; a fixed
/// area or volume coordinate of 0 rescales the others of its group to sum 1.
struct FaceSnap {
    int32_t code;
    int32_t count;
    std::array<int32_t, 2> coordinate;
    std::array<double, 2> value;
};
inline constexpr std::array<FaceSnap, 6> kHex20FaceSnaps = {{{1, 1, {0, 0}, {-1, 0}},
                                                             {2, 1, {0, 0}, {1, 0}},
                                                             {3, 1, {1, 0}, {-1, 0}},
                                                             {4, 1, {1, 0}, {1, 0}},
                                                             {5, 1, {2, 0}, {-1, 0}},
                                                             {6, 1, {2, 0}, {1, 0}}}};
inline constexpr std::array<FaceSnap, 6> kHex8FaceSnaps = {{{1, 1, {2, 0}, {1, 0}},
                                                            {2, 1, {1, 0}, {1, 0}},
                                                            {3, 1, {0, 0}, {-1, 0}},
                                                            {4, 1, {1, 0}, {-1, 0}},
                                                            {5, 1, {0, 0}, {1, 0}},
                                                            {6, 1, {2, 0}, {-1, 0}}}};
inline constexpr std::array<FaceSnap, 4> kTetFaceSnaps = {
    {{1, 1, {0, 0}, {0, 0}}, {2, 1, {1, 0}, {0, 0}}, {3, 1, {2, 0}, {0, 0}}, {4, 1, {3, 0}, {0, 0}}}};
// Prism coordinates: 0 = L1, 1 = L2, 3 = L3, 2 = Zeta.  Corner codes fix one area
// coordinate to 1 (the other two become 0).
inline constexpr std::array<FaceSnap, 17> kPrismFaceSnaps = {{
    {1, 1, {0, 0}, {0, 0}},
    {2, 1, {1, 0}, {0, 0}},
    {3, 1, {3, 0}, {0, 0}},
    {4, 1, {2, 0}, {-1, 0}},
    {5, 1, {2, 0}, {1, 0}},
    {41, 2, {2, 0}, {-1, 0}},
    {42, 2, {2, 1}, {-1, 0}},
    {43, 2, {2, 3}, {-1, 0}},
    {51, 2, {2, 0}, {1, 0}},
    {52, 2, {2, 1}, {1, 0}},
    {53, 2, {2, 3}, {1, 0}},
    {412, 2, {2, 3}, {-1, 1}},
    {413, 2, {2, 1}, {-1, 1}},
    {423, 2, {2, 0}, {-1, 1}},
    {512, 2, {2, 3}, {1, 1}},
    {513, 2, {2, 1}, {1, 1}},
    {523, 2, {2, 0}, {1, 1}},
}};

/// Locates the point (XGP, YGP, ZGP) in one solid element of type 20, 21, 30, 31, 32 or 33.
/// face: -2 no containment test; 0 or -1 plain; positive: snap onto that face, edge or
/// corner.  TARGET ends as the global position of the returned coordinates; RECORD holds
/// (c1, c2, c3, dependent).  IERR 0, -1, -2 (singular or non-positive Jacobian, flat
/// tetrahedron) or -50 (no convergence, not_found set).
void XHZ330(double& xi, double& et, double& ze, std::span<double, 3> target, int32_t face, NodeArray x, NodeArray y,
            NodeArray z, double xgp, double ygp, double zgp, double eps, double tol, std::string_view ident,
            int32_t type, int32_t iel, int32_t mek, int32_t iw, int32_t ipsw, std::span<double, 4> record, bool& moved,
            bool& not_found, int32_t& ierr);

/// Closed-form volume coordinates of a point in a 4-node tetrahedron.
void XHZ04(double& rl1, double& rl2, double& rl3, double& rl4, NodeArray x, NodeArray y, NodeArray z, double xgp,
           double ygp, double zgp, int32_t iel, int32_t iw, int32_t ipsw, int32_t& ierr);
/// Handedness of a 4-node tetrahedron (a numerically flat one counts as left-handed).
void CHLR30(NodeArray x, NodeArray y, NodeArray z, int32_t iel, int32_t iw, int32_t ipsw, bool& left);
/// Jacobian, inverse and |det| from shape-function derivatives of MEK nodes; IERR -1 when
/// |det| <= 2.22e-14 (DETJ then signed).
void JACI31(std::span<double, 9> j, std::span<double, 9> g, double& detj, NodeArray dnxi, NodeArray dnet,
            NodeArray dnze, NodeArray x, NodeArray y, NodeArray z, int32_t iel, int32_t mek, int32_t iw, int32_t ipsw,
            int32_t& ierr);
/// Derivatives of the 6-node prism functions into DN(node, direction), 6 x 3.
void TPDE30(std::span<double, 18> dn, double al1, double al2, double zet, int32_t id, int32_t iwr, int32_t ipsw);
/// Jacobian of the 6-node prism; IERR -1 when det < 2.22e-14; inverse when IOPT >= 1.
void TPJA30(NodeArray x, NodeArray y, NodeArray z, std::span<const double, 18> dn, int32_t iopt, double& detj,
            std::span<double, 9> g, int32_t id, int32_t iwr, int32_t ipsw, int32_t& ierr);
void TEDE31(std::span<double, 10> dnxi, std::span<double, 10> dnet, std::span<double, 10> dnze, double l1, double l2,
            double l3, double l4);
void PEDE31(std::span<double, 15> dnxi, std::span<double, 15> dnet, std::span<double, 15> dnze, double l1, double l2,
            double l3, double ze);
void HXDE31(std::span<double, 20> dnxi, std::span<double, 20> dnet, std::span<double, 20> dnze, double xi, double et,
            double ze);
/// Jacobian of the trilinear 8-node mapping; DETJ signed; with IOPT > 0, G = 0 and then
/// the inverse only when det > 0.
void HXJA30(std::span<double, 9> g, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
            double& detj, int32_t iopt);

/// Weights of the element corners (8, snapped to 0, +-0.5, +-1 within 1e-5) at a located
/// point: trilinear in the xi-fastest corner order for types 20, 21, 24, 28; linear-prism
/// weights for 25, 26, 30, 32 given (L1, L2, Zeta, L3); volume coordinates for 31, 33.
void KBCWGT(int32_t type, std::span<const double, 4> natural, std::span<double, 8> weights);

/// The step length of the last pass, carried into the next call's convergence test.
double& SolidMappingLastStep();

}  // namespace kalbro::fatigue
