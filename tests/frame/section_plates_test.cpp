// Section plate models: the centroid of the symmetric sections' plates (plate length times
// thickness) at the origin, the worked values of the trapezoid bar and the I-section, the
// mirrored channel, the general beam's sizes, the name matching, and the bounds of the slice and
// facet counts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "frame/section_plates.h"

namespace kalbro::frame {
namespace {

struct Model {
    std::int32_t plates = 0, status = 9;
    std::array<float, 8> y{}, z{};
    std::array<float, 4> t{};
};

Model Plates(std::string_view type, const std::vector<float>& geometry, float length = 10.0F) {
    Model m;
    GTSPLT(type, geometry, length, m.plates, m.y, m.z, m.t, m.status);
    return m;
}

// The centroid of the plates as a composite area (each plate's length times its thickness).
std::array<float, 2> Centroid(const Model& m) {
    double a = 0, sy = 0, sz = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m.plates); ++i) {
        const double dy = m.y[2 * i + 1] - m.y[2 * i], dz = m.z[2 * i + 1] - m.z[2 * i];
        const double w = std::sqrt(dy * dy + dz * dz) * m.t[i];
        a += w;
        sy += w * (m.y[2 * i] + m.y[2 * i + 1]) / 2;
        sz += w * (m.z[2 * i] + m.z[2 * i + 1]) / 2;
    }
    return {static_cast<float>(sy / a), static_cast<float>(sz / a)};
}

TEST(SectionPlates, SymmetricSectionsHaveTheirPlatesAboutTheCentroid) {
    struct Case {
        const char* type;
        std::vector<float> geometry;
        std::int32_t plates;
    };
    const Case cases[] = {
        {"GIORH", {0.8F, 0.02F, 0.3F, 0.03F, 0.3F, 0.03F}, 3},
        {"giorhr", {0.8F, 0.02F, 0.3F, 0.03F, 0.3F, 0.03F}, 3},
        {"GBOX", {0.5F, 0.02F, 0.03F, 0.03F, 0.4F}, 4},
        {"GDOBO", {0.5F, 0.02F, 0.4F, 0.03F, 0.03F}, 3},
        {"GTONP", {0.6F, 0.02F, 0.2F, 0.03F, 0.2F, 0.03F}, 3},
        {"GUSYI", {0.6F, 0.02F, 0.2F, 0.1F, 0.03F, 0.2F, 0.1F, 0.03F}, 3},
        {"GBEAMG", {0, 0.01F, 0, 2e-4F, 1e-4F, 0, 0, 1e-3F, 5e-4F}, 4},
    };
    for (const Case& c : cases) {
        const Model m = Plates(c.type, c.geometry);
        ASSERT_EQ(m.status, 0) << c.type;
        EXPECT_EQ(m.plates, c.plates) << c.type;
        const auto centroid = Centroid(m);
        EXPECT_NEAR(centroid[0], 0.0F, 1e-6F) << c.type;
        EXPECT_NEAR(centroid[1], 0.0F, 1e-6F) << c.type;
        for (std::size_t i = 0; i < static_cast<std::size_t>(m.plates); ++i) EXPECT_GT(m.t[i], 0.0F) << c.type;
    }
}

