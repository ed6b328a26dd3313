// The speed of the screen driver: connected draw requests in colour batches through SCRREQ into an
// 800 by 800 offscreen device window (the rate is requests per second).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "graphics/kernel/request_dispatch.h"
#include "graphics/window/screen_driver.h"
#include "graphics/window/window_layer.h"

namespace {

using namespace kalbro::graphics;

// The count includes the request word, so a call without arguments sends a count of 1. SCRREQ
// takes no parameters and finds the request in the shared area.
void Send(std::int32_t word, std::initializer_list<std::int32_t> words = {}) {
    kernel::RequestArea& a = kernel::Requests();
    a.Word(1) = word;
    int i = 2;
    for (const std::int32_t w : words) a.Word(i++) = w;
    a.count = i - 1;
    window::SCRREQ();
}

// Writes its three words directly, which keeps the cost of building a request in the timed loop
// small.
void Point(std::int32_t function, float x, float y) {
    kernel::RequestArea& a = kernel::Requests();
    a.Word(1) = kernel::RequestWord(5, function, 0);
    a.SetRealWord(2, x);
    a.SetRealWord(3, y);
    a.count = 3;
    window::SCRREQ();
}

void ScreenDraw(benchmark::State& state) {
    window::InstallScreenLayer(window::QtScreenLayer());
    kernel::RequestArea& a = kernel::Requests();
    // Cleared so that the inquiry below does not start from leftover exchange values.
    a.exchange.fill(0);
    a.command = 0;
    window::SCRINQ();
    Send(kernel::RequestWord(2, 0, 2), {1, 0, 0, 0, 0, 800, 0, 800, 1, 0, 0});
    constexpr int kRequests = 100000;
    for (auto _ : state) {
        Send(10 + 16);
        Point(1, 0.0f, 0.0f);
        for (int i = 0; i < kRequests; ++i) {
            // Comes before draws 0, 100, 200 and so on, with values 2 to 9 in turn. These 1,000
            // requests a pass add time but are not counted as items.
            if (i % 100 == 0) Send(kernel::RequestWord(11, 0, 0), {2 + (i / 100) % 8});
            // 997 and 991 are different primes, so a position recurs only after 997 * 991 =
            // 988,027 steps and the 100,000 draws of a pass do not repeat.
            Point(3, static_cast<float>(i % 997) / 997.0f, static_cast<float>((i * 7) % 991) / 991.0f);
        }
        Send(10);
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    // The share of the window's pixels drawn on: the lines did reach the backing image.
    const QImage* image = window::WinBackingImage(2);
    // Counts pixels that are not black, and stays 0 if there is no image.
    int drawn = 0;
    if (image != nullptr)
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) drawn += image->pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
    // With 320,000 of 640,000 pixels drawn the share is 0.5; a null image gives 0 without a
    // division.
    state.counters["drawn"] = image != nullptr ? static_cast<double>(drawn) / (image->width() * image->height()) : 0.0;
}
BENCHMARK(ScreenDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which chooses its platform plugin when it is constructed. The
    // last argument replaces a value already set, so no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
