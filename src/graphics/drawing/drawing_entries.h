// The drawing module's entries for the application's start-up: the device catalogue, the start,
// the named displays, the stop and the object colours, the kernel's line, colour and marker
// routines for the element geometry, the diagram level's error trace in the kernel and the
// module's banner. Every routine of a later folder that the start-up hands on is added here.
#pragma once

#include "application/shell/upper_folder_entries.h"

namespace kalbro::graphics::drawing {

void FillGraphicsEntries(application::UpperFolderEntries& entries);

}  // namespace kalbro::graphics::drawing
