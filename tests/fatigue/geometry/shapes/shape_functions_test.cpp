/*
 * Checks the element shape functions and the mappings from natural to global coordinates through
 * properties that hold for correct ones: each function is 1 at its own node and 0 at the others,
 * the functions sum to 1, and derivatives agree with central differences. SolidCases wraps the
 * solid routines in one common signature, and Functions extracts single shape function values from
 * them, so the same loops serve hexahedra, prisms and tetrahedra. The shell mappings need real
 * geometry and a thickness and are therefore tested on their own. Further tests compare node
 * tables, the inside test and the failure reports.
 */
#include "fatigue/geometry/shapes/shape_functions.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "fatigue/geometry/shapes/shell_frames.h"
#include "fatigue/geometry/shapes/solid_inverse_mapping.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

namespace {

// A solid mapping as a function of its three natural inputs (the dependent coordinate of
// prisms and tetrahedra formed from them) over given node arrays.
using Map = std::function<std::array<double, 3>(const std::vector<double>&, const std::vector<double>&,
                                                const std::vector<double>&, double, double, double)>;

// The nodes are the natural positions in the order in which the mapping expects its node arrays;
// the name selects the sampling domain in RandomPoint and appears in failure output.
struct SolidCase {
    const char* name;
    std::vector<kf::NaturalPoint3> nodes;
    Map map;
};

// The order matters: NamedNodePositions takes entries 0 and 1 by index as the 8-node and 20-node
// hexahedra. The helper v copies the node tables, which differ in length, into vectors of one
// type.
std::vector<SolidCase> SolidCases() {
    auto v = [](auto const& a) { return std::vector<kf::NaturalPoint3>(a.begin(), a.end()); };
    return {
        {"XYZ08", v(kf::kHex8Nodes),
         [](auto& x, auto& y, auto& z, double a, double b, double c) {
             std::array<double, 3> r{};
             kf::XYZ08(r[0], r[1], r[2], x, y, z, a, b, c, 1, 6, -1);
             return r;
         }},
        {"XYZ20", v(kf::kHex20Nodes),
         [](auto& x, auto& y, auto& z, double a, double b, double c) {
             std::array<double, 3> r{};
             kf::XYZ20(r[0], r[1], r[2], x, y, z, a, b, c, 1, 6, -1);
             return r;
         }},
        {"XYZ06", v(kf::kPrism6Nodes),
         [](auto& x, auto& y, auto& z, double a, double b, double c) {
             std::array<double, 3> r{};
             // XYZ06 returns L3 rather than reading it, so the start value of 99 has to be
             // overwritten. The check runs at every evaluation of this mapping.
             double l3 = 99;
             kf::XYZ06(r[0], r[1], r[2], x, y, z, a, b, l3, c, 1, 6, -1);
             EXPECT_DOUBLE_EQ(l3, 1 - a - b);
             return r;
         }},
        {"XYZ15", v(kf::kPrism15Nodes),
         [](auto& x, auto& y, auto& z, double a, double b, double c) {
             std::array<double, 3> r{};
             // XYZ15 uses L3 as given, so the wrapper has to form it to keep the point on the
             // element.
             kf::XYZ15(r[0], r[1], r[2], x, y, z, a, b, 1 - a - b, c, 1, 6, -1);
             return r;
         }},
        {"XYZ04", v(kf::kTet4Nodes),
         [](auto& x, auto& y, auto& z, double a, double b, double c) {
             std::array<double, 3> r{};
             kf::XYZ04(r[0], r[1], r[2], x, y, z, a, b, c, 1, 6, -1);
             return r;
         }},
        {"XYZ10", v(kf::kTet10Nodes),
         [](auto& x, auto& y, auto& z, double a, double b, double c) {
             std::array<double, 3> r{};
             // The fourth coordinate is an input here, whereas XYZ04 derives it from the other
             // three.
             kf::XYZ10(r[0], r[1], r[2], x, y, z, a, b, c, 1 - a - b - c, 1, 6, -1);
             return r;
         }},
    };
}

// Shape function values N_i at a point: map with x = unit vector of node i.
std::vector<double> Functions(const SolidCase& c, double a, double b, double d) {
    const std::size_t n = c.nodes.size();
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> x(n, 0.0), y(n, 0.0), z(n, 0.0);
        // The mapping is linear in the node coordinates, x = sum of N_i * x_i, so a single 1 among
        // zeros leaves exactly N_i in the first component. One point costs n mapping calls.
        x[i] = 1.0;
        out[i] = c.map(x, y, z, a, b, d)[0];
    }
    return out;
}

