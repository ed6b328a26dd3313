/*
 * Pins the exact text and file handling of the time history dumps. The first tests pass plain
 * values to functions that return names or lines and compare these character by character, so
 * column widths, cut-off names and number formats are all part of the contract. The separator
 * argument gives two layouts of one table, blank or semicolon. The last test works on real files:
 * it opens a unit by number, writes, closes, and then reads the result back from a temporary
 * folder.
 */
#include "fatigue/check/time_history_dump_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/unit_io.h"

namespace kalbro::fatigue::test {
namespace {

namespace et = kalbro::environment::testing;

// Gives the lines without their newlines. A file that can't be opened gives an empty vector, the
// same as an empty file, so an empty result alone does not prove that the file exists.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A prefix that isn't blank takes the place of the name's first letter, with a D between the two:
// "X" and "ABCDEFGH" give "X" + "D" + "BCDEFGH". A blank or empty prefix leaves the name as it is,
// apart from trailing blanks.
TEST(TimeHistoryDumpFiles, BaseNames) {
    struct Case {
        const char* prefix;
        const char* name;
        const char* base;
    };
    const Case cases[] = {
        {"        ", "ABCDEFGH", "ABCDEFGH"},
        {"X       ", "ABCDEFGH", "XDBCDEFGH"},
        {" run", "KalbroDmp", "runDalbroDmp"},
        {"", "DMP     ", "DMP"},
    };
    for (const Case& c : cases) EXPECT_EQ(DumpBaseName(c.prefix, c.name), c.base) << c.prefix << c.name;
}

// The damage results file: both parts left-adjusted and trimmed, the name alone without a prefix.
TEST(TimeHistoryDumpFiles, DamageResultsFileNames) {
    struct Case {
        const char* prefix;
        const char* name;
        const char* file;
    };
    // The two parts are joined with nothing between them, so a folder prefix must bring its own
    // slash. Unlike the dump base names, the name keeps its first letter after a prefix.
    const Case cases[] = {
        {"", "F1", "F1"}, {"   ", "  F1  ", "F1"}, {" out/ ", " F1 ", "out/F1"}, {"/tmp/run/", "THD", "/tmp/run/THD"},
        {"P", "", "P"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DamageResultsFileName(c.prefix, c.name), c.file) << "'" << c.prefix << "' '" << c.name << "'";
}

TEST(TimeHistoryDumpFiles, HeaderLines) {
    // The duration is not an input: the 100.0 in the last header line is 110.0 - 10.0, which also
    // equals 400 steps of 0.25. Change these values together to keep the case consistent.
    const DumpCase values{400, 0.25f, 10.0f, 110.0f, 45.0f};
    const std::vector<std::string> expected = {
        "",
        "KALBRO TIME HISTORY FATIGUE",
        "==============================",
        "Time history data: Case ABCDEFGH",
        "--------------------------------",
        " Steps  Increment  TimeStart  TimeEnd    Duration   WaveDirection",
        "   400     0.25      10.0       110.0      100.0     45.0",
    };
    const std::vector<std::string> got = DumpRunHeader("ABCDEFGH", values, ' ');
    EXPECT_EQ(got, expected);
    // The length check guards against trailing blanks after the last column title.
    EXPECT_EQ(got[5].size(), 65u);
    const std::vector<std::string> csv = DumpRunHeader("ABCDEFGH", values, ';');
    // A semicolon takes the place of one blank in each gap, so the columns stay where they are.
    // The value line also ends with a semicolon, where the blank layout has no trailing blank.
    EXPECT_EQ(csv[5], " Steps; Increment; TimeStart; TimeEnd;   Duration;  WaveDirection");
    EXPECT_EQ(csv[6], "   400;    0.25;     10.0;      110.0;     100.0;    45.0;");
}

TEST(TimeHistoryDumpFiles, DamageAndStressLines) {
    EXPECT_EQ(DamageHeading(true),
              (std::vector<std::string>{"", "All Fatigue Points Damage:", "--------------------------",
                                        "Fatigue Pnt     Hotspot    Damage          Cycles      "
                                        "SN-curve"}));
    EXPECT_EQ(DamageHeading(false)[1], "Overall Worst Damage:");
    // The rule is as long as the title above it: 21 characters here, 26 for the title of all
    // points.
    EXPECT_EQ(DamageHeading(false)[2], std::string(21, '-'));
    EXPECT_EQ(DamageHeading(false)[3].size(), 63u);
    // Long texts are cut to their column instead of pushing the next one aside: the hotspot to 6
    // characters, the curve name to 15.
    EXPECT_EQ(DamageLine("t1/2", "WELDTOE7", 1.5e-3f, 1234, "DNV-C-AIR-LONG-CURVE"),
              "t1/2  WELDTO  1.5000000E-03   1234        DNV-C-AIR-LONG-");
    const std::vector<std::string> heading = StressHeading(' ');
    ASSERT_EQ(heading.size(), 6u);
    EXPECT_EQ(heading[1], "Stress data values of current analysis:");
    // This rule is 46 characters long although its title has 39; the closing rule instead matches
    // the column heading, trailing blank included.
    EXPECT_EQ(heading[2], std::string(46, '-'));
    EXPECT_EQ(heading[3], "Hot Name   LC       Time(s)         Principal Stresses - Hotspots ");
    EXPECT_EQ(heading[4], std::string(34, ' ') + "Hots       t1/2       t3/2   ");
    EXPECT_EQ(heading[5], std::string(heading[3].size(), '-'));
    EXPECT_EQ(StressHeading(';')[3], "Hot Name;  LC ;     Time(s);        Principal Stresses - Hotspots ");
    const std::array<float, 3> s{12.5f, -3.0f, 0.0f};
    // The name column is ten characters wide: a longer name is cut to "WELDTOE7-L" and "H1" is
    // padded with blanks, so both layouts line up.
    EXPECT_EQ(StressLine("WELDTOE7-LONGNAME", 2, 1.5f, s, ' '),
              "WELDTOE7-L     2           1.5000   1.250E+01  -3.000E+00   0.000E+00");
    EXPECT_EQ(StressLine("H1", 2, 1.5f, s, ';'),
              "H1        ;    2;          1.5000;  1.250E+01; -3.000E+00;  0.000E+00");
}

TEST(TimeHistoryDumpFiles, RangeTables) {
    // The value 80 stands twice and out of order, so the sorted table has to keep duplicates,
    // giving them orders 1 and 2, and the unsorted one has to keep the given sequence.
    const std::vector<float> ranges = {12.5f, 80.0f, 3.25f, 80.0f};
    RangeTable t;
    t.hotspot = "HOTSPOT-NUMBER-1";
    t.loadCase = 2;
    t.position = 3;
    t.label = "t3/2";
    t.ranges = ranges;
    t.cycles = 4;
    t.seriesLength = 40.0f;
    t.duration = 6.3072e8f;
    t.damage = 1.5e-3f;
    t.zeroPeriod = 10.0f;
    // These closing lines are the same for both layouts and both orders; the separator does not
    // reach them.
    const std::vector<std::string> tail = {
        "Number of stress cycles:         4", "-Time series length:4.000E+01",          "-Fatigue duration:6.307E+08",
        "-Fatigue damage:1.500E-03",          "-Mean zero upcrossing period:1.000E+01", std::string(44, '-'),
    };
    struct Case {
        bool sorted;
        char separator;
        std::vector<std::string> head;
    };
    const Case cases[] = {
        {false,
         ' ',
         {"Rainflow counting stress ranges unsorted:", "Printed for selected stress points Pos: 3 (t3/2)",
          std::string(44, '-'), "Hot Name    LCs   Pos   Stress Range", "HOTSPOT-NU      2     3   1.2500E+01",
          "HOTSPOT-NU      2     3   8.0000E+01", "HOTSPOT-NU      2     3   3.2500E+00",
          "HOTSPOT-NU      2     3   8.0000E+01"}},
        {true,
         ';',
         {"Rainflow counting stress ranges sorted:", "Printed for selected stress points Pos: 3 (t3/2)",
          std::string(44, '-'), "Hot Name;   LCs; Pos ;Range order ;Stress Range",
          "HOTSPOT-NU;     2;    3;           1;  8.0000E+01", "HOTSPOT-NU;     2;    3;           2;  8.0000E+01",
          "HOTSPOT-NU;     2;    3;           3;  1.2500E+01", "HOTSPOT-NU;     2;    3;           4;  3.2500E+00"}},
    };
    for (const Case& c : cases) {
        // Sorting is largest first and adds the "Range order" column, which the unsorted table
        // lacks.
        t.sorted = c.sorted;
        std::vector<std::string> expected = c.head;
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(RangeTableLines(t, c.separator), expected) << c.sorted;
    }
    // No ranges: the heading and the figures only.
    t.ranges = {};
    // The four heading lines are title, position, rule and column titles. The cycle count is still
    // 4 here, so the closing lines do not depend on the ranges being present.
    EXPECT_EQ(RangeTableLines(t, ' ').size(), 4u + tail.size());
}

TEST(TimeHistoryDumpFiles, OpeningKeepsTheOldFileAndReportsAFileInUse) {
    support::MSGINI(6, 5, 2);
    et::Messages::Install();
    et::Messages::Clear();
    // The names opened below carry no folder, so the test relies on TempDir making its folder the
    // current one.
    et::TempDir temp;
    std::ofstream(temp.Path() / "ABCDEFGH.DMP") << "old\n";
    // Starts at a value that is neither success nor failure, so the 0 below must come from the
    // call.
    std::int32_t status = -1;
    OpenDumpFile(kDamageDumpUnit, "ABCDEFGH", ".DMP", status);
    ASSERT_EQ(status, 0) << et::Messages::Text();
    WriteDumpLine(kDamageDumpUnit, "first");
    // The file is closed before it is read back, so that buffered output has reached the disk.
    CloseDumpFile(kDamageDumpUnit);
    EXPECT_EQ(Lines(temp.Path() / "ABCDEFGH.DMP"), std::vector<std::string>{"first"});
    EXPECT_EQ(Lines(temp.Path() / "ABCDEFGH.DMP.bak"), std::vector<std::string>{"old"});

    // A file held open on another unit is never moved: both tries fail.
    constexpr int kOtherUnit = 44;
    int held = 0;
    // This unit creates the file and keeps it open, which makes the name unavailable to the dump
    // unit below.
    support::UTOPFM(kOtherUnit, "", "XDBCDEFGH", ".DMP", "NEW", held);
    ASSERT_EQ(held, 0);
    OpenDumpFile(kDamageDumpUnit, "XDBCDEFGH", ".DMP", status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(et::Messages::Text().find("Error when opening XDBCDEFGH.DMP, Ensure that the file is not in use"),
              std::string::npos)
        << et::Messages::Text();
    EXPECT_FALSE(support::UnitIsConnected(kDamageDumpUnit));
    // Nothing is written to a unit that is not open.
    WriteDumpLine(kDamageDumpUnit, "lost");
    int closed = 0;
    // The holding unit is closed before the file is read. Had the line "lost" landed in it, the
    // next check would find it.
    support::UTCLSU(kOtherUnit, closed);
    EXPECT_TRUE(Lines(temp.Path() / "XDBCDEFGH.DMP").empty());
}

}  // namespace
}  // namespace kalbro::fatigue::test
