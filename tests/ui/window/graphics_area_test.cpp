// The graphics area: the main window grows for it by the growth rule, only the first registration
// counts, clicks become picks with the flipped y and their kind, drags are no picks, and while the
// screen driver waits for input nothing is forwarded.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <QWidget>
#include <vector>

#include "ui/command_loop/debug_menu.h"
#include "ui/command_loop/journal.h"
#include "ui/window/dialog_placement.h"
#include "ui/window/graphics_area.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"
#include "window_session.h"

namespace kalbro::ui::window {
namespace {

TEST(GraphicsGrowth, FollowsTheDesktopAndThePanel) {
    struct Case {
        const char* name;
        Rect desktop;
        bool panel;
        int clientWidth;
        Rect expected;
    };
    // 7 x 21 metrics, gaps 7: extra height trunc(21 * 4.2 + 21) = 109; panel sizes: list 87,
    // buttons 24 wide, field trunc(6 + 12.6 + 3) = 21, label trunc(12.6 + 1) = 13.
    const std::vector<Case> cases{
        // side = min(768 - 109, 1024 - 14) - 20 = 639, within 0.7 * 768 = 537: 537; the width
        // 14 + 537 = 551 is less than the client's 600.
        {"1024 x 768", {0, 0, 1024, 768}, false, 600, {10, 10, 600, 646}},
        {"narrow client", {0, 0, 1024, 768}, false, 300, {10, 10, 551, 646}},
        // The present width stays when it is larger.
        {"wide client", {0, 0, 1024, 768}, false, 900, {10, 10, 900, 646}},
        // Panel shown: extra width 87 + 48 + 21 = 156, extra height 109 + 21 + 13 + 7 = 150.
        {"panel", {0, 0, 1280, 1024}, true, 600, {10, 10, 156 + 716, 150 + 716}},
        // A desktop placed off the origin keeps the window on it.
        {"offset desktop", {100, 50, 800, 600}, false, 400, {110, 60, 434, 529}},
    };
    LayoutMetrics m;
    m.charWidth = 7.0f;
    m.controlHeight = 21.0f;
    m.lineFactor = 0.6f;
    for (const Case& c : cases) {
        GrowthInput in;
        in.desktop = c.desktop;
        in.controlHeight = 21.0f;
        in.panelShown = c.panel;
        in.panel = WiPanelSizes(m);
        in.clientWidth = c.clientWidth;
        EXPECT_EQ(WiGraphicsGrowth(in), c.expected) << c.name;
    }
}

// A dialog without a position of its own opens beside the main window, level with the graphics
// area, on the side with room; a second one open at that place moves one step down and right.
TEST(DialogPlace, BesideTheDrawingAndClearOfTheOtherDialogs) {
    struct Case {
        const char* name;
        Rect desktop, main, graphics;
        std::vector<Rect> open;
        Rect expected;
    };
    const Rect desktop{0, 0, 1400, 900}, main{10, 10, 644, 800}, graphics{17, 60, 630, 630};
    const std::vector<Case> cases{
        {"right of the main window", desktop, main, graphics, {}, {10 + 644 + 8, 60, 300, 500}},
        {"no graphics area: level with the main window", desktop, main, {}, {}, {662, 10, 300, 500}},
        {"second dialog", desktop, main, graphics, {{662, 60, 300, 500}}, {686, 84, 300, 500}},
        {"third dialog", desktop, main, graphics, {{662, 60, 300, 500}, {686, 84, 200, 200}}, {710, 108, 300, 500}},
        {"a dialog elsewhere does not count", desktop, main, graphics, {{100, 600, 300, 200}}, {662, 60, 300, 500}},
        // The main window on the right of the screen: the dialog goes to its left.
        {"left", desktop, {700, 10, 644, 800}, {707, 60, 630, 630}, {}, {700 - 8 - 300, 60, 300, 500}},
        // No room beside the main window: right of the graphics area, over the window's margin.
        {"inside", {0, 0, 1000, 900}, {10, 10, 980, 800}, {17, 60, 630, 630}, {}, {655, 60, 300, 500}},
        // No room anywhere: at the desktop's right edge, kept on the desktop.
        {"edge", {0, 0, 800, 600}, {0, 0, 800, 600}, {7, 40, 700, 520}, {}, {500, 40, 300, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WiDialogPlace(c.desktop, c.main, c.graphics, 300, 500, c.open), c.expected) << c.name;
}

class GraphicsArea : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FreshMainWindow();
        WiGraphicsReset();
        PickReset();
        armed = KxMenuItemAlloc(kLabel);
        KxPickSetItem(armed, 0);
        area = new QWidget();
        area->setObjectName(QStringLiteral("KxDeviceWindow"));
        handle = WiHandleAdd(area);
        main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
        main->show();
    }
    void TearDown() override {
        WiGraphicsReset();
        PickReset();
    }
    MenuItem* armed = nullptr;
    QWidget* area = nullptr;
    std::uintptr_t handle = 0;
    QMainWindow* main = nullptr;
};

TEST_F(GraphicsArea, OnlyTheFirstRegistrationCounts) {
    EXPECT_EQ(WiGraphicsRegister(handle), 1);
    const QRect grown = main->geometry();
    GrowthInput in;
    in.desktop = WiDesktopRect();
    in.clientWidth = 600;
    in.panel = WiPanelSizes(Metrics());
    const Rect expected = WiGraphicsGrowth(in);
    EXPECT_EQ(grown.width(), expected.width);
    EXPECT_EQ(grown.height(), expected.height);
    EXPECT_EQ(MainWindow().graphicsWindow, handle);
    EXPECT_EQ(area->parentWidget(), main->centralWidget());
    auto* second = new QWidget();
    EXPECT_EQ(WiGraphicsRegister(WiHandleAdd(second)), 0);
    EXPECT_EQ(main->geometry(), grown);
    EXPECT_EQ(MainWindow().graphicsWindow, handle);
    delete second;
}

TEST_F(GraphicsArea, ClicksBecomePicks) {
    ASSERT_EQ(WiGraphicsRegister(handle), 1);
    QApplication::processEvents();
    const int height = area->height();
    ASSERT_GT(height, 20);
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        QPoint press, release;
        bool pick;
        int kind;
    };
    const std::vector<Case> cases{
        {"plain click", Qt::NoModifier, {10, 12}, {10, 12}, true, 1},
        {"shift and ctrl", Qt::ShiftModifier | Qt::ControlModifier, {20, 5}, {21, 6}, true, 2},
        {"ctrl", Qt::ControlModifier, {20, 5}, {20, 5}, true, 3},
        {"three-pixel drag", Qt::NoModifier, {10, 10}, {13, 10}, false, 0},
    };
    for (const Case& c : cases) {
        Pick().window = 0;
        QTest::mousePress(area, Qt::LeftButton, c.keys, c.press);
        QTest::mouseRelease(area, Qt::LeftButton, c.keys, c.release);
        if (!c.pick) {
            EXPECT_EQ(Pick().window, 0) << c.name;
            continue;
        }
        EXPECT_EQ(Pick().window, static_cast<int>(handle)) << c.name;
        EXPECT_EQ(Pick().x, c.release.x()) << c.name;
        EXPECT_EQ(Pick().y, height - c.release.y()) << c.name;
        EXPECT_EQ(Pick().button, 1) << c.name;
        EXPECT_EQ(Pick().keyboard, c.kind) << c.name;
    }
    // While the driver waits for input no pick is handed on.
    WiGraphicsBusy(1);
    Pick().window = 0;
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Pick().window, 0);
    WiGraphicsBusy(0);
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Pick().window, static_cast<int>(handle));
}

}  // namespace
}  // namespace kalbro::ui::window
