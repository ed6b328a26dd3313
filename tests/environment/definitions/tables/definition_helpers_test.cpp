// The small services of the environment definitions: generated names, integer texts, sorts,
// the superelement check, the frequency-domain wave directions and the name lists by type.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "common/environment_test_support.h"
#include "support/text_handling.h"

namespace kalbro::environment {
namespace {

using namespace kalbro::database;
using testing::Messages;

// The start text is taken by value because EFNIRS overwrites it in place; its length sets the
// length of the name that comes back.
std::string Named(std::int32_t kind, std::int32_t number, std::string start, std::int32_t& status) {
    EFNIRS(kind, number, start, status);
    return start;
}

TEST(GeneratedNames, KindPrefixAndNumber) {
    struct Case {
        std::int32_t kind, number;
        std::string start, name;
        std::int32_t status;
    };
    // Kinds 4, 5 and 6 bring their own prefix, kind 0 takes the first three characters of the
    // start text, and the number fills the next five places right-justified: "RAOHEAVE" with 42
    // gives "RAO   42". Numbers outside 1 to 99999 give five asterisks and status -1. Kinds 3 and
    // 7 leave the text alone with status 0, and places after the eighth become blank.
    const std::vector<Case> cases = {
        {5, 12, "XXXXXXXX", "IRS   12", 0},     {4, 1, "        ", "IRC    1", 0},
        {6, 99999, "ABCDEFGH", "ISR99999", 0},  {5, 100000, "        ", "IRS*****", -1},
        {5, 0, "        ", "IRS*****", -1},     {4, -7, "        ", "IRC*****", -1},
        {0, 42, "RAOHEAVE", "RAO   42", 0},     {0, 3, "AB      ", "AB     3", 0},
        {3, 12, "KEEPME  ", "KEEPME  ", 0},     {7, 12, "KEEPME  ", "KEEPME  ", 0},
        {5, 12, "XXXXXXXXXX", "IRS   12  ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + " " + std::to_string(c.kind) + " " + std::to_string(c.number));
        // Neither expected status is 99, so a call that leaves the status unwritten fails the
        // check.
        std::int32_t status = 99;
        EXPECT_EQ(Named(c.kind, c.number, c.start, status), c.name);
        EXPECT_EQ(status, c.status);
    }
}

TEST(GeneratedNames, NumberReadsBack) {
    for (std::int32_t number : {1, 12, 4711, 99999}) {
        std::int32_t status = 0, back = -5, flag = 9;
        const std::string name = Named(5, number, "        ", status);
        EFNPFX(name, back, flag);
        EXPECT_EQ(back, number);
        EXPECT_EQ(flag, 0);
    }
    // Asterisks, a blank number part and a text too short to hold one are all refused with flag
    // -1, so a name that EFNIRS could not number does not read back as a number.
    std::int32_t number = 0, flag = 0;
    EFNPFX("IRS*****", number, flag);
    EXPECT_EQ(flag, -1);
    EFNPFX("IRS     ", number, flag);
    EXPECT_EQ(flag, -1);
    EFNPFX("IR", number, flag);
    EXPECT_EQ(flag, -1);
}

TEST(IntegerText, RightJustifiedInWidth) {
    // The x filling shows that the places after the width are blanked as well: 42 in width 5 fills
    // the first five, and the last three turn from x to blank.
    std::string text(8, 'x');
    EFITXR(42, text, 5);
    EXPECT_EQ(text, "   42   ");
    EFITXR(-7, text, 3);
    EXPECT_EQ(text, " -7     ");
}

TEST(ExchangeSort, AscendingDescendingAndTies) {
    struct Case {
        std::int32_t mode;
        std::vector<float> in, out;
        std::vector<std::int32_t> index;
    };
    // The index holds the 1-based places the values came from: {3, 1, 2} ascending gives {2, 3,
    // 1}, since the smallest value stood second. Mode 1 sorts ascending, modes 2 and 0 descending.
    // Equal values stay in place in mode 1 but change places in mode 2, so the descending sort is
    // not stable.
    const std::vector<Case> cases = {
        {1, {3, 1, 2}, {1, 2, 3}, {2, 3, 1}},
        {2, {5, 5}, {5, 5}, {2, 1}},
        {1, {5, 5}, {5, 5}, {1, 2}},
        {0, {1, 3, 2}, {3, 2, 1}, {2, 3, 1}},
        {1, {}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> v = c.in;
        std::vector<std::int32_t> index(v.size(), 0);
        EFISRT(c.mode, static_cast<std::int32_t>(v.size()), v, index);
        EXPECT_EQ(v, c.out);
        EXPECT_EQ(index, c.index);
    }
    // A NaN never exchanges, and a count beyond the arrays is cut to them.
    std::vector<float> v = {std::numeric_limits<float>::quiet_NaN(), 1.0f};
    std::vector<std::int32_t> index(2);
    EFISRT(1, 10, v, index);
    EXPECT_TRUE(std::isnan(v[0]));
    EXPECT_EQ(index, (std::vector<std::int32_t>{1, 2}));
}

// Packs the names into one text of fixed-length fields, which EFUNQN sorts in place, and cuts it
// up again. A name longer than the field would be cut by the resize, so the cases keep within it.
std::vector<std::string> Sorted(const std::vector<std::string>& names, std::size_t length) {
    std::string flat;
    for (std::string n : names) {
        n.resize(length, ' ');
        flat += n;
    }
    EFUNQN(static_cast<std::int32_t>(names.size()), flat, static_cast<std::int32_t>(length));
    std::vector<std::string> out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out.emplace_back(support::TrimBlankRight(flat.substr(i * length, length)));
    return out;
}

TEST(NaturalSort, TrailingNumbersByValue) {
    EXPECT_EQ(Sorted({"JS10", "JS2", "A"}, 8), (std::vector<std::string>{"A", "JS2", "JS10"}));
    // Both names end in the value 2; JS02 comes first although it was given second, so a tie does
    // not keep the input order.
    EXPECT_EQ(Sorted({"JS2", "JS02", "A"}, 8), (std::vector<std::string>{"A", "JS02", "JS2"}));
    EXPECT_EQ(Sorted({"PM100", "PM20", "PM3", "GAM"}, 8), (std::vector<std::string>{"GAM", "PM3", "PM20", "PM100"}));
    // A name that fills its field is compared unchanged: its digits are not read as 9.
    EXPECT_EQ(Sorted({"AB000009", "AB10"}, 8), (std::vector<std::string>{"AB10", "AB000009"}));
    // Names of digits alone go by value too; plain text order would put "12" before "3".
    EXPECT_EQ(Sorted({"12", "3"}, 4), (std::vector<std::string>{"3", "12"}));
}

// Gives each test a fresh model in its own temporary folder. The library is left out, so the
// function table holds just what a test adds and the name counts below can be exact.
class ModelHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ModelOptions options;
        options.installLibrary = false;
        testing::CreateModel(dir_.File("HELP.MOD"), options);
        // Drops whatever creating the model has said, so that the message checks see the test's
        // own calls alone.
        Messages::Clear();
    }
    void TearDown() override { testing::CloseModel(); }
    // Returns the field number and hands the table number back through the second argument; a name
    // that is not found gives -1.
    static std::int32_t Field(const char* name, std::int32_t& table) {
        std::int32_t f = 0, k = 0, st = -1;
        DSIDNM(name, table, f, k, st);
        return st == 0 ? f : -1;
    }
    // Adds one frequency-domain direction with its angle in radians. The record is made with one
    // element in each of its two array fields. A failed ASSERT here leaves only this helper, not
    // the test that called it.
    void AddDirection(std::int32_t key, float radians) {
        std::int32_t fwd = 0;
        const std::int32_t dir = Field("FWD.DIR", fwd), ang = Field("FWD.ANG", fwd);
        const std::int32_t omg = Field("FWD.OMG", fwd), res = Field("FWD.RES", fwd);
        const std::vector<std::int32_t> sizes = {1, 1}, fields = {omg, res};
        std::int32_t record = 0, st = 0;
        DSRECV(fwd, 2, sizes, fields, record, st);
        ASSERT_EQ(st, 0);
        DSINT1(JPUT, fwd, record, dir, key);
        DSREA1(JPUT, fwd, record, ang, radians);
    }
    void AddFunction(const std::string& name, const std::string& type) {
        std::int32_t fun = 0;
        const std::int32_t nam = Field("FUN.NAM", fun), typ = Field("FUN.TYP", fun), par = Field("FUN.PAR", fun);
        const std::vector<std::int32_t> sizes = {1}, fields = {par};
        std::int32_t record = 0, st = 0;
        DEDYRV(fun, 1, sizes, fields, record, st);
        ASSERT_EQ(st, 0);
        // The lengths handed over below are 8 and 16, so the texts are padded to fill them
        // exactly.
        std::string n = support::PadBlank(name, 8), t = support::PadBlank(type, 16);
        std::int32_t len = 8;
        DSCHR1(JPUT, fun, record, nam, n, len);
        len = 16;
        DSCHR1(JPUT, fun, record, typ, t, len);
    }
    testing::TempDir dir_;
};

TEST_F(ModelHelpers, SuperelementCheck) {
    std::int32_t status = 0;
    EFCKSE(status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Messages::Has("WARNING - This database does not contain any superelements."));
    EXPECT_TRUE(Messages::Has("Use commands FILE OPEN and FILE TRANSFER to read .VQN file."));
    // The check depends on the current directory: with directory 2 made and current, the status
    // falls from 1 to 0 and nothing is said.
    testing::CreateSuperelementDirectory(2);
    std::int32_t st = 0;
    SETDIR(2, st);
    Messages::Clear();
    EFCKSE(status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Messages::Lines().empty());
    // Directory 1 is made current again before TearDown closes the model.
    SETDIR(1, st);
}

TEST_F(ModelHelpers, FrequencyDirectionsInDegreesByKey) {
    // Added out of key order on purpose: the angles must come back by key 0, 1, 3000. In degrees
    // they are about -0.0005, 0.01 and 30, and the tiny negative one has to read as exactly 0.
    AddDirection(3000, 0.5236f);
    AddDirection(0, -0.0000087f);
    AddDirection(1, 0.0001745f);
    std::vector<float> angles(5, -1.0f);
    std::int32_t count = 0, overflow = -1;
    EFLFWD(5, count, angles, overflow);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(overflow, 0);
    EXPECT_EQ(angles[0], 0.0f);
    EXPECT_FLOAT_EQ(angles[1], 0.01f);
    EXPECT_FLOAT_EQ(angles[2], 30.0f);
    std::vector<float> one(1);
    // With room for one of the three directions, the count is what was stored and the overflow is
    // the number left out, 3 - 1 = 2.
    EFLFWD(1, count, one, overflow);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(overflow, 2);
    // A capacity beyond the caller's array is cut to it.
    EFLFWD(10, count, one, overflow);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(overflow, 2);
}

// Cuts out the first count fields alone, so the filling behind them never enters a comparison.
std::vector<std::string> Elements(const std::string& flat, std::int32_t count, std::size_t length) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < count; ++i)
        out.emplace_back(support::TrimBlankRight(flat.substr(static_cast<std::size_t>(i) * length, length)));
    return out;
}

