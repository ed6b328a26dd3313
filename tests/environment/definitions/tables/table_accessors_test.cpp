// The accessors and helpers of the environment tables: function control data, the thickness
// correction of SN curves, the deterministic wave directions, the member walk and its sort key,
// right-justifying getters, name helpers, lookups, sorts with companions and the stochastic
// switch.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/table_schemas.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using testing::Messages;

class Accessors : public testing::DefinitionsModel {};

TEST_F(Accessors, FunctionControlDataGetAndPut) {
    std::string type(16, ' '), texts(3 * 72, ' ');
    std::vector<std::int32_t> scales = {0, 0};
    std::vector<float> parameters(4, 0.0f);
    // The count goes in as the room in the parameter array and comes back as the number of values
    // the function has, here 0.
    std::int32_t count = 4, status = 9;
    // A read of a missing function.
    EFFUNA("GET", "NOFUN", type, texts, 72, scales, count, parameters, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(Messages::Has("Function named NOFUN    does not exist")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("No function control data return")) << Messages::Text();
    // A write creates it with a parameter array of the count given.
    type = support::PadBlank("WAV-SPR-COS", 16);
    texts = support::PadBlank("first", 72) + support::PadBlank("second", 72) + support::PadBlank("third", 72);
    scales = {1, 2};
    parameters = {1.5f, 2.5f, 3.5f};
    count = 3;
    // Uses the name that was just reported missing, which shows that PUT makes the function
    // instead of refusing it.
    EFFUNA("PUT", "NOFUN", type, texts, 72, scales, count, parameters, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 3);
    // Read back: a count above what the record holds comes down to it.
    std::string typeBack(16, '?'), textsBack(3 * 72, '?');
    std::vector<std::int32_t> scalesBack = {0, 0};
    std::vector<float> back(5, 0.0f);
    count = 5;
    EFFUNA("READ", "NOFUN", typeBack, textsBack, 72, scalesBack, count, back, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(typeBack, type);
    EXPECT_EQ(textsBack, texts);
    EXPECT_EQ(scalesBack, scales);
    // The array has five places but the record holds three values, so the comparison stops after
    // the third.
    EXPECT_EQ(std::vector<float>(back.begin(), back.begin() + 3), parameters);
}

TEST_F(Accessors, ThicknessCorrectionOfAnSnCurve) {
    testing::AddSnCurve("MYCURVE", "USER");
    struct Case {
        std::vector<float> put, stored;
    };
    // A first value of -1 or 0 clears all three numbers: {0, 16, 0.2} reads back as {0, 0, 0}.
    // With a positive first value, the triple is stored as given.
    const std::vector<Case> cases = {{{-1.0f, 25.0f, 0.25f}, {0.0f, 0.0f, 0.0f}},
                                     {{25.0f, 25.0f, 0.25f}, {25.0f, 25.0f, 0.25f}},
                                     {{0.0f, 16.0f, 0.2f}, {0.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        std::array<float, 3> v{c.put[0], c.put[1], c.put[2]};
        // Success leaves the status as it was, hence the 7 that must survive both calls. A caller
        // has to set it before the call, or an old error would look like a new one.
        std::int32_t status = 7;
        EFTSNC("PUT", "MYCURVE", v, status);
        EXPECT_EQ(status, 7);
        std::array<float, 3> got{9, 9, 9};
        EFTSNC("GET", "MYCURVE", got, status);
        EXPECT_EQ(status, 7);
        EXPECT_EQ(std::vector<float>(got.begin(), got.end()), c.stored);
    }
    std::array<float, 3> v{};
    std::int32_t status = 0;
    Messages::Clear();
    EFTSNC("GET", "NOSUCH", v, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(Messages::Has("NOSUCH is not an SN curve")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("Cannot access thickness correction for NOSUCH")) << Messages::Text();
    Messages::Clear();
    status = 0;
    // The curve exists here, so it is the action word that is refused; -2 keeps this apart from
    // the -1 of an unknown curve.
    EFTSNC("SET", "MYCURVE", v, status);
    EXPECT_EQ(status, -2);
    EXPECT_TRUE(Messages::Has("PROGRAMMING ERROR: Illegal ACTION in EFTSNC")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("EFTSNC called with ACTION: SET, SNCNAM: MYCURVE")) << Messages::Text();
}

TEST_F(Accessors, DeterministicDirectionsInDegrees) {
    testing::AddDirection("DWD", 36001, 0.0001745f);
    testing::AddDirection("DWD", 39000, 0.5236f);
    testing::AddDirection("FWD", 36001, 0.0001745f);
    std::vector<float> angles(4, -1.0f);
    std::int32_t count = 0, overflow = 0;
    EFLDWD(10, count, angles, overflow);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(overflow, 0);
    // Compared exactly: 0.010009766 is what 360.01 - 360 gives in single precision, where numbers
    // near 360 lie 1/32768 apart, so 0.01 becomes 328/32768. EFLFWD gives 0.01 for the same key
    // and angle, so angles from the two lists should not be tested for equality with each other.
    EXPECT_EQ(angles[0], 0.010009766f);
    EXPECT_EQ(angles[1], 30.0f);
    EFLFWD(10, count, angles, overflow);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(angles[0], 0.01f);
    // One of the two directions fits, so the overflow is 1, the number left out.
    EFLDWD(1, count, angles, overflow);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(overflow, 1);
}

// A superelement directory 3 whose member table holds the named members; it is current.
std::vector<std::int32_t> MembersDirectory(const std::vector<std::string>& names, std::int32_t& table,
                                           std::int32_t& field) {
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 16, mxfld = 64, msdir = 1048576, st = 0;
    database::DSDIRO(testing::kModelUnit, 3, database::JNEWRW, 0, database::JCOMON, text, mxtab, mxfld, msdir, st);
    database::DEDIDT(st);
    database::DEDYDT(st);
    const FieldSchema fields[] = {{"MEM.NAM", database::JCKEY, database::JNONE, 8, "Member name"}};
    DefineTable("MEM", "Members", fields, st);
    database::DSDIRU(testing::kModelUnit, 3, 0, " ", st);
    database::DEDCID(st);
    // The record calls below name a table but no directory, so directory 3 has to be current
    // before they run.
    testing::MakeCurrent(3);
    database::DSIDNM("MEM.NAM", table, field, st, st);
    // Keeps the record numbers in the order of the names: records[i] belongs to names[i], which
    // the tests rely on.
    std::vector<std::int32_t> records;
    for (const std::string& n : names) {
        std::int32_t record = 0;
        database::DSRECN(table, record, st);
        // The key field is eight characters long, so shorter names are filled with blanks on the
        // right. Names given with leading blanks keep them.
        std::string name = support::PadBlank(n, 8);
        std::int32_t len = 8;
        database::DSCHR1(database::JPUT, table, record, field, name, len);
        records.push_back(record);
    }
    return records;
}

TEST_F(Accessors, MemberWalkForAllForOneMemberAndForNeither) {
    std::int32_t table = 0, field = 0;
    const std::vector<std::int32_t> records = MembersDirectory({"M1", "M2"}, table, field);
    std::int32_t status = 9;
    // Status 0 means a walk over all members: the loop is active and the cursor stands at -1,
    // before any record.
    EFMSEL("     ALL", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(database::MEMSEL().loopActive);
    EXPECT_EQ(database::MEMSEL().selection, 0);
    EXPECT_EQ(database::MEMSEL().cursor, -1);
    // For a single member, the status is its record number and the loop is off, so a positive
    // status is a success as well. Only the negative value reports a failure.
    EFMSEL("M2", status);
    EXPECT_EQ(status, records[1]);
    EXPECT_FALSE(database::MEMSEL().loopActive);
    EXPECT_EQ(database::MEMSEL().cursor, records[1]);
    Messages::Clear();
    EFMSEL("NOSUCH", status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(Messages::Has("Member NOSUCH   does not exist.")) << Messages::Text();
    // The current selection: none chosen and no " DEFAULT" set gives every member; an
    // undefined selection is refused.
    database::MemberSelectionSet(0);
    EFMSEL(" CURRENT", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(database::MEMSEL().loopActive);
    database::MemberSelectionSet(-1);
    Messages::Clear();
    // A blank name asks for the current selection just as " CURRENT" does. The status -1 is the
    // same as for an unknown member; the message tells the two apart.
    EFMSEL("        ", status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(Messages::Has("A Selection of Members is not defined.")) << Messages::Text();
    EXPECT_EQ(testing::CurrentDirectory(), 3);
}

TEST_F(Accessors, MemberSortKeyPacksTheFoldedName) {
    std::int32_t table = 0, field = 0;
    const std::vector<std::int32_t> records = MembersDirectory({"      12", "     100", "abc", "ABC"}, table, field);
    // The key is read in the directory given; the current one is current again afterwards.
    testing::MakeCurrent(1);
    auto key = [&](std::size_t i) {
        // Two words hold the eight characters of the name, four in each.
        std::vector<std::int32_t> k(2, -7);
        EFNKEY(3, 0, table, records[i], field, k);
        EXPECT_EQ(testing::CurrentDirectory(), 1);
        // Read as unsigned, the words compare by their bytes from the top down, even when the top
        // bit is set.
        return std::vector<std::uint32_t>{static_cast<std::uint32_t>(k[0]), static_cast<std::uint32_t>(k[1])};
    };
    // The first words are equal, 0x20202020, so the second ones decide: "  12" is 0x20203132 and "
    // 100" is 0x20313030.
    EXPECT_LT(key(0), key(1));          // 12 before 100: the blanks come first
    EXPECT_EQ(key(2), key(3));          // abc and ABC
    EXPECT_EQ(key(3)[0], 0x41424320u);  // "ABC ": the first character is the top byte
    EXPECT_EQ(key(0)[1], 0x20203132u);
}

TEST(TextHelpers, LeftJustifyAndNamesWithAReal) {
    struct Justify {
        std::string in, out;
    };
    // The text keeps its length and at most 132 characters of content. The leading blanks do not
    // count towards that limit: two blanks and 140 B's give 132 B's and 10 blanks.
    const std::vector<Justify> justified = {
        {"   ABC", "ABC   "},
        {"      ", "      "},
        {"X", "X"},
        {std::string(200, 'A'), std::string(132, 'A') + std::string(68, ' ')},
        {"  " + std::string(140, 'B'), std::string(132, 'B') + std::string(10, ' ')}};
    for (const Justify& j : justified) {
        std::string t = j.in;
        EFLJST(t);
        EXPECT_EQ(t, j.out) << j.in;
    }
    struct Named {
        std::string text;
        float value;
        std::size_t length;
        std::string name;
    };
    // A run of blanks inside the text becomes one hyphen, trailing blanks go, and the real follows
    // after another hyphen with four decimals. The end of the name may fall inside the number: "AB
    // CD" with 0.125 would be "AB-CD-0.1250" and is cut to "AB-CD-0." in eight places.
    const std::vector<Named> names = {
        {"DNV  C   ", 0.25f, 24, "DNV-C-0.2500"},
        {"ONE", 1.5f, 3, "ONE"},           // a name no longer than the text takes no real
        {"ABCD EFGH", 0.5f, 6, "ABCD-E"},  // cut at the name's end, never past it
        {"AB CD", 0.125f, 8, "AB-CD-0."},
    };
    for (const Named& n : names) {
        // Four guard characters stand behind the part handed over; they must still be there
        // afterwards, which shows a write past the end.
        std::string name(n.length + 4, '#');
        EFNMRL(n.text, n.value, std::span<char>(name.data(), n.length));
        EXPECT_EQ(std::string(support::TrimBlankRight(name.substr(0, n.length))), n.name) << n.text;
        EXPECT_EQ(name.substr(n.length), "####") << n.text;
    }
}

TEST(Lookups, ToleranceAndTextFindTheFirstMatch) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> list = {1.0f, nan, 2.0f, 2.05f};
    // Places are counted from 1, and -1 means that nothing matched.
    EXPECT_EQ(EFFTOL(2.05f, list, 4, 0.0f), 4);
    // Both 2.0 and 2.05 lie within 0.1 of 2.04; the first in the list wins, not the nearer one.
    EXPECT_EQ(EFFTOL(2.04f, list, 4, 0.1f), 3);
    // A NaN matches nothing, not even the NaN in the list, however wide the tolerance.
    EXPECT_EQ(EFFTOL(nan, list, 4, 100.0f), -1);
    EXPECT_EQ(EFFTOL(5.0f, list, 4, 0.5f), -1);
    // The count limits the search: 2.0 stands third and only two values are looked at.
    EXPECT_EQ(EFFTOL(2.0f, list, 2, 0.0f), -1);
    const std::string texts = "A1      B2      A1      ";
    // A1 fills the first and the third field, and the first is reported. Blanks after the wanted
    // text make no difference, as the next case shows.
    EXPECT_EQ(EFFTXT("A1", texts, 8, 3), 1);
    EXPECT_EQ(EFFTXT("B2    ", texts, 8, 3), 2);
    EXPECT_EQ(EFFTXT("C3", texts, 8, 3), -1);
    EXPECT_EQ(EFFTXT("B2", texts, 8, 1), -1);
}

TEST(Sorts, CompanionsMoveBitForBit) {
    // A NaN with a marked bit pattern, so that a companion that is changed on its way, and not
    // just moved, is noticed.
    const float nanPayload = std::bit_cast<float>(0x7fc01234u);
    std::vector<float> values = {3.0f, 1.0f, 2.0f};
    std::vector<float> reals = {nanPayload, -0.0f, 7.5f};
    std::vector<std::int32_t> ints = {30, 10, 20}, index(3, 0);
    // The smallest value stood second, so its companions -0.0 and 10 move to the front with it,
    // and the NaN follows 3.0 to the end.
    EFSRT3(1, 3, values, reals, ints, index);
    EXPECT_EQ(values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(index, (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(ints, (std::vector<std::int32_t>{10, 20, 30}));
    // Compared as bits because -0.0 equals 0.0 and a NaN does not equal itself, so a float
    // comparison would show neither.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reals[0]), std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reals[2]), 0x7fc01234u);
    // Descending: equal values change places.
    std::vector<float> equal = {5.0f, 5.0f};
    std::vector<std::int32_t> companion = {1, 2}, order(2, 0);
    EFSRT2(2, 2, equal, companion, order);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(companion, (std::vector<std::int32_t>{2, 1}));
}

TEST(StochasticSwitch, StartsOnAndFollowsTheValue) {
    // The switch outlives a single test, so it is put back to its start value before the first
    // GET.
    testing::ResetEnvironmentState();
    std::int32_t v = 0;
    EFSTSW("GET", v);
    EXPECT_EQ(v, 1);
    // Any value but 0 among these turns the switch on: 5 and -1 both read back as 1, so the number
    // set is not kept.
    for (const auto& [set, got] : std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}, {5, 1}, {-1, 1}}) {
        // EFSTSW hands its value back through the same argument it reads, so it needs a variable
        // of its own and not the constant from the list.
        std::int32_t in = set;
        EFSTSW("SET", in);
        std::int32_t out = 9;
        EFSTSW("GET", out);
        EXPECT_EQ(out, got) << set;
    }
}

TEST(Getters, RightJustifyWhatTheyGet) {
    int st = 0;
    ui::XSPTXT("KEY", "AB", st);
    std::string text(8, '?');
    // The text is justified over the whole length of the string handed in, so its eight places
    // decide where AB ends up.
    EFGTRJ("KEY", text, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(text, "      AB");
    const std::string two = "A       BC      ";
    int stored = 0;
    ui::XSPTVC("VEC", two, 8, 2, stored, st);
    std::string texts(24, '?');
    std::int32_t count = 0;
    EFGVRJ("VEC", texts, 8, 3, count, st);
    EXPECT_EQ(count, 2);
    // Three fields were offered and two were filled, so only the first 16 characters are compared.
    EXPECT_EQ(texts.substr(0, 16), "       A      BC");
}

}  // namespace
}  // namespace kalbro::environment
