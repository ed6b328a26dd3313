/*
 * Sends points with known natural coordinates through the forward shape functions and checks that
 * the inverse mappings for solids and shells bring the same coordinates back. Helpers build one
 * sample element per type, map forward and wrap the long inverse calls, so that a test states just
 * the point, face code and tolerance. Further tests cover points outside the element, moves onto a
 * face or surface, degenerate geometry and the exact text of the reports. Random points come from
 * fixed seeds, which keeps the sequence of draws the same from run to run. Tests pick sample
 * elements by their position in the returned lists, so the order of those lists matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/shapes/shape_functions.h"
#include "fatigue/geometry/shapes/shell_frames.h"
#include "fatigue/geometry/shapes/shell_inverse_mapping.h"
#include "fatigue/geometry/shapes/solid_inverse_mapping.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

namespace {

struct Nodes {
    std::vector<double> x, y, z;
};

// Natural node positions sent through a smooth, orientation-keeping distortion.
template <std::size_t N>
Nodes Distorted(const std::array<kf::NaturalPoint3, N>& natural, bool area_coordinates) {
    // The direct terms 3, 2.5 and 2 outweigh the cross terms over the range used, so the Jacobian
    // determinant stays positive while the element is no longer a plain box. The natural node (1,
    // 1, 1) of a hexahedron, for example, goes to (13.25, 0.7, 3.1).
    Nodes n;
    for (const auto& p : natural) {
        double a = p.a, b = p.b, c = p.c;
        if (area_coordinates) {  // prisms: L1, L2, Zeta -> a right triangle in x, y
            // Area coordinates run from 0 to 1 and not from -1 to 1, so doubling them gives prisms
            // about the same size as the hexahedra.
            a = p.a * 2.0;
            b = p.b * 2.0;
        }
        n.x.push_back(10.0 + 3.0 * a + 0.15 * b * b + 0.1 * c);
        n.y.push_back(-2.0 + 2.5 * b + 0.2 * a * c);
        n.z.push_back(1.0 + 2.0 * c + 0.1 * a * b);
    }
    return n;
}

// Holds one sample element. The kind tells the tests which natural coordinates apply and how the
// dependent fourth one is formed.
struct SolidType {
    int32_t type;
    Nodes nodes;
    int kind;  // 0 hexahedron, 1 prism, 2 tetrahedron
};

// The order of the returned list is relied on: tests take the 8-node hexahedron at index 0, the
// 20-node one at 1, the 6-node prism at 2 and the 4-node tetrahedron at 4.
std::vector<SolidType> SolidTypes() {
    Nodes tet4{{0, 3, 0.2, 0.1}, {0, 0.3, 2.5, 0.2}, {0, 0.1, 0.3, 2.0}};
    Nodes tet10;
    // The 10-node tetrahedron: corners of tet4, midsides slightly moved.
    const int edges[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
    // Corners are stored as -(k + 1) so that corner 0 cannot be confused with edge 0. Entry 9
    // holds -4 and so copies corner 3, while entry 1 holds 0 and takes the edge between corners 0
    // and 1.
    const int order[10] = {-1, 0, -2, 1, -3, 2, 3, 4, 5, -4};  // corner -(k+1) or midside edge
    for (int i = 0; i < 10; ++i) {
        if (order[i] < 0) {
            const int c = -order[i] - 1;
            tet10.x.push_back(tet4.x[static_cast<std::size_t>(c)]);
            tet10.y.push_back(tet4.y[static_cast<std::size_t>(c)]);
            tet10.z.push_back(tet4.z[static_cast<std::size_t>(c)]);
        } else {
            const auto a = static_cast<std::size_t>(edges[order[i]][0]),
                       b = static_cast<std::size_t>(edges[order[i]][1]);
            // Exact midpoints would make the 10-node mapping linear; the small offsets make it
            // truly quadratic. The first midside node becomes (1.55, 0.12, 0.07) in place of (1.5,
            // 0.15, 0.05).
            tet10.x.push_back(0.5 * (tet4.x[a] + tet4.x[b]) + 0.05);
            tet10.y.push_back(0.5 * (tet4.y[a] + tet4.y[b]) - 0.03);
            tet10.z.push_back(0.5 * (tet4.z[a] + tet4.z[b]) + 0.02);
        }
    }
    // Corner order of the 4-node tetrahedron in the 10-node list: nodes 1, 3, 5, 10 carry
    // L1, L2, L3, L4, as in the 4-node element.
    return {
        {21, Distorted(kf::kHex8Nodes, false), 0},
        {20, Distorted(kf::kHex20Nodes, false), 0},
        {32, Distorted(kf::kPrism6Nodes, true), 1},
        {30, Distorted(kf::kPrism15Nodes, true), 1},
        {33, tet4, 2},
        {31, tet10, 2},
    };
}

// Takes the three independent coordinates in the order in which the inverse mapping returns them:
// xi, eta, zeta for hexahedra, L1, L2, zeta for prisms and L1, L2, L3 for tetrahedra. The prism
// routines want L3 before zeta, so the arguments are rearranged there. A type not listed yields
// the origin.
std::array<double, 3> Forward(const SolidType& s, double a, double b, double c) {
    std::array<double, 3> r{};
    const auto& n = s.nodes;
    switch (s.type) {
        case 21:
            kf::XYZ08(r[0], r[1], r[2], n.x, n.y, n.z, a, b, c, 1, 6, -1);
            break;
        case 20:
            kf::XYZ20(r[0], r[1], r[2], n.x, n.y, n.z, a, b, c, 1, 6, -1);
            break;
        case 32: {
            double l3 = 0;
            kf::XYZ06(r[0], r[1], r[2], n.x, n.y, n.z, a, b, l3, c, 1, 6, -1);
            break;
        }
        case 30:
            kf::XYZ15(r[0], r[1], r[2], n.x, n.y, n.z, a, b, 1 - a - b, c, 1, 6, -1);
            break;
        case 33:
            kf::XYZ04(r[0], r[1], r[2], n.x, n.y, n.z, a, b, c, 1, 6, -1);
            break;
        case 31:
            kf::XYZ10(r[0], r[1], r[2], n.x, n.y, n.z, a, b, c, 1 - a - b - c, 1, 6, -1);
            break;
    }
    return r;
}

// Draws a point well inside the element, so that the containment test with its default tolerance
// of 1e-3 does not move it.
std::array<double, 3> Interior(std::mt19937& rng, int kind) {
    std::uniform_real_distribution<double> u(0.05, 0.9), s(-0.9, 0.9);
    if (kind == 0) return {s(rng), s(rng), s(rng)};
    if (kind == 1) {
        double a = u(rng), b = u(rng);
        // Shrinking both values keeps L3 at 0.05 or more: 0.8 and 0.8 add up to 1.6, then 1.12,
        // then 0.784, where the loop stops.
        while (a + b > 0.95) {
            a *= 0.7;
            b *= 0.7;
        }
        return {a, b, s(rng)};
    }
    double a = u(rng), b = u(rng), c = u(rng);
    // Dividing by this value keeps L1 + L2 + L3 below 0.9 and so L4 above 0.1. With a total of 1.8
    // the divisor is 2.05 and the new total is 0.878.
    const double sum = (a + b + c) / 0.9 + 0.05;
    return {a / sum, b / sum, c / sum};
}

// The record holds the independent coordinates followed by the dependent one. The status starts at
// 99, so a call that does not set it fails the checks for 0.
struct SolidResult {
    double xi = 0, et = 0, ze = 0;
    std::array<double, 3> target{};
    std::array<double, 4> record{};
    bool moved = false, not_found = false;
    int32_t ierr = 99;
};

// Runs the solid inverse mapping with the settings most tests share: face code 0 for no face move,
// and -1 as the print argument. Tests that read the report call XHZ330 directly, with 0 in that
// place and a captured unit.
SolidResult Locate(const SolidType& s, const std::array<double, 3>& p, int32_t face = 0, double tol = 1e-3,
                   std::string_view id = "Id-hot", int32_t iw = 6) {
    SolidResult r;
    kf::XHZ330(r.xi, r.et, r.ze, r.target, face, s.nodes.x, s.nodes.y, s.nodes.z, p[0], p[1], p[2], 1e-6, tol, id,
               s.type, 7, static_cast<int32_t>(s.nodes.x.size()), iw, -1, r.record, r.moved, r.not_found, r.ierr);
    return r;
}

}  // namespace

TEST(SolidInverseMapping, InteriorPointsOfDistortedElementsRoundTrip) {
    std::mt19937 rng(42);
    for (const auto& s : SolidTypes()) {
        for (int i = 0; i < 25; ++i) {
            const auto nat = Interior(rng, s.kind);
            const auto p = Forward(s, nat[0], nat[1], nat[2]);
            const auto r = Locate(s, p);
            ASSERT_EQ(r.ierr, 0) << s.type;
            EXPECT_FALSE(r.moved) << s.type;
            EXPECT_FALSE(r.not_found) << s.type;
            EXPECT_NEAR(r.xi, nat[0], 1e-6) << s.type;
            EXPECT_NEAR(r.et, nat[1], 1e-6) << s.type;
            EXPECT_NEAR(r.ze, nat[2], 1e-6) << s.type;
            EXPECT_NEAR(r.record[0], nat[0], 1e-6);
            // The fourth entry of the record completes the area or volume coordinates to 1;
            // hexahedra have no dependent coordinate and leave it at 0.
            const double dependent = s.kind == 2   ? 1 - nat[0] - nat[1] - nat[2]
                                     : s.kind == 1 ? 1 - nat[0] - nat[1]
                                                   : 0.0;
            EXPECT_NEAR(r.record[3], dependent, 1e-6);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(r.target[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)], 1e-5);
        }
    }
}

TEST(SolidInverseMapping, ClosedFormTetrahedronEqualsRatiosOfDeterminants) {
    const std::vector<double> x = {0, 3, 0.2, 0.1}, y = {0, 0.3, 2.5, 0.2}, z = {0, 0.1, 0.3, 2.0};
    const double p[3] = {0.7, 0.6, 0.5};
    // Independent reference: solve [1 1 1 1; x; y; z] L = [1; p] by Cramer's rule.
    auto det4 = [](std::array<std::array<double, 4>, 4> m) {
        double d = 1;
        for (int c = 0; c < 4; ++c) {
            int piv = c;
            for (int r = c + 1; r < 4; ++r)
                if (std::fabs(m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) >
                    std::fabs(m[static_cast<std::size_t>(piv)][static_cast<std::size_t>(c)]))
                    piv = r;
            if (piv != c) {
                std::swap(m[static_cast<std::size_t>(piv)], m[static_cast<std::size_t>(c)]);
                d = -d;
            }
            const double pv = m[static_cast<std::size_t>(c)][static_cast<std::size_t>(c)];
            d *= pv;
            for (int r = c + 1; r < 4; ++r) {
                const double f = m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] / pv;
                for (int k = c; k < 4; ++k)
                    m[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] -=
                        f * m[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
            }
        }
        return d;
    };
    std::array<std::array<double, 4>, 4> a{};
    for (std::size_t i = 0; i < 4; ++i) {
        a[0][i] = 1;
        a[1][i] = x[i];
        a[2][i] = y[i];
        a[3][i] = z[i];
    }
    const double d = det4(a);
    double expected[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // Column i is replaced by the right-hand side (1, p), and the ratio to the full
        // determinant is coordinate Li. The row of ones expresses that the four coordinates add up
        // to 1.
        auto b = a;
        b[0][i] = 1;
        b[1][i] = p[0];
        b[2][i] = p[1];
        b[3][i] = p[2];
        expected[i] = det4(b) / d;
    }
    double l[4];
    int32_t ierr = 9;
    kf::test::UnitCapture unit(73, "xhz04");
    kf::XHZ04(l[0], l[1], l[2], l[3], x, y, z, p[0], p[1], p[2], 1, unit.unit(), -1, ierr);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(l[i], expected[i], 1e-14);
}

TEST(SolidInverseMapping, RightHandedTetrahedronWarnsAndFlatOneFails) {
    // Right-handed: positive triple product of the edges from node 1.
    const std::vector<double> x = {0, 1, 0, 0}, y = {0, 0, 1, 0}, z = {0, 0, 0, 1};
    kf::test::UnitCapture unit(74, "xhz04w");
    double l[4];
    int32_t ierr = 9;
    // The point (0.1, 0.2, 0.3) in this unit tetrahedron has L2 = 0.1 and L1 = 1 - 0.6 = 0.4. The
    // wrong handedness only produces a warning: the status stays 0 and the coordinates are still
    // right.
    kf::XHZ04(l[0], l[1], l[2], l[3], x, y, z, 0.1, 0.2, 0.3, 3, unit.unit(), 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(l[1], 0.1, 1e-15);
    EXPECT_NEAR(l[0], 0.4, 1e-15);
    const auto text = unit.Text();
    EXPECT_NE(text.find(" *** WARNING FROM XHZ04 - ABOVE 'GLOBAL' BASIS 4-NODED TETRAHEDRON ELEMENT IS"),
              std::string::npos);
    EXPECT_NE(text.find("                          DEFINED RIGHT-HANDED. THE CORRECT IS LEFT-HANDED. THIS"),
              std::string::npos);

    const std::vector<double> fz = {0, 0, 0, 0};  // flat
    kf::test::UnitCapture unit2(75, "xhz04f");
    SolidResult r;
    // With z = 0 everywhere, nodes 1 and 4 coincide and the volume is 0. The failure arises in
    // XHZ04 and is passed up, so the unit holds the text of both routines and the status is -2.
    kf::XHZ330(r.xi, r.et, r.ze, r.target, 0, x, y, fz, 0.1, 0.1, 0.0, 1e-6, 1e-3, "Id-hot", 33, 3, 4, unit2.unit(), 0,
               r.record, r.moved, r.not_found, r.ierr);
    EXPECT_EQ(r.ierr, -2);
    const auto t2 = unit2.Text();
    EXPECT_NE(t2.find(" *** ERROR RETURN FROM XHZ04"), std::string::npos);
    EXPECT_NE(t2.find("    NOT POSSIBLE TO FIND XI, ET AND ZE. DETERMINANT= ZERO. XI,ET,ZE:"), std::string::npos);
    EXPECT_NE(t2.find(" LEAVING XHZ330 FOR (SOLID) ELEMENT NO:     3 OF TYPE:  33"), std::string::npos);
}

TEST(SolidInverseMapping, FlatEightNodeHexahedronIsRefused) {
    // All nodes in one plane: the Jacobian determinant is 0 everywhere.
    std::vector<double> x, y, z;
    for (const auto& p : kf::kHex8Nodes) {
        x.push_back(p.a);
        y.push_back(p.b);
        z.push_back(0.0);
    }
    kf::test::UnitCapture unit(76, "flathex");
    SolidResult r;
    kf::XHZ330(r.xi, r.et, r.ze, r.target, 0, x, y, z, 0.2, 0.1, 0.0, 1e-6, 1e-3, "Id-hot", 21, 5, 8, unit.unit(), 0,
               r.record, r.moved, r.not_found, r.ierr);
    EXPECT_EQ(r.ierr, -2);
    EXPECT_NE(unit.Text().find(" *** ERROR RETURN FROM XHZ330 ***\n     ERROR FLAG =    -2"), std::string::npos);
}

TEST(SolidInverseMapping, OutsidePointOfHexahedronIsMovedOntoItsSurface) {
    std::vector<double> x, y, z;
    for (const auto& p : kf::kHex8Nodes) {
        x.push_back(2 * p.a);
        y.push_back(p.b);
        z.push_back(p.c);
    }
    SolidType s{21, {x, y, z}, 0};
    // The brick reaches x = 2, so x = 2.6 is xi = 1.3. This is beyond the edge by more than the
    // tolerance 0.1, so xi is set to exactly 1 and the target point is recomputed at x = 2.
    const auto r = Locate(s, {2.6, 0.2, -0.3}, 0, 0.1);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_TRUE(r.moved);
    EXPECT_EQ(r.xi, 1.0);
    EXPECT_NEAR(r.et, 0.2, 1e-6);
    EXPECT_NEAR(r.target[0], 2.0, 1e-12);
    // Face code -2: no containment test, the outside coordinates are returned.
    const auto r2 = Locate(s, {2.6, 0.2, -0.3}, -2, 0.1);
    EXPECT_FALSE(r2.moved);
    EXPECT_NEAR(r2.xi, 1.3, 1e-6);
}

// Face numbers mean different faces in the two hexahedra: face 6 sets zeta to 1 for type 20 but to
// -1 for type 21. A caller must therefore number faces by the type it passes.
TEST(SolidInverseMapping, FaceSnapsFollowEachTypesFaceNumbers) {
    std::mt19937 rng(3);
    auto types = SolidTypes();
    const auto& hex8 = types[0];
    const auto& hex20 = types[1];
    const auto p20 = Forward(hex20, 0.2, -0.3, 0.4);
    const auto p8 = Forward(hex8, 0.2, -0.3, 0.4);
    auto r = Locate(hex20, p20, 6);
    EXPECT_EQ(r.ze, 1.0);
    r = Locate(hex8, p8, 6);
    EXPECT_EQ(r.ze, -1.0);
    r = Locate(hex20, p20, 1);
    EXPECT_EQ(r.xi, -1.0);
    r = Locate(hex8, p8, 1);
    EXPECT_EQ(r.ze, 1.0);
    // The same face reached under both numberings: IHEX20 faces 1..6 are LHEX21 faces
    // 3, 5, 4, 2, 6, 1.
    const int map[6] = {3, 5, 4, 2, 6, 1};
    for (int f = 1; f <= 6; ++f) {
        const auto a = Locate(hex20, p20, f);
        const auto b = Locate(hex8, p8, map[f - 1]);
        EXPECT_NEAR(a.xi, b.xi, 1e-9) << f;
        EXPECT_NEAR(a.et, b.et, 1e-9) << f;
        EXPECT_NEAR(a.ze, b.ze, 1e-9) << f;
        // The target point is the image of the snapped coordinates.
        const auto img = Forward(hex20, a.xi, a.et, a.ze);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(a.target[static_cast<std::size_t>(k)], img[static_cast<std::size_t>(k)], 1e-9);
    }
    const auto& prism = types[2];
    const auto pp = Forward(prism, 0.3, 0.3, 0.2);
    // Code 423 fixes all the coordinates at once and ends on a corner: L1 = 1, L2 = 0, zeta = -1.
    r = Locate(prism, pp, 423);
    EXPECT_EQ(r.xi, 1.0);
    EXPECT_EQ(r.et, 0.0);
    EXPECT_EQ(r.ze, -1.0);
    // Face 3 of the prism is the side where L3 = 0. The point has L1 = L2 = 0.3, and by symmetry
    // the missing 0.4 is shared equally, giving 0.5 each.
    r = Locate(prism, pp, 3);
    EXPECT_NEAR(r.xi + r.et, 1.0, 1e-15);
    EXPECT_NEAR(r.xi, 0.5, 1e-6);
    r = Locate(prism, pp, 77);  // not listed: unchanged
    EXPECT_NEAR(r.xi, 0.3, 1e-6);
    EXPECT_NEAR(r.ze, 0.2, 1e-6);
}

TEST(SolidInverseMapping, OutsidePointOfTetrahedraIsProjected) {
    auto types = SolidTypes();
    const auto& tet4 = types[4];
    // The fourth coordinate of this point is 1 - 0.7 = 0.3, so L1 = -0.2 is the one that lies
    // outside. It is set to 0 and the other three must again add up to 1, otherwise the returned
    // target would not be a point of the face.
    const auto p = Forward(tet4, -0.2, 0.6, 0.3);
    const auto r = Locate(tet4, p);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_TRUE(r.moved);
    EXPECT_EQ(r.xi, 0.0);
    EXPECT_NEAR(r.et + r.ze + r.record[3], 1.0, 1e-12);
    const auto img = Forward(tet4, r.xi, r.et, r.ze);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(r.target[static_cast<std::size_t>(k)], img[static_cast<std::size_t>(k)], 1e-12);
}

TEST(SolidInverseMapping, AuxiliaryPointIsScaledTowardsTheBoundary) {
    std::vector<double> x, y, z;
    for (const auto& p : kf::kHex8Nodes) {
        x.push_back(p.a);
        y.push_back(p.b);
        z.push_back(p.c);
    }
    SolidType s{21, {x, y, z}, 0};
    const auto r = Locate(s, {0.5, 0.0, 0.0}, -2, 1e-3, "Id-aux");
    EXPECT_EQ(r.ierr, 0);
    // The auxiliary identifier divides the coordinates by 0.9, so 0.5 becomes about 0.5556. The
    // divisor is written as the double value of a single-precision 0.9: using plain 0.9 would
    // differ by about 1.5e-8, far above the tolerance of 1e-12.
    EXPECT_NEAR(r.xi, 0.5 / 0.8999999761581421, 1e-12);
}

TEST(CornerWeights, SnappedTrilinearAndLinearWeights) {
    std::array<double, 8> w{};
    kf::KBCWGT(21, std::array<double, 4>{1, 1, 1, 0}, w);
    EXPECT_EQ(w, (std::array<double, 8>{0, 0, 0, 0, 0, 0, 0, 1}));
    kf::KBCWGT(20, std::array<double, 4>{0, -1, -1, 0}, w);
    EXPECT_EQ(w, (std::array<double, 8>{0.5, 0.5, 0, 0, 0, 0, 0, 0}));
    kf::KBCWGT(24, std::array<double, 4>{0, 0, -1, 0}, w);
    EXPECT_EQ(w, (std::array<double, 8>{0.25, 0.25, 0.25, 0.25, 0, 0, 0, 0}));
    // Prism input is ordered L1, L2, zeta, L3, and a weight is the area coordinate times (1 -
    // zeta) / 2 or (1 + zeta) / 2. The first is 0.2 * 0.25 = 0.05 and the sixth 0.5 * 0.75 =
    // 0.375.
    kf::KBCWGT(30, std::array<double, 4>{0.2, 0.3, 0.5, 0.5}, w);
    EXPECT_NEAR(w[0], 0.05, 1e-15);
    EXPECT_NEAR(w[5], 0.375, 1e-15);
    EXPECT_EQ(w[6], 0.0);
    kf::KBCWGT(33, std::array<double, 4>{0.1, 0.2, 0.3, 0.4}, w);
    EXPECT_EQ(w[3], 0.4);
    EXPECT_EQ(w[4], 0.0);
    // A type without a weight rule gives zeros. The array still holds the tetrahedron weights of
    // the call before, so the check also shows that it is cleared.
    kf::KBCWGT(15, std::array<double, 4>{0.1, 0.2, 0.3, 0.4}, w);
    EXPECT_EQ(w, (std::array<double, 8>{}));
    // Snapping: 0.999995 -> 1, -0.500004 -> -0.5, 0.00001 stays.
    kf::KBCWGT(31, std::array<double, 4>{0.999995, -0.500004, 0.00001, 0.3}, w);
    EXPECT_EQ(w[0], 1.0);
    EXPECT_EQ(w[1], -0.5);
    EXPECT_EQ(w[2], 0.00001);
    // Trilinear weights at a random point equal the product form.
    const double p[3] = {0.3, -0.6, 0.1};
    kf::KBCWGT(28, std::array<double, 4>{p[0], p[1], p[2], 0}, w);
    // Bits 0, 1 and 2 of the corner index choose the signs of xi, eta and zeta, the same
    // xi-fastest order as in the corner lists.
    for (int c = 0; c < 8; ++c) {
        const double a = (c & 1) ? 1 : -1, b = (c & 2) ? 1 : -1, d = (c & 4) ? 1 : -1;
        EXPECT_NEAR(w[static_cast<std::size_t>(c)], (1 + a * p[0]) * (1 + b * p[1]) * (1 + d * p[2]) / 8, 1e-14);
    }
}

// ---------------------------------------------------------------------------------------
// Shells

namespace {

// Holds a sample shell with its nodal thicknesses. The triangle flag says that the first two
// natural coordinates are L1 and L2 and that L3 = 1 - L1 - L2 is the dependent one.
struct ShellType {
    int32_t type;
    Nodes nodes;
    std::vector<double> t;
    bool triangle;
};

// One flat and one curved element for each outline. Only the 6-node triangle has thicknesses that
// differ between nodes; a later test takes it from index 2, so keep the order.
std::vector<ShellType> ShellTypes() {
    ShellType q4{24, {{0, 2.2, 2.0, -0.1}, {0, 0.1, 1.8, 2.1}, {0, 0, 0, 0}}, {0.2, 0.2, 0.2, 0.2}, false};
    ShellType q8{28, {}, std::vector<double>(8, 0.3), false};
    for (const auto& p : kf::kQuad8Nodes) {
        q8.nodes.x.push_back(3 * p.a + 0.2 * p.b);
        q8.nodes.y.push_back(2 * p.b);
        q8.nodes.z.push_back(0.2 * p.a * p.a);
    }
    ShellType t6{26, {}, {0.2, 0.25, 0.3, 0.22, 0.27, 0.25}, true};
    for (const auto& p : kf::kTri6Nodes) {
        t6.nodes.x.push_back(2 * p.a + 0.3 * p.b);
        t6.nodes.y.push_back(2 * p.b);
        t6.nodes.z.push_back(0.1 * p.a * p.b);
    }
    ShellType t3{25, {{0, 2, 0.3}, {0, 0.2, 1.8}, {0, 0.1, 0.2}}, {0.2, 0.2, 0.2}, true};
    return {q4, q8, t6, t3};
}

std::array<double, 3> ShellForward(const ShellType& s, double a, double b, double c) {
    std::array<double, 3> r{};
    int32_t ierr = 0;
    const auto& n = s.nodes;
    switch (s.type) {
        case 24:
            kf::XYZ204(r[0], r[1], r[2], n.x, n.y, n.z, a, b, c, s.t, 1, 6, -1, ierr);
            break;
        case 28:
            kf::XYZ208(r[0], r[1], r[2], n.x, n.y, n.z, a, b, c, s.t, 1, 6, -1, ierr);
            break;
        case 26:
            kf::XYZ206(r[0], r[1], r[2], n.x, n.y, n.z, a, b, c, s.t, 1, 6, -1, ierr);
            break;
        case 25: {
            // The flat triangle has one routine for both directions; with the flag true it turns
            // area coordinates and zeta into a position. The coordinates go in through local
            // variables, and one thickness stands for the whole element.
            double l1 = a, l2 = b, l3 = 1 - a - b, ze = c;
            kf::XHZ03(l1, l2, l3, ze, n.x, n.y, n.z, s.t[0], r[0], r[1], r[2], 1, true, 6, -1, ierr);
            break;
        }
    }
    EXPECT_EQ(ierr, 0);
    return r;
}

// The flags start at 9 so that an unset one shows up. Moved is -1 when the point was pulled back
// to the element and 0 when it was not; raw holds four coordinates with the dependent one last.
struct ShellResult {
    double xi = 0, et = 0, ze = 0;
    std::array<double, 3> pimg{};
    std::array<double, 4> raw{};
    int32_t not_found = 9, moved = 9, ierr = 9;
};

// Shell counterpart of Locate. Here the unit and the print argument can both be given, so a test
// that reads the report passes 0 for the latter.
ShellResult LocateShell(const ShellType& s, const std::array<double, 3>& p, int32_t face = 0, double tol = 1e-3,
                        std::string_view id = "Id-hot", int32_t iw = 6, int32_t ipsw = -1) {
    ShellResult r;
    kf::KBX230(r.xi, r.et, r.ze, r.pimg, face, s.nodes.x, s.nodes.y, s.nodes.z, s.t, p[0], p[1], p[2], 1e-6, tol, id,
               s.type, 9, static_cast<int32_t>(s.nodes.x.size()), iw, ipsw, r.not_found, r.raw, r.moved, r.ierr);
    return r;
}

}  // namespace

TEST(ShellInverseMapping, InteriorPointsOfDistortedShellsRoundTrip) {
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> s(-0.9, 0.9), u(0.05, 0.45);
    for (const auto& sh : ShellTypes()) {
        for (int i = 0; i < 25; ++i) {
            // Triangle coordinates are drawn up to 0.45, so L1 + L2 stays within 0.9 and L3 does
            // not drop below 0.1.
            const double a = sh.triangle ? u(rng) : s(rng), b = sh.triangle ? u(rng) : s(rng), c = s(rng);
            const auto p = ShellForward(sh, a, b, c);
            const auto r = LocateShell(sh, p);
            ASSERT_EQ(r.ierr, 0) << sh.type;
            EXPECT_EQ(r.not_found, 0);
            EXPECT_EQ(r.moved, 0) << sh.type;
            EXPECT_NEAR(r.xi, a, 1e-6) << sh.type;
            EXPECT_NEAR(r.et, b, 1e-6) << sh.type;
            EXPECT_NEAR(r.ze, c, 1e-6) << sh.type;
            EXPECT_NEAR(r.raw[0], a, 1e-6);
            EXPECT_NEAR(r.raw[3], sh.triangle ? 1 - a - b : 0.0, 1e-6);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(r.pimg[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)], 1e-6);
        }
    }
}

TEST(ShellInverseMapping, FlatTriangleExamples) {
    ShellType t{25, {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {0.2, 0.2, 0.2}, true};
    // In this unit right triangle x is L2 and y is L3, so L1 = 1 - 0.25 - 0.25 = 0.5. Zeta is the
    // height over half the thickness: 0.05 / 0.1 = 0.5.
    auto r = LocateShell(t, {0.25, 0.25, 0.05});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_NEAR(r.xi, 0.5, 1e-15);
    EXPECT_NEAR(r.et, 0.25, 1e-15);
    EXPECT_NEAR(r.ze, 0.5, 1e-15);
    EXPECT_EQ(r.moved, 0);
    // The point x = -0.5, y = 0.25 has L = (1.25, -0.5, 0.25), which raw keeps. The negative value
    // is set to 0 and the rest is divided by its sum 1.5, giving 5/6 and 1/6, so the image is (0,
    // 1/6, 0).
    r = LocateShell(t, {-0.5, 0.25, 0.0});
    EXPECT_NEAR(r.raw[0], 1.25, 1e-15);
    EXPECT_NEAR(r.raw[1], -0.5, 1e-15);
    EXPECT_NEAR(r.raw[2], 0.0, 1e-15);
    EXPECT_NEAR(r.raw[3], 0.25, 1e-15);
    EXPECT_EQ(r.moved, -1);
    EXPECT_NEAR(r.xi, 5.0 / 6.0, 1e-15);
    EXPECT_EQ(r.et, 0.0);
    EXPECT_NEAR(r.pimg[0], 0.0, 1e-15);
    EXPECT_NEAR(r.pimg[1], 1.0 / 6.0, 1e-15);
    EXPECT_NEAR(r.pimg[2], 0.0, 1e-15);
}

TEST(ShellInverseMapping, SmallTriangleInMetresIsLocatedAndADegenerateOneRefused) {
    // 2 cm sides, 2 cm plate in a metre model: area x thickness = 4e-6.
    ShellType small{25, {{0, 0.02, 0}, {0, 0, 0.02}, {0, 0, 0}}, {0.02, 0.02, 0.02}, true};
    auto r = LocateShell(small, {0.005, 0.005, 0.001});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_NEAR(r.et, 0.25, 1e-12);
    EXPECT_NEAR(r.ze, 0.1, 1e-12);
    // Collinear nodes.
    ShellType line{25, {{0, 1, 2}, {0, 0, 0}, {0, 0, 0}}, {0.2, 0.2, 0.2}, true};
    kf::test::UnitCapture unit(77, "xhz03");
    // Nodes in a line define no plane normal. The failure starts in DIRC30 and travels through
    // XHZ03 to KBX230, and each of them adds its own text to the unit.
    r = LocateShell(line, {0.5, 0.1, 0.0}, 0, 1e-3, "Id-hot", unit.unit(), 0);
    EXPECT_TRUE(r.ierr == -1 || r.ierr == -2);
    const auto text = unit.Text();
    EXPECT_NE(text.find(" *** ERROR RETURN FROM DIRC30 "), std::string::npos);
    EXPECT_NE(text.find(" *** ERROR RETURN FROM XHZ03"), std::string::npos);
    EXPECT_NE(text.find(" *** ERROR RETURN FROM KBX230 ***"), std::string::npos);
    EXPECT_NE(text.find(" LEAVING XHZ230 FOR (SHELL) ELEMENT NO:     9 OF TYPE:  25"), std::string::npos);
}

TEST(ShellInverseMapping, OutsidePointOfQuadrilateralIsClampedOntoTheEdge) {
    ShellType q{24, {{0, 2, 2, 0}, {0, 0, 2, 2}, {0, 0, 0, 0}}, {0.2, 0.2, 0.2, 0.2}, false};
    auto r = LocateShell(q, {2.5, 1.0, 0.0});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_NEAR(r.raw[0], 1.5, 1e-6);
    EXPECT_EQ(r.moved, -1);
    EXPECT_EQ(r.xi, 1.0);
    EXPECT_NEAR(r.pimg[0], 2.0, 1e-12);
    // Within TOL beyond the edge: not clamped.
    r = LocateShell(q, {2.0005, 1.0, 0.0});
    EXPECT_EQ(r.moved, 0);
    EXPECT_GT(r.xi, 1.0);
    // Surface moves.
    r = LocateShell(q, {1.2, 0.8, 0.03}, 1);
    EXPECT_EQ(r.ze, -1.0);
    EXPECT_NEAR(r.raw[2], -1.0, 1e-12);
    EXPECT_NEAR(r.pimg[2], -0.1, 1e-12);
    r = LocateShell(q, {1.2, 0.8, 0.03}, 2);
    EXPECT_NEAR(r.pimg[2], 0.1, 1e-12);
    EXPECT_NEAR(r.pimg[0], 1.2, 1e-12);
}

TEST(ShellInverseMapping, TriangleSurfaceMoveKeepsTheFirstZeta) {
    auto types = ShellTypes();
    const auto& t6 = types[2];
    const auto p = ShellForward(t6, 0.3, 0.3, 0.4);
    // Unlike the quadrilateral, the curved triangle keeps the zeta found first (0.4) in raw, while
    // the returned zeta lies on a surface. Code that needs the zeta after the move must read the
    // returned value and not raw.
    const auto r = LocateShell(t6, p, 2);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_NEAR(r.raw[2], 0.4, 1e-6);
    EXPECT_NEAR(std::fabs(r.ze), 1.0, 1e-5);
}

TEST(ShellInverseMapping, AuxiliaryPointOfParallelogram) {
    ShellType q{24, {{0, 2, 3, 1}, {0, 0, 2, 2}, {0, 0, 0, 0}}, {0.2, 0.2, 0.2, 0.2}, false};
    // A parallelogram maps linearly in its plane, so the scaling by 0.9 is easy to follow: xi goes
    // from 0.45 to 0.5 and zeta from 0.9 to 1. The image point must belong to the scaled
    // coordinates and not to the point passed in.
    const auto p = ShellForward(q, 0.45, 0.0, 0.9);
    const auto r = LocateShell(q, p, -2, 9.999999747378752e-05, "Id-aux");
    EXPECT_EQ(r.ierr, 0);
    EXPECT_NEAR(r.xi, 0.5, 1e-7);
    EXPECT_NEAR(r.et, 0.0, 1e-7);
    EXPECT_NEAR(r.ze, 1.0, 1e-7);
    const auto img = ShellForward(q, r.xi, r.et, r.ze);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(r.pimg[static_cast<std::size_t>(k)], img[static_cast<std::size_t>(k)], 1e-12);
}

TEST(ShellInverseMapping, TypeWithoutMethodIsRefused) {
    // The nodes form an ordinary square that type 24 accepts, so the status -4 comes from the type
    // number alone.
    ShellType q{27, {{0, 2, 2, 0}, {0, 0, 2, 2}, {0, 0, 0, 0}}, {0.2, 0.2, 0.2, 0.2}, false};
    kf::test::UnitCapture unit(78, "kbx230t");
    const auto r = LocateShell(q, {1, 1, 0}, 0, 1e-3, "Id-hot", unit.unit());
    EXPECT_EQ(r.ierr, -4);
    EXPECT_EQ(r.xi, 0.0);
}

TEST(ShellFrames, AxesOfThreeNodesAndTheirFailures) {
    std::array<double, 9> e{};
    int32_t ierr = 9;
    kf::DIRC30(e, std::vector<double>{0, 1, 0}, std::vector<double>{0, 0, 1}, std::vector<double>{0, 0, 0}, 6, -1,
               ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(e, (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    kf::test::UnitCapture unit(79, "dirc30");
    // Nodes 1 and 2 are just 1e-7 apart, too close to give a first axis. The next call has three
    // nodes on one line, which leaves the normal undefined; both cases return the same status -3.
    kf::DIRC30(e, std::vector<double>{0, 1e-7, 0}, std::vector<double>{0, 0, 1}, std::vector<double>{0, 0, 0},
               unit.unit(), 0, ierr);
    EXPECT_EQ(ierr, -3);
    kf::DIRC30(e, std::vector<double>{0, 1, 2}, std::vector<double>{0, 1, 2}, std::vector<double>{0, 0, 0}, unit.unit(),
               0, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(unit.Lines(), (std::vector<std::string>{" *** ERROR RETURN FROM DIRC30 ", "     ERROR FLAG =    -3",
                                                      " *** ERROR RETURN FROM DIRC30 ", "     ERROR FLAG =    -3"}));
}

TEST(ShellFrames, ShapeFunctionsOfTheCurvedShells) {
    std::array<double, 8> d1{}, d2{}, n{};
    for (std::size_t j = 0; j < 8; ++j) {
        // Each shape function must be 1 at its own node and 0 at the others, which also fixes the
        // node order shared by the function and the coordinate tables.
        kf::KBSH8Q(d1, d2, n, kf::kQuad8NodeXi[j], kf::kQuad8NodeEta[j], kf::kQuad8NodeXi, kf::kQuad8NodeEta);
        for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(n[i], i == j ? 1.0 : 0.0, 1e-15);
    }
    // At the centre the four corners give -1/4 and the four midsides 1/2, adding up to 1. At the
    // centroid of the triangle a corner gives 1/3 * (2/3 - 1) = -1/9 and a midside 4/9.
    kf::KBSH8Q(d1, d2, n, 0, 0, kf::kQuad8NodeXi, kf::kQuad8NodeEta);
    EXPECT_DOUBLE_EQ(n[0], -0.25);
    EXPECT_DOUBLE_EQ(n[1], 0.5);
    std::array<double, 6> e1{}, e2{}, m{};
    kf::KBSH6T(e1, e2, m, 1.0 / 3.0, 1.0 / 3.0);
    EXPECT_NEAR(m[0], -1.0 / 9.0, 1e-15);
    EXPECT_NEAR(m[5], 4.0 / 9.0, 1e-15);
    for (std::size_t j = 0; j < 6; ++j) {
        kf::KBSH6T(e1, e2, m, kf::kTri6NodeL1[j], kf::kTri6NodeL2[j]);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(m[i], i == j ? 1.0 : 0.0, 1e-15);
    }
    // Derivatives against central differences; sums of values 1 and of derivatives 0.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-0.8, 0.8), v(0.05, 0.45);
    // The functions are at most quadratic in one variable at a time, so a central difference has
    // no truncation error and what remains is rounding, far below the tolerance of 1e-7.
    const double h = 1e-5;
    for (int r = 0; r < 10; ++r) {
        const double a = u(rng), b = u(rng);
        std::array<double, 8> p1{}, p2{}, np{}, nm{}, q1{}, q2{};
        kf::KBSH8Q(d1, d2, n, a, b, kf::kQuad8NodeXi, kf::kQuad8NodeEta);
        double s = 0, sd1 = 0, sd2 = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            s += n[i];
            sd1 += d1[i];
            sd2 += d2[i];
        }
        EXPECT_NEAR(s, 1.0, 1e-14);
        EXPECT_NEAR(sd1, 0.0, 1e-14);
        EXPECT_NEAR(sd2, 0.0, 1e-14);
        kf::KBSH8Q(p1, p2, np, a + h, b, kf::kQuad8NodeXi, kf::kQuad8NodeEta);
        kf::KBSH8Q(q1, q2, nm, a - h, b, kf::kQuad8NodeXi, kf::kQuad8NodeEta);
        for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(d1[i], (np[i] - nm[i]) / (2 * h), 1e-7);
        kf::KBSH8Q(p1, p2, np, a, b + h, kf::kQuad8NodeXi, kf::kQuad8NodeEta);
        kf::KBSH8Q(q1, q2, nm, a, b - h, kf::kQuad8NodeXi, kf::kQuad8NodeEta);
        for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(d2[i], (np[i] - nm[i]) / (2 * h), 1e-7);

        const double l1 = v(rng), l2 = v(rng);
        std::array<double, 6> f1{}, f2{}, fp{}, fm{}, g1{}, g2{};
        kf::KBSH6T(e1, e2, m, l1, l2);
        double t = 0, t1 = 0, t2 = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            t += m[i];
            t1 += e1[i];
            t2 += e2[i];
        }
        EXPECT_NEAR(t, 1.0, 1e-14);
        EXPECT_NEAR(t1, 0.0, 1e-14);
        EXPECT_NEAR(t2, 0.0, 1e-14);
        kf::KBSH6T(f1, f2, fp, l1 + h, l2);
        kf::KBSH6T(g1, g2, fm, l1 - h, l2);
        // L3 is not an argument, so it absorbs the change: these are derivatives with L3 = 1 - L1
        // - L2, and for that reason they sum to 0.
        for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(e1[i], (fp[i] - fm[i]) / (2 * h), 1e-7);
        kf::KBSH6T(f1, f2, fp, l1, l2 + h);
        kf::KBSH6T(g1, g2, fm, l1, l2 - h);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(e2[i], (fp[i] - fm[i]) / (2 * h), 1e-7);
    }
}

TEST(ShellFrames, NodalFrameAndJacobian) {
    std::vector<double> x(8), y(8), z(8, 0.0), t(8, 0.0);
    for (std::size_t i = 0; i < 8; ++i) {
        x[i] = kf::kQuad8Nodes[i].a;
        y[i] = kf::kQuad8Nodes[i].b;
    }
    std::array<double, 72> v{};
    std::array<double, 8> d1{}, d2{}, n{};
    int32_t ierr = 9;
    kf::KBSH8Q(d1, d2, n, kf::kQuad8NodeXi[0], kf::kQuad8NodeEta[0], kf::kQuad8NodeXi, kf::kQuad8NodeEta);
    kf::RCOS30(x, y, z, d1, d2, n, v, 1, 1, 8, 0, 6, -1, ierr);
    EXPECT_EQ(ierr, 0);
    // The frames are stored component by component, with the node index running fastest: component
    // c of node i, both counted from 0, is at i + 8 * c. Index 64 is therefore the last component
    // at node 1.
    EXPECT_DOUBLE_EQ(v[0 + 8 * 8], 1.0);  // normal z component at node 1
    std::array<double, 9> j{}, jinv{};
    double det = 0;
    ierr = 0;
    kf::JACO30(j, jinv, det, d1, d2, n, x, y, z, t, v, 0.0, 1, 8, 6, -1, ierr);
    EXPECT_EQ(ierr, -3);  // zero thickness: third row of J is zero
    // Collapsed onto a line.
    std::vector<double> lx(8), ly(8, 0.0);
    for (std::size_t i = 0; i < 8; ++i) lx[i] = static_cast<double>(i);
    // The derivative arrays depend on the natural position alone and can be used again. With y = z
    // = 0 both tangents lie along x, so their cross product vanishes and no normal exists.
    kf::RCOS30(lx, ly, z, d1, d2, n, v, 1, 1, 8, 0, 6, -1, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(SolidInverseMapping, ReportsOfTheSolidMappingWordForWord) {
    // Using the natural node positions as real ones makes the mapping an identity, so the report
    // shows the same three numbers as natural and as real coordinates.
    std::vector<double> x, y, z;
    for (const auto& p : kf::kTet10Nodes) {
        x.push_back(p.a);
        y.push_back(p.b);
        z.push_back(p.c);
    }
    kf::test::UnitCapture unit(84, "xhz330golden");
    SolidResult r;
    kf::XHZ330(r.xi, r.et, r.ze, r.target, 0, x, y, z, -0.3, 0.2, 0.2, 1e-6, 1e-3, "Id-hot", 31, 6, 10, unit.unit(), 0,
               r.record, r.moved, r.not_found, r.ierr);
    // The status is 0 although a report is written. The moved flag is set, yet xi stays at -0.3
    // and is not brought back to 0, unlike in the 4-node case; a caller cannot take the flag as
    // proof that the coordinates lie inside.
    EXPECT_EQ(r.ierr, 0);
    EXPECT_TRUE(r.moved);
    EXPECT_NEAR(r.xi, -0.3, 1e-6);
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        " *** ERROR RETURN FROM XHZ330 ***",
        "     ERROR FLAG =     0",
        "    NOT POSSIBLE TO FIND XI, ET AND ZE. VALUES NOT CONVERGING. XI,ET,ZE:",
        "     -0.30000E+00  0.20000E+00  0.20000E+00",
        "    FOR POINT WITH COORDINATES X,Y AND Z:",
        "     -0.30000E+00  0.20000E+00  0.20000E+00",
        "    IF NODE IS FOUND LATER IN ANOTHER ELEMENT, DISREGARD THIS ERROR MESSAGE.",
        " LEAVING XHZ330 FOR (SOLID) ELEMENT NO:     6 OF TYPE:  31",
    };
    EXPECT_EQ(unit.Lines(), expected);
}

TEST(ShellInverseMapping, ReportOfADegenerateFlatTriangleWordForWord) {
    // Zero thickness: the determinant of the flat-triangle system is 0.
    ShellType t{25, {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {0.0, 0.0, 0.0}, true};
    kf::test::UnitCapture unit(85, "kbx230golden");
    const auto r = LocateShell(t, {0.2, 0.2, 0.0}, 0, 1e-3, "Id-hot", unit.unit(), 0);
    EXPECT_EQ(r.ierr, -2);
    const auto lines = unit.Lines();
    // An ASSERT is needed because the checks below index into the lines, and a shorter report
    // would be read past its end.
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0], " *** ERROR RETURN FROM XHZ03");
    // The two routines print the flag with different widths, five blanks before -2 here and four
    // in the KBX230 block, so the strings must not be merged into one.
    EXPECT_EQ(lines[1], "     ERROR FLAG =     -2");
    EXPECT_EQ(lines[2], "     WITH INPUT PARAMETERS:");
    EXPECT_EQ(lines[4], "     X-COORD  :   0.00000E+00  0.10000E+01  0.00000E+00");
    EXPECT_EQ(lines[10], " LEAVING SUBROUTINE XHZ03");
    EXPECT_EQ(lines[11], " *** ERROR RETURN FROM KBX230 ***");
    EXPECT_EQ(lines[12], "     ERROR FLAG =    -2");
    EXPECT_EQ(lines[14], " LEAVING XHZ230 FOR (SHELL) ELEMENT NO:     9 OF TYPE:  25");
}
