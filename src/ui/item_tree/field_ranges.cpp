/*
 * Finds the declared range of a number field and turns its text form into bounds. An entry is
 * matched by ident together with the first label of the enclosing dialog box, so the same ident
 * can have different ranges in different dialogs. KxFieldBounds joins both steps and falls back to
 * the field's own first bounds when there is no entry or its text does not parse. The tree walk is
 * separate and does not consult the table.
 */
#include "ui/item_tree/field_ranges.h"

#include <algorithm>
#include <cstdlib>

namespace kalbro::ui {

namespace {

bool IsNumberKind(int kind) { return kind == kKindInteger || kind == kKindReal || kind == kKindDouble; }

std::string_view First(const TextList& list) { return list.empty() ? std::string_view() : std::string_view(list[0]); }

const FieldRange* Find(const MenuItem* dialog, std::string_view ident) {
    if (dialog == nullptr || ident.empty()) return nullptr;
    const std::string_view label = First(dialog->label);
    for (const FieldRange& entry : KxFieldRanges())
        if (entry.ident == ident && entry.dialog == label) return &entry;
    return nullptr;
}

// The whole text must be a number: an empty text and one with trailing characters such as "1x"
// both fail.
bool ParseNumber(std::string_view text, double& value) {
    const std::string t(text);
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    return end != t.c_str() && *end == '\0';
}

void Walk(MenuItem* item, const std::function<void(MenuItem*, MenuItem*, int)>& visit) {
    for (MenuItem* i = item; i != nullptr; i = i->next) {
        // Fields under a Matrix or PFListBox are passed over here; Matrix columns are reported by
        // the next branch, so they are not visited twice.
        if (i->type == kInputField && IsNumberKind(i->own.kind) && i->parent != nullptr && i->parent->type != kMatrix &&
            i->parent->type != kPFListBox)
            visit(KxItemDialogBox(i), i, -1);
        if (i->type == kMatrix) {
            const int columns = std::min<int>(static_cast<int>(i->ident.size()), 10);
            for (int c = 0; c < columns; ++c)
                if (IsNumberKind(i->own.columnTypes[static_cast<std::size_t>(c)])) visit(KxItemDialogBox(i), i, c);
        }
        if (i->child != nullptr) Walk(i->child, visit);
    }
}

}  // namespace

std::optional<BoundsRange> KxFieldRangeBounds(const FieldRange& entry) {
    const std::string_view t = entry.bounds;
    const std::size_t colon = t.find(':');
    // Both sides of the colon must be present. "[0:1]" gives codes 2 and 4 with 0 and 1, "<0:*"
    // gives code 1 with 0 and leaves the high side at its default.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= t.size()) return std::nullopt;
    BoundsRange b;
    const std::string_view low = t.substr(0, colon), high = t.substr(colon + 1);
    if (low != "*") {
        if (low[0] != '<' && low[0] != '[') return std::nullopt;
        b.lowCode = low[0] == '[' ? 2 : 1;
        if (!ParseNumber(low.substr(1), b.low)) return std::nullopt;
    }
    if (high != "*") {
        const char close = high.back();
        if (close != '>' && close != ']') return std::nullopt;
        b.highCode = close == ']' ? 4 : 3;
        if (!ParseNumber(high.substr(0, high.size() - 1), b.high)) return std::nullopt;
    }
    return b;
}

const FieldRange* KxFieldRangeOf(const MenuItem* field) {
    if (field == nullptr) return nullptr;
    MenuItem* dialog = KxItemDialogBox(const_cast<MenuItem*>(field));
    return Find(dialog, First(field->ident));
}

const FieldRange* KxFieldRangeOfColumn(const MenuItem* matrix, int column) {
    if (matrix == nullptr || column < 0 || column >= static_cast<int>(matrix->ident.size())) return nullptr;
    return Find(KxItemDialogBox(const_cast<MenuItem*>(matrix)), matrix->ident[static_cast<std::size_t>(column)]);
}

BoundsRange KxFieldBounds(const MenuItem* field) {
    if (field == nullptr) return {};
    if (const FieldRange* entry = KxFieldRangeOf(field))
        if (std::optional<BoundsRange> b = KxFieldRangeBounds(*entry)) return *b;
    return field->own.bounds.empty() ? BoundsRange{} : field->own.bounds.front();
}

void KxNumberFieldsWalk(MenuItem* top, const std::function<void(MenuItem*, MenuItem*, int)>& visit) {
    if (top != nullptr && top->child != nullptr) Walk(top->child, visit);
}

}  // namespace kalbro::ui
