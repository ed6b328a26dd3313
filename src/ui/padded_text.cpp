// Blank-padded field conversions of the ui library, through the support library's conversions.
#include "ui/padded_text.h"

#include <new>

#include "support/module_banners.h"

namespace kalbro::ui {

std::string PaddedToText(std::string_view field) {
    support::CuText t = support::KxStrFromPadded(field);
    if (!t) throw std::bad_alloc();
    return std::string(t.get());
}

int TextToPadded(std::string_view text, std::span<char> field) {
    std::string copy(text);
    return support::KxStrToPadded(copy.c_str(), field);
}

}  // namespace kalbro::ui
