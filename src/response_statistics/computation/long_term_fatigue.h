// Long-term fatigue of response variables read as stresses: the narrow-band damage of every sea
// state of the wave environment on an SN curve, weighted with the sea-state and direction
// probabilities and summed per Froude number. An analysis is stored under the name of its response
// variable in FAC (control data, total damage per Froude number, one entry per direction and
// Froude number) with the sea states of each entry in FAD.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// What one analysis is run for: the text stored with it (72), the response variable (8), the SN
// curve of the common directory (16), the directions (degrees) the environment was just set up
// for with the wave statistics of each, and the speed-reduction switch (1 on).
struct LongTermFatigueRequest {
    std::string text, variable, snCurve;
    std::vector<float> directions;
    std::vector<std::string> statistics;
    std::int32_t speedReduction = 0;
};

/// The analysis of one response variable on the environment RSENVD has just set up (mode 2).
/// Status 0, or -1 after a message: an unknown SN curve, a drift-force variable, a spreading
/// function that cannot be set up or a direction entry that cannot be stored. A variable whose
/// transfer function cannot be read, or whose store fails, ends the call with status 0 (the caller
/// goes on with its next variable). What was stored before a failure stays.
void RSLTFT(const LongTermFatigueRequest& request, std::int32_t& status);

/// The create ("Cre+LTF") and change (any other action, "Cha+LTF") worker: "WavDi1", "ResNam" and
/// "SncD" from the exchange buffer. Status 0 when every name was handled (a name refused with a
/// message counts as handled), 1 on an input error or a failed computation.
void RSCLTF(std::string_view action, std::int32_t& status);

}  // namespace kalbro::response_statistics
