// Conversions between the application's blank-padded fields and owned texts, for the entries
// of the ui library. They delegate to the support library's fixed texts (support/text_handling.h)
// and mean what KxStrFromPadded / KxStrToPadded mean: a NUL ends the owned text.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kalbro::ui {

// Throws std::bad_alloc when memory runs out (callers catch it locally).
// The field without trailing blanks; the first character is always kept (an all-blank field
// of length 1 or more gives one blank, an empty field an empty text).
std::string PaddedToText(std::string_view field);
// Fills the field with blanks and copies the text into it; 1 when the text was cut, else 0.
int TextToPadded(std::string_view text, std::span<char> field);

}  // namespace kalbro::ui
