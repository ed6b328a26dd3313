/*
 * Evaluates shape functions and uses them to turn natural coordinates into global ones.
 * ElementNaturalToGlobal checks the array lengths and picks the mapping routine by element type;
 * solids form their function values and pass them to Sum, while shells also shift each node along
 * a normal by a share of its thickness. CurvedShell does this for the two curved shells with a
 * separate normal per node. CHCK30 and the SHPQ functions stand apart from that path. Function
 * values and node coordinates are paired by index, so the formulas, the node tables and the
 * element's node order must change together.
 */
#include "fatigue/geometry/shapes/shape_functions.h"

#include <string>
#include <vector>

#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/elements/geometry_print.h"
#include "fatigue/geometry/shapes/shell_inverse_mapping.h"
#include "fatigue/geometry/shapes/shell_frames.h"

namespace kalbro::fatigue {

namespace {

void EntryTrace(int32_t iw, int32_t ipsw, std::string_view name, int32_t ielno, NodeArray x, NodeArray y, NodeArray z,
                std::size_t nodes, std::initializer_list<double> input) {
    if (ipsw < 3) return;
    GeometryLine(iw, std::string(" ENTERING SUBROUTINE ") + std::string(name) + " FOR ELEMENT NO:" + FormatI(ielno, 8));
    std::string line = "     NATURAL COORDINATES:";
    for (double v : input) line += FormatE(v, 13, 5);
    GeometryLine(iw, line);
    // The loop stops at the shortest of the three arrays, so a trace can be written even when
    // fewer coordinates than nodes were passed.
    for (std::size_t i = 0; i < nodes && i < x.size() && i < y.size() && i < z.size(); ++i)
        GeometryLine(iw, FormatI(static_cast<int64_t>(i + 1), 6) + FormatE(x[i], 13, 5) + FormatE(y[i], 13, 5) +
                             FormatE(z[i], 13, 5));
}

void ExitTrace(int32_t iw, int32_t ipsw, std::string_view name, int32_t ielno, double xg, double yg, double zg) {
    if (ipsw < 3) return;
    GeometryLine(iw, std::string(" LEAVING SUBROUTINE ") + std::string(name) + " FOR ELEMENT NO:" + FormatI(ielno, 8));
    GeometryLine(iw, "     XG, YG, ZG:" + FormatE(xg, 13, 5) + FormatE(yg, 13, 5) + FormatE(zg, 13, 5));
}

template <std::size_t N>
void Sum(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, const std::array<double, N>& n) {
    // Only N limits the loop, so x, y and z must each hold at least N values; the span access
    // itself does no check.
    xg = yg = zg = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        xg += n[i] * x[i];
        yg += n[i] * y[i];
        zg += n[i] * z[i];
    }
}

void ShellError(int32_t iw, int32_t ipsw, std::string_view name, int32_t ierr) {
    // The threshold is lower than that of the traces: at print switch 0 a failure is reported
    // although entry and exit blocks stay silent.
    if (ipsw < 0) return;
    GeometryLine(iw, std::string(" *** ERROR RETURN FROM ") + std::string(name));
    GeometryLine(iw, "     ERROR FLAG =" + FormatI(ierr, 6));
}

}  // namespace

// Each function is 1 at its own node and 0 at the other 19, so the mapping reproduces the node
// positions exactly.
void Hex20Functions(double xi, double et, double ze, std::span<double, 20> n) {
    for (std::size_t i = 0; i < 20; ++i) {
        const auto& p = kHex20Nodes[i];
        // A zero in the table marks a mid-edge node and names the direction of its edge. Node 2 at
        // (0, -1, -1) gives 1 * 2 * 2 / 4 = 1 at its own position, and a corner gives 2 * 2 * 2 *
        // (3 - 2) / 8 = 1. The exact comparison works because the table holds whole numbers.
        if (p.a == 0)
            n[i] = (1 - xi * xi) * (1 + p.b * et) * (1 + p.c * ze) / 4;
        else if (p.b == 0)
            n[i] = (1 + p.a * xi) * (1 - et * et) * (1 + p.c * ze) / 4;
        else if (p.c == 0)
            n[i] = (1 + p.a * xi) * (1 + p.b * et) * (1 - ze * ze) / 4;
        else
            n[i] = (1 + p.a * xi) * (1 + p.b * et) * (1 + p.c * ze) * (p.a * xi + p.b * et + p.c * ze - 2) / 8;
    }
}

