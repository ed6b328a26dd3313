// The element geometry end to end on a results file with plates and a 27-point hexahedron:
// the stress records of every result case read into the largest record buffer, turned into
// element stress arrays and extrapolated to the corners, which carry the stress field there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/stress_record_read.h"
#include "geometry_model_fixture.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;
namespace ft = kalbro::fatigue::test;

namespace {

class GeometryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        ASSERT_TRUE(ft::WriteGeometryModel(model, it::temp_dir() + "/model")) << it::dump();
        ft::CaptureMessages();
        kf::GeometryCacheReset();
    }
    void TearDown() override {
        ft::ReleaseMessages();
        it::reset_all();
    }
    ft::GeometryModel model;
};

struct Corner {
    int point;  // stress point that receives the corner value
    std::array<double, 3> position;
};

// Every result case of the element through the record buffer, the stress array and the corner
// extrapolation (the kept extrapolation serves the element unless it must be rebuilt); the
// largest deviation of a corner value from the field there times the case's factor, relative to
// the field.  A failing step gives a large value.
double CornerDeviation(int element, int type, const std::vector<Corner>& corners) {
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordCall call;
    call.components = 6;
    call.parts_minus_1 = 1;
    call.slots = slots;
    call.kind = "CORN-PNT";
    kf::StressPointDefinition d;
    std::vector<float> buffer(kf::kRvstressBufferWords);
    std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords), out(kf::kElementStressWords);
    double worst = 0.0;
    for (int k = 1; k <= ft::kResultCases; ++k) {
        call.first_case = call.first_frequency = (k == 1) ? 1 : 0;
        int nw = 0, st = 0;
        const int keys[2] = {k, element};
        kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
        int32_t read_type = 0;
        if (st != 0 || kf::KBGLB(call, buffer, nw, main, lt, d, read_type) != 0 || read_type != type) return 1e9;
        if (k == 1 && kf::ReadElementExtrapolation(element, 1, 0, d, kf::ExtrapolationCache()) != 0) return 1e9;
        int32_t count = 0;
        if (kf::ElementPointStresses(kf::ExtrapolationCache(), "CORN-PNT", "BOTH", 12, 1, 0, main, out, count) != 0)
            return 1e9;
        const auto f = ft::CaseFactor(k);
        for (const Corner& c : corners)
            for (int comp = 0; comp < 6; ++comp) {
                const double s = ft::StressField(c.position[0], c.position[1], c.position[2], comp);
                const std::size_t w = static_cast<std::size_t>((c.point - 1) * 12 + 2 * comp);
                worst = std::max(worst, std::fabs(out[w] - f[0] * s) / std::fabs(s));
                worst = std::max(worst, std::fabs(out[w + 1] - f[1] * s) / std::fabs(s));
            }
    }
    return worst;
}

// The centre kinds of every result case: the values of output point k (in order) against the
// field at positions[k] times the case's factor; the largest relative deviation.
double CentreDeviation(int element, int face, std::string_view kind, const std::vector<std::array<double, 3>>& at) {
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
        const int keys[2] = {k, element};
        kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
        int32_t type = 0, count = 0;
        if (st != 0 || kf::KBGLB(call, buffer, nw, main, lt, d, type) != 0) return 1e9;
        if (k == 1 && kf::ReadElementExtrapolation(element, 1, face, d, setup) != 0) return 1e9;
        if (kf::ElementPointStresses(setup, kind, "BOTH", 12, 1, face, main, out, count) != 0) return 1e9;
        if (count != static_cast<int32_t>(at.size())) return 1e9;
        const auto f = ft::CaseFactor(k);
        for (std::size_t p = 0; p < at.size(); ++p)
            for (int comp = 0; comp < 6; ++comp) {
                const double s = ft::StressField(at[p][0], at[p][1], at[p][2], comp);
                const std::size_t w = p * 12 + 2 * static_cast<std::size_t>(comp);
                worst = std::max(worst, std::fabs(out[w] - f[0] * s) / std::fabs(s));
                worst = std::max(worst, std::fabs(out[w + 1] - f[1] * s) / std::fabs(s));
            }
    }
    return worst;
}

void CheckCorners(int element, int type, const std::vector<Corner>& corners) {
    EXPECT_LT(CornerDeviation(element, type, corners), 4e-5) << ft::AllShownText();
}

// Corner stress points 1, 2, 4, 5 of each surface (z = -5 and +5).
std::vector<Corner> PlateCorners() {
    std::vector<Corner> corners;
    const int points[4] = {1, 2, 4, 5};
    const double xy[4][2] = {{0, 0}, {100, 0}, {0, 100}, {100, 100}};
    for (int side = 0; side < 2; ++side)
        for (int q = 0; q < 4; ++q) corners.push_back({points[q] + 5 * side, {xy[q][0], xy[q][1], side ? 5.0 : -5.0}});
    return corners;
}

}  // namespace

