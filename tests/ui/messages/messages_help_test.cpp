/*
 * Compares what the message routines and the help reader write to standard output and standard
 * error with exact strings. The fixture resets the shared ui state before a test and installs a
 * hook that records journalled messages in g_hook, so a test sees its own messages alone. Capture
 * surrounds the calls under test because their output goes to the real streams of the process. The
 * help tests write a small help file, open it and ask for blocks by key in line mode and graphical
 * mode.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/line_input/help.h"
#include "ui/messages/messages.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

struct HookCall {
    int count;
    std::string text;
};
std::vector<HookCall> g_hook;

// The text is copied because a string_view does not own its characters, and the tests read g_hook
// after the call has returned.
void RecordingHook(int count, std::string_view text) { g_hook.push_back({count, std::string(text)}); }

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetUi();
        g_hook.clear();
        KxMsgSetHook(RecordingHook);
    }
};

struct Captured {
    std::string out;
    std::string err;
};

// Both streams are captured at the same time. Google Test accepts one capturer per stream, so f
// must not start a capture of its own.
template <typename F>
Captured Capture(F f) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    f();
    Captured c;
    c.err = ::testing::internal::GetCapturedStderr();
    c.out = ::testing::internal::GetCapturedStdout();
    return c;
}

TEST_F(MessagesTest, AimsgsSequences) {
    struct Step {
        int code;
        int jnl;
        const char* text;
    };
    // One sequence of calls with its expected output. Code -1 adds a line, and a later code such
    // as 0, 1 or 2 shows what is pending. For the journalled case, "A" and "B" wait, then code 0
    // with jnl 2 prints "A\nB\n" and calls the hook once with 2. A jnl of -1 leaves the hook
    // uncalled.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* out;
        const char* err;
        std::vector<int> hookCounts;
    } cases[] = {
        {"warning without journal", {{-1, -1, "A   "}, {-1, -1, "B"}, {1, -1, ""}}, "A\nB\n", "", {}},
        {"journalled information", {{-1, -1, "A"}, {-1, -1, "B"}, {0, 2, ""}}, "A\nB\n", "", {2}},
        {"error to standard error", {{-1, -1, "Bad"}, {2, -1, ""}}, "", "Bad\n", {}},
        {"box codes use the box setting", {{-1, -1, "Info"}, {100, 0, ""}}, "Info\n", "", {0}},
        {"code 5 keeps the lines pending",
         {{-1, -1, "A"}, {-1, -1, "B"}, {5, 2, ""}, {-1, -1, "C"}, {0, -1, ""}},
         "A\nB\nC\n",
         "",
         {}},
        {"codes below -1 do nothing", {{-1, -1, "A"}, {-2, 2, "X"}, {0, -1, ""}}, "A\n", "", {}},
    };
    for (const auto& c : cases) {
        // All cases share one test body, so the fixture is set up again by hand. Otherwise the
        // hook calls of earlier cases would be counted in later ones.
        SetUp();
        Captured got = Capture([&] {
            for (const auto& s : c.steps) AIMSGS(s.code, s.jnl, s.text);
        });
        EXPECT_EQ(got.out, c.out) << c.name;
        EXPECT_EQ(got.err, c.err) << c.name;
        std::vector<int> counts;
        for (const auto& h : g_hook) counts.push_back(h.count);
        EXPECT_EQ(counts, c.hookCounts) << c.name;
        EXPECT_EQ(Messages().journalCount, -1) << c.name;  // put back after the message
    }
}

TEST_F(MessagesTest, JournalledTextIsTheWholeMessage) {
    // The printed output is dropped here. What counts is that the hook runs once for two lines and
    // gets them joined, each with its newline.
    Capture([] {
        AIMSGS(-1, -1, "first");
        AIMSGS(-1, -1, "second");
        AIMSGS(1, 2, "");
    });
    ASSERT_EQ(g_hook.size(), 1u);
    EXPECT_EQ(g_hook[0].text, "first\nsecond\n");
}

TEST_F(MessagesTest, MessageModuleReachesTheEnvironmentThroughTheServices) {
    Captured got = Capture([] {
        support::MSGPUT("Element 12 is missing");
        support::MSGUSE(-1);
    });
    // MSGPUT was given no leading blanks, so the six in front are added on the way to the output.
    EXPECT_EQ(got.out, "      Element 12 is missing\n");
}

TEST_F(MessagesTest, AimslAndAimsgb) {
    // AIMSGL with 0 adds a line, where a blank text becomes an empty line and trailing blanks go;
    // -1 adds nothing and 1 shows the lines. AIMSGB writes to standard error, with an "Error" line
    // first for code 102 and none for 7.
    Captured got = Capture([] {
        AIMSGL(0, "    ");
        AIMSGL(0, "banner line  ");
        AIMSGL(-1, "ignored");
        AIMSGL(1, "");
        AIMSGB(102, "Cannot open file   ");
        AIMSGB(7, "odd");
    });
    EXPECT_EQ(got.out, "\nbanner line\n");
    EXPECT_EQ(got.err, "Error\nCannot open file\nodd\n");
}

TEST_F(MessagesTest, ShowCodeLeavesUnknownCodesPending) {
    KxMsgAppend("kept\n");
    Capture([] { KxMsgShowCode(3); });
    EXPECT_EQ(KxMsgPendingText(), "kept\n");
    // The first call shows the kept text and returns 0, the second finds nothing and returns 1.
    // Both run outside Capture, so their output lands in that of the test program.
    EXPECT_EQ(KxMsgShow(kMsgPlain, MsgBox::None()), 0);
    EXPECT_EQ(KxMsgShow(kMsgPlain, MsgBox::None()), 1);  // nothing pending any more
}

TEST_F(MessagesTest, ColumnsLayout) {
    std::vector<std::string> ten(7, "");
    // Gives "aaaaaaaaaa", then "bbb" to "ggg". The longest text, 10 characters, sets the width of
    // all columns.
    for (int i = 0; i < 7; ++i) ten[static_cast<std::size_t>(i)] = std::string(i == 0 ? 10 : 3, 'a' + i);
    KxMsgColumns(ten);
    // A full row is 5 blanks, five columns of 10 and four gaps of 3, 67 characters in all. The
    // second row stops after two columns and keeps the gap behind the last one.
    std::string expected = "     " + support::PadBlank(ten[0], 10) + "   " + support::PadBlank(ten[1], 10) + "   " +
                           support::PadBlank(ten[2], 10) + "   " + support::PadBlank(ten[3], 10) + "   " +
                           support::PadBlank(ten[4], 10) + "\n" + "     " + support::PadBlank(ten[5], 10) + "   " +
                           support::PadBlank(ten[6], 10) + "   \n";
    EXPECT_EQ(KxMsgPendingText(), expected);
    KxMsgClear();
    // A text of 80 characters leaves room for one column, so "y" goes on a line of its own, padded
    // with 79 blanks to the same width.
    KxMsgColumns(std::vector<std::string>{std::string(80, 'x'), "y"});
    EXPECT_EQ(KxMsgPendingText(), "     " + std::string(80, 'x') + "\n     y" + std::string(79, ' ') + "\n");
    KxMsgClear();
    KxMsgColumns(std::vector<std::string>{"", ""});
    EXPECT_EQ(KxMsgPendingText(), "");
}

TEST_F(MessagesTest, HelpTitles) {
    KxHelpTitle("0123456789");
    // The title with a blank on each side takes 12 of 70 columns, which leaves 58, or 29 dashes a
    // side.
    std::string h(29, '-');
    EXPECT_EQ(KxMsgPendingText(), "     " + h + " 0123456789 " + h + "\n\n");
    KxMsgClear();
    // 69 characters and two blanks make 71, more than the 70 columns, so the title is printed
    // without dashes. A null title gives the closing rule instead.
    std::string longText(69, 'L');
    KxHelpTitle(longText.c_str());
    EXPECT_EQ(KxMsgPendingText(), "      " + longText + " \n\n");
    KxMsgClear();
    KxHelpTitle(nullptr);
    EXPECT_EQ(KxMsgPendingText(), "\n     " + std::string(70, '-') + "\n");
    KxMsgClear();
    KxHelpSubTitle("Wildcards:");
    KxHelpLine("text");
    EXPECT_EQ(KxMsgPendingText(), "\n     ----  Wildcards:\n\n     text\n");
}

class HelpFileTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        // TempDir empties and recreates the folder of the running test at each call. It is called
        // once, before the file is written; a second call in the same test would delete the help
        // file.
        path_ = testing::TempDir() + "/kalbro_" + std::to_string(::getpid()) + ".hlp";
        std::ofstream f(path_);
        f << "lines before any block are ignored\n"
             "..KEY..  Open \n"
             "..HEADER.. Opening a model\n"
             "% a comment line\n"
             "Give the name of the model.\n"
             "..ONLYGRAPHICS..\n"
             "Use the file dialog.\n"
             "..ONLYOFF..\n"
             "..SUBHEADER.. Status\n"
             "NEW or OLD.\n"
             "..HEADER..\n"
             "..key..Pick\n"
             "..ONLYGRAPHICS..\n"
             "Pick a point.\n"
             "..KEY..Final\n"
             "Nothing more follows.\n"
             "..NO MORE..\n"
          << std::string(300, 'w') << "\n";
    }
    std::string path_;
};

TEST_F(HelpFileTest, BlocksDirectivesAndResults) {
    // Results of opening: 0 for a file that cannot be opened, 1 for success and 2 when a help file
    // is open already, in which case the first one stays in use. Asking for a key with no file
    // open gives 1, as for an unknown key.
    EXPECT_EQ(KxHelpOpen("no-such-help-file.hlp"), 0);
    EXPECT_EQ(KxHelpShow(HelpMode::Line, std::vector<std::string>{"open"}), 1);
    EXPECT_EQ(KxHelpOpen(path_), 1);
    EXPECT_EQ(KxHelpOpen("other.hlp"), 2);

    int result = 9;
    // Keys match in any letter case. The comment line and the text between ONLYGRAPHICS and
    // ONLYOFF are left out, and the empty HEADER draws the closing rule. The title takes 17 of 70
    // columns with its blanks, so 53 dashes remain: 26 before it and the odd one after it, 27.
    Captured got = Capture([&] { result = KxHelpShow(HelpMode::Line, std::vector<std::string>{"OPEN"}); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(got.out, "     " + std::string(26, '-') + " Opening a model " + std::string(27, '-') +
                           "\n\n"
                           "     Give the name of the model.\n"
                           "\n     ----  Status\n\n"
                           "     NEW or OLD.\n"
                           "\n     " +
                           std::string(70, '-') + "\n");

    got = Capture([&] { result = KxHelpShow(HelpMode::Line, std::vector<std::string>{"pick"}); });
    EXPECT_EQ(result, 0);  // the block matched though nothing was for line mode
    EXPECT_EQ(got.out, "");
    got = Capture([&] { result = KxHelpShow(HelpMode::Graphical, std::vector<std::string>{"pick"}); });
    EXPECT_EQ(got.out, "     Pick a point.\n");

    // One matching key in the list is enough. This block is the last one and runs to the end of
    // the file, which gives -1 instead of 0.
    got = Capture([&] { result = KxHelpShow(HelpMode::Line, std::vector<std::string>{"x", "Final"}); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(got.out, "     Nothing more follows.\n     " + std::string(300, 'w') + "\n");  // read whole

    EXPECT_EQ(KxHelpShow(HelpMode::Line, std::vector<std::string>{"unknown"}), 1);
}

TEST_F(MessagesTest, HelpCallbacksShowTitledTexts) {
    int status = -1;
    Captured got = Capture([&] { HelpLineOtherCbk(nullptr, status); });
    EXPECT_EQ(status, 0);
    // 5 blanks, 19 dashes and one blank: the title takes 32 columns with its blanks, and half of
    // the remaining 38 is 19.
    EXPECT_EQ(got.out.substr(0, 5 + 20), "     " + std::string(19, '-') + " ");
    EXPECT_NE(got.out.find(" Line mode - Special facilities "), std::string::npos);
    EXPECT_NE(got.out.find("     !    gives an operating system command\n"), std::string::npos);
    EXPECT_EQ(got.out.substr(got.out.size() - 71), std::string(70, '-') + "\n");
    got = Capture([&] { HelpLineSelCbk(nullptr, status); });
    EXPECT_NE(got.out.find("----  Wildcards:"), std::string::npos);
    EXPECT_NE(got.out.find("x*y&&1"), std::string::npos);
    // With false the wildcard section is left out, while the one on abbreviations stays.
    got = Capture([] { KxHelpSelection(false); });
    EXPECT_EQ(got.out.find("Wildcards:"), std::string::npos);
    EXPECT_NE(got.out.find("----  Abbreviation:"), std::string::npos);
}

}  // namespace
}  // namespace kalbro::ui
