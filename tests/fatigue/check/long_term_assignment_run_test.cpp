// ASSIGN LONG-TERM-DISTRIBUTION through the built program with a menu file in which the hidden
// Create and Assign > Long Term Distribution are offered, on the stiffened panel with three static
// result cases of external load 1: the assignment stored in FLO and LC_SBM, its print, the print
// again after the model is opened anew, and the bad input that leaves the tables as they were.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/golden_files.h"
#include "common/list_start_names.h"
#include "common/program_run.h"
#include "database/model_database.h"
#include "fatigue/spectral/long_term/long_term_distributions.h"
#include "interface_file/example_model.h"
#include "support/text_handling.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

std::string Transfer(const std::string& stem) {
    return "FILE OPEN NAME " + stem +
           " FORMAT VQN-DIRECT-ACCESS ;\n"
           "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
}

const std::string kDistributions =
    "CREATE LONG-TERM-DISTRIBUTION NAME WB1 TEXT 'Weibull h 1.1' DISTRIBUTION-TYPE WEIBULL SHAPE-PARAMETER 1.1 ;\n"
    "CREATE LONG-TERM-DISTRIBUTION NAME HI1 TEXT 'Three points' DISTRIBUTION-TYPE HISTOGRAM "
    "HISTOGRAM ( 0 1 2 0.8 6 0.2 ) ;\n";
const std::string kAssign = "ASSIGN LONG-TERM-DISTRIBUTION 1 A_X WB1 8.0 ;\n";
const std::string kShow = "SET PRINT FILE PORTRAIT 60 24 ' ' 'ELOASS'\nASSIGN LONG-TERM-ASSIGNMENTS\n";

// The built-in menu with the two dialogs offered and, since line mode does not press a dialog's
// push buttons, the print of the assignments as a menu button of its own under Assign.
std::string MenuWithDistributions() {
    std::string text;
    for (std::string line : ui::KxBuiltInFrameText()) {
        const bool item = line.find("MenuButton \"Long Term Distribution\"") != std::string::npos;
        if (item) {
            const std::string hidden = " IfState \"NotUsed\"";
            const std::size_t at = line.find(hidden);
            if (at != std::string::npos) line.erase(at, hidden.size());
        }
        text += line + "\n";
        if (item && line.find("KbAssLngTrm") != std::string::npos)
            text += "    MenuButton \"Long Term Assignments\" ActTxt \"+Lng+Sho\" CbkAcc KBLTDAssign\n";
    }
    return text;
}

// What the tables of the superelement hold.
struct Tables {
    std::vector<fatigue::LongTermDistributionRecord> distributions;
    struct Load {
        std::string name;
        float factor = 0.0f;
        std::string distribution;
    };
    std::vector<Load> fatigueLoads;
    struct External {
        std::int32_t id = 0;
        float logCycles = 0.0f;
        std::array<std::int32_t, 6> loads{};
    };
    std::vector<External> externals;
    bool operator==(const Tables& o) const {
        if (distributions.size() != o.distributions.size() || fatigueLoads.size() != o.fatigueLoads.size() ||
            externals.size() != o.externals.size())
            return false;
        for (std::size_t i = 0; i < distributions.size(); ++i)
            if (distributions[i].name != o.distributions[i].name || distributions[i].type != o.distributions[i].type ||
                distributions[i].abscissae != o.distributions[i].abscissae)
                return false;
        for (std::size_t i = 0; i < fatigueLoads.size(); ++i)
            if (fatigueLoads[i].name != o.fatigueLoads[i].name || fatigueLoads[i].factor != o.fatigueLoads[i].factor ||
                fatigueLoads[i].distribution != o.fatigueLoads[i].distribution)
                return false;
        for (std::size_t i = 0; i < externals.size(); ++i)
            if (externals[i].id != o.externals[i].id || externals[i].logCycles != o.externals[i].logCycles ||
                externals[i].loads != o.externals[i].loads)
                return false;
        return true;
    }
};

