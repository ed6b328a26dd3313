// Speed of the result table of PRINT FATIGUE-CHECK-RESULTS (KBPRTB) in the landscape layout,
// printed to the print file, on transferred panels of 20 000 and 80 000 shells: an element run R1
// with a usage-factor record per member, and a hotspot run H1 of 2000 hotspots with a record for
// each of their three points. The rates are reported in table rows per second; a row costs the
// same at both sizes when the print is linear in the model.
//
// ElementRowsByPrintf is the reference: the same number of rows of the same columns (name,
// status, usage factor, life, cycles, position, point, SN curve, type, thickness, coordinates,
// K-factors, thickness correction) formatted with std::snprintf from values in memory and written
// to a file.
//
//   application_print_benchmarks [--benchmark_min_time=0.01]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "application/prints/result_prints.h"
#include "application/prints/run_records.h"
#include "benchmark_session.h"
#include "database/model_database.h"
#include "database/print_destination.h"
#include "database/settings_store.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/tables/table_printer.h"

namespace app = kalbro::application;
namespace db = kalbro::database;

namespace {

using namespace kalbro::application::bench;

constexpr std::int32_t kHotspots = 2000;

// Usage factors of the hotspot points spread over 0 to 1.5, not in hotspot order.
float HotspotUsage(std::int32_t h, std::int32_t p) {
    return 1.5f * static_cast<float>((h * 37 + p * 11) % kHotspots) / static_cast<float>(kHotspots);
}

// The two runs written into the superelement of the transferred panel of that many shells, and
// the print file BENCH.LIS in the session's folder made the active device, 131 characters a line.
// Empty when all went well, else what failed.
std::string PreparedModel(int shells) {
    static int prepared = 0;
    static std::string failure;
    if (prepared == shells) return failure;
    prepared = shells;
    failure = [shells]() -> std::string {
        if (!TransferredModel(shells).empty()) return TransferredModel(shells);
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

void PrintRun(benchmark::State& state, int shells, const char* name, const char* kind, std::int32_t rows) {
    if (const std::string failure = PreparedModel(shells); !failure.empty()) {
        state.SkipWithError(failure.c_str());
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

int Shells(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_ElementResultTable(benchmark::State& state) {
    PrintRun(state, Shells(state), "R1", "ELM",
             kalbro::interface_file::panel_counts(BenchmarkPanel(Shells(state))).elements);
}
void BM_HotspotResultTable(benchmark::State& state) { PrintRun(state, Shells(state), "H1", "HOT", 3 * kHotspots); }

// The rows of the element table formatted with snprintf from values in memory, written to a file
// of the session's folder in blocks as a buffered stream does.
void BM_ElementRowsByPrintf(benchmark::State& state) {
    const int rows = kalbro::interface_file::panel_counts(BenchmarkPanel(Shells(state))).elements;
    struct Row {
        char name[12];
        float usage, life, cycles, thickness, correction;
        float xyz[3], scf[3];
        int position;
    };
    std::vector<Row> values(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        Row& r = values[static_cast<std::size_t>(i)];
        std::snprintf(r.name, sizeof r.name, "%d", i + 1);
        r.usage = 1.5f * static_cast<float>(i % 997) / 997.0f;
        r.life = 20.0f / (r.usage + 1e-6f);
        r.cycles = 1.0e8f + static_cast<float>(i);
        r.thickness = 12.5f;
        r.correction = 1.0f;
        r.xyz[0] = 200.0f * static_cast<float>(i % 100);
        r.xyz[1] = 100.0f * static_cast<float>(i / 100);
        r.xyz[2] = 0.0f;
        r.scf[0] = r.scf[1] = r.scf[2] = 1.0f;
        r.position = 1 + i % 8;
    }
    const std::string path = (RunFolder() / "PRINTF.LIS").string();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (file == nullptr) {
            state.SkipWithError("the reference file could not be opened");
            return;
        }
        char line[512];
        for (const Row& r : values) {
            const int n = std::snprintf(
                line, sizeof line,
                "%-8s  %-6s %10.3E %10.3E %10.3E %-8d %-8s %-16s\n         %-8s %-8s %-8.4f %10.3E %10.3E %10.3E "
                "%9.5f %9.5f %9.5f %7.4f\n",
                r.name, r.usage > 1.0f ? "*FAIL" : "PASS", r.usage, r.life, r.cycles, r.position, "StrsPnt",
                "DNVGL_C1_AIR", "FQUS24", "+zSide", r.thickness, r.xyz[0], r.xyz[1], r.xyz[2], r.scf[0], r.scf[1],
                r.scf[2], r.correction);
            std::fwrite(line, 1, static_cast<std::size_t>(n), file);
        }
        std::fclose(file);
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * rows), benchmark::Counter::kIsRate);
    state.counters["rows"] = rows;
}

// The reference beside each size; the panels in turn, the larger last.
BENCHMARK(BM_ElementResultTable)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementRowsByPrintf)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HotspotResultTable)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementResultTable)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementRowsByPrintf)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HotspotResultTable)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveRunFolder();
    return 0;
}
