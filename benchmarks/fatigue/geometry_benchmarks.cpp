// Speed of the element geometry on a results file: one result case of a check element through
// the stress record, the element stress array and the corner extrapolation (a plate and a
// 27-point hexahedron), and the location of a point over the members of a model of some
// thousands of plates.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "common/environment_test_support.h"
#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/point_search.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/geometry/stress_record_read.h"
#include "fatigue/geometry/geometry_model_fixture.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;
namespace ft = kalbro::fatigue::test;

namespace {

// The model of the location benchmark: 60 x 50 plates, one member per plate.
struct Located {
    ft::GeometryModel model = [] {
        ft::GeometryModel m;
        m.nx = 60;
        m.ny = 50;
        return m;
    }();
    std::unique_ptr<et::TempDir> temp;
    // Set as the last step of LocationModel(), so a set-up that stopped half-way is not taken for
    // a finished one.
    bool ready = false;
};

// Looks up a field by its name and also hands back its table. The answer 0 means that the lookup
// failed.
int32_t FieldNumber(const std::string& name, int32_t& table) {
    int32_t f = 0, kind = 0, st = 0;
    kd::DSIDNM(name, table, f, kind, st);
    return st == 0 ? f : 0;
}

// Adds members 1 to count, each holding the single element of the same number. The record is made
// through one looked-up table number and its connectivity written through the other, so both
// lookups must answer the same table.
bool Members(int count) {
    int32_t table = 0;
    const int32_t con = FieldNumber("MEM.CON", table);
    int32_t name_table = 0;
    const int32_t nam = FieldNumber("MEM.NAM", name_table);
    const std::array<int32_t, 1> sizes{1}, fields{con};
    for (int e = 1; e <= count; ++e) {
        // The address is set to JNOADR again for each member, so that DSRECV does not start from
        // the record of the previous one.
        int32_t record = kd::JNOADR, st = 0;
        kd::DSRECV(name_table, 1, sizes, fields, record, st);
        if (st != 0) return false;
        std::string name = std::to_string(e);
        // Right-aligns the number in eight characters: "12" gets six leading blanks. The
        // subtraction is unsigned, so the number may have at most eight digits.
        name.insert(0, 8 - name.size(), ' ');
        int32_t length = 8;
        kd::DSCHR1(kd::JPUT, name_table, record, nam, std::span<char>(name.data(), 8), length);
        std::vector<int32_t> elements = {e};
        int32_t n = 1;
        kd::DSIAR1(kd::JPUT, table, record, con, elements, n, n);
    }
    return true;
}

// Builds the model on the first call and hands out the same one afterwards, because the benchmark
// library may call the benchmark function several times while it settles the iteration count.
// After a failure ready stays false and the next call starts again from the reset.
Located& LocationModel() {
    static Located l;
    if (l.ready) return l;
    it::reset_all();
    if (it::start_toolkit() != 0) return l;
    // Held by the static object, so the directory outlives this function and stays there for the
    // later calls.
    l.temp = std::make_unique<et::TempDir>();
    et::ModelOptions options;
    options.installLibrary = false;
    if (et::CreateModel(l.temp->File("bench.mdb"), options) != 0) return l;
    std::array<char, 80> text{};
    text.fill(' ');
    int32_t st = 0, mxtab = 64, mxfld = 320, msdir = 16777216;
    // The tables are defined between opening the directory and DSDIRU, and directory 2 is made
    // current before Members() looks up its fields by name.
    kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
    kd::DEDIDT(st);
    kd::DEDYDT(st);
    kf::KBTMEM(st);
    kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
    kd::DEDCID(st);
    kd::SETDIR(2, st);
    if (st != 0 || !Members(l.model.plates())) return l;
    if (!ft::WriteGeometryModel(l.model, it::temp_dir() + "/located")) return l;
    kd::MemberSelectionSet(0);
    kd::MemberSelectionCursor(-1);
    kd::MemberSelectionLoop(true);
    l.ready = true;
    return l;
}

// One result case per iteration: record read, stress array, corner extrapolation.
void CornerStresses(benchmark::State& state, int element, bool hexahedron) {
    // Starts from a clean toolkit on every call, as the function serves two elements and may be
    // called several times for each. One untimed pass then prepares the stress-point definition
    // and the extrapolation that the timed passes reuse.
    it::reset_all();
    if (it::start_toolkit() != 0) {
        state.SkipWithError("toolkit");
        return;
    }
    const ft::GeometryModel model;
    const std::string path = it::temp_dir() + "/corners";
    if (!ft::WriteGeometryModel(model, path)) {
        state.SkipWithError("results file");
        return;
    }
    // The hexahedron's number is known only from the model, so the 0 its caller passes is replaced
    // here.
    if (hexahedron) element = model.hexahedron();
    // Without this the extrapolation kept from an earlier call, perhaps for the other element
    // type, would still be in the cache.
    kf::GeometryCacheReset();
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordCall call;
    call.components = 6;
    call.parts_minus_1 = 1;
    call.slots = slots;
    call.kind = "CORN-PNT";
    kf::StressPointDefinition d;
    std::vector<float> buffer(kf::kRvstressBufferWords);
    std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords), out(kf::kElementStressWords);
    int32_t type = 0, count = 0;
    int nw = 0, st = 0;
    // The first case reads the stress-point definition and builds the extrapolation.
    const int first[2] = {1, element};
    kalbro::interface_file::GRES73("RVSTRESS", nw, first, 2, buffer, kf::kRvstressBufferWords, st);
    call.first_case = call.first_frequency = 1;
    // The order of the conditions matters: KBGLB fills the definition d from the record just read,
    // and ReadElementExtrapolation takes it. A failed read stops before either is called.
    if (st != 0 || kf::KBGLB(call, buffer, nw, main, lt, d, type) != 0 ||
        kf::ReadElementExtrapolation(element, 1, 0, d, kf::ExtrapolationCache()) != 0) {
        state.SkipWithError("first case");
        return;
    }
    // From here on the flags mark later cases, so d, type and the cached extrapolation from the
    // pass above stay in use.
    call.first_case = call.first_frequency = 0;
    int k = 0;
    for (auto _ : state) {
        // The case number runs round from 1 to ft::kResultCases. With six cases k = 5 gives case 6
        // and k = 6 gives case 1 again, so successive passes read different records.
        const int keys[2] = {1 + (k++ % ft::kResultCases), element};
        kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
        kf::KBGLB(call, buffer, nw, main, lt, d, type);
        kf::ElementPointStresses(kf::ExtrapolationCache(), "CORN-PNT", "BOTH", 12, 1, 0, main, out, count);
        benchmark::DoNotOptimize(out.data());
    }
    it::reset_all();
}

