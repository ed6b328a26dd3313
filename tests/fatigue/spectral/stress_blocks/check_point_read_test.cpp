// The stress vector of a check point from the element-point arrays, and the refusals of a
// stress record that the reading path finds damaged before anything is read.
#include "fatigue/spectral/stress_blocks/check_point_read.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "fatigue/spectral/stress_blocks/stress_components.h"
#include "fatigue/spectral/message_capture.h"

namespace kf = kalbro::fatigue;
namespace ts = kalbro::testing_support;

namespace {

bool Captured(std::string_view needle) {
    for (const auto& line : ts::CapturedMessages())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

float Amplitude(std::span<const float> vector) {
    float magnitude = 0, phase = 0;
    std::array<float, 3> p{};
    std::array<double, 9> dc{};
    std::array<float, 3> none{0, 0, 1};
    int32_t index = 0, st = 0;
    kf::KBPRMX(0, 1, kf::StandardPhaseGrid(), 30.0f, none, vector, magnitude, p, dc, phase, index, st);
    return magnitude;
}

// Element points of a four-node shell (eight points, complex): point p holds Sxx = p on the
// bottom (1..4); the top points (5..8) hold Syy = i p.
kf::CheckPointRead ShellPoints() {
    kf::CheckPointRead read;
    for (int p = 1; p <= 4; ++p) {
        read.points[static_cast<std::size_t>(12 * (p - 1))] = static_cast<float>(p);
        read.points[static_cast<std::size_t>(12 * (p + 3) + 3)] = static_cast<float>(p);
    }
    for (int k = 0; k < 12; ++k) read.at_hotspot[static_cast<std::size_t>(k)] = 100.0f + k;
    return read;
}

}  // namespace

TEST(CheckPointRead, VectorOfTheKinds) {
    const kf::CheckPointRead read = ShellPoints();
    struct Case {
        const char* kind;
        int32_t family, n, point, taken;
        std::array<float, 12> want;
    };
    const Case table[] = {
        {"STRS-PNT", 2, 2, 3, 3, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"STRS-PNT", 2, 1, 6, 6, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Mid-plane of a shell: the mean of p and p + 4, component by component.
        {"MID-PLAN", 2, 1, 2, 2, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"MEMBRANE", 2, 3, 4, 4, {2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Not a shell: the point itself.
        {"MID-PLAN", 5, 1, 2, 2, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // The first check point of a centre kind is element point 1; later ones their own.
        {"CENT-STRS", 2, 1, 3, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"CENT-STRS", 2, 2, 3, 3, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"HOTSPOTS", 2, 1, 3, 3, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.n));
        std::array<float, 12> v{};
        v.fill(-1);
        int32_t point = c.point;
        kf::CheckPointVector(read, false, c.kind, c.family, 8, c.n, point, 1, v);
        EXPECT_EQ(v, c.want);
        if (std::string_view(c.kind) != "HOTSPOTS") {
            EXPECT_EQ(point, c.taken);
        }
    }
    // The mid-plane amplitude is that of the mean tensor, not the mean of the two amplitudes.
    std::array<float, 12> mean{}, a{}, b{};
    int32_t p = 2, q = 2, r = 6;
    kf::CheckPointVector(read, false, "MID-PLAN", 2, 8, 1, p, 1, mean);
    kf::CheckPointVector(read, false, "STRS-PNT", 2, 8, 1, q, 1, a);
    kf::CheckPointVector(read, false, "STRS-PNT", 2, 8, 1, r, 1, b);
    EXPECT_NEAR(Amplitude(mean), 1.0f, 1e-4f);  // max(cos, -sin) of the halves
    EXPECT_NEAR((Amplitude(a) + Amplitude(b)) / 2, 2.0f, 1e-4f);
}

TEST(CheckPointRead, DamagedRecordsAreRefused) {
    ts::StartMessageCapture();
    struct Case {
        const char* name;
        int32_t words;
        float length;
        int32_t bad_word;  // 0: none
        const char* message;
    };
    const Case table[] = {
        {"longer than the words read", 100, 329, 0, "Stress record of element 7 is longer than 100 words"},
        {"shorter than its header", 100, 3, 0, "Stress record of element 7 is longer than 100 words"},
        {"a value that is not a number", 100, 100, 40,
         "Stress record of element 7 holds a value that is not a number in word 40"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ts::CapturedMessages().clear();
        kf::CheckPointRead read;
        read.words = c.words;
        read.record[0] = c.length;
        read.record[2] = 7;
        read.record[4] = 1;
        if (c.bad_word > 0)
            read.record[static_cast<std::size_t>(c.bad_word - 1)] = std::numeric_limits<float>::quiet_NaN();
        kf::CheckPointReadCall call;
        call.element = 7;
        call.internal_case = 0;  // the record is in the buffer
        call.kind = "STRS-PNT";
        int32_t face = 0;
        EXPECT_EQ(kf::ReadCheckPointStresses(read, call, face), 1);
        EXPECT_TRUE(Captured(c.message)) << (ts::CapturedMessages().empty() ? "" : ts::CapturedMessages().front());
    }
}
