// The weighted least-squares straight line of the long-term statistics. The Weibull fits of the
// spectral engine and of the response statistics both fit their lines with it.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Weighted least-squares line y = slope * x + intercept over the points first..last (numbered
/// from 1) of x, y and w, summed in single precision. sigma is the root of the weighted mean
/// square of the residuals; when that mean square is negative (rounding), sigma is minus the
/// root of its magnitude and flag 2, without a message. When the determinant
/// Sw * Swxx - Swx^2 is below 1e-18 in magnitude, slope and intercept are 0, flag 1 and the
/// message "ERROR FROM S/R LSFIT: FAILURE DUE" / "TO NEAR-ZERO DIVISOR" (level 5); otherwise
/// flag 0. Points outside the spans are not summed; last < first sums nothing (flag 1).
void LSFIT(std::span<const float> x, std::span<const float> y, std::span<const float> w, std::int32_t first,
           std::int32_t last, float& slope, float& intercept, float& sigma, std::int32_t& flag);

}  // namespace kalbro::fatigue
