// The picture recorder (device type 0, the first slot of the dispatcher): while a target area is
// set it copies the drawing requests it receives into a memory block named by a handle, leaving
// out coordinates that repeat the previous ones (bits 0x100, 0x200 and 0x400 of the coordinate
// request's first word stand for an x, y or z left out). A request larger than the room left stops
// at the limit with status 1 and goes on, word for word, in the next area the caller sets.
// While no area is set the recorder ignores every request: it is the sink when no device is
// current.
#pragma once

#include <cstdint>

namespace kalbro::graphics::drivers {

// The entry: call kind 2 a request, 4 a set-up (code word modulo 128: 0x40 initialise, 0x41
// describe, 0x42 set the target area, 0x45 the length used); kinds 1 and 3 do nothing.
void RECDRV(std::int32_t& kind);

}  // namespace kalbro::graphics::drivers
