// Positions of variable-length fields whose slot words on file were damaged: the capacity and
// offset of a slot come from the model file, so the area they describe is checked against the
// record before any position is handed to the caller; damage stops the program and leaves the
// file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "database/record_internals.h"
#include "records_test_support.h"

namespace kalbro::database {
namespace {

using testing::Field;
using testing::Table;
using testing::TempDir;

struct SlotCase {
    const char* name;
    std::int32_t kind;
    std::int32_t word;  // 0: capacity, 2: data offset
    std::int32_t value;
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

struct Layout {
    std::int32_t table = 0, field = 0, address = JNOADR, slotOffset = 0;
    std::int64_t first = 0, last = 0;
};

// A model with one record of a table whose only variable field has the case's kind.
Layout MakeModel(const SlotCase& c, const std::string& file) {
    Layout l;
    testing::OpenModel(3, 8388608, 16777216, file);
    l.table = Table("V");
    Field("V.I", JIVAR);
    l.field = c.kind == JCAVF ? Field("V.F", c.kind, JNONE, 6) : Field("V.F", c.kind);
    Table("END");
    std::int32_t st = 0;
    DSDIRU(testing::kRecsUnit, 1, 0, " ", st);
    EXPECT_EQ(st, 0);
    const std::array<std::int32_t, 1> ids = {l.field};
    const std::array<std::int32_t, 1> sizes = {5};
    DSRECV(l.table, 1, sizes, ids, l.address, st);
    EXPECT_EQ(st, 0);
    l.slotOffset = Word(FieldPosition(l.field, 2));
    DSFLDA(l.table, l.address, l.field, l.first, l.last);
    return l;
}

class DamagedSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(DamagedSlot, PositionsAreRefusedAndTheFileKept) {
    const SlotCase& c = GetParam();
    TempDir dir;
    const std::string file = std::string(c.name) + ".MOD";
    const Layout l = MakeModel(c, file);
    // The sound slot: the area lies inside the record.
    const std::int64_t position = RecordPosition(l.address);
    EXPECT_EQ(Word(position + l.slotOffset), 5);
    const std::int32_t sound = Word(position + l.slotOffset + c.word);
    EXPECT_GE(l.first, position + 5);
    EXPECT_LE(l.last, position + Word(position + 4) - 2);
    const std::int32_t record = Word(FileRecordPosition(0));
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
    ASSERT_EQ(st, 0);

    auto bytes = testing::ReadBytes(file);
    const std::int64_t word = static_cast<std::int64_t>(record - 1) * 4096 + l.address / 8 + 1 + l.slotOffset + c.word;
    ASSERT_EQ(testing::FileWord(bytes, word), sound);
    testing::SetFileWord(bytes, word, c.value);
    testing::WriteBytes(file, bytes);

    auto reopenAndLocate = [&] {
        testing::MessagesToStderr();
        std::int32_t mxdir = 0, s = 0;
        DSDBFO(testing::kRecsUnit, JOLD, file, mxdir, s);
        std::array<char, 80> text{};
        std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
        DSDIRO(testing::kRecsUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, s);
        std::int64_t first = 0, last = 0;
        DSFLDA(l.table, l.address, l.field, first, last);
        std::_Exit(s == 0 ? 0 : 2);  // positions handed out: the damage went unnoticed
    };
    EXPECT_EXIT(reopenAndLocate(), ::testing::ExitedWithCode(1), "INTERNAL DS ERROR") << c.name;
    const auto after = testing::ReadBytes(file);
    ASSERT_EQ(after.size(), bytes.size());
    // Words past the header (whose open count the failed run raised) are as the damaged file had them.
    EXPECT_TRUE(std::equal(after.begin() + 16384, after.end(), bytes.begin() + 16384)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Slots, DamagedSlot,
                         ::testing::Values(SlotCase{"IntegerCapacity", JIARV, 0, 100000},
                                           SlotCase{"IntegerOffset", JIARV, 2, 100000},
                                           SlotCase{"AddressCapacity", JAARV, 0, 3000},
                                           SlotCase{"TextCapacity", JCVAV, 0, 400000},
                                           SlotCase{"TextArrayCapacity", JCAVF, 0, 5000}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalbro::database
