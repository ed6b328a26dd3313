#include "fatigue/spectral/short_term_damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fatigue/spectral/spectra/spectral_constants.h"
#include "fatigue/spectral/spectra/spectral_moments.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"
#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {
namespace {

bool g_wide_band = false;

bool IsHsdp(const std::string& marker) { return std::string_view(marker).substr(0, 4) == kHsdpMarker; }

// The moments of (spectrum j, direction d) and of the HSDP sea state (e, d), or null outside
// the tables.
const float* MomentRecord(std::span<const float> table, std::size_t at) {
    return at + 5 <= table.size() ? table.data() + at : nullptr;
}

// The response spectrum vector of KBMDIR: the first grid points of the work spectrum.
std::span<float> SpectrumVector(const DirectionalMomentsRun& run) {
    const std::int32_t nsw = run.environment.dimensions[kEnvGridPoints];
    return run.work.spectrum.first(std::min(run.work.spectrum.size(), static_cast<std::size_t>(std::max(nsw, 0))));
}

// The end of KBMDIR once the directions are summed: the static-stress range factor, the
// thickness factor, the scaling and the caps.
void ScaledMoments(const DirectionalMomentsRun& run, const DirectionalMomentsInput& in, float m0, float m1, float m2,
                   float m4, DirectionalMomentsOutput& out) {
    float factor = 1.0f;
    if (in.component <= 0 && run.static_reduction) {
        const float range = 2.0f * std::sqrt(2.0f * m0 * kLnTenToTheFour);
        std::array<float, 6> stress{};
        if (in.static_stress.size() >= 6) std::copy_n(in.static_stress.begin(), 6, stress.begin());
        factor = KBSRFC(stress, range, run.limit_compression, run.limit_tension);
    }
    out.static_factor = factor;
    const std::size_t cp = static_cast<std::size_t>(in.check_point);
    const float thickness =
        in.check_point >= 1 && cp <= in.thickness_factors.size() ? in.thickness_factors[cp - 1] : 1.0f;
    const float f = (thickness * factor) * (thickness * factor);
    out.m0_unscaled = m0;
    out.m2_unscaled = m2;
    out.scaling = f;
    out.m0 = std::min(m0 * f, kMomentCap);
    out.m1 = m1 * f;
    out.m2 = std::min(m2 * f, kMomentCap);
    out.m4 = m4 * f;
}

// KBMDIR once its spectrum vector is cleared.
void DirectionalSum(const DirectionalMomentsRun& run, const DirectionalMomentsInput& in, std::span<float> vector,
                    DirectionalMomentsOutput& out) {
    const RunEnvironment& env = run.environment;
    out.m0 = out.m1 = out.m2 = out.m4 = 0.0f;
    out.status = 0;
    const std::int32_t nsw = env.dimensions[kEnvGridPoints];
    const std::int32_t ndir = env.dimensions[kEnvDirections];
    const std::int32_t nspec = env.dimensions[kEnvCombinations];
    const std::int32_t e = in.sea_state;
    if (e < 1 || static_cast<std::size_t>(e) > env.seaHeights.size() ||
        static_cast<std::size_t>(e) > env.seaCombinations.size() || static_cast<std::size_t>(e) > env.seaPairs.size() ||
        static_cast<std::size_t>(e) > env.seaDirections.size()) {
        out.status = -1;
        return;
    }
    const std::size_t es = static_cast<std::size_t>(e - 1);
    const float hs = env.seaHeights[es];
    const std::int32_t j = env.seaCombinations[es], p = env.seaPairs[es], d = env.seaDirections[es];
    if (d < 1 || d > ndir || static_cast<std::size_t>(d) > env.probabilities.size() || j < 1 || j > nspec || p < 1 ||
        static_cast<std::size_t>(p) * static_cast<std::size_t>(ndir) > env.weights.size() ||
        static_cast<std::size_t>(j) > env.markers.size()) {
        out.status = -1;
        return;
    }
    const std::size_t ds = static_cast<std::size_t>(d - 1);
    out.direction_number = ds < env.runNumbers.size() ? env.runNumbers[ds] : 0;
    static const float kEpsilon = numerics::RMCONS(4);
    if (env.probabilities[ds] < kEpsilon) return;
    // A wave height that is negative or not a number gives no response.
    if (!(hs >= 0.0f)) {
        out.status = -1;
        return;
    }
    const float* weights = env.weights.data() + static_cast<std::size_t>(p - 1) * static_cast<std::size_t>(ndir);
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f, m4 = 0.0f;
    if (IsHsdp(env.markers[static_cast<std::size_t>(j - 1)])) {
        for (std::int32_t i = 1; i <= std::min(ndir, kHsdpDirections); ++i) {
            const float w = weights[i - 1];
            const float* m = e <= kHsdpEntries ? MomentRecord(run.work.hsdp_moments, HsdpMomentAt(0, e, i)) : nullptr;
            if (m == nullptr) continue;
            m0 += w * m[0];
            m1 += w * m[1];
            m2 += w * m[2];
            m4 += w * m[4];
        }
    } else {
        const float h2 = hs * hs;
        const std::size_t n = static_cast<std::size_t>(std::max(nsw, 0));
        const bool spectrum = run.response_spectrum && vector.size() == n;
        for (std::int32_t i = 1; i <= ndir; ++i) {
            const float w = weights[i - 1] * h2;
            if (w == 0.0f) continue;
            const float* m = MomentRecord(run.work.moments, MomentAt(0, j, i, nspec));
            if (m == nullptr) continue;
            m0 += w * m[0];
            m1 += w * m[1];
            m2 += w * m[2];
            m4 += w * m[4];
            if (!spectrum) continue;
            const std::size_t at = n * (static_cast<std::size_t>(j - 1) +
                                        static_cast<std::size_t>(nspec) * static_cast<std::size_t>(i - 1));
            if (at + n > run.work.spectra.size()) continue;
            const float* s = run.work.spectra.data() + at;
            for (std::size_t k = 0; k < n; ++k) vector[k] += w * s[k];
        }
    }
    ScaledMoments(run, in, m0, m1, m2, m4, out);
}

// What the directional sum of a sea state takes from the run alone, the same at every position:
// the outcome of its checks, its wave direction and its directions with their weights (those
// of weight 0 left out where the sum skips them), in the order of the sum.
struct SeaStatePlan {
    enum class Kind : std::uint8_t { kOutside, kNoProbability, kNoHeight, kHsdp, kSpectra };
    Kind kind = Kind::kOutside;
    std::int32_t direction_number = 0, combination = 0, sea_state = 0;
    std::size_t first = 0, count = 0;  // its entries in the plan's directions and weights
};

struct DirectionalPlan {
    // The run's tables the plan was made from: it serves while they hold the same values.
    std::array<std::int32_t, 9> dimensions{};
    std::vector<float> probabilities, heights, weights;
    std::vector<std::int32_t> run_numbers, combinations, pairs, directions_of;
    std::vector<std::string> markers;
    std::int32_t first = 0;
    std::vector<SeaStatePlan> states;
    std::vector<std::int32_t> directions;
    std::vector<float> direction_weights;

