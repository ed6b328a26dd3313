#include "ui/command_loop/callback_dispatch.h"

#include "support/messages/print_unit.h"
#include "support/string_utilities.h"

#include <algorithm>
#include <cstdio>

#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/debug_settings.h"
#include "ui/item_tree/define_lists.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/line_input/help.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/item_input.h"
#include "ui/command_loop/journal.h"
#include "ui/command_loop/line_mode.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"
#include "ui/session/environment_state.h"
#include "ui/command_loop/program_entry.h"
#include "ui/command_loop/start_step.h"

namespace kalbro::ui {

DispatchState& Dispatch() {
    static DispatchState state;
    return state;
}

void DispatchReset() { Dispatch() = DispatchState{}; }

namespace {

// The exit status when a routine asks to end the program: a failure while the start dialog
// runs (in line mode or in its window), else the end the routine asked for.
int EndStatus() {
    const bool starting = StartStepRunning() || StartStep().active;
    return Environment().initialised != 0 && !starting ? 0 : 1;
}

bool IsDialog(const MenuItem* item) {
    return item != nullptr && (item->type == kDialogBox || item->type == kAttDialogBox);
}

MenuItem* EnclosingDialog(MenuItem* item) {
    for (MenuItem* p = item; p != nullptr; p = p->parent)
        if (IsDialog(p)) return p;
    return nullptr;
}

bool IsValueType(int type) {
    switch (type) {
        case kInputField:
        case kListBox:
        case kMListBox:
        case kMatrix:
        case kPFListBox:
        case kRadioBox:
        case kOptionMenu:
        case kToggleButton:
        case kTextEdit:
        case kLabel:
            return true;
        default:
            return false;
    }
}

template <typename Fn>
void ForTransferDialogs(MenuItem* item, Fn&& fn) {
    for (MenuItem* d = EnclosingDialog(item); d != nullptr; d = EnclosingDialog(d->parent)) {
        fn(d);
        WalkDialogItems(d, fn);
        if (d->type == kDialogBox) break;
    }
}

void DumpBuffer(int when) {
    // when: 1 after the values went to the exchange buffer, 2 after they came back.
    int sw = Debug().bufferDumpSwitch;
    if (sw == 3 || sw == when) {
        std::fflush(stdout);
        KxAiSelect();
        BfBufWrite(nullptr);
        std::fflush(stdout);
    }
}

void ToExchangeBuffer(MenuItem* item) {
    ForTransferDialogs(item, [](MenuItem* i) {
        if (!i->ident.empty() && i->slots.itemToAi != nullptr) i->slots.itemToAi(i);
    });
    DumpBuffer(1);
}

void FromExchangeBuffer(MenuItem* item) {
    ForTransferDialogs(item, [](MenuItem* i) {
        if (i->ident.empty() || !IsValueType(i->type)) return;
        if (!KxItemIsActive(i)) return;
        if (i->validate != 0 && i->validity != -1) return;
        if (i->appDef != 1) return;
        if (i->slots.aiToItem != nullptr) i->slots.aiToItem(i);
    });
    DumpBuffer(2);
}

CallbackContext ContextOf(MenuItem* item) {
    CallbackContext context;
    if (item != nullptr && item->type == kSelection) {
        context.selectionItem = true;
        context.selectionHasSelected = item->own.executed != 0;
    }
    if (Dispatch().hasHelpItemList) {
        context.hasHelpItemList = true;
        context.helpItemList = Dispatch().helpItemList;
    }
    return context;
}

void SetOwner(MenuItem* item) {
    (void)item;
    KxMsgSetBox(MsgBox::Unowned());
}

void Prepare(MenuItem* item) {
    AICLRB();
    KxAiPrepare(ContextOf(item));
}

// Applies the instructions that the last callback left: states, flags, journal keys.
void ApplyInstructions(MenuItem* item, const TextList& statesBefore, const TextList& flagsBefore) {
    KxAiApplyInstructions(ContextOf(item));
    InstructionRecord& r = Instructions();
    auto diff = [](const TextList& a, const TextList& b) {
        TextList out;
        for (const std::string& s : a)
            if (std::find(b.begin(), b.end(), s) == b.end()) out.push_back(s);
        return out;
    };
    if (r.statesChanged) {
        TextList added = diff(r.appStates, statesBefore);
        TextList removed = diff(statesBefore, r.appStates);
        if (!added.empty()) KxSetAppStates(static_cast<int>(added.size()), added, 1);
        if (!removed.empty()) KxClrAppStates(static_cast<int>(removed.size()), removed, 1);
    }
    if (r.flagsChanged) {
        TextList added = diff(r.appFlags, flagsBefore);
        TextList removed = diff(flagsBefore, r.appFlags);
        if (!added.empty()) KxSetAppFlags(static_cast<int>(added.size()), added, 1);
        if (!removed.empty()) KxClrAppFlags(static_cast<int>(removed.size()), removed, 1);
    }
    if (r.journalFileName) {
        KxJnlOpenPath(*r.journalFileName, r.journalOverwrite);
        r.journalFileName.reset();
    }
}

// Calls the routine and applies its instructions; gives the status.
int CallAndApply(MenuItem* item, const Text& routine, const std::string& action) {
    const TextList statesBefore = Instructions().appStates;
    const TextList flagsBefore = Instructions().appFlags;
    int status = KxCbkCall(routine, action);
    // What a routine answers is its own: a refusal inside it does not make its failure a soft one.
    Dispatch().softFailure = 0;
    ApplyInstructions(item, statesBefore, flagsBefore);
    return status;
}

bool TextReplaceActive() { return Instructions().journalTextReplace.has_value(); }

void LogTextReplace() {
    InstructionRecord& r = Instructions();
    if (!r.journalTextReplace) return;
    std::string text = *r.journalTextReplace;
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    KxJnlStoreToken(kJnlCommandStart, std::string("#"), nullptr);
    KxJnlStoreToken(kJnlValue, text, nullptr);
    KxJnlFlush(0, 1);
    r.journalTextReplace.reset();
}

void RefillLists(MenuItem* item) { ListUpdateAll(1, item); }

}  // namespace

std::string KxCbkActionTxt(const MenuItem* item, int flow) {
    std::vector<const MenuItem*> chain;
    for (const MenuItem* p = item; p != nullptr; p = p->parent) chain.push_back(p);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->actTxt) text += *(*it)->actTxt;
    switch (flow) {
        case kFlowHelp:
            return text + "+Hlp";
        case kFlowAccept:
            return text + "+Acc";
        case kFlowUpdate:
            return text + "+Upd";
        case kFlowFill:
            return text + "+Fil";
        case kFlowPick:
            return text + "+Pck";
        default:
            KxMsgAppend("KxCbkActionTxt called with unknown callback type");
            KxMsgShowLines(kMsgError);
            return text;
    }
}

