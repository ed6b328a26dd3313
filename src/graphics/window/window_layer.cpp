/*
 * Draws numbered screen windows with Qt and turns their Qt events into numbered input events.
 * Nearly all state sits in one Layer reached through L(). Drawing routines paint into the current
 * window's image, and a later paint event copies that image to the widget. One event filter serves
 * the windows: it passes input to Record, Record to Act, and Act may finish the wait that WinInput
 * runs. WinOpen must come before WinCreate, and a window must be current before drawing shows. A
 * resize of the main window's graphics area also schedules the redraw routine.
 */
#include "graphics/window/window_layer.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/window/graphics_area.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"

namespace kalbro::graphics::window {

namespace {

// Posted by the filter when Qt asks a window to close, so that the close is recorded from the
// event loop and not from inside the close event.
constexpr QEvent::Type kCloseRequest = static_cast<QEvent::Type>(QEvent::User + 98);

// The entry of one window; a default Win is a free entry.
struct Win {
    // Turns null by itself when the widget is destroyed, for instance along with its parent, so an
    // entry can still hold an image while its widget is gone.
    QPointer<QWidget> widget;
    // True for a widget made by WinCreate. Only such a widget may be deleted here; one of kind 4
    // belongs to somebody else.
    bool owned = false;
    std::int32_t kind = 0;
    // An image carrying the text key "transient" only stands in for a missing backing image: a
    // resize or a paint without fresh drawing drops it.
    QImage image;  // null: no backing image
    std::unique_ptr<QPicture> picture;
    // A colour index for ColourOf, so the negative fixed colours are allowed too.
    std::int32_t background = 0;
    // The last pixel column and row the drawing routines count with. A resize event leaves them
    // alone; WinSelect, or WinClientSize with store set, brings them up to date.
    std::int32_t maxX = 0, maxY = 0;
    // One of the pending states below, with 10 added while a close is asked for: 11 is closing and
    // resized, 12 closing and exposed.
    std::int32_t event = 0;
    // The shape set by WinCursor, or -1 when none is set; WinInput lends its own shape only to
    // windows at -1.
    std::int32_t cursor = -1;
    // Tells a paint caused by new drawing from one caused by uncovering the window, which matters
    // only for a transient image.
    bool drawnSincePaint = false;
    bool holdsPicture = false;  // drawn into since it was made or last cleared
};

// The codes of the events the window filter records.
constexpr std::int32_t kPressed = 3, kReleased = 4, kMoved = 5, kCharacter = 7, kFunctionKey = 9, kSpecialKey = 10,
                       kCloseAsked = 98;
// The event kinds a wait answers with.
constexpr std::int32_t kButtonEvent = 1, kCharacterEvent = 2, kFunctionKeyEvent = 3, kSpecialKeyEvent = 4,
                       kMotionEvent = 5, kResizedEvent = 11, kExposedEvent = 12, kClosedEvent = 13;
// The pending state of a window: nothing, resized or exposed, with kWindowClosing added while
// its close is being asked for.
constexpr std::int32_t kNoWindowEvent = 0, kWindowResized = 1, kWindowExposed = 2, kWindowClosing = 10;
// The rubber-band echoes of a wait.
constexpr std::int32_t kRubberLine = 7, kRubberRectangle = 8;

struct Recorded {
    std::int32_t code = 0;  // one of the recorded event codes above
    // Depends on the code: the mouse button (1 or 2, 0 for a move), the character, the function
    // key's number, the virtual key, or the window asked to close.
    std::int32_t key = 0;
    std::int32_t x = 0, y = 0;
    std::int32_t window = 0;
};

struct Layer {
    std::int64_t host = 0;
    // Indexed by window number from 1. Entry 0 is no window, so a current of 0 can still be used
    // as an index without leaving the array.
    std::array<Win, kMostWindows + 1> windows;
    std::int32_t current = 0;
    std::array<QRgb, 256> colours{};
    // When 0 or more, takes the place of the colour index in DrawColour. Backgrounds and pixel
    // rows go through ColourOf and are not affected.
    std::int32_t override = -1;
    std::int32_t highest = 255;
    // The font and what it was made from.
    QFont font;
    // The font is made again as soon as one of these differs from what WinText is given; a
    // fontIndex of -1 forces that for any real font number.
    std::int32_t fontIndex = -1, fontHeight = -1, fontEscapement = -1, fontSlant = -1;
    // Input.
    std::vector<std::int32_t> echoX, echoY;
    // Set by escape 911. While 0, resizes, exposures and closes do not end a wait; they stay noted
    // in the windows' event fields.
    std::int32_t reporting = 0;
    Recorded last;
    bool left = false, right = false;
    // The last mouse position, in widget pixels from the top left. Key and window events carry it,
    // as they have no position of their own here.
    std::int32_t cursorX = 0, cursorY = 0, cursorWindow = 0;
    // The wait in progress.
    bool waiting = false;
    InputRequest request;
    std::vector<std::int32_t> waitWindows;
    InputResult result;
    // Set once the result is filled. Between this and the end of WinInput, waiting is still true
    // and new events go to pending.
    bool done = false;
    bool echoActive = false;
    std::int32_t echoWindow = 0;
    QPoint echoStart, echoEnd;
    // Points to a local of WinInput and is null outside a wait.
    QEventLoop* loop = nullptr;
    // Events of a wait that came after it finished, for the next wait (in their order).
    std::deque<Recorded> pending;
};

// Further events are dropped once this many are queued.
constexpr std::size_t kMostPending = 4096;

Layer& L() {
    static Layer layer;
    return layer;
}

bool Valid(std::int32_t n) { return n >= 1 && n <= kMostWindows; }

// -1 is black, -2 white and -3 light grey, whatever the palette holds. Other values are clamped
// into the palette: 256 gives entry 255, and -4 gives entry 0.
QColor ColourOf(std::int32_t index) {
    const Layer& l = L();
    if (index == -1) return QColor(0, 0, 0);
    if (index == -2) return QColor(255, 255, 255);
    if (index == -3) return QColor(192, 192, 192);
    return QColor(l.colours[static_cast<std::size_t>(std::clamp(index, 0, 255))]);
}
QColor DrawColour(std::int32_t index) { return ColourOf(L().override >= 0 ? L().override : index); }

// Answers 0 for an object that is no window of the table, which makes the filter let its events
// pass.
std::int32_t NumberOf(const QObject* o) {
    const Layer& l = L();
    for (std::int32_t n = 1; n <= kMostWindows; ++n)
        if (l.windows[static_cast<std::size_t>(n)].widget == o) return n;
    return 0;
}

// The painters of the current window's targets: the backing image and the recording.
template <typename F>
void Paint(F&& f) {
    // The routine f runs once for the image and a second time when there is a recording, so it
    // must draw the same thing each time and set its own pen, brush and font: every painter starts
    // fresh.
    Layer& l = L();
    if (!Valid(l.current)) return;
    Win& w = l.windows[static_cast<std::size_t>(l.current)];
    if (w.widget == nullptr) return;
    if (w.image.isNull()) {
        // Without backing store the drawing shows until the window is next uncovered.
        w.image = QImage(std::max(w.widget->width(), 1), std::max(w.widget->height(), 1), QImage::Format_RGB32);
        w.image.fill(ColourOf(w.background));
        w.image.setText("transient", "1");
    }
    {
        QPainter p(&w.image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        f(p);
    }
    if (w.picture) {
        QPainter p(w.picture.get());
        f(p);
    }
    // Must be set before the paint event that update() schedules, or PaintWindow would take a
    // transient image for an uncovered one and throw it away.
    w.drawnSincePaint = true;
    w.holdsPicture = true;
    w.widget->update();
}

// Turns y counted from the bottom into Qt's y from the top. With maxY 599, y 0 becomes row 599 and
// y 599 becomes row 0.
QPoint Map(std::int32_t x, std::int32_t y) { return {x, L().windows[static_cast<std::size_t>(L().current)].maxY - y}; }

// The drawing area reaches from pixel 0 to the window's size in pixels, so that its far edges lie
// one past the last column and above the top row: a line or area point there is drawn on the last
// pixel, and a frame round the area shows whole.
QPoint MapOntoEdge(std::int32_t x, std::int32_t y) {
    // For a window of 800 by 600, maxX is 799 and maxY 599, so the point (800, 600) maps to (800,
    // -1) and is moved to (799, 0). Points further out are left as they are.
    const Win& w = L().windows[static_cast<std::size_t>(L().current)];
    const QPoint p = Map(x, y);
    return {p.x() == w.maxX + 1 ? w.maxX : p.x(), p.y() == -1 ? 0 : p.y()};
}

// Ends the wait with a result. The start point of a rubber band is not written here, so Act has to
// store it first.
void FinishWith(std::int32_t kind, std::int32_t key, std::int32_t code, std::int32_t x, std::int32_t y,
                std::int32_t window) {
    Layer& l = L();
    l.result.event.key = key;
    l.result.event.kind = kind;
    l.result.event.code = code;
    l.result.x = x;
    l.result.y = y;
    l.result.window = window;
    l.done = true;
    // Quitting a loop that is not running yet has no effect, so WinInput tests done before it
    // calls exec.
    if (l.loop != nullptr) l.loop->quit();
}

// Escape during a wait: the request ends without an event.
void CancelWait() {
    Layer& l = L();
    // A result already found wins over a later Escape.
    if (!l.waiting || l.done) return;
    if (l.echoActive) {
        Win& ew = l.windows[static_cast<std::size_t>(l.echoWindow)];
        if (ew.widget != nullptr) {
            // The mouse grab belongs to the rubber band and has to go with it; otherwise this
            // window would keep all mouse input after the wait.
            ew.widget->releaseMouse();
            ew.widget->update();
        }
        l.echoActive = false;
    }
    l.result = InputResult{};
    l.result.cancelled = true;
    l.done = true;
    if (l.loop != nullptr) l.loop->quit();
}

bool Listed(std::int32_t n) {
    const auto& v = L().waitWindows;
    return std::find(v.begin(), v.end(), n) != v.end();
}

// With the mouse grabbed, positions outside the widget arrive too. In a width of 800 they are held
// to 0 to 799; the inner max keeps the range valid for a widget of no size.
QPoint Clamped(const Win& w, QPoint p) {
    return {std::clamp(p.x(), 0, std::max(w.widget->width() - 1, 0)),
            std::clamp(p.y(), 0, std::max(w.widget->height() - 1, 0))};
}

// Acts on the last recorded event while a wait is in progress.
void Act() {
    Layer& l = L();
    const Recorded& e = l.last;
    // Outside a wait, or from a window the request does not list, an event changes nothing here;
    // the cursor position it brought has already been kept by Record.
    if (!l.waiting || l.done || !Listed(e.window)) return;
    Win& w = l.windows[static_cast<std::size_t>(e.window)];
    const std::int32_t echo = l.request.echo;
    switch (e.code) {
        case kPressed:
            // Without an echo the button ends the wait at the press, with code 1, if the request
            // asks for that; otherwise the release ends it with code 0.
            if (echo == 0 && l.request.immediateOption != 0) {
                FinishWith(kButtonEvent, e.key, 1, e.x, e.y, e.window);
            } else if ((echo == kRubberLine || echo == kRubberRectangle) && !l.echoActive) {
                l.echoActive = true;
                l.echoWindow = e.window;
                // The reference is given in fractions of the shorter side, with y from the bottom.
                // In 800 by 600, the reference (0.5, 0.25) gives x = 300 and y = 600 - 150 = 450.
                if (l.request.referenceOption != 0) {
                    const float side = static_cast<float>(std::min(w.widget->width(), w.widget->height()));
                    l.echoStart = QPoint(static_cast<int>(l.request.referenceX * side),
                                         w.widget->height() - static_cast<int>(l.request.referenceY * side));
                } else {
                    l.echoStart = QPoint(e.x, e.y);
                }
                l.echoEnd = l.echoStart;
                // Keeps the moves and the release coming to this window even when the pointer
                // leaves it during the drag.
                w.widget->grabMouse();
                w.widget->update();
            }
            break;
        case kReleased:
            if (l.echoActive) {
                Win& ew = l.windows[static_cast<std::size_t>(l.echoWindow)];
                ew.widget->releaseMouse();
                // Cleared before the repaint, which then shows the window without the band.
                l.echoActive = false;
                ew.widget->update();
                const QPoint end = Clamped(ew, QPoint(e.x, e.y));
                // The band is answered with both ends: its start here, and its end, clamped to the
                // window, as the event's position.
                l.result.startX = l.echoStart.x();
                l.result.startY = l.echoStart.y();
                FinishWith(kButtonEvent, e.key, 0, end.x(), end.y(), l.echoWindow);
            } else if (echo <= 0) {
                FinishWith(kButtonEvent, e.key, 0, e.x, e.y, e.window);
            }
            break;
        case kMoved:
            // While a band is open a move only drags its far end, even if the request asks for
            // motion events.
            if (l.echoActive) {
                Win& ew = l.windows[static_cast<std::size_t>(l.echoWindow)];
                l.echoEnd = Clamped(ew, QPoint(e.x, e.y));
                ew.widget->update();
            } else if (l.request.motionOption != 0) {
                FinishWith(kMotionEvent, 0, 0, e.x, e.y, e.window);
            }
            break;
        case kCharacter:
            // Typing is ignored while a band is being drawn.
            if (!l.echoActive) FinishWith(kCharacterEvent, e.key, 0, e.x, e.y, e.window);
            break;
        case kFunctionKey:
            FinishWith(kFunctionKeyEvent, e.key, e.key, e.x, e.y, e.window);
            break;
        case kSpecialKey:
            // Here the key field carries the buttons held, 1 for left, 2 for right and 3 for both,
            // and the code field carries the virtual key.
            FinishWith(kSpecialKeyEvent, (l.left ? 1 : 0) + (l.right ? 2 : 0), e.key, e.x, e.y, e.window);
            break;
        case kCloseAsked:
            // With reporting off the window keeps its closing mark, which also holds back further
            // close requests, and ReportState can tell of it once reporting is on.
            if (l.reporting != 0) {
                w.event = kNoWindowEvent;
                FinishWith(kClosedEvent, e.window, 0, e.x, e.y, e.window);
            }
            break;
        default:
            break;
    }
}

// Window events reported when nothing else is pending.
bool ReportState() {
    // Answers one window per call, the lowest number first, whether or not the wait lists it.
    Layer& l = L();
    if (l.reporting == 0) return false;
    for (std::int32_t n = 1; n <= kMostWindows; ++n) {
        Win& w = l.windows[static_cast<std::size_t>(n)];
        if (w.widget == nullptr || w.event == kNoWindowEvent) continue;
        // Closing outranks the rest: a state of 11 or 12 is reported as closed, and the resize or
        // exposure in it is dropped.
        const std::int32_t kind = w.event >= kWindowClosing   ? kClosedEvent
                                  : w.event == kWindowResized ? kResizedEvent
                                                              : kExposedEvent;
        w.event = kNoWindowEvent;
        FinishWith(kind, n, 0, l.cursorX, l.cursorY, n);
        return true;
    }
    return false;
}

void Record(std::int32_t code, std::int32_t key, std::int32_t x, std::int32_t y, std::int32_t window) {
    Layer& l = L();
    const Recorded e{code, key, x, y, window};
    // Only the three mouse codes, 3 to 5, carry a position of their own.
    if (code >= kPressed && code <= kMoved) {
        l.cursorX = x;
        l.cursorY = y;
        l.cursorWindow = window;
    }
    // One pass of the event loop can deliver several events. With "abc" pasted, the "a" may finish
    // the wait while "b" and "c" arrive; they are kept here for the next two waits.
    if (l.waiting && l.done) {
        if (l.pending.size() < kMostPending) l.pending.push_back(e);
        return;
    }
    l.last = e;
    Act();
}

std::int32_t Modifiers() {
    // Asks the platform for the keys held at this moment, not for the state at the last event Qt
    // delivered. Shift gives 1, Control 4 and Alt 8, so Control with Shift gives 5.
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    std::int32_t bits = 0;
    if ((m & Qt::ShiftModifier) != 0) bits |= 1;
    if ((m & Qt::ControlModifier) != 0) bits |= 4;
    if ((m & Qt::AltModifier) != 0) bits |= 8;
    return bits;
}

void PaintWindow(Win& w, std::int32_t n, QPaintEvent* event) {
    Layer& l = L();
    QPainter p(w.widget);
    // A real backing image can be shown at any time. A transient one is shown only when something
    // was drawn since the last paint; otherwise the window was uncovered, its picture is given up
    // and the exposure noted.
    if (!w.image.isNull() && (w.image.text("transient").isEmpty() || w.drawnSincePaint)) {
        p.drawImage(0, 0, w.image);
    } else {
        p.fillRect(event->rect(), ColourOf(w.background));
        w.image = QImage();
        w.event = w.event >= kWindowClosing ? kWindowClosing + kWindowExposed : kWindowExposed;
    }
    w.drawnSincePaint = false;
    // The band is painted on the widget only and stays out of the image, so the next paint removes
    // it without redrawing the picture.
    if (l.echoActive && l.echoWindow == n) {
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
        if (l.request.echo == kRubberLine)
            p.drawLine(l.echoStart, l.echoEnd);
        else
            p.drawRect(QRect(l.echoStart, l.echoEnd).normalized());
    }
}

// The redraw of the graphics area's picture after a change of its size.
struct RedrawState {
    // Null turns the automatic redraw off.
    void (*routine)() = nullptr;
    // True from the request until the routine starts, which keeps several resizes down to one
    // redraw. Clearing it makes a timer already queued do nothing.
    bool pending = false;
    bool running = false;
};

RedrawState& Redraw() {
    static RedrawState state;
    return state;
}

constexpr int kRedrawRetryMs = 50;

// Runs the pending redraw once no callback runs and no input is awaited: the drawing module and
// the kernel are then between pictures. Until then it asks again a little later.
void RedrawWhenIdle() {
    RedrawState& r = Redraw();
    if (!r.pending || r.routine == nullptr) return;
    if (r.running || L().waiting || ui::window::WiGraphicsIsBusy() || ui::Dispatch().callRunning != 0) {
        QTimer::singleShot(kRedrawRetryMs, QCoreApplication::instance(), &RedrawWhenIdle);
        return;
    }
    // Cleared before the routine runs, so that a resize during the redraw can ask for another;
    // running then holds that one back until this one has returned.
    r.pending = false;
    r.running = true;
    r.routine();
    r.running = false;
}

void AskRedraw(const Win& w) {
    RedrawState& r = Redraw();
    // A change while the picture is being drawn again (a box of the redraw open) asks for one more.
    if (r.routine == nullptr || r.pending || w.widget == nullptr || (!w.holdsPicture && !r.running)) return;
    // Only the graphics area of the main window shows the current picture.
    const std::uintptr_t area = ui::window::MainWindow().graphicsWindow;
    if (area == 0 || ui::window::WiHandleOf(w.widget) != area || QCoreApplication::instance() == nullptr) return;
    r.pending = true;
    // A timer of 0 ms runs from the event loop, after the resize event has been dealt with.
    QTimer::singleShot(0, QCoreApplication::instance(), &RedrawWhenIdle);
}

void Resized(Win& w) {
    const int width = w.widget->width(), height = w.widget->height();
    // Without a real backing image nothing can be kept over the new size, so the image goes and
    // the program is told of the resize.
    if (w.image.isNull() || !w.image.text("transient").isEmpty()) {
        w.image = QImage();
        w.event = w.event >= kWindowClosing ? kWindowClosing + kWindowResized : kWindowResized;
        return;
    }
    if (width != w.image.width() || height != w.image.height())
        w.event = w.event >= kWindowClosing ? kWindowClosing + kWindowResized : kWindowResized;
    // The image grows but does not shrink, so a picture hidden by a smaller window comes back. An
    // image of 800 by 600 in a window of 1000 by 500 becomes 1000 by 600, with the old picture at
    // the top left.
    if (width > w.image.width() || height > w.image.height()) {
        QImage grown(std::max(width, w.image.width()), std::max(height, w.image.height()), QImage::Format_RGB32);
        grown.fill(ColourOf(w.background));
        QPainter p(&grown);
        p.drawImage(0, 0, w.image);
        // The painter has to finish before the image is assigned, because the assignment shares
        // the pixels.
        p.end();
        w.image = grown;
    }
}

class LayerFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps the event from the widget, and false lets the widget handle it as well.
    // Paint, close and key events are kept, so a widget of kind 4 no longer paints itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const std::int32_t n = NumberOf(watched);
        if (n == 0) return false;
        Layer& l = L();
        Win& w = l.windows[static_cast<std::size_t>(n)];
        // As a number: the program's own close request is a user event, outside QEvent::Type.
        switch (static_cast<int>(event->type())) {
            case QEvent::Paint:
                PaintWindow(w, n, static_cast<QPaintEvent*>(event));
                return true;
            case QEvent::Resize:
                Resized(w);
                if (static_cast<QResizeEvent*>(event)->oldSize() != static_cast<QResizeEvent*>(event)->size())
                    AskRedraw(w);
                return false;
            case QEvent::Close:
                // The window stays open whatever the user does; closing it is left to the program,
                // through WinControl.
                event->ignore();
                // Only one close request is under way at a time. Adding the mark keeps a pending
                // resize or exposure: 1 becomes 11.
                if (w.event < kWindowClosing) {
                    w.event += kWindowClosing;
                    QCoreApplication::postEvent(watched, new QEvent(kCloseRequest));
                }
                return true;
            case kCloseRequest:
                Record(kCloseAsked, n, l.cursorX, l.cursorY, n);
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove: {
                auto* m = static_cast<QMouseEvent*>(event);
                const QPoint at = m->position().toPoint();
                // Every button but the right one, the middle one included, counts as button 1.
                const std::int32_t button = m->button() == Qt::RightButton ? 2 : 1;
                if (event->type() == QEvent::MouseMove) {
                    // Taken from the buttons held now, so a release that was missed is put right
                    // by the next move.
                    l.left = (m->buttons() & Qt::LeftButton) != 0;
                    l.right = (m->buttons() & Qt::RightButton) != 0;
                    Record(kMoved, 0, at.x(), at.y(), n);
                } else {
                    const bool down = event->type() == QEvent::MouseButtonPress;
                    (button == 1 ? l.left : l.right) = down;
                    Record(down ? kPressed : kReleased, button, at.x(), at.y(), n);
                }
                return false;
            }
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(event);
                const int key = k->key();
                // Tested first, then the virtual keys, then paste, and plain text last. Qt numbers
                // the function keys in a row, so F3 gives 3.
                if (key >= Qt::Key_F1 && key <= Qt::Key_F16) {
                    Record(kFunctionKey, key - Qt::Key_F1 + 1, l.cursorX, l.cursorY, n);
                } else if (const std::int32_t v = VirtualKeyOf(key); v != 0) {
                    Record(kSpecialKey, v, l.cursorX, l.cursorY, n);
                } else if (key == Qt::Key_V && (k->modifiers() & Qt::ControlModifier) != 0) {
                    // The text comes back to this filter one character at a time, as key events
                    // with key 0, and falls through to the text branch below. Only the first
                    // kMostPasted characters are taken.
                    const QString text = QGuiApplication::clipboard()->text().left(static_cast<int>(kMostPasted));
                    for (const QChar c : text)
                        QCoreApplication::postEvent(watched,
                                                    new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)));
                } else if (!k->text().isEmpty()) {
                    const char16_t c = k->text().at(0).unicode();
                    // Characters are limited to one byte; anything above 255 is recorded as a
                    // question mark.
                    Record(kCharacter, c < 256 ? c : '?', l.cursorX, l.cursorY, n);
                }
                return true;
            }
            default:
                return false;
        }
    }
};

