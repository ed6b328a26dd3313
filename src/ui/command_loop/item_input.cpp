/*
 * Takes the tokens typed in line mode as answers to the item being asked. KxTtyMenuItemInput picks
 * a handler by item type; the handler checks the token, stores the value in the item's own data,
 * rewrites token.echo to the form that was accepted, sets report and returns the item to go on
 * with. An answer of several words is spread over several calls, and its progress is kept in the
 * item between them, so the handlers reset that state when the answer ends or is aborted. The
 * functions for default text, prompt, alternatives and help read the same state and must agree
 * with the handlers.
 */
#include "ui/command_loop/item_input.h"

#include <algorithm>
#include <initializer_list>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "support/text_handling.h"
#include "support/string_utilities.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/item_tree/define_lists.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/line_input/field_checks.h"
#include "ui/line_input/help.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/journal.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

namespace {

std::string Upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// Only the first line of a label counts here, and a null item or one without a label gives an
// empty text, so callers need no check of their own.
std::string Label(const MenuItem* item) {
    if (item == nullptr || item->label.empty()) return std::string();
    return item->label[0];
}

// The search starts at the parent, so a dialog that is not nested in another one does not count as
// being in a dialog.
bool InDialog(MenuItem* item) {
    for (MenuItem* p = item != nullptr ? item->parent : nullptr; p != nullptr; p = p->parent)
        if (p->type == kDialogBox || p->type == kAttDialogBox) return true;
    return false;
}

// This relies on the numbering of the token kinds: a new kind placed inside 1 to 5 would be
// accepted as a value by every handler that asks here.
bool IsValueToken(const TtyToken& t) { return t.kind >= 1 && t.kind <= 5; }

bool IsDefaultToken(const TtyToken& t) { return t.kind == kJnlColon || t.kind == kJnlSemicolon; }

// The item a child stands for when it is chosen by its keyword.
MenuItem* StandsFor(MenuItem* child) {
    if (child == nullptr) return nullptr;
    // A push button outside a dialog, or a menu button, passes the choice on to its first child.
    // Inside a dialog a push button stands for itself even when it has a child.
    if (child->child != nullptr && ((child->type == kPushButton && !InDialog(child)) || child->type == kMenuButton))
        return child->child;
    return child;
}

bool Transparent(const MenuItem* item) {
    return (item->type == kRadioButton || item->type == kOptionButton) && item->own.transparent != 0;
}

struct Candidate {
    MenuItem* child;
    std::string keyword;
};

// Transparent buttons are left out unless all is set, because their own keyword is not an answer;
// their sub-items are. Items that cannot be asked now are left out in both cases.
std::vector<Candidate> Candidates(MenuItem* item, bool all) {
    std::vector<Candidate> list;
    if (item == nullptr) return list;
    for (MenuItem* c = item->child; c != nullptr; c = c->next) {
        if (Transparent(c) && !all) continue;
        if (!KxTtyIsAskable(c)) continue;
        list.push_back({c, KxItemKeyword(c)});
    }
    return list;
}

// Gives -1 for the full keyword, 1 for a wildcard or abbreviation that fits, and 0 for no match.
// The wildcard test comes first, so a pattern never counts as exact.
int Matches(const std::string& keyword, const std::string& word) {
    if (support::CuHasWildcard(word.c_str())) return support::CuWildMatch(word.c_str(), keyword.c_str(), false) ? 1 : 0;
    if (Upper(keyword) == Upper(word)) return -1;
    // EXIT has to be typed in full or met by a wildcard: "EXI" gives 0 here, which keeps a short
    // word from leaving by accident.
    if (Upper(keyword) == "EXIT") return 0;
    return support::CuAbbrevMatch(keyword.c_str(), word.c_str()) != 0 ? 1 : 0;
}

// The sources are tried in a fixed order: with appDef the selected child even if that is null,
// with lastAsDef the selected child or else the first askable one, and then the default text
// compared by keyword. If several children carry the default's keyword, the last of them is taken.
MenuItem* ChoiceDefaultChild(MenuItem* item) {
    MenuItem* found = nullptr;
    if (item->appDef != 0) {
        found = item->own.selected;
    } else if (item->lastAsDef != 0) {
        found = item->own.selected;
        if (found == nullptr || !KxTtyIsAskable(found)) found = KxTtyFirstAskable(item);
    } else if (!item->defaults.empty()) {
        std::string key = Upper(item->defaults[0]);
        for (MenuItem* c = item->child; c != nullptr; c = c->next)
            if (KxItemKeyword(c) == KxLabelKeyword(1, key)) found = c;
        if (found == nullptr && item->lastAsDef != 0) found = KxTtyFirstAskable(item);
    }
    // A Transparent button is not an answer itself, so its own default is looked up by the same
    // rules. The button stays as the result when nothing is found under it.
    if (found != nullptr && Transparent(found)) {
        MenuItem* inner = ChoiceDefaultChild(found);
        if (inner != nullptr) found = inner;
    }
    return found;
}

std::string MatchMessage(const std::string& echo) { return "Input: " + echo + " does not match alternative list\n"; }

// ---------------------------------------------------------------- menu-like items

MenuItem* ChoiceInput(MenuItem* item, TtyToken& token, int& report);

// The comparison is by pointer, so it asks whether this very dialog is already open on the command
// stack, not whether one with the same name is.
bool OnStack(const MenuItem* dialog) {
    for (const CommandFrame& f : LineMode().stack)
        if (f.item == dialog) return true;
    return false;
}

// Records the choice and gives the item to ask next. A dialog that is already on the stack is
// refused before anything is recorded, so the earlier selection stays. The recorded selection is
// the child itself, while the returned item may be the one it stands for.
MenuItem* Choose(MenuItem* item, MenuItem* child, int& report) {
    MenuItem* target = StandsFor(child);
    if ((target->type == kDialogBox || target->type == kAttDialogBox) && OnStack(target)) {
        KxMsgAppend("Recursive command entrance is not allowed. Command aborted.\n");
        report = kInputRefused;
        return item;
    }
    if (item->type == kRadioBox || item->type == kOptionMenu)
        item->own.selected = child;
    else if (child->parent == item)
        item->own.selected = child;
    report = kInputChild;
    return target;
}

// Abort and back end the question without touching the selection. A default token is resolved to a
// keyword and then looked up like a typed choice; other value tokens are matched against the
// children. When that fails on a box, the Transparent buttons get a try through their sub-items.
MenuItem* ChoiceInput(MenuItem* item, TtyToken& token, int& report) {
    if (token.kind == kJnlAbort || token.kind == kJnlBack) {
        report = kInputComplete;
        return item;
    }
    if (IsDefaultToken(token)) {
        auto def = KxTtyDefaultText(item);
        if (!def) {
            report = kInputMore;
            return item;
        }
        // KxTtyDefaultText gives the loop's end word before any other default, so with a loop open
        // ":" ends the loop instead of choosing a child. With the loop word "End" both sides
        // become "END".
        if (item->loop && Upper(*def) == Upper(*item->loop)) {
            report = kInputChosenSelf;
            return item;
        }
        MenuItem* child = KxTtyFindChildByKeyword(item, *def, false);
        if (child == nullptr) {
            KxMsgAppend("Default value: " + *def + " is not valid at: " + Label(item) + "\n");
            report = kInputRefused;
            return item;
        }
        token.echo = KxItemKeyword(child);
        return Choose(item, child, report);
    }
    if (!IsValueToken(token)) {
        KxMsgAppend(MatchMessage(token.echo));
        report = kInputRefused;
        return item;
    }
    std::vector<MenuItem*> matches = KxTtyMatchChildren(item, token.text);
    if (matches.size() == 1) {
        token.echo = KxItemKeyword(matches[0]);
        return Choose(item, matches[0], report);
    }
    if (matches.size() > 1)
        KxMsgAppend("Ambiguous input: " + token.text + "\n");
    else
        KxMsgAppend(MatchMessage(token.echo));
    // The refusal and its message are set before the Transparent buttons are tried, so they stand
    // if none of those accepts the token.
    report = kInputRefused;
    // A Transparent button is answered through its sub-items.
    if (item->type == kRadioBox || item->type == kOptionMenu) {
        for (MenuItem* c = item->child; c != nullptr; c = c->next) {
            if (!Transparent(c) || !KxItemIsActive(c)) continue;
            MenuItem* sub = KxTtyFirstAskable(c);
            if (sub == nullptr) continue;
            // The sub-item works on a copy, because a handler may rewrite the echo of a token that
            // it then refuses.
            TtyToken copy = token;
            int subReport = 0;
            // A refused try may add messages, so the list is put back to hold just the message of
            // the box itself. An accepted try clears the messages instead, since the mismatch no
            // longer matters.
            std::vector<std::string> saved = Messages().pieces;
            MenuItem* next = KxTtyMenuItemInput(sub, copy, subReport);
            if (subReport == kInputRefused) {
                Messages().pieces = saved;
                continue;
            }
            KxMsgClear();
            item->own.selected = c;
            token = copy;
            // The sub-item's report and next item are passed on unchanged, so an answer that needs
            // more words continues at the sub-item and not at the box.
            report = subReport;
            return next;
        }
    }
    return item;
}

// ---------------------------------------------------------------- value items

MenuItem* InputFieldInput(MenuItem* item, TtyToken& token, int& report) {
    ItemOwn& own = item->own;
    if (IsValueToken(token)) {
        std::string text = token.text;
        int code = FieldCheck(item, text);
        // Code 1 accepts the text, and -3 accepts it after a warning and renews the echo from the
        // text. Other codes refuse it and leave the field's value as it was.
        if (code == 1 || code == -3) {
            if (code == -3) {
                FieldCheckMessage(item, text, code);
                KxMsgShowLines(kMsgWarning);
                token.echo = KxTtyQuoteDialogValue(item, text);
            }
            // Upper case is applied after the check, and to the echo as well, so that what is
            // shown agrees with what is stored.
            if (own.upperCase != 0) {
                text = Upper(text);
                token.echo = Upper(token.echo);
            }
            own.valueText = text;
            report = kInputComplete;
            return item;
        }
        FieldCheckMessage(item, text, code);
        report = kInputRefused;
        return item;
    }
    if (IsDefaultToken(token)) {
        std::string value;
        // The last value comes first when appDef or lastAsDef allows it, then the first default
        // text. With appDef and no value yet the default text still serves. Without either,
        // kInputMore keeps the question open and changes nothing.
        if (item->appDef != 0 || (item->lastAsDef != 0 && own.valueText)) {
            if (own.valueText)
                value = *own.valueText;
            else if (!item->defaults.empty())
                value = item->defaults[0];
            else {
                report = kInputMore;
                return item;
            }
        } else {
            if (item->defaults.empty()) {
                report = kInputMore;
                return item;
            }
            value = item->defaults[0];
        }
        own.valueText = value;
        token.echo = KxTtyQuoteDialogValue(item, value);
        report = kInputComplete;
        return item;
    }
    if (token.kind == kJnlAbort || token.kind == kJnlBack) {
        report = kInputComplete;
        return item;
    }
    std::string text = token.echo;
    FieldCheckMessage(item, text, 0);
    report = kInputRefused;
    return item;
}

// The list's own values win. Only when it has none are the named lists joined, in the order in
// which they are named; an unknown name adds nothing. The filling has to come first, since the
// values may not be there before it.
std::vector<std::string> ListAlternatives(MenuItem* item) {
    ListPartEnsureFilled(item);
    std::vector<std::string> alts = item->own.part.values;
    if (alts.empty()) {
        for (const std::string& ident : item->own.part.list) {
            const std::vector<std::string>* values = ListValues(ListFind(ident));
            if (values != nullptr) alts.insert(alts.end(), values->begin(), values->end());
        }
    }
    return alts;
}

MenuItem* ListBoxInput(MenuItem* item, TtyToken& token, int& report) {
    if (token.kind == kJnlAbort || token.kind == kJnlBack) {
        report = kInputComplete;
        return item;
    }
    std::string typed;
    bool isDefault = false;
    if (IsDefaultToken(token)) {
        isDefault = true;
        if (item->appDef != 0) {
            // With appDef the present value is the sole source of a default, and the default texts
            // are not used when it is missing. With lastAsDef a missing value falls through to the
            // default text.
            if (!item->own.valueText) {
                report = kInputMore;
                return item;
            }
            typed = *item->own.valueText;
        } else if (item->lastAsDef != 0 && item->own.valueText) {
            typed = *item->own.valueText;
        } else if (!item->defaults.empty()) {
            typed = item->defaults[0];
        } else {
            report = kInputMore;
            return item;
        }
    } else if (IsValueToken(token)) {
        // Numbers are compared as they were typed, through the echo, because the alternatives are
        // texts.
        typed = (token.kind == kJnlInteger || token.kind == kJnlReal) ? token.echo : token.text;
    } else {
        KxMsgAppend(MatchMessage(token.echo));
        report = kInputRefused;
        return item;
    }
    std::vector<std::string> alts = ListAlternatives(item);
    if (alts.empty()) {
        KxMsgAppend("There is nothing to select.\n");
        report = kInputRefused;
        return item;
    }
    std::vector<const char*> ptrs;
    for (const std::string& a : alts) ptrs.push_back(a.c_str());
    // The result is an index, -1 for several matches, or another negative number for none. The two
    // failures must be told apart because they have different messages.
    int index = support::CuStrArrayAbbrev(std::span<const char* const>(ptrs), typed.c_str());
    if (index == -1) {
        KxMsgAppend("Ambiguous input: " + (isDefault ? typed : token.echo) + "\n");
        report = kInputRefused;
        return item;
    }
    if (index < 0) {
        if (isDefault)
            KxMsgAppend("Default value does not match alternative list\n");
        else
            KxMsgAppend(MatchMessage(token.echo));
        report = kInputRefused;
        return item;
    }
    // The full alternative is stored, not the word typed: with "ABLE" and "BAKER" in the list, an
    // input that gives index 0 stores "ABLE". The echo is made from that same text.
    item->own.valueText = alts[static_cast<std::size_t>(index)];
    token.echo = KxTtyQuoteDialogValue(item, *item->own.valueText);
    report = kInputComplete;
    return item;
}

// Gives 1 for ON, 0 for OFF, -2 for a word that fits both and -1 for neither. Full words are
// tested first. "O" begins both words and gives -2, while "OF" begins OFF alone and gives 0.
int OnOff(const std::string& word) {
    int on = support::CuAbbrevMatch("ON", word.c_str());
    int off = support::CuAbbrevMatch("OFF", word.c_str());
    if (on == -1) return 1;
    if (off == -1) return 0;
    if (on != 0 && off != 0) return -2;
    if (on != 0) return 1;
    if (off != 0) return 0;
    return -1;
}

MenuItem* ToggleInput(MenuItem* item, TtyToken& token, int& report) {
    if (token.kind == kJnlAbort || token.kind == kJnlBack) {
        report = kInputComplete;
        return item;
    }
    int state = -1;
    if (IsDefaultToken(token)) {
        if (item->defaults.empty()) {
            report = kInputMore;
            return item;
        }
        state = OnOff(item->defaults[0]);
        if (state < 0) {
            KxMsgAppend("Default value: " + item->defaults[0] + " does not match: ON or OFF.\n");
            report = kInputRefused;
            return item;
        }
    } else {
        // Numbers and signs are not put through OnOff, so state stays -1 and they are refused; 1
        // and 0 are not taken for on and off.
        if (token.kind == kJnlName || token.kind == kJnlWord || token.kind == kJnlValue) state = OnOff(token.text);
        if (state < 0) {
            KxMsgAppend("Input: " + token.echo + " does not match: On or Off.\n");
            if (state == -2) KxMsgAppend("Ambiguous input: " + token.echo + "\n");
            report = kInputRefused;
            return item;
        }
    }
    item->own.toggle = state;
    token.echo = state != 0 ? "ON" : "OFF";
    report = kInputComplete;
    return item;
}

// Takes one line, or several lines between "(" and ")". While the text is open, each value
// overwrites the line at linePosition or is added at the end, and the default keeps the present
// line. The question ends when the text is closed.
MenuItem* TextEditInput(MenuItem* item, TtyToken& token, int& report) {
    ItemOwn& own = item->own;
    // own.begun: the text is open ("(" typed); own.linePosition: the line being answered.
    auto& lines = own.lines;
    if (token.kind == kJnlOpen) {
        if (own.begun != 0) {
            KxMsgAppend("Repeated use of text input start ignored: (\n");
            KxMsgShowLines(kMsgInformation);
        } else {
            own.begun = 1;
            own.linePosition = 0;
        }
        report = kInputMore;
        return item;
    }
    if (IsValueToken(token)) {
        std::string text = own.upperCase != 0 ? Upper(token.text) : token.text;
        if (own.upperCase != 0) token.echo = Upper(token.echo);
        // Without "(" a single value is the whole answer: a text that held three lines is cut to
        // the one just typed.
        if (own.begun == 0) {
            if (lines.empty())
                lines.push_back(text);
            else
                lines[0] = text;
            lines.resize(1);
            own.linePosition = 0;
            report = kInputComplete;
            return item;
        }
        std::size_t pos = static_cast<std::size_t>(own.linePosition);
        if (pos < lines.size())
            lines[pos] = text;
        else
            lines.push_back(text);
        ++own.linePosition;
        report = kInputMore;
        return item;
    }
    // Repeated defaults walk through the present text: the first opens it with "(", the next ones
    // keep one line each, and the one after the last line closes it with ")". Two present lines
    // therefore take four defaults to confirm.
    if (IsDefaultToken(token)) {
        if (own.begun == 0) {
            own.begun = 1;
            own.linePosition = 0;
            token.echo = "(";
            report = kInputMore;
            return item;
        }
        std::size_t pos = static_cast<std::size_t>(own.linePosition);
        if (pos < lines.size()) {
            token.echo = KxJnlQuoteValue(lines[pos]);
            ++own.linePosition;
            report = kInputMore;
            return item;
        }
        own.begun = 0;
        token.echo = ")";
        report = kInputComplete;
        return item;
    }
    if (token.kind == kJnlClose) {
        // Closing cuts the lines that were not reached. With lines A, B and C, the input "( X )"
        // puts X at 0 and moves linePosition to 1, so the text ends up as X alone. Closing without
        // having opened leaves the text as it was.
        if (own.begun != 0)
            lines.resize(std::min(lines.size(), static_cast<std::size_t>(own.linePosition)));
        else
            token.echo = "( )";
        own.begun = 0;
        report = kInputComplete;
        return item;
    }
    if (token.kind == kJnlAbort || token.kind == kJnlBack) {
        own.begun = 0;
        report = kInputComplete;
        return item;
    }
    KxMsgAppend(token.echo + " is not a proper text value\n");
    report = kInputRefused;
    return item;
}

// ---------------------------------------------------------------- multiple selection lists

const char* const kListActionWords[4] = {"ONLY", "INCLUDE", "EXCLUDE", "GROUP"};

// The action keyword a word abbreviates ("" when none); GROUP only when allowed.
std::string ListActionOf(const std::string& word, bool withGroup) {
    // A word that fits more than one action gives "?", which callers must test for before using
    // the result as an action.
    std::string found;
    for (int i = 0; i < (withGroup ? 4 : 3); ++i)
        if (support::CuAbbrevMatch(kListActionWords[i], word.c_str()) != 0) {
            if (!found.empty()) return "?";
            found = kListActionWords[i];
        }
    return found;
}

// The flags run parallel to the alternatives. A chosen value that is no longer among them gets no
// flag, and so drops out of the selection at the next ListCommit.
void ListSelectFromChosen(MenuItem* item, const std::vector<std::string>& alts) {
    ItemOwn& own = item->own;
    own.selectedFlags.assign(alts.size(), 0);
    for (std::size_t i = 0; i < alts.size(); ++i)
        if (std::find(own.chosen.begin(), own.chosen.end(), alts[i]) != own.chosen.end()) own.selectedFlags[i] = 1;
}

// The chosen values are rebuilt from the flags, so they come out in the order of the alternatives
// and not in the order typed. The second bound covers a flag list that is still shorter than the
// alternatives.
void ListCommit(MenuItem* item, const std::vector<std::string>& alts) {
    ItemOwn& own = item->own;
    own.chosen.clear();
    for (std::size_t i = 0; i < alts.size() && i < own.selectedFlags.size(); ++i)
        if (own.selectedFlags[i] != 0) own.chosen.push_back(alts[i]);
}

// Ends the answer without saving it: the chosen values are not touched. A caller that wants to
// keep the flags must call ListCommit first. Since begun and the action are cleared, the next word
// reloads the flags from the chosen values.
void ListReset(MenuItem* item) {
    ItemOwn& own = item->own;
    own.currentAction.reset();
    own.groupState = 0;
    own.begun = 0;
    own.singleOperation = 1;
}

// An empty result means that neither a typed nor a default action exists; ListApply then includes
// the objects.
std::string ListCurrentAction(const MenuItem* item) {
    if (item->own.currentAction) return *item->own.currentAction;
    return item->own.defaultAction.value_or("");
}

// Applies the current action to the alternatives that the text names; gives the hit count.
int ListApply(MenuItem* item, const std::vector<std::string>& alts, const std::string& text) {
    ItemOwn& own = item->own;
    // The hits are gathered before a flag is changed, so an unmatched or ambiguous text leaves the
    // selection as it was.
    std::vector<std::size_t> hits;
    const int type = own.part.type;
    if (support::CuHasWildcard(text.c_str())) {
        for (std::size_t i = 0; i < alts.size(); ++i)
            if (support::CuWildMatch(text.c_str(), alts[i].c_str(), false)) hits.push_back(i);
    } else if (type == kKindInteger) {
        // Whole numbers are compared as text without regard to case, with no abbreviation: "1"
        // does not select "10", and "07" does not select "7".
        for (std::size_t i = 0; i < alts.size(); ++i)
            if (Upper(alts[i]) == Upper(text)) hits.push_back(i);
    } else if (type == kKindReal || type == kKindDouble) {
        double v = 0;
        if (support::CuParseDouble(text.c_str(), v) == 1)
            for (std::size_t i = 0; i < alts.size(); ++i) {
                double a = 0;
                if (support::CuParseDouble(alts[i].c_str(), a) != 1) continue;
                // Single precision values are compared as floats, since two decimal texts that
                // differ only beyond that precision name the same number. Alternatives that are
                // not numbers are passed over.
                bool same = type == kKindReal ? static_cast<float>(a) == static_cast<float>(v) : a == v;
                if (same) hits.push_back(i);
            }
    } else {
        std::vector<const char*> ptrs;
        for (const std::string& a : alts) ptrs.push_back(a.c_str());
        int k = support::CuStrArrayAbbrev(std::span<const char* const>(ptrs), text.c_str());
        // The ambiguity message is shown at once, before the 0 is returned, so the caller cannot
        // clear it away unseen.
        if (k == -1) {
            KxMsgAppend("Ambiguous input: " + text + "\n");
            KxMsgShowLines(kMsgWarning);
            return 0;
        }
        if (k >= 0) hits.push_back(static_cast<std::size_t>(k));
    }
    if (hits.empty()) {
        KxMsgAppend(KxTtyPromptLabel(item) + ": Cannot match: " + text + "\n");
        return 0;
    }
    own.selectedFlags.resize(alts.size(), 0);
    std::string action = ListCurrentAction(item);
    for (std::size_t i : hits) {
        if (action == "EXCLUDE") {
            own.selectedFlags[i] = 0;
        } else if (action == "ONLY") {
            // ONLY empties the selection at the first hit and then becomes INCLUDE, so the further
            // hits of the same text add to it. Hits 0 and 2 among three values give the flags 1 0
            // 0 and then 1 0 1. Later words in the same parentheses include too.
            std::fill(own.selectedFlags.begin(), own.selectedFlags.end(), 0);
            own.selectedFlags[i] = 1;
            own.currentAction = std::string("INCLUDE");
            action = "INCLUDE";
        } else {
            own.selectedFlags[i] = 1;
        }
    }
    return static_cast<int>(hits.size());
}

// The outcome of an application of objects.
void ListAfterApply(MenuItem* item, const std::vector<std::string>& alts, int hits, int& report) {
    ItemOwn& own = item->own;
    // From here on MListBoxInput no longer reloads the flags from the chosen values, which would
    // undo what the words so far have set.
    own.begun = 1;
    if (own.singleOperation != 0) {
        // Excluding something that is not there leaves the wanted result in place, so it completes
        // the operation. With another action, no hit is a refusal.
        if (hits == 0 && ListCurrentAction(item) != "EXCLUDE") {
            report = kInputRefused;
            return;
        }
        KxMsgClear();
        ListCommit(item, alts);
        ListReset(item);
        report = kInputComplete;
        return;
    }
    // Inside parentheses a miss is just reported and the question goes on, so one wrong word does
    // not cost the words before it.
    if (hits == 0) KxMsgShowLines(kMsgInformation);
    report = kInputMore;
}

// Works on flags while the answer is being typed and writes the chosen values at its end. A lone
// operation is committed in ListAfterApply; inside "(" the commit waits for ")" or a default
// token. Where an action is required, the first words must settle that before a value is taken.
MenuItem* MListBoxInput(MenuItem* item, TtyToken& token, int& report) {
    ItemOwn& own = item->own;
    std::vector<std::string> alts = ListAlternatives(item);
    // The flags are loaded at the start of an answer alone. Reloading them at each word would lose
    // the changes made since the "(".
    if (!own.currentAction && own.begun == 0) ListSelectFromChosen(item, alts);
    const bool mustType = own.required != 0 && !own.currentAction;
    const std::string& word = token.text;
    auto refuse = [&](const std::string& text) {
        KxMsgAppend(text);
        report = kInputRefused;
        return item;
    };
    switch (token.kind) {
        case kJnlAbort:
        case kJnlBack:
            // Abort drops the flags without a commit, so the selection is the one held before the
            // answer began.
            ListReset(item);
            report = kInputComplete;
            return item;
        case kJnlOpen:
            if (own.singleOperation == 0) {
                KxMsgAppend("Repeated use of selection start ignored: (\n");
                KxMsgShowLines(kMsgInformation);
            } else if (own.begun != 0) {
                KxMsgAppend("A start paranthesis cannot be entered after the selection has begun.\n");
                KxMsgShowLines(kMsgInformation);
            } else {
                // singleOperation 0 means that a "(" is open. It can be set just before the first
                // operation, because a lone operation is already complete once its objects are
                // applied.
                own.singleOperation = 0;
            }
            report = kInputMore;
            return item;
        case kJnlClose:
            ListCommit(item, alts);
            ListReset(item);
            report = kInputComplete;
            return item;
        case kJnlColon:
        case kJnlSemicolon: {
            // While an action is still owed, the default token answers that question with the
            // default action and keeps asking. Otherwise it ends the selection, provided that "("
            // is open or something is selected.
            if (mustType) {
                if (!own.defaultAction) return refuse("There is no default.\n");
                own.currentAction = own.defaultAction;
                token.echo = *own.defaultAction;
                report = kInputMore;
                return item;
            }
            bool any = std::find(own.selectedFlags.begin(), own.selectedFlags.end(), 1) != own.selectedFlags.end();
            if (own.singleOperation == 0 || any) {
                token.echo = own.singleOperation == 0 ? ")" : ")";
                ListCommit(item, alts);
                ListReset(item);
                report = kInputComplete;
                return item;
            }
            return refuse("There is no default.\n");
        }
        case kJnlInteger:
        case kJnlReal: {
            if (mustType) return refuse("Cannot understand: " + token.echo + ". Please select an action.\n");
            // groupState tells which number is awaited: 1 from, 2 to, 3 step. The first two are
            // stored and move the state on; the third is checked and then runs the whole group.
            if (own.groupState != 0) {
                double v = token.doubleValue;
                if (own.groupState == 1) own.groupFrom = v;
                if (own.groupState == 2) own.groupTo = v;
                if (own.groupState == 3) {
                    if (v == 0.0) return refuse("The step cannot be 0\n");
                    // The step must point from the first value to the last. From 10 to 1 a step of
                    // -3 gives -9 * -3 = 27 and passes, while 3 gives -27 and is refused. Equal
                    // ends give 0 and are refused as well.
                    if ((own.groupTo - own.groupFrom) * v <= 0.0) {
                        char b[256];
                        std::snprintf(b, sizeof b,
                                      "The group STEP value: %g will create an infinite number of "
                                      "values\nGroup FROM: %g    Group TO: %g\n",
                                      v, own.groupFrom, own.groupTo);
                        return refuse(b);
                    }
                    own.groupStep = v;
                }
                if (own.groupState < 3) {
                    ++own.groupState;
                    report = kInputMore;
                    return item;
                }
                double lo = std::min(own.groupFrom, own.groupTo);
                double hi = std::max(own.groupFrom, own.groupTo);
                double step = std::fabs(own.groupStep);
                int hits = 0;
                // The small addition lets the last value be reached in spite of rounding: from 0
                // to 0.3 in steps of 0.1 the sum ends slightly above 0.3, yet still counts. From 1
                // to 10 in steps of 3 the values are 1, 4, 7 and 10.
                for (double x = lo; x <= hi + step * 0.000001; x += step) {
                    char b[64];
                    // The number has to look like the alternative's text. Whole numbers are
                    // written without decimals, and 15 digits hide the rounding of the sum, so
                    // 0.30000000000000004 is written as 0.3.
                    if (own.part.type == kKindInteger || own.part.type == kKindName)
                        std::snprintf(b, sizeof b, "%.0f", x);
                    else
                        std::snprintf(b, sizeof b, "%.15g", x);
                    hits += ListApply(item, alts, b);
                }
                // A group may run over numbers that are not in the list, so the messages about
                // those are dropped. Passing at least 1 as the hit count then keeps a group
                // without hits from being refused.
                KxMsgClear();
                own.groupState = 0;
                ListAfterApply(item, alts, hits > 0 ? hits : 1, report);
                return item;
            }
            if (own.part.type == kKindName)
                return refuse("Cannot understand: " + token.echo + ". Please give a name.\n");
            if (token.kind == kJnlReal && own.part.type == kKindInteger)
                return refuse("Cannot understand: " + token.echo + ". Please give a whole number.\n");
            int hits = ListApply(item, alts, token.echo);
            ListAfterApply(item, alts, hits, report);
            return item;
        }
        case kJnlValue:
        case kJnlName:
        case kJnlWord: {
            if (mustType) {
                // GROUP is not offered here, because it is a way of naming objects and does not
                // settle what is to be done with them.
                std::string action = ListActionOf(word, false);
                if (action.empty() || action == "?")
                    return refuse("Cannot understand: " + token.echo + ". Please select an action.\n");
                own.currentAction = action;
                token.echo = action;
                report = kInputMore;
                return item;
            }
            if (own.groupState != 0)
                return refuse("Cannot understand: " + token.echo + ". Please finish the group specification.\n");
            // A kJnlValue token is never read as an action word, so an alternative that looks like
            // one can still be given that way.
            std::string action = token.kind == kJnlValue ? std::string() : ListActionOf(word, true);
            // A word that is exactly an alternative is taken as that value even if it could also
            // be an action.
            bool exactAlternative = std::find(alts.begin(), alts.end(), word) != alts.end();
            if (!action.empty() && !exactAlternative) {
                int matching = 0;
                for (const std::string& a : alts)
                    if (support::CuAbbrevMatch(a.c_str(), word.c_str()) != 0) ++matching;
                // An abbreviation that fits both an action and an alternative is refused rather
                // than guessed: "EX" fits EXCLUDE, and with "EXTRA" in the list matching becomes
                // 1.
                if (matching > 0 || action == "?") return refuse("Ambiguous input: " + word + "\n");
                token.echo = action;
                if (action == "GROUP") {
                    // GROUP leaves the action in force; when none has been typed, the default
                    // action or INCLUDE is fixed now, so that it holds for the values that follow.
                    if (!own.currentAction) own.currentAction = own.defaultAction.value_or("INCLUDE");
                    own.groupState = 1;
                } else {
                    own.currentAction = action;
                }
                own.begun = 1;
                report = kInputMore;
                return item;
            }
            if (own.part.type != kKindName && own.part.type != kKindText && !support::CuHasWildcard(word.c_str()))
                return refuse("Cannot understand: " + token.echo + ". Please give a name.\n");
            int hits = ListApply(item, alts, word);
            ListAfterApply(item, alts, hits, report);
            return item;
        }
        default:
            return refuse("Cannot understand: " + token.echo + ".\n");
    }
}

// Answers rows of prompt and value through one shared entry field, which is loaded with the row's
// value before the row is asked. Without Select the rows are asked in order; with Select a keyword
// chooses one row, and the answer ends after its value.
MenuItem* PFListBoxInput(MenuItem* item, TtyToken& token, int& report) {
    ItemOwn& own = item->own;
    KxPFListBoxSetUp(item);
    MenuItem* field = own.entryField;
    if (field == nullptr) {
        report = kInputRefused;
        return item;
    }
    // Each prompt needs a value slot, because the rows below are indexed by prompt. Values that
    // are already there are kept.
    if (own.pfValues.size() < own.prompts.size()) own.pfValues.resize(own.prompts.size());
    if (own.begun == 0) {
        own.begun = 1;
        // A currentRow of -1 means that a keyword is expected, and 0 or more that a value is
        // expected for that row.
        own.currentRow = item->select != 0 || own.prompts.empty() ? -1 : 0;
        if (own.currentRow == 0) field->own.valueText = own.pfValues[0];
    }
    if (token.kind == kJnlAbort || token.kind == kJnlBack) {
        own.currentRow = -1;
        own.begun = 0;
        report = kInputComplete;
        return item;
    }
    if (own.currentRow >= 0) {
        int fieldReport = 0;
        // The row's token goes through the ordinary field input, so checks, defaults and upper
        // case work as for a single field. Anything but a complete answer keeps the same row open.
        InputFieldInput(field, token, fieldReport);
        if (fieldReport != kInputComplete) {
            report = fieldReport;
            return item;
        }
        std::size_t row = static_cast<std::size_t>(own.currentRow);
        own.pfValues[row] = field->own.valueText.value_or("");
        // With three prompts and no Select, the row goes from 0 to 1 to 2 and the answer is
        // complete after the third value. The entry field is reloaded at each step, so the default
        // offered is that of the new row.
        if (item->select == 0 && row + 1 < own.prompts.size()) {
            own.currentRow = static_cast<int>(row + 1);
            field->own.valueText = own.pfValues[row + 1];
            report = kInputMore;
            return item;
        }
        own.currentRow = -1;
        own.begun = 0;
        report = fieldReport;
        return item;
    }
    if (!IsValueToken(token)) {
        KxMsgAppend("Input: " + token.echo + " does not match alternative list.\n");
        report = kInputRefused;
        return item;
    }
    std::vector<std::string> keys;
    for (const std::string& p : own.prompts) keys.push_back(KxLabelKeyword(1, p));
    // The pointers are taken after the keyword list is complete, since adding to it could move its
    // strings and leave earlier pointers dangling.
    std::vector<const char*> ptrs;
    for (const std::string& k : keys) ptrs.push_back(k.c_str());
    int k = support::CuStrArrayAbbrev(std::span<const char* const>(ptrs), token.text.c_str());
    if (k == -1) {
        KxMsgAppend("Ambiguous input: " + token.echo + "\n");
        report = kInputRefused;
        return item;
    }
    if (k < 0) {
        KxMsgAppend("Input: " + token.echo + " does not match alternative list.\n");
        report = kInputRefused;
        return item;
    }
    own.currentRow = k;
    // The row's present value goes into the entry field before the value is asked for, so that it
    // can serve as the default.
    field->own.valueText = own.pfValues[static_cast<std::size_t>(k)];
    token.echo = keys[static_cast<std::size_t>(k)];
    report = kInputMore;
    return item;
}

// ---------------------------------------------------------------- matrices

// Matrix input state: own.currentAction / defaultAction, own.rowChoice, own.rowPosition
// (1-based, 0 after the last row), own.columnIndex, own.groupState, own.singleOperation; the
// values of the row being typed are held in own.chosen.

const char* const kMatrixActionNames[7] = {"EXCLUDE", "INCLUDE", "INSERT-BEFORE", "ONLY", "OVERWRITE", "LIST", "GROUP"};

// GROUP counts just for a matrix of one column while no existing row is being looked up. A full
// name wins at once; an abbreviation that fits several names gives "?", as "IN" does for INCLUDE
// and INSERT-BEFORE, and no match gives an empty text.
std::string MatrixActionOf(const MenuItem* item, const std::string& word) {
    const bool group = item->own.columns == 1 && item->own.rowChoice == 0;
    std::string found;
    for (int i = 0; i < (group ? 7 : 6); ++i) {
        int m = support::CuAbbrevMatch(kMatrixActionNames[i], word.c_str());
        if (m == -1) return kMatrixActionNames[i];
        if (m != 0) {
            if (!found.empty()) return "?";
            found = kMatrixActionNames[i];
        }
    }
    return found;
}

std::string MatrixAction(const MenuItem* item) {
    if (item->own.currentAction) return *item->own.currentAction;
    return item->own.defaultAction.value_or("INCLUDE");
}

// Ends the specification and drops a row that is only partly typed. Complete rows stay, because
// they are stored in the columns as soon as they are applied.
void MatrixReset(MenuItem* item) {
    ItemOwn& own = item->own;
    own.currentAction.reset();
    own.groupState = 0;
    own.rowChoice = 0;
    own.rowPosition = 0;
    own.columnIndex = 0;
    own.chosen.clear();
    own.singleOperation = 1;
}

// A wildcard is tried first, then numbers by value in the precision of the column, so "1.0" meets
// "1.00" in a real column. Cells that do not parse as numbers, and columns of other types, are
// compared by their keyword form.
bool MatrixValuesMatch(const MenuItem* item, int column, const std::string& cell, const std::string& value) {
    if (support::CuHasWildcard(value.c_str())) return support::CuWildMatch(value.c_str(), cell.c_str(), false);
    int type = item->own.columnTypes[static_cast<std::size_t>(column)];
    double a = 0, b = 0;
    if (type == kKindReal && support::CuParseDouble(cell.c_str(), a) == 1 &&
        support::CuParseDouble(value.c_str(), b) == 1)
        return static_cast<float>(a) == static_cast<float>(b);
    if (type == kKindDouble && support::CuParseDouble(cell.c_str(), a) == 1 &&
        support::CuParseDouble(value.c_str(), b) == 1)
        return a == b;
    return KxLabelKeyword(1, cell) == KxLabelKeyword(1, value);
}

// A row counts when each given cell matches its column. The indexes start at 0 and come in rising
// order, on which the removal in MatrixApplyRow depends.
std::vector<int> MatrixMatchingRows(const MenuItem* item, const std::vector<std::string>& row) {
    std::vector<int> rows;
    const ItemOwn& own = item->own;
    for (int r = 0; r < own.rows; ++r) {
        bool all = true;
        for (int c = 0; c < own.columns && c < static_cast<int>(row.size()); ++c)
            if (!MatrixValuesMatch(item, c, own.columnValues[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)],
                                   row[static_cast<std::size_t>(c)]))
                all = false;
        if (all) rows.push_back(r);
    }
    return rows;
}

