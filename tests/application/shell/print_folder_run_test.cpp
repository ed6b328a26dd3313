// SET PRINT FILE through the built program: a folder that does not exist is refused when the
// command is given and the settings stay as they were; into a folder that exists the next PRINT
// writes the list file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

TEST(PrintFolder, AMissingFolderIsRefusedAtOnceAndAnExistingOneGetsTheListFile) {
    RunFolder run("print_folder");
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW", "EXIT\n").status, 0);
    std::string prefixBefore, destinationBefore;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        prefixBefore = model.Setting("FIL PRT PRFX");
        destinationBefore = std::to_string(model.IntegerSetting("PRINT DESTIN"));
    }

    const std::string missing = run.File("missing") + "/";
    const ProgramResult refused =
        RunCommands(run.Path(), "M", "OLD", "SET PRINT FILE LANDSCAPE 60 24 '" + missing + "' 'RUN1'\nEXIT\n");
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_TRUE(refused.Has("Folder " + missing + " does not exist")) << refused.out;
    EXPECT_FALSE(fs::exists(missing));
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("FIL PRT PRFX"), prefixBefore);
        EXPECT_EQ(std::to_string(model.IntegerSetting("PRINT DESTIN")), destinationBefore);
    }

    const std::string lists = run.File("lists") + "/";
    ASSERT_TRUE(fs::create_directories(lists));
    const ProgramResult written = RunCommands(
        run.Path(), "M", "OLD", "SET PRINT FILE LANDSCAPE 60 24 '" + lists + "' 'RUN1'\nPRINT SUPERELEMENT\nEXIT\n");
    EXPECT_EQ(written.status, 0) << written.out;
    EXPECT_NE(ReadFile(lists + "RUN1.LIS").find("Current super element is"), std::string::npos) << written.out;

    // The folder gone between SET PRINT and the print: the print names the file it cannot open
    // and the system's reason.
    const ProgramResult gone =
        RunCommands(run.Path(), "M", "OLD",
                    "SET PRINT FILE LANDSCAPE 60 24 '" + lists + "' 'RUN2'\n! rm -r lists\nPRINT SUPERELEMENT\nEXIT\n");
    EXPECT_FALSE(fs::exists(lists));
    EXPECT_TRUE(gone.Has(lists + "RUN2.LIS")) << gone.out;
    EXPECT_TRUE(gone.Has("cannot be")) << gone.out;
    EXPECT_TRUE(gone.Has("FILE NOT FOUND")) << gone.out;
    EXPECT_TRUE(gone.Has("Error during open of print file")) << gone.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