// Prisms: two area coordinates with a sum of at most 1, and an axial one from -1 to 1.
bool IsTriangular(const std::string& name) { return name == "XYZ06" || name == "XYZ15"; }
bool IsTetra(const std::string& name) { return name == "XYZ04" || name == "XYZ10"; }

std::array<double, 3> RandomPoint(std::mt19937& rng, const std::string& name) {
    std::uniform_real_distribution<double> u(0.0, 1.0), s(-1.0, 1.0);
    if (IsTetra(name)) {
        double a = u(rng), b = u(rng), c = u(rng);
        // Dividing by the sum of four random numbers keeps all four volume coordinates
        // non-negative with sum 1. For example 0.2, 0.4, 0.6 and 0.8 add up to 2 and give 0.1,
        // 0.2, 0.3, which leaves 0.4 for the fourth.
        const double sum = a + b + c + u(rng);
        return {a / sum, b / sum, c / sum};
    }
    if (IsTriangular(name)) {
        double a = u(rng), b = u(rng);
        // Folds the outer half of the unit square back onto the triangle: (0.9, 0.4) has the sum
        // 1.3 and becomes (0.1, 0.6) with the sum 0.7.
        if (a + b > 1) {
            a = 1 - a;
            b = 1 - b;
        }
        return {a, b, s(rng)};
    }
    return {s(rng), s(rng), s(rng)};
}

}  // namespace

TEST(ShapeFunctions, KroneckerAtOwnNodesPartitionOfUnityAndIdentityMapping) {
    // The fixed seed makes failures repeatable. The generator runs on through all cases, so adding
    // or moving a case changes the points that later ones receive.
    std::mt19937 rng(1234);
    for (const auto& c : SolidCases()) {
        const std::size_t n = c.nodes.size();
        for (std::size_t j = 0; j < n; ++j) {
            const auto N = Functions(c, c.nodes[j].a, c.nodes[j].b, c.nodes[j].c);
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_NEAR(N[i], i == j ? 1.0 : 0.0, 1e-14) << c.name << " N" << i + 1 << " at node " << j + 1;
        }
        std::vector<double> x(n), y(n), z(n);
        for (std::size_t i = 0; i < n; ++i) {
            // With the natural positions as node coordinates, the mapping must return the natural
            // point itself. This catches functions that sum to 1 but are attached to the wrong
            // nodes.
            x[i] = c.nodes[i].a;
            y[i] = c.nodes[i].b;
            z[i] = c.nodes[i].c;
        }
        for (int r = 0; r < 20; ++r) {
            const auto p = RandomPoint(rng, c.name);
            const auto N = Functions(c, p[0], p[1], p[2]);
            double sum = 0;
            for (double v : N) sum += v;
            EXPECT_NEAR(sum, 1.0, 1e-13) << c.name;
            const auto image = c.map(x, y, z, p[0], p[1], p[2]);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(image[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)], 1e-13) << c.name;
        }
    }
}

