// Positions and node numbers of element points read from the records of a results file with
// plates and a 27-point hexahedron.
#include "fatigue/geometry/check_point_position_read.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/results_file_fixture.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/shapes/shape_functions.h"
#include "geometry_model_fixture.h"
#include "interface_file/record_read.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;
namespace ft = kalbro::fatigue::test;

namespace {

class PositionRead : public ::testing::Test {
protected:
    void SetUp() override {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        ASSERT_TRUE(ft::WriteGeometryModel(model, it::temp_dir() + "/positions")) << it::dump();
        ft::CaptureMessages();
        kf::GeometryCacheReset();
    }
    void TearDown() override {
        ft::ReleaseMessages();
        it::reset_all();
    }
    struct Answer {
        std::vector<float> positions = std::vector<float>(90, 0.0f);
        std::vector<int32_t> nodes = std::vector<int32_t>(30, 0);
        std::array<int32_t, 10> table{};
        int32_t count = -1, status = -9;
    };
    Answer Ask(int32_t element, std::string_view kind, std::string_view system) {
        Answer a;
        kf::KBCPOS(element, kind, 0, system, a.positions, a.nodes, a.table, a.count, a.status);
        return a;
    }
    // KBCPOS through the kept records gives what it gives reading them: outputs, status and
    // reports.
    void ExpectKeptAnswerAsRead(kf::CheckPointNodes& kept, int32_t element, std::string_view kind) {
        ft::Shown().clear();
        const Answer read = Ask(element, kind, "CURRENT-SUPERELEMENT");
        const std::string readReports = ft::AllShownText();
        ft::Shown().clear();
        Answer a;
        kf::KBCPOS(kept, element, kind, 0, "CURRENT-SUPERELEMENT", a.positions, a.nodes, a.table, a.count, a.status);
        EXPECT_EQ(a.status, read.status);
        EXPECT_EQ(a.count, read.count);
        EXPECT_EQ(a.table, read.table);
        EXPECT_EQ(a.nodes, read.nodes);
        EXPECT_EQ(a.positions, read.positions);
        EXPECT_EQ(ft::AllShownText(), readReports);
    }
    ft::GeometryModel model;
};

}  // namespace

TEST_F(PositionRead, HexahedronCornersAreItsCornerNodes) {
    const int first = model.hexahedron_first_node();
    for (std::string_view system : {"CURRENT-SUPERELEMENT", "HIGHEST-SUPERELEMENT"}) {
        SCOPED_TRACE(std::string(system));
        const Answer a = Ask(model.hexahedron(), "CORN-PNT", system);
        ASSERT_EQ(a.status, 0) << ft::AllShownText();
        ASSERT_EQ(a.count, 8);
        const int order[8] = {1, 3, 7, 5, 13, 15, 19, 17};
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(a.table[static_cast<std::size_t>(k)], order[k]);
            EXPECT_EQ(a.nodes[static_cast<std::size_t>(k)], 1000 + first - 1 + order[k]);
            const auto& p = kf::kHex20Nodes[static_cast<std::size_t>(order[k] - 1)];
            const auto x = ft::HexahedronPoint(p.a, p.b, p.c);
            for (int c = 0; c < 3; ++c)
                EXPECT_FLOAT_EQ(a.positions[static_cast<std::size_t>(3 * k + c)],
                                static_cast<float>(x[static_cast<std::size_t>(c)]));
        }
    }
}

TEST_F(PositionRead, PlatePointsComeFromTheStressPoints) {
    const Answer a = Ask(1, "STRS-PNT", "CURRENT-SUPERELEMENT");
    ASSERT_EQ(a.status, 0) << ft::AllShownText();
    ASSERT_EQ(a.count, 10);
    // Node table 1 2 1 4 3 per side; the plate's nodes are 1, 2, 5, 4 (external 1001, 1002, 1005, 1004).
    const int32_t external[10] = {1001, 1002, 1001, 1004, 1005, 1001, 1002, 1001, 1004, 1005};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(a.nodes[static_cast<std::size_t>(k)], external[k]) << k;
    // Point 3 is the centre of the lower surface, point 10 the last corner of the upper one.
    EXPECT_FLOAT_EQ(a.positions[6], 0.0f);
    EXPECT_FLOAT_EQ(a.positions[8], -1.0f);
    EXPECT_FLOAT_EQ(a.positions[27], ft::kGaussPoint);
    EXPECT_FLOAT_EQ(a.positions[29], 1.0f);
    // The mid-plane averages each point with its partner on the other side.
    const Answer mid = Ask(1, "MID-PLAN", "CURRENT-SUPERELEMENT");
    ASSERT_EQ(mid.status, 0);
    EXPECT_FLOAT_EQ(mid.positions[2], 0.0f);
    EXPECT_FLOAT_EQ(mid.positions[17], 0.0f);
}

TEST_F(PositionRead, FailuresAreReported) {
    // No such element.
    Answer a = Ask(77, "CORN-PNT", "CURRENT-SUPERELEMENT");
    EXPECT_NE(a.status, 0);
    EXPECT_EQ(a.count, 0);
    EXPECT_NE(ft::AllShownText().find("ERROR IN S/R KBCPOS WHEN READING ELEMENT DEFINITION"), std::string::npos);
    // A plate without a stress-point definition.
    ft::Shown().clear();
    a = Ask(2, "STRS-PNT", "CURRENT-SUPERELEMENT");
    EXPECT_NE(a.status, 0);
    EXPECT_NE(ft::AllShownText().find("ERROR IN S/R KBCPOS WHEN READING STRESS POINT DEF."), std::string::npos);
    EXPECT_NE(ft::AllShownText().find("INTERNAL ELEMENT NO :      2"), std::string::npos) << ft::AllShownText();
}

