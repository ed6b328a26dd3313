/*
 * Works in the plane of ln(-ln Q) against the logarithm of the distance above a limit, where a
 * Weibull distribution is a straight line. FITLTD turns levels and probabilities into parameters,
 * CDFLTD evaluates those parameters and GETRSP inverts them. COMLTD closes the circle: it averages
 * CDFLTD over the directions and gives the averaged curve back to FITLTD. CHCKPR belongs before a
 * fit and returns a new scale, so its caller has to build the levels again. No state is kept
 * between calls, and array sizes and counts are cut to what the spans hold.
 */
#include "response_statistics/computation/long_term_fits.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fatigue/spectral/long_term/least_squares_fit.h"
#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {

namespace {

// Most levels a fit takes: the long-term analyses sum at most this many.
constexpr std::int32_t kMostFitLevels = 1000;

// The threshold at or under which scales, slopes, periods and summed rates count as zero
// throughout these functions.
float Smallest() { return numerics::RMCONS(1); }

void LevelNotAbove(std::string_view first, std::int32_t i, float level, float limit) {
    support::MSGPUT(first);
    support::MSGPUT("RSPLEV( $$$ ) = $$$$$$G$$$$$$");
    support::MSGIIN(i);
    support::MSGIRE(level);
    support::MSGPUT("XLIMIT = $$$$$$G$$$$$$");
    support::MSGIRE(limit);
    support::MSGUSE(5);
}

void BadProbability(std::int32_t i, double q) {
    support::MSGPUT("ERROR IN INPUT TO S/R FITLTD:");
    support::MSGPUT("QLONG( $$$ ) = $$$$$$G$$$$$$");
    support::MSGIIN(i);
    support::MSGIRD(q);
    support::MSGUSE(5);
}

// The fourth element is left as the caller had it. Read as two-parameter values these are a valid
// distribution with scale 1 and slope 1; read as three-parameter values the slope is 0, for which
// GETRSP gives 0.
void Dummy(std::span<float, 4> dstpar) {
    dstpar[0] = 1.0f;
    dstpar[1] = 1.0f;
    dstpar[2] = 0.0f;
}

}  // namespace

