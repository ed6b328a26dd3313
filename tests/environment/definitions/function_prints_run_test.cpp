// PRINT WAVE-SPREADING-FUNCTION, PRINT SN-CURVE-SORTED, the Nordenstroem print of PRINT
// WAVE-STATISTICS and the hidden earthquake prints in whole line-mode runs on the shipped
// example: a cosine-squared spreading function printed at 30 degrees against the closed-form
// band integrals, the spacing refused outside its bounds and an unknown name refused, the sorted
// SN-curve print with the society and group it stores, also over a reopen, the parameter blocks
// and Tz classes of a Nordenstroem model, and an earthquake spectrum and damping function.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "ui/item_tree/builtin_menu.h"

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

TEST(PrintSpreadingFunctionRuns, AUserDefinedFunctionPrintsItsStoredDirectionsWhateverTheSpacing) {
    RunFolder run("envprint_wsf_user");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    // Line mode asks for a spacing all the same; a user-defined function does not use it.
    const ProgramResult r = RunCommands(
        run.Path(), "ENVPRI", "NEW",
        kOpen +
            "CREATE WAVE-SPREADING-FUNCTION NAME USR DESCRIPTION 'three' TYPE USER-DEFINED FUNCTION ( -30 0.2 0 0.6 "
            "30 0.2 ) ;\n" +
            kToListFile + "PRINT WAVE-SPREADING-FUNCTION NAME USR SPACING 45 ;\nEXIT\n",
        "prints.jnl");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = LinesFrom(ReadFile(run.File("ENVPRI.LIS")), " USR ");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], " USR        -30.000  2.000E-01 three");
    EXPECT_EQ(lines[1], "              0.000  6.000E-01");
    EXPECT_EQ(lines[2], "             30.000  2.000E-01");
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

// The lines of a list file from the first holding `first` up to (without) the next holding
// `until`.
std::vector<std::string> Between(const std::string& list, const std::string& first, const std::string& until) {
    std::vector<std::string> block;
    for (const std::string& line : LinesFrom(list, first)) {
        if (!block.empty() && line.find(until) != std::string::npos) break;
        block.push_back(line);
    }
    return block;
}

std::vector<double> Numbers(const std::string& line) {
    static const std::regex number(R"(-?\d+\.\d+(E[+-]\d\d)?)");
    std::vector<double> values;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
        values.push_back(std::stod(it->str()));
    return values;
}

