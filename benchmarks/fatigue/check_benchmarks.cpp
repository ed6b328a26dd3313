// Speed of the bookkeeping of a fatigue run: the usage-factor records of 20 000 checked elements
// written with KBUSEW (the key index of the usage factors switched off, as the check drivers
// do), then the summary KBRSUM (sort keys, key index, summary box), on a model
// database with the superelement's tables. Records per second are reported.
//
// ElementCheck: the stochastic check of the whole benchmark panel (20 000 four-node shells,
// 4 headings x 25 frequencies) by the built program. A first session (not timed) transfers the
// panel, defines a scatter diagram of 50 sea states for the four directions, selects every
// shell and assigns the SN curve and K-factors; each iteration is one session that runs
// RUN FATIGUE-CHECK of every shell (8 check points each, 160 000 in all), with the part results
// not saved and saved. Check points per second are reported (the session's opening of the
// model is in the time).
//
// ElementCheckFloor is the arithmetic floor of that check beside it: for the same 160 000 check
// points, the squared magnitudes of 100 complex transfer-function values (4 headings x 25
// frequencies) times precomputed weights (spectrum times spreading of each of 4 directions x 50
// sea states), summed, on one core, with nothing read from a file.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/usage_records.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/record_lookup.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "interface_file/example_model.h"
#include "interface_file/toolkit.h"
#include "support/dates_host.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

namespace {

constexpr std::int32_t kElements = 20000;

void SuperelementTables(std::int32_t& st) {
    kd::DEDYDT(st);
    kf::KBTMEM(st);
    kf::KBTUSE(st);
    kf::KBTHOT(st);
    kf::KBTRUN(st);
}

bool MakeModel(const std::string& file) {
    if (et::CreateModel(file, {.withSlk = true, .installLibrary = false}) != 0) return false;
    std::int32_t st = 0;
    kd::DADETC("RUN NAME", "      R1", " ", st);
    kd::DADETC("CHECK TYPE", "FATIGUE", " ", st);
    kd::DADERC("MAX FACTOR", 0.0f, " ", st);
    kd::DADERC("MAX SEA USAGE FACTOR", 0.0f, " ", st);
    kd::DADEIC("ELEMENTS SO FAR", 0, " ", st);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 64, mxfld = 320, msdir = 268435456;
    kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
    if (st != 0) return false;
    kd::DEDIDT(st);
    SuperelementTables(st);
    kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
    kd::DEDCID(st);
    kd::SETDIR(2, st);
    kf::ApplicationStateReset();
    kf::RunStateReset();
    return st == 0;
}

void RunBookkeeping(benchmark::State& state) {
    et::Messages::Install();
    et::TempDir temp;
    if (!MakeModel(temp.File("bookkeeping.mdb"))) {
        state.SkipWithError("model database not made");
        return;
    }
    std::int32_t run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kf::RunRecordFields fields;
        fields.name = "R" + std::to_string(++run);
        kf::RunState& rs = kf::TheRunState();
        rs.CheckKind = "HOTSPOT ";  // no member walk: the records alone are measured
        rs.WnlSectorOption = 1;
        std::int32_t st = 0;
        kf::KBRUNR("PUT", fields, st);
        kd::DACHRC("MAX FACTOR", 0.0f);
        kd::DACHRC("MAX SEA USAGE FACTOR", 0.0f);
        kf::RunMaxima maxima;
        kf::UsagePoint p;
        p.runRecord = rs.RunRecordAddress;
        p.checkPoints = "STRS-PNT";
        p.snCurve = "DNV-C";
        state.ResumeTiming();
        // The check drivers keep the key index of the usage factors unsorted during the writes.
        kf::GCSORT("MEMBER", "OFF");
        for (std::int32_t k = 0; k < kElements; ++k) {
            p.element = std::to_string(k + 1);
            p.usage = 0.001f * static_cast<float>(k % 997);
            p.seaStateUsage = 0.5f * p.usage;
            p.position = k % 8 + 1;
            kf::KBUSEW(p, maxima, st);
        }
        kf::KBRSUM("MEMBER", rs.RunRecordAddress, maxima, st);
        state.PauseTiming();
        et::Messages::Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
    et::CloseModel();
}

// ---- The element check of the whole panel, through the program.

namespace itf = kalbro::interface_file;

// 100 x 180 plate shells and 4 webs of 5 x 100 shells: 20 000 four-node shells;
// 4 headings x 25 frequencies: 100 load cases.
itf::PanelParameters BenchmarkPanel() {
    itf::PanelParameters p;
    p.nx = 100;
    p.ny = 180;
    p.stiffeners = 4;
    p.nh = 5;
    p.length = 20000.0;
    p.width = 18000.0;
    p.height = 1000.0;
    p.directions = 4;
    p.frequencies = 25;
    return p;
}

// Runs the program in line mode on the model with the command file; its output is thrown away.
// The exit status, or -1.
int RunSession(const std::string& folder, const std::string& status, const std::string& commands) {
    {
        std::ofstream out(folder + "/bench.jnl");
        out << commands;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        std::FILE* sink = std::freopen("session.log", "w", stdout);
        (void)sink;
        const std::string name = "/NAME=BENCH", st = "/STATUS=" + status, file = "/COMMAND-FILE=bench.jnl";
        ::execl(KALBRO_PROGRAM, KALBRO_PROGRAM, "-L", name.c_str(), st.c_str(), file.c_str(), nullptr);
        ::_exit(127);
    }
    int wstatus = 0;
    if (::waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) return -1;
    return WEXITSTATUS(wstatus);
}

// Writes the panel in a child process (the toolkit is started there).
int WritePanel(const std::string& folder) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
        int host = 0, lc = 0;
        kalbro::support::UTHOST(inst, proc, os, host, lc);
        int ncda = 10, st = host;
        const std::int64_t ctrl[2] = {10, 11};
        std::int64_t units[4] = {12, 13, 14, 15};
        itf::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
        if (st != 0) ::_exit(2);
        ::_exit(itf::write_panel(BenchmarkPanel(), folder, "PANEL", itf::kPanelVqn, true) == 0 ? 0 : 3);
    }
    int wstatus = 0;
    if (::waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) return -1;
    return WEXITSTATUS(wstatus);
}

