// Matrix, vector and sorting routines.
#include "numerics/matrix_library.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace kf = kalbro::numerics;

namespace {

// Exercises sorting, matrix and vector routines on small inputs whose results can be worked out by
// hand. Matrices are flat arrays stored column by column, so element (i, j) of a matrix with n
// rows sits at i + n * j. Many routines return a status, 0 for success and kShortArray when an
// array is too small for the given dimensions. Outputs are often preset to odd values, which shows
// whether a call wrote to them or left them alone.
struct OrderCase {
    int32_t n;
    std::vector<float> values;
    std::vector<int32_t> expected;
};

// The result holds positions counted from 1, not sorted values, and the sign of n selects the
// direction. For {3, 1, 2, 1} ascending gives 2, 4, 3, 1, with the equal values in input order;
// descending is the exact reverse, so ties come out backwards.
TEST(MatrixLibrary, OrderingTable) {
    const std::vector<OrderCase> cases = {
        {4, {3, 1, 2, 1}, {2, 4, 3, 1}},       {-4, {3, 1, 2, 1}, {1, 3, 4, 2}}, {1, {7}, {1}},
        {5, {5, 4, 3, 2, 1}, {5, 4, 3, 2, 1}}, {3, {2, 2, 2}, {1, 2, 3}},        {-3, {2, 2, 2}, {3, 2, 1}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> index(c.values.size(), -9);
        EXPECT_EQ(kf::MXORDR(c.n, c.values, index), 0);
        EXPECT_EQ(index, c.expected) << "n = " << c.n;
    }
    std::vector<int32_t> untouched = {-9};
    EXPECT_EQ(kf::MXORDR(0, std::vector<float>{}, untouched), 0);
    EXPECT_EQ(untouched[0], -9);
    std::vector<float> three = {1, 2, 3};
    std::vector<int32_t> two(2);
    // The values fit, but the index array has two entries for n = 3.
    EXPECT_EQ(kf::MXORDR(3, three, two), kf::kShortArray);
}

TEST(MatrixLibrary, RadixSortCarriesCompanions) {
    // The two keys of 3 carry companions 2 and 4, which must stay in that order: the sort is
    // stable.
    std::vector<int32_t> keys = {17, 3, 16, 3}, comp = {1, 2, 3, 4}, w1(4), w2(4);
    EXPECT_EQ(kf::MXRSRT(4, keys, comp, w1, w2), 0);
    EXPECT_EQ(keys, (std::vector<int32_t>{3, 3, 16, 17}));
    EXPECT_EQ(comp, (std::vector<int32_t>{2, 4, 3, 1}));

    std::vector<int32_t> bad = {5, -1, 2}, bc = {1, 2, 3}, b1(3), b2(3);
    // A negative key is refused before anything moves, so keys and companions both keep their
    // input order.
    EXPECT_EQ(kf::MXRSRT(3, bad, bc, b1, b2), -1);
    EXPECT_EQ(bad, (std::vector<int32_t>{5, -1, 2}));
    EXPECT_EQ(bc, (std::vector<int32_t>{1, 2, 3}));

    // One pass only (all keys below 16) and many passes (large keys).
    std::vector<int32_t> k1 = {9, 0, 15, 9}, c1 = {1, 2, 3, 4}, x1(4), x2(4);
    EXPECT_EQ(kf::MXRSRT(4, k1, c1, x1, x2), 0);
    EXPECT_EQ(k1, (std::vector<int32_t>{0, 9, 9, 15}));
    EXPECT_EQ(c1, (std::vector<int32_t>{2, 1, 4, 3}));
    // 65535 and 65536 differ in every one of their low five hex digits, and the largest int32_t
    // needs the high digits too. Its two copies again keep companions 1 and 5 in order.
    std::vector<int32_t> k2 = {2147483647, 0, 65536, 65535, 2147483647}, c2 = {1, 2, 3, 4, 5}, y1(5), y2(5);
    EXPECT_EQ(kf::MXRSRT(5, k2, c2, y1, y2), 0);
    EXPECT_EQ(k2, (std::vector<int32_t>{0, 65535, 65536, 2147483647, 2147483647}));
    EXPECT_EQ(c2, (std::vector<int32_t>{2, 4, 3, 1, 5}));
}

TEST(MatrixLibrary, InverseOfFourByFour) {
    const std::vector<float> a = {4, 1, 0, 2, 1, 5, 1, 0, 0, 2, 6, 1, 1, 0, 1, 3};
    // The work array is n * (n + 2) long, 24 here and 15 for n = 3 in the next test.
    std::vector<float> inv(16), work(4 * 6), prod(16);
    std::vector<int32_t> perm(4);
    ASSERT_EQ(kf::MXINVS(a, 4, inv, work, perm), 0);
    ASSERT_EQ(kf::MXMULT(a, inv, prod, 4, 4, 4), 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(prod[i + 4 * j], i == j ? 1.0f : 0.0f, 2e-6f) << i << "," << j;
}

TEST(MatrixLibrary, InverseEdgeCases) {
    // Zero column: singular.
    const std::vector<float> zc = {1, 2, 3, 0, 0, 0, 4, 5, 7};
    // The fill of 42 shows that a singular matrix leaves the first entry of inv unwritten.
    std::vector<float> inv(9, 42.0f), work(15);
    std::vector<int32_t> perm(3);
    EXPECT_EQ(kf::MXINVS(zc, 3, inv, work, perm), -2);
    EXPECT_EQ(inv[0], 42.0f);
    // Permutation matrix: the inverse is its transpose.
    const std::vector<float> p = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    // The first diagonal element is 0, so elimination works only with an exchange of rows. With
    // nothing but zeros and ones the result can be compared exactly.
    ASSERT_EQ(kf::MXINVS(p, 3, inv, work, perm), 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(inv[i + 3 * j], p[j + 3 * i]);
    EXPECT_EQ(kf::MXINVS(p, 0, inv, work, perm), -1);
    std::vector<float> small_work(10);
    EXPECT_EQ(kf::MXINVS(p, 3, inv, small_work, perm), kf::kShortArray);
}

TEST(MatrixLibrary, LineDistanceAndProjection) {
    const std::array<float, 3> x = {3, 4, 0}, p = {0, 0, 0};
    std::array<float, 3> foot{};
    float dist = -1, t = -1;
    // Both points of the line coincide, so there is no direction to divide by; t is 0 and the
    // distance is that to the point, sqrt(9 + 16) = 5.
    EXPECT_EQ(kf::MXLDST(x, p, p, 3, foot, dist, t), 0);
    EXPECT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(dist, 5.0f);  // not squared
    const std::array<float, 3> p2 = {10, 0, 0};
    // t is the fraction of the way from p to p2: the foot at x = 3 on a length of 10 gives 0.3.
    EXPECT_EQ(kf::MXLDST(x, p, p2, 3, foot, dist, t), 0);
    EXPECT_FLOAT_EQ(t, 0.3f);
    EXPECT_FLOAT_EQ(foot[0], 3.0f);
    EXPECT_FLOAT_EQ(dist, 4.0f);

    // Plane 2z = 4 (normal not of unit length): the point (1, 1, 5) is 3 above.
    const std::array<float, 4> plane = {0, 0, 2, 4};
    const std::array<float, 3> q = {1, 1, 5};
    float side = 0;
    // The normal's length must be divided out: (2 * 5 - 4) / 2 = 3. The distance is reported
    // without sign, and side tells which half-space the point is in.
    EXPECT_EQ(kf::MXPROJ(q, plane, 3, foot, dist, side), 0);
    EXPECT_FLOAT_EQ(foot[2], 2.0f);
    EXPECT_FLOAT_EQ(dist, 3.0f);
    EXPECT_EQ(side, 1.0f);
    const std::array<float, 3> below = {1, 1, -1};
    EXPECT_EQ(kf::MXPROJ(below, plane, 3, foot, dist, side), 0);
    EXPECT_EQ(side, -1.0f);
    EXPECT_FLOAT_EQ(dist, 3.0f);
}

TEST(MatrixLibrary, VectorRoutines) {
    std::vector<float> v = {3, 0, 4};
    EXPECT_EQ(kf::MXNORM(v, 3, v), 0);  // in place
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[2], 0.8f);
    std::vector<float> z = {0, 0, 0}, zo = {7, 7, 7};
    // A zero vector has no direction; it comes back as zeros with status 0 instead of a division
    // by zero.
    EXPECT_EQ(kf::MXNORM(z, 3, zo), 0);
    EXPECT_EQ(zo, z);
    const std::vector<float> empty;
    EXPECT_EQ(kf::MXDIST(0, empty, empty), 0.0f);
    float sum = 9;
    // An empty product must overwrite the preset 9 with 0.
    kf::MXDOTP(empty, empty, 0, sum);
    EXPECT_EQ(sum, 0.0f);
    const std::vector<float> a = {1, 2, 3, 4, 5}, b = {5, 4, 3, 2, 1};
    kf::MXDOTP(a, b, 5, sum);
    EXPECT_EQ(sum, 35.0f);
    // Two of the five entries count: the differences are -4 and -2.
    EXPECT_FLOAT_EQ(kf::MXDIST(2, a, b), std::sqrt(16.0f + 4.0f));
    std::array<float, 3> ex = {1, 0, 0}, ey = {0, 1, 0}, c{};
    kf::MXCROS(ex, ey, c);
    EXPECT_EQ(c, (std::array<float, 3>{0, 0, 1}));
    // The third component needs the old ex[0] = 1. Storing the first component, 0, before
    // computing it would turn the result into a zero vector.
    kf::MXCROS(ex, ey, ex);  // result into an argument
    EXPECT_EQ(ex, (std::array<float, 3>{0, 0, 1}));
}

TEST(MatrixLibrary, PlaneOfThreePoints) {
    const std::array<float, 3> a = {0, 0, 1}, b = {1, 0, 1}, c = {0, 1, 1};
    bool found = false;
    std::array<float, 4> plane{};
    kf::MXTRAX(a, b, c, 1e-6f, 1e-3f, found, plane);
    EXPECT_TRUE(found);
    // The normal may point either way, so its size is checked first and then the constant against
    // its sign: z = 1 or -z = -1.
    EXPECT_FLOAT_EQ(std::fabs(plane[2]), 1.0f);
    EXPECT_FLOAT_EQ(plane[3], plane[2] * 1.0f);
    const std::array<float, 3> d = {2, 0, 1};
    // The failed call must also clear the plane found before, not just report false.
    kf::MXTRAX(a, b, d, 1e-6f, 1e-3f, found, plane);  // collinear
    EXPECT_FALSE(found);
    EXPECT_EQ(plane, (std::array<float, 4>{0, 0, 0, 0}));
    kf::MXTRAX(a, a, a, 1e-6f, 1e-3f, found, plane);  // no side long enough
    EXPECT_FALSE(found);
}

TEST(MatrixLibrary, LocalAxes) {
    const std::array<float, 3> p0 = {1, 2, 3}, p1 = {3, 2, 3}, p2 = {1, 5, 3};
    std::array<float, 12> axes{};
    // The edges have lengths 2 and 3, so the unit axes also show that the lengths are divided out.
    // The last three entries are the fourth column, the translation.
    ASSERT_EQ(kf::MXLAXS(p0, p1, p2, 1e-6f, axes), 0);
    // Rows e1 = x, e2 = y, e3 = z: the identity, and the translation -P0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(axes[i + 3 * j], i == j ? 1.0f : 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(axes[9], -1.0f);
    EXPECT_FLOAT_EQ(axes[10], -2.0f);
    EXPECT_FLOAT_EQ(axes[11], -3.0f);
    // With P1 equal to P0 the first axis has no direction, which gives -1.
    EXPECT_EQ(kf::MXLAXS(p0, p0, p2, 1e-6f, axes), -1);
}

TEST(MatrixLibrary, FillCopyUnitTranspose) {
    std::vector<float> a(6, 9.0f);
    EXPECT_EQ(kf::MXUNIT(a, 2, 3), 0);
    EXPECT_EQ(a, (std::vector<float>{1, 0, 0, 1, 0, 0}));
    std::vector<int32_t> w(4, 0);
    // The count, not the array length, sets how much is filled; the fourth entry stays 0.
    EXPECT_EQ(kf::MXFILL(3, int32_t{-7}, w), 0);
    EXPECT_EQ(w, (std::vector<int32_t>{-7, -7, -7, 0}));
    std::vector<float> f(2, 1.0f);
    EXPECT_EQ(kf::MXFILL(2, 0.0f, f), 0);
    EXPECT_EQ(f, (std::vector<float>{0, 0}));
    EXPECT_EQ(kf::MXFILL(3, 0.0f, f), kf::kShortArray);
    std::vector<float> m = {1, 2, 3, 4}, t(4);
    EXPECT_EQ(kf::MXCOPY(m, t, 2, 2), 0);
    // Works in place: the off-diagonal entries 2 and 3 change places.
    EXPECT_EQ(kf::MXTRNS(t, 2), 0);
    EXPECT_EQ(t, (std::vector<float>{1, 3, 2, 4}));
    const std::vector<double> d = {1.5, -2.5};
    std::vector<double> dd(2);
    EXPECT_EQ(kf::MXCPYD(d, dd, 1, 2), 0);
    EXPECT_EQ(dd, d);
    std::vector<double> keep = {8, 8};
    // A zero dimension is a valid empty copy, with status 0 and the target untouched.
    EXPECT_EQ(kf::MXCPYD(d, keep, 0, 2), 0);
    EXPECT_EQ(keep, (std::vector<double>{8, 8}));
}

TEST(MatrixLibrary, ProductShapes) {
    // 2x3 times 3x1.
    const std::vector<float> a = {1, 4, 2, 5, 3, 6}, b = {1, 1, 1};
    std::vector<float> c(2, -1.0f);
    // The rows of a are 1, 2, 3 and 4, 5, 6, so multiplying by ones gives the row sums 6 and 15.
    EXPECT_EQ(kf::MXMULT(a, b, c, 2, 3, 1), 0);
    EXPECT_EQ(c, (std::vector<float>{6, 15}));
    std::vector<float> keep(2, -1.0f);
    EXPECT_EQ(kf::MXMULT(a, b, keep, 0, 3, 1), 0);
    EXPECT_EQ(keep, (std::vector<float>{-1, -1}));
    // A 3x2 second factor needs six entries and the 2x2 result four; the arrays hold three and
    // two.
    EXPECT_EQ(kf::MXMULT(a, b, keep, 2, 3, 2), kf::kShortArray);
}

}  // namespace
