// The values of one element for a VTF result block: one value per check position of the
// element for the current result kind, taken from the fatigue results of the positions or
// computed as long-term response parameters (the statistics of KBLTRS at one probability level
// or return period), the element's worst position, and the call of the VTF block writer.
//
// KBLTVP gathers the values and hands them to the block writer; KBLTPW (Weibull fit) and KBLTPN
// (numerical fit) compute the long-term parameters of every position on the computing pass of
// an export (pass number at most 1), keep them in the element arrays and, on every pass, copy
// the current kind's values into the buffer.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/results/run_environment.h"
#include "fatigue/spectral/long_term/long_term_statistics.h"
#include "fatigue/spectral/spectra/spectral_constants.h"

namespace kalbro::fatigue {

/// Where the value of a position comes from for a VTF result kind (the kinds and their names
/// are those of spectral_constants.h).
enum class VtfValueSource : std::int8_t { Nothing, UsageFactors, StressCycles, LongTerm, Thickness, KFactor };
VtfValueSource VtfSourceOf(std::int32_t kind);
/// The element array (0..10, the order of kVtfLongTermKinds) of a long-term kind, -1 otherwise.
std::int32_t VtfLongTermArray(std::int32_t kind);

/// The element arrays of the long-term kinds (4, 5, 18..26).
inline constexpr int kVtfLongTermArrays = static_cast<int>(kVtfLongTermKinds.size());
/// Room of the value buffer: an element has at most eight check points.
inline constexpr int kVtfBufferValues = 12;

/// The value buffer handed to the block writer: one value per position, the worst position
/// (from 1) and the element-point index of the position of largest amplitude (kind 26).
struct VtfValueBuffer {
    std::array<float, kVtfBufferValues> values{};
    std::int32_t worst = 0;
    std::int32_t pointNumber = 0;
};

/// The run words of the long-term parameters: the current result kind, the "Part Damage" result
/// flag, the level kind ("Return Period", else "Probability Exponent"), the probability exponent
/// x (probability 10^-x) and the return period in years, the chosen wave direction (1 all
/// directions, k+1 direction k), the fit method of each level kind ("Weibull fit" true, else
/// "Numerical fit"), "Static Yes", the stress component code, M (long-term exceedance levels)
/// and the fatigue life in years (the setting FATIGUE LIFE).
struct VtfLongTermWords {
    std::int32_t kind = 0;
    bool partDamage = false;
    bool returnPeriodLevel = false;
    float exponent = 8.0f;
    float returnPeriod = 0.0f;
    std::int32_t direction = 1;
    bool probabilityWeibull = true;
    bool returnPeriodWeibull = true;
    bool staticYes = false;
    std::string_view component = "   ";
    std::int32_t levels = 10;
    float life = 0.0f;
};

/// The work arrays of the VTF values: the usage factors and stress cycles of the element's
/// positions, and the eleven element arrays of the long-term kinds (positions x places in the
/// batch, leading dimension `rows`, column-major; the order of kVtfLongTermKinds).
struct VtfElementTables {
    std::span<const float> usageFactors;
    std::span<const float> stressCycles;
    std::array<std::span<float>, kVtfLongTermArrays> longTerm{};
    std::int32_t rows = 8;
};

/// Everything the long-term parameters read besides their arguments.
struct VtfLongTermContext {
    const RunEnvironment& env;
    const LongTermMoments& moments;
    const VtfLongTermWords& words;
    const VtfElementTables& tables;
};

/// The VTF block writer: element number, number of positions, check face, design fatigue life,
/// value buffer, status out.
using VtfBlockRoutine = void (*)(std::int32_t element, std::int32_t positions, std::int32_t face, float life,
                                 const VtfValueBuffer& buffer, std::int32_t& status);
/// Installs the block writer (null: the stand-in, which keeps the last call for inspection).
void SetVtfBlockRoutine(VtfBlockRoutine routine);

/// The last call the stand-in block writer received, and the number of its calls.
struct VtfBlockCall {
    std::int32_t element = 0;
    std::int32_t positions = 0;
    std::int32_t face = 0;
    float life = 0.0f;
    VtfValueBuffer buffer;
    std::int32_t calls = 0;
};
const VtfBlockCall& LastVtfBlockCall();

/// The worst-position word of the last element (from 1).
std::int32_t VtfWorstPosition();
/// Counts the computing passes of KBLTPW and KBLTPN (positions whose statistics were formed), for
/// tests of the one-computation rule.
std::int64_t VtfLongTermComputations();
/// Back to the state of a new program run: band exponent 0, empty buffer, stand-in writer.
void VtfLongTermReset();

/// Gathers the values of one element (number `element`, `np` positions, check face `face`) for
/// the current kind and calls the block writer; pass number `pass`, place `place` (from 1) of
/// the element in the batch, the element-point index of every position, the design fatigue life
/// (only handed on), the "Part Damage" values (at least ten), the thickness corrections of the
/// positions and the axial, bending and shear K-factors. Status: the block writer's.
void KBLTVP(std::int32_t element, std::int32_t np, std::int32_t face, std::int32_t pass, std::int32_t place,
            std::span<const std::int32_t> point_list, float design_life, std::span<const float> part_damage,
            std::span<const float> thickness, std::span<const float, 3> k_factors, const VtfLongTermContext& context,
            std::int32_t& status);

/// Long-term parameters of the `np` positions of the element at `place`, Weibull fit (KBLTPW)
/// or numerical fit (KBLTPN); the current kind's values into `buffer`. Status 0.
void KBLTPW(std::int32_t np, std::int32_t pass, std::int32_t place, VtfValueBuffer& buffer,
            const VtfLongTermContext& context, std::int32_t& status);
void KBLTPN(std::int32_t np, std::int32_t pass, std::int32_t place, VtfValueBuffer& buffer,
            const VtfLongTermContext& context, std::int32_t& status);

}  // namespace kalbro::fatigue
