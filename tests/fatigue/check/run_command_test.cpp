/*
 * Drives the run command KBRUNC through the dialog fields it reads: a test fills them, passes an
 * action string and checks the status, the printed messages and what is left in the model. Run
 * deletion and element selection go through functions put in with InstallCheckServices, so a test
 * can see which names were deleted or make the selection fail. Services, run state, settings and
 * messages are shared, so the fixture sets them up again before each test. Much of the checking is
 * about traces: a refused or failed run must leave neither a RUN record nor a member set of its
 * name.
 */
#include <gtest/gtest.h>

#include "check_model.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/run_command.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/usage_records.h"
#include "fatigue/results/application_state.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

// Names handed to FakeDeletion, exactly as received, blanks included. The list outlives a test, so
// SetUp empties it.
std::vector<std::string>& Deleted() {
    static std::vector<std::string> names;
    return names;
}
// The run deletion of the tests: the USE records and the RUN record of the name.
void FakeDeletion(std::string_view name, std::int32_t& status) {
    // Noted before the look-up, so a call shows even when no run has the name.
    Deleted().emplace_back(name);
    std::int32_t table = 0, at = 0, record = kd::JNOADR, st = 0;
    const std::int32_t nam = kd::LookUpFieldId("RUN.NAM", table);
    kd::DSKEYC(table, nam, name, at, record);
    // An unknown name leaves the record at JNOADR; nothing is deleted then and the status is still
    // 0.
    if (record != kd::JNOADR) kd::DEDYRD(table, record);
    status = 0;
    (void)st;
}
// The element selection of the tests: every element, as the set " DEFAULT".
void NoSelection(std::string_view, std::int32_t& status) { status = -1; }
// The status is that of GSMSET alone; the selection is made only when the set is found afterwards.
void AllElements(std::string_view, std::int32_t& status) {
    kd::GSMSET("     ALL", " DEFAULT", status);
    std::int32_t set = -1;
    bool found = false;
    kd::DMFNAM(" DEFAULT", kd::LookUpTable("MEM"), set, found);
    if (found) kd::MemberSelectionSet(set);
}

class RunCommand : public CheckModel {
protected:
    void SetUp() override {
        CheckModel::SetUp();
        TheApplicationState().openDatabase = kd::ModelDatabaseUnit();
        Deleted().clear();
        CheckServices services;
        services.KBDRUN = &FakeDeletion;
        services.KBSELR = &AllElements;
        InstallCheckServices(services);
        // Four elements, and the setting below agrees with them; the tests count on 4 as the size
        // of a set of all elements.
        Members("E", 4, 24);
        kd::DACHIC("ELEMENTS SO FAR", 4);
        kd::DACHTC("RUN NAME", "        ");
        // Comes last, so that Printed() holds only what the test itself causes.
        et::Messages::Clear();
    }
    void TearDown() override {
        // The services are cleared before the base class takes the model down, so no later test
        // meets these functions.
        InstallCheckServices({});
        CheckModel::TearDown();
    }
    // The command with the dialog's values.
    static int Command(const std::string& name, const std::string& text = "None",
                       const std::string& kind = "Element Fatigue Check") {
        int st = 0;
        ui::XSPTXT("Run", name, st);
        ui::XSPTXT("Txt", text, st);
        ui::XSPALT("FatChckTyp", kind, st);
        ui::XSPALT("SavResEle", "No", st);
        std::string action = "Run+Fat+Acc";
        // Starts at a value no test expects, so a command that never set its status could not pass
        // for 0 or 1.
        int status = -1;
        KBRUNC(action, status);
        return status;
    }
    // Number of elements in the named set, or -1 when there is no such set, which keeps a missing
    // set apart from an empty one. The name is filled with blanks on the right: "WEBS" is looked
    // up as "WEBS    ", while a run's set must be given in full, as "      R1".
    static std::int32_t SetMembers(std::string name) {
        name.resize(8, ' ');
        std::int32_t set = -1;
        bool found = false;
        kd::DMFNAM(name, kd::LookUpTable("MEM"), set, found);
        if (!found) return -1;
        std::int32_t complemented = 0, count = 0;
        kd::DMQTYP(set, 2, 0, kd::LookUpTable("MEM"), complemented, count);
        return count;
    }
};

TEST(RunAndSetNames, ComparedInTheirStoredForms) {
    struct Case {
        const char* set;
        const char* run;
        bool same;
    };
    // Set names stand at the left of their eight characters and run names at the right, so "WEBS
    // " and "    WEBS" are the same name. " DEFAULT" fills all eight and matches itself; two blank
    // names do not count as equal.
    for (const Case& c :
         {Case{"WEBS    ", "    WEBS", true}, Case{"WEBS    ", "     WEB", false}, Case{"WEBS    ", "   WEBS2", false},
          Case{" DEFAULT", " DEFAULT", true}, Case{"        ", "        ", false}})
        EXPECT_EQ(RunNameIsSetName(c.run, c.set), c.same) << c.set << " / " << c.run;
}

