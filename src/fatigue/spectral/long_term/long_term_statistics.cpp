/*
 * Turns the spectral moments of sea states into long-term stress statistics, with Rayleigh
 * exceedances inside a sea state and a Weibull line across them. LongTermExceedanceTable builds a
 * table of levels, exceedance numbers and probabilities. It sums over the sea states and has
 * KBCHPR rescale the levels until the top probability falls in a target band or the rescaling
 * stops. KBLTRS then fits the table with FITLTD, fills its rows from that fit, and lets
 * LongTermNumericalRow overwrite them where a local fit is asked for. Only the band exponent
 * outlives a call, so the order of KBLTRS calls can matter.
 */
#include "fatigue/spectral/long_term/long_term_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "fatigue/spectral/long_term/least_squares_fit.h"
#include "fatigue/spectral/spectra/spectral_constants.h"
#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

using std::size_t;

// The exponent of the target band that KBLTRS keeps between calls.
struct LongTermStatisticsState {
    // Stays 0 until a KBLTRS call brings exponents; 0 means an upper band edge of 10^0 = 1.
    std::int32_t bandExponent = 0;
};

// One instance for the whole process, created on first use, so every caller of KBLTRS shares the
// exponent.
LongTermStatisticsState& State() {
    static LongTermStatisticsState state;
    return state;
}

// An index outside the span reads as zero rather than failing. The callers build on this: a zero
// moment, direction or exceedance number is rejected by their own tests further on.
template <typename T>
T At(std::span<const T> values, std::int64_t index) {
    return index >= 0 && index < static_cast<std::int64_t>(values.size()) ? values[static_cast<size_t>(index)] : T{};
}

// Cuts or blank-pads the option to six characters, so "PROBEXTRA" matches "PROBEX" while "PROB"
// becomes "PROB  " and does not.
bool OptionIs(std::string_view option, std::string_view name) {
    std::string six(option.substr(0, std::min<size_t>(option.size(), 6)));
    six.resize(6, ' ');
    return six == name;
}

// The texts go in first, then the integer and the reals, and MSGUSE closes the message with its
// severity. The other messages in this code keep the same order.
void LevelMessage(std::string_view heading, std::int32_t index, float level, float xlimit) {
    support::MSGPUT(heading);
    support::MSGPUT(kLevelField);
    support::MSGPUT(kLimitField);
    support::MSGIIN(index);
    support::MSGIRE(level);
    support::MSGIRE(xlimit);
    support::MSGUSE(kFitSeverity);
}

// ln(-ln q), the inner logarithm in double precision rounded to single before the outer one.
float WeibullOrdinate(double q) { return std::log(static_cast<float>(-std::log(q))); }

// 10^-k in single precision.
float PowerOfTen(float exponent) { return std::pow(10.0f, -exponent); }

// The Weibull line through two points (levels l1, l2 with exceedance probabilities p1, p2):
// false when a value is not positive, a probability is not below 1, or the line is undefined.
bool WeibullThrough(float p1, float l1, float p2, float l2, float& scale, float& shape) {
    // Written as a negated conjunction so that a NaN fails too. The outputs are assigned only on
    // success, which lets a caller preset a fallback.
    if (!(p1 > 0.0f && p1 < 1.0f && p2 > 0.0f && p2 < 1.0f && l1 > 0.0f && l2 > 0.0f)) return false;
    const float a1 = std::log(-std::log(p1));
    const float a2 = std::log(-std::log(p2));
    // On the line ln(-ln p) = h (ln l - ln q), the ratio r = (ln l1 - ln q) / (ln l2 - ln q) no
    // longer contains h. Solving it for ln q gives (r ln l2 - ln l1) / (r - 1), and h then follows
    // from point 1.
    const float r = a1 / a2;
    const float q = std::exp((r * std::log(l2) - std::log(l1)) / (r - 1.0f));
    const float h = a1 / (std::log(l1) - std::log(q));
    if (!std::isfinite(q) || !std::isfinite(h)) return false;
    scale = q;
    shape = h;
    return true;
}

}  // namespace

float LongTermMoments::M0(std::int32_t sea, std::int32_t position) const {
    // The sea state must be checked here: with 3 sea states, sea 4 of position 1 would otherwise
    // read sea 1 of position 2. A position that is too large runs off the span, and At catches it.
    if (sea < 1 || sea > seaStates || position < 1) return 0.0f;
    // Column-major and from 1: with 3 sea states, sea 2 at position 2 is element 1 + 3 * 1 = 4.
    // The product is formed in 64 bits so a large table cannot overflow it.
    return At(m0, (sea - 1) + std::int64_t{seaStates} * (position - 1));
}

