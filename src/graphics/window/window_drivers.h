// The install of the screen and printer drivers of graphics mode. Line mode installs neither, so
// there the kernel answers device types 72 and 6 as types without a driver.
#pragma once

#include <cstdint>

namespace kalbro::graphics::window {

// Puts the screen driver (type 72) and the printer driver (type 6) into the kernel's driver
// entries, leaving the others, and installs the Qt layers they draw through.
void InstallWindowDrivers();
// The object drawn at a pixel of the screen window drawn in (x from its left, y from its bottom,
// as a pick in the graphics area gives them): the drawing module's pick at that point of the
// device. Count 1 with the identity, 0 when nothing was hit.
void PickAtPixel(std::int32_t x, std::int32_t y, std::int32_t flag, std::int32_t& count, std::int32_t& identity);
// The front end's display open with the drivers: the windowed front end's open and, when it
// reached a display, the install of the two drivers.
bool OpenDisplayWithDrivers();

}  // namespace kalbro::graphics::window
