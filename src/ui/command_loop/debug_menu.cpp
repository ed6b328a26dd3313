/*
 * Carries a pick in the graphics area to the item that waits for it, and serves the Debug and Help
 * menus. A pick enters at KxGraPointPicked, which stores it in the shared PickState; KxCbkPick
 * puts those values in the exchange buffer, runs the pick routine and reads the hits back, and the
 * first hit goes into the armed item. The armed item is held in the journal state, so focus
 * changes and closing dialogs act there. The debug routines read and set the Debug() switches, and
 * KxDebugMenuFind has to run before KxDebugVisCbk can do anything.
 */
#include "ui/command_loop/debug_menu.h"

#include <cctype>
#include <cstring>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/debug_settings.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/line_input/field_checks.h"
#include "ui/line_input/help.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/journal.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"
#include "ui/session/environment_state.h"
#include "ui/command_loop/program_entry.h"

namespace kalbro::ui {

PickState& Pick() {
    static PickState state;
    return state;
}

// This clears debugMenu along with the pick, so KxDebugVisCbk answers status 1 until
// KxDebugMenuFind has run again.
void PickReset() {
    Pick() = PickState{};
    KxPickSetItem(nullptr, 0);
}

MenuItem* PickArmed() { return Journal().pickItem; }

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for letters outside ASCII.
std::string Upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// The position of a text in these tables is the value of its switch, so "All" is 2 as a trace
// level but 3 as a dump switch. Reordering a table changes what the stored switches mean.
const char* const kTraceTexts[3] = {"Off", "Error", "All"};
const char* const kDumpTexts[4] = {"Off", "From KovaXi", "To KovaXi", "All"};

int IndexOf(const std::string& text, const char* const* table, int count) {
    for (int i = 0; i < count; ++i)
        if (text == table[i]) return i;
    return -1;
}

}  // namespace

// Gives 1 when every key went in. A failed put turns the result to 0, but the remaining keys are
// still put. With nothing armed the buffer is left alone and the 0 makes KxCbkPick give up.
int KxPickPutKeys() {
    PickState& p = Pick();
    MenuItem* armed = PickArmed();
    if (armed == nullptr) return 0;
    int ok = 1;
    auto put = [&](int status) {
        if (status != 0) ok = 0;
    };
    put(KxAiPutTxt("PickIdent", armed->ident.empty() ? BfText{} : BfText{armed->ident[0]}));
    put(KxAiPutInt("PickWindow", p.window));
    // Button codes other than 2 and 3 go out as "Left", and keyboard codes other than 2 and 3 as
    // "None".
    put(KxAiPutTxt("PickButton", std::string(p.button == 2 ? "Middle" : p.button == 3 ? "Right" : "Left")));
    put(KxAiPutTxt("PickKeyboard", std::string(p.keyboard == 2 ? "Shift" : p.keyboard == 3 ? "Ctrl" : "None")));
    put(KxAiPutInt("PickX", p.x));
    put(KxAiPutInt("PickY", p.y));
    put(KxAiPutTxt("PickMode", std::string(Journal().pickMode == 1 ? "Line" : "Graphics")));
    return ok;
}

// A routine that leaves no "PickHitValue" has not failed: the result is 1 with an empty list, on
// which KxGraPointPicked stops. An error while reading the values gives 0. Both lists are emptied
// first so that the hits of an earlier pick cannot be taken for new ones.
int KxPickGetHits() {
    PickState& p = Pick();
    p.hitValues.clear();
    p.hitDescriptions.clear();
    if (PickArmed() == nullptr) return 0;
    int status = 0;
    if (KxAiExists("PickHitValue") != 0) {
        int count = 0;
        p.hitValues = KxAiGetVecAsText("PickHitValue", kFieldText, &count, status);
        if (status != 0) {
            p.hitValues.clear();
            return 0;
        }
    }
    if (KxAiExists("PickHitDesc") != 0) {
        int count = 0;
        p.hitDescriptions = KxAiGetVecAsText("PickHitDesc", kFieldText, &count, status);
        // Descriptions are used by the index of their value, so they are kept only when the counts
        // agree: 3 values with 2 descriptions leave the 3 values and no description.
        if (status != 0 || p.hitDescriptions.size() != p.hitValues.size()) p.hitDescriptions.clear();
    }
    return 1;
}

