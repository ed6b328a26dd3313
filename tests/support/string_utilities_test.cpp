/*
 * Checks the Cu text library: copying, comparing and quoting texts, abbreviation and wildcard
 * matching, text arrays, linked lists, number texts and parsing, and memory blocks reached by
 * handle. Most tests run a table of inputs and expected results, while wildcard matching is
 * compared with fnmatch and sorting is checked on random arrays. Many functions answer null for
 * "no text", which Str turns into a visible "<null>". The default number formats outlive a call,
 * so tests that change them reset them with null.
 */
#include "support/string_utilities.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// Some cases ask for memory blocks that cannot be allocated. Under
// AddressSanitizer such a request aborts unless the allocator may return
// null; with this option malloc returns null as it does without the
// sanitizer. Read by the sanitizer at start-up, unused otherwise.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace kalbro::support {
namespace {

// Makes a null text comparable and printable, since building a std::string from a null pointer is
// undefined.
std::string Str(const CuText& text) { return text ? std::string(text.get()) : std::string("<null>"); }

TEST(Texts, CopiesAndConcatenation) {
    EXPECT_EQ(CuStrDup(nullptr), nullptr);
    EXPECT_EQ(Str(CuStrDup("abc")), "abc");
    // The count is an upper limit: a shorter text is copied whole, and a negative count gives an
    // empty text, not null.
    EXPECT_EQ(Str(CuStrDupN("abcdef", 3)), "abc");
    EXPECT_EQ(Str(CuStrDupN("ab", 5)), "ab");
    EXPECT_EQ(Str(CuStrDupN("ab", -1)), "");
    EXPECT_EQ(Str(CuStrCat("ab", "cd")), "abcd");
    // A null side counts as empty, and only two nulls give null.
    EXPECT_EQ(Str(CuStrCat(nullptr, "cd")), "cd");
    EXPECT_EQ(Str(CuStrCat("ab", nullptr)), "ab");
    EXPECT_EQ(CuStrCat(nullptr, nullptr), nullptr);

    CuText variable = CuStrDup("ab");
    CuStrAppend(variable, "cd");
    EXPECT_EQ(Str(variable), "abcd");
    CuStrAppend(variable, nullptr);
    EXPECT_EQ(Str(variable), "abcd");
    // Unlike CuStrCat, appending to a null variable does nothing and leaves it null.
    CuText empty;
    CuStrAppend(empty, "x");
    EXPECT_EQ(empty, nullptr);

    // The returned pointer is the text that variable now owns, so it must not be freed separately
    // and is invalid after CuFreePtr.
    char* stored = CuStrReplace(variable, CuStrDup("new"));
    EXPECT_EQ(stored, variable.get());
    EXPECT_EQ(Str(variable), "new");
    CuFreePtr(variable);
    EXPECT_EQ(variable, nullptr);
}

TEST(Texts, EmptinessTrimAndCase) {
    EXPECT_EQ(CuStrLen(nullptr), 0);
    EXPECT_EQ(CuStrLen("abc"), 3);
    EXPECT_TRUE(CuStrEmpty(nullptr));
    EXPECT_TRUE(CuStrEmpty(""));
    EXPECT_FALSE(CuStrEmpty(" "));
    EXPECT_TRUE(CuStrBlank(""));
    EXPECT_TRUE(CuStrBlank(" \t\n"));
    // Null is empty but not blank, while "" is both. A caller testing for missing input with
    // CuStrBlank alone would miss null.
    EXPECT_FALSE(CuStrBlank(nullptr));
    EXPECT_FALSE(CuStrBlank(" x "));
    // Trimming a text of blanks gives null rather than "", so the result needs a null check.
    EXPECT_EQ(CuStrTrim("   "), nullptr);
    EXPECT_EQ(CuStrTrim(nullptr), nullptr);
    EXPECT_EQ(Str(CuStrTrim(" \tab c \n")), "ab c");
    EXPECT_EQ(Str(CuStrUpper("Sn-Curve 1")), "SN-CURVE 1");
    // CuStrCase changes the text in place, hence a writable array instead of a literal. An unknown
    // mode letter leaves it unchanged.
    char text[] = "MiXed 1";
    CuStrCase(text, 'l');
    EXPECT_STREQ(text, "mixed 1");
    CuStrCase(text, 'U');
    EXPECT_STREQ(text, "MIXED 1");
    CuStrCase(text, 'x');
    EXPECT_STREQ(text, "MIXED 1");
}

TEST(Texts, Comparisons) {
    struct Case {
        const char* a;
        const char* b;
        int n;
        bool equal, no_case, equal_n, no_case_n;
    };
    // n matters only to the last two columns. A null on one side is never equal to a text, not
    // even for the first n characters.
    const std::vector<Case> cases = {
        {"abc", "abc", 3, true, true, true, true},
        {"abc", "ABC", 3, false, true, false, true},
        {"abcd", "abCX", 2, false, false, true, true},
        {"ab", "AB", 5, false, true, false, true},  // end together before n
        {"ab", "abc", 5, false, false, false, false},
        {nullptr, "a", 1, false, false, false, false},
        {"a", nullptr, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CuStrEqual(c.a, c.b), c.equal);
        EXPECT_EQ(CuStrEqualNoCase(c.a, c.b), c.no_case);
        EXPECT_EQ(CuStrEqualN(c.a, c.b, c.n), c.equal_n);
        EXPECT_EQ(CuStrEqualNoCaseN(c.a, c.b, c.n), c.no_case_n);
    }
    // The sought text comes first. The result is the zero-based start of the first occurrence,
    // here 2 and not 4, or -1 when absent or null.
    EXPECT_EQ(CuStrFind("cd", "abcdcd"), 2);
    EXPECT_EQ(CuStrFind("CD", "abcd"), -1);
    EXPECT_EQ(CuStrFindNoCase("CD", "abcd"), 2);
    EXPECT_EQ(CuStrFindNoCase("x", "abcd"), -1);
    EXPECT_EQ(CuStrFind(nullptr, "abcd"), -1);
    EXPECT_EQ(CuStrFindNoCase("a", nullptr), -1);
}

TEST(Texts, QuoteAndUnquote) {
    // An empty text is quoted as one blank, so it does not come back as empty after unquoting.
    EXPECT_EQ(Str(CuStrQuote("", '\'')), "' '");
    EXPECT_EQ(Str(CuStrQuote("it's", '\'')), "'it''s'");
    // A text that is already quoted is returned as it is, not quoted twice.
    EXPECT_EQ(Str(CuStrQuote("'done'", '\'')), "'done'");
    EXPECT_EQ(CuStrQuote(nullptr, '\''), nullptr);
    EXPECT_EQ(CuStrQuote("a", '\0'), nullptr);
    EXPECT_EQ(Str(CuStrQuoteIfBlank("a b", '"')), "\"a b\"");
    EXPECT_EQ(Str(CuStrQuoteIfBlank("", '"')), "\" \"");
    EXPECT_EQ(Str(CuStrQuoteIfBlank("ab", '"')), "ab");
    EXPECT_EQ(CuStrQuoteIfBlank("ab", '\0'), nullptr);

    struct Case {
        const char* text;
        int position;
        std::string result;
        int next;
    };
    // position is read as the place of the opening quote and moved just past the closing one. In
    // 'ab''c' rest the doubled quote stands for one, giving ab'c, and position ends at 7. On
    // failure it stays put.
    const std::vector<Case> cases = {
        {"''", 0, " ", 2},        {"x ''", 2, " ", 4}, {"'ab''c' rest", 0, "ab'c", 7},
        {"'abc", 0, "<null>", 0},  // no closing quote: position left
        {"abc", 0, "<null>", 0},   // not at a quote
        {"'''' z", 0, "'", 4},
    };
    for (const Case& c : cases) {
        int position = c.position;
        EXPECT_EQ(Str(CuStrUnquote(c.text, '\'', position)), c.result) << c.text;
        EXPECT_EQ(position, c.next) << c.text;
    }
    // Quoting and unquoting are inverse for texts that do not start with q.
    for (const char* text : {"a", "a b", "it's", "x''y", "   "}) {
        const CuText quoted = CuStrQuote(text, '\'');
        int position = 0;
        EXPECT_EQ(Str(CuStrUnquote(quoted.get(), '\'', position)), text);
        // Position at the end shows that the whole quoted text was consumed, not cut at a doubled
        // quote.
        EXPECT_EQ(position, CuStrLen(quoted.get()));
    }
}

TEST(Texts, ErrnoTextFillsBufferWithoutOverrun) {
    const std::string expected = std::strerror(ENOENT);
    // Five spare characters filled with 'x' show that the rest of the buffer is zeroed, not just
    // terminated.
    std::vector<char> big(expected.size() + 5, 'x');
    CuErrnoText(ENOENT, big);
    EXPECT_EQ(std::string(big.data()), expected);
    for (std::size_t k = expected.size(); k < big.size(); ++k) EXPECT_EQ(big[k], '\0');
    std::string guard = "##########";
    // The span covers four characters inside guard. They are filled completely with no terminating
    // zero, so a full buffer must be read by its size, not as a C string.
    CuErrnoText(ENOENT, std::span<char>(guard.data() + 1, 4));
    EXPECT_EQ(guard, "#" + expected.substr(0, 4) + "#####");
}

TEST(Matching, AbbreviationCases) {
    struct Case {
        const char* word;
        const char* typed;
        int expected;
    };
    // A match returns the length of the full word and full equality ignoring case returns -1; 0
    // means no match. SH-C fits SHOW-CURVES because SH begins the first part and the hyphen moves
    // on to the next, where C begins CURVES: 11. EX gives 0 for EXIT, which no abbreviation may
    // trigger.
    const std::vector<Case> cases = {
        {"EXIT", "EX", 0},
        {"exit", "EXIT", -1},
        {"SHOW-CURVES", "SH-C", 11},
        {"SHOW CURVES", "SH-C", 0},
        {"SHOW-CURVES", "-", 0},
        {"LIST", "-", 0},
        {"LIST", "lis", 4},
        {"LIST", "LISTS", 0},
        {"LIST", "", 0},
        {nullptr, "L", 0},
        {"LIST", nullptr, 0},
        {"SHOW-CURVES", "S-CUR", 11},
        {"SHOW-CURVES", "SH-X", 0},
        {"SHOW-CURVES-ALL", "S-C-A", 15},
        {"SHOW", "S-", 0},  // no further hyphen in the word
    };
    for (const Case& c : cases)
        EXPECT_EQ(CuAbbrevMatch(c.word, c.typed), c.expected)
            << (c.word ? c.word : "null") << " / " << (c.typed ? c.typed : "null");
}

TEST(Matching, WildcardCases) {
    // The last argument asks for exact case. "*" stands for any run, also an empty one, and "&"
    // for exactly one character.
    EXPECT_TRUE(CuWildMatch("A*", "abc", false));
    EXPECT_FALSE(CuWildMatch("A*", "abc", true));
    EXPECT_FALSE(CuWildMatch("&&", "a", false));
    EXPECT_TRUE(CuWildMatch("", "", false));
    EXPECT_FALSE(CuWildMatch("", "a", false));
    EXPECT_TRUE(CuWildMatch("*", "", false));
    EXPECT_TRUE(CuWildMatch("a*c&", "abbbcd", true));
    EXPECT_TRUE(CuWildMatch("*&", "abc", true));  // "&" after "*" still searches
    EXPECT_FALSE(CuWildMatch(nullptr, "a", false));
    EXPECT_FALSE(CuWildMatch("a", nullptr, false));
    // No escape character: a backslash is an ordinary character.
    EXPECT_TRUE(CuWildMatch("a\\*", "a\\xyz", true));
    EXPECT_FALSE(CuWildMatch("a\\*", "a*", true));
    // "?" is an ordinary character here, unlike in shell patterns.
    EXPECT_TRUE(CuHasWildcard("ab&"));
    EXPECT_TRUE(CuHasWildcard("*"));
    EXPECT_FALSE(CuHasWildcard("ab?"));
    EXPECT_FALSE(CuHasWildcard(nullptr));

    // CuNameMatch accepts both abbreviations and wildcard patterns and ignores case in either.
    EXPECT_TRUE(CuNameMatch("SHOW-CURVES", "sh-c"));
    EXPECT_TRUE(CuNameMatch("SHOW-CURVES", "sh*es"));
    EXPECT_FALSE(CuNameMatch("SHOW-CURVES", "x*"));
    EXPECT_FALSE(CuNameMatch(nullptr, "x"));
}

// Every pattern over {a, B, *, &} up to 5 characters against every text over
// {a, A, b, *} up to 4 characters, compared with the C library's fnmatch
// ("&" given to it as "?").
TEST(Matching, WildcardAgreesWithFnmatch) {
    // Builds the strings length by length, each level extending the previous one by every letter
    // of the alphabet, starting from the empty string.
    const auto all_strings = [](const std::string& alphabet, std::size_t max_length) {
        std::vector<std::string> out = {""};
        std::vector<std::string> level = {""};
        for (std::size_t length = 1; length <= max_length; ++length) {
            std::vector<std::string> next;
            for (const std::string& s : level)
                for (char c : alphabet) next.push_back(s + c);
            // Copied to out before the next statement moves the strings away.
            out.insert(out.end(), next.begin(), next.end());
            level = std::move(next);
        }
        return out;
    };
    const std::vector<std::string> patterns = all_strings("aB*&", 5);
    const std::vector<std::string> texts = all_strings("aAb*", 4);
    int compared = 0;
    int matched = 0;
    for (const std::string& pattern : patterns) {
        std::string glob = pattern;
        // "?" is not in the pattern alphabet, so the replacement cannot turn a literal character
        // into a wildcard.
        std::replace(glob.begin(), glob.end(), '&', '?');
        for (const std::string& text : texts) {
            for (bool exact : {false, true}) {
                // fnmatch returns 0 on a match. FNM_CASEFOLD is a GNU extension that ignores case.
                const bool expected =
                    fnmatch(glob.c_str(), text.c_str(), FNM_NOESCAPE | (exact ? 0 : FNM_CASEFOLD)) == 0;
                const bool got = CuWildMatch(pattern.c_str(), text.c_str(), exact);
                ASSERT_EQ(got, expected) << "pattern [" << pattern << "] text [" << text << "] exact " << exact;
                ++compared;
                matched += got ? 1 : 0;
            }
        }
    }
    // There are 1365 patterns and 341 texts, each tried in two case modes, which makes 930930
    // comparisons.
    EXPECT_GT(compared, 100000);
    EXPECT_GT(matched, 1000);  // the table exercises both outcomes
}

TEST(Matching, NaturalOrder) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Runs of digits compare by value, so N2 precedes N10; with equal values the shorter spelling
    // comes first, N2 before N02. Comparison stops at the end of the shorter text, so AB and ABC
    // compare as 0, and a zero result does not mean the texts are the same. Null sorts before any
    // text.
    const std::vector<Case> cases = {
        {"N2", "N10", -1}, {"N10", "N2", 1},  {"N2", "N02", -1},   {"AB", "ABC", 0},      {"ab", "AB", 0},
        {"A", "B", -1},    {"b", "A", 1},     {nullptr, "A", -1},  {nullptr, nullptr, 0}, {"A", nullptr, 1},
        {"12", "9", 1},    {"X9", "X10", -1}, {"HOT1", "HOT1", 0}, {"A1B2", "A1B10", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CuNameCompare(c.a, c.b), c.expected) << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
}

TEST(TextArrays, CreateFindAbbreviate) {
    EXPECT_TRUE(CuPtrArrayNew(0).empty());
    CuTextArray array = CuPtrArrayNew(3);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[1], nullptr);
    array[0] = CuStrDup("LIST");
    array[2] = CuStrDup("line");
    // The copy is deep: each text gets memory of its own, and empty slots stay null.
    const CuTextArray copy = CuStrArrayDup(array);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(Str(copy[0]), "LIST");
    EXPECT_EQ(copy[1], nullptr);
    EXPECT_NE(copy[0].get(), array[0].get());
    EXPECT_EQ(CuStrArrayMaxLen(array), 4);
    EXPECT_EQ(CuStrArrayFind("line", array), 2);
    EXPECT_EQ(CuStrArrayFind("LINE", array), -1);
    EXPECT_EQ(CuStrArrayFindNoCase("LINE", array), 2);
    EXPECT_EQ(CuStrArrayFindNoCase(nullptr, array), -1);
    CuStrArrayFree(array);
    EXPECT_TRUE(array.empty());

