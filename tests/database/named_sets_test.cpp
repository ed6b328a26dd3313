// Named sets: slots, members, complements, union and difference, sort orders, persistence, a
// damaged set record, and the member selection over a small member table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "settings_test_support.h"
#include "support/text_handling.h"

namespace kalbro::database {
namespace {

using testing::MessageSink;

// Exercises the set routines (DM names) and the member selection routines (GSM names) against a
// model database that is set up anew for each test. The records of one small table serve as
// members, and their record addresses are the identifiers that sets store and walks return. Tests
// build records and sets through the fixture helpers, change them, then compare a walk with an
// expected list or read the stored counters. Messages collect in a sink shared by all tests, so it
// is cleared before a call whose message could already be there.
struct Members {
    std::int32_t table = 0, nam = 0, key = 0;
};

Members DefineMembers() {
    Members m;
    m.table = testing::Table("MEM");
    m.nam = testing::Field("MEM.NAM", JCKEY, JNONE, 8, 100);
    m.key = testing::Field("MEM.KEY", JIVAR);
    return m;
}

class NamedSets : public ::testing::Test {
protected:
    // The order matters: fakes come first, then the model and its unit, then set initialization,
    // and only then the member table. The sink is cleared last so that messages from the set-up
    // cannot satisfy a later check.
    void SetUp() override {
        testing::InstallFakes();
        testing::OpenModel();
        SetModelDatabaseUnit(testing::kModelUnit);
        std::int32_t st = 0;
        DEDIDT(st);
        DEDYDT(st);
        DMINIT("INIT");
        D1BINI("INIT");
        m_ = DefineMembers();
        DSDIRU(testing::kModelUnit, 1, 0, " ", st);
        DEDCID(st);
        // The selection state lives outside the fixture, so a selection or an active loop left by
        // an earlier test is overwritten here.
        MEMSEL() = MemberSelection{};
        MessageSink::Clear();
    }
    void TearDown() override {
        std::int32_t st = 0;
        DSDBFS(0, 0, st);
    }
    // Returns the new record's address, which is what the sets store as identifier. The name is
    // padded to the eight characters of MEM.NAM. A negative key keeps the record out of the
    // selection of all members.
    std::int32_t Member(const std::string& name, std::int32_t key = 1) {
        std::int32_t a = JNOADR, st = 0;
        DSRECN(m_.table, a, st);
        std::string n = support::PadBlank(name, 8);
        std::int32_t len = 8;
        DSCHR1(JPUT, m_.table, a, m_.nam, n, len);
        DSINT1(JPUT, m_.table, a, m_.key, key);
        return a;
    }
    // A set identifier is also the address of its record, which is why s is used directly to store
    // SET.NAM. The member table is registered at once, so every set made here already has its one
    // data type.
    std::int32_t NewSet(const std::string& name = "") {
        std::int32_t s = -1;
        DMNEWS(s);
        DMADDT(s, 1, 0, m_.table);
        if (!name.empty()) {
            std::int32_t t = 0, f = 0, k = 0, st = 0;
            DSIDNM("SET.NAM", t, f, k, st);
            std::string n = support::PadBlank(name, 8);
            std::int32_t len = 8;
            DSCHR1(JPUT, t, s, f, n, len);
        }
        return s;
    }
    // Opens and closes the set itself, so the set must not be open beforehand and one slot must be
    // free. The guard ends a walk that never returns -1; a set of more than 10000 members would be
    // cut short.
    std::vector<std::int32_t> Walk(std::int32_t set) {
        DMOPEN(set);
        DMITYP(set, m_.table);
        std::vector<std::int32_t> out;
        for (int guard = 0; guard < 10000; ++guard) {
            std::int32_t d = 0, s = 0, t = 0, id = -1;
            DMNEXT(set, d, s, t, id);
            if (id == -1) break;
            EXPECT_EQ(t, m_.table);
            out.push_back(id);
        }
        DMCLOS(set);
        return out;
    }
    // Starting from JNOADR, each call steps to the next record until JNOADR comes back. Tests
    // index into this list, so position 1 means the second record in stored order, not a record
    // address.
    std::vector<std::int32_t> AllMembers() {
        std::vector<std::int32_t> out;
        std::int32_t a = JNOADR;
        for (DSADAD(m_.table, JALLNX, a); a != JNOADR; DSADAD(m_.table, JALLNX, a)) out.push_back(a);
        return out;
    }
    bool Said(const std::string& text) { return MessageSink::Has(text); }
    // Built before SetUp and destroyed after TearDown, so the directory outlasts the database
    // calls in both.
    testing::TempDir dir_;
    Members m_;
};

TEST_F(NamedSets, SlotsAndWalkMessages) {
    const std::int32_t a = NewSet(), b = NewSet(), c = NewSet(), d = NewSet();
    DMOPEN(-1);
    EXPECT_TRUE(Said("CANNOT OPEN NONE-SET"));
    DMOPEN(a);
    DMOPEN(b);
    DMOPEN(c);
    MessageSink::Clear();
    // Three sets can be open at a time; the fourth is refused and a, b and c stay open.
    DMOPEN(d);
    EXPECT_TRUE(Said("TOO MANY OPENED SETS"));
    DMCLOS(a);
    MessageSink::Clear();
    // Closing a frees slot 1 while b still sits in slot 2. Taking the first free slot before
    // looking through all of them would open b twice.
    DMOPEN(b);  // open in slot 2 while slot 1 is free
    EXPECT_TRUE(Said("SET ALREADY OPENED"));
    DMCLOS(b);
    DMCLOS(c);
    MessageSink::Clear();
    std::int32_t dir = 0, sub = 0, type = 0, id = 0;
    DMNEXT(a, dir, sub, type, id);
    EXPECT_TRUE(Said("SET NOT OPEN"));
    // The outputs held 0 before the call, so the four -1 values prove that the refused call sets
    // them.
    EXPECT_EQ(std::vector<std::int32_t>({dir, sub, type, id}), std::vector<std::int32_t>({-1, -1, -1, -1}));
    DMOPEN(a);
    DMNEXT(a, dir, sub, type, id);
    EXPECT_EQ(id, -1);
    // An open but empty set also ends with id -1, yet reports type 0, unlike the -1 for a set that
    // is not open.
    EXPECT_EQ(type, 0);
    DMCLOS(a);
    MessageSink::Clear();
    DMCLOS(a);
    EXPECT_TRUE(Said("SET NOT OPEN"));
}

TEST_F(NamedSets, MembersAddedOnceAndRemoved) {
    const std::int32_t x = Member("X"), y = Member("Y"), z = Member("Z");
    const std::int32_t s = NewSet();
    DMADDO(s, 1, 0, m_.table, y);
    // Adding the same member again leaves the count at 1, and removing the absent x below changes
    // nothing either.
    DMADDO(s, 1, 0, m_.table, y);
    EXPECT_EQ(DMFields(s).narr, 1);
    DMREMO(s, 1, 0, m_.table, x);
    EXPECT_EQ(DMFields(s).narr, 1);
    DMADDO(s, -1, 0, m_.table, x);
    DMADDO(s, 1, 0, m_.table, z);
    std::vector<std::int32_t> expected = {x, y, z};
    // Members went in as y, x, z, but an unsorted walk returns ascending identifiers. The calls
    // with -1 as second argument act on the same entry as those with 1.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Walk(s), expected);
    DMREMO(s, -1, 0, m_.table, y);
    expected.erase(std::find(expected.begin(), expected.end(), y));
    EXPECT_EQ(Walk(s), expected);
    // Both start at 5 so that the results must come from the call. The 0 returned in cmpl here
    // belongs to a plain set, whereas in DMFields a cmpl of 0 marks a complemented entry and -1 a
    // plain one.
    std::int32_t cmpl = 5, count = 5;
    DMQTYP(s, 1, 0, m_.table, cmpl, count);
    EXPECT_EQ(cmpl, 0);
    EXPECT_EQ(count, 2);
    DMQTYP(s, 2, 0, m_.table, cmpl, count);
    EXPECT_EQ(count, 0);
    // Another type is not added.
    DMADDO(s, 1, 0, m_.table + 1, y);
    EXPECT_EQ(DMFields(s).narr, 2);
    DMREMT(s, -1, 0, m_.table);
    EXPECT_TRUE(Walk(s).empty());
    // Removing the whole type also drops the member tree, not just the count.
    EXPECT_EQ(DMFields(s).btre, -1);
}

TEST_F(NamedSets, UnionWithAllRecordsGivesAComplement) {
    for (const char* n : {"A", "B", "C", "D"}) Member(n);
    const std::int32_t first = NewSet();
    // A set of all records of the type: complemented, no exclusions.
    const std::int32_t comp = NewSet();
    {
        std::int32_t t = 0, f = 0, k = 0, st = 0;
        DSIDNM("DM.DMCMPL", t, f, k, st);
        std::int32_t zero = 0;
        // Writing 0 into DM.DMCMPL turns the still empty entry into a complement. With no members
        // listed as exclusions, it stands for every record of the table.
        DSINT1(JPUT, t, comp, f, zero);
    }
    DMUNIO(first, comp);
    const SetFields f = DMFields(first);
    EXPECT_EQ(f.cmpl, 0);
    // For a complemented entry narr counts exclusions, not members: the walk returns four records
    // while narr is 0. Removing b therefore raises it to 1, and adding b back lowers it to 0.
    EXPECT_EQ(f.narr, 0);
    EXPECT_EQ(Walk(first), AllMembers());
    const std::int32_t b = AllMembers()[1];
    DMREMO(first, 1, 0, m_.table, b);
    EXPECT_EQ(DMFields(first).narr, 1);
    std::vector<std::int32_t> expected = AllMembers();
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(Walk(first), expected);
    // Adding it back removes the exclusion.
    DMADDO(first, 1, 0, m_.table, b);
    EXPECT_EQ(DMFields(first).narr, 0);
    EXPECT_EQ(Walk(first), AllMembers());
    // Difference: first minus {A, C} leaves B and D.
    const std::int32_t ac = NewSet();
    DMADDO(ac, 1, 0, m_.table, AllMembers()[0]);
    DMADDO(ac, 1, 0, m_.table, AllMembers()[2]);
    DMDIFF(first, ac);
    EXPECT_EQ(Walk(first), (std::vector<std::int32_t>{AllMembers()[1], AllMembers()[3]}));
    // Difference with a set of all records empties the entry.
    DMDIFF(first, comp);
    EXPECT_TRUE(Walk(first).empty());
    // Subtracting everything also ends the complement, so the entry is a plain empty one again.
    EXPECT_EQ(DMFields(first).cmpl, -1);
}

TEST_F(NamedSets, ComplementedWalkOverReusedRecordSpaceSkipsExactlyTheExclusions) {
    std::vector<std::int32_t> made;
    for (int i = 0; i < 12; ++i) made.push_back(Member("M" + std::to_string(i)));
    std::int32_t st = 0;
    for (int i : {1, 2, 5}) DSRECD(m_.table, made[static_cast<std::size_t>(i)], st);
    // Newer records take the places of the deleted ones.
    std::vector<std::int32_t> newer;
    for (int i = 0; i < 3; ++i) newer.push_back(Member("N" + std::to_string(i)));
    // Confirms that at least one newer record lies below the last original one. Without such reuse
    // the rest of the test would not cover the case it is meant for.
    EXPECT_LT(*std::min_element(newer.begin(), newer.end()), made.back());
    const std::int32_t comp = NewSet();
    std::int32_t t = 0, f = 0, k = 0;
    DSIDNM("DM.DMCMPL", t, f, k, st);
    std::int32_t zero = 0;
    DSINT1(JPUT, t, comp, f, zero);
    // Mixes the first and last original records with two newer ones, so exclusions fall on both
    // old and reused places. Twelve records exist (12 - 3 + 3), and eight remain after the four
    // exclusions.
    const std::vector<std::int32_t> excluded = {made[0], newer[0], made[11], newer[2]};
    for (std::int32_t e : excluded) DMREMO(comp, 1, 0, m_.table, e);
    EXPECT_EQ(DMFields(comp).narr, 4);
    std::vector<std::int32_t> expected;
    for (std::int32_t r : AllMembers())
        if (std::find(excluded.begin(), excluded.end(), r) == excluded.end()) expected.push_back(r);
    EXPECT_EQ(Walk(comp), expected);
}

TEST_F(NamedSets, SortOrders) {
    std::map<std::int32_t, std::int32_t> value;
    const std::int32_t s = NewSet();
    for (std::int32_t v : {3, 1, 2, 2}) {
        const std::int32_t r = Member("V" + std::to_string(value.size()));
        value[r] = v;
        DMADDO(s, 1, 0, m_.table, r);
    }
    // The sort calls this for a member's values and passes the caller's number through unchanged,
    // here 42. One value is written because DMSORT is told to use one key.
    auto key = [&](std::int32_t, std::int32_t, std::int32_t, std::int32_t id, std::int32_t user,
                   std::span<std::int32_t> out) {
        out[0] = value[id];
        EXPECT_EQ(user, 42);
    };
    DMSORT(s, -1, 0, m_.table, 1, false, 0, key, 42);
    // A descending sort on one key is recorded as 5; the ascending one in the reopen test is
    // recorded as 3.
    EXPECT_EQ(DMFields(s).styp, 5);
    std::vector<std::int32_t> got;
    for (std::int32_t id : Walk(s)) got.push_back(value[id]);
    EXPECT_EQ(got, (std::vector<std::int32_t>{3, 2, 2, 1}));
    // Equal values in the order the sort met them (ascending identifiers).
    const auto w = Walk(s);
    // Positions 1 and 2 hold the two members with value 2. Descending order reverses the values
    // but not the order among equals.
    EXPECT_LT(w[1], w[2]);
    // Any change drops the order.
    DMADDO(s, 1, 0, m_.table, Member("NEW"));
    EXPECT_EQ(DMFields(s).styp, 0);
    EXPECT_EQ(DMFields(s).sbtr, -1);
}

TEST_F(NamedSets, ExtremeSortValuesAreAllHandedOut) {
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit the
    // type as a positive literal.
    const std::vector<std::int32_t> values = {2147483647, -2147483647 - 1, -2147483646, -2147483645, 0, -2147483647};
    std::map<std::int32_t, std::int32_t> value;
    const std::int32_t s = NewSet();
    for (std::int32_t v : values) {
        const std::int32_t r = Member("E" + std::to_string(value.size()));
        value[r] = v;
        DMADDO(s, 1, 0, m_.table, r);
    }
    auto key = [&](std::int32_t, std::int32_t, std::int32_t, std::int32_t id, std::int32_t,
                   std::span<std::int32_t> out) {
        out[0] = value[id];
        out[1] = value[id] / 2;
    };
    for (bool ascending : {true, false}) {
        DMSORT(s, 1, 0, m_.table, 2, ascending, 0, key, 0);
        const auto w = Walk(s);
        EXPECT_EQ(w.size(), values.size()) << ascending;
        // Every member comes, in the order of the sort values kept above the start key.
        std::vector<std::int64_t> got;
        for (std::int32_t id : w) {
            // Negation is done in 64 bits, since the negative of -2147483648 does not fit in 32
            // bits.
            const std::int64_t v = ascending ? std::int64_t{value[id]} : -std::int64_t{value[id]};
            // Values at the extremes count as equal, so their order among themselves is left open.
            // Ascending, -2147483648 to -2147483645 all become -2147483645; descending,
            // -2147483648 turns into 2147483648 and is held at 2147483647, the same as for
            // -2147483647.
            got.push_back(std::clamp<std::int64_t>(v, -2147483645, 2147483647));
        }
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end())) << ascending;
        std::vector<std::int32_t> sortedIds = w;
        std::sort(sortedIds.begin(), sortedIds.end());
        // Together with the size check this shows that no member is repeated in place of a lost
        // one.
        EXPECT_TRUE(std::adjacent_find(sortedIds.begin(), sortedIds.end()) == sortedIds.end());
        DMREMO(s, 1, 0, m_.table, w[0]);  // drops the order for the next round
        DMADDO(s, 1, 0, m_.table, w[0]);
    }
}