int KxCbkCall(const Text& routine, const std::string& actionText) {
    const int level = Debug().callbackTraceLevel;
    const std::string name = routine.value_or("");
    if (level == 2 && routine) {
        KxMsgAppend("Calling: " + name + "(" + actionText + ")");
        KxMsgShowLines(kMsgInformation);
    }
    std::vector<char> buffer(actionText.begin(), actionText.end());
    buffer.push_back('\0');
    int status = 0;
    Dispatch().callRunning = 1;
    int missing = routine ? KxCbkCallRoutine(name.c_str(), buffer.data(), status) : 1;
    Dispatch().callRunning = 0;
    // The print file holds every line of the command once it ends.
    support::PrintFlush();
    if (missing != 0 &&
        std::holds_alternative<std::monostate>(routine ? KxCbkFindRoutine(name.c_str()) : CallbackRoutine{})) {
        if (routine)
            KxMsgAppend("Unknown: " + name + "(" + actionText + "). Not installed.");
        else
            KxMsgAppend("Unknown: (NULL)(" + actionText + "). Not installed.");
        KxMsgShowLines(kMsgWarning);
        return 0;
    }
    if (missing != 0) status = 1;
    if (level >= 1 && status != 0) {
        KxMsgAppend("Call of: " + name + "(" + actionText + ") returned status = " + std::to_string(status));
        KxMsgShowLines(kMsgError);
    }
    return status;
}

void KxCbkApplyInstructions(MenuItem* item, const TextList& statesBefore, const TextList& flagsBefore) {
    ApplyInstructions(item, statesBefore, flagsBefore);
}

