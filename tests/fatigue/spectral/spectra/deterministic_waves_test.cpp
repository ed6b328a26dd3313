// Deterministic-wave set-up from DWD records given as data.
#include <gtest/gtest.h>

#include <vector>

#include "fatigue/spectral/spectra/deterministic_waves.h"
#include "fatigue/spectral/message_capture.h"

namespace kf = kalbro::fatigue;
namespace ts = kalbro::testing_support;

namespace {

// Checks how wave records become a DeterministicWaves set-up, through the status, the direction
// count and the messages given. Message capture starts before each test body, so MessageSeen can
// look for the text that goes with a status or a dropped direction.
class DeterministicWaves : public ::testing::Test {
protected:
    void SetUp() override { ts::StartMessageCapture(); }
};

// Only the angle and the occurrences vary. The counts {1, 1} add up to the two result cases, one
// for each height and period pair.
kf::DeterministicWaveRecord record(float angle, std::vector<float> occ) {
    kf::DeterministicWaveRecord r;
    r.direction = 1;
    r.angle = angle;
    r.result_cases = {11, 12};
    r.heights = {2.0f, 4.0f};
    r.periods = {7.0f, 9.0f};
    r.result_case_counts = {1, 1};
    r.amplification = {1.0f, 1.1f};
    r.occurrences = std::move(occ);
    return r;
}

TEST_F(DeterministicWaves, DirectionWithoutWavesIsKeptWithZeroOccurrence) {
    kf::DeterministicWaves w;
    // The -9 start value shows that the call itself writes the 0.
    int32_t ndir = 0, st = -9;
    kf::DeterministicWaveSetup({record(0.0f, {12.0f, 5.0f}), record(1.5707964f, {0.05f, 0.01f})}, w, ndir, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(ndir, 2);
    // The expected total is 12, not 12 + 5: the second occurrence of a direction is not added.
    EXPECT_FLOAT_EQ(w.occurrence_sum, 12.0f);
    EXPECT_EQ(w.directions[1].occurrence, 0.0f);
    EXPECT_EQ(w.directions[0].wave_count, 2);
    EXPECT_EQ(w.directions[0].result_cases, (std::vector<int32_t>{11, 12}));
    EXPECT_TRUE(ts::MessageSeen("Number of individual waves have not been defined"));
    EXPECT_TRUE(ts::MessageSeen("Fatigue analysis not performed for wave direction"));
    // The angle is given in radians, 1.5707964, but the message shows degrees.
    EXPECT_TRUE(ts::MessageSeen("90.00"));
}

TEST_F(DeterministicWaves, NoDirectionsOrNoOccurrences) {
    kf::DeterministicWaves w;
    int32_t ndir = 5, st = 0;
    kf::DeterministicWaveSetup({}, w, ndir, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(ndir, 0);
    EXPECT_TRUE(ts::MessageSeen("No deterministic wave directions found"));
    // 0.05 is not zero, yet it counts as no occurrence, so the sum over directions is zero.
    kf::DeterministicWaveSetup({record(0.0f, {0.05f})}, w, ndir, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(ts::MessageSeen("Sum of wave occurrences over all wave directions is zero"));
}

TEST_F(DeterministicWaves, ListsLongerThanTheArraysAreRefused) {
    kf::DeterministicWaves w;
    int32_t ndir = 0, st = 0;
    auto r = record(0.0f, std::vector<float>(101, 1.0f));
    kf::DeterministicWaveSetup({r}, w, ndir, st);
    EXPECT_EQ(st, -1);
    auto c = record(0.0f, {3.0f});
    // 3601 is one more than the message's limit.
    c.result_cases.assign(3601, 1);
    kf::DeterministicWaveSetup({c}, w, ndir, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(ts::MessageSeen("More than 3600 result cases"));
}

}  // namespace
