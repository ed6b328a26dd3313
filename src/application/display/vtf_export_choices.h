// The choices of the VTF export dialogs beyond the element results: the fatigue point results
// (accumulated damage, or the part damage of one wave direction or sea state) and the long-term
// response parameters, read from the exchange buffer under the dialog's prefix and checked
// against the sea environment and the eleven long-term parameter names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "application/display/vtf_file.h"

namespace kalbro::application {

// The long-term parameter code of a name (upper case, blanks trimmed); 0 for no such name.
std::int32_t VtfLongTermCode(std::string_view name);

// A wave direction in degrees as the dialogs compare it: rounded to 0.01, a magnitude
// below 0.001 taken as 0.
float VtfRoundedDirection(float radians);

// "Element Fatigue Point Results": the point-result switches, the parameter code and the
// selected direction, frequency or sea state into `chosen`. `runName` names the run of a Print
// (empty for Define: the directions of the model). False, with the message and status, when the
// choice is refused or cancelled.
bool VtfPointChoices(std::string_view prefix, std::string_view runName, VtfExportState& chosen, int& status);

// "Long Term Response": element or point results, the level (probability exponent or return
// period), the stress components, the wave direction and the parameter codes into `chosen`.
// False, with the message and status 1, when the choice is refused.
bool VtfLongTermChoices(std::string_view prefix, VtfExportState& chosen, int& status);

// The wave direction whose sea states the dialog's sea-state list shows, from "SeaStaWav" under
// the prefix: a direction with a probability (its number among the run's, or the model's for an
// empty `runName`) is kept in the state. With `messages` (the list's accept) an empty list or a
// direction not valid is refused with its message, the switches cleared and status 1; without
// (the list's update) a direction not found is passed over.
bool VtfSeaStateListDirection(std::string_view prefix, std::string_view runName, bool messages, int& status);

// The export choices of the state into the application state's copy that is saved with the run
// state, and back (after a run's state has been restored, or a model opened again).
void VtfChoicesSave();
void VtfChoicesRestore();
// The VTF-defined mark: set by an accepted Define, consumed by the next element check run.
void VtfDefinedMark(bool on);

}  // namespace kalbro::application
