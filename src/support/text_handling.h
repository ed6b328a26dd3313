// Routines that edit fixed-length, blank-padded texts: trimmed lengths, case
// and justification edits, abbreviation matching, reading numbers from texts,
// writing integers into text fields, and appending or placing texts in a line.
//
// Conventions used throughout the support library:
// - a fixed-length text is passed with its length: std::string_view when it
//   is only read, std::span<char> when it is written;
// - no routine writes outside the text it is given;
// - the trimmed length of a text ignores trailing blanks and NUL characters;
// - columns in the descriptions are 1-based, as the callers count them.
//
// Real numbers are formatted into texts by TXFMTR and TXFMTD, declared in
// support/real_format.h.
// Trimming, padding and comparing whole fields (TrimBlankRight, TrimBlank,
// PadBlank, SameText, ...) are at the end, built on TXTLEN and TXFNBL.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/blank_fields.h"

namespace kalbro::support {

// Position (1-based) of the first character that is neither blank nor NUL;
// the text's length + 1 when there is none.
int TXFNBL(std::string_view text);

// Edits the text in place by the option word, whose first letter (any case)
// selects the edit: "Upper", "Lower", "Initial", "Left", "Right", "Center"
// (an "L" as seventh character of a centring option puts the odd blank on
// the left). Any other option leaves the text unchanged.
void TXEDIT(std::span<char> text, std::string_view option);

// Index (1-based) of the list entry that the word names: the index of an
// entry that equals the word at once; otherwise the index of the one entry
// that the word abbreviates ("-" in the word skips to the next "-" of the
// entry), minus the number of matching entries when several match, 0 when
// none does. A blank word or n <= 0 gives 0. Only the first n entries are
// tried (never more than the list holds).
int TXABBR(std::string_view word, std::span<const std::string_view> list, int n);
int TXABBR(std::string_view word, std::initializer_list<std::string_view> list, int n);
// The same for a list stored as n consecutive entries of entry_length
// characters in one text (as fixed-length arrays of texts are laid out).
int TXABBR(std::string_view word, std::string_view packed_list, int n, int entry_length);

// Reads one real number written in the text (leading and inner blanks are
// ignored; exponents with E or D, or a bare signed exponent, are accepted).
// A blank text gives 0 and status 0; a text without any digit gives 0 and
// status -3; a text that is not a number gives 0 and the conversion's error
// number (64); otherwise status 0.
float TXREAR(std::string_view text, int& status);
double TXREAD(std::string_view text, int& status);

// Reads an integer: the text is read as a double by TXREAD (its non-zero
// status is passed on with the result 0); a magnitude above 2147483647
// gives status -1 and +-2147483647 by sign; otherwise the value truncated,
// with status -2 when it was not a whole number, else 0.
int TXREAI(std::string_view text, int& status);

// Writes an integer into the text by the first character of the
// justification, compared exactly: "C" centred in width, "R" right-justified
// to end at column width, "Z" as "R" with leading zeros (a "-" of a negative
// number goes to column 1); for these digits receives width. Any other
// character writes the number from column 1 (the rest blank) and digits
// receives the number of its characters. The text is blanked first; what
// would fall outside the text is dropped.
void TXFMTI(int value, std::string_view justification, std::span<char> text, int width, int& digits);

// With the option "Append": p = trimmed length of line + offset; end
// receives p + trimmed length of text; when end <= limit the text is copied
// into the line from column p + 1 (cut at the line's end). Any other option
// does nothing.
void TXAPND(std::span<char> line, int offset, std::string_view text, int limit, int& end, std::string_view option);

// Appends the text after the line's trimmed end and max(n, 0) blanks when
// it starts within the line; cut at the line's end.
void TXAPPT(std::span<char> line, int n, std::string_view text);

// Appends the integer, left-justified, after the line's trimmed end and
// max(n, 0) blanks when it starts within the line.
void TXAPPI(std::span<char> line, int n, int value);

// Blanks the line from column position + 1 to its end, copies the text from
// column position + gap + 1 (cut at the line's end) and advances position by
// gap + width.
void TXPLCE(std::span<char> line, int& position, int gap, std::string_view text, int width);

// Blanks rest, then copies into it the text that follows the n-th
// occurrence of the token (occurrences counted from the left, not
// overlapping). Status 0, or -1 when the token occurs fewer than n times
// (also for n <= 0 or an empty token).
void TXNTOK(std::string_view text, int n, std::string_view token, std::span<char> rest, int& status);

// ---- Whole fields -----------------------------------------------------------------------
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

// The text without its outer blanks as a field of exactly length characters, right-justified
// (cut when longer), as record keys of names are stored.
std::string RightJustified(std::string_view text, std::size_t length);

// Copies the text into the field, cut at the field's length, and fills the rest of the field
// with blanks. NULs in the text are copied as they are. 1 when the text was cut, else 0.
int PadBlankInto(std::span<char> field, std::string_view text);

// A count with its thousands set apart by blanks, for the user: 62 400, -1 103 393 168.
std::string GroupedDigits(std::int64_t n);

}  // namespace kalbro::support
