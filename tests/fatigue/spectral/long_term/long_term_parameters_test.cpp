// The values of one element for a VTF result block: the fatigue results of its positions, the
// K-factors and thickness corrections, and the long-term parameters computed once per export
// and selected on later passes, checked against the long-term response of the prints.
#include "fatigue/spectral/long_term/long_term_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/spectral/spectra/spectral_constants.h"
#include "fatigue/spectral/long_term_fixture.h"
#include "fatigue/spectral/message_capture.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace ts = kalbro::testing_support;

namespace {

constexpr double kYear = 31536000.0;

// Three positions of different response (position 2 the largest), one wave direction, the
// element arrays of two places in the batch.
struct ElementFixture {
    // The numbers of a sea state are wave direction, probability, m0 at positions 1 to 3, then m2
    // at positions 1 to 3. Position 2 has m0 400 and 200 against 100 and 60 at position 1, which
    // makes it the largest response in both sea states.
    ft::LongTermFixture f{
        {1.0f},
        {{1, 0.6f, {100.0f, 400.0f, 50.0f}, {4.0f, 9.0f, 3.0f}}, {1, 0.4f, {60.0f, 200.0f, 20.0f}, {3.0f, 5.0f, 2.0f}}},
        3};
    // Taken from f after its references and static stresses are set. A test that changes the
    // moments of f afterwards has to take them again, as PositionsWithoutStatistics does.
    kf::LongTermMoments moments;
    // Ten entries for an element of three positions: the tail gives a test room for values that
    // must not count as the element's.
    std::vector<float> usage{0.2f, 0.7f, 0.5f, 0, 0, 0, 0, 0, 0, 0};
    std::vector<float> cycles{1e6f, 2e6f, 3e6f};
    std::array<std::vector<float>, kf::kVtfLongTermArrays> arrays;
    kf::VtfElementTables tables;
    kf::VtfLongTermWords words;
    ElementFixture() {
        // The arguments are direction row, position and sea state. Row 2 is the row after the one
        // wave direction and stands for all directions together. Position 3 refers to sea state 2,
        // although its m0 is 20 there against 50 in sea state 1.
        f.SetReference(1, 1, 1);
        f.SetReference(1, 2, 1);
        f.SetReference(1, 3, 2);
        f.SetReference(2, 1, 1);
        f.SetReference(2, 2, 1);
        f.SetReference(2, 3, 2);
        // One positive, one negative and one zero static stress, so that maximum, minimum and peak
        // factor are checked for both signs and for the case without a static part.
        f.statics = {10.0f, -5.0f, 0.0f};
        moments = f.Moments();
        tables.usageFactors = usage;
        tables.stressCycles = cycles;
        tables.rows = 8;
        for (std::size_t a = 0; a < arrays.size(); ++a) {
            // 16 values are two places of the 8 rows set above.
            arrays[a].assign(16, 0.0f);
            tables.longTerm[a] = arrays[a];
        }
        // This life belongs to the long-term statistics. Call passes 25 as the life of the block,
        // so a mix-up of the two would show.
        words.life = 20.0f;
        // Exponent 8 asks for the amplitude at probability 1e-8, which the block reports as level
        // -8.
        words.exponent = 8.0f;
        words.levels = 20;
        words.staticYes = true;
        // With "Seq" the minimum stress would repeat the maximum; "Sxx" keeps it at static minus
        // amplitude, which the checks below rely on.
        words.component = "Sxx";
    }
    // Formed anew at each Call, so changes to words, moments or tables between two calls take
    // effect at the next one.
    kf::VtfLongTermContext Context() const { return {f.env, moments, words, tables}; }
    // The print's statistics of one position at the same level.
    kf::LongTermResponseOutput Print(std::int32_t position, bool weibull) const {
        // The print takes whole exponents and the cast drops a fraction: 7.5 would be printed at
        // level 7. Callers must therefore compare fractional exponents in some other way.
        std::vector<std::int32_t> exponents{static_cast<std::int32_t>(words.exponent)};
        kf::LongTermResponseWords w;
        w.life = words.life;
        w.levels = words.levels;
        w.exponents = exponents;
        w.probabilityWeibull = weibull;
        w.staticYes = words.staticYes;
        w.component = words.component;
        kf::LongTermResponseOutput out;
        // The third number is the direction row, 2 for all directions of this one-direction
        // fixture. One exponent is passed, so the results stand at index 0 of the output arrays.
        kf::KBLTRS({1, 0, 2, position}, f.env, moments, w, out);
        return out;
    }
};

// The computed parameters, their count and the last block call live outside the fixture and
// outlast a test. The reset before each test gives the count of exactly 3 computations its start
// from zero.
class LongTermParameters : public ::testing::Test {
protected:
    void SetUp() override {
        ts::StartMessageCapture();
        kf::VtfLongTermReset();
        kf::LongTermStatisticsReset();
    }
    void TearDown() override { kf::VtfLongTermReset(); }
};

// Element-point numbers that differ from the positions 1, 2, 3, so a result of 7 can only be the
// point of position 2 and not the position itself.
const std::vector<std::int32_t> kPoints{3, 7, 9};
// In the order axial, bending, shear, picked by kinds 8, 9 and 10.
const std::array<float, 3> kFactors{1.5f, 2.5f, 3.5f};
const std::vector<float> kThickness{1.1f, 1.2f, 1.3f};

// Runs one pass for one kind on the fixture's element. Pass 1 computes the long-term parameters
// and pass 2 selects from them, so a test must make a pass 1 call before it reads long-term kinds
// with pass 2. Without a part argument the part damage is ten zeros.
void Call(ElementFixture& e, std::int32_t kind, std::int32_t pass, std::int32_t& status,
          std::vector<float> part = std::vector<float>(10, 0.0f)) {
    e.words.kind = kind;
    // 77, 3, 2 and 25 come back from LastVtfBlockCall as element, positions, face and life.
    kf::KBLTVP(77, 3, 2, pass, 1, kPoints, 25.0f, part, kThickness, kFactors, e.Context(), status);
}

TEST_F(LongTermParameters, FatigueResultsKFactorsAndThickness) {
    struct Case {
        std::string what;
        std::int32_t kind;
        std::array<float, 3> values;
        std::int32_t worst;
    };
    // The worst position does not follow the values shown. Stress cycles are largest at position 3
    // (3e6), yet 2 is expected because its usage factor 0.7 is the largest. Thickness correction
    // and K-factors give 1, even where 1.3 at position 3 is the largest.
    const std::vector<Case> cases = {
        {"usage factors", 1, {0.2f, 0.7f, 0.5f}, 2},
        {"fatigue life takes the usage factors", 2, {0.2f, 0.7f, 0.5f}, 2},
        {"stress cycles", 3, {1e6f, 2e6f, 3e6f}, 2},
        {"thickness correction", 7, {1.1f, 1.2f, 1.3f}, 1},
        {"axial K-factor at every position", 8, {1.5f, 1.5f, 1.5f}, 1},
        {"bending K-factor", 9, {2.5f, 2.5f, 2.5f}, 1},
        {"shear K-factor", 10, {3.5f, 3.5f, 3.5f}, 1},
    };
    for (const auto& c : cases) {
        ElementFixture e;
        // Starts at 9 so that the expected 0 must have been written by the call.
        std::int32_t status = 9;
        Call(e, c.kind, 1, status);
        const kf::VtfBlockCall& block = kf::LastVtfBlockCall();
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_EQ(block.element, 77) << c.what;
        EXPECT_EQ(block.positions, 3) << c.what;
        EXPECT_EQ(block.face, 2) << c.what;
        EXPECT_EQ(block.life, 25.0f) << c.what;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(block.buffer.values[k], c.values[k]) << c.what << " position " << k;
        EXPECT_EQ(block.buffer.worst, c.worst) << c.what;
        EXPECT_EQ(kf::VtfWorstPosition(), c.worst) << c.what;
    }
}

TEST_F(LongTermParameters, WorstPositionLooksAtTheElementsPositionsOnly) {
    struct Case {
        std::string what;
        bool partDamage;
        std::vector<float> part;
        std::vector<float> usage;
        std::int32_t worst;
    };
    // A search over the whole usage array of the last case would find 3.0 at index 4 and answer 5;
    // over three positions the largest is 0.5 at position 3.
    const std::vector<Case> cases = {
        {"part damage: a larger value past the positions is not the element's",
         true,
         {0.1f, 0.4f, 0.3f, 0.9f, 0.95f, 0.99f, 0, 0, 0, 0},
         {0.2f, 0.7f, 0.5f, 0, 0, 0, 0, 0, 0, 0},
         2},
        {"part damage: ties go to the first", true, {0.4f, 0.4f, 0.1f, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 1},
        {"usage factors: a larger value past the positions is not the element's",
         false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0.2f, 0.1f, 0.5f, 2.0f, 3.0f, 0, 0, 0, 0, 0},
         3},
    };
    for (const auto& c : cases) {
        ElementFixture e;
        e.usage = c.usage;
        // The tables were set from the default usage in the constructor, so they have to be set
        // again after the vector is replaced, whose length may also differ.
        e.tables.usageFactors = e.usage;
        e.words.partDamage = c.partDamage;
        std::int32_t status = 9;
        Call(e, 1, 1, status, c.part);
        const kf::VtfBlockCall& block = kf::LastVtfBlockCall();
        EXPECT_EQ(block.buffer.worst, c.worst) << c.what;
        EXPECT_EQ(kf::VtfWorstPosition(), c.worst) << c.what;
        // With part damage on, kind 1 shows the part damages in place of the usage factors.
        if (c.partDamage) {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(block.buffer.values[k], c.part[k]) << c.what;
        }
    }
}

TEST_F(LongTermParameters, OneComputingPassServesEveryLongTermKind) {
    ElementFixture e;
    std::int32_t status = 9;
    Call(e, kf::kVtfMaxStress, 1, status);
    const std::int64_t computed = kf::VtfLongTermComputations();
    // One computation for each of the three positions, whatever kind the computing pass asked for.
    EXPECT_EQ(computed, 3);
    // Indexed by the kind number itself, so the checks below can name the kind they read.
    std::array<std::array<float, 3>, 27> values{};
    for (std::int32_t kind : kf::kVtfLongTermKinds) {
        Call(e, kind, 2, status);
        for (int k = 0; k < 3; ++k) values[kind][k] = kf::LastVtfBlockCall().buffer.values[k];
    }
    EXPECT_EQ(kf::VtfLongTermComputations(), computed) << "later passes compute nothing";
    for (std::int32_t k = 1; k <= 3; ++k) {
        const std::string where = "position " + std::to_string(k);
        const auto print = e.Print(k, true);
        const float a = values[kf::kVtfStressAmplitude][k - 1];
        // The amplitude is compared with a relative tolerance of 1e-5, while the other fitted
        // values must agree to a few units in the last place.
        EXPECT_NEAR(a, print.amplitude[0], 1e-5 * print.amplitude[0]) << where;
        EXPECT_FLOAT_EQ(values[kf::kVtfWeibullScale][k - 1], print.scale[0]) << where;
        EXPECT_FLOAT_EQ(values[kf::kVtfWeibullShape][k - 1], print.shape[0]) << where;
        EXPECT_FLOAT_EQ(values[kf::kVtfExceedance][k - 1], print.exceedance[0]) << where;
        EXPECT_FLOAT_EQ(values[kf::kVtfReturnPeriod][k - 1], print.returnPeriod[0]) << where;
        EXPECT_EQ(values[kf::kVtfProbabilityLevel][k - 1], -8.0f) << where;
        const float s = e.f.statics[k - 1];
        EXPECT_FLOAT_EQ(values[kf::kVtfMaxStress][k - 1], s + a) << where;
        EXPECT_FLOAT_EQ(values[kf::kVtfMinStress][k - 1], s - a) << where;
        // The peak factor uses the size of the static stress: position 2 with -5 gives 1 + 5/a,
        // and position 3 with 0 gives exactly 1.
        EXPECT_FLOAT_EQ(values[kf::kVtfPeakFactor][k - 1], 1.0f + std::fabs(s) / a) << where;
        EXPECT_EQ(values[kf::kVtfStaticStress][k - 1], s) << where;
        // Position 2 responds most: its element-point index goes to every position.
        EXPECT_EQ(values[kf::kVtfMaxAmplitudePoint][k - 1], 7.0f) << where;
    }
    // The point number stored beside the values is the same one: kPoints holds 7 at position 2.
    EXPECT_EQ(kf::LastVtfBlockCall().buffer.pointNumber, 7);
    // The worst position has the largest MAX STRESS.
    EXPECT_EQ(kf::VtfWorstPosition(), 2);
}

TEST_F(LongTermParameters, NumericalFitAgreesWithThePrint) {
    // The probability levels around the table: inside it, in its top interval and beyond it, and
    // above its first level (p = 1).
    const std::vector<float> exponents{0.0f, 3.0f, 7.5f, 8.0f, 9.0f, 12.0f};
    for (float x : exponents) {
        ElementFixture e;
        e.words.exponent = x;
        e.words.probabilityWeibull = false;
        std::int32_t status = 9;
        // Nothing computed for the previous exponent may serve the next one.
        kf::VtfLongTermReset();
        for (std::int32_t k = 1; k <= 3; ++k) {
            std::vector<std::int32_t> levels{static_cast<std::int32_t>(x)};
            // 7.5 becomes 7 and differs, so that exponent is passed over here.
            if (float(levels[0]) != x) continue;  // the print takes whole exponents
            Call(e, kf::kVtfStressAmplitude, 1, status);
            const auto print = e.Print(k, false);
            const float vtf = kf::LastVtfBlockCall().buffer.values[k - 1];
            // Where the numerical fit of the print goes below zero, the block is expected to hold
            // 0.
            EXPECT_FLOAT_EQ(vtf, std::max(0.0f, print.amplitude[0])) << "exponent " << x << " position " << k;
            // Pass 2 reads the exceedance that belongs to the amplitude computed just above.
            Call(e, kf::kVtfExceedance, 2, status);
            EXPECT_FLOAT_EQ(kf::LastVtfBlockCall().buffer.values[k - 1], print.exceedance[0])
                << "exponent " << x << " position " << k;
        }
    }
}

TEST_F(LongTermParameters, NumericalFitInterpolatesBetweenTheTwoTopLevels) {
    // With the numerical fit, probabilities between the two top levels give amplitudes between
    // them (not the top level's), and rarer ones above the top level.
    ElementFixture e;
    e.words.probabilityWeibull = false;
    std::vector<float> amplitudes;
    // Rising exponents are falling probabilities, from 10^-7.2 to 1e-10, so the amplitudes must
    // rise from entry to entry.
    for (float x : {7.2f, 7.6f, 8.0f, 9.0f, 10.0f}) {
        e.words.exponent = x;
        std::int32_t status = 0;
        // Pass 1 each time: pass 2 would repeat the values of the exponent before.
        Call(e, kf::kVtfStressAmplitude, 1, status);
        amplitudes.push_back(kf::LastVtfBlockCall().buffer.values[0]);
    }
    // Strictly greater, because amplitudes held at the top level would come out equal.
    for (std::size_t i = 1; i < amplitudes.size(); ++i) EXPECT_GT(amplitudes[i], amplitudes[i - 1]) << i;
}

TEST_F(LongTermParameters, ProbabilityLevelOfTheReturnPeriod) {
    ElementFixture e;
    // The probability now follows from the return period of 100 years and no longer from the
    // exponent 8.
    e.words.returnPeriodLevel = true;
    e.words.returnPeriod = 100.0f;
    std::int32_t status = 0;
    Call(e, kf::kVtfProbabilityLevel, 1, status);
    for (std::int32_t k = 1; k <= 3; ++k) {
        // Tm of the counted sea states at position k.
        double z = 0;
        for (std::int32_t j = 1; j <= 2; ++j) {
            const double m0 = e.moments.M0(j, k), m2 = e.moments.M2(j, k);
            // The mean crossing rate weighs sqrt(m2/m0)/2pi with the probability of the sea state.
            // At position 1 it is (0.6 * 0.2 + 0.4 * 0.2236) / 6.2832 = 0.03333 per second, so Tm
            // is about 30 s.
            z += e.f.env.seaProbabilities[j - 1] * std::sqrt(m2 / m0) / 6.283185307179586;
        }
        // 3.1536e9 is 100 years in seconds. With Tm of 30 s position 1 gets log10(30 / 3.1536e9),
        // about -8.02.
        EXPECT_NEAR(kf::LastVtfBlockCall().buffer.values[k - 1], std::log10(1.0 / z / 3.1536e9), 1e-5) << k;
    }
    Call(e, kf::kVtfReturnPeriod, 2, status);
    for (std::int32_t k = 1; k <= 3; ++k) EXPECT_EQ(kf::LastVtfBlockCall().buffer.values[k - 1], 100.0f);
}

TEST_F(LongTermParameters, PositionsWithoutStatistics) {
    ElementFixture e;
    // Without m0 no sea state responds at these positions, so there is no amplitude to compute;
    // the static stress is what remains.
    e.f.m0.assign(e.f.m0.size(), 0.0f);
    e.f.statics = {4.0f, 4.0f, 4.0f};
    e.moments = e.f.Moments();
    std::int32_t status = 0;
    std::array<std::array<float, 3>, 27> values{};
    for (std::int32_t kind : kf::kVtfLongTermKinds) {
        // The Weibull scale is the kind called with pass 1; the other kinds select with pass 2.
        Call(e, kind, kind == kf::kVtfWeibullScale ? 1 : 2, status);
        for (int k = 0; k < 3; ++k) values[kind][k] = kf::LastVtfBlockCall().buffer.values[k];
    }
    for (int k = 0; k < 3; ++k) {
        for (std::int32_t kind : {kf::kVtfStressAmplitude, kf::kVtfExceedance, kf::kVtfReturnPeriod,
                                  kf::kVtfProbabilityLevel, kf::kVtfWeibullScale, kf::kVtfWeibullShape})
            EXPECT_EQ(values[kind][k], 0.0f) << kind;
        // With amplitude 0, maximum and minimum both fall back to the static 4. The peak factor
        // must be 1 here, since 1 + 4/0 has no finite value.
        EXPECT_EQ(values[kf::kVtfMaxStress][k], 4.0f);
        EXPECT_EQ(values[kf::kVtfMinStress][k], 4.0f);
        EXPECT_EQ(values[kf::kVtfPeakFactor][k], 1.0f);
    }
    // Equal MAX STRESS everywhere: worst position 1.
    EXPECT_EQ(kf::VtfWorstPosition(), 1);
}

TEST_F(LongTermParameters, KindsWithoutValues) {
    ElementFixture e;
    std::int32_t status = 0;
    // Fills the buffer with the usage factors, which the kinds without a source must then leave
    // standing.
    Call(e, 1, 1, status);
    for (std::int32_t kind : {6, 11, 14, 17}) {
        Call(e, kind, 1, status);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(kf::LastVtfBlockCall().buffer.values[k], e.usage[k]) << "kind " << kind << " keeps the buffer";
    }
    // Kind 30 behaves differently from the kinds above: it clears the values to zero.
    Call(e, 30, 1, status);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(kf::LastVtfBlockCall().buffer.values[k], 0.0f) << "kind 30";
}

// Counted outside the writer, because a plain function handed over by its address carries no state
// of its own.
std::int32_t g_writerCalls = 0;
// Stands in for the block writer: it writes nothing and reports -1, which KBLTVP has to hand back
// to its caller.
void FailingWriter(std::int32_t, std::int32_t, std::int32_t, float, const kf::VtfValueBuffer&, std::int32_t& status) {
    ++g_writerCalls;
    status = -1;
}

TEST_F(LongTermParameters, TheBlockWritersStatusIsReturned) {
    ElementFixture e;
    kf::SetVtfBlockRoutine(&FailingWriter);
    std::int32_t status = 0;
    Call(e, 1, 1, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(g_writerCalls, 1);
    // Zero calls in the record show that the installed writer took the place of the recording one
    // and did not run beside it.
    EXPECT_EQ(kf::LastVtfBlockCall().calls, 0);
}

TEST_F(LongTermParameters, KindSources) {
    EXPECT_EQ(kf::VtfSourceOf(1), kf::VtfValueSource::UsageFactors);
    EXPECT_EQ(kf::VtfSourceOf(3), kf::VtfValueSource::StressCycles);
    EXPECT_EQ(kf::VtfSourceOf(7), kf::VtfValueSource::Thickness);
    EXPECT_EQ(kf::VtfSourceOf(9), kf::VtfValueSource::KFactor);
    for (std::int32_t kind : {4, 5, 18, 22, 26, 27}) EXPECT_EQ(kf::VtfSourceOf(kind), kf::VtfValueSource::LongTerm);
    for (std::int32_t kind : {0, 6, 11, 17}) EXPECT_EQ(kf::VtfSourceOf(kind), kf::VtfValueSource::Nothing);
    // The array number of a long-term kind is its place in kVtfLongTermKinds, so reordering that
    // list also moves the values between the element arrays. Kinds without an array give -1.
    for (std::size_t a = 0; a < kf::kVtfLongTermKinds.size(); ++a)
        EXPECT_EQ(kf::VtfLongTermArray(kf::kVtfLongTermKinds[a]), static_cast<std::int32_t>(a));
    EXPECT_EQ(kf::VtfLongTermArray(1), -1);
}

}  // namespace
