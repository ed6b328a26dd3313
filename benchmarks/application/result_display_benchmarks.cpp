// Speed of the fatigue results drawn on the model (KBPCCR walking the usage-factor records and
// drawing each element with its colour and labels) on the transferred panel of about 20 000
// shells, with the hidden display on, into the 3D display "KBDISP" on the recording device
// installed for driver type 0. The rate is reported in elements per second.
//
//   application_result_display_benchmarks [--benchmark_min_time=0.01]
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "application/display/results_gathering.h"
#include "application/display/results_on_model.h"
#include "application/prints/run_records.h"
#include "benchmark_session.h"
#include "common/recording_device.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "graphics/drawing/drawing.h"

namespace app = kalbro::application;
namespace db = kalbro::database;
namespace dw = kalbro::graphics::drawing;

namespace {

using namespace kalbro::application::bench;

// The element run R1 written into the superelement of the transferred model. Empty when all went
// well, else what failed.
const std::string& PreparedModel() {
    static const std::string failure = []() -> std::string {
        if (!TransferredModel().empty()) return TransferredModel();
        std::int32_t st = 0;
        db::SETDIR(2, st);
        if (st != 0) return "no superelement directory";
        const std::int32_t members = Records("MEM.NAM");
        if (app::program_test::WriteElementRun().size() != static_cast<std::size_t>(members) || members <= 0)
            return "the element run could not be written";
        kalbro::testing_support::InstallRecorder(0);
        db::DACHIC("DISP DEVICE", 1);
        db::DACHIC("DISP DESTINA", 1);
        return std::string();
    }();
    return failure;
}

void ResultsOnTheModel(benchmark::State& state) {
    if (!PreparedModel().empty()) {
        state.SkipWithError(PreparedModel().c_str());
        return;
    }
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
        app::KBPCCR("R1", "Worst", 0, 0, 0, false, false, 0, 0.5f, "ABOVE", 0.0f, shape, status);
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
BENCHMARK(ResultsOnTheModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
