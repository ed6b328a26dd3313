/*
 * Feeds stress fields of known formula through the route from a point record to element point
 * stresses and compares the results with the formula. PointRecord lays out a synthetic record, and
 * Make reads it into a definition, builds the extrapolation setup from that and fills the
 * element's stress array. The tests then ask ElementPointStresses for several kinds of points.
 * Since the fields are at most linear in any one coordinate, linear extrapolation has to reproduce
 * them up to rounding. The last tests cover refused input and the extrapolation cache, which is
 * shared state and is therefore reset before each test.
 */
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/geometry_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/shapes/solid_inverse_mapping.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

namespace {

// Grid of NOK x NOJ x NOI positions; `number` gives the stress point at (i, j, k) or -1.
template <typename F>
std::vector<float> PointRecord(int type, int nok, int noj, int noi, int nsp, F number, const std::array<float, 2>& ci,
                               const std::array<float, 2>& cj, const std::array<float, 2>& ck) {
    // Nine head words come first. The seventh packs the grid size in decimal, so 2 x 3 x 3 becomes
    // 20303, which leaves two digits each for noj and noi.
    std::vector<float> w = {0,
                            0,
                            0,
                            1,
                            static_cast<float>(type),
                            static_cast<float>(nsp),
                            static_cast<float>(nok * 10000 + noj * 100 + noi),
                            0,
                            0};
    // Spaces n positions evenly between the two ends: {-g, g} with n = 3 gives -g, 0, g. A single
    // position takes the first end, which avoids dividing by n - 1 = 0.
    auto coord = [](const std::array<float, 2>& c, int idx, int n) {
        return n == 1 ? c[0] : c[0] + (c[1] - c[0]) * static_cast<float>(idx) / static_cast<float>(n - 1);
    };
    // The i index runs fastest, then j, then k. A position without a stress point takes one word
    // and one with a point takes four, so the record length depends on the numbering: 9 + 18 + 3 *
    // 10 = 57 words for the shell below.
    for (int k = 0; k < nok; ++k)
        for (int j = 0; j < noj; ++j)
            for (int i = 0; i < noi; ++i) {
                const int p = number(i, j, k);
                w.push_back(static_cast<float>(p));
                if (p > 0) {
                    w.push_back(coord(ci, i, noi));
                    w.push_back(coord(cj, j, noj));
                    w.push_back(coord(ck, k, nok));
                }
            }
    return w;
}

// Results of one Make call kept together, because a stress array can only be extrapolated with a
// setup built for its element type.
struct Element {
    kf::StressPointDefinition def;
    kf::ExtrapolationSetup setup;
    std::vector<float> array = std::vector<float>(kf::kElementStressWords);
};

// Builds the definition, the setup and the stress array of a real field at the stress
// points (coordinates of each point from the record).
template <typename Field>
Element Make(int type, int family, const std::vector<float>& rec, const kf::GridCoordinates& c, int check_face,
             Field field, const char* kind) {
    Element e;
    // EXPECT is used because ASSERT needs a function returning void. A failure here is reported,
    // but the remaining steps still run.
    EXPECT_EQ(kf::ReadStressPointDefinition(rec, static_cast<int32_t>(rec.size()), 5, e.def), 0);
    EXPECT_EQ(kf::BuildExtrapolationSetup(type, check_face, 5, e.def, c, e.setup), 0);
    // Indexed by point number, not grid position: component comp of point p sits at (p - 1) * 6 +
    // comp. Component comp is comp + 1 times the field, so swapped components would show up as
    // wrong values.
    std::vector<float> values(static_cast<std::size_t>(e.def.stress_points) * 6);
    for (std::size_t g = 0; g < e.def.grid.size(); ++g) {
        const int p = e.def.grid[g];
        if (p < 1) continue;
        const auto& x = e.def.positions[g];
        for (int comp = 0; comp < 6; ++comp)
            values[static_cast<std::size_t>((p - 1) * 6 + comp)] =
                field(x[0], x[1], x[2]) * static_cast<float>(comp + 1);
    }
    // Solids carry all six components of every point in point order; shells in grid order.
    std::vector<float> ordered;
    if (family == 5) {
        ordered = values;
    } else {
        // Point numbers start at 1. A number below 1 in this list would put the copied range
        // before the start of values.
        for (int p : e.def.points_met)
            ordered.insert(ordered.end(), values.begin() + (p - 1) * 6, values.begin() + p * 6);
    }
    // Five head words precede the stresses, and the first holds the total length including the
    // head: 5 + 27 * 6 = 167 for the solid.
    std::vector<float> r = {static_cast<float>(5 + ordered.size()), 0, 5, 1, static_cast<float>(type)};
    r.insert(r.end(), ordered.begin(), ordered.end());
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordInput in;
    in.kind = kind;
    in.family = family;
    in.components = 6;
    in.slots = slots;
    in.record = r;
    in.words_read = static_cast<int32_t>(r.size());
    std::vector<float> lt(kf::kElementStressWords);
    EXPECT_EQ(kf::ElementStressArray(in, e.def, e.array, lt), 0);
    return e;
}

// Captures messages so that a test can search the shown text, and empties the geometry cache so
// that no setup carries over from an earlier test.
class ElementPoints : public ::testing::Test {
protected:
    void SetUp() override {
        kf::test::CaptureMessages();
        kf::GeometryCacheReset();
    }
    void TearDown() override { kf::test::ReleaseMessages(); }
};

// Points at -g and g lie inside the element, while corners are at -1 and 1, so corner values must
// be extrapolated.
constexpr float g = 0.57735026f;

}  // namespace

