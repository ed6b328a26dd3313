// The frame model display on a results file of 20 000 four-node shells (200 x 100 on a plane
// grid of 20 301 nodes, every node displaced): the element model drawn into a hidden display
// (polygons stored, sorted and drawn) and the displacement extremes of a load case computed
// without the cache, as the relative deformation scale asks for them.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/recording_device.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/results_toolkit.h"
#include "frame/display_shape.h"
#include "frame/element_display.h"
#include "frame/node_results.h"
#include "frame_model_support.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/kernel_services.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"

namespace {

namespace vq = kalbro::interface_file;
namespace ft = kalbro::frame::testing;
namespace dw = kalbro::graphics::drawing;

constexpr int kColumns = 200, kRows = 100;
constexpr int kElements = kColumns * kRows;
constexpr int kNodes = (kColumns + 1) * (kRows + 1);
// File number shared by both OPEN73 calls and the load case; the three must agree for GETXTR to
// find the displacements.
constexpr int kFile = 4;

// Sets the first word to the record's length before writing, so callers may pass 0 there: the five
// words of a GCOORD record go out as 5, n, x, y, z. The vector is taken by value, which leaves the
// caller's data alone.
void Put(std::string_view name, std::vector<float> r) {
    r[0] = static_cast<float>(r.size());
    int maxw = static_cast<int>(r.size()), st = 0;
    vq::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
}

// Each table is declared with its dimensions before the first Put under the same name; a record's
// index words must stay within them.
void Declare(std::string_view name, std::vector<int> dims, int code) {
    int st = 0;
    vq::PTAB73(name, dims, code, st);
}

// Numbers nodes from 1, row by row: (0, 0) is 1, (200, 0) is 201, (0, 1) is 202 and (200, 100) is
// 20301, which equals kNodes.
int Node(int column, int row) { return row * (kColumns + 1) + column + 1; }

// ok stays false unless the file reopened as results and the load case was created; the benchmarks
// test it before using loadCase.
struct Model {
    bool ok = false;
    std::int32_t loadCase = -1;
    std::string folder;
};

// Builds the results file and model database on the first call and returns the same object
// afterwards. Both benchmarks call it before their timed loops, so the build is not measured, and
// the second one works on the database as the first left it.
Model& TheModel() {
    static Model m = [] {
        Model r;
        kalbro::environment::ResetResultsToolkit();
        std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
        int host = 0, lc = 0;
        kalbro::support::UTHOST(inst, proc, os, host, lc);
        // st enters VQFTOL holding the host number from UTHOST, so UTHOST has to run first. Later
        // calls reuse it for their status.
        int ncda = 10, st = host;
        const std::int64_t ctrl[2] = {10, 11};
        std::int64_t units[4] = {12, 13, 14, 15};
        vq::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
        int none = 0;
        // The first file designation forgets every file, so it has to precede OPEN73.
        vq::GSEL73(none, "DEFAULT", none, "DEFAULT", 0, st);
        r.folder = (std::filesystem::temp_directory_path() / "kalbro_frame_display_benchmark").string();
        std::filesystem::create_directories(r.folder);
        const std::string prefix = r.folder + "/";
        std::string status = "NEW";
        vq::OPEN73(kFile, prefix, "SHELLS", ".VQN", status);
        Declare("IDENT", {1}, 111);
        Put("IDENT", {4, 1, 1, 3});
        Declare("GCOORD", {kNodes}, 21);
        Declare("GNODE", {kNodes}, 31);
        for (int row = 0; row <= kRows; ++row) {
            for (int column = 0; column <= kColumns; ++column) {
                const float n = static_cast<float>(Node(column, row));
                // The third coordinate rises with the column from 0 to 2, so the shells lie in a
                // slightly inclined plane.
                Put("GCOORD", {0, n, static_cast<float>(column), static_cast<float>(row), 0.01F * column});
                // Pairs n + 100000 with n; the coordinates, element corners and displacements all
                // refer to a node by n.
                Put("GNODE", {0, n + 100000, n, 6, 0});
            }
        }
        Declare("GELMNT1", {kElements}, 31);
        int e = 0;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                ++e;
                // Corners run round the perimeter: element 1 has nodes 1, 2, 203, 202. Swapping
                // the last two would make the outline cross itself.
                Put("GELMNT1",
                    {0, static_cast<float>(e + 500000), static_cast<float>(e), 24, 0,
                     static_cast<float>(Node(column, row)), static_cast<float>(Node(column + 1, row)),
                     static_cast<float>(Node(column + 1, row + 1)), static_cast<float>(Node(column, row + 1))});
            }
        }
        Declare("RDRESREF", {1}, 21);
        Put("RDRESREF", {6, 1, 0, 0, 0, 0});
        Declare("RDNODRES", {1}, 21);
        Put("RDNODRES", {6, 1, 3, 1, 2, 3});
        Declare("RVNODDIS", {1, kNodes}, 22);
        for (int n = 1; n <= kNodes; ++n) {
            const float f = static_cast<float>(n);
            // The first two components grow in size with the node number, so their extremes sit at
            // the last node, about 2.03 and -4.06. The third repeats every 17 nodes and stays at
            // or below 0.00016.
            Put("RVNODDIS", {8, 1, f, 1, 0, 1e-4F * f, -2e-4F * f, 1e-5F * (n % 17)});
        }
        // The superelement is finished and the file closed before it is opened again for reading.
        vq::PSEL73(1, st);
        vq::CLOS73(0, st);
        // status is passed in as the wanted mode and comes back as the outcome; the final check
        // expects RESULTS.
        status = "READ";
        vq::OPEN73(kFile, prefix, "SHELLS", ".VQN", status);
        int reference = 1;
        vq::CSEL73(reference, st);
        ft::ModelShape shape;
        shape.withRes = true;
        shape.withPos = false;
        ft::CreateModel(r.folder + "/frame.mod", shape);
        // The load case goes into the database that CreateModel has just made, and refers to
        // result 1 of the file, the index under which the displacements were written.
        r.loadCase = ft::AddLoadCase("CASE1", kFile, 1, 1, 0);
        ft::CreateSuperelementDirectory(2, shape);
        r.ok = status == "RESULTS" && r.loadCase > 0;
        return r;
    }();
    return m;
}

