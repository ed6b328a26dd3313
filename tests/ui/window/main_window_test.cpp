// The main window: its size on each desktop, its fixed children with their tips and pictures,
// the layout of the toolbar row, the graphics area and the message area, and the message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <string>
#include <vector>

#include "ui/item_tree/item_conditions.h"
#include "ui/messages/messages.h"
#include "ui/window/control_helpers.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"
#include "window_session.h"

namespace kalbro::ui::window {
namespace {

using testing::Child;
using testing::FreshMainWindow;

QMainWindow* Main() { return qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow)); }

TEST(MainWindowSize, FollowsTheDesktopWidth) {
    struct Case {
        int desktop;
        Rect expected;
    };
    const std::vector<Case> cases{
        {799, {104, 0, 600, 300}},  {800, {154, 0, 600, 350}}, {1024, {204, 0, 600, 350}},
        {1600, {204, 0, 600, 350}}, {640, {104, 0, 536, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(WiMainWindowRect(c.desktop), c.expected) << c.desktop;
}

TEST(MainWindowChildren, FixedChildrenCarryTheirTipsAndPictures) {
    struct Expected {
        int id;
        const char* up;
        const char* down;
        const char* tip;
    };
    const std::vector<Expected> table{
        {979, "TTYINPU", "TTYINPD", "Toggle command input mode"},
        {980, "STATUSU", "STATUSD", "Status List for KALBRO"},
        {981, "JNLOU", "JNLOD", "Read command input file"},
        {982, "JNLCU", "JNLCD", "Close command input file"},
        {993, "CUTU", "CUTD", "Cut selected text to clipboard"},
        {994, "COPYU", "COPYD", "Copy selected text to clipboard"},
        {995, "PASTEU", "PASTED", "Paste text from clipboard"},
    };
    FreshMainWindow();
    for (const Expected& e : table) {
        const FixedChild* child = FindFixedChild(e.id);
        ASSERT_NE(child, nullptr) << e.id;
        EXPECT_STREQ(child->upBitmap, e.up);
        EXPECT_STREQ(child->downBitmap, e.down);
        auto* button = qobject_cast<QPushButton*>(Child(Main(), "ctl" + std::to_string(e.id)));
        ASSERT_NE(button, nullptr) << e.id;
        EXPECT_EQ(button->toolTip().toStdString(), e.tip) << e.id;
        // The pictures are the program's own, and the button shows them instead of its name.
        EXPECT_FALSE(WiBitmapPath(e.up).empty()) << e.id;
        EXPECT_FALSE(WiBitmapPath(e.down).empty()) << e.id;
        EXPECT_FALSE(button->icon().isNull()) << e.id;
        EXPECT_TRUE(button->text().isEmpty()) << e.id;
        EXPECT_EQ(button->size(), QSize(23, 23)) << e.id;
    }
    for (int id = 983; id <= 992; ++id) EXPECT_NE(FindFixedChild(id), nullptr) << id;
    EXPECT_EQ(Main()->objectName().toStdString(), kMainWindowClass);
    EXPECT_EQ(Main()->windowTitle().toStdString(), kMainWindowTitle);
}

TEST(MainWindowChildren, StatusTipNamesTheProgram) {
    EXPECT_EQ(WiStatusTip("KALBRO"), "Status List for KALBRO");
    EXPECT_EQ(WiStatusTip("quelm manager"), "QUELM Status Lists");
    EXPECT_EQ(WiStatusTip(""), "QUELM Status Lists");
}

TEST(MainWindowLayout, ToolbarSequenceFollowsTheApplicationStates) {
    ToolbarSource s;
    s.statusButton = true;
    s.status = 2, s.toggle = 1, s.open = 3, s.close = 4, s.cut = 5, s.copy = 6, s.paste = 7;
    s.descriptionToolbars = {{20, 21}};
    auto handles = [](const std::vector<ToolbarEntry>& seq) {
        std::vector<std::uintptr_t> out;
        for (const ToolbarEntry& e : seq) out.push_back(e.button);
        return out;
    };
    EXPECT_EQ(handles(WiToolbarSequence(s)), (std::vector<std::uintptr_t>{2, 0, 1, 3, 0, 5, 6, 7, 0, 20, 21, 0}));
    s.commandFileOpen = true;
    EXPECT_EQ(handles(WiToolbarSequence(s)), (std::vector<std::uintptr_t>{2, 0, 1, 3, 4, 0, 5, 6, 7, 0, 20, 21, 0}));
    s.noLinemodeToolbar = true;
    EXPECT_EQ(handles(WiToolbarSequence(s)), (std::vector<std::uintptr_t>{2, 0, 5, 6, 7, 0, 20, 21, 0}));
    s.noClipboardToolbar = true;
    s.descriptionToolbars = {{}};
    EXPECT_EQ(handles(WiToolbarSequence(s)), (std::vector<std::uintptr_t>{2, 0}));
}

TEST(MainWindowLayout, ArithmeticOfTheChildren) {
    LayoutMetrics m;  // 7, 7, 7, 21, 0.6
    struct Case {
        const char* name;
        int right, bottom;
        int buttons;
        bool graphics;
        Rect message;
        Rect graphicsArea;
        int shown;  // buttons shown
    };
    const std::vector<Case> cases{
        // Client 600 x 300: message 586 wide; toolbar of 23 + 7 takes its share of the height.
        {"no toolbar", 600, 300, 0, false, {7, 7, 586, 286}, {}, 0},
        {"toolbar", 600, 300, 3, false, {7, 37, 586, 256}, {}, 3},
        // Buttons at 7, 30, 53 ... from 7 + 23k: a button whose right edge passes 586 is hidden.
        {"narrow", 100, 300, 5, false, {7, 37, 86, 256}, {}, 3},
        // With a graphics area: 3 x 21 message height; the area is made square.
        {"tall graphics", 300, 600, 0, true, {7, 7 + 286 + 7, 286, 63 + (600 - 28 - 63 - 286)}, {7, 7, 286, 286}, 0},
        {"wide graphics", 600, 300, 0, true, {7, 7 + 209 + 7, 586, 63}, {7, 7, 209, 209}, 0},
        // Too short for an area: it is empty, and the message area stays below the toolbar with
        // its three control heights.
        {"short graphics", 600, 100, 3, true, {7, 37 + 7, 586, 63}, {7, 37, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        LayoutInput in;
        in.right = c.right;
        in.bottom = c.bottom;
        for (int k = 0; k < c.buttons; ++k) in.toolbar.push_back({static_cast<std::uintptr_t>(k + 1)});
        in.graphicsWindow = c.graphics;
        const LayoutResult r = WiLayoutCompute(in, m);
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(r.graphics, c.graphicsArea) << c.name;
        int shown = 0;
        bool hiddenSeen = false;
        for (const ButtonPlace& b : r.buttons) {
            if (b.shown) {
                ++shown;
                EXPECT_FALSE(hiddenSeen) << c.name << ": a button after a hidden one is shown";
            } else {
                hiddenSeen = true;
            }
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST(MainWindowLayout, WindowPlacesItsChildren) {
    FreshMainWindow();
    Main()->resize(600, 300);
    Main()->show();
    QApplication::processEvents();
    QWidget* client = Main()->centralWidget();
    WiLayout();
    auto* area = qobject_cast<QPlainTextEdit*>(Child(Main(), "KxMessageArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->geometry().x(), 7);
    EXPECT_EQ(area->geometry().width(), client->width() - 14);
    // NoLinemodeToolbar: status, one gap, then the clipboard buttons.
    KxSetAppStates(1, {"NoLinemodeToolbar"}, 0);
    WiLayout();
    EXPECT_TRUE(Child(Main(), "ctl979")->isHidden());
    EXPECT_EQ(Child(Main(), "ctl980")->geometry().x(), 7);
    EXPECT_EQ(Child(Main(), "ctl993")->geometry().x(), 7 + 23 + 7);
    EXPECT_EQ(Child(Main(), "ctl995")->geometry().x(), 7 + 23 + 7 + 46);
    // A stand-in graphics window registered as the screen driver does: the area is square.
    auto* graphics = new QWidget();
    WiRegisterGraphicsWindow(WiHandleAdd(graphics));
    EXPECT_EQ(graphics->width(), graphics->height());
    EXPECT_EQ(area->geometry().y(), graphics->geometry().bottom() + 1 + 7);
    Main()->grab().save(QStringLiteral("main_window.png"));
}

// The message area across resizes of a main window with a graphics area: three control heights
// (63 pixels here) while the window is wider than its square area needs, all the height below the
// area when the window is taller, and never less, nor over the toolbar, when the window is made
// too short for an area.
TEST(MainWindowLayout, MessageAreaFollowsItsHeightRuleAcrossResizes) {
    FreshMainWindow();
    Main()->show();
    auto* graphics = new QWidget();
    WiRegisterGraphicsWindow(WiHandleAdd(graphics));
    auto* area = qobject_cast<QPlainTextEdit*>(Child(Main(), "KxMessageArea"));
    ASSERT_NE(area, nullptr);
    const int threeControls = 63;
    struct Case {
        const char* name;
        int width, height;
        bool tall;
    };
    const std::vector<Case> cases{{"wide", 900, 600, false},
                                  {"tall", 400, 900, true},
                                  {"wide again", 900, 600, false},
                                  {"short", 600, 120, false}};
    for (const Case& c : cases) {
        Main()->resize(c.width, c.height);
        QApplication::processEvents();
        const QRect m = area->geometry();
        const QRect g = graphics->geometry();
        const int bottom = Main()->centralWidget()->height();
        EXPECT_EQ(g.width(), g.height()) << c.name;
        EXPECT_GE(m.y(), 7 + 23 + 7) << c.name << ": below the toolbar";
        EXPECT_EQ(m.y(), g.y() + g.height() + 7) << c.name << ": below the area";
        if (c.tall) {
            EXPECT_GT(m.height(), threeControls) << c.name;
            EXPECT_EQ(m.y() + m.height(), bottom - 14) << c.name << ": down to the window's bottom";
        } else {
            EXPECT_EQ(m.height(), threeControls) << c.name;
        }
    }
}

// The newest line of the message area stays in view when its size changes: the graphics area
// coming (the message area shrinks to three control heights), the window made narrower and
// shorter, the command panel shown. A user who scrolled back keeps his place.
TEST(MainWindowMessages, TheNewestLineStaysInViewAcrossLayoutChanges) {
    FreshMainWindow();
    Main()->resize(900, 700);
    Main()->show();
    auto* area = qobject_cast<QPlainTextEdit*>(Child(Main(), "KxMessageArea"));
    ASSERT_NE(area, nullptr);
    for (int k = 1; k <= 40; ++k) WiMessageAppend("line " + std::to_string(k));
    QApplication::processEvents();
    QScrollBar* bar = area->verticalScrollBar();
    // The last line with text at the bottom of the view (after it stands the empty line the last
    // line end opens).
    const auto lastLineShown = [&] {
        QTextBlock b = area->cursorForPosition(QPoint(2, area->viewport()->height() - 4)).block();
        if (b.text().isEmpty()) b = b.previous();
        return b.text().toStdString();
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    auto* graphics = new QWidget();
    const std::vector<Case> cases{
        {"graphics area registered", [&] { WiRegisterGraphicsWindow(WiHandleAdd(graphics)); }},
        {"window shorter", [&] { Main()->resize(700, 500); }},
        {"panel shown",
         [&] {
             MainWindow().panelShown = true;
             WiLayout();
         }},
        {"window taller", [&] { Main()->resize(500, 900); }},
    };
    for (const Case& c : cases) {
        c.change();
        QApplication::processEvents();
        EXPECT_GT(bar->maximum(), 0) << c.name << ": the area shows only some of the lines";
        EXPECT_EQ(bar->value(), bar->maximum()) << c.name;
        EXPECT_EQ(lastLineShown(), "line 40") << c.name;
    }
    // Scrolled back, the place is kept through a change of size.
    bar->setValue(0);
    Main()->resize(700, 600);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
    MainWindow().panelShown = false;
}

TEST(MainWindowMessages, TextsAreShownAsPlainText) {
    FreshMainWindow();
    const std::string text = "<b>x</b><img src='/etc/hostname'>";
    std::string shown;
    Qt::TextFormat format = Qt::AutoText;
    testing::OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->text().toStdString();
        format = box->textFormat();
    });
    EXPECT_EQ(WiMessageBox(kMsgWarning, 1, text), 1);
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
    // Every message also reaches the message area, with a line end.
    auto* area = qobject_cast<QPlainTextEdit*>(Child(Main(), "KxMessageArea"));
    EXPECT_EQ(area->toPlainText().toStdString(), text + "\n");
}

TEST(MainWindowMessages, CodesChooseTheIcon) {
    FreshMainWindow();
    struct Case {
        int code;
        QMessageBox::Icon icon;
    };
    const std::vector<Case> cases{{kMsgInformation, QMessageBox::Information},
                                  {kMsgWarning, QMessageBox::Warning},
                                  {kMsgError, QMessageBox::Critical},
                                  {kMsgHelp, QMessageBox::Question}};
    for (const Case& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        std::string caption = "?";
        testing::OnNextModal([&](QWidget* modal) {
            icon = qobject_cast<QMessageBox*>(modal)->icon();
            caption = modal->windowTitle().toStdString();
        });
        WiMessageBox(c.code, 1, "text");
        EXPECT_EQ(icon, c.icon) << c.code;
        EXPECT_EQ(caption, "") << c.code;
    }
    // Without an owner no box is shown, and the text still reaches the area.
    EXPECT_EQ(WiMessageBox(kMsgInformation, 0, "quiet"), 1);
    // Before the route is switched on nothing is shown.
    MainWindow().boxesOn = false;
    EXPECT_EQ(WiMessageBox(kMsgInformation, 1, "off"), 0);
}

TEST(MainWindowTitle, TextFollowsTheProgramTitle) {
    FreshMainWindow();
    WiMessageRoute("KALBRO V1", 1);
    WiSetMainTitle("Model A");
    EXPECT_EQ(Main()->windowTitle().toStdString(), "KALBRO V1  Model A");
    WiSetMainTitle("   ");
    EXPECT_EQ(Main()->windowTitle().toStdString(), "KALBRO V1");
}

}  // namespace
}  // namespace kalbro::ui::window
