// CREATE LONG-TERM-DISTRIBUTION through the built program with a menu file in which the hidden
// Create > Long Term Distribution is offered: Weibull and histogram distributions stored in the
// superelement's LTD table, one record per name, and a histogram of an odd number of values
// refused with nothing stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/model_database.h"
#include "fatigue/spectral/long_term/long_term_distributions.h"
#include "support/text_handling.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

std::string MenuWithDistributions() {
    std::string text;
    for (std::string line : ui::KxBuiltInFrameText()) {
        if (line.find("MenuButton \"Long Term Distribution\"") != std::string::npos) {
            const std::string hidden = " IfState \"NotUsed\"";
            const std::size_t at = line.find(hidden);
            if (at != std::string::npos) line.erase(at, hidden.size());
        }
        text += line + "\n";
    }
    return text;
}

std::vector<fatigue::LongTermDistributionRecord> Distributions(const RunFolder& folder) {
    std::vector<fatigue::LongTermDistributionRecord> out;
    ModelReader model;
    if (model.Open(folder.File("M.MOD"), folder.Path()) != 0 || model.OpenSuperelement() != 0) return out;
    std::int32_t st = 0;
    database::SETDIR(2, st);
    for (std::int32_t r : model.Records("LTD")) {
        fatigue::LongTermDistributionRecord d;
        if (fatigue::ReadLongTermDistribution(r, d)) out.push_back(d);
    }
    return out;
}

class DistributionRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
        ASSERT_TRUE(WriteFile(folder.File("menu.txt"), MenuWithDistributions()));
        ASSERT_EQ(RunCommands(folder.Path(), "M", "NEW", kTransfer + "EXIT\n").status, 0);
    }
    ProgramResult Session(const std::string& commands) {
        if (!WriteFile(folder.File("ltd.jnl"), commands + "EXIT\n")) return {};
        return RunProgram(folder.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=ltd.jnl", "/MENUFILE=menu.txt"});
    }
    RunFolder folder{"ltd_run"};
};

TEST_F(DistributionRun, WeibullAndHistogramDistributionsAreStored) {
    const ProgramResult r = Session(
        "CREATE LONG-TERM-DISTRIBUTION NAME WB1 TEXT 'Weibull h 1.1' DISTRIBUTION-TYPE WEIBULL "
        "SHAPE-PARAMETER 1.1 ;\n"
        "CREATE LONG-TERM-DISTRIBUTION NAME HI1 TEXT 'Three points' DISTRIBUTION-TYPE HISTOGRAM "
        "HISTOGRAM ( 0 1 2 0.8 6 0.2 ) ;\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const auto d = Distributions(folder);
    ASSERT_EQ(d.size(), 2u) << r.out << r.err;
    EXPECT_EQ(support::TrimBlank(d[0].name), "WB1");
    EXPECT_EQ(support::TrimBlank(d[0].type), "Weibull");
    EXPECT_EQ(support::TrimBlank(d[0].text), "Weibull h 1.1");
    EXPECT_FLOAT_EQ(d[0].shape, 1.1f);
    EXPECT_EQ(support::TrimBlank(d[1].name), "HI1");
    EXPECT_EQ(support::TrimBlank(d[1].type), "Histogram");
    EXPECT_EQ(d[1].abscissae, (std::vector<float>{0, 2, 6}));
    EXPECT_EQ(d[1].values, (std::vector<float>{1, 0.8f, 0.2f}));

    // The same name again: one record, now a histogram; the built-in menu does not offer it.
    const ProgramResult again = Session(
        "CREATE LONG-TERM-DISTRIBUTION NAME WB1 TEXT 'Now a histogram' DISTRIBUTION-TYPE HISTOGRAM HISTOGRAM ( 0 5 8 "
        "1 ) ;\n");
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    const auto after = Distributions(folder);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(support::TrimBlank(after[0].type), "Histogram");
    EXPECT_EQ(after[0].abscissae, (std::vector<float>{0, 8}));
    ASSERT_TRUE(WriteFile(folder.File("plain.jnl"), "CREATE LONG-TERM-DISTRIBUTION NAME X ;\nEXIT\n"));
    const ProgramResult hidden = RunProgram(folder.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=plain.jnl"});
    EXPECT_EQ(hidden.status, 1);
}

// Line mode takes a histogram's rows whole: an odd number of values is refused before the command
// and nothing is stored.
TEST_F(DistributionRun, AHistogramWithAnOddNumberOfValuesIsRefused) {
    const ProgramResult odd = Session(
        "CREATE LONG-TERM-DISTRIBUTION NAME ODD DISTRIBUTION-TYPE HISTOGRAM HISTOGRAM ( 0 1 2 0.8 6 0.2 8 0.1 "
        "9 ) ;\n");
    EXPECT_EQ(odd.status, 1) << odd.out << odd.err;
    EXPECT_NE(odd.err.find("Cannot understand"), std::string::npos) << odd.out << odd.err;
    EXPECT_TRUE(Distributions(folder).empty());
}

}  // namespace
}  // namespace kalbro::application::program_test
