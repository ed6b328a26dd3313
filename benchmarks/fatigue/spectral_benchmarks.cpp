// Speed of the stochastic inner loop of one check point: the transfer functions of 12 wave
// directions by 30 frequencies, 10 Pierson-Moskowitz and gamma spectrum combinations and 200
// sea states with cos^2 spreading; KBRSPM by gamma integration, then KBMDIR and KBDAMD for every
// sea state. The rate is given in terms per second, a term being one check point, direction and
// sea state (2400 per check point). The run with prepared weights is what the check loops do;
// the term-by-term run shows what the weights save. On a model database made as in the
// environment tests (the moment routine switches directories).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "fatigue/spectral/gamma_tables.h"
#include "fatigue/spectral/response_spectra.h"
#include "fatigue/spectral/short_term_damage.h"
#include "fatigue/spectral/spectra/wave_spectra.h"

namespace kf = kalbro::fatigue;
namespace et = kalbro::environment::testing;
namespace ts = kalbro::testing_support;

namespace {

constexpr int kFrequencies = 30, kDirections = 12, kSpectra = 10, kSeaStates = 200;
constexpr int kTermsPerPoint = kDirections * kSeaStates;

struct Loop {
    kf::RunEnvironment env;
    std::vector<float> transfer, components, amplitudes, encounter, spectrum, moments, spectra, hsdp;
    std::vector<double> squared, coefficients;
    std::vector<float> directionFrequencies;
    kf::MomentWeights weights;
    std::array<float, 10> curve = {3.0f, 52.6f, 7.0f, 12.164f, 5.0f, 0.0f, 0.0f, 15.606f, 0.0f, 0.0f};
    std::vector<float> thickness = std::vector<float>(1, 1.0f);

    Loop() {
        auto& d = env.dimensions;
        d[kf::kEnvFrequencies] = kFrequencies;
        d[kf::kEnvGridPoints] = kf::kGridPoints;
        d[kf::kEnvDirections] = kDirections;
        d[kf::kEnvCombinations] = kSpectra;
        d[kf::kEnvSeaStates] = kSeaStates;
        d[kf::kEnvSpreadingPairs] = kDirections;
        env.frequenciesDouble = {0.0};
        for (int f = 0; f < kFrequencies; ++f) {
            env.frequencies.push_back(0.15f + 0.1f * float(f));
            env.frequenciesDouble.push_back(env.frequencies.back());
        }
        const float first = env.frequencies.front(), last = env.frequencies.back();
        for (int g = 0; g < kf::kGridPoints; ++g)
            env.grid.push_back(first + (last - first) * float(g) / float(kf::kGridPoints - 1));
        const std::vector<double> omega(env.frequenciesDouble.begin() + 1, env.frequenciesDouble.end());
        for (int j = 0; j < kSpectra; ++j) {
            const double q = j % 3 == 2 ? 8.0 : 5.0, r = 4.0, tz = 4.0 + j;
            double a = 0.0, b = 0.0;
            kf::WVGAMC(tz, q, r, a, b);
            env.gammaA.push_back(q);
            env.gammaB.push_back(r);
            env.gammaConstants.push_back({a, b});
            env.gammaTables.push_back(ts::FillGammaTables(2, q, r, b, omega));
            std::vector<float> s(kf::kGridPoints, 0.0f);
            kf::WVGAMS(kf::kGridPoints, env.grid, 1.0f, float(tz), float(q), float(r), s);
            env.ordinates.insert(env.ordinates.end(), s.begin(), s.end());
            env.markers.push_back("        ");
        }
        env.combinationSeaStates.assign(kSpectra, {});
        for (int i = 0; i < kDirections; ++i) {
            env.probabilities.push_back(1.0f / kDirections);
            env.runNumbers.push_back(i + 1);
        }
        // cos^2 spreading about each direction (30 degrees apart), normalised.
        env.weights.assign(kDirections * kDirections, 0.0f);
        for (int p = 0; p < kDirections; ++p) {
            float sum = 0.0f;
            for (int i = 0; i < kDirections; ++i) {
                const double delta = std::numbers::pi / 6.0 * (i - p);
                const double c = std::cos(delta);
                const float w = std::fabs(std::remainder(delta, 2.0 * std::numbers::pi)) < std::numbers::pi / 2.0
                                    ? float(c * c)
                                    : 0.0f;
                env.weights[i + kDirections * p] = w;
                sum += w;
            }
            for (int i = 0; i < kDirections; ++i) env.weights[i + kDirections * p] /= sum;
        }
        for (int e = 0; e < kSeaStates; ++e) {
            env.seaCombinations.push_back(e % kSpectra + 1);
            env.seaPairs.push_back((e / kSpectra) % kDirections + 1);
            env.seaDirections.push_back(env.seaPairs.back());
            env.seaHeights.push_back(1.0f + 0.05f * float(e));
        }
        std::mt19937 random(26);
        std::uniform_real_distribution<float> u(0.5f, 3.0f);
        transfer.resize(kFrequencies * kDirections);
        for (float& t : transfer) t = u(random);
        components.assign(kFrequencies * kDirections, 0.0f);
        amplitudes.assign(kFrequencies, 0.0f);
        encounter.assign(kf::kGridPoints, 0.0f);
        spectrum.assign(kf::kGridPoints, 0.0f);
        moments.assign(5 * kSpectra * kDirections, 0.0f);
        spectra.assign(kf::kGridPoints * kSpectra * kDirections, 0.0f);
        hsdp.assign(5 * 7500 * 36, 0.0f);
        squared.assign(kFrequencies + 1, 0.0);
        coefficients.assign(4 * (kFrequencies + 2), 0.0);
        directionFrequencies.assign(kFrequencies * kDirections, 0.0f);
        kf::PrepareMomentWeights(env, weights);
    }
    kf::SpectralWork Work() { return {amplitudes, squared, coefficients, encounter, spectrum, moments, spectra, hsdp}; }

