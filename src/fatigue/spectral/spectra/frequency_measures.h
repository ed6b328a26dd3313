// Frequency measures (angular frequency, period, wave length) and the
// limiting wave heights of a scatter diagram of the Nordenstrom kind.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Source of the setting GRAVITY, read at every conversion.  The start of the
/// program installs a reader of the setting; until then 9.81 is used.
using GravitySource = float (*)();
void SetGravitySource(GravitySource source);
float CurrentGravity();

/// omega converted to the measure: 2 period 2 pi / omega, 3 wave length
/// 2 pi / k at the depth d (d <= 0 deep water); any other code omega.
float WVFCNV(int32_t code, float omega, float depth);

/// Converts the n abscissas x (codes 2 and 3) and reverses x and y so that
/// the abscissas stay ascending; any other code changes nothing.  Nothing
/// is written when a span is shorter than n.
void WVABSC(int32_t code, float depth, int32_t n, std::span<float> x, std::span<float> y);

/// Zero-crossing periods of the n classes (geometrically spaced) and the
/// limiting significant wave height of each, from the visual periods Tv.
/// With n = 1 the step is 0; with n <= 0 (or short spans) nothing is written.
void WVHDST(int32_t n, int32_t nv, int32_t lognormal, int32_t nsd, float lc, float cv, float s, float l, float at,
            float bt, std::span<const float> tv, float& step, std::span<float> tz, std::span<float> hlim);

}  // namespace kalbro::fatigue