    bool Serves(const RunEnvironment& env, std::int32_t from, std::size_t count) const {
        return from == first && count == states.size() && env.dimensions == dimensions &&
               env.probabilities == probabilities && env.seaHeights == heights && env.weights == weights &&
               env.runNumbers == run_numbers && env.seaCombinations == combinations && env.seaPairs == pairs &&
               env.seaDirections == directions_of && env.markers == markers;
    }

    // DirectionalSum's checks and weights for the sea states from, from + 1, ...
    void Make(const RunEnvironment& env, std::int32_t from, std::size_t count) {
        dimensions = env.dimensions;
        probabilities = env.probabilities;
        heights = env.seaHeights;
        weights = env.weights;
        run_numbers = env.runNumbers;
        combinations = env.seaCombinations;
        pairs = env.seaPairs;
        directions_of = env.seaDirections;
        markers = env.markers;
        first = from;
        states.assign(count, SeaStatePlan{});
        directions.clear();
        direction_weights.clear();
        const std::int32_t ndir = env.dimensions[kEnvDirections];
        const std::int32_t nspec = env.dimensions[kEnvCombinations];
        static const float kEpsilon = numerics::RMCONS(4);
        for (std::size_t k = 0; k < count; ++k) {
            SeaStatePlan& plan = states[k];
            const std::int32_t e = from + static_cast<std::int32_t>(k);
            plan.sea_state = e;
            if (e < 1 || static_cast<std::size_t>(e) > env.seaHeights.size() ||
                static_cast<std::size_t>(e) > env.seaCombinations.size() ||
                static_cast<std::size_t>(e) > env.seaPairs.size() ||
                static_cast<std::size_t>(e) > env.seaDirections.size())
                continue;
            const std::size_t es = static_cast<std::size_t>(e - 1);
            const float hs = env.seaHeights[es];
            const std::int32_t j = env.seaCombinations[es], p = env.seaPairs[es], d = env.seaDirections[es];
            if (d < 1 || d > ndir || static_cast<std::size_t>(d) > env.probabilities.size() || j < 1 || j > nspec ||
                p < 1 || static_cast<std::size_t>(p) * static_cast<std::size_t>(ndir) > env.weights.size() ||
                static_cast<std::size_t>(j) > env.markers.size())
                continue;
            const std::size_t ds = static_cast<std::size_t>(d - 1);
            plan.direction_number = ds < env.runNumbers.size() ? env.runNumbers[ds] : 0;
            plan.combination = j;
            if (env.probabilities[ds] < kEpsilon) {
                plan.kind = SeaStatePlan::Kind::kNoProbability;
                continue;
            }
            if (!(hs >= 0.0f)) {
                plan.kind = SeaStatePlan::Kind::kNoHeight;
                continue;
            }
            const float* w = env.weights.data() + static_cast<std::size_t>(p - 1) * static_cast<std::size_t>(ndir);
            plan.first = directions.size();
            if (IsHsdp(env.markers[static_cast<std::size_t>(j - 1)])) {
                plan.kind = SeaStatePlan::Kind::kHsdp;
                for (std::int32_t i = 1; i <= std::min(ndir, kHsdpDirections); ++i) {
                    directions.push_back(i);
                    direction_weights.push_back(w[i - 1]);
                }
            } else {
                plan.kind = SeaStatePlan::Kind::kSpectra;
                const float h2 = hs * hs;
                for (std::int32_t i = 1; i <= ndir; ++i) {
                    const float weight = w[i - 1] * h2;
                    if (weight == 0.0f) continue;
                    directions.push_back(i);
                    direction_weights.push_back(weight);
                }
            }
            plan.count = directions.size() - plan.first;
        }
    }
};

// DirectionalSum of a planned sea state without the directional spectrum: the same sums in the
// same order.
void PlannedSum(const DirectionalMomentsRun& run, const DirectionalMomentsInput& in, const DirectionalPlan& plan,
                const SeaStatePlan& state, DirectionalMomentsOutput& out) {
    out.m0 = out.m1 = out.m2 = out.m4 = 0.0f;
    out.status = 0;
    if (state.kind == SeaStatePlan::Kind::kOutside) {
        out.status = -1;
        return;
    }
    out.direction_number = state.direction_number;
    if (state.kind == SeaStatePlan::Kind::kNoProbability) return;
    if (state.kind == SeaStatePlan::Kind::kNoHeight) {
        out.status = -1;
        return;
    }
    const bool hsdp = state.kind == SeaStatePlan::Kind::kHsdp;
    const std::int32_t nspec = plan.dimensions[kEnvCombinations];
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f, m4 = 0.0f;
    for (std::size_t q = state.first; q < state.first + state.count; ++q) {
        const std::int32_t i = plan.directions[q];
        const float w = plan.direction_weights[q];
        const float* m = hsdp ? (state.sea_state <= kHsdpEntries
                                     ? MomentRecord(run.work.hsdp_moments, HsdpMomentAt(0, state.sea_state, i))
                                     : nullptr)
                              : MomentRecord(run.work.moments, MomentAt(0, state.combination, i, nspec));
        if (m == nullptr) continue;
        m0 += w * m[0];
        m1 += w * m[1];
        m2 += w * m[2];
        m4 += w * m[4];
    }
    ScaledMoments(run, in, m0, m1, m2, m4, out);
}

}  // namespace