// The columns are stored separately, so the insertion has to go through all of them to keep their
// lengths equal to own.rows. A cell missing in the given row becomes an empty text, and an index
// equal to own.rows appends.
void MatrixInsertRow(MenuItem* item, int at, const std::vector<std::string>& row) {
    ItemOwn& own = item->own;
    for (int c = 0; c < own.columns; ++c) {
        auto& col = own.columnValues[static_cast<std::size_t>(c)];
        std::string v = c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : "";
        col.insert(col.begin() + at, v);
    }
    ++own.rows;
}

// The index must lie below own.rows, since erase needs an existing element. The row goes out of
// every column and the count drops once, which keeps the columns level.
void MatrixRemoveRow(MenuItem* item, int at) {
    ItemOwn& own = item->own;
    for (int c = 0; c < own.columns; ++c) {
        auto& col = own.columnValues[static_cast<std::size_t>(c)];
        col.erase(col.begin() + at);
    }
    --own.rows;
}

// Applies a complete row with the current action; gives the result code.
int MatrixApplyRow(MenuItem* item, const std::vector<std::string>& row) {
    ItemOwn& own = item->own;
    std::string action = MatrixAction(item);
    if (action == "EXCLUDE") {
        std::vector<int> rows = MatrixMatchingRows(item, row);
        // Rows are removed from the last to the first, so the indexes still to come stay right.
        // When a removed row lies above the working position, the position moves up with its row:
        // position 4 and index 1 give position 3.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            if (own.rowPosition > *it + 1) --own.rowPosition;
            MatrixRemoveRow(item, *it);
        }
    } else if (action == "INSERT-BEFORE") {
        // rowPosition counts from 1 and 0 means after the last row. At position 2 the new row goes
        // to index 1 and the position becomes 3, so it still marks the same old row and the next
        // new row lands between the two.
        int at = own.rowPosition > 0 ? own.rowPosition - 1 : own.rows;
        MatrixInsertRow(item, at, row);
        if (own.rowPosition > 0) ++own.rowPosition;
    } else if (action == "ONLY") {
        while (own.rows > 0) MatrixRemoveRow(item, own.rows - 1);
        MatrixInsertRow(item, 0, row);
        // ONLY applies to the first row; the rows that follow in the same parentheses are added to
        // it.
        own.currentAction = std::string("INCLUDE");
    } else if (action == "OVERWRITE") {
        // Without a valid position there is nothing to overwrite, so the row is added at the end.
        if (own.rowPosition <= 0 || own.rowPosition > own.rows) {
            MatrixInsertRow(item, own.rows, row);
        } else {
            for (int c = 0; c < own.columns; ++c)
                own.columnValues[static_cast<std::size_t>(c)][static_cast<std::size_t>(own.rowPosition - 1)] =
                    row[static_cast<std::size_t>(c)];
            ++own.rowPosition;
            // After the last row has been overwritten, the action turns to INCLUDE at the end.
            // Starting at row 2 of 3, the third row typed finds position 0 and is appended.
            if (own.rowPosition > own.rows) {
                own.rowPosition = 0;
                own.currentAction = std::string("INCLUDE");
            }
        }
    } else {
        int at = own.rowPosition > 0 ? own.rowPosition - 1 : own.rows;
        MatrixInsertRow(item, at, row);
        if (own.rowPosition > 0) ++own.rowPosition;
    }
    // A lone specification ends with its row. Inside parentheses the action and position are kept
    // for the next one.
    if (own.singleOperation != 0) {
        MatrixReset(item);
        return kInputComplete;
    }
    return kInputMore;
}

