// Getting and setting item attributes: the per-type acceptance table, the common part, the own
// attributes of each type, the FinalButtons and Selection actions, the Matrix columns and the
// PFListBox entry field.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "support/text_handling.h"
#include "support/string_utilities.h"
#include "ui/item_tree/define_lists.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/item_tree/menu_item.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

namespace {

// All 56 names, for reading the acceptance table.
constexpr const char* kAllAttrNames[kAttrCount] = {
    "Accel",       "Action",     "ActTxt",     "AppDef",      "Bitmap",     "Bounds",   "CbkAcc",    "CbkEch",
    "CbkFil",      "CbkHlp",     "CbkPck",     "CbkUpd",      "Default",    "Delete",   "Exit",      "Filter",
    "Graphics",    "Height",     "HelpKey",    "Ident",       "IfAppState", "IfFlag",   "IfState",   "Init",
    "Interrupt",   "JnlNewline", "JnlReplace", "RefJump",     "LastAsDef",  "Length",   "List",      "Line",
    "Loop",        "NoLabel",    "NoLog",      "NotFromList", "Obsolete",   "PosGlob",  "PosInp",    "PosLab",
    "Prompt",      "Return",     "Select",     "SetState",    "Selected",   "Tip",      "TopLabel",  "Transient",
    "Transparent", "Type",       "UpdateList", "UpperCase",   "Validate",   "Validity", "ValueText", "Width"};

// What each type's setter takes, by attribute name.
constexpr std::array<std::pair<int, const char*>, 25> kAcceptNames = {{
    {kAttDialogBox,
     "ActTxt CbkHlp CbkUpd Default IfAppState IfFlag IfState Init JnlNewline Loop "
     "Prompt Select"},
    {kDefineList, "ActTxt CbkFil Ident IfFlag Type"},
    {kDialogBox,
     "Accel ActTxt CbkHlp CbkUpd Default Graphics HelpKey Ident IfAppState IfFlag "
     "IfState Init JnlNewline JnlReplace LastAsDef Line Loop NoLog Obsolete PosGlob "
     "Prompt Select TopLabel Transient UpdateList Validate"},
    {kFinalButtons,
     "Action ActTxt CbkAcc CbkHlp CbkUpd HelpKey Ident IfAppState IfFlag IfState "
     "Init Interrupt PosInp PosLab UpdateList Validate"},
    {kInputField,
     "ActTxt AppDef Bounds CbkAcc CbkEch CbkHlp CbkPck CbkUpd Default HelpKey Ident "
     "IfAppState IfFlag IfState Init JnlNewline LastAsDef Length NotFromList PosInp "
     "PosLab Prompt Select TopLabel Type UpdateList UpperCase Validate Width"},
    {kLabel,
     "ActTxt AppDef Bitmap CbkHlp Default HelpKey Ident IfAppState IfFlag IfState "
     "JnlNewline LastAsDef Line PosLab Select Validate"},
    {kListBox,
     "ActTxt AppDef CbkAcc CbkEch CbkFil CbkHlp CbkPck CbkUpd Default Filter Height "
     "HelpKey Ident IfAppState IfFlag IfState Init JnlNewline LastAsDef List NoLabel "
     "PosInp PosLab Prompt Return Type UpdateList Validate Width"},
    {kMatrix,
     "Action ActTxt AppDef Bounds CbkAcc CbkHlp Default Height HelpKey Ident IfAppState "
     "IfFlag IfState JnlNewline Length NoLabel PosInp PosLab Prompt Type Validate Width"},
    {kMenuBar, "ActTxt CbkUpd HelpKey Prompt SetState"},
    {kMenuButton,
     "Accel ActTxt Bitmap CbkAcc CbkHlp Exit Graphics HelpKey Ident IfAppState "
     "IfFlag IfState Interrupt JnlNewline JnlReplace Line NoLog Obsolete SetState "
     "UpdateList Validate"},
    {kMListBox,
     "Action ActTxt AppDef CbkAcc CbkFil CbkHlp CbkUpd Default Filter Height HelpKey "
     "Ident IfAppState IfFlag IfState Init JnlNewline List NoLabel PosInp PosLab "
     "Prompt Type Validate Width"},
    {kOptionButton,
     "ActTxt CbkAcc CbkHlp CbkUpd Default Delete HelpKey Ident IfAppState IfFlag "
     "IfState Init Interrupt JnlNewline Loop Select Transparent UpdateList "
     "Validate"},
    {kOptionMenu,
     "ActTxt AppDef CbkHlp Default HelpKey Ident IfAppState IfFlag IfState "
     "JnlNewline LastAsDef Loop PosInp PosLab Prompt Validate"},
    {kPFListBox,
     "ActTxt AppDef Bounds CbkFil CbkHlp Default Height HelpKey Ident IfAppState "
     "IfFlag IfState JnlNewline Length NoLabel PosInp PosLab Prompt Select Type "
     "Validate Width"},
    {kPullDown,
     "ActTxt CbkUpd Default Graphics HelpKey Ident IfAppState IfFlag IfState "
     "JnlNewline JnlReplace LastAsDef Line Loop Obsolete Prompt Validate"},
    {kPushButton,
     "Accel ActTxt Bitmap CbkAcc CbkHlp CbkUpd Delete Exit Graphics HelpKey Ident "
     "IfAppState IfFlag IfState Init Interrupt JnlNewline JnlReplace Line NoLog "
     "Obsolete PosLab Prompt Return Select SetState Tip UpdateList Validate"},
    {kRadioBox,
     "ActTxt AppDef CbkHlp Default HelpKey Ident IfAppState IfFlag IfState JnlNewline "
     "LastAsDef Loop PosInp PosLab Prompt Validate"},
    {kRadioButton,
     "ActTxt CbkAcc CbkHlp CbkUpd Default HelpKey Ident IfAppState IfFlag IfState "
     "Init JnlNewline Loop Prompt Select Transparent UpdateList Validate"},
    {kSelection,
     "Action ActTxt CbkAcc CbkHlp CbkUpd HelpKey Ident IfAppState IfFlag IfState "
     "Init JnlNewline Line NoLog PosInp PosLab Prompt Validate"},
    {kSeparator, "IfAppState IfFlag IfState PosLab Validate"},
    {kQuelmDbs, "ActTxt CbkAcc CbkUpd UpperCase"},
    {kQuelmJnl, "ActTxt CbkAcc CbkUpd UpperCase"},
    {kTextEdit,
     "ActTxt AppDef CbkHlp Default Height HelpKey Ident IfAppState IfFlag IfState Init "
     "JnlNewline LastAsDef Length PosInp PosLab Prompt UpperCase Validate Width"},
    {kToggleButton,
     "ActTxt AppDef CbkAcc CbkHlp CbkUpd Default HelpKey Ident IfAppState IfFlag "
     "IfState Init JnlNewline PosLab Prompt UpdateList Validate"},
    {kToolBar, "Ident IfAppState IfFlag IfState"},
}};

using AcceptTable = std::array<std::array<bool, kAttrCount>, kItemTypeCount>;

// Each row of kAcceptNames is split at blanks and each word is looked up in kAllAttrNames, where
// the position found is the attribute id. That array must therefore keep the order of the ids, and
// a word that matches no name is dropped without a message.
AcceptTable BuildAcceptTable() {
    AcceptTable table{};
    for (const auto& [type, names] : kAcceptNames) {
        std::istringstream in(names);
        std::string name;
        while (in >> name) {
            for (int id = 0; id < kAttrCount; ++id)
                if (name == kAllAttrNames[id]) table[type][id] = true;
        }
    }
    // Selected, ValueText, Validity and RefJump do not occur in kAcceptNames; the rest of this
    // function grants them by type.
    for (int t : {kDialogBox, kLabel, kOptionButton, kOptionMenu, kPullDown, kRadioBox, kRadioButton})
        table[t][kAttSelected] = true;
    for (int t : {kInputField, kListBox, kOptionMenu, kRadioBox, kToggleButton}) table[t][kAttValueText] = true;
    // Validity goes to types that accept something already, apart from the six named here. A type
    // with an empty row thus keeps it empty, which HasSetter depends on.
    for (int t = 0; t < kItemTypeCount; ++t) {
        const bool none = t == kDefineList || t == kAttDialogBox || t == kMenuBar || t == kQuelmDbs || t == kQuelmJnl ||
                          t == kToolBar;
        bool anything = false;
        for (bool b : table[t]) anything = anything || b;
        if (anything && !none) table[t][kAttValidity] = true;
    }
    for (int t : {kOptionButton, kPushButton, kRadioButton}) table[t][kAttRefJump] = true;
    return table;
}

const AcceptTable& Accepts() {
    // The table is built on first use and is read-only from then on.
    static const AcceptTable table = BuildAcceptTable();
    return table;
}

// A type can be set when its row has at least one entry. An empty row leads to the "illegal
// menuitem" message, whereas an attribute that a known type does not take is refused silently with
// 0.
bool HasSetter(int type) {
    if (type < 0 || type >= kItemTypeCount) return false;
    for (bool b : Accepts()[type])
        if (b) return true;
    return false;
}

// Getter differences from the setter.
bool GetAccepts(int type, int id) {
    // The range test comes first because both numbers index the table. After it come the
    // exceptions: Matrix Action and the CbkUpd and Init of an MListBox can be set but not read,
    // while OptionButton Prompt and PFListBox ValueText can be read but not set.
    if (type < 0 || type >= kItemTypeCount || id < 0 || id >= kAttrCount) return false;
    if (type == kMatrix && id == kAttAction) return false;
    if (type == kMListBox && (id == kAttCbkUpd || id == kAttInit)) return false;
    if (type == kOptionButton && id == kAttPrompt) return true;
    if (type == kPFListBox && id == kAttValueText) return true;
    return Accepts()[type][id];
}

// One entry for each form an attribute value can take; KindMatches ties each to its AttrValue
// alternative.
enum class Kind { Text, List, Int, Pos, Bounds, Types, Item };

// Says which form of value an attribute needs. An id without a case here counts as an integer, so
// a new attribute of another form needs its own case or its values will be refused.
Kind ValueKind(int id, int type) {
    switch (id) {
        case kAttAccel:
        case kAttActTxt:
        case kAttCbkAcc:
        case kAttCbkEch:
        case kAttCbkFil:
        case kAttCbkHlp:
        case kAttCbkPck:
        case kAttCbkUpd:
        case kAttInterrupt:
        case kAttLoop:
        case kAttSetState:
        case kAttTip:
        case kAttTopLabel:
        case kAttValueText:
            return Kind::Text;
        case kAttAction:
        case kAttBitmap:
        case kAttDefault:
        case kAttHelpKey:
        case kAttIdent:
        case kAttIfAppState:
        case kAttIfFlag:
        case kAttIfState:
        case kAttJnlReplace:
        case kAttList:
        case kAttNotFromList:
        case kAttPrompt:
        case kAttUpdateList:
            return Kind::List;
        case kAttBounds:
            return Kind::Bounds;
        case kAttPosGlob:
        case kAttPosInp:
        case kAttPosLab:
            return Kind::Pos;
        case kAttType:
            // Type is the one attribute whose form depends on the item: an InputField takes a list
            // of texts, other types take a TypeList.
            return type == kInputField ? Kind::List : Kind::Types;
        case kAttRefJump:
        case kAttSelected:
            return Kind::Item;
        default:
            return Kind::Int;
    }
}

// The alternative must match exactly, with no conversion. KxMenuItemSetAttrib checks this before
// SetOwn runs, so the std::get calls there do not throw for a value that got through.
bool KindMatches(Kind kind, const AttrValue& v) {
    switch (kind) {
        case Kind::Text:
            return std::holds_alternative<std::string>(v);
        case Kind::List:
            return std::holds_alternative<TextList>(v);
        case Kind::Int:
            return std::holds_alternative<std::int32_t>(v);
        case Kind::Pos:
            return std::holds_alternative<Position>(v);
        case Kind::Bounds:
            return std::holds_alternative<BoundsList>(v);
        case Kind::Types:
            return std::holds_alternative<TypeList>(v);
        case Kind::Item:
            return std::holds_alternative<MenuItem*>(v);
    }
    return false;
}

// Setter and getter share this lookup, as they do the two below, so a field added here can be both
// read and written through the common part. The address points into the item and is valid as long
// as the item is. nullptr means that the id is not a common text.
Text* CommonText(MenuItem* item, int id) {
    switch (id) {
        case kAttActTxt:
            return &item->actTxt;
        case kAttLoop:
            return &item->loop;
        case kAttSetState:
            return &item->setState;
        case kAttTip:
            return &item->tip;
        case kAttInterrupt:
            return &item->interrupt;
        case kAttCbkAcc:
            return &item->cbkAcc;
        case kAttCbkEch:
            return &item->cbkEch;
        case kAttCbkFil:
            return &item->cbkFil;
        case kAttCbkHlp:
            return &item->cbkHlp;
        case kAttCbkPck:
            return &item->cbkPck;
        case kAttCbkUpd:
            return &item->cbkUpd;
        default:
            return nullptr;
    }
}

// The list counterpart of CommonText. SetOwn also uses it to merge conditions into a PullDown.
TextList* CommonList(MenuItem* item, int id) {
    switch (id) {
        case kAttBitmap:
            return &item->bitmap;
        case kAttDefault:
            return &item->defaults;
        case kAttHelpKey:
            return &item->helpKey;
        case kAttIdent:
            return &item->ident;
        case kAttIfAppState:
            return &item->ifAppState;
        case kAttIfFlag:
            return &item->ifFlag;
        case kAttIfState:
            return &item->ifState;
        case kAttPrompt:
            return &item->prompt;
        case kAttUpdateList:
            return &item->updateList;
        case kAttJnlReplace:
            return &item->jnlReplace;
        default:
            return nullptr;
    }
}

// DialogToParent and the DialogBox cases of SetOwn rely on Graphics, Line, Obsolete, Validate and
// Validity being found here; SetOwn uses the pointer for its four without testing it.
std::int32_t* CommonFlag(MenuItem* item, int id) {
    switch (id) {
        case kAttAppDef:
            return &item->appDef;
        case kAttGraphics:
            return &item->graphics;
        case kAttInit:
            return &item->init;
        case kAttJnlNewline:
            return &item->jnlNewline;
        case kAttLastAsDef:
            return &item->lastAsDef;
        case kAttLine:
            return &item->line;
        case kAttNoLog:
            return &item->noLog;
        case kAttObsolete:
            return &item->obsolete;
        case kAttSelect:
            return &item->select;
        case kAttValidate:
            return &item->validate;
        case kAttValidity:
            return &item->validity;
        default:
            return nullptr;
    }
}

bool InsideDialog(MenuItem* item) { return item != nullptr && KxItemDialog(item) != nullptr; }

// ---- FinalButtons and Selection ----

struct FinalButton {
    const char* name;
    const char* label;
    // These marks choose what a new button takes from its FinalButtons item: acc CbkAcc and
    // Interrupt, upd CbkUpd, hlp CbkHlp and HelpKey, upl UpdateList. The others set values on the
    // button: init Init, del Delete, ret Return if no sibling has it, act an ActTxt of "+" and the
    // name.
    bool acc, init, upd, del, ret, hlp, act, upl;
    const char* tip;
};
// The blanks around a label are part of it. FinalButtonsAction compares labels with them to see
// whether a button exists, and the Action getter trims them to get the names back.
constexpr FinalButton kFinalButtonTable[] = {
    {"Apply", " Apply ", true, false, false, false, true, false, false, true,
     "Accept input data and leave dialog open"},
    {"Cancel", " Cancel ", false, false, false, true, false, false, false, false, "Cancel input data and close dialog"},
    {"Close", " Close ", false, false, false, true, false, false, false, false, "Close the dialog"},
    {"OK", "  OK  ", true, false, false, true, true, false, false, true, "Accept input data and close dialog"},
    {"Update", " Update ", false, true, true, false, false, false, true, false, "Update the data in the dialog"},
    {"Reset", " Reset ", false, true, true, false, false, false, true, false,
     "Reset data in the dialog to default values"},
    {"Help", " Help ", false, false, false, false, false, true, false, false, "Provide a help message"},
};

struct SelectionAction {
    const char* name;
    // True when the action needs objects to work on, in which case SelectionDecide waits for a
    // value in the Selection's object item.
    bool takesObjects;
    const char* tip;
};
// A name serves as the ident and label of its button and, after "+", as its ActTxt.
// SelectionDecide finds the row again by the label, so label and name must stay the same.
constexpr SelectionAction kSelectionActions[] = {
    {"Clear", false, "Clear the selection"},
    {"Complement", false, "Turn selection into complement"},
    {"Exclude", true, "Exclude the specified objects"},
    {"Include", true, "Include the specified objects"},
    {"Intersect", true, "Intersect with the specified objects"},
    {"Only", true, "Select only the specified objects"},
    {"List", true, "List the specified objects"},
    {"Undo", false, "Undo the last modification"},
};

// Makes one push button child for each named action. Callbacks, help, conditions and lists are
// copied from the item at this moment, so those attributes must be set before Action; later
// changes to the item do not reach buttons already made.
int FinalButtonsAction(MenuItem* item, const TextList& names) {
    int result = 1;
    for (const auto& name : names) {
        const FinalButton* row = nullptr;
        for (const auto& r : kFinalButtonTable)
            if (support::SameTextNoCase(name, r.name)) row = &r;
        // An unknown name gives a message and a final result of 0, but the names after it are
        // still handled.
        if (row == nullptr) {
            KxMsgAppend("Illegal Action label: " + name + "   in FinalBtns item\n");
            KxMsgShow(kMsgError, MsgBox::None());
            result = 0;
            continue;
        }
        bool exists = false;
        bool anyReturn = false;
        // One pass over the buttons answers two questions: whether this action already has its
        // button, and whether some button already holds Return. Buttons made earlier in the same
        // call count too.
        for (MenuItem* c = item->child; c != nullptr; c = c->next) {
            if (c->type != kPushButton) continue;
            if (!c->label.empty() && c->label[0] == row->label) exists = true;
            if (c->own.returnFlag != 0) anyReturn = true;
        }
        // A repeated action is skipped without an error, so setting Action again adds just the
        // missing buttons.
        if (exists) continue;
        MenuItem* b = KxMenuItemNew(item, kPushButton, 0);
        if (b == nullptr) return 0;
        b->label = {row->label};
        b->noLog = item->noLog;
        KxMenuItemCopyConds(item, b);
        b->tip = std::string(row->tip);
        if (row->acc) {
            b->cbkAcc = item->cbkAcc;
            b->interrupt = item->interrupt;
        }
        if (row->init) b->init = 1;
        if (row->upd) b->cbkUpd = item->cbkUpd;
        if (row->del) b->own.deleteFlag = 1;
        // The first suitable button gets Return: with "Apply" and then "OK", Apply takes it and OK
        // goes without; with "Cancel" and then "OK", OK takes it.
        if (row->ret && !anyReturn) b->own.returnFlag = 1;
        if (row->hlp) {
            b->cbkHlp = item->cbkHlp;
            b->helpKey = item->helpKey;
        }
        // For Update and Reset this gives "+Update" and "+Reset", which tells the two apart in the
        // action text although both share the item's CbkUpd.
        if (row->act) b->actTxt = std::string("+").append(row->name);
        if (row->upl) b->updateList = item->updateList;
        // The table gives Apply and OK no Init of their own; they take it over when the item
        // itself has Init 1. Wrapping the name in a string_view compares characters and not
        // pointers.
        if (item->init == 1 && (std::string_view(row->name) == "Apply" || std::string_view(row->name) == "OK"))
            b->init = 1;
    }
    return result;
}

// Creates a push button for each named action of a Selection. Unlike FinalButtonsAction it stops
// at the first unknown name, and the buttons made before that stay. Attributes are copied here as
// well, so CbkAcc, CbkUpd, Init, NoLog and Validate belong before Action.
int SelectionActions(MenuItem* item, const TextList& names) {
    for (const auto& name : names) {
        const SelectionAction* row = nullptr;
        for (const auto& r : kSelectionActions)
            if (support::SameTextNoCase(name, r.name)) row = &r;
        if (row == nullptr) {
            KxMsgAppend("Illegal Action label: " + name + "   in Selection item\n");
            KxMsgShow(kMsgError, MsgBox::None());
            return 0;
        }
        // own.actions keeps the table's spelling, so "clear" and "Clear" count as the same action
        // and the second is skipped.
        if (std::find(item->own.actions.begin(), item->own.actions.end(), row->name) != item->own.actions.end())
            continue;
        item->own.actions.emplace_back(row->name);
        MenuItem* b = KxMenuItemNew(item, kPushButton, 0);
        if (b == nullptr) return 0;
        b->actTxt = std::string("+").append(row->name);
        b->ident = {row->name};
        b->label = {row->name};
        b->tip = std::string(row->tip);
        // List has NoLog set in each case, while the other actions follow the Selection's own
        // setting.
        b->noLog = std::string_view(row->name) == "List" ? 1 : item->noLog;
        b->validate = item->validate;
        b->cbkAcc = item->cbkAcc;
        b->cbkUpd = item->cbkUpd;
        b->init = item->init;
        KxMenuItemCopyConds(item, b);
    }
    return 1;
}

// Reads the Action words of an MListBox or a Matrix, which set a default action and do not create
// buttons. INSERT and OVERWRITE are offered to a Matrix alone.
int ListActions(MenuItem* item, const TextList& names, bool matrix) {
    std::vector<const char*> words = {"ONLY", "INCLUDE", "EXCLUDE", "REQUIRED", "NONE"};
    if (matrix) {
        words.push_back("INSERT");
        words.push_back("OVERWRITE");
    }
    for (const auto& name : names) {
        // Words may be abbreviated. A negative index means no usable match and ends the call with
        // 0, while the effect of earlier words remains.
        const int k = support::CuStrArrayAbbrev(std::span<const char* const>(words), name.c_str());
        if (k < 0) return 0;
        const std::string w = words[static_cast<std::size_t>(k)];
        if (w == "REQUIRED") {
            item->own.required = 1;
        } else if (w == "NONE") {
            item->own.defaultAction.reset();
            item->own.required = 1;
        } else {
            // The last word of this sort wins: ONLY followed by INCLUDE leaves INCLUDE. The full
            // word is stored and not the abbreviation that was given.
            item->own.defaultAction = w;
        }
    }
    return 1;
}

int SetOwnPosition(std::optional<Position>& slot, const Position& p) {
    if (slot)
        *slot = p;
    else
        slot = p;
    return 1;
}

// Stores the DialogBox attributes that its opening button also carries.
void DialogToParent(MenuItem* item, int id, const AttrValue& value) {
    MenuItem* parent = item->parent;
    // Passing on stops when the parent lies inside a dialog itself, so a nested dialog does not
    // change the item that contains it.
    if (parent == nullptr || InsideDialog(parent)) return;
    // Conditions go through the common setter, which replaces the parent's list and also registers
    // IfFlag names.
    if (id == kAttIfAppState || id == kAttIfFlag || id == kAttIfState) {
        KxMenuItemSetCommon(parent, id, value);
        return;
    }
    // The flag is written straight into the parent, without asking whether the parent's type
    // accepts the attribute.
    if (std::int32_t* f = CommonFlag(parent, id)) *f = std::get<std::int32_t>(value);
}

// Both texts are reduced to their keyword before they are compared, so a value need not repeat the
// label in full. The first child with an equal keyword is taken, and children without a label are
// passed over.
MenuItem* ChildByKeyword(MenuItem* item, const std::string& text) {
    const std::string key = KxLabelKeyword(1, text);
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (!c->label.empty() && KxLabelKeyword(1, c->label[0]) == key) return c;
    return nullptr;
}

// Own attributes; -1 hands the id to the common part.
int SetOwn(MenuItem* item, int id, const AttrValue& value) {
    // The result has three values: 1 for stored, 0 for refused and -1 for not handled here. The
    // caller treats 0 as final, so a case that wants the common part to store the value must
    // return -1.
    ItemOwn& own = item->own;
    const int type = item->type;
    switch (id) {
        case kAttAccel:
            own.accel = std::get<std::string>(value);
            return 1;
        case kAttTopLabel:
            own.topLabel = std::get<std::string>(value);
            return 1;
        case kAttTransient:
            own.transient = std::get<std::int32_t>(value);
            return 1;
        case kAttPosGlob:
            return SetOwnPosition(own.posGlob, std::get<Position>(value));
        case kAttPosInp:
            // Items with a list box part keep the input position in the part, and the getter looks
            // there as well.
            if (own.hasPart) return ListPartSet(item, id, value);
            return SetOwnPosition(own.posInp, std::get<Position>(value));
        case kAttDelete:
            own.deleteFlag = std::get<std::int32_t>(value);
            return 1;
        case kAttExit:
            own.exit = std::get<std::int32_t>(value);
            // The last item given a nonzero Exit is the one the tree remembers as its exit item.
            if (own.exit != 0) ItemTree().exitItem = item;
            return 1;
        case kAttReturn:
            own.returnFlag = std::get<std::int32_t>(value);
            return 1;
        case kAttTransparent:
            own.transparent = std::get<std::int32_t>(value);
            return 1;
        case kAttRefJump: {
            MenuItem* target = std::get<MenuItem*>(value);
            // A jump target must be a DialogBox. nullptr is accepted and removes the target.
            if (target != nullptr && target->type != kDialogBox) return 0;
            own.refJump = target;
            return 1;
        }
        case kAttSelected:
            own.selected = std::get<MenuItem*>(value);
            return 1;
        case kAttUpperCase:
            own.upperCase = std::get<std::int32_t>(value);
            return 1;
        case kAttLength:
            own.length = std::get<std::int32_t>(value);
            return 1;
        case kAttWidth:
            // For a Matrix and a PFListBox, Width belongs to the entry fields made at set-up, so
            // it is kept in own.width although they have a part. A PFListBox stores it in both
            // places.
            if (own.hasPart && type != kMatrix && type != kPFListBox) return ListPartSet(item, id, value);
            if (type == kPFListBox) own.part.width = std::get<std::int32_t>(value);
            own.width = std::get<std::int32_t>(value);
            return 1;
        case kAttHeight:
            if (own.hasPart) return ListPartSet(item, id, value);
            own.height = std::get<std::int32_t>(value);
            return 1;
        case kAttFilter:
        case kAttList:
        case kAttNoLabel:
            // These three go to the part without a look at hasPart, because the acceptance table
            // grants them to box types alone.
            return ListPartSet(item, id, value);
        case kAttBounds:
            // Bounds make sense for number kinds. The test needs the number kinds to be numbered
            // up to kKindDouble and the others above it, and it needs the field's kind to be known
            // before Bounds is set.
            if (type == kInputField && own.kind > kKindDouble) return 0;
            own.bounds = std::get<BoundsList>(value);
            return 1;
        case kAttNotFromList: {
            const auto& l = std::get<TextList>(value);
            // NotFromList adds to what is there, while most other lists are replaced: "A" and then
            // "B" in two calls leave both.
            own.notFromList.insert(own.notFromList.end(), l.begin(), l.end());
            return 1;
        }
        case kAttType:
            if (type == kInputField) {
                own.typeTexts = std::get<TextList>(value);
                return 1;
            }
            if (type == kDefineList) {
                own.listType = std::get<TypeList>(value)[0];
                return 1;
            }
            if (type == kMatrix) {
                own.columnTypes = std::get<TypeList>(value);
                // The part carries a single kind, so a Matrix gives it the kind of its first
                // column.
                own.part.type = own.columnTypes[0];
                return 1;
            }
            return ListPartSet(item, id, value);
        case kAttAction: {
            const auto& l = std::get<TextList>(value);
            if (type == kFinalButtons) return FinalButtonsAction(item, l);
            if (type == kSelection) return SelectionActions(item, l);
            if (type == kMListBox) return ListActions(item, l, false);
            if (type == kMatrix) return ListActions(item, l, true);
            return 0;
        }
        case kAttValueText: {
            const auto& t = std::get<std::string>(value);
            // For these two the text is not stored: it picks a child as the selected one, and the
            // getter later reads that child's label. A text that fits no child is refused and the
            // selection stays.
            if (type == kOptionMenu || type == kRadioBox) {
                MenuItem* c = ChildByKeyword(item, t);
                if (c == nullptr) return 0;
                own.selected = c;
                return 1;
            }
            if (type == kToggleButton) {
                const int m = support::CuAbbrevMatch("ON", t.c_str());
                const int f = support::CuAbbrevMatch("OFF", t.c_str());
                // The text must fit exactly one of ON and OFF. One that fits both or neither
                // leaves the toggle as it is.
                if ((m != 0) == (f != 0)) return 0;
                own.toggle = m != 0 ? 1 : 0;
                return 1;
            }
            own.valueText = t;
            return 1;
        }
        case kAttSetState:
            if (type == kMenuBar) {
                item->setState = std::get<std::string>(value);
                // On a MenuBar, SetState takes effect at once as well as being stored. Other types
                // just store it, through the common part.
                KxSetState(*item->setState, 0);
                return 1;
            }
            return -1;
        case kAttLine:
            item->line = std::get<std::int32_t>(value);
            if (type == kDialogBox) DialogToParent(item, id, value);
            return 1;
        case kAttGraphics:
        case kAttObsolete:
        case kAttValidate:
        case kAttValidity:
            // A DialogBox sets its own value first and then hands it to the item that opens it.
            // Other types go on to the common part.
            if (type == kDialogBox) {
                *CommonFlag(item, id) = std::get<std::int32_t>(value);
                DialogToParent(item, id, value);
                return 1;
            }
            return -1;
        case kAttIfAppState:
        case kAttIfFlag:
        case kAttIfState:
            if (type == kDialogBox) {
                KxMenuItemSetCommon(item, id, value);
                DialogToParent(item, id, value);
                return 1;
            }
            // A PullDown merges new conditions into its list and skips names it already has: {A}
            // followed by {A, B} gives {A, B}. On other types a second setting replaces the first.
            if (type == kPullDown) {
                TextList* l = CommonList(item, id);
                for (const auto& n : std::get<TextList>(value))
                    if (std::find(l->begin(), l->end(), n) == l->end()) l->push_back(n);
                // The merge bypasses the common setter, so the flag names must be registered here;
                // otherwise ListFillFlagLists would not know that a list's name is in use as a
                // flag.
                if (id == kAttIfFlag) ListFlagNamesAdd(std::get<TextList>(value));
                return 1;
            }
            return -1;
        case kAttDefault:
            if (type == kListBox) {
                item->defaults = std::get<TextList>(value);
                // The first default also becomes the current value of a ListBox. An empty list of
                // defaults leaves the current value alone.
                if (!item->defaults.empty()) own.valueText = item->defaults[0];
                return 1;
            }
            return -1;
        default:
            return -1;
    }
}

}  // namespace

