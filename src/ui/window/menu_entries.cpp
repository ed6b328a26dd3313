/*
 * Builds the menu bar, its pop-ups and entries, and the toolbar push buttons from the item tree,
 * and carries the user's choices back to the items. WiMenuBarCreate fills the handler slots,
 * creates the widgets and lays them out; opening a pull-down later adds or refreshes its entries.
 * A chosen menu entry passes its identifier through WiMenuCommand to EntryChosen, and a toolbar
 * click reaches EntryChosen through the event table. The shared state is widgetWindow: zero while
 * nothing is made, a handle-table value for the menu bar, pop-ups and toolbar buttons, and a plain
 * control identifier for other menu entries.
 */
#include "ui/window/menu_entries.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVariant>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/session/print_view.h"
#include "ui/command_loop/program_entry.h"
#include "ui/window/dialog_window.h"
#include "ui/window/control_helpers.h"
#include "ui/window/graphics_area.h"
#include "ui/window/main_window.h"
#include "ui/window/widget_help.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

// Only the first label string is used; a null item or an empty label list gives an empty string.
std::string Label(const MenuItem* item) { return item != nullptr && !item->label.empty() ? item->label[0] : ""; }

// Push buttons occur in toolbars as well as in menus, so the parent's type decides, not the item's
// own.
bool InMenu(const MenuItem* item) {
    const MenuItem* p = item != nullptr ? item->parent : nullptr;
    return p != nullptr && (p->type == kMenuBar || p->type == kPullDown);
}

// The widget that holds an item's entry: the menu bar or the parent's pop-up.
QWidget* Holder(const MenuItem* item) {
    // The lookup goes through the parent's widgetWindow, so it still works after the item's own
    // has been cleared, but not after the parent's has.
    if (item == nullptr || item->parent == nullptr) return nullptr;
    QWidget* w = WiHandleWidget(item->parent->widgetWindow);
    if (qobject_cast<QMenu*>(w) != nullptr || qobject_cast<QMenuBar*>(w) != nullptr) return w;
    return nullptr;
}

// An item labelled "Open" that opens a dialog shows as "Open..."; without a label it shows as
// "?Label?...".
std::string EntryText(const MenuItem* item) {
    std::string text = Label(item);
    if (text.empty()) text = "?Label?";
    if (WiOpensDialog(const_cast<MenuItem*>(item)) != nullptr) text += "...";
    return text;
}

// Pull-downs, the menu bar and toolbar buttons are left out because their widgetWindow is a
// handle, which could have the same number as an entry's identifier.
bool HasIdentifier(const MenuItem* item, std::uintptr_t key) {
    return item->type != kPullDown && item->type != kMenuBar && InMenu(item) && item->widgetWindow == key;
}

// Places an action in the holder: before the entry at the item's position when the item has a
// next sibling, else at the end.
void Place(QWidget* holder, QAction* action, const MenuItem* item) {
    const QList<QAction*> actions = holder->actions();
    const int position = WiMenuPosition(item);
    // The position counts shown siblings, so it also indexes the holder's actions. If no shown
    // entry follows, it equals the number of actions and the new one is appended.
    if (item->next != nullptr && position >= 0 && position < actions.size())
        holder->insertAction(actions[position], action);
    else
        holder->addAction(action);
}

// The holder only owns the new action; the entry appears once the caller adds or inserts it. The
// same number, say 10005, goes into the action's data and the item's widgetWindow, which is how
// WiMenuEntry finds the action again.
QAction* MakeAction(MenuItem* item, QWidget* holder) {
    const int id = WiNextControlId();
    auto* action = new QAction(holder);
    action->setData(QVariant::fromValue<qulonglong>(static_cast<qulonglong>(id)));
    action->setObjectName(QString::fromStdString("menu" + Label(item)));
    if (item->type == kSeparator) {
        action->setSeparator(true);
    } else {
        action->setText(QString::fromStdString(EntryText(item)));
        if (item->type == kToggleButton) {
            action->setCheckable(true);
            action->setChecked(item->own.toggle != 0);
        }
        // The connection captures the identifier, not the item. Once the entry is deleted its
        // widgetWindow is zero, so a late trigger finds no item.
        QObject::connect(action, &QAction::triggered, [id] { WiMenuCommand(static_cast<std::uintptr_t>(id)); });
    }
    item->widgetWindow = static_cast<std::uintptr_t>(id);
    return action;
}

