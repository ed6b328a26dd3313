// The print of a stochastic run with cosine wave spreading: why the spreading of wave energy
// over the available wave directions is not smooth or not symmetric, and the spreading weights
// of every main wave direction.
#pragma once

#include <cstdint>

namespace kalbro::fatigue {

// Prints from the run environment (angles, coverage records, spreading matrix) with the counts
// given. Status is always 0.
void KBSPRW(std::int32_t directions, std::int32_t withProbabilities, std::int32_t withStatistics,
            std::int32_t withCosine, std::int32_t flagged, bool constantSpacing, std::int32_t& status);

}  // namespace kalbro::fatigue
