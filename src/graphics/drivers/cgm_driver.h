// The metafile device (type 35): a Computer Graphics Metafile in the character encoding (option
// word 3 = 2), the binary encoding (3) or the clear-text encoding (4) of ISO/IEC 8632, written to
// the descriptor of the open, or for the clear text to its run-time unit.
// Polylines are collected up to 128 points; fill areas become POLYGON elements written with their
// vertices; markers, circles, arcs, colour tables, pattern tables and cell arrays follow the
// requests in order.
#pragma once

#include <cstdint>

namespace kalbro::graphics::drivers {

// The entry: call kind 2 a drawing request, 4 an inquiry; other kinds are ignored.
void CGMDRV(std::int32_t& kind);

}  // namespace kalbro::graphics::drivers
