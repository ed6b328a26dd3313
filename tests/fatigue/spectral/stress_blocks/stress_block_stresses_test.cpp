// The stress blocks of a hotspot and of an element from the long-term data of their external
// load: the slots of an external load from LC_SBM, FLO and LTD (defaults where nothing is
// assigned), an unknown distribution type giving no stress and one message, the blocks of a
// fixture hotspot filled with the Weibull factors, and an element without an external load.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/geometry_model_database.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/long_term/long_term_distributions.h"
#include "fatigue/spectral/stress_blocks/stress_block.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace et = kalbro::environment::testing;

namespace {

constexpr std::array<double, 3> kH{20, 50, 5}, kI{25, 50, 5}, kJ{35, 50, 5};

class StressBlockStresses : public ft::GeometryModelDatabase {
protected:
    void Settings() override {
        std::int32_t st = 0;
        kalbro::database::DADERC("WEIBULL SHAPE PA", 1.0f, " ", st);
        kalbro::database::DADERC("WEIBULL NUM CYCLE", 8.0f, " ", st);
    }
    void Tables() override {
        std::int32_t st = 0;
        const int32_t r = ft::NewRecord("HOT.NME", {});
        ft::PutText(r, "HOT.NME", "HS1", 15);
        ft::PutText(r, "HOT.REF", "1.LevelSuperElementSystem", 72);
        ft::PutDoubles(r, "HOT.COH", {kH[0], kH[1], kH[2]});
        ft::PutDoubles(r, "HOT.COI", {kI[0], kI[1], kI[2]});
        ft::PutDoubles(r, "HOT.COJ", {kJ[0], kJ[1], kJ[2]});
        ft::PutDoubles(r, "HOT.XIH", {kH[0] / 50 - 1, kH[1] / 50 - 1, 1, 0});
        ft::PutDoubles(r, "HOT.XII", {kI[0] / 50 - 1, kI[1] / 50 - 1, 1, 0});
        ft::PutDoubles(r, "HOT.XIJ", {kJ[0] / 50 - 1, kJ[1] / 50 - 1, 1, 0});
        ft::PutInt(r, "HOT.SUH", 0);
        ft::PutInt(r, "HOT.WNL", -1);
        hot = r;
        // A Weibull distribution of shape 2 for slot A_Y of external load 1, over 6 log cycles.
        std::int32_t ltd = -1;
        kf::KBLTDK("WB2", ltd, st);
        kf::KBLTDP(ltd, "WB2", "Weibull h 2", 2.0f);
        std::int32_t flo = -1;
        kf::KBFLON("A_Y", 1.5f, ltd, flo, st);
        kf::KBLCSP(1, flo, 2, 6.0f, st);
        // A fatigue load whose distribution record holds no known type, for slot A_Z of load 2.
        std::int32_t odd = -1;
        kf::KBLTDK("ODD", odd, st);
        std::int32_t other = -1;
        kf::KBFLON("A_Z", 1.0f, odd, other, st);
        kf::KBLCSP(2, other, 3, 4.0f, st);
        kalbro::database::SETDIR(1, st);
        for (int k = 1; k <= ft::kResultCases; ++k) {
            const int32_t c = ft::NewRecord("RES.NAM", {}, true);
            ft::PutText(c, "RES.NAM", "IRS0000" + std::to_string(k), 8);
            ft::PutInt(c, "RES.IRS", k);
            ft::PutInt(c, "RES.CAL", 3);
            ft::PutInt(c, "RES.CPX", 1);
            cases.push_back(c);
        }
        kalbro::database::SETDIR(2, st);
    }
    void SetUp() override {
        ft::GeometryModelDatabase::SetUp();
        kf::RunStateReset();
        auto& list = kf::ExternalLoads();
        list.clear();
        kf::ExternalLoadNode one;
        one.load = 1;
        one.slots = {1, 2, 3, 0, 0, 0};
        one.values = {1.0f, 2.0f, 3.0f, 0, 0, 0};
        kf::ExternalLoadNode two = one;
        two.load = 2;
        list = {one, two};
    }
    void TearDown() override {
        kf::ExternalLoads().clear();
        kf::RunStateReset();
        ft::GeometryModelDatabase::TearDown();
    }
    std::vector<int32_t> cases;
    int32_t hot = -1;
};

}  // namespace

TEST_F(StressBlockStresses, TheSlotsOfAnExternalLoadTakeTheirAssignmentOrTheDefaults) {
    kf::StressBlockSlots slots;
    ASSERT_TRUE(kf::KBSBLT(1, slots));
    EXPECT_EQ(slots.present, (std::array<std::int32_t, 6>{1, 2, 3, 0, 0, 0}));
    EXPECT_FLOAT_EQ(slots.logCycles, 6.0f);
    EXPECT_EQ(kalbro::support::TrimBlank(slots.types[0]), "Weibull");  // unassigned: the default shape
    EXPECT_FLOAT_EQ(slots.shapes[0], 1.0f);
    EXPECT_FLOAT_EQ(slots.factors[0], 1.0f);  // the external load's own value
    EXPECT_EQ(kalbro::support::TrimBlank(slots.types[1]), "Weibull");
    EXPECT_FLOAT_EQ(slots.shapes[1], 2.0f);
    EXPECT_FLOAT_EQ(slots.factors[1], 1.5f);  // the acceleration factor of the assignment
    EXPECT_FALSE(kf::KBSBLT(7, slots));
    EXPECT_EQ(slots.present, (std::array<std::int32_t, 6>{}));
}

