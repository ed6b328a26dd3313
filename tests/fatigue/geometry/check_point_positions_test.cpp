/*
 * Checks element-point positions and node numbers on small elements built in memory, without a
 * results file: a 20-node hexahedron, an 8-node curved shell and a 6-node prism. Node coordinates
 * enter through ElementGeometry, and stress points as record words from PointRecord, which
 * ReadStressPointDefinition must turn into a definition before the shell and prism calls.
 * Positions come back as three words per point, so point n (from 0) starts at pos[3 * n]. The
 * surface-point case also needs a setup from BuildExtrapolationSetup; the other position calls are
 * given an empty one.
 */
#include "fatigue/geometry/check_point_positions.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "fatigue/geometry/shapes/shape_functions.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

namespace {
// A 4 x 4 transformation stored so that words 12 to 14 are the translation, which the hexahedron
// test fills in.
const std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

std::vector<float> PointRecord(int type, int nok, int noj, int noi, const std::vector<std::array<float, 3>>& xyz) {
    std::vector<float> w = {0,
                            0,
                            0,
                            1,
                            static_cast<float>(type),
                            static_cast<float>(xyz.size()),
                            static_cast<float>(nok * 10000 + noj * 100 + noi),
                            0,
                            0};
    int p = 0;
    for (const auto& c : xyz) {
        w.push_back(static_cast<float>(++p));
        w.insert(w.end(), c.begin(), c.end());
    }
    return w;
}
}  // namespace

TEST(CheckPointPositions, HexahedronCornersComeFromItsNodes) {
    std::vector<double> x, y, z;
    std::vector<int32_t> ext;
    for (std::size_t i = 0; i < 20; ++i) {
        x.push_back(kf::kHex20Nodes[i].a * 10);
        y.push_back(kf::kHex20Nodes[i].b * 10);
        z.push_back(kf::kHex20Nodes[i].c * 10);
        // Numbers 101 to 120 differ from the positions 1 to 20 in the element, so a mix-up of the
        // two would show.
        ext.push_back(static_cast<int32_t>(100 + i + 1));
    }
    kf::ElementGeometry g{20, 5, x, y, z, ext};
    kf::StressPointDefinition d;  // not read for corner points of a solid
    kf::ExtrapolationSetup s;
    std::vector<float> pos(30);
    std::vector<int32_t> nodes(10);
    std::array<int32_t, 10> table{};
    int32_t count = 0;
    ASSERT_EQ(kf::CheckPointPositions(1, g, d, s, "CORN-PNT", 6, 0, false, kIdentity, pos, nodes, table, count), 0);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(nodes[0], 101);
    // The corners follow the grid order 1, 3, 7, 5, which makes node 5 the fourth; its coordinates
    // are pos[9] to pos[11].
    EXPECT_EQ(nodes[3], 105);
    EXPECT_EQ(pos[9], 10.0f);  // node 5 at (+1, +1, -1)
    EXPECT_EQ(pos[11], -10.0f);
    // Into the highest superelement: a translation by (1, 2, 3).
    std::array<float, 16> inv = kIdentity;
    inv[12] = 1, inv[13] = 2, inv[14] = 3;
    ASSERT_EQ(kf::CheckPointPositions(1, g, d, s, "CORN-PNT", 6, 0, true, inv, pos, nodes, table, count), 0);
    // 10 + 1 = 11 in x, and in z -10 + 3 = -7.
    EXPECT_EQ(pos[9], 11.0f);
    EXPECT_EQ(pos[11], -7.0f);
}

