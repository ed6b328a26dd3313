/*
 * Run records are written with KBRUNR "PUT" and read back with "GET", and the result is judged
 * both by the fields returned and by what the call leaves in the shared run state, such as the
 * record address and the block count. GCRUNT serves as a second reader of the same record. The
 * fixture switches the WNL sector option on, because with it off the PUT ends with status 1 on
 * this model, which one test provokes deliberately.
 */
#include <gtest/gtest.h>

#include "common/environment_test_support.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/run_state_save.h"
#include "check_model.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

class RunRecord : public CheckModel {
protected:
    void SetUp() override {
        CheckModel::SetUp();
        RunState& rs = TheRunState();
        rs.CheckKind = "ELEMENT ";
        rs.WnlSectorOption = 1;
    }
    static RunRecordFields Fields(const char* name) {
        RunRecordFields run;
        run.name = name;
        run.description = "first run";
        run.code = "DNV";
        run.method = "STOCHASTIC";
        run.designLife = 25.0f;
        // Each spectrum gets a name of its own, SPECTRUM-1 to SPECTRUM-6, so that two exchanged
        // positions would show.
        for (int k = 0; k < 6; ++k) run.spectra[static_cast<std::size_t>(k)] = "SPECTRUM-" + std::to_string(k + 1);
        return run;
    }
};

TEST_F(RunRecord, ALeftJustifiedNameFindsTheStoredRun) {
    RunRecordFields run = Fields("R1");
    std::int32_t st = 0;
    KBRUNR("PUT", run, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    const std::int32_t address = TheRunState().RunRecordAddress;
    EXPECT_NE(address, kd::JNOADR);
    // The PUT also changes the caller's field: the name comes back right-justified to eight
    // characters, six blanks and "R1".
    EXPECT_EQ(run.name, "      R1");
    RunRecordFields back;
    back.name = "R1";
    // The reset comes before the GET so that the address, check kind and option compared below
    // come from the stored record and not from values the PUT left behind.
    RunStateReset();
    KBRUNR("GET", back, st);
    EXPECT_EQ(TheRunState().RunRecordAddress, address);
    EXPECT_EQ(back.name, "      R1");
    // Only the leading characters are compared, since a stored text may come back padded with
    // blanks.
    EXPECT_EQ(back.description.substr(0, 9), "first run");
    EXPECT_EQ(back.designLife, 25.0f);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(back.spectra[static_cast<std::size_t>(k)].substr(0, 10), "SPECTRUM-" + std::to_string(k + 1));
    EXPECT_EQ(TheRunState().CheckKind, "ELEMENT ");
    EXPECT_EQ(TheRunState().WnlSectorOption, 1);
    std::string name = "R1", description(72, ' '), code(20, ' '), type(16, ' '), loadset(16, ' ');
    float usage = -1.0f;
    std::int32_t found = 0;
    GCRUNT("GET", name, description, code, type, loadset, usage, found);
    EXPECT_EQ(found, address);
    EXPECT_EQ(code.substr(0, 3), "DNV");
    name = "R9";
    GCRUNT("GET", name, description, code, type, loadset, usage, found);
    // The variable still held the address of R1, so this also shows that a failed search
    // overwrites it.
    EXPECT_EQ(found, kd::JNOADR);
    back.name = "NONE";
    KBRUNR("GET", back, st);
    // A GET for an unknown name leaves no current run; the address of the run read before is not
    // kept.
    EXPECT_EQ(TheRunState().RunRecordAddress, kd::JNOADR);
}

TEST_F(RunRecord, BlocksOfFiveThousandCheckedElements) {
    struct Case {
        std::int32_t members, blocks;
    };
    // The selection is every element: each case adds the elements that make up its count.
    std::int32_t made = 0;
    char prefix = 'A';
    // The number of blocks is the member count divided by 5000, rounded up: 5000 elements still
    // fit in one block and 5001 need two. The cases add 1, 4999 and 1 elements, so they must stay
    // in ascending order.
    for (const Case& c : {Case{1, 1}, Case{5000, 1}, Case{5001, 2}}) {
        Members(std::string(1, prefix++), c.members - made, 24);
        made = c.members;
        RunRecordFields run = Fields(("B" + std::to_string(c.members)).c_str());
        std::int32_t st = 0;
        KBRUNR("PUT", run, st);
        KBRUNR("GET", run, st);
        EXPECT_EQ(TheRunState().RunElementCount, c.members);
        EXPECT_EQ(TheRunState().RunBlockCount, c.blocks) << c.members;
    }
}

TEST_F(RunRecord, TheWnlRuleRefusesButKeepsTheRecord) {
    TheRunState().WnlSectorOption = 0;
    RunRecordFields run = Fields("R1");
    et::Messages::Clear();
    std::int32_t st = 0;
    KBRUNR("PUT", run, st);
    EXPECT_EQ(st, 1);
    // Status 1 does not mean that nothing was written: the refused run still has its record in the
    // table.
    EXPECT_EQ(Records(2, "RUN.NAM"), 1);
    const auto& lines = et::Messages::Lines();
    ASSERT_GE(lines.size(), 4u) << et::Messages::Text();
    // The lines are joined with blanks so that a phrase is found even where the message breaks it
    // over two lines.
    std::string all;
    for (const std::string& l : lines) all += l + " ";
    EXPECT_NE(all.find("WNL Sector Angles are greater or equal 45 deg, or no WNL is defined."), std::string::npos)
        << all;
    EXPECT_NE(all.find("Redefine the WNL Sector Angles or, set command:"), std::string::npos) << all;
    EXPECT_NE(all.find("DEFINE ALLOW-WNL-SECTOR-ANGLE ON"), std::string::npos) << all;
    // With the option on the same model passes.
    TheRunState().WnlSectorOption = 1;
    // The fields are built afresh because the earlier PUT has changed the name in them.
    run = Fields("R2");
    KBRUNR("PUT", run, st);
    EXPECT_EQ(st, 0);
}

}  // namespace
}  // namespace kalbro::fatigue::test
