// Field access: the entry table, all 73 entries on a record with fields of every class, the
// moves of every kind with their length rules, the blank padding of character writes, the
// checks of each debug level, and the direct field positions and length words.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "database/record_internals.h"
#include "records_test_support.h"

namespace kalbro::database {
namespace {

using testing::Field;
using testing::MessageSink;
using testing::Table;
using testing::TempDir;

// Exercises the entries that move field values between caller variables and the records of a model
// file. Tests describe a table and its fields, end the description with Table("END"), make a
// record, and then put and get through the entries. For the 73 entries, EntryCalls supplies a call
// for a code, Harness supplies its ids and values, and EntryShapes tells which values to compare
// afterwards. Other tests pin down length rules, padding, index order, paging and direct
// positions, and the death tests show which misuse stops the program at which debug level.
std::int32_t NewRecord(std::int32_t t) {
    std::int32_t iarec = JNOADR, st = 1;
    DSRECN(t, iarec, st);
    EXPECT_EQ(st, 0) << MessageSink::Text();
    return iarec;
}

TEST(EntryTable, CodesNamesAndClassesAreConsistent) {
    const auto shapes = EntryShapes();
    // The table is addressed by code minus one elsewhere in these tests, so its size and the order
    // of its codes are both fixed here.
    ASSERT_EQ(shapes.size(), 73U);
    // Name stem and first code of each block of six single-class entries; the digit that ends the
    // name is the number of fields.
    const std::array<std::pair<std::string_view, std::int32_t>, 8> rows = {{{"DSINT", 1},
                                                                            {"DSIAR", 7},
                                                                            {"DSREA", 13},
                                                                            {"DSRAR", 19},
                                                                            {"DSCHR", 25},
                                                                            {"DSCAR", 31},
                                                                            {"DSDBL", 37},
                                                                            {"DSDAR", 43}}};
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const EntryShape& e = shapes[i];
        EXPECT_EQ(e.code, static_cast<std::int32_t>(i) + 1);
        names.insert(e.name);
        // Unused class places hold 0, so the number of nonzero places must equal the field count.
        std::int32_t listed = 0;
        for (std::int32_t c : e.classes) listed += c != 0 ? 1 : 0;
        EXPECT_EQ(listed, e.fields) << e.name;
        if (e.code <= 48) {
            // Code 34 gives (34 - 1) / 6 = 5, the DSCAR row starting at 31; its name ends in 4,
            // and 31 + 4 - 1 is 34 again.
            const auto& row = rows[static_cast<std::size_t>((e.code - 1) / 6)];
            EXPECT_EQ(e.name.substr(0, 5), row.first);
            const std::int32_t fields = e.name[5] - '0';
            EXPECT_EQ(e.fields, fields);
            EXPECT_EQ(e.code, row.second + fields - 1) << e.name;
            // Entries of these blocks take one class only, so the further places repeat the first.
            for (std::int32_t k = 1; k < e.fields; ++k) EXPECT_EQ(e.classes[static_cast<std::size_t>(k)], e.classes[0]);
        } else {
            EXPECT_EQ(e.name.substr(0, 4), "DSMX");
            // The two digits after DSMX count from code 49: DSMX07 has code 55, and 55 - 48 is 7.
            EXPECT_EQ(std::stoi(std::string(e.name.substr(4))), e.code - 48);
            // Mixed entries are limited to integers, reals, their arrays and single texts. A mixed
            // entry with a double or a text array would also need new lambdas and ids in
            // EntryCalls.
            for (std::int32_t c : e.classes) {
                EXPECT_NE(c, kClassDouble) << e.name;
                EXPECT_NE(c, kClassDoubleArray) << e.name;
                EXPECT_NE(c, kClassCharacterArray) << e.name;
            }
        }
    }
    EXPECT_EQ(names.size(), 73U);
    // Two spot checks tie names to positions: index 24 is code 25, the first of the character
    // block, and index 9 is code 10, the fourth of the integer arrays.
    EXPECT_EQ(shapes[24].name, "DSCHR1");
    EXPECT_EQ(shapes[9].name, "DSIAR4");
}

TEST(EntryTable, AccessClassOfEveryKind) {
    // One expected class per kind from JIVAR to JCKEY, in the order of the kind numbers. The loop
    // indexes by kind - JIVAR, so a kind added inside that range needs its own entry here, or the
    // later ones shift.
    const std::array<std::int32_t, 27> expected = {1, 2, 2, 3, 1, 2, 2, 1, 2,  2,  3,  1,  2, 2,
                                                   4, 5, 5, 6, 7, 8, 8, 9, 10, 10, 11, 11, 10};
    for (std::int32_t kind = JIVAR; kind <= JCKEY; ++kind) {
        EXPECT_EQ(AccessClass(kind), expected[static_cast<std::size_t>(kind - JIVAR)]) << kind;
    }
    // Kinds outside the range answer 0, the same value that marks an unused class place in an
    // entry shape.
    EXPECT_EQ(AccessClass(JCARD), 0);
    EXPECT_EQ(AccessClass(100), 0);
}

// Every field class six times, with value storage for one call of any entry.
struct Harness {
    std::int32_t t = 0, a = 0;
    // Field ids by class, six places each: integer, integer array, real, real array, text, text
    // array, double and double array. EntryCalls takes them from place 0 upwards.
    std::array<std::int32_t, 6> fi{}, fia{}, fr{}, fra{}, fc{}, fca{}, fd{}, fda{};
    std::array<std::int32_t, 6> iv{};
    std::array<float, 6> rv{};
    std::array<double, 6> dv{};
    std::array<std::array<std::int32_t, 3>, 6> ia{};
    std::array<std::array<float, 3>, 6> ra{};
    std::array<std::array<double, 3>, 6> da{};
    std::array<std::array<char, 8>, 6> cv{};
    std::array<std::array<char, 16>, 6> ca{};
    // Stored lengths of the array fields, one row per class: 0 integer, 1 real, 2 double, 3 text
    // arrays. They go in with a put and come back with a get.
    std::array<std::array<std::int32_t, 6>, 4> n2{};
    std::array<std::int32_t, 6> lc{}, lca{};
    // Shows the 16 characters of place k as two elements of 8; it refers to the storage of ca, so
    // a get through it changes ca.
    TextArray Texts(std::size_t k) { return TextArray{ca[k], 8}; }

