/*
 * Locates a global point in a shell element by its natural coordinates and can move a point that
 * lies outside onto the element. Three-node triangles are solved in one step by XHZ03, after
 * KBLOC3 has projected the point if a face is asked for. The other types go through the loop in
 * KBX230, which maps the current guess to global coordinates, builds nodal frames and the
 * Jacobian, and corrects the guess by the miss until its steps are small. The last step length
 * sits in one variable shared by all calls.
 */
#include "fatigue/geometry/shapes/shell_inverse_mapping.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fatigue/geometry/elements/geometry_print.h"
#include "numerics/matrix_library.h"
#include "fatigue/geometry/shapes/shell_frames.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

constexpr double kAuxScale = 0.8999999761581421;
// Counted per round: n starts over after a restart and before the surface round, so one call may
// run more than 50 passes in all.
constexpr int32_t kIterationLimit = 50;
constexpr int32_t kRestartLimit = 50;

// Outlives a call: the first pass of KBX230 compares its step with the last one of the call
// before. Since the variable is shared, calls from several threads have to be serialised.
double g_last_step = 0.0;

// The triangle clamping rules on (L1, L2, L3) with margin m, then Zeta into [-1, 1].
void ClampTriangle(double& l1, double& l2, double& l3, double& ze, double m) {
    // Two low coordinates are tested first, because that case goes to a corner and leaves no pair
    // to rescale. With one low, the other two are scaled back to a sum of 1: (-0.2, 0.5, 0.7)
    // becomes (0, 0.4167, 0.5833) through f = 1 / 1.2. Callers pass -eps as the margin, so a value
    // slightly below zero stays as it is.
    if (l1 < m && l2 < m) {
        l1 = 0, l2 = 0, l3 = 1;
    } else if (l1 < m && l3 < m) {
        l1 = 0, l2 = 1, l3 = 0;
    } else if (l2 < m && l3 < m) {
        l1 = 1, l2 = 0, l3 = 0;
    } else if (l1 < m) {
        const double f = 1 / (l2 + l3);
        l1 = 0, l2 *= f, l3 *= f;
    } else if (l2 < m) {
        const double f = 1 / (l1 + l3);
        l2 = 0, l1 *= f, l3 *= f;
    } else if (l3 < m) {
        const double f = 1 / (l1 + l2);
        l3 = 0, l1 *= f, l2 *= f;
    }
    if (ze > 1) ze = 1;
    if (ze < -1) ze = -1;
}

double Det4(const double a[4][4]) {
    // Expansion along the first row (a[r][c]).
    auto det3 = [&](int skip_col) {
        int cols[3], n = 0;
        for (int c = 0; c < 4; ++c)
            if (c != skip_col) cols[n++] = c;
        const double(*m)[4] = a;
        return m[1][cols[0]] * (m[2][cols[1]] * m[3][cols[2]] - m[2][cols[2]] * m[3][cols[1]]) -
               m[1][cols[1]] * (m[2][cols[0]] * m[3][cols[2]] - m[2][cols[2]] * m[3][cols[0]]) +
               m[1][cols[2]] * (m[2][cols[0]] * m[3][cols[1]] - m[2][cols[1]] * m[3][cols[0]]);
    };
    double d = 0;
    for (int c = 0; c < 4; ++c) d += (c % 2 == 0 ? 1 : -1) * a[0][c] * det3(c);
    return d;
}

// Cofactor C(r, c) of a 4 x 4 matrix.
double Cofactor4(const double a[4][4], int r, int c) {
    double m[3][3];
    int ri = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == r) continue;
        int ci = 0;
        for (int j = 0; j < 4; ++j) {
            if (j == c) continue;
            m[ri][ci++] = a[i][j];
        }
        ++ri;
    }
    const double d = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    return ((r + c) % 2 == 0 ? 1 : -1) * d;
}

}  // namespace

double& ShellMappingLastStep() { return g_last_step; }

