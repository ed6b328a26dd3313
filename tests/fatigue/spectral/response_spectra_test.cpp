// The response moments of a check point: closed forms of a constant transfer function under
// gamma-family spectra, the numerical way against the exact integral, the directions and slots
// of long- and short-crested seas, long-term components, the negative-moment redo with its
// listing, bad transfer amplitudes, forward speed with its encounter grid, the HSDP sea states
// with their own spectrum functions, the prepared weights against the term-by-term integration,
// and the moments of a sea state with the damage that follows from them.
#include "fatigue/spectral/response_spectra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/grid_spectra.h"
#include "fatigue/spectral/short_term_damage.h"
#include "fatigue/spectral/spectra/spectral_constants.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "gamma_tables.h"
#include "numerics/numerical_library.h"

namespace kf = kalbro::fatigue;
namespace et = kalbro::environment::testing;
namespace ts = kalbro::testing_support;

namespace {

// One environment spectrum: gamma form A w^-q exp(-B w^-r) for Hs = 1 and period tz; numerical
// spectra keep their ordinates but no gamma data (r = 0 marks them).
struct Shape {
    double q = 5.0, r = 4.0;
    double tz = 8.0;
    bool gamma = true;
    bool hsdp = false;
};

// The environment of a test and the work tables of one check point.
struct CheckPoint {
    kf::RunEnvironment env;
    std::int32_t nf = 0, nsw = kf::kGridPoints, ndir = 0, nspec = 0;
    std::vector<float> transfer, components;
    std::vector<float> amplitudes, encounter, spectrum, moments, spectra, hsdp;
    std::vector<double> squared, coefficients;
    std::vector<float> directionFrequencies;
    kf::MomentWeights weights;

