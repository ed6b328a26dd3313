// The choice and text widgets of dialogs: OptionMenu (a combo box of its options; the chosen
// option's own items are shown under it) with its OptionButtons, and TextEdit (lines of text in a
// multi-line edit), and Selection (its actions in a row of buttons with a Help button, its items
// below).
#pragma once

#include "ui/item_tree/menu_item.h"

class QComboBox;

namespace kalbro::ui::window {

// Fills the handler slots of an OptionMenu, OptionButton, TextEdit or Selection; false (nothing changed) for
// other types.
bool WiChoiceSlots(MenuItem* item);

// The combo box of an OptionMenu, null before it was created.
QComboBox* WiOptionCombo(const MenuItem* menu);

}  // namespace kalbro::ui::window
