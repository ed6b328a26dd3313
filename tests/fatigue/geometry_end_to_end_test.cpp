// The element geometry end to end on a results file with plates and a 27-point hexahedron:
// the stress records of every result case read into the largest record buffer, turned into
// element stress arrays and extrapolated to the corners, which carry the stress field there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../interface_file/fixture.cpp"  // NOLINT(bugprone-suspicious-include)
#include "fatigue/check_point_stresses.h"
#include "fatigue/element_catalogue.h"
#include "fatigue/element_lookup.h"
#include "fatigue/element_point_stresses.h"
#include "fatigue/stress_record_read.h"
#include "geometry_model_fixture.h"
#include "geometry_test_support.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;
namespace ft = kalbro::fatigue::test;

namespace {

class GeometryEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    it::reset_all();
    ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
    ASSERT_TRUE(ft::WriteGeometryModel(model, it::temp_dir() + "/model")) << it::dump();
    ft::CaptureMessages();
    kf::GeometryCacheReset();
  }
  void TearDown() override {
    ft::ReleaseMessages();
    it::reset_all();
  }
  ft::GeometryModel model;
};

struct Corner {
  int point;                      // stress point that receives the corner value
  std::array<double, 3> position;
};

// Every result case of the element through the record buffer, the stress array and the corner
// extrapolation; the corners must hold the field there times the case's factor.
void CheckCorners(int element, int type, const std::vector<Corner>& corners) {
  const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
  kf::StressRecordCall call;
  call.components = 6;
  call.parts_minus_1 = 1;
  call.slots = slots;
  call.kind = "CORN-PNT";
  kf::StressPointDefinition d;
  std::vector<float> buffer(kf::kRvstressBufferWords);
  std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords), out(kf::kElementStressWords);
  for (int k = 1; k <= ft::kResultCases; ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    call.first_case = call.first_frequency = (k == 1) ? 1 : 0;
    int nw = 0, st = 0;
    const int keys[2] = {k, element};
    kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
    ASSERT_EQ(st, 0) << it::dump();
    int32_t read_type = 0;
    ASSERT_EQ(kf::KBGLB(call, buffer, nw, main, lt, d, read_type), 0) << ft::AllShownText();
    ASSERT_EQ(read_type, type);
    if (k == 1) {
      ASSERT_EQ(kf::ReadElementExtrapolation(element, 1, 0, d, kf::ExtrapolationCache()), 0) << ft::AllShownText();
    }
    int32_t count = 0;
    ASSERT_EQ(kf::ElementPointStresses(kf::ExtrapolationCache(), "CORN-PNT", "BOTH", 12, 1, 0, main, out, count), 0)
        << ft::AllShownText();
    const auto f = ft::CaseFactor(k);
    for (const Corner& c : corners)
      for (int comp = 0; comp < 6; ++comp) {
        const double s = ft::StressField(c.position[0], c.position[1], c.position[2], comp);
        const std::size_t w = static_cast<std::size_t>((c.point - 1) * 12 + 2 * comp);
        EXPECT_NEAR(out[w], f[0] * s, 1e-5 * std::fabs(s) * 4) << c.point << " " << comp;
        EXPECT_NEAR(out[w + 1], f[1] * s, 1e-5 * std::fabs(s) * 4) << c.point << " " << comp;
      }
  }
}

}  // namespace

TEST_F(GeometryEndToEnd, PlateCornersOfEveryResultCase) {
  // Corner stress points 1, 2, 4, 5 of each surface (z = -5 and +5).
  std::vector<Corner> corners;
  const int points[4] = {1, 2, 4, 5};
  const double xy[4][2] = {{0, 0}, {100, 0}, {0, 100}, {100, 100}};
  for (int side = 0; side < 2; ++side)
    for (int q = 0; q < 4; ++q) corners.push_back({points[q] + 5 * side, {xy[q][0], xy[q][1], side ? 5.0 : -5.0}});
  CheckCorners(1, 24, corners);
}

TEST_F(GeometryEndToEnd, HexahedronWithTwentySevenStressPoints) {
  // The record is 5 + 27 * 6 * 2 = 329 words: the whole of it must be used.
  std::vector<float> buffer(kf::kRvstressBufferWords);
  int nw = 0, st = 0;
  const int keys[2] = {1, model.hexahedron()};
  kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(nw, kf::kElementStressWords);
  // Grid corners (I, J, K in {1, 3}) are the stress points 1, 3, 7, 9, 19, 21, 25, 27.
  std::vector<Corner> corners;
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        corners.push_back({1 + 2 * i + 6 * j + 18 * k, ft::HexahedronPoint(i ? 1 : -1, j ? 1 : -1, k ? 1 : -1)});
  CheckCorners(model.hexahedron(), 20, corners);
}

TEST_F(GeometryEndToEnd, ElementsOfTheFileMapNaturalCoordinates) {
  // The hexahedron's centre and a plate's top-surface corner.
  std::array<double, 3> g{};
  ASSERT_EQ(kf::KBHXYZ(model.hexahedron(), std::array<double, 4>{0.5, -0.5, 0.25, 0}, g), 0) << ft::AllShownText();
  const auto h = ft::HexahedronPoint(0.5, -0.5, 0.25);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(g[static_cast<std::size_t>(i)], h[static_cast<std::size_t>(i)], 1e-9);
  ASSERT_EQ(kf::KBHXYZ(4, std::array<double, 4>{1, 1, 1, 0}, g), 0);
  EXPECT_NEAR(g[0], 200, 1e-9);
  EXPECT_NEAR(g[1], 200, 1e-9);
  EXPECT_NEAR(g[2], 5, 1e-9);
}