// L1, L2 and L3 are used as passed; the caller must keep their sum at 1, or the function values no
// longer add up to 1.
void Prism15Functions(double l1, double l2, double l3, double ze, std::span<double, 15> n) {
    const double l[3] = {l1, l2, l3};
    const double zz = 1 - ze * ze;
    // The last term takes out the share of the mid-height node. With L = 1 and Zeta = 0 the first
    // part is 1/2 and the second 1/2, so the corner gives 0 there; at its own face the second part
    // vanishes and it gives 1.
    auto corner = [&](double L, double sign) { return L * (2 * L - 1) * (1 + sign * ze) / 2 - L * zz / 2; };
    for (int face = 0; face < 2; ++face) {
        const double s = face == 0 ? -1.0 : 1.0;
        // The lower face fills entries 0 to 5 and the upper face 9 to 14, leaving 6 to 8 for the
        // nodes at mid-height.
        const std::size_t o = face == 0 ? 0 : 9;
        n[o + 0] = corner(l[0], s);
        n[o + 1] = 2 * l[0] * l[1] * (1 + s * ze);
        n[o + 2] = corner(l[1], s);
        n[o + 3] = 2 * l[1] * l[2] * (1 + s * ze);
        n[o + 4] = corner(l[2], s);
        n[o + 5] = 2 * l[2] * l[0] * (1 + s * ze);
    }
    n[6] = l[0] * zz;
    n[7] = l[1] * zz;
    n[8] = l[2] * zz;
}

// Corners sit at entries 0, 2, 4 and 9, with mid-edge nodes between and after them. A mid-edge
// node gives 4 * 0.5 * 0.5 = 1 at its own position, while a corner gives 0.5 * (2 * 0.5 - 1) = 0
// there. The four coordinates must add up to 1.
void Tet10Functions(double l1, double l2, double l3, double l4, std::span<double, 10> n) {
    n[0] = l1 * (2 * l1 - 1);
    n[1] = 4 * l1 * l2;
    n[2] = l2 * (2 * l2 - 1);
    n[3] = 4 * l2 * l3;
    n[4] = l3 * (2 * l3 - 1);
    n[5] = 4 * l3 * l1;
    n[6] = 4 * l1 * l4;
    n[7] = 4 * l2 * l4;
    n[8] = 4 * l3 * l4;
    n[9] = l4 * (2 * l4 - 1);
}

void XYZ08(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
           int32_t ielno, int32_t iw, int32_t ipsw) {
    EntryTrace(iw, ipsw, "XYZ08", ielno, x, y, z, 8, {xi, et, ze});
    std::array<double, 8> n{};
    for (std::size_t i = 0; i < 8; ++i) {
        // The 8-node numbering starts at (1, 1, -1), unlike the 20-node one, which starts at (-1,
        // -1, -1); neither table can stand in for the other.
        const auto& p = kHex8Nodes[i];
        n[i] = (1 + p.a * xi) * (1 + p.b * et) * (1 + p.c * ze) / 8;
    }
    Sum(xg, yg, zg, x, y, z, n);
    ExitTrace(iw, ipsw, "XYZ08", ielno, xg, yg, zg);
}

void XYZ20(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
           int32_t ielno, int32_t iw, int32_t ipsw) {
    EntryTrace(iw, ipsw, "XYZ20", ielno, x, y, z, 20, {xi, et, ze});
    std::array<double, 20> n{};
    Hex20Functions(xi, et, ze, n);
    Sum(xg, yg, zg, x, y, z, n);
    ExitTrace(iw, ipsw, "XYZ20", ielno, xg, yg, zg);
}

