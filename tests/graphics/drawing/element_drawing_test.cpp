#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "graphics/drawing/element_drawing.h"

namespace kalbro::graphics::drawing {
namespace {

TEST(StripPositions, EndFractionsAndContinuity) {
    struct Case {
        float length;
        float radius;
        float fraction;
    };
    const Case cases[] = {{3.0F, 1.0F, 0.45F},
                          {1.0F, 1.0F, 0.45F},
                          {4.0F, 1.0F, 0.7F - 4.0F / 12.0F},
                          {6.0F, 1.0F, 0.2F},
                          {60.0F, 2.0F, 0.2F}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DWLSTR(1, c.length, c.radius), c.fraction) << c.length;
        EXPECT_FLOAT_EQ(DWLSTR(2, 0.0F), 0.0F);
        EXPECT_FLOAT_EQ(DWLSTR(2, 1.0F), c.length);
        // No jump where the three laws meet.
        for (float t : {0.45F, 0.55F}) {
            EXPECT_NEAR(DWLSTR(2, t - 1e-4F), DWLSTR(2, t + 1e-4F), 2e-3F * c.length) << c.length << " at " << t;
        }
        EXPECT_NEAR(DWLSTR(2, 0.45F), c.fraction * c.length, 1e-4F * c.length);
        EXPECT_NEAR(DWLSTR(2, 0.55F), (1.0F - c.fraction) * c.length, 1e-4F * c.length);
    }
    // A stubby member has equal strips.
    DWLSTR(1, 2.0F, 1.0F);
    for (int k = 0; k <= 10; ++k)
        EXPECT_NEAR(DWLSTR(2, static_cast<float>(k) / 10.0F), 0.2F * static_cast<float>(k), 1e-5F);
}

TEST(PickNames, NumbersRoundTripThroughTheirNameWords) {
    constexpr std::int64_t kBase = 3999;
    for (std::int32_t number : {0, 1, 3998, 3999, 4000, 123456, 15000000}) {
        // One word carries number + 1; two words and three words carry it in base 3999 offset by 4000.
        const std::array<std::int32_t, 1> one{number + 1};
        EXPECT_EQ(DecodePickName(101, one, 1), number);
        const std::int64_t shifted = number + 4000;
        const std::array<std::int32_t, 2> two{static_cast<std::int32_t>(shifted / kBase),
                                              static_cast<std::int32_t>(shifted % kBase)};
        EXPECT_EQ(DecodePickName(101, two, 2), number);
        const std::array<std::int32_t, 3> three{static_cast<std::int32_t>(shifted / (kBase * kBase)),
                                                static_cast<std::int32_t>((shifted / kBase) % kBase),
                                                static_cast<std::int32_t>(shifted % kBase)};
        EXPECT_EQ(DecodePickName(101, three, 3), number);
    }
    const std::array<std::int32_t, 2> other{77, 5};
    EXPECT_EQ(DecodePickName(3, other, 2), 77);
    EXPECT_EQ(DecodePickName(0, other, 2), 0);
    EXPECT_EQ(DecodePickName(101, other, 0), 0);
}

TEST(Members, ZeroRadiusOrLengthDrawsNothing) {
    const std::array<float, 3> a{0, 0, 0}, b{1, 0, 0}, up{0, 0, 1};
    std::int32_t status = 0;
    DWDTUB(7, a, b, up, 0.0F, status);
    EXPECT_EQ(status, -3);
    DWDCON(7, a, b, up, 1.0F, -1.0F, status);
    EXPECT_EQ(status, -3);
    DWDTUB(7, a, a, up, 1.0F, status);
    EXPECT_EQ(status, -2);
}

}  // namespace
}  // namespace kalbro::graphics::drawing
