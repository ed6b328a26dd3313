/*
 * Edits and fills caller-owned texts in place, matches abbreviated words, converts between texts
 * and numbers, and trims or pads whole fields. The routines that place or append text work out a
 * start position and leave the clipping to PutClipped, so a start outside the text needs no
 * special case. Both kinds of word list go through AbbreviationIndex, and all number reading goes
 * through ReadReal. TXFNBL and TXTLEN deliver 1-based columns while the texts are indexed from 0,
 * hence the repeated steps of 1. Nothing is kept between calls; a running position or status lives
 * in the caller's variables.
 */
#include "support/text_handling.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/format_io.h"

namespace kalbro::support {

namespace {

// Copies source into target starting at the 0-based position start; every
// character that would fall before the target's start or after its end is
// dropped.
void PutClipped(std::span<char> target, std::int64_t start, std::string_view source) {
    const auto size = static_cast<std::int64_t>(target.size());
    for (std::size_t k = 0; k < source.size(); ++k) {
        // Signed arithmetic lets start be negative: "12345" placed at -2 in a text of 3 characters
        // leaves "345".
        const std::int64_t at = start + static_cast<std::int64_t>(k);
        if (at >= 0 && at < size) target[static_cast<std::size_t>(at)] = source[k];
    }
}

void Blank(std::span<char> text, std::size_t from = 0) {
    for (std::size_t k = from; k < text.size(); ++k) text[k] = ' ';
}

// Moves the non-blank part of the text so that it starts at the 0-based
// column start; every other column becomes blank.
void MovePart(std::span<char> text, std::size_t first, std::size_t part_length, std::size_t start) {
    // The part is copied out first because it lies in the same storage that Blank is about to
    // overwrite.
    const std::string part(text.data() + first, part_length);
    Blank(text);
    PutClipped(text, static_cast<std::int64_t>(start), part);
}

// Compares one list entry with the word; returns 2 for the whole entry, 1
// for an abbreviation and 0 for no match.
int MatchEntry(std::string_view word, int w, std::string_view entry) {
    const int le = TXTLEN(entry);
    int i = 0;
    int j = 0;
    while (true) {
        if (i >= w || j >= le) return le == w ? 2 : 1;
        const char cw = UpperLetter(word[static_cast<std::size_t>(i)]);
        const char ce = UpperLetter(entry[static_cast<std::size_t>(j)]);
        if (cw == ce) {
            ++i;
            ++j;
            continue;
        }
        // An equal "-" in both was already consumed above, so here the word's "-" stands for the
        // rest of an entry's section. "S-N" against "SET-NAME" matches S, jumps past "SET-" and
        // matches N, giving 1. A blank met before the next "-" ends the search without a match.
        if (cw != '-') return 0;
        int k = j;
        while (k < le && entry[static_cast<std::size_t>(k)] != '-' && entry[static_cast<std::size_t>(k)] != ' ') ++k;
        if (k >= le || entry[static_cast<std::size_t>(k)] != '-') return 0;
        ++i;
        j = k + 1;
    }
}

// The entry_at callable maps a 1-based index to an entry, so one search serves both separate
// entries and packed text.
template <typename EntryAt>
int AbbreviationIndex(std::string_view word, int n, EntryAt entry_at) {
    const int w = TXTLEN(word);
    // Without this test a blank word would count as an abbreviation of every entry, since
    // MatchEntry stops at once when w is 0.
    if (w == 0 || n <= 0) return 0;
    int matches = 0;
    int matched = 0;
    for (int index = 1; index <= n; ++index) {
        const int result = MatchEntry(word, w, entry_at(index));
        // A whole match wins even after several abbreviations were counted, so the search cannot
        // stop at the second abbreviation.
        if (result == 2) return index;
        if (result == 1) {
            ++matches;
            matched = index;
        }
    }
    // For the entries "LEFT" and "LOWER", the word "LE" gives 1 and "L" gives -2; with no match
    // the negated count is simply 0.
    return matches == 1 ? matched : -matches;
}

}  // namespace

int TXFNBL(std::string_view text) {
    for (std::size_t k = 0; k < text.size(); ++k)
        if (!IsBlankOrNul(text[k])) return static_cast<int>(k) + 1;
    return static_cast<int>(text.size()) + 1;
}

void TXEDIT(std::span<char> text, std::string_view option) {
    if (option.empty()) return;
    const char first = UpperLetter(option[0]);
    const char second = option.size() > 1 ? UpperLetter(option[1]) : ' ';
    const std::string_view view(text.data(), text.size());

    if (first == 'U') {
        for (char& c : text) c = UpperLetter(c);
        return;
    }
    if (first == 'L' && second == 'O') {
        for (char& c : text) c = LowerLetter(c);
        return;
    }
    if (first == 'I') {
        // A text that already holds a lower-case letter is taken as it is; only one without any is
        // converted.
        if (std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return;
        // Only a blank starts a new word, so "NEW-YORK CITY" becomes "New-york City".
        for (std::size_t k = 1; k < text.size(); ++k)
            if (text[k - 1] != ' ') text[k] = LowerLetter(text[k]);
        return;
    }
    const bool left = first == 'L' && second == 'E';
    if (!left && first != 'R' && first != 'C') return;

    const int first_column = TXFNBL(view);
    const int last_column = TXTLEN(view);
    // A text of NULs only ends up as blanks. Returning here also keeps t valid: with no character
    // found, first_column is the length + 1 and the difference would be negative before the cast
    // to an unsigned size.
    if (last_column == 0) {
        Blank(text);
        return;
    }
    const auto begin = static_cast<std::size_t>(first_column - 1);
    const auto t = static_cast<std::size_t>(last_column - first_column + 1);
    const std::size_t padding = text.size() - t;
    std::size_t start = 0;
    if (first == 'R') {
        start = padding;
    } else if (first == 'C') {
        // With 8 columns and a part of 3, padding is 5 and the part starts after 2 blanks; an
        // option such as "CenterL" makes that 3.
        start = padding / 2;
        if (option.size() >= 7 && UpperLetter(option[6]) == 'L' && padding % 2 == 1) ++start;
    }
    MovePart(text, begin, t, start);
}

int TXABBR(std::string_view word, std::span<const std::string_view> list, int n) {
    n = std::min<int>(n, static_cast<int>(list.size()));
    return AbbreviationIndex(word, n, [&](int index) { return list[static_cast<std::size_t>(index - 1)]; });
}

int TXABBR(std::string_view word, std::initializer_list<std::string_view> list, int n) {
    return TXABBR(word, std::span<const std::string_view>(list.begin(), list.size()), n);
}

int TXABBR(std::string_view word, std::string_view packed_list, int n, int entry_length) {
    if (entry_length <= 0) return 0;
    const auto length = static_cast<std::size_t>(entry_length);
    // A negative n is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. The division drops an incomplete last entry: 10 characters with entries of 4 allow 2.
    n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), packed_list.size() / length));
    return AbbreviationIndex(
        word, n, [&](int index) { return packed_list.substr(static_cast<std::size_t>(index - 1) * length, length); });
}

