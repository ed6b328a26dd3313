// The *GLVIEWSCALAR block of the current result and the closing *GLVIEWGEOMETRY block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::application {

// The %NAME text of the current result (per element, accumulated damage), without quotes.
std::string VtfScalarName();
// The view of side 2 (bottom or single) or 3 (top) and, after the last side, the geometry
// block. Status 0, or 1 after a failed write.
void KBVTFG(std::int32_t side, bool last, std::int32_t& status);

}  // namespace kalbro::application
