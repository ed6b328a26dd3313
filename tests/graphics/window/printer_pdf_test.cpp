// The printer driver on the Qt printer layer without a configured printer: every frame becomes a
// PDF file of its own named by the front end's print-file rule, a picture with nothing drawn
// leaves no file, the pages read back with pdfinfo and render with pdftoppm like the golden
// picture, and a working folder where no print file can be taken gives a warning, not a crash.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>

#include "common/plot_readers.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/window/printer_driver.h"
#include "graphics/window/printer_layer.h"
#include "golden_images.h"
#include "recording_layers.h"
#include "ui/session/environment_state.h"
#include "ui/window/window_session.h"

namespace kalbro::graphics::window {
namespace {

namespace fs = std::filesystem;
using testing::Point;
using testing::Request;

class PrinterPdf : public ::testing::Test {
protected:
    void SetUp() override {
        ui::window::testing::StartSession();
        char pattern[] = "/tmp/kalbro_pdf_XXXXXX";
        folder = mkdtemp(pattern);
        previous = fs::current_path();
        fs::current_path(folder);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        ui::Environment().programName = "PRT";
        InstallPrinterLayer(QtPrinterLayer());
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    // A frame: a square of four lines and a red filled triangle.
    static void Frame(float shift) {
        Request(&PRTDRV, 11, 0, 0, {1});
        Point(&PRTDRV, 1, 0.1f + shift, 0.1f);
        Point(&PRTDRV, 3, 0.5f + shift, 0.1f);
        Point(&PRTDRV, 3, 0.5f + shift, 0.5f);
        Point(&PRTDRV, 3, 0.1f + shift, 0.5f);
        Point(&PRTDRV, 3, 0.1f + shift, 0.1f);
        Request(&PRTDRV, 11, 0, 0, {2});
        Request(&PRTDRV, 8, 11, 1);
        Point(&PRTDRV, 3, 0.2f + shift, 0.2f);
        Point(&PRTDRV, 3, 0.4f + shift, 0.2f);
        Point(&PRTDRV, 3, 0.3f + shift, 0.4f);
        Request(&PRTDRV, 8, 11, 0);
    }
    static void Close() {
        std::int32_t end = 3;
        PRTDRV(end);
    }
    std::string folder;
    fs::path previous;
};

TEST_F(PrinterPdf, EveryFrameIsAFileOfItsOwn) {
    testing::DeviceSetup(&PRTDRV);
    Request(&PRTDRV, 10, 0, 1);
    Frame(0.0f);
    Request(&PRTDRV, 8, 4, 0);
    Frame(0.3f);
    Request(&PRTDRV, 10, 0, 0);
    Close();
    ASSERT_TRUE(fs::exists("PRT_print_001.pdf"));
    ASSERT_TRUE(fs::exists("PRT_print_002.pdf"));
    EXPECT_FALSE(fs::exists("PRT_print_003.pdf"));
    if (!testing_support::NeedReader("pdfinfo") || !testing_support::NeedReader("pdftoppm")) return;
    for (const char* file : {"PRT_print_001.pdf", "PRT_print_002.pdf"}) {
        const auto info = testing_support::RunTool(std::string("pdfinfo ") + file);
        EXPECT_EQ(info.status, 0) << file;
        EXPECT_TRUE(std::regex_search(info.out, std::regex("Pages: +1\n"))) << info.out;
    }
    ASSERT_EQ(testing_support::RunTool("pdftoppm -r 20 -png -singlefile PRT_print_001.pdf frame").status, 0);
    testing::ExpectLikeGoldenImage(QImage("frame.png"), "print_frame.png");
}

TEST_F(PrinterPdf, CardLooksAsBefore) {
    testing::DeviceSetup(&PRTDRV);
    Request(&PRTDRV, 10, 0, 1);
    testing::DrawCard(&PRTDRV, 300, 300);
    Request(&PRTDRV, 10, 0, 0);
    Close();
    ASSERT_TRUE(fs::exists("PRT_print_001.pdf"));
    if (!testing_support::NeedReader("pdftoppm")) return;
    ASSERT_EQ(testing_support::RunTool("pdftoppm -r 40 -png -singlefile PRT_print_001.pdf card").status, 0);
    testing::ExpectLikeGoldenImage(QImage("card.png"), "card_print.png");
}

TEST_F(PrinterPdf, NothingDrawnLeavesNoFile) {
    testing::DeviceSetup(&PRTDRV);
    Request(&PRTDRV, 10, 0, 1);
    Request(&PRTDRV, 8, 4, 0);
    Request(&PRTDRV, 10, 0, 0);
    Close();
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PrinterPdf, NoFreePrintFileWarnsAndGoesOn) {
    // Every name is taken: the picture cannot be written, which is said, and nothing is lost.
    for (int n = 1; n <= 999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "PRT_print_%03d.pdf", n);
        std::FILE* f = std::fopen(name, "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    testing::DeviceSetup(&PRTDRV);
    Request(&PRTDRV, 10, 0, 1);
    Frame(0.0f);
    Request(&PRTDRV, 8, 4, 0);
    Frame(0.3f);
    Request(&PRTDRV, 10, 0, 0);
    Close();
    testing::Inquiry(&PRTDRV, 3);
    EXPECT_EQ(kernel::Requests().Exchange(1), 0);
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(fs::file_size(e.path()), 0u) << e.path();
    }
    EXPECT_EQ(files, 999u);
}

}  // namespace
}  // namespace kalbro::graphics::window
