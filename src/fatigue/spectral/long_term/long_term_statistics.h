// Long-term statistics of a stress response: cycles, most probable largest amplitude and
// exceedance numbers of one sea state under the Rayleigh model (KBCYCM), Weibull distributions
// through two points of a dump's exceedance table (KBWB2P), the stress range at a probability
// level (KBEXIP), the input check and target-band scale of exceedance probabilities (KBCHPR),
// the weighted least-squares Weibull fit (FITLTD) and the long-term response parameters of one
// position, stress component and wave direction (KBLTRS).
//
// Units: amplitudes in the stress unit of the results (a range is twice the amplitude), fatigue
// lives and return periods in years, periods in seconds. Single precision throughout except the
// exceedance probabilities handed to KBCHPR and FITLTD.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/results/run_environment.h"

namespace kalbro::fatigue {

/// Rows of the long-term response tables (probability levels or return periods).
inline constexpr int kLongTermRows = 5;

/// The moment tables of the long-term statistics of one stress component: m0 and m2 of every
/// sea state at every check position (sea states x positions, column-major, leading dimension
/// `seaStates`), the reference sea state (from 1) of every position for each run wave direction
/// 1..ND and, in row ND+1, for all directions together (`referenceRows` x positions), and the
/// static stress of every position. A position or sea state outside the spans counts as empty.
struct LongTermMoments {
    std::span<const float> m0;
    std::span<const float> m2;
    std::int32_t seaStates = 0;
    std::span<const std::int32_t> reference;
    std::int32_t referenceRows = 0;
    std::span<const float> staticStress;

