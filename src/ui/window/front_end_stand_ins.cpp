/*
 * Builds the main window's menu bar from the menu item tree, and holds small helpers for edit text
 * and tool tips. WiMenuBarCreate makes a menu for each pull-down directly under the bar and
 * FillMenu descends into it, storing a handle for the created menus and actions in their items.
 * The Qt connections capture raw item pointers, so the items must outlive the menus. The main
 * window has to exist first, or nothing is built.
 */
#include "ui/window/front_end_stand_ins.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "ui/callback_dispatch.h"
#include "ui/item_conditions.h"
#include "ui/window/dialog_window.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

// A positive limit keeps the newest text: with limit 10, 8 characters plus 5 new ones make 13, and
// the first 3 are dropped. Zero or less means no limit.
void WiEditAppend(QPlainTextEdit* edit, const std::string& text, int limit) {
    if (edit == nullptr) return;
    QString all = edit->toPlainText() + QString::fromStdString(text);
    if (limit > 0 && all.size() > limit) all = all.right(limit);
    edit->setPlainText(all);
    edit->moveCursor(QTextCursor::End);
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
}

void WiTipAdd(QWidget* widget, const std::string& text) {
    if (widget != nullptr) widget->setToolTip(QString::fromStdString(text).toHtmlEscaped());
}

namespace {

std::string Label(const MenuItem* item) { return item != nullptr && !item->label.empty() ? item->label[0] : ""; }

void FillMenu(QMenu* menu, MenuItem* pullDown) {
    for (MenuItem* c = pullDown->child; c != nullptr; c = c->next) {
        if (c->type == kSeparator) {
            menu->addSeparator();
        } else if (c->type == kPullDown) {
            QMenu* sub = menu->addMenu(QString::fromStdString(Label(c)));
            c->widgetWindow = WiHandleAdd(sub);
            FillMenu(sub, c);
        } else if (c->type == kMenuButton || c->type == kPushButton || c->type == kToggleButton) {
            std::string text = Label(c);
            if (WiOpensDialog(c) != nullptr) text += "...";
            QAction* action = menu->addAction(QString::fromStdString(text));
            action->setObjectName(QString::fromStdString("menu" + Label(c)));
            c->widgetWindow = WiHandleAdd(action);
            QObject::connect(action, &QAction::triggered, [c] { WiMenuChoice(c); });
            // Visibility and enabling are worked out anew each time the containing menu opens, so
            // changed conditions show without rebuilding it.
            QObject::connect(menu, &QMenu::aboutToShow, [c, action] {
                action->setVisible(KxItemIsSelectable(c));
                action->setEnabled(KxItemIsEnabled(c));
            });
        }
    }
}

}  // namespace

void WiMenuBarCreate(MenuItem* menuBar) {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    if (main == nullptr || menuBar == nullptr) return;
    QMenuBar* bar = main->menuBar();
    bar->setObjectName(QStringLiteral("KxMenuBar"));
    menuBar->widgetWindow = WiHandleAdd(bar);
    MainWindow().menuBar = menuBar->widgetWindow;
    for (MenuItem* c = menuBar->child; c != nullptr; c = c->next) {
        if (c->type != kPullDown) continue;
        QMenu* menu = bar->addMenu(QString::fromStdString(Label(c)));
        menu->setObjectName(QString::fromStdString("menu" + Label(c)));
        c->widgetWindow = WiHandleAdd(menu);
        // Connected before FillMenu because Qt runs slots in connection order: the pull-down is
        // activated first, then its entries refresh their state.
        QObject::connect(menu, &QMenu::aboutToShow, [c] { KxItemActivate(0, c); });
        FillMenu(menu, c);
    }
}

}  // namespace kalbro::ui::window
