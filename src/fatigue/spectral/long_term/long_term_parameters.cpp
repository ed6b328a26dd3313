/*
 * Turns one element and result kind into a buffer of position values and passes it to the
 * installed block writer. KBLTVP picks the source through VtfSourceOf; long-term kinds go on
 * through KBLTPW or KBLTPN to LongTermParameters, where ComputeParameters fills element arrays and
 * SelectParameters copies one of them out. Those arrays are the caller's, so a pass above 1 needs
 * an earlier pass of at most 1 for the same place. Buffer, worst position and band exponent live
 * in one static state, so a call can see what earlier calls left there.
 */
#include "fatigue/spectral/long_term/long_term_parameters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "numerics/machine_constants.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

using std::size_t;

// The state of the long-term parameters of element points: the value buffer handed to the
// block writer, the worst-position word, the band exponent kept between calls, the block
// writer and, for the stand-in writer, its last call.
struct VtfLongTermState {
    VtfValueBuffer buffer;
    std::int32_t worst = 0;
    // Set to 8 by a computing pass at a probability level and only read by one at a return period,
    // whose band therefore depends on the calls before it. After a reset it is 0, which gives an
    // upper bound of 10^0 = 1.
    std::int32_t bandExponent = 0;
    VtfBlockRoutine writer = nullptr;
    VtfBlockCall last;
    std::int64_t computations = 0;
};

// Built on first use and shared by every function here; VtfLongTermReset assigns over it, so
// references to it stay valid.
VtfLongTermState& State() {
    static VtfLongTermState state;
    return state;
}

// Until the VTF export installs its block writer, the call is kept for inspection.
void KeepBlock(std::int32_t element, std::int32_t positions, std::int32_t face, float life,
               const VtfValueBuffer& buffer, std::int32_t& status) {
    // The buffer is copied because KBLTVP reuses the one it hands over for the next element.
    VtfBlockCall& last = State().last;
    last.element = element;
    last.positions = positions;
    last.face = face;
    last.life = life;
    last.buffer = buffer;
    ++last.calls;
    status = 0;
}

// Positions the buffer and the element arrays can hold.
std::int32_t BufferPositions(std::int32_t np) { return std::clamp(np, 0, kVtfBufferValues); }

// First position (from 1) of the largest of values[0..n-1]; 1 for none.
std::int32_t FirstLargest(std::span<const float> values, std::int32_t n) {
    // The shorter of n and the span limits the search, so a short array is not read past its end.
    // The strict comparison below keeps the first of equal values: {3, 7, 7} gives 2.
    const auto count = std::min<std::int64_t>(n, static_cast<std::int64_t>(values.size()));
    std::int32_t best = 1;
    for (std::int64_t i = 1; i < count; ++i)
        if (values[static_cast<size_t>(i)] > values[static_cast<size_t>(best - 1)])
            best = static_cast<std::int32_t>(i + 1);
    return best;
}

// Cell (position, place) of an element array; -1 outside.
std::int64_t Cell(const VtfElementTables& tables, std::int32_t array, std::int32_t position, std::int32_t place) {
    // Also catches the -1 that VtfLongTermArray returns for other kinds. With 8 rows, position 3
    // at place 2 is cell 2 + 8 * 1 = 10; the product is formed in 64 bits so that a large place
    // cannot overflow.
    if (array < 0 || array >= kVtfLongTermArrays || position < 1 || position > tables.rows || place < 1) return -1;
    const std::int64_t cell = (position - 1) + std::int64_t{tables.rows} * (place - 1);
    return cell < static_cast<std::int64_t>(tables.longTerm[static_cast<size_t>(array)].size()) ? cell : -1;
}

// Reads 0 for a cell outside the array, so an array that was not supplied acts as all zeros.
float ArrayValue(const VtfElementTables& tables, std::int32_t array, std::int32_t position, std::int32_t place) {
    const std::int64_t cell = Cell(tables, array, position, place);
    return cell >= 0 ? tables.longTerm[static_cast<size_t>(array)][static_cast<size_t>(cell)] : 0.0f;
}

// Takes a kind, where ArrayValue takes an array index. The tables are const, but their spans point
// to writable floats; a value without a cell is dropped silently.
void PutValue(const VtfElementTables& tables, std::int32_t kind, std::int32_t position, std::int32_t place,
              float value) {
    const std::int32_t array = VtfLongTermArray(kind);
    const std::int64_t cell = Cell(tables, array, position, place);
    if (cell >= 0) tables.longTerm[static_cast<size_t>(array)][static_cast<size_t>(cell)] = value;
}

