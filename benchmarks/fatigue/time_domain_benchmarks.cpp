// Speed of the time-domain check of one element (KBTIME): a four-node shell of eight check
// positions with a weld normal line, one wave direction of 2^16 time steps whose real stress
// records (a sinusoidal Sxx) are written by the tests' results-file builder, on a model
// database made as in the element-geometry tests. The record store is held in memory: the data
// handling system gets an extended buffer area that takes the whole results file, and one check
// before the timing reads it in, so the timed checks read no file. Steps x positions per second
// (every step read, reduced at every position and counted by rainflow) are reported.
//
// BM_PrincipalStressAndRainflow is the reference beside it: the same steps x positions of the
// same stresses held in memory, the largest principal stress of each in closed form, and the
// series of each position counted by a plain stack rainflow with Miner's sum, in plain C++.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "fatigue/geometry/geometry_model_setup.h"
#include "fatigue/geometry/model_records.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "fatigue/time_domain/time_domain.h"
#include "support/program_start.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;
namespace kd = kalbro::database;

namespace {

constexpr int kSteps = 1 << 16, kPositions = 8;
constexpr float kTimeStep = 0.05f;

// Cases 7 on of plate 1: real Sxx of a sinusoid of twenty steps a period at every stress point.
void SeriesRecords(it::VqnBuilder& b, it::Group& rvstress) {
    for (int k = 7; k < 7 + kSteps; ++k) {
        const float sxx = 80.0f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * (k - 7) / 20.0));
        std::vector<float> rv = {0, float(k), 1, 1, 24};
        for (int p = 0; p < 10; ++p) rv.insert(rv.end(), {sxx, 0, 0, 0.5f * sxx, 0, 0});
        b.add(rvstress, {k, 1, 0}, it::words(rv));
    }
}

void BM_ElementTimeDomain(benchmark::State& state) {
    // 64 MiB of extended buffers: the results file (2^16 stress records) and the model's pages.
    kalbro::support::UtConfigLinesSet({"MSIZE 67108864"});
    et::Messages::Install();
    et::TempDir temp;
    ft::GeometryModel geometry;
    geometry.extra_cases = kSteps;
    geometry.more_records = &SeriesRecords;
    std::vector<int32_t> steps;
    int32_t member = -1, superelement = 0;
    const std::string failed = ft::OpenGeometryModelDatabase(
        temp.File("model.mdb"), geometry,
        [] {
            int32_t st = 0;
            kd::DADEIC(kalbro::environment::kTimeHistoryStepsKey, kSteps, " ", st);
            kd::DADEIC("DUMP TIME STRESS ALL", 1, " ", st);
            kd::DADEIC("STRESS RANGE SORTED", 1, " ", st);
            kd::DADERC("DURATION TIME FATIGUE DAMAGE", 0.0f, " ", st);
            kd::DADERC("STRESS SCALING FACTOR", 1.0f, " ", st);
            kd::DADETC("FATIGUE CHECK SIDE", "BOTH", " ", st);
        },
        [&] {
            const int32_t line = ft::NewRecord("WNL.NME", {});
            ft::PutText(line, "WNL.NME", "W-ON", 15);
            ft::PutText(line, "WNL.STA", "ACTIVE", 15);
            ft::PutReals(line, "WNL.COS", {1, 0, 0});
            ft::PutReal(line, "WNL.ANG", 30.0f);
            ft::PutText(line, "WNL.REF", "1.LevSup", 72);
            member = ft::NewRecord("MEM.NAM", {{"MEM.CON", 1}, {"MEM.SEC", 2}, {"MEM.MAT", 2}, {"MEM.LEN", 2}});
            ft::PutText(member, "MEM.NAM", "      P1", 8);
            ft::PutInts(member, "MEM.CON", {1});
            ft::PutInt(member, "MEM.TYP", 24);
            ft::PutInt(member, "MEM.NSP", 2);
            ft::PutInt(member, "MEM.WNL", line);
            int32_t st = 0;
            kd::SETDIR(1, st);
            for (int k = 1; k <= ft::kResultCases + kSteps; ++k) {
                const int32_t r = ft::NewRecord("RES.NAM", {}, true);
                ft::PutText(r, "RES.NAM", "IRS" + std::to_string(100000 + k).substr(1), 8);
                ft::PutInt(r, "RES.IRS", k);
                ft::PutInt(r, "RES.CAL", 0);
                ft::PutInt(r, "RES.CPX", 0);
                if (k > ft::kResultCases) steps.push_back(r);
            }
            kd::SETDIR(2, st);
            return st == 0;
        },
        superelement);
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    kf::RunStateReset();
    kf::ApplicationState& app = kf::TheApplicationState();
    std::array<float, 15> row{};
    row[1] = kTimeStep * static_cast<float>(kSteps - 1);
    row[2] = kTimeStep;
    row[3] = static_cast<float>(kSteps);
    row[5] = 1.0f;
    app.timeSeriesTable = {row};
    app.timeSeriesCount = 1;
    app.timeSteps = kSteps;
    app.directionSteps = steps;
    // Curve D in air: m 3 above, 5 below 10^7 cycles.
    std::vector<float> sn;
    for (int j = 0; j < kPositions; ++j) sn.insert(sn.end(), {3, 52.63f, 7, 12.164f, 5, 0, 0, 15.606f, 0, 0});
    const std::vector<float> factors(kPositions, 1.0f);
    std::vector<float> damages(kPositions), cycles(kPositions);
    kf::ElementTimeCall call;
    call.memberRecord = member;
    call.memberName = "      P1";
    call.kind = "STRS-PNT";
    call.positions = kPositions;
    call.directions = 1;
    call.timeOption = 1;
    call.snParameters = sn;
    call.stressFactors = factors;
    auto check = [&] {
        kf::ElementTimeResult result;
        kf::KBTIME(call, damages, cycles, result);
        if (result.status == 0 && result.damage > 0.0f) return true;
        state.SkipWithError(("KBTIME: " + std::to_string(result.status) + " " + et::Messages::Text()).c_str());
        return false;
    };
    // One check before the timing brings every record into the record library's buffers.
    if (!check()) return;
    for (auto _ : state) {
        if (!check()) break;
        benchmark::DoNotOptimize(damages.data());
    }
    state.counters["steps_x_positions"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps * kPositions, benchmark::Counter::kIsRate);
    state.counters["steps"] = kSteps;
    kf::ApplicationStateReset();
    kf::RunStateReset();
    ft::CloseGeometryModelDatabase();
    kalbro::support::UtConfigLinesSet({});
}
BENCHMARK(BM_ElementTimeDomain)->Unit(benchmark::kMillisecond);

