/*
 * Builds the direction frames and the Jacobian that link the natural coordinates of a shell to
 * global ones. The shape function routines, evaluated at a node's own position, feed RCOS30, which
 * fills one row of the frame array V per call, so V has to be complete before JACO30 reads the
 * normals from it. DIRC30 instead makes one frame for a whole element from three nodes. Failures
 * come back through ierr, while ipsw only governs what is printed.
 */
#include "fatigue/geometry/shapes/shell_frames.h"

#include <cmath>
#include <string>
#include <vector>

#include "fatigue/geometry/elements/geometry_print.h"
#include "support/messages/print_unit.h"

namespace kalbro::fatigue {

namespace {

// Absolute bound on |det J|. The determinant scales with the cube of the length unit, so a
// solid-looking element of 1e-5 in every direction, with a determinant below 1e-15, counts as
// singular.
constexpr double kSingularDeterminant = 2.220446049250313e-14;
// Relative bound: RCOS30 multiplies it by a squared node distance, so both sides of its test are
// areas and the length unit drops out.
constexpr double kFrameTolerance = 9.999999747378752e-6;

void Cross(const double* a, const double* b, double* c) {
    const double c0 = a[1] * b[2] - a[2] * b[1];
    const double c1 = a[2] * b[0] - a[0] * b[2];
    const double c2 = a[0] * b[1] - a[1] * b[0];
    c[0] = c0;
    c[1] = c1;
    c[2] = c2;
}
double Norm(const double* a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// The shape report goes through the page writer; before the print unit is set up it goes
// straight to the message unit, so that a report never ends the program.
void WriteThroughPrintUnit(std::string text) {
    if (kalbro::support::print_unit_state().unit <= 0) {
        GeometryLine(6, text);
        return;
    }
    std::vector<char> line(text.begin(), text.end());
    kalbro::support::WRLINE(std::span<char>(line.data(), line.size()));
}

std::size_t At3(int i, int j) { return static_cast<std::size_t>(i + 3 * j); }

}  // namespace

double Det3(std::span<const double, 9> a) {
    auto m = [&](int i, int j) { return a[At3(i, j)]; };
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Each entry is the cofactor of the mirrored position over det, so det has to be the signed,
// nonzero value from Det3. inv must not overlap a: entry (0, 0) is written first, while entry (1,
// 1) still reads m(0, 0).
void Inverse3(std::span<const double, 9> a, double det, std::span<double, 9> inv) {
    auto m = [&](int i, int j) { return a[At3(i, j)]; };
    inv[At3(0, 0)] = (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) / det;
    inv[At3(0, 1)] = (m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2)) / det;
    inv[At3(0, 2)] = (m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1)) / det;
    inv[At3(1, 0)] = (m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2)) / det;
    inv[At3(1, 1)] = (m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0)) / det;
    inv[At3(1, 2)] = (m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2)) / det;
    inv[At3(2, 0)] = (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0)) / det;
    inv[At3(2, 1)] = (m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1)) / det;
    inv[At3(2, 2)] = (m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0)) / det;
}

