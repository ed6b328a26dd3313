// Dialogs built from a probe menu description: controls in description order at their pixels,
// the tab order, the fitting of the dialog, the global position kept inside the desktop, the
// event table, and what a user types and presses reaching the items and the routine.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "support/callback_registry_list.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/command_loop/journal.h"
#include "ui/messages/messages.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/window/choice_widgets.h"
#include "ui/window/dialog_window.h"
#include "ui/window/list_widgets.h"
#include "ui/window/menu_entries.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"
#include "window_session.h"

namespace kalbro::ui::window {
namespace {

using testing::Child;

// The log of ProbeRoutine, shared by the tests of this process; a test that counts calls has to
// clear it first, or it would see those of the test before.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Stands in for a program routine: it records the command text it is handed and reports success. A
// null text is logged as an empty entry, so the call still counts.
void ProbeRoutine(char* text, int& status) {
    Calls().push_back(text != nullptr ? text : "");
    status = 0;
}

// The order of the controls matters: the tests reach them by object names numbered in this order,
// with ctl10004 the Name field, ctl10006 the Count field, ctl10007 the check box, ctl10008 OK and
// ctl10009 Cancel. PosGlob is set far out so that there is a position to move back inside the
// desktop.
const char* kProbe =
    "Probe:\n"
    "MenuBar \"Probe\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Open\" {\n"
    "      DialogBox \"Open\" TopLabel \"Open Probe\" ActTxt \"Opn\" PosGlob (5000, 5000) {\n"
    "        Label \"Heading\" PosLab (1, 1)\n"
    "        Name \"Name\" Ident \"Name\" Length 8 Width 8 PosLab (1, 2) PosInp (10, 2)\n"
    "        Integer \"Count\" Ident \"Count\" Length 4 Width 4 PosLab (1, 3) PosInp (10, 3)\n"
    "        ToggleButton \"Check\" Ident \"Check\" PosLab (1, 4)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 6)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// Gives a test a fresh main window, an empty call log and the probe menu with its slots installed.
// The dialog is not open yet; a test opens it through OpenDialog or through the menu.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FreshMainWindow();
        Calls().clear();
        KxCbkInstall(support::CallbackCText(&ProbeRoutine), "PRBCMD", 2);
        bar = testing::ReadDescription(kProbe);
        ASSERT_NE(bar, nullptr);
        // Comes after the description is read, because it works on the tree which that step has
        // filled.
        WiInstallSlotsTree(ItemTree().root);
    }
    MenuItem* Find(const std::string& label) { return Find(ItemTree().root, label); }
    // Depth first, and the first match wins: "Open" is the label of both the MenuButton and its
    // DialogBox, and this returns the button, as it stands above the dialog. The starting item
    // must not be null.
    MenuItem* Find(MenuItem* from, const std::string& label) {
        for (MenuItem* c = from->child; c != nullptr; c = c->next) {
            if (!c->label.empty() && c->label[0] == label) return c;
            if (MenuItem* f = Find(c, label)) return f;
        }
        return nullptr;
    }
    // Goes from the found button down through first children to the DialogBox, opens it and
    // returns its window. The result is null when the handle has no QDialog behind it, so callers
    // assert on it before use.
    QDialog* OpenDialog() {
        MenuItem* dialog = Find("Open");
        while (dialog != nullptr && dialog->type != kDialogBox) dialog = dialog->child;
        EXPECT_NE(dialog, nullptr);
        WiDialogOpen(dialog);
        return qobject_cast<QDialog*>(WiHandleWidget(dialog->widgetWindow));
    }
    // What ReadDescription returned for the probe menu; the menu bar test builds its widgets from
    // it.
    MenuItem* bar = nullptr;
};

