// The accept of the library's DISPLAY dialogs: the graph display prepared, the dialog values
// read, one graph drawn, and the values used stored under "DISPLAY ID ..." so that PLOT and
// REFRESH draw the same graph again; and that replay.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::response_statistics {

// Status 0 drawn, 1 refused or failed (the stored display is then left as it was).
std::int32_t DisplayAccept(std::string_view action);
// Puts the stored values of the last display back under their dialog keys and draws it again;
// with "Plo+Acc" in the action onto the plot device.
std::int32_t DisplayReplay(std::string_view action);

// Several bodies are offered: "+Mat" in the action with "MULTIPLE BODY" 1, or "BODY ON PLOT" 2.
bool DisplaySeveralBodies(std::string_view action);

}  // namespace kalbro::response_statistics
