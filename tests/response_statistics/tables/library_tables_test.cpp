// The response-statistics library tables: the layouts' own consistency, and the tables as a new
// model's common directory holds them.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <sstream>

#include "database/database_records.h"
#include "database/model_database.h"
#include "response_statistics/tables/library_tables.h"
#include "rs_model_support.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

// The order in which the library tables are defined. It is checked twice, against the schema list
// and against the table names in a new model, so a new table has to be entered here at its place
// in both.
const std::vector<std::string> kOrder = {"BOD", "LTC", "LTD", "MAC", "MAD", "SPP", "RMP", "TIC", "TRC",
                                         "TRD", "2TC", "2TD", "WAC", "WAD", "FAC", "FAD", "SPD", "SPC"};

// The eighteen library tables, then the two directional-spectrum tables.
std::vector<environment::TableSchema> AllSchemas() {
    std::vector<environment::TableSchema> all(LibraryTableSchemas().begin(), LibraryTableSchemas().end());
    all.insert(all.end(), DirectionalSpectrumSchemas().begin(), DirectionalSpectrumSchemas().end());
    return all;
}

// Compares whole lists, so a missing, additional or moved table fails as well as a renamed one.
TEST(LibraryTableLayout, EighteenTablesInDefinitionOrder) {
    std::vector<std::string> names;
    for (const auto& t : LibraryTableSchemas()) names.emplace_back(t.name);
    EXPECT_EQ(names, kOrder);
    names.clear();
    for (const auto& t : DirectionalSpectrumSchemas()) names.emplace_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"DWC", "DWF"}));
}

// Checks the schema data without a model. Each field has to carry the parameters that go with its
// kind, and none that do not, because the same values are later compared with the database's own
// field dump.
TEST(LibraryTableLayout, NamesTextsAndParametersFollowTheFieldRule) {
    std::set<std::string> seen;
    int named = 0;
    for (const auto& t : AllSchemas()) {
        EXPECT_LE(t.text.size(), 72u) << t.name;
        // Relies on table names of three letters: the last three characters of the description
        // must be the name.
        EXPECT_EQ(t.text.substr(t.text.size() - 3), t.name) << "table text names its table";
        ASSERT_FALSE(t.fields.empty());
        for (std::size_t i = 0; i < t.fields.size(); ++i) {
            const auto& f = t.fields[i];
            const std::string name(f.name);
            SCOPED_TRACE(name);
            EXPECT_LE(f.name.size(), 16u);
            EXPECT_LE(f.text.size(), 72u);
            EXPECT_FALSE(f.text.empty());
            // A field name is its table's name, a dot and the field's own part, as in "FAC.TDM".
            EXPECT_EQ(name.substr(0, t.name.size() + 1), std::string(t.name) + ".");
            // The set covers all tables, and its final size is also the total field count checked
            // at the end.
            EXPECT_TRUE(seen.insert(name).second) << "field defined twice";
            const bool key = f.kind == JCKEY || f.kind == JIKEY;
            // A key comes first in its record, and a table has at most one.
            if (key) {
                EXPECT_EQ(i, 0u);
            }
            const bool dynamic = f.kind == JIARD || f.kind == JRARD || f.kind == JCARD;
            const bool fixedArray = f.kind == JIARF || f.kind == JRARF || f.kind == JCAFF;
            const bool text = f.kind == JCKEY || f.kind == JCVAF || f.kind == JCAFF;
            // An equality of two conditions, so it works both ways: a fixed array must have an
            // array length, and other kinds must not. The text length below follows the same
            // pattern, and a fixed text array needs both.
            EXPECT_EQ(f.lafld > 0, fixedArray);
            if (!fixedArray) {
                EXPECT_EQ(f.lafld, JNONE);
            }
            EXPECT_EQ(f.lsfld > 0, text);
            if (!text) {
                EXPECT_EQ(f.lsfld, JNONE);
            }
            if (f.kind == JCAFF || f.kind == JCVAF) {
                EXPECT_TRUE(f.lsfld == 72 || f.lsfld == 16);
            }
            // A description that names a kind names the field's own, but for the total damage
            // (a dynamic array described as a single real).
            const auto open = f.text.rfind("(J");
            if (open != std::string_view::npos && name != "FAC.TDM") {
                // Takes the word between the parentheses by dropping "(" and the closing
                // character. For "x (JRARD)" open is 2 and the size is 9, so 9 - 2 - 2 = 5
                // characters remain, "JRARD". The description must therefore end with the
                // parenthesis.
                const std::string kindName(f.text.substr(open + 1, f.text.size() - open - 2));
                std::int32_t value = 0;
                // Turns the kind's name into its number, so the wording of a description is tested
                // against the real kind.
                DSJVAL(kindName, value);
                EXPECT_EQ(value, f.kind) << kindName;
                ++named;
            }
            (void)dynamic;
        }
    }
    // Both totals guard the loop: 93 fields less the two exceptions gives 91. A description that
    // lost its kind would be skipped above without a failure and is noticed here through the
    // count.
    EXPECT_EQ(seen.size(), 93u);
    EXPECT_EQ(named, 91);  // all but FAC.TDM and WAC.OCC
}

