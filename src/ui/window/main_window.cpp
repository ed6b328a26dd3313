/*
 * Builds the main window, arranges its children and runs the session until the event loop ends.
 * WiStart creates the window and the message routing, WiMainLoop then has WiMainChildren make the
 * toolbar and the message area, starts the application and enters the Qt loop. State sits in the
 * statics behind MainWindow() and Metrics(), where widgets are kept as integer handles and looked
 * up again at each use. WiLayout gathers that state, lets WiLayoutCompute do the arithmetic
 * without touching a widget, and applies the result, so a change of panel, graphics area or
 * command file shows only after another WiLayout. Messages pass from WiMessageDisplay through
 * WiMessageBox to the message area and, depending on owner and code, to a modal box.
 */
#include "ui/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "support/session_signals.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/arguments/command_line.h"
#include "ui/session/environment_state.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/line_mode.h"
#include "ui/item_tree/menu_item.h"
#include "ui/messages/messages.h"
#include "ui/command_loop/program_entry.h"
#include "ui/session/print_view.h"
#include "ui/window/command_panel.h"
#include "ui/window/control_helpers.h"
#include "ui/window/graphics_area.h"
#include "ui/window/menu_entries.h"
#include "ui/window/start_dialog.h"
#include "ui/window/window_fonts.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

// Set by WiSetTestMetrics and not reset here; once true, MeasureMetrics keeps the given sizes
// instead of measuring fonts.
bool& TestMetricsFixed() {
    static bool fixed = false;
    return fixed;
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 127 can have.
std::string Upper(std::string_view t) {
    std::string u(t);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// The main window: closing it is the environment's pending-exit termination.
class KxMainWindow : public QMainWindow {
public:
    KxMainWindow() { setObjectName(kMainWindowClass); }

protected:
    void closeEvent(QCloseEvent* event) override {
        KxTerminatePending(0);
        event->accept();
    }
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        // WiStart and WiMainChildren set the geometry before the children exist; those resizes are
        // skipped, and WiMainChildren makes the first layout itself.
        if (MainWindow().childrenMade) WiLayout();
    }
};

// The message area: its newest line stays in view. An append scrolls to it (WiEditAppend); a
// change of its size (the graphics area coming, the command panel shown or hidden, the window
// resized) keeps the end in view when it showed the end before, so that a user who scrolled back
// keeps his place.
class KxMessageArea : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollBar* bar = verticalScrollBar();
        // Read before the base class handles the resize, since that changes the scroll range. A
        // text too short to scroll has value and maximum equal and so counts as at the end.
        const bool atEnd = bar->value() >= bar->maximum();
        QPlainTextEdit::resizeEvent(event);
        if (atEnd) bar->setValue(bar->maximum());
    }
};

// Null before WiStart has made the window, so callers must test it. The toolbar buttons, the
// message area and the graphics area are children of this widget, and layout coordinates are
// relative to it.
QWidget* Client() {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    return main != nullptr ? main->centralWidget() : nullptr;
}

void SetGrey(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    w->setPalette(p);
    // A child widget does not paint its palette's window colour unless automatic filling is on.
    w->setAutoFillBackground(true);
}

// Returns the handle of a hidden button, or 0 when the id is not in the table or there is no
// client area; WiLayout and WiToolbarSequence treat 0 as no button. The toolbar size must have
// been measured before, because both the button and its picture are given it here.
std::uintptr_t MakeToolbarButton(int id, const std::string& tipOverride = {}) {
    const FixedChild* child = FindFixedChild(id);
    QWidget* client = Client();
    if (child == nullptr || client == nullptr) return 0;
    // The bitmaps are optional: a button without its pictures shows its name instead.
    auto* button = new QPushButton(QString::fromLatin1(child->name), client);
    button->setObjectName(QStringLiteral("ctl%1").arg(id));
    // With tab focus only, a click does not take the focus from the text field the clipboard
    // buttons act on.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(false);
    const std::string tip = !tipOverride.empty() ? tipOverride : std::string(child->tip);
    if (!tip.empty()) WiTipAdd(button, tip);
    button->resize(MainWindow().toolbarWidth, MainWindow().toolbarHeight);
    WiDrawBitmapButton(button, MainWindow().toolbarWidth, MainWindow().toolbarHeight, WiBitmapPath(child->upBitmap),
                       WiBitmapPath(child->downBitmap));
    button->hide();
    return WiHandleAdd(button);
}

