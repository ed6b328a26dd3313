// Matching typed words against the keywords of items, by abbreviation or wildcard pattern.
#include "ui/line_input/line_match.h"

#include <algorithm>
#include <cstdio>

#include "support/string_utilities.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

namespace {

// The item a child stands for when words are matched: outside any dialog a PushButton, and a
// MenuButton with children, stand for their first child.
MenuItem* StandIn(MenuItem* child, bool outsideDialog) {
    if (child->type == kPushButton && outsideDialog && child->child != nullptr) return child->child;
    if (child->type == kMenuButton && child->child != nullptr) return child->child;
    return child;
}

// A word with a wildcard is taken as a pattern, any other as an abbreviation. Note the argument
// order: the pattern comes first in the one call, the keyword first in the other.
bool WordMatches(const std::string& keyword, const char* word) {
    if (support::CuHasWildcard(word)) return support::CuWildMatch(word, keyword.c_str(), false);
    return support::CuAbbrevMatch(keyword.c_str(), word) != 0;
}

struct Candidate {
    std::string keyword;
    MenuItem* item;
};

std::vector<Candidate> Candidates(MenuItem* item, std::string_view word) {
    std::vector<Candidate> out;
    if (item == nullptr) return out;
    const std::string w(word);
    for (MenuItem* c = item->child; c != nullptr; c = c->next) {
        MenuItem* s = StandIn(c, KxItemDialog(c) == nullptr);
        if (!KxTtyIsAskable(s)) continue;
        if ((c->type == kRadioButton || c->type == kOptionButton) && c->own.transparent != 0) continue;
        if (s->label.empty()) continue;
        const std::string keyword = KxLabelKeyword(1, s->label[0]);
        if (!WordMatches(keyword, w.c_str())) continue;
        out.push_back({keyword, s});
    }
    // The entries of a menu bar keep their order in the tree; others are sorted by name. The
    // stable sort leaves items with equal keywords in tree order.
    if (item->type != kMenuBar)
        std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
            return support::CuNameCompare(a.keyword.c_str(), b.keyword.c_str()) < 0;
        });
    return out;
}

}  // namespace

TextList KxTtyMatchItems(MenuItem* item, std::string_view word) {
    TextList keywords;
    for (auto& c : Candidates(item, word)) keywords.push_back(c.keyword);
    return keywords;
}

// The keyword serves as the search word and must then be equal to the one found, so a longer
// keyword that it merely abbreviates is not returned. Among equal keywords the first candidate
// wins.
MenuItem* KxTtyMatchedItem(MenuItem* item, std::string_view keyword) {
    for (auto& c : Candidates(item, keyword))
        if (c.keyword == keyword) return c.item;
    return nullptr;
}

// An empty word lists all alternatives through the pattern "*". A word that fits nothing gets a
// message, and one that does fit gets the list of its matches.
void KxTtyNoMatch(MenuItem* item, std::string_view word) {
    TextList matches = KxTtyMatchItems(item, word.empty() ? std::string_view("*") : word);
    if (!word.empty() && KxTtyMatchItems(item, word).empty()) {
        char line[400];
        // snprintf cuts a very long word so that the message stays within the buffer.
        std::snprintf(line, sizeof line, "There is no item matching or starting with: %s", std::string(word).c_str());
        KxMsgAppend(line);
        KxMsgShow(kMsgHelp, MsgBox::None());
        return;
    }
    KxMsgColumns(matches);
    KxMsgShow(kMsgHelp, MsgBox::None());
}

// A null or empty word lets every name through. Matching uses the keyword even when raw asks for
// the full name to be shown. Selected names appear in parentheses, and selected may be shorter
// than names: those beyond its end count as not selected.
TextList KxAltMatchList(const char* word, const TextList& names, int count, const std::vector<int>* selected, int raw) {
    TextList out;
    const int n = std::min<int>(count, static_cast<int>(names.size()));
    for (int i = 0; i < n; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        const std::string keyword = KxLabelKeyword(1, name);
        if (word != nullptr && *word != '\0' && !WordMatches(keyword, word)) continue;
        const std::string shown = raw != 0 ? name : keyword;
        const bool isSelected = selected != nullptr && i < static_cast<int>(selected->size()) &&
                                (*selected)[static_cast<std::size_t>(i)] != 0;
        out.push_back(isSelected ? "(" + shown + ")" : shown);
    }
    return out;
}

MenuItem* KxItemFindByKeyword(MenuItem* item, std::string_view word, int all) {
    if (item == nullptr) return nullptr;
    const std::string key = KxLabelKeyword(1, word);
    const bool outside = KxItemDialog(item) == nullptr;
    for (MenuItem* c = item->child; c != nullptr; c = c->next) {
        MenuItem* s = outside ? StandIn(c, true) : c;
        if (c->type == kRadioButton && c->own.transparent != 0 && all == 0) continue;
        if (!KxTtyIsAskable(s) || s->label.empty()) continue;
        if (KxLabelKeyword(1, s->label[0]) == key) return s;
    }
    return nullptr;
}

}  // namespace kalbro::ui
