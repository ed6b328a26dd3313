// Puts the entries of the drivers this folder holds into the kernel's driver table: the
// metafile device (type 35), the PostScript device (type 90), the HP-GL/2 device
// (type 93) and the SVG device (type 95). The other entries stay as they are.
#pragma once

namespace kalbro::graphics::drivers {

void InstallDriverEntries();

}  // namespace kalbro::graphics::drivers
