/*
 * Runs tables of cases through the helpers for fixed-length text: trimming, padding,
 * right-justifying and comparing. The helpers share one idea of padding, in which blanks and NULs
 * at the right end carry no meaning. Each row gives an input and the results wanted from it, so a
 * new case is a new row.
 */
#include "support/text_handling.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kalbro::support {
namespace {

using namespace std::string_literals;

// One row per kind of text a field may hold; each column is what one trim gives.
TEST(FixedText, TrimsByTheirOneMeaning) {
    // The blank trims take off blanks and NULs but stop at a tab or line end; the white space
    // trims take those off too. In the row \"tab and line end\" the blank trims change nothing,
    // because the text begins with a tab and ends with a line feed.
    struct Case {
        std::string what;
        std::string text;
        std::string right;       // TrimBlankRight
        std::string both;        // TrimBlank
        std::string space;       // TrimWhiteSpace
        std::string spaceRight;  // TrimWhiteSpaceRight
    };
    // The s suffix is needed wherever a text holds a NUL, since a plain literal would be cut at
    // the first one when it becomes a string.
    const std::vector<Case> cases = {
        {"plain", "HOT1", "HOT1", "HOT1", "HOT1", "HOT1"},
        {"blanks both ends", "  HOT 1  ", "  HOT 1", "HOT 1", "HOT 1", "  HOT 1"},
        {"all blank", "     ", "", "", "", ""},
        {"empty", "", "", "", "", ""},
        {"NUL inside", "AB\0CD  "s, "AB\0CD"s, "AB\0CD"s, "AB\0CD"s, "AB\0CD"s},
        {"NUL at the right", "AB \0\0"s, "AB", "AB", "AB", "AB"},
        {"NUL at the left", "\0 AB "s, "\0 AB"s, "AB", "AB", "\0 AB"s},
        {"all NUL", "\0\0\0"s, "", "", "", ""},
        {"trailing tab", "AB\t", "AB\t", "AB\t", "AB", "AB"},
        {"tab and line end", "\tAB \r\n", "\tAB \r\n", "\tAB \r\n", "AB", "\tAB"},
        {"mixed case kept", " Stress Range ", " Stress Range", "Stress Range", "Stress Range", " Stress Range"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(TrimBlankRight(c.text)), c.right) << c.what;
        EXPECT_EQ(std::string(TrimBlank(c.text)), c.both) << c.what;
        EXPECT_EQ(std::string(TrimWhiteSpace(c.text)), c.space) << c.what;
        EXPECT_EQ(std::string(TrimWhiteSpaceRight(c.text)), c.spaceRight) << c.what;
    }
}

TEST(FixedText, PadsToTheLengthAndCuts) {
    struct Case {
        std::string text;
        std::size_t length;
        std::string padded;
        // 1 when the text is longer than the field and loses characters, otherwise 0. AB into
        // length 0 is cut, while an empty text into length 0 is not.
        int cut;
    };
    const std::vector<Case> cases = {
        {"AB", 5, "AB   ", 0},      {"ABCDEFG", 4, "ABCD", 1},
        {"ABCD", 4, "ABCD", 0},     {"", 3, "   ", 0},
        {"AB", 0, "", 1},           {"", 0, "", 0},
        {"A\0B"s, 5, "A\0B  "s, 0}, {"Mixed Case", 6, "Mixed ", 1},
        {"AB\t", 4, "AB\t ", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadBlank(c.text, c.length), c.padded) << c.text << " to " << c.length;
        // Filled with x so that a position the call fails to pad would show. PadBlankInto writes
        // in place and must give the same text as PadBlank.
        std::string field(c.length, 'x');
        EXPECT_EQ(PadBlankInto({field.data(), field.size()}, c.text), c.cut) << c.text << " to " << c.length;
        EXPECT_EQ(field, c.padded) << c.text << " to " << c.length;
    }
}

TEST(FixedText, RightJustifiesTheTrimmedText) {
    // The length is written as text because each row is an array of strings. The text is trimmed
    // before it is moved: \"  R1  \" becomes R1 with six blanks in front. A text that is too long
    // keeps its left part, so ABCDEFGHIJ gives ABCDEFGH.
    const std::vector<std::array<std::string, 3>> cases = {
        {"R1", "8", "      R1"},
        {"  R1  ", "8", "      R1"},
        {"DEFAULT ", "8", " DEFAULT"},
        {"ABCDEFGHIJ", "8", "ABCDEFGH"},
        {"", "3", "   "},
        {"WEB", "3", "WEB"},
    };
    for (const auto& [text, length, want] : cases)
        EXPECT_EQ(RightJustified(text, std::stoul(length)), want) << "'" << text << "' to " << length;
}

TEST(FixedText, ComparesAsFortranAndCaseIndependent) {
    struct Case {
        std::string a;
        std::string b;
        bool same;
        bool sameNoCase;
    };
    // Blanks and NULs at the right are ignored, but at the left or inside they count, and a tab
    // counts anywhere. The last row guards the case rule: [ and { lie 32 apart like A and a, so
    // folding by that distance without testing for a letter would make them equal.
    const std::vector<Case> cases = {
        {"HOT1", "HOT1", true, true},
        {"HOT1", "HOT1    ", true, true},
        {"HOT1", " HOT1", false, false},
        {"HOT1", "hot1", false, true},
        {"Hot1  ", "hOT1", false, true},
        {"", "    ", true, true},
        {"", "", true, true},
        {"HOT1", "HOT1\0\0"s, true, true},
        {"HOT1", "HO\0T1"s, false, false},
        {"HOT1", "\0HOT1"s, false, false},
        {"HOT1", "HOT1\t", false, false},
        {"HOT1", "HOT", false, false},
        {"HOT", "HOT1", false, false},
        {"A[", "a{", false, false},
    };
    // Each pair is compared in both orders, so the shorter text is tried on either side.
    for (const Case& c : cases) {
        EXPECT_EQ(SameText(c.a, c.b), c.same) << "[" << c.a << "] [" << c.b << "]";
        EXPECT_EQ(SameText(c.b, c.a), c.same) << "[" << c.b << "] [" << c.a << "]";
        EXPECT_EQ(SameTextNoCase(c.a, c.b), c.sameNoCase) << "[" << c.a << "] [" << c.b << "]";
        EXPECT_EQ(SameTextNoCase(c.b, c.a), c.sameNoCase) << "[" << c.b << "] [" << c.a << "]";
    }
}

}  // namespace
}  // namespace kalbro::support
