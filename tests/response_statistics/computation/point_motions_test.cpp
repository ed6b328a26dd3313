// Point kinematics of a rigid body against hand-worked cases, and the degrees of freedom of the
// rigid-body modes by name.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/computation/point_motions.h"
#include "response_statistics/tables/rs_model_support.h"

namespace kalbro::response_statistics {
namespace {

using Complex = std::complex<float>;

class PointMotions : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("PKIN.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        database::DACHRC("GRAVITY", 9.81f);
        const std::array<float, 1> length = {100.0f};
        database::DACHRA("CHAR LENGTH", 1, length, 1, st);
        ASSERT_EQ(st, 0);
    }
    void TearDown() override { testing::CloseModel(); }
    // The kinematics of one frequency for six motions.
    static Complex One(const std::array<Complex, 6>& motions, const std::array<float, 3>& p, float w, float direction,
                       float froude, std::int32_t kind, std::int32_t relabs, std::int32_t comp) {
        std::vector<float> h(12, 0.0f);
        for (std::size_t i = 0; i < 6; ++i) {
            h[i] = motions[i].real();
            h[6 + i] = motions[i].imag();
        }
        const std::vector<float> frq = {w};
        std::vector<float> re, im;
        RSPKIN(1, p, h, frq, 9.81f, 0.0f, direction, froude, kind, relabs, comp, re, im);
        EXPECT_EQ(re.size(), 1U);
        return re.empty() ? Complex() : Complex(re[0], im[0]);
    }
    testing::ScratchFolder folder_;
};

TEST(RigidBodyModes, DegreesOfFreedom) {
    struct Row {
        std::string_view name;
        std::int32_t dof;
    };
    for (const Row& r : std::vector<Row>{
             {"SURGE", 1}, {"SWAY", 2}, {"HEAVE   ", 3}, {"ROLL", 4}, {"PITCH", 5}, {"YAW", 6}, {"OTHER", 6}})
        EXPECT_EQ(MotionDegreeOfFreedom(r.name), r.dof) << r.name;
}

TEST_F(PointMotions, HandWorkedKinematics) {
    const float theta = 0.02f, w = 0.8f;
    std::array<Complex, 6> roll{};
    roll[3] = Complex(theta, -theta / 2);
    // A pure roll at (0, y, 0) moves the point vertically by y theta and sideways by nothing.
    EXPECT_NEAR(
        std::abs(One(roll, {0.0f, 2.0f, 0.0f}, w, 0.0f, 0.0f, kPointDisplacement, kAbsoluteMotion, 3) - 2.0f * roll[3]),
        0.0f, 1e-6f);
    EXPECT_NEAR(std::abs(One(roll, {0.0f, 2.0f, 0.0f}, w, 0.0f, 0.0f, kPointDisplacement, kAbsoluteMotion, 2)), 0.0f,
                1e-6f);
    // A point on the motion reference point moves with the translation alone.
    std::array<Complex, 6> all{};
    for (std::size_t i = 0; i < 6; ++i) all[i] = Complex(0.1f * static_cast<float>(i + 1), -0.05f);
    const std::array<float, 3> p = {4.0f, -1.0f, 3.0f};
    std::int32_t st = 0;
    database::DACHRA("MRP", 3, p, 1, st);
    ASSERT_EQ(st, 0);
    for (std::int32_t comp = 1; comp <= 3; ++comp)
        EXPECT_NEAR(std::abs(One(all, p, w, 30.0f, 0.0f, kPointDisplacement, kAbsoluteMotion, comp) -
                             all[static_cast<std::size_t>(comp - 1)]),
                    0.0f, 1e-6f)
            << comp;
    const std::array<float, 3> origin{};
    database::DACHRA("MRP", 3, origin, 1, st);
    // The relative motion at the origin in deep water is heave less the unit wave.
    std::array<Complex, 6> heave{};
    heave[2] = Complex(0.7f, 0.1f);
    EXPECT_NEAR(std::abs(One(heave, {0.0f, 0.0f, 5.0f}, w, 45.0f, 0.0f, kPointDisplacement, kRelativeMotion, 3) -
                         (heave[2] - 1.0f)),
                0.0f, 1e-6f);
    // At (x, 0, 0) in head seas the wave there is e^(-ikx), k = w^2 / g.
    const float k = w * w / 9.81f;
    EXPECT_NEAR(std::abs(One(heave, {10.0f, 0.0f, 0.0f}, w, 0.0f, 0.0f, kPointDisplacement, kRelativeMotion, 3) -
                         (heave[2] - std::polar(1.0f, -k * 10.0f))),
                0.0f, 1e-5f);
    // Velocity and acceleration at a Froude number use the encounter frequency of the heading:
    // we = w + (U / g) w^2 cos(beta), U = Fn sqrt(L g).
    const float u = 0.1f * std::sqrt(100.0f * 9.81f), beta = 60.0f * 3.14159265f / 180.0f;
    const float we = w + u / 9.81f * w * w * std::cos(beta);
    EXPECT_NEAR(std::abs(One(heave, {0.0f, 0.0f, 0.0f}, w, 60.0f, 0.1f, kPointVelocity, kAbsoluteMotion, 3) -
                         Complex(0.0f, we) * heave[2]),
                0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(One(heave, {0.0f, 0.0f, 0.0f}, w, 60.0f, 0.1f, kPointAcceleration, kAbsoluteMotion, 3) +
                         we * we * heave[2]),
                0.0f, 1e-5f);
}

}  // namespace
}  // namespace kalbro::response_statistics