namespace {

// Reads the text up to its trimmed end as one real by a fixed-point read of
// that width with no implied decimals.
template <typename Real>
Real ReadReal(std::string_view text, int& status) {
    status = 0;
    const int used = TXTLEN(text);
    if (used == 0) return 0;
    const std::string_view field = text.substr(0, static_cast<std::size_t>(used));
    // Text such as a lone sign or point is rejected here with its own status, before the formatted
    // read can judge it.
    if (field.find_first_of("0123456789") == std::string_view::npos) {
        status = -3;
        return 0;
    }
    Real value = 0;
    char format[24];
    // The field width is the trimmed length, so 12 used characters give "(F12.0)". Even a
    // ten-digit width fits the buffer.
    std::snprintf(format, sizeof format, "(F%d.0)", used);
    const int read_status = ReadFromText(format, field, {ReadItem(value)});
    if (read_status != 0) {
        status = read_status;
        return 0;
    }
    return value;
}

}  // namespace

float TXREAR(std::string_view text, int& status) { return ReadReal<float>(text, status); }

double TXREAD(std::string_view text, int& status) { return ReadReal<double>(text, status); }

int TXREAI(std::string_view text, int& status) {
    int read_status = 0;
    const double value = TXREAD(text, read_status);
    if (read_status != 0) {
        status = read_status;
        return 0;
    }
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. The limit is symmetric, so -2147483648 also gives -2147483647 with status -1.
    if (std::fabs(value) > 2147483647.0) {
        status = -1;
        return value > 0 ? 2147483647 : -2147483647;
    }
    // Truncation goes toward zero: "2.7" gives 2 and "-2.7" gives -2, both with status -2.
    const double whole = std::trunc(value);
    status = whole == value ? 0 : -2;
    return static_cast<int>(whole);
}

