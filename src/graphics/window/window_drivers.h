// The install of the screen and printer drivers of graphics mode. Line mode installs neither, so
// there the kernel answers device types 72 and 6 as types without a driver.
#pragma once

namespace kalbro::graphics::window {

// Puts the screen driver (type 72) and the printer driver (type 6) into the kernel's driver
// entries, leaving the others, and installs the Qt layers they draw through.
void InstallWindowDrivers();
// The front end's display open with the drivers: the windowed front end's open and, when it
// reached a display, the install of the two drivers.
bool OpenDisplayWithDrivers();

}  // namespace kalbro::graphics::window