void MatrixList(MenuItem* item) {
    ItemOwn& own = item->own;
    if (own.rows == 0) {
        KxMsgAppend("No values have been entered.\n");
        KxMsgShowLines(kMsgInformation);
        return;
    }
    // All widths are worked out before the first line is written, so that the columns line up.
    std::vector<std::size_t> widths;
    std::vector<std::string> heads;
    for (int c = 0; c < own.columns; ++c) {
        MenuItem* f = own.columnFields[static_cast<std::size_t>(c)];
        std::string h = f != nullptr && !f->label.empty() ? f->label[0] : std::string();
        std::size_t w = h.size();
        for (const std::string& v : own.columnValues[static_cast<std::size_t>(c)]) {
            // A value with a blank is measured with its quotes, because it is printed with them
            // below.
            std::string shown = v.find(' ') != std::string::npos ? "'" + v + "'" : v;
            w = std::max(w, shown.empty() ? std::size_t{6} : shown.size());
        }
        if (own.columnTypes[static_cast<std::size_t>(c)] == kKindText) w += 2;
        widths.push_back(w);
        heads.push_back(h);
    }
    std::string line;
    for (int c = 0; c < own.columns; ++c)
        line += support::PadBlank(heads[static_cast<std::size_t>(c)], widths[static_cast<std::size_t>(c)]) + " ";
    KxMsgAppend(line + "\n");
    for (int r = 0; r < own.rows; ++r) {
        line.clear();
        for (int c = 0; c < own.columns; ++c) {
            std::string v = own.columnValues[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            if (v.find(' ') != std::string::npos) v = "'" + v + "'";
            line += support::PadBlank(v, widths[static_cast<std::size_t>(c)]) + " ";
        }
        KxMsgAppend(line + "\n");
    }
    KxMsgShowLines(kMsgInformation);
}

// Why a list that ends within a row is refused: what a row holds, and how many numbers the list
// holds ("Sea States: each row is Hs, Tz and Probability (3 numbers), but the list holds 5.").
std::string MatrixRowCut(const MenuItem* item) {
    const ItemOwn& own = item->own;
    std::string row;
    for (int c = 0; c < own.columns; ++c) {
        const MenuItem* f = own.columnFields[static_cast<std::size_t>(c)];
        const std::string label = f != nullptr && !f->label.empty() ? f->label[0] : std::to_string(c + 1);
        // The joining text depends on the place of the column: none before the first, " and "
        // before the last and a comma between, so three labels read "A, B and C".
        row += (c == 0 ? "" : (c + 1 == own.columns ? " and " : ", ")) + label;
    }
    // Full rows and the cells of the unfinished row are counted together: one row of 3 and 2 cells
    // typed make 1 * 3 + 2 = 5.
    const int held = own.rows * own.columns + own.columnIndex;
    return (item->label.empty() ? std::string() : item->label[0] + ": ") + "each row is " + row + " (" +
           std::to_string(own.columns) + " numbers), but the list holds " + std::to_string(held) + ".\n";
}

// Collects one cell per token in own.chosen and applies the row when the last column is filled. At
// the start of a row, action words and parentheses are understood as well. With INSERT-BEFORE or
// OVERWRITE a first row names the place (rowChoice), and the rows after it are the new values.
MenuItem* MatrixInput(MenuItem* item, TtyToken& token, int& report) {
    KxMatrixSetUp(item);
    ItemOwn& own = item->own;
    if (own.columns <= 0) {
        report = kInputRefused;
        return item;
    }
    auto refuse = [&](const std::string& text) {
        KxMsgAppend(text);
        report = kInputRefused;
        return item;
    };
    const bool mustType = own.required != 0 && !own.currentAction;
    if (token.kind == kJnlColon || token.kind == kJnlSemicolon) {
        if (mustType) {
            if (!own.defaultAction) return refuse("There is no default.\n");
            own.currentAction = own.defaultAction;
            token.echo = *own.defaultAction;
            report = kInputMore;
            return item;
        }
        // A default token outside the action question is turned into a closing parenthesis and
        // handled as such below, including the refusal within a row.
        token.kind = kJnlClose;
        token.echo = own.singleOperation != 0 ? "( )" : ")";
    }
    if (token.kind == kJnlAbort || token.kind == kJnlBack) {
        MatrixReset(item);
        report = kInputComplete;
        return item;
    }
    if (own.groupState != 0) {
        if (token.kind != kJnlInteger && token.kind != kJnlReal)
            return refuse("Cannot understand: " + token.echo + ". Please finish the group specification.\n");
        double v = token.doubleValue;
        char b[400];
        if (own.groupState == 1) {
            own.groupFrom = v;
        } else if (own.groupState == 2) {
            // Equal ends leave no direction for the step, so they are refused as soon as the last
            // value is typed.
            if (v == own.groupFrom) {
                std::snprintf(b, sizeof b,
                              "The group TO value: %g must be different from the group  FROM "
                              "value: %g\n",
                              v, own.groupFrom);
                return refuse(b);
            }
            own.groupTo = v;
        } else {
            if ((own.groupTo - own.groupFrom) * v <= 0.0) {
                std::snprintf(b, sizeof b,
                              "The group STEP value: %g will create an infinite number of "
                              "values\nGroup FROM: %g    Group TO: %g\n",
                              v, own.groupFrom, own.groupTo);
                return refuse(b);
            }
            own.groupStep = v;
        }
        if (own.groupState < 3) {
            ++own.groupState;
            report = kInputMore;
            return item;
        }
        double lo = std::min(own.groupFrom, own.groupTo);
        double hi = std::max(own.groupFrom, own.groupTo);
        double step = std::fabs(own.groupStep);
        const bool whole = own.columnTypes[0] == kKindInteger;
        const bool single = own.singleOperation != 0;
        // The operation is treated as open while the group runs. Otherwise MatrixApplyRow would
        // reset the state after the first value and the action would be lost for the rest.
        own.singleOperation = 0;
        for (double x = lo; x <= hi + step * 0.000001; x += step) {
            char t[64];
            std::snprintf(t, sizeof t, whole ? "%.0f" : "%.15g", x);
            // Each value of the group is a complete row of one cell, which holds because GROUP is
            // only recognised for a matrix with one column.
            MatrixApplyRow(item, {t});
        }
        own.groupState = 0;
        own.singleOperation = single ? 1 : 0;
        if (single) {
            MatrixReset(item);
            report = kInputComplete;
        } else {
            report = kInputMore;
        }
        return item;
    }
    // Parentheses and action words have a meaning just between rows. Once a cell has been typed, a
    // word such as LIST is a value of the next column.
    if (own.columnIndex == 0) {
        if (token.kind == kJnlOpen) {
            if (own.singleOperation == 0) {
                KxMsgAppend("Repeated use of selection start ignored: (\n");
                KxMsgShowLines(kMsgInformation);
                report = kInputMore;
                return item;
            }
            if (own.currentAction) return refuse("Paranthesis cannot be set after first input.\n");
            own.singleOperation = 0;
            report = kInputMore;
            return item;
        }
        if (token.kind == kJnlClose) {
            // Nothing has to be saved at the closing parenthesis, since each row was stored when
            // it was completed.
            MatrixReset(item);
            report = kInputComplete;
            return item;
        }
        if ((token.kind == kJnlName || token.kind == kJnlWord) && !support::CuHasWildcard(token.text.c_str())) {
            std::string action = MatrixActionOf(item, token.text);
            bool isValue = false;
            // While an existing row is being named, a word that is exactly a value of the first
            // column is that value, even if it also spells an action.
            if (own.rowChoice != 0)
                for (const std::string& v : own.columnValues[0])
                    if (v == token.text) isValue = true;
            if (action == "?") return refuse("Ambiguous input: " + token.text + "\n");
            if (!action.empty() && !isValue) {
                token.echo = action;
                if (action == "LIST") {
                    // LIST shows the rows and leaves action, position and parentheses as they are.
                    // The echo is emptied because the word changes nothing.
                    MatrixList(item);
                    token.echo.clear();
                    report = kInputMore;
                    return item;
                }
                if (action == "GROUP") {
                    // The action in force is fixed before the group begins, so that all of its
                    // values are treated alike.
                    if (!own.currentAction) own.currentAction = MatrixAction(item);
                    own.groupState = 1;
                    report = kInputMore;
                    return item;
                }
                if (action == "INSERT-BEFORE" || action == "OVERWRITE") {
                    if (own.rows == 0) return refuse("Cannot select a value, there is noneavailable.\n");
                    // The next cells have to name an existing row, which is why an empty matrix is
                    // refused first. The row typed after that is the new one.
                    own.rowChoice = 1;
                }
                // ONLY clears the rows as soon as the word is typed, not when its first row is
                // complete, so ending the answer right after it leaves the matrix empty.
                if (action == "ONLY")
                    while (own.rows > 0) MatrixRemoveRow(item, own.rows - 1);
                own.currentAction = action;
                report = kInputMore;
                return item;
            }
        }
    }
    if (token.kind == kJnlClose && own.columnIndex > 0)
        return refuse("Cannot understand: " + token.echo + ". " + MatrixRowCut(item));
    if (!IsValueToken(token)) return refuse("Cannot understand: " + token.echo + ".\n");
    if (mustType) return refuse("Cannot understand: " + token.echo + ". Please select an action.\n");
    const int column = own.columnIndex;
    std::string value;
    // While a row is being looked up, the cell just has to occur somewhere in its column. Whether
    // the cells together name one row is settled when the last of them is in.
    if (own.rowChoice != 0) {
        bool found = false;
        for (const std::string& v : own.columnValues[static_cast<std::size_t>(column)])
            if (MatrixValuesMatch(item, column, v, token.text)) found = true;
        if (!found) return refuse(token.text + " does not match anything.\n");
        value = token.text;
    } else if (MatrixAction(item) == "EXCLUDE" && support::CuHasWildcard(token.text.c_str())) {
        // A wildcard for EXCLUDE skips the column's field, whose checks are meant for real values
        // and not for patterns.
        value = token.text;
    } else {
        MenuItem* field = own.columnFields[static_cast<std::size_t>(column)];
        if (field == nullptr) return refuse("Cannot understand: " + token.echo + ".\n");
        int fieldReport = 0;
        // New values go through the column's field, so type checks and defaults work as for a
        // single field. If the field refuses or wants more, the column stays the same and the
        // cells typed before it are kept.
        InputFieldInput(field, token, fieldReport);
        if (fieldReport != kInputComplete) {
            report = fieldReport;
            return item;
        }
        value = field->own.valueText.value_or("");
    }
    // The break is stored once, before the first cell of a lone row with several columns, and not
    // while an existing row is being looked up.
    if (column == 0 && own.columns > 1 && own.singleOperation != 0 && own.rowChoice == 0)
        KxJnlStoreToken(kJnlLineBreak, Text{}, item);
    own.chosen.resize(static_cast<std::size_t>(own.columns));
    own.chosen[static_cast<std::size_t>(column)] = value;
    ++own.columnIndex;
    if (own.columnIndex < own.columns) {
        report = kInputMore;
        return item;
    }
    std::vector<std::string> row = own.chosen;
    // The working row is emptied before it is used, so the next token starts at the first column
    // whether the row is applied, matched or refused.
    own.chosen.clear();
    own.columnIndex = 0;
    if (own.rowChoice != 0) {
        std::vector<int> rows = MatrixMatchingRows(item, row);
        // The place must be a single row. With none or several matching, the question is refused
        // and rowChoice stays set, so the row can be named again.
        if (rows.size() != 1) {
            std::string text = rows.empty() ? "Cannot match:" : "Ambiguous match:";
            for (const std::string& v : row) text += "   " + v;
            KxMsgAppend(text + "\n");
            KxMsgShowLines(kMsgWarning);
            report = kInputRefused;
            return item;
        }
        // The index found counts from 0 and rowPosition from 1: index 2 becomes position 3.
        // Clearing rowChoice makes the next cells new values.
        own.rowPosition = rows[0] + 1;
        own.rowChoice = 0;
        report = kInputMore;
        return item;
    }
    report = MatrixApplyRow(item, row);
    return item;
}

// ---------------------------------------------------------------- selections

// Selection input state: own.currentAction, own.pendingAction (the default action, none counts
// as Include), own.open, own.executed.

bool TakesObjects(const std::string& action) { return action != "Clear" && action != "Complement" && action != "Undo"; }

// Only active push buttons whose label is listed in own.actions count as actions, so an action
// that is switched off is neither accepted nor listed. Their labels are not empty, which lets
// callers read label[0].
std::vector<MenuItem*> SelectionButtons(MenuItem* item) {
    std::vector<MenuItem*> buttons;
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (c->type == kPushButton && !c->label.empty() &&
            std::find(item->own.actions.begin(), item->own.actions.end(), c->label[0]) != item->own.actions.end() &&
            KxItemIsActive(c))
            buttons.push_back(c);
    return buttons;
}

// The object is the first child other than a push button that can be asked now; further ones are
// not looked at. Null means that the Selection has actions alone.
MenuItem* SelectionObject(MenuItem* item) {
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (c->type != kPushButton && KxTtyIsAskable(c)) return c;
    return nullptr;
}

MenuItem* SelectionButton(MenuItem* item, const std::string& action) {
    for (MenuItem* b : SelectionButtons(item))
        if (b->label[0] == action) return b;
    return nullptr;
}

// pendingAction is kept on purpose: it is the default action of the next operation.
void SelectionReset(MenuItem* item) {
    item->own.currentAction.reset();
    item->own.open = 0;
    item->own.selectionChoice = nullptr;
    item->own.selectionField = 0;
}

bool IsBox(const MenuItem* item) { return item != nullptr && (item->type == kRadioBox || item->type == kOptionMenu); }

// The items under the button chosen in a Selection's box that take an answer, in their order.
std::vector<MenuItem*> ChoiceItems(MenuItem* button) {
    std::vector<MenuItem*> items;
    if (button == nullptr) return items;
    for (MenuItem* c = button->child; c != nullptr; c = c->next)
        if (c->type != kPushButton && KxTtyIsAskable(c)) items.push_back(c);
    return items;
}

// Presses the action's button; false when its callback failed.
bool SelectionPress(MenuItem* item, const std::string& action) {
    MenuItem* button = SelectionButton(item, action);
    // An action without an active button counts as pressed, so a default of "Include" does no harm
    // where that button is missing.
    if (button == nullptr) return true;
    int status = KxItemActivate(1, button);
    item->own.executed = 1;
    // Only and Clear do not stay the default. If they did, the next object typed without an action
    // would throw away the selection just made.
    if (item->own.pendingAction && (*item->own.pendingAction == "Only" || *item->own.pendingAction == "Clear"))
        item->own.pendingAction = std::string("Include");
    return status == 0;
}

// Presses the current action (the one typed, else the default) once the object is complete,
// and ends the Selection's input unless "(" keeps it open.
MenuItem* SelectionFinish(MenuItem* item, int& report) {
    ItemOwn& own = item->own;
    const std::string action = own.currentAction ? *own.currentAction : own.pendingAction.value_or("Include");
    // The choice is given up before the button is pressed, so the next word starts with the box
    // again whatever the outcome.
    own.selectionChoice = nullptr;
    own.selectionField = 0;
    if (!SelectionPress(item, action)) {
        // A failed action ends the whole answer, even inside parentheses.
        SelectionReset(item);
        report = kInputRefused;
        return item;
    }
    if (own.open != 0) {
        // The typed action is dropped but pendingAction stays, so the next object uses the same
        // action unless another is typed.
        own.currentAction.reset();
        report = kInputMore;
    } else {
        SelectionReset(item);
        report = kInputComplete;
    }
    return item;
}

// A Selection whose object is a box: the first word chooses the button, the following words
// answer the items under it in their order (a field's keyword may come before its value), and
// the action is pressed once the last of them is complete.
MenuItem* SelectionChoiceInput(MenuItem* item, TtyToken& token, int& report) {
    ItemOwn& own = item->own;
    MenuItem* box = SelectionObject(item);
    if (box == nullptr) {
        own.selectionChoice = nullptr;
        KxMsgAppend("Cannot understand: " + token.echo + ".\n");
        report = kInputRefused;
        return item;
    }
    // No button has been chosen yet, so this word, or the default of the box, must fit exactly one
    // button of the box. Several matches are refused.
    if (own.selectionChoice == nullptr) {
        std::string word = token.text;
        if (IsDefaultToken(token)) {
            auto def = KxTtyDefaultText(box);
            if (!def) {
                report = kInputMore;
                return item;
            }
            word = *def;
        } else if (!IsValueToken(token)) {
            KxMsgAppend(MatchMessage(token.echo));
            report = kInputRefused;
            return item;
        }
        std::vector<MenuItem*> matches = KxTtyMatchChildren(box, word);
        if (matches.size() != 1) {
            KxMsgAppend(matches.empty() ? MatchMessage(token.echo) : "Ambiguous input: " + word + "\n");
            report = kInputRefused;
            return item;
        }
        MenuItem* button = matches[0];
        box->own.selected = button;
        token.echo = KxItemKeyword(button);
        // A button with nothing to ask under it completes the object, so the action is pressed at
        // once.
        if (ChoiceItems(button).empty()) return SelectionFinish(item, report);
        own.selectionChoice = button;
        own.selectionField = 0;
        report = kInputMore;
        return item;
    }
    // The items are worked out again for each word, because an answer may change which of them can
    // be asked. The test after it covers a list that has become shorter than the position reached.
    std::vector<MenuItem*> fields = ChoiceItems(own.selectionChoice);
    if (own.selectionField >= fields.size()) return SelectionFinish(item, report);
    // The keyword of one of the items still to come, in front of its value.
    if (token.kind == kJnlName) {
        const std::string key = Upper(token.text);
        // The search begins at the current item, so a keyword can move forward but not back. At
        // item 0, the keyword of item 2 leaves item 1 with the value it has.
        for (std::size_t k = own.selectionField; k < fields.size(); ++k) {
            if (Label(fields[k]).empty() || KxItemKeyword(fields[k]) != key) continue;
            own.selectionField = k;
            token.echo = KxItemKeyword(fields[k]);
            report = kInputMore;
            return item;
        }
    }
    int fieldReport = 0;
    KxTtyMenuItemInput(fields[own.selectionField], token, fieldReport);
    if (fieldReport == kInputRefused) {
        report = kInputRefused;
        return item;
    }
    // A finished item may report that it is complete, that a child was chosen, or that its loop
    // ended. Other reports mean that it wants more words, so the same item is asked again.
    if (fieldReport != kInputComplete && fieldReport != kInputChild && fieldReport != kInputChosenSelf) {
        report = fieldReport;
        return item;
    }
    ++own.selectionField;
    if (own.selectionField < fields.size()) {
        report = kInputMore;
        return item;
    }
    return SelectionFinish(item, report);
}

// A word is tried as an action first and as an object afterwards. An action that needs objects is
// remembered until the object is complete; the others are pressed at once. Inside "(" this repeats
// until ")", and a failed action ends the answer.
MenuItem* SelectionInput(MenuItem* item, TtyToken& token, int& report) {
    ItemOwn& own = item->own;
    auto refuse = [&](const std::string& text) {
        KxMsgAppend(text);
        report = kInputRefused;
        return item;
    };
    // While the items under a chosen button are answered, every word but ".." and ")" is theirs.
    if (own.selectionChoice != nullptr && token.kind != kJnlAbort && token.kind != kJnlClose && token.kind != kJnlBack)
        return SelectionChoiceInput(item, token, report);
    if (token.kind == kJnlColon || token.kind == kJnlSemicolon) {
        if (!item->defaults.empty()) {
            token.kind = kJnlName;
            token.text = item->defaults[0];
            token.echo = item->defaults[0];
        }
    }
    if (token.kind == kJnlAbort) {
        SelectionReset(item);
        report = kInputComplete;
        return item;
    }
    if (token.kind == kJnlOpen) {
        if (own.open != 0) {
            KxMsgAppend("Repeated use of selection start: ( ignored.\n");
            KxMsgShowLines(kMsgInformation);
        } else if (own.currentAction) {
            return refuse("Selection start: ( cannot be set after first input.\n");
        } else {
            own.open = 1;
            item->defaults = {")"};
        }
        report = kInputMore;
        return item;
    }
    if (token.kind == kJnlClose || token.kind == kJnlBack) {
        SelectionReset(item);
        report = kInputComplete;
        return item;
    }
    if (token.kind == kJnlName || token.kind == kJnlWord) {
        std::vector<MenuItem*> buttons = SelectionButtons(item);
        std::vector<std::string> names;
        for (MenuItem* b : buttons) names.push_back(b->label[0]);
        std::vector<std::string> hits;
        if (support::CuHasWildcard(token.text.c_str())) {
            for (const std::string& n : names)
                if (support::CuWildMatch(token.text.c_str(), n.c_str(), false)) hits.push_back(n);
            // A pattern counts as an action only if it fits a single one. Otherwise it is left for
            // the object, where a wildcard such as "*" is an ordinary answer.
            if (hits.size() != 1) hits.clear();
        } else {
            std::vector<const char*> ptrs;
            for (const std::string& n : names) ptrs.push_back(n.c_str());
            int k = support::CuStrArrayAbbrev(std::span<const char* const>(ptrs), token.text.c_str());
            if (k == -1) return refuse("Ambiguous input: " + token.text + "\n");
            if (k >= 0) hits.push_back(names[static_cast<std::size_t>(k)]);
        }
        if (!hits.empty()) {
            const std::string action = hits[0];
            token.echo = Upper(action);
            // With an object to ask for, the action waits and also becomes the new default. Clear,
            // Complement and Undo, or a Selection without an object, go straight to the button.
            if (TakesObjects(action) && SelectionObject(item) != nullptr) {
                own.currentAction = action;
                own.pendingAction = action;
                report = kInputMore;
                return item;
            }
            if (!SelectionPress(item, action)) {
                SelectionReset(item);
                report = kInputRefused;
                return item;
            }
            if (own.open != 0) {
                if (!own.pendingAction) own.pendingAction = std::string("Include");
                report = kInputMore;
            } else {
                SelectionReset(item);
                report = kInputComplete;
            }
            return item;
        }
    }
    MenuItem* object = SelectionObject(item);
    if (object == nullptr) return refuse("Cannot understand: " + token.echo + ".\n");
    if (IsBox(object)) return SelectionChoiceInput(item, token, report);
    int objectReport = 0;
    KxTtyMenuItemInput(object, token, objectReport);
    if (objectReport == kInputRefused) {
        report = kInputRefused;
        return item;
    }
    const std::string action = own.currentAction ? *own.currentAction : own.pendingAction.value_or("Include");
    if (objectReport != kInputComplete) {
        // The object needs more words, so the action is fixed now and cannot change before the
        // object is complete.
        own.currentAction = action;
        report = objectReport;
        return item;
    }
    if (!SelectionPress(item, action)) {
        SelectionReset(item);
        report = kInputRefused;
        return item;
    }
    // The heading is added just when the routine of List has left its answer under "SelectList".
    if (action == "List" && KxAiExists("SelectList") != 0)
        KxMsgAppend("Available values (selected values are shown in parentheses):\n");
    if (own.open != 0) {
        own.currentAction.reset();
        report = kInputMore;
    } else {
        SelectionReset(item);
        report = kInputComplete;
    }
    return item;
}

// ---------------------------------------------------------------- listings of the multi-value items

void GroupListing(int state, bool whole) {
    // The capitals in the bracketed part mark the number that is awaited: <FROM>, <TO> or <STEP>.
    const std::string kind = whole ? "whole number " : "numerical value ";
    if (state == 1) KxMsgAppend("Please specify the starting " + kind + "in the group (<FROM> <to> <step>).\n");
    if (state == 2) KxMsgAppend("Please specify the last " + kind + "in the group (<from> <TO> <step>).\n");
    if (state == 3)
        KxMsgAppend("Please specify the " + std::string(whole ? "whole number " : "numerical ") +
                    "step in the group (<from> <to> <STEP>).\n");
}

void ListListing(MenuItem* item, const std::string& pattern) {
    const ItemOwn& own = item->own;
    if (own.required != 0 && !own.currentAction) {
        KxMsgAppend(own.singleOperation != 0 ? "Please type ( or select between the actions:\n"
                                             : "Please select between the actions:\n");
        KxMsgAppend("     INCLUDE  EXCLUDE  ONLY\n");
        return;
    }
    // A typed pattern asks for the alternatives themselves, so it passes over the hint about the
    // group.
    if (own.groupState != 0 && pattern.empty()) {
        GroupListing(own.groupState, own.part.type == kKindInteger || own.part.type == kKindName);
        return;
    }
    std::vector<std::string> alts = ListAlternatives(item);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < alts.size(); ++i) {
        if (!pattern.empty() && Matches(alts[i], pattern) == 0) continue;
        // The flags show the selection as it is being changed. Where no flag exists for an
        // alternative, the stored selection answers instead.
        bool selected = i < own.selectedFlags.size()
                            ? own.selectedFlags[i] != 0
                            : std::find(own.chosen.begin(), own.chosen.end(), alts[i]) != own.chosen.end();
        shown.push_back(selected ? "(" + alts[i] + ")" : alts[i]);
    }
    KxMsgAppend("Available values (selected values are shown in parentheses):\n");
    KxMsgColumns(shown);
}

