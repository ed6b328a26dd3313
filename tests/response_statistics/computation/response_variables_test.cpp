// Mirroring of response variables onto 360 - D: the symmetry of every rigid-body mode, force and
// sectional load, the directions left alone, and the wave-direction table kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/computation/response_variables.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/tables/rs_model_support.h"

namespace kalbro::response_statistics {
namespace {

TEST(MirrorSymmetryTable, EveryRigidBodyModeForceAndSectionalLoad) {
    struct Row {
        std::string_view name;
        MirrorSymmetry symmetry;
    };
    // The blank-padded HEAVE must be classed like a bare name, and FORCE7, one past the six force
    // components, must not pass for a force.
    for (const Row& r : std::vector<Row>{{"SURGE", MirrorSymmetry::kKept},
                                         {"SWAY", MirrorSymmetry::kSignChanged},
                                         {"HEAVE   ", MirrorSymmetry::kKept},
                                         {"ROLL", MirrorSymmetry::kSignChanged},
                                         {"PITCH", MirrorSymmetry::kKept},
                                         {"YAW", MirrorSymmetry::kSignChanged},
                                         {"PZ", MirrorSymmetry::kNone},
                                         {"FORCE7", MirrorSymmetry::kNone}})
        EXPECT_EQ(MirrorClass(r.name), r.symmetry) << r.name;
    // Components 1, 3 and 5 keep their sign and 2, 4 and 6 change it, as surge, heave and pitch do
    // against sway, roll and yaw. For a sectional load the last digit decides: "SECL  14" changes
    // sign.
    for (int k = 1; k <= 6; ++k) {
        const MirrorSymmetry expected = k % 2 == 1 ? MirrorSymmetry::kKept : MirrorSymmetry::kSignChanged;
        EXPECT_EQ(MirrorClass("FORCE" + std::to_string(k)), expected) << k;
        EXPECT_EQ(MirrorClass("SECL  1" + std::to_string(k)), expected) << k;
    }
}

// Each test gets its own model in a scratch folder. TearDown closes it while the folder object
// still exists, since members are destroyed only afterwards.
class Mirroring : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("MIRR.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        // Within this one degree 179.5 counts as 180, its own mirror image, so no 180.5 appears in
        // the direction list expected below.
        database::DACHRC("TOLER DIR DEG", 1.0f);
        testing::CreateDataSetDirectory(2);
    }
    void TearDown() override { testing::CloseModel(); }
    testing::ScratchFolder folder_;
};

// Stores roll at four directions, mirrors it, then checks the new directions, their values and the
// direction table.
TEST_F(Mirroring, RollIsMirroredWithItsSignAndTheDirectionTableKeepsItsData) {
    TransferControl c;
    c.type = "RIGID-MOTION";
    c.text = {"Roll", "", ""};
    std::int32_t st = 0;
    RSTRCC("PUT", "ROLL", c, st);
    ASSERT_EQ(st, 0);
    const std::vector<float> frequency = {0.5f, 1.0f};
    for (const float d : {0.0f, 45.0f, 90.0f, 179.5f}) {
        // The real parts carry the direction, so a value read back at 315 shows that it came from
        // 45 and not from 90.
        const std::vector<float> re = {d, 2.0f * d}, im = {1.0f, -1.0f};
        std::int32_t count = 2;
        RSTRDP("ROLL", d, 0.0f, count, frequency, re, im, st);
        ASSERT_EQ(st, 0);
    }
    // 315 degrees is known with a probability of its own.
    std::string text = "quartering", statistics = "SCATTER";
    // Stored before the mirroring, so the check at the end can tell a kept entry from one written
    // anew.
    float probability = 0.25f;
    RSFWDA("PUT", 315.0f, text, probability, statistics, st);
    ASSERT_EQ(st, 0);
    testing::MessageLines().clear();
    std::vector<std::string> names = {"ROLL    ", "PZ      "};
    RSRVMR(names, st);
    EXPECT_EQ(st, 0);
    // The names are blanked in place. PZ has no mirror symmetry and no data stored here, yet it is
    // blanked too and the status stays 0.
    EXPECT_EQ(names, (std::vector<std::string>{"        ", "        "}));
    std::vector<float> directions, froude;
    RSTRDF("ROLL", directions, froude, st);
    // Two directions are new: 270 from 90 and 315 from 45. Neither 0 nor 179.5 gets a partner.
    EXPECT_EQ(directions, (std::vector<float>{0.0f, 45.0f, 90.0f, 179.5f, 270.0f, 315.0f}));
    for (const float d : {45.0f, 90.0f}) {
        TransferValues v;
        RSTRDG("ROLL", 360.0f - d, 0.0f, v, st);
        ASSERT_EQ(st, 0) << d;
        // Roll changes sign in both parts, not as a conjugate: (45, 90) and (1, -1) at 45 degrees
        // become (-45, -90) and (-1, 1) at 315.
        EXPECT_EQ(v.real, (std::vector<float>{-d, -2.0f * d}));
        EXPECT_EQ(v.imaginary, (std::vector<float>{-1.0f, 1.0f}));
    }
    // Overwrites the 0.25 still in the variable, so a GET that returned nothing could not pass the
    // check.
    probability = -1.0f;
    RSFWDA("GET", 315.0f, text, probability, statistics, st);
    EXPECT_EQ(probability, 0.25f);
    EXPECT_EQ(statistics.substr(0, 7), "SCATTER");
    // Unlike 315, direction 270 was not in the table beforehand; the mirroring enters it with
    // probability 0 and statistics NONE.
    RSFWDA("GET", 270.0f, text, probability, statistics, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(probability, 0.0f);
    EXPECT_EQ(statistics.substr(0, 4), "NONE");
}

}  // namespace
}  // namespace kalbro::response_statistics
