/*
 * Trims, pads and compares fixed-length texts. The blank family rests on TXTLEN and TXFNBL, the
 * white-space family on a test of its own, and both return views without copying. Comparisons
 * first trim on the right, so fields of different lengths can be equal.
 */
#include "support/fixed_text.h"

#include <algorithm>
#include <cctype>

#include "support/text_handling.h"

namespace kalbro::support {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// isspace is undefined for negative values, hence the cast; it refuses NUL, hence the separate
// test.
bool IsWhiteSpace(char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string_view TrimBlankRight(std::string_view text) {
    return text.substr(0, static_cast<std::size_t>(TXTLEN(text)));
}

std::string_view TrimBlank(std::string_view text) {
    const std::string_view right = TrimBlankRight(text);
    const auto first = static_cast<std::size_t>(TXFNBL(right)) - 1;
    // The limit keeps substr from throwing when nothing but padding was given.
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

int PadBlankInto(std::span<char> field, std::string_view text) {
    const std::size_t n = std::min(text.size(), field.size());
    std::copy_n(text.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
    return text.size() > field.size() ? 1 : 0;
}

bool SameText(std::string_view a, std::string_view b) { return TrimBlankRight(a) == TrimBlankRight(b); }

bool SameTextNoCase(std::string_view a, std::string_view b) {
    a = TrimBlankRight(a);
    b = TrimBlankRight(b);
    // Sizes must be compared first: std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

}  // namespace kalbro::support
