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

// A wave direction in degrees as the dialogs compare it: rounded to 0.01, a magnitude below
// 0.001 taken as 0.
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

}  // namespace kalbro::application
