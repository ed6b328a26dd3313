// The graph of body-matrix elements against frequency: one curve per body selection (a body, or
// two bodies for the matrix that couples them) and element.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::response_statistics {

// Body selections (none: the current directory), the matrix kind ("ADDMASS", "POTENTIA",
// "DAMPING" ...), element codes 10 i + j; status -1 when no element is displayed or the drawing
// fails; dropped curves do not raise it.
void DISMAT(std::span<const std::string> selections, std::string_view kind, std::span<const std::int32_t> elements,
            std::int32_t& status);

}  // namespace kalbro::response_statistics
