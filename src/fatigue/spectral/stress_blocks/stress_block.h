// The stress-block method: the block factors of the long-term distributions of the fatigue loads
// (Weibull and histogram), the cycles of each block, and the damage of the blocks of an element
// position over the SN segments.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/spectral/stress_blocks/check_loop_state.h"
#include "fatigue/spectral/long_term/long_term_distributions.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"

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

// ---- The long-term data of an external load and the block stresses ------------------------

/// The fatigue loads of one external load as the stress blocks need them: per slot (1..6) its
/// number when the external load has it (0 absent), the distribution type ("Weibull",
/// "Histogram", or what the record holds, 15 characters), the Weibull shape, the histogram, and
/// the factor of its stresses (the acceleration factor); the log10 of the total cycles X.
/// A slot without an assignment takes a Weibull distribution of the default shape and the
/// external load's own factor; an external load without assignments the default total cycles.
struct StressBlockSlots {
    std::array<std::int32_t, 6> present{};
    std::array<std::string, 6> types;
    std::array<float, 6> shapes{};
    std::array<std::vector<float>, 6> abscissae;
    std::array<std::vector<float>, 6> ordinates;
    std::array<std::int32_t, 6> counts{};
    std::array<float, 6> factors{};
    float logCycles = 0.0f;
};

/// One long-term distribution record (false when there is none at the address).
bool KBSBLG(std::int32_t address, LongTermDistributionRecord& record);
/// The slots of the external load from LC_SBM, FLO and LTD of the superelement's directory.
/// False (nothing present) when the external load is not in the ExternalLoadList.
bool KBSBLT(std::int32_t load, StressBlockSlots& slots);

/// The stress factor of block `block` (1..n) of slot `slot` (1..6): the Weibull or histogram
/// block factor. A type that is neither gives 0 and, unless `warned` is set already,
/// "Unknown distribution type <type> for fatigue load <slot name>" (then `warned` is set).
float StressBlockFactor(const StressBlockSlots& slots, std::int32_t slot, std::int32_t block, std::int32_t blocks,
                        bool& warned);

/// A hotspot point of a stress-block check (the run state's HotspotSelector and CheckPointCount
/// select the point as in the stochastic check). Output layouts, all indexes from 1, the first
/// fastest: method 1 `perSlot` (direction counter, frequency, point, slot, block) over
/// (directions, frequencies, points, 6, blocks); method 2 `summed` (block, frequency, point,
/// direction counter) over (blocks, frequencies, points, directions); `last` (frequency,
/// direction counter, point) the component of the last block. The outputs are cleared first;
/// spans too short are written only as far as they reach.
struct StressBlockHotspotCall {
    std::int32_t element = 0;
    std::int32_t hotspot_record = -1;
    std::string_view kind = "HOTSPOTS";
    std::int32_t check_face = 0;  // in/out
    bool all_directions = false;  // directions of zero probability count too
    PhaseGrid grid;
    std::array<float, 3> scf{1, 1, 1};
    float scaling = 1.0f;  // in/out (0 acts as 1)
    std::int32_t method = 1;
    std::int32_t blocks = 0;
    std::span<float> perSlot;
    std::span<float> summed;
    TransferTable last;
    std::int32_t status = 0;  // out: 0, or 1 after a failed read ("Error in KBSTOC")
};
void KBSBSH(const TransferContext& context, StressBlockHotspotCall& call);

/// The block stresses of an element's check positions for one external load: every present
/// slot's result case (its internal number) read and placed at the check points, scaled by the
/// slot's factor and each block's factor, and reduced to the principal stress magnitude.
/// Method 1 `blockStresses` (slot, block, point) over (6, blocks, points), the columns of
/// KBSBDA; method 2 the tensors summed over the slots, (block, point) over (blocks, points).
/// An external load that is not in the list gives no blocks (`produced` false). Status 1 after
/// a failed read ("Error in KBSTOM").
struct StressBlockElementCall {
    std::int32_t element = 0;
    std::int32_t load = 0;  // external load
    std::string_view kind;  // FATIGUE CHECK POINTS
    std::int32_t check_face = 0;
    std::int32_t check_points = 0;
    std::span<const std::int32_t> point_list;
    std::int32_t family = 0;
    std::int32_t element_points = 0;
    float scaling = 1.0f;
    std::int32_t method = 1;
    std::int32_t blocks = 0;
    std::span<float> blockStresses;
    bool produced = false;  // out
    std::int32_t status = 0;
};
void KBSBSE(StressBlockElementCall& call);

}  // namespace kalbro::fatigue