void XYZ06(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
           double& rl3, double ze, int32_t ielno, int32_t iw, int32_t ipsw) {
    // The third coordinate is an output: whatever the caller held in rl3 is overwritten, even
    // before the entry trace prints it.
    rl3 = 1.0 - rl1 - rl2;
    EntryTrace(iw, ipsw, "XYZ06", ielno, x, y, z, 6, {rl1, rl2, rl3, ze});
    // These are the shares of the lower and upper triangle. At Zeta = -1 they are 1 and 0, at Zeta
    // = 0 each is 0.5.
    const double a = (1 - ze) / 2, b = (1 + ze) / 2;
    const std::array<double, 6> n = {rl1 * a, rl2 * a, rl3 * a, rl1 * b, rl2 * b, rl3 * b};
    Sum(xg, yg, zg, x, y, z, n);
    ExitTrace(iw, ipsw, "XYZ06", ielno, xg, yg, zg);
}

void XYZ15(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
           double rl3, double ze, int32_t ielno, int32_t iw, int32_t ipsw) {
    EntryTrace(iw, ipsw, "XYZ15", ielno, x, y, z, 15, {rl1, rl2, rl3, ze});
    std::array<double, 15> n{};
    Prism15Functions(rl1, rl2, rl3, ze, n);
    Sum(xg, yg, zg, x, y, z, n);
    ExitTrace(iw, ipsw, "XYZ15", ielno, xg, yg, zg);
}

void XYZ04(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
           double rl3, int32_t ielno, int32_t iw, int32_t ipsw) {
    // The fourth coordinate is derived here, so the function values add up to 1 for whatever three
    // values come in.
    const double rl4 = 1.0 - rl1 - rl2 - rl3;
    EntryTrace(iw, ipsw, "XYZ04", ielno, x, y, z, 4, {rl1, rl2, rl3, rl4});
    const std::array<double, 4> n = {rl1, rl2, rl3, rl4};
    Sum(xg, yg, zg, x, y, z, n);
    ExitTrace(iw, ipsw, "XYZ04", ielno, xg, yg, zg);
}

void XYZ10(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
           double rl3, double rl4, int32_t ielno, int32_t iw, int32_t ipsw) {
    EntryTrace(iw, ipsw, "XYZ10", ielno, x, y, z, 10, {rl1, rl2, rl3, rl4});
    std::array<double, 10> n{};
    Tet10Functions(rl1, rl2, rl3, rl4, n);
    Sum(xg, yg, zg, x, y, z, n);
    ExitTrace(iw, ipsw, "XYZ10", ielno, xg, yg, zg);
}

void XYZ204(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
            NodeArray t, int32_t ielno, int32_t iw, int32_t ipsw, int32_t& ierr) {
    EntryTrace(iw, ipsw, "XYZ204", ielno, x, y, z, 4, {xi, et, ze});
    ierr = 0;
    std::array<double, 9> e{};
    DIRC30(e, x, y, z, iw, ipsw, ierr);
    // This return comes before xg, yg and zg are set, so after a failure they still hold the
    // caller's values.
    if (ierr != 0) {
        ShellError(iw, ipsw, "XYZ204", ierr);
        ExitTrace(iw, ipsw, "XYZ204", ielno, xg, yg, zg);
        return;
    }
    // One normal serves the whole element; its components are the third, sixth and ninth entries
    // of the direction array.
    const double nrm[3] = {e[2], e[5], e[8]};
    const std::array<double, 4> n = {(1 - xi) * (1 - et) / 4, (1 + xi) * (1 - et) / 4, (1 + xi) * (1 + et) / 4,
                                     (1 - xi) * (1 + et) / 4};
    xg = yg = zg = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Zeta runs from -1 to 1 across the thickness, hence the half: t = 0.2 at Zeta = 1 shifts
        // the node by 0.1 along the normal, and Zeta = 0 stays on the node surface.
        const double h = ze * t[i] / 2;
        xg += n[i] * (x[i] + h * nrm[0]);
        yg += n[i] * (y[i] + h * nrm[1]);
        zg += n[i] * (z[i] + h * nrm[2]);
    }
    ExitTrace(iw, ipsw, "XYZ204", ielno, xg, yg, zg);
}

