// Speed of the hidden display: 100 000 quadrilaterals of a 3D display stored in the depth-keyed
// store, sorted and played to the dummy device (polygons per second).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/kernel_services.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"

namespace dw = kalbro::graphics::drawing;

namespace {

// Both the length of the corner list and the reported item count come from this number, so
// changing it keeps the rate in polygons per second.
constexpr int kPolygons = 100000;

// Installed as the AIMSGS service; it drops what it is handed, so text sent there costs the timed
// loop no output.
void Quiet(int, int, std::string_view) {}

// The benchmark library may enter a benchmark function several times while it settles the
// iteration count, so the static flag lets the setup run only once per process. The services go in
// before the message and drawing calls that follow.
void StartModule() {
    static bool done = false;
    if (done) return;
    done = true;
    kalbro::support::SupportServices services = kalbro::support::LineModeServices();
    services.AIMSGS = &Quiet;
    kalbro::support::InstallSupportServices(services);
    kalbro::support::MSGINI(6, 0, 0);
    kalbro::support::MSGICK(0);
    kalbro::graphics::kernel::InstallKernelServices(kalbro::graphics::kernel::KernelServices{});
    std::int32_t status = 0;
    dw::DWINIT("KALBRO", "BENCH", "", 10, status);
    dw::DWSDEV(1, status);
    dw::DWNDIS("3D", "PANEL", status);
    const std::array<float, 6> window{0, 100, 0, 100, 0, 10};
    dw::DWSWIN("3D", "PANEL", window, status);
}

void HiddenDisplay(benchmark::State& state) {
    StartModule();
    // The fixed seed gives each run the same corners in the same order, so timings of separate
    // runs can be compared.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(0.0F, 99.0F), depth(0.0F, 10.0F);
    std::vector<std::array<float, 3>> corners(kPolygons);
    for (auto& c : corners) c = {place(random), place(random), depth(random)};
    for (auto _ : state) {
        std::int32_t status = 0;
        dw::DWBDRW(status);
        dw::DWBDIS("3D", "PANEL", status);
        dw::DWSHID("ON", 1.0F, status);
        for (const auto& c : corners) {
            // The four corners run round a unit square seen along z, and the last two lie 0.1
            // higher, so the polygon is tilted. A start of 98.5 ends at 99.5, still inside the 0
            // to 100 window.
            const std::array<float, 4> x{c[0], c[0] + 1, c[0] + 1, c[0]};
            const std::array<float, 4> y{c[1], c[1], c[1] + 1, c[1] + 1};
            const std::array<float, 4> z{c[2], c[2], c[2] + 0.1F, c[2] + 0.1F};
            dw::DWDPOL(1, -1, 4, x, y, z, 0, 1, status);
        }
        dw::DWBHID();
        dw::DWSHID("OFF", 1.0F, status);
        dw::DWEDIS(status);
        dw::DWEDRW(status);
        // A count left in the store would mean that the time does not cover the playing of the
        // polygons, so the result is then reported as an error.
        if (dw::Module().hiddenPick.store.count != 0) state.SkipWithError("the store was not played");
    }
    state.SetItemsProcessed(state.iterations() * kPolygons);
}
BENCHMARK(HiddenDisplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
