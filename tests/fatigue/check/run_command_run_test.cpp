// RUN FATIGUE-CHECK through the built program on the shipped example, for the requests it
// refuses before a run starts: each command file gives its message and exit status 1, and the
// run, usage-factor, set, environment and part-result tables of the model are as before.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/run_state_save.h"
#include "fatigue/results/run_state.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

// The lines that prepare a run of every element.
const std::string kPrepare =
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 KANGULAR 1.0 "
    "KLATERAL 1.0 ;\n";

// The records of the tables a run writes, one line per record (record counts where the reader
// knows no layout), by directory and table.
using Snapshot = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> CountOnly(const char* keyField) {
    std::int32_t table = 0, field = 0, kind = 0, st = 0, n = -1;
    kd::DSIDNM(keyField, table, field, kind, st);
    if (st == 0) kd::DSNREC(table, n);
    return {std::to_string(n) + " records"};
}

Snapshot Tables(const RunFolder& folder) {
    Snapshot s;
    ModelReader model;
    if (model.Open(folder.File("DEMO.MOD"), folder.Path()) != 0) return s;
    s["ENV"] = CountOnly("ENV.NAM");
    if (model.OpenSuperelement() != 0) return s;
    s["RUN"] = model.Dump("RUN");
    s["USE"] = model.Dump("USE");
    s["SET"] = CountOnly("SET.NAM");
    for (std::int32_t directory : {3, 4}) {
        std::array<char, 80> text{};
        std::int32_t mxtab = 0, mxfld = 0, msdir = 0, st = 0;
        kd::DSDIRO(kd::ModelDatabaseUnit(), directory, kd::JOLDRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
        if (st != 0 || !model.SetDirectory(directory)) continue;
        const char* table = directory == 3 ? "FS1" : "FS2";
        s[table] = model.Dump(table);
    }
    return s;
}

// Writes a RUN record of the name into the model as a run leaves it (with its saved state and
// RUN.WNO), and makes it the current run of the settings.
bool AddRun(const RunFolder& folder, const std::string& name, std::int32_t wno) {
    ModelReader model;
    if (model.OpenInPlace(folder.File("DEMO.MOD")) != 0 || model.OpenSuperelement() != 0) return false;
    std::int32_t st = 0;
    kd::SETDIR(2, st);
    std::int32_t table = 0;
    const std::int32_t nam = kd::LookUpFieldId("RUN.NAM", table), irs = kd::LookUpFieldId("RUN.IRS", table);
    const std::int32_t wnoField = kd::LookUpFieldId("RUN.WNO", table), chk = kd::LookUpFieldId("RUN.CHK", table);
    const std::array<std::int32_t, 1> sizes{600}, ids{irs};
    std::int32_t record = kd::JNOADR;
    kd::DEDYRV(table, 1, sizes, ids, record, st);
    if (st != 0 || record == kd::JNOADR) return false;
    std::string text = std::string(8 - name.size(), ' ') + name;
    std::int32_t len = 8;
    kd::DSCHR1(kd::JPUT, table, record, nam, text, len);
    std::string kind = "ELEMENT ";
    kd::DSCHR1(kd::JPUT, table, record, chk, kind, len);
    std::int32_t w = wno;
    kd::DSINT1(kd::JPUT, table, record, wnoField, w);
    fatigue::RunStateReset();
    fatigue::TheRunState().WnlSectorOption = wno;
    fatigue::KBRESV("PUT", record, st);
    kd::DACHTC("RUN NAME", text);
    return model.Close() == 0;
}

class RunCommandRefusals : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
        const ProgramResult made = RunCommands(folder.Path(), "DEMO", "NEW", kTransfer + "EXIT\n");
        ASSERT_EQ(made.status, 0) << made.out;
    }
    // Runs the commands on the model and checks the message and the unchanged tables.
    void Refused(const std::string& commands, const std::vector<std::string>& messages) {
        const Snapshot before = Tables(folder);
        ASSERT_FALSE(before.empty());
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", commands + "EXIT\n");
        EXPECT_EQ(r.status, 1) << r.out;
        const std::string all = Collapsed(r.out + r.err);
        for (const std::string& m : messages)
            EXPECT_NE(all.find(Collapsed(m)), std::string::npos) << m << "\n" << r.out.substr(r.out.find("Reading"));
        EXPECT_EQ(Tables(folder), before) << commands;
    }
    RunFolder folder{"run_refusals"};
};