TEST_F(ModelHelpers, NameListsByTypePrefix) {
    AddFunction("JS10", "WAV-SPC-JONSWAP");
    AddFunction("JS2", "WAV-SPC-JONSWAP");
    AddFunction("COS2", "WAV-SPR-COSN");
    AddFunction("PM", "WAV-SPC-PM");
    AddFunction("EQ1", "EQU-SPC");
    std::string flat(8 * 10, '?');
    std::int32_t count = -1;
    // The second argument is matched against the start of the function type. Here the names follow
    // their trailing numbers, JS2 before JS10.
    EFFLNA("FUN.NAM", "WAV-SPC", 10, count, flat, 8);
    EXPECT_EQ(Elements(flat, count, 8), (std::vector<std::string>{"JS2", "JS10", "PM"}));
    // The shorter prefix also lets in the spreading function, and the names now come in plain text
    // order, JS10 before JS2. Code that uses these lists cannot count on one order for every
    // prefix.
    EFFLNA("FUN.NAM", "WAV", 10, count, flat, 8);
    EXPECT_EQ(Elements(flat, count, 8), (std::vector<std::string>{"COS2", "JS10", "JS2", "PM"}));
    // A blank prefix takes every type, so EQ1 is counted as well.
    EFFLNA("FUN.NAM", " ", 10, count, flat, 8);
    EXPECT_EQ(count, 5);
    // Pattern characters are literal.
    EFFLNA("FUN.NAM", "WAV*", 10, count, flat, 8);
    EXPECT_EQ(count, 0);
    std::vector<std::string> vector;
    // This form is given no capacity and starts from an empty vector, which the call has to size;
    // the count is asserted before the elements are read.
    EFFLNA("FUN.NAM", "WAV-SPC", count, vector, 8);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(support::TrimBlankRight(vector[0]), "JS2");
    EXPECT_EQ(support::TrimBlankRight(vector[2]), "PM");
}

