// Item records: names, the arena, creation of every constructible type with its defaults, links,
// the parent/child rule, copies, upward walks and positions.
#include "ui/item_tree/menu_item.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>
#include <utility>

#include "support/text_handling.h"
#include "ui/item_tree/define_lists.h"
#include "ui/item_tree/item_values.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

namespace {

constexpr const char* kTypeNames[kItemTypeCount] = {
    "AttDialogBox", "DefineList", "DialogBox",    "FinalButtons", "Fixedmenu",    "GraphicsType",
    "InputField",   "Label",      "ListBox",      "MainWindow",   "Matrix",       "MenuBar",
    "MenuButton",   "MListBox",   "OptionButton", "OptionMenu",   "PFListBox",    "PullDown",
    "PushButton",   "RadioBox",   "RadioButton",  "Root",         "Selection",    "Separator",
    "QuelmDbs",     "QuelmJnl",   "Slider",       "TextEdit",     "ToggleButton", "ToolBar"};

constexpr const char* kKindNames[8] = {"??????", "Integer", "Real", "Double", "Name", "Filename", "Dirname", "Text"};

// The attribute names of messages; empty entries are the ids outside the message table.
constexpr const char* kAttrMessageNames[kAttrCount] = {
    "Accel",       "Action",     "ActTxt",   "AppDef",   "Bitmap",     "Bounds",     "CbkAcc",
    "CbkEch",      "CbkFil",     "CbkHlp",   "CbkPck",   "CbkUpd",     "Default",    "Delete",
    "Exit",        "Filter",     "Graphics", "Height",   "",           "Ident",      "IfAppState",
    "IfFlag",      "IfState",    "Init",     "",         "JnlNewline", "JnlReplace", "",
    "LastAsDef",   "Length",     "List",     "Line",     "Loop",       "NoLabel",    "NoLog",
    "NotFromList", "Obsolete",   "PosGlob",  "PosInp",   "PosLab",     "Prompt",     "Return",
    "Select",      "SetState",   "",         "Tip",      "TopLabel",   "Transient",  "Transparent",
    "Type",        "UpdateList", "",         "Validate", "",           "",           "Width"};

bool ContainerType(int type) {
    return type == kAttDialogBox || type == kDialogBox || type == kLabel || type == kOptionButton ||
           type == kRadioButton || type == kSelection;
}

RefApplyHook& RefHook() {
    static RefApplyHook hook = nullptr;
    return hook;
}

}  // namespace

ItemTreeState& ItemTree() {
    static ItemTreeState state;
    return state;
}

void KxItemTreeReset() { ItemTree() = ItemTreeState{}; }

MenuItem* KxItemTreeStart() {
    auto& tree = ItemTree();
    MenuItem* root = KxMenuItemAlloc(kRoot);
    MenuItem* main = KxMenuItemAlloc(kMainWindow);
    if (root == nullptr || main == nullptr) return nullptr;
    KxMenuItemAppend(root, main);
    tree.root = root;
    tree.mainWindow = main;
    return root;
}

std::string KxMenuItemTypeName(int type) {
    if (type < 0 || type >= kItemTypeCount) return "??????";
    return kTypeNames[type];
}

std::string KxFieldKindName(int kind) {
    if (kind < 1 || kind > 7) return "??????";
    return kKindNames[kind];
}

std::string KxAttrName(int id) {
    if (id < 0 || id >= kAttrCount || kAttrMessageNames[id][0] == '\0') return "??????";
    return kAttrMessageNames[id];
}

std::string KxItemDeclName(const MenuItem* item) {
    if (item == nullptr) return "??????";
    if (item->type == kInputField) return KxFieldKindName(item->own.kind);
    return KxMenuItemTypeName(item->type);
}

// ---------------------------------------------------------------- links

namespace {
constexpr std::size_t kItemsPerBlock = support::LargePageBlock::kLargePage / sizeof(MenuItem);
static_assert(kItemsPerBlock > 0 && support::LargePageBlock::kLargePage % alignof(MenuItem) == 0);
}  // namespace

