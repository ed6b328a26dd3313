/*
 * Finds where a global point lies in a solid element in natural coordinates, with optional
 * clamping or a move to a face, and turns such coordinates into corner weights. XHZ330 drives the
 * search: from the element centre it maps the current coordinates to space, inverts the Jacobian
 * of the family and takes Newton steps, while the 4-node tetrahedron goes through the volume
 * ratios of XHZ04. It works in phases, for the point itself, then if needed for the clamped
 * position and the requested face. The last step length outlives a call and enters the next call's
 * first convergence test.
 */
#include "fatigue/geometry/shapes/solid_inverse_mapping.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fatigue/geometry/elements/geometry_print.h"
#include "numerics/linear_solve.h"
#include "fatigue/geometry/shapes/shell_frames.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

// Absolute limit for six-fold volumes and Jacobian determinants, not scaled by element size, so it
// depends on the length unit. A right-angled tetrahedron with legs of 1e-5 has a six-fold volume
// of 1e-15 and counts as degenerate.
constexpr double kSingular = 2.220446049250313e-14;
constexpr double kAuxScale = 0.8999999761581421;  // 0.9 in single precision
constexpr int32_t kPassLimit = 50;
constexpr int32_t kRestartLimit = 50;

// Shared by all calls of XHZ330 and not reset on entry. The first pass of a call compares its step
// with the value left by the previous call, so the number of passes can depend on what ran before.
double g_last_step = 0.0;

enum class Family { kHex20, kHex8, kPrism15, kPrism6, kTet10, kTet4, kNone };

// Maps the element type number to the family that selects shape functions, Jacobian routine and
// containment rule. A number outside the six cases gives kNone, which XHZ330 rejects before it
// iterates.
Family FamilyOf(int32_t type) {
    switch (type) {
        case 20:
            return Family::kHex20;
        case 21:
            return Family::kHex8;
        case 30:
            return Family::kPrism15;
        case 32:
            return Family::kPrism6;
        case 31:
            return Family::kTet10;
        case 33:
            return Family::kTet4;
        default:
            return Family::kNone;
    }
}
bool IsHex(Family f) { return f == Family::kHex20 || f == Family::kHex8; }
bool IsPrism(Family f) { return f == Family::kPrism15 || f == Family::kPrism6; }
bool IsTet(Family f) { return f == Family::kTet10 || f == Family::kTet4; }

// Scalar product of a with the cross product of b and c, that is the determinant of the three
// vectors. Exchanging two of them flips the sign, which CHLR30 relies on to tell the orientation.
double Triple(const double* a, const double* b, const double* c) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Six-fold signed volume of the tetrahedron p1 p2 p3 p4.
double SixVolume(const double* p1, const double* p2, const double* p3, const double* p4) {
    // The three edges all start at p1. For p1 at the origin and p2, p3, p4 at unit distance on the
    // x, y and z axes the result is +1, six times the volume 1/6.
    const double a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double b[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
    const double c[3] = {p4[0] - p1[0], p4[1] - p1[1], p4[2] - p1[2]};
    return Triple(a, b, c);
}

std::string E3(double a, double b, double c) {
    return "    " + FormatE(a, 13, 5) + FormatE(b, 13, 5) + FormatE(c, 13, 5);
}

// Prints the arguments of a tetrahedron call, one line per coordinate direction. The caller must
// pass arrays with at least `nodes` entries, because no size is tested here.
void WriteInputBlock(int32_t iw, NodeArray x, NodeArray y, NodeArray z, std::size_t nodes, double xgp, double ygp,
                     double zgp, int32_t iel, int32_t ipsw) {
    GeometryLine(iw, "     WITH INPUT PARAMETERS:");
    GeometryLine(iw, " XGP, YGP, ZGP: " + FormatE(xgp, 13, 5) + FormatE(ygp, 13, 5) + FormatE(zgp, 13, 5));
    std::string lx = "     X-COORD  : ", ly = "     Y-COORD  : ", lz = "     Z-COORD  : ";
    for (std::size_t i = 0; i < nodes; ++i) {
        lx += FormatE(x[i], 13, 5);
        ly += FormatE(y[i], 13, 5);
        lz += FormatE(z[i], 13, 5);
    }
    GeometryLine(iw, lx);
    GeometryLine(iw, ly);
    GeometryLine(iw, lz);
    GeometryLine(iw, "     IEL      : " + FormatI(iel, 8));
    GeometryLine(iw, "     IW       : " + FormatI(iw, 8));
    GeometryLine(iw, "     IPSW     : " + FormatI(ipsw, 8));
}

// Rescales the coordinates of a group (all but `skip`) to sum 1.
void Rescale(double* c, std::initializer_list<int> group, int skip) {
    // The skipped entry is neither summed nor changed. With (0, 0.5, 0.3, 0.4) and skip 0 the sum
    // is 1.2 and the others become 0.4167, 0.25 and 0.3333.
    double sum = 0.0;
    for (int i : group)
        if (i != skip) sum += c[i];
    // When the other coordinates are all zero there is no ratio to keep, so they stay zero instead
    // of being divided by zero.
    if (sum == 0.0) return;
    for (int i : group)
        if (i != skip) c[i] /= sum;
}

}  // namespace

// Hands out a reference, not a copy, so a caller can also set the value. Writing through it
// changes the first convergence test of the next XHZ330 call.
double& SolidMappingLastStep() { return g_last_step; }

// Tells the orientation of a 4-node tetrahedron from the sign of its six-fold volume: negative is
// left-handed. Nodes at the origin and at the unit points of x, y and z give +1, so left becomes
// false. A nearly flat element has no usable sign; it is reported as left and, from print level 0,
// with an error message, since there is no status argument.
void CHLR30(NodeArray x, NodeArray y, NodeArray z, int32_t iel, int32_t iw, int32_t ipsw, bool& left) {
    if (ipsw >= 6) {
        GeometryLine(iw, " ------------------------------------------------------------");
        GeometryLine(iw, " ENTERING SUBROUTINE CHLR30");
    }
    const double p[4][3] = {{x[0], y[0], z[0]}, {x[1], y[1], z[1]}, {x[2], y[2], z[2]}, {x[3], y[3], z[3]}};
    const double product = SixVolume(p[0], p[1], p[2], p[3]);
    if (std::fabs(product) < kSingular) {
        left = true;
        if (ipsw >= 0) {
            GeometryLine(iw, " *** ERROR RETURN FROM CHLR30");
            GeometryLine(iw, "     ERROR FLAG = " + FormatI(-2, 6) + "  SCALAR PRODUCT: " + FormatE(product, 13, 5) +
                                 "  ELEMENT " + FormatI(iel, 8));
        }
    } else {
        left = product < 0.0;
    }
    if (ipsw >= 8) GeometryLine(iw, std::string("     LEFT     : ") + (left ? "T" : "F"));
    if (ipsw >= 6) GeometryLine(iw, " LEAVING SUBROUTINE CHLR30");
}

