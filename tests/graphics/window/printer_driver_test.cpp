// The printer driver on a recording layer, and the page arithmetic of the printer layer: the
// orientation modes, the extents exchanged once, the pixel columns of a turned page and the
// colours. An A4 page at 300 dpi: 2480 by 3508 dots on 210 by 297 mm.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "graphics/drivers/device_tables.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/window/printer_driver.h"
#include "graphics/window/printer_layer.h"
#include "graphics/window/screen_driver.h"
#include "recording_layers.h"

namespace kalbro::graphics::window {
namespace {

using testing::Calls;
using testing::CallsNamed;
using testing::Point;
using testing::Request;

class PrinterDriver : public ::testing::Test {
protected:
    void SetUp() override { Open(255); }
    void Open(std::int32_t highest) {
        testing::InstallRecordingPrinter(2480, 3508, 210, 297, highest);
        testing::DeviceSetup(&PRTDRV);
        Request(&PRTDRV, 10, 0, 1);
        Calls().clear();
    }
};

TEST_F(PrinterDriver, OpenAnswersAndDescribes) {
    testing::InstallRecordingPrinter();
    testing::DeviceSetup(&PRTDRV, {0, 0, 0, 0, 0, 0, 0, 0, 1, 15});
    kernel::RequestArea& a = kernel::Requests();
    EXPECT_EQ(a.Exchange(4), 4);
    EXPECT_EQ(a.Exchange(5), 289);
    EXPECT_EQ(a.Exchange(6), 35);
    const auto opened = CallsNamed("PrnOpen");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args, (std::vector<std::int32_t>{15, 1}));
    // The printer's default colours 2 to 15 are the screen's.
    const auto palette = CallsNamed("PrnSetPalette");
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0].args, (std::vector<std::int32_t>{2, 14}));
    for (std::int32_t i = 2; i <= 15; ++i) {
        const drivers::Rgb c = ScreenDefaultColour(i);
        const std::size_t k = static_cast<std::size_t>(3 * (i - 2));
        EXPECT_EQ(palette[0].x[k], c.red) << i;
        EXPECT_EQ(palette[0].x[k + 1], c.green) << i;
        EXPECT_EQ(palette[0].x[k + 2], c.blue) << i;
    }
    const std::array<std::int32_t, 25> d = PrinterDescription(255);
    EXPECT_EQ(
        std::vector<std::int32_t>(d.begin(), d.end()),
        (std::vector<std::int32_t>{0, 0, 10, 0, 0, 0, 0, 4, 1, 1, 1, 0, 33, 16, 1, 3, 0, 255, 2, 2, 0, 0, 1, 4095, 1}));
    EXPECT_EQ(PrinterDescription(1)[16], 1);
    EXPECT_EQ(PrinterDescription(1)[18], 0);
}

TEST_F(PrinterDriver, ConnectedPointsMakePolylinesOf200) {
    Point(&PRTDRV, 1, 0.0f, 0.0f);
    for (int i = 1; i <= 200; ++i) Point(&PRTDRV, 3, static_cast<float>(i) / 400.0f, 0.25f);
    Request(&PRTDRV, 10, 0, 0);
    const auto lines = CallsNamed("PrnPolyline");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].x.size(), 200u);
    EXPECT_EQ(lines[1].x.size(), 2u);
    EXPECT_EQ(lines[1].x.front(), lines[0].x[199]);
}

