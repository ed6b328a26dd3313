// Speed of the record layer: an integer field read and write on one record, a character-key
// lookup in a table whose index has three levels, an integer-key lookup in an index of 5 000 to
// 80 000 keys (blocks of 100 entries, as the model's joints), and record creation.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"

namespace kd = kalbro::database;

namespace {

constexpr std::int32_t kUnit = 41;

struct Model {
    std::string file;
    std::int32_t table = 0, value = 0, key = 0, number = 0;
};

// A model file in the temporary folder with one table: an integer and a 12-character key with
// blocks of `lblck` entries.
Model Setup(std::int32_t lblck) {
    Model m;
    m.file = (std::filesystem::temp_directory_path() / ("kalbro_records_bench_" + std::to_string(::getpid()) + ".MOD"))
                 .string();
    std::filesystem::remove(m.file);
    kd::DSINIT(4, 4, 4, 8, 3, 6, 6, 8388608);
    std::int32_t mxdir = 2, st = 0;
    kd::DSDBFO(kUnit, kd::JNEW, m.file, mxdir, st);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 8, mxfld = 8, msdir = 16777216;
    kd::DSDIRO(kUnit, 1, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
    kd::DSTAB(m.table, "BENCH", kd::JINIT, "benchmark table");
    std::int32_t none = kd::JNONE, iktab = 0;
    kd::DSFLD(m.value, "BENCH.V", kd::JIVAR, none, kd::JNONE, kd::JNONE, kd::JNONE, "value");
    kd::DSFLD(m.key, "BENCH.K", kd::JCKEY, iktab, lblck, kd::JNONE, 12, "key");
    std::int32_t iktab2 = 0;
    kd::DSFLD(m.number, "BENCH.N", kd::JIKEY, iktab2, 100, kd::JNONE, kd::JNONE, "integer key");
    std::int32_t end = 0;
    kd::DSTAB(end, "END", kd::JINIT, " ");
    kd::DSDIRU(kUnit, 1, 0, " ", st);
    return m;
}

void Teardown(const Model& m) {
    std::int32_t st = 0;
    kd::DSDBFS(0, 0, st);
    std::filesystem::remove(m.file);
}

std::string KeyOf(std::int32_t i) {
    std::string k = "K" + std::to_string(i * 7919 % 100003);
    k.resize(12, ' ');
    return k;
}

void IntegerGetPut(benchmark::State& state) {
    Model m = Setup(100);
    std::int32_t a = 0, st = 0, v = 0;
    kd::DSRECN(m.table, a, st);
    for (auto _ : state) {
        kd::DSINT1(kd::JGET, m.table, a, m.value, v);
        ++v;
        kd::DSINT1(kd::JPUT, m.table, a, m.value, v);
        benchmark::DoNotOptimize(v);
    }
    Teardown(m);
}
BENCHMARK(IntegerGetPut);

void CharacterKeyLookup(benchmark::State& state) {
    // 10 entries per block and 2000 records: three index levels.
    Model m = Setup(10);
    constexpr std::int32_t kRecords = 2000;
    for (std::int32_t i = 0; i < kRecords; ++i) {
        std::int32_t a = 0, st = 0;
        kd::DSRECN(m.table, a, st);
        std::string k = KeyOf(i);
        std::int32_t len = 12;
        kd::DSCHR1(kd::JPUT, m.table, a, m.key, k, len);
    }
    std::int32_t i = 0;
    for (auto _ : state) {
        std::int32_t ix = 0, a = 0;
        kd::DSKEYC(m.table, m.key, KeyOf(i++ % kRecords), ix, a);
        benchmark::DoNotOptimize(a);
    }
    Teardown(m);
}
BENCHMARK(CharacterKeyLookup);

// DSKEYI in an index of state.range(0) integer keys, the keys looked up in a scattered order.
void IntegerKeyLookup(benchmark::State& state) {
    Model m = Setup(100);
    const auto records = static_cast<std::int32_t>(state.range(0));
    for (std::int32_t i = 0; i < records; ++i) {
        std::int32_t a = 0, st = 0;
        kd::DSRECN(m.table, a, st);
        std::int32_t v = 3 * i + 1;
        kd::DSINT1(kd::JPUT, m.table, a, m.number, v);
    }
    std::int64_t i = 0;
    for (auto _ : state) {
        std::int32_t ix = 0, a = 0;
        kd::DSKEYI(m.table, m.number, static_cast<std::int32_t>(3 * (i++ * 7919 % records) + 1), ix, a);
        benchmark::DoNotOptimize(a);
    }
    Teardown(m);
}
BENCHMARK(IntegerKeyLookup)->Arg(5000)->Arg(20000)->Arg(80000);

void RecordCreation(benchmark::State& state) {
    Model m = Setup(100);
    for (auto _ : state) {
        std::int32_t a = 0, st = 0;
        kd::DSRECN(m.table, a, st);
        benchmark::DoNotOptimize(a);
    }
    Teardown(m);
}
BENCHMARK(RecordCreation)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
