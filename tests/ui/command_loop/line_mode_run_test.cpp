// Line-mode runs of the whole program: each run is a child process (the program ends by exiting),
// with standard input from a script and standard output into a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "ui/callbacks/application_stand_ins.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/command_loop/program_entry.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

// Test routine: prints its action text and the exchange buffer.
void TSTCMD(std::span<char> text, int& status) {
    // Calls takes the lines after the action text as the buffer listing, so the order in the file
    // matters; the flushes here and below push out each piece before the next one is written.
    std::fflush(stdout);
    // The action text comes as a character span that may end in blanks. Those are trimmed, and the
    // copy into a string supplies the terminating null that %s needs.
    std::printf("TSTCMD(%s)\n", std::string(support::TrimBlankRight({text.data(), text.size()})).c_str());
    std::fflush(stdout);
    KxAiSelect();
    BfBufWrite(nullptr);
    std::fflush(stdout);
    // Zero reports success. TSTFAIL differs from this routine mainly in answering 1, which lets
    // the tests see what a refused callback does to a command.
    status = 0;
}

void TSTFAIL(std::span<char> text, int& status) {
    std::printf("TSTFAIL(%s)\n", std::string(support::TrimBlankRight({text.data(), text.size()})).c_str());
    std::fflush(stdout);
    // What a 1 leads to depends on where the routine hangs: as an update or accept routine it ends
    // the run with status 1, as a fill routine it drops the command and the run goes on.
    status = 1;
}

// Switches the journal to the path of the dialog.
void TSTJNL(std::span<char> text, int& status) {
    (void)text;
    // PATH is the Ident of the dialog's field. Its text is handed on under JnlFilename, and the
    // journal is switched as a result of these two values being in the exchange buffer when the
    // routine returns.
    BfText path;
    KxAiGetTxt("PATH", path);
    KxAiPutTxt("JnlFilename", path);
    KxAiPutInt("JnlOverwrite", 1);
    status = 0;
}

// Journals the dialog's line instead of the command typed.
void TSTREP(std::span<char> text, int& status) {
    (void)text;
    // LINE goes into the journal as it stands. The replacement need not resemble the typed
    // command, so a test can tell the two apart by their numbers.
    BfText line;
    KxAiGetTxt("LINE", line);
    KxAiPutTxt("JnlTextReplace", line);
    status = 0;
}

// The user presses OK of the Values dialog while the typed command is unfinished, as the front
// end would hand it over.
void TSTPRESS(std::span<char> text, int& status) {
    (void)text;
    // The walk covers two levels, the pull-down menus of the bar and the buttons in each, and
    // takes the child of the button labelled Values, which is its dialog. The pointer stays null
    // when there is no such button.
    MenuItem* values = nullptr;
    for (MenuItem* m = Environment().menuBar->child; m != nullptr && values == nullptr; m = m->next)
        for (MenuItem* b = m->child; b != nullptr; b = b->next)
            if (!b->label.empty() && b->label[0] == "Values") values = b->child;
    // The push buttons sit one level below the dialog's own items, so this is a nested walk again.
    // The label is compared with its two blanks on either side; "OK" alone would not match. A null
    // dialog makes the loop run zero times.
    MenuItem* ok = nullptr;
    for (MenuItem* c = values != nullptr ? values->child : nullptr; c != nullptr && ok == nullptr; c = c->next)
        for (MenuItem* b = c->child; b != nullptr; b = b->next)
            if (b->type == kPushButton && !b->label.empty() && b->label[0] == "  OK  ") ok = b;
    // -99 marks a button that was not found. It shows up in the printed line, so a changed menu
    // fails the test's search for "-> 1" and cannot pass for a refusal.
    int refused = ok != nullptr ? KxItemActivate(0, ok) : -99;
    std::printf("TSTPRESS(%s) -> %d\n", std::string(support::TrimBlankRight({text.data(), text.size()})).c_str(),
                refused);
    std::fflush(stdout);
    status = 0;
}

// The user cancels a pick while the dialog is open.
void TSTCANCEL(std::span<char> text, int& status) {
    std::printf("TSTCANCEL(%s)\n", std::string(support::TrimBlankRight({text.data(), text.size()})).c_str());
    std::fflush(stdout);
    // The flag is set from the dialog's update routine, that is, after the dialog has opened and
    // before its accept, which is the moment the cancelled-pick case needs.
    Dispatch().pickCancel = 1;
    status = 0;
}

// Fills the list that the multi-value test picks from. The names are chosen for matching: AB1
// begins just one of them, A* takes A1, AB1C and ABXC, and AB&C* takes the last two of those away
// again, which leaves A1.
void TSTSETS(std::span<char> text, int& status) {
    (void)text;
    const BfText values[] = {std::string("A1"), std::string("AB1C"), std::string("ABXC"), std::string("B2")};
    // The array is passed as a pointer, so the count must be kept equal to its length by hand; the
    // same holds for the two fill routines below.
    KxAiPutTvc("SETS", 4, values);
    status = 0;
}

// The probe lists of the keyword test: names, one of which reads like the item's keyword, and
// the prompts of a PFListBox.
void TSTNAMES(std::span<char> text, int& status) {
    (void)text;
    // NAME equals the label of the list box that uses this list, so the same typed word can be the
    // item's keyword or one of its values.
    const BfText values[] = {std::string("A1"), std::string("A2"), std::string("NAME")};
    KxAiPutTvc("NAMES", 3, values);
    status = 0;
}
void TSTPROMPTS(std::span<char> text, int& status) {
    (void)text;
    // These become the prompts of the parameter list, one value being entered for each: two
    // prompts, so "1.5 2.5" fills the item and the next word belongs to the item after it.
    const BfText prompts[] = {std::string("Alpha"), std::string("Beta")};
    KxAiPutTvc("PAR", 2, prompts);
    status = 0;
}

// Shows which of the environment's own routines are registered once the program runs.
void TSTREG(std::span<char> text, int& status) {
    (void)text;
    // A lookup that yields monostate has found no routine. The names must stay the same as those
    // in BuiltInRoutinesAreRegisteredAtStart, which searches for one "registered" line per name.
    for (const char* name : {"CBKMsgErr", "CBKMsgOK", "CBKDumErr", "CBKDumOK", "KxDebugVisCbk", "KxDebugCbkCbk",
                             "KBINIT", "KBEXIT", "VERSION_0"})
        std::printf("%s %s\n", name,
                    std::holds_alternative<std::monostate>(KxCbkFindRoutine(name)) ? "missing" : "registered");
    std::fflush(stdout);
    status = 0;
}

// Handed to the program as its application initialiser, so it runs inside the child process. The
// names given here are the ones the menu descriptions refer to in CbkFil, CbkUpd and CbkAcc; a new
// test routine must be added here before a menu can call it.
void TestInit() {
    StandInKBRGCB();
    // CallbackTextStatus wraps a routine taking a text span and a status reference into the form
    // that the registry accepts, so all routines registered here share that signature.
    AIRGCB(1, support::CallbackTextStatus(&TSTSETS), "TSTSETS");
    AIRGCB(1, support::CallbackTextStatus(&TSTREG), "TSTREG");
    AIRGCB(1, support::CallbackTextStatus(&TSTNAMES), "TSTNAMES");
    AIRGCB(1, support::CallbackTextStatus(&TSTPROMPTS), "TSTPROMPTS");
    AIRGCB(1, support::CallbackTextStatus(&TSTPRESS), "TSTPRESS");
    AIRGCB(1, support::CallbackTextStatus(&TSTCANCEL), "TSTCANCEL");
    AIRGCB(1, support::CallbackTextStatus(&TSTCMD), "TSTCMD");
    AIRGCB(1, support::CallbackTextStatus(&TSTFAIL), "TSTFAIL");
    AIRGCB(1, support::CallbackTextStatus(&TSTJNL), "TSTJNL");
    AIRGCB(1, support::CallbackTextStatus(&TSTREP), "TSTREP");
}

// The menu used unless a test writes its own. Commands such as DEFINE VALUES, DEFINE REPLACE and
// DEFINE FILL-FAILS in the tests below rely on the items it describes.
const std::string kMenu = std::string(KALBRO_TEST_DATA) + "/line_mode/demo.mnu";

