// The Qt window layer through the screen driver, offscreen: what the requests draw lands on the
// pixels of the backing image the transformation gives, windows grow and shrink by their rules,
// a window without backing store reports its exposure, and the input wait turns posted mouse,
// key and close events into the kernel's events while the front end takes no input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <string>

#include "graphics/kernel/request_dispatch.h"
#include "graphics/window/screen_driver.h"
#include "graphics/window/window_layer.h"
#include "golden_images.h"
#include "recording_layers.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/window/graphics_area.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"
#include "ui/window/window_session.h"

namespace kalbro::graphics::window {
namespace {

using testing::Point;
using testing::Request;

// A device window of width by height pixels (unit digit 1) opened as window n; it becomes current.
void OpenPixels(std::int32_t n, std::int32_t width, std::int32_t height, std::int32_t recording = 0) {
    Request(&SCRDRV, 2, 0, n, {1, 0, 0, 0, 0, width, 0, height, 1, recording, 0});
}

void Escape(std::int32_t code, const std::vector<std::int32_t>& words, const std::vector<float>& reals = {}) {
    kernel::RequestArea& a = kernel::Requests();
    a.Exchange(1) = (code / 100) * 256 + code % 100;
    a.Exchange(2) = static_cast<std::int32_t>(words.size());
    a.Exchange(4) = static_cast<std::int32_t>(reals.size());
    for (std::size_t i = 0; i < words.size(); ++i) a.Word(static_cast<int>(i) + 1) = words[i];
    for (std::size_t i = 0; i < reals.size(); ++i) a.SetRealWord(81 + static_cast<int>(i), reals[i]);
    testing::Inquiry(&SCRDRV, 9);
}

// One wait and its answer: the event record, the window and the real reply words 1 to 4.
struct Answer {
    std::int32_t key = 0, kind = 0, window = 0;
    std::array<float, 4> reals{};
};
Answer Wait(std::int32_t code = 3) {
    kernel::RequestArea& a = kernel::Requests();
    a.Word(1) = (code / 100) * 256 + code % 100;
    testing::Inquiry(&SCRDRV, 6);
    a.Exchange(1) = (code / 100) * 256 + code % 100;
    a.Exchange(2) = 2;
    testing::Inquiry(&SCRDRV, 8);
    Answer r;
    r.key = a.Word(1);
    r.kind = a.Word(2);
    r.window = a.Word(3);
    for (int i = 0; i < 4; ++i) r.reals[static_cast<std::size_t>(i)] = a.RealReply(i + 1);
    return r;
}

void PostMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QCoreApplication::postEvent(
        w, new QMouseEvent(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                           type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier));
}

QColor PixelOf(std::int32_t window, int x, int y) {
    const QImage* image = WinBackingImage(window);
    return image != nullptr ? image->pixelColor(x, y) : QColor();
}

class WindowLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ui::window::testing::StartSession();
        WinReset();
        InstallScreenLayer(QtScreenLayer());
        testing::DeviceSetup(&SCRDRV);
        OpenPixels(2, 200, 200);
        Request(&SCRDRV, 10, 0, 1);
    }
    void TearDown() override {
        Request(&SCRDRV, 10, 0, 0);
        Request(&SCRDRV, 8, 4, 255);
        WinReset();
        QCoreApplication::processEvents();
    }
};