TEST_F(ElementPoints, FlatQuadrilateralShellKinds) {
    // Five points per side: corners 1, 2, 4, 5 and the centre 3 on a 3 x 3 grid.
    auto number = [](int i, int j, int k) {
        // Side k = 0 has points 1 to 5 and side k = 1 has points 6 to 10.
        const int base = k * 5;
        if (i == 0 && j == 0) return base + 1;
        if (i == 2 && j == 0) return base + 2;
        if (i == 1 && j == 1) return base + 3;
        if (i == 0 && j == 2) return base + 4;
        if (i == 2 && j == 2) return base + 5;
        return -1;
    };
    const auto rec = PointRecord(24, 2, 3, 3, 10, number, {-g, g}, {-g, g}, {-1, 1});
    kf::GridCoordinates c;
    c.i = {-g, g};
    c.j = {-g, g};
    c.k = {-1, 1};
    // Bilinear in the plane and linear through the thickness. At corner (-1, -1, -1) it gives 100
    // - 10 + 4 - 20 + 3 = 77.
    auto field = [](float xi, float et, float ze) { return 100 + 10 * xi - 4 * et + 20 * ze + 3 * xi * et; };
    auto e = Make(24, 2, rec, c, 2, field, "CORN-PNT");
    std::vector<float> out(400);
    int32_t n = 0;
    ASSERT_EQ(kf::ElementPointStresses(e.setup, "STRS-PNT", "BOTH", 6, 0, 2, e.array, out, n), 0);
    EXPECT_EQ(n, 10);
    // Compared exactly, since stress point values need no extrapolation; index 5 is the first word
    // after the head.
    EXPECT_EQ(out[0], e.array[5]);
    ASSERT_EQ(kf::ElementPointStresses(e.setup, "CORN-PNT", "BOTH", 6, 0, 2, e.array, out, n), 0);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const int at[4] = {1, 2, 4, 5};
    for (int side = 0; side < 2; ++side)
        for (int q = 0; q < 4; ++q) {
            // For q = 2 on side 1 this is 4 + 5 = 9, whose components start at out[48].
            const int p = at[q] + 5 * side;
            for (int comp = 0; comp < 6; ++comp)
                EXPECT_NEAR(out[static_cast<std::size_t>((p - 1) * 6 + comp)],
                            field(corners[q][0], corners[q][1], side ? 1.f : -1.f) * static_cast<float>(comp + 1),
                            1e-5 * 200 * 6);
        }
    // Centre kinds: the own centre points 3 and 8.
    ASSERT_EQ(kf::ElementPointStresses(e.setup, "CENT-SURF", "BOTTOM", 6, 0, 2, e.array, out, n), 0);
    // One side gives one point, with 100 - 20 = 80 expected. With both sides, the top centre is
    // the second point and starts at out[6].
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(out[0], field(0, 0, -1), 1e-3);
    ASSERT_EQ(kf::ElementPointStresses(e.setup, "CENT-STRS", "BOTH", 6, 0, 2, e.array, out, n), 0);
    EXPECT_EQ(n, 2);
    EXPECT_NEAR(out[6], field(0, 0, 1), 1e-3);
    ASSERT_EQ(kf::ElementPointStresses(e.setup, "CENT-MIDP", "TOP", 6, 0, 2, e.array, out, n), 0);
    EXPECT_EQ(n, 1);
    // The mid-plane value is 100, the mean of 80 below and 120 above, even though TOP is
    // requested.
    EXPECT_NEAR(out[0], field(0, 0, 0), 1e-3);
    // Interpolation to a point of side 1 with the corner weights of the point.
    ASSERT_EQ(kf::ElementPointStresses(e.setup, "HOTSPOTS", "BOTH", 6, 0, 2, e.array, out, n), 0);
    // The weights apply to corner values, so the preceding call had to refill out after the centre
    // kinds overwrote it. The expected first component is 100 + 3 + 0.8 - 20 - 0.18 = 83.62.
    std::array<double, 8> w{};
    kf::KBCWGT(24, std::array<double, 4>{0.3, -0.2, -1, 0}, w);
    // Corner order of the weights is xi fastest: element points 1, 2, 4, 5 then 6, 7, 9, 10.
    const std::array<int32_t, 8> corner_points = {1, 2, 4, 5, 6, 7, 9, 10};
    std::array<float, 6> p{};
    ASSERT_EQ(kf::KBHINT(6, 8, corner_points, std::span<const float>(out.data(), 60), w, p), 0);
    EXPECT_NEAR(p[0], field(0.3f, -0.2f, -1), 1e-3);
    EXPECT_NEAR(p[5], 6 * field(0.3f, -0.2f, -1), 6e-3);
    // Point numbers count from 1, so a zero among the corners must be refused.
    const std::array<int32_t, 8> bad = {1, 2, 4, 0, 6, 7, 9, 10};
    EXPECT_EQ(kf::KBHINT(6, 8, bad, std::span<const float>(out.data(), 60), w, p), -1);
}

