// The sector angle of weld normal lines in the result prints, through the built program. On a
// results file of one shell: a hotspot with a line and one without, and the shell with a line, in
// the three page layouts: the column "WnlAng" with its nomenclature line, the angle of the line
// and "---" for the hotspot without one; a run made with the switch off prints no such column.
// On the demo session: the line changes the usage factors and the print shows the column; with
// the switch off the results are digit for digit those without a line, also after EXIT and a
// reopen; a run keeps the switch it was made with for its later prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/one_shell_file.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

const std::string kNomenclature = "Sector Angle of Weld Normal Line. Sector Stress Method.";

std::string Print(const std::string& layout, const std::string& file, const std::string& run,
                  const std::string& priority = "") {
    return "SET PRINT FILE " + layout + " 60 24 ' ' '" + file + "'\nPRINT FATIGUE-CHECK-RESULTS RUN " + run + priority +
           " RANGE ABOVE ABOVE-LIMIT -1 ;\n";
}

// The three layouts, each also with the worst sea states (its print files end in "S").
constexpr const char* kLayouts[] = {"L", "P", "W", "LS", "PS", "WS"};

// The lines of a print that begin with the name (a row of that hotspot or element), each with the
// lines below it up to the next row or blank line: the record lines of the row.
std::vector<std::string> Records(const std::string& list, const std::string& name) {
    std::vector<std::string> out;
    const std::vector<std::string> lines = Lines(list);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(" " + name + " ", 0) != 0) continue;
        std::string record = lines[i];
        for (std::size_t k = i + 1; k < lines.size() && lines[k].size() > 1 && lines[k][1] == ' '; ++k)
            record += "\n" + lines[k];
        out.push_back(record);
    }
    return out;
}

const std::string kShell =
    kalbro::test::OneShellSea("SHELL") +
    "CREATE WELD-NORMAL-LINE NAME WNX TEXT 'along x' POINTS NODES NODE-ONE 1 NODE-TWO 2 SECTOR-ANGLE 12.5 "
    "INCLUDE ;\n"
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS1 TEXT 'x' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT "
    "COORDINATES ELEMENT 1 X 10 Y 50 Z 0 COORDINATES ELEMENT 1 X 16 Y 50 Z 0 COORDINATES ELEMENT 1 X 28 Y 50 Z 0 "
    "SKIP INCLUDE ;\n"
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS2 TEXT 'y' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT "
    "COORDINATES ELEMENT 1 X 50 Y 10 Z 0 COORDINATES ELEMENT 1 X 50 Y 16 Z 0 COORDINATES ELEMENT 1 X 50 Y 28 Z 0 "
    "SKIP INCLUDE ;\n";

class ShellPrints : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<RunFolder>("wnl_prints");
        kalbro::test::OneShellFile file;
        for (int f = 1; f <= 8; ++f) {
            kalbro::test::ShellCase c;
            c.frequencyOrTime = 0.2f * static_cast<float>(f);
            c.real = {90.0f, 60.0f, 0.0f};
            c.imaginary = {30.0f, 20.0f, 0.0f};
            file.cases.push_back(c);
        }
        ASSERT_EQ(kalbro::test::WriteOneShellFile(folder_->Path(), "SHELL", file), 0);
        std::string commands = kShell +
                               "RUN FATIGUE-CHECK NAME H0 EXECUTE HOTSPOT-FATIGUE-CHECK ;\n"
                               "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WNX ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 ) ;\n"
                               "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WNX ASSIGN-TO ELEMENT ELEMENT-NAME ALL ;\n"
                               "RUN FATIGUE-CHECK NAME H1 EXECUTE HOTSPOT-FATIGUE-CHECK ;\n"
                               "RUN FATIGUE-CHECK NAME E1 TEXT 'with line' ;\n"
                               "CREATE FATIGUE-CHECK-POINTS ELEMENT-CHECK ELEMENT-CHECK-POINTS ELEMENT-CORNERS "
                               "SIDE BOTH-SIDES ;\n"
                               "RUN FATIGUE-CHECK NAME E2 TEXT 'corners' ;\n";
        // A print keeps the priority of the one before: every print names its own.
        for (const std::string layout : {"LANDSCAPE", "PORTRAIT", "WIDEANDLONG"})
            for (const std::string priority : {"", "S"}) {
                const std::string l = layout.substr(0, 1) + priority,
                                  by = priority.empty() ? "-PRIORITY WORST-USAGE-FACTOR" : "-PRIORITY WORST-SEA-STATE";
                commands +=
                    Print(layout, "H0" + l, "H0", " HOTSPOT" + by) + Print(layout, "H1" + l, "H1", " HOTSPOT" + by) +
                    Print(layout, "E1" + l, "E1", " ELEMENT" + by) + Print(layout, "E2" + l, "E2", " ELEMENT" + by);
            }
        result_ = std::make_unique<ProgramResult>(RunCommands(folder_->Path(), "SHELL", "NEW", commands + "EXIT\n"));
    }
    static void TearDownTestSuite() {
        result_.reset();
        folder_.reset();
    }
    static std::string List(const std::string& stem) { return ReadFile(folder_->File(stem + ".LIS")); }
    static std::unique_ptr<RunFolder> folder_;
    static std::unique_ptr<ProgramResult> result_;
};
std::unique_ptr<RunFolder> ShellPrints::folder_;
std::unique_ptr<ProgramResult> ShellPrints::result_;