TEST_F(WindowLayer, DrawingLandsOnTheTransformedPixels) {
    ASSERT_NE(WinBackingImage(2), nullptr);
    EXPECT_EQ(WinBackingImage(2)->size(), QSize(200, 200));
    // A red line along y = 0.5: device row 100, image row 199 - 100.
    Request(&SCRDRV, 11, 0, 0, {2});
    Point(&SCRDRV, 1, 0.1f, 0.5f);
    Point(&SCRDRV, 3, 0.9f, 0.5f);
    // A green triangle.
    Request(&SCRDRV, 11, 0, 0, {3});
    Request(&SCRDRV, 8, 11, 1);
    Point(&SCRDRV, 3, 0.2f, 0.1f);
    Point(&SCRDRV, 3, 0.4f, 0.1f);
    Point(&SCRDRV, 3, 0.3f, 0.3f);
    Request(&SCRDRV, 8, 11, 0);
    // A row of three blue pixels at (10, 10).
    Request(&SCRDRV, 11, 6, 0, {10, 10, 4, 4, 4});
    // A cyan plus at (0.75, 0.75).
    Request(&SCRDRV, 11, 0, 0, {5});
    testing::RealRequest(&SCRDRV, 4, 6, 0, {0.05f});
    Point(&SCRDRV, 1, 0.75f, 0.75f);
    Request(&SCRDRV, 8, 0, 3);
    // Line type 2 over five points leaves a dot at the last one.
    Request(&SCRDRV, 11, 0, 0, {7});
    Request(&SCRDRV, 8, 1, 2);
    Point(&SCRDRV, 1, 0.1f, 0.9f);
    for (int i = 1; i <= 4; ++i) Point(&SCRDRV, 3, 0.1f + 0.1f * static_cast<float>(i), 0.9f);
    Request(&SCRDRV, 10, 0, 0);
    struct Case {
        const char* name;
        int x, y;
        QColor colour;
    };
    const std::vector<Case> cases{
        {"line", 100, 99, QColor(255, 0, 0)},         {"line start", 20, 99, QColor(255, 0, 0)},
        {"above the line", 100, 97, QColor(0, 0, 0)}, {"triangle", 60, 199 - 34, QColor(0, 255, 0)},
        {"pixel row", 11, 189, QColor(0, 0, 255)},    {"beside the row", 13, 189, QColor(0, 0, 0)},
        {"plus", 150, 49, QColor(0, 255, 255)},       {"dot", 100, 19, QColor(255, 255, 0)},
        {"no dot between", 60, 19, QColor(0, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(PixelOf(2, c.x, c.y), c.colour) << c.name;
    // The widget shows its backing image.
    const QImage shown = WinWidget(2)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 99), QColor(255, 0, 0));
}

TEST_F(WindowLayer, LinesOnTheFarEdgesOfTheAreaShow) {
    // The unit square's top and right edges fall on device pixel 200 of a window 200 wide: the
    // layer draws them on its last row and column, as a frame round the whole area needs.
    Request(&SCRDRV, 11, 0, 0, {7});
    Point(&SCRDRV, 1, 0.0f, 0.0f);
    Point(&SCRDRV, 3, 1.0f, 0.0f);
    Point(&SCRDRV, 3, 1.0f, 1.0f);
    Point(&SCRDRV, 3, 0.0f, 1.0f);
    Point(&SCRDRV, 3, 0.0f, 0.0f);
    // A filled triangle with its corner on the top right.
    Request(&SCRDRV, 11, 0, 0, {3});
    Request(&SCRDRV, 8, 11, 1);
    Point(&SCRDRV, 3, 0.8f, 0.9f);
    Point(&SCRDRV, 3, 1.0f, 1.0f);
    Point(&SCRDRV, 3, 0.9f, 0.8f);
    Request(&SCRDRV, 8, 11, 0);
    Request(&SCRDRV, 10, 0, 0);
    const QColor yellow(255, 255, 0), green(0, 255, 0), black(0, 0, 0);
    struct Case {
        const char* name;
        int x, y;
        QColor colour;
    };
    const std::vector<Case> cases{
        {"bottom edge", 100, 199, yellow}, {"left edge", 0, 100, yellow},      {"top edge", 100, 0, yellow},
        {"right edge", 199, 100, yellow},  {"inside", 100, 100, black},        {"below the top", 100, 1, black},
        {"triangle", 179, 20, green},      {"triangle corner", 198, 1, green},
    };
    for (const Case& c : cases) EXPECT_EQ(PixelOf(2, c.x, c.y), c.colour) << c.name;
}

TEST_F(WindowLayer, CardLooksAsBefore) {
    testing::DrawCard(&SCRDRV, 20, 120);
    Request(&SCRDRV, 10, 0, 0);
    testing::ExpectLikeGoldenImage(WinWidget(2)->grab().toImage(), "card.png");
}

TEST_F(WindowLayer, RotatedTextsCentreOnTheirAnchor) {
    // "HHHH" centred on a baseline from (100, 100) 60 pixels long, along x and along y: the
    // drawn pixels lie about the baseline's middle along the baseline, whatever its direction.
    testing::RealRequest(&SCRDRV, 4, 4, 0, {0.5f});
    struct Case {
        const char* name;
        float bx, by, ux, uy;
        bool vertical;
    };
    const std::vector<Case> cases{{"along x", 0.8f, 0.5f, 0.5f, 0.55f, false},
                                  {"along y", 0.5f, 0.8f, 0.45f, 0.5f, true}};
    for (const Case& c : cases) {
        Request(&SCRDRV, 13, 0, 0);
        Request(&SCRDRV, 10, 0, 1);
        Request(&SCRDRV, 11, 0, 0, {7});
        testing::Text(&SCRDRV, "HHHH", 0.5f, 0.5f, c.bx, c.by, c.ux, c.uy);
        const QImage* image = WinBackingImage(2);
        ASSERT_NE(image, nullptr);
        int low = 1000, high = -1;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                if (image->pixelColor(x, y) == QColor(255, 255, 0)) {
                    const int along = c.vertical ? 199 - y : x;
                    low = std::min(low, along);
                    high = std::max(high, along);
                }
        ASSERT_GE(high, 0) << c.name;
        EXPECT_NEAR((low + high) / 2.0, 130.0, 3.0) << c.name;
    }
}

TEST_F(WindowLayer, GrowingKeepsTheDrawingAndShrinkingKeepsTheImage) {
    Request(&SCRDRV, 11, 0, 0, {2});
    Point(&SCRDRV, 1, 0.1f, 0.5f);
    Point(&SCRDRV, 3, 0.9f, 0.5f);
    Request(&SCRDRV, 10, 0, 0);
    Request(&SCRDRV, 2, 8, 2, {260, 250, 1, 0});
    QCoreApplication::processEvents();
    ASSERT_NE(WinBackingImage(2), nullptr);
    EXPECT_EQ(WinBackingImage(2)->size(), QSize(260, 250));
    EXPECT_EQ(PixelOf(2, 100, 99), QColor(255, 0, 0));
    EXPECT_EQ(PixelOf(2, 255, 245), QColor(0, 0, 0));
    // The driver's own resize leaves no event; one by the user marks the window resized.
    EXPECT_EQ(WinEventState(2), 0);
    Request(&SCRDRV, 2, 8, 2, {120, 100, 1, 0});
    QCoreApplication::processEvents();
    EXPECT_EQ(WinBackingImage(2)->size(), QSize(260, 250));
    EXPECT_EQ(PixelOf(2, 100, 99), QColor(255, 0, 0));
    WinWidget(2)->resize(280, 90);
    EXPECT_EQ(WinEventState(2), 1);
    EXPECT_EQ(WinBackingImage(2)->size(), QSize(280, 250));
}

TEST_F(WindowLayer, WindowWithoutBackingStoreIsFilledAndMarkedExposed) {
    OpenPixels(3, 100, 100, -1);
    EXPECT_EQ(WinBackingImage(3), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WinWidget(3)));
    WinWidget(3)->repaint();
    EXPECT_EQ(WinEventState(3), 2);
    EXPECT_EQ(WinWidget(3)->grab().toImage().pixelColor(50, 50), QColor(0, 0, 0));
    // With window-event reporting on the next wait gives event 12 for it.
    Escape(911, {1});
    const Answer a = Wait();
    EXPECT_EQ(a.kind, 12);
    EXPECT_EQ(a.key, 3);
}