// Gives the drawing module a fresh state and a recording device in place of a real one. The state
// is replaced before DWINIT, since replacing it later would discard what DWINIT set up; the
// display must exist before its window is set.
void StartDrawing() {
    kalbro::graphics::kernel::InstallKernelServices(kalbro::graphics::kernel::KernelServices{});
    kalbro::testing_support::Recorder().Reset();
    dw::Module() = dw::DrawingState{};
    std::int32_t status = 0;
    dw::DWINIT("KALBRO", "7.2", "", 10, status);
    kalbro::testing_support::InstallRecorder(0);
    dw::DWSDEV(0, status);
    dw::DWNDIS("3D", "SHELLS", status);
    // Lower and upper limit per axis, leaving a margin of 5 round the 200 by 100 grid; the third
    // axis only needs 0 to 2.
    const std::array<float, 6> window{-5, 205, -5, 105, -5, 5};
    dw::DWSWIN("3D", "SHELLS", window, status);
}

void BM_DSPHID_HiddenShells(benchmark::State& state) {
    Model& m = TheModel();
    if (!m.ok) {
        state.SkipWithError("model not built");
        return;
    }
    StartDrawing();
    for (auto _ : state) {
        std::int32_t status = 0;
        dw::DWBDRW(status);
        // Must name the display made in StartDrawing. The begin and end calls nest: drawing,
        // display, then the reverse.
        dw::DWBDIS("3D", "SHELLS", status);
        if (status != 0) {
            state.SkipWithError("display not begun");
            return;
        }
        kalbro::frame::DSPHID("Hidden Surface", 1.0F, false, false, status);
        dw::DWEDIS(status);
        dw::DWEDRW(status);
        // The recorder keeps the calls of each drawing; emptying it here stops the list growing
        // from one iteration to the next and keeps the clearing out of the time.
        state.PauseTiming();
        kalbro::testing_support::Recorder().calls.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
    state.counters["elements"] = kElements;
}
// A fixed count of three drawings, 60000 elements in total, instead of letting the library choose
// one.
BENCHMARK(BM_DSPHID_HiddenShells)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GETXTR_DisplacementsUncached(benchmark::State& state) {
    Model& m = TheModel();
    if (!m.ok) {
        state.SkipWithError("model not built");
        return;
    }
    std::array<float, 14> values{};
    std::int32_t count = 0, status = 0;
    for (auto _ : state) {
        kalbro::frame::GETXTR(m.loadCase, "N-DISP", "MAX-ABS", 14, values, count, status);
        if (status != 0) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError("extremes not computed");
            return;
        }
        benchmark::DoNotOptimize(values.data());
        // The cache forgets the load case: the next request scans every node again.
        state.PauseTiming();
        // record starts at -1 and is still -1 if the key is not found; nothing is written then.
        std::int32_t table = 0, position = 0, record = -1, zero = 0;
        const std::int32_t nam = kalbro::database::LookUpFieldId("XTR.NAM", table);
        const std::int32_t flag = kalbro::database::LookUpFieldId("XTR.DIS.FLG", table);
        // The key is the name given to AddLoadCase, padded on the left to eight characters;
        // renaming the load case means changing it here too.
        kalbro::database::DSKEYC(table, nam, "   CASE1", position, record);
        if (record != -1) kalbro::database::DSINT1(kalbro::database::JPUT, table, record, flag, zero);
        state.ResumeTiming();
    }
    // An item is one node, so five iterations count 101505.
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_GETXTR_DisplacementsUncached)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
