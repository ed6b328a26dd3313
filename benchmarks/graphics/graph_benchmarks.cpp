// Speed of the drawing module's graphs and elements onto a device that only counts its requests:
// a graph of one 20,000-point curve over one vector (the store holds 20,000 values in all; points a second) and 10,000 8-node quadrilaterals drawn in
// hidden display (elements a second).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "graphics/drawing/drawing.h"
#include "graphics/drawing/element_drawing.h"
#include "graphics/drawing/graphs.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/request_dispatch.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace k = kalbro::graphics::kernel;
namespace dw = kalbro::graphics::drawing;

namespace {

// The total grows for the life of the process and is not reset between passes; the benchmarks only
// hand it to DoNotOptimize.
long& Requests() {
    static long count = 0;
    return count;
}

// Code 2 is counted and command 67 is answered with 0 in Exchange(1); other calls return at once,
// so the time measured is that of the modules above the device.
void CountingDevice(std::int32_t& functionCode) {
    k::RequestArea& a = k::Requests();
    if (functionCode == 2) ++Requests();
    if (functionCode == 4 && a.command % 256 == 67) a.Exchange(1) = 0;
}

// The counting device must be in slot 0 before DWSDEV selects device 0. The display made here is
// only defined; each pass begins and ends it itself.
void Start(const char* type, const char* name) {
    kalbro::support::MSGINI(6, 0, 0);
    kalbro::support::MSGICK(0);
    k::InstallDriverEntry(0, &CountingDevice);
    std::int32_t status = 0;
    dw::DWINIT("KALBRO", "BENCH", "", 7, status);
    dw::DWSDEV(0, status);
    dw::DWNDIS(type, name, status);
}

void GraphOfALongCurve(benchmark::State& state) {
    constexpr int n = 20000;
    std::vector<float> x(n);
    for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = static_cast<float>(i);
    Start("GRAPH", "BENCH");
    for (auto _ : state) {
        std::int32_t status = 0, xId = -1, curve = 0;
        dw::DWKDAT(-1);
        dw::DWKCUR(-1);
        dw::DWIDIS("GRAPH", "BENCH", status);
        dw::DWBDRW(status);
        dw::DWBDIS("GRAPH", "BENCH", status);
        dw::DWSDAT(xId, n, x, status);
        // The same vector serves as x and y, so the curve runs from (0, 0) to (19999, 19999) and
        // only one set of 20,000 values is stored.
        dw::DWSCRV(xId, xId, -1, -1, "Diagonal", curve, status);
        dw::DWOCUR("ADD", curve, "Points", status);
        dw::DWDGRA(status);
        dw::DWEDIS(status);
        dw::DWEDRW(status);
        benchmark::DoNotOptimize(Requests());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(GraphOfALongCurve)->Unit(benchmark::kMillisecond);

void CurvedQuadrilaterals(benchmark::State& state) {
    constexpr int n = 10000;
    constexpr std::int32_t kQuad8 = 28;  // 8-node shell
    std::vector<float> coordinates;
    for (int e = 0; e < n; ++e) {
        // Elements fill a 100 by 100 grid of unit cells: element index 250 has its first corner at
        // (50, 2).
        const float x0 = static_cast<float>(e % 100), y0 = static_cast<float>(e / 100);
        // The nodes go round the cell with corners at even indices and mid-side nodes at odd ones.
        // The height below relies on this order.
        const float xs[8] = {0, 0.5f, 1, 1, 1, 0.5f, 0, 0}, ys[8] = {0, 0, 0, 0.5f, 1, 1, 1, 0.5f};
        for (int i = 0; i < 8; ++i) {
            coordinates.push_back(x0 + xs[i]);
            coordinates.push_back(y0 + ys[i]);
            // Mid-side nodes are raised by 0.1 while corners stay at 0, so the edges bow out of
            // the plane and the element is not flat.
            coordinates.push_back(i % 2 == 1 ? 0.1f : 0.0f);
        }
    }
    Start("3D", "BENCH");
    std::int32_t status = 0;
    // Spans the whole grid in x and y, and the node heights of 0 to 0.1 lie well inside -1 to 1.
    const std::array<float, 6> window{0, 100, 0, 100, -1, 1};
    dw::DWSWIN("3D", "BENCH", window, status);
    for (auto _ : state) {
        dw::DWBDRW(status);
        dw::DWBDIS("3D", "BENCH", status);
        dw::DWSHID("ON", 1.0f, status);
        for (int e = 0; e < n; ++e) {
            // Each element owns 8 nodes * 3 coordinates = 24 floats, so index 2 views floats 48 to
            // 71 without copying them. Element numbers start at 1, hence e + 1.
            dw::DWDELE(e + 1, 0, {}, std::span<const float>(coordinates).subspan(static_cast<std::size_t>(e) * 24, 24),
                       kQuad8, status);
        }
        // Follows the last element and comes before hidden display is switched off, while the
        // display is still open.
        dw::DWBHID();
        dw::DWSHID("OFF", 1.0f, status);
        dw::DWEDIS(status);
        dw::DWEDRW(status);
        benchmark::DoNotOptimize(Requests());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(CurvedQuadrilaterals)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