    // Values that depend on the entry code, the class place and the element.
    void Fill(std::int32_t code) {
        for (std::size_t k = 0; k < 6; ++k) {
            // Code 31 with place 2 gives 3120. Elements add at most 2 to it, so no two places or
            // entries share a base or an array element, and a value left over from an earlier
            // entry cannot pass for the right one.
            const auto base = static_cast<std::int32_t>(code * 100 + static_cast<std::int32_t>(k) * 10);
            iv[k] = base;
            rv[k] = static_cast<float>(base) + 0.5F;
            dv[k] = base + 0.25;
            for (std::size_t e = 0; e < 3; ++e) {
                ia[k][e] = base + static_cast<std::int32_t>(e);
                // The fractions 0.5, 0.125, 0.25 and 1/64 are exact in binary, so the read-back
                // values can be compared for equality without a tolerance.
                ra[k][e] = static_cast<float>(base) + static_cast<float>(e) * 0.125F;
                da[k][e] = base + static_cast<double>(e) / 64;
            }
            // The longest text is five characters, such as "C7350", and fits the eight reserved;
            // the rest stays blank.
            const std::string s = "C" + std::to_string(base);
            std::fill(cv[k].begin(), cv[k].end(), ' ');
            std::copy(s.begin(), s.end(), cv[k].begin());
            std::fill(ca[k].begin(), ca[k].end(), ' ');
            const std::string s1 = "X" + std::to_string(base), s2 = "Y" + std::to_string(base);
            std::copy(s1.begin(), s1.end(), ca[k].begin());
            std::copy(s2.begin(), s2.end(), ca[k].begin() + 8);
            // The rows are set to 3 first, and the text-array row is then lowered to 2, since
            // those fields have two elements.
            for (auto& row : n2) row[k] = 3;
            n2[3][k] = 2;
            lc[k] = 8;
            lca[k] = 8;
        }
    }
    // Overwrites values and lengths with -9 or question marks, none of which Fill produces. A get
    // that stores nothing, or forgets to return a length, is then visible. Table, record and field
    // ids are kept because the get still needs them.
    void Scramble() {
        iv.fill(-9);
        rv.fill(-9);
        dv.fill(-9);
        for (auto& x : ia) x.fill(-9);
        for (auto& x : ra) x.fill(-9);
        for (auto& x : da) x.fill(-9);
        for (auto& x : cv) x.fill('?');
        for (auto& x : ca) x.fill('?');
        for (auto& row : n2) row.fill(-9);
        lc.fill(-9);
        lca.fill(-9);
    }
    bool operator==(const Harness& o) const {
        return iv == o.iv && rv == o.rv && dv == o.dv && ia == o.ia && ra == o.ra && da == o.da && cv == o.cv &&
               ca == o.ca;
    }
};

// Pairs an entry code with a call of that entry; the second argument is the direction, so one
// lambda serves both the put and the get.
struct EntryCall {
    std::int32_t code;
    std::function<void(Harness&, std::int32_t)> call;
};

// Built once, at the first call, and handed out by reference. Within a class the lambdas use
// places 0, 1, 2 and so on in argument order, which the round-trip test relies on when it works
// out the place of a value by counting. Arrays pass a room of 3 elements, text arrays one of 2,
// beside the stored length.
const std::vector<EntryCall>& EntryCalls() {
    static const std::vector<EntryCall> calls = {
    {1, [](Harness& h, std::int32_t d) { DSINT1(d, h.t, h.a, h.fi[0], h.iv[0]); }},
    {2, [](Harness& h, std::int32_t d) { DSINT2(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1]); }},
    {3, [](Harness& h, std::int32_t d) { DSINT3(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fi[2], h.iv[2]); }},
    {4, [](Harness& h, std::int32_t d) { DSINT4(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fi[2], h.iv[2], h.fi[3], h.iv[3]); }},
    {5, [](Harness& h, std::int32_t d) { DSINT5(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fi[2], h.iv[2], h.fi[3], h.iv[3], h.fi[4], h.iv[4]); }},
    {6, [](Harness& h, std::int32_t d) { DSINT6(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fi[2], h.iv[2], h.fi[3], h.iv[3], h.fi[4], h.iv[4], h.fi[5], h.iv[5]); }},
    {7, [](Harness& h, std::int32_t d) { DSIAR1(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0]); }},
    {8, [](Harness& h, std::int32_t d) { DSIAR2(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fia[1], h.ia[1], 3, h.n2[0][1]); }},
    {9, [](Harness& h, std::int32_t d) { DSIAR3(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fia[1], h.ia[1], 3, h.n2[0][1], h.fia[2], h.ia[2], 3, h.n2[0][2]); }},
    {10, [](Harness& h, std::int32_t d) { DSIAR4(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fia[1], h.ia[1], 3, h.n2[0][1], h.fia[2], h.ia[2], 3, h.n2[0][2], h.fia[3], h.ia[3], 3, h.n2[0][3]); }},
    {11, [](Harness& h, std::int32_t d) { DSIAR5(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fia[1], h.ia[1], 3, h.n2[0][1], h.fia[2], h.ia[2], 3, h.n2[0][2], h.fia[3], h.ia[3], 3, h.n2[0][3], h.fia[4], h.ia[4], 3, h.n2[0][4]); }},
    {12, [](Harness& h, std::int32_t d) { DSIAR6(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fia[1], h.ia[1], 3, h.n2[0][1], h.fia[2], h.ia[2], 3, h.n2[0][2], h.fia[3], h.ia[3], 3, h.n2[0][3], h.fia[4], h.ia[4], 3, h.n2[0][4], h.fia[5], h.ia[5], 3, h.n2[0][5]); }},
    {13, [](Harness& h, std::int32_t d) { DSREA1(d, h.t, h.a, h.fr[0], h.rv[0]); }},
    {14, [](Harness& h, std::int32_t d) { DSREA2(d, h.t, h.a, h.fr[0], h.rv[0], h.fr[1], h.rv[1]); }},
    {15, [](Harness& h, std::int32_t d) { DSREA3(d, h.t, h.a, h.fr[0], h.rv[0], h.fr[1], h.rv[1], h.fr[2], h.rv[2]); }},
    {16, [](Harness& h, std::int32_t d) { DSREA4(d, h.t, h.a, h.fr[0], h.rv[0], h.fr[1], h.rv[1], h.fr[2], h.rv[2], h.fr[3], h.rv[3]); }},
    {17, [](Harness& h, std::int32_t d) { DSREA5(d, h.t, h.a, h.fr[0], h.rv[0], h.fr[1], h.rv[1], h.fr[2], h.rv[2], h.fr[3], h.rv[3], h.fr[4], h.rv[4]); }},
    {18, [](Harness& h, std::int32_t d) { DSREA6(d, h.t, h.a, h.fr[0], h.rv[0], h.fr[1], h.rv[1], h.fr[2], h.rv[2], h.fr[3], h.rv[3], h.fr[4], h.rv[4], h.fr[5], h.rv[5]); }},
    {19, [](Harness& h, std::int32_t d) { DSRAR1(d, h.t, h.a, h.fra[0], h.ra[0], 3, h.n2[1][0]); }},
    {20, [](Harness& h, std::int32_t d) { DSRAR2(d, h.t, h.a, h.fra[0], h.ra[0], 3, h.n2[1][0], h.fra[1], h.ra[1], 3, h.n2[1][1]); }},
    {21, [](Harness& h, std::int32_t d) { DSRAR3(d, h.t, h.a, h.fra[0], h.ra[0], 3, h.n2[1][0], h.fra[1], h.ra[1], 3, h.n2[1][1], h.fra[2], h.ra[2], 3, h.n2[1][2]); }},
    {22, [](Harness& h, std::int32_t d) { DSRAR4(d, h.t, h.a, h.fra[0], h.ra[0], 3, h.n2[1][0], h.fra[1], h.ra[1], 3, h.n2[1][1], h.fra[2], h.ra[2], 3, h.n2[1][2], h.fra[3], h.ra[3], 3, h.n2[1][3]); }},
    {23, [](Harness& h, std::int32_t d) { DSRAR5(d, h.t, h.a, h.fra[0], h.ra[0], 3, h.n2[1][0], h.fra[1], h.ra[1], 3, h.n2[1][1], h.fra[2], h.ra[2], 3, h.n2[1][2], h.fra[3], h.ra[3], 3, h.n2[1][3], h.fra[4], h.ra[4], 3, h.n2[1][4]); }},
    {24, [](Harness& h, std::int32_t d) { DSRAR6(d, h.t, h.a, h.fra[0], h.ra[0], 3, h.n2[1][0], h.fra[1], h.ra[1], 3, h.n2[1][1], h.fra[2], h.ra[2], 3, h.n2[1][2], h.fra[3], h.ra[3], 3, h.n2[1][3], h.fra[4], h.ra[4], 3, h.n2[1][4], h.fra[5], h.ra[5], 3, h.n2[1][5]); }},
    {25, [](Harness& h, std::int32_t d) { DSCHR1(d, h.t, h.a, h.fc[0], h.cv[0], h.lc[0]); }},
    {26, [](Harness& h, std::int32_t d) { DSCHR2(d, h.t, h.a, h.fc[0], h.cv[0], h.lc[0], h.fc[1], h.cv[1], h.lc[1]); }},
    {27, [](Harness& h, std::int32_t d) { DSCHR3(d, h.t, h.a, h.fc[0], h.cv[0], h.lc[0], h.fc[1], h.cv[1], h.lc[1], h.fc[2], h.cv[2], h.lc[2]); }},
    {28, [](Harness& h, std::int32_t d) { DSCHR4(d, h.t, h.a, h.fc[0], h.cv[0], h.lc[0], h.fc[1], h.cv[1], h.lc[1], h.fc[2], h.cv[2], h.lc[2], h.fc[3], h.cv[3], h.lc[3]); }},
    {29, [](Harness& h, std::int32_t d) { DSCHR5(d, h.t, h.a, h.fc[0], h.cv[0], h.lc[0], h.fc[1], h.cv[1], h.lc[1], h.fc[2], h.cv[2], h.lc[2], h.fc[3], h.cv[3], h.lc[3], h.fc[4], h.cv[4], h.lc[4]); }},
    {30, [](Harness& h, std::int32_t d) { DSCHR6(d, h.t, h.a, h.fc[0], h.cv[0], h.lc[0], h.fc[1], h.cv[1], h.lc[1], h.fc[2], h.cv[2], h.lc[2], h.fc[3], h.cv[3], h.lc[3], h.fc[4], h.cv[4], h.lc[4], h.fc[5], h.cv[5], h.lc[5]); }},
    {31, [](Harness& h, std::int32_t d) { DSCAR1(d, h.t, h.a, h.fca[0], h.Texts(0), 2, h.n2[3][0], h.lca[0]); }},
    {32, [](Harness& h, std::int32_t d) { DSCAR2(d, h.t, h.a, h.fca[0], h.Texts(0), 2, h.n2[3][0], h.lca[0], h.fca[1], h.Texts(1), 2, h.n2[3][1], h.lca[1]); }},
    {33, [](Harness& h, std::int32_t d) { DSCAR3(d, h.t, h.a, h.fca[0], h.Texts(0), 2, h.n2[3][0], h.lca[0], h.fca[1], h.Texts(1), 2, h.n2[3][1], h.lca[1], h.fca[2], h.Texts(2), 2, h.n2[3][2], h.lca[2]); }},
    {34, [](Harness& h, std::int32_t d) { DSCAR4(d, h.t, h.a, h.fca[0], h.Texts(0), 2, h.n2[3][0], h.lca[0], h.fca[1], h.Texts(1), 2, h.n2[3][1], h.lca[1], h.fca[2], h.Texts(2), 2, h.n2[3][2], h.lca[2], h.fca[3], h.Texts(3), 2, h.n2[3][3], h.lca[3]); }},
    {35, [](Harness& h, std::int32_t d) { DSCAR5(d, h.t, h.a, h.fca[0], h.Texts(0), 2, h.n2[3][0], h.lca[0], h.fca[1], h.Texts(1), 2, h.n2[3][1], h.lca[1], h.fca[2], h.Texts(2), 2, h.n2[3][2], h.lca[2], h.fca[3], h.Texts(3), 2, h.n2[3][3], h.lca[3], h.fca[4], h.Texts(4), 2, h.n2[3][4], h.lca[4]); }},
    {36, [](Harness& h, std::int32_t d) { DSCAR6(d, h.t, h.a, h.fca[0], h.Texts(0), 2, h.n2[3][0], h.lca[0], h.fca[1], h.Texts(1), 2, h.n2[3][1], h.lca[1], h.fca[2], h.Texts(2), 2, h.n2[3][2], h.lca[2], h.fca[3], h.Texts(3), 2, h.n2[3][3], h.lca[3], h.fca[4], h.Texts(4), 2, h.n2[3][4], h.lca[4], h.fca[5], h.Texts(5), 2, h.n2[3][5], h.lca[5]); }},
    {37, [](Harness& h, std::int32_t d) { DSDBL1(d, h.t, h.a, h.fd[0], h.dv[0]); }},
    {38, [](Harness& h, std::int32_t d) { DSDBL2(d, h.t, h.a, h.fd[0], h.dv[0], h.fd[1], h.dv[1]); }},
    {39, [](Harness& h, std::int32_t d) { DSDBL3(d, h.t, h.a, h.fd[0], h.dv[0], h.fd[1], h.dv[1], h.fd[2], h.dv[2]); }},
    {40, [](Harness& h, std::int32_t d) { DSDBL4(d, h.t, h.a, h.fd[0], h.dv[0], h.fd[1], h.dv[1], h.fd[2], h.dv[2], h.fd[3], h.dv[3]); }},
    {41, [](Harness& h, std::int32_t d) { DSDBL5(d, h.t, h.a, h.fd[0], h.dv[0], h.fd[1], h.dv[1], h.fd[2], h.dv[2], h.fd[3], h.dv[3], h.fd[4], h.dv[4]); }},
    {42, [](Harness& h, std::int32_t d) { DSDBL6(d, h.t, h.a, h.fd[0], h.dv[0], h.fd[1], h.dv[1], h.fd[2], h.dv[2], h.fd[3], h.dv[3], h.fd[4], h.dv[4], h.fd[5], h.dv[5]); }},
    {43, [](Harness& h, std::int32_t d) { DSDAR1(d, h.t, h.a, h.fda[0], h.da[0], 3, h.n2[2][0]); }},
    {44, [](Harness& h, std::int32_t d) { DSDAR2(d, h.t, h.a, h.fda[0], h.da[0], 3, h.n2[2][0], h.fda[1], h.da[1], 3, h.n2[2][1]); }},
    {45, [](Harness& h, std::int32_t d) { DSDAR3(d, h.t, h.a, h.fda[0], h.da[0], 3, h.n2[2][0], h.fda[1], h.da[1], 3, h.n2[2][1], h.fda[2], h.da[2], 3, h.n2[2][2]); }},
    {46, [](Harness& h, std::int32_t d) { DSDAR4(d, h.t, h.a, h.fda[0], h.da[0], 3, h.n2[2][0], h.fda[1], h.da[1], 3, h.n2[2][1], h.fda[2], h.da[2], 3, h.n2[2][2], h.fda[3], h.da[3], 3, h.n2[2][3]); }},
    {47, [](Harness& h, std::int32_t d) { DSDAR5(d, h.t, h.a, h.fda[0], h.da[0], 3, h.n2[2][0], h.fda[1], h.da[1], 3, h.n2[2][1], h.fda[2], h.da[2], 3, h.n2[2][2], h.fda[3], h.da[3], 3, h.n2[2][3], h.fda[4], h.da[4], 3, h.n2[2][4]); }},
    {48, [](Harness& h, std::int32_t d) { DSDAR6(d, h.t, h.a, h.fda[0], h.da[0], 3, h.n2[2][0], h.fda[1], h.da[1], 3, h.n2[2][1], h.fda[2], h.da[2], 3, h.n2[2][2], h.fda[3], h.da[3], 3, h.n2[2][3], h.fda[4], h.da[4], 3, h.n2[2][4], h.fda[5], h.da[5], 3, h.n2[2][5]); }},
    {49, [](Harness& h, std::int32_t d) { DSMX01(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fi[2], h.iv[2], h.fia[0], h.ia[0], 3, h.n2[0][0]); }},
    {50, [](Harness& h, std::int32_t d) { DSMX02(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fi[2], h.iv[2], h.fr[0], h.rv[0], h.fr[1], h.rv[1], h.fr[2], h.rv[2]); }},
    {51, [](Harness& h, std::int32_t d) { DSMX03(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fi[2], h.iv[2], h.fra[0], h.ra[0], 3, h.n2[1][0]); }},
    {52, [](Harness& h, std::int32_t d) { DSMX04(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fi[2], h.iv[2], h.fc[0], h.cv[0], h.lc[0], h.fc[1], h.cv[1], h.lc[1]); }},
    {53, [](Harness& h, std::int32_t d) { DSMX05(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fr[0], h.rv[0], h.fr[1], h.rv[1], h.fr[2], h.rv[2]); }},
    {54, [](Harness& h, std::int32_t d) { DSMX06(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fra[0], h.ra[0], 3, h.n2[1][0]); }},
    {55, [](Harness& h, std::int32_t d) { DSMX07(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fc[0], h.cv[0], h.lc[0], h.fc[1], h.cv[1], h.lc[1]); }},
    {56, [](Harness& h, std::int32_t d) { DSMX08(d, h.t, h.a, h.fr[0], h.rv[0], h.fr[1], h.rv[1], h.fr[2], h.rv[2], h.fra[0], h.ra[0], 3, h.n2[1][0]); }},
    {57, [](Harness& h, std::int32_t d) { DSMX09(d, h.t, h.a, h.fr[0], h.rv[0], h.fr[1], h.rv[1], h.fr[2], h.rv[2], h.fc[0], h.cv[0], h.lc[0], h.fc[1], h.cv[1], h.lc[1]); }},
    {58, [](Harness& h, std::int32_t d) { DSMX10(d, h.t, h.a, h.fra[0], h.ra[0], 3, h.n2[1][0], h.fc[0], h.cv[0], h.lc[0], h.fc[1], h.cv[1], h.lc[1]); }},
    {59, [](Harness& h, std::int32_t d) { DSMX11(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fia[0], h.ia[0], 3, h.n2[0][0], h.fr[0], h.rv[0]); }},
    {60, [](Harness& h, std::int32_t d) { DSMX12(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fia[0], h.ia[0], 3, h.n2[0][0], h.fra[0], h.ra[0], 3, h.n2[1][0]); }},
    {61, [](Harness& h, std::int32_t d) { DSMX13(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fia[0], h.ia[0], 3, h.n2[0][0], h.fc[0], h.cv[0], h.lc[0]); }},
    {62, [](Harness& h, std::int32_t d) { DSMX14(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fr[0], h.rv[0], h.fra[0], h.ra[0], 3, h.n2[1][0]); }},
    {63, [](Harness& h, std::int32_t d) { DSMX15(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fr[0], h.rv[0], h.fc[0], h.cv[0], h.lc[0]); }},
    {64, [](Harness& h, std::int32_t d) { DSMX16(d, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fra[0], h.ra[0], 3, h.n2[1][0], h.fc[0], h.cv[0], h.lc[0]); }},
    {65, [](Harness& h, std::int32_t d) { DSMX17(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fr[0], h.rv[0], h.fra[0], h.ra[0], 3, h.n2[1][0]); }},
    {66, [](Harness& h, std::int32_t d) { DSMX18(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fr[0], h.rv[0], h.fc[0], h.cv[0], h.lc[0]); }},
    {67, [](Harness& h, std::int32_t d) { DSMX19(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fra[0], h.ra[0], 3, h.n2[1][0], h.fc[0], h.cv[0], h.lc[0]); }},
    {68, [](Harness& h, std::int32_t d) { DSMX20(d, h.t, h.a, h.fr[0], h.rv[0], h.fra[0], h.ra[0], 3, h.n2[1][0], h.fc[0], h.cv[0], h.lc[0]); }},
    {69, [](Harness& h, std::int32_t d) { DSMX21(d, h.t, h.a, h.fi[0], h.iv[0], h.fia[0], h.ia[0], 3, h.n2[0][0], h.fr[0], h.rv[0], h.fra[0], h.ra[0], 3, h.n2[1][0]); }},
    {70, [](Harness& h, std::int32_t d) { DSMX22(d, h.t, h.a, h.fi[0], h.iv[0], h.fia[0], h.ia[0], 3, h.n2[0][0], h.fr[0], h.rv[0], h.fc[0], h.cv[0], h.lc[0]); }},
    {71, [](Harness& h, std::int32_t d) { DSMX23(d, h.t, h.a, h.fi[0], h.iv[0], h.fia[0], h.ia[0], 3, h.n2[0][0], h.fra[0], h.ra[0], 3, h.n2[1][0], h.fc[0], h.cv[0], h.lc[0]); }},
    {72, [](Harness& h, std::int32_t d) { DSMX24(d, h.t, h.a, h.fi[0], h.iv[0], h.fr[0], h.rv[0], h.fra[0], h.ra[0], 3, h.n2[1][0], h.fc[0], h.cv[0], h.lc[0]); }},
    {73, [](Harness& h, std::int32_t d) { DSMX25(d, h.t, h.a, h.fia[0], h.ia[0], 3, h.n2[0][0], h.fr[0], h.rv[0], h.fra[0], h.ra[0], 3, h.n2[1][0], h.fc[0], h.cv[0], h.lc[0]); }},
    };
    return calls;
}

