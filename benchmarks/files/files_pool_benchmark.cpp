// Google Benchmark of the buffer pool: random MARS02 reads of 200-word
// records over a file four times the pool, and sequential MARD02 reads.
// Not a timed test; built as its own program with benchmark::benchmark.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <random>
#include <string>
#include <vector>

#include "files/dhs_control.h"
#include "files/dhs_open.h"
#include "files/flush_trace.h"
#include "files/md_open.h"
#include "files/md_transfer.h"

namespace kalbro::files {
namespace {

constexpr I8 kNwr = 1024;

// Opens the system with one MD file and fills it with `words` file words.
void prepare(I8 words) {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/kalbro_bench_XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    ::setenv("TMPDIR", dir.c_str(), 1);
    DhsControl& c = dhs();
    c.NWR = kNwr;
    c.LENGT = 64 * (kNwr + 8) + 2000;  // a pool of about 64 blocks
    c.IPSWCD = c.IPSWMD = c.IPSWAL = c.IPSWSA = -1;
    I8 nwr = 0;
    std::vector<I8> none;
    const std::vector<I8> mnws = {1}, mcdfu = {0, 0}, mmdfu = {0};
    OPEN00(0, 1, 0, nwr, none, mnws, mcdfu, mmdfu, none);
    I8 nws = 1;
    std::string status = "NEW";
    MAOP02(1, nws, 0, dir + "/bench.dat", status);
    std::vector<I8> block(kNwr);
    for (I8 w = kNwr + 1; w <= words; w += kNwr) {
        for (I8 i = 0; i < kNwr; ++i) block[static_cast<std::size_t>(i)] = w + i;
        I8 p = w;
        MAWI02(1, p, kNwr, block);
    }
    FLSH02(1);
}

I8 written() { return dhs().W(packet_head(1)); }

I8 file_words() { return written(); }

void RandomRecordReads(benchmark::State& state) {
    prepare(4 * 64 * kNwr);
    std::mt19937_64 rng(7);
    std::vector<std::int32_t> rec(200);
    const I8 span = 2 * (file_words() - kNwr) - 400;
    for (auto _ : state) {
        I8 p = 2 * kNwr + 1 + static_cast<I8>(rng() % static_cast<std::uint64_t>(span));
        MARS02(1, p, 200, rec);
        if (dhs().IERR < 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(rec.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RandomRecordReads);

void SequentialValueReads(benchmark::State& state) {
    prepare(4 * 64 * kNwr);
    std::vector<double> values(512);
    I8 p = kNwr + 1;
    const I8 last = file_words() - 512;
    for (auto _ : state) {
        if (p > last) p = kNwr + 1;
        MARD02(1, p, 512, values);
        if (dhs().IERR < 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(state.iterations() * 512 * 8);
}
BENCHMARK(SequentialValueReads);

}  // namespace
}  // namespace kalbro::files

BENCHMARK_MAIN();
