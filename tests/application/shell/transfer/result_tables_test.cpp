/*
 * Checks the result table layout in three ways: as plain data, through the mapping from directory
 * offset to component moment table, and by defining the tables in a temporary database and looking
 * up their fields by name. A last test checks the order in which the superelement tables are
 * defined. The database tests follow one sequence: open the file, create a directory, start its
 * definitions, define tables, end the definitions, and only then look up names.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "application/shell/transfer/results_file_command.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "fatigue/results/result_tables.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {
namespace {

using namespace kalbro::database;

TEST(ResultTables, LayoutSelfChecks) {
    // Holds table and field names together, so a repeat is caught even when the two uses are in
    // different tables.
    std::set<std::string> names;
    std::size_t fields = 0;
    for (const ResultTable& t : ResultTables()) {
        EXPECT_LE(t.text.size(), 72u) << t.name;
        EXPECT_TRUE(names.insert(std::string(t.name)).second) << t.name;
        // The prefix compared below includes the dot, which tells apart tables whose names begin
        // alike: under DMD, a field DMDH.KEY would give "DMDH" instead of "DMD." and fail.
        for (const ResultTableField& f : t.fields) {
            ++fields;
            EXPECT_LE(f.text.size(), 72u) << f.name;
            EXPECT_LE(f.name.size(), 16u) << f.name;
            // Every field belongs to its table and is named once.
            EXPECT_EQ(f.name.substr(0, t.name.size() + 1), std::string(t.name) + ".") << f.name;
            EXPECT_TRUE(names.insert(std::string(f.name)).second) << f.name;
            // A text kind names its text length, an array of fixed length its count.
            if (f.kind == JCKEY || f.kind == JCVAF || f.kind == JCAFF || f.kind == JCAVF) {
                EXPECT_GT(f.lsfld, 0) << f.name;
            }
            // JCAFF stands in this list and in the one above, so a field of that kind needs both a
            // text length and a count.
            if (f.kind == JIARF || f.kind == JRARF || f.kind == JDARF || f.kind == JAARF || f.kind == JIAKY ||
                f.kind == JCAFF) {
                EXPECT_GT(f.lafld, 0) << f.name;
            }
            // The description ends with its kind in brackets where it names one.
            const std::size_t open = f.text.rfind('(');
            // The test for npos comes first, so back() is not reached on an empty text. A bracket
            // that doesn't begin with J is taken as ordinary wording and skipped.
            if (open != std::string_view::npos && f.text.back() == ')' && f.text.substr(open + 1, 1) == "J") {
                // Takes off both brackets: in "Name (JCKEY)" the size is 12 and open is 5, so 12 -
                // 5 - 2 = 5 characters remain, "JCKEY".
                const std::string_view bracket = f.text.substr(open + 1, f.text.size() - open - 2);
                EXPECT_TRUE(bracket == "JCKEY" || bracket == "JCVAF" || bracket == "JIVAR" || bracket == "JAARF" ||
                            bracket == "JIARV" || bracket == "JCAVF" || bracket == "JRARV" || bracket == "JIARF" ||
                            bracket == "JAVAR" || bracket == "JRARF" || bracket == "JRVAR" || bracket == "JIKEY" ||
                            bracket == "JDARF" || bracket == "JCAFF" || bracket == "JIARD" || bracket == "JIAKY" ||
                            bracket == "JRARD" || bracket == "JCARD")
                    << f.name;
            }
        }
    }
    // The terms add up to 180 fields over the whole layout, so adding or removing a field means
    // changing this sum too.
    EXPECT_EQ(fields, 17u + 22u + 25u + 9u + 33u + 10u + 4u + 3u + 3u + 6u + 3u + 3u + 6u + 7u + 4u + 4u + 16u + 5u);
    EXPECT_EQ(FindResultTable("LC_SBM")->text.size(), 32u);
    // The run record names the six spectrum kinds of a run, 20 characters each.
    for (const ResultTableField& f : FindResultTable("RUN")->fields) {
        if (f.name != "RUN.WSP") continue;
        EXPECT_EQ(f.lafld, 6);
        EXPECT_EQ(f.lsfld, 20);
    }
}

TEST(ResultTables, ComponentMomentTablesByDirectoryOffset) {
    struct Case {
        std::int32_t offset;
        const char* name;
        const char* moment;
        const char* component;
    };
    // Offsets run in pairs, the odd one for M0 and the even one for M2, so the component's place
    // is (offset - 1) / 2 counted from zero: 13 and 14 both give 6, the seventh component. Note
    // the crossing of names: YZ tables carry Szx and ZX tables carry Syz.
    const Case cases[] = {{1, "P10", "M0", "Sp1"},  {2, "P12", "M2", "Sp1"},  {13, "YZ0", "M0", "Szx"},
                          {14, "YZ2", "M2", "Szx"}, {15, "ZX0", "M0", "Syz"}, {16, "ZX2", "M2", "Syz"},
                          {20, "P32", "M2", "Sp3"}};
    for (const Case& c : cases) {
        std::string name, moment, component;
        ASSERT_TRUE(ComponentMomentTable(c.offset, name, moment, component)) << c.offset;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(moment, c.moment);
        EXPECT_EQ(component, c.component);
        // The table text fits its 72 characters.
        EXPECT_LE(("Spectral moment " + moment + " of stress component " + component + ". Table " + name).size(), 72u);
    }
    std::string n, m, c;
    // The offsets just outside the range are refused: 0 lies below the first, 1, and 21 above the
    // last, 20.
    EXPECT_FALSE(ComponentMomentTable(0, n, m, c));
    EXPECT_FALSE(ComponentMomentTable(21, n, m, c));
}

TEST(ResultTables, DefinedTablesResolveEveryFieldByName) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kalbro_tables_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    support::MSGINI(0, 5, 2);
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
    std::int32_t mxdir = 40, st = 0;
    DSDBFO(9, JNEW, (dir / "T.MOD").string(), mxdir, st);
    ASSERT_EQ(st, 0);
    SetModelDatabaseUnit(9);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456;
    DSDIRO(9, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    // The definers below run between these two calls and the closing DSDIRU and DEDCID; the
    // lookups by name come after that.
    DEDIDT(st);
    DEDYDT(st);
    KBTMEM(st);
    EXPECT_EQ(st, 0);
    KBTUSE(st);
    KBTHOT(st);
    KBTDMR();
    KBTDMD();
    KBTLTD(st);
    KBTFLO(st);
    KBTLCS(st);
    KBTRUN(st);
    KBTCTB(st);
    for (auto definer : {&KBDFS1, &KBDFS2, &KBDPCS, &KBDPDS, &KBDMM0, &KBDMM1, &KBDMM2, &KBDMM4, &KBDSTA}) {
        // Set to a nonzero value before each call, so a definer passes only if it sets the status
        // to 0 itself.
        st = 5;
        definer(st);
        EXPECT_EQ(st, 0);
    }
    // These tables are named by the caller and are checked by a list of their own further down,
    // apart from the loop over ResultTables().
    KBTCMM(33, 20, "YZ0", st);
    KBTCMM(40, 20, "P32", st);
    DSDIRU(9, 1, 0, " ", st);
    EXPECT_EQ(st, 0);
    DEDCID(st);
    EXPECT_EQ(st, 0);
    for (const ResultTable& t : ResultTables()) {
        for (const ResultTableField& f : t.fields) {
            std::int32_t idtab = 0, idfld = 0, kind = 0, s = 0;
            // The status and identifiers are new for each field, so one failed lookup can't affect
            // the check of the next.
            DSIDNM(f.name, idtab, idfld, kind, s);
            EXPECT_EQ(s, 0) << f.name;
            EXPECT_GT(idfld, 0) << f.name;
        }
    }
    for (const char* name : {"YZ0.IDT", "YZ0.FCC", "YZ0.NSZ", "YZ0.YZ0", "P32.P32"}) {
        std::int32_t idtab = 0, idfld = 0, kind = 0, s = 0;
        DSIDNM(name, idtab, idfld, kind, s);
        EXPECT_EQ(s, 0) << name;
    }
    std::int32_t idtab = 0, idfld = 0, kind = 0, s = 0;
    // A name that none of the definers made must give a nonzero status; otherwise the successful
    // lookups above would prove nothing.
    DSIDNM("MEM.SN2", idtab, idfld, kind, s);
    EXPECT_NE(s, 0);
    // The database is closed and its unit reset before the folder holding the file is removed.
    DSDBFS(0, 0, st);
    SetModelDatabaseUnit(0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kalbro::fatigue

namespace kalbro::application {
namespace {

using namespace kalbro::database;

// One KBTABT call has to define all the tables listed here, and the identifiers they receive show
// the order.
TEST(SuperelementTables, DefinedInTheOrderOfTheModelFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kalbro_setab_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    support::MSGINI(0, 5, 2);
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
    std::int32_t mxdir = 40, st = 0;
    DSDBFO(9, JNEW, (dir / "S.MOD").string(), mxdir, st);
    SetModelDatabaseUnit(9);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456;
    DSDIRO(9, 2, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    DEDIDT(st);
    DEDYDT(st);
    KBTABT(st);
    DSDIRU(9, 2, 0, " ", st);
    ASSERT_EQ(st, 0);
    DEDCID(st);
    // Table identifiers follow the order of definition.
    std::int32_t previous = 0;
    // One field per table is enough, since the lookup also returns the table's identifier. The
    // list itself is the expected order, so a table moved in the definition has to move here too.
    for (const char* field : {"MAT.NAM", "MEM.NAM", "JNT.NAM", "POS.VAL", "USE.INT", "HOT.NME", "WNL.NME", "RUN.NAM",
                              "LTD.NAM", "FLO.NAM", "LC_SBM.NUM", "DMR.NAM", "DMD.KEY", "DMDH.KEY"}) {
        std::int32_t idtab = 0, idfld = 0, kind = 0, s = 0;
        DSIDNM(field, idtab, idfld, kind, s);
        EXPECT_EQ(s, 0) << field;
        // Strictly greater, starting from 0: identifiers must be positive and rising, though gaps
        // are accepted. Identifiers 1, 2, 4 would pass, while 1, 3, 2 would fail at the third.
        EXPECT_GT(idtab, previous) << field;
        previous = idtab;
    }
    DSDBFS(0, 0, st);
    SetModelDatabaseUnit(0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kalbro::application
