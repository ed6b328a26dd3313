// One results file and one model database through the public routines of the element geometry:
// the plates and the 27-point hexahedron of the geometry model, with the members, load cases,
// materials, SN curve, position record, hotspot and weld normal lines of a model.  Elements are
// looked up and mapped, points located, the stress records of every result case read into the
// largest record buffer and turned into the stresses of every check-point kind, the hotspot
// read out and extrapolated, and the material, SN curve and thickness of the check positions
// fetched.  A second results file with a plate of nodal thicknesses is made current after the
// reset, and the user's coordinate system outlives the run in a fresh process.  Every expected
// value comes from the linear stress field or the geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/table_schemas.h"
#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/shapes/element_data.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/geometry/member_walk.h"
#include "fatigue/geometry/point_search.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/geometry/stress_record_read.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
#include "geometry_model_database.h"
#include "geometry_model_fixture.h"
#include "model_records.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace ke = kalbro::environment;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;
namespace ft = kalbro::fatigue::test;
using kd::JPUT;

namespace {

using ft::FieldOf;
using ft::Identity;
using ft::NewRecord;
using ft::PutDoubles;
using ft::PutInt;
using ft::PutInts;
using ft::PutReal;
using ft::PutReals;
using ft::PutText;
using ft::PutTexts;
using ft::Table;
using ft::TwoSegments;

std::string CoordinateSystem() {
    std::array<char, kd::kSettingTextLength> text{};
    kd::DAGETC("COORD REF SYSTEM", text);
    std::string s(text.data(), text.size());
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The field of one result case at a position: (real, imaginary) per component.
std::array<double, 12> CaseField(const std::array<double, 3>& x, int k) {
    const auto f = ft::CaseFactor(k);
    std::array<double, 12> v{};
    for (int c = 0; c < 6; ++c) {
        const double s = ft::StressField(x[0], x[1], x[2], c);
        v[static_cast<std::size_t>(2 * c)] = f[0] * s;
        v[static_cast<std::size_t>(2 * c + 1)] = f[1] * s;
    }
    return v;
}
// Largest deviation of the 12 values of a point from the field there, relative to the field.
double Deviation(std::span<const float> values, const std::array<double, 3>& x, int k) {
    const auto e = CaseField(x, k);
    double worst = 0;
    for (int c = 0; c < 6; ++c) {
        const double s = ft::StressField(x[0], x[1], x[2], c);
        for (int q = 0; q < 2; ++q) {
            const std::size_t w = static_cast<std::size_t>(2 * c + q);
            worst = std::max(worst, std::fabs(values[w] - e[w]) / std::fabs(s));
        }
    }
    return worst;
}

constexpr double kG = ft::kGaussPoint;
constexpr int32_t kPlate = 1, kPlateExternal = 101;

// The plate's ten stress points in their numbering order (five per surface).
std::vector<std::array<double, 3>> PlateStressPoints() {
    std::vector<std::array<double, 3>> at;
    const double g[3] = {-kG, 0, kG};
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if ((i != 1 && j != 1) || (i == 1 && j == 1))
                    at.push_back({50 * (1 + g[i]), 50 * (1 + g[j]), k ? 5.0 : -5.0});
    return at;
}
// The plate's element points of the corner kinds: per surface the corners (0,0), (100,0), the
// centre, (0,100), (100,100); the centre is not extrapolated.
std::vector<std::array<double, 3>> PlateCornerPoints() {
    std::vector<std::array<double, 3>> at;
    const double xy[5][2] = {{0, 0}, {100, 0}, {50, 50}, {0, 100}, {100, 100}};
    for (int side = 0; side < 2; ++side)
        for (const auto& p : xy) at.push_back({p[0], p[1], side ? 5.0 : -5.0});
    return at;
}

class GeometryModelRun : public ft::GeometryModelDatabase {
protected:
    void Settings() override {
        int32_t st = 0;
        kd::DADETC("DEFAULT SN CURVE", "LIB-D", " ", st);
        // The weld normal lines of the hotspots are chosen by method 1.
        kd::DADEIC("WELD NORMAL LINE METHOD", 1, " ", st);
        kd::DACHIC("WELD NORMAL LINE METHOD", 1);
    }

    // The model tables: a member per element (the plate members of two segments, materials M1
    // of E = 2.1e5 and M2 of E = 2.1e8), the load cases of the six result cases, a library SN
    // curve named by the plate member's position record, one hotspot on the top surface of
    // plate 1 with an active weld normal line and one with an inactive line.
    void Tables() override {
        ASSERT_EQ(superelementDirectory, 2);
        kf::ApplicationUnitsState() = kf::ApplicationUnits{};
        kf::CheckPositionThicknessFlags().clear();
        int32_t st = 0;
        for (int32_t e = 1; e <= geometry.hexahedron(); ++e) {
            const int32_t r = NewRecord("MEM.NAM", {{"MEM.CON", 1}, {"MEM.SEC", 2}, {"MEM.MAT", 2}, {"MEM.LEN", 2}});
            PutText(r, "MEM.NAM", "      P" + std::to_string(e), 8);
            PutInts(r, "MEM.CON", {e});
            PutInt(r, "MEM.TYP", e == geometry.hexahedron() ? 20 : 24);
            PutInt(r, "MEM.NSP", 2);
            PutTexts(r, "MEM.SEC", {"S1", "S1"}, 8);
            PutTexts(r, "MEM.MAT", {"M1", "M2"}, 8);
            PutReals(r, "MEM.LEN", {1.0f, 1.0f});
            members.push_back(r);
        }
        for (const auto& [name, e] : std::vector<std::pair<std::string, float>>{{"M1", 2.1e5f}, {"M2", 2.1e8f}}) {
            const int32_t r = NewRecord("MAT.NAM", {{"MAT.PRO", 20}});
            PutText(r, "MAT.NAM", name, 8);
            PutReals(r, "MAT.PRO", {e, 0.3f, 7.85e-9f});
        }
        const int32_t pos = NewRecord("POS.SNC", {{"POS.VAL", 2},
                                                  {"POS.TXT", 2},
                                                  {"POS.COD", 2},
                                                  {"POS.SNC", 2},
                                                  {"POS.SCF", 2},
                                                  {"POS.FPD", 2},
                                                  {"POS.FSF", 2}});
        PutTexts(pos, "POS.SNC", {"LIB-D"}, 16);
        PutInt(members[0], "MEM.FCK", pos);

        // Weld normal lines and hotspots of the superelement directory.
        auto line = [&](const std::string& name, const std::string& status, std::vector<float> cos) {
            const int32_t r = NewRecord("WNL.NME", {});
            PutText(r, "WNL.NME", name, 15);
            PutText(r, "WNL.STA", status, 15);
            PutReals(r, "WNL.COS", cos);
            PutReal(r, "WNL.ANG", 30.0f);
            PutText(r, "WNL.REF", "1.LevSup", 72);
            return r;
        };
        const int32_t active = line("W-ON", "ACTIVE", {1, 0, 0});
        const int32_t inactive = line("W-OFF", "INACTIVE", {1, 0, 0});
        auto hotspot = [&](const std::string& name, int32_t wnl) {
            const int32_t r = NewRecord("HOT.NME", {});
            PutText(r, "HOT.NME", name, 15);
            PutText(r, "HOT.REF", "1.LevelSuperElementSystem", 72);
            PutDoubles(r, "HOT.COH", {kH[0], kH[1], kH[2]});
            PutDoubles(r, "HOT.COI", {kI[0], kI[1], kI[2]});
            PutDoubles(r, "HOT.COJ", {kJ[0], kJ[1], kJ[2]});
            // Natural coordinates in plate 1: x = 50 (1 + xi), y = 50 (1 + eta), top surface.
            PutDoubles(r, "HOT.XIH", {kH[0] / 50 - 1, kH[1] / 50 - 1, 1, 0});
            PutDoubles(r, "HOT.XII", {kI[0] / 50 - 1, kI[1] / 50 - 1, 1, 0});
            PutDoubles(r, "HOT.XIJ", {kJ[0] / 50 - 1, kJ[1] / 50 - 1, 1, 0});
            PutInt(r, "HOT.SUH", 0);
            PutInt(r, "HOT.WNL", wnl);
            return r;
        };
        hot = hotspot("HS1", active);
        hot_off = hotspot("HS2", inactive);

        // The common directory: load cases and the SN curve.
        kd::SETDIR(1, st);
        for (int k = 1; k <= ft::kResultCases; ++k) {
            const int32_t r = NewRecord("RES.NAM", {}, true);
            PutText(r, "RES.NAM", "IRS0000" + std::to_string(k), 8);
            PutInt(r, "RES.IRS", k);
            PutInt(r, "RES.CAL", 3);
            PutInt(r, "RES.CPX", 1);
            cases.push_back(r);
        }
        const int32_t c = NewRecord("SNC.NAM", {});
        PutText(c, "SNC.NAM", "LIB-D", 16);
        PutText(c, "SNC.TYP", "LIBRARY DNV", 72);
        PutReals(c, "SNC.PAR", kCurve);
        PutReals(c, "SNC.THI", {0.25f, 25.0f, 0.0f});
        kd::SETDIR(2, st);
    }

    // The stress array of result case k (its load-case record) of an element for a kind.
    struct CaseArrays {
        int32_t status = -99;
        int32_t type = 0;
        int32_t words = 0;
        std::vector<float> main = std::vector<float>(kf::kElementStressWords);
    };
    CaseArrays ReadCase(int32_t element, int k, std::string_view kind, kf::StressPointDefinition& d, bool scale = false,
                        std::array<float, 3> scf = {1, 1, 1}, int32_t hotspot = -1) {
        CaseArrays out;
        int32_t type = 0, cpx = 0, irs = 0, st = 0;
        std::array<char, 8> name{};
        kf::KBRCAS(cases[static_cast<std::size_t>(k - 1)], type, cpx, irs, name, st);
        if (st != 0 || cpx != 1 || irs != k) return out;
        static const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
        kf::StressRecordCall call;
        call.components = 6;
        call.parts_minus_1 = cpx;
        call.slots = slots;
        call.kind = kind;
        call.scale = scale;
        call.scf = scf;
        call.hotspot_record = hotspot;
        call.first_case = call.first_frequency = (k == 1) ? 1 : 0;
        std::vector<float> buffer(kf::kRvstressBufferWords), lt(kf::kElementStressWords);
        int nw = 0;
        const int keys[2] = {irs, element};
        kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
        if (st != 0) return out;
        out.words = nw;
        out.status = kf::KBGLB(call, buffer, nw, out.main, lt, d, out.type);
        return out;
    }

    // The element points of a kind for every result case against the field at `at` (in output
    // order); the largest relative deviation, 1e9 for a failed step.
    double KindDeviation(int32_t element, int32_t face, std::string_view kind,
                         const std::vector<std::array<double, 3>>& at, std::vector<int32_t> skip = {},
                         int32_t hotspot = -1) {
        kf::StressPointDefinition d;
        kf::ExtrapolationSetup setup;
        std::vector<float> out(kf::kElementStressWords);
        double worst = 0;
        for (int k = 1; k <= ft::kResultCases; ++k) {
            const CaseArrays a = ReadCase(element, k, kind, d, false, {1, 1, 1}, hotspot);
            if (a.status != 0) return 1e9;
            if (k == 1 && kf::ReadElementExtrapolation(element, 1, face, d, setup) != 0) return 1e9;
            int32_t count = 0;
            if (kf::ElementPointStresses(setup, kind, "BOTH", 12, 1, face, a.main, out, count) != 0) return 1e9;
            if (count != static_cast<int32_t>(at.size())) return 2e9 + count;
            for (std::size_t p = 0; p < at.size(); ++p) {
                if (std::find(skip.begin(), skip.end(), static_cast<int32_t>(p)) != skip.end()) continue;
                worst = std::max(worst, Deviation(std::span<const float>(out.data() + 12 * p, 12), at[p], k));
            }
        }
        return worst;
    }

    static constexpr std::array<double, 3> kH{20, 50, 5}, kI{25, 50, 5}, kJ{35, 50, 5};
    // A library curve: m = 3 down to S1 = 52.63e6 with log N = 6.8355 there, m = 5 below.
    const std::vector<float> kCurve = {3, 52.63e6f, 6.8355f, 30.0846f, 5, 20e6f, 0, 45.5f, 0, 0};
    std::vector<int32_t> members, cases;
    int32_t hot = 0, hot_off = 0;
};

}  // namespace

TEST_F(GeometryModelRun, ElementsAreFoundAndMapped) {
    int32_t read = 0, internal = 0, type = 0, family = 0, nodes = 0, dimension = 0, points = 0;
    ASSERT_EQ(kf::KBELCH(kPlateExternal, read, internal, type, family, nodes, dimension, points), 0)
        << et::Messages::Text();
    EXPECT_EQ(read, kPlateExternal);
    EXPECT_EQ(internal, kPlate);
    EXPECT_EQ(type, 24);
    EXPECT_EQ(family, 2);
    EXPECT_EQ(nodes, 4);
    EXPECT_EQ(points, 10);  // five per surface
    ASSERT_EQ(kf::KBELCH(100 + geometry.hexahedron(), read, internal, type, family, nodes, dimension, points), 0);
    EXPECT_EQ(internal, geometry.hexahedron());
    EXPECT_EQ(type, 20);
    EXPECT_EQ(nodes, 20);
    EXPECT_EQ(points, 8);  // the corners
    EXPECT_EQ(kf::KBELCH(999, read, internal, type, family, nodes, dimension, points), 7210);

    // Plate 4 spans x, y in 100..200: (xi, eta, zeta) = (0.5, -0.5, 1) is (175, 125, 5).
    std::array<double, 3> g{};
    ASSERT_EQ(kf::KBHXYZ(4, std::array<double, 4>{0.5, -0.5, 1, 0}, g), 0) << et::Messages::Text();
    EXPECT_NEAR(g[0], 175, 1e-9);
    EXPECT_NEAR(g[1], 125, 1e-9);
    EXPECT_NEAR(g[2], 5, 1e-9);
    int32_t st = -9;
    kf::KBELCO(geometry.hexahedron(), std::array<double, 4>{0.5, -0.5, 0.25, 0}, g, st);
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(g[0], 75, 1e-9);
    EXPECT_NEAR(g[1], 25, 1e-9);
    EXPECT_NEAR(g[2], 162.5, 1e-9);
}

TEST_F(GeometryModelRun, PointsAreLocatedAmongTheMembers) {
    // On the shared edge x = 100 of plates 1 and 2: both.
    std::array<double, 3> frame{};
    std::array<double, 4> natural{};
    kf::LocationResult r;
    int32_t mode = 0, st = -9;
    kf::KBSMEL("Id-hot      ", 0.001, std::array<double, 3>{100, 50, 0}, 0, mode, 0, frame, natural, r, st);
    EXPECT_EQ(st, 0) << et::Messages::Text();
    EXPECT_EQ(r.found, (std::vector<int32_t>{101, 102}));
    // 15 above (30, 40) of plate 1, inside its widened box only: none, plate 1 the closest, 10
    // from its top surface.
    kf::KBSMEL("Id-hot      ", 0.001, std::array<double, 3>{30, 40, 15}, 0, mode, 0, frame, natural, r, st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(r.found.empty());
    EXPECT_EQ(r.closest[0], 101.0);
    EXPECT_NEAR(r.closest[1], 10.0, 1e-9);
    // Inside the hexahedron: (75, 25, 162.5) is (0.5, -0.5, 0.25).
    kf::KBSMEL("Id-hot      ", 0.001, std::array<double, 3>{75, 25, 162.5}, 0, mode, 0, frame, natural, r, st);
    EXPECT_EQ(r.found, (std::vector<int32_t>{100 + geometry.hexahedron()}));
    EXPECT_NEAR(natural[0], 0.5, 1e-6);
    EXPECT_NEAR(natural[1], -0.5, 1e-6);
    EXPECT_NEAR(natural[2], 0.25, 1e-6);

    // The hotspot commands' entry, walking the members.
    std::array<int32_t, 20> list{};
    std::array<double, 4> ep{}, ip{};
    std::array<double, 3> xyz{};
    std::array<double, 14> closest{};
    int32_t element = kPlate, flag = 0, outside = -1, nonconv = -1;
    kf::KBLOCP("Id-hot", 0.001, std::array<double, 3>{100, 50, 0}, element, flag, 0, list, ep, ip, xyz, closest,
               outside, nonconv, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[1], 101);
    EXPECT_EQ(list[2], 102);
    EXPECT_EQ(outside, 0);
    kf::KBLOCP("Id-hot", 0.001, std::array<double, 3>{30, 40, 15}, element, flag, 0, list, ep, ip, xyz, closest,
               outside, nonconv, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(closest[0], 101.0);
    EXPECT_NEAR(closest[1], 10.0, 1e-9);
    EXPECT_NEAR(xyz[0], 30, 1e-9);
    EXPECT_NEAR(xyz[1], 40, 1e-9);
    EXPECT_NEAR(xyz[2], 5, 1e-9);
}

TEST_F(GeometryModelRun, CheckPointKindsOfThePlateEqualTheField) {
    struct Case {
        const char* kind;
        int32_t face;
        std::vector<std::array<double, 3>> at;
        std::vector<int32_t> skip;
    };
    const std::vector<Case> kinds = {
        {"STRS-PNT", 0, PlateStressPoints(), {}},
        {"MID-PLAN", 0, PlateStressPoints(), {}},  // the stress points as they are
        {"SURF-PNT", 0, PlateStressPoints(), {}},  // already on the surfaces
        {"CORN-PNT", 0, PlateCornerPoints(), {2, 7}},
        {"CENT-STRS", 0, {{50, 50, -5}, {50, 50, 5}}, {}},
        {"CENT-SURF", 0, {{50, 50, -5}, {50, 50, 5}}, {}},
        {"CENT-MIDP", 0, {{50, 50, 0}}, {}},
    };
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.kind);
        EXPECT_LT(KindDeviation(kPlate, c.face, c.kind, c.at, c.skip), 1e-5) << et::Messages::Text();
    }
    EXPECT_LT(KindDeviation(kPlate, 0, "HOTSPOTS", PlateCornerPoints(), {2, 7}, hot), 1e-5) << et::Messages::Text();
}

TEST_F(GeometryModelRun, CheckPointKindsOfTheHexahedronEqualTheField) {
    const int32_t h = geometry.hexahedron();
    // The whole 329-word record of 27 complex stress points.
    kf::StressPointDefinition d;
    const CaseArrays a = ReadCase(h, 1, "STRS-PNT", d);
    ASSERT_EQ(a.status, 0) << et::Messages::Text();
    EXPECT_EQ(a.words, 5 + 27 * 6 * 2);
    EXPECT_EQ(a.type, 20);
    std::vector<std::array<double, 3>> points, corners;
    const double g[3] = {-kG, 0, kG};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) points.push_back(ft::HexahedronPoint(g[i], g[j], g[k]));
    EXPECT_LT(KindDeviation(h, 0, "STRS-PNT", points), 1e-5) << et::Messages::Text();
    EXPECT_LT(KindDeviation(h, 6, "CENT-MIDP", {{50, 50, 150}}), 1e-5) << et::Messages::Text();
    EXPECT_LT(KindDeviation(h, 6, "CENT-SURF", {{50, 50, 100}, {50, 50, 200}}), 1e-5) << et::Messages::Text();
}

