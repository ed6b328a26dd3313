// The condition state and the tests of items against it; the walks through dialogs and menus;
// what line mode asks next and the buttons of a dialog.
#include "ui/item_tree/item_conditions.h"

#include <algorithm>
#include <cctype>

#include "support/text_handling.h"
#include "ui/item_tree/define_lists.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::ui {

// Keeps the current state, the application states and the flags in one shared block, decides from
// it which items of the tree are active, and picks the item that a walk or line mode comes to
// next. A change goes through ChangeSet, which lays out the MenuBar or the current dialog and
// counts toolbar redraws, and the new set is then copied to the instructions. Layout after a
// change relies on the names that KxCollectConds gathers from the tree, so it has to run once the
// tree is built. The walks and the line mode rules rest on KxItemIsActive and on the child, next
// and parent links.
ConditionState& Conditions() {
    static ConditionState state;
    return state;
}

// Resets the collected menu and toolbar names as well, so changes find no user of a name until
// KxCollectConds has run again.
void ConditionStateReset() { Conditions() = ConditionState{}; }

namespace {

bool Contains(const TextList& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return s == name; });
}

bool ContainsNoCase(const TextList& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return support::SameTextNoCase(s, name); });
}

bool IsDialog(const MenuItem* item) {
    return item != nullptr && (item->type == kDialogBox || item->type == kAttDialogBox);
}

void MenuRelayout() {
    MenuItem* bar = ItemTree().menuBar;
    if (bar != nullptr && bar->slots.layoutWidget != nullptr) bar->slots.layoutWidget(bar);
}

// The counter goes up even when there is no current dialog or its layout slot is empty.
void DialogRelayout() {
    MenuItem* d = Lists().currentDialog;
    ++Lists().dialogLayouts;
    if (d != nullptr && d->slots.layoutWidget != nullptr) d->slots.layoutWidget(d);
}

// Looks at the items below the given one, at any depth; the conditions of the item itself are not
// tested.
bool UsesFlag(const MenuItem* item, const std::string& name) {
    for (const MenuItem* c = item->child; c != nullptr; c = c->next) {
        if (Contains(c->ifFlag, name)) return true;
        if (UsesFlag(c, name)) return true;
    }
    return false;
}

// Adds (add true) or removes names from a set. The MenuBar is laid out again when a name the
// menu uses changed, the toolbars are redrawn when a name they use changed, and for flags the
// current dialog is laid out again when one of its items uses a changed flag.
void ChangeSet(TextList& set, const TextList& names, int count, bool add, const TextList& menuUse,
               const TextList& toolUse, int relayout, bool flags) {
    bool menu = false, tool = false, dialog = false;
    const MenuItem* current = Lists().currentDialog;
    // The count is cut to the length of the list: a count of 5 with two names handles two, and a
    // count of 0 or less changes nothing.
    const int n = std::min<int>(count, static_cast<int>(names.size()));
    for (int i = 0; i < n; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        bool changed = false;
        if (add) {
            if (!Contains(set, name)) {
                set.push_back(name);
                changed = true;
            }
        } else {
            auto it = std::find(set.begin(), set.end(), name);
            if (it != set.end()) {
                set.erase(it);
                changed = true;
            }
        }
        // A name that was already set, or already absent, causes no layout and no redraw.
        if (!changed) continue;
        if (Contains(menuUse, name)) menu = true;
        if (Contains(toolUse, name)) tool = true;
        if (flags && current != nullptr && UsesFlag(current, name)) dialog = true;
    }
    // The relayout argument holds back the MenuBar alone; the toolbar counter and the dialog
    // layout do not depend on it. Each of the three happens at most once per call, however many
    // names changed.
    if (menu && relayout != 0) MenuRelayout();
    if (tool) ++Conditions().toolbarRedraws;
    if (dialog) DialogRelayout();
}

// The keep lists of the instructions follow the condition state so that the context keys of the
// next callback report it.
// The exchange record keeps the states and the flags apart: a change of the states takes over
// only the states, a change of the flags only the flags. A callback may leave both a state and a
// flag to set; taking over both lists on the first change would drop the other list's pending
// change before it is carried out.
void SyncStates() { Instructions().appStates = Conditions().appStates; }

