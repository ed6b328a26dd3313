// The DEFINE and DELETE dialogs of the frame fatigue-check family that the built-in menu keeps
// hidden, run through the program with a menu file made from the built-in text with every
// hiding condition removed and a dialog of the time-history damage file added: the fatigue
// constants, the time-history file options with their switch, the deletion of check results,
// and what a reopened model reads back.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "common/time_history_dialog.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/settings_store.h"

namespace kalbro::application::program_test {
namespace {

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

class FatigueDefinitions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), run_.File("PANEL.VQN")));
        ASSERT_TRUE(WriteFile(run_.File("menu.txt"), MenuWithTimeHistoryDialog()));
    }
    ProgramResult Run(const std::string& status, const std::string& commands) {
        const std::string file = "c" + std::to_string(++files_) + ".jnl";
        EXPECT_TRUE(WriteFile(run_.File(file), commands));
        return RunProgram(run_.Path(), {"/NAME=M", "/STATUS=" + status, "/COMMAND-FILE=" + file, "/MENUFILE=menu.txt"});
    }
    std::string Setting(const std::string& key) {
        ModelReader model;
        if (model.Open(run_.File("M.MOD"), run_.Path()) != 0) return "<no model>";
        return model.Setting(key);
    }
    float RealSetting(const std::string& key) {
        ModelReader model;
        if (model.Open(run_.File("M.MOD"), run_.Path()) != 0) return -999.0f;
        float value = 0.0f;
        database::DAGERC(key, value);
        return value;
    }
    std::int32_t IntegerSetting(const std::string& key) {
        ModelReader model;
        if (model.Open(run_.File("M.MOD"), run_.Path()) != 0) return -999;
        return model.IntegerSetting(key);
    }
    // A RUN record of the superelement, as a run of a check leaves it.
    void AddRun(const std::string& name, const std::string& type) {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run_.File("M.MOD")), 0);
        ASSERT_EQ(model.OpenSuperelement(), 0);
        std::int32_t table = 0, nam = 0, typ = 0, irs = 0;
        ASSERT_EQ(database::LookUpFields({{"RUN.NAM", &nam}, {"RUN.TYP", &typ}, {"RUN.IRS", &irs}}, table), 0);
        std::int32_t record = database::JNOADR, st = 0;
        const std::array<std::int32_t, 1> sizes{1}, ids{irs};
        database::DEDYRV(table, 1, sizes, ids, record, st);
        ASSERT_EQ(st, 0);
        std::string key = std::string(8 - name.size(), ' ') + name, kind = type;
        std::int32_t length = 8;
        database::DSCHR1(database::JPUT, table, record, nam, key, length);
        length = static_cast<std::int32_t>(kind.size());
        database::DSCHR1(database::JPUT, table, record, typ, kind, length);
        ASSERT_EQ(model.Close(), 0);
    }
    std::int32_t RunCount() {
        ModelReader model;
        if (model.Open(run_.File("M.MOD"), run_.Path()) != 0 || model.OpenSuperelement() != 0) return -1;
        return model.RecordCount("RUN");
    }
    RunFolder run_{"fatdefs"};
    int files_ = 0;
};

