/*
 * Holds the element catalogue against the separate element type tables and against its own
 * predicates, so that a type changed in one place alone fails here. Other tests pin the helpers
 * around the catalogue, among them the supported type setting, the conversion of stored words to
 * integers and the idents of the hotspot dialog. The status report tests need a fixture that
 * captures messages, because they judge KBSTRP by its printed text.
 */
#include "fatigue/geometry/elements/element_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/geometry_test_support.h"
#include "support/messages/element_types.h"
#include "support/text_handling.h"

namespace kf = kalbro::fatigue;
namespace ks = kalbro::support;
using kf::test::ShownLines;

TEST(ElementCatalogue, TableAgreesWithTheElementTypeTablesAndTheDerivedPointCount) {
    std::set<int32_t> types;
    for (const auto& e : kf::kElementTypes) {
        types.insert(e.type);
        int32_t family = 0, nodes = 0, dimension = 0, status = 0;
        ks::ELTKND(e.type, family, status);
        EXPECT_EQ(status, 0);
        ks::ELNNOD(e.type, nodes, status);
        ks::ELTDIM(e.type, dimension, status);
        EXPECT_EQ(family, e.family) << e.name;
        EXPECT_EQ(nodes, e.nodes) << e.name;
        EXPECT_EQ(dimension, e.dimension) << e.name;
        // The stored point count must also follow from the general rule, so the two cannot drift
        // apart.
        EXPECT_EQ(kf::ElementPointCount(e.type, e.dimension, e.nodes), e.element_points) << e.name;
        // A name is four letters followed by the type number, as in TETR33, and the dialog label
        // repeats it before a blank.
        EXPECT_EQ(e.name.substr(4), std::to_string(e.type)) << e.name;
        EXPECT_EQ(e.dialog_label.substr(0, 7), std::string(e.name) + " ");
        // Checked in both directions: a family 2 type must be two-dimensional, and a
        // two-dimensional type must be in family 2.
        EXPECT_EQ(e.family == 2, e.dimension == 2);
    }
    // The set drops duplicates, so this counts distinct types and not table rows.
    EXPECT_EQ(types.size(), 10u);
    EXPECT_EQ(kf::ElementTypeFind(33)->dialog_label, "TETR33 Thetrahedron");
    EXPECT_EQ(kf::ElementTypeFind(15), nullptr);
}

TEST(ElementCatalogue, TypePredicatesAgreeWithTheTable) {
    for (const auto& e : kf::kElementTypes) {
        EXPECT_EQ(kf::IsShellType(e.type), e.family == 2) << e.name;
        EXPECT_EQ(kf::IsTetrahedron(e.type), e.kind == kf::NaturalKind::kTetra) << e.name;
    }
    // Type 27 lies between the shell types 26 and 28, so a plain range test in the predicate would
    // fail here.
    for (int32_t other : {0, 15, 27, 29, 60, -31}) {
        EXPECT_FALSE(kf::IsShellType(other)) << other;
        EXPECT_FALSE(kf::IsTetrahedron(other)) << other;
    }
}

TEST(ElementCatalogue, KindsThatCopyTheStoredPoints) {
    struct Case {
        const char* kind;
        int32_t type;
        bool copies;
    };
    // SURF-PNT copies for types 31 and 33 but not for 20 or 24. Trailing blanks in the kind are
    // ignored, while lower case does not match.
    for (const Case& c : {Case{"STRS-PNT", 20, true}, Case{"MID-PLAN  ", 24, true}, Case{"MEMBRANE", 28, true},
                          Case{"SURF-PNT", 31, true}, Case{"SURF-PNT", 33, true}, Case{"SURF-PNT", 20, false},
                          Case{"SURF-PNT", 24, false}, Case{"CENT-MIDP", 31, false}, Case{"strs-pnt", 20, false}}) {
        EXPECT_EQ(kf::KindCopiesElementPoints(c.kind, c.type), c.copies) << c.kind << " " << c.type;
    }
}

TEST(ElementCatalogue, ElementPointRuleForOtherShapes) {
    // The arguments are type, dimension and node count. A type outside the catalogue still gets a
    // count, 8 for the three tried here.
    EXPECT_EQ(kf::ElementPointCount(99, 1, 2), 8);
    EXPECT_EQ(kf::ElementPointCount(61, 2, 9), 8);
    EXPECT_EQ(kf::ElementPointCount(31, 3, 10), 4);
    EXPECT_EQ(kf::ElementPointCount(35, 3, 27), 8);
}

