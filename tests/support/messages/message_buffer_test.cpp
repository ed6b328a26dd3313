// The message buffer: lines, continuation, appending with wrap, fill-in fields and misuse.
#include "support/messages/message_buffer.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/messages/file_open_close.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace ks = kalbro::support;
using ::testing::HasSubstr;

namespace {

// Filled by the fake AIMSGS service and emptied in SetUp, so no entry outlives its test.
std::vector<std::pair<int, std::string>> g_shown;
void RecordAimsgs(int code, int, std::string_view text) { g_shown.emplace_back(code, std::string(text)); }

// A file that cannot be opened gives an empty string, so a missing output file shows up as a
// failed substring check and not as an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Swaps descriptor 1 itself, so whatever the process writes to standard output lands in the file.
// The flush comes first so that text already buffered still goes to the old destination. It is
// called inside death-test children, which leaves the parent's output alone.
void RedirectStdout(const std::string& path) {
    std::fflush(stdout);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::close(fd);
}

// The message module is reached through free functions that share one state, so each test starts
// by resetting the unit and file layers, installing a recording service and initialising the
// buffer again. TearDown empties the buffer and puts the line-mode services back for tests that
// run later.
class MessageBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        ks::UnitLayerReset();
        ks::FileLayerReset();
        ks::SupportServices fake;
        fake.AIMSGS = RecordAimsgs;
        ks::InstallSupportServices(fake);
        g_shown.clear();
        // The second value must not be below the third, and the third may be at most 10; 5 and 2
        // satisfy both, so this call needs no correction (see InitialisationClipsLevels).
        ks::MSGINI(6, 5, 2);
        ks::MSGDSU(2);
    }
    void TearDown() override {
        ks::MSGCLR();
        ks::InstallSupportServices(ks::LineModeServices());
    }
    // Lines are numbered from 1. The text is copied into a string, so a result stays valid when
    // the buffer changes afterwards.
    static std::string Line(int i) { return std::string(ks::MSGLINE(i)); }
    static int Count() { return ks::MessageBufferState().lineCount; }
};

// Character i, counted from 0, is i modulo 10, so Digits(12) is "012345678901". A cut at the wrong
// column then shows as a wrong digit, which a run of equal characters would hide.
std::string Digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + (i % 10));
    return s;
}

TEST_F(MessageBuffer, PutOfEightyCharactersIsOneLine) {
    // The text is 84 characters long, but trailing blanks do not count towards the limit of 80, so
    // no continuation line appears.
    ks::MSGPUT(Digits(80) + "    ");
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Line(1), Digits(80));
}

TEST_F(MessageBuffer, PutOfEightyOneCharactersContinues) {
    const std::string text = Digits(81);
    ks::MSGPUT(text);
    ASSERT_EQ(Count(), 2);
    // A continued line gives up two columns for " &", so it carries 78 characters of text. The
    // remaining 3 follow behind "& " on the second line.
    EXPECT_EQ(Line(1), text.substr(0, 78) + " &");
    EXPECT_EQ(Line(2), "& " + text.substr(78));
}

// Continuation marks cost two columns on the first line and four on the lines in the middle, so
// the 240 characters split as 78 + 76 + 76 + 10.
TEST_F(MessageBuffer, PutOf240CharactersGivesFourLines) {
    std::string text;
    for (int i = 0; i < 240; ++i) text += static_cast<char>('A' + (i % 26));
    ks::MSGPUT(text);
    ASSERT_EQ(Count(), 4);
    EXPECT_EQ(Line(1), text.substr(0, 78) + " &");
    EXPECT_EQ(Line(2), "& " + text.substr(78, 76) + " &");
    EXPECT_EQ(Line(3), "& " + text.substr(154, 76) + " &");
    EXPECT_EQ(Line(4), "& " + text.substr(230));
}

TEST_F(MessageBuffer, PutKeepsLeadingBlanks) {
    ks::MSGPUT("   indented");
    EXPECT_EQ(Line(1), "   indented");
}

TEST_F(MessageBuffer, TwentyFifthLineClearsWithReportAndBecomesLineOne) {
    // Fills the buffer to its limit of 24 before the capture starts, so the report holds only what
    // the next put prints.
    for (int i = 1; i <= 24; ++i) ks::MSGPUT("LINE " + std::to_string(i));
    ::testing::internal::CaptureStdout();
    ks::MSGPUT("TWENTY-FIFTH");
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(report, HasSubstr("***** ILLEGAL USE OF \"MESSAG\" MODULE *****"));
    EXPECT_THAT(report, HasSubstr("      SUBROUTINE: MSGPUT"));
    EXPECT_THAT(report, HasSubstr("      CLEARING BUFFER: TOO MANY LINES IN BUFFER:       24"));
    EXPECT_THAT(report, HasSubstr("      CONTENTS OF MESSAGE BUFFER:\n      LINE 1\n"));
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Line(1), "TWENTY-FIFTH");
}

