// Speed of FILE OPEN + FILE TRANSFER of a stiffened panel of 100 load cases, from the
// direct-access file (.VQN) and from the formatted (.VQF) and unformatted (.VQU) sequential files,
// which the open first copies into a scratch direct-access file. The transfer benchmarks take the
// number of shells as their argument (5 000, 20 000, 80 000) and report the time per shell and
// the ratio to one plain read() of the whole file into a buffer, measured in the same process
// (BM_ReadWholeFile gives that read on its own). On the transferred panel of 20 000 shells: the
// fills of the SN-curve and thickness lists of the dialogs, and the deletion of a run with
// 20 000 usage-factor records.
//
// The panels are generated once per run in a temporary folder, not timed. Each iteration creates
// a new model file (not timed), then connects the panel and transfers its superelement through
// the command routine with the action texts of the dialogs, as a session does.
//
//   application_benchmarks [--benchmark_filter=Vqn/20000] [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include "benchmark_session.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/selection/element_selection.h"
#include "application/shell/selection/dialog_value_lists.h"
#include "application/shell/selection/run_lists.h"
#include "application/shell/model_initiation.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/results_file_command.h"
#include "application/shell/settings/sn_curve_assignment.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "frame/check_positions.h"
#include "frame/member_geometry.h"
#include "graphics/drawing/drawing_entries.h"
#include "interface_file/example_model.h"
#include "interface_file/record_store.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/library_tables.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/tables/superelement_table.h"
#include "support/messages/support_services.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace app = kalbro::application;
namespace itf = kalbro::interface_file;
namespace bench = kalbro::application::bench;

namespace {

using bench::BenchmarkPanel;
using bench::ClearMessages;
using bench::Command;
using bench::LastMessages;
using bench::NewModel;
using bench::PanelStem;
using bench::Records;
using bench::RemoveModel;
using bench::Session;
using bench::TheSession;

// Seconds of one read() of the whole file into a buffer (the best of that many rounds); -1 when
// unreadable.
double ReadWholeFile(const std::filesystem::path& file, std::vector<char>& buffer, int rounds) {
    double best = -1.0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return -1.0;
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            return -1.0;
        }
        buffer.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t done = ::read(fd, buffer.data() + got, buffer.size() - got);
            if (done <= 0) break;
            got += static_cast<std::size_t>(done);
        }
        ::close(fd);
        if (got != buffer.size()) return -1.0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (best < 0.0 || seconds < best) best = seconds;
    }
    return best;
}

unsigned KindOf(const char* extension) {
    const std::string_view e(extension);
    return e == ".VQF" ? itf::kPanelVqf : e == ".VQU" ? itf::kPanelVqu : itf::kPanelVqn;
}

// The argument is the number of shells of the panel.
void TransferFrom(benchmark::State& state, const char* format, const char* extension) {
    Session& session = TheSession();
    if (!session.failure.empty()) {
        state.SkipWithError(session.failure.c_str());
        return;
    }
    const int shells = static_cast<int>(state.range(0));
    const std::string stem = PanelStem(shells, KindOf(extension));
    if (stem.empty()) {
        state.SkipWithError(("the panel could not be written:\n" + LastMessages()).c_str());
        return;
    }
    std::vector<char> whole;
    const double readSeconds = ReadWholeFile(session.folder / (stem + extension), whole, 3);
    whole = std::vector<char>();
    const itf::PanelCounts counts = itf::panel_counts(BenchmarkPanel(shells));
    double openSeconds = 0.0;  // FILE OPEN's share of the time
    double timedSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string model = "BENCH" + std::to_string(++session.models);
        if (!NewModel(model)) {
            state.SkipWithError(("the model initiation failed:\n" + LastMessages()).c_str());
            break;
        }
        int st = 0;
        kalbro::ui::XSPTXT("Prefix", " ", st);
        kalbro::ui::XSPTXT("Name", stem, st);
        kalbro::ui::XSPALT("Format", format, st);
        ClearMessages();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        bool done = Command("Fil+Opn+Acc") == 0;
        openSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        done = done && Command("Fil+Tra+Upd") == 0 && Command("Fil+Tra+Sup+Fil") == 0 &&
               !app::TheResultsFileState().offered.empty();
        if (done) {
            const std::array<std::int32_t, 1> key{app::TheResultsFileState().offered[0]};
            int stored = 0;
            kalbro::ui::XSPIVC("Super", key, 1, stored, st);
            kalbro::ui::XSPTXT("SupNam", "MODEL", st);
            kalbro::ui::XSPTXT("Text", "Benchmark panel", st);
            done = Command("Fil+Tra+Acc") == 0;
        }
        timedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        std::string failure = done ? std::string() : "the transfer failed:\n" + LastMessages();
        // Every shell must have arrived in the superelement directory.
        if (failure.empty() && Records("MEM.NAM") != counts.elements)
            failure = "the transfer stored " + std::to_string(Records("MEM.NAM")) + " elements, not " +
                      std::to_string(counts.elements);
        app::KBCLOS();
        // The results file stays connected after the model is closed; the next iteration
        // connects it again.
        int cs = 0;
        itf::CLOS73(0, cs);
        RemoveModel(model);
        state.ResumeTiming();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    state.counters["shells"] = counts.elements;
    state.counters["load_cases"] = counts.cases;
    state.counters["open_s"] = benchmark::Counter(openSeconds, benchmark::Counter::kAvgIterations);
    state.counters["us_per_shell"] =
        benchmark::Counter(timedSeconds * 1e6 / counts.elements, benchmark::Counter::kAvgIterations);
    state.counters["read_s"] = readSeconds;
    if (readSeconds > 0.0 && state.iterations() > 0)
        state.counters["x_read"] = timedSeconds / static_cast<double>(state.iterations()) / readSeconds;
}

