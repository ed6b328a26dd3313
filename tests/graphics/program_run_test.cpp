// Whole line-mode runs of the program's start: the application's start-up wiring with the
// headless drawing module, the registration, model initiation and EXIT. Each run is a child
// process (the program ends by exiting) with standard input from a script.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "application/display/graphics_entries.h"
#include "ui/command_loop/program_entry.h"

namespace kalbro::graphics {
namespace {

// The response-statistics routines of a new model, as that folder defines them (the library
// tables are left out of this fixture).
void TestRsdsup(std::int32_t& status) {
    environment::DefineTable("SUP", environment::kSuperelementTableText, environment::SuperelementFields(), status);
}
void TestRsdtab(std::int32_t& status) { status = 0; }
void TestRskeys(std::int32_t, std::int32_t& status) {
    database::DADEIC("MULTIPLE BODY", 0, " ", status);
    database::DADETC("BODY NAME", "COMMON", " ", status);
}

// Global because the hook is a plain function pointer. Run sets it in the child only, so one run's
// failure point does not reach the next.
std::string g_failAt;
std::int32_t FailAt(std::string_view noted) { return noted == g_failAt ? -7 : 0; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A fast-style child is forked with dir already set. A child that started the test afresh
        // would name dir after its own process id and leave its output where the parent does not
        // look.
        GTEST_FLAG_SET(death_test_style, "fast");
        dir = (std::filesystem::temp_directory_path() / ("kalbro_run_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the program once in a child and keeps its standard output for Has. Files stay in dir
    // until TearDown, so a second Run in the same test finds the model of the first.
    void Run(const std::vector<std::string>& arguments, const std::string& script, int expected,
             const std::string& failAt = "") {
        const std::string in = dir + "/script.txt";
        const std::string out = dir + "/stdout.txt";
        // The unnamed stream closes at the end of this statement, so the script is written out
        // before the child opens it.
        std::ofstream(in) << script;
        std::vector<std::string> args{"kalbro", "-L"};
        for (const std::string& a : arguments) args.push_back(a);
        // The three test routines are set after FillGraphicsEntries and before KalbroStartServices
        // takes the entries. Exit codes 99, 98 and 97 mark a failed stdin, a failed stdout and a
        // return from KalbroMain. EXPECT_EXIT matches its pattern against standard error, so the
        // printed text is checked from the file instead.
        EXPECT_EXIT(
            {
                if (std::freopen(in.c_str(), "r", stdin) == nullptr) std::_Exit(99);
                if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
                std::filesystem::current_path(dir);
                application::UpperFolderEntries upper;
                application::FillGraphicsEntries(upper);
                upper.RSDSUP = &TestRsdsup;
                upper.RSDTAB = &TestRsdtab;
                upper.RSKEYS = &TestRskeys;
                application::KalbroStartServices(upper);
                g_failAt = failAt;
                application::SetInitiationFailureHook(&FailAt);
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

TEST_F(ProgramRun, NewModelThenExitThenReopen) {
    Run({"/NAME=DEMO", "/STATUS=NEW"}, "EXIT\n", 0);
    EXPECT_TRUE(Has("Initialization completed correctly")) << output;
    EXPECT_TRUE(Has("Current Graphics Device : DUMMY")) << output;
    EXPECT_TRUE(Has("Your KALBRO session is terminated")) << output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/DEMO.MOD"));

    // Needs the DEMO.MOD left by the first run. Since output now holds this run alone, the missing
    // initiation message is checked against the reopening only.
    Run({"/NAME=DEMO", "/STATUS=OLD"}, "EXIT\n", 0);
    EXPECT_TRUE(Has("Accsessing an OLD database..... Please wait")) << output;
    EXPECT_TRUE(Has("This database contains no superelements")) << output;
    EXPECT_FALSE(Has("Initialization completed correctly"));
    EXPECT_TRUE(Has("Your KALBRO session is terminated")) << output;
}

TEST_F(ProgramRun, AFailedInitiationEndsWithStatusOne) {
    // The hook answers -7 for DSDBFO and 0 for other names; the initiation reports that status and
    // the program ends with 1.
    Run({"/NAME=BAD", "/STATUS=NEW"}, "EXIT\n", 1, "DSDBFO");
    EXPECT_TRUE(Has("S/R KBINIT, Call to DSDBFO, Status =    -7")) << output;
}

}  // namespace
}  // namespace kalbro::graphics
