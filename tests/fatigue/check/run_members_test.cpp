/*
 * Storing a run record with KBRUNR "PUT" also lists the run's elements under RUN.MEM, counts them
 * per element kind in the run state and advances a counter in the database; these tests compare
 * all of that with the elements they put in the model. The fixture hooks an observer into the
 * append, so the sizes of the slices can be seen besides the finished list. Two tests look at the
 * table of element kinds alone and need no model, and the last one calls the append routine KBRSUB
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "check_model.h"
#include "database/settings_store.h"
#include "fatigue/check/run_members.h"
#include "fatigue/check/run_record.h"
#include "support/messages/element_types.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

std::vector<std::size_t>& Appends() {
    static std::vector<std::size_t> sizes;
    return sizes;
}
// Appends to other lists, such as "HOT", are left out, so the recorded sizes describe the member
// list alone.
void Observe(std::string_view selector, std::size_t count) {
    if (selector == "MEM") Appends().push_back(count);
}

class RunMembers : public CheckModel {
protected:
    void SetUp() override {
        CheckModel::SetUp();
        Appends().clear();
        SetMemberAppendObserver(&Observe);
        RunState& rs = TheRunState();
        // The kind is blank-padded to eight characters. The option must be 1 here: with 0 the WNL
        // rule can make KBRUNR return 1, and the status check in NewRun would fail.
        rs.CheckKind = "ELEMENT ";
        rs.WnlSectorOption = 1;
    }
    void TearDown() override {
        SetMemberAppendObserver(nullptr);
        CheckModel::TearDown();
    }
    // Writes a new run record, which lists the run's members.
    static std::int32_t NewRun(const char* name) {
        // KBRUNR hands back only a status, so the address is taken from the run state, where the
        // PUT leaves it. The check is an EXPECT because a gtest ASSERT can't be used in a function
        // that returns a value.
        RunRecordFields run;
        run.name = name;
        std::int32_t st = 0;
        KBRUNR("PUT", run, st);
        EXPECT_EQ(st, 0) << Printed();
        return TheRunState().RunRecordAddress;
    }
};

// Every node order lists each node of its element type once.
TEST(ElementKinds, EachNodeOrderIsAPermutationOfTheTypesNodes) {
    for (const ElementKind& kind : ElementKindTable()) {
        std::int32_t nodes = 0, st = 0;
        support::ELNNOD(kind.type, nodes, st);
        ASSERT_EQ(st, 0) << kind.type;
        EXPECT_EQ(kind.nodes, nodes) << kind.type;
        // Node numbers count from 1 and fill the front of a fixed-length array. Four nodes must
        // sort to 1, 2, 3, 4, and the positions after them must hold 0.
        std::vector<std::int32_t> order(kind.order.begin(), kind.order.begin() + nodes);
        std::sort(order.begin(), order.end());
        std::vector<std::int32_t> expected(static_cast<std::size_t>(nodes));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(order, expected) << kind.keyword;
        for (std::size_t k = static_cast<std::size_t>(nodes); k < kind.order.size(); ++k)
            EXPECT_EQ(kind.order[k], 0) << kind.keyword << " position " << k;
    }
}

TEST(ElementKinds, SlotsOfTheTypes) {
    struct Case {
        std::int32_t type, slot;
    };
    // Slots count from 0, and -1 means the type belongs to no kind. The run state's KindSlots
    // holds the same slot plus one: type 24 has slot 2 here and 3 there.
    for (const Case& c : {Case{20, 0}, Case{21, 1}, Case{24, 2}, Case{28, 5}, Case{33, 9}, Case{22, -1}, Case{23, -1},
                          Case{27, -1}, Case{29, -1}, Case{15, -1}})
        EXPECT_EQ(ElementKindSlot(c.type), c.slot) << c.type;
}

TEST_F(RunMembers, BricksComeFirstAndTheListGrowsInSlicesOfFiveThousand) {
    // The shells are made before the bricks, so a list that merely followed the order of creation
    // would fail. The 12010 members are cut without regard to kind: the first slice of 5000 holds
    // the 10 bricks and 4990 shells.
    const std::vector<std::int32_t> shells = Members("S", 12000, 24);
    const std::vector<std::int32_t> bricks = Members("B", 10, 20);
    const std::int32_t run = NewRun("R1");
    EXPECT_EQ(Appends(), (std::vector<std::size_t>{5000, 5000, 2010}));
    const std::vector<std::int32_t> members = List("RUN.MEM", run);
    ASSERT_EQ(members.size(), 12010u);
    EXPECT_EQ(std::set<std::int32_t>(members.begin(), members.begin() + 10),
              std::set<std::int32_t>(bricks.begin(), bricks.end()));
    EXPECT_EQ(std::set<std::int32_t>(members.begin() + 10, members.end()),
              std::set<std::int32_t>(shells.begin(), shells.end()));
    const RunState& rs = TheRunState();
    ASSERT_EQ(rs.ElementKindCount, 2);
    EXPECT_EQ(rs.KindTypes[0], 20);
    EXPECT_EQ(rs.KindKeywords[0], "%HEXAHEDRONS_20     ");
    EXPECT_EQ(rs.KindSlots[0], 1);
    EXPECT_EQ(rs.KindCounts[0], 10);
    EXPECT_EQ(rs.KindTypes[1], 24);
    EXPECT_EQ(rs.KindKeywords[1], "%QUADS              ");
    EXPECT_EQ(rs.KindSlots[1], 3);
    EXPECT_EQ(rs.KindCounts[1], 12000);
    EXPECT_TRUE(rs.ShellKindPresent);
    // KindPresent is indexed by the slot from 0 (type 20 at 0, type 24 at 2), whereas KindTypes,
    // KindSlots and KindCounts above are packed in the order the kinds come in the list.
    EXPECT_TRUE(rs.KindPresent[0] && rs.KindPresent[2]);
    EXPECT_EQ(rs.RunElementCount, 12010);
    std::int32_t sofar = 0;
    kd::DAGEIC("ELEMENTS SO FAR", sofar);
    EXPECT_EQ(sofar, 12010);
}

TEST_F(RunMembers, BeamsBelongToNoKind) {
    Members("BM", 5, 15);
    // The counter holds 5 beforehand and must still read 5 at the end, as a run without members
    // adds nothing to it.
    kd::DACHIC("ELEMENTS SO FAR", 5);
    const std::int32_t run = NewRun("R1");
    EXPECT_TRUE(Appends().empty());
    EXPECT_TRUE(List("RUN.MEM", run).empty());
    EXPECT_EQ(TheRunState().ElementKindCount, 0);
    EXPECT_FALSE(TheRunState().ShellKindPresent);
    std::int32_t sofar = 0;
    kd::DAGEIC("ELEMENTS SO FAR", sofar);
    EXPECT_EQ(sofar, 5);
}

TEST_F(RunMembers, AppendsGoToTheNamedListOfTheRun) {
    const std::int32_t run = NewRun("R1");
    const std::vector<std::int32_t> hot{11, 12, 13};
    std::int32_t st = -1;
    KBRSUB("HOT", run, hot, st);
    EXPECT_EQ(st, 0);
    // The same members go in twice on purpose: an append adds to the end of the list and drops no
    // duplicates.
    KBRSUB("HOT", run, hot, st);
    EXPECT_EQ(List("RUN.HOT", run), (std::vector<std::int32_t>{11, 12, 13, 11, 12, 13}));
    EXPECT_TRUE(List("RUN.MEM", run).empty());
    // Cleared so that the line found below can only come from the unknown selector, which also
    // gives status 1.
    et::Messages::Clear();
    KBRSUB("XYZ", run, hot, st);
    EXPECT_EQ(st, 1);
    EXPECT_FALSE(et::Messages::Lines().empty());
}

}  // namespace
}  // namespace kalbro::fatigue::test