TEST(RunCommandBeforeTransfer, TheModelDataIsNotOpened) {
    RunFolder folder("run_unopened");
    const ProgramResult r = RunCommands(folder.Path(), "DEMO", "NEW", "RUN FATIGUE-CHECK NAME R1 ;\nEXIT\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.Has("WARNING - The database containing the VQN file data has not been opened.")) << r.out;
    EXPECT_TRUE(r.Has("Use commands FILE OPEN and FILE TRANSFER to read .VQN file.")) << r.out;
}

TEST_F(RunCommandRefusals, RequestsRefusedBeforeTheRun) {
    struct Case {
        std::string commands;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"RUN FATIGUE-CHECK NAME ' ' ;\n", {"No input to: Name."}},
        {"RUN FATIGUE-CHECK NAME R1 TEXT '" + std::string(73, 'T') + "' ;\n", {"is longer than 72 characters."}},
        {"RUN FATIGUE-CHECK NAME R1 ;\n",
         {"Cannot Execute Element Fatigue Check. No Elements have been selected !!!", "Run attempt R1 failed!!."}},
        {"RUN FATIGUE-CHECK NAME R1 EXECUTE HOTSPOT-FATIGUE-CHECK SAVE-HOTSPOT-RESULTS NO ;\n",
         {"Cannot Execute Hotspot Fatigue Check. No Hotpots are present!!!", "Run attempt R1 failed!!."}},
    };
    for (const Case& c : cases) Refused(c.commands, c.messages);
}

TEST_F(RunCommandRefusals, AnExistingNameIsRefused) {
    ASSERT_TRUE(AddRun(folder, "R0", 1));
    Refused("RUN FATIGUE-CHECK NAME R0 ;\n",
            {"The run name R0 already exists and cannot be used! To see names of executed runs, use command: "
             "PRINT RUN or PRINT RUN-OVERVIEW RUNS",
             "Run attempt R0 failed!!."});
}

TEST_F(RunCommandRefusals, TheWeldNormalLineRuleRefusesAndLeavesTheOlderRunAlone) {
    // The run R0 was made with the option on; this session has it off (the saved state of a run
    // that is not restored leaves it off), and the model has no WNL.
    ASSERT_TRUE(AddRun(folder, "R0", 1));
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(folder.File("DEMO.MOD")), 0);
        ASSERT_EQ(model.OpenSuperelement(), 0);
        std::int32_t st = 0;
        kd::SETDIR(2, st);
        std::int32_t table = 0;
        const std::int32_t irs = kd::LookUpFieldId("RUN.IRS", table);
        std::int32_t record = kd::JNOADR;
        kd::DSADAD(table, kd::JALLNX, record);
        // The saved state of R0 says the option is off.
        fatigue::RunStateReset();
        fatigue::TheRunState().WnlSectorOption = 0;
        fatigue::KBRESV("PUT", record, st);
        ASSERT_GT(irs, 0);
        ASSERT_EQ(model.Close(), 0);
    }
    Refused("RUN FATIGUE-CHECK NAME R1 ;\n",
            {"WNL Sector Angles are greater or equal 45 deg, or no WNL is defined.",
             "Redefine the WNL Sector Angles or, set command:", "DEFINE ALLOW-WNL-SECTOR-ANGLE ON"});
    ModelReader model;
    ASSERT_EQ(model.Open(folder.File("DEMO.MOD"), folder.Path()), 0);
    ASSERT_EQ(model.OpenSuperelement(), 0);
    const std::vector<std::int32_t> runs = model.Records("RUN");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(model.Integer("RUN.WNO", runs[0]), 1);
}