LayerFilter& Filter() {
    // Made once, as a child of the application, so the application object has to exist before the
    // first call.
    static LayerFilter* filter = new LayerFilter(QCoreApplication::instance());
    return *filter;
}

void SetCursorOn(Win& w, std::int32_t shape) {
    if (w.widget == nullptr) return;
    // Unsetting lets the widget show its parent's cursor again.
    if (shape < 0)
        w.widget->unsetCursor();
    else
        w.widget->setCursor(QCursor(static_cast<Qt::CursorShape>(CursorShapeOf(shape))));
}

// The layer's routines.

void WinInit(std::int64_t host, std::int64_t /*instance*/) {
    // Resets the selection, the override and the echo only; windows and palette are left to
    // WinOpen.
    Layer& l = L();
    l.host = host;
    l.current = 0;
    l.override = -1;
    l.echoX.clear();
    l.echoY.clear();
}

void WinOpen(std::int32_t /*paletteWanted*/, std::int32_t scheme, std::span<std::int32_t, 5> out,
             std::int32_t& status) {
    Layer& l = L();
    // Stays -1 when there is no QApplication, and then nothing else is touched.
    status = -1;
    if (QApplication::instance() == nullptr) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen != nullptr ? screen->geometry().size() : QSize(800, 600);
    // A screen that reports no usable physical width is taken to have 96 pixels to the inch: 1920
    // pixels give 508 mm.
    const int mm = screen != nullptr && screen->physicalSize().width() > 1.0
                       ? static_cast<int>(screen->physicalSize().width())
                       : static_cast<int>(size.width() * 25.4 / 96.0);
    const bool light = scheme == 1 || scheme == 2;
    // Only entries 0 and 1 get a scheme colour, white and black for schemes 1 and 2 and the
    // reverse for the others. The rest are black until WinSetPalette sets them.
    l.colours.fill(qRgb(0, 0, 0));
    l.colours[0] = light ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    l.colours[1] = light ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    for (std::int32_t n = 1; n <= kMostWindows; ++n) l.windows[static_cast<std::size_t>(n)] = Win{};
    l.fontIndex = -1;
    out[0] = size.width();
    out[1] = size.height();
    out[2] = mm;
    out[3] = 255;
    out[4] = 235;
    l.highest = 255;
    status = 0;
}

