// The hotspot chain without the files: the read-out points are located on the plate
// surface, the element stresses of a linear field are extrapolated to the corners,
// interpolated to the read-out points and extrapolated to the hotspot.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/shapes/point_location.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

namespace {

constexpr float kG = 0.57735026f;

// Linear complex stress field: real part and imaginary part per component.
std::array<float, 12> Field(double x, double y, double z) {
    std::array<float, 12> s{};
    for (int c = 0; c < 6; ++c) {
        const double re = 100 + 2 * x - y + 3 * z + 10 * c;
        s[static_cast<std::size_t>(2 * c)] = static_cast<float>(re);
        s[static_cast<std::size_t>(2 * c + 1)] = static_cast<float>(-0.5 * re);
    }
    return s;
}

}  // namespace

TEST(HotspotChain, HotspotStressEqualsTheFieldAtTheHotspot) {
    kf::test::CaptureMessages();
    kf::GeometryCacheReset();
    // FQUS24 100 x 100, t = 10; the top surface is z = 5.
    kf::CandidateElement plate;
    plate.internal = 1;
    plate.external = 11;
    plate.type = 24;
    plate.family = 2;
    plate.x = {0, 100, 100, 0};
    plate.y = {0, 0, 100, 100};
    plate.z = {0, 0, 0, 0};
    plate.thickness = {10, 10, 10, 10};
    const std::vector<kf::CandidateElement> model = {plate};

    // Stress-point definition: five points per surface (corners 1, 2, 4, 5, centre 3).
    std::vector<float> rec = {0, 0, 0, 1, 24, 10, 2 * 10000 + 3 * 100 + 3, 0, 0};
    const float xi[3] = {-kG, 0, kG};
    int p = 0;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const bool used = (i != 1 && j != 1) || (i == 1 && j == 1);
                if (!used) {
                    rec.push_back(-1);
                    continue;
                }
                rec.insert(rec.end(), {static_cast<float>(++p), xi[i], xi[j], k ? 1.0f : -1.0f});
            }
    kf::StressPointDefinition def;
    ASSERT_EQ(kf::ReadStressPointDefinition(rec, static_cast<int32_t>(rec.size()), 1, def), 0);
    kf::GridCoordinates coords;
    coords.i = {-kG, kG};
    coords.j = {-kG, kG};
    coords.k = {-1, 1};
    ASSERT_EQ(kf::BuildExtrapolationSetup(24, 2, 1, def, coords, kf::ExtrapolationCache()), 0);

    // The stress record: the field at the stress points (global position from the natural).
    std::vector<float> values;
    for (std::size_t gpos = 0; gpos < def.grid.size(); ++gpos) {
        if (def.grid[gpos] < 1) continue;
        const auto& n = def.positions[gpos];
        const auto s = Field(50 * (1 + n[0]), 50 * (1 + n[1]), 5 * n[2]);
        values.insert(values.end(), s.begin(), s.end());
    }
    std::vector<float> rv = {static_cast<float>(5 + values.size()), 0, 1, 1, 24};
    rv.insert(rv.end(), values.begin(), values.end());
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordInput in;
    in.kind = "HOTSPOTS";
    in.family = 2;
    in.components = 6;
    in.parts_minus_1 = 1;
    in.slots = slots;
    in.record = rv;
    in.words_read = static_cast<int32_t>(rv.size());
    std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords);
    ASSERT_EQ(kf::ElementStressArray(in, def, main, lt), 0);
    std::vector<float> corners(200);
    int32_t count = 0;
    ASSERT_EQ(kf::ElementPointStresses(kf::ExtrapolationCache(), "HOTSPOTS", "BOTH", 12, 1, 2, main, corners, count),
              0);

    // Read-out points at t/2 and 3t/2 from the hotspot, on the top surface.
    const std::array<double, 3> h = {20, 50, 5}, i_pt = {25, 50, 5}, j_pt = {35, 50, 5};
    const std::array<int32_t, 8> corner_points = {1, 2, 4, 5, 6, 7, 9, 10};
    auto stress_at = [&](const std::array<double, 3>& point) {
        kf::LocationResult r;
        kf::LocatePoint(model, point, 0.001, 0, 0, true, "Id-t/2", 6, r);
        EXPECT_EQ(r.found, (std::vector<int32_t>{11}));
        std::array<float, 12> s{};
        EXPECT_EQ(kf::KBHINT(12, 8, corner_points, std::span<const float>(corners.data(), 120), r.weights, s), 0);
        return s;
    };
    const auto si = stress_at(i_pt), sj = stress_at(j_pt);
    const auto fi = Field(i_pt[0], i_pt[1], i_pt[2]), fj = Field(j_pt[0], j_pt[1], j_pt[2]);
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(si[k], fi[k], 1e-5 * std::fabs(fi[k]) + 1e-3) << k;
        EXPECT_NEAR(sj[k], fj[k], 1e-5 * std::fabs(fj[k]) + 1e-3) << k;
    }
    std::array<float, 12> sh{};
    kf::HotspotExtrapolation(h, i_pt, j_pt, 12, si, sj, sh);
    const auto fh = Field(h[0], h[1], h[2]);
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(sh[k], fh[k], 1e-5 * std::fabs(fh[k]) + 1e-3) << k;
        EXPECT_NEAR(sh[k], 1.5f * si[k] - 0.5f * sj[k], 1e-3) << k;
    }
    kf::test::ReleaseMessages();
}