TEST_F(RunCommandRefusals, AnElementSetNameIsNoRunName) {
    const ProgramResult made = RunCommands(
        folder.Path(), "DEMO", "OLD",
        kPrepare +
            "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY GROUP 97 168 1 ;\nSELECT ELEMENTS ONLY ALL ;\nEXIT\n");
    ASSERT_EQ(made.status, 0) << made.out;
    Refused("RUN FATIGUE-CHECK NAME WEBS ;\n",
            {"The run name WEBS is the name of an element set and cannot be used!", "Run attempt WEBS failed!!."});
    // WEBS keeps its members: a selection of the set still finds 72 elements.
    const ProgramResult again = RunCommands(folder.Path(), "DEMO", "OLD", "SELECT ELEMENTS ONLY SET WEBS ;\nEXIT\n");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_NE(Collapsed(again.out).find("72"), std::string::npos) << again.out;
}

TEST_F(RunCommandRefusals, OnlyTheSpectralAndTimeDomainMethodsAreRun) {
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    const ProgramResult r0 = RunCommands(folder.Path(), "DEMO", "OLD", kPrepare + sea + "EXIT\n");
    ASSERT_EQ(r0.status, 0) << r0.out;
    {
        // The stress-block method, as the hidden check-type selection sets it.
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(folder.File("DEMO.MOD")), 0);
        kd::DACHTC("FATIGUE CHECK", "SBM_DETERMINISTIC");
        ASSERT_EQ(model.Close(), 0);
    }
    Refused("DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME R1 ;\n",
            {"Cannot perform fatigue analysis by Kalbro since fatigue check type has been set to SBM_DETERMINISTIC",
             "Run attempt R1 failed!!."});
}

// The selection of an earlier session made again: the set " DEFAULT" stays as it was.
const std::string kSelectAgain = "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n";

TEST_F(RunCommandRefusals, WaveDefinitionsThatMakeNoSeaEnvironmentAreReported) {
    const ProgramResult r0 =
        RunCommands(folder.Path(), "DEMO", "OLD",
                    kPrepare + "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 0.25 ;\nEXIT\n");
    ASSERT_EQ(r0.status, 0) << r0.out;
    Refused(kSelectAgain + "RUN FATIGUE-CHECK NAME R1 ;\n",
            {"Wave statistics have not been assigned to wave direction 0.0 Cannot perform a fatigue analysis",
             "Run attempt R1 failed!!."});
}

// A run whose check fails on the way leaves nothing behind: the run record with its members,
// its sea environment and the usage factors written before the failure are removed again, and
// the name is free for the next attempt.
TEST_F(RunCommandRefusals, ARunThatFailsInItsCheckLeavesNoRecord) {
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    const ProgramResult r0 = RunCommands(folder.Path(), "DEMO", "OLD", kPrepare + sea + "EXIT\n");
    ASSERT_EQ(r0.status, 0) << r0.out;
    Refused(kSelectAgain + "DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING ON STEP-EXPONENT 31 SEED 4711 ;\n" +
                "RUN FATIGUE-CHECK NAME R1 TEXT 'Demo stochastic check' ;\n",
            {"The type of fatigue check you selected is.......: STOCHASTIC",
             "The number of elements to be checked is.........: 168",
             "Performing fatigue check........................: Please Wait", "Error fatigue checking element",
             "Run attempt R1 failed!!."});
}

// A results file whose element 100 holds a stress word that is not a number: the run stops at
// that element with the read's refusal and leaves nothing behind.
TEST(RunCommandBadStresses, AStressWordThatIsNotANumberFailsTheRun) {
    RunFolder folder("run_nan");
    interface_file::PanelParameters p;
    p.not_a_number_element = 100;
    ASSERT_EQ(WritePanelKinds(folder.Path(), "PANEL", p), 0);
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    const ProgramResult made = RunCommands(folder.Path(), "DEMO", "NEW", kTransfer + kPrepare + sea + "EXIT\n");
    ASSERT_EQ(made.status, 0) << made.out;
    const Snapshot before = Tables(folder);
    const ProgramResult r =
        RunCommands(folder.Path(), "DEMO", "OLD", kSelectAgain + "RUN FATIGUE-CHECK NAME R1 ;\nEXIT\n");
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string all = Collapsed(r.out + r.err);
    for (const char* m :
         {"Stress record of element 100 holds a value that is not a number in word", "Run attempt R1 failed!!."})
        EXPECT_NE(all.find(Collapsed(m)), std::string::npos) << m << "\n" << r.out;
    EXPECT_EQ(Tables(folder), before);
}