TEST_F(WindowLayer, ClicksGiveLocatorEvents) {
    QWidget* w = WinWidget(2);
    PostMouse(w, QEvent::MouseButtonPress, {50, 150});
    PostMouse(w, QEvent::MouseButtonRelease, {50, 150});
    const Answer a = Wait();
    EXPECT_EQ(a.kind, 1);
    EXPECT_EQ(a.key, 1);
    EXPECT_EQ(a.window, 2);
    EXPECT_FLOAT_EQ(a.reals[0], 0.25f);
    EXPECT_FLOAT_EQ(a.reals[1], 0.25f);
}

TEST_F(WindowLayer, RubberRectangleIsHeldToTheClientArea) {
    Escape(201, {8});
    QWidget* w = WinWidget(2);
    PostMouse(w, QEvent::MouseButtonPress, {20, 20});
    PostMouse(w, QEvent::MouseMove, {500, -50});
    PostMouse(w, QEvent::MouseButtonRelease, {500, -50});
    const Answer a = Wait(201);
    EXPECT_FLOAT_EQ(a.reals[0], 199.0f / 200.0f);
    EXPECT_FLOAT_EQ(a.reals[1], 1.0f);
    EXPECT_FLOAT_EQ(a.reals[2], 0.1f);
    EXPECT_FLOAT_EQ(a.reals[3], 0.9f);
}