    // One check point; returns the damage summed over the sea states.
    double Point(bool prepared) {
        const kf::ResponseSpectraRun run{
            .environment = env,
            .fatigue = {transfer, kFrequencies, kDirections, 1, 1},
            .components = {components, kFrequencies, kDirections, 1, 1},
            .direction_frequencies = directionFrequencies,
            .weights = prepared ? &weights : nullptr,
            .work = Work(),
        };
        kf::ResponseSpectraOutput out;
        kf::KBRSPM(run, {}, out);
        const kf::DirectionalMomentsRun words{.environment = env, .response_spectrum = false, .work = run.work};
        double total = 0.0;
        for (int e = 1; e <= kSeaStates; ++e) {
            kf::DirectionalMomentsOutput m;
            kf::KBMDIR(words, {.sea_state = e, .thickness_factors = thickness}, m);
            float damage = 0.0f;
            std::int32_t status = 0;
            kf::KBDAMD(20.0f, m.m0, m.m2, m.m4, "BENCH", curve, damage, status);
            total += double(damage) * env.probabilities[0];
        }
        return total;
    }
};

struct Model {
    et::TempDir dir;
    Model() {
        et::FreshProgram();
        et::Messages::Install();
        et::CreateModel(dir.File("model.mdb"), {.withSlk = true, .installLibrary = false});
        et::CreateSuperelementDirectory(2);
    }
    ~Model() { et::CloseModel(); }
};

void InnerLoop(benchmark::State& state, bool prepared) {
    Model model;
    Loop loop;
    for (auto _ : state) benchmark::DoNotOptimize(loop.Point(prepared));
    state.counters["terms"] =
        benchmark::Counter(double(kTermsPerPoint) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CheckPointPreparedWeights(benchmark::State& state) { InnerLoop(state, true); }
void BM_CheckPointTermByTerm(benchmark::State& state) { InnerLoop(state, false); }

// The damage sum alone over 200 sea states of a two-slope curve whose stress ranges 2 sqrt(2 m0)
// run from 1/30 to 30 times the switch stress: every branch of the incomplete gamma function
// (the series, the quadrature, the asymptotic form, an exponent beyond +-85). In sea states per
// second.
void BM_ShortTermDamage(benchmark::State& state) {
    const std::array<float, 10> curve = {3.0f, 52.6f, 7.0f, 12.164f, 5.0f, 0.0f, 0.0f, 15.606f, 0.0f, 0.0f};
    std::vector<float> m0(kSeaStates);
    for (int e = 0; e < kSeaStates; ++e) {
        const double range = 52.6 / 30.0 * std::pow(900.0, e / double(kSeaStates - 1));
        m0[static_cast<std::size_t>(e)] = static_cast<float>(range * range / 8.0);
    }
    for (auto _ : state) {
        double total = 0.0;
        for (float m : m0) {
            float damage = 0.0f;
            std::int32_t status = 0;
            kf::KBDAMD(20.0f, m, 0.04f * m, 0.0025f * m, "BENCH", curve, damage, status);
            total += damage;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["sea_states"] =
        benchmark::Counter(double(kSeaStates) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_CheckPointPreparedWeights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckPointTermByTerm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShortTermDamage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
