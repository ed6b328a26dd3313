/*
 * Builds small sets of candidate elements by hand, passes them with a point to LocatePoint and
 * checks what comes back in a LocationResult. The found list holds external element numbers, ep
 * the natural coordinates in the first of them, and closest describes the nearest element even
 * when found is empty. One result object serves several calls in a row, so a call must replace
 * what the last one left. The last test covers ReadElementRecord, which turns a row of float words
 * into an ElementRecord or rejects it.
 */
#include "fatigue/geometry/shapes/point_location.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "fatigue/geometry/shapes/shape_functions.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

namespace {

// Square shell of type 24 in the plane z = 0, corners running counter-clockwise from (x0, y0).
// Internal and external numbers differ by 1000, so a result that reports the wrong one of the two
// fails the test.
kf::CandidateElement Plate(int32_t external, double x0, double y0, double size, double t) {
    kf::CandidateElement e;
    e.internal = external + 1000;
    e.external = external;
    e.type = 24;
    e.family = 2;
    e.x = {x0, x0 + size, x0 + size, x0};
    e.y = {y0, y0, y0 + size, y0 + size};
    e.z = {0, 0, 0, 0};
    e.thickness = {t, t, t, t};
    return e;
}

// The stiffened plate: four 100 x 100 plates (t = 10) and a web (t = 8) in the plane y = 100.
std::vector<kf::CandidateElement> Model() {
    std::vector<kf::CandidateElement> m = {Plate(1, 0, 0, 100, 10), Plate(2, 100, 0, 100, 10),
                                           Plate(3, 0, 100, 100, 10), Plate(4, 100, 100, 100, 10)};
    kf::CandidateElement web;
    web.internal = 1005;
    web.external = 5;
    web.type = 24;
    web.family = 2;
    // The web meets plates 1 and 3 along their common edge from (0, 100, 0) to (100, 100, 0); the
    // points used below keep clear of that line.
    web.x = {0, 100, 100, 0};
    web.y = {100, 100, 100, 100};
    web.z = {0, 0, 100, 100};
    web.thickness = {8, 8, 8, 8};
    m.push_back(web);
    return m;
}

}  // namespace

