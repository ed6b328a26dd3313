// The screen driver on a recording layer: request words go straight to SCRDRV and the layer calls
// are compared. The device windows measure 200 by 200 pixels, so the unit square maps onto
// pixels 0 to 200 with the half-pixel offset (x = 0.25 is pixel 50).
#include <gtest/gtest.h>

#include <vector>

#include "graphics/drivers/device_tables.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/window/screen_driver.h"
#include "recording_layers.h"

namespace kalbro::graphics::window {
namespace {

using testing::Calls;
using testing::CallsNamed;
using testing::DeviceSetup;
using testing::Inquiry;
using testing::Point;
using testing::Request;

class ScreenDriver : public ::testing::Test {
protected:
    void SetUp() override {
        testing::InstallRecordingScreen();
        DeviceSetup(&SCRDRV);
        Request(&SCRDRV, 10, 0, 1);
        Calls().clear();
    }
};

TEST_F(ScreenDriver, SetupAnswersAndOpensTheFirstWindow) {
    testing::InstallRecordingScreen();
    DeviceSetup(&SCRDRV);
    kernel::RequestArea& a = kernel::Requests();
    EXPECT_EQ(a.Exchange(4), 4);
    EXPECT_EQ(a.Exchange(5), 417);
    EXPECT_EQ(a.Exchange(6), 35);
    const auto created = CallsNamed("WinCreate");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].args[0], 1);
    EXPECT_EQ(created[0].args[1], 1);  // no host window: top-level
    // Default colours 2 to 19 in one table: 2 to 15 the drivers' colours, then the screen's four.
    const auto palette = CallsNamed("WinSetPalette");
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0].args, (std::vector<std::int32_t>{2, 18}));
    ASSERT_EQ(palette[0].x.size(), 54u);
    for (std::int32_t i = 2; i <= 19; ++i) {
        const drivers::Rgb c = ScreenDefaultColour(i);
        const std::size_t k = static_cast<std::size_t>(3 * (i - 2));
        EXPECT_EQ(palette[0].x[k], c.red) << i;
        EXPECT_EQ(palette[0].x[k + 2], c.blue) << i;
    }
    EXPECT_EQ(ScreenDefaultColour(8).green, 147);
    EXPECT_EQ(ScreenDefaultColour(17).red, 192);
    EXPECT_EQ(ScreenDefaultColour(19).blue, 255);
}

TEST_F(ScreenDriver, DescriptionFollowsTheColours) {
    const std::array<std::int32_t, 27> many = ScreenDescription(255, 235);
    EXPECT_EQ(many[16], 0);
    EXPECT_EQ(many[17], 255);
    EXPECT_EQ(many[18], 2);
    EXPECT_EQ(many[26], 235);
    const std::array<std::int32_t, 27> two = ScreenDescription(1, 0);
    EXPECT_EQ(two[16], 1);
    EXPECT_EQ(two[18], 0);
    EXPECT_EQ(ScreenDescription(15, 0)[18], 1);
    // Through the inquiry: 30 integers asked, 27 given; the reals of a square window.
    kernel::RequestArea& a = kernel::Requests();
    a.Exchange(1) = 30;
    a.Exchange(3) = 6;
    a.Word(28) = -7;
    Inquiry(&SCRDRV, 1);
    EXPECT_EQ(a.Word(13), 33);
    EXPECT_EQ(a.Word(24), 4095);
    EXPECT_EQ(a.Word(28), -7);
    EXPECT_FLOAT_EQ(a.RealReply(1), 1.0f);
    EXPECT_FLOAT_EQ(a.RealReply(3), 10000.0f);
    // 250 mm on 999 pixels, base 200: 0.05005 m.
    EXPECT_NEAR(a.RealReply(4), 250.0f * 200.0f / 999.0f / 1000.0f, 1e-6f);
}

