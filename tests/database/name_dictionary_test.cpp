// The name dictionary and the lookups by name, and the model database end to end through the
// public routines: set-up as the program's start-up does it, records with every field kind and
// dynamic arrays, a save, and a second process that opens the file again and finds everything.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <numeric>
#include <sstream>

#include "database/record_internals.h"
#include "records_test_support.h"

namespace kalbro::database {
namespace {

using testing::Field;
using testing::MessageSink;
using testing::Table;
using testing::TempDir;

// DSNREC gives its answer through an argument; this wrapper makes the count usable inside an
// expectation.
std::int32_t Count(std::int32_t t) {
    std::int32_t n = 0;
    DSNREC(t, n);
    return n;
}

// Sets up a model with a table TRC, which has a character key, a fixed text and a dynamic array of
// reals, and a table without fields. The tests look these up by name and compare with the numbers
// kept in the members.
class NameDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::OpenModel();
        std::int32_t st = 0;
        DEDIDT(st);
        DEDYDT(st);
        trc_ = Table("TRC");
        nam_ = Field("TRC.NAM", JCKEY, JNONE, 8, 10);
        typ_ = Field("TRC.TYP", JCVAF, JNONE, 16);
        DEDYFD(dyn_, "TRC.DYN", JRARD, "reals");
        empty_ = Table("NOFIELDS");
        DSDIRU(testing::kRecsUnit, 1, 0, " ", st);
        // Names become known to the lookups here, from the tables described up to this point, so
        // the call comes after the last description.
        DEDCID(st);
        ASSERT_EQ(st, 0);
    }
    // Adds a TRC record with the given name and type and returns its address. Duplicate names are
    // allowed, and the existence test depends on that.
    std::int32_t Trace(const std::string& name, const std::string& type) {
        std::int32_t a = JNOADR, st = 0;
        DEDYRN(trc_, a, st);
        std::string n = name, t = type;
        std::int32_t ln = 8, lt = 16;
        // Both texts are brought to the exact field lengths, 8 and 16: shorter ones get blanks and
        // longer ones are cut. They are copies because the parameters are const and DSCHR2 is
        // handed variables.
        n.resize(8, ' ');
        t.resize(16, ' ');
        DSCHR2(JPUT, trc_, a, nam_, n, ln, typ_, t, lt);
        return a;
    }
    TempDir dir_;
    std::int32_t trc_ = 0, nam_ = 0, typ_ = 0, dyn_ = 0, empty_ = 0;
};

TEST_F(NameDictionaryTest, FieldLookupsByName) {
    // One name: a field gives its table and number; a table name or an unknown name changes nothing.
    struct One {
        const char* name;
        bool found;
        std::int32_t table, field;
    };
    // The 7 and 8 expected for the failing names are the values t and f start with, so they show
    // that a failed lookup writes neither.
    for (const One& c : {One{"TRC.NAM", true, trc_, nam_}, One{"TRC.DYN", true, trc_, dyn_}, One{"TRC", false, 7, 8},
                         One{"NO.SUCH", false, 7, 8}, One{" ", false, 7, 8}}) {
        SCOPED_TRACE(c.name);
        std::int32_t t = 7, f = 8;
        EXPECT_EQ(LookUpField(c.name, t, f), c.found);
        EXPECT_EQ(t, c.table);
        EXPECT_EQ(f, c.field);
    }
    EXPECT_EQ(LookUpTable("TRC"), trc_);
    // A field name is accepted too and gives the number of the table it belongs to. An unknown
    // name gives 0, which is no table number.
    EXPECT_EQ(LookUpTable("TRC.TYP"), trc_);
    EXPECT_EQ(LookUpTable("NO.SUCH"), 0);

    // Several names: every name is looked up, an unknown one keeps its id, status -1 when any is.
    std::int32_t table = 0, a = 0, b = 0, c = 0;
    EXPECT_EQ(LookUpFields({{"TRC.NAM", &a}, {"TRC.TYP", &b}, {"TRC.DYN", &c}}, table), 0);
    EXPECT_EQ((std::array<std::int32_t, 4>{table, a, b, c}), (std::array<std::int32_t, 4>{trc_, nam_, typ_, dyn_}));
    table = 0, a = 99, b = 99, c = 99;
    // The unknown name stands in the middle: b keeps its 99, but c after it is still filled and
    // table is still set. A status of -1 therefore does not mean that no id was found.
    EXPECT_EQ(LookUpFields({{"TRC.NAM", &a}, {"TRC.XXX", &b}, {"TRC.TYP", &c}}, table), -1);
    EXPECT_EQ((std::array<std::int32_t, 4>{table, a, b, c}), (std::array<std::int32_t, 4>{trc_, nam_, 99, typ_}));
    table = 5;
    // With no field found, table keeps its 5. TRC is a known table but not a field, so it counts
    // as a failure here; a still holds nam_ from the call before.
    EXPECT_EQ(LookUpFields({{"NO.SUCH", &a}, {"TRC", &b}}, table), -1);
    EXPECT_EQ((std::array<std::int32_t, 3>{table, a, b}), (std::array<std::int32_t, 3>{5, nam_, 99}));

    // The span form: ids in the order of the names; ids shorter than names is a failure.
    const std::array<std::string_view, 3> names = {"TRC.TYP", "ID.TBL", "TRC.NAM"};
    std::array<std::int32_t, 3> ids{};
    table = 0;
    EXPECT_EQ(LookUpFields(names, ids, table), 0);
    EXPECT_EQ(ids, (std::array<std::int32_t, 3>{typ_, Dictionary().tbl, nam_}));
    EXPECT_EQ(table, trc_);
    std::array<std::int32_t, 2> shorter{};
    // Three names with room for two ids: the two that fit are filled in and nothing is written
    // past the end, but the status is -1.
    EXPECT_EQ(LookUpFields(names, shorter, table), -1);
    EXPECT_EQ(shorter, (std::array<std::int32_t, 2>{typ_, Dictionary().tbl}));
}

