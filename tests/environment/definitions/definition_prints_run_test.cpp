// PRINT WAVE-STATISTICS and PRINT SN-CURVE in whole line-mode runs on the shipped example: the
// demo sea, the built-in HWQ-NA and diagrams of the other plain kinds printed to the list file
// cell by cell, the print leaving the model as it was, a print without a choice refused by line
// mode, and two library SN curves with the branches and thickness correction the model holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

const std::string kOpen =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
const std::string kToListFile = "SET PRINT FILE PORTRAIT 60 24 ' ' 'ENVPRI'\n";
const std::string kOtherKinds =
    "CREATE WAVE-STATISTICS NAME ISS DESCRIPTION 'issc' TYPE ISSC-SCATTER-DIAGRAM INPUT OCCURENCE "
    "SEA-STATES ( 2 6 3 4 8 7 ) ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME ISS SPECTRUM-TYPE ISSC ;\n"
    "CREATE WAVE-STATISTICS NAME TPS DESCRIPTION 'tp' TYPE HS-TP-SCATTER INPUT PROBABILITY SEA-STATES ( 2 6 1 ) ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME TPS SPECTRUM-TYPE TORSETHAUGEN VERSION SIMPLIFIED ;\n"
    "CREATE WAVE-STATISTICS NAME APS DESCRIPTION 'two' TYPE ALL-PARAM-SCATTER INPUT PROBABILITY SEA-STATES ( 1 10 "
    "2 1 5 1 0.5 2 11 3 2 6 1 0.5 ) ;\n";

std::string DemoSea() { return ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl"); }

// The lines of one diagram's print: from its title to the count of its cells.
std::vector<std::string> Block(const std::string& list, const std::string& name) {
    std::vector<std::string> block;
    for (const std::string& line : LinesFrom(list, "Print of scatter diagram: " + name)) {
        block.push_back(line);
        if (line.find("Number of statistics points:") != std::string::npos) break;
    }
    return block;
}

// The rows of a block: the lines that start with the Hs of a cell (the page heads that a long
// table gets in between are left out).
std::vector<std::string> Rows(const std::vector<std::string>& block) {
    static const std::regex row(R"(^ \d\.\d{3}E[+-]\d\d )");
    std::vector<std::string> rows;
    for (const std::string& line : block)
        if (std::regex_search(line, row)) rows.push_back(line);
    return rows;
}

bool HasLine(const std::vector<std::string>& block, const std::string& line) {
    for (const std::string& l : block)
        if (l == line) return true;
    return false;
}

class PrintWaveStatisticsRuns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), run_.File("PANEL.VQN")));
        first_ = RunCommands(run_.Path(), "ENVPRI", "NEW",
                             kOpen + DemoSea() + kOtherKinds + kToListFile +
                                 "PRINT WAVE-STATISTICS NAME ( DEMOSEA HWQ-NA ISS TPS APS ) ;\nEXIT\n",
                             "prints.jnl");
        ASSERT_EQ(first_.status, 0) << first_.out << first_.err;
        list_ = ReadFile(run_.File("ENVPRI.LIS"));
    }
    RunFolder run_{"envprint"};
    ProgramResult first_;
    std::string list_;
};

TEST_F(PrintWaveStatisticsRuns, TheDemoSeaPrintsAsItsGoldenTable) {
    const std::vector<std::string> golden =
        Lines(ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demosea_print.txt"));
    EXPECT_EQ(Block(list_, "DEMOSEA"), golden) << list_;
    // Nothing of the table goes to the screen when the destination is the list file.
    EXPECT_FALSE(first_.Has("Print of scatter diagram")) << first_.out;
}

TEST_F(PrintWaveStatisticsRuns, TheBuiltInNorthAtlanticShowsEveryCellOnce) {
    const std::vector<std::string> block = Block(list_, "HWQ-NA");
    const std::vector<std::string> rows = Rows(block);
    ASSERT_EQ(rows.size(), 197u) << list_;
    // The shape and the spreading show on the first row only: every cell has the same.
    EXPECT_NE(rows[0].find("P-M"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("NONE"), std::string::npos) << rows[0];
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].find("P-M"), std::string::npos) << i << ": " << rows[i];
        EXPECT_EQ(rows[i].find("NONE"), std::string::npos) << i << ": " << rows[i];
    }
    EXPECT_TRUE(HasLine(block, " Total probability: 1.0")) << list_;
    EXPECT_TRUE(HasLine(block, " Number of statistics points: 197")) << list_;
}