QMenu* MakePopUp(MenuItem* item, QWidget* holder) {
    auto* menu = new QMenu(QString::fromStdString(Label(item)), holder);
    menu->setObjectName(QString::fromStdString("menu" + Label(item)));
    item->widgetWindow = WiHandleAdd(menu);
    // aboutToShow comes before the pop-up is displayed, so entries added or changed by
    // WiPullDownOpen are visible in that same opening. The item is captured by pointer and must
    // outlive the menu.
    QObject::connect(menu, &QMenu::aboutToShow, [item] { WiPullDownOpen(item); });
    return menu;
}

// ---- MenuBar ----

int MenuBarCreate(MenuItem* bar) {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    if (main == nullptr) return 0;
    if (WiHandleWidget(bar->widgetWindow) == nullptr) {
        // QMainWindow::menuBar creates an empty bar when the window has none yet.
        QMenuBar* menuBar = main->menuBar();
        menuBar->setObjectName(QStringLiteral("KxMenuBar"));
        bar->widgetWindow = WiHandleAdd(menuBar);
        MainWindow().menuBar = bar->widgetWindow;
    }
    return KxItemChildrenCreate(bar);
}

void MenuBarLayout(MenuItem* bar) {
    if (!KxItemIsSelectable(bar)) return;
    KxItemChildrenLayout(bar);
    if (QWidget* w = WiHandleWidget(bar->widgetWindow)) w->update();
}

// ---- PullDown ----

int PullDownCreate(MenuItem* item) {
    if (item->widgetWindow != 0 || !KxItemIsSelectable(item)) return 0;
    QWidget* holder = Holder(item);
    if (holder == nullptr) return 0;
    QMenu* menu = MakePopUp(item, holder);
    holder->addAction(menu->menuAction());
    return KxItemChildrenCreate(item);
}

void PullDownHide(MenuItem* item) {
    // The children go first: removing their entries needs this pop-up as holder, and it can't be
    // found once widgetWindow is zero.
    KxItemChildrenHide(item);
    auto* menu = qobject_cast<QMenu*>(WiHandleWidget(item->widgetWindow));
    item->widgetWindow = 0;
    if (menu == nullptr) return;
    if (QWidget* holder = Holder(item)) holder->removeAction(menu->menuAction());
    // Deletion is deferred to the event loop, so a menu that is still handling a signal is not
    // destroyed under it.
    menu->deleteLater();
}

void PullDownLayout(MenuItem* item) {
    if (item->widgetWindow == 0) {
        // WiMenuInsert puts a pull-down that became selectable at its place among its siblings,
        // then creates and lays out its children itself.
        if (KxItemIsSelectable(item)) WiMenuInsert(item);
        return;
    }
    if (!KxItemIsSelectable(item)) {
        PullDownHide(item);
        return;
    }
    KxItemChildrenLayout(item);
    if (QAction* entry = WiMenuEntry(item)) entry->setEnabled(KxItemIsEnabled(item));
}

// ---- entries ----

int EntryCreate(MenuItem* item) {
    if (item->widgetWindow != 0 || !KxItemIsSelectable(item)) return 0;
    QWidget* holder = Holder(item);
    if (holder == nullptr) return 0;
    // The entry is appended, which gives the right order only when siblings are created in tree
    // order; WiMenuInsert serves entries that turn up later.
    holder->addAction(MakeAction(item, holder));
    return 0;
}

void EntryChosen(MenuItem* item) {
    if (item->type == kToggleButton) {
        // Qt has already flipped the check mark when triggered arrives, so the new state is stored
        // before activation and the activated code sees it.
        if (QAction* a = WiMenuEntry(item)) item->own.toggle = a->isChecked() ? 1 : 0;
    }
    // A nonzero result ends the handling here: neither exit nor the dialog follows.
    if (KxItemActivate(0, item) != 0) return;
    if (item->own.exit != 0) {
        KxTerminatePending(0);
        return;
    }
    if (MenuItem* dialog = WiOpensDialog(item); dialog != nullptr) WiDialogOpen(dialog);
}

// A toolbar button: the item is activated; Exit ends the program, a dialog it opens is opened.
void ToolbarClicked(MenuItem* item) { EntryChosen(item); }