void FITLTD(std::span<const float> rsplev, std::span<const double> qlong, std::int32_t n, float xlimit,
            std::int32_t iswltd, std::span<float, 4> dstpar) {
    if (iswltd != 1 && iswltd != 2) {
        support::MSGPUT("ERROR IN INPUT TO S/R FITLTD:");
        support::MSGPUT("ISWLTD = $$$");
        support::MSGIIN(iswltd);
        support::MSGUSE(5);
        // An unknown switch clears all four elements, so this case can be told from the dummy
        // parameters of a fit without enough data.
        std::fill(dstpar.begin(), dstpar.end(), 0.0f);
        return;
    }
    const std::int32_t count = std::clamp<std::int32_t>(
        n, 0, std::min<std::int32_t>(kMostFitLevels, static_cast<std::int32_t>(std::min(rsplev.size(), qlong.size()))));
    // The weights i^2 W0 of i = 1..n sum to 1 (the product and the division in integers).
    const std::int64_t squares = static_cast<std::int64_t>(count) * (count + 1) * (2 * count + 1) / 6;
    // For three levels squares is 3 * 4 * 7 / 6 = 14, giving the weights 1/14, 4/14 and 9/14, so
    // the highest levels steer the line. With no levels the weight is 0 instead of a division by
    // zero.
    const float w0 = squares > 0 ? 1.0f / static_cast<float>(squares) : 0.0f;
    std::array<float, kMostFitLevels> x{}, y{}, w{};
    std::int32_t accepted = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        const float d = rsplev[static_cast<std::size_t>(i - 1)] - xlimit;
        // The negated comparison refuses a NaN level as well as one on or below the limit, because
        // the logarithm below needs a positive distance.
        if (!(d > 0.0f)) {
            LevelNotAbove("ERROR IN INPUT TO S/R FITLTD:", i, rsplev[static_cast<std::size_t>(i - 1)], xlimit);
            continue;
        }
        const double q = qlong[static_cast<std::size_t>(i - 1)];
        // A probability of 1 or more has no double logarithm: skipped with the same report.
        if (!(q > 0.0) || !(q < 1.0)) {
            BadProbability(i, q);
            continue;
        }
        x[static_cast<std::size_t>(accepted)] = std::log(d);
        // Both logarithms are taken in double, since a long-term probability can be too small for
        // a float and would become 0 there. A q of 0.01 gives ln(4.605) = 1.527.
        y[static_cast<std::size_t>(accepted)] = static_cast<float>(std::log(-std::log(q)));
        // The weight follows the level's own index i and not the accepted count, so skipping a
        // level leaves the weights of the others as they were.
        w[static_cast<std::size_t>(accepted)] = static_cast<float>(i) * static_cast<float>(i) * w0;
        ++accepted;
    }
    // Two points would give a line with no scatter to measure, hence at least three.
    if (accepted < 3) {
        support::MSGPUT("WARNING FROM S/R FITLTD: INSUFFICIENT DATA");
        support::MSGPUT("POINTS TO FIT DISTRIBUTION, NRSPXX = $$$");
        support::MSGIIN(accepted);
        support::MSGPUT("DUMMY DISTRIBUTION PARAMETERS RETURN");
        support::MSGUSE(2);
        Dummy(dstpar);
        return;
    }
    float slope = 0.0f, intercept = 0.0f, sigma = 0.0f;
    std::int32_t flag = 0;
    fatigue::LSFIT(std::span<const float>(x.data(), static_cast<std::size_t>(accepted)),
                   std::span<const float>(y.data(), static_cast<std::size_t>(accepted)),
                   std::span<const float>(w.data(), static_cast<std::size_t>(accepted)), 1, accepted, slope, intercept,
                   sigma, flag);
    if (flag == 1) {
        support::MSGPUT("ERROR IN S/R FITLTD: LEAST SQUARES FIT OF");
        support::MSGPUT("WEIBULL DISTRIBUTION HAS FAILED");
        support::MSGUSE(5);
        // The zero slope has no scale: the dummy parameters, never an infinity.
        Dummy(dstpar);
        return;
    }
    // The line is y = B ln(x - X0) - B ln A, so the intercept is -B ln A and A follows from it. A
    // slope of 2 with an intercept of -4 gives A = exp(2) = 7.389.
    const float a = std::exp(-intercept / slope);
    if (!std::isfinite(a) || !std::isfinite(slope) || !std::isfinite(sigma)) {
        // Levels so close together that the line has no finite slope in single precision fail
        // as the line fit does.
        support::MSGPUT("ERROR IN S/R FITLTD: LEAST SQUARES FIT OF");
        support::MSGPUT("WEIBULL DISTRIBUTION HAS FAILED");
        support::MSGUSE(5);
        Dummy(dstpar);
        return;
    }
    // The location is not fitted: the three-parameter form hands back xlimit as given. The
    // two-parameter form has no place for it and leaves the fourth element untouched.
    if (iswltd == 1) {
        dstpar[0] = a;
        dstpar[1] = slope;
        dstpar[2] = sigma;
    } else {
        dstpar[0] = a;
        dstpar[1] = xlimit;
        dstpar[2] = slope;
        dstpar[3] = sigma;
    }
}