int KxCbkAccept(int fromCode, MenuItem* item) {
    DispatchState& d = Dispatch();
    d.softFailure = 0;
    SetOwner(item);
    int status = 0;
    if (item->cbkAcc) {
        // A dialog field that failed its check keeps the routine from running, once.
        if (d.invalidInput != 0) {
            d.invalidInput = 0;
            return 1;
        }
        Prepare(item);
        ToExchangeBuffer(item);
        if (d.pickCancel != 0) {
            d.pickCancel = 0;
            d.softFailure = 1;
            return 1;
        }
        if (d.completeCommand != 0 && !TextReplaceActive()) {
            if (KxMenuItemGetExit(item) == 1) KxTerminatePending(0);
            if (fromCode == 0 && KxJnlHasTokens() != 0) {
                KxMsgAppend("Complete linemode command first.");
                KxMsgShowLines(kMsgError);
                d.stayInDialog = 1;
                d.softFailure = 1;
                return 1;
            }
        }
        status = CallAndApply(item, item->cbkAcc, KxCbkActionTxt(item, kFlowAccept));
        if (status == 1) return 1;
        if (status == -1) KxTerminate(EndStatus());
        if (status == 0 && item == StartStep().ok) StartStep().accepted = true;
        if (KxMenuItemGetExit(item) != 0 && status == 0) {
            if (KxJnlHasTokens() != 0) KxJnlFlush(0, 1);
            KxTerminate(0);
        }
    }
    std::optional<std::string> next;
    std::optional<std::string> nextAction;
    if (status == 0) {
        next = Instructions().nextCallback;
        nextAction = Instructions().nextAction;
    }
    if (d.completeCommand != 0 && !TextReplaceActive()) {
        KxJnlLogItem(item, 1);
        d.completeCommand = 0;
    }
    if (TextReplaceActive()) {
        KxJnlDropTokens(-2);
        LogTextReplace();
    }
    if (status == 0) RefillLists(item);
    std::string action = KxCbkActionTxt(item, kFlowAccept);
    int guard = 0;
    while (next && status == 0 && ++guard < 1000) {
        Prepare(item);
        std::string text = nextAction ? *nextAction : action;
        Text routine = *next;
        Instructions().nextCallback.reset();
        Instructions().nextAction.reset();
        status = CallAndApply(item, routine, text);
        if (status == 1) return 1;
        if (status == -1) KxTerminate(0);
        next = Instructions().nextCallback;
        nextAction = Instructions().nextAction;
        if (status == 0) RefillLists(item);
    }
    return status;
}

int KxCbkUpdate(int fromCode, MenuItem* item) {
    (void)fromCode;
    DispatchState& d = Dispatch();
    d.softFailure = 0;
    SetOwner(item);
    Text routine = item->cbkUpd;
    MenuItem* owner = item;
    if (!routine) {
        MenuItem* dialog = EnclosingDialog(item);
        if (dialog != nullptr) {
            routine = dialog->cbkUpd;
            owner = dialog;
        }
    }
    if (!routine) return 0;
    Prepare(item);
    ToExchangeBuffer(item);
    d.updateHasRun = 1;
    if (d.pickCancel != 0) {
        d.pickCancel = 0;
        d.softFailure = 1;
        return 1;
    }
    const TextList statesBefore = Instructions().appStates;
    const TextList flagsBefore = Instructions().appFlags;
    int status = KxCbkCall(routine, KxCbkActionTxt(item, kFlowUpdate));
    d.softFailure = 0;
    if (status == -1) KxTerminate(EndStatus());
    ApplyInstructions(item, statesBefore, flagsBefore);
    if (status == 1) return 1;
    FromExchangeBuffer(item);
    (void)owner;
    if (KxMenuItemGetExit(item) == 1) KxTerminate(0);
    if (d.completeCommand != 0 && !TextReplaceActive()) {
        KxJnlLogItem(item, 1);
        d.completeCommand = 0;
    }
    if (TextReplaceActive()) {
        KxJnlDropTokens(-2);
        LogTextReplace();
    }
    if (status == 0) RefillLists(item);
    return status;
}

int KxCbkFillFlow(int fromCode, MenuItem* item) {
    (void)fromCode;
    if (item == nullptr || !item->cbkFil) return 0;
    SetOwner(item);
    if ((item->type == kListBox || item->type == kPFListBox) && !item->ident.empty()) KxAiUndefine(item->ident[0]);
    int status = KxCbkCall(item->cbkFil, KxCbkActionTxt(item, kFlowFill));
    if (status != 0) {
        KxMsgAppend("        KxCbkFill: Error returned from application call back : " +
                    (item->label.empty() ? std::string() : item->label[0]));
        KxMsgShowLines(kMsgError);
        if (status == -1) KxTerminate(0);
        if (status == 1) {
            Dispatch().softFailure = 1;
            Dispatch().fillFailure = 1;
            return 1;
        }
    }
    if (item->slots.vecAiToItem != nullptr) item->slots.vecAiToItem(item);
    // A list shown in a window takes its new values.
    if (item->slots.listChanged != nullptr) item->slots.listChanged(item);
    if ((item->type == kListBox || item->type == kPFListBox) && !item->ident.empty()) KxAiUndefine(item->ident[0]);
    return status;
}

