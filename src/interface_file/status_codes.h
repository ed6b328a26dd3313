// Status codes of the record library and their texts.
//
// 0 is success; 7301 ... 7356 an event or failure, positive when the caller is
// to test it, negative when the routine has already printed its message.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::interface_file {

inline constexpr int kStatusTextLength = 60;

// The table text of code 7300 + r (r = 1 ... 56); the not-defined text for any
// other code, with its "$" field still in place.
std::string_view status_table_text(int code);

// Text of a status code, cut or blank-padded to the length of TEXT.  A text
// with "$" gets the code (with its sign) right-justified in characters 28-36.
void ERRT73(int ISTAT, std::span<char> TEXT);
// The same as a 60-character string.
std::string status_text(int status);

// " *** ERROR RETURN FROM <routine>, ERROR FLAG =" with the status in 6 columns.
std::string error_return_line(std::string_view routine, std::int64_t status);

}  // namespace kalbro::interface_file
