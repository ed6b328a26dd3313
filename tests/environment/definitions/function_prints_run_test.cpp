// PRINT WAVE-SPREADING-FUNCTION and PRINT SN-CURVE-SORTED in whole line-mode runs on the shipped
// example: a cosine-squared spreading function printed at 30 degrees against the closed-form
// band integrals, the spacing refused outside its bounds and an unknown name refused, and the
// sorted SN-curve print with the society and group it stores, also over a reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kOpen =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
const std::string kToListFile = "SET PRINT FILE PORTRAIT 60 24 ' ' 'ENVPRI'\n";
const std::string kCosine = "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n";

struct Row {
    double direction = 0.0, weight = 0.0;
};

// The rows of the spreading-function table: a direction and a weight (the first row also holds
// the name).
std::vector<Row> SpreadingRows(const std::string& list) {
    static const std::regex row(R"(^\s+(?:COS2\s+)?(-?\d+\.\d{3})\s+(\d\.\d{3}E[+-]\d\d)\s*$)");
    std::vector<Row> rows;
    for (const std::string& line : LinesFrom(list, "Wave Spreading Functions")) {
        std::smatch m;
        if (std::regex_match(line, m, row)) rows.push_back({std::stod(m[1]), std::stod(m[2])});
    }
    return rows;
}

// The integral of cos² from 0 to the angle (radians).
double CosineSquared(double angle) { return angle / 2.0 + std::sin(2.0 * angle) / 4.0; }

TEST(PrintSpreadingFunctionRuns, ACosineSquaredFunctionPrintsItsBandWeights) {
    RunFolder run("envprint_wsf");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    const ProgramResult r = RunCommands(
        run.Path(), "ENVPRI", "NEW",
        kOpen + kCosine + kToListFile + "PRINT WAVE-SPREADING-FUNCTION NAME COS2 SPACING 30 ;\nEXIT\n", "prints.jnl");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string list = ReadFile(run.File("ENVPRI.LIS"));
    const std::vector<Row> rows = SpreadingRows(list);
    ASSERT_EQ(rows.size(), 7u) << list;
    const double pi = std::acos(-1.0), degree = pi / 180.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const double direction = -90.0 + 30.0 * static_cast<double>(i);
        EXPECT_DOUBLE_EQ(rows[i].direction, direction);
        // The band of a direction reaches half way to its neighbours, the outer ones to ±90.
        const double lower = std::max(-90.0, direction - 15.0) * degree;
        const double upper = std::min(90.0, direction + 15.0) * degree;
        const double expected = (CosineSquared(upper) - CosineSquared(lower)) / (pi / 2.0);
        EXPECT_NEAR(rows[i].weight, expected, 5e-4 * expected + 1e-7) << list;
        sum += rows[i].weight;
    }
    EXPECT_NEAR(sum, 1.0, 2e-3);
    // The first row names the function; the screen shows nothing of the table.
    EXPECT_EQ(LinesFrom(list, " COS2 ").size() > 0 && LinesFrom(list, " COS2 ")[0].find("-90.000") != std::string::npos,
              true)
        << list;
    EXPECT_FALSE(r.Has("Wave Spreading Functions")) << r.out;
}

TEST(PrintSpreadingFunctionRuns, ASpacingOfZeroAndAnUnknownNameAreRefused) {
    RunFolder run("envprint_wsf_bad");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    const ProgramResult made = RunCommands(run.Path(), "ENVPRI", "NEW", kOpen + kCosine + "EXIT\n", "make.jnl");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    for (const std::string command :
         {"PRINT WAVE-SPREADING-FUNCTION NAME COS2 SPACING 0 ;", "PRINT WAVE-SPREADING-FUNCTION NAME NOSUCH ;"}) {
        SCOPED_TRACE(command);
        const ProgramResult r = RunCommands(run.Path(), "ENVPRI", "OLD", kToListFile + command + "\nEXIT\n", "bad.jnl");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_EQ(ReadFile(run.File("ENVPRI.LIS")).find("Wave Spreading Functions"), std::string::npos);
    }
}

TEST(PrintSortedSnCurveRuns, TheSortedPrintStoresItsSocietyAndGroupAndAnotherSocietyKeepsTheGroup) {
    RunFolder run("envprint_sng");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    // A society other than HWQ before any HWQ choice keeps the group the model holds.
    const ProgramResult first = RunCommands(
        run.Path(), "ENVPRI", "NEW",
        kOpen + kToListFile + "PRINT SN-CURVE-SORTED SOCIETY ABS CURVES ( ABS-T-A ) ;\nEXIT\n", "first.jnl");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_FALSE(LinesFrom(ReadFile(run.File("ENVPRI.LIS")), " ABS-T-A ").empty());
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("ENVPRI.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("SN CURVE SOCIETY"), "ABS");
        EXPECT_EQ(model.Setting("SN CURVE GROUP"), "Older");
    }
    const ProgramResult second = RunCommands(
        run.Path(), "ENVPRI", "OLD",
        kToListFile + "PRINT SN-CURVE-SORTED SOCIETY HWQ GROUP RP-C203-2010 CURVES ( HWQ2010_D-AIR ) ;\nEXIT\n",
        "second.jnl");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    const std::string list = ReadFile(run.File("ENVPRI.LIS"));
    const std::vector<std::string> lines = LinesFrom(list, " HWQ2010_D-AIR ");
    ASSERT_GE(lines.size(), 4u) << list;
    EXPECT_NE(lines[2].find("First"), std::string::npos) << list;
    EXPECT_NE(lines[3].find("Second"), std::string::npos) << list;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("ENVPRI.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("SN CURVE SOCIETY"), "RP-C203-2010");
        EXPECT_EQ(model.Setting("SN CURVE GROUP"), "RP-C203-2010");
    }
    // After a reopen the group read back is kept by a print of another society.
    const ProgramResult third =
        RunCommands(run.Path(), "ENVPRI", "OLD",
                    kToListFile + "PRINT SN-CURVE-SORTED SOCIETY ABS CURVES ( ABS-T-A ) ;\nEXIT\n", "third.jnl");
    ASSERT_EQ(third.status, 0) << third.out << third.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("ENVPRI.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("SN CURVE SOCIETY"), "ABS");
    EXPECT_EQ(model.Setting("SN CURVE GROUP"), "RP-C203-2010");
}

}  // namespace
}  // namespace kalbro::application::program_test
