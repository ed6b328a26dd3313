#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "files/data_group_lookup.h"
#include "files/dhs_services.h"
#include "test_fixture.h"

namespace kalbro::files {
namespace {

// A stand-in provider: two superelements (keys 5 and 6) and the top level (1).
const std::array<DataGroupEntry, 4> kEntries = {{
    {"GCOORD  ", 1, 21},
    {"GNODE   ", 5, 31},
    {"RDSTRESS", 5, 142},
    {"RDSTRESS", 6, 153},
}};
const std::array<PredefinedGroup, 10> kPredefined = {{
    {"IDENT", 20},
    {"CPDATA", 0},
    {"DATE", 40},
    {"TEXT", 40},
    {"GNODE", 31},
    {"GCOORD", 21},
    {"GELMNT1", 31},
    {"GELREF1", 21},
    {"GELTH", 21},
    {"GBEAMG", 20},
}};
I8 g_selection = 5;
I8 g_level = 0;

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_system();
        DhsServices s = Services();
        s.data_group_entries = [] { return std::span<const DataGroupEntry>(kEntries); };
        s.predefined_groups = [] { return std::span<const PredefinedGroup>(kPredefined); };
        s.current_selection_key = [] { return g_selection; };
        s.top_level_key = [] { return I8{1}; };
        s.print_level = [] { return g_level; };
        InstallDhsServices(s);
        g_selection = 5;
        g_level = 0;
    }
};

