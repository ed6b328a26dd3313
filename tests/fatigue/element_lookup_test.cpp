// Global positions of natural coordinates in elements of a results file written word by
// word with the results-file test builder.
#include "fatigue/element_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// The results-file builder of the interface-file tests is compiled into this program.
#include "../interface_file/fixture.cpp"  // NOLINT(bugprone-suspicious-include)
#include "../interface_file/fixture.h"
#include "geometry_test_support.h"
#include "interface_file/record_store.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;

namespace {

class ElementLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    it::reset_all();
    ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
    dir = it::temp_dir();
    it::VqnBuilder b;
    auto& gcoord = b.group("GCOORD", 21, {20, 1, 1}, {20, 0, 0});
    // Plate nodes 1..4 (100 x 100 at z = 0), a second plate sharing 2, 3 (nodes 5, 6).
    const float xy[6][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 0}, {200, 100}};
    for (int k = 1; k <= 6; ++k)
      b.add(gcoord, {k, 0, 0}, it::words({0, float(k), xy[k - 1][0], xy[k - 1][1], 0}));
    // Beam nodes 7, 8.
    b.add(gcoord, {7, 0, 0}, it::words({0, 7, 0, 0, 50}));
    b.add(gcoord, {8, 0, 0}, it::words({0, 8, 100, 0, 50}));
    auto& gelmnt = b.group("GELMNT1", 31, {4, 1, 1}, {4, 0, 0});
    b.add(gelmnt, {1, 0, 0}, it::words({0, 101, 1, 24, 0, 1, 2, 3, 4}));
    b.add(gelmnt, {2, 0, 0}, it::words({0, 102, 2, 24, 0, 2, 5, 6, 3}));
    b.add(gelmnt, {3, 0, 0}, it::words({0, 103, 3, 15, 0, 7, 8}));
    b.add(gelmnt, {4, 0, 0}, it::words({0, 104, 4, 24, 0, 1, 2}));  // node list cut short
    auto& gelref = b.group("GELREF1", 21, {4, 1, 1}, {4, 0, 0});
    // Element 1: one geometry number (1), no eccentricity; element 2: per-node thicknesses
    // (geometry numbers 2..5) and one eccentricity (1).
    b.add(gelref, {1, 0, 0}, it::words({0, 1, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    b.add(gelref, {2, 0, 0}, it::words({0, 2, 7, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 2, 3, 4, 5}));
    b.add(gelref, {4, 0, 0}, it::words({0, 4, 7, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}));
    auto& gelth = b.group("GELTH", 21, {5, 1, 1}, {5, 0, 0});
    const float th[5] = {10, 10, 12, 14, 16};
    for (int k = 1; k <= 5; ++k) b.add(gelth, {k, 0, 0}, it::words({0, float(k), th[k - 1]}));
    auto& geccen = b.group("GECCEN", 21, {1, 1, 1}, {1, 0, 0});
    b.add(geccen, {1, 0, 0}, it::words({0, 1, 0, 0, 5}));
    std::vector<it::Group*> all;
    for (auto& g : b.groups) all.push_back(g.get());
    b.superelement(1, all);
    ASSERT_TRUE(b.write(4, dir + "/geom.VQN")) << it::dump();
    std::string status = "READ";
    kalbro::interface_file::OPEN73(1, "", dir + "/geom", ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << it::dump();
    int ref = 0, st = -1;
    kalbro::interface_file::CSEL73(ref, st);
    ASSERT_EQ(st, 0) << it::dump();
    kf::test::CaptureMessages();
  }
  void TearDown() override {
    kf::test::ReleaseMessages();
    it::reset_all();
  }
  std::string dir;
};

}  // namespace

TEST_F(ElementLookup, PlateThroughItsThicknessAndAnEccentricShell) {
  std::array<double, 3> g{};
  ASSERT_EQ(kf::KBHXYZ(1, std::array<double, 4>{0, 0, 1, 0}, g), 0) << it::dump();
  EXPECT_NEAR(g[0], 50, 1e-9);
  EXPECT_NEAR(g[1], 50, 1e-9);
  EXPECT_NEAR(g[2], 5, 1e-9);  // half of the one thickness 10
  ASSERT_EQ(kf::KBHXYZ(2, std::array<double, 4>{-1, -1, 1, 0}, g), 0) << it::dump();
  EXPECT_NEAR(g[0], 100, 1e-9);
  EXPECT_NEAR(g[2], 5 + 5, 1e-9);  // eccentricity 5, node 2's thickness 10
  ASSERT_EQ(kf::KBHXYZ(2, std::array<double, 4>{1, -1, -1, 0}, g), 0);
  EXPECT_NEAR(g[2], 5 - 6, 1e-9);  // node 5: thickness 12
  int32_t status = 9;
  kf::KBELCO(1, std::array<double, 4>{1, 1, -1, 0}, g, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(g[0], 100, 1e-9);
  EXPECT_NEAR(g[2], -5, 1e-9);
}

TEST_F(ElementLookup, FailuresAreReportedAndLeaveTheResult) {
  std::array<double, 3> keep{7, 8, 9};
  EXPECT_EQ(kf::KBHXYZ(3, std::array<double, 4>{0, 0, 0, 0}, keep), 1);  // a beam
  EXPECT_EQ(keep, (std::array<double, 3>{7, 8, 9}));
  EXPECT_NE(kf::test::AllShownText().find("Element type is not handled by Kalbro."), std::string::npos);
  kf::test::Shown().clear();
  EXPECT_EQ(kf::KBHXYZ(9, std::array<double, 4>{0, 0, 0, 0}, keep), 1);  // no such element
  EXPECT_NE(kf::test::AllShownText().find("Could not find element among the GELMNT1 records"), std::string::npos);
  EXPECT_NE(kf::test::AllShownText().find("STATUS RETURNED FROM ROUTINE GRES73"), std::string::npos);
  kf::test::Shown().clear();
  EXPECT_EQ(kf::KBHXYZ(4, std::array<double, 4>{0, 0, 0, 0}, keep), 1);  // node list beyond the words
  EXPECT_EQ(keep, (std::array<double, 3>{7, 8, 9}));
}
