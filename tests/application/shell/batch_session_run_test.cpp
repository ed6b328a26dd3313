// Line-mode sessions as scripts and batch systems run them: commands piped in after a long print,
// one session per model, the usage text, signals sent to a running session, and a results file
// whose header is damaged. Each session is the built program in a child process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

// The transfer, the sea and the element data of a stochastic check; the run itself follows.
std::string CheckSetup() {
    return "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
           "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Panel' ;\n" +
           ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl") +
           "SELECT ELEMENTS ONLY ALL ;\n"
           "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
           "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 "
           "KANGULAR 1.0 KLATERAL 1.0 ;\n";
}

// A run of the session's own: long enough to be signalled after its first progress report.
const std::string kRun =
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "RUN FATIGUE-CHECK NAME R1 TEXT 'Signalled run' ;\n";
constexpr const char* kRunStarted = "Fatigue analysis process:";
constexpr const char* kNotClosed = "NOT BEEN CLOSED";
constexpr const char* kNoRuns = "No Runs exist.";

// A model of a 720-shell panel with its check data, made once and copied for each test.
class BatchSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        made_ = new RunFolder("batch_model");
        interface_file::PanelParameters panel;
        panel.nx = 24;
        panel.ny = 24;
        ASSERT_EQ(WritePanelKinds(made_->Path(), "PANEL", panel, interface_file::kPanelVqn), 0);
        const ProgramResult r = RunCommands(made_->Path(), "CHECK", "NEW", CheckSetup() + "EXIT\n");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
    }
    static void TearDownTestSuite() {
        delete made_;
        made_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(made_, nullptr);
        for (const char* name : {"PANEL.VQN", "CHECK.MOD", "CHECK.JNL"})
            ASSERT_TRUE(CopyFile(made_->File(name), run_.File(name))) << name;
    }
    // A session that prints the runs of the model and ends.
    ProgramResult Reopen() { return RunCommands(run_.Path(), "CHECK", "OLD", "PRINT RUN\nEXIT\n", "reopen.jnl"); }
    std::int32_t RunRecords() {
        ModelReader reader;
        if (reader.Open(run_.File("CHECK.MOD"), run_.Path()) != 0 || reader.OpenSuperelement() != 0) return -1;
        return reader.RecordCount("RUN");
    }
    static RunFolder* made_;
    RunFolder run_{"batch"};
};
RunFolder* BatchSession::made_ = nullptr;

// ---------------------------------------------------------------- piped commands

// A print of many pages with standard input not a terminal: no page-end question, so the
// commands after it are all read as commands.
struct PipedCase {
    const char* name;
    const char* after;  // the line after the ten commands
    int status;
};
const PipedCase kPipedCases[] = {
    {"AllRun", "EXIT\n", 0},
    {"FailingCommandEnds",
     "ASSIGN NO-SUCH-THING ;\nCREATE WAVE-SPREADING-FUNCTION NAME AFTERRUN TYPE COSINE-POWER "
     "POWER 2 ;\nEXIT\n",
     1},
};

class PipedCommands : public ::testing::TestWithParam<PipedCase> {};

