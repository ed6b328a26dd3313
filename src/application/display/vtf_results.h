// The *RESULTS blocks of a "ContourPlot" VTF file: the header of a block before its first
// element, and the value lines of one element (one per element, or one per element node in the
// node order of the element's kind).
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::application {

// The written value of a result of code `code`: for the fatigue life (code 2) the design life
// over the usage factor, a factor below 1e-10 counting as 1e-10 (an undamaged element has the
// longest life, not 0), then capped by the upper life limit when that is above 0.
float VtfWrittenValue(std::int32_t code, float value, float designLife, float upperLife);

// The value lines of one element: the header first when pending (result block number raised),
// then for element results the value of the representative position (from 1), for element
// point results the values of the element's `nodes` nodes taken from the node values `nodeValues`
// (element node order) and written in the order `order`. Status 0, or 1 after a failed write.
void KBVTFS(std::span<const float> values, std::int32_t representative, float designLife, float upperLife,
            std::span<const float> nodeValues, std::span<const std::int32_t> order, std::int32_t& status);

}  // namespace kalbro::application
