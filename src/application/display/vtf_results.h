// The *RESULTS blocks of a "ContourPlot" VTF file: the header of a block before its first
// element, and the value lines of one element (one per element, or one per element node in the
// node order of the element's kind).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::application {

// The written value of a result of code `code`: for the fatigue life (code 2) the design life
// over the usage factor, a factor below 1e-10 counting as 1e-10 (an undamaged element has the
// longest life, not 0), then capped by the upper life limit when that is above 0.
float VtfWrittenValue(std::int32_t code, float value, float designLife, float upperLife);

// The value lines of one element: the header first when pending (result block number raised),
// then for element results the value of the representative position (from 1), for element
// point results the first-side node values `firstSide` (element node order) written in the order
// `order` (the element node of each VTF position). With the scratch file in use the second side
// gets its own header (the next result block number) and the values `secondSide` there, each
// line counted. Status 0, or 1 after a failed write.
void KBVTFS(std::span<const float> values, std::int32_t representative, float designLife, float upperLife,
            std::span<const float> firstSide, std::span<const float> secondSide, std::span<const std::int32_t> order,
            std::int32_t& status);

// The node values of an element, first side and second side, element node order (1..20 stored
// at 0..19), from the values v(1..q) of its check points. `pointNodes` gives for each check point
// k (P of them) the element node it lies at; `kind` is the run's check-point kind and `side` the
// check side ("BOTTOM", "TOP" or "BOTH"). The midside nodes of the quadratic types take the mean
// of the corner nodes of their edge. Points at nodes outside 1..20 and values outside v are
// passed over. Status 0, or -1 for a type of no element kind.
std::int32_t VtfNodeValues(std::int32_t type, std::string_view kind, std::string_view side,
                           std::span<const std::int32_t> pointNodes, std::span<const float> v,
                           std::array<float, 20>& first, std::array<float, 20>& second);

// What a part-damage export takes for one check position.
struct VtfPartSelection {
    std::int32_t code = 11;     // 11 part usage factor, 12 damage fraction, 13 part cycles, 17 stress
    bool perDirection = false;  // wins over perSeaState
    bool perSeaState = false;
    bool oneStatisticsForAll = false;  // every direction has the same list of sea states
    std::int32_t direction = 1;        // selected wave direction (from 1)
    std::int32_t seaState = 1;         // selected sea state (from 1)
};
// The position's value of a part-damage export from its damage and cycles per wave direction
// (M values) and per sea state (K values, K / M per direction) and its stresses per direction at
// the selected frequency. The damage fraction divides by the position's total damage, the sum
// over the directions; a position of no damage has fraction 0. `current` is returned when neither
// a direction nor a sea state is selected, or the selection is outside the values.
float VtfPartValue(const VtfPartSelection& selection, std::span<const float> directionDamage,
                   std::span<const float> directionCycles, std::span<const float> seaDamage,
                   std::span<const float> seaCycles, std::span<const float> directionStress, float current);

// The fatigue stresses (principal stress transfer amplitudes) of check position p (from 1) at
// wave frequency `frequency` (from 1) for each of the run's first `directions` wave directions
// with a probability, from the element's stress results; 0 where the results do not reach.
std::vector<float> VtfDirectionStress(std::int32_t p, std::int32_t frequency, std::int32_t directions);

// The value of check position p (from 1) of the current element into values(p) for a
// part-damage export per element node, from the element's result arrays; nothing when the export
// is not active, not per node or not a part damage.
void KBVTFR(std::int32_t p, std::span<float> values);

}  // namespace kalbro::application
