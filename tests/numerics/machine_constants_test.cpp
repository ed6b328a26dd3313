// Machine constants.
#include "numerics/machine_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/program_end.h"

namespace kf = kalbro::numerics;

// Checks the tables of floating-point and integer machine constants, which are read by an index
// starting at 1. Powers of two are compared exactly in single precision, while double precision
// allows a small tolerance. An index outside the table gives 0 from RMCONS, but ends the program
// in I1MACH.
TEST(MachineConstants, SinglePrecisionPowersOfTwo) {
    EXPECT_EQ(kf::RMCONS(2), std::ldexp(1.0f, 127));
    EXPECT_EQ(kf::RMCONS(3), std::ldexp(1.0f, -24));
    EXPECT_EQ(kf::RMCONS(4), std::ldexp(1.0f, -23));
    EXPECT_EQ(kf::RMCONS(4), std::numeric_limits<float>::epsilon());
    // The smallest magnitude is kept as its literal, one ulp above 2^-126.
    EXPECT_EQ(kf::RMCONS(1), std::nextafter(std::ldexp(1.0f, -126), 1.0f));
    EXPECT_FLOAT_EQ(kf::RMCONS(5), 0.30103f);
    EXPECT_EQ(kf::RMCONS(0), 0.0f);
    EXPECT_EQ(kf::RMCONS(6), 0.0f);
}

TEST(MachineConstants, DoublePrecision) {
    // The tolerance is absolute: 1e-30 against about 1.1e-16 still demands some 14 matching
    // digits.
    EXPECT_NEAR(kf::DMCONS(3), std::ldexp(1.0, -53), 1e-30);
    EXPECT_NEAR(kf::DMCONS(4), std::ldexp(1.0, -52), 1e-30);
    EXPECT_NEAR(kf::DMCONS(5), std::log10(2.0), 1e-16);
    EXPECT_GT(kf::DMCONS(1), 0.0);
    EXPECT_LT(kf::DMCONS(1), 2.3e-308);
    EXPECT_TRUE(std::isfinite(kf::DMCONS(2)));
}

TEST(MachineConstants, IntegerTable) {
    const int32_t expected[16] = {5, 6, 7, 6, 32, 4, 2, 31, 2147483647, 2, 24, -127, 127, 56, -127, 127};
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(kf::I1MACH(i), expected[i - 1]) << i;
    EXPECT_EQ(kf::I1MACH(9), std::numeric_limits<int32_t>::max());
}

TEST(MachineConstants, IndexOutOfBoundsEndsWithOne) {
    for (int32_t bad : {0, 17}) {
        // The call ends the program, so it runs through a helper that hands back the exit status
        // and the printed text for comparison.
        const auto end = kalbro::testing_support::RunToProgramEnd([bad] { (void)kf::I1MACH(bad); });
        EXPECT_EQ(end.exit_code, 1) << bad;
        EXPECT_EQ(end.stdout_text, "1ERROR    1 IN I1MACH - I OUT OF BOUNDS\n") << bad;
    }
}