void SyncFlags() { Instructions().appFlags = Conditions().flags; }

// Visits the item, its following siblings and what lies below them, and adds each name once. A
// caller that wants a single subtree has to cut the next link first or start at the child.
void Collect(MenuItem* item, TextList& states, TextList& appStates, TextList& flags, bool stopAtButtons) {
    for (MenuItem* i = item; i != nullptr; i = i->next) {
        for (const auto& s : i->ifState)
            if (!Contains(states, s)) states.push_back(s);
        for (const auto& s : i->ifAppState)
            if (!Contains(appStates, s)) appStates.push_back(s);
        for (const auto& s : i->ifFlag)
            if (!Contains(flags, s)) flags.push_back(s);
        // The conditions of the button itself are still taken, but not those of the dialog or menu
        // below it. Those do not affect how the bar looks, so a change of them needs no layout of
        // the bar.
        const bool stop = stopAtButtons && (i->type == kPushButton || i->type == kMenuButton);
        if (!stop && i->child != nullptr) Collect(i->child, states, appStates, flags, stopAtButtons);
    }
}

}  // namespace

// ---------------------------------------------------------------- tests

bool KxItemStateOk(const MenuItem* item) {
    if (item == nullptr) return false;
    if (item->ifState.empty()) return true;
    const Text& cur = Conditions().currentState;
    // Without a current state, or with the state "None" in any case of letters, an item passes
    // whatever states it asks for.
    if (!cur || support::SameTextNoCase(*cur, "None")) return true;
    return ContainsNoCase(item->ifState, *cur);
}

// One matching name is enough. Unlike the current state, application states and flags are compared
// with exact case.
bool KxItemAppStateOk(const MenuItem* item) {
    if (item == nullptr) return false;
    if (item->ifAppState.empty()) return true;
    for (const auto& s : item->ifAppState)
        if (Contains(Conditions().appStates, s)) return true;
    return false;
}

bool KxItemFlagOk(const MenuItem* item) {
    if (item == nullptr) return false;
    if (item->ifFlag.empty()) return true;
    for (const auto& s : item->ifFlag)
        if (Contains(Conditions().flags, s)) return true;
    return false;
}

bool KxItemIsActive(const MenuItem* item) {
    if (item == nullptr) return false;
    if (item->obsolete != 0 && Conditions().showObsolete == 0) return false;
    if (!KxItemStateOk(item) || !KxItemAppStateOk(item) || !KxItemFlagOk(item)) return false;
    // For an item with validate set, -1 is the one validity that lets it through.
    if (item->validate != 0 && item->validity != -1) return false;
    return true;
}

// Leaves the current state, the application states and obsolete out of account, so an item can be
// enabled without being active.
bool KxItemIsEnabled(const MenuItem* item) {
    if (item == nullptr) return false;
    if (!KxItemFlagOk(item) || item->disabled != 0) return false;
    if (item->validate != 0 && item->validity != -1) return false;
    return true;
}

bool KxItemIsSelectable(const MenuItem* item) {
    if (item == nullptr) return false;
    // An obsolete item is refused here even when showObsolete makes it active.
    if (!KxItemStateOk(item) || !KxItemAppStateOk(item) || item->obsolete != 0) return false;
    // Only a validity of 0 refuses the item here, whereas KxItemIsActive accepts nothing but -1.
    if (item->validate != 0 && item->validity == 0) return false;
    const MenuItem* parent = item->parent;
    if (parent != nullptr && parent->type == kRadioButton) {
        const MenuItem* box = parent->parent;
        // An item below a radio button passes when that button is the chosen one of its box, or
        // when RadioButtonSelectable accepts the button. Below an option button there is no such
        // second chance.
        if (!(box != nullptr && box->own.selected == parent) && !RadioButtonSelectable(parent)) return false;
    }
    if (parent != nullptr && parent->type == kOptionButton) {
        const MenuItem* menu = parent->parent;
        if (!(menu != nullptr && menu->own.selected == parent)) return false;
    }
    // KxItemDialog takes a pointer to a non-const item, hence the cast.
    auto* m = const_cast<MenuItem*>(item);
    // Among the items with the line flag, menu buttons and pull-downs are refused, and push
    // buttons when they stand outside a dialog; a line push button inside a dialog passes.
    if (item->line != 0 && ((item->type == kPushButton && KxItemDialog(m) == nullptr) || item->type == kMenuButton ||
                            item->type == kPullDown))
        return false;
    return true;
}

