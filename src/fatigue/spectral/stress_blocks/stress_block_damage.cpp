/*
 * Adds up the fatigue damage of stress blocks over the counted directions. Both entry points clear
 * their outputs, prepare one SnDamage and let CountedDirections supply the direction number k and
 * the log cycles X, from which StressBlockCycles gives the cycles of each block. The probabilities
 * decide which directions count but do not weight the damage.
 */
#include <algorithm>
#include <cmath>

#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "fatigue/spectral/stress_blocks/stress_block.h"
#include "numerics/machine_constants.h"

namespace kalbro::fatigue {

namespace {

// Walks the counted directions of the run: for each, its number k (from 0) and the log cycles X
// of its external load (none: the direction is passed over after it is counted).
template <typename Visit>
void CountedDirections(const StressBlockRun& run, Visit visit) {
    const float epsilon = numerics::RMCONS(4);
    std::int32_t k = 0;
    for (std::size_t d = 0; d < run.probabilities.size(); ++d) {
        if (run.probabilities[d] < epsilon) continue;
        const float X = d < run.logCycles.size() ? run.logCycles[d] : -1.0f;
        if (X >= 0.0f) visit(k, X);
        // k moves on even when the direction has no external load, so it keeps matching the
        // direction columns of the stresses. Probabilities 0.5, 0, 0.5 give the third direction k
        // = 1.
        ++k;
    }
}

float BlockDamage(const SnDamage& sn, double cycles, float stress) {
    // The negated test also stops a NaN stress, which would pass the cut-off test of SnDamage and
    // turn the total into NaN.
    if (!(stress > 0.0f)) return 0.0f;
    return static_cast<float>(cycles * sn(static_cast<double>(stress)));
}

void Put(std::span<float> values, std::size_t at, float value) {
    if (at < values.size()) values[at] = value;
}
float Get(std::span<const float> values, std::size_t at) { return at < values.size() ? values[at] : 0.0f; }

}  // namespace

void KBSBDA(const StressBlockRun& run, std::span<const float> stresses, std::span<float> damages,
            std::span<float> blockDamages, float& total) {
    std::fill(damages.begin(), damages.end(), 0.0f);
    std::fill(blockDamages.begin(), blockDamages.end(), 0.0f);
    total = 0.0f;
    const SnDamage sn(run.segmentCount, run.segments);
    const std::size_t n = static_cast<std::size_t>(std::max(run.blocks, 0));
    CountedDirections(run, [&](std::int32_t k, float X) {
        for (std::size_t b = 0; b < n; ++b) {
            const double cycles = StressBlockCycles(static_cast<std::int32_t>(b + 1), run.blocks, X);
            float sum = 0.0f;
            for (std::size_t c = 0; c < 6; ++c) {
                // With 10 blocks, c = 3, b = 2 and k = 1 give 3 + 6 * (2 + 10) = 75. A cell beyond
                // the stresses reads as 0 and adds nothing.
                const std::size_t at = c + 6 * (b + n * static_cast<std::size_t>(k));
                const float damage = BlockDamage(sn, cycles, Get(stresses, at));
                Put(damages, at, damage);
                sum += damage;
                // The total grows even where Put drops a cell that does not fit.
                total += damage;
            }
            Put(blockDamages, b + n * static_cast<std::size_t>(k), sum);
        }
    });
}

void KBSBDB(const StressBlockRun& run, std::span<const float> stresses, std::span<float> damages, float& total) {
    std::fill(damages.begin(), damages.end(), 0.0f);
    total = 0.0f;
    const SnDamage sn(run.segmentCount, run.segments);
    const std::size_t n = static_cast<std::size_t>(std::max(run.blocks, 0));
    CountedDirections(run, [&](std::int32_t k, float X) {
        for (std::size_t b = 0; b < n; ++b) {
            const std::size_t at = b + n * static_cast<std::size_t>(k);
            const float damage =
                BlockDamage(sn, StressBlockCycles(static_cast<std::int32_t>(b + 1), run.blocks, X), Get(stresses, at));
            Put(damages, at, damage);
            total += damage;
        }
    });
}

}  // namespace kalbro::fatigue
