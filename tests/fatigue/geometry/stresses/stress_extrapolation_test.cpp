/*
 * Checks the matrices that carry stresses from an element's integration points to its corners,
 * surfaces and centre, plus the small linear algebra routines. Most cases build a corner matrix e
 * and a thickness matrix t from grid coordinates, then compare them with hand-computed weights or
 * apply them to a field whose exact values are known. For shells the values pass through the
 * thickness step first, and its output is the input of the in-plane corner step. The centre tests
 * take t and a separate centre matrix z and read their results by column.
 */
#include "fatigue/geometry/stresses/stress_extrapolation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "fatigue/geometry/elements/check_point_layout.h"
#include "numerics/linear_solve.h"

namespace kf = kalbro::fatigue;

namespace {

struct Built {
    // The fill of 7 and the status of 9 are sentinels: a call that returns without writing leaves
    // them visible. 64 floats hold the largest matrix, 8 x 8.
    std::vector<float> e = std::vector<float>(64, 7.0f);
    std::array<float, 4> t{};
    int32_t status = 9;
};

// The point counts go in as K, J, I, whereas KBGPNO takes them as I, J, K.
Built Build(int32_t type, int32_t dim, int32_t nodes, int32_t nok, int32_t noj, int32_t noi,
            const kf::GridCoordinates& c, int32_t face) {
    Built b;
    kf::KBEXPM(type, dim, nodes, nok, noj, noi, c, face, b.e, b.t, b.status);
    return b;
}

// Number of corners, which is both the order of e and its column stride: entry (r, j) sits at r +
// n * j. In three dimensions 10 and 4 nodes fall through to 4.
int32_t Size(int32_t dim, int32_t nodes) {
    if (dim == 2) return (nodes == 3 || nodes == 6) ? 3 : 4;
    if (nodes == 8 || nodes == 20) return 8;
    if (nodes == 6 || nodes == 15) return 6;
    return 4;
}

}  // namespace

TEST(StressExtrapolation, GaussPointRowOfTheQuadrilateral) {
    kf::GridCoordinates c;
    c.i = {-0.57735f, 0.57735f};
    c.j = {-0.57735f, 0.57735f};
    c.k = {-0.57735f, 0.57735f};
    const auto b = Build(28, 2, 8, 2, 2, 2, c, 2);
    ASSERT_EQ(b.status, 0);
    // Products of the one-dimensional weights (1 + sqrt 3) / 2 = 1.3660254 and (1 - sqrt 3) / 2 =
    // -0.3660254: the near point gets 1.3660254 squared, its two neighbours -0.5 and the opposite
    // point 0.3660254 squared.
    const float row1[4] = {1.8660254f, -0.5f, -0.5f, 0.1339746f};
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(b.e[static_cast<std::size_t>(0 + 4 * j)], row1[j], 2e-6);
    // Every corner's row holds the same four values in its own order.
    for (int r = 0; r < 4; ++r) {
        std::vector<float> row;
        for (int j = 0; j < 4; ++j) row.push_back(b.e[static_cast<std::size_t>(r + 4 * j)]);
        std::sort(row.begin(), row.end());
        EXPECT_NEAR(row[0], -0.5f, 1e-6);
        EXPECT_NEAR(row[3], 1.8660254f, 2e-6);
    }
    EXPECT_NEAR(b.t[0], 1.3660254f, 1e-6);
    EXPECT_NEAR(b.t[1], -0.3660254f, 1e-6);
    EXPECT_NEAR(b.t[2], -0.3660254f, 1e-6);
}

TEST(StressExtrapolation, PointsAtTheCornersAndEqualThicknessCoordinates) {
    kf::GridCoordinates c;  // +-1 everywhere
    const auto b = Build(20, 3, 20, 2, 2, 2, c, 6);
    // Points that already lie on the corners need no extrapolation, so the identity is expected
    // exactly, without a tolerance.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) EXPECT_EQ(b.e[static_cast<std::size_t>(i + 8 * j)], i == j ? 1.0f : 0.0f);
    EXPECT_EQ(b.t, (std::array<float, 4>{1, 0, 0, 1}));
    // A line through two equal coordinates has no slope and would divide by zero; the identity is
    // expected instead.
    c.k = {0.3f, 0.3f};
    const auto b2 = Build(24, 2, 4, 2, 2, 2, c, 2);
    EXPECT_EQ(b2.t, (std::array<float, 4>{1, 0, 0, 1}));
}