// The toolbar buttons take the size of the first up picture (else its down picture) found.
void MeasureToolbarPictures() {
    for (int id = kToggleId; id <= kPasteId; ++id) {
        const FixedChild* child = FindFixedChild(id);
        if (child == nullptr) continue;
        BitmapSize size = WiBitmapSize(WiBitmapPath(child->upBitmap));
        if (size.width == 0) size = WiBitmapSize(WiBitmapPath(child->downBitmap));
        if (size.width == 0) continue;
        MainWindow().toolbarWidth = size.width;
        MainWindow().toolbarHeight = size.height;
        return;
    }
}

// Called by WiStart before any layout, because the panel sizes, the dialog margins and the font
// metrics passed on at the end all come from these values. The hidden combo box is there to ask
// the style how high a control is in the variable font.
void MeasureMetrics(QWidget* owner) {
    LayoutMetrics& m = Metrics();
    auto* combo = new QComboBox(owner);
    combo->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    combo->setGeometry(0, 0, 1, 1);
    combo->hide();
    if (!TestMetricsFixed()) {
        combo->setFont(WiVariableFont());
        const QFontMetrics variable(WiVariableFont());
        const QFontMetrics fixed(WiFixedFont());
        // The average over 16 letters: a text 128 pixels wide gives a character width of 8. The
        // wider of the two fonts wins, so text in either fits on average.
        const float widthV = static_cast<float>(variable.horizontalAdvance(QStringLiteral("abcdefghIJKLMNOP"))) / 16.0f;
        const float widthC = static_cast<float>(fixed.horizontalAdvance(QStringLiteral("abcdefghIJKLMNOP"))) / 16.0f;
        m.charWidth = std::max(widthV, widthC);
        m.controlHeight = static_cast<float>(combo->sizeHint().height() + 1);
        const int line = std::max(variable.lineSpacing(), fixed.lineSpacing());
        // The factor is chosen so that controlHeight * lineFactor gives back the line height plus
        // 2. With a line of 16 and a combo box hint of 23, the control height is 24 and the factor
        // 18 / 24 = 0.75.
        m.lineFactor = static_cast<float>(line + 2) / m.controlHeight;
    }
    // Derived outside the condition, so they follow fixed test sizes as well.
    m.dialogMarginX = m.charWidth + static_cast<float>(m.innerMargin);
    m.dialogMarginY = m.controlHeight + static_cast<float>(m.innerMargin);
    KxSetFontMetrics(FontMetrics{static_cast<float>(m.innerMargin), m.lineFactor, m.charWidth, m.controlHeight});
}

}  // namespace

// ---------------------------------------------------------------- tables

LayoutMetrics& Metrics() {
    static LayoutMetrics metrics;
    return metrics;
}

// Counts up before returning, so the stored value is the last id given out and no two calls share
// one.
int WiNextControlId() { return ++Metrics().controlIdentifier; }

// Must run before WiStart: the dialog margins and the values given to KxSetFontMetrics are derived
// in MeasureMetrics, and a later call would change the three sizes here without them.
void WiSetTestMetrics(float charWidth, float controlHeight, float lineFactor) {
    LayoutMetrics& m = Metrics();
    m.charWidth = charWidth;
    m.controlHeight = controlHeight;
    m.lineFactor = lineFactor;
    TestMetricsFixed() = true;
}

// The table is built once and lives until the program ends, so the pointers FindFixedChild returns
// stay valid. MakeToolbarButton takes name, pictures and tip from here.
const std::vector<FixedChild>& FixedChildren() {
    static const std::vector<FixedChild> table{
        {979, "toggle command input", "TTYINPU", "TTYINPD", "Toggle command input mode"},
        {980, "status", "STATUSU", "STATUSD", ""},
        {981, "open command input file", "JNLOU", "JNLOD", "Read command input file"},
        {982, "close command input file", "JNLCU", "JNLCD", "Close command input file"},
        {983, "command button 1", "", "", ""},
        {984, "command button 2", "", "", ""},
        {985, "command button 3", "", "", ""},
        {986, "command button 4", "", "", ""},
        {987, "command button 5", "", "", ""},
        {988, "command button 6", "", "", ""},
        {989, "command button 7", "", "", ""},
        {990, "command button 8", "", "", ""},
        {991, "prompt label", "", "", ""},
        {992, "command field", "", "", ""},
        {993, "cut", "CUTU", "CUTD", "Cut selected text to clipboard"},
        {994, "copy", "COPYU", "COPYD", "Copy selected text to clipboard"},
        {995, "paste", "PASTEU", "PASTED", "Paste text from clipboard"},
    };
    return table;
}

const FixedChild* FindFixedChild(int id) {
    for (const FixedChild& c : FixedChildren())
        if (c.id == id) return &c;
    return nullptr;
}

