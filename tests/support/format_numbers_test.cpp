// The rounding of a value to a number of significant digits without its whole decimal
// expansion gives the digits of the exact expansion rounded with ties away from zero, digit for
// digit: on exact ties at every digit count, signed zeros, the float extremes and subnormals, and
// on many values of every magnitude. Fw.d from the correctly rounded fixed form is Fw.d from the
// exact expansion, and Ew.d from the correctly rounded digits is Ew.d the general way, byte for
// byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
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

// Fw.d from the correctly rounded fixed form against Fw.d from the whole exact expansion, byte for
// byte, at every width from 0 (as many columns as needed) to 24 and 0 to 12 decimals.
void ExpectFixedAsExact(double value, int widest = 24, int most_decimals = 12) {
    for (int w = 0; w <= widest; ++w) {
        for (int d = 0; d <= most_decimals; ++d) {
            ASSERT_EQ(FieldF(value, w, d), FieldFExact(value, w, d)) << std::hexfloat << value << " F" << w << "." << d;
        }
    }
}

TEST(FixedField, EqualsTheExactExpansionRounded) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> chosen = {
        // Zero and minus zero, and values that round to zero of either sign.
        0.0, -0.0, 1e-7, -1e-7, 0.0004, -0.0004, 0.0006f, -0.0006f,
        // Exact binary ties at some decimals: away from zero, both signs.
        0.5, -0.5, 2.5, -2.5, 0.125, -0.125, 0.375, 0.3125, -0.3125, 0.0625, 1.0 / 1024.0, 999999.5, 12345678.5,
        // Carries that widen the field or overflow it.
        9.995f, 9.995, 9.9999, -9.9999, 99.9995f, 0.9995f, 0.99996f, 999.9996f, 9999999.0f, 99999.99f, -99999.99f,
        // Values too wide for the narrow fields (asterisks), tiny and huge ones.
        123456.789f, -123456.789f, 1.0e10f, 1e-30f, -1e-30f, 1e-40f, tiny, -tiny, std::numeric_limits<float>::min(),
        3.4e38f, -3.4e38f, std::numeric_limits<float>::max(), 1.7976931348623157e308, 5e-324,
        // The print's values: usages, lives, coordinates, thicknesses, factors.
        0.95f, 1.0, 10.0, 12.5f, 0.0123f, 1.5e8f, 20.0f / 0.7f, 200.0f * 37.0f, -1234.5678f, 1.12345f, 0.012345f,
        // Undefined and infinite values as the edit writes them.
        std::numeric_limits<double>::quiet_NaN(), inf, -inf};
    for (const double v : chosen) ExpectFixedAsExact(v);
}

TEST(FixedField, EqualsTheExactExpansionRoundedNextToEveryTie) {
    // The binary values nearest to k + 1/2 units of the last decimal (most of them not ties:
    // they round by their excess), and the exact ties among them.
    for (int d = 0; d <= 6; ++d) {
        const double unit = std::pow(10.0, -d);
        for (int k = -2000; k <= 2000; k += 13) {
            const double half = (k + 0.5) * unit;
            const float f = static_cast<float>(half);
            for (const double v :
                 {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9), static_cast<double>(f),
                  static_cast<double>(std::nextafter(f, 0.0f)), static_cast<double>(std::nextafter(f, 1e9f))}) {
                for (int w : {0, 6, 9, 11, 13}) {
                    for (int dd = std::max(0, d - 1); dd <= d + 1; ++dd)
                        ASSERT_EQ(FieldF(v, w, dd), FieldFExact(v, w, dd))
                            << std::hexfloat << v << " F" << w << "." << dd;
                }
            }
        }
    }
    // Multiples of powers of two: ties exactly at some number of decimals.
    for (int i = 1; i < 700; ++i) {
        for (const double v : {i / 2.0, -i / 4.0, i / 8.0, i / 1024.0, i * 0.125e-3, -i / 65536.0})
            ExpectFixedAsExact(v, 13, 10);
    }
}

