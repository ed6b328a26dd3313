// The whole program in graphics mode, offscreen: DISPLAY SN-CURVE draws in the graphics area of
// the main window, the plot format WINDOWS-PRINTER with PLOT writes the picture as the first
// print file of the run folder, and EXIT ends with status 0. Both pictures are compared with
// golden pictures a person looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/plot_readers.h"
#include "common/program_run.h"
#include "golden_images.h"
#include "graphics/window/window_layer.h"
#include "ui/window/command_panel.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"
#include "ui/window/scripted_run.h"

namespace kalbro::graphics::window {
namespace {

namespace pt = kalbro::application::program_test;

TEST(GraphicsMode, DisplayDrawsInTheGraphicsAreaAndPlotPrints) {
    pt::RunFolder folder("graphics_mode");
    EXPECT_EXIT(
        {
            alarm(120);  // a run that hangs ends, and fails
            if (std::freopen(folder.File("out.txt").c_str(), "w", stdout) == nullptr) std::_Exit(98);
            ui::window::testing::RunScripted(
                folder.Path(), {"/NAME=GRW", "/STATUS=NEW"},
                {[] {
                     if (ui::window::MainWindow().mainWindow == 0) return false;
                     ui::window::WiCommandLine(false, "DISPLAY SN-CURVE NAME ( HWQ2010_D-AIR HWQC-I ) ;\n");
                     return true;
                 },
                 [] {
                     QWidget* area = WinWidget(1);
                     if (area == nullptr) std::_Exit(95);
                     area->grab().save("screen.png");
                     ui::window::WiCommandLine(false, "SET PLOT FORMAT WINDOWS-PRINTER ;\n");
                     ui::window::WiCommandLine(false, "PLOT\n");
                     return true;
                 },
                 [] {
                     ui::window::WiCommandLine(false, "EXIT\n");
                     return true;
                 }});
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(std::filesystem::exists(folder.File("screen.png")));
    testing::ExpectLikeGoldenImage(QImage(QString::fromStdString(folder.File("screen.png"))), "sn_curve_screen.png",
                                   0.02);
    const std::string pdf = folder.File("KALBRO_print_001.pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pt::ReadFile(folder.File("GRW.JNL")) << [&] {
        std::string names;
        for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
            names += e.path().filename().string() + " ";
        return names;
    }();
    EXPECT_FALSE(std::filesystem::exists(folder.File("KALBRO_print_002.pdf")));
    if (!testing_support::NeedReader("pdftoppm")) return;
    ASSERT_EQ(testing_support::RunTool("pdftoppm -r 30 -png -singlefile " + pdf + " " + folder.File("print")).status,
              0);
    testing::ExpectLikeGoldenImage(QImage(QString::fromStdString(folder.File("print.png"))), "sn_curve_print.png",
                                   0.02);
}

// The program under a real X server: the main window with its graphics area, as the screen shows
// it. Run by the test below inside xvfb-run.
TEST(GraphicsMode, DISABLED_MainWindowOnTheXServer) {
    const char* shot = std::getenv("KALBRO_XVFB_SHOT");
    ASSERT_NE(shot, nullptr);
    static std::string target = shot;
    const std::string folder = std::filesystem::path(target).parent_path().string();
    ui::window::testing::RunScripted(
        folder, {"/NAME=GRX", "/STATUS=NEW"},
        {[] {
             if (ui::window::MainWindow().mainWindow == 0) return false;
             ui::window::WiCommandLine(false, "DISPLAY SN-CURVE NAME ( HWQ2010_D-AIR HWQC-I ) ;\n");
             return true;
         },
         [] {
             QWidget* main = ui::window::WiHandleWidget(ui::window::MainWindow().mainWindow);
             if (main == nullptr || WinWidget(1) == nullptr) std::_Exit(95);
             main->grab().save(QString::fromStdString(target));
             ui::window::WiCommandLine(false, "EXIT\n");
             return true;
         }});
}

TEST(GraphicsMode, MainWindowScreenshotUnderXvfb) {
    if (!testing_support::NeedReader("xvfb-run")) return;
    pt::RunFolder folder("graphics_xvfb");
    const std::string shot = folder.File("main.png");
    const std::string command = "cd " + folder.Path() + " && KALBRO_TEST_PLATFORM=xcb KALBRO_XVFB_SHOT=" + shot +
                                " xvfb-run -a -s '-screen 0 1280x1024x24' /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_also_run_disabled_tests "
                                "--gtest_filter=GraphicsMode.DISABLED_MainWindowOnTheXServer";
    const auto run = testing_support::RunTool(command);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull()) << run.out << run.err;
    // The graphics area fills most of the main window; the curves' colours are on the screen.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 80) ++coloured;
        }
    EXPECT_GT(image.width(), 400);
    EXPECT_GT(coloured, 100);
}

}  // namespace
}  // namespace kalbro::graphics::window
