// The SET command in a whole line-mode run: a command file accepts the Print dialog of the Set
// menu with the destination File, a table printed afterwards in the same run goes to the list
// file named by the dialog's prefix and name, and the model keeps the print destination. Each run
// is a child process (the program ends by exiting) with standard input from a script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "application/shell/registration.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "support/tables/table_printer.h"
#include "ui/command_loop/program_entry.h"

namespace kalbro::application {
namespace {

// The upper-folder routines a new model needs, as small fakes: the superelement table, no
// library tables, the model keys, and a display catalogue of one headless device.
void TestRsdsup(std::int32_t& status) {
    environment::DefineTable("SUP", environment::kSuperelementTableText, environment::SuperelementFields(), status);
}
void TestRsdtab(std::int32_t& status) { status = 0; }
void TestRskeys(std::int32_t, std::int32_t& status) {
    database::DADEIC("MULTIPLE BODY", 0, " ", status);
    database::DADETC("BODY NAME", "MODEL", " ", status);
}
void TestDwdevl(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
                std::int32_t, std::int32_t& count, std::int32_t& status) {
    count = 0;
    status = 0;
    if (request == "HARDCOPY-LIST" || request == "HARDCOPY-DEFAULT") {
        status = -2;
        return;
    }
    std::fill(names.begin(), names.begin() + nameLength, ' ');
    std::copy_n("DUMMY", 5, names.begin());
    numbers[0] = 1;
    count = 1;
}
void TestDwinit(std::string_view, std::string_view, std::string_view, std::int32_t, std::int32_t& status) {
    status = 0;
}
void TestDwndis(std::string_view, std::string_view, std::int32_t& status) { status = 0; }
void TestDwexit() {}

std::string Setting(const char* key) {
    std::array<char, 256> text{};
    text.fill(' ');
    database::DAGETC(key, text);
    std::string s(text.data(), text.size());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The exit of the run: before the program's own exit, a small table is printed through the
// table printer wherever the run's print destination sends it, and the print settings as the
// model holds them are written to standard output.
void PrintThenExit(std::span<char> actionText, int& status) {
    std::int32_t destination = 0, printStatus = 0;
    database::DAGEIC("PRINT DESTIN", destination);
    database::DAGEIC("FIL PRT STAT", printStatus);
    std::printf("AT EXIT PRINT DESTIN=%d FIL PRT STAT=%d PRFX=[%s] NAME=[%s]\n", destination, printStatus,
                Setting("FIL PRT PRFX").c_str(), Setting("FIL PRT NAME").c_str());
    std::int32_t s = 0, table = 0, exists = 0;
    support::PTDEFT("SETCHECK", 3, table, exists, s);
    support::PTTITL(table, "Table after the print set-up", s);
    support::PTBREC(table, s);
    support::PTDEFF(table, 1, 1, "Value", "", "I", s);
    support::PTEREC(table, s);
    support::PTENDT(table, s);
    support::PTOPEN("SETCHECK", table, s);
    support::PTPUTI(table, 1, 1, 4711, s);
    support::PTWREC(table, s);
    std::printf("TABLE STATUS=%d\n", s);
    std::fflush(stdout);
    KBEXIT(actionText, status);
}

// Opens the model file left by a run without the program's start (so that no setting is reset to
// its default) and writes the stored print settings to standard output.
void ShowStoredPrintSettings(const std::string& modelFile) {
    constexpr std::int32_t unit = 9;
    database::DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
    std::int32_t mxdir = 40, s = 0;
    database::DSDBFO(unit, database::JOLD, modelFile, mxdir, s);
    std::printf("OPEN STATUS=%d\n", s);
    std::string text(80, ' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456;
    database::DSDIRO(unit, 1, database::JOLDRW, 0, database::JCOMON, text, mxtab, mxfld, msdir, s);
    std::printf("DIRECTORY STATUS=%d\n", s);
    database::DEDIDT(s);
    database::DEDYDT(s);
    database::SetModelDatabaseUnit(unit);
    std::int32_t directory = 1;
    database::DASDIR("INSTALL", directory);
    std::int32_t destination = 0;
    database::DAGEIC("PRINT DESTIN", destination);
    std::printf("STORED PRINT DESTIN=%d PRFX=[%s] NAME=[%s]\n", destination, Setting("FIL PRT PRFX").c_str(),
                Setting("FIL PRT NAME").c_str());
    std::fflush(stdout);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SetLineMode : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        dir = (std::filesystem::temp_directory_path() / ("kalbro_setrun_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir + "/lists");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Run(const std::vector<std::string>& arguments, const std::string& script, int expected) {
        const std::string in = dir + "/script.txt";
        const std::string out = dir + "/stdout.txt";
        std::ofstream(in) << script;
        std::vector<std::string> args{"kalbro", "-L"};
        for (const std::string& a : arguments) args.push_back(a);
        EXPECT_EXIT(
            {
                if (std::freopen(in.c_str(), "r", stdin) == nullptr) std::_Exit(99);
                if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
                std::filesystem::current_path(dir);
                UpperFolderEntries upper;
                upper.DWDEVL = &TestDwdevl;
                upper.DWINIT = &TestDwinit;
                upper.DWNDIS = &TestDwndis;
                upper.DWEXIT = &TestDwexit;
                upper.RSDSUP = &TestRsdsup;
                upper.RSDTAB = &TestRsdtab;
                upper.RSKEYS = &TestRskeys;
                SetCommandRoutine("KBEXIT", &PrintThenExit);
                KalbroStartServices(upper);
                std::vector<char*> argv;
                for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
                argv.push_back(nullptr);
                ui::KalbroMain(static_cast<int>(args.size()), argv.data());
                std::_Exit(97);
            },
            ::testing::ExitedWithCode(expected), "");
        output = ReadAll(out);
    }

    // The stored settings of the model file, read in a child process of its own.
    std::string Stored(const std::string& modelFile) {
        const std::string out = dir + "/stored.txt";
        EXPECT_EXIT(
            {
                if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
                ShowStoredPrintSettings(modelFile);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        return ReadAll(out);
    }

    bool Has(const std::string& text) const { return output.find(text) != std::string::npos; }

    std::string dir;
    std::string output;
};

TEST_F(SetLineMode, PrintDialogWithDestinationFileSendsTablesToTheListFile) {
    // Destination, orientation, lines per page, lines per screen, prefix, name.
    const std::string prefix = dir + "/lists/";
    Run({"/NAME=SETRUN", "/STATUS=NEW"}, "SET PRINT FILE LANDSCAPE 60 24 '" + prefix + "' 'SETRUN'\nEXIT\n", 0);
    EXPECT_TRUE(Has("Initialization completed correctly")) << output;
    EXPECT_TRUE(Has("AT EXIT PRINT DESTIN=2 FIL PRT STAT=")) << output;
    EXPECT_FALSE(Has("FIL PRT STAT=0 ")) << output;
    EXPECT_TRUE(Has("PRFX=[" + prefix + "] NAME=[SETRUN]")) << output;
    EXPECT_TRUE(Has("TABLE STATUS=0")) << output;
    EXPECT_TRUE(Has("Your KALBRO session is terminated")) << output;
    // The table is in the list file (the table printer adds the list extension to the name),
    // not on the screen.
    const std::string list = ReadAll(prefix + "SETRUN.LIS");
    EXPECT_NE(list.find("4711"), std::string::npos) << list;
    EXPECT_NE(list.find("Table after the print set-up"), std::string::npos) << list;
    EXPECT_EQ(output.find("4711"), std::string::npos) << output;

    // After the run the model file holds the destination File and the names of the dialog.
    const std::string stored = Stored(dir + "/SETRUN.MOD");
    EXPECT_NE(stored.find("OPEN STATUS=0"), std::string::npos) << stored;
    EXPECT_NE(stored.find("STORED PRINT DESTIN=2 PRFX=[" + prefix + "] NAME=[SETRUN]"), std::string::npos) << stored;
}

TEST_F(SetLineMode, PrintDialogWithDestinationScreenLeavesNoListFile) {
    const std::string prefix = dir + "/lists/";
    Run({"/NAME=SCRRUN", "/STATUS=NEW"}, "SET PRINT SCREEN PORTRAIT 60 40 '" + prefix + "' 'SCRRUN'\nEXIT\n", 0);
    EXPECT_TRUE(Has("AT EXIT PRINT DESTIN=1 FIL PRT STAT=0 ")) << output;
    EXPECT_TRUE(Has("TABLE STATUS=0")) << output;
    // The table is on the screen and no list file was made.
    EXPECT_NE(output.find("4711"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(prefix + "SCRRUN.LIS"));
    const std::string stored = Stored(dir + "/SCRRUN.MOD");
    EXPECT_NE(stored.find("STORED PRINT DESTIN=1 "), std::string::npos) << stored;
}

}  // namespace
}  // namespace kalbro::application
