// The entries of the result display and VTF export through which the lower folders reach it.
#pragma once

#include "application/shell/upper_folder_entries.h"

namespace kalbro::application {

// Hands KBDVTF to the callback registry and fills the element check driver's VTF routines.
// Called by the program before its start-up services.
void FillDisplayEntries(UpperFolderEntries& upper);

}  // namespace kalbro::application