int KxCbkUpdateAndFill(int fromCode, MenuItem* item) {
    DispatchState& d = Dispatch();
    d.updateHasRun = 0;
    d.fillFailure = 0;
    int status = KxCbkUpdate(fromCode, item);
    if (status == -1) KxTerminate(0);
    if (status == 1) return 1;
    MenuItem* dialog = EnclosingDialog(item);
    if (dialog == nullptr) return status;
    int fillStatus = 0;
    WalkDialogItems(dialog, [&](MenuItem* i) {
        if (fillStatus != 0) return;
        if (i->cbkFil && (i->type == kListBox || i->type == kMListBox || i->type == kPFListBox || i->type == kMatrix)) {
            int s = KxCbkFillFlow(fromCode, i);
            if (s == 1) fillStatus = 1;
        }
    });
    if (fillStatus == 1) {
        // A fill error keeps the run going.
        Dispatch().softFailure = 1;
        Dispatch().fillFailure = 1;
        return 1;
    }
    return status;
}

int KxCbkHelp(int fromCode, MenuItem* item) {
    (void)fromCode;
    if (item == nullptr) return 0;
    SetOwner(item);
    int shown = 0;
    if (!item->helpKey.empty()) shown = KxHelpShow(HelpMode::Line, item->helpKey);
    if (item->cbkHlp) {
        Prepare(item);
        ToExchangeBuffer(item);
        int status = KxCbkCall(item->cbkHlp, KxCbkActionTxt(item, kFlowHelp));
        if (status == -1) KxTerminate(0);
        if (status != 0) return status;
    }
    return shown == -1 ? -1 : 0;
}

int KxCbkHelpMatching(MenuItem* item, const std::string& typed, int fieldType,
                      const std::vector<std::string>& alternatives) {
    (void)fieldType;
    if (item == nullptr || typed.empty() || !item->cbkHlp) return 0;
    DispatchState& d = Dispatch();
    d.helpItemList.clear();
    for (const std::string& a : alternatives)
        if (support::CuNameMatch(a.c_str(), typed.c_str())) d.helpItemList.push_back(a);
    d.hasHelpItemList = true;
    int status = KxCbkHelp(1, item);
    d.helpItemList.clear();
    d.hasHelpItemList = false;
    return status;
}

int KxItemActivate(int fromCode, MenuItem* item) {
    if (item == nullptr) return 0;
    DispatchState& d = Dispatch();
    // The mark belongs to this activation: one started from within a routine of another (the user
    // pressing a button while a command runs) leaves the other's mark as it was.
    struct MarkGuard {
        int& mark;
        int outer;
        ~MarkGuard() { mark = outer; }
    } guard{d.completeCommand, d.completeCommand};
    d.completeCommand = 0;
    d.softFailure = 0;
    if (IsDialog(item)) {
        TextList idents;
        WalkDialogItems(item, [&](MenuItem* i) {
            for (const std::string& l : KxMenuItemGetList(i)) idents.push_back(l);
            for (const std::string& l : KxMenuItemGetNotFromList(i)) idents.push_back(l);
        });
        if (!idents.empty()) ListFill(fromCode, nullptr, idents);
    }
    d.stayInDialog = 0;
    if (fromCode == 0) {
        // A user action: never in the dialog that line mode is asking now.
        MenuItem* dialog = IsDialog(item) ? item : EnclosingDialog(item);
        const LineModeState& lm = LineMode();
        for (std::size_t k = 1; dialog != nullptr && k < lm.stack.size(); ++k) {
            if (lm.stack[k].item != dialog) continue;
            KxMsgAppend("This dialogbox is active in linemode.\n");
            KxMsgAppend("Please go back to linemode and complete the command.");
            KxMsgShowLines(kMsgError);
            d.stayInDialog = 1;
            return 1;
        }
        if (item->cbkAcc || (item->init == 1 && item->line == 1)) {
            if (item->type == kPushButton) {
                d.completeCommand = item->child == nullptr || !KxTtyIsAskable(item->child) ? 1 : 0;
            } else {
                MenuItem* next = KxTtyNextItem(item);
                d.completeCommand = next == nullptr || next == item || !KxTtyIsAskable(next) ? 1 : 0;
            }
        }
    }
    if (item->type != kSelection && item->setState) KxSetState(*item->setState, 1);
    int status = 0;
    if (item->cbkAcc) {
        status = KxCbkAccept(fromCode, item);
        d.stayInDialog = status != 0 ? 1 : 0;
        return status;
    }
    MenuItem* dialog = EnclosingDialog(item);
    // A push button of a dialog that has an update routine of its own and no accept routine
    // (Show, Update, Coordinates) acts through that routine when the user presses it; without it
    // the press would do nothing at all.
    const bool ownUpdate = fromCode == 0 && item->type == kPushButton && item->cbkUpd;
    if (dialog != nullptr && (IsDialog(item) || item->line != 0 || ownUpdate)) {
        status = KxCbkUpdateAndFill(fromCode, item);
    } else if (dialog == nullptr && item->cbkUpd) {
        status = KxCbkUpdate(fromCode, item);
    }
    return status;
}

