// DefineLists: creation under the list root, the fill and refill flows, the flags of the lists'
// own names, and the list box part with its mask field.
#include "ui/item_tree/define_lists.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "support/text_handling.h"
#include "support/string_utilities.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

// One function-local static holds the state for the whole program. ListStateReset assigns a fresh
// value into it, so references obtained earlier stay valid.
ListState& Lists() {
    static ListState state;
    return state;
}

void ListStateReset() { Lists() = ListState{}; }

namespace {

void AddUnique(TextList& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The exchange buffer's kept states and flags become the condition state.
void TakeOverInstructions() {
    // The record carries complete wanted sets, and this turns them into differences: with {A, B}
    // wanted and {B, C} in force, A is set and C is cleared. The two changed marks guard states
    // and flags separately, so a half that is not marked leaves its conditions alone.
    InstructionRecord& r = Instructions();
    if (r.statesChanged) {
        TextList added, removed;
        for (const auto& s : r.appStates)
            if (std::find(Conditions().appStates.begin(), Conditions().appStates.end(), s) ==
                Conditions().appStates.end())
                added.push_back(s);
        // Both differences are worked out before either call is made, so what the set call does
        // cannot alter the list of names to clear.
        for (const auto& s : Conditions().appStates)
            if (std::find(r.appStates.begin(), r.appStates.end(), s) == r.appStates.end()) removed.push_back(s);
        KxSetAppStates(static_cast<int>(added.size()), added, 1);
        KxClrAppStates(static_cast<int>(removed.size()), removed, 1);
    }
    if (r.flagsChanged) {
        TextList added, removed;
        for (const auto& s : r.appFlags)
            if (std::find(Conditions().flags.begin(), Conditions().flags.end(), s) == Conditions().flags.end())
                added.push_back(s);
        for (const auto& s : Conditions().flags)
            if (std::find(r.appFlags.begin(), r.appFlags.end(), s) == r.appFlags.end()) removed.push_back(s);
        KxSetAppFlags(static_cast<int>(added.size()), added, 1);
        KxClrAppFlags(static_cast<int>(removed.size()), removed, 1);
    }
}

// The steps must keep this order: the exchange buffer is prepared before the callback runs, and
// its instructions are taken over afterwards. listFilled is set whatever status KxCbkFill gives,
// so ListFill does not run a failed callback again. FillOne itself ignores the mark, which is how
// ListUpdateAll refills.
void FillOne(int mode, MenuItem* list) {
    AICLRB();
    KxAiPrepare(CallbackContext{});
    KxCbkFill(mode, list);
    KxAiApplyInstructions(CallbackContext{});
    TakeOverInstructions();
    list->own.listFilled = 1;
}

}  // namespace

MenuItem* ListNew(MenuItem* parent) {
    auto& tree = ItemTree();
    if (tree.listRoot != nullptr && parent != tree.listRoot) {
        KxMsgAppend("ListNew called with two different root nodes.");
        KxMsgShow(kMsgError, MsgBox::None());
    }
    // The first parent passed becomes the list root. ListFind searches the children of that item,
    // so lists must share one parent to be found by name.
    if (tree.listRoot == nullptr) tree.listRoot = parent;
    return KxMenuItemNew(parent, kDefineList, 0);
}

// The match is exact, is made against a list's first ident, and goes to the earliest child that
// fits. The result is nullptr as well before the first list has been created.
MenuItem* ListFind(const std::string& ident) {
    MenuItem* root = ItemTree().listRoot;
    if (root == nullptr) return nullptr;
    for (MenuItem* c = root->child; c != nullptr; c = c->next)
        if (c->type == kDefineList && !c->ident.empty() && c->ident[0] == ident) return c;
    return nullptr;
}

const std::vector<std::string>* ListValues(const MenuItem* list) {
    if (list == nullptr) return nullptr;
    return &list->own.listValues;
}

int ListCount(const MenuItem* list) { return list == nullptr ? 0 : static_cast<int>(list->own.listValues.size()); }

std::string KxItemActionText(const MenuItem* item) {
    // The chain is gathered from the item upwards and then read backwards: a parent with "A " and
    // a child with "B" give "A B". Items without an ActTxt add nothing.
    std::vector<const MenuItem*> chain;
    for (const MenuItem* i = item; i != nullptr; i = i->parent) chain.push_back(i);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->actTxt) text += *(*it)->actTxt;
    return text;
}

