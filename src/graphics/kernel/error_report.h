// The frame of every user-callable kernel routine: the entry check, the argument range check, the
// raising of an error with its short or long report, the restart ZOPL and the close-down before a
// fatal stop, with the text and number helpers the package shares.
//
// An error code is error number x 10 + severity: 1 warning and 2 error return to the raising
// routine; 3 severe and 4 fatal print the report, close the package down and end the program
// through the windup with exit status 1.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "graphics/kernel/kernel_state.h"

namespace kalbro::graphics::kernel {

// Required states: -1 none, 0 picture open, 1 current device, 2 current device and no picture,
// 3 no picture.
bool GENTRY(std::int32_t routine, std::int32_t requiredState);
std::int32_t GCHKAR(std::int32_t value, std::int32_t low, std::int32_t high);
void GERROR(std::int32_t code, std::int32_t value);
void GERREP(ErrorRecord& record);
// Report form: 0 short, 1 long (a switch for tests and callers that want the long report).
void GRPFRM(std::int32_t form);
// User message file of the long report: records of 80 columns in the catalogue's layout (number
// in columns 1-3, "+" in column 4 when the message goes on, text in 5-80); an empty name switches
// it off. The file is read afresh for every report; the catalogue stands in where it fails.
void GRPMSG(std::string_view fileName);
// One report line: the text, then the number right-justified in 7 columns when given.
void GTXNUM(std::string_view text, std::optional<std::int32_t> number = std::nullopt);
void ZOPL();
// Ends the open picture, releases the devices and forgets the buffers (before a fatal stop).
void CloseDown();

// Length without trailing blanks.
std::int32_t GTXLEN(std::string_view text);
// Real to text in the "E"/"e" or "F" style, right-aligned in the blank-filled text: position of
// the first character, -1 when it does not fit (the text is then filled with "*").
std::int32_t GRNTXT(float value, char format, std::int32_t decimals, std::span<char> text);
// Integer to text in a base 2 to 16, right-aligned: position of the first character, -1 when it
// does not fit ("*" filled), -2 for a base outside 2 to 16.
std::int32_t GINTXT(std::int32_t value, std::int32_t base, std::span<char> text);
// Copies count words (nothing for count < 1).
void CopyWords(std::span<const std::int32_t> source, std::span<std::int32_t> destination, std::int32_t count);

}  // namespace kalbro::graphics::kernel
