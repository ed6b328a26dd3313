// Menus kept in step with the command tree: entries vanish and come back at their place as the
// application states change, toggle entries stand where they belong, a greyed entry closes its
// dialog, and a pull-down's update routine runs before it shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

#include "support/callback_registry_list.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/window/dialog_window.h"
#include "ui/window/graphics_area.h"
#include "ui/window/main_window.h"
#include "ui/window/menu_entries.h"
#include "ui/window/window_handles.h"
#include "window_session.h"

namespace kalbro::ui::window {
namespace {

// A function-local static holds the log, so one list serves the routines and the tests in this
// process and outlives each test; a test that reads it must clear it first.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Logs the action text it is handed, which is how the tests see which entry ran: the pull-down's
// ActTxt, the entry's ActTxt and the kind of call, so "Edt" and "A" give "EdtA+Acc". A null text
// is logged as an empty string, since a std::string cannot be built from null.
void Record(char* text, int& status) {
    Calls().push_back(text != nullptr ? text : "");
    status = 0;
}

// The update routine of the pull-down makes its late entry selectable.
void LateEntry(char* text, int& status) {
    Calls().push_back(text != nullptr ? text : "");
    KxSetAppStates(1, {"Late"}, 1);
    status = 0;
}

// The two kinds of condition differ in effect: an entry whose IfAppState is unset is missing from
// the menu, while one whose IfFlag is unset stays there greyed. "Late" is left unset by the
// set-up, so L is absent until PRBLATE runs.
const char* kMenu =
    "Probe:\n"
    "MenuBar \"Probe\" {\n"
    "  PullDownMenu \"Edit\" ActTxt \"Edt\" CbkUpd PRBLATE {\n"
    "    MenuButton \"A\" ActTxt \"A\" CbkAcc PRBREC\n"
    "    MenuButton \"B\" ActTxt \"B\" CbkAcc PRBREC IfAppState \"ShowB\"\n"
    "    Separator\n"
    "    MenuButton \"C\" ActTxt \"C\" CbkAcc PRBREC\n"
    "    MenuButton \"L\" ActTxt \"L\" CbkAcc PRBREC IfAppState \"Late\"\n"
    "  }\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Open\" IfFlag \"Ready\" {\n"
    "      DialogBox \"Open\" TopLabel \"Open Probe\" {\n"
    "        Label \"Heading\" PosLab (1, 1)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

class Menus : public ::testing::Test {
protected:
    // The order matters: the tree is read and the toggle linked in before the conditions are
    // collected, because "ShowT" is named by that entry alone. States and flags are set before the
    // menu bar is created, so Edit starts as A, B, separator, C. If the description cannot be
    // read, the fatal assertion also keeps the test body from running.
    void SetUp() override {
        testing::FreshMainWindow();
        WiGraphicsReset();
        Calls().clear();
        KxCbkInstall(support::CallbackCText(&Record), "PRBREC", 2);
        KxCbkInstall(support::CallbackCText(&LateEntry), "PRBLATE", 2);
        bar = testing::ReadDescription(kMenu);
        ASSERT_NE(bar, nullptr);
        // A toggle entry after B, placed by hand (descriptions do not put one in a menu).
        MenuItem* b = bar->child->child->next;
        toggle = KxMenuItemAlloc(kToggleButton);
        toggle->label = {"T"};
        toggle->actTxt = "T";
        toggle->cbkAcc = "PRBREC";
        toggle->ifAppState = {"ShowT"};
        toggle->parent = b->parent;
        // The new entry takes over B's successor before B is pointed at it; the other way round
        // the separator, C and L would drop out of the list.
        toggle->next = b->next;
        b->next = toggle;
        KxCollectConds();
        KxSetAppStates(1, {"ShowB"}, 0);
        KxSetAppFlags(1, {"Ready"}, 0);
        WiInstallSlotsTree(ItemTree().root);
        WiMenuBarCreate(bar);
    }
    void TearDown() override { WiGraphicsReset(); }
    // Finds a pull-down by its title in the live menu bar, or gives null when none has it.
    QMenu* Menu(const std::string& name) {
        auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
        for (QAction* a : main->menuBar()->actions())
            if (a->menu() != nullptr && a->menu()->title().toStdString() == name) return a->menu();
        return nullptr;
    }
    // The entries of a menu: texts, "-" for a separator, "[x]" / "[ ]" before a toggle entry.
    std::vector<std::string> Entries(const std::string& name) {
        std::vector<std::string> out;
        QMenu* menu = Menu(name);
        // A missing menu gives a list that matches no expected one, so the comparison fails with a
        // readable text.
        if (menu == nullptr) return {"no menu"};
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) {
                out.push_back("-");
                continue;
            }
            std::string t = a->text().toStdString();
            if (a->isCheckable()) t = (a->isChecked() ? "[x]" : "[ ]") + t;
            // The brackets go on last, outside the toggle mark: a greyed toggle that is on would
            // read "([x]T)".
            if (!a->isEnabled()) t = "(" + t + ")";
            out.push_back(t);
        }
        return out;
    }
    // Compares the bare action text, without the marks that Entries adds, so the toggle is found
    // as "T". The pull-down itself must exist; null means only that no entry has this text.
    QAction* Entry(const std::string& menu, const std::string& text) {
        for (QAction* a : Menu(menu)->actions())
            if (a->text().toStdString() == text) return a;
        return nullptr;
    }
    MenuItem* bar = nullptr;
    MenuItem* toggle = nullptr;
};

