// The HP-GL/2 device (type 93): an HP-GL/2 byte stream, optionally inside a PCL 5 job (reset, page
// set-up, picture frame, entry into and exit from HP-GL/2), written to the handle of the set-up.
// Lines go out as relative polyline-encoded numbers, attributes only when they change; fills are
// polygons filled solid, shaded or with a raster pattern. The status inquiry answers a failed
// write.
//
// The escape 2324 copies request words into the device stream unchanged. It is the program's own
// pass-through: no command may hand it text a user typed.
#pragma once

#include <cstdint>

namespace kalbro::graphics::drivers {

// The entry: call kind 2 a drawing request, 4 an inquiry; other kinds are ignored.
void HP2DRV(std::int32_t& kind);

}  // namespace kalbro::graphics::drivers
