// The stress-block method: the block factors of the long-term distributions of the fatigue loads
// (Weibull and histogram), the cycles of each block, and the damage of the blocks of an element
// position over the SN segments.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Weibull block factor of block i (1..n) of a distribution of X log cycles with shape h:
/// (1 - (i - 0.5) / n)^(1/h), block 1 the largest. 0 for a block outside 1..n or h <= 0.
void KBSBRW(std::int32_t i, std::int32_t n, float X, float h, float& factor);

/// Histogram block factor of block i (1..n): the ordinate at d = (X / n)(i - 0.5) log cycles,
/// interpolated between the first point (from the second on) whose abscissa is not below d and
/// the one before; beyond the last point the last interval is extended. Fewer than two points
/// give the only ordinate (or 0).
void KBSBRH(std::int32_t i, std::int32_t n, float X, std::int32_t points, std::span<const float> abscissae,
            std::span<const float> ordinates, float& factor);

/// The cycles of block i (1..n) of a distribution of X log cycles, the blocks equally spaced in
/// log exceedance: 10^(iX/n) - 10^((i-1)X/n), block 1 from no cycles on (10^(X/n)), so that the
/// n blocks carry 10^X cycles in all. 0 outside 1..n.
double StressBlockCycles(std::int32_t i, std::int32_t n, float X);

/// What the block damage of one position needs: the segments of its SN curve, the number of
/// blocks, and per wave direction of the run its probability and the log cycles X of the
/// distribution of its external load (negative: the direction has no external load).
struct StressBlockRun {
    std::int32_t segmentCount = 1;
    std::span<const float, 9> segments;
    std::int32_t blocks = 0;
    std::span<const float> probabilities;
    std::span<const float> logCycles;
};

/// Method 1: six block stresses per block and counted direction (column fastest, then block,
/// then direction k = 1, 2, ... over the directions whose probability is not below the single-
/// precision epsilon). Out: the damage of every column, block and direction, the damage of every
/// block and direction summed over its six columns, and the total. The damage of a block stress
/// S is n_b / N(S) on the SN segments, nothing below the lower end of the last segment. Outputs
/// are cleared first; spans too short for the counts are used only as far as they reach.
void KBSBDA(const StressBlockRun& run, std::span<const float> stresses, std::span<float> damages,
            std::span<float> blockDamages, float& total);

/// Method 2: one block stress per block and counted direction; out the damage of every block
/// and direction and the total.
void KBSBDB(const StressBlockRun& run, std::span<const float> stresses, std::span<float> damages, float& total);

}  // namespace kalbro::fatigue