void MatrixListing(MenuItem* item, const std::string& pattern) {
    KxMatrixSetUp(item);
    const ItemOwn& own = item->own;
    if (own.required != 0 && !own.currentAction) {
        KxMsgAppend(own.singleOperation != 0 ? "Please type ( or select between the actions:\n"
                                             : "Please select between the actions:\n");
        KxMsgAppend("     INCLUDE  EXCLUDE  ONLY  INSERT-BEFORE  OVERWRITE  LIST\n");
        return;
    }
    if (own.groupState != 0) {
        GroupListing(own.groupState, own.columnTypes[0] == kKindInteger);
        return;
    }
    MenuItem* field = own.columns > 0 ? own.columnFields[static_cast<std::size_t>(own.columnIndex)] : nullptr;
    std::string label = field != nullptr && !field->label.empty() ? field->label[0] : std::string();
    if (own.rowChoice != 0) {
        KxMsgAppend("Please specify " + label + " of value to " +
                    (MatrixAction(item) == "OVERWRITE" ? "be overwritten.\n" : "insert before.\n"));
    } else if (own.columnIndex == 0) {
        static const char* const kLines[6][2] = {
            {"EXCLUDE", "   EXCLUDE                 Exclude the next value(s)."},
            {"INCLUDE", "   INCLUDE                 Include the next value(s) after the last."},
            {"INSERT-BEFORE", "   INSERT-BEFORE <value>   Insert the next value(s) before <value>."},
            {"OVERWRITE", "   OVERWRITE     <value>   Start overwriting values from <value>."},
            {"ONLY", "   ONLY                    Clear the contents and start including."},
            {"LIST", "   LIST                    List the contents of the matrix."}};
        // With a pattern the matching actions are explained one to a line; without one just their
        // names are listed, with the parenthesis that may be typed next and GROUP for a single
        // column.
        if (!pattern.empty()) {
            for (const auto& l : kLines)
                if (Matches(l[0], pattern) != 0) KxMsgAppend(std::string(l[1]) + "\n");
        } else {
            KxMsgAppend("Select between:\n");
            std::vector<std::string> words;
            words.push_back(own.singleOperation != 0 ? "(" : ")");
            for (const auto& l : kLines) words.push_back(l[0]);
            if (own.columns == 1) words.push_back("GROUP");
            KxMsgColumns(words);
        }
    }
    const std::string action = MatrixAction(item);
    if (action == "EXCLUDE")
        KxMsgAppend("Specify " + label + " of value to exclude.\n");
    else if (action == "ONLY")
        KxMsgAppend("Include only the specified row.\n");
    else if (action == "INCLUDE" && own.rowPosition == 0)
        KxMsgAppend("Including at the bottom.\n");
    if (field != nullptr) FieldSyntaxLine(field);
}