TEST(FixedField, EqualsTheExactExpansionRoundedOnManyValues) {
    std::mt19937 random(20270102u);
    // Every width and decimals the prints use, and a few others.
    const std::vector<std::pair<int, int>> fields = {{9, 5},  {9, 4}, {11, 5}, {7, 3}, {10, 3}, {10, 4}, {8, 2},
                                                     {12, 4}, {6, 1}, {10, 0}, {0, 3}, {15, 8}, {24, 12}};
    auto check = [&fields](double v) {
        for (const auto& [w, d] : fields)
            ASSERT_EQ(FieldF(v, w, d), FieldFExact(v, w, d)) << std::hexfloat << v << " F" << w << "." << d;
    };
    for (int tested = 0; tested < 5000;) {
        // Any float bit pattern, and floats of the magnitudes the prints meet.
        const float any = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(any)) continue;
        check(any);
        const float scale = std::ldexp(1.0f, static_cast<int>(random() % 48) - 24);
        const float near = scale * static_cast<float>(static_cast<std::int32_t>(random() % 2000001) - 1000000) / 1e3f;
        check(near);
        check(std::bit_cast<double>((static_cast<std::uint64_t>(random()) << 32) | random()));
        ++tested;
    }
}

// Ew.d and Ew.dEe from the correctly rounded digits against the general way through the rounded
// Decimal, byte for byte: every width to 24, 0 to 12 decimals, the exponent widths, the scale
// factors -1 to 2 and both letters.
void ExpectExponentAsGeneral(double value, int widest = 24) {
    for (int w = 0; w <= widest; ++w) {
        for (int d = 0; d <= 12; ++d) {
            for (int e : {-1, 0, 1, 2, 3}) {
                for (int scale : {-1, 0, 1, 2}) {
                    for (char letter : {'E', 'D'}) {
                        ASSERT_EQ(FieldE(value, w, d, e, scale, letter), FieldEGeneral(value, w, d, e, scale, letter))
                            << std::hexfloat << value << " " << scale << "P" << letter << w << "." << d << "E" << e;
                    }
                }
            }
        }
    }
}

TEST(ExponentField, EqualsTheGeneralWay) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> chosen = {0.0, -0.0, 0.125, -0.125, 125.0, 1250000.0, 2.5, -2.5, 0.5, 9.5, 99.5, 0.3125,
                                        // Carries into the next power of ten, both signs.
                                        9.995f, 9.9995, -9.9995, 0.99995f, 99999.5f, 999.96f,
                                        // Exponents of one, two and three digits and beyond, tiny and huge values.
                                        1e-9, 1e9f, 1.5e8f, 1e-30f, -1e-30f, 1e-40f, tiny, -tiny, 3.4e38f, -3.4e38f,
                                        1e100, 1e-100, 1e200, 1e-200, 1.7976931348623157e308, 5e-324,
                                        // The print's values.
                                        0.95f, 20.0f / 0.7f, 1.0e8f + 12345.0f, 1.23456789e-3f, -1234.5678f,
                                        std::numeric_limits<double>::quiet_NaN(), inf, -inf};
    for (const double v : chosen) ExpectExponentAsGeneral(v);
}

TEST(ExponentField, EqualsTheGeneralWayOnManyValues) {
    std::mt19937 random(20270103u);
    for (int tested = 0; tested < 40;) {
        const float any = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(any)) continue;
        ExpectExponentAsGeneral(any, 14);
        // A double of any mantissa within the exponents of the prints' values (the extremes are
        // among the chosen values above).
        const double mantissa =
            1.0 + static_cast<double>(random()) / 4294967296.0 + static_cast<double>(random()) * 0x1p-64;
        const double any_double =
            std::ldexp(random() % 2 != 0 ? -mantissa : mantissa, static_cast<int>(random() % 241) - 120);
        ExpectExponentAsGeneral(any_double, 14);
        ++tested;
    }
    // Halves and quarters: exact ties at some digit count.
    for (int i = 1; i < 40; ++i) {
        ExpectExponentAsGeneral(i / 2.0, 12);
        ExpectExponentAsGeneral(-i / 4.0, 12);
        ExpectExponentAsGeneral(i * 0.125e-3f, 12);
    }
}

}  // namespace
}  // namespace kalbro::support::format_detail