void KBMDIR(const DirectionalMomentsRun& run, const DirectionalMomentsInput& in, DirectionalMomentsOutput& out) {
    const std::span<float> vector = SpectrumVector(run);
    std::fill(vector.begin(), vector.end(), 0.0f);
    DirectionalSum(run, in, vector, out);
}

void KBMDIR(const DirectionalMomentsRun& run, const DirectionalMomentsInput& in,
            std::span<DirectionalMomentsOutput> out) {
    if (run.response_spectrum) {
        // Each sea state's directional spectrum replaces the one before: one at a time.
        DirectionalMomentsInput one = in;
        for (std::size_t k = 0; k < out.size(); ++k, ++one.sea_state) {
            out[k] = DirectionalMomentsOutput{};
            KBMDIR(run, one, out[k]);
        }
        return;
    }
    // Without the directional spectrum every call clears the same vector: cleared once. What the
    // sea states take from the run alone is planned once for the positions that follow.
    const std::span<float> vector = SpectrumVector(run);
    std::fill(vector.begin(), vector.end(), 0.0f);
    thread_local DirectionalPlan plan;
    if (!plan.Serves(run.environment, in.sea_state, out.size())) plan.Make(run.environment, in.sea_state, out.size());
    DirectionalMomentsInput one = in;
    for (std::size_t k = 0; k < out.size(); ++k, ++one.sea_state) {
        out[k] = DirectionalMomentsOutput{};
        PlannedSum(run, one, plan, plan.states[k], out[k]);
    }
}