// Judges the last level alone, so the levels must rise with the index. When its probability misses
// the window, the level that would have the middle probability is interpolated among the usable
// pairs, and scale, which is read as well as written, is multiplied by the ratio of the two
// levels.
void CHCKPR(std::span<const float> rsplev, std::span<const double> qlong, std::int32_t n, float xlimit,
            std::int32_t iswltd, float qmin, float qmax, float& scale, bool& flag, std::int32_t& ierr) {
    flag = false;
    ierr = 0;
    const std::int32_t count = std::clamp<std::int32_t>(
        n, 0, std::min<std::int32_t>(kMostFitLevels, static_cast<std::int32_t>(std::min(rsplev.size(), qlong.size()))));
    if (count < 1) {
        ierr = -1;
        scale = 1.0f;
        return;
    }
    const float q = static_cast<float>(qlong[static_cast<std::size_t>(count - 1)]);
    // Inside the window the caller's scale stays as it is and flag remains false.
    if (qmin <= q && q <= qmax) return;
    if (iswltd != 1 && iswltd != 2) {
        support::MSGPUT("ERROR IN INPUT TO S/R CHCKPR: ISWLTD = $$$");
        support::MSGIIN(iswltd);
        support::MSGUSE(5);
        ierr = -2;
        return;
    }
    std::array<float, kMostFitLevels> x{}, y{};
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        const float level = rsplev[static_cast<std::size_t>(i - 1)];
        if (level <= xlimit) {
            LevelNotAbove("ERROR IN INPUT TO S/R CHCKPR:", i, level, xlimit);
            continue;
        }
        const float qi = static_cast<float>(qlong[static_cast<std::size_t>(i - 1)]);
        // Skipped without a message, as high levels can have a probability that is 0 in float. The
        // test uses the float value, so a double that rounds to 0 or 1 is left out too.
        if (!(qi > 0.0f && qi < 1.0f)) continue;
        x[static_cast<std::size_t>(k)] = std::log(level - xlimit);
        y[static_cast<std::size_t>(k)] =
            static_cast<float>(std::log(-std::log(qlong[static_cast<std::size_t>(i - 1)])));
        ++k;
    }
    if (k == 0) {
        support::MSGPUT("ERROR IN INPUT TO S/R CHCKPR, NO LEGAL PAIRS");
        support::MSGPUT("OF RESPONSE AND PROBABILITY FOUND IN INPUT");
        support::MSGUSE(5);
        scale = 1.0f;
        ierr = -1;
        return;
    }
    // The middle of the window on the y axis of the fit. A window of 0.001 to 0.01 has the middle
    // 0.0055 and the target ln(5.203) = 1.649.
    const float target = std::log(-std::log((qmin + qmax) * 0.5f));
    float xstar = 0.0f;
    // y rises as the probability falls. A target outside the range of the pairs moves by a fixed
    // factor, half the first distance or one and a half times the last, instead of extrapolating
    // the line.
    if (target <= y[0]) {
        xstar = 0.5f * std::exp(x[0]);
    } else if (target >= y[static_cast<std::size_t>(k - 1)]) {
        xstar = 1.5f * std::exp(x[static_cast<std::size_t>(k - 1)]);
    } else {
        // The two tests above leave y[0] < target < y[k-1], so there are at least two pairs. The
        // scan stops at the first y above the target while the one before it is not above, which
        // keeps y1 - y0 positive.
        std::int32_t j = 1;
        while (j < k - 1 && !(y[static_cast<std::size_t>(j)] > target)) ++j;
        const float x0 = x[static_cast<std::size_t>(j - 1)], x1 = x[static_cast<std::size_t>(j)];
        const float y0 = y[static_cast<std::size_t>(j - 1)], y1 = y[static_cast<std::size_t>(j)];
        xstar = std::exp(x0 + (x1 - x0) * (target - y0) / (y1 - y0));
    }
    // With xlimit 0, a highest level of 4 and an xstar of 6, a scale of 1 becomes 1.5.
    scale = xstar * scale / rsplev[static_cast<std::size_t>(count - 1)];
    flag = true;
}

