// A display of the drawing module on the screen device, offscreen, as the result display draws it:
// a model recorded as the pick picture or drawn as a hidden display in the middle of the display,
// then the legend box, the axis cross at the end of the display and the head band with its rule
// and the page frame at the end of the drawing. Everything drawn after the model must show.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <array>
#include <string_view>

#include "common/environment_test_support.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/window/window_drivers.h"
#include "graphics/window/window_layer.h"
#include "ui/window/window_session.h"

namespace kalbro::graphics::window {
namespace {

namespace dw = graphics::drawing;

// The grabbed screen and the square drawing area in it: the whole height, from the left.
struct Grab {
    QImage image;
    int side = 0;
    // Pixels of a colour in the image rows y0..y1 (from the top) and the part u0..u1 across.
    int Count(QColor colour, float u0, float u1, int y0, int y1) const {
        int n = 0;
        const auto x0 = static_cast<int>(u0 * static_cast<float>(side));
        const auto x1 = static_cast<int>(u1 * static_cast<float>(side));
        for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
                if (image.pixelColor(x, y) == colour) ++n;
        return n;
    }
    // The same in the part u0..u1, v0..v1 of the area (v upwards).
    int Count(QColor colour, float u0, float u1, float v0, float v1) const {
        return Count(colour, u0, u1, static_cast<int>((1.0F - v1) * static_cast<float>(side)),
                     static_cast<int>((1.0F - v0) * static_cast<float>(side)));
    }
};

class DisplayOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ui::window::testing::StartSession();
        environment::testing::FreshProgram();
        WinReset();
        drivers::InstallDriverEntries();
        InstallWindowDrivers();
        dw::Module() = dw::DrawingState{};
        std::int32_t status = 9;
        dw::DWINIT("KALBRO", "4.1-02", "QUELM PROG VERS", 18, status);
        ASSERT_EQ(status, 0);
        dw::Module().settings.displayColour = 1;
        dw::DWSDEV(72, status);
        ASSERT_EQ(status, 0);
    }
    void TearDown() override {
        dw::DWEXIT();
        WinReset();
    }
};

// The display of a blue square in the middle, kept for picking or drawn as a hidden display,
// with its legend box after it; the drawing ended, the screen grabbed.
Grab DrawModelDisplay(bool hidden) {
    std::int32_t st = 0;
    dw::DWNDIS("3D", "MODEL", st);
    const std::array<float, 6> window{0, 10, 0, 10, 0, 10};
    dw::DWSWIN("3D", "MODEL", window, st);
    dw::DWSDIS("3D", "MODEL", st);
    dw::DWSPOS(2, 0, 0, 1);
    dw::DWBDRW(st);
    EXPECT_EQ(st, 0);
    dw::DWBDIS("3D", "MODEL", st);
    EXPECT_EQ(st, 0);
    if (hidden)
        dw::DWSHID("ON", 1.0F, st);
    else
        dw::DWSPCK("ON", st);
    EXPECT_EQ(st, 0);
    const std::array<float, 4> x{4, 6, 6, 4}, y{4, 4, 6, 6}, z{5, 5, 5, 5};
    dw::DWDPOL(1, 4, 4, x, y, z, 0, 1, st);
    EXPECT_EQ(st, 0);
    if (hidden)
        dw::DWBHID();
    else
        dw::DWBPCK();
    const std::array<std::string_view, 3> legend{"Model    : MODEL", "Run      : R1", "Limit    : 0.5"};
    dw::DWDMON(1.0F, 1.0F, 3, legend, st);
    EXPECT_EQ(st, 0);
    dw::DWEDIS(st);
    dw::DWEDRW(st);
    EXPECT_EQ(st, 0);
    Grab g;
    if (QWidget* area = WinWidget(1); area != nullptr) g.image = area->grab().toImage();
    g.side = std::min(g.image.width(), g.image.height());
    return g;
}

void ExpectTheMarksAroundTheModel(const Grab& g) {
    ASSERT_GT(g.side, 0) << "no screen";
    const QColor white(255, 255, 255), black(0, 0, 0);
    EXPECT_EQ(g.Count(black, 0.42F, 0.58F, 0.42F, 0.58F), 0) << "the model filled in the middle";
    // Inside the frame: the legend at the top right under the head band, its box the longest
    // white upright there, and the axis cross at the bottom left.
    EXPECT_GT(g.Count(white, 0.5F, 0.98F, 0.6F, 0.9F), 20) << "the legend";
    int upright = 0;
    for (int column = g.side / 2; column < g.side - 2; ++column)
        for (int row = 2, run = 0; row < g.side * 3 / 10; ++row) {
            run = g.image.pixelColor(column, row) == white ? run + 1 : 0;
            upright = std::max(upright, run);
        }
    EXPECT_GE(upright, g.side / 20) << "the legend's box";
    EXPECT_GT(g.Count(white, 0.02F, 0.2F, 0.02F, 0.2F), 10) << "the axis cross";
    // The head band's rule: a white row across the page below the band's texts.
    bool rule = false;
    for (int row = 1; row < g.side / 5 && !rule; ++row)
        rule = g.Count(white, 0.1F, 0.9F, row, row + 1) >= g.side * 3 / 5;
    EXPECT_TRUE(rule) << "the head band's rule";
}

TEST_F(DisplayOnScreen, WhatIsDrawnAfterThePickPictureStays) { ExpectTheMarksAroundTheModel(DrawModelDisplay(false)); }

TEST_F(DisplayOnScreen, WhatIsDrawnAfterTheHiddenDisplayShows) { ExpectTheMarksAroundTheModel(DrawModelDisplay(true)); }

}  // namespace
}  // namespace kalbro::graphics::window