TEST_P(PipedCommands, AfterALongPrint) {
    RunFolder run("batch_piped");
    std::string input = "PRINT SN-CURVE NAME * ;\n";
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "SPR" + std::to_string(k);
        input += "CREATE WAVE-SPREADING-FUNCTION NAME " + name + " TYPE COSINE-POWER POWER " + std::to_string(2 * k) +
                 " ;\nPRINT WAVE-SPREADING-FUNCTION NAME " + name + " SPACING 30 ;\n";
    }
    input += GetParam().after;
    const ProgramResult r = RunProgram(run.Path(), {"/NAME=PIPED", "/STATUS=NEW"}, input);
    EXPECT_EQ(r.status, GetParam().status) << r.out << r.err;
    EXPECT_FALSE(r.Has("Give print option?")) << r.out;
    EXPECT_GT(static_cast<int>(Lines(r.out).size()), 200);
    // Each print of the ten commands shows its own function.
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(r.Has("SPR" + std::to_string(k))) << k;
    const std::string journal = ReadFile(run.File("PIPED.JNL"));
    EXPECT_EQ(Occurrences(journal, "PRINT WAVE-SPREADING-FUNCTION"), 5) << journal;
    EXPECT_EQ(Occurrences(journal, "AFTERRUN"), 0);
    if (GetParam().status != 0) {
        EXPECT_NE(r.err.find("INPUT FILE ERROR"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(r.Has("END OF INPUT"));
}

INSTANTIATE_TEST_SUITE_P(Table, PipedCommands, ::testing::ValuesIn(kPipedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the usage text

class UsageText : public ::testing::TestWithParam<const char*> {};

TEST_P(UsageText, PrintedWithoutASession) {
    RunFolder run("batch_usage");
    const ProgramResult r = RunProgramAsGiven(run.Path(), {GetParam()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const char* part : {"Usage: kalbro", "-L", "/COMMAND-FILE=", "/STATUS=NEW|OLD", "KALBRO_CACHE_WORDS",
                             "QT_QPA_PLATFORM", "Exit status"})
        EXPECT_TRUE(r.Has(part)) << part << "\n" << r.out;
    for (const char* part : {"Unknown option", "Database File Prefix?", "Plotra", "END OF INPUT"})
        EXPECT_FALSE(r.Has(part)) << part;
    // Nothing written: no model file, no message log, no journal.
    EXPECT_TRUE(fs::is_empty(run.Path()));
}

INSTANTIATE_TEST_SUITE_P(Table, UsageText, ::testing::Values("-h", "--help", "/HELP"), [](const auto& info) {
    return std::string(info.index == 0 ? "Short" : info.index == 1 ? "Long" : "Slash");
});

// ---------------------------------------------------------------- one session per model

TEST_F(BatchSession, SecondSessionIsRefusedWhileTheFirstRuns) {
    ProgramResult second, secondNew;
    int firstPid = 0;
    WatchedRun watch;
    watch.anchor = kRunStarted;
    watch.keepInputOpen = true;  // the first session holds the model until its input ends
    watch.atAnchor = [&](int pid) {
        firstPid = pid;
        second = RunCommands(run_.Path(), "CHECK", "OLD",
                             "SELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME RA ;\nEXIT\n", "second.jnl");
        secondNew = RunCommands(run_.Path(), "CHECK", "NEW", "EXIT\n", "second_new.jnl");
    };
    const ProgramResult first = RunCommandsWatched(run_.Path(), "CHECK", "OLD", kRun, watch);
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_TRUE(first.Has("Run R1 completed.")) << first.out;
    const std::string refusal =
        "Model CHECK.MOD is in use by another KALBRO session (process " + std::to_string(firstPid) + ").";
    for (const ProgramResult* r : {&second, &secondNew}) {
        EXPECT_EQ(r->status, 1) << r->out << r->err;
        EXPECT_TRUE(r->Has(refusal)) << r->out;
        EXPECT_FALSE(r->Has("An error occured during initialization")) << r->out;
    }
    EXPECT_FALSE(fs::exists(run_.File("CHECK.MOD.bak")));  // the NEW session kept nothing aside
    const std::string journal = ReadFile(run_.File("CHECK.JNL"));
    EXPECT_EQ(Occurrences(journal, "NAME RA"), 0) << journal;
    // The first session's run is on the model.
    const ProgramResult reopened = Reopen();
    EXPECT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_FALSE(reopened.Has(kNoRuns)) << reopened.out;
    EXPECT_FALSE(reopened.Has(kNotClosed));
    EXPECT_EQ(RunRecords(), 1);
}

// A refused session writes nothing: the message log of the running session (KALBRO.MLG in the
// folder) keeps its file and its every byte, and the log kept aside before it (.bak) too.
TEST_F(BatchSession, ARefusedSessionLeavesTheRunningSessionsLogAsItIs) {
    struct Seen {
        bool exists = false;
        ino_t inode = 0;
        std::string text;
    };
    const auto see = [&](const char* name) {
        Seen s;
        struct stat info {};
        if (::stat(run_.File(name).c_str(), &info) != 0) return s;
        s.exists = true;
        s.inode = info.st_ino;
        s.text = ReadFile(run_.File(name));
        return s;
    };
    Seen logBefore, bakBefore, logAfter, bakAfter;
    std::vector<ProgramResult> refused;
    WatchedRun watch;
    watch.anchor = "Closing input file:";
    watch.keepInputOpen = true;  // the first session waits at its prompt, its log still
    watch.atAnchor = [&](int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its last line reaches the log
        logBefore = see("KALBRO.MLG");
        bakBefore = see("KALBRO.MLG.bak");
        refused.push_back(RunCommands(run_.Path(), "CHECK", "OLD", "PRINT RUN\nEXIT\n", "second.jnl"));
        refused.push_back(RunCommands(run_.Path(), "CHECK", "NEW", "EXIT\n", "second_new.jnl"));
        logAfter = see("KALBRO.MLG");
        bakAfter = see("KALBRO.MLG.bak");
    };
    const ProgramResult first = RunCommandsWatched(run_.Path(), "CHECK", "OLD", "PRINT RUN\n", watch);
    EXPECT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(refused.size(), 2U) << first.out;
    for (const ProgramResult& r : refused) {
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(r.Has("Model CHECK.MOD is in use by another KALBRO session")) << r.out;
    }
    ASSERT_TRUE(logBefore.exists);
    EXPECT_FALSE(logBefore.text.empty());
    EXPECT_TRUE(logAfter.exists);
    EXPECT_EQ(logAfter.inode, logBefore.inode) << "the running session's log was moved aside";
    EXPECT_EQ(logAfter.text, logBefore.text);
    EXPECT_EQ(bakAfter.exists, bakBefore.exists);
    EXPECT_EQ(bakAfter.inode, bakBefore.inode);
    EXPECT_EQ(bakAfter.text, bakBefore.text);
}

// The lock stays with the session through a step that writes thousands of pages of the model
// file (the file's write-back to the disc started along the way): a second session that comes
// after the transfer of a panel of 2 320 shells is refused.
TEST(SessionLock, HeldThroughATransferOfThousandsOfPages) {
    RunFolder run("batch_lock_pages");
    interface_file::PanelParameters panel;
    panel.nx = 40;
    panel.ny = 50;
    panel.stiffeners = 4;
    ASSERT_EQ(WritePanelKinds(run.Path(), "PANEL", panel, interface_file::kPanelVqn), 0);
    ProgramResult second;
    int firstPid = 0;
    WatchedRun watch;
    watch.anchor = "Current super element is : MODEL";
    watch.keepInputOpen = true;
    watch.atAnchor = [&](int pid) {
        firstPid = pid;
        second = RunCommands(run.Path(), "LOCKED", "OLD", "PRINT SUPERELEMENT\nEXIT\n", "second.jnl");
    };
    const ProgramResult first = RunCommandsWatched(run.Path(), "LOCKED", "NEW",
                                                   "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                                                   "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Panel' ;\n"
                                                   "PRINT SUPERELEMENT\n",
                                                   watch);
    EXPECT_TRUE(first.Has("Number of Elements Transferred....... : 2320")) << first.out;
    ASSERT_GT(firstPid, 0) << first.out;
    EXPECT_EQ(second.status, 1) << second.out << second.err;
    EXPECT_TRUE(
        second.Has("Model LOCKED.MOD is in use by another KALBRO session (process " + std::to_string(firstPid) + ")."))
        << second.out;
    // The first session's transfer is on the model.
    const ProgramResult reopened = RunCommands(run.Path(), "LOCKED", "OLD", "PRINT SUPERELEMENT\nEXIT\n", "reopen.jnl");
    EXPECT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_TRUE(reopened.Has("Current super element is : MODEL")) << reopened.out;
}

TEST_F(BatchSession, LockOfAKilledSessionDiesWithIt) {
    const ProgramResult killed = RunCommandsKilled(run_.Path(), "CHECK", "OLD", kRun, kRunStarted, 200);
    EXPECT_EQ(killed.signal, SIGKILL) << killed.out;
    const ProgramResult reopened = Reopen();
    EXPECT_EQ(reopened.status, 0) << reopened.out << reopened.err;
    EXPECT_TRUE(reopened.Has(kNotClosed)) << reopened.out;
    EXPECT_FALSE(reopened.Has("in use by another")) << reopened.out;
    EXPECT_TRUE(reopened.Has(kNoRuns)) << reopened.out;
}

// ---------------------------------------------------------------- signals

// A signal during a run: the run is taken back, the session ends as EXIT would (the model closed
// cleanly, what the session did before the run kept), with 128 + the signal's number.
struct SignalCase {
    const char* name;
    int signal;
    int status;
    const char* note;
};
const SignalCase kSignalCases[] = {
    {"Term", SIGTERM, 143, "Ended by SIGTERM"},
    {"Hangup", SIGHUP, 129, "Ended by SIGHUP"},
    {"InterruptInACommandFile", SIGINT, 130, "Interrupted by SIGINT"},
};

class SignalledRun : public BatchSession, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalledRun, TakesTheRunBackAndClosesTheModel) {
    const SignalCase& c = GetParam();
    WatchedRun watch;
    watch.anchor = kRunStarted;
    watch.mergeErrors = true;
    watch.atAnchor = [&](int pid) { ::kill(pid, c.signal); };
    const std::string commands = "CREATE WAVE-SPREADING-FUNCTION NAME KEPT TYPE COSINE-POWER POWER 4 ;\n" + kRun +
                                 "CREATE WAVE-SPREADING-FUNCTION NAME AFTERRUN TYPE COSINE-POWER POWER 6 ;\nEXIT\n";
    const ProgramResult r = RunCommandsWatched(run_.Path(), "CHECK", "OLD", commands, watch);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_TRUE(r.Has(c.note)) << r.out;
    EXPECT_TRUE(r.Has("Run R1 is interrupted and taken back")) << r.out;
    EXPECT_FALSE(r.Has("Run R1 completed.")) << r.out;
    EXPECT_FALSE(r.Has("Fatigue check completed")) << r.out;
    EXPECT_FALSE(r.Has("INPUT FILE ERROR")) << r.out;
    EXPECT_TRUE(r.Has("Your KALBRO session is terminated")) << r.out;
    // The run is not in the journal; the commands before it are.
    const std::string journal = ReadFile(run_.File("CHECK.JNL"));
    EXPECT_EQ(Occurrences(journal, "RUN FATIGUE-CHECK"), 0) << journal;
    EXPECT_EQ(Occurrences(journal, "KEPT"), 1) << journal;
    EXPECT_EQ(Occurrences(journal, "AFTERRUN"), 0) << journal;
    EXPECT_EQ(RunRecords(), 0);
    // Reopened without the notice of a session that died, without the run; the name is free.
    const ProgramResult again =
        RunCommands(run_.Path(), "CHECK", "OLD",
                    "PRINT WAVE-SPREADING-FUNCTION NAME KEPT SPACING 30 ;\n" + kRun + "EXIT\n", "again.jnl");
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_FALSE(again.Has(kNotClosed)) << again.out;
    EXPECT_TRUE(again.Has("Run R1 completed.")) << again.out;
    EXPECT_EQ(RunRecords(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SignalledRun, ::testing::ValuesIn(kSignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl-C typed at a terminal during a run: the run is taken back and the prompt comes again; the
// session goes on, and a long print there still stops at its page ends.
TEST_F(BatchSession, InterruptAtATerminalTakesTheRunBackAndPromptsAgain) {
    TerminalSession session(run_.Path(), {"/NAME=CHECK", "/STATUS=OLD"});
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.ReadUntil("Current Graphics Device")) << session.Out();
    session.Type(kRun);
    ASSERT_TRUE(session.ReadUntil(kRunStarted)) << session.Out();
    ::kill(session.Pid(), SIGINT);
    ASSERT_TRUE(session.ReadUntil("Interrupted: the command is dropped.")) << session.Out();
    const std::size_t after = session.Out().size();
    session.Type("PRINT RUN\n");
    ASSERT_TRUE(session.ReadUntil("Print Run finished", after)) << session.Out();
    session.Type("PRINT SN-CURVE NAME * ;\n");
    ASSERT_TRUE(session.ReadUntil("Give print option?", after)) << session.Out();
    session.Type("END\nEXIT\n");
    EXPECT_EQ(session.Finish(), 0) << session.Out();
    const std::string tail = session.Out().substr(after);
    EXPECT_NE(tail.find(kNoRuns), std::string::npos) << tail;
    EXPECT_NE(session.Out().find("Run R1 is interrupted and taken back"), std::string::npos);
    EXPECT_EQ(session.Out().find("INPUT FILE ERROR"), std::string::npos);
    EXPECT_EQ(RunRecords(), 0);
    EXPECT_FALSE(Reopen().Has(kNotClosed));
}

// A closed terminal while the session waits for its next command: the session ends as EXIT.
TEST_F(BatchSession, HangupAtThePromptClosesTheSession) {
    WatchedRun watch;
    watch.anchor = "Print Run finished";
    watch.keepInputOpen = true;
    watch.mergeErrors = true;
    watch.atAnchor = [](int pid) {
        // Let the session reach its prompt and wait there.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, SIGHUP);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    const ProgramResult r = RunCommandsWatched(run_.Path(), "CHECK", "OLD", "PRINT RUN\n", watch);
    EXPECT_EQ(r.status, 129) << r.out;
    EXPECT_TRUE(r.Has("Ended by SIGHUP")) << r.out;
    EXPECT_FALSE(r.Has("END OF INPUT")) << r.out;
    const ProgramResult reopened = Reopen();
    EXPECT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_FALSE(reopened.Has(kNotClosed)) << reopened.out;
}

// ---------------------------------------------------------------- a damaged results file

TEST(DamagedResultsHeader, IsNamedAsNotAResultsFile) {
    RunFolder run("batch_header");
    ASSERT_EQ(WritePanelKinds(run.Path(), "PANEL", SmallPanel(), interface_file::kPanelVqn), 0);
    {
        std::fstream file(run.File("PANEL.VQN"), std::ios::in | std::ios::out | std::ios::binary);
        std::mt19937 random(20270101u);
        file.seekp(16);
        for (int i = 0; i < 64; ++i) file.put(static_cast<char>(random() & 0xFF));
    }
    const ProgramResult r =
        RunCommands(run.Path(), "HEADER", "NEW", "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\nEXIT\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.Has("PANEL.VQN is not a results interface file: its ")) << r.out;
    EXPECT_FALSE(r.Has("cannot be found")) << r.out;
    // A file that is not there is still reported as not found.
    const ProgramResult missing =
        RunCommands(run.Path(), "MISSING", "NEW", "FILE OPEN NAME NOSUCH FORMAT VQN-DIRECT-ACCESS ;\nEXIT\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.Has("Results file cannot be found")) << missing.out;
    EXPECT_FALSE(missing.Has("is not a results interface file")) << missing.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