TEST_F(RunCommand, ANameIsNeeded) {
    EXPECT_EQ(Command(" "), 1);
    EXPECT_NE(Printed().find("Run Name must be specified"), std::string::npos) << Printed();
    EXPECT_NE(Printed().find("Run attempt"), std::string::npos) << Printed();
    EXPECT_TRUE(RecordsOf("RUN.NAM").empty());
}

TEST_F(RunCommand, AnElementSetNameIsNoRunName) {
    std::int32_t st = 0;
    kd::GSMSET("     ALL", "WEBS", st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(SetMembers("WEBS"), 4);
    EXPECT_EQ(Command("WEBS"), 1);
    EXPECT_NE(Printed().find("The run name WEBS is the name of an element set and cannot be used!"), std::string::npos)
        << Printed();
    // The refusal must come before any clean-up by name, because removing the set of a failed run
    // called WEBS would take the user's own set with it.
    EXPECT_EQ(SetMembers("WEBS"), 4);
    EXPECT_TRUE(Deleted().empty());
    EXPECT_TRUE(RecordsOf("RUN.NAM").empty());
}

TEST_F(RunCommand, ARefusalOfTheDriverLeavesNoMemberSet) {
    kd::DACHTC("FATIGUE CHECK", "SBM_DETERMINISTIC");
    EXPECT_EQ(Command("R1"), 1);
    const std::string all = Printed();
    EXPECT_NE(all.find("Cannot perform fatigue analysis by Kalbro"), std::string::npos) << all;
    EXPECT_NE(all.find("Run attempt R1 failed!!."), std::string::npos) << all;
    // The selection succeeds in this fixture, so a set R1 could have been made; -1 shows that none
    // stays behind.
    EXPECT_EQ(SetMembers("      R1"), -1);
    EXPECT_TRUE(RecordsOf("RUN.NAM").empty());
    // The run before it stays the current one.
    std::string current(8, 'x');
    kd::DAGETC("RUN NAME", current);
    EXPECT_EQ(current, "        ");
    EXPECT_EQ(TheApplicationState().currentRunAddress, -1);
    // The same name can be tried again.
    et::Messages::Clear();
    // A set R1 left by the first attempt would now make the name count as an element set's, and
    // the second attempt would be refused for the wrong reason.
    EXPECT_EQ(Command("R1"), 1);
    EXPECT_EQ(Printed().find("is the name of an element set"), std::string::npos) << Printed();
}

TEST_F(RunCommand, AFailedRunIsRemovedWhole) {
    // A run as a driver leaves it midway: its record, members, usage factors and part results.
    RunState& rs = TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.WnlSectorOption = 1;
    std::int32_t st = 0;
    AllElements(" ", st);
    // The blank first name stands for the members AllElements has just selected; the assert below
    // confirms that four arrived in the set.
    kd::GSMSET(" ", "      R1", st);
    ASSERT_EQ(SetMembers("      R1"), 4);
    RunRecordFields run;
    run.name = "R1";
    KBRUNR("PUT", run, st);
    // KBRUNR leaves the address of the record it wrote in the run state. The usage factor and the
    // part result below both carry it, which ties them to this run.
    const std::int32_t record = rs.RunRecordAddress;
    RunMaxima maxima;
    UsagePoint p;
    p.runRecord = record;
    KBUSEW(p, maxima, st);
    std::int32_t fs1 = 0;
    // The FS1 fields are looked up and written under directory 3, the number also given to Records
    // at the end. Directory 2 is set again before the removal starts.
    kd::SETDIR(3, st);
    const std::int32_t idt = Field("FS1.IDT", fs1);
    std::vector<std::int32_t> ids, sizes;
    for (const char* v : {"FS1.SP1", "FS1.SP2", "FS1.SMX"}) {
        std::int32_t t = 0;
        ids.push_back(Field(v, t));
        sizes.push_back(1);
    }
    std::int32_t part = kd::JNOADR;
    kd::DSRECV(fs1, 3, sizes, ids, part, st);
    ASSERT_NE(part, kd::JNOADR);
    std::array<std::int32_t, 3> key{record, 1, 1};
    std::int32_t n = 3;
    kd::DSIAR1(kd::JPUT, fs1, part, idt, key, 3, n);
    kd::SETDIR(2, st);

    RemoveFailedRun("R1");
    // The caller gives "R1", but the deletion receives the stored form, moved to the right of
    // eight characters.
    EXPECT_EQ(Deleted(), (std::vector<std::string>{"      R1"}));
    EXPECT_TRUE(RecordsOf("RUN.NAM").empty());
    EXPECT_EQ(SetMembers("      R1"), -1);
    EXPECT_EQ(Records(3, "FS1.IDT"), 0);
}

// NoSelection answers -1, and any trace of the run must be gone just as after a refusal by the
// driver.
TEST_F(RunCommand, AFailingSelectionFailsTheRun) {
    CheckServices services;
    services.KBDRUN = &FakeDeletion;
    services.KBSELR = &NoSelection;
    InstallCheckServices(services);
    EXPECT_EQ(Command("R1"), 1);
    EXPECT_NE(Printed().find("Run attempt R1 failed!!."), std::string::npos) << Printed();
    EXPECT_EQ(SetMembers("      R1"), -1);
    EXPECT_TRUE(RecordsOf("RUN.NAM").empty());
}

TEST_F(RunCommand, WaveDefinitionsThatMakeNoSeaEnvironmentStopTheRunBeforeItsMembers) {
    kd::DACHTC("FATIGUE CHECK", "STOCHASTIC");
    EXPECT_EQ(Command("R1"), 1);
    EXPECT_NE(Printed().find("Run attempt R1 failed!!."), std::string::npos) << Printed();
    EXPECT_EQ(SetMembers("      R1"), -1);
    EXPECT_TRUE(RecordsOf("RUN.NAM").empty());
}

TEST_F(RunCommand, AHotspotRunNeedsActiveHotspots) {
    EXPECT_EQ(Command("H1", "None", "Hotspot Fatigue Check"), 1);
    EXPECT_NE(Printed().find("Cannot Execute Hotspot Fatigue Check. No Hotpots are present!!!"), std::string::npos)
        << Printed();
    // Adds a hotspot record that is not active, so the second command gets past the check for
    // presence and stops at the check for activity, which has its own message.
    std::int32_t table = 0, record = kd::JNOADR, st = 0;
    const std::int32_t sta = Field("HOT.STA", table);
    kd::DSRECN(table, record, st);
    ASSERT_NE(record, kd::JNOADR);
    std::string text = "INACTIVE       ";
    std::int32_t len = 15;
    kd::DSCHR1(kd::JPUT, table, record, sta, text, len);
    et::Messages::Clear();
    EXPECT_EQ(Command("H1", "None", "Hotspot Fatigue Check"), 1);
    EXPECT_NE(Printed().find("Cannot Execute Hotspot Fatigue Check. No Hotpots are active!!!"), std::string::npos)
        << Printed();
    EXPECT_TRUE(RecordsOf("RUN.NAM").empty());
}

TEST_F(RunCommand, TheDialogIsFilledFromTheCurrentRun) {
    RunState& rs = TheRunState();
    rs.CheckKind = "HOTSPOT ";
    rs.WnlSectorOption = 1;
    // Read back below as "No" in SavResHot, the field that belongs to the hotspot kind.
    rs.SaveResultsFlag = false;
    RunRecordFields run;
    run.name = "R7";
    std::int32_t st = 0;
    KBRUNR("PUT", run, st);
    kd::DACHTC("RUN NAME", "      R7");
    kd::DACHTC("RUN TEXT", "Deck");
    std::string action = "Run+Fat+Upd";
    int status = -1;
    KBRUNC(action, status);
    EXPECT_EQ(status, 0);
    std::string text(24, ' ');
    int got = 0;
    ui::XSGTXT("Run", std::span<char>(text.data(), 8), got);
    // Stored as "      R7" but shown from the left, the way a user would type it.
    EXPECT_EQ(text.substr(0, 8), "R7      ");
    ui::XSGALT("FatChckTyp", text, got);
    EXPECT_EQ(text, "Hotspot Fatigue Check   ");
    ui::XSGALT("SavResHot", text, got);
    EXPECT_EQ(text.substr(0, 3), "No ");
    ui::XSGTXT("Txt", text, got);
    EXPECT_EQ(text.substr(0, 5), "Deck ");
    // "Run+Acc" does nothing; an unknown action is reported.
    action = "Run+Acc";
    KBRUNC(action, status);
    EXPECT_EQ(status, 0);
    et::Messages::Clear();
    action = "Run+Xyz+Acc";
    KBRUNC(action, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(Printed().find("KBRUNC Action not implemented: Run+Xyz+Acc"), std::string::npos) << Printed();
}

}  // namespace
}  // namespace kalbro::fatigue::test