// Walks from the item to the end, then from the start of its dialog up to the item, and never
// gives the item itself. With pickable items A, B and C in walk order, B leads to C, and C leads
// round to A.
MenuItem* KxFirstPickable(MenuItem* item) {
    if (item == nullptr) return nullptr;
    for (MenuItem* i = KxDialogWalkNext(item); i != nullptr && i != item; i = KxDialogWalkNext(i))
        if (i->cbkPck && KxItemIsSelectable(i)) return i;
    MenuItem* dialog = KxItemDialogBox(item);
    for (MenuItem* i = dialog != nullptr ? KxDialogWalkNext(dialog) : nullptr; i != nullptr && i != item;
         i = KxDialogWalkNext(i))
        if (i->cbkPck && KxItemIsSelectable(i)) return i;
    return nullptr;
}

void DialogBoxPickFocus(MenuItem* focused) {
    MenuItem* dialog = focused != nullptr ? KxItemDialogBox(focused) : nullptr;
    if (dialog == nullptr) return;
    // The reference makes the assignments below change the dialog's own field. A pick item that
    // can no longer be selected is therefore dropped even when no other is found and the function
    // returns early.
    MenuItem*& pick = dialog->own.pickItem;
    if (pick != nullptr && !KxItemIsSelectable(pick)) pick = nullptr;
    MenuItem* nearest = focused->cbkPck && KxItemIsSelectable(focused) ? focused : KxFirstPickable(focused);
    if (nearest == nullptr) return;
    pick = nearest;
    KxPickSetItem(nearest, 0);
}

void DialogBoxPickClosed(MenuItem* dialog) {
    if (dialog == nullptr) return;
    JournalState& j = Journal();
    if (j.pickItem != nullptr && KxItemDialogBox(j.pickItem) == dialog) j.pickItem = nullptr;
    if (j.dialogPickItem != nullptr && KxItemDialogBox(j.dialogPickItem) == dialog) j.dialogPickItem = nullptr;
}

int KxCbkPick(int fromCode, MenuItem* item) {
    (void)fromCode;
    DispatchState& d = Dispatch();
    if (item == nullptr || d.callRunning != 0) return 1;
    AICLRB();
    KxAiPrepare(CallbackContext{});
    // The cancel mark is cleared when it is seen, so it stops one pick and not the next one.
    if (KxPickPutKeys() == 0 || d.pickCancel != 0) {
        d.pickCancel = 0;
        return 1;
    }
    Text routine = item->cbkPck ? item->cbkPck : Text{std::string(kReservedPickRoutine)};
    int status = KxCbkCall(routine, KxCbkActionTxt(item, kFlowPick));
    if (status == -1) KxTerminate(0);
    // The routine's instructions are applied before its status is looked at, so they take effect
    // even when the pick ends with status 1.
    KxAiApplyInstructions(CallbackContext{});
    if (status == 1) return 1;
    return KxPickGetHits() != 0 ? status : 1;
}

void KxGraPointPicked(int window, int x, int y, int button, int keyboard) {
    PickState& p = Pick();
    MenuItem* armed = PickArmed();
    if (armed == nullptr || window == 0) return;
    // The pick is stored before KxCbkPick runs because KxPickPutKeys reads these fields.
    p.window = window;
    p.x = x;
    p.y = y;
    p.button = button;
    p.keyboard = keyboard;
    // A status other than 0 ends the pick with the item unchanged; this includes the 1 given while
    // another callback is running.
    if (KxCbkPick(0, armed) != 0) return;
    if (p.hitValues.empty()) return;
    std::string shown =
        !p.hitDescriptions.empty() && !p.hitDescriptions[0].empty() ? p.hitDescriptions[0] : p.hitValues[0];
    KxMsgAppend("Picked: " + shown);
    KxMsgShowLines(kMsgInformation);
    if (armed->type == kInputField) {
        FieldSetFromPick(armed, p.hitValues[0]);
    } else if (armed->type == kListBox) {
        ListBoxSetFromPick(armed, p.hitValues[0]);
    } else {
        KxMsgAppend("Node of type " + KxMenuItemTypeName(armed->type) +
                    " has been armed ,for pick, but not implemented in KxGraPointPicked\n");
        KxMsgShowLines(kMsgError);
        return;
    }
    // The next pickable item is armed so that a row of picks can answer several fields in turn.
    // When there is none, the same item stays armed.
    MenuItem* next = KxFirstPickable(armed);
    if (next != nullptr) KxPickSetItem(next, Journal().pickMode);
}