TEST(StressExtrapolation, EveryRowSumsToOneForAllFamiliesAndSpecialValues) {
    struct Fam {
        int32_t type, dim, nodes;
    };
    const std::vector<Fam> fams = {{24, 2, 4}, {28, 2, 8},  {25, 2, 3}, {26, 2, 6},  {20, 3, 20},
                                   {21, 3, 8}, {30, 3, 15}, {32, 3, 6}, {31, 3, 10}, {33, 3, 4}};
    std::mt19937 rng(17);
    // The two ranges keep each pair of coordinates at least 0.4 apart, so no fit comes close to
    // singular.
    std::uniform_real_distribution<float> lo(-0.9f, -0.2f), hi(0.2f, 0.9f);
    for (const auto& f : fams) {
        for (int trial = 0; trial < 6; ++trial) {
            kf::GridCoordinates c;
            c.i = {lo(rng), hi(rng)};
            c.j = {lo(rng), hi(rng)};
            c.k = {lo(rng), hi(rng)};
            int32_t noi = 2, noj = 2, nok = 2;
            if (trial == 4) noi = noj = 1;  // the special in-plane values
            if (trial == 5) nok = 1;        // the special prism levels
            const auto b = Build(f.type, f.dim, f.nodes, nok, noj, noi, c, 2);
            ASSERT_EQ(b.status, 0) << f.type;
            const int32_t n = Size(f.dim, f.nodes);
            for (int32_t r = 0; r < n; ++r) {
                // Weights that sum to one reproduce a constant stress field, whatever the point
                // positions.
                double sum = 0;
                for (int32_t j = 0; j < n; ++j) sum += b.e[static_cast<std::size_t>(r + n * j)];
                EXPECT_NEAR(sum, 1.0, 1e-4) << f.type << " trial " << trial << " row " << r;
            }
        }
    }
}

TEST(StressExtrapolation, SinglePointInThePlaneGivesItsValueToEveryCorner) {
    kf::GridCoordinates c;
    c.i = {0, 0};
    c.j = {0, 0};
    for (int32_t nodes : {4, 3}) {
        // With one point per layer the whole weight falls in column 0, so each corner copies that
        // point and the zero coordinates never act as a divisor.
        const auto b = Build(nodes == 4 ? 24 : 25, 2, nodes, 2, 1, 1, c, 2);
        const int32_t n = nodes == 4 ? 4 : 3;
        for (int32_t r = 0; r < n; ++r)
            for (int32_t j = 0; j < n; ++j) EXPECT_EQ(b.e[static_cast<std::size_t>(r + n * j)], j == 0 ? 1.0f : 0.0f);
    }
    // A one-dimensional element is refused with -1, and the 7 left in e[0] shows that the matrix
    // was not started.
    const auto bad = Build(15, 1, 2, 1, 1, 2, c, 2);
    EXPECT_EQ(bad.status, -1);
    EXPECT_EQ(bad.e[0], 7.0f);
}

TEST(StressExtrapolation, ThicknessDirectionsOfTheHexahedraFollowOneFaceMap) {
    const int map[6] = {3, 5, 4, 2, 6, 1};
    for (int f = 1; f <= 6; ++f) {
        // Face f of type 20 matches face map[f - 1] of type 21, for example face 1 with face 3.
        EXPECT_EQ(kf::ThicknessDirection(20, f), kf::ThicknessDirection(21, map[f - 1])) << f;
        // This compares pointers, so both types must return the same table and not merely equal
        // entries. The dereferenced checks below pin the contents.
        EXPECT_EQ(kf::HexahedronCentreOrder(20, f), kf::HexahedronCentreOrder(21, map[f - 1])) << f;
    }
    EXPECT_EQ(kf::ThicknessDirection(32, 5), 2);
    EXPECT_EQ(kf::ThicknessDirection(32, 2), -1);
    EXPECT_EQ(kf::ThicknessDirection(33, 2), -1);
    EXPECT_EQ((*kf::HexahedronCentreOrder(20, 1)), (std::array<int32_t, 8>{3, 7, 4, 8, 1, 5, 2, 6}));
    EXPECT_EQ((*kf::HexahedronCentreOrder(21, 6)), (std::array<int32_t, 8>{5, 6, 7, 8, 1, 2, 3, 4}));
    EXPECT_EQ(kf::HexahedronCentreOrder(24, 1), nullptr);
}