// The argument is tested before the parameters: at or below the start of the distribution the
// result is 1 even when scale or slope is unusable.
float CDFLTD(float x, std::span<const float, 4> dstpar, std::int32_t iswdst) {
    const float eps = Smallest();
    auto report = [](std::string_view first, std::string_view second, float value) {
        support::MSGPUT(first);
        support::MSGPUT(second);
        support::MSGIRE(value);
        support::MSGUSE(2);
    };
    auto badScale = [&] {
        report("ERROR IN INPUT TO ROUTINE CDFLTD, ILLEGAL", "WEIBULL SCALE PARAMETER, DSTPAR(1)= $$$$$$G$$$",
               dstpar[0]);
    };
    float z = 0.0f;
    if (iswdst == 1) {
        // A slightly negative x, within eps, counts as zero and gives 1; anything lower is
        // reported.
        if (x < -eps) {
            report("ERROR IN INPUT TO ROUTINE CDFLTD,", "ILLEGAL ARGUMENT: X= $$$$$$G$$$", x);
            return 0.0f;
        }
        if (x <= eps) return 1.0f;
        if (dstpar[0] < eps) {
            badScale();
            return 0.0f;
        }
        if (dstpar[1] < eps) {
            report("ERROR IN INPUT TO ROUTINE CDFLTD, ILLEGAL", "WEIBULL SLOPE PARAMETER: $$$$$$G$$$", dstpar[1]);
            return 0.0f;
        }
        z = std::pow(x / dstpar[0], dstpar[1]);
    } else if (iswdst == 2) {
        if (x <= dstpar[1]) return 1.0f;
        if (dstpar[0] < eps) {
            badScale();
            return 0.0f;
        }
        if (dstpar[2] < eps) {
            report("ERROR IN INPUT TO ROUTINE CDFLTD, ILLEGAL", "WEIBULL SLOPE PARAMETER: $$$$$$G$$$", dstpar[2]);
            return 0.0f;
        }
        z = std::pow((x - dstpar[1]) / dstpar[0], dstpar[2]);
    } else {
        support::MSGPUT("ERROR IN INPUT TO ROUTINE CDFLTD, ISWDST= $$$$$$");
        support::MSGIIN(iswdst);
        support::MSGUSE(2);
        return 0.0f;
    }
    // exp(-87) is about 1.6e-38, close to the smallest normal float, so larger z count as
    // probability 0.
    if (z > 87.0f) return 0.0f;
    if (z <= eps) return 1.0f;
    return std::exp(-z);
}

// Solves Q(x) for x: A (-ln Q)^(1/B), plus X0 for the three-parameter kind. Scale 2, slope 1 and Q
// 0.01 (t = -4.605) give 9.21 before the factor.
void GETRSP(std::span<const float> dstpar, std::span<const float> tz, std::int32_t nd, std::span<const float> xlev,
            std::int32_t nl, std::int32_t iswxr, std::span<const std::int32_t> iswltd, float factor,
            std::span<float> rsp) {
    const float eps = Smallest();
    if (iswxr != 1 && iswxr != 2) {
        support::MSGPUT("ERROR INPUT TO ROUTINE GETRSP ISWXR= $$$");
        support::MSGIIN(iswxr);
        support::MSGUSE(2);
        return;
    }
    const std::int32_t levels = std::clamp<std::int32_t>(
        nl, 0, std::min<std::int32_t>(kMostLongTermLevels, static_cast<std::int32_t>(xlev.size())));
    const std::int32_t directions = std::clamp<std::int32_t>(
        nd, 0,
        std::min({static_cast<std::int32_t>(dstpar.size() / 4), static_cast<std::int32_t>(tz.size()),
                  static_cast<std::int32_t>(iswltd.size()),
                  static_cast<std::int32_t>(rsp.size() / kMostLongTermLevels)}));
    float e1 = 1.0f, e2 = 1.0f;
    for (std::int32_t j = 1; j <= directions; ++j) {
        const std::span<const float> p = dstpar.subspan(static_cast<std::size_t>(4 * (j - 1)), 4);
        const float period = tz[static_cast<std::size_t>(j - 1)];
        // Each kind keeps its slope in another place, so both exponents are prepared before the
        // kind is known. One left over from an earlier direction does no harm, because a slope not
        // above eps gives 0 below.
        if (p[1] > eps) e1 = 1.0f / p[1];
        if (p[2] > eps) e2 = 1.0f / p[2];
        const std::int32_t kind = iswltd[static_cast<std::size_t>(j - 1)];
        // Ends the whole call: results of the directions before this one stay, those after it are
        // not written.
        if (kind != 1 && kind != 2) {
            support::MSGPUT("Error input to routine GETRSP ISWLTD= $$$");
            support::MSGIIN(kind);
            support::MSGUSE(2);
            return;
        }
        for (std::int32_t k = 1; k <= levels; ++k) {
            float t = xlev[static_cast<std::size_t>(k - 1)];
            // The probability of one exceedance in t years is the mean period over the seconds in
            // t years of 365 days. A period of 8 and 20 years give 8 / 6.3072e8 = 1.268e-8, so t
            // is -18.18.
            if (iswxr == 2) t = period > eps ? std::log(period / t / 3.1536e7f) : 0.0f;
            float& out = rsp[static_cast<std::size_t>((j - 1) * kMostLongTermLevels + (k - 1))];
            if (kind == 1)
                out = t >= 0.0f || p[1] <= eps ? 0.0f : factor * p[0] * std::pow(-t, e1);
            else
                out = t >= 0.0f || p[2] <= eps ? 0.0f : (p[0] * std::pow(-t, e2) + p[1]) * factor;
        }
    }
}

