/*
 * Describes the long-term stress at check points in two separate ways. KBLTWF turns the moments of
 * the sea states into exceedance fractions at ten stress levels and has FITLTD fit a Weibull
 * distribution to them. KBPPOS turns static stress records into the components a run asks for,
 * chosen by a set of words that is either passed in or gathered from the run state. The VTF
 * component is held in a static string, so it must be set before the words of the run are
 * gathered.
 */
#include "fatigue/spectral/long_term/long_term_distribution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "fatigue/geometry/stresses/stress_tensor.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/spectra/spectral_constants.h"
#include "numerics/machine_constants.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

using std::size_t;

// Levels of the long-term stress range distribution.
constexpr std::int32_t kDistributionLevels = 10;

// The three-character code of the component the VTF file takes from a run whose results are
// not saved (set by the VTF export).
std::string& VtfStaticComponent() {
    static std::string code = "   ";
    return code;
}

// The value of component code `code` of one static stress record.
bool ComponentValue(std::int32_t code, std::span<const double, 6> s, std::span<const double, 3> principal,
                    float& value) {
    switch (code) {
        case 1:
            value = static_cast<float>(principal[0]);
            return true;
        case 2: {
            // Equivalent stress from the six components, with no need of the principal stresses. A
            // single normal stress of 100 gives differences 100, 0 and -100, so the root of 0.5 *
            // 20000, which is 100 again.
            const double dxy = s[0] - s[1], dyz = s[1] - s[2], dzx = s[2] - s[0];
            const double shear = s[3] * s[3] + s[4] * s[4] + s[5] * s[5];
            value = static_cast<float>(std::sqrt(0.5 * (dxy * dxy + dyz * dyz + dzx * dzx + 6.0 * shear)));
            return true;
        }
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            // Codes 3 to 8 follow the order of the record, so code 6 takes s[3], the first shear
            // stress.
            value = static_cast<float>(s[static_cast<size_t>(code - 3)]);
            return true;
        case 9:
            value = static_cast<float>(principal[1]);
            return true;
        case 10:
            value = static_cast<float>(principal[2]);
            return true;
        default:
            // An unknown code, such as the 0 of an unrecognised name, leaves value untouched.
            return false;
    }
}

}  // namespace

void KBLTWF(std::int32_t point, float life, const RunEnvironment& env, const LongTermMoments& moments, float& scale,
            float& shape, float& largest_range, std::int32_t& status) {
    status = 0;
    scale = 0.0f;
    shape = 0.0f;
    largest_range = 0.0f;
    const float eps = numerics::RMCONS(4);
    // Multiplied by the root of m2 / m0 and by a probability, this gives a number of cycles in the
    // life.
    const float nc = kYearOverTwoPi * life;
    const std::int32_t nd = env.dimensions[kEnvRunDirections];
    // The smallest of the three counts, so that no sea state is read beyond the probabilities or
    // the moment tables.
    const std::int32_t seas = std::min<std::int32_t>(
        {env.dimensions[kEnvSeaStates], static_cast<std::int32_t>(env.seaProbabilities.size()), moments.seaStates});
    const std::int32_t r = moments.Reference(nd + 1, point);
    if (r < 1 || r > seas) return;
    const float pr = env.seaProbabilities[static_cast<size_t>(r - 1)];
    // The negated comparisons here and below also turn away NaN, and the outputs then stay at the
    // zeros set on entry.
    if (!(pr > 0.0f)) return;
    // A reference sea state without response, or with at most one cycle in the life, has no
    // largest amplitude: no distribution.
    const float m0r = moments.M0(r, point), m2r = moments.M2(r, point);
    if (!(m0r > kMomentFloor) || !(m2r > 0.0f)) return;
    const float nr = nc * pr * std::sqrt(m2r / m0r);
    if (!(nr > 1.0f)) return;
    // The amplitude exceeded once in nr cycles, from nr * exp(-a^2 / (2 m0r)) = 1. With m0r = 100
    // and ln(nr) = 8 it is the root of 1600, so a = 40. The logarithm is positive because nr is
    // above 1.
    const float a = std::sqrt(2.0f * m0r * std::log(nr));
    if (!std::isfinite(a)) return;

    std::array<float, kDistributionLevels> levels{}, exceedances{}, ranges{};
    // Equal steps that end at a itself: a = 40 gives 4, 8, up to 40. No level is zero.
    for (std::int32_t i = 1; i <= kDistributionLevels; ++i)
        levels[static_cast<size_t>(i - 1)] = static_cast<float>(i) * a / static_cast<float>(kDistributionLevels);
    float total = 0.0f;
    for (std::int32_t e = 1; e <= seas; ++e) {
        if (!(SeaStateDirectionProbability(env, e) >= eps)) continue;
        const float m0 = moments.M0(e, point), m2 = moments.M2(e, point);
        // Sea states without response add neither cycles nor exceedances.
        if (!(m0 > kMomentFloor)) continue;
        const float ne = m2 > 0.0f ? nc * env.seaProbabilities[static_cast<size_t>(e - 1)] * std::sqrt(m2 / m0) : 0.0f;
        if (!std::isfinite(ne)) continue;
        total += ne;
        const float sigma = std::sqrt(m0);
        for (size_t i = 0; i < levels.size(); ++i) {
            const float x = levels[i] / sigma;
            const float c = ne * std::exp(-0.5f * x * x);
            // The levels rise, so once the exponential has underflowed to zero the higher levels
            // add nothing either.
            if (c == 0.0f) break;
            exceedances[i] += c;
        }
    }
    if (!(total > 0.0f)) return;
    std::array<double, kDistributionLevels> probabilities{};
    for (size_t i = 0; i < levels.size(); ++i) {
        // Dividing by the cycles of all sea states counted makes these fractions between 0 and 1.
        // The cycles and exceedances must therefore skip the same sea states.
        probabilities[i] = static_cast<double>(exceedances[i] / total);
        // A range is twice its amplitude, so a = 40 ends the table at 80.
        ranges[i] = 2.0f * levels[i];
    }
    std::array<float, 4> parameters{};
    FITLTD(ranges, probabilities, kDistributionLevels, 0.0f, 1, parameters);
    scale = parameters[0];
    shape = parameters[1];
    largest_range = ranges.back();
}