ItemArena::ItemArena(ItemArena&& other) noexcept
    : blocks_(std::move(other.blocks_)), count_(std::exchange(other.count_, 0)) {
    other.blocks_.clear();
}

ItemArena& ItemArena::operator=(ItemArena&& other) noexcept {
    if (this != &other) {
        Clear();
        blocks_ = std::move(other.blocks_);
        other.blocks_.clear();
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

ItemArena::~ItemArena() { Clear(); }

void ItemArena::Clear() noexcept {
    for (std::size_t i = 0; i < count_; ++i)
        std::launder(reinterpret_cast<MenuItem*>(blocks_[i / kItemsPerBlock].data()) + i % kItemsPerBlock)->~MenuItem();
    blocks_.clear();
    count_ = 0;
}

MenuItem* ItemArena::Make() noexcept {
    const std::size_t slot = count_ % kItemsPerBlock;
    try {
        if (count_ == blocks_.size() * kItemsPerBlock) {
            support::LargePageBlock block;
            if (!block.take(support::LargePageBlock::kLargePage)) return nullptr;
            blocks_.push_back(std::move(block));
        }
        MenuItem* item = new (blocks_.back().data() + slot * sizeof(MenuItem)) MenuItem();
        ++count_;
        return item;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

MenuItem* KxMenuItemAlloc(int type) {
    MenuItem* item = ItemTree().arena.Make();
    if (item != nullptr) item->type = type;
    return item;
}

void KxMenuItemInit(MenuItem* item, int type) {
    if (item == nullptr) return;
    MenuItem* parent = item->parent;
    MenuItem* next = item->next;
    MenuItem* child = item->child;
    ItemOwn own = std::move(item->own);
    *item = MenuItem{};
    item->parent = parent;
    item->next = next;
    item->child = child;
    item->own = std::move(own);
    item->type = type;
}

void KxMenuItemAppend(MenuItem* parent, MenuItem* item) {
    if (item == nullptr) return;
    item->parent = parent;
    item->next = nullptr;
    item->child = nullptr;
    if (parent == nullptr) return;
    if (parent->child == nullptr) {
        parent->child = item;
        return;
    }
    MenuItem* last = parent->child;
    while (last->next != nullptr) last = last->next;
    last->next = item;
}

void KxMenuItemUnlink(MenuItem* item) {
    if (item == nullptr || item->parent == nullptr) return;
    MenuItem* parent = item->parent;
    if (parent->child == item) {
        parent->child = item->next;
    } else {
        for (MenuItem* c = parent->child; c != nullptr; c = c->next) {
            if (c->next == item) {
                c->next = item->next;
                break;
            }
        }
    }
    item->next = nullptr;
}

void KxMenuItemReplace(MenuItem* where, MenuItem* item) {
    if (where == nullptr || item == nullptr || where == item) return;
    KxMenuItemUnlink(item);
    MenuItem* parent = where->parent;
    item->parent = parent;
    item->next = where->next;
    if (parent != nullptr) {
        if (parent->child == where) {
            parent->child = item;
        } else {
            for (MenuItem* c = parent->child; c != nullptr; c = c->next) {
                if (c->next == where) {
                    c->next = item;
                    break;
                }
            }
        }
    }
    where->next = nullptr;
    where->parent = nullptr;
}

void KxMenuErrorBox(const std::string& text) {
    auto& m = Messages();
    if (m.boxDisplay != nullptr) {
        m.boxDisplay("Error in menu file", kMsgError, text);
        return;
    }
    std::fflush(stdout);
    std::fputs("Error in menu file\n", stderr);
    std::fputs(text.c_str(), stderr);
    if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

int LegalMenuChild(int parentType, int childType) {
    bool ok = false;
    bool unknown = false;
    switch (childType) {
        case kAttDialogBox:
            ok = parentType == kPushButton || parentType == kOptionButton;
            break;
        case kDialogBox:
            ok = parentType == kFixedmenu || parentType == kMenuBar || parentType == kMenuButton ||
                 parentType == kOptionButton || parentType == kPushButton || parentType == kPullDown;
            break;
        case kFinalButtons:
        case kInputField:
        case kLabel:
        case kListBox:
        case kMatrix:
        case kMListBox:
        case kOptionMenu:
        case kPFListBox:
        case kRadioBox:
        case kSelection:
        case kTextEdit:
        case kToggleButton:
            ok = ContainerType(parentType);
            break;
        case kFixedmenu:
        case kSlider:
            ok = false;
            break;
        case kMenuBar:
        case kToolBar:
            ok = parentType == kMainWindow;
            break;
        case kMenuButton:
        case kPullDown:
            ok = parentType == kMenuBar || parentType == kFixedmenu || parentType == kPullDown;
            break;
        case kOptionButton:
            ok = parentType == kOptionMenu;
            break;
        case kPushButton:
            ok = parentType == kAttDialogBox || parentType == kDialogBox || parentType == kLabel ||
                 parentType == kOptionButton || parentType == kPullDown || parentType == kRadioButton ||
                 parentType == kSelection || parentType == kToolBar;
            break;
        case kRadioButton:
            ok = parentType == kRadioBox;
            break;
        case kSeparator:
            ok = ContainerType(parentType) || parentType == kFixedmenu || parentType == kPullDown;
            break;
        case kQuelmDbs:
        case kQuelmJnl:
            ok = parentType == kRoot;
            break;
        default:
            unknown = true;
            break;
    }
    if (ok) return 1;
    std::string text;
    if (unknown) {
        text += "Unknown menuitem: " + KxMenuItemTypeName(childType) + "  Number: " + std::to_string(childType) +
                "\nidentified in routine: LegalMenuChild\n";
    }
    text += KxMenuItemTypeName(childType) + " cannot be a child of: " + KxMenuItemTypeName(parentType) + "\n";
    KxMenuErrorBox(text);
    return 0;
}

// ---------------------------------------------------------------- creation

namespace {

void ShowIllegal(const char* routine, const MenuItem* item) {
    std::string text = std::string(routine) + " called with illegal menuitem: " + KxMenuItemTypeName(item->type);
    if (!item->label.empty()) text += ": " + item->label[0];
    text += "\n";
    KxMsgAppend(text);
    KxMsgShow(kMsgError, MsgBox::None());
}

void SetTypeDefaults(MenuItem* item, int kind) {
    ItemOwn& own = item->own;
    switch (item->type) {
        case kDialogBox:
            own.posGlob = Position{100.0f, 100.0f};
            break;
        case kInputField:
            own.kind = kind;
            own.length = 80;
            own.width = 20;
            break;
        case kListBox:
        case kMListBox:
        case kMatrix:
        case kPFListBox:
            ListPartInit(item);
            if (item->type != kPFListBox) own.defaultAction = std::string("INCLUDE");
            if (item->type == kMListBox || item->type == kMatrix) own.singleOperation = 1;
            break;
        case kMenuBar:
        case kToolBar:
            item->prompt = {"# "};
            break;
        case kOptionMenu:
            item->posLab = Position{1.0f, 1.0f};
            break;
        case kTextEdit:
            own.height = 5;
            own.length = 132;
            own.width = 40;
            own.open = 1;
            break;
        case kDefineList:
            own.listType = kKindText;
            break;
        default:
            break;
    }
}

bool HasConstructor(int type) {
    if (type < 0 || type >= kItemTypeCount) return false;
    return !(type == kFixedmenu || type == kGraphicsType || type == kMainWindow || type == kRoot || type == kQuelmDbs ||
             type == kQuelmJnl || type == kSlider);
}

}  // namespace

MenuItem* KxMenuItemNew(MenuItem* parent, int type, int kind) {
    if (!HasConstructor(type)) {
        std::string text =
            "KxMenuItemNew called with illegal menuitem type: " + KxMenuItemTypeName(type) + "\nParent is: ";
        text += parent != nullptr ? KxMenuItemTypeName(parent->type) : std::string("??????");
        if (parent != nullptr && !parent->label.empty()) text += ": " + parent->label[0];
        text += "\n";
        KxMsgAppend(text);
        KxMsgShow(kMsgError, MsgBox::None());
        return nullptr;
    }
    // A freshly taken item already holds the values KxMenuItemInit would give it: its type and,
    // once appended, its links, everything else as a new item.
    MenuItem* item = KxMenuItemAlloc(type);
    if (item == nullptr) return nullptr;
    KxMenuItemAppend(parent, item);
    SetTypeDefaults(item, kind);
    KxInstallHandlers(item);
    return item;
}

void KxMenuItemCopyConds(const MenuItem* source, MenuItem* copy) {
    if (source == nullptr || copy == nullptr) return;
    copy->ifFlag = source->ifFlag;
    copy->ifState = source->ifState;
    copy->ifAppState = source->ifAppState;
}

MenuItem* KxMenuItemNewInherit(MenuItem* parent, int type, int kind) {
    MenuItem* item = KxMenuItemNew(parent, type, kind);
    if (item == nullptr) return nullptr;
    KxMenuItemUnlink(item);
    item->parent = parent;
    KxMenuItemCopyConds(parent, item);
    item->companionOf = parent;
    return item;
}

// ---------------------------------------------------------------- copies

void KxSetRefApplyHook(RefApplyHook hook) { RefHook() = hook; }

void KxRefApply(const MenuItem* source, MenuItem* copy) {
    if (RefHook() != nullptr && source != nullptr && copy != nullptr) RefHook()(source, copy);
}

void KxMenuItemCopyBase(const MenuItem* source, MenuItem* copy) {
    if (source == nullptr || copy == nullptr) return;
    MenuItem* parent = copy->parent;
    MenuItem* next = copy->next;
    MenuItem* child = copy->child;
    ItemOwn own = std::move(copy->own);
    const std::string name = copy->programName;
    *copy = *source;
    copy->parent = parent;
    copy->next = next;
    copy->child = child;
    copy->own = std::move(own);
    copy->programName = name;
    copy->widgetWindow = 0;
    copy->labelWindow = 0;
    copy->companionOf = nullptr;
}

namespace {

MenuItem* CopyStart(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = KxMenuItemAlloc(item->type);
    if (copy == nullptr) return nullptr;
    KxMenuItemAppend(parent, copy);
    KxMenuItemCopyBase(item, copy);
    return copy;
}

// A hidden field copied for the copy (column fields, entry and mask fields).
MenuItem* CopyHidden(MenuItem* field, MenuItem* newOwner) {
    if (field == nullptr) return nullptr;
    MenuItem* copy = FieldCopy(field, newOwner);
    if (copy == nullptr) return nullptr;
    KxMenuItemUnlink(copy);
    copy->parent = newOwner;
    copy->companionOf = newOwner;
    return copy;
}

}  // namespace

MenuItem* AttDialogBoxCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    return copy;
}

MenuItem* DialogBoxCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    copy->own.accel = item->own.accel;
    copy->own.topLabel = item->own.topLabel;
    copy->own.posGlob = item->own.posGlob;
    copy->own.transient = item->own.transient;
    copy->own.widgetWords[0] = item->own.widgetWords[0];
    return copy;
}

MenuItem* FieldCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    ItemOwn& o = copy->own;
    const ItemOwn& s = item->own;
    o.kind = s.kind;
    o.posInp = s.posInp;
    o.length = s.length;
    o.width = s.width;
    o.valueText = s.valueText;
    o.upperCase = s.upperCase;
    o.bounds = s.bounds;
    o.notFromListFilled = s.notFromListFilled;
    o.notFromList = s.notFromList;
    o.typeTexts = s.typeTexts;
    return copy;
}

MenuItem* FinalBtnsCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy != nullptr) copy->own.posInp = item->own.posInp;
    return copy;
}