// An element whose SN curve was deleted after its assignment: the check of that element finds
// no curve, the run fails and leaves nothing behind.
TEST_F(RunCommandRefusals, AnElementWhoseCurveWasDeletedFailsTheRun) {
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    const ProgramResult r0 = RunCommands(
        folder.Path(), "DEMO", "OLD",
        kPrepare + sea +
            "CREATE SN-CURVE NAME DLOGA CURVE-TYPE LOGA M0 3 LOGA0 12.164 LOGN0 7 SECOND-SEGMENT DEFAULT-TAIL ;\n"
            "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME 100 SN-CURVE-NAME DLOGA ;\n"
            "DELETE SN-CURVE NAME DLOGA ;\nEXIT\n");
    ASSERT_EQ(r0.status, 0) << r0.out << r0.err;
    Refused(kSelectAgain + "RUN FATIGUE-CHECK NAME R1 ;\n", {"Cannot find SN curve DLOGA", "Run attempt R1 failed!!."});
}

// The room check during the run stops it (the test hook of the program makes a result
// directory full once one element is checked; the check before the run passes): the STOP text,
// the run summary, the removal of the run, exit status 1 and no record of the run left.
TEST_F(RunCommandRefusals, ACapacityStopDuringTheRunRemovesIt) {
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    const ProgramResult r0 = RunCommands(folder.Path(), "DEMO", "OLD", kPrepare + sea + "EXIT\n");
    ASSERT_EQ(r0.status, 0) << r0.out;
    struct Hook {
        Hook() { ::setenv("KALBRO_TEST_CAPACITY_STOP", "1", 1); }
        ~Hook() { ::unsetenv("KALBRO_TEST_CAPACITY_STOP"); }
    } hook;
    Refused(kSelectAgain + "RUN FATIGUE-CHECK NAME R1 ;\n",
            {"Performing fatigue check........................: Please Wait", "STOP OF EXECUTION !!!! Run: R1",
             "Capacity of the data base is too small for saving results of next element to be analysed.",
             "H I G H E S T U S A G E F A C T O R S", "Run R1 is removed: split the fatigue check into smaller runs.",
             "Run attempt R1 failed!!."});
    ::unsetenv("KALBRO_TEST_CAPACITY_STOP");
}

// A completed run keeps its records and its name; the next session refuses the name and runs a
// second check with the weld-normal-line option the first session saved.
TEST_F(RunCommandRefusals, ACompletedRunKeepsItsNameAndTheNextSessionRunsAnother) {
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    const ProgramResult r0 =
        RunCommands(folder.Path(), "DEMO", "OLD",
                    kPrepare + sea + kSelectAgain + "RUN FATIGUE-CHECK NAME R1 TEXT 'Demo stochastic check' ;\nEXIT\n");
    ASSERT_EQ(r0.status, 0) << r0.out;
    EXPECT_TRUE(r0.Has("H I G H E S T  U S A G E  F A C T O R S")) << r0.out;
    EXPECT_TRUE(r0.Has("Run R1 completed.")) << r0.out;
    const Snapshot afterR1 = Tables(folder);
    // The completed run kept its sea environment (read back after EXIT), its 168 usage factors
    // and its member set beside the selection.
    EXPECT_EQ(afterR1.at("ENV"), std::vector<std::string>{"1 records"});
    EXPECT_EQ(afterR1.at("USE").size(), 168u);
    EXPECT_EQ(afterR1.at("SET"), std::vector<std::string>{"2 records"});
    Refused("RUN FATIGUE-CHECK NAME R1 ;\n", {"The run name R1 already exists and cannot be used!"});
    const ProgramResult r2 =
        RunCommands(folder.Path(), "DEMO", "OLD", "SELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME R2 ;\nEXIT\n");
    ASSERT_EQ(r2.status, 0) << r2.out;
    EXPECT_TRUE(r2.Has("Run R2 completed.")) << r2.out;
    // R1's records are still there, R2 added its own.
    const Snapshot afterR2 = Tables(folder);
    EXPECT_EQ(afterR2.at("ENV"), std::vector<std::string>{"2 records"});
    EXPECT_EQ(afterR2.at("USE").size(), 336u);
    for (const auto& [table, rows] : afterR1) {
        const auto found = afterR2.find(table);
        ASSERT_NE(found, afterR2.end()) << table;
        EXPECT_GE(found->second.size(), rows.size()) << table;
    }
}