TEST(StressExtrapolation, CornerPointsOfTheGrids) {
    // 3 x 3 x 2 grid numbered 1..18 (I fastest).
    std::vector<int32_t> grid(18);
    for (int32_t i = 0; i < 18; ++i) grid[static_cast<std::size_t>(i)] = i + 1;
    std::array<int32_t, 8> corners{};
    int32_t count = 0;
    kf::KBGPNO(28, grid, 3, 3, 2, corners, count);
    EXPECT_EQ(count, 8);
    // A grid point (i, j, k) has the number i + 3 (j - 1) + 9 (k - 1), so (3, 3, 1) gives 9 and
    // (1, 1, 2) gives 10.
    EXPECT_EQ(corners, (std::array<int32_t, 8>{1, 3, 7, 9, 10, 12, 16, 18}));
    kf::KBGPNO(26, grid, 3, 3, 2, corners, count);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(corners[2], 8);  // (m, NOJ) with m = 3/2 + 1 = 2
    EXPECT_EQ(corners[5], 17);
    kf::KBGPNO(31, grid, 3, 3, 2, corners, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(corners[3], 14);  // (2, 2, 2)
    kf::KBGPNO(15, grid, 3, 3, 2, corners, count);
    EXPECT_EQ(count, 2);
    kf::KBGPNO(99, grid, 3, 3, 2, corners, count);
    EXPECT_EQ(count, -1);
    kf::KBGPNO(28, std::vector<int32_t>(5), 3, 3, 2, corners, count);  // grid too small
    EXPECT_EQ(count, -1);
}

TEST(StressExtrapolation, CornerAndSurfaceValuesOfALinearField) {
    // A 2 x 2 x 2 shell grid at +-0.57735 in plane and through the thickness; field
    // s(xi, eta, zeta) = 10 + 3 xi - 2 eta + 5 zeta + xi eta, one component, real.
    const float g = 0.57735026f;
    kf::GridCoordinates c;
    c.i = {-g, g};
    c.j = {-g, g};
    c.k = {-g, g};
    const auto b = Build(24, 2, 4, 2, 2, 2, c, 2);
    // The linear terms and xi * eta lie within what the 2 x 2 x 2 points can represent, so
    // extrapolation must reproduce the field up to rounding.
    auto field = [](float xi, float et, float ze) { return 10 + 3 * xi - 2 * et + 5 * ze + xi * et; };
    std::vector<int32_t> grid = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<float> in(8), out(8), out2(8);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                in[static_cast<std::size_t>(i + 2 * j + 4 * k)] = field(i ? g : -g, j ? g : -g, k ? g : -g);
    int32_t status = 9;
    // Only zeta moves to -1 and +1 here; xi and eta stay at the points. At xi = eta = g the upper
    // value goes from 13.797 to 15.911.
    kf::KBXTHK(24, 1, 0, 2, grid, 2, 2, 2, b.t, in, out, status);
    EXPECT_EQ(status, 0);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR(out[static_cast<std::size_t>(i + 2 * j + 4 * k)],
                            field(i ? g : -g, j ? g : -g, k ? 1.f : -1.f), 1e-4);
    std::array<int32_t, 8> corners{};
    int32_t count = 0;
    kf::KBGPNO(24, grid, 2, 2, 2, corners, count);
    // Takes out, already on the surfaces, and moves it in plane. The upper corner (1, 1) must
    // reach 10 + 3 - 2 + 5 + 1 = 17.
    kf::KBXCRN(24, 1, 0, 2, count, corners, b.e, 8, out, out2, status);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR(out2[static_cast<std::size_t>(i + 2 * j + 4 * k)],
                            field(i ? 1.f : -1.f, j ? 1.f : -1.f, k ? 1.f : -1.f), 1e-4);
    // A missing corner point leaves the copy.
    std::array<int32_t, 8> bad = corners;
    // The zero is in the lower layer, yet the upper layer must stay unextrapolated too. out2 still
    // holds corner values from the previous call, so equality with out shows they were
    // overwritten.
    bad[3] = 0;
    kf::KBXCRN(24, 1, 0, 2, count, bad, b.e, 8, out, out2, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out2, out);
}

TEST(StressExtrapolation, CentreOfCurvedQuadrilateralLayers) {
    const float g = 0.57735026f;
    kf::GridCoordinates c;
    c.i = {-g, g};
    c.j = {-g, g};
    c.k = {-g, g};
    std::array<float, 40> z{};
    int32_t status = 9;
    kf::CentreMatrix(28, 2, 8, 2, 2, 2, 2, c, z, status);
    ASSERT_EQ(status, 0);
    // Eight element points, six components, complex: component c of point p = p + 10 c (+ i).
    std::vector<float> data(8 * 6 * 2);
    for (int p = 1; p <= 8; ++p)
        for (int comp = 0; comp < 6; ++comp) {
            data[static_cast<std::size_t>(((p - 1) * 6 + comp) * 2)] = static_cast<float>(p + 10 * comp);
            data[static_cast<std::size_t>(((p - 1) * 6 + comp) * 2 + 1)] = 1.0f;
        }
    std::array<int32_t, 8> list = {1, 2, 3, 4, 5, 6, 7, 8};
    std::array<float, 4> t = {1.3660254f, -0.3660254f, -0.3660254f, 1.3660254f};
    std::array<float, 60> centre{};
    kf::CentreValues(28, "CENT-STRS", 6, 1, 2, 8, list, data, t, z, centre, status);
    ASSERT_EQ(status, 0);
    auto at = [&](int comp, int part, int col) {
        // Columns are 12 floats apart: 0 is the centroid, 1 and 2 the lower and upper layer, 3 and
        // 4 the lower and upper surface.
        return centre[static_cast<std::size_t>((comp * 2 + part) + 12 * col)];
    };
    // Points 1 to 4 form the lower layer and 5 to 8 the upper one.
    const float avg1 = 2.5f, avg2 = 6.5f;  // layer averages of the real parts of Sxx
    EXPECT_NEAR(at(0, 0, 1), avg1, 1e-5);
    EXPECT_NEAR(at(0, 0, 2), avg2, 1e-5);
    EXPECT_NEAR(at(0, 0, 0), (avg1 + avg2) / 2, 1e-5);
    // 1.3660254 * 2.5 - 0.3660254 * 6.5 = 1.036.
    EXPECT_NEAR(at(0, 0, 3), 1.3660254f * avg1 - 0.3660254f * avg2, 1e-4);
    EXPECT_NEAR(at(0, 1, 1), 1.0f, 1e-6);
    // Transverse shears of a curved shell: centroid times 1.5, surfaces 0.
    EXPECT_NEAR(at(4, 0, 0), 1.5f * (40 + 4.5f), 1e-4);
    // A parabola that vanishes at both surfaces peaks at 1.5 times its mean, which turns the mean
    // of 44.5 into 66.75 at the centroid.
    EXPECT_EQ(at(4, 0, 3), 0.0f);
    kf::CentreValues(28, "CENT-MEMB", 6, 1, 2, 8, list, data, t, z, centre, status);
    EXPECT_EQ(at(2, 0, 0), 0.0f);
    EXPECT_EQ(at(4, 0, 0), 0.0f);
    // The in-plane shear keeps its plain mean, 30 + 4.5, for this curved type.
    EXPECT_NEAR(at(3, 0, 0), 34.5f, 1e-4);
}

TEST(StressExtrapolation, OwnCentrePointsAndTheHexahedronCentroid) {
    std::array<float, 4> t = {1.5f, -0.5f, -0.5f, 1.5f};
    std::vector<float> data(10 * 6, 0.0f);
    data[(3 - 1) * 6 + 0] = 10.0f;  // point 3 Sxx
    data[(8 - 1) * 6 + 0] = 30.0f;  // point 8 Sxx
    data[(3 - 1) * 6 + 3] = 4.0f;   // point 3 Sxy
    // Points 3 and 8 are left out of the corner list because they are the layers' own centre
    // points. All corner data is zero, so nonzero results can come only from those two.
    std::array<int32_t, 8> list = {1, 2, 4, 5, 6, 7, 9, 10};
    std::array<float, 40> z{};
    std::array<float, 60> centre{};
    int32_t status = 9;
    kf::CentreValues(24, "CENT-SURF", 6, 0, 2, 10, list, data, t, z, centre, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(centre[0 + 12 * 0], 20.0f);
    EXPECT_EQ(centre[0 + 12 * 1], 10.0f);
    EXPECT_EQ(centre[0 + 12 * 2], 30.0f);
    // 1.5 * 10 - 0.5 * 30 = 0 below, and -0.5 * 10 + 1.5 * 30 = 40 above.
    EXPECT_EQ(centre[0 + 12 * 3], 0.0f);
    EXPECT_EQ(centre[0 + 12 * 4], 40.0f);
    // Real data packs components one float apart, so Sxy is at 3 and not 6, while columns remain
    // 12 apart.
    EXPECT_EQ(centre[3 + 12 * 0], 2.0f);
    kf::CentreValues(24, "CENT-MEMB", 6, 0, 2, 10, list, data, t, z, centre, status);
    // Unlike type 28 above, type 24 drops the in-plane shear from the membrane result.
    EXPECT_EQ(centre[3 + 12 * 0], 0.0f);

    // Hexahedron corners (element points in grid-corner order) of a linear field.
    kf::GridCoordinates c;
    kf::CentreMatrix(20, 3, 20, 6, 2, 2, 2, c, z, status);
    ASSERT_EQ(status, 0);
    std::vector<float> hex(8 * 6, 0.0f);
    for (int p = 0; p < 8; ++p) {
        const float xi = (p & 1) ? 1.f : -1.f, et = (p & 2) ? 1.f : -1.f, ze = (p & 4) ? 1.f : -1.f;
        hex[static_cast<std::size_t>(p * 6)] = 5 + xi + 2 * et + 3 * ze;
    }
    std::array<int32_t, 8> hl = {1, 2, 3, 4, 5, 6, 7, 8};
    kf::CentreValues(20, "CENT-SURF", 6, 0, 6, 8, hl, hex, t, z, centre, status);
    EXPECT_NEAR(centre[0 + 12 * 0], 5.0f, 1e-5);
    EXPECT_NEAR(centre[0 + 12 * 3], 2.0f, 1e-5);
    EXPECT_NEAR(centre[0 + 12 * 4], 8.0f, 1e-5);
    // The layer columns lie at zeta = -0.577 and +0.577 even though the points are at -1 and +1,
    // hence 3.268 and not the surface value 2.
    EXPECT_NEAR(centre[0 + 12 * 1], 5.0f - 3 * 0.57735026f, 1e-5);
}

TEST(LinearSolve, FactorisationSolveInverseAndProduct) {
    std::vector<double> a = {4, 2, 0, 1, 3, 1, 0, 1, 5};  // column-major
    std::vector<double> inv(9), work(15), prod(9);
    std::vector<int32_t> piv(3);
    int32_t ierr = 9;
    kalbro::numerics::KBMINV(3, a, inv, work, piv, ierr);
    EXPECT_EQ(ierr, 0);
    // The product reuses a, so this holds only if KBMINV leaves its input unchanged.
    kalbro::numerics::KBMMUL(3, 3, 3, a, inv, prod);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(prod[static_cast<std::size_t>(i + 3 * j)], i == j ? 1 : 0, 1e-14);
    // The second column is twice the first, so elimination finds no pivot for it.
    std::vector<double> singular = {1, 2, 3, 2, 4, 6, 0, 0, 1};
    kalbro::numerics::KBLUDC(singular, piv, 3, ierr);
    EXPECT_EQ(ierr, -2);
    kalbro::numerics::KBLUDC(singular, piv, 0, ierr);
    EXPECT_EQ(ierr, -1);
    std::array<float, 9> frame{};
    int32_t status = 9;
    // The first vector is scaled to unit length, the second loses its part along the first, (1, 1,
    // 0) to (0, 1, 0), and the third axis completes the frame.
    kalbro::numerics::KBFRAM(std::array<float, 3>{2, 0, 0}, std::array<float, 3>{1, 1, 0}, frame, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frame, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}
