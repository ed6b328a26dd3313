// A time-history model opened again keeps what its sessions chose: the Time Domain Fatigue dialog
// is offered, the fatigue duration and the time window typed in one session hold in the next,
// and the run of a later session counts the steps of the transferred series.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "common/time_history_file.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

constexpr int kPeriods = 10;

const std::string kPrepare =
    "FILE OPEN NAME TH FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Time history' ;\n"
    "CREATE WELD-NORMAL-LINE NAME WN1 TEXT 'Along x' POINTS NODES NODE-ONE 1 NODE-TWO 2 SECTOR-ANGLE 30 INCLUDE ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "EXIT\n";

std::string RunLines(const std::string& name) {
    return "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME " + name +
           " ;\nEXIT\n";
}

bool AssignLine(const RunFolder& folder) {
    ModelReader model;
    if (model.OpenInPlace(folder.File("TH.MOD")) != 0 || model.OpenSuperelement() != 0) return false;
    const std::vector<std::int32_t> lines = model.Records("WNL");
    const std::vector<std::int32_t> members = model.Records("MEM");
    if (lines.size() != 1 || members.empty()) return false;
    std::int32_t st = 0, table = 0;
    kd::SETDIR(2, st);
    const std::int32_t field = kd::LookUpFieldId("MEM.WNL", table);
    if (field <= 0) return false;
    for (std::int32_t m : members) {
        std::int32_t line = lines[0];
        kd::DSINT1(kd::JPUT, table, m, field, line);
    }
    return model.Close() == 0;
}

// The cycle counts of the usage records of the model.
std::vector<float> Cycles(const RunFolder& folder) {
    std::vector<float> out;
    ModelReader model;
    if (model.Open(folder.File("TH.MOD"), folder.Path()) != 0 || model.OpenSuperelement() != 0) return out;
    std::int32_t st = 0, table = 0;
    kd::SETDIR(2, st);
    const std::int32_t cyc = kd::LookUpFieldId("USE.CYC", table);
    if (cyc <= 0) return out;
    for (std::int32_t r : model.Records("USE")) {
        float c = -1.0f;
        kd::DSREA1(kd::JGET, table, r, cyc, c);
        out.push_back(c);
    }
    return out;
}

class TimeHistoryReopen : public ::testing::Test {
protected:
    void SetUp() override {
        fatigue::test::TimeHistoryFile file;
        file.timeStep = 0.1f;
        file.sxx = fatigue::test::SineSteps(80.0f, kPeriods);
        ASSERT_EQ(fatigue::test::WriteTimeHistoryFile(folder.Path(), "TH", file), 0);
        const ProgramResult made = RunCommands(folder.Path(), "TH", "NEW", kPrepare);
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        ASSERT_TRUE(AssignLine(folder));
    }
    RunFolder folder{"td_reopen"};
};

// The transfer chose the duration of the series: a run of a later session counts as many cycles
// as the run of the session that transferred.
TEST_F(TimeHistoryReopen, TheTransfersFatigueDurationHoldsInALaterSession) {
    const ProgramResult first = RunCommands(folder.Path(), "TH", "OLD", RunLines("R1"));
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const std::vector<float> before = Cycles(folder);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_GE(before[0], static_cast<float>(kPeriods - 1));
    const ProgramResult again = RunCommands(folder.Path(), "TH", "OLD", RunLines("R2"));
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(Cycles(folder), (std::vector<float>{before[0], before[0]})) << again.out;
}

