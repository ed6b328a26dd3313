// The plot-file drivers writing to a temporary file: a polyline of 1,000,000 points and 10,000
// filled polygons of 8 points through each driver's entry, in points a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/byte_stream.h"
#include "graphics/drivers/cgm_driver.h"
#include "graphics/drivers/hpgl2_driver.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/svg_driver.h"
#include "graphics/kernel/request_dispatch.h"

namespace {

using namespace kalbro;
using Entry = void (*)(std::int32_t&);

// Fills the shared request area and passes it to the driver with code 2. The request word is word
// 1 and the arguments follow from word 2; with two arguments i ends at 4, so count is 3 and
// includes the request word.
void Send(Entry entry, std::int32_t word, std::initializer_list<std::int32_t> words = {}) {
    graphics::kernel::RequestArea& a = graphics::kernel::Requests();
    a.Word(1) = word;
    int i = 2;
    for (const std::int32_t w : words) a.Word(i++) = w;
    a.count = i - 1;
    std::int32_t kind = 2;
    entry(kind);
}

// Keeps the bit pattern instead of converting the value: 0.5f becomes 0x3F000000, not 0, because
// the request area is filled with integer words.
std::int32_t Real(float v) { return std::bit_cast<std::int32_t>(v); }

// Sends a three-word request. Polyline uses function 1 for its first point and 3 for those that
// follow.
void Point(Entry entry, std::int32_t function, float x, float y) {
    Send(entry, graphics::kernel::RequestWord(5, function, 0), {Real(x), Real(y)});
}

// Opens the output file, then the driver on it, and returns the descriptor. The caller must hand
// that descriptor to Close.
int OpenDevice(Entry entry, std::int32_t type, const std::string& path, std::int32_t option3 = 1) {
    const std::vector<std::int32_t> chars(path.begin(), path.end());
    const int fd = files::CioOpenPath(chars, static_cast<std::int64_t>(chars.size()));
    graphics::kernel::RequestArea& a = graphics::kernel::Requests();
    // The exchange area is shared by successive opens, so it is cleared first; otherwise the slots
    // not set below would keep values from the open before.
    a.exchange.fill(0);
    // The type sits above the low byte: type 90 gives 90 * 256 + 2 = 23042.
    a.Exchange(3) = type * 256 + 2;
    a.Exchange(7) = fd;
    a.Exchange(9) = option3;
    a.command = 16 * 256 + 64;
    // Commands go to the entry with code 4, while the picture requests of Send use code 2.
    std::int32_t kind = 4;
    entry(kind);
    Send(entry, 10 + 16);
    return fd;
}

// Both requests reach the driver before the descriptor is closed, so output it writes in answer to
// them still has an open file.
void Close(Entry entry, int fd) {
    Send(entry, 10);
    Send(entry, graphics::kernel::RequestWord(8, 4, 255));
    files::CioCloseFd(fd);
}

// The process number keeps two runs at the same time from writing to one file: process 4711 gets a
// name ending in 4711.
std::string PathFor(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()))).string();
}

// Opening and closing lie inside the timed loop, so the rate includes the start and end of the
// file as well as its points.
void Polyline(benchmark::State& state, Entry entry, std::int32_t type, std::int32_t option3 = 1) {
    const std::string path = PathFor("kalbro_bench_polyline");
    constexpr int kPoints = 1000000;
    for (auto _ : state) {
        const int fd = OpenDevice(entry, type, path, option3);
        // Sent ahead of the loop, which starts at 1: one point here and 999,999 there make the
        // 1,000,000 that are reported.
        Point(entry, 1, 0.0f, 0.5f);
        for (int i = 1; i < kPoints; ++i) {
            const float t = static_cast<float>(i) / kPoints;
            // With t below 1 and the sine scaled by 0.4 about 0.5, the points stay within 0 to 1
            // in x and 0.1 to 0.9 in y.
            Point(entry, 3, t, 0.5f + 0.4f * std::sin(100.0f * t));
        }
        Close(entry, fd);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    std::filesystem::remove(path);
}

void Polygons(benchmark::State& state, Entry entry, std::int32_t type) {
    const std::string path = PathFor("kalbro_bench_polygons");
    constexpr int kPolygons = 10000, kCorners = 8;
    for (auto _ : state) {
        const int fd = OpenDevice(entry, type, path);
        for (int p = 0; p < kPolygons; ++p) {
            // Centres lie on a 100 by 100 grid: polygon 1234 is at (0.34, 0.12). The radius of
            // 0.004 is less than half the spacing of 0.01, so neighbours do not overlap.
            const float cx = static_cast<float>(p % 100) / 100.0f, cy = static_cast<float>(p / 100) / 100.0f;
            // The value cycles through 2 to 11, so each polygon also pays for a change of it.
            Send(entry, graphics::kernel::RequestWord(11, 0, 0), {2 + p % 10});
            // The last argument is 1 here and 0 after the loop; the corners must be sent between
            // the two requests to belong to this polygon.
            Send(entry, graphics::kernel::RequestWord(8, 11, 1));
            for (int k = 0; k < kCorners; ++k) {
                const float a = 6.2831853f * static_cast<float>(k) / kCorners;
                Point(entry, 3, cx + 0.004f * std::cos(a), cy + 0.004f * std::sin(a));
            }
            Send(entry, graphics::kernel::RequestWord(8, 11, 0));
        }
        Close(entry, fd);
    }
    // Only corners count as items, 10,000 * 8 = 80,000 a pass; the three other requests of each
    // polygon add time but no items.
    state.SetItemsProcessed(state.iterations() * kPolygons * kCorners);
    std::filesystem::remove(path);
}

void BM_PostScriptPolyline(benchmark::State& state) { Polyline(state, &graphics::drivers::EPSDRV, 90); }
void BM_SvgPolyline(benchmark::State& state) { Polyline(state, &graphics::drivers::SVGDRV, 95); }
// The metafile device in the binary encoding; the HP-GL/2 device in its PCL job.
void BM_CgmBinaryPolyline(benchmark::State& state) { Polyline(state, &graphics::drivers::CGMDRV, 35, 3); }
void BM_Hpgl2Polyline(benchmark::State& state) { Polyline(state, &graphics::drivers::HP2DRV, 93, 0); }
void BM_PostScriptPolygons(benchmark::State& state) { Polygons(state, &graphics::drivers::EPSDRV, 90); }
void BM_SvgPolygons(benchmark::State& state) { Polygons(state, &graphics::drivers::SVGDRV, 95); }

BENCHMARK(BM_PostScriptPolyline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgPolyline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgmBinaryPolyline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hpgl2Polyline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostScriptPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgPolygons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
