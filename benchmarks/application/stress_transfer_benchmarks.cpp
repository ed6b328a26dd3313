// Speed of the stress transfer function display: KBDSTF of Sp1 at one stress point of a four-node
// shell over 50 frequencies of complex plane-stress records written by the tests' results-file
// builder (on a model database made as in the element-geometry tests), reported as
// principal-stress solutions per second. The record store is held in memory: the data handling
// system gets an extended buffer area that takes the whole results file, and one evaluation
// before the timing reads it in, so the timed evaluations read no file. Also the phase search
// alone, and the search against a dense scan of the phase (1e-4 rad) over 2000 random tensors,
// 3-D and plane, reporting the largest relative difference of Sp1 and Seq.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "application/display/transfer_function_evaluation.h"
#include "common/environment_test_support.h"
#include "database/settings_store.h"
#include "fatigue/geometry/geometry_model_setup.h"
#include "fatigue/geometry/model_records.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "support/messages/configuration_lines.h"

namespace ka = kalbro::application;
namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;

namespace {

constexpr int kFrequencies = 50;

// Cases 7 on of plate 1: random complex Sxx, Syy and Sxy at every stress point.
void PlaneStressRecords(it::VqnBuilder& b, it::Group& rvstress) {
    std::uint32_t seed = 4711u;
    auto uniform = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) * (1.0 / 16777216.0) * 200.0 - 100.0);
    };
    for (int k = 7; k < 7 + kFrequencies; ++k) {
        std::vector<float> rv = {0, float(k), 1, 1, 24};
        for (int p = 0; p < 10; ++p)
            rv.insert(rv.end(), {uniform(), uniform(), uniform(), uniform(), 0, 0, uniform(), uniform(), 0, 0, 0, 0});
        b.add(rvstress, {k, 1, 0}, it::words(rv));
    }
}