// The spans point into the work arrays and nothing is copied. The first extent of each table is
// its row count: sea states for the moments, reference rows for MaxSeaState.
LongTermMoments CheckLoopMoments() {
    LongTermMoments moments;
    moments.m0 = RealWork(WorkArray::MomentM0);
    moments.m2 = RealWork(WorkArray::MomentM2);
    moments.seaStates = static_cast<std::int32_t>(WorkExtents(WorkArray::MomentM0)[0]);
    moments.reference = IntegerWork(WorkArray::MaxSeaState);
    moments.referenceRows = static_cast<std::int32_t>(WorkExtents(WorkArray::MaxSeaState)[0]);
    return moments;
}

std::int32_t ComponentCodeNumber(std::string_view code) {
    const std::string_view wanted = support::TrimBlankRight(code);
    for (std::int32_t i = 1; i <= 10; ++i) {
        // The components are looked up at the odd table numbers, so code 3 asks for number 5.
        // Trailing blanks do not matter in the comparison.
        std::string table, moment, component;
        if (ComponentMomentTable(2 * i - 1, table, moment, component) && support::TrimBlankRight(component) == wanted)
            return i;
    }
    return 0;
}

StaticComponentWords StaticComponentWordsOfRun() {
    const RunState& run = TheRunState();
    StaticComponentWords words;
    words.defined = run.LongTermStressesOn;
    words.count = std::clamp(run.LongTermComponentCount, 0, 10);
    for (size_t c = 0; c < words.names.size(); ++c) {
        words.names[c] = run.ComponentNames[c];
        // All ten names get a code, also those past count; KBPPOS looks only at the first count
        // entries.
        words.codes[c] = ComponentCodeNumber(run.ComponentNames[c]);
    }
    words.saveResults = run.SaveResultsFlag;
    words.vtfOnly = run.VtfOnlyFlag;
    words.vtfComponent = VtfStaticComponent();
    words.points = run.CheckPointCount;
    return words;
}

// Held for the whole program until the next call; words already gathered keep their own copy.
void SetVtfStaticComponent(std::string_view code) { VtfStaticComponent() = std::string(code); }

void KBPPOS(std::span<const float> stresses, const StaticComponentWords& words, std::span<float> table,
            std::int32_t rows, std::int32_t& status) {
    status = 0;
    // An empty range to begin with: unless a branch below widens it, nothing is written.
    std::int32_t first = 1, last = 0;
    const std::int32_t count = std::clamp(words.count, 0, static_cast<std::int32_t>(words.codes.size()));
    if (!words.defined) return;
    // The VTF-only flag is looked at first, so it wins when results are saved as well. A component
    // that is not in the definition leaves the range empty.
    if (words.vtfOnly) {
        const std::string_view wanted = support::TrimBlankRight(words.vtfComponent);
        for (std::int32_t c = 1; c <= count; ++c)
            if (support::TrimBlankRight(words.names[static_cast<size_t>(c - 1)]) == wanted) {
                // The component keeps the column it has in the definition, so the third one is
                // still written to column 3.
                first = last = c;
                break;
            }
    } else if (words.saveResults) {
        last = count;
    }
    if (last < first || rows < 1) return;
    for (std::int32_t i = 1; i <= words.points && i <= rows; ++i) {
        const auto at = static_cast<size_t>(6 * (i - 1));
        if (at + 6 > stresses.size()) break;
        std::array<double, 6> s{};
        for (size_t k = 0; k < 6; ++k) s[k] = stresses[at + k];
        std::array<double, 3> principal{};
        std::array<double, 9> cosines{};
        // Solved once per point, since the principal stresses serve all its components.
        KBPRIN(s, principal, cosines);
        for (std::int32_t c = first; c <= last; ++c) {
            // Column-major and counted in 64 bits so that a large table cannot overflow the
            // product. With 8 rows, point 3 and component 2 give 2 + 8 = 10.
            const std::int64_t cell = (i - 1) + std::int64_t{rows} * (c - 1);
            float value = 0.0f;
            if (cell < static_cast<std::int64_t>(table.size()) &&
                ComponentValue(words.codes[static_cast<size_t>(c - 1)], s, principal, value))
                table[static_cast<size_t>(cell)] = value;
        }
    }
}

void KBPPOS(std::span<const float> stresses, std::int32_t& status) {
    // The leading dimension comes from the array as allocated, so it need not equal the number of
    // check points.
    const std::int32_t rows = static_cast<std::int32_t>(WorkExtents(WorkArray::ComponentStatic)[0]);
    KBPPOS(stresses, StaticComponentWordsOfRun(), RealWork(WorkArray::ComponentStatic), rows, status);
}

}  // namespace kalbro::fatigue
