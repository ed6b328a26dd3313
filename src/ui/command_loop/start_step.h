// The journal and database start step: the start dialog built under the start item (the root),
// the file name and status that the journal needs, the attributes of the start item, and the
// line-mode run of the dialog.
#pragma once

#include <string>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

struct StartStepState {
    MenuItem* startItem = nullptr;
    int kind = 1;  // 1 database, 0 journal
    MenuItem* dialog = nullptr;
    MenuItem* heading = nullptr;
    MenuItem* prefix = nullptr;
    MenuItem* name = nullptr;
    MenuItem* device = nullptr;
    MenuItem* status = nullptr;
    MenuItem* buttons = nullptr;
    MenuItem* ok = nullptr;
    MenuItem* cancel = nullptr;
    bool fromCommandLine = false;
    bool active = false;
    bool upperCase = false;
    bool accepted = false;  // the OK button's accept ran with status 0
};
StartStepState& StartStep();
void StartStepReset();

// Length of the Prefix and Name fields (the longest file name).
inline constexpr int kStartNameLength = 255;

// Builds the start dialog as the next child of the start item; kind 1 database, 0 journal.
// Gives the dialog.
MenuItem* KxJnlDbsBuildDialog(MenuItem* startItem, int kind);
// Attribute setter of the QuelmDbs / QuelmJnl start item: 1 taken, 0 refused. The attributes go
// to the start dialog built last (the item argument is the reader's current item).
int KxJnlDbsSetAttrib(MenuItem* item, int id, const AttrValue& value);
int KxJnlDbsExists();
std::string KxJnlDbsFilename(MenuItem* item);
std::string KxJnlDbsExtension();
std::string KxJnlDbsStatus(MenuItem* item);
void KxJnlDbsSetStatus(const Text& status);
// Line-mode start step: -1 without a start dialog, 1 completed, 0 not completed.
int KxTtyJnlDbsRun();

}  // namespace kalbro::ui