ListFillRoutine& ListFillFlow() {
    static ListFillRoutine routine = nullptr;
    return routine;
}

int KxCbkFill(int mode, MenuItem* list) {
    // An installed flow replaces everything below, the VecAiToItem step included, and its status
    // goes back unchanged.
    if (ListFillFlow() != nullptr) return ListFillFlow()(mode, list);
    if (list == nullptr || !list->cbkFil) return 1;
    std::string text = KxItemActionText(list) + "+Fil";
    // The routine gets a writable character pointer, so the text is copied into a buffer of its
    // own. The 256 added zero bytes end the string and leave room for 255 more characters.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.resize(text.size() + 256, '\0');
    int status = 0;
    if (KxCbkCallRoutine(list->cbkFil->c_str(), buffer.data(), status) != 0) return 1;
    // After a fill callback the list takes its values from the exchange buffer.
    if (status == 0 && list->slots.vecAiToItem != nullptr) list->slots.vecAiToItem(list);
    return status;
}

void ListFill(int mode, MenuItem* item, const TextList& idents) {
    // Names without a list are skipped. A name given twice is filled on its first turn and then
    // meets listFilled set.
    for (const auto& ident : idents) {
        MenuItem* list = ListFind(ident);
        if (list == nullptr) continue;
        if (list->own.listFilled == 0) {
            FillOne(mode, list);
        } else if (mode == 0 && item != nullptr && item->slots.listChanged != nullptr) {
            item->slots.listChanged(item);
        }
    }
    ListFlushNotes();
}

// Fills the lists whose own name is used as a flag by some IfFlag attribute, as collected by
// ListFlagNamesAdd. With mode 1 and no item, lists that are already filled are left untouched.
void ListFillFlagLists() {
    MenuItem* root = ItemTree().listRoot;
    if (root == nullptr) return;
    TextList idents;
    for (MenuItem* c = root->child; c != nullptr; c = c->next) {
        if (c->type != kDefineList || c->ident.empty()) continue;
        const auto& used = Lists().flagNamesInUse;
        if (std::find(used.begin(), used.end(), c->ident[0]) != used.end()) idents.push_back(c->ident[0]);
    }
    ListFill(1, nullptr, idents);
}

void ListUpdateAll(int mode, MenuItem* item) {
    // Refills come from two sources: the item's UpdateList, and lists whose ident stands in the
    // exchange buffer as an integer entry with first value 1. AddUnique keeps a list named by both
    // from being filled twice.
    TextList idents;
    if (item != nullptr)
        for (const auto& n : item->updateList) AddUnique(idents, n);
    if (MenuItem* root = ItemTree().listRoot) {
        KxAiSelect();
        for (MenuItem* c = root->child; c != nullptr; c = c->next) {
            if (c->type != kDefineList || c->ident.empty()) continue;
            BfEntry* e = BfFindEntry(c->ident[0]);
            if (e != nullptr && e->type == kBfInt && e->count > 0 && e->intValue == 1) AddUnique(idents, c->ident[0]);
        }
    }
    for (const auto& ident : idents)
        if (MenuItem* list = ListFind(ident)) FillOne(mode, list);
    // The notes are flushed once after the last fill, so the flag changes of several lists go out
    // together.
    ListFlushNotes();
}

std::vector<std::string> ListConcat(const TextList& idents) {
    std::vector<std::string> values;
    // The joined values are sorted only if every list found is of kind name; one list of another
    // kind keeps the order of idents and of fill. Equal values are not merged.
    bool allNames = !idents.empty();
    for (const auto& ident : idents) {
        MenuItem* list = ListFind(ident);
        if (list == nullptr) continue;
        if (list->own.listType != kKindName) allNames = false;
        values.insert(values.end(), list->own.listValues.begin(), list->own.listValues.end());
    }
    if (allNames)
        std::stable_sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
            return support::CuNameCompare(a.c_str(), b.c_str()) < 0;
        });
    return values;
}