// The kept lookup answers as LookUpFieldId, from the second call on without a lookup; a name
// the dictionary does not know yet is found once a later table enters it.
TEST_F(NameDictionaryTest, KeptFieldNumbersFollowTheDictionary) {
    struct One {
        const char* name;
        std::int32_t table, field;
    };
    // The first pass looks the names up and the second is answered from what was kept, so both
    // must give the same. LAT.VAL is asked for while it is unknown, to show further down that this
    // failure does not stick.
    for (int pass = 1; pass <= 2; ++pass)
        for (const One& c : {One{"TRC.NAM", trc_, nam_}, One{"TRC.DYN", trc_, dyn_}, One{"TRC.TYP", trc_, typ_},
                             One{"TRC", 7, 0}, One{"LAT.VAL", 7, 0}}) {
            SCOPED_TRACE(std::string(c.name) + " pass " + std::to_string(pass));
            std::int32_t t = 7, w = 7;
            EXPECT_EQ(KeptFieldId(c.name, t), c.field);
            EXPECT_EQ(t, c.table);
            EXPECT_EQ(LookUpFieldId(c.name, w), c.field);
            EXPECT_EQ(w, c.table);
        }
    std::int32_t st = 0;
    // The table is added after the lookups above have run. Once DEDCID has entered it, LAT.VAL
    // must give its number, and the numbers kept for TRC must still hold.
    const std::int32_t lat = Table("LAT");
    Field("LAT.KEY", JIKEY);
    const std::int32_t val = Field("LAT.VAL", JIVAR);
    DSDIRU(testing::kRecsUnit, 1, 0, " ", st);
    DEDCID(st);
    ASSERT_EQ(st, 0);
    ASSERT_GT(val, 0);
    std::int32_t t = 7;
    EXPECT_EQ(KeptFieldId("LAT.VAL", t), val);
    EXPECT_EQ(t, lat);
    EXPECT_EQ(KeptFieldId("TRC.NAM", t), nam_);
    EXPECT_EQ(t, trc_);
    // Another directory with a table of the same name in another place: its own numbers there,
    // the first directory's again once that is current.
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 1048576;
    DSDIRO(testing::kRecsUnit, 2, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    // The second directory gets its own dictionary table, which DEDCID fills below from the tables
    // described there.
    DEDIDT(st);
    // PAD is described first so that TRC and its field get other numbers than in directory 1. With
    // equal numbers the test could not tell the two directories apart.
    Table("PAD");
    Field("PAD.KEY", JIKEY);
    Field("PAD.ONE", JIVAR);
    const std::int32_t other = Table("TRC");
    const std::int32_t otherName = Field("TRC.NAM", JCKEY, JNONE, 8, 10);
    DSDIRU(testing::kRecsUnit, 2, 0, " ", st);
    DEDCID(st);
    ASSERT_EQ(st, 0);
    // Makes sure of that premise: if the pairs were equal, a stale answer from the first directory
    // would pass as correct.
    ASSERT_NE(std::make_pair(other, otherName), std::make_pair(trc_, nam_));
    EXPECT_EQ(KeptFieldId("TRC.NAM", t), otherName);
    EXPECT_EQ(t, other);
    // TRC.TYP was found in directory 1 but does not exist in this one, so the number kept there
    // must not be given.
    EXPECT_EQ(KeptFieldId("TRC.TYP", t), 0);
    // Makes directory 1 current again, and with it the first pair of numbers.
    DSDIRP(testing::kRecsUnit, 1, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(KeptFieldId("TRC.NAM", t), nam_);
    EXPECT_EQ(t, trc_);
}

TEST_F(NameDictionaryTest, NamesGiveTheirNumbers) {
    const DictionaryNumbers& d = Dictionary();
    std::int32_t t = 0, f = 0, k = 0, st = 1;
    DSIDNM("ID.TBL", t, f, k, st);
    EXPECT_EQ(st, 0);
    // The third value is -1 for a field of fixed place, 0 for a table and the kind for a dynamic
    // array; for a table the field number is -1.
    EXPECT_EQ((std::array<std::int32_t, 3>{t, f, k}), (std::array<std::int32_t, 3>{d.table, d.tbl, -1}));
    DSIDNM("ID", t, f, k, st);
    EXPECT_EQ((std::array<std::int32_t, 3>{t, f, k}), (std::array<std::int32_t, 3>{d.table, -1, 0}));
    DSIDNM("TRC.DYN", t, f, k, st);
    EXPECT_EQ((std::array<std::int32_t, 3>{t, f, k}), (std::array<std::int32_t, 3>{trc_, dyn_, JRARD}));
    // Only the first 16 characters count.
    DSIDNM("TRC.NAM         and more", t, f, k, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(f, nam_);
    // Distinct starting values show that an unknown name changes the status and leaves the three
    // numbers alone.
    t = 11, f = 12, k = 13;
    DSIDNM("NO.SUCH", t, f, k, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ((std::array<std::int32_t, 3>{t, f, k}), (std::array<std::int32_t, 3>{11, 12, 13}));
    // Index tables are not entered; a second fill enters nothing new.
    const std::int32_t entries = Count(d.table);
    DEDCID(st);
    EXPECT_EQ(Count(d.table), entries);
    std::int32_t iarec = 0;
    // DEIDFF gives the dictionary record of a table's first field. Table 0 and a table without
    // fields have none, so JNOADR comes back.
    DEIDFF(0, iarec);
    EXPECT_EQ(iarec, JNOADR);
    DEIDFF(empty_, iarec);
    EXPECT_EQ(iarec, JNOADR);
    DEIDFF(trc_, iarec);
    std::array<std::int32_t, 3> tbl{};
    std::int32_t n2 = 0;
    DSIAR1(JGET, d.table, iarec, d.tbl, tbl, 3, n2);
    // The three words of ID.TBL are what DSIDNM hands out: table, field and kind. NAM was
    // described first in TRC, so its record is the one found.
    EXPECT_EQ(tbl, (std::array<std::int32_t, 3>{trc_, nam_, -1}));
}

TEST_F(NameDictionaryTest, KeyLookupByName) {
    const std::int32_t a = Trace("ALPHA", "RESULT");
    std::int32_t st = 9;
    const std::int32_t none[1] = {0};
    // The status tells the two failures apart: 0 is found, 1 is a known field without a record for
    // that key, and 2 is an unknown field name. In both failures the address is JNOADR.
    EXPECT_EQ(DSKEYN("TRC.NAM", 0, none, "ALPHA", st), a);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(DSKEYN("TRC.NAM", 0, none, "BETA", st), JNOADR);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(DSKEYN("TRC.XXX", 0, none, "ALPHA", st), JNOADR);
    EXPECT_EQ(st, 2);
}

TEST(KeyLookupByName, IntegerAndArrayKeysWithTheirOrderTexts) {
    TempDir dir;
    testing::OpenModel();
    std::int32_t st = 0;
    DEDIDT(st);
    DEDYDT(st);
    const std::int32_t t = Table("KEYS");
    const std::int32_t ik = Field("KEYS.I", JIKEY, JNONE, JNONE, 10);
    const std::int32_t ak = Field("KEYS.A", JIAKY, 2, JNONE, 10);
    const std::int32_t a2 = Field("KEYS.B", JIAK2, 2, JNONE, 10);
    DSDIRU(testing::kRecsUnit, 1, 0, " ", st);
    DEDCID(st);
    std::int32_t r = JNOADR;
    DEDYRN(t, r, st);
    std::int32_t seven = 7, n2 = 2;
    DSINT1(JPUT, t, r, ik, seven);
    std::array<std::int32_t, 2> pair = {3, 4};
    DSIAR1(JPUT, t, r, ak, pair, 2, n2);
    DSIAR1(JPUT, t, r, a2, pair, 2, n2);
    const std::int32_t key[1] = {7};
    EXPECT_EQ(DSKEYN("KEYS.I", 1, key, " ", st), r);
    EXPECT_EQ(st, 0);
    // The order text has no effect on a JIAKY field: an arbitrary word there neither fails nor
    // changes the record found.
    EXPECT_EQ(DSKEYN("KEYS.A", 2, pair, "OTHER", st), r);
    // For a JIAK2 field the text selects the order but does not swap the key words. The stored
    // pair {3, 4} is found both ways, while {4, 3} is not found even with REVERSE.
    EXPECT_EQ(DSKEYN("KEYS.B", 2, pair, "REVERSE", st), r);
    EXPECT_EQ(DSKEYN("KEYS.B", 2, pair, "FORWARD", st), r);
    const std::array<std::int32_t, 2> other = {4, 3};
    EXPECT_EQ(DSKEYN("KEYS.B", 2, other, "REVERSE", st), JNOADR);
    EXPECT_EQ(st, 1);
}

TEST_F(NameDictionaryTest, ExistenceByNameAndTypePrefix) {
    // The arguments are the key field, the start of the type, and the key. A blank type or key
    // matches any record, so this call is false only because TRC has no records yet.
    EXPECT_FALSE(DSEXIS("TRC.NAM", " ", " "));
    Trace("ALPHA", "RESULTFILE");
    Trace("ALPHA", "CURVE");
    Trace("GAMMA", "ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(DSEXIS("TRC.NAM", " ", " "));
    EXPECT_TRUE(DSEXIS("TRC.NAM", " ", "ALPHA"));
    EXPECT_FALSE(DSEXIS("TRC.NAM", " ", "BETA"));
    EXPECT_TRUE(DSEXIS("TRC.NAM", "RES", " "));
    // Two records share the name ALPHA and one of them is a curve. A match on either is enough.
    EXPECT_TRUE(DSEXIS("TRC.NAM", "CUR", "ALPHA"));
    EXPECT_FALSE(DSEXIS("TRC.NAM", "CUR", "GAMMA"));
    // The type field holds 16 characters, so a longer prefix is compared by its first 16. Here
    // these equal the stored type, and the further QRST does not prevent the match.
    EXPECT_TRUE(DSEXIS("TRC.NAM", "ABCDEFGHIJKLMNOPQRST", "GAMMA"));
    EXPECT_FALSE(DSEXIS("TRC.NAM", "XYZ", " "));
    EXPECT_FALSE(DSEXIS("NOP.NAM", " ", " "));
}

// ---- End to end ---------------------------------------------------------------------------

struct Every {
    std::int32_t table = 0, fixed = 0;
    std::vector<std::int32_t> fields;       // fields of EVERY in description order
    std::vector<std::int32_t> keys;         // its key fields
    std::vector<std::int32_t> variable;     // its variable-length fields
    std::array<std::int32_t, 4> dynamic{};  // JIARD, JRARD, JDARD, JCARD fields
    std::int32_t fixedKey = 0, fixedDyn = 0;
};

// Called in both processes: the first time it creates the tables, and in the child it describes
// them again on the saved file. The numbers must be the same, because Snapshot prints field and
// table numbers.
Every DescribeEvery() {
    Every e;
    std::int32_t st = 0;
    DEDIDT(st);
    DEDYDT(st);
    e.table = Table("EVERY");
    struct Kind {
        std::int32_t kind, lafld, lsfld;
    };
    const std::vector<Kind> kinds = {
        {JIVAR, JNONE, JNONE}, {JIARF, 3, JNONE},     {JIARV, JNONE, JNONE}, {JIKEY, JNONE, JNONE},
        {JIAKY, 2, JNONE},     {JIAK2, 2, JNONE},     {JAVAR, JNONE, JNONE}, {JAARF, 2, JNONE},
        {JAARV, JNONE, JNONE}, {JAKEY, JNONE, JNONE}, {JAAKY, 2, JNONE},     {JAAK2, 2, JNONE},
        {JRVAR, JNONE, JNONE}, {JRARF, 2, JNONE},     {JRARV, JNONE, JNONE}, {JDVAR, JNONE, JNONE},
        {JDARF, 2, JNONE},     {JDARV, JNONE, JNONE}, {JCVAF, JNONE, 10},    {JCVAV, JNONE, JNONE},
        {JCAFF, 2, 6},         {JCAVF, JNONE, 6},     {JCKEY, JNONE, 11}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::int32_t f = Field("EVERY.F" + std::to_string(i), kinds[i].kind, kinds[i].lafld, kinds[i].lsfld,
                                     IsKeyKind(kinds[i].kind) ? 100 : JNONE);
        e.fields.push_back(f);
        if (IsKeyKind(kinds[i].kind)) e.keys.push_back(f);
        // Collects F2, F8, F14, F17, F19 and F21 in this order. The sizes given to DEDYRV are
        // matched to them by position, so a new variable-length kind in the list needs a size
        // there as well.
        if (kinds[i].kind == JIARV || kinds[i].kind == JAARV || kinds[i].kind == JRARV || kinds[i].kind == JDARV ||
            kinds[i].kind == JCVAV || kinds[i].kind == JCAVF) {
            e.variable.push_back(f);
        }
    }
    const std::array<std::int32_t, 4> dynamicKinds = {JIARD, JRARD, JDARD, JCARD};
    for (std::size_t i = 0; i < 4; ++i) DEDYFD(e.dynamic[i], "EVERY.D" + std::to_string(i), dynamicKinds[i], "dyn");
    e.fixed = Table("FIXED");
    e.fixedKey = Field("FIXED.K", JIKEY, JNONE, JNONE, 100);
    DEDYFD(e.fixedDyn, "FIXED.DYN", JIARD, "dyn");
    DSDIRU(testing::kRecsUnit, 1, 0, " ", st);
    // An EXPECT and not an ASSERT, since ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(st, 0) << MessageSink::Text();
    DEDCID(st);
    EXPECT_EQ(st, 0);
    return e;
}

// Writes every field of an EVERY record from a seed.
void WriteEvery(const Every& e, std::int32_t a, std::int32_t seed) {
    const std::int32_t t = e.table;
    const auto& f = e.fields;
    std::int32_t i = seed, n2 = 0, len = 0;
    DSINT1(JPUT, t, a, f[0], i);
    std::array<std::int32_t, 3> ia = {seed, seed + 1, seed + 2};
    // An assignment in C++ yields the variable itself, so n2 is set to 3 and passed as a variable
    // in one step. It is set anew for every call in case the call before changed it.
    DSIAR1(JPUT, t, a, f[1], ia, 3, n2 = 3);
    DSIAR1(JPUT, t, a, f[2], ia, 3, n2 = 3);
    // The seeds 5, 2, 9 and 4 give 2, 2, 0 and 1, so the key has a duplicate and its order has to
    // deal with equal values.
    i = seed % 3;
    DSINT1(JPUT, t, a, f[3], i);
    std::array<std::int32_t, 2> pair = {seed % 2, seed};
    DSIAR1(JPUT, t, a, f[4], pair, 2, n2 = 2);
    // For the same seeds the pairs are {1, -5}, {2, -2}, {1, -9} and {0, -4}. Two share their
    // first word, so the second decides between them.
    pair = {seed % 4, -seed};
    DSIAR1(JPUT, t, a, f[5], pair, 2, n2 = 2);
    // The record's own address; Snapshot prints it as self, so the text does not depend on where
    // the record lies.
    i = a;
    DSINT1(JPUT, t, a, f[6], i);
    pair = {a, JNOADR};
    DSIAR1(JPUT, t, a, f[7], pair, 2, n2 = 2);
    DSIAR1(JPUT, t, a, f[8], pair, 2, n2 = 1);
    i = 1000 - seed;
    DSINT1(JPUT, t, a, f[9], i);
    pair = {seed, seed};
    DSIAR1(JPUT, t, a, f[10], pair, 2, n2 = 2);
    pair = {-seed, seed};
    DSIAR1(JPUT, t, a, f[11], pair, 2, n2 = 2);
    // Quarters here and eighths below are exact in binary, so the printed values are the same in
    // both processes. Seed 5 gives 1.25 and 0.625.
    float r = static_cast<float>(seed) / 4;
    DSREA1(JPUT, t, a, f[12], r);
    std::array<float, 2> ra = {r, -r};
    DSRAR1(JPUT, t, a, f[13], ra, 2, n2 = 2);
    DSRAR1(JPUT, t, a, f[14], ra, 2, n2 = 2);
    double d = seed / 8.0;
    DSDBL1(JPUT, t, a, f[15], d);
    std::array<double, 2> da = {d, d * 3};
    DSDAR1(JPUT, t, a, f[16], da, 2, n2 = 2);
    // Fills one of the two places reserved, so the number in use and the number reserved differ.
    DSDAR1(JPUT, t, a, f[17], da, 2, n2 = 1);
    std::string s = "TEXT" + std::to_string(seed);
    DSCHR1(JPUT, t, a, f[18], s, len = static_cast<std::int32_t>(s.size()));
    DSCHR1(JPUT, t, a, f[19], s, len = static_cast<std::int32_t>(s.size()));
    // Two strings of 6 characters in one text. For seed 5 it is AB5, four blanks and CD5, filled
    // up to 12, so the second string begins with a blank that has to survive.
    std::string two = "AB" + std::to_string(seed) + "    CD" + std::to_string(seed);
    two.resize(12, ' ');
    DSCAR1(JPUT, t, a, f[20], TextArray{two, 6}, 2, n2 = 2, len = 6);
    DSCAR1(JPUT, t, a, f[21], TextArray{two, 6}, 2, n2 = 1, len = 6);
    s = "KEY" + std::to_string(seed % 2);
    DSCHR1(JPUT, t, a, f[22], s, len = static_cast<std::int32_t>(s.size()));
    // As many elements as the seed, each equal to it, so Snapshot shows length and sum as 5/25 for
    // seed 5.
    std::vector<std::int32_t> ints(static_cast<std::size_t>(seed), seed);
    std::int32_t n = seed;
    DEDYIA(JAPP, t, a, e.dynamic[0], 0, n, ints);
    std::vector<float> reals(3, r);
    n = 3;
    DEDYAR(JAPP, t, a, e.dynamic[1], 0, n, reals);
    std::string texts = "ONE TWO ";
    n = 2;
    DEDYAC(JAPP, t, a, e.dynamic[3], 0, n, TextArray{texts, 4});
}

// Every value, key order, dynamic array and walk of the two tables, as text lines.
std::vector<std::string> Snapshot(const Every& e) {
    std::vector<std::string> out;
    std::vector<std::int32_t> records;
    std::int32_t a = JNOADR;
    // Starting from JNOADR, DSADAD gives the first record, then the one after the address passed
    // in, and JNOADR again at the end.
    for (DSADAD(e.table, JALLNX, a); a != JNOADR; DSADAD(e.table, JALLNX, a)) records.push_back(a);
    // Turns an address into its place in the walk, so the lines can be compared between processes.
    // An address that is not in the walk gives the number of records.
    auto index = [&](std::int32_t r) {
        return std::to_string(std::find(records.begin(), records.end(), r) - records.begin());
    };
    for (std::int32_t r : records) {
        std::ostringstream line;
        line << "record " << index(r) << ":";
        for (std::int32_t f : e.fields) {
            // The first word of a field's description is its kind. Its access class decides which
            // read routine fits, so the loop needs no list of kinds.
            const std::int32_t cls = AccessClass(Word(FieldPosition(f, 1)));
            std::int32_t n2 = 0, len = 0;
            if (cls == kClassInteger) {
                std::int32_t v = 0;
                DSINT1(JGET, e.table, r, f, v);
                line << " " << (v == r ? "self" : std::to_string(v));
            } else if (cls == kClassIntegerArray) {
                std::array<std::int32_t, 3> v{};
                DSIAR1(JGET, e.table, r, f, v, 3, n2);
                line << " [" << n2;
                for (std::int32_t k = 0; k < std::min(n2, 3); ++k)
                    line << ","
                         << (v[static_cast<std::size_t>(k)] == r ? "self"
                                                                 : std::to_string(v[static_cast<std::size_t>(k)]));
                line << "]";
            } else if (cls == kClassReal) {
                float v = 0;
                DSREA1(JGET, e.table, r, f, v);
                line << " " << v;
            } else if (cls == kClassRealArray) {
                std::array<float, 2> v{};
                DSRAR1(JGET, e.table, r, f, v, 2, n2);
                line << " [" << n2 << "," << v[0] << "," << v[1] << "]";
            } else if (cls == kClassDouble) {
                double v = 0;
                DSDBL1(JGET, e.table, r, f, v);
                line << " " << v;
            } else if (cls == kClassDoubleArray) {
                std::array<double, 2> v{};
                DSDAR1(JGET, e.table, r, f, v, 2, n2);
                line << " [" << n2 << "," << v[0] << "," << v[1] << "]";
            } else if (cls == kClassCharacter) {
                // Question marks show up in the line at any place the read does not fill.
                std::string v(12, '?');
                DSCHR1(JGET, e.table, r, f, v, len);
                line << " '" << v << "'" << len;
            } else if (cls == kClassCharacterArray) {
                std::string v(12, '?');
                DSCAR1(JGET, e.table, r, f, TextArray{v, 6}, 2, n2, len);
                line << " '" << v << "'" << n2 << "/" << len;
            }
        }
        std::int32_t n = 0;
        std::vector<std::int32_t> ints(20000, 0);
        // Position 0 and count 0 read the whole array, and n comes back as its length. The buffer
        // must be large enough for it.
        DEDYIA(JGET, e.table, r, e.dynamic[0], 0, n, ints);
        long long sum = 0;
        for (std::int32_t k = 0; k < n; ++k) sum += ints[static_cast<std::size_t>(k)];
        line << " dynI " << n << "/" << sum;
        std::vector<float> reals(5);
        n = 0;
        DEDYAR(JGET, e.table, r, e.dynamic[1], 0, n, reals);
        line << " dynR " << n << "/" << reals[0];
        std::string texts(12, '?');
        n = 0;
        DEDYAC(JGET, e.table, r, e.dynamic[3], 0, n, TextArray{texts, 4});
        line << " dynC " << n << " '" << texts << "'";
        out.push_back(line.str());
    }
    for (std::int32_t k : e.keys) {
        const std::int32_t kind = Word(FieldPosition(k, 1));
        // Keys of the two JIAK2 and JAAK2 kinds have a forward and a reverse order, so they give
        // two lines; the others give one.
        for (std::int32_t sign : (kind == JIAK2 || kind == JAAK2) ? std::vector<std::int32_t>{JFORWD, JREVER}
                                                                  : std::vector<std::int32_t>{JNONE}) {
            std::string line = "order " + std::to_string(k) + "/" + std::to_string(sign) + ":";
            // DSADIX takes the place in key order, counted from 1, so the line lists the records
            // in the order of this key.
            for (std::int32_t p = 1; p <= static_cast<std::int32_t>(records.size()); ++p) {
                DSADIX(e.table, k, sign, p, a);
                line += " " + index(a);
            }
            out.push_back(line);
        }
    }
    std::vector<std::int32_t> fixed;
    a = JNOADR;
    for (DSADAD(e.fixed, JALLNX, a); a != JNOADR; DSADAD(e.fixed, JALLNX, a)) fixed.push_back(a);
    std::string line = "fixed:";
    for (std::int32_t r : fixed) {
        std::int32_t v = 0, n = 3;
        DSINT1(JGET, e.fixed, r, e.fixedKey, v);
        std::array<std::int32_t, 3> slice{};
        // Reads three elements from position 4999, counted from 1. The array holds 1, 2, 3 and so
        // on, so the slice is 4999, 5000, 5001.
        DEDYIA(JGET, e.fixed, r, e.fixedDyn, 4999, n, slice);
        line += " " + std::to_string(v) + ":" + std::to_string(n) + "," + std::to_string(slice[0]) + "," +
                std::to_string(slice[1]) + "," + std::to_string(slice[2]);
    }
    out.push_back(line);
    std::int32_t t = 0, f = 0, kd = 0, st = 0;
    DSIDNM("EVERY.D2", t, f, kd, st);
    // Includes the number of dictionary records, so a name entered twice by the second process
    // would show. This line must stay last: the test finds the line of FIXED as the one before it.
    out.push_back("names " + std::to_string(t) + " " + std::to_string(f) + " " + std::to_string(kd) + " " +
                  std::to_string(Count(Dictionary().table)));
    return out;
}

TEST(EndToEnd, ModelWrittenInOneProcessIsFoundInAnother) {
    TempDir dir;
    testing::FreshKernel();
    // The time stamp is set to the same value in both processes, so nothing depends on when the
    // test runs.
    Kernel().fixedStamp = "01-JAN-27 10:00:00";
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
    std::int32_t mxdir = 40, st = 1;
    DSDBFO(testing::kRecsUnit, JNEW, "T.MOD", mxdir, st);
    ASSERT_EQ(st, 0);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456;
    DSDIRO(testing::kRecsUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    const Every e = DescribeEvery();
    std::int32_t t = 0, f = 0, kd = 0;
    DSIDNM("ID.TBL", t, f, kd, st);
    EXPECT_EQ((std::array<std::int32_t, 3>{t, f, kd}),
              (std::array<std::int32_t, 3>{Dictionary().table, Dictionary().tbl, -1}));
    DSIDNM("ID", t, f, kd, st);
    EXPECT_EQ((std::array<std::int32_t, 3>{t, f, kd}), (std::array<std::int32_t, 3>{Dictionary().table, -1, 0}));

    // Space for the variable-length fields in the order of e.variable: 3 integers, 2 addresses, 2
    // reals, 2 doubles, 12 characters and 2 strings.
    std::vector<std::int32_t> sizes = {3, 2, 2, 2, 12, 2};
    for (std::int32_t seed : {5, 2, 9, 4}) {
        std::int32_t a = JNOADR;
        DEDYRV(e.table, static_cast<std::int32_t>(e.variable.size()), sizes, e.variable, a, st);
        ASSERT_EQ(st, 0) << MessageSink::Text();
        WriteEvery(e, a, seed);
    }
    // The second record goes again.
    std::int32_t second = JNOADR;
    // The first call moves from JNOADR to the first record, the next one to the second. Deleting
    // that leaves a gap in the table, which the saved file has to reproduce.
    DSADAD(e.table, JALLNX, second);
    DSADAD(e.table, JALLNX, second);
    DEDYRD(e.table, second);
    // 12001 words are more than two pages of 4096, so the slice that Snapshot reads starts beyond
    // the length of one page.
    std::vector<std::int32_t> ints(12001);
    std::iota(ints.begin(), ints.end(), 1);
    for (std::int32_t key : {30, 10, 20}) {
        std::int32_t a = JNOADR, n = 12001;
        DEDYRN(e.fixed, a, st);
        DSINT1(JPUT, e.fixed, a, e.fixedKey, key);
        DEDYIA(JAPP, e.fixed, a, e.fixedDyn, 0, n, ints);
    }
    const std::vector<std::string> before = Snapshot(e);
    // The walk gives the records as they were added, 30, 10, 20, and not in key order.
    EXPECT_EQ(before[before.size() - 2], "fixed: 30:3,4999,5000,5001 10:3,4999,5000,5001 20:3,4999,5000,5001");
    EXPECT_TRUE(MessageSink::Lines().empty()) << MessageSink::Text();
    // The child reads the model from the file, so everything has to be saved before the fork.
    DSDBFS(0, 0, st);
    ASSERT_EQ(st, 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child begins with a copy of the parent's memory. Dropping the kernel here makes sure
        // that what it finds comes from the file.
        testing::FreshKernel();
        Kernel().fixedStamp = "01-JAN-27 10:00:00";
        DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
        // The limits are passed as 0 because the file and the directory exist already; for the new
        // ones above they were given.
        std::int32_t mx = 0, s = 0;
        DSDBFO(testing::kRecsUnit, JOLD, "T.MOD", mx, s);
        std::array<char, 80> t2{};
        std::int32_t a1 = 0, a2 = 0, a3 = 0;
        if (s == 0) DSDIRO(testing::kRecsUnit, 1, JOLDRW, 0, JCOMON, t2, a1, a2, a3, s);
        const Every again = DescribeEvery();
        const std::vector<std::string> after = Snapshot(again);
        // Expectations that fail in a forked child do not reach the parent's result, so the child
        // writes down what it found and the parent compares.
        std::ofstream out("second.txt");
        out << "status " << s << "\n";
        for (const std::string& line : after) out << line << "\n";
        // The parent had no messages, so any line added here makes the two lists differ and
        // appears in the failure text.
        for (const std::string& line : MessageSink::Lines()) out << "message " << line << "\n";
        // Closed by hand because _Exit runs no destructors and flushes no streams. It also keeps
        // the child from removing the parent's objects or going on to further tests.
        out.close();
        std::_Exit(0);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    // The exit status is defined only for a normal exit, so a child ended by a signal has to be
    // caught first.
    ASSERT_TRUE(WIFEXITED(wstatus));
    ASSERT_EQ(WEXITSTATUS(wstatus), 0);
    std::ifstream in("second.txt");
    std::vector<std::string> after;
    for (std::string line; std::getline(in, line);) after.push_back(line);
    // Calling front on an empty list would be undefined, so a missing or empty result file stops
    // the test here.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "status 0");
    // With the status line gone, the rest must equal the parent's snapshot line by line.
    after.erase(after.begin());
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace kalbro::database