// The comparison ignores case, but any other name is put into the tip as written: "Demo" gives
// "Status List for Demo".
std::string WiStatusTip(std::string_view programName) {
    if (programName.empty() || Upper(programName) == "QUELM MANAGER") return "QUELM Status Lists";
    return "Status List for " + std::string(programName);
}

// On narrow desktops the width is cut so that the right edge meets the desktop's: 640 gives x 104
// and width 536. This is only the starting rectangle; WiMainChildren replaces it while the window
// is not yet visible.
Rect WiMainWindowRect(int desktopWidth) {
    if (desktopWidth >= 1024) return {204, 0, 600, 350};
    if (desktopWidth >= 800) return {154, 0, 600, 350};
    return {104, 0, std::min(desktopWidth - 104, 600), 300};
}

// ---------------------------------------------------------------- layout arithmetic

std::vector<ToolbarEntry> WiToolbarSequence(const ToolbarSource& s) {
    std::vector<ToolbarEntry> out;
    if (s.statusButton && s.status != 0) out.push_back({s.status}), out.push_back({});
    if (!s.noLinemodeToolbar) {
        bool any = false;
        // The close button takes part only while a command file is open; otherwise its place holds
        // 0 and is dropped like a button that was not made.
        for (std::uintptr_t b : {s.toggle, s.open, s.commandFileOpen ? s.close : std::uintptr_t{0}})
            if (b != 0) out.push_back({b}), any = true;
        if (any) out.push_back({});
    }
    if (!s.noClipboardToolbar) {
        bool any = false;
        for (std::uintptr_t b : {s.cut, s.copy, s.paste})
            if (b != 0) out.push_back({b}), any = true;
        if (any) out.push_back({});
    }
    for (const auto& bar : s.descriptionToolbars) {
        // No test for 0 here, since WiLayout collects only buttons that have a widget.
        for (std::uintptr_t b : bar) out.push_back({b});
        if (!bar.empty()) out.push_back({});
    }
    return out;
}

// The casts cut off fractions. With a character width of 8, a control height of 24 and a line
// factor of 0.75, the list is 99 wide, a button 26 by 24, the field 27 high and the label 19.
PanelSizes WiPanelSizes(const LayoutMetrics& m) {
    PanelSizes p;
    p.listWidth = static_cast<int>(12.0f * m.charWidth) + 3;
    p.buttonWidth = static_cast<int>(10.0f + 2.0f * m.charWidth);
    p.buttonHeight = static_cast<int>(m.controlHeight);
    p.fieldHeight = static_cast<int>(2.0f * 3.0f + m.controlHeight * m.lineFactor + 3.0f);
    p.labelHeight = static_cast<int>(m.controlHeight * m.lineFactor + 1.0f);
    return p;
}

