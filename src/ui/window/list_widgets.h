// The list widgets of dialogs: ListBox (pick one value) and MListBox (pick several) shown in a
// list box of the dialog, filled with the values the application offered, sized to them when the
// item has no fixed width, and read back into the item when a selection is made; Matrix rows
// edited through one field per column and the buttons Include, Exclude, Overwrite, Insert before,
// Clear and Help.
#pragma once

#include "ui/item_tree/menu_item.h"

class QListWidget;

namespace kalbro::ui::window {

// Fills the handler slots of a ListBox, MListBox or Matrix; false (nothing changed) for other
// types.
bool WiListSlots(MenuItem* item);

// The list box of an item, null before it was created.
QListWidget* WiListWidget(const MenuItem* item);

// The height in pixels of the item's list box: its Height in rows of the line factor, and its
// margins.
int WiListHeight(const MenuItem* item);

// Empties the list box and adds every value the item offers; with automatic width the list
// takes the width of its longest value (and the scroll bar's when the values fill its height).
void WiListFill(MenuItem* item);

// Puts the top row at index when the list holds enough rows below it, else as far down as the
// rows allow.
void WiListScrollTo(QListWidget* list, int height, int index);

}  // namespace kalbro::ui::window
