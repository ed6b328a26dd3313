// The displays of the environment definitions: the graph set-up that opens every display, the
// replot of the last display on the screen or the plot device, and what the display command keeps
// for the program run. The display actions themselves are EFCDSW (workers.h), which EFCDIS hands
// every display action text to.
//
// Every graph is drawn into the named GRAPH display "MORSKA GRAPH"; "MORSKA PHASE" is created and
// initialised with it. The last display that succeeded is remembered in the settings DISPLAY
// ACTION, DISPLAY ORIGIN ("MORSKA") and DISPLAY ID Name, Space and Mname.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kalbro::environment {

struct DisplayCommandState {
    float spacing = 0.0f;  // the spacing last read, handed on for a function that is no cosine power
    std::string group;     // the HWQ group last read for SN Curve Sorted (blank before the first)
};
DisplayCommandState& DisplayCommand();

// The graph set-up: both graph displays created (an existing one is taken as it is), every curve
// and data vector removed, both initialised, the drawing settings read, the drawing and the display
// "MORSKA GRAPH" begun and its axes set to adjust to the data. Status 0 ready, 1 failed (the
// drawing module reports; a drawing begun is ended again).
void EFDSGR(std::int32_t& status);

// The replot of the last environment display. Texts beginning "Fil+Plo", "Dis+Plo" or "Plo" draw
// on the plot device, "Refresh", "Dis+Ref" or "Ref+Acc" on the device DISP DESTINA names; any
// other text is refused (level 5). The stored action runs again through EFCDIS with the dialog
// values put back from the settings; DISP DESTINA has its former value afterwards. Status 0 drawn,
// 1 not (also before any display: "No display has been performed").
void EFCPLO(std::span<char> action, int& status);

}  // namespace kalbro::environment