// Pure arithmetic in client coordinates, so it can be checked without a window. Heights and widths
// are worked out first, then positions from the top down. For a client of 600 by 350 with gaps of
// 5, a toolbar 24 high and neither panel nor graphics, the message area gets 350 - 10 - 29 = 311
// in height and starts at y 34, ending one gap above the bottom.
LayoutResult WiLayoutCompute(const LayoutInput& in, const LayoutMetrics& m) {
    LayoutResult r;
    const int gx = m.horizontalGap, gy = m.verticalGap;
    const float ch = m.controlHeight;
    const bool toolbar = !in.toolbar.empty();
    const int toolbarShare = toolbar ? in.toolbarHeight + gy : 0;
    const PanelSizes p = in.panelShown ? WiPanelSizes(m) : PanelSizes{};
    // Two button columns, the list and three gaps: with buttons of 26, a list of 99 and gaps of 5
    // this is 166.
    const int panelWidth = in.panelShown ? 2 * p.buttonWidth + 3 * gx + p.listWidth : 0;
    const int panelHeight = in.panelShown ? p.labelHeight + p.fieldHeight : 0;
    int listWidth = p.listWidth;
    int listHeight = in.bottom - gy - in.top;
    int messageWidth = in.right - 2 * gx - in.left;
    int messageHeight = 0;
    int graphicsWidth = 0, graphicsHeight = 0;
    if (!in.graphicsWindow) {
        messageHeight = in.bottom - 2 * gy - in.top - toolbarShare - panelHeight;
        // Without graphics the panel stands beside the message area and takes its width from it.
        // With graphics it stands beside the picture, and the message area below keeps the full
        // width.
        messageWidth -= panelWidth;
    } else {
        messageHeight = static_cast<int>(3.0f * ch);
        graphicsWidth = messageWidth - panelWidth;
        graphicsHeight =
            static_cast<int>(static_cast<float>(in.bottom - 4 * gy - in.top) - 3.0f * ch) - toolbarShare - panelHeight;
        // A window too small for an area leaves it empty: the message area keeps its three
        // control heights below the toolbar rather than moving up over it.
        graphicsWidth = std::max(graphicsWidth, 0);
        graphicsHeight = std::max(graphicsHeight, 0);
        // The graphics area is square: a taller area gives its surplus to the message area, a
        // wider one to the alternatives list while the panel is shown.
        if (graphicsHeight > graphicsWidth) {
            // For a free space 390 wide and 479 high, the picture becomes 390 by 390 and the
            // message area grows by 89.
            messageHeight += graphicsHeight - graphicsWidth;
            graphicsHeight = graphicsWidth;
        } else if (graphicsWidth > graphicsHeight) {
            // For a free space 524 wide and 433 high, the picture becomes 433 square and the list
            // gains 91, so the list's right edge stays one gap from the client's.
            if (in.panelShown) listWidth += graphicsWidth - graphicsHeight;
            graphicsWidth = graphicsHeight;
        }
        // The list ends level with the picture, because the message area below reaches under the
        // panel.
        listHeight = graphicsHeight;
    }
    int x = in.left + gx;
    int y = in.top + gy;
    for (const ToolbarEntry& e : in.toolbar) {
        // A gap only moves x on and gives no place, so r.buttons is shorter than in.toolbar and
        // the two must not be matched by index.
        if (e.gap()) {
            x += gx;
            continue;
        }
        ButtonPlace place{e.button, x + in.toolbarWidth <= messageWidth, x, y};
        r.buttons.push_back(place);
        x += in.toolbarWidth;
    }
    // Once a button passes the message width, the ones after it stay hidden too.
    bool passed = false;
    for (ButtonPlace& b : r.buttons) {
        if (!b.shown) passed = true;
        if (passed) b.shown = false;
    }
    if (toolbar) y += in.toolbarHeight + gy;
    x = in.left + gx;
    if (in.graphicsWindow) {
        r.graphics = {x, y, graphicsWidth, graphicsHeight};
        y += graphicsHeight + gy;
    }
    r.message = {x, y, messageWidth, messageHeight};
    if (in.panelShown) {
        // Label and field stack directly below the message area and share its width; their heights
        // were already set aside as panelHeight.
        r.label = {x, y + messageHeight + gy, messageWidth, p.labelHeight};
        r.field = {x, r.label.y + p.labelHeight, messageWidth, p.fieldHeight};
        // The first button column starts a gap to the right of whatever stands beside the panel:
        // the picture if there is one, otherwise the message area.
        const int x1 = (in.graphicsWindow ? graphicsWidth : messageWidth) + 2 * gx;
        const int x2 = x1 + p.buttonWidth + gx;
        for (int k = 0; k < 8; ++k) {
            // The eight buttons fill two columns row by row: k = 5 is row 2, right column. Row 3,
            // with k = 6 and 7, shows only while a command file is open.
            const int row = k / 2;
            const int top = in.top + gy + row * (p.buttonHeight + gx);
            r.commands[static_cast<std::size_t>(k)] = {k % 2 == 0 ? x1 : x2, top, p.buttonWidth, p.buttonHeight};
            r.commandShown[static_cast<std::size_t>(k)] = row < 3 || in.commandFileOpen;
        }
        r.list = {x2 + p.buttonWidth + gx, in.top + gy, listWidth, listHeight};
    }
    return r;
}

// ---------------------------------------------------------------- state

MainWindowState& MainWindow() {
    // One state for the whole process, so there is a single main window; other functions find it
    // through the handles stored here.
    static MainWindowState state;
    return state;
}

Rect WiDesktopRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a plausible size is returned, so the geometry code needs no special case.
    if (screen == nullptr) return {0, 0, 1024, 768};
    const QRect g = screen->availableGeometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

// The size is cut before the position is moved, which keeps the upper bound of clamp from falling
// below the lower one. On a desktop 1024 wide, a window of 600 at x 700 moves to x 424.
Rect WiFitToDesktop(const Rect& rect, const Rect& desktop) {
    Rect r = rect;
    r.width = std::min(r.width, desktop.width);
    r.height = std::min(r.height, desktop.height);
    r.x = std::clamp(r.x, desktop.x, desktop.x + desktop.width - r.width);
    r.y = std::clamp(r.y, desktop.y, desktop.y + desktop.height - r.height);
    return r;
}

// ---------------------------------------------------------------- creation

