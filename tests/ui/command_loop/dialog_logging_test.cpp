// A dialog accepted by the user (the graphics side) is written to the journal as the line-mode
// command that does the same; replayed through the line-mode loop the line hands the accept
// routine the same values.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/item_tree/define_lists.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/item_input.h"
#include "ui/command_loop/journal.h"
#include "ui/command_loop/line_mode.h"
#include "ui/item_tree/menu_reader.h"
#include "ui/messages/messages.h"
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
    "        Text \"Title\" Ident \"TIT\" Length 200",
    "        Name \"Next\" Ident \"NXT\"",
    "        ToggleButton \"Print\" Ident \"PRT\"",
    "        RadioBox \"Mode\" Ident \"MODE\" {",
    "          RadioButton \"Fast\"",
    "          RadioButton \"Custom\" Transparent {",
    "            Real \"Speed\" Ident \"SPD\"",
    "          }",
    "        }",
    "        TextEdit \"Notes\" Ident \"NOTE\"",
    "        Matrix (\"Table\", \"Height\", \"Mark\") Ident (\"HGT\", \"MRK\") Type (\"REAL\", \"TEXT\")",
    "        Selection \"Elements\" Ident \"ELS\" CbkAcc TSTSEL Action (\"Include\", \"Exclude\", \"Complement\") {",
    "          Name \"Element\" Ident \"ELM\"",
    "        }",
    "        FinalButtons CbkAcc TSTOK Action (\"OK\", \"Cancel\")",
    "      }",
    "    }",
    "    MenuButton \"Outer\" {",
    "      DialogBox \"Outer\" {",
    "        Name \"Alpha\" Ident \"ALP\"",
    "        PushButton \"More\" {",
    "          DialogBox \"More\" {",
    "            Name \"Beta\" Ident \"BET\"",
    "            FinalButtons CbkAcc TSTOK Action (\"OK\", \"Cancel\")",
    "          }",
    "        }",
    "        FinalButtons CbkAcc TSTOK Action (\"OK\", \"Cancel\")",
    "      }",
    "    }",
    "    MenuButton \"Twice\" {",
    "      DialogBox \"Twice\" {",
    "        Name \"First\" Ident \"FST\"",
    "        FinalButtons CbkAcc TSTOK Action (\"OK\", \"Cancel\")",
    "      }",
    "    }",
    "  }",
    "}",
};

std::vector<std::string> g_accepted;  // the values each accept received

std::string Txt(const char* key) {
    BfText t;
    if (KxAiGetTxt(key, t) != 0 || !t) return "<none>";
    return *t;
}

void TSTOK(std::span<char> text, int& status) {
    (void)text;
    std::ostringstream out;
    std::int32_t print = -1;
    float speed = 0;
    KxAiGetInt("PRT", print);
    KxAiGetRea("SPD", speed);
    out << "ALP=" << Txt("ALP") << "|BET=" << Txt("BET") << "|TIT=" << Txt("TIT") << "|NXT=" << Txt("NXT")
        << "|PRT=" << print << "|MODE=" << Txt("MODE") << "|SPD=" << speed << "|NOTE=";
    int n = 0;
    std::vector<BfText> lines;
    if (KxAiGetTvc("NOTE", n, lines) == 0)
        for (const BfText& l : lines) out << "[" << l.value_or("") << "]";
    std::vector<float> heights;
    if (KxAiGetRvc("HGT", n, heights) == 0)
        for (float h : heights) out << "|HGT=" << h;
    if (KxAiGetTvc("MRK", n, lines) == 0)
        for (const BfText& l : lines) out << "|MRK=[" << l.value_or("") << "]";
    g_accepted.push_back(out.str());
    status = 0;
}

void TSTSEL(std::span<char> text, int& status) {
    (void)text;
    status = 0;
}

MenuItem* Find(MenuItem* item, const std::string& label) {
    for (MenuItem* c = item != nullptr ? item->child : nullptr; c != nullptr; c = c->next) {
        if (!c->label.empty() && c->label[0] == label) return c;
        if (MenuItem* f = Find(c, label)) return f;
    }
    return nullptr;
}

MenuItem* OkOf(MenuItem* dialog) {
    MenuItem* ok = Find(dialog, "  OK  ");
    return ok != nullptr && ok->type == kPushButton ? ok : nullptr;
}

