// Element-type tables: lookups, edge cases and self-consistency of the data.
#include "support/messages/element_types.h"

#include <gtest/gtest.h>

#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kalbro::support {
namespace {

// Every defined type with its expected attributes, written out independently
// of the data tables: type, nodes, dimension, family, display lines, drawing
// class, boundary-list kind.
enum class Boundary { None, InOrder, Interleaved, TwoSides, Faces, SystemError, Empty };
// A node count of 0 or -1 is a real table value (types 22 and 70), not a gap. Zero lines means
// that ELTCNT answers status -2, and faces is filled only for solids that have a face list.
struct Expected {
    int type, nodes, dimension, family, lines, drawing_class;
    Boundary boundary;
    int faces;
};
// Types 100 to 163 are not listed, because their values follow from the type number; tests that
// need them add a loop of their own. A new type needs a row here, or
// EveryNumberIsKnownOnlyWhenListed fails.
const Expected kExpected[] = {
    {2, 2, 1, 0, 0, 0, Boundary::None, 0},         {3, 3, 2, 1, 3, 1, Boundary::InOrder, 0},
    {5, 4, 2, 0, 0, 1, Boundary::None, 0},         {6, 6, 2, 1, 3, 1, Boundary::Interleaved, 0},
    {8, 8, 2, 1, 6, 1, Boundary::Interleaved, 0},  {9, 4, 2, 1, 4, 1, Boundary::InOrder, 0},
    {10, 2, 1, 8, 1, 0, Boundary::None, 0},        {11, 1, 0, 10, 0, 0, Boundary::None, 0},
    {12, 2, 1, 10, 0, 0, Boundary::None, 0},       {13, 2, 1, 12, 0, 0, Boundary::None, 0},
    {15, 2, 1, 9, 1, 0, Boundary::None, 0},        {16, 2, 1, 0, 1, 0, Boundary::None, 0},
    {17, 2, 1, 0, 1, 0, Boundary::None, 0},        {18, 1, 0, 11, 0, 0, Boundary::None, 0},
    {19, 1, 0, 12, 0, 0, Boundary::None, 0},       {20, 20, 3, 5, 24, 6, Boundary::Faces, 6},
    {21, 8, 3, 5, 12, 6, Boundary::Faces, 6},      {22, 0, 3, 0, 0, 0, Boundary::SystemError, 0},
    {23, 3, 1, 9, 1, 0, Boundary::None, 0},        {24, 4, 2, 2, 4, 1, Boundary::InOrder, 0},
    {25, 3, 2, 2, 3, 1, Boundary::InOrder, 0},     {26, 6, 2, 2, 3, 1, Boundary::Interleaved, 0},
    {27, 6, 2, 3, 3, 1, Boundary::Interleaved, 0}, {28, 8, 2, 2, 6, 1, Boundary::InOrder, 0},
    {29, 8, 2, 3, 6, 1, Boundary::InOrder, 0},     {30, 15, 3, 5, 15, 5, Boundary::Faces, 5},
    {31, 10, 3, 5, 6, 4, Boundary::Faces, 4},      {32, 6, 3, 5, 9, 5, Boundary::Faces, 5},
    {33, 4, 3, 5, 6, 4, Boundary::Faces, 4},       {34, 6, 2, 13, 3, 1, Boundary::Interleaved, 0},
    {35, 8, 2, 13, 6, 1, Boundary::InOrder, 0},    {36, 18, 3, 4, 24, 6, Boundary::Faces, 6},
    {37, 15, 3, 4, 24, 5, Boundary::Faces, 5},     {38, 12, 3, 4, 24, 4, Boundary::Faces, 4},
    {40, 2, 1, 11, 0, 0, Boundary::None, 0},       {41, 3, 2, 7, 0, 1, Boundary::InOrder, 0},
    {42, 4, 2, 7, 0, 1, Boundary::InOrder, 0},     {43, 6, 2, 7, 0, 1, Boundary::Interleaved, 0},
    {44, 8, 2, 7, 0, 1, Boundary::Interleaved, 0}, {45, 1, 1, 0, 0, 0, Boundary::None, 0},
    {46, 2, 1, 0, 0, 0, Boundary::None, 0},        {47, 1, 1, 0, 0, 0, Boundary::None, 0},
    {51, 2, 1, 0, 0, 0, Boundary::None, 0},        {52, 4, 1, 0, 0, 0, Boundary::None, 0},
    {55, 6, 1, 6, 0, 0, Boundary::None, 0},        {56, 8, 2, 6, 0, 2, Boundary::TwoSides, 0},
    {57, 16, 2, 6, 0, 2, Boundary::TwoSides, 0},   {58, 18, 2, 6, 0, 2, Boundary::TwoSides, 0},
    {59, 3, 2, 2, 3, 1, Boundary::InOrder, 0},     {60, 4, 2, 2, 4, 1, Boundary::InOrder, 0},
    {61, 9, 2, 2, 6, 1, Boundary::InOrder, 0},     {70, -1, -1, 14, 0, 0, Boundary::Empty, 0},
};

// Messages shown through the environment, recorded line by line.
std::vector<std::string>& shown() {
    // Created at first use and shared by the message handler and the tests. It lives as long as
    // the process, so SetUp has to empty it.
    static std::vector<std::string> lines;
    return lines;
}

class ElementTypes : public ::testing::Test {
protected:
    // The recording handler is installed before the message calls, and the list is emptied last,
    // so that a test finds only the messages it caused itself.
    void SetUp() override {
        SupportServices services = LineModeServices();
        services.AIMSGS = [](int code, int, std::string_view text) {
            // Only lines with code -1 are recorded, without trailing blanks. For a line of blanks
            // find_last_not_of gives npos, npos + 1 wraps to 0, and an empty line is stored.
            if (code == -1) shown().emplace_back(text.substr(0, text.find_last_not_of(' ') + 1));
        };
        InstallSupportServices(services);
        MSGINI(6, 5, 2);
        MSGDSU(2);
        shown().clear();
    }
    // Puts the plain line-mode services back, so that later tests do not record into this list.
    void TearDown() override { InstallSupportServices(LineModeServices()); }
};

bool shown_contains(std::string_view text) {
    for (const auto& line : shown())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The last three stand for the variable-node family: 100 has no optional node, 117 has two (17 =
// 16 + 1) and 163 has all six. Type 22 is left out because asking for its faces ends the program.
const int kSolids[] = {20, 21, 30, 31, 32, 33, 36, 37, 38, 100, 117, 163};

// Returns the nodes of one display line and fails the calling test when the status is not 0.
std::vector<int> line_of(int type, int line) {
    int count = -99, status = -99;
    int nodes[3] = {0, 0, 0};
    ELLINE(type, line, count, nodes, status);
    EXPECT_EQ(status, 0) << "type " << type << " line " << line;
    // EXPECT does not stop the test, so the count is limited to 0 to 3 before it is used; a wrong
    // count, even the starting -99, cannot read past the array.
    return std::vector<int>(nodes, nodes + std::max(0, std::min(count, 3)));
}

// Works as line_of does, for one side of the boundary list. Eight entries are enough for the faces
// and outlines asked for here, such as the 8-node face of type 20.
std::vector<int> face_of(int type, int side) {
    int count = -99, status = -99;
    int nodes[8] = {};
    ELBNSD(type, side, count, nodes, status);
    EXPECT_EQ(status, 0);
    return std::vector<int>(nodes, nodes + std::max(0, std::min(count, 8)));
}

int face_count(int type) {
    for (const auto& e : kExpected)
        if (e.type == type) return e.faces;
    return 6;  // the variable-node solids have the six faces of type 20
}

std::set<std::pair<int, int>> display_edges(int type) {
    std::set<std::pair<int, int>> edges;
    int lines = 0, status = 0;
    ELTCNT(type, lines, status);
    for (int l = 1; l <= lines; ++l) {
        const auto nodes = line_of(type, l);
        for (std::size_t i = 1; i < nodes.size(); ++i)
            edges.insert({std::min(nodes[i - 1], nodes[i]), std::max(nodes[i - 1], nodes[i])});
    }
    return edges;
}

TEST_F(ElementTypes, EveryNumberIsKnownOnlyWhenListed) {
    std::set<int> defined;
    for (const auto& e : kExpected) defined.insert(e.type);
    // The range runs past both ends of the known numbers and through the gaps between them, such
    // as 4, 7 and 39.
    for (int type = -5; type <= 200; ++type) {
        int status = 99;
        ELTCHK(type, status);
        // A number is known when it has a row in the table or belongs to the variable-node solids
        // 100 to 163.
        const bool expected = defined.count(type) || (type >= 100 && type <= 163);
        EXPECT_EQ(status, expected ? 0 : -1) << "type " << type;
    }
}

TEST_F(ElementTypes, AttributesOfEveryDefinedType) {
    for (const auto& e : kExpected) {
        SCOPED_TRACE("type " + std::to_string(e.type));
        int value = -99, status = -99;
        ELNNOD(e.type, value, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(value, e.nodes);
        ELTDIM(e.type, value, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(value, e.dimension);
        ELTKND(e.type, value, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(value, e.family);
        ELTCNT(e.type, value, status);
        EXPECT_EQ(value, e.lines);
        // A type without lines is still a known type, so it gets -2 and not the -1 of an unknown
        // number.
        EXPECT_EQ(status, e.lines > 0 ? 0 : -2);
        ELDRWK(e.type, value);
        EXPECT_EQ(value, e.drawing_class);
        if (e.lines > 0) {  // the line list holds exactly the counted lines
            int count = 0;
            ELLNOD(e.type, e.lines, count, status);
            EXPECT_EQ(status, 0);
            ELLNOD(e.type, e.lines + 1, count, status);
            EXPECT_EQ(status, -3);
        }
    }
}

TEST_F(ElementTypes, UnknownTypesGiveZeroValuesAndStatusMinusOne) {
    // These are gaps in the numbering and the neighbours of the valid ranges, such as 99 and 164
    // around the variable-node solids.
    for (int type : {-1, 0, 1, 4, 7, 14, 39, 48, 50, 53, 54, 62, 69, 71, 99, 164, 1000}) {
        SCOPED_TRACE(type);
        // 77 is put back before each call that also gives a status, so a 0 afterwards was written
        // by that call and not left by the one before.
        int value = 77, status = 0;
        ELNNOD(type, value, status);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(status, -1);
        value = 77;
        ELTDIM(type, value, status);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(status, -1);
        value = 77;
        ELTKND(type, value, status);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(status, -1);
        value = 77;
        ELTCNT(type, value, status);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(status, -1);
        // ELDRWK gives no status. Its 0 stands for an unknown type as well as for known types such
        // as 2, so a caller cannot tell them apart by this value.
        ELDRWK(type, value);
        EXPECT_EQ(value, 0);
        // Unlike the attribute calls above, ELLNOD and ELBNSD do not set the count to zero for an
        // unknown type.
        int count = 55;
        ELLNOD(type, 1, count, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(count, 55);  // left untouched
        int nodes[8] = {};
        ELBNSD(type, 1, count, nodes, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(count, 55);
    }
}

TEST_F(ElementTypes, VariableNodeSolids) {
    struct Case {
        int type, nodes;
    } cases[] = {{100, 21}, {101, 22}, {102, 22}, {132, 22}, {163, 27}, {131, 26}};
    // Each set bit of type - 100 adds one node to the basic 21. Type 132 has one bit (32) and 22
    // nodes, 131 has five (31) and 26, and 163 has six (63) and 27.
    for (const auto& c : cases) {
        int count = 0, status = -9;
        ELNNOD(c.type, count, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(count, c.nodes) << c.type;
    }
    // Node count 21 + set bits of (type - 100) for the whole family.
    for (int type = 100; type <= 163; ++type) {
        int count = 0, status = -9, value = 0;
        ELNNOD(type, count, status);
        EXPECT_EQ(count, 21 + std::popcount(unsigned(type - 100)));
        ELTDIM(type, value, status);
        EXPECT_EQ(value, 3);
        ELTKND(type, value, status);
        EXPECT_EQ(value, 5);
        ELDRWK(type, value);
        EXPECT_EQ(value, 6);
        int base = 0;
        // The whole family shares the base type 100. Outside it a number is its own base, as 99
        // and 164 show below.
        ELTBAS(type, base);
        EXPECT_EQ(base, 100);
    }
    int base = 0;
    ELTBAS(99, base);
    EXPECT_EQ(base, 99);
    ELTBAS(164, base);
    EXPECT_EQ(base, 164);
}

TEST_F(ElementTypes, OptionalNodesOfDisplayLines) {
    int count = 0, status = 0;
    ELLNOD(102, 17, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(line_of(102, 17), (std::vector<int>{10, 21, 11}));
    ELLNOD(102, 13, count, status);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(line_of(102, 13), (std::vector<int>{8, 4}));
    // Type 163 has every optional node: node 25 keeps number 25, 26 stays 26.
    EXPECT_EQ(line_of(163, 13), (std::vector<int>{8, 25, 4}));
    EXPECT_EQ(line_of(163, 24), (std::vector<int>{14, 26, 18}));
    // Type 100 has none: every optional line has two nodes.
    for (int l = 13; l <= 24; ++l) {
        ELLNOD(100, l, count, status);
        EXPECT_EQ(count, 2);
    }
    // Every node of every line is a node of the element.
    for (int type = 100; type <= 163; ++type) {
        int nodes = 0;
        ELNNOD(type, nodes, status);
        for (int l = 1; l <= 24; ++l) {
            int n = 0;
            ELLNOD(type, l, n, status);
            const auto list = line_of(type, l);
            // ELLNOD and ELLINE must agree on the length of each line, and renumbering must not
            // lead past the node count of the type.
            EXPECT_EQ(int(list.size()), n);
            for (int node : list) EXPECT_TRUE(node >= 1 && node <= nodes) << type << " " << l;
        }
    }
}

TEST_F(ElementTypes, LineNumbersOutOfRangeAndTypesWithoutLines) {
    int count = 9, status = 0;
    int nodes[3] = {};
    // These four types have no display lines, but ELLNOD and ELLINE treat every line number as out
    // of range (-3, count 0). The -2 comes only from ELTCNT.
    for (int type : {41, 42, 43, 44}) {
        ELTCNT(type, count, status);
        EXPECT_EQ(status, -2);
        for (int line : {-1, 0, 1, 2, 3}) {
            ELLNOD(type, line, count, status);
            EXPECT_EQ(status, -3);
            EXPECT_EQ(count, 0);
            ELLINE(type, line, count, nodes, status);
            EXPECT_EQ(status, -3);
        }
    }
    ELLNOD(2, 1, count, status);  // no lines and no line length
    EXPECT_EQ(status, -2);
    ELLNOD(20, 25, count, status);
    EXPECT_EQ(status, -3);
    ELLNOD(20, 0, count, status);
    EXPECT_EQ(status, -3);
    ELLNOD(20, 24, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 2);
}

TEST_F(ElementTypes, Type70) {
    int value = 0, status = 0;
    ELNNOD(70, value, status);
    // Here -1 is the table value for the nodes and the dimension, with status 0, so a caller must
    // test the status and not the value.
    EXPECT_EQ(value, -1);
    EXPECT_EQ(status, 0);
    ELTDIM(70, value, status);
    EXPECT_EQ(value, -1);
    ELTKND(70, value, status);
    EXPECT_EQ(value, 14);
    ELTCNT(70, value, status);
    EXPECT_EQ(status, -2);
    ELDRWK(70, value);
    EXPECT_EQ(value, 0);
    int count = 5;
    int nodes[8] = {};
    ELBNSD(70, 1, count, nodes, status);
    // The boundary list exists but is empty: status 0 with count 0, whereas types without a list
    // give status 1.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, 0);
}

TEST_F(ElementTypes, BoundaryListsOfSurfaceTypes) {
    // Types with midside nodes either keep the number order (61) or place each midside node
    // between its corners (8 gives 1, 5, 2, 6 and so on). Type 61 leaves out its ninth node. Types
    // 56 to 58 have two sides, and 58 leaves out nodes 9 and 18.
    struct Case {
        int type, side;
        std::vector<int> nodes;
    } cases[] = {
        {61, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {8, 1, {1, 5, 2, 6, 3, 7, 4, 8}},
        {6, 3, {1, 4, 2, 5, 3, 6}},
        {43, 1, {1, 4, 2, 5, 3, 6}},
        {3, 1, {1, 2, 3}},
        {42, 9, {1, 2, 3, 4}},
        {56, 1, {1, 2, 3, 4}},
        {56, 2, {5, 6, 7, 8}},
        {57, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {57, 2, {9, 10, 11, 12, 13, 14, 15, 16}},
        {58, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {58, 2, {10, 11, 12, 13, 14, 15, 16, 17}},
        {58, 7, {10, 11, 12, 13, 14, 15, 16, 17}},
    };
    // The side number does not matter for a plain surface, so type 42 accepts side 9. For the
    // two-sided types 1 is the first side, and 58 with side 7 gives the same nodes as side 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<int> nodes(20, 0);
        int count = 0, status = -9;
        ELBNSD(c.type, c.side, count, nodes, status);
        EXPECT_EQ(status, 0);
        // The list is cut to the reported count, so the comparison checks the count and the nodes
        // together.
        nodes.resize(std::size_t(std::max(count, 0)));
        EXPECT_EQ(nodes, c.nodes);
    }
    // Types without boundary list: status 1, count = node count, nodes untouched.
    for (const auto& e : kExpected) {
        if (e.boundary != Boundary::None) continue;
        // The -7 is no node number, so it shows that the array was not written.
        int nodes[8] = {-7, -7, -7, -7, -7, -7, -7, -7};
        int count = 0, status = 0;
        ELBNSD(e.type, 1, count, nodes, status);
        EXPECT_EQ(status, 1) << e.type;
        EXPECT_EQ(count, e.nodes);
        EXPECT_EQ(nodes[0], -7);
    }
}

// On a closed surface with all faces turning the same way, two neighbouring faces run along their
// common edge in opposite directions. A face 1, 2, 3 gives 1->2, 2->3 and 3->1, so another face
// must hold 2->1.
TEST_F(ElementTypes, SolidFacesFormClosedConsistentlyOrientedSurfaces) {
    for (int type : kSolids) {
        SCOPED_TRACE(type);
        std::map<std::pair<int, int>, int> directed;
        for (int side = 1; side <= face_count(type); ++side) {
            const auto face = face_of(type, side);
            ASSERT_GE(face.size(), 3u);
            // The modulo joins the last node to the first. Without it the closing edge of each
            // face would be missing and its partner would be reported as unpaired.
            for (std::size_t i = 0; i < face.size(); ++i) ++directed[{face[i], face[(i + 1) % face.size()]}];
        }
        for (const auto& [edge, n] : directed) {
            // An edge found twice in the same direction means a repeated face or one listed the
            // wrong way round.
            EXPECT_EQ(n, 1) << edge.first << "->" << edge.second << " occurs " << n << " times";
            // A missing reverse means a hole in the surface or a wrong node number in one of the
            // two faces.
            const auto reverse = directed.find({edge.second, edge.first});
            EXPECT_TRUE(reverse != directed.end() && reverse->second == 1)
                << "reverse of " << edge.first << "->" << edge.second;
        }
    }
}

TEST_F(ElementTypes, FaceAndOutlineEdgesAreDisplayEdges) {
    for (int type : kSolids) {
        SCOPED_TRACE(type);
        // The face lists and the display lines are separate answers of the tables; this ties them
        // together, so a change to one that does not fit the other fails here.
        const auto edges = display_edges(type);
        for (int side = 1; side <= face_count(type); ++side) {
            const auto face = face_of(type, side);
            for (std::size_t i = 0; i < face.size(); ++i) {
                const int a = face[i], b = face[(i + 1) % face.size()];
                EXPECT_TRUE(edges.count({std::min(a, b), std::max(a, b)})) << "face " << side << " " << a << "-" << b;
            }
        }
    }
    for (const auto& e : kExpected) {
        // Surfaces without display lines, such as 41 to 44 and 56 to 58, have nothing to compare
        // with.
        if (e.dimension != 2 || e.lines == 0) continue;
        SCOPED_TRACE(e.type);
        const auto edges = display_edges(e.type);
        const auto outline = face_of(e.type, 1);
        // An empty outline would pass the loop below without checking anything.
        ASSERT_FALSE(outline.empty());
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const int a = outline[i], b = outline[(i + 1) % outline.size()];
            EXPECT_TRUE(edges.count({std::min(a, b), std::max(a, b)})) << a << "-" << b;
        }
    }
}

TEST_F(ElementTypes, NodeNumbersWithinNodeCount) {
    std::vector<int> types;
    for (const auto& e : kExpected) types.push_back(e.type);
    for (int type = 100; type <= 163; ++type) types.push_back(type);
    for (int type : types) {
        SCOPED_TRACE(type);
        int nodes = 0, lines = 0, status = 0;
        ELNNOD(type, nodes, status);
        ELTCNT(type, lines, status);
        for (int l = 1; l <= lines; ++l) {
            int n = 0;
            ELLNOD(type, l, n, status);
            // line_of has room for three nodes, so a longer line would not fit the helpers either.
            EXPECT_TRUE(n == 2 || n == 3);
            for (int node : line_of(type, l)) EXPECT_TRUE(node >= 1 && node <= nodes) << "line " << l;
        }
        int dimension = 0;
        ELTDIM(type, dimension, status);
        // Type 22 is a solid with zero nodes and is skipped here, because ELBNSD ends the program
        // for it.
        if (dimension == 3 && nodes > 0) {
            for (int side = 1; side <= face_count(type); ++side)
                for (int node : face_of(type, side)) EXPECT_TRUE(node >= 1 && node <= nodes);
        }
    }
}

TEST_F(ElementTypes, LongestLineMatchesTheLines) {
    // The largest node count of a line shows through ELLNOD: 3 when any line has 3.
    for (const auto& e : kExpected) {
        if (e.lines == 0) continue;
        // Starts at 0, so a type whose lines all reported no nodes would fail as well.
        int longest = 0, status = 0;
        for (int l = 1; l <= e.lines; ++l) {
            int n = 0;
            ELLNOD(e.type, l, n, status);
            longest = std::max(longest, n);
        }
        EXPECT_TRUE(longest == 2 || longest == 3) << e.type;
    }
}

TEST_F(ElementTypes, NodeMapOfPlainTypesCopies) {
    const int source[4] = {4, 3, 2, 1};
    int target[4] = {};
    int count = 0;
    ELNMAP(20, source, 4, target, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(target[0], 4);
    EXPECT_EQ(target[3], 1);
    ELNMAP(20, source, 0, target, count);
    EXPECT_EQ(count, 0);
    // A negative length is handed back unchanged as the count and gives no error.
    ELNMAP(20, source, -2, target, count);
    EXPECT_EQ(count, -2);
    // Variable solid 163: optional node 23 (bit 2) present, numbers stay.
    const int optional[3] = {21, 27, 23};
    ELNMAP(104, optional, 3, target, count);  // only node 23 present -> 21; 27 -> 22
    EXPECT_EQ(count, 2);
    EXPECT_EQ(target[0], 22);
    EXPECT_EQ(target[1], 21);
}

TEST_F(ElementTypes, DrawingClassTable) {
    // ELDRWT knows fewer types than ELDRWK: for 36 and 8 it gives class 0 with status -2, where
    // ELDRWK answers 6 and 1.
    struct Case {
        int type, cls, status;
    } cases[] = {{20, 6, 0},  {21, 6, 0},  {30, 5, 0},  {31, 4, 0},  {32, 5, 0}, {33, 4, 0},
                 {100, 6, 0}, {163, 6, 0}, {22, 0, -2}, {36, 0, -2}, {8, 0, -2}};
    for (const auto& c : cases) {
        int cls = -1, status = -1;
        ELDRWT(c.type, cls, status);
        EXPECT_EQ(cls, c.cls) << c.type;
        EXPECT_EQ(status, c.status) << c.type;
    }
}

// CMPNAM writes all names into one buffer without separators, so name i starts at i * length. The
// buffer is filled with question marks first, which makes names that were never written visible.
std::vector<std::string> names_of(int result_type, std::vector<int> components, int length, int& status) {
    std::vector<char> buffer(components.size() * std::size_t(length), '?');
    CMPNAM(result_type, int(components.size()), components, buffer, length, status);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < components.size(); ++i)
        names.emplace_back(buffer.data() + i * std::size_t(length), std::size_t(length));
    return names;
}

TEST_F(ElementTypes, ComponentNames) {
    int status = 9;
    // Numbers 27 to 29 are within the range of result type 4 but have only a general name made
    // from the number. That is no error, so the status stays 0.
    auto names = names_of(4, {33, 1, 27, 28, 29}, 8, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"SIGP3   ", "SIGXX   ", "COMP27  ", "COMP28  ", "COMP29  "}));
    names = names_of(1, {1, 6}, 3, status);  // cut or padded to the element length
    EXPECT_EQ(names, (std::vector<std::string>{"X  ", "RZ "}));
    names = names_of(6, {19}, 4, status);
    EXPECT_EQ(names[0], "NXXE");
    names = names_of(5, {26}, 10, status);
    EXPECT_EQ(names[0], "HOOP      ");
}

TEST_F(ElementTypes, ComponentNameTablesHoldTheirLargestNumber) {
    struct Case {
        int result_type, largest;
    } cases[] = {{1, 6}, {2, 6}, {3, 6}, {4, 33}, {5, 26}, {6, 19}, {7, 6}};
    // The largest number of each result type is tested from both sides: every number up to it must
    // have a name of its own, and the next one must give -2.
    for (const auto& c : cases) {
        std::vector<int> components;
        for (int i = 1; i <= c.largest; ++i) components.push_back(i);
        int status = 9;
        // With nine characters per name the last one must stay blank, which proves that no name is
        // longer than eight.
        const auto names = names_of(c.result_type, components, 9, status);
        EXPECT_EQ(status, 0) << c.result_type;
        std::set<std::string> distinct;
        for (const auto& name : names) {
            EXPECT_NE(name[0], ' ');
            EXPECT_EQ(name[8], ' ') << "name longer than 8: " << name;
            distinct.insert(name);
        }
        // A set drops repeated names, so a smaller size means that two components share one.
        EXPECT_EQ(int(distinct.size()), c.largest) << "names repeat in result type " << c.result_type;
        // One past the largest is out of range.
        std::vector<int> beyond{c.largest + 1};
        names_of(c.result_type, beyond, 9, status);
        EXPECT_EQ(status, -2);
    }
}

TEST_F(ElementTypes, ComponentOutOfRangeGetsDummyNameAndStopsNaming) {
    int status = 0;
    // Component 7 lies outside 1 to 6. It still gets a made-up name, but the work stops there, so
    // component 2 after it is not named although it is valid.
    const auto names = names_of(2, {1, 7, 2}, 8, status);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(names[0], "X       ");
    EXPECT_EQ(names[1], "COMP7   ");
    EXPECT_EQ(names[2], "????????");  // later components are not named
    EXPECT_TRUE(shown_contains("SORBEL::CMPNAM WARNING: Comp. 7, result type 2 is out of range [1,6]."));
    EXPECT_TRUE(shown_contains("Dummy component name generated: COMP7"));
    // The number goes into the made-up name with its sign.
    const auto negative = names_of(7, {-3}, 8, status);
    EXPECT_EQ(negative[0], "COMP-3  ");
}

TEST_F(ElementTypes, UnknownResultType) {
    // 0 and 8 lie just outside the valid range 1 to 7. An unknown result type writes no name at
    // all, not even a made-up one.
    for (int result_type : {0, 8, -1}) {
        int status = 0;
        const auto names = names_of(result_type, {1}, 8, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(names[0], "????????");
    }
    // The messages of all three rounds are still in the list, so the one for 8 can be looked up
    // after the loop.
    EXPECT_TRUE(shown_contains("SPECIFIED RESULT TYPE:        8 IS UNKNOWN,"));
    EXPECT_TRUE(shown_contains("IT SHOULD BE IN THE REGION [1,7]."));
    EXPECT_TRUE(shown_contains("REPORTED BY ROUTINE \"CMPNAM\"."));
}

using ElementTypesDeathTest = ElementTypes;

TEST_F(ElementTypesDeathTest, SolidWithoutFacesEndsTheProgram) {
    // In the fast style the child process carries on from this point and does not start the test
    // program again.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The recording handler from SetUp would keep the text in memory, where EXPECT_EXIT cannot see
    // it.
    InstallSupportServices(LineModeServices());  // the system error is shown on standard error
    int count = 0, status = 0;
    int nodes[8] = {};
    // Type 22 has no faces at all. The pattern allows line breaks between the routine name and the
    // message, because they stand on different lines.
    EXPECT_EXIT(ELBNSD(22, 1, count, nodes, status), testing::ExitedWithCode(1),
                "SYSTEM ERROR IN ROUTINE: ELBNSD(.|\n)*SORBEL INCONSISTENT - ELEMENT TYPE     22");
    // For a solid the side number must exist: type 21 has six faces and type 30 has five, so sides
    // 7 and 6 end the program, while plain surfaces accept any side.
    EXPECT_EXIT(ELBNSD(21, 7, count, nodes, status), testing::ExitedWithCode(1),
                "SORBEL INCONSISTENT - ELEMENT TYPE     21");
    EXPECT_EXIT(ELBNSD(30, 6, count, nodes, status), testing::ExitedWithCode(1), "ELEMENT TYPE     30");
}

}  // namespace
}  // namespace kalbro::support