// Writes position = L1*P1 + L2*P2 + L3*P3 + ze*n as a 4 x 4 system and uses it either way: forward
// computes xgp, ygp, zgp from the natural coordinates, otherwise the natural coordinates are
// solved for. On failure both sets are left as they came.
void XHZ03(double& l1, double& l2, double& l3, double& ze, NodeArray x, NodeArray y, NodeArray z, double t1,
           double& xgp, double& ygp, double& zgp, int32_t iel, bool forward, int32_t iw, int32_t ipsw, int32_t& ierr) {
    if (ipsw >= 6) GeometryLine(iw, " ENTERING SUBROUTINE XHZ03");
    auto input_block = [&]() {
        GeometryLine(iw, "     WITH INPUT PARAMETERS:");
        GeometryLine(iw, " XGP, YGP, ZGP: " + FormatE(xgp, 13, 5) + FormatE(ygp, 13, 5) + FormatE(zgp, 13, 5));
        GeometryLine(iw, "     X-COORD  : " + FormatE(x[0], 13, 5) + FormatE(x[1], 13, 5) + FormatE(x[2], 13, 5));
        GeometryLine(iw, "     Y-COORD  : " + FormatE(y[0], 13, 5) + FormatE(y[1], 13, 5) + FormatE(y[2], 13, 5));
        GeometryLine(iw, "     Z-COORD  : " + FormatE(z[0], 13, 5) + FormatE(z[1], 13, 5) + FormatE(z[2], 13, 5));
        GeometryLine(iw, "     IEL      : " + FormatI(iel, 8));
        GeometryLine(iw, "     IW       : " + FormatI(iw, 8));
        GeometryLine(iw, "     IPSW     : " + FormatI(ipsw, 8));
    };
    if (ipsw >= 7) input_block();
    // The zero fill matters: when DIRC30 fails it leaves the z row unset, so n and det are zero
    // and the failure comes out as -2 instead of -3.
    std::array<double, 9> e{};
    DIRC30(e, x, y, z, iw, ipsw, ierr);
    const double n[3] = {t1 / 2 * e[2], t1 / 2 * e[5], t1 / 2 * e[8]};
    const double a[4][4] = {{1, 1, 1, 0}, {x[0], x[1], x[2], n[0]}, {y[0], y[1], y[2], n[1]}, {z[0], z[1], z[2], n[2]}};
    // Equals the triangle area times t1: nodes (0,0,0), (1,0,0), (0,1,0) with t1 = 2 give 0.5 * 2
    // = 1. The normal follows the node order, so the sign is that of the thickness.
    const double det = Det4(a);
    double h = 0.0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
        h = std::max(h, std::hypot(x[uj] - x[ui], y[uj] - y[ui], z[uj] - z[ui]));
    }
    int32_t status = 0;
    // The limit for -2 grows with the cube of the longest side h, which keeps it independent of
    // the length unit: an equilateral triangle of side 1 is refused below a thickness of about
    // 2.3e-5. The separate zero test covers three coinciding nodes, where h and the limit are both
    // 0.
    if (det < 0)
        status = -1;
    else if (std::fabs(det) < 1e-5 * h * h * h || det == 0.0)
        status = -2;
    if (status != 0) {
        ierr = status;
        // A forward failure is printed even when ipsw is negative; a failed solve is then quiet.
        if (forward || ipsw >= 0) {
            GeometryLine(iw, " *** ERROR RETURN FROM XHZ03");
            GeometryLine(iw, "     ERROR FLAG = " + FormatI(ierr, 6));
            input_block();
            GeometryLine(iw, " LEAVING SUBROUTINE XHZ03");
        }
        return;
    }
    if (forward) {
        xgp = l1 * x[0] + l2 * x[1] + l3 * x[2] + ze * n[0];
        ygp = l1 * y[0] + l2 * y[1] + l3 * y[2] + ze * n[1];
        zgp = l1 * z[0] + l2 * z[1] + l3 * z[2] + ze * n[2];
    } else {
        // The leading 1 is the condition L1 + L2 + L3 = 1. For nodes (0,0,0), (1,0,0), (0,1,0) and
        // t1 = 2, the point (0.25, 0.25, 0.5) gives L = (0.5, 0.25, 0.25) and ze = 0.5.
        const double b[4] = {1, xgp, ygp, zgp};
        double s[4];
        // inverse(r, c) = cofactor(c, r) / det
        for (int r = 0; r < 4; ++r) {
            s[r] = 0;
            for (int c = 0; c < 4; ++c) s[r] += Cofactor4(a, c, r) * b[c];
            s[r] /= det;
        }
        l1 = s[0];
        l2 = s[1];
        l3 = s[2];
        ze = s[3];
    }
    if (ipsw >= 8) {
        std::array<double, 16> m{};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) m[static_cast<std::size_t>(r + 4 * c)] = a[r][c];
        KBMPR6(m, 4, 4, iw);
        GeometryLine(iw, "     WITH OUTPUT PARAMETERS:");
        GeometryLine(iw, " RL1, RL2, RL3: " + FormatE(l1, 13, 5) + FormatE(l2, 13, 5) + FormatE(l3, 13, 5));
        GeometryLine(iw, "     ZE       : " + FormatE(ze, 13, 5));
        GeometryLine(iw, "     VOLUME   : " + FormatE(det, 13, 5));
        GeometryLine(iw, "     IERR     : " + FormatI(ierr, 8));
    }
    if (ipsw >= 6) GeometryLine(iw, " LEAVING SUBROUTINE XHZ03");
}

