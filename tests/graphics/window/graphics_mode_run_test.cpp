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

}  // namespace
}  // namespace kalbro::graphics::window
