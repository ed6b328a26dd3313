// Speed of the node results of the VTF file: a result of 20 000 8-node shells, usage factors at
// their corners on both sides, spread to the nodes (midsides averaged), written as the bottom
// block, the top block through the scratch file, the two views and the geometry block into a
// file in a temporary folder. Reports elements per second.
//
//   application_vtf_benchmarks [--benchmark_min_time=0.01]
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "application/display/vtf_file.h"
#include "application/display/vtf_results.h"
#include "application/display/vtf_views.h"
#include "fatigue/check/run_members.h"

namespace {

using namespace kalbro::application;

constexpr int kElements = 20000;

void BM_TwoSidedNodeResults(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kalbro_vtf_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto order = kalbro::fatigue::ElementKindTable()[5].order;
    const std::span<const std::int32_t> row(order.data(), 8);
    const std::vector<std::int32_t> pointNodes = {1, 3, 5, 7, 1, 3, 5, 7};
    std::vector<std::vector<float>> values(kElements);
    for (int e = 0; e < kElements; ++e)
        for (int p = 0; p < 8; ++p)
            values[static_cast<std::size_t>(e)].push_back(1.0e-3f * static_cast<float>(e % 97 + p));
    std::int32_t status = 0;
    for (auto _ : state) {
        VtfExportState& st = TheVtfExportState();
        st = VtfExportState{};
        st.filePrefix = folder.string() + "/";
        st.fileName = "Bench";
        st.runName = "R1";
        st.exportOn = st.perNode = st.shells = st.twoSides = true;
        st.checkKind = "CORN-PNT";
        st.checkSide = "BOTH";
        std::string statusText = "NEW";
        KBVTFO(statusText, "ContourPlot", "CORN-PNT", status);
        st.elementBlock = 1;
        st.headerPending = true;
        std::array<float, 20> first{}, second{};
        for (const std::vector<float>& v : values) {
            VtfNodeValues(28, "CORN-PNT", "BOTH", pointNodes, v, first, second);
            KBVTFS({}, 1, 20.0f, 0.0f, first, second, row, status);
        }
        KBVTFG(2, false, status);
        KBVTFG(3, true, status);
        VtfCloseUnits(status);
    }
    if (status != 0) state.SkipWithError("the VTF file could not be written");
    state.counters["elements/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kElements), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TwoSidedNodeResults)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