// The eleven parameters of one position.
struct PositionParameters {
    // The zeros are what gets stored when no exceedance table can be formed. The other five stored
    // values (highest and lowest stress, peak factor, static stress, point of largest amplitude)
    // are derived later.
    float amplitude = 0.0f;
    float exceedance = 0.0f;
    float returnPeriod = 0.0f;
    float probabilityLevel = 0.0f;
    float scale = 0.0f;
    float shape = 0.0f;
};

// The computing pass over the positions of the element at `place`, Weibull or numerical fit.
void ComputeParameters(std::int32_t np, std::int32_t place, bool weibull, const VtfLongTermContext& context) {
    VtfLongTermState& st = State();
    const RunEnvironment& env = context.env;
    const VtfLongTermWords& words = context.words;
    const float tiny = numerics::RMCONS(1);
    const std::int32_t nd = env.dimensions[kEnvRunDirections];
    // Direction words are one above the row number, and the all-directions row follows the single
    // ones: with nd = 8, word 1 gives row 9 and word 4 gives row 3.
    const std::int32_t direction = words.direction <= 1 ? nd + 1 : words.direction - 1;
    const bool period_mode = words.returnPeriodLevel;
    if (!period_mode) st.bandExponent = 8;
    const float upper = std::pow(10.0f, -static_cast<float>(st.bandExponent));

    const std::int32_t n = BufferPositions(np);
    std::array<float, kVtfBufferValues> max_stress{}, amplitudes{};
    for (std::int32_t k = 1; k <= n; ++k) {
        LongTermPass pass;
        pass.direction = direction;
        pass.referenceRow = direction;
        pass.position = k;
        pass.life = words.life;
        pass.levels = words.levels;
        pass.periodBand = period_mode;
        pass.upper = upper;
        pass.lower = upper / 100.0f;
        LongTermTable table;
        PositionParameters v;
        ++st.computations;
        // On failure the position is still written below, with zero amplitude, so no values of an
        // earlier element remain in its cells.
        if (LongTermExceedanceTable(pass, env, context.moments, table)) {
            const float tm = table.meanPeriod;
            float p = 0.0f;
            if (!period_mode) {
                // Probability and return period are tied by the mean period: with tm = 8 s and
                // exponent 8, 8 / 10^-8 = 8e8 s, about 25 years.
                p = std::pow(10.0f, -words.exponent);
                v.probabilityLevel = -words.exponent;
                v.returnPeriod = tm / (kSecondsPerYear * p);
            } else {
                // The same relation solved for p. A return period that is not positive gives p =
                // 0, which both fits below turn into zero amplitude; one shorter than the mean
                // period gives p above 1, with the same result.
                p = words.returnPeriod > 0.0f ? tm / (kSecondsPerYear * words.returnPeriod) : 0.0f;
                v.probabilityLevel = p > 0.0f ? std::log10(p) : 0.0f;
                v.returnPeriod = words.returnPeriod;
            }
            if (weibull) {
                std::array<float, 4> fit{};
                FITLTD(table.levels, table.probabilities, words.levels, 0.0f, 1, fit);
                const float q = fit[0], h = fit[1];
                const float lnp = p > 0.0f ? -std::log(p) : 0.0f;
                // Inverts the Weibull exceedance p = exp(-(x/q)^h). For q = 10, h = 1 and p =
                // 10^-8, -ln p is 18.42 and the amplitude 184.2. The tests keep 1/h finite and the
                // base of the power positive.
                v.amplitude = h > tiny && lnp > 0.0f ? q * std::pow(lnp, 1.0f / h) : 0.0f;
                v.exceedance = table.total * p;
                v.scale = q;
                v.shape = h;
            } else if (p > 0.0f && p <= 1.0f) {
                LongTermNumericalRow(table, p, v.amplitude, v.exceedance, v.scale, v.shape);
                // A negative amplitude would swap the highest and lowest stress and push the peak
                // factor below 1.
                v.amplitude = std::max(0.0f, v.amplitude);
            }
        }
        const float s = context.moments.Static(k);
        float high = words.staticYes ? s + v.amplitude : v.amplitude;
        float low = words.staticYes ? s - v.amplitude : -v.amplitude;
        // Must follow the static shift, since this component stores the final highest stress as
        // its lowest too.
        if (support::TrimBlankRight(words.component) == "Seq") low = high;
        // Uses the static stress even when it is not added to the extremes: s = -50 with amplitude
        // 100 gives 1.5. Zero amplitude would divide by zero and gets 1.
        const float peak = v.amplitude != 0.0f ? 1.0f + std::fabs(s) / v.amplitude : 1.0f;
        const VtfElementTables& t = context.tables;
        PutValue(t, kVtfWeibullScale, k, place, v.scale);
        PutValue(t, kVtfWeibullShape, k, place, v.shape);
        PutValue(t, kVtfMaxStress, k, place, high);
        PutValue(t, kVtfMinStress, k, place, low);
        PutValue(t, kVtfStressAmplitude, k, place, v.amplitude);
        PutValue(t, kVtfPeakFactor, k, place, peak);
        PutValue(t, kVtfReturnPeriod, k, place, v.returnPeriod);
        PutValue(t, kVtfProbabilityLevel, k, place, v.probabilityLevel);
        PutValue(t, kVtfExceedance, k, place, v.exceedance);
        PutValue(t, kVtfStaticStress, k, place, s);
        max_stress[static_cast<size_t>(k - 1)] = high;
        amplitudes[static_cast<size_t>(k - 1)] = v.amplitude;
    }
    // The worst position goes by highest stress, the point below by amplitude, and the two can
    // differ. With static stress added, (s 100, amplitude 50) and (s 0, amplitude 80) give 150 and
    // 80: worst position 1, amplitude point 2.
    st.worst = FirstLargest(max_stress, n);
    const auto point = static_cast<float>(FirstLargest(amplitudes, n));
    // Needs its own loop, as the point is known only after all positions are done; each position
    // gets the same number.
    for (std::int32_t k = 1; k <= n; ++k) PutValue(context.tables, kVtfMaxAmplitudePoint, k, place, point);
}

