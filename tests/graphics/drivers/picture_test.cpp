// The driver test sheet as a person sees it: rendered by Ghostscript from PostScript (colour and
// grey), by rsvg-convert from SVG, by LibreOffice from a binary metafile and by hp2xx from HP-GL/2
// in PCL, each compared with its golden picture: at most 0.5 % of the pixels may differ by more
// than 32 in a channel (font rasterising and anti-aliasing differ a little between reader
// versions; 2 % for LibreOffice, which sets the metafile's texts in its own fonts).
// KALBRO_WRITE_GOLDEN=1 keeps the new renderings as goldens.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/png_pictures.h"
#include "driver_harness.h"
#include "graphics/drivers/cgm_driver.h"
#include "graphics/drivers/hpgl2_driver.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/svg_driver.h"
#include "test_sheet.h"

namespace kalbro::graphics::drivers {
namespace {

constexpr double kShare = 0.005;
constexpr int kThreshold = 32;

void ExpectLikeGolden(const std::string& rendered, const std::string& golden, double share = kShare) {
    testing_support::ExpectLikeGolden(rendered, std::string(KALBRO_TEST_DATA) + "/graphics/drivers/" + golden, share,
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

// The reader refuses COLOUR INDEX PRECISION 16 with MAXIMUM COLOUR INDEX 32767 (which the file
// announces), and draws lines of no width until a LINE WIDTH element comes (the standard's default
// is 1): it renders a copy with those two parameter bytes set to 255 and a LINE WIDTH of 1 after
// BEGIN PICTURE BODY. It shows no markers, texts or fills of this sheet.
TEST(DriverPictures, BinaryMetafileSheet) {
    KALBRO_NEED_TOOL("soffice");
    testing::Driver d(&CGMDRV, "sheet.cgm", {0, 0, 3, 0, 0, 0, 0, 1});
    d.Open(35);
    testing::DrawTestSheet(d);
    d.Request(8, 4, 255);
    std::string bytes = d.Output();
    const std::string maxIndex = {0x11, 0x22, 0x7F, static_cast<char>(0xFF)};
    const std::size_t at = bytes.find(maxIndex);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = 0;
    bytes[at + 3] = static_cast<char>(255);
    const std::string body = {0, 0, 0, static_cast<char>(0x80)};
    const std::size_t start = bytes.find(body, bytes.find("PICTURE 001"));
    ASSERT_NE(start, std::string::npos);
    bytes.insert(start + 4, std::string{0, 0, 0x50, 0x64, 0, 1, 0, 0});
    const std::string folder = testing::TempFolder() + "/sheet_lo";
    std::filesystem::create_directories(folder + "/home");
    testing::WriteFile(folder + "/sheet.cgm", bytes);
    const testing::ToolRun run =
        testing::RunTool("HOME='" + folder + "/home' soffice --headless --convert-to png --outdir '" + folder + "' '" +
                         folder + "/sheet.cgm'");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    ExpectLikeGolden(folder + "/sheet.png", "sheet_cgm.png", 0.02);
}

TEST(DriverPictures, Hpgl2Sheet) {
    KALBRO_NEED_TOOL("hp2xx");
    testing::Driver d(&HP2DRV, "sheet.plt", {0, 0, 0, 0, 1});
    d.Open(93);
    testing::DrawTestSheet(d);
    d.Request(8, 4, 255);
    const testing::ToolRun run = testing::RunTool("hp2xx -q -m png -f '" + d.Path() + ".png' '" + d.Path() + "'");
    ASSERT_TRUE(testing::Exists(d.Path() + ".png")) << run.err << run.out;
    ExpectLikeGolden(d.Path() + ".png", "sheet_hpgl2.png");
}

}  // namespace
}  // namespace kalbro::graphics::drivers