TEST(ShapeFunctions, DerivativeRoutinesMatchCentralDifferencesAndSumToZero) {
    std::mt19937 rng(99);
    // With this step both the truncation error, of order h squared, and the rounding error, about
    // 1e-16 / h, stay far below the tolerance of 1e-7.
    const double h = 1e-5;
    auto cases = SolidCases();
    // The names in dcases must match those in SolidCases, because an unknown name falls back to
    // the first case. The returned reference points into cases, which has to stay unchanged while
    // it is in use.
    auto find = [&](const char* name) -> const SolidCase& {
        for (const auto& c : cases)
            if (std::string(c.name) == name) return c;
        return cases.front();
    };
    struct DerivCase {
        const char* map;
        std::function<void(double, double, double, std::vector<double>&, std::vector<double>&, std::vector<double>&)>
            derive;
    };
    const std::vector<DerivCase> dcases = {
        {"XYZ20",
         [](double a, double b, double c, auto& d1, auto& d2, auto& d3) {
             std::array<double, 20> x{}, y{}, z{};
             kf::HXDE31(x, y, z, a, b, c);
             d1.assign(x.begin(), x.end());
             d2.assign(y.begin(), y.end());
             d3.assign(z.begin(), z.end());
         }},
        {"XYZ15",
         [](double a, double b, double c, auto& d1, auto& d2, auto& d3) {
             std::array<double, 15> x{}, y{}, z{};
             kf::PEDE31(x, y, z, a, b, 1 - a - b, c);
             d1.assign(x.begin(), x.end());
             d2.assign(y.begin(), y.end());
             d3.assign(z.begin(), z.end());
         }},
        {"XYZ10",
         [](double a, double b, double c, auto& d1, auto& d2, auto& d3) {
             std::array<double, 10> x{}, y{}, z{};
             kf::TEDE31(x, y, z, a, b, c, 1 - a - b - c);
             d1.assign(x.begin(), x.end());
             d2.assign(y.begin(), y.end());
             d3.assign(z.begin(), z.end());
         }},
        {"XYZ06",
         [](double a, double b, double c, auto& d1, auto& d2, auto& d3) {
             // TPDE30 fills one array with three blocks of six values, one block per natural
             // direction; the other routines use three separate arrays.
             std::array<double, 18> dn{};
             kf::TPDE30(dn, a, b, c, 1, 6, -1);
             d1.assign(dn.begin(), dn.begin() + 6);
             d2.assign(dn.begin() + 6, dn.begin() + 12);
             d3.assign(dn.begin() + 12, dn.end());
         }},
    };
    for (const auto& d : dcases) {
        const auto& c = find(d.map);
        for (int r = 0; r < 10; ++r) {
            const auto p = RandomPoint(rng, c.name);
            std::vector<double> d1, d2, d3;
            d.derive(p[0], p[1], p[2], d1, d2, d3);
            const std::vector<double>* ds[3] = {&d1, &d2, &d3};
            for (int dir = 0; dir < 3; ++dir) {
                // Only the three independent inputs are shifted. The wrappers form the dependent
                // coordinate anew from the shifted values, so the differences are derivatives in
                // which L3 or L4 changes along, and the routines must follow the same convention.
                auto plus = p, minus = p;
                plus[static_cast<std::size_t>(dir)] += h;
                minus[static_cast<std::size_t>(dir)] -= h;
                const auto np = Functions(c, plus[0], plus[1], plus[2]);
                const auto nm = Functions(c, minus[0], minus[1], minus[2]);
                double sum = 0;
                for (std::size_t i = 0; i < np.size(); ++i) {
                    EXPECT_NEAR((*ds[dir])[i], (np[i] - nm[i]) / (2 * h), 1e-7)
                        << d.map << " node " << i + 1 << " dir " << dir;
                    sum += (*ds[dir])[i];
                }
                // The functions add up to the constant 1, so their derivatives in any direction
                // must cancel.
                EXPECT_NEAR(sum, 0.0, 1e-12) << d.map;
            }
        }
    }
}

TEST(ShapeFunctions, TrilinearJacobianMatchesCentralDifferencesOfTheMapping) {
    // A distorted 8-node hexahedron; HXJA30's inverse times the difference Jacobian is I.
    const std::vector<double> x = {2.1, -1.0, -0.9, 1.2, 2.0, -1.1, -1.0, 1.0};
    const std::vector<double> y = {1.0, 1.2, -1.0, -1.1, 1.1, 0.9, -1.0, -1.0};
    const std::vector<double> z = {-1.0, -1.1, -0.8, -1.0, 1.0, 1.2, 1.0, 0.9};
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> s(-0.9, 0.9);
    for (int r = 0; r < 10; ++r) {
        const double p[3] = {s(rng), s(rng), s(rng)};
        std::array<double, 9> g{};
        double det = 0;
        // HXJA30 returns the inverse Jacobian in g and the determinant of the Jacobian itself in
        // det.
        kf::HXJA30(g, x, y, z, p[0], p[1], p[2], det, 1);
        ASSERT_GT(det, 0);
        // Stored by columns: entry i + 3 * k is the derivative of global coordinate k with respect
        // to natural coordinate i.
        std::array<double, 9> jfd{};
        for (int i = 0; i < 3; ++i) {
            double a[3] = {p[0], p[1], p[2]}, b[3] = {p[0], p[1], p[2]};
            // The mapping is linear along each single natural direction, so the central difference
            // has no truncation error and only rounding remains.
            a[i] += 1e-6;
            b[i] -= 1e-6;
            double xa, ya, za, xb, yb, zb;
            kf::XYZ08(xa, ya, za, x, y, z, a[0], a[1], a[2], 1, 6, -1);
            kf::XYZ08(xb, yb, zb, x, y, z, b[0], b[1], b[2], 1, 6, -1);
            jfd[static_cast<std::size_t>(i + 0)] = (xa - xb) / 2e-6;
            jfd[static_cast<std::size_t>(i + 3)] = (ya - yb) / 2e-6;
            jfd[static_cast<std::size_t>(i + 6)] = (za - zb) / 2e-6;
        }
        EXPECT_NEAR(det, kf::Det3(jfd), 1e-6);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double sum = 0;
                // Row i of the difference Jacobian times column j of g. Swapping the two index
                // patterns would test a transposed matrix, which the distorted element reveals.
                for (int k = 0; k < 3; ++k)
                    sum += jfd[static_cast<std::size_t>(i + 3 * k)] * g[static_cast<std::size_t>(k + 3 * j)];
                EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-7);
            }
    }
}

