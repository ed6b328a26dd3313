/*
 * Checks the command journal from both ends: stored tokens are flushed to a file and compared as
 * text, and quoted values are fed back through the line tokenizer. The cases work on the one state
 * behind Journal(), so the fixture resets it before and after each test and puts a fixed clock in
 * place. Layout cases lend the journal a plain file for a single flush, while the open and close
 * cases let KxJnlOpenPath and KxJnlClose handle the file.
 */
#include "ui/command_loop/journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ui/command_loop/line_mode.h"
#include "ui/messages/messages.h"
#include "ui/session/startup_info.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

// tm_mon counts from 0 and tm_year from 1900, so 0 and 126 give January 2026. Day, hour, minute
// and second are single digits so that the expected 05 and 09:03:07 also prove the zero padding.
std::tm FixedTime() {
    std::tm t{};
    t.tm_mday = 5;
    t.tm_mon = 0;
    t.tm_year = 126;
    t.tm_hour = 9;
    t.tm_min = 3;
    t.tm_sec = 7;
    return t;
}

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetUi();
        KxJnlReset();
        Journal().clock = &FixedTime;
        StartupInfoReset();
        dir = testing::TempDir();
    }
    void TearDown() override {
        KxJnlReset();
        // Journal() outlives the test, so the clock set in SetUp is taken back here.
        Journal().clock = nullptr;
    }
    // Lays the stored tokens out and gives the text that a flush writes.
    std::string Written() {
        std::string path = dir + "/t.jnl";
        std::filesystem::remove(path);
        // The file is set directly instead of through KxJnlOpenPath, so no header or closing lines
        // mix with the laid-out tokens.
        Journal().file = std::fopen(path.c_str(), "w");
        KxJnlFlush(0, 1);
        std::fclose(Journal().file);
        // The stream is closed by now; a pointer left here would dangle for later journal calls.
        Journal().file = nullptr;
        return testing::ReadFile(path);
    }
    std::string dir;
};

TEST_F(JournalTest, QuotedValuesAreSafeToReplay) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Plain words and numbers stay bare, other values get quotes, and a quote inside is doubled:
    // it's becomes 'it''s'. Two inputs change for good: the empty value becomes one blank and a
    // newline becomes a blank, so neither is in the round-trip list of the next test.
    const Case cases[] = {
        {"abc", "abc"},
        {"1.5", "1.5"},
        {"a b", "'a b'"},
        {"it's", "'it''s'"},
        {"'abc'", "'''abc'''"},
        {"", "' '"},
        {"a:b", "'a:b'"},
        {"!ls", "'!ls'"},
        {"a..b", "'a..b'"},
        {"x\ty", "'x\ty'"},
        {"x\ny", "'x y'"},
        {"C:\\RUN\\", "'C:\\RUN\\'"},
        {"/tmp/run/", "/tmp/run/"},
        {"'x' !touch p 'y'", "'''x'' !touch p ''y'''"},
        {"LOOP", "'LOOP'"},
        {"end", "'end'"},
        {"50%", "'50%'"},
    };
    for (const Case& c : cases) EXPECT_EQ(KxJnlQuoteValue(c.in), c.out) << c.in;
}

TEST_F(JournalTest, QuotedValuesComeBackAsThemselvesThroughTheTokenizer) {
    const std::string values[] = {"'x' !touch /tmp/p 'y'",
                                  "it's",
                                  "'abc'",
                                  "!ls",
                                  "a..b",
                                  "a\tb",
                                  " ",
                                  "/tmp/run/",
                                  "C:\\RUN\\",
                                  "$x$",
                                  "#a",
                                  "@f",
                                  "%c",
                                  "(a)"};
    for (const std::string& v : values) {
        std::string line = "VALUE " + KxJnlQuoteValue(v);
        std::vector<TtyToken> tokens = KxTtyLineTokens(line);
        // Exactly two tokens, VALUE and the value, show that nothing inside the quotes split it.
        ASSERT_EQ(tokens.size(), 2u) << line;
        EXPECT_EQ(tokens[1].text, v) << line;
        for (const TtyToken& t : tokens) {
            // Matching text alone is not enough: a token of one of these kinds would be replayed
            // as something other than a value.
            EXPECT_NE(t.kind, kJnlOsCommand) << line;
            EXPECT_NE(t.kind, kJnlExpression) << line;
            EXPECT_NE(t.kind, kJnlInputFile) << line;
            EXPECT_NE(t.kind, kJnlCommandStart) << line;
            EXPECT_NE(t.kind, kJnlComment) << line;
        }
    }
}