// ---------------------------------------------------------------- help pages of the multi-value items

void HelpLines(std::initializer_list<const char*> lines) {
    for (const char* l : lines) KxHelpLine(l);
}

void ListHelp(MenuItem* item) {
    const ItemOwn& own = item->own;
    KxHelpTitle("Multiple selection in list of items - Line mode");
    HelpLines({"A selection in line mode is composed of one or more operations. If",
               "more than one operation is required, the selection must be enclosed", "in parantheses: ( )", "",
               "A single operation consists of an action, usually followed by a", "specification of objects."});
    const std::string def = own.defaultAction.value_or("INCLUDE");
    if (!(own.required != 0 && !own.currentAction)) {
        KxHelpLine("The action need not be given. The default action is the previous");
        KxHelpLine("action used, and is initially set to: " + def);
    }
    KxHelpLine("The legal operations are:");
    KxHelpLine("");
    struct Op {
        const char* keyword;
        const char* line;
        const char* bare;
    } ops[] = {{"ONLY", "ONLY      <objects>  Set the current selection to <objects>.",
                "<objects>            Set the current selection to <objects>."},
               {"INCLUDE", "INCLUDE   <objects>  Include <objects> in the current selection.",
                "<objects>            Include <objects> in the current selection."},
               {"EXCLUDE", "EXCLUDE   <objects>  Exclude <objects> from the current selection.",
                "<objects>            Exclude <objects> from the current selection."}};
    for (const Op& op : ops) {
        // The default action is shown twice, without its keyword and with it, since both ways of
        // typing it are accepted.
        if (def == op.keyword) KxHelpLine(op.bare);
        KxHelpLine(op.line);
        if (std::string(op.keyword) == "ONLY")
            KxHelpLine("                     This sets the default action to: INCLUDE");
    }
    KxHelpLine("");
    HelpLines({"The specification of <objects> may include a wildcard specification",
               "or an abbreviation, but not both. The input case is not significant.",
               "It may also be an interval of numerical values, specified as:", "GROUP <from> <to> <step> .", ""});
    KxHelpSubTitle("Help");
    HelpLines({"A single question mark will produce a list of all available items with",
               "selected items shown in paranthesis. If the question mark is prefixed",
               "with a text, only those items matching the text are listed.",
               "Thus, typing:  *?  is equivalent to typing:  ?", "",
               "A double question mark:  ??  produces this text and some more specific",
               "help if this is available. The ?? may be prefixed by a text to get",
               "information on only those items matching the text. Such information", "may not always be available."});
    KxHelpSubTitle("Examples");
    HelpLines({"SELECT OBJECT *                     % Select all objects",
               "SELECT OBJECT ONLY A*1              % Disregard previous selection",
               "SELECT OBJECT ( B* A123 C45 )       % Note the necessary ( )",
               "SELECT OBJECT ( AB* EXCL AB&C* )    % INCLUDE is the default"});
    KxHelpTitle(nullptr);
}

