// The checks both DEFINE commands of the fatigue constants share, called with the idents and
// the maximum count of the program settings command: the same texts and stored values as the
// run and check parameters give.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/commands/fatigue_constant_checks.h"
#include "environment/definitions/family_fixture.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using testing::Fakes;
using testing::Messages;

class FatigueConstantChecks : public testing::FamilyModel {
protected:
    // The base set-up runs first because the settings and runs below go into the model it
    // prepares. One run is of type FATIGUE and one is not, which gives the run check an accepted
    // and a refused type.
    void SetUp() override {
        FamilyModel::SetUp();
        std::int32_t st = 0;
        database::DADETC("ACCUMULATE FATIGUE RUN", "NONE", " ", st);
        database::DADETC("DEFAULT SN CURVE", "HWQC-I", " ", st);
        testing::AddRun("FAT1", "FATIGUE", "", 0, 0, {});
        testing::AddRun("PUN1", "PUNCH", "", 0, 0, {});
    }
};

TEST(KeptPhaseAngles, SortThinAndConvert) {
    const float d = 3.1415927f / 180.0f;
    struct Case {
        std::vector<float> degrees;
        std::vector<float> radians;
    };
    for (const Case& c : std::vector<Case>{
             {{90.0f, 0.0f, 0.005f, 45.0f}, {0.0f, 45 * d, 90 * d}},
             {{0.0f, 0.005f, 90.0f, 90.02f}, {0.0f, 90 * d, 90.02f * d}},
             {{10.0f, 10.0f, 10.0f}, {10 * d}},
             {{}, {}},
         }) {
        const std::vector<float> kept = KeptPhaseAngles(c.degrees);
        // Stops the test on a wrong length, so the loop does not index past the shorter vector.
        ASSERT_EQ(kept.size(), c.radians.size());
        for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_NEAR(kept[i], c.radians[i], 1e-6f);
    }
}

TEST_F(FatigueConstantChecks, TheAccumulatedRunAsTheProgramSettingsCommandReadsIt) {
    struct Case {
        std::string entered;
        int status;
        std::string stored;
        std::string line;  // one line of the answer, empty for none
    };
    // The cases share one model and run in order. XYZ follows the accepted FAT1, so its stored
    // "NONE" shows a real reset. "Userspec" keeps its case, and the leading blanks of "    NONE"
    // do not count.
    const std::vector<Case> cases = {
        {"", 0, "NONE", ""},
        {"USERSPEC", 0, "USERSPEC", ""},
        {"Userspec", 0, "Userspec", ""},
        {"    NONE", 0, "NONE", ""},
        {"NONE", 0, "NONE", ""},
        {"FAT1", 0, "FAT1", ""},
        {"XYZ", 1, "NONE", "reset to NONE.  Please try again."},
        {"PUN1", 1, "NONE", "total accumulated fatigue, is a PUNCH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        ui::AICLRB();
        int st = 0;
        ui::XSPTXT("SFatAcc", c.entered, st);
        Messages::Clear();
        // Starts at 9, so the check has to write the status itself in the accepted cases as well.
        int status = 9;
        CheckAccumulateRun("SFatAcc", status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(support::TrimBlank(testing::TextSetting("ACCUMULATE FATIGUE RUN")), c.stored);
        if (c.line.empty())
            EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
        else
            EXPECT_NE(Messages::Text().find(c.line), std::string::npos) << Messages::Text();
    }
}

TEST_F(FatigueConstantChecks, TheDefaultCurveMustExistAndAChangeMovesThePositions) {
    int status = 9;
    Messages::Clear();
    // Checking alone stores nothing here: the next store of the original curve still reports no
    // change.
    CheckDefaultCurve("HWQ2010_D-AIR", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Messages::Lines().empty());
    CheckDefaultCurve("NOSUCH", status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(Messages::Text().find("SN curve NOSUCH does not exist."), std::string::npos) << Messages::Text();
    bool changed = false;
    // The fixture already holds this curve, so there is no change and the positions are not worked
    // out again. The different curve below does both, once.
    StoreDefaultCurve("HWQC-I", changed, status);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Fakes().positionsCalls, 0);
    StoreDefaultCurve("HWQ2010_D-AIR", changed, status);
    EXPECT_TRUE(changed);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Fakes().positionsCalls, 1);
    EXPECT_EQ(testing::TextSetting("DEFAULT SN CURVE"), "HWQ2010_D-AIR");
}

TEST_F(FatigueConstantChecks, PhaseAnglesAreCutAtTheCallersMaximum) {
    std::vector<float> degrees;
    // Gives 0, 10, ... 290 degrees, already sorted and far enough apart that thinning drops none.
    // Only the maximum can shorten the list.
    for (int k = 0; k < 30; ++k) degrees.push_back(static_cast<float>(k * 10));
    ui::AICLRB();
    int put = 0, st = 0;
    ui::XSPRVC("Phi", degrees, 30, put, st);
    int status = 9;
    StorePhaseAngles("Phi", 24, status);
    EXPECT_EQ(status, 0);
    const std::vector<float> stored = testing::ArraySetting("PHASE ANGLES");
    ASSERT_EQ(stored.size(), 24u);
    // Keeping 24 angles means keeping the lowest: index 23 is 23 * 10 = 230 degrees, stored in
    // radians.
    EXPECT_NEAR(stored[23], 230.0f * 3.1415927f / 180.0f, 1e-5f);
}

}  // namespace
}  // namespace kalbro::environment