// The activity test covers the item itself and not its ancestors. What counts on the way up to the
// dialog is that each radio box or option menu has the branch with the item selected.
bool KxItemReachable(MenuItem* item) {
    if (item == nullptr || !KxItemIsActive(item)) return false;
    MenuItem* dialog = KxItemDialog(item);
    if (dialog == nullptr) return false;
    for (MenuItem* i = item; i != nullptr && i != dialog; i = i->parent) {
        MenuItem* p = i->parent;
        if (p != nullptr && (p->type == kRadioBox || p->type == kOptionMenu) && p->own.selected != i) return false;
    }
    return true;
}

// ---------------------------------------------------------------- changes

void KxSetAppStates(int count, const TextList& names, int relayout) {
    auto& c = Conditions();
    ChangeSet(c.appStates, names, count, true, c.menuAppStates, c.toolAppStates, relayout, false);
    // The layout inside ChangeSet runs before this copy, so a layout slot sees the new set in
    // Conditions() while the instructions still hold the old one.
    SyncStates();
}

void KxClrAppStates(int count, const TextList& names, int relayout) {
    auto& c = Conditions();
    ChangeSet(c.appStates, names, count, false, c.menuAppStates, c.toolAppStates, relayout, false);
    SyncStates();
}

void KxSetAppFlags(int count, const TextList& names, int relayout) {
    auto& c = Conditions();
    ChangeSet(c.flags, names, count, true, c.menuFlags, c.toolFlags, relayout, true);
    SyncFlags();
}

void KxClrAppFlags(int count, const TextList& names, int relayout) {
    auto& c = Conditions();
    ChangeSet(c.flags, names, count, false, c.menuFlags, c.toolFlags, relayout, true);
    SyncFlags();
}

void KxSetState(std::string_view name, int relayout) {
    auto& c = Conditions();
    // A change in case alone is no change: with "Edit" current, "EDIT" returns here and the old
    // spelling stays.
    if (c.currentState && support::SameTextNoCase(*c.currentState, name)) return;
    c.currentState = std::string(name);
    if (relayout != 0) MenuRelayout();
    // Counted even when relayout is 0, as in ChangeSet.
    ++c.toolbarRedraws;
}

void KxCollectConds() {
    auto& c = Conditions();
    c.menuStates.clear();
    c.menuAppStates.clear();
    c.menuFlags.clear();
    c.toolStates.clear();
    // These two names count as used by the toolbars even if no toolbar item names them, so setting
    // or clearing them always asks for a redraw.
    c.toolAppStates = {"NoLinemodeToolbar", "NoClipboardToolbar"};
    c.toolFlags.clear();
    MenuItem* bar = ItemTree().menuBar;
    if (bar != nullptr) {
        // The walk below begins at the children of the bar, so the states of the bar itself are
        // added here.
        for (const auto& s : bar->ifState) c.menuStates.push_back(s);
        Collect(bar->child, c.menuStates, c.menuAppStates, c.menuFlags, true);
    }
    if (MenuItem* main = ItemTree().mainWindow) {
        for (MenuItem* t = main->child; t != nullptr; t = t->next) {
            if (t->type != kToolBar) continue;
            TextList s, a, f;
            // Collect follows the next links. Cutting the link for the call confines it to this
            // one toolbar and keeps other children of the main window out; the link must be put
            // back before the loop moves on.
            MenuItem* saved = t->next;
            t->next = nullptr;
            Collect(t, s, a, f, false);
            t->next = saved;
            for (auto& x : s)
                if (!Contains(c.toolStates, x)) c.toolStates.push_back(x);
            for (auto& x : a)
                if (!Contains(c.toolAppStates, x)) c.toolAppStates.push_back(x);
            for (auto& x : f)
                if (!Contains(c.toolFlags, x)) c.toolFlags.push_back(x);
        }
    }
}