void MatrixHelp(MenuItem* item) {
    KxMatrixSetUp(item);
    const ItemOwn& own = item->own;
    if (own.columns == 1)
        KxHelpTitle("Matrix with 1 column");
    else
        KxHelpTitle(("Matrix with " + std::to_string(own.columns) + " columns").c_str());
    KxHelpLine("A matrix has a fixed number of columns and any number of rows.");
    KxHelpLine("");
    HelpLines({"The row(s) may be entered/changed in a single specification, or in a",
               "series of single specifications enclosed in paranthesis: ( )."});
    if (own.columns == 1)
        HelpLines({"A single specification is a single value or an interval of numerical",
                   "values specified as: GROUP <from> <to> <step>. Wildcards may be used",
                   "when selecting values from the matrix."});
    else
        HelpLines({"A single specification consists of one value for each column.",
                   "Wildcards may be used when selecting values from the matrix."});
    KxHelpLine("");
    KxHelpLine("A single specification may be prefixed by one of the following:");
    KxHelpLine("");
    HelpLines({"   EXCLUDE                 Exclude the next value(s).",
               "   INCLUDE                 Include the next value(s) after the last.",
               "   INSERT-BEFORE <value>   Insert the next value(s) before <value>.",
               "   OVERWRITE     <value>   Start overwriting values from <value>.",
               "   ONLY                    Clear the contents and start including.",
               "   LIST                    List the contents of the matrix."});
    KxHelpLine("");
    HelpLines({"An INCLUDE, EXCLUDE, INSERT or OVERWRITE option stays in effect until",
               "changed by another of these options."});
    KxHelpSubTitle("Current state");
    if (own.required != 0 && !own.currentAction) {
        KxHelpLine("One of the following actions must be selected:");
        KxHelpLine("     INCLUDE  EXCLUDE  ONLY  INSERT-BEFORE  OVERWRITE  LIST");
    } else {
        // The page describes the state in words taken from the same fields that MatrixInput uses,
        // so a change to the meaning of rowChoice or rowPosition has to be followed here.
        const std::string action = MatrixAction(item);
        std::string t = "You are currently specyfing a value to ";
        if (own.rowChoice != 0)
            t += action == "OVERWRITE" ? "be overwritten." : "insert before.";
        else if (action == "EXCLUDE")
            t += "be excluded.";
        else if (action == "INSERT-BEFORE")
            t += "be included before:";
        else if (action == "ONLY")
            t += "include as the only value.";
        else if (action == "OVERWRITE")
            t += "overwrite:";
        else
            t += "be included at the bottom.";
        KxHelpLine(t);
        // The row at the working position is shown so that the user sees where the next values go.
        // The bounds are needed because 0 stands for the end and has no row behind it.
        if (own.rowChoice == 0 && (action == "INSERT-BEFORE" || action == "OVERWRITE") && own.rowPosition > 0 &&
            own.rowPosition <= own.rows) {
            std::string row;
            for (int c = 0; c < own.columns; ++c)
                row += "   " +
                       own.columnValues[static_cast<std::size_t>(c)][static_cast<std::size_t>(own.rowPosition - 1)];
            KxHelpLine(row);
        }
    }
    MenuItem* field = own.columns > 0 ? own.columnFields[static_cast<std::size_t>(own.columnIndex)] : nullptr;
    if (field != nullptr) FieldHelp(0, 0, field);
    KxHelpTitle(nullptr);
}

