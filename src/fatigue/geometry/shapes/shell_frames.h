// Shell element frames and the Jacobian of the shell mapping.  A point of a shell is its
// mid-surface point plus Zeta times half the thickness along the normal.
//
// Matrices are column-major.  An axes matrix E holds local axis k in row k:
// E(k, j) = component j of axis k, at e[(k-1) + 3 (j-1)].  A nodal frame array V of a shell
// of NNOD nodes is NNOD x 9: V(i, 3(j-1) + k) = component j of axis k at node i, at
// v[(i-1) + NNOD (3(j-1) + k - 1)]; V(i, 3), V(i, 6), V(i, 9) is the normal at node i.
// The Jacobian J(i, j) = dx_j / dxi_i (row i a natural direction).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Node positions passed to the shell shape functions.
inline constexpr std::array<double, 8> kQuad8NodeXi = {-1, 0, 1, 1, 1, 0, -1, -1};
inline constexpr std::array<double, 8> kQuad8NodeEta = {-1, -1, -1, 0, 1, 1, 1, 0};
inline constexpr std::array<double, 6> kTri6NodeL1 = {1, 0, 0, 0.5, 0, 0.5};
inline constexpr std::array<double, 6> kTri6NodeL2 = {0, 1, 0, 0.5, 0.5, 0};
inline constexpr std::array<double, 4> kQuad4NodeXi = {-1, 1, 1, -1};
inline constexpr std::array<double, 4> kQuad4NodeEta = {-1, -1, 1, 1};

/// Local axes of an element from its first three nodes.  IERR 0, or -3 when the x-axis
/// (coinciding nodes 1, 2) or the z-axis (node 3 on the line 1-2) cannot be defined.
void DIRC30(std::span<double, 9> e, std::span<const double> x, std::span<const double> y, std::span<const double> z,
            int32_t iw, int32_t ipsw, int32_t& ierr);

/// Values and derivatives of the eight quadrilateral shape functions at (XI, ET); the node
/// class is taken from the node's place in the list.
void KBSH8Q(std::span<double, 8> dndxi, std::span<double, 8> dndeta, std::span<double, 8> n, double xi, double et,
            std::span<const double, 8> xin, std::span<const double, 8> etan);

/// Values and derivatives (with respect to L1 and L2) of the six triangle shape functions.
void KBSH6T(std::span<double, 6> dndl1, std::span<double, 6> dndl2, std::span<double, 6> n, double l1, double l2);

/// Natural frame of node K (1-based) of a curved shell from the derivatives evaluated at the
/// node's own position: row K of V.  IERR 0, or -1 (nothing stored) for a degenerate node.
void RCOS30(std::span<const double> x, std::span<const double> y, std::span<const double> z,
            std::span<const double> dndxi, std::span<const double> dndeta, std::span<const double> n,
            std::span<double> v, int32_t iel, int32_t k, int32_t nnod, int32_t frame_rule, int32_t iw, int32_t ipsw,
            int32_t& ierr);

/// Jacobian of the shell mapping at thickness coordinate ZE, its inverse and |det|.  On a
/// singular matrix IERR = -3, DET the signed determinant and JINV untouched; IERR is not
/// written on success.
void JACO30(std::span<double, 9> j, std::span<double, 9> jinv, double& det, std::span<const double> dndxi,
            std::span<const double> dndeta, std::span<const double> n, std::span<const double> x,
            std::span<const double> y, std::span<const double> z, std::span<const double> t, std::span<const double> v,
            double ze, int32_t iel, int32_t nnod, int32_t iw, int32_t ipsw, int32_t& ierr);

/// Determinant and inverse (adjugate over the signed determinant) of a column-major 3 x 3.
double Det3(std::span<const double, 9> a);
void Inverse3(std::span<const double, 9> a, double det, std::span<double, 9> inv);

}  // namespace kalbro::fatigue
