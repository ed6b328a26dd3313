// ASSIGN LONG-TERM-DISTRIBUTION from the dialog's values: an assignment and its repetition keep
// one FLO record per slot of an external load, and a fatigue load that is none of the six slots
// or a distribution that does not exist is refused with the tables left as they were.
#include "fatigue/check/long_term_distribution_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "check_model.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "fatigue/results/application_state.h"
#include "fatigue/spectral/long_term/long_term_distributions.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

// Each test starts with two Weibull distributions and one external load in the shared list. Accept
// plays the dialog's accept action, and Tables reads back what it left in the database, so the
// checks rest on stored records and not on the callback's status alone.
class AssignDistribution : public CheckModel {
protected:
    void SetUp() override {
        CheckModel::SetUp();
        std::int32_t st = 0, ltd = -1;
        // KBLTDK hands back in ltd the number that the following KBLTDP writes to. The variable is
        // reused for WB2, so each pair of calls must stay together.
        KBLTDK("WB1", ltd, st);
        KBLTDP(ltd, "WB1", "Weibull", 1.1f);
        KBLTDK("WB2", ltd, st);
        KBLTDP(ltd, "WB2", "Weibull", 0.9f);
        ExternalLoadNode node;
        node.load = 1;
        node.slots = {1, 2, 3, 0, 0, 0};
        // The values differ so that the stored factor shows which slot was taken: A_X gives 1.0
        // and A_Y gives 2.0.
        node.values = {1.0f, 2.0f, 3.0f, 0, 0, 0};
        ExternalLoads() = {node};
        et::Messages::Clear();
    }
    void TearDown() override {
        // The list is reached through a reference and is not a member of the fixture, so it is
        // emptied here to keep this load out of later tests.
        ExternalLoads().clear();
        CheckModel::TearDown();
    }
    static int Accept(std::int32_t load, const std::string& fatigueLoad, const std::string& distribution,
                      float cycles) {
        int st = 0;
        ui::XSPINT("DstExtLoa", load, st);
        ui::XSPTXT("DstFatLoa", fatigueLoad, st);
        ui::XSPTXT("DstLngTrm", distribution, st);
        ui::XSPREA("N0", cycles, st);
        std::string action = "Ass+Lng+Acc";
        // A start value that is neither 0 nor 1 makes a callback that never sets the status fail
        // both the accepting and the refusing checks.
        int status = -7;
        KBLTDAssign(action, status);
        return status;
    }
    // The FLO records (name, factor, distribution name) and the LC_SBM records (id, FLO array).
    struct Stored {
        std::vector<std::string> loads;
        std::vector<std::array<std::int32_t, 6>> slots;
        std::vector<float> cycles;
    };
    static Stored Tables() {
        Stored out;
        std::int32_t table = 0, st = 0;
        kd::SETDIR(2, st);
        kd::LookUpFieldId("FLO.NAM", table);
        // JNOADR serves both as the start of the walk and as its end mark; r carries the position
        // between calls, so the body must not change it.
        for (std::int32_t r = kd::JNOADR;;) {
            kd::DSADAD(table, kd::JALLNX, r);
            if (r == kd::JNOADR) break;
            std::string name, distribution, type;
            float factor = 0.0f;
            std::int32_t ltd = -1;
            KBFLOG(r, name, factor, ltd);
            KBLTDT(ltd, distribution, type);
            // Three characters of the six-decimal text are kept, so 2.0f reads "2.0". This suits
            // factors from 0 to below 10.
            out.loads.push_back(std::string(support::TrimBlank(name)) + " " + std::to_string(factor).substr(0, 3) +
                                " " + std::string(support::TrimBlank(distribution)));
        }
        kd::LookUpFieldId("LC_SBM.NUM", table);
        for (std::int32_t r = kd::JNOADR;;) {
            kd::DSADAD(table, kd::JALLNX, r);
            if (r == kd::JNOADR) break;
            std::int32_t id = 0;
            std::array<std::int32_t, 6> loads{};
            float ln0 = 0.0f;
            KBLCSG(r, id, loads, ln0);
            out.slots.push_back(loads);
            out.cycles.push_back(ln0);
        }
        return out;
    }
};

}  // namespace

TEST_F(AssignDistribution, ARepeatedAssignmentKeepsOneRecordForTheSlot) {
    ASSERT_EQ(Accept(1, "A_Y", "WB1", 8.0f), 0) << et::Messages::Text();
    ASSERT_EQ(Accept(1, "A_Y", "WB2", 7.0f), 0) << et::Messages::Text();
    ASSERT_EQ(Accept(1, "A_X", "WB1", 7.5f), 0) << et::Messages::Text();
    const Stored t = Tables();
    // The second call changed A_Y from WB1 to WB2 in place, so A_Y still comes before the later
    // A_X.
    EXPECT_EQ(t.loads, (std::vector<std::string>{"A_Y 2.0 WB2", "A_X 1.0 WB1"}));
    ASSERT_EQ(t.slots.size(), 1u);
    EXPECT_GT(t.slots[0][0], 0);
    EXPECT_GT(t.slots[0][1], 0);
    EXPECT_EQ(t.slots[0][2], 0);
    // The cycles belong to the external load and not to a slot: the 7.5 given with A_X replaces
    // the 7.0 given with A_Y.
    EXPECT_FLOAT_EQ(t.cycles[0], 7.5f);
}

TEST_F(AssignDistribution, AnUnknownFatigueLoadOrDistributionIsRefused) {
    ASSERT_EQ(Accept(1, "A_X", "WB1", 8.0f), 0);
    const Stored before = Tables();
    struct Case {
        const char* fatigueLoad;
        const char* distribution;
        const char* message;
    };
    // An empty message means that only the status and the tables are checked for that case.
    const Case cases[] = {{"A_Q", "WB1", "Unknown fatigue load A_Q"}, {"A_Y", "NONE", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fatigueLoad);
        et::Messages::Clear();
        // 6.0 differs from the stored 8.0, so cycles written ahead of the refusal would show in
        // the comparison below.
        EXPECT_EQ(Accept(1, c.fatigueLoad, c.distribution, 6.0f), 1);
        if (*c.message != '\0') {
            EXPECT_NE(et::Messages::Text().find(c.message), std::string::npos);
        }
        const Stored after = Tables();
        EXPECT_EQ(after.loads, before.loads);
        EXPECT_EQ(after.slots, before.slots);
        EXPECT_EQ(after.cycles, before.cycles);
    }
}
}  // namespace kalbro::fatigue::test