float LongTermMoments::M2(std::int32_t sea, std::int32_t position) const {
    if (sea < 1 || sea > seaStates || position < 1) return 0.0f;
    return At(m2, (sea - 1) + std::int64_t{seaStates} * (position - 1));
}

// A result of 0 tells LongTermExceedanceTable that the position has no reference sea state.
std::int32_t LongTermMoments::Reference(std::int32_t row, std::int32_t position) const {
    if (row < 1 || row > referenceRows || position < 1) return 0;
    return At(reference, (row - 1) + std::int64_t{referenceRows} * (position - 1));
}

float LongTermMoments::Static(std::int32_t position) const { return At(staticStress, std::int64_t{position} - 1); }

std::int32_t SeaStateRunDirection(const RunEnvironment& env, std::int32_t sea) {
    const std::int64_t s = std::int64_t{sea} - 1;
    // A direct entry per sea state takes precedence. Without one the run direction is looked up in
    // two steps, sea state to wave direction to run number, and a 0 from the first step becomes
    // index -1 and so 0 again.
    if (s >= 0 && s < static_cast<std::int64_t>(env.seaStateDirections.size()))
        return env.seaStateDirections[static_cast<size_t>(s)];
    const std::int32_t d = At(std::span<const std::int32_t>(env.seaDirections), s);
    return At(std::span<const std::int32_t>(env.runNumbers), std::int64_t{d} - 1);
}

float SeaStateDirectionProbability(const RunEnvironment& env, std::int32_t sea) {
    const std::int32_t d = At(std::span<const std::int32_t>(env.seaDirections), std::int64_t{sea} - 1);
    // The probability of the wave direction itself is preferred; if that list does not reach d,
    // the probability stored for the run direction stands in.
    if (d >= 1 && d <= static_cast<std::int32_t>(env.probabilities.size()))
        return env.probabilities[static_cast<size_t>(d - 1)];
    const std::int32_t run = SeaStateRunDirection(env, sea);
    return At(std::span<const float>(env.runProbabilities), std::int64_t{run} - 1);
}

namespace {

// The cycles of a sea state over the design life (its weight included), with eps the machine
// precision.
float LifeCycles(float m0, float m2, float weight, float life, float eps) {
    const float t = kSecondsPerYear * life;
    // The mean zero-crossing period in seconds. With m2 = 0 it is infinite and the division below
    // gives 0 cycles. With m0 = m2 = 1 it is 6.283 s, so a life of 6.283e8 s at weight 0.1 gives
    // 1e7 cycles.
    const float tz = 2.0f * kPiSingle * std::sqrt(m0 / m2);
    return tz > eps ? t / tz * weight : 0.0f;
}

// The amplitude that is exceeded once in the given cycles, from N exp(-x^2 / (2 m0)) = 1. For m0 =
// 1 and N = 1e7 it is sqrt(2 * 16.118) = 5.68. At N <= 1 the logarithm is not positive, so the
// result is 0.
float LargestOfCycles(float m0, float cycles) { return cycles > 1.0f ? std::sqrt(2.0f * m0 * std::log(cycles)) : 0.0f; }

}  // namespace

float MostProbableLargestStress(float m0, float m2, float weight, float life) {
    if (!(m0 > kMomentFloor)) return 0.0f;
    return LargestOfCycles(m0, LifeCycles(m0, m2, weight, life, numerics::RMCONS(4)));
}

void MostProbableLargestStresses(std::span<const float> m0, std::span<const float> m2, std::span<const float> weight,
                                 float life, std::span<float> largest) {
    const std::size_t n = std::min({m0.size(), m2.size(), weight.size(), largest.size()});
    // Fetched once for the whole loop; the arithmetic per entry is that of the single-value
    // function, so the numbers agree.
    const float eps = numerics::RMCONS(4);
    for (std::size_t k = 0; k < n; ++k)
        largest[k] =
            m0[k] > kMomentFloor ? LargestOfCycles(m0[k], LifeCycles(m0[k], m2[k], weight[k], life, eps)) : 0.0f;
}

