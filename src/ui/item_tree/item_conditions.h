// The condition state (current state, application states, flags), the tests of items against
// it, the walks through dialogs and menus, and the rules of what line mode asks next.
#pragma once

#include <string>
#include <string_view>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// State block of the conditions.
struct ConditionState {
    // Unset or "None" lets every state condition pass.
    Text currentState;
    // Names that are set now; the comparison is case-sensitive, unlike that of currentState.
    TextList appStates;
    TextList flags;
    // Names that the conditions of the menu mention, set or not. KxCollectConds fills them, and
    // they decide whether a change needs a new layout.
    TextList menuStates, menuAppStates, menuFlags;
    // The same for the toolbars in the main window.
    TextList toolStates, toolAppStates, toolFlags;
    // Nonzero lets obsolete items be active, though not selectable.
    int showObsolete = 0;
    // Counts requests for a redraw; nothing is drawn by raising it.
    int toolbarRedraws = 0;
    // 0 is for line mode, 1 for work outside it, 2 for both.
    int helpMode = 2;
    bool lineMode = true;
};
ConditionState& Conditions();
void ConditionStateReset();

bool KxItemStateOk(const MenuItem* item);
bool KxItemAppStateOk(const MenuItem* item);
bool KxItemFlagOk(const MenuItem* item);
bool KxItemIsActive(const MenuItem* item);
bool KxItemIsEnabled(const MenuItem* item);
bool KxItemIsSelectable(const MenuItem* item);
bool KxItemReachable(MenuItem* item);

void KxSetAppStates(int count, const TextList& names, int relayout);
void KxClrAppStates(int count, const TextList& names, int relayout);
void KxSetAppFlags(int count, const TextList& names, int relayout);
void KxClrAppFlags(int count, const TextList& names, int relayout);
void KxSetState(std::string_view name, int relayout);
void KxCollectConds();
bool KxHelpModeOk();

MenuItem* KxItemFirstActive(MenuItem* item);
MenuItem* KxItemNextActiveSibling(MenuItem* item);
MenuItem* KxDialogWalkNext(MenuItem* item);
MenuItem* KxDialogWalkNextActive(MenuItem* item);
MenuItem* KxMenuWalkNext(MenuItem* item);
bool KxItemIsAncestor(const MenuItem* item, const MenuItem* other);
bool KxItemInSelection(MenuItem* item);

std::string KxLabelKeyword(int upper, std::string_view label);
bool KxTtyIsAskable(MenuItem* item);
MenuItem* KxTtyFirstAskable(MenuItem* item);
// May return the item itself when its select flag is set, so a caller must not take a result for
// progress.
MenuItem* KxTtyNextItem(MenuItem* item);
std::string KxItemLabelText(const MenuItem* item);
bool KxIsAcceptButton(MenuItem* item);
bool KxIsReturnButton(MenuItem* item);
bool KxIsJumpButton(MenuItem* item);
MenuItem* KxDialogFirstJump(MenuItem* item);
MenuItem* KxDialogFirstReturn(MenuItem* item);
MenuItem* KxDialogShortestAccept(MenuItem* item);

}  // namespace kalbro::ui
