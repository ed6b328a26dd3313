// The item tree: every menu, button, dialog, field and list of the program is one MenuItem.
//
// Items are owned by the tree's arena (stable addresses); links between items are plain
// pointers into that arena. Window handles are opaque values that stay null in line mode.
// Attributes are read and written as typed values (AttrValue); a null item is accepted by every
// operation and answers null, 0 or nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/memory/large_page_block.h"

namespace kalbro::ui {

// ---- item type codes ----
inline constexpr int kAttDialogBox = 0;
inline constexpr int kDefineList = 1;
inline constexpr int kDialogBox = 2;
inline constexpr int kFinalButtons = 3;
inline constexpr int kFixedmenu = 4;
inline constexpr int kGraphicsType = 5;
inline constexpr int kInputField = 6;
inline constexpr int kLabel = 7;
inline constexpr int kListBox = 8;
inline constexpr int kMainWindow = 9;
inline constexpr int kMatrix = 10;
inline constexpr int kMenuBar = 11;
inline constexpr int kMenuButton = 12;
inline constexpr int kMListBox = 13;
inline constexpr int kOptionButton = 14;
inline constexpr int kOptionMenu = 15;
inline constexpr int kPFListBox = 16;
inline constexpr int kPullDown = 17;
inline constexpr int kPushButton = 18;
inline constexpr int kRadioBox = 19;
inline constexpr int kRadioButton = 20;
inline constexpr int kRoot = 21;
inline constexpr int kSelection = 22;
inline constexpr int kSeparator = 23;
inline constexpr int kQuelmDbs = 24;
inline constexpr int kQuelmJnl = 25;
inline constexpr int kSlider = 26;
inline constexpr int kTextEdit = 27;
inline constexpr int kToggleButton = 28;
inline constexpr int kToolBar = 29;
inline constexpr int kItemTypeCount = 30;
// Internal marker of the reader: the place a RefCopy's copy will take.
inline constexpr int kPlaceholder = -1;

// ---- attribute ids ----
enum AttrId : int {
    kAttAccel = 0,
    kAttAction,
    kAttActTxt,
    kAttAppDef,
    kAttBitmap,
    kAttBounds,
    kAttCbkAcc,
    kAttCbkEch,
    kAttCbkFil,
    kAttCbkHlp,
    kAttCbkPck,
    kAttCbkUpd,
    kAttDefault,
    kAttDelete,
    kAttExit,
    kAttFilter,
    kAttGraphics,
    kAttHeight,
    kAttHelpKey,
    kAttIdent,
    kAttIfAppState,
    kAttIfFlag,
    kAttIfState,
    kAttInit,
    kAttInterrupt,
    kAttJnlNewline,
    kAttJnlReplace,
    kAttRefJump,
    kAttLastAsDef,
    kAttLength,
    kAttList,
    kAttLine,
    kAttLoop,
    kAttNoLabel,
    kAttNoLog,
    kAttNotFromList,
    kAttObsolete,
    kAttPosGlob,
    kAttPosInp,
    kAttPosLab,
    kAttPrompt,
    kAttReturn,
    kAttSelect,
    kAttSetState,
    kAttSelected,
    kAttTip,
    kAttTopLabel,
    kAttTransient,
    kAttTransparent,
    kAttType,
    kAttUpdateList,
    kAttUpperCase,
    kAttValidate,
    kAttValidity,
    kAttValueText,
    kAttWidth
};
inline constexpr int kAttrCount = 56;

// ---- field kinds ----
inline constexpr int kKindInteger = 1;
inline constexpr int kKindReal = 2;
inline constexpr int kKindDouble = 3;
inline constexpr int kKindName = 4;
inline constexpr int kKindFilename = 5;
inline constexpr int kKindDirname = 6;
inline constexpr int kKindText = 7;

// ---- values ----
using TextList = std::vector<std::string>;  // empty: no list
using Text = std::optional<std::string>;    // none: no text

struct Position {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Position&) const = default;
};

// Bounds codes: lower 0 unbounded, 1 exclusive, 2 inclusive; upper 0 unbounded, 3 exclusive,
// 4 inclusive.
struct BoundsRange {
    int lowCode = 0;
    int highCode = 0;
    double low = 0.0;
    double high = 0.0;
    bool operator==(const BoundsRange&) const = default;
};
using BoundsList = std::vector<BoundsRange>;
using TypeList = std::array<int, 10>;  // field-kind codes, one per column

struct MenuItem;

// The typed "word" of the attribute getter and setter.
using AttrValue =
    std::variant<std::monostate, std::string, TextList, std::int32_t, Position, BoundsList, TypeList, MenuItem*>;

using WindowHandle = std::uintptr_t;  // opaque; 0 in line mode
using ItemHandler = void (*)(MenuItem*);
using ItemCreateHandler = int (*)(MenuItem*);

