// The fields of the element print's rows read a record at a time against the reads of one field
// a call (GetInt, GetReal, GetText, GetReals) on every USE record of a run on the demo panel and
// on records that hold only some of their fields; the members looked up by their names read once
// against the key index (FindKey), on the members, names not in the table and names the packed
// key cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "application/prints/print_records.h"
#include "application/prints/result_row_writer.h"
#include "application/prints/run_records.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

namespace db = kalbro::database;
using namespace kalbro::application::prints;

class UseRecordRead : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<RunFolder>("userecordread");
        ASSERT_TRUE(CopyFile(ExampleFile(), folder_->File("PANEL.VQN")));
        ASSERT_EQ(RunCommands(folder_->Path(), "DEMO", "NEW", kPanelTransfer).status, 0);
        model_ = std::make_unique<ModelReader>();
        ASSERT_EQ(model_->OpenInPlace(folder_->File("DEMO.MOD")), 0);
        ASSERT_EQ(model_->OpenSuperelement(), 0);
        ASSERT_FALSE(WriteElementRun().empty());
        // Records that hold only some of their fields: the run and member alone; a corner point
        // with fewer K-factors and thickness corrections than the fields hold.
        const UseRowFields& u = UseRow();
        const std::int32_t run = GetInt(u.run, CreationOrder(u.run.table).front());
        std::int32_t st = 0;
        for (int k = 0; k < 2; ++k) {
            std::int32_t record = db::JNOADR;
            db::DSRECN(u.run.table, record, st);
            ASSERT_GT(record, 0);
            std::int32_t value = run, len = 8;
            db::DSINT1(db::JPUT, u.run.table, record, u.run.field, value);
            std::string name = k == 0 ? "7       " : "12      ";
            db::DSCHR1(db::JPUT, u.mem.table, record, u.mem.field, name, len);
            if (k == 0) continue;
            std::string kind = "CORN-PNT       ";
            len = 15;
            db::DSCHR1(db::JPUT, u.fcp.table, record, u.fcp.field, kind, len);
            value = 3;
            db::DSINT1(db::JPUT, u.pos.table, record, u.pos.field, value);
            std::vector<float> scf = {2.0f, 1.5f}, thc = {0.9f, 0.8f, 0.7f};
            std::int32_t n = 2;
            db::DSRAR1(db::JPUT, u.scf.table, record, u.scf.field, scf, n, n);
            n = 3;
            db::DSRAR1(db::JPUT, u.thc.table, record, u.thc.field, thc, n, n);
        }
    }
    static void TearDownTestSuite() {
        model_.reset();
        folder_.reset();
    }
    static std::unique_ptr<RunFolder> folder_;
    static std::unique_ptr<ModelReader> model_;
};
std::unique_ptr<RunFolder> UseRecordRead::folder_;
std::unique_ptr<ModelReader> UseRecordRead::model_;

TEST_F(UseRecordRead, EveryRecordReadsAsOneFieldACall) {
    const UseRowFields& u = UseRow();
    const std::vector<std::int32_t> records = CreationOrder(u.run.table);
    ASSERT_GT(records.size(), 100u);
    UseRecord use;
    for (const bool wss : {false, true}) {
        for (const std::int32_t record : records) {
            SCOPED_TRACE(std::to_string(record) + (wss ? " WSS" : ""));
            ReadUseRecord(u, record, wss, use);
            EXPECT_EQ(use.run, GetInt(u.run, record));
            EXPECT_EQ(use.pos, GetInt(u.pos, record));
            EXPECT_EQ(use.surface, GetInt(u.srf, record));
            EXPECT_EQ(use.seaState, GetInt(u.ssm, record));
            EXPECT_EQ(use.rea, GetReal(u.rea, record));
            EXPECT_EQ(use.ssu, GetReal(u.ssu, record));
            EXPECT_EQ(use.cycles, GetReal(wss ? u.ssc : u.cyc, record));
            EXPECT_EQ(use.Kind(), GetText(u.fcp, record, 15));
            EXPECT_EQ(use.Member(), GetText(u.mem, record, 8));
            EXPECT_EQ(std::string(use.curve.data(), use.curve.size()), GetText(u.snc, record, 16));
            EXPECT_TRUE(use.curveKnown);
            const auto same = [](std::span<const float> kept, std::int32_t count, const std::vector<float>& one) {
                EXPECT_EQ(static_cast<std::size_t>(count), one.size());
                for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(kept[k], k < one.size() ? one[k] : 0.0f) << k;
            };
            same(use.scf, use.scfCount, GetReals(u.scf, record, 3));
            same(use.thc, use.thcCount, GetReals(u.thc, record, 10));
            same(use.weibull, use.weibullCount, GetReals(u.wbu, record, 3));
        }
    }
    // The records written here hold what was written.
    ReadUseRecord(u, records.back(), false, use);
    EXPECT_EQ(use.Kind(), "CORN-PNT       ");
    EXPECT_EQ(use.pos, 3);
    EXPECT_EQ(use.thc[2], 0.7f);
    EXPECT_EQ(use.thc[3], 0.0f);
}

TEST_F(UseRecordRead, MembersByTheirNamesAnswerAsTheKeyIndex) {
    const FieldRef names = Field("MEM.NAM");
    const KeyTexts members = ReadKeyTexts(names, 8);
    ASSERT_TRUE(members.whole);
    ASSERT_EQ(members.sorted.size(), CreationOrder(names.table).size());
    std::vector<std::string> asked;
    for (const std::int32_t record : CreationOrder(names.table)) asked.push_back(GetText(names, record, 8));
    const UseRowFields& u = UseRow();
    for (const std::int32_t record : CreationOrder(u.run.table)) asked.push_back(GetText(u.mem, record, 8));
    for (const char* name :
         {"NOSUCH  ", "        ", "0       ", " 1      ", "1", "1       X", "1\xE9      ", "\xB1       "})
        asked.emplace_back(name);
    for (const std::string& name : asked) {
        SCOPED_TRACE("'" + name + "'");
        const std::int32_t found = members.Find(name);
        EXPECT_EQ(found, FindKey(names, name));
        const bool sevenBit =
            std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
        if (found > 0 && sevenBit) {
            EXPECT_EQ(GetText(names, found, 8), support::PadBlank(name, 8));
        }
    }
    EXPECT_GT(members.Find(asked.front()), 0);
    EXPECT_EQ(members.Find("NOSUCH  "), -1);
    // A text held by two records answers nothing by itself: every lookup goes to the key index.
    const KeyTexts kinds = ReadKeyTexts(u.fcp, 15);
    EXPECT_FALSE(kinds.whole);
    EXPECT_TRUE(kinds.sorted.empty());
}

}  // namespace
}  // namespace kalbro::application::program_test