// The dialog is offered in a reopened session, and what is typed there holds in the next one:
// Unit Time (one second of the series, half a cycle: none whole), then the duration of a window
// over the first half of the series (its P/2 periods, counted as the whole series' P periods
// are: one whole cycle fewer).
TEST_F(TimeHistoryReopen, TheDialogsChoicesHoldInTheNextSession) {
    struct Case {
        const char* name;
        std::string define;
        float cycles;
    };
    const Case cases[] = {
        {"unit time",
         "DEFINE TIME-DOMAIN-FATIGUE FATIGUE-EXPOSURE-TIME UNIT-TIME USER-TIME 1 TIME-RANGE-START 0 "
         "TIME-RANGE-END 19.9 TIME-STEP-INTERVAL 1 THRESHOLD-STRESS-RANGE 0 ;\n",
         0.0f},
        {"the first half",
         "DEFINE TIME-DOMAIN-FATIGUE FATIGUE-EXPOSURE-TIME TIME-SERIES-DURATION USER-TIME 1 TIME-RANGE-START 0 "
         "TIME-RANGE-END 9.9 TIME-STEP-INTERVAL 1 THRESHOLD-STRESS-RANGE 0 ;\n",
         static_cast<float>(kPeriods / 2 - 1)},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult typed = RunCommands(folder.Path(), "TH", "OLD", c.define + "EXIT\n");
        ASSERT_EQ(typed.status, 0) << typed.out << typed.err;
        const ProgramResult r = RunCommands(folder.Path(), "TH", "OLD", RunLines("R" + std::to_string(++run)));
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        // One usage record a run; the newest is the last.
        const std::vector<float> cycles = Cycles(folder);
        ASSERT_EQ(cycles.size(), static_cast<std::size_t>(run)) << r.out;
        EXPECT_EQ(cycles.back(), c.cycles) << r.out;
    }
}

// A model stored with a setting of the time-domain run outside the range of its input (as a
// model written before the run checked it may hold) still opens; a run on it fails naming the
// setting and the value and stores no run, where the run on the value the command stored is made.
TEST_F(TimeHistoryReopen, ARunOnAStoredSettingOutsideItsRangeFails) {
    struct Case {
        const char* key;
        float value;
        const char* message;
    };
    const Case cases[] = {
        {"DURATION TIME FATIGUE DAMAGE", 0.0f,
         "User Time of the time domain fatigue definition: 0 is too small. It must be > 0.0."},
        {"STRESS SCALING FACTOR", -2.0f,
         "Stress Scaling of the shell fatigue definition: -2 is too small. It must be > 0.0."},
    };
    const ProgramResult typed = RunCommands(folder.Path(), "TH", "OLD",
                                            "DEFINE TIME-DOMAIN-FATIGUE FATIGUE-EXPOSURE-TIME USER-TIME USER-TIME 1 "
                                            "TIME-RANGE-START 0 TIME-RANGE-END 19.9 TIME-STEP-INTERVAL 1 "
                                            "THRESHOLD-STRESS-RANGE 0 ;\nEXIT\n");
    ASSERT_EQ(typed.status, 0) << typed.out << typed.err;
    ASSERT_TRUE(CopyFile(folder.File("TH.MOD"), folder.File("KEPT.MOD")));
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(CopyFile(folder.File("KEPT.MOD"), folder.File("TH.MOD")));
        const std::string inside = "R" + std::to_string(++run);
        const ProgramResult made = RunCommands(folder.Path(), "TH", "OLD", RunLines(inside));
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        EXPECT_TRUE(made.Has("Run " + inside + " completed.")) << made.out;
        const std::size_t runs = Cycles(folder).size();
        {
            ModelReader model;
            ASSERT_EQ(model.OpenInPlace(folder.File("TH.MOD")), 0);
            kd::DACHRC(c.key, c.value);
            ASSERT_EQ(model.Close(), 0);
        }
        const ProgramResult r = RunCommands(folder.Path(), "TH", "OLD", RunLines("BAD"));
        EXPECT_EQ(r.status, 1) << r.out;
        const std::string all = Collapsed(r.out + r.err);
        for (const std::string& m : {std::string(c.message), std::string("Cannot perform a fatigue analysis.")})
            EXPECT_NE(all.find(Collapsed(m)), std::string::npos) << m << "\n" << r.out;
        EXPECT_EQ(r.out.find("Run BAD completed."), std::string::npos) << r.out;
        EXPECT_EQ(Cycles(folder).size(), runs) << r.out;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
