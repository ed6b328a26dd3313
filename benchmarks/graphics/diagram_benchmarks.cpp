// Speed of the surface level: a 200 x 200 Gaussian bump drawn by PLOMA3 in the default view (alone
// and with its wall grids) and contoured by PLOCON, to a device that only counts its requests (nodes per second).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"

namespace k = kalbro::graphics::kernel;
namespace d = kalbro::graphics::diagrams;

namespace {

long& Requests() {
    static long count = 0;
    return count;
}

void CountingDevice(std::int32_t& functionCode) {
    k::RequestArea& a = k::Requests();
    if (functionCode == 2) ++Requests();
    if (functionCode == 4 && a.command % 256 == 67) a.Exchange(1) = 0;
}

void SurfaceOfABump(benchmark::State& state) {
    constexpr int n = 200;
    std::vector<float> z(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = -2.0f + 4.0f * static_cast<float>(i) / (n - 1),
                        y = -2.0f + 4.0f * static_cast<float>(j) / (n - 1);
            z[static_cast<std::size_t>(j * n + i)] = std::exp(-(x * x + y * y));
        }
    std::vector<std::int32_t> w((n * n + 15) / 16);
    k::ZOPL();
    k::InstallDriverEntry(0, &CountingDevice);
    k::NITDEV(0);
    k::BGNPIC(1);
    for (auto _ : state) {
        d::ResetDiagramLevel();
        d::PLOMA3(z, n, n, -2.0f, 2.0f, -2.0f, 2.0f, w, static_cast<std::int32_t>(w.size()));
        benchmark::DoNotOptimize(Requests());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(SurfaceOfABump)->Unit(benchmark::kMillisecond);

// The same surface with the wall grids the drawing module adds: the back walls seen from above,
// then the front walls seen from below with skirts (nodes per second).
void SurfaceWithWalls(benchmark::State& state) {
    constexpr int n = 200;
    std::vector<float> z(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = -2.0f + 4.0f * static_cast<float>(i) / (n - 1),
                        y = -2.0f + 4.0f * static_cast<float>(j) / (n - 1);
            z[static_cast<std::size_t>(j * n + i)] = std::exp(-(x * x + y * y));
        }
    std::vector<std::int32_t> w((n * n + 15) / 16);
    k::ZOPL();
    k::InstallDriverEntry(0, &CountingDevice);
    k::NITDEV(0);
    k::BGNPIC(1);
    for (auto _ : state) {
        d::ResetDiagramLevel();
        d::PLOMA3(z, n, n, -2.0f, 2.0f, -2.0f, 2.0f, w, static_cast<std::int32_t>(w.size()));
        d::M3GRID(32, 1, 1, -9, 1, 0, z, n, w);
        d::M3GRID(64, 1, 1, -9, 2, 1, z, n, w);
        benchmark::DoNotOptimize(Requests());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(SurfaceWithWalls)->Unit(benchmark::kMillisecond);

// Twenty labelled contour levels of the same bump (nodes per second).
void ContoursOfABump(benchmark::State& state) {
    constexpr int n = 200;
    std::vector<float> z(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = -2.0f + 4.0f * static_cast<float>(i) / (n - 1),
                        y = -2.0f + 4.0f * static_cast<float>(j) / (n - 1);
            z[static_cast<std::size_t>(j * n + i)] = std::exp(-(x * x + y * y));
        }
    std::vector<std::int32_t> w(20000);
    k::ZOPL();
    k::InstallDriverEntry(0, &CountingDevice);
    k::NITDEV(0);
    k::BGNPIC(1);
    for (auto _ : state) {
        d::ResetDiagramLevel();
        d::PLOCON(z, n, n, 0.025f, 0.975f, 0.05f, 1, w, static_cast<std::int32_t>(w.size()));
        benchmark::DoNotOptimize(Requests());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(ContoursOfABump)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
