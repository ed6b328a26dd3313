// Corner and centre stresses of the curved shells (SCQS28, SCTS26) and the prisms (IPRI30,
// TPRI32) on a results file written at run time: the stress points laid out as the results file
// carries them (numbered in grid order, I fastest, then J, then K), a stress field linear in
// x, y and z times a complex factor per result case, and every result case through the record
// buffer, the element stress array and the extrapolation.  Each value must equal the field at
// its point.  TPRI32 also with one and with two J positions, which carry no face-centre stress
// points of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/stresses/stress_extrapolation.h"
#include "fatigue/geometry/stress_record_read.h"
#include "geometry_model_fixture.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;
namespace ft = kalbro::fatigue::test;

namespace {

constexpr float kG = ft::kGaussPoint;
constexpr int kQuadShell = 1, kTriangleShell = 2, kPrism15 = 3, kPrism6 = 4;
// TPRI32 with two and with one J position: no face-centre stress points of their own.
constexpr int kPrism6TwoJ = 5, kPrism6OneJ = 6;

using Natural = std::array<double, 3>;
using Position = std::array<double, 3>;

// The elements' natural-to-global maps (affine, so that a linear field stays linear in the
// natural coordinates).  Quadrilateral: (xi, eta, zeta); triangles and prisms: (p, q, zeta) of
// the stress-point grid, whose corners are (-1, 1), (-1, -1) and (1, 0).
Position QuadShellPoint(const Natural& n) {
    return {60 * (1 + n[0]) + 10 * n[1], 40 * (1 + n[1]), 5 * n[2] + 2 * n[0]};
}
Position TriangleShellPoint(const Natural& n) { return {300 + 50 * (1 + n[0]), 40 * n[1], 4 * n[2]}; }
Position PrismPoint(const Natural& n) { return {50 * (1 + n[0]), 40 * n[1] + 5 * n[0], 150 + 50 * n[2]}; }

// One element of the file: its type, grid dimensions, the grid table (point numbers, 0 for an
// empty position, I fastest) with each point's natural coordinates, and the RDIELCOR words.
struct ElementLayout {
    int element;
    int type;
    int noi, noj, nok;
    int coordinate_reference;
    std::vector<float> k, j, i;  // grid coordinates
    std::function<Position(const Natural&)> map;
    // Natural coordinates of the grid position (I, J, K), 1-based, for the triangle families.
    bool triangle;
    // Positions of the grid holding a stress point, per layer (I, J).
    std::vector<std::array<int, 2>> occupied;
};

Natural GridNatural(const ElementLayout& e, int gi, int gj, int gk) {
    const double i = e.i[static_cast<std::size_t>(gi - 1)], j = e.j[static_cast<std::size_t>(gj - 1)],
                 k = e.k[static_cast<std::size_t>(gk - 1)];
    if (e.triangle) return {j, -i, k};  // (p, q) = (J coordinate, -I coordinate)
    return {i, j, k};
}

std::vector<ElementLayout> Layouts() {
    const std::vector<float> layers = {-kG, kG};
    const std::vector<float> gauss = {-kG, kG};
    // The three-point triangle rule at area coordinates (2/3, 1/6, 1/6) and its turns lies at
    // p = -2/3 (two points, q = +-1/2) and p = 1/3 (one point, q = 0); the centre point of the
    // prisms at the centroid p = -1/3, q = 0.
    const std::vector<float> tri_j2 = {-2.0f / 3, 1.0f / 3};
    const std::vector<float> tri_j3 = {-2.0f / 3, -1.0f / 3, 1.0f / 3};
    const std::vector<float> tri_i = {-0.5f, 0.0f, 0.5f};
    return {
        {kQuadShell, 28, 2, 2, 2, 1, layers, gauss, gauss, QuadShellPoint, false, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {kTriangleShell, 26, 3, 2, 2, 2, layers, tri_j2, tri_i, TriangleShellPoint, true, {{1, 1}, {3, 1}, {2, 2}}},
        {kPrism15, 30, 3, 3, 2, 3, layers, tri_j3, tri_i, PrismPoint, true, {{1, 1}, {3, 1}, {2, 2}, {2, 3}}},
        {kPrism6, 32, 3, 3, 2, 3, layers, tri_j3, tri_i, PrismPoint, true, {{1, 1}, {3, 1}, {2, 2}, {2, 3}}},
        {kPrism6TwoJ, 32, 3, 2, 2, 2, layers, tri_j2, tri_i, PrismPoint, true, {{1, 1}, {3, 1}, {2, 2}}},
        // One point per layer, at the centroid.
        {kPrism6OneJ, 32, 1, 1, 2, 4, layers, {-1.0f / 3}, {0.0f}, PrismPoint, true, {{1, 1}}},
    };
}

bool WriteModel(const std::string& path) {
    const auto layouts = Layouts();
    const int elements = static_cast<int>(layouts.size());
    it::VqnBuilder b;
    auto& gelmnt = b.group("GELMNT1", 31, {elements, 1, 1}, {elements, 0, 0});
    auto& rdpoints = b.group("RDPOINTS", 2, {1, elements, 1}, {1, elements, 0});
    auto& rdielcor = b.group("RDIELCOR", 1, {4, 1, 1}, {4, 0, 0});
    auto& rvstress = b.group("RVSTRESS", 22, {ft::kResultCases, elements, 1}, {ft::kResultCases, elements, 0});
    for (int r = 1; r <= 4; ++r) {
        const ElementLayout* e = nullptr;
        for (const auto& l : layouts)
            if (l.coordinate_reference == r) e = &l;
        std::vector<float> w = {0, float(r), 0};
        for (auto* v : {&e->k, &e->j, &e->i}) w.insert(w.end(), v->begin(), v->end());
        b.add(rdielcor, {r, 0, 0}, it::words(w));
    }
    for (const ElementLayout& e : layouts) {
        static const int nodes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 8, 0, 15, 0, 6};
        std::vector<float> g = {0, float(100 + e.element), float(e.element), float(e.type), 0};
        for (int n = 1; n <= nodes[e.type]; ++n) g.push_back(float(n));
        b.add(gelmnt, {e.element, 0, 0}, it::words(g));
        const int points = static_cast<int>(e.occupied.size()) * e.nok;
        std::vector<float> r = {0,
                                1,
                                float(e.element),
                                float(e.coordinate_reference),
                                float(e.type),
                                float(points),
                                float(e.nok * 10000 + e.noj * 100 + e.noi),
                                0,
                                0};
        std::vector<Position> at;
        int p = 0;
        for (int gk = 1; gk <= e.nok; ++gk)
            for (int gj = 1; gj <= e.noj; ++gj)
                for (int gi = 1; gi <= e.noi; ++gi) {
                    const bool here =
                        std::find(e.occupied.begin(), e.occupied.end(), std::array<int, 2>{gi, gj}) != e.occupied.end();
                    if (!here) {
                        r.push_back(-1);
                        continue;
                    }
                    const Natural n = GridNatural(e, gi, gj, gk);
                    r.insert(r.end(), {float(++p), float(n[0]), float(n[1]), float(n[2])});
                    at.push_back(e.map(n));
                }
        b.add(rdpoints, {1, e.element, 0}, it::words(r));
        for (int k = 1; k <= ft::kResultCases; ++k) {
            const auto f = ft::CaseFactor(k);
            std::vector<float> rv = {0, float(k), float(e.element), 1, float(e.type)};
            for (const Position& x : at)
                for (int c = 0; c < 6; ++c) {
                    const double s = ft::StressField(x[0], x[1], x[2], c);
                    rv.push_back(static_cast<float>(f[0] * s));
                    rv.push_back(static_cast<float>(f[1] * s));
                }
            b.add(rvstress, {k, e.element, 0}, it::words(rv));
        }
    }
    std::vector<it::Group*> all;
    for (auto& grp : b.groups) all.push_back(grp.get());
    b.superelement(1, all);
    if (!b.write(4, path + ".VQN")) return false;
    std::string status = "READ";
    kalbro::interface_file::OPEN73(1, "", path, ".VQN", status);
    if (status != "RESULTS") return false;
    int ref = 0, st = -1;
    kalbro::interface_file::CSEL73(ref, st);
    return st == 0;
}

class CurvedShellPrismStresses : public ::testing::Test {
protected:
    void SetUp() override {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        ASSERT_TRUE(WriteModel(it::temp_dir() + "/shells_prisms")) << it::dump();
        ft::CaptureMessages();
        kf::GeometryCacheReset();
    }
    void TearDown() override {
        ft::ReleaseMessages();
        it::reset_all();
    }
};

// An expected output point: its index in the output (0-based), its natural position, and the
// factor of each component (the shell rules scale or drop the transverse shears).
struct Expected {
    int output;
    Natural at;
    std::array<double, 6> factor;
};

constexpr std::array<double, 6> kAll = {1, 1, 1, 1, 1, 1};
constexpr std::array<double, 6> kNoShear = {1, 1, 1, 1, 0, 0};
constexpr std::array<double, 6> kShearTimes15 = {1, 1, 1, 1, 1.5, 1.5};
constexpr std::array<double, 6> kMembrane = {1, 1, 0, 1, 0, 0};

// Every result case of the element through GRES73, KBGLB and the element-point stresses of the
// kind (side BOTH); the largest deviation from the expected values relative to the field.
double Deviation(const ElementLayout& e, int face, std::string_view kind, const std::vector<Expected>& expected) {
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordCall call;
    call.components = 6;
    call.parts_minus_1 = 1;
    call.slots = slots;
    call.kind = kind;
    kf::StressPointDefinition d;
    kf::ExtrapolationSetup setup;
    std::vector<float> buffer(kf::kRvstressBufferWords);
    std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords), out(kf::kElementStressWords);
    double worst = 0.0;
    for (int k = 1; k <= ft::kResultCases; ++k) {
        call.first_case = call.first_frequency = (k == 1) ? 1 : 0;
        int nw = 0, st = 0;
        const int keys[2] = {k, e.element};
        kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
        int32_t type = 0, count = 0;
        if (st != 0 || kf::KBGLB(call, buffer, nw, main, lt, d, type) != 0 || type != e.type) return 1e9;
        if (k == 1 && kf::ReadElementExtrapolation(e.element, 1, face, d, setup) != 0) return 1e9;
        if (kf::ElementPointStresses(setup, kind, "BOTH", 12, 1, face, main, out, count) != 0) return 1e9;
        const auto f = ft::CaseFactor(k);
        for (const Expected& x : expected) {
            if (x.output >= count) return 1e9;
            const Position g = e.map(x.at);
            for (int comp = 0; comp < 6; ++comp) {
                const double s = ft::StressField(g[0], g[1], g[2], comp);
                const double v = x.factor[static_cast<std::size_t>(comp)] * s;
                const std::size_t w = static_cast<std::size_t>(x.output * 12 + 2 * comp);
                worst = std::max(worst, std::fabs(out[w] - f[0] * v) / std::fabs(s));
                worst = std::max(worst, std::fabs(out[w + 1] - f[1] * v) / std::fabs(s));
            }
        }
    }
    return worst;
}