TEST_F(PrintWaveStatisticsRuns, TheOtherScatterKindsHaveTheirOwnColumns) {
    struct Case {
        std::string name;
        std::vector<std::string> rows;
        std::string total, count;
    };
    const std::vector<Case> cases = {
        {"ISS",
         {" 2.000E+00   6.0000        3 ISSC NONE", " 4.000E+00   8.0000        7"},
         " Total number of occurences: 10",
         " Number of statistics points: 2"},
        {"TPS",
         {" 2.000E+00   6.0000  1.000E+00 Tors NONE"},
         " Total probability: 1.0",
         " Number of statistics points: 1"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> block = Block(list_, c.name);
        EXPECT_EQ(Rows(block), c.rows) << c.name << "\n" << list_;
        EXPECT_TRUE(HasLine(block, c.total)) << c.name << "\n" << list_;
        EXPECT_TRUE(HasLine(block, c.count)) << c.name << "\n" << list_;
    }
    // The all-parameter diagram: each cell's own Ochi-Hubble swell and wind parameters, no
    // spreading and no count line.
    std::vector<std::string> all;
    for (const std::string& line : LinesFrom(list_, "Print of scatter diagram: APS")) {
        all.push_back(line);
        if (line.starts_with(" Total probability:")) break;
    }
    EXPECT_EQ(Rows(all),
              (std::vector<std::string>{" 1.000E+00   10.000    2.000 1.000E+00   5.000   1.000 5.000E-01 O-H",
                                        " 2.000E+00   11.000    3.000 2.000E+00   6.000   1.000 5.000E-01 O-H"}))
        << list_;
    EXPECT_EQ(all.back(), " Total probability: 1.0") << list_;
    EXPECT_TRUE(HasLine(all, " Hs swell  Tp swell Sh swell  Hs wind  Tp wind Sh wind   Prob    Typ")) << list_;
}

TEST_F(PrintWaveStatisticsRuns, AReopenedModelPrintsTheSameAndAnEmptyChoiceIsRefused) {
    RunFolder again("envprint_again");
    ASSERT_TRUE(CopyFile(run_.File("ENVPRI.MOD"), again.File("ENVPRI.MOD")));
    const ProgramResult second =
        RunCommands(again.Path(), "ENVPRI", "OLD", kToListFile + "PRINT WAVE-STATISTICS NAME ( DEMOSEA ) ;\nEXIT\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(Block(ReadFile(again.File("ENVPRI.LIS")), "DEMOSEA"), Block(list_, "DEMOSEA"));

    // Line mode asks for the names again and the command file ends; the diagram prints as before.
    const ProgramResult bad = RunCommands(run_.Path(), "ENVPRI", "OLD", "PRINT WAVE-STATISTICS ;\nEXIT\n", "bad.jnl");
    EXPECT_EQ(bad.status, 1) << bad.out << bad.err;
    EXPECT_NE((bad.out + bad.err).find("Name (INCLUDE): Cannot match: EXIT"), std::string::npos) << bad.out << bad.err;
    const ProgramResult third =
        RunCommands(run_.Path(), "ENVPRI", "OLD", kToListFile + "PRINT WAVE-STATISTICS NAME ( DEMOSEA ) ;\nEXIT\n");
    ASSERT_EQ(third.status, 0) << third.out << third.err;
    EXPECT_EQ(Block(ReadFile(run_.File("ENVPRI.LIS")), "DEMOSEA"), Block(list_, "DEMOSEA"));
}

// A print or display of chosen SN curves takes the names of its own command only: the curve of
// the command before does not come along.
TEST(SnCurveListCommands, TakeOnlyTheNamesOfTheirOwnCommand) {
    const std::string plot = "SET PLOT FORMAT SVG PAGE-SIZE A4 PREFIX ' ' NAME SHOWN ;\nPLOT\nEXIT\n";
    const std::string second = "PRINT SN-CURVE NAME ( HWQC-I ) ;";
    RunFolder run("envlists");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    const ProgramResult r = RunCommands(run.Path(), "ENVPRI", "NEW",
                                        kOpen + "PRINT SN-CURVE NAME ( HWQ2010_D-AIR ) ;\n" + second +
                                            "\nDISPLAY SN-CURVE NAME ( HWQ2010_D-AIR HWQC-I ) ;\n"
                                            "DISPLAY SN-CURVE NAME ( HWQC-I ) ;\n" +
                                            plot,
                                        "lists.jnl");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string printed;
    for (const std::string& line : LinesFrom(r.out, second)) {
        if (line.rfind("DISPLAY", 0) == 0) break;
        printed += line + "\n";
    }
    EXPECT_NE(printed.find("HWQC-I "), std::string::npos) << printed;
    EXPECT_EQ(printed.find("HWQ2010_D-AIR"), std::string::npos) << printed;

    RunFolder alone("envlists_alone");
    ASSERT_TRUE(CopyFile(ExampleFile(), alone.File("PANEL.VQN")));
    const ProgramResult a =
        RunCommands(alone.Path(), "ENVPRI", "NEW", kOpen + "DISPLAY SN-CURVE NAME ( HWQC-I ) ;\n" + plot, "lists.jnl");
    ASSERT_EQ(a.status, 0) << a.out << a.err;
    const std::string drawn = ReadFile(run.File("SHOWN.svg"));
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn == ReadFile(alone.File("SHOWN.svg"))) << "the display of HWQC-I drew the other curve as well";
}

// The words of a line.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string Fixed(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}
std::string Exponent(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3E", static_cast<double>(value));
    return text;
}

TEST(PrintSnCurveRuns, TheLibraryCurvesPrintTheirStoredBranchesAndThickness) {
    RunFolder run("envprint_sn");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    const ProgramResult r =
        RunCommands(run.Path(), "ENVPRI", "NEW",
                    kOpen + kToListFile + "PRINT SN-CURVE NAME ( HWQ2010_D-AIR HWQC-I ) ;\nEXIT\n", "prints.jnl");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string list = ReadFile(run.File("ENVPRI.LIS"));

    // The parameters the model holds for the two curves.
    std::vector<std::vector<float>> par(2);
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("ENVPRI.MOD"), run.Path()), 0);
        std::int32_t table = 0, nam = 0, parField = 0;
        ASSERT_EQ(database::LookUpFields({{"SNC.NAM", &nam}, {"SNC.PAR", &parField}}, table), 0);
        for (std::int32_t record : model.Records("SNC")) {
            std::string name(16, ' ');
            std::int32_t length = 16;
            database::DSCHR1(database::JGET, table, record, nam, name, length);
            std::vector<float> values(10);
            std::int32_t held = 0;
            database::DSRAR1(database::JGET, table, record, parField, values, 10, held);
            if (support::TrimBlankRight(name) == "HWQ2010_D-AIR") par[0] = values;
            if (support::TrimBlankRight(name) == "HWQC-I") par[1] = values;
        }
    }
    const std::vector<std::string> names = {"HWQ2010_D-AIR", "HWQC-I"};
    for (std::size_t c = 0; c < names.size(); ++c) {
        SCOPED_TRACE(names[c]);
        ASSERT_GE(par[c].size(), 10u);
        const std::vector<float>& p = par[c];
        std::vector<std::string> lines = LinesFrom(list, " " + names[c] + " ");
        ASSERT_GE(lines.size(), c == 0 ? 8u : 6u) << list;
        // The name line, an empty row, "First" (logK = LogA: library curves have no deviation)
        // and "Second" with its slope and intercept only.
        EXPECT_EQ(Words(lines[2]), (std::vector<std::string>{"First", Fixed(p[0], 3), Exponent(p[1]), Fixed(p[2], 3),
                                                             Fixed(p[3], 3), Fixed(p[3], 3), "None"}))
            << lines[2];
        EXPECT_EQ(Words(lines[3]), (std::vector<std::string>{"Second", Fixed(p[4], 3), Fixed(p[7], 3)})) << lines[3];
        if (c == 0) {
            EXPECT_EQ(Words(lines[5]),
                      (std::vector<std::string>{"Thickness", "correction:", "Arbitrary", "ThickRef", "2.5E-02"}))
                << lines[5];
            EXPECT_EQ(Words(lines[6]), (std::vector<std::string>{"ThickCut", "2.5E-02"})) << lines[6];
            EXPECT_EQ(Words(lines[7]), (std::vector<std::string>{"Exponent", "0.2"})) << lines[7];
            // The values stand from column 66 (the list file's carriage-control blank first).
            EXPECT_EQ(lines[5].find("2.5E-02"), 66u) << lines[5];
        } else {
            EXPECT_EQ(Words(lines[5]), (std::vector<std::string>{"Thickness", "correction:", "None"})) << lines[5];
        }
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
