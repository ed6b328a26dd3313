// The command routine of the two dialogs "Fatigue Results VTF File" (Define: the options the
// next element check run uses when it writes its results to a VTF file; Print: the results of
// an executed run written at once).
#pragma once

#include <span>

namespace kalbro::application {

// Registered callback. Status out 0 or 1.
void KBDVTF(std::span<char> actionText, int& status);

}  // namespace kalbro::application