// The kind decides what parent means: a window number for kind 2, a handle for kinds 3 and 4. Kind
// 1 is a window of its own, and kind 4 uses the handle's widget itself instead of making one.
void WinCreate(std::int32_t n, std::int32_t kind, std::int64_t parent, const WindowOptions& o, std::string_view title) {
    Layer& l = L();
    if (!Valid(n)) return;
    Win& w = l.windows[static_cast<std::size_t>(n)];
    w = Win{};
    w.kind = kind;
    w.background = std::clamp(o.background, -3, 256);
    QWidget* widget = nullptr;
    if (kind == 4) {
        widget = ui::window::WiHandleWidget(static_cast<std::uintptr_t>(parent));
    } else {
        QWidget* host = nullptr;
        if (kind == 2 && Valid(static_cast<std::int32_t>(parent)))
            host = l.windows[static_cast<std::size_t>(parent)].widget;
        else if (kind == 3)
            host = ui::window::WiHandleWidget(static_cast<std::uintptr_t>(parent));
        widget = new QWidget(host);
        w.owned = true;
        // PaintWindow covers the area by itself, so Qt need not erase it first.
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
        widget->setAttribute(Qt::WA_NoSystemBackground);
        // Without tracking, Qt reports moves only while a button is held, and a wait for motion
        // would not see the others.
        widget->setMouseTracking(true);
        widget->setFocusPolicy(Qt::StrongFocus);
        if (kind == 1) {
            widget->setWindowTitle(QString::fromLatin1(title.data(), static_cast<int>(title.size())));
            widget->setProperty("KxDeviceWindow", true);
        }
        widget->setGeometry(o.x, o.y, std::max(o.width, 1), std::max(o.height, 1));
    }
    // A handle that leads to no widget leaves the entry without one, and the routines then pass it
    // over.
    if (widget == nullptr) return;
    w.widget = widget;
    widget->installEventFilter(&Filter());
    // A borrowed widget may have a handle already, which is kept; others get one here so that
    // WinHandle can answer it.
    const std::uintptr_t handle =
        ui::window::WiHandleOf(widget) != 0 ? ui::window::WiHandleOf(widget) : ui::window::WiHandleAdd(widget);
    w.maxX = widget->width() - 1;
    w.maxY = widget->height() - 1;
    // Negative gives no backing image, 0 an image, and above 0 an image and a QPicture beside it.
    if (o.recording >= 0) {
        w.image = QImage(std::max(widget->width(), 1), std::max(widget->height(), 1), QImage::Format_RGB32);
        w.image.fill(ColourOf(w.background));
        if (o.recording > 0) w.picture = std::make_unique<QPicture>();
    }
    if (kind == 1 || kind == 3) ui::window::WiGraphicsRegister(handle);
    if (kind != 4) {
        if (o.hidden != 0)
            widget->hide();
        else
            widget->show();
    }
    // Windows of the other kinds have to be made current with WinSelect.
    if (kind == 1) l.current = n;
    // Showing the widget can already have marked it through the filter; the program is not told of
    // what it caused itself.
    w.event = kNoWindowEvent;
}

