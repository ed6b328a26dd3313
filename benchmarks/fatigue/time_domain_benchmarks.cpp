// Speed of the time-domain check of one element (KBTIME): a four-node shell of eight check
// positions with a weld normal line, one wave direction of 2^16 time steps whose real stress
// records (a sinusoidal Sxx) are written by the tests' results-file builder, on a model
// database made as in the element-geometry tests. The record store is held in memory: the data
// handling system gets an extended buffer area that takes the whole results file, and one check
// before the timing reads it in, so the timed checks read no file. Steps x positions per second
// (every step read, reduced at every position and counted by rainflow) are reported.
//
// BM_PrincipalStressAndRainflow is the reference beside it: the same steps x positions of the
// same stresses held in memory, the largest principal stress of each in closed form, and the
// series of each position counted by a plain stack rainflow with Miner's sum, in plain C++.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "fatigue/time_domain/element_series_model.h"
#include "fatigue/time_domain/time_domain.h"
#include "support/messages/configuration_lines.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace et = kalbro::environment::testing;

namespace {

constexpr int kSteps = 1 << 16, kPositions = ft::ElementSeriesModel::kPositions;

void BM_ElementTimeDomain(benchmark::State& state) {
    // 64 MiB of extended buffers: the results file (2^16 stress records) and the model's pages.
    kalbro::support::UtConfigLinesSet({"MSIZE 67108864"});
    et::Messages::Install();
    ft::ElementSeriesModel m;
    const std::string failed = ft::OpenElementSeriesModel(kSteps, m);
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    // The run's table of the steps' load cases, as the element driver keeps it for the elements.
    kf::StepCaseTable stepCases;
    m.call.stepCases = &stepCases;
    auto check = [&] {
        kf::ElementTimeResult result;
        kf::KBTIME(m.call, m.damages, m.cycles, result);
        if (result.status == 0 && result.damage > 0.0f) return true;
        state.SkipWithError(("KBTIME: " + std::to_string(result.status) + " " + et::Messages::Text()).c_str());
        return false;
    };
    // One check before the timing brings every record into the record library's buffers.
    if (!check()) return;
    for (auto _ : state) {
        if (!check()) break;
        benchmark::DoNotOptimize(m.damages.data());
    }
    state.counters["steps_x_positions"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps * kPositions, benchmark::Counter::kIsRate);
    state.counters["steps"] = kSteps;
    ft::CloseElementSeriesModel();
    kalbro::support::UtConfigLinesSet({});
}
BENCHMARK(BM_ElementTimeDomain)->Unit(benchmark::kMillisecond);

void BM_PrincipalStressAndRainflow(benchmark::State& state) {
    // Sxx, Syy, Sxy of every step and position.
    std::vector<float> tensors(3 * static_cast<std::size_t>(kSteps) * kPositions);
    for (int k = 0; k < kSteps; ++k)
        for (int j = 0; j < kPositions; ++j) {
            const float sxx = 80.0f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * k / 20.0));
            float* t = tensors.data() + 3 * (static_cast<std::size_t>(j) * kSteps + static_cast<std::size_t>(k));
            t[0] = sxx;
            t[1] = 0.0f;
            t[2] = 0.5f * sxx;
        }
    std::vector<float> series(static_cast<std::size_t>(kSteps)), stack(static_cast<std::size_t>(kSteps));
    for (auto _ : state) {
        double damage = 0.0;
        for (int j = 0; j < kPositions; ++j) {
            const float* t = tensors.data() + 3 * static_cast<std::size_t>(j) * kSteps;
            for (std::size_t k = 0; k < series.size(); ++k, t += 3) {
                const float mean = 0.5f * (t[0] + t[1]), half = 0.5f * (t[0] - t[1]);
                series[k] = mean + std::sqrt(half * half + t[2] * t[2]);
            }
            // Reversals on a stack; a range no larger than the one before it is a closed cycle.
            std::size_t top = 0;
            for (const float x : series) {
                if (top >= 2 && (stack[top - 1] - stack[top - 2]) * (x - stack[top - 1]) >= 0.0f) --top;
                stack[top++] = x;
                while (top >= 3) {
                    const float inner = std::fabs(stack[top - 2] - stack[top - 3]);
                    const float outer = std::fabs(stack[top - 1] - stack[top - 2]);
                    if (inner > outer) break;
                    damage += static_cast<double>(inner) * inner * inner;
                    stack[top - 3] = stack[top - 1];
                    top -= 2;
                }
            }
            for (std::size_t r = 1; r < top; ++r) {
                const float half_cycle = std::fabs(stack[r] - stack[r - 1]);
                damage += 0.5 * half_cycle * half_cycle * half_cycle;
            }
        }
        benchmark::DoNotOptimize(damage);
    }
    state.counters["steps_x_positions"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps * kPositions, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrincipalStressAndRainflow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
