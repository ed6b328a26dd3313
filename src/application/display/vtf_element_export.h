// Element fatigue results into a "ContourPlot" VTF file (KBVTFF), and the two routines through
// which the element check loop reaches it during a run.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::application {

// Mode 1 the model part only (open, nodes, elements), 3 the close of the result only (views,
// geometry, units closed), another mode the whole export of the current run's saved results.
// A hotspot run is refused with a message and status 0. The last call reports the completion.
void KBVTFF(std::int32_t counter, std::int32_t mode, std::int32_t resultIndex, std::int32_t parameterPosition,
            bool lastCall, std::int32_t& status);

// The check loop's VTF file routine: mode 1 before the element loop, 3 (or 0) after it.
void VtfRunFile(std::int32_t mode, std::int32_t& status);
// The check loop's VTF routine of one element: its value lines from the positions' results.
void VtfRunElement(std::int32_t positions, std::int32_t layout, std::span<const std::int32_t> points, float life,
                   std::span<const float> thicknessFactors, std::span<const float, 3> kFactors, std::int32_t& status);

}  // namespace kalbro::application