// Solves the 4-node tetrahedron without iteration. Each volume coordinate is the volume obtained
// by putting the point in place of that node, divided by the whole volume. When ierr is not 0 the
// four results are left as they were, so the caller must test it before using them.
void XHZ04(double& rl1, double& rl2, double& rl3, double& rl4, NodeArray x, NodeArray y, NodeArray z, double xgp,
           double ygp, double zgp, int32_t iel, int32_t iw, int32_t ipsw, int32_t& ierr) {
    if (ipsw >= 6) {
        GeometryLine(iw, " ------------------------------------------------------------");
        GeometryLine(iw, " ENTERING SUBROUTINE XHZ04");
    }
    if (ipsw >= 7) WriteInputBlock(iw, x, y, z, 4, xgp, ygp, zgp, iel, ipsw);
    const double p[4][3] = {{x[0], y[0], z[0]}, {x[1], y[1], z[1]}, {x[2], y[2], z[2]}, {x[3], y[3], z[3]}};
    const double q[3] = {xgp, ygp, zgp};
    const double d = SixVolume(p[0], p[1], p[2], p[3]);
    ierr = 0;
    double s = 1.0;
    // Tested before CHLR30 is called, with the same nodes and the same limit, so the orientation
    // is only asked for when the volume has a usable sign.
    if (std::fabs(d) < kSingular) {
        ierr = -2;
    } else {
        bool left = false;
        CHLR30(x, y, z, iel, iw, ipsw, left);
        // s is chosen opposite in sign to d, so d * s is negative for both orientations: d = 1
        // gives s = -1 and d = -1 gives s = 1. The printed volume -d * s / 6 is therefore positive
        // either way.
        s = left ? 1.0 : -1.0;
        if (d * s > 0.0) ierr = -1;
    }
    if (ierr != 0) {
        if (ipsw >= 0) {
            GeometryLine(iw, " *** ERROR RETURN FROM XHZ04");
            GeometryLine(iw, "     ERROR FLAG = " + FormatI(ierr, 6));
            WriteInputBlock(iw, x, y, z, 4, xgp, ygp, zgp, iel, ipsw);
        }
        return;
    }
    // Numerator and denominator change sign together, so the ratios do not depend on the
    // orientation. For the unit tetrahedron at the origin, the point (0.5, 0.25, 0.25) gives 0,
    // 0.5, 0.25, 0.25, and (2, 0, 0) gives -1, 2, 0, 0. A negative value means the point lies
    // beyond the face opposite that node.
    rl1 = SixVolume(q, p[1], p[2], p[3]) / d;
    rl2 = SixVolume(p[0], q, p[2], p[3]) / d;
    rl3 = SixVolume(p[0], p[1], q, p[3]) / d;
    rl4 = SixVolume(p[0], p[1], p[2], q) / d;
    if (ipsw >= 8) {
        GeometryLine(iw, "     WITH OUTPUT PARAMETERS:");
        GeometryLine(iw, "     RL1, RL2 : " + FormatE(rl1, 13, 5) + FormatE(rl2, 13, 5));
        GeometryLine(iw, "     RL3, RL4 : " + FormatE(rl3, 13, 5) + FormatE(rl4, 13, 5));
        GeometryLine(iw, "     VOLUME   : " + FormatE(-d * s / 6.0, 13, 5));
        GeometryLine(iw, "     IERR     : " + FormatI(ierr, 8));
    }
    // Right-handed numbering only produces a warning; ierr stays 0 and the coordinates already
    // computed are returned.
    if (s < 0.0 && ipsw >= 0) {
        GeometryLine(iw, " LEAVING SUBROUTINE XHZ04");
        WriteInputBlock(iw, x, y, z, 4, xgp, ygp, zgp, iel, ipsw);
        GeometryLine(iw, " *** WARNING FROM XHZ04 - ABOVE 'GLOBAL' BASIS 4-NODED TETRAHEDRON ELEMENT IS");
        GeometryLine(iw, std::string(26, ' ') + "DEFINED RIGHT-HANDED. THE CORRECT IS LEFT-HANDED. THIS");
        GeometryLine(iw, std::string(26, ' ') + "MAY BE A PROBLEM. IT MAY BE MORE ELEMENTS AS WELL.");
        GeometryLine(iw, "");
        GeometryLine(iw, "");
    } else if (ipsw >= 6) {
        GeometryLine(iw, " LEAVING SUBROUTINE XHZ04");
    }
}

// Builds the Jacobian from shape derivatives and node coordinates and inverts it; used for the
// 20-node hexahedron, the 15-node prism and the 10-node tetrahedron. mek must not exceed the
// length of the derivative and coordinate arrays. Orientation does not matter here: only a
// determinant of nearly zero size is refused, whereas TPJA30 and HXJA30 also refuse negative ones.
void JACI31(std::span<double, 9> j, std::span<double, 9> g, double& detj, NodeArray dnxi, NodeArray dnet,
            NodeArray dnze, NodeArray x, NodeArray y, NodeArray z, int32_t iel, int32_t mek, int32_t iw, int32_t ipsw,
            int32_t& ierr) {
    auto entry_block = [&]() {
        GeometryLine(iw, "*ENTERING*JACI31  FOR ELEMENT " + FormatI(iel, 8) + " :");
        GeometryLine(iw, "     NODAL POINT COORDINATES:");
        GeometryLine(iw, "  NODE           XG           YG           ZG");
        for (int32_t k = 0; k < mek; ++k) {
            const auto u = static_cast<std::size_t>(k);
            GeometryLine(iw, FormatI(k + 1, 6) + FormatE(x[u], 13, 5) + FormatE(y[u], 13, 5) + FormatE(z[u], 13, 5));
        }
        GeometryLine(iw, "THE DERIVATIVES OF THE SHAPE FUNCTION WITH RESPECT ");
        const std::pair<const char*, NodeArray> lists[3] = {
            {"TO XI (DNXI):", dnxi}, {"TO ETTA (DNET):", dnet}, {"TO ZETA (DNZE):", dnze}};
        for (const auto& [title, list] : lists) {
            GeometryLine(iw, title);
            std::string line;
            for (int32_t k = 0; k < mek; ++k) line += FormatE(list[static_cast<std::size_t>(k)], 13, 5);
            GeometryLine(iw, line);
        }
        GeometryLine(iw, "NUMBER OF NODES (MEK):" + FormatI(mek, 6) + "  PRINT SWITCH (IPSW):" + FormatI(ipsw, 6));
    };
    if (ipsw >= 3) entry_block();
    for (auto& v : j) v = 0.0;
    for (int32_t k = 0; k < mek; ++k) {
        const auto u = static_cast<std::size_t>(k);
        const double xs[3] = {x[u], y[u], z[u]};
        for (int c = 0; c < 3; ++c) {
            // Stored by columns: the row is the natural direction, the column the global axis, so
            // j[1 + 3 * 2] is dz/d(eta). XHZ330 depends on this layout when it applies the
            // inverse.
            j[static_cast<std::size_t>(0 + 3 * c)] += dnxi[u] * xs[c];
            j[static_cast<std::size_t>(1 + 3 * c)] += dnet[u] * xs[c];
            j[static_cast<std::size_t>(2 + 3 * c)] += dnze[u] * xs[c];
        }
    }
    const double det = Det3(j);
    if (std::fabs(det) <= kSingular) {
        // On this path detj keeps its sign and g is not written, so a caller may not use g unless
        // ierr is 0.
        ierr = -1;
        detj = det;
        if (ipsw >= 0) {
            // At level 3 and above the entry block has already been printed; lower levels get it
            // only now, so it appears once beside the error.
            if (ipsw < 3) entry_block();
            GeometryLine(iw, " *** ERROR RETURN FROM JACI31 *** - THE DETERMINANT IS NUMERICALLY ZERO");
            GeometryLine(iw, "     ERROR FLAG=" + FormatI(-1, 6));
            GeometryLine(iw, "     ELEMENT " + FormatI(iel, 8) + "   IN ERROR");
            GeometryLine(iw, "     THE DETERMINANT HAS THE VALUE (DETJ):  " + FormatE(det, 13, 5));
            GeometryLine(iw, "*LEAVING*JACI31* FOR ELEMENT:" + FormatI(iel, 8));
        }
        return;
    }
    // The inverse is formed with the signed determinant, and only the returned detj loses its
    // sign. Using the absolute value here would reverse the Newton step in an element with
    // mirrored numbering.
    Inverse3(j, det, g);
    detj = std::fabs(det);
    ierr = 0;
    if (ipsw >= 4) {
        GeometryLine(iw, "     PRINT OF THE JACOBI MATRIX :");
        KBMPR6(j, 3, 3, iw);
        GeometryLine(iw, "     PRINT OF THE INVERTED JACOBI MATRIX: ");
        KBMPR6(g, 3, 3, iw);
    }
    if (ipsw >= 3) {
        GeometryLine(iw, "     THE DETERMINANT HAS THE VALUE (DETJ):  " + FormatE(detj, 13, 5));
        GeometryLine(iw, "*LEAVING*JACI31* FOR ELEMENT:" + FormatI(iel, 8));
    }
}