class FieldAccessTest : public ::testing::Test {
protected:
    // Opens a model with the default settings of OpenModel; tests that need another debug level
    // open one themselves.
    void SetUp() override { testing::OpenModel(); }
    TempDir dir_;
};

TEST_F(FieldAccessTest, EveryEntryWritesAndReadsItsFieldsInArgumentOrder) {
    Harness h;
    h.t = Table("ALL");
    // Fields of each class are described last place first, so that argument order and record
    // order differ.
    for (int k = 5; k >= 0; --k) {
        // The names keep the place number, so h.fi[0] is ALL.I0 although it is described last
        // among the integers.
        const std::string n = std::to_string(k);
        const auto i = static_cast<std::size_t>(k);
        h.fi[i] = Field("ALL.I" + n, JIVAR);
        h.fia[i] = Field("ALL.IA" + n, JIARF, 3);
        h.fr[i] = Field("ALL.R" + n, JRVAR);
        h.fra[i] = Field("ALL.RA" + n, JRARF, 3);
        h.fc[i] = Field("ALL.C" + n, JCVAF, JNONE, 8);
        h.fca[i] = Field("ALL.CA" + n, JCAFF, 2, 8);
        h.fd[i] = Field("ALL.D" + n, JDVAR);
        h.fda[i] = Field("ALL.DA" + n, JDARF, 3);
    }
    Table("END");
    h.a = NewRecord(h.t);
    ASSERT_EQ(EntryCalls().size(), 73U);
    std::set<std::int32_t> codes;
    for (const EntryCall& e : EntryCalls()) {
        codes.insert(e.code);
        h.Fill(e.code);
        // Copied before the put, because the entry receives the harness members themselves and the
        // scrambling that follows wipes them.
        const Harness written = h;
        e.call(h, JPUT);
        h.Scramble();
        // Only the fields of the entry are read back; the others keep the scrambled values.
        Harness probe = h;
        e.call(h, JGET);
        const EntryShape& shape = EntryShapes()[static_cast<std::size_t>(e.code - 1)];
        // Counts the fields seen so far per class, with the class number as index.
        std::array<std::size_t, 12> place{};
        for (std::int32_t j = 0; j < shape.fields; ++j) {
            const std::int32_t c = shape.classes[static_cast<std::size_t>(j)];
            // The count before the increment is the harness place. DSMX13 takes two integers, an
            // integer array and a text, so its four fields resolve to places 0, 1, 0 and 0.
            const std::size_t k = place[static_cast<std::size_t>(c)]++;
            switch (c) {
                case kClassInteger:
                    EXPECT_EQ(h.iv[k], written.iv[k]) << shape.name;
                    break;
                case kClassReal:
                    EXPECT_EQ(h.rv[k], written.rv[k]) << shape.name;
                    break;
                case kClassDouble:
                    EXPECT_EQ(h.dv[k], written.dv[k]) << shape.name;
                    break;
                case kClassIntegerArray:
                    EXPECT_EQ(h.ia[k], written.ia[k]) << shape.name;
                    // Scrambled to -9 before the get, so the 3 can only have come back from the
                    // entry.
                    EXPECT_EQ(h.n2[0][k], 3);
                    break;
                case kClassRealArray:
                    EXPECT_EQ(h.ra[k], written.ra[k]) << shape.name;
                    break;
                case kClassDoubleArray:
                    EXPECT_EQ(h.da[k], written.da[k]) << shape.name;
                    break;
                case kClassCharacter:
                    EXPECT_EQ(h.cv[k], written.cv[k]) << shape.name;
                    EXPECT_EQ(h.lc[k], 8);
                    break;
                case kClassCharacterArray:
                    EXPECT_EQ(h.ca[k], written.ca[k]) << shape.name;
                    EXPECT_EQ(h.n2[3][k], 2);
                    // The length returned for a text array is that of one element, 8, not of the
                    // whole 16 characters.
                    EXPECT_EQ(h.lca[k], 8);
                    break;
                default:
                    // A class without a comparison above counts as a failure, so a new class
                    // cannot slip through unchecked.
                    ADD_FAILURE() << shape.name;
            }
        }
        // An integer the entry does not have is left alone.
        if (place[kClassInteger] < 6) {
            EXPECT_EQ(h.iv[place[kClassInteger]], probe.iv[place[kClassInteger]]);
        }
    }
    // Together with the size of 73 checked before the loop, this shows that no code was listed
    // twice.
    EXPECT_EQ(codes.size(), 73U);
}