// The field words of the database's field dump: KDFLD IOFLD IPFLD INFLD IDTBF LAFLD LSFLD IKTAB
// LBLCK, by field name.
std::map<std::string, std::vector<std::int32_t>> FieldWords() {
    // Parses the dump into nine numbers per field. In the order given above, index 0 is KDFLD, 5
    // is LAFLD, 6 is LSFLD, 7 is IKTAB and 8 is LBLCK.
    std::vector<std::string> lines;
    DumpSections(4, lines);
    std::map<std::string, std::vector<std::int32_t>> words;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        int id = 0;
        std::string name;
        // Lines that do not begin with a number and a name, such as headings, are passed over.
        if (!(in >> id >> name)) continue;
        std::vector<std::int32_t> w(9);
        bool ok = true;
        // Once a word fails to parse, ok stays false and the line is dropped. A field lost this
        // way is missing from the map, which the caller's count check reports.
        for (auto& v : w) ok = ok && static_cast<bool>(in >> v);
        if (ok) words[name] = w;
    }
    return words;
}

// Each test gets a fresh common directory, and no default settings are installed: the tables are
// there as soon as the directory is created.
class LibraryTablesInModel : public ::testing::Test {
protected:
    void SetUp() override { testing::CreateCommonDirectory(folder_.File("LIB.MOD")); }
    void TearDown() override { testing::CloseModel(); }
    testing::ScratchFolder folder_;
};

TEST_F(LibraryTablesInModel, CommonDirectoryHoldsThemAfterLstEmpty) {
    const std::vector<std::string> all = testing::TableNames();
    auto lst = std::find(all.begin(), all.end(), "LST");
    ASSERT_NE(lst, all.end());
    // The checks below reach lst + 21, so 22 entries are needed from "LST" on: itself, 18 library
    // tables, 2 directional-spectrum tables and "RES". Without this the iterators would run past
    // the end.
    ASSERT_GE(all.end() - lst, 22);
    EXPECT_EQ(std::vector<std::string>(lst + 1, lst + 19), kOrder);
    EXPECT_EQ(*(lst + 19), "DWC");
    EXPECT_EQ(*(lst + 20), "DWF");
    EXPECT_EQ(*(lst + 21), "RES");
    // The search stops at lst and returns it when nothing is found, so inequality means that "SUP"
    // stands before "LST".
    EXPECT_NE(std::find(all.begin(), lst, "SUP"), lst);
    std::vector<std::string> every = kOrder;
    every.insert(every.end(), {"DWC", "DWF"});
    for (const std::string& name : every) {
        std::int32_t t = 0, f = 0, k = 0, st = -1;
        DSIDNM(name, t, f, k, st);
        ASSERT_EQ(st, 0) << name;
        std::int32_t n = -1;
        DSNREC(t, n);
        // n starts at -1, so 0 is an answer from the database: the table exists and has no records
        // yet.
        EXPECT_EQ(n, 0) << name;
    }
}

