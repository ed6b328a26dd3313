// Consistency of the kernel's built-in tables: the routine names, the message catalogue and the
// device types in slot order with the codes of the types without a driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "graphics/kernel/message_catalogue.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routine_table.h"

namespace kalbro::graphics::kernel {
namespace {

// Numbers must rise strictly, which also rules out duplicates, and the set of names has to be as
// large as the table, so no two routines share a name. The four ranges are not filled: 48 lies
// inside the first one and has no name.
TEST(KernelTables, RoutineTableHoldsItsRangesInOrderWithUniqueNames) {
    const auto table = RoutineTable();
    ASSERT_EQ(table.size(), 380u);
    struct Range {
        int low, high;
    };
    const Range ranges[] = {{1, 324}, {400, 412}, {600, 699}, {700, 790}};
    std::set<std::string_view> names;
    int previous = 0;
    for (const RoutineName& r : table) {
        // Names have a fixed width of six and are padded with blanks on the left, so a look-up
        // returns "  ZOPL" and not "ZOPL". Code that prints or compares them has to allow for
        // that.
        EXPECT_EQ(r.name.size(), 6u) << r.number;
        EXPECT_NE(r.name.front(), '\0');
        names.insert(r.name);
        const bool inRange = std::any_of(std::begin(ranges), std::end(ranges),
                                         [&](const Range& g) { return r.number >= g.low && r.number <= g.high; });
        EXPECT_TRUE(inRange) << r.number;
        EXPECT_GT(r.number, previous) << r.number;
        previous = r.number;
    }
    EXPECT_EQ(names.size(), 380u);
    EXPECT_EQ(NameOfRoutine(17), "  ZOPL");
    EXPECT_EQ(NameOfRoutine(790), "P3TEXT");
    EXPECT_EQ(NameOfRoutine(33), " ROTAD");
    EXPECT_EQ(NameOfRoutine(0), "");
    EXPECT_EQ(NameOfRoutine(48), "");
}

TEST(KernelTables, MessageCatalogueLinesAndContinuations) {
    const auto lines = MessageCatalogue();
    ASSERT_EQ(lines.size(), 127u);
    int previous = 0, messages = 0;
    bool continues = false;
    for (const std::string_view line : lines) {
        ASSERT_EQ(line.size(), 63u) << line;
        // Columns 0 to 2 hold the message number or blanks, and column 3 holds '+' when the next
        // line belongs to the same message. The loop carries that mark from one line to the next.
        const bool numbered = line.substr(0, 3) != "   ";
        EXPECT_NE(numbered, continues) << line;  // a numbered line exactly where none continues
        if (numbered) {
            const int n = std::stoi(std::string(line.substr(0, 3)));
            EXPECT_GT(n, previous) << line;
            previous = n;
            ++messages;
        }
        EXPECT_TRUE(line[3] == '+' || line[3] == ' ') << line;
        continues = line[3] == '+';
    }
    // The last line must not announce a continuation. With 127 lines and 79 numbered ones, 48
    // lines continue a message.
    EXPECT_FALSE(continues);
    EXPECT_EQ(messages, 79);
    std::string all;
    for (const std::string_view line : lines) all += std::string(line) + "\n";
    // These spellings are pinned as they stand, so changing one in the catalogue makes the test
    // fail.
    for (const char* word : {"independant", "Inconsistend", "choises", "VIZURAZED"})
        EXPECT_NE(all.find(word), std::string::npos) << word;
    EXPECT_EQ(MessageLines(66).size(), 2u);
    EXPECT_EQ(MessageLines(35).size(), 1u);
    EXPECT_EQ(MessageLines(26).size(), 3u);
    // A number without a message gives an empty list, not an error.
    EXPECT_TRUE(MessageLines(28).empty());
    EXPECT_EQ(std::string(MessageLines(4)[1]).substr(0, 54),
              "Graphical output generated but no device is \"current\".");
}

TEST(KernelTables, DriverTableSlotsAndCodes) {
    const auto table = DriverTable();
    // No type may appear twice, since a look-up from type to slot can return only one place.
    EXPECT_EQ(std::set<std::int32_t>(table.begin(), table.end()).size(), 62u);
    struct Slot {
        std::int32_t type, slot;
    };
    // Slots count from 1 and do not follow the type numbers: type 13 is in slot 14, but type 35 is
    // in slot 56 and type 95 in 23. Slot 0 is the answer for a type that is not in the table.
    const Slot slots[] = {{0, 1},   {1, 2},   {4, 5},   {9, 10},  {18, 18}, {80, 44}, {6, 7},  {8, 9},
                          {13, 14}, {35, 56}, {72, 57}, {83, 47}, {90, 58}, {93, 62}, {95, 23}};
    for (const Slot& s : slots) EXPECT_EQ(SlotOfType(s.type), s.slot) << s.type;
    int withoutDriver = 0;
    for (const std::int32_t type : table) {
        const auto with = TypesWithDriver();
        const bool hasDriver = std::find(with.begin(), with.end(), type) != with.end();
        // Each type has either a driver or a code of four letters. With 62 types and 47 codes, 15
        // types are left with a driver and an empty code.
        EXPECT_EQ(DeviceCode(type).size(), hasDriver ? 0u : 4u) << type;
        withoutDriver += hasDriver ? 0 : 1;
    }
    EXPECT_EQ(withoutDriver, 47);
    for (const std::int32_t missing : {7, 17, 23, 32, 34, 36, 42, 50, 56, 60, 73, 75, 79, 172, 190})
        EXPECT_EQ(SlotOfType(missing), 0) << missing;
    EXPECT_EQ(DeviceCode(2), "SNAP");
    EXPECT_EQ(DeviceCode(3), "META");
    EXPECT_EQ(DeviceCode(74), "REGI");
}

}  // namespace
}  // namespace kalbro::graphics::kernel