void KxDebugRegister() {
    KxCbkInstall(support::CallbackCText(&KxDebugVisCbk), "KxDebugVisCbk", 2);
    KxCbkInstall(support::CallbackCText(&KxDebugCbkCbk), "KxDebugCbkCbk", 2);
}

// The first entry labelled "Debug", in upper or lower case, decides: if it is not a pull-down, the
// search ends with no menu remembered.
void KxDebugMenuFind(MenuItem* menuBar) {
    Pick().debugMenu = nullptr;
    for (MenuItem* c = menuBar != nullptr ? menuBar->child : nullptr; c != nullptr; c = c->next) {
        if (c->label.empty() || Upper(c->label[0]) != "DEBUG") continue;
        if (c->type == kPullDown) Pick().debugMenu = c;
        return;
    }
}

// Status 1 stands for both an unknown action and a menu that was not found; it turns to 0 once the
// obsolete mark has been set or cleared.
void KxDebugVisCbk(char* actionText, int& status) {
    MenuItem* menu = Pick().debugMenu;
    std::string action = actionText != nullptr ? actionText : "";
    status = 1;
    if (menu == nullptr) return;
    if (action == "Dbg+Vis+Acc") {
        menu->obsolete = 0;
        status = 0;
    } else if (action == "Dbg+Hid+Acc") {
        menu->obsolete = 1;
        status = 0;
    }
}

// The Upd action puts the present switches out as texts, and the Acc action reads the texts back
// and reports each switch that changed. A key that cannot be put or read gives a message but
// leaves the status at 0; a null or unknown action gives 1.
void KxDebugCbkCbk(char* actionText, int& status) {
    DebugSettings& d = Debug();
    status = 0;
    if (actionText == nullptr) {
        KxMsgAppend("KxDebugCbkCbk called with NULL Action text\n");
        KxMsgShowLines(kMsgError);
        status = 1;
        return;
    }
    std::string action = actionText;
    if (action == "Dbg+Cbk+Upd") {
        if (KxAiPutTxt("Header", std::string(kTraceTexts[d.callbackTraceLevel])) != 0) {
            KxMsgAppend("Cannot set default Header value\n");
            KxMsgShowLines(kMsgWarning);
        }
        if (KxAiPutTxt("XSPr", std::string(kTraceTexts[d.xsPrintSwitch])) != 0) {
            KxMsgAppend("Cannot set default XS print switch\n");
            KxMsgShowLines(kMsgWarning);
        }
        if (KxAiPutTxt("Buffer", std::string(kDumpTexts[d.bufferDumpSwitch])) != 0) {
            KxMsgAppend("Cannot set default data buffer dump switch\n");
            KxMsgShowLines(kMsgWarning);
        }
        return;
    }
    if (action == "Dbg+Cbk+Acc") {
        auto read = [](const char* key, std::string& out) {
            BfText t;
            if (KxAiGetTxt(key, t) != 0 || !t) return false;
            out = *t;
            return true;
        };
        std::string text;
        if (read("Header", text)) {
            int v = IndexOf(text, kTraceTexts, 3);
            // A text outside the table leaves the trace level as it is, unlike the two switches
            // below, where it counts as 0, "Off".
            if (v >= 0 && v != d.callbackTraceLevel) {
                d.callbackTraceLevel = v;
                KxMsgAppend("Setting Callback Header Debug option to: " + text);
                KxMsgShowLines(kMsgInformation);
            }
        } else {
            KxMsgAppend("Cannot get Header value");
            KxMsgShowLines(kMsgError);
        }
        if (read("XSPr", text)) {
            int v = IndexOf(text, kTraceTexts, 3);
            if (v < 0) v = 0;
            if (v != d.xsPrintSwitch) {
                d.xsPrintSwitch = v;
                KxMsgAppend("Setting XS print switch to: " + text);
                KxMsgShowLines(kMsgInformation);
            }
        } else {
            KxMsgAppend("Cannot get XS print switch");
            KxMsgShowLines(kMsgError);
        }
        if (read("Buffer", text)) {
            int v = IndexOf(text, kDumpTexts, 4);
            if (v < 0) v = 0;
            if (v != d.bufferDumpSwitch) {
                d.bufferDumpSwitch = v;
                KxMsgAppend("Setting data buffer dump switch to: " + text);
                KxMsgShowLines(kMsgInformation);
            }
        } else {
            KxMsgAppend("Cannot get data buffer dump switch");
            KxMsgShowLines(kMsgError);
        }
        return;
    }
    KxMsgAppend("KxDebugCbkCbk called with illegal Action: " + action + "\n");
    KxMsgShowLines(kMsgError);
    status = 1;
}

