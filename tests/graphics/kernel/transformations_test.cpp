// The modelling transformation with its stack, the viewport and the conversions between user,
// window and normalised device coordinates, the 4 x 4 inversion and the line clipping.
#include <cmath>

#include "graphics/kernel/transformations.h"
#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RunToProgramEnd;

// A matrix from its rows, stored by columns.
Matrix FromRows(const std::array<std::array<float, 4>, 4>& rows) {
    Matrix m{};
    // Row i, column j lands at index j * 4 + i, so a shift in row 0, column 3 becomes m[12].
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[static_cast<std::size_t>(j * 4 + i)] = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return m;
}

TEST_F(KernelTest, TheStackHoldsTenLevels) {
    const auto end = RunToProgramEnd([] {
        for (int i = 0; i < 11; ++i) BGNTRN();
        const bool ten = Transform().depth == 10;
        for (int i = 0; i < 11; ++i) ENDTRN();
        std::_Exit(ten && Transform().depth == 0 ? 4 : 5);
    });
    EXPECT_EQ(end.exit_code, 4);
    // The eleventh BGNTRN reports the full depth 10 and the eleventh ENDTRN the empty depth 0;
    // neither ends the program or changes the depth.
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), (std::vector<std::int32_t>{16, 16}));
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), (std::vector<std::int32_t>{10, 0}));
    // ENDTRN must bring back both mode and matrix: with the shift left in place the sum would be 9
    // instead of 3.
    BGNTRN();
    MODTRN(1);
    XLAT3(1.0f, 2.0f, 3.0f);
    ENDTRN();
    EXPECT_EQ(Transform().mode, 0);
    EXPECT_EQ(Transform().active, 0);
    float x = 0, y = 0, z = 0;
    USRWIN(1.0f, 1.0f, 1.0f, x, y, z);
    EXPECT_EQ(x + y + z, 3.0f);
}

