// Speed of the hot numerical loops of the engine.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "numerics/numerical_library.h"
#include "fatigue/spectral/stress_blocks/rainflow.h"
#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "fatigue/spectral/spectra/spectral_moments.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"
#include "fatigue/spectral/spectra/wave_spectra.h"

namespace kf = kalbro::fatigue;

namespace {

constexpr int kFrequencies = 100;
constexpr int kDirections = 36;

// Fills the gamma function values that KBSPCL takes, for the exponents q and r and the factor b.
// The frequencies must be non-empty, positive and ascending, because the last one is used as the
// upper end.
kf::GammaTables tables_for(double q, double r, double b, const std::vector<double>& w) {
    kf::GammaTables t;
    // The argument b w^-r falls as w grows, so the highest frequency gives the smallest argument
    // and the integral DGAMIC takes from there upwards belongs to the frequencies below it.
    const double xn = b * std::pow(w.back(), -r);
    for (int n = 0; n <= kf::kMaxMomentOrder; ++n)
        for (int k = 1; k <= 2; ++k) {
            // With q = 5, r = 4, n = 0 and k = 1 this is 1 + 4/4 = 2; with n = 4 it is 1.
            const double a = k + (q - 1.0 - n) / r;
            t.complete[n][k] = kalbro::numerics::DGAMMA(a);
            t.tail[n][k] = kalbro::numerics::DGAMIC(a, xn);
        }
    for (double wi : w) {
        std::array<double, 8> g{};
        // For q = 5 and r = 4 the order is 0 at j = 4 and negative beyond. DGAMIC accepts that
        // only because its second argument is above zero.
        for (int j = 0; j < 8; ++j) g[j] = kalbro::numerics::DGAMIC((q - 1.0 - j) / r, b * std::pow(wi, -r));
        t.nodes.push_back(g);
    }
    return t;
}

void BM_InterpolateAndMoments(benchmark::State& state) {
    double a = 0, b = 0;
    kf::WVGAMC(8.0, 5.0, 4.0, a, b);
    // The arrays count from 1 and leave slot 0 unused. The tables are therefore built from the
    // second entry on, as a zero frequency would make the negative power infinite.
    std::vector<double> w(kFrequencies + 1), y(kFrequencies + 1), coef(4 * (kFrequencies + 1));
    for (int i = 1; i <= kFrequencies; ++i) w[i] = 0.05 + 0.03 * i;
    const kf::GammaTables t = tables_for(5, 4, b, std::vector<double>(w.begin() + 1, w.end()));
    for (auto _ : state) {
        double total = 0.0;
        for (int d = 0; d < kDirections; ++d) {
            // The peak moves from 0.8 to 1.15 over the 36 directions, so each spline is fitted to
            // other data. This filling is part of the measured time.
            for (int i = 1; i <= kFrequencies; ++i) y[i] = std::exp(-std::pow(w[i] - 0.8 - 0.01 * d, 2));
            kf::KBINTP(4.0, 2, kFrequencies, w, y, coef);
            // The four moments share the coefficients KBINTP has just made for this direction.
            for (int n : {0, 1, 2, 4}) {
                double m = 0;
                kf::KBSPCL(m, n, 4, 5, 4, 2, kFrequencies, a, b, coef, t);
                total += m;
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_InterpolateAndMoments);

std::array<float, 9> one_slope() {
    const std::array<float, 10> p = {3.0f, 0, 0, 12.0f, 0, 0, 0, 0, 0, 0};
    std::array<float, 9> seg{};
    int32_t count = 0;
    kf::fd_snseg(p, seg, count);
    return seg;
}

void BM_RainflowMillionPoints(benchmark::State& state) {
    std::vector<float> x(1000000);
    kf::Ran2State g;
    kf::Ran2Start(g, 99);
    // The series is drawn once, outside the timing, from a fixed seed and centred on zero.
    for (auto& v : x) v = kf::RAN2(g) - 0.5f;
    const auto seg = one_slope();
    std::vector<float> ranges(1);
    for (auto _ : state) {
        kf::RainflowResult r;
        kf::RainflowCount(x, 0.1f, 1, seg, 1.0f, 0, ranges, r);
        benchmark::DoNotOptimize(r.damage_rate);
    }
}
BENCHMARK(BM_RainflowMillionPoints)->Unit(benchmark::kMillisecond);

void BM_SimulatedSeries(benchmark::State& state) {
    const std::vector<float> w = {0.3f, 0.8f, 1.5f, 3.0f}, s = {0.1f, 2.0f, 0.5f, 0.01f};
    const auto seg = one_slope();
    // Room for 2^20 = 1048576 values, to go with the 20 passed to fd_rfcdam; change both together.
    std::vector<float> series(std::size_t{1} << 20), ranges(1);
    for (auto _ : state) {
        float damage = 0;
        int32_t cycles = 0, status = 0;
        kf::fd_rfcdam(s, w, 4, 20, 1, 0.25f, 1, seg, 1.0f, damage, cycles, 0, ranges, series, status);
        benchmark::DoNotOptimize(damage);
    }
}
BENCHMARK(BM_SimulatedSeries)->Unit(benchmark::kMillisecond);

void BM_PrincipalStressPhaseSearch(benchmark::State& state) {
    std::vector<std::array<float, 12>> tensors(kDirections * kFrequencies);
    // Sines give 3600 differing but repeatable tensors with values between -1 and 1.
    for (std::size_t i = 0; i < tensors.size(); ++i)
        for (int c = 0; c < 12; ++c) tensors[i][c] = static_cast<float>(std::sin(0.37 * i + 1.3 * c));
    const kf::PhaseGrid grid = kf::StandardPhaseGrid();
    const std::array<float, 3> wnl = {1, 0, 0};
    for (auto _ : state) {
        float sum = 0;
        for (const auto& t : tensors) {
            float mag = 0, phase = 0;
            std::array<float, 3> p{};
            std::array<double, 9> dc{};
            int32_t index = 0, status = 0;
            kf::KBPRMX(0, 1, grid, 30.0f, wnl, t, mag, p, dc, phase, index, status);
            sum += mag;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PrincipalStressPhaseSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