void WinSelect(std::int32_t n) {
    Layer& l = L();
    if (!Valid(n) || l.windows[static_cast<std::size_t>(n)].widget == nullptr) return;
    l.current = n;
    Win& w = l.windows[static_cast<std::size_t>(n)];
    // The size is read afresh here, so that drawing after a resize counts y from the new bottom
    // edge.
    w.maxY = w.widget->height() - 1;
    w.maxX = w.widget->width() - 1;
    w.widget->raise();
}

void WinClear(std::int32_t n) {
    Layer& l = L();
    if (!Valid(n)) return;
    Win& w = l.windows[static_cast<std::size_t>(n)];
    if (w.widget == nullptr) return;
    if (!w.image.isNull()) w.image.fill(ColourOf(w.background));
    if (w.picture) w.picture = std::make_unique<QPicture>();
    w.holdsPicture = false;
    // The program is about to draw anew, so a noted resize or exposure is settled, while a close
    // request must outlive it: 12 becomes 10.
    if (w.event < kWindowClosing)
        w.event = kNoWindowEvent;
    else
        w.event = kWindowClosing;
    w.drawnSincePaint = true;
    w.widget->update();
}

void WinClientSize(std::int32_t mode, std::int64_t window, std::int32_t store, std::int32_t& maxX, std::int32_t& maxY,
                   std::int32_t& x0, std::int32_t& y0) {
    Layer& l = L();
    QWidget* widget = nullptr;
    // In mode 3 window is a handle, in the others a window number. Without a widget the answers
    // are all 0.
    if (mode == 3)
        widget = ui::window::WiHandleWidget(static_cast<std::uintptr_t>(window));
    else if (Valid(static_cast<std::int32_t>(window)))
        widget = l.windows[static_cast<std::size_t>(window)].widget;
    x0 = y0 = 0;
    maxX = widget != nullptr ? widget->width() - 1 : 0;
    maxY = widget != nullptr ? widget->height() - 1 : 0;
    if (store != 0 && mode != 3 && Valid(static_cast<std::int32_t>(window))) {
        Win& w = l.windows[static_cast<std::size_t>(window)];
        w.maxX = maxX;
        w.maxY = maxY;
    }
}

