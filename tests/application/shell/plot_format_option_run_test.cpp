// /PLOT-FORMAT= on the command line: a format the program offers becomes the model's plot device
// (PLOT writes that kind of file, in this session and the next); one it does not offer is refused
// at start with the formats it does offer, exit status 1, and no model or plot file is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlot = "DISPLAY SN-CURVE NAME ( HWQ2010_D-AIR ) ;\nPLOT\nEXIT\n";

TEST(PlotFormatOption, AFormatOfferedIsThePlotDeviceOfTheModel) {
    struct Case {
        std::string format, file;
    };
    for (const Case& c : std::vector<Case>{{"POSTSCRIPT", "M.PS"}, {"svg", "M.svg"}, {"HPGL-2", "M.HPG2"}}) {
        SCOPED_TRACE(c.format);
        RunFolder run("plotformat");
        ASSERT_TRUE(WriteFile(run.File("plot.jnl"), kPlot));
        const ProgramResult r =
            RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", "/PLOT-FORMAT=" + c.format, "/COMMAND-FILE=plot.jnl"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(fs::exists(run.File(c.file))) << r.out;
        EXPECT_FALSE(fs::exists(run.File("M.PLO"))) << r.out;
        // The model keeps it: the next session plots the same kind without the option.
        fs::remove(run.File(c.file));
        const ProgramResult again = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=plot.jnl"});
        ASSERT_EQ(again.status, 0) << again.out;
        EXPECT_TRUE(fs::exists(run.File(c.file))) << again.out;
    }
}

TEST(PlotFormatOption, AFormatNotOfferedIsRefusedAtStart) {
    RunFolder run("plotformatrefused");
    ASSERT_TRUE(WriteFile(run.File("plot.jnl"), kPlot));
    const ProgramResult r =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", "/PLOT-FORMAT=HPGL-7470", "/COMMAND-FILE=plot.jnl"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(r.Has("Plot format HPGL-7470 (/PLOT-FORMAT=) is not offered by this program.")) << r.out;
    EXPECT_TRUE(r.Has("Give one of: QUELM-NEUTRAL, POSTSCRIPT, HPGL-7550, HPGL-2, CGM-BINARY, SVG.")) << r.out;
    EXPECT_FALSE(fs::exists(run.File("M.MOD")));
    EXPECT_FALSE(fs::exists(run.File("M.PLO")));
    EXPECT_FALSE(fs::exists(run.File("M.HP74")));
}

}  // namespace
}  // namespace kalbro::application::program_test
