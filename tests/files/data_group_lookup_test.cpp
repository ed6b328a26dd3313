#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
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

// The entries of a test in a table the lookup may change under it; g_tables counts the times the
// whole table was asked for.
std::vector<DataGroupEntry> g_entries;
int g_tables = 0;
void UseEntryTable(std::vector<DataGroupEntry> entries) {
    g_entries = std::move(entries);
    g_tables = 0;
    DhsServices s = Services();
    s.data_group_entries = [] {
        ++g_tables;
        return std::span<const DataGroupEntry>(g_entries);
    };
    s.data_group_entry = [](I8 j, DataGroupEntry& e) {
        if (j < 1 || j > static_cast<I8>(g_entries.size())) return false;
        e = g_entries[static_cast<std::size_t>(j - 1)];
        return true;
    };
    InstallDhsServices(s);
    FDGR73_forget();
}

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
    UseEntryTable({kEntries.begin(), kEntries.end()});
    int& tables = g_tables;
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
    UseEntryTable({{"GNODE   ", 1, 31}, {"RVSTRESS", 1, 152}, {"GCOORD  ", 7, 21}});
    std::vector<DataGroupEntry>& entries = g_entries;
    int& tables = g_tables;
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

// A name no entry holds (a group the file lacks, asked for at every element) is not searched for
// again while the keys and the tables are the same; a made table, another selection or another
// name is searched, and the answer is always the whole table's.
TEST_F(LookupTest, MissIsRememberedUntilTheKeysOrTablesChange) {
    UseEntryTable({{"GNODE   ", 5, 31}, {"GELMNT1 ", 5, 31}, {"GCOORD  ", 6, 21}});
    std::vector<DataGroupEntry>& entries = g_entries;
    int& tables = g_tables;
    struct Step {
        const char* what;
        const char* name;
        I8 selection;
        int change;  // 1: a GELTH table of selection 5 made; 2: the file forgotten
        bool cached;
        I8 ind, nref, irec, st;
    };
    const Step steps[] = {
        {"a predefined group the file lacks", "GELTH", 5, 0, false, 0, 1, 2, kPredefinedOnly},
        {"asked again", "GELTH   ", 5, 0, true, 0, 1, 2, kPredefinedOnly},
        {"a hit between", "GELMNT1", 5, 0, false, 18 * 2 - 17, 1, 3, 0},
        {"the miss after the hit", "GELTH", 5, 0, true, 0, 1, 2, kPredefinedOnly},
        {"another selection", "GELTH", 6, 0, false, 0, 1, 2, kPredefinedOnly},
        {"that one again", "GELTH", 6, 0, true, 0, 1, 2, kPredefinedOnly},
        {"an unknown name", "NOSUCH", 6, 0, false, 0, 0, 0, kUnknownGroup},
        {"the unknown name again", "NOSUCH", 6, 0, true, 0, 0, 0, kUnknownGroup},
        {"the first miss, no longer the last", "GELTH", 6, 0, false, 0, 1, 2, kPredefinedOnly},
        {"the group made in selection 5", "GELTH", 5, 1, false, 18 * 4 - 17, 1, 2, 0},
        {"now a hit", "GELTH", 5, 0, true, 18 * 4 - 17, 1, 2, 0},
        {"a miss in selection 6", "GELREF1", 6, 0, false, 0, 1, 2, kPredefinedOnly},
        {"after a forget", "GELREF1", 6, 2, false, 0, 1, 2, kPredefinedOnly},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        g_selection = step.selection;
        if (step.change == 1) {
            entries.push_back({"GELTH   ", 5, 21});
            FDGR73_tables_changed();
        } else if (step.change == 2) {
            FDGR73_forget();
        }
        tables = 0;
        I8 ind = -1, nref = -1, irec = -1, st = -1;
        FDGR73(step.name, ind, nref, irec, st);
        EXPECT_EQ(st, step.st);
        EXPECT_EQ(ind, step.ind);
        EXPECT_EQ(nref, step.nref);
        EXPECT_EQ(irec, step.irec);
        EXPECT_EQ(FDGR73_last_was_cached(), step.cached);
        EXPECT_EQ(tables, step.cached ? 0 : 1);
    }
}