TEST_F(NamedSets, SetsSurviveCloseAndReopen) {
    std::vector<std::int32_t> rs;
    for (int i = 0; i < 30; ++i) rs.push_back(Member("P" + std::to_string(i)));
    const std::int32_t s = NewSet("KEEP");
    std::map<std::int32_t, std::int32_t> value;
    for (std::size_t i = 0; i < rs.size(); i += 2) {
        DMADDO(s, 1, 0, m_.table, rs[i]);
        // The values neither follow the identifiers nor are all different: i = 2 gives 3, i = 8
        // gives 1, and i = 0 and i = 22 both give 0. A reopened walk in plain identifier order
        // would thus fail the comparison.
        value[rs[i]] = static_cast<std::int32_t>((i * 7) % 11);
    }
    auto key = [&](std::int32_t, std::int32_t, std::int32_t, std::int32_t id, std::int32_t,
                   std::span<std::int32_t> out) { out[0] = value[id]; };
    DMSORT(s, 1, 0, m_.table, 1, true, 0, key, 0);
    const auto before = Walk(s);
    ASSERT_EQ(before.size(), 15U);
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
    testing::ReopenModel();
    // Restarts with RESTART instead of the INIT used in SetUp, and the stored sets must still be
    // found. The table number in m_ is used again without defining the table anew.
    DMINIT("RESTART");
    D1BINI("RESTART");
    std::int32_t found = -1;
    bool ok = false;
    DMFNAM("KEEP", m_.table, found, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(found, s);
    EXPECT_EQ(DMFields(s).styp, 3);
    EXPECT_EQ(Walk(s), before);
    // The right name with another data type is not a match, and neither is an unknown name with
    // the right type.
    DMFNAM("KEEP", m_.table + 1, found, ok);
    EXPECT_FALSE(ok);
    DMFNAM("NONE", m_.table, found, ok);
    EXPECT_FALSE(ok);
}

using NamedSetsDeathTest = NamedSets;

TEST_F(NamedSetsDeathTest, SecondTypeStopsTheProgram) {
    // This style runs the test again from its start in a new process, so the child goes through
    // SetUp and the lines above the exit check too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t s = NewSet();
    EXPECT_EXIT(
        {
            testing::MessagesToStderr();
            DMADDT(s, 1, 0, m_.table + 1);
        },
        ::testing::ExitedWithCode(1), "DS SET MODULE HANDLES ONLY ONE DATATYPE IN THE SET");
}

TEST_F(NamedSetsDeathTest, DamagedSetRecordStopsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t s = NewSet();
    std::int32_t t = 0, f = 0, k = 0, st = 0;
    DSIDNM("DM.DMNKEY", t, f, k, st);
    std::int32_t bad = 11;
    // Writes the count straight into the set record, past the set routines, so that DMOPEN is what
    // has to detect it.
    DSINT1(JPUT, t, s, f, bad);
    EXPECT_EXIT(
        {
            testing::MessagesToStderr();
            DMOPEN(s);
        },
        ::testing::ExitedWithCode(1), "Damaged set record");
}

TEST_F(NamedSets, MemberSelection) {
    const std::int32_t a = Member("A"), b = Member("B"), hidden = Member("H", -1), c = Member("SELX");
    std::int32_t st = 0;
    // " CURRENT" with all members selected: no selection set.
    MemberSelectionSet(0);
    GSMSET(" CURRENT", "RUNSET", st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(Said("A Selection of Members is not defined."));
    // The keywords fill eight characters with blanks in front, while member and set names start at
    // the first character.
    GSMSET("     ALL", "RUNSET", st);
    EXPECT_EQ(st, 0);
    std::int32_t runset = -1;
    bool found = false;
    // The identifier is looked up once and used for all later walks, so each successful GSMSET
    // must refill the same RUNSET instead of making another.
    DMFNAM("RUNSET", m_.table, runset, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(Walk(runset), (std::vector<std::int32_t>{a, b, c}));
    (void)hidden;
    // A member name that is also a set name selects the member.
    const std::int32_t named = NewSet("SELX");
    DMADDO(named, 1, 0, m_.table, a);
    GSMSET("SELX", "RUNSET", st);
    EXPECT_EQ(st, 0);
    // The set SELX holds a and the member SELX is c, so a result of only c shows which one won. It
    // also shows that the earlier a, b and c were cleared out.
    EXPECT_EQ(Walk(runset), (std::vector<std::int32_t>{c}));
    // A set name that is no member name unites the set.
    const std::int32_t other = NewSet("GROUP");
    DMADDO(other, 1, 0, m_.table, b);
    GSMSET("GROUP", "RUNSET", st);
    EXPECT_EQ(Walk(runset), (std::vector<std::int32_t>{b}));
    MessageSink::Clear();
    GSMSET("NOPE", "RUNSET", st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(Said("Member NOPE     does not exist.")) << MessageSink::Text();
    // " CURRENT" with a selection set.
    MemberSelectionSet(other);
    GSMSET(" CURRENT", "RUNSET", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Walk(runset), (std::vector<std::int32_t>{b}));

    // Walks: all members (MEM.KEY >= 0), restarting after GSMEND.
    MemberSelectionSet(0);
    MemberSelectionCursor(-1);
    MemberSelectionLoop(true);
    std::vector<std::int32_t> walked;
    for (std::int32_t m = 0;;) {
        GSMNXT(m);
        if (m == -1) break;
        walked.push_back(m);
    }
    // The record with key -1 is skipped, as it was for ALL.
    EXPECT_EQ(walked, (std::vector<std::int32_t>{a, b, c}));
    GSMEND();
    EXPECT_FALSE(MEMSEL().loopActive);
    MemberSelectionLoop(true);
    std::int32_t first = -1;
    GSMNXT(first);
    // The previous walk ran to its end, so getting a again shows that GSMEND resets the position.
    EXPECT_EQ(first, a);
    GSMEND();
    // A selection set, opened by the selection command.
    MemberSelectionSet(runset);
    // With a selection set, the caller opens it and chooses the type before the loop starts;
    // GSMNXT then walks the open set. RUNSET holds only b at this point.
    DMOPEN(runset);
    DMITYP(runset, m_.table);
    MemberSelectionLoop(true);
    std::int32_t m = -1;
    GSMNXT(m);
    EXPECT_EQ(m, b);
    GSMNXT(m);
    EXPECT_EQ(m, -1);
    GSMEND();
    MessageSink::Clear();
    DMCLOS(runset);
    EXPECT_TRUE(Said("SET NOT OPEN"));  // GSMEND closed it
    // No walk: the stored member once.
    MemberSelectionCursor(c);
    GSMNXT(m);
    EXPECT_EQ(m, c);
    GSMNXT(m);
    EXPECT_EQ(m, -1);
    // No selection defined.
    MemberSelectionSet(-1);
    MemberSelectionLoop(true);
    MessageSink::Clear();
    GSMNXT(m);
    EXPECT_EQ(m, -1);
    EXPECT_TRUE(Said("A Selection of Members is not defined."));
}

}  // namespace
}  // namespace kalbro::database
