// Node results and member forces of the load cases of a small frame model whose results file
// the test writes: basic cases, combinations, earthquake cases, result points picked and
// interpolated, element loads, member positions, the load-case walk and damaged records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "frame/beam_interpolation.h"
#include "frame/element_loads.h"
#include "frame/member_forces.h"
#include "frame/member_positions.h"
#include "frame/node_results.h"
#include "frame_results_fixture.h"

namespace kalbro::frame {
namespace {

using testing::FrameResults;
using testing::MessageLines;

bool HasMessage(const std::string& text) {
    return std::any_of(MessageLines().begin(), MessageLines().end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

struct NodeAnswer {
    std::int32_t status = 99, type = 0, complexFlag = 0;
    std::array<float, 6> real{};
    std::array<float, 12> complex{};
    std::string name;
};

NodeAnswer Node(std::int32_t node, std::int32_t loadCase, std::int32_t kind) {
    NodeAnswer a;
    std::array<char, 8> name{};
    FWNRLC(node, loadCase, kind, a.type, a.complexFlag, name, a.real, a.complex, a.status);
    a.name.assign(name.begin(), name.end());
    return a;
}

void ExpectValues(std::span<const float> got, std::vector<float> expected, const char* what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4) << what << " " << i;
}

TEST_F(FrameResults, NodeResultsOfBasicCases) {
    // Codes 1, 2, 3 only: zero rotations.
    NodeAnswer a = Node(1, cases_.case1, 1);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.name, "CASE1   ");
    ExpectValues(a.real, {1, 2, 3, 0, 0, 0}, "codes 1 2 3");
    // Codes 3, 1, 2: the first value word is component 3.
    a = Node(2, cases_.case1, 1);
    ExpectValues(a.real, {10, 20, 30, 4, 5, 6}, "codes 3 1 2");
    // A complex case fills the complex vector only.
    a = Node(2, cases_.case2, 1);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.complexFlag, 1);
    ExpectValues(a.real, {0, 0, 0, 0, 0, 0}, "complex real");
    ExpectValues(a.complex, {10, 20, 30, 4, 5, 6, -1, -2, -3, -0.4f, -0.5f, -0.6f}, "complex");
    // No load case.
    a = Node(1, -1, 1);
    EXPECT_EQ(a.status, -1);
    EXPECT_TRUE(MessageLines().empty());
}

TEST_F(FrameResults, CombinationsFollowTheAccumulationRules) {
    // Factors 1 and 2, phases 0 and pi: the first minus twice the second.
    NodeAnswer a = Node(2, cases_.combined, 1);
    EXPECT_EQ(a.status, 0);
    ExpectValues(a.real, {10 - 2 * 7.0f, 20 - 2 * 8.0f, 30 - 2 * 9.0f, 4, 5, 6}, "real combination");
    // A complex basic case in a real combination at pi/2: minus the factor times the imaginary part.
    a = Node(2, cases_.complexInReal, 1);
    EXPECT_EQ(a.status, 0);
    const std::array<float, 6> re = {10, 20, 30, 4, 5, 6}, im = {-1, -2, -3, -0.4f, -0.5f, -0.6f};
    for (int k = 0; k < 6; ++k) {
        const std::complex<double> v = 1.5 * std::polar(1.0, std::numbers::pi / 2) * std::complex<double>(re[k], im[k]);
        EXPECT_NEAR(a.real[k], v.real(), 1e-4) << k;
    }
    // A real earthquake basic case goes into the real parts of the complex vector.
    a = Node(2, cases_.quakeInCombination, 1);
    EXPECT_EQ(a.status, 0);
    ExpectValues(a.real, {0, 0, 0, 0, 0, 0}, "earthquake real");
    ExpectValues(std::span<const float>(a.complex).first(6), {2, 4, 6, 0.8f, 1.0f, 1.2f}, "earthquake");
    // A basic case with complex flag 2.
    a = Node(2, cases_.illegal, 1);
    EXPECT_EQ(a.status, -2);
    EXPECT_TRUE(HasMessage("Illegal load combination detected:"));
    EXPECT_TRUE(HasMessage("Basic loadcase:   BAD"));
}

TEST_F(FrameResults, MissingResultsAndBadInput) {
    // A missing displacement of an ordinary case: status 1, no message.
    NodeAnswer a = Node(3, cases_.case1, 1);
    EXPECT_EQ(a.status, 1);
    EXPECT_TRUE(MessageLines().empty());
    // Of an earthquake case: status 1 and the message.
    a = Node(3, cases_.quake, 1);
    EXPECT_EQ(a.status, 1);
    EXPECT_TRUE(HasMessage("Joint displacements not available for earthquake loadcase"));
    EXPECT_TRUE(HasMessage("... Basic LC: QUAKE"));
    MessageLines().clear();
    // A missing velocity: the message and -4; of an earthquake case -3.
    a = Node(1, cases_.case1, 2);
    EXPECT_EQ(a.status, -4);
    EXPECT_TRUE(HasMessage("Node without Velocities:       1"));
    MessageLines().clear();
    a = Node(2, cases_.quake, 2);
    EXPECT_EQ(a.status, -3);
    EXPECT_TRUE(HasMessage("No velocities found for earthquake loadcase QUAKE"));
    EXPECT_TRUE(HasMessage(", at node"));
    // A kind outside 1 to 4 is a failure, not a result of zeros.
    MessageLines().clear();
    a = Node(2, cases_.case1, 7);
    EXPECT_LT(a.status, 0);
    EXPECT_TRUE(HasMessage("Error in input argument MTYP:    7"));
    std::array<float, 6> real{};
    std::array<float, 12> complex{};
    std::int32_t st = 0;
    FWGNLC(2, 0, testing::kResultsFile, 1, real, complex, st);
    EXPECT_EQ(st, -1);
    // A component definition whose places lie past the value record.
    MessageLines().clear();
    a = Node(4, cases_.case1, 1);
    EXPECT_EQ(a.status, -4);
    EXPECT_TRUE(HasMessage("Error reading Displacement component definition."));
    ExpectValues(a.real, {0, 0, 0, 0, 0, 0}, "cut record");
    // A result case that the file does not know, and an address that is no RES record.
    std::int32_t dir = 0;
    database::SETDIR(1, dir);
    const std::int32_t unknown = testing::AddLoadCase("NOCASE", testing::kResultsFile, 9, 1, 0);
    database::SETDIR(2, dir);
    EXPECT_EQ(Node(2, unknown, 1).status, 1);
    EXPECT_EQ(Node(2, member_, 1).status, -1);
}

struct Forces {
    std::int32_t status = 99;
    std::vector<float> real, complex;
};

Forces MemberForces(std::int32_t member, std::int32_t loadCase, std::vector<std::int32_t> elements,
                    std::vector<float> xi) {
    Forces f;
    f.real.assign(6 * elements.size(), -99.0f);
    f.complex.assign(12 * elements.size(), -99.0f);
    std::int32_t type = 0, cpx = 0;
    std::array<char, 8> name{};
    FWMFLC(static_cast<std::int32_t>(elements.size()), elements, xi, member, loadCase, type, cpx, name, f.real,
           f.complex, f.status);
    return f;
}

float Neville(const std::vector<float>& x, std::vector<float> y, float at) {
    const std::size_t n = x.size();
    std::vector<double> p(y.begin(), y.end());
    for (std::size_t m = 1; m < n; ++m)
        for (std::size_t i = 0; i + m < n; ++i)
            p[i] = ((at - x[i + m]) * p[i] + (x[i] - at) * p[i + 1]) / (x[i] - x[i + m]);
    return static_cast<float>(p[0]);
}

TEST_F(FrameResults, MemberForcesPickAndInterpolate) {
    using testing::ForceValue;
    // Point 2 within the tolerance, and the three-point formula at 0.5; moments listed first in
    // the definition still come second.
    Forces f = MemberForces(member_, cases_.case1, {1, 1}, {0.0005f, 0.5f});
    EXPECT_EQ(f.status, 0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(f.real[k], ForceValue(1, 1, k, 2), 1e-4) << k;
        const float expected =
            -0.125f * ForceValue(1, 1, k, 1) + 0.75f * ForceValue(1, 1, k, 2) + 0.375f * ForceValue(1, 1, k, 3);
        EXPECT_NEAR(f.real[6 + k], expected, 1e-4) << k;
    }
    // Four points: the cubic through them.
    const std::vector<float> x4 = {-1, -1.0f / 3, 1.0f / 3, 1};
    f = MemberForces(member_, cases_.case1, {2}, {0.2f});
    EXPECT_EQ(f.status, 0);
    for (int k = 0; k < 6; ++k) {
        std::vector<float> y;
        for (int j = 1; j <= 4; ++j) y.push_back(ForceValue(1, 2, k, j));
        EXPECT_NEAR(f.real[k], Neville(x4, y, 0.2f), 1e-3) << k;
    }
    // Seven points refuse a position between them.
    f = MemberForces(member_, cases_.case1, {3}, {0.1f});
    EXPECT_EQ(f.status, 2);
    EXPECT_TRUE(HasMessage("FWGBLC Result point not matching."));
    ExpectValues(std::span<const float>(f.real), {0, 0, 0, 0, 0, 0}, "refused");
    // A transformation diag(-1, 1, -1) is used as diag(1, -1, 1).
    f = MemberForces(member_, cases_.case1, {4}, {-1});
    EXPECT_EQ(f.status, 0);
    ExpectValues(std::span<const float>(f.real).first(3),
                 {ForceValue(1, 4, 0, 1), -ForceValue(1, 4, 1, 1), ForceValue(1, 4, 2, 1)}, "flipped");
    // An element without forces: status 1 beside a found one, 2 alone.
    f = MemberForces(member_, cases_.case1, {1, 9}, {-1, 0});
    EXPECT_EQ(f.status, 1);
    EXPECT_NEAR(f.real[0], ForceValue(1, 1, 0, 1), 1e-4);
    ExpectValues(std::span<const float>(f.real).subspan(6), {0, 0, 0, 0, 0, 0}, "missing");
    f = MemberForces(member_, cases_.case1, {9}, {0});
    EXPECT_EQ(f.status, 2);
}

TEST_F(FrameResults, MemberForcesOfCombinationsAndBadRecords) {
    using testing::ForceValue;
    // CASE1 + 2 e^(i pi) CASE4 with CASE4 = 2 CASE1: minus three times CASE1.
    Forces f = MemberForces(member_, cases_.combined, {1}, {1});
    EXPECT_EQ(f.status, 0);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(f.real[k], -3.0f * ForceValue(1, 1, k, 3), 1e-3) << k;
    // A record cut short, a point count past its record, a transformation of its own kind.
    struct Case {
        std::int32_t element;
        const char* message;
    };
    for (const Case& c :
         {Case{6, " Error reading Element forces."}, Case{7, "Error reading Result point definition."}}) {
        MessageLines().clear();
        f = MemberForces(member_, cases_.case1, {c.element}, {0.5f});
        EXPECT_LT(f.status, 0) << c.element;
        EXPECT_TRUE(HasMessage(c.message)) << c.element;
        ExpectValues(std::span<const float>(f.real), {0, 0, 0, 0, 0, 0}, c.message);
    }
    MessageLines().clear();
    f = MemberForces(member_, cases_.case1, {8}, {-1});
    EXPECT_EQ(f.status, 2);
    EXPECT_TRUE(HasMessage("FWGBLC Result points has different transformations."));
    ExpectValues(std::span<const float>(f.real), {0, 0, 0, 0, 0, 0}, "no transformation");
}

TEST_F(FrameResults, ElementLoadsCarryTheForcesAlong) {
    // Installed with 0, the setting keeps the interpolation; with 1 the loads of the file's
    // combination (basic case 1 times 2 e^(i pi): a uniform y load of -2) carry the zero forces
    // of point 1 to x = 1.5 of element 1 (length 2 between its eccentric ends).
    std::int32_t st = 0;
    database::SETDIR(1, st);
    database::DADEIC("ELEMENT LOADS EXIST", 1, " ", st);
    database::SETDIR(2, st);
    Forces f = MemberForces(member_, cases_.loads, {1}, {0.5f});
    EXPECT_EQ(f.status, 0);
    EXPECT_NEAR(f.real[1], -2.0f * 1.5f, 1e-4);
    EXPECT_NEAR(f.real[5], -2.0f * 1.5f * 1.5f / 2.0f, 1e-4);

    std::int32_t type = 0;
    std::array<float, 6> ends{};
    std::array<float, 9> axes{};
    float nodeLength = 0, endLength = 0, startOffset = 0, endOffset = 0;
    FWELAX(1, type, ends, nodeLength, endLength, startOffset, endOffset, axes, st);
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(nodeLength, 2.0f, 1e-6);
    EXPECT_NEAR(endLength, 2.0f, 1e-6);
    EXPECT_NEAR(startOffset, 0.25f, 1e-6);
    EXPECT_NEAR(endOffset, -0.25f, 1e-6);
    ExpectValues(ends, {0.25f, 0, 0, 2.25f, 0, 0}, "ends");
    ExpectValues(axes, {1, 0, 0, 0, 1, 0, 0, 0, 1}, "axes");
    FWELAX(4, type, ends, nodeLength, endLength, startOffset, endOffset, axes, st);
    EXPECT_EQ(st, -1) << "type 24";

    // The triangle on element 2, scaled by -2.
    const std::array<float, 7> combination = {7, 5, 0, 1, 1, 2, std::numbers::pi_v<float>};
    std::vector<float> lumped(100), pieces(100);
    std::array<std::int32_t, 2> largest{};
    FWELLD(2, combination, 0, 1, 100, 100, nodeLength, endLength, axes, lumped, pieces, largest, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(pieces[0], 1.0f);
    ExpectValues(std::span<const float>(pieces).subspan(1, 8), {0, 2, 0, 0, 0, 0, 0, -6}, "piece");
    EXPECT_EQ(largest[1], 1);
}

struct LoadLists {
    std::int32_t status = 99;
    float nodeLength = -1.0f, endLength = -1.0f;
    std::vector<float> lumped, pieces;
    std::array<std::int32_t, 2> largest{};
};

// The element loads of a combination record (count, then basic case, factor, phase per case).
LoadLists Loads(std::int32_t element, std::vector<float> combination, std::int32_t complexFlag,
                std::int32_t lumpedCapacity = 200, std::int32_t pieceCapacity = 200) {
    LoadLists l;
    // One value beyond the largest room a test gives, to see that nothing is written there.
    l.lumped.assign(201, -9.0f);
    l.pieces.assign(201, -9.0f);
    std::array<float, 9> axes{};
    FWELLD(element, combination, complexFlag, 1, lumpedCapacity, pieceCapacity, l.nodeLength, l.endLength, axes,
           l.lumped, l.pieces, l.largest, l.status);
    return l;
}

// The entries of a load list (its count first, then width values each).
std::vector<float> Entries(const std::vector<float>& list, int width) {
    const int count = static_cast<int>(list[0]);
    return {list.begin() + 1, list.begin() + 1 + count * width};
}

std::vector<float> OneCase(float basic, float factor, float phase) { return {7, 5, 0, 1, basic, factor, phase}; }

TEST_F(FrameResults, ElementLoadsOfEveryKind) {
    const float pi = std::numbers::pi_v<float>;
    // Three records under one key on element 3, which runs against global X (element y is
    // global -y), scaled by -2: the resultant 3 of the 2-to-4 load over its loaded length 1 at
    // 0.25 + 1/2, and the uniform z piece; the third load type adds nothing.
    LoadLists l = Loads(3, OneCase(1, 2, pi), 0);
    EXPECT_EQ(l.status, 0);
    ExpectValues(Entries(l.lumped, 4), {0.75f, 0, -2 * -3.0f, 0}, "resultant");
    ExpectValues(Entries(l.pieces, 8), {0, 2, 0, 0, -2, 0, 0, -2}, "chained piece");
    EXPECT_EQ(l.largest[0], 1);
    EXPECT_EQ(l.largest[1], 1);
    // A three-node beam: two pieces over the halves of its node-to-node length, first to
    // middle and middle to last intensity; its first end moved by its node-wise eccentricity.
    l = Loads(5, OneCase(1, 2, pi), 0);
    EXPECT_EQ(l.status, 0);
    EXPECT_NEAR(l.nodeLength, 4.0f, 1e-6);
    EXPECT_NEAR(l.endLength, 3.75f, 1e-6);
    ExpectValues(Entries(l.pieces, 8), {0, 2, 0, -2, 0, 0, -4, 0, 2, 4, 0, -4, 0, 0, -6, 0}, "three-node beam");
    EXPECT_EQ(l.largest[1], 2);
    EXPECT_EQ(l.lumped[0], 0.0f);
    // A complex case with the end offsets entering (start 0.25, end -0.25 on element 1): the
    // piece from 0.5 - 0.25 to 2 - 0.25 with its real and imaginary intensities, and the
    // resultants (2 + 2)/2 and (1 + 3)/2 over the loaded length 2 - 0.5 - 0.5 at 0.5 - 0.25 + 1/2.
    l = Loads(1, OneCase(2, 1, 0), 1);
    EXPECT_EQ(l.status, 0);
    ExpectValues(Entries(l.pieces, 14), {0.25f, 1.75f, 0, 1, 0, 0, 1, 0, 0, 0, 2, 0, 0, 2}, "complex piece");
    ExpectValues(Entries(l.lumped, 7), {0.75f, 0, 2, 0, 0, 0, 2}, "complex resultant");
    // A combination without basic cases still gives the element's lengths.
    l = Loads(1, {4, 5, 0, 0}, 0);
    EXPECT_EQ(l.status, 0);
    EXPECT_NEAR(l.nodeLength, 2.0f, 1e-6);
    EXPECT_NEAR(l.endLength, 2.0f, 1e-6);
    EXPECT_EQ(l.pieces[0], 0.0f);
    EXPECT_EQ(l.lumped[0], 0.0f);
}

TEST_F(FrameResults, ElementLoadCountsThatDoNotFit) {
    struct Case {
        const char* what;
        std::int32_t element;
        std::vector<float> combination;
        std::int32_t complexFlag, lumpedCapacity, pieceCapacity, status;
    };
    const std::vector<Case> cases = {
        {"five intensity values", 1, OneCase(6, 1, 0), 0, 200, 200, -1},
        {"a record cut before its end intensities", 1, OneCase(7, 1, 0), 0, 200, 200, -1},
        {"a real record read for a complex case", 1, OneCase(8, 1, 0), 1, 200, 200, -1},
        {"the same record for a real case", 1, OneCase(8, 1, 0), 0, 200, 200, 0},
        {"a three-node count of 6 values", 5, OneCase(6, 1, 0), 0, 200, 200, -1},
        {"a three-node record cut short", 5, OneCase(7, 1, 0), 0, 200, 200, -1},
        {"a three-node beam in a complex case", 5, OneCase(1, 1, 0), 1, 200, 200, -1},
        {"three basic cases announced in a record of one", 1, {7, 5, 0, 3, 1, 2, 0}, 0, 200, 200, -1},
        {"a negative count of basic cases", 1, {7, 5, 0, -1, 1, 2, 0}, 0, 200, 200, -1},
        {"no count at all", 1, {3, 5, 0}, 0, 200, 200, -1},
        {"an element of type 24", 4, OneCase(1, 1, 0), 0, 200, 200, -1},
        {"a piece list without room", 3, OneCase(1, 1, 0), 0, 200, 8, -2},
        {"a lumped list without room", 3, OneCase(1, 1, 0), 0, 4, 200, -2},
    };
    for (const Case& c : cases) {
        const LoadLists l = Loads(c.element, c.combination, c.complexFlag, c.lumpedCapacity, c.pieceCapacity);
        EXPECT_EQ(l.status, c.status) << c.what;
        // Nothing is written past the room the caller gave.
        EXPECT_EQ(l.lumped[static_cast<std::size_t>(c.lumpedCapacity)], -9.0f) << c.what;
        EXPECT_EQ(l.pieces[static_cast<std::size_t>(c.pieceCapacity)], -9.0f) << c.what;
    }
}

TEST_F(FrameResults, ComplexElementLoadsCarryBothParts) {
    // Case 6 of the file combines the complex basic case 2 once; its forces at the three points
    // of element 1 are zero, so at x = 1.5 (xi 0.5 on the length 2 between the eccentric ends)
    // only the loads act: real y from the piece (1 over 0.25 .. 1.5) and the resultant 2 at
    // 0.75, imaginary z from the piece (2) and the resultant 2.
    std::int32_t st = 0;
    database::SETDIR(1, st);
    database::DADEIC("ELEMENT LOADS EXIST", 1, " ", st);
    database::SETDIR(2, st);
    const Forces f = MemberForces(member_, cases_.complexLoads, {1}, {0.5f});
    EXPECT_EQ(f.status, 0);
    const float x = 1.5f, covered = x - 0.25f, c = 0.75f;
    const float vy = 1 * covered + 2, mz = 1 * covered * covered / 2 + 2 * (x - c);
    const float vz = -(2 * covered + 2), my = 2 * covered * covered / 2 + 2 * (x - c);
    ExpectValues(f.complex, {0, vy, 0, 0, 0, mz, 0, 0, vz, 0, my, 0}, "complex loads");
    ExpectValues(f.real, {0, 0, 0, 0, 0, 0}, "real part untouched");
    // A combination record whose count runs past it gives no element loads: the three points
    // are interpolated as without the setting.
    const Forces past = MemberForces(member_, cases_.case4, {1}, {0.5f});
    EXPECT_EQ(past.status, 0);
    for (int k = 0; k < 6; ++k) {
        using testing::ForceValue;
        const float expected =
            -0.125f * ForceValue(4, 1, k, 1) + 0.75f * ForceValue(4, 1, k, 2) + 0.375f * ForceValue(4, 1, k, 3);
        EXPECT_NEAR(past.real[k], expected, 1e-3) << k;
    }
    // At a result point the point's own (zero) forces stand.
    const Forces atPoint = MemberForces(member_, cases_.complexLoads, {1}, {0.0f});
    EXPECT_EQ(atPoint.status, 0);
    ExpectValues(atPoint.complex, std::vector<float>(12, 0.0f), "at a point");
}

TEST(ElementLoads, TextbookStatics) {
    const std::array<std::int32_t, 6> places = {1, 2, 3, 4, 5, 6};
    const std::vector<float> zeroForces(5 + 6 * 3, 0.0f);
    const float le = 4.0f, q = 3.0f, p = 5.0f;
    std::array<float, 6> real{};
    std::array<float, 12> complex{};
    std::int32_t st = 0;
    auto at = [&](float x) { return 2.0f * x / le - 1.0f; };
    // Uniform q over the whole element.
    const std::vector<float> uniform = {1, 0, le, 0, q, 0, 0, q, 0};
    const std::vector<float> none = {0};
    for (float x : {1.0f, 2.5f}) {
        FWELFR(0, 6, places, at(x), le, le, zeroForces, none, uniform, real, complex, st);
        EXPECT_NEAR(real[1], q * x, 1e-4);
        EXPECT_NEAR(real[5], q * x * x / 2, 1e-4);
    }
    // A point load at mid-length: nothing before it, P and P (x - L/2) beyond.
    const std::vector<float> point = {1, le / 2, 0, p, 0};
    FWELFR(0, 6, places, at(1.0f), le, le, zeroForces, point, none, real, complex, st);
    EXPECT_NEAR(real[1], 0.0f, 1e-6);
    FWELFR(0, 6, places, at(3.0f), le, le, zeroForces, point, none, real, complex, st);
    EXPECT_NEAR(real[1], p, 1e-5);
    EXPECT_NEAR(real[5], p * (3.0f - le / 2), 1e-5);
    // +q to -q is split at its middle: no net resultant over the piece.
    const std::vector<float> flip = {1, 0, le, 0, q, 0, 0, -q, 0};
    FWELFR(0, 6, places, 1.0f, le, le, zeroForces, none, flip, real, complex, st);
    EXPECT_NEAR(real[1], 0.0f, 1e-5);
    // The two triangles of the split carry the moment of the linear load, q L^2 / 6.
    EXPECT_NEAR(real[5], q * le * le / 6, 1e-4);
    EXPECT_EQ(st, 0);
    float end = 4.0f;
    FWLINT(1.0f, end, 2.0f, 0.5f);
    EXPECT_NEAR(end, 1.75f, 1e-6);
}

TEST_F(FrameResults, PositionsAndTheLoadCaseWalk) {
    // Members of two elements of lengths 2 and 3, the second reversed.
    const std::int32_t two = testing::AddFrameMember("M2", {2, -3}, {2, 3}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, -1);
    struct Case {
        float v;
        std::int32_t element;
        float xi;
    };
    for (const Case& c : {Case{0.6f, 3, 1.0f / 3}, Case{0.0f, 2, -1}, Case{1.0f, 3, -1}, Case{1.3f, 3, -1}}) {
        std::array<float, 1> v = {c.v};
        std::array<std::int32_t, 1> e{};
        std::array<float, 1> xi{};
        FWMPOS(two, 1, v, e, xi);
        EXPECT_EQ(e[0], c.element) << c.v;
        EXPECT_NEAR(xi[0], c.xi, 1e-5) << c.v;
        EXPECT_GE(v[0], 0.0f);
        EXPECT_LE(v[0], 1.0f);
    }
    // Segment and element lists: zero-length segments left out, equal neighbours joined.
    const std::int32_t segments = testing::AddFrameMember("M3", {10, 10, 11, 12}, {0, 2, 3, 0}, {}, -1);
    const std::int32_t joined = testing::AddFrameMember("M4", {7, 7, 8}, {1, 1, 2}, {}, -1);
    std::array<std::int32_t, 8> ids{}, indexes{};
    std::array<float, 8> lengths{};
    std::array<float, 9> positions{};
    std::int32_t n = 0;
    GTELEN(segments, "BY-SEG", n, ids, lengths, positions, indexes);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(ids[0], 10);
    EXPECT_EQ(ids[1], 11);
    ExpectValues(std::span<const float>(positions).first(3), {0, 0.4f, 1}, "by segment");
    GTELEN(joined, "BY-ELE", n, ids, lengths, positions, indexes);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(ids[0], 7);
    EXPECT_EQ(lengths[0], 2.0f);
    EXPECT_EQ(indexes[1], 3);
    ExpectValues(std::span<const float>(positions).first(3), {0, 0.5f, 1}, "by element");
    // By address: the member named after the element's external number.
    const std::int32_t named = testing::AddFrameMember("    _102", {2}, {2}, {}, -1);
    GTELEN(two, "BY-ADR", n, ids, lengths, positions, indexes);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(ids[0], named);
    EXPECT_EQ(ids[1], -1);

    // The walk: a named case once, then -1; the selection is not defined.
    std::int32_t st = 0, address = 0;
    FWLCST("CASE1", st);
    EXPECT_EQ(st, cases_.case1);
    FWLCNX(address);
    EXPECT_EQ(address, cases_.case1);
    FWLCNX(address);
    EXPECT_EQ(address, -1);
    FWLCEN();
    FWLCST(" CURRENT", st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(HasMessage("A Selection of Load cases is not defined."));
    FWLCST("NOSUCH", st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(HasMessage("Loadcase NOSUCH   does not exist."));
}

TEST_F(FrameResults, TheWalkOverTheLoadCaseSelection) {
    // A set of three RES records made in the superelement directory (where the program keeps
    // its set tables), added out of name order; every selection word walks it in name order,
    // once, and leaves the directory as it was.
    std::int32_t st = 0, res = 0, nam = 0;
    database::SETDIR(1, st);
    ASSERT_TRUE(database::LookUpField("RES.NAM", res, nam));
    database::SETDIR(2, st);
    std::int32_t set = -1;
    database::DMNEWS(set);
    ASSERT_GT(set, 0);
    database::DMADDT(set, 1, 0, res);
    for (std::int32_t c : {cases_.quake, cases_.case4, cases_.case1}) database::DMADDO(set, 1, 0, res, c);
    SetLoadCaseSelection(set);
    for (const char* word : {"", "CURRENT", "Current", "All"}) {
        FWLCST(word, st);
        EXPECT_EQ(st, 0) << word;
        std::vector<std::int32_t> walked;
        for (int guard = 0; guard < 10; ++guard) {
            std::int32_t address = 0;
            FWLCNX(address);
            if (address == -1) break;
            walked.push_back(address);
        }
        FWLCEN();
        EXPECT_EQ(walked, (std::vector<std::int32_t>{cases_.case1, cases_.case4, cases_.quake})) << word;
        std::int32_t directory = 0;
        database::GETDIR(directory);
        EXPECT_EQ(directory, 2) << word;
    }
    EXPECT_TRUE(MessageLines().empty());
    // A named case still walks that case alone.
    FWLCST("QUAKE", st);
    EXPECT_EQ(st, cases_.quake);
    std::int32_t address = 0;
    FWLCNX(address);
    EXPECT_EQ(address, cases_.quake);
    FWLCNX(address);
    EXPECT_EQ(address, -1);
    FWLCEN();
}

// The record layout of every open directory: tables with their record counts and addresses,
// the allocated data arrays, deleted records and names; and the current directory.
std::vector<std::string> ModelImage() {
    std::vector<std::string> lines;
    std::int32_t current = 0, st = 0;
    database::GETDIR(current);
    lines.push_back("current " + std::to_string(current));
    for (std::int32_t directory : {1, 2}) {
        database::SETDIR(directory, st);
        for (std::int32_t section : {5, 6, 7, 8}) database::DumpSections(section, lines);
    }
    database::SETDIR(current, st);
    return lines;
}

TEST_F(FrameResults, BadInputLeavesTheModelAsItWas) {
    const std::vector<std::string> before = ModelImage();
    ASSERT_GT(before.size(), 10u);
    // A truncated force record, a point count past its record, no load case, an address that
    // is no RES record: each a failure with its message.
    struct Case {
        const char* what;
        std::int32_t element, loadCase;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"truncated RVFORCES", 6, cases_.case1, " Error reading Element forces."},
        {"RDPOINTS count past the record", 7, cases_.case1, "Error reading Result point definition."},
        {"no RES record", 1, member_, "Error reading Loadcase information."},
        {"no load case", 1, -1, nullptr},
    };
    for (const Case& c : cases) {
        MessageLines().clear();
        const Forces f = MemberForces(member_, c.loadCase, {c.element}, {0.5f});
        EXPECT_LT(f.status, 0) << c.what;
        if (c.message != nullptr) {
            EXPECT_TRUE(HasMessage(c.message)) << c.what;
        } else {
            EXPECT_TRUE(MessageLines().empty()) << c.what << ": none is no fault";
        }
        ExpectValues(std::span<const float>(f.real), {0, 0, 0, 0, 0, 0}, c.what);
    }
    MessageLines().clear();
    EXPECT_EQ(Node(2, member_, 1).status, -1);
    EXPECT_TRUE(HasMessage("Error reading Loadcase information."));
    MessageLines().clear();
    EXPECT_EQ(Node(2, -1, 1).status, -1);
    EXPECT_TRUE(MessageLines().empty());
    EXPECT_EQ(ModelImage(), before);
}

TEST_F(FrameResults, MembersWithoutCheckPositionsAreSkipped) {
    // POS records of check positions; M1 has none (MEM.CHK -1).
    std::int32_t pos = 0, val = 0;
    ASSERT_TRUE(database::LookUpField("POS.VAL", pos, val));
    std::int32_t txt = 0, cod = 0, snc = 0, scf = 0, fpd = 0, fsf = 0;
    database::LookUpFields({{"POS.TXT", &txt},
                            {"POS.COD", &cod},
                            {"POS.SNC", &snc},
                            {"POS.SCF", &scf},
                            {"POS.FPD", &fpd},
                            {"POS.FSF", &fsf}},
                           pos);
    const std::vector<std::int32_t> fields = {val, txt, cod, snc, scf, fpd, fsf}, sizes = {3, 0, 0, 0, 0, 0, 0};
    std::int32_t record = -1, st = 0;
    database::DSRECV(pos, 7, sizes, fields, record, st);
    ASSERT_EQ(st, 0);
    std::vector<float> values = {-0.2f, 0.5f, 1.3f};
    std::int32_t three = 3;
    database::DSRAR1(database::JPUT, pos, record, val, values, three, three);
    const std::int32_t checked = testing::AddFrameMember("M5", {1}, {2}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, record);

    // The walk a force extreme makes: every member, its check positions, its forces.
    int walked = 0;
    for (std::int32_t member : {member_, checked}) {
        std::array<float, 300> v{};
        std::int32_t count = 0;
        FWMCHP(member, count, v);
        if (count == 0) continue;
        ASSERT_EQ(count, 3);
        ExpectValues(std::span<const float>(v).first(3), {0, 0.5f, 1}, "clamped");
        std::vector<std::int32_t> elements(3);
        std::vector<float> xi(3);
        FWMPOS(member, count, v, elements, xi);
        const Forces f = MemberForces(member, cases_.case1, elements, xi);
        EXPECT_EQ(f.status, 0);
        ++walked;
    }
    EXPECT_EQ(walked, 1);
}

TEST(BeamInterpolation, ShapeFunctions) {
    const std::array<float, 9> unit = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::array<float, 24> noComplex{};
    const float L = 2.0f;
    // A cubic v(x) = a + b x + c x^2 + d x^3 with its slope at the ends is reproduced exactly.
    const float a = 0.1f, b = 0.2f, c = -0.3f, d = 0.05f;
    auto v = [&](float x) { return a + b * x + c * x * x + d * x * x * x; };
    auto dv = [&](float x) { return b + 2 * c * x + 3 * d * x * x; };
    const std::array<float, 12> ends = {0, v(0), 0, 0, 0, dv(0), 0, v(L), 0, 0, 0, dv(L)};
    std::array<float, 6> real{};
    std::array<float, 12> complex{};
    for (float xi : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        FWEDIP("LOCAL", "TOTAL", xi, L, unit, ends, noComplex, 0, real, complex);
        const float x = (xi + 1) / 2 * L;
        EXPECT_NEAR(real[1], v(x), 1e-5) << xi;
        EXPECT_NEAR(real[5], dv(x), 1e-5) << xi;
    }
    // Relative: the middle gives (D6 - D12) L / 8 and (D11 - D5) L / 8.
    const std::array<float, 12> rot = {1, 2, 3, 0, 0.4f, 0.6f, 4, 5, 6, 0, 0.1f, 0.2f};
    FWEDIP("LOCAL", "REL", 0.0f, L, unit, rot, noComplex, 0, real, complex);
    EXPECT_NEAR(real[1], (0.6f - 0.2f) * L / 8, 1e-6);
    EXPECT_NEAR(real[2], (0.1f - 0.4f) * L / 8, 1e-6);
    EXPECT_NEAR(real[0], 0.0f, 1e-6);
    // Rigid: means of the ends, no bending rotations.
    const std::array<float, 12> rig = {1, 2, 3, 0.5f, 0.4f, 0.6f, 3, 6, 9, 1.5f, 0.1f, 0.2f};
    FWEDIP("GLOBAL", "RIG", 0.0f, L, unit, rig, noComplex, 0, real, complex);
    ExpectValues(real, {2, 4, 6, 1, 0, 0}, "rigid");
    // Complex flag 2 fills both results.
    std::array<float, 24> both{};
    for (int i = 0; i < 24; ++i) both[i] = static_cast<float>(i + 1);
    FWEDIP("GLOBAL", "RIG", 0.0f, L, unit, rig, both, 2, real, complex);
    EXPECT_NEAR(real[0], 2.0f, 1e-6);
    EXPECT_NEAR(complex[0], (1.0f + 13.0f) / 2, 1e-6);
    EXPECT_NEAR(complex[6], (7.0f + 19.0f) / 2, 1e-6);
}

TEST_F(FrameResults, DatabaseHeldCases) {
    // Result case 21 held in directory 3: a node's displacements and an element's forces at the
    // stored points -1, 0, 1.
    std::int32_t st = 0;
    database::SETDIR(1, st);
    const std::int32_t held = testing::AddLoadCase("HELD", -3, 21, 1, 0);
    testing::CreateHeldResultsDirectory(3);
    testing::AddHeldResult("DIS", 21, 2, {}, {1, 2, 3, 4, 5, 6});
    std::vector<float> values;
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 6; ++k) values.push_back(static_cast<float>((k + 1) * (j + 1) * (j + 1)));
    testing::AddHeldResult("FRC", 21, 1, {-1, 0, 1}, values);
    database::SETDIR(2, st);
    NodeAnswer a = Node(2, held, 1);
    EXPECT_EQ(a.status, 0);
    ExpectValues(a.real, {1, 2, 3, 4, 5, 6}, "held node");
    EXPECT_EQ(Node(3, held, 1).status, 1) << "no record";
    EXPECT_EQ(Node(2, held, 4).status, 1) << "no reactions are held";
    std::int32_t directory = 0;
    database::GETDIR(directory);
    EXPECT_EQ(directory, 2);
    // Picked at a stored point, interpolated through the stored coordinates between them.
    Forces f = MemberForces(member_, held, {1, 1, 5}, {0, 0.5f, 0});
    EXPECT_EQ(f.status, 1);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(f.real[k], (k + 1) * 4.0f, 1e-4) << k;
        EXPECT_NEAR(f.real[6 + k], (k + 1) * 6.25f, 1e-4) << k;
    }
    database::GETDIR(directory);
    EXPECT_EQ(directory, 2);
}

TEST_F(FrameResults, ExternalElementNumbers) {
    std::int32_t external = 0, st = 0;
    GTEEXT(3, external, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(external, 103);
    GTEEXT(99, external, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(external, -1);
    EXPECT_TRUE(HasMessage("GTEEXT: Error from VQFTOOL:"));
}

}  // namespace
}  // namespace kalbro::frame
