// Set-up shared by the item-tree tests: a clean tree, condition state, lists and exchange buffer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ui/item_tree/define_lists.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/line_input/line_match.h"
#include "ui/item_tree/menu_item.h"
#include "ui/item_tree/menu_reader.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui::testing {

inline MenuItem* FreshTree() {
    ResetUi();
    KxItemTreeReset();
    ConditionStateReset();
    ListStateReset();
    KxDescVarReset();
    KxTokenQueueClear();
    KxItemTreeStart();
    return ItemTree().mainWindow;
}

inline MenuItem* Make(MenuItem* parent, int type, const std::string& label = "", int kind = 0) {
    MenuItem* item = KxMenuItemNew(parent, type, kind);
    if (item != nullptr && !label.empty()) item->label = {label};
    return item;
}

// A dialog under a menu button under the MenuBar, ready for children.
inline MenuItem* MakeDialog(const std::string& label = "Dialog") {
    MenuItem* bar = KxMenuItemNew(ItemTree().mainWindow, kMenuBar, 0);
    ItemTree().menuBar = bar;
    MenuItem* button = KxMenuItemNew(bar, kMenuButton, 0);
    return Make(button, kDialogBox, label);
}

}  // namespace kalbro::ui::testing