// An index must mean the same node in both sets of tables; otherwise derivatives would be
// multiplied by the coordinates of another node. The comparison is exact because the tables hold
// plain constants.
TEST(ShapeFunctions, NodeOrdersOfTheInverseMappingEqualTheMappingOnes) {
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(kf::kHex20DerivativeNodes[i].a, kf::kHex20Nodes[i].a);
        EXPECT_EQ(kf::kHex20DerivativeNodes[i].b, kf::kHex20Nodes[i].b);
        EXPECT_EQ(kf::kHex20DerivativeNodes[i].c, kf::kHex20Nodes[i].c);
    }
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(kf::kHex8DerivativeNodes[i].a, kf::kHex8Nodes[i].a);
        EXPECT_EQ(kf::kHex8DerivativeNodes[i].b, kf::kHex8Nodes[i].b);
        EXPECT_EQ(kf::kHex8DerivativeNodes[i].c, kf::kHex8Nodes[i].c);
    }
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(kf::kQuad8NodeXi[i], kf::kQuad8Nodes[i].a);
        EXPECT_EQ(kf::kQuad8NodeEta[i], kf::kQuad8Nodes[i].b);
    }
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(kf::kTri6NodeL1[i], kf::kTri6Nodes[i].a);
        EXPECT_EQ(kf::kTri6NodeL2[i], kf::kTri6Nodes[i].b);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kf::kQuad4NodeXi[i], kf::kQuad4Nodes[i].a);
        EXPECT_EQ(kf::kQuad4NodeEta[i], kf::kQuad4Nodes[i].b);
    }
}

TEST(ShapeFunctions, NamedNodePositions) {
    // LHEX21 (+1, +1, -1) is node 1; IHEX20 (+1, +1, -1) node 5 and (0, -1, -1) node 2.
    auto cases = SolidCases();
    auto n8 = Functions(cases[0], 1, 1, -1);
    EXPECT_DOUBLE_EQ(n8[0], 1.0);
    auto n20 = Functions(cases[1], 1, 1, -1);
    EXPECT_DOUBLE_EQ(n20[4], 1.0);
    n20 = Functions(cases[1], 0, -1, -1);
    EXPECT_DOUBLE_EQ(n20[1], 1.0);
    // TETR33 beyond its face extrapolates with L4 = -0.4.
    std::vector<double> x = {0, 0, 0, 1}, y(4, 0.0), z(4, 0.0);
    double xg, yg, zg;
    // x is 1 at node 4 only, so xg equals L4 = 1 - 0.5 - 0.5 - 0.4. A clamped coordinate would
    // give 0 instead.
    kf::XYZ04(xg, yg, zg, x, y, z, 0.5, 0.5, 0.4, 1, 6, -1);
    EXPECT_NEAR(xg, -0.4, 1e-15);
    // IPRI30 takes L3 as passed, so a wrong L3 moves the point off the element.
    std::vector<double> px(15), py(15), pz(15);
    for (std::size_t i = 0; i < 15; ++i) {
        px[i] = kf::kPrism15Nodes[i].a;
        py[i] = kf::kPrism15Nodes[i].b;
        pz[i] = kf::kPrism15Nodes[i].c;
    }
    // The matching L3 would be 1 - 0.2 - 0.3 = 0.5. With 0.9 the coordinates add up to 1.4, and
    // the result must miss (0.2, 0.3) clearly.
    kf::XYZ15(xg, yg, zg, px, py, pz, 0.2, 0.3, 0.9, 0.0, 1, 6, -1);
    EXPECT_GT(std::fabs(xg - 0.2) + std::fabs(yg - 0.3), 0.05);
}

