// Wave directions and spreading: the weight of every wave direction for a
// main direction and a spreading function, the cosine-power weights, and the
// linear dispersion relation.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Most wave directions a spreading evaluation holds.
inline constexpr int32_t kMaxWaveDirections = 360;

/// Weights of the ndir directions for the main direction.  points 0: cosine
/// spreading of the power; 1: long-crested sea (single point); more: user
/// table of that many (angle, weight) points.  Status 0, or -1 when table
/// and directions do not correspond (the message says so; the weights found
/// are still returned), when there are more than 360 directions or when a
/// span is shorter than its count (nothing is written then).
void WVDIRM(int32_t points, int32_t power, std::span<const float> table_angles, std::span<const float> table_weights,
            int32_t ndir, std::span<const float> directions, float main_direction, float tol, std::span<float> weights,
            int32_t& status);

/// Cosine-power weights of the first count relative angles (ascending; they
/// are clamped to [-pi/2, pi/2] in place).  sum is the total before the
/// normalisation; with a sum <= 0 the weights stay 0.
void WVSPRW(int32_t power, std::span<float> rel, int32_t count, std::span<float> weights, float& sum);

/// Wave number k of the angular frequency at the water depth (<= 0 deep
/// water).  Invalid input (omega 0 or g <= 0) gives k 0 and 1000 iterations.
void WVWNUM(float omega, float& k, float g, float depth, float tol, int32_t& iterations);

}  // namespace kalbro::fatigue
