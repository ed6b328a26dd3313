#include "frame_results_fixture.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string_view>

#include "database/model_database.h"
#include "environment/results_toolkit.h"
#include "frame/member_forces.h"
#include "frame/member_positions.h"
#include "frame/node_results.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"

namespace kalbro::frame::testing {

namespace vq = kalbro::interface_file;

namespace {

void StartToolkit() {
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    int ncda = 10, st = host;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    vq::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    ASSERT_EQ(st, 0);
}

void Put(std::string_view name, std::vector<float> r) {
    r[0] = static_cast<float>(r.size());
    int maxw = static_cast<int>(r.size()), st = 0;
    vq::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
    ASSERT_GE(st, 0) << name;
}

void Declare(std::string_view name, std::vector<int> dims, int code) {
    int st = 0;
    vq::PTAB73(name, dims, code, st);
    ASSERT_GE(st, 0) << name;
}

// A result-point distribution: counts a = b = 1, c points, transformation t, the entries and
// the matrices (identity unless given).
std::vector<float> Points(int distribution, int element, int coordinates, int c, int t,
                          std::vector<float> matrices = {}) {
    std::vector<float> r = {0,
                            static_cast<float>(distribution),
                            static_cast<float>(element),
                            static_cast<float>(coordinates),
                            0,
                            0,
                            static_cast<float>(10100 + c),
                            static_cast<float>(t),
                            0};
    for (int j = 1; j <= c; ++j) r.insert(r.end(), {static_cast<float>(j), 0, 0, 0});
    if (matrices.empty() && t >= 1)
        for (int m = 0; m < t; ++m) matrices.insert(matrices.end(), {1, 0, 0, 0, 1, 0, 0, 0, 1});
    r.insert(r.end(), matrices.begin(), matrices.end());
    return r;
}

std::vector<float> Coordinates(int number, std::vector<float> xi) {
    std::vector<float> r = {0, static_cast<float>(number), 0, 0, 0};
    r.insert(r.end(), xi.begin(), xi.end());
    return r;
}

// Forces of a real case at c points in the order of definition 1 (Mx, My, Mz, Fx, Fy, Fz).
std::vector<float> Forces(int resultCase, int element, int distribution, int c) {
    std::vector<float> r = {0, static_cast<float>(resultCase), static_cast<float>(element),
                            static_cast<float>(distribution), 1};
    constexpr std::array<int, 6> order = {3, 4, 5, 0, 1, 2};
    for (int j = 1; j <= c; ++j)
        for (int k : order) r.push_back(ForceValue(resultCase, element, k, j));
    return r;
}

void WriteFile(const std::string& folder) {
    std::string status = "NEW";
    vq::OPEN73(kResultsFile, folder, "FRAME", ".VQN", status);
    ASSERT_NE(status, "ERROR");
    Declare("IDENT", {1}, 111);
    Put("IDENT", {4, 1, 1, 3});
    Declare("GCOORD", {4}, 21);
    Put("GCOORD", {5, 1, 0, 0, 0});
    Put("GCOORD", {5, 2, 2, 0, 0});
    Put("GCOORD", {5, 3, 4, 0, 0});
    Put("GCOORD", {5, 4, 6, 0, 0});
    Declare("GELMNT1", {4}, 31);
    Put("GELMNT1", {7, 101, 1, 15, 0, 1, 2});
    Put("GELMNT1", {7, 102, 2, 15, 0, 2, 3});
    Put("GELMNT1", {7, 103, 3, 15, 0, 4, 3});
    Put("GELMNT1", {7, 104, 4, 24, 0, 1, 2});
    // A three-node beam over nodes 1, 2, 3 whose first end only is eccentric (node-wise list).
    Put("GELMNT1", {8, 105, 5, 23, 0, 1, 2, 3});
    Declare("GELREF1", {4}, 21);
    Put("GELREF1", {13, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1});
    Put("GELREF1", {13, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1});
    Put("GELREF1", {13, 3, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1});
    Put("GELREF1", {13, 4, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1});
    Put("GELREF1", {16, 5, 1, 0, 0, 0, 0, 0, 0, 1, 0, -1, 1, 1, 0, 0});
    Declare("GECCEN", {1}, 21);
    Put("GECCEN", {5, 1, 0.25f, 0, 0});
    Declare("GUNIVEC", {1}, 21);
    Put("GUNIVEC", {5, 1, 0, 0, 1});

    // Result cases: 1 real, 2 complex, 3 real (an earthquake case in RES), 4 real, 5 a
    // combination of the file with element loads.
    Declare("RDRESREF", {5}, 21);
    for (int c : {1, 3, 4, 5}) Put("RDRESREF", {6, static_cast<float>(c), 0, 0, 0, 0});
    for (int c : {2, 6}) Put("RDRESREF", {6, static_cast<float>(c), 0, 0, 0, 1});
    Declare("RDNODRES", {2}, 21);
    Put("RDNODRES", {6, 1, 3, 1, 2, 3});
    Put("RDNODRES", {9, 2, 6, 3, 1, 2, 4, 5, 6});
    Declare("RVNODDIS", {5, 4}, 22);
    Put("RVNODDIS", {8, 1, 1, 1, 0, 1, 2, 3});
    Put("RVNODDIS", {11, 1, 2, 2, 0, 30, 10, 20, 4, 5, 6});
    Put("RVNODDIS", {17, 2, 2, 2, 0, 30, -3, 10, -1, 20, -2, 4, -0.4f, 5, -0.5f, 6, -0.6f});
    Put("RVNODDIS", {11, 3, 2, 2, 0, 3, 1, 2, 0.4f, 0.5f, 0.6f});
    Put("RVNODDIS", {8, 4, 2, 1, 0, 7, 8, 9});
    // A count of components past the record: definition 2 on a record of three values.
    Put("RVNODDIS", {8, 1, 4, 2, 0, 1, 2, 3});
    Declare("RVNODVEL", {5, 4}, 22);
    Put("RVNODVEL", {8, 1, 2, 1, 0, 0.1f, 0.2f, 0.3f});

    // Forces: definition 1 lists the moments first.
    Declare("RDFORCES", {1}, 21);
    Put("RDFORCES", {9, 1, 6, 10, 11, 12, 1, 2, 3});
    Declare("RDIELCOR", {3}, 21);
    Put("RDIELCOR", Coordinates(1, {-1, 0, 1}));
    Put("RDIELCOR", Coordinates(2, {-1, -1.0f / 3, 1.0f / 3, 1}));
    Put("RDIELCOR", Coordinates(3, {-1, -2.0f / 3, -1.0f / 3, 0, 1.0f / 3, 2.0f / 3, 1}));
    Declare("RDPOINTS", {6, 9}, 22);
    Put("RDPOINTS", Points(1, 1, 1, 3, 1));
    Put("RDPOINTS", Points(2, 2, 2, 4, 1));
    Put("RDPOINTS", Points(3, 3, 3, 7, 1));
    Put("RDPOINTS", Points(1, 4, 1, 3, 1, {-1, 0, 0, 0, 1, 0, 0, 0, -1}));
    Put("RDPOINTS", Points(1, 6, 1, 3, 1));
    // Ten points announced in a record that holds three entries.
    std::vector<float> past = Points(1, 7, 1, 3, 1);
    past[6] = 10110;
    Put("RDPOINTS", past);
    Put("RDPOINTS", Points(1, 8, 1, 3, 5, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
    Declare("RVFORCES", {5, 9}, 22);
    Put("RVFORCES", Forces(1, 1, 1, 3));
    Put("RVFORCES", Forces(4, 1, 1, 3));
    Put("RVFORCES", Forces(1, 2, 2, 4));
    Put("RVFORCES", Forces(1, 3, 3, 7));
    Put("RVFORCES", Forces(1, 4, 1, 3));
    Put("RVFORCES", Forces(5, 1, 1, 3));
    // Case 6, complex, no forces at the three points of element 1.
    std::vector<float> quiet = {0, 6, 1, 1, 1};
    quiet.resize(5 + 2 * 6 * 3, 0.0f);
    Put("RVFORCES", quiet);
    std::vector<float> cut = Forces(1, 6, 1, 3);
    cut.resize(10);
    Put("RVFORCES", cut);
    Put("RVFORCES", Forces(1, 7, 1, 3));
    Put("RVFORCES", Forces(1, 8, 1, 3));

    // Case 5 combines basic case 1 with factor 2 and phase pi; basic case 1 loads element 1
    // uniformly (y) and element 2 with a triangle (z).
    Declare("RBLODCMB", {5}, 21);
    Put("RBLODCMB", {7, 5, 0, 1, 1, 2, std::numbers::pi_v<float>});
    // Case 6 takes the complex basic case 2 once; case 4's record announces more basic cases
    // than it holds.
    Put("RBLODCMB", {7, 6, 0, 1, 2, 1, 0});
    Put("RBLODCMB", {7, 4, 0, 9, 1, 1, 0});
    // Words 2 and 6 are the keys (basic case, element).
    Declare("BELOAD1", {5, 4}, 52);
    Put("BELOAD1", {22, 1, 1, 0, 0, 1, 0, 0, 6, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    Put("BELOAD1", {22, 1, 1, 0, 0, 2, 0, 0, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0});
    // Three records under one key on element 3 (reversed along global X): a load taken as its
    // resultant (type -2: 2 to 4 in y from 0.25 after the first node to 0.75 before the last),
    // a uniform z load, and a load type that adds nothing.
    Put("BELOAD1", {16, 1, -2, 0, 0, 3, 0.25f, 0.75f, 6, 0, 0, 2, 0, 0, 4, 0});
    Put("BELOAD1", {16, 1, 1, 0, 0, 3, 0, 0, 6, 0, 0, 0, 1, 0, 0, 1});
    Put("BELOAD1", {16, 1, 3, 0, 0, 3, 0, 0, 6, 0, 5, 5, 5, 5, 5, 5});
    // Complex basic case 2 on element 1 (eccentric ends), offsets entering: a piece from 0.5
    // after the first node to the last (real y 1, imaginary z 2) and a resultant of real y 2
    // and imaginary z 1 to 3 over 0.5 .. 1.5.
    Put("BELOAD1", {22, 2, 1, 0, 1, 1, 0.5f, 0, 6, 0, 0, 1, 0, 0, 1, 0, 0, 0, 2, 0, 0, 2});
    Put("BELOAD1", {22, 2, 2, 0, 1, 1, 0.5f, 0.5f, 7, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 0, 0, 3});
    // Counts that do not fit: 5 values; a record cut before its end intensities; a real record
    // read for a complex case.
    Put("BELOAD1", {22, 6, 1, 0, 0, 1, 0, 0, 5, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    Put("BELOAD1", {12, 7, 1, 0, 0, 1, 0, 0, 6, 0, 0, 1});
    Put("BELOAD1", {16, 8, 1, 0, 0, 1, 0, 0, 6, 0, 0, 1, 0, 0, 1, 0});
    // The three-node beam: 1, 2, 3 in y at its nodes; then a count of 6 values and a record cut short.
    Declare("BELLO2", {5, 5}, 52);
    Put("BELLO2", {19, 1, 0, 0, 0, 5, 9, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0});
    Put("BELLO2", {19, 6, 0, 0, 0, 5, 6, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0});
    Put("BELLO2", {16, 7, 0, 0, 0, 5, 9, 0, 0, 0, 0, 1, 0, 0, 2, 0});
    int st = 0;
    vq::PSEL73(1, st);
    vq::CLOS73(0, st);
}

}  // namespace

float ForceValue(int resultCase, int element, int k, int j) {
    const float base = static_cast<float>(k + 1) * std::exp(0.3f * static_cast<float>(j)) + static_cast<float>(element);
    if (resultCase == 4) return 2.0f * ForceValue(1, element, k, j);
    if (resultCase == 5) return 0.0f;
    return base;
}

void FrameResults::SetUp() {
    environment::ResetResultsToolkit();
    ResetNodeResults();
    ResetMemberForces();
    ResetMemberPositions();
    StartToolkit();
    // The program's first file designation, which forgets every file, comes before any open.
    int none = 0, st = 0;
    vq::GSEL73(none, "DEFAULT", none, "DEFAULT", 0, st);
    const std::string prefix = std::filesystem::current_path().string() + "/";
    WriteFile(prefix);
    std::string status = "READ";
    vq::OPEN73(kResultsFile, prefix, "FRAME", ".VQN", status);
    ASSERT_EQ(status, "RESULTS");
    int reference = 1;
    vq::CSEL73(reference, st);
    ASSERT_EQ(st, 0);
    ModelShape shape;
    shape.withRes = true;
    shape.withSets = true;
    shape.frameMembers = true;
    CreateModel(folder_.File("frame.mod"), shape);
    cases_.case1 = AddLoadCase("CASE1", kResultsFile, 1, 1, 0);
    cases_.case2 = AddLoadCase("CASE2", kResultsFile, 2, 1, 1);
    cases_.quake = AddLoadCase("QUAKE", kResultsFile, 3, 10, 0);
    cases_.case4 = AddLoadCase("CASE4", kResultsFile, 4, 1, 0);
    cases_.bad = AddLoadCase("BAD", kResultsFile, 1, 1, 2);
    cases_.loads = AddLoadCase("LOADS", kResultsFile, 5, 1, 0);
    cases_.complexLoads = AddLoadCase("LOADSC", kResultsFile, 6, 1, 1);
    const float pi = std::numbers::pi_v<float>;
    cases_.combined = AddLoadCase("COMB1", kResultsFile, 11, 2, 0, {cases_.case1, cases_.case4}, {1, 2}, {0, pi});
    cases_.complexInReal = AddLoadCase("COMB2", kResultsFile, 12, 2, 0, {cases_.case2}, {1.5f}, {pi / 2});
    cases_.quakeInCombination = AddLoadCase("COMB3", kResultsFile, 13, 2, 0, {cases_.quake}, {2}, {0});
    cases_.illegal = AddLoadCase("COMB4", kResultsFile, 14, 2, 0, {cases_.case1, cases_.bad}, {1, 1}, {0, 0});
    CreateSuperelementDirectory(2, shape);
    member_ = AddFrameMember("M1", {1}, {2}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, -1);
    MessageLines().clear();
}

void FrameResults::TearDown() {
    int st = 0;
    vq::CLOS73(0, st);
    CloseModel();
    environment::ResetResultsToolkit();
    ResetNodeResults();
    ResetMemberForces();
    ResetMemberPositions();
}

}  // namespace kalbro::frame::testing
