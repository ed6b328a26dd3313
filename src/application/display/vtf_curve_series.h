// Stress transfer functions as curve series of a "CurvePlot" VTF file: the explanation block of
// a new file, one *2DPLOTSERIES header per plot block and one %SERIES per function.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::application {

// One transfer function as the stress-transfer-function command passes it.
struct VtfCurve {
    std::int32_t block = 1;       // plot block id
    std::int32_t source = 1;      // 0 interface-file stresses, 1 element stresses, 2 hotspot stresses
    std::int32_t element = 0;     // element number
    bool global = false;          // stresses in the global system
    std::string_view kind;        // check-point kind
    std::int32_t point = 1;       // point number; hotspots: 1 hotspot, 2 t/2, 3 3t/2
    std::string_view hotspot;     // the hotspot's name (hotspot stresses)
    float at = 0.0f;              // the wave direction (function of frequency) or the frequency
    std::string_view axis;        // "Angular Frequency", "Frequency", "Period" or "Wave direction"
    std::span<const float> x, y;  // the points
    std::string_view component;   // "Sp1", "SxxRe", "PhaSxx", ...
};

// The series name of a function (without quotes).
std::string VtfSeriesName(const VtfCurve& curve);

// Writes one function on the unit. statusText "NEW" (a file just created) writes the explanation
// block first and restarts the block count; it is "OLD" after the call. A plot block id other
// than the last one's starts a new *2DPLOTSERIES block. Status 0, or 1 after a failed write or
// for x and y of different lengths.
void KBVTFC(std::string& statusText, std::int32_t unit, const VtfCurve& curve, std::int32_t& status);

}  // namespace kalbro::application
