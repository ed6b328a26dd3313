// The numbers of formatted results-file cards converted to 4-byte reals: the four fields of a card
// in the writers' own form at once, against the card reader that converts any field to a double.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "support/format_io.h"

namespace {

// About 1 MiB of continuation cards (a blank name, four E16.8 numbers), values of the magnitudes
// and signs of a panel's stresses.
std::string MakeCards(std::size_t count) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::string text;
    text.reserve(count * 73);
    char field[32];
    for (std::size_t i = 0; i < count; ++i) {
        text += "        ";
        for (int k = 0; k < 4; ++k) {
            const int exponent = static_cast<int>(random() % 12) - 3;
            const double sign = random() % 2 ? -1.0 : 1.0;
            std::snprintf(field, sizeof field, "%16.8E", sign * mantissa(random) * std::pow(10.0, exponent));
            text += field;
        }
        text += '\n';
    }
    return text;
}

void BM_PlainCardFloats(benchmark::State& state) {
    const std::size_t cards = 14000;
    const std::string text = MakeCards(cards);
    std::vector<float> out(4 * cards);
    for (auto _ : state) {
        for (std::size_t i = 0; i < cards; ++i)
            if (!kalbro::support::PlainCardFloats(text.data() + 73 * i + 8, std::span<float, 4>(out.data() + 4 * i, 4)))
                state.SkipWithError("a card was not taken");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["numbers/s"] =
        benchmark::Counter(static_cast<double>(4 * cards * state.iterations()), benchmark::Counter::kIsRate);
}

// The same cards taken as one run, as the reader of a formatted file takes them.
void BM_PlainCardRun(benchmark::State& state) {
    const std::size_t cards = 14000;
    const std::string text = MakeCards(cards);
    std::vector<float> out(4 * cards);
    for (auto _ : state) {
        if (kalbro::support::PlainCardRunFloats(text, cards, out.data()) != cards)
            state.SkipWithError("a card was not taken");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["numbers/s"] =
        benchmark::Counter(static_cast<double>(4 * cards * state.iterations()), benchmark::Counter::kIsRate);
}

// The reference: the card reader's doubles of the same cards, each then converted to float.
void BM_FixedRealsThenFloat(benchmark::State& state) {
    const std::size_t cards = 14000;
    const std::string text = MakeCards(cards);
    std::vector<float> out(4 * cards);
    std::array<double, 4> v{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < cards; ++i) {
            if (kalbro::support::ReadFixedReals(std::string_view(text.data() + 73 * i, 72), 8, 16, v) != 0)
                state.SkipWithError("a card was not read");
            for (std::size_t k = 0; k < 4; ++k) out[4 * i + k] = static_cast<float>(v[k]);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["numbers/s"] =
        benchmark::Counter(static_cast<double>(4 * cards * state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PlainCardFloats)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCardRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedRealsThenFloat)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