// Mode 2 fits both ways of working, 0 fits line mode and 1 fits work outside line mode.
bool KxHelpModeOk() {
    const int mode = Conditions().helpMode;
    if (mode == 2) return true;
    return Conditions().lineMode ? mode == 0 : mode == 1;
}

// ---------------------------------------------------------------- walks

MenuItem* KxItemFirstActive(MenuItem* item) {
    if (item == nullptr) return nullptr;
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (KxItemIsActive(c)) return c;
    return nullptr;
}

MenuItem* KxItemNextActiveSibling(MenuItem* item) {
    if (item == nullptr || item->parent == nullptr) return nullptr;
    // The children of a radio box or an option menu are alternatives to each other, so none of
    // them follows another.
    if (item->parent->type == kRadioBox || item->parent->type == kOptionMenu) return nullptr;
    for (MenuItem* s = item->next; s != nullptr; s = s->next)
        if (KxItemIsActive(s)) return s;
    return nullptr;
}

// Steps in tree order without testing conditions: first the child, then the next sibling, then the
// next sibling of the nearest ancestor that has one. A child that is a dialog is not entered, and
// the climb stops at the enclosing dialog, so the siblings of that dialog are never returned.
MenuItem* KxDialogWalkNext(MenuItem* item) {
    if (item == nullptr) return nullptr;
    MenuItem* dialog = KxItemDialog(item);
    if (item->child != nullptr && !(IsDialog(item->child) && item != dialog)) {
        if (!IsDialog(item->child)) return item->child;
    }
    for (MenuItem* i = item; i != nullptr && i != dialog; i = i->parent)
        if (i->next != nullptr) return i->next;
    return nullptr;
}

MenuItem* KxDialogWalkNextActive(MenuItem* item) {
    if (item == nullptr) return nullptr;
    MenuItem* dialog = KxItemDialog(item);
    MenuItem* first = nullptr;
    // Of a radio box or option menu only the chosen alternative is entered. It is returned without
    // a test of its conditions.
    if (item->type == kRadioBox || item->type == kOptionMenu)
        first = item->own.selected;
    else
        first = KxItemFirstActive(item);
    if (first != nullptr && !IsDialog(first)) return first;
    for (MenuItem* i = item; i != nullptr && i != dialog; i = i->parent) {
        MenuItem* p = i->parent;
        // Moves up past the other alternatives. After the last item below the chosen radio button,
        // the walk goes on with the active sibling that follows the radio box.
        if (p != nullptr && (p->type == kRadioBox || p->type == kOptionMenu)) continue;
        for (MenuItem* s = i->next; s != nullptr; s = s->next)
            if (KxItemIsActive(s)) return s;
    }
    return nullptr;
}

// Enters every child, dialogs included, and tests no conditions; the climb ends at the MenuBar.
MenuItem* KxMenuWalkNext(MenuItem* item) {
    if (item == nullptr) return nullptr;
    MenuItem* bar = ItemTree().menuBar;
    if (item->child != nullptr) return item->child;
    for (MenuItem* i = item; i != nullptr && i != bar; i = i->parent)
        if (i->next != nullptr) return i->next;
    return nullptr;
}

// An item is not its own ancestor, since the search starts at the parent.
bool KxItemIsAncestor(const MenuItem* item, const MenuItem* other) {
    if (item == nullptr || other == nullptr) return false;
    for (const MenuItem* i = other->parent; i != nullptr; i = i->parent)
        if (i == item) return true;
    return false;
}

bool KxItemInSelection(MenuItem* item) { return item != nullptr && KxItemSelection(item->parent) != nullptr; }

// ---------------------------------------------------------------- line mode

