/*
 * Builds the help message for a control and shows it. WiHelpKey is the entry for a help request:
 * it picks the item to explain, lets the item's own help callback go first and otherwise calls
 * WiHelpShow. That chooses by item type, collects fixed texts from WiHelpText through Emit
 * together with parts from the line input helpers, and finally shows the collected message with
 * one KxMsgShow. The pieces therefore appear in the order of the calls.
 */
#include "ui/window/widget_help.h"

#include <cstdio>
#include <map>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/line_input/field_checks.h"
#include "ui/line_input/help.h"
#include "ui/command_loop/item_input.h"
#include "ui/messages/messages.h"

namespace kalbro::ui::window {

namespace {

using L = HelpTextLine;

// Each line's kind selects the message call, so the tables below hold plain data. The text of a
// kEmpty line is ignored; a kLine holding one blank goes through KxHelpLine instead.
void Emit(const std::vector<HelpTextLine>& lines) {
    for (const HelpTextLine& l : lines) {
        switch (l.kind) {
            case L::kTitle:
                KxHelpTitle(l.text);
                break;
            case L::kSubTitle:
                KxHelpSubTitle(l.text);
                break;
            case L::kLine:
                KxHelpLine(l.text);
                break;
            case L::kEmpty:
                KxMsgBlankLines(1);
                break;
        }
    }
}

bool InPFListBox(const MenuItem* field) { return field->parent != nullptr && field->parent->type == kPFListBox; }
bool InMatrix(const MenuItem* field) { return field->parent != nullptr && field->parent->type == kMatrix; }

// Being a child of a list box is not enough: the list must also name this very field as its mask.
// Another input field under the same list gets the ordinary field help.
bool IsMaskField(const MenuItem* field) {
    const MenuItem* p = field->parent;
    return p != nullptr && (p->type == kListBox || p->type == kMListBox) && p->own.part.maskField == field;
}

// A list without a mask field gets no paragraph on masking, as there would be nothing to type a
// mask into.
void MaskIfAny(MenuItem* list) {
    if (list->own.part.maskField != nullptr) WiMaskHelp(list->own.part.maskField);
}

}  // namespace

// The names are keys of this table, matched exactly and with case: "ListBox" is found, "listbox"
// is not. An unknown name gives an empty list, for which Emit adds nothing, so a misspelt key
// shows up as missing text and not as an error.
const std::vector<HelpTextLine>& WiHelpText(const std::string& name) {
    // The table is built once, on the first call, and then stays unchanged, so the references
    // handed out remain valid while the program runs.
    static const std::map<std::string, std::vector<HelpTextLine>> texts{
        {"field",
         {{L::kLine, "Click on the field to activate it, or navigate through the dialog box"},
          {L::kLine, "using the UpArrow, DownArrow, Tab and ShiftTab. When inside the field,"},
          {L::kLine, "edit the field using the keyboard and/or the mouse. "}}},
        {"field default", {{L::kLine, "If you type <Return>, you will activate the default pushbutton."}}},
        {"mask",
         {{L::kSubTitle, "Masking out values"},
          {L::kLine, "The Mask field can be used to mask out some values in the box, by"},
          {L::kLine, "typing a mask followed by <Return>. Wildcards or abbreviation can be"},
          {L::kLine, "used to define the mask."},
          {L::kLine, " "},
          {L::kLine, "Values that are masked out will, if selected, remain so until a new"},
          {L::kLine, "selection is made."}}},
        {"ListBox",
         {{L::kTitle, "Single selection in list of items - Point and Click"},
          {L::kLine, "The selected item is highlighted. Click on the scrollbar or drag it"},
          {L::kLine, "with the mouse to see hidden parts of the list."},
          {L::kEmpty, ""},
          {L::kLine, "Click on an item to select it and deselect all other items."}}},
        {"MListBox",
         {{L::kTitle, "Multiple selection in list of items - Point and Click"},
          {L::kLine, "All selected items are highlighted. Click on the scrollbar or drag it"},
          {L::kLine, "with the mouse to see hidden parts of the list."},
          {L::kSubTitle, "Making an initial selection"},
          {L::kLine, "To select a single item and deselect other items, click on the item."},
          {L::kLine, "To select a series of items and deselect other items, click on an item"},
          {L::kLine, "drag the pointer through the list. When the mouse button is released,"},
          {L::kLine, "the highlighted items are selected and all other items are deselected."},
          {L::kSubTitle, "Modifying a selection"},
          {L::kLine, "To add/remove individual items to/from the selection, press and hold"},
          {L::kLine, "the <Ctrl> key while clicking or clicking and dragging, as described"},
          {L::kLine, "above."},
          {L::kLine, " "},
          {L::kLine, "To add all items between the start point of the selection and another"},
          {L::kLine, "item, press and hold the <Shift> key while clicking on the last item."},
          {L::kLine, "All items between the two are added to the selection."}}},
        {"Matrix",
         {{L::kLine, "A matrix has a fixed number of columns and any number of rows. You may"},
          {L::kLine, "include, insert, overwrite or exclude rows in the matrix by typing"},
          {L::kLine, "<Return> in the last input field or by pushing any of the buttons:"},
          {L::kEmpty, ""},
          {L::kLine, "   Exclude        Exclude the selected row(s). NOTE: You cannot get"},
          {L::kLine, "                  them back. There is no Undo facility here."},
          {L::kLine, "   Include        Include the value in the input field(s) after the"},
          {L::kLine, "                  last row."},
          {L::kLine, "   Insert before  Insert the value in the input field(s) before the"},
          {L::kLine, "                  first selected row."},
          {L::kLine, "   Overwrite      Overwrite the selected row with the value in the"},
          {L::kLine, "                  input field(s)."},
          {L::kLine, "   Clear          Clear the contents of the matrix."},
          {L::kEmpty, ""},
          {L::kLine, "Click on the scrollbar or drag it with the mouse to see hidden parts"},
          {L::kLine, "of the list."},
          {L::kEmpty, ""},
          {L::kLine, "Click on a row to select it. Doubleclick on a row to transfer the row"},
          {L::kLine, "to the input field(s). Edit the value(s) in the input field(s) and"},
          {L::kLine, "transfer the value(s) to the highlighted row in the box by typing:"},
          {L::kLine, "<Return> in the bottom field, or by pushing a button. When typing"},
          {L::kLine, "<Return> in the bottom field, the last used of the Include, Insert"},
          {L::kLine, "before and Overwrite buttons will be used. Note that the default"},
          {L::kLine, "pushbutton in the dialogbox will NOT be activated from the input"},
          {L::kLine, "field(s) belonging to the matrix."},
          {L::kEmpty, ""},
          {L::kLine, "Several rows can be selected and excluded from the matrix at the same"},
          {L::kLine, "time. To select a series of rows and deselect all other rows, click on"},
          {L::kLine, "a row and drag the pointer through the list. When the mouse button is"},
          {L::kLine, "released, the highlighted rows are selected and all other rows are"},
          {L::kLine, "deselected. To add/remove individual rows to/from the selection, press"},
          {L::kLine, "and hold the <Ctrl> key while clicking or clicking and dragging, as"},
          {L::kLine, "described above. To add all rows between the start point of the selec-"},
          {L::kLine, "tion and another row, press and hold the <Shift> key while clicking on"},
          {L::kLine, "the last row. All rows between the two are added to the selection."}}},
        {"PFListBox",
         {{L::kTitle, "Giving values to a list of items"},
          {L::kLine, "The selected item is highlighted. Click on the scrollbar or drag it"},
          {L::kLine, "with the mouse to see hidden parts of the list. "},
          {L::kLine, " "},
          {L::kLine, "The first (left) part of the list is a prompt. The second part can be"},
          {L::kLine, "changed using the input field below the box. "},
          {L::kLine, " "},
          {L::kLine, "Click on an item to select it. Doubleclick on an item to transfer the"},
          {L::kLine, "value to the input field. Edit the value in the input field and"},
          {L::kLine, "transfer it to the highlighted entry in the box by typing: <Return>."},
          {L::kLine, "The next value in the box will then be highlighted, wrapping around to"},
          {L::kLine, "the first item if necessary. Note that the default pushbutton will NOT"},
          {L::kLine, "be activated from this input field. "}}},
        {"Selection",
         {{L::kLine, "Click on one of the action buttons to modify your selection or to get"},
          {L::kLine, "information about the status of the selection."},
          {L::kEmpty, ""}}},
        {"Selection end", {{L::kLine, "Help                 Show this text."}}},
    };
    // This is static because the function returns a reference; a local list would be gone by the
    // time the caller reads it.
    static const std::vector<HelpTextLine> none;
    auto it = texts.find(name);
    return it != texts.end() ? it->second : none;
}

// Counts below 2, zero included, give the singular title; 3 gives "Matrix with 3 columns".
std::string WiMatrixHelpTitle(int columns) {
    if (columns < 2) return "Matrix with 1 column";
    // The longest title, with a ten-digit count, takes 30 characters and the ending null, so it
    // fits. A longer wording needs this size checked again.
    char title[48];
    std::snprintf(title, sizeof title, "Matrix with %d columns", columns);
    return title;
}

void WiFieldHelp(MenuItem* field) {
    // A PFListBox passes its entry field on without a test, so a missing one has to be accepted
    // here.
    if (field == nullptr) return;
    const bool pf = InPFListBox(field);
    // The first argument is 0 for the entry field of a PFListBox and 1 for other fields, a
    // Matrix's included.
    FieldHelp(pf ? 0 : 1, 0, field);
    KxMsgBlankLines(1);
    Emit(WiHelpText("field"));
    // This line says that Return activates the default pushbutton. In a PFListBox or a Matrix,
    // Return transfers the value to the list instead, as their own texts explain, so the line
    // would be false there.
    if (!pf && !InMatrix(field)) Emit(WiHelpText("field default"));
    if (pf)
        KxMsgBlankLines(1);
    else
        KxHelpTitle(nullptr);
}

// The text is the same for every mask field, so the item has no influence on it. The message is
// only added to here; showing it is left to the caller.
void WiMaskHelp(MenuItem* item) {
    (void)item;
    Emit(WiHelpText("mask"));
}

void WiHelpShow(MenuItem* item) {
    if (item == nullptr) return;
    switch (item->type) {
        case kInputField:
            // A mask field is an input field by type as well, so this test has to come before the
            // general field help.
            if (IsMaskField(item))
                WiMaskHelp(item);
            else
                WiFieldHelp(item);
            break;
        case kListBox:
        case kMListBox:
            // Both list types share this branch and differ just in the text they look up; the
            // paragraph on masking follows either one.
            Emit(WiHelpText(item->type == kListBox ? "ListBox" : "MListBox"));
            MaskIfAny(item);
            KxHelpTitle(nullptr);
            break;
        case kMatrix:
            KxMatrixSetUp(item);
            // The title depends on the number of columns, so it is made here and not kept in the
            // table with the rest of the Matrix text.
            KxHelpTitle(WiMatrixHelpTitle(item->own.columns).c_str());
            Emit(WiHelpText("Matrix"));
            KxHelpTitle(nullptr);
            break;
        case kPFListBox:
            KxPFListBoxSetUp(item);
            Emit(WiHelpText("PFListBox"));
            // The list's own text is followed by the help for its entry field, so the user sees in
            // one message both how the list works and what may be typed.
            WiFieldHelp(item->own.entryField);
            KxHelpTitle("");
            break;
        case kSelection:
            KxSelectionHelp(item);
            // The first label serves as the title. An item may have no labels, and reading the
            // first element of an empty list would be undefined, hence the test.
            KxHelpTitle(!item->label.empty() ? item->label[0].c_str() : "");
            Emit(WiHelpText("Selection"));
            Emit(WiHelpText("Selection end"));
            KxHelpTitle(nullptr);
            break;
        default:
            break;
    }
    // A Selection's help goes to the message area only; the others are owned by their control.
    const bool owned = item->type != kSelection && item->widgetWindow != 0;
    // The box gets an owner only when the control has a window; an item whose widgetWindow is 0
    // has nothing to own it. The call stands after the switch, so the types without a text of
    // their own reach it too.
    KxMsgShow(kMsgHelp, owned ? MsgBox::Owner(static_cast<int>(item->widgetWindow)) : MsgBox::None());
}

// A help callback can replace the built-in text completely: when KxCbkHelp gives -1 nothing more
// is shown, and with other results the built-in help follows.
void WiHelpKey(MenuItem* item) {
    // The buttons of a Matrix or a Selection are explained in the text of the whole control, so
    // help on a Matrix's Exclude button becomes help on the Matrix. The parent is not a push
    // button, so the loop climbs at most one level.
    while (item != nullptr && item->type == kPushButton && item->parent != nullptr &&
           (item->parent->type == kMatrix || item->parent->type == kSelection))
        item = item->parent;
    if (item == nullptr) return;
    // This runs after the climb, so the callback asked is that of the Matrix or Selection and not
    // that of the button.
    if (KxCbkHelp(0, item) == -1) return;
    WiHelpShow(item);
}

}  // namespace kalbro::ui::window
