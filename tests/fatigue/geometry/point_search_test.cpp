// The point location of the model: points given in the current superelement's system or in the
// top-level system (moved with the results file's transformation, kept until the geometry
// reset, which a superelement switch calls), given elements and the member walk, and the entry
// of the hotspot commands with its containment list and closest-element record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "common/results_file_fixture.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/geometry/point_search.h"
#include "fatigue/results/result_tables.h"
#include "interface_file/record_store.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace ke = kalbro::environment;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;
using kd::JPUT;

namespace {

// Gives 0 for a field that the dictionary does not know.
int32_t Table(const std::string& field) {
    int32_t t = 0, f = 0, kind = 0, st = 0;
    kd::DSIDNM(field, t, f, kind, st);
    return st == 0 ? t : 0;
}
int32_t FieldOf(const std::string& field) {
    int32_t t = 0, f = 0, kind = 0, st = 0;
    kd::DSIDNM(field, t, f, kind, st);
    return st == 0 ? f : 0;
}

// The superelement transformation as the results transfer would give it: top level to the
// superelement is a move by (10, 20, 30).  Calls are counted to see what is kept.
int g_transformCalls = 0;
// A test sets this to a non-zero value to make the transformation fail.
int32_t g_transformStatus = 0;
// The matrices are filled even when the status is non-zero, so a caller that ignored the status
// would go on with a usable move.
int32_t FakeTransformation(std::span<double, 16> m, std::span<double, 16> inv) {
    ++g_transformCalls;
    // Indices 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix, which makes an identity; the
    // move then goes into entries 12 to 14, and the inverse has the opposite signs.
    for (std::size_t i = 0; i < 16; ++i) m[i] = inv[i] = (i % 5 == 0) ? 1.0 : 0.0;
    m[12] = 10;
    m[13] = 20;
    m[14] = 30;
    inv[12] = -10;
    inv[13] = -20;
    inv[14] = -30;
    return g_transformStatus;
}

// Sets up one superelement with two plates and a beam, split between a model database, which holds
// the members, and a results file, which holds the geometry. The searches need both to be open,
// and the internal element numbers 1 to 3 must agree between them.
class PointSearch : public ::testing::Test {
protected:
    void SetUp() override {
        model = temp.File("model.mdb");
        et::ModelOptions options;
        options.installLibrary = false;
        ASSERT_EQ(et::CreateModel(model, options), 0) << et::Messages::Text();
        int32_t st = 0;
        kd::DADETC("COORD REF SYSTEM", "CURRENT-SUPERELEMENT", " ", st);
        std::array<char, 80> text{};
        text.fill(' ');
        int32_t mxtab = 64, mxfld = 320, msdir = 4194304;
        kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
        kd::DEDIDT(st);
        kd::DEDYDT(st);
        kf::KBTMEM(st);
        kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
        kd::DEDCID(st);
        kd::SETDIR(1, st);
        // The 7 given here is the index that the report for a missing element prints.
        ke::SUPADD("SE-A", 1, 7, "plates", 1, 2, "31.12.2026", 1, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        int32_t directory = 0;
        ke::SUPDIR("SET", "SE-A", directory, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        // The member table was made in directory 2, so SE-A has to lead there before the members
        // are written.
        ASSERT_EQ(directory, 2);
        // Members 1 and 2 hold the plates, member 3 the beam.
        for (int32_t element : {1, 2, 3}) Member(element);

        kf::GeometryServices services;
        services.KBCTRD = &FakeTransformation;
        kf::InstallGeometryServices(services);
        g_transformCalls = 0;
        g_transformStatus = 0;
        // This hook makes a superelement switch drop the kept transformation. It is installed
        // after the switch above, so the reset is also called directly to clear what an earlier
        // test kept.
        ke::InstallModelDirectoryServices({&kf::GeometryCacheReset});
        kf::GeometryCacheReset();
        OpenResults();
        // Selects all members and starts at the beginning, so that a search without a given
        // element can walk them.
        kd::MemberSelectionSet(0);
        kd::MemberSelectionCursor(-1);
        kd::MemberSelectionLoop(true);
    }
    // The services and the walk are shared by the whole test program, so they are put back here.
    // Otherwise later tests would still call FakeTransformation.
    void TearDown() override {
        kd::MemberSelectionLoop(false);
        et::InstallTestModelDirectoryServices();
        kf::InstallGeometryServices(kf::GeometryServices{});
        kf::GeometryCacheReset();
    }
    void Member(int32_t element) {
        int32_t record = kd::JNOADR, st = 0;
        const int32_t con = FieldOf("MEM.CON");
        const std::array<int32_t, 1> sizes{1}, fields{con};
        kd::DSRECV(Table("MEM.NAM"), 1, sizes, fields, record, st);
        ASSERT_EQ(st, 0);
        // Seven blanks and one digit make the eight characters stored, so this works for element
        // numbers 1 to 9.
        std::string name = "       " + std::to_string(element);
        int32_t length = 8;
        kd::DSCHR1(JPUT, Table("MEM.NAM"), record, FieldOf("MEM.NAM"), std::span<char>(name.data(), 8), length);
        std::vector<int32_t> elements = {element};
        int32_t n = 1;
        kd::DSIAR1(JPUT, Table("MEM.CON"), record, con, elements, n, n);
    }
    // Two plates of 100 x 100, thickness 10, sharing the edge x = 100, and a beam.
    void OpenResults() {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        it::VqnBuilder b;
        auto& gcoord = b.group("GCOORD", 21, {8, 1, 1}, {8, 0, 0});
        const float xy[6][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 0}, {200, 100}};
        for (int k = 1; k <= 6; ++k) b.add(gcoord, {k, 0, 0}, it::words({0, float(k), xy[k - 1][0], xy[k - 1][1], 0}));
        // The beam's two nodes lie at z = 50, well away from the plates.
        b.add(gcoord, {7, 0, 0}, it::words({0, 7, 0, 0, 50}));
        b.add(gcoord, {8, 0, 0}, it::words({0, 8, 100, 0, 50}));
        // Each record holds the external number, the internal number, the type and then the nodes:
        // element 101 is internal number 1 of type 24. Both plates use nodes 2 and 3, which makes
        // the shared edge.
        auto& gelmnt = b.group("GELMNT1", 31, {3, 1, 1}, {3, 0, 0});
        b.add(gelmnt, {1, 0, 0}, it::words({0, 101, 1, 24, 0, 1, 2, 3, 4}));
        b.add(gelmnt, {2, 0, 0}, it::words({0, 102, 2, 24, 0, 2, 5, 6, 3}));
        b.add(gelmnt, {3, 0, 0}, it::words({0, 103, 3, 15, 0, 7, 8}));
        auto& gelref = b.group("GELREF1", 21, {2, 1, 1}, {2, 0, 0});
        b.add(gelref, {1, 0, 0}, it::words({0, 1, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
        b.add(gelref, {2, 0, 0}, it::words({0, 2, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
        auto& gelth = b.group("GELTH", 21, {1, 1, 1}, {1, 0, 0});
        // A thickness of 10 puts the plate surfaces at z = -5 and z = 5, on which the expected
        // distances rest.
        b.add(gelth, {1, 0, 0}, it::words({0, 1, 10}));
        std::vector<it::Group*> all;
        for (auto& g : b.groups) all.push_back(g.get());
        b.superelement(1, all);
        const std::string dir = it::temp_dir();
        ASSERT_TRUE(b.write(4, dir + "/search.VQN")) << it::dump();
        // The status is both input and output: "READ" goes in and "RESULTS" comes back when the
        // file is accepted.
        std::string status = "READ";
        kalbro::interface_file::OPEN73(1, "", dir + "/search", ".VQN", status);
        ASSERT_EQ(status, "RESULTS") << it::dump();
        int ref = 0, st = -1;
        kalbro::interface_file::CSEL73(ref, st);
        ASSERT_EQ(st, 0);
        et::Messages::Install();
        et::Messages::Clear();
    }
    // Status starts at -9 so that a search that does not set it cannot pass for a good one.
    struct Search {
        int32_t status = -9;
        int32_t mode = 0;
        std::array<double, 3> frame{};
        std::array<double, 4> natural{};
        kf::LocationResult result;
    };
    Search Smel(std::array<double, 3> p, int32_t element, int32_t mode) {
        Search s;
        // The mode is passed through the result because the search can change it: a given element
        // of an unsupported type turns 1 into 0.
        s.mode = mode;
        kf::KBSMEL("Id-hot      ", 0.001, p, element, s.mode, 0, s.frame, s.natural, s.result, s.status);
        return s;
    }
    et::TempDir temp;
    std::string model;
};

}  // namespace

TEST_F(PointSearch, PointsOfTheCurrentSuperelementAreNotMoved) {
    struct Case {
        std::array<double, 3> point;
        std::vector<int32_t> found;
    };
    const std::vector<Case> cases = {
        {{100, 50, 0}, {101, 102}},  // the shared edge lists both
        {{30, 40, 0}, {101}},       {{150, 40, 2}, {102}},
        {{30, 40, 15}, {}},  // above the plate, inside its widened box only
        {{1000, 40, 0}, {}},
    };
    for (const Case& c : cases) {
        const Search s = Smel(c.point, 0, 0);
        EXPECT_EQ(s.status, 0);
        // The search frame is the superelement's own, so the point comes back unchanged and no
        // transformation is read.
        EXPECT_EQ(s.frame, c.point);
        EXPECT_EQ(s.result.found, c.found) << c.point[0] << " " << c.point[2];
    }
    EXPECT_EQ(g_transformCalls, 0);
    const Search above = Smel({30, 40, 15}, 0, 0);
    EXPECT_EQ(above.result.closest[0], 101.0);
    // The point is at z = 15 and the top surface at z = 5, which leaves 10.
    EXPECT_NEAR(above.result.closest[1], 10.0, 1e-9);
}

TEST_F(PointSearch, TopLevelPointsAreMovedWithTheKeptTransformation) {
    int32_t st = 0;
    kd::DACHTC("COORD REF SYSTEM", "HIGHEST-SUPERELEMENT");
    const Search s = Smel({20, 30, -30}, 0, 0);
    EXPECT_EQ(s.status, 0);
    // The move adds (10, 20, 30): (20, 30, -30) becomes (30, 50, 0), in the middle plane of plate
    // 101.
    EXPECT_EQ(s.frame, (std::array<double, 3>{30, 50, 0}));
    EXPECT_EQ(s.result.found, (std::vector<int32_t>{101}));
    // The plate runs from 0 to 100, so x = 30 gives 2 * 30 / 100 - 1 = -0.4 and y = 50 gives 0.
    EXPECT_NEAR(s.natural[0], -0.4, 1e-9);
    EXPECT_NEAR(s.natural[1], 0.0, 1e-9);
    EXPECT_EQ(s.natural[2], 0.0);
    Smel({120, 30, -30}, 0, 0);
    EXPECT_EQ(g_transformCalls, 1);  // read once
    // A superelement switch drops it: the next search reads it again.
    int32_t directory = 0;
    // Setting the same superelement again is enough, since the reset hook runs with the switch.
    ke::SUPDIR("SET", "SE-A", directory, st);
    ASSERT_EQ(st, 0);
    const Search again = Smel({120, 30, -30}, 0, 0);
    EXPECT_EQ(g_transformCalls, 2);
    EXPECT_EQ(again.result.found, (std::vector<int32_t>{102}));
    // A transformation that cannot be read: the point is not searched.
    kf::GeometryCacheReset();
    g_transformStatus = 7;
    const Search failed = Smel({20, 30, -30}, 0, 0);
    EXPECT_EQ(failed.status, -1);
    EXPECT_TRUE(failed.result.found.empty());
    EXPECT_NE(et::Messages::Text().find("superelement transformation could not be read"), std::string::npos)
        << et::Messages::Text();
}

TEST_F(PointSearch, GivenElements) {
    // A supported given element is the only one examined.
    const Search edge = Smel({100, 50, 0}, 2, 1);
    EXPECT_EQ(edge.status, 0);
    EXPECT_EQ(edge.mode, 1);
    EXPECT_EQ(edge.result.found, (std::vector<int32_t>{102}));
    // The edge x = 100 is the lower end of plate 102, hence -1. The neighbour 101 also holds the
    // point but is not examined.
    EXPECT_NEAR(edge.natural[0], -1.0, 1e-9);
    // A beam: the three-line message, and the member walk finds the plates.
    et::Messages::Clear();
    const Search beam = Smel({100, 50, 0}, 3, 1);
    EXPECT_EQ(beam.status, 0);
    // The mode comes back as 0, which tells the caller that the given element was replaced by a
    // walk.
    EXPECT_EQ(beam.mode, 0);
    EXPECT_EQ(beam.result.found, (std::vector<int32_t>{101, 102}));
    const std::string text = et::Messages::Text();
    EXPECT_NE(text.find("* Selected element is an element type not supported by KALBRO."), std::string::npos) << text;
    EXPECT_NE(text.find("  Element number:   103,  Element type:  15"), std::string::npos) << text;
    EXPECT_NE(text.find("  A search for elements containing the point is started."), std::string::npos) << text;
    // An element that is not in the file: the report names the current superelement's index.
    et::Messages::Clear();
    // No member or results record has the number 9. Unlike the beam, this ends with status -1 and
    // no walk replaces it.
    const Search missing = Smel({100, 50, 0}, 9, 1);
    EXPECT_EQ(missing.status, -1);
    EXPECT_NE(et::Messages::Text().find("Superelement:      7, Ext.Element:"), std::string::npos)
        << et::Messages::Text();
    EXPECT_NE(et::Messages::Text().find("Internal Element no.:      9"), std::string::npos) << et::Messages::Text();
}

TEST_F(PointSearch, HotspotEntryTakesThePointAsItIs) {
    kd::DACHTC("COORD REF SYSTEM", "HIGHEST-SUPERELEMENT");
    std::array<int32_t, 20> list{};
    std::array<double, 4> ep{}, ip{};
    std::array<double, 3> xyz{};
    std::array<double, 14> closest{};
    int32_t element = 1, flag = 1, outside = -1, nonconv = -1, status = -9;
    // The reference system is set to the top level, yet the point is not moved: the transformation
    // is not called, and (30, 40, 5) is taken in the superelement's system.
    kf::KBLOCP("Id-hot", 0.001, std::array<double, 3>{30, 40, 5}, element, flag, 0, list, ep, ip, xyz, closest, outside,
               nonconv, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g_transformCalls, 0);
    // The first entry is the number of elements found; their external numbers follow.
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 101);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(nonconv, 0);
    // From x = 30, y = 40 and z = 5 in a plate of 100 x 100 x 10: -0.4, -0.2 and 1.0, so the point
    // is on the top surface and still counts as inside.
    EXPECT_NEAR(ep[0], -0.4, 1e-9);
    EXPECT_NEAR(ep[1], -0.2, 1e-9);
    EXPECT_NEAR(ep[2], 1.0, 1e-9);
    EXPECT_NEAR(xyz[2], 5.0, 1e-9);
    // 15 above the plate: no element holds it, the plate is the closest at distance 10 from its
    // top surface, whose point stands for the element point.
    kf::KBLOCP("Id-hot", 0.001, std::array<double, 3>{30, 40, 15}, element, flag, 0, list, ep, ip, xyz, closest,
               outside, nonconv, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(closest[0], 101.0);
    EXPECT_NEAR(closest[1], 10.0, 1e-9);
    // This is the height of the nearest surface point and not the 15 that was given.
    EXPECT_NEAR(xyz[2], 5.0, 1e-9);
    // The closest-element record ends with the element type, 24 for the plate.
    EXPECT_EQ(closest[13], 24.0);
    // The walk with the point on the shared edge.
    flag = 0;
    kf::KBLOCP("Id-hot", 0.001, std::array<double, 3>{100, 50, 0}, element, flag, 0, list, ep, ip, xyz, closest,
               outside, nonconv, status);
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[1], 101);
    EXPECT_EQ(list[2], 102);
    // This is an internal number, while the list holds external ones: 1 belongs to 101, the first
    // element found.
    EXPECT_EQ(element, 1);
}