MenuItem* LabelCopy(MenuItem* item, MenuItem* parent) { return CopyStart(item, parent); }

MenuItem* ListBoxCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    ListPartCopy(item, copy);
    copy->own.valueText = item->own.valueText;
    copy->own.returnFlag = item->own.returnFlag;
    return copy;
}

MenuItem* MListBoxCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    ListPartCopy(item, copy);
    ItemOwn& o = copy->own;
    const ItemOwn& s = item->own;
    o.chosen = s.chosen;
    o.selectedFlags = s.selectedFlags;
    o.currentAction = s.currentAction;
    o.defaultAction = s.defaultAction;
    o.required = s.required;
    o.begun = s.begun;
    o.journalPending = s.journalPending;
    o.groupState = 0;
    o.singleOperation = 1;
    return copy;
}

MenuItem* MatrixCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    ListPartCopy(item, copy);
    ItemOwn& o = copy->own;
    const ItemOwn& s = item->own;
    o.columns = s.columns;
    o.matrixSetUp = s.matrixSetUp;
    o.columnTypes = s.columnTypes;
    o.columnValues = s.columnValues;
    for (int i = 0; i < 10; ++i) o.columnFields[i] = CopyHidden(s.columnFields[i], copy);
    o.rows = s.rows;
    o.capacity = s.rows;
    o.length = s.length;
    o.width = s.width;
    o.bounds = s.bounds;
    o.currentAction = s.currentAction;
    o.defaultAction = s.defaultAction;
    o.required = s.required;
    o.rowPosition = s.rowPosition;
    o.columnIndex = s.columnIndex;
    o.singleOperation = s.singleOperation;
    o.journalPending = s.journalPending;
    if (s.columns > 0) {
        o.groupState = s.groupState;
        o.groupFrom = s.groupFrom;
        o.groupTo = s.groupTo;
        o.groupStep = s.groupStep;
    }
    return copy;
}

