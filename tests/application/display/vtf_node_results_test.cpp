// Node results of the VTF file: the check-point values of an element spread to its nodes by
// element type, check-point kind and side (midside nodes averaged), the two-sided blocks with the
// top side held back until the bottom side's view is written, the part damage of one position,
// the view names and the element-kind table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "application/display/vtf_file.h"
#include "application/display/vtf_results.h"
#include "application/display/vtf_views.h"
#include "common/environment_test_support.h"
#include "fatigue/check/run_members.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {
namespace {

namespace et = environment::testing;

using Nodes = std::array<float, 20>;

// The array starts zeroed and head fills its front, so an expectation names the nodes an element
// has and demands zero in the rest: Values({1, 2, 3, 4}) is followed by sixteen zeros.
Nodes Values(std::initializer_list<float> head) {
    Nodes n{};
    std::copy(head.begin(), head.end(), n.begin());
    return n;
}

// With both sides of a shell checked, first takes the bottom values and second the top ones. In
// the other cases the two must be equal, so a caller can pass both on whichever side was checked.
TEST(VtfNodeValues, PointValuesReachTheNodesByTypeKindAndSide) {
    struct Case {
        const char* what;
        std::int32_t type;
        const char* kind;
        const char* side;
        // The 1-based node of each check point, 0 for a point that belongs to no node. For a shell
        // the first half lists one surface and the second half the other.
        std::vector<std::int32_t> pointNodes;
        std::vector<float> v;
        Nodes first, second;
    };
    // A 4-node shell: five points per surface, the third (its centre) passed over.
    const std::vector<std::int32_t> quad = {1, 2, 0, 3, 4, 1, 2, 0, 3, 4};
    // Eight values serve the ten points of quad because a point with node 0 takes no value: node 3
    // gets the third value although its point is the fourth. With BOTH the second surface carries
    // on at the fifth value, so its nodes get 5 to 8.
    const std::vector<float> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    // The midside case has 2, 4, 6, 8 at nodes 1, 3, 5, 7: node 2 gets (2 + 4) / 2 = 3, node 4
    // gets 5, node 6 gets 7, and node 8 closes the ring with (8 + 2) / 2 = 5. In the bad-node case
    // node 99 still uses up the value 6, so nothing is left for node 3, which stays 0.
    const std::vector<Case> cases = {
        {"shell both sides", 24, "STRS-PNT", "BOTH", quad, eight, Values({1, 2, 3, 4}), Values({5, 6, 7, 8})},
        {"shell top side", 24, "STRS-PNT", "TOP", quad, eight, Values({1, 2, 3, 4}), Values({1, 2, 3, 4})},
        {"shell middle plane", 24, "MID-PLAN", "BOTH", quad, eight, Values({1, 2, 3, 4}), Values({1, 2, 3, 4})},
        {"shell centre", 24, "CENT-STRS", "BOTH", quad, eight, Values({1, 1, 1, 1}), Values({2, 2, 2, 2})},
        {"solid centre both",
         21,
         "CENT-STRS",
         "BOTH",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {10, 20},
         Values({10, 10, 10, 10, 20, 20, 20, 20}),
         Values({10, 10, 10, 10, 20, 20, 20, 20})},
        {"solid centre bottom",
         21,
         "CENT-STRS",
         "BOTTOM",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {10, 20},
         Values({10, 10, 10, 10, 10, 10, 10, 10}),
         Values({10, 10, 10, 10, 10, 10, 10, 10})},
        // An 8-node shell with values at its corners only: each midside node the mean of its edge.
        {"8-node shell midsides",
         28,
         "CORN-PNT",
         "BOTTOM",
         {1, 3, 5, 7, 1, 3, 5, 7},
         {2, 4, 6, 8},
         Values({2, 3, 4, 5, 6, 7, 8, 5}),
         Values({2, 3, 4, 5, 6, 7, 8, 5})},
        // A 6-node prism of two points: each point gives its value to three nodes.
        {"prism of two points",
         32,
         "CENT-STRS",
         "BOTTOM",
         {1, 4},
         {3, 9},
         Values({3, 3, 3, 3, 3, 3}),
         Values({3, 3, 3, 3, 3, 3})},
        {"prism of two points, corners",
         32,
         "CORN-PNT",
         "BOTH",
         {1, 4},
         {3, 9},
         Values({3, 3, 3, 9, 9, 9}),
         Values({3, 3, 3, 9, 9, 9})},
        // A node outside the element and a missing value are passed over.
        {"bad point node", 21, "CORN-PNT", "BOTH", {1, 99, 3}, {5, 6}, Values({5, 0, 0}), Values({5, 0, 0})},
    };
    for (const Case& c : cases) {
        Nodes first{}, second{};
        // The fill exposes entries the call leaves alone: all twenty are compared, so an unused
        // node must have been set to 0, not just left as it came.
        first.fill(-1.0f);
        ASSERT_EQ(VtfNodeValues(c.type, c.kind, c.side, c.pointNodes, c.v, first, second), 0) << c.what;
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(second, c.second) << c.what;
    }
    Nodes first{}, second{};
    EXPECT_EQ(VtfNodeValues(15, "CORN-PNT", "BOTH", {}, {}, first, second), -1);
}

TEST(VtfPartValue, OneDirectionOrOneSeaStateOfAPosition) {
    const std::vector<float> dirDamage = {0.1f, 0.2f, 0.5f}, dirCycles = {10, 20, 30}, stress = {7, 8, 9};
    // Twelve sea-state values over three directions make four sea states a direction, stored
    // direction by direction: sea state 2 of direction 3 is entry 4 * 2 + 2 = 10.
    std::vector<float> seaDamage(12), seaCycles(12);
    std::iota(seaDamage.begin(), seaDamage.end(), 1.0f);  // W(s) = s
    std::iota(seaCycles.begin(), seaCycles.end(), 100.0f);
    struct Case {
        const char* what;
        VtfPartSelection selection;
        std::vector<float> directionDamage;
        float expected;
    };
    auto sel = [](std::int32_t code, bool dir, bool sea, bool all, std::int32_t d, std::int32_t s) {
        VtfPartSelection x;
        x.code = code;
        x.perDirection = dir;
        x.perSeaState = sea;
        x.oneStatisticsForAll = all;
        x.direction = d;
        x.seaState = s;
        return x;
    };
    // A damage fraction divides by the damage summed over the directions, 0.1 + 0.2 + 0.5 = 0.8,
    // so direction 3 gives 0.5 / 0.8 = 0.625; a zero sum gives 0. With one statistics for all
    // directions a sea state is numbered within a direction and added over them, 2 + 6 + 10 = 18,
    // so number 5 is outside. Without it the number runs through the whole list, and entry 5 holds
    // 100 + 4 = 104 cycles.
    const std::vector<Case> cases = {
        {"usage of direction 2", sel(11, true, false, false, 2, 1), dirDamage, 0.2f},
        {"fraction of direction 3", sel(12, true, false, false, 3, 1), dirDamage, 0.5f / 0.8f},
        {"cycles of direction 1", sel(13, true, false, false, 1, 1), dirDamage, 10.0f},
        {"stress of direction 3", sel(17, true, true, false, 3, 1), dirDamage, 9.0f},
        {"sea state 2 of every direction", sel(11, false, true, true, 1, 2), dirDamage, 2.0f + 6.0f + 10.0f},
        {"fraction, sea state 2 of every direction", sel(12, false, true, true, 1, 2), dirDamage,
         (2.0f + 6.0f + 10.0f) / 0.8f},
        {"cycles of sea state 5", sel(13, false, true, false, 1, 5), dirDamage, 104.0f},
        {"fraction of an undamaged position", sel(12, true, false, false, 1, 1), {0, 0, 0}, 0.0f},
        {"fraction of an undamaged position, sea state", sel(12, false, true, true, 1, 2), {0, 0, 0}, 0.0f},
        {"no selection", sel(11, false, false, false, 1, 1), dirDamage, -1.0f},
        {"direction outside", sel(11, true, false, false, 4, 1), dirDamage, -1.0f},
        {"sea state outside", sel(11, false, true, true, 1, 5), dirDamage, -1.0f},
    };
    // The last argument, -1, is what comes back when nothing is selected or a direction or sea
    // state lies outside the position's data.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(VtfPartValue(c.selection, c.directionDamage, dirCycles, seaDamage, seaCycles, stress, -1.0f),
                        c.expected)
            << c.what;
}