// SHPQ08 and SHPQ04 take a node number counted from 1 and share the table kShpqNodes, whose first
// four entries are the corners. A number outside the valid range gives 0 rather than an error.
TEST(ShapeFunctions, QuadrilateralFunctionsOfTheOwnNodeFrame) {
    for (int j = 1; j <= 8; ++j) {
        const auto& p = kf::kShpqNodes[static_cast<std::size_t>(j - 1)];
        double sum8 = 0;
        for (int k = 1; k <= 8; ++k) {
            EXPECT_NEAR(kf::SHPQ08(p.a, p.b, k), k == j ? 1.0 : 0.0, 1e-15);
            sum8 += kf::SHPQ08(0.3, -0.7, k);
        }
        EXPECT_NEAR(sum8, 1.0, 1e-14);
        if (j <= 4) {
            for (int k = 1; k <= 4; ++k) EXPECT_NEAR(kf::SHPQ04(p.a, p.b, k), k == j ? 1.0 : 0.0, 1e-15);
        }
    }
    double sum4 = 0;
    for (int k = 1; k <= 4; ++k) sum4 += kf::SHPQ04(0.3, -0.7, k);
    EXPECT_NEAR(sum4, 1.0, 1e-15);
    EXPECT_EQ(kf::SHPQ08(0.1, 0.2, 9), 0.0);
    EXPECT_EQ(kf::SHPQ08(0.1, 0.2, 0), 0.0);
    EXPECT_EQ(kf::SHPQ04(0.1, 0.2, 5), 0.0);
}

TEST(ShapeFunctions, InsideTest) {
    struct Case {
        int32_t type;
        double a, b, c, e;
        int32_t match;
        int32_t status;
    };
    // A match of -1 means inside and 0 outside. The tolerance e counts once on area and volume
    // coordinates and twice on those from -1 to 1, a range of double length. With e = 0.01, type
    // 20 accepts 1.02 but not 1.0201, while type 33 accepts -0.01 but rejects 0.5 + 0.5 + 0.0101,
    // because the fourth coordinate is then -0.0101. Type 99 is unknown and gives status -1.
    const std::vector<Case> cases = {
        {20, 1.02, 0, 0, 0.01, -1, 0},      {20, 1.0201, 0, 0, 0.01, 0, 0},     {21, -1.02, 1.02, -1.02, 0.01, -1, 0},
        {33, -0.01, 0.2, 0.2, 0.01, -1, 0}, {33, 0.5, 0.5, 0.0101, 0.01, 0, 0}, {31, 0.25, 0.25, 0.25, 0.0, -1, 0},
        {25, 0.5, 0.5, 1.0, 0.0, -1, 0},    {26, 0.6, 0.5, 0.0, 0.0, 0, 0},     {32, 0.2, 0.2, 1.02, 0.01, -1, 0},
        {15, 0.5, 0.02, 0.0, 0.01, -1, 0},  {15, 0.5, 0.0201, 0.0, 0.01, 0, 0}, {99, 0, 0, 0, 0.01, 0, -1},
    };
    kf::test::UnitCapture unit(71, "chck30");
    for (const auto& c : cases) {
        // 5 is no valid result for either value, so an output that is left unwritten shows up.
        int32_t match = 5, status = 5;
        kf::CHCK30(match, c.a, c.b, c.c, c.e, c.type, 1, unit.unit(), 0, status);
        EXPECT_EQ(match, c.match) << c.type << " " << c.a;
        EXPECT_EQ(status, c.status) << c.type;
    }
    // The unit collects the output of all cases, so the comparison also proves that only the
    // unknown type writes a report.
    EXPECT_EQ(unit.Lines(), (std::vector<std::string>{" *** ERROR RETURN FROM CHCK30 ***", "     ERROR FLAG =    -1"}));
}