bool KxTypeAccepts(int type, int id) {
    // Numbers outside the table give false, so callers can pass an unchecked type or id.
    if (type < 0 || type >= kItemTypeCount || id < 0 || id >= kAttrCount) return false;
    return Accepts()[type][id];
}

// Stores an attribute of the common part. It does not ask the acceptance table, which lets
// DialogToParent and the DialogBox code call it directly, and for the same reason it checks the
// form of the value itself before each std::get.
int KxMenuItemSetCommon(MenuItem* item, int id, const AttrValue& value) {
    if (item == nullptr) return 0;
    if (Text* t = CommonText(item, id)) {
        if (!std::holds_alternative<std::string>(value)) return 0;
        *t = std::get<std::string>(value);
        return 1;
    }
    if (TextList* l = CommonList(item, id)) {
        if (!std::holds_alternative<TextList>(value)) return 0;
        *l = std::get<TextList>(value);
        // Registering the names lets ListFillFlagLists fill the lists that serve as flags.
        if (id == kAttIfFlag) ListFlagNamesAdd(*l);
        return 1;
    }
    if (std::int32_t* f = CommonFlag(item, id)) {
        if (!std::holds_alternative<std::int32_t>(value)) return 0;
        *f = std::get<std::int32_t>(value);
        return 1;
    }
    if (id == kAttPosLab) {
        if (!std::holds_alternative<Position>(value)) return 0;
        return SetOwnPosition(item->posLab, std::get<Position>(value));
    }
    return 0;
}

