// The coordinates the result prints show for the highest superelement: points are stored in the
// current superelement's system, and the inverse of the results file's transformation (which
// takes top-level points into the superelement) brings them back to the top level.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "application/prints/result_prints.h"
#include "application/shell/settings/coordinate_transforms.h"
#include "common/results_file_fixture.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"

namespace it = kalbro::interface_file::test;

namespace kalbro::application {
namespace {

class TopLevel : public ::testing::Test {
protected:
    void SetUp() override {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
    }
    void TearDown() override { it::reset_all(); }
    // A results file with one node and the transformation record (two leading words, then the
    // 4 x 4 matrix in column order), connected as the current superelement.
    void Open(const std::vector<float>& rsuptran) {
        const std::string dir = it::temp_dir();
        it::VqnBuilder b;
        auto& gcoord = b.group("GCOORD", 21, {1, 1, 1}, {1, 0, 0});
        b.add(gcoord, {1, 0, 0}, it::words({0, 1, 0, 0, 0}));
        auto& g = b.group("RSUPTRAN", 21, {1, 1, 1}, {1, 0, 0});
        b.add(g, {1, 0, 0}, it::words(rsuptran));
        std::vector<it::Group*> all;
        for (auto& group : b.groups) all.push_back(group.get());
        b.superelement(1, all);
        ASSERT_TRUE(b.write(4, dir + "/turned.VQN")) << it::dump();
        std::string status = "READ";
        interface_file::OPEN73(1, "", dir + "/turned", ".VQN", status);
        ASSERT_EQ(status, "RESULTS") << it::dump();
        int ref = 0, st = -1;
        interface_file::CSEL73(ref, st);
        ASSERT_EQ(st, 0) << it::dump();
    }
};

TEST_F(TopLevel, AStoredPointComesBackInTheTopLevelSystem) {
    // A 90-degree turn about z, a scale of 2 in z and the move (10, 20, 30).
    Open({0, 1, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1});
    // A hotspot entered at the top-level point (3, 4, 5) is stored as T (3, 4, 5).
    std::array<double, 16> t{}, inverse{};
    ASSERT_EQ(KBCTRD(t, inverse), 0);
    const std::array<double, 4> top{3, 4, 5, 1};
    std::array<double, 4> stored{};
    KBMXVC(4, t, top, stored);
    const std::array<double, 3> shown = TopLevelCoordinates(std::array<double, 3>{stored[0], stored[1], stored[2]});
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(shown[i], top[i], 1e-5) << i;
    // Not the stored point taken through the transformation once more.
    std::array<double, 4> twice{};
    KBMXVC(4, t, stored, twice);
    EXPECT_GT(std::abs(twice[0] - shown[0]) + std::abs(twice[1] - shown[1]), 1.0);
}

TEST_F(TopLevel, WithoutATransformationThePointStays) {
    Open({0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const std::array<double, 3> shown = TopLevelCoordinates(std::array<double, 3>{1.5, -2.0, 7.25});
    EXPECT_NEAR(shown[0], 1.5, 1e-12);
    EXPECT_NEAR(shown[1], -2.0, 1e-12);
    EXPECT_NEAR(shown[2], 7.25, 1e-12);
}

}  // namespace
}  // namespace kalbro::application