TEST_F(FieldAccessTest, SkippedFieldsAreNeitherReadNorWritten) {
    const std::int32_t t = Table("SK");
    const std::int32_t fi = Field("SK.I", JIARF, 2);
    const std::int32_t fr = Field("SK.R", JRARF, 2);
    Table("END");
    const std::int32_t a = NewRecord(t);
    std::array<std::int32_t, 2> ints = {5, 6};
    std::array<float, 2> reals = {1.5F, 2.5F};
    std::int32_t n2i = 2, n2r = 2;
    // JNONE in place of a field id skips that field and its argument group: 5 and 6 go nowhere,
    // while the reals in the same call are stored.
    DSMX06(JPUT, t, a, JNONE, ints, 2, n2i, fr, reals, 2, n2r);
    std::array<std::int32_t, 2> backInts = {-1, -1};
    std::array<float, 2> backReals{};
    DSMX06(JGET, t, a, fi, backInts, 2, n2i, fr, backReals, 2, n2r);
    // The integers still read as zeros, the content they had when the record was made.
    EXPECT_EQ(backInts, (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(backReals, reals);
    std::int32_t untouched = 42;
    DSINT1(JGET, t, a, JNONE, untouched);
    EXPECT_EQ(untouched, 42);
}

TEST_F(FieldAccessTest, ArrayLengthRules) {
    const std::int32_t t = Table("AR");
    const std::int32_t fixed = Field("AR.F", JIARF, 10);
    const std::int32_t var = Field("AR.V", JIARV);
    const std::int32_t rv = Field("AR.RV", JRARV);
    Table("END");
    const std::array<std::int32_t, 2> ids = {var, rv};
    const std::array<std::int32_t, 2> sizes = {6, 9};
    std::int32_t a = JNOADR, st = 0;
    // Reserves room in this record for 6 elements of AR.V and 9 of AR.RV; ids and sizes correspond
    // by position.
    DSRECV(t, 2, sizes, ids, a, st);
    ASSERT_EQ(st, 0);
    std::array<std::int32_t, 8> buf{};
    buf.fill(-3);
    std::int32_t n2 = 0;
    // Never written: the capacity is the length.
    DSIAR1(JGET, t, a, var, buf, 8, n2);
    EXPECT_EQ(n2, 6);
    // A fixed array read into 4 places fills 4 and reports its 10.
    buf.fill(-3);
    DSIAR1(JGET, t, a, fixed, buf, 4, n2);
    EXPECT_EQ(n2, 10);
    // The fourth place was filled with the zero of an unwritten element, and the fifth kept its
    // -3, so the read stopped at the room given and not at the length of 10.
    EXPECT_EQ(buf[3], 0);
    EXPECT_EQ(buf[4], -3);
    // Storing 5 with 3 given copies 3 and records 5.
    std::array<std::int32_t, 3> three = {7, 8, 9};
    n2 = 5;
    DSIAR1(JPUT, t, a, var, three, 3, n2);
    buf.fill(-3);
    DSIAR1(JGET, t, a, var, buf, 8, n2);
    EXPECT_EQ(n2, 5);
    // Only three values were supplied for a stored length of 5; elements four and five read as
    // zero because the put did not touch them.
    EXPECT_EQ((std::array<std::int32_t, 5>{buf[0], buf[1], buf[2], buf[3], buf[4]}),
              (std::array<std::int32_t, 5>{7, 8, 9, 0, 0}));
    // The read ends at the stored length of 5, even though the slot has room for 6 and the caller
    // for 8.
    EXPECT_EQ(buf[5], -3);
    // Storing 0 leaves a stored length of 0.
    n2 = 0;
    DSIAR1(JPUT, t, a, var, three, 3, n2);
    // A value the get cannot leave by chance: without it, the 0 put in before would satisfy the
    // check.
    n2 = -7;
    DSIAR1(JGET, t, a, var, buf, 8, n2);
    EXPECT_EQ(n2, 0);
    // A REAL slot's stored length comes back from its real form.
    std::array<float, 7> seven{};
    n2 = 7;
    // Stores the full 7 elements in a slot of 9, so the length that comes back can be told apart
    // from the capacity.
    DSRAR1(JPUT, t, a, rv, seven, 7, n2);
    n2 = 0;
    std::array<float, 9> rb{};
    DSRAR1(JGET, t, a, rv, rb, 9, n2);
    EXPECT_EQ(n2, 7);
}

TEST_F(FieldAccessTest, CharacterWritesArePaddedAndReadsCut) {
    const std::int32_t t = Table("CH");
    const std::int32_t fixed = Field("CH.F", JCVAF, JNONE, 16);
    const std::int32_t var = Field("CH.V", JCVAV);
    const std::int32_t arr = Field("CH.A", JCAVF, JNONE, 6);
    Table("END");
    const std::array<std::int32_t, 2> ids = {var, arr};
    const std::array<std::int32_t, 2> sizes = {12, 3};
    std::int32_t a = JNOADR, st = 0;
    DSRECV(t, 2, sizes, ids, a, st);
    ASSERT_EQ(st, 0);
    std::string long16 = "ABCDEFGHIJKLMNOP";
    std::int32_t len = 16;
    // Fills the field to its last character first. The two-character put that follows must then
    // blank out the other fourteen, or the old letters would show in the read.
    DSCHR1(JPUT, t, a, fixed, long16, len);
    std::string ab = "AB";
    len = 2;
    DSCHR1(JPUT, t, a, fixed, ab, len);
    std::string back(16, '?');
    DSCHR1(JGET, t, a, fixed, back, len);
    EXPECT_EQ(back, "AB" + std::string(14, ' '));
    // For a fixed text the length returned is the field size of 16, not the 2 characters last
    // written.
    EXPECT_EQ(len, 16);
    // A variable text keeps its stored length; a short text gets its first characters.
    std::string hello = "HELLO WORLD";
    len = 11;
    DSCHR1(JPUT, t, a, var, hello, len);
    std::string shorter(5, '?');
    DSCHR1(JGET, t, a, var, shorter, len);
    EXPECT_EQ(shorter, "HELLO");
    // The length reports the stored 11 although only five characters fitted, so a caller can see
    // that the text was cut.
    EXPECT_EQ(len, 11);
    // Text-array elements are padded to the element length.
    std::string full = "AAAAAABBBBBB";
    std::int32_t n2 = 2;
    len = 6;
    // Puts six letters into both elements, so that leftovers would show if the shorter put below
    // did not pad them.
    DSCAR1(JPUT, t, a, arr, TextArray{full, 6}, 2, n2, len);
    std::string part = "xy    zz    ";
    n2 = 2;
    // Elements still lie six characters apart in part, but only two of each are to be stored; the
    // other four become blanks.
    len = 2;
    DSCAR1(JPUT, t, a, arr, TextArray{part, 6}, 2, n2, len);
    std::string got(18, '?');
    // There is room for three elements and two are stored, so the last six characters keep their
    // question marks.
    DSCAR1(JGET, t, a, arr, TextArray{got, 6}, 3, n2, len);
    EXPECT_EQ(n2, 2);
    EXPECT_EQ(len, 6);
    EXPECT_EQ(got, "xy    zz    ??????");
}

TEST_F(FieldAccessTest, KeyWritesMoveOnlyChangedKeysOfSortedIndexes) {
    const std::int32_t t = Table("KW");
    const std::int32_t k = Field("KW.K", JIKEY, JNONE, JNONE, 4);
    Table("END");
    const std::int32_t a = NewRecord(t), b = NewRecord(t);
    std::int32_t five = 5;
    DSINT1(JPUT, t, a, k, five);
    DSINT1(JPUT, t, b, k, five);
    // Writing the same value again does not move the record behind its equal.
    DSINT1(JPUT, t, a, k, five);
    // Asks for the first record in index order. Both keys are 5 and record a was entered first, so
    // a stays in front as long as rewriting an equal key leaves the index alone.
    std::int32_t first = 0;
    DSADIX(t, k, JNONE, 1, first);
    EXPECT_EQ(first, a);
    // With sorting switched off for this key, the put of 1 does not move b ahead of a.
    DSSORT(t, k, JNONE, JSTOFF);
    std::int32_t one = 1;
    DSINT1(JPUT, t, b, k, one);
    DSADIX(t, k, JNONE, 1, first);
    EXPECT_EQ(first, a);
    // Reads the key straight from the record: position of the record plus the offset kept in the
    // field description. The value was stored even though the index order stayed as it was.
    EXPECT_EQ(Word(RecordPosition(b) + Word(FieldPosition(k, 2))), 1);
}

// The puts of records spread over more pages than the memory block holds, keys among them: which
// pages stay in memory after each put, and the model file closed at the end, are those of the same
// puts with the record's page stamped again once per field put, as a stamp after each field did.
TEST(FieldAccessPages, APutLeavesThePagesInMemoryAsAStampAfterEachFieldWould) {
    TempDir dir;
    // What one run leaves behind for comparison: the page frames after each put and the bytes of
    // the closed file.
    struct Run {
        std::vector<std::vector<std::int32_t>> mapped;  // after each put: the frame of every page
        std::vector<unsigned char> file;
    };
    // Does the whole sequence on a fresh model. The two runs differ in nothing but the extra
    // stamps and the file name, so a difference in the results comes from the stamping.
    auto run = [&](bool stampPerField, const std::string& name) {
        Run out;
        // The block is kept small, so that 900 records, each with an array of 80 addresses and a
        // text of 72 characters, overflow it.
        testing::OpenModel(3, 10 * 4096, 64 * 4096, name);
        const std::int32_t t = Table("JT");
        const std::int32_t nam = Field("JT.NAM", JCKEY, JNONE, 8, 4);
        const std::int32_t num = Field("JT.INT", JIKEY, JNONE, JNONE, 4);
        const std::int32_t txt = Field("JT.TXT", JCVAF, JNONE, 72);
        const std::int32_t key = Field("JT.KEY", JIVAR);
        const std::int32_t mem = Field("JT.MEM", JAARF, 80);
        Table("END");
        std::vector<std::int32_t> records;
        for (int r = 0; r < 900; ++r) records.push_back(NewRecord(t));
        // The fixed seed gives both runs the same choice of records; a seed that varied would make
        // the comparison meaningless.
        std::mt19937 random(7);
        std::array<std::int32_t, 80> list{};
        for (int step = 0; step < 4000; ++step) {
            const auto r = static_cast<std::size_t>(random() % records.size());
            const std::int32_t a = records[r];
            std::int32_t fields = 0;
            switch (step % 4) {
                case 0: {
                    // The key changes with step % 3, from 1 up to 902 over the records, so a put
                    // often alters it and the index has to be updated, which touches further
                    // pages.
                    std::string n = testing::Text(std::to_string(900 - static_cast<int>(r) + step % 3), 8);
                    std::string x = testing::Text("joint " + std::to_string(step), 72);
                    std::int32_t l8 = 8, l72 = 72;
                    DSCHR2(JPUT, t, a, nam, n, l8, txt, x, l72);
                    fields = 2;
                    break;
                }
                case 1: {
                    std::int32_t i = static_cast<std::int32_t>(r) * 2 + step % 5, k = step;
                    DSINT2(JPUT, t, a, num, i, key, k);
                    fields = 2;
                    break;
                }
                default: {
                    std::int32_t n = 80, stored = 0;
                    // Reads the list before putting it back, so that only one of the 80 elements
                    // changes and the step also brings the page in through a get.
                    DSIAR1(JGET, t, a, mem, list, n, stored);
                    list[static_cast<std::size_t>(step % 80)] = step;
                    // The same n serves as the number of elements supplied and as the length to
                    // store, both 80.
                    DSIAR1(JPUT, t, a, mem, list, n, n);
                    // fields repeats how many fields the step put; it must be kept in step with
                    // the call above it, since it sets the number of extra stamps.
                    fields = 1;
                    break;
                }
            }
            // In the plain run the condition is false from the start. In the other run the
            // record's page is stamped once more per field, so a two-field put gets two extra
            // stamps.
            for (std::int32_t f = 0; stampPerField && f < fields; ++f) DSPAGE(JPDT, a);
            std::vector<std::int32_t> frames;
            // Records the frame of every current page, so a different choice of page to evict
            // shows up at the put where it happens.
            for (std::int32_t v = 0; v < CurrentPageCount(); ++v) frames.push_back(Word(MemoryPositionPosition(v)));
            out.mapped.push_back(std::move(frames));
        }
        // The file is read only after the model is closed, when the changed pages have been
        // written.
        testing::CloseModel();
        out.file = testing::ReadBytes(name);
        return out;
    };
    const Run once = run(false, "ONCE.MOD");
    const Run each = run(true, "EACH.MOD");
    // The loop below indexes both runs with one counter, so equal lengths have to be settled
    // first.
    ASSERT_EQ(once.mapped.size(), each.mapped.size());
    std::size_t evictions = 0;
    for (std::size_t s = 0; s < once.mapped.size(); ++s) {
        ASSERT_EQ(once.mapped[s], each.mapped[s]) << "after put " << s;
        // Counts puts after which the page frames differ from the put before; a put that moves
        // several pages still adds one.
        if (s > 0 && once.mapped[s] != once.mapped[s - 1]) ++evictions;
    }
    EXPECT_GT(evictions, 100U) << "the puts must make the block evict pages";
    // Equal frames alone would not prove equal content, so the closed files are compared byte for
    // byte as well.
    EXPECT_EQ(once.file, each.file);
}

TEST_F(FieldAccessTest, DirectPositionsSpanEachFixedFieldBySize) {
    const std::int32_t t = Table("POS");
    // One field to describe: its kind, number of elements and text length, with JNONE where the
    // kind has no such measure.
    struct Kind {
        std::int32_t kind, lafld, lsfld;
    };
    const std::vector<Kind> kinds = {
        {JIVAR, JNONE, JNONE}, {JIARF, 4, JNONE},     {JAVAR, JNONE, JNONE}, {JAARF, 3, JNONE}, {JRVAR, JNONE, JNONE},
        {JRARF, 5, JNONE},     {JDVAR, JNONE, JNONE}, {JDARF, 3, JNONE},     {JCVAF, JNONE, 5}, {JCAFF, 3, 6},
        {JCVAF, JNONE, 9},     {JIKEY, JNONE, JNONE}, {JIAKY, 3, JNONE},     {JIAK2, 2, JNONE}, {JAKEY, JNONE, JNONE},
        {JAAKY, 4, JNONE},     {JAAK2, 2, JNONE},     {JCKEY, JNONE, 7}};
    std::vector<std::int32_t> fields;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Key kinds get a fifth argument of 5, the others JNONE.
        fields.push_back(Field("POS.F" + std::to_string(i), kinds[i].kind, kinds[i].lafld, kinds[i].lsfld,
                               IsKeyKind(kinds[i].kind) ? 5 : JNONE));
    }
    Table("END");
    const std::int32_t a = NewRecord(t);
    const std::int64_t c = RecordPosition(a);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::int64_t first = 0, last = 0;
        DSFLDA(t, a, fields[i], first, last);
        std::int32_t element = 0, size = 0;
        ASSERT_TRUE(FieldSize(kinds[i].kind, kinds[i].lafld, kinds[i].lsfld, element, size));
        // Positions count in elements of the kind, so the span is the field's size divided by the
        // element size.
        EXPECT_EQ(last - first + 1, size / element) << kinds[i].kind;
        const std::int32_t offset = Word(FieldPosition(fields[i], 2));
        // Fields with 8-byte elements are addressed in units of two words. A record at word 4097
        // begins at double (4097 - 1) / 2 + 1 = 2049, and the field's offset counts in doubles
        // from there. Other fields simply add their offset in words.
        EXPECT_EQ(first, element == 8 ? (c - 1) / 2 + 1 + offset : c + offset);
    }
    // A 5-character text spans two words.
    std::int64_t first = 0, last = 0;
    DSFLDA(t, a, fields[8], first, last);
    // fields[8] is the text of five characters. Four fit in a word, so the fifth takes a second
    // word and last is one past first.
    EXPECT_EQ(last - first, 1);
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    DSFLDL(t, a, fields[0], n1, n2, l1, l2);
    // A plain integer has neither an array length nor a text length, and both pairs come back as
    // JNONE.
    EXPECT_EQ((std::array<std::int32_t, 4>{n1, n2, l1, l2}), (std::array<std::int32_t, 4>{JNONE, JNONE, JNONE, JNONE}));
    DSFLDL(t, a, fields[9], n1, n2, l1, l2);
    // fields[9] has three texts of six characters. For a fixed field the two array lengths agree,
    // as do the two text lengths.
    EXPECT_EQ((std::array<std::int32_t, 4>{n1, n2, l1, l2}), (std::array<std::int32_t, 4>{3, 3, 6, 6}));
}

