// Lines typed into the command field of the main window: an error there is counted and answered
// with hints, and only a long run of errors ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/item_tree/define_lists.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/journal.h"
#include "ui/command_loop/line_mode.h"
#include "ui/item_tree/menu_reader.h"
#include "ui/command_loop/program_entry.h"
#include "ui/command_loop/start_step.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

const std::vector<std::string> kDescription = {
    "TEST:",
    "MenuBar \"# \" {",
    "  PullDownMenu \"Define\" {",
    "    MenuButton \"Values\" {",
    "      DialogBox \"Values\" {",
    "        Integer \"Count\" Ident \"CNT\"",
    "        FinalButtons CbkAcc CBKDumOK Action (\"OK\", \"Cancel\")",
    "      }",
    "    }",
    "  }",
    "}",
};

class CommandField : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetUi();
        KxItemTreeReset();
        ConditionStateReset();
        ListStateReset();
        StartStepReset();
        KxJnlReset();
        LineModeReset();
        DispatchReset();
        KxItemTreeStart();
        MenuItem* bar = KxReadMenuLines(ItemTree().mainWindow, kDescription);
        ASSERT_NE(bar, nullptr);
        Environment().menuBar = bar;
        Environment().root = ItemTree().root;
        KxTtyInit(ItemTree().root);
        LineMode().commandField = 1;
    }
    void TearDown() override { LineModeReset(); }

    // What one typed line shows.
    std::string Type(const std::string& line) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        KxTtyExecLine(line);
        std::string shown = ::testing::internal::GetCapturedStderr();
        return shown + ::testing::internal::GetCapturedStdout();
    }
};

const std::string kHelpHint = "You may use ? or ?? or HELP to get more help.\n";
const std::string kAbortHint = "You may use ? or ?? or HELP to get more help, or .. to abort the command.\n";

TEST_F(CommandField, HintsGrowWithTheErrorsInARowAndAGoodAnswerResetsThem) {
    struct Step {
        const char* line;
        bool error;
        const char* hint;  // null: no hint
    };
    const Step
        steps[] =
            {
                {"NOPE", true, nullptr},     {"NOPE", true, "help"},     {"NOPE", true, "abort"},
                {"NOPE", true, "abort"},     {"DEFINE", false, nullptr}, {"NOPE", true, nullptr},
                {"VALUES X", true, nullptr},  // VALUES is a good answer: X is the first error again
                {"Y", true, "help"},
            };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        const std::string shown = Type(step.line);
        EXPECT_EQ(shown.find("does not match") != std::string::npos || shown.find("is not a") != std::string::npos,
                  step.error)
            << shown;
        EXPECT_EQ(shown.find("INPUT FILE ERROR"), std::string::npos) << shown;
        const bool help = shown.find(kHelpHint) != std::string::npos;
        const bool abort = shown.find(kAbortHint) != std::string::npos;
        EXPECT_EQ(help, step.hint != nullptr && std::string(step.hint) == "help") << shown;
        EXPECT_EQ(abort, step.hint != nullptr && std::string(step.hint) == "abort") << shown;
    }
}

TEST_F(CommandField, MoreThanAThousandErrorsEndTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "w", stdout);
            for (int i = 0; i < 1001; ++i) KxTtyExecLine("NOPE");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1),
        "More than 1000 consecutive errors. Aborts execution.(.|\n)*TO MANY ERRORS  --  FORCED EXIT OF PROGRAM");
}

}  // namespace
}  // namespace kalbro::ui