Tables Read(const RunFolder& folder) {
    Tables t;
    ModelReader model;
    if (model.Open(folder.File("M.MOD"), folder.Path()) != 0 || model.OpenSuperelement() != 0) return t;
    std::int32_t st = 0;
    database::SETDIR(2, st);
    for (std::int32_t r : model.Records("LTD")) {
        fatigue::LongTermDistributionRecord d;
        if (fatigue::ReadLongTermDistribution(r, d)) t.distributions.push_back(d);
    }
    for (std::int32_t r : model.Records("FLO")) {
        Tables::Load l;
        std::int32_t ltd = -1;
        fatigue::KBFLOG(r, l.name, l.factor, ltd);
        std::string type;
        fatigue::KBLTDT(ltd, l.distribution, type);
        t.fatigueLoads.push_back(l);
    }
    for (std::int32_t r : model.Records("LC_SBM")) {
        Tables::External e;
        fatigue::KBLCSG(r, e.id, e.loads, e.logCycles);
        t.externals.push_back(e);
    }
    return t;
}

class AssignmentRun : public ::testing::Test {
protected:
    // The results file ExternalLoadPanel: the shipped panel and three static result cases of
    // external load 1, written once for the suite.
    static void SetUpTestSuite() {
        fixture_ = std::make_unique<RunFolder>("ltd_assign_fixture");
        interface_file::PanelParameters p;
        p.external_load_cases = 3;
        ASSERT_EQ(WritePanelKinds(fixture_->Path(), "EXTLOAD", p), 0);
    }
    static void TearDownTestSuite() { fixture_.reset(); }
    static std::string Fixture() { return fixture_->File("EXTLOAD.VQN"); }
    static inline std::unique_ptr<RunFolder> fixture_;
    void SetUp() override {
        ASSERT_TRUE(CopyFile(Fixture(), folder.File("EXTLOAD.VQN")));
        ASSERT_TRUE(WriteFile(folder.File("menu.txt"), MenuWithDistributions()));
        const ProgramResult made = RunCommands(folder.Path(), "M", "NEW", Transfer("EXTLOAD") + "EXIT\n");
        ASSERT_EQ(made.status, 0) << made.out << made.err;
    }
    ProgramResult Session(const std::string& commands) {
        if (!WriteFile(folder.File("ltd.jnl"), commands + "EXIT\n")) return {};
        return RunProgram(folder.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=ltd.jnl", "/MENUFILE=menu.txt"});
    }
    // The print from its title on (the page head before it holds the clock).
    std::string Print() {
        std::string text;
        for (const std::string& line : LinesFrom(ReadFile(folder.File("ELOASS.LIS")), "Print of assignment"))
            text += line + "\n";
        return text;
    }
    RunFolder folder{"ltd_assign"};
};

TEST_F(AssignmentRun, TheAssignmentIsStoredPrintedAndPrintedAgainAfterTheModelIsOpenedAnew) {
    const ProgramResult r = Session(kDistributions + kAssign + kShow);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const Tables t = Read(folder);
    ASSERT_EQ(t.fatigueLoads.size(), 1u);
    EXPECT_EQ(support::TrimBlank(t.fatigueLoads[0].name), "A_X");
    EXPECT_EQ(support::TrimBlank(t.fatigueLoads[0].distribution), "WB1");
    EXPECT_FLOAT_EQ(t.fatigueLoads[0].factor, 1.0f);  // the external load's own value of the slot
    ASSERT_EQ(t.externals.size(), 1u);
    EXPECT_EQ(t.externals[0].id, 1);
    EXPECT_FLOAT_EQ(t.externals[0].logCycles, 8.0f);
    EXPECT_GT(t.externals[0].loads[0], 0);
    EXPECT_EQ((std::array<std::int32_t, 5>{t.externals[0].loads[1], t.externals[0].loads[2], t.externals[0].loads[3],
                                           t.externals[0].loads[4], t.externals[0].loads[5]}),
              (std::array<std::int32_t, 5>{}));
    const std::string golden = std::string(KALBRO_TEST_DATA) + "/fatigue/eloass_print.txt";
    const std::string first = Print();
    ExpectGoldenText(golden, first);

    // The next session finds the external loads of the model and prints the same table.
    ASSERT_EQ(std::remove(folder.File("ELOASS.LIS").c_str()), 0);
    const ProgramResult again = Session(kShow);
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(Print(), first);
}

// The same slot assigned again keeps one FLO record, rewritten with the new distribution.
TEST_F(AssignmentRun, ARepeatedAssignmentRewritesTheSlotsRecord) {
    const ProgramResult r = Session(kDistributions + kAssign + "ASSIGN LONG-TERM-DISTRIBUTION 1 A_X HI1 7.0 ;\n" +
                                    "ASSIGN LONG-TERM-DISTRIBUTION 1 A_Y HI1 7.0 ;\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const Tables t = Read(folder);
    ASSERT_EQ(t.fatigueLoads.size(), 2u);
    EXPECT_EQ(support::TrimBlank(t.fatigueLoads[0].name), "A_X");
    EXPECT_EQ(support::TrimBlank(t.fatigueLoads[0].distribution), "HI1");
    EXPECT_EQ(support::TrimBlank(t.fatigueLoads[1].name), "A_Y");
    ASSERT_EQ(t.externals.size(), 1u);
    EXPECT_FLOAT_EQ(t.externals[0].logCycles, 7.0f);
    EXPECT_GT(t.externals[0].loads[1], 0);
    EXPECT_NE(t.externals[0].loads[0], t.externals[0].loads[1]);
}

// Bad input: a message, exit 1 from the command file, the tables as they were.
TEST_F(AssignmentRun, BadInputLeavesTheTablesAsTheyWere) {
    const ProgramResult made = Session(kDistributions + kAssign);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const Tables before = Read(folder);
    struct Case {
        const char* name;
        std::string commands;
        std::string message;
    };
    const Case cases[] = {
        {"histogram columns of 5 and 4 values",
         "CREATE LONG-TERM-DISTRIBUTION NAME HI2 DISTRIBUTION-TYPE HISTOGRAM HISTOGRAM ( 0 1 2 0.8 6 0.2 8 0.1 9 ) ;\n",
         "Cannot understand"},
        {"a distribution that does not exist", "ASSIGN LONG-TERM-DISTRIBUTION 1 A_X NONE 8.0 ;\n", ""},
        {"a fatigue load that is no slot", "ASSIGN LONG-TERM-DISTRIBUTION 1 A_Q WB1 8.0 ;\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = Session(c.commands);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        if (!c.message.empty()) {
            EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
        }
        EXPECT_TRUE(Read(folder) == before);
    }
}

// A histogram of 250 rows written over one of a single point keeps 200 points, with the
// truncation message.
TEST_F(AssignmentRun, AHistogramOf250RowsKeeps200Points) {
    std::string rows;
    for (int i = 0; i < 250; ++i)
        rows += std::to_string(i) + " " + std::to_string(250 - i) + (i % 10 == 9 ? "\n" : " ");
    ASSERT_EQ(
        Session("CREATE LONG-TERM-DISTRIBUTION NAME LONG TEXT 'Long' DISTRIBUTION-TYPE HISTOGRAM HISTOGRAM ( 0 1 ) ;\n")
            .status,
        0);
    const ProgramResult r =
        Session("CREATE LONG-TERM-DISTRIBUTION NAME LONG TEXT 'Long' DISTRIBUTION-TYPE HISTOGRAM HISTOGRAM ( " + rows +
                ") ;\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("truncated from 250 values (stored) to 200"), std::string::npos) << r.out;
    Tables t = Read(folder);
    ASSERT_EQ(t.distributions.size(), 1u);
    ASSERT_EQ(t.distributions[0].abscissae.size(), 200u);
    EXPECT_EQ(t.distributions[0].values.size(), 200u);
    EXPECT_EQ(t.distributions[0].abscissae.back(), 199.0f);
    EXPECT_EQ(t.distributions[0].values.back(), 51.0f);

    // Written over by a shorter histogram, the record holds exactly the new points.
    const ProgramResult shorter = Session(
        "CREATE LONG-TERM-DISTRIBUTION NAME LONG TEXT 'Long' DISTRIBUTION-TYPE HISTOGRAM HISTOGRAM ( 0 5 3 1 ) ;\n");
    EXPECT_EQ(shorter.status, 0) << shorter.out << shorter.err;
    t = Read(folder);
    ASSERT_EQ(t.distributions.size(), 1u);
    EXPECT_EQ(t.distributions[0].abscissae, (std::vector<float>{0, 3}));
    EXPECT_EQ(t.distributions[0].values, (std::vector<float>{5, 1}));
}

// The histogram list starts each command empty: a second histogram of the session holds its own
// two points only, not the first one's three, and the journal keeps the command as given.
TEST_F(AssignmentRun, ASecondHistogramOfTheSessionHoldsItsOwnPointsOnly) {
    const std::vector<std::string> owned = test::ListStartNames(
        "long_term_distribution.txt", "AssignmentRun.ASecondHistogramOfTheSessionHoldsItsOwnPointsOnly");
    EXPECT_EQ(test::ListStartNamesNotGiven(owned, {"Long Term Distribution / Histogram (Xhist)"}),
              std::vector<std::string>{});
    EXPECT_EQ(owned.size(), 1u);
    const std::string second =
        "CREATE LONG-TERM-DISTRIBUTION NAME HI2 TEXT 'Two points' DISTRIBUTION-TYPE HISTOGRAM HISTOGRAM ( 0 5 3 1 ) ;";
    const ProgramResult r = Session(kDistributions + second + "\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const Tables t = Read(folder);
    ASSERT_EQ(t.distributions.size(), 3u);
    const fatigue::LongTermDistributionRecord& first = t.distributions[1];
    const fatigue::LongTermDistributionRecord& two = t.distributions[2];
    EXPECT_EQ(support::TrimBlank(first.name), "HI1");
    EXPECT_EQ(first.abscissae, (std::vector<float>{0, 2, 6}));
    EXPECT_EQ(support::TrimBlank(two.name), "HI2");
    EXPECT_EQ(two.abscissae, (std::vector<float>{0, 3}));
    EXPECT_EQ(two.values, (std::vector<float>{5, 1}));
    const std::string journal = ReadFile(folder.File("M.JNL"));
    EXPECT_NE(journal.find("HISTOGRAM ( 0 5 3 1 )"), std::string::npos) << journal;
}

// A model without external loads prints the title and that nothing has been assigned.
TEST(AssignmentPrint, AModelWithoutExternalLoadsHasNoAssignments) {
    RunFolder folder{"ltd_assign_none"};
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_TRUE(WriteFile(folder.File("menu.txt"), MenuWithDistributions()));
    ASSERT_TRUE(WriteFile(folder.File("show.jnl"), Transfer("PANEL") + kShow + "EXIT\n"));
    const ProgramResult r =
        RunProgram(folder.Path(), {"/NAME=M", "/STATUS=NEW", "/COMMAND-FILE=show.jnl", "/MENUFILE=menu.txt"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string list = ReadFile(folder.File("ELOASS.LIS"));
    EXPECT_NE(list.find("Print of assignment to external loads"), std::string::npos) << list;
    EXPECT_NE(list.find("* No assignments has been made."), std::string::npos) << list;
    EXPECT_EQ(list.find("Current assignments"), std::string::npos) << list;
}

}  // namespace
}  // namespace kalbro::application::program_test
