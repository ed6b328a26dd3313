// Speed of the stress transfer functions of one element (KBSTOM): a four-node shell of eight
// check points, 12 wave directions x 30 frequencies of complex plane-stress records read from a
// results file written by the tests' results-file builder, on a model database made as in the
// element-geometry tests. Elements per second and principal-stress solutions per second (the
// phase search's solutions at every check point, direction and frequency) are reported.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/geometry_model_setup.h"
#include "fatigue/geometry/model_records.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/element_transfer_functions.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;

namespace {

// The 360 cases follow from the two sizes, so the result records, the extra cases of the model,
// the case list and the solution count below change together.
constexpr int kDirections = 12, kFrequencies = 30, kCases = kDirections * kFrequencies;

// Cases 7 on of plate 1: random complex Sxx, Syy and Sxy at every stress point.
void PlaneStressRecords(it::VqnBuilder& b, it::Group& rvstress) {
    // A fixed seed and unsigned wrap-around give the same stresses in every run. The shift keeps
    // the upper 24 bits, so the factor 2^-24 gives a value in [0, 1), scaled to [-100, 100).
    std::uint32_t seed = 4711u;
    auto uniform = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) * (1.0 / 16777216.0) * 200.0 - 100.0);
    };
    // The first number has to be ft::kResultCases + 1, because the benchmark drops that many
    // leading records from its case list.
    for (int k = 7; k < 7 + kCases; ++k) {
        std::vector<float> rv = {0, float(k), 1, 1, 24};
        // Each stress point takes twelve words, six complex pairs, of which the first, second and
        // fourth are filled. Ten points and the five leading words make a record of 125 words. The
        // braced list is evaluated left to right, so the random sequence is fixed.
        for (int p = 0; p < 10; ++p)
            rv.insert(rv.end(), {uniform(), uniform(), uniform(), uniform(), 0, 0, uniform(), uniform(), 0, 0, 0, 0});
        b.add(rvstress, {k, 1, 0}, it::words(rv));
    }
}

void BM_ElementTransferFunctions(benchmark::State& state) {
    et::Messages::Install();
    et::TempDir temp;
    ft::GeometryModel geometry;
    geometry.extra_cases = kCases;
    geometry.more_records = &PlaneStressRecords;
    std::vector<int32_t> cases;
    int32_t superelement = 0;
    const std::string failed = ft::OpenGeometryModelDatabase(
        temp.File("model.mdb"), geometry, [] {},
        [&] {
            int32_t st = 0;
            kalbro::database::SETDIR(1, st);
            // Records are made for the fixture's own cases as well, so that the position in the
            // list agrees with the case number written to RES.IRS.
            for (int k = 1; k <= ft::kResultCases + kCases; ++k) {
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
    // Only the random cases go to KBSTOM: 360 entries, one for each direction and frequency.
    const std::vector<int32_t> own(cases.begin() + ft::kResultCases, cases.end());
    const std::vector<float> probabilities(kDirections, 1.0f / kDirections);
    int32_t face = 0, e = 0, n = 0;
    std::array<int32_t, 8> list{};
    // This must come before the tables, since n sizes the buffer: with eight check points it holds
    // 30 x 12 x 8 = 2880 values.
    kf::KBCPLY("STRS-PNT", 24, face, "", e, n, list);
    kf::CheckLoopState loop;
    kf::TransferContext context{loop, kDirections, kFrequencies, probabilities, own, false, {}};
    std::vector<float> spm(static_cast<std::size_t>(kFrequencies * kDirections * n));
    const kf::TransferTable transfer{spm, kFrequencies, kDirections, n, 1};
    // An empty span with a last extent of 0 gives KBSTOM no room for components, so only the
    // transfer table is filled.
    const kf::TransferTable components{{}, kFrequencies, kDirections, n, 0};
    for (auto _ : state) {
        kf::ElementTransferCall call;
        call.element = 1;
        call.element_points = e;
        call.kind = "STRS-PNT";
        call.check_points = n;
        call.point_list = list;
        call.family = 2;
        call.grid = kf::StandardPhaseGrid();
        kf::KBSTOM(context, call, transfer, components);
        if (call.status != 0) {
            state.SkipWithError(("KBSTOM: " + et::Messages::Text()).c_str());
            break;
        }
        benchmark::DoNotOptimize(spm.data());
    }
    const kf::PhaseGrid g = kf::StandardPhaseGrid();
    int solutions = g.counts[0];
    // The first level counts its own solutions and each finer level one more than its count. Two
    // levels with counts 6 and 4 would give 6 + 5 = 11.
    for (int k = 1; k < g.levels; ++k) solutions += g.counts[static_cast<std::size_t>(k)] + 1;
    // The leading cast makes the whole product double, so it cannot overflow int.
    const double per_element = static_cast<double>(n) * kCases * solutions;
    state.counters["elements"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["solutions"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * per_element, benchmark::Counter::kIsRate);
    state.counters["check_points"] = n;
    // A failed call leaves the loop by break and so still reaches this clean-up.
    kf::RunStateReset();
    ft::CloseGeometryModelDatabase();
}
BENCHMARK(BM_ElementTransferFunctions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
