// The phase search of the stress transfer functions against a dense scan of the wave phase and
// against closed forms, and the stress component names of the three component tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <string_view>

#include "application/display/stress_transfer_display.h"
#include "application/display/transfer_function_evaluation.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"

namespace ka = kalbro::application;
namespace kf = kalbro::fatigue;

namespace {

using Six = std::array<float, 6>;

float Search(const Six& r, const Six& i, std::int32_t index) {
    return ka::StressPhaseSearch(kf::StandardPhaseGrid(), r, i, index);
}

std::array<double, 6> At(const Six& r, const Six& i, double phi) {
    std::array<double, 6> s{};
    for (std::size_t k = 0; k < 6; ++k) s[k] = r[k] * std::cos(phi) - i[k] * std::sin(phi);
    return s;
}

std::array<double, 3> Principal(const std::array<double, 6>& s) {
    std::array<double, 3> p{};
    kf::PrincipalValues(s, p);
    return p;
}

double Equivalent(const std::array<double, 6>& s) {
    const double a = s[0] - s[1], b = s[1] - s[2], c = s[2] - s[0];
    return std::sqrt(0.5 * (a * a + b * b + c * c + 6 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5])));
}

// The largest first principal stress and equivalent stress over a dense scan of the phase.
void DenseScan(const Six& r, const Six& i, double& sp1, double& seq) {
    sp1 = -1e30;
    seq = 0;
    for (double phi = 0; phi < 2 * std::numbers::pi; phi += 1e-4) {
        const auto s = At(r, i, phi);
        sp1 = std::max(sp1, Principal(s)[0]);
        seq = std::max(seq, Equivalent(s));
    }
}

}  // namespace

TEST(TransferFunctionPhase, RandomTensorsAgainstADenseScan) {
    std::mt19937 random(20270101);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    for (int t = 0; t < 20; ++t) {
        const bool plane = t % 2 == 1;
        Six r{}, i{};
        for (std::size_t k = 0; k < 6; ++k) {
            if (plane && (k == 2 || k == 4 || k == 5)) continue;
            r[k] = value(random);
            i[k] = value(random);
        }
        SCOPED_TRACE("tensor " + std::to_string(t));
        double sp1 = 0, seq = 0;
        DenseScan(r, i, sp1, seq);
        const float got1 = Search(r, i, 1), gotEq = Search(r, i, 4);
        EXPECT_NEAR(got1, sp1, 2e-4 * std::fabs(sp1));
        EXPECT_NEAR(gotEq, seq, 2e-4 * seq);
        // Sp2 and Sp3 are the principal stresses at the phase of the largest Sp1.
        const float phase = Search(r, i, 17) / 57.2957763671875f;
        const auto p = Principal(At(r, i, phase));
        EXPECT_NEAR(Search(r, i, 2), p[1], 1e-3 * std::fabs(sp1));
        EXPECT_NEAR(Search(r, i, 3), p[2], 1e-3 * std::fabs(sp1));
        // Over a full period the largest Sp1 is the largest principal magnitude.
        EXPECT_GT(got1, 0.0f);
    }
}