// MSGADD places text n blanks behind the last line as long as the result ends by column 73: 68 + 1
// + 4 = 73 stays, 69 + 1 + 4 = 74 moves to a new line. Text that moves starts in column 1, without
// the n blanks.
TEST_F(MessageBuffer, AddCases) {
    struct Case {
        std::string first;
        int n;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string a70(70, 'A');
    const std::string a60(60, 'A');
    // A split needs a blank that itself lies within column 73. Behind 60 characters, the blank
    // after CCCC is in column 71, so only DDDD moves. Behind 70 characters, BB would end exactly
    // at 73 but its blank falls in column 74, so the whole text moves.
    const std::vector<Case> cases = {
        {"", 1, "X", {" X"}},       // empty buffer: column 2
        {"AB", 0, "CD", {"ABCD"}},  // directly behind
        {"AB", 3, "CD", {"AB   CD"}},
        {std::string(68, 'A'), 1, "BBBB", {std::string(68, 'A') + " BBBB"}},  // ends at 73
        {std::string(69, 'A'), 1, "BBBB", {std::string(69, 'A'), "BBBB"}},    // would end at 74
        {a60, 1, "BBBB CCCC DDDD", {a60 + " BBBB CCCC", "DDDD"}},             // split at the last blank
        {a70, 1, "BB CC", {a70, "BB CC"}},                                    // no blank within reach
        {"AB", 1000, "CD", {"AB", "CD"}},                                     // beyond the limit
        {"AB", 1, "   ", {"AB"}},                                             // blank text adds nothing
    };
    for (const Case& c : cases) {
        ks::MSGCLR();
        // An empty first text means no put at all, because the case is about adding to a buffer
        // without lines.
        if (!c.first.empty()) ks::MSGPUT(c.first);
        ks::MSGADD(c.n, c.text);
        // The count is asserted before the loop so that Line is not asked for a line that does not
        // exist.
        ASSERT_EQ(Count(), static_cast<int>(c.lines.size())) << c.first << "|" << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(Line(static_cast<int>(i) + 1), c.lines[i]) << c.first << "|" << c.text;
    }
}

// The number gets no padding of its own: its minus sign stands directly behind the two blanks.
TEST_F(MessageBuffer, AppendIntegerFollowsAfterExactlyNBlanks) {
    ks::MSGPUT("COUNT");
    ks::MSGAIN(2, -42);
    EXPECT_EQ(Line(1), "COUNT  -42");
}

// The column counts from 1 and the width covers the whole field, including the point or kind
// letter: "$$$$$$$E$$$" is 7 + 1 + 3 = 11 wide with 3 decimals. A letter or point belongs to the
// field only when it touches the dollar signs, so the E of "THE $$$" stays text, and in "VALUE.$$"
// the field starts at the point.
TEST_F(MessageBuffer, FieldGrammar) {
    struct Case {
        std::string text;
        int column;
        int width;
        int decimals;
        char kind;
    };
    const std::vector<Case> cases = {
        {"A $$$$ B", 3, 4, 0, 'I'},    {"X $$$.$$", 3, 6, 2, 'F'}, {"X $$$$$$$E$$$", 3, 11, 3, 'E'},
        {"X $$$$$G$$$", 3, 9, 3, 'G'}, {"X $$$F$", 3, 5, 1, 'F'},  {"E$$", 1, 3, 2, 'E'},
        {"THE $$$", 5, 3, 0, 'I'},     {"VALUE.$$", 6, 3, 2, 'F'},
    };
    for (const Case& c : cases) {
        ks::MSGCLR();
        ks::MSGPUT(c.text);
        int line = 0, column = 0, width = 0, decimals = 0;
        // No case expects '?', so a kind that FINDLC leaves unset fails the test.
        char kind = '?';
        ks::FINDLC(line, column, width, decimals, kind);
        EXPECT_EQ(line, 1) << c.text;
        EXPECT_EQ(column, c.column) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(decimals, c.decimals) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
    }
}

// The search passes over lines without a field, and the column it returns counts within the line
// where the field was found.
TEST_F(MessageBuffer, FieldOnSecondLine) {
    ks::MSGPUT("NO FIELD HERE");
    ks::MSGPUT("  $$");
    int line = 0, column = 0, width = 0, decimals = 0;
    char kind = '?';
    ks::FINDLC(line, column, width, decimals, kind);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(width, 2);
}

// Integers are set to the right of the field and text to the left. A value that is too long is not
// cut: the whole field turns into stars, and the characters around it stay as they were.
TEST_F(MessageBuffer, IntegerAndTextFills) {
    struct Case {
        std::string templ;
        int value;
        std::string text;  // used when not empty
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"N=$$$", 12345, "", "N=***"},      {"N=$$$$", -7, "", "N=  -7"},    {"N=$$$$", 0, "", "N=   0"},
        {"T=$$$$!", 0, "ABCDE", "T=****!"}, {"T=$$$$!", 0, "AB", "T=AB  !"}, {"THE $$$", 42, "", "THE  42"},
    };
    for (const Case& c : cases) {
        ks::MSGCLR();
        ks::MSGPUT(c.templ);
        if (c.text.empty())
            ks::MSGIIN(c.value);
        else
            ks::MSGITX(c.text);
        EXPECT_EQ(Line(1), c.expected) << c.templ;
    }
}

