// The sea environment of the current run as the check loops, the result store and the prints
// see it: its dimensions and, per sea state, the wave direction it belongs to. Plain data, filled
// when the environment of a run is formed or read back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kalbro::fatigue {

// Positions of the dimensions (from 0): wave directions, directions with a non-zero
// probability, frequencies, points of the fine frequency grid, sea states over all directions,
// sea-state capacity, spreading pairs, spectrum combinations, largest scatter diagram.
inline constexpr int kEnvDirections = 0, kEnvRunDirections = 1, kEnvFrequencies = 2, kEnvGridPoints = 3,
                     kEnvSeaStates = 4, kEnvSeaStateCapacity = 5, kEnvSpreadingPairs = 6, kEnvCombinations = 7,
                     kEnvLargestDiagram = 8;

struct RunEnvironment {
    std::array<std::int32_t, 9> dimensions{};
    // Per sea state of the run (in the run's order), the run wave direction (1 ...) it belongs to.
    std::vector<std::int32_t> seaStateDirections;
};

}  // namespace kalbro::fatigue