    float M0(std::int32_t sea, std::int32_t position) const;
    float M2(std::int32_t sea, std::int32_t position) const;
    // Reference sea state of (row, position), both from 1; 0 outside the table.
    std::int32_t Reference(std::int32_t row, std::int32_t position) const;
    float Static(std::int32_t position) const;
};

/// What the long-term prints ask of KBLTRS: the fatigue life (years), M (the number of
/// long-term exceedance levels), the probability-level exponents k (probability 10^-k) and
/// the return periods (years), at most five of each, which row kind the print asks for, the
/// fit method of each row kind ("Weibull fit" or "Numerical fit"), the options "Static Yes"
/// and "Max all wave directions", and the three-character code of the stress component.
struct LongTermResponseWords {
    float life = 0.0f;
    std::int32_t levels = 10;
    std::span<const std::int32_t> exponents;
    std::span<const float> returnPeriods;
    bool returnPeriodRows = false;
    bool probabilityWeibull = true;
    bool returnPeriodWeibull = true;
    bool staticYes = false;
    bool maxAllDirections = false;
    std::string_view component = "   ";
};

/// Arguments 1 to 4 of KBLTRS: the stress component (1..10) whose moments the tables hold, the
/// flag the prints pass as 0 (not read), the wave direction 1..ND or ND+1 for all directions,
/// and the position (from 1).
struct LongTermResponseInput {
    std::int32_t component = 1;
    std::int32_t flag = 0;
    std::int32_t direction = 1;
    std::int32_t position = 1;
};

/// Arguments 5 to 21 of KBLTRS. Per row: stress amplitude, exceedance number, return period
/// (years), probability level (a base-10 logarithm: -k for probability levels, -log10 p for
/// return periods), maximum and minimum stress, Weibull scale and shape, peak factor. Then S,
/// the most probable largest amplitude of the reference sea state over the life, -S, the
/// long-term expected number of amplitudes above S, the return period of S, -log10 of its
/// exceedance probability, the Weibull scale and shape of the fit over the initial levels
/// (these seven are left as they were when no statistics are formed), and the status (0).
struct LongTermResponseOutput {
    std::array<float, kLongTermRows> amplitude{};
    std::array<float, kLongTermRows> exceedance{};
    std::array<float, kLongTermRows> returnPeriod{};
    std::array<float, kLongTermRows> probabilityLevel{};
    std::array<float, kLongTermRows> maxStress{};
    std::array<float, kLongTermRows> minStress{};
    std::array<float, kLongTermRows> scale{};
    std::array<float, kLongTermRows> shape{};
    std::array<float, kLongTermRows> peakFactor{};
    float largest = 0.0f;
    float minusLargest = 0.0f;
    float largestExceedance = 0.0f;
    float largestReturnPeriod = 0.0f;
    float largestProbability = 0.0f;
    float initialScale = 0.0f;
    float initialShape = 0.0f;
    std::int32_t status = 0;
};

/// Cycles and Rayleigh statistics of one sea state of probability `weight` over `life` years.
/// The option is compared on its first six characters: "STRESS" puts the most probable largest
/// amplitude in result[0] (0 when N <= 1), "PROBEX" the expected numbers of amplitudes above
/// levels[i] in result[i], i < count (count <= 0: none); any other option sets only the cycles.
/// m0 <= 1e-30 writes nothing, not even the cycles. m2 = 0 gives 0 cycles. Counts beyond the
/// spans are cut to them.
void KBCYCM(std::string_view option, float m0, float m2, float weight, float life, std::int32_t count,
            std::span<const float> levels, std::span<float> result, float& cycles);
/// The most probable largest amplitude of KBCYCM "STRESS" (the same number; 0 where it writes
/// nothing).
float MostProbableLargestStress(float m0, float m2, float weight, float life);
/// MostProbableLargestStress of (m0[k], m2[k], weight[k]) into largest[k] for every k of the
/// shortest span: each the same number as the call of its own.
void MostProbableLargestStresses(std::span<const float> m0, std::span<const float> m2, std::span<const float> weight,
                                 float life, std::span<float> largest);

/// Two-parameter Weibull through points i and j (from 0) of a dump exceedance table of
/// amplitude levels and accumulated exceedance numbers, the probabilities being the numbers
/// over `total` and the ranges twice the levels. Scale and shape 0 when a probability or range
/// is not positive, or an index lies outside the table; also when both probabilities are
/// equal (no line through them).
void KBWB2P(std::int32_t i, std::int32_t j, float total, std::span<const float> levels,
            std::span<const float> exceedances, float& scale, float& shape);

/// Stress range and exceedance number at probability level p from a dump exceedance table
/// (entries 0..count: amplitude levels, exceedance probabilities increasing with the index,
/// accumulated exceedance numbers), interpolated linearly in the logarithms of amplitude and
/// exceedance number; the log amplitude is held at 0 or more. p <= 0, p > 1, or a table of
/// fewer than two levels: four zeros. `lower` and `upper` are the pair of levels used.
void KBEXIP(std::int32_t count, float p, float total, std::span<const float> levels,
            std::span<const float> probabilities, std::span<const float> exceedances, std::int32_t& lower,
            std::int32_t& upper, float& range, float& exceedance);

/// Input check of `count` ascending response levels and their exceedance probabilities, and the
/// scale that moves the top level towards the target band lower..upper. xlimit = 0 and
/// iswltd = 1 are set. The top level inside the band: adjust 0, status 0, scale unchanged.
/// Otherwise adjust -1 and scale = R * scale / levels[count-1], R the response at the band's
/// middle on the Weibull line through the legal points; no legal point: the message, scale
/// 1.0, status -1, adjust 0. Levels not above xlimit are reported (level 5) and skipped. The
/// point lists grow with the count.
void KBCHPR(std::span<const float> levels, std::span<const double> qlong, std::int32_t count, float& xlimit,
            std::int32_t& iswltd, float lower, float upper, float& scale, std::int32_t& adjust, std::int32_t& status);

/// Weighted least-squares Weibull fit of `count` response levels and their exceedance
/// probabilities with location xlimit. Point j (from 1) weighs j^2 / (count(count+1)(2count+1)/6).
/// Code 1: parameters (scale, shape, residual), the fourth untouched; code 2: (scale, xlimit,
/// shape, residual); another code: all four 0 and a message. Levels not above xlimit and
/// probabilities not above 0 are reported and skipped; fewer than three points: the warning
/// and (1, 1, 0).
void FITLTD(std::span<const float> levels, std::span<const double> qlong, std::int32_t count, float xlimit,
            std::int32_t iswltd, std::span<float, 4> parameters);

/// Long-term response statistics of one position, stress component and wave direction at the
/// print's probability levels or return periods (see the structs). Sea states count when their
/// direction has a probability of at least 2^-23, belongs to the requested direction (any for
/// ND+1), and the sea state has a probability and an m0 above 2^-23.
void KBLTRS(const LongTermResponseInput& in, const RunEnvironment& env, const LongTermMoments& moments,
            const LongTermResponseWords& words, LongTermResponseOutput& out);

/// The run wave direction (1..ND) of sea state `sea` (from 1) and the probability of its wave
/// direction; 0 for a sea state outside the environment.
std::int32_t SeaStateRunDirection(const RunEnvironment& env, std::int32_t sea);
float SeaStateDirectionProbability(const RunEnvironment& env, std::int32_t sea);

/// The exceedance table of one position that KBLTRS and the long-term parameters of element
/// points share: S, the base levels B(i) = i S / M, the working levels, the exceedance numbers
/// over the working and the base levels, their probabilities, the total cycles and the mean
/// zero-crossing period of the counted sea states, and the adjustments made.
struct LongTermTable {
    float largest = 0.0f;
    std::vector<float> base;
    std::vector<float> levels;
    std::vector<float> exceedances;
    std::vector<float> baseExceedances;
    std::vector<double> probabilities;
    std::vector<double> baseProbabilities;
    float total = 0.0f;
    float meanPeriod = 0.0f;
    std::int32_t adjustments = 0;
};

/// How a table is formed: the sea states of `direction` (1..ND, ND+1 all), the reference sea
/// state of (`referenceRow`, `position`), the life in years, M, and the target band
/// (`periodBand`: set from the mean period of the sea states, else lower..upper).
struct LongTermPass {
    std::int32_t direction = 1;
    std::int32_t referenceRow = 1;
    std::int32_t position = 1;
    float life = 0.0f;
    std::int32_t levels = 10;
    bool periodBand = false;
    float lower = 0.0f;
    float upper = 0.0f;
};

/// Forms the table: false when the position has no statistics (reference sea state without
/// probability or m0 above 2^-23, at most one cycle of it in the life, M below 1, or fewer
/// cycles than the smallest normal number).
bool LongTermExceedanceTable(const LongTermPass& pass, const RunEnvironment& env, const LongTermMoments& moments,
                             LongTermTable& table);

/// The numerical fit at probability p (0 < p <= 1) of a formed table: the amplitude and
/// exceedance number interpolated between the two levels around p (linear in the level against
/// the logarithm of the exceedance number, extrapolated beyond the first and the last level),
/// and the Weibull scale and shape through those two levels, left as they are when no local
/// fit exists.
void LongTermNumericalRow(const LongTermTable& table, double p, float& amplitude, float& exceedance, float& scale,
                          float& shape);

/// The band exponent KBLTRS keeps between calls back to 0 (a new program run, and tests).
void LongTermStatisticsReset();

}  // namespace kalbro::fatigue