TEST_F(FieldAccessTest, EmptyVariableTextSpansOneWord) {
    const std::int32_t t = Table("EV");
    const std::int32_t f = Field("EV.T", JCVAV);
    const std::int32_t k = Field("EV.K", JIKEY, JNONE, JNONE, 3);
    Table("END");
    const std::array<std::int32_t, 1> ids = {f};
    // Asks for a slot with no room at all, the smallest size a variable text can be given here.
    const std::array<std::int32_t, 1> sizes = {0};
    std::int32_t a = JNOADR, st = 0;
    DSRECV(t, 1, sizes, ids, a, st);
    std::int64_t first = 0, last = 0;
    DSFLDA(t, a, f, first, last);
    // Even then first and last are the same valid position, so the span is one word and not zero
    // or negative.
    EXPECT_EQ(first, last);
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    DSFLDL(t, a, k, n1, n2, l1, l2);
    // An integer key answers like a plain integer: being a key adds no lengths.
    EXPECT_EQ((std::array<std::int32_t, 4>{n1, n2, l1, l2}), (std::array<std::int32_t, 4>{JNONE, JNONE, JNONE, JNONE}));
}

TEST_F(FieldAccessTest, RemoveDirectionReadsAtLevelThree) {
    const std::int32_t t = Table("RM");
    const std::int32_t f = Field("RM.I", JIVAR);
    Table("END");
    const std::int32_t a = NewRecord(t);
    std::int32_t v = 31;
    DSINT1(JPUT, t, a, f, v);
    // Cleared so that the 31 can only come from the record: at this level the remove direction
    // behaves as a get.
    v = 0;
    DSINT1(JREM, t, a, f, v);
    EXPECT_EQ(v, 31);
}

