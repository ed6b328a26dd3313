// The short-term side of the long-term response and slamming analyses: the response levels of a
// direction, the parameters of one sea state's short-term distribution with the mean period
// between its events, and the exceedance probability of a level. ISWSTD 1 is the Rayleigh
// distribution of response amplitudes, 2 slamming: a shifted exponential distribution of the
// slamming load above its threshold, counted in the cycles whose relative motion and velocity
// both exceed their thresholds.
#pragma once

#include <cstdint>
#include <span>

#include "response_statistics/computation/wave_environment.h"

namespace kalbro::response_statistics {

/// The response levels RSPLEV(1..NRSP) of direction d: Rayleigh levels i * XMAX / NRSP up to
/// twice the Rayleigh parameter of the largest amplitude (scaled by `scale`), or slamming loads
/// above the threshold load. k is the slamming index (0 an ordinary response, k >= 1 entry k of
/// CSLAM). An unknown switch, or slamming without a slamming index, gives the message, ierr -1
/// and zero levels.
void INIRSP(std::int32_t k, std::int32_t speedReduction, std::int32_t d, std::int32_t iswstd, std::int32_t nrsp,
            float gravity, float hsmax, float length, float scale, float vth, std::span<const float> cslam,
            const DirectionEnvironment& env, std::span<float> rsplev, std::int32_t& ierr);

/// The short-term parameters PARSTD of sea state s of direction d and the mean period between
/// its events (0 when not above the smallest real): Rayleigh (parameter, zero-crossing period),
/// slamming (PSCALE, PSTAR, mean period between slams). An unknown switch, or slamming without a
/// slamming index, gives the message and zeros.
void STDPAR(std::int32_t k, std::int32_t speedReduction, std::int32_t d, std::int32_t s, std::int32_t iswstd,
            float gravity, float vth, float hs, float length, std::span<const float> cslam,
            std::span<const float> hslam, const DirectionEnvironment& env, float& tzout, std::span<float, 3> parstd);

/// The exceedance probability of x, or a negative error code: -1 x below 0 (the level is
/// skipped), -2 Rayleigh parameter, -3 PSCALE, -4 PSTAR out of range, -5 unknown switch.
float CDFSTD(float x, std::span<const float, 3> parstd, std::int32_t iswstd);

}  // namespace kalbro::response_statistics