TEST_F(PositionRead, TransformationThatCannotBeReadIsReportedForTheHighestSystem) {
    // The record exists but has no key 1: positions in the highest superelement's system
    // cannot be given; those in the current one still can.
    ft::GeometryModel keyed;
    keyed.transformation_key = 2;
    it::reset_all();
    ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
    ASSERT_TRUE(ft::WriteGeometryModel(keyed, it::temp_dir() + "/keyed")) << it::dump();
    kf::GeometryCacheReset();
    const Answer current = Ask(keyed.hexahedron(), "CORN-PNT", "CURRENT-SUPERELEMENT");
    EXPECT_EQ(current.status, 0) << ft::AllShownText();
    ft::Shown().clear();
    const Answer highest = Ask(keyed.hexahedron(), "CORN-PNT", "HIGHEST-SUPERELEMENT");
    EXPECT_NE(highest.status, 0);
    EXPECT_NE(ft::AllShownText().find("ERROR IN S/R KBCPOS WHEN READING SUPERELEMENT TRANSFORMATION"),
              std::string::npos)
        << ft::AllShownText();
}

TEST_F(PositionRead, KeptNodesAnswerAsReadOnesAndHoldEachNodeOnce) {
    // The plates share the nodes of their common edges; the hexahedron has its own twenty.
    const int plates = model.plates();
    const std::size_t grid = static_cast<std::size_t>((model.nx + 1) * (model.ny + 1)), hexahedron = 20;
    kf::CheckPointNodes kept;
    for (int pass = 0; pass < 2; ++pass) {
        for (int element = 1; element <= model.hexahedron(); ++element) {
            if (element > plates && element < model.hexahedron()) continue;
            for (std::string_view kind : {"CORN-PNT", "STRS-PNT", "MID-PLAN"}) {
                SCOPED_TRACE(std::to_string(pass) + " " + std::to_string(element) + " " + std::string(kind));
                ExpectKeptAnswerAsRead(kept, element, kind);
            }
        }
        EXPECT_EQ(kept.read.size(), grid + hexahedron);
    }
    // What is kept is what the node records hold.
    const Answer corner = Ask(model.hexahedron(), "CORN-PNT", "CURRENT-SUPERELEMENT");
    ASSERT_EQ(corner.status, 0);
    const auto node = kept.read.find(model.hexahedron_first_node());
    ASSERT_NE(node, kept.read.end());
    EXPECT_EQ(node->second.external, corner.nodes[0]);
    EXPECT_FLOAT_EQ(static_cast<float>(node->second.x), corner.positions[0]);
    EXPECT_FLOAT_EQ(static_cast<float>(node->second.z), corner.positions[2]);
}

TEST_F(PositionRead, ElementRecordsOfAPrintsIndexAnswerAsReadOnes) {
    // The element records as a print's element number index keeps them from its build: the
    // GELMNT1 words of the plates, by internal number; the hexahedron's is not kept and is read.
    kf::ElementNumberIndex index;
    index.built = true;
    index.elementStart.assign(1, 0);
    std::vector<float> buf(1100, 0.0f);
    for (int element = 1; element <= model.plates(); ++element) {
        int nw = 0, st = 0;
        const int key[1] = {element};
        kalbro::interface_file::GRES73("GELMNT1", nw, key, 1, buf, 1100, st);
        ASSERT_EQ(st, 0) << element;
        index.elementWords.insert(index.elementWords.end(), buf.begin(), buf.begin() + nw);
        index.elementStart.push_back(index.elementWords.size());
    }
    kf::CheckPointNodes kept;
    kept.elements = &index;
    for (int element = 1; element <= model.hexahedron(); ++element) {
        if (element > model.plates() && element < model.hexahedron()) continue;
        EXPECT_EQ(kf::KeptElementRecord(index, element).empty(), element > model.plates()) << element;
        for (std::string_view kind : {"CORN-PNT", "STRS-PNT", "MID-PLAN", "SURF-PNT"}) {
            SCOPED_TRACE(std::to_string(element) + " " + std::string(kind));
            ExpectKeptAnswerAsRead(kept, element, kind);
        }
    }
    // The kept words are the ones used: plate 1 kept with its first two nodes swapped gives its
    // first two corner nodes swapped.
    const Answer plate = Ask(1, "CORN-PNT", "CURRENT-SUPERELEMENT");
    ASSERT_EQ(plate.status, 0);
    std::swap(index.elementWords[index.elementStart[0] + 5], index.elementWords[index.elementStart[0] + 6]);
    Answer swapped;
    kf::KBCPOS(kept, 1, "CORN-PNT", 0, "CURRENT-SUPERELEMENT", swapped.positions, swapped.nodes, swapped.table,
               swapped.count, swapped.status);
    ASSERT_EQ(swapped.status, 0);
    // The element's first node (the first corner's) and its second trade places everywhere.
    const int32_t first = plate.nodes[0], second = swapped.nodes[0];
    EXPECT_NE(second, first);
    std::vector<int32_t> expected = plate.nodes;
    for (int32_t& n : expected) n = n == first ? second : (n == second ? first : n);
    EXPECT_EQ(swapped.nodes, expected);
}