void SetWideBandCorrection(bool on) { g_wide_band = on; }
bool WideBandCorrection() { return g_wide_band; }

std::size_t SnLayoutOf(std::span<const float, 10> params) {
    const bool second = !(params[4] < kMissingSlope);
    const bool third = !(params[8] < kMissingSlope);
    const float s1 = params[1], s2 = params[5];
    for (std::size_t r = 0; r < kSnLayouts.size(); ++r) {
        const SnLayoutRow& row = kSnLayouts[r];
        if (row.second_present != second) continue;
        if (row.first_switch >= 0 && (s1 == 0.0f) != (row.first_switch == 0)) continue;
        if (row.third_present >= 0 && third != (row.third_present == 1)) continue;
        if (row.second_switch >= 0 && (s2 == 0.0f) != (row.second_switch == 0)) continue;
        return r;
    }
    return 0;  // not reached: the rows cover every curve
}

namespace {

// The logarithm of the last argument of the damage sum's incomplete gamma functions: the
// segments of a curve ask for them at the same switch ratio.
struct LogOfArgument {
    double x = std::numeric_limits<double>::quiet_NaN();
    double value = 0.0;
    double Of(double at) {
        if (!(at == x)) {
            x = at;
            value = std::log(at);
        }
        return value;
    }
};

// The incomplete gamma functions of the damage sum: the logarithm of the last argument, and
// the answer for a second exponent at that argument when the two were evaluated together (the
// segments on either side of the first switch ask for both at the same ratio).
struct DamageGammas {
    LogOfArgument logs;
    double a = std::numeric_limits<double>::quiet_NaN();
    double x = std::numeric_limits<double>::quiet_NaN();
    double value = 0.0;
    std::int32_t status = 0;
};

// One incomplete gamma evaluation of the damage sum: the value (0 on underflow), the status
// of the last evaluation, and false after a failure that ends the damage (message issued).
// With a partner exponent, Gamma(partner, x) is evaluated alongside and kept for its own ask.
bool UpperGamma(double a, double x, DamageGammas& gammas, double& value, std::int32_t& last,
                double partner = std::numeric_limits<double>::quiet_NaN()) {
    value = 0.0;
    std::int32_t st = 0;
    if (a == gammas.a && x == gammas.x) {
        value = gammas.value;
        st = gammas.status;
    } else if (a > 0.0 && x > 0.0 && partner > 0.0) {
        std::array<double, 2> values = {0.0, 0.0};
        std::array<std::int32_t, 2> statuses = {0, 0};
        // The logarithm only where one of the two uses it.
        const double log_x = GammaNeedsLogarithm(a, x) || GammaNeedsLogarithm(partner, x)
                                 ? gammas.logs.Of(x)
                                 : std::numeric_limits<double>::quiet_NaN();
        KBGAMI(a, partner, x, log_x, values, statuses);
        value = values[0];
        st = statuses[0];
        gammas.a = partner;
        gammas.x = x;
        gammas.value = values[1];
        gammas.status = statuses[1];
    } else if (a > 0.0 && x > 0.0) {
        KBGAMI(a, x, GammaNeedsLogarithm(a, x) ? gammas.logs.Of(x) : std::numeric_limits<double>::quiet_NaN(), value,
               st);
    } else {
        KBGAMI(a, x, value, st);
    }
    last = st;
    if (st == 0) return true;
    if (st == 3) {
        value = 0.0;
        return true;
    }
    if (st == 1 || st == 2) {
        support::MSGPUT(kGammaArgument);
        support::MSGPUT(kGammaArgumentEnd);
        support::MSGUSE(2);
    }
    support::MSGPUT(kGammaError);
    support::MSGIIN(st > 5 ? st - 5 : 0);
    support::MSGPUT(kGammaErrorEnd);
    support::MSGIIN(st);
    support::MSGUSE(2);
    return false;
}

void CurveMessage(std::string_view text) {
    support::MSGPUT(text);
    support::MSGUSE(2);
}

}  // namespace

