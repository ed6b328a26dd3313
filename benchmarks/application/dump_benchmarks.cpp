// Speed of the fatigue results dump of check points: every option on, check points of eight
// positions over 200 sea states, four wave directions of 25 frequencies and 200 stress levels,
// written into the two files in a temporary folder. Reports check points per second.
//
//   application_dump_benchmarks [--benchmark_min_time=0.01]
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "application/prints/dump_files.h"
#include "fatigue/results/run_state.h"
#include "support/messages/file_open_close.h"

namespace {

using namespace kalbro::application;
namespace ft = kalbro::fatigue;

// kSeaStates should stay a multiple of kDirections: Environment() divides them as integers, and
// 202 states would give the last two the direction number 5, which has no angle.
constexpr int kSeaStates = 200, kDirections = 4, kFrequencies = 25, kPositions = 8, kLevels = 200;

// The sea states fall into blocks of 50 per direction: s = 0 to 49 get number 1, s = 150 to 199
// get number 4. Heights repeat after 10 states and periods after 7, so a pair returns only after
// 70. Both sets of probabilities add up to 1 (4 x 0.25 and 200 x 0.005). The frequencies run from
// 0.1 to 1.3.
DumpEnvironment Environment() {
    DumpEnvironment env;
    for (int k = 0; k < kDirections; ++k) {
        env.directionAngles.push_back(90.0f * static_cast<float>(k));
        env.directionProbabilities.push_back(0.25f);
    }
    for (int s = 0; s < kSeaStates; ++s) {
        env.seaDirections.push_back(s / (kSeaStates / kDirections) + 1);
        env.seaWaveDirections.push_back(env.seaDirections.back());
        env.seaHeights.push_back(1.0f + static_cast<float>(s % 10));
        env.seaPeriods.push_back(4.0f + static_cast<float>(s % 7));
        env.seaProbabilities.push_back(1.0f / kSeaStates);
    }
    for (int f = 0; f < kFrequencies; ++f) env.frequencies.push_back(0.1f + 0.05f * static_cast<float>(f));
    env.sameStatistics = false;
    return env;
}

// The lists per sea state run parallel and must all have kSeaStates entries.
DumpPoint Point(int element) {
    DumpPoint point;
    point.name = std::to_string(element);
    // Pads the name with blanks to a fixed 15 characters: 101 is followed by 12 of them.
    point.name.resize(15, ' ');
    point.element = element;
    point.leastSquaresLevels = 10;
    for (int p = 1; p <= kPositions; ++p) {
        DumpPosition pos;
        pos.number = p;
        pos.transfer.assign(kFrequencies * kDirections, 1.5f);
        for (int s = 0; s < kSeaStates; ++s) {
            // Varies with state and position, from 101 (s = 0, p = 1) to 307 (s = 199, p = 8), so
            // the moments are not one repeated number.
            const float m0 = 100.0f + static_cast<float>(s + p);
            pos.m0.push_back(m0);
            pos.m1.push_back(0.8f * m0);
            pos.m2.push_back(0.6f * m0);
            pos.m4.push_back(0.4f * m0);
            pos.seaDamage.push_back(1.0e-3f);
            pos.seaCycles.push_back(1.0e5f);
        }
        // The parts agree with the totals below: 4 x 0.05 and 200 x 0.001 both give the damage
        // 0.2, and 4 x 5.0e6 and 200 x 1.0e5 both give 2.0e7 cycles. Change them together.
        pos.directionDamage.assign(kDirections, 0.05f);
        pos.directionCycles.assign(kDirections, 5.0e6f);
        pos.damage = 0.2f;
        pos.cycles = 2.0e7f;
        pos.worstSeaState = kSeaStates;
        pos.leastSquaresScale = 10.0f;
        pos.leastSquaresShape = 1.1f;
        point.positions.push_back(pos);
    }
    return point;
}

// All input is built before the timed loop, so the time is that of the writing alone. The library
// may call this function several times for each size; every call makes the folder afresh and
// removes it.
void BM_CheckPointDump(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kalbro_dump_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string full;
    OpenDumpFile(71, folder.string() + "/", "BDmp", "lis", true, full);
    OpenDumpFile(72, folder.string() + "/", "BPex", "lis", true, full);
    ft::DumpOptions options;
    for (int w = ft::kDumpWeibull; w <= ft::kDumpAny; ++w) options.Set(w, true);
    const DumpEnvironment env = Environment();
    const DumpPoint point = Point(101);
    DumpLevels levels;
    for (auto _ : state) {
        for (int k = 0; k < state.range(0); ++k)
            benchmark::DoNotOptimize(WriteCheckPointDump(71, 72, options, point, env, 20.0f, kLevels, levels));
    }
    // Each iteration writes range(0) points, so 3 iterations of 1000 count as 3000 before the
    // division by time.
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
    int st = 0;
    // Closing releases units 71 and 72 for the next call, which opens them again, and comes before
    // the files are deleted.
    kalbro::support::UTCLOS(71, st);
    kalbro::support::UTCLOS(72, st);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CheckPointDump)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