TEST_F(KernelTest, ScalingOfAllAxesLeavesW) {
    SCAL(2.0f, 0);
    Matrix m{};
    SAVTRN(m);
    EXPECT_EQ(m, FromRows({{{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}}}));
    // Scalings build up, so without IDEN the next diagonal would be 2, 6, 2, 1.
    IDEN();
    SCAL(3.0f, 2);
    SAVTRN(m);
    EXPECT_EQ(m, FromRows({{{1, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}));
}

TEST_F(KernelTest, ConcatenationModes) {
    struct Case {
        std::int32_t mode;
        float x, y, z;
    };
    // Mode 1 applies the later call last: the origin shifts to 1 and doubles to 2. Mode 0 applies
    // it first: the origin scales to 0 and shifts to 1.
    const Case cases[] = {{1, 2.0f, 0.0f, 0.0f}, {0, 1.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        // Clears the previous round; its leftover matrix would turn the second result from 1 into
        // 4.
        ZOPL();
        MODTRN(c.mode);
        XLAT3(1.0f, 0.0f, 0.0f);
        SCAL(2.0f, 0);
        float x = -1, y = -1, z = -1;
        USRWIN(0.0f, 0.0f, 0.0f, x, y, z);
        EXPECT_FLOAT_EQ(x, c.x) << c.mode;
        EXPECT_FLOAT_EQ(y, c.y) << c.mode;
        EXPECT_FLOAT_EQ(z, c.z) << c.mode;
    }
    const Matrix shear = FromRows({{{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    // Builds on the state of the last round, mode 0, so the order of the cases matters. The point
    // goes from (0, 1, 0) to (1, 1, 0), (2, 2, 0) and (3, 2, 0).
    COMP(shear);
    float x = 0, y = 0, z = 0;
    USRWIN(0.0f, 1.0f, 0.0f, x, y, z);  // shear, then scale, then shift
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
}

TEST_F(KernelTest, WindowAndNdcConversionsAreInverse) {
    struct Case {
        float wmin[3], wmax[3];
        float vp[4];
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0, 1, 0, 1}},
        {{-10, 5, 0}, {30, 6, 2}, {0.1f, 0.4f, 0.5f, 0.9f}},
        {{100, -100, -5}, {2000, -99, 5}, {0.25f, 0.75f, 0.0f, 0.3f}},
    };
    // The last point lies outside 0 to 1 in x and y, so a conversion that clamped would fail the
    // round trip.
    const float points[][3] = {{0.0f, 0.0f, 0.0f}, {0.3f, 0.7f, 0.2f}, {1.0f, 1.0f, 1.0f}, {-0.5f, 2.0f, 0.5f}};
    for (const Case& c : cases) {
        // Fills the shared state directly, so size and centre must be kept in step with the limits
        // here: -10 to 30 gives size 40 and centre 10.
        TransformState& t = Transform();
        for (std::size_t i = 0; i < 3; ++i) {
            t.windowMin[i] = c.wmin[i];
            t.windowMax[i] = c.wmax[i];
            t.windowSize[i] = c.wmax[i] - c.wmin[i];
            t.windowCentre[i] = c.wmin[i] + t.windowSize[i] / 2;
        }
        VPORT(c.vp[0], c.vp[1], c.vp[2], c.vp[3]);
        for (const auto& p : points) {
            float wx = 0, wy = 0, wz = 0, nx = 0, ny = 0, nz = 0;
            NDCWIN(p[0], p[1], p[2], wx, wy, wz);
            WINNDC(wx, wy, wz, nx, ny, nz);
            EXPECT_NEAR(nx, p[0], 1e-4f);
            EXPECT_NEAR(ny, p[1], 1e-4f);
            EXPECT_NEAR(nz, p[2], 1e-4f);
            // The viewport's low corner is the window's minimum.
            NDCWIN(c.vp[0], c.vp[2], 0.0f, wx, wy, wz);
            EXPECT_NEAR(wx, c.wmin[0], 1e-3f * std::fabs(t.windowSize[0]));
            EXPECT_NEAR(wy, c.wmin[1], 1e-3f * std::fabs(t.windowSize[1]));
        }
    }
}

TEST_F(KernelTest, WindowToUserAfterIdentityCountsOneCall) {
    IDEN();
    const std::int32_t before = Entry().callCounter;
    float x = 0, y = 0, z = 0;
    WINUSR(1, 0.5f, -2.0f, 7.0f, x, y, z);
    EXPECT_EQ(Entry().callCounter, before + 1);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, -2.0f);
    EXPECT_EQ(z, 7.0f);
    XLAT3(1.0f, 2.0f, 3.0f);
    SCAL(2.0f, 0);
    WINUSR(1, 3.0f, 4.0f, 5.0f, x, y, z);  // back through the shift, then the scale
    EXPECT_NEAR(x, 1.0f, 1e-6f);
    EXPECT_NEAR(y, 1.0f, 1e-6f);
    EXPECT_NEAR(z, 1.0f, 1e-6f);
    // The matrix is unchanged since the call with 1, so its inverse still fits: (5 - 1) / 2 = 2.
    WINUSR(0, 5.0f, 6.0f, 7.0f, x, y, z);  // the kept inverse
    EXPECT_NEAR(x, 2.0f, 1e-6f);
    // A zero matrix has no inverse; the reported -1 equals the status GINVMT gives for a singular
    // matrix.
    const auto end = RunToProgramEnd([] {
        const Matrix zero{};
        TRAN(zero);
        float a = 0, b = 0, c = 0;
        WINUSR(1, 1.0f, 1.0f, 1.0f, a, b, c);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{50});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), std::vector<std::int32_t>{-1});
}

TEST(KernelInversion, KnownInversesAndSingularMatrices) {
    struct Case {
        Matrix m;
        Matrix inverse;
    };
    // The first inverse undoes scale and shift together: -1 / 2, -2 / 4 and -3 / 0.5 give the last
    // column. The second matrix has zeros on the diagonal, so dividing by the diagonal as it
    // stands would fail. The third mixes sizes from 0.001 to 1000.
    const Case cases[] = {
        {FromRows({{{2, 0, 0, 1}, {0, 4, 0, 2}, {0, 0, 0.5f, 3}, {0, 0, 0, 1}}}),
         FromRows({{{0.5f, 0, 0, -0.5f}, {0, 0.25f, 0, -0.5f}, {0, 0, 2, -6}, {0, 0, 0, 1}}})},
        {FromRows({{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}}),
         FromRows({{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}})},
        {FromRows({{{0.001f, 0, 0, 0}, {0, 0.002f, 0, 0}, {0, 0, 1000, 0}, {0, 0, 0, 0.5f}}}),
         FromRows({{{1000, 0, 0, 0}, {0, 500, 0, 0}, {0, 0, 0.001f, 0}, {0, 0, 0, 2}}})},
        {FromRows({{{1, 2, 0, 0}, {3, 4, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}),
         FromRows({{{-2, 1, 0, 0}, {1.5f, -0.5f, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}})},
    };
    for (const Case& c : cases) {
        Matrix m = c.m;
        // Starts at a value GINVMT must overwrite; the singular cases below start at 0 for the
        // same reason.
        std::int32_t status = 1;
        GINVMT(m, status);
        EXPECT_EQ(status, 0);
        // The tolerance is relative above 1 and absolute below: 0.1 for the element 1000, 0.0001
        // for 0.001.
        for (std::size_t k = 0; k < 16; ++k)
            EXPECT_NEAR(m[k], c.inverse[k], 1e-4f * std::max(1.0f, std::fabs(c.inverse[k]))) << k;
    }
    const Matrix singular[] = {
        FromRows({{{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1}}}),
        FromRows({{{1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}),
        FromRows({{{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0.5f}}}),
        Matrix{},
    };
    for (const Matrix& s : singular) {
        Matrix m = s;
        std::int32_t status = 0;
        GINVMT(m, status);
        EXPECT_EQ(status, -1);
        for (const float v : m) EXPECT_FALSE(std::isnan(v));
    }
}

TEST_F(KernelTest, ClippingAgainstTheWindow) {
    struct Case {
        int dimension;
        Point4 p0, p1;
        std::int32_t result;
        Point4 c0, c1;
    };
    // The result is 0 for a line left as it is, 1 or 2 when the first or second point moved, 3 for
    // both and 4 when nothing is visible. In the first stepwise case z moves p0 to (-0.75, -0.25,
    // 0), y to about (-0.333, 0, 0.167) and x to (0, 0.2, 0.3). With dimension 2 the z of 5 is not
    // clipped, and points with w = 2 come back divided by it.
    const Case cases[] = {
        {0, {-1, 0.5f, 0, 1}, {2, 0.5f, 0, 1}, 3, {0, 0.5f, 0, 1}, {1, 0.5f, 0, 1}},
        {0, {-1, -1, 0, 1}, {-0.5f, 2, 0, 1}, 4, {}, {}},
        {0, {0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}, 0, {0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}},
        {3, {-1, -1, -1, 1}, {2, 2, 2, 1}, 3, {0, 0, 0, 1}, {1, 1, 1, 1}},
        // One step per plane: z, then y, then x.
        {3, {-2, -1, -0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, 1, {0, 0.2f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}},
        {3, {0.5f, 0.5f, 0.5f, 1}, {3, 2, 1.5f, 1}, 2, {0.5f, 0.5f, 0.5f, 1}, {1, 0.8f, 0.7f, 1}},
        {3, {-0.5f, 1.5f, -1, 1}, {1.5f, -0.5f, 2, 1}, 3, {1 / 6.0f, 5 / 6.0f, 0, 1}, {5 / 6.0f, 1 / 6.0f, 1, 1}},
        {3, {0.5f, 0.5f, 2, 1}, {0.5f, 0.5f, 3, 1}, 4, {}, {}},
        {2, {0.5f, 0.5f, 5, 1}, {0.5f, 2, -5, 1}, 2, {0.5f, 0.5f, 5, 1}, {0.5f, 1, 5 - 10 / 3.0f, 1}},
        {0, {1, 1, 0, 2}, {3, 1, 0, 2}, 2, {0.5f, 0.5f, 0, 1}, {1, 0.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        Transform().windowDimension = c.dimension;
        Point4 p0 = c.p0, p1 = c.p1;
        EXPECT_EQ(ClipLine(p0, p1), c.result) << c.p0[0] << " " << c.p1[0];
        // A rejected line has no end points to compare, and its c0 and c1 are empty.
        if (c.result == 4) continue;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(p0[i], c.c0[i], 1e-5f) << i;
            EXPECT_NEAR(p1[i], c.c1[i], 1e-5f) << i;
        }
    }
    // A point behind the eye of a 3-D view is replaced on the plane z = zmax.
    Transform().windowDimension = 3;
    Point4 behind{0.5f, 0.5f, 0.5f, -1.0f}, front{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(ClipLine(behind, front), 1);
    EXPECT_NEAR(behind[2], 1.0f, 1e-6f);
    // With no point of positive w there is nothing to keep; w = 0 counts as not visible too.
    Point4 b2{0.5f, 0.5f, 0.5f, -1.0f}, b3{0.5f, 0.5f, 0.5f, 0.0f};
    EXPECT_EQ(ClipLine(b2, b3), 4);
}

TEST_F(KernelTest, RealRangeCheckEndsOutsideTheRange) {
    EXPECT_EQ(RealRangeCheck(0.5f, 0.0f, 1.0f), 0.5f);
    // The report carries -9999 instead of the offending 2.0.
    const auto end = RunToProgramEnd([] { RealRangeCheck(2.0f, 0.0f, 1.0f); });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), std::vector<std::int32_t>{-9999});
}

}  // namespace
}  // namespace kalbro::graphics::kernel