void BM_CornerStressesPlate(benchmark::State& state) { CornerStresses(state, 1, false); }
void BM_CornerStressesHexahedron(benchmark::State& state) { CornerStresses(state, 0, true); }

// KBLOCP walking every member of the model for a point inside one plate.
void BM_LocateOverMembers(benchmark::State& state) {
    Located& l = LocationModel();
    if (!l.ready) {
        state.SkipWithError("model");
        return;
    }
    std::array<int32_t, 20> list{};
    std::array<double, 4> ep{}, ip{};
    std::array<double, 3> xyz{};
    std::array<double, 14> closest{};
    int32_t element = 1, outside = 0, nonconv = 0, status = 0;
    for (auto _ : state) {
        // Declared inside the loop so that each search starts from 0, while element and the result
        // arrays keep what the last call left in them.
        int32_t flag = 0;
        kf::KBLOCP("Id-hot", 0.001, std::array<double, 3>{5930, 4920, 1}, element, flag, 0, list, ep, ip, xyz, closest,
                   outside, nonconv, status);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["elements"] = l.model.plates();
    // The first word of the list from the last search, reported so that a search that found
    // nothing shows up: the list starts as zeros.
    state.counters["found"] = list[0];
}

}  // namespace

// The corner benchmarks reset the toolkit at their start and end, while the location model is
// opened once and kept. Registering them first keeps those resets ahead of it.
BENCHMARK(BM_CornerStressesPlate);
BENCHMARK(BM_CornerStressesHexahedron);
BENCHMARK(BM_LocateOverMembers)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
