// The direction environment of the response-statistics analyses: one process-wide block of at
// most 36 wave directions that the environment set-up of an analysis fills and the long-term
// computations read afterwards. Directions are numbered 1..NDIR in the order of the caller's
// direction list; the short-term statistics are kept per direction and sea-state slot
// (1..2500).
#pragma once

#include <array>
#include <cstdint>

namespace kalbro::response_statistics {

inline constexpr std::int32_t kMostDirections = 36;
inline constexpr std::int32_t kMostSeaStates = 625;
inline constexpr std::int32_t kMostSeaStateSlots = 2500;

using SlotValues = std::array<std::array<float, kMostSeaStateSlots>, kMostDirections>;

struct DirectionEnvironment {
    // Short-term statistics of each sea-state slot: the response amplitude parameter (four times
    // the root of m0; for slamming the relative motion), the non-dimensional zero-crossing period
    // and the relative-velocity amplitude (slamming only); the second set at the second speed.
    SlotValues AMPSEA{}, TZRSEA{}, VELSEA{};
    SlotValues AMPSE2{}, TZRSE2{}, VELSE2{};
    // The largest Hs of each direction.
    std::array<float, kMostDirections> HSMAXD{};
};

/// The block of the program run.
DirectionEnvironment& TheDirectionEnvironment();

/// The value of direction d and slot s (both from 1); 0 outside the block.
inline float SlotValue(const SlotValues& values, std::int32_t d, std::int32_t s) {
    if (d < 1 || d > kMostDirections || s < 1 || s > kMostSeaStateSlots) return 0.0f;
    return values[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(s - 1)];
}

}  // namespace kalbro::response_statistics
