/*
 * Checks thickness interpolation, library curve conversion, point-to-node tables and tapered
 * segment geometry against values that come from elsewhere: polynomials, shape functions or hand
 * arithmetic. The routines mostly return results through reference arguments, so the tests prefill
 * outputs with marker values when they must show that something was written or left alone. Element
 * type numbers select the behaviour, and several checks walk the shared type catalogue to keep the
 * node table and the point layout in agreement. Each test stands by itself; only the message test
 * changes shared state, which it restores at its end.
 */
#include "fatigue/geometry/shapes/element_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/shapes/shape_functions.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

TEST(ElementData, CurvedQuadrilateralInterpolationIsTheFieldAtTheElementPoints) {
    // A field the 8-node functions reproduce exactly.
    auto f = [](double x, double y) { return 3 + x - 2 * y + 0.5 * x * y + x * x - 0.7 * y * y + 0.3 * x * x * y; };
    std::vector<float> nodal(8);
    for (std::size_t i = 0; i < 8; ++i) nodal[i] = static_cast<float>(f(kf::kQuad8Nodes[i].a, kf::kQuad8Nodes[i].b));
    std::array<float, 8> points{};
    // Mode 2 is the quadratic interpolation: the field has x*x*y terms, which a corner-only rule
    // would miss. Four values are computed at coordinates ±0.577 with xi running fastest, and are
    // then repeated in entries 5 to 8 for the other surface.
    int32_t mode = 2;
    kf::KBTHIP(28, mode, nodal, points);
    const double a = 0.5773502691896258;
    const double at[4][2] = {{-a, -a}, {a, -a}, {-a, a}, {a, a}};
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_NEAR(points[p], f(at[p][0], at[p][1]), 1e-5) << p;
        EXPECT_EQ(points[p + 4], points[p]);
    }
    // The mode is passed by reference: an unlisted value such as 5 comes back as 1, so a caller
    // must not assume that its variable is unchanged.
    mode = 5;
    kf::KBTHIP(28, mode, nodal, points);
    EXPECT_EQ(mode, 1);
}

