// A TIME HISTORY run of a hotspot through the built program on the time-history results file of
// one FQUS shell whose Sxx is a sinusoid: the hotspot's read-out points at t/2 and 3t/2 and the
// hotspot itself lie in the shell. Without a weld normal line its read-out points are skipped with
// the message and nothing is stored; with a line along x each point gets its usage-factor record,
// the hotspot's extrapolated from equal read-out stresses to the same damage. With the switch off
// the line is not looked for: the run is the one without a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "common/time_history_file.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

// The shell spans x and y 0 .. 100 and is 12 thick: the hotspot at x 10, t/2 and 3t/2 from it.
const std::string kPrepare =
    "FILE OPEN NAME TH FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Time history' ;\n"
    "CREATE WELD-NORMAL-LINE NAME WN1 TEXT 'Along x' POINTS NODES NODE-ONE 1 NODE-TWO 2 SECTOR-ANGLE 30 INCLUDE ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS1 TEXT 'x' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT "
    "COORDINATES ELEMENT 1 X 10 Y 50 Z 0 COORDINATES ELEMENT 1 X 16 Y 50 Z 0 COORDINATES ELEMENT 1 X 28 Y 50 Z 0 "
    "SKIP INCLUDE ;\n"
    "EXIT\n";

const std::string kAssignLine = "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 ) ;\n";

const std::string kRun =
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "RUN FATIGUE-CHECK NAME H1 EXECUTE HOTSPOT-FATIGUE-CHECK ;\n"
    "EXIT\n";

const std::string kDump = "DEFINE FATIGUE-RESULTS-DUMP DUMP-NAME 'HSD' TIME-DAMAGE ON TIME-STRESS ALL-HOTSPOTS ;\n";

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Usage {
    float damage = -1.0f;
    std::int32_t point = 0;
};
std::vector<Usage> UsageRecords(const RunFolder& folder) {
    std::vector<Usage> out;
    ModelReader model;
    if (model.Open(folder.File("TH.MOD"), folder.Path()) != 0 || model.OpenSuperelement() != 0) return out;
    std::int32_t st = 0, table = 0;
    kd::SETDIR(2, st);
    const std::int32_t rea = kd::LookUpFieldId("USE.REA", table), htp = kd::LookUpFieldId("USE.HTP", table);
    if (rea <= 0 || htp <= 0) return out;
    for (std::int32_t r : model.Records("USE")) {
        Usage u;
        kd::DSREA1(kd::JGET, table, r, rea, u.damage);
        kd::DSINT1(kd::JGET, table, r, htp, u.point);
        out.push_back(u);
    }
    return out;
}

class HotspotTimeDomainRun : public ::testing::Test {
protected:
    void SetUp() override {
        fatigue::test::TimeHistoryFile file;
        file.timeStep = 0.1f;
        file.sxx = fatigue::test::SineSteps(80.0f, 10);
        ASSERT_EQ(fatigue::test::WriteTimeHistoryFile(folder.Path(), "TH", file), 0);
        const ProgramResult made = RunCommands(folder.Path(), "TH", "NEW", kPrepare);
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        ASSERT_TRUE(made.Has("TIME HISTORY")) << made.out;
    }
    RunFolder folder{"td_hotspot_run"};
};

TEST_F(HotspotTimeDomainRun, AHotspotWithoutWeldNormalLineIsNotChecked) {
    const ProgramResult r = RunCommands(folder.Path(), "TH", "OLD", kRun);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string all = Collapsed(r.out + r.err);
    EXPECT_EQ(all.find("not available in this version"), std::string::npos) << r.out;
    EXPECT_NE(all.find("please assign a Weld Normal Line"), std::string::npos) << r.out;
    EXPECT_TRUE(UsageRecords(folder).empty());
}