TEST(PrintNordenstromRuns, TheModelPrintsItsBlocksAndTheTzClassesOfItsDistribution) {
    RunFolder run("envprint_nor");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    const std::string print = "PRINT WAVE-STATISTICS NAME ( NORD ) ;\n";
    const ProgramResult r = RunCommands(
        run.Path(), "ENVPRI", "NEW",
        kOpen +
            "CREATE WAVE-STATISTICS NAME NORD DESCRIPTION 'visual' TYPE NORDENSTROM WEATHER-DATA ( 5 0.4 1.0 2.0 1.5 "
            "7 0.0005 1.2 2.5 1.8 ) ;\n" +
            kToListFile + print + "CHANGE WAVE-STATISTICS NAME NORD TZ-DISTRIBUTION LOG-NORMAL ;\n" + print + "EXIT\n",
        "prints.jnl");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string list = ReadFile(run.File("ENVPRI.LIS"));
    // The heading is the name and the description; the visual periods with their parameters, a
    // probability below 0.001 in the exponent form from column 14 (15 with the list file's
    // carriage-control blank).
    const std::vector<std::string> heights =
        Between(list, "Parameters of Distributions of Visual Wave Heigths (Hv):", "Relationship");
    ASSERT_GE(heights.size(), 6u) << list;
    EXPECT_EQ(heights[4], "     5.000       0.400      1.000      2.000      1.500");
    EXPECT_EQ(heights[5], "     7.000     5.000E-04    1.200      2.500      1.800");
    EXPECT_FALSE(LinesFrom(list, " NORD :     visual").empty()) << list;

    // The dialog's defaults: 20 Tz classes over 3 deviations of 0.12, Tz = 2.83 Tv^0.44,
    // steepness 0.143, g 9.81 and the characteristic length 1: the classes run geometrically
    // from the first visual period's Tz times (1 - 3 x 0.12) to the last one's times (1 + 3 x
    // 0.12) (log-normal: exp(-/+ 3 sqrt(ln(1 + 0.12^2)))), each with Hs = 0.143 g Tz^2 / 2 pi.
    const double pi = std::acos(-1.0), sdLog = std::sqrt(std::log(1.0 + 0.12 * 0.12));
    const double first = 2.83 * std::pow(5.0, 0.44), last = 2.83 * std::pow(7.0, 0.44);
    struct Case {
        std::string line;
        double low, high;
    };
    const std::vector<Case> cases = {
        {"      Probability Distribution of Tz is Normal", first * 0.64, last * 1.36},
        {"      Probability Distribution of Tz: Log-Normal", first * std::exp(-3.0 * sdLog),
         last * std::exp(3.0 * sdLog)},
    };
    std::size_t from = 0;
    const std::vector<std::string> all = Lines(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        while (from < all.size() && all[from] != c.line) ++from;
        ASSERT_LT(from, all.size()) << list;
        std::vector<std::vector<double>> classes;
        std::size_t i = from;
        while (i < all.size() && all[i] != " Period Tz    Limit Of Hs") ++i;
        ASSERT_LT(i + 2, all.size()) << list;
        for (i += 2; i < all.size(); ++i) {
            const std::vector<double> values = Numbers(all[i]);
            if (values.size() != 2) break;
            classes.push_back(values);
        }
        ASSERT_EQ(classes.size(), 20u) << list;
        const double ratio = std::pow(c.high / c.low, 1.0 / 19.0);
        for (std::size_t j = 0; j < classes.size(); ++j) {
            const double tz = c.low * std::pow(ratio, static_cast<double>(j));
            EXPECT_NEAR(classes[j][0], tz, 2e-3) << j;
            EXPECT_NEAR(classes[j][1], 0.143 * 9.81 * tz * tz / (2.0 * pi), 2e-3 * classes[j][1]) << j;
        }
        from = i;
    }
}

// The built-in menu description with the hidden earthquake dialogs offered.
std::string MenuWithEarthquakes() {
    std::string text;
    for (std::string line : ui::KxBuiltInFrameText()) {
        const std::string hidden = " IfState \"NotUsed\"";
        if (line.find("MenuButton \"Earthquake") != std::string::npos && line.find(hidden) != std::string::npos)
            line.erase(line.find(hidden), hidden.size());
        text += line + "\n";
    }
    return text;
}

TEST(PrintEarthquakeRuns, AnEarthquakeSpectrumPrintsItsOrdinatesAndAConstantDampingItsFraction) {
    RunFolder run("envprint_eq");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    ASSERT_TRUE(WriteFile(run.File("menu.txt"), MenuWithEarthquakes()));
    ASSERT_TRUE(WriteFile(
        run.File("eq.jnl"),
        kOpen +
            "CREATE EARTHQUAKE-DAMPING-FUNCTION NAME EQD1 TYPE CONSTANT COEFFICIENT 0.05 ;\n"
            "CREATE EARTHQUAKE-DAMPING-FUNCTION NAME EQD2 TYPE FREQUENCY-DEPENDENT FUNCTION ( 1 0.02 2 0.04 ) ;\n"
            "CREATE EARTHQUAKE-SPECTRUM NAME EQS1 TYPE ACCELERATION SPECTRUM ( 1 0.5 2 0.7 3 0.9 4 1.1 ) ;\n" +
            kToListFile +
            "PRINT EARTHQUAKE-SPECTRUM NAME ( EQS1 ) ;\n"
            "PRINT EARTHQUAKE-DAMPING-FUNCTION NAME ( EQD1 EQD2 ) ;\n"
            "EXIT\n"));
    const ProgramResult r =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", "/COMMAND-FILE=eq.jnl", "/MENUFILE=menu.txt"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string list = ReadFile(run.File("ENVPRI.LIS"));
    // To a file one pair a row, the spectrum's points in frequency order.
    std::vector<std::vector<double>> pairs;
    for (const std::string& line : LinesFrom(list, "Print of response spectrum/function: EQS1")) {
        const std::vector<double> values = Numbers(line);
        if (values.size() == 2 && line.find('E') != std::string::npos) pairs.push_back(values);
        if (pairs.size() == 4) break;
    }
    ASSERT_EQ(pairs.size(), 4u) << list;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_DOUBLE_EQ(pairs[i][0], 1.0 + static_cast<double>(i));
        EXPECT_NEAR(pairs[i][1], 0.5 + 0.2 * static_cast<double>(i), 1e-6);
    }
    // The constant damping: its fraction from column 43 (44 in the list file).
    const std::vector<std::string> damping = LinesFrom(list, "Damping as fraction of critical damping: ");
    ASSERT_FALSE(damping.empty()) << list;
    EXPECT_EQ(damping[0].substr(0, 43), " Damping as fraction of critical damping:  ");
    EXPECT_EQ(Numbers(damping[0]), (std::vector<double>{0.05})) << damping[0];
    EXPECT_FALSE(LinesFrom(list, "Print of constant damping: EQD1").empty()) << list;
    // A frequency-dependent damping prints as ordinates.
    std::vector<std::vector<double>> points;
    for (const std::string& line : LinesFrom(list, "Print of response spectrum/function: EQD2")) {
        const std::vector<double> values = Numbers(line);
        if (values.size() == 2 && line.find('E') != std::string::npos) points.push_back(values);
    }
    EXPECT_EQ(points, (std::vector<std::vector<double>>{{1.0, 0.02}, {2.0, 0.04}})) << list << r.out;
}

