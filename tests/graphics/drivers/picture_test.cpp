// The driver test sheet as a person sees it: rendered by Ghostscript from PostScript (colour and
// grey) and by rsvg-convert from SVG, each compared with its golden picture: at most 0.5 % of the
// pixels may differ by more than 32 in a channel (font rasterising and anti-aliasing differ a
// little between reader versions). KALBRO_WRITE_GOLDEN=1 keeps the new renderings as goldens.
#include <gtest/gtest.h>

#include <filesystem>

#include "driver_harness.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/svg_driver.h"
#include "png_pictures.h"
#include "test_sheet.h"

namespace kalbro::graphics::drivers {
namespace {

constexpr double kShare = 0.005;
constexpr int kThreshold = 32;

void ExpectLikeGolden(const std::string& rendered, const std::string& golden) {
    if (!testing::HavePng()) {
        if (std::getenv("CI") != nullptr) FAIL() << "libpng is not built in, and CI is set";
        GTEST_SKIP() << "libpng is not built in (libpng-dev): the picture comparison is skipped";
    }
    const std::string path = std::string(KALBRO_TEST_DATA) + "/graphics/drivers/" + golden;
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1")
        std::filesystem::copy_file(rendered, path, std::filesystem::copy_options::overwrite_existing);
    testing::Picture want, got;
    std::string reason;
    ASSERT_TRUE(testing::ReadPng(path, want, reason)) << path << ": " << reason;
    ASSERT_TRUE(testing::ReadPng(rendered, got, reason)) << rendered << ": " << reason;
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_LE(testing::DifferingShare(got, want, kThreshold), kShare) << rendered << " against " << path;
}

TEST(DriverPictures, PostScriptSheet) {
    KALBRO_NEED_TOOL("gs");
    for (bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "grey");
        const std::string name = colour ? "picture_colour.ps" : "picture_grey.ps";
        testing::Driver d(&EPSDRV, name, {0, 0, colour ? 1 : 0, 0});
        d.Open(90);
        testing::DrawTestSheet(d);
        d.Request(8, 4, 255);
        const testing::ToolRun run = testing::RunTool(
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 "
            "-sOutputFile='" +
            d.Path() + ".png' '" + d.Path() + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        ExpectLikeGolden(d.Path() + ".png", colour ? "sheet_postscript_colour.png" : "sheet_postscript_grey.png");
    }
}

TEST(DriverPictures, SvgSheet) {
    KALBRO_NEED_TOOL("rsvg-convert");
    testing::Driver d(&SVGDRV, "picture.svg", {0, 0, 0, 0, 0, 297, 210});
    d.Open(95);
    testing::DrawTestSheet(d);
    d.Request(8, 4, 255);
    const testing::ToolRun run =
        testing::RunTool("rsvg-convert -w 1169 -b white -o '" + d.Path() + ".png' '" + d.Path() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectLikeGolden(d.Path() + ".png", "sheet_svg.png");
}

}  // namespace
}  // namespace kalbro::graphics::drivers
