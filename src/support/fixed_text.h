// Fixed-length texts as the rest of the program handles them: trimming, padding and comparing
// blank-padded fields. Each routine has one meaning, given by its name:
// - "Blank" routines treat blanks and NUL characters alike as padding, as TXTLEN and TXFNBL
//   do (a field filled with NULs is as empty as one filled with blanks); tabs and other
//   white space are kept as text;
// - "WhiteSpace" routines are for typed lines, lines of text files and printed lines, whose
//   ends may hold tabs or line ends: they cut what isspace accepts (blank, tab, newline,
//   carriage return, form feed, vertical tab) and NULs, the padding of fixed fields;
// - comparisons ignore the padding at the right only, as Fortran compares texts: leading
//   blanks count.
// The views returned look into the text given; they live as long as it does.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::support {

// The text without its trailing blanks and NULs (its first TXTLEN characters). Blanks and
// NULs inside the text are kept.
std::string_view TrimBlankRight(std::string_view text);

// The text without its leading and trailing blanks and NULs (from TXFNBL to TXTLEN); empty
// for a text of blanks and NULs only.
std::string_view TrimBlank(std::string_view text);

// The text without leading and trailing white space (isspace) and NULs. For typed lines and
// lines read from text files; a blank-padded field is trimmed by TrimBlank, which keeps tabs.
std::string_view TrimWhiteSpace(std::string_view text);

// The text without trailing white space (isspace) and NULs; its start is kept.
std::string_view TrimWhiteSpaceRight(std::string_view text);

// The text as a field of exactly length characters: cut when longer, blank-padded when
// shorter. NULs in the text are copied as they are.
std::string PadBlank(std::string_view text, std::size_t length);

// Copies the text into the field, cut at the field's length, and fills the rest of the field
// with blanks. NULs in the text are copied as they are. 1 when the text was cut, else 0.
int PadBlankInto(std::span<char> field, std::string_view text);

// True when the texts are equal as Fortran compares them: the shorter one counts as padded
// with blanks, so trailing blanks (and trailing NULs, as padding) do not count; case and
// leading blanks do.
bool SameText(std::string_view a, std::string_view b);

// As SameText, with the letters a-z taken as A-Z (C locale).
bool SameTextNoCase(std::string_view a, std::string_view b);

}  // namespace kalbro::support
