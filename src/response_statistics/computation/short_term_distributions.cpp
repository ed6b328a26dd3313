/*
 * Turns the stored response values of one direction into the levels, parameters and exceedance
 * probabilities of a sea state. INIRSP lays out the levels, STDPAR fills three parameters for one
 * sea state, and CDFSTD combines a level with the first two of them. Rayleigh and slamming share
 * the parameter array but give its entries different meanings, so the same switch must go to all
 * three functions. An unknown switch is reported through the message buffer and answered with a
 * code or zeros.
 */
#include "response_statistics/computation/short_term_distributions.h"

#include <algorithm>
#include <cmath>

#include "numerics/machine_constants.h"
#include "response_statistics/computation/sea_state_probabilities.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {

namespace {

constexpr float kTwoRootTwo = 2.828427f;
constexpr float kLargePeriod = 1.0e38f;

float Smallest() { return numerics::RMCONS(1); }

// k counts from 1, and a k outside the list gives 0 instead of reading past it. A coefficient of 0
// from CSLAM then makes PSCALE 0, which CDFSTD answers with -3.
float Entry(std::span<const float> values, std::int32_t k) {
    if (k < 1 || static_cast<std::size_t>(k) > values.size()) return 0.0f;
    return values[static_cast<std::size_t>(k - 1)];
}

void UnknownSwitch(std::string_view first, std::string_view second, std::int32_t iswstd) {
    support::MSGPUT(first);
    support::MSGPUT(second);
    support::MSGIIN(iswstd);
    support::MSGUSE(2);
}

// The mean period between slams of a sea state of zero-crossing period tz whose cycles slam when
// the exponent e of their probability is below 87.
float SlamPeriod(float e, float tz) {
    // exp(-87) is about 1.6e-38, just above the smallest normal float, so the cut keeps p from
    // losing precision or becoming 0 before the division.
    if (e >= 87.0f) return kLargePeriod;
    const float p = std::exp(-e);
    // Comparing with p * 1e38 first keeps tz / p from overflowing. With e = 2 and tz = 8, p is
    // 0.135 and the period about 59; with e = 86, p * 1e38 is about 4.5, below 8, so the large
    // period is returned.
    return tz <= p * kLargePeriod ? tz / p : kLargePeriod;
}

}  // namespace

void INIRSP(std::int32_t k, std::int32_t speedReduction, std::int32_t d, std::int32_t iswstd, std::int32_t nrsp,
            float gravity, float hsmax, float length, float scale, float vth, std::span<const float> cslam,
            const DirectionEnvironment& env, std::span<float> rsplev, std::int32_t& ierr) {
    const std::int32_t n = std::clamp<std::int32_t>(nrsp, 0, static_cast<std::int32_t>(rsplev.size()));
    float amax = 0.0f;
    // A negative k leaves amax at 0, so the Rayleigh levels all become 0.
    if (k >= 0) {
        const SlotValues& first = k == 0 ? env.AMPSEA : env.VELSEA;
        const SlotValues& second = k == 0 ? env.AMPSE2 : env.VELSE2;
        for (std::int32_t s = 1; s <= kMostSeaStateSlots; ++s) {
            amax = std::max(amax, SlotValue(first, d, s));
            if (speedReduction == 1) amax = std::max(amax, SlotValue(second, d, s));
        }
    }
    ierr = 0;
    if (iswstd == 1) {
        // With scale 1 the top level is twice the largest Rayleigh parameter, where CDFSTD gives
        // exp(-4), about 0.018. Four levels up to xmax = 2 are 0.5, 1, 1.5 and 2.
        const float xmax = 2.0f * (hsmax * scale * amax / length / kTwoRootTwo);
        for (std::int32_t i = 1; i <= n; ++i)
            rsplev[static_cast<std::size_t>(i - 1)] = static_cast<float>(i) * xmax / static_cast<float>(n);
        return;
    }
    if (iswstd == 2 && k >= 1) {
        const float c = Entry(cslam, k);
        const float a = amax * hsmax / length / kTwoRootTwo;
        // The same threshold load as PSTAR in STDPAR. The two expressions must stay equal, or
        // levels would start below the threshold or leave a gap above it.
        const float x0 = c * 2.0f * vth * vth * length * gravity;
        // PSCALE at hsmax is 2 * c * a * a * length * gravity, so with scale 1 the top level lies
        // three PSCALE above x0 and has an exceedance of exp(-3), about 0.05.
        const float dx = scale * 6.0f * c * a * a * length * gravity;
        for (std::int32_t i = 1; i <= n; ++i)
            rsplev[static_cast<std::size_t>(i - 1)] = static_cast<float>(i) * dx / static_cast<float>(n) + x0;
        return;
    }
    // Slamming needs a slamming index: without one it is refused as an unknown switch.
    UnknownSwitch("UNKNOWN SHORT TERM DISTRIBUTION AS", "INPUT TO S/R INIRSP, ISWSTD= $$$", iswstd);
    ierr = -1;
    std::fill(rsplev.begin(), rsplev.begin() + n, 0.0f);
}

