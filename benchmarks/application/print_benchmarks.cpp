// Speed of the result table of PRINT FATIGUE-CHECK-RESULTS (KBPRTB) in the landscape layout,
// printed to the print file, on the transferred panel of about 20 000 shells: an element run R1
// with a usage-factor record per member, and a hotspot run H1 of 2000 hotspots with a record for
// each of their three points, whose rows are found by scanning the records of every hotspot.
// The rates are reported in table rows per second.
//
//   application_print_benchmarks [--benchmark_min_time=0.01]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "application/prints/result_prints.h"
#include "application/prints/run_records.h"
#include "benchmark_session.h"
#include "database/model_database.h"
#include "database/print_destination.h"
#include "database/settings_store.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/table_printer.h"

namespace app = kalbro::application;
namespace db = kalbro::database;

namespace {

using namespace kalbro::application::bench;

constexpr std::int32_t kHotspots = 2000;

// Usage factors of the hotspot points spread over 0 to 1.5, not in hotspot order.
float HotspotUsage(std::int32_t h, std::int32_t p) {
    return 1.5f * static_cast<float>((h * 37 + p * 11) % kHotspots) / static_cast<float>(kHotspots);
}

// The two runs written into the superelement of the transferred model, and the print file
// BENCH.LIS in the session's folder made the active device, 131 characters a line. Empty when
// all went well, else what failed.
const std::string& PreparedModel() {
    static const std::string failure = []() -> std::string {
        if (!TransferredModel().empty()) return TransferredModel();
        std::int32_t st = 0;
        db::SETDIR(2, st);
        if (st != 0) return "no superelement directory";
        const std::int32_t members = Records("MEM.NAM");
        if (app::program_test::WriteElementRun().size() != static_cast<std::size_t>(members) || members <= 0)
            return "the element run could not be written";
        if (!app::program_test::WriteHotspotRun("H1", kHotspots, &HotspotUsage))
            return "the hotspot run could not be written";
        db::DACHIC("PRINT ORIENT", 1);
        db::DACHTC("FIL PRT PRFX", " ");
        db::DACHTC("FIL PRT NAME", "BENCH");
        db::DACHIC("PRINT DESTIN", 2);
        db::ActivatePrintDestination(2, false, st);
        std::int32_t device = 0;
        std::string folder, file;
        std::int32_t open = 0;
        if (st == 0) kalbro::support::PTQDEV("FILE", device, folder, file, open, st);
        if (st == 0) kalbro::support::PTSDEV(device, 60, 131, st);
        if (st != 0) return "the print file could not be activated (" + std::to_string(st) + ")";
        return std::string();
    }();
    return failure;
}

// The request of the print of the named run as the command makes it, the run made current.
bool RunRequest(const char* name, const char* kind, app::ResultPrintRequest& request) {
    kalbro::fatigue::RunRecordFields run;
    run.name = name;
    std::int32_t st = 0;
    kalbro::fatigue::KBRUNR("GET", run, st);
    if (st != 0 || kalbro::fatigue::TheRunState().RunRecordAddress <= 0) return false;
    request.kind = kind;
    request.range = "ABOVE  ";
    request.limits = {-1.0f, 0.0f};
    request.runName = run.name;
    request.code = run.code;
    request.method = run.method;
    request.spectra = run.spectra;
    request.designLife = run.designLife;
    request.referenceSystem = run.referenceSystem;
    request.failLevel = run.failLevel;
    return true;
}

void PrintRun(benchmark::State& state, const char* name, const char* kind, std::int32_t rows) {
    if (!PreparedModel().empty()) {
        state.SkipWithError(PreparedModel().c_str());
        return;
    }
    app::ResultPrintRequest request;
    if (!RunRequest(name, kind, request)) {
        state.SkipWithError(("no run " + std::string(name)).c_str());
        return;
    }
    for (auto _ : state) {
        app::ResultPrintRequest r = request;
        std::int32_t st = 0;
        app::KBPRTB(r, st);
        ClearMessages();
        if (st != 0) {
            state.SkipWithError(("KBPRTB status " + std::to_string(st)).c_str());
            return;
        }
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * rows), benchmark::Counter::kIsRate);
    state.counters["rows"] = rows;
}

void BM_ElementResultTable(benchmark::State& state) {
    PrintRun(state, "R1", "ELM", kalbro::interface_file::panel_counts(BenchmarkPanel()).elements);
}
void BM_HotspotResultTable(benchmark::State& state) { PrintRun(state, "H1", "HOT", 3 * kHotspots); }

BENCHMARK(BM_ElementResultTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HotspotResultTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveRunFolder();
    return 0;
}