void KBCYCM(std::string_view option, float m0, float m2, float weight, float life, std::int32_t count,
            std::span<const float> levels, std::span<float> result, float& cycles) {
    // Returns before any output is touched, so a caller that may pass a vanishing m0 must preset
    // cycles and result. A NaN takes this path too.
    if (!(m0 > kMomentFloor)) return;
    const float sigma = std::sqrt(m0);
    cycles = LifeCycles(m0, m2, weight, life, numerics::RMCONS(4));
    if (OptionIs(option, "STRESS")) {
        if (!result.empty()) result[0] = LargestOfCycles(m0, cycles);
    } else if (OptionIs(option, "PROBEX")) {
        // A negative count makes n negative, and the loop does not run.
        const auto n = std::min<std::int64_t>(
            {count, static_cast<std::int64_t>(levels.size()), static_cast<std::int64_t>(result.size())});
        for (std::int64_t i = 0; i < n; ++i) {
            // Rayleigh exceedance: a level of 2 sigma is passed by exp(-2) = 0.135 of the cycles.
            const float x = levels[static_cast<size_t>(i)] / sigma;
            result[static_cast<size_t>(i)] = cycles * std::exp(-0.5f * x * x);
        }
    }
}

void KBWB2P(std::int32_t i, std::int32_t j, float total, std::span<const float> levels,
            std::span<const float> exceedances, float& scale, float& shape) {
    scale = 0.0f;
    shape = 0.0f;
    const float e1 = At(exceedances, i), e2 = At(exceedances, j);
    // A total of 0 gives infinity or NaN here, and an index outside the table gives 0;
    // WeibullThrough refuses each of these, and the zeros set above remain.
    const float p1 = e1 / total, p2 = e2 / total;
    const float s1 = 2.0f * At(levels, i), s2 = 2.0f * At(levels, j);
    // Points numbered against the caller's habit (second point first) give the same line.
    float q = 0.0f, h = 0.0f;
    if (WeibullThrough(p2, s2, p1, s1, q, h)) {
        scale = q;
        shape = h;
    }
}

void KBEXIP(std::int32_t count, float p, float total, std::span<const float> levels,
            std::span<const float> probabilities, std::span<const float> exceedances, std::int32_t& lower,
            std::int32_t& upper, float& range, float& exceedance) {
    lower = upper = 0;
    range = exceedance = 0.0f;
    // The tables are addressed as 1..k_max, so each span must hold k_max + 1 entries; that is why
    // the sizes are reduced by one.
    const std::int32_t k_max = static_cast<std::int32_t>(std::min<std::int64_t>(
        {count, static_cast<std::int64_t>(levels.size()) - 1, static_cast<std::int64_t>(probabilities.size()) - 1,
         static_cast<std::int64_t>(exceedances.size()) - 1}));
    if (!(p > 0.0f && p <= 1.0f) || k_max < 2) return;
    // Entry 0 takes no part. The search stops at the first probability at or above p, which relies
    // on the probabilities rising with the index.
    std::int32_t k = 1;
    while (k <= k_max && !(p <= probabilities[static_cast<size_t>(k)])) ++k;
    // An exact hit takes the tabulated values directly, so no logarithm of a zero level or number
    // can arise.
    if (k <= k_max && probabilities[static_cast<size_t>(k)] == p) {
        lower = upper = k;
        range = 2.0f * levels[static_cast<size_t>(k)];
        exceedance = exceedances[static_cast<size_t>(k)];
        return;
    }
    // A p above the whole table extrapolates from the last two levels and a p below it from the
    // first two; otherwise the pair encloses p. With ten levels and p above them all, k ends at 11
    // and the pair is 9 and 10.
    if (k > k_max) {
        lower = k_max - 1;
        upper = k_max;
    } else if (k == 1) {
        lower = 1;
        upper = 2;
    } else {
        lower = k - 1;
        upper = k;
    }
    exceedance = total * p;
    const float l_lo = levels[static_cast<size_t>(lower)], l_up = levels[static_cast<size_t>(upper)];
    const float e_lo = exceedances[static_cast<size_t>(lower)], e_up = exceedances[static_cast<size_t>(upper)];
    // Amplitude 100 with 10 exceedances and amplitude 10 with 1000 give, at 100 exceedances, the
    // logarithmic midpoint 31.6 and so a range of 63.2. Holding x at 0 or more keeps the amplitude
    // at 1 or more, so a finite range is never below 2.
    const float x = std::log(l_up) + (std::log(l_lo) - std::log(l_up)) * (std::log(e_up) - std::log(exceedance)) /
                                         (std::log(e_up) - std::log(e_lo));
    // A table whose levels or numbers give no line (zero or equal entries) gives no range.
    range = std::isfinite(x) ? 2.0f * std::exp(std::max(x, 0.0f)) : 0.0f;
}