TEST_F(JournalTest, CommandIsLaidOutInSeventyNineColumns) {
    // The # marks the command start but is not written by a flush; the pending echo tested further
    // down does show it.
    KxJnlStoreToken(kJnlCommandStart, std::string("#"), nullptr);
    for (int i = 0; i < 12; ++i) KxJnlStoreToken(kJnlWord, std::string("KEYWORD") + char('A' + i), nullptr);
    std::string text = Written();
    // 8-character words: nine fit on the first line (9*9-1 = 80 > 79, so eight), then the
    // continuation lines start with four blanks.
    EXPECT_EQ(text,
              "KEYWORDA KEYWORDB KEYWORDC KEYWORDD KEYWORDE KEYWORDF KEYWORDG KEYWORDH\n"
              "    KEYWORDI KEYWORDJ KEYWORDK KEYWORDL\n");
    EXPECT_EQ(KxJnlHasTokens(), 0);
}

TEST_F(JournalTest, LongTextStandsOnALineOfItsOwnNeverAfterAnEmptyLine) {
    std::string longText(90, 'x');
    KxJnlStoreToken(kJnlWord, std::string("DEFINE"), nullptr);
    // At 90 characters the value exceeds 79 columns on any line, so it overruns whole on a
    // continuation line, and NEXT has to start another.
    KxJnlStoreToken(kJnlValue, longText, nullptr);
    KxJnlStoreToken(kJnlWord, std::string("NEXT"), nullptr);
    EXPECT_EQ(Written(), "DEFINE\n    " + longText + "\n    NEXT\n");
}

TEST_F(JournalTest, LineBreaksOfJnlNewline) {
    KxJnlStoreToken(kJnlWord, std::string("A"), nullptr);
    KxJnlStoreToken(kJnlLineBreak, Text{}, nullptr);
    // The first break ends the line of A and the second leaves an empty line without indent. B
    // still belongs to the same command, hence its four blanks.
    KxJnlStoreToken(kJnlLineBreak, Text{}, nullptr);
    KxJnlStoreToken(kJnlWord, std::string("B"), nullptr);
    EXPECT_EQ(Written(), "A\n\n    B\n");
}

TEST_F(JournalTest, ReplacementWordsStandInsteadOfTheKeywords) {
    KxJnlStoreToken(kJnlCommandStart, std::string("#"), nullptr);
    KxJnlStoreToken(kJnlWord, std::string("FILE"), nullptr);
    KxJnlStoreToken(kJnlWord, std::string("EXIT"), nullptr);
    // What the command stored before this token is left out of the output: FILE EXIT gives way to
    // the EXIT that follows.
    KxJnlStoreToken(kJnlReplace, Text{}, nullptr);
    KxJnlStoreToken(kJnlValue, std::string("EXIT"), nullptr);
    EXPECT_EQ(Written(), "EXIT\n");
}

TEST_F(JournalTest, NoLogItemsSuppressTheCommandButNotComments) {
    MenuItem item;
    item.noLog = 1;
    KxJnlStoreComment("% a comment\n");
    KxJnlStoreToken(kJnlWord, std::string("SECRET"), &item);
    // The newline stored with the comment comes out as the blank before the line end.
    EXPECT_EQ(Written(), "% a comment \n");
}

TEST_F(JournalTest, DroppingByUnits) {
    // Both items keep their defaults, so only their identity separates one unit from the next.
    MenuItem a, b;
    auto kinds = [] {
        std::string k;
        // Despite its name, the lambda joins the token texts; a token without text shows as <>.
        for (const JournalToken& t : Journal().tokens) k += t.text.value_or("<>") + " ";
        return k;
    };
    // n = 1 with a "(" unit on top drops it uncounted, then one more unit.
    KxJnlStoreToken(kJnlCommandStart, std::string("#"), nullptr);
    KxJnlStoreToken(kJnlWord, std::string("DEF"), &a);
    KxJnlStoreToken(kJnlValue, std::string("v1"), &b);
    KxJnlStoreToken(kJnlOpen, std::string("("), nullptr);
    KxJnlDropTokens(1);
    EXPECT_EQ(kinds(), "# DEF ");
    // n = -2 drops back to and including the command start.
    KxJnlStoreToken(kJnlValue, std::string("v2"), &b);
    KxJnlDropTokens(-2);
    EXPECT_EQ(KxJnlHasTokens(), 0);
    // n = 0 stops at a LOOP token.
    KxJnlStoreToken(kJnlCommandStart, std::string("#"), nullptr);
    KxJnlStoreToken(kJnlWord, std::string("DEF"), &a);
    KxJnlStoreToken(kJnlLoop, std::string("LOOP"), &a);
    KxJnlStoreToken(kJnlValue, std::string("x"), &b);
    KxJnlStoreToken(kJnlValue, std::string("y"), &a);
    KxJnlDropTokens(0);
    EXPECT_EQ(kinds(), "# DEF LOOP ");
    // Same item, same unit.
    KxJnlStoreToken(kJnlValue, std::string("p"), &b);
    KxJnlStoreToken(kJnlValue, std::string("q"), &b);
    // p and q both belong to b and go together for n = 1, while LOOP belongs to a and stays.
    KxJnlDropTokens(1);
    EXPECT_EQ(kinds(), "# DEF LOOP ");
}