void DIRC30(std::span<double, 9> e, std::span<const double> x, std::span<const double> y, std::span<const double> z,
            int32_t iw, int32_t ipsw, int32_t& ierr) {
    ierr = 0;
    auto report = [&](bool x_axis) {
        // Set before the print test, so a negative ipsw silences the text but not the error.
        ierr = -3;
        if (ipsw < 0) return;
        GeometryLine(6, "");
        WriteThroughPrintUnit(" *** ERROR *** Bad element shape ");
        if (x_axis) {
            WriteThroughPrintUnit("               Local X-axis cannot be defined ");
            WriteThroughPrintUnit("               Coinciding nodes ");
        } else {
            WriteThroughPrintUnit("               Local Z-axis cannot be defined ");
            WriteThroughPrintUnit("               Coinciding nodes or three a nodes on a straight line");
        }
        GeometryLine(iw, " *** ERROR RETURN FROM DIRC30 ");
        GeometryLine(iw, "     ERROR FLAG =" + FormatI(-3, 6));
    };
    if (x.size() < 3 || y.size() < 3 || z.size() < 3) {
        report(true);
        return;
    }
    const double d12[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double l = Norm(d12);
    if (l < 1e-6) {
        report(true);
        return;
    }
    const double ax[3] = {d12[0] / l, d12[1] / l, d12[2] / l};
    // Stored before the z-axis is checked, so a failure further down leaves e with a new first row
    // and the other two rows as the caller had them.
    for (int j = 0; j < 3; ++j) e[At3(0, j)] = ax[j];
    const double d13[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
    double nrm[3];
    // Since ax has length 1, m is the distance of node 3 from the line through nodes 1 and 2. For
    // nodes (0,0,0), (2,0,0), (1,3,0) the product is (0,0,3), so m = 3 and z points along (0,0,1).
    Cross(ax, d13, nrm);
    const double m = Norm(nrm);
    if (m < 1e-6) {
        report(false);
        return;
    }
    const double az[3] = {nrm[0] / m, nrm[1] / m, nrm[2] / m};
    double ay[3];
    // z cross x, in this order, makes the frame right-handed. Both are perpendicular unit vectors,
    // so dividing by ly only takes out rounding.
    Cross(az, ax, ay);
    const double ly = Norm(ay);
    for (int j = 0; j < 3; ++j) {
        e[At3(1, j)] = ay[j] / ly;
        e[At3(2, j)] = az[j];
    }
}

// The node class follows from the index, so xin and etan have to list corners and midsides in
// turn, beginning with a corner. At the centre each corner gives 0.25 * (0 - 1) = -0.25 and each
// midside 0.5, which add up to 1.
void KBSH8Q(std::span<double, 8> dndxi, std::span<double, 8> dndeta, std::span<double, 8> n, double xi, double et,
            std::span<const double, 8> xin, std::span<const double, 8> etan) {
    for (std::size_t i = 0; i < 8; ++i) {
        const double xii = xin[i], etai = etan[i];
        const double a = xi * xii, b = et * etai;
        if (i % 2 == 0) {  // nodes 1, 3, 5, 7
            n[i] = 0.25 * (1 + a) * (1 + b) * (a + b - 1);
            dndxi[i] = 0.25 * xii * (1 + b) * (2 * a + b);
            dndeta[i] = 0.25 * etai * (1 + a) * (a + 2 * b);
        } else if (i == 1 || i == 5) {  // nodes 2 and 6
            n[i] = 0.5 * (1 - xi * xi) * (1 + b);
            dndxi[i] = -xi * (1 + b);
            dndeta[i] = 0.5 * etai * (1 - xi * xi);
        } else {  // nodes 4 and 8
            n[i] = 0.5 * (1 + a) * (1 - et * et);
            dndxi[i] = 0.5 * xii * (1 - et * et);
            dndeta[i] = -et * (1 + a);
        }
    }
}

// L3 is not free but 1 - L1 - L2, so raising l1 or l2 lowers c by the same amount; this gives
// dndl1[2] = -(4c - 1) = 4(a + b) - 3.
void KBSH6T(std::span<double, 6> dndl1, std::span<double, 6> dndl2, std::span<double, 6> n, double l1, double l2) {
    const double a = l1, b = l2, c = 1.0 - a - b;
    n[0] = a * (2 * a - 1);
    n[1] = b * (2 * b - 1);
    n[2] = c * (2 * c - 1);
    n[3] = 4 * a * b;
    n[4] = 4 * b * c;
    n[5] = 4 * a * c;
    dndl1[0] = 4 * a - 1;
    dndl1[1] = 0;
    dndl1[2] = 4 * (a + b) - 3;
    dndl1[3] = 4 * b;
    dndl1[4] = -4 * b;
    dndl1[5] = 4 - 8 * a - 4 * b;
    dndl2[0] = 0;
    dndl2[1] = 4 * b - 1;
    dndl2[2] = 4 * (a + b) - 3;
    dndl2[3] = 4 * a;
    dndl2[4] = 4 - 4 * a - 8 * b;
    dndl2[5] = -4 * a;
}

// Sums the nodes into two tangents, takes their cross product as the normal and builds the y-axis
// from the normal and the first tangent. Callers loop k from 1 to nnod, with the derivatives taken
// afresh at each node. The values n go only to the printed dump.
void RCOS30(std::span<const double> x, std::span<const double> y, std::span<const double> z,
            std::span<const double> dndxi, std::span<const double> dndeta, std::span<const double> n,
            std::span<double> v, int32_t iel, int32_t k, int32_t nnod, int32_t /*frame_rule*/, int32_t iw, int32_t ipsw,
            int32_t& ierr) {
    ierr = 0;
    const std::size_t nn = static_cast<std::size_t>(nnod);
    auto dump_nodes = [&]() {
        for (std::size_t i = 0; i < nn; ++i) {
            GeometryLine(iw, "     NODE " + FormatI(static_cast<int64_t>(i + 1), 4) +
                                 "     XG  = " + FormatE(x[i], 13, 5) + "     YG  = " + FormatE(y[i], 13, 5) +
                                 "     ZG  = " + FormatE(z[i], 13, 5));
        }
        for (std::size_t i = 0; i < nn; ++i) {
            GeometryLine(iw, "  DNDL1  = " + FormatE(dndxi[i], 13, 5) + "  DNDL2  = " + FormatE(dndeta[i], 13, 5) +
                                 "  NL1L2  = " + FormatE(n[i], 13, 5));
        }
    };
    if (ipsw >= 4) {
        GeometryLine(iw, " ENTERING RCOS30 FOR ELEMENT " + FormatI(iel, 8) + " :");
        dump_nodes();
    }
    double t1[3] = {0, 0, 0}, t2[3] = {0, 0, 0};
    for (std::size_t j = 0; j < nn; ++j) {
        t1[0] += dndxi[j] * x[j];
        t1[1] += dndxi[j] * y[j];
        t1[2] += dndxi[j] * z[j];
        t2[0] += dndeta[j] * x[j];
        t2[1] += dndeta[j] * y[j];
        t2[2] += dndeta[j] * z[j];
    }
    double nv[3];
    Cross(t1, t2, nv);
    // The squared distance between the first and last node is the size scale; if those two
    // coincide it is 0 and only a zero normal is rejected.
    const double span_sq = (x[nn - 1] - x[0]) * (x[nn - 1] - x[0]) + (y[nn - 1] - y[0]) * (y[nn - 1] - y[0]) +
                           (z[nn - 1] - z[0]) * (z[nn - 1] - z[0]);
    const double len = Norm(nv);
    if (len - kFrameTolerance * span_sq <= 0.0) {
        ierr = -1;
        if (ipsw >= 0) {
            GeometryLine(iw, " *** ERROR RETURN FROM RCOS30 ***");
            GeometryLine(iw, "     ERROR FLAG =" + FormatI(ierr, 6));
            GeometryLine(iw, "     ELEMENT " + FormatI(iel, 8) + "   IN ERROR");
            dump_nodes();
            GeometryLine(iw, " LEAVING RCOS30 FOR ELEMENT " + FormatI(iel, 8));
        }
        return;
    }
    const double az[3] = {nv[0] / len, nv[1] / len, nv[2] / len};
    const double l1 = Norm(t1);
    const double ax[3] = {t1[0] / l1, t1[1] / l1, t1[2] / l1};
    double ay[3];
    Cross(az, ax, ay);
    const double ly = Norm(ay);
    const std::size_t row = static_cast<std::size_t>(k - 1);
    for (std::size_t j = 0; j < 3; ++j) {
        // With 8 nodes and k = 3, the z component of the normal goes to 2 + 8 * 8 = 66, the slot
        // JACO30 reads as v[i + nn * 8].
        v[row + nn * (3 * j + 0)] = ax[j];
        v[row + nn * (3 * j + 1)] = ay[j] / ly;
        v[row + nn * (3 * j + 2)] = az[j];
    }
    if (ipsw >= 4) {
        KBMPR9(v, nnod, 9, 1);
        GeometryLine(iw, " LEAVING RCOS30 FOR ELEMENT " + FormatI(iel, 8));
    }
}

void JACO30(std::span<double, 9> j, std::span<double, 9> jinv, double& det, std::span<const double> dndxi,
            std::span<const double> dndeta, std::span<const double> n, std::span<const double> x,
            std::span<const double> y, std::span<const double> z, std::span<const double> t, std::span<const double> v,
            double ze, int32_t iel, int32_t nnod, int32_t iw, int32_t ipsw, int32_t& ierr) {
    const std::size_t nn = static_cast<std::size_t>(nnod);
    if (ipsw >= 4) {
        GeometryLine(iw, " ENTERING JACO30 FOR ELEMENT " + FormatI(iel, 8) + " :");
        KBMPR9(v, nnod, 9, 1);
    }
    for (auto& value : j) value = 0.0;
    for (std::size_t i = 0; i < nn; ++i) {
        const double nrm[3] = {v[i + nn * 2], v[i + nn * 5], v[i + nn * 8]};
        // The node moved along its normal by ze half thicknesses: with t = 0.2 and ze = 1 it sits
        // 0.1 off the mid-surface.
        const double q[3] = {x[i] + 0.5 * ze * t[i] * nrm[0], y[i] + 0.5 * ze * t[i] * nrm[1],
                             z[i] + 0.5 * ze * t[i] * nrm[2]};
        const double h = 0.5 * n[i] * t[i];
        for (int c = 0; c < 3; ++c) {
            j[At3(0, c)] += dndxi[i] * q[c];
            j[At3(1, c)] += dndeta[i] * q[c];
            // The derivative by ze sees only the offset term 0.5 * ze * t * normal, hence the
            // shape value here and no node position.
            j[At3(2, c)] += h * nrm[c];
        }
    }
    const double d = Det3(j);
    if (std::fabs(d) - kSingularDeterminant <= 0.0) {
        ierr = -3;
        det = d;
        if (ipsw >= 0) {
            GeometryLine(iw, " *** ERROR RETURN FROM JACO30 ***");
            GeometryLine(iw, "     ERROR FLAG =" + FormatI(-3, 6));
            GeometryLine(iw, "     ELEMENT " + FormatI(iel, 8) + "   IN ERROR");
            GeometryLine(iw, " LEAVING JACO30 FOR ELEMENT " + FormatI(iel, 8));
        }
        return;
    }
    // The caller gets |det|, but the inverse is divided by the signed d; using |d| would reverse
    // its sign for a left-handed mapping.
    det = std::fabs(d);
    Inverse3(j, d, jinv);
    if (ipsw >= 4) {
        KBMPR9(j, 3, 3, 2);
        GeometryLine(iw, " LEAVING JACO30 FOR ELEMENT " + FormatI(iel, 8));
    }
}

}  // namespace kalbro::fatigue