TEST(VtfNames, EveryNameRule) {
    struct Case {
        VtfNameParts parts;
        const char* name;
    };
    // Base for the two builders below, which change what differs. Side 2 names the bottom and 3
    // the top. The blanks that pad the run name and the wave direction text must not reach a name:
    // they end as R1_2, with the element block, and WavDir=45.
    auto parts = [](std::int32_t code, bool perElement, bool shells, const char* kind, std::int32_t side) {
        VtfNameParts p;
        p.code = code;
        p.perElement = perElement;
        p.shells = shells;
        p.kind = kind;
        p.side = side;
        p.runName = "R1              ";
        p.elementBlock = 2;
        p.directionAngle = 45.0f;
        p.directionNumber = 2;
        p.seaState = 7;
        p.frequency = 0.5f;
        p.waveDirectionText = "45      ";
        p.returnPeriod = 100.0f;
        p.probabilityExponent = -8.0f;
        return p;
    };
    // The direction is filled in both as angle 45.0 and as number 2, so a name shows which one its
    // rule takes: for a solid, codes 11, 12 and 14 give WavDir 2, codes 13 and 17 give WavDir
    // 45.0.
    auto part = [&](std::int32_t code, bool shells, bool perDirection) {
        VtfNameParts p = parts(code, false, shells, "STRS-PNT", 2);
        p.partDamage = true;
        p.perDirection = perDirection;
        return p;
    };
    // Side 3 shows up as ShlTop in the case that is not per element, code 18, and in no other. The
    // probability flag chooses PrbLev over RtnPrd, and the exponent -8 is written as 8.0.
    auto longTerm = [&](std::int32_t code, bool perElement, bool probability, bool weibull, bool global) {
        VtfNameParts p = parts(code, perElement, true, "STRS-PNT", 3);
        p.longTerm = true;
        p.probabilityInput = probability;
        p.weibullFit = weibull;
        p.globalSystem = global;
        p.component = "Sxx";
        return p;
    };
    // Names are compared character by character, so blanks count: the per-element FatLife name has
    // two before the run name. Code 15 gives SeaSta even with the direction flag set.
    const std::vector<Case> cases = {
        {parts(1, true, true, "STRS-PNT", 2), "AccuDam: MaxUsgFact Run R1_2"},
        {parts(2, true, false, "STRS-PNT", 2), "AccuDam: FatLife Run  R1_2"},
        {parts(3, true, true, "STRS-PNT", 2), "AccuDam: StrCycle Run R1_2"},
        {parts(7, true, true, "STRS-PNT", 2), "AccuDam: ThickCorr Run R1_2"},
        {parts(8, true, true, "STRS-PNT", 2), "AccuDam: Axial K-factor Run R1_2"},
        {parts(9, true, true, "STRS-PNT", 2), "AccuDam: Bending K-factor Run R1_2"},
        {parts(10, true, true, "STRS-PNT", 2), "AccuDam: Shear K-factor Run R1_2"},
        {parts(1, false, true, "STRS-PNT", 2), "AccuDam: UsgFact ShlBot Run R1_2"},
        {parts(1, false, true, "SURF-PNT", 3), "AccuDam: UsgFact ShlTop Run R1_2"},
        {parts(2, false, true, "CORN-PNT", 3), "AccuDam: FatLife ShlTop Run R1_2"},
        {parts(3, false, true, "MID-PLAN", 2), "AccuDam: StrCycle MidPln Run R1_2"},
        {parts(1, false, true, "MEMBRANE", 2), "AccuDam: UsgFact MidPlnMbr Run R1_2"},
        {parts(1, false, true, "CENT-STRS", 2), "AccuDam: UsgFact CntStrBot Run R1_2"},
        {parts(1, false, true, "CENT-STRS", 3), "AccuDam: UsgFact CntStrTop Run R1_2"},
        {parts(1, false, true, "CENT-SURF", 2), "AccuDam: UsgFact CntSrfBot Run R1_2"},
        {parts(1, false, true, "CENT-SURF", 3), "AccuDam: UsgFact CntSrfTop Run R1_2"},
        {parts(1, false, true, "CENT-MIDP", 2), "AccuDam: UsgFact CntroidEle Run R1_2"},
        {parts(1, false, true, "CENT-MEMB", 2), "AccuDam: UsgFact CntMidPlnMbr Run R1_2"},
        {parts(1, false, false, "STRS-PNT", 2), "AccuDam: UsgFact Run R1_2"},
        {parts(6, false, true, "STRS-PNT", 2), "AccuDam: WeibN ShlBot Run R1_2"},
        {parts(6, false, false, "STRS-PNT", 2), "AccuDam: WeibullN Run R1_2"},
        {parts(7, false, true, "STRS-PNT", 2), "AccuDam: ThicknCorr Run R1_2"},
        {part(11, true, true), "PartDam: UsgFact ShlBot WavDir 45.0 Run R1_2"},
        {part(11, false, true), "PartDam: UsgFact WavDir 2 RunR1_2"},
        {part(11, true, false), "PartDam: UsgFact ShlBot SeaSta 7 Run R1_2"},
        {part(12, true, true), "PartDam: DamFrac ShlBot WavDir 45.0 Run R1_2"},
        {part(12, false, true), "PartDam: DamFrac WavDir 2 Run R1_2"},
        {part(13, false, true), "PartDam: StrCycle WavDir 45.0 Run R1_2"},
        {part(13, true, false), "PartDam: StrCycle ShlBot SeaSta 7 Run R1_2"},
        {part(14, false, true), "PartDam: Prob WavDir 2 Run R1_2"},
        {part(14, true, false), "PartDam: Prob ShlBot SeaSta 7 Run R1_2"},
        {part(15, true, true), "PartDam: UpcrPeriod ShlBot SeaSta 7 Run R1_2"},
        {part(16, false, false), "PartDam: WavHeight SeaSta 7 Run R1_2"},
        {part(17, true, true), "PartDam: PrncpStr ShlBot WavDir 45.0 Freq 0.5 Run R1_2"},
        {part(17, false, true), "PartDam: PrncpStr WavDir 45.0 Freq 0.5 Run R1_2"},
        {longTerm(4, true, false, true, false), "LtrPar: WeibScale-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45"},
        {longTerm(5, true, true, false, true), "LtrPar: WeibShape-Sxx/Glb PrbLev=8.0 NumeFit WavDir=45"},
        {longTerm(18, false, false, true, false), "LtrPar: MaxStress-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45 ShlTop"},
        {longTerm(19, true, false, true, false), "LtrPar: MinStress-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45"},
        {longTerm(20, true, false, true, false), "LtrPar: StrAmplitude-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45"},
        {longTerm(21, true, false, true, false), "LtrPar: PeakFactor-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45"},
        {longTerm(22, true, false, true, false), "LtrPar: ReturnPeriod(year)-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45"},
        {longTerm(23, true, false, true, false), "LtrPar: ProbLevelExp-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45"},
        {longTerm(24, true, false, true, false), "LtrPar: Exceedance-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45"},
        {longTerm(25, true, false, true, false), "LtrPar: StaticStress-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45"},
        {longTerm(26, true, false, true, false), "LtrPar: MaxAmplitudePoint-Sxx/Loc RtnPrd=100.0 WeibFit WavDir=45"},
    };
    for (const Case& c : cases) EXPECT_EQ(VtfViewName(c.parts), c.name);
}

