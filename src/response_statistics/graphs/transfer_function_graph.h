// The graph of first-order transfer functions against frequency: amplitude; phase and amplitude
// as two graphs one above the other; or real and imaginary part, by the settings "ABSCISSA
// AXIS", "ORDINATE VALUES" and "ORDINATE UNITS".
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kalbro::response_statistics {

// Bodies (none: the current directory), response-variable names, directions (degrees), Froude
// numbers (none: Froude number 0, not shown) and the graph ignore count out. For phase and
// amplitude the routine ends the caller's display and leaves the display "PHASE" being drawn;
// whatever fails, exactly one display is being drawn when it returns.
void DISRV1(std::span<const std::string> bodies, std::span<const std::string> variables,
            std::span<const float> directions, std::span<const float> froude, std::int32_t& status);

}  // namespace kalbro::response_statistics