namespace {
// Curved shells: the normal of every node from the derivatives at its own position, and the
// sum built node by node (a failing node leaves the sum of the nodes before it).
template <std::size_t N, typename Derivatives>
void CurvedShell(std::string_view name, double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z,
                 const std::array<double, N>& n, double ze, NodeArray t, int32_t ielno, int32_t iw, int32_t ipsw,
                 int32_t& ierr, Derivatives derivatives) {
    ierr = 0;
    std::array<double, N * 9> v{};
    xg = yg = zg = 0.0;
    for (std::size_t k = 0; k < N; ++k) {
        // The derivatives are taken at node k, not at the point being mapped, because they serve
        // the normal of that node. The function values in n belong to the mapped point and were
        // computed by the caller.
        std::array<double, N> dxi{}, deta{}, nk{};
        derivatives(k, dxi, deta, nk);
        RCOS30(x, y, z, dxi, deta, nk, v, ielno, static_cast<int32_t>(k + 1), static_cast<int32_t>(N), 0, iw, ipsw,
               ierr);
        if (ierr != 0) {
            ShellError(iw, ipsw, name, ierr);
            ExitTrace(iw, ipsw, name, ielno, xg, yg, zg);
            return;
        }
        // The array holds nine blocks of N values, one value per node in each block. For N = 8 the
        // normal of the first node is read from entries 16, 40 and 64.
        const double nrm[3] = {v[k + N * 2], v[k + N * 5], v[k + N * 8]};
        const double h = ze * t[k] / 2;
        xg += n[k] * (x[k] + h * nrm[0]);
        yg += n[k] * (y[k] + h * nrm[1]);
        zg += n[k] * (z[k] + h * nrm[2]);
    }
    ExitTrace(iw, ipsw, name, ielno, xg, yg, zg);
}
}  // namespace

void XYZ206(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double rl1, double rl2,
            double ze, NodeArray t, int32_t ielno, int32_t iw, int32_t ipsw, int32_t& ierr) {
    EntryTrace(iw, ipsw, "XYZ206", ielno, x, y, z, 6, {rl1, rl2, ze});
    const double l3 = 1.0 - rl1 - rl2;
    // Here the three corners come first and the mid-edge nodes follow, in the order of kTri6Nodes.
    // This differs from the alternating order of the prism and tetrahedron functions, so their
    // formulas cannot be reused by index.
    const std::array<double, 6> n = {rl1 * (2 * rl1 - 1), rl2 * (2 * rl2 - 1), l3 * (2 * l3 - 1),
                                     4 * rl1 * rl2,       4 * rl2 * l3,        4 * l3 * rl1};
    CurvedShell<6>("XYZ206", xg, yg, zg, x, y, z, n, ze, t, ielno, iw, ipsw, ierr,
                   [](std::size_t k, std::array<double, 6>& d1, std::array<double, 6>& d2, std::array<double, 6>& nk) {
                       KBSH6T(d1, d2, nk, kTri6NodeL1[k], kTri6NodeL2[k]);
                   });
}

void XYZ208(double& xg, double& yg, double& zg, NodeArray x, NodeArray y, NodeArray z, double xi, double et, double ze,
            NodeArray t, int32_t ielno, int32_t iw, int32_t ipsw, int32_t& ierr) {
    EntryTrace(iw, ipsw, "XYZ208", ielno, x, y, z, 8, {xi, et, ze});
    std::array<double, 8> n{};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto& p = kQuad8Nodes[i];
        // A zero marks the direction of a mid-edge node's edge. The corner at (-1, -1) gives 2 * 2
        // * (2 - 1) / 4 = 1 at itself, and 0 at the neighbouring node (0, -1), where its last
        // factor is 0 + 1 - 1.
        if (p.a == 0)
            n[i] = (1 - xi * xi) * (1 + p.b * et) / 2;
        else if (p.b == 0)
            n[i] = (1 + p.a * xi) * (1 - et * et) / 2;
        else
            n[i] = (1 + p.a * xi) * (1 + p.b * et) * (p.a * xi + p.b * et - 1) / 4;
    }
    CurvedShell<8>("XYZ208", xg, yg, zg, x, y, z, n, ze, t, ielno, iw, ipsw, ierr,
                   [](std::size_t k, std::array<double, 8>& d1, std::array<double, 8>& d2, std::array<double, 8>& nk) {
                       KBSH8Q(d1, d2, nk, kQuad8NodeXi[k], kQuad8NodeEta[k], kQuad8NodeXi, kQuad8NodeEta);
                   });
}