void STDPAR(std::int32_t k, std::int32_t speedReduction, std::int32_t d, std::int32_t s, std::int32_t iswstd,
            float gravity, float vth, float hs, float length, std::span<const float> cslam,
            std::span<const float> hslam, const DirectionEnvironment& env, float& tzout, std::span<float, 3> parstd) {
    const float eps = Smallest();
    if (iswstd == 1) {
        parstd[0] = SlotValue(env.AMPSEA, d, s) * hs / length / kTwoRootTwo;
        // TZRSEA is dimensionless; the factor sqrt(length / gravity) turns it into a time.
        parstd[1] = std::sqrt(length / gravity) * SlotValue(env.TZRSEA, d, s);
        parstd[2] = 0.0f;
        tzout = parstd[1] > eps ? parstd[1] : 0.0f;
        return;
    }
    if (iswstd != 2 || k < 1) {
        UnknownSwitch("UNKNOWN DISTRIBUTION IN S/R STDPAR", "ISWSTD = $$$", iswstd);
        parstd[0] = parstd[1] = parstd[2] = 0.0f;
        tzout = 0.0f;
        return;
    }
    const float c = Entry(cslam, k), h = Entry(hslam, k);
    const float ar = SlotValue(env.AMPSEA, d, s) * hs / length / kTwoRootTwo;
    const float av = SlotValue(env.VELSEA, d, s) * hs / length / kTwoRootTwo;
    const float tz = std::sqrt(length / gravity) * SlotValue(env.TZRSEA, d, s);
    const float pscale = length * 2.0f * av * av * gravity * c;
    const float pstar = gravity * length * 2.0f * vth * vth * c;
    // The exponents of the two independent Rayleigh exceedances add, so exp(-e) is the probability
    // that a cycle passes both the motion and the velocity threshold.
    const float e = (h / ar) * (h / ar) + (vth / av) * (vth / av);
    const float t = SlamPeriod(e, tz);
    parstd[0] = pscale;
    parstd[1] = pstar;
    parstd[2] = t;
    tzout = t > eps ? t : 0.0f;
    // A period of 0 also ends here, leaving the parameters of the first speed in place.
    if (speedReduction != 1 || tzout == 0.0f) return;
    // Between the two speeds: the speed-reduction step gives the relative motion and velocity
    // and the period.
    const float ar2 = SlotValue(env.AMPSE2, d, s) * hs / length / kTwoRootTwo;
    const float av2 = SlotValue(env.VELSE2, d, s) * hs / length / kTwoRootTwo;
    const float tz2 = std::sqrt(length / gravity) * SlotValue(env.TZRSE2, d, s);
    const std::array<float, 2> first{ar, av}, second{ar2, av2};
    std::array<float, 3> reduced{};
    float tzReduced = 0.0f;
    REDSPD(d, s, 2, length, hs, first, second, tz, tz2, reduced, tzReduced);
    const float arr = reduced[0], avr = reduced[1];
    const float er = (h / arr) * (h / arr) + (vth / avr) * (vth / avr);
    parstd[0] = gravity * 2.0f * length * c * avr * avr;
    // The threshold load depends on vth and not on the response, so it is the same at the reduced
    // speed.
    parstd[1] = pstar;
    parstd[2] = SlamPeriod(er, tzReduced);
    tzout = parstd[2];
}

float CDFSTD(float x, std::span<const float, 3> parstd, std::int32_t iswstd) {
    const float eps = Smallest();
    auto report = [](std::string_view line, float value) {
        support::MSGPUT(line);
        support::MSGIRE(value);
        support::MSGUSE(2);
    };
    if (x < 0.0f) {
        report("ERROR INPUT TO S/R CDFSTD, X = $$$$$$$G$$$", x);
        return -1.0f;
    }
    // This comes before the switch and parameter checks, so a level of practically 0 gives
    // probability 1 even with an unknown switch.
    if (x < eps) return 1.0f;
    if (iswstd != 1 && iswstd != 2) {
        UnknownSwitch("UNKNOWN DISTRIBUTION IN S/R CDFSTD", "ISWSTD = $$$", iswstd);
        return -5.0f;
    }
    float e = 0.0f;
    if (iswstd == 1) {
        if (parstd[0] <= eps) {
            report("ERROR INPUT TO S/R CDFSTD, PARSTD(1) = $$$$$$$G$$$", parstd[0]);
            return -2.0f;
        }
        const float r = x / parstd[0];
        e = r * r;
    } else {
        if (parstd[0] <= eps) {
            report("ERROR INPUT TO S/R CDFSTD, PSCALE = $$$$$$$G$$$", parstd[0]);
            return -3.0f;
        }
        if (parstd[1] < 0.0f) {
            report("ERROR INPUT TO S/R CDFSTD, PSTAR = $$$$$$$G$$$", parstd[1]);
            return -4.0f;
        }
        // Loads up to the threshold are exceeded by every slam. Above it, PSCALE 10, PSTAR 5 and x
        // = 25 give e = 2 and a probability of 0.135.
        if (x <= parstd[1]) return 1.0f;
        e = (x - parstd[1]) / parstd[0];
    }
    // Tiny probabilities are cut to 0 before exp(-e) nears the underflow limit.
    if (e > 85.0f) return 0.0f;
    if (e <= eps) return 1.0f;
    return std::exp(-e);
}

}  // namespace kalbro::response_statistics