void WinHandle(std::int32_t n, std::int64_t& handle) {
    handle = 0;
    if (!Valid(n)) return;
    handle = static_cast<std::int64_t>(ui::window::WiHandleOf(L().windows[static_cast<std::size_t>(n)].widget));
}

void WinControl(std::int32_t operation, std::int32_t n, std::int32_t a1, std::int32_t a2) {
    Layer& l = L();
    if (!Valid(n)) return;
    Win& w = l.windows[static_cast<std::size_t>(n)];
    QWidget* widget = w.widget;
    if (widget == nullptr) {
        // The widget was destroyed from elsewhere; operation 1 still frees the entry, and the
        // others have nothing to work on.
        if (operation == 1) w = Win{};
        return;
    }
    switch (operation) {
        case 1:
            widget->removeEventFilter(&Filter());
            // With a1 at 0 the widget is only let go of. Otherwise it is hidden at once and
            // deleted later from the event loop, so that an event handler of the widget still
            // running can return.
            if (a1 != 0 && w.owned) {
                widget->hide();
                widget->deleteLater();
            } else if (!w.owned) {
                // A borrowed widget stays, and without the filter it paints itself again.
                widget->update();
            }
            if (l.current == n) l.current = 0;
            w = Win{};
            return;
        case 4:
            if (a1 != 0)
                widget->show();
            else if (a2 == 1)
                widget->showMinimized();
            else
                widget->hide();
            break;
        case 6:
            if (a1 != 0) widget->raise();
            break;
        case 7:
            widget->move(a1, a2);
            break;
        case 8:
            widget->resize(std::max(a1, 1), std::max(a2, 1));
            break;
        default:
            return;
    }
    // Drops the resize or exposure noted during the operation, which the program asked for itself;
    // a close request is kept.
    w.event = w.event >= kWindowClosing ? kWindowClosing : kNoWindowEvent;
}

