// Speed of a whole hotspot fatigue check SHLFRAH: 2000 active hotspots on 6000 four-node shells
// (6000 points), 4 wave directions of 25 frequencies with 50 sea states each (200 sea-state
// entries), the narrow-band damage of a two-slope SN curve, results not saved. The walk, the
// stochastic loop, the usage-factor records, the run's hotspot list and the summary are the
// program's; the stress transfer functions of the read-out points are put into the work arrays
// directly (their reading has its own benchmark), and the element data (material, SN curve,
// thickness) is answered without the tables behind it. Points per second are reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "sea_environment_fixture.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

namespace {

// The 4 x 50 pairs give the 200 sea states; a run checks three points for each hotspot, 6000 in
// all.
constexpr int kHotspots = 2000, kFrequencies = 25, kDirections = 4, kPerDirection = 50;

// Stands in for the reading of transfer functions and fills work arrays that must already have
// their size, since the loops run over what is there. The values rise by 0.2 per entry and start
// again after 25: from 1.5 to 6.3, or from 2.0 to 6.8 when the selector is 2.
void Transfer(const kf::HotspotTransferRequest&, std::int32_t& status) {
    std::vector<float>& spm = kf::RealWork(kf::WorkArray::SPMResults);
    const float level = kf::TheRunState().HotspotSelector == 2 ? 2.0f : 1.5f;
    for (std::size_t i = 0; i < spm.size(); ++i) spm[i] = level + static_cast<float>(i % kFrequencies) * 0.2f;
    // Only for selector 3 is the hotspot's own array filled as well, from 2.25 to 7.05 in the same
    // steps.
    if (kf::TheRunState().HotspotSelector == 3) {
        std::vector<float>& h = kf::RealWork(kf::WorkArray::HotspotTransfer);
        for (std::size_t i = 0; i < h.size(); ++i) h[i] = 2.25f + static_cast<float>(i % kFrequencies) * 0.2f;
    }
    status = 0;
}

// Answers every member as a four-node element of type 28, the type written to the member records
// and entered in the supported list. Every element slot gets the record address itself, so no
// connectivity is read.
void Connectivity(std::int32_t record, std::int32_t& points, std::int32_t& type, std::span<std::int32_t> elements) {
    points = 4;
    type = 28;
    std::fill(elements.begin(), elements.end(), record);
}
void Material(std::int32_t, std::string_view, std::int32_t, std::span<float>, std::int32_t& status) { status = 0; }
void Curves(std::int32_t, std::int32_t, std::span<const float>, std::string& curve, std::span<float> parameters,
            std::span<float>, std::span<std::int32_t> flags, std::int32_t& status) {
    curve = "BENCH-CURVE     ";
    // The two slopes meet at one point: 12.164 - 3 log10(52.6) and 15.606 - 5 log10(52.6) both
    // give about 7.00, the third value. Changing one number alone would put a step in the curve.
    constexpr std::array<float, 10> kCurve{3.0f, 52.6f, 7.0f, 12.164f, 5.0f, 0.0f, 0.0f, 15.606f, 0.0f, 0.0f};
    // Writes the curve into each whole block of ten parameters. The bound leaves an incomplete
    // last block alone: 25 words would get two copies and keep their last five.
    for (std::size_t p = 0; p + 10 <= parameters.size(); p += 10)
        std::copy(kCurve.begin(), kCurve.end(), &parameters[p]);
    std::fill(flags.begin(), flags.end(), 0);
    status = 0;
}
void KFactors(std::int32_t, std::array<float, 3>& k) { k = {1, 1, 1}; }

void SuperelementTables(std::int32_t& st) {
    kd::DEDYDT(st);
    kf::KBTMEM(st);
    kf::KBTUSE(st);
    kf::KBTHOT(st);
    kf::KBTRUN(st);
}

// Writes a text field at its full length. Shorter text is filled with blanks and longer text is
// cut, so "HS1" at length 15 gets twelve blanks behind it.
void PutText(std::int32_t table, std::int32_t record, const char* name, const std::string& value, std::int32_t length) {
    std::int32_t t = 0, len = length;
    const std::int32_t field = kd::LookUpFieldId(name, t);
    std::string text = value;
    text.resize(static_cast<std::size_t>(length), ' ');
    kd::DSCHR1(kd::JPUT, table, record, field, text, len);
}

// Makes the database, enters the check's settings, defines the tables of directory 2, adds members
// and hotspots, and last fills the run environment and swaps the services. The records need the
// tables, so that order has to stay.
bool MakeModel(const std::string& file) {
    if (et::CreateModel(file, {.withSlk = true, .installLibrary = false}) != 0) return false;
    std::int32_t st = 0;
    kd::DADETC("RUN NAME", "      H1", " ", st);
    kd::DADETC("CHECK TYPE", "FATIGUE", " ", st);
    kd::DADETC("FATIGUE CHECK", "STOCHASTIC", " ", st);
    kd::DADETC("FATIGUE CHECK POINTS", "HOTSPOTS", " ", st);
    kd::DADETC("COORD REF SYSTEM", " ", " ", st);
    kd::DADERC("FATIGUE LIFE", 20.0f, " ", st);
    kd::DADEIC("RAINFLOW OPTION", 0, " ", st);
    kd::DADEIC("EXCEEDENCE LEVELS", 10, " ", st);
    kd::DADERC("STRESS SCALING FACTOR", 1.0f, " ", st);
    kd::DADERC("MAX FACTOR", 0.0f, " ", st);
    kd::DADERC("MAX SEA USAGE FACTOR", 0.0f, " ", st);
    kd::DADERC("DAMAGE FAILURE CRITERION", 1.0f, " ", st);
    kd::DADEIC("FATIGUE TIME OPTION", 0, " ", st);
    std::array<std::int32_t, 200> supported{};
    // A type number is held at the index one below it, here 28 at index 27. The other entries stay
    // 0, so a benchmark on another element type needs its own entry.
    supported[27] = 28;
    kd::DACHIA("KALBRO ELEMENTS", 200, supported, 1, st);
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
    // The shells and the hotspots on them.
    std::int32_t mem = 0, hot = 0;
    const std::int32_t nam = kd::LookUpFieldId("MEM.NAM", mem), typ = kd::LookUpFieldId("MEM.TYP", mem);
    std::vector<std::int32_t> ids, sizes;
    // Each of these fields gets room for one value in every new member. The 5 given to DSRECV
    // below must equal the length of this list.
    for (const char* v : {"MEM.CON", "MEM.SEC", "MEM.LEN", "MEM.MAT", "MEM.COS"}) {
        std::int32_t t = 0;
        ids.push_back(kd::LookUpFieldId(v, t));
        sizes.push_back(1);
    }
    kd::LookUpFieldId("HOT.NME", hot);
    // Each hotspot gets three members of its own, one for each read-out point: hotspot 0 has
    // members 1 to 3 and hotspot 1999 has 5998 to 6000.
    for (int h = 0; h < kHotspots; ++h) {
        std::array<std::string, 3> names;
        for (int p = 0; p < 3; ++p) {
            std::int32_t record = kd::JNOADR;
            kd::DSRECV(mem, 5, sizes, ids, record, st);
            std::string name = std::to_string(3 * h + p + 1);
            // Names are right-aligned in eight characters, and the same string with its leading
            // blanks goes into the hotspot record, so the two agree.
            name = std::string(8 - name.size(), ' ') + name;
            std::int32_t len = 8, type = 28;
            kd::DSCHR1(kd::JPUT, mem, record, nam, name, len);
            kd::DSINT1(kd::JPUT, mem, record, typ, type);
            names[static_cast<std::size_t>(p)] = name;
        }
        std::int32_t record = kd::JNOADR;
        kd::DSRECN(hot, record, st);
        PutText(hot, record, "HOT.NME", "HS" + std::to_string(h + 1), 15);
        PutText(hot, record, "HOT.STA", "ACTIVE", 15);
        PutText(hot, record, "HOT.ELI", names[0], 15);
        PutText(hot, record, "HOT.ELJ", names[1], 15);
        PutText(hot, record, "HOT.ELH", names[2], 15);
    }
    // The resets stand before the sea environment and the services are set, so they cannot wipe
    // what follows.
    kf::ApplicationStateReset();
    kf::RunStateReset();
    BenchmarkSeaEnvironment(kFrequencies, kDirections, kPerDirection);
    // Starts from the default engine and replaces one entry, which leaves the remaining steps of
    // the check as the program runs them. The driver services below are handled in the same way.
    kf::HotspotCheckEngine engine = kf::DefaultHotspotCheckEngine();
    engine.transferFunctions = &Transfer;
    kf::SetHotspotCheckEngine(engine);
    kf::HotspotDriverServices services = kf::DefaultHotspotDriverServices();
    services.memberConnectivity = &Connectivity;
    services.material = &Material;
    services.snCurves = &Curves;
    services.kFactors = &KFactors;
    services.shellThickness = nullptr;
    kf::SetHotspotDriverServices(services);
    return st == 0;
}

void HotspotCheck(benchmark::State& state) {
    et::Messages::Install();
    et::TempDir temp;
    if (!MakeModel(temp.File("hotspots.mdb"))) {
        state.SkipWithError("model database not made");
        return;
    }
    std::int32_t run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kf::RunRecordFields fields;
        // The number rises before use, so the passes run as H1 and H2 and each has its own run
        // record.
        fields.name = "H" + std::to_string(++run);
        kf::RunState& rs = kf::TheRunState();
        rs.CheckKind = "HOTSPOT ";
        rs.SaveResultsFlag = false;
        std::int32_t st = 0;
        kf::KBRUNR("PUT", fields, st);
        // Puts the walk back to its start before each pass; otherwise the second pass would begin
        // where the first one ended instead of covering the same hotspots.
        kf::HotspotWalkReset();
        state.ResumeTiming();
        std::int32_t status = 0;
        kf::SHLFRAH(status);
        if (status != 0) {
            state.SkipWithError(("SHLFRAH answered " + std::to_string(status) + "\n" + et::Messages::Text()).c_str());
            break;
        }
        state.PauseTiming();
        // Cleared outside the timing, so messages do not pile up from pass to pass and a failure
        // shows only the text of its own run.
        et::Messages::Clear();
        state.ResumeTiming();
    }
    // Two passes of 3 x 2000 points make 12000 points, divided by the measured time.
    state.counters["points"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 3 * kHotspots, benchmark::Counter::kIsRate);
    // Engine and services are set globally in MakeModel(), so the defaults are put back for
    // whatever runs next in the same program.
    kf::SetHotspotCheckEngine(kf::DefaultHotspotCheckEngine());
    kf::SetHotspotDriverServices(kf::DefaultHotspotDriverServices());
    kf::WorkArraysReset();
    et::CloseModel();
}

}  // namespace

BENCHMARK(HotspotCheck)->Unit(benchmark::kMillisecond)->Iterations(2);
