// Dialog boxes of the command tree as modeless windows, the event table of their controls, and
// the widgets of labels, input fields, push buttons, final buttons and toggle buttons.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ui/item_tree/menu_item.h"

class QWidget;

namespace kalbro::ui::window {

// Event kinds of a control.
enum EventKind : int {
    kEventClicked = 1,
    kEventDoubleClicked = 2,
    kEventHelpKey = 3,
    kEventEnterKey = 4,
    kEventChanged = 5,
    kEventSelection = 6,
    kEventFocusGained = 7,
    kEventFocusLost = 8,
    kEventDraw = 9
};

using EventRoutine = void (*)(MenuItem* item);
struct EventEntry {
    std::uintptr_t dialogWindow = 0;
    int kind = 0;
    MenuItem* item = nullptr;
    EventRoutine routine = nullptr;
};
struct DialogState {
    std::vector<EventEntry> events;
    std::vector<MenuItem*> openDialogs;
    // The AttDialogBoxes in front, each in the window of its DialogBox (the innermost last).
    std::vector<MenuItem*> attached;
    // Transparent RadioButtons that show the label of their first field, with that field.
    std::vector<std::pair<const MenuItem*, const MenuItem*>> fieldLabels;
    int extentRight = 0;
    int extentBottom = 0;
};
DialogState& Dialogs();

// Adds or replaces the entry of (the dialog's window, kind, item); no routine removes it.
void WiEventSet(MenuItem* dialog, MenuItem* item, int kind, EventRoutine routine);
// Runs the first entry of the window, kind and item: 1 when one ran, else 0.
int WiEventDispatch(std::uintptr_t dialogWindow, int kind, MenuItem* item);

// Opens a DialogBox, or an AttDialogBox in front of the controls around it in its DialogBox.
int WiDialogOpen(MenuItem* item);
// Closes the dialog that holds the item: a DialogBox is hidden; for an item inside an
// AttDialogBox that AttDialogBox (and every one between it and its DialogBox) goes, the controls
// it covered are enabled again and the DialogBox's default button comes back.
void WiDialogClose(MenuItem* item);
// Marks the children of an item disabled and disables their controls, depth first, up to the
// first child without a window or that is a dialog; the enable walk undoes it.
void WiDisableChildren(MenuItem* item);
void WiEnableChildren(MenuItem* item);
// Makes the dialog at least width + character width + 3 wide and height + control height + 3
// high; its top-left corner stays.
void WiDialogGrow(MenuItem* dialog, int width, int height);
// An item under a Transparent RadioButton that is not its box's choice selects that button.
void WiSelectEnclosingRadio(MenuItem* item);
// The default button of the item's dialog: pressed; a push button made the default (an
// AttDialogBox remembers its own); the remembered default shown again (restore) or none shown
// while the focus is in a field that takes Enter itself.
void WiDefaultPress(MenuItem* item);
void WiDefaultSet(MenuItem* button);
void WiDefaultRestore(MenuItem* item, bool restore);
MenuItem* WiDialogFind(std::uintptr_t window);
// The dialog a button opens (its RefJump or its DialogBox child), or null.
MenuItem* WiOpensDialog(MenuItem* item);
// A choice from a menu: a button that opens a dialog opens it, any other is activated.
void WiMenuChoice(MenuItem* item);
// Fills the handler slots of an item by its type (types without widgets keep theirs).
void WiInstallSlots(MenuItem* item);
// Fills the slots of every item of the tree.
void WiInstallSlotsTree(MenuItem* item);

// The control size of an input field for its Width with the metrics in use: width, height.
struct ControlSize {
    int width = 0;
    int height = 0;
};
ControlSize WiFieldSize(int width);
ControlSize WiPushButtonSize(int characters);
ControlSize WiToggleSize(int textWidth, int characters);

// Builds the controls of a dialog item's children on a window that the caller made (the start
// dialog): the item takes the window, its children are created and laid out, the dialog fitted.
void WiDialogBuildOn(MenuItem* dialog, std::uintptr_t window);

// What the widgets of the other item types share with these: the dialog window of an item and
// the dialog item itself, a label control at a position (made hidden), showing a control enabled
// or not (the dialog's extent grows to hold it) and hiding it, positions in character units as
// pixels, and F1 on a control giving the item's help.
QWidget* WiDialogWidget(MenuItem* item);
// An item left without a value while the values of a dialog's accept (its OK or Apply) are
// read: the first reachable one
// of the dialog that the application does not supply says so in an error box naming it ("No input
// to: " and its label), marks the input invalid, so that the accept stops and nothing is
// journalled, and takes the focus.
void WiReportMissing(MenuItem* item);
MenuItem* WiDialogOf(MenuItem* item);
std::uintptr_t WiLabelCreate(MenuItem* item, QWidget* parent, Position at);
void WiControlShow(std::uintptr_t handle, bool enabled);
void WiControlHide(std::uintptr_t handle);
int WiPixelX(float x);
int WiPixelY(float y);
void WiHelpKeyFilter(MenuItem* item, QWidget* control);

}  // namespace kalbro::ui::window