// The unit factors of the results file are part of the model: a run in a later session of a
// reopened model checks the shells with the same thickness correction, and so gives the same
// usage factors, as a run in the session of the transfer. Web shells (10 mm) and plate shells
// (12 mm) both take part.
TEST(RunCommandUnits, ARunAfterReopeningGivesTheUsageOfTheTransferSession) {
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    const std::string run =
        "SELECT ELEMENTS ONLY GROUP 1 2 1 ;\nSELECT ELEMENTS INCLUDE GROUP 100 102 1 ;\n"
        "RUN FATIGUE-CHECK NAME R1 ;\nEXIT\n";
    RunFolder same("units_same"), later("units_later");
    for (const RunFolder* f : {&same, &later}) ASSERT_TRUE(CopyFile(ExampleFile(), f->File("PANEL.VQN")));
    const ProgramResult one = RunCommands(same.Path(), "DEMO", "NEW", kTransfer + kPrepare + sea + run);
    ASSERT_EQ(one.status, 0) << one.out;
    const ProgramResult made = RunCommands(later.Path(), "DEMO", "NEW", kTransfer + kPrepare + sea + "EXIT\n");
    ASSERT_EQ(made.status, 0) << made.out;
    const ProgramResult two = RunCommands(later.Path(), "DEMO", "OLD", "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n" + run);
    ASSERT_EQ(two.status, 0) << two.out;
    // Per USE record: the usage factor and the thickness-correction factors.
    auto usage = [](const RunFolder& f) {
        std::vector<std::vector<float>> rows;
        ModelReader model;
        if (model.Open(f.File("DEMO.MOD"), f.Path()) != 0 || model.OpenSuperelement() != 0) return rows;
        std::int32_t table = 0;
        const std::int32_t rea = kd::LookUpFieldId("USE.REA", table);
        for (std::int32_t record : model.Records("USE")) {
            std::vector<float> row(1, 0.0f);
            kd::DSREA1(kd::JGET, table, record, rea, row[0]);
            for (float t : model.Reals("USE.THC", record)) row.push_back(t);
            rows.push_back(row);
        }
        return rows;
    };
    const auto a = usage(same), b = usage(later);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a, b);
    // 10 and 12 mm shells are thinner than the curve's 25 mm reference: no correction.
    for (const auto& row : b) {
        ASSERT_GE(row.size(), 2u);
        EXPECT_GT(row[0], 0.0f);
        for (std::size_t k = 1; k < row.size(); ++k) EXPECT_FLOAT_EQ(row[k], 1.0f);
    }
}

// A run killed while it checks costs only that command: the reopened model holds no record of
// the run (the database's before-image file brings back the state before RUN), and the same
// run then completes.
TEST_F(RunCommandRefusals, AKilledRunLeavesNoRecordAndTheRunCanBeMadeAgain) {
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    const ProgramResult r0 = RunCommands(folder.Path(), "DEMO", "OLD", kPrepare + sea + "EXIT\n");
    ASSERT_EQ(r0.status, 0) << r0.out;
    const Snapshot before = Tables(folder);
    const ProgramResult killed = RunCommandsKilled(
        folder.Path(), "DEMO", "OLD", kSelectAgain + "RUN FATIGUE-CHECK NAME R1 TEXT 'Demo stochastic check' ;\nEXIT\n",
        "( 20%)", 50);
    ASSERT_EQ(killed.signal, SIGKILL) << killed.out;
    ASSERT_EQ(killed.out.find("Run R1 completed."), std::string::npos) << "the run ended before the kill";
    EXPECT_EQ(Tables(folder), before);
    const ProgramResult again =
        RunCommands(folder.Path(), "DEMO", "OLD", kSelectAgain + "RUN FATIGUE-CHECK NAME R1 ;\nEXIT\n");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_TRUE(again.Has("Run R1 completed.")) << again.out;
}