TEST_F(ShellPrints, TheHotspotTablesLabelTheAngleAndMarkTheHotspotWithoutLine) {
    ASSERT_EQ(result_->status, 0) << result_->out << result_->err;
    for (const char* layout : kLayouts) {
        const std::string with = List(std::string("H1") + layout), without = List(std::string("H0") + layout);
        ASSERT_FALSE(with.empty()) << layout;
        ASSERT_FALSE(without.empty()) << layout;
        // The nomenclature line and the heading of every page.
        EXPECT_GE(Occurrences(with, " WnlAng"), 2) << layout << "\n" << with;
        EXPECT_EQ(Occurrences(with, kNomenclature), 1) << layout;
        EXPECT_EQ(Occurrences(without, "WnlAng"), 0) << layout << "\n" << without;
        const std::vector<std::string> hs1 = Records(with, "HS1"), hs2 = Records(with, "HS2");
        ASSERT_FALSE(hs1.empty()) << layout << "\n" << with;
        ASSERT_FALSE(hs2.empty()) << layout << "\n" << with;
        EXPECT_NE(hs1.front().find(" 12.5"), std::string::npos) << layout << "\n" << hs1.front();
        EXPECT_EQ(hs1.front().find("---"), std::string::npos) << layout << "\n" << hs1.front();
        EXPECT_NE(hs2.front().find(" ---"), std::string::npos) << layout << "\n" << hs2.front();
        for (const std::string& r : Records(without, "HS2")) EXPECT_EQ(r.find("---"), std::string::npos) << r;
    }
}

TEST_F(ShellPrints, TheElementTablesShowTheAngleOfTheLine) {
    ASSERT_EQ(result_->status, 0) << result_->out << result_->err;
    // The check points of E1 are the stress points, those of E2 the corners (the corner node
    // takes the place of the angle, which moves a line down).
    for (const std::string run : {"E1", "E2"})
        for (const char* layout : kLayouts) {
            const std::string list = List(run + layout);
            EXPECT_GE(Occurrences(list, " WnlAng"), 2) << layout << "\n" << list;
            EXPECT_EQ(Occurrences(list, kNomenclature), 1) << layout;
            // One row: the worst check point of the shell.
            const std::vector<std::string> rows = Records(list, "1");
            ASSERT_EQ(rows.size(), 1u) << run << layout << "\n" << list;
            EXPECT_NE(rows.front().find(" 12.5"), std::string::npos) << run << layout << "\n" << rows.front();
        }
}

// A run stored before runs kept their switch holds 0 in the word of the switch: it prints as a run
// without lines, also where its elements have one.
TEST_F(ShellPrints, ARunWithoutARecordedSwitchPrintsWithoutTheColumn) {
    ASSERT_EQ(result_->status, 0) << result_->out << result_->err;
    {
        ModelReader edit;
        ASSERT_EQ(edit.OpenInPlace(folder_->File("SHELL.MOD")), 0);
        ASSERT_EQ(edit.OpenSuperelement(), 0);
        std::int32_t table = 0, e1 = -1;
        const std::int32_t irs = kd::LookUpFieldId("RUN.IRS", table);
        for (std::int32_t r : edit.Records("RUN"))
            if (edit.Text("RUN.NAM", r, 8).find("E1") != std::string::npos) e1 = r;
        ASSERT_GT(e1, 0);
        std::vector<std::int32_t> words(450, 0);
        std::int32_t n = 0;
        kd::DSIAR1(kd::JGET, table, e1, irs, words, 450, n);
        ASSERT_GE(n, 5);
        ASSERT_NE(words[4], 0);
        words[4] = 0;
        kd::DSIAR1(kd::JPUT, table, e1, irs, words, n, n);
        ASSERT_EQ(edit.Close(), 0);
    }
    const ProgramResult r =
        RunCommands(folder_->Path(), "SHELL", "OLD",
                    Print("LANDSCAPE", "OLDRUN", "E1", " ELEMENT-PRIORITY WORST-USAGE-FACTOR") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string list = List("OLDRUN");
    ASSERT_EQ(Records(list, "1").size(), 1u) << list;
    EXPECT_EQ(Occurrences(list, "WnlAng"), 0) << list;
}

// The demo session up to its K-factors, as examples/demo.jnl holds it.
std::string DemoToKFactors() {
    std::string lines;
    for (const std::string& line : Lines(ReadFile(std::string(KALBRO_TEST_DATA) + "/../../examples/demo.jnl"))) {
        lines += line + "\n";
        if (line.find("K-FACTORS") != std::string::npos) break;
    }
    return lines;
}

// The element rows of a wide result print, in print order.
std::vector<std::string> ElementRows(const std::string& list) {
    static const std::regex kRow(R"(^ \S+ +\*?(PASS|FAIL) .*$)");
    std::vector<std::string> rows;
    for (const std::string& line : Lines(list))
        if (std::regex_match(line, kRow)) rows.push_back(line);
    return rows;
}

// The usage factor of every element of the rows, as printed.
std::map<std::string, std::string> UsageFactors(const std::vector<std::string>& rows) {
    std::map<std::string, std::string> usage;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::string element, status, factor;
        if (in >> element >> status >> factor) usage.emplace(element, factor);
    }
    return usage;
}

