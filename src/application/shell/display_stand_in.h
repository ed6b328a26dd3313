// The result display's command routine until the result display itself is part of the program:
// the Plot and Refresh actions after a display of the environment definitions draw that display
// again; every other action is answered as not implemented.
#pragma once

#include <span>

namespace kalbro::application {

// When DISPLAY ORIGIN is "MORSKA" and the action begins "Fil+Plo", "Refresh", "Dis+Ref",
// "Ref+Acc", "Dis+Plo" or "Plo", the replot of the environment display with the action and its
// status; otherwise the not-implemented warning with the action and status 1.
void KBDISP(std::span<char> actionText, int& status);

}  // namespace kalbro::application
