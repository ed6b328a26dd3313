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

#include "application/application_start.h"
#include "application/model_initiation.h"
#include "application/registration.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "support/table_printer.h"
#include "ui/program_entry.h"

namespace kalbro::application {
namespace {

// The upper-folder routines a new model needs, as small fakes: the superelement table, no
// library tables, the model keys, and a display catalogue of one headless device.
void TestRsdsup(std::int32_t& status)
{
    environment::DefineTable("SUP", environment::kSuperelementTableText, environment::SuperelementFields(), status);
}
void TestRsdtab(std::int32_t& status) { status = 0; }
void TestRskeys(std::int32_t, std::int32_t& status)
{
    database::DADEIC("MULTIPLE BODY", 0, " ", status);
    database::DADETC("BODY NAME", "MODEL", " ", status);
}
void TestDwdevl(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
                std::int32_t, std::int32_t& count, std::int32_t& status)
{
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
std::int32_t TestDwinit() { return 0; }
std::int32_t TestDwndis(std::string_view, std::string_view) { return 0; }
void TestDwexit() {}

std::string Setting(const char* key)
{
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
void PrintThenExit(std::span<char> actionText, int& status)
{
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

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SetLineMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        dir = (std::filesystem::temp_directory_path() / ("kalbro_setrun_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir + "/lists");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Run(const std::vector<std::string>& arguments, const std::string& script, int expected)
    {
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

    bool Has(const std::string& text) const { return output.find(text) != std::string::npos; }

    std::string dir;
    std::string output;
};

TEST_F(SetLineMode, PrintDialogWithDestinationFileSendsTablesToTheListFile)
{
    // Destination, orientation, lines per page, lines per screen, prefix, name.
    const std::string prefix = dir + "/lists/";
    Run({"/NAME=SETRUN", "/STATUS=NEW"},
        "SET PRINT FILE LANDSCAPE 60 24 '" + prefix + "' 'SETRUN'\nEXIT\n", 0);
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
}

}  // namespace
}  // namespace kalbro::application