void BM_FileTransferVqn(benchmark::State& state) { TransferFrom(state, "VQN Direct Access", ".VQN"); }
void BM_FileTransferVqu(benchmark::State& state) { TransferFrom(state, "VQU Unformatted", ".VQU"); }
void BM_FileTransferVqf(benchmark::State& state) { TransferFrom(state, "VQF Formatted", ".VQF"); }

BENCHMARK(BM_FileTransferVqn)->Unit(benchmark::kMillisecond)->Arg(5000)->Arg(20000)->Arg(80000);
BENCHMARK(BM_FileTransferVqu)->Unit(benchmark::kMillisecond)->Arg(20000)->Arg(5000)->Arg(80000);
BENCHMARK(BM_FileTransferVqf)->Unit(benchmark::kMillisecond)->Arg(20000)->Arg(5000);

// The baseline: one read() of the whole file into a buffer. Arguments: the kind (0 .VQN,
// 1 .VQU, 2 .VQF) and the number of shells.
void BM_ReadWholeFile(benchmark::State& state) {
    if (!TheSession().failure.empty()) {
        state.SkipWithError(TheSession().failure.c_str());
        return;
    }
    const char* extension = state.range(0) == 1 ? ".VQU" : state.range(0) == 2 ? ".VQF" : ".VQN";
    const std::string stem = PanelStem(static_cast<int>(state.range(1)), KindOf(extension));
    const std::filesystem::path file = TheSession().folder / (stem + extension);
    std::vector<char> buffer;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        if (stem.empty() || ReadWholeFile(file, buffer, 1) < 0.0) {
            state.SkipWithError("the file could not be read");
            break;
        }
        bytes += static_cast<std::int64_t>(buffer.size());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMillisecond)->Args({0, 20000})->Args({1, 20000})->Args({2, 20000});

// A model with the panel transferred and all its shells selected (not timed), for the selection
// walk and the SN-curve assignment. Empty when all went well, else what failed.
std::string SelectedModel(const std::string& model) {
    const std::string stem = PanelStem(20000, itf::kPanelVqn);  // written before the model is made
    if (stem.empty()) return "the panel could not be written";
    if (!NewModel(model)) return "the model initiation failed:\n" + LastMessages();
    int st = 0;
    kalbro::ui::XSPTXT("Prefix", " ", st);
    kalbro::ui::XSPTXT("Name", stem, st);
    kalbro::ui::XSPALT("Format", "VQN Direct Access", st);
    bool done = Command("Fil+Opn+Acc") == 0 && Command("Fil+Tra+Upd") == 0 && Command("Fil+Tra+Sup+Fil") == 0 &&
                !app::TheResultsFileState().offered.empty();
    if (!done) return "the open failed:\n" + LastMessages();
    const std::array<std::int32_t, 1> key{app::TheResultsFileState().offered[0]};
    int stored = 0;
    kalbro::ui::XSPIVC("Super", key, 1, stored, st);
    kalbro::ui::XSPTXT("SupNam", "MODEL", st);
    kalbro::ui::XSPTXT("Text", "Benchmark panel", st);
    if (Command("Fil+Tra+Acc") != 0) return "the transfer failed:\n" + LastMessages();
    kalbro::ui::XSPALT("MemOpt", "All", st);
    std::string text = "Sel+Ele+Sel+Only+Acc";
    int status = 0;
    app::KBSELE(text, status);
    return status == 0 ? std::string() : "the selection failed:\n" + LastMessages();
}

void CloseModel(const std::string& model) {
    app::KBCLOS();
    int cs = 0;
    itf::CLOS73(0, cs);
    RemoveModel(model);
}

// KBSELR on the selection of 20 000 shells: the sort by name and the whole walk.
void BM_SelectionWalk(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.failure.empty()) {
        state.SkipWithError(session.failure.c_str());
        return;
    }
    const std::string model = "WALK" + std::to_string(++session.models);
    const std::string failure = SelectedModel(model);
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        CloseModel(model);
        return;
    }
    std::int64_t walked = 0;
    for (auto _ : state) {
        std::int32_t status = 0, member = -1;
        app::KBSELR("        ", status);
        for (kalbro::database::GSMNXT(member); member != -1; kalbro::database::GSMNXT(member)) ++walked;
        kalbro::database::GSMEND();
    }
    state.counters["elements"] = benchmark::Counter(static_cast<double>(walked), benchmark::Counter::kAvgIterations);
    CloseModel(model);
}

