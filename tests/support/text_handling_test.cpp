/*
 * Exercises text routines that measure, edit, match, parse, format and append, largely through
 * tables whose rows pair inputs with the expected result. A loop runs each table and prints the
 * row's input on failure, so a new case usually needs just a new row. Routines that write get a
 * span over a local string and change it in place without altering its length, so the expected
 * texts include the padding blanks. Output arguments are often preset to an unlikely value, which
 * shows whether the routine wrote them. No state passes between tests, but some tests make
 * successive calls on one line, and there the order matters.
 */
#include "support/text_handling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kalbro::support {
namespace {

// The view covers the string's own characters, without the terminator, so edits show up in the
// string itself. It is valid just as long as the string lives and is not reallocated.
std::span<char> Span(std::string& s) { return {s.data(), s.size()}; }

TEST(TextLengths, TrimmedLengthAndFirstNonBlank) {
    struct Case {
        std::string text;
        int trimmed;
        int first;
    };
    // Columns count from 1, and a text with nothing but blanks or NULs gives its length plus one
    // as the first non-blank: five blanks give 6. Texts with embedded NULs need the explicit
    // length, because construction from a plain literal would stop at the first NUL.
    const std::vector<Case> cases = {
        {"", 0, 1},
        {"     ", 0, 6},
        {std::string("AB\0\0 ", 5), 2, 1},
        {std::string(" \0X  ", 5), 3, 3},
        {"  HOT1  ", 6, 3},
        {"X", 1, 1},
        {std::string("\0\0\0", 3), 0, 4},
        // Long lines: the blanks and NULs of the end taken eight at a time, a control character kept.
        {"LINE" + std::string(1306, ' '), 4, 1},
        {std::string(9, ' ') + "\x01" + std::string(16, '\0'), 10, 10},
        {std::string(16, ' ') + "Z" + std::string(7, ' ') + std::string(8, '\0'), 17, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TXTLEN(c.text), c.trimmed) << "[" << c.text << "]";
        EXPECT_EQ(TXFNBL(c.text), c.first) << "[" << c.text << "]";
    }
}

TEST(TextEdit, TableOfOptions) {
    struct Case {
        std::string text;
        std::string option;
        std::string expected;
    };
    // Options may be shortened and their case is ignored, but "L" alone changes nothing, as it
    // could begin both "Left" and "Lower". "Initial" starts a new word after a blank but not after
    // a hyphen, and leaves a text that already has lower-case letters as it is. The two centring
    // options differ when the spare blanks are odd: with three, "Center" puts one in front and
    // "CenterL" two.
    const std::vector<Case> cases = {
        {"Stress range 1", "Upper", "STRESS RANGE 1"},
        {"Stress range 1", "u", "STRESS RANGE 1"},
        {"Stress RANGE 1", "Lower", "stress range 1"},
        {"Stress RANGE", "lo", "stress range"},
        {"STRESS RANGE", "Initial", "Stress Range"},
        {"S-N CURVE", "I", "S-n Curve"},
        {"USER", "Initial", "User"},
        {"Stress RANGE", "Initial", "Stress RANGE"},
        {"  AB  ", "Left", "AB    "},
        {"  AB  ", "LEFT", "AB    "},
        {"  AB  ", "Right", "    AB"},
        {"AB   ", "Center", " AB  "},
        {"AB   ", "CENTERL", "  AB "},
        {"AB   ", "centerl", "  AB "},
        {" AB   ", "Center", "  AB  "},
        {" AB   ", "CenterL", "  AB  "},
        {"A B  ", "Right", "  A B"},
        {"      ", "Right", "      "},
        {"  AB  ", "L", "  AB  "},
        {"  AB  ", "Xyz", "  AB  "},
        {"  AB  ", "", "  AB  "},
    };
    for (const Case& c : cases) {
        // The edit works in place and the table is const, so each row is run on a copy.
        std::string text = c.text;
        TXEDIT(Span(text), c.option);
        EXPECT_EQ(text, c.expected) << c.option << " of [" << c.text << "]";
    }
}

TEST(TextEdit, NulCharactersCountAsBlankForJustification) {
    std::string text("AB\0\0", 4);
    TXEDIT(Span(text), "Right");
    EXPECT_EQ(text, "  AB");
}

TEST(TextEdit, LengthOneChangesOnlyFirstCharacter) {
    std::string text = "abc";
    // The span ends after the first character, so "bc" shows that the routine keeps to the span
    // and not to the string behind it.
    TXEDIT(std::span<char>(text.data(), 1), "Upper");
    EXPECT_EQ(text, "Abc");
}

TEST(Abbreviation, TableOfWords) {
    // Results are positions in this list counted from 1, and n limits the search to the first n
    // entries, so reordering the list changes the expected numbers below.
    const std::vector<std::string_view> list = {"FATIGUE", "FATAL", "FATIGUE-CHECK", "SHOW-CURVES"};
    struct Case {
        std::string word;
        int n;
        int expected;
    };
    // Each hyphen-separated part of the word may be shortened on its own: in "F-C", F begins
    // FATIGUE and C begins CHECK, giving entry 3. "FATI" is unique among the first two entries,
    // while "FATI-C" with n = 3 passes over FATIGUE, which has no hyphen.
    const std::vector<Case> cases = {
        {"FAT", 2, -2},                                           // ambiguous
        {"FATAL", 2, 2},                                          // exact
        {"fatal", 2, 2},                                          // case-independent
        {"FATI", 2, 1},                                           // unique abbreviation
        {"FATIGUE", 3, 1},                                        // exact wins at once
        {"F-C", 3, 3},                                            // hyphen parts
        {"S-C", 4, 4},     {"SH-CUR", 4, 4}, {"FATALITY", 2, 2},  // a word longer than an entry still matches it
        {"X", 4, 0},                                              // none
        {"   ", 4, 0},                                            // blank word
        {"FAT", 0, 0},                                            // n <= 0
        {"FATAL  ", 2, 2},                                        // trailing blanks of the word ignored
        {"F-X", 3, 0},     {"FATI-C", 3, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(TXABBR(c.word, list, c.n), c.expected) << c.word << " n=" << c.n;
}

TEST(Abbreviation, HyphenReachingBlankOrEndFails) {
    EXPECT_EQ(TXABBR("S-C", {"SHOW CURVES"}, 1), 0);
    EXPECT_EQ(TXABBR("S-C", {"SHOWCURVES"}, 1), 0);
}

TEST(Abbreviation, PackedListOfFixedEntries) {
    // Entries have no separator; entry k begins at offset (k - 1) * 8, so the padding blanks must
    // keep every entry exactly 8 long.
    const std::string packed = "FATIGUE FATAL   LIST    ";  // three entries of 8
    EXPECT_EQ(TXABBR("FAT", packed, 3, 8), -2);
    EXPECT_EQ(TXABBR("FATAL", packed, 3, 8), 2);
    EXPECT_EQ(TXABBR("LI", packed, 3, 8), 3);
    // n beyond what the text holds is cut to the entries present.
    EXPECT_EQ(TXABBR("LI", packed, 9, 8), 3);
    EXPECT_EQ(TXABBR("LI", packed, 3, 0), 0);
}

TEST(ReadNumbers, RealsFromText) {
    struct Case {
        std::string text;
        double value;
        int status;
    };
    // Blanks inside a number are skipped, so "1 2" reads as 12, and an exponent may follow its
    // sign without a letter. Status -3 marks rows without any digit; 64 marks rows that have
    // digits but do not form a number. Both come with the value 0.
    const std::vector<Case> cases = {
        {"", 0.0, 0},     {"      ", 0.0, 0},      {"1.5D3", 1500.0, 0}, {"1.5+3", 1500.0, 0},
        {"1 2", 12.0, 0}, {"  -2.25  ", -2.25, 0}, {"3e10", 3e10, 0},    {"42", 42.0, 0},
        {"ABC", 0.0, -3}, {"+-.", 0.0, -3},        {"1.2.3", 0.0, 64},   {"12X", 0.0, 64},
    };
    for (const Case& c : cases) {
        int status = 99;
        const double d = TXREAD(c.text, status);
        EXPECT_EQ(status, c.status) << "[" << c.text << "]";
        EXPECT_DOUBLE_EQ(d, c.value) << "[" << c.text << "]";
        // Reset so that the status left by the double version cannot pass for one set by the float
        // version.
        status = 99;
        const float f = TXREAR(c.text, status);
        EXPECT_EQ(status, c.status) << "[" << c.text << "]";
        EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << "[" << c.text << "]";
    }
}

TEST(ReadNumbers, RangeOfTheTargetPrecision) {
    int status = 99;
    // The expected status changes from call to call (0, 64, 0), so a value left over from the
    // previous call would be noticed without a reset.
    EXPECT_EQ(TXREAD("1e50", status), 1e50);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TXREAR("1e50", status), 0.0F);  // beyond single precision
    EXPECT_EQ(status, 64);
    EXPECT_EQ(TXREAR("  0.1  ", status), 0.1F);
    EXPECT_EQ(status, 0);
}

TEST(ReadNumbers, IntegersFromText) {
    struct Case {
        std::string text;
        int value;
        int status;
    };
    // A lost fraction truncates toward zero with status -2, so -12.5 gives -12. Values out of
    // range are clamped to plus or minus 2147483647 with status -1, and this takes precedence over
    // a lost fraction: "2147483647.5" reports -1.
    const std::vector<Case> cases = {
        {"12.5", 12, -2},
        {"-12.5", -12, -2},
        {"3e10", 2147483647, -1},
        {"-3e10", -2147483647, -1},
        {"ABC", 0, -3},
        {"2147483647", 2147483647, 0},  // accepted here, unlike CuParseInt
        {"2147483648", 2147483647, -1},
        {"2147483647.5", 2147483647, -1},
        {"-2147483647", -2147483647, 0},
        {"  17  ", 17, 0},
        {"", 0, 0},
        {"1X", 0, 64},
    };
    for (const Case& c : cases) {
        int status = 99;
        EXPECT_EQ(TXREAI(c.text, status), c.value) << "[" << c.text << "]";
        EXPECT_EQ(status, c.status) << "[" << c.text << "]";
    }
}

TEST(FormatInteger, Justifications) {
    struct Case {
        int value;
        std::string justification;
        int text_length;
        int width;
        std::string expected;
        // Equals the requested width for "Z", "R" and "C", even when the text is shorter. For left
        // justification it is the number's own length with its sign, so -42 gives 3.
        int digits;
    };
    // An odd blank goes to the right when centring: 123 in width 6 has one in front and two
    // behind. The same halving applies to overlong numbers: -1234567 is eight characters for width
    // 4, so two are lost at the front, sign included, leaving "2345". For 42 centred in width 10
    // the digits fall in columns 5 and 6, past a text of 4, which therefore stays blank.
    const std::vector<Case> cases = {
        {42, "Z", 6, 6, "000042", 6},
        {-42, "Z", 6, 6, "-00042", 6},
        {42, "R", 6, 6, "    42", 6},
        {-42, "Right", 8, 6, "   -42  ", 6},
        {42, "C", 6, 6, "  42  ", 6},
        {123, "C", 6, 6, " 123  ", 6},
        {42, "Left", 6, 6, "42    ", 2},
        {-42, "l", 6, 6, "-42   ", 3},
        {42, "r", 6, 6, "42    ", 2},  // only the exact capital selects "R"
        {0, "Z", 3, 3, "000", 3},
        // Wider than the width: the characters before column 1 are dropped.
        {1234567, "R", 4, 4, "4567", 4},
        {1234567, "Z", 4, 4, "4567", 4},
        {1234567, "C", 4, 4, "2345", 4},
        {-1234567, "C", 4, 4, "2345", 4},
        // Width beyond the text: cut at the text's end.
        {42, "C", 4, 10, "    ", 10},
        {12345, "R", 4, 6, " 123", 6},
        // Left with a text shorter than the number keeps the leading digits.
        {123456, "Left", 3, 3, "123", 6},
    };
    for (const Case& c : cases) {
        // The text sits between two guard characters that must stay untouched.
        std::string buffer = "#" + std::string(static_cast<std::size_t>(c.text_length), 'x') + "#";
        int digits = -99;
        TXFMTI(c.value, c.justification, std::span<char>(buffer.data() + 1, static_cast<std::size_t>(c.text_length)),
               c.width, digits);
        EXPECT_EQ(buffer, "#" + c.expected + "#") << c.value << " " << c.justification;
        EXPECT_EQ(digits, c.digits) << c.value << " " << c.justification;
    }
}

TEST(AppendText, AppendOption) {
    struct Case {
        std::string line;
        int offset;
        std::string text;
        int limit;
        std::string option;
        std::string expected;
        int end;
    };
    // The end is the line's trimmed length plus the offset plus the text's trimmed length: 2 + 1 +
    // 2 = 5 in the first row. It is reported even when the limit stops the write, as with 7
    // against a limit of 6.
    const std::vector<Case> cases = {
        {"AB        ", 1, "CD  ", 10, "Append", "AB CD     ", 5},
        {"AB        ", 0, "CD", 10, "Append  ", "ABCD      ", 4},
        {"AB        ", 1, "CDEF", 6, "Append", "AB        ", 7},  // end over the limit
        {"AB        ", 1, "CD", 10, "APPEND", "AB        ", -7},  // other option: nothing
        // A limit beyond the line's end: cut at the line's end.
        {"ABCDEF", 1, "GHIJ", 20, "Append", "ABCDEF", 11},
        {"ABCD  ", 1, "EFGH", 20, "Append", "ABCD E", 9},
    };
    for (const Case& c : cases) {
        std::string buffer = "#" + c.line + "#";
        // This preset is also the expected end of the "APPEND" row, where the argument must stay
        // untouched; change both together.
        int end = -7;
        TXAPND(std::span<char>(buffer.data() + 1, c.line.size()), c.offset, c.text, c.limit, end, c.option);
        EXPECT_EQ(buffer, "#" + c.expected + "#") << c.line << "+" << c.text;
        EXPECT_EQ(end, c.end) << c.line << "+" << c.text;
    }
}

TEST(AppendText, TextAndInteger) {
    // Each call measures the line as the previous one left it. The count is the number of blanks
    // after the last non-blank, so 2 puts XYZ in columns 5 to 7.
    std::string line = "AB        ";
    TXAPPT(Span(line), 2, "XYZ");
    EXPECT_EQ(line, "AB  XYZ   ");
    TXAPPT(Span(line), -5, "Q");  // negative count taken as 0
    EXPECT_EQ(line, "AB  XYZQ  ");
    TXAPPT(Span(line), 0, "LONGTEXT");  // starts inside, cut at the end
    EXPECT_EQ(line, "AB  XYZQLO");
    line = "ABCDEFGHIJ";  // trimmed length equals the length: nothing
    TXAPPT(Span(line), 0, "X");
    EXPECT_EQ(line, "ABCDEFGHIJ");
    line = "ABCDEFGH  ";
    TXAPPT(Span(line), 0, "XYZ");
    EXPECT_EQ(line, "ABCDEFGHXY");

    line = "N =       ";
    TXAPPI(Span(line), 1, -125);
    EXPECT_EQ(line, "N = -125  ");
    line = "N =       ";
    TXAPPI(Span(line), 3, 123456);  // leading digits kept where the line ends
    EXPECT_EQ(line, "N =   1234");
    line = "ABCDEFGHIJ";
    TXAPPI(Span(line), 0, 7);
    EXPECT_EQ(line, "ABCDEFGHIJ");
}

TEST(PlaceText, ColumnsOfFixedWidth) {
    // Filled with x to show that the first call, at position 0, blanks the whole line.
    std::string line(20, 'x');
    int position = 0;
    TXPLCE(Span(line), position, 1, "AB", 4);
    EXPECT_EQ(line, " AB                 ");
    EXPECT_EQ(position, 5);
    // Position advances by gap plus width, 5 + 2 + 3 = 10, whatever the text's length. CDEFG is
    // not cut to its width of 3, but the next call blanks the gap after column 10 and so removes F
    // and G.
    TXPLCE(Span(line), position, 2, "CDEFG", 3);
    EXPECT_EQ(line, " AB    CDEFG        ");
    EXPECT_EQ(position, 10);
    TXPLCE(Span(line), position, 8, "LONGER", 6);  // cut at the line's end
    EXPECT_EQ(line, " AB    CDE        LO");
    EXPECT_EQ(position, 24);
    TXPLCE(Span(line), position, 1, "Z", 1);  // beyond the line: nothing written
    EXPECT_EQ(line, " AB    CDE        LO");
    EXPECT_EQ(position, 26);
}

TEST(Tokens, TextAfterTheNthOccurrence) {
    struct Case {
        std::string text;
        int n;
        std::string token;
        std::string rest;
        int status;
    };
    // The remainder is padded with blanks to its full length. When the text holds fewer
    // occurrences than asked for, it is all blank with status -1, whereas cutting a long remainder
    // still counts as success.
    const std::vector<Case> cases = {
        {"A,B,C", 1, ",", "B,C     ", 0},          {"A,B,C", 2, ",", "C       ", 0},  {"A,B,C", 3, ",", "        ", -1},
        {"A::B::C", 2, "::", "C       ", 0},       {"A,B,C", 0, ",", "        ", -1}, {"A,B,C", 1, "", "        ", -1},
        {"X=0123456789AB", 1, "=", "01234567", 0},  // cut at rest's length
    };
    for (const Case& c : cases) {
        // The q filler reveals any position the routine fails to overwrite, including when the
        // token is not found.
        std::string rest(8, 'q');
        int status = 99;
        TXNTOK(c.text, c.n, c.token, Span(rest), status);
        EXPECT_EQ(rest, c.rest) << c.text << " n=" << c.n;
        EXPECT_EQ(status, c.status) << c.text << " n=" << c.n;
    }
}

TEST(GroupedDigits, ThousandsSetApartByBlanks) {
    // Groups are counted from the right and the sign stays attached to the first one. INT64_MIN is
    // included because its magnitude does not fit in std::int64_t, so simply negating it would
    // overflow.
    const struct {
        std::int64_t n;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1 000"},
                 {62400, "62 400"},
                 {1103393168, "1 103 393 168"},
                 {-1234567, "-1 234 567"},
                 {INT64_MIN, "-9 223 372 036 854 775 808"}};
    for (const auto& c : cases) EXPECT_EQ(GroupedDigits(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace kalbro::support