void WiStart(const std::string& programName) {
    MainWindowState& s = MainWindow();
    if (s.mainWindow != 0) return;
    Conditions().lineMode = false;
    s.programName = programName;
    auto* main = new KxMainWindow();
    main->setWindowTitle(QString::fromLatin1(kMainWindowTitle));
    SetGrey(main);
    auto* client = new QWidget(main);
    client->setObjectName(QStringLiteral("KxClient"));
    main->setCentralWidget(client);
    const Rect desktop = WiDesktopRect();
    const Rect r = WiMainWindowRect(desktop.width);
    main->setGeometry(r.x, r.y, r.width, r.height);
    s.mainWindow = WiHandleAdd(main);
    MeasureMetrics(main);
    // The root and its first child share the main window's handle. The tree may still be empty at
    // this point, so WiMainChildren sets the same handles again.
    if (MenuItem* root = ItemTree().root; root != nullptr) {
        root->widgetWindow = s.mainWindow;
        if (root->child != nullptr) root->child->widgetWindow = s.mainWindow;
    }
    SetIntArg("HWND", static_cast<std::int32_t>(s.mainWindow));
    SetIntArg("HINST", 1);
    // Owner 1 switches message boxes on. Until then WiMessageBox refuses, and WiMessageDisplay
    // writes to the standard streams.
    WiMessageRoute(programName, 1);
    WiMessageHook(&WiMessageAppend);
    Messages().display = [](int code, const MsgBox& box, std::string_view text) {
        // Translates the kind of box into the owner number of WiMessageBox: 1 for a box without a
        // parent, a window's handle for a box over it, and 0 for text that goes to the message
        // area only.
        const int owner = box.kind == MsgBox::Kind::Unowned ? 1 : box.kind == MsgBox::Kind::Window ? box.window : 0;
        WiMessageDisplay(code, owner, text);
    };
}

// Runs once, and only after WiStart. The order matters: the menu bar comes first because its width
// enters the window size, and the pictures are measured before the buttons that take their size.
void WiMainChildren() {
    MainWindowState& s = MainWindow();
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(s.mainWindow));
    if (main == nullptr || s.childrenMade) return;
    MenuItem* root = ItemTree().root;
    if (root != nullptr) {
        root->widgetWindow = s.mainWindow;
        if (root->child != nullptr) root->child->widgetWindow = s.mainWindow;
    }
    WiMenuBarCreate(ItemTree().menuBar);
    // The first size is the one the window takes when its graphics area comes, so that it has
    // room for a usable picture and does not jump then, and it is at least as wide as its menu
    // bar, so that every menu shows.
    if (!main->isVisible()) {
        // The same growth calculation as in WiGraphicsRegister, here for a graphics area that has
        // not come yet, and then fitted to the desktop.
        GrowthInput in;
        in.desktop = WiDesktopRect();
        in.gapX = Metrics().horizontalGap;
        in.gapY = Metrics().verticalGap;
        in.controlHeight = Metrics().controlHeight;
        in.panel = WiPanelSizes(Metrics());
        in.clientWidth = std::max(main->width(), main->menuBar()->sizeHint().width());
        const Rect r = WiFitToDesktop(WiGraphicsGrowth(in), in.desktop);
        main->setGeometry(r.x, r.y, r.width, r.height);
    }
    const std::string name = s.programName;
    MeasureToolbarPictures();
    s.toolbarButtons[0] = MakeToolbarButton(kToggleId);
    // A program named STATUS, in any case, gets no status button; its slot stays unset and
    // WiLayout leaves the button out.
    if (Upper(name) != "STATUS") s.toolbarButtons[1] = MakeToolbarButton(kStatusId, WiStatusTip(name));
    s.toolbarButtons[2] = MakeToolbarButton(kOpenId);
    s.toolbarButtons[3] = MakeToolbarButton(kCloseId);
    s.toolbarButtons[4] = MakeToolbarButton(kCutId);
    s.toolbarButtons[5] = MakeToolbarButton(kCopyId);
    s.toolbarButtons[6] = MakeToolbarButton(kPasteId);
    WiToolBarsCreate();
    for (int k : {4, 5, 6}) {
        auto* b = qobject_cast<QPushButton*>(WiHandleWidget(s.toolbarButtons[static_cast<std::size_t>(k)]));
        if (b == nullptr) continue;
        b->show();
        // Slots 4, 5 and 6 become the actions 1 cut, 2 copy and 3 paste of WiClipboard.
        QObject::connect(b, &QPushButton::clicked, [k] { WiClipboard(k - 3); });
    }
    auto* area = new KxMessageArea(Client());
    area->setObjectName(QStringLiteral("KxMessageArea"));
    area->setReadOnly(true);
    area->setFont(WiFixedFont());
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->show();
    s.messageArea = WiHandleAdd(area);
    WiConnectPanelButtons();
    // Set only when the widgets exist, because from here on each resize of the window runs
    // WiLayout.
    s.childrenMade = true;
    WiLayout();
}

