// The driver test sheet as a person sees it: rendered by Ghostscript from PostScript (colour and
// grey) and by rsvg-convert from SVG, each compared with its golden picture: at most 0.5 % of the
// pixels may differ by more than 32 in a channel (font rasterising and anti-aliasing differ a
// little between reader versions). KALBRO_WRITE_GOLDEN=1 keeps the new renderings as goldens.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/png_pictures.h"
#include "driver_harness.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/svg_driver.h"
#include "test_sheet.h"

namespace kalbro::graphics::drivers {
namespace {

constexpr double kShare = 0.005;
constexpr int kThreshold = 32;

void ExpectLikeGolden(const std::string& rendered, const std::string& golden) {
    testing_support::ExpectLikeGolden(rendered, std::string(KALBRO_TEST_DATA) + "/graphics/drivers/" + golden, kShare,
                                      kThreshold);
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
