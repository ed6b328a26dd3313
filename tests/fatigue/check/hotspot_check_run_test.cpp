// RUN FATIGUE-CHECK ... EXECUTE HOTSPOT-FATIGUE-CHECK through the built program on the shipped
// example with the demo environment: three hotspots on the plate shells beside the first web, the
// three usage-factor records of each in the order t/2, 3t/2, hotspot, the run's hotspot list, the
// summary box and the print of the run; the same after EXIT and a reopen, a second run without an
// inactive hotspot, and a failing run that leaves nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

const std::string kEnvironment =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "CREATE WAVE-STATISTICS NAME DEMOSEA DESCRIPTION 'Demo sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES "
    "( 2 6 0.3 2 8 0.2 4 6 0.2 4 8 0.3 ) ;\n"
    "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 90 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 180 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 270 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 0.25 ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 90 PROBABILITY 0.25 ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 180 PROBABILITY 0.25 ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 270 PROBABILITY 0.25 ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME DEMOSEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES "
    "ALL ;\n"
    "ASSIGN WAVE-SPREADING-FUNCTION NAME DEMOSEA SPREADING-FUNCTION COS2 SEA-STATES ALL ;\n"
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n";
const std::string kSnCurve = "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n";
const std::string kHead = "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME ";

// HA's hotspot, extrapolated from x 1015 and 1035 to 1005, lies where HB reads its t/2 point.
// The example's stresses hardly change inside element 30: its t/2 and 3t/2 usage factors differ
// in the last bit of a single-precision number only, and the hotspot, which moves half that
// difference away from t/2, rounds to the t/2 value.
const std::string kHotspots = WeldToeHotspot("HA", "1005 500", "1015 500", "1035 500") +
                              WeldToeHotspot("HB", "1100 500", "1005 500", "1150 500") +
                              WeldToeHotspot("HC", "1050 400", "1050 410", "1050 430");

struct Usage {
    std::int32_t hot = 0;
    std::int32_t htp = 0;
    float usage = 0.0f;
};

// The USE records of the run in creation order, and the run's hotspot list.
std::vector<Usage> UsageRecords(const RunFolder& folder, const std::string& run, std::vector<std::int32_t>& list) {
    std::vector<Usage> out;
    list.clear();
    ModelReader reader;
    if (reader.Open(folder.File("DEMO.MOD"), folder.Path()) != 0 || reader.OpenSuperelement() != 0) return out;
    std::int32_t runs = 0, uses = 0;
    const std::int32_t nam = kd::LookUpFieldId("RUN.NAM", runs), hotList = kd::LookUpFieldId("RUN.HOT", runs);
    const std::int32_t useRun = kd::LookUpFieldId("USE.RUN", uses), hot = kd::LookUpFieldId("USE.HOT", uses);
    const std::int32_t htp = kd::LookUpFieldId("USE.HTP", uses), rea = kd::LookUpFieldId("USE.REA", uses);
    std::int32_t runRecord = kd::JNOADR;
    for (std::int32_t r : reader.Records("RUN")) {
        std::string name(8, ' ');
        std::int32_t len = 8;
        kd::DSCHR1(kd::JGET, runs, r, nam, name, len);
        if (name == std::string(8 - run.size(), ' ') + run || name.rfind(run, 0) == 0) runRecord = r;
    }
    if (runRecord == kd::JNOADR) return out;
    std::int32_t n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    kd::DEDYLN(runs, runRecord, hotList, n1, n2, n3, n4);
    if (n1 > 0) {
        list.assign(static_cast<std::size_t>(n1), 0);
        std::int32_t n = n1;
        kd::DEDYIA(kd::JGET, runs, runRecord, hotList, 1, n, list);
    }
    for (std::int32_t r : reader.Records("USE")) {
        std::int32_t owner = 0;
        kd::DSINT1(kd::JGET, uses, r, useRun, owner);
        if (owner != runRecord) continue;
        Usage u;
        kd::DSINT1(kd::JGET, uses, r, hot, u.hot);
        kd::DSINT1(kd::JGET, uses, r, htp, u.htp);
        kd::DSREA1(kd::JGET, uses, r, rea, u.usage);
        out.push_back(u);
    }
    return out;
}

std::vector<std::int32_t> HotRecords(const RunFolder& folder) {
    ModelReader reader;
    if (reader.Open(folder.File("DEMO.MOD"), folder.Path()) != 0 || reader.OpenSuperelement() != 0) return {};
    return reader.Records("HOT");
}

// The print of the run from its heading on.
std::string PrintOf(const std::string& out) {
    const std::size_t from = out.find("Hotspot fatigue results printed for run H1");
    const std::size_t to = out.find("Number of interpolation points failed", from);
    return from == std::string::npos || to == std::string::npos ? std::string() : out.substr(from, to - from);
}