int KxMenuItemGetCommon(const MenuItem* item, int id, AttrValue& out) {
    if (item == nullptr) return 0;
    // The const is cast away to share the lookup functions with the setter; nothing is written
    // through the pointer.
    auto* m = const_cast<MenuItem*>(item);
    if (Text* t = CommonText(m, id)) {
        // An unset text gives an empty value and still returns 1, so callers can tell "not set"
        // from "not an attribute of this item", which returns 0.
        out = t->has_value() ? AttrValue(**t) : AttrValue();
        return 1;
    }
    if (TextList* l = CommonList(m, id)) {
        out = *l;
        return 1;
    }
    if (std::int32_t* f = CommonFlag(m, id)) {
        out = *f;
        return 1;
    }
    if (id == kAttPosLab) {
        out = item->posLab ? AttrValue(*item->posLab) : AttrValue();
        return 1;
    }
    return 0;
}

// The way in for setting an attribute. The checks run from coarse to fine: an item type that can
// be set, an attribute that the type accepts, a value of the right form. After that SetOwn has the
// first say and the common part takes what it leaves.
int KxMenuItemSetAttrib(MenuItem* item, int id, const AttrValue& value) {
    if (item == nullptr) return 0;
    if (!HasSetter(item->type)) {
        std::string text = "KxMenuItemSetAttrib called with illegal menuitem: " + KxMenuItemTypeName(item->type);
        if (!item->label.empty()) text += ": " + item->label[0];
        KxMsgAppend(text + "\n");
        KxMsgShow(kMsgError, MsgBox::None());
        return 0;
    }
    if (!KxTypeAccepts(item->type, id)) return 0;
    if (!KindMatches(ValueKind(id, item->type), value)) return 0;
    // The two start item types have UpperCase as their one own attribute; ActTxt, CbkAcc and
    // CbkUpd go directly to the common part.
    if (item->type == kQuelmDbs || item->type == kQuelmJnl) {
        if (id == kAttUpperCase) {
            item->own.upperCase = std::get<std::int32_t>(value);
            return 1;
        }
        return KxMenuItemSetCommon(item, id, value);
    }
    const int own = SetOwn(item, id, value);
    // Both 1 and 0 from SetOwn are final. A refusal there must not be tried again in the common
    // part.
    if (own >= 0) return own;
    return KxMenuItemSetCommon(item, id, value);
}

