/*
 * Drives KBHACT call by call and checks which element, hotspot and ordinal each answer gives, how
 * the walk ends and which message a failed walk leaves. The caller's member, hot and ordinal go
 * into every call as the previous one left them, while the point index and the element name travel
 * through the run state. The fixture therefore resets the walk and clears the messages before each
 * test. Hotspots are stored first, then Walk collects the answers as Step records for the checks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "check_model.h"
#include "database/database_records.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

// One answer of the walk.
struct Step {
    std::int32_t member;
    std::int32_t hot;
    std::int32_t ordinal;
    std::int32_t selector;
    std::int32_t status;
    std::string element;
};

class HotspotWalk : public CheckModel {
protected:
    // The base set-up runs first, since the members are added to the model it prepares. Names are
    // right-aligned in 8 characters, which holds for the one-digit numbers 1 to 9 used here.
    void SetUp() override {
        CheckModel::SetUp();
        HotspotWalkReset();
        for (int k = 1; k <= 9; ++k) members.push_back(Member(support::PadBlank("", 7) + std::to_string(k), 24));
        et::Messages::Clear();
    }
    static std::string Element(int k) { return support::PadBlank("", 7) + std::to_string(k); }
    // Hotspot n on elements 3n-2, 3n-1, 3n.
    static std::int32_t Spot(int n, const std::string& status) {
        return Hotspot("HS" + std::to_string(n), status, Element(3 * n - 2), Element(3 * n - 1), Element(3 * n));
    }
    // calls answers of the walk from a new start; resetSelector puts the point index back to 1
    // before every call.
    static std::vector<Step> Walk(int calls, bool resetSelector = false) {
        // Member -1 marks a new start. A call that returns a non-zero status is still recorded
        // before the loop stops, so a failed walk gives fewer steps than calls.
        std::vector<Step> steps;
        std::int32_t member = -1, hot = 0, ordinal = 0;
        for (int c = 0; c < calls; ++c) {
            if (resetSelector) TheRunState().HotspotSelector = 1;
            std::string name;
            std::int32_t status = 0;
            KBHACT(member, name, hot, ordinal, status);
            // The selector is read after the call, so it already names the next point. The name is
            // copied because the next call writes the same run state.
            steps.push_back({member, hot, ordinal, TheRunState().HotspotSelector, status,
                             std::string(support::TrimBlank(TheRunState().HotspotName))});
            if (status != 0) break;
        }
        return steps;
    }
    std::vector<std::int32_t> members;
};

TEST_F(HotspotWalk, ActiveHotspotsPointByPoint) {
    const std::int32_t h1 = Spot(1, "ACTIVE"), h2 = Spot(2, "INACTIVE"), h3 = Spot(3, "ACTIVE");
    (void)h2;
    const std::vector<Step> steps = Walk(7);
    ASSERT_EQ(steps.size(), 7u);
    // The selector runs 2, 3 and back to 1 once the third point is given. The ordinal counts
    // walked hotspots only: HS3 gets 2 because HS2 is inactive, and its elements 7 to 9 are
    // members[6] to members[8].
    const Step expected[] = {
        {members[0], h1, 1, 2, 0, "1"}, {members[1], h1, 1, 3, 0, "2"}, {members[2], h1, 1, 1, 0, "3"},
        {members[6], h3, 2, 2, 0, "7"}, {members[7], h3, 2, 3, 0, "8"}, {members[8], h3, 2, 1, 0, "9"},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(steps[i].member, expected[i].member) << i;
        EXPECT_EQ(steps[i].hot, expected[i].hot) << i;
        EXPECT_EQ(steps[i].ordinal, expected[i].ordinal) << i;
        EXPECT_EQ(steps[i].selector, expected[i].selector) << i;
        EXPECT_EQ(steps[i].status, 0) << i;
        EXPECT_EQ(steps[i].element, expected[i].element) << i;
    }
    EXPECT_EQ(steps[6].member, -1);
    EXPECT_EQ(steps[6].hot, -1);
    EXPECT_EQ(steps[6].ordinal, 0);
    EXPECT_EQ(steps[6].selector, 1);
    EXPECT_EQ(steps[6].status, 0);
    EXPECT_EQ(HotspotWalkActiveCount(), 2);
    // A new walk starts over.
    EXPECT_EQ(Walk(1)[0].hot, h1);
}

TEST_F(HotspotWalk, StatusWords) {
    struct Case {
        const char* what;
        std::vector<std::string> statuses;
        std::size_t points;  // points walked before the end
        std::string message;
    };
    const Case cases[] = {
        {"another word is walked but needs an active one", {"PENDING", "ACTIVE"}, 6, ""},
        {"another word is not active", {"PENDING", "INACTIVE"}, 0, "NO Hotpots are active!!!"},
        {"none active", {"INACTIVE", "INACTIVE"}, 0, "NO Hotpots are active!!!"},
        {"no hotspot", {}, 0, "NO Hotpots are present!!!"},
    };
    for (const Case& c : cases) {
        // Hotspots of the previous case are removed first; a leftover ACTIVE one would keep the
        // later cases from reaching their messages.
        std::int32_t table = 0;
        Field("HOT.NME", table);
        for (std::int32_t r : RecordsOf("HOT.NME")) {
            std::int32_t st = 0;
            kd::DSRECD(table, r, st);
        }
        HotspotWalkReset();
        et::Messages::Clear();
        for (std::size_t k = 0; k < c.statuses.size(); ++k) Spot(static_cast<int>(k) + 1, c.statuses[k]);
        // Two walked hotspots give 2 x 3 = 6 points, so answer 6 (from 0) is the end with member
        // -1. The eighth call passes that -1 back in, as a new start does, and must again give
        // status 0.
        const std::vector<Step> steps = Walk(8);
        if (c.message.empty()) {
            ASSERT_EQ(steps.size(), 8u) << c.what;
            for (std::size_t i = 0; i < c.points; ++i) EXPECT_NE(steps[i].member, -1) << c.what << i;
            EXPECT_EQ(steps[c.points].member, -1) << c.what;
            EXPECT_EQ(steps.back().status, 0) << c.what;
        } else {
            ASSERT_EQ(steps.size(), 1u) << c.what;
            EXPECT_EQ(steps[0].status, -1) << c.what;
            EXPECT_TRUE(et::Messages::Has("Cannot Execute Hotspot Fatigue Check. " + c.message)) << Printed();
        }
    }
}

TEST_F(HotspotWalk, PointIndexResetGivesTheFirstReadOutPointOfEachHotspot) {
    const std::int32_t h1 = Spot(1, "ACTIVE");
    Spot(2, "INACTIVE");
    const std::int32_t h3 = Spot(3, "ACTIVE");
    // With the index back at 1 the walk leaves the current hotspot after one point: HS1 gives
    // element 1, HS3 gives element 7, and the third call ends the walk.
    const std::vector<Step> steps = Walk(3, true);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].hot, h1);
    EXPECT_EQ(steps[0].member, members[0]);
    EXPECT_EQ(steps[1].hot, h3);
    EXPECT_EQ(steps[1].member, members[6]);
    EXPECT_EQ(steps[1].ordinal, 2);
    EXPECT_EQ(steps[2].member, -1);
}

TEST_F(HotspotWalk, AnElementThatIsNotInTheModelEndsTheWalkWithItsLine) {
    Hotspot("HS1", "ACTIVE", Element(1), "     404", Element(3));
    const std::vector<Step> steps = Walk(3);
    // The first point is answered normally; the second fails with -2, which stops Walk before its
    // third call.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].member, -1);
    EXPECT_EQ(steps[1].status, -2);
    EXPECT_TRUE(et::Messages::Has("Hotspot HS1             point t3/2: element      404 is not in the model."))
        << Printed();
}

}  // namespace
}  // namespace kalbro::fatigue::test