    // The null entry is passed over but still counted, which puts EXIT at index 4.
    const std::vector<const char*> words = {"LIST", "LINE", "LINES", nullptr, "EXIT"};
    struct Case {
        const char* typed;
        int expected;
    };
    // The result is an index, -1 when several words fit, or -2 when none does. LI fits both LIST
    // and LINE. LINE also begins LINES, but an exact match wins.
    const std::vector<Case> cases = {
        {"LIS", 0},   {"LI", -1},      {"LINE", 1},
        {"lines", 2}, {"LINES-X", -2}, {"EX", -2},  // EXIT must be typed in full
        {"EXIT", 4},  {"Q", -2},       {nullptr, -2},
    };
    for (const Case& c : cases) EXPECT_EQ(CuStrArrayAbbrev(words, c.typed), c.expected) << (c.typed ? c.typed : "null");
    EXPECT_EQ(CuStrArrayAbbrev(std::span<const char* const>(), "LI"), -2);
    const std::vector<const char*> twice = {"LIST", "list"};
    EXPECT_EQ(CuStrArrayAbbrev(twice, "LIST"), -1);  // a second exact match
}

TEST(TextArrays, SortGivesOrderedPermutation) {
    // A fixed seed and plain remainders give the same arrays on every platform, so a failure can
    // be repeated.
    std::mt19937 random(12345);
    // Mixed case and the digit 0 make names that compare equal and numbers with leading zeros.
    const std::string alphabet = "aAbB019";
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 0 to 39, so empty and one-element arrays occur too.
        const std::size_t n = random() % 40;
        std::vector<std::string> originals;
        for (std::size_t i = 0; i < n; ++i) {
            std::string s;
            const std::size_t length = random() % 5;
            for (std::size_t k = 0; k < length; ++k) s += alphabet[random() % alphabet.size()];
            originals.push_back(s);
        }
        CuTextArray array;
        for (const std::string& s : originals) array.push_back(CuStrDup(s.c_str()));
        CuStrArraySort(array);
        std::vector<std::string> sorted;
        for (const CuText& t : array) sorted.push_back(Str(t));
        for (std::size_t i = 1; i < sorted.size(); ++i)
            ASSERT_LE(CuNameCompare(sorted[i - 1].c_str(), sorted[i].c_str()), 0)
                << sorted[i - 1] << " before " << sorted[i];
        // Ordered neighbours alone would also pass if texts were lost or repeated. Sorting both
        // sides bytewise and comparing them rules that out.
        std::vector<std::string> a = originals;
        std::vector<std::string> b = sorted;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b);  // a permutation
    }
}