// Works in single precision in a frame with its origin at node 1 and its x-axis on side 1-2: turn
// the point into it, replace its height by that of the wanted face, turn it back. For a triangle
// in the plane z = 0 with its normal along +z, t1 = 0.2 and face 2, (0.3, 0.2, 0.7) becomes (0.3,
// 0.2, 0.1). On failure pimg is not written.
void KBLOC3(int32_t iel, int32_t face, NodeArray x, NodeArray y, NodeArray z, double t1, double xgp, double ygp,
            double zgp, std::span<double, 3> pimg, int32_t& failure) {
    failure = 0;
    const float p1[3] = {static_cast<float>(x[0]), static_cast<float>(y[0]), static_cast<float>(z[0])};
    const float p2[3] = {static_cast<float>(x[1]), static_cast<float>(y[1]), static_cast<float>(z[1])};
    const float p3[3] = {static_cast<float>(x[2]), static_cast<float>(y[2]), static_cast<float>(z[2])};
    auto unit = [](const float* from, const float* to, float* u) {
        float d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
        const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // A zero-length side yields a zero vector instead of a division by zero, and the
        // degenerate test below picks that up.
        for (int i = 0; i < 3; ++i) u[i] = l > 0 ? d[i] / l : 0.0f;
    };
    float e12[3], e31[3];
    unit(p1, p2, e12);
    unit(p3, p1, e31);
    const float dot = std::fabs(e12[0] * e31[0] + e12[1] * e31[1] + e12[2] * e31[2]);
    const bool degenerate_lengths =
        (e12[0] == 0 && e12[1] == 0 && e12[2] == 0) || (e31[0] == 0 && e31[1] == 0 && e31[2] == 0);
    // dot is the absolute cosine at node 1, so angles near 0 and near 180 degrees are both
    // refused. Rounding can lift it just above 1, where acos would give NaN and the comparison
    // would let the triangle through; hence the min.
    if (degenerate_lengths || std::acos(std::min(dot, 1.0f)) < 1e-4f) {
        using namespace kalbro::support;
        MSGPUT("ERROR MESSAGE FROM KBLOC3:");
        MSGPUT("Element $$$$$$ does not span a triangle");
        MSGIIN(iel);
        MSGUSE(0);
        failure = 1;
        return;
    }
    const float e13[3] = {-e31[0], -e31[1], -e31[2]};
    float ez[3] = {e12[1] * e13[2] - e12[2] * e13[1], e12[2] * e13[0] - e12[0] * e13[2],
                   e12[0] * e13[1] - e12[1] * e13[0]};
    // The two sides need not be perpendicular, so the length of ez is the sine of the angle at
    // node 1 and has to be normalised.
    numerics::MXNORM(std::span<const float>(ez, 3), 3, std::span<float>(ez, 3));
    float ey[3] = {ez[1] * e12[2] - ez[2] * e12[1], ez[2] * e12[0] - ez[0] * e12[2], ez[0] * e12[1] - ez[1] * e12[0]};
    numerics::MXNORM(std::span<const float>(ey, 3), 3, std::span<float>(ey, 3));
    // Rows of R are the axes (column-major storage).
    std::array<float, 9> r{};
    for (int j = 0; j < 3; ++j) {
        r[static_cast<std::size_t>(0 + 3 * j)] = e12[j];
        r[static_cast<std::size_t>(1 + 3 * j)] = ey[j];
        r[static_cast<std::size_t>(2 + 3 * j)] = ez[j];
    }
    const std::array<float, 3> d = {static_cast<float>(xgp) - p1[0], static_cast<float>(ygp) - p1[1],
                                    static_cast<float>(zgp) - p1[2]};
    std::array<float, 3> l{};
    numerics::MXMULT(r, d, l, 3, 3, 1);
    // With a face other than 1 or 2 the point keeps its own height and comes back unchanged but
    // for rounding.
    if (face == 1) l[2] = -static_cast<float>(t1) / 2;
    if (face == 2) l[2] = static_cast<float>(t1) / 2;
    std::array<float, 9> rinv{};
    std::array<float, 15> work{};
    std::array<int32_t, 3> perm{};
    numerics::MXINVS(r, 3, rinv, work, perm);
    std::array<float, 3> g{};
    numerics::MXMULT(rinv, l, g, 3, 3, 1);
    pimg[0] = static_cast<double>(p1[0] + g[0]);
    pimg[1] = static_cast<double>(p1[1] + g[1]);
    pimg[2] = static_cast<double>(p1[2] + g[2]);
}