// ---------------------------------------------------------------- the Help menu

void HelpOverAllCbk(char* actionText, int& status) {
    (void)actionText;
    status = 0;
    MenuItem* root = Environment().root;
    if (root == nullptr) return;
    // The root's help block is shown; its "no more help" mark does not end anything here.
    if (!root->helpKey.empty()) KxHelpShow(HelpMode::Line, root->helpKey);
}

void KxHelpMenu(MenuItem* root) {
    MenuItem* menuBar = Environment().menuBar;
    if (root == nullptr || menuBar == nullptr) return;
    MenuItem* help = nullptr;
    for (MenuItem* c = menuBar->child; c != nullptr; c = c->next) {
        if (c->label.empty() || Upper(c->label[0]) != "HELP") continue;
        // An entry labelled "Help" that is not a pull-down is left as it stands, and no Help menu
        // is built.
        if (c->type != kPullDown) return;
        help = c;
        break;
    }
    if (help == nullptr) {
        help = KxMenuItemNew(menuBar, kPullDown, 0);
        if (help == nullptr) return;
        help->label = {"Help"};
        help->actTxt = std::string("Hlp");
    }
    auto entry = [](MenuItem* parent, const char* label, const char* act, support::CallbackCText routine,
                    const char* name) {
        MenuItem* b = KxMenuItemNew(parent, kMenuButton, 0);
        if (b == nullptr) return b;
        b->label = {label};
        b->actTxt = std::string(act);
        b->noLog = 1;
        if (name != nullptr) {
            // The routine is installed under the same name that goes into cbkAcc, which is how the
            // button refers to it.
            KxCbkInstall(routine, name, 2);
            b->cbkAcc = std::string(name);
        }
        return b;
    };
    auto sub = [](MenuItem* parent, const char* label, const char* act, const char* prompt) {
        MenuItem* p = KxMenuItemNew(parent, kPullDown, 0);
        if (p == nullptr) return p;
        p->label = {label};
        p->actTxt = std::string(act);
        p->prompt = {prompt};
        p->noLog = 1;
        return p;
    };
    entry(help, "About Help", "+Abo", &HelpAboutCbk, "HelpAboutCbk");
    bool overall = (!root->helpKey.empty() && KxHelpOpen("") == 2) || root->cbkHlp.has_value();
    if (overall) entry(help, "Overall", "+Ove", &HelpOverAllCbk, "HelpOverAllCbk");
    entry(help, "Command Input File", "+CIF", &HelpCIFCbk, "HelpCIFCbk");
    MenuItem* line = sub(help, "Line Mode", "+Lin", "Line Mode Help");
    entry(line, "Commands", "+Com", &HelpLineCommCbk, "HelpLineCommCbk");
    entry(line, "Defaults", "+Def", &HelpLineDefCbk, "HelpLineDefCbk");
    entry(line, "Selecting", "+Sel", &HelpLineSelCbk, "HelpLineSelCbk");
    entry(line, "Other facilities", "+Oth", &HelpLineOtherCbk, "HelpLineOtherCbk");
    if (Upper(root->programName) != "STATUS") {
        MenuItem* prog = sub(help, "Programming Mode", "+Pro", "Programming Mode Help");
        entry(prog, "Overview", "+Ove", &HelpProgOverCbk, "HelpProgOverCbk");
        entry(prog, "Expressions", "+Exp", &HelpProgExprCbk, "HelpProgExprCbk");
        entry(prog, "Built In", "+Blt", &HelpProgBuiltinCbk, "HelpProgBuiltinCbk");
        entry(prog, "Variables", "+Var", &HelpProgVarCbk, "HelpProgVarCbk");
    }
}

}  // namespace kalbro::ui