class DialogLogging : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::TempDir();
        Fresh();
    }
    void TearDown() override { KxJnlReset(); }

    void Fresh() {
        testing::ResetUi();
        KxItemTreeReset();
        ConditionStateReset();
        ListStateReset();
        StartStepReset();
        KxJnlReset();
        LineModeReset();
        DispatchReset();
        KxCbkInstall(support::CallbackTextStatus(&TSTOK), "TSTOK", 1);
        KxCbkInstall(support::CallbackTextStatus(&TSTSEL), "TSTSEL", 1);
        KxItemTreeStart();
        bar = KxReadMenuLines(ItemTree().mainWindow, kDescription);
        ASSERT_NE(bar, nullptr);
        Environment().menuBar = bar;
        Environment().root = ItemTree().root;
        KxTtyInit(ItemTree().root);
        Journal().file = std::fopen((dir + "/log.jnl").c_str(), "w");
        ASSERT_NE(Journal().file, nullptr);
    }

    // What the journal received so far.
    std::string Journalled() {
        std::fflush(Journal().file);
        return testing::ReadFile(dir + "/log.jnl");
    }

    // Answers one item as line mode would, without the command loop.
    void Answer(const std::string& label, const std::string& line) {
        MenuItem* item = Find(bar, label);
        ASSERT_NE(item, nullptr) << label;
        for (TtyToken token : KxTtyLineTokens(line)) {
            int report = 0;
            KxTtyMenuItemInput(item, token, report);
            ASSERT_NE(report, kInputRefused) << label << " " << line << ": " << KxMsgPendingText();
        }
    }

    MenuItem* Dialog(const std::string& name) {
        MenuItem* button = Find(bar, name);
        return button != nullptr ? button->child : nullptr;
    }

    // The user presses OK of the dialog: gives the status; the tokens of the answers above are
    // not part of the command.
    int PressOk(const std::string& dialog, bool dropTokens = true) {
        if (dropTokens) Journal().tokens.clear();
        MenuItem* ok = OkOf(Dialog(dialog));
        EXPECT_NE(ok, nullptr) << dialog;
        return ok == nullptr ? -99 : KxItemActivate(0, ok);
    }

    std::string dir;
    MenuItem* bar = nullptr;
};

TEST_F(DialogLogging, AcceptedDialogIsJournalledAsTheCommandThatReplaysIt) {
    g_accepted.clear();
    Answer("Title", "'Deck, aft'");
    Answer("Next", "NOTES");  // reads like the keyword of a later field: journalled quoted
    Answer("Print", "ON");
    Answer("Mode", "7.5");  // through the Transparent button
    Answer("Notes", "( 'line one' 'it''s' )");
    Answer("Table", "( 1.5 deck 20 ' ' )");
    ASSERT_EQ(PressOk("Values"), 0);
    ASSERT_EQ(g_accepted.size(), 1u);
    const std::string journal = Journalled();
    EXPECT_EQ(journal,
              "DEFINE VALUES 'Deck, aft' 'NOTES' ON 7.5 (\n"
              "    'line one'\n"
              "    'it''s'\n"
              "    ) ( ONLY\n"
              "    1.5    'deck'\n"
              "    20     ' ' ) ( )\n");

    // The journalled command, replayed in line mode, gives the accept the same values.
    const std::string first = g_accepted[0];
    Fresh();
    g_accepted.clear();
    std::istringstream lines(journal);
    std::string line;
    while (std::getline(lines, line)) KxTtyExecLine(line);
    ASSERT_EQ(g_accepted.size(), 1u) << KxMsgPendingText();
    EXPECT_EQ(g_accepted[0], first);
}

TEST_F(DialogLogging, SelectionLogsThePressedActionWithItsObjects) {
    MenuItem* selection = Find(bar, "Elements");
    ASSERT_NE(selection, nullptr);
    Answer("Element", "E12");
    MenuItem* exclude = Find(selection, "Exclude");
    ASSERT_NE(exclude, nullptr);
    Journal().tokens.clear();
    ASSERT_EQ(KxItemActivate(0, exclude), 0);
    const std::string journal = Journalled();
    EXPECT_NE(journal.find("DEFINE VALUES"), std::string::npos) << journal;
    EXPECT_NE(journal.find(" EXCLUDE E12\n"), std::string::npos) << journal;

    MenuItem* complement = Find(selection, "Complement");
    Journal().tokens.clear();
    ASSERT_EQ(KxItemActivate(0, complement), 0);
    const std::string second = Journalled().substr(journal.size());
    EXPECT_EQ(second.substr(second.size() - std::string(" COMPLEMENT\n").size()), " COMPLEMENT\n") << second;
}