TEST_F(Menus, EntriesFollowTheApplicationStates) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Entries("Edit"), (V{"A", "B", "-", "C"}));
    KxClrAppStates(1, {"ShowB"}, 1);
    EXPECT_EQ(Entries("Edit"), (V{"A", "-", "C"}));
    KxSetAppStates(1, {"ShowB"}, 1);
    EXPECT_EQ(Entries("Edit"), (V{"A", "B", "-", "C"}));
    // A toggle entry arriving between two entries stands at its place, checked when on.
    toggle->own.toggle = 1;
    // The toggle value is set before the entry appears, so this checks that a newly arriving entry
    // takes its mark from the item.
    KxSetAppStates(1, {"ShowT"}, 1);
    EXPECT_EQ(Entries("Edit"), (V{"A", "B", "[x]T", "-", "C"}));
    // The entry's command identifier is in its data and in the item's window field.
    QAction* t = Entry("Edit", "T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data().toULongLong(), toggle->widgetWindow);
    // Also rules out zero, which missing data would convert to and which would equal an unset
    // window field in the check above.
    EXPECT_GT(toggle->widgetWindow, 10000u);
    // Choosing it flips the state and runs the item's routine.
    t->trigger();
    EXPECT_EQ(toggle->own.toggle, 0);
    EXPECT_EQ(Calls(), (V{"EdtT+Acc"}));
}

TEST_F(Menus, ShowingAPullDownRunsItsUpdateFirst) {
    QMenu* edit = Menu("Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Entry("Edit", "L"), nullptr);
    // popup returns at once, unlike exec, so the test can go on to look at the open menu. L was
    // absent just before, so finding it last shows that the update routine's state change reached
    // the menu in time.
    edit->popup(QPoint(10, 10));
    QApplication::processEvents();
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().front(), "Edt+Upd");
    EXPECT_EQ(Entries("Edit").back(), "L");
    edit->hide();
}

