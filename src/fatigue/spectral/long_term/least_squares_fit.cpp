/*
 * Fits a weighted straight line by gathering six sums in one pass and solving the two normal
 * equations from them, so the residuals are never formed point by point.
 */
#include "fatigue/spectral/long_term/least_squares_fit.h"

#include <cmath>
#include <cstddef>

#include "fatigue/spectral/spectra/spectral_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

// Below this magnitude the determinant of the normal equations counts as zero.
constexpr float kSmallestDeterminant = 1.0e-18f;

}  // namespace

void LSFIT(std::span<const float> x, std::span<const float> y, std::span<const float> w, std::int32_t first,
           std::int32_t last, float& slope, float& intercept, float& sigma, std::int32_t& flag) {
    float sw = 0.0f, swx = 0.0f, swy = 0.0f, swxx = 0.0f, swxy = 0.0f, swyy = 0.0f;
    for (std::int32_t i = first < 1 ? 1 : first; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // Ends the sum at the shortest span; the points before it still count.
        if (k >= x.size() || k >= y.size() || k >= w.size()) break;
        const float wk = w[k], xk = x[k], yk = y[k];
        sw += wk;
        swx += wk * xk;
        swy += wk * yk;
        swxx += wk * xk * xk;
        swxy += wk * xk * yk;
        swyy += wk * yk * yk;
    }
    // Points (1, 3) and (2, 5) with weight 1 give sums 2, 3, 8, 5, 13 and a determinant of 10 - 9
    // = 1, hence slope 26 - 24 = 2 and intercept 40 - 39 = 1.
    const float determinant = sw * swxx - swx * swx;
    // Written as a negated comparison so that a NaN determinant also counts as failed.
    const bool failed = !(std::fabs(determinant) >= kSmallestDeterminant);
    if (failed) {
        slope = 0.0f;
        intercept = 0.0f;
    } else {
        slope = (sw * swxy - swx * swy) / determinant;
        intercept = (swxx * swy - swx * swxy) / determinant;
    }
    // The weighted mean square of the residuals; an empty sum of weights leaves it 0.
    const float square = sw != 0.0f ? (swyy - slope * swxy - intercept * swy) / sw : 0.0f;
    if (square < 0.0f) {
        sigma = -std::sqrt(-square);
        flag = 2;
        return;
    }
    sigma = std::sqrt(square);
    flag = failed ? 1 : 0;
    if (failed) {
        support::MSGPUT(kLsfitFailure);
        support::MSGPUT(kLsfitFailureEnd);
        support::MSGUSE(kFitSeverity);
    }
}

}  // namespace kalbro::fatigue