TEST(TextArrays, SortOrderOfEqualNamesFollowsTheGaps) {
    // Four texts give the gaps 7, 3, 1. The gap-3 pass swaps Z and ab, which
    // carries ab in front of the equal AB; the gap-1 pass leaves equal names
    // where they are. A sort that kept equal names in input order would give
    // AB before ab.
    std::vector<const char*> array = {"Z", "AB", "Q", "ab"};
    // This form reorders the pointers only; the texts belong to the caller and are not copied.
    CuStrArraySort(array);
    ASSERT_EQ(array.size(), 4u);
    EXPECT_STREQ(array[0], "ab");
    EXPECT_STREQ(array[1], "AB");
    EXPECT_STREQ(array[2], "Q");
    EXPECT_STREQ(array[3], "Z");

    // Eight texts give the gaps 15, 7, 3, 1: gap 7 moves ab (last) to the front.
    std::vector<const char*> eight = {"ZZ", "AB", "C", "D", "E", "F", "G", "ab"};
    CuStrArraySort(eight);
    EXPECT_STREQ(eight[0], "ab");
    EXPECT_STREQ(eight[1], "AB");
    EXPECT_STREQ(eight[7], "ZZ");
}

TEST(TextArrays, Columns) {
    const std::vector<int> widths = {3, 2, 4};
    // The last argument is the gap between columns. Three characters are taken, x skipped, two
    // taken, y skipped, four taken, and the trailing zz is ignored.
    const CuTextArray fields = CuStrSplitCols("ABCxDEyFGHIzz", widths, 1);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(Str(fields[0]), "ABC");
    EXPECT_EQ(Str(fields[1]), "DE");
    EXPECT_EQ(Str(fields[2]), "FGHI");
    // Fields beyond the end of the text are padded with blanks to their width instead of being
    // null.
    const CuTextArray short_fields = CuStrSplitCols("AB", widths, 1);
    EXPECT_EQ(Str(short_fields[0]), "AB ");
    EXPECT_EQ(Str(short_fields[2]), "    ");
    EXPECT_TRUE(CuStrSplitCols("AB", std::span<const int>(), 1).empty());

    const std::vector<const char*> texts = {"AB", nullptr, "LONGTEXT"};
    // A null text leaves its column blank. The line is as long as all columns and gaps, 3 + 1 + 2
    // + 1 + 4 = 11, so LONGTEXT is cut at its end.
    EXPECT_EQ(Str(CuStrJoinCols(texts, widths, 1)), "AB     LONG");
    const std::vector<const char*> runs = {"ABCDEFG", "X"};
    // A long text is not cut at its own column but runs on over the gap. The next text then
    // overwrites only as many characters as it has: X at index 5 replaces F, and G stays.
    EXPECT_EQ(Str(CuStrJoinCols(runs, std::vector<int>{3, 3}, 2)), "ABCDEXG ");
    EXPECT_EQ(CuStrJoinCols(texts, std::span<const int>(), 1), nullptr);
    // Split undoes join for texts that fit their columns.
    const std::vector<const char*> fit = {"ABC", "DE", "FGHI"};
    const CuText line = CuStrJoinCols(fit, widths, 2);
    const CuTextArray back = CuStrSplitCols(line.get(), widths, 2);
    for (std::size_t i = 0; i < fit.size(); ++i) EXPECT_EQ(Str(back[i]), fit[i]);
}