// For triangles xi and et carry L1 and L2. A face of -2 returns the coordinates even if they lie
// outside the element; otherwise an outside point is put onto it and moved becomes -1. A face
// above 0 asks for a surface point, 1 at ze = -1 and 2 at ze = 1. pimg is first the target of the
// search and, after a normal finish, the global position that goes with the result.
void KBX230(double& xi, double& et, double& ze, std::span<double, 3> pimg, int32_t face, NodeArray x, NodeArray y,
            NodeArray z, NodeArray t, double xgp, double ygp, double zgp, double eps, double tol, std::string_view id,
            int32_t ityp, int32_t iel, int32_t nnod, int32_t iw, int32_t ipsw, int32_t& not_found,
            std::span<double, 4> raw, int32_t& moved, int32_t& ierr) {
    const bool aux = support::TrimBlankRight(id) == "Id-aux";
    const std::size_t nn = static_cast<std::size_t>(std::max<int32_t>(nnod, 0));
    int32_t n = 0;
    if (ipsw >= 2) {
        GeometryLine(iw, " ENTERING XHZ230 FOR ELEMENT NO:" + FormatI(iel, 8));
        GeometryLine(iw, "NODAL POINT COORDINATES AND THICKNESS:");
        GeometryLine(iw, "  NODE           XG           YG           ZG    THICKNESS");
        for (std::size_t i = 0; i < nn && i < x.size() && i < t.size(); ++i)
            GeometryLine(iw, FormatI(static_cast<int64_t>(i + 1), 6) + FormatE(x[i], 13, 5) + FormatE(y[i], 13, 5) +
                                 FormatE(z[i], 13, 5) + FormatE(t[i], 13, 5));
        GeometryLine(iw, "GLOBAL COORDINATES: X=" + FormatE(xgp, 13, 5) + " Y=" + FormatE(ygp, 13, 5) +
                             " Z=" + FormatE(zgp, 13, 5));
        GeometryLine(iw, " EPS=" + FormatE(eps, 13, 5) + " IEL=" + FormatI(iel, 8) + " IW=" + FormatI(iw, 4) +
                             " IPSW=" + FormatI(ipsw, 4));
    }
    pimg[0] = xgp;
    pimg[1] = ygp;
    pimg[2] = zgp;
    not_found = 0;
    moved = 0;
    ierr = 0;
    ze = 0;
    for (auto& v : raw) v = 0.0;
    double l3 = 0.0;
    xi = 0.0;
    et = 0.0;

    auto closing_trace = [&]() {
        GeometryLine(iw, "THE GLOBAL COORD. IN THE POINT:  X=" + FormatE(xgp, 13, 5) + " Y=" + FormatE(ygp, 13, 5) +
                             " Z=" + FormatE(zgp, 13, 5));
        GeometryLine(iw, " LEAVING XHZ230 FOR (SHELL) ELEMENT NO:" + FormatI(iel, 6) + " OF TYPE:" + FormatI(ityp, 4));
        GeometryLine(iw, "    NUMBER OF ITERATIONS:" + FormatI(n - 1, 6) + "  EPSQ:" + FormatE(g_last_step, 13, 5));
        GeometryLine(iw, "    XI, ET AND ZE:   " + FormatE(xi, 13, 5) + FormatE(et, 13, 5) + FormatE(ze, 13, 5));
    };
    auto finish = [&]() {
        if (ipsw >= 2) closing_trace();
        ierr = 0;
    };
    auto error_exit = [&]() {
        GeometryLine(iw, " *** ERROR RETURN FROM KBX230 ***");
        GeometryLine(iw, "     ERROR FLAG =" + FormatI(ierr, 6));
        closing_trace();
    };

    const bool quad4 = ityp == 24 || ityp == 60;
    const bool quad8 = ityp == 28;
    const bool tri6 = ityp == 26;
    const bool tri3 = ityp == 25 || ityp == 59;
    // The arrays are checked against this count up front, since the code below indexes them
    // without further tests.
    const std::size_t need = quad4 ? 4 : quad8 ? 8 : tri6 ? 6 : tri3 ? 3 : 0;
    if (need == 0 || nn < need || x.size() < need || y.size() < need || z.size() < need || t.size() < need) {
        // No method for this type (or too few nodes): nothing located.
        ierr = -4;
        error_exit();
        return;
    }

    if (tri3) {
        const double t1 = t[0];
        if (face > 0) {
            int32_t failure = 0;
            // If KBLOC3 gives up, pimg still holds the global point set above, and the solve uses
            // that.
            KBLOC3(iel, face, x, y, z, t1, xgp, ygp, zgp, pimg, failure);
        }
        XHZ03(xi, et, l3, ze, x, y, z, t1, pimg[0], pimg[1], pimg[2], iel, false, iw, ipsw, ierr);
        if (ierr != 0) {
            error_exit();
            return;
        }
        raw[0] = xi;
        raw[1] = et;
        raw[2] = ze;
        raw[3] = l3;
        if (face == -2) return finish();
        if (xi >= -eps && et >= -eps && l3 >= -eps && std::fabs(ze) <= 1 + eps) return finish();
        moved = -1;
        // Clamping changes the natural coordinates only, so the forward call after it recomputes
        // pimg to match them.
        ClampTriangle(xi, et, l3, ze, -eps);
        XHZ03(xi, et, l3, ze, x, y, z, t1, pimg[0], pimg[1], pimg[2], iel, true, iw, ipsw, ierr);
        if (ierr != 0) {
            error_exit();
            return;
        }
        return finish();
    }

    if (tri6) {
        // Starts at the centroid; for quadrilaterals the zeros set above are already the centre.
        xi = et = 1.0 / 3.0;
        l3 = 1.0 / 3.0;
    }
    int32_t restarts = 0, converged = 0, surface = 0;
    double image[3] = {xgp, ygp, zgp};
    double previous_image[3] = {xgp, ygp, zgp};
    std::array<double, 72> v{};
    for (;;) {
        ++n;
        if (n > kIterationLimit) {
            // n is 51 here, so ierr becomes -50. xi, et and ze hold the last guess, and this exit
            // prints nothing.
            ierr = 1 - n;
            not_found = -1;
            return;
        }
        previous_image[0] = image[0];
        previous_image[1] = image[1];
        previous_image[2] = image[2];
        // In the surface round the target follows the last image while ze is pinned to the face on
        // each pass, so the miss is zero and the correction does not shift xi and et. A six-node
        // triangle with |ze| already close to 1 ends here at once.
        if (surface == 1) {
            if (tri6 && std::fabs(ze) > 1 - eps && std::fabs(ze) < 1 + eps) {
                pimg[0] = previous_image[0];
                pimg[1] = previous_image[1];
                pimg[2] = previous_image[2];
                return finish();
            }
            pimg[0] = previous_image[0];
            pimg[1] = previous_image[1];
            pimg[2] = previous_image[2];
            if (face == 1) ze = -1;
            if (face == 2) ze = 1;
        }
        if (aux && !tri6 && n == 2) {
            // Brings the largest magnitude to at most 1 / 0.9: a 2 gives s = 1.8 and becomes 1.11,
            // while a guess wholly within 1 is divided by 0.9 and grows.
            const double s = kAuxScale * std::max({1.0, std::fabs(xi), std::fabs(et), std::fabs(ze)});
            xi /= s;
            et /= s;
            ze /= s;
        }
        // Set by a restart, so from then on a pass works from coordinates cut to [-1, 1]: xi =
        // 1.3, et = 0.2 goes on as xi = 1, et = 0.2.
        if (moved != 0 && !tri6) {
            if (std::fabs(xi) > 1 || std::fabs(et) > 1 || std::fabs(ze) > 1) {
                pimg[0] = previous_image[0];
                pimg[1] = previous_image[1];
                pimg[2] = previous_image[2];
                xi = std::clamp(xi, -1.0, 1.0);
                et = std::clamp(et, -1.0, 1.0);
                ze = std::clamp(ze, -1.0, 1.0);
            }
        }
        if (tri6 && (moved != 0 || aux)) {
            // Recomputed first, because the rescaling in ClampTriangle assumes that the three
            // coordinates add up to 1.
            l3 = 1 - xi - et;
            ClampTriangle(xi, et, l3, ze, -eps);
        }
        if (quad4)
            XYZ204(image[0], image[1], image[2], x, y, z, xi, et, ze, t, iel, iw, ipsw, ierr);
        else if (quad8)
            XYZ208(image[0], image[1], image[2], x, y, z, xi, et, ze, t, iel, iw, ipsw, ierr);
        else
            XYZ206(image[0], image[1], image[2], x, y, z, xi, et, ze, t, iel, iw, ipsw, ierr);
        if (ierr != 0) {
            error_exit();
            return;
        }
        // The target becomes the image of the clamped, pinned or rescaled coordinates. The miss is
        // then zero, so the round settles on that point instead of being pulled back towards the
        // original one.
        if (((moved != 0 || surface == 1) && n == 1) || (aux && n == 2)) {
            pimg[0] = image[0];
            pimg[1] = image[1];
            pimg[2] = image[2];
        }
        std::array<double, 8> dxi{}, deta{}, fn{};
        if (quad4) {
            fn[0] = (1 - xi) * (1 - et) / 4;
            fn[1] = (1 + xi) * (1 - et) / 4;
            fn[2] = (1 + xi) * (1 + et) / 4;
            fn[3] = (1 - xi) * (1 + et) / 4;
            dxi[0] = -(1 - et) / 4, dxi[1] = (1 - et) / 4, dxi[2] = (1 + et) / 4, dxi[3] = -(1 + et) / 4;
            deta[0] = -(1 - xi) / 4, deta[1] = -(1 + xi) / 4, deta[2] = (1 + xi) / 4, deta[3] = (1 - xi) / 4;
            std::array<double, 9> e{};
            // One frame from the first three nodes serves all four, so a fourth node out of their
            // plane does not tilt the normals.
            DIRC30(e, x, y, z, iw, ipsw, ierr);
            if (ierr != 0) {
                error_exit();
                return;
            }
            for (std::size_t i = 0; i < 4; ++i)
                for (std::size_t j = 0; j < 3; ++j)
                    for (std::size_t k = 0; k < 3; ++k) v[i + 4 * (3 * j + k)] = e[k + 3 * j];
        } else if (quad8) {
            std::array<double, 8> a{}, b{}, c{};
            for (std::size_t k = 0; k < 8; ++k) {
                // Here a, b and c are scratch for the frames at the nodes' own positions; the
                // shape functions at the current guess follow after the loop.
                KBSH8Q(a, b, c, kQuad8NodeXi[k], kQuad8NodeEta[k], kQuad8NodeXi, kQuad8NodeEta);
                RCOS30(x, y, z, a, b, c, v, iel, static_cast<int32_t>(k + 1), 8, 0, iw, ipsw, ierr);
                if (ierr != 0) {
                    error_exit();
                    return;
                }
            }
            KBSH8Q(dxi, deta, fn, xi, et, kQuad8NodeXi, kQuad8NodeEta);
        } else {
            std::array<double, 6> a{}, b{}, c{};
            for (std::size_t k = 0; k < 6; ++k) {
                KBSH6T(a, b, c, kTri6NodeL1[k], kTri6NodeL2[k]);
                // V has a stride of nnod, so six nodes fill the first 6 * 9 = 54 of its 72
                // entries.
                RCOS30(x, y, z, a, b, c, std::span<double>(v.data(), 54), iel, static_cast<int32_t>(k + 1), 6, 0, iw,
                       ipsw, ierr);
                if (ierr != 0) {
                    error_exit();
                    return;
                }
            }
            std::array<double, 6> a6{}, b6{}, c6{};
            // KBSH6T takes spans of exactly six, hence the detour before the copy into the arrays
            // of eight that the types share.
            KBSH6T(a6, b6, c6, xi, et);
            std::copy(a6.begin(), a6.end(), dxi.begin());
            std::copy(b6.begin(), b6.end(), deta.begin());
            std::copy(c6.begin(), c6.end(), fn.begin());
        }
        std::array<double, 9> jac{}, g{};
        double det = 0.0;
        // JACO30 writes ierr only when it fails, so it has to enter as 0 for the test below.
        ierr = 0;
        const std::size_t vsize = need * 9;
        JACO30(jac, g, det, std::span<const double>(dxi.data(), need), std::span<const double>(deta.data(), need),
               std::span<const double>(fn.data(), need), x, y, z, t, std::span<const double>(v.data(), vsize), ze, iel,
               static_cast<int32_t>(need), iw, ipsw, ierr);
        // JACO30 returns |det| on success, so a negative value comes only with a singular matrix;
        // -2 then replaces its -3.
        if (det < 0) ierr = -2;
        if (ierr != 0) {
            error_exit();
            return;
        }
        const double d[3] = {image[0] - pimg[0], image[1] - pimg[1], image[2] - pimg[2]};
        double delta[3];
        // Newton correction. A row of the Jacobian is a natural direction, so the miss is
        // multiplied by the transposed inverse: column i of g gives delta[i]. Using rows instead
        // would be right only for a symmetric matrix.
        for (std::size_t i = 0; i < 3; ++i) delta[i] = g[0 + 3 * i] * d[0] + g[1 + 3 * i] * d[1] + g[2 + 3 * i] * d[2];
        xi -= delta[0];
        et -= delta[1];
        ze -= delta[2];
        if (tri6) l3 = 1 - xi - et;
        const double step = std::pow(delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2], 0.5);
        const double previous = g_last_step;
        g_last_step = step;
        // Two alike step lengths count only when this pass's own step is small as well.
        if (std::fabs(previous - step) > eps || step > eps) continue;
        // A larger step in between does not clear the count, only a new round does, so the two
        // passes need not be adjacent.
        ++converged;
        if (converged < 2) continue;

        // Limited to the time before the first restart, so raw still shows where the point lay
        // once the coordinates have been clamped. With a face asked for and no restart, the
        // surface round of a quadrilateral writes it again with ze on the face.
        if (restarts == 0) {
            raw[0] = xi;
            raw[1] = et;
            raw[2] = ze;
            raw[3] = tri6 ? l3 : 0.0;
            pimg[0] = image[0];
            pimg[1] = image[1];
            pimg[2] = image[2];
        }
        if (face == -2) return finish();
        const bool outside = tri6 ? (xi < -tol || et < -tol || l3 < -tol || std::fabs(ze) > 1 + tol)
                                  : (std::fabs(xi) > 1 + tol || std::fabs(et) > 1 + tol || std::fabs(ze) > 1 + tol);
        if (outside) {
            ++restarts;
            // Giving up here is reported as text only: ierr is 0, not_found stays 0, and moved is
            // still -1 from the earlier restarts.
            if (restarts > kRestartLimit) {
                GeometryLine(iw, " *** ERROR RETURN FROM KBX230 ***");
                GeometryLine(iw, "     ERROR FLAG =" + FormatI(0, 6));
                GeometryLine(iw, "    NOT POSSIBLE TO FIND XI, ET AND ZE. VALUES NOT CONVERGING.");
                GeometryLine(iw, " XI,ET,ZE:" + FormatE(xi, 13, 5) + FormatE(et, 13, 5) + FormatE(ze, 13, 5));
                GeometryLine(iw, "    FOR POINT WITH COORDINATES X,Y AND Z:" + FormatE(xgp, 13, 5) +
                                     FormatE(ygp, 13, 5) + FormatE(zgp, 13, 5));
                GeometryLine(iw, "    IF NODE IS FOUND LATER IN ANOTHER ELEMENT, DISREGARD");
                GeometryLine(iw, " THIS ERROR MESSAGE.");
                closing_trace();
                ierr = 0;
                return;
            }
            // Opens a new round; with moved set, its first pass clamps the guess and takes the
            // clamped point as target.
            n = 0;
            converged = 0;
            moved = -1;
            continue;
        }
        // Comes after the outside test, so xi and et have been accepted before ze is pinned to the
        // face.
        if (face > 0 && surface == 0) {
            surface = 1;
            n = 0;
            converged = 0;
            continue;
        }
        // The target was replaced along the way, so pimg is set to the image from the last pass.
        if (surface == 1 || moved != 0) {
            pimg[0] = image[0];
            pimg[1] = image[1];
            pimg[2] = image[2];
        }
        return finish();
    }
}

}  // namespace kalbro::fatigue
