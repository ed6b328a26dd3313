/*
 * Gives zero slope, intercept and sigma with flag 1 for any input; the points are not read.
 */
#include "fatigue/spectral/least_squares_fit.h"

namespace kalbro::fatigue {

void LSFIT(std::span<const float> /*x*/, std::span<const float> /*y*/, std::span<const float> /*w*/,
           std::int32_t /*first*/, std::int32_t /*last*/, float& slope, float& intercept, float& sigma,
           std::int32_t& flag) {
    slope = intercept = sigma = 0.0f;
    flag = 1;
}

}  // namespace kalbro::fatigue
