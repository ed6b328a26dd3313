// The fatigue results dump of one check point: the record layouts parse and the banner is 64
// columns wide; on a one-sea-state point the level tables and the printed Weibull fits follow
// the Rayleigh distribution in closed form; the mends of the level table (one level, a position
// without probability, the ten lines of the probability-level table); the files' open rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "application/prints/dump_files.h"
#include "common/program_run.h"
#include "fatigue/results/run_state.h"
#include "support/messages/file_open_close.h"
#include "support/format_io.h"
#include "support/unit_io.h"

namespace kalbro::application {
namespace {

using program_test::Lines;
using program_test::ReadFile;
using program_test::RunFolder;

// The two files are open at the same time, so their unit numbers must differ.
constexpr std::int32_t kDmp = 71, kPex = 72;

// A constant stamp keeps the banner text the same on each run, so tests can compare whole lines
// with it.
std::string FixedStamp() { return "2026-01-02 03:04:05"; }

// Sets kDumpAny beside the sections named, so a test lists only the sections it wants.
fatigue::DumpOptions Options(std::initializer_list<int> words) {
    fatigue::DumpOptions d;
    for (int w : words) d.Set(w, true);
    d.Set(fatigue::kDumpAny, true);
    return d;
}

// One sea state of probability 1 in one direction; the position's moments m0, m2.
struct OneSeaState {
    // The constructor copies m0 and m2 into the position, while Tz() and N() read these members.
    // Changing them on a finished object would part the expected values from the input.
    float m0 = 4.0f, m2 = 0.16f, life = 20.0f;
    DumpEnvironment env;
    DumpPoint point;
    OneSeaState() {
        env.directionAngles = {0.0f};
        env.directionProbabilities = {1.0f};
        env.seaDirections = {1};
        env.seaWaveDirections = {1};
        env.seaHeights = {2.0f};
        env.seaPeriods = {6.0f};
        env.seaProbabilities = {1.0f};
        env.frequencies = {0.5f, 1.0f};
        point.name = "101            ";
        point.element = 101;
        DumpPosition p;
        p.number = 3;
        p.m0 = {m0};
        p.m1 = {0.8f};
        p.m2 = {m2};
        p.m4 = {0.01f};
        p.damage = 0.25f;
        p.cycles = 1.0e8f;
        p.seaDamage = {0.25f};
        p.seaCycles = {1.0e8f};
        p.directionDamage = {0.25f};
        p.directionCycles = {1.0e8f};
        p.transfer = {1.5f, 2.5f};
        point.positions.push_back(p);
    }
    // The mean zero-crossing period of the response: 2 pi sqrt(4 / 0.16) is about 31.4 s.
    double Tz() const { return 2.0 * M_PI * std::sqrt(m0 / m2); }
    // Cycles in the design life, with years of 365 days of 86400 s: 20 * 3.1536e7 / 31.4 is about
    // 2.0e7.
    double N() const { return life * 3.1536e7 / Tz(); }
};

// Each test gets its own folder, clock and pair of units. A test writes through the open units,
// then reads a file back with Pex() or Dmp(), which close its unit first; writing to it again
// takes another Open().
class DumpFiles : public ::testing::Test {
protected:
    void SetUp() override { SetDumpClock(&FixedStamp); }
    void TearDown() override {
        // Pex() or Dmp() may have closed a unit already, so the status is not looked at.
        int st = 0;
        support::UTCLOS(kDmp, st);
        support::UTCLOS(kPex, st);
        SetDumpClock(nullptr);
    }
    // Returns void because the ASSERT macros need it. With newFile false the files are opened for
    // appending.
    void Open(bool newFile = true) {
        std::string full;
        ASSERT_EQ(OpenDumpFile(kDmp, folder.Path() + "/", "TDmp", "lis", newFile, full), 0);
        ASSERT_EQ(OpenDumpFile(kPex, folder.Path() + "/", "TPex", "lis", newFile, full), 0);
    }
    std::vector<std::string> Pex() {
        int st = 0;
        support::UTCLOS(kPex, st);
        return Lines(ReadFile(folder.File("TPex.lis")));
    }
    std::vector<std::string> Dmp() {
        int st = 0;
        support::UTCLOS(kDmp, st);
        return Lines(ReadFile(folder.File("TDmp.lis")));
    }
    RunFolder folder{"check_point_dump"};
};

TEST(DumpLayouts, EveryEditListParsesAndTheBannerIsSixtyFourColumnsWide) {
    for (const DumpLayout& l : DumpLayouts()) EXPECT_EQ(support::CheckFormat(l.editList), 0) << l.editList;
    std::vector<std::string> records;
    ASSERT_EQ(support::FormatToRecords(DumpEditList(DumpRecord::Banner), {"R1      ", FixedStamp()}, records), 0);
    ASSERT_EQ(records.size(), 13u);  // twelve lines and the closing empty one
    for (std::size_t i = 0; i + 1 < records.size(); ++i) EXPECT_EQ(records[i].size(), 64u) << records[i];
    // The columns add up: 24 to the end of the colon and blank, 8 for the padded run name, 30
    // blanks and 2 stars make 64.
    EXPECT_EQ(records[8], " **          RUN      : R1      " + std::string(30, ' ') + "**");
    EXPECT_TRUE(records.back().empty());
}

// Compares the returned levels first, then the values parsed back from the two printed files, with
// closed forms of the same m0, m2 and life.
TEST_F(DumpFiles, OneSeaStateFollowsTheRayleighDistribution) {
    OneSeaState f;
    Open();
    const std::int32_t L = 11;
    DumpLevels levels;
    const auto options =
        Options({fatigue::kDumpExceedance, fatigue::kDumpStressRanges, fatigue::kDumpWeibull, fatigue::kDumpMoments});
    ASSERT_EQ(WriteCheckPointDump(kDmp, kPex, options, f.point, f.env, f.life, L, levels), 0);
    const double n = f.N();
    EXPECT_NEAR(levels.cycles / n, 1.0, 1e-5);
    // The amplitude exceeded once in n cycles, from n exp(-a^2 / (2 m0)) = 1. With n about 2.0e7
    // and m0 = 4 it is about 11.6.
    const double a = std::sqrt(2.0 * f.m0 * std::log(n));
    EXPECT_NEAR(levels.amplitudes[1] / a, 1.0, 1e-5);
    for (int j = 1; j <= L; ++j) {
        // Levels fall in equal steps from a: level 1 is a itself, about 11.6, and level 11 is a /
        // 11, about 1.05.
        const double aj = (L - j + 1.0) / L * a;
        EXPECT_NEAR(levels.amplitudes[j] / aj, 1.0, 1e-5) << j;
        EXPECT_NEAR(levels.exceedances[j] / (n * std::exp(-aj * aj / (2.0 * f.m0))), 1.0, 1e-4) << j;
    }
    // Level 0 extrapolates to one exceedance.
    EXPECT_FLOAT_EQ(levels.exceedances[0], 1.0f);

    // The two-level fits on the Rayleigh ranges: shape 2 and scale 2 sqrt(2 m0) for every pair
    // of levels 1..L (level 0 stands at one exceedance, where the most probable largest
    // amplitude of level 1 already is: its pair is degenerate).
    const std::vector<std::string> pex = Pex();
    int fits = 0;
    for (const std::string& line : pex) {
        // Fit rows are told from headings by the dash between two level numbers and by their
        // length.
        if (line.find(" - ") == std::string::npos || line.size() < 60) continue;
        std::istringstream in(line);
        int j = 0, next = 0;
        std::string dash;
        double scale = 0, shape = 0;
        in >> j >> dash >> next >> scale >> shape;
        ASSERT_EQ(next, j + 1) << line;
        ++fits;
        // The degenerate pair 0 - 1 is counted but its values are not compared, so eleven levels
        // still give eleven rows, 0 - 1 to 10 - 11.
        if (j == 0) continue;
        // A range is twice an amplitude, so exp(-a^2 / (2 m0)) becomes exp(-(r / (2 sqrt(2
        // m0)))^2), a Weibull form of shape 2 and, for m0 = 4, scale about 5.66.
        EXPECT_NEAR(shape, 2.0, 1e-4) << line;
        EXPECT_NEAR(scale / (2.0 * std::sqrt(2.0 * f.m0)), 1.0, 1e-4) << line;
    }
    EXPECT_EQ(fits, L);

    // The probability-level table: nine levels read from the table, then the closing one.
    std::vector<std::string> table;
    for (std::size_t i = 0; i < pex.size(); ++i)
        if (pex[i].find("probability     Stress range      exceedences") != std::string::npos) {
            // The table ends at the first line that mentions Damage, and the count below fails if
            // that boundary moves.
            for (std::size_t k = i + 1; k < pex.size() && pex[k].find("Damage") == std::string::npos; ++k)
                table.push_back(pex[k]);
            break;
        }
    ASSERT_EQ(table.size(), 10u);
    // Rows 0 to 7 hold p = 1e-8 to 0.1. The next power, p = 1, would make log(1 / p) zero and the
    // ratio below divide by zero.
    for (int k = 0; k < 8; ++k) {
        // Skips the row's first 17 columns, so the numbers are read from there on.
        std::istringstream in(table[static_cast<std::size_t>(k)].substr(17));
        double p = 0, range = 0;
        in >> p >> range;
        EXPECT_NEAR(p, std::pow(10.0, k - 8), 1e-9 * std::pow(10.0, k - 8));
        // Within the interpolation error of eleven levels.
        EXPECT_NEAR(range / (2.0 * std::sqrt(2.0 * f.m0 * std::log(1.0 / p))), 1.0, 0.03) << table[k];
    }
    // The closing row has probability 1: a zero range, exceeded by all n cycles.
    std::istringstream last(table[9].substr(17));
    double p = 0, range = -1, exceedances = 0;
    last >> p >> range >> exceedances;
    EXPECT_EQ(p, 1.0);
    EXPECT_EQ(range, 0.0);
    EXPECT_NEAR(exceedances / n, 1.0, 1e-5);

    // The moments row: resTz of the sea state.
    const std::vector<std::string> dmp = Dmp();
    bool found = false;
    // The prefix picks the row of sea state 1, direction 1 with m0 = 4. As tz comes from printed
    // text, it is held to 1e-3 and not to the 1e-5 used for the returned levels.
    for (const std::string& line : dmp)
        if (line.rfind("   1   1 4.000E+00", 0) == 0) {
            found = true;
            std::istringstream in(line);
            int s = 0, d = 0;
            double m0 = 0, m1 = 0, m2 = 0, m4 = 0, tz = 0;
            in >> s >> d >> m0 >> m1 >> m2 >> m4 >> tz;
            EXPECT_NEAR(tz / f.Tz(), 1.0, 1e-3);
        }
    EXPECT_TRUE(found);
}

TEST_F(DumpFiles, OneLevelAndAPositionWithoutProbabilityStayInsideTheirTables) {
    OneSeaState f;
    // A second position whose worst sea state has no probability: no amplitude from the first.
    DumpPosition second = f.point.positions[0];
    second.number = 4;
    f.point.positions.push_back(second);
    // Only the probability goes to zero; the damages and moments stay as they were, so both
    // positions still have a worst sea state to look at.
    f.env.seaProbabilities = {0.0f};
    f.env.directionProbabilities = {1.0f};
    Open();
    DumpLevels levels;
    ASSERT_EQ(WriteCheckPointDump(kDmp, kPex, Options({fatigue::kDumpExceedance}), f.point, f.env, f.life, 1, levels),
              0);
    // Level 0 takes a place too, so one level needs two entries.
    EXPECT_EQ(levels.amplitudes.size(), 2u);
    EXPECT_EQ(levels.amplitudes[0], 0.0f);
    EXPECT_EQ(levels.cycles, 0.0f);

    // With probability: one level gives level 0 the amplitude of level 1 and every cycle.
    OneSeaState g;
    DumpLevels one;
    ASSERT_EQ(WriteCheckPointDump(kDmp, kPex, Options({fatigue::kDumpExceedance}), g.point, g.env, g.life, 1, one), 0);
    EXPECT_EQ(one.amplitudes[0], one.amplitudes[1]);
    // With eleven levels, level 0 stands at one exceedance; with a single level it stands at the
    // full cycle count.
    EXPECT_FLOAT_EQ(one.exceedances[0], one.cycles);
}

TEST_F(DumpFiles, ZeroDamageIsSaidAndTheHeaderNamesTheSections) {
    OneSeaState f;
    // Only the total is zeroed. The sea state and direction parts stay at 0.25, so the message has
    // to come from the total.
    f.point.positions[0].damage = 0.0f;
    Open();
    const auto options = Options({fatigue::kDumpSeaStateDamage, fatigue::kDumpDirectionDamage,
                                  fatigue::kDumpTransferFunction, fatigue::kDumpHotspotDamage});
    ASSERT_EQ(WriteDumpHeader(kDmp, false, "R1", DumpTimeStamp(), "STRS-PNT", options), 0);
    DumpLevels levels;
    // Unit 0 is passed for the second file, and the call must still succeed with the sections
    // chosen here.
    ASSERT_EQ(WriteCheckPointDump(kDmp, 0, options, f.point, f.env, f.life, 11, levels), 0);
    const std::vector<std::string> dmp = Dmp();
    int zero = 0;
    for (const std::string& line : dmp) zero += line == " Damage is zero for this position" ? 1 : 0;
    // One position and two damage sections asked for, by sea state and by direction, give two
    // lines.
    EXPECT_EQ(zero, 2);
    // Can be read directly because Dmp() above has closed the unit.
    const std::string all = ReadFile(folder.File("TDmp.lis"));
    for (const char* text :
         {" - STRESS TRANSFER FUNCTIONS (VQN FILE STRESSES)", " - DAMAGES",
          " STRESSES OF ELEMENT STRESS POINTS ARE USED", " **          DATE/TIME: 2026-01-02 03:04:05",
          "* Element     101 *", " Element:     101 Position:  3", " 0.5000  1.500E+00"})
        EXPECT_NE(all.find(text), std::string::npos) << text;
    // A section that was not asked for must not be named in the header.
    EXPECT_EQ(all.find(" - MOMENTS OF RESPONSE SPECTRUM"), std::string::npos);
}

TEST_F(DumpFiles, NewKeepsTheOldFileOldAppendsAndABadNameIsRefused) {
    Open();
    ASSERT_EQ(WritePlainLine(kDmp, "first"), 0);
    // Called only to close the dump unit. The other unit stays open, so the next Open() also
    // covers opening a file whose unit is still in use.
    Dmp();
    Open(false);
    ASSERT_EQ(WritePlainLine(kDmp, "second"), 0);
    EXPECT_EQ(Dmp(), (std::vector<std::string>{"first", "second"}));
    // Opening as new moves the two earlier lines to the .bak file, and the fresh file starts
    // empty.
    Open(true);
    ASSERT_EQ(WritePlainLine(kDmp, "third"), 0);
    EXPECT_EQ(Dmp(), (std::vector<std::string>{"third"}));
    EXPECT_EQ(Lines(ReadFile(folder.File("TDmp.lis.bak"))), (std::vector<std::string>{"first", "second"}));
    std::string full;
    // Refused names: one that is blank, one with a tab in it, and one in a folder that does not
    // exist.
    EXPECT_NE(OpenDumpFile(kDmp, folder.Path() + "/", "  ", "lis", true, full), 0);
    EXPECT_NE(OpenDumpFile(kDmp, folder.Path() + "/", "a\tb", "lis", true, full), 0);
    EXPECT_NE(OpenDumpFile(kDmp, folder.Path() + "/no/such/folder/", "x", "lis", true, full), 0);
}

}  // namespace
}  // namespace kalbro::application
