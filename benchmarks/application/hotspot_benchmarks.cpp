// Speed of the location of a hotspot point (KBHPNT) given by coordinates with element 0 on the
// transferred panel of about 20 000 shells: the element check and the search over every element
// of the model, as CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK does for each point. The rate is
// reported in points per second.
//
//   application_hotspot_benchmarks [--benchmark_min_time=0.01]
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "application/hotspots/hotspot_points.h"
#include "application/shell/settings/command_start.h"
#include "benchmark_session.h"
#include "ui/buffers/exchange_binding.h"

namespace app = kalbro::application;

namespace {

using namespace kalbro::application::bench;

void BM_HotspotPointByCoordinates(benchmark::State& state) {
    if (!TransferredModel().empty()) {
        state.SkipWithError(TransferredModel().c_str());
        return;
    }
    int status = 0;
    app::SuperelementCommand command("Cre+Hot", status);
    if (status != 0) {
        state.SkipWithError(("no superelement:\n" + LastMessages()).c_str());
        return;
    }
    int st = 0;
    kalbro::ui::XSPINT("Elco-hot", 0, st);
    std::int64_t points = 0, found = 0;
    for (auto _ : state) {
        // Points on the plate, inside one of its shells; the search reports the element.
        const double x = 150.0 + static_cast<double>(points % 97) * 200.0;
        kalbro::ui::XSPDBL("X-hot", x, st);
        kalbro::ui::XSPDBL("Y-hot", 9050.0, st);
        kalbro::ui::XSPDBL("Z-hot", 0.0, st);
        std::int32_t node = 0, element = 0, internal = 0, located = 0;
        std::string text(15, ' ');
        std::array<double, 3> xyz{};
        std::array<double, 4> natural{};
        app::KBHPNT("Id-hot", "Coordinates", node, -1, "Quadri", text, element, internal, xyz, natural, located);
        ClearMessages();
        ++points;
        if (element > 0) ++found;
    }
    if (found != points) state.SkipWithError("a point was not found in its element");
    state.counters["points_per_s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    state.counters["shells"] = kalbro::interface_file::panel_counts(BenchmarkPanel()).elements;
}

BENCHMARK(BM_HotspotPointByCoordinates)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveRunFolder();
    return 0;
}