// ---------------------------------------------------------------- logging of an accepted item

namespace {

std::string LabelOf(const MenuItem* item) {
    return item == nullptr || item->label.empty() ? std::string() : item->label[0];
}

void StoreKeyword(MenuItem* item) {
    std::string key = KxLabelKeyword(1, LabelOf(item));
    while (!key.empty() && key.back() == '.') key.pop_back();
    KxJnlStoreToken(kJnlWord, key, item);
    if (!item->jnlReplace.empty()) {
        KxJnlStoreToken(kJnlReplace, Text{}, item);
        for (const std::string& w : item->jnlReplace) KxJnlStoreToken(kJnlValue, w, item);
    }
}

void StoreWord(MenuItem* item) { KxJnlStoreToken(kJnlWord, KxLabelKeyword(1, LabelOf(item)), item); }

// A value in its journal form: quoted where it could run or read as something else.
void StoreValue(MenuItem* item, const std::string& value) {
    KxJnlStoreToken(kJnlValue, KxTtyQuoteDialogValue(item, value), item);
}

void StoreSeparator(MenuItem* item) { KxJnlStoreToken(kJnlOpen, Text{}, item); }

// A Text cell of a matrix row: always within quotes, an empty one as one blank.
std::string QuotedCell(const std::string& value) {
    std::string t = value.empty() ? std::string(" ") : value;
    std::string out = "'";
    for (char c : t) {
        if (c == '\n' || c == '\r') c = ' ';
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

void LogMatrix(MenuItem* item) {
    const ItemOwn& own = item->own;
    const int columns = std::max(1, own.columns);
    KxJnlStoreToken(kJnlOpen, std::string("("), item);
    KxJnlStoreToken(kJnlWord, std::string("ONLY"), item);
    StoreSeparator(item);
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(own.rows));
    std::vector<std::size_t> widths(static_cast<std::size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        const bool text = own.columnTypes[static_cast<std::size_t>(c)] == kKindText;
        std::size_t width = text ? 8 : 6;
        for (int r = 0; r < own.rows; ++r) {
            const std::vector<std::string>& values = own.columnValues[static_cast<std::size_t>(c)];
            std::string v =
                static_cast<std::size_t>(r) < values.size() ? values[static_cast<std::size_t>(r)] : std::string();
            std::string cell = text ? QuotedCell(v) : (v.empty() ? std::string("' '") : KxJnlQuoteValue(v));
            width = std::max(width, cell.size());
            cells[static_cast<std::size_t>(r)].push_back(std::move(cell));
        }
        widths[static_cast<std::size_t>(c)] = width;
    }
    for (const std::vector<std::string>& row : cells) {
        if (columns > 1) KxJnlStoreToken(kJnlLineBreak, Text{}, item);
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c != 0) line += ' ';
            line += row[c];
            if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size(), ' ');
        }
        KxJnlStoreToken(kJnlValue, line, item);
        StoreSeparator(item);
    }
    KxJnlStoreToken(kJnlClose, std::string(")"), item);
}

void LogValue(MenuItem* item);