// Derivatives of the 6-node prism, whose shape functions are an area coordinate times (1 - zet) /
// 2 for nodes 1 to 3 and (1 + zet) / 2 for nodes 4 to 6. The in-plane derivatives depend on zet
// only, and those along zet on the area coordinates only.
void TPDE30(std::span<double, 18> dn, double al1, double al2, double zet, int32_t id, int32_t iwr, int32_t ipsw) {
    if (ipsw >= 6) {
        GeometryLine(iwr, " ------------------------------------------------------------");
        GeometryLine(iwr, " ENTERING SUBROUTINE TPDE30");
    }
    if (ipsw >= 7) {
        GeometryLine(iwr, "     WITH INPUT PARAMETERS:");
        GeometryLine(iwr, E3(al1, al2, zet) + FormatI(id, 8));
    }
    (void)al1;
    (void)al2;
    const double a = 0.5 * (1 - zet), b = 0.5 * (1 + zet);
    // node k, direction d at dn[k + 6 d]; L3 = 1 - L1 - L2.
    const double dl1[3] = {1, 0, -1}, dl2[3] = {0, 1, -1};
    // L3 is derived here and not passed in, which is why its derivatives with respect to L1 and L2
    // are both -1. At L1 = 0.2, L2 = 0.3, zet = 0 the third node gets -0.5, -0.5 and -0.25.
    const double l[3] = {al1, al2, 1 - al1 - al2};
    for (int k = 0; k < 3; ++k) {
        const auto u = static_cast<std::size_t>(k);
        dn[u + 0] = dl1[k] * a;
        dn[u + 6] = dl2[k] * a;
        dn[u + 12] = -0.5 * l[k];
        dn[u + 3 + 0] = dl1[k] * b;
        dn[u + 3 + 6] = dl2[k] * b;
        dn[u + 3 + 12] = 0.5 * l[k];
    }
    if (ipsw >= 8) {
        GeometryLine(iwr, "     WITH OUTPUT PARAMETERS:");
        GeometryLine(iwr, "         L1            L2           ZETA ");
        for (std::size_t k = 0; k < 6; ++k) GeometryLine(iwr, E3(dn[k], dn[k + 6], dn[k + 12]));
    }
    if (ipsw >= 6) GeometryLine(iwr, " LEAVING SUBROUTINE TPDE30");
}

// Jacobian, determinant and, for iopt of at least 1, inverse for the 6-node prism, using the
// layout of dn that TPDE30 fills. With iopt 0 the contents of g are left alone.
void TPJA30(NodeArray x, NodeArray y, NodeArray z, std::span<const double, 18> dn, int32_t iopt, double& detj,
            std::span<double, 9> g, int32_t id, int32_t iwr, int32_t ipsw, int32_t& ierr) {
    if (ipsw >= 6) {
        GeometryLine(iwr, " ------------------------------------------------------------");
        GeometryLine(iwr, " ENTERING SUBROUTINE TPJA30");
    }
    std::array<double, 9> j{};
    for (std::size_t k = 0; k < 6; ++k) {
        const double xs[3] = {x[k], y[k], z[k]};
        for (std::size_t d = 0; d < 3; ++d)
            for (std::size_t c = 0; c < 3; ++c) j[d + 3 * c] += dn[k + 6 * d] * xs[c];
    }
    const double det = Det3(j);
    detj = det;
    // The sign counts here, unlike in JACI31: an inverted prism is refused just like a flat one.
    // detj still carries the signed value, but g is not written.
    if (det < kSingular) {
        ierr = -1;
        if (ipsw >= 0) {
            GeometryLine(iwr, " *** ERROR RETURN FROM TPJA30");
            GeometryLine(iwr, "     ERROR FLAG = " + FormatI(-1, 6));
            GeometryLine(iwr, "     WITH INPUT PARAMETERS:");
            for (std::size_t k = 0; k < 6; ++k) GeometryLine(iwr, E3(x[k], y[k], z[k]));
            GeometryLine(iwr, "     IOPT, ID : " + FormatI(iopt, 6) + FormatI(id, 8));
        }
        return;
    }
    ierr = 0;
    if (iopt >= 1) Inverse3(j, det, g);
    if (ipsw >= 8) {
        GeometryLine(iwr, "     WITH OUTPUT PARAMETERS:");
        GeometryLine(iwr, "     JACOBI DETERMINANT : " + FormatE(detj, 13, 5));
        GeometryLine(iwr, "     INVERSE JACOBIAN MATRIX : ");
        KBMPR6(g, 3, 3, iwr);
    }
    if (ipsw >= 6) GeometryLine(iwr, " LEAVING SUBROUTINE TPJA30");
}