MenuItem* MenuButtonCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    copy->own.accel = item->own.accel;
    copy->own.exit = item->own.exit;
    return copy;
}

MenuItem* OptionButtonCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    copy->own.deleteFlag = item->own.deleteFlag;
    copy->own.transparent = item->own.transparent;
    KxRefApply(item, copy);
    return copy;
}

MenuItem* OptionMenuCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    copy->own.posInp = item->own.posInp;
    copy->own.widgetWords = item->own.widgetWords;
    return copy;
}

MenuItem* PFListBoxCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    ListPartCopy(item, copy);
    ItemOwn& o = copy->own;
    const ItemOwn& s = item->own;
    o.length = s.length;
    o.width = s.width;
    o.bounds = s.bounds;
    o.currentRow = s.currentRow;
    if (s.entryField != nullptr) {
        o.prompts = s.prompts;
        o.pfValues = s.pfValues;
        o.entryField = CopyHidden(s.entryField, copy);
    }
    return copy;
}

MenuItem* PullDownCopy(MenuItem* item, MenuItem* parent) { return CopyStart(item, parent); }

MenuItem* PushButtonCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    copy->own.accel = item->own.accel;
    copy->own.deleteFlag = item->own.deleteFlag;
    copy->own.exit = item->own.exit;
    copy->own.returnFlag = item->own.returnFlag;
    KxRefApply(item, copy);
    return copy;
}