TEST(CheckPointPositions, CurvedShellCornersOnTheSurfacesAndTheMidPlane) {
    std::vector<double> x, y, z(8, 0.0);
    std::vector<int32_t> ext;
    for (std::size_t i = 0; i < 8; ++i) {
        x.push_back(kf::kQuad8Nodes[i].a);
        y.push_back(kf::kQuad8Nodes[i].b);
        ext.push_back(static_cast<int32_t>(i + 1));
    }
    kf::ElementGeometry g{28, 2, x, y, z, ext};
    // Stress-point layers at zeta = -/+0.57735, a distance 2 d apart (d = 0.1).
    const float gq = 0.57735f, dd = 0.1f;
    std::vector<std::array<float, 3>> sp;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) sp.push_back({i ? gq : -gq, j ? gq : -gq, k ? dd : -dd});
    const auto rec = PointRecord(28, 2, 2, 2, sp);
    kf::StressPointDefinition d;
    ASSERT_EQ(kf::ReadStressPointDefinition(rec, static_cast<int32_t>(rec.size()), 3, d), 0);
    kf::ExtrapolationSetup s;
    std::vector<float> pos(30);
    std::vector<int32_t> nodes(10);
    std::array<int32_t, 10> table{};
    int32_t count = 0;
    ASSERT_EQ(kf::CheckPointPositions(3, g, d, s, "CORN-PNT", 2, gq, false, kIdentity, pos, nodes, table, count), 0);
    EXPECT_EQ(count, 8);
    // The second corner is node 3, because node 2 is a midside node.
    EXPECT_EQ(table[1], 3);
    // Side 1 corner 1 at node 1 (-1, -1) moved by d / 0.57735 below, side 2 above.
    EXPECT_FLOAT_EQ(pos[0], -1.0f);
    // The layer at 0.57735 of the half thickness lies at 0.1, so the surface is at 0.1 / 0.57735 =
    // 0.1732. Side 2 starts at the fifth point, hence 3 * 4.
    EXPECT_NEAR(pos[2], -dd / gq, 1e-6);
    EXPECT_NEAR(pos[3 * 4 + 2], dd / gq, 1e-6);
    ASSERT_EQ(kf::CheckPointPositions(3, g, d, s, "MID-PLAN", 2, gq, false, kIdentity, pos, nodes, table, count), 0);
    // The partners at z = -0.1 and 0.1 average to 0, while x stays at the stress point; both sides
    // hold the same position.
    EXPECT_FLOAT_EQ(pos[2], 0.0f);
    EXPECT_FLOAT_EQ(pos[0], -gq);
    EXPECT_EQ(pos[0], pos[12]);
    // Surface points: the positions move through the thickness like the stresses.
    kf::GridCoordinates c;
    c.i = {-gq, gq};
    c.j = {-gq, gq};
    c.k = {-gq, gq};
    // SURF-PNT takes its through-thickness extrapolation from s, so the setup has to be built
    // before the call.
    ASSERT_EQ(kf::BuildExtrapolationSetup(28, 2, 3, d, c, s), 0);
    ASSERT_EQ(kf::CheckPointPositions(3, g, d, s, "SURF-PNT", 2, gq, false, kIdentity, pos, nodes, table, count), 0);
    EXPECT_NEAR(pos[2], -dd / gq, 1e-5);
    EXPECT_NEAR(pos[0], -gq, 1e-6);
}

TEST(CheckPointPositions, PrismWithOneLayerPairAndUnsupportedTypes) {
    // A triangle (0, 0), (1, 0), (0, 1) at z = 0 and again at z = 1.
    std::vector<double> x = {0, 1, 0, 0, 1, 0}, y = {0, 0, 1, 0, 0, 1}, z = {0, 0, 0, 1, 1, 1};
    std::vector<int32_t> ext = {1, 2, 3, 4, 5, 6};
    kf::ElementGeometry g{32, 5, x, y, z, ext};
    const auto rec = PointRecord(32, 2, 1, 1, {{0.3f, 0.3f, 0.2f}, {0.3f, 0.3f, 0.8f}});
    kf::StressPointDefinition d;
    ASSERT_EQ(kf::ReadStressPointDefinition(rec, static_cast<int32_t>(rec.size()), 3, d), 0);
    kf::ExtrapolationSetup s;
    std::vector<float> pos(30);
    std::vector<int32_t> nodes(10);
    std::array<int32_t, 10> table{};
    int32_t count = 0;
    ASSERT_EQ(kf::CheckPointPositions(3, g, d, s, "STRS-PNT", 5, 0, false, kIdentity, pos, nodes, table, count), 0);
    EXPECT_EQ(count, 2);
    // The second point belongs to the upper layer and gets node 4, the first node of the upper
    // triangle.
    EXPECT_EQ(nodes[1], 4);
    EXPECT_FLOAT_EQ(pos[5], 0.8f);
    kf::ElementGeometry beam{22, 9, x, y, z, ext};
    // Type 22 is refused with -2, although the coordinates and the definition are those just
    // accepted for the prism.
    EXPECT_EQ(kf::CheckPointPositions(3, beam, d, s, "STRS-PNT", 5, 0, false, kIdentity, pos, nodes, table, count), -2);
    // Messages have to be captured before KBCOEX is called, as its report is searched below.
    kf::test::CaptureMessages();
    std::vector<float> p3(6);
    EXPECT_EQ(kf::KBCOEX(3, kf::ExtrapolationSetup{}, "SURF-PNT", 2, p3), -2);
    EXPECT_NE(kf::test::AllShownText().find("S/R KBCOEX: KALBRO DOES NOT SUPPORT ELEMENT TYPE"), std::string::npos);
    kf::test::ReleaseMessages();
}