// Corner functions are L (2L - 1) and mid-edge functions 4 Li Lk, differentiated by the chain rule
// through dl. The output alternates corners and mid-edges round the base 1-2-3, then lists the
// edges to node 4, then that corner, so the coordinate arrays must follow the same order. L4 is
// passed in and must equal 1 - L1 - L2 - L3.
void TEDE31(std::span<double, 10> dnxi, std::span<double, 10> dnet, std::span<double, 10> dnze, double l1, double l2,
            double l3, double l4) {
    // Derivatives with respect to L1, L2, L3 with L4 = 1 - L1 - L2 - L3.
    const double l[4] = {l1, l2, l3, l4};
    std::span<double, 10> out[3] = {dnxi, dnet, dnze};
    for (int d = 0; d < 3; ++d) {
        // Derivative of coordinate i in direction d; the dependent fourth one falls by as much as
        // the chosen one grows. At the centroid, where all four are 0.25, every corner derivative
        // is 0 and in direction L1 the mid-edge 1-2 gives 1 while the mid-edge 1-4 gives 0.
        auto dl = [&](int i) { return i == 3 ? -1.0 : (i == d ? 1.0 : 0.0); };
        auto corner = [&](int i) { return (4 * l[i] - 1) * dl(i); };
        auto mid = [&](int i, int k) { return 4 * (dl(i) * l[k] + l[i] * dl(k)); };
        auto& o = out[d];
        o[0] = corner(0);
        o[1] = mid(0, 1);
        o[2] = corner(1);
        o[3] = mid(1, 2);
        o[4] = corner(2);
        o[5] = mid(0, 2);
        o[6] = mid(0, 3);
        o[7] = mid(1, 3);
        o[8] = mid(2, 3);
        o[9] = corner(3);
    }
}

// Derivatives for the 15-node prism. A corner function is L (2L - 1)(1 + s ze) / 2 - L (1 - ze^2)
// / 2, a mid-edge of the triangles is 2 Li Lk (1 + s ze), and a node at half height is L (1 -
// ze^2), with s = -1 at the bottom and +1 at the top. The l3 passed in must equal 1 - l1 - l2.
void PEDE31(std::span<double, 15> dnxi, std::span<double, 15> dnet, std::span<double, 15> dnze, double l1, double l2,
            double l3, double ze) {
    const double l[3] = {l1, l2, l3};
    const double zz = 1 - ze * ze;
    // In-plane derivatives with respect to L1 and L2 (L3 = 1 - L1 - L2).
    for (int d = 0; d < 2; ++d) {
        auto dl = [&](int i) { return i == 2 ? -1.0 : (i == d ? 1.0 : 0.0); };
        auto& o = d == 0 ? dnxi : dnet;
        for (int face = 0; face < 2; ++face) {
            const double s = face == 0 ? -1.0 : 1.0;
            // The bottom triangle fills entries 0 to 5 and the top one 9 to 14; the gap 6 to 8
            // belongs to the nodes at half height, which are filled after this loop.
            const std::size_t b = face == 0 ? 0 : 9;
            auto corner = [&](int i) { return dl(i) * ((4 * l[i] - 1) * (1 + s * ze) / 2 - zz / 2); };
            auto mid = [&](int i, int k) { return 2 * (dl(i) * l[k] + l[i] * dl(k)) * (1 + s * ze); };
            o[b + 0] = corner(0);
            o[b + 1] = mid(0, 1);
            o[b + 2] = corner(1);
            o[b + 3] = mid(1, 2);
            o[b + 4] = corner(2);
            o[b + 5] = mid(2, 0);
        }
        o[6] = dl(0) * zz;
        o[7] = dl(1) * zz;
        o[8] = dl(2) * zz;
    }
    for (int face = 0; face < 2; ++face) {
        const double s = face == 0 ? -1.0 : 1.0;
        const std::size_t b = face == 0 ? 0 : 9;
        // The second term comes from differentiating -L (1 - ze^2) / 2 and has the same sign on
        // both faces, so it must not be multiplied by s.
        auto corner = [&](int i) { return l[i] * (2 * l[i] - 1) * s / 2 + l[i] * ze; };
        auto mid = [&](int i, int k) { return 2 * l[i] * l[k] * s; };
        dnze[b + 0] = corner(0);
        dnze[b + 1] = mid(0, 1);
        dnze[b + 2] = corner(1);
        dnze[b + 3] = mid(1, 2);
        dnze[b + 4] = corner(2);
        dnze[b + 5] = mid(2, 0);
    }
    dnze[6] = -2 * l[0] * ze;
    dnze[7] = -2 * l[1] * ze;
    dnze[8] = -2 * l[2] * ze;
}

// Derivatives for the 20-node hexahedron. The node's signs a, b, c come from a table, but the kind
// of node is decided by its number, so the table and the node coordinates have to keep this
// numbering.
void HXDE31(std::span<double, 20> dnxi, std::span<double, 20> dnet, std::span<double, 20> dnze, double xi, double et,
            double ze) {
    for (std::size_t i = 0; i < 20; ++i) {
        const double a = kHex20DerivativeNodes[i].a, b = kHex20DerivativeNodes[i].b, c = kHex20DerivativeNodes[i].c;
        const int node = static_cast<int>(i) + 1;
        // Nodes 2, 6, 14, 18 are midway along xi, 4, 8, 16, 20 along eta and 9 to 12 along zeta;
        // the rest are corners. A mid-edge function is quadratic along its own edge and linear in
        // the other two directions.
        const bool xi_mid = node == 2 || node == 6 || node == 14 || node == 18;
        const bool et_mid = node == 4 || node == 8 || node == 16 || node == 20;
        const bool ze_mid = node >= 9 && node <= 12;
        if (xi_mid) {
            dnxi[i] = -2 * xi * (1 + b * et) * (1 + c * ze) / 4;
            dnet[i] = (1 - xi * xi) * b * (1 + c * ze) / 4;
            dnze[i] = (1 - xi * xi) * (1 + b * et) * c / 4;
        } else if (et_mid) {
            dnxi[i] = a * (1 - et * et) * (1 + c * ze) / 4;
            dnet[i] = (1 + a * xi) * (-2 * et) * (1 + c * ze) / 4;
            dnze[i] = (1 + a * xi) * (1 - et * et) * c / 4;
        } else if (ze_mid) {
            dnxi[i] = a * (1 + b * et) * (1 - ze * ze) / 4;
            dnet[i] = (1 + a * xi) * b * (1 - ze * ze) / 4;
            dnze[i] = (1 + a * xi) * (1 + b * et) * (-2 * ze) / 4;
        } else {
            const double fa = 1 + a * xi, fb = 1 + b * et, fc = 1 + c * ze;
            // The corner function is fa fb fc s / 8, and the product rule collapses to s plus the
            // factor being differentiated. At the element centre s = -2 and fa = 1, so the xi
            // derivative is -a / 8.
            const double s = a * xi + b * et + c * ze - 2;
            dnxi[i] = a * fb * fc * (s + fa) / 8;
            dnet[i] = b * fa * fc * (s + fb) / 8;
            dnze[i] = c * fa * fb * (s + fc) / 8;
        }
    }
}

