/*
 * Gives the relative stress and the cycles of each block when X log cycles are cut into n equal
 * steps. The stress factor is taken at the middle of a step and the cycles between its ends, so
 * the two belong together only for the same i and n.
 */
#include <algorithm>
#include <cmath>

#include "fatigue/spectral/stress_blocks/stress_block.h"

namespace kalbro::fatigue {

void KBSBRW(std::int32_t i, std::int32_t n, float X, float h, float& factor) {
    factor = 0.0f;
    if (n < 1 || i < 1 || i > n || !(h > 0.0f)) return;
    // Block 1 of 4 gives 1 - 0.5 / 4 = 0.875 and block 4 gives 0.125, so the base stays above 0.
    const float base = 1.0f - (static_cast<float>(i - 1) + 0.5f) / static_cast<float>(n);
    (void)X;  // (i - 0.5) X / n log cycles from the top out of X
    factor = std::pow(base, 1.0f / h);
}

void KBSBRH(std::int32_t i, std::int32_t n, float X, std::int32_t points, std::span<const float> abscissae,
            std::span<const float> ordinates, float& factor) {
    factor = 0.0f;
    const std::int32_t m = std::min<std::int32_t>(
        {points, static_cast<std::int32_t>(abscissae.size()), static_cast<std::int32_t>(ordinates.size())});
    if (m < 1 || n < 1 || i < 1 || i > n) return;
    if (m == 1) {
        factor = ordinates[0];
        return;
    }
    // X = 8, n = 4 and i = 2 give d = 3; between the points (2, 0.7) and (5, 0.4) the factor
    // becomes 0.6.
    const float d = X / static_cast<float>(n) * (static_cast<float>(i) - 0.5f);
    std::int32_t j = m - 1;  // beyond the last point: the last interval
    for (std::int32_t k = 1; k < m; ++k)
        if (abscissae[static_cast<std::size_t>(k)] >= d) {
            j = k;
            break;
        }
    const float x0 = abscissae[static_cast<std::size_t>(j - 1)], x1 = abscissae[static_cast<std::size_t>(j)];
    const float y0 = ordinates[static_cast<std::size_t>(j - 1)], y1 = ordinates[static_cast<std::size_t>(j)];
    // Two points at the same abscissa would divide by zero, so the later ordinate is taken.
    factor = x1 != x0 ? y0 + (y1 - y0) * (d - x0) / (x1 - x0) : y1;
}

double StressBlockCycles(std::int32_t i, std::int32_t n, float X) {
    if (n < 1 || i < 1 || i > n) return 0.0;
    const double step = static_cast<double>(X) / n;
    const double upper = std::pow(10.0, step * i);
    // X = 8 and n = 4 give 100 cycles, then 10^4 - 10^2 = 9900; the inner ends cancel in the sum.
    return i == 1 ? upper : upper - std::pow(10.0, step * (i - 1));
}

}  // namespace kalbro::fatigue