// A block of a slot whose distribution is neither Weibull nor a histogram carries no stress,
// for block 1 too, and says so once.
TEST_F(StressBlockStresses, AnUnknownDistributionTypeGivesNoStressAndOneMessage) {
    kf::StressBlockSlots slots;
    ASSERT_TRUE(kf::KBSBLT(2, slots));
    et::Messages::Install();
    kalbro::support::MSGINI(6, 0, 0);
    kalbro::support::MSGICK(0);
    bool warned = false;
    for (std::int32_t b = 1; b <= 3; ++b) EXPECT_EQ(kf::StressBlockFactor(slots, 3, b, 3, warned), 0.0f) << b;
    EXPECT_TRUE(warned);
    const std::string text = et::Messages::Text();
    const std::string line = "Unknown distribution type  for fatigue load A_Z";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << text;
    EXPECT_GT(kf::StressBlockFactor(slots, 1, 1, 3, warned), 0.0f);
}

// The blocks of the hotspot point at t/2 (method 1) are its stress magnitude times the block
// factors of each slot: 0.5^(1/h) ... for n blocks; method 2 sums the slots' block tensors.
TEST_F(StressBlockStresses, TheBlocksOfAFixtureHotspotFollowTheWeibullFactors) {
    constexpr int kDirections = 2, kFrequencies = 3, kBlocks = 4;
    std::vector<int32_t> records;
    for (int d = 1; d <= kDirections; ++d)
        for (int f = 1; f <= kFrequencies; ++f) records.push_back(cases[static_cast<std::size_t>(f - 1 + 3 * (d - 1))]);
    auto& run = kf::TheRunState();
    run.HotspotSelector = 2;
    run.CheckPointCount = 1;
    const std::array<float, kDirections> probabilities = {0.5f, 0.5f};
    kf::CheckLoopState loop;
    kf::TransferContext context{loop, kDirections, kFrequencies, probabilities, records, false, {}};
    std::vector<float> perSlot(static_cast<std::size_t>(kDirections * kFrequencies * 6 * kBlocks), -1.0f);
    std::vector<float> last(static_cast<std::size_t>(kDirections * kFrequencies), -1.0f);
    kf::StressBlockHotspotCall call;
    call.element = 1;
    call.hotspot_record = hot;
    call.grid = kf::StandardPhaseGrid();
    call.scaling = 0.0f;  // acts as 1
    call.blocks = kBlocks;
    call.perSlot = perSlot;
    call.last = {last, kFrequencies, kDirections, 1, 1};
    kf::KBSBSH(context, call);
    ASSERT_EQ(call.status, 0) << et::Messages::Text();
    EXPECT_EQ(call.scaling, 1.0f);
    kf::StressBlockSlots one, two;
    ASSERT_TRUE(kf::KBSBLT(1, one));
    ASSERT_TRUE(kf::KBSBLT(2, two));
    const auto at = [&](int s, int f, int slot, int b) {
        return static_cast<std::size_t>((s - 1) + kDirections * ((f - 1) + kFrequencies * ((slot - 1) + 6 * (b - 1))));
    };
    for (int s = 1; s <= kDirections; ++s) {
        const kf::StressBlockSlots& slots = s == 1 ? one : two;
        for (int f = 1; f <= kFrequencies; ++f)
            for (int slot = 1; slot <= 2; ++slot) {
                const float top = perSlot[at(s, f, slot, 1)];
                ASSERT_GT(top, 0.0f) << s << " " << f << " " << slot;
                float f1 = 0.0f;
                kf::KBSBRW(1, kBlocks, slots.logCycles, slots.shapes[static_cast<std::size_t>(slot - 1)], f1);
                for (int b = 2; b <= kBlocks; ++b) {
                    float fb = 0.0f;
                    kf::KBSBRW(b, kBlocks, slots.logCycles, slots.shapes[static_cast<std::size_t>(slot - 1)], fb);
                    EXPECT_NEAR(perSlot[at(s, f, slot, b)] / top, fb / f1, 1e-5) << s << " " << f << " " << b;
                }
                for (int slot4 = 4; slot4 <= 6; ++slot4) EXPECT_EQ(perSlot[at(s, f, slot4, 1)], 0.0f);
            }
        for (int f = 1; f <= kFrequencies; ++f) EXPECT_EQ(perSlot[at(s, f, 3, 1)] == 0.0f, s == 2);
    }
    // The slot factors: slot 2 of load 1 carries 1.5, slot 1 the load's own 1.0, same tensor.
    float w1 = 0.0f, w2 = 0.0f;
    kf::KBSBRW(1, kBlocks, 6.0f, 1.0f, w1);
    kf::KBSBRW(1, kBlocks, 6.0f, 2.0f, w2);
    EXPECT_NEAR(perSlot[at(1, 1, 2, 1)] / perSlot[at(1, 1, 1, 1)], 1.5f * w2 / w1, 1e-5);

    // Method 2: the summed block of the three slots.
    std::vector<float> summed(static_cast<std::size_t>(kBlocks * kFrequencies * kDirections), -1.0f);
    call.method = 2;
    call.perSlot = {};
    call.summed = summed;
    kf::KBSBSH(context, call);
    ASSERT_EQ(call.status, 0);
    // Every slot reads the same case, so the summed block is the tensor times the sum over the
    // slots of factor x block factor (shapes 1, 2 and 1, factors 1, 1.5 and 3).
    const auto weight = [&](int b) {
        float w1 = 0.0f, w2 = 0.0f;
        kf::KBSBRW(b, kBlocks, 6.0f, 1.0f, w1);
        kf::KBSBRW(b, kBlocks, 6.0f, 2.0f, w2);
        return 1.0f * w1 + 1.5f * w2 + 3.0f * w1;
    };
    ASSERT_GT(summed[0], 0.0f);
    for (int b = 2; b <= kBlocks; ++b)  // frequency 1, direction 1
        EXPECT_NEAR(summed[static_cast<std::size_t>(b - 1)] / summed[0], weight(b) / weight(1), 1e-5) << b;
}

