// Deletion of runs with their check results: the records each run type addresses through RES,
// the punching entries without a record, the runs that refuse the deletion, the CTB record, and
// the proposals and answers of the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "environment/definitions/commands/check_result_deletion.h"
#include "environment/definitions/family_fixture.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using testing::Messages;

class CheckResultDeletion : public testing::FamilyModel {
protected:
    int Delete(const std::string& text) { return Call(&GCDELU, text); }
    std::vector<std::int32_t> Records(const std::string& table, std::size_t n) {
        std::vector<std::int32_t> records;
        for (std::size_t i = 0; i < n; ++i) records.push_back(testing::AddCheckRecord(table, "R" + std::to_string(i)));
        return records;
    }
    static std::size_t LiveCount(const std::string& table, const std::vector<std::int32_t>& records) {
        std::size_t n = 0;
        for (std::int32_t r : records) n += testing::Live(table, r) ? 1 : 0;
        return n;
    }
};

TEST_F(CheckResultDeletion, EachRunTypeDeletesTheRecordsItsResultsAddress) {
    struct Case {
        std::string type;
        std::string check;  // RUN.CHK
        std::string table;  // CHK or PCH
        std::int32_t members, loadCases;
        std::size_t records;     // check records made and addressed by RES
        std::vector<int> holes;  // elements of RES that hold -1
        int status;
        std::size_t left;  // live check records afterwards
        bool runLeft;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"YIELD", "", "CHK", 3, 2, 6, {}, 0, 0, false, ""},
        {"STABILITY", "", "CHK", 2, 2, 4, {}, 0, 0, false, ""},
        {"HYDROSTATIC", "", "CHK", 1, 3, 3, {}, 0, 0, false, ""},
        {"FATIGUE", "", "CHK", 4, 2, 4, {}, 0, 0, false, ""},
        {"PUNCH", "", "PCH", 2, 2, 8, {2, 5}, 0, 2, false, ""},
        {"EARTHQUAKE", "", "CHK", 2, 1, 2, {}, 1, 2, true, "Delete of member EARTHQUAKE check results not implemented"},
        {"FATIGUE", "ELEMENT", "CHK", 2, 1, 2, {}, 1, 2, true, "Run     RUN6 is a fatigue check run. Use DELETE RUN."},
        {"FATIGUE", "HOTSPOT", "CHK", 0, 0, 0, {}, 1, 0, true, "is a fatigue check run. Use DELETE RUN."},
        {"OTHER", "", "CHK", 2, 1, 2, {}, 0, 2, false, ""},
    };
    // Each case its own run; the runs refused stay with their records.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type + " " + c.check);
        const std::string name = "    RUN" + std::to_string(i);
        const std::vector<std::int32_t> records = Records(c.table, c.records);
        std::vector<std::int32_t> res = records;
        for (int h : c.holes) res[static_cast<std::size_t>(h - 1)] = -1;
        const std::int32_t run = testing::AddRun(name, c.type, c.check, c.members, c.loadCases, res);
        testing::AddCheckRecord("CTB", name);
        const std::int32_t tables = testing::RecordCount("CTB");
        Messages::Clear();
        int status = 0;
        GCDELC(name, status);
        EXPECT_EQ(status, c.status);
        if (!c.message.empty()) {
            EXPECT_NE(Messages::Text().find(c.message), std::string::npos) << Messages::Text();
        }
        // The punching holes have no record: the records of the other entries go.
        const std::size_t expectedLeft = c.table == "PCH" ? c.holes.size() : c.left;
        EXPECT_EQ(LiveCount(c.table, records), expectedLeft);
        EXPECT_EQ(testing::Live("RUN", run), c.runLeft);
        EXPECT_EQ(testing::RecordCount("CTB"), c.runLeft ? tables : tables - 1);
    }
}

