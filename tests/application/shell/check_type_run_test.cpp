// The check-type selection and the stress-block defaults through the built program. The menu
// keeps them hidden, so the runs use a menu file made from the built-in text without the
// conditions that hide them; with the built-in menu the commands are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/settings_store.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

// The built-in menu text without the conditions of the deterministic items.
std::string OfferedMenu() {
    // Builds the menu line by line: a line that carries one of four markers loses its hiding
    // conditions, and every other line goes through unchanged, even if it holds the same condition
    // text.
    std::string text;
    // Each line is taken by value, so the erasing below works on a copy.
    for (std::string line : ui::KxBuiltInFrameText()) {
        const bool ours = line.find("Fatigue Check Type") != std::string::npos ||
                          line.find("SBM ") != std::string::npos || line.find("KBCLCOM") != std::string::npos ||
                          line.find("\"Deterministic\"") != std::string::npos;
        if (ours) {
            // Each condition is cut with its leading space, so the text on both sides keeps its
            // spacing: A IfState "NotUsed" B becomes A B. One line may lose several different
            // conditions, but only the first occurrence of each.
            for (const std::string& cut : {std::string(" IfState \"NotUsed\""), std::string(" IfAppState \"TIMEH\""),
                                           std::string(" IfAppState (\"AUTO\", \"STOCHASTIC\")"),
                                           std::string(" IfAppState (\"AUTO\", \"DETERMINISTIC\")")}) {
                const auto at = line.find(cut);
                // erase throws std::out_of_range when given npos, so a line without this condition
                // must skip it.
                if (at != std::string::npos) line.erase(at, cut.size());
            }
        }
        text += line + "\n";
    }
    return text;
}

// A real setting of the model a ModelReader has open.
float RealSetting(std::string_view key) {
    // If the read leaves value untouched, -1 comes back, which matches neither the 1.5 nor the 7.0
    // expected by the test.
    float value = -1.0f;
    // The call names no reader, so the caller must keep its ModelReader open around it.
    database::DAGERC(key, value);
    return value;
}

// Ends with a newline so that further commands can be appended directly. It needs PANEL.VQN in the
// session's folder.
const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

// Each test gets its own folder, while the Run calls within one test share it. That is how a run
// with status OLD finds the M.MOD left by an earlier run with NEW.
class CheckTypeRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
        ASSERT_TRUE(WriteFile(run.File("offered.mnu"), OfferedMenu()));
    }
    // Replaces commands.jnl on each call and waits for the program's result. With offered false
    // the menu argument is left out, so the built-in menu applies.
    ProgramResult Run(const std::string& status, const std::string& commands, bool offered = true) {
        WriteFile(run.File("commands.jnl"), commands);
        std::vector<std::string> args = {"/NAME=M", "/STATUS=" + status, "/COMMAND-FILE=commands.jnl"};
        if (offered) args.insert(args.begin(), "/MENUFILE='" + run.File("offered.mnu") + "'");
        return RunProgram(run.Path(), args);
    }
    RunFolder run{"check_type"};
};

}  // namespace

