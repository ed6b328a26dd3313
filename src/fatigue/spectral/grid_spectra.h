// Spectra on a frequency grid: response spectrum of a transfer function,
// resampling onto a grid, and the trapezoidal moments of a spectrum.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Moments and sea-state measures of a grid spectrum (single precision).
struct GridMoments {
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f, m4 = 0.0f;
    float hs = 0.0f;         // 4 sqrt(m0)
    float tz = 0.0f;         // 2 pi sqrt(m0 / m2)
    float bandwidth = 0.0f;  // sqrt(1 - m2^2 / (m0 m4))
};

/// Trapezoidal moments over the step abscissae x of the spectrum s, with the
/// powers taken of the moment abscissae w (the same array or another one of
/// equal length).  Fewer than two points (or spans shorter than m) give all
/// outputs 0.  A NaN ordinate passes through to the outputs.
void WVMOMS(int32_t m, std::span<const float> x, std::span<const float> w, std::span<const float> s, float& m0,
            float& m1, float& m2, float& m4, float& hs, float& tz, float& bandwidth);
GridMoments WVMOMS(int32_t m, std::span<const float> x, std::span<const float> w, std::span<const float> s);

/// Response spectrum on a grid: |H| interpolated linearly between the n
/// transfer-function frequencies, squared, times the wave-spectrum ordinates;
/// 0 outside the transfer-function range.  Returns 0, or -1 when a span is
/// shorter than its count (nothing written).
int32_t WVRSPC(int32_t n, std::span<const float> freq, std::span<const float> amp, int32_t m,
               std::span<const float> grid, std::span<const float> wave, std::span<float> out);

/// The same walk without squaring and without the spectrum factor.
int32_t WVRGRD(int32_t n, std::span<const float> x, std::span<const double> y, int32_t m, std::span<const float> grid,
               std::span<float> out);

}  // namespace kalbro::fatigue
