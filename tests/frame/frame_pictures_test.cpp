// The frame model as a person sees it, on PostScript rendered by Ghostscript and compared with
// golden pictures: the fixture's shell and beams from the results file as a wireframe with element
// labels and with hidden surfaces, and three members as solids (a pipe, an I-section and an
// I-section tapering into a pipe) with the pipe also drawn deformed; and the frame of beams and a
// shell transferred by the program, and the demo model after its fatigue check, displayed and
// plotted through the program in line mode.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/plot_readers.h"
#include "common/png_pictures.h"
#include "common/program_run.h"
#include "frame/element_display.h"
#include "frame/member_display.h"
#include "frame_display_fixture.h"
#include "frame_model_file.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/kernel/kernel_services.h"
#include "support/messages/dates_host.h"
#include "support/text_handling.h"

namespace kalbro::frame::testing {
namespace {

namespace dw = graphics::drawing;

class FramePictures : public FrameDisplayTest {
protected:
    void SetUp() override {
        FrameDisplayTest::SetUp();
        std::tm fixed{};
        fixed.tm_year = 2026 - 1900;
        fixed.tm_mon = 5;
        fixed.tm_mday = 17;
        fixed.tm_hour = 9;
        fixed.tm_min = 30;
        fixed.tm_isdst = -1;
        support::SetFixedClock(std::mktime(&fixed));
        graphics::kernel::InstallKernelServices(graphics::kernel::KernelServices{});
        dw::Module() = dw::DrawingState{};
        graphics::drivers::InstallDriverEntries();
        std::int32_t status = 9;
        dw::DWINIT("KALBRO", "4.1-02", "QUELM PROG VERS DATE", 18, status);
        ASSERT_EQ(status, 0);
    }
    void TearDown() override {
        support::SetFixedClock(std::nullopt);
        FrameDisplayTest::TearDown();
    }
    // Draws into the 3-D display "FRAME" of the window on the PostScript device; the file is
    // rendered to `png`.
    template <typename Draw>
    void Picture(const std::string& name, std::array<float, 6> window, Draw draw, const std::string& png) {
        dw::Module().plotName = name;
        dw::Module().settings.plotColour = 1;
        std::int32_t st = 0;
        dw::DWNDIS("3D", "FRAME", st);
        dw::DWSWIN("3D", "FRAME", window, st);
        dw::DWSDEV(90, st);
        dw::DWBDRW(st);
        ASSERT_EQ(st, 0);
        dw::DWBDIS("3D", "FRAME", st);
        ASSERT_EQ(st, 0);
        draw();
        dw::DWEDIS(st);
        dw::DWEDRW(st);
        ASSERT_EQ(st, 0);
        dw::DWEXIT();
        const testing_support::ToolRun run = testing_support::RunTool(
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r40 -sOutputFile=" + png + " " + name + ".PS");
        ASSERT_EQ(run.status, 0) << run.err;
    }
    static std::string Golden(const std::string& name) { return std::string(KALBRO_TEST_DATA) + "/frame/" + name; }
};

TEST_F(FramePictures, ElementModelAsWireframeWithLabels) {
    KALBRO_NEED_TOOL("gs");
    Picture(
        "WIRE", {-1, 9, -1, 5, -1, 5},
        [] {
            std::int32_t status = 0;
            DSPHID("Wireframe", 1.0F, true, false, status);
        },
        "wire.png");
    testing_support::ExpectLikeGolden("wire.png", Golden("element_model_wireframe.png"));
}

TEST_F(FramePictures, ElementModelWithHiddenSurfaces) {
    KALBRO_NEED_TOOL("gs");
    Picture(
        "HIDDEN", {-1, 9, -1, 5, -1, 5},
        [] {
            std::int32_t status = 0;
            DSPHID("Hidden Surface", 1.0F, false, true, status);
        },
        "hidden.png");
    testing_support::ExpectLikeGolden("hidden.png", Golden("element_model_hidden.png"));
}

TEST_F(FramePictures, MembersAsSolidsOneDeformed) {
    KALBRO_NEED_TOOL("gs");
    const std::vector<std::string> colours = {"GREEN", "RED", "YELLOW", "ORANGE", "CYAN"};
    Picture(
        "SOLIDS", {-1, 9, -1, 5, -1, 5},
        [&] {
            for (const char* member : {"M1", "M2", "M6"}) {
                MemberDrawing drawing;
                drawing.kind = 2;
                drawing.colours = colours;
                std::int32_t status = 9;
                DSPMEM(Member(member), drawing, status);
                EXPECT_EQ(status, 0) << member;
            }
            // The pipe once more, deformed (scale 2) through 15 points an element.
            MemberDrawing deformed;
            deformed.kind = 2;
            deformed.colours = colours;
            deformed.shape = {4, loadCase};
            deformed.scale = {2.0F, 0.0F};
            std::int32_t status = 9;
            DSPMEM(Member("M1"), deformed, status);
            EXPECT_EQ(status, 0);
        },
        "solids.png");
    testing_support::ExpectLikeGolden("solids.png", Golden("members_as_solids.png"));
}

namespace pt = application::program_test;

// The superelement displayed in line mode with element numbers and plotted as WIREPLOT, then
// with hidden surfaces as HIDEPLOT, on model NAME of the folder; each page rendered and compared
// with its golden picture under tests/data/frame.
void ExpectPlotsLikeGolden(const pt::RunFolder& run, const std::string& name, const std::string& wireframe,
                           const std::string& hidden) {
    const pt::ProgramResult r = pt::RunCommands(run.Path(), name, "OLD",
                                                "SET PLOT COLOUR ON FORMAT POSTSCRIPT NAME WIREPLOT ;\n"
                                                "DISPLAY LABEL ELEMENT-NUMBERS ON ;\n"
                                                "DISPLAY SUPERELEMENT\n"
                                                "PLOT\n"
                                                "SET PLOT FORMAT POSTSCRIPT NAME HIDEPLOT ;\n"
                                                "DISPLAY LABEL ELEMENT-NUMBERS OFF ;\n"
                                                "DISPLAY PRESENTATION MODE HIDDEN-SURFACE ;\n"
                                                "DISPLAY SUPERELEMENT\n"
                                                "PLOT\n"
                                                "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const auto& [plotName, golden] : {std::pair{"WIREPLOT", wireframe}, std::pair{"HIDEPLOT", hidden}}) {
        SCOPED_TRACE(plotName);
        const std::string plot = run.File(std::string(plotName) + ".PS"),
                          png = run.File(std::string(plotName) + ".png");
        ASSERT_TRUE(std::filesystem::exists(plot)) << r.out;
        const testing_support::ToolRun gs = testing_support::RunTool(
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r40 -sOutputFile=" + png + " " + plot);
        ASSERT_EQ(gs.status, 0) << gs.err;
        // The head band holds the date: a little more room than the pictures drawn in the test.
        testing_support::ExpectLikeGolden(png, std::string(KALBRO_TEST_DATA) + "/frame/" + golden, 0.01, 64);
    }
}

TEST(FrameModelPlots, TheTransferredFrameIsDisplayedAndPlotted) {
    KALBRO_NEED_TOOL("gs");
    pt::RunFolder run("frame_plot");
    const std::string failed = PrepareFrameModel(run.Path(), "M");
    ASSERT_TRUE(failed.empty()) << failed;
    ExpectPlotsLikeGolden(run, "M", "frame_plot_wireframe.png", "frame_plot_hidden.png");
}

TEST(FrameModelPlots, TheDemoModelIsDisplayedAndPlottedAfterItsRun) {
    KALBRO_NEED_TOOL("gs");
    pt::RunFolder run("frame_demo_plot");
    ASSERT_TRUE(pt::CopyFile(pt::ExampleFile(), run.File("PANEL.VQN")));
    // The demo session up to its EXIT: the transfer, the environment and the fatigue check.
    std::string demo;
    for (const std::string& line : pt::Lines(pt::ReadFile(std::string(KALBRO_SOURCE_DIR) + "/examples/demo.jnl")))
        if (line != "EXIT") demo += line + "\n";
    const pt::ProgramResult made = pt::RunCommands(run.Path(), "DEMO", "NEW", demo + "EXIT\n");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    ExpectPlotsLikeGolden(run, "DEMO", "demo_plot_wireframe.png", "demo_plot_hidden.png");
}

}  // namespace
}  // namespace kalbro::frame::testing