int KxMenuItemSetAttribV(MenuItem* item, int id, double x, double y) {
    // A shorthand for positions that passes through the same checks as any other value.
    return KxMenuItemSetAttrib(item, id, KxPosNew(x, y));
}

// The reading counterpart of KxMenuItemSetAttrib. It returns 1 when the item has the attribute,
// even if its value is unset and out is left empty, and 0 when it cannot be read. Ids without a
// case below are read from the common part.
int KxMenuItemGetAttrib(const MenuItem* item, int id, AttrValue& out) {
    if (item == nullptr) return 0;
    if (!HasSetter(item->type)) {
        std::string text = "KxMenuItemGetAttrib called with illegal menuitem: " + KxMenuItemTypeName(item->type);
        if (!item->label.empty()) text += ": " + item->label[0];
        KxMsgAppend(text + "\n");
        KxMsgShow(kMsgError, MsgBox::None());
        return 0;
    }
    // GetAccepts is asked here and not the setter's table, because the two differ for a few pairs
    // of type and attribute.
    if (!GetAccepts(item->type, id)) return 0;
    const ItemOwn& own = item->own;
    const int type = item->type;
    auto text = [&](const Text& t) {
        out = t ? AttrValue(*t) : AttrValue();
        return 1;
    };
    auto pos = [&](const std::optional<Position>& p) {
        out = p ? AttrValue(*p) : AttrValue();
        return 1;
    };
    switch (id) {
        case kAttAccel:
            return text(own.accel);
        case kAttTopLabel:
            return text(own.topLabel);
        case kAttTransient:
            out = own.transient;
            return 1;
        case kAttPosGlob:
            return pos(own.posGlob);
        case kAttPosInp:
            // This choice, like those for Width and Height, must mirror the one in SetOwn;
            // otherwise a value would be stored in one place and read from another.
            return own.hasPart ? ListPartGet(item, id, out) : pos(own.posInp);
        case kAttDelete:
            out = own.deleteFlag;
            return 1;
        case kAttExit:
            out = own.exit;
            return 1;
        case kAttReturn:
            out = own.returnFlag;
            return 1;
        case kAttTransparent:
            out = own.transparent;
            return 1;
        case kAttRefJump:
            out = own.refJump;
            return 1;
        case kAttSelected:
            out = own.selected;
            return 1;
        case kAttUpperCase:
            out = own.upperCase;
            return 1;
        case kAttLength:
            out = own.length;
            return 1;
        case kAttWidth:
            if (own.hasPart && type != kMatrix && type != kPFListBox) return ListPartGet(item, id, out);
            out = own.width;
            return 1;
        case kAttHeight:
            if (own.hasPart) return ListPartGet(item, id, out);
            out = own.height;
            return 1;
        case kAttFilter:
        case kAttList:
        case kAttNoLabel:
            return ListPartGet(item, id, out);
        case kAttBounds:
            out = own.bounds;
            return 1;
        case kAttNotFromList:
            out = own.notFromList;
            return 1;
        case kAttType:
            if (type == kInputField) {
                out = own.typeTexts;
                return 1;
            }
            if (type == kDefineList) {
                // A list has one kind, given in the first place; the rest is filled with text so
                // that no place is left undefined.
                TypeList t{};
                t.fill(kKindText);
                t[0] = own.listType;
                out = t;
                return 1;
            }
            if (type == kMatrix) {
                out = own.columnTypes;
                return 1;
            }
            return ListPartGet(item, id, out);
        case kAttAction: {
            if (type == kSelection) {
                // A Selection reads back the action names it recorded when it made its buttons.
                out = own.actions;
                return 1;
            }
            TextList names;
            // For a FinalButtons item the names are recovered from its push buttons, so " Apply "
            // comes back as "Apply", in the order of the children.
            for (MenuItem* c = item->child; c != nullptr; c = c->next)
                if (c->type == kPushButton && !c->label.empty())
                    names.emplace_back(support::TrimWhiteSpace(c->label[0]));
            out = names;
            return 1;
        }
        case kAttValueText:
            switch (type) {
                case kOptionMenu:
                case kRadioBox:
                    // With nothing selected, or a selected child without a label, the value is
                    // empty.
                    if (own.selected == nullptr || own.selected->label.empty()) {
                        out = std::monostate{};
                    } else {
                        out = own.selected->label[0];
                    }
                    return 1;
                case kToggleButton:
                    out = std::string(own.toggle ? "On" : "Off");
                    return 1;
                case kListBox: {
                    // A ListBox reports its text only if it matches, in full or abbreviated, one
                    // of the values now loaded in the part. After the lists change, an old choice
                    // that is no longer offered reads as empty, as does any text before the values
                    // are loaded. The stored text itself is kept.
                    std::vector<const char*> alts;
                    for (const auto& a : own.part.values) alts.push_back(a.c_str());
                    if (own.valueText &&
                        support::CuStrArrayAbbrev(std::span<const char* const>(alts), own.valueText->c_str()) >= 0)
                        out = *own.valueText;
                    else
                        out = std::monostate{};
                    return 1;
                }
                case kPFListBox:
                    // currentRow is -1 while no row is chosen, so both ends are tested before it
                    // is used as an index. A blank row also reads as empty.
                    if (own.currentRow >= 0 && own.currentRow < static_cast<int>(own.pfValues.size()) &&
                        !support::CuStrBlank(own.pfValues[own.currentRow].c_str()))
                        out = own.pfValues[own.currentRow];
                    else
                        out = std::monostate{};
                    return 1;
                default:
                    return text(own.valueText);
            }
        default:
            break;
    }
    return KxMenuItemGetCommon(item, id, out);
}