// Point 1 lies at L1 = 2/3, L2 = L3 = 1/6. Corner functions are L(2L - 1), so 2/3 * 1/3 = 2/9 and
// 1/6 * (-2/3) = -1/9; midside functions are 4 La Lb, giving 4/9 next to corner 1 and 4 * 1/36 =
// 1/9 opposite to it.
TEST(ElementData, CurvedTriangleWeightsAreItsShapeFunctions) {
    // Unit nodal values give the weights of point 1; they sum to 1 and equal the functions.
    const double w[6] = {2.0 / 9, -1.0 / 9, -1.0 / 9, 4.0 / 9, 1.0 / 9, 4.0 / 9};
    double sum = 0;
    for (int n = 0; n < 6; ++n) {
        std::vector<float> nodal(6, 0.0f);
        nodal[static_cast<std::size_t>(n)] = 1.0f;
        std::array<float, 6> points{};
        int32_t mode = 2;
        kf::KBTHIP(26, mode, nodal, points);
        EXPECT_NEAR(points[0], w[n], 1e-7);
        sum += points[0];
        // The same weight from the shape functions of the mapping (x = indicator of node n).
        std::vector<double> x(6, 0.0), y(6, 0.0), z(6, 0.0), t(6, 0.0);
        x[static_cast<std::size_t>(n)] = 1.0;
        double xg, yg, zg;
        int32_t ierr = 0;
        // A flat reference triangle keeps the nodal normals defined.
        for (std::size_t i = 0; i < 6; ++i) y[i] = kf::kTri6Nodes[i].b, z[i] = 0;
        std::vector<double> xs(6);
        for (std::size_t i = 0; i < 6; ++i)
            xs[i] = kf::kTri6Nodes[i].a + (i == static_cast<std::size_t>(n) ? 1e-3 : 0.0);
        // The position is linear in the nodal coordinates, so moving node n by 1e-3 in x moves the
        // mapped point by 1e-3 times the weight of that node. Zeta and the thicknesses are 0, so
        // the normals add nothing to the position.
        kf::XYZ206(xg, yg, zg, xs, y, z, 2.0 / 3, 1.0 / 6, 0.0, t, 1, 6, -1, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR((xg - 2.0 / 3) / 1e-3, w[n], 1e-9);
    }
    EXPECT_NEAR(sum, 1.0, 1e-6);
    std::vector<float> lin = {3, 6, 9, 0, 0, 0};
    std::array<float, 6> points{};
    // Mode 1 uses the corner values alone: 2 + 1 + 1.5 = 4.5. The quadratic weights would give -1
    // here, because the midside entries are 0.
    int32_t mode = 1;
    kf::KBTHIP(26, mode, lin, points);
    EXPECT_NEAR(points[0], 2.0 / 3 * 3 + 1.0 / 6 * 6 + 1.0 / 6 * 9, 1e-5);
    std::array<float, 6> untouched{7, 7, 7, 7, 7, 7};
    kf::KBTHIP(24, mode, lin, untouched);
    EXPECT_EQ(untouched[0], 7.0f);
}

// For the quadrilateral the five values per surface are node 1, node 2, the mean, node 4, node 3,
// so 10, 12, 14, 16 becomes 10, 12, 13, 16, 14. A triangle has four values per surface, with the
// mean third, which puts the second mean at index 6.
TEST(ElementData, ElementPointThicknesses) {
    std::array<float, 10> t{};
    float avg = 0;
    ASSERT_TRUE(kf::ElementPointThicknesses(24, 4, 4, std::vector<float>{10, 12, 14, 16}, t, avg));
    EXPECT_EQ(t, (std::array<float, 10>{10, 12, 13, 16, 14, 10, 12, 13, 16, 14}));
    EXPECT_EQ(avg, 13.0f);
    ASSERT_TRUE(kf::ElementPointThicknesses(25, 3, 3, std::vector<float>{6, 3, 3}, t, avg));
    EXPECT_EQ(t[0], 6.0f);
    EXPECT_EQ(t[2], 4.0f);
    EXPECT_EQ(t[3], 3.0f);
    EXPECT_EQ(t[6], 4.0f);
    ASSERT_TRUE(kf::ElementPointThicknesses(28, 1, 8, std::vector<float>(8, 9.0f), t, avg));
    EXPECT_EQ(t[9], 9.0f);
    std::array<float, 10> keep{};
    keep.fill(-1);
    // A refused call must leave the output array as it was; the marker -1 is read after both
    // refusals.
    EXPECT_FALSE(kf::ElementPointThicknesses(24, 2, 4, std::vector<float>{1, 2, 3, 4}, keep, avg));
    EXPECT_FALSE(kf::ElementPointThicknesses(20, 20, 20, std::vector<float>(20, 1.0f), keep, avg));
    EXPECT_EQ(keep[0], -1.0f);
}

TEST(ElementData, LibraryCurveScaleAndConversion) {
    EXPECT_FLOAT_EQ(kf::LibraryCurveScale(2.1e5f, -1, -1), 2.1e5f / 2.1e11f);  // 1e-6, not snapped
    EXPECT_EQ(kf::LibraryCurveScale(2.1e8f, -1, -1), 0.001f);
    EXPECT_EQ(kf::LibraryCurveScale(2.1e11f, -1, -1), 1.0f);
    // The ratio 2.08e13 / 2.1e11 is about 99.05 and is snapped to 100.
    EXPECT_EQ(kf::LibraryCurveScale(2.08e13f, -1, -1), 100.0f);
    EXPECT_FLOAT_EQ(kf::LibraryCurveScale(2.1e8f, 1000, 1e6f), 0.001f * 1.0f);  // a UNITS record: not snapped
    EXPECT_NE(kf::LibraryCurveScale(2.09e8f, 1000, 1e6f), 0.001f);
    // A two-segment curve in N/m2: m1 3, S1 5.27e7, log N 7, m2 5, S2 2.0e7, m3 0.
    std::array<float, 10> p = {3, 5.27e7f, 7, 0, 5, 2.0e7f, 0, 0, 0, 0};
    // The intercepts follow from log N = log a - m log S. Here log a1 = 7 + 3 * 7.722 = 30.165,
    // and log a2 = 30.165 + 2 * 7.722 = 45.609, so both segments give log N = 7 at S1.
    p[3] = p[2] + p[0] * std::log10(p[1]);
    p[7] = p[3] + (p[4] - p[0]) * std::log10(p[1]);
    const float logn_s2 = p[7] - p[4] * std::log10(p[5]);
    const float g = 1e-6f;
    // Scaling the stresses by g must also shift each intercept by m * log10(g), or the lives would
    // change: log a1 drops by 18 to 12.165, and 12.165 - 3 * log10(52.7) is 7 again.
    kf::ConvertLibraryCurve(g, p);
    EXPECT_NEAR(p[1], 52.7f, 1e-4);
    // log N at the converted S1 on segment 1 equals the stored log N; the segments meet.
    EXPECT_NEAR(p[3] - p[0] * std::log10(p[1]), 7.0f, 1e-5);
    EXPECT_NEAR(p[7] - p[4] * std::log10(p[1]), 7.0f, 1e-5);
    EXPECT_NEAR(p[7] - p[4] * std::log10(p[5]), logn_s2, 1e-4);
    // m2 = 0 leaves S2 and log a2.
    std::array<float, 10> q = {3, 5e7f, 7, 0, 0, 9, 0, 4, 0, 0};
    kf::ConvertLibraryCurve(g, q);
    EXPECT_EQ(q[5], 9.0f);
    EXPECT_EQ(q[7], 4.0f);
}

TEST(ElementData, ElementPointNodesAreCornersInTheLayoutCounts) {
    const std::map<int32_t, std::set<int32_t>> corners = {{20, {1, 3, 5, 7, 13, 15, 17, 19}},
                                                          {21, {1, 2, 3, 4, 5, 6, 7, 8}},
                                                          {24, {1, 2, 3, 4}},
                                                          {25, {1, 2, 3}},
                                                          {26, {1, 2, 3}},
                                                          {28, {1, 3, 5, 7}},
                                                          {30, {1, 3, 5, 10, 12, 14}},
                                                          {31, {1, 3, 5, 10}},
                                                          {32, {1, 2, 3, 4, 5, 6}},
                                                          {33, {1, 2, 3, 4}}};
    for (const auto& e : kf::kElementTypes) {
        std::array<int32_t, 10> nodes{};
        int32_t count = 0;
        // The node table and the point layout are separate sources for the same count. A catalogue
        // type missing from the corner map makes at() throw, so a new type needs an entry there
        // too.
        ASSERT_TRUE(kf::ElementPointNodes(e.type, 3, nodes, count)) << e.name;
        EXPECT_EQ(count, e.element_points) << e.name;
        int32_t face = 0, points = 0, checks = 0;
        std::array<int32_t, 8> list{};
        kf::KBCPLY("STRS-PNT", e.type, face, "BOTH", points, checks, list);
        EXPECT_EQ(count, points) << e.name;
        for (int32_t i = 0; i < count; ++i)
            EXPECT_TRUE(corners.at(e.type).count(nodes[static_cast<std::size_t>(i)])) << e.name << " " << i;
    }
    std::array<int32_t, 10> nodes{};
    int32_t count = 0;
    ASSERT_TRUE(kf::ElementPointNodes(32, 1, nodes, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(nodes[1], 4);
    EXPECT_FALSE(kf::ElementPointNodes(22, 3, nodes, count));
    // Hexahedron and quadrilateral corners in the xi-fastest order of the corner weights.
    auto check_order = [](const auto& table, const std::array<int32_t, 10>& n, int32_t c, bool three_d) {
        for (int32_t k = 0; k < c; ++k) {
            const auto& p = table[static_cast<std::size_t>(n[static_cast<std::size_t>(k)] - 1)];
            // The bits of the corner index give the signs of the natural coordinates: corner 5 is
            // binary 101, hence (1, -1, 1). The remainder lets a second set of points repeat the
            // same corners, and node numbers count from 1.
            const int32_t corner = k % (three_d ? 8 : 4);
            EXPECT_EQ(p.a, (corner & 1) ? 1 : -1) << k;
            EXPECT_EQ(p.b, (corner & 2) ? 1 : -1) << k;
            if (three_d) {
                EXPECT_EQ(p.c, (corner & 4) ? 1 : -1) << k;
            }
        }
    };
    kf::ElementPointNodes(20, 3, nodes, count);
    check_order(kf::kHex20Nodes, nodes, count, true);
    kf::ElementPointNodes(21, 3, nodes, count);
    check_order(kf::kHex8Nodes, nodes, count, true);
    kf::ElementPointNodes(28, 3, nodes, count);
    check_order(kf::kQuad8Nodes, nodes, 4, false);
}

TEST(ElementData, TaperedSegmentGeometry) {
    const std::vector<float> len = {2, 6, 2};  // segment 2 from 0.2 to 0.8
    const std::vector<float> g1 = {100, 10}, g2 = {200, 20};
    std::vector<float> out(2);
    // The segment fraction is (0.5 - 0.2) / 0.6 = 0.5 at mid-length. At 0.2005 it would be 0.0008,
    // but a position this close to the start counts as the start, so exactly 0 and the first
    // geometry are returned.
    EXPECT_EQ(kf::TaperedGeometry(len, 2, 0.2005f, g1, g2, out), 0.0f);
    EXPECT_EQ(out, g1);
    EXPECT_NEAR(kf::TaperedGeometry(len, 2, 0.5f, g1, g2, out), 0.5f, 1e-6);
    EXPECT_NEAR(out[0], 150.0f, 1e-4);
    EXPECT_FLOAT_EQ(kf::TaperedGeometry(len, 2, 0.8f, g1, g2, out), 1.0f);
    EXPECT_NEAR(out[1], 20.0f, 1e-5);
    // Positions beyond the segment, an empty second geometry, zero total length and a segment
    // number past the list all return 0, the same value as the segment start.
    EXPECT_EQ(kf::TaperedGeometry(len, 2, 0.9f, g1, g2, out), 0.0f);
    EXPECT_EQ(kf::TaperedGeometry(len, 2, 0.5f, g1, {}, out), 0.0f);
    EXPECT_EQ(kf::TaperedGeometry(std::vector<float>{0, 0}, 1, 0.5f, g1, g2, out), 0.0f);
    EXPECT_EQ(kf::TaperedGeometry(len, 4, 0.5f, g1, g2, out), 0.0f);
}

TEST(ElementData, TwoLineReportOfAFailedCall) {
    kf::test::CaptureMessages();
    int32_t status = 9;
    kf::KBCERR(0, "GRES73", "THILAY", "layered elem. thickn./ecc", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(kf::test::Shown().empty());
    kf::KBCERR(7306, "GRES73", "THILAY", "layered elem. thickn./ecc", status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(kf::test::ShownLines(),
              (std::vector<std::string>{"Error occured during layered elem. thickn./ecc:",
                                        "Routine THILAY        , call to GRES73        , IERR =    7306"}));
    // The checks above are EXPECT and do not leave the test early, so the capture is released even
    // when one of them fails.
    kf::test::ReleaseMessages();
}