TEST(TextArrays, Flags) {
    const std::vector<const char*> names = {"HOT1", "hot2", "COLD", nullptr, "HOT10"};
    // Starting at 7 shows that every flag is written, including those of null and unmatched names.
    std::vector<int> flags(5, 7);
    // "&" needs exactly one more character, so HOT10 fails while hot2 passes because case is
    // ignored. The result is the number of flags set.
    EXPECT_EQ(CuWildMatchFlags("HOT&", names, flags, false), 2);
    EXPECT_EQ(flags, (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(CuWildMatchFlags("HOT*", names, flags, true), 2);
    EXPECT_EQ(flags, (std::vector<int>{1, 0, 0, 0, 1}));

    const std::vector<const char*> numbers = {"1.5", "1.50", "15e-1", "abc", "2", nullptr, "1.5D0"};
    std::vector<int> number_flags(numbers.size(), 7);
    // Numbers are compared by value, not spelling, and a D exponent is accepted. Entries that are
    // not numbers, and null, get 0.
    EXPECT_EQ(CuNumMatchFlags("1.5", numbers, number_flags), 4);
    EXPECT_EQ(number_flags, (std::vector<int>{1, 1, 1, 0, 0, 0, 1}));
    // A sought text that is not a number matches nothing, yet the flags are still cleared.
    EXPECT_EQ(CuNumMatchFlags("xyz", numbers, number_flags), 0);
    EXPECT_EQ(number_flags, (std::vector<int>(numbers.size(), 0)));
    // Single precision: 0.1 and 0.10000000001 are the same float.
    const std::vector<const char*> reals = {"0.1", "0.10000000001", "0.2"};
    std::vector<int> real_flags(3, 7);
    EXPECT_EQ(CuRealMatchFlags("0.1", reals, real_flags), 2);
    // In double precision the two spellings differ, so only the first matches.
    EXPECT_EQ(CuNumMatchFlags("0.1", reals, real_flags), 1);
}

TEST(StringList, BuildFindRemove) {
    CuListNode* head = CuListNew("alpha");
    ASSERT_NE(head, nullptr);
    CuListNode* second = CuListInsertAfter(head, "beta");
    CuListInsertAfter(second, "gamma");
    // Inserting before the head makes a new first node, so head must be set again before it is
    // used as the start of the list.
    CuListNode* first = CuListInsertBefore(head, "zero");
    EXPECT_EQ(CuListFirst(second), first);
    head = first;
    EXPECT_EQ(CuListCount(head), 4);
    EXPECT_STREQ(CuListLast(head)->text.get(), "gamma");
    EXPECT_STREQ(CuListTextAt(head, 2), "beta");
    // Offsets count from the node passed in and may be negative: two steps back from beta lie
    // alpha and zero.
    EXPECT_STREQ(CuListTextAt(second, -2), "zero");
    EXPECT_EQ(CuListTextAt(head, 4), nullptr);
    // The last argument 1 compares with exact case and 0 ignores it.
    EXPECT_EQ(CuListFind(head, "BETA", 1), nullptr);
    EXPECT_EQ(CuListFind(head, "BETA", 0), second);

    int position = 99;
    EXPECT_EQ(CuListFindSub(head, "MM", false, position), CuListLast(head));
    // position is the place of the match within the node's text, here 2 in gamma, not the place of
    // the node in the list.
    EXPECT_EQ(position, 2);
    EXPECT_EQ(CuListFindSub(head, "MM", true, position), nullptr);
    EXPECT_EQ(position, -1);

    bool added = false;
    // Ignoring case, alpha counts as present and nothing is added. With exact case ALPHA is new
    // and goes to the end. The head is returned either way, with added telling the two apart.
    EXPECT_EQ(CuListAddUnique(head, "ALPHA", 0, added), head);
    EXPECT_FALSE(added);
    EXPECT_EQ(CuListAddUnique(head, "ALPHA", 1, added), head);
    EXPECT_TRUE(added);
    EXPECT_EQ(CuListCount(head), 5);

    bool removed = false;
    // Removing the first node changes the head, so the returned pointer must replace the old one.
    head = CuListRemove(head, "zero", 1, removed);
    EXPECT_TRUE(removed);
    EXPECT_STREQ(head->text.get(), "alpha");
    EXPECT_EQ(head->previous, nullptr);
    head = CuListRemove(head, "nothing", 1, removed);
    EXPECT_FALSE(removed);
    EXPECT_EQ(CuListCount(head), 4);

    // CuList owns the copy and releases it at the end of the scope, while the list at head is held
    // by a raw pointer and freed by hand below.
    CuList copy(CuListCopy(head));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(CuListCount(copy.get()), 4);
    EXPECT_NE(copy->text.get(), head->text.get());
    int count = 0;
    const CuTextArray array = CuListToArray(head, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Str(array[3]), "ALPHA");

    std::vector<int> flags(4, 7);
    EXPECT_EQ(CuListWildFlags("*a", head, flags, true), 3);  // alpha beta gamma ALPHA
    EXPECT_EQ(flags, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(CuListWildFlags("*a", head, flags, false), 4);
    EXPECT_EQ(flags, (std::vector<int>{1, 1, 1, 1}));

    // Both neighbours are joined again: alpha is now followed by gamma, whose previous pointer
    // leads back to alpha.
    CuListUnlink(second);  // "beta"
    EXPECT_EQ(CuListCount(head), 3);
    EXPECT_STREQ(CuListTextAt(head, 1), "gamma");
    EXPECT_EQ(CuListFind(head, "gamma", 1)->previous, head);
    CuListFree(head);

    // Adding to an empty list gives the new node as head.
    bool first_added = false;
    CuList one(CuListAddUnique(nullptr, "solo", 1, first_added));
    EXPECT_TRUE(first_added);
    EXPECT_EQ(CuListCount(one.get()), 1);
}

TEST(StringList, AbbreviationCountsEmptyNodes) {
    CuList head(CuListNew("LIST"));
    // Inserting null makes a node without text. It still takes up a position, so LINE is found at
    // 2.
    CuListNode* empty = CuListInsertAfter(head.get(), nullptr);
    EXPECT_EQ(empty->text, nullptr);
    CuListInsertAfter(empty, "LINE");
    EXPECT_EQ(CuListAbbrev(head.get(), "LIN"), 2);
    EXPECT_EQ(CuListAbbrev(head.get(), "LI"), -1);
    EXPECT_EQ(CuListAbbrev(nullptr, "LI"), -2);
    EXPECT_EQ(CuListAbbrev(head.get(), "Q"), -2);
    // Freeing from the middle leaves the earlier part a sound list.
    CuListFree(empty);
    // LINE was freed together with the empty node. The next pointer of head has to be null, or
    // releasing head later would reach freed nodes.
    EXPECT_EQ(CuListCount(head.get()), 1);
    EXPECT_EQ(head->next, nullptr);
}

TEST(Numbers, DefaultFormatsDerivedByTheRule) {
    EXPECT_EQ(Str(CuDefaultNumberFormat(true)), "%.14g");
    EXPECT_EQ(Str(CuDefaultNumberFormat(false)), "%.6g");
    // Null restores the default format, whatever was set before.
    CuSetDoubleFormat(nullptr);
    CuSetFloatFormat(nullptr);
    EXPECT_STREQ(CuDoubleFormat(), "%.14g");
    EXPECT_STREQ(CuFloatFormat(), "%.6g");
}

TEST(Numbers, TextOfNumbers) {
    CuSetDoubleFormat(nullptr);
    CuSetFloatFormat(nullptr);
    EXPECT_EQ(Str(CuIntText(-42)), "-42");
    // The text keeps a point and at least one decimal, so it reads as a real number: %.14g gives
    // 100 and 1e+20, which become 100.0 and 1.0e+20.
    EXPECT_EQ(Str(CuDoubleText(100.0)), "100.0");
    EXPECT_EQ(Str(CuDoubleText(0.1)), "0.1");
    EXPECT_EQ(Str(CuDoubleText(1e20)), "1.0e+20");
    EXPECT_EQ(Str(CuDoubleText(1.0 / 3.0)), "0.33333333333333");
    EXPECT_EQ(Str(CuFloatText(1.0F / 3.0F)), "0.333333");
    EXPECT_EQ(Str(CuFloatText(2.5e-7F)), "2.5e-07");

    // Tidying also applies to a set format: "   2.000" loses two zeros but keeps its leading
    // blanks.
    CuSetDoubleFormat("%8.3f");
    EXPECT_EQ(Str(CuDoubleText(2.0)), "   2.0");
    CuSetDoubleFormat("%.3e");
    EXPECT_EQ(Str(CuDoubleText(1500.0)), "1.5e+03");
    CuSetDoubleFormat("%.1f%%");
    EXPECT_EQ(Str(CuDoubleText(2.0)), "2.0%");
    // Formats that would read other arguments are refused: the default holds.
    for (const char* bad : {"%s", "%d", "%n", "%f %f", "%*f", "no conversion", "%"}) {
        // A refused format does not leave the previous one in force. "%s" directly follows
        // "%.1f%%" and already brings back the default.
        CuSetDoubleFormat(bad);
        EXPECT_STREQ(CuDoubleFormat(), "%.14g") << bad;
    }
    CuSetFloatFormat("%.2f");
    // 0.125 is an exact tie, which printf rounds to the even digit.
    EXPECT_EQ(Str(CuFloatText(0.125F)), "0.12");
    CuSetFloatFormat(nullptr);
    CuSetDoubleFormat(nullptr);
}

TEST(Numbers, TidyTable) {
    struct Case {
        const char* text;
        const char* tidy;
    };
    // The mantissa ends up with exactly the decimals it needs, at least one, and an exponent of
    // zero is dropped however many digits it has. Other exponents stay as written, with their
    // letter and leading zeros, as in e+010.
    const std::vector<Case> cases = {
        {"100", "100.0"}, {"1.500", "1.5"}, {"2.0e+00", "2.0"},          {"1e+20", "1.0e+20"}, {"1.0E-05", "1.0E-05"},
        {"-3.", "-3.0"},  {"0.000", "0.0"}, {"12.50e+010", "12.5e+010"}, {"7E+000", "7.0"},    {"-0", "-0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Str(CuNumTextTidy(c.text)), c.tidy) << c.text;
    EXPECT_EQ(CuNumTextTidy(nullptr), nullptr);
}

TEST(Numbers, ParseTables) {
    struct DoubleCase {
        const char* text;
        int result;
        double value;
    };
    // Trailing blanks are accepted but leading ones are not. The largest double itself is refused,
    // so the range limit is strict, and overflow gives 0 instead of an infinity.
    const std::vector<DoubleCase> doubles = {
        {"1.5D3", 1, 1500.0},
        {"1.5d3", 1, 1500.0},
        {"-2.5e-1", 1, -0.25},
        {"+7", 1, 7.0},
        {".5", 1, 0.5},
        {"3  ", 1, 3.0},
        {" 3", 0, 0},
        {"3x", 0, 0},
        {"", 0, 0},
        {nullptr, 0, 0},
        {"x3", 0, 0},
        {"+", 0, 0},
        {"1e400", 0, 0},
        {"-1e400", 0, 0},
        {"1.7976931348623157e308", 0, 0},
        {"1.7e308", 1, 1.7e308},
    };
    for (const DoubleCase& c : doubles) {
        double value = 0;
        EXPECT_EQ(CuParseDouble(c.text, value), c.result) << (c.text ? c.text : "null");
        if (c.result == 1) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }

    struct FloatCase {
        const char* text;
        int result;
        float value;
    };
    // 3.5e38 is a valid double but exceeds the largest float, about 3.4028e38, and is refused.
    const std::vector<FloatCase> floats = {
        {"0.1", 1, 0.1F}, {"3.4e38", 1, 3.4e38F}, {"3.5e38", 0, 0}, {"-3.5e38", 0, 0}, {"1D2", 1, 100.0F},
    };
    for (const FloatCase& c : floats) {
        float value = 0;
        EXPECT_EQ(CuParseFloat(c.text, value), c.result) << c.text;
        if (c.result == 1) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }

    struct IntCase {
        const char* text;
        int result;
        int value;
    };
    // Any notation is accepted as long as the value is whole: 1e3 and 2.0 pass, 2.5 does not. The
    // bounds are strict, so 2147483646 is the largest value accepted.
    const std::vector<IntCase> ints = {
        {"12", 1, 12},
        {"-12", 1, -12},
        {"2.5", 0, 0},
        {"2147483647", 0, 0},
        {"-2147483647", 0, 0},
        {"2147483646", 1, 2147483646},
        {"-2147483646", 1, -2147483646},
        {"1e3", 1, 1000},
        {"12 ", 1, 12},
        {"abc", 0, 0},
        {"2.0", 1, 2},
    };
    for (const IntCase& c : ints) {
        // A failed parse must leave the caller's value as it was, which -99 makes visible.
        int value = -99;
        EXPECT_EQ(CuParseInt(c.text, value), c.result) << c.text;
        EXPECT_EQ(value, c.result == 1 ? c.value : -99) << c.text;
    }
}

TEST(MemoryBlocks, WordsAndBytesByHandle) {
    std::int64_t words = -1;
    // The caller holds a number, not a pointer; 0 means no block.
    CuAllocWords(4, words);
    ASSERT_NE(words, 0);
    std::span<std::int32_t> block = CuWordsBlock(words);
    ASSERT_EQ(block.size(), 4u);
    for (int i = 0; i < 4; ++i) block[static_cast<std::size_t>(i)] = 10 + i;
    int status = 5;
    CuReallocWords(1000, words, status);
    EXPECT_EQ(status, 0);
    ASSERT_NE(words, 0);
    // The span has to be fetched again after resizing, because the block may have moved. The
    // earlier contents are kept.
    block = CuWordsBlock(words);
    ASSERT_EQ(block.size(), 1000u);
    EXPECT_EQ(block[3], 13);

    // A request that cannot be met: 9999 with the old block and handle kept.
    const std::int64_t before = words;
    // 2^60 words of four bytes are 2^62 bytes, more than can be allocated.
    CuReallocWords(std::int64_t{1} << 60, words, status);
    EXPECT_EQ(status, 9999);
    EXPECT_EQ(words, before);
    EXPECT_EQ(CuWordsBlock(words)[3], 13);

    CuReallocWords(0, words, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(words, 0);
    // Once freed, the old handle gives an empty span instead of memory that is gone.
    EXPECT_TRUE(CuWordsBlock(before).empty());
    CuReallocWords(3, words, status);  // handle 0: allocates
    EXPECT_NE(words, 0);
    EXPECT_EQ(CuWordsBlockReal(words).size(), 3u);
    CuFreeWords(words);
    EXPECT_EQ(words, 0);

    std::int64_t failed = -1;
    // CuAllocWords has no status argument; a failed request shows only as handle 0.
    CuAllocWords(std::int64_t{1} << 60, failed);
    EXPECT_EQ(failed, 0);

    std::int64_t bytes = -1;
    CuAllocBytes(10, bytes);
    ASSERT_GT(bytes, 0);
    EXPECT_EQ(CuBytesBlock(bytes).size(), 10u);
    CuFreeBytes(bytes);
    EXPECT_EQ(bytes, 0);
    std::int64_t none = -1;
    CuAllocBytes(std::int64_t{1} << 62, none);
    EXPECT_EQ(none, 0);
}

}  // namespace
}  // namespace kalbro::support