TEST(HotspotCheckRun, ThreeRecordsPerHotspotThatSurviveAReopen) {
    RunFolder folder("hotcheck");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    const ProgramResult r = RunCommands(folder.Path(), "DEMO", "NEW",
                                        kEnvironment + kSnCurve + kHotspots +
                                            "RUN FATIGUE-CHECK NAME H1 TEXT 'Weld toes' EXECUTE "
                                            "HOTSPOT-FATIGUE-CHECK ;\nPRINT FATIGUE-CHECK-RESULTS RUN H1 ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("The fatigue check is performed for selected.....: HOTSPOTS")) << r.out;
    EXPECT_TRUE(r.Has("The number of hotspots to be checked is.........: 3")) << r.out;
    EXPECT_TRUE(
        r.Has("      -------------------------------------------------------\n"
              "      |       H I G H E S T  U S A G E  F A C T O R S       |\n"))
        << r.out;
    EXPECT_TRUE(r.Has("|  Hotspot       Point         Usage     Conclusion   |")) << r.out;
    EXPECT_TRUE(r.Has("Run H1 completed.")) << r.out;
    EXPECT_TRUE(r.Has("Number of hotspots printed           : 3")) << r.out;

    const std::vector<std::int32_t> hots = HotRecords(folder);
    ASSERT_EQ(hots.size(), 3u);
    std::vector<std::int32_t> list;
    const std::vector<Usage> records = UsageRecords(folder, "H1", list);
    ASSERT_EQ(records.size(), 9u);
    const std::int32_t kinds[] = {20000, 30000, 10000};
    std::vector<std::int32_t> expectedList;
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(records[i].hot, hots[i / 3]) << i;
        EXPECT_EQ(records[i].htp, kinds[i % 3] + static_cast<std::int32_t>(i / 3) + 1) << i;
        EXPECT_GT(records[i].usage, 0.0f) << i;
        expectedList.push_back(hots[i / 3]);
    }
    EXPECT_EQ(list, expectedList);
    // The extrapolated hotspot of HA is HB's read-out point at t/2; along y nothing changes.
    EXPECT_NEAR(records[2].usage, records[3].usage, 1e-4 * records[3].usage);
    EXPECT_LT(records[0].usage, records[1].usage);
    EXPECT_LE(records[2].usage, records[0].usage);
    EXPECT_NEAR(records[6].usage, records[8].usage, 1e-5 * records[8].usage);
    const std::string print = PrintOf(r.out);
    ASSERT_FALSE(print.empty()) << r.out;

    // Reopened: the same print; the name is taken; without HB a second run has six records.
    const ProgramResult again = RunCommands(
        folder.Path(), "DEMO", "OLD",
        "PRINT FATIGUE-CHECK-RESULTS RUN H1 ;\nRUN FATIGUE-CHECK NAME H1 EXECUTE HOTSPOT-FATIGUE-CHECK ;\n");
    EXPECT_EQ(PrintOf(again.out), print) << again.out;
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.Has("The run name H1 already exists and cannot be used!")) << again.out;
    const ProgramResult third =
        RunCommands(folder.Path(), "DEMO", "OLD",
                    kHead + "HB HOTSPOTS EXCLUDE ;\nRUN FATIGUE-CHECK NAME H2 EXECUTE HOTSPOT-FATIGUE-CHECK ;\nEXIT\n");
    ASSERT_EQ(third.status, 0) << third.out << third.err;
    EXPECT_TRUE(third.Has("The number of hotspots to be checked is.........: 2")) << third.out;
    EXPECT_TRUE(third.Has("Run H2 completed.")) << third.out;
    const std::vector<Usage> second = UsageRecords(folder, "H2", list);
    ASSERT_EQ(second.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(second[i].hot, hots[i < 3 ? 0 : 2]) << i;
        EXPECT_EQ(second[i].htp, kinds[i % 3] + static_cast<std::int32_t>(i / 3) + 1) << i;
        EXPECT_GT(second[i].usage, 0.0f) << i;
    }
    EXPECT_LE(second[2].usage, second[0].usage);
    EXPECT_NEAR(second[3].usage, second[5].usage, 1e-5 * second[5].usage);
    // The first run is as it was.
    const std::vector<Usage> first = UsageRecords(folder, "H1", list);
    ASSERT_EQ(first.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(first[i].usage, records[i].usage) << i;
}

TEST(HotspotCheckRun, ARunWithoutActiveHotspotsIsRefusedAndLeavesNothing) {
    struct Case {
        const char* what;
        std::string hotspots;
        std::size_t records;
        const char* message;
    };
    const Case cases[] = {
        {"no hotspot", "", 0, "Cannot Execute Hotspot Fatigue Check. No Hotpots are present!!!"},
        {"none active", WeldToeHotspot("HA", "1005 500", "1015 500", "1035 500") + kHead + "HA HOTSPOTS EXCLUDE ;\n", 1,
         "Cannot Execute Hotspot Fatigue Check. No Hotpots are active!!!"},
    };
    for (const Case& c : cases) {
        RunFolder folder("hotnone");
        ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
        const ProgramResult r = RunCommands(
            folder.Path(), "DEMO", "NEW",
            kEnvironment + kSnCurve + c.hotspots + "RUN FATIGUE-CHECK NAME H1 EXECUTE HOTSPOT-FATIGUE-CHECK ;\nEXIT\n");
        EXPECT_EQ(r.status, 1) << c.what << r.out << r.err;
        EXPECT_TRUE(r.Has(c.message)) << c.what << r.out;
        ModelReader reader;
        ASSERT_EQ(reader.Open(folder.File("DEMO.MOD"), folder.Path()), 0);
        ASSERT_EQ(reader.OpenSuperelement(), 0);
        EXPECT_TRUE(reader.Records("RUN").empty()) << c.what;
        EXPECT_TRUE(reader.Records("USE").empty()) << c.what;
        EXPECT_EQ(reader.Records("HOT").size(), c.records) << c.what;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
