// The catalogue of the kernel's error messages 001 to 107: 127 lines of 63 characters, columns 1-3
// the number on a message's first line, column 4 "+" when the message continues, columns 5-63 the
// text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::graphics::kernel {

inline constexpr int kCatalogueLines = 127;

std::span<const std::string_view, kCatalogueLines> MessageCatalogue();
// The 59-character text lines of a message (empty when the number has none).
std::vector<std::string_view> MessageLines(std::int32_t number);

}  // namespace kalbro::graphics::kernel