TEST_F(ElementPoints, SolidWithTwentySevenStressPoints) {
    const float a = 0.7745967f;
    // Numbers the full 3 x 3 x 3 grid with i fastest. The corner i = 2, j = 0, k = 2 becomes 1 + 2
    // + 18 = 21.
    auto number = [](int i, int j, int k) { return 1 + i + 3 * j + 9 * k; };
    const auto rec = PointRecord(20, 3, 3, 3, 27, number, {-a, a}, {-a, a}, {-a, a});
    kf::GridCoordinates c;
    c.i = {-a, a};
    c.j = {-a, a};
    c.k = {-a, a};
    auto field = [](float xi, float et, float ze) { return 50 + 10 * xi + 7 * et - 5 * ze + xi * et * ze; };
    auto e = Make(20, 5, rec, c, 6, field, "CORN-PNT");
    EXPECT_EQ(e.array[0], 5.0f + 27 * 6);
    std::vector<float> out(400);
    int32_t n = 0;
    ASSERT_EQ(kf::ElementPointStresses(e.setup, "CORN-PNT", "BOTH", 6, 0, 6, e.array, out, n), 0);
    const int corner_points[8] = {1, 3, 7, 9, 19, 21, 25, 27};
    for (int q = 0; q < 8; ++q) {
        // The bits of q select the signs of xi, et and ze, in the same order as corner_points: q =
        // 5 is (1, -1, 1), point 21, with the value 50 + 10 - 7 - 5 - 1 = 47.
        const float xi = (q & 1) ? 1.f : -1.f, et = (q & 2) ? 1.f : -1.f, ze = (q & 4) ? 1.f : -1.f;
        EXPECT_NEAR(out[static_cast<std::size_t>((corner_points[q] - 1) * 6)], field(xi, et, ze), 1e-3) << q;
    }
    // A second element of another type needs its own setup.
    e.array[4] = 21;
    EXPECT_EQ(kf::ElementPointStresses(e.setup, "CORN-PNT", "BOTH", 6, 0, 6, e.array, out, n), -1);
}