TEST_F(StressBlockStresses, AnElementWithoutAnExternalLoadHasNoBlocks) {
    std::vector<float> blocks(24, -1.0f);
    kf::StressBlockElementCall call;
    call.element = 1;
    call.load = 9;
    call.kind = "SURFACE";
    call.check_points = 1;
    call.blocks = 4;
    call.blockStresses = blocks;
    kf::KBSBSE(call);
    EXPECT_EQ(call.status, 0);
    EXPECT_FALSE(call.produced);
    EXPECT_EQ(blocks, std::vector<float>(24, 0.0f));
}

// The blocks of the element's check points for an external load whose slots are result cases
// 1 to 3 of plate 1: method 1 gives each slot's column the slot's factor times the block factor,
// method 2 the blocks of the summed tensors.
TEST_F(StressBlockStresses, TheBlocksOfAnElementFollowTheFactorsOfItsSlots) {
    constexpr int kBlocks = 3;
    int32_t face = 0, e = 0, n = 0;
    std::array<int32_t, 8> list{};
    kf::KBCPLY("STRS-PNT", 24, face, "", e, n, list);
    ASSERT_GT(n, 0);
    std::vector<float> blocks(static_cast<std::size_t>(6 * kBlocks * n), -1.0f);
    kf::StressBlockElementCall call;
    call.element = 1;
    call.load = 1;
    call.kind = "STRS-PNT";
    call.check_face = face;
    call.check_points = n;
    call.point_list = list;
    call.family = 2;
    call.element_points = e;
    call.blocks = kBlocks;
    call.blockStresses = blocks;
    kf::KBSBSE(call);
    ASSERT_EQ(call.status, 0) << et::Messages::Text();
    ASSERT_TRUE(call.produced);
    kf::StressBlockSlots slots;
    ASSERT_TRUE(kf::KBSBLT(1, slots));
    for (int p = 0; p < n; ++p)
        for (int s = 0; s < 3; ++s) {
            const float top = blocks[static_cast<std::size_t>(s + 6 * kBlocks * p)];
            ASSERT_GT(top, 0.0f) << p << " " << s;
            float f1 = 0.0f;
            kf::KBSBRW(1, kBlocks, slots.logCycles, slots.shapes[static_cast<std::size_t>(s)], f1);
            for (int b = 1; b < kBlocks; ++b) {
                float fb = 0.0f;
                kf::KBSBRW(b + 1, kBlocks, slots.logCycles, slots.shapes[static_cast<std::size_t>(s)], fb);
                EXPECT_NEAR(blocks[static_cast<std::size_t>(s + 6 * (b + kBlocks * p))] / top, fb / f1, 1e-5);
            }
            for (int b = 0; b < kBlocks; ++b)
                for (int absent = 3; absent < 6; ++absent)
                    EXPECT_EQ(blocks[static_cast<std::size_t>(absent + 6 * (b + kBlocks * p))], 0.0f);
        }
    std::vector<float> summed(static_cast<std::size_t>(kBlocks * n), -1.0f);
    call.method = 2;
    call.blockStresses = summed;
    kf::KBSBSE(call);
    ASSERT_EQ(call.status, 0);
    for (float v : summed) EXPECT_GT(v, 0.0f);
}