void KBCHPR(std::span<const float> levels, std::span<const double> qlong, std::int32_t count, float& xlimit,
            std::int32_t& iswltd, float lower, float upper, float& scale, std::int32_t& adjust, std::int32_t& status) {
    adjust = 0;
    status = 0;
    iswltd = 1;
    xlimit = 0.0f;
    // Clamped at 0 because n also sizes the reservations below, where a negative count would turn
    // into a huge unsigned number.
    const std::int32_t n = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::min<std::int64_t>({count, static_cast<std::int64_t>(levels.size()),
                                                         static_cast<std::int64_t>(qlong.size())}),
                                 0, std::numeric_limits<std::int32_t>::max()));
    if (n >= 1) {
        const float top = static_cast<float>(qlong[static_cast<size_t>(n - 1)]);
        // Only the last level decides. When it lies in the band, the other levels are neither
        // checked nor reported, and scale keeps its value.
        if (lower <= top && top <= upper) return;
    }
    std::vector<float> x, y;
    x.reserve(static_cast<size_t>(n));
    y.reserve(static_cast<size_t>(n));
    for (std::int32_t j = 1; j <= n; ++j) {
        const float level = levels[static_cast<size_t>(j - 1)];
        if (!(level > xlimit)) {
            LevelMessage(kChprInputError, j, level, xlimit);
            continue;
        }
        const double q = qlong[static_cast<size_t>(j - 1)];
        const float qs = static_cast<float>(q);
        // Tested after rounding to single: a probability that rounds to 0 or 1 has no finite
        // ordinate.
        if (qs > 0.0f && qs < 1.0f) {
            x.push_back(std::log(level - xlimit));
            y.push_back(WeibullOrdinate(q));
        }
    }
    // Also reached with an empty table, since n = 0 skips the band test. Status -1 tells this
    // apart from a top level that is already in the band, as adjust is 0 in both cases.
    if (x.empty()) {
        support::MSGPUT(kChprNoPairs);
        support::MSGPUT(kChprNoPairsEnd);
        support::MSGUSE(kFitSeverity);
        scale = 1.0f;
        status = -1;
        return;
    }
    // The ordinate at the band's arithmetic middle. For a band from 1e-10 to 1e-8 the middle is
    // 5.05e-9, -ln of it is 19.10 and the target is 2.95. Ordinates rise as probabilities fall, so
    // a larger ordinate belongs to a higher level.
    const float target = std::log(-std::log((lower + upper) / 2.0f));
    float r = 0.0f;
    // Even the lowest legal level is at or beyond the target, so the step is a fixed halving of
    // that level instead of an extrapolation.
    if (y.front() >= target) {
        r = 0.5f * std::exp(x.front());
    } else if (target >= y.back()) {
        // The target lies beyond the highest legal level, so the step is a fixed 1.5 times that
        // level; the caller's repeated sweeps carry it further.
        r = 1.5f * std::exp(x.back());
    } else {
        // The target now lies strictly between the first and last ordinates, so some y[j] exceeds
        // it. The first that does has y[j - 1] at or below the target, which keeps the divisor
        // positive.
        for (size_t j = 1; j < y.size(); ++j)
            if (y[j] > target) {
                r = std::exp(x[j - 1] + (x[j] - x[j - 1]) * (target - y[j - 1]) / (y[j] - y[j - 1]));
                break;
            }
    }
    // The caller's levels are base * scale, so dividing by the top level cancels the old scale and
    // the result applies to the base levels. With a base top of 100, scale 1.5 and r = 120, moved
    // is 120 * 1.5 / 150 = 1.2.
    const float moved = r * scale / levels[static_cast<size_t>(n - 1)];
    // A top level that is not above 0 cannot be moved: the levels stay.
    if (!std::isfinite(moved) || !(moved > 0.0f)) return;
    // Asks the caller to rescale its levels and form the probabilities again.
    adjust = -1;
    scale = moved;
}