// A field or list left without a value that line mode would not take as a blank value (a
// number, a name, a choice from a list): the journal leaves it out, so that a replay gives it
// what the command gave it, and names the next item by its keyword.
bool LeftOut(const MenuItem* item) {
    if (item->type == kListBox) return !item->own.valueText;
    if (item->type != kInputField) return false;
    const int kind = item->own.kind;
    if (kind == kKindText || kind == kKindFilename || kind == kKindDirname) return false;
    return !item->own.valueText || item->own.valueText->find_first_not_of(' ') == std::string::npos;
}

// The criterion of a Selection: the keyword of the chosen radio button and the values of its
// items; any other item its value.
void LogCriterion(MenuItem* item) {
    if (item->type != kRadioBox) {
        LogValue(item);
        return;
    }
    MenuItem* chosen = item->own.selected;
    if (chosen == nullptr || !KxTtyIsAskable(chosen)) chosen = KxTtyFirstAskable(item);
    if (chosen == nullptr) return;
    StoreWord(chosen);
    for (MenuItem* c = chosen->child; c != nullptr; c = c->next)
        if (c->noLog == 0 && KxTtyIsAskable(c) && !LeftOut(c)) LogValue(c);
}

// The Selection with the action whose button was pressed (none: no action at all).
void LogSelection(MenuItem* selection, MenuItem* pressed) {
    if (pressed == nullptr || pressed->type != kPushButton || pressed->parent != selection) {
        KxJnlStoreToken(kJnlValue, std::string("( )"), selection);
        return;
    }
    const std::string action = LabelOf(pressed);
    KxJnlStoreToken(kJnlWord, KxLabelKeyword(1, action), selection);
    if (action == "Clear" || action == "Complement" || action == "Undo") return;
    for (MenuItem* c = selection->child; c != nullptr; c = c->next)
        if (c->type != kPushButton && KxTtyIsAskable(c)) {
            LogCriterion(c);
            break;
        }
}

void LogValue(MenuItem* item) {
    switch (item->type) {
        case kInputField:
        case kListBox:
            if (item->own.valueText)
                StoreValue(item, *item->own.valueText);
            else
                KxJnlStoreToken(kJnlValue, std::string("' '"), item);
            break;
        case kToggleButton:
            KxJnlStoreToken(kJnlWord, std::string(item->own.toggle != 0 ? "ON" : "OFF"), item);
            break;
        case kTextEdit:
            KxJnlStoreToken(kJnlOpen, std::string("("), item);
            for (const std::string& l : item->own.lines) {
                KxJnlStoreToken(kJnlLineBreak, Text{}, item);
                KxJnlStoreValue(l, item);
            }
            KxJnlStoreToken(kJnlLineBreak, Text{}, item);
            KxJnlStoreToken(kJnlClose, std::string(")"), item);
            break;
        case kMListBox:
            KxJnlStoreToken(kJnlOpen, std::string("("), item);
            KxJnlStoreToken(kJnlWord, std::string("ONLY"), item);
            for (std::size_t k = 0; k < item->own.chosen.size(); ++k) {
                if (k != 0) StoreSeparator(item);
                KxJnlStoreValue(item->own.chosen[k], item);
            }
            KxJnlStoreToken(kJnlClose, std::string(")"), item);
            break;
        case kPFListBox:
            for (const std::string& v : item->own.pfValues) KxJnlStoreValue(v, item);
            break;
        case kMatrix:
            LogMatrix(item);
            break;
        case kSelection:
            LogSelection(item, nullptr);
            break;
        default:
            break;
    }
}

bool IsButton(const MenuItem* item) {
    return item != nullptr && (item->type == kPushButton || item->type == kMenuButton);
}