TEST(ElementCatalogue, SupportedTypeSetting) {
    auto s = kf::DefaultSupportedTypes();
    int count = 0;
    // Entry t - 1 answers for type t and counts only while it holds t itself. Setting s[23] to 0
    // therefore switches type 24 off, and 14 in s[14] does the same for type 15.
    for (int t = 1; t <= 200; ++t) count += kf::TypeIsSupported(s, t) ? 1 : 0;
    EXPECT_EQ(count, 10);
    EXPECT_TRUE(kf::TypeIsSupported(s, 24));
    EXPECT_FALSE(kf::TypeIsSupported(s, 15));
    // 0 and 201 are just outside the range of the entries and must be refused rather than used as
    // an index.
    EXPECT_FALSE(kf::TypeIsSupported(s, 0));
    EXPECT_FALSE(kf::TypeIsSupported(s, 201));
    s[23] = 0;
    EXPECT_FALSE(kf::TypeIsSupported(s, 24));
    s[14] = 14;  // an entry that does not hold its own number
    EXPECT_FALSE(kf::TypeIsSupported(s, 15));
}

TEST(ElementCatalogue, SizesOfStressRecordsHoldTheLargestRecords) {
    // 329 is 5 + 27 * 6 * 2. The read buffer has to be larger, at least 5 + 27 * 20 * 2 = 1085
    // words.
    EXPECT_EQ(kf::kElementStressWords, 329);
    EXPECT_GE(kf::kRvstressBufferWords, 5 + 27 * 20 * 2);
}

TEST(ElementCatalogue, GeometryConstants) {
    kf::KBGCON();
    // A second call must leave the same values in the block.
    kf::KBGCON();
    const auto& c = kf::GeometryConstantBlock();
    EXPECT_EQ(c.zero, 0.0);
    EXPECT_EQ(c.one, 1.0);
    EXPECT_EQ(c.two, 2.0);
    EXPECT_EQ(c.half, 0.5);
    // The comparison is exact, so the constants need full double precision; a third or 1e-5
    // rounded to float would fail.
    EXPECT_EQ(c.third, 0.3333333333333333);
    EXPECT_EQ(c.quarter, 0.25);
    EXPECT_EQ(c.tol5, 1e-5);
    EXPECT_EQ(c.tol6, 1e-6);
}

TEST(ElementCatalogue, WordToIntegerRoundsHalvesAwayAndRefusesDamagedWords) {
    struct Case {
        float word;
        bool ok;
        int32_t value;
    };
    const std::vector<Case> cases = {
        {2.5f, true, 3},
        {-2.5f, true, -3},
        {24.0f, true, 24},
        {0.49f, true, 0},
        {1e30f, false, 7},
        {-1e30f, false, 7},
        {3e9f, false, 7},
        {std::numeric_limits<float>::quiet_NaN(), false, 7},
        {std::numeric_limits<float>::infinity(), false, 7},
    };
    for (const auto& c : cases) {
        // Starting at 7 shows that a refused word leaves the output alone. 3e9 is finite but above
        // 2147483647, the largest int32_t, so it is refused like the infinity.
        int32_t v = 7;
        EXPECT_EQ(kf::WordToInteger(c.word, v), c.ok) << c.word;
        EXPECT_EQ(v, c.value) << c.word;
    }
}

namespace {
// Cuts a flat buffer into entries of fixed width and trims their trailing blanks, so a blanked
// entry comes back empty. A remainder shorter than length is dropped, and length must be positive
// or the loop would not advance.
std::vector<std::string> Entries(const std::vector<char>& flat, int length) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + static_cast<std::size_t>(length) <= flat.size(); i += static_cast<std::size_t>(length))
        out.emplace_back(
            kalbro::support::TrimBlankRight(std::string(flat.data() + i, static_cast<std::size_t>(length))));
    return out;
}
}  // namespace