void TXFMTI(int value, std::string_view justification, std::span<char> text, int width, int& digits) {
    const std::string number = std::to_string(value);
    const auto n = static_cast<std::int64_t>(number.size());
    const char how = justification.empty() ? ' ' : justification[0];
    Blank(text);
    if (how != 'C' && how != 'R' && how != 'Z') {
        PutClipped(text, 0, number);
        digits = static_cast<int>(n);
        return;
    }
    // Start column, 0-based; it may lie before the text when the number is
    // wider than the width, and those characters are dropped.
    std::int64_t start = 0;
    if (how == 'C') {
        // Division truncates toward zero. "123" in width 8 starts after 2 blanks, leaving the odd
        // one at the right; "12345" in width 2 starts at -1 and shows "23".
        start = (static_cast<std::int64_t>(width) - n) / 2;
    } else {
        start = static_cast<std::int64_t>(width) - n;
    }
    PutClipped(text, start, number);
    // With -42 in width 6, start is 3: the zeros fill the first three columns, the displaced "-"
    // becomes "0" and column 1 takes the sign, giving "-00042". At start 0 the sign already stands
    // in column 1.
    if (how == 'Z' && start > 0) {
        // The width may exceed the text, so the zeros, and the sign's old place below, are checked
        // against the text's length.
        const auto zeros = std::min<std::int64_t>(start, static_cast<std::int64_t>(text.size()));
        for (std::int64_t k = 0; k < zeros; ++k) text[static_cast<std::size_t>(k)] = '0';
        if (value < 0) {
            if (start < static_cast<std::int64_t>(text.size())) text[static_cast<std::size_t>(start)] = '0';
            if (!text.empty()) text[0] = '-';
        }
    }
    digits = width;
}

void TXAPND(std::span<char> line, int offset, std::string_view text, int limit, int& end, std::string_view option) {
    if (option.substr(0, static_cast<std::size_t>(TXTLEN(option))) != "Append") return;
    const std::string_view line_view(line.data(), line.size());
    const std::int64_t p = static_cast<std::int64_t>(TXTLEN(line_view)) + offset;
    const int used = TXTLEN(text);
    // end is set even when the text does not fit, so the caller can compare it with limit to learn
    // whether anything was written. With another option it keeps its old value.
    end = static_cast<int>(p + used);
    if (end <= limit) PutClipped(line, p, text.substr(0, static_cast<std::size_t>(used)));
}

void TXAPPT(std::span<char> line, int n, std::string_view text) {
    const std::string_view line_view(line.data(), line.size());
    // d is the 1-based column of the first new character: a trimmed length of 2 and n = 1 give 4.
    // The skipped columns are not written and keep their blanks or NULs.
    const std::int64_t d = static_cast<std::int64_t>(TXTLEN(line_view)) + std::max(n, 0) + 1;
    if (d > static_cast<std::int64_t>(line.size())) return;
    PutClipped(line, d - 1, text);
}