const ElementLayout& Layout(int element) {
    static const std::vector<ElementLayout> all = Layouts();
    return all[static_cast<std::size_t>(element - 1)];
}

// The corners in grid-corner order and the point numbers that receive them.
std::vector<Expected> Corners(int element, const std::array<double, 6>& factor) {
    std::vector<Expected> c;
    if (element == kQuadShell) {
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                    c.push_back({i + 2 * j + 4 * k, {i ? 1.0 : -1.0, j ? 1.0 : -1.0, k ? 1.0 : -1.0}, factor});
        return c;
    }
    const int per_layer = static_cast<int>(Layout(element).occupied.size());  // points of one layer
    const int third = per_layer == 3 ? 2 : 3;                                 // the third corner's point (0-based)
    const double pq[3][2] = {{-1, 1}, {-1, -1}, {1, 0}};
    const int points[3] = {0, 1, third};
    for (int k = 0; k < 2; ++k)
        for (int r = 0; r < 3; ++r)
            c.push_back({points[r] + per_layer * k, {pq[r][0], pq[r][1], k ? 1.0 : -1.0}, factor});
    return c;
}

}  // namespace

TEST_F(CurvedShellPrismStresses, CornerStressesOfEveryResultCase) {
    struct Case {
        int element;
        int face;
        std::array<double, 6> factor;
    };
    // The curved shells drop their transverse shears at the corners.
    const Case cases[] = {{kQuadShell, 2, kNoShear},
                          {kTriangleShell, 2, kNoShear},
                          {kPrism15, 5, kAll},
                          {kPrism6, 5, kAll},
                          {kPrism6TwoJ, 5, kAll}};
    for (const Case& c : cases) {
        SCOPED_TRACE("element type " + std::to_string(Layout(c.element).type));
        EXPECT_LT(Deviation(Layout(c.element), c.face, "CORN-PNT", Corners(c.element, c.factor)), 4e-5)
            << ft::AllShownText();
    }
}

