// A TIME HISTORY run of elements through the built program on a time-history results file of
// one FQUS shell whose Sxx is a sinusoid of P periods: without a weld normal line the element is
// skipped with the message (no pause in a command-file run) and no usage-factor record; with a
// line along x the run counts the cycles of the series at every position.
#include <gtest/gtest.h>

#include <chrono>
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

// The selection is made in the session of the run.
std::string RunLines(const std::string& name) {
    return "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME " + name +
           " ;\nEXIT\n";
}

// Gives the element the weld normal line the model holds (MEM.WNL of every member).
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

struct Usage {
    float damage = -1.0f, cycles = -1.0f;
};
std::vector<Usage> UsageRecords(const RunFolder& folder) {
    std::vector<Usage> out;
    ModelReader model;
    if (model.Open(folder.File("TH.MOD"), folder.Path()) != 0 || model.OpenSuperelement() != 0) return out;
    std::int32_t st = 0, table = 0;
    kd::SETDIR(2, st);
    const std::int32_t rea = kd::LookUpFieldId("USE.REA", table), cyc = kd::LookUpFieldId("USE.CYC", table);
    if (rea <= 0 || cyc <= 0) return out;
    for (std::int32_t r : model.Records("USE")) {
        Usage u;
        kd::DSREA1(kd::JGET, table, r, rea, u.damage);
        kd::DSREA1(kd::JGET, table, r, cyc, u.cycles);
        out.push_back(u);
    }
    return out;
}

// The results file of amplitude A written into the folder and transferred.
void Prepare(const RunFolder& folder, float amplitude) {
    fatigue::test::TimeHistoryFile file;
    file.timeStep = 0.1f;
    file.sxx = fatigue::test::SineSteps(amplitude, kPeriods);
    ASSERT_EQ(fatigue::test::WriteTimeHistoryFile(folder.Path(), "TH", file), 0);
    const ProgramResult made = RunCommands(folder.Path(), "TH", "NEW", kPrepare);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    ASSERT_TRUE(made.Has("TIME HISTORY")) << made.out;
}

class ElementTimeDomainRun : public ::testing::Test {
protected:
    void SetUp() override { Prepare(folder, 80.0f); }
    RunFolder folder{"td_run"};
};

TEST_F(ElementTimeDomainRun, AnElementWithoutWeldNormalLineIsSkippedWithoutPause) {
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult r = RunCommands(folder.Path(), "TH", "OLD", RunLines("R1"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string all = Collapsed(r.out + r.err);
    EXPECT_NE(all.find("For selected elements FQUS(24)/FTRS(25), please assign a Weld Normal Line."), std::string::npos)
        << r.out;
    EXPECT_NE(all.find("Program execution skips calculations."), std::string::npos) << r.out;
    EXPECT_TRUE(UsageRecords(folder).empty());
    // A command-file run does not wait for somebody to read the message: it takes about as long
    // as the same run of a model whose line is assigned (a pause would add 5 s), whatever the
    // machine's load.
    RunFolder assigned("td_run_assigned");
    Prepare(assigned, 80.0f);
    ASSERT_TRUE(AssignLine(assigned));
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(RunCommands(assigned.Path(), "TH", "OLD", RunLines("R1")).status, 0);
    const double baseline = std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count();
    EXPECT_LT(seconds, baseline + 4.0) << "without line " << seconds << " s, with line " << baseline << " s";
}

// With the line along x the run counts the cycles of range 2A of the 20 s series; the fatigue
// duration the transfer chose (the series' own) holds in the reopened model, so the whole cycles
// of its P periods are counted. Twice the amplitude gives 2^3 times the damage on the curve's
// first slope.
TEST_F(ElementTimeDomainRun, TheRunCountsTheCyclesOfTheSeries) {
    std::vector<float> damages;
    RunFolder twice("td_run_twice");
    Prepare(twice, 160.0f);
    for (const RunFolder* f : {&folder, &twice}) {
        ASSERT_TRUE(AssignLine(*f));
        const ProgramResult r = RunCommands(f->Path(), "TH", "OLD", RunLines("R1"));
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(Collapsed(r.out).find("please assign a Weld Normal Line"), std::string::npos) << r.out;
        const std::vector<Usage> usage = UsageRecords(*f);
        ASSERT_EQ(usage.size(), 1u) << r.out;
        EXPECT_EQ(usage[0].cycles, static_cast<float>(kPeriods - 1));
        EXPECT_GT(usage[0].damage, 0.0f);
        damages.push_back(usage[0].damage);
    }
    EXPECT_NEAR(damages[1] / damages[0], 8.0, 1e-4) << damages[0] << " " << damages[1];
}

}  // namespace
}  // namespace kalbro::application::program_test
