// Speed of the element stochastic check loop KBESTO for one four-node shell of eight check
// points: 4 wave directions of 25 frequencies, 50 sea states per direction (200 sea-state
// entries) under one Pierson-Moskowitz combination, the narrow-band damage of a two-slope SN
// curve. The transfer functions are put into the work array directly (their reading and phase
// search have their own benchmark); the response spectra, sea-state moments, largest stresses
// and damages are the spectral engine's. Check points per second are reported. On a model
// database made as in the environment tests (the moment routines switch directories).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "sea_environment_fixture.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/element_check.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

namespace {

constexpr int kFrequencies = 25, kDirections = 4, kPerDirection = 50, kPositions = 8;

void Transfer(const kf::ElementTransferRequest&, std::int32_t& status) {
    std::vector<float>& spm = kf::RealWork(kf::WorkArray::SPMResults);
    for (std::size_t i = 0; i < spm.size(); ++i) spm[i] = 2.0f + static_cast<float>(i % kFrequencies) * 0.2f;
    status = 0;
}

bool Prepare(const std::string& file) {
    if (et::CreateModel(file, {.withSlk = true, .installLibrary = false}) != 0) return false;
    std::int32_t st = 0;
    kd::DADERC("FATIGUE LIFE", 20.0f, " ", st);
    kd::DADETC("FATIGUE CHECK POINTS", "STRS-PNT", " ", st);
    kd::DADETC("FATIGUE CHECK SIDE", "BOTH", " ", st);
    kd::DADEIC("RAINFLOW OPTION", 0, " ", st);
    kd::DADEIC("EXCEEDENCE LEVELS", 10, " ", st);
    kd::DADERC("STRESS SCALING FACTOR", 1.0f, " ", st);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 16, mxfld = 160, msdir = 4194304;
    kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
    if (st != 0) return false;
    kd::DEDIDT(st);
    kd::DEDYDT(st);
    kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
    kd::DEDCID(st);
    kd::SETDIR(1, st);

    kf::RunStateReset();
    BenchmarkSeaEnvironment(kFrequencies, kDirections, kPerDirection);
    kf::TheRunState().CheckPointCount = kPositions;
    kf::TheRunState().ElementCounter = 1;
    kf::TheRunState().HotspotName = "1              ";
    kf::KBALL1(10, st);
    if (st == 0) kf::KBALL2(st);
    if (st == 0) kf::KBALL4(st);
    if (st == 0) kf::KBALL5(1, st);
    if (st != 0) return false;
    kf::ElementCheckEngine engine = kf::DefaultElementCheckEngine();
    engine.transferFunctions = &Transfer;
    kf::SetElementCheckEngine(engine);
    return true;
}

void ElementCheckLoop(benchmark::State& state) {
    et::Messages::Install();
    et::TempDir temp;
    if (!Prepare(temp.File("bench.mdb"))) {
        state.SkipWithError("the model or the work arrays could not be made");
        return;
    }
    std::vector<float> parameters;
    for (int p = 0; p < 10; ++p)
        parameters.insert(parameters.end(), {3.0f, 52.6f, 7.0f, 12.164f, 5.0f, 0.0f, 0.0f, 15.606f, 0.0f, 0.0f});
    const std::vector<float> factors(10, 1.0f);
    const std::array<float, 3> k{1, 1, 1};
    std::array<std::int32_t, 10> points{};
    std::int64_t checked = 0;
    for (auto _ : state) {
        kf::WorstSeaState worst;
        std::int32_t status = 0;
        kf::KBESTO(24, "BENCH-CURVE", parameters, factors, k, 1, points, 0, worst, status);
        if (status != 0) {
            state.SkipWithError(("KBESTO answered " + std::to_string(status)).c_str());
            break;
        }
        benchmark::DoNotOptimize(kf::RealWork(kf::WorkArray::PointDamage).data());
        ++kf::TheRunState().ElementCounter;
        checked += kPositions;
    }
    state.counters["check_points"] = benchmark::Counter(static_cast<double>(checked), benchmark::Counter::kIsRate);
    kf::SetElementCheckEngine(kf::DefaultElementCheckEngine());
    kf::WorkArraysReset();
    et::CloseModel();
}

BENCHMARK(ElementCheckLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