void FITLTD(std::span<const float> levels, std::span<const double> qlong, std::int32_t count, float xlimit,
            std::int32_t iswltd, std::span<float, 4> parameters) {
    if (iswltd != 1 && iswltd != 2) {
        support::MSGPUT(kFitInputError);
        support::MSGPUT(kFitCode);
        support::MSGIIN(iswltd);
        support::MSGUSE(kFitSeverity);
        std::fill(parameters.begin(), parameters.end(), 0.0f);
        return;
    }
    const std::int64_t n =
        std::max<std::int64_t>(0, std::min<std::int64_t>({count, static_cast<std::int64_t>(levels.size()),
                                                          static_cast<std::int64_t>(qlong.size())}));
    // The sum of j^2 for j = 1..n, in 64 bits because it grows with the cube of n. For n = 10 it
    // is 385, so the tenth point weighs 100 / 385 = 0.26 and the first 0.0026.
    const std::int64_t squares = n * (n + 1) * (2 * n + 1) / 6;
    const float w0 = squares > 0 ? 1.0f / static_cast<float>(squares) : 0.0f;
    std::vector<float> x, y, w;
    x.reserve(static_cast<size_t>(n));
    y.reserve(static_cast<size_t>(n));
    w.reserve(static_cast<size_t>(n));
    for (std::int64_t j = 1; j <= n; ++j) {
        const float level = levels[static_cast<size_t>(j - 1)];
        const float d = level - xlimit;
        if (!(d > 0.0f)) {
            LevelMessage(kFitInputError, static_cast<std::int32_t>(j), level, xlimit);
            continue;
        }
        const double q = qlong[static_cast<size_t>(j - 1)];
        if (!(q > 0.0)) {
            support::MSGPUT(kFitInputError);
            support::MSGPUT(kProbabilityField);
            support::MSGIIN(static_cast<std::int32_t>(j));
            support::MSGIRE(static_cast<float>(q));
            support::MSGUSE(kFitSeverity);
            continue;
        }
        // A probability of 1 (a level that every cycle exceeds) has no place on the Weibull line.
        if (!(q < 1.0) || !(-std::log(q) > 0.0)) continue;
        x.push_back(std::log(d));
        y.push_back(WeibullOrdinate(q));
        // Uses the position j in the input, not in the kept list, so a skipped point leaves the
        // weights of the others unchanged.
        w.push_back(static_cast<float>(j * j) * w0);
    }
    const auto points = static_cast<std::int32_t>(x.size());
    // The parameters get a usable placeholder distribution, so the caller can carry on after the
    // warning.
    if (points < 3) {
        support::MSGPUT(kFitInsufficient);
        support::MSGPUT(kFitInsufficientPoints);
        support::MSGPUT(kFitDummy);
        support::MSGIIN(points);
        support::MSGUSE(2);
        parameters[0] = 1.0f;
        parameters[1] = 1.0f;
        parameters[2] = 0.0f;
        return;
    }
    float a = 0.0f, b = 0.0f, r = 0.0f;
    std::int32_t flag = 0;
    // Fits y = a x + b with x = ln(level - xlimit). On the Weibull line the slope a is the shape
    // and b = -a ln(scale), hence scale = exp(-b / a) below: a = 2 and b = -4 give exp(2) = 7.39.
    // A failure is reported, but the parameters are still filled.
    LSFIT(x, y, w, 1, points, a, b, r, flag);
    if (flag == 1) {
        support::MSGPUT(kFitFailed);
        support::MSGPUT(kFitFailedEnd);
        support::MSGUSE(kFitSeverity);
    }
    // A failed fit (slope 0) has no scale: 0 stands for it.
    const float scale = a != 0.0f ? std::exp(-b / a) : 0.0f;
    if (iswltd == 1) {
        parameters[0] = scale;
        parameters[1] = a;
        parameters[2] = r;
    } else {
        parameters[0] = scale;
        parameters[1] = xlimit;
        parameters[2] = a;
        parameters[3] = r;
    }
}

