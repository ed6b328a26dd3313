// Speed of the result store: the results of one checked element with 8 positions, 12 wave
// directions by 30 frequencies and 200 sea states stored with KBDSPG "PUT" and its long-term
// records with KBDSLT "PUT" (one component), on a model database with the result directories.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_records.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

namespace {

// This name and the directory number below carry arguments to ComponentTable(). Open() takes a
// plain function pointer whose only parameter is the status, so they cannot be passed directly.
std::string& TableName() {
    static std::string name;
    return name;
}
std::int32_t& Directory() {
    static std::int32_t directory = 0;
    return directory;
}

// A new directory whose tables the definer makes; false when it cannot be made.
bool Open(std::int32_t directory, std::int32_t tables, std::int32_t fields, void (*define)(std::int32_t&)) {
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = tables, mxfld = fields, msdir = 268435456, st = 0;
    kd::DSDIRO(et::kModelUnit, directory, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
    // The tables are defined only in a directory that was really opened.
    if (st != 0) return false;
    kd::DEDIDT(st);
    define(st);
    kd::DSDIRU(et::kModelUnit, directory, 0, " ", st);
    kd::DEDCID(st);
    return st == 0;
}

void SuperelementTables(std::int32_t& st) {
    kd::DEDYDT(st);
    kf::KBTMEM(st);
    kf::KBTHOT(st);
    kf::KBTRUN(st);
}

// Reads the shared name and directory when Open() calls it, so both must be set before that call.
void ComponentTable(std::int32_t& st) { kf::KBTCMM(Directory(), 11, TableName(), st); }

bool MakeModel(const std::string& file) {
    if (et::CreateModel(file, {.withSlk = true, .installLibrary = false}) != 0) return false;
    std::int32_t st = 0;
    kd::DADETC("FATIGUE CHECK POINTS", "FATIGUE CHECK POINTS", " ", st);
    kd::DADETC("RUN NAME", "      R1", " ", st);
    if (!Open(2, 64, 320, &SuperelementTables)) return false;
    // The position in this list fixes the directory: entry i defines the tables of directory 3 +
    // i, which is also entered in resultDirectories[i]. Reordering the list would put tables under
    // the wrong number.
    constexpr void (*kDefiners[])(std::int32_t&) = {&kf::KBDFS1, &kf::KBDFS2, &kf::KBDPCS, &kf::KBDPDS,
                                                    &kf::KBDMM0, &kf::KBDMM1, &kf::KBDMM2, &kf::KBDMM4};
    kf::ApplicationStateReset();
    kf::ApplicationState& app = kf::TheApplicationState();
    for (std::int32_t i = 0; i < 8; ++i) {
        app.resultDirectories[static_cast<std::size_t>(i)] = 3 + i;
        if (!Open(3 + i, 12, 36, kDefiners[i])) return false;
    }
    // The long-term directories count from this base: 11 itself, then offsets 1 to 20 in
    // directories 12 to 31.
    app.longTermBase = 11;
    if (!Open(11, 30, 36, &kf::KBDSTA)) return false;
    for (std::int32_t offset = 1; offset <= 20; ++offset) {
        std::string moment, component;
        // Fills the shared table name for this offset, and so has to run before Open() uses it.
        // The moment and component names are not needed here.
        kf::ComponentMomentTable(offset, TableName(), moment, component);
        Directory() = 11 + offset;
        if (!Open(Directory(), 30, 36, &ComponentTable)) return false;
    }
    kd::SETDIR(2, st);
    return true;
}

void BM_StoreOneElement(benchmark::State& state) {
    et::Messages::Install();
    // The directory lives until the function returns, which is after CloseModel() has closed the
    // database inside it.
    auto temp = std::make_unique<et::TempDir>();
    if (!MakeModel(temp->File("bench.mdb"))) {
        state.SkipWithError("model not made");
        return;
    }
    kf::RunStateReset();
    kf::WorkArraysReset();
    kf::RunEnvironment& env = kf::TheRunEnvironment();
    env.dimensions = {12, 12, 30, 201, 200, 200, 12, 10, 25};
    env.seaStateDirections.resize(200);
    // Deals the sea states to directions 1 to 12 in turn: state 0 gets 1, state 11 gets 12 and
    // state 12 gets 1 again.
    for (std::int32_t s = 0; s < 200; ++s) env.seaStateDirections[static_cast<std::size_t>(s)] = s % 12 + 1;
    kf::RunState& rs = kf::TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.RunRecordAddress = 801;
    rs.CheckPointCount = 8;
    rs.RunElementCount = 1000000;
    rs.RunObjectCapacity = 1000000;
    rs.LongTermComponentCount = 1;
    rs.ComponentNames[0] = "Seq";
    rs.LongTermSettings = {1, 1};
    std::int32_t st = 0;
    // The last of the untimed set-up, kept below the dimensions, counts and component settings so
    // that these already stand when it runs.
    kf::KBALL2(st);
    kf::KBALL4(st);
    kf::KBALL5(1, st);
    kf::ResultRecordsRunStart();
    std::int32_t element = 0;
    for (auto _ : state) {
        // Each pass stores a new element, so the time is that of adding records and not of writing
        // one again. The database therefore grows with the iteration count.
        ++element;
        rs.ObjectRecord = element;
        rs.ObjectNumber = element;
        rs.ElementCounter = element;
        kf::KBDSPG("PUT", st);
        // The long-term records follow only when the element's results were stored; the 1 names
        // the single component set up above.
        if (st == 0) kf::KBDSLT("PUT", 1, st);
        if (st != 0) {
            state.SkipWithError("record not stored");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    kf::WorkArraysReset();
    et::CloseModel();
}
BENCHMARK(BM_StoreOneElement)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
