// The environment dialogs the menu keeps hidden, reached with a menu file made from the
// built-in text with their hiding conditions removed: Assign Individual Wave on the shipped
// example, which is a frequency-domain model without deterministic wave directions.
#include <gtest/gtest.h>

#include <string>

#include "common/program_run.h"
#include "ui/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

// The built-in menu description with the hidden environment dialogs offered.
std::string MenuWithHiddenDefinitions() {
    std::string text;
    for (std::string line : ui::KxBuiltInFrameText()) {
        if (line.find("MenuButton \"Individual Wave\"") != std::string::npos) {
            const std::string hidden = " IfState \"NotUsed\"";
            const std::size_t at = line.find(hidden);
            if (at != std::string::npos) line.erase(at, hidden.size());
        }
        text += line + "\n";
    }
    return text;
}

TEST(HiddenDefinitions, IndividualWavesNeedADeterministicModel) {
    RunFolder run("hiddendefs");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    ASSERT_TRUE(WriteFile(run.File("menu.txt"), MenuWithHiddenDefinitions()));
    ASSERT_TRUE(WriteFile(run.File("waves.jnl"),
                          "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                          "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
                          "ASSIGN INDIVIDUAL-WAVE DIRECTION 0 DISTRIBUTION LINEAR TOTAL 1E8 ;\n"
                          "EXIT\n"));
    const ProgramResult r =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", "/COMMAND-FILE=waves.jnl", "/MENUFILE=menu.txt"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(r.Has("No deterministic wave directions exist")) << r.out;

    // The built-in menu itself does not offer the command.
    ASSERT_TRUE(WriteFile(run.File("again.jnl"), "ASSIGN INDIVIDUAL-WAVE DIRECTION 0 ;\nEXIT\n"));
    const ProgramResult hidden = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=again.jnl"});
    EXPECT_EQ(hidden.status, 1);
    EXPECT_NE(hidden.err.find("INDIVIDUAL-WAVE does not match alternative list"), std::string::npos) << hidden.err;
}

}  // namespace
}  // namespace kalbro::application::program_test