bool LongTermExceedanceTable(const LongTermPass& pass, const RunEnvironment& env, const LongTermMoments& moments,
                             LongTermTable& table) {
    const float tiny = numerics::RMCONS(1);
    const float eps = numerics::RMCONS(4);
    const float t = kSecondsPerYear * pass.life;
    const std::int32_t m = pass.levels;
    // Cleared first, so nothing from an earlier position survives a false return.
    table = LongTermTable{};
    // Bounded by the shortest source, so the probability lookups below cannot run past their span.
    const std::int32_t seas = std::min<std::int32_t>(
        {env.dimensions[kEnvSeaStates], static_cast<std::int32_t>(env.seaProbabilities.size()), moments.seaStates});
    const std::int32_t nd = env.dimensions[kEnvRunDirections];
    const std::int32_t r = moments.Reference(pass.referenceRow, pass.position);
    if (m < 1 || r < 1 || r > seas) return false;
    const float pr = env.seaProbabilities[static_cast<size_t>(r - 1)];
    const float m0r = moments.M0(r, pass.position), m2r = moments.M2(r, pass.position);
    if (!(pr > 0.0f) || !(m0r > eps)) return false;
    // The zero-crossing frequency, the inverse of the period in LifeCycles; m2 = 0 gives 0 and
    // hence no cycles.
    const float fzr = m2r > 0.0f ? std::sqrt(m2r / m0r) * kInverseTwoPiSingle : 0.0f;
    const float nr = t * pr * fzr;
    // At most one cycle of the reference sea state in the life: no largest amplitude.
    if (!(nr > 1.0f)) return false;
    const float s = std::sqrt(2.0f * m0r * std::log(nr));
    if (!std::isfinite(s)) return false;
    table.largest = s;
    const auto count = static_cast<size_t>(m);
    table.base.resize(count);
    // Equal steps up to S: with S = 200 and M = 10 the levels are 20, 40, ..., 200. They rise
    // strictly, which the searches and the early loop exit depend on.
    for (std::int32_t i = 1; i <= m; ++i) table.base[static_cast<size_t>(i - 1)] = static_cast<float>(i) * s / m;
    table.levels = table.base;
    table.exceedances.assign(count, 0.0f);
    table.probabilities.assign(count, 0.0);

    float lower = pass.lower, upper = pass.upper, scale = 1.0f;
    // Sweep 0 works on the base levels, and each later one on levels that KBCHPR has rescaled. The
    // loop is left only after the exceedances were formed for the current levels, so levels,
    // exceedances and probabilities always match on success.
    for (std::int32_t sweep = 0;; ++sweep) {
        float total = 0.0f;
        double rate = 0.0;
        std::fill(table.exceedances.begin(), table.exceedances.end(), 0.0f);
        for (std::int32_t j = 1; j <= seas; ++j) {
            if (!(SeaStateDirectionProbability(env, j) >= eps)) continue;
            // ND + 1 stands for all directions and switches the direction filter off.
            if (pass.direction != nd + 1 && SeaStateRunDirection(env, j) != pass.direction) continue;
            const float p = env.seaProbabilities[static_cast<size_t>(j - 1)];
            const float m0 = moments.M0(j, pass.position), m2 = moments.M2(j, pass.position);
            if (!(p > 0.0f) || !(m0 > eps)) continue;
            const float fz = m2 > 0.0f ? std::sqrt(m2 / m0) * kInverseTwoPiSingle : 0.0f;
            const float n = t * p * fz;
            total += n;
            rate += static_cast<double>(p) * static_cast<double>(fz);
            const float sigma = std::sqrt(m0);
            // The levels rise: once a term is 0 every higher one is too.
            for (size_t i = 0; i < count; ++i) {
                const float x = table.levels[i] / sigma;
                const float c = n * std::exp(-0.5f * x * x);
                // The exponential has underflowed, so higher levels of this sea state would add
                // nothing.
                if (c == 0.0f) break;
                table.exceedances[i] += c;
            }
        }
        // Kept apart because later sweeps overwrite the working arrays, while KBLTRS needs the
        // values at S and at the other base levels.
        if (sweep == 0) table.baseExceedances = table.exceedances;
        table.total = total;
        table.meanPeriod = rate > 0.0 ? static_cast<float>(1.0 / rate) : 0.0f;
        // Guards the division below; the total does not depend on the levels, so rescaling could
        // not change this outcome.
        if (!(total >= tiny)) return false;
        for (size_t i = 0; i < count; ++i) table.probabilities[i] = static_cast<double>(table.exceedances[i] / total);
        if (sweep == 0) table.baseProbabilities = table.probabilities;
        if (pass.periodBand) {
            const float tm = table.meanPeriod;
            // The same relation p = tm / (seconds per year * years) that KBLTRS uses for return
            // periods, here for tm / kYearIn1e8Seconds years.
            upper = tm / ((tm / kYearIn1e8Seconds) * kSecondsPerYear);
            lower = upper / 100.0f;
        }
        // At most five rescalings, so at most six sweeps; the top probability may then still lie
        // outside the band, and the table is used as it is.
        if (table.adjustments >= 5) break;
        float xlimit = 0.0f;
        std::int32_t iswltd = 1, flag = 0, status = 0;
        KBCHPR(table.levels, table.probabilities, m, xlimit, iswltd, lower, upper, scale, flag, status);
        if (flag != -1) break;
        ++table.adjustments;
        // Starts from the base levels because scale is absolute; multiplying the working levels
        // would apply the earlier scales twice.
        for (size_t i = 0; i < count; ++i) table.levels[i] = table.base[i] * scale;
    }
    return true;
}