int32_t ElementNaturalToGlobal(int32_t type, int32_t external, int32_t iw, NodeArray x, NodeArray y, NodeArray z,
                               NodeArray thickness, std::span<const double, 4> natural, std::span<double, 3> global) {
    const auto* entry = ElementTypeFind(type);
    const std::size_t nodes = entry ? static_cast<std::size_t>(entry->nodes) : 0;
    const bool shell = entry && entry->family == 2;
    // Arrays longer than the node count are accepted. A known type with too few coordinates, or a
    // shell with too few thicknesses, ends in the same report and status as an unknown type.
    if (entry == nullptr || x.size() < nodes || y.size() < nodes || z.size() < nodes ||
        (shell && thickness.size() < nodes)) {
        const std::array<std::string_view, 3> labels = {
            "EXTERNAL ELEMENT NO.:", "INTERNAL ELEMENT NO.:", "ELEMENT TYPE:"};
        const std::array<int32_t, 3> values = {external, 0, type};
        KBSTRP("      ", "KBHXYZ", "Element type is not handled by Kalbro.", "", labels, values, 3, 1);
        return 1;
    }
    double xg = 0, yg = 0, zg = 0;
    int32_t ierr = 0;
    const double c1 = natural[0], c2 = natural[1], c3 = natural[2], c4 = natural[3];
    // The meaning of the four slots depends on the type: prisms and triangles expect Zeta fourth,
    // after L1, L2 and L3. LocatePoint stores Zeta third and the dependent coordinate fourth, so
    // its coordinates for those types must be reordered before they are passed in here.
    switch (type) {
        case 20:
            XYZ20(xg, yg, zg, x, y, z, c1, c2, c3, external, iw, 0);
            break;
        case 21:
            XYZ08(xg, yg, zg, x, y, z, c1, c2, c3, external, iw, 0);
            break;
        case 30:
            XYZ15(xg, yg, zg, x, y, z, c1, c2, c3, c4, external, iw, 0);
            break;
        case 32: {
            // XYZ06 writes its third coordinate back, so it gets a local copy; the value passed in
            // the third slot has no effect on the result.
            double l3 = c3;
            XYZ06(xg, yg, zg, x, y, z, c1, c2, l3, c4, external, iw, 0);
            break;
        }
        case 31:
            XYZ10(xg, yg, zg, x, y, z, c1, c2, c3, c4, external, iw, 0);
            break;
        case 33:
            // The fourth slot is not read for this type, since XYZ04 derives L4 itself.
            XYZ04(xg, yg, zg, x, y, z, c1, c2, c3, external, iw, 0);
            break;
        case 24:
            XYZ204(xg, yg, zg, x, y, z, c1, c2, c3, thickness, external, iw, 0, ierr);
            break;
        case 28:
            XYZ208(xg, yg, zg, x, y, z, c1, c2, c3, thickness, external, iw, 0, ierr);
            break;
        case 26:
            // The third slot is skipped because XYZ206 derives L3 itself; Zeta comes from the
            // fourth.
            XYZ206(xg, yg, zg, x, y, z, c1, c2, c4, thickness, external, iw, 0, ierr);
            break;
        case 25: {
            // XHZ03 gets local copies, so the caller's coordinates stay as they are. Of the
            // thicknesses only the first is passed on.
            double l1 = c1, l2 = c2, l3 = c3, ze = c4;
            XHZ03(l1, l2, l3, ze, x, y, z, thickness[0], xg, yg, zg, external, true, iw, 0, ierr);
            break;
        }
        default:
            break;
    }
    global[0] = xg;
    global[1] = yg;
    global[2] = zg;
    // For a failed curved shell, the coordinates just stored are the partial sum up to the failing
    // node, so a caller must look at the status before using them.
    return ierr != 0 ? 1 : 0;
}

