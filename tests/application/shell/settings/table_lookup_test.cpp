/*
 * Builds a small model database in a temporary folder and checks how KBCADR turns a table code and
 * a key into a directory, a record and a status. SetUp defines SNC and MAT tables in directory 1
 * and MAT, MEM and JNT tables in directory 2, then adds records and keeps their addresses. The
 * table of cases compares those addresses with the answers of the lookup. Records go to the
 * directory opened last, so the order of the steps in SetUp matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "application/shell/settings/table_lookup.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/table_schemas.h"
#include "fatigue/results/result_tables.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

#include <initializer_list>
#include <vector>

namespace kalbro::application {
namespace {

using namespace kalbro::database;

// Resolves the field name to a table and a field, creates a record, writes the name and returns
// the record. No directory is passed, so the current one receives it. A vis other than 0 also goes
// to the table's VIS field; SetUp uses 1 for GONE, which the lookup must answer with -1.
std::int32_t AddNamed(const char* field, const std::string& name, std::int32_t vis = 0) {
    std::int32_t idtab = 0, idfld = 0, kind = 0, st = 0;
    DSIDNM(field, idtab, idfld, kind, st);
    std::int32_t record = JNOADR;
    // Tables with variable-length fields get their records with the sizes of those fields.
    auto withSizes = [&](std::initializer_list<const char*> names, std::int32_t size) {
        // The two lists run in parallel: sizes[i] belongs to the field ids[i].
        std::vector<std::int32_t> ids, sizes;
        for (const char* n : names) {
            std::int32_t t = 0, f = 0, k = 0;
            DSIDNM(n, t, f, k, st);
            ids.push_back(f);
            sizes.push_back(size);
        }
        DSRECV(idtab, static_cast<std::int32_t>(ids.size()), sizes, ids, record, st);
    };
    const std::string which(field);
    if (which == "JNT.NAM") {
        withSizes({"JNT.MEM", "JNT.ME2"}, 1);
    } else if (which == "MAT.NAM") {
        withSizes({"MAT.PRO"}, 1);
    } else if (which == "MEM.NAM") {
        withSizes({"MEM.CON", "MEM.SEC", "MEM.LEN", "MEM.MAT", "MEM.COS"}, 3);
    } else {
        DSRECN(idtab, record, st);
    }
    std::string value = name;
    std::int32_t len = static_cast<std::int32_t>(value.size());
    DSCHR1(JPUT, idtab, record, idfld, value, len);
    if (vis != 0) {
        // "MAT.NAM" gives "MAT" and so the field MAT.VIS. The next call overwrites idfld, so the
        // name must have been written before.
        const std::string table = std::string(field).substr(0, 3);
        DSIDNM(table + ".VIS", idtab, idfld, kind, st);
        DSINT1(JPUT, idtab, record, idfld, vis);
    }
    return record;
}

// Leaves the directory ready for table definitions; the caller adds its tables and then calls
// EndDefinitions.
void OpenDirectory(std::int32_t dir) {
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456, st = 0;
    DSDIRO(9, dir, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    DEDIDT(st);
    DEDYDT(st);
}

void EndDefinitions(std::int32_t dir) {
    std::int32_t st = 0;
    DSDIRU(9, dir, 0, " ", st);
    DEDCID(st);
}

class TableLookup : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kalbro_lookup_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        support::MSGINI(0, 5, 2);
        DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
        std::int32_t mxdir = 40, st = 0;
        DSDBFO(9, JNEW, (dir_ / "L.MOD").string(), mxdir, st);
        SetModelDatabaseUnit(9);
        OpenDirectory(1);
        environment::EFSSNC(st);
        environment::EFSMAT(st);
        EndDefinitions(1);
        AddNamed("SNC.NAM", "HWQC-I");
        matCommon_ = AddNamed("MAT.NAM", "STEEL");
        AddNamed("MAT.NAM", "GONE", 1);
        // Directory 2 gets a MAT table of its own, so a MAT key can be found in either directory.
        OpenDirectory(2);
        environment::EFSMAT(st);
        fatigue::KBTMEM(st);
        environment::EFSJNT(st);
        EndDefinitions(2);
        mem_ = AddNamed("MEM.NAM", "1001");
        jnt_ = AddNamed("JNT.NAM", "J7");
        matLocal_ = AddNamed("MAT.NAM", "LOCAL");
    }
    void TearDown() override {
        std::int32_t st = 0;
        DSDBFS(0, 0, st);
        SetModelDatabaseUnit(0);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::int32_t mem_ = 0, jnt_ = 0, matLocal_ = 0, matCommon_ = 0;
};

TEST_F(TableLookup, TableOfCases) {
    struct Case {
        std::int32_t current;
        const char* code;
        const char* key;
        std::int32_t directory;
        // Null where the exact address is not compared.
        std::int32_t* record;
        std::int32_t status;
    };
    std::int32_t none = JNOADR;
    const Case cases[] = {
        {2, "MEM", "1001", 2, &mem_, 0},
        {1, "MEM", "1001", 1, &none, -2},  // current directory only
        {2, "JNT", "J7", 2, &jnt_, 0},
        {2, "MAT", "LOCAL", 2, &matLocal_, 0},
        {2, "MAT", "STEEL", 1, &matCommon_, 0},  // then directory 1
        {2, "MAT", "GONE", 1, nullptr, -1},      // marked deleted
        {2, "MAT", "NOPE", 2, &none, -2},
        {2, "SNC", "HWQC-I", 1, nullptr, 0},  // directory 1 whichever is current
        {1, "SNC", "HWQC-I", 1, nullptr, 0},
        {2, "SEC", "S1", 2, &none, -2},      // no SEC table in the schema
        {2, "TYP", "1", 2, &none, -2},       // no key index on MEM.TYP
        {2, "MEMBER", "1001", 2, &mem_, 0},  // three characters count
    };
    for (const Case& c : cases) {
        std::int32_t st = 0;
        SETDIR(c.current, st);
        // No case expects -9, so an output the lookup leaves unset fails the checks.
        std::int32_t directory = -9, record = -9, status = -9;
        KBCADR(c.code, c.key, directory, record, status);
        EXPECT_EQ(status, c.status) << c.code << " " << c.key;
        EXPECT_EQ(directory, c.directory) << c.code << " " << c.key;
        if (c.record != nullptr) {
            EXPECT_EQ(record, *c.record) << c.code << " " << c.key;
        }
        // A deleted record still has an address: GONE answers -1 together with a positive record.
        if (c.status != -2) {
            EXPECT_GT(record, 0) << c.code << " " << c.key;
        }
        // For STEEL the answer lies in directory 1 while 2 is current; the lookup must leave 2
        // current.
        std::int32_t now = 0;
        GETDIR(now);
        EXPECT_EQ(now, c.current) << c.code << " " << c.key;
    }
}

TEST_F(TableLookup, AnUnknownCodeEndsTheProgram) {
    // In this style the child process starts the test program anew and runs SetUp again; the
    // process id in the folder name gives it a database file of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::int32_t directory = 0, record = 0, status = 0;
    EXPECT_EXIT(KBCADR("XYZ", "A", directory, record, status), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace kalbro::application