TEST(ShapeFunctions, FlatQuadrilateralShellThroughItsThickness) {
    const std::vector<double> x = {0, 2, 2, 0}, y = {0, 0, 2, 2}, z = {0, 0, 0, 0}, t = {2, 2, 2, 2};
    double xg, yg, zg;
    int32_t ierr = 5;
    // The centre of a 2 x 2 plate of thickness 2: zeta = 1 lies half the thickness above the
    // middle surface, so z = 1 * 2 / 2 = 1.
    kf::XYZ204(xg, yg, zg, x, y, z, 0, 0, 1, t, 1, 6, -1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(zg, 1.0);
    EXPECT_DOUBLE_EQ(xg, 1.0);
    // Corner 2 on the bottom surface, which ties xi = 1, eta = -1 to the second entry of the node
    // arrays.
    kf::XYZ204(xg, yg, zg, x, y, z, 1, -1, -1, t, 1, 6, -1, ierr);
    EXPECT_DOUBLE_EQ(zg, -1.0);
    EXPECT_DOUBLE_EQ(xg, 2.0);
    EXPECT_DOUBLE_EQ(yg, 0.0);
}

TEST(ShapeFunctions, CurvedShellsAtNodesAndThroughTheThickness) {
    // SCQS28 flat in the XY plane; SCTS26 flat too.  Nodes at their natural positions.
    std::vector<double> x(8), y(8), z(8, 0.0), t(8, 0.5);
    for (std::size_t i = 0; i < 8; ++i) {
        x[i] = kf::kQuad8Nodes[i].a;
        y[i] = kf::kQuad8Nodes[i].b;
    }
    double xg, yg, zg;
    int32_t ierr = 5;
    // Nodes at their natural positions make x and y repeat the input, so only the offset is new:
    // 1.0 * 0.5 / 2 = 0.25.
    kf::XYZ208(xg, yg, zg, x, y, z, 0.3, -0.4, 1.0, t, 1, 6, -1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(xg, 0.3, 1e-14);
    EXPECT_NEAR(yg, -0.4, 1e-14);
    EXPECT_NEAR(zg, 0.25, 1e-14);
    std::vector<double> tx(6), ty(6), tz(6, 0.0), tt(6, 4.0);
    for (std::size_t i = 0; i < 6; ++i) {
        tx[i] = kf::kTri6Nodes[i].a;
        ty[i] = kf::kTri6Nodes[i].b;
    }
    // The offset is -0.5 * 4 / 2 = -1, to the negative side of the normal.
    kf::XYZ206(xg, yg, zg, tx, ty, tz, 0.2, 0.3, -0.5, tt, 1, 6, -1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(xg, 0.2, 1e-14);
    EXPECT_NEAR(yg, 0.3, 1e-14);
    EXPECT_NEAR(zg, -1.0, 1e-14);
}

TEST(ShapeFunctions, CurvedShellWithCollapsedNodesReportsTheFailure) {
    std::vector<double> x(8, 0.0), y(8, 0.0), z(8, 0.0), t(8, 1.0);
    // Nodes on one line span no surface, so there is no normal along which the thickness could be
    // laid off.
    for (std::size_t i = 0; i < 8; ++i) x[i] = static_cast<double>(i);  // all on a line
    kf::test::UnitCapture unit(72, "xyz208");
    double xg = 9, yg = 9, zg = 9;
    int32_t ierr = 0;
    kf::XYZ208(xg, yg, zg, x, y, z, 0, 0, 0, t, 11, unit.unit(), 0, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(xg, 0.0);  // no node treated before the failure
    const auto text = unit.Text();
    // Both levels report: first RCOS30, where the failure arises, then XYZ208, which passes it on
    // as error flag -1.
    EXPECT_NE(text.find(" *** ERROR RETURN FROM RCOS30 ***"), std::string::npos);
    EXPECT_NE(text.find(" *** ERROR RETURN FROM XYZ208\n     ERROR FLAG =    -1"), std::string::npos);
}

TEST(ShapeFunctions, NaturalToGlobalByTypeAndTheUnhandledType) {
    kf::test::CaptureMessages();
    // TPRI32 takes L3 from L1 and L2; IPRI30 as given.
    std::vector<double> x(6), y(6), z(6);
    for (std::size_t i = 0; i < 6; ++i) {
        x[i] = kf::kPrism6Nodes[i].a;
        y[i] = kf::kPrism6Nodes[i].b;
        z[i] = kf::kPrism6Nodes[i].c;
    }
    std::array<double, 3> g{9, 9, 9};
    // The given 0.9 for L3 must be ignored in favour of 1 - 0.2 - 0.3 = 0.5; used as it stands, it
    // would move the point. A solid needs no thickness, so that list may be empty.
    EXPECT_EQ(kf::ElementNaturalToGlobal(32, 5, 6, x, y, z, {}, std::array<double, 4>{0.2, 0.3, 0.9, 0.5}, g), 0);
    EXPECT_NEAR(g[0], 0.2, 1e-15);
    EXPECT_NEAR(g[2], 0.5, 1e-15);
    // FTRS25 at its centroid with Zeta = 1 lies half the first node's thickness above.
    const std::vector<double> tx = {0, 3, 0}, ty = {0, 0, 3}, tz = {0, 0, 0}, tt = {6, 2, 4};
    // The thicknesses 6, 2 and 4 average 4, which would put the point at z = 2. The expected 3 = 6
    // / 2 shows that the first node's value applies to the whole element.
    EXPECT_EQ(kf::ElementNaturalToGlobal(25, 6, 6, tx, ty, tz, tt, std::array<double, 4>{1. / 3, 1. / 3, 1. / 3, 1}, g),
              0);
    EXPECT_NEAR(g[2], 3.0, 1e-12);
    EXPECT_NEAR(g[0], 1.0, 1e-12);
    // A beam: the report, status 1 and the caller's array unchanged.
    std::array<double, 3> keep{7, 8, 9};
    EXPECT_EQ(kf::ElementNaturalToGlobal(15, 77, 6, tx, ty, tz, tt, std::array<double, 4>{0, 0, 0, 0}, keep), 1);
    EXPECT_EQ(keep, (std::array<double, 3>{7, 8, 9}));
    const auto lines = kf::test::ShownLines();
    // Stops the test on a wrong count, since the lines below are read by index.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "** WARNING ** Element type is not handled by Kalbro.");
    EXPECT_EQ(lines[3], "              EXTERNAL ELEMENT NO.:      77");
    EXPECT_EQ(lines[6], "              WARNING IN ROUTINE KBHXYZ         . STATUS FLAG =        1");
    kf::test::ReleaseMessages();
}

// Unit vectors as in Functions would collapse a shell to a line, for which the curved mappings
// fail. Instead the element keeps its natural shape and one node moves by h; the shift of the
// mapped point divided by h is then that node's function value.
TEST(ShapeFunctions, ShellMappingsAreKroneckerAtTheirNodesOnTheMidSurface) {
    struct Shell {
        int32_t type;
        std::vector<kf::NaturalPoint3> nodes;
    };
    const std::vector<Shell> shells = {
        {24, std::vector<kf::NaturalPoint3>(kf::kQuad4Nodes.begin(), kf::kQuad4Nodes.end())},
        {28, std::vector<kf::NaturalPoint3>(kf::kQuad8Nodes.begin(), kf::kQuad8Nodes.end())},
        {26, std::vector<kf::NaturalPoint3>(kf::kTri6Nodes.begin(), kf::kTri6Nodes.end())}};
    const double h = 1e-3;
    for (const auto& s : shells) {
        const std::size_t n = s.nodes.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<double> x(n), y(n), z(n, 0.0), t(n, 1.0);
            for (std::size_t k = 0; k < n; ++k) {
                // The shift stays in the plane z = 0, so the normals keep their direction, and
                // with zeta = 0 the thickness has no influence.
                x[k] = s.nodes[k].a + (k == i ? h : 0.0);
                y[k] = s.nodes[k].b;
            }
            for (std::size_t j = 0; j < n; ++j) {
                double xg = 0, yg = 0, zg = 0;
                // 9 is not a success code, so a shell type without a matching call below stops the
                // test.
                int32_t ierr = 9;
                const double a = s.nodes[j].a, b = s.nodes[j].b;
                if (s.type == 24) kf::XYZ204(xg, yg, zg, x, y, z, a, b, 0, t, 1, 6, -1, ierr);
                if (s.type == 28) kf::XYZ208(xg, yg, zg, x, y, z, a, b, 0, t, 1, 6, -1, ierr);
                if (s.type == 26) kf::XYZ206(xg, yg, zg, x, y, z, a, b, 0, t, 1, 6, -1, ierr);
                ASSERT_EQ(ierr, 0);
                // At node j the unshifted mapping gives x = a, so the excess is h * N_i: the full
                // h when the moved node is node j itself, and 0 otherwise.
                EXPECT_NEAR((xg - a) / h, i == j ? 1.0 : 0.0, 1e-9) << s.type << " N" << i + 1 << " at node " << j + 1;
            }
        }
    }
}