MenuItem* RadioBoxCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    copy->own.posInp = item->own.posInp;
    copy->own.selected = item->own.selected;
    return copy;
}

MenuItem* RadioButtonCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    copy->own.transparent = item->own.transparent;
    copy->own.selectable = item->own.selectable;
    KxRefApply(item, copy);
    return copy;
}

MenuItem* SelectionCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    ItemOwn& o = copy->own;
    const ItemOwn& s = item->own;
    o.posInp = s.posInp;
    o.actions = s.actions;
    o.currentAction = s.currentAction;
    o.defaultAction = s.defaultAction;
    o.journalPending = s.journalPending;
    o.open = s.open;
    return copy;
}

MenuItem* SeparatorCopy(MenuItem* item, MenuItem* parent) { return CopyStart(item, parent); }

MenuItem* TextEditCopy(MenuItem* item, MenuItem* parent) {
    MenuItem* copy = CopyStart(item, parent);
    if (copy == nullptr) return nullptr;
    ItemOwn& o = copy->own;
    const ItemOwn& s = item->own;
    o.posInp = s.posInp;
    o.height = s.height;
    o.length = s.length;
    o.width = s.width;
    o.upperCase = s.upperCase;
    o.helpShown = s.helpShown;
    o.lines = s.lines;
    o.open = 1;
    o.linePosition = 0;
    return copy;
}

