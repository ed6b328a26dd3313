// The projection of a point onto a line and the surface-code rule of the auxiliary point.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "application/hotspots/point_line_helpers.h"

namespace kalbro::application {
namespace {

// The foot of the perpendicular is not clamped to the segment: for p (4,1,0) and the line from
// (0,0,0) to (2,0,0), t = 8/4 = 2 and the foot is (4,0,0), beyond b. Coincident ends give no
// direction, so the foot is a itself with t = 0.
TEST(PointLineHelpers, ProjectsOntoTheLineThroughTwoPoints) {
    struct Case {
        std::string what;
        std::array<double, 3> p, a, b, q;
        // Expected length from p to its foot q, and the position of q along a-b: 0 at a, 1 at b.
        double distance, t;
    };
    const std::vector<Case> cases = {
        {"halfway on the line", {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, 0.0, 0.5},
        {"off the line at the hotspot", {0, 0.5, 0}, {0, 0, 0}, {3, 0, 0}, {0, 0, 0}, 0.5, 0.0},
        {"coincident ends", {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, std::sqrt(3.0), 0.0},
        {"beyond the second end", {4, 1, 0}, {0, 0, 0}, {2, 0, 0}, {4, 0, 0}, 1.0, 2.0},
    };
    for (const Case& c : cases) {
        // Start values that no case expects, so an output left unwritten fails the comparison.
        std::array<double, 3> q{9, 9, 9};
        double distance = -1.0, t = -1.0;
        KBPLIN(c.p, c.a, c.b, q, distance, t, 3);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(q[i], c.q[i]) << c.what << " " << i;
        EXPECT_DOUBLE_EQ(distance, c.distance) << c.what;
        EXPECT_DOUBLE_EQ(t, c.t) << c.what;
    }
}

// A coordinate count of 0 still sets distance and t to 0, but q keeps what the caller put in.
TEST(PointLineHelpers, NoCoordinatesLeaveTheFootUnchanged) {
    const std::array<double, 3> p{1, 2, 3}, a{0, 0, 0}, b{1, 1, 1};
    std::array<double, 3> q{7, 8, 9};
    double distance = -1.0, t = -1.0;
    KBPLIN(p, a, b, q, distance, t, 0);
    EXPECT_EQ(q, (std::array<double, 3>{7, 8, 9}));
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(t, 0.0);
}

TEST(PointLineHelpers, SurfaceCodesOfEachElementKind) {
    struct Case {
        std::string what;
        std::int32_t type, family;
        // For the prisms, entries 0, 1 and 3 are the area coordinates, with sum 1 in these cases,
        // and entry 2 runs between the ends.
        std::array<double, 4> natural;
        bool outside;
        std::int32_t code;
    };
    // For a hexahedron the natural coordinate of largest size picks the face and its sign the
    // side; on a tie the later axis wins, so (0.5, -0.5, 0.2) gives an eta face. A prism edge
    // combines both codes as 10 * end + side: end 4 with side 1 is 41.
    const std::vector<Case> cases = {
        {"shell near the middle", 24, 2, {0.1, 0.2, 5.0e-5, 0}, false, 0},
        {"shell below", 24, 2, {0.1, 0.2, -0.3, 0}, false, 1},
        {"shell above", 25, 2, {0.2, 0.3, 0.8, 0.5}, false, 2},
        {"IHEX20 eta side", 20, 5, {0.5, -0.5, 0.2, 0}, false, 3},
        {"LHEX21 eta side", 21, 5, {0.5, -0.5, 0.2, 0}, false, 4},
        {"IHEX20 zeta wins the tie", 20, 5, {0.9, 0.9, 0.9, 0}, false, 6},
        {"LHEX21 zeta wins the tie", 21, 5, {0.9, 0.9, 0.9, 0}, false, 1},
        {"IHEX20 xi side", 20, 5, {-0.9, 0.1, 0.2, 0}, false, 1},
        {"tetrahedron", 31, 5, {0.1, 0.2, 0.3, 0.4}, true, 0},
        {"prism inside, lower half", 30, 5, {0.3, 0.3, -0.5, 0.4}, false, 4},
        {"prism inside, upper half", 32, 5, {0.3, 0.3, 0.5, 0.4}, false, 5},
        {"prism outside the lower end", 30, 5, {0.3, 0.3, -1.2, 0.4}, true, 4},
        {"prism outside a side, smallest L2", 30, 5, {0.4, 0.1, 0.0, 0.5}, true, 2},
        {"prism outside, equal area coordinates", 30, 5, {0.25, 0.25, 0.0, 0.25}, true, 0},
        {"prism edge of end 4 and side 1", 30, 5, {-0.1, 0.5, -1.0, 0.6}, true, 41},
        {"prism edge of end 5 and side 3", 32, 5, {0.5, 0.6, 1.0, -0.1}, true, 53},
        {"beam", 15, 1, {0, 0, 0, 0}, false, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AuxiliarySurfaceCode(c.type, c.family, c.natural, c.outside), c.code) << c.what;
}

TEST(PointLineHelpers, EveryHexahedronFaceHasItsOwnCode) {
    for (std::int32_t type : {20, 21}) {
        const auto* faces = HexahedronFaceCodes(type);
        // Stops here on null, since the loops below index the table.
        ASSERT_NE(faces, nullptr) << type;
        std::set<std::int32_t> codes;
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) codes.insert(faces[axis][side]);
        // The set drops duplicates, so six faces yield all six codes only if none repeats.
        EXPECT_EQ(codes, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6})) << type;
    }
    // A shell type has no face table.
    EXPECT_EQ(HexahedronFaceCodes(24), nullptr);
}

}  // namespace
}  // namespace kalbro::application