TEST_F(WindowLayer, CloseBoxGivesOneEventAndTheWindowStays) {
    Escape(911, {1});
    QWidget* w = WinWidget(2);
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(w->close());
    EXPECT_EQ(Wait().kind, 13);
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    const Answer next = Wait();
    EXPECT_EQ(next.kind, 2);
    EXPECT_EQ(next.key, 'x');
    EXPECT_NE(WinWidget(2), nullptr);
}

TEST_F(WindowLayer, KeysBecomeFunctionAndSpecialKeys) {
    struct Case {
        Qt::Key key;
        std::int32_t kind, code;
    };
    const std::vector<Case> cases{{Qt::Key_F1, 3, 1},
                                  {Qt::Key_F16, 3, 16},
                                  {Qt::Key_PageUp, 4, 33},
                                  {Qt::Key_Delete, 4, 46},
                                  {Qt::Key_Help, 4, 47}};
    for (const Case& c : cases) {
        QCoreApplication::postEvent(WinWidget(2), new QKeyEvent(QEvent::KeyPress, c.key, Qt::NoModifier));
        kernel::RequestArea& a = kernel::Requests();
        Wait();
        a.Exchange(1) = 3;
        a.Exchange(2) = 4;
        testing::Inquiry(&SCRDRV, 8);
        EXPECT_EQ(a.Word(2), c.kind) << c.key;
        EXPECT_EQ(c.kind == 3 ? a.Word(1) : a.Word(4), c.code) << c.key;
    }
    EXPECT_EQ(CursorShapeOf(5), static_cast<std::int32_t>(Qt::WaitCursor));
    EXPECT_EQ(CursorShapeOf(16), static_cast<std::int32_t>(Qt::SizeHorCursor));
}

TEST_F(WindowLayer, PasteTakesAtMost1024Characters) {
    QGuiApplication::clipboard()->setText(QString(2000, QChar('a')));
    if (QGuiApplication::clipboard()->text().size() != 2000) GTEST_SKIP() << "no clipboard on this platform";
    QCoreApplication::postEvent(WinWidget(2), new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16"));
    int characters = 0;
    for (int i = 0; i < 1024; ++i) {
        const Answer a = Wait();
        if (a.kind == 2 && a.key == 'a') ++characters;
    }
    EXPECT_EQ(characters, 1024);
    PostMouse(WinWidget(2), QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(Wait().kind, 1);
}

TEST_F(WindowLayer, FrontEndIsBusyDuringTheWait) {
    QPushButton button("Run");
    button.show();
    int runs = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++runs; });
    bool busy = false;
    QTimer::singleShot(0, [&] {
        busy = ui::window::WiGraphicsIsBusy();
        QTest::mouseClick(&button, Qt::LeftButton);
        PostMouse(WinWidget(2), QEvent::MouseButtonRelease, {10, 10});
    });
    EXPECT_EQ(Wait().kind, 1);
    EXPECT_TRUE(busy);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(ui::window::WiGraphicsIsBusy());
}

