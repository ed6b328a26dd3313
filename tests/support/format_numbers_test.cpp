// The rounding of a value to a number of significant digits without its whole decimal
// expansion gives the digits of the exact expansion rounded with ties away from zero, digit for
// digit: on exact ties at every digit count, signed zeros, the float extremes and subnormals, and
// on many values of every magnitude.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/format_numbers.h"

namespace kalbro::support::format_detail {
namespace {

void ExpectSameAsExact(double value) {
    const Decimal exact = ExactDecimal(value);
    for (int count = 0; count <= 18; ++count) {
        const Decimal want = RoundSignificant(exact, count);
        const Decimal got = RoundedSignificant(value, count);
        ASSERT_EQ(got.digits, want.digits) << value << " count " << count;
        ASSERT_EQ(got.exponent, want.exponent) << value << " count " << count;
        ASSERT_EQ(got.negative, want.negative) << value << " count " << count;
    }
}

TEST(RoundedSignificant, EqualsTheExactExpansionRounded) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<double> chosen = {0.0,
                                        -0.0,
                                        125.0,
                                        -125.0,
                                        0.125,
                                        2.5,
                                        0.5,
                                        9.5,
                                        99.5,
                                        0.3125,
                                        1250000.0,
                                        1.25e2,
                                        -0.31f,
                                        1e-30f,
                                        3.4e38f,
                                        -3.4e38f,
                                        1e-40f,
                                        tiny,
                                        -tiny,
                                        std::numeric_limits<float>::min(),
                                        std::numeric_limits<float>::max(),
                                        9.995f,
                                        0.95f,
                                        1.0,
                                        10.0,
                                        1e10,
                                        1e-10f,
                                        999999.5,
                                        0.0625,
                                        1.0 / 1024.0,
                                        5e-324,
                                        1.7976931348623157e308,
                                        std::ldexp(1.0, 127) * 1.5,
                                        12345678.5,
                                        2.5e-5f};
    for (const double v : chosen) ExpectSameAsExact(v);
}

TEST(RoundedSignificant, EqualsTheExactExpansionRoundedOnManyFloats) {
    std::mt19937 random(20270101u);
    int tested = 0;
    while (tested < 20000) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(f)) continue;
        ExpectSameAsExact(f);
        ++tested;
    }
    // Halves and quarters of small integers: exact ties at some digit count.
    for (int i = 1; i < 4000; ++i) {
        ExpectSameAsExact(i / 2.0);
        ExpectSameAsExact(i / 4.0);
        ExpectSameAsExact(i * 0.125e-3f);
    }
}

TEST(RoundedSignificant, ExactTiesGoAwayFromZeroInTheEFields) {
    struct Case {
        double value;
        int w, d, scale;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.125, 8, 1, 1, " 1.3E-01"},       {-0.125, 8, 1, 1, "-1.3E-01"},
        {125.0, 8, 1, 1, " 1.3E+02"},       {1250000.0, 8, 1, 1, " 1.3E+06"},
        {2.5, 7, 0, 1, " 3.E+00"},          {1.25e2, 11, 4, 1, " 1.2500E+02"},
        {0.0, 12, 4, 1, "  0.0000E+00"},    {-0.0, 12, 4, 1, " -0.0000E+00"},
        {1e-40f, 12, 4, 1, "  9.9999E-41"}, {3.4e38f, 16, 8, 1, "  3.39999995E+38"},
        {-0.31f, 12, 4, 1, " -3.1000E-01"},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldE(c.value, c.w, c.d, -1, c.scale, 'E'), c.text) << c.value;
}

}  // namespace
}  // namespace kalbro::support::format_detail
