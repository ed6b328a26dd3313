// The trimmed length of a blank-padded field, the comparison of two fields and the letter case,
// the lowest of the text routines: the unit I/O layer uses them, and text_handling.h, which
// includes this header, builds its trimming, padding and number reading on them.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::support {

// A blank or a NUL: the characters a blank-padded field may end in.
constexpr bool IsBlankOrNul(char c) { return c == ' ' || c == '\0'; }

// The letter in upper or lower case (C locale, a-z and A-Z only); any other character as it is.
constexpr char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Trimmed length: position of the last character that is neither a blank
// nor a NUL; 0 for a text of blanks and NULs only.
int TXTLEN(std::string_view text);

// The text without its trailing blanks and NULs (its first TXTLEN characters). Blanks and
// NULs inside the text are kept.
std::string_view TrimBlankRight(std::string_view text);

// True when the texts are equal as Fortran compares them: the shorter one counts as padded
// with blanks, so trailing blanks (and trailing NULs, as padding) do not count; case and
// leading blanks do.
bool SameText(std::string_view a, std::string_view b);

// As SameText, with the letters a-z taken as A-Z (C locale).
bool SameTextNoCase(std::string_view a, std::string_view b);

// Upper-cases a..z in place; returns the length plus one.
int UTUPCS(std::span<char> text);

}  // namespace kalbro::support
