/*
 * Runs the direction key, the conversion of a float word to an integer and the external load list
 * through cases at the edges of their rules. The first two are tables of inputs and expected
 * results. The third works on a list that outlives the test, so it empties the list at both ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "application/shell/transfer/load_case_transfer.h"
#include "application/shell/transfer/wave_direction_transfer.h"
#include "fatigue/results/application_state.h"

namespace kalbro::application {
namespace {

TEST(DirectionKey, IsHundredthsOfADegreeAbove36000) {
    constexpr float pi = std::numbers::pi_v<float>;
    // Half pi is 90 degrees or 9000 hundredths, hence 36000 + 9000 = 45000. Negative angles are
    // not wrapped: -90 degrees gives 27000, 270 gives 63000. The two tiny angles show the
    // rounding, 0.6 hundredths to 1 and 0.4 to 0.
    const struct {
        float radians;
        std::int32_t key;
    } cases[] = {
        {0.0f, 36000},
        {pi / 2.0f, 45000},
        {pi, 54000},
        {-pi / 2.0f, 27000},
        {3.0f * pi / 2.0f, 63000},
        {0.006f / 57.295776f, 36001},
        {0.004f / 57.295776f, 36000},
        {pi / 4.0f, 40500},
    };
    for (const auto& c : cases) EXPECT_EQ(DirectionKey(c.radians), c.key) << c.radians;
}

TEST(RecordInteger, RoundsFiniteWordsWithin32BitsAndRefusesTheRest) {
    // Halves go away from zero. A signed 32-bit integer ends at 2147483647, so 3.0e9 is refused
    // like NaN and the infinities; value is not compared in those rows.
    const struct {
        float word;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {2.0f, true, 2},       {2.5f, true, 3},     {-2.5f, true, -3},         {1.0e9f, true, 1000000000},
        {3.0e9f, false, 0},    {-3.0e9f, false, 0}, {std::nanf(""), false, 0}, {INFINITY, false, 0},
        {-INFINITY, false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t v = 0;
        EXPECT_EQ(RecordInteger(c.word, v), c.ok) << c.word;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.word;
        }
    }
}

TEST(ExternalLoadList, KeepsOnlyLoadsWithTheirFirstThreeSlotsFilled) {
    KBXLFR();
    const std::array<std::int32_t, 1> id{7};
    const std::array<float, 1> value{2.5f};
    // Load 10: slots 1, 2, 3 and 6; load 11: slots 1 and 3; load 12: slot 7 only (ignored).
    for (std::int32_t slot : {1, 2, 3, 6}) KBXLAD(10, slot, id, value);
    for (std::int32_t slot : {1, 3}) KBXLAD(11, slot, id, value);
    KBXLAD(12, 7, id, value);
    // Load 11 is still listed here and goes only when KBXLPG finds its slot 2 empty.
    ASSERT_EQ(fatigue::ExternalLoadList().size(), 2u);
    EXPECT_TRUE(KBXLPG());
    ASSERT_EQ(fatigue::ExternalLoadList().size(), 1u);
    const fatigue::ExternalLoadNode& node = fatigue::ExternalLoadList()[0];
    EXPECT_EQ(node.load, 10);
    // Slot s sits at index s - 1 and holds its own number, or 0 where nothing was added.
    EXPECT_EQ(node.slots, (std::array<std::int32_t, 6>{1, 2, 3, 0, 0, 6}));
    EXPECT_FLOAT_EQ(node.values[5], 2.5f);
    EXPECT_FLOAT_EQ(node.identifiers[0], 7.0f);
    EXPECT_EQ(node.name, std::string(15, ' '));
    KBXLFR();
    EXPECT_TRUE(fatigue::ExternalLoadList().empty());
    EXPECT_FALSE(KBXLPG());
}

}  // namespace
}  // namespace kalbro::application