// Every pass: the current kind's values into the buffer and the worst position again.
void SelectParameters(std::int32_t np, std::int32_t place, VtfValueBuffer& buffer, const VtfLongTermContext& context) {
    VtfLongTermState& st = State();
    const std::int32_t n = BufferPositions(np);
    const std::int32_t array = VtfLongTermArray(context.words.kind);
    std::array<float, kVtfBufferValues> max_stress{};
    for (std::int32_t k = 1; k <= n; ++k) {
        buffer.values[static_cast<size_t>(k - 1)] = array >= 0 ? ArrayValue(context.tables, array, k, place) : 0.0f;
        max_stress[static_cast<size_t>(k - 1)] = ArrayValue(context.tables, VtfLongTermArray(kVtfMaxStress), k, place);
    }
    // Found again from the stored stresses because, on later passes, the shared word holds the
    // result of another source or element.
    st.worst = FirstLargest(max_stress, n);
}

void LongTermParameters(std::int32_t np, std::int32_t pass, std::int32_t place, VtfValueBuffer& buffer,
                        const VtfLongTermContext& context, bool weibull, std::int32_t& status) {
    status = 0;
    // Later passes skip the statistics and depend on the arrays being unchanged since the
    // computing pass.
    if (pass <= 1) ComputeParameters(np, place, weibull, context);
    SelectParameters(np, place, buffer, context);
}

}  // namespace

VtfValueSource VtfSourceOf(std::int32_t kind) {
    switch (kind) {
        case kVtfMaxUsageFactor:
        case kVtfFatigueLife:
            return VtfValueSource::UsageFactors;
        case kVtfStressCycles:
            return VtfValueSource::StressCycles;
        case kVtfThicknessCorrection:
            return VtfValueSource::Thickness;
        case kVtfAxialKFactor:
        case kVtfBendingKFactor:
        case kVtfShearKFactor:
            return VtfValueSource::KFactor;
        case kVtfWeibullScale:
        case kVtfWeibullShape:
            return VtfValueSource::LongTerm;
        default:
            // There is no upper limit: a kind above the known ones still counts as long-term, but
            // VtfLongTermArray gives -1 for it and SelectParameters fills the buffer with zeros.
            return kind >= kVtfMaxStress ? VtfValueSource::LongTerm : VtfValueSource::Nothing;
    }
}

std::int32_t VtfLongTermArray(std::int32_t kind) {
    for (size_t a = 0; a < kVtfLongTermKinds.size(); ++a)
        if (kVtfLongTermKinds[a] == kind) return static_cast<std::int32_t>(a);
    return -1;
}

void SetVtfBlockRoutine(VtfBlockRoutine routine) { State().writer = routine; }