namespace {
constexpr std::array<int32_t, 8> kPlateCorners{1, 2, 4, 5, 6, 7, 9, 10};
}  // namespace

TEST_F(GeometryModelRun, HotspotReadOutAndExtrapolation) {
    // The element's stress-point definition is read at the first result case and kept.
    kf::StressPointDefinition d;
    kf::ExtrapolationSetup setup;
    for (int k = 1; k <= ft::kResultCases; ++k) {
        SCOPED_TRACE(k);
        const CaseArrays a = ReadCase(kPlate, k, "CORN-PNT", d);
        ASSERT_EQ(a.status, 0) << et::Messages::Text();
        if (k == 1) {
            ASSERT_EQ(kf::ReadElementExtrapolation(kPlate, 1, 0, d, setup), 0);
        }
        std::vector<float> corners(kf::kElementStressWords);
        int32_t count = 0;
        ASSERT_EQ(kf::ElementPointStresses(setup, "CORN-PNT", "BOTH", 12, 1, 0, a.main, corners, count), 0);
        ASSERT_EQ(count, 10);
        // The read-out points at t/2 and 3t/2 located on the top surface of plate 1.
        std::array<float, 12> vi{}, vj{}, vh{}, vs{};
        int32_t surface = -9, st = -9;
        kf::KBEXHO(1, 1, hot, 2, kPlate, 12, 1, 8, kPlateCorners, corners, vi, surface, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        kf::KBEXHO(1, 1, hot, 3, kPlate, 12, 1, 8, kPlateCorners, corners, vj, surface, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        EXPECT_LT(Deviation(vi, {kI[0], kI[1], kI[2]}, k), 1e-5);
        EXPECT_LT(Deviation(vj, {kJ[0], kJ[1], kJ[2]}, k), 1e-5);
        kf::KBHCOO(hot, vi, vj, vh, st);
        EXPECT_EQ(st, 0);
        EXPECT_LT(Deviation(vh, {kH[0], kH[1], kH[2]}, k), 1e-5);
        kf::KBHSEX(hot, 12, vi, vj, vs);
        EXPECT_LT(Deviation(vs, {kH[0], kH[1], kH[2]}, k), 1e-5);
        // H is 5 before I, which is 10 before J: 1.5 vI - 0.5 vJ.
        for (std::size_t w = 0; w < 12; ++w)
            EXPECT_NEAR(vh[w], 1.5 * vi[w] - 0.5 * vj[w], 1e-5 * std::fabs(vh[w]) + 1e-4) << w;
    }
    // The user's coordinate system is as it was.
    EXPECT_EQ(CoordinateSystem(), "CURRENT-SUPERELEMENT");
}

TEST_F(GeometryModelRun, StressConcentrationFactorsOfThePlate) {
    // Factors (1, 2, 1): the normal components of the two sides keep their mean and double
    // their half difference (side values 10 and 30 give 0 and 40).  The field's half
    // difference over the thickness is 3 * 5, so the scaled sides carry the field at z = -10
    // and +10; the shear components stay at the surfaces.
    const auto points = PlateStressPoints();
    kf::StressPointDefinition d;
    for (int k = 1; k <= ft::kResultCases; ++k) {
        SCOPED_TRACE(k);
        const CaseArrays a = ReadCase(kPlate, k, "CORN-PNT", d, true, {1.0f, 2.0f, 1.0f});
        ASSERT_EQ(a.status, 0) << et::Messages::Text();
        for (std::size_t p = 0; p < points.size(); ++p) {
            auto scaled = points[p];
            scaled[2] = points[p][2] < 0 ? -10.0 : 10.0;
            const auto normal = CaseField(scaled, k), shear = CaseField(points[p], k);
            for (std::size_t w = 0; w < 12; ++w) {
                const double e = w < 6 ? normal[w] : shear[w];
                EXPECT_NEAR(a.main[5 + 12 * p + w], e, 1e-5 * std::fabs(e) + 1e-4) << p << " " << w;
            }
        }
    }
    // The rule itself on two side values 10 and 30.
    const float m = (10.0f + 30.0f) / 2, h = (30.0f - 10.0f) / 2;
    EXPECT_EQ(m - 2 * h, 0.0f);
    EXPECT_EQ(m + 2 * h, 40.0f);
}

TEST_F(GeometryModelRun, MaterialCurveAndThicknessOfTheCheckPositions) {
    const int32_t member = members[0];
    std::array<int32_t, 4> elements = {-1, -1, -1, -1};
    int32_t n = -9, type = -9;
    kf::KBMCON(member, n, type, elements);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(type, 24);
    EXPECT_EQ(elements, (std::array<int32_t, 4>{kPlate, kPlate, -1, -1}));
    // Position 1 in segment 1 (M1, E = 2.1e5), position 2 in segment 2 (M2, E = 2.1e8).
    std::vector<float> material(40, -1.0f);
    const std::vector<float> u = {0.25f, 0.75f};
    int32_t count = 20, st = -9;
    kf::KBTMRM("MAT", member, "P1", 2, u, count, material, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(material[0], 2.1e5f);
    EXPECT_EQ(material[20], 2.1e8f);
    // The library curve in the model's stress unit: g = 2.1e5 / 2.1e11 = 1e-6 as computed,
    // 2.1e8 snaps to 0.001.
    count = 10;
    std::string names(32, '#');
    std::vector<float> p(20, -1.0f), thi(6, -1.0f);
    kf::KBSNCP(member, 2, material, count, std::span<char>(names.data(), names.size()), p, thi, st, 16);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    EXPECT_EQ(names, "LIB-D           LIB-D           ");
    const double g[2] = {1e-6, 0.001};
    for (int pos = 0; pos < 2; ++pos) {
        const float* col = p.data() + 10 * pos;
        EXPECT_NEAR(col[1], g[pos] * 52.63e6, 1e-5 * g[pos] * 52.63e6) << pos;
        EXPECT_NEAR(col[5], g[pos] * 20e6, 1e-5 * g[pos] * 20e6) << pos;
        // log N at the converted S1 is the stored log N there.
        EXPECT_NEAR(col[3] - 3 * std::log10(col[1]), 6.8355, 1e-4) << pos;
        EXPECT_FLOAT_EQ(thi[static_cast<std::size_t>(3 * pos + 1)], 25.0f);
    }
    // The plate's thickness 10 at its ten element points; a solid has none and nothing is written.
    std::array<float, 10> t{};
    float average = 0;
    kf::KBELTH2(kPlateExternal, t, average, st);
    EXPECT_EQ(st, 0) << et::Messages::Text();
    for (float v : t) EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(average, 10.0f);
    t.fill(-1);
    kf::KBELTH2(100 + geometry.hexahedron(), t, average, st);
    EXPECT_NE(st, 0);
    for (float v : t) EXPECT_EQ(v, -1.0f);
    // A stress record of a later result case without the kept definition is refused.
    kf::StressPointDefinition none;
    const CaseArrays later = ReadCase(kPlate, 2, "CORN-PNT", none);
    EXPECT_EQ(later.status, -1);
    EXPECT_EQ(later.main[0], 0.0f);
}

TEST_F(GeometryModelRun, WeldNormalLinesOfTheHotspotTensor) {
    // The hotspot tensor of result case 2 through the read-out points.
    kf::StressPointDefinition d;
    kf::ExtrapolationSetup setup;
    CaseArrays a = ReadCase(kPlate, 1, "CORN-PNT", d);
    ASSERT_EQ(a.status, 0);
    a = ReadCase(kPlate, 2, "CORN-PNT", d);
    ASSERT_EQ(a.status, 0) << et::Messages::Text();
    ASSERT_EQ(kf::ReadElementExtrapolation(kPlate, 1, 0, d, setup), 0);
    std::vector<float> corners(kf::kElementStressWords);
    int32_t count = 0, surface = 0, st = -9;
    ASSERT_EQ(kf::ElementPointStresses(setup, "CORN-PNT", "BOTH", 12, 1, 0, a.main, corners, count), 0);
    std::array<float, 12> vi{}, vj{}, t{};
    kf::KBEXHO(1, 1, hot, 2, kPlate, 12, 1, 8, kPlateCorners, corners, vi, surface, st);
    ASSERT_EQ(st, 0);
    kf::KBEXHO(1, 1, hot, 3, kPlate, 12, 1, 8, kPlateCorners, corners, vj, surface, st);
    ASSERT_EQ(st, 0);
    kf::KBHCOO(hot, vi, vj, t, st);
    ASSERT_EQ(st, 0);
    ASSERT_LT(Deviation(t, {kH[0], kH[1], kH[2]}, 2), 1e-5);

    // The active line along x applies; the inactive one does not.
    const std::array<float, 9> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 3> line{};
    int32_t flag = -1;
    float angle = 0;
    kf::KBWNLR(1, "HOTSPOTS", "HS1", identity, flag, angle, line);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(angle, 30.0f);
    EXPECT_EQ(line, (std::array<float, 3>{1, 0, 0}));
    std::array<float, 3> off{9, 9, 9};
    int32_t off_flag = -1;
    kf::KBWNLR(1, "HOTSPOTS", "HS2", identity, off_flag, angle, off);
    EXPECT_EQ(off_flag, 0);
    EXPECT_EQ(off, (std::array<float, 3>{0, 0, 0}));

    const std::vector<int32_t> counts = {5, 3, 3, 4, 1};
    const float two_pi = 6.2831855f;
    const std::vector<float> steps = {two_pi / 5, two_pi / 15, two_pi / 45, two_pi / 180, two_pi / 180};
    double big = 0;
    for (float v : t) big = std::max(big, static_cast<double>(std::fabs(v)));
    for (int32_t f : {flag, off_flag}) {
        SCOPED_TRACE(f);
        float largest = 0, phase = 0;
        std::array<float, 3> pr{};
        std::array<double, 9> dirs{};
        int32_t index = 0, status = 9;
        kf::KBWNLS(f, 1, 5, counts, steps, 30.0f, f ? line : off, t, largest, pr, dirs, phase, index, status);
        EXPECT_EQ(status, 0);
        // Brute force over a fine phase grid.
        double best = -1;
        for (int q = 0; q < 3600; ++q) {
            const double phi = q * 2 * M_PI / 3600;
            double s[6];
            for (std::size_t c = 0; c < 6; ++c) s[c] = t[2 * c] * std::cos(phi) - t[2 * c + 1] * std::sin(phi);
            std::array<double, 3> p3{};
            std::array<double, 9> dc{};
            kf::KBPRIN(std::span<const double, 6>(s, 6), p3, dc);
            int32_t chosen = 1;
            if (f) {
                std::array<float, 9> fc{};
                for (std::size_t w = 0; w < 9; ++w) fc[w] = static_cast<float>(dc[w]);
                kf::WeldNormalLineChoice(1, fc, line, 30.0f, std::array<int32_t, 3>{1, 2, 3}, false, chosen);
                if (chosen == -1) chosen = 1;
            }
            best = std::max(best, std::fabs(p3[static_cast<std::size_t>(chosen - 1)]));
        }
        EXPECT_NEAR(std::fabs(largest), best, 3 * big * (1 - std::cos(M_PI / 180)) + 1e-4 * big);
    }
}

TEST_F(GeometryModelRun, NodalThicknessesOfASeparatePlate) {
    // A second results file, made current after the reset, with one FQUS24 (external 201) whose
    // nodes carry the thicknesses 10, 12, 14, 16: the corners take them (points 1, 2, 5, 4 of
    // each side), the centre their average 13.
    kf::GeometryCacheReset();
    it::reset_all();
    ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
    it::VqnBuilder b;
    auto& gcoord = b.group("GCOORD", 21, {4, 1, 1}, {4, 0, 0});
    const float xy[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int k = 1; k <= 4; ++k) b.add(gcoord, {k, 0, 0}, it::words({0, float(k), xy[k - 1][0], xy[k - 1][1], 0}));
    auto& gelmnt = b.group("GELMNT1", 31, {1, 1, 1}, {1, 0, 0});
    b.add(gelmnt, {1, 0, 0}, it::words({0, 201, 1, 24, 0, 1, 2, 3, 4}));
    auto& gelref = b.group("GELREF1", 21, {1, 1, 1}, {1, 0, 0});
    b.add(gelref, {1, 0, 0}, it::words({0, 1, 7, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 1, 2, 3, 4}));
    auto& gelth = b.group("GELTH", 21, {4, 1, 1}, {4, 0, 0});
    for (int k = 1; k <= 4; ++k) b.add(gelth, {k, 0, 0}, it::words({0, float(k), 8.0f + 2 * k}));
    std::vector<it::Group*> all;
    for (auto& g : b.groups) all.push_back(g.get());
    b.superelement(1, all);
    const std::string dir = it::temp_dir();
    ASSERT_TRUE(b.write(4, dir + "/thick.VQN")) << it::dump();
    std::string status = "READ";
    kalbro::interface_file::OPEN73(1, "", dir + "/thick", ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << it::dump();
    int ref = 0, st = -1;
    kalbro::interface_file::CSEL73(ref, st);
    ASSERT_EQ(st, 0);
    kf::GeometryCacheReset();
    std::array<float, 10> t{};
    float average = 0;
    int32_t status_out = -9;
    kf::KBELTH2(201, t, average, status_out);
    EXPECT_EQ(status_out, 0) << et::Messages::Text();
    EXPECT_EQ(t, (std::array<float, 10>{10, 12, 13, 16, 14, 10, 12, 13, 16, 14}));
    EXPECT_EQ(average, 13.0f);
}

namespace {
// In a child process: the model opened again as a new program run does, and its setting.
bool ReopenedSystemIs(const std::string& model, const std::string& system) {
    et::ReopenModel(model, true);
    return CoordinateSystem() == system;
}
}  // namespace

TEST_F(GeometryModelRun, TheUsersCoordinateSystemOutlivesTheRun) {
    // The hotspot read-out sets the hotspot's system only for its location.
    kf::StressPointDefinition d;
    kf::ExtrapolationSetup setup;
    const CaseArrays a = ReadCase(kPlate, 1, "CORN-PNT", d);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(kf::ReadElementExtrapolation(kPlate, 1, 0, d, setup), 0);
    std::vector<float> corners(kf::kElementStressWords);
    int32_t count = 0, surface = 0, st = -9;
    ASSERT_EQ(kf::ElementPointStresses(setup, "CORN-PNT", "BOTH", 12, 1, 0, a.main, corners, count), 0);
    std::array<float, 12> vi{};
    kf::KBEXHO(1, 1, hot, 2, kPlate, 12, 1, 8, kPlateCorners, corners, vi, surface, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    ASSERT_EQ(CoordinateSystem(), "CURRENT-SUPERELEMENT");
    et::CloseModel();
    EXPECT_EXIT(std::_Exit(ReopenedSystemIs(model, "CURRENT-SUPERELEMENT") ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