std::string KxLabelKeyword(int upper, std::string_view label) {
    std::string k(support::TrimWhiteSpace(label));
    for (char& c : k) {
        if (c == ' ')
            c = '-';
        else if (upper != 0)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return k;
}

namespace {

// A parent with the select flag counts as a menu too, since its children are then offered as
// choices.
bool ParentIsMenu(const MenuItem* item) {
    const MenuItem* p = item->parent;
    if (p == nullptr) return false;
    return p->select != 0 || p->type == kFixedmenu || p->type == kMenuBar || p->type == kPullDown;
}

}  // namespace

bool KxTtyIsAskable(MenuItem* item) {
    if (item == nullptr) return false;
    if (item->type == kSeparator || item->type == kFinalButtons || item->type == kPlaceholder) return false;
    if (!KxItemIsActive(item)) return false;
    // Labels, push buttons, menu buttons and pull-downs are askable only as choices of a menu-like
    // parent. Types without a case of their own, such as input fields, are askable as soon as they
    // are active.
    const bool menu = ParentIsMenu(item);
    switch (item->type) {
        case kDialogBox:
            return item->graphics == 0;
        case kLabel:
            return item->line != 0 && (item->select != 0 || menu);
        case kPushButton:
            if (KxItemDialog(item) == nullptr) return item->graphics == 0 && menu;
            if (!item->label.empty()) {
                const std::string t(support::TrimWhiteSpace(item->label[0]));
                // Within a dialog these two labels are never offered as a question, in any case of
                // letters.
                if (support::SameTextNoCase(t, "OK") || support::SameTextNoCase(t, "Apply")) return false;
            }
            // The line flag outweighs the graphics flag: a line button in a menu is asked even if
            // it is marked as graphics.
            if (item->line != 0 && menu) return true;
            return menu && item->graphics == 0;
        case kMenuButton:
        case kPullDown:
            return menu && item->graphics == 0;
        default:
            return true;
    }
}

MenuItem* KxTtyFirstAskable(MenuItem* item) {
    if (item == nullptr) return nullptr;
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (KxTtyIsAskable(c)) return c;
    return nullptr;
}

namespace {

MenuItem* NextAskableSibling(MenuItem* item) {
    MenuItem* p = item->parent;
    // Below such a parent one child is chosen out of several, so the siblings are not asked one
    // after the other.
    if (p == nullptr || p->type == kOptionMenu || p->type == kRadioBox || p->select != 0) return nullptr;
    for (MenuItem* s = item->next; s != nullptr; s = s->next)
        if (KxTtyIsAskable(s)) return s;
    return nullptr;
}

// Climbs from the parent and lets the nearer one decide: a selection met before the dialog gives
// false, and so does a button outside any dialog.
bool InDialogWithoutSelection(MenuItem* button) {
    for (MenuItem* i = button->parent; i != nullptr; i = i->parent) {
        if (i->type == kSelection) return false;
        if (IsDialog(i)) return true;
    }
    return false;
}

void CollectButtons(MenuItem* from, std::vector<MenuItem*>& out) {
    for (MenuItem* c = from->child; c != nullptr; c = c->next) {
        if (c->type == kPushButton) out.push_back(c);
        // A button that opens a dialog is listed itself, but the buttons of that dialog belong to
        // it and are left out.
        if (!IsDialog(c)) CollectButtons(c, out);
    }
}

}  // namespace

bool KxIsAcceptButton(MenuItem* item) {
    return item != nullptr && item->type == kPushButton && item->cbkAcc && item->line == 0 && item->graphics == 0 &&
           InDialogWithoutSelection(item);
}

bool KxIsReturnButton(MenuItem* item) {
    return item != nullptr && item->type == kPushButton && item->own.returnFlag != 0 && InDialogWithoutSelection(item);
}

bool KxIsJumpButton(MenuItem* item) {
    // A jump needs an active dialog as the first child; a button whose dialog is ruled out by its
    // conditions is not a jump.
    return item != nullptr && item->type == kPushButton && item->line == 0 && item->child != nullptr &&
           IsDialog(item->child) && KxItemIsActive(item->child);
}

MenuItem* KxDialogFirstJump(MenuItem* item) {
    MenuItem* d = KxItemDialog(item);
    if (d == nullptr) return nullptr;
    std::vector<MenuItem*> buttons;
    CollectButtons(d, buttons);
    for (MenuItem* b : buttons)
        if (KxIsJumpButton(b)) return b;
    return nullptr;
}

MenuItem* KxDialogFirstReturn(MenuItem* item) {
    MenuItem* d = KxItemDialog(item);
    if (d == nullptr) return nullptr;
    std::vector<MenuItem*> buttons;
    CollectButtons(d, buttons);
    for (MenuItem* b : buttons)
        if (KxIsReturnButton(b)) return b;
    return nullptr;
}

MenuItem* KxDialogShortestAccept(MenuItem* item) {
    if (item == nullptr) return nullptr;
    MenuItem* from = item->type == kSelection ? item : KxItemDialog(item);
    if (from == nullptr) return nullptr;
    std::vector<MenuItem*> buttons;
    CollectButtons(from, buttons);
    MenuItem* best = nullptr;
    std::size_t bestLength = 0;
    for (MenuItem* b : buttons) {
        // KxIsAcceptButton refuses buttons inside a selection, so for a selection the same test is
        // made here without that part.
        const bool accept = item->type == kSelection
                                ? (b->type == kPushButton && b->cbkAcc && b->line == 0 && b->graphics == 0)
                                : KxIsAcceptButton(b);
        if (!accept) continue;
        const std::size_t n = KxItemActionText(b).size();
        // The comparison is strict, so the first of equally short texts stays: with lengths 5, 2
        // and 2 the second button is returned.
        if (best == nullptr || n < bestLength) {
            best = b;
            bestLength = n;
        }
    }
    return best;
}

// Looks first below the item, then at what follows it on the way up to the dialog. When nothing is
// left to ask, the dialog is finished by a jump button, a return button or the accept button with
// the shortest text, in this order. A null result means there is nothing to go to.
MenuItem* KxTtyNextItem(MenuItem* item) {
    if (item == nullptr) return nullptr;
    MenuItem* dialog = KxItemDialog(item);
    if (dialog == nullptr) return KxTtyFirstAskable(item);
    // With select set the item is itself the question, so it is returned again instead of its
    // children.
    if ((item->type == kAttDialogBox || item->type == kDialogBox || item->type == kOptionButton ||
         item->type == kRadioButton) &&
        item->select != 0)
        return item;
    // The children of a selection are not entered from here; the walk goes on behind it.
    if (item->type != kSelection) {
        if (MenuItem* c = KxTtyFirstAskable(item)) return c;
    }
    for (MenuItem* i = item; i != nullptr && i != dialog; i = i->parent) {
        if (i != item && i->type == kSelection) return i;
        if (MenuItem* s = NextAskableSibling(i)) return s;
        // When a child of a selection has no askable sibling left, control goes back to the
        // selection.
        if (i->parent != nullptr && i->parent->type == kSelection) return i->parent;
    }
    if (MenuItem* j = KxDialogFirstJump(item)) return j;
    // The item just handled is not offered again, which would keep line mode on the same button.
    if (MenuItem* r = KxDialogFirstReturn(item); r != nullptr && r != item) return r;
    MenuItem* from = (item->type == kSelection && item->parent == dialog) ? item : item;
    MenuItem* a = KxDialogShortestAccept(from);
    if (a != nullptr && a != item) return a;
    return nullptr;
}

// A button that opens a dialog is marked by dots: "Print" becomes "Print...". Without a label the
// text is empty.
std::string KxItemLabelText(const MenuItem* item) {
    if (item == nullptr || item->label.empty()) return std::string();
    std::string t = item->label[0];
    if ((item->type == kPushButton || item->type == kMenuButton) && item->child != nullptr && IsDialog(item->child))
        t += "...";
    return t;
}

}  // namespace kalbro::ui