TEST_F(LookupTest, PointerTableHitAndTheRememberedEntry) {
    I8 ind = -1, nref = -1, irec = -1, st = -1;
    FDGR73("RDSTRESS", ind, nref, irec, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(ind, 18 * 3 - 17);
    EXPECT_EQ(nref, 2);
    EXPECT_EQ(irec, 4);
    EXPECT_FALSE(FDGR73_last_was_cached());
    FDGR73("RDSTRESS", ind, nref, irec, st);
    EXPECT_EQ(ind, 18 * 3 - 17);
    EXPECT_TRUE(FDGR73_last_was_cached());
    g_selection = 6;  // another superelement: the remembered entry does not belong to it
    FDGR73("RDSTRESS", ind, nref, irec, st);
    EXPECT_FALSE(FDGR73_last_was_cached());
    EXPECT_EQ(ind, 18 * 4 - 17);
    EXPECT_EQ(nref, 3);
    EXPECT_EQ(irec, 5);
}

TEST_F(LookupTest, TopLevelThenPredefinedThenUnknown) {
    I8 ind = -1, nref = -1, irec = -1, st = -1;
    FDGR73("GCOORD", ind, nref, irec, st);  // only at the top level, and predefined too
    EXPECT_EQ(st, 0);
    EXPECT_EQ(ind, 1);
    FDGR73("IDENT   ", ind, nref, irec, st);
    EXPECT_EQ(st, kPredefinedOnly);
    EXPECT_EQ(ind, 0);
    EXPECT_EQ(nref, 0);
    EXPECT_EQ(irec, 2);
    FDGR73("NOSUCH", ind, nref, irec, st);
    EXPECT_EQ(st, kUnknownGroup);
    EXPECT_EQ(ind, 0);
    EXPECT_EQ(nref, 0);
    EXPECT_EQ(irec, 0);
}

TEST_F(LookupTest, TraceLinesAtPrintLevelFour) {
    I8 ind, nref, irec, st;
    g_level = 3;
    FDGR73("GNODE", ind, nref, irec, st);
    EXPECT_TRUE(test::captured().empty());
    g_level = 4;
    FDGR73("GNODE", ind, nref, irec, st);
    FDGR73("DATE", ind, nref, irec, st);
    FDGR73("XYZ", ind, nref, irec, st);
    EXPECT_TRUE(test::has_line("Pointer table, IDGR: GNODE    IND:"));
    EXPECT_TRUE(test::has_line("Predefined data group, IDGR: DATE     NREF:"));
    EXPECT_TRUE(test::has_line("Unknown data group type, IDGR: XYZ"));
}

TEST(LookupWithoutProvider, EverythingIsUnknown) {
    test::reset_system();
    I8 ind, nref, irec, st;
    FDGR73("IDENT", ind, nref, irec, st);
    EXPECT_EQ(st, kUnknownGroup);
}

// The remembered entry is checked alone: a repeated lookup does not build the table.
TEST_F(LookupTest, RememberedEntryIsCheckedWithoutTheTable) {
    static int tables = 0;
    DhsServices s = Services();
    s.data_group_entries = [] {
        ++tables;
        return std::span<const DataGroupEntry>(kEntries);
    };
    s.data_group_entry = [](I8 j, DataGroupEntry& e) {
        if (j < 1 || j > static_cast<I8>(kEntries.size())) return false;
        e = kEntries[static_cast<std::size_t>(j - 1)];
        return true;
    };
    InstallDhsServices(s);
    FDGR73_forget();
    tables = 0;
    I8 ind = -1, nref = -1, irec = -1, st = -1;
    FDGR73("RDSTRESS", ind, nref, irec, st);
    EXPECT_EQ(tables, 1);
    for (int i = 0; i < 3; ++i) {
        FDGR73("RDSTRESS", ind, nref, irec, st);
        EXPECT_TRUE(FDGR73_last_was_cached());
        EXPECT_EQ(ind, 18 * 3 - 17);
        EXPECT_EQ(nref, 2);
        EXPECT_EQ(irec, 4);
    }
    EXPECT_EQ(tables, 1);
    // A forgotten entry, or another name, goes to the table again.
    const I8 generation = FDGR73_generation();
    FDGR73_forget();
    EXPECT_EQ(FDGR73_generation(), generation + 1);
    FDGR73("RDSTRESS", ind, nref, irec, st);
    EXPECT_FALSE(FDGR73_last_was_cached());
    FDGR73("GNODE", ind, nref, irec, st);
    EXPECT_EQ(ind, 18 * 2 - 17);
    EXPECT_EQ(tables, 3);
}

// A hit on the top level is remembered too, but only while no entry belongs to the current
// selection (the sequential input has no tables of its own) and the entries are unchanged: a lookup
// answered from it gives what the whole table gives, also after a table was made before it.
TEST_F(LookupTest, TopLevelHitIsRememberedWhileTheSelectionOwnsNoEntry) {
    static std::vector<DataGroupEntry> entries;
    static int tables = 0;
    entries = {{"GNODE   ", 1, 31}, {"RVSTRESS", 1, 152}, {"GCOORD  ", 7, 21}};
    DhsServices s = Services();
    s.data_group_entries = [] {
        ++tables;
        return std::span<const DataGroupEntry>(entries);
    };
    s.data_group_entry = [](I8 j, DataGroupEntry& e) {
        if (j < 1 || j > static_cast<I8>(entries.size())) return false;
        e = entries[static_cast<std::size_t>(j - 1)];
        return true;
    };
    InstallDhsServices(s);
    FDGR73_forget();
    struct Step {
        const char* what;
        I8 selection;
        bool change;  // entry 1 becomes an RVSTRESS table of the top level before the lookup
        bool cached;
        I8 ind;
    };
    const Step steps[] = {
        {"first lookup", -2, false, false, 18 * 2 - 17},
        {"repeated", -2, false, true, 18 * 2 - 17},
        {"repeated again", -2, false, true, 18 * 2 - 17},
        {"an earlier table of the name made", -2, true, false, 1},
        {"that one remembered", -2, false, true, 1},
        {"a selection that owns an entry", 7, false, false, 1},
        {"the same again: its tables come first", 7, false, false, 1},
    };
    const I8 changes = FDGR73_changes(), generation = FDGR73_generation();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        g_selection = step.selection;
        if (step.change) {
            entries[0] = {"RVSTRESS", 1, 152};
            FDGR73_tables_changed();
        }
        tables = 0;
        I8 ind = -1, nref = -1, irec = -1, st = -1;
        FDGR73("RVSTRESS", ind, nref, irec, st);
        EXPECT_EQ(st, 0);
        EXPECT_EQ(ind, step.ind);
        EXPECT_EQ(nref, 2);
        EXPECT_EQ(irec, 5);
        EXPECT_EQ(FDGR73_last_was_cached(), step.cached);
        EXPECT_EQ(tables, step.cached ? 0 : 1);
    }
    // A change of the tables is no change of a file: the lookups of a file stay current.
    EXPECT_EQ(FDGR73_changes(), changes + 1);
    EXPECT_EQ(FDGR73_generation(), generation);
}

}  // namespace
}  // namespace kalbro::files
