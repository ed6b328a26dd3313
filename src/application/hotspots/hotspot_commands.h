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

// CREATE FATIGUE-CHECK-POINTS: "Hotspot Check" creates a hotspot by its three points (the
// actions Only, Include and Exclude also switch existing hotspots), fills its dialog from the
// newest hotspot ("Cre+Hot+Upd") and sets the element states of a point's element coordinates
// (its "Coordinates" button); "Element Check" sets where element checks take their check points
// ("Cre+Elm+Acc") and fills its dialog from the newest element run ("Cre+Elm+Upd"). Status 0
// accepted, 1 refused (message issued), otherwise the status of a failing service.
void KBHOTS(std::span<char> action, int& status);

// ASSIGN WELD-NORMAL-LINE: switches the use of weld normal lines off ("Off", "Delete
// Assignments" also clearing every assignment) or gives a line to the elements of a selection
// or to hotspots ("On"); ASSIGN WELD-NORMAL-LINE-METHOD ("WNL+Met+Acc") chooses the method. The
// dialog updates fill the element field. Status 0 done, 1 refused (message issued).
void KBWLDA(std::span<char> action, int& status);

// The weld-normal-line switch of the application state turned on or off and kept with the
// model. Status 0, or 1 when the model's setting could not be written (message issued; the
// switch then holds for this program run only).
void SwitchWeldNormalLines(bool on, int& status);

// The chosen method of weld normal lines in this program run (0 sector stress, 1 area stress, 2
// the code of practice's method), also kept in the setting "WELD NORMAL LINE METHOD".
struct WeldNormalLineState {
    int method = 0;
};
WeldNormalLineState& WeldNormalLineUse();

}  // namespace kalbro::application
