// The commands on hotspots and weld normal lines of the transferred model, and the DELETE
// command of executed runs, hotspots and weld normal lines.
#pragma once

#include <span>

namespace kalbro::application {

// Hands the routines of this folder to the registration table (before the environment starts).
void RegisterHotspotCommands();

// The Delete dialogs "Run", "Hotspot" and "Weld Normal Line": Apply ("Del+Run+Acc",
// "Del+Hot+Acc", "Del+Wld+Acc") deletes the selected runs with their results, hotspots with
// their usage-factor records, or weld normal lines with their assignments (or only
// assignments); the Show buttons are handed to the print command; the dialog and list updates
// check the tables. Status 0 done, 1 refused (message issued).
void KBDELU(std::span<char> action, int& status);

// CREATE WELD-NORMAL-LINE: the dialog opening ("+Wld+Nrml+Upd"), the Show button, and the
// actions Only, Include and Exclude, which create a line by two nodes or two points with its
// stress-sector angle or switch an existing line active or inactive. Status 0 accepted, 1
// refused (message issued), otherwise the status of a failing read.
void KBWLDC(std::span<char> action, int& status);

}  // namespace kalbro::application