// The kind table as the file layout gives it, transcribed on its own.
TEST(VtfElementKinds, TypesKeywordsAndNodeOrders) {
    // order holds the 1-based element nodes in the sequence a file line gives them. Type 28
    // numbers its nodes round the edge, so corners 1, 3, 5, 7 are moved ahead of midsides 2, 4, 6,
    // 8.
    struct Row {
        std::int32_t type;
        const char* keyword;
        std::vector<std::int32_t> order;
    };
    const std::vector<Row> rows = {
        {20, "%HEXAHEDRONS_20", {1, 3, 5, 7, 13, 15, 17, 19, 2, 4, 6, 8, 14, 16, 18, 20, 9, 10, 11, 12}},
        {21, "%HEXAHEDRONS", {1, 2, 3, 4, 5, 6, 7, 8}},
        {24, "%QUADS", {1, 2, 3, 4}},
        {25, "%TRIANGLES", {1, 2, 3}},
        {26, "%TRIANGLES_6", {1, 2, 3, 4, 5, 6}},
        {28, "%QUADS_8", {1, 3, 5, 7, 2, 4, 6, 8}},
        {30, "%PENTAHEDRONS_15", {1, 3, 5, 10, 12, 14, 2, 4, 6, 11, 13, 15, 7, 8, 9}},
        {31, "%TETRAHEDRONS_10", {1, 3, 5, 10, 2, 4, 6, 7, 8, 9}},
        {32, "%PENTAHEDRONS", {1, 2, 3, 4, 5, 6}},
        {33, "%TETRAHEDRONS", {1, 2, 3, 4}},
    };
    const auto table = fatigue::ElementKindTable();
    // Rows are matched by index below, so the table's own sequence is checked too, and a shorter
    // table must stop the test here before table[i] runs past its end.
    ASSERT_EQ(table.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const fatigue::ElementKind& k = table[i];
        EXPECT_EQ(k.type, r.type);
        EXPECT_EQ(k.keyword, r.keyword);
        EXPECT_EQ(k.shell, r.type == 24 || r.type == 25 || r.type == 26 || r.type == 28) << r.type;
        ASSERT_EQ(k.nodes, static_cast<std::int32_t>(r.order.size())) << r.type;
        const std::vector<std::int32_t> order(k.order.begin(), k.order.begin() + k.nodes);
        EXPECT_EQ(order, r.order) << r.type;
        // Sorted, the order must read 1 to n. This catches a node listed twice or left out even if
        // the row above carries the same slip.
        std::vector<std::int32_t> sorted = order, all(order.size());
        std::sort(sorted.begin(), sorted.end());
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(sorted, all) << r.type << " is no permutation";
        EXPECT_EQ(fatigue::ElementKindSlot(r.type), static_cast<std::int32_t>(i));
        // An element whose node at position p has id 100 + p.
        std::vector<std::int32_t> ids(order.size());
        // The id tells which node was picked: type 28 must write 101 103 105 107 102 104 106 108.
        // An offset of one in the 1-based order would show at once.
        std::iota(ids.begin(), ids.end(), 101);
        std::string expected = "        7";
        for (const std::int32_t p : r.order) expected += " " + std::string(5, ' ') + std::to_string(100 + p);
        EXPECT_EQ(VtfElementLine(7, ids, order), expected) << r.type;
    }
    EXPECT_EQ(fatigue::ElementKindSlot(15), -1);
}

