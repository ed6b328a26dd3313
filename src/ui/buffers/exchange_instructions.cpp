// Context keys put before a callback and instruction keys carried out after it.
#include <algorithm>
#include <cctype>
#include <new>

#include "support/text_handling.h"
#include "support/messages/message_status.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::ui {

namespace {

// The texts of a TVC (or TXT) key; empty when the key is missing or of another type.
std::vector<std::string> TextsOf(std::string_view key) {
    std::vector<std::string> out;
    BfEntry* e = BfFindEntry(key);
    if (e == nullptr || (e->type != kBfTvc && e->type != kBfTxt)) return out;
    std::vector<BfText> texts;
    int n = 0;
    BfGetTvc(key, 0, 0, n, texts);
    for (const auto& t : texts)
        if (t) out.push_back(*t);
    return out;
}

std::optional<std::string> TextOf(std::string_view key) {
    BfEntry* e = BfFindEntry(key);
    if (e == nullptr || e->type != kBfTxt || !e->text) return std::nullopt;
    return e->text;
}

void PutList(std::string_view key, const std::vector<std::string>& names) {
    if (names.empty()) {
        BfDelete(key);
        return;
    }
    std::vector<BfText> texts(names.begin(), names.end());
    BfPutTvc(key, static_cast<int>(texts.size()), texts);
}

bool AddName(std::vector<std::string>& list, const std::string& name) {
    if (std::any_of(list.begin(), list.end(), [&](const std::string& s) { return support::SameTextNoCase(s, name); }))
        return false;
    list.push_back(name);
    return true;
}

bool RemoveName(std::vector<std::string>& list, const std::string& name) {
    auto it = std::remove_if(list.begin(), list.end(),
                             [&](const std::string& s) { return support::SameTextNoCase(s, name); });
    bool removed = it != list.end();
    list.erase(it, list.end());
    return removed;
}

}  // namespace

InstructionRecord& Instructions() {
    static InstructionRecord record;
    return record;
}

void KxAiPrepare(const CallbackContext& context) {
    try {
        KxAiSelect();
        BfClearBuffer();
        InstructionRecord& r = Instructions();
        PutList("CurAppState", r.appStates);
        PutList("CurAppFlag", r.appFlags);
        if (context.hasHelpItemList) {
            std::vector<BfText> texts(context.helpItemList.begin(), context.helpItemList.end());
            BfPutTvc("HelpItemList", static_cast<int>(texts.size()), texts);
        }
        BfPutInt("FirstSelectn", context.selectionItem && !context.selectionHasSelected ? 1 : 0);
        for (const char* key : kInstructionKeys) BfDelete(key);
        r.nextCallback.reset();
        r.nextAction.reset();
        r.openDialog.reset();
        r.updateDialogs.clear();
        r.mainTitle.reset();
        r.journalFileName.reset();
        r.journalTextReplace.reset();
        r.statesChanged = false;
        r.flagsChanged = false;
        if (context.selectionItem) {
            r.showThese.clear();
            r.showSelect.clear();
            r.hasShowList = false;
        }
    } catch (const std::bad_alloc&) {}
    if (support::CuStatusIsBad()) support::CuStatusIssue(-1);
}

void KxAiApplyInstructions(const CallbackContext& context) {
    try {
        KxAiSelect();
        InstructionRecord& r = Instructions();
        for (const auto& s : TextsOf("SetAppState")) r.statesChanged |= AddName(r.appStates, s);
        for (const auto& s : TextsOf("ClrAppState")) r.statesChanged |= RemoveName(r.appStates, s);
        for (const auto& s : TextsOf("SetAppFlag")) r.flagsChanged |= AddName(r.appFlags, s);
        for (const auto& s : TextsOf("ClrAppFlag")) r.flagsChanged |= RemoveName(r.appFlags, s);
        if (context.selectionItem && BfFindEntry("ShowThese") != nullptr) {
            r.showThese = TextsOf("ShowThese");
            std::vector<std::int32_t> flags;
            int n = 0;
            if (BfEntry* e = BfFindEntry("ShowSelect"); e != nullptr && e->type == kBfIvc)
                BfGetIvc("ShowSelect", 0, 0, n, flags);
            if (flags.size() != r.showThese.size()) {
                r.showThese.clear();
                flags.clear();
                r.hasShowList = false;
            } else {
                r.hasShowList = true;
            }
            r.showSelect = flags;
        }
        r.nextCallback = TextOf("NextCallback");
        r.nextAction = TextOf("NextAction");
        r.openDialog = TextOf("OpenDialog");
        r.updateDialogs = TextsOf("UpdateDialog");
        r.mainTitle = TextOf("MainTitle");
        r.journalFileName = TextOf("JnlFilename");
        if (BfEntry* e = BfFindEntry("JnlOverwrite"); e != nullptr && e->type == kBfInt)
            r.journalOverwrite = e->intValue;
        r.journalTextReplace = TextOf("JnlTextReplace");
    } catch (const std::bad_alloc&) {}
    if (support::CuStatusIsBad()) support::CuStatusIssue(-1);
}

}  // namespace kalbro::ui