struct Run {
    std::string dir;
    std::string out;
    std::string err;
};

// Fixture around a forked run of the program. A test may set menu and errors, then calls
// RunProgram, which writes the script, lets the child run to its exit and loads the child's
// standard output into output. The journal is read from the folder afterwards. All runs of a test
// share one folder, so a later run can replay or back up the journal of an earlier one.
class LineModeRun : public ::testing::Test {
protected:
    void SetUp() override {
        // In the fast style the forked child goes straight on into the statement, with the
        // parent's variables as they are. The threadsafe style would start the test binary again
        // and repeat the test's body up to that point, including its earlier file writes.
        GTEST_FLAG_SET(death_test_style, "fast");
        dir = testing::TempDir();
    }

    // Runs the program with the arguments and the script; checks the exit status.
    void RunProgram(const std::vector<std::string>& arguments, const std::string& script, int expectedStatus,
                    int kbinitUpd = 0, int kbinitAcc = 0) {
        const std::string in = dir + "/script.txt";
        const std::string out = dir + "/stdout.txt";
        // The stream is a temporary and is closed at the end of this statement, so the script is
        // complete on disk before the child opens it.
        std::ofstream(in) << script;
        // The menu member is read at this point, so a test must assign it before the call. The
        // option -L asks for line mode, and the caller's arguments follow the menu file.
        std::vector<std::string> args{"kalbro", "-L", "/MENUFILE='" + menu + "'"};
        for (const std::string& a : arguments) args.push_back(a);
        EXPECT_EXIT(
            {
                if (std::freopen(in.c_str(), "r", stdin) == nullptr) std::_Exit(99);
                if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
                std::filesystem::current_path(dir);
                StandIns().kbinitUpdateAnswer = kbinitUpd;
                StandIns().kbinitAcceptAnswer = kbinitAcc;
                KxSetApplicationInit(&TestInit);
                std::vector<char*> argv;
                for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
                argv.push_back(nullptr);
                KalbroMain(static_cast<int>(args.size()), argv.data());
                std::_Exit(97);
            },
            ::testing::ExitedWithCode(expectedStatus), errors);
        // Each run overwrites this text, so a test that compares two runs has to keep what it
        // needs from the first one before it starts the second.
        output = testing::ReadFile(out);
    }

    // Gives the three answers of the start step as arguments, so that the script holds commands
    // only. The prefix ends in a slash and the name is appended to it: DEMO leads to the journal
    // DEMO.JNL in the run's folder.
    std::vector<std::string> Prefixed(const std::string& name, const std::string& status = "NEW") {
        return {"/PREFIX='" + dir + "/'", "/NAME=" + name, "/STATUS=" + status};
    }

    // The journal without its dated lines.
    std::string JournalBody(const std::string& path) {
        // The search from position 0 backwards tests for the marker at the very start of a line. A
        // line with a single % is kept, and each kept line gets a newline even if the file lacks
        // the last one.
        std::istringstream in(testing::ReadFile(path));
        std::string line, body;
        while (std::getline(in, line))
            if (line.rfind("%%", 0) != 0) body += line + "\n";
        return body;
    }

    std::string dir;
    std::string output;
    // Begins as the shared demo menu for each test; it keeps a new value for all later runs of the
    // same test, replays included.
    std::string menu = kMenu;
    std::string errors;  // what standard error must show (a regular expression)
};

TEST_F(LineModeRun, StartStepRunsTheModelInitiationAndOpensTheJournal) {
    RunProgram(Prefixed("DEMO"), "EXIT\n", 0);
    std::size_t upd = output.find("STAND-IN KBINIT(Initiate+Upd)");
    std::size_t acc =
        output.find("STAND-IN KBINIT(Initiate+Acc) Prefix=" + dir + "/;Model=DEMO;Device=Unknown;Status=New");
    ASSERT_NE(upd, std::string::npos) << output;
    ASSERT_NE(acc, std::string::npos) << output;
    // The update call must come first, as the accept call works on the answers given after it.
    EXPECT_LT(upd, acc);
    EXPECT_NE(output.find("STAND-IN KBEXIT(Fil+Exit+Acc)"), std::string::npos) << output;
    std::string journal = testing::ReadFile(dir + "/DEMO.JNL");
    // Anchoring at offset 0 demands that the header is the first thing in the file, so a journal
    // that had been appended to an older one would fail.
    EXPECT_EQ(journal.rfind("%% \n%% Opened   : ", 0), 0u) << journal;
    EXPECT_NE(journal.find("\n%% \n%% Closed   : "), std::string::npos) << journal;
    // The start answers came as arguments and leave no trace here; the command that ended the run
    // does.
    EXPECT_EQ(JournalBody(dir + "/DEMO.JNL"), "EXIT\n");
}