TEST(FieldAccessLevels, AccessCountRisesOncePerCallAtLevelsFourAndFive) {
    TempDir dir;
    for (std::int32_t level : {3, 4, 5}) {
        testing::OpenModel(level);
        Harness h;
        h.t = Table("CNT");
        for (std::size_t k = 0; k < 6; ++k) h.fi[k] = Field("CNT.I" + std::to_string(k), JIVAR);
        Table("END");
        h.a = NewRecord(h.t);
        // The counter is read before the call and only the difference is tested, so accesses
        // counted earlier do not matter.
        const std::int32_t before = Word(TableStatePosition(h.t, 6));
        DSINT6(JGET, h.t, h.a, h.fi[0], h.iv[0], h.fi[1], h.iv[1], h.fi[2], h.iv[2], h.fi[3], h.iv[3], h.fi[4], h.iv[4],
               h.fi[5], h.iv[5]);
        // Six fields in a single call raise the counter by 1, not by 6; at level 3 it stays put.
        EXPECT_EQ(Word(TableStatePosition(h.t, 6)) - before, level >= 4 ? 1 : 0) << level;
    }
}

// The same fixture under another suite name: GoogleTest runs suites whose names end in DeathTest
// ahead of the others.
class FieldAccessDeathTest : public FieldAccessTest {};