MenuItem* KxMenuItemCopy(MenuItem* item, MenuItem* newParent) {
    if (item == nullptr) return nullptr;
    switch (item->type) {
        case kAttDialogBox:
            return AttDialogBoxCopy(item, newParent);
        case kDialogBox:
            return DialogBoxCopy(item, newParent);
        case kFinalButtons:
            return FinalBtnsCopy(item, newParent);
        case kInputField:
            return FieldCopy(item, newParent);
        case kLabel:
            return LabelCopy(item, newParent);
        case kListBox:
            return ListBoxCopy(item, newParent);
        case kMatrix:
            return MatrixCopy(item, newParent);
        case kMenuButton:
            return MenuButtonCopy(item, newParent);
        case kMListBox:
            return MListBoxCopy(item, newParent);
        case kOptionButton:
            return OptionButtonCopy(item, newParent);
        case kOptionMenu:
            return OptionMenuCopy(item, newParent);
        case kPFListBox:
            return PFListBoxCopy(item, newParent);
        case kPullDown:
            return PullDownCopy(item, newParent);
        case kPushButton:
            return PushButtonCopy(item, newParent);
        case kRadioBox:
            return RadioBoxCopy(item, newParent);
        case kRadioButton:
            return RadioButtonCopy(item, newParent);
        case kSelection:
            return SelectionCopy(item, newParent);
        case kTextEdit:
            return TextEditCopy(item, newParent);
        case kMenuBar:
        case kSeparator:
        case kToggleButton:
        case kToolBar:
            return SeparatorCopy(item, newParent);
        default:
            ShowIllegal("KxMenuItemCopy", item);
            return nullptr;
    }
}

void KxMenuItemCopyTree(MenuItem* source, MenuItem* destination) {
    if (source == nullptr || destination == nullptr) return;
    for (MenuItem* c = source->child; c != nullptr; c = c->next) {
        MenuItem* copy = KxMenuItemCopy(c, destination);
        if (copy != nullptr && c->child != nullptr) KxMenuItemCopyTree(c, copy);
    }
}

// ---------------------------------------------------------------- handlers and walks

int KxItemChildrenCreate(MenuItem* item) {
    int result = 0;
    if (item == nullptr) return 0;
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (c->slots.createWidget != nullptr) result = c->slots.createWidget(c);
    return result;
}

void KxItemChildrenLayout(MenuItem* item) {
    if (item == nullptr) return;
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (c->type != kDialogBox && c->slots.layoutWidget != nullptr) c->slots.layoutWidget(c);
}

void KxItemChildrenHide(MenuItem* item) {
    if (item == nullptr) return;
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (c->type != kDialogBox && c->slots.hideWidget != nullptr) c->slots.hideWidget(c);
}

void KxItemCopyValidity(MenuItem* item, const MenuItem* other) {
    if (item == nullptr || other == nullptr) return;
    item->validate = other->validate;
    item->validity = other->validity;
    item->disabled = other->disabled;
    if (item->slots.layoutWidget != nullptr) item->slots.layoutWidget(item);
}

MenuItem* KxItemDialog(MenuItem* item) {
    for (MenuItem* i = item; i != nullptr; i = i->parent) {
        if (i->type == kRoot) return nullptr;
        if (i->type == kDialogBox || i->type == kAttDialogBox) return i;
    }
    return nullptr;
}

MenuItem* KxItemDialogBox(MenuItem* item) {
    for (MenuItem* i = item; i != nullptr; i = i->parent)
        if (i->type == kDialogBox) return i;
    return nullptr;
}

MenuItem* KxItemSelection(MenuItem* item) {
    for (MenuItem* i = item; i != nullptr; i = i->parent)
        if (i->type == kSelection) return i;
    return nullptr;
}

MenuItem* KxItemRoot(MenuItem* item) {
    MenuItem* i = item;
    while (i != nullptr && i->parent != nullptr) i = i->parent;
    return i;
}

MenuItem* KxItemTransparentRadio(MenuItem* item) {
    if (item == nullptr) return nullptr;
    for (MenuItem* i = item->parent; i != nullptr; i = i->parent) {
        if (i->type == kDialogBox || i->type == kAttDialogBox || i->type == kRoot) return nullptr;
        if (i->type == kRadioButton && i->own.transparent != 0) return i;
    }
    return nullptr;
}

