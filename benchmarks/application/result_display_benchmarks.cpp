// Speed of the fatigue results drawn on the model (KBPCCR walking the usage-factor records and
// drawing each element with its colour and labels) on the transferred panel of about 20 000
// shells, with the hidden display on, into the 3D display "KBDISP" on the recording device
// installed for driver type 0. The rate is reported in elements per second.
//
// UsageFactorOnEightNodeShells: the same display with the usage factor at every check point
// (parameter code 1) of a completed stochastic run R1 of 20 000 eight-node shells whose part
// results were saved. The set-up (not timed) has the panel generator make_panel write the
// eight-node panel and the built program transfer it and run the check (a `kalbro -L` session in
// the benchmark's folder, transcript in setup8.log there), and opens the model here.
//
//   application_result_display_benchmarks [--benchmark_min_time=0.01]
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "application/display/results_gathering.h"
#include "application/display/results_on_model.h"
#include "application/prints/print_records.h"
#include "application/prints/run_records.h"
#include "application/shell/model_initiation.h"
#include "benchmark_session.h"
#include "common/recording_device.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/application_state.h"
#include "graphics/drawing/drawing.h"
#include "interface_file/example_model.h"
#include "support/text_handling.h"

namespace app = kalbro::application;
namespace db = kalbro::database;
namespace dw = kalbro::graphics::drawing;
namespace itf = kalbro::interface_file;