TEST_F(CheckResultDeletion, ResultsShorterThanTheMembersAreReadNoFurther) {
    // A fatigue run of five members whose RES holds two addresses: the two go, nothing else.
    const std::vector<std::int32_t> records = Records("CHK", 4);
    const std::int32_t run = testing::AddRun("SHORT", "FATIGUE", "", 5, 1, {records[0], records[1]});
    int status = 0;
    GCDELC("   SHORT", status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(testing::Live("CHK", records[0]));
    EXPECT_FALSE(testing::Live("CHK", records[1]));
    EXPECT_TRUE(testing::Live("CHK", records[2]));
    EXPECT_TRUE(testing::Live("CHK", records[3]));
    EXPECT_FALSE(testing::Live("RUN", run));
    // An address that is no live CHK record (a RUN record, a PCH record) is left alone.
    const std::vector<std::int32_t> punch = Records("PCH", 1);
    const std::int32_t other = testing::AddRun("OTHER", "YIELD", "", 0, 0, {});
    testing::AddRun("WRONG", "FATIGUE", "", 3, 1, {other, punch[0], records[2]});
    GCDELC("   WRONG", status);
    EXPECT_TRUE(testing::Live("RUN", other));
    EXPECT_TRUE(testing::Live("PCH", punch[0]));
    EXPECT_FALSE(testing::Live("CHK", records[2]));
}

TEST_F(CheckResultDeletion, TheDialogProposesARunAndDeletesTheOneNamed) {
    Messages::Clear();
    EXPECT_EQ(Delete("Del+Chk+Upd"), 1);
    EXPECT_TRUE(Messages::Has("No Code Check Results exist.")) << Messages::Text();
    testing::AddRun("Y1", "YIELD", "", 0, 0, {});
    Messages::Clear();
    EXPECT_EQ(Delete("Del+Fcf+Upd"), 1);
    EXPECT_TRUE(Messages::Has("No Fatigue Check Results exist.")) << Messages::Text();
    const std::int32_t fatigue = testing::AddRun("F1", "FATIGUE", "", 0, 0, {});
    ui::AICLRB();
    EXPECT_EQ(Delete("Del+Chk+Upd"), 0);
    EXPECT_EQ(testing::PutTexts("RunNam", 8), (std::vector<std::string>{"Y1"}));
    ui::AICLRB();
    EXPECT_EQ(Delete("Del+Fcf+Upd"), 0);
    EXPECT_EQ(testing::PutTexts("RunNam", 8), (std::vector<std::string>{"F1"}));
    for (const std::string accept : {"Del+Chk+Acc", "Del+Fcf+Acc", "Del+Ucf+Acc", "Del+Run+Acc"}) {
        SCOPED_TRACE(accept);
        int st = 0;
        ui::XSPTXT("RunNam", "NOSUCH", st);
        Messages::Clear();
        EXPECT_EQ(Delete(accept), 1);
        EXPECT_TRUE(Messages::Has("The Run Name you have given does not exist. Please try again"));
        EXPECT_TRUE(Messages::Has("If in doubt use command : PRINT RUN to see all existing runs"));
    }
    int st = 0;
    ui::XSPTXT("RunNam", "F1", st);
    EXPECT_EQ(Delete("Del+Run+Acc"), 0) << Messages::Text();
    EXPECT_FALSE(testing::Live("RUN", fatigue));
    // The common directory holds no superelement.
    testing::MakeCurrent(1);
    Messages::Clear();
    EXPECT_EQ(Delete("Del+Chk+Upd"), 1);
    EXPECT_TRUE(Messages::Has("WARNING - This database does not contain any superelements.")) << Messages::Text();
    testing::MakeCurrent(3);
    Messages::Clear();
    EXPECT_EQ(Delete("Del+XYZ+Acc"), 1);
    EXPECT_TRUE(Messages::Has("Callback to S/R GCDELU is illegal. Action code:")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("Del+XYZ+Acc")) << Messages::Text();
}

}  // namespace
}  // namespace kalbro::environment