TEST_F(ScreenDriver, ClampsColourWidthAndLineType) {
    struct Case {
        const char* name;
        int cls, function, parameter;
        std::int32_t word;
        std::int32_t colour, type, width;
    };
    const std::vector<Case> cases{
        {"colour 300 on 256 colours", 11, 0, 0, 300, 1, 1, 0},
        {"colour 7", 11, 0, 0, 7, 7, 1, 0},
        {"width 141", 8, 2, 141, 0, 1, 1, 2},
        {"width 128", 8, 2, 128, 0, 1, 1, 0},
        {"line type 11", 8, 1, 11, 0, 1, 1, 0},
        {"line type 4", 8, 1, 4, 0, 1, 4, 0},
    };
    for (const Case& c : cases) {
        Request(&SCRDRV, 10, 0, 1);
        Calls().clear();
        Request(&SCRDRV, c.cls, c.function, c.parameter, {c.word});
        Point(&SCRDRV, 1, 0.25f, 0.25f);
        Point(&SCRDRV, 3, 0.75f, 0.25f);
        Request(&SCRDRV, 10, 0, 0);
        const auto lines = CallsNamed("WinPolyline");
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].args, (std::vector<std::int32_t>{c.colour, c.type, c.width})) << c.name;
        EXPECT_EQ(lines[0].x, (std::vector<std::int32_t>{50, 150})) << c.name;
    }
}

TEST_F(ScreenDriver, BatchesConnectedDraws) {
    Point(&SCRDRV, 1, 0.0f, 0.0f);
    for (int i = 1; i <= 201; ++i) Point(&SCRDRV, 3, static_cast<float>(i) / 400.0f, 0.5f);
    Inquiry(&SCRDRV, 7);
    const auto lines = CallsNamed("WinPolyline");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x.size(), 200u);
    // The second batch starts at the pen position, the end of the first.
    EXPECT_EQ(lines[1].x.front(), lines[0].x.back());
    EXPECT_EQ(lines[1].x.size(), 3u);
}

TEST_F(ScreenDriver, ColourChangeStartsANewBatchAtThePen) {
    Point(&SCRDRV, 1, 0.25f, 0.25f);
    Point(&SCRDRV, 3, 0.5f, 0.25f);
    Request(&SCRDRV, 11, 0, 0, {3});
    Point(&SCRDRV, 3, 0.5f, 0.5f);
    Request(&SCRDRV, 10, 0, 0);
    const auto lines = CallsNamed("WinPolyline");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args[0], 1);
    EXPECT_EQ(lines[1].args[0], 3);
    EXPECT_EQ(lines[1].x, (std::vector<std::int32_t>{100, 100}));
    EXPECT_EQ(lines[1].y, (std::vector<std::int32_t>{50, 100}));
}

TEST_F(ScreenDriver, MarkersFromTheStrokeTable) {
    // Marker size 0.04 of the base: half size 4 pixels, grid step 2.
    const float mm = 250.0f / 999.0f;
    testing::RealRequest(&SCRDRV, 4, 6, 0, {0.04f * 200.0f * mm / (200.0f * mm)});
    struct Case {
        std::int32_t type;
        std::size_t polylines;
    };
    // Marker 0 is one square; 3 a plus (two strokes); 4 a cross (two); 8 both; 9 the square.
    const std::vector<Case> cases{{0, 1}, {3, 2}, {4, 2}, {8, 4}, {9, 1}};
    std::vector<std::vector<std::int32_t>> square;
    for (const Case& c : cases) {
        Calls().clear();
        Point(&SCRDRV, 1, 0.5f, 0.5f);
        Request(&SCRDRV, 8, 0, c.type);
        const auto lines = CallsNamed("WinPolyline");
        EXPECT_EQ(lines.size(), c.polylines) << c.type;
        for (const auto& l : lines) EXPECT_EQ(l.args, (std::vector<std::int32_t>{1, 1, 0})) << c.type;
        if (c.type == 0) square = {lines[0].x, lines[0].y};
        if (c.type == 9) {
            EXPECT_EQ(lines[0].x, square[0]);
            EXPECT_EQ(lines[0].y, square[1]);
        }
    }
}