void LongTermNumericalRow(const LongTermTable& table, double p, float& amplitude, float& exceedance, float& scale,
                          float& shape) {
    const auto m = static_cast<std::int32_t>(table.levels.size());
    // The outputs stay as the caller set them, as they do wherever no local value can be formed.
    if (m < 1 || !(p > 0.0 && p <= 1.0)) return;
    const auto l = [&](std::int32_t i) { return table.levels[static_cast<size_t>(i - 1)]; };
    const auto e = [&](std::int32_t i) { return table.exceedances[static_cast<size_t>(i - 1)]; };
    // Probabilities fall as the level index rises, so this finds the first level whose probability
    // is at or below p.
    std::int32_t i = 1;
    while (i <= m && !(table.probabilities[static_cast<size_t>(i - 1)] <= p)) ++i;
    std::int32_t lo = 0, hi = 0;
    if (i <= m && table.probabilities[static_cast<size_t>(i - 1)] == p) {
        amplitude = l(i);
        exceedance = e(i);
        // The amplitude is already known here; the pair serves only the local Weibull fit, which
        // needs a neighbouring level.
        lo = i == 1 ? 1 : i - 1;
        hi = i == 1 ? 2 : i;
    } else {
        // A p smaller than every tabulated probability uses the last two levels, and one above the
        // first probability uses levels 1 and 2.
        hi = i <= m ? i : m;
        lo = hi - 1;
        if (hi <= 1) {
            lo = 1;
            hi = 2;
        }
        const float et = table.total * static_cast<float>(p);
        exceedance = et;
        if (hi > m) {
            // A single level: nothing to interpolate between.
            amplitude = l(1);
        } else {
            // Level 100 with 1000 exceedances and level 120 with 10 give, for et = 100, 100 + 20 *
            // 2.303 / 4.605 = 110.
            const float a =
                l(lo) + (std::log(e(lo)) - std::log(et)) * (l(hi) - l(lo)) / (std::log(e(lo)) - std::log(e(hi)));
            // Levels without exceedances (or with equal ones) give no line: the nearer level stands.
            amplitude = std::isfinite(a) ? a : (i <= m ? l(hi) : l(m));
        }
    }
    // With a single level hi is 2 and there is no second point, so the caller's scale and shape
    // stand.
    if (lo < 1 || hi > m) return;
    float q = 0.0f, h = 0.0f;
    if (WeibullThrough(e(lo) / table.total, l(lo), e(hi) / table.total, l(hi), q, h)) {
        scale = q;
        shape = h;
    }
}