TEST_F(MessageBuffer, RealFills) {
    struct Case {
        std::string templ;
        double value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"$$$.$$", 3.14159, "  3.14"},
        {"$$$.$$", 0.5, "  0.50"},
        {"$$$.$$", -0.5, " -0.50"},
        {".$$", 0.5, ".50"},
        {"$$.$", 2.25, " 2.3"},  // half away from zero
        {"$$.$", 1234.0, "****"},
        {"$$$$$$$$E$$", 1234.5, "   1.23E+03"},
        {"$$$$$$$E$$$", 1.5e6, "  1.500E+06"},
        {"$$$$$$$E$$$", 0.0, "  0.000E+00"},
        {"$$$$$$$E$$$", -2.5e-7, " -2.500E-07"},
        {"$$$$$E$$", 1.0, "1.00E+00"},
        {"$$$$$G$$$", 3.14159, " 3.14    "},
        {"$$$$$G$$$", 12345.0, "0.123E+05"},
        {"$$$$$G$$$", 0.05, "0.500E-01"},
        // An eight-character G field: a zero or an exponent form never shows only stars.
        {"$$$$G$$$", 0.0, "0.00    "},
        {"$$$$G$$$", 0.5, ".500    "},
        {"$$$$G$$$", 90.0, "90.0    "},
        {"$$$$G$$$", 12345.0, ".123E+05"},
        {"$$$$$G$$$", 0.0, "0.000E+00"},
        {"$$$.$$", std::nan(""), "******"},
        {"$$$$$$$E$$$", HUGE_VAL, "***********"},
    };
    for (const Case& c : cases) {
        ks::MSGCLR();
        // The bar marks the column behind the field, so a fill of the wrong width moves it and
        // fails the comparison.
        ks::MSGPUT(c.templ + "|");
        ks::MSGIRD(c.value);
        // Guards the table itself: an expected text whose length differs from its template gets
        // "?|" and cannot match.
        EXPECT_EQ(Line(1), c.expected + (c.expected.size() == c.templ.size() ? "|" : "?|"))
            << c.templ << " " << c.value;
    }
}

// The exponent part keeps its four columns: with three digits, "+150" takes the place of "E+nn",
// and the total stays at 13.
TEST_F(MessageBuffer, ExponentBeyondNinetyNineDropsTheLetter) {
    ks::MSGPUT("$$$$$$$$$$E$$");
    ks::MSGIRD(1.5e150);
    EXPECT_EQ(Line(1), "     1.50+150");
}

TEST_F(MessageBuffer, SinglePrecisionFill) {
    ks::MSGPUT("V=$$$.$$");
    ks::MSGIRE(2.5f);
    EXPECT_EQ(Line(1), "V=  2.50");
}

// The first value uses up the only field. Later values are appended behind one blank each, and the
// missing field is reported. "VALUE  1" has 8 characters, and the first report names position 9.
TEST_F(MessageBuffer, ExtraValuesAreAppendedWithReport) {
    ks::MSGPUT("VALUE $$");
    ks::MSGIIN(1);
    ::testing::internal::CaptureStdout();
    ks::MSGIIN(2);
    ks::MSGITX("THREE");
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Line(1), "VALUE  1 2 THREE");
    EXPECT_THAT(report, HasSubstr("      SUBROUTINE: FINDLC"));
    EXPECT_THAT(report, HasSubstr("      $$ FIELD NOT FOUND, J=        9"));
}