TEST_F(Dialogs, ControlsFollowTheDescriptionAtTheirPixels) {
    QDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Open Probe");
    // Worked for the Name field: left 10 * 7 = 70, top 2 * 21 = 42, width 8 * 7 + 6 = 62, height
    // 18.6 cut to 18. The final buttons stand 4 pixels below their row, at 6 * 21 + 4 = 130. Sizes
    // are compared for the line edits; for the other rows it is the top left corner that counts.
    struct Control {
        const char* className;
        const char* text;
        QRect geometry;
    };
    // 7 x 21 metrics: positions x * 7, y * 21; a field Width * 7 + 6 by trunc(21 * 0.6 + 6).
    std::vector<Control> expected{
        {"QLabel", "Heading", {7, 21, 49, 21}},      {"QLabel", "Name", {7, 42, 28, 21}},
        {"QLineEdit", "", {70, 42, 62, 18}},         {"QLabel", "Count", {7, 63, 35, 21}},
        {"QLineEdit", "", {70, 63, 34, 18}},         {"QCheckBox", "Check", {7, 84, 35 + 21, 21}},
        {"QPushButton", "OK", {7, 126 + 4, 24, 21}}, {"QPushButton", "Cancel", {0, 126 + 4, 52, 21}},
    };
    std::vector<QWidget*> controls;
    // Collects by rising number and skips numbers without a widget, so the list comes out in
    // creation order and can be compared index by index with the expected one.
    for (int id = 10001; id < 10100; ++id)
        if (QWidget* w = Child(dialog, "ctl" + std::to_string(id))) controls.push_back(w);
    ASSERT_EQ(controls.size(), expected.size());
    // The next final button stands the label length + 6 characters further right.
    MenuItem* ok = Find("Open");
    while (ok != nullptr && ok->type != kFinalButtons) ok = ok->child != nullptr ? ok->child : ok->next;
    ASSERT_NE(ok, nullptr);
    // For "OK" this is (1 + 2 + 6) * 7 = 63, which replaces the 0 written for Cancel in the table.
    expected[7].geometry.moveLeft(static_cast<int>((1.0f + ok->child->label[0].size() + 6.0f) * 7.0f));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(std::string(controls[k]->metaObject()->className()), expected[k].className) << k;
        EXPECT_EQ(controls[k]->geometry().topLeft(), expected[k].geometry.topLeft()) << k;
        // Labels and buttons depend on text for their size, so the exact size is held to the
        // fields, whose size follows from Width and the metrics.
        if (expected[k].className == std::string("QLineEdit")) {
            EXPECT_EQ(controls[k]->geometry().size(), expected[k].geometry.size()) << k;
        }
    }
    // Fitted to the extents + cw + 6 and ch + 6.
    int right = 0, bottom = 0;
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. The Name field
    // reaches furthest right, to 70 + 62 = 132, which makes the dialog 132 + 7 + 6 = 145 wide.
    for (QWidget* w : controls) {
        right = std::max(right, w->geometry().right() + 1);
        bottom = std::max(bottom, w->geometry().bottom() + 1);
    }
    EXPECT_EQ(dialog->width(), right + 7 + 6);
    EXPECT_EQ(dialog->height(), bottom + 21 + 6);
    // The global position near the screen edge is moved inside the desktop.
    const Rect desktop = WiDesktopRect();
    EXPECT_LE(dialog->x() + dialog->width(), desktop.x + desktop.width);
    EXPECT_LE(dialog->y() + dialog->height(), desktop.y + desktop.height);
    // Leaves a picture in the working directory for a person to look at; no check depends on it.
    dialog->grab().save(QStringLiteral("probe_dialog.png"));
}