TEST_F(LineModeRun, PrefixAloneAnswersNameAndStatusWithDefaults) {
    RunProgram({"/PREFIX='" + dir + "/'"}, "EXIT\n", 0);
    // The name falls back to DEMO and the status to Old, unlike the other runs, which pass NEW
    // explicitly.
    EXPECT_NE(output.find("Model=DEMO;Device=Unknown;Status=Old"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/DEMO.JNL"));
}

// The name given is the keyword of the next item. It must still be taken as the model's name, with
// NEW left over for the status.
TEST_F(LineModeRun, StartAnswersAreTakenInTheirOrderWhateverTheyRead) {
    RunProgram({"/PREFIX='" + dir + "/'", "/NAME=STATUS", "/STATUS=NEW"}, "EXIT\n", 0);
    EXPECT_NE(output.find("Model=STATUS;Device=Unknown;Status=New"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/STATUS.JNL"));
}

TEST_F(LineModeRun, StartAnswersTypedAtThePrompt) {
    // With no arguments the first three script lines answer prefix, name and status in turn. The
    // journal then holds EXIT alone, so typed start answers are not recorded either.
    RunProgram({}, "'" + dir + "/'\nTYPED\nNEW\nEXIT\n", 0);
    EXPECT_NE(output.find("Database File Prefix? / /"), std::string::npos) << output;
    EXPECT_NE(output.find("Model=TYPED;Device=Unknown;Status=New"), std::string::npos) << output;
    EXPECT_EQ(JournalBody(dir + "/TYPED.JNL"), "EXIT\n");
}

// The two dots leave the start step, so the EXIT that follows is not run as a command: no accept
// of KBINIT, no KBEXIT and no journal, yet the exit status is 0.
TEST_F(LineModeRun, StartStepLeftWithoutOkEndsWithoutJournal) {
    RunProgram({}, "..\nEXIT\n", 0);
    EXPECT_EQ(output.find("KBINIT(Initiate+Acc)"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(dir + "/DEMO.JNL"));
    EXPECT_EQ(output.find("KBEXIT"), std::string::npos) << output;
}

// An empty script stands for input that ends without EXIT. The exit routine is run all the same,
// but the journal stays empty because no command was typed.
TEST_F(LineModeRun, EndOfInputEndsWithStatusZero) {
    RunProgram(Prefixed("DEMO"), "", 0);
    EXPECT_NE(output.find("STAND-IN KBEXIT(Fil+Exit+Acc)"), std::string::npos) << output;
    EXPECT_EQ(JournalBody(dir + "/DEMO.JNL"), "");
}

// The session collects values that are hard to write back: doubled quotes, a quoted "..", a quoted
// ";" and a text that contains a shell command. '''x'' !touch p ''y''' stands for 'x' !touch p
// 'y'; if the journal lost the quoting, the replay would create a file p. DEF VAL also checks that
// abbreviated words are accepted.
const char* const kSession =
    "DEFINE VALUES 3 2.5 curvea '''x'' !touch p ''y''' OF 7.5 'note one'\n"
    "% a comment line\n"
    "DEF VAL 2.1e3 1e30 c2 'it''s' on : ( 'a..b' ';' )\n"
    "EXIT\n";

std::string WithDir(std::string text, const std::string& dir) {
    // Each search starts from the beginning of the changed text, and 5 is the length of the
    // marker. The folder's own path must therefore not contain the marker, or the loop would not
    // end.
    for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, dir);
    return text;
}

// The action texts and exchange-buffer listings of TSTCMD, without the dated comment lines.
std::string Calls(const std::string& output) {
    std::istringstream in(output);
    std::string line, calls;
    bool inBuffer = false;
    while (std::getline(in, line)) {
        std::size_t at = line.find("TSTCMD(");
        if (at != std::string::npos) {
            // Taking the line from the match onwards cuts off a prompt printed on the same line,
            // so typed and replayed runs compare equal even where their prompts differ.
            calls += line.substr(at) + "\n";
            inBuffer = true;
            continue;
        }
        // The end marker is tested before the line is collected. From there on lines are skipped
        // until the next TSTCMD, which keeps prompts and other messages out of the result.
        if (line.rfind("% End of data", 0) == 0) inBuffer = false;
        if (inBuffer && !line.empty() && line[0] != '%') calls += line + "\n";
    }
    return calls;
}

TEST_F(LineModeRun, SessionJournalReplaysToTheSameCallsAndJournal) {
    RunProgram(Prefixed("DEMO"), WithDir(kSession, dir), 0);
    // Both texts are kept here because the replay below replaces output.
    const std::string first = Calls(output);
    const std::string journal = JournalBody(dir + "/DEMO.JNL");
    // The expected journal is stored with the folder marker in place of a path, since the folder
    // is known only when the test runs.
    EXPECT_EQ(journal,
              WithDir(testing::ReadFile(std::string(KALBRO_TEST_DATA) + "/line_mode/session.jnl.golden"), dir));
    EXPECT_EQ(WithDir(testing::ReadFile(std::string(KALBRO_TEST_DATA) + "/line_mode/session.calls.golden"), dir),
              first);
    // Replay: ".JNL" is added to the name.
    RunProgram(Prefixed("AGAIN"), "@" + dir + "/DEMO\n", 0);
    // The replayed journal ends in EXIT, so the second run needs no further input. Equal calls
    // show that the values survived being written and read; equal journals show that a replay
    // writes the same text again.
    EXPECT_EQ(Calls(output), first);
    EXPECT_EQ(JournalBody(dir + "/AGAIN.JNL"), journal);
    // The child works in the run's folder, so this is where the command hidden in the quoted value
    // would have left its file.
    EXPECT_FALSE(std::filesystem::exists(dir + "/p")) << "a journal value ran a command";
    // A new run of the first name keeps the first journal as its backup.
    const std::string whole = testing::ReadFile(dir + "/DEMO.JNL");
    // The comparison covers the whole file with its dated lines, so the earlier journal must be
    // renamed or copied unchanged.
    RunProgram(Prefixed("DEMO"), "EXIT\n", 0);
    EXPECT_EQ(testing::ReadFile(dir + "/DEMO.JNL.bak"), whole);
}

// The items that take several values, answered in one command: the journal replays to the same
// calls and repeats itself.
TEST_F(LineModeRun, MultiValueItemsReplayToTheSameCalls) {
    menu = dir + "/multi.mnu";
    // The description is written through a temporary stream, closed at the end of the statement,
    // so the file is complete before the run reads it.
    std::ofstream(menu)
        << "MULTI: QuelmDbs ActTxt \"Initiate\" UpperCase CbkUpd KBINIT CbkAcc KBINIT\n"
           "DefineList \"Sets\" Ident \"SETS\" CbkFil TSTSETS Type \"NAME\"\n"
           "MenuBar \"# \" SetState \"All\" {\n"
           "  PullDownMenu \"Define\" ActTxt \"Def\" {\n"
           "    MenuButton \"Multi\" {\n"
           "      DialogBox \"Multi\" ActTxt \"+Mul\" {\n"
           "        ListBox \"Pick\" Ident \"PCK\" List \"SETS\"\n"
           "        MListBox \"Groups\" Ident \"GRP\" List \"SETS\"\n"
           "        Matrix (\"Table\", \"Height\", \"Mark\") Ident (\"HGT\", \"MRK\") Type (\"REAL\", \"TEXT\")\n"
           "        Selection \"Elements\" Ident \"ELS\" CbkAcc TSTCMD Action (\"Include\", \"Exclude\") {\n"
           "          Name \"Element\" Ident \"ELM\"\n"
           "        }\n"
           "        FinalButtons CbkAcc TSTCMD Action (\"OK\", \"Cancel\")\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "  MenuButton \"Exit\" Line ActTxt \"Fil+Exit\" CbkAcc KBEXIT Exit\n"
           "}\n";
    RunProgram(Prefixed("MULTI"), "DEFINE MULTI AB1 ( A* EXCL AB&C* ) ( 1.5 deck 20 'it''s' ) E12\nEXIT\n", 0);
    const std::string first = Calls(output);
    const std::string journal = JournalBody(dir + "/MULTI.JNL");
    // Names and action words are journalled in full: AB1 became AB1C and EXCL became EXCLUDE. The
    // patterns A* and AB&C* stay patterns, so a replay matches them against the list again.
    EXPECT_EQ(journal, "DEFINE MULTI AB1C ( A* EXCLUDE AB&C* ) ( 1.5 deck 20 'it''s' ) E12\nEXIT\n");
    // One command leads to two calls. E12 presses the Selection with Include, although no action
    // was typed, and the dialog's OK follows at the end.
    for (const char* part : {"TSTCMD(Def+Mul+Include+Acc)", "TSTCMD(Def+Mul+Acc)", " TXT PCK AB1C", " TXT ELM E12"})
        EXPECT_NE(first.find(part), std::string::npos) << part << "\n" << first;
    // Searching from the end picks the listing of the final accept, as the group list may also be
    // shown by the earlier call.
    std::size_t groups = first.rfind(" TVC GRP");
    ASSERT_NE(groups, std::string::npos) << first;
    // The cut runs from the header up to the second newline, which gives the header with its count
    // and the first value. A* takes three names, the exclusion removes AB1C and ABXC, and one is
    // left.
    EXPECT_EQ(first.substr(groups, first.find("\n", first.find("\n", groups) + 1) - groups),
              " TVC GRP     1\n     \"A1\"");
    RunProgram(Prefixed("AGAIN"), "@ '" + dir + "/MULTI.JNL'\n", 0);
    EXPECT_EQ(Calls(output), first);
    EXPECT_EQ(JournalBody(dir + "/AGAIN.JNL"), journal);
}

// The keyword of a multi-value item in front of its values, as for a single value: the item's
// own keyword is taken while it has taken nothing yet; inside "( )" or quoted the word is a value.
// The journal holds the keywords as typed and replays to the same calls.
TEST_F(LineModeRun, KeywordsInFrontOfMultiValueItems) {
    menu = dir + "/keywords.mnu";
    std::ofstream(menu)
        << "KEYS: QuelmDbs ActTxt \"Initiate\" UpperCase CbkUpd KBINIT CbkAcc KBINIT\n"
           "DefineList \"Names\" Ident \"NAMES\" CbkFil TSTNAMES Type \"NAME\"\n"
           "MenuBar \"# \" SetState \"All\" {\n"
           "  PullDownMenu \"Define\" ActTxt \"Def\" {\n"
           "    MenuButton \"MList\" {\n"
           "      DialogBox \"MList\" ActTxt \"+MLi\" {\n"
           "        MListBox \"Name\" Ident \"NAM\" List \"NAMES\"\n"
           "        FinalButtons CbkAcc TSTCMD Action (\"OK\", \"Cancel\")\n"
           "      }\n"
           "    }\n"
           "    MenuButton \"Mat\" {\n"
           "      DialogBox \"Mat\" ActTxt \"+Mat\" {\n"
           "        Name \"Name\" Ident \"NAM\"\n"
           "        RadioBox \"Input\" Ident \"INP\" {\n"
           "          RadioButton \"Probability\" {\n"
           "            Matrix (\"Sea States\", \"Hs\", \"Tz\", \"Probability\") Ident (\"HS\", \"TZ\", \"PRB\")\n"
           "              Type (\"REAL\", \"REAL\", \"REAL\")\n"
           "          }\n"
           "          RadioButton \"Other\"\n"
           "        }\n"
           "        FinalButtons CbkAcc TSTCMD Action (\"OK\", \"Cancel\")\n"
           "      }\n"
           "    }\n"
           "    MenuButton \"Pf\" {\n"
           "      DialogBox \"Pf\" ActTxt \"+Pf\" {\n"
           "        PFListBox \"Parameters\" Ident \"PAR\" Type \"REAL\" CbkFil TSTPROMPTS\n"
           "        TextEdit \"Notes\" Ident \"NOTE\"\n"
           "        FinalButtons CbkAcc TSTCMD Action (\"OK\", \"Cancel\")\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "  MenuButton \"Exit\" Line ActTxt \"Fil+Exit\" CbkAcc KBEXIT Exit\n"
           "}\n";
    // One command typed into a run of its own, with what must come of it. An empty journal marks a
    // command that is to be refused.
    struct Row {
        std::string typed;
        std::string journal;                // the journal's command line ("" when refused)
        std::vector<std::string> expected;  // parts of the calls (accepted) or of the output (refused)
    };
    // The matrix becomes reachable once its radio button is chosen, so the rows that fill it begin
    // with this choice.
    const std::string mat = "DEFINE MAT NAME X INPUT PROBABILITY ";
    // These include the count, the column spacing and the final newline of the listing, so a
    // second value in the list or a different layout would fail the search.
    const std::string kA1 = " TVC NAM     1\n     \"A1\"\n", kName = " TVC NAM     1\n     \"NAME\"\n";
    // In NAME ( A1 ) the first word is the keyword and A1 the value; in ( NAME ) and 'NAME' the
    // same word is the value. Matrix values are taken row by row over three columns: 2 6 0.3 4 8
    // 0.7 makes two rows, so HS holds 2 and 4. The closing ";" is not journalled.
    const std::vector<Row> rows = {
        {"DEFINE MLIST NAME ( A1 ) ;", "DEFINE MLIST NAME ( A1 )", {kA1}},
        {"DEFINE MLIST NAME A1 ;", "DEFINE MLIST NAME A1", {kA1}},
        {"DEFINE MLIST ( A1 ) ;", "DEFINE MLIST ( A1 )", {kA1}},
        {"DEFINE MLIST ( NAME ) ;", "DEFINE MLIST ( NAME )", {kName}},
        {"DEFINE MLIST 'NAME' ;", "DEFINE MLIST 'NAME'", {kName}},
        {mat + "SEA-STATES ( 2 6 0.3 4 8 0.7 ) ;",
         mat + "SEA-STATES ( 2 6 0.3 4 8 0.7 )",
         {"RVC HS     2\n     2\n     4\n"}},
        {mat + "( 2 6 0.3 4 8 0.7 ) ;", mat + "( 2 6 0.3 4 8 0.7 )", {"RVC HS     2\n     2\n     4\n"}},
        {"DEFINE PF PARAMETERS 1.5 2.5 NOTES ( 'line one' 'line two' )",
         "DEFINE PF PARAMETERS 1.5 2.5 NOTES ( 'line one' 'line two' )",
         {"1.5", "2.5", "line two"}},
        // The matrix sits under a button not yet chosen: its keyword is refused there.
        {"DEFINE MAT NAME X SEA-STATES ( 2 6 0.3 ) ;", "", {"Input: SEA-STATES does not match alternative list"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // A refused row uses its first expected text as the pattern for standard error, so such a
        // row needs at least one entry. The run ends with status 1 although an EXIT line follows.
        if (row.journal.empty()) {
            errors = row.expected.front();
            RunProgram(Prefixed("KEYS"), row.typed + "\nEXIT\n", 1);
            // The pattern belongs to the fixture and would otherwise be applied to the remaining
            // rows, whose runs print no such message.
            errors.clear();
            EXPECT_EQ(Calls(output).find("TSTCMD(Def+Mat+Acc)"), std::string::npos) << output;
            continue;
        }
        RunProgram(Prefixed("KEYS"), row.typed + "\nEXIT\n", 0);
        const std::string calls = Calls(output);
        ASSERT_NE(calls.find("TSTCMD(Def+"), std::string::npos) << output;
        for (const std::string& part : row.expected) EXPECT_NE(calls.find(part), std::string::npos) << calls;
        const std::string journal = JournalBody(dir + "/KEYS.JNL");
        EXPECT_EQ(journal, row.journal + "\nEXIT\n");
        // The replay has a model name of its own, so the journal being read is not the one being
        // written.
        RunProgram(Prefixed("AGAIN"), "@ '" + dir + "/KEYS.JNL'\n", 0);
        EXPECT_EQ(Calls(output), calls);
        EXPECT_EQ(JournalBody(dir + "/AGAIN.JNL"), journal);
    }
}

// A value item of a dialog with an update routine of its own: line mode calls it once the value
// is entered, before the next item (a Change dialog loads the name given); an update that fails
// drops the command. The journal replays to the same calls.
TEST_F(LineModeRun, AnItemsUpdateRoutineSeesItsValueBeforeTheNextItem) {
    // The Load and Fail dialogs differ in the routine their Name item calls for its update. One
    // answers 0 and the other 1, so the same typed line shows both outcomes.
    menu = dir + "/update.mnu";
    std::ofstream(menu) << "UPD: QuelmDbs ActTxt \"Initiate\" UpperCase CbkUpd KBINIT CbkAcc KBINIT\n"
                           "MenuBar \"# \" SetState \"All\" {\n"
                           "  PullDownMenu \"Define\" ActTxt \"Def\" {\n"
                           "    MenuButton \"Load\" {\n"
                           "      DialogBox \"Load\" ActTxt \"+Lod\" {\n"
                           "        Name \"Name\" Ident \"NAM\" ActTxt \"+Nam\" CbkUpd TSTCMD\n"
                           "        Text \"Note\" Ident \"NOTE\"\n"
                           "        FinalButtons CbkAcc TSTCMD Action (\"OK\", \"Cancel\")\n"
                           "      }\n"
                           "    }\n"
                           "    MenuButton \"Fail\" {\n"
                           "      DialogBox \"Fail\" ActTxt \"+Fai\" {\n"
                           "        Name \"Name\" Ident \"NAM\" ActTxt \"+Nam\" CbkUpd TSTFAIL\n"
                           "        Text \"Note\" Ident \"NOTE\"\n"
                           "        FinalButtons CbkAcc TSTCMD Action (\"OK\", \"Cancel\")\n"
                           "      }\n"
                           "    }\n"
                           "  }\n"
                           "  MenuButton \"Exit\" Line ActTxt \"Fil+Exit\" CbkAcc KBEXIT Exit\n"
                           "}\n";
    RunProgram(Prefixed("UPD"), "DEFINE LOAD NAME A1 NOTE X ;\nEXIT\n", 0);
    const std::string calls = Calls(output);
    // The action text is built from the texts of menu, dialog and item, which is how the item's
    // update is told from the dialog's accept: Def+Lod+Nam+Upd against Def+Lod+Acc.
    const std::size_t update = calls.find("TSTCMD(Def+Lod+Nam+Upd)"), accept = calls.find("TSTCMD(Def+Lod+Acc)");
    ASSERT_NE(update, std::string::npos) << calls;
    ASSERT_NE(accept, std::string::npos) << calls;
    EXPECT_LT(update, accept);
    // The search is confined to the text between the two calls. The accept's listing holds the
    // name as well and would satisfy a search of the whole text even if the update had seen
    // nothing.
    EXPECT_NE(calls.substr(update, accept - update).find("A1"), std::string::npos) << calls;
    const std::string journal = JournalBody(dir + "/UPD.JNL");
    RunProgram(Prefixed("AGAIN"), "@ '" + dir + "/UPD.JNL'\n", 0);
    EXPECT_EQ(Calls(output), calls);
    EXPECT_EQ(JournalBody(dir + "/AGAIN.JNL"), journal);

    // The failing update ends the run with status 1, and the accept of that dialog must not
    // appear.
    RunProgram(Prefixed("UPD"), "DEFINE FAIL NAME A1 NOTE X ;\nEXIT\n", 1);
    EXPECT_NE(output.find("TSTFAIL(Def+Fai+Nam+Upd)"), std::string::npos) << output;
    EXPECT_EQ(output.find("TSTCMD(Def+Fai+Acc)"), std::string::npos) << output;
}

TEST_F(LineModeRun, BuiltInRoutinesAreRegisteredAtStart) {
    menu = dir + "/reg.mnu";
    std::ofstream(menu) << "REG: QuelmDbs ActTxt \"Initiate\" UpperCase CbkUpd KBINIT CbkAcc KBINIT\n"
                           "MenuBar \"# \" SetState \"All\" {\n"
                           "  MenuButton \"Registered\" Line CbkAcc TSTREG\n"
                           "  MenuButton \"Exit\" Line ActTxt \"Fil+Exit\" CbkAcc KBEXIT Exit\n"
                           "}\n";
    // The check is made by a menu item's routine, so it shows the registry as a command finds it
    // once the start step is over.
    RunProgram(Prefixed("REG"), "REGISTERED\nEXIT\n", 0);
    for (const char* name : {"CBKMsgErr", "CBKMsgOK", "CBKDumErr", "CBKDumOK", "KxDebugVisCbk", "KxDebugCbkCbk",
                             "KBINIT", "KBEXIT", "VERSION_0"})
        EXPECT_NE(output.find(std::string(name) + " registered\n"), std::string::npos) << name << "\n" << output;
}

TEST_F(LineModeRun, CallbacksSwitchAndReplaceTheJournal) {
    // The line with 9 9 is given as a value to REPLACE; it is text for the journal and not a
    // command to run. The second command then moves the journal, and the third shows that
    // recording goes on in the new file.
    RunProgram(Prefixed("DEMO"),
               "DEFINE REPLACE 'DEFINE VALUES 9 9 Z Z ON FAST ( )'\n"
               "DEFINE SWITCH-JOURNAL 'SECOND.JNL'\n"
               "DEFINE VALUES 1 1 A B ON FAST ( )\n"
               "EXIT\n",
               0);
    // Of the two DEFINE commands that ran before the switch took effect, the old journal holds
    // just the substituted line. The switching command itself is recorded in the new one.
    EXPECT_EQ(JournalBody(dir + "/DEMO.JNL"), "DEFINE VALUES 9 9 Z Z ON FAST ( )\n");
    std::string first = testing::ReadFile(dir + "/DEMO.JNL");
    EXPECT_NE(first.find("%% Closed   : "), std::string::npos) << first;
    // The command that switched the journal is the first one of the new journal.
    EXPECT_EQ(JournalBody(dir + "/SECOND.JNL"),
              "DEFINE SWITCH-JOURNAL 'SECOND.JNL'\nDEFINE VALUES 1 1 A B ON FAST ( )\nEXIT\n");
}

TEST_F(LineModeRun, TypedShellCommandRunsOnceAndIsNotJournalled) {
    // The command appends, so a second execution would leave two lines in the file. That is what
    // the check after the replay below would notice.
    RunProgram(Prefixed("DEMO"), "!echo hi >> " + dir + "/x\nEXIT\n", 0);
    EXPECT_EQ(testing::ReadFile(dir + "/x"), "hi\n");
    EXPECT_EQ(JournalBody(dir + "/DEMO.JNL"), "EXIT\n");
    RunProgram(Prefixed("AGAIN"), "@ '" + dir + "/DEMO.JNL'\n", 0);
    EXPECT_EQ(testing::ReadFile(dir + "/x"), "hi\n");
}

struct BadInput {
    // Becomes part of the generated test's name, so it must be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* script;  // @DIR@ is the run's folder
    const char* file;    // contents of @DIR@/cmds.jnl, or null
    int upd, acc;        // answers of the stand-in KBINIT
    // The exit status that the run must end with.
    int status;
    const char* shown;    // expected in standard output, or null
    bool exitRan;         // the exit item's routine ran
    const char* journal;  // the journal body, or null when no journal is checked
};

// GoogleTest finds this by argument-dependent lookup and uses it when it reports a case; without
// it the struct would be printed as raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputRuns : public LineModeRun, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputRuns, EndAsSpecified) {
    const BadInput& c = GetParam();
    // The command file is written before the run, with the folder marker already replaced, since
    // the program itself knows nothing of the marker.
    if (c.file != nullptr) std::ofstream(dir + "/cmds.jnl") << WithDir(c.file, dir);
    RunProgram(Prefixed("DEMO"), WithDir(c.script, dir), c.status, c.upd, c.acc);
    if (c.shown != nullptr) {
        EXPECT_NE(output.find(WithDir(c.shown, dir)), std::string::npos) << output;
    }
    // The comparison works both ways: a case with exitRan false fails if the routine did run.
    EXPECT_EQ(output.find("STAND-IN KBEXIT(Fil+Exit+Acc)") != std::string::npos, c.exitRan) << output;
    // Null and "" differ here. Null skips the check, while an empty text demands a journal without
    // any command.
    if (c.journal != nullptr) {
        EXPECT_EQ(JournalBody(dir + "/DEMO.JNL"), c.journal);
    }
}

// A wrong word or a failing update or accept gives status 1, and the EXIT behind it is not
// journalled though the exit routine runs. A misplaced LOOP or END, "#", ".." and "<<<" drop the
// command and leave status 0. In PartOfAFileThenTheRest the count 1 takes one command from the
// file, a typed command follows, and the bare "@" goes on with the file's EXIT.
// LoopRepeatsTheDialog shows that a loop is journalled as complete commands, without LOOP and END.
const BadInput kBadInputs[] = {
    {"WrongWord", "DEFINE VALUES 1 1 A B ON FAST ( )\nDEFINE NOPE\nEXIT\n", nullptr, 0, 0, 1, nullptr, true,
     "DEFINE VALUES 1 1 A B ON FAST ( )\n"},
    {"WrongWordInFile", "@ '@DIR@/cmds.jnl'\nEXIT\n", "DEFINE VALUES 1 1 A B ON FAST ( )\nDEF NOPE\n", 0, 0, 1,
     "Reading from file: @DIR@/cmds.jnl", true, "DEFINE VALUES 1 1 A B ON FAST ( )\n"},
    {"AcceptAnswersOne", "DEFINE FAIL-ACCEPT :\nEXIT\n", nullptr, 0, 0, 1, "TSTFAIL(Def+Fac+Acc)", true, ""},
    {"AcceptAnswersOneInFile", "@'@DIR@/cmds.jnl'\n", "DEFINE FAIL-ACCEPT :\nEXIT\n", 0, 0, 1, "TSTFAIL(Def+Fac+Acc)",
     true, ""},
    {"UpdateAnswersOne", "DEFINE FAIL-UPDATE\nEXIT\n", nullptr, 0, 0, 1, "TSTFAIL(Def+Fup+Upd)", true, ""},
    {"UpdateAnswersOneInFile", "@ '@DIR@/cmds.jnl'\n", "DEFINE FAIL-UPDATE\n", 0, 0, 1, "TSTFAIL(Def+Fup+Upd)", true,
     ""},
    {"InitiateUpdateTerminates", "EXIT\n", nullptr, -1, 0, 1, "KBINIT(Initiate+Upd)", false, nullptr},
    {"InitiateAcceptTerminates", "EXIT\n", nullptr, 0, -1, 1, "KBINIT(Initiate+Acc)", false, nullptr},
    {"MissingCommandFile", "@ '@DIR@/none'\nEXIT\n", nullptr, 0, 0, 1, "Cannot open file: @DIR@/none.JNL", true, ""},
    {"LoopAtTopIsRefused", "LOOP\nEXIT\n", nullptr, 0, 0, 0,
     "It is not possible to start a LOOP at the top command level", true, "EXIT\n"},
    {"EndWithoutLoop", "DEFINE END\n#\nEXIT\n", nullptr, 0, 0, 0, "No loop is in effect at: DEFINE", true, "EXIT\n"},
    {"Continuation", "DEFINE \\\nVALUES 1 1 A B ON FAST ( )\nEXIT\n", nullptr, 0, 0, 0, ">> ", true,
     "DEFINE VALUES 1 1 A B ON FAST ( )\nEXIT\n"},
    {"HashDropsTheCommand", "DEFINE VALUES 1 # DEFINE VALUES 2 1 A B ON FAST ( )\nEXIT\n", nullptr, 0, 0, 0, nullptr,
     true, "DEFINE VALUES 2 1 A B ON FAST ( )\nEXIT\n"},
    {"DotsAbortTheCommand", "DEFINE VALUES 1 ..\nEXIT\n", nullptr, 0, 0, 0, nullptr, true, "EXIT\n"},
    {"PartOfAFileThenTheRest", "@ '@DIR@/cmds.jnl' 1\nDEFINE VALUES 5 5 E F OFF FAST ( )\n@\n",
     "DEFINE VALUES 1 1 A B ON FAST ( )\nEXIT\n", 0, 0, 0, nullptr, true,
     "DEFINE VALUES 1 1 A B ON FAST ( )\nDEFINE VALUES 5 5 E F OFF FAST ( )\nEXIT\n"},
    {"LoopRepeatsTheDialog", "DEFINE LOOP VALUES 1 1 A B ON FAST ( )\nVALUES 2 2 C D OFF FAST ( )\nEND\nEXIT\n",
     nullptr, 0, 0, 0, nullptr, true, "DEFINE VALUES 1 1 A B ON FAST ( )\nDEFINE VALUES 2 2 C D OFF FAST ( )\nEXIT\n"},
    {"BackDropsTheCommandUnderWay", "DEFINE VALUES 3 1 A B <<<\nDEFINE VALUES 4 1 A B ON FAST ( )\nEXIT\n", nullptr, 0,
     0, 0, nullptr, true, "DEFINE VALUES 4 1 A B ON FAST ( )\nEXIT\n"},
    {"FillAnsweringOneKeepsTheRunGoing", "DEFINE FILL-FAILS #\nDEFINE VALUES 1 1 A B ON FAST ( )\nEXIT\n", nullptr, 0,
     0, 0, "TSTFAIL(", true, "DEFINE VALUES 1 1 A B ON FAST ( )\nEXIT\n"},
    {"DollarStatementFails", "$ sqrt(-1) $ DEFINE\nEXIT\n", nullptr, 0, 0, 0, nullptr, true, "EXIT\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, BadInputRuns, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// Refusals that keep their meaning in a line-mode run: the command concerned is dropped, no
// banner is shown, the next command runs and the run ends with status 0.
struct KeptGoing {
    const char* name;
    // Given without a newline; the test appends it together with the command that must run next.
    const char* command;
    const char* shown;       // in standard output
    // Used as a regular expression, and an empty one checks nothing.
    const char* message;     // in standard error
    const char* journalled;  // what the command leaves in the journal
};

class KeptGoingRuns : public LineModeRun, public ::testing::WithParamInterface<KeptGoing> {};

TEST_P(KeptGoingRuns, NextCommandRuns) {
    const KeptGoing& c = GetParam();
    menu = dir + "/kept.mnu";
    // The demo menu is cut before its last Exit button, the Other menu is inserted, and the Exit
    // button and closing brace are written again. Keeping the demo part matters: TSTPRESS looks
    // for its Values dialog, and the following command uses it.
    std::ofstream(menu) << testing::ReadFile(kMenu).substr(
                               0, testing::ReadFile(kMenu).rfind("  MenuButton \"Exit\" Line")) +
                               "  PullDownMenu \"Other\" ActTxt \"Oth\" {\n"
                               "    MenuButton \"Press\" {\n"
                               "      DialogBox \"Press\" ActTxt \"+Prs\" CbkUpd TSTPRESS {\n"
                               "        Integer \"Value\" Ident \"VAL\" Default \"1\"\n"
                               "        FinalButtons CbkAcc TSTCMD Action (\"OK\", \"Cancel\")\n"
                               "      }\n"
                               "    }\n"
                               "    MenuButton \"Pick\" {\n"
                               "      DialogBox \"Pick\" ActTxt \"+Pck\" CbkUpd TSTCANCEL {\n"
                               "        Integer \"Value\" Ident \"VAL\" Default \"1\"\n"
                               "        FinalButtons CbkAcc TSTCMD Action (\"OK\", \"Cancel\")\n"
                               "      }\n"
                               "    }\n"
                               "  }\n"
                               "  MenuButton \"Exit\" Line ActTxt \"Fil+Exit\" CbkAcc KBEXIT Exit\n"
                               "}\n";
    errors = c.message;
    RunProgram(Prefixed("KEPT"), std::string(c.command) + "\nDEFINE VALUES 2 1 A B ON FAST ( )\nEXIT\n", 0);
    EXPECT_NE(output.find(c.shown), std::string::npos) << output;
    // Status 0 alone would not show that the run continued, as the end of input gives it too; the
    // accept of the second command does.
    EXPECT_NE(output.find("TSTCMD(Def+Val+Acc)"), std::string::npos) << "the next command ran\n" << output;
    // Checked for all cases, though just the cancelled pick could produce this call: its dialog
    // has a default for its one field, so ";" would otherwise complete it.
    EXPECT_EQ(output.find("TSTCMD(Oth+Pck+Acc)"), std::string::npos) << output;
    EXPECT_EQ(JournalBody(dir + "/KEPT.JNL"), std::string(c.journalled) + "DEFINE VALUES 2 1 A B ON FAST ( )\nEXIT\n");
}

// In the second case OK of the Values dialog is refused with 1, while the typed command itself is
// completed by ";" with the default and journalled as OTHER PRESS 1. The other two commands are
// dropped and leave nothing in the journal.
const KeptGoing kKeptGoing[] = {
    {"FillAnsweringOne", "DEFINE FILL-FAILS #", "TSTFAIL(+Fil)",
     "KxCbkFill: Error returned from application call back : ", ""},
    // The user presses OK of another dialog while the typed command is unfinished.
    {"CompleteLinemodeCommandFirst", "OTHER PRESS ;", "TSTPRESS(Oth+Prs+Upd) -> 1", "Complete linemode command first",
     "OTHER PRESS 1\n"},
    // The pick is cancelled while the dialog is open: its accept is not run.
    {"CancelledPick", "OTHER PICK ;", "TSTCANCEL(Oth+Pck+Upd)", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, KeptGoingRuns, ::testing::ValuesIn(kKeptGoing),
                         [](const auto& info) { return std::string(info.param.name); });

// Loops over a dialog whose fields all have defaults: ";" takes the rest of a pass, and at the
// looping item (whose default is then the loop's END) ends the loop.
const char* const kLoopMenu =
    "LOOPS: QuelmDbs ActTxt \"Initiate\" UpperCase CbkUpd KBINIT CbkAcc KBINIT\n"
    "MenuBar \"# \" SetState \"All\" {\n"
    "  PullDownMenu \"Define\" ActTxt \"Def\" {\n"
    "    MenuButton \"Level\" {\n"
    "      DialogBox \"Level\" ActTxt \"+Lev\" {\n"
    "        Integer \"Count\" Ident \"CNT\" Default \"5\"\n"
    "        RadioBox \"Mode\" Ident \"MODE\" Default \"Fast\" {\n"
    "          RadioButton \"Fast\"\n"
    "          RadioButton \"Slow\"\n"
    "        }\n"
    "        Text \"Title\" Ident \"TIT\" Default \"none\"\n"
    "        FinalButtons CbkAcc TSTCMD Action (\"OK\", \"Cancel\")\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "  MenuButton \"Exit\" Line ActTxt \"Fil+Exit\" CbkAcc KBEXIT Exit\n"
    "}\n";

// One script over the Level dialog. Since its three fields have defaults, the number of accepts
// depends on how the loop is ended and not on missing values.
struct LoopCase {
    const char* name;
    const char* script;
    int accepts;          // calls of the dialog's accept
    const char* journal;  // the journal body
};

class LoopRuns : public LineModeRun, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopRuns, RepeatAndEndAsTyped) {
    const LoopCase& c = GetParam();
    menu = dir + "/loops.mnu";
    std::ofstream(menu) << kLoopMenu;
    RunProgram(Prefixed("LOOP"), c.script, 0);
    int accepts = 0;
    // Each search starts one character after the previous hit, so each accept is counted once.
    for (std::size_t at = output.find("TSTCMD(Def+Lev+Acc)"); at != std::string::npos;
         at = output.find("TSTCMD(Def+Lev+Acc)", at + 1))
        ++accepts;
    EXPECT_EQ(accepts, c.accepts);
    EXPECT_EQ(JournalBody(dir + "/LOOP.JNL"), c.journal);
    EXPECT_NE(output.find("STAND-IN KBEXIT(Fil+Exit+Acc)"), std::string::npos);
}

// In the first case 3 is the count, the two ":" take FAST and none, and the dialog is accepted;
// LEVEL 4 SLOW : is the second pass, so there are two accepts. With LOOP placed after the count
// inside the dialog, the passes repeat from the mode onwards and both keep the 3. In the last case
// ".." discards the pass with 7, while the pass already accepted stays in the journal.
const LoopCase kLoops[] = {
    // ":" takes one default; the next pass starts at the looping menu.
    {"OverTheMenuWithDefaults", "DEFINE LOOP LEVEL 3 : :\nLEVEL 4 SLOW :\nEND\nEXIT\n", 2,
     "DEFINE LEVEL 3 FAST none\nDEFINE LEVEL 4 SLOW none\nEXIT\n"},
    // ";" takes the defaults to the end: of the pass, then of the loop.
    {"SemicolonEndsThePassAndTheLoop", "DEFINE LOOP LEVEL 3 ;\nEXIT\n", 1, "DEFINE LEVEL 3 FAST none\nEXIT\n"},
    {"SemicolonAfterPassesOnOneLine", "DEFINE LOOP LEVEL 3 : : LEVEL 4 ;\nEXIT\n", 2,
     "DEFINE LEVEL 3 FAST none\nDEFINE LEVEL 4 FAST none\nEXIT\n"},
    {"EmptyAnswerAtTheLoopEndsIt", "DEFINE LOOP LEVEL 3 : :\n:\nEXIT\n", 1, "DEFINE LEVEL 3 FAST none\nEXIT\n"},
    {"InsideTheDialog", "DEFINE LEVEL 3 LOOP FAST :\nSLOW :\nEND\nEXIT\n", 2,
     "DEFINE LEVEL 3 FAST none\nDEFINE LEVEL 3 SLOW none\nEXIT\n"},
    {"InsideTheDialogEndedBySemicolon", "DEFINE LEVEL 3 LOOP SLOW ;\nEXIT\n", 1, "DEFINE LEVEL 3 SLOW none\nEXIT\n"},
    {"DotsEndTheLoopUnderWay", "DEFINE LOOP LEVEL 3 : :\nLEVEL 7 ..\nEXIT\n", 1, "DEFINE LEVEL 3 FAST none\nEXIT\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, LoopRuns, ::testing::ValuesIn(kLoops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineModeRun, RecursiveFileIsRefused) {
    // The two files call each other, so the refusal has to consider all files being read and not
    // just the current one.
    std::ofstream(dir + "/other.jnl") << "@ '" + dir + "/cmds.jnl'\n";
    std::ofstream(dir + "/cmds.jnl") << "@ '" + dir + "/other.jnl'\n";
    RunProgram(Prefixed("DEMO"), "@ '" + dir + "/cmds.jnl'\n", 1);
    EXPECT_NE(output.find(dir + "/cmds.jnl  is already in use as an input file"), std::string::npos) << output;
}

TEST_F(LineModeRun, CurrentFileAskedForByItsOwnLineIsRefused) {
    // Read from the file itself the restart would read the file for ever, even bounded by a count.
    std::ofstream(dir + "/again.jnl") << "!echo pass >> log\n@ '" + dir + "/again.jnl'\n";
    // The outer file makes the inner one start from a file and not from the terminal; the count 4
    // would allow more commands than the inner file holds.
    std::ofstream(dir + "/outer.jnl") << "@ '" + dir + "/again.jnl' 4\nEXIT\n";
    RunProgram(Prefixed("DEMO"), "@ '" + dir + "/outer.jnl'\n", 1);
    EXPECT_NE(output.find(dir + "/again.jnl  is already in use as an input file"), std::string::npos) << output;
    EXPECT_EQ(output.find("Reading from start of file: "), std::string::npos) << output;
    // The shell line comes before the self-reference, so a single entry proves that the file was
    // read once and not restarted. The log is written to the run's folder, which is the child's
    // current one.
    EXPECT_EQ(testing::ReadFile(dir + "/log"), "pass\n");
}

TEST_F(LineModeRun, CurrentFileIsReadAgainFromItsStartWhenAskedAtTheTerminal) {
    // With the count 1 the first command writes "pass" and control returns to the terminal while
    // the file is still open. Naming it again starts it from the top, which adds "pass" and
    // "more": three lines in all.
    std::ofstream(dir + "/again.jnl") << "!echo pass >> log\n!echo more >> log\n";
    RunProgram(Prefixed("DEMO"), "@ '" + dir + "/again.jnl' 1\n@ '" + dir + "/again.jnl'\nEXIT\n", 0);
    EXPECT_NE(output.find("Reading from start of file: " + dir + "/again.jnl"), std::string::npos) << output;
    EXPECT_EQ(testing::ReadFile(dir + "/log"), "pass\npass\nmore\n");
}

TEST_F(LineModeRun, ExtensionIsLookedForInTheLastComponentOnly) {
    // The folder's name has a dot and the file name given has none. Were the dot looked for in the
    // whole path, ".JNL" would not be added and the file would not be found.
    std::filesystem::create_directories(dir + "/cmds.d");
    std::ofstream(dir + "/cmds.d/run.JNL") << "EXIT\n";
    RunProgram(Prefixed("DEMO"), "@ '" + dir + "/cmds.d/run'\n", 0);
    EXPECT_NE(output.find("Reading from file: " + dir + "/cmds.d/run.JNL"), std::string::npos) << output;
}

// A path holding ".." is a range word after "@"; quoted, it names the command file.
TEST_F(LineModeRun, CommandFileUpTheTreeIsGivenQuoted) {
    // The run's folder is the current one; the file is reached through its parent.
    std::filesystem::create_directories(dir + "/cmds");
    std::ofstream(dir + "/cmds/run.JNL") << "DEFINE VALUES 1 1 A B ON FAST ( )\nEXIT\n";
    // Leads from the run's folder up to its parent and back down, so the path holds ".." and still
    // reaches the file just written.
    const std::string up = "../" + std::filesystem::path(dir).filename().string() + "/cmds/run";
    RunProgram(Prefixed("UP"), "@ '" + up + "'\n", 0);
    EXPECT_NE(output.find("Reading from file: " + up + ".JNL"), std::string::npos) << output;
    EXPECT_NE(output.find("TSTCMD(Def+Val+Acc)"), std::string::npos) << output;
    EXPECT_EQ(JournalBody(dir + "/UP.JNL"), "DEFINE VALUES 1 1 A B ON FAST ( )\nEXIT\n");
    // Unquoted, the path is refused with the way to give it, as a failed command.
    errors = "INPUT FILE ERROR";
    // The same name is used again, now unquoted. The output checked below is that of this second
    // run alone.
    RunProgram(Prefixed("UP"), "@" + up + "\nEXIT\n", 1);
    EXPECT_NE(output.find("A file name that holds .. must be quoted: @ '" + up + "'"), std::string::npos) << output;
    // The refusal must come before an attempt to open the file.
    EXPECT_EQ(output.find("Reading from file"), std::string::npos) << output;
    EXPECT_NE(output.find("STAND-IN KBEXIT(Fil+Exit+Acc)"), std::string::npos) << output;
}

TEST_F(LineModeRun, JournalInAMissingFolderEndsWithStatusOne) {
    // The journal cannot be opened under a prefix whose folder does not exist. The run must fail
    // and must not create the folder.
    RunProgram({"/PREFIX='" + dir + "/missing/'", "/NAME=DEMO", "/STATUS=NEW"}, "EXIT\n", 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
}

TEST_F(LineModeRun, BuiltInDescriptionRunsTheStartStepAndExit) {
    const std::string in = dir + "/script.txt";
    const std::string out = dir + "/stdout.txt";
    // No menu file is passed, so the program falls back on its own description; RunProgram cannot
    // be used because it adds /MENUFILE to each run.
    std::ofstream(in) << "FILE EXIT\n";
    std::vector<std::string> args{"kalbro", "-L", "/PREFIX='" + dir + "/'", "/NAME=BUILTIN", "/STATUS=NEW"};
    EXPECT_EXIT(
        {
            if (std::freopen(in.c_str(), "r", stdin) == nullptr) std::_Exit(99);
            if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
            KxSetApplicationInit(&TestInit);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            KalbroMain(static_cast<int>(args.size()), argv.data());
            std::_Exit(97);
        },
        ::testing::ExitedWithCode(0), "");
    std::string shown = testing::ReadFile(out);
    EXPECT_NE(shown.find("STAND-IN KBINIT(Initiate+Acc) Prefix=" + dir + "/;Model=BUILTIN;Device=Unknown;Status=New"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("STAND-IN KBEXIT(Fil+Exit+Acc)"), std::string::npos) << shown;
    // The command was typed as FILE EXIT and is journalled as EXIT.
    EXPECT_EQ(JournalBody(dir + "/BUILTIN.JNL"), "EXIT\n");
}

TEST_F(LineModeRun, ParentArgumentsWithoutAChannelStillReadStandardInput) {
    std::vector<std::string> a = Prefixed("DEMO");
    // The value of this argument also names the debug log that /NETDEBUG asks for, hence 5.dbg
    // below.
    a.push_back("/PARENT-NETADDR=5");
    a.push_back("/PARENT-NODE=x");
    a.push_back("/NETDEBUG");
    RunProgram(a, "EXIT\n", 0);
    EXPECT_NE(output.find("STAND-IN KBEXIT(Fil+Exit+Acc)"), std::string::npos) << output;
    std::string log = testing::ReadFile(dir + "/5.dbg");
    // With no process opened the exit event has nowhere to go. The log records this, and the run
    // still ends with status 0.
    EXPECT_NE(log.find("PrTlkSendEvent exit, process not opened"), std::string::npos) << log;
}

TEST_F(LineModeRun, WithoutLineOptionTheRunStillGoesOnInLineMode) {
    const std::string in = dir + "/script.txt";
    const std::string out = dir + "/stdout.txt";
    std::ofstream(in) << "EXIT\n";
    // The option -L is left out, which is again why RunProgram is not used. The run must report
    // that there is no graphics mode and then read the script as usual.
    std::vector<std::string> args{"kalbro", "/MENUFILE='" + kMenu + "'", "/PREFIX='" + dir + "/'", "/NAME=G",
                                  "/STATUS=NEW"};
    EXPECT_EXIT(
        {
            if (std::freopen(in.c_str(), "r", stdin) == nullptr) std::_Exit(99);
            if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
            KxSetApplicationInit(&TestInit);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            KalbroMain(static_cast<int>(args.size()), argv.data());
            std::_Exit(97);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_NE(testing::ReadFile(out).find("Graphics mode is not available"), std::string::npos);
    EXPECT_EQ(JournalBody(dir + "/G.JNL"), "EXIT\n");
}

// A Selection holding a box: the word after the action chooses the button, the following words
// answer the items under it (a field's keyword may come first), and the action is pressed once.
// A Selection without an object presses its action at once. Each journal replays to the same
// calls.
TEST_F(LineModeRun, SelectionHoldingABoxTakesTheChoiceAndItsValues) {
    // The final buttons of both dialogs have no accept routine here, so each TSTCMD call comes
    // from pressing a Selection's action and the calls can be counted exactly.
    menu = dir + "/select.mnu";
    std::ofstream(menu)
        << "SEL: QuelmDbs ActTxt \"Initiate\" UpperCase CbkUpd KBINIT CbkAcc KBINIT\n"
           "MenuBar \"# \" SetState \"All\" {\n"
           "  PullDownMenu \"Select\" ActTxt \"Sel\" {\n"
           "    MenuButton \"Elements\" {\n"
           "      DialogBox \"Elements\" ActTxt \"+Ele\" {\n"
           "        Selection \"Elements\" Ident \"ElementSel\" ActTxt \"+Sel\" CbkAcc TSTCMD\n"
           "          Action (\"Only\", \"Include\", \"Exclude\", \"Intersect\") {\n"
           "          RadioBox \"Criterion\" Ident \"MemOpt\" Default \"All\" {\n"
           "            RadioButton \"All\"\n"
           "            RadioButton \"Element Type\" {\n"
           "              Name \"Type\" Ident \"Typ\" Length 8 UpperCase\n"
           "            }\n"
           "            RadioButton \"Group\" {\n"
           "              Integer \"First\" Ident \"FirstM\" Default \"1\"\n"
           "              Integer \"Last\" Ident \"LastM\"\n"
           "              Integer \"Step\" Ident \"StepM\" Default \"1\"\n"
           "            }\n"
           "          }\n"
           "        }\n"
           "        FinalButtons Action (\"OK\", \"Cancel\")\n"
           "      }\n"
           "    }\n"
           "    MenuButton \"Hotspots\" {\n"
           "      DialogBox \"Hotspots\" ActTxt \"+Hot\" {\n"
           "        Selection \"Hotspots\" Ident \"HotSel\" CbkAcc TSTCMD Action (\"Include\", \"Exclude\")\n"
           "        FinalButtons Action (\"OK\", \"Cancel\")\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "  MenuButton \"Exit\" Line ActTxt \"Fil+Exit\" CbkAcc KBEXIT Exit\n"
           "}\n";
    struct Row {
        std::string line;
        int status;
        // The exact number matters: 1 shows that the action was not pressed a second time when the
        // dialog closed.
        int calls;                       // TSTCMD calls
        std::vector<std::string> parts;  // in the calls
    };
    // Without an action word Include is used, although Only stands first in the list. The label
    // Element Type is typed with a hyphen, and the listing shows it in quotes because of its
    // blank. In ELEMENT-TYPE TYPE A1 the second TYPE is the field's keyword, so the value is A1 as
    // in the shorter form. GROUP 1 10 1 fills First, Last and Step in that order.
    const std::vector<Row> rows = {
        {"SELECT ELEMENTS ONLY ALL ;", 0, 1, {"TSTCMD(Sel+Ele+Sel+Only+Acc)", " TXT MemOpt All"}},
        {"SELECT ELEMENTS ALL ;", 0, 1, {"TSTCMD(Sel+Ele+Sel+Include+Acc)", " TXT MemOpt All"}},
        {"SELECT ELEMENTS ONLY ELEMENT-TYPE A1 ;",
         0,
         1,
         {"TSTCMD(Sel+Ele+Sel+Only+Acc)", " TXT MemOpt \"Element Type\"", " TXT Typ A1"}},
        {"SELECT ELEMENTS ONLY ELEMENT-TYPE TYPE A1 ;",
         0,
         1,
         {"TSTCMD(Sel+Ele+Sel+Only+Acc)", " TXT MemOpt \"Element Type\"", " TXT Typ A1"}},
        {"SELECT ELEMENTS EXCLUDE GROUP 1 10 1 ;",
         0,
         1,
         {"TSTCMD(Sel+Ele+Sel+Exclude+Acc)", " TXT MemOpt Group", " INT FirstM 1", " INT LastM 10", " INT StepM 1"}},
        {"SELECT ELEMENTS ONLY NOSUCH ;", 1, 0, {}},
        {"SELECT HOTSPOTS INCLUDE ;", 0, 1, {"TSTCMD(Sel+Hot+Include+Acc)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // The refusal is line mode's no-match message, and the input file error ends the run.
        errors = row.status == 0 ? "" : "Input: NOSUCH does not match alternative list";
        // The pattern in errors is set anew for each row, and the replay below runs after
        // successful rows only, where it is empty.
        RunProgram(Prefixed("SEL"), row.line + "\nEXIT\n", row.status);
        const std::string first = Calls(output);
        int calls = 0;
        for (std::size_t at = first.find("TSTCMD("); at != std::string::npos; at = first.find("TSTCMD(", at + 1))
            ++calls;
        EXPECT_EQ(calls, row.calls) << output;
        for (const std::string& part : row.parts)
            EXPECT_NE(first.find(part), std::string::npos) << part << "\n" << first;
        // A refused command leaves nothing to replay, so the comparison is skipped.
        if (row.status != 0) continue;
        // Read before the replay, which writes to AGAIN.JNL and leaves this file as it is.
        const std::string journal = JournalBody(dir + "/SEL.JNL");
        RunProgram(Prefixed("AGAIN"), "@ '" + dir + "/SEL.JNL'\n", 0);
        EXPECT_EQ(Calls(output), first);
        EXPECT_EQ(JournalBody(dir + "/AGAIN.JNL"), journal);
    }
}

}  // namespace
}  // namespace kalbro::ui
