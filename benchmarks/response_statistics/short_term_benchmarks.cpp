// Speed of the short-term exceedance of a long-term response analysis: the parameters of each of
// 625 sea states of a direction and the exceedance probability of 1000 response levels in each,
// the inner sum of the analysis. Evaluations (sea state and level pairs) per second are reported.
// And the integration and fit of the largest environment of a long-term response.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "response_statistics/computation/long_term_fits.h"
#include "response_statistics/computation/short_term_distributions.h"

namespace rs = kalbro::response_statistics;

namespace {

void BM_ShortTermExceedance(benchmark::State& state) {
    constexpr int kSeaStates = 625, kLevels = 1000;
    auto env = std::make_unique<rs::DirectionEnvironment>();
    for (int s = 0; s < kSeaStates; ++s) {
        env->AMPSEA[0][s] = 0.5f + 0.01f * float(s % 50);
        env->TZRSEA[0][s] = 4.0f + 0.02f * float(s / 25);
    }
    std::array<float, kLevels> levels{};
    // Up to twice the largest Rayleigh parameter of the direction (about 0.072), as the levels of
    // an analysis run: nearly every level needs its exponential.
    for (int i = 0; i < kLevels; ++i) levels[i] = 1.5e-4f * float(i + 1);
    double sum = 0.0;
    for (auto _ : state) {
        for (int s = 1; s <= kSeaStates; ++s) {
            float tz = 0.0f;
            std::array<float, 3> par{};
            rs::STDPAR(0, 0, 1, s, 1, 9.81f, 0.0f, 2.0f + 0.01f * float(s % 7), 10.0f, {}, {}, *env, tz, par);
            for (float x : levels) sum += rs::CDFSTD(x, par, 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["evaluations"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSeaStates * kLevels, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShortTermExceedance)->Unit(benchmark::kMillisecond);

// The largest environment of a long-term response with the Weibull fit: 36 directions of 625 sea
// states, each sea state's exceedance probability at the ten response levels of its direction,
// weighted with the sea state's probability and summed, then the fit of the ten levels of each
// direction. Sea-state and level terms per second are reported.
void BM_LongTermResponse(benchmark::State& state) {
    constexpr int kDirections = 36, kSeaStates = 625, kLevels = 10;
    auto env = std::make_unique<rs::DirectionEnvironment>();
    for (int d = 0; d < kDirections; ++d)
        for (int s = 0; s < kSeaStates; ++s) {
            env->AMPSEA[static_cast<std::size_t>(d)][static_cast<std::size_t>(s)] =
                0.5f + 0.01f * float(s % 50) + 0.002f * float(d);
            env->TZRSEA[static_cast<std::size_t>(d)][static_cast<std::size_t>(s)] = 4.0f + 0.02f * float(s / 25);
        }
    std::array<float, kLevels> levels{};
    for (int i = 0; i < kLevels; ++i) levels[static_cast<std::size_t>(i)] = 0.05f * float(i + 1);
    std::array<double, kLevels> q{};
    std::array<float, 4> fit{};
    for (auto _ : state) {
        for (int d = 1; d <= kDirections; ++d) {
            q.fill(0.0);
            for (int s = 1; s <= kSeaStates; ++s) {
                float tz = 0.0f;
                std::array<float, 3> par{};
                rs::STDPAR(0, 0, d, s, 1, 9.81f, 0.0f, 1.0f + 0.01f * float(s % 400), 10.0f, {}, {}, *env, tz, par);
                const double weight = 1.0 / (double(kSeaStates) * (tz > 0.0f ? tz : 1.0f));
                for (int k = 0; k < kLevels; ++k)
                    q[static_cast<std::size_t>(k)] += weight * rs::CDFSTD(levels[static_cast<std::size_t>(k)], par, 1);
            }
            rs::FITLTD(levels, q, kLevels, 0.0f, 1, fit);
            benchmark::DoNotOptimize(fit);
        }
    }
    state.counters["terms"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kDirections * kSeaStates * kLevels, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LongTermResponse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
