// The default check-position records of a superelement directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "frame/check_positions.h"
#include "frame_model_support.h"

namespace kalbro::frame {
namespace {

using namespace kalbro::database;

// One POS record as read back. A vector stays empty both when the table lacks the field and when
// the record holds no items for it, so the tests cannot tell these two cases apart.
struct PositionRecord {
    std::vector<float> val, fsf;
    std::vector<std::string> txt, cod, snc;
    std::vector<std::int32_t> scf, fpd;
};

// Gives -1 when the lookup reports a non-zero status; the readers below take a negative field
// number as absent and skip the read. The table number comes back through the second argument.
std::int32_t FieldOf(const char* name, std::int32_t& table) {
    std::int32_t f = 0, k = 0, st = 0;
    DSIDNM(name, table, f, k, st);
    return st == 0 ? f : -1;
}

std::vector<std::string> Texts(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length) {
    std::vector<std::string> out;
    if (field < 0) return out;
    // Room for 10 items. The question marks make characters that the read did not fill show up in
    // a comparison.
    std::string chars(static_cast<std::size_t>(length) * 10, '?');
    std::int32_t n2 = 0, len = 0;
    DSCAR1(JGET, table, record, field, TextArray{chars, length}, 10, n2, len);
    // The count is capped at 10, the capacity of the buffer, so a larger count cannot make substr
    // run past its end.
    for (std::int32_t i = 0; i < n2 && i < 10; ++i)
        out.push_back(chars.substr(static_cast<std::size_t>(i * length), static_cast<std::size_t>(length)));
    return out;
}

std::vector<PositionRecord> ReadPositions() {
    std::vector<PositionRecord> out;
    std::int32_t pos = 0;
    const std::int32_t val = FieldOf("POS.VAL", pos), txt = FieldOf("POS.TXT", pos), cod = FieldOf("POS.COD", pos),
                       snc = FieldOf("POS.SNC", pos), scf = FieldOf("POS.SCF", pos), fpd = FieldOf("POS.FPD", pos),
                       fsf = FieldOf("POS.FSF", pos);
    // JNOADR serves both as the start value, which asks for the first record, and as the end mark
    // that DSADAD gives back after the last one. The records are those of the directory that is
    // current at the call.
    std::int32_t record = JNOADR;
    for (;;) {
        DSADAD(pos, JALLNX, record);
        if (record == JNOADR) break;
        PositionRecord r;
        auto reals = [&](std::int32_t field, std::vector<float>& v) {
            if (field < 0) return;
            // The filler -9 is none of the expected values, so an item that is counted but not
            // written fails the comparison. The resize then cuts the vector to the count read.
            v.assign(10, -9.0f);
            std::int32_t n2 = 0;
            DSRAR1(JGET, pos, record, field, v, 10, n2);
            v.resize(static_cast<std::size_t>(std::min(n2, 10)));
        };
        auto ints = [&](std::int32_t field, std::vector<std::int32_t>& v) {
            if (field < 0) return;
            v.assign(10, -9);
            std::int32_t n2 = 0;
            DSIAR1(JGET, pos, record, field, v, 10, n2);
            v.resize(static_cast<std::size_t>(std::min(n2, 10)));
        };
        reals(val, r.val);
        reals(fsf, r.fsf);
        ints(scf, r.scf);
        ints(fpd, r.fpd);
        r.txt = Texts(pos, record, txt, 16);
        r.cod = Texts(pos, record, cod, 4);
        r.snc = Texts(pos, record, snc, 16);
        out.push_back(r);
    }
    return out;
}

// Pads or cuts to the 16 characters of a stored text: "End 1" gets 11 trailing blanks, and "A VERY
// LONG CURVE NAME" becomes "A VERY LONG CURV".
std::string P16(const std::string& s) {
    std::string t = s;
    t.resize(16, ' ');
    return t;
}

// Each test starts with a new model whose superelement directory is number 2. The record-creation
// service is global, so it is set to the standard one before and after each test; otherwise a
// failing stub would leak into the next test.
class CheckPositions : public ::testing::Test {
protected:
    // A test may call this again for another shape, but it must close the open model first, since
    // the same file name is used. The shape is kept because reopening needs it.
    void Open(const testing::ModelShape& shape) {
        shape_ = shape;
        file_ = folder_.File("POS.MOD");
        testing::CreateModel(file_, shape);
        testing::CreateSuperelementDirectory(2, shape);
    }
    void SetUp() override {
        InstallCheckPositionServices(StandardCheckPositionServices());
        Open({});
    }
    void TearDown() override {
        InstallCheckPositionServices(StandardCheckPositionServices());
        testing::CloseModel();
    }
    testing::ScratchFolder folder_;
    testing::ModelShape shape_;
    std::string file_;
};

// Expects exactly two records in this order: the member record with three positions, then the
// fatigue record with four. The size assertion leaves only this helper, before the indexing, and
// the calling test goes on.
void ExpectDefaults(const std::vector<PositionRecord>& records, const std::string& curve, float factor) {
    ASSERT_EQ(records.size(), 2u);
    const PositionRecord& m = records[0];
    EXPECT_EQ(m.val, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(m.txt, (std::vector<std::string>{P16("End 1"), P16("Midpoint"), P16("End 2")}));
    EXPECT_EQ(m.cod, (std::vector<std::string>{"E1  ", "PO  ", "E2  "}));
    EXPECT_TRUE(m.snc.empty());
    EXPECT_TRUE(m.scf.empty());
    EXPECT_TRUE(m.fpd.empty());
    EXPECT_TRUE(m.fsf.empty());
    const PositionRecord& f = records[1];
    EXPECT_EQ(f.val, (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(f.txt,
              (std::vector<std::string>{P16("CHORD-SIDE"), P16("BRACE-SIDE"), P16("BRACE-SIDE"), P16("CHORD-SIDE")}));
    EXPECT_EQ(f.cod, (std::vector<std::string>{"C1  ", "B1  ", "B2  ", "C2  "}));
    EXPECT_EQ(f.snc, std::vector<std::string>(4, P16(curve)));
    EXPECT_EQ(f.scf, std::vector<std::int32_t>(4, -1));
    EXPECT_EQ(f.fpd, std::vector<std::int32_t>(4, -1));
    EXPECT_EQ(f.fsf, std::vector<float>(4, factor));
    // The fatigue record mirrors itself about the middle of the member.
    for (std::size_t i = 0; i < 4; ++i) {
        // For i = 1 the partner is 2: values 0.0 and 1.0 add to 1, both texts are BRACE-SIDE, and
        // the codes B1 and B2 share their letter. The digit tells the end: 1 for the first two
        // positions, 2 for the last two.
        EXPECT_EQ(f.val[i] + f.val[3 - i], 1.0f);
        EXPECT_EQ(f.txt[i], f.txt[3 - i]);
        EXPECT_EQ(f.cod[i][0], f.cod[3 - i][0]);
        EXPECT_EQ(f.cod[i][1], i < 2 ? '1' : '2');
    }
}

TEST_F(CheckPositions, DefaultsOfANewModel) {
    // Starting at 99 makes the check fail if GNPOSD leaves the status untouched.
    std::int32_t status = 99;
    GNPOSD(status);
    EXPECT_EQ(status, 0);
    ExpectDefaults(ReadPositions(), "HWQC-I", 1.0f);
    EXPECT_TRUE(testing::MessageLines().empty());
}

TEST_F(CheckPositions, ReadBackAfterReopening) {
    std::int32_t status = 99;
    GNPOSD(status);
    ASSERT_EQ(status, 0);
    // Closing and reopening proves that the records come from the file and not from memory. The
    // directory must be selected again before reading.
    testing::CloseModel();
    testing::ReopenModel(file_, 2, shape_);
    std::int32_t st = 0;
    SETDIR(2, st);
    ExpectDefaults(ReadPositions(), "HWQC-I", 1.0f);
}

TEST_F(CheckPositions, EachTransferTakesTheCurrentSettings) {
    std::int32_t status = 99;
    GNPOSD(status);
    ASSERT_EQ(status, 0);
    // The settings are copied into the records when GNPOSD runs. Directory 3 therefore gets the
    // new curve, cut to 16 characters, and factor 2.5, while directory 2, filled earlier, keeps
    // its old values.
    DACHTC("DEFAULT SN CURVE", "A VERY LONG CURVE NAME");
    DACHRC("DEFAULT FATIGUE SF", 2.5f);
    std::int32_t st = 0;
    SETDIR(1, st);
    testing::CreateSuperelementDirectory(3, shape_);
    GNPOSD(status);
    ASSERT_EQ(status, 0);
    ExpectDefaults(ReadPositions(), "A VERY LONG CURV", 2.5f);
    SETDIR(2, st);
    ExpectDefaults(ReadPositions(), "HWQC-I", 1.0f);
}

TEST_F(CheckPositions, WithoutSafetyFactorsOnlyPositions) {
    testing::CloseModel();
    testing::ModelShape shape;
    shape.withFsf = false;
    Open(shape);
    std::int32_t status = 99;
    GNPOSD(status);
    EXPECT_EQ(status, 0);
    const auto records = ReadPositions();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].val, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(records[1].val, (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    // Without the safety-factor field both records are still made with their positions, but the
    // text, code, curve and SCF fields stay empty.
    for (const auto& r : records) {
        EXPECT_TRUE(r.txt.empty());
        EXPECT_TRUE(r.cod.empty());
        EXPECT_TRUE(r.snc.empty());
        EXPECT_TRUE(r.scf.empty());
    }
}

TEST_F(CheckPositions, NoPositionTable) {
    testing::CloseModel();
    testing::ModelShape shape;
    shape.withPos = false;
    Open(shape);
    std::int32_t status = 99;
    GNPOSD(status);
    // A missing table gives status -1 and exactly one message.
    EXPECT_EQ(status, -1);
    ASSERT_EQ(testing::MessageLines().size(), 1u);
    EXPECT_NE(testing::MessageLines()[0].find("Position table POS is not defined"), std::string::npos);
}

int g_calls = 0;
int g_failing = 0;
// Stands in for the standard creation: call number g_failing gives no record and status -7, and
// the other calls pass through to DSRECV.
void FailingCreate(std::int32_t table, std::int32_t count, std::span<const std::int32_t> sizes,
                   std::span<const std::int32_t> fields, std::int32_t& record, std::int32_t& status) {
    if (++g_calls == g_failing) {
        record = JNOADR;
        status = -7;
        return;
    }
    DSRECV(table, count, sizes, fields, record, status);
}

TEST_F(CheckPositions, AFailedRecordIsNotHidden) {
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        // The counter is global, so it starts again for each round; otherwise the second round
        // would never reach its failing call.
        g_calls = 0;
        g_failing = failing;
        InstallCheckPositionServices({&FailingCreate});
        testing::CloseModel();
        Open({});
        std::int32_t status = 0;
        GNPOSD(status);
        // The -7 must survive whichever record fails. With failing = 1 the later success may not
        // overwrite it, and the fatigue record with 4 positions remains; with failing = 2 the
        // member record with 3 remains.
        EXPECT_EQ(status, -7);
        const auto records = ReadPositions();
        ASSERT_EQ(records.size(), 1u);
        // The record that was made holds its own positions.
        EXPECT_EQ(records[0].val.size(), failing == 1 ? 4u : 3u);
    }
}

TEST_F(CheckPositions, AnEmptyRecordCreationTakesTheStandardOne) {
    InstallCheckPositionServices(CheckPositionServices{});
    // An empty function pointer is replaced at installation, so GNPOSD never meets a null one
    // here.
    EXPECT_EQ(Services().createRecord, StandardCheckPositionServices().createRecord);
    std::int32_t status = -1;
    GNPOSD(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadPositions().size(), 2u);
}

}  // namespace
}  // namespace kalbro::frame
