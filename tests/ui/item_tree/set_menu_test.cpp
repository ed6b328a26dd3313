// The Set menu of the built-in menu description: every dialog is reached from the menu bar under
// its title, names the settings callback for its update, fill and accept events with the action
// texts that callback expects, and holds the items it reads and writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree_test_support.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/command_loop/callback_dispatch.h"

namespace kalbro::ui {
namespace {

using testing::FreshTree;

// Reads the built-in menu description into a fresh item tree and compares its Set menu with
// expectations written down here. ReadBuiltIn supplies the menu bar, and the lookups by label or
// type walk down from it one level at a time. Dialogs holds one row per dialog, which a single
// table-driven test replays; the other tests cover the pull-downs, the fill events and the
// registered labels. Each test calls ReadBuiltIn first, so none relies on a tree that another one
// left behind.
std::string First(const TextList& list) { return list.empty() ? std::string() : list[0]; }

// Returns the first direct child whose first label text equals the given one exactly, case
// included; deeper levels are not searched. A null parent gives null, so lookups can be nested and
// checked once at the end.
MenuItem* ChildLabelled(MenuItem* parent, const std::string& label) {
    for (MenuItem* c = parent == nullptr ? nullptr : parent->child; c != nullptr; c = c->next)
        if (First(c->label) == label) return c;
    return nullptr;
}

// If several children share the type, the first in sibling order is returned. The tests use it for
// the dialog box below an entry and for the final buttons below a dialog.
MenuItem* ChildOfType(MenuItem* parent, int type) {
    for (MenuItem* c = parent == nullptr ? nullptr : parent->child; c != nullptr; c = c->next)
        if (c->type == type) return c;
    return nullptr;
}

// FreshTree has to run before mainWindow is fetched: it resets and restarts the tree, so a window
// pointer taken earlier would belong to the tree before the reset.
MenuItem* ReadBuiltIn() {
    FreshTree();
    return KxReadMenuLines(ItemTree().mainWindow, KxBuiltInFrameText());
}

MenuItem* SetMenu(MenuItem* bar) { return ChildLabelled(bar, "Set"); }

struct Item {
    std::string ident;
    int type;
    // Left empty for the other types, where the test does not look at it.
    std::vector<std::string> alternatives;  // the radio buttons of a RadioBox
};

// One expected dialog. The path is followed label by label from the Set menu: {"Graph",
// "Histogram"} passes through the Graph pull-down to the Histogram entry, and the dialog box is a
// child of that entry.
struct SetDialog {
    std::vector<std::string> path;  // button labels below the Set menu
    std::string menuIdent;          // the ident of its menu entry (validity flag)
    std::string title;
    // The test appends the event itself: "Set+Gra+His" is expected as "Set+Gra+His+Upd" on the
    // dialog and as "Set+Gra+His+Acc" on its final buttons.
    std::string code;  // action text of the dialog without its event
    // True demands "NotUsed" as the first ifState of the entry; false demands anything else, an
    // empty list included.
    bool hiddenEntry;
    // In the order of the dialog's direct children, without the final buttons. An extra, missing
    // or moved item fails the test.
    std::vector<Item> items;
};

// Shared by the Histogram and Pie Chart rows. It is initialised before Dialogs copies it, because
// Dialogs is first called from a test body.
const std::vector<std::string> kFilling = {"Hollow", "Solid", "Hatched"};

// The axis dialogs differ only in the letter before min and max: "X" gives "Xmin" and "Xmax". The
// remaining idents repeat in all three, so an item can be told apart only together with its
// dialog.
std::vector<Item> AxisItems(const std::string& a) {
    return {{"Limit", kRadioBox, {"Free", "Fixed"}},
            {a + "min", kInputField, {}},
            {a + "max", kInputField, {}},
            {"Spac", kRadioBox, {"Linear", "Logarithmic"}},
            {"TitTyp", kRadioBox, {"Default", "Specified"}},
            {"Title", kInputField, {}},
            {"Format", kRadioBox, {"General", "Integer", "Fixed", "Exponential"}}};
}

// Built on the first call and handed out by reference. A dialog without a row here is not noticed
// by the table-driven test; its entry would show up only in the label and ident lists of the test
// that follows.
const std::vector<SetDialog>& Dialogs() {
    static const std::vector<SetDialog> d = {
        {{"Company Name"}, "CmpNam", "Company Name", "Set+Cmp", false, {{"Name", kInputField, {}}}},
        {{"Display"},
         "Disp",
         "Display",
         "Set+Dis",
         false,
         {{"Colour", kToggleButton, {}},
          {"Dest", kRadioBox, {"Screen", "File"}},
          {"Devic", kListBox, {}},
          {"Left", kInputField, {}},
          {"Right", kInputField, {}},
          {"Bottom", kInputField, {}},
          {"Top", kInputField, {}}}},
        {{"Drawing"},
         "Draw",
         "Drawing",
         "Set+Dra",
         false,
         {{"Grid", kToggleButton, {}},
          {"Frame", kToggleButton, {}},
          {"Char", kRadioBox, {"Hardware", "Software"}},
          {"Font", kRadioBox, {"Simple", "Grotesque", "Roman Normal", "Roman Italic", "Roman Bold"}},
          {"Size", kRadioBox, {"Absolute", "Relative"}},
          {"Smm", kInputField, {}},
          {"Sfa", kInputField, {}}}},
        {{"Graph", "Histogram"},
         "Hist",
         "Histogram",
         "Set+Gra+His",
         true,
         {{"Col", kInputField, {}}, {"Fill", kRadioBox, kFilling}}},
        {{"Graph", "Line Options"},
         "Line",
         "Line Options",
         "Set+Gra+LOp",
         false,
         {{"Marker", kToggleButton, {}},
          {"MSiz", kInputField, {}},
          {"LLiNo", kInputField, {}},
          {"LType", kRadioBox, {"Default", "Blank", "Solid", "End Point", "Dotted", "Dashed", "Dash Dot"}},
          {"MLiNo", kInputField, {}},
          {"MType", kRadioBox, {"Default", "Delta", "Nabla", "Plus", "Cross", "Square", "Diamond", "Star"}}}},
        {{"Graph", "Pie Chart"},
         "Pie",
         "Pie Chart",
         "Set+Gra+Pie",
         true,
         {{"Fill", kRadioBox, kFilling},
          {"Expl", kRadioBox, {"Off", "Segment Name"}},
          {"SegNam", kInputField, {}},
          {"LabVis", kRadioBox, {"Hide", "Show"}},
          {"LabOri", kRadioBox, {"Horizontal", "Rotated"}},
          {"LabVal", kRadioBox, {"Off", "On"}},
          {"LabPos", kRadioBox, {"Outside", "Automatic", "Inside"}}}},
        {{"Graph", "XAxis Attributes"}, "XAxis", "XAxis Attributes", "Set+Gra+Xax", false, AxisItems("X")},
        {{"Graph", "YAxis Attributes"}, "YAxis", "YAxis Attributes", "Set+Gra+Yax", false, AxisItems("Y")},
        {{"Graph", "ZAxis Attributes"}, "ZAxis", "ZAxis Attributes", "Set+Gra+Zax", false, AxisItems("Z")},
        {{"Plot"},
         "Plot",
         "Plot",
         "Set+Plo",
         false,
         {{"Colour", kToggleButton, {}},
          {"Form", kListBox, {}},
          {"Page", kRadioBox, {"A1", "A2", "A3", "A4", "A5"}},
          {"Prfx", kInputField, {}},
          {"Name", kInputField, {}}}},
        {{"Print"},
         "Print",
         "Print",
         "Set+Pri",
         false,
         {{"Dest", kRadioBox, {"Screen", "File", "Csv File"}},
          {"Page", kRadioBox, {"Landscape", "Portrait", "WideAndLong"}},
          {"Pline", kInputField, {}},
          {"Nline", kInputField, {}},
          {"Prfx", kInputField, {}},
          {"Name", kInputField, {}}}},
        {{"Title"},
         "Title",
         "Title",
         "Set+Tit",
         false,
         {{"Line1", kInputField, {}},
          {"Line2", kInputField, {}},
          {"Line3", kInputField, {}},
          {"Line4", kInputField, {}}}},
    };
    return d;
}

// The pull-downs have update callbacks of their own, apart from those of the dialogs below them.
// Their action text is the menu path plus the event, so Graph inside Set gives "Set+Gra+Upd".
TEST(SetMenu, TheSetMenuAndItsGraphMenuNameTheSettingsCallback) {
    MenuItem* bar = ReadBuiltIn();
    ASSERT_NE(bar, nullptr);
    MenuItem* set = SetMenu(bar);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->type, kPullDown);
    // value_or turns an absent callback into an empty text, which fails the comparison with a
    // readable message.
    EXPECT_EQ(set->cbkUpd.value_or(""), "DACSET");
    EXPECT_EQ(KxCbkActionTxt(set, kFlowUpdate), "Set+Upd");
    MenuItem* graph = ChildLabelled(set, "Graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->type, kPullDown);
    EXPECT_EQ(First(graph->ident), "Graph");
    EXPECT_EQ(graph->cbkUpd.value_or(""), "DACSET");
    EXPECT_EQ(KxCbkActionTxt(graph, kFlowUpdate), "Set+Gra+Upd");

    // The entries in their order, each with the ident its validity flag is handed to.
    std::vector<std::string> labels, idents;
    // Every child is collected whatever its type, so comparing the whole sequence catches a wrong
    // order, a missing entry and a surplus one such as a separator.
    for (MenuItem* c = set->child; c != nullptr; c = c->next) {
        labels.push_back(First(c->label));
        idents.push_back(First(c->ident));
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Company Name", "Display", "Drawing", "Graph", "Plot", "Print", "Title"}));
    EXPECT_EQ(idents, (std::vector<std::string>{"CmpNam", "Disp", "Draw", "Graph", "Plot", "Print", "Title"}));
    // The vectors are used again; uncleared, the seven Set entries would stand before those of
    // Graph.
    labels.clear();
    idents.clear();
    for (MenuItem* c = graph->child; c != nullptr; c = c->next) {
        labels.push_back(First(c->label));
        idents.push_back(First(c->ident));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Histogram", "Line Options", "Pie Chart", "XAxis Attributes",
                                                "YAxis Attributes", "ZAxis Attributes"}));
    EXPECT_EQ(idents, (std::vector<std::string>{"Hist", "Line", "Pie", "XAxis", "YAxis", "ZAxis"}));
}

// Takes each row through the same steps: entry, dialog, final buttons, item order, then the single
// items. A failed ASSERT leaves the test, so the rows after it go unchecked in that run, while a
// failed EXPECT lets the loop go on.
TEST(SetMenu, EveryDialogHasItsTitleActionTextsAndItems) {
    MenuItem* bar = ReadBuiltIn();
    ASSERT_NE(bar, nullptr);
    for (const SetDialog& want : Dialogs()) {
        // Puts the row's title into failure messages, which would otherwise name the same source
        // line for all twelve rows.
        SCOPED_TRACE(want.title);
        MenuItem* entry = SetMenu(bar);
        // A label that is not found makes entry null and the remaining steps keep it null, so one
        // check after the loop covers the whole path.
        for (const std::string& step : want.path) entry = ChildLabelled(entry, step);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, kMenuButton);
        EXPECT_EQ(First(entry->ident), want.menuIdent);
        // Histogram and Pie Chart exist but are not offered.
        EXPECT_EQ(First(entry->ifState) == "NotUsed", want.hiddenEntry);
        MenuItem* dialog = ChildOfType(entry, kDialogBox);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(First(dialog->label), want.title);
        EXPECT_EQ(dialog->cbkUpd.value_or(""), "DACSET");
        EXPECT_EQ(KxCbkActionTxt(dialog, kFlowUpdate), want.code + "+Upd");
        // The accept event hangs on the final buttons item and not on the dialog, which is why it
        // needs a lookup of its own.
        MenuItem* buttons = ChildOfType(dialog, kFinalButtons);
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->cbkAcc.value_or(""), "DACSET");
        EXPECT_EQ(KxCbkActionTxt(buttons, kFlowAccept), want.code + "+Acc");

