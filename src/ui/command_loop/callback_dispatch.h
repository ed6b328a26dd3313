// Callback dispatch: the action text of an item, the call of a registered routine with its
// trace, the accept, update, help and pick flows around the call, the activation of an item, and
// the logging of an accepted command as a line-mode command.
#pragma once

#include <string>
#include <vector>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

inline constexpr int kFlowHelp = 0;
inline constexpr int kFlowAccept = 1;
inline constexpr int kFlowUpdate = 2;
inline constexpr int kFlowFill = 3;
inline constexpr int kFlowPick = 4;

struct DispatchState {
    int callRunning = 0;
    int completeCommand = 0;
    int stayInDialog = 0;
    int pickCancel = 0;
    int updateHasRun = 0;
    // Set when the last status 1 is one that keeps the run going (a refused accept while a
    // line-mode command is unfinished, a cancelled pick, a fill error).
    int softFailure = 0;
    // Set with softFailure when it came from a list fill: the command cannot be completed.
    int fillFailure = 0;
    // Pending list help: the alternatives that match a typed text, put as "HelpItemList".
    std::vector<std::string> helpItemList;
    bool hasHelpItemList = false;
    // Set by the dialog widgets when a field's value failed its check: the next accept stops
    // without calling its routine and clears it. The read handlers show the errors they find
    // while error reporting is on.
    int invalidInput = 0;
    int reportErrors = 0;
};
DispatchState& Dispatch();
void DispatchReset();

// Calls fn for every item of a dialog, depth first, leaving out the dialogs nested in it and
// their items.
template <typename Fn>
void WalkDialogItems(MenuItem* dialog, Fn&& fn) {
    for (MenuItem* c = dialog->child; c != nullptr; c = c->next) {
        if (c->type == kDialogBox || c->type == kAttDialogBox) continue;
        fn(c);
        WalkDialogItems(c, fn);
    }
}

std::string KxCbkActionTxt(const MenuItem* item, int flow);
int KxCbkCall(const Text& routine, const std::string& actionText);
// Applies the instructions the last routine left in the exchange buffer (application states and
// flags against the lists held before the call, the journal switch), as after any callback.
void KxCbkApplyInstructions(MenuItem* item, const TextList& statesBefore, const TextList& flagsBefore);
int KxCbkAccept(int fromCode, MenuItem* item);
int KxCbkUpdate(int fromCode, MenuItem* item);
int KxCbkUpdateAndFill(int fromCode, MenuItem* item);
int KxCbkFillFlow(int fromCode, MenuItem* item);
int KxCbkHelp(int fromCode, MenuItem* item);
// Help of a list item with the alternatives that match the typed text (wildcard or abbreviation).
int KxCbkHelpMatching(MenuItem* item, const std::string& typed, int fieldType,
                      const std::vector<std::string>& alternatives);
int KxItemActivate(int fromCode, MenuItem* item);
void KxJnlLogItem(MenuItem* item, int flush);

}  // namespace kalbro::ui
