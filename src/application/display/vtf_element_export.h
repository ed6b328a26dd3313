// Element fatigue results into a "ContourPlot" VTF file (KBVTFF), and the two routines through
// which the element check loop reaches it during a run.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/spectral/long_term/long_term_parameters.h"

namespace kalbro::application {

// Mode 1 the model part only (open, nodes, elements), 3 the close of the result only (views,
// geometry, units closed), another mode the whole export of the current run's saved results.
// A hotspot run is refused with a message and status 0. The last call reports the completion.
void KBVTFF(std::int32_t counter, std::int32_t mode, std::int32_t resultIndex, std::int32_t parameterPosition,
            bool lastCall, std::int32_t& status);

// The place (from 1) of a long-term stress component among the long-term records of the current
// run, 0 for Sp1 taken from the check's own moments; -1, with the message, when the run has no
// long-term option on or did not compute the component.
std::int32_t VtfLongTermSlot(std::string_view component, std::string_view runName);

// The block writer of the long-term parameters (KBLTVP): the element's values at its worst
// position, or spread to its nodes, for the run state's current member.
void VtfLongTermBlock(std::int32_t element, std::int32_t positions, std::int32_t face, float life,
                      const fatigue::VtfValueBuffer& buffer, std::int32_t& status);

// The check loop's VTF file routine: mode 1 before the element loop, 3 (or 0) after it.
void VtfRunFile(std::int32_t mode, std::int32_t& status);
// The check loop's VTF routine of a position: its part-damage value (KBVTFR) kept for the
// element's lines.
void VtfRunPosition(std::int32_t position, std::int32_t vtfStatus);
// The check loop's VTF routine of one element: its value lines from the positions' results.
void VtfRunElement(std::int32_t positions, std::int32_t layout, std::span<const std::int32_t> points, float life,
                   std::span<const float> thicknessFactors, std::span<const float, 3> kFactors, std::int32_t& status);

}  // namespace kalbro::application
