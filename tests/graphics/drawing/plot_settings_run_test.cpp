// The plot settings as a user gives them in line mode: the format list offers exactly the plot
// devices of this machine (the neutral plot file, the hardcopy default, first), the chosen format and page size are stored, and both survive EXIT and
// a reopen; the start names the display device.
#include <gtest/gtest.h>

#include <string>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

TEST(PlotSettingsRun, TheChosenFormatAndPageSizeAreStoredAndKept) {
    struct Case {
        const char* format;
        const char* page;
        std::int32_t device;
        std::int32_t size;
    };
    for (const Case c : {Case{"POSTSCRIPT", "A4", 90, 4}, Case{"SVG", "A4", 95, 4}, Case{"HPGL-2", "A2", 93, 2}}) {
        SCOPED_TRACE(c.format);
        RunFolder run("plot_settings");
        const ProgramResult first =
            RunCommands(run.Path(), "PLOTS", "NEW",
                        std::string("SET PLOT OFF ?\n") + c.format + " " + c.page + " ' ' 'SNCURVES'\nEXIT\n");
        EXPECT_EQ(first.status, 0) << first.out << first.err;
        EXPECT_TRUE(first.Has("Current Graphics Device : DUMMY")) << first.out;
        EXPECT_TRUE(first.Has("     QUELM-NEUTRAL   POSTSCRIPT      HPGL-7550       HPGL-2")) << first.out;
        EXPECT_TRUE(first.Has("     CGM-BINARY      SVG")) << first.out;
        {
            ModelReader model;
            ASSERT_EQ(model.Open(run.File("PLOTS.MOD"), run.Path()), 0);
            EXPECT_EQ(model.IntegerSetting("PLOT DEVICE"), c.device);
            EXPECT_EQ(model.IntegerSetting("PLOT PAGE-SI"), c.size);
            EXPECT_EQ(model.Setting("FIL PLO NAME"), "SNCURVES");
        }
        // Reopened, the model keeps the choice.
        const ProgramResult second = RunCommands(run.Path(), "PLOTS", "OLD", "EXIT\n");
        EXPECT_EQ(second.status, 0) << second.out << second.err;
        EXPECT_TRUE(second.Has("Current Graphics Device : DUMMY"));
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("PLOTS.MOD"), run.Path()), 0);
        EXPECT_EQ(model.IntegerSetting("PLOT DEVICE"), c.device);
        EXPECT_EQ(model.IntegerSetting("PLOT PAGE-SI"), c.size);
    }
}

TEST(PlotSettingsRun, ANewModelPlotsToTheNeutralPlotFileDefault) {
    RunFolder run("plot_default");
    const ProgramResult r = RunCommands(run.Path(), "DEFAULTS", "NEW", "EXIT\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("DEFAULTS.MOD"), run.Path()), 0);
    EXPECT_EQ(model.IntegerSetting("DISP DEVICE"), 1);
    EXPECT_EQ(model.IntegerSetting("PLOT DEVICE"), 13);  // the neutral plot file, the hardcopy default
}

// The short form: the items not typed keep the values the model holds.
TEST(PlotSettingsRun, TheShortFormKeepsWhatIsNotTyped) {
    RunFolder run("plot_short");
    const ProgramResult r = RunCommands(run.Path(), "SHORT", "NEW",
                                        "SET PLOT PAGE-SIZE A3 ;\n"
                                        "SET PLOT FORMAT POSTSCRIPT NAME SNCURVES ;\n"
                                        "SET DISPLAY COLOUR OFF ;\n"
                                        "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("SHORT.MOD"), run.Path()), 0);
    EXPECT_EQ(model.IntegerSetting("PLOT DEVICE"), 90);
    EXPECT_EQ(model.IntegerSetting("PLOT PAGE-SI"), 3);
    EXPECT_EQ(model.Setting("FIL PLO NAME"), "SNCURVES");
    EXPECT_EQ(model.IntegerSetting("DISP DEVICE"), 1);
}

}  // namespace
}  // namespace kalbro::application::program_test