        std::vector<std::string> idents;
        for (MenuItem* c = dialog->child; c != nullptr; c = c->next)
            if (c->type != kFinalButtons) idents.push_back(First(c->ident));
        std::vector<std::string> wantedIdents;
        for (const Item& i : want.items) wantedIdents.push_back(i.ident);
        EXPECT_EQ(idents, wantedIdents);
        for (const Item& i : want.items) {
            SCOPED_TRACE(i.ident);
            // The search starts at this dialog because idents such as "Fill" and "Format" occur in
            // several of them; starting higher up could return another dialog's item.
            MenuItem* item = KxItemFindByIdent(dialog, i.ident);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->type, i.type);
            if (i.type == kRadioBox) {
                std::vector<std::string> buttons;
                for (MenuItem* b = item->child; b != nullptr; b = b->next) buttons.push_back(First(b->label));
                EXPECT_EQ(buttons, i.alternatives);
            }
        }
    }
}

// The fill event belongs to the list box, and its action text has one part more than the dialog's:
// "Set+Dis" becomes "Set+Dis+Dev+Fil" for the list Devic.
TEST(SetMenu, TheDeviceListsAreFilledUnderTheirEvents) {
    MenuItem* bar = ReadBuiltIn();
    ASSERT_NE(bar, nullptr);
    const struct {
        std::string entry, ident, fill;
    } lists[] = {{"Display", "Devic", "Set+Dis+Dev+Fil"}, {"Plot", "Form", "Set+Plo+For+Fil"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.fill);
        MenuItem* dialog = ChildOfType(ChildLabelled(SetMenu(bar), l.entry), kDialogBox);
        ASSERT_NE(dialog, nullptr);
        MenuItem* list = KxItemFindByIdent(dialog, l.ident);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->cbkFil.value_or(""), "DACSET");
        EXPECT_EQ(KxCbkActionTxt(list, kFlowFill), l.fill);
    }
}

