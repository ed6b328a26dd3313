// The menu description reader: turns a description (the built-in text, or the file named by
// MENUFILE with its include files) into the item tree below the MainWindow.
//
// Any error in the description ends the program with status 1 after the "Error in menu file"
// box, whose text names the line and the file ("Error near line N in FILE", then one
// "Included at line L in FILE" per enclosing file).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// Value kinds of an attribute value handed to KxAttrSet.
inline constexpr int kValText = 0;
inline constexpr int kValList = 1;
inline constexpr int kValInt = 2;
inline constexpr int kValPos = 3;
inline constexpr int kValDouble = 4;
inline constexpr int kValBounds = 5;
inline constexpr int kValRoutine = 6;  // also a flag, with no value

struct AttrSetValue {
    int id = 0;
    int kind = kValRoutine;
    AttrValue value;  // std::monostate for a flag
    bool hasValue = false;
};
// The type that stores the value with the reference read last.
inline constexpr int kRefType = -99;

// Reads the MENUFILE (or the built-in text when it is not given or cannot be opened) and gives
// the MenuBar.
MenuItem* KxReadMenuDescription(MenuItem* mainWindow);
// Reads one description file / text (the built-in when lines is used).
MenuItem* KxReadMenuFile(MenuItem* mainWindow, const std::string& path);
MenuItem* KxReadMenuLines(MenuItem* mainWindow, const std::vector<std::string>& lines);
// The same for lines held by the caller, read where they are.
MenuItem* KxReadMenuViews(MenuItem* mainWindow, std::span<const std::string_view> lines);
// The built-in description text, line by line.
const std::vector<std::string>& KxBuiltInDescription();

int KxAttrSet(const AttrSetValue& value, int type, MenuItem* item);

int KxDescVarDefine(std::string_view name, double value);
void KxDescVarSet(int index, double value);
int KxDescVarFind(std::string_view name);
double KxDescVarValue(int index);
// Forgets the variables (the table is set up again with the predefined ones at its next use).
void KxDescVarReset();

// The keyword table, sorted by byte value; KxKeywordFind gives the index or -1.
inline constexpr int kKeywordCount = 88;
const std::array<const char*, kKeywordCount>& KxDescKeywords();
int KxKeywordFind(std::string_view word);
// The attribute id of an attribute keyword, -1 for other keywords; the kind it expects.
int KxKeywordAttrId(std::string_view keyword);
int KxKeywordAttrKind(std::string_view keyword);  // 0 text 1 list 2 int 3 pos 5 bounds 6 routine 7 flag

// Start-item builder (stand-in of the journal and database start step): a DialogBox under the
// root, the second child after the MainWindow; the root records the kind (1 database, 0 journal).
MenuItem* KxJnlDbsCreate(MenuItem* root, int kind);
int KxSetQuelmJnlDbsAttrib(MenuItem* item, int id, const AttrValue& value);

// What the start step and the built-in command tree supply: the reader calls these when they
// are set and its own stand-ins (the minimal built-in text, the start DialogBox above and its
// four attributes) when they are not.
struct MenuReaderHooks {
    const std::vector<std::string>& (*builtInText)() = nullptr;
    // The built-in text as views of lines the program holds; taken before builtInText.
    std::span<const std::string_view> (*builtInLines)() = nullptr;
    MenuItem* (*startItemBuilder)(MenuItem* root, int kind) = nullptr;
    int (*startItemAttrib)(MenuItem* item, int id, const AttrValue& value) = nullptr;
};
MenuReaderHooks& KxMenuReaderHooks();

// A text dump of the tree below item (type, labels, Ident, ActTxt, callbacks, conditions and
// own fields), one item a line, indented by depth.
std::string KxMenuTreeDump(const MenuItem* item);

}  // namespace kalbro::ui