// ---------------------------------------------------------------- wrappers

namespace {
// The wrappers turn a refused attribute into a plain default. A 0 from here may mean that the flag
// is 0 or that the type has no such attribute; KxMenuItemGetAttrib tells the two apart.
std::int32_t GetFlag(const MenuItem* item, int id) {
    AttrValue v;
    if (KxMenuItemGetAttrib(item, id, v) == 0 || !std::holds_alternative<std::int32_t>(v)) return 0;
    return std::get<std::int32_t>(v);
}
// An empty list stands both for no entries and for an attribute that the item cannot give.
TextList GetList(const MenuItem* item, int id) {
    AttrValue v;
    if (KxMenuItemGetAttrib(item, id, v) == 0 || !std::holds_alternative<TextList>(v)) return {};
    return std::get<TextList>(v);
}
// nullptr covers an unset item as well as an attribute that the type does not have.
MenuItem* GetItem(const MenuItem* item, int id) {
    AttrValue v;
    if (KxMenuItemGetAttrib(item, id, v) == 0 || !std::holds_alternative<MenuItem*>(v)) return nullptr;
    return std::get<MenuItem*>(v);
}
}  // namespace

std::int32_t KxMenuItemGetExit(const MenuItem* item) { return GetFlag(item, kAttExit); }
std::int32_t KxMenuItemGetGraphics(const MenuItem* item) { return GetFlag(item, kAttGraphics); }
MenuItem* KxMenuItemGetRefJump(const MenuItem* item) { return GetItem(item, kAttRefJump); }
TextList KxMenuItemGetList(const MenuItem* item) { return GetList(item, kAttList); }
std::int32_t KxMenuItemGetLine(const MenuItem* item) { return GetFlag(item, kAttLine); }
TextList KxMenuItemGetNotFromList(const MenuItem* item) { return GetList(item, kAttNotFromList); }
std::int32_t KxMenuItemGetReturn(const MenuItem* item) { return GetFlag(item, kAttReturn); }
MenuItem* KxMenuItemGetSelected(const MenuItem* item) { return GetItem(item, kAttSelected); }
std::int32_t KxMenuItemGetTransparent(const MenuItem* item) { return GetFlag(item, kAttTransparent); }
Text KxMenuItemGetValueText(const MenuItem* item) {
    AttrValue v;
    // An unset value arrives as an empty AttrValue, so the test for a string turns it into
    // nullopt.
    if (KxMenuItemGetAttrib(item, kAttValueText, v) == 0 || !std::holds_alternative<std::string>(v))
        return std::nullopt;
    return std::get<std::string>(v);
}
// The id says which position is wanted. An id that is not a position also ends in nullopt, because
// the form of the value does not fit.
std::optional<Position> KxMenuItemGetPosition(const MenuItem* item, int id) {
    AttrValue v;
    if (KxMenuItemGetAttrib(item, id, v) == 0 || !std::holds_alternative<Position>(v)) return std::nullopt;
    return std::get<Position>(v);
}