void CHCK30(int32_t& lmatch, double c1, double c2, double c3, double epspnd, int32_t ieltyp, int32_t /*ielno*/,
            int32_t iw, int32_t ipsw, int32_t& status) {
    status = 0;
    lmatch = 0;
    const double e = epspnd;
    // Both limits belong to the range. A NaN fails the comparisons and so counts as outside.
    auto in = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    bool inside = false;
    switch (ieltyp) {
        case 20:
        case 21:
        case 24:
        case 28:
        case 35:
        case 60:
            // The range -1 to 1 is twice as long as 0 to 1, so its margin is doubled to keep the
            // same relative size: with a tolerance of 0.01 these coordinates may reach 1.02, an
            // area coordinate only 1.01.
            inside = in(c1, -1 - 2 * e, 1 + 2 * e) && in(c2, -1 - 2 * e, 1 + 2 * e) && in(c3, -1 - 2 * e, 1 + 2 * e);
            break;
        case 25:
        case 26:
        case 30:
        case 32:
        case 34:
        case 59:
            // The bound on the sum also limits the third area coordinate: c1 + c2 <= 1 + e means
            // that L3 is at least -e. The third argument must be Zeta here, not L3.
            inside = in(c1, -e, 1 + e) && in(c2, -e, 1 + e) && c1 + c2 <= 1 + e && in(c3, -1 - 2 * e, 1 + 2 * e);
            break;
        case 31:
        case 33:
            // The fourth coordinate is tested through the sum: 1 - c1 - c2 - c3 may fall to -e,
            // the same margin the other three have.
            inside = in(c1, -e, 1 + e) && in(c2, -e, 1 + e) && in(c3, -e, 1 + e) && c1 + c2 + c3 <= 1 + e;
            break;
        case 15:
        case 22:
        case 23:
            // Only the first coordinate has a real range; the other two must lie within 2e of
            // zero.
            inside = in(c1, -1 - 2 * e, 1 + 2 * e) && in(c2, -2 * e, 2 * e) && in(c3, -2 * e, 2 * e);
            break;
        default:
            // The match flag stays 0 on this path, so a caller that ignores the status sees an
            // unknown type as outside.
            status = -1;
            if (ipsw >= 0) {
                GeometryLine(iw, " *** ERROR RETURN FROM CHCK30 ***");
                GeometryLine(iw, "     ERROR FLAG =" + FormatI(status, 6));
            }
            return;
    }
    // The flag for inside is -1, so callers should compare with 0 rather than look for 1.
    lmatch = inside ? -1 : 0;
}

// Reads the first four entries of the table shared with SHPQ08, so the corners must stay at its
// front. At (1, 1), k = 1 gives 2 * 2 / 4 = 1.
double SHPQ04(double xi, double eta, int32_t k) {
    if (k < 1 || k > 4) return 0.0;
    const auto& p = kShpqNodes[static_cast<std::size_t>(k - 1)];
    return (1 + p.a * xi) * (1 + p.b * eta) / 4;
}

// The numbering has the corners first, starting at (1, 1), then the mid-edge nodes. Node 5 here is
// (0, 1), which is node 6 in the order of XYZ208, so nodal values must be arranged for this frame
// before they are combined with these functions.
double SHPQ08(double xi, double eta, int32_t k) {
    if (k < 1 || k > 8) return 0.0;
    const auto& p = kShpqNodes[static_cast<std::size_t>(k - 1)];
    if (p.a == 0) return (1 - xi * xi) * (1 + p.b * eta) / 2;
    if (p.b == 0) return (1 + p.a * xi) * (1 - eta * eta) / 2;
    return (1 + p.a * xi) * (1 + p.b * eta) * (p.a * xi + p.b * eta - 1) / 4;
}

}  // namespace kalbro::fatigue