TEST_F(ModelHelpers, NameListCutAtCapacityAndUnknownTable) {
    for (const char* n : {"A1", "A2", "A3", "A4", "A5"}) AddFunction(n, "WAV-SPR");
    std::string flat(8 * 3, ' ');
    std::int32_t count = -1;
    Messages::Clear();
    // Five names meet room for three: the first three are kept and the count is 3. The message
    // gives NTXT as 4, not 5, so that number is not the total of matching names.
    EFFLNA("FUN.NAM", " ", 3, count, flat, 8);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Elements(flat, count, 8), (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_NE(Messages::Text().find("Number of names in field FUN.NAM is greater"), std::string::npos)
        << Messages::Text();
    EXPECT_NE(Messages::Text().find("NTXT=     4 , MTXT=     3"), std::string::npos) << Messages::Text();
    // A capacity larger than the caller's array never writes past it.
    std::string small(8 * 2, ' ');
    EFFLNA("FUN.NAM", " ", 50, count, small, 8);
    EXPECT_EQ(count, 2);
    Messages::Clear();
    // An unknown table is answered with a count of 0 and a message, and the program goes on.
    EFFLNA("XYZ.NAM", " ", 3, count, flat, 8);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(Messages::Has("Names in field XYZ.NAM do not exist!")) << Messages::Text();
}

}  // namespace
}  // namespace kalbro::environment