// The nine handler slots in slot order.
struct HandlerSlots {
    ItemHandler readWidget = nullptr;
    ItemHandler itemToAi = nullptr;
    ItemHandler aiToItem = nullptr;
    ItemHandler vecAiToItem = nullptr;
    ItemHandler refreshWidget = nullptr;
    ItemHandler listChanged = nullptr;
    ItemCreateHandler createWidget = nullptr;
    ItemHandler layoutWidget = nullptr;
    ItemHandler hideWidget = nullptr;
};

// Node of the users of a DefineList.
struct ListUser {
    MenuItem* item = nullptr;
};

// The list box part of ListBox, MListBox, Matrix and PFListBox.
struct ListPart {
    int filled = 0;
    int noLabel = 0;
    std::optional<Position> posInp;
    int type = kKindText;
    int height = 6;
    int width = 0;
    TextList list;
    std::vector<std::string> values;  // alternatives offered now
    MenuItem* maskField = nullptr;
    Text maskText;
};

// The own part of every type; each type uses the fields its record has.
struct ItemOwn {
    // buttons and dialogs
    Text accel;
    Text topLabel;
    std::optional<Position> posGlob;
    int transient = 0;
    std::array<std::int32_t, 2> widgetWords{0, 0};
    MenuItem* selected = nullptr;
    MenuItem* pickItem = nullptr;
    MenuItem* defaultButton = nullptr;
    int exit = 0;
    int deleteFlag = 0;
    int returnFlag = 0;
    MenuItem* refJump = nullptr;
    int transparent = 0;
    int selectable = 0;  // RadioButton's selectability flag
    // fields
    int kind = 0;
    std::optional<Position> posInp;
    int length = 0;
    int width = 0;
    Text valueText;
    int upperCase = 0;
    BoundsList bounds;
    int notFromListFilled = 0;
    TextList notFromList;
    TextList typeTexts;  // Type of an InputField
    // lists
    ListPart part;
    bool hasPart = false;
    int height = 0;
    // DefineList
    int listType = kKindText;
    std::vector<std::string> listValues;
    std::vector<ListUser> users;
    int listFilled = 0;
    // MListBox
    std::vector<std::string> chosen;
    std::vector<int> selectedFlags;
    // Matrix / MListBox action state
    Text currentAction;
    Text defaultAction;
    int required = 0;
    int groupState = 0;
    int begun = 0;
    int journalPending = 0;
    double groupFrom = 0.0, groupTo = 0.0, groupStep = 0.0;
    int singleOperation = 1;
    int columns = 0;
    bool matrixSetUp = false;
    TypeList columnTypes{7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    std::array<std::vector<std::string>, 10> columnValues;
    std::array<MenuItem*, 10> columnFields{};
    int rows = 0;
    int capacity = 0;
    int rowChoice = 0;
    int rowPosition = 0;
    int columnIndex = 0;
    // PFListBox
    std::vector<std::string> prompts;
    std::vector<std::string> pfValues;
    MenuItem* entryField = nullptr;
    int currentRow = -1;
    // Selection
    TextList actions;
    Text pendingAction;
    int actionListBuilt = 0;
    int open = 0;
    int executed = 0;
    MenuItem* selectionChoice = nullptr;  // the button chosen in the Selection's box
    std::size_t selectionField = 0;       // the next item under that button to answer
    // TextEdit
    int helpShown = 0;
    int linePosition = 0;
    std::vector<std::string> lines;
    // ToggleButton
    int toggle = 0;
    // start item
    int startKind = -1;
};

struct MenuItem {
    MenuItem* parent = nullptr;
    MenuItem* next = nullptr;
    MenuItem* child = nullptr;
    WindowHandle widgetWindow = 0;
    WindowHandle labelWindow = 0;
    int type = 0;
    TextList label;
    TextList bitmap;
    TextList ident;
    TextList helpKey;
    TextList prompt;
    TextList defaults;
    std::int32_t appDef = 0;
    std::int32_t lastAsDef = 0;
    Text tip;
    Text loop;
    std::int32_t select = 0;
    std::int32_t noLog = 0;
    std::optional<Position> posLab;
    Text actTxt;
    std::int32_t init = 0;
    std::int32_t changed = 0;
    Text cbkAcc;
    Text cbkFil;
    Text cbkUpd;
    Text cbkHlp;
    Text cbkPck;
    Text cbkEch;
    HandlerSlots slots;
    TextList updateList;
    Text interrupt;
    Text setState;
    TextList ifState;
    TextList ifAppState;
    TextList ifFlag;
    std::int32_t validate = 0;
    std::int32_t disabled = 0;
    std::int32_t validity = -1;
    std::int32_t graphics = 0;
    std::int32_t line = 0;
    std::int32_t obsolete = 0;
    TextList jnlReplace;
    std::int32_t jnlNewline = 0;
    ItemOwn own;
    // Root only: the program name and which start item the description asked for.
    std::string programName;
    MenuItem* companionOf = nullptr;  // detached companion (hidden field) of this item
};

// ---- the tree's arena and global references ----
// The tree's items, made in large blocks of memory taken as large pages where the system offers
// them: the built-in menu makes some thousands of items of a few kilobytes each, and their first
// touch page by page was a good part of every start. Items keep their addresses and live until the
// arena goes (a reset of the tree).
class ItemArena {
public:
    ItemArena() = default;
    ItemArena(const ItemArena&) = delete;
    ItemArena& operator=(const ItemArena&) = delete;
    ItemArena(ItemArena&& other) noexcept;
    ItemArena& operator=(ItemArena&& other) noexcept;
    ~ItemArena();
    // A new item of default values; null when the memory is not there.
    MenuItem* Make() noexcept;
    std::size_t size() const noexcept { return count_; }

private:
    void Clear() noexcept;
    std::vector<support::LargePageBlock> blocks_;
    std::size_t count_ = 0;
};

struct ItemTreeState {
    ItemArena arena;
    MenuItem* root = nullptr;
    MenuItem* mainWindow = nullptr;
    MenuItem* menuBar = nullptr;
    MenuItem* exitItem = nullptr;
    MenuItem* listRoot = nullptr;
    std::vector<std::pair<std::string, MenuItem*>> dialogs;  // registered DialogBoxes
    float charWidth = 7.0f;
    float charHeight = 21.0f;
};
ItemTreeState& ItemTree();
// Drops every item and the tree's references (tests and a new start).
void KxItemTreeReset();
// Makes the root with its MainWindow (the environment start); gives the root.
MenuItem* KxItemTreeStart();

// ---- names ----
std::string KxMenuItemTypeName(int type);
std::string KxFieldKindName(int kind);
std::string KxAttrName(int id);  // "??????" outside the message table
// The type name as the reader prints it: the field kind for an InputField.
std::string KxItemDeclName(const MenuItem* item);

// ---- creation, copies and links ----
MenuItem* KxMenuItemNew(MenuItem* parent, int type, int kind);
MenuItem* KxMenuItemNewInherit(MenuItem* parent, int type, int kind);
// Allocates a bare item in the arena (no link, common part cleared).
MenuItem* KxMenuItemAlloc(int type);
MenuItem* KxMenuItemCopy(MenuItem* item, MenuItem* newParent);
void KxMenuItemCopyTree(MenuItem* source, MenuItem* destination);
void KxMenuItemCopyBase(const MenuItem* source, MenuItem* copy);
void KxMenuItemCopyConds(const MenuItem* source, MenuItem* copy);
void KxMenuItemInit(MenuItem* item, int type);
void KxMenuItemAppend(MenuItem* parent, MenuItem* item);
void KxMenuItemUnlink(MenuItem* item);
// Puts item into the child list of where's parent in where's place; where leaves the list.
void KxMenuItemReplace(MenuItem* where, MenuItem* item);
int LegalMenuChild(int parentType, int childType);

// Named copiers.
MenuItem* AttDialogBoxCopy(MenuItem* item, MenuItem* parent);
MenuItem* DialogBoxCopy(MenuItem* item, MenuItem* parent);
MenuItem* FieldCopy(MenuItem* item, MenuItem* parent);
MenuItem* FinalBtnsCopy(MenuItem* item, MenuItem* parent);
MenuItem* LabelCopy(MenuItem* item, MenuItem* parent);
MenuItem* ListBoxCopy(MenuItem* item, MenuItem* parent);
MenuItem* MListBoxCopy(MenuItem* item, MenuItem* parent);
MenuItem* MatrixCopy(MenuItem* item, MenuItem* parent);
MenuItem* MenuButtonCopy(MenuItem* item, MenuItem* parent);
MenuItem* OptionButtonCopy(MenuItem* item, MenuItem* parent);
MenuItem* OptionMenuCopy(MenuItem* item, MenuItem* parent);
MenuItem* PFListBoxCopy(MenuItem* item, MenuItem* parent);
MenuItem* PullDownCopy(MenuItem* item, MenuItem* parent);
MenuItem* PushButtonCopy(MenuItem* item, MenuItem* parent);
MenuItem* RadioBoxCopy(MenuItem* item, MenuItem* parent);
MenuItem* RadioButtonCopy(MenuItem* item, MenuItem* parent);
MenuItem* SelectionCopy(MenuItem* item, MenuItem* parent);
MenuItem* SeparatorCopy(MenuItem* item, MenuItem* parent);
MenuItem* TextEditCopy(MenuItem* item, MenuItem* parent);

// Hook of the reader: registers a RefJump of the item copied for its copy.
using RefApplyHook = void (*)(const MenuItem* source, MenuItem* copy);
void KxSetRefApplyHook(RefApplyHook hook);
void KxRefApply(const MenuItem* source, MenuItem* copy);

// ---- attributes ----
int KxMenuItemGetAttrib(const MenuItem* item, int id, AttrValue& out);
int KxMenuItemSetAttrib(MenuItem* item, int id, const AttrValue& value);
int KxMenuItemSetAttribV(MenuItem* item, int id, double x, double y);
int KxMenuItemGetCommon(const MenuItem* item, int id, AttrValue& out);
int KxMenuItemSetCommon(MenuItem* item, int id, const AttrValue& value);
// True when the type's setter takes the id (from the acceptance table).
bool KxTypeAccepts(int type, int id);

std::int32_t KxMenuItemGetExit(const MenuItem* item);
std::int32_t KxMenuItemGetGraphics(const MenuItem* item);
MenuItem* KxMenuItemGetRefJump(const MenuItem* item);
TextList KxMenuItemGetList(const MenuItem* item);
std::int32_t KxMenuItemGetLine(const MenuItem* item);
TextList KxMenuItemGetNotFromList(const MenuItem* item);
std::int32_t KxMenuItemGetReturn(const MenuItem* item);
MenuItem* KxMenuItemGetSelected(const MenuItem* item);
std::int32_t KxMenuItemGetTransparent(const MenuItem* item);
Text KxMenuItemGetValueText(const MenuItem* item);
std::optional<Position> KxMenuItemGetPosition(const MenuItem* item, int id);

int KxMenuItemSetAction(MenuItem* item, const TextList& names);
int KxMenuItemSetBounds(MenuItem* item, const BoundsList& bounds);
int KxMenuItemSetDelete(MenuItem* item, std::int32_t flag);
int KxMenuItemSetRefJump(MenuItem* item, MenuItem* target);
int KxMenuItemSetLength(MenuItem* item, std::int32_t length);
int KxMenuItemSetReturn(MenuItem* item, std::int32_t flag);
int KxMenuItemSetSelected(MenuItem* item, MenuItem* child);
int KxMenuItemSetValueText(MenuItem* item, const std::string& text);
int KxMenuItemSetWidth(MenuItem* item, std::int32_t width);

// Set-up of a Matrix's columns and a PFListBox's entry field (first use; repeated calls do
// nothing).
void KxMatrixSetUp(MenuItem* matrix);
void KxPFListBoxSetUp(MenuItem* box);
bool RadioButtonSelectable(const MenuItem* radioButton);
// 1 when the command of the Selection is complete after the PushButton.
int SelectionDecide(const MenuItem* pushButton);

// ---- handler calls and walks ----
int KxItemChildrenCreate(MenuItem* item);
void KxItemChildrenLayout(MenuItem* item);
void KxItemChildrenHide(MenuItem* item);
void KxItemCopyValidity(MenuItem* item, const MenuItem* other);
int KxItemDefaultLabelPos(MenuItem* item);
MenuItem* KxItemDialog(MenuItem* item);
MenuItem* KxItemDialogBox(MenuItem* item);
MenuItem* KxItemSelection(MenuItem* item);
MenuItem* KxItemRoot(MenuItem* item);
MenuItem* KxItemTransparentRadio(MenuItem* item);
MenuItem* KxItemWalk(MenuItem* start, bool (*test)(MenuItem*), MenuItem* (*step)(MenuItem*));
// The first item of the tree below start (start included, depth first, children before later
// siblings of start's descendants) for which test(item, key) holds; null when none. The front end
// finds a menu entry by its command identifier and a PullDown by its pop-up this way.
MenuItem* KxItemSearch(MenuItem* start, bool (*test)(const MenuItem* item, std::uintptr_t key), std::uintptr_t key);
MenuItem* KxItemFindByIdent(MenuItem* container, std::string_view text);
void DialogBoxRegister(std::string_view name, MenuItem* dialog);
MenuItem* DialogBoxFind(std::string_view name);

// ---- positions ----
Position KxPosNew(double x, double y);
std::optional<Position> KxPosCopy(const std::optional<Position>& position);
int KxPosToPixelX(const std::optional<Position>& position);
int KxPosToPixelY(const std::optional<Position>& position);

// Front-end font metrics: border, line-height factor, character width and height.
struct FontMetrics {
    float border = 3.0f;
    float lineFactor = 0.6f;
    float charWidth = 7.0f;
    float charHeight = 21.0f;
};
FontMetrics WiFontMetrics();
// The front end hands its measured metrics over once its main window exists.
void KxSetFontMetrics(const FontMetrics& metrics);

// Error display of the menu reader and the tree's checks: a message box titled
// "Error in menu file" after the beep (standard error on this platform).
void KxMenuErrorBox(const std::string& text);

}  // namespace kalbro::ui