void ToolbarHelp(MenuItem* item) { WiHelpKey(item); }

}  // namespace

void WiToolBarsCreate() {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    MenuItem* mainItem = ItemTree().mainWindow;
    if (main == nullptr || main->centralWidget() == nullptr || mainItem == nullptr) return;
    for (MenuItem* bar = mainItem->child; bar != nullptr; bar = bar->next) {
        if (bar->type != kToolBar) continue;
        for (MenuItem* b = bar->child; b != nullptr; b = b->next) {
            // Buttons that still have a live widget are skipped, so a repeated call makes only the
            // missing ones.
            if (b->type != kPushButton || WiHandleWidget(b->widgetWindow) != nullptr) continue;
            const std::string text = Label(b).empty() ? "?Label?" : Label(b);
            auto* button = new QPushButton(QString::fromStdString(text), main->centralWidget());
            button->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
            // With tab focus only, a mouse click on the button does not take the keyboard focus
            // from the current widget.
            button->setFocusPolicy(Qt::TabFocus);
            button->setAutoDefault(false);
            if (b->tip) WiTipAdd(button, *b->tip);
            button->resize(MainWindow().toolbarWidth, MainWindow().toolbarHeight);
            WiLoadButtonBitmaps(button, b->bitmap);
            button->hide();
            b->widgetWindow = WiHandleAdd(button);
            // Toolbar buttons register with the main window as their dialog window; F1 gives
            // the button's help.
            WiEventSet(nullptr, b, kEventClicked, &ToolbarClicked);
            WiEventSet(nullptr, b, kEventHelpKey, &ToolbarHelp);
            WiHelpKeyFilter(b, button);
            QObject::connect(button, &QPushButton::clicked,
                             [b] { WiEventDispatch(MainWindow().mainWindow, kEventClicked, b); });
        }
    }
}

// A pull-down is found through its handle, other entries by comparing action data. Pop-up actions
// carry no data and read as 0, which never matches because a zero widgetWindow returns early.
QAction* WiMenuEntry(const MenuItem* item) {
    if (item == nullptr || item->widgetWindow == 0) return nullptr;
    if (item->type == kPullDown) {
        auto* menu = qobject_cast<QMenu*>(WiHandleWidget(item->widgetWindow));
        return menu != nullptr ? menu->menuAction() : nullptr;
    }
    QWidget* holder = Holder(item);
    if (holder == nullptr) return nullptr;
    for (QAction* a : holder->actions())
        if (a->data().toULongLong() == static_cast<qulonglong>(item->widgetWindow)) return a;
    return nullptr;
}

// Counts the siblings before the item that have an entry. With A shown, B not made and C shown, an
// item D after them gets position 2. An item without a parent gives -1.
int WiMenuPosition(const MenuItem* item) {
    if (item == nullptr || item->parent == nullptr) return -1;
    int position = 0;
    for (const MenuItem* c = item->parent->child; c != nullptr && c != item; c = c->next)
        if (c->widgetWindow != 0) ++position;
    return position;
}

void WiMenuInsert(MenuItem* item) {
    if (item == nullptr || item->widgetWindow != 0 || !KxItemIsSelectable(item)) return;
    const int parentType = item->parent != nullptr ? item->parent->type : -1;
    const int t = item->type;
    // Toggle buttons and separators are accepted only inside a pull-down; directly in the menu bar
    // only push buttons, menu buttons and pull-downs are.
    const bool allowed = parentType == kPullDown ? (t == kMenuButton || t == kPullDown || t == kPushButton ||
                                                    t == kToggleButton || t == kSeparator)
                                                 : (t == kPushButton || t == kMenuButton || t == kPullDown);
    QWidget* holder = Holder(item);
    if (!allowed || holder == nullptr) return;
    if (t == kPullDown) {
        QMenu* menu = MakePopUp(item, holder);
        Place(holder, menu->menuAction(), item);
        // The children come after MakePopUp has set this item's widgetWindow, since they look up
        // their holder through it.
        KxItemChildrenCreate(item);
        KxItemChildrenLayout(item);
        return;
    }
    QAction* action = MakeAction(item, holder);
    // The identifier is taken before the place is counted: the item itself is not its own sibling.
    Place(holder, action, item);
}

