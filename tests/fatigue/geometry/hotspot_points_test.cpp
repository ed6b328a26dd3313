// Hotspot records of a model database and a plate of a results file written word by word:
// extrapolation with the record's coordinates, natural coordinates of the read-out points and
// the interpolation of corner stresses to a hotspot point located in its element.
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
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/member_walk.h"
#include "fatigue/geometry/shapes/point_location.h"
#include "fatigue/results/result_tables.h"
#include "interface_file/record_store.h"
#include "support/messages/message_issue.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;
using kd::JPUT;

namespace {

// Resolves a full name such as HOT.NME through the same lookup as FieldOf, which keeps the field
// number instead. The result is 0 when the name is not found.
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
void PutDoubles(int32_t record, const std::string& field, std::vector<double> v) {
    int32_t n = static_cast<int32_t>(v.size());
    kd::DSDAR1(JPUT, Table(field), record, FieldOf(field), v, n, n);
}
// The text is padded with blanks to the field length, or cut to it: HS1 at length 15 becomes HS1
// and twelve blanks. It is taken by value because the record access works on a writable span.
void PutText(int32_t record, const std::string& field, std::string text, int32_t length) {
    text.resize(static_cast<std::size_t>(length), ' ');
    kd::DSCHR1(JPUT, Table(field), record, FieldOf(field), std::span<char>(text.data(), text.size()), length);
}
void PutInt(int32_t record, const std::string& field, int32_t value) {
    kd::DSINT1(JPUT, Table(field), record, FieldOf(field), value);
}

// Reads the setting as it stands now, so that a test can compare it before and after a call that
// may switch the coordinate system.
std::string CoordinateSystem() {
    std::array<char, kd::kSettingTextLength> text{};
    kd::DAGETC("COORD REF SYSTEM", text);
    std::string s(text.data(), text.size());
    // For a setting of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // result is an empty string.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The linear field sampled by the element points.
float Field(double x, double y, double z, int value) {
    // Linear in x, y and z, so interpolation from the corners must give the field itself at a
    // point inside the plate. The step of 10 per value makes a mix-up of values visible. Example:
    // at (20, 50, 5), value 0 is 100 + 40 - 50 + 15 = 105.
    return static_cast<float>(100 + 2 * x - y + 3 * z + 10 * value);
}

// Each test gets a new model with empty hotspot and member tables and adds the records it needs.
// The results file is opened only by the tests that locate points in an element.
class HotspotPoints : public ::testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body, so no test runs on a half-made
    // model.
    void SetUp() override {
        model = temp.File("model.mdb");
        et::ModelOptions options;
        options.installLibrary = false;
        ASSERT_EQ(et::CreateModel(model, options), 0) << et::Messages::Text();
        int32_t st = 0;
        // The user's setting that the tests look for again after KBEXHO, whether the call
        // succeeded or failed.
        kd::DADETC("COORD REF SYSTEM", "Global", " ", st);
        std::array<char, 80> text{};
        text.fill(' ');
        int32_t mxtab = 64, mxfld = 320, msdir = 4194304;
        kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
        kd::DEDIDT(st);
        kd::DEDYDT(st);
        kf::KBTMEM(st);
        kf::KBTHOT(st);
        kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
        kd::DEDCID(st);
        // The HOT and MEM tables were made in directory 2. It is made current last, so that the
        // name lookups and record calls of the tests work on it.
        kd::SETDIR(2, st);
        ASSERT_EQ(st, 0);
        // The interpolation weights kept by KBEXHO outlive a test. Without the reset, a call that
        // asks for kept weights could get those of an earlier test.
        kf::HotspotPointCacheReset();
    }
    // Writes a one-plate results file and opens it. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void OpenResults() {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        it::VqnBuilder b;
        auto& gcoord = b.group("GCOORD", 21, {4, 1, 1}, {4, 0, 0});
        const float xy[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        // The nodes run round the plate: (0, 0), (100, 0), (100, 100), (0, 100). The element
        // points in CornerStresses have another order.
        for (int k = 1; k <= 4; ++k) b.add(gcoord, {k, 0, 0}, it::words({0, float(k), xy[k - 1][0], xy[k - 1][1], 0}));
        auto& gelmnt = b.group("GELMNT1", 31, {1, 1, 1}, {1, 0, 0});
        // The plate has internal number 1 and external number 101, and nodes 1 to 4. Calls and
        // member records name it by 1, while a location result reports 101.
        b.add(gelmnt, {1, 0, 0}, it::words({0, 101, 1, 24, 0, 1, 2, 3, 4}));
        auto& gelref = b.group("GELREF1", 21, {1, 1, 1}, {1, 0, 0});
        b.add(gelref, {1, 0, 0}, it::words({0, 1, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
        auto& gelth = b.group("GELTH", 21, {1, 1, 1}, {1, 0, 0});
        // With thickness 10 about z = 0 the surfaces lie at z = -5 and z = 5, the heights used by
        // CornerStresses and the hotspot points.
        b.add(gelth, {1, 0, 0}, it::words({0, 1, 10}));
        std::vector<it::Group*> all;
        // Collected after the last group is made, so that the superelement gets them all.
        for (auto& g : b.groups) all.push_back(g.get());
        b.superelement(1, all);
        const std::string dir = it::temp_dir();
        ASSERT_TRUE(b.write(4, dir + "/hot.VQN")) << it::dump();
        std::string status = "READ";
        // The status goes in as READ and comes back as RESULTS when the file is opened as a
        // results file.
        kalbro::interface_file::OPEN73(1, "", dir + "/hot", ".VQN", status);
        ASSERT_EQ(status, "RESULTS") << it::dump();
        int ref = 0, st = -1;
        kalbro::interface_file::CSEL73(ref, st);
        ASSERT_EQ(st, 0);
        et::Messages::Install();
        // Drops the messages of the set-up, so that a text found later comes from the call under
        // test.
        et::Messages::Clear();
    }
    // Adds one record with the hotspot h and its read-out points i and j, and returns the record
    // number for the calls under test.
    int32_t Hotspot(const std::string& name, std::vector<double> h, std::vector<double> i, std::vector<double> j) {
        int32_t record = kd::JNOADR, st = 0;
        kd::DSRECV(Table("HOT.NME"), 0, {}, {}, record, st);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_EQ(st, 0);
        PutText(record, "HOT.NME", name, 15);
        PutText(record, "HOT.REF", "1.LevelSuperElementSystem", 72);
        PutDoubles(record, "HOT.COH", h);
        PutDoubles(record, "HOT.COI", i);
        PutDoubles(record, "HOT.COJ", j);
        // Fixed numbers that do not depend on h, i and j; the test of the natural coordinates
        // looks for the 0.75.
        PutDoubles(record, "HOT.XII", {0.1, 0.2, 0.75, 0});
        PutInt(record, "HOT.SUH", 0);
        return record;
    }
    // Element points of the plate (five per side, 12 values each): the field at the corner
    // positions, the centres left at zero.
    std::vector<float> CornerStresses(float scale) const {
        std::vector<float> points(120, 0.0f);
        // Order of the points on a side: two corners, the centre, two corners. Point p of a side
        // starts at 12 * (5 * side + p); the last corner of the upper side has 12 * (5 + 4) = 108
        // and fills 108 to 119, the end of the array.
        const double cx[5] = {0, 100, 0, 0, 100}, cy[5] = {0, 0, 0, 100, 100};
        for (int side = 0; side < 2; ++side)
            for (int p = 0; p < 5; ++p) {
                // The centre stays zero, so a result that wrongly used it would miss the field
                // value.
                if (p == 2) continue;
                for (int v = 0; v < 12; ++v)
                    points[static_cast<std::size_t>(12 * (5 * side + p) + v)] =
                        scale * Field(cx[p], cy[p], side ? 5.0 : -5.0, v);
            }
        return points;
    }

    et::TempDir temp;
    std::string model;
    // Numbers of the corner points, counted from 1 over both sides. Points 3 and 8 are the centres
    // and are left out.
    const std::array<int32_t, 8> corners{1, 2, 4, 5, 6, 7, 9, 10};
};

}  // namespace

TEST_F(HotspotPoints, ExtrapolationWithTheRecordCoordinates) {
    const int32_t h = Hotspot("HS1", {0, 0, 0}, {5, 0, 0}, {15, 0, 0});
    std::array<float, 12> vi{}, vj{}, vh{};
    vi.fill(100);
    vj.fill(80);
    kf::KBHSEX(h, 3, vi, vj, vh);
    EXPECT_FLOAT_EQ(vh[0], 110.0f);
    EXPECT_FLOAT_EQ(vh[2], 110.0f);
    EXPECT_EQ(vh[3], 0.0f);  // only n values
    int32_t st = -9;
    // KBHCOO takes no count and fills all 12 values; vh[11] was still zero after the call with n =
    // 3.
    kf::KBHCOO(h, vi, vj, vh, st);
    EXPECT_EQ(st, 0);
    EXPECT_FLOAT_EQ(vh[11], 110.0f);
    // I and J together: the values at I; not a hotspot record: the values at I too.
    const int32_t same = Hotspot("HS2", {0, 0, 0}, {5, 0, 0}, {5, 0, 0.000001});
    kf::KBHSEX(same, 12, vi, vj, vh);
    EXPECT_EQ(vh[5], 100.0f);
    kf::KBHCOO(-1, vi, vj, vh, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(vh[5], 100.0f);
}

TEST_F(HotspotPoints, SeriesExtrapolationWithThePointsReadOnceMatchesTheRecordRead) {
    const int32_t a = Hotspot("HS1", {0, 0, 0}, {5, 0, 0}, {15, 0, 0});
    // Distances of 5 and 10 from the hotspot, along a sloping line: the factors here are 2 and -1,
    // not the 1.5 and -0.5 of HS1.
    const int32_t b = Hotspot("HS2", {1, 2, 0}, {4, 6, 0}, {7, 10, 0});
    const int32_t same = Hotspot("HS3", {0, 0, 0}, {5, 0, 0}, {5, 0, 0.000001});
    std::array<float, 12> vi{}, vj{};
    for (std::size_t k = 0; k < 12; ++k) {
        vi[k] = 100.0f - 7.0f * static_cast<float>(k);
        vj[k] = 80.0f + 3.5f * static_cast<float>(k);
    }
    for (const int32_t record : {a, b, same, -1}) {
        const kf::HotspotReadOutPoints points = kf::HotspotReadOutPointsOf(record);
        EXPECT_EQ(points.found, record != -1) << record;
        for (const int32_t n : {12, 5, 0}) {
            std::array<float, 12> once{}, each{};
            // Both arrays start at -1 and are compared whole, so a write beyond n by just one of
            // the two routines shows up as well.
            once.fill(-1.0f);
            each.fill(-1.0f);
            kf::HotspotSeriesExtrapolation(points, n, vi, vj, once);
            kf::KBHSEX(record, n, vi, vj, each);
            EXPECT_EQ(once, each) << record << " " << n;
        }
    }
    std::array<float, 12> vh{};
    kf::HotspotSeriesExtrapolation(kf::HotspotReadOutPointsOf(a), 12, vi, vj, vh);
    // A fixed number besides the comparison: two routines with the same error would still agree
    // with each other.
    EXPECT_FLOAT_EQ(vh[0], 110.0f);
}

TEST_F(HotspotPoints, NaturalCoordinatesOfTheReadOutPoint) {
    const int32_t h = Hotspot("HS1", {0, 0, 0}, {5, 0, 0}, {15, 0, 0});
    std::array<double, 4> xi{};
    EXPECT_EQ(kf::HotspotNaturalCoordinates(h, 2, xi), 0);
    EXPECT_EQ(xi[2], 0.75);
    // The record has no read-out point 4, and -1 is no record; both give -1.
    EXPECT_EQ(kf::HotspotNaturalCoordinates(h, 4, xi), -1);
    EXPECT_EQ(kf::HotspotNaturalCoordinates(-1, 1, xi), -1);
}

TEST_F(HotspotPoints, CornerStressesInterpolatedToTheHotspotPoint) {
    const int32_t h = Hotspot("HS1", {20, 50, 5}, {25, 50, 5}, {35, 50, 5});
    OpenResults();
    const auto points = CornerStresses(1.0f);
    std::array<float, 12> at{};
    int32_t surface = -9, st = -9;
    kf::KBEXHO(1, 1, h, 1, 1, 12, 1, 8, corners, points, at, surface, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    EXPECT_EQ(surface, 0);
    for (int v = 0; v < 12; ++v) EXPECT_NEAR(at[static_cast<std::size_t>(v)], Field(20, 50, 5, v), 1e-3) << v;
    // The next frequency uses the kept weights.
    const auto doubled = CornerStresses(2.0f);
    // With zeros in front the point is not located again. The doubled stresses must give 2 * 105 =
    // 210, which shows that the weights are kept and not the stresses.
    kf::KBEXHO(0, 0, h, 1, 1, 12, 1, 8, corners, doubled, at, surface, st);
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(at[0], 2 * Field(20, 50, 5, 0), 2e-3);
    // The point at 3t/2 of the record.
    kf::KBEXHO(1, 1, h, 3, 1, 12, 1, 8, corners, points, at, surface, st);
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(at[4], Field(35, 50, 5, 4), 1e-3);
    // The user's coordinate system is the same as before.
    EXPECT_EQ(CoordinateSystem(), "Global");
}

TEST_F(HotspotPoints, FailuresKeepTheCoordinateSystem) {
    const int32_t far = Hotspot("FAR", {500, 50, 5}, {25, 50, 5}, {35, 50, 5});
    OpenResults();
    const auto points = CornerStresses(1.0f);
    std::array<float, 12> at{};
    // A start value other than zero, so that the zero below proves that a failed location clears
    // the output.
    at.fill(7);
    int32_t surface = 0, st = 0;
    kf::KBEXHO(1, 1, far, 1, 1, 12, 1, 8, corners, points, at, surface, st);
    EXPECT_EQ(st, -3);
    EXPECT_EQ(at[0], 0.0f);
    EXPECT_EQ(CoordinateSystem(), "Global");
    // The weights of a failed location are not used later.
    kf::KBEXHO(0, 0, far, 1, 1, 12, 1, 8, corners, points, at, surface, st);
    EXPECT_EQ(st, -1);
    // An element that is not in the results file.
    kf::KBEXHO(1, 1, far, 2, 7, 12, 1, 8, corners, points, at, surface, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(CoordinateSystem(), "Global");
    // A corner point number below 1.
    const std::array<int32_t, 8> bad{1, 2, 4, 0, 6, 7, 9, 10};
    kf::KBEXHO(1, 1, far, 2, 1, 12, 1, 8, bad, points, at, surface, st);
    EXPECT_EQ(st, -1);
}

TEST_F(HotspotPoints, NoHotspotsInTheModel) {
    OpenResults();
    const auto points = CornerStresses(1.0f);
    std::array<float, 12> at{};
    int32_t surface = 0, st = 0;
    // The hotspot table is empty, so record number 8 cannot exist. This has its own status, -2,
    // and a message.
    kf::KBEXHO(1, 1, 8, 1, 1, 12, 1, 8, corners, points, at, surface, st);
    EXPECT_EQ(st, -2);
    kalbro::support::MSGUSE(2);
    EXPECT_NE(et::Messages::Text().find("No hotspots exist in data base"), std::string::npos) << et::Messages::Text();
}

TEST_F(HotspotPoints, PointLocatedAmongTheSelectedMembers) {
    int32_t record = kd::JNOADR, st = 0;
    const int32_t con = FieldOf("MEM.CON");
    // Sizes and fields go in pairs: the new record gets room for one value in MEM.CON, the element
    // list written below.
    const std::array<int32_t, 1> sizes{1}, fields{con};
    kd::DSRECV(Table("MEM.NAM"), 1, sizes, fields, record, st);
    ASSERT_EQ(st, 0);
    PutText(record, "MEM.NAM", "       1", 8);
    std::vector<int32_t> elements = {1};
    int32_t n = 1;
    kd::DSIAR1(JPUT, Table("MEM.CON"), record, con, elements, n, n);
    OpenResults();
    kd::MemberSelectionSet(0);
    kd::MemberSelectionCursor(-1);
    kd::MemberSelectionLoop(true);
    kf::LocationResult r;
    // The point lies inside the plate at mid-thickness. The member lists element 1, and the result
    // names it by its external number 101.
    EXPECT_EQ(kf::LocateInMemberSelection(std::array<double, 3>{30, 40, 0}, 0.001, 0, "Id-hot", r), 0);
    EXPECT_EQ(r.found, (std::vector<int32_t>{101}));
    kd::MemberSelectionSet(-1);
    // The same point with the selection set to -1 gives 1, so the result depends on the selection
    // and not only on the geometry.
    EXPECT_EQ(kf::LocateInMemberSelection(std::array<double, 3>{30, 40, 0}, 0.001, 0, "Id-hot", r), 1);
    kd::MemberSelectionLoop(false);
}

namespace {
// In a child process: the model opened as a new program run does, and its two settings.
bool ReopenedSettingsAre(const std::string& model, const std::string& system, const std::string& superelement) {
    et::ReopenModel(model, true);
    std::array<char, kd::kSettingTextLength> now{};
    // Compared in full length with its blanks, as the caller read it; only the coordinate system
    // is trimmed.
    kd::DAGETC("SUPERELEMENT", now);
    return CoordinateSystem() == system && std::string(now.data(), now.size()) == superelement;
}
}  // namespace

TEST_F(HotspotPoints, TheUsersCoordinateSystemIsStoredAfterTheHotspotPoints) {
    const int32_t h = Hotspot("HS1", {20, 50, 5}, {25, 50, 5}, {35, 50, 5});
    const int32_t far = Hotspot("FAR", {500, 50, 5}, {25, 50, 5}, {35, 50, 5});
    OpenResults();
    const auto points = CornerStresses(1.0f);
    std::array<float, 12> at{};
    int32_t surface = 0, st = 0;
    kf::KBEXHO(1, 1, h, 1, 1, 12, 1, 8, corners, points, at, surface, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    // A failed call follows the good one, so the stored settings are checked after both ways out
    // of KBEXHO.
    kf::KBEXHO(1, 1, far, 1, 1, 12, 1, 8, corners, points, at, surface, st);
    ASSERT_EQ(st, -3);
    std::array<char, kd::kSettingTextLength> superelement{};
    kd::DAGETC("SUPERELEMENT", superelement);
    const std::string before(superelement.data(), superelement.size());
    // The model is closed first, so the child process has to read the settings from the file and
    // not from the memory it shares at the start.
    et::CloseModel();
    // A fresh program run opens the model again: the settings are those the user left.
    EXPECT_EXIT(std::_Exit(ReopenedSettingsAre(model, "Global", before) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
