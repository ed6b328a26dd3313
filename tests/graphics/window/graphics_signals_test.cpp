// SIGTERM and SIGHUP in a graphics session under the offscreen platform end it as EXIT would:
// with 128 + the signal's number, the model closed (its next opening has no notice of a session
// that died), what the session did before kept, and a run in progress taken back. The signals
// are real ones, sent to the program's own process: while it is idle, and during a run (at the
// run's first progress message).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "common/program_run.h"
#include "ui/window/command_panel.h"
#include "ui/window/main_window.h"
#include "ui/window/scripted_run.h"

namespace kalbro::graphics::window {
namespace {

namespace pt = kalbro::application::program_test;
namespace uw = kalbro::ui::window;

struct SignalCase {
    const char* name;
    int signal;
    int status;
    bool duringRun;
    const char* note;
};

const SignalCase kCases[] = {
    {"TermIdle", SIGTERM, 143, false, "Ended by SIGTERM"},
    {"HangupIdle", SIGHUP, 129, false, "Ended by SIGHUP"},
    {"TermDuringRun", SIGTERM, 143, true, "Ended by SIGTERM"},
    {"HangupDuringRun", SIGHUP, 129, true, "Ended by SIGHUP"},
};

constexpr std::string_view kRunStarted = "Fatigue analysis process:";

int signalToSend = 0;
bool sent = false;

// Every message of the session goes to messages.txt as well as to the message area; the run's
// first progress message sends the signal.
void Hook(std::string_view text) {
    uw::WiMessageAppend(text);
    std::ofstream("messages.txt", std::ios::app) << text << "\n";
    if (!sent && signalToSend != 0 && text.find(kRunStarted) != std::string_view::npos) {
        sent = true;
        ::kill(::getpid(), signalToSend);
    }
}

class GraphicsSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(GraphicsSignals, CloseTheModelAsExitWould) {
    const SignalCase& c = GetParam();
    pt::RunFolder folder(std::string("graphics_signal_") + c.name);
    ASSERT_TRUE(pt::CopyFile(pt::ExampleFile(), folder.File("PANEL.VQN")));
    const std::string setup =
        "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
        "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Panel' ;\n" +
        pt::ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl") +
        "SELECT ELEMENTS ONLY ALL ;\n"
        "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
        "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 "
        "KECCENTRICITY 1.0 KANGULAR 1.0 KLATERAL 1.0 ;\nEXIT\n";
    const pt::ProgramResult made = pt::RunCommands(folder.Path(), "SIG", "NEW", setup);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    signalToSend = c.duringRun ? c.signal : 0;
    static bool duringRun = false;
    static int idleSignal = 0;
    duringRun = c.duringRun;
    idleSignal = c.signal;
    const std::vector<std::function<bool()>> steps{
        uw::testing::Within(60, 81,
                            [] {
                                if (uw::MainWindow().mainWindow == 0) return false;
                                uw::WiMessageHook(&Hook);
                                uw::WiCommandLine(
                                    false, "CREATE WAVE-SPREADING-FUNCTION NAME KEPT TYPE COSINE-POWER POWER 4 ;\n");
                                return true;
                            }),
        [] {
            if (duringRun) {
                uw::WiCommandLine(false, "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n");
                uw::WiCommandLine(false, "SELECT ELEMENTS ONLY ALL ;\n");
                uw::WiCommandLine(false, "RUN FATIGUE-CHECK NAME R1 TEXT 'Signalled run' ;\n");
            } else {
                ::kill(::getpid(), idleSignal);
            }
            return true;
        },
        // The session ends within a few seconds, or the run fails with 77.
        uw::testing::Within(20, 77, [] { return false; })};
    EXPECT_EXIT(
        {
            alarm(240);
            if (std::freopen(folder.File("out.txt").c_str(), "w", stdout) == nullptr) std::_Exit(98);
            uw::testing::RunScripted(folder.Path(), {"/NAME=SIG", "/STATUS=OLD"}, steps);
        },
        ::testing::ExitedWithCode(c.status), c.note);
    const std::string messages = pt::ReadFile(folder.File("messages.txt"));
    if (c.duringRun) {
        EXPECT_NE(messages.find(kRunStarted), std::string::npos) << messages;
        EXPECT_NE(messages.find("Run R1 is interrupted and taken back"), std::string::npos) << messages;
        EXPECT_EQ(messages.find("Run R1 completed."), std::string::npos) << messages;
    }
    // The journal holds what was done before, not the run; the model no run.
    const std::string journal = pt::ReadFile(folder.File("SIG.JNL"));
    EXPECT_EQ(pt::Occurrences(journal, "KEPT"), 1) << journal;
    EXPECT_EQ(pt::Occurrences(journal, "RUN FATIGUE-CHECK"), 0) << journal;
    pt::ModelReader model;
    ASSERT_EQ(model.Open(folder.File("SIG.MOD"), folder.Path()), 0);
    ASSERT_EQ(model.OpenSuperelement(), 0);
    EXPECT_EQ(model.RecordCount("RUN"), 0);
    // Opened again without the notice of a session that died; what was kept is there.
    const pt::ProgramResult again = pt::RunCommands(
        folder.Path(), "SIG", "OLD", "PRINT WAVE-SPREADING-FUNCTION NAME KEPT SPACING 30 ;\nEXIT\n", "again.jnl");
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_FALSE(again.Has("NOT BEEN CLOSED")) << again.out;
    EXPECT_TRUE(again.Has("KEPT")) << again.out;
}

INSTANTIATE_TEST_SUITE_P(Table, GraphicsSignals, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalbro::graphics::window