// The setters below add no checks of their own and return the 1 or 0 of KxMenuItemSetAttrib.
int KxMenuItemSetAction(MenuItem* item, const TextList& names) { return KxMenuItemSetAttrib(item, kAttAction, names); }
int KxMenuItemSetBounds(MenuItem* item, const BoundsList& bounds) {
    return KxMenuItemSetAttrib(item, kAttBounds, bounds);
}
int KxMenuItemSetDelete(MenuItem* item, std::int32_t flag) { return KxMenuItemSetAttrib(item, kAttDelete, flag); }
int KxMenuItemSetRefJump(MenuItem* item, MenuItem* target) { return KxMenuItemSetAttrib(item, kAttRefJump, target); }
int KxMenuItemSetLength(MenuItem* item, std::int32_t length) { return KxMenuItemSetAttrib(item, kAttLength, length); }
int KxMenuItemSetReturn(MenuItem* item, std::int32_t flag) { return KxMenuItemSetAttrib(item, kAttReturn, flag); }
int KxMenuItemSetSelected(MenuItem* item, MenuItem* child) { return KxMenuItemSetAttrib(item, kAttSelected, child); }
int KxMenuItemSetValueText(MenuItem* item, const std::string& text) {
    return KxMenuItemSetAttrib(item, kAttValueText, text);
}
int KxMenuItemSetWidth(MenuItem* item, std::int32_t width) { return KxMenuItemSetAttrib(item, kAttWidth, width); }

