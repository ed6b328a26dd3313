// The fatigue results of one usage-factor record drawn on the model: the element (or hotspot)
// coloured by its usage factor or life and labelled at its nodes with the chosen parameter.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "application/display/element_result_drawing.h"

namespace kalbro::application {

// The node of an element of type T that carries the label of check point p (0 when the type has
// no node table or p is outside it).
std::int32_t LabelNode(std::int32_t type, std::int32_t point);
// The label text of a value in a 16-character field (blank-padded).
std::string LabelText(float value);

// Whether a value passes the range: "ABOVE" at or above the bound, "BELOW" at or below it,
// "BETWE..." between the bound and the upper bound (both inclusive); any other text passes all.
bool InResultRange(std::string_view range, float v, float bound, float upper);
// The edge colour of an element: for the fatigue life (code 2) RED when the design life is at or
// above the smallest life, for the other codes RED at a usage factor V0 of 1 or more; otherwise
// YELLOW when the running value R passes the range ("BETWEEN" for any other range text), else
// GREEN.
std::string ResultColour(std::int32_t parameterCode, float v0, float running, float designLife, std::string_view range,
                         float bound, float upper);

// A check point's value v with its usage factor offered to the label of its node: taken when the
// label shows nothing or a smaller usage factor, then labelled and filtered by the range.
void TakeCheckPointValue(ResultLabel& entry, float v, float usage, std::string_view range, float bound, float upper);

// One usage-factor record drawn. Parameter code 0 the record's usage factor, otherwise the column
// of the check points' result rows; range text "ABOVE", "BELOW" or "BETWE..."; `bound` the single
// or lower bound, `upper` the upper bound. Status 0, -1 a refused record, or a called routine's.
void KBRDSP(std::int32_t counter, std::int32_t useRecord, std::int32_t runRecord, std::int32_t parameterCode,
            std::span<const bool, 2> labelOptions, bool nodeNumbers, bool elementLabelSwitch, bool labelSwitch,
            std::string_view rangeText, float upper, float bound, std::int32_t shapeCode, std::int32_t& status);

// The result rows (30 columns) of the current element's check points from the run state and the
// result work arrays; `thicknessFactors` per position, `kFactors` the record's three K-factors.
void KBRROW(std::span<const float> thicknessFactors, std::span<const float, 3> kFactors,
            std::span<std::array<float, 30>> rows, std::int32_t& status);

// Forgets the notice flag, the kept work-array size and the resolved fields (a new program run
// as far as the tests are concerned).
void ResetResultsOnModel();

}  // namespace kalbro::application