TEST_F(GeometryEndToEnd, PlateCornersOfEveryResultCase) { CheckCorners(1, 24, PlateCorners()); }

TEST_F(GeometryEndToEnd, ASecondFileMadeCurrentAfterTheResetGivesItsOwnCorners) {
    CheckCorners(1, 24, PlateCorners());
    // The second file: the same element, type, grid dimensions and coordinate reference, its
    // stress points on the lines +-0.5 instead of +-0.57735.
    ft::GeometryModel second;
    second.grid = 0.5f;
    auto open_second = [&](const std::string& name) {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0);
        ASSERT_TRUE(ft::WriteGeometryModel(second, it::temp_dir() + "/" + name)) << it::dump();
    };
    // Made current after the reset, as FILE OPEN and FILE TRANSFER do: its own corners.
    open_second("second");
    kf::GeometryCacheReset();
    CheckCorners(1, 24, PlateCorners());
    // The same file made current while the first file's extrapolation is kept would be served
    // by the old matrices: the reset is what makes the difference.
    it::reset_all();
    ASSERT_EQ(it::start_toolkit(), 0);
    ASSERT_TRUE(ft::WriteGeometryModel(model, it::temp_dir() + "/first"));
    kf::GeometryCacheReset();
    ASSERT_LT(CornerDeviation(1, 24, PlateCorners()), 4e-5);
    open_second("second_kept");
    EXPECT_GT(CornerDeviation(1, 24, PlateCorners()), 1e-3);
}

TEST_F(GeometryEndToEnd, HexahedronWithTwentySevenStressPoints) {
    // The record is 5 + 27 * 6 * 2 = 329 words: the whole of it must be used.
    std::vector<float> buffer(kf::kRvstressBufferWords);
    int nw = 0, st = 0;
    const int keys[2] = {1, model.hexahedron()};
    kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(nw, kf::kElementStressWords);
    // Grid corners (I, J, K in {1, 3}) are the stress points 1, 3, 7, 9, 19, 21, 25, 27.
    std::vector<Corner> corners;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                corners.push_back(
                    {1 + 2 * i + 6 * j + 18 * k, ft::HexahedronPoint(i ? 1 : -1, j ? 1 : -1, k ? 1 : -1)});
    CheckCorners(model.hexahedron(), 20, corners);
}

TEST_F(GeometryEndToEnd, ElementsOfTheFileMapNaturalCoordinates) {
    // The hexahedron's centre and a plate's top-surface corner.
    std::array<double, 3> g{};
    ASSERT_EQ(kf::KBHXYZ(model.hexahedron(), std::array<double, 4>{0.5, -0.5, 0.25, 0}, g), 0) << ft::AllShownText();
    const auto h = ft::HexahedronPoint(0.5, -0.5, 0.25);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(g[static_cast<std::size_t>(i)], h[static_cast<std::size_t>(i)], 1e-9);
    ASSERT_EQ(kf::KBHXYZ(4, std::array<double, 4>{1, 1, 1, 0}, g), 0);
    EXPECT_NEAR(g[0], 200, 1e-9);
    EXPECT_NEAR(g[1], 200, 1e-9);
    EXPECT_NEAR(g[2], 5, 1e-9);
}

TEST_F(GeometryEndToEnd, CentreKindsOfThePlateAndTheHexahedron) {
    const double g = ft::kGaussPoint;
    struct Case {
        int element;
        int face;
        const char* kind;
        std::vector<std::array<double, 3>> at;
    };
    const std::vector<Case> cases = {
        // The plate's own centre points lie on its surfaces.
        {1, 0, "CENT-STRS", {{50, 50, -5}, {50, 50, 5}}},
        {1, 0, "CENT-SURF", {{50, 50, -5}, {50, 50, 5}}},
        {1, 0, "CENT-MIDP", {{50, 50, 0}}},
        // The hexahedron through its zeta faces: layer centres at zeta = -+0.57735, surfaces at -+1.
        {model.hexahedron(), 6, "CENT-STRS", {{50, 50, 150 - 50 * g}, {50, 50, 150 + 50 * g}}},
        {model.hexahedron(), 6, "CENT-SURF", {{50, 50, 100}, {50, 50, 200}}},
        {model.hexahedron(), 6, "CENT-MIDP", {{50, 50, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " element " + std::to_string(c.element));
        EXPECT_LT(CentreDeviation(c.element, c.face, c.kind, c.at), 4e-5) << ft::AllShownText();
    }
}
