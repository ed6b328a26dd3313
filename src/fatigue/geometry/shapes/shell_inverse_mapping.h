// Inverse mapping of the shell elements: where a point lies in one shell element, with
// clamping onto the element of a point found outside it and an optional move along the
// thickness to the bottom or top surface.  Flat 3-node triangles are solved directly.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/geometry/shapes/shape_functions.h"

namespace kalbro::fatigue {

/// Locates the point in a shell element of type 24, 25, 26, 28, 59 or 60.  face: 1 move to
/// the bottom surface, 2 to the top, -2 no containment test and no move.  PIMG ends as the
/// element point of the final coordinates; RAW holds the first converged coordinates
/// (with L3 fourth for triangles).  Flags are -1 (set) or 0.  IERR 0; -50 no convergence;
/// -1, -2, -3 degenerate geometry; -4 a type without a method here.
void KBX230(double& xi, double& et, double& ze, std::span<double, 3> pimg, int32_t face, NodeArray x, NodeArray y,
            NodeArray z, NodeArray t, double xgp, double ygp, double zgp, double eps, double tol, std::string_view id,
            int32_t ityp, int32_t iel, int32_t nnod, int32_t iw, int32_t ipsw, int32_t& not_found,
            std::span<double, 4> raw, int32_t& moved, int32_t& ierr);

/// Moves the point to the bottom (face 1) or top (face 2) surface of a flat triangle of
/// thickness T1, in single precision.  failure 1 (PIMG unchanged) when the nodes do not span
/// a triangle.
void KBLOC3(int32_t iel, int32_t face, NodeArray x, NodeArray y, NodeArray z, double t1, double xgp, double ygp,
            double zgp, std::span<double, 3> pimg, int32_t& failure);

/// Flat triangular shell as a 4 x 4 linear system.  forward: (L1, L2, L3, ZE) to the point
/// (written into XGP, YGP, ZGP); otherwise the point to (L1, L2, L3, ZE).  IERR -1 for a
/// negative determinant, -2 when |det| < 1e-5 h^3 (h the longest edge), or the status of
/// the element axes.
void XHZ03(double& l1, double& l2, double& l3, double& ze, NodeArray x, NodeArray y, NodeArray z, double t1,
           double& xgp, double& ygp, double& zgp, int32_t iel, bool forward, int32_t iw, int32_t ipsw, int32_t& ierr);

/// The step length of the last Newton step, carried into the next call.
double& ShellMappingLastStep();

}  // namespace kalbro::fatigue