// The model with the panel transferred and prepared for the runs, made once. Empty when all
// went well, else what failed.
struct PanelModel {
    std::string folder;
    std::string failure;
    int runs = 0;
};

// Removes the folder when the program ends (its panel file is about 550 MB).
struct FolderRemoval {
    std::string folder;
    ~FolderRemoval() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

PanelModel& ThePanelModel() {
    static PanelModel m = [] {
        PanelModel r;
        r.folder =
            (std::filesystem::temp_directory_path() / ("kalbro_check_bench_" + std::to_string(::getpid()))).string();
        std::error_code ec;
        std::filesystem::create_directories(r.folder, ec);
        if (ec || WritePanel(r.folder) != 0) {
            r.failure = "the panel could not be written";
            return r;
        }
        // 50 sea states: Hs 1 .. 10 m, Tz 4 .. 12 s, equally likely.
        std::string sea =
            "CREATE WAVE-STATISTICS NAME BENCHSEA DESCRIPTION 'Benchmark sea' TYPE SCATTER-DIAGRAM "
            "INPUT PROBABILITY SEA-STATES (";
        for (int h = 1; h <= 10; ++h)
            for (int t = 4; t <= 12; t += 2) sea += " " + std::to_string(h) + " " + std::to_string(t) + " 0.02";
        sea += " ) ;\nCREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n";
        for (const char* d : {"0", "90", "180", "270"}) {
            sea += std::string("ASSIGN WAVE-STATISTICS DIRECTION ") + d + " NAME BENCHSEA ;\n";
            sea += std::string("ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION ") + d + " PROBABILITY 0.25 ;\n";
        }
        sea +=
            "ASSIGN WAVE-SPECTRUM-SHAPE NAME BENCHSEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 "
            "SEA-STATES ALL ;\n";
        const std::string commands =
            "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
            "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Benchmark panel' ;\n" +
            sea +
            "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n"
            "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
            "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 "
            "KANGULAR 1.0 KLATERAL 1.0 ;\nEXIT\n";
        if (RunSession(r.folder, "NEW", commands) != 0) r.failure = "the model was not made: see session.log";
        return r;
    }();
    static const FolderRemoval removal{m.folder};
    return m;
}

void ElementCheck(benchmark::State& state, bool saved) {
    PanelModel& model = ThePanelModel();
    if (!model.failure.empty()) {
        state.SkipWithError(model.failure.c_str());
        return;
    }
    const itf::PanelCounts counts = itf::panel_counts(BenchmarkPanel());
    const double points = 8.0 * counts.elements;
    for (auto _ : state) {
        const std::string run = "B" + std::to_string(++model.runs);
        const std::string commands =
            "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n"
            "RUN FATIGUE-CHECK NAME " +
            run + (saved ? " ;\n" : " SAVE-ELEMENT-RESULTS NO ;\n") + "EXIT\n";
        if (RunSession(model.folder, "OLD", commands) != 0) {
            state.SkipWithError("the run failed: see session.log");
            break;
        }
    }
    state.counters["check_points"] = points;
    state.counters["rate"] = benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate);
}

// The floor: per check point, 200 sums of 100 weighted squared magnitudes.
void ElementCheckFloor(benchmark::State& state) {
    constexpr std::size_t kCases = 100, kTerms = 4 * 50, kPool = 4096;
    const itf::PanelCounts counts = itf::panel_counts(BenchmarkPanel());
    const std::size_t points = 8 * static_cast<std::size_t>(counts.elements);
    std::vector<float> weights(kTerms * kCases), transfer(kPool * 2 * kCases);
    for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = 1e-3f * static_cast<float>(1 + i % 97);
    for (std::size_t i = 0; i < transfer.size(); ++i) transfer[i] = static_cast<float>(std::sin(0.37 * i));
    // The weights of a load case for all the terms side by side, so that the sums run in
    // vector registers without reordering any of them.
    std::array<float, kTerms> m0{};
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t p = 0; p < points; ++p) {
            const float* h = transfer.data() + (p % kPool) * 2 * kCases;
            m0.fill(0.0f);
            for (std::size_t c = 0; c < kCases; ++c) {
                const float squared = h[2 * c] * h[2 * c] + h[2 * c + 1] * h[2 * c + 1];
                const float* w = weights.data() + c * kTerms;
                for (std::size_t t = 0; t < kTerms; ++t) m0[t] += w[t] * squared;
            }
            for (const float m : m0) total += m;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["check_points"] = static_cast<double>(points);
    state.counters["rate"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
}

void ElementCheckNotSaved(benchmark::State& state) { ElementCheck(state, false); }
void ElementCheckSaved(benchmark::State& state) { ElementCheck(state, true); }

}  // namespace

BENCHMARK(RunBookkeeping)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ElementCheckFloor)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(ElementCheckNotSaved)->Name("ElementCheck")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(ElementCheckSaved)->Name("ElementCheck/saved")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
