// GRES73 of two-key stress records (result case, element) in the order of a
// fatigue check's inner loop, over a file four times the buffer pool.
#include <benchmark/benchmark.h>

#include <vector>

#include "files/dhs_control.h"
#include "common/results_file_fixture.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"

namespace {

using namespace kalbro::interface_file;

constexpr int kCases = 100;
constexpr int kWords = 80;  // 8 stress points x 9 components + header words

// The flag starts false and becomes true only when the file was written, opened and selected, so a
// benchmark can refuse to time a failed setup.
struct File {
    test::VqnBuilder builder;
    int elements = 0;
    bool ok = false;
};

// The static initialiser builds and opens the file on the first call; later calls return the same
// object, with building kept out of the timed loop.
File& stress_file() {
    static File f = [] {
        File r;
        test::reset_all();
        test::start_toolkit();
        // Four times the buffer area in 8-byte file words.
        const long long pool = kalbro::files::dhs().LENGT;
        // The factor 2 turns 8-byte words into 4-byte floats, and each element takes 100 * 80 =
        // 8000 of them. A LENGT of 1,000,000 gives 8,000,000 / 8000 + 1 = 1001 elements; the 1
        // keeps the file above four times the pool after the division rounds down.
        r.elements = static_cast<int>(4 * pool * 2 / (kCases * kWords)) + 1;
        test::Group& g = r.builder.group("RVSTRESS", 22, {kCases, r.elements, 1}, {kCases, r.elements, 0});
        for (int c = 1; c <= kCases; ++c)
            for (int e = 1; e <= r.elements; ++e) {
                std::vector<float> rec(kWords);
                // Words 1 and 2 repeat the case and element keys, word 0 stays zero, and the
                // values start at word 3.
                rec[1] = float(c);
                rec[2] = float(e);
                for (int i = 3; i < kWords; ++i) rec[static_cast<std::size_t>(i)] = 0.5F * float(i) + float(e);
                r.builder.add(g, {c, e, 0}, test::words(rec));
            }
        r.builder.superelement(1, {&g});
        const std::string path = test::temp_dir() + "/stress.VQN";
        r.ok = r.builder.write(4, path);
        // This string goes in as the mode and is tested afterwards for RESULTS, so it must be a
        // variable.
        std::string st = "READ";
        OPEN73(1, "", path, "", st);
        int ref = 0, s = 0;
        CSEL73(ref, s);
        r.ok = r.ok && st == "RESULTS" && s == 0;
        return r;
    }();
    return f;
}

void BM_GRES73_TwoKeyStress(benchmark::State& state) {
    File& f = stress_file();
    if (!f.ok) {
        state.SkipWithError("fixture not built");
        return;
    }
    std::vector<float> buf(kWords);
    long long items = 0;
    for (auto _ : state) {
        // Records were added case by case, but here the case runs fastest, so successive reads ask
        // for records a full element count apart in the order of adding.
        for (int e = 1; e <= f.elements; ++e)
            for (int c = 1; c <= kCases; ++c) {
                const int keys[2] = {c, e};
                int nw = 0, st = 0;
                GRES73("RVSTRESS", nw, keys, 2, buf, kWords, st);
                benchmark::DoNotOptimize(buf.data());
                ++items;
            }
    }
    // One item is one GRES73 call, 100 for each element in a pass.
    state.SetItemsProcessed(items);
}
BENCHMARK(BM_GRES73_TwoKeyStress)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
