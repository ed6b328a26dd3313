// Standard wave spectra on a grid of angular frequencies (rad/s; ordinates
// per rad/s), with the parameters each spectrum shape implies.
//
// Shape codes of WAVESP: 1 Pierson-Moskowitz from Hs and Tz, 2 JONSWAP from
// Hs and Tz, 3 two-peak spectrum (full model), 4 ISSC from Hs and the mean
// period T1, 5 two-peak spectrum (simplified model), 6 simplified two-peak
// spectrum on an equidistant grid, 11 Pierson-Moskowitz from the wind speed,
// 12 JONSWAP from alpha and the peak frequency, 22 JONSWAP from Hs and Tp,
// 23 Pierson-Moskowitz from Hs and Tp.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

inline constexpr int32_t kWavespUnknownCode = -1;
inline constexpr int32_t kWavespInvalidArgument = -2;
inline constexpr int32_t kWavespNoMemory = -3;

/// Ordinates s[0..n-1] of the spectrum of the shape code at omega[0..n-1].
/// In/out parameters as the shape code reads and returns them.  status: -1
/// unknown code, -2 invalid argument (a negative height; a period, peak
/// frequency, alpha, wind speed or gravity <= 0; gamma or a peak width <= 0;
/// a NaN among the values read; n larger than a span), -3 no memory for a
/// work array; 0 for codes 3, 5 and 6; otherwise left as preset.  On a
/// failure nothing else is written.  Not reentrant (the JONSWAP cache).
void WAVESP(int32_t code, int32_t n, std::span<const float> omega, std::span<float> s, float& hs, float& period,
            float& alpha, float& omega_p, float wind_speed, float gamma, float sigma_a, float sigma_b, float g,
            int32_t& status);

/// Two-component Ochi-Hubble spectrum; returns Hs and Tz of the sum (from
/// the grid moments).  Nothing is written when s holds fewer than n values.
void WVOCHI(int32_t n, std::span<const float> omega, float hs1, float tp1, float lambda1, float hs2, float tp2,
            float lambda2, float& hs, float& tz, std::span<float> s);

/// General gamma spectrum A w^-L exp(-B w^-N) with zeroth moment Hs^2/16 and
/// zero-crossing period Tz.
void WVGAMS(int32_t n, std::span<const float> omega, float hs, float tz, float l, float nexp, std::span<float> s);

/// Constants A (per unit Hs^2) and B of the general gamma spectrum.
void WVGAMC(double tz, double l, double nexp, double& a, double& b);

/// Parameters of one peak of a two-peak spectrum.
struct PeakParameters {
    float hs = 0.0f, tp = 0.0f, gamma = 1.0f, n = 4.0f, m = 4.0f, g0 = 3.26f;
};

/// Peak parameters of the simplified (WVTHSI) and the full (WVTHFU) model.
void WVTHSI(float hs, float tp, float g, PeakParameters& p1, PeakParameters& p2, int32_t& status);
void WVTHFU(float hs, float tp, float g, PeakParameters& p1, PeakParameters& p2, int32_t& status);
/// Adds one peak to s (normalise odd = on).
void WVPEAK(int32_t normalise, const PeakParameters& p, int32_t n, std::span<const float> omega, std::span<float> s,
            int32_t& status);
/// Scales s in place to the height Hs and returns Tz; status -3 when the
/// work array cannot be allocated.
void WVSCAL(int32_t n, std::span<const float> omega, float hs, float tp, std::span<float> s, float& tz,
            int32_t& status);
/// Simplified two-peak spectrum at the n equidistant frequencies
/// w1 + (i - 1) dw; unit 1 rad/s, any other value Hz.
void WVTHEQ(float g, int32_t unit, int32_t n, float w1, float dw, std::span<float> s, float hs, float tp);

}  // namespace kalbro::fatigue
