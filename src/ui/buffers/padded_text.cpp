// Blank-padded field conversions of the ui library, through the support library's fixed texts.
#include "ui/buffers/padded_text.h"

#include "support/text_handling.h"

namespace kalbro::ui {

namespace {

// A NUL ends an owned text, as it ends the C texts these conversions stand for.
std::string_view BeforeNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::string PaddedToText(std::string_view field) {
    std::string_view text = support::TrimBlankRight(field);
    if (text.empty()) text = field.substr(0, 1);
    return std::string(BeforeNul(text));
}

int TextToPadded(std::string_view text, std::span<char> field) { return support::PadBlankInto(field, BeforeNul(text)); }

}  // namespace kalbro::ui
