// Directional moments and short-term damage of one sea state at one check point: KBMDIR
// combines the moments of the wave directions into the response moments of a sea state
// (spreading, wave height, static-stress range factor, thickness correction); KBDAMD turns them
// and the SN curve of the check point into the narrow-band damage over the fatigue life, with
// the optional wide-band correction, for an SN curve of one to three segments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/results/run_environment.h"
#include "fatigue/spectral/response_spectra.h"

namespace kalbro::fatigue {

/// The arguments of KBMDIR that go in, in their order.
struct DirectionalMomentsInput {
    std::int32_t component = 0;                  // 0: fatigue component; 1 or more: long-term component
    std::int32_t check_point = 1;                // index of the check point
    std::int32_t sea_state = 1;                  // entry number in the run's environment
    std::int32_t unused = 0;                     // not read
    std::span<const float> thickness_factors{};  // stress factor per check point (1 where none applies)
    std::span<const float> static_stress{};      // six components Sxx Syy Szz Sxy Szx Syz
    std::span<const double> rotation{};          // 3 by 3 direction cosines of the check point
};

/// The arguments of KBMDIR that come out, in their order. An entry whose main direction has no
/// probability leaves the unscaled moments, the scaling and the static factor as they were.
struct DirectionalMomentsOutput {
    std::int32_t direction_number = 0;  // main direction among those with a probability
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f, m4 = 0.0f;
    float m0_unscaled = 0.0f, m2_unscaled = 0.0f;
    float scaling = 1.0f;        // (thickness factor x static factor) squared
    float static_factor = 1.0f;  // the static-stress range factor (1 when not applied)
    std::int32_t status = 0;     // 0; -1 for a sea state whose wave height is negative or not a number
};

/// The run words and tables KBMDIR works on.
struct DirectionalMomentsRun {
    const RunEnvironment& environment;
    // The static load case is applied with the static reduction factor, and its two limit
    // factors (in compression, in tension).
    bool static_reduction = false;
    float limit_compression = 0.6f;
    float limit_tension = 1.0f;
    // The directional response spectrum is wanted (rainflow counting); when false the response
    // spectrum vector is left cleared.
    bool response_spectrum = true;
    SpectralWork work;
};

/// Response moments of one sea state.
void KBMDIR(const DirectionalMomentsRun& run, const DirectionalMomentsInput& in, DirectionalMomentsOutput& out);
/// The moments of the sea states in.sea_state, in.sea_state + 1, ... into out[0], out[1], ...:
/// each the output of KBMDIR for its sea state from a fresh output, the spectrum vector left as
/// after the last of those calls.
void KBMDIR(const DirectionalMomentsRun& run, const DirectionalMomentsInput& in,
            std::span<DirectionalMomentsOutput> out);

/// The wide-band correction flag of the run (the fatigue parameter "Wide band correction
/// factor"): off by default.
void SetWideBandCorrection(bool on);
bool WideBandCorrection();

/// The layout of an SN curve's segments from its ten parameters (m1, S1, log N at S1, log a1,
/// m2, S2, auxiliary, log a2, m3, log a3): the position of its row in kSnLayouts.
std::size_t SnLayoutOf(std::span<const float, 10> params);

/// The status of KBDAMD for a curve whose damage cannot be evaluated (a negative slope, a switch
/// stress not above 0 where the curve needs one, a slope beyond the gamma function or a failed
/// gamma evaluation): the damage is unknown, never a zero damage.
inline constexpr std::int32_t kDamageNotEvaluated = -2;

/// Narrow-band damage over the fatigue life (years) of a sea state with moments m0, m2, m4 for
/// the SN curve (name not used in the computation). Status 0; 1 when an incomplete gamma value
/// underflowed and was taken as 0 (the damage is valid); -1 no damage, the response being at or
/// below m0 = 1e-30 (no message); kDamageNotEvaluated the curve cannot be evaluated (with a
/// message saying why). The damage is 0 unless it is computed to the end.
void KBDAMD(float life, float m0, float m2, float m4, std::string_view sn_name, std::span<const float, 10> params,
            float& damage, std::int32_t& status);

/// KBDAMD of one curve for several sea states at once (m0[k], m2[k]; no wide-band factor): where
/// KBDAMD answers without a report, damage[k] and status[k] are its answer bit for bit and
/// formed[k] is 1; elsewhere formed[k] is 0 and the sea state is left to KBDAMD. Nothing is
/// reported.
void KBDAMDTogether(float life, std::span<const float> m0, std::span<const float> m2, std::span<const float, 10> params,
                    std::span<float> damage, std::span<std::int32_t> status, std::span<std::uint8_t> formed);

/// The message of a check whose damage cannot be evaluated at a check position with the curve,
/// two lines at severity 2: "Fatigue damage of element <element> position <position>" and
/// "cannot be evaluated with SN curve <curve>".
void ReportDamageNotEvaluated(std::string_view element, std::int32_t position, std::string_view curve);

}  // namespace kalbro::fatigue