class DemoPrints : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<RunFolder>("wnl_demo");
        ASSERT_TRUE(CopyFile(ExampleFile(), folder_->File("PANEL.VQN")));
        const std::string first =
            DemoToKFactors() + "RUN FATIGUE-CHECK NAME R0 TEXT 'no line' ;\n" +
            "CREATE WELD-NORMAL-LINE NAME WN1 TEXT 'along x' POINTS NODES NODE-ONE 1 NODE-TWO 2 SECTOR-ANGLE 10 "
            "INCLUDE ;\n"
            "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO ELEMENT ELEMENT-NAME ALL ;\n"
            "RUN FATIGUE-CHECK NAME R1 TEXT 'wnl' ;\n"
            "ASSIGN WELD-NORMAL-LINE SWITCH OFF ;\n"
            "RUN FATIGUE-CHECK NAME R2 TEXT 'switch off' ;\n" +
            Print("WIDEANDLONG", "NOWNL", "R0") + Print("WIDEANDLONG", "WITH", "R1") +
            Print("WIDEANDLONG", "OFF", "R2") + "EXIT\n";
        first_ = std::make_unique<ProgramResult>(RunCommands(folder_->Path(), "DEMO", "NEW", first));
        const std::string second = "SELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME R3 TEXT 'reopened' ;\n" +
                                   Print("WIDEANDLONG", "REOPEN", "R3") + Print("WIDEANDLONG", "AGAIN", "R1") +
                                   "EXIT\n";
        second_ = std::make_unique<ProgramResult>(RunCommands(folder_->Path(), "DEMO", "OLD", second));
    }
    static void TearDownTestSuite() {
        first_.reset();
        second_.reset();
        folder_.reset();
    }
    static std::string List(const std::string& stem) { return ReadFile(folder_->File(stem + ".LIS")); }
    static std::unique_ptr<RunFolder> folder_;
    static std::unique_ptr<ProgramResult> first_, second_;
};
std::unique_ptr<RunFolder> DemoPrints::folder_;
std::unique_ptr<ProgramResult> DemoPrints::first_, DemoPrints::second_;

TEST_F(DemoPrints, TheLineChangesTheResultsAndTheSwitchOffRestoresThem) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    ASSERT_EQ(second_->status, 0) << second_->out << second_->err;
    EXPECT_TRUE(first_->Has("WN1 line assigned to 168 elements")) << first_->out;
    const std::vector<std::string> none = ElementRows(List("NOWNL")), with = ElementRows(List("WITH"));
    ASSERT_EQ(none.size(), 168u);
    ASSERT_EQ(with.size(), 168u);
    // The run with the line: other usage factors, and the sector angle in the last column.
    const std::map<std::string, std::string> before = UsageFactors(none), after = UsageFactors(with);
    ASSERT_EQ(before.size(), 168u);
    ASSERT_EQ(after.size(), 168u);
    std::size_t changed = 0;
    for (const auto& [element, usage] : after) changed += before.count(element) == 1 && before.at(element) != usage;
    EXPECT_GT(changed, 84u);
    for (const std::string& row : with) EXPECT_TRUE(row.ends_with(" 10.0")) << row;
    EXPECT_EQ(Occurrences(List("WITH"), kNomenclature), 1);
    // The switch off, before and after EXIT and a reopen: the rows of the run without a line.
    for (const char* stem : {"OFF", "REOPEN"}) {
        EXPECT_EQ(ElementRows(List(stem)), none) << stem;
        EXPECT_EQ(Occurrences(List(stem), "WnlAng"), 0) << stem;
    }
    EXPECT_EQ(Occurrences(List("NOWNL"), "WnlAng"), 0);
    // The run made with the line prints its column also in the next session.
    EXPECT_EQ(ElementRows(List("AGAIN")), with);
    EXPECT_EQ(Occurrences(List("AGAIN"), kNomenclature), 1);
    // The line and its assignments survive.
    ModelReader model;
    ASSERT_EQ(model.Open(folder_->File("DEMO.MOD"), folder_->Path()), 0);
    ASSERT_EQ(model.OpenSuperelement(), 0);
    const std::vector<std::int32_t> lines = model.Records("WNL");
    ASSERT_EQ(lines.size(), 1u);
    std::size_t assigned = 0;
    for (std::int32_t m : model.Records("MEM")) assigned += model.Integer("MEM.WNL", m) == lines.front();
    EXPECT_EQ(assigned, 168u);
}

}  // namespace
}  // namespace kalbro::application::program_test