TEST(PointLocation, PointOnASharedEdgeListsBothElements) {
    const auto model = Model();
    kf::LocationResult r;
    kf::test::UnitCapture unit(81, "locate1");
    // x = 100 is the right edge of plate 1 and the left edge of plate 2. The hits keep the order
    // of the candidates, so ep belongs to plate 1, where that edge is xi = 1.
    kf::LocatePoint(model, std::array<double, 3>{100, 50, 0}, 0.001, 0, 0, false, "Id-hot", unit.unit(), r);
    EXPECT_EQ(r.found, (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(r.outside);
    EXPECT_NEAR(r.ep[0], 1.0, 1e-6);
    EXPECT_EQ(r.ep[2], 0.0);
    EXPECT_NEAR(r.closest[1], 0.0, 1e-9);
    // Corner weights of the first element at its edge point (xi = 1, eta = 0, zeta = 0).
    EXPECT_EQ(r.weights[1] + r.weights[3] + r.weights[5] + r.weights[7], 1.0);
}

TEST(PointLocation, PointAboveAPlateIsInNoElementAndItsPlateIsClosest) {
    const auto model = Model();
    kf::LocationResult r;
    kf::test::UnitCapture unit(82, "locate2");
    // Plate 1 reaches up to z = 10 / 2 = 5. Height 15 gives zeta = 15 / 5 = 3, which is clamped to
    // 1; the point then maps to z = 5, a distance of 15 - 5 = 10.
    kf::LocatePoint(model, std::array<double, 3>{30, 40, 15}, 0.001, 0, 0, false, "Id-hot", unit.unit(), r);
    EXPECT_TRUE(r.found.empty());
    EXPECT_TRUE(r.outside);
    EXPECT_EQ(r.closest[0], 1.0);
    EXPECT_NEAR(r.closest[1], 10.0, 1e-6);
    EXPECT_NEAR(r.closest[4], 5.0, 1e-6);   // mapped onto the top surface
    EXPECT_NEAR(r.closest[7], 1.0, 1e-9);   // zeta clamped
    EXPECT_NEAR(r.closest[11], 3.0, 1e-6);  // zeta as first iterated
    EXPECT_EQ(r.closest[13], 24.0);
}

TEST(PointLocation, StopAtTheGivenElementAndTheCapacityOfTheList) {
    std::vector<kf::CandidateElement> same;
    for (int i = 1; i <= 25; ++i) same.push_back(Plate(i, 0, 0, 100, 10));
    kf::LocationResult r;
    kf::LocatePoint(same, std::array<double, 3>{50, 50, 1}, 0.001, 0, 0, false, "Id-hot", 6, r);
    // All 25 plates contain the point: 19 are listed and the other 6 are only counted.
    EXPECT_EQ(r.found.size(), 19u);
    EXPECT_EQ(r.dropped, 6);
    // With the flag set the search ends at the first hit. Here z = 1 over a half thickness of 5
    // gives zeta = 0.2.
    kf::LocatePoint(same, std::array<double, 3>{50, 50, 1}, 0.001, 0, 0, true, "Id-hot", 6, r);
    EXPECT_EQ(r.found, (std::vector<int32_t>{1}));
    EXPECT_NEAR(r.ep[2], 0.2, 1e-6);
    // Unsupported or inconsistent candidates are skipped.
    auto beam = Plate(30, 0, 0, 100, 10);
    beam.type = 15;
    auto short_nodes = Plate(31, 0, 0, 100, 10);
    short_nodes.x.pop_back();
    const std::vector<kf::CandidateElement> bad = {beam, short_nodes};
    kf::LocatePoint(bad, std::array<double, 3>{50, 50, 0}, 0.001, 0, 0, false, "Id-hot", 6, r);
    EXPECT_TRUE(r.found.empty());
    // 1e8 is the distance reported when no candidate was inverted.
    EXPECT_EQ(r.closest[1], 1e8);
}

TEST(PointLocation, SolidCandidateAndAPointOutsideTheModel) {
    kf::CandidateElement hex;
    hex.internal = 9;
    hex.external = 90;
    hex.type = 20;
    hex.family = 5;
    for (const auto& p : kf::kHex20Nodes) {
        // Moves the natural range -1 to 1 to a cube of edge 100 that starts at x = 300, clear of
        // the plates, which end at x = 200.
        hex.x.push_back(300 + 50 * (p.a + 1));
        hex.y.push_back(50 * (p.b + 1));
        hex.z.push_back(50 * (p.c + 1));
    }
    auto model = Model();
    model.push_back(hex);
    kf::LocationResult r;
    kf::test::UnitCapture unit(83, "locate3");
    // By the scaling above, xi = 25 / 50 - 1 = -0.5 and zeta = 75 / 50 - 1 = 0.5.
    kf::LocatePoint(model, std::array<double, 3>{325, 50, 75}, 0.001, 0, 0, false, "Id-hot", unit.unit(), r);
    EXPECT_EQ(r.found, (std::vector<int32_t>{90}));
    EXPECT_NEAR(r.ep[0], -0.5, 1e-6);
    EXPECT_NEAR(r.ep[2], 0.5, 1e-6);
    kf::LocatePoint(model, std::array<double, 3>{5000, 5000, 5000}, 0.001, 0, 0, false, "Id-hot", unit.unit(), r);
    EXPECT_TRUE(r.outside);
    EXPECT_EQ(r.closest[1], 1e8);  // outside every widened box: no candidate inverted
    kf::LocatePoint(model, std::array<double, 3>{5000, 5000, 5000}, 0.001, 0, -1, false, "Id-hot", unit.unit(), r);
    EXPECT_TRUE(r.outside);
    EXPECT_LT(r.closest[1], 1e8);  // option < 0: every candidate inverted
}

TEST(PointLocation, ElementRecordsAreCheckedBeforeUse) {
    kf::test::CaptureMessages();
    // Word 2 is the external number, word 4 the type, and the node numbers start at word 6, so a
    // four-node element needs 9 words.
    std::vector<float> w = {0, 101, 7, 24, 0, 11, 12, 13, 14};
    kf::ElementRecord r;
    ASSERT_EQ(kf::ReadElementRecord(w, 9, r), 0);
    EXPECT_EQ(r.external, 101);
    EXPECT_EQ(r.type, 24);
    EXPECT_EQ(r.nodes, (std::vector<int32_t>{11, 12, 13, 14}));
    struct Case {
        int word;
        float value;
        int32_t read;
    };
    // In turn: a number too large for int32_t, an unknown type, a node that is not a number, and a
    // record cut short. The last case writes back the valid type 24, so only the read count of 8
    // is wrong.
    const std::vector<Case> cases = {{2, 1e30f, 9}, {4, 99, 9}, {7, std::nanf(""), 9}, {4, 24, 8}};
    for (const auto& c : cases) {
        auto bad = w;
        bad[static_cast<std::size_t>(c.word - 1)] = c.value;
        kf::ElementRecord out;
        // A rejected record must leave the output as it was, which this preset makes visible.
        out.external = -5;
        EXPECT_EQ(kf::ReadElementRecord(bad, c.read, out), -1) << c.word;
        EXPECT_EQ(out.external, -5);
    }
    EXPECT_NE(kf::test::AllShownText().find("ERROR: Damaged element definition (GELMNT1)"), std::string::npos);
    kf::test::ReleaseMessages();
}
