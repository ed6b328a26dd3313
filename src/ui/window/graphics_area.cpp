#include "ui/window/graphics_area.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ui/command_loop/debug_menu.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

struct GraphicsState {
    bool registered = false;
    bool busy = false;
    int lastX = 0, lastY = 0;
    int pressX = 0, pressY = 0, pressKind = 0;
    QPointer<QWidget> window;  // the graphics area
    QObject* inputGate = nullptr;
    void (*cancel)() = nullptr;  // ends the open request as cancelled (Escape)
};

GraphicsState& Graphics() {
    static GraphicsState state;
    return state;
}

int KindOf(Qt::KeyboardModifiers m) {
    if (m & Qt::ShiftModifier) return 2;
    if (m & Qt::ControlModifier) return 3;
    return 1;
}

// Passes every event on first, then records moves and left presses and turns a release of the
// same kind near its press into a pick. The tip is asked of the window each time.
class PickFilter : public QObject {
public:
    explicit PickFilter(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || forwarding_) return false;
        GraphicsState& g = Graphics();
        const QEvent::Type type = event->type();
        if (type == QEvent::ToolTip) {
            const QString tip = window_->toolTip();
            if (tip.isEmpty()) {
                QToolTip::hideText();
                event->ignore();
                return true;
            }
            return false;
        }
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The window handles the event first (this filter lets it through while it does).
        forwarding_ = true;
        QCoreApplication::sendEvent(window_, event);
        forwarding_ = false;
        const int x = static_cast<int>(mouse->position().x());
        const int y = static_cast<int>(mouse->position().y());
        if (type == QEvent::MouseMove) {
            g.lastX = x, g.lastY = y;
        } else if (mouse->button() == Qt::LeftButton) {
            const int kind = KindOf(mouse->modifiers());
            if (type == QEvent::MouseButtonPress) {
                g.pressX = x, g.pressY = y, g.pressKind = kind;
            } else if (kind == g.pressKind && std::abs(x - g.pressX) < 3 && std::abs(y - g.pressY) < 3) {
                g.pressKind = 0;
                if (!g.busy) KxGraPointPicked(static_cast<int>(WiHandleOf(window_)), x, window_->height() - y, 1, kind);
            }
        }
        return true;
    }

private:
    QWidget* window_;
    bool forwarding_ = false;
};

bool IsUserInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::TouchBegin:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

// The top-level widget whose native window a window-level event is addressed to, or null.
QWidget* WidgetOfWindow(QObject* watched) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (window == nullptr) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window) return top;
    return nullptr;
}

// Whether input to the object may reach the wait: the graphics area and what lies in it, the
// screen driver's own device windows, and the native window that holds either of them (from
// there Qt hands the event on to the widget under the mouse or with the focus, which this rule
// then judges again).
bool TakesWaitInput(QObject* watched) {
    QWidget* area = Graphics().window;
    const auto inArea = [area](QWidget* w) { return area != nullptr && (w == area || area->isAncestorOf(w)); };
    const auto deviceWindow = [](QWidget* w) { return w->window()->property("KxDeviceWindow").toBool(); };
    if (auto* w = qobject_cast<QWidget*>(watched)) return inArea(w) || deviceWindow(w);
    if (QWidget* top = WidgetOfWindow(watched)) {
        if (deviceWindow(top)) return true;
        return area != nullptr && area->window() == top;
    }
    return false;
}

// While busy, user input reaches only the graphics area (where the driver waits for it). Escape,
// wherever it is pressed, ends the request as cancelled: the routine handed in with the busy
// state answers the request with no point.
class InputGate : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsUserInput(event->type())) return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            WiGraphicsCancel();  // once per request
            return true;
        }
        if (TakesWaitInput(watched)) return false;
        // A close kept out is refused, not carried out unseen.
        if (event->type() == QEvent::Close) event->ignore();
        return true;
    }
};

}  // namespace

Rect WiGraphicsGrowth(const GrowthInput& in) {
    const Rect& d = in.desktop;
    const int gx = in.gapX, gy = in.gapY;
    int extraWidth = 2 * gx;
    int extraHeight = static_cast<int>(in.controlHeight * 4.2f + static_cast<float>(3 * gy));
    if (in.panelShown) {
        extraWidth = in.panel.listWidth + 2 * in.panel.buttonWidth + 3 * gx;
        extraHeight += in.panel.fieldHeight + in.panel.labelHeight + gy;
    }
    int side = std::min(d.height - extraHeight, d.width - extraWidth) - 20;
    side = std::min(side, static_cast<int>(0.7 * d.width));
    side = std::min(side, static_cast<int>(0.7 * d.height));
    Rect r;
    r.width = std::max(extraWidth + side, in.clientWidth);
    r.height = extraHeight + side;
    r.x = std::max(-side / 2, d.x + 10);
    r.x = std::min(r.x, d.x + d.width - r.width - 10);
    r.y = std::max(-side / 2, d.y + 10);
    r.y = std::min(r.y, d.y + d.height - r.height - 10);
    return r;
}

int WiGraphicsTake(std::uintptr_t window) {
    GraphicsState& g = Graphics();
    QWidget* w = WiHandleWidget(window);
    // A later window is taken only when the first one is gone (its device was released).
    if ((g.registered && g.window != nullptr) || w == nullptr) return 0;
    g.registered = true;
    g.window = w;
    return 1;
}

void WiGraphicsAttach(std::uintptr_t window) {
    QWidget* w = WiHandleWidget(window);
    if (w == nullptr) return;
    w->setMouseTracking(true);
    w->installEventFilter(new PickFilter(w));
}

void WiGraphicsBusy(int on, void (*cancel)()) {
    GraphicsState& g = Graphics();
    const bool busy = on != 0;
    g.cancel = busy ? cancel : nullptr;
    if (busy == g.busy) return;
    g.busy = busy;
    if (busy && QCoreApplication::instance() != nullptr) {
        g.inputGate = new InputGate();
        QCoreApplication::instance()->installEventFilter(g.inputGate);
    } else if (!busy && g.inputGate != nullptr) {
        delete g.inputGate;  // removes itself from the application
        g.inputGate = nullptr;
    }
}

bool WiGraphicsIsBusy() { return Graphics().busy; }

void WiGraphicsCancel() {
    if (void (*cancel)() = Graphics().cancel; cancel != nullptr) {
        Graphics().cancel = nullptr;
        cancel();
    }
}

void WiGraphicsReset() {
    WiGraphicsBusy(0);
    Graphics() = GraphicsState{};
}

}  // namespace kalbro::ui::window
