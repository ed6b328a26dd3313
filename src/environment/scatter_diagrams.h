// The two built-in scatter diagrams of every new model, "HWQ-NA" and "HWQ-WW", and their
// installer EFWSSD, which writes them into the wave-statistics table WST together with the
// Pierson-Moskowitz spectrum shape "PDPM1" that their sea states name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::environment {

// A diagram as printed: rows of Hs, columns of Tz, row by row, 0 for an empty cell. Each value
// divided by the divisor is the probability of the sea state.
struct ScatterGrid {
    std::string_view name;
    std::string_view text;
    std::span<const float> hs;
    std::span<const float> tz;
    std::span<const float> cells;  // hs.size() rows of tz.size() values
    float divisor;
    float Cell(std::size_t row, std::size_t column) const { return cells[row * tz.size() + column]; }
};

// "HWQ-NA" (occurrences per 100000) and "HWQ-WW" (probabilities), in the order of installation.
std::span<const ScatterGrid> BuiltInScatterGrids();

struct SeaState {
    float hs;
    float tz;
    float probability;
};

// The stored sea states of a grid: the non-empty cells, Tz ascending and within one Tz, Hs
// ascending, with the cell value divided by the divisor in single precision.
std::vector<SeaState> StoredSeaStates(const ScatterGrid& grid);

// Installs "HWQ-NA", then "HWQ-WW", then (when it is missing) the function "PDPM1". Status 0, or
// 1 when a diagram of either name exists already (nothing after it is installed).
void EFWSSD(std::int32_t& status);

}  // namespace kalbro::environment