TEST_F(JournalTest, HeaderAndClosingLines) {
    StartupInfo& s = Startup();
    s.module = "KALBRO";
    s.versionId = "4.1-00";
    s.versionDate = "31-DEC-2026";
    s.userName = "tester";
    s.computer = "host1";
    s.operSystem = "Linux";
    std::string path = dir + "/h.jnl";
    ASSERT_EQ(KxJnlOpenPath(path, 1), 1);
    KxJnlClose();
    EXPECT_EQ(testing::ReadFile(path),
              "%% \n"
              "%% Opened   : 05-JAN-2026  09:03:07  by user: tester\n"
              "%% Program  : KALBRO  4.1-00  31-DEC-2026\n"
              "%% Computer : host1  Linux\n"
              "%% \n"
              "%% \n"
              "%% Closed   : 05-JAN-2026  09:03:07\n"
              "%% \n");
}

TEST_F(JournalTest, OpeningAnewKeepsTheOldJournalAsBackup) {
    std::string path = dir + "/KALBRO.JNL";
    {
        // Each temporary stream closes at the end of its statement, so both files are complete on
        // disk before the journal is opened.
        std::ofstream(path) << "old journal\n";
        std::ofstream(path + ".bak") << "older backup\n";
    }
    ASSERT_EQ(KxJnlOpenPath(path, 1), 1);
    KxJnlClose();
    // Only one backup is kept: the older .bak content is replaced.
    EXPECT_EQ(testing::ReadFile(path + ".bak"), "old journal\n");
    EXPECT_NE(testing::ReadFile(path).find("%% Opened   : "), std::string::npos);
    // Appending keeps what is there.
    ASSERT_EQ(KxJnlOpenPath(path, 0), 1);
    KxJnlClose();
    EXPECT_EQ(testing::ReadFile(path + ".bak"), "old journal\n");
    std::string text = testing::ReadFile(path);
    // Different first and last positions prove that appending wrote a second header after the
    // first.
    EXPECT_NE(text.find("%% Opened   : "), text.rfind("%% Opened   : "));
}

TEST_F(JournalTest, AJournalThatCannotBeOpenedIsReported) {
    std::string path = dir + "/missing-folder/X.JNL";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(KxJnlOpenPath(path, 1), 0);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Cannot open journal file: " + path + " with status: New"), std::string::npos);
    EXPECT_FALSE(KxJnlIsOpen());
}

TEST_F(JournalTest, MessagesBecomeCommentLines) {
    // The empty line in the middle is kept as a bare %% line, while the final newline adds no
    // further line. Level 0 gives a single % and level -1 stores nothing.
    KxJnlLogMessage(2, "a\n\nb\n");
    KxJnlLogMessage(0, "bare");
    KxJnlLogMessage(-1, "never");
    EXPECT_EQ(Written(), "%% a\n%% \n%% b\n% bare\n");
}

TEST_F(JournalTest, EchoOfThePendingCommand) {
    KxJnlStoreToken(kJnlCommandStart, std::string("#"), nullptr);
    KxJnlStoreToken(kJnlWord, std::string("DEFINE"), nullptr);
    KxJnlStoreComment("% c");
    KxJnlStoreToken(kJnlValue, std::string("'a b'"), nullptr);
    EXPECT_EQ(KxJnlPendingText(), "# DEFINE 'a b'\n");
    // Unlike a flush, the echo leaves the tokens stored; it also skips the comment between them.
    EXPECT_EQ(KxJnlHasTokens(), 1);
}

TEST_F(JournalTest, DateTextPadsAndNamesTheMonth) {
    EXPECT_EQ(KxJnlDateTime(), "05-JAN-2026  09:03:07");
    Journal().clock = [] {
        std::tm t = FixedTime();
        // Valid months run from 0 to 11, so 12 must give the placeholder instead of reading past
        // the month names.
        t.tm_mon = 12;
        return t;
    };
    EXPECT_EQ(KxJnlDateTime(), "05-" + std::string(3, '?') + "-2026  09:03:07");
}

}  // namespace
}  // namespace kalbro::ui