void BM_TransferFunctionSp1(benchmark::State& state) {
    // 8 MiB of extended buffers: the results file and the model's pages.
    kalbro::support::UtConfigLinesSet({"MSIZE 8388608"});
    et::Messages::Install();
    et::TempDir temp;
    ft::GeometryModel geometry;
    geometry.extra_cases = kFrequencies;
    geometry.more_records = &PlaneStressRecords;
    std::vector<int32_t> cases;
    int32_t superelement = 0;
    const std::string failed = ft::OpenGeometryModelDatabase(
        temp.File("model.mdb"), geometry,
        [] {
            int32_t st = 0;
            kalbro::database::DADETC("FATIGUE CHECK POINTS", "STRS-PNT", " ", st);
        },
        [&] {
            int32_t st = 0;
            kalbro::database::SETDIR(1, st);
            for (int k = 1; k <= ft::kResultCases + kFrequencies; ++k) {
                const int32_t r = ft::NewRecord("RES.NAM", {}, true);
                ft::PutText(r, "RES.NAM", "IRS" + std::to_string(10000 + k), 8);
                ft::PutInt(r, "RES.IRS", k);
                ft::PutInt(r, "RES.CAL", 3);
                ft::PutInt(r, "RES.CPX", 1);
                cases.push_back(r);
            }
            kalbro::database::SETDIR(2, st);
            return st == 0;
        },
        superelement);
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    kf::RunStateReset();
    kf::ApplicationState& app = kf::TheApplicationState();
    app.waveDirections = 1;
    app.waveFrequencies = kFrequencies;
    app.directionAngles = {0.0f};
    app.frequencies.assign(kFrequencies, 0.0f);
    for (int f = 0; f < kFrequencies; ++f) app.frequencies[static_cast<std::size_t>(f)] = 0.1f * (f + 1);
    app.resultCases.assign(cases.begin() + ft::kResultCases, cases.end());
    std::vector<float> values(kFrequencies), t2(12 * kFrequencies), t32(12 * kFrequencies);
    ka::TransferFunctionCall call;
    call.origin = 0;
    call.element = 101;
    call.point = 3;
    auto evaluate = [&] {
        std::string code = "Sp1";
        std::int32_t status = 0;
        ka::KBDSTF(call, code, values, t2, t32, status);
        if (status == 0) return true;
        state.SkipWithError(("KBDSTF: " + et::Messages::Text()).c_str());
        return false;
    };
    // One evaluation before the timing brings every record into the record library's buffers.
    if (evaluate()) {
        for (auto _ : state) {
            if (!evaluate()) break;
            benchmark::DoNotOptimize(values.data());
        }
    }
    const kf::PhaseGrid g = kf::StandardPhaseGrid();
    int solutions = g.counts[0];
    for (int k = 1; k < g.levels; ++k) solutions += g.counts[static_cast<std::size_t>(k)] + 1;
    state.counters["functions"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["solutions"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrequencies * solutions,
                                                     benchmark::Counter::kIsRate);
    app.resultCases.clear();
    app.waveDirections = app.waveFrequencies = 0;
    kf::RunStateReset();
    ft::CloseGeometryModelDatabase();
    kalbro::support::UtConfigLinesSet({});
}
BENCHMARK(BM_TransferFunctionSp1)->Unit(benchmark::kMicrosecond);

// The phase search of Sp1 alone on plane and 3-D tensors, as principal-stress solutions per
// second.
void BM_PhaseSearchSp1(benchmark::State& state) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::vector<std::array<float, 12>> tensors(256);
    for (std::size_t t = 0; t < tensors.size(); ++t)
        for (std::size_t k = 0; k < 12; ++k)
            tensors[t][k] = state.range(0) == 1 && (k / 2 == 2 || k / 2 >= 4) ? 0.0f : value(random);
    const kf::PhaseGrid grid = kf::StandardPhaseGrid();
    std::size_t t = 0;
    for (auto _ : state) {
        std::array<float, 6> r{}, i{};
        for (std::size_t k = 0; k < 6; ++k) {
            r[k] = tensors[t][2 * k];
            i[k] = tensors[t][2 * k + 1];
        }
        benchmark::DoNotOptimize(ka::StressPhaseSearch(grid, r, i, 1));
        t = (t + 1) % tensors.size();
    }
    int solutions = grid.counts[0];
    for (int k = 1; k < grid.levels; ++k) solutions += grid.counts[static_cast<std::size_t>(k)] + 1;
    state.counters["solutions"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * solutions, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhaseSearchSp1)->Arg(0)->Arg(1);

// The search against the dense scan; the largest relative differences as counters (each should
// stay below 2e-4).
void BM_PhaseSearchAgainstADenseScan(benchmark::State& state) {
    double worstSp1 = 0, worstSeq = 0;
    for (auto _ : state) {
        std::mt19937 random(4711);
        std::uniform_real_distribution<float> value(-2.0f, 2.0f);
        for (int t = 0; t < 2000; ++t) {
            std::array<float, 6> r{}, i{};
            for (std::size_t k = 0; k < 6; ++k) {
                if (t % 2 == 1 && (k == 2 || k == 4 || k == 5)) continue;
                r[k] = value(random);
                i[k] = value(random);
            }
            double sp1 = -1e30, seq = 0;
            for (double phi = 0; phi < 2 * std::numbers::pi; phi += 1e-4) {
                std::array<double, 6> s{};
                for (std::size_t k = 0; k < 6; ++k) s[k] = r[k] * std::cos(phi) - i[k] * std::sin(phi);
                std::array<double, 3> p{};
                kf::PrincipalValues(s, p);
                sp1 = std::max(sp1, p[0]);
                const double a = s[0] - s[1], b = s[1] - s[2], c = s[2] - s[0];
                seq = std::max(
                    seq, std::sqrt(0.5 * (a * a + b * b + c * c + 6 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]))));
            }
            const kf::PhaseGrid grid = kf::StandardPhaseGrid();
            worstSp1 = std::max(worstSp1, std::fabs(ka::StressPhaseSearch(grid, r, i, 1) - sp1) / sp1);
            worstSeq = std::max(worstSeq, std::fabs(ka::StressPhaseSearch(grid, r, i, 4) - seq) / seq);
        }
    }
    state.counters["worst_sp1"] = worstSp1;
    state.counters["worst_seq"] = worstSeq;
}
BENCHMARK(BM_PhaseSearchAgainstADenseScan)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