// Each direction counts by its rate of cycles, probability over mean period, and not by its
// probability alone. The combined exceedance is the sum of Q times rate divided by the sum of
// rates.
void COMLTD(std::span<const float> dstpar, std::span<const float> tz, std::span<const float> prob, std::int32_t nd,
            float xmax, std::int32_t nrsp, std::int32_t iswdst, std::int32_t iswltd, std::span<float, 4> dstout,
            float& tzout) {
    const float eps = Smallest();
    const std::int32_t levels = std::clamp<std::int32_t>(nrsp, 0, kMostLongTermLevels);
    const std::int32_t directions = std::clamp<std::int32_t>(
        nd, 0,
        std::min({static_cast<std::int32_t>(dstpar.size() / 4), static_cast<std::int32_t>(tz.size()),
                  static_cast<std::int32_t>(prob.size())}));
    std::array<double, kMostLongTermLevels> q{};
    float xl = 0.0f;
    if (iswdst == 2 && directions > 0) {
        // The lowest location of all directions, so that the levels start where the first of the
        // distributions does.
        xl = dstpar[1];
        for (std::int32_t j = 2; j <= directions; ++j)
            xl = std::min(xl, dstpar[static_cast<std::size_t>(4 * (j - 1) + 1)]);
    }
    std::array<float, kMostLongTermLevels> x{};
    // The levels start one step above xl and end at xmax; a level equal to xl would be refused by
    // FITLTD.
    for (std::int32_t i = 1; i <= levels; ++i)
        x[static_cast<std::size_t>(i - 1)] = static_cast<float>(i) * (xmax - xl) / static_cast<float>(levels) + xl;
    double s = 0.0;
    for (std::int32_t j = 1; j <= directions; ++j) {
        const float period = tz[static_cast<std::size_t>(j - 1)];
        if (!(period > eps)) continue;
        const std::span<const float, 4> p(dstpar.data() + 4 * (j - 1), 4);
        const float rate = prob[static_cast<std::size_t>(j - 1)] / period;
        for (std::int32_t i = 1; i <= levels; ++i)
            q[static_cast<std::size_t>(i - 1)] += CDFLTD(x[i - 1], p, iswdst) * rate;
        s += rate;
    }
    // Without any rate there is nothing to average, and the division below would fail.
    if (s < eps) {
        tzout = 0.0f;
        return;
    }
    for (std::int32_t i = 0; i < levels; ++i) q[static_cast<std::size_t>(i)] /= s;
    // Two directions with probability 0.5 each and periods 8 and 10 give s = 0.0625 + 0.05 =
    // 0.1125 and a combined period of 8.889.
    tzout = static_cast<float>(1.0 / s);
    FITLTD(std::span<const float>(x.data(), static_cast<std::size_t>(levels)),
           std::span<const double>(q.data(), static_cast<std::size_t>(levels)), levels, xl, iswltd, dstout);
}

}  // namespace kalbro::response_statistics