// Refers to the live state, so the contents change with the next call of KeepBlock and are cleared
// by a reset.
const VtfBlockCall& LastVtfBlockCall() { return State().last; }

std::int32_t VtfWorstPosition() { return State().worst; }

std::int64_t VtfLongTermComputations() { return State().computations; }

// Also drops an installed writer and zeroes the computation count and the last call.
void VtfLongTermReset() { State() = VtfLongTermState{}; }

void KBLTPW(std::int32_t np, std::int32_t pass, std::int32_t place, VtfValueBuffer& buffer,
            const VtfLongTermContext& context, std::int32_t& status) {
    LongTermParameters(np, pass, place, buffer, context, true, status);
}

void KBLTPN(std::int32_t np, std::int32_t pass, std::int32_t place, VtfValueBuffer& buffer,
            const VtfLongTermContext& context, std::int32_t& status) {
    LongTermParameters(np, pass, place, buffer, context, false, status);
}

void KBLTVP(std::int32_t element, std::int32_t np, std::int32_t face, std::int32_t pass, std::int32_t place,
            std::span<const std::int32_t> point_list, float design_life, std::span<const float> part_damage,
            std::span<const float> thickness, std::span<const float, 3> k_factors, const VtfLongTermContext& context,
            std::int32_t& status) {
    VtfLongTermState& st = State();
    VtfValueBuffer& buffer = st.buffer;
    const VtfLongTermWords& words = context.words;
    const std::int32_t n = BufferPositions(np);
    status = 0;
    const auto fill = [&](std::span<const float> values) {
        for (std::int32_t k = 1; k <= n; ++k)
            buffer.values[static_cast<size_t>(k - 1)] =
                static_cast<size_t>(k - 1) < values.size() ? values[static_cast<size_t>(k - 1)] : 0.0f;
    };
    if (words.partDamage) {
        // The worst of the element's own positions.
        fill(part_damage);
        st.worst = FirstLargest(part_damage, n);
    } else {
        // A starting value that stands for usage factors and stress cycles; the other filled
        // sources replace it, so it has to come before the switch.
        st.worst = FirstLargest(context.tables.usageFactors, n);
        const std::int32_t kind = words.kind;
        switch (VtfSourceOf(kind)) {
            case VtfValueSource::UsageFactors:
                fill(context.tables.usageFactors);
                break;
            case VtfValueSource::StressCycles:
                fill(context.tables.stressCycles);
                break;
            case VtfValueSource::Thickness:
                fill(thickness);
                st.worst = 1;
                break;
            case VtfValueSource::KFactor:
                // One factor applies to the whole element. The index relies on the axial, bending
                // and shear kinds being consecutive, in the order of k_factors.
                for (std::int32_t k = 1; k <= n; ++k)
                    buffer.values[static_cast<size_t>(k - 1)] = k_factors[static_cast<size_t>(kind - kVtfAxialKFactor)];
                st.worst = 1;
                break;
            case VtfValueSource::LongTerm: {
                const bool weibull = words.returnPeriodLevel ? words.returnPeriodWeibull : words.probabilityWeibull;
                // Kept apart from the caller's status, which reports the block writer only.
                std::int32_t lt = 0;
                if (weibull)
                    KBLTPW(np, pass, place, buffer, context, lt);
                else
                    KBLTPN(np, pass, place, buffer, context, lt);
                if (kind == kVtfMaxAmplitudePoint) {
                    // The buffer holds a position within the element as a float; it becomes the
                    // caller's element-point index. With point_list {11, 12, 13, 14}, 3.0 gives 13
                    // for every position, and a position outside the list gives 0.
                    const auto at = static_cast<std::int64_t>(std::lround(buffer.values[0]));
                    const std::int32_t point = at >= 1 && at <= static_cast<std::int64_t>(point_list.size())
                                                   ? point_list[static_cast<size_t>(at - 1)]
                                                   : 0;
                    for (std::int32_t k = 1; k <= n; ++k)
                        buffer.values[static_cast<size_t>(k - 1)] = static_cast<float>(point);
                    buffer.pointNumber = point;
                }
                break;
            }
            case VtfValueSource::Nothing:
                break;
        }
    }
    buffer.worst = st.worst;
    VtfBlockRoutine writer = st.writer != nullptr ? st.writer : &KeepBlock;
    // The writer gets a reference to the shared buffer and must copy what it wants to keep beyond
    // the next KBLTVP call. A writer that leaves status alone reports the 0 set at the start.
    writer(element, np, face, design_life, buffer, status);
}

}  // namespace kalbro::fatigue