// The built-in menu description with a Print dialog whose action the print callback does not
// know.
std::string MenuWithAnUnknownPrint() {
    std::string text;
    for (const std::string& line : ui::KxBuiltInFrameText()) {
        text += line + "\n";
        if (line.find("MenuButton \"SN Curve Sorted\"") != std::string::npos)
            text += "    MenuButton \"Xyz Print\" { RefCopy DialogBox EFPriXyz }\n";
        if (line == "KBPriFatChk:")
            text.insert(text.size() - line.size() - 1,
                        "EFPriXyz:\n{\n  DialogBox \"Xyz Print\" ActTxt \"+XYZ\"\n  {\n"
                        "    Integer \"Count\" Ident \"Count\" Default \"1\"\n"
                        "    FinalButtons CbkAcc EFCPRI Action (\"OK\", \"Cancel\")\n  }\n}\n");
    }
    return text;
}

TEST(PrintDefinitionsBadInput, AnUnknownCurveAndAnUnknownPrintActionAreRefused) {
    RunFolder run("envprint_bad");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    ASSERT_TRUE(WriteFile(run.File("menu.txt"), MenuWithAnUnknownPrint()));
    const ProgramResult made = RunCommands(run.Path(), "ENVPRI", "NEW", kOpen + "EXIT\n", "make.jnl");
    ASSERT_EQ(made.status, 0) << made.out << made.err;

    const ProgramResult curve =
        RunCommands(run.Path(), "ENVPRI", "OLD", kToListFile + "PRINT SN-CURVE NAME ( NOSUCH ) ;\nEXIT\n", "bad.jnl");
    EXPECT_EQ(curve.status, 1) << curve.out << curve.err;
    EXPECT_NE((curve.out + curve.err).find("Cannot match: NOSUCH"), std::string::npos) << curve.out << curve.err;

    ASSERT_TRUE(WriteFile(run.File("xyz.jnl"), "PRINT XYZ-PRINT COUNT 2 ;\nEXIT\n"));
    const ProgramResult xyz =
        RunProgram(run.Path(), {"/NAME=ENVPRI", "/STATUS=OLD", "/COMMAND-FILE=xyz.jnl", "/MENUFILE=menu.txt"});
    EXPECT_EQ(xyz.status, 1) << xyz.out << xyz.err;
    EXPECT_NE(xyz.out.find("Callback to S/R EFCPRI is illegal. Action code:"), std::string::npos) << xyz.out;
    EXPECT_NE(xyz.out.find("Pri+XYZ+Acc"), std::string::npos) << xyz.out;
    // Neither wrote a setting of the prints.
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("ENVPRI.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("SN CURVE SOCIETY"), "HWQ");
    EXPECT_EQ(model.Setting("SN CURVE GROUP"), "Older");
}

}  // namespace
}  // namespace kalbro::application::program_test