TEST(TransferFunctionPhase, ClosedForms) {
    constexpr double kRad = std::numbers::pi / 180.0;
    // One component: the amplitude |R + iI| and the phase -atan2(I, R) modulo 360.
    for (const auto& [re, im] : std::array<std::array<float, 2>, 6>{
             {{3.0f, 4.0f}, {-1.0f, 0.2f}, {0.5f, -2.0f}, {-0.7f, -0.7f}, {1.0f, 0.0f}, {0.0f, -1.0f}}}) {
        SCOPED_TRACE(std::to_string(re) + " " + std::to_string(im));
        const Six r{re, 0, 0, 0, 0, 0}, i{im, 0, 0, 0, 0, 0};
        EXPECT_NEAR(Search(r, i, 4), std::hypot(re, im), 1e-4 * std::hypot(re, im));
        double want = -std::atan2(im, re) / kRad;
        if (want < 0) want += 360;
        const double got = Search(r, i, 19);
        EXPECT_NEAR(std::remainder(got - want, 360.0), 0.0, 0.15);
    }
    // Pure shear: Sp1 = |tau|, Seq = sqrt(3) |tau|.
    {
        const Six r{0, 0, 0, -2.5f, 0, 0}, i{};
        EXPECT_NEAR(Search(r, i, 1), 2.5f, 1e-5);
        EXPECT_NEAR(Search(r, i, 4), std::sqrt(3.0) * 2.5, 1e-4);
    }
    // A = cos(phi - 100 degrees) peaks at 100 degrees (not at 341, the sample after a negative
    // best), and every integer peak phase is found within a degree.
    for (int peak = 0; peak < 360; ++peak) {
        const float a = static_cast<float>(peak * kRad);
        const Six r{std::cos(a), 0, 0, 0, 0, 0}, i{-std::sin(a), 0, 0, 0, 0, 0};
        const double got = Search(r, i, 19);
        ASSERT_NEAR(std::remainder(got - peak, 360.0), 0.0, 0.15) << peak;
    }
    // diag(1, 1.1, 1.2) cos(phi - 180 degrees): the largest p1 over the cycle is +1.2.
    {
        const Six r{-1.0f, -1.1f, -1.2f, 0, 0, 0}, i{};
        EXPECT_FLOAT_EQ(Search(r, i, 1), 1.2f);
        EXPECT_NEAR(Search(r, i, 17), 180.0f, 1e-3);
    }
    // The tensor of the check loop's mended search.
    {
        const Six r{0.5f, -0.2f, 0, 0.9f, 0, 0}, i{0.3f, -0.3f, 0, 0.8f, 0, 0};
        EXPECT_NEAR(Search(r, i, 1), 1.4052168f, 2e-6);
    }
}

TEST(TransferFunctionPhase, EdgeCasesOfTheSearch) {
    const Six zero{};
    for (const std::int32_t index : {1, 2, 3, 4, 17, 18, 19, 24, 25}) EXPECT_EQ(Search(zero, zero, index), 0.0f);
    // Real parts only with a dominant positive p1: the phase 0 stays best.
    const Six r{3.0f, 1.0f, -0.5f, 0.4f, 0.2f, -0.1f};
    const auto p = Principal(At(r, zero, 0.0));
    EXPECT_NEAR(Search(r, zero, 1), p[0], 1e-6);
    EXPECT_NEAR(Search(r, zero, 2), p[1], 1e-6);
    EXPECT_NEAR(Search(r, zero, 3), p[2], 1e-6);
    EXPECT_NEAR(Search(r, zero, 4), Equivalent(At(r, zero, 0.0)), 1e-5);
    EXPECT_EQ(Search(r, zero, 17), 0.0f);
    EXPECT_EQ(Search(r, zero, 18), 0.0f);
    // Only Sxx: +A at phase 0, -A at 180, A sin(phi) at 90.
    EXPECT_EQ(Search(Six{2, 0, 0, 0, 0, 0}, zero, 19), 0.0f);
    EXPECT_NEAR(Search(Six{2, 0, 0, 0, 0, 0}, zero, 4), 2.0f, 1e-6);
    EXPECT_NEAR(Search(Six{-2, 0, 0, 0, 0, 0}, zero, 19), 180.0f, 1e-3);
    EXPECT_NEAR(Search(zero, Six{-2, 0, 0, 0, 0, 0}, 19), 90.0f, 1e-3);
    EXPECT_NEAR(Search(zero, Six{-2, 0, 0, 0, 0, 0}, 18), 90.0f, 1e-3);
    EXPECT_NEAR(Search(zero, Six{-2, 0, 0, 0, 0, 0}, 4), 2.0f, 1e-5);
    // A phase below zero is reported plus 360.
    const float a = 2.0f * std::numbers::pi_v<float> / 180.0f;
    EXPECT_NEAR(Search(Six{std::cos(a), 0, 0, 0, 0, 0}, Six{std::sin(a), 0, 0, 0, 0, 0}, 19), 358.0f, 0.15f);
}

