// Puts the entries of the drivers this folder holds into the kernel's driver table: the picture
// recorder (type 0, the first slot), the HP-GL pen plotters (types 4, 9, 18, 80 and 83), the
// graphics command file (type 8), the neutral plot file (type 13), the metafile device (type 35),
// the PostScript device (type 90), the HP-GL/2 device (type 93) and the SVG device (type 95). The
// other entries stay as they are.
#pragma once

namespace kalbro::graphics::drivers {

void InstallDriverEntries();

}  // namespace kalbro::graphics::drivers