// Jacobian of the 8-node hexahedron at one point, from derivatives formed on the spot. detj is
// returned with its sign and there is no status, so the caller has to inspect it. A cube of side 2
// aligned with the natural axes gives 1, one of side 1 gives 0.125.
void HXJA30(std::span<double, 9> g, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
            double& detj, int32_t iopt) {
    std::array<double, 9> j{};
    for (std::size_t k = 0; k < 8; ++k) {
        const double a = kHex8DerivativeNodes[k].a, b = kHex8DerivativeNodes[k].b, c = kHex8DerivativeNodes[k].c;
        const double d[3] = {a * (1 + b * et) * (1 + c * ze) / 8, (1 + a * xi) * b * (1 + c * ze) / 8,
                             (1 + a * xi) * (1 + b * et) * c / 8};
        const double xs[3] = {x[k], y[k], z[k]};
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t col = 0; col < 3; ++col) j[r + 3 * col] += d[r] * xs[col];
    }
    detj = Det3(j);
    if (iopt > 0) {
        // Cleared first so that a determinant that is zero or negative leaves an all-zero inverse
        // instead of values from an earlier call. With iopt 0 or less g is not touched.
        for (auto& v : g) v = 0.0;
        if (detj > 0.0) Inverse3(j, detj, g);
    }
}

namespace {

// Coordinates of one phase: c[0..2] the three independent ones, c[3] the dependent one.
struct Coords {
    // Meaning by family: hexahedra use c[0..2] as xi, eta, zeta and keep c[3] at 0; prisms hold
    // L1, L2, Zeta, L3; tetrahedra hold L1 to L4. For prisms the area coordinates are therefore
    // entries 0, 1 and 3, not the first three.
    double c[4] = {0, 0, 0, 0};
};

// Must follow any change to the independent coordinates, because the containment test, the record
// and the 6-node prism image read c[3] directly.
void UpdateDependent(Family f, Coords& k) {
    if (IsPrism(f))
        k.c[3] = 1 - k.c[0] - k.c[1];
    else if (IsTet(f))
        k.c[3] = 1 - k.c[0] - k.c[1] - k.c[2];
    else
        k.c[3] = 0.0;
}

// Puts the point on a face, edge or corner by fixing the listed coordinates in table order, each
// acting on the result of the one before. Coordinates that are free to vary alone are simply set;
// volume and area coordinates also need the others rescaled to keep their sum at 1.
void ApplySnap(Family f, const FaceSnap& snap, Coords& k) {
    for (int32_t s = 0; s < snap.count; ++s) {
        const int idx = snap.coordinate[static_cast<std::size_t>(s)];
        const double value = snap.value[static_cast<std::size_t>(s)];
        if (IsHex(f) || (IsPrism(f) && idx == 2)) {
            k.c[idx] = value;
            continue;
        }
        if (IsTet(f)) {
            k.c[idx] = value;
            Rescale(k.c, {0, 1, 2, 3}, idx);
        } else {  // prism area coordinate: 0, 1, 3
            if (value == 1.0) {
                // The value 1 names a vertex of the triangle, so the other two must vanish.
                // Otherwise the coordinate becomes 0 and the others keep their ratio: L1 = 0.5, L2
                // = 0.3, L3 = 0.2 with L1 fixed turns into 0, 0.6, 0.4.
                k.c[0] = k.c[1] = k.c[3] = 0.0;
                k.c[idx] = 1.0;
            } else {
                k.c[idx] = 0.0;
                Rescale(k.c, {0, 1, 3}, idx);
            }
        }
    }
    // The dependent coordinate follows the independent ones.
    if (IsPrism(f)) k.c[3] = 1 - k.c[0] - k.c[1];
    if (IsTet(f)) k.c[3] = 1 - k.c[0] - k.c[1] - k.c[2];
}

void Snap(Family f, int32_t face, Coords& k) {
    // Stops at the first entry with the requested code. A code missing from the family's table
    // leaves the coordinates as they are, without an error.
    auto find = [&](auto const& table) {
        for (const auto& s : table)
            if (s.code == face) {
                ApplySnap(f, s, k);
                return;
            }
    };
    if (f == Family::kHex20)
        find(kHex20FaceSnaps);
    else if (f == Family::kHex8)
        find(kHex8FaceSnaps);
    else if (IsTet(f))
        find(kTetFaceSnaps);
    else if (IsPrism(f))
        find(kPrismFaceSnaps);
}

// Moves the coordinates onto the element: negative area or volume coordinates (below -eps)
// become 0 and the others are rescaled; a prism's Zeta is clamped.
void Project(Family f, Coords& k, double eps) {
    // The result keeps the ratio of the remaining coordinates; it is not the nearest point in
    // space. Hexahedra pass through unchanged, since XHZ330 clamps them itself.
    if (IsTet(f)) {
        k.c[3] = 1 - k.c[0] - k.c[1] - k.c[2];
        double sum = 0.0;
        for (double& v : k.c) {
            if (v < -eps) v = 0.0;
            sum += v;
        }
        // The four add up to 1 before the loop and zeroing negative ones can only raise that, so
        // the divisor does not fall noticeably below 1 for finite input.
        if (sum > 0.0)
            for (double& v : k.c) v /= sum;
        k.c[3] = 1 - k.c[0] - k.c[1] - k.c[2];
    } else if (IsPrism(f)) {
        // Entry 2 is Zeta and must stay out of the sum. Example: L1 = 0.8, L2 = 0.6 gives L3 =
        // -0.4, which becomes 0; the sum is 1.4, so the result is 0.5714, 0.4286, 0, and a Zeta of
        // 1.3 ends at 1.
        double* l[3] = {&k.c[0], &k.c[1], &k.c[3]};
        *l[2] = 1 - k.c[0] - k.c[1];
        double sum = 0.0;
        for (double* v : l) {
            if (*v < -eps) *v = 0.0;
            sum += *v;
        }
        if (sum > 0.0)
            for (double* v : l) *v /= sum;
        k.c[3] = 1 - k.c[0] - k.c[1];
        k.c[2] = std::clamp(k.c[2], -1.0, 1.0);
    }
}

// Maps natural coordinates to the global point through the interpolation of the family. The Newton
// residual and the returned target both come from it, so it must use the same node order as the
// derivative routines.
void Image(Family f, const Coords& k, NodeArray x, NodeArray y, NodeArray z, int32_t iel, int32_t iw, int32_t ipsw,
           double* out) {
    double l3 = k.c[3];
    switch (f) {
        case Family::kHex20:
            XYZ20(out[0], out[1], out[2], x, y, z, k.c[0], k.c[1], k.c[2], iel, iw, ipsw);
            break;
        case Family::kHex8:
            XYZ08(out[0], out[1], out[2], x, y, z, k.c[0], k.c[1], k.c[2], iel, iw, ipsw);
            break;
        case Family::kPrism15:
            // The prism functions expect L3 before Zeta, the reverse of the storage order in
            // Coords.
            XYZ15(out[0], out[1], out[2], x, y, z, k.c[0], k.c[1], 1 - k.c[0] - k.c[1], k.c[2], iel, iw, ipsw);
            break;
        case Family::kPrism6:
            XYZ06(out[0], out[1], out[2], x, y, z, k.c[0], k.c[1], l3, k.c[2], iel, iw, ipsw);
            break;
        case Family::kTet10:
            XYZ10(out[0], out[1], out[2], x, y, z, k.c[0], k.c[1], k.c[2], 1 - k.c[0] - k.c[1] - k.c[2], iel, iw, ipsw);
            break;
        case Family::kTet4:
            XYZ04(out[0], out[1], out[2], x, y, z, k.c[0], k.c[1], k.c[2], iel, iw, ipsw);
            break;
        case Family::kNone:
            out[0] = out[1] = out[2] = 0.0;
            break;
    }
}

// Containment test with a margin of tol in natural units, so its width in length depends on the
// element size. With tol = 0.01 a hexahedron accepts xi = 1.005 and refuses 1.02. It reads c[3],
// which must be up to date.
bool Outside(Family f, const Coords& k, double tol) {
    if (IsHex(f)) return std::fabs(k.c[0]) > 1 + tol || std::fabs(k.c[1]) > 1 + tol || std::fabs(k.c[2]) > 1 + tol;
    if (IsPrism(f)) return k.c[0] < -tol || k.c[1] < -tol || k.c[3] < -tol || std::fabs(k.c[2]) > 1 + tol;
    return k.c[0] < -tol || k.c[1] < -tol || k.c[2] < -tol || k.c[3] < -tol;
}

}  // namespace

