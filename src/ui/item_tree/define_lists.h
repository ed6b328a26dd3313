// DefineLists: named value lists under one list root, filled by their fill callback ("+Fil"),
// the flags of their own names, and the list box part that offers them.
#pragma once

#include <string>
#include <vector>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// State block of the lists.
struct ListState {
    TextList pendingWithValues;
    TextList pendingEmpty;
    TextList flagNamesInUse;
    int dialogLayouts = 0;  // layouts of the current dialog caused by flag changes
    MenuItem* currentDialog = nullptr;
};
ListState& Lists();
void ListStateReset();

MenuItem* ListNew(MenuItem* parent);
MenuItem* ListFind(const std::string& ident);
const std::vector<std::string>* ListValues(const MenuItem* list);
int ListCount(const MenuItem* list);
// Fills each named list not yet filled (mode, item, Idents); a filled one with mode 0 and an item
// runs the item's list-changed handler instead. The pending flag notes are flushed at the end.
void ListFill(int mode, MenuItem* item, const TextList& idents);
void ListFillFlagLists();
void ListUpdateAll(int mode, MenuItem* item);
std::vector<std::string> ListConcat(const TextList& idents);
int ListTotalCount(const TextList& idents);
void ListAddUser(MenuItem* item, const TextList& idents);
void ListUsersChanged(MenuItem* list);
void ListFlushNotes();
// The flag names that IfFlag attributes use.
void ListFlagNamesAdd(const TextList& names);

// The fill flow of one list: the dispatcher's fill flow when one is installed in ListFillFlow(),
// else the stand-in, which calls the routine named by CbkFil with the ActTxt chain and "+Fil" and
// then the list's VecAiToItem. Returns the callback status (1 when no routine is registered).
using ListFillRoutine = int (*)(int mode, MenuItem* list);
ListFillRoutine& ListFillFlow();
int KxCbkFill(int mode, MenuItem* list);
// The full action text of an item: the ActTxt of the item and its ancestors, outermost first.
std::string KxItemActionText(const MenuItem* item);

// The list box part.
void ListPartInit(MenuItem* item);
void ListPartCopy(const MenuItem* source, MenuItem* copy);
int ListPartSet(MenuItem* item, int id, const AttrValue& value);
int ListPartGet(const MenuItem* item, int id, AttrValue& out);
void ListPartEnsureFilled(MenuItem* item);
int ListPartReload(MenuItem* item);
void MaskFieldIdent(MenuItem* item);
void MaskAiToItem(MenuItem* item);
void MaskItemToAi(MenuItem* item);
bool MaskAccepts(const MenuItem* item, const std::string& alternative);

}  // namespace kalbro::ui
