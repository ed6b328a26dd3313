// The stress-block damage records: the result set of a run (DMR) and the damages of an element
// position (DMD) and of a hotspot (DMDH), written and read back by key and by walking.
#include "fatigue/results/result_records_dmr.h"

#include <gtest/gtest.h>

#include <vector>

#include "result_model.h"
#include "support/text_handling.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;

namespace {

// Adds directory 40, holding the damage tables, to the model of the base fixture.
class BlockDamageRecords : public kf::test::ResultModel {
protected:
    void SetUp() override {
        // The base set-up creates the model, so it has to run before a further directory can be
        // opened in it.
        ResultModel::SetUp();
        Open(40, 8, 24, [](std::int32_t& s) {
            kd::DEDYDT(s);
            kf::KBTDMR();
            kf::KBTDMD();
        });
        std::int32_t st = 0;
        // The base set-up leaves directory 2 current. The record calls in these tests name no
        // directory, so 40 is made current for them.
        kd::SETDIR(40, st);
    }
};

}  // namespace

TEST_F(BlockDamageRecords, ResultSetOfARun) {
    std::int32_t status = -1;
    const std::vector<std::int32_t> components = {1, 3, 4};
    kf::KBDMRP("SBM1", "Stress blocks of run 1", components, 2, status);
    EXPECT_EQ(status, 0);
    kf::DamageResultSet set;
    ASSERT_TRUE(kf::ReadDamageResultSet(set));
    // The name is compared with its trailing blanks, while the text is trimmed before the
    // comparison.
    EXPECT_EQ(set.name, "SBM1           ");
    EXPECT_EQ(kalbro::support::TrimBlank(set.text), "Stress blocks of run 1");
    EXPECT_EQ(set.components, components);
    EXPECT_EQ(set.method, 2);
}

TEST_F(BlockDamageRecords, ElementPositionsFoundByKeyAndWalkedInOrder) {
    // Three blocks, two directions.
    const std::vector<float> sbd = {1, 2, 3, 4, 5, 6}, pos = {5, 7, 9};
    // The block index runs fastest in the direction data, and the block totals are sums over both
    // directions: 1 + 4 = 5, 2 + 5 = 7, 3 + 6 = 9.
    struct Written {
        std::int32_t element, position;
        float scale;
    };
    // The keys are sorted neither by element nor by position, so the walk can match them only by
    // following the order of writing. The scales make the three records differ, and only 12/3
    // keeps the unscaled values compared below.
    const Written written[] = {{12, 3, 1.0f}, {12, 1, 10.0f}, {7, 3, 100.0f}};
    for (const Written& w : written) {
        std::vector<float> a = sbd, b = pos;
        for (float& v : a) v *= w.scale;
        for (float& v : b) v *= w.scale;
        std::int32_t status = -1;
        kf::KBDMDP(w.element, w.position, 3, 2, a, b, status);
        EXPECT_EQ(status, 0);
    }
    EXPECT_NE(kf::FindElementBlockDamage(12, 3), kd::JNOADR);
    EXPECT_NE(kf::FindElementBlockDamage(7, 3), kd::JNOADR);
    // Element 7 and position 1 both occur, but not together, so the search must match the whole
    // key.
    EXPECT_EQ(kf::FindElementBlockDamage(7, 1), kd::JNOADR);
    std::vector<std::array<std::int32_t, 2>> keys;
    kf::BlockDamageRecord r;
    // Argument 1 starts the walk at the first record and 0 moves on from there, until false
    // reports the end.
    for (bool more = kf::NextElementBlockDamage(1, r); more; more = kf::NextElementBlockDamage(0, r)) {
        keys.push_back({r.element, r.position});
        if (r.element == 12 && r.position == 3) {
            EXPECT_EQ(r.blockDirection, sbd);
            EXPECT_EQ(r.block, pos);
        }
    }
    const std::vector<std::array<std::int32_t, 2>> want = {{12, 3}, {12, 1}, {7, 3}};
    EXPECT_EQ(keys, want);

    // A hotspot's damages.
    std::int32_t status = -1;
    kf::WriteHotspotBlockDamage(4, 3, 2, sbd, pos, status);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(kf::NextHotspotBlockDamage(1, r));
    EXPECT_EQ(r.element, 4);
    EXPECT_EQ(r.blockDirection, sbd);
    EXPECT_EQ(r.block, pos);
    // Only one hotspot record was written, so the second step finds none, although three element
    // records exist.
    EXPECT_FALSE(kf::NextHotspotBlockDamage(0, r));
}
