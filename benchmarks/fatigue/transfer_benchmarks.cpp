// Speed of the phase search that reduces the complex stress tensor of a check point to the
// amplitude of its fatigue principal stress, on random plane-stress (shell surface) and full
// tensors: the search of the check loops against the coarse 72-degree start it replaced.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "fatigue/spectral/stress_blocks/stress_components.h"

namespace kf = kalbro::fatigue;

namespace {

std::vector<std::array<float, 12>> Tensors(bool plane) {
    std::uint32_t seed = 4711u;
    auto uniform = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) * (1.0 / 16777216.0) * 2.0 - 1.0);
    };
    std::vector<std::array<float, 12>> out(1024);
    for (auto& t : out) {
        t.fill(0.0f);
        for (int i = 0; i < 6; ++i) {
            if (plane && (i == 2 || i == 4 || i == 5)) continue;
            t[static_cast<std::size_t>(2 * i)] = uniform();
            t[static_cast<std::size_t>(2 * i + 1)] = uniform();
        }
    }
    return out;
}

kf::PhaseGrid CoarseGrid() {
    kf::PhaseGrid g;
    g.levels = 5;
    g.counts = {5, 3, 3, 4, 1, 0, 0, 0};
    g.steps = {6.2831855f / 5, 6.2831855f / 15, 6.2831855f / 45, 6.2831855f / 180, 6.2831855f / 180};
    return g;
}

// Principal-stress solutions of one search: the first level's points, then points + 1 a level.
int Solutions(const kf::PhaseGrid& g) {
    int n = g.counts[0];
    for (int k = 1; k < g.levels; ++k) n += g.counts[static_cast<std::size_t>(k)] + 1;
    return n;
}

// range(0): 1 plane-stress tensors, 0 full; range(1): 1 the check loops' grid, 0 the coarse one.
void BM_PhaseSearch(benchmark::State& state) {
    const auto tensors = Tensors(state.range(0) == 1);
    const kf::PhaseGrid grid = state.range(1) == 1 ? kf::StandardPhaseGrid() : CoarseGrid();
    const std::array<float, 3> none{0, 0, 1};
    std::size_t i = 0;
    for (auto _ : state) {
        float magnitude = 0, phase = 0;
        std::array<float, 3> p{};
        std::array<double, 9> dc{};
        std::int32_t index = 0, status = 0;
        kf::KBPRMX(0, 1, grid, 30.0f, none, tensors[i], magnitude, p, dc, phase, index, status);
        benchmark::DoNotOptimize(magnitude);
        i = (i + 1) % tensors.size();
    }
    state.counters["solutions"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Solutions(grid), benchmark::Counter::kIsRate);
    state.counters["searches"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhaseSearch)->ArgsProduct({{1, 0}, {1, 0}})->ArgNames({"plane", "standard"});

}  // namespace

BENCHMARK_MAIN();