TEST(SectionPlates, WorkedValues) {
    // The trapezoid bar: e = 8/18, four plates 0.1 thick, the bottom one from y -2 to 2.
    const Model bar = Plates("GBARM", {1, 2, 4});
    ASSERT_EQ(bar.plates, 4);
    EXPECT_FLOAT_EQ(bar.z[0], -8.0F / 18.0F);
    EXPECT_FLOAT_EQ(bar.y[0], -2.0F);
    EXPECT_FLOAT_EQ(bar.y[1], 2.0F);
    EXPECT_FLOAT_EQ(bar.z[4], 1.0F - 8.0F / 18.0F) << "the top";
    for (float t : bar.t) EXPECT_FLOAT_EQ(t, 0.1F);
    // Equal flanges: the centroid at mid-height.
    const Model i = Plates("GIORH", {1.0F, 0.02F, 0.3F, 0.04F, 0.3F, 0.04F});
    EXPECT_FLOAT_EQ(i.z[0], 0.02F - 0.5F);
    EXPECT_FLOAT_EQ(i.z[5], 0.5F - 0.02F);
    // The channel with side switch 1 mirrors its flanges to negative y.
    std::vector<float> channel = {0.4F, 0.02F, 0.1F, 0.03F, 0, 0, 0, 0};
    const Model right = Plates("GCHAN", channel);
    channel[7] = 1.0F;
    const Model left = Plates("GCHAN", channel);
    ASSERT_EQ(left.plates, 3);
    EXPECT_GT(right.y[1], 0.0F);
    EXPECT_FLOAT_EQ(left.y[1], -right.y[1]);
    EXPECT_FLOAT_EQ(left.z[1], right.z[1]);
    // General beam without section modulus: the height is the fourth root of 120 I.
    const Model beam = Plates("GBEAMG", {0, 0.01F, 0, 2e-4F, 1e-4F, 0, 0, 0, 0}, 10.0F);
    EXPECT_NEAR(beam.z[1] - beam.z[0], std::sqrt(std::sqrt(120.0F * 2e-4F)) / 2, 1e-6F);
    EXPECT_NEAR(beam.t[0], 0.1F * std::sqrt(std::sqrt(120.0F * 2e-4F)), 1e-6F);
    // A member shorter than the section: sizes the length, thicknesses a tenth of it.
    const Model stub = Plates("GBEAMG", {0, 0.01F, 0, 2e-4F, 1e-4F, 0, 0, 0, 0}, 0.1F);
    EXPECT_FLOAT_EQ(stub.z[3], 0.05F);
    EXPECT_FLOAT_EQ(stub.t[0], 0.01F);
}

TEST(SectionPlates, TypeNames) {
    const std::vector<float> g = {1.0F, 0.02F, 0.3F, 0.04F, 0.3F, 0.04F, 0, 0};
    struct Case {
        const char* name;
        std::int32_t status;
    };
    // A full name wins where it begins a longer one; an abbreviation of two or of none fails.
    for (const Case& c : {Case{"GIORH", 0}, Case{"GIORHR", 0}, Case{"gtonp", 0}, Case{"GUS", 0}, Case{"GIOR", -1},
                          Case{"GPIPE", -1}, Case{"", -1}}) {
        const Model m = Plates(c.name, g);
        EXPECT_EQ(m.status, c.status) << c.name;
        if (c.status != 0) {
            EXPECT_EQ(m.plates, 0) << c.name;
        }
    }
}

TEST(SectionPlates, SliceAndFacetBounds) {
    EXPECT_EQ(SliceCount(true, 1.0F, 0.1F, 100.0F, 1e-12F), 8);
    EXPECT_EQ(SliceCount(false, 1.0F, 0.5F, 100.0F, 1e-12F), 8);
    EXPECT_EQ(SliceCount(true, 100.0F, 0.1F, 1.0F, 100.0F), 200);
    EXPECT_EQ(SliceCount(false, 100.0F, 0.01F, 1.0F, 1.0F), 200);
    // Plates: twice the rounded length over the size.
    EXPECT_EQ(SliceCount(false, 10.0F, 1.0F, 1.0F, 1.0F), 20);
    EXPECT_EQ(FacetCount(0.1F, -1.0F, 100.0F, 1e-12F), 12);
    EXPECT_EQ(FacetCount(1.0F, -1.0F, 1.0F, 100.0F), 120);
    EXPECT_EQ(FacetCount(0.5F, -1.0F, 20.0F, 1.0F), 50);
    EXPECT_EQ(FacetCount(0.5F, 0.3F, 20.0F, 1.0F), 40);
}

}  // namespace
}  // namespace kalbro::frame
