// Stand-ins of the menus, the widget help and the common dialogs of the front end, in their
// plainest form: the menu bar of the description as Qt menus, text appended to an edit, tips.
#pragma once

#include <string>

#include "ui/menu_item.h"

class QPlainTextEdit;
class QWidget;

namespace kalbro::ui::window {

// Appends a text to an edit, keeping at most limit characters (the oldest text goes).
void WiEditAppend(QPlainTextEdit* edit, const std::string& text, int limit);
// A tip of a control, shown as plain text.
void WiTipAdd(QWidget* widget, const std::string& text);
// The menu bar of the description on the main window: pull-downs as menus, buttons as actions.
void WiMenuBarCreate(MenuItem* menuBar);

}  // namespace kalbro::ui::window
