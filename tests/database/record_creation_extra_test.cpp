// Record creation on a joint-like table: a keyed table with a character text, coordinates, a
// single address and two variable arrays of addresses. DSRECV with the capacities of the two
// arrays makes a usable record at every debug level; DSRECN, which takes no capacities, refuses
// the table as a programming error at every debug level with its clear report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records_test_support.h"

namespace kalbro::database {
namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

struct JointTable {
    std::int32_t table = 0;
    std::int32_t name = 0, number = 0, text = 0, type = 0, xyz = 0, boundary = 0, transform = 0;
    std::int32_t members = 0, basicMembers = 0, chord = 0, chord2 = 0, key = 0;
};

// A new model file of its own for each case of a test.
void OpenCase(std::int32_t level, int index) {
    testing::OpenModel(level, 8388608, 16777216, "CASE" + std::to_string(index) + ".MOD");
}

// The fields in the order and of the kinds of the model's joint table.
JointTable DefineJointTable(std::int32_t inist) {
    JointTable j;
    j.table = testing::Table("JNT", inist);
    j.name = testing::Field("JNT.NAM", JCKEY, JNONE, 8, 1000);
    j.number = testing::Field("JNT.INT", JIKEY, JNONE, JNONE, 1000);
    j.text = testing::Field("JNT.TXT", JCVAF, JNONE, 72);
    j.type = testing::Field("JNT.TYP", JIVAR);
    j.xyz = testing::Field("JNT.XYZ", JRARF, 3);
    j.boundary = testing::Field("JNT.BCO", JRARF, 6);
    j.transform = testing::Field("JNT.TRA", JAVAR);
    j.members = testing::Field("JNT.MEM", JAARV);
    j.basicMembers = testing::Field("JNT.ME2", JAARV);
    j.chord = testing::Field("JNT.CHO", JIARF, 2);
    j.chord2 = testing::Field("JNT.CH2", JIARF, 2);
    j.key = testing::Field("JNT.KEY", JIVAR);
    testing::Table("END");
    return j;
}

class RecordCreationTest : public ::testing::Test {
protected:
    testing::TempDir dir_;
    void TearDown() override { testing::CloseModel(); }
};

class RecordCreationDeathTest : public RecordCreationTest {};

// Every element of a variable address array holds the given value.
void ExpectAreaHolds(const JointTable& j, std::int32_t record, std::int32_t field, std::int32_t capacity,
                     std::int32_t value) {
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    DSFLDL(j.table, record, field, n1, n2, l1, l2);
    EXPECT_EQ(n1, capacity);
    EXPECT_EQ(n2, -1) << "nothing is stored in a new record";
    std::int64_t first = 0, last = 0;
    DSFLDA(j.table, record, field, first, last);
    ASSERT_EQ(last - first + 1, capacity);
    for (std::int64_t p = first; p <= last; ++p) EXPECT_EQ(Word(p), value) << "element " << p - first + 1;
}

TEST_F(RecordCreationTest, VariableRecordsOfTheJointTableAreClearedAtEveryLevel) {
    struct Case {
        std::int32_t level;
        std::array<std::int32_t, 2> sizes;
    };
    int index = 0;
    for (const Case& c : {Case{1, {1, 1}}, Case{3, {4, 0}}, Case{5, {0, 7}}, Case{3, {300, 2}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " sizes " + std::to_string(c.sizes[0]) + "," +
                     std::to_string(c.sizes[1]));
        OpenCase(c.level, ++index);
        const JointTable j = DefineJointTable(JINIT);
        const std::array<std::int32_t, 2> ids = {j.members, j.basicMembers};
        std::array<std::int32_t, 2> records{};
        for (std::int32_t& record : records) {
            std::int32_t st = 1;
            DSRECV(j.table, 2, c.sizes, ids, record, st);
            ASSERT_EQ(st, 0) << testing::MessageSink::Text();
            ASSERT_GT(record, 0);
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::int32_t record = records[i];
            std::int32_t value = 99;
            DSINT1(JGET, j.table, record, j.transform, value);
            EXPECT_EQ(value, JNOADR);
            DSINT1(JGET, j.table, record, j.type, value);
            EXPECT_EQ(value, 0);
            DSINT1(JGET, j.table, record, j.number, value);
            EXPECT_EQ(value, static_cast<std::int32_t>(i) + 1) << "integer key preset";
            ExpectAreaHolds(j, record, j.members, c.sizes[0], JNOADR);
            ExpectAreaHolds(j, record, j.basicMembers, c.sizes[1], JNOADR);
        }
        // The member addresses go in and come back up to the capacity.
        std::array<std::int32_t, 4> in = {records[1], 17, 25, 33};
        const std::int32_t kept = std::min<std::int32_t>(c.sizes[0], 4);
        std::int32_t n2 = kept;
        DSIAR1(JPUT, j.table, records[0], j.members, in, kept, n2);
        std::array<std::int32_t, 4> out = {0, 0, 0, 0};
        DSIAR1(JGET, j.table, records[0], j.members, out, static_cast<std::int32_t>(out.size()), n2);
        EXPECT_EQ(n2, kept);
        for (std::int32_t k = 0; k < kept; ++k)
            EXPECT_EQ(out[static_cast<std::size_t>(k)], in[static_cast<std::size_t>(k)]);
        std::int32_t count = 0;
        DSNREC(j.table, count);
        EXPECT_EQ(count, 2);
        EXPECT_TRUE(testing::DumpClean());
        testing::CloseModel();
    }
    testing::OpenModel();
}

TEST_F(RecordCreationTest, FixedRecordsStillClearTheirAddressFields) {
    int index = 0;
    for (std::int32_t level : {1, 3, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        OpenCase(level, ++index);
        const std::int32_t t = testing::Table("FIX");
        const std::int32_t number = testing::Field("FIX.INT", JIKEY, JNONE, JNONE, 4);
        const std::int32_t single = testing::Field("FIX.ADR", JAVAR);
        const std::int32_t array = testing::Field("FIX.ARR", JAARF, 3);
        const std::int32_t plain = testing::Field("FIX.VAL", JIVAR);
        testing::Table("END");
        std::int32_t record = JNOADR, st = 1;
        DSRECN(t, record, st);
        ASSERT_EQ(st, 0) << testing::MessageSink::Text();
        std::int32_t value = 0;
        DSINT1(JGET, t, record, single, value);
        EXPECT_EQ(value, JNOADR);
        DSINT1(JGET, t, record, plain, value);
        EXPECT_EQ(value, 0);
        DSINT1(JGET, t, record, number, value);
        EXPECT_EQ(value, 1);
        std::array<std::int32_t, 3> out = {0, 0, 0};
        std::int32_t n2 = 0;
        DSIAR1(JGET, t, record, array, out, 3, n2);
        EXPECT_EQ(n2, 3);
        EXPECT_EQ(out, (std::array<std::int32_t, 3>{JNOADR, JNOADR, JNOADR}));
        testing::CloseModel();
    }
    testing::OpenModel();
}

// DSRECN has no capacities for the variable arrays: on such a table it is the caller's mistake,
// reported as such whatever the debug level and whether or not the table's records are cleared,
// and never as damage found inside the database.
TEST_F(RecordCreationDeathTest, FixedCreationOfTheJointTableIsAProgrammingErrorAtEveryLevel) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        std::int32_t level;
        std::int32_t inist;
    };
    int index = 0;
    for (const Case& c : {Case{1, JINIT}, Case{3, JINIT}, Case{5, JINIT}, Case{1, JAPPL}, Case{3, JAPPL}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " init " + std::to_string(c.inist));
        OpenCase(c.level, ++index);
        const JointTable j = DefineJointTable(c.inist);
        const std::string idtab = "IDTAB = +" + std::to_string(j.table) + " is \"variable length\" kind\n";
        auto create = [&] {
            testing::MessagesToStderr();
            std::int32_t record = JNOADR, st = 0;
            DSRECN(j.table, record, st);
            std::fprintf(stderr, "created %d status %d\n", record, st);
            std::exit(0);
        };
        EXPECT_EXIT(create(), ::testing::ExitedWithCode(1),
                    AllOf(HasSubstr("PROGRAMMING ERROR detected in DSRECN\n"), HasSubstr("Use \"CALL DSRECV\"\n"),
                          ContainsRegex(idtab), Not(HasSubstr("INTERNAL DS ERROR")), Not(HasSubstr("created"))));
        // The refusal left the table as it was: the next DSRECV is its first record.
        const std::array<std::int32_t, 2> sizes = {2, 2}, ids = {j.members, j.basicMembers};
        std::int32_t record = JNOADR, st = 1;
        DSRECV(j.table, 2, sizes, ids, record, st);
        EXPECT_EQ(st, 0);
        std::int32_t count = 0;
        DSNREC(j.table, count);
        EXPECT_EQ(count, 1);
        testing::CloseModel();
    }
    testing::OpenModel();
}

}  // namespace
}  // namespace kalbro::database
