// The Debug menu's routines and the graphics pick: the pick state and keys, the pick event of the
// front end, and the routines that switch the callback trace, the binding's print switch and the
// data-buffer dump.
#pragma once

#include <string>
#include <vector>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// The last pick of the graphics area. The item that takes the picks (the armed item) is the
// pick target of the journal (`KxPickSetItem`), which the dialogs set when an item gets the focus.
struct PickState {
    int window = 0;  // window number of the front end's table, 0 without one
    int x = 0;
    int y = 0;
    int button = 1;
    int keyboard = 0;
    std::vector<std::string> hitValues;
    std::vector<std::string> hitDescriptions;
    MenuItem* debugMenu = nullptr;
};
PickState& Pick();
// The pick state cleared and nothing armed.
void PickReset();
// The item that takes the picks of the graphics area, or null.
MenuItem* PickArmed();

void KxGraPointPicked(int window, int x, int y, int button, int keyboard);
int KxPickPutKeys();
int KxPickGetHits();
MenuItem* KxFirstPickable(MenuItem* item);
// An item of a dialog got the focus: the dialog's pick item is dropped when it is no longer
// selectable, and the nearest selectable item with a pick routine (the item itself, else the next
// ones from it outwards, else from the dialog's first) becomes the dialog's pick item and takes
// the picks of the graphics area.
void DialogBoxPickFocus(MenuItem* focused);
// A dialog closed: its items take no more picks of the graphics area (the pick target and the
// remembered dialog pick item are given up when they belong to it).
void DialogBoxPickClosed(MenuItem* dialog);
int KxCbkPick(int fromCode, MenuItem* item);
void KxDebugRegister();
void KxDebugMenuFind(MenuItem* menuBar);
void KxDebugVisCbk(char* actionText, int& status);
void KxDebugCbkCbk(char* actionText, int& status);
// Builds the Help menu in the menu bar of the root (Overall when the root has help).
void KxHelpMenu(MenuItem* root);
void HelpOverAllCbk(char* actionText, int& status);

}  // namespace kalbro::ui