TEST_F(HotspotTimeDomainRun, EveryPointOfTheHotspotGetsItsDamage) {
    const ProgramResult r = RunCommands(folder.Path(), "TH", "OLD", kAssignLine + kRun);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string all = Collapsed(r.out + r.err);
    EXPECT_NE(all.find("Run H1 completed."), std::string::npos) << r.out;
    const std::vector<Usage> usage = UsageRecords(folder);
    ASSERT_EQ(usage.size(), 3u) << r.out;
    // The order t/2, 3t/2, hotspot, of the first hotspot.
    const std::int32_t points[] = {20001, 30001, 10001};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(usage[i].point, points[i]);
        EXPECT_GT(usage[i].damage, 0.0f) << i;
    }
    EXPECT_NEAR(usage[2].damage, usage[0].damage, 1e-5 * usage[0].damage);
    EXPECT_NEAR(usage[1].damage, usage[0].damage, 1e-5 * usage[0].damage);
}

// The switch decides whether the check looks for the hotspot's line, and it is kept with the
// model: switched off before the model is closed, the run of the next session is the run without
// a line; switched on again (the assignment), the next session's run checks the points.
TEST_F(HotspotTimeDomainRun, TheSwitchOffIsTheRunWithoutLine) {
    ASSERT_EQ(
        RunCommands(folder.Path(), "TH", "OLD", kAssignLine + "ASSIGN WELD-NORMAL-LINE SWITCH OFF ;\nEXIT\n").status,
        0);
    const ProgramResult off = RunCommands(folder.Path(), "TH", "OLD", kRun);
    EXPECT_EQ(off.status, 0) << off.out << off.err;
    EXPECT_NE(Collapsed(off.out + off.err).find("please assign a Weld Normal Line"), std::string::npos) << off.out;
    EXPECT_TRUE(UsageRecords(folder).empty());

    ASSERT_EQ(RunCommands(folder.Path(), "TH", "OLD", kAssignLine + "EXIT\n").status, 0);
    const ProgramResult on = RunCommands(folder.Path(), "TH", "OLD",
                                         "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
                                         "RUN FATIGUE-CHECK NAME H2 EXECUTE HOTSPOT-FATIGUE-CHECK ;\nEXIT\n");
    EXPECT_EQ(on.status, 0) << on.out << on.err;
    EXPECT_EQ(Collapsed(on.out + on.err).find("please assign a Weld Normal Line"), std::string::npos) << on.out;
    EXPECT_EQ(UsageRecords(folder).size(), 3u) << on.out;
}

// The dump files of a run of two hotspots take each point's damage and series from the
// time-domain check, each hotspot from its own place in the stores: one damage line per point,
// label first, and the stress series of the three points step by step.
TEST_F(HotspotTimeDomainRun, TheDumpFilesHoldTheCheckedPointsOfEveryHotspot) {
    const std::string second =
        "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS2 TEXT 'y' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT "
        "COORDINATES ELEMENT 1 X 50 Y 10 Z 0 COORDINATES ELEMENT 1 X 50 Y 16 Z 0 COORDINATES ELEMENT 1 X 50 Y 28 Z 0 "
        "SKIP INCLUDE ;\n"
        "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 HS2 ) ;\n";
    const ProgramResult r = RunCommands(folder.Path(), "TH", "OLD", second + kDump + kRun);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<Usage> usage = UsageRecords(folder);
    ASSERT_EQ(usage.size(), 6u) << r.out;
    EXPECT_EQ(usage[5].point, 10002);
    const std::vector<std::string> damage = Lines(folder.File("HSDDmp.DMP"));
    for (const std::string hotspot : {"HS1", "HS2"}) {
        for (const char* label : {"Hots", "t1/2", "t3/2"}) {
            std::size_t found = 0;
            for (const std::string& line : damage) {
                std::istringstream in(line);
                std::string first, name;
                double value = 0.0;
                if (!(in >> first >> name >> value) || first != label || name != hotspot) continue;
                ++found;
                EXPECT_GT(value, 0.0) << line;
                EXPECT_NEAR(value, usage[0].damage, 1e-6 * usage[0].damage) << line;
            }
            EXPECT_EQ(found, 1u) << hotspot << " " << label;
        }
        // The hotspot's series is extrapolated from the equal read-out series.
        double largest = 0.0;
        std::size_t rows = 0;
        for (const std::string& line : Lines(folder.File("HSDDmp.TMS"))) {
            std::istringstream in(line);
            std::string name;
            double lc = 0.0, time = 0.0, hot = 0.0, t1 = 0.0, t3 = 0.0;
            if (!(in >> name >> lc >> time >> hot >> t1 >> t3) || name != hotspot) continue;
            // The steps of the series are 0.1 s apart, also in a model opened again.
            EXPECT_NEAR(time, 0.1 * static_cast<double>(rows), 1e-3) << line;
            ++rows;
            EXPECT_NEAR(hot, t1, 1e-3 * (1.0 + t1)) << line;
            EXPECT_NEAR(t3, t1, 1e-3 * (1.0 + t1)) << line;
            largest = std::max(largest, t1);
        }
        EXPECT_GT(rows, 0u) << hotspot;
        EXPECT_GT(largest, 0.0) << hotspot;
    }
}