    CheckPoint(const std::vector<float>& frequencies, const std::vector<float>& probabilities,
               const std::vector<Shape>& shapes) {
        nf = static_cast<std::int32_t>(frequencies.size());
        ndir = static_cast<std::int32_t>(probabilities.size());
        nspec = static_cast<std::int32_t>(shapes.size());
        env.dimensions[kf::kEnvFrequencies] = nf;
        env.dimensions[kf::kEnvGridPoints] = nsw;
        env.dimensions[kf::kEnvDirections] = ndir;
        env.dimensions[kf::kEnvCombinations] = nspec;
        env.probabilities = probabilities;
        env.frequencies = frequencies;
        env.frequenciesDouble = {0.0};
        for (float f : frequencies) env.frequenciesDouble.push_back(f);
        env.gridStep = (frequencies.back() - frequencies.front()) / float(nsw - 1);
        for (int i = 0; i < nsw; ++i) env.grid.push_back(frequencies.front() + env.gridStep * float(i));
        env.grid.back() = frequencies.back();
        const std::vector<double> omega(env.frequenciesDouble.begin() + 1, env.frequenciesDouble.end());
        for (const Shape& s : shapes) {
            double a = 0.0, b = 0.0;
            kf::WVGAMC(s.tz, s.q, s.r, a, b);
            env.gammaA.push_back(s.gamma ? s.q : 0.0);
            env.gammaB.push_back(s.gamma ? s.r : 0.0);
            env.gammaConstants.push_back({a, b});
            env.gammaTables.push_back(s.gamma ? ts::FillGammaTables(2, s.q, s.r, b, omega) : kf::GammaTables{});
            std::vector<float> ord(nsw, 0.0f);
            if (!s.hsdp) kf::WVGAMS(nsw, env.grid, 1.0f, float(s.tz), float(s.q), float(s.r), ord);
            env.ordinates.insert(env.ordinates.end(), ord.begin(), ord.end());
            env.markers.push_back(s.hsdp ? "HSDP    " : "        ");
            env.spectrumNames.push_back("GAMMA   ");
        }
        env.combinationSeaStates.assign(nspec, {});
        transfer.assign(nf * ndir, 0.0f);
        components.assign(nf * ndir * 2, 0.0f);
        amplitudes.assign(nf, 0.0f);
        encounter.assign(nsw, std::nanf(""));
        spectrum.assign(nsw, 0.0f);
        moments.assign(5 * nspec * ndir, -7.0f);
        spectra.assign(nsw * nspec * ndir, 0.0f);
        hsdp.assign(5 * 7500 * 36, -7.0f);
        squared.assign(nf + 1, 0.0);
        coefficients.assign(4 * (nf + 2), 0.0);
        directionFrequencies.assign(nf * ndir, 0.0f);
        for (int d = 0; d < ndir; ++d)
            for (int f = 0; f < nf; ++f) directionFrequencies[f + nf * d] = frequencies[f];
    }
    kf::SpectralWork Work() { return {amplitudes, squared, coefficients, encounter, spectrum, moments, spectra, hsdp}; }
    // The same amplitude at every frequency of a slot.
    void Constant(int slot, float h) {
        for (int f = 0; f < nf; ++f) transfer[f + nf * (slot - 1)] = h;
    }
    const float* Moments(int j, int d) const { return moments.data() + kf::MomentAt(0, j, d, nspec); }
    const float* Hsdp(int e, int d) const { return hsdp.data() + kf::HsdpMomentAt(0, e, d); }
    kf::ResponseSpectraRun Words(bool fast = false, bool speed = false) {
        return kf::ResponseSpectraRun{
            .environment = env,
            .fatigue = {transfer, nf, ndir, 1, 1},
            .components = {components, nf, ndir, 1, 2},
            .forward_speed = speed,
            .direction_frequencies = directionFrequencies,
            .weights = fast ? &weights : nullptr,
            .work = Work(),
        };
    }
    kf::ResponseSpectraOutput Compute(const kf::ResponseSpectraInput& in, bool fast = false, bool speed = false) {
        if (fast) {
            EXPECT_EQ(kf::PrepareMomentWeights(env, weights), 0);
        }
        kf::ResponseSpectraOutput out;
        kf::KBRSPM(Words(fast, speed), in, out);
        return out;
    }
};

std::vector<float> Geometric(float first, float last, int n) {
    std::vector<float> f(n);
    for (int i = 0; i < n; ++i) f[i] = float(first * std::pow(double(last) / first, double(i) / (n - 1)));
    return f;
}

std::vector<float> Linear(float first, float last, int n) {
    std::vector<float> f(n);
    for (int i = 0; i < n; ++i) f[i] = first + (last - first) * float(i) / float(n - 1);
    return f;
}

double Relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

class ResponseSpectra : public ::testing::Test {
protected:
    void SetUp() override {
        et::FreshProgram();
        et::Messages::Install();
        et::ModelOptions options;
        options.installLibrary = false;
        ASSERT_EQ(et::CreateModel(temp.File("model.mdb"), options), 0) << et::Messages::Text();
        et::CreateSuperelementDirectory(2);
        et::Messages::Clear();
        kf::ResetNegativeMomentWarning();
        kf::SetEqualFrequenciesFlag(false);
    }
    void TearDown() override { et::CloseModel(); }
    et::TempDir temp;
};

// A constant transfer function h: m_k = h^2 (A/r) B^(-(q-1-k)/r) Gamma((q-1-k)/r), tail
// included. The ordinates below the third frequency are negligible; beyond the last frequency
// the interpolated tail falls off instead of staying at h^2, so each case takes a last
// frequency where the part of the spectrum beyond it, of relative size (B w_N^-r)^((q-1-k)/r),
// is below the tolerance (and B w_N^-r well above the rounding of the tail's gamma differences).
// Pierson-Moskowitz falls off as w^-5 only: its m0 can be held to 1e-5 (and to 1e-4 with a
// last frequency of 20 rad/s, where the tail's lower incomplete gamma values are tiny).
TEST_F(ResponseSpectra, ConstantTransferFunctionGivesTheClosedFormByGammaIntegration) {
    struct Case {
        const char* what;
        Shape shape;
        float last;
        std::vector<int> orders;
        double tolerance;
    };
    const Case cases[] = {
        {"Pierson-Moskowitz", {5.0, 4.0, 8.0}, 10.5f, {0}, 1e-5},
        {"Pierson-Moskowitz, short period", {5.0, 4.0, 5.0}, 16.0f, {0}, 1e-5},
        // The last frequency far in the tail: the tail's part below it is tiny beside its
        // coefficient, which a difference of nearly equal gamma values would not give.
        {"Pierson-Moskowitz, last frequency 20 rad/s", {5.0, 4.0, 8.0}, 20.0f, {0}, 1e-4},
        {"general gamma", {12.0, 4.0, 7.0}, 8.0f, {0, 1, 2, 4}, 1e-6},
        {"general gamma, r = 5", {14.0, 5.0, 8.0}, 5.0f, {0, 1, 2, 4}, 1e-6},
    };
    const float h = 2.0f;
    for (bool fast : {false, true})
        for (const Case& c : cases) {
            CheckPoint run(Geometric(0.1f, c.last, 30), {1.0f}, {c.shape});
            run.Constant(1, h);
            const auto out = run.Compute({}, fast);
            EXPECT_EQ(out.status, 0);
            EXPECT_TRUE(et::Messages::Lines().empty()) << et::Messages::Text();
            const auto [a, b] = run.env.gammaConstants[0];
            const double q = c.shape.q, r = c.shape.r;
            for (int k : c.orders) {
                const double s = (q - 1.0 - k) / r;
                const double expected = double(h) * h * (a / r) * std::pow(b, -s) * std::tgamma(s);
                EXPECT_LT(Relative(run.Moments(1, 1)[k], expected), c.tolerance)
                    << c.what << " m" << k << (fast ? " (weights)" : "") << ": " << run.Moments(1, 1)[k] << " against "
                    << expected;
            }
            EXPECT_EQ(run.Moments(1, 1)[3], 0.0f);
            // Wave height 1: m0 = Hs^2/16.
            EXPECT_LT(Relative(run.Moments(1, 1)[0], h * h / 16.0), c.tolerance);
        }
}

// The numerical way: the trapezoidal rule over the 201 grid points against the exact
// integral over the frequency range, (A/r) B^-s (Gamma(s, B w_N^-r) - Gamma(s, B w_1^-r)).
TEST_F(ResponseSpectra, NumericalWayAgreesWithTheExactIntegralWithinTheTrapezoidError) {
    for (bool numericalOnly : {false, true}) {
        Shape shape{5.0, 4.0, 8.0};
        shape.gamma = numericalOnly;  // a gamma spectrum sent the numerical way, or one without gamma data
        CheckPoint run(Linear(0.2f, 3.0f, 30), {1.0f}, {shape, {9.0, 4.0, 6.0}});
        run.Constant(1, 1.5f);
        const auto out = run.Compute({.numerical_only = numericalOnly});
        EXPECT_EQ(out.status, 0);
        for (int j = 1; j <= (numericalOnly ? 2 : 1); ++j) {
            const double q = j == 1 ? 5.0 : 9.0, r = 4.0;
            const auto [a, b] = run.env.gammaConstants[j - 1];
            for (int k : {0, 1, 2, 4}) {
                const double s = (q - 1.0 - k) / r;
                const double exact = 2.25 * (a / r) * std::pow(b, -s) *
                                     (kalbro::numerics::DGAMIC(s, b * std::pow(3.0, -r)) -
                                      kalbro::numerics::DGAMIC(s, b * std::pow(0.2, -r)));
                // The grid step is 0.014: the trapezoid error is some 1e-4 of the moment.
                EXPECT_LT(Relative(run.Moments(j, 1)[k], exact), 2e-3) << j << " m" << k;
            }
            // The response spectrum table holds h^2 times the ordinates.
            for (int g = 0; g < run.nsw; g += 20)
                EXPECT_FLOAT_EQ(run.spectra[g + run.nsw * (j - 1)], 2.25f * run.env.ordinates[g + run.nsw * (j - 1)]);
        }
    }
}

TEST_F(ResponseSpectra, UnitTransferFunctionGivesHsSquaredOverSixteenPerSeaState) {
    CheckPoint run(Geometric(0.1f, 10.5f, 30), {0.5f, 0.5f}, {{5.0, 4.0, 8.0}});
    run.Constant(1, 1.0f);
    run.Constant(2, 1.0f);
    run.env.weights = {1.0f, 0.0f, 0.3f, 0.7f};  // pair 1 long-crested, pair 2 spread
    run.env.runNumbers = {1, 2};
    run.env.seaCombinations = {1, 1, 1};
    run.env.seaPairs = {1, 1, 2};
    run.env.seaDirections = {1, 1, 1};
    run.env.seaHeights = {2.0f, 5.0f, 3.0f};
    run.env.dimensions[kf::kEnvSeaStates] = 3;
    EXPECT_EQ(run.Compute({}).status, 0);
    kf::DirectionalMomentsRun words{.environment = run.env, .response_spectrum = false, .work = run.Work()};
    struct Case {
        int sea;
        double m0;
    };
    const Case cases[] = {{1, 4.0 / 16.0}, {2, 25.0 / 16.0}, {3, (0.3 + 0.7) * 9.0 / 16.0}};
    for (const Case& c : cases) {
        kf::DirectionalMomentsOutput out;
        kf::KBMDIR(words, {.sea_state = c.sea}, out);
        EXPECT_LT(Relative(out.m0, c.m0), 1e-5) << c.sea;
    }
}

TEST_F(ResponseSpectra, LongCrestedSeaSkipsDirectionsWithoutProbability) {
    CheckPoint run(Geometric(0.1f, 10.5f, 30), {0.5f, 0.0f, 0.5f}, {{5.0, 4.0, 8.0}});
    run.Constant(1, 1.0f);
    run.Constant(2, 3.0f);
    run.Constant(3, 5.0f);
    run.Compute({});
    EXPECT_NEAR(run.Moments(1, 1)[0], 1.0 / 16.0, 1e-6);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(run.Moments(1, 2)[k], 0.0f);
    EXPECT_NEAR(run.Moments(1, 3)[0], 9.0 / 16.0, 1e-5);  // direction 3 takes slot 2
    // In a short-crested sea every direction is processed, also the one of probability 0.
    run.Compute({.short_crested = true});
    EXPECT_NEAR(run.Moments(1, 2)[0], 9.0 / 16.0, 1e-5);
    EXPECT_NEAR(run.Moments(1, 3)[0], 25.0 / 16.0, 2e-5);
}

TEST_F(ResponseSpectra, LongTermComponentHasOnlyM0AndM2ByGammaIntegration) {
    CheckPoint run(Linear(0.2f, 3.0f, 30), {1.0f}, {{9.0, 4.0, 7.0}, {9.0, 4.0, 7.0, false}});
    for (int f = 0; f < run.nf; ++f) run.components[f + run.nf * 1] = 2.0f;  // component 2, slot 1
    run.Compute({.component = 2});
    EXPECT_GT(run.Moments(1, 1)[0], 0.0f);
    EXPECT_GT(run.Moments(1, 1)[2], 0.0f);
    EXPECT_EQ(run.Moments(1, 1)[1], 0.0f);
    EXPECT_EQ(run.Moments(1, 1)[4], 0.0f);
    for (int k : {0, 1, 2, 4}) EXPECT_GT(run.Moments(2, 1)[k], 0.0f) << k;  // numerical: all four
    EXPECT_NEAR(run.Moments(1, 1)[0], run.Moments(2, 1)[0], 2e-3 * run.Moments(2, 1)[0]);
}

// A single peak of the transfer function where the spectrum is still tiny: the quadratic
// pieces dip below zero where the spectrum is large, so m0 comes out negative and the spectrum
// is integrated again with straight pieces. The listing is shown once per program run.
TEST_F(ResponseSpectra, NegativeMomentsAreRedoneLinearlyWithOneListingPerProgram) {
    CheckPoint run({0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, {1.0f}, {{5.0, 4.0, 8.0}});
    run.transfer[1] = 1.0f;
    const std::vector<std::string> golden = {
        "",
        "WARNING!! Negative spectral moments encountered when using quadratic",
        "interpolation of wave spectrum. Spectral moments recalculated with linear",
        "interpolation. Check for large abrupt changes in spectrum.",
        "Current wave spectrum (unit wave loads):",
        "Frequency    Principal stress",
        "----------   ----------------",
        " 1   0.2000   0.0000E+00",
        " 2   0.3000   1.0000E+00",
        " 3   0.4000   0.0000E+00",
        " 4   0.5000   0.0000E+00",
        " 5   0.6000   0.0000E+00",
        " 6   0.7000   0.0000E+00",
    };
    for (bool fast : {false, true}) {
        kf::ResetNegativeMomentWarning();
        et::Messages::Clear();
        run.Compute({}, fast);
        EXPECT_EQ(et::Messages::Lines(), golden) << et::Messages::Text();
        // Linear pieces: all moments are positive.
        for (int k : {0, 1, 2, 4}) EXPECT_GT(run.Moments(1, 1)[k], 0.0f) << k;
        // The redo against the linear weights alone.
        double m0 = 0.0;
        kf::MomentWeights w;
        kf::PrepareMomentWeights(run.env, w);
        const auto row = w.Row(1, 1, 0);
        m0 = row[1];
        EXPECT_LT(Relative(run.Moments(1, 1)[0], m0), 1e-6);
        EXPECT_LT(w.Row(1, 2, 0)[1], 0.0);  // the quadratic weight of the peak is negative
        // Later events in the same program are silent.
        et::Messages::Clear();
        run.Compute({}, fast);
        EXPECT_TRUE(et::Messages::Lines().empty()) << et::Messages::Text();
    }
}

TEST_F(ResponseSpectra, NotANumberInTheTransferFunctionIsReportedAndStoresNoMoments) {
    for (float bad : {std::nanf(""), INFINITY, 3e20f}) {
        CheckPoint run(Geometric(0.1f, 10.5f, 30), {0.5f, 0.5f}, {{5.0, 4.0, 8.0}, {5.0, 4.0, 6.0, false}});
        run.Constant(1, 1.0f);
        run.Constant(2, 1.0f);
        run.transfer[run.nf + 4] = bad;
        et::Messages::Clear();
        const auto out = run.Compute({});
        EXPECT_EQ(out.status, 1);
        EXPECT_TRUE(et::Messages::Has("Transfer function of check point   1 is not a number")) << et::Messages::Text();
        EXPECT_TRUE(et::Messages::Has("at frequency number   5 of wave direction   2"));
        for (float m : run.moments) EXPECT_EQ(m, 0.0f);
    }
}

// With forward speed the numerical spectra of a direction take the powers of frequency from
// its encounter frequencies, also when its first spectrum is of the gamma family.
TEST_F(ResponseSpectra, ForwardSpeedBuildsTheEncounterGridForNumericalSpectra) {
    const std::vector<float> freq = Linear(0.2f, 3.0f, 30);
    CheckPoint mixed(freq, {1.0f}, {{5.0, 4.0, 8.0}, {5.0, 4.0, 8.0, false}});
    CheckPoint numerical(freq, {1.0f}, {{5.0, 4.0, 8.0, false}, {5.0, 4.0, 8.0}});
    for (CheckPoint* r : {&mixed, &numerical}) {
        r->Constant(1, 1.0f);
        for (int f = 0; f < r->nf; ++f) r->directionFrequencies[f] = 1.25f * freq[f];
    }
    kf::ResponseSpectraOutput out;
    kf::KBRSPM(mixed.Words(false, true), {}, out);
    EXPECT_TRUE(out.speed_warning_given);
    EXPECT_TRUE(et::Messages::Has("Warning: Forward speed is not supported with gamma integration."))
        << et::Messages::Text();
    // The flag of the loop keeps the warning from coming again.
    et::Messages::Clear();
    kf::KBRSPM(mixed.Words(false, true), {}, out);
    EXPECT_TRUE(et::Messages::Lines().empty());
    kf::ResponseSpectraOutput other;
    kf::KBRSPM(numerical.Words(false, true), {}, other);
    EXPECT_FALSE(other.speed_warning_given);
    for (int k : {0, 1, 2, 4}) {
        EXPECT_TRUE(std::isfinite(mixed.Moments(2, 1)[k]));
        EXPECT_EQ(mixed.Moments(2, 1)[k], numerical.Moments(1, 1)[k]) << k;
    }
    // Every spectrum sent the numerical way: the warning still comes for a gamma-family first
    // spectrum, and the gamma spectrum now uses the encounter frequencies too.
    et::Messages::Clear();
    kf::ResponseSpectraOutput all;
    kf::KBRSPM(mixed.Words(false, true), {.numerical_only = true}, all);
    EXPECT_TRUE(all.speed_warning_given);
    EXPECT_TRUE(et::Messages::Has("Warning: Forward speed is not supported with gamma integration."));
    EXPECT_EQ(mixed.Moments(1, 1)[2], mixed.Moments(2, 1)[2]);
    // The powers come from the encounter frequencies: m2 is 1.25^2 times that of the grid.
    kf::KBRSPM(numerical.Words(false, false), {}, other);
    EXPECT_NEAR(mixed.Moments(2, 1)[2], 1.5625f * numerical.Moments(1, 1)[2], 1e-5 * mixed.Moments(2, 1)[2]);
}

TEST_F(ResponseSpectra, HsdpSeaStatesTakeTheMomentsOfTheirOwnSpectrumFunctions) {
    const std::vector<float> freq = Linear(0.2f, 3.0f, 30);
    Shape own{5.0, 4.0, 8.0, false, true};
    CheckPoint run(freq, {0.5f, 0.0f, 0.5f}, {{5.0, 4.0, 8.0}, own});
    run.Constant(1, 1.0f);
    run.Constant(2, 2.0f);
    run.env.combinationSeaStates[1] = {2, 3, 4};
    run.env.seaFunctions = {"        ", "L4_2    ", "L4_3    ", "L4_4    "};
    // The spectrum functions of the two sea states, Hs 2 and 3.
    std::vector<std::vector<float>> ordinates;
    for (float hs : {2.0f, 3.0f}) {
        std::vector<float> s(run.nsw, 0.0f);
        kf::WVGAMS(run.nsw, run.env.grid, hs, 8.0f, 5.0f, 4.0f, s);
        ordinates.push_back(s);
    }
    for (int e = 0; e < 2; ++e) {
        const std::string name = e == 0 ? "L4_2    " : "L4_3    ";
        std::array<char, 16> type;
        type.fill(' ');
        const std::string t = "WAV-SHA-TORS";
        std::copy(t.begin(), t.end(), type.begin());
        std::array<char, 30> texts;
        texts.fill(' ');
        std::array<std::int32_t, 2> scales{};
        std::array<float, 5> parameters{201.0f, 2.0f, 8.0f, 0.0f, 8.0f};
        std::int32_t count = 5, st = 0;
        kalbro::environment::EFFUNA("PUT", name, type, texts, 10, scales, count, parameters, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        kf::WVFUNN(name, run.nsw, run.env.grid, ordinates[e], st);
        ASSERT_EQ(st, 0);
    }
    EXPECT_EQ(run.Compute({}).status, 0);
    for (int e = 0; e < 2; ++e)
        for (int d : {1, 3}) {
            const float h = d == 1 ? 1.0f : 2.0f;
            std::vector<float> response(run.nsw);
            for (int g = 0; g < run.nsw; ++g) response[g] = h * h * ordinates[e][g];
            const kf::GridMoments m = kf::WVMOMS(run.nsw, run.env.grid, run.env.grid, response);
            EXPECT_FLOAT_EQ(run.Hsdp(2 + e, d)[0], m.m0) << e << " " << d;
            EXPECT_FLOAT_EQ(run.Hsdp(2 + e, d)[2], m.m2);
            EXPECT_FLOAT_EQ(run.Hsdp(2 + e, d)[4], m.m4);
            // The frequencies end at 3 rad/s: some 1e-3 of the spectrum lies beyond.
            EXPECT_LT(Relative(run.Hsdp(2 + e, d)[0], h * h * (e == 0 ? 4.0 : 9.0) / 16.0), 3e-3);
        }
    // A sea state whose spectrum function is missing has no response (never the ordinates of
    // the sea state before it).
    for (int d : {1, 3})
        for (int k = 0; k < 5; ++k) EXPECT_EQ(run.Hsdp(4, d)[k], 0.0f) << d;
    EXPECT_TRUE(et::Messages::Has("Function named L4_4     does not exist")) << et::Messages::Text();
    // The skipped direction gets zero moments; entries of other spectra are not written.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(run.Hsdp(2, 2)[k], 0.0f);
    EXPECT_EQ(run.Hsdp(1, 1)[0], -7.0f);
    // An HSDP sea state sums its own moments without Hs^2.
    run.env.weights = {1.0f, 0.0f, 0.0f};
    run.env.runNumbers = {1, 0, 2};
    run.env.seaCombinations = {1, 2, 2};
    run.env.seaPairs = {1, 1, 1};
    run.env.seaDirections = {1, 1, 1};
    run.env.seaHeights = {1.0f, 2.0f, 3.0f};
    kf::DirectionalMomentsRun words{.environment = run.env, .work = run.Work()};
    kf::DirectionalMomentsOutput out;
    kf::KBMDIR(words, {.sea_state = 3}, out);
    EXPECT_EQ(out.m0, run.Hsdp(3, 1)[0]);
}

// The prepared weights give the moments of the term-by-term integration to rounding, for
// every direction and spectrum of a run with transfer functions of all shapes.
TEST_F(ResponseSpectra, PreparedWeightsAgreeWithTheTermByTermIntegration) {
    std::vector<Shape> shapes;
    for (int j = 0; j < 10; ++j) shapes.push_back(j % 3 == 2 ? Shape{8.0, 4.0, 5.0 + j} : Shape{5.0, 4.0, 4.0 + j});
    CheckPoint run(Geometric(0.15f, 4.0f, 30), std::vector<float>(12, 1.0f / 12), shapes);
    std::mt19937 random(29);
    std::uniform_real_distribution<float> u(0.0f, 3.0f);
    for (float& t : run.transfer) t = u(random);
    run.transfer[7] = 40.0f;  // a peak that makes some moments of its direction negative
    for (bool longTerm : {false, true}) {
        if (longTerm)
            for (int i = 0; i < run.nf * run.ndir; ++i) run.components[i] = u(random);
        const kf::ResponseSpectraInput in{.component = longTerm ? 1 : 0};
        run.Compute(in, false);
        const std::vector<float> slow = run.moments;
        run.Compute(in, true);
        for (std::size_t i = 0; i < slow.size(); ++i) {
            if (slow[i] == 0.0f) {
                EXPECT_EQ(run.moments[i], 0.0f) << i;
                continue;
            }
            EXPECT_LT(Relative(run.moments[i], slow[i]), 1e-6) << i << ": " << run.moments[i] << " " << slow[i];
        }
    }
}

// The moments of a check point through to the damage of its sea states: |H| = 1.5 under one
// Pierson-Moskowitz cell, one direction of probability 1 and a one-slope curve.
TEST_F(ResponseSpectra, DamageOfASeaStateFollowsTheClosedForm) {
    CheckPoint run(Geometric(0.1f, 10.5f, 30), {1.0f}, {{5.0, 4.0, 8.5}});
    run.Constant(1, 1.5f);
    run.env.weights = {1.0f};
    run.env.runNumbers = {1};
    run.env.seaCombinations = {1};
    run.env.seaPairs = {1};
    run.env.seaDirections = {1};
    run.env.seaHeights = {3.5f};
    run.Compute({}, true);
    kf::DirectionalMomentsRun words{.environment = run.env, .response_spectrum = false, .work = run.Work()};
    kf::DirectionalMomentsOutput out;
    kf::KBMDIR(words, {.sea_state = 1}, out);
    const double m0 = 1.5 * 1.5 * 3.5 * 3.5 / 16.0;
    EXPECT_LT(Relative(out.m0, m0), 1e-5);
    // m2/m0 of Pierson-Moskowitz is (2 pi / Tz)^2; the part beyond the last frequency (some
    // 1e-3 of m2 for a spectrum falling off as w^-5) is not in the frequency list.
    EXPECT_LT(Relative(out.m2 / out.m0, std::pow(2.0 * std::numbers::pi / 8.5, 2.0)), 3e-3);
    const std::array<float, 10> curve = {3.0f, 0.0f, 0.0f, 12.164f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float damage = 0.0f;
    std::int32_t status = -9;
    kf::KBDAMD(20.0f, out.m0, out.m2, out.m4, "USER", curve, damage, status);
    EXPECT_EQ(status, 0);
    const double nu0 = std::sqrt(double(out.m2) / m0) / (2.0 * std::numbers::pi);
    const double expected =
        31536000.0 * 20.0 * nu0 * std::pow(2.0 * std::sqrt(2.0 * m0), 3.0) * std::tgamma(2.5) / std::pow(10.0, 12.164);
    EXPECT_LT(Relative(damage, expected), 2e-5);
}

}  // namespace