TEST_F(CurvedShellPrismStresses, CentreKindsOfEveryResultCase) {
    const double g = kG;
    // Element centres: the quadrilateral's (0, 0), the triangles' and prisms' centroid (-1/3, 0).
    const double c[2][2] = {{0, 0}, {-1.0 / 3, 0}};
    struct Case {
        int element;
        int face;
        const char* kind;
        std::vector<Expected> expected;
    };
    std::vector<Case> cases;
    for (int element : {kQuadShell, kTriangleShell, kPrism15, kPrism6, kPrism6TwoJ, kPrism6OneJ}) {
        const bool shell = element == kQuadShell || element == kTriangleShell;
        const double p = c[element == kQuadShell ? 0 : 1][0], q = c[element == kQuadShell ? 0 : 1][1];
        const int face = shell ? 2 : 5;
        // The curved shells: layer centres as they are, surface centres without transverse shears,
        // the centroid with the transverse shears' parabolic peak (1.5) and the membrane centroid
        // without Szz and the transverse shears.
        cases.push_back({element, face, "CENT-STRS", {{0, {p, q, -g}, kAll}, {1, {p, q, g}, kAll}}});
        cases.push_back({element,
                         face,
                         "CENT-SURF",
                         {{0, {p, q, -1}, shell ? kNoShear : kAll}, {1, {p, q, 1}, shell ? kNoShear : kAll}}});
        cases.push_back({element, face, "CENT-MIDP", {{0, {p, q, 0}, shell ? kShearTimes15 : kAll}}});
        if (shell) cases.push_back({element, face, "CENT-MEMB", {{0, {p, q, 0}, kMembrane}}});
    }
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.kind) + " element type " + std::to_string(Layout(cs.element).type));
        EXPECT_LT(Deviation(Layout(cs.element), cs.face, cs.kind, cs.expected), 4e-5) << ft::AllShownText();
    }
}