// Gives the size ListConcat would return without copying the values, since ListCount counts an
// unknown list as 0.
int ListTotalCount(const TextList& idents) {
    int n = 0;
    for (const auto& ident : idents) n += ListCount(ListFind(ident));
    return n;
}

void ListAddUser(MenuItem* item, const TextList& idents) {
    for (const auto& ident : idents) {
        MenuItem* list = ListFind(ident);
        if (list == nullptr) continue;
        // New users go to the front, so ListUsersChanged notifies the latest one first. The entry
        // is a plain item pointer and must still be valid when that happens.
        list->own.users.insert(list->own.users.begin(), ListUser{item});
    }
}

void ListUsersChanged(MenuItem* list) {
    if (list == nullptr) return;
    for (const auto& u : list->own.users) {
        MenuItem* d = KxItemDialog(u.item);
        // Handlers run just for users whose dialog has a widget window; a user whose dialog has
        // none is passed over.
        if (d != nullptr && d->widgetWindow != 0 && u.item->slots.listChanged != nullptr)
            u.item->slots.listChanged(u.item);
    }
}

void ListFlushNotes() {
    auto& s = Lists();
    // The notes are moved out and cleared before the flag calls, so notes that arrive while those
    // calls run wait for the next flush and are neither lost nor sent twice.
    TextList with = std::move(s.pendingWithValues);
    TextList empty = std::move(s.pendingEmpty);
    s.pendingWithValues.clear();
    s.pendingEmpty.clear();
    if (!with.empty()) KxSetAppFlags(static_cast<int>(with.size()), with, 1);
    if (!empty.empty()) KxClrAppFlags(static_cast<int>(empty.size()), empty, 1);
}

void ListFlagNamesAdd(const TextList& names) {
    for (const auto& n : names) AddUnique(Lists().flagNamesInUse, n);
}

// ---------------------------------------------------------------- list box part

void ListPartInit(MenuItem* item) {
    // hasPart is what sends attributes such as Height and PosInp to this part, both in the setter
    // and in the getter.
    item->own.part = ListPart{};
    item->own.hasPart = true;
}

void ListPartCopy(const MenuItem* source, MenuItem* copy) {
    copy->own.hasPart = true;
    ListPart& p = copy->own.part;
    const ListPart& s = source->own.part;
    // The assignment also copies the source's mask pointer and filled mark. Both are reset at
    // once, so the copy does not share the source's mask field and fills its lists on its own
    // first use.
    p = s;
    p.filled = 0;
    p.maskField = nullptr;
    if (s.maskField != nullptr) {
        MenuItem* mask = KxMenuItemCopy(s.maskField, copy);
        if (mask != nullptr) {
            // The mask copy is taken out of the child chain, and its parent is then set again by
            // hand: it still belongs to the copied box but does not show up when the children are
            // walked.
            KxMenuItemUnlink(mask);
            mask->parent = copy;
            mask->companionOf = copy;
            p.maskField = mask;
        }
    }
    ListAddUser(copy, p.list);
}

int ListPartSet(MenuItem* item, int id, const AttrValue& value) {
    ListPart& p = item->own.part;
    switch (id) {
        case kAttFilter:
            if (p.maskField == nullptr) {
                MenuItem* mask = KxMenuItemNewInherit(item, kInputField, kKindText);
                if (mask == nullptr) return 0;
                mask->label = {"Mask:"};
                mask->own.width = 8;
                p.maskField = mask;
            }
            return 1;
        case kAttList: {
            // The kind of the box follows its lists: lists of one kind pass that kind on, while an
            // integer list beside a name list gives text. Names not found are skipped, and with
            // none found the kind stays as it was. The lists must therefore exist before List is
            // set.
            const auto& idents = std::get<TextList>(value);
            int type = 0;
            bool differ = false;
            for (const auto& ident : idents) {
                MenuItem* list = ListFind(ident);
                if (list == nullptr) continue;
                if (type == 0)
                    type = list->own.listType;
                else if (type != list->own.listType)
                    differ = true;
            }
            if (type != 0) p.type = differ ? kKindText : type;
            p.list = idents;
            ListAddUser(item, idents);
            return 1;
        }
        case kAttHeight:
            p.height = std::get<std::int32_t>(value);
            return 1;
        case kAttNoLabel:
            p.noLabel = std::get<std::int32_t>(value);
            return 1;
        case kAttWidth:
            p.width = std::get<std::int32_t>(value);
            return 1;
        case kAttType:
            p.type = std::get<TypeList>(value)[0];
            return 1;
        case kAttPosInp:
            if (p.posInp)
                *p.posInp = std::get<Position>(value);
            else
                p.posInp = std::get<Position>(value);
            return 1;
        default:
            return 0;
    }
}