// Compares each schema field with what the database holds. Dynamic arrays and other fields take
// different routes, because the name lookup returns a kind for the former and -1 for the latter.
TEST_F(LibraryTablesInModel, EveryFieldResolvesWithItsKindAndParameters) {
    const auto words = FieldWords();
    for (const auto& t : AllSchemas()) {
        std::int32_t table = 0, f = 0, k = 0, st = -1;
        DSIDNM(t.name, table, f, k, st);
        ASSERT_EQ(st, 0);
        for (const auto& field : t.fields) {
            const std::string name(field.name);
            SCOPED_TRACE(name);
            std::int32_t ft = 0, id = 0, kind = 0;
            st = -1;
            DSIDNM(name, ft, id, kind, st);
            ASSERT_EQ(st, 0);
            EXPECT_EQ(ft, table);
            const bool dynamic = field.kind == JIARD || field.kind == JRARD || field.kind == JCARD;
            if (dynamic) {
                EXPECT_EQ(kind, field.kind);
                // For a dynamic array the kind can also be had from the identifier, and both ways
                // must agree. The dump words are not consulted for these fields.
                EXPECT_EQ(DynamicKind(id), field.kind);
                continue;
            }
            EXPECT_EQ(kind, -1);
            // Fatal, because at() below would throw for a name that is not in the dump.
            ASSERT_TRUE(words.count(name));
            const auto& w = words.at(name);
            EXPECT_EQ(w[0], field.kind);
            EXPECT_EQ(w[5], field.lafld);
            EXPECT_EQ(w[6], field.lsfld);
            // Key fields have an index and a block length; the remaining fields have JNONE in both
            // places.
            if (field.kind == JCKEY || field.kind == JIKEY) {
                EXPECT_GT(w[7], 0) << "a key index of its own";
                EXPECT_EQ(w[8], 1000);
            } else {
                EXPECT_EQ(w[7], JNONE);
                EXPECT_EQ(w[8], JNONE);
            }
        }
    }
}

// Uses the total damage field as an array, although its description calls it a single real. The
// record has to exist before values can be appended to it.
TEST_F(LibraryTablesInModel, TotalDamageTakesSlicedAccess) {
    std::int32_t fac = 0, tdm = 0, kind = 0, st = -1;
    DSIDNM("FAC.TDM", fac, tdm, kind, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(kind, JRARD);
    std::int32_t record = 0;
    DEDYRN(fac, record, st);
    ASSERT_EQ(st, 0);
    std::vector<float> values = {1.5f, 2.5f, 3.5f, 4.5f};
    std::int32_t n = 4;
    DEDYAR(JAPP, fac, record, tdm, 1, n, values);
    std::vector<float> slice(2, 0.0f);
    n = 2;
    // Positions count from 1: starting at 2 with two values gives the second and third, 2.5 and
    // 3.5.
    DEDYAR(JGET, fac, record, tdm, 2, n, slice);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(slice, (std::vector<float>{2.5f, 3.5f}));
    std::int32_t count = 0;
    DEDYNE(fac, record, tdm, count);
    // Reading a slice leaves the stored length at four.
    EXPECT_EQ(count, 4);
}

TEST_F(LibraryTablesInModel, DirectionalSpectrumParametersTakeTheRoomOfTheirRecord) {
    std::int32_t dwc = 0, par = 0, kind = 0, st = -1;
    DSIDNM("DWC.PAR", dwc, par, kind, st);
    ASSERT_EQ(st, 0);
    // Parallel lists with one entry each: the field par is to get room for 5 values. The size is
    // fixed as the record is created, before anything is written.
    const std::array<std::int32_t, 1> size = {5}, field = {par};
    std::int32_t record = JNOADR;
    DEDYRV(dwc, 1, size, field, record, st);
    ASSERT_EQ(st, 0);
    std::vector<float> values = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    std::int32_t stored = 5;
    DSRAR1(JPUT, dwc, record, par, values, 5, stored);
    std::vector<float> back(5, 0.0f);
    // Starts at 0 so that the 5 checked below must come from the read.
    std::int32_t n = 0;
    DSRAR1(JGET, dwc, record, par, back, 5, n);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(back, values);
}

}  // namespace
}  // namespace kalbro::response_statistics