void WinPolyline(std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t colour,
                 std::int32_t lineType, std::int32_t width) {
    // Coordinates without a partner are ignored. Line type 0 draws nothing.
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0 || lineType == 0) return;
    QPen pen(DrawColour(colour), std::max(width, 1));
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(lineType == 3   ? Qt::DotLine
                 : lineType == 4 ? Qt::DashLine
                 : lineType == 5 ? Qt::DashDotLine
                                 : Qt::SolidLine);
    std::vector<QPoint> points;
    for (std::size_t i = 0; i < n; ++i) points.push_back(MapOntoEdge(x[i], y[i]));
    Paint([&](QPainter& p) {
        p.setPen(pen);
        // Type 2 marks only the last point of the line.
        if (lineType == 2)
            p.drawPoint(points.back());
        else if (points.size() == 1)
            p.drawPoint(points[0]);
        else
            p.drawPolyline(points.data(), static_cast<int>(points.size()));
    });
}

void WinFillArea(std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t colour,
                 std::int32_t style) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return;
    std::vector<QPoint> points;
    for (std::size_t i = 0; i < n; ++i) points.push_back(MapOntoEdge(x[i], y[i]));
    const QColor fill = DrawColour(colour);
    // Any style but 1 gets an outline in colour 0, which a colour override replaces as well.
    const QColor outline = style == 1 ? fill : DrawColour(0);
    Paint([&](QPainter& p) {
        p.setBrush(fill);
        p.setPen(QPen(outline, 1));
        p.drawPolygon(points.data(), static_cast<int>(points.size()));
    });
}

void WinPixelRow(std::int32_t x, std::int32_t y, std::span<const std::int32_t> pixels) {
    const QPoint at = Map(x, y);
    Paint([&](QPainter& p) {
        // Takes at most 200 pixels of a row; only the low byte of each value counts, and the
        // colour override is not applied.
        for (std::size_t i = 0; i < pixels.size() && i < 200; ++i) {
            p.setPen(ColourOf(pixels[i] & 255));
            p.drawPoint(at.x() + static_cast<int>(i), at.y());
        }
    });
}

// Entries outside 0 to 255 are skipped one by one: first 254 with count 4 sets 254 and 255 only.
// Pictures already drawn keep their colours, because the images hold RGB values and not indices.
void WinSetPalette(std::int32_t first, std::span<const std::int32_t> rgb, std::int32_t count) {
    Layer& l = L();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t at = first + i;
        const std::size_t k = static_cast<std::size_t>(3 * i);
        if (at < 0 || at > 255 || k + 2 >= rgb.size()) continue;
        l.colours[static_cast<std::size_t>(at)] = qRgb(rgb[k] & 255, rgb[k + 1] & 255, rgb[k + 2] & 255);
    }
}

void WinColourOverride(std::int32_t mode, std::int32_t colour) { L().override = mode == 2 ? colour : -1; }

