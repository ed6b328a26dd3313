// The PostScript device (type 90): an encapsulated PostScript document with its header, the
// procedure prolog, one page per frame and the trailer with the bounding box of everything drawn.
// The document goes to the output descriptor of the open; the driver never opens or closes it.
#pragma once

#include <cstdint>

namespace kalbro::graphics::drivers {

// The entry: call kind 2 a drawing request, 4 an inquiry; other kinds are ignored.
void EPSDRV(std::int32_t& kind);

}  // namespace kalbro::graphics::drivers