TEST_F(Dialogs, TabWalksTheControlsInDescriptionOrder) {
    QDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Keyboard focus belongs to the active window, so the dialog is made active before the field
    // asks for focus.
    QApplication::setActiveWindow(dialog);
    auto* name = qobject_cast<QLineEdit*>(Child(dialog, "ctl10004"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    std::vector<std::string> order;
    QWidget* w = name;
    for (int k = 0; k < 4; ++k) {
        // The focus chain also holds widgets that Tab passes over, such as labels; the inner loop
        // steps on until one accepts Tab focus, as a key press would.
        w = w->nextInFocusChain();
        while (w != nullptr && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        if (w != nullptr) order.push_back(w->objectName().toStdString());
    }
    // Starting from the Name field, the four stops are the Count field, the check box, OK and
    // Cancel.
    EXPECT_EQ(order, (std::vector<std::string>{"ctl10006", "ctl10007", "ctl10008", "ctl10009"}));
}

TEST_F(Dialogs, TypedValuesReachTheItemsAndTheRoutine) {
    QDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* name = qobject_cast<QLineEdit*>(Child(dialog, "ctl10004"));
    // Sends real key events instead of setting the text, so the field goes through the same
    // handling as with a user.
    QTest::keyClicks(name, "PANEL");
    auto* ok = qobject_cast<QPushButton*>(Child(dialog, "ctl10008"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    MenuItem* field = Find("Name");
    ASSERT_NE(field, nullptr);
    // The presence is asserted first, since the next line dereferences the value.
    ASSERT_TRUE(KxMenuItemGetValueText(field).has_value());
    EXPECT_EQ(*KxMenuItemGetValueText(field), "PANEL");
    ASSERT_EQ(Calls().size(), 1u);
    // "Opn" is the ActTxt of the dialog, so the command text handed to the routine was built from
    // this description.
    EXPECT_NE(Calls()[0].find("Opn"), std::string::npos) << Calls()[0];
}

// The texts of the message boxes that come up while the action runs (each closed at once).
std::vector<std::string> BoxesOf(const std::function<void()>& action) {
    // A modal box runs its own event loop inside the action, which does not return until the box
    // is closed. The timer fires within that loop, notes the text and closes the box, so the
    // action can go on. Several boxes in a row are noted in the order they come up.
    std::vector<std::string> texts;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts.push_back(box->text().toStdString());
            box->close();
        }
    });
    // Has to run before the action starts; begun afterwards, the first box would keep the action
    // waiting with nobody to close it.
    watcher.start(5);
    action();
    QTest::qWait(40);  // a box would have come up by now
    return texts;
}

// Hands the event straight to the widget and returns when it has been handled, so the check on
// leaving a field runs without a real change of focus. sendEvent does not take the event over,
// which is why it may live on the stack.
void FocusOut(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
}

TEST_F(Dialogs, OkWithoutARequiredNameSaysWhichOnceAndAcceptsNothing) {
    QDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* ok = qobject_cast<QPushButton*>(Child(dialog, "ctl10008"));
    ASSERT_NE(ok, nullptr);
    // The Count is left empty too: only the name is required, and it is named once.
    EXPECT_EQ(BoxesOf([&] { QTest::mouseClick(ok, Qt::LeftButton); }),
              (std::vector<std::string>{"No input to: Name.\n"}));
    // A refused OK leaves no trace: the routine is not called, the journal holds no tokens and the
    // dialog stays open for the missing input.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(KxJnlHasTokens(), 0);
    EXPECT_TRUE(dialog->isVisible());
    // Given the name, the same OK accepts.
    QTest::keyClicks(qobject_cast<QLineEdit*>(Child(dialog, "ctl10004")), "PANEL");
    // The dialog was not opened anew, so this also shows that the refusal does not block a later
    // OK.
    EXPECT_TRUE(BoxesOf([&] { QTest::mouseClick(ok, Qt::LeftButton); }).empty());
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(Dialogs, CancelDropsWhatWasTypedAndTheDialogShowsTheStoredValues) {
    QDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* name = qobject_cast<QLineEdit*>(Child(dialog, "ctl10004"));
    auto* count = qobject_cast<QLineEdit*>(Child(dialog, "ctl10006"));
    QTest::keyClicks(name, "PANEL");
    QTest::keyClicks(count, "3");
    // This first OK stores PANEL and 3 in the items; they are the values that the later steps must
    // find unchanged.
    QTest::mouseClick(qobject_cast<QPushButton*>(Child(dialog, "ctl10008")), Qt::LeftButton);
    ASSERT_EQ(Calls().size(), 1u);
    // A refused name, and a count typed, then Cancel.
    dialog = OpenDialog();
    name->clear();
    // The blank is what makes this text no name, so leaving the field must bring up the error box.
    QTest::keyClicks(name, "GUI chk");
    EXPECT_EQ(BoxesOf([&] { FocusOut(name); }), (std::vector<std::string>{"Name: GUI chk is not a name.\n"}));
    count->clear();
    QTest::keyClicks(count, "7");
    // Cancel has to pass without a box even though the name field still holds the refused text.
    EXPECT_TRUE(BoxesOf([&] {
                    QTest::mouseClick(qobject_cast<QPushButton*>(Child(dialog, "ctl10009")), Qt::LeftButton);
                }).empty());
    EXPECT_FALSE(dialog->isVisible());
    // The item keeps the 3 of the accepted round; the 7 was in the field when Cancel was pressed
    // and is dropped.
    EXPECT_EQ(*KxMenuItemGetValueText(Find("Count")), "3");
    // Opened again: the stored values, and no error when the field is left.
    dialog = OpenDialog();
    // The fields are filled from the items on opening, which replaces both the refused "GUI chk"
    // and the cancelled 7.
    EXPECT_EQ(name->text().toStdString(), "PANEL");
    EXPECT_EQ(count->text().toStdString(), "3");
    // With the stored name back in the field, leaving it gives no complaint; a box here would mean
    // that the refused text or its error had survived Cancel.
    EXPECT_TRUE(BoxesOf([&] { FocusOut(name); }).empty());
    EXPECT_EQ(*KxMenuItemGetValueText(Find("Name")), "PANEL");
    // Still the one call of the first OK: neither Cancel nor opening the dialog again reached the
    // routine.
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(Dialogs, TypedTextIsCheckedOnEnterAndFocusLoss) {
    // One way of leaving the Count field and what must follow. A null value means that the item's
    // content is not compared for this case.
    struct Case {
        const char* typed;
        bool enter;  // Enter, else focus lost
        bool box;    // an error box owned by the field
        const char* value;
    };
    // "abc" is no integer and brings up a box when the focus is lost; "12" is taken without a box
    // and must then be found in the item.
    const std::vector<Case> cases{{"abc", false, true, nullptr},
                                  {"", false, false, nullptr},
                                  {"", true, true, nullptr},
                                  {"12", false, false, "12"}};
    for (const Case& c : cases) {
        // Sets the fixture up anew within the test, so a case does not start with the value or the
        // dialog state of the one before.
        SetUp();
        QDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        auto* count = qobject_cast<QLineEdit*>(Child(dialog, "ctl10006"));
        ASSERT_NE(count, nullptr);
        // Enter also presses OK, which needs the name.
        qobject_cast<QLineEdit*>(Child(dialog, "ctl10004"))->setText(QStringLiteral("PANEL"));
        // Setting a text and clearing it makes the field report changes even in a case that goes
        // on to type nothing.
        count->setText(QStringLiteral("x"));
        count->clear();
        QTest::keyClicks(count, c.typed);
        QWidget* owner = nullptr;
        // The callback writes to owner by reference, so the watcher has to be gone before owner
        // leaves its scope. The QPointer turns null if the timer has been deleted meanwhile, and
        // deleting null does nothing.
        QPointer<QTimer> watcher = testing::OnNextModal([&](QWidget* modal) { owner = modal->parentWidget(); });
        if (c.enter) {
            QTest::keyClick(count, Qt::Key_Return);
        } else {
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(count, &out);
        }
        if (c.box) {
            // The parent of the box must be the field itself, not the dialog or the main window.
            EXPECT_EQ(owner, count) << c.typed;
        } else {
            QTest::qWait(30);  // a box would have come up by now
            EXPECT_EQ(owner, nullptr) << c.typed;
        }
        // Removes a watcher that is still waiting, which is the normal outcome in a case without a
        // box; otherwise it could react to a box of the next round.
        delete watcher.data();
        const Text value = KxMenuItemGetValueText(Find("Count"));
        if (c.value != nullptr) {
            ASSERT_TRUE(value.has_value()) << c.typed;
            EXPECT_EQ(*value, c.value);
        }
        // Works off what this round has left in the event queue before SetUp replaces the window
        // and the tree.
        QApplication::processEvents();
    }
}

TEST_F(Dialogs, MenuActionOpensTheDialog) {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    // The fixture reads the description but builds no menu bar, so the actions searched for below
    // exist from here on.
    WiMenuBarCreate(bar);
    QAction* open = nullptr;
    // The button's label is "Open", but its menu entry carries three dots, so the full text is
    // compared.
    for (QAction* a : main->menuBar()->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Open...")) open = a;
    ASSERT_NE(open, nullptr);
    open->trigger();
    MenuItem* dialog = Find("Open");
    while (dialog != nullptr && dialog->type != kDialogBox) dialog = dialog->child;
    ASSERT_NE(dialog, nullptr);
    // Asked for after the trigger, since it is the action, not the test, that has to open the
    // window.
    QWidget* window = WiHandleWidget(dialog->widgetWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Dialogs, EventEntrySetTwiceReplacesItsRoutine) {
    // Static, because the two routines are passed as plain function pointers and so cannot capture
    // a local variable.
    static int which = 0;
    MenuItem* dialog = Find("Open");
    MenuItem* item = Find("Name");
    auto first = [](MenuItem*) { which = 1; };
    auto second = [](MenuItem*) { which = 2; };
    // The qualifier is needed: inside a test of this fixture the bare name Dialogs means the
    // fixture class, not the function that holds the event table.
    const std::size_t before = window::Dialogs().events.size();
    // The unary plus turns the lambda into a function pointer.
    WiEventSet(dialog, item, kEventDraw, +first);
    WiEventSet(dialog, item, kEventDraw, +second);
    // Two settings for the same dialog, item and event add one entry, so the table does not grow
    // when a routine is exchanged.
    EXPECT_EQ(window::Dialogs().events.size(), before + 1);
    // A result of 1 says that a routine was found and run; after the entry is set to null the same
    // call gives 0.
    EXPECT_EQ(WiEventDispatch(dialog->widgetWindow, kEventDraw, item), 1);
    EXPECT_EQ(which, 2);
    WiEventSet(dialog, item, kEventDraw, nullptr);
    EXPECT_EQ(WiEventDispatch(dialog->widgetWindow, kEventDraw, item), 0);
}

// The lists of a dialog: the values the fill routine offers, the width of the longest value (and
// the scroll bar's once they fill the list), a pick taken as the ListBox's value, several picks
// as the MListBox's chosen values, both shown again when the dialog opens anew.
void FillRoutine(char* text, int& status) {
    // The ActTxt inside the command text tells which list asks, so one routine serves the three. A
    // text that fits none of them offers no values and still ends with status 0.
    const std::string action = text != nullptr ? text : "";
    int stored = 0;
    status = 0;
    if (action.find("+Cur") != std::string::npos) {
        // The values stand in one string without separators, cut by width: 3 values of 17
        // characters, the shorter ones filled up with blanks. "CURVE-A" therefore needs 10 blanks
        // after it; one too few would shift the values behind it.
        const std::string values = "CURVE-A          CURVE-B          LONGER-CURVE-NAME";
        XSPTVC("Curve", values, 17, 3, stored, status);
    } else if (action.find("+Lev") != std::string::npos) {
        const std::string prompts = "Level 1Level 2Level 3";
        XSPTVC("Levels", prompts, 7, 3, stored, status);
    } else if (action.find("+Dir") != std::string::npos) {
        // Cut by 3 this gives "0  ", "90 " and "180"; the blanks are gone again in the chosen
        // values checked later.
        const std::string values = "0  90 180";
        XSPTVC("Dirs", values, 3, 3, stored, status);
    }
}

// Curve has four rows for its three values and Directions three rows for three, so one list stays
// unfilled and the other is full; the width checks depend on that difference.
const char* kLists =
    "Lists:\n"
    "MenuBar \"Lists\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Pick\" {\n"
    "      DialogBox \"Pick\" ActTxt \"Pck\" {\n"
    "        ListBox \"Curve\" Ident \"Curve\" Height 4 ActTxt \"+Cur\" CbkFil PRBFIL Filter PosLab (1, 1)\n"
    "        MListBox \"Directions\" Ident \"Dirs\" Height 3 ActTxt \"+Dir\" CbkFil PRBFIL PosLab (30, 1)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 8)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// The fixture's search for tests that have no fixture: depth first with the first match returned.
// A button and its dialog share a label in these menus, so callers go on from the button down to
// the DialogBox.
MenuItem* FindLabel(MenuItem* from, const std::string& label) {
    for (MenuItem* c = from->child; c != nullptr; c = c->next) {
        if (!c->label.empty() && c->label[0] == label) return c;
        if (MenuItem* f = FindLabel(c, label)) return f;
    }
    return nullptr;
}

TEST(DialogLists, PicksReachTheItemsAndShowAgain) {
    testing::FreshMainWindow();
    Calls().clear();
    KxCbkInstall(support::CallbackCText(&ProbeRoutine), "PRBCMD", 2);
    // The fill routine has to be known before the dialog opens, because the row counts are checked
    // right after opening.
    KxCbkInstall(support::CallbackCText(&FillRoutine), "PRBFIL", 2);
    ASSERT_NE(testing::ReadDescription(kLists), nullptr);
    WiInstallSlotsTree(ItemTree().root);
    MenuItem* dialog = FindLabel(ItemTree().root, "Pick");
    while (dialog != nullptr && dialog->type != kDialogBox) dialog = dialog->child;
    ASSERT_NE(dialog, nullptr);
    MenuItem* curve = KxItemFindByIdent(dialog, "Curve");
    MenuItem* dirs = KxItemFindByIdent(dialog, "Dirs");
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(dirs, nullptr);
    WiDialogOpen(dialog);
    QListWidget* curves = WiListWidget(curve);
    QListWidget* directions = WiListWidget(dirs);
    ASSERT_NE(curves, nullptr);
    ASSERT_NE(directions, nullptr);
    ASSERT_EQ(curves->count(), 3);
    EXPECT_EQ(curves->item(2)->text().toStdString(), "LONGER-CURVE-NAME");
    ASSERT_EQ(directions->count(), 3);
    // Taken from the widget instead of written as a number, because the width of a scroll bar
    // depends on the style.
    const int scroll = curves->verticalScrollBar()->sizeHint().width();
    const int character = static_cast<int>(Metrics().charWidth);
    // At 7 pixels a character the first list is 17 * 7 + 8 = 127 wide and the second 3 * 7 + 8 =
    // 29 plus the scroll bar.
    EXPECT_EQ(curves->width(), 17 * character + 8) << "three values do not fill four rows";
    EXPECT_EQ(directions->width(), 3 * character + 8 + scroll) << "three values fill three rows";
    EXPECT_TRUE(curves->isVisible());

    // Item rectangles are in viewport coordinates, so the click goes to the viewport; sent to the
    // list itself it would be off by the frame.
    QTest::mouseClick(curves->viewport(), Qt::LeftButton, {}, curves->visualItemRect(curves->item(1)).center());
    ASSERT_TRUE(KxMenuItemGetValueText(curve).has_value());
    // The pick is in the item straight away, before any OK.
    EXPECT_EQ(*KxMenuItemGetValueText(curve), "CURVE-B");
    QTest::mouseClick(directions->viewport(), Qt::LeftButton, {},
                      directions->visualItemRect(directions->item(0)).center());
    // Held down, Control adds this row to the first pick instead of replacing it; row 1 between
    // them stays unpicked.
    QTest::mouseClick(directions->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      directions->visualItemRect(directions->item(2)).center());
    EXPECT_EQ(dirs->own.chosen, (std::vector<std::string>{"0", "180"}));

    // A mask typed and entered shows only the values that match it.
    MenuItem* mask = curve->own.part.maskField;
    ASSERT_NE(mask, nullptr);
    auto* maskEdit = qobject_cast<QLineEdit*>(WiHandleWidget(mask->widgetWindow));
    ASSERT_NE(maskEdit, nullptr);
    // Setting the text does not filter yet; the Return key applies the mask.
    maskEdit->setText("LONG*");
    QTest::keyClick(maskEdit, Qt::Key_Return);
    ASSERT_EQ(curves->count(), 1);
    EXPECT_EQ(curves->item(0)->text().toStdString(), "LONGER-CURVE-NAME");
    maskEdit->setText("");
    QTest::keyClick(maskEdit, Qt::Key_Return);
    EXPECT_EQ(curves->count(), 3);

    // Hidden and opened again: the picks are shown.
    dialog->slots.hideWidget(dialog);
    WiDialogOpen(dialog);
    // The list pointers from the first opening are used again, so the widgets must have outlived
    // the hiding.
    ASSERT_EQ(curves->selectedItems().size(), 1);
    EXPECT_EQ(curves->selectedItems().front()->text().toStdString(), "CURVE-B");
    EXPECT_TRUE(directions->item(0)->isSelected());
    EXPECT_FALSE(directions->item(1)->isSelected());
    EXPECT_TRUE(directions->item(2)->isSelected());
}

// Two idents and two types make two columns; the labels "Hs" and "Froude Number" belong to them
// and "Pairs" to the Matrix.
const char* kMatrixProbe =
    "Rows:\n"
    "MenuBar \"Rows\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Curve\" {\n"
    "      DialogBox \"Curve\" ActTxt \"Crv\" {\n"
    "        Matrix (\"Pairs\", \"Hs\", \"Froude Number\") Ident (\"Hs\", \"Fro\") Type (\"REAL\", \"REAL\") "
    "PosLab (1, 1)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 14)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A Matrix edited through its column fields and buttons: rows included (by the button and by
// Enter in the last column), overwritten, inserted before a row, excluded and cleared; OK hands
// the rows to the item column by column.
std::vector<std::string>& Shown() {
    // Reached through a function so that the display hook, a lambda without captures, can append
    // to it.
    static std::vector<std::string> texts;
    return texts;
}

TEST(DialogLists, MatrixRowsAreEditedThroughTheColumnFields) {
    testing::FreshMainWindow();
    // Messages are kept instead of shown in boxes that would wait for a click.
    Shown().clear();
    Messages().display = [](int, const MsgBox&, std::string_view text) { Shown().emplace_back(text); };
    Calls().clear();
    KxCbkInstall(support::CallbackCText(&ProbeRoutine), "PRBCMD", 2);
    ASSERT_NE(testing::ReadDescription(kMatrixProbe), nullptr);
    WiInstallSlotsTree(ItemTree().root);
    MenuItem* dialog = FindLabel(ItemTree().root, "Curve");
    while (dialog != nullptr && dialog->type != kDialogBox) dialog = dialog->child;
    ASSERT_NE(dialog, nullptr);
    // The Matrix is picked by its type among the direct children of the dialog, as the description
    // gives idents to the columns.
    MenuItem* matrix = nullptr;
    for (MenuItem* c = dialog->child; c != nullptr; c = c->next)
        if (c->type == kMatrix) matrix = c;
    ASSERT_NE(matrix, nullptr);
    WiDialogOpen(dialog);
    QListWidget* rows = WiListWidget(matrix);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(matrix->own.columns, 2);
    auto* hs = qobject_cast<QLineEdit*>(WiHandleWidget(matrix->own.columnFields[0]->widgetWindow));
    auto* froude = qobject_cast<QLineEdit*>(WiHandleWidget(matrix->own.columnFields[1]->widgetWindow));
    ASSERT_NE(hs, nullptr);
    ASSERT_NE(froude, nullptr);
    // Button texts are trimmed before comparing, since they may carry blanks around the word. The
    // cast gives both returns the same type, without which the lambda's result could not be
    // deduced.
    auto button = [&](const char* text) {
        for (QPushButton* b : WiDialogWidget(matrix)->findChildren<QPushButton*>())
            if (b->text().trimmed() == QString::fromLatin1(text)) return b;
        return static_cast<QPushButton*>(nullptr);
    };
    // Asserting on the whole set here lets the steps below click a button without checking it for
    // null.
    for (const char* b : {"Include", "Exclude", "Overwrite", "Insert before", "Clear", "Help", "OK"})
        ASSERT_NE(button(b), nullptr) << b;
    auto type = [&](const char* a, const char* b) {
        hs->setText(QString::fromLatin1(a));
        froude->setText(QString::fromLatin1(b));
    };
    // Clears first, so that exactly the given row is selected however the previous step left the
    // list.
    auto select = [&](int row) {
        rows->clearSelection();
        rows->item(row)->setSelected(true);
    };
    // Presses OK and returns a copy of the columns, so a check sees the state of that moment.
    // Every call is a full OK, with its effects on the item and the routine.
    auto accept = [&]() {
        QTest::mouseClick(button("OK"), Qt::LeftButton);
        std::vector<std::vector<std::string>> columns(2);
        for (std::size_t j = 0; j < 2; ++j) columns[j] = matrix->own.columnValues[j];
        return columns;
    };
    type("1", "0.1");
    QTest::mouseClick(button("Include"), Qt::LeftButton);
    EXPECT_EQ(rows->count(), 1);
    EXPECT_TRUE(hs->text().trimmed().isEmpty()) << "the fields are emptied after a row is added";
    // Enter in the first column moves on, in the last one adds the row.
    hs->setText("12.5");
    QTest::keyClick(hs, Qt::Key_Return);
    froude->setText("0.25");
    QTest::keyClick(froude, Qt::Key_Return);
    ASSERT_EQ(rows->count(), 2);
    // The rows (1, 0.1) and (12.5, 0.25) arrive turned by column: first the values of Hs, then
    // those of Froude Number.
    EXPECT_EQ(accept(), (std::vector<std::vector<std::string>>{{"1", "12.5"}, {"0.1", "0.25"}}));
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(matrix->own.rows, 2);

    // Row 0 becomes (2, 0.2); the next step puts (5, 0.5) in front of row 1, the old (12.5, 0.25),
    // so the list grows to three.
    select(0);
    type("2", "0.2");
    QTest::mouseClick(button("Overwrite"), Qt::LeftButton);
    select(1);
    type("5", "0.5");
    QTest::mouseClick(button("Insert before"), Qt::LeftButton);
    EXPECT_EQ(accept(), (std::vector<std::vector<std::string>>{{"2", "5", "12.5"}, {"0.2", "0.5", "0.25"}}));
    // Overwrite without a selected row changes nothing.
    rows->clearSelection();
    type("9", "0.9");
    QTest::mouseClick(button("Overwrite"), Qt::LeftButton);
    // The count alone would miss a changed row; the columns compared after Exclude show that the 9
    // and 0.9 went nowhere.
    EXPECT_EQ(rows->count(), 3);
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().back().find("Cannot Overwrite: No item is selected"), std::string::npos) << Shown().back();
    // Takes (2, 0.2) out, so the inserted row moves up to the first place.
    select(0);
    QTest::mouseClick(button("Exclude"), Qt::LeftButton);
    EXPECT_EQ(accept(), (std::vector<std::vector<std::string>>{{"5", "12.5"}, {"0.5", "0.25"}}));
    QTest::mouseClick(button("Clear"), Qt::LeftButton);
    // Clear empties the list on the screen; the row count of the item is checked after the next
    // OK, which hands the empty list over.
    EXPECT_EQ(rows->count(), 0);
    accept();
    EXPECT_EQ(matrix->own.rows, 0);
}

// Both options place their field on the same spot, so a page that is not hidden would lie over the
// other. The default is the second option, which tells a respected Default apart from a combo box
// that merely starts at its first entry.
const char* kChoices =
    "Choices:\n"
    "MenuBar \"Choices\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Kind\" {\n"
    "      DialogBox \"Kind\" ActTxt \"Knd\" {\n"
    "        OptionMenu \"Variable Type\" Ident \"RType\" Default \"Second\" PosLab (1, 1) {\n"
    "          OptionButton \"First\" {\n"
    "            Name \"Point\" Ident \"Point\" Length 8 Width 8 PosLab (1, 3) PosInp (10, 3)\n"
    "          }\n"
    "          OptionButton \"Second\" {\n"
    "            Real \"Factor\" Ident \"Factor\" PosLab (1, 3) PosInp (10, 3)\n"
    "          }\n"
    "        }\n"
    "        TextEdit \"Notes\" Ident \"Notes\" Width 20 Height 3 PosLab (1, 5)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 10)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// An OptionMenu shows the Default option and only that option's own items; choosing the other
// option in the combo box shows its items instead; a TextEdit's lines come back as typed.
TEST(DialogLists, OptionMenusShowTheChosenOptionsItems) {
    testing::FreshMainWindow();
    Calls().clear();
    KxCbkInstall(support::CallbackCText(&ProbeRoutine), "PRBCMD", 2);
    ASSERT_NE(testing::ReadDescription(kChoices), nullptr);
    WiInstallSlotsTree(ItemTree().root);
    MenuItem* dialog = FindLabel(ItemTree().root, "Kind");
    while (dialog != nullptr && dialog->type != kDialogBox) dialog = dialog->child;
    ASSERT_NE(dialog, nullptr);
    MenuItem* menu = KxItemFindByIdent(dialog, "RType");
    MenuItem* point = KxItemFindByIdent(dialog, "Point");
    MenuItem* factor = KxItemFindByIdent(dialog, "Factor");
    MenuItem* notes = KxItemFindByIdent(dialog, "Notes");
    ASSERT_TRUE(menu != nullptr && point != nullptr && factor != nullptr && notes != nullptr);
    WiDialogOpen(dialog);
    QComboBox* combo = WiOptionCombo(menu);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText().toStdString(), "Second");
    // Both fields have widgets from the opening on; choosing an option changes which of them is
    // visible.
    EXPECT_TRUE(WiHandleWidget(factor->widgetWindow)->isVisible());
    EXPECT_FALSE(WiHandleWidget(point->widgetWindow)->isVisible());
    combo->setCurrentIndex(0);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand to stand for the pick.
    Q_EMIT combo->activated(0);
    ASSERT_NE(menu->own.selected, nullptr);
    EXPECT_EQ(menu->own.selected->label[0], "First");
    EXPECT_TRUE(WiHandleWidget(point->widgetWindow)->isVisible());
    EXPECT_FALSE(WiHandleWidget(factor->widgetWindow)->isVisible());

    auto* edit = qobject_cast<QPlainTextEdit*>(WiHandleWidget(notes->widgetWindow));
    ASSERT_NE(edit, nullptr);
    // The line break at the end must not yield a third, empty line in the item.
    edit->setPlainText("first line\nsecond line\n");
    // The name of the chosen option's page, which its OK needs.
    qobject_cast<QLineEdit*>(WiHandleWidget(point->widgetWindow))->setText(QStringLiteral("P1"));
    // Searched by trimmed text among the buttons of the dialog that holds the option menu.
    QPushButton* ok = nullptr;
    for (QPushButton* b : WiDialogWidget(menu)->findChildren<QPushButton*>())
        if (b->text().trimmed() == "OK") ok = b;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(notes->own.lines, (std::vector<std::string>{"first line", "second line"}));
    // OK went through with the Factor field left alone, as the page it belongs to is hidden.
    ASSERT_EQ(Calls().size(), 1u);
}

// Height 3 and three prompts from the fill routine: every prompt has a visible row.
const char* kPrompts =
    "Prompts:\n"
    "MenuBar \"Prompts\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Levels\" {\n"
    "      DialogBox \"Levels\" ActTxt \"Lvl\" {\n"
    "        PFListBox \"Levels\" Ident \"Levels\" Height 3 ActTxt \"+Lev\" CbkFil PRBFIL PosLab (1, 1)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 9)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A PFListBox: one row per prompt; a value typed and entered goes to the selected row (the first
// when none) and the selection moves on, wrapping after the last row; OK hands the values over.
TEST(DialogLists, PromptListValuesAreEnteredRowByRow) {
    testing::FreshMainWindow();
    Calls().clear();
    KxCbkInstall(support::CallbackCText(&ProbeRoutine), "PRBCMD", 2);
    KxCbkInstall(support::CallbackCText(&FillRoutine), "PRBFIL", 2);
    ASSERT_NE(testing::ReadDescription(kPrompts), nullptr);
    WiInstallSlotsTree(ItemTree().root);
    MenuItem* dialog = FindLabel(ItemTree().root, "Levels");
    while (dialog != nullptr && dialog->type != kDialogBox) dialog = dialog->child;
    ASSERT_NE(dialog, nullptr);
    MenuItem* levels = KxItemFindByIdent(dialog, "Levels");
    ASSERT_NE(levels, nullptr);
    WiDialogOpen(dialog);
    QListWidget* rows = WiListWidget(levels);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), 3);
    // Compares the 7 characters of the prompt and leaves open what the row shows behind it.
    EXPECT_EQ(rows->item(1)->text().toStdString().substr(0, 7), "Level 2");
    ASSERT_NE(levels->own.entryField, nullptr);
    auto* field = qobject_cast<QLineEdit*>(WiHandleWidget(levels->own.entryField->widgetWindow));
    ASSERT_NE(field, nullptr);
    // Four values for three rows: 0.5, 12.25 and 7 fill rows 0 to 2, then 3 wraps round and
    // replaces the 0.5 in row 0. The selection moves on once more, to row 1.
    for (const char* value : {"0.5", "12.25", "7", "3"}) {
        field->setText(QString::fromLatin1(value));
        QTest::keyClick(field, Qt::Key_Return);
    }
    EXPECT_TRUE(rows->item(1)->isSelected()) << "after the last row the first, then the second";
    QPushButton* ok = nullptr;
    for (QPushButton* b : WiDialogWidget(levels)->findChildren<QPushButton*>())
        if (b->text().trimmed() == "OK") ok = b;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    // The first value is the 3 from the second pass, which shows that a later entry replaces the
    // earlier one instead of being added.
    EXPECT_EQ(levels->own.pfValues, (std::vector<std::string>{"3", "12.25", "7"}));
}

// The accept routine hangs on the Selection and not on the FinalButtons, so a recorded call can be
// put down to an action button.
const char* kSelectionProbe =
    "Picks:\n"
    "MenuBar \"Picks\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Members\" {\n"
    "      DialogBox \"Members\" ActTxt \"Mem\" {\n"
    "        Selection \"Elements\" Ident \"ElementSel\" ActTxt \"+Sel\" CbkAcc PRBCMD PosLab (1, 1)\n"
    "          Action (\"Only\", \"Include\")\n"
    "        {\n"
    "          Name \"Element Name\" Ident \"Element\" Length 8 Width 8 PosLab (1, 4) PosInp (16, 4)\n"
    "        }\n"
    "        FinalButtons Action (\"OK\", \"Cancel\") PosLab (1, 7)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A Selection shows its actions in a row with a Help button at its end; an action hands what
// was typed to the routine with the action's text.
TEST(DialogLists, SelectionActionsStandInARowAndAct) {
    testing::FreshMainWindow();
    Calls().clear();
    KxCbkInstall(support::CallbackCText(&ProbeRoutine), "PRBCMD", 2);
    ASSERT_NE(testing::ReadDescription(kSelectionProbe), nullptr);
    WiInstallSlotsTree(ItemTree().root);
    MenuItem* dialog = FindLabel(ItemTree().root, "Members");
    while (dialog != nullptr && dialog->type != kDialogBox) dialog = dialog->child;
    ASSERT_NE(dialog, nullptr);
    WiDialogOpen(dialog);
    QWidget* window = WiHandleWidget(dialog->widgetWindow);
    ASSERT_NE(window, nullptr);
    // Searches the whole window, so it finds the actions and the Help button wherever they hang
    // below it.
    auto button = [&](const char* text) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text().trimmed() == QString::fromLatin1(text)) return b;
        return static_cast<QPushButton*>(nullptr);
    };
    QPushButton* only = button("Only");
    QPushButton* include = button("Include");
    QPushButton* help = button("Help");
    ASSERT_TRUE(only != nullptr && include != nullptr && help != nullptr);
    // The same height and rising left edges make the row: Only, Include, Help.
    EXPECT_EQ(only->y(), include->y());
    EXPECT_EQ(include->y(), help->y());
    EXPECT_LT(only->x(), include->x());
    EXPECT_LT(include->x(), help->x());
    EXPECT_TRUE(help->isVisible());
    MenuItem* element = KxItemFindByIdent(dialog, "Element");
    ASSERT_NE(element, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(WiHandleWidget(element->widgetWindow));
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "E12");
    // No OK is pressed: the action button itself has to store the typed name and call the routine.
    QTest::mouseClick(include, Qt::LeftButton);
    ASSERT_EQ(Calls().size(), 1u);
    // The label of the pressed button shows up in the command text behind a plus sign, which tells
    // Include from Only.
    EXPECT_NE(Calls()[0].find("+Include"), std::string::npos) << Calls()[0];
    ASSERT_TRUE(KxMenuItemGetValueText(element).has_value());
    EXPECT_EQ(*KxMenuItemGetValueText(element), "E12");
}

TEST(ControlSizes, FollowWidthAndMetrics) {
    // The sizes come from the session's character metrics, so a session has to exist before they
    // are asked for.
    testing::StartSession();
    struct Case {
        int width;
        ControlSize field;
    };
    // The widths are n * 7 + 6, so 1 gives 13, 8 gives 62 and 72 gives 510; the height does not
    // depend on the width.
    for (const Case& c : std::vector<Case>{{1, {13, 18}}, {8, {62, 18}}, {72, {510, 18}}}) {
        EXPECT_EQ(WiFieldSize(c.width).width, c.field.width) << c.width;
        EXPECT_EQ(WiFieldSize(c.width).height, c.field.height) << c.width;
    }
    // Two characters give 2 * 7 + 10 = 24.
    EXPECT_EQ(WiPushButtonSize(2).width, 24);
    EXPECT_EQ(WiPushButtonSize(2).height, 21);
    EXPECT_EQ(WiToggleSize(30, 5).width, 35 + 21);
    EXPECT_EQ(WiToggleSize(50, 5).width, 50 + 21);
}

}  // namespace
}  // namespace kalbro::ui::window
