// The column sets of the result tables: sizes and properties of every set, and rows that a
// transcription slip would change (the spellings the tables carry among them).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/code_check_columns.h"

namespace kalbro::frame {
namespace {

// Finds a catalogue row by exact match on code, check and edition. A row marked kEarlier or kLater
// is not found under the default kAny, so callers must name the edition. A miss adds a test
// failure and returns an empty static set, which keeps the reference valid but has no slots to
// index.
const ColumnSet& SetOf(std::string_view code, std::string_view check, Edition edition = Edition::kAny) {
    for (const ColumnSet& s : CodeCheckColumnSets())
        if (s.code == code && s.check == check && s.edition == edition) return s;
    static const ColumnSet none{};
    ADD_FAILURE() << code << " " << check;
    return none;
}

TEST(CodeCheckColumns, EverySetHasItsSizeAndValidSlots) {
    ASSERT_EQ(CodeCheckColumnSets().size(), 30U) << "the catalogue's rows";
    std::set<std::string> headings;
    for (const ColumnSet& s : CodeCheckColumnSets()) {
        SCOPED_TRACE(std::string(s.code) + " " + std::string(s.check));
        // The first eight characters cover both the WSD and the LRFD codes.
        const bool yieldApi = s.check == "YIELD" && s.code.substr(0, 8) == "API-AISC";
        // The sizes fill whole lines: 27 slots at 9 a line and 24 at 8 a line make three lines, 16
        // at 8 make two.
        const std::size_t n = s.check == "FATIGUE" ? 27 : yieldApi ? 16 : 24;
        EXPECT_EQ(s.slots.size(), n);
        EXPECT_EQ(s.fieldsPerLine, s.check == "FATIGUE" ? 9 : 8);
        // The limits here, 72 for headings and slot texts and 10 for names, are the lengths at
        // which the definition tests read these items back from the database.
        EXPECT_LE(s.heading.size(), 72U);
        // The insertion reports false for a heading already in the set, so two rows with one
        // heading fail.
        EXPECT_TRUE(headings.insert(std::string(s.heading)).second) << "one heading per catalogue row";
        for (const ColumnSlot& slot : s.slots) {
            EXPECT_LE(slot.name.size(), 10U) << slot.name;
            EXPECT_LE(slot.text.size(), 72U) << slot.text;
            // The format is a single letter out of these four.
            EXPECT_NE(std::string("FEAI").find(slot.format), std::string::npos) << slot.name;
            EXPECT_TRUE(slot.summary == 0 || slot.summary == 1) << slot.name;
            EXPECT_EQ(slot.name.empty(), slot.text.empty()) << "an empty slot has neither: " << slot.name;
        }
    }
}

// One expected slot. The slot number counts from 1, as in the tables, so slot 12 is element 11 of
// the set.
struct Row {
    std::string_view code, check;
    Edition edition;
    int slot;
    ColumnSlot expected;
};

TEST(CodeCheckColumns, RowsAsTheTablesGiveThem) {
    using E = Edition;
    const Row rows[] = {
        // The spellings of the tables.
        {"", "FATIGUE", E::kAny, 12, {"Symmet", 'A', 0, "Symmetry in SCF specifiation"}},
        {"", "FATIGUE", E::kAny, 17, {"QR", 'F', 0, "Marchall reduction factor applied on SCFs"}},
        {"", "FATIGUE", E::kAny, 26, {"SCFaxC", 'F', 0, "SCF for axial force at Crown  (Hotspot 7)"}},
        {"", "FATIGUE", E::kAny, 4, {"Hot", 'I', 1, "Hotspot (stress point) with maximum damage"}},
        {"", "FATIGUE", E::kAny, 10, {"", 'E', 0, ""}},
        // The method of the PUNCH tables: slot 18 in both working-stress tables, 20 in LRFD.
        {"API-AISC-WSD",
         "PUNCH",
         E::kEarlier,
         18,
         {"Method", 'A', 0, "Method used for joint type assignment (1=MAN,2=GEO,3=LOA)"}},
        {"API-AISC-WSD", "PUNCH", E::kLater, 18, {"Method", 'A', 0, "Method used for joint type assignment"}},
        // The LRFD YIELD table keeps the WSD names with the texts of nominal strengths.
        {"API-AISC-LRFD", "YIELD", E::kAny, 12, {"Fa", 'E', 0, "Nominal axial strength"}},
        {"API-AISC-WSD", "YIELD", E::kAny, 12, {"Fa", 'E', 0, "Allowable axial stress"}},
        {"API-AISC-LRFD", "YIELD", E::kAny, 1, {"UsfNorm", 'F', 1, "Usage factor due to acting normal stress"}},
        // Empty slots keep their own format and summary flag.
        {"API-AISC-WSD", "STABILITY", E::kAny, 9, {"", 'F', 1, ""}},
        {"API-AISC-LRFD", "CONE", E::kAny, 4, {"Dummy", 'E', 1, "Currently not in use"}},
        {"API-AISC-LRFD", "CONE", E::kAny, 5, {"fc", 'E', 0, "Axial stress"}},
        {"API-AISC-LRFD", "CONE", E::kAny, 6, {"fbm", 'E', 0, "Localized bending stress"}},
        {"NPD-NS3472", "YIELD", E::kAny, 9, {"Hotspot", 'I', 1, "Hotspot name corresponding to Usfac"}},
    };
    for (const Row& r : rows) {
        const ColumnSet& s = SetOf(r.code, r.check, r.edition);
        // Must stand before the indexing: after a failed lookup the set is empty and the test
        // stops here.
        ASSERT_GE(s.slots.size(), static_cast<std::size_t>(r.slot));
        const ColumnSlot& got = s.slots[static_cast<std::size_t>(r.slot - 1)];
        SCOPED_TRACE(std::string(r.code) + " " + std::string(r.check) + " slot " + std::to_string(r.slot));
        EXPECT_EQ(got.name, r.expected.name);
        EXPECT_EQ(got.format, r.expected.format);
        EXPECT_EQ(got.summary, r.expected.summary);
        EXPECT_EQ(got.text, r.expected.text);
    }
    // Slot 20 in the numbering from 1. The working-stress tables have the same name in slot 18.
    const ColumnSet& lrfd = SetOf("API-AISC-LRFD", "PUNCH");
    EXPECT_EQ(lrfd.slots[19].name, "Method");
    EXPECT_EQ(lrfd.slots[19].format, 'A');
}

TEST(CodeCheckColumns, SpellingsOfTheMemberAndConeTablesAreKept) {
    // Each of these words stands once or more in the tables as written.
    for (std::string_view word : {"stength", "jonts", "forece", "Characterstic"}) {
        bool found = false;
        // Only slot texts are searched, not names or headings, and one hit is enough. The test
        // therefore fails when the last occurrence of a word is corrected, but not when one of
        // several is.
        for (const ColumnSet& s : CodeCheckColumnSets())
            for (const ColumnSlot& slot : s.slots)
                if (slot.text.find(word) != std::string_view::npos) found = true;
        EXPECT_TRUE(found) << word;
    }
}

TEST(CodeCheckColumns, RevisionsDifferWhereTheTablesSay) {
    const ColumnSet& punch2 = SetOf("NORSOK", "PUNCH", Edition::kEarlier);
    const ColumnSet& punch3 = SetOf("NORSOK", "PUNCH", Edition::kLater);
    for (std::size_t k = 0; k < 24; ++k) {
        // Compares name and text only; a difference in format or summary flag would not show here.
        const bool same = punch2.slots[k].name == punch3.slots[k].name && punch2.slots[k].text == punch3.slots[k].text;
        // Index 4 is slot 5, the one slot where the two revisions may and must differ.
        EXPECT_EQ(same, k != 4) << "slot " << k + 1;
    }
    EXPECT_EQ(punch2.slots[4].name, "A**2");
    EXPECT_EQ(punch3.slots[4].name, "A");
    // The working-stress MEMBER set serves both headings.
    EXPECT_EQ(SetOf("API-AISC-WSD", "MEMBER", Edition::kEarlier).slots.data(),
              SetOf("API-AISC-WSD", "MEMBER", Edition::kLater).slots.data());
    // Two catalogue rows share one slot array, as the equal data pointers above show, so an edit
    // to a slot changes both editions. Only the headings keep them apart.
    EXPECT_NE(SetOf("API-AISC-WSD", "MEMBER", Edition::kEarlier).heading,
              SetOf("API-AISC-WSD", "MEMBER", Edition::kLater).heading);
}

}  // namespace
}  // namespace kalbro::frame
