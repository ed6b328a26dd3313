// SN segment sets and the thickness correction.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "fatigue/spectral/message_capture.h"

namespace kf = kalbro::fatigue;
namespace ts = kalbro::testing_support;

namespace {

// Checks how fd_snseg turns ten SN curve parameters into a segment array and a count, and how
// SnRangeDamage and SnDamage pick a segment from them for a stress range. The segments have to be
// built first, because both evaluators take the array together with its count. SNTHCF, the
// thickness correction, is tested separately through its factor, status and message.
class SnSegments : public ::testing::Test {
protected:
    void SetUp() override { ts::StartMessageCapture(); }
};

using Params = std::array<float, 10>;
using Seg = std::array<float, 9>;

TEST_F(SnSegments, SegmentSets) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* what;
        Params p;  // m1 S1 logN loga1 m2 S2 aux loga2 m3 loga3
        int32_t count;
        // Order, as the rows show: loga1, m1, loga2, m2, switch from segment 1 to 2, loga3, m3,
        // switch from 2 to 3, and last the stress below which nothing counts.
        Seg seg;
    };
    // A zero slope ends the curve at the stress before it: S1 when m2 is 0, S2 when m3 is 0. A NaN
    // slope also leaves one segment, but with end stress 0, so it runs on below S1.
    const std::vector<Row> rows = {
        {"m2 = 0: one segment ending at S1", {3, 50, 7, 12.2f, 0, 0, 0, 0, 0, 0}, 1, {12.2f, 3, 0, 0, 0, 0, 0, 0, 50}},
        {"two segments with S2", {3, 50, 7, 12.2f, 5, 20, 0, 15.3f, 0, 0}, 2, {12.2f, 3, 15.3f, 5, 50, 0, 0, 0, 20}},
        {"two segments without S2", {3, 50, 7, 12.2f, 5, 0, 0, 15.3f, 0, 0}, 2, {12.2f, 3, 15.3f, 5, 50, 0, 0, 0, 0}},
        {"three segments", {3, 50, 7, 12.2f, 5, 20, 0, 15.3f, 7, 18.1f}, 3, {12.2f, 3, 15.3f, 5, 50, 18.1f, 7, 20, 0}},
        {"NaN slope", {3, 50, 7, 12.2f, nan, 20, 0, 15.3f, 7, 18.1f}, 1, {12.2f, 3, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& r : rows) {
        Seg seg;
        seg.fill(-7.0f);  // whatever the caller had: every word is set
        int32_t count = 0;
        kf::fd_snseg(r.p, seg, count);
        EXPECT_EQ(count, r.count) << r.what;
        // Exact comparison works because the values are carried over without arithmetic.
        EXPECT_EQ(seg, r.seg) << r.what;
    }
}

TEST_F(SnSegments, DamageIsContinuousWhereTheSegmentsMeet) {
    const float m1 = 3.0f, m2 = 5.0f, loga1 = 12.164f;
    // From log N = log a - m log S, S1 = 10^((12.164 - 7) / 3), about 52.6. The second intercept
    // is then chosen so that the other line also gives N = 1e7 there.
    const double s1 = std::pow(10.0, (loga1 - 7.0) / m1);  // N = 1e7 at S1
    const float loga2 = static_cast<float>(7.0 + m2 * std::log10(s1));
    const Params p = {m1, static_cast<float>(s1), 7, loga1, m2, 0, 0, loga2, 0, 0};
    Seg seg;
    int32_t count = 0;
    kf::fd_snseg(p, seg, count);
    ASSERT_EQ(count, 2);
    // Reads the switch back from the array, as the float differs slightly from the double s1.
    const double s1f = seg[4];
    const double below = kf::SnRangeDamage(s1f * (1 - 1e-6), count, seg);
    const double above = kf::SnRangeDamage(s1f * (1 + 1e-6), count, seg);
    // The slopes alone move the ratio by about (3 + 5) x 1e-6 = 8e-6, so the tolerance can hardly
    // be tighter.
    EXPECT_NEAR(above / below, 1.0, 1e-5);
    // S1 itself is in segment 2.
    const double at = kf::SnRangeDamage(s1f, count, seg);
    EXPECT_DOUBLE_EQ(at, std::pow(s1f, m2) / std::pow(10.0, static_cast<double>(loga2)));
    // Below the last stress nothing; at it counted.
    const Params cut = {3, 50, 7, 12, 5, 20, 0, 15, 0, 0};
    kf::fd_snseg(cut, seg, count);
    EXPECT_EQ(kf::SnRangeDamage(19.99, count, seg), 0.0);
    EXPECT_GT(kf::SnRangeDamage(20.0, count, seg), 0.0);
}

TEST_F(SnSegments, EachRangeTakesTheSegmentItLiesIn) {
    // Three segments with switches at 50 and 20. The intercepts do not meet at the switches, so
    // each segment gives its own damage at every range, the switches included.
    const Params p = {3, 50, 7, 12.2f, 5, 20, 0, 15.3f, 7, 18.1f};
    Seg seg;
    int32_t count = 0;
    kf::fd_snseg(p, seg, count);
    ASSERT_EQ(count, 3);
    struct Row {
        double range;
        int segment;  // 1 ... 3
    };
    // A range equal to a switch belongs to the lower segment: 50 takes segment 2 and 20 takes
    // segment 3. At 50 the two lines differ by a factor of about 2, so a wrong choice cannot pass.
    const Row rows[] = {{120.0, 1}, {50.0001, 1}, {50.0, 2}, {35.0, 2}, {20.0001, 2}, {20.0, 3}, {8.0, 3}, {0.5, 3}};
    const double m[3] = {3, 5, 7}, loga[3] = {12.2f, 15.3f, 18.1f};
    const kf::SnDamage prepared(count, seg);
    for (const Row& r : rows) {
        const int i = r.segment - 1;
        const double cycles = std::pow(10.0, loga[i]) * std::pow(r.range, -m[i]);  // N = a S^-m
        // The damage of one cycle is 1 / N, so its product with N must be 1. The prepared object
        // has to agree with the plain function.
        EXPECT_NEAR(kf::SnRangeDamage(r.range, count, seg) * cycles, 1.0, 1e-6) << r.range;
        EXPECT_NEAR(prepared(r.range) * cycles, 1.0, 1e-6) << r.range;
    }
}

TEST_F(SnSegments, ThicknessCorrection) {
    struct Row {
        std::array<float, 3> thi;  // t_ref, t_lim, k
        float t;
        float factor;
        int32_t status;
    };
    // The factor is (max(t, t_lim) / t_ref)^k. A thickness of 20 with limit 30 gives (30 /
    // 25)^0.25; 16 with limit 10 gives 0.64^0.25, about 0.89, so values below 1 are kept. Without
    // a reference thickness the factor is 1, even for t = 0.
    const std::vector<Row> rows = {
        {{25, 25, 0.25f}, 50, std::pow(2.0f, 0.25f), 0},   // above t_lim
        {{25, 30, 0.25f}, 30, std::pow(1.2f, 0.25f), 0},   // at t_lim
        {{25, 30, 0.25f}, 20, std::pow(1.2f, 0.25f), 0},   // below t_lim
        {{25, 10, 0.25f}, 16, std::pow(0.64f, 0.25f), 0},  // below t_ref too
        {{0, 30, 0.25f}, 50, 1.0f, 0},                     // no reference thickness
        {{0, 30, 0.25f}, 0, 1.0f, 0},
    };
    for (const auto& r : rows) {
        float f = 0;
        int32_t st = -1;
        kf::SNTHCF(r.thi, r.t, f, st);
        EXPECT_FLOAT_EQ(f, r.factor) << r.t;
        EXPECT_EQ(st, r.status);
    }
    EXPECT_TRUE(ts::CapturedMessages().empty());
    float f = 0;
    int32_t st = 0;
    const std::array<float, 3> thi = {25, 25, 0.25f};
    // With a reference thickness set, a zero thickness is an error: the factor falls back to 1,
    // with status 1 and a message.
    kf::SNTHCF(thi, 0.0f, f, st);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(ts::MessageSeen("SN curve with thickness correction, but no nominal thickness"));
}

}  // namespace
