// The drawing module's entries in the application's table of upper-folder entries: the program's
// start-up (and a test that starts the application with the drawing module) hands them on here,
// so that the drawing module itself knows nothing of the application.
#pragma once

#include "application/shell/settings/upper_folder_entries.h"

namespace kalbro::application {

// Fills the drawing module's entries (graphics/drawing/drawing.h, graphs.h and the kernel's
// routines.h) into the table, installs the diagram level's error trace and the environment's
// drawing services, and registers the drawing module's banner as the program's second.
void FillGraphicsEntries(UpperFolderEntries& entries);

}  // namespace kalbro::application
