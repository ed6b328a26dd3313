#include "support/blank_fields.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kalbro::support {
int TXTLEN(std::string_view text) {
    std::size_t n = text.size();
    // Eight characters at a time while all are blanks or NULs (a byte b is one of them exactly
    // when b | 0x20 is a blank), then one at a time.
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    while (n >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + n - 8, sizeof word);
        if ((word | kBlanks) != kBlanks) break;
        n -= 8;
    }
    while (n > 0 && IsBlankOrNul(text[n - 1])) --n;
    return static_cast<int>(n);
}

std::string_view TrimBlankRight(std::string_view text) {
    return text.substr(0, static_cast<std::size_t>(TXTLEN(text)));
}

bool SameText(std::string_view a, std::string_view b) { return TrimBlankRight(a) == TrimBlankRight(b); }

bool SameTextNoCase(std::string_view a, std::string_view b) {
    a = TrimBlankRight(a);
    b = TrimBlankRight(b);
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperLetter(x) == UpperLetter(y); });
}

int UTUPCS(std::span<char> text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return static_cast<int>(text.size()) + 1;
}

}  // namespace kalbro::support