TEST(TransferFunctionPhase, EveryComponentNameOfTheThreeTables) {
    // The names as the dialog offers them, in both columns.
    const std::array<std::string_view, 24> codes = {"Sp1",    "Sp2",    "Sp3",    "Seq",    "SxxRe",  "SxxIm",
                                                    "SyyRe",  "SyyIm",  "SzzRe",  "SzzIm",  "SxyRe",  "SxyIm",
                                                    "SzxRe",  "SzxIm",  "SyzRe",  "SyzIm",  "PhaSp1", "PhaSeq",
                                                    "PhaSxx", "PhaSyy", "PhaSzz", "PhaSxy", "PhaSzx", "PhaSyz"};
    const std::array<std::string_view, 24> longNames = {
        "SIGP1",  "SIGP2",    "SIGP3",    "SIGEQ",    "SIGRXX",   "SIGCXX",   "SIGRYY",   "SIGCYY",
        "SIGRZZ", "SIGCZZ",   "SIGRXY",   "SIGCXY",   "SIGRXZ",   "SIGCXZ",   "SIGRYZ",   "SIGCYZ",
        "PHASE",  "PHASE-EQ", "PHASE-XX", "PHASE-YY", "PHASE-ZZ", "PHASE-XY", "PHASE-XZ", "PHASE-YZ"};
    const std::array<std::string_view, 15> planeCodes = {"Sp1",    "Sp2",    "Sp3",    "Seq",    "SxxRe",
                                                         "SxxIm",  "SyyRe",  "SyyIm",  "SxyRe",  "SxyIm",
                                                         "PhaSp1", "PhaSeq", "PhaSxx", "PhaSyy", "PhaSxy"};
    const std::array<std::string_view, 15> planeLong = {"SIGP1",  "SIGP2",    "SIGP3",    "SIGEQ",    "SIGRXX",
                                                        "SIGRYY", "SIGRXY",   "SIGCXX",   "SIGCYY",   "SIGCXY",
                                                        "PHASE",  "PHASE-EQ", "PHASE-XX", "PHASE-YY", "PHASE-XY"};
    auto lower = [](std::string_view s) {
        std::string l(s);
        for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return l;
    };
    for (std::size_t k = 0; k < codes.size(); ++k) {
        SCOPED_TRACE(std::string(codes[k]));
        const std::int32_t index = static_cast<std::int32_t>(k) + 1;
        for (const std::string& name : {std::string(codes[k]), std::string(longNames[k]), lower(longNames[k])}) {
            EXPECT_EQ(ka::StressCodeIndex(name), index) << name;
            EXPECT_EQ(kf::kStressComponents[static_cast<std::size_t>(ka::StressCodeIndex(name) - 1)].code, codes[k]);
            EXPECT_TRUE(ka::StressComponentAccepted(name, 3)) << name;
            const bool zz = codes[k].find("zz") != std::string_view::npos;
            EXPECT_EQ(ka::StressComponentAccepted(name, 2), !zz) << name;
        }
    }
    for (std::size_t k = 0; k < planeCodes.size(); ++k) {
        EXPECT_TRUE(ka::StressComponentAccepted(planeCodes[k], 1)) << planeCodes[k];
        EXPECT_TRUE(ka::StressComponentAccepted(lower(planeLong[k]), 1)) << planeLong[k];
    }
    for (const std::string_view out : {"SzxRe", "SIGCYZ", "PhaSzx", "PHASE-ZZ", "Sxy", "Sp4", ""})
        EXPECT_FALSE(ka::StressComponentAccepted(out, 1)) << out;
    EXPECT_FALSE(ka::StressComponentAccepted("Sxy", 3));
    EXPECT_EQ(ka::StressCodeIndex("Sxy"), 25);
}