void KBLTRS(const LongTermResponseInput& in, const RunEnvironment& env, const LongTermMoments& moments,
            const LongTermResponseWords& words, LongTermResponseOutput& out) {
    LongTermStatisticsState& st = State();
    out.status = 0;
    const float tiny = numerics::RMCONS(1);
    // Cut to the row count because the output arrays hold no more.
    const auto exponents = words.exponents.subspan(0, std::min<size_t>(words.exponents.size(), kLongTermRows));
    const auto periods = words.returnPeriods.subspan(0, std::min<size_t>(words.returnPeriods.size(), kLongTermRows));
    // The 8 persists: a later call without exponents still starts from an upper band edge of 1e-8,
    // unless LongTermStatisticsReset came in between.
    if (!exponents.empty()) st.bandExponent = 8;
    const float upper = PowerOfTen(static_cast<float>(st.bandExponent));
    // Clears the rows so that a position without statistics shows zeros; peakFactor is absent
    // because the last loop writes all of its rows.
    for (auto* row : {&out.amplitude, &out.exceedance, &out.returnPeriod, &out.probabilityLevel, &out.maxStress,
                      &out.minStress, &out.scale, &out.shape})
        row->fill(0.0f);

    const std::int32_t nd = env.dimensions[kEnvRunDirections];
    LongTermPass pass;
    pass.direction = in.direction;
    pass.referenceRow = words.maxAllDirections ? nd + 1 : in.direction;
    pass.position = in.position;
    pass.life = words.life;
    pass.levels = words.levels;
    pass.periodBand = words.returnPeriodRows;
    pass.upper = upper;
    pass.lower = upper / 100.0f;
    LongTermTable table;
    // On false the rows keep their zeros and only the static part at the end is applied.
    if (LongTermExceedanceTable(pass, env, moments, table)) {
        const auto m = static_cast<size_t>(words.levels);
        std::array<float, 4> first{}, second{};
        FITLTD(table.base, table.baseProbabilities, words.levels, 0.0f, 1, first);
        out.initialScale = first[0];
        out.initialShape = first[1];
        FITLTD(table.levels, table.probabilities, words.levels, 0.0f, 1, second);
        const float q = second[0], h = second[1];
        // A shape of practically 0 has no inverse; an exponent of 0 then makes each Weibull
        // amplitude equal to the scale q.
        const float inverse = h > tiny ? 1.0f / h : 0.0f;
        const float tm = table.meanPeriod;

        // The last base level is S itself, so its entry gives the exceedance probability of S. It
        // is rounded to single below, and if that gives 0 the return period and the logarithm are
        // set to 0.
        const double p0 = table.baseProbabilities[m - 1];
        out.largest = table.largest;
        out.minusLargest = -table.largest;
        out.largestExceedance = table.baseExceedances[m - 1];
        const float p0s = static_cast<float>(p0);
        out.largestReturnPeriod = p0s > 0.0f ? tm / (p0s * kSecondsPerYear) : 0.0f;
        out.largestProbability = p0s > 0.0f ? -std::log10(p0s) : 0.0f;

        // The global fit is written first on purpose: LongTermNumericalRow leaves untouched
        // whatever it cannot determine, so the global values remain as the fallback.
        const auto row = [&](size_t k, float p, float weibull, bool numerical) {
            out.amplitude[k] = weibull;
            out.exceedance[k] = table.total * p;
            out.scale[k] = q;
            out.shape[k] = h;
            if (numerical && p > 0.0f && p <= 1.0f)
                LongTermNumericalRow(table, p, out.amplitude[k], out.exceedance[k], out.scale[k], out.shape[k]);
        };
        if (!words.returnPeriodRows) {
            for (size_t k = 0; k < exponents.size(); ++k) {
                const auto x = static_cast<float>(exponents[k]);
                const float p = PowerOfTen(x);
                out.probabilityLevel[k] = -x;
                out.returnPeriod[k] = tm / (kSecondsPerYear * p);
                // For p = 10^-x, -ln p is x ln 10, so the amplitude is q (x ln 10)^(1/h). With q =
                // 10, h = 1 and x = 8 it is 184.2.
                row(k, p, q * std::pow(x * kLn10Single, inverse), !words.probabilityWeibull);
            }
        } else {
            for (size_t k = 0; k < periods.size(); ++k) {
                const float years = periods[k];
                out.returnPeriod[k] = years;
                // Such a row keeps only its return period; the other statistics stay 0.
                if (!(years > 0.0f)) continue;
                const float p = tm / (kSecondsPerYear * years);
                out.probabilityLevel[k] = -std::log10(p);
                // Not positive when the return period is no longer than the mean period, since p
                // is then 1 or more. The amplitude becomes 0, as a negative base has no real power
                // here.
                const float lnp = -std::log(p);
                row(k, p, lnp > 0.0f ? q * std::pow(lnp, inverse) : 0.0f, !words.returnPeriodWeibull);
            }
        }
    }

    // Rows of every path: static stress, Seq and peak factor.
    const size_t rows = words.returnPeriodRows ? periods.size() : exponents.size();
    const float s = moments.Static(in.position);
    for (size_t k = 0; k < rows; ++k) {
        const float a = out.amplitude[k];
        out.maxStress[k] = words.staticYes ? s + a : a;
        out.minStress[k] = words.staticYes ? s - a : -a;
    }
    // Runs after the loop above because it replaces the minima just written with the maxima.
    if (support::TrimBlankRight(words.component) == "Seq") out.minStress = out.maxStress;
    // Covers all rows, used or not. A static stress of 50 with amplitude 100 gives 1.5, and an
    // amplitude of 0 gives 1 instead of a division by zero.
    for (size_t k = 0; k < kLongTermRows; ++k) {
        const float a = out.amplitude[k];
        out.peakFactor[k] = std::fabs(s) > 0.0f && a != 0.0f ? 1.0f + std::fabs(s) / a : 1.0f;
    }
}

// Afterwards a KBLTRS call without exponents starts from an upper band edge of 1 again.
void LongTermStatisticsReset() { State() = LongTermStatisticsState{}; }

}  // namespace kalbro::fatigue