void SelectionHelp(MenuItem* item) {
    const ItemOwn& own = item->own;
    KxHelpTitle(Label(item).c_str());
    HelpLines({"A selection in line mode is composed of one or more operations. If",
               "more than one operation is required, the selection must be enclosed", "in parantheses: ( )", "",
               "A single operation consists of an action, usually followed by a set",
               "of objects. The action need not be specified. The default action is",
               "the previous action used, and is initially set to: Include", "The legal operations are:", ""});
    struct Op {
        const char* name;
        std::vector<const char*> lines;
        const char* bare;
    };
    // An action without objects has no short form, so its last entry is null. The names must equal
    // the button labels exactly, as they are compared with them below.
    const Op ops[] = {
        {"Clear", {"CLEAR                Clear the current selection."}, nullptr},
        {"Complement",
         {"COMPLEMENT           Change the current selection to the complementary",
          "                     set. This does not change the default action."},
         nullptr},
        {"Exclude",
         {"EXCLUDE   <objects>  Exclude <objects> from the current selection."},
         "<objects>            Exclude <objects> from the current selection."},
        {"Include",
         {"INCLUDE   <objects>  Include <objects> in the current selection."},
         "<objects>            Include <objects> in the current selection."},
        {"Intersect",
         {"INTERSECT <objects>  Intersect the current selection with <objects>."},
         "<objects>            Intersect the current selection with <objects>."},
        {"List",
         {"LIST      <objects>  List the status of <objects>."},
         "<objects>            List the status of <objects>."},
        {"Only",
         {"ONLY      <objects>  Set the current selection to <objects>."},
         "<objects>            Set the current selection to <objects>."},
        {"Undo",
         {"UNDO                 Undo the last modification of the selection.",
          "                     This does not change the default action."},
         nullptr},
    };
    const std::string def = own.pendingAction.value_or("Include");
    // The order follows the buttons and not the table, and actions whose button is not active are
    // left out.
    for (MenuItem* b : SelectionButtons(item))
        for (const Op& op : ops) {
            if (b->label[0] != op.name) continue;
            for (const char* l : op.lines) KxHelpLine(l);
            if (def == op.name && op.bare != nullptr) KxHelpLine(op.bare);
        }
    KxHelpTitle(nullptr);
}

}  // namespace

// ---------------------------------------------------------------- public entries

std::string KxItemKeyword(const MenuItem* item) { return KxLabelKeyword(1, Label(item)); }

void KxSelectionHelp(MenuItem* item) {
    if (item != nullptr && item->type == kSelection) SelectionHelp(item);
}

// Menu-like items are answered by choosing a child. Dialogs and box buttons belong here only with
// Select; without it their items are asked one after another. A label needs line set as well.
bool KxTtyIsMenuLike(const MenuItem* item) {
    if (item == nullptr) return false;
    switch (item->type) {
        case kFixedmenu:
        case kMenuBar:
        case kOptionMenu:
        case kPullDown:
        case kRadioBox:
            return true;
        case kAttDialogBox:
        case kDialogBox:
        case kOptionButton:
        case kRadioButton:
            return item->select != 0;
        case kLabel:
            return item->select != 0 && item->line != 0;
        default:
            return false;
    }
}

std::vector<MenuItem*> KxTtyMatchChildren(MenuItem* item, const std::string& word) {
    std::vector<MenuItem*> found;
    for (const Candidate& c : Candidates(item, false)) {
        int m = Matches(c.keyword, word);
        // An exact keyword ends the search and drops the abbreviations found before it. With LOAD
        // and LOADS as children, "LOAD" gives the first alone, while "LOA" gives both and is
        // reported as ambiguous by the caller.
        if (m == -1) return {c.child};
        if (m != 0) found.push_back(c.child);
    }
    return found;
}

// Unlike KxTtyMatchChildren this needs the whole keyword, and takes neither abbreviation nor
// wildcard. With all set, Transparent buttons can be found too.
MenuItem* KxTtyFindChildByKeyword(MenuItem* item, const std::string& keyword, bool all) {
    std::string key = KxLabelKeyword(1, keyword);
    for (const Candidate& c : Candidates(item, all))
        if (c.keyword == key) return c.child;
    return nullptr;
}

// ---------------------------------------------------------------- keywords of dialog items

namespace {

// Gives the nearest dialog above the item, so for a nested dialog the inner one counts.
MenuItem* EnclosingDialog(MenuItem* item) {
    for (MenuItem* p = item != nullptr ? item->parent : nullptr; p != nullptr; p = p->parent)
        if (p->type == kDialogBox || p->type == kAttDialogBox) return p;
    return nullptr;
}

// A multi-value item that has taken nothing of its answer yet: no "(", value, action word or
// text line. Once it has, every word is one of its values or its own action words.
bool TakenNothingYet(const MenuItem* item) {
    const ItemOwn& own = item->own;
    switch (item->type) {
        case kMListBox:
            return own.singleOperation != 0 && own.begun == 0 && !own.currentAction && own.groupState == 0;
        case kMatrix:
            // For a matrix the unfinished row counts too: once a cell is typed, columnIndex is no
            // longer 0, and a word that looks like a keyword belongs to the row.
            return own.singleOperation != 0 && !own.currentAction && own.groupState == 0 && own.columnIndex == 0 &&
                   own.rowChoice == 0 && own.chosen.empty();
        case kPFListBox:
        case kTextEdit:
            return own.begun == 0;
        default:
            return true;
    }
}

// The items whose keyword may be typed in front of their value: the value items, the boxes and
// the multi-value items (before they have taken anything) of a dialog that is answered in order
// (a dialog with Select is answered by keywords anyway).
bool TakesItsKeyword(MenuItem* item) {
    if (item == nullptr) return false;
    switch (item->type) {
        case kInputField:
        case kListBox:
        case kToggleButton:
        case kRadioBox:
        case kOptionMenu:
            break;
        case kMListBox:
        case kPFListBox:
        case kMatrix:
        case kTextEdit:
            if (!TakenNothingYet(item)) return false;
            break;
        default:
            return false;
    }
    // Outside a dialog there are no neighbours to name, and inside a Selection the Selection
    // itself handles the keywords.
    MenuItem* dialog = EnclosingDialog(item);
    return dialog != nullptr && dialog->select == 0 && !KxItemInSelection(item);
}

// The items a keyword may name: every item that takes a value or a choice.
bool IsKeywordTarget(MenuItem* item) {
    switch (item->type) {
        case kInputField:
        case kListBox:
        case kToggleButton:
        case kRadioBox:
        case kOptionMenu:
        case kTextEdit:
        case kMListBox:
        case kPFListBox:
        case kMatrix:
            return !KxItemInSelection(item);
        case kSelection:
            return true;
        default:
            return false;
    }
}

// The item being asked and the items line mode asks after it in its dialog, up to the dialog's
// buttons; only those that can be answered now.
std::vector<MenuItem*> ItemsFrom(MenuItem* item) {
    std::vector<MenuItem*> items;
    MenuItem* dialog = EnclosingDialog(item);
    std::vector<MenuItem*> seen;
    for (MenuItem* n = item; n != nullptr && seen.size() < 10000;) {
        // The walk may come back to an item it has passed, so the items seen are remembered. The
        // limit of 10000 ends it in any case.
        if (std::find(seen.begin(), seen.end(), n) != seen.end()) break;
        seen.push_back(n);
        if (n->type == kPushButton || n->type == kMenuButton || n->type == kFinalButtons ||
            (n != item && (n->type == kDialogBox || n->type == kAttDialogBox)))
            break;
        // The walk can leave the dialog; items beyond it must not be reached by a keyword typed
        // here.
        if (EnclosingDialog(n) != dialog) break;
        if (IsKeywordTarget(n) && KxItemReachable(n) && KxTtyIsAskable(n)) items.push_back(n);
        // A box goes on through its chosen button only.
        MenuItem* from = n;
        if ((n->type == kRadioBox || n->type == kOptionMenu) && n->own.selected != nullptr) from = n->own.selected;
        n = KxTtyNextItem(from);
    }
    return items;
}

MenuItem* ItemWithKeyword(MenuItem* item, const std::string& word) {
    // The keyword must be typed in full, and items without a label cannot be named. An item
    // already busy with its own answer gives null, so its words are not taken away from it.
    if (!TakesItsKeyword(item)) return nullptr;
    const std::string key = Upper(word);
    for (MenuItem* i : ItemsFrom(item))
        if (!Label(i).empty() && KxItemKeyword(i) == key && (i != item || TakesItsKeyword(i))) return i;
    return nullptr;
}

// The word is an answer of the item itself: a choice of a box, an alternative of a list, ON or
// OFF of a toggle.
bool AnswersTheItem(MenuItem* item, const std::string& word) {
    switch (item->type) {
        case kRadioBox:
        case kOptionMenu:
            return !KxTtyMatchChildren(item, word).empty();
        case kToggleButton:
            // A word that could be either ON or OFF is still the toggle's own, so the user hears
            // that it is ambiguous instead of being moved elsewhere.
            return OnOff(word) != -1;
        case kListBox: {
            std::vector<std::string> alts = ListAlternatives(item);
            std::vector<const char*> ptrs;
            for (const std::string& a : alts) ptrs.push_back(a.c_str());
            // Here -2 is the result for no match. An ambiguous abbreviation gives -1 and still
            // counts as an answer to the list.
            return !ptrs.empty() && support::CuStrArrayAbbrev(std::span<const char* const>(ptrs), word.c_str()) != -2;
        }
        default:
            return false;
    }
}

}  // namespace

MenuItem* KxTtyDialogKeywordTarget(MenuItem* item, const TtyToken& token) {
    // The start step's answers come from the command line in their order.
    if (token.kind != kJnlName || StartStepRunning() || !TakesItsKeyword(item)) return nullptr;
    // An answer to the current item wins over the keyword of another one: if a list offers WIDTH
    // and a later field is labelled Width, the word stays with the list.
    if (AnswersTheItem(item, token.text)) return nullptr;
    return ItemWithKeyword(item, token.text);
}

std::string KxTtyQuoteDialogValue(MenuItem* item, const std::string& value) {
    std::string quoted = KxJnlQuoteValue(value);
    // A value that spells a keyword is put in quotes, so that reading it back gives the value and
    // not a jump: with an item Width in the dialog, WIDTH becomes 'WIDTH'. Text that was already
    // quoted is left alone.
    if (quoted == value && !StartStepRunning() && ItemWithKeyword(item, value) != nullptr) quoted = "'" + value + "'";
    return quoted;
}

// Report starts as refused, so a null item also ends with a definite answer. The token is changed
// in place, and the caller goes on with the returned item.
MenuItem* KxTtyMenuItemInput(MenuItem* item, TtyToken& token, int& report) {
    report = kInputRefused;
    if (item == nullptr) return nullptr;
    // Handled here for all types: asking for a default where there is none keeps the question open
    // without a message.
    if (IsDefaultToken(token) && !KxTtyDefaultText(item)) {
        report = kInputMore;
        return item;
    }
    MenuItem* next = item;
    // This test must come before the switch, because box types have no case there and would be
    // reported as illegal.
    if (KxTtyIsMenuLike(item)) {
        next = ChoiceInput(item, token, report);
    } else {
        switch (item->type) {
            case kInputField:
                next = InputFieldInput(item, token, report);
                break;
            case kListBox:
                next = ListBoxInput(item, token, report);
                break;
            case kToggleButton:
                next = ToggleInput(item, token, report);
                break;
            case kTextEdit:
                next = TextEditInput(item, token, report);
                break;
            case kMListBox:
                next = MListBoxInput(item, token, report);
                break;
            case kPFListBox:
                next = PFListBoxInput(item, token, report);
                break;
            case kMatrix:
                next = MatrixInput(item, token, report);
                break;
            case kSelection:
                next = SelectionInput(item, token, report);
                break;
            default:
                KxMsgAppend("Illegal MenuItem type: " + std::to_string(item->type) + " used in KxTtyMenuItemInput\n");
                KxMsgShowLines(kMsgError);
                report = kInputRefused;
                return item;
        }
    }
    return next;
}

// Gives the text that ":" stands for at this moment, or nothing. It follows the same state as the
// handlers, and KxTtyMenuItemInput uses it to decide whether a default token reaches them at all.
std::optional<std::string> KxTtyDefaultText(MenuItem* item) {
    if (item == nullptr) return std::nullopt;
    if (KxTtyIsMenuLike(item)) {
        // With a loop open at the item, its default is the loop's end: ":" or ";" there ends it.
        if (item->loop) return Upper(*item->loop);
        MenuItem* child = ChoiceDefaultChild(item);
        // A default child that cannot be asked now is no default, so the user must choose.
        if (child == nullptr || !KxTtyIsAskable(child)) return std::nullopt;
        return KxItemKeyword(child);
    }
    switch (item->type) {
        case kInputField:
            if ((item->appDef != 0 || item->lastAsDef != 0) && item->own.valueText) return item->own.valueText;
            if (!item->defaults.empty()) return item->defaults[0];
            return std::nullopt;
        case kListBox: {
            if ((item->appDef != 0 || item->lastAsDef != 0) && item->own.valueText) {
                std::vector<std::string> alts = ListAlternatives(item);
                // The last value is offered only while it is still in the list, because the
                // alternatives may have changed since it was stored.
                if (std::find(alts.begin(), alts.end(), *item->own.valueText) != alts.end()) return item->own.valueText;
            }
            if (!item->defaults.empty()) return item->defaults[0];
            return std::nullopt;
        }
        case kToggleButton:
            if (item->appDef != 0 || item->lastAsDef != 0) return std::string(item->own.toggle != 0 ? "ON" : "OFF");
            if (!item->defaults.empty()) {
                int s = OnOff(item->defaults[0]);
                if (s == 1) return std::string("ON");
                if (s == 0) return std::string("OFF");
                return item->defaults[0];
            }
            return std::nullopt;
        case kMListBox:
            if (item->own.required != 0 && !item->own.currentAction) return item->own.defaultAction;
            if (item->own.groupState != 0) return std::nullopt;
            // A selection can be closed by default when "(" is open or something is selected. With
            // nothing selected a default would confirm an empty list.
            if (item->own.singleOperation != 0 &&
                std::find(item->own.selectedFlags.begin(), item->own.selectedFlags.end(), 1) ==
                    item->own.selectedFlags.end() &&
                item->own.chosen.empty())
                return std::nullopt;
            return std::string(")");
        case kSelection:
            if (MenuItem* button = item->own.selectionChoice) {
                // While the items under a chosen button are being answered, the default is that of
                // the item whose turn it is.
                std::vector<MenuItem*> fields = ChoiceItems(button);
                if (item->own.selectionField >= fields.size()) return std::nullopt;
                return KxTtyDefaultText(fields[item->own.selectionField]);
            }
            if (!item->defaults.empty()) return item->defaults[0];
            return KxTtyDefaultText(SelectionObject(item));
        case kMatrix:
            if (item->own.required != 0 && !item->own.currentAction) return item->own.defaultAction;
            // Closing is the default just between rows, and for an empty matrix only after "(".
            // Within a row, a row lookup or a group a value is needed.
            if (item->own.rowChoice != 0 || item->own.columnIndex != 0 || item->own.groupState != 0 ||
                (item->own.rows == 0 && item->own.singleOperation != 0))
                return std::nullopt;
            return std::string(")");
        case kPFListBox:
            if (item->own.currentRow >= 0 && static_cast<std::size_t>(item->own.currentRow) < item->own.pfValues.size())
                return item->own.pfValues[static_cast<std::size_t>(item->own.currentRow)];
            return std::nullopt;
        case kTextEdit:
            // Follows the steps of TextEditInput: open, then each present line, then close.
            if (item->own.begun == 0) return std::string("(");
            if (static_cast<std::size_t>(item->own.linePosition) < item->own.lines.size())
                return item->own.lines[static_cast<std::size_t>(item->own.linePosition)];
            return std::string(")");
        default:
            return std::nullopt;
    }
}