// ASSIGN FATIGUE-ELEMENT SN-CURVE of one curve to the 20 000 selected shells.
void BM_SnCurveAssignment(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.failure.empty()) {
        state.SkipWithError(session.failure.c_str());
        return;
    }
    const std::string model = "ASSIGN" + std::to_string(++session.models);
    const std::string failure = SelectedModel(model);
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        CloseModel(model);
        return;
    }
    for (auto _ : state) {
        int st = 0;
        kalbro::ui::XSPTXT("MemNam", " ", st);
        kalbro::ui::XSPTXT("Name", "HWQ2010_D-AIR", st);
        std::string text = "Ass+Fat+Mem+Acc";
        int status = 0;
        app::KBMSNC(text, status);
        if (status != 0) {
            state.SkipWithError(("the assignment failed:\n" + LastMessages()).c_str());
            break;
        }
    }
    CloseModel(model);
}

BENCHMARK(BM_SelectionWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SnCurveAssignment)->Unit(benchmark::kMillisecond)->Iterations(3);
// The panel transferred once into a model that stays open for the list and deletion benchmarks.
// Empty when all went well, else what failed.
const std::string& TransferredModel() {
    static const std::string failure = []() -> std::string {
        if (!TheSession().failure.empty()) return TheSession().failure;
        const std::string stem = PanelStem(20000, itf::kPanelVqn);  // written before the model is made
        if (stem.empty()) return "the panel could not be written";
        if (!NewModel("LISTS")) return "the model initiation failed:\n" + LastMessages();
        int st = 0, stored = 0;
        kalbro::ui::XSPTXT("Prefix", " ", st);
        kalbro::ui::XSPTXT("Name", stem, st);
        kalbro::ui::XSPALT("Format", "VQN Direct Access", st);
        if (Command("Fil+Opn+Acc") != 0 || Command("Fil+Tra+Upd") != 0 || Command("Fil+Tra+Sup+Fil") != 0 ||
            app::TheResultsFileState().offered.empty())
            return "the panel could not be opened:\n" + LastMessages();
        const std::array<std::int32_t, 1> key{app::TheResultsFileState().offered[0]};
        kalbro::ui::XSPIVC("Super", key, 1, stored, st);
        kalbro::ui::XSPTXT("SupNam", "MODEL", st);
        kalbro::ui::XSPTXT("Text", "Benchmark panel", st);
        if (Command("Fil+Tra+Acc") != 0) return "the transfer failed:\n" + LastMessages();
        return std::string();
    }();
    return failure;
}

void ListFill(benchmark::State& state, const char* action) {
    if (!TransferredModel().empty()) {
        state.SkipWithError(TransferredModel().c_str());
        return;
    }
    for (auto _ : state) {
        std::string text = action;
        int status = -9;
        app::KBCLST(text, status);
        if (status != 0) {
            state.SkipWithError(("the fill failed:\n" + LastMessages()).c_str());
            break;
        }
    }
}
void BM_SnCurveListFill(benchmark::State& state) { ListFill(state, "SnCrv+Fil"); }
void BM_ThicknessListFill(benchmark::State& state) { ListFill(state, "ElThc+Fil"); }

// Each iteration stores a run with 20 000 usage-factor records (not timed) and deletes it.
void BM_RunDeletion(benchmark::State& state) {
    if (!TransferredModel().empty()) {
        state.SkipWithError(TransferredModel().c_str());
        return;
    }
    namespace db = kalbro::database;
    constexpr std::int32_t kUses = 20000;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kalbro::fatigue::RunState& rs = kalbro::fatigue::TheRunState();
        rs.CheckKind = "ELEMENT ";
        rs.WnlSectorOption = 1;
        kalbro::fatigue::RunRecordFields run;
        run.name = "B" + std::to_string(++runs);
        run.type = "FATIGUE";
        std::int32_t st = 0;
        kalbro::fatigue::KBRUNR("PUT", run, st);
        std::int32_t table = 0, id = 0, kind = 0;
        db::DSIDNM("USE.RUN", table, id, kind, st);
        std::int32_t useTable = 0, useInt = 0;
        db::DSIDNM("USE.INT", useTable, useInt, kind, st);
        for (std::int32_t k = 0; k < kUses; ++k) {
            std::int32_t record = db::JNOADR, address = rs.RunRecordAddress, value = (k * 7919) % 100003;
            db::DSRECN(table, record, st);
            db::DSINT1(db::JPUT, table, record, id, address);
            db::DSINT1(db::JPUT, table, record, useInt, value);
        }
        state.ResumeTiming();
        app::KBDRUN(run.name, st);
        state.PauseTiming();
        const bool gone = Records("USE.RUN") == 0;
        state.ResumeTiming();
        if (st != 0 || !gone) {
            state.SkipWithError("the run was not deleted whole");
            break;
        }
    }
    state.counters["use_records"] = kUses;
}

BENCHMARK(BM_SnCurveListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThicknessListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunDeletion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The generated panel and its scratch files go with the run.
    kalbro::application::bench::RemoveRunFolder();
    return 0;
}