TEST_F(ScreenDriver, TextsAndTheirExtents) {
    // Up point on the baseline: nothing drawn.
    testing::Text(&SCRDRV, "AB", 0.25f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f);
    EXPECT_TRUE(CallsNamed("WinText").empty());
    // Two characters along x, 10 pixels high: drawn at the pen with escapement 0.
    testing::Text(&SCRDRV, "AB", 0.25f, 0.25f, 0.5f, 0.25f, 0.25f, 0.30f);
    auto texts = CallsNamed("WinText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, (std::vector<std::int32_t>{'A', 'B'}));
    EXPECT_EQ(texts[0].args[0], 50);
    EXPECT_EQ(texts[0].args[4], 10);
    EXPECT_EQ(texts[0].args[5], 0);
    // Vertical text: escapement 900.
    testing::Text(&SCRDRV, "C", 0.25f, 0.25f, 0.25f, 0.5f, 0.2f, 0.25f);
    texts = CallsNamed("WinText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].args[5], 900);
    // National set 3 replaces '$' by 164.
    Request(&SCRDRV, 8, 12, 3);
    testing::Text(&SCRDRV, "$", 0.25f, 0.25f, 0.5f, 0.25f, 0.25f, 0.30f);
    EXPECT_EQ(CallsNamed("WinText").back().x, (std::vector<std::int32_t>{164}));
    // The extent: three characters two to a word; the baseline vector comes back with the
    // measured width (30 pixels = 0.15 of the base) as its length, the up vector as it went.
    kernel::RequestArea& a = kernel::Requests();
    Request(&SCRDRV, 8, 12, 1);
    a.Word(1) = ('A' << 8) + 'B';
    a.Word(2) = 'C' << 8;
    a.Exchange(1) = 3;
    a.SetRealExchange(2, 0.3f);
    a.SetRealExchange(3, 0.0f);
    a.SetRealExchange(4, 0.0f);
    a.SetRealExchange(5, 0.05f);
    Inquiry(&SCRDRV, 74);
    EXPECT_EQ(CallsNamed("WinText").back().x, (std::vector<std::int32_t>{'A', 'B', 'C'}));
    EXPECT_FLOAT_EQ(a.RealExchange(2), 0.15f);
    EXPECT_FLOAT_EQ(a.RealExchange(3), 0.0f);
    EXPECT_FLOAT_EQ(a.RealExchange(5), 0.05f);
}

TEST_F(ScreenDriver, PixelRowsGoOutInPiecesOf200) {
    kernel::RequestArea& a = kernel::Requests();
    // A request holds at most 117 values; 450 values come as four requests in the kernel, the
    // driver splits what it gets: one row of 117 is one piece. Pieces of 200 show with a
    // request that holds them all, which the area limits; feed 450 by splitting the area.
    Calls().clear();
    a.Word(1) = kernel::RequestWord(11, 6, 0);
    a.Word(2) = 10;
    a.Word(3) = 20;
    for (int i = 0; i < 117; ++i) a.Word(4 + i) = i % 2 == 0 ? 300 : 5;
    a.count = 120;
    std::int32_t kind = 2;
    SCRDRV(kind);
    const auto rows = CallsNamed("WinPixelRow");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].x.size(), 117u);
    EXPECT_EQ(rows[0].x[0], 1);  // above the highest index
    EXPECT_EQ(rows[0].x[1], 5);
    EXPECT_EQ(rows[0].args, (std::vector<std::int32_t>{10, 20}));
    // A count beyond the area is held to it.
    a.count = 5000;
    SCRDRV(kind);
    EXPECT_EQ(CallsNamed("WinPixelRow").back().x.size(), 117u);
}

TEST_F(ScreenDriver, FillsArePolygonsAndPatternsFillSolid) {
    Request(&SCRDRV, 8, 11, 1);
    Point(&SCRDRV, 1, 0.25f, 0.25f);
    Point(&SCRDRV, 3, 0.75f, 0.25f);
    Point(&SCRDRV, 3, 0.5f, 0.75f);
    Request(&SCRDRV, 8, 11, 0);
    Request(&SCRDRV, 8, 11, 130);
    Point(&SCRDRV, 3, 0.75f, 0.25f);
    Point(&SCRDRV, 3, 0.5f, 0.75f);
    Request(&SCRDRV, 8, 11, 0);
    const auto fills = CallsNamed("WinFillArea");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].x, (std::vector<std::int32_t>{150, 100}));
    EXPECT_EQ(fills[0].args[1], 1);
    EXPECT_EQ(fills[1].args[1], 130);
    EXPECT_TRUE(CallsNamed("WinPolyline").empty());
}

