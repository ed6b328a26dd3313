/*
 * Stores small run records in a fresh model and checks what the list, count, delete and restore
 * routines make of them. A run goes from the shared run state through KBRUNR "PUT" into a record.
 * The tests then look at names from KBRLST, counts from KBNRUN, the records left after KBDRUN, or
 * the run state refilled by KBLRUN and KBRUNR "GET". Run state, application state and the list of
 * part-result deletions are shared by fixture and tests, so the values a test sets in the run
 * state must be there before the run is stored.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "application/shell/selection/run_lists.h"
#include "database/named_sets.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

#include "application/shell/new_model_fixture.h"

namespace kalbro::application {
namespace {

using database::JPUT;

// The part-result deletions asked for, by RUN address.
std::vector<std::int32_t>& PartDeletions() {
    // Kept in a function because the deleter is a plain function pointer and can carry no state of
    // its own. The vector outlives a single test, so SetUp empties it.
    static std::vector<std::int32_t> calls;
    return calls;
}
// Stands in for the real deletion of part results: it notes the address and reports success, so
// KBDRUN goes on with the rest of its work.
void FakePartDeletion(std::int32_t address, std::int32_t& status) {
    PartDeletions().push_back(address);
    status = 0;
}

// What a test varies in a stored run. The type comes last with a default, so most specs give four
// values only; kind is blank-padded to eight characters, as it is copied unchanged into the run
// state.
struct RunSpec {
    const char* name;
    const char* kind;  // "ELEMENT " or "HOTSPOT "
    bool saved;
    bool longTerm;
    const char* type = "FATIGUE";
};

// Fixture with an initiated model and a superelement directory. Directory 2 is current while a
// test runs; helpers that need directory 1 switch to it and back.
class RunLists : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("runlists", nullptr);
        // A fatal failure inside a helper ends only that helper. The wrapper ends SetUp too, so
        // nothing is set up on a model that was not made.
        ASSERT_NO_FATAL_FAILURE(InitiateNewModel("RUNS"));
        ASSERT_NO_FATAL_FAILURE(MakeSuperelementDirectory());
        std::int32_t st = 0;
        database::SETDIR(2, st);
        PartDeletions().clear();
        SetPartResultDeleter(&FakePartDeletion);
        Shown().clear();
    }
    void TearDown() override {
        // The fake is taken out before the base fixture shuts down, so that it does not stay
        // installed for tests that follow in the same process.
        SetPartResultDeleter(nullptr);
        NewModelTest::TearDown();
    }
    // A run record as the run driver writes it; its address. It becomes the current run.
    static std::int32_t Run(const RunSpec& spec) {
        // Only the members set here change. Everything else in the shared run state is stored as
        // it stands, which is how the long-term and dump tests get their own values into the
        // record.
        fatigue::RunState& rs = fatigue::TheRunState();
        rs.CheckKind = spec.kind;
        rs.WnlSectorOption = 1;
        rs.SaveResultsFlag = spec.saved;
        rs.HoldsLongTermResults = spec.longTerm;
        fatigue::RunRecordFields run;
        run.name = spec.name;
        run.type = spec.type;
        std::int32_t st = 0;
        fatigue::KBRUNR("PUT", run, st);
        EXPECT_EQ(st, 0);
        fatigue::ApplicationState& app = fatigue::TheApplicationState();
        // KBRUNR leaves the address of the record in the run state. Copying it here makes the
        // newest run current, which the deletion tests build on: after R1 and R2 are stored, R2 is
        // current.
        app.currentRunAddress = rs.RunRecordAddress;
        app.currentRunName = run.name;
        return rs.RunRecordAddress;
    }
    static std::vector<std::string> List(const char* kind) {
        std::vector<std::string> names;
        // Both start at -1, so a call that leaves the status untouched fails the check below
        // instead of passing as success.
        std::int32_t count = -1, status = -1;
        KBRLST(kind, 10, count, names, status);
        EXPECT_EQ(status, 0) << kind;
        // Cuts off the unused slots, so that a test can compare the whole list. The lower bound of
        // 0 keeps a negative count from turning into a huge unsigned size.
        names.resize(static_cast<std::size_t>(std::max(count, 0)));
        return names;
    }
    static std::int32_t Count(const char* kind) {
        std::int32_t count = -1, status = -1;
        KBNRUN(kind, count, status);
        EXPECT_EQ(status, 0) << kind;
        return count;
    }
    // A USE record of the run with a usage key.
    static void Use(std::int32_t run, std::int32_t key) {
        std::int32_t table = 0, record = JNOADR, st = 0;
        // Field also fills in the table number, so these lookups must come before the record is
        // made.
        const std::int32_t runField = Field("USE.RUN", table), keyField = Field("USE.INT", table);
        database::DSRECN(table, record, st);
        database::DSINT1(JPUT, table, record, runField, run);
        database::DSINT1(JPUT, table, record, keyField, key);
    }
    static std::vector<std::int32_t> UseOwners() {
        std::int32_t table = 0;
        const std::int32_t runField = Field("USE.RUN", table);
        std::vector<std::int32_t> owners;
        // JNOADR serves as both start and end of the walk: passed in, it asks for the first
        // record, and it comes back when no record is left.
        for (std::int32_t r = JNOADR;;) {
            database::DSADAD(table, database::JALLNX, r);
            if (r == JNOADR) break;
            std::int32_t owner = 0;
            database::DSINT1(JGET, table, r, runField, owner);
            owners.push_back(owner);
        }
        return owners;
    }
    // An element set of that name.
    static void Set(const char* name) {
        std::int32_t set = 0, table = 0;
        database::DMNEWS(set);
        const std::int32_t field = Field("SET.NAM", table);
        // Stored left-justified in eight characters, unlike the names of ENV records, which are
        // right-justified.
        std::string text = support::PadBlank(name, 8);
        std::int32_t len = 8;
        database::DSCHR1(JPUT, table, set, field, text, len);
    }
    static std::vector<std::string> SetNames() {
        std::int32_t table = 0;
        const std::int32_t field = Field("SET.NAM", table);
        std::vector<std::string> names;
        for (std::int32_t r = JNOADR;;) {
            database::DSADAD(table, database::JALLNX, r);
            if (r == JNOADR) break;
            names.emplace_back(support::TrimBlank(Text(table, r, field, 8)));
        }
        return names;
    }
    // An ENV record of the run name (right-justified) in the common directory.
    static void Environment(const char* name) {
        std::int32_t st = 0;
        database::SETDIR(1, st);
        std::int32_t table = 0;
        const char* fields[] = {"ENV.PRD", "ENV.ANG", "ENV.SPR", "ENV.SPC", "ENV.TZC", "ENV.HSC",
                                "ENV.KTZ", "ENV.KDI", "ENV.KMW", "ENV.HSS", "ENV.PRS", "ENV.WDS"};
        std::array<std::int32_t, 12> ids{}, sizes{};
        for (std::size_t k = 0; k < ids.size(); ++k) {
            ids[k] = Field(fields[k], table);
            // One element for each of the twelve fields; DSRECV takes sizes and field numbers as
            // parallel arrays.
            sizes[k] = 1;
        }
        std::int32_t record = JNOADR;
        database::DSRECV(table, 12, sizes, ids, record, st);
        ASSERT_EQ(st, 0);
        std::string key = support::PadBlank(name, 8);
        support::TXEDIT(key, "Right");
        std::int32_t len = 8;
        database::DSCHR1(JPUT, table, record, Field("ENV.NAM", table), key, len);
        database::SETDIR(2, st);
    }
    static std::vector<std::string> EnvironmentNames() {
        std::int32_t st = 0;
        database::SETDIR(1, st);
        std::int32_t table = 0;
        const std::int32_t field = Field("ENV.NAM", table);
        std::vector<std::string> names;
        for (std::int32_t r = JNOADR;;) {
            database::DSADAD(table, database::JALLNX, r);
            if (r == JNOADR) break;
            names.emplace_back(support::TrimBlank(Text(table, r, field, 8)));
        }
        // Back to directory 2, where the tests expect to find runs, USE records and sets.
        database::SETDIR(2, st);
        return names;
    }
    static std::int32_t RunTable() {
        std::int32_t table = 0;
        // Called only for the table number it fills in; the field number is not needed.
        Field("RUN.NAM", table);
        return table;
    }
};

TEST_F(RunLists, EveryListStartsWithTheRunStoredLast) {
    Run({"FIRST", "ELEMENT ", true, false});
    Run({"SECOND", "HOTSPOT ", true, true});
    Run({"THIRD", "ELEMENT ", true, true});
    // Exe takes runs of both kinds, Ele and Hot one kind each. SEr, SEt and SHt want long-term
    // results as well: both kinds, element only and hotspot only. FIRST has none and so is missing
    // from SEr and SEt. An unknown kind gives an empty list with status 0.
    EXPECT_EQ(List("Exe"), (std::vector<std::string>{"THIRD   ", "SECOND  ", "FIRST   "}));
    EXPECT_EQ(List("Ele"), (std::vector<std::string>{"THIRD   ", "FIRST   "}));
    EXPECT_EQ(List("Hot"), (std::vector<std::string>{"SECOND  "}));
    EXPECT_EQ(List("SEr"), (std::vector<std::string>{"THIRD   ", "SECOND  "}));
    EXPECT_EQ(List("SEt"), (std::vector<std::string>{"THIRD   "}));
    EXPECT_EQ(List("SHt"), (std::vector<std::string>{"SECOND  "}));
    EXPECT_TRUE(List("Xyz").empty());
    // The slots past the count are blank.
    std::vector<std::string> names;
    std::int32_t count = 0, status = 0;
    KBRLST("Hot", 3, count, names, status);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], "        ");
}

TEST_F(RunLists, ARunWithoutSavedPartResultsIsInNoSavedList) {
    Run({"KEPT", "ELEMENT ", true, false});
    Run({"UNSAVED", "ELEMENT ", false, true});
    Run({"HUNSAVED", "HOTSPOT ", false, false});
    // The expected list and count for one kind. A count of -1 marks a kind that KBNRUN does not
    // serve, and the check turns it into 0.
    struct Case {
        const char* kind;
        std::vector<std::string> names;
        std::int32_t count;
    };
    const Case cases[] = {
        {"Exe", {"HUNSAVED", "UNSAVED ", "KEPT    "}, 3},
        {"SEx", {"KEPT    "}, 1},
        {"Ele", {"UNSAVED ", "KEPT    "}, 2},
        {"SEl", {"KEPT    "}, 1},
        {"Hot", {"HUNSAVED"}, 1},
        {"SHo", {}, 0},
        {"SEr", {}, -1},
        {"SEt", {}, -1},
        {"SHt", {}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(List(c.kind), c.names) << c.kind;
        // The counts serve the first six kinds; any other counts 0.
        EXPECT_EQ(Count(c.kind), std::max(c.count, 0)) << c.kind;
    }
}

TEST_F(RunLists, ARunRecordWithShortLogicalsCountsAsWithoutLongTermResults) {
    Run({"FULL", "ELEMENT ", true, true});
    EXPECT_EQ(List("SEr"), (std::vector<std::string>{"FULL    "}));
    // A record of an older model, written with 40 logicals (part results saved) as its saved
    // sizes say: element 91 is past what it holds, whatever the field's room reads there.
    std::int32_t table = RunTable(), st = 0;
    const std::int32_t irs = Field("RUN.IRS", table);
    const std::array<std::int32_t, 1> sizes{451}, ids{irs};
    std::int32_t record = JNOADR;
    database::DEDYRV(table, 1, sizes, ids, record, st);
    ASSERT_EQ(st, 0);
    // The name is stored right-justified; the list below gives it back left-justified as "SHORT
    // ".
    std::string name = "   SHORT", check = "ELEMENT ";
    std::int32_t len = 8;
    database::DSCHR1(JPUT, table, record, Field("RUN.NAM", table), name, len);
    database::DSCHR1(JPUT, table, record, Field("RUN.CHK", table), check, len);
    std::array<std::int32_t, 40> lrs{};
    // Stored logicals are reversed: 1 is false and 0 is true. All forty start as false, and
    // clearing element 10 marks the part results as saved, which puts the run in the SEx list.
    lrs.fill(1);
    lrs[9] = 0;
    std::int32_t n = 40;
    database::DSIAR1(JPUT, table, record, Field("RUN.LRS", table), lrs, 40, n);
    // The third size, 40, is the number of logicals the record claims to hold. As 91 is greater
    // than 40, the long-term flag is not taken from the record and SEr still lists FULL alone.
    std::array<std::int32_t, 4> saved{440, 44, 40, 77};
    n = 4;
    database::DSIAR1(JPUT, table, record, Field("RUN.IRZ", table), saved, 4, n);
    EXPECT_EQ(List("SEr"), (std::vector<std::string>{"FULL    "}));
    EXPECT_EQ(List("SEx"), (std::vector<std::string>{"SHORT   ", "FULL    "}));
}

TEST_F(RunLists, DeletingARunRemovesWhatBelongsToItOnly) {
    const std::int32_t one = Run({"R1", "ELEMENT ", true, false});
    const std::int32_t two = Run({"R2", "ELEMENT ", true, false});
    // Keys of both runs are unsorted and interleaved in value, so the records can only be told
    // apart by the run address they hold.
    for (std::int32_t k : {5, 3, 9}) Use(one, k);
    for (std::int32_t k : {4, 8}) Use(two, k);
    Set("R2");
    Set("R1");
    Set("R1");
    Environment("R1");
    Environment("R2");
    std::int32_t status = -1;
    KBDRUN("R1", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(UseOwners(), (std::vector<std::int32_t>{two, two}));
    EXPECT_EQ(PartDeletions(), (std::vector<std::int32_t>{one}));
    // Two sets were named R1 and one is left: a deletion takes away a single set of the run's
    // name, not each one that matches.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"R2", "R1"}));
    EXPECT_EQ(EnvironmentNames(), (std::vector<std::string>{"R2"}));
    EXPECT_EQ(List("Exe"), (std::vector<std::string>{"R2      "}));
    // R2 was current and stays so.
    EXPECT_EQ(fatigue::TheApplicationState().currentRunAddress, two);
}

TEST_F(RunLists, TheRunStoredLastBecomesCurrentAndNoRunLeavesABlankName) {
    Run({"A", "ELEMENT ", false, false});
    const std::int32_t b = Run({"B", "ELEMENT ", false, false});
    Run({"C", "ELEMENT ", false, false});
    std::int32_t status = -1;
    // The right-justified form names the run as well; a run without part results asks no
    // deletion of them, and one without an ENV record is no failure.
    KBDRUN("       C", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(PartDeletions().empty());
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    EXPECT_EQ(app.currentRunAddress, b);
    EXPECT_EQ(support::TrimBlank(app.currentRunName), "B");
    // A is not the current run, so B stays current. Only the deletion of B, the last one, leaves
    // the blank name and address -1.
    KBDRUN("A", status);
    EXPECT_EQ(app.currentRunAddress, b);
    KBDRUN("B", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(app.currentRunName, "        ");
    EXPECT_EQ(app.currentRunAddress, -1);
    EXPECT_EQ(Count("Exe"), 0);
}

TEST_F(RunLists, ARunOfAnotherTypeOrAnUnknownNameIsLeftAlone) {
    Run({"CODE", "ELEMENT ", true, false, "CODE CHECK"});
    std::int32_t status = -1;
    KBDRUN("CODE", status);
    // Nothing is deleted in either case, but the status is still 0, so a caller cannot learn from
    // it whether a run was removed. The count of 1 also shows that Exe includes runs of other
    // types.
    EXPECT_EQ(status, 0);
    KBDRUN("NOSUCH", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Count("Exe"), 1);
    EXPECT_TRUE(PartDeletions().empty());
}

TEST_F(RunLists, TheLongTermWordsOfTheCurrentRunComeBackFromItsRecord) {
    // A reference to the shared state, so assigning an empty RunState to it below clears what the
    // routines themselves work with.
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.LongTermComponentCount = 2;
    rs.ComponentNames[0] = "Sxx";
    rs.ComponentNames[1] = "Syy";
    for (std::int32_t k = 0; k < 10; ++k) rs.LongTermSettings[static_cast<std::size_t>(k)] = 100 + k;
    rs.LongTermRunValue = 2.5f;
    rs.LongTermRunFlag = true;
    const std::int32_t address = Run({"LT", "ELEMENT ", true, true});
    rs = fatigue::RunState{};
    std::int32_t status = -1;
    // "PUT" must neither fill the run state nor write the cleared one to the record: the count
    // stays 0 here, and the "GET" that follows still finds 2.
    KBLRUN("PUT", status);
    EXPECT_EQ(rs.LongTermComponentCount, 0);
    KBLRUN("GET", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rs.LongTermComponentCount, 2);
    EXPECT_EQ(rs.ComponentNames[1], "Syy");
    EXPECT_EQ(rs.LongTermSettings[9], 109);
    EXPECT_EQ(rs.LongTermRunValue, 2.5f);
    EXPECT_TRUE(rs.LongTermRunFlag);
    EXPECT_TRUE(rs.HoldsLongTermResults);
    // A record whose integers end before the long-term settings restores nothing.
    std::int32_t table = RunTable();
    // Only the saved sizes change; the long-term values themselves are still in the record. With
    // 400 integers claimed, KBLRUN must go by the sizes and refuse with -1, leaving the run state
    // untouched and showing a message.
    std::array<std::int32_t, 4> sizes{400, 44, 108, 77};
    std::int32_t n = 4;
    database::DSIAR1(JPUT, table, address, Field("RUN.IRZ", table), sizes, 4, n);
    rs = fatigue::RunState{};
    KBLRUN("GET", status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(rs.LongTermComponentCount, 0);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "Run state of run       LT is incomplete");
}

TEST_F(RunLists, TheDumpOptionsAreSavedInTheirSlotsAndComeBack) {
    fatigue::RunState& rs = fatigue::TheRunState();
    // Every third option is on (3, 6, 9, 12 and 15), so a word stored one slot off shows up as a
    // difference.
    for (int w = 1; w <= 16; ++w) rs.Dump.Set(w, w % 3 == 0);
    rs.Dump.Word(fatigue::kDumpLevels) = 15;
    rs.DumpFileName = support::PadBlank("Run1Dmp.lis", 72);
    rs.ExceedanceFileName = support::PadBlank("Run1Pex.lis", 72);
    rs.DumpNewFile = false;
    rs.DumpFlag = true;
    // A copy, not a reference, because rs is cleared before the values are read back and compared.
    const fatigue::RunState before = rs;
    const std::int32_t address = Run({"D1", "ELEMENT ", true, false});
    std::int32_t table = RunTable();
    std::array<std::int32_t, 450> irs{};
    std::array<std::int32_t, 150> lrs{};
    std::int32_t n = 0;
    database::DSIAR1(JGET, table, address, Field("RUN.IRS", table), irs, 450, n);
    database::DSIAR1(JGET, table, address, Field("RUN.LRS", table), lrs, 150, n);
    // Word w lies in integer element 399 + w: word 1 in element 400 (index 399) and word 17 in
    // element 416 (index 415).
    for (int w = 1; w <= 17; ++w)
        EXPECT_EQ(irs[static_cast<std::size_t>(398 + w)], before.Dump.words[static_cast<std::size_t>(w - 1)]) << w;
    EXPECT_EQ(lrs[30], 1);  // the dump file is not new: false is 1
    EXPECT_EQ(lrs[31], 0);  // the dump flag: true is 0
    // Room for 100 texts of 72 characters laid end to end. Text k starts at (k - 1) * 72, so the
    // two file names are texts 78 and 79.
    std::string texts(100 * 72, ' ');
    std::int32_t len = 72;
    database::DSCAR1(JGET, table, address, Field("RUN.TRS", table), {std::span<char>(texts), 72}, 100, n, len);
    EXPECT_EQ(support::TrimBlank(texts.substr(77 * 72, 72)), "Run1Dmp.lis");
    EXPECT_EQ(support::TrimBlank(texts.substr(78 * 72, 72)), "Run1Pex.lis");
    rs = fatigue::RunState{};
    fatigue::RunRecordFields back;
    // Clearing the run state also dropped the record address, so the run has to be found again by
    // its name.
    back.name = "D1";
    std::int32_t st = 0;
    fatigue::KBRUNR("GET", back, st);
    EXPECT_EQ(rs.Dump.words, before.Dump.words);
    EXPECT_EQ(rs.DumpFileName, before.DumpFileName);
    EXPECT_EQ(rs.ExceedanceFileName, before.ExceedanceFileName);
    EXPECT_FALSE(rs.DumpNewFile);
    EXPECT_TRUE(rs.DumpFlag);
}

}  // namespace
}  // namespace kalbro::application