// A fresh main window with the layer opened on it as the screen driver opens it, and device window
// 1 made in it (a child of 100 by 100 pixels): the main window's handle, the layer, the options.
struct LayerOnMainWindow {
    std::int64_t main = 0;
    ScreenLayer l = QtScreenLayer();
    WindowOptions o;
    std::int32_t status = -1;
};
LayerOnMainWindow OpenOnMainWindow() {
    ui::window::testing::FreshMainWindow();
    ui::window::WiGraphicsReset();
    WinReset();
    LayerOnMainWindow r;
    r.main = static_cast<std::int64_t>(ui::window::MainWindow().mainWindow);
    std::array<std::int32_t, 5> out{};
    r.l.WinInit(r.main, 1);
    r.l.WinOpen(0, 0, out, r.status);
    r.o.width = r.o.height = 100;
    if (r.status == 0) r.l.WinCreate(1, 3, r.main, r.o, "");
    return r;
}

TEST(GraphicsAreaWindow, AFirstWindowMadeAgainAfterAReleaseIsTheAreaAgain) {
    const LayerOnMainWindow opened = OpenOnMainWindow();
    ASSERT_EQ(opened.status, 0);
    const ScreenLayer& l = opened.l;
    std::int64_t first = 0, second = 0;
    l.WinHandle(1, first);
    EXPECT_EQ(static_cast<std::int64_t>(ui::window::MainWindow().graphicsWindow), first);
    // A second window while the first exists is not taken.
    l.WinCreate(2, 3, opened.main, opened.o, "");
    l.WinHandle(2, second);
    EXPECT_EQ(static_cast<std::int64_t>(ui::window::MainWindow().graphicsWindow), first);
    l.WinControl(1, 2, 1, 0);
    l.WinControl(1, 1, 1, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    l.WinCreate(1, 3, opened.main, opened.o, "");
    l.WinHandle(1, second);
    EXPECT_NE(second, first);
    EXPECT_EQ(static_cast<std::int64_t>(ui::window::MainWindow().graphicsWindow), second);
    WinReset();
}

// The graphics area that holds a picture asks for its picture again when its size changes: once
// for several changes in a row, never for an empty area, and only when the program is idle (no
// callback running, no input awaited), so that no drawing starts inside another one.
int redraws = 0;
void CountRedraw() { ++redraws; }

void Settle(int ms = 200) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(GraphicsAreaWindow, ASizeChangeDrawsThePictureAgainOnceTheProgramIsIdle) {
    const LayerOnMainWindow opened = OpenOnMainWindow();
    ASSERT_EQ(opened.status, 0);
    const ScreenLayer& l = opened.l;
    QWidget* area = WinWidget(1);
    ASSERT_NE(area, nullptr);
    // Size changes reach shown windows only.
    ui::window::WiHandleWidget(ui::window::MainWindow().mainWindow)->show();
    l.WinSelect(1);
    WinSetRedrawRoutine(&CountRedraw);
    redraws = 0;
    // Nothing drawn yet: nothing to draw again.
    area->resize(120, 120);
    Settle();
    EXPECT_EQ(redraws, 0);
    const std::array<std::int32_t, 2> x{10, 90}, y{10, 90};
    l.WinPolyline(x, y, 1, 1, 1);
    area->resize(140, 140);
    area->resize(160, 160);
    Settle();
    EXPECT_EQ(redraws, 1) << "two changes in a row, one redraw";
    struct Case {
        const char* name;
        void (*begin)();
        void (*end)();
    };
    const std::vector<Case> cases{
        {"a callback running", [] { ui::Dispatch().callRunning = 1; }, [] { ui::Dispatch().callRunning = 0; }},
        {"input awaited", [] { ui::window::WiGraphicsBusy(1); }, [] { ui::window::WiGraphicsBusy(0); }},
    };
    int size = 160;
    for (const Case& c : cases) {
        redraws = 0;
        c.begin();
        size += 20;
        area->resize(size, size);
        Settle();
        EXPECT_EQ(redraws, 0) << c.name;
        c.end();
        Settle();
        EXPECT_EQ(redraws, 1) << c.name;
    }
    // A cleared area holds no picture.
    redraws = 0;
    l.WinClear(1);
    area->resize(100, 100);
    Settle();
    EXPECT_EQ(redraws, 0);
    WinSetRedrawRoutine(nullptr);
    WinReset();
}

}  // namespace
}  // namespace kalbro::graphics::window