namespace {

using namespace kalbro::application::bench;

// The name of the model the session has open ("" none).
std::string& OpenModel() {
    static std::string name;
    return name;
}

// Closes the open model, if any.
void CloseModel() {
    if (!OpenModel().empty()) app::KBCLOS();
    OpenModel().clear();
}

// Makes the model of the name, a file of the session's folder, the open one: another open model
// is closed first. False when the initiation failed.
bool UseModel(const std::string& name) {
    if (OpenModel() == name) return true;
    CloseModel();
    if (!InitiateModel(name, "Old")) return false;
    OpenModel() = name;
    // Nothing the display kept of the records belongs to this model.
    app::ResetResultsOnModel();
    return true;
}

// The display device: the recording device for driver type 0, the model's device and destination
// set to it, on the superelement directory.
bool OntoTheRecorder() {
    std::int32_t st = 0;
    db::SETDIR(2, st);
    if (st != 0) return false;
    kalbro::testing_support::InstallRecorder(0);
    db::DACHIC("DISP DEVICE", 1);
    db::DACHIC("DISP DESTINA", 1);
    return true;
}

// The element run R1 written into the superelement of the transferred model. Empty when all went
// well, else what failed.
const std::string& PreparedModel() {
    static const std::string failure = []() -> std::string {
        if (OpenModel() != "LISTS") CloseModel();
        if (!TransferredModel().empty()) return TransferredModel();
        // The transfer leaves its model open.
        OpenModel() = "LISTS";
        std::int32_t st = 0;
        db::SETDIR(2, st);
        if (st != 0) return "no superelement directory";
        const std::int32_t members = Records("MEM.NAM");
        if (app::program_test::WriteElementRun().size() != static_cast<std::size_t>(members) || members <= 0)
            return "the element run could not be written";
        return std::string();
    }();
    return failure;
}

// ---- The eight-node panel with a completed run whose part results were saved.

const char* const kEightNodeModel = "RESULTS8";

// The benchmark panel of 20 000 shells as eight-node shells; 4 headings x 8 frequencies keep the
// transfer and the check of the set-up short.
itf::PanelParameters EightNodePanel() {
    itf::PanelParameters p = BenchmarkPanel(20000);
    p.shell_nodes = 8;
    p.frequencies = 8;
    return p;
}

// Runs a built program with the arguments in the folder, its standard output appended to
// setup8.log there. The exit status, or -1.
int RunInFolder(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        if (std::freopen("setup8.log", "a", stdout) == nullptr) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int wstatus = 0;
    if (::waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) return -1;
    return WEXITSTATUS(wstatus);
}

// Seconds the set-up of the eight-node model took.
double& SetUpSeconds() {
    static double seconds = 0.0;
    return seconds;
}

// The eight-node model with the completed run R1, made once; it is opened again whenever another
// model is open. Empty when all went well, else what failed.
const std::string& EightNodeModel() {
    static const std::string failure = []() -> std::string {
        if (!TheSession().failure.empty()) return TheSession().failure;
        const auto start = std::chrono::steady_clock::now();
        const std::filesystem::path& folder = TheSession().folder;
        // The panel generator writes the panel (a results file of the program's own session
        // stays untouched).
        const itf::PanelParameters p = EightNodePanel();
        std::vector<std::string> make = {KALBRO_MAKE_PANEL, "--out", ".",       "--name", "Q20000",
                                         "--shell-nodes",   "8",     "--units", "mm",     "--overwrite"};
        for (const auto& [option, value] :
             {std::pair{"--nx", p.nx}, std::pair{"--ny", p.ny}, std::pair{"--stiffeners", p.stiffeners},
              std::pair{"--nh", p.nh}, std::pair{"--directions", p.directions},
              std::pair{"--frequencies", p.frequencies}, std::pair{"--length", static_cast<int>(p.length)},
              std::pair{"--width-y", static_cast<int>(p.width)}, std::pair{"--height", static_cast<int>(p.height)}}) {
            make.push_back(option);
            make.push_back(std::to_string(value));
        }
        if (RunInFolder(folder, make) != 0) return "the eight-node panel could not be written";
        // A small sea: the four sea states of the example on four headings.
        std::string commands =
            "FILE OPEN NAME Q20000 FORMAT VQN-DIRECT-ACCESS ;\n"
            "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Eight-node panel' ;\n"
            "CREATE WAVE-STATISTICS NAME BENCHSEA DESCRIPTION 'Benchmark sea' TYPE SCATTER-DIAGRAM INPUT "
            "PROBABILITY SEA-STATES ( 2 6 0.3 2 8 0.2 4 6 0.2 4 8 0.3 ) ;\n"
            "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n";
        for (const char* d : {"0", "90", "180", "270"}) {
            commands += std::string("ASSIGN WAVE-STATISTICS DIRECTION ") + d + " NAME BENCHSEA ;\n";
            commands += std::string("ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION ") + d + " PROBABILITY 0.25 ;\n";
        }
        commands +=
            "ASSIGN WAVE-SPECTRUM-SHAPE NAME BENCHSEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 "
            "SEA-STATES ALL ;\n"
            "ASSIGN WAVE-SPREADING-FUNCTION NAME BENCHSEA SPREADING-FUNCTION COS2 SEA-STATES ALL ;\n"
            "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n"
            "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
            "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 "
            "KANGULAR 1.0 KLATERAL 1.0 ;\n"
            "RUN FATIGUE-CHECK NAME R1 TEXT 'Eight-node panel' ;\nEXIT\n";
        {
            std::ofstream out(folder / "setup8.jnl");
            out << commands;
            if (!out) return "the command file could not be written";
        }
        if (RunInFolder(folder, {KALBRO_PROGRAM, "-L", std::string("/NAME=") + kEightNodeModel, "/STATUS=NEW",
                                 "/COMMAND-FILE=setup8.jnl"}) != 0)
            return "the run R1 was not made: see setup8.log in " + folder.string();
        if (!UseModel(kEightNodeModel)) return "the model could not be opened:\n" + LastMessages();
        // The run must have kept its part results (RUN.LRS entry 10 is 1 when it did not), or the
        // display would draw the largest usage factors only.
        std::int32_t st = 0;
        db::SETDIR(2, st);
        const std::int32_t run =
            app::prints::FindKey(app::prints::Field("RUN.NAM"), kalbro::support::RightJustified("R1", 8));
        const std::vector<std::int32_t> lrs = app::prints::GetInts(app::prints::Field("RUN.LRS"), run, 16);
        if (st != 0 || run <= 0 || lrs.size() < 10 || lrs[9] == 1) return "run R1 kept no part results";
        SetUpSeconds() = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return std::string();
    }();
    return failure;
}

// The results of run R1 with the parameter code drawn on the open model per iteration; the
// rate is elements per second.
void DrawRun(benchmark::State& state, std::int32_t parameterCode) {
    const std::int32_t members = Records("MEM.NAM");
    std::array<float, 6> window{};
    std::int32_t st = 0;
    app::KBMEXT(window, st);
    std::int32_t made = 0;
    dw::DWNDIS("3D", "KBDISP", made);
    dw::DWSWIN("3D", "KBDISP", window, made);
    const std::array<std::int32_t, 2> shape{0, -1};
    for (auto _ : state) {
        kalbro::testing_support::Recorder().calls.clear();
        dw::DWRSET(st);
        dw::DWBDRW(st);
        dw::DWBDIS("3D", "KBDISP", st);
        dw::DWSHID("ON", 1.0f, st);
        std::int32_t status = 0;
        app::KBPCCR("R1", "Worst", 0, 0, parameterCode, false, false, 0, 0.5f, "ABOVE", 0.0f, shape, status);
        dw::DWBHID();
        dw::DWEDIS(st);
        dw::DWEDRW(st);
        if (status != 0) {
            state.SkipWithError(("the results could not be drawn: " + LastMessages()).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * members);
    state.counters["elements"] = static_cast<double>(members);
}

void ResultsOnTheModel(benchmark::State& state) {
    if (!PreparedModel().empty()) {
        state.SkipWithError(PreparedModel().c_str());
        return;
    }
    if (!UseModel("LISTS") || !OntoTheRecorder()) {
        state.SkipWithError(("the model could not be opened again:\n" + LastMessages()).c_str());
        return;
    }
    DrawRun(state, 0);
}
BENCHMARK(ResultsOnTheModel)->Unit(benchmark::kMillisecond);

void UsageFactorOnEightNodeShells(benchmark::State& state) {
    if (!EightNodeModel().empty()) {
        state.SkipWithError(EightNodeModel().c_str());
        return;
    }
    if (!UseModel(kEightNodeModel) || !OntoTheRecorder()) {
        state.SkipWithError(("the model could not be opened again:\n" + LastMessages()).c_str());
        return;
    }
    // The display names the run it draws, as the display command does.
    kalbro::fatigue::TheApplicationState().currentRunName = kalbro::support::RightJustified("R1", 8);
    DrawRun(state, 1);
    state.counters["setup_s"] = SetUpSeconds();
}
BENCHMARK(UsageFactorOnEightNodeShells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseModel();
    // The folder holds the generated panels (some hundred MB).
    RemoveRunFolder();
    return 0;
}
