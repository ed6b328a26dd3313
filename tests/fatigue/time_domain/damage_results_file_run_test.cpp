// The damage results file of a TIME HISTORY run through the built program, with time histories to
// file switched on in the time-history damage file dialog of the session: the run makes the
// results interface file named by the dialog, with its identification record and superelement
// reference 1, and checks exactly as without it (the same usage-factor records, so the run reads
// its own results file again afterwards). A file that cannot be made is reported and the run goes
// on. Both check drivers, elements and hotspots, are run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "common/results_file_fixture.h"
#include "common/time_history_dialog.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "common/time_history_file.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

// The shell of the fixture and, for the hotspot runs, a hotspot at x 10 with its read-out points
// at t/2 and 3t/2 in the same shell.
const std::string kPrepare =
    "FILE OPEN NAME TH FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Time history' ;\n"
    "CREATE WELD-NORMAL-LINE NAME WN1 TEXT 'Along x' POINTS NODES NODE-ONE 1 NODE-TWO 2 SECTOR-ANGLE 30 INCLUDE ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS1 TEXT 'x' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT "
    "COORDINATES ELEMENT 1 X 10 Y 50 Z 0 COORDINATES ELEMENT 1 X 16 Y 50 Z 0 COORDINATES ELEMENT 1 X 28 Y 50 Z 0 "
    "SKIP INCLUDE ;\n"
    "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 ) ;\n"
    "EXIT\n";

struct Usage {
    float damage = -1.0f;
    float cycles = -1.0f;
    std::int32_t point = 0;
    bool operator==(const Usage&) const = default;
};

class DamageResultsFileRun : public ::testing::Test {
protected:
    void SetUp() override {
        fatigue::test::TimeHistoryFile file;
        file.timeStep = 0.1f;
        file.sxx = fatigue::test::SineSteps(80.0f, 10);
        ASSERT_EQ(fatigue::test::WriteTimeHistoryFile(folder.Path(), "TH", file), 0);
        ASSERT_TRUE(WriteFile(folder.File("menu.txt"), MenuWithTimeHistoryDialog()));
        const ProgramResult made = Run("NEW", kPrepare);
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        ASSERT_TRUE(AssignLine());
    }

    ProgramResult Run(const std::string& status, const std::string& commands) {
        const std::string file = "c" + std::to_string(++files) + ".jnl";
        EXPECT_TRUE(WriteFile(folder.File(file), commands));
        return RunProgram(folder.Path(),
                          {"/NAME=TH", "/STATUS=" + status, "/COMMAND-FILE=" + file, "/MENUFILE=menu.txt"});
    }

    // Runs of elements (no execute word) or of the hotspot in one session, with the dialog's line
    // first.
    ProgramResult CheckRun(const std::vector<std::string>& names, bool hotspots, const std::string& dialog) {
        std::string commands = dialog + "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n";
        for (const std::string& name : names)
            commands += "RUN FATIGUE-CHECK NAME " + name + (hotspots ? " EXECUTE HOTSPOT-FATIGUE-CHECK" : "") + " ;\n";
        return Run("OLD", commands + "EXIT\n");
    }

    // The model's weld normal line given to every member.
    bool AssignLine() {
        ModelReader model;
        if (model.OpenInPlace(folder.File("TH.MOD")) != 0 || model.OpenSuperelement() != 0) return false;
        const std::vector<std::int32_t> lines = model.Records("WNL");
        if (lines.size() != 1) return false;
        std::int32_t st = 0, table = 0;
        kd::SETDIR(2, st);
        const std::int32_t field = kd::LookUpFieldId("MEM.WNL", table);
        if (field <= 0) return false;
        for (std::int32_t m : model.Records("MEM")) {
            std::int32_t line = lines[0];
            kd::DSINT1(kd::JPUT, table, m, field, line);
        }
        return model.Close() == 0;
    }

    std::vector<Usage> UsageRecords() {
        std::vector<Usage> out;
        ModelReader model;
        if (model.Open(folder.File("TH.MOD"), folder.Path()) != 0 || model.OpenSuperelement() != 0) return out;
        std::int32_t st = 0, table = 0;
        kd::SETDIR(2, st);
        const std::int32_t rea = kd::LookUpFieldId("USE.REA", table), cyc = kd::LookUpFieldId("USE.CYC", table),
                           htp = kd::LookUpFieldId("USE.HTP", table);
        if (rea <= 0 || cyc <= 0 || htp <= 0) return out;
        for (std::int32_t r : model.Records("USE")) {
            Usage u;
            kd::DSREA1(kd::JGET, table, r, rea, u.damage);
            kd::DSREA1(kd::JGET, table, r, cyc, u.cycles);
            kd::DSINT1(kd::JGET, table, r, htp, u.point);
            out.push_back(u);
        }
        return out;
    }

    // The identification record of superelement reference 1 of the file, read through the
    // interface-file toolkit; empty when the file cannot be opened or has none.
    std::vector<float> Ident(const std::string& stem) {
        using namespace kalbro::interface_file;
        kalbro::interface_file::test::reset_all();
        if (kalbro::interface_file::test::start_toolkit() != 0) return {};
        std::string status = "READ";
        OPEN73(1, "", folder.File(stem), ".VQN", status);
        std::vector<float> buffer(20, -1.0f);
        int words = 0, st = 0, reference = 1;
        if (status == "RESULTS") CSEL73(reference, st);
        if (status == "RESULTS" && st == 0) {
            const std::vector<int> keys{1};
            GRES73("IDENT", words, keys, 1, buffer, static_cast<int>(buffer.size()), st);
        }
        int closed = 0;
        CLOS73(0, closed);
        if (status != "RESULTS" || st != 0 || words <= 0) return {};
        buffer.resize(static_cast<std::size_t>(words));
        return buffer;
    }

