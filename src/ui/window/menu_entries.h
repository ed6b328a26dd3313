// The menu bar of the command tree: the MenuBar is the main window's menu bar, its PullDowns are
// pop-up menus, and MenuButton, PushButton, ToggleButton and Separator items in a menu are its
// entries. An entry item keeps its command identifier (10001 on) in its window field and in the
// entry's data; a PullDown keeps the handle of its pop-up there. An entry stands at the number of
// earlier siblings that have a window field, so items not shown take no place, and the entries
// appear, grey out and vanish as the items' states change.
#pragma once

#include <cstdint>

#include "ui/item_tree/menu_item.h"

class QAction;

namespace kalbro::ui::window {

// Fills the menu slots of one item (the MenuBar, or an item standing in a menu).
void WiMenuItemSlots(MenuItem* item);
// The same for the item and every item below it that stands in a menu.
void WiMenuInstallSlots(MenuItem* menuBar);
// Makes the menu bar of the description on the main window and lays it out.
void WiMenuBarCreate(MenuItem* menuBar);

// Inserts the entry of a selectable item without one at its position.
void WiMenuInsert(MenuItem* item);
// Keeps an entry present, enabled or greyed (a greyed entry closes its dialog).
void WiMenuLayout(MenuItem* item);
// Removes an entry and clears the item's window field.
void WiMenuDelete(MenuItem* item);
// The pop-up of a PullDown is about to open: the PullDown is activated, and unless that refuses
// its children without entries are made and all are laid out.
void WiPullDownOpen(MenuItem* pullDown);
// A menu command: the item of the identifier is found in the tree and chosen.
void WiMenuCommand(std::uintptr_t identifier);

// Makes the push buttons of every ToolBar of the MainWindow item as buttons of the main window's
// client area (once each); WiLayout places, shows and hides them.
void WiToolBarsCreate();

// The entry of an item (its action, or its pop-up's action for a PullDown), or null.
QAction* WiMenuEntry(const MenuItem* item);
// The position of an item's entry among its shown siblings.
int WiMenuPosition(const MenuItem* item);

}  // namespace kalbro::ui::window