// The registered labels are separate from the menu idents: the line options dialog is "SetGLineOp"
// here, while its entry has the ident "Line". Callers of DialogBoxFind depend on these names, so
// renaming one in the menu description breaks them.
TEST(SetMenu, EachSetDialogIsRegisteredUnderItsLabel) {
    MenuItem* bar = ReadBuiltIn();
    ASSERT_NE(bar, nullptr);
    const std::vector<std::pair<std::string, std::string>> labels = {{"SetCmpNam", "Company Name"},
                                                                     {"SetDisp", "Display"},
                                                                     {"SetDraw", "Drawing"},
                                                                     {"SetGHist", "Histogram"},
                                                                     {"SetGLineOp", "Line Options"},
                                                                     {"SetGPie", "Pie Chart"},
                                                                     {"SetGXAxis", "XAxis Attributes"},
                                                                     {"SetGYAxis", "YAxis Attributes"},
                                                                     {"SetGZAxis", "ZAxis Attributes"},
                                                                     {"SetPlot", "Plot"},
                                                                     {"SetPrint", "Print"},
                                                                     {"SetTitle", "Title"}};
    for (const auto& [label, title] : labels) {
        MenuItem* dialog = DialogBoxFind(label);
        ASSERT_NE(dialog, nullptr) << label;
        EXPECT_EQ(First(dialog->label), title) << label;
        // The dialog sits under the Set menu.
        MenuItem* up = dialog;
        while (up != nullptr && up != SetMenu(bar)) up = up->parent;
        // Null means that the walk went past the root without meeting the Set menu. If the Set
        // menu itself were missing, the walk would end at null as well and fail here.
        EXPECT_NE(up, nullptr) << label;
    }
}

}  // namespace
}  // namespace kalbro::ui