// What each debug level switches on: the record check from level 2, the length checks from 3.
TEST(FieldAccessLevels, RecordAndLengthChecksByLevel) {
    // In this style the child starts the test program anew and runs this test again up to the
    // failing statement, so the set-up before it must give the same tables, fields and records
    // each time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    struct Row {
        std::int32_t level;
        bool recordCheck, lengthCheck;
    };
    for (const Row& row :
         {Row{1, false, false}, Row{2, true, false}, Row{3, true, true}, Row{4, true, true}, Row{5, true, true}}) {
        testing::OpenModel(row.level);
        const std::int32_t t = Table("LV");
        const std::int32_t f = Field("LV.A", JIARF, 2);
        Table("END");
        const std::int32_t a = NewRecord(t);
        const std::int32_t b = NewRecord(t);
        std::int32_t st = 0;
        // Record b is deleted to provoke the record check, and a stays intact so that the length
        // check is met on its own.
        DSRECD(t, b, st);
        std::array<std::int32_t, 3> v = {1, 2, 3};
        auto deleted = [&] {
            testing::MessagesToStderr();
            std::int32_t n2 = 0;
            DSIAR1(JGET, t, b, f, v, 3, n2);
            // Reached only when the access came back. Status 0 therefore means that no check
            // stopped it, and status 1 that the error report did.
            std::_Exit(0);
        };
        auto tooMany = [&] {
            testing::MessagesToStderr();
            // The field holds two elements, and three are both supplied and declared.
            std::int32_t n2 = 3;
            DSIAR1(JPUT, t, a, f, v, 3, n2);
            std::_Exit(0);
        };
        EXPECT_EXIT(deleted(), ::testing::ExitedWithCode(row.recordCheck ? 1 : 0), "") << row.level;
        EXPECT_EXIT(tooMany(), ::testing::ExitedWithCode(row.lengthCheck ? 1 : 0), "") << row.level;
        if (!row.lengthCheck) {
            // Without the check the count is cut to the field's room: nothing lands past it.
            std::int32_t n2 = 3;
            DSIAR1(JPUT, t, a, f, v, 3, n2);
            std::array<std::int32_t, 3> back{};
            DSIAR1(JGET, t, a, f, back, 3, n2);
            EXPECT_EQ(n2, 2);
            // The put stored 1 and 2 and cut the length to 2. The third place keeps its zero
            // because the get returns only two elements.
            EXPECT_EQ(back, (std::array<std::int32_t, 3>{1, 2, 0}));
        }
    }
}