// ---------------------------------------------------------------- Matrix and PFListBox set-up

void KxMatrixSetUp(MenuItem* matrix) {
    // The set-up runs once, and the mark is set before the work. Idents, labels, prompts, types,
    // bounds, length and width must be in place by then, since the column fields copy them here.
    if (matrix == nullptr || matrix->type != kMatrix || matrix->own.matrixSetUp) return;
    ItemOwn& own = matrix->own;
    own.matrixSetUp = true;
    const int idents = static_cast<int>(matrix->ident.size());
    // The first label belongs to the box, so the labels "M", "X" and "Y" make two column labels.
    // Without a label the count is held at 0 and does not turn negative.
    const int columnLabels = std::max(0, static_cast<int>(matrix->label.size()) - 1);
    bool problem = false;
    std::string text;
    char line[400];
    if (columnLabels != idents) {
        text += "The number of Idents and Labels do not match in Matrix\n";
        text += "The first Label identifies is assigned to the box itself\n";
        text += "The remaining Labels must match Idents one for one\n";
        problem = true;
    }
    if (std::min(columnLabels, idents) > 10) {
        text += "Too many columns in Matrix.\n";
        std::snprintf(line, sizeof line, "The maximal number of columns in a Matrix is: %d\n", 10);
        text += line;
        problem = true;
    }
    // Prompts are optional, but if given there must be one for each ident. A list of another
    // length is shown in the message and then dropped, because the loop below indexes it by
    // column.
    if (!matrix->prompt.empty() && static_cast<int>(matrix->prompt.size()) != idents) {
        text += "Illegal number of Prompts in Matrix. ";
        text += "The number of Prompts and Idents must be equal.\n";
        text += "The Prompts are ignored.\n";
        for (std::size_t i = 0; i < matrix->prompt.size(); ++i) {
            std::snprintf(line, sizeof line, "Prompt %2d :   %s\n", static_cast<int>(i + 1), matrix->prompt[i].c_str());
            text += line;
        }
        matrix->prompt.clear();
        problem = true;
    }
    // The message lists idents and labels side by side for whoever wrote the menu description. The
    // set-up then goes on with the columns that can be made.
    if (problem) {
        for (int i = 0; i < idents; ++i) {
            std::snprintf(line, sizeof line, "Ident  %2d :   %s\n", i + 1,
                          matrix->ident[static_cast<std::size_t>(i)].c_str());
            text += line;
        }
        for (std::size_t i = 0; i < matrix->label.size(); ++i) {
            std::snprintf(line, sizeof line, "Label  %2d :   %s\n", static_cast<int>(i + 1), matrix->label[i].c_str());
            text += line;
        }
        KxMsgAppend(text);
        KxMsgShow(kMsgError, MsgBox::None());
    }
    // The smallest of the three numbers counts: 3 column labels and 2 idents make 2 columns, and
    // 12 of both make 10. This keeps each index in the loops below within label, ident and the
    // per-column arrays.
    own.columns = std::min({columnLabels, idents, 10});
    // An absent label position counts as (1, 1).
    const Position base = matrix->posLab.value_or(Position{1.0f, 1.0f});
    // The column fields start below the box: with the label at y 1, a height of 5 and the box
    // label shown, the first line is 1 + 5 + 0.45 + 1 = 7.45, and each further column lies 1
    // lower.
    float y0 = base.y + static_cast<float>(own.part.height) + 0.45f;
    if (own.part.noLabel == 0) y0 += 1.0f;
    // The longest column label sets a common x for the input parts, so they line up.
    std::size_t longest = 0;
    for (int j = 0; j < own.columns; ++j)
        longest = std::max(longest, matrix->label[static_cast<std::size_t>(j + 1)].size());
    for (int j = 0; j < own.columns; ++j) {
        MenuItem* f = KxMenuItemNewInherit(matrix, kInputField, own.columnTypes[j]);
        if (f == nullptr) break;
        f->label = {matrix->label[static_cast<std::size_t>(j + 1)]};
        f->ident = {matrix->ident[static_cast<std::size_t>(j)]};
        if (!matrix->prompt.empty()) f->prompt = {matrix->prompt[static_cast<std::size_t>(j)]};
        if (own.length > 0) f->own.length = own.length;
        if (own.width > 0) f->own.width = own.width;
        // A column gets its bounds if the list reaches that far and its kind is a number; text
        // columns are left without.
        if (j < static_cast<int>(own.bounds.size()) && own.columnTypes[j] <= kKindDouble)
            f->own.bounds = {own.bounds[static_cast<std::size_t>(j)]};
        f->posLab = Position{base.x, y0 + static_cast<float>(j)};
        // With base x 1 and a longest label of 6 characters, the inputs start at 1 + 3 + 6 = 10.
        f->own.posInp = Position{base.x + 3.0f + static_cast<float>(longest), y0 + static_cast<float>(j)};
        own.columnFields[static_cast<std::size_t>(j)] = f;
    }
}

