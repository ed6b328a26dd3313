// A readable dump of the item tree: one line per item, indented by depth.
#include <cstdio>
#include <string>

#include "ui/item_tree/menu_reader.h"

namespace kalbro::ui {

namespace {

// Builds a text with one line per item by walking the tree depth first. The entry point writes the
// given item at depth 0, then the recursive walk writes what lies below it. Each line begins with
// the type and the attributes common to the items and ends with those the type owns. Most
// attributes appear only when they are set, so a missing word means an empty or zero field. The
// tree is only read.
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The entries "a" and "b" give ("a","b"), and an empty list gives (). Quotes inside an entry are
// not escaped.
std::string List(const TextList& l) {
    std::string out = "(";
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (i > 0) out += ',';
        out += Quote(l[i]);
    }
    return out + ")";
}

// With %g trailing zeros vanish: 2.5 and 3 give (2.5,3).
std::string Pos(const std::optional<Position>& p) {
    if (!p) return "none";
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", p->x, p->y);
    return text;
}

void Line(std::string& out, int depth, const MenuItem* item) {
    // Two blanks per level, so an item at depth 2 starts after four.
    std::string l(static_cast<std::size_t>(depth) * 2, ' ');
    l += item->type == kPlaceholder ? std::string("(placeholder)") : KxMenuItemTypeName(item->type);
    if (item->type == kInputField) l += "/" + KxFieldKindName(item->own.kind);
    if (!item->label.empty()) l += " label=" + List(item->label);
    if (!item->ident.empty()) l += " ident=" + List(item->ident);
    if (item->actTxt) l += " act=" + Quote(*item->actTxt);
    // Holds pointers to the callback texts, so nothing is copied; the item outlives the table.
    const std::pair<const char*, const Text*> cbks[] = {{"acc", &item->cbkAcc}, {"fil", &item->cbkFil},
                                                        {"upd", &item->cbkUpd}, {"hlp", &item->cbkHlp},
                                                        {"pck", &item->cbkPck}, {"ech", &item->cbkEch}};
    // The test asks whether a text is present, not whether it has characters: an empty but present
    // callback still prints its name and the equals sign.
    for (const auto& [name, t] : cbks)
        if (*t) l += std::string(" ") + name + "=" + **t;
    if (!item->ifState.empty()) l += " ifState=" + List(item->ifState);
    if (!item->ifAppState.empty()) l += " ifAppState=" + List(item->ifAppState);
    if (!item->ifFlag.empty()) l += " ifFlag=" + List(item->ifFlag);
    if (!item->helpKey.empty()) l += " helpKey=" + List(item->helpKey);
    if (!item->defaults.empty()) l += " default=" + List(item->defaults);
    if (!item->prompt.empty()) l += " prompt=" + List(item->prompt);
    if (!item->updateList.empty()) l += " updateList=" + List(item->updateList);
    if (item->posLab) l += " posLab=" + Pos(item->posLab);
    if (item->noLog) l += " nolog";
    if (item->line) l += " line";
    if (item->graphics) l += " graphics";
    if (item->obsolete) l += " obsolete";
    if (item->select) l += " select";
    if (item->lastAsDef) l += " lastAsDef";
    if (item->appDef) l += " appDef";
    if (item->init) l += " init";
    if (item->validate) l += " validate";
    const ItemOwn& o = item->own;
    switch (item->type) {
        case kDialogBox:
            // Always written, with "none" for a dialog without a position, unlike posLab, which is
            // left out.
            l += " posGlob=" + Pos(o.posGlob);
            if (o.upperCase) l += " upper";
            if (o.refJump) l += " refJump";
            break;
        case kInputField: {
            l += " length=" + std::to_string(o.length) + " width=" + std::to_string(o.width);
            // A bound with code 0 prints 0 in place of the stored number. A low code of 1 with 2.5
            // and a high code of 0 give bounds=1:2.5,0:0.
            for (const auto& b : o.bounds) {
                char text[120];
                std::snprintf(text, sizeof text, " bounds=%d:%g,%d:%g", b.lowCode, b.lowCode ? b.low : 0.0, b.highCode,
                              b.highCode ? b.high : 0.0);
                l += text;
            }
            if (o.posInp) l += " posInp=" + Pos(o.posInp);
            if (o.upperCase) l += " upper";
            break;
        }
        case kListBox:
        case kMListBox:
        case kPFListBox:
        case kMatrix:
            l += " type=" + std::to_string(o.part.type) + " height=" + std::to_string(o.part.height);
            if (!o.part.list.empty()) l += " list=" + List(o.part.list);
            if (o.part.maskField) l += " filter";
            if (item->type == kMatrix) {
                l += " columnTypes=";
                // The types follow each other without a separator: 1 and 3 appear as 13.
                for (int t : o.columnTypes) l += std::to_string(t);
            }
            break;
        case kPushButton:
        case kMenuButton:
        case kOptionButton:
        case kRadioButton:
            if (o.returnFlag) l += " return";
            if (o.deleteFlag) l += " delete";
            if (o.exit) l += " exit";
            // The target is named by its first label, or "?" without one. It is not followed, so a
            // jump back to an earlier dialog cannot make the dump endless.
            if (o.refJump) l += " jump=" + (o.refJump->label.empty() ? std::string("?") : o.refJump->label[0]);
            if (item->tip) l += " tip=" + Quote(*item->tip);
            break;
        case kDefineList:
            l += " listType=" + std::to_string(o.listType);
            break;
        case kSelection:
            l += " actions=" + List(o.actions);
            break;
        default:
            break;
    }
    out += l + "\n";
}

// Siblings share a depth and are handled by the loop; the recursion goes one level deeper for each
// generation.
void Walk(std::string& out, int depth, const MenuItem* item) {
    for (const MenuItem* c = item->child; c != nullptr; c = c->next) {
        Line(out, depth, c);
        Walk(out, depth + 1, c);
    }
}

}  // namespace

// The siblings of the given item are not written, as the walk starts at its children. A null item
// gives an empty text.
std::string KxMenuTreeDump(const MenuItem* item) {
    std::string out;
    if (item == nullptr) return out;
    Line(out, 0, item);
    Walk(out, 1, item);
    return out;
}

}  // namespace kalbro::ui