TEST(ElementCatalogue, HotspotIdentsInOrderAndTheChosenOnesBlanked) {
    const auto idents = kf::HotspotDialogIdents();
    // The 42 idents form three groups of 14 with the prefixes Hot-, 1t2- and 3t2-, so index 14
    // opens the second group and 41 closes the third.
    EXPECT_EQ(idents[0], "Hot-NoKalbroEle");
    EXPECT_EQ(idents[13], "Hot-TETR33");
    EXPECT_EQ(idents[14], "1t2-NoKalbroEle");
    EXPECT_EQ(idents[41], "3t2-TETR33");
    std::set<std::string_view> unique(idents.begin(), idents.end());
    EXPECT_EQ(unique.size(), 42u);

    // Filled with x so that a character KBHIDS fails to write, padding included, spoils the
    // comparison.
    std::vector<char> list(42 * 18, 'x');
    const std::vector<std::string_view> chosen = {"Hot-Quadri", "Hot-FQUS24", "1t2-Quadri",
                                                  "1t2-FQUS24", "3t2-Quadri", "3t2-FQUS24"};
    kf::KBHIDS(chosen, list, 42, 18);
    const auto entries = Entries(list, 18);
    ASSERT_EQ(entries.size(), 42u);
    int blanks = 0;
    for (std::size_t i = 0; i < 42; ++i) {
        const bool is_chosen = std::find(chosen.begin(), chosen.end(), idents[i]) != chosen.end();
        // A chosen ident is blanked in its own place; the others keep their index and do not move
        // up.
        EXPECT_EQ(entries[i].empty(), is_chosen) << idents[i];
        if (!is_chosen) {
            EXPECT_EQ(entries[i], idents[i]);
        }
        blanks += entries[i].empty() ? 1 : 0;
    }
    // Six blanks mean that every chosen name was found; a misspelt one would match no ident and
    // lower the count.
    EXPECT_EQ(blanks, 6);

    std::vector<char> list2(42 * 18, 'x');
    // A blank choice selects nothing, so the list stays complete.
    const std::vector<std::string_view> blank = {"        "};
    kf::KBHIDS(blank, list2, 42, 18);
    for (const auto& e : Entries(list2, 18)) EXPECT_FALSE(e.empty());
}

class StatusReport : public ::testing::Test {
protected:
    void SetUp() override { kf::test::CaptureMessages(); }
    void TearDown() override { kf::test::ReleaseMessages(); }
};

TEST_F(StatusReport, WarningWithThreeLabelsNamesCalledRoutineCallerAndStatus) {
    const std::vector<std::string_view> labels = {"EXTERNAL ELEMENT NO.:", "INTERNAL ELEMENT NO.:", "ELEMENT TYPE:"};
    const std::vector<int32_t> values = {101, 7, 24};
    // A positive status gives the WARNING form and a negative one the ERROR form. Label values and
    // the status are right-aligned in eight columns, and routine names are padded to fifteen.
    kf::KBSTRP("GRES73", "KBSMEL", "Could not find element", "", labels, values, 3, 7306);
    const std::vector<std::string> expected = {
        "",
        "** WARNING ** Could not find element",
        "",
        "              EXTERNAL ELEMENT NO.:     101",
        "              INTERNAL ELEMENT NO.:       7",
        "              ELEMENT TYPE:      24",
        "              WARNING STATUS RETURNED FROM ROUTINE GRES73         ,",
        "              CALLED FROM KBSMEL         . STATUS FLAG =     7306",
        "",
    };
    EXPECT_EQ(ShownLines(), expected);
    // The nine lines arrive as four messages; without labels there is one message fewer.
    ASSERT_EQ(kf::test::Shown().size(), 4u);
}

TEST_F(StatusReport, OwnErrorUsesErrorInRoutineForm) {
    // A blank name for the called routine selects the ERROR IN ROUTINE form, which names only the
    // reporting routine.
    kf::KBSTRP("      ", "KBHXYZ", "Element type is not handled by Kalbro.", "", {}, {}, 0, -1);
    const std::vector<std::string> expected = {
        "", "*** ERROR *** Element type is not handled by Kalbro.",
        "", "              ERROR IN ROUTINE KBHXYZ         . STATUS FLAG =       -1",
        "",
    };
    EXPECT_EQ(ShownLines(), expected);
    EXPECT_EQ(kf::test::Shown().size(), 3u);  // no label message
}

TEST_F(StatusReport, StatusZeroPrintsNothingAndASeventhLabelIsNeverPrinted) {
    kf::KBSTRP("GRES73", "KBSMEL", "x", "y", {}, {}, 0, 0);
    EXPECT_TRUE(kf::test::Shown().empty());
    const std::vector<std::string_view> labels = {"L1", "L2", "L3", "L4", "L5", "L6", "L7"};
    const std::vector<int32_t> values = {1, 2, 3, 4, 5, 6, 7};
    kf::KBSTRP("GRES73", "KBSMEL", "x", "y", labels, values, 7, -5);
    const auto text = kf::test::AllShownText();
    EXPECT_NE(text.find("L6"), std::string::npos);
    EXPECT_EQ(text.find("L7"), std::string::npos);
    EXPECT_NE(text.find("ERROR STATUS RETURNED FROM ROUTINE GRES73"), std::string::npos);
}