TEST_F(ElementPoints, EmptyOrDamagedArraysAndUnknownTypesAreRefused) {
    kf::ExtrapolationSetup setup;
    std::vector<float> out(400), array(kf::kElementStressWords, 0.0f);
    int32_t n = 7;
    EXPECT_EQ(kf::ElementPointStresses(setup, "STRS-PNT", "BOTH", 6, 0, 2, array, out, n), -1);
    // A length far beyond the array and beyond the range of int32_t.
    array[0] = 1e30f;
    EXPECT_EQ(kf::ElementPointStresses(setup, "STRS-PNT", "BOTH", 6, 0, 2, array, out, n), -1);
    // The length 11 fits one point of six components after five head words, so the length is no
    // longer a reason to refuse.
    array[0] = 11;
    array[2] = 3;
    array[4] = 15;  // a beam
    EXPECT_EQ(kf::ElementPointStresses(setup, "CORN-PNT", "BOTH", 6, 0, 2, array, out, n), -1);
    kf::StressPointDefinition d;
    // A minimal one-point grid, so that the element type is what gets refused, with its own code
    // -2 and a message.
    d.nok = d.noj = d.noi = 1;
    d.grid = {1};
    EXPECT_EQ(kf::BuildExtrapolationSetup(15, 2, 3, d, kf::GridCoordinates{}, setup), -2);
    EXPECT_NE(kf::test::AllShownText().find("S/R KBEXCO: WRONG ELEMENT TYPE"), std::string::npos);
}

TEST_F(ElementPoints, SetupIsRebuiltForOtherGridsAndDroppedByTheReset) {
    kf::StressPointDefinition d;
    d.nok = 2;
    d.noj = 2;
    d.noi = 2;
    d.coordinate_reference = 4;
    d.grid = {1, 2, 3, 4, 5, 6, 7, 8};
    // Must be a reference: a copy would leave the shared cache unfilled, and the check after the
    // reset would prove nothing.
    auto& cache = kf::ExtrapolationCache();
    ASSERT_EQ(kf::BuildExtrapolationSetup(28, 2, 1, d, kf::GridCoordinates{}, cache), 0);
    EXPECT_TRUE(kf::SetupMatches(cache, 28, d, 2));
    auto other = d;
    other.noi = 1;
    other.grid = {1, 2, 3, 4};
    EXPECT_FALSE(kf::SetupMatches(cache, 28, other, 2));
    // Only the coordinate reference differs here, which shows that an equal grid alone is not
    // enough for a match.
    auto moved = d;
    moved.coordinate_reference = 5;
    EXPECT_FALSE(kf::SetupMatches(cache, 28, moved, 2));
    kf::GeometryCacheReset();
    // Same type, definition and check face that matched before, so the reset alone accounts for
    // the mismatch.
    EXPECT_FALSE(kf::SetupMatches(kf::ExtrapolationCache(), 28, d, 2));
}