// May be called at any time: without a client area it does nothing, and handles without a widget
// are skipped. Call it again after anything it reads has changed, such as the panel, the graphics
// window, the command file or the application states.
void WiLayout() {
    MainWindowState& s = MainWindow();
    QWidget* client = Client();
    if (client == nullptr) return;
    ToolbarSource source;
    source.statusButton = s.toolbarButtons[1] != 0;
    const TextList& states = Conditions().appStates;
    auto has = [&](const char* n) { return std::find(states.begin(), states.end(), n) != states.end(); };
    source.noLinemodeToolbar = has("NoLinemodeToolbar");
    source.noClipboardToolbar = has("NoClipboardToolbar");
    // Asked afresh on each layout, since it decides on the close button and on the last two
    // command buttons.
    s.commandFileOpen = KxCifIsOpen() != 0;
    source.commandFileOpen = s.commandFileOpen;
    source.toggle = s.toolbarButtons[0];
    source.status = s.toolbarButtons[1];
    source.open = s.toolbarButtons[2];
    source.close = s.toolbarButtons[3];
    source.cut = s.toolbarButtons[4];
    source.copy = s.toolbarButtons[5];
    source.paste = s.toolbarButtons[6];
    if (MenuItem* mw = ItemTree().mainWindow; mw != nullptr) {
        for (MenuItem* bar = mw->child; bar != nullptr; bar = bar->next) {
            if (bar->type != kToolBar) continue;
            std::vector<std::uintptr_t> buttons;
            // Only buttons that have a widget and are selectable and enabled now take a place. A
            // bar left with none is still passed on, but WiToolbarSequence gives it no gap.
            for (MenuItem* b = bar->child; b != nullptr; b = b->next)
                if (b->type == kPushButton && b->widgetWindow != 0 && KxItemIsSelectable(b) && KxItemIsEnabled(b))
                    buttons.push_back(b->widgetWindow);
            source.descriptionToolbars.push_back(std::move(buttons));
        }
    }
    LayoutInput in;
    in.left = 0;
    in.top = 0;
    in.right = client->width();
    in.bottom = client->height();
    in.toolbarWidth = s.toolbarWidth;
    in.toolbarHeight = s.toolbarHeight;
    in.toolbar = WiToolbarSequence(source);
    in.graphicsWindow = WiHandleWidget(s.graphicsWindow) != nullptr;
    in.panelShown = s.panelShown;
    in.commandFileOpen = s.commandFileOpen;
    LayoutResult r = WiLayoutCompute(in, Metrics());
    // Buttons not taken are hidden.
    for (std::uintptr_t b : s.toolbarButtons)
        if (QWidget* w = WiHandleWidget(b)) w->hide();
    for (const ButtonPlace& p : r.buttons) {
        QWidget* w = WiHandleWidget(p.button);
        if (w == nullptr) continue;
        if (p.shown) {
            w->setGeometry(p.x, p.y, in.toolbarWidth, in.toolbarHeight);
            w->show();
        } else {
            w->hide();
        }
    }
    if (QWidget* g = WiHandleWidget(s.graphicsWindow)) {
        g->setGeometry(r.graphics.x, r.graphics.y, r.graphics.width, r.graphics.height);
        g->show();
    }
    if (QWidget* m = WiHandleWidget(s.messageArea))
        m->setGeometry(r.message.x, r.message.y, r.message.width, r.message.height);
    // Panel parts are hidden without being moved, since their rectangles are not computed while
    // the panel is off.
    auto place = [&](std::uintptr_t handle, const Rect& at, bool shown) {
        QWidget* w = WiHandleWidget(handle);
        if (w == nullptr) return;
        if (!shown) {
            w->hide();
            return;
        }
        w->setGeometry(at.x, at.y, at.width, at.height);
        w->show();
    };
    place(s.promptLabel, r.label, s.panelShown);
    place(s.commandField, r.field, s.panelShown);
    place(s.alternatives, r.list, s.panelShown);
    for (std::size_t k = 0; k < 8; ++k) place(s.commandButtons[k], r.commands[k], s.panelShown && r.commandShown[k]);
    // Moved away, so r must not be read after this line.
    s.lastLayout = std::move(r);
}

void WiRegisterGraphicsWindow(std::uintptr_t window) {
    MainWindowState& s = MainWindow();
    s.graphicsWindow = window;
    // Qt hides a widget when its parent changes; the WiLayout that follows places it and shows it
    // again.
    if (QWidget* g = WiHandleWidget(window); g != nullptr && Client() != nullptr) g->setParent(Client());
    WiLayout();
}