int ListPartGet(const MenuItem* item, int id, AttrValue& out) {
    const ListPart& p = item->own.part;
    switch (id) {
        case kAttFilter:
            out = static_cast<std::int32_t>(p.maskField != nullptr);
            return 1;
        case kAttList:
            out = p.list;
            return 1;
        case kAttHeight:
            out = static_cast<std::int32_t>(p.height);
            return 1;
        case kAttNoLabel:
            out = static_cast<std::int32_t>(p.noLabel);
            return 1;
        case kAttWidth:
            out = static_cast<std::int32_t>(p.width);
            return 1;
        case kAttType: {
            // A box has one kind, so it goes in the first place and the other places read as text.
            TypeList t{};
            t.fill(kKindText);
            t[0] = p.type;
            out = t;
            return 1;
        }
        case kAttPosInp:
            out = p.posInp ? AttrValue(*p.posInp) : AttrValue();
            return 1;
        default:
            return 0;
    }
}

void ListPartEnsureFilled(MenuItem* item) {
    if (item == nullptr || !item->own.hasPart || item->own.part.filled != 0) return;
    // The mark is set before the fill, so a nested call for the same item returns at once. Mode 1
    // keeps already filled lists from running the item's list-changed handler.
    item->own.part.filled = 1;
    ListFill(1, item, item->own.part.list);
}

// Named lists take precedence. Without them the values are read from the exchange buffer under the
// item's first ident, and a missing ident or a nonzero status leaves the values empty.
int ListPartReload(MenuItem* item) {
    ListPart& p = item->own.part;
    if (!p.list.empty()) {
        p.values = ListConcat(p.list);
        return 0;
    }
    p.values.clear();
    if (item->ident.empty()) return 1;
    int status = 0;
    int count = 0;
    std::vector<std::string> values = KxAiGetVecAsText(item->ident[0].c_str(), p.type, &count, status);
    if (status == 0) p.values = std::move(values);
    return status;
}

// The mask gets its ident from its box, so "Objects" leads to "ObjectsFilter". This happens late
// because the box may not have an ident yet when Filter is set; an ident already given is kept.
void MaskFieldIdent(MenuItem* item) {
    MenuItem* mask = item->own.part.maskField;
    if (mask == nullptr || !mask->ident.empty() || item->ident.empty()) return;
    mask->ident = {item->ident[0] + "Filter"};
    mask->appDef = item->appDef;
}

void MaskAiToItem(MenuItem* item) {
    MenuItem* mask = item->own.part.maskField;
    if (mask == nullptr) return;
    MaskFieldIdent(item);
    if (mask->slots.aiToItem != nullptr) mask->slots.aiToItem(mask);
    // MaskAccepts reads maskText and not the field, so a changed mask takes effect after this
    // step.
    if (mask->own.valueText)
        item->own.part.maskText = support::TrimWhiteSpace(*mask->own.valueText);
    else
        item->own.part.maskText.reset();
}

void MaskItemToAi(MenuItem* item) {
    MenuItem* mask = item->own.part.maskField;
    if (mask == nullptr) return;
    MaskFieldIdent(item);
    if (mask->slots.itemToAi != nullptr) mask->slots.itemToAi(mask);
}

bool MaskAccepts(const MenuItem* item, const std::string& alternative) {
    const Text& mask = item->own.part.maskText;
    // No mask, or one that was blank before trimming, lets each alternative through.
    if (!mask || mask->empty()) return true;
    return support::CuNameMatch(alternative.c_str(), mask->c_str());
}

}  // namespace kalbro::ui
