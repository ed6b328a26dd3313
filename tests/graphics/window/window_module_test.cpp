// The window module: the shipped program loads Qt only when graphics mode opens its display. A
// line-mode run loads none of Qt's libraries; a graphics-mode run (offscreen) loads the module
// from beside the program; a copy of the program without the module beside it says why and runs
// its command file in line mode. The loader's trace (LD_DEBUG=libs) shows what was loaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/program_run.h"
#include "graphics/window/window_module.h"

namespace kalbro::graphics::window {
namespace {

namespace pt = kalbro::application::program_test;

// The environment of the child runs of one test, put back afterwards.
class ChildEnvironment {
public:
    ChildEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value, 1);
    }
    ~ChildEnvironment() {
        if (had_)
            ::setenv(name_.c_str(), old_.c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

constexpr const char* kCommands = "EXIT\n";
constexpr const char* kLineModeNote = "Graphics mode is not available; the program runs in line mode.";

TEST(WindowModule, LineModeLoadsNoQtAndGraphicsModeLoadsTheModule) {
    pt::RunFolder folder("window_module");
    const ChildEnvironment trace("LD_DEBUG", "libs");
    const ChildEnvironment platform("QT_QPA_PLATFORM", "offscreen");
    pt::WriteFile(folder.File("commands.jnl"), kCommands);

    const pt::ProgramResult line =
        pt::RunProgram(folder.Path(), {"/NAME=LINE", "/STATUS=NEW", "/COMMAND-FILE=commands.jnl"});
    EXPECT_EQ(line.status, 0) << line.out;
    EXPECT_NE(line.err.find("calling init"), std::string::npos) << "the loader's trace is missing";
    EXPECT_EQ(line.err.find("libQt6"), std::string::npos) << "line mode loaded Qt";
    EXPECT_EQ(line.err.find(kWindowModuleFile), std::string::npos);

    const pt::ProgramResult windowed =
        pt::RunProgramAsGiven(folder.Path(), {"/NAME=WINDOWED", "/STATUS=NEW", "/COMMAND-FILE=commands.jnl"});
    EXPECT_EQ(windowed.status, 0) << windowed.out;
    EXPECT_NE(windowed.err.find(kWindowModuleFile), std::string::npos) << "graphics mode did not load the module";
    EXPECT_NE(windowed.err.find("libQt6Widgets"), std::string::npos);
    EXPECT_FALSE(windowed.Has(kLineModeNote)) << windowed.out;
    EXPECT_TRUE(std::filesystem::exists(folder.File("WINDOWED.MOD")));
}

TEST(WindowModule, WithoutTheModuleGraphicsModeSaysWhyAndRunsInLineMode) {
    pt::RunFolder folder("window_module_missing");
    const ChildEnvironment platform("QT_QPA_PLATFORM", "offscreen");
    const std::string copy = folder.File("kalbro");
    ASSERT_TRUE(pt::CopyFile(pt::ProgramPath(), copy));
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    pt::WriteFile(folder.File("commands.jnl"), kCommands);

    const pt::ProgramResult run =
        pt::RunProgramFile(copy, folder.Path(), {"/NAME=ALONE", "/STATUS=NEW", "/COMMAND-FILE=commands.jnl"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.err.find(std::string("the window module ") + folder.File(kWindowModuleFile) + " cannot be loaded"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.Has(kLineModeNote)) << run.out;
    // The command file ran in line mode and the model was made.
    EXPECT_TRUE(run.Has("Your KALBRO session is terminated")) << run.out;
    EXPECT_TRUE(std::filesystem::exists(folder.File("ALONE.MOD")));
}

}  // namespace
}  // namespace kalbro::graphics::window
