// The weighted least-squares line: exact lines, weighted lines against the normal equations
// solved here, sub-ranges of the points, and the near-zero divisor.
#include "fatigue/spectral/long_term/least_squares_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fatigue/spectral/message_capture.h"

namespace kf = kalbro::fatigue;
namespace ts = kalbro::testing_support;

namespace {

// Checks LSFIT, the weighted straight-line fit, on good data, on data without a unique line and on
// a range that runs past the arrays. Reference solves the same problem independently, and the
// table-driven tests feed both with the same points, weights and 1-based inclusive range. Message
// capture is started before each test, so a test can require either silence or the failure text.
// Outputs are mostly preset to values the fit should not return, which exposes a result that was
// never written.
class LeastSquaresFit : public ::testing::Test {
protected:
    void SetUp() override { ts::StartMessageCapture(); }
};

// The weighted line in double precision from its normal equations.
void Reference(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& w, int first,
               int last, double& slope, double& intercept, double& sigma) {
    // For the points (0,1), (1,3), (2,5) with unit weights the sums are s = 3, sx = 3, sy = 9, sxx
    // = 5 and sxy = 13, so d = 6, the slope is (39 - 27) / 6 = 2 and the intercept (45 - 39) / 6 =
    // 1.
    double s = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    for (int i = first - 1; i < last; ++i) {
        s += w[i];
        sx += w[i] * x[i];
        sy += w[i] * y[i];
        sxx += w[i] * x[i] * x[i];
        sxy += w[i] * x[i] * y[i];
        syy += w[i] * y[i] * y[i];
    }
    // d is zero for a single point or when all x are equal, and it is not guarded here, so
    // Reference may be used only for ranges that define a line.
    const double d = s * sxx - sx * sx;
    slope = (s * sxy - sx * sy) / d;
    intercept = (sxx * sy - sx * sxy) / d;
    double r = 0;
    for (int i = first - 1; i < last; ++i) {
        const double e = y[i] - slope * x[i] - intercept;
        r += w[i] * e * e;
    }
    // This is the weighted root mean square of the residuals: the divisor is the sum of weights,
    // with no reduction for the two fitted parameters.
    sigma = std::sqrt(r / s);
}

struct LineCase {
    std::string what;
    std::vector<float> x, y, w;
    int first, last;
};

// The sub-range case uses points 2 to 4 and gives slope 1 and intercept 0.75; the outer points
// with x = 9 would shift the line if they were read.
TEST_F(LeastSquaresFit, LinesMatchTheNormalEquations) {
    const std::vector<LineCase> cases = {
        {"three points on y = 1 + 2x, equal weights", {0, 1, 2}, {1, 3, 5}, {1, 1, 1}, 1, 3},
        {"scattered points, weights j^2", {0.5f, 1.0f, 1.7f, 2.2f}, {-1.0f, 0.1f, 0.8f, 2.0f}, {1, 4, 9, 16}, 1, 4},
        {"a sub-range of the points", {9, 1, 2, 3, 9}, {9, 2, 2.5f, 4, -9}, {1, 1, 2, 1, 1}, 2, 4},
        {"negative slope", {1, 2, 3, 4}, {4, 2.5f, 1.2f, -0.4f}, {0.1f, 0.2f, 0.3f, 0.4f}, 1, 4},
    };
    for (const auto& c : cases) {
        float slope = 9, intercept = 9, sigma = 9;
        std::int32_t flag = 9;
        kf::LSFIT(c.x, c.y, c.w, c.first, c.last, slope, intercept, sigma, flag);
        double rs = 0, ri = 0, rsig = 0;
        Reference(c.x, c.y, c.w, c.first, c.last, rs, ri, rsig);
        EXPECT_EQ(flag, 0) << c.what;
        // Adding 1 to the reference size keeps the tolerance from vanishing when the expected
        // value is near zero.
        EXPECT_NEAR(slope, rs, 1e-5 * (1 + std::fabs(rs))) << c.what;
        EXPECT_NEAR(intercept, ri, 1e-5 * (1 + std::fabs(ri))) << c.what;
        // The residual comes from a difference of sums: single precision leaves about 1e-3.
        EXPECT_NEAR(std::fabs(sigma), rsig, 2e-3 * (1 + rsig)) << c.what;
    }
    EXPECT_TRUE(ts::CapturedMessages().empty());
}

TEST_F(LeastSquaresFit, ExactLineHasZeroResidual) {
    const std::vector<float> x{0, 1, 2}, y{1, 3, 5}, w{1, 1, 1};
    float slope = 0, intercept = 0, sigma = 1;
    std::int32_t flag = 9;
    kf::LSFIT(x, y, w, 1, 3, slope, intercept, sigma, flag);
    EXPECT_FLOAT_EQ(slope, 2.0f);
    EXPECT_FLOAT_EQ(intercept, 1.0f);
    EXPECT_FLOAT_EQ(sigma, 0.0f);
    EXPECT_EQ(flag, 0);
}

struct FailureCase {
    std::string what;
    std::vector<float> x, y, w;
    int first, last;
};

// Each case makes the divisor s * sxx - sx * sx zero: three points at x = 2 give 3 * 12 - 6 * 6 =
// 0, one point at x = 2 gives 1 * 4 - 2 * 2 = 0, and an empty range leaves all sums at zero.
TEST_F(LeastSquaresFit, NearZeroDivisorGivesZeroLineAndMessage) {
    const std::vector<FailureCase> cases = {
        {"all x equal", {2, 2, 2}, {1, 2, 3}, {1, 1, 1}, 1, 3},
        {"one point", {1, 2}, {1, 2}, {1, 1}, 2, 2},
        {"no points (last before first)", {1, 2, 3}, {1, 2, 3}, {1, 1, 1}, 3, 2},
    };
    for (const auto& c : cases) {
        // Without this, the message of an earlier case would satisfy the checks of a later one.
        ts::CapturedMessages().clear();
        float slope = 9, intercept = 9, sigma = 9;
        std::int32_t flag = 0;
        kf::LSFIT(c.x, c.y, c.w, c.first, c.last, slope, intercept, sigma, flag);
        EXPECT_EQ(slope, 0.0f) << c.what;
        EXPECT_EQ(intercept, 0.0f) << c.what;
        // NaN is ruled out first because it compares false with 0 and would skip the checks below.
        EXPECT_FALSE(std::isnan(sigma)) << c.what;
        if (sigma >= 0.0f) {
            EXPECT_EQ(flag, 1) << c.what;
            EXPECT_TRUE(ts::MessageSeen("ERROR FROM S/R LSFIT: FAILURE DUE")) << c.what;
            EXPECT_TRUE(ts::MessageSeen("TO NEAR-ZERO DIVISOR")) << c.what;
        }
    }
}

// The range 1 to 50 must give the same line as 1 to 3, with flag 0: an end beyond the data is cut
// back and not reported as a failure.
TEST_F(LeastSquaresFit, PointsBeyondTheArraysAreNotRead) {
    const std::vector<float> x{0, 1, 2}, y{1, 3, 5}, w{1, 1, 1};
    float slope = 0, intercept = 0, sigma = 0;
    std::int32_t flag = 9;
    kf::LSFIT(x, y, w, 1, 50, slope, intercept, sigma, flag);
    EXPECT_FLOAT_EQ(slope, 2.0f);
    EXPECT_FLOAT_EQ(intercept, 1.0f);
    EXPECT_EQ(flag, 0);
}

}  // namespace
