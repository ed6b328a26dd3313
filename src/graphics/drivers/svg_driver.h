// The SVG device (type 95): one SVG 1.1 document per page, with one group per picture segment,
// lines as path elements in device units, fills with hatch patterns and gradients, markers and
// texts. With a device text 1 the driver writes the pages to its own files, name.svg and then the
// names that follow it; otherwise every document goes to the descriptor of the open.
#pragma once

#include <cstdint>

namespace kalbro::graphics::drivers {

// The entry: call kind 2 a drawing request, 4 an inquiry; other kinds are ignored.
void SVGDRV(std::int32_t& kind);

}  // namespace kalbro::graphics::drivers