TEST_F(FieldAccessDeathTest, LengthChecksAtLevelThree) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t t = Table("LC");
    const std::int32_t arr = Field("LC.A", JIARF, 4);
    const std::int32_t txt = Field("LC.T", JCVAF, JNONE, 6);
    Table("END");
    const std::int32_t a = NewRecord(t);
    auto tooMany = [&] {
        // EXPECT_EXIT matches its pattern against the child's stderr, so the reports have to be
        // sent there for their text to be tested.
        testing::MessagesToStderr();
        std::array<std::int32_t, 5> v{};
        std::int32_t n2 = 5;
        // No exit call follows: if the length check did not stop the program, the lambda would
        // return and EXPECT_EXIT would report that the statement failed to die.
        DSIAR1(JPUT, t, a, arr, v, 5, n2);
    };
    // In these patterns a blank followed by a plus matches one or more blanks, so the numbers are
    // found whatever width they are padded to.
    const std::string ids = "IDTAB = +" + std::to_string(t) + " and IDFLD = +";
    // The heading names DSXXXX rather than DSIAR1. The field at fault is identified by the table
    // and field ids in the last line of the report.
    EXPECT_EXIT(
        tooMany(), ::testing::ExitedWithCode(1),
        "PROGRAMMING ERROR detected in DSXXXX\n *Illegal array length\n *Input length = +5 is out of range 1 to "
        "+4\n *" +
            ids + std::to_string(arr) + "\n");
    auto tooLong = [&] {
        testing::MessagesToStderr();
        std::string s = "ABCDEFG";
        std::int32_t len = 7;
        // Seven characters for a field of six; the limit in the message is the field's text
        // length, just as it is the element count for the array above.
        DSCHR1(JPUT, t, a, txt, s, len);
    };
    EXPECT_EXIT(tooLong(), ::testing::ExitedWithCode(1),
                "Illegal character string length\n *Input length = +7 is out of range 1 to +6\n *" + ids +
                    std::to_string(txt) + "\n");
}

TEST_F(FieldAccessDeathTest, ChecksOfLevelFive) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fixture has opened a model already; this opens one again at level 5, where the further
    // argument checks apply.
    testing::OpenModel(5);
    const std::int32_t t = Table("L5");
    const std::int32_t arr = Field("L5.A", JIARF, 4);
    const std::int32_t dyn = Field("L5.D", JIARD, JNONE, JNONE, 10);
    Table("END");
    const std::int32_t a = NewRecord(t);
    std::array<std::int32_t, 4> v{};
    std::int32_t n2 = 0;
    // An insert through the four-field entry must pass even though three of its fields are
    // skipped. It runs in the test process itself, so a refusal would end the test program here.
    DSIAR4(JINS, t, a, arr, v, 4, n2, JNONE, v, 4, n2, JNONE, v, 4, n2, JNONE, v, 4, n2);
    auto insOnOne = [&] {
        testing::MessagesToStderr();
        DSIAR1(JINS, t, a, arr, v, 4, n2);
    };
    // The same direction is refused by the one-field entry. The report gives the entry by its
    // code, and 7 is DSIAR1.
    EXPECT_EXIT(insOnOne(), ::testing::ExitedWithCode(1), "Entry point +7\n *Illegal value of JXXX = +3\n");
    auto zero = [&] {
        testing::MessagesToStderr();
        std::int32_t x = 0;
        DSINT1(JGET, t, a, 0, x);
    };
    // Unlike JNONE, an id of 0 does not mean a skipped field and is checked against the range. The
    // upper bound in the message is 288, not the number of fields this table has.
    EXPECT_EXIT(zero(), ::testing::ExitedWithCode(1), "IDFLD = +0 is out of range 1 to +288\n");
    auto dynamic = [&] {
        testing::MessagesToStderr();
        // The field is an integer array too, but of the dynamic kind, which has an access class of
        // its own, so the integer-array entry rejects it.
        DSIAR1(JGET, t, a, dyn, v, 4, n2);
    };
    EXPECT_EXIT(
        dynamic(), ::testing::ExitedWithCode(1),
        "Argument of entry point = +7 is of wrong kind\n *IDFLD = +" + std::to_string(dyn) + " cannot be accessed\n");
}

TEST_F(FieldAccessDeathTest, DatabaseLevelDynamicKindHasNoPositions) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t t = Table("DL");
    const std::int32_t dyn = Field("DL.D", JIARD, JNONE, JNONE, 10);
    Table("END");
    const std::int32_t a = NewRecord(t);
    auto positions = [&] {
        testing::MessagesToStderr();
        std::int64_t first = 0, last = 0;
        // A dynamic array yields no first and last position, so the request stops the program
        // instead of returning a range.
        DSFLDA(t, a, dyn, first, last);
    };
    EXPECT_EXIT(positions(), ::testing::ExitedWithCode(1),
                "FIELD kind = +104 is not implemented\n *IDFLD = +" + std::to_string(dyn) + " cannot be accessed\n");
    auto lengths = [&] {
        testing::MessagesToStderr();
        std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
        DSFLDL(t, a, dyn, n1, n2, l1, l2);
    };
    // DSFLDL refuses the kind in the same way, so neither the positions nor the lengths of such a
    // field can be had from these two calls.
    EXPECT_EXIT(lengths(), ::testing::ExitedWithCode(1), "FIELD kind = +104 is not implemented");
}

TEST_F(FieldAccessDeathTest, SkippedFieldsStillCheckTheRecord) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t t = Table("DR");
    Field("DR.I", JIVAR);
    Table("END");
    const std::int32_t a = NewRecord(t);
    std::int32_t st = 0;
    // Deletes the only record, whose address is then used once more in the child.
    DSRECD(t, a, st);
    auto none = [&] {
        testing::MessagesToStderr();
        std::int32_t x = 0;
        // With the single field skipped there is nothing to move, yet the call must still fail:
        // the record check does not depend on a field being present.
        DSINT1(JGET, t, a, JNONE, x);
    };
    EXPECT_EXIT(none(), ::testing::ExitedWithCode(1), "Attempt to access deleted RECORD");
}

}  // namespace
}  // namespace kalbro::database
