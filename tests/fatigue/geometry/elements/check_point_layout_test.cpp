/*
 * Checks the layout that KBCPLY gives for a check point kind, an element type and a side: a face
 * number, an element point count, a number of check points and a list of point numbers. The tests
 * reach it through one helper that starts from fresh outputs, so no case depends on the one
 * before. Expected values come from the element catalogue, from comparing bottom with top lists,
 * or from a table of cases.
 */
#include "fatigue/geometry/elements/check_point_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "fatigue/geometry/elements/element_catalogue.h"
#include "support/text_handling.h"

namespace kf = kalbro::fatigue;

namespace {
struct Out {
    // Outputs start at -9, a value no case expects from a known type, so a -9 after the call means
    // KBCPLY left that output unwritten.
    int32_t face = -9, points = -9, checks = -9;
    std::array<int32_t, 8> list{-9, -9, -9, -9, -9, -9, -9, -9};
};
Out Layout(std::string_view kind, int32_t type, std::string_view side) {
    Out o;
    kf::KBCPLY(kind, type, o.face, side, o.points, o.checks, o.list);
    return o;
}
}  // namespace

TEST(CheckPointLayout, ElementPointCountsAgreeWithTheCatalogue) {
    for (const auto& e : kf::kElementTypes) {
        const auto o = Layout("STRS-PNT       ", e.type, "BOTH    ");
        EXPECT_EQ(o.points, e.element_points) << e.name;
    }
}

TEST(CheckPointLayout, TopListOfEachShellIsItsBottomListPlusHalfTheElementPoints) {
    // Type 24 has 10 element points, so the shift is 10 / 2 = 5 and bottom point 1 pairs with top
    // point 6.
    for (int32_t type : {24, 25, 26, 28}) {
        const auto bottom = Layout("CORN-PNT", type, "BOTTOM");
        const auto top = Layout("CORN-PNT", type, "TOP");
        EXPECT_EQ(bottom.face, 1);
        EXPECT_EQ(top.face, 2);
        EXPECT_EQ(bottom.checks, top.checks);
        for (int32_t k = 0; k < top.checks; ++k)
            EXPECT_EQ(top.list[static_cast<std::size_t>(k)],
                      bottom.list[static_cast<std::size_t>(k)] + bottom.points / 2)
                << type;
    }
}

TEST(CheckPointLayout, CasesByTypeKindAndSide) {
    struct Case {
        const char* kind;
        int32_t type;
        const char* side;
        int32_t face, points, checks;
        // Only the entries given here are compared, and an empty vector leaves the list unchecked.
        // It may run past checks (type 26 BOTTOM has 3 checks but six entries) but not past the
        // eight entries of Out::list.
        std::vector<int32_t> list_start;
    };
    const std::vector<Case> cases = {
        {"STRS-PNT", 24, "TOP", 2, 10, 4, {6, 7, 9, 10, 6, 7, 9, 10}},
        {"STRS-PNT", 26, "BOTTOM", 1, 6, 3, {1, 2, 3, 4, 5, 6}},
        {"MID-PLAN", 28, "TOP", 2, 8, 4, {1, 2, 3, 4}},
        {"MEMBRANE", 25, "BOTH", 2, 8, 3, {1, 2, 4, 5, 6, 8}},
        {"SURF-PNT", 24, "BOTH", 2, 10, 8, {1, 2, 4, 5, 6, 7, 9, 10}},
        {"CENT-STRS", 20, "BOTH", 6, 8, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"CENT-MEMB", 20, "BOTH", 6, 8, 1, {}},
        {"CENT-MIDP", 21, "TOP", 1, 8, 1, {}},
        {"CENT-SURF", 32, "BOTH", 5, 8, 2, {1, 2, 4, 5, 6, 8}},
        {"CENT-MIDP", 30, "BOTH", 5, 8, 1, {}},
        {"CENT-SURF", 24, "BOTH", 2, 10, 2, {1, 2, 4, 5}},
        {"CENT-SURF", 24, "TOP", 2, 10, 1, {1, 2, 4, 5}},
        {"CENT-STRS", 31, "BOTH", 2, 4, 1, {1, 2, 3, 4}},
        {"CORN-PNT", 31, "BOTH", 2, 4, 4, {1, 2, 3, 4}},
        {"CORN-PNT", 30, "TOP", 5, 8, 6, {1, 2, 4, 5, 6, 8}},
        {"XXCENT-STRS", 28, "BOTH", 2, 8, 2, {}},  // "CENT-" anywhere
        {"HOTSPOTS", 33, "BOTH", 2, 4, 4, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        const auto o = Layout(c.kind, c.type, c.side);
        EXPECT_EQ(o.face, c.face) << c.kind << " " << c.type << " " << c.side;
        EXPECT_EQ(o.points, c.points) << c.kind << " " << c.type;
        EXPECT_EQ(o.checks, c.checks) << c.kind << " " << c.type << " " << c.side;
        for (std::size_t k = 0; k < c.list_start.size(); ++k)
            EXPECT_EQ(o.list[k], c.list_start[k]) << c.kind << " " << c.type << " entry " << k;
    }
}

TEST(CheckPointLayout, UnknownTypesLeaveEverythingButTheFace) {
    for (int32_t type : {22, 23, 27, 29, 15, 40}) {
        const auto o = Layout("CORN-PNT", type, "BOTH");
        // The face still follows from the side: BOTH gives 2 even though the type is unknown.
        EXPECT_EQ(o.face, 2);
        EXPECT_EQ(o.points, -9);
        EXPECT_EQ(o.checks, -9);
        EXPECT_EQ(o.list[0], -9);
    }
    const auto o = Layout("CORN-PNT", 25, "BOTH");
    EXPECT_EQ(o.list[6], -9);  // a six-entry list leaves the rest
}

TEST(CheckPointLayout, KindsAndSides) {
    int centre = 0;
    for (const auto& k : kf::kCheckPointKinds) centre += kf::IsCentreKind(k.kind) ? 1 : 0;
    EXPECT_EQ(centre, 4);  // CENT-STRS, CENT-SURF, CENT-MIDP, CENT-MEMB
    // Trailing blanks do not count in the comparison, but one extra letter does.
    EXPECT_TRUE(kalbro::support::SameText("MID-PLAN       ", "MID-PLAN"));
    EXPECT_FALSE(kalbro::support::SameText("MID-PLANE", "MID-PLAN"));
    // Pins the order of the table as well as the text, because the entry is reached by index.
    EXPECT_EQ(kf::kCheckPointKinds[9].description, "At element centroid point, membrane stresses");
}