// xi, et and ze are outputs only; the search begins at the element centre whatever they contain.
// mek must be the node count belonging to the type, because the derivative arrays have that fixed
// length and JACI31 loops over mek. A face of -2 skips containment and moves, a positive one asks
// for a move to that face, and ident switches on a variant that adjusts the coordinates during the
// iteration.
void XHZ330(double& xi, double& et, double& ze, std::span<double, 3> target, int32_t face, NodeArray x, NodeArray y,
            NodeArray z, double xgp, double ygp, double zgp, double eps, double tol, std::string_view ident,
            int32_t type, int32_t iel, int32_t mek, int32_t iw, int32_t ipsw, std::span<double, 4> record, bool& moved,
            bool& not_found, int32_t& ierr) {
    const Family f = FamilyOf(type);
    const bool aux = support::TrimBlankRight(ident) == "Id-aux";
    const std::size_t nodes = static_cast<std::size_t>(std::max<int32_t>(0, mek));

    if (ipsw >= 2) {
        GeometryLine(iw, "");
        GeometryLine(iw, "");
        GeometryLine(iw, "");
        GeometryLine(iw, " ENTERING XHZ330 FOR ELEMENT NO:" + FormatI(iel, 8));
        GeometryLine(iw, "NODAL POINT COORDINATES:");
        GeometryLine(iw, "  NODE           XG           YG           ZG");
        for (std::size_t i = 0; i < nodes && i < x.size(); ++i)
            GeometryLine(iw, FormatI(static_cast<int64_t>(i + 1), 6) + FormatE(x[i], 13, 5) + FormatE(y[i], 13, 5) +
                                 FormatE(z[i], 13, 5));
        GeometryLine(iw, "GLOBAL COORDINATES: X=" + FormatE(xgp, 13, 5) + " Y=" + FormatE(ygp, 13, 5) +
                             " Z=" + FormatE(zgp, 13, 5));
        GeometryLine(iw, " EPS=" + FormatE(eps, 13, 5) + " IEL=" + FormatI(iel, 8) + " IW=" + FormatI(iw, 4) +
                             " IPSW=" + FormatI(ipsw, 4));
    }

    ierr = 0;
    moved = false;
    not_found = false;
    for (auto& v : record) v = 0.0;
    // The goal of the iteration starts as the query point; later phases replace it by the image of
    // clamped or snapped coordinates.
    target[0] = xgp;
    target[1] = ygp;
    target[2] = zgp;

    Coords k;
    // Start at the centre: 1/3, 1/3, Zeta 0 for prisms, 0.25 each for tetrahedra, and the zeros of
    // Coords for hexahedra.
    if (IsPrism(f))
        k.c[0] = k.c[1] = 1.0 / 3.0;
    else if (IsTet(f))
        k.c[0] = k.c[1] = k.c[2] = 0.25;
    UpdateDependent(f, k);

    int32_t passes_of_last_phase = 0;
    auto publish = [&]() {
        xi = k.c[0];
        et = k.c[1];
        ze = k.c[2];
    };
    // Also copies the coordinates to the output arguments, before the print level is looked at, so
    // a return path that calls it needs no publish of its own.
    auto exit_trace = [&]() {
        publish();
        if (ipsw < 2) return;
        GeometryLine(iw, "THE GLOBAL COORD. IN THE POINT:  X=" + FormatE(xgp, 13, 5) + " Y=" + FormatE(ygp, 13, 5) +
                             " Z=" + FormatE(zgp, 13, 5));
        GeometryLine(iw, " LEAVING XHZ330 FOR (SOLID) ELEMENT NO:" + FormatI(iel, 6) + " OF TYPE:" + FormatI(type, 4));
        GeometryLine(iw, "    NUMBER OF ITERATIONS:" + FormatI(passes_of_last_phase - 1, 6) +
                             "  EPSQ:" + FormatE(g_last_step, 13, 5));
        GeometryLine(
            iw, "    XI, ET AND ZE:   " + FormatE(k.c[0], 13, 5) + FormatE(k.c[1], 13, 5) + FormatE(k.c[2], 13, 5));
    };
    // Prints at every print level, unlike the error messages of the Jacobian routines, which a
    // negative level suppresses.
    auto report_block = [&](std::string_view reason) {
        GeometryLine(iw, "");
        GeometryLine(iw, "");
        GeometryLine(iw, "");
        GeometryLine(iw, " *** ERROR RETURN FROM XHZ330 ***");
        GeometryLine(iw, "     ERROR FLAG =" + FormatI(ierr, 6));
        GeometryLine(iw, std::string(reason) + " XI,ET,ZE:");
        GeometryLine(iw, E3(k.c[0], k.c[1], k.c[2]));
        GeometryLine(iw, "    FOR POINT WITH COORDINATES X,Y AND Z:");
        GeometryLine(iw, E3(xgp, ygp, zgp));
        GeometryLine(iw, "    IF NODE IS FOUND LATER IN ANOTHER ELEMENT, DISREGARD THIS ERROR MESSAGE.");
        GeometryLine(iw, " LEAVING XHZ330 FOR (SOLID) ELEMENT NO:" + FormatI(iel, 6) + " OF TYPE:" + FormatI(type, 4));
    };
    auto determinant_report = [&]() {
        report_block("    NOT POSSIBLE TO FIND XI, ET AND ZE. DETERMINANT= ZERO.");
        publish();
    };
    // Does not publish the coordinates; the callers run exit_trace directly afterwards for that.
    auto not_converging_report = [&]() {
        report_block("    NOT POSSIBLE TO FIND XI, ET AND ZE. VALUES NOT CONVERGING.");
    };

    if (f == Family::kNone || x.size() < nodes || y.size() < nodes || z.size() < nodes) {
        // Only the six solid types have a mapping here.
        ierr = -1;
        determinant_report();
        return;
    }

    // Neither flag is cleared once set, so a face phase that follows a clamping phase applies both
    // the snap and the clamp in its passes.
    bool face_mode = false;
    bool moved_mode = false;
    bool restarted = false;
    int32_t restarts = 0;
    double image[3] = {xgp, ygp, zgp};

    for (;;) {  // phases
        // A new phase resets the counters but keeps k, so it continues from the coordinates the
        // previous phase converged to.
        int32_t pass = 0;
        int32_t converged = 0;
        for (;;) {  // passes
            ++pass;
            passes_of_last_phase = pass;
            if (pass > kPassLimit) {
                int32_t match = 0, status = 0;
                // Out of passes: the last coordinates are checked once more with the wide margin
                // 1/3, at print level -1. A match of 0 makes them usable as an approximation in
                // record and target, though not_found and the error code stay set.
                CHCK30(match, k.c[0], k.c[1], k.c[2], 1.0 / 3.0, type, iel, iw, -1, status);
                // pass is 51 here, so the code is -50.
                ierr = 1 - pass;
                not_found = true;
                if (match == 0) {
                    record[0] = k.c[0];
                    record[1] = k.c[1];
                    record[2] = k.c[2];
                    record[3] = IsHex(f) ? 0.0 : k.c[3];
                    moved = true;
                    target[0] = image[0];
                    target[1] = image[1];
                    target[2] = image[2];
                }
                publish();
                return;
            }
            double delta[3] = {0, 0, 0};
            // The linear tetrahedron is solved completely in each pass. delta stays zero, so the
            // loop ends as soon as two passes meet the step test, which takes a third pass if the
            // step left by the previous call was large.
            if (f == Family::kTet4) {
                double l[4];
                XHZ04(l[0], l[1], l[2], l[3], x, y, z, xgp, ygp, zgp, iel, iw, ipsw, ierr);
                if (ierr != 0) {
                    determinant_report();
                    return;
                }
                for (int i = 0; i < 4; ++i) {
                    k.c[i] = l[i];
                    record[static_cast<std::size_t>(i)] = l[i];
                }
                target[0] = xgp;
                target[1] = ygp;
                target[2] = zgp;
                // Reached in the phase after the point was found inside. The coordinates are
                // computed again, and record keeps those of the unmoved point while k goes on to
                // be snapped.
                if (face_mode) {
                    Snap(f, face, k);
                    Image(f, k, x, y, z, iel, iw, ipsw, image);
                    target[0] = image[0];
                    target[1] = image[1];
                    target[2] = image[2];
                    exit_trace();
                    return;
                }
                // An outside point is projected and returned at once, so a requested face move is
                // not applied to it.
                if (face != -2 && (k.c[0] < -eps || k.c[1] < -eps || k.c[2] < -eps || k.c[3] < -eps)) {
                    moved = true;
                    Project(f, k, eps);
                    for (int i = 0; i < 4; ++i) record[static_cast<std::size_t>(i)] = k.c[i];
                    Image(f, k, x, y, z, iel, iw, ipsw, image);
                    target[0] = image[0];
                    target[1] = image[1];
                    target[2] = image[2];
                    exit_trace();
                    return;
                }
                image[0] = xgp;
                image[1] = ygp;
                image[2] = zgp;
            } else {
                UpdateDependent(f, k);
                // Repeated in each pass because the Newton update at the end of the previous one
                // may have shifted the point slightly off the face.
                if (face_mode) Snap(f, face, k);
                if (IsHex(f)) {
                    // Applies in pass 2, after one Newton step. The coordinates (2, 0.5, 0) are
                    // divided by 0.9 * 2 = 1.8 and become about (1.111, 0.278, 0); if no magnitude
                    // exceeds 1 the divisor is 0.9. The image of the result becomes the new target
                    // below.
                    if (aux && pass == 2) {
                        const double s =
                            kAuxScale * std::max({std::fabs(k.c[0]), std::fabs(k.c[1]), std::fabs(k.c[2]), 1.0});
                        k.c[0] /= s;
                        k.c[1] /= s;
                        k.c[2] /= s;
                    }
                    if (moved_mode && (std::fabs(k.c[0]) > 1 || std::fabs(k.c[1]) > 1 || std::fabs(k.c[2]) > 1))
                        for (int i = 0; i < 3; ++i) k.c[i] = std::clamp(k.c[i], -1.0, 1.0);
                } else if (aux || moved_mode) {
                    Project(f, k, eps);
                }
                Image(f, k, x, y, z, iel, iw, ipsw, image);
                // Fixes the goal at the clamped or snapped position, which makes the residual of
                // this pass zero. If the query point stayed the target, Newton would pull the
                // coordinates back out of the element or off the face.
                if ((pass == 1 && (moved_mode || face_mode)) || (pass == 2 && aux)) {
                    target[0] = image[0];
                    target[1] = image[1];
                    target[2] = image[2];
                }
                std::array<double, 9> jac{}, g{};
                double detj = 0.0;
                switch (f) {
                    case Family::kHex20: {
                        std::array<double, 20> d1{}, d2{}, d3{};
                        HXDE31(d1, d2, d3, k.c[0], k.c[1], k.c[2]);
                        JACI31(jac, g, detj, d1, d2, d3, x, y, z, iel, mek, iw, ipsw, ierr);
                        break;
                    }
                    case Family::kHex8:
                        HXJA30(g, x, y, z, k.c[0], k.c[1], k.c[2], detj, 1);
                        // A determinant that is not positive leaves no usable inverse.
                        if (detj <= 0.0) ierr = -2;
                        break;
                    case Family::kPrism15: {
                        std::array<double, 15> d1{}, d2{}, d3{};
                        PEDE31(d1, d2, d3, k.c[0], k.c[1], 1 - k.c[0] - k.c[1], k.c[2]);
                        JACI31(jac, g, detj, d1, d2, d3, x, y, z, iel, mek, iw, ipsw, ierr);
                        break;
                    }
                    case Family::kTet10: {
                        std::array<double, 10> d1{}, d2{}, d3{};
                        TEDE31(d1, d2, d3, k.c[0], k.c[1], k.c[2], 1 - k.c[0] - k.c[1] - k.c[2]);
                        JACI31(jac, g, detj, d1, d2, d3, x, y, z, iel, mek, iw, ipsw, ierr);
                        break;
                    }
                    case Family::kPrism6: {
                        std::array<double, 18> dn{};
                        TPDE30(dn, k.c[0], k.c[1], k.c[2], iel, iw, ipsw);
                        TPJA30(x, y, z, dn, 1, detj, g, iel, iw, ipsw, ierr);
                        break;
                    }
                    default:
                        break;
                }
                if (ierr != 0) {
                    determinant_report();
                    return;
                }
                // Newton residual, image minus target, which is why the correction is subtracted.
                // If x = 5 xi, xi = 0 and the target is x = 2, the residual is -2, the inverse 0.2
                // and delta -0.4, so xi becomes 0.4.
                const double d[3] = {image[0] - target[0], image[1] - target[1], image[2] - target[2]};
                // Each natural increment sums over the global axes along a column of g, that is
                // the transposed inverse. This matches the Jacobian having natural directions as
                // rows.
                for (std::size_t i = 0; i < 3; ++i)
                    delta[i] = g[0 + 3 * i] * d[0] + g[1 + 3 * i] * d[1] + g[2 + 3 * i] * d[2];
                k.c[0] -= delta[0];
                k.c[1] -= delta[1];
                k.c[2] -= delta[2];
                UpdateDependent(f, k);
            }
            const double step = std::pow(delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2], 0.5);
            // Read before the shared value is overwritten; in the first pass of a call it belongs
            // to the previous call.
            const double previous = g_last_step;
            g_last_step = step;
            // A pass counts only when its own step is small too: two steps that are merely alike
            // (a constant non-zero step) do not make a converged point.
            if (std::fabs(previous - step) <= eps && step <= eps) ++converged;
            // Two passes have to qualify, and the counter is not reset by a pass that fails in
            // between. Only a new phase starts it again at zero.
            if (converged >= 2) break;
        }

        // Converged.
        if (!restarted) {
            // Skipped after a restart, so at this stage an outside point is recorded unclamped,
            // for example with xi = 1.4, before the clamping phase changes k.
            record[0] = k.c[0];
            record[1] = k.c[1];
            record[2] = k.c[2];
            record[3] = IsHex(f) ? 0.0 : k.c[3];
            target[0] = image[0];
            target[1] = image[1];
            target[2] = image[2];
        }
        // Returned before the containment test, so the coordinates may lie outside the element and
        // moved stays false.
        if (face == -2) {
            exit_trace();
            return;
        }
        if (Outside(f, k, tol)) {
            if (IsTet(f)) {
                moved = true;
                not_converging_report();
                exit_trace();
                return;
            }
            ++restarts;
            // Bounds the restarts. If tol is smaller than eps, a prism area coordinate between
            // -eps and -tol is left alone by Project yet still fails Outside, and the phase would
            // repeat for ever.
            if (restarts > kRestartLimit) {
                not_converging_report();
                exit_trace();
                return;
            }
            // k still holds the outside coordinates here. The next phase clamps them in its first
            // pass and takes the image of the result as its target.
            moved = true;
            moved_mode = true;
            restarted = true;
            continue;
        }
        // Runs after the containment test, so the snap starts from coordinates accepted as inside.
        // The flag keeps the face phase from being started twice.
        if (face > 0 && !face_mode) {
            face_mode = true;
            continue;
        }
        if (face_mode || moved_mode) {
            target[0] = image[0];
            target[1] = image[1];
            target[2] = image[2];
        }
        if (!face_mode) {
            // Without a face move the record ends equal to the returned coordinates, so after a
            // clamping phase the clamped values replace the ones stored earlier.
            record[0] = k.c[0];
            record[1] = k.c[1];
            record[2] = k.c[2];
        }
        exit_trace();
        return;
    }
}

