// The declared range of every number field of the built-in menu: for each real and integer input
// field (and each number column of a Matrix) of every dialog, the bounds the field checks hold
// it to, or the reason it may take any value. The field checks read the range from here; the
// Bounds of the menu description stay what its dump shows, and the table never lets through a
// value they refuse.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

struct FieldRange {
    std::string_view dialog;  // the label of the field's DialogBox
    std::string_view ident;   // the field's ident (a Matrix column's ident for its column)
    std::string_view bounds;  // as the menu description writes them: "<0:*", "[0:1]", "*:*"
    std::string_view reason;  // why the field may take any value ("*:*"), or why its bound is what it is
};

std::span<const FieldRange> KxFieldRanges();
// The parsed bounds of an entry ("*:*" gives a range with no bound). Empty for a text the
// table cannot hold (a test checks there is none).
std::optional<BoundsRange> KxFieldRangeBounds(const FieldRange& entry);
// The entry of a field (an InputField of kind integer, real or double, or the column field of a
// Matrix), found by its DialogBox's label and its ident; nullptr when the table has none.
const FieldRange* KxFieldRangeOf(const MenuItem* field);
// The entry of a Matrix column (0-based).
const FieldRange* KxFieldRangeOfColumn(const MenuItem* matrix, int column);
// The bounds the field checks hold a field to: the table's where it has an entry, otherwise the
// field's own from its description.
BoundsRange KxFieldBounds(const MenuItem* field);

// Every number field below the item (the whole tree from the root): InputFields of kind integer,
// real or double, and the number columns of Matrix items (column >= 0; -1 for a field).
void KxNumberFieldsWalk(MenuItem* top, const std::function<void(MenuItem* dialog, MenuItem* item, int column)>& visit);

}  // namespace kalbro::ui