void WiMenuLayout(MenuItem* item) {
    if (item == nullptr) return;
    if (!KxItemIsSelectable(item)) {
        // An item that is no longer selectable loses its entry altogether, while one that is
        // merely disabled keeps it greyed.
        if (item->slots.hideWidget != nullptr) item->slots.hideWidget(item);
        return;
    }
    if (item->widgetWindow == 0) WiMenuInsert(item);
    QAction* entry = WiMenuEntry(item);
    if (entry == nullptr) return;
    if (KxItemIsEnabled(item)) {
        entry->setEnabled(true);
    } else {
        entry->setEnabled(false);
        if (MenuItem* c = item->child; c != nullptr && c->slots.hideWidget != nullptr) c->slots.hideWidget(c);
    }
    // setChecked emits toggled but not triggered, so bringing the mark in line with the item does
    // not run the command.
    if (item->type == kToggleButton) entry->setChecked(item->own.toggle != 0);
}

void WiMenuDelete(MenuItem* item) {
    if (item == nullptr || item->widgetWindow == 0) return;
    // The action must be looked up before widgetWindow is cleared, because the lookup compares
    // against that value.
    QAction* entry = WiMenuEntry(item);
    item->widgetWindow = 0;
    if (entry != nullptr) {
        if (QWidget* holder = Holder(item)) holder->removeAction(entry);
        entry->deleteLater();
    }
    if (MenuItem* c = item->child;
        c != nullptr && !(KxItemIsSelectable(c) && KxItemIsEnabled(c)) && c->slots.hideWidget != nullptr)
        c->slots.hideWidget(c);
}

void WiPullDownOpen(MenuItem* pullDown) {
    // While graphics input is awaited, the pop-up opens with the entries it already has and
    // nothing is activated.
    if (pullDown == nullptr || WiGraphicsIsBusy()) return;
    if (KxItemActivate(0, pullDown) != 0) return;
    for (MenuItem* c = pullDown->child; c != nullptr; c = c->next)
        if (c->widgetWindow == 0 && KxItemIsSelectable(c) && c->slots.createWidget != nullptr) {
            // A new entry stands at its place among the shown siblings.
            if (c->next != nullptr)
                WiMenuInsert(c);
            else
                c->slots.createWidget(c);
        }
    // This layout also removes entries that are no longer selectable and updates enabling and
    // check marks.
    KxItemChildrenLayout(pullDown);
}

void WiMenuCommand(std::uintptr_t identifier) {
    // While the screen driver waits for graphics input the front end takes no command.
    if (WiGraphicsIsBusy() || identifier == 0) return;
    KxPrintReset();
    MenuItem* item = KxItemSearch(ItemTree().menuBar, &HasIdentifier, identifier);
    if (item != nullptr) EntryChosen(item);
}

// Items outside a menu, such as toolbar buttons, match no branch and keep the slots they have.
void WiMenuItemSlots(MenuItem* item) {
    if (item == nullptr) return;
    HandlerSlots& s = item->slots;
    if (item->type == kMenuBar) {
        s.createWidget = &MenuBarCreate;
        s.layoutWidget = &MenuBarLayout;
        s.hideWidget = [](MenuItem*) {};
    } else if (item->type == kPullDown && InMenu(item)) {
        s.createWidget = &PullDownCreate;
        s.layoutWidget = &PullDownLayout;
        s.hideWidget = &PullDownHide;
    } else if (InMenu(item) && (item->type == kMenuButton || item->type == kPushButton || item->type == kToggleButton ||
                                item->type == kSeparator)) {
        s.createWidget = &EntryCreate;
        s.layoutWidget = &WiMenuLayout;
        s.hideWidget = &WiMenuDelete;
    }
}

// The walk stops at dialog boxes, so a dialog and the items below it keep their own slots.
void WiMenuInstallSlots(MenuItem* item) {
    if (item == nullptr) return;
    WiMenuItemSlots(item);
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (c->type != kDialogBox) WiMenuInstallSlots(c);
}

void WiMenuBarCreate(MenuItem* menuBar) {
    if (menuBar == nullptr || WiHandleWidget(MainWindow().mainWindow) == nullptr) return;
    // The slots are filled for the whole tree before the first child is created or laid out.
    WiMenuInstallSlots(menuBar);
    MenuBarCreate(menuBar);
    MenuBarLayout(menuBar);
}

}  // namespace kalbro::ui::window
