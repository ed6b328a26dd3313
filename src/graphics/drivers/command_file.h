// The graphics command file (type 8): the kernel's drawing requests, word for word, in
// unformatted sequential records of 280 words on unit 8, each record tagged "QZPL" in its first
// word, so that another program can replay them. Coordinate requests lose their z coordinate
// (and carry bit 0x400) unless option word 3 is 1. The last record is zero after its last request.
//
// The file is named by the device's first text. Without one, the name is asked for only when
// standard input is a terminal; otherwise (line mode reads its commands there) the open fails.
#pragma once

#include <cstdint>

namespace kalbro::graphics::drivers {

// The entry: call kind 1 load, 2 a request, 3 the end (the last record, the unit closed), 4 an
// inquiry.
void CMFDRV(std::int32_t& kind);

}  // namespace kalbro::graphics::drivers