TEST_F(FatigueDefinitions, FatigueConstantsAndTimeHistoryFileAreStoredAndReadBack) {
    const ProgramResult first = Run("NEW", kTransfer +
                                               "DEFINE FATIGUE-CONSTANTS FATIGUE-LIFE 25 ACCUMULATE-RUN NONE "
                                               "DEFAULT-SN-CURVE HWQ2010_D-AIR ;\n"
                                               "DEFINE TIME-HISTORY-DAMAGE-FILE ;\n"
                                               "EXIT\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_TRUE(first.Has("FATIGUE CONSTANTS DEFINED.")) << first.out;
    EXPECT_FLOAT_EQ(RealSetting("FATIGUE LIFE"), 25.0f);
    EXPECT_EQ(Setting("ACCUMULATE FATIGUE RUN"), "NONE");
    EXPECT_EQ(Setting("DEFAULT SN CURVE"), "HWQ2010_D-AIR");
    // The first fill proposes the results file's name (PANEL, not beginning with R) and keeps it.
    EXPECT_EQ(Setting("FIL THD NAME"), "PANEL");
    EXPECT_EQ(IntegerSetting("FIL THD FRST"), 1);
    EXPECT_EQ(Setting("DAMAGE FILTYP"), "$NONE");

    // Time histories to file: the switch is on for the rest of the session, so a second dialog
    // with the proposals keeps the type.
    const ProgramResult second = Run("OLD",
                                     "DEFINE TIME-HISTORY-DAMAGE-FILE TO-FILE ON TYPE QUELM NAME F1 ;\n"
                                     "DEFINE TIME-HISTORY-DAMAGE-FILE ;\n"
                                     "EXIT\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(Setting("DAMAGE FILTYP"), "Quelm");
    EXPECT_EQ(Setting("FIL THD NAME"), "F1");
    EXPECT_EQ(Setting("FIL THD EXT1"), "VQN Direct Access");
    EXPECT_EQ(Setting("FIL THD EXT2"), "XML Formatted");

    // Reopened: the switch is off again, the stored names are proposed and FIL THD FRST stays 1.
    const ProgramResult third = Run("OLD", "DEFINE TIME-HISTORY-DAMAGE-FILE ;\nEXIT\n");
    ASSERT_EQ(third.status, 0) << third.out << third.err;
    EXPECT_EQ(Setting("DAMAGE FILTYP"), "$NONE");
    EXPECT_EQ(Setting("FIL THD NAME"), "F1");
    EXPECT_EQ(IntegerSetting("FIL THD FRST"), 1);
    EXPECT_FLOAT_EQ(RealSetting("FATIGUE LIFE"), 25.0f);
    EXPECT_EQ(Setting("DEFAULT SN CURVE"), "HWQ2010_D-AIR");

    // Deletion of check results: an unknown run ends the batch with status 1; a known one goes.
    AddRun("R1", "YIELD");
    AddRun("R2", "FATIGUE");
    const ProgramResult unknown = Run("OLD", "DELETE FATIGUE-CHECK-RESULTS RUN-NAME NOSUCH ;\nEXIT\n");
    EXPECT_EQ(unknown.status, 1) << unknown.out << unknown.err;
    EXPECT_TRUE(unknown.Has("The Run Name you have given does not exist. Please try again")) << unknown.out;
    EXPECT_TRUE(unknown.Has("If in doubt use command : PRINT RUN to see all existing runs")) << unknown.out;
    EXPECT_EQ(RunCount(), 2);
    const ProgramResult known = Run("OLD", "DELETE FATIGUE-CHECK-RESULTS RUN-NAME R1 ;\nEXIT\n");
    EXPECT_EQ(known.status, 0) << known.out << known.err;
    EXPECT_EQ(RunCount(), 1);
}

TEST_F(FatigueDefinitions, BadInputIsRefusedAndLeavesTheSettings) {
    ASSERT_EQ(Run("NEW", kTransfer + "DEFINE FATIGUE-CONSTANTS ACCUMULATE-RUN USERSPEC ;\nEXIT\n").status, 0);
    ASSERT_EQ(Setting("ACCUMULATE FATIGUE RUN"), "USERSPEC");
    const std::string name81(81, 'N'), prefix41(41, 'P'), name40(40, 'N');
    struct Case {
        std::string command;
        std::string answer;
        std::string key;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"DEFINE FATIGUE-CONSTANTS ACCUMULATE-RUN XYZ ;", "you have defined to be added to the",
         "ACCUMULATE FATIGUE RUN", "NONE"},
        {"DEFINE FATIGUE-CONSTANTS DEFAULT-SN-CURVE NOSUCH ;", "SN curve NOSUCH does not exist.", "DEFAULT SN CURVE",
         "HWQC-I"},
        {"DEFINE TIME-HISTORY-DAMAGE-FILE TO-FILE ON TYPE QUELM NAME " + name81 + " ;",
         "File name too long:\n      " + name81.substr(0, 60), "FIL THD NAME", "PANEL"},
        {"DEFINE TIME-HISTORY-DAMAGE-FILE TO-FILE ON TYPE QUELM PREFIX " + prefix41 + " NAME " + name40 + " ;",
         "File name too long:\n      " + prefix41 + name40.substr(0, 20), "FIL THD NAME", "PANEL"},
    };
    // The built-in menu itself does not offer the dialogs.
    for (const std::string command : {"DEFINE FATIGUE-CONSTANTS ;", "DELETE FATIGUE-CHECK-RESULTS ;"}) {
        ASSERT_TRUE(WriteFile(run_.File("hidden.jnl"), command + "\nEXIT\n"));
        const ProgramResult hidden = RunProgram(run_.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=hidden.jnl"});
        EXPECT_EQ(hidden.status, 1) << command;
        EXPECT_NE(hidden.err.find("does not match alternative list"), std::string::npos) << command << hidden.err;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ProgramResult r = Run("OLD", c.command + "\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(r.Has(c.answer) || r.err.find(c.answer) != std::string::npos) << r.out << r.err;
        EXPECT_EQ(Setting(c.key), c.after);
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
