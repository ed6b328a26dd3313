// The long-term statistics of the response-statistics library: the Weibull fit of response
// levels and their long-term exceedance probabilities, the check whether the highest level
// reaches the wanted probability window, the exceedance probability of a fitted distribution,
// the response values at probability levels or return periods, and the distribution of several
// wave directions combined into one. ISWLTD 1 is the two-parameter Weibull distribution
// (DSTPAR: scale A, shape B, fit measure), 2 the three-parameter one (A, location X0, B, fit
// measure); Q(x) = exp(-((x - X0) / A)^B). The straight-line fit is the spectral engine's
// weighted least squares.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::response_statistics {

/// Most levels COMLTD and GETRSP hold (GETRSP's result has this leading dimension).
inline constexpr std::int32_t kMostLongTermLevels = 10;

/// The Weibull fit of the levels RSPLEV(1..n) above XLIMIT and their exceedance probabilities
/// QLONG(1..n): ln(-ln Q) against ln(x - XLIMIT), weighted i^2. Levels not above the limit and
/// probabilities not in (0, 1) are reported and skipped; fewer than three pairs, or a failed
/// line fit, give the dummy parameters (1, 1, 0).
void FITLTD(std::span<const float> rsplev, std::span<const double> qlong, std::int32_t n, float xlimit,
            std::int32_t iswltd, std::span<float, 4> dstpar);

/// Whether the highest level's probability lies in QMIN..QMAX (flag false); otherwise the new
/// level scale towards the middle of the window (flag true). ierr -1 no usable pair (scale 1),
/// -2 unknown switch.
void CHCKPR(std::span<const float> rsplev, std::span<const double> qlong, std::int32_t n, float xlimit,
            std::int32_t iswltd, float qmin, float qmax, float& scale, bool& flag, std::int32_t& ierr);

/// The exceedance probability of x under the fitted distribution; 0 after a message for bad
/// input.
float CDFLTD(float x, std::span<const float, 4> dstpar, std::int32_t iswdst);

/// The response values RSP(k, j) (leading dimension 10) of the distributions j = 1..nd at the
/// levels XLEV(1..nl): natural logarithms of exceedance probabilities (ISWXR 1) or return
/// periods in years (ISWXR 2, with the mean periods TZ), times FACTOR. dstpar holds four values
/// a distribution.
void GETRSP(std::span<const float> dstpar, std::span<const float> tz, std::int32_t nd, std::span<const float> xlev,
            std::int32_t nl, std::int32_t iswxr, std::span<const std::int32_t> iswltd, float factor,
            std::span<float> rsp);

/// The distributions j = 1..nd (mean periods TZ, probabilities PROB) combined at NRSP levels up
/// to XMAX and fitted again (ISWLTD of the fit): DSTOUT and the combined mean period TZOUT (0,
/// DSTOUT untouched, when no distribution has a period).
void COMLTD(std::span<const float> dstpar, std::span<const float> tz, std::span<const float> prob, std::int32_t nd,
            float xmax, std::int32_t nrsp, std::int32_t iswdst, std::int32_t iswltd, std::span<float, 4> dstout,
            float& tzout);

}  // namespace kalbro::response_statistics