// Returns 1 once the window is taken and laid out, and 0 when there is no main window or
// WiGraphicsTake refuses; in that case nothing is resized. The main window grows before the area
// is attached, so the final layout already works with the larger client.
int WiGraphicsRegister(std::uintptr_t window) {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    if (main == nullptr || WiGraphicsTake(window) == 0) return 0;
    GrowthInput in;
    in.desktop = WiDesktopRect();
    in.gapX = Metrics().horizontalGap;
    in.gapY = Metrics().verticalGap;
    in.controlHeight = Metrics().controlHeight;
    in.panelShown = MainWindow().panelShown;
    in.panel = WiPanelSizes(Metrics());
    in.clientWidth = main->centralWidget() != nullptr ? main->centralWidget()->width() : main->width();
    const Rect r = WiGraphicsGrowth(in);
    main->setGeometry(r.x, r.y, r.width, r.height);
    WiGraphicsAttach(window);
    WiRegisterGraphicsWindow(window);
    return 1;
}

// Text of blanks only, or none, leaves the bare title, which is how WiMainLoop sets it at the
// start. With the title "Demo" and the text "part", two blanks join them: "Demo  part".
void WiSetMainTitle(const std::string& text) {
    QWidget* main = WiHandleWidget(MainWindow().mainWindow);
    if (main == nullptr) return;
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    std::string title = MainWindow().title;
    if (!blank) title += "  " + text;
    main->setWindowTitle(QString::fromStdString(title));
}

// ---------------------------------------------------------------- messages

void WiMessageAppend(std::string_view text) {
    auto* area = qobject_cast<QPlainTextEdit*>(WiHandleWidget(MainWindow().messageArea));
    std::string line(text);
    if (line.empty() || line.back() != '\n') line += '\n';
    if (area == nullptr) return;
    WiEditAppend(area, line, Metrics().messageLimit);
}

void WiMessageRoute(const std::string& title, int owner) {
    MainWindowState& s = MainWindow();
    if (owner != 1) return;  // the separate message window is not offered
    s.title = title;
    s.boxesOn = true;
}

// One routine at a time: a new one replaces the last, and null turns the hook off, as WiMessageBox
// tests for it.
void WiMessageHook(void (*routine)(std::string_view text)) { MainWindow().messageHook = routine; }

// Returns 0 only while boxes are off, which tells WiMessageDisplay to print the text instead. A
// result of 1 means the text was handled, though not that a box was shown: owner 0 and unknown
// codes end after the hook.
int WiMessageBox(int code, int owner, const std::string& text) {
    MainWindowState& s = MainWindow();
    if (!s.boxesOn) return 0;
    // Before the box, so the text already stands in the message area while the box waits for its
    // answer.
    if (s.messageHook != nullptr) s.messageHook(text);
    if (owner == 0) return 1;
    // While a command file runs, information goes to the message area only: a box would stop the
    // file until it is answered.
    if (code == kMsgInformation && KxCifIsOpen() != 0) return 1;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (code) {
        case kMsgInformation:
            icon = QMessageBox::Information;
            break;
        case kMsgWarning:
            icon = QMessageBox::Warning;
            break;
        case kMsgError:
            icon = QMessageBox::Critical;
            break;
        case kMsgHelp:
            icon = QMessageBox::Question;
            break;
        default:
            return 1;
    }
    QWidget* main = WiHandleWidget(s.mainWindow);
    // Brings a minimised main window back before the error is shown.
    if (code == kMsgError && main != nullptr) main->showNormal();
    QWidget* parent = owner == 1 ? nullptr : WiHandleWidget(static_cast<std::uintptr_t>(owner));
    QMessageBox box(icon, QString(), QString::fromStdString(text), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("KxMessageBox%1").arg(code));
    // Names read from files are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (owner == 1 && (code == kMsgWarning || code == kMsgError)) box.setWindowModality(Qt::ApplicationModal);
    // Blocks the caller but keeps handling events, so the timer behind SignalWatch still runs and
    // can close this box.
    box.exec();
    return 1;
}

void WiMessageDisplay(int code, int owner, std::string_view text) {
    const std::string t(text);
    // No line end is added to the printed text, unlike in the message area.
    if (WiMessageBox(code, owner, t) == 0) std::fputs(t.c_str(), code == kMsgError ? stderr : stdout);
}

