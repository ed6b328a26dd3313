// Help on the widgets: F1 on a control, or the Help button of a Selection or Matrix, shows the
// item's own help and then a fixed text that tells how to work the widget of its type. The texts
// go to the pending message and are shown together as help (110).
#pragma once

#include <string>
#include <vector>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui::window {

// One line of a fixed help text: a title, a sub-title, a line, or an empty line.
struct HelpTextLine {
    enum Kind { kTitle, kSubTitle, kLine, kEmpty } kind;
    const char* text;
};
// The fixed texts by name: "field", "mask", "ListBox", "MListBox", "Matrix", "PFListBox",
// "Selection" (without their variable parts).
const std::vector<HelpTextLine>& WiHelpText(const std::string& name);
// The Matrix title for a number of columns.
std::string WiMatrixHelpTitle(int columns);

// The help key (F1) on a widget: a PushButton of a Matrix or Selection hands over to it; the item's help runs
// and, unless it says no more help follows, WiHelpShow.
void WiHelpKey(MenuItem* item);
// Appends the widget text of the item's type and shows the pending message.
void WiHelpShow(MenuItem* item);
void WiFieldHelp(MenuItem* field);
void WiMaskHelp(MenuItem* item);

}  // namespace kalbro::ui::window