void KxPFListBoxSetUp(MenuItem* box) {
    // The entry field itself marks a finished set-up. If it could not be created the pointer stays
    // null, and a later call tries again.
    if (box == nullptr || box->type != kPFListBox || box->own.entryField != nullptr) return;
    ItemOwn& own = box->own;
    MenuItem* f = KxMenuItemNewInherit(box, kInputField, own.part.type);
    if (f == nullptr) return;
    if (!box->label.empty()) f->label = {box->label[0]};
    if (!box->prompt.empty()) f->prompt = {box->prompt[0]};
    const Position base = box->posLab.value_or(Position{1.0f, 1.0f});
    // As in the Matrix, the entry field goes below the box: label y 1, height 4 and a shown label
    // give 1 + 4 + 0.5 + 1 = 6.5.
    float y = base.y + static_cast<float>(own.part.height) + 0.5f;
    if (own.part.noLabel == 0) y += 1.0f;
    f->posLab = Position{base.x, y};
    if (own.length > 0) f->own.length = own.length;
    if (own.width > 0) f->own.width = own.width;
    f->appDef = 1;
    if (own.part.type <= kKindDouble) f->own.bounds = own.bounds;
    own.entryField = f;
    // No row is chosen at the start, so ValueText reads as empty.
    own.currentRow = -1;
    // Marking the part as filled makes ListPartEnsureFilled return at once for this box.
    own.part.filled = 1;
}

bool RadioButtonSelectable(const MenuItem* radioButton) {
    return radioButton != nullptr && radioButton->own.selectable != 0;
}

// Returns 1 when the pressed Selection button can go ahead and 0 when objects are still missing.
// Clear, Complement and Undo need none and give 1 at once. A button whose label is not an action
// name gives 0.
int SelectionDecide(const MenuItem* pushButton) {
    if (pushButton == nullptr || pushButton->label.empty()) return 0;
    const std::string& name = pushButton->label[0];
    for (const auto& r : kSelectionActions) {
        if (!support::SameTextNoCase(name, r.name)) continue;
        if (!r.takesObjects) return 1;
        // An object-taking action completes when its object item does: the Selection's first
        // item that is not an action button must have a value.
        const MenuItem* sel = pushButton->parent;
        if (sel == nullptr) return 0;
        for (const MenuItem* c = sel->child; c != nullptr; c = c->next) {
            if (c->type == kPushButton) continue;
            // A typed value or at least one chosen entry is enough. The loop ends at this first
            // item that is not a button, so items after it have no say, and a Selection made up of
            // buttons alone gives 0.
            if (c->own.valueText.has_value() || !c->own.chosen.empty()) return 1;
            return 0;
        }
        return 0;
    }
    return 0;
}

}  // namespace kalbro::ui
