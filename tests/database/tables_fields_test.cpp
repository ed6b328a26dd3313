// Table and field descriptions: record layouts, slot choice, description errors and the checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "database/database_kernel.h"
#include "database/model_database.h"
#include "database_test_support.h"

namespace kalbro::database {
namespace {

using testing::MessageSink;

// Descriptions are made through DSTAB and DSFLD and then checked by reading the kernel's own table
// and field words. A test first calls Open, which starts a fresh kernel with one directory; its
// level and its table and field limits decide which checks apply. Slot numbers returned by the
// description calls are then used to look up words, error counts and messages. FieldChecks reuses
// the same set-up for a list of faulty field descriptions.
class TablesTest : public ::testing::Test {
protected:
    void Open(std::int32_t level, std::int32_t jpar = JCOMON, std::int32_t mxtab = 4, std::int32_t mxfld = 8) {
        testing::FreshKernel();
        DSINIT(4, 4, 4, 8, level, 6, 6, 8 * 4096);
        std::array<char, 72> text{};
        text.fill(' ');
        std::int32_t msdir = 4096, st = 1;
        DSDIRO(0, 1, JNEWRW, 0, jpar, text, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0);
        MessageSink::Clear();
    }
    static std::int32_t TableWord(std::int32_t t, std::int32_t k) { return Word(TablePosition(t, k)); }
    static std::int32_t FieldWord(std::int32_t f, std::int32_t k) { return Word(FieldPosition(f, k)); }
    static std::int32_t Errors() { return SlotWord(kNEDIR, CurrentSlot()); }
    testing::TempDir dir_;  // fatal checks write their dump here
};

// Offsets count in elements, lengths in bytes. After the 20-byte header the integer sits at word 5
// and ends at 24. The double sits at element 3 of 8 bytes, which is byte 24, and ends at 32. The
// 10 characters start at word 8, byte 32, and end at 42, rounded up to 44.
TEST_F(TablesTest, FixedLayoutRoundsToTheElementSize) {
    Open(3);
    std::int32_t t = 0, f = 0, k = JNONE;
    DSTAB(t, "T", JINIT, "layout");
    EXPECT_EQ(t, 1);
    EXPECT_EQ(TableWord(1, 3), 20);
    const std::array<std::array<std::int32_t, 4>, 3> fields = {
        {{JIVAR, JNONE, 5, 24}, {JDVAR, JNONE, 3, 32}, {JCVAF, 10, 8, 44}}};
    for (const auto& [kind, lsfld, offset, length] : fields) {
        f = 0;
        k = JNONE;
        DSFLD(f, "T.F" + std::to_string(kind), kind, k, JNONE, JNONE, lsfld, "field");
        EXPECT_EQ(FieldWord(f, 2), offset) << kind;
        EXPECT_EQ(TableWord(1, 3), length) << kind;
        EXPECT_EQ(FieldWord(f, 5), 1);
    }
    EXPECT_EQ(TableWord(1, 4), 1);  // first field
    EXPECT_EQ(FieldWord(1, 4), 2);  // chain 1 -> 2 -> 3
    EXPECT_EQ(FieldWord(2, 4), 3);
    EXPECT_EQ(FieldWord(3, 3), 2);
    EXPECT_EQ(Errors(), 0);
}

// The array takes three words in the fixed part: 20 + 12 gives 32, stored negative to mark a
// record of variable length. The next integer then starts at word 8, and the length grows in size
// to -36 with the sign kept.
TEST_F(TablesTest, VariableFieldMakesTheLengthNegative) {
    Open(3);
    std::int32_t t = 0, f = 0, k = JNONE;
    DSTAB(t, "V", JNONE, "variable");
    DSFLD(f, "V.ARR", JIARV, k, JNONE, JNONE, JNONE, "array");
    EXPECT_EQ(FieldWord(f, 2), 5);
    EXPECT_EQ(TableWord(1, 3), -32);
    EXPECT_EQ(TableWord(1, 5), 1);
    f = 0;
    DSFLD(f, "V.ONE", JIVAR, k, JNONE, JNONE, JNONE, "one");
    EXPECT_EQ(FieldWord(f, 2), 8);
    EXPECT_EQ(TableWord(1, 3), -36);
}

TEST_F(TablesTest, KeyFieldGetsAnIndexTable) {
    Open(3);
    std::int32_t t = 0, f = 0, k = 0;
    DSTAB(t, "K", JNONE, "keys");
    DSFLD(f, "K.NAME", JCKEY, k, 100, JNONE, 16, "name key");
    // The key field was given index table 0 and got the next free slot, 2. The checks below follow
    // the links both ways: word 4 of the index table names the field, and word 8 of the field
    // names the index table.
    EXPECT_EQ(k, 2);
    EXPECT_EQ(TableWord(2, 1), JNONE);
    EXPECT_EQ(TableWord(2, 2), JCKEY);
    EXPECT_EQ(TableWord(2, 3), 20);
    EXPECT_EQ(TableWord(2, 4), f);
    EXPECT_EQ(FieldWord(f, 8), 2);
    EXPECT_EQ(FieldWord(f, 9), 100);
    EXPECT_EQ(TableWord(1, 6), 1);
    EXPECT_EQ(TableWord(1, 7), f);
    EXPECT_EQ(Word(TableStatePosition(2, 7)), 1);
    EXPECT_EQ(Word(TableStatePosition(1, 7)), -1);
    f = 0;
    k = 0;
    DSFLD(f, "K.PAIR", JIAK2, k, 100, 2, JNONE, "two-order key");
    EXPECT_EQ(Word(TableStatePosition(k, 7)), 3);
    f = 0;
    DEDYFD(f, "K.DYN", JRARD, "dynamic reals");
    // A dynamic field is stored as an ordinary JIARF array of 6 elements. Its real kind is kept
    // apart from the field words, which is why ResetDynamicKinds can forget it; a field that is
    // not dynamic answers -1.
    EXPECT_EQ(FieldWord(f, 1), JIARF);
    EXPECT_EQ(FieldWord(f, 6), 6);
    EXPECT_EQ(DynamicKind(f), JRARD);
    EXPECT_EQ(DynamicKind(f - 1), -1);
    ResetDynamicKinds();
    EXPECT_EQ(DynamicKind(f), -1);
    // The smallest allocation so far: 20 bytes of header and 6 + 8 + 24 bytes of fields.
    t = 0;
    DSTAB(t, "L", JNONE, "last");
    // Fields of 16, 8 and 24 bytes with the 20-byte header make 68 bytes; 67 / 4 gives 16, plus 2
    // makes 18 words.
    EXPECT_EQ(DirWord(kDSZMIN), ((20 + 4 * 4 + 8 + 24) - 1) / 4 + 2);
}

TEST_F(TablesTest, SameNameReturnsTheOldSlotAndAFullTableIsRefused) {
    Open(3, JCOMON, 2, 4);
    std::int32_t t = 0;
    DSTAB(t, "A", JNONE, "first");
    // The slot argument is also the answer, so it is set back to 0 before each call to leave the
    // choice of slot to the kernel.
    DSTAB(t = 0, "B", JNONE, "second");
    EXPECT_EQ(t, 2);
    t = 0;
    DSTAB(t, "A", JNONE, "new text");
    EXPECT_EQ(t, 1);
    EXPECT_EQ(Errors(), 0);
    t = 0;
    DSTAB(t, "C", JNONE, "third");
    // A refused table leaves the argument at 0, and the message names slot 3, the one it would
    // have needed.
    EXPECT_EQ(t, 0);
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(MessageSink::Has("                  IDTAB =        3 is out of range 1 to        2"));
}

// Arguments for one DSFLD call with a single rule broken, and the catalogue status of the message
// expected for it.
struct BadField {
    std::int32_t kind, iktab, lblck, lafld, lsfld;
    std::int32_t status;
};

class FieldChecks : public TablesTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(FieldChecks, AreCountedAtLevelFive) {
    const BadField& b = GetParam();
    Open(5);
    std::int32_t t = 0, f = 0, k = b.iktab;
    DSTAB(t, "T", JNONE, "checks");
    DSFLD(f, "T.BAD", b.kind, k, b.lblck, b.lafld, b.lsfld, "bad");
    EXPECT_EQ(Errors(), 1);
    const std::string header = "%DS--------ERROR: FIELD description ERROR detected in DSFLD";
    EXPECT_TRUE(MessageSink::Has(header)) << MessageSink::Text();
    const auto entry = std::find_if(ErrorCatalogue().begin(), ErrorCatalogue().end(),
                                    [&](const CatalogueEntry& e) { return e.status == b.status; });
    ASSERT_NE(entry, ErrorCatalogue().end());
    // Only the text before the first $ of the catalogue line is looked for in the output; a line
    // without $ is compared whole.
    const std::string firstWords(entry->lines[0].substr(0, entry->lines[0].find('$')));
    EXPECT_NE(MessageSink::Text().find(firstWords), std::string::npos) << b.status;
    std::int32_t st = 0;
    DSDIRU(0, 1, 0, " ", st);
    // The counted error has a lasting effect: installing the directory is now refused with -60.
    EXPECT_EQ(st, -60);
}

INSTANTIATE_TEST_SUITE_P(
    Level5, FieldChecks,
    ::testing::Values(BadField{130, JNONE, JNONE, JNONE, JNONE, -45}, BadField{JIKEY, 0, 1, JNONE, JNONE, -46},
                      BadField{JIVAR, 3, JNONE, JNONE, JNONE, -47}, BadField{JIVAR, JNONE, 5, JNONE, JNONE, -48},
                      BadField{JIARF, JNONE, JNONE, 0, JNONE, -49}, BadField{JIVAR, JNONE, JNONE, 4, JNONE, -50},
                      BadField{JCKEY, 0, 100, JNONE, 81, -51}, BadField{JCVAF, JNONE, JNONE, JNONE, 0, -52},
                      BadField{JIVAR, JNONE, JNONE, JNONE, 9, -53}));

TEST_F(TablesTest, FieldBeforeAnyTableIsAnError) {
    Open(3);
    std::int32_t f = 0, k = JNONE;
    DSFLD(f, "X.Y", JIVAR, k, JNONE, JNONE, JNONE, "orphan");
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(MessageSink::Has("                  \"CALL DSTAB\" before \"CALL DSFLD\""));
}

TEST_F(TablesTest, TableAndFieldChecksByMode) {
    Open(3, JPARAM);
    std::int32_t t = 2;
    // In this mode the caller picks the slot: 2 is kept although slot 1 is still empty.
    DSTAB(t, "P", JNONE, "given slot");
    EXPECT_EQ(t, 2);
    struct Case {
        bool table;
        std::int32_t mode, id, status;
    };
    // Four table slots and eight field slots exist, and only table 2 is described. Mode 2 wants a
    // described entry, so table 1 gives -33 and table 9, out of range, -31. Mode 4 wants a free
    // one, so table 2 gives -32. Mode 3 tests the range alone and accepts the empty table 1.
    const std::array<Case, 10> cases = {{{true, 2, 9, -31},
                                         {true, 2, 1, -33},
                                         {true, 4, 2, -32},
                                         {true, 3, 1, 0},
                                         {true, 2, 2, 0},
                                         {false, 2, 9, -55},
                                         {false, 2, 1, -57},
                                         {false, 3, 1, 0},
                                         {false, 4, 1, 0},
                                         {false, 3, 0, -55}}};
    for (const Case& c : cases) {
        // 99 is no expected status, so a check that fails to set it is noticed.
        std::int32_t st = 99;
        if (c.table) {
            DSICTB(c.mode, c.id, st);
        } else {
            DSICFL(c.mode, c.id, st);
        }
        EXPECT_EQ(st, c.status) << c.table << " " << c.mode << " " << c.id;
    }
    std::int32_t st = 0;
    // Mode 1 ends the program on a failed check, so each call runs in a child process and the test
    // itself carries on.
    EXPECT_EXIT(DSICTB(1, 9, st), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(DSICFL(1, 1, st), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace kalbro::database