// The sea environment of the demo with the probabilities of the four directions changed.
std::string DemoSeaWith(const std::string& probabilities) {
    return ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl") + probabilities;
}

TEST_F(RunCommandRefusals, WaveDirectionsWithoutProbabilityAreReported) {
    std::string none;
    for (const char* d : {"0", "90", "180", "270"})
        none += std::string("ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION ") + d + " PROBABILITY 0.0 ;\n";
    const ProgramResult r0 = RunCommands(folder.Path(), "DEMO", "OLD", kPrepare + DemoSeaWith(none) + "EXIT\n");
    ASSERT_EQ(r0.status, 0) << r0.out;
    Refused(kSelectAgain + "RUN FATIGUE-CHECK NAME R1 ;\n",
            {"Zero probability. Fatigue check not performed for wave direction 0.00",
             "Zero probability. Fatigue check not performed for wave direction 270.00",
             "No wave directions with assigned probability.", "Run attempt R1 failed!!."});
}

// Reports of the sea environment that let the run go on: they come before the heading of the
// element check. The cases change the demo's sea one after the other.
struct EnvironmentReport {
    const char* name;
    std::string run;       // a name of its own: a run that completes keeps it
    std::string commands;  // the changes to the demo's sea before the run
    std::vector<std::string> said;
};

TEST_F(RunCommandRefusals, EnvironmentWarningsComeBeforeTheCheck) {
    const std::vector<EnvironmentReport> cases = {
        {"one direction without probability",
         "R1",
         "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 270 PROBABILITY 0.0 ;\n",
         {"Zero probability. Fatigue check not performed for wave direction 270.00",
          "Sum of wave direction probabilities is 0.75 usually be 1.000. Apply results with care"}},
        {"probabilities above one",
         "R2",
         "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 270 PROBABILITY 0.5 ;\n",
         {"Sum of wave direction probabilities is 1.25 usually be 1.000. Apply results with care"}},
        {"a two-peak spectrum with spreading",
         "R3",
         "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 270 PROBABILITY 0.25 ;\n"
         "CREATE WAVE-STATISTICS NAME TPSEA DESCRIPTION 'Peak periods' TYPE HS-TP-SCATTER INPUT PROBABILITY "
         "SEA-STATES ( 2 8 0.5 4 10 0.5 ) ;\n"
         "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME TPSEA ;\nASSIGN WAVE-STATISTICS DIRECTION 90 NAME TPSEA ;\n"
         "ASSIGN WAVE-STATISTICS DIRECTION 180 NAME TPSEA ;\nASSIGN WAVE-STATISTICS DIRECTION 270 NAME TPSEA ;\n"
         "ASSIGN WAVE-SPECTRUM-SHAPE NAME TPSEA SPECTRUM-TYPE TORSETHAUGEN VERSION FULL SEA-STATES ALL ;\n"
         "ASSIGN WAVE-SPREADING-FUNCTION NAME TPSEA SPREADING-FUNCTION COS2 SEA-STATES ALL ;\n",
         {"*** WARNING *** Two peak spectra (Torsethaugen and Ochi-Hubble) with wave spreading is implemented same "
          "as single peak spectra. For more information, check Kalbro User Manual"}},
    };
    const ProgramResult r0 = RunCommands(folder.Path(), "DEMO", "OLD", kPrepare + DemoSeaWith("") + "EXIT\n");
    ASSERT_EQ(r0.status, 0) << r0.out;
    for (const EnvironmentReport& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = RunCommands(
            folder.Path(), "DEMO", "OLD", c.commands + kSelectAgain + "RUN FATIGUE-CHECK NAME " + c.run + " ;\nEXIT\n");
        const std::string all = Collapsed(r.out);
        const std::size_t heading = all.find("The type of fatigue check you selected is.......: STOCHASTIC");
        ASSERT_NE(heading, std::string::npos) << r.out;
        for (const std::string& m : c.said) {
            const std::size_t at = all.find(Collapsed(m));
            EXPECT_NE(at, std::string::npos) << m << "\n" << r.out;
            EXPECT_LT(at, heading) << m;
        }
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