// A button that opens another dialog: line mode presses it and goes on in that dialog, whose
// accept ends the command; the user's accept there is journalled as the same command.
TEST_F(DialogLogging, JumpButtonLeadsIntoItsDialog) {
    g_accepted.clear();
    KxTtyExecLine("DEFINE OUTER a1 b1");
    ASSERT_EQ(g_accepted.size(), 1u);
    // The accept of a DialogBox receives the values of its own dialog.
    EXPECT_EQ(g_accepted[0].substr(0, 20), "ALP=<none>|BET=b1|TI");
    EXPECT_EQ(KxTtyCurrentItem(), bar);
    const std::string typed = g_accepted[0];
    EXPECT_EQ(Journalled(), "DEFINE OUTER a1 b1\n");

    Fresh();
    g_accepted.clear();
    Find(bar, "Alpha")->own.valueText = "a1";
    Find(bar, "Beta")->own.valueText = "b1";
    Journal().tokens.clear();
    MenuItem* inner = Find(Find(bar, "More"), "More");
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(KxItemActivate(0, OkOf(inner)), 0);
    EXPECT_EQ(Journalled(), "DEFINE OUTER a1 b1\n");
    ASSERT_EQ(g_accepted.size(), 1u);
    EXPECT_EQ(g_accepted[0], typed);
}

// Values of every kind of text go to the journal in a form that reads back as themselves and
// never as a shell command, a statement, a command file, a new command or a comment.
TEST_F(DialogLogging, LoggedValuesReadBackAsThemselves) {
    const std::string mark = dir + "/p";
    const std::string values[] = {"'x' !touch " + mark + " 'y'",
                                  "it's",
                                  "'abc'",
                                  "!ls",
                                  "a..b",
                                  "a\tb",
                                  "a\nb",
                                  "",
                                  "/tmp/run/",
                                  "C:\\RUN\\",
                                  "$x$",
                                  "#a",
                                  "@f",
                                  "% c",
                                  "LOOP",
                                  "Print",
                                  "<<<"};
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        Fresh();
        MenuItem* title = Find(bar, "Title");
        title->own.valueText = v;
        ASSERT_EQ(PressOk("Values"), 0);
        // A long value stands on a line of its own.
        const std::string line = Journalled();
        std::vector<TtyToken> tokens;
        std::istringstream lines(line);
        std::string part;
        while (std::getline(lines, part))
            for (TtyToken& t : KxTtyLineTokens(part)) tokens.push_back(std::move(t));
        ASSERT_GE(tokens.size(), 3u) << line;
        std::string expected = v;
        for (char& c : expected)
            if (c == '\n') c = ' ';
        if (expected.empty()) expected = " ";
        EXPECT_EQ(tokens[2].text, expected) << line;
        for (const TtyToken& t : tokens) {
            EXPECT_NE(t.kind, kJnlOsCommand) << line;
            EXPECT_NE(t.kind, kJnlExpression) << line;
            EXPECT_NE(t.kind, kJnlInputFile) << line;
            EXPECT_NE(t.kind, kJnlCommandStart) << line;
            EXPECT_NE(t.kind, kJnlComment) << line;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(mark));
}

// While line mode asks a dialog, the user cannot accept it, nor another dialog while the typed
// command is unfinished; neither is a failure of the run.
TEST_F(DialogLogging, UserCannotAcceptWhileLineModeAsks) {
    g_accepted.clear();
    KxTtyExecLine("DEFINE VALUES");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PressOk("Values", false), 1);
    std::string shown = ::testing::internal::GetCapturedStderr();
    shown += ::testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("This dialogbox is active in linemode."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Please go back to linemode and complete the command."), std::string::npos);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PressOk("Twice", false), 1);
    shown = ::testing::internal::GetCapturedStderr();
    shown += ::testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("Complete linemode command first."), std::string::npos) << shown;
    EXPECT_NE(Dispatch().softFailure, 0);
    EXPECT_TRUE(g_accepted.empty());
}

}  // namespace
}  // namespace kalbro::ui