// Logs the items of the dialog in line-mode order up to the accepted item; false when an item
// would be reached twice (the dialog cannot be written as a line-mode command).
bool LogDialogItems(MenuItem* dialog, MenuItem* accepted) {
    std::vector<MenuItem*> seen;
    // Set when an item was left out: the next value is preceded by its item's keyword.
    bool named = false;
    MenuItem* n = KxTtyFirstAskable(dialog);
    while (n != nullptr && n != accepted) {
        // A dialog that holds the accepted item is logged by its own walk.
        if (IsDialog(n) && n != dialog) return true;
        if (std::find(seen.begin(), seen.end(), n) != seen.end()) return false;
        seen.push_back(n);
        for (int k = 0; k < n->jnlNewline; ++k) KxJnlStoreToken(kJnlLineBreak, Text{}, n);
        if (n->parent != nullptr && n->parent->select != 0 && KxTtyIsAskable(n)) StoreWord(n);
        MenuItem* next = nullptr;
        const bool holdsAccepted = KxItemIsAncestor(n, accepted);
        if (n->noLog != 0) {
            // Left out, with everything below it.
        } else if (n->type == kSelection) {
            LogSelection(n, holdsAccepted ? accepted : nullptr);
            if (holdsAccepted) return true;
        } else if (n->type == kRadioBox || n->type == kOptionMenu || n->type == kFixedmenu) {
            KxJnlStoreToken(kJnlEndOfLine, Text{}, n);
            MenuItem* chosen = n->own.selected;
            if (chosen == nullptr || !KxTtyIsAskable(chosen)) chosen = KxTtyFirstAskable(n);
            if (chosen != nullptr) next = chosen;
        } else if (n->type == kRadioButton || n->type == kOptionButton) {
            if (n->own.transparent == 0) StoreWord(n);
        } else if (n->type == kPushButton) {
            if (n->line != 0) StoreWord(n);
        } else if ((n->type == kLabel || n->type == kDialogBox || n->type == kAttDialogBox) && n->select != 0) {
            KxJnlStoreToken(kJnlEndOfLine, Text{}, n);
            if (!holdsAccepted) {
                KxJnlStoreToken(kJnlLoop, std::string("LOOP"), n);
                for (MenuItem* c = n->child; c != nullptr; c = c->next) {
                    if (c->type == kPushButton || !KxTtyIsAskable(c)) continue;
                    StoreWord(c);
                    LogValue(c);
                }
                KxJnlStoreToken(kJnlEnd, std::string("END"), n);
            }
        } else if (LeftOut(n)) {
            named = true;
        } else {
            if (named && n->parent != nullptr && n->parent->select == 0) StoreWord(n);
            named = false;
            LogValue(n);
        }
        if (next == nullptr) next = KxTtyNextItem(n);
        if (next == nullptr || next == n) break;
        if (IsDialog(next) && next != accepted && !KxItemIsAncestor(next, accepted)) {
            KxJnlStoreToken(kJnlSemicolon, std::string(";"), n);
            return true;
        }
        // The dialog's buttons end the walk.
        if (IsButton(next) && next != accepted && next->line == 0 && KxTtyFirstAskable(next) == nullptr &&
            !KxItemIsAncestor(next, accepted))
            break;
        n = next;
    }
    // Items left out at the end: ";" gives them what the command gives them in line mode too.
    if (named && n != nullptr) KxJnlStoreToken(kJnlSemicolon, std::string(";"), n);
    return true;
}

}  // namespace

void KxJnlLogItem(MenuItem* item, int flush) {
    if (item == nullptr || item->graphics != 0 || item->noLog != 0) return;
    MenuItem* dialog = EnclosingDialog(item);
    // The path of menu keywords down to the item, or to its outermost dialog.
    MenuItem* top = item;
    for (MenuItem* d = dialog; d != nullptr; d = EnclosingDialog(d->parent)) top = d;
    std::vector<MenuItem*> path;
    for (MenuItem* p = top; p != nullptr && p->type != kMenuBar && p->type != kRoot && p->type != kMainWindow;
         p = p->parent)
        path.push_back(p);
    KxJnlStoreToken(kJnlCommandStart, std::string("#"), nullptr);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        MenuItem* p = *it;
        if (p->type == kDialogBox && p->parent != nullptr && p->parent->type == kMenuButton)
            continue;  // the MenuButton's keyword stands for its dialog
        StoreKeyword(p);
    }
    // Enclosing dialogs first, outermost first, each with its items up to the next one.
    std::vector<MenuItem*> dialogs;
    for (MenuItem* d = dialog; d != nullptr; d = EnclosingDialog(d->parent)) dialogs.push_back(d);
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        MenuItem* d = *it;
        if (d->noLog != 0) break;
        MenuItem* inner = it + 1 != dialogs.rend() ? *(it + 1) : item;
        if (!LogDialogItems(d, inner)) {
            KxMsgAppend(
                "This command does not comply with the rules for line mode syntax.\n"
                "It has not been logged. A Nolog attribute should be used.");
            KxMsgShowLines(kMsgWarning);
            KxJnlDropTokens(-2);
            return;
        }
    }
    if (flush != 0) KxJnlFlush(0, 1);
}

}  // namespace kalbro::ui
