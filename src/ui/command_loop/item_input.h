// Line-mode input of the items: what each item type accepts as a typed token, its default text,
// its prompt label, its alternatives, its listing ("?") and its help ("??").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/command_loop/line_mode.h"
#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// Result codes of one input step.
inline constexpr int kInputChosenSelf = 1;
inline constexpr int kInputChild = 2;
inline constexpr int kInputRefused = 3;
inline constexpr int kInputMore = 4;
inline constexpr int kInputComplete = 5;

// One input step: gives the item the command loop continues with; report gets the code. The
// token's echo may be changed to what the journal must receive.
MenuItem* KxTtyMenuItemInput(MenuItem* item, TtyToken& token, int& report);
std::optional<std::string> KxTtyDefaultText(MenuItem* item);
std::string KxTtyPromptLabel(MenuItem* item);
std::vector<std::string> KxTtyAlternatives(MenuItem* item);
void KxTtyListAlternatives(MenuItem* item, const std::string& pattern);
void KxTtyItemHelp(MenuItem* item, const std::string& pattern);
int KxTtyNewTry();

// True for the items answered by choosing one of their children.
bool KxTtyIsMenuLike(const MenuItem* item);
// The askable children that match a typed word (exact match wins); each entry is the item that
// the child stands for.
std::vector<MenuItem*> KxTtyMatchChildren(MenuItem* item, const std::string& word);
MenuItem* KxTtyFindChildByKeyword(MenuItem* item, const std::string& keyword, bool all);
std::string KxItemKeyword(const MenuItem* item);
// Appends the line-mode help of a Selection (its operations) to the pending message.
void KxSelectionHelp(MenuItem* item);

// Dialogs are answered in their line-mode order, and the keyword of an item may stand in front of
// its value: an unquoted word that is the full keyword of the item being asked (a value item, a
// RadioBox or an OptionMenu of a dialog without Select), or of one that line mode asks after it
// in the same dialog, moves the command there; the items passed keep their values. A word that
// answers the item itself (a choice of its box, an alternative of its list, ON or OFF) stays an
// answer. Gives the item the word names, or null.
MenuItem* KxTtyDialogKeywordTarget(MenuItem* item, const TtyToken& token);
// The journal form of a value given to the item: KxJnlQuoteValue's, and quoted as well when it
// would read as the keyword of the item or of one asked after it.
std::string KxTtyQuoteDialogValue(MenuItem* item, const std::string& value);

}  // namespace kalbro::ui