// Two old lines with open fields are cleared and only one new line is put. The value must neither
// land in leftover text of the old lines nor bring the second line back; it is appended to the new
// line instead.
TEST_F(MessageBuffer, FieldsOfEarlierMessagesAreNotFilled) {
    ks::MSGPUT("OLD $$$$");
    ks::MSGPUT("OLD $$$$");
    ks::MSGCLR();
    ks::MSGPUT("NEW");
    ::testing::internal::CaptureStdout();
    ks::MSGIIN(7);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Line(1), "NEW 7");
    EXPECT_EQ(Count(), 1);
}

// Inserted text may itself look like a field. The next fill has to go on behind it, so 5 lands in
// the COUNT field and the dollar signs of "A$$.E" survive.
TEST_F(MessageBuffer, OutsideTextEntersOnlyThroughAField) {
    ks::MSGPUT("FILE $$$$$$$$$$ COUNT $$$");
    ks::MSGITX("A$$.E");
    ks::MSGIIN(5);
    EXPECT_EQ(Line(1), "FILE A$$.E      COUNT   5");
}

// An empty buffer is signalled by length -1, and the caller's array is still filled with blanks
// over its full size. The array carries no terminating null, hence the explicit 10 in the
// comparison.
TEST_F(MessageBuffer, PopOnEmptyBuffer) {
    char text[10];
    int length = 0;
    ks::MSGPOP(text, length);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(std::string(text, 10), std::string(10, ' '));
}

TEST_F(MessageBuffer, PopTakesTheFirstLine) {
    ks::MSGPUT("FIRST");
    ks::MSGPUT("SECOND $$");
    char text[3];
    int length = 0;
    ks::MSGPOP(text, length);
    EXPECT_EQ(std::string(text, 3), "FIR");
    EXPECT_EQ(length, 5);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Line(1), "SECOND $$");
    ks::MSGIIN(9);
    EXPECT_EQ(Line(1), "SECOND  9");
}

TEST_F(MessageBuffer, ErrorTextLine) {
    ks::MSGPUT("OPEN FAILED");
    ks::MSGOPR(29);
    ASSERT_EQ(Count(), 2);
    // The code stands right-justified in six columns, followed by a colon and its text, on a line
    // of its own.
    EXPECT_EQ(Line(2), "    29:FILE NOT FOUND");
}

// The upper level is cut first, from 12 to 10. The other value, 3, is then below it and is raised
// to 10, so the corrections depend on each other in that order.
TEST_F(MessageBuffer, InitialisationClipsLevels) {
    int nstars = 0;
    int mstaru = 0;
    ::testing::internal::CaptureStdout();
    ks::MSGINI(6, 3, 12, &nstars, &mstaru);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(mstaru, 10);
    EXPECT_EQ(nstars, 10);
    EXPECT_THAT(report, HasSubstr("MSTARU TOO LARGE. MAX VALUE USED:       10"));
    EXPECT_THAT(report, HasSubstr("NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:       10"));
}

TEST_F(MessageBuffer, RealFieldFollowedByKindCharacterAborts) {
    const std::string out = ::testing::TempDir() + "kb_findlc_abort.txt";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // EXPECT_EXIT compares its pattern with standard error only, and the empty pattern accepts
    // anything there. The message goes to standard output, so the child redirects that to a file
    // which the parent reads after the exit.
    EXPECT_EXIT(
        {
            RedirectStdout(out);
            ks::MSGPUT("VALUE E$$.");
            ks::MSGIIN(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_THAT(ReadFile(out), HasSubstr("$$ FIELD MAY NOT END WITH . E F G"));
}

// Uses no fixture, because its SetUp would call MSGINI and the check could not fire.
TEST(MessageBufferUninitialised, AddingTextBeforeInitialisationAborts) {
    const std::string out = ::testing::TempDir() + "kb_msgick_abort.txt";
    // The threadsafe style runs the child as a fresh process. A plain fork would inherit the
    // initialised state left by earlier tests. The path must come out the same in both processes,
    // so it is built from fixed parts.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RedirectStdout(out);
            ks::MSGPUT("TOO EARLY");
        },
        ::testing::ExitedWithCode(1), "");
    const std::string text = ReadFile(out);
    // The report names MSGICK, the routine that detects the error, although the caller used
    // MSGPUT.
    EXPECT_THAT(text, HasSubstr("      SUBROUTINE: MSGICK"));
    EXPECT_THAT(text, HasSubstr("MESSAG HAS NOT BEEN INITIALISED"));
    EXPECT_THAT(text, HasSubstr(" %PROGRAM WALKBACK BY VELTOR:WALK:"));
}

}  // namespace
