// Speed of the bookkeeping of a fatigue run: the usage-factor records of 20 000 checked elements
// written with KBUSEW (the key index of the usage factors switched off, as the check drivers
// do), then the summary KBRSUM (sort keys, key index, summary box), on a model
// database with the superelement's tables. Records per second are reported.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/usage_records.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/record_lookup.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

namespace {

constexpr std::int32_t kElements = 20000;

void SuperelementTables(std::int32_t& st) {
    kd::DEDYDT(st);
    kf::KBTMEM(st);
    kf::KBTUSE(st);
    kf::KBTHOT(st);
    kf::KBTRUN(st);
}

bool MakeModel(const std::string& file) {
    if (et::CreateModel(file, {.withSlk = true, .installLibrary = false}) != 0) return false;
    std::int32_t st = 0;
    kd::DADETC("RUN NAME", "      R1", " ", st);
    kd::DADETC("CHECK TYPE", "FATIGUE", " ", st);
    kd::DADERC("MAX FACTOR", 0.0f, " ", st);
    kd::DADERC("MAX SEA USAGE FACTOR", 0.0f, " ", st);
    kd::DADEIC("ELEMENTS SO FAR", 0, " ", st);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 64, mxfld = 320, msdir = 268435456;
    kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
    if (st != 0) return false;
    kd::DEDIDT(st);
    SuperelementTables(st);
    kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
    kd::DEDCID(st);
    kd::SETDIR(2, st);
    kf::ApplicationStateReset();
    kf::RunStateReset();
    return st == 0;
}

void RunBookkeeping(benchmark::State& state) {
    et::Messages::Install();
    et::TempDir temp;
    if (!MakeModel(temp.File("bookkeeping.mdb"))) {
        state.SkipWithError("model database not made");
        return;
    }
    std::int32_t run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kf::RunRecordFields fields;
        fields.name = "R" + std::to_string(++run);
        kf::RunState& rs = kf::TheRunState();
        rs.CheckKind = "HOTSPOT ";  // no member walk: the records alone are measured
        rs.WnlSectorOption = 1;
        std::int32_t st = 0;
        kf::KBRUNR("PUT", fields, st);
        kd::DACHRC("MAX FACTOR", 0.0f);
        kd::DACHRC("MAX SEA USAGE FACTOR", 0.0f);
        kf::RunMaxima maxima;
        kf::UsagePoint p;
        p.runRecord = rs.RunRecordAddress;
        p.checkPoints = "STRS-PNT";
        p.snCurve = "DNV-C";
        state.ResumeTiming();
        // The check drivers keep the key index of the usage factors unsorted during the writes.
        kf::GCSORT("MEMBER", "OFF");
        for (std::int32_t k = 0; k < kElements; ++k) {
            p.element = std::to_string(k + 1);
            p.usage = 0.001f * static_cast<float>(k % 997);
            p.seaStateUsage = 0.5f * p.usage;
            p.position = k % 8 + 1;
            kf::KBUSEW(p, maxima, st);
        }
        kf::KBRSUM("MEMBER", rs.RunRecordAddress, maxima, st);
        state.PauseTiming();
        et::Messages::Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
    et::CloseModel();
}

}  // namespace

BENCHMARK(RunBookkeeping)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
