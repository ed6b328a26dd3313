/*
 * Checks that the result directories made in a new database file are found again when that file is
 * closed and reopened as old. The fixture opens a fresh file on unit 9 and creates directories 1
 * and 2, and the test has the code under test make the rest. Fields are then looked up by name in
 * chosen directories, which shows which table each one holds. Each test process works in its own
 * temporary folder, named by its process id.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "application/shell/transfer/result_directories.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "fatigue/results/application_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {
namespace {

using namespace kalbro::database;

class ResultDirectories : public ::testing::Test {
protected:
    // Directories 1 and 2 must exist before a test starts, because the result directories are
    // expected from number 3 on.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kalbro_resdir_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        file_ = (dir_ / "R.MOD").string();
        support::MSGINI(0, 5, 2);
        Open(JNEW);
        for (std::int32_t d : {1, 2}) {
            std::array<char, 80> text{};
            text.fill(' ');
            std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456, st = 0;
            DSDIRO(9, d, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
            ASSERT_EQ(st, 0);
            DEDIDT(st);
            DSDIRU(9, d, 0, " ", st);
            DEDCID(st);
        }
    }
    void TearDown() override {
        Close();
        std::filesystem::remove_all(dir_);
    }
    // Shared by the first opening and the reopening. The file just opened also becomes the model
    // database unit, which Close sets back to 0.
    void Open(std::int32_t mode) {
        DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
        std::int32_t mxdir = 40, st = 0;
        DSDBFO(9, mode, file_, mxdir, st);
        ASSERT_EQ(st, 0);
        SetModelDatabaseUnit(9);
    }
    void Close() {
        std::int32_t st = 0;
        DSDBFS(0, 0, st);
        SetModelDatabaseUnit(0);
    }
    // True when the field is known by name in the given directory. The current directory stays
    // switched to that one afterwards.
    static bool Resolves(std::int32_t directory, const char* field) {
        std::int32_t st = 0;
        SETDIR(directory, st);
        std::int32_t idtab = 0, idfld = 0, kind = 0;
        DSIDNM(field, idtab, idfld, kind, st);
        return st == 0 && idfld > 0;
    }
    std::filesystem::path dir_;
    std::string file_;
};

TEST_F(ResultDirectories, CreatedThenFoundOldWithTheirTables) {
    std::int32_t st = 0;
    SETDIR(2, st);
    // Starts at a nonzero value, so a call that never sets its status fails the check.
    std::int32_t status = -5;
    KBDSRS("NEW", 2, status);
    ASSERT_EQ(status, 0);
    KBDMXX("NEW", status);
    ASSERT_EQ(status, 0);
    // Has to be read before the first Resolves call, which changes the current directory.
    std::int32_t current = 0;
    GETDIR(current);
    EXPECT_EQ(current, 2);  // the caller's directory is given back
    const auto& app = fatigue::TheApplicationState();
    // Eight consecutive directories, 3 to 10, come first; the component moment tables follow from
    // base 11 plus their offset. YZ0 has offset 13, so it is looked up in 11 + 13 = 24, and P32
    // with offset 20 in 31.
    EXPECT_EQ(app.resultDirectories[0], 3);
    EXPECT_EQ(app.resultDirectories[7], 10);
    EXPECT_EQ(app.longTermBase, 11);
    EXPECT_TRUE(Resolves(3, "FS1.SP1"));
    EXPECT_TRUE(Resolves(5, "PCS.PCS"));
    EXPECT_TRUE(Resolves(10, "MM4.MM4"));
    EXPECT_TRUE(Resolves(11, "STA.SMX"));
    EXPECT_TRUE(Resolves(12, "P10.P10"));
    EXPECT_TRUE(Resolves(24, "YZ0.YZ0"));  // component 7 (Szx)
    EXPECT_TRUE(Resolves(26, "ZX0.ZX0"));  // component 8 (Syz)
    EXPECT_TRUE(Resolves(31, "P32.P32"));
    EXPECT_FALSE(Resolves(3, "FS2.SP3"));  // one table per directory
    Close();

    Open(JOLD);
    for (std::int32_t d : {1, 2}) {
        std::array<char, 80> text{};
        text.fill(' ');
        std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456;
        DSDIRO(9, d, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0);
    }
    // Only directories 1 and 2 were reopened by the test; the others have to be found by these two
    // calls.
    KBDSRS("OLD", 2, status);
    EXPECT_EQ(status, 0);
    KBDMXX("OLD", status);
    EXPECT_EQ(status, 0);
    // ZX0 and ZX2 are neighbours: offsets 15 and 16 give directories 26 and 27, so an error of one
    // in the numbering shows here.
    EXPECT_TRUE(Resolves(26, "ZX0.ZX2") == false);
    EXPECT_TRUE(Resolves(27, "ZX2.ZX2"));
}

}  // namespace
}  // namespace kalbro::application