TEST_F(ScreenDriver, DeviceWindows) {
    kernel::RequestArea& a = kernel::Requests();
    const auto status = [&] {
        Inquiry(&SCRDRV, 3);
        return a.Exchange(1);
    };
    struct Case {
        const char* name;
        std::int32_t function, window;
        std::vector<std::int32_t> words;
        std::int32_t error;
    };
    const std::vector<Case> cases{
        {"open 5", 0, 5, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"open 5 again", 0, 5, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1011},
        {"close 1", 1, 1, {}, 1021},
        {"number 31", 3, 31, {}, 1051},
        {"reparent a top-level window", 9, 5, {1, 0}, 1041},
        {"open 6 inside 5", 0, 6, {2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"open 7 inside 30", 0, 7, {2, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1071},
        {"adopt 8", 0, 8, {4, 77, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"move adopted 8", 7, 8, {10, 10, 0, 1}, 1061},
        {"reparent 6 to closed 9", 9, 6, {9, 0}, 1031},
    };
    for (const Case& c : cases) {
        Request(&SCRDRV, 2, c.function, c.window, c.words);
        EXPECT_EQ(status(), c.error) << c.name;
    }
    // Escape 301 is unknown.
    a.Exchange(1) = 3 * 256 + 1;
    a.Exchange(2) = 0;
    a.Exchange(4) = 0;
    Inquiry(&SCRDRV, 9);
    EXPECT_EQ(status(), 411);
    // Closing 5 closes 6 with it; 6 was current, so 1 is again.
    Request(&SCRDRV, 2, 3, 6);
    Calls().clear();
    Request(&SCRDRV, 2, 1, 5);
    EXPECT_EQ(ScreenWindow(5).state, 0);
    EXPECT_EQ(ScreenWindow(6).state, 0);
    EXPECT_EQ(ScreenCurrentWindow(), 1);
    const auto closes = CallsNamed("WinControl");
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_EQ(closes[0].args, (std::vector<std::int32_t>{1, 5, 1, 0}));
    EXPECT_EQ(closes[1].args, (std::vector<std::int32_t>{1, 6, 0, 0}));
}

TEST_F(ScreenDriver, WindowFramesAndMoves) {
    // The display is 1000 by 800: a top-level window without a frame gets 40/120/0/60 per cent of
    // 800; a child of it (200 by 200 as the layer measures) 20/80/25/75 per cent of 200.
    Request(&SCRDRV, 2, 0, 3, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Request(&SCRDRV, 2, 0, 4, {2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto created = CallsNamed("WinCreate");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].args, (std::vector<std::int32_t>{3, 1, 0, 320, 800 - 480, 640, 480, 0}));
    EXPECT_EQ(created[1].args, (std::vector<std::int32_t>{4, 2, 3, 40, 50, 120, 100, 0}));
    // A move with unit 0 and corner 1: the lower left corner at 10 % and 20 % of the parent's
    // smaller side (200) from its lower left corner; the window is 200 high as measured.
    Calls().clear();
    Request(&SCRDRV, 2, 7, 4, {10, 20, 0, 1});
    const auto moves = CallsNamed("WinControl");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].args, (std::vector<std::int32_t>{7, 4, 20, 200 - 40 - 200}));
}

TEST_F(ScreenDriver, LocatorWaitAndAnswer) {
    kernel::RequestArea& a = kernel::Requests();
    a.Word(1) = 3;
    Inquiry(&SCRDRV, 6);
    EXPECT_EQ(a.Exchange(3), 1);
    ASSERT_EQ(CallsNamed("WinInput").size(), 1u);
    a.Exchange(1) = 3;
    a.Exchange(2) = 4;
    Inquiry(&SCRDRV, 8);
    EXPECT_EQ(a.Word(1), 1);
    EXPECT_EQ(a.Word(2), 1);
    EXPECT_EQ(a.Word(5), 1);
    // (50, 150) in a 200 high window: 0.25, 0.25.
    EXPECT_FLOAT_EQ(a.RealReply(1), 0.25f);
    EXPECT_FLOAT_EQ(a.RealReply(2), 0.25f);
    // The pick answer as a four-character text.
    a.Word(1) = 2 * 256 + 1;
    Inquiry(&SCRDRV, 6);
    a.Exchange(1) = 2 * 256 + 1;
    a.Exchange(2) = 1;
    Inquiry(&SCRDRV, 8);
    EXPECT_EQ(a.Word(1), 1 + kTextOffset);
    // An unknown answer sub-code.
    a.Exchange(1) = 9 * 256 + 9;
    Inquiry(&SCRDRV, 8);
    Inquiry(&SCRDRV, 3);
    EXPECT_EQ(a.Exchange(1), 411);
}

}  // namespace
}  // namespace kalbro::graphics::window