// A remembered miss gives the same trace line as a searched one.
TEST_F(LookupTest, RememberedMissTracesAsTheSearch) {
    g_level = 4;
    I8 ind, nref, irec, st;
    FDGR73("DATE", ind, nref, irec, st);
    FDGR73("DATE", ind, nref, irec, st);
    EXPECT_TRUE(FDGR73_last_was_cached());
    FDGR73("XYZ", ind, nref, irec, st);
    FDGR73("XYZ", ind, nref, irec, st);
    EXPECT_TRUE(FDGR73_last_was_cached());
    EXPECT_EQ(test::count_lines("Predefined data group, IDGR: DATE     NREF:"), 2);
    EXPECT_EQ(test::count_lines("Unknown data group type, IDGR: XYZ"), 2);
}

// The groups read in turn for each element keep their hits side by side: alternating names are
// answered from memory, each with the whole table's answer, until a ninth name takes the oldest
// slot, a selection owns another entry, or the tables change.
TEST_F(LookupTest, HitsOfSeveralNamesAreRememberedSideBySide) {
    UseEntryTable({{"GNODE   ", 5, 31}, {"GELMNT1 ", 5, 31}, {"GCOORD  ", 5, 21}, {"GNODE   ", 6, 32}});
    std::vector<DataGroupEntry>& entries = g_entries;
    int& tables = g_tables;
    static const std::array<std::string, 8> others = {"GRP1    ", "GRP2    ", "GRP3    ", "GRP4    ",
                                                      "GRP5    ", "GRP6    ", "GRP7    ", "GRP8    "};
    for (int k = 0; k < 8; ++k) entries.push_back({others[static_cast<std::size_t>(k)], 5, 21 + k});
    struct Step {
        const char* what;
        const char* name;
        I8 selection;
        int change;  // 1: the tables changed; 2: eight other names looked up first
        bool cached;
        I8 entry;
    };
    const Step steps[] = {
        {"GELMNT1 first", "GELMNT1", 5, 0, false, 2},
        {"GNODE first", "GNODE", 5, 0, false, 1},
        {"GCOORD first", "GCOORD", 5, 0, false, 3},
        {"GELMNT1 again", "GELMNT1", 5, 0, true, 2},
        {"GNODE again", "GNODE", 5, 0, true, 1},
        {"GCOORD again", "GCOORD", 5, 0, true, 3},
        {"GNODE of selection 6", "GNODE", 6, 0, false, 4},
        {"GNODE of selection 6 again", "GNODE", 6, 0, true, 4},
        {"GNODE of selection 5: its slot went to selection 6", "GNODE", 5, 0, false, 1},
        {"GELMNT1 after the tables changed", "GELMNT1", 5, 1, false, 2},
        {"GELMNT1 remembered again", "GELMNT1", 5, 0, true, 2},
        {"GELMNT1 after eight other names", "GELMNT1", 5, 2, false, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        g_selection = step.selection;
        if (step.change == 1) FDGR73_tables_changed();
        I8 ind = -1, nref = -1, irec = -1, st = -1;
        if (step.change == 2)
            for (const std::string& other : others) FDGR73(other, ind, nref, irec, st);
        tables = 0;
        FDGR73(step.name, ind, nref, irec, st);
        const DataGroupEntry& e = entries[static_cast<std::size_t>(step.entry - 1)];
        EXPECT_EQ(st, 0);
        EXPECT_EQ(ind, 18 * step.entry - 17);
        EXPECT_EQ(nref, e.code % 10);
        EXPECT_EQ(irec, (e.code % 100) / 10);
        EXPECT_EQ(FDGR73_last_was_cached(), step.cached);
        EXPECT_EQ(tables, step.cached ? 0 : 1);
    }
}

}  // namespace
}  // namespace kalbro::files