void BM_PrincipalStressAndRainflow(benchmark::State& state) {
    // Sxx, Syy, Sxy of every step and position.
    std::vector<float> tensors(3 * static_cast<std::size_t>(kSteps) * kPositions);
    for (int k = 0; k < kSteps; ++k)
        for (int j = 0; j < kPositions; ++j) {
            const float sxx = 80.0f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * k / 20.0));
            float* t = tensors.data() + 3 * (static_cast<std::size_t>(j) * kSteps + static_cast<std::size_t>(k));
            t[0] = sxx;
            t[1] = 0.0f;
            t[2] = 0.5f * sxx;
        }
    std::vector<float> series(static_cast<std::size_t>(kSteps)), stack(static_cast<std::size_t>(kSteps));
    for (auto _ : state) {
        double damage = 0.0;
        for (int j = 0; j < kPositions; ++j) {
            const float* t = tensors.data() + 3 * static_cast<std::size_t>(j) * kSteps;
            for (std::size_t k = 0; k < series.size(); ++k, t += 3) {
                const float mean = 0.5f * (t[0] + t[1]), half = 0.5f * (t[0] - t[1]);
                series[k] = mean + std::sqrt(half * half + t[2] * t[2]);
            }
            // Reversals on a stack; a range no larger than the one before it is a closed cycle.
            std::size_t top = 0;
            for (const float x : series) {
                if (top >= 2 && (stack[top - 1] - stack[top - 2]) * (x - stack[top - 1]) >= 0.0f) --top;
                stack[top++] = x;
                while (top >= 3) {
                    const float inner = std::fabs(stack[top - 2] - stack[top - 3]);
                    const float outer = std::fabs(stack[top - 1] - stack[top - 2]);
                    if (inner > outer) break;
                    damage += static_cast<double>(inner) * inner * inner;
                    stack[top - 3] = stack[top - 1];
                    top -= 2;
                }
            }
            for (std::size_t r = 1; r < top; ++r) {
                const float half_cycle = std::fabs(stack[r] - stack[r - 1]);
                damage += 0.5 * half_cycle * half_cycle * half_cycle;
            }
        }
        benchmark::DoNotOptimize(damage);
    }
    state.counters["steps_x_positions"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps * kPositions, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrincipalStressAndRainflow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