    RunFolder folder{"thd_file"};
    int files = 0;
};

const std::vector<float> kIdent{5.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// Each driver: a run without the file, then, in a later session, a run with it and one more run
// after it, which reads the results file the first one left current; their records equal the
// first run's, and the file holds the identification record.
TEST_F(DamageResultsFileRun, TheRunMakesTheFileAndChecksAsWithoutIt) {
    struct Case {
        bool hotspots;
        std::size_t records;
        std::string stem;
    };
    for (const Case& c : {Case{false, 1, "THDE"}, Case{true, 3, "THDH"}}) {
        SCOPED_TRACE(c.hotspots ? "hotspots" : "elements");
        const std::string first = c.hotspots ? "H" : "R";
        const std::size_t before = UsageRecords().size();
        const ProgramResult off = CheckRun({first + "1"}, c.hotspots, "");
        ASSERT_EQ(off.status, 0) << off.out << off.err;
        EXPECT_FALSE(std::filesystem::exists(folder.File(c.stem + ".VQN")));
        const ProgramResult on =
            CheckRun({first + "2", first + "3"}, c.hotspots,
                     "DEFINE TIME-HISTORY-DAMAGE-FILE TO-FILE ON TYPE QUELM NAME " + c.stem + " ;\n");
        ASSERT_EQ(on.status, 0) << on.out << on.err;
        EXPECT_EQ(on.out.find("time-history damage results file"), std::string::npos) << on.out;
        const std::vector<Usage> all = UsageRecords();
        ASSERT_EQ(all.size(), before + 3 * c.records) << on.out;
        for (std::size_t k = 0; k < c.records; ++k) {
            const Usage& without = all[before + k];
            EXPECT_GT(without.damage, 0.0f) << k;
            for (std::size_t run = 1; run <= 2; ++run) {
                const Usage& with = all[before + run * c.records + k];
                EXPECT_EQ(with, without) << run << " " << k << ": " << with.damage << " against " << without.damage;
            }
        }
        EXPECT_EQ(Ident(c.stem), kIdent);
        // The second run made the file again, keeping the first one's as .bak.
        EXPECT_TRUE(std::filesystem::exists(folder.File(c.stem + ".VQN.bak"))) << on.out;
    }
}

// A name the file routines cannot open (a folder that does not exist) is reported with the name,
// and the run completes with the records of a run without the file.
TEST_F(DamageResultsFileRun, AFileThatCannotBeOpenedIsReportedAndTheRunGoesOn) {
    const ProgramResult off = CheckRun({"R1"}, false, "");
    ASSERT_EQ(off.status, 0) << off.out << off.err;
    const ProgramResult on =
        CheckRun({"R2"}, false, "DEFINE TIME-HISTORY-DAMAGE-FILE TO-FILE ON TYPE QUELM PREFIX 'nosuch/' NAME THD ;\n");
    EXPECT_NE(on.out.find("Error when opening the time-history damage results file nosuch/THD.VQN"), std::string::npos)
        << on.out;
    EXPECT_NE(on.out.find("Run R2 completed."), std::string::npos) << on.out;
    const std::vector<Usage> all = UsageRecords();
    ASSERT_EQ(all.size(), 2u) << on.out;
    EXPECT_EQ(all[1], all[0]);
    EXPECT_FALSE(std::filesystem::exists(folder.File("nosuch")));
}

// A model whose results file is connected under data file 4, the damage results file's own: the
// file is not made (it would take the data file of the model's results), the message says why,
// and the run completes with the records of a run without it.
TEST_F(DamageResultsFileRun, TheDataFileOfAModelResultsFileIsNotTaken) {
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(folder.File("TH.MOD")), 0);
        std::int32_t table = 0;
        for (const char* name : {"RIF.IDX", "RES.RIF"}) {
            const std::int32_t field = kd::LookUpFieldId(name, table);
            ASSERT_GT(field, 0) << name;
            const std::vector<std::int32_t> records = model.Records(std::string(name).substr(0, 3));
            ASSERT_FALSE(records.empty()) << name;
            for (std::int32_t r : records) {
                std::int32_t file = 4;
                kd::DSINT1(kd::JPUT, table, r, field, file);
            }
        }
        ASSERT_EQ(model.Close(), 0);
    }
    const ProgramResult off = CheckRun({"R1"}, false, "");
    ASSERT_EQ(off.status, 0) << off.out << off.err;
    const std::string before = ReadFile(folder.File("TH.VQN"));
    const ProgramResult on =
        CheckRun({"R2"}, false, "DEFINE TIME-HISTORY-DAMAGE-FILE TO-FILE ON TYPE QUELM NAME THD ;\n");
    EXPECT_NE(on.out.find("The time-history damage results file THD.VQN is not made:\n"), std::string::npos) << on.out;
    EXPECT_NE(on.out.find("data file 4 holds a results file of the model."), std::string::npos) << on.out;
    EXPECT_NE(on.out.find("Run R2 completed."), std::string::npos) << on.out;
    const std::vector<Usage> all = UsageRecords();
    ASSERT_EQ(all.size(), 2u) << on.out;
    EXPECT_GT(all[0].damage, 0.0f);
    EXPECT_EQ(all[1], all[0]);
    EXPECT_FALSE(std::filesystem::exists(folder.File("THD.VQN")));
    EXPECT_TRUE(ReadFile(folder.File("TH.VQN")) == before);
}

}  // namespace
}  // namespace kalbro::application::program_test
