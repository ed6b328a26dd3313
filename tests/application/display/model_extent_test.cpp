// The scan of the model in the results file for the result display: the window round the nodes
// (node numbers with no record skipped, a one-node model's window of zero size), the distinct
// shell thicknesses, and the answers when there are no nodes or no thickness records.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "application/display/results_gathering.h"
#include "common/environment_test_support.h"
#include "common/results_file_fixture.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/toolkit.h"

namespace kalbro::application {
namespace {

namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;

struct Node {
    int number;
    float x, y, z;
};

// A results file of the nodes (GNODE and GCOORD under their numbers) and the thicknesses (GELTH
// under 1, 2, ...; none: no GELTH group), opened and its superelement selected.
void OpenResults(const std::vector<Node>& nodes, const std::vector<float>& thicknesses, const char* stem) {
    it::reset_all();
    ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
    it::VqnBuilder b;
    int highest = 1;
    for (const Node& n : nodes) highest = std::max(highest, n.number);
    auto& gnode = b.group("GNODE", 31, {highest, 1, 1}, {highest, 0, 0});
    auto& gcoord = b.group("GCOORD", 21, {highest, 1, 1}, {highest, 0, 0});
    for (const Node& n : nodes) {
        b.add(gnode, {n.number, 0, 0}, it::words({0, float(100 + n.number), float(n.number), 6}));
        b.add(gcoord, {n.number, 0, 0}, it::words({0, float(n.number), n.x, n.y, n.z}));
    }
    if (!thicknesses.empty()) {
        const int count = static_cast<int>(thicknesses.size());
        auto& gelth = b.group("GELTH", 21, {count, 1, 1}, {count, 0, 0});
        for (int k = 1; k <= count; ++k)
            b.add(gelth, {k, 0, 0}, it::words({0, float(k), thicknesses[static_cast<std::size_t>(k - 1)]}));
    }
    std::vector<it::Group*> all;
    for (auto& g : b.groups) all.push_back(g.get());
    b.superelement(1, all);
    const std::string dir = it::temp_dir();
    ASSERT_TRUE(b.write(4, dir + "/" + stem + ".VQN")) << it::dump();
    std::string status = "READ";
    interface_file::OPEN73(1, "", dir + "/" + stem, ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << it::dump();
    int ref = 0, st = -1;
    interface_file::CSEL73(ref, st);
    ASSERT_EQ(st, 0);
    et::Messages::Install();
    et::Messages::Clear();
}

TEST(ModelExtent, TheWindowIsTheCubeOfTheDiagonalRoundTheCentre) {
    // Nodes only from number 2 on, number 4 without a record.
    OpenResults({{2, 0, 0, 0}, {3, 3, 0, 0}, {5, 3, 4, 12}}, {10, 12, 10}, "extent");
    std::array<float, 6> window{};
    std::int32_t status = -9;
    KBMEXT(window, status);
    EXPECT_EQ(status, 0) << et::Messages::Text();
    EXPECT_NE(et::Messages::Text().find("Number of Nodes......... :      3"), std::string::npos)
        << et::Messages::Text();
    // The box 3 x 4 x 12 has the diagonal 13.
    const std::array<float, 6> expected = {1.5f - 6.5f, 1.5f + 6.5f, 2 - 6.5f, 2 + 6.5f, 6 - 6.5f, 6 + 6.5f};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(window[i], expected[i]) << i;
    // Two records of equal thickness make one entry.
    EXPECT_EQ(TheModelExtent().thicknesses, (std::vector<float>{10, 12}));
}

TEST(ModelExtent, OneNodeGivesAWindowOfNoSize) {
    OpenResults({{1, 5, 6, 7}}, {}, "onenode");
    std::array<float, 6> window{};
    std::int32_t status = -9;
    KBMEXT(window, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(et::Messages::Text().find("Number of Nodes......... :      1"), std::string::npos)
        << et::Messages::Text();
    EXPECT_EQ(window, (std::array<float, 6>{5, 5, 6, 6, 7, 7}));
    // Without GELTH records the thickness list is empty, not a count of unread entries.
    EXPECT_TRUE(TheModelExtent().thicknesses.empty());
}

TEST(ModelExtent, NoNodesIsAnError) {
    OpenResults({}, {8}, "nonodes");
    std::array<float, 6> window{};
    std::int32_t status = -9;
    KBMEXT(window, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(et::Messages::Text().find("Error......................No nodes found"), std::string::npos)
        << et::Messages::Text();
}

}  // namespace
}  // namespace kalbro::application