// Gives the weights with which corner values are combined at a natural point. The input has the
// order XHZ330 records: xi, eta, zeta for hexahedra, L1, L2, Zeta, L3 for prisms, L1 to L4 for
// tetrahedra. Unused entries stay 0, and a type not listed gets only zeros.
void KBCWGT(int32_t type, std::span<const double, 4> natural, std::span<double, 8> weights) {
    for (auto& w : weights) w = 0.0;
    switch (type) {
        case 20:
        case 21:
        case 24:
        case 28: {
            // Corners in the order xi fastest, then eta, then zeta, starting at (-1, -1, -1).
            std::array<double, 64> a{};
            auto basis = [](double xi, double et, double ze, double* p) {
                p[0] = xi * et * ze;
                p[1] = xi * et;
                p[2] = et * ze;
                p[3] = xi * ze;
                p[4] = xi;
                p[5] = et;
                p[6] = ze;
                p[7] = 1.0;
            };
            for (int c = 0; c < 8; ++c) {
                const double xi = (c & 1) ? 1.0 : -1.0, et = (c & 2) ? 1.0 : -1.0, ze = (c & 4) ? 1.0 : -1.0;
                double p[8];
                basis(xi, et, ze, p);
                // Row c holds the eight trilinear terms at corner c, stored by columns. Corner
                // values equal this matrix times the coefficients, so the weights at a point are
                // its row of terms times the inverse. The matrix does not depend on the input, and
                // its columns are orthogonal with entries of 1 and -1, so it is invertible.
                for (int j = 0; j < 8; ++j) a[static_cast<std::size_t>(c + 8 * j)] = p[j];
            }
            std::array<double, 64> ainv{};
            std::array<double, 80> work{};
            std::array<int32_t, 8> pivot{};
            int32_t ierr = 0;
            numerics::KBMINV(8, a, ainv, work, pivot, ierr);
            double p[8];
            basis(natural[0], natural[1], natural[2], p);
            // At the centre only the constant term is non-zero and each corner gets 0.125; at (1,
            // -1, -1) the second weight is 1 and the others are 0.
            numerics::KBMMUL(1, 8, 8, std::span<const double>(p, 8), ainv, weights);
            break;
        }
        case 25:
        case 26:
        case 30:
        case 32: {
            // L3 is read from the fourth entry and not derived, so the caller must fill it. For L1
            // = 0.2, L2 = 0.3, Zeta = 0.5, L3 = 0.5 the factors are 0.25 and 0.75 and the weights
            // 0.05, 0.075, 0.125, 0.15, 0.225, 0.375, which sum to 1.
            const double l1 = natural[0], l2 = natural[1], zeta = natural[2], l3 = natural[3];
            const double a = (1 - zeta) / 2, b = (1 + zeta) / 2;
            weights[0] = l1 * a;
            weights[1] = l2 * a;
            weights[2] = l3 * a;
            weights[3] = l1 * b;
            weights[4] = l2 * b;
            weights[5] = l3 * b;
            break;
        }
        case 31:
        case 33:
            // For tetrahedra the volume coordinates are themselves the linear corner weights.
            for (std::size_t i = 0; i < 4; ++i) weights[i] = natural[i];
            break;
        default:
            break;
    }
    for (auto& w : weights) {
        // Rounds off noise near the common values, keeping the sign: 0.499996 becomes 0.5 and
        // -0.000004 becomes 0. The weights are not rescaled afterwards, so their sum may differ
        // from 1 by a few 1e-5.
        const double m = std::fabs(w);
        if (m < 1e-5)
            w = 0.0;
        else if (std::fabs(1 - m) < 1e-5)
            w = w < 0 ? -1.0 : 1.0;
        else if (std::fabs(0.5 - m) < 1e-5)
            w = w < 0 ? -0.5 : 0.5;
    }
}

}  // namespace kalbro::fatigue