TEST_F(CheckTypeRun, SettingsPersistAndTheStochasticCheckComesBack) {
    const ProgramResult r = Run("NEW", kTransfer +
                                           "SELECT FATIGUE-CHECK-TYPE DETERMINISTIC STRESS-BLOCK-MAX-STRESS\n"
                                           "DEFINE SBM-DEFAULT-PARAMETERS 1.5 7.0 ;\n"
                                           "DEFINE SBM-NUMBER-OF-STRESS-BLOCKS 25 ;\n"
                                           "EXIT\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Fatigue check type is set to ........ : SBM_DETERMINISTIC")) << r.out;
    EXPECT_TRUE(r.Has("Fatigue check method is set to ...... : Stress Block Max Stress")) << r.out;
    {
        // This block ends the reader's life before the next Run opens the same M.MOD from a child
        // process.
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("FATIGUE CHECK"), "SBM_DETERMINISTIC");
        EXPECT_EQ(model.Setting("FATIGUE CHK METH"), "Stress Block Max Stress");
        // 1.5 and 7.0 are exact in binary floating point, so plain equality is enough here.
        EXPECT_EQ(RealSetting("WEIBULL SHAPE PA"), 1.5f);
        EXPECT_EQ(RealSetting("WEIBULL NUM CYCLE"), 7.0f);
        // 25 differs from the default of 20 checked after reopening, so it can only come from the
        // DEFINE command.
        EXPECT_EQ(model.IntegerSetting("NUM STRESS BLCKS"), 25);
    }
    // The reopened model keeps them; the stochastic item sets the stochastic check again.
    const ProgramResult again = Run("OLD", "SELECT FATIGUE-CHECK-TYPE STOCHASTIC\nEXIT\n");
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(again.Has("Fatigue check type is set to ........ : STOCHASTIC")) << again.out;
    EXPECT_TRUE(again.Has("Fatigue check method is set to ...... : NONE")) << again.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("FATIGUE CHECK"), "STOCHASTIC");
    EXPECT_EQ(model.Setting("FATIGUE CHK METH"), "NONE");
    // Going back to the stochastic check resets the method to NONE but leaves these two parameters
    // as they were defined.
    EXPECT_EQ(RealSetting("WEIBULL SHAPE PA"), 1.5f);
    EXPECT_EQ(RealSetting("WEIBULL NUM CYCLE"), 7.0f);
    // The number of stress blocks is defined to return to its default at every opening.
    EXPECT_EQ(model.IntegerSetting("NUM STRESS BLCKS"), 20);
}

TEST_F(CheckTypeRun, BadInputFailsTheCommandFileAndChangesNothing) {
    struct Case {
        const char* name;
        const char* command;
        bool offered;
        const char* message;
    };
    const Case table[] = {
        {"a number of blocks that is no integer", "DEFINE SBM-NUMBER-OF-STRESS-BLOCKS abc ;\n", true, ""},
        {"the None item", "SELECT FATIGUE-CHECK-TYPE NONE\n", true,
         "Callback to S/R SetDetMethod_Int is illegal. Action code:"},
        {"the hidden command with the built-in menu",
         "SELECT FATIGUE-CHECK-TYPE DETERMINISTIC STRESS-BLOCK-MAX-STRESS\n", false,
         "Input: FATIGUE-CHECK-TYPE does not match alternative list"},
    };
    // The check type a transfer leaves.
    ASSERT_EQ(Run("NEW", kTransfer + "EXIT\n").status, 0);
    // The expected check type is read from a model that had only the transfer, so the cases
    // compare against the program's own result and not a fixed text.
    std::string transferred;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        transferred = model.Setting("FATIGUE CHECK");
    }
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own folder with status NEW, so nothing left by an earlier case
        // can affect it. The fixture's Run works only in the shared folder, hence the arguments
        // are built here again.
        RunFolder fresh{"check_type_bad"};
        ASSERT_TRUE(CopyFile(ExampleFile(), fresh.File("PANEL.VQN")));
        ASSERT_TRUE(WriteFile(fresh.File("offered.mnu"), OfferedMenu()));
        // The transfer comes first, so the bad command meets a model that already has its
        // settings.
        WriteFile(fresh.File("commands.jnl"), kTransfer + c.command + "EXIT\n");
        std::vector<std::string> args = {"/NAME=M", "/STATUS=NEW", "/COMMAND-FILE=commands.jnl"};
        if (c.offered) args.insert(args.begin(), "/MENUFILE='" + fresh.File("offered.mnu") + "'");
        const ProgramResult r = RunProgram(fresh.Path(), args);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        // Both streams are searched, so the test does not depend on which one carries the message.
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
        ModelReader model;
        // The model must still open after a session that ended with status 1.
        ASSERT_EQ(model.Open(fresh.File("M.MOD"), fresh.Path()), 0);
        EXPECT_EQ(model.Setting("FATIGUE CHECK"), transferred);
        EXPECT_EQ(model.Setting("FATIGUE CHK METH"), "NONE");
    }
}
}  // namespace kalbro::application::program_test
