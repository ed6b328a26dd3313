// The entries of the result display and VTF export through which the lower folders reach it.
#pragma once

#include "application/shell/settings/upper_folder_entries.h"

namespace kalbro::application {

// Hands KBDVTF, KBDISP and KBVIEW to the callback registry, fills the element check driver's VTF
// routines and the model scan of model initiation, and makes every start of the drawing module
// (model initiation) let the result display take its model window anew. Called by the program
// before its start-up services, after the drawing module's entries.
void FillDisplayEntries(UpperFolderEntries& upper);

}  // namespace kalbro::application