std::string KxTtyPromptLabel(MenuItem* item) {
    if (item == nullptr) return std::string();
    std::string base = !item->prompt.empty() ? item->prompt[0] : Label(item);
    if (item->type == kMListBox) {
        const ItemOwn& own = item->own;
        // The state is added to the prompt so that the user sees what the next word will do. With
        // the prompt "Loads", the action INCLUDE and groupState 1 the result is "Loads (INCLUDE
        // (Group From))".
        std::string t = base;
        if (own.required != 0 && !own.currentAction)
            t += " (Select Action";
        else
            t += " (" + (own.currentAction ? *own.currentAction : own.defaultAction.value_or("INITIAL"));
        if (own.groupState == 1) return t + " (Group From))";
        if (own.groupState == 2) return t + " (Group To))";
        if (own.groupState == 3) return t + " (Group Step))";
        return t + ")";
    }
    if (item->type == kSelection) return base + " (" + item->own.pendingAction.value_or("Include") + ")";
    if (item->type == kMatrix) {
        const ItemOwn& own = item->own;
        // A matrix is prompted by the column whose cell comes next, so the text changes from word
        // to word within a row.
        MenuItem* f = own.columns > 0 ? own.columnFields[static_cast<std::size_t>(own.columnIndex)] : nullptr;
        std::string t = f != nullptr ? (!f->prompt.empty() ? f->prompt[0] : Label(f)) : base;
        // The same order as in MatrixAction is kept here: the typed action, then the default one,
        // then INCLUDE.
        std::string action = own.currentAction ? *own.currentAction : own.defaultAction.value_or("INCLUDE");
        if (own.required != 0 && !own.currentAction)
            t += " (Select Action";
        else if (own.rowChoice != 0)
            t += action == "OVERWRITE" ? " (Overwrite at" : " (Insert Before";
        else if (action == "EXCLUDE")
            t += " (Exclude";
        else if (action == "INSERT-BEFORE")
            t += " (Insert";
        else if (action == "ONLY")
            t += " (Only";
        else if (action == "OVERWRITE")
            t += " (Overwrite";
        else
            t += " (Include";
        if (own.groupState == 1) return t + " (Group From))";
        if (own.groupState == 2) return t + " (Group To))";
        if (own.groupState == 3) return t + " (Group Step))";
        return t + ")";
    }
    if (item->type == kPFListBox && item->own.currentRow >= 0 &&
        static_cast<std::size_t>(item->own.currentRow) < item->own.prompts.size())
        return item->own.prompts[static_cast<std::size_t>(item->own.currentRow)];
    return base;
}

std::vector<std::string> KxTtyAlternatives(MenuItem* item) {
    std::vector<std::string> alts;
    if (item == nullptr) return alts;
    if (KxTtyIsMenuLike(item)) {
        for (const Candidate& c : Candidates(item, false)) alts.push_back(c.keyword);
        if (item->type == kRadioBox || item->type == kOptionMenu) {
            for (MenuItem* c = item->child; c != nullptr; c = c->next) {
                // The sub-items of a Transparent button are answers of the box itself, so their
                // alternatives are joined to those of the box.
                if (!Transparent(c)) continue;
                std::vector<std::string> sub = KxTtyAlternatives(KxTtyFirstAskable(c));
                alts.insert(alts.end(), sub.begin(), sub.end());
            }
        }
        return alts;
    }
    switch (item->type) {
        case kListBox:
            return ListAlternatives(item);
        case kToggleButton:
            return {"ON", "OFF"};
        case kMListBox: {
            const ItemOwn& own = item->own;
            alts.push_back(item->loop ? "END" : "LOOP");
            alts.push_back(own.singleOperation != 0 ? "(" : ")");
            alts.insert(alts.end(), {"EXCLUDE", "INCLUDE", "ONLY"});
            if (!(own.required != 0 && !own.currentAction)) alts.push_back("GROUP");
            std::vector<std::string> values = ListAlternatives(item);
            alts.insert(alts.end(), values.begin(), values.end());
            return alts;
        }
        case kMatrix: {
            const ItemOwn& own = item->own;
            // While a row is being looked up, the cells of the current column are the only
            // sensible answers. Within a new row the function gives none, since the value is free.
            if (own.rowChoice != 0) return own.columnValues[static_cast<std::size_t>(own.columnIndex)];
            if (own.columnIndex != 0) return alts;
            alts.push_back(own.singleOperation != 0 ? "(" : ")");
            alts.insert(alts.end(), {"EXCLUDE", "INCLUDE", "INSERT-BEFORE", "OVERWRITE", "ONLY"});
            if (own.columns == 1) alts.push_back("GROUP");
            alts.push_back("LIST");
            return alts;
        }
        case kSelection: {
            alts.push_back(item->own.open != 0 ? ")" : "(");
            for (MenuItem* b : SelectionButtons(item)) alts.push_back(Upper(b->label[0]));
            std::vector<std::string> sub = KxTtyAlternatives(SelectionObject(item));
            alts.insert(alts.end(), sub.begin(), sub.end());
            return alts;
        }
        case kTextEdit: {
            if (item->own.begun == 0) alts.push_back("(");
            auto def = KxTtyDefaultText(item);
            // The parentheses are added on their own, so a default that is one of them is left out
            // to avoid showing it twice.
            if (def && *def != "(" && *def != ")") alts.push_back(*def);
            alts.push_back(")");
            return alts;
        }
        default:
            return alts;
    }
}

void KxTtyListAlternatives(MenuItem* item, const std::string& pattern) {
    if (item == nullptr) return;
    KxMsgBlankLines(1);
    if (KxTtyIsMenuLike(item)) {
        std::vector<std::string> names;
        for (const Candidate& c : Candidates(item, false))
            if (pattern.empty() || Matches(c.keyword, pattern) != 0) names.push_back(c.keyword);
        // A menu bar keeps the order in which it was built; other menus are sorted by name.
        if (item->type != kMenuBar)
            std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
                return support::CuNameCompare(a.c_str(), b.c_str()) < 0;
            });
        KxMsgColumns(names);
        if (item->type == kRadioBox || item->type == kOptionMenu) {
            for (MenuItem* c = item->child; c != nullptr; c = c->next) {
                if (!Transparent(c)) continue;
                MenuItem* sub = KxTtyFirstAskable(c);
                if (sub == nullptr) continue;
                KxMsgAppend("  or\n");
                // A field has no alternatives to list, so its syntax is described instead.
                if (sub->type == kInputField)
                    FieldSyntaxLine(sub);
                else
                    KxMsgColumns(KxTtyAlternatives(sub));
            }
        }
    } else {
        switch (item->type) {
            case kInputField:
                FieldSyntaxLine(item);
                break;
            case kListBox: {
                std::vector<std::string> names;
                for (const std::string& a : ListAlternatives(item))
                    if (pattern.empty() || Matches(a, pattern) != 0) names.push_back(a);
                KxMsgColumns(names);
                break;
            }
            case kToggleButton:
                KxMsgAppend("Please select:  ON   or:  OFF\n");
                break;
            case kMListBox:
                ListListing(item, pattern);
                break;
            case kMatrix:
                MatrixListing(item, pattern);
                break;
            case kSelection: {
                std::vector<std::string> names;
                for (MenuItem* b : SelectionButtons(item)) {
                    std::string k = Upper(b->label[0]);
                    if (pattern.empty() || Matches(k, pattern) != 0) names.push_back(k);
                }
                KxMsgColumns(names);
                MenuItem* object = SelectionObject(item);
                if (object != nullptr) {
                    KxMsgAppend("  or\n");
                    if (object->type == kInputField)
                        FieldSyntaxLine(object);
                    else
                        KxMsgColumns(KxTtyAlternatives(object));
                }
                break;
            }
            case kTextEdit: {
                std::string t = "<TEXT>";
                if (item->own.length > 0) t += " not longer than " + std::to_string(item->own.length) + " characters";
                KxMsgAppend(t + ".\n");
                break;
            }
            default:
                break;
        }
    }
    if (item->loop) KxMsgAppend("  or\nEND\n");
    KxMsgShowLines(kMsgInformation);
}

// With a pattern the help is about the matching alternatives; without one it is about the item
// itself, where the help routine comes first and the built-in page after it.
void KxTtyItemHelp(MenuItem* item, const std::string& pattern) {
    if (item == nullptr) return;
    if (!pattern.empty() && (item->type == kListBox || item->type == kMListBox || item->type == kPFListBox)) {
        std::vector<std::string> alts = item->type == kPFListBox ? item->own.prompts : ListAlternatives(item);
        KxCbkHelpMatching(item, pattern, item->own.part.type, alts);
        return;
    }
    if (!pattern.empty() && item->type == kSelection) {
        MenuItem* object = SelectionObject(item);
        // The words of a Selection are those of its object, so the pattern is matched against them
        // and not against the action buttons.
        KxCbkHelpMatching(item, pattern, kKindText, KxTtyAlternatives(object));
        return;
    }
    if (!pattern.empty() && item->type != kTextEdit) {
        // A menu's prompt lists the alternatives that match, then gives the help of each.
        if (KxTtyIsMenuLike(item)) KxTtyListAlternatives(item, pattern);
        // Each matching child is helped with an empty pattern, so the pattern is not applied again
        // to the level below.
        for (const Candidate& c : Candidates(item, false))
            if (Matches(c.keyword, pattern) != 0) KxTtyItemHelp(c.child, std::string());
        return;
    }
    // A result of -1 ends the help here; with any other the built-in page still follows.
    if (KxCbkHelp(1, item) == -1) return;
    switch (item->type) {
        case kInputField:
            FieldHelp(1, 1, item);
            break;
        case kListBox:
            KxHelpSelection(false);
            break;
        case kMListBox:
            ListHelp(item);
            break;
        case kMatrix:
            MatrixHelp(item);
            break;
        case kSelection:
            SelectionHelp(item);
            break;
        case kTextEdit:
            KxHelpTitle("Text input");
            KxHelpLine("A text must be enclosed in '' if it contains blank(s) or special");
            KxHelpLine("characters.");
            KxHelpLine("");
            KxHelpLine("If more than one line is input, the text input must be opened with");
            KxHelpLine("a left paranthesis: ( and closed with a right paranthesis: )");
            KxHelpTitle(nullptr);
            break;
        default:
            // A menu's prompt has no help text of its own: "??" lists all its alternatives.
            if (KxTtyIsMenuLike(item)) KxTtyListAlternatives(item, std::string());
            break;
    }
    // The user may answer through a Transparent button's sub-item, so its help is added to that of
    // the box.
    if (item->type == kRadioBox || item->type == kOptionMenu)
        for (MenuItem* c = item->child; c != nullptr; c = c->next)
            if (Transparent(c)) KxTtyItemHelp(KxTtyFirstAskable(c), std::string());
    KxMsgShowLines(kMsgInformation);
}

// A missing or unreadable key counts as 0, so the caller gets a number in each case.
int KxTtyNewTry() {
    if (KxAiExists("XS New Try") == 0) return 0;
    std::int32_t value = 0;
    if (KxAiGetInt("XS New Try", value) != 0) return 0;
    return value;
}

}  // namespace kalbro::ui