TEST(CurvedShellPrismCentreMatrix, TriangleWeightsOfTheCentroid) {
    // Stress points of the three-point rule: the centroid is their plain average, so every
    // in-plane weight of a layer centre is 1/3 (the point p = q = 0 would weigh the third
    // point 1/2).  Shell rows 1-3 and 5-7, prism rows 1-3 and 5-7.
    struct Case {
        int32_t type, dimension, nodes, check_face;
        int col;  // a layer-centre column of Z (0-based)
        double layer_share;
    };
    const Case cases[] = {{26, 2, 6, 2, 1, 1.0}, {30, 3, 15, 5, 0, 0.5}, {32, 3, 6, 5, 0, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("element type " + std::to_string(c.type));
        kf::GridCoordinates g;
        g.i = {-0.5f, 0.5f};
        g.j = {-2.0f / 3, 1.0f / 3};
        g.k = {-kG, kG};
        std::array<float, 40> z{};
        int32_t status = 9;
        kf::CentreMatrix(c.type, c.dimension, c.nodes, c.check_face, 2, 2, 3, g, z, status);
        ASSERT_EQ(status, 0);
        for (int row : {0, 1, 2})
            EXPECT_NEAR(z[static_cast<std::size_t>(row + 8 * c.col)], c.layer_share / 3, 1e-5) << "row " << row;
        if (c.col == 0) {
            for (int row : {4, 5, 6}) EXPECT_NEAR(z[static_cast<std::size_t>(row)], 0.5 / 3, 1e-5) << "row " << row;
        }
    }
}