// Qt stacks override cursors; testing first keeps repeated calls from piling up several.
void WiWaitCursor() {
    if (QApplication::overrideCursor() == nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Empties the whole stack, including cursors set elsewhere, so one call is enough after nested
// waits.
void WiArrowCursor() {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

void WiSetClipTarget(std::uintptr_t window) { MainWindow().clipboardTarget = window; }

// Acts on the field last named by WiSetClipTarget, looked up at the moment of the click. A hidden
// or disabled field, or a widget that is neither kind of text field, is left alone.
void WiClipboard(int action) {
    QWidget* target = WiHandleWidget(MainWindow().clipboardTarget);
    if (target == nullptr || !target->isVisible() || !target->isEnabled()) return;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(target)) {
        if (action == 1) edit->cut();
        if (action == 2) edit->copy();
        if (action == 3 && edit->canPaste()) edit->paste();
    } else if (auto* line = qobject_cast<QLineEdit*>(target)) {
        if (action == 1) line->cut();
        if (action == 2) line->copy();
        if (action == 3) line->paste();
    }
}

void WiTerminateHook() {}

// ---------------------------------------------------------------- signals

namespace {

// The pause between two looks at the noted signal, and so also between two attempts to end while a
// command still runs.
constexpr int kSignalWatchMs = 50;

// A noted SIGTERM, SIGHUP or SIGINT ends the graphics session as EXIT would, with 128 + the
// signal's number. A run in progress stops at its next checked object and is taken back; a
// request for points is cancelled and a modal box closed, so that the command running returns;
// once none runs, the model is closed through the Exit item. No box is shown on the way: the
// note goes to the message area and to standard error.
void SignalWatch() {
    static bool ending = false;
    const int signal = support::PendingSessionSignal();
    if (signal == 0 || ending) return;
    // Repeated on each tick until nothing runs any more: cancelling and closing only ask the
    // running command to return, and one tick closes at most one modal dialog.
    WiGraphicsCancel();
    if (QWidget* modal = QApplication::activeModalWidget())
        if (auto* box = qobject_cast<QDialog*>(modal)) box->done(QDialog::Rejected);
    if (Dispatch().callRunning != 0 || WiGraphicsIsBusy() || MainWindow().startupActive) return;
    // Keeps a later tick from starting the end a second time, should events be handled while the
    // model is being closed.
    ending = true;
    MainWindowState& s = MainWindow();
    // From here messages go to the standard streams, as no one may be there to answer a box. This
    // also bypasses the hook, so the note below is appended to the message area directly.
    s.boxesOn = false;
    const std::string note = std::string(signal == SIGINT ? "Interrupted" : "Ended") + " by " +
                             support::SessionSignalName(signal) +
                             ": the command in progress is dropped and the session ends as after EXIT.\n";
    WiMessageAppend(note);
    std::fputs(note.c_str(), stderr);
    // For SIGINT, number 2, this is 130; for SIGTERM, number 15, it is 143.
    const int status = support::SignalExitStatus(signal);
    KxTerminatePending(status);
    KxTerminate(status);
    std::exit(status);
}

}  // namespace

// Starts a single timer, owned by the application object. Before that object exists only the
// handlers are installed, and a later call can still start the timer.
void WiWatchSessionSignals() {
    support::InstallSessionSignals();
    static QTimer* watch = nullptr;
    if (watch != nullptr || QCoreApplication::instance() == nullptr) return;
    watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, &SignalWatch);
    watch->start(kSignalWatchMs);
}

// ---------------------------------------------------------------- main loop

int WiMainLoop() {
    MainWindowState& s = MainWindow();
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(s.mainWindow));
    if (main == nullptr) return 1;
    WiMainChildren();
    WiSetMainTitle(" ");
    main->showNormal();
    // While this is set, SignalWatch puts off ending the session.
    s.startupActive = true;
    const int step = KxCreateJnlDbs();
    s.startupActive = false;
    // A negative result ends the program with status 0, a positive one becomes the exit status,
    // and only 0 goes on.
    if (step != 0) return step < 0 ? 0 : step;
    // Printed tables go to the print window from now on.
    KxPrintStart(s.programName, static_cast<int>(s.mainWindow));
    if (KxStartApplication() != 0) return 1;
    // From here on a signal ends the session cleanly (the model closed as by EXIT).
    WiWatchSessionSignals();
    int status = 0;
    auto commandFile = GetKnownArg("COMMAND-FILE", status);
    // The file name is quoted, so blanks, "!" and "$" in it stay part of the name.
    if (status == 0 && commandFile) KxTtyExecLine(WiCommandFileLine(*commandFile) + "\r\n");
    auto forced = GetKnownArg("FORCED-EXIT", status);
    // Comes after the command file line was handed over, and accepts ON in any case.
    if (status == 0 && forced && Upper(*forced) == "ON") KxTerminatePending(0);
    // Ends the event loop with status 0 once the window object is gone; the connection must be
    // made before exec, which does not return until then.
    QObject::connect(main, &QObject::destroyed, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}

}  // namespace kalbro::ui::window
