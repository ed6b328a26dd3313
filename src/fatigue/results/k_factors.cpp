/*
 * Tells an assigned K-factor of 0 from an unassigned one by its sign bit.
 */
#include "fatigue/results/k_factors.h"

#include <algorithm>
#include <cmath>

namespace kalbro::fatigue {

namespace {

bool MarkedZero(float f) { return f == 0.0f && std::signbit(f); }

}  // namespace

float KFactorToStore(float factor) { return factor == 0.0f ? -0.0f : factor; }

bool KFactorsAssigned(std::span<const float, 3> stored) {
    return std::ranges::any_of(stored, [](float f) { return f > 0.0f || MarkedZero(f) || std::isnan(f); });
}

void KFactorsUnmarked(std::span<float, 3> factors) {
    // The comparison also holds for -0.0, so a marked 0 loses its sign.
    for (float& f : factors)
        if (f == 0.0f) f = 0.0f;
}

}  // namespace kalbro::fatigue