TEST_F(PrinterDriver, MarkersAfterANewFrameShrinkToTheirCentre) {
    Point(&PRTDRV, 1, 0.5f, 0.5f);
    Request(&PRTDRV, 8, 4, 0);
    Request(&PRTDRV, 8, 0, 0);
    auto lines = CallsNamed("PrnPolyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::set<std::int32_t>(lines[0].x.begin(), lines[0].x.end()).size(), 1u);
    EXPECT_EQ(std::set<std::int32_t>(lines[0].y.begin(), lines[0].y.end()).size(), 1u);
    // With a size the square spans two steps either side of the centre.
    testing::RealRequest(&PRTDRV, 4, 6, 0, {0.01f});
    Calls().clear();
    Request(&PRTDRV, 8, 0, 0);
    lines = CallsNamed("PrnPolyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(std::set<std::int32_t>(lines[0].x.begin(), lines[0].x.end()).size(), 1u);
}

TEST_F(PrinterDriver, TextsFollowAndZeroBaselinesDrawNothing) {
    // A zero-length baseline: nothing written, the pen goes to the second point.
    testing::Text(&PRTDRV, "AB", 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.3f);
    EXPECT_TRUE(CallsNamed("PrnText").empty());
    Point(&PRTDRV, 3, 0.5f, 0.5f);
    Request(&PRTDRV, 10, 0, 0);
    auto lines = CallsNamed("PrnPolyline");
    ASSERT_EQ(lines.size(), 1u);
    // The unit is the smaller picture side: 2480 - 22 dots wide, less 1.
    EXPECT_EQ(lines[0].x[0], static_cast<std::int32_t>(0.25f * 2457.0f + 0.5f));
    // Two texts with alignment 0: the second starts at the end of the first (20 dots on).
    Request(&PRTDRV, 10, 0, 1);
    testing::Text(&PRTDRV, "AB", 0.25f, 0.25f, 0.5f, 0.25f, 0.25f, 0.3f);
    // The pen is at the first baseline's end; the next baseline goes on from there.
    Point(&PRTDRV, 5, 0.75f, 0.25f);
    Point(&PRTDRV, 9, 0.5f, 0.3f);
    kernel::RequestArea& a = kernel::Requests();
    a.Word(1) = kernel::RequestWord(7, 1, 2);
    a.Word(2) = ('C' << 8) + 'D';
    a.count = 2;
    std::int32_t kind = 2;
    PRTDRV(kind);
    const auto texts = CallsNamed("PrnText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].args[0], texts[0].args[0] + 2 * testing::kCharacterWidth);
    EXPECT_EQ(texts[1].args[1], texts[0].args[1]);
}

TEST_F(PrinterDriver, NewFramesOnFreshPagesStartNoDocument) {
    Request(&PRTDRV, 8, 4, 0);
    EXPECT_TRUE(CallsNamed("PrnNewDocument").empty());
    Point(&PRTDRV, 1, 0.25f, 0.25f);
    Point(&PRTDRV, 3, 0.5f, 0.25f);
    Request(&PRTDRV, 8, 4, 0);
    Request(&PRTDRV, 13, 0, 0);
    EXPECT_EQ(CallsNamed("PrnNewDocument").size(), 1u);
    std::int32_t end = 3;
    PRTDRV(end);
    EXPECT_EQ(CallsNamed("PrnClose").size(), 1u);
}

TEST_F(PrinterDriver, ClampsLineTypeFontAndSet) {
    Request(&PRTDRV, 8, 1, 11);
    Request(&PRTDRV, 8, 13, 16);
    Request(&PRTDRV, 8, 12, 12);
    Point(&PRTDRV, 1, 0.25f, 0.25f);
    Point(&PRTDRV, 3, 0.5f, 0.25f);
    testing::Text(&PRTDRV, "@", 0.25f, 0.25f, 0.5f, 0.25f, 0.25f, 0.3f);
    const auto lines = CallsNamed("PrnPolyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args[1], 1);
    const auto texts = CallsNamed("PrnText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args[3], 0);
    EXPECT_EQ(texts[0].x, (std::vector<std::int32_t>{201}));  // set 11 writes '@' as É
}

TEST_F(PrinterDriver, ColourTablesOnTwoColoursAreIgnored) {
    Open(1);
    Request(&PRTDRV, 11, 1, 0, {2, 10, 20, 30});
    EXPECT_TRUE(CallsNamed("PrnSetPalette").empty());
    Open(255);
    Request(&PRTDRV, 11, 1, 0, {2, 10, 20, 30});
    const auto palette = CallsNamed("PrnSetPalette");
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0].x, (std::vector<std::int32_t>{10, 20, 30}));
}

TEST(PrinterPage, OrientationExtentsAndColours) {
    struct Case {
        const char* name;
        std::int32_t h, v, hmm, vmm, wanted, orientation;
        std::int32_t mode, width, widthMm, colours;
    };
    const std::vector<Case> cases{
        // Portrait picture on landscape paper: a quarter turn counter-clockwise; the picture is as
        // wide as the paper is high, less the 1 mm margins (2480 / 210 = 11 dots a mm).
        {"portrait on landscape", 3508, 2480, 297, 210, 0, 1, 1, 2480 - 22, 208, 256},
        // Landscape picture on portrait paper: a quarter turn clockwise.
        {"landscape on portrait", 2480, 3508, 210, 297, 0, 2, -1, 3508 - 22, 295, 256},
        {"portrait on portrait", 2480, 3508, 210, 297, 0, 1, 0, 2480 - 22, 208, 256},
        {"as the paper lies", 3508, 2480, 297, 210, 0, 0, 0, 3508 - 22, 295, 256},
        {"15 colours wanted", 2480, 3508, 210, 297, 15, 0, 0, 2480 - 22, 208, 16},
        {"no colours", 2480, 3508, 210, 297, -1, 0, 0, 2480 - 22, 208, 2},
    };
    for (const Case& c : cases) {
        const PrinterPage p = PrinterPageOf(c.h, c.v, c.hmm, c.vmm, c.wanted, c.orientation, 8, true);
        const auto d = PrinterDescriptionOf(p);
        EXPECT_EQ(p.mode, c.mode) << c.name;
        EXPECT_EQ(d[0], c.width) << c.name;
        EXPECT_EQ(d[2], c.widthMm) << c.name;
        EXPECT_EQ(p.colours, c.colours) << c.name;
        EXPECT_EQ(p.penUnit, 1) << c.name;  // 11.8 dots a mm / 10 * 1.5
    }
}

TEST(PrinterPage, PixelColumnsOfATurnedPageRunUp) {
    const PrinterPage p = PrinterPageOf(3508, 2480, 297, 210, 0, 1, 8, true);
    ASSERT_EQ(p.mode, 1);
    // Pixel i lies at E1 - x - m1 - i: the first pixel at the bottom of its column, the top of
    // a column of 5 at E1 - x - m1 - 4.
    const DevicePoint first = MapPixel(p, 100, 40, 0), last = MapPixel(p, 100, 40, 4);
    EXPECT_EQ(first.y, p.e1 - 100 - p.m1);
    EXPECT_EQ(last.y, p.e1 - 100 - p.m1 - 4);
    EXPECT_EQ(first.x, p.e2 - 40 - p.m2);
    EXPECT_EQ(last.x, first.x);
    const PrinterPage q = PrinterPageOf(2480, 3508, 210, 297, 0, 2, 8, true);
    EXPECT_EQ(MapPixel(q, 100, 40, 3), (DevicePoint{40 + q.m2, 100 + q.m1 + 3}));
    // Lines map with the margins crossed.
    EXPECT_EQ(MapLinePoint(p, 100, 40), (DevicePoint{p.e2 - 40 - p.m1, p.e1 - 100 - p.m2}));
}

TEST(NationalCharacters, TableHoldsTenSetsOfTwelve) {
    for (std::int32_t set = 2; set <= 11; ++set)
        for (const std::int32_t code : drivers::kNationalCharacters) {
            const std::int32_t r = drivers::NationalReplacement(set, code);
            EXPECT_TRUE(r == 0 || r == code || (r >= 160 && r <= 255)) << set << " " << code;
        }
    for (std::size_t i = 0; i < drivers::kNationalCharacters.size(); ++i) {
        const std::int32_t code = drivers::kNationalCharacters[i];
        const bool same = drivers::NationalReplacement(2, code) == drivers::NationalReplacement(10, code);
        EXPECT_EQ(same, code != 35 && code != 126) << code;
    }
    EXPECT_EQ(drivers::NationalReplacement(1, 64), 0);
}

}  // namespace
}  // namespace kalbro::graphics::window
