// Member forces of a load combination of two basic cases at the three check positions of each of
// 20 000 members, the members in turn, as a force display reads them.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "environment/results_toolkit.h"
#include "frame/member_forces.h"
#include "frame/node_results.h"
#include "frame_model_support.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"

namespace {

namespace vq = kalbro::interface_file;
namespace ft = kalbro::frame::testing;

// Also sets the iteration count below, so a larger model lengthens the timed run as well as the
// build.
constexpr int kMembers = 20000;
constexpr int kFile = 4;

// Overwrites the first word with the record's length, so the growing vectors below can start with
// 0: RDPOINTS ends up with 9 + 12 + 9 = 30 words and RVFORCES with 5 + 18 = 23.
void Put(std::string_view name, std::vector<float> r) {
    r[0] = static_cast<float>(r.size());
    int maxw = static_cast<int>(r.size()), st = 0;
    vq::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
}

void Declare(std::string_view name, std::vector<int> dims, int code) {
    int st = 0;
    vq::PTAB73(name, dims, code, st);
}

// members holds the database records in element order, so members[i] belongs to element i + 1; the
// timed loop relies on this.
struct Model {
    bool ok = false;
    std::int32_t combination = -1;
    std::vector<std::int32_t> members;
    std::string folder;
};

// Built once, on the first call, and kept for the life of the program. The results file has to be
// complete and reopened before the load cases and members are added to the database.
Model& TheModel() {
    static Model m = [] {
        Model r;
        kalbro::environment::ResetResultsToolkit();
        std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
        int host = 0, lc = 0;
        kalbro::support::UTHOST(inst, proc, os, host, lc);
        int ncda = 10, st = host;
        const std::int64_t ctrl[2] = {10, 11};
        std::int64_t units[4] = {12, 13, 14, 15};
        vq::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
        // The program's first file designation, which forgets every file, comes before any open.
        int none = 0;
        vq::GSEL73(none, "DEFAULT", none, "DEFAULT", 0, st);
        // A folder of its own, different from that of the display benchmark, so the two programs
        // do not overwrite each other's files.
        r.folder = (std::filesystem::temp_directory_path() / "kalbro_frame_benchmark").string();
        std::filesystem::create_directories(r.folder);
        const std::string prefix = r.folder + "/";
        std::string status = "NEW";
        vq::OPEN73(kFile, prefix, "FORCES", ".VQN", status);
        Declare("IDENT", {1}, 111);
        Put("IDENT", {4, 1, 1, 3});
        // One reference for each basic case; the second argument pair of the AddLoadCase calls
        // below picks 1 or 2.
        Declare("RDRESREF", {2}, 21);
        Put("RDRESREF", {6, 1, 0, 0, 0, 0});
        Put("RDRESREF", {6, 2, 0, 0, 0, 0});
        Declare("RDFORCES", {1}, 21);
        // The 6 is followed by six component codes, which with three points gives the 18 forces of
        // an RVFORCES record.
        Put("RDFORCES", {9, 1, 6, 1, 2, 3, 10, 11, 12});
        Declare("RDIELCOR", {1}, 21);
        Put("RDIELCOR", {8, 1, 0, 0, 0, -1, 0, 1});
        Declare("RDPOINTS", {1, kMembers}, 22);
        Declare("RVFORCES", {2, kMembers}, 22);
        for (int e = 1; e <= kMembers; ++e) {
            std::vector<float> p = {0, 1, static_cast<float>(e), 1, 0, 0, 10103, 1, 0};
            for (int j = 1; j <= 3; ++j) p.insert(p.end(), {static_cast<float>(j), 0, 0, 0});
            // The nine words after the three points form a unit matrix.
            p.insert(p.end(), {1, 0, 0, 0, 1, 0, 0, 0, 1});
            Put("RDPOINTS", p);
            for (int c = 1; c <= 2; ++c) {
                std::vector<float> f = {0, static_cast<float>(c), static_cast<float>(e), 1, 1};
                // Value j of case c is c * e + j: member 1 gets 1 to 18 in the first case and 2 to
                // 19 in the second. Differing values make a mix-up of members or cases visible in
                // the results.
                for (int j = 0; j < 18; ++j) f.push_back(static_cast<float>(c * e + j));
                Put("RVFORCES", f);
            }
        }
        vq::PSEL73(1, st);
        vq::CLOS73(0, st);
        // The reopening turns this into RESULTS when it succeeds, which the check at the end looks
        // for.
        status = "READ";
        vq::OPEN73(kFile, prefix, "FORCES", ".VQN", status);
        int reference = 1;
        vq::CSEL73(reference, st);
        ft::ModelShape shape;
        shape.withRes = true;
        shape.frameMembers = true;
        shape.withPos = false;
        ft::CreateModel(r.folder + "/frame.mod", shape);
        const std::int32_t a = ft::AddLoadCase("BASIC1", kFile, 1, 1, 0);
        const std::int32_t b = ft::AddLoadCase("BASIC2", kFile, 2, 1, 0);
        // The basic cases must exist first, as their records are passed in. Factors pair with them
        // in order: value j of member e combines to (e + j) + 0.5 (2e + j) = 2e + 1.5j, so 2 for
        // the first value of member 1. The file holds no forces under 3, so they have to come from
        // the two basic cases.
        r.combination = ft::AddLoadCase("COMB", kFile, 3, 2, 0, {a, b}, {1.0f, 0.5f}, {0.0f, 0.0f});
        ft::CreateSuperelementDirectory(2, shape);
        // Each member consists of the single element of the same number. The records are appended
        // in that order.
        for (int e = 1; e <= kMembers; ++e)
            r.members.push_back(
                ft::AddFrameMember("M" + std::to_string(e), {e}, {1.0f}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, -1));
        r.ok = status == "RESULTS" && r.combination > 0;
        return r;
    }();
    return m;
}

void BM_FWMFLC_ThreePositions(benchmark::State& state) {
    Model& m = TheModel();
    if (!m.ok) {
        state.SkipWithError("model not built");
        return;
    }
    // Both ends and the middle of the element.
    const std::array<float, 3> xi = {-1.0f, 0.0f, 1.0f};
    std::array<std::int32_t, 3> elements{};
    // Six components at three positions; the complex array has twice the room, for two numbers per
    // component.
    std::array<float, 18> real{};
    std::array<float, 36> complex{};
    std::array<char, 8> name{};
    std::size_t next = 0;
    for (auto _ : state) {
        const std::int32_t member = m.members[next];
        // Index 0 is element 1. The three positions lie on the same element, so the whole array
        // gets one number.
        const std::int32_t element = static_cast<std::int32_t>(next) + 1;
        elements.fill(element);
        std::int32_t type = 0, cpx = 0, st = 0;
        kalbro::frame::FWMFLC(3, elements, xi, member, m.combination, type, cpx, name, real, complex, st);
        if (st != 0) {
            state.SkipWithError(("member forces not read, status " + std::to_string(st)).c_str());
            return;
        }
        benchmark::DoNotOptimize(real.data());
        // Goes to the next member and wraps after the last, so none is read again until the others
        // have had their turn.
        next = (next + 1) % m.members.size();
    }
    // An item is one member with its three positions, not one position.
    state.SetItemsProcessed(state.iterations());
    state.counters["members"] = kMembers;
}
// Three full passes, 60000 calls, so each member weighs equally in the mean time.
BENCHMARK(BM_FWMFLC_ThreePositions)->Unit(benchmark::kMicrosecond)->Iterations(3 * kMembers);

}  // namespace

BENCHMARK_MAIN();