// With the time ranges dumped, sorted, the series file holds after the stress series of a hotspot
// the rainflow ranges of each of its points: decreasing, as many as the cycles counted, and the
// damage of the point as its usage-factor record holds it.
TEST_F(HotspotTimeDomainRun, TheSeriesFileHoldsTheSortedRangesOfEveryPoint) {
    const std::string dump =
        "DEFINE FATIGUE-RESULTS-DUMP DUMP-NAME 'HSD' TIME-DAMAGE ON TIME-STRESS ALL-HOTSPOTS TIME-RANGES SORTED ;\n";
    const ProgramResult r = RunCommands(folder.Path(), "TH", "OLD", kAssignLine + dump + kRun);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<Usage> usage = UsageRecords(folder);
    ASSERT_EQ(usage.size(), 3u) << r.out;
    const std::vector<std::string> lines = Lines(folder.File("HSDDmp.TMS"));
    std::vector<std::string> positions;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "Rainflow counting stress ranges sorted:") continue;
        ASSERT_LT(i + 3, lines.size());
        positions.push_back(lines[i + 1]);
        EXPECT_EQ(lines[i + 2], std::string(44, '-'));
        EXPECT_EQ(lines[i + 3], "Hot Name    LCs  Pos  Range order  Stress Range");
        std::size_t rows = 0;
        double previous = 1e30;
        std::size_t at = i + 4;
        for (; at < lines.size() && lines[at].rfind("HS1", 0) == 0; ++at) {
            std::istringstream in(lines[at]);
            std::string name;
            int lc = 0, pos = 0, rank = 0;
            double range = 0.0;
            ASSERT_TRUE(in >> name >> lc >> pos >> rank >> range) << lines[at];
            EXPECT_EQ(rank, static_cast<int>(++rows));
            EXPECT_GT(range, 0.0) << lines[at];
            EXPECT_LE(range, previous) << lines[at];
            previous = range;
        }
        ASSERT_LT(at + 5, lines.size());
        EXPECT_GT(rows, 0u);
        EXPECT_EQ(Collapsed(lines[at]), "Number of stress cycles: " + std::to_string(rows));
        EXPECT_EQ(lines[at + 1].rfind("-Time series length:", 0), 0u) << lines[at + 1];
        const std::string damage = lines[at + 3];
        ASSERT_EQ(damage.rfind("-Fatigue damage:", 0), 0u) << damage;
        EXPECT_NEAR(std::stod(damage.substr(16)), usage[0].damage, 1e-3 * usage[0].damage) << damage;
        EXPECT_EQ(lines[at + 5], std::string(44, '-'));
    }
    const std::vector<std::string> expected = {"Printed for selected stress points Pos: 1 (Hots)",
                                               "Printed for selected stress points Pos: 2 (t1/2)",
                                               "Printed for selected stress points Pos: 3 (t3/2)"};
    EXPECT_EQ(positions, expected);
}

}  // namespace
}  // namespace kalbro::application::program_test
