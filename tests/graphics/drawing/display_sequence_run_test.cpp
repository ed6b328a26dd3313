// Displays one after another in one line-mode session: a hidden-surface display leaves nothing
// behind, so that the wireframe display after it plots as the one before it did.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

// Runs the whole program on one model and plots it three times, changing only the presentation
// mode and the plot name between the plots. State left behind by the hidden-surface display would
// show as a difference between the first and the last plot.
TEST(DisplaySequenceRun, AWireframeDisplayAfterAHiddenOnePlotsAsBefore) {
    RunFolder run("display_sequence");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    const ProgramResult r = RunCommands(run.Path(), "SEQ", "NEW",
                                        "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                                        "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
                                        "SET PLOT FORMAT SVG NAME BEFORE ;\n"
                                        "DISPLAY SUPERELEMENT\n"
                                        "PLOT\n"
                                        "SET PLOT FORMAT SVG NAME HIDDEN ;\n"
                                        "DISPLAY PRESENTATION MODE HIDDEN-SURFACE ;\n"
                                        "DISPLAY SUPERELEMENT\n"
                                        "PLOT\n"
                                        "SET PLOT FORMAT SVG NAME AFTER ;\n"
                                        "DISPLAY PRESENTATION MODE WIREFRAME ;\n"
                                        "DISPLAY SUPERELEMENT\n"
                                        "PLOT\n"
                                        "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Shows that the hidden display really ran, without which the last comparison would prove
    // nothing.
    EXPECT_TRUE(r.Has("Hidden display created using")) << r.out;
    for (const char* plot : {"BEFORE.svg", "HIDDEN.svg", "AFTER.svg"})
        ASSERT_TRUE(std::filesystem::exists(run.File(plot))) << plot << "\n" << r.out;
    const std::string before = ReadFile(run.File("BEFORE.svg"));
    // The hidden plot has to differ, or the mode had no effect and equal wireframes would say
    // little.
    EXPECT_NE(before, ReadFile(run.File("HIDDEN.svg")));
    // The files are compared as whole texts, so nothing in a plot may depend on its file name or
    // on its place in the session.
    EXPECT_EQ(ReadFile(run.File("AFTER.svg")), before);
}

}  // namespace
}  // namespace kalbro::application::program_test
