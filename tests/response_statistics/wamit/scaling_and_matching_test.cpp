// The factor table of the WAMIT scaling against the formulas, the unit helpers, and the
// matching of headings and frequencies to result references.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "response_statistics/wamit/scaling_and_matching.h"
#include "wamit_fixture.h"

namespace kalbro::response_statistics::wamit {
namespace {

using testing::WamitTest;

// None of these values is 1, so a formula that drops or repeats one of them misses the expected
// factor: kZeta gives 1.5 where z stands once and 2.25 where it is squared. kLc and kV go into
// RWDIMI but into no formula of DimCells, so the dimensional factors must come out without them.
constexpr float kRho = 1025.0F, kG = 9.81F, kZeta = 1.5F, kLc = 12.0F, kV = 3.0F, kOmega = 0.8F;

struct DimCell {
    const char* quantity;
    // The length of this list is itself a check: it is the number of factors the quantity sets,
    // and the positions of F beyond it must be left as they were.
    std::vector<double> expected;  // L = 1
};

// "WAMIT-TO-DIM" from the formulas, with the length unit L = 1.
std::vector<DimCell> DimCells() {
    // Widening to double first keeps the products from being rounded in float. FORCE becomes 1025
    // * 9.81 * 1.5, about 15082.875.
    const double r = kRho, g = kG, z = kZeta, w = kOmega;
    return {
        {"ADDED-MASS", {r, r, r}},
        {"ADDED-DAMP", {r * w, r * w, r * w}},
        {"RESTORING", {r * g, r * g, r * g}},
        {"FORCE", {r * g * z, r * g * z}},
        {"PRESSURE", {r * g * z}},
        {"MOTION", {z, z}},
        {"VELOCITY", {g * z / w}},
        {"DRIFT", {r * g * z * z, r * g * z * z}},
        {"FORCE2", {r * g * z * z, r * g * z * z}},
        {"MOTION2", {z * z, z * z}},
        {"PRESS2", {r * g * z * z}},
        {"ELEV2", {z * z}},
    };
}

TEST_F(WamitTest, WamitToDimensionalFactorsFollowTheirFormulas) {
    RWDIMI(kRho, kLc, kZeta, kG, kV);
    for (const DimCell& c : DimCells()) {
        // No expected factor is negative, so a -7 that is still there afterwards shows a position
        // RWDIMF did not write.
        std::array<float, 3> f{-7.0F, -7.0F, -7.0F};
        RWDIMF("WAMIT-TO-DIM", c.quantity, kOmega, f);
        for (std::size_t i = 0; i < 3; ++i) {
            // The tolerance is relative, since the factors run from about 1.5 to over 22000.
            // MOTION expects 1.5 twice, each within 1.5e-5, and F(3) must still be -7.
            if (i < c.expected.size())
                EXPECT_NEAR(f[i], c.expected[i], 1e-5 * std::fabs(c.expected[i]))
                    << c.quantity << " F(" << i + 1 << ")";
            else
                EXPECT_EQ(f[i], -7.0F) << c.quantity << ": F(" << i + 1 << ") is not the quantity's and stays";
        }
    }
}

TEST_F(WamitTest, HydrelConversionsInvertEachOtherCellByCell) {
    RWDIMI(kRho, kLc, kZeta, kG, kV);
    for (const char* q : {"ADDED-MASS", "ADDED-DAMP", "RESTORING", "FORCE", "PRESSURE", "MOTION", "VELOCITY", "DRIFT",
                          "FORCE2", "MOTION2", "PRESS2", "ELEV2"}) {
        // Both arrays start at zero because the skip below takes a zero in both directions as a
        // position that the quantity does not use.
        std::array<float, 3> to{0, 0, 0}, from{0, 0, 0};
        RWDIMF("DIM-TO-HYDREL", q, kOmega, to);
        RWDIMF("HYDREL-TO-DIM", q, kOmega, from);
        for (std::size_t i = 0; i < 3; ++i) {
            // Both must be zero to skip. A factor set in one direction only gives a product of 0
            // and fails the check against 1.
            if (to[i] == 0.0F && from[i] == 0.0F) continue;  // not a factor of this quantity
            EXPECT_NEAR(to[i] * from[i], 1.0F, 1e-5F) << q << " F(" << i + 1 << ")";
        }
        std::array<float, 3> w{0, 0, 0};
        RWDIMF("WAMIT-TO-HYDREL", q, kOmega, w);
        // This asks only that the direct conversion knows the quantity; the value of its factor is
        // not compared.
        EXPECT_NE(w[0], kNoFactor) << q;
    }
}

TEST_F(WamitTest, TheExampleFactorsAndTheRefusals) {
    // With length, amplitude and speed at 1, the FORCE factor is just 1025 * 9.81 = 10055.25 and
    // the MOTION factor is 1.
    RWDIMI(1025.0F, 1.0F, 1.0F, 9.81F, 1.0F);
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", "FORCE", 0.0F, f);
    EXPECT_FLOAT_EQ(f[0], 10055.25F);
    EXPECT_FLOAT_EQ(f[1], 10055.25F);
    RWDIMF("WAMIT-TO-DIM", "MOTION", 0.0F, f);
    EXPECT_EQ(f[0], 1.0F);
    EXPECT_EQ(f[1], 1.0F);
    for (const char* q : {"ADDED-DAMP"}) {
        for (const char* key : {"WAMIT-TO-DIM", "WAMIT-TO-HYDREL"}) {
            // Damping carries the frequency as a multiplier, so frequency 0 gives a true factor of
            // 0, which is not the same as a refusal with kNoFactor.
            RWDIMF(key, q, 0.0F, f);
            EXPECT_EQ(f[0], 0.0F) << key;
        }
    }
    struct Bad {
        const char* key;
        const char* quantity;
    };
    // Keys and quantities must match exactly: lower case, an extra letter, a missing front part
    // and an unknown quantity are each refused.
    for (const Bad& b : {Bad{"WAMIT-TO-DIM", "force"}, Bad{"WAMIT-TO-DIMX", "FORCE"}, Bad{"TO-DIM", "FORCE"},
                         Bad{"WAMIT-TO-DIM", "WEIGHT"}}) {
        // The array is filled anew for each case so that a kNoFactor from the case before cannot
        // pass for this one. A refusal marks F(1) and leaves 6 and 7 standing.
        f = {5.0F, 6.0F, 7.0F};
        RWDIMF(b.key, b.quantity, 1.0F, f);
        EXPECT_EQ(f[0], kNoFactor) << b.key << " " << b.quantity;
        EXPECT_EQ(f[1], 6.0F);
        EXPECT_EQ(f[2], 7.0F);
    }
    // An unknown key or quantity is told to the caller through kNoFactor alone, with no message.
    EXPECT_TRUE(Messages().empty());

    // Once the stored scaling is dropped, even a valid pair is refused, and this time a message
    // names the entry point. RWDIMI therefore has to run before RWDIMF.
    ScalingForget();
    f = {1.0F, 2.0F, 3.0F};
    RWDIMF("WAMIT-TO-DIM", "FORCE", 0.0F, f);
    EXPECT_EQ(f[0], kNoFactor);
    EXPECT_EQ(f[1], 2.0F);
    EXPECT_TRUE(HasMessage("The HYDREL-WAMIT scaling sub-system"));
    EXPECT_TRUE(HasMessage("this entry point (RWDIMF)"));
}

TEST_F(WamitTest, AnglesAndPeriods) {
    EXPECT_FLOAT_EQ(RWANGL("D2R", 180.0F), 3.1415926F);
    EXPECT_FLOAT_EQ(RWANGL("R2D", 1.0F), 57.295776F);
    // An unknown conversion key returns 0, not the angle that was passed in.
    EXPECT_EQ(RWANGL("DEG", 10.0F), 0.0F);
    EXPECT_EQ(RWOMEG(0.0F), 0.0F);
    // The result is 2 pi divided by the period, so 10 gives 0.628. A period as small as 1e-8 is
    // treated like zero and gives 0 instead of a huge frequency, while a negative period keeps its
    // sign.
    EXPECT_EQ(RWOMEG(1e-8F), 0.0F);
    EXPECT_FLOAT_EQ(RWOMEG(-1.0F), -6.2831855F);
    EXPECT_FLOAT_EQ(RWOMEG(10.0F), 0.62831855F);
}

struct LookCase {
    std::vector<float> list;
    float value;
    float tolerance;
    int mode;
    // Positions count from 1. In mode 1 two slots follow the list, so with two elements value 0
    // gives 3 and value -1 gives 4; in mode 0 the same 0 finds nothing.
    int index;  // 0: no match
};

TEST_F(WamitTest, ListSearch) {
    const std::vector<LookCase> cases = {
        {{1.0F}, 1.0004F, 0.001F, 0, 1},  // one element: within half the tolerance
        {{1.0F}, 1.0006F, 0.001F, 0, 0},  // one element: not within half
        {{0.1F, 0.2F, 0.3F}, 0.2F, 0.001F, 0, 2},
        {{0.3F, 0.2F, 0.1F}, 0.1F, 0.001F, 0, 3},  // decreasing order
        {{0.1F, 0.2F, 0.3F}, 0.15F, 0.001F, 0, 0},
        {{0.0F, 3.1415927F, 1.5707964F}, 1.5707964F, 0.005F, 0, 3},  // not monotonic: 0, 180, 90 degrees
        {{0.0F, 3.1415927F, 1.5707964F}, 3.1415927F, 0.005F, 0, 2},
        {{0.5F, 1.0F}, 0.0F, 0.001F, 1, 3},   // zero frequency slot
        {{0.5F, 1.0F}, -1.0F, 0.001F, 1, 4},  // infinite frequency slot
        {{0.5F, 1.0F}, 0.0F, 0.001F, 0, 0},
        {{}, 0.5F, 0.001F, 0, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const LookCase& c = cases[i];
        // Neither start value is a valid answer, so an output that the search leaves unset fails
        // the check. The index is compared only when a match is expected.
        int index = -5, st = 5;
        RWLOOK(c.value, c.list, static_cast<int>(c.list.size()), c.tolerance, c.mode, index, st);
        if (c.index == 0) {
            EXPECT_EQ(st, -1) << "case " << i;
        } else {
            EXPECT_EQ(st, 0) << "case " << i;
            EXPECT_EQ(index, c.index) << "case " << i;
        }
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WamitTest, MatchingReferencesAndItsMessages) {
    FirstOrderReferences& refs = CurrentReferences();
    refs.Clear();
    refs.headings = {0.0F, 3.1415927F, 1.5707964F};
    refs.frequencies = {0.5F, 1.0F};
    // The frequency runs fastest: the position is (heading - 1) * 2 + frequency. Heading 3 with
    // frequency 1 gives 5, and heading 1 with frequency 2 gives 2.
    refs.table = {1, 2, 3, 4, 5, 6};
    int ref = 0, st = 0;
    // 0.1 degrees is about 0.00175 radians, inside the heading tolerance of 0.005.
    RWMTCH(0, RWANGL("D2R", 0.1F), 1.0F, ref, 0.005F, 0.001F, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(ref, 2) << "0.1 degrees folds into 0";
    RWMTCH(0, 1.5707964F, 0.5F, ref, 0.005F, 0.001F, st);
    EXPECT_EQ(ref, 5);
    // Mode 1 matches the heading alone, so 99 is ignored and the first frequency is used: (2 - 1)
    // * 2 + 1 = 3. Mode 2 below does the reverse and uses the first heading.
    RWMTCH(1, 3.1415927F, 99.0F, ref, 0.005F, 0.001F, st);
    EXPECT_EQ(ref, 3);
    RWMTCH(2, 99.0F, 1.0F, ref, 0.005F, 0.001F, st);
    EXPECT_EQ(ref, 2);
    // Zero frequency has its own status 1, with reference 0 and no message, apart from the -1 of a
    // failed match.
    RWMTCH(2, 0.0F, 0.0F, ref, 0.005F, 0.001F, st);
    EXPECT_EQ(st, 1) << "zero frequency: no reference";
    EXPECT_EQ(ref, 0);
    EXPECT_TRUE(Messages().empty());

    // 0.8 is near none of the headings while 1.0 is a listed frequency, so the message must name
    // the direction.
    RWMTCH(0, 0.8F, 1.0F, ref, 0.005F, 0.001F, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(ref, 0);
    EXPECT_TRUE(HasMessage("Error detected when matching directions and"));
    EXPECT_TRUE(HasMessage("frequencies. No match found for direction:"));
    // Without this the next check could be met by the message already in the list.
    ClearMessages();
    RWMTCH(1, 0.8F, 1.0F, ref, 0.005F, 0.001F, st);
    EXPECT_TRUE(HasMessage("No match found for direction:"));
    ClearMessages();
    RWMTCH(2, 0.0F, 0.75F, ref, 0.005F, 0.001F, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(HasMessage("match found for wave frequency:"));
    refs.Clear();
}

}  // namespace
}  // namespace kalbro::response_statistics::wamit