QFont MakeFont(std::int32_t index, std::int32_t pixels) {
    const FontFace f = FontFaceOf(index);
    QFont font(QString::fromLatin1(f.family));
    font.setPixelSize(std::max(pixels, 1));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void WinDefaultFont() {
    Layer& l = L();
    l.font = MakeFont(0, 15);
    l.fontIndex = 0;
    // No real height matches -1, so the next WinText makes its own font.
    l.fontHeight = -1;
    l.fontEscapement = 0;
}

void WinDeleteFont() { L().fontIndex = -1; }

void WinText(std::span<const std::int32_t> characters, const TextParameters& t, std::int32_t draw,
             std::int32_t& width) {
    Layer& l = L();
    if (t.font != l.fontIndex || t.height != l.fontHeight || t.slant != l.fontSlant ||
        t.escapement != l.fontEscapement) {
        // The pixel size is twice the height given: 10 makes a font of 20 pixels.
        l.font = MakeFont(t.font, 2 * t.height);
        l.fontIndex = t.font;
        l.fontHeight = t.height;
        l.fontSlant = t.slant;
        l.fontEscapement = t.escapement;
    }
    QString text;
    for (const std::int32_t c : characters) text += QChar(static_cast<char16_t>(c & 255));
    const QFontMetrics metrics(l.font);
    width = metrics.horizontalAdvance(text);
    // The width is set by now, so a call with draw 0 just measures, and it works without a current
    // window.
    if (draw == 0 || !Valid(l.current)) return;
    const QPoint anchor = Map(t.x, t.y);
    const QColor colour = DrawColour(t.colour);
    // Given in tenths of a degree and cut to whole degrees by the integer division: 905 turns the
    // text by 90.
    const double degrees = static_cast<double>(t.escapement / 10);
    // Alignment is in thousandths of the width. For text 120 pixels wide, 500 shifts by 60 and
    // centres it on the anchor, and 1000 makes it end there.
    const int shift = width * t.alignment / 1000;
    const QFont font = l.font;
    Paint([&](QPainter& p) {
        p.setFont(font);
        p.setPen(colour);
        p.translate(anchor);
        // Qt turns clockwise for positive angles, so the sign is changed to turn the text
        // anticlockwise.
        p.rotate(-degrees);
        p.drawText(-shift, 0, text);
    });
}

void WinBeep() { QApplication::beep(); }

void WinCursor(std::int32_t n, std::int32_t shape) {
    Layer& l = L();
    if (!Valid(n)) return;
    Win& w = l.windows[static_cast<std::size_t>(n)];
    // Shapes 0 to 16 are set, -1 gives the cursor back to the waits, and other values are ignored.
    if (shape >= 0 && shape <= 16) {
        if (shape != w.cursor) SetCursorOn(w, shape);
        w.cursor = shape;
    } else if (shape == -1) {
        SetCursorOn(w, -1);
        w.cursor = -1;
    }
}

void WinSetEcho(std::span<const std::int32_t> x, std::span<const std::int32_t> y) {
    Layer& l = L();
    const std::size_t n = std::min({x.size(), y.size(), std::size_t{200}});
    l.echoX.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
    l.echoY.assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n));
}

void WinInput(const InputRequest& request, InputResult& result) {
    Layer& l = L();
    result = InputResult{};
    // Waits do not nest: a call made from an event handled during a wait returns an empty result
    // at once.
    if (l.waiting || QCoreApplication::instance() == nullptr) return;
    l.waiting = true;
    l.request = request;
    // The list is copied and the request pointed at the copy, so the stored request does not
    // depend on the caller's list.
    l.waitWindows.assign(request.windows.begin(), request.windows.end());
    l.request.windows = l.waitWindows;
    l.result = InputResult{};
    l.done = false;
    l.echoActive = false;
    // A cross for the rubber bands and other positive echoes, an up arrow for echo 0, and the
    // four-way arrow for negative ones.
    const std::int32_t shape = request.echo > 0 ? 1 : request.echo == 0 ? 3 : 14;
    for (const std::int32_t n : l.waitWindows)
        if (Valid(n) && l.windows[static_cast<std::size_t>(n)].cursor < 0)
            SetCursorOn(l.windows[static_cast<std::size_t>(n)], shape);
    ui::window::WiGraphicsBusy(1, &CancelWait);
    QEventLoop loop;
    l.loop = &loop;
    // Events left over from the last wait come first, in their order, until one of them finishes
    // this wait. Those that do not fit the request are used up.
    while (!l.pending.empty() && !l.done) {
        l.last = l.pending.front();
        l.pending.pop_front();
        Act();
    }
    // Input already queued by the system is taken before window states, so a resize is reported
    // only when no input has ended the wait.
    if (!l.done) QCoreApplication::processEvents();
    if (!l.done) ReportState();
    while (!l.done) {
        bool anyOpen = false;
        for (const std::int32_t n : l.waitWindows)
            if (Valid(n) && l.windows[static_cast<std::size_t>(n)].widget != nullptr) anyOpen = true;
        // With no listed window open, no input could end the wait, so it returns the empty result.
        if (!anyOpen) break;
        loop.exec();
        if (!l.done) ReportState();
    }
    l.loop = nullptr;
    ui::window::WiGraphicsBusy(0);
    for (const std::int32_t n : l.waitWindows)
        if (Valid(n) && l.windows[static_cast<std::size_t>(n)].cursor < 0)
            SetCursorOn(l.windows[static_cast<std::size_t>(n)], -1);
    // A cancelled wait answers no event, so it gets no modifiers either.
    if (!l.result.cancelled) l.result.event.modifiers = Modifiers();
    result = l.result;
    // Cleared last, so that events arriving while the wait is wound up still go to pending.
    l.waiting = false;
}

void WinPoll(std::int32_t& x, std::int32_t& y, std::int32_t& window, std::int32_t selector, std::int32_t& state) {
    Layer& l = L();
    // Brings the position and buttons up to date. During a wait its own loop does this, so events
    // are not processed from here.
    if (QCoreApplication::instance() != nullptr && !l.waiting) {
        ui::window::WiGraphicsBusy(1);
        QCoreApplication::processEvents();
        ui::window::WiGraphicsBusy(0);
    }
    x = l.cursorX;
    y = l.cursorY;
    window = l.cursorWindow;
    // Selector 1 asks for the left button and 2 for the right; any other answers 0.
    state = selector == 1 ? (l.left ? 1 : 0) : selector == 2 ? (l.right ? 1 : 0) : 0;
}