void TXAPPI(std::span<char> line, int n, int value) {
    const std::string_view line_view(line.data(), line.size());
    const std::int64_t d = static_cast<std::int64_t>(TXTLEN(line_view)) + std::max(n, 0) + 1;
    if (d > static_cast<std::int64_t>(line.size())) return;
    int digits = 0;
    // TXFMTI blanks the text it receives, so it gets only the part from column d on; the line
    // before that stays untouched.
    const auto rest = line.subspan(static_cast<std::size_t>(d - 1));
    TXFMTI(value, "Left", rest, static_cast<int>(rest.size()), digits);
}

void TXPLCE(std::span<char> line, int& position, int gap, std::string_view text, int width) {
    const std::int64_t from = std::max<std::int64_t>(position, 0);
    if (from < static_cast<std::int64_t>(line.size())) Blank(line, static_cast<std::size_t>(from));
    PutClipped(line, static_cast<std::int64_t>(position) + gap, text);
    // The step uses width, not the text's length, so successive calls build fixed columns. From
    // position 0, gap 2 and width 5 lead to 7, and the next call blanks from column 8, removing
    // any overhang of a longer text.
    position += gap + width;
}

void TXNTOK(std::string_view text, int n, std::string_view token, std::span<char> rest, int& status) {
    // rest is cleared before text is searched, so the two must not share storage; on failure rest
    // stays blank.
    Blank(rest);
    status = 0;
    if (n <= 0 || token.empty()) {
        status = -1;
        return;
    }
    std::size_t from = 0;
    for (int count = 1;; ++count) {
        const std::size_t at = text.find(token, from);
        if (at == std::string_view::npos) {
            status = -1;
            return;
        }
        // Continuing behind the whole token prevents overlapping matches. For "a,b,c", "," and n =
        // 2 the search ends at "c"; a token at the very end leaves an empty remainder.
        from = at + token.size();
        if (count == n) break;
    }
    PutClipped(rest, 0, text.substr(from));
}

// ---- Whole fields -----------------------------------------------------------------------
namespace {

// The cast is needed because isspace is undefined for negative char values other than EOF.
bool IsWhiteSpace(char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string_view TrimBlank(std::string_view text) {
    const std::string_view right = TrimBlankRight(text);
    const auto first = static_cast<std::size_t>(TXFNBL(right)) - 1;
    return right.substr(std::min(first, right.size()));
}

std::string_view TrimWhiteSpace(std::string_view text) {
    text = TrimWhiteSpaceRight(text);
    std::size_t b = 0;
    while (b < text.size() && IsWhiteSpace(text[b])) ++b;
    return text.substr(b);
}

std::string_view TrimWhiteSpaceRight(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && IsWhiteSpace(text[e - 1])) --e;
    return text.substr(0, e);
}

std::string PadBlank(std::string_view text, std::size_t length) {
    std::string field(text.substr(0, std::min(text.size(), length)));
    field.resize(length, ' ');
    return field;
}

std::string RightJustified(std::string_view text, std::size_t length) {
    // Cutting comes before justifying, so the beginning of a long text survives: "AB CD" in length
    // 3 is cut to "AB " and then becomes " AB".
    std::string field = PadBlank(TrimBlank(text), length);
    TXEDIT(field, "Right");
    return field;
}

int PadBlankInto(std::span<char> field, std::string_view text) {
    const std::size_t n = std::min(text.size(), field.size());
    std::copy_n(text.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
    // Full lengths are compared, so the result is 1 even when only trailing blanks were lost.
    return text.size() > field.size() ? 1 : 0;
}

std::string GroupedDigits(std::int64_t n) {
    // Negating in unsigned arithmetic also handles the smallest int64 value, whose magnitude does
    // not fit the signed type.
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in where the digits still to come form whole groups of three: in 62400 that
        // is before the 4. The test on i keeps 123 from starting with a blank.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

}  // namespace kalbro::support