MenuItem* KxItemWalk(MenuItem* start, bool (*test)(MenuItem*), MenuItem* (*step)(MenuItem*)) {
    if (test == nullptr || step == nullptr) return nullptr;
    for (MenuItem* i = start; i != nullptr; i = step(i))
        if (test(i)) return i;
    return nullptr;
}

MenuItem* KxItemSearch(MenuItem* start, bool (*test)(const MenuItem* item, std::uintptr_t key), std::uintptr_t key) {
    if (start == nullptr || test == nullptr) return nullptr;
    if (test(start, key)) return start;
    for (MenuItem* c = start->child; c != nullptr; c = c->next)
        if (MenuItem* found = KxItemSearch(c, test, key)) return found;
    return nullptr;
}

namespace {

MenuItem* FindIdentBelow(MenuItem* container, std::string_view text) {
    for (MenuItem* c = container->child; c != nullptr; c = c->next) {
        if (c->type == kInputField) {
            if (!c->ident.empty() && c->ident[0] == text) return c;
        } else {
            for (const auto& id : c->ident)
                if (support::SameTextNoCase(id, text)) return c;
        }
        if (c->type != kDialogBox && c->type != kAttDialogBox) {
            if (MenuItem* found = FindIdentBelow(c, text)) return found;
        }
    }
    return nullptr;
}

}  // namespace

MenuItem* KxItemFindByIdent(MenuItem* container, std::string_view text) {
    if (container == nullptr) return nullptr;
    return FindIdentBelow(container, text);
}

void DialogBoxRegister(std::string_view name, MenuItem* dialog) {
    if (dialog == nullptr) return;
    auto& dialogs = ItemTree().dialogs;
    for (auto& entry : dialogs) {
        if (entry.second == dialog) {
            entry.first = std::string(name);
            return;
        }
    }
    dialogs.emplace_back(std::string(name), dialog);
}

MenuItem* DialogBoxFind(std::string_view name) {
    for (auto& entry : ItemTree().dialogs)
        if (entry.first == name) return entry.second;
    return nullptr;
}

int KxItemDefaultLabelPos(MenuItem* item) {
    if (item == nullptr) return 0;
    if (item->posLab.has_value() || KxItemDialogBox(item) == nullptr) return !item->label.empty();
    MenuItem* parent = item->parent;
    if (parent != nullptr && parent->type == kRadioButton && parent->own.transparent != 0) {
        // An absent input position of the RadioBox counts as (1, 1).
        Position base{1.0f, 1.0f};
        int before = 0;
        if (parent->parent != nullptr) {
            if (parent->parent->own.posInp) base = *parent->parent->own.posInp;
            for (MenuItem* c = parent->parent->child; c != nullptr && c != parent; c = c->next)
                if (c->type == kRadioButton) ++before;
        }
        item->posLab = Position{base.x + 2.0f, base.y + static_cast<float>(before)};
    } else {
        item->posLab = Position{1.0f, 1.0f};
    }
    return !item->label.empty();
}

// ---------------------------------------------------------------- positions

Position KxPosNew(double x, double y) { return Position{static_cast<float>(x), static_cast<float>(y)}; }

std::optional<Position> KxPosCopy(const std::optional<Position>& position) { return position; }

int KxPosToPixelX(const std::optional<Position>& position) {
    if (!position) return 1;
    const int v = static_cast<int>(position->x * ItemTree().charWidth);
    return v < 1 ? 1 : v;
}

int KxPosToPixelY(const std::optional<Position>& position) {
    if (!position) return 1;
    const int v = static_cast<int>(position->y * ItemTree().charHeight);
    return v < 1 ? 1 : v;
}

namespace {
FontMetrics& MeasuredMetrics() {
    static FontMetrics metrics;
    return metrics;
}
}  // namespace

FontMetrics WiFontMetrics() { return MeasuredMetrics(); }

void KxSetFontMetrics(const FontMetrics& metrics) { MeasuredMetrics() = metrics; }

}  // namespace kalbro::ui
