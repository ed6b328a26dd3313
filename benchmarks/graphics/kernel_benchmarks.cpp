// Speed of the kernel's kept pictures and fills: the replay of 100 kept segments of 1000 draws
// each to a counting device (replayed requests per second), a hit search over them that finds
// nothing (decoded requests per second), and the software hatching of a 1000-vertex polygon.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/kernel/segment_store.h"

namespace k = kalbro::graphics::kernel;

namespace {

constexpr int kSegments = 100, kDraws = 1000;

long& Requests() {
    static long count = 0;
    return count;
}
// The device reads this value when it is opened, so it must be set before NITDEV; a later change
// has no effect until the next open.
int& Kind() {
    static int kind = 4;
    return kind;
}

// A device that counts the picture requests it gets and answers the open with its kind.
void CountingDevice(std::int32_t& functionCode) {
    k::RequestArea& a = k::Requests();
    if (functionCode == 2) ++Requests();
    if (functionCode == 4 && a.command % 256 == 64) {
        a.Exchange(4) = Kind();
        a.Exchange(5) = 0;
        a.Exchange(6) = 0;
    }
    if (functionCode == 4 && a.command % 256 == 67) a.Exchange(1) = 0;
}

// Static storage lets the buffer given to NITBUF outlive KeepSegments, which returns before the
// replay and the search start.
std::vector<std::int32_t>& Pictures() {
    static std::vector<std::int32_t> buffer;
    return buffer;
}

// 100 kept, detectable segments of 1000 draws on the screen-like device.
void KeepSegments() {
    // Two benchmarks call this function, and each may be entered repeatedly; the flag keeps the
    // segments from being stored twice.
    static bool done = false;
    if (done) return;
    done = true;
    k::InstallKernelServices(k::KernelServices{});
    k::ZOPL();
    k::InstallDriverEntry(0, &CountingDevice);
    Kind() = 4;
    k::NITDEV(0);
    // Sized before it is handed over. The 100 * 1001 line calls leave just under six words for
    // each.
    Pictures().assign(600000, 0);
    k::NITBUF(Pictures(), static_cast<std::int32_t>(Pictures().size()));
    k::RETAIN(1);
    for (int s = 1; s <= kSegments; ++s) {
        k::BGNPIC(s);
        k::LINE(0.0f, 0.001f * static_cast<float>(s), 0);
        // The height zigzags in steps of i % 7: segment 10 at i = 8 goes to (0.008, 0.011). The
        // highest point of the last segment is 0.106, far below the place that the hit search asks
        // for.
        for (int i = 1; i <= kDraws; ++i)
            k::LINE(0.001f * static_cast<float>(i), 0.001f * static_cast<float>(s + i % 7), 1);
        k::ENDPIC();
        k::LPSPIC(s, 1);
    }
}

void BM_ReplayKeptSegments(benchmark::State& state) {
    KeepSegments();
    for (auto _ : state) {
        // Reset on each pass, so that after the loop the count is that of a single replay; the
        // counter below multiplies it by the number of passes.
        Requests() = 0;
        k::GPCWLK(1, -1);
        benchmark::DoNotOptimize(Requests());
    }
    state.counters["requests"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(Requests()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayKeptSegments)->Unit(benchmark::kMillisecond);

void BM_HitSearchFindingNothing(benchmark::State& state) {
    KeepSegments();
    for (auto _ : state) {
        k::RequestArea& a = k::Requests();
        // The request area is shared and Word(1) is read back as the result, so the whole question
        // is written again on each pass.
        a.Word(1) = 1;
        // The segments reach no higher than 0.106, so nothing lies near (0.9, 0.9) and the search
        // cannot stop early at a hit.
        a.SetRealWord(81, 0.9f);
        a.SetRealWord(82, 0.9f);
        a.SetRealWord(83, 0.001f);
        a.SetRealWord(84, 0.001f);
        std::int32_t search = 5;
        k::GPCSTO(search);
        benchmark::DoNotOptimize(a.Word(1));
    }
    // Worked out from the constants, not measured: 100 segments * 1003 requests give 100,300 a
    // pass. The 3 stands for the requests of a segment beyond its 1000 draws, the opening LINE
    // among them.
    state.counters["requests"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSegments * (kDraws + 3),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HitSearchFindingNothing)->Unit(benchmark::kMillisecond);

void BM_SoftwareHatching(benchmark::State& state) {
    // Sets up once and opens the device again with kind 0. Being registered last matters, because
    // KeepSegments would not restore its own setup on a second call.
    static bool open = false;
    if (!open) {
        open = true;
        k::ZOPL();
        k::InstallDriverEntry(0, &CountingDevice);
        Kind() = 0;
        k::NITDEV(0);
        k::BGNPIC(1);
    }
    constexpr int n = 1000;
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * 3.14159265f * static_cast<float>(i) / n;
        // The radius swings nine times between 0.38 and 0.42, giving a wavy outline that stays
        // between 0.08 and 0.92 in both directions.
        const float r = 0.4f + 0.02f * std::sin(9.0f * t);
        x[static_cast<std::size_t>(i)] = 0.5f + r * std::cos(t);
        y[static_cast<std::size_t>(i)] = 0.5f + r * std::sin(t);
    }
    for (auto _ : state) {
        k::POLY(n, x, y, 5);
        benchmark::DoNotOptimize(Requests());
    }
    state.counters["polygons"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoftwareHatching)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