void WinEscape(std::int32_t code, std::span<const std::int32_t> data, std::int32_t& status) {
    Layer& l = L();
    status = 0;
    if (code == 911) {
        // Escape 911 turns the reporting of window events on or off; without data it is off.
        l.reporting = data.empty() ? 0 : data[0];
    } else if (code == 912) {
        const std::int32_t n = data.size() >= 1 ? data[0] : 0;
        const std::int32_t by = data.size() >= 2 ? data[1] : 0;
        if (!Valid(n)) return;
        Win& w = l.windows[static_cast<std::size_t>(n)];
        if (w.widget == nullptr || w.image.isNull()) return;
        // Escape 912 moves the picture down by the given number of pixels, or up when it is
        // negative. The rows it leaves behind get the background, and what moves out of the image
        // is lost.
        QImage scrolled(w.image.size(), QImage::Format_RGB32);
        scrolled.fill(ColourOf(w.background));
        QPainter p(&scrolled);
        p.drawImage(0, by, w.image);
        p.end();
        w.image = scrolled;
        w.event = kNoWindowEvent;
        w.widget->update();
    } else {
        // The answer to any code other than 911 and 912.
        status = 411;
    }
}

}  // namespace

FontFace FontFaceOf(std::int32_t font) {
    // The number splits into a family (remainder by 4), bold (every second group of four) and
    // italic (from 8 on). Font 13 has remainder 1 and group 3, so it is DejaVu Sans, bold and
    // italic.
    const std::int32_t f = std::clamp(font, 0, 15);
    static constexpr const char* kFamilies[4] = {"DejaVu Sans Mono", "DejaVu Sans", "DejaVu Serif", "DejaVu Serif"};
    return {kFamilies[f % 4], (f / 4) % 2 == 1, f >= 8};
}

std::int32_t CursorShapeOf(std::int32_t shape) {
    static constexpr Qt::CursorShape kShapes[17] = {
        Qt::ArrowCursor,     Qt::CrossCursor,     Qt::CrossCursor,     Qt::UpArrowCursor,   Qt::CrossCursor,
        Qt::WaitCursor,      Qt::ForbiddenCursor, Qt::SizeBDiagCursor, Qt::IBeamCursor,     Qt::CrossCursor,
        Qt::WhatsThisCursor, Qt::BusyCursor,      Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeAllCursor,
        Qt::SizeVerCursor,   Qt::SizeHorCursor};
    // Numbers outside the table take its first or last shape. SetCursorOn casts the value back to
    // Qt's type.
    return static_cast<std::int32_t>(kShapes[std::clamp(shape, 0, 16)]);
}

// Gives the Windows virtual key numbers, 33 to 47. The 0 for all other keys makes the filter go on
// to paste and text.
std::int32_t VirtualKeyOf(int key) {
    switch (key) {
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Select:
            return 41;
        case Qt::Key_Print:
            return 42;
        case Qt::Key_Execute:
            return 43;
        case Qt::Key_SysReq:
            return 44;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Help:
            return 47;
        default:
            return 0;
    }
}

// The routines share the one Layer, so every table returned here drives the same windows.
ScreenLayer QtScreenLayer() {
    ScreenLayer s;
    s.WinInit = &WinInit;
    s.WinOpen = &WinOpen;
    s.WinCreate = &WinCreate;
    s.WinSelect = &WinSelect;
    s.WinClear = &WinClear;
    s.WinClientSize = &WinClientSize;
    s.WinHandle = &WinHandle;
    s.WinControl = &WinControl;
    s.WinPolyline = &WinPolyline;
    s.WinFillArea = &WinFillArea;
    s.WinPixelRow = &WinPixelRow;
    s.WinSetPalette = &WinSetPalette;
    s.WinColourOverride = &WinColourOverride;
    s.WinDefaultFont = &WinDefaultFont;
    s.WinDeleteFont = &WinDeleteFont;
    s.WinText = &WinText;
    s.WinBeep = &WinBeep;
    s.WinCursor = &WinCursor;
    s.WinSetEcho = &WinSetEcho;
    s.WinInput = &WinInput;
    s.WinPoll = &WinPoll;
    s.WinEscape = &WinEscape;
    return s;
}

QWidget* WinWidget(std::int32_t window) {
    return Valid(window) ? L().windows[static_cast<std::size_t>(window)].widget : nullptr;
}

void WinSetRedrawRoutine(void (*routine)()) { Redraw().routine = routine; }

// Stays true while the routine itself runs, so false means the redraw is finished and not merely
// started.
bool WinRedrawPending() { return Redraw().pending || Redraw().running; }

// The pointer leads into the window's entry: later drawing changes the image, and freeing the
// entry ends it. A transient image counts as none.
const QImage* WinBackingImage(std::int32_t window) {
    if (!Valid(window)) return nullptr;
    const Win& w = L().windows[static_cast<std::size_t>(window)];
    return w.image.isNull() || !w.image.text("transient").isEmpty() ? nullptr : &w.image;
}

std::int32_t WinEventState(std::int32_t window) {
    return Valid(window) ? L().windows[static_cast<std::size_t>(window)].event : 0;
}

// Deletes the owned widgets at once, so it must not be called from one of their event handlers.
void WinReset() {
    Layer& l = L();
    for (std::int32_t n = 1; n <= kMostWindows; ++n) {
        Win& w = l.windows[static_cast<std::size_t>(n)];
        // Deleting a window also deletes its child windows; their pointers are then null, so they
        // are not deleted a second time when their turn comes.
        if (w.widget != nullptr) {
            w.widget->removeEventFilter(&Filter());
            if (w.owned) delete w.widget.data();
        }
        w = Win{};
    }
    l.current = 0;
    l.reporting = 0;
    l.override = -1;
    l.pending.clear();
    // A redraw timer still queued finds this cleared and returns.
    Redraw().pending = false;
}

}  // namespace kalbro::graphics::window
