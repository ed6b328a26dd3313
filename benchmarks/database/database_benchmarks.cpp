// Speed of the page cache: the translation hit path and a fault that evicts a changed page.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "database/database_kernel.h"
#include "database/model_database.h"

namespace kd = kalbro::database;

namespace {

constexpr std::int32_t kUnit = 40;
constexpr std::int32_t kPages = 40;

// A model file in the temporary folder with one directory of kPages data pages on a block of
// `frames` page frames.
std::string Setup(std::int32_t frames) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("kalbro_bench_" + std::to_string(::getpid()) + ".MOD")).string();
    std::filesystem::remove(file);
    kd::DSINIT(4, 4, 4, 8, 3, 6, 6, frames * 4096);
    std::int32_t mxdir = 2, st = 0;
    kd::DSDBFO(kUnit, kd::JNEW, file, mxdir, st);
    std::array<char, 72> text{};
    text.fill(' ');
    std::int32_t mxtab = 1, mxfld = 1, msdir = 64 * 4096;
    kd::DSDIRO(kUnit, 1, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < kPages; ++v) {
        kd::DSINWP(v, 1, position, st);
        kd::SetWord(position, v * 32768 + 1);
        kd::SetWord(position + 4, 4096);
        kd::SetWord(position + 4095, v * 32768 + 1);
    }
    return file;
}

void Teardown(const std::string& file) {
    std::int32_t st = 0;
    kd::DSDBFS(kUnit, 5, st);
    std::filesystem::remove(file);
}

void BM_TranslateHit(benchmark::State& state) {
    const std::string file = Setup(2048);
    std::int32_t v = 0;
    for (auto _ : state) {
        std::int32_t address = v * 32768 + 41;
        benchmark::DoNotOptimize(kd::DSIADR(address, 0, 0));
        v = (v + 1) % kPages;
    }
    Teardown(file);
}
BENCHMARK(BM_TranslateHit);

void BM_FaultEvictingAChangedPage(benchmark::State& state) {
    const std::string file = Setup(12);  // ten data frames for forty pages
    std::int32_t v = 0;
    for (auto _ : state) {
        std::int32_t address = v * 32768 + 1;
        const std::int64_t position = kd::DSIADR(address, 0, 0);
        kd::SetWord(position + 9, v);
        kd::DSPAGE(kd::JPDT, address);
        v = (v + 1) % kPages;
    }
    Teardown(file);
}
BENCHMARK(BM_FaultEvictingAChangedPage);

}  // namespace

BENCHMARK_MAIN();
