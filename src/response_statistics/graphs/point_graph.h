// The graph of specific points projected on a coordinate plane, one single-point curve per
// point labelled with its name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::response_statistics {

// Point names of the current directory and the plane ("XY", "XZ", "YZ": the first letter the
// coordinate on the X axis, the second the one on the Y axis).
void DISSPP(std::span<const std::string> names, std::string_view plane, std::int32_t& status);

}  // namespace kalbro::response_statistics