void KBDAMD(float life, float m0, float m2, float m4, std::string_view /*sn_name*/, std::span<const float, 10> params,
            float& damage, std::int32_t& status) {
    damage = 0.0f;
    if (!(m0 > kMomentFloor)) {
        status = -1;
        return;
    }
    status = 0;
    const float t = kSecondsPerYear * life;
    const double s = static_cast<double>(2.0f * std::sqrt(2.0f * m0));
    const double ln_s = std::log(s), inv_s = 1.0 / s;
    const std::array<float, 3> slope = {params[0], params[4], params[8]};
    const std::array<float, 2> switches = {params[1], params[5]};
    const std::array<double, 3> ln_a = {static_cast<double>(params[3]) * kLn10, static_cast<double>(params[7]) * kLn10,
                                        static_cast<double>(params[9]) * kLn10};
    std::array<float, 3> lambda = {1.0f, 1.0f, 1.0f};
    if (g_wide_band) {
        float eps = 0.0f;
        const float mm = m0 * m4;
        if (mm > numerics::RMCONS(4)) {
            const float q = 1.0f - m2 * m2 / mm;
            if (q >= 0.0f) eps = std::sqrt(q);
        }
        for (std::size_t k = 0; k < 3; ++k) {
            if (!(slope[k] > 0.0f)) continue;
            const float a = kWideBandA0 - kWideBandA1 * slope[k];
            const float b = kWideBandB1 * slope[k] - kWideBandB0;
            lambda[k] = a + (1.0f - a) * std::pow(1.0f - eps, b);
        }
    }
    const SnLayoutRow& layout = kSnLayouts[SnLayoutOf(params)];
    const std::int32_t low = layout.lowest;
    const std::size_t l = static_cast<std::size_t>(low - 1);
    if (slope[l] < 0.0f) {
        CurveMessage(kNegativeSlope);
        status = kDamageNotEvaluated;
        return;
    }
    if (low >= 2 && !(switches[l - 1] > 0.0f)) {
        CurveMessage(kNegativeSwitchStress);
        status = kDamageNotEvaluated;
        return;
    }
    auto g = [&](std::size_t k) { return 1.0 + static_cast<double>(slope[k]) / 2.0; };
    auto y = [&](std::size_t k) {
        const double r = static_cast<double>(switches[k]) * inv_s;
        return r * r;
    };
    auto c = [&](std::size_t k) { return std::exp(static_cast<double>(slope[k]) * ln_s - ln_a[k]); };
    double sum = 0.0;
    std::int32_t last = 0;
    bool higher = true;
    DamageGammas gammas;
    if (!layout.cut_off) {
        double full = 0.0;
        std::int32_t gs = 0;
        KBGAMS(g(l), full, gs);
        if (gs != 0) {
            // A slope whose gamma function is out of range (above 66): no damage integration.
            support::MSGPUT(kSlopeOutOfRange);
            support::MSGIIN(static_cast<int>(std::lround(slope[l])));
            support::MSGUSE(2);
            status = kDamageNotEvaluated;
            return;
        }
        if (low == 1) {
            sum = static_cast<double>(lambda[0]) * full * c(0);
            higher = false;
        } else {
            double upper = 0.0;
            // Two segments: segment 1 asks for Gamma(g(0), y(0)) below.
            const double partner = low == 2 ? g(0) : std::numeric_limits<double>::quiet_NaN();
            if (!UpperGamma(g(l), y(l - 1), gammas, upper, last, partner)) {
                status = kDamageNotEvaluated;
                return;
            }
            if (last == 3) higher = false;
            sum = static_cast<double>(lambda[l]) * (full - upper) * c(l);
        }
    }
    if (higher && low == 3) {
        double lower = 0.0, upper = 0.0;
        if (!UpperGamma(g(1), y(1), gammas, lower, last)) {
            status = kDamageNotEvaluated;
            return;
        }
        // Segment 2 is the lowest one evaluated in a cut-off curve.
        if (last == 3 && layout.cut_off) higher = false;
        if (higher) {
            // Segment 1 asks for Gamma(g(0), y(0)) below.
            if (!UpperGamma(g(1), y(0), gammas, upper, last, g(0))) {
                status = kDamageNotEvaluated;
                return;
            }
        }
        sum += static_cast<double>(lambda[1]) * (lower - upper) * c(1);
    }
    if (higher && low >= 2) {
        double upper = 0.0;
        if (!UpperGamma(g(0), y(0), gammas, upper, last)) {
            status = kDamageNotEvaluated;
            return;
        }
        sum += static_cast<double>(lambda[0]) * upper * c(0);
    }
    if (last == 3) status = 1;
    const float nu = std::sqrt(m2 / m0);
    damage = static_cast<float>(static_cast<double>(nu) * kInverseTwoPi * static_cast<double>(t) * sum);
}

