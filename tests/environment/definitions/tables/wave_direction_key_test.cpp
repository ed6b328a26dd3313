// The one key of a wave direction: the angle that the direction list shows, keyed by the
// commands, finds the direction that FILE TRANSFER keyed from its angle in radians.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/wave_direction_key.h"

namespace kalbro::environment {
namespace {

TEST(WaveDirectionKey, HundredthsOfADegreeAbove36000) {
    // In single precision: -0.005 degrees is 35999.5 hundredths, which rounds away from zero.
    EXPECT_EQ(WaveDirectionKey(-0.005f), 36000);
    const std::vector<std::pair<float, std::int32_t>> cases = {{0.0f, 36000},    {90.0f, 45000},  {-30.0f, 33000},
                                                               {-45.0f, 31500},  {0.005f, 36001}, {-0.006f, 35999},
                                                               {359.99f, 71999}, {30.0f, 39000}};
    for (const auto& [degrees, key] : cases) EXPECT_EQ(WaveDirectionKey(degrees), key) << degrees;
    EXPECT_EQ(WaveDirectionKeyFromRadians(std::nanf("")), 0);
}

class DirectionKeys : public testing::DefinitionsModel {};

TEST_F(DirectionKeys, TheListedAngleKeysTheTransferredDirection) {
    const double pi = std::numbers::pi;
    std::vector<float> radians = {0.0f,
                                  static_cast<float>(pi / 2.0),
                                  static_cast<float>(-30.0 * pi / 180.0),
                                  static_cast<float>(-45.0 * pi / 180.0),
                                  0.5236f,
                                  1.0e-5f};
    // The shipped example's four headings, computed as its writer computes them.
    for (int d = 0; d < 4; ++d) radians.push_back(static_cast<float>(2.0 * pi * d / 4));
    std::vector<std::int32_t> keys;
    for (float r : radians) {
        const std::int32_t key = WaveDirectionKeyFromRadians(r);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(key);
        testing::AddDirection("FWD", key, r);
    }
    std::vector<float> angles(32, 0.0f);
    std::int32_t count = 0, overflow = 0;
    EFLFWD(32, count, angles, overflow);
    ASSERT_EQ(count, static_cast<std::int32_t>(keys.size()));
    std::vector<std::int32_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    for (std::int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(angles[static_cast<std::size_t>(i)]);
        EXPECT_EQ(WaveDirectionKey(angles[static_cast<std::size_t>(i)]), sorted[static_cast<std::size_t>(i)]);
        std::int32_t record = -1;
        WaveDirectionRecord("FWD", angles[static_cast<std::size_t>(i)], record);
        EXPECT_GT(record, 0);
    }
    std::int32_t record = 5;
    WaveDirectionRecord("FWD", 12.34f, record);
    EXPECT_EQ(record, -1);
    WaveDirectionRecord("DWD", 0.0f, record);
    EXPECT_EQ(record, -1);
}

}  // namespace
}  // namespace kalbro::environment