TEST_F(Menus, GreyingAnEntryClosesItsDialog) {
    QAction* open = Entry("File", "Open...");
    ASSERT_NE(open, nullptr);
    open->trigger();
    // From the bar: its first child is Edit, the next one File, whose child is the Open button,
    // and the dialog hangs below that.
    MenuItem* button = bar->child->next->child;
    MenuItem* dialog = button->child;
    ASSERT_EQ(dialog->type, kDialogBox);
    QWidget* window = WiHandleWidget(dialog->widgetWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    KxClrAppFlags(1, {"Ready"}, 1);
    EXPECT_EQ(Entries("File"), (std::vector<std::string>{"(Open...)"}));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Menus, BusyGraphicsInputTakesNoMenuCommand) {
    QAction* a = Entry("Edit", "A");
    ASSERT_NE(a, nullptr);
    WiGraphicsBusy(1);
    // The action is still enabled and fires, so it is the handling behind it that must drop the
    // command. The single log entry at the end shows that the first trigger was not kept and run
    // later.
    a->trigger();
    EXPECT_TRUE(Calls().empty());
    WiGraphicsBusy(0);
    a->trigger();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EdtA+Acc"}));
}

TEST(ItemSearch, FindsTheFirstItemByItsKey) {
    testing::FreshMainWindow();
    MenuItem* bar = testing::ReadDescription(kMenu);
    ASSERT_NE(bar, nullptr);
    MenuItem* c = bar->child->child->next->next->next;  // A, B, the separator, C
    ASSERT_EQ(c->label[0], "C");
    c->widgetWindow = 4711;
    // The plus sign turns the captureless lambda into a plain function pointer.
    auto byWindow = [](const MenuItem* i, std::uintptr_t key) { return i->widgetWindow == key; };
    EXPECT_EQ(KxItemSearch(ItemTree().root, +byWindow, 4711), c);
    EXPECT_EQ(KxItemSearch(ItemTree().root, +byWindow, 4712), nullptr);
    EXPECT_EQ(KxItemSearch(nullptr, +byWindow, 4711), nullptr);
}

}  // namespace
}  // namespace kalbro::ui::window

namespace kalbro::ui::window {
namespace {

// Stands outside the Menus fixture, so it clears the log and installs its routine itself.
TEST(ToolBars, ButtonsStandInTheToolbarRowWhileSelectable) {
    testing::FreshMainWindow();
    Calls().clear();
    KxCbkInstall(support::CallbackCText(&Record), "PRBREC", 2);
    MenuItem* bar = testing::ReadDescription(
        "Probe:\n"
        "ToolBar \"Tools\" {\n"
        "  PushButton \"Run\" ActTxt \"Run\" CbkAcc PRBREC Tip \"Run the <probe>\" IfAppState \"CanRun\"\n"
        "}\n"
        "MenuBar \"Probe\" {\n"
        "  PullDownMenu \"File\" {\n"
        "    MenuButton \"Open\" ActTxt \"Opn\" CbkAcc PRBREC\n"
        "  }\n"
        "}\n");
    ASSERT_NE(bar, nullptr);
    // The tool bar is looked for among the main window item's children, by type, as it need not be
    // the first of them.
    MenuItem* toolbar = ItemTree().mainWindow->child;
    while (toolbar != nullptr && toolbar->type != kToolBar) toolbar = toolbar->next;
    ASSERT_NE(toolbar, nullptr);
    MenuItem* run = toolbar->child;
    WiToolBarsCreate();
    WiHandleWidget(MainWindow().mainWindow)->show();
    QApplication::processEvents();
    auto* button = qobject_cast<QPushButton*>(WiHandleWidget(run->widgetWindow));
    ASSERT_NE(button, nullptr);
    // Qt would take "<probe>" in a tip for markup, so the angle brackets must arrive escaped to be
    // seen as written.
    EXPECT_EQ(button->toolTip().toStdString(), "Run the &lt;probe&gt;");
    WiLayout();
    // isVisibleTo asks about the button's own state relative to its parent, so the result does not
    // depend on the main window being on screen.
    EXPECT_FALSE(button->isVisibleTo(button->parentWidget()));
    KxSetAppStates(1, {"CanRun"}, 1);
    WiLayout();
    EXPECT_TRUE(button->isVisibleTo(button->parentWidget()));
    // It stands after the built-in buttons of the row, in the toolbar's line.
    EXPECT_EQ(button->y(), MainWindow().lastLayout.buttons.front().y);
    button->click();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Run+Acc"}));
    WiGraphicsBusy(1);
    button->click();
    WiGraphicsBusy(0);
    // Still only the click made before the busy period.
    EXPECT_EQ(Calls().size(), 1u);
}

}  // namespace
}  // namespace kalbro::ui::window