void KBDAMDTogether(float life, std::span<const float> m0, std::span<const float> m2, std::span<const float, 10> params,
                    std::span<float> damage, std::span<std::int32_t> status, std::span<std::uint8_t> formed) {
    const std::size_t count = std::min({m0.size(), m2.size(), damage.size(), status.size(), formed.size()});
    std::fill_n(formed.begin(), count, std::uint8_t{0});
    // What KBDAMD takes the same way at every sea state is taken once here: the curve's layout,
    // its checks and the complete gamma function. Only curves of one or two segments down to zero
    // stress, with no wide-band factor, are formed, and of them the sea states whose incomplete
    // gamma functions end with status 0 or 3; the quadrature's (5 < y <= 25) eight at a time. KBDAMD
    // gives the rest, with its reports.
    if (g_wide_band) return;
    const SnLayoutRow& layout = kSnLayouts[SnLayoutOf(params)];
    const std::int32_t low = layout.lowest;
    if (layout.cut_off || low > 2) return;
    const std::size_t l = static_cast<std::size_t>(low - 1);
    const std::array<float, 2> slope = {params[0], params[4]};
    const float first_switch = params[1];
    if (slope[l] < 0.0f || (low == 2 && !(first_switch > 0.0f))) return;
    const std::array<double, 2> ln_a = {static_cast<double>(params[3]) * kLn10, static_cast<double>(params[7]) * kLn10};
    const std::array<double, 2> g = {1.0 + static_cast<double>(slope[0]) / 2.0,
                                     1.0 + static_cast<double>(slope[1]) / 2.0};
    double full = 0.0;
    std::int32_t gs = 0;
    KBGAMS(g[l], full, gs);
    if (gs != 0) return;
    const bool quadrature = low == 2 && QuadraturePowerPair(g[1], g[0]);
    const float t = kSecondsPerYear * life;
    const double lambda = static_cast<double>(1.0f);
    // KBDAMD's sum of the two segments from Gamma(g1, y) (upper) and Gamma(g0, y) (lower).
    const auto twoSegments = [&](double upper_gamma, double lower_gamma, double log_s, float nu) {
        const double c1 = std::exp(static_cast<double>(slope[1]) * log_s - ln_a[1]);
        double sum = lambda * (full - upper_gamma) * c1;
        const double c0 = std::exp(static_cast<double>(slope[0]) * log_s - ln_a[0]);
        sum += lambda * lower_gamma * c0;
        return static_cast<float>(static_cast<double>(nu) * kInverseTwoPi * static_cast<double>(t) * sum);
    };
    // Each sea state as KBDAMD forms it, the incomplete gamma functions of the quadrature's sea
    // states eight at a time.
    thread_local std::vector<double> x, ln_s, upper, lower;
    thread_local std::vector<std::size_t> at;
    x.clear();
    ln_s.clear();
    at.clear();
    for (std::size_t k = 0; k < count; ++k) {
        if (!(m0[k] > kMomentFloor)) {
            damage[k] = 0.0f;
            status[k] = -1;
            formed[k] = 1;
            continue;
        }
        const double s = static_cast<double>(2.0f * std::sqrt(2.0f * m0[k]));
        const double log_s = std::log(s);
        const float nu = std::sqrt(m2[k] / m0[k]);
        if (low == 1) {
            const double sum = lambda * full * std::exp(static_cast<double>(slope[0]) * log_s - ln_a[0]);
            damage[k] = static_cast<float>(static_cast<double>(nu) * kInverseTwoPi * static_cast<double>(t) * sum);
            status[k] = 0;
            formed[k] = 1;
            continue;
        }
        const double r = static_cast<double>(first_switch) * (1.0 / s);
        const double y = r * r;
        if (y > 5.0 && y <= 25.0 && quadrature) {
            x.push_back(y);
            ln_s.push_back(log_s);
            at.push_back(k);
            continue;
        }
        // Elsewhere the pair of KBGAMI as the damage sum takes it, an underflow (status 3) as 0;
        // another status is left to KBDAMD with its reports.
        if (!(y > 0.0)) continue;
        const double log_y = GammaNeedsLogarithm(g[1], y) || GammaNeedsLogarithm(g[0], y)
                                 ? std::log(y)
                                 : std::numeric_limits<double>::quiet_NaN();
        std::array<double, 2> values = {0.0, 0.0};
        std::array<std::int32_t, 2> statuses = {0, 0};
        KBGAMI(g[1], g[0], y, log_y, values, statuses);
        if (statuses[0] == 3) {
            // The upper segment's gamma function underflowed: taken as 0, the lower one not added.
            const double c1 = std::exp(static_cast<double>(slope[1]) * log_s - ln_a[1]);
            const double sum = lambda * (full - 0.0) * c1;
            damage[k] = static_cast<float>(static_cast<double>(nu) * kInverseTwoPi * static_cast<double>(t) * sum);
            status[k] = 1;
        } else if (statuses[0] == 0 && (statuses[1] == 0 || statuses[1] == 3)) {
            damage[k] = twoSegments(values[0], statuses[1] == 0 ? values[1] : 0.0, log_s, nu);
            status[k] = statuses[1] == 0 ? 0 : 1;
        } else {
            continue;
        }
        formed[k] = 1;
    }
    if (x.empty()) return;
    upper.resize(x.size());
    lower.resize(x.size());
    KBGAMIQuadraturePairs(g[1], g[0], x, upper, lower);
    for (std::size_t q = 0; q < x.size(); ++q) {
        const std::size_t k = at[q];
        damage[k] = twoSegments(upper[q], lower[q], ln_s[q], std::sqrt(m2[k] / m0[k]));
        status[k] = 0;
        formed[k] = 1;
    }
}

void ReportDamageNotEvaluated(std::string_view element, std::int32_t position, std::string_view curve) {
    support::MSGPUT("Fatigue damage of element " + std::string(support::TrimBlank(element)) + " position " +
                    std::to_string(position));
    support::MSGPUT("cannot be evaluated with SN curve " + std::string(support::TrimBlank(curve)));
    support::MSGUSE(2);
}

}  // namespace kalbro::fatigue