std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The export routines work on one global state and on open units, so SetUp starts from a fresh
// state, without counters or flags of an earlier test, and TearDown closes what a test that
// stopped early left open. Export fills in what differs between calls; Block and View build the
// lines to expect.
class VtfSides : public ::testing::Test {
protected:
    void SetUp() override {
        et::Messages::Install();
        support::MSGINI(6, 0, 0);
        support::MSGICK(0);
        VtfExportState& st = TheVtfExportState();
        st = VtfExportState{};
        st.fileName = "SIDES";
        st.runName = "R1";
        st.exportOn = true;
        st.perNode = true;
        st.shells = true;
    }
    void TearDown() override {
        std::int32_t cs = 0;
        VtfCloseUnits(cs);
    }
    // One result of two 8-node shells whose corners carry 1..4 on the bottom and 10..40 on top.
    std::vector<std::string> Export(std::int32_t code, const char* side, bool twoSides) {
        // The path of one export: open, node values of two elements, view or views, close, read
        // back. The fields set after the opener tell the value writer which block it is in and
        // that its header is still to come; that header is expected once for both elements.
        VtfExportState& st = TheVtfExportState();
        st.parameterCode = code;
        st.twoSides = twoSides;
        st.checkKind = "CORN-PNT";
        st.checkSide = side;
        std::string statusText = "NEW";
        std::int32_t status = 0;
        KBVTFO(statusText, "ContourPlot", "CORN-PNT", status);
        EXPECT_EQ(status, 0) << et::Messages::Text();
        EXPECT_EQ(st.scratchInUse, twoSides);
        st.elementBlock = 1;
        st.headerPending = true;
        // Row 5 of the kind table is type 28. The span looks into this local, which therefore has
        // to stay alive through the loop.
        const auto order = fatigue::ElementKindTable()[5].order;
        const std::span<const std::int32_t> row(order.data(), 8);
        for (int element = 0; element < 2; ++element) {
            Nodes first{}, second{};
            // With both sides, the corners of first get 1 to 4 and those of second 10 to 40. With
            // one side the first four values are used whichever side is named, so the top-side
            // test works on 1 to 4 as well.
            EXPECT_EQ(VtfNodeValues(28, "CORN-PNT", side, std::vector<std::int32_t>{1, 3, 5, 7, 1, 3, 5, 7},
                                    std::vector<float>{1, 2, 3, 4, 10, 20, 30, 40}, first, second),
                      0);
            KBVTFS({}, 1, 20.0f, 0.0f, first, second, row, status);
            EXPECT_EQ(status, 0);
        }
        // The bottom's view is written first, then the top block that waited in the scratch, then
        // its view. The flag is true in the last call, after which the geometry block is expected.
        if (twoSides) {
            KBVTFG(2, false, status);
            KBVTFG(3, true, status);
        } else {
            KBVTFG(std::string_view(side) == "TOP" ? 3 : 2, true, status);
        }
        VtfCloseUnits(status);
        EXPECT_EQ(status, 0) << et::Messages::Text();
        std::vector<std::string> lines = FileLines("SIDES.vtf");
        // From the first *RESULTS line on.
        const auto from = std::find(lines.begin(), lines.end(), "*RESULTS 1");
        return std::vector<std::string>(from, lines.end());
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the units are closed
    // before it goes.
    et::TempDir dir;
};

std::vector<std::string> Block(std::int32_t id, std::initializer_list<const char*> values) {
    std::vector<std::string> lines = {"*RESULTS " + std::to_string(id), "%DIMENSION 1", "%PER_ELEMENT_NODE #1"};
    for (int element = 0; element < 2; ++element) lines.insert(lines.end(), values.begin(), values.end());
    return lines;
}
// The last line ties the view to its result block by number. Its padding is fixed, which fits
// one-digit numbers.
std::vector<std::string> View(std::int32_t id, const std::string& name) {
    return {"*GLVIEWSCALAR " + std::to_string(id), "%NAME \"" + name + "\"",
            "%DESCRIPTION \"Element Fatigue Point Results. Accumulated Damage\"", "%STEP 1",
            "     " + std::to_string(id)};
}

// Node 2 is (1 + 2) / 2 = 1.5, node 4 is 2.5, node 6 is 3.5 and node 8 is (4 + 1) / 2 = 2.5, with
// ten times that on top. The geometry block lists element block 1 once, since both results lie on
// the same elements; for the same reason both view names end in _1.
TEST_F(VtfSides, TheTopBlockFollowsTheBottomView) {
    // Corners in VTF order first (1, 3, 5, 7), then the averaged midsides (2, 4, 6, 8).
    std::vector<std::string> expected = Block(1, {"  1.0000E+00", "  2.0000E+00", "  3.0000E+00", "  4.0000E+00",
                                                  "  1.5000E+00", "  2.5000E+00", "  3.5000E+00", "  2.5000E+00"});
    for (const std::string& l : View(1, "AccuDam: UsgFact ShlBot Run R1_1")) expected.push_back(l);
    for (const std::string& l : Block(2, {"  1.0000E+01", "  2.0000E+01", "  3.0000E+01", "  4.0000E+01",
                                          "  1.5000E+01", "  2.5000E+01", "  3.5000E+01", "  2.5000E+01"}))
        expected.push_back(l);
    for (const std::string& l : View(2, "AccuDam: UsgFact ShlTop Run R1_1")) expected.push_back(l);
    for (const char* l : {"*GLVIEWGEOMETRY 1", "%NAME \"Superelement 1\"", "%DESCRIPTION \"Fatigue check model\"",
                          "%ELEMENTS", "    1"})
        expected.push_back(l);
    EXPECT_EQ(Export(1, "BOTH", true), expected);
    // Three header lines and two elements of eight nodes: the top side alone went through the
    // scratch.
    EXPECT_EQ(TheVtfExportState().scratchLines, 3 + 16);
}

// The midsides show that averaging comes before the division: node 2 gives 20 / 1.5 = 13.333,
// where the mean of the lives 20 and 10 would be 15.
TEST_F(VtfSides, OneSideOneBlock) {
    // The top side alone: one pass, named for the top; lives of 20 years over the values.
    std::vector<std::string> expected = Block(1, {"  2.0000E+01", "  1.0000E+01", "  6.6667E+00", "  5.0000E+00",
                                                  "  1.3333E+01", "  8.0000E+00", "  5.7143E+00", "  8.0000E+00"});
    for (const std::string& l : View(1, "AccuDam: FatLife ShlTop Run R1_1")) expected.push_back(l);
    std::vector<std::string> lines = Export(2, "TOP", false);
    // resize would pad a short list with empty lines, so the length is checked first; the cut then
    // drops the geometry block, which this test leaves out.
    ASSERT_GE(lines.size(), expected.size());
    lines.resize(expected.size());
    EXPECT_EQ(lines, expected);
    // The point of the largest amplitude as a whole number in four columns.
    lines = Export(26, "BOTTOM", false);
    // Eleven lines are three of header and the eight nodes of one element, so index 3 is node 1
    // and index 7 the first midside.
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[3], "   1");
    EXPECT_EQ(lines[7], "   1");  // node 2 of the first element, (1 + 2) / 2 = 1.5 truncated
    EXPECT_EQ(lines[8], "   2");
}

}  // namespace
}  // namespace kalbro::application
