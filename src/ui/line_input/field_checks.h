// Checks of typed values: the number checks of line mode, the check of an InputField's text with
// its result codes and messages, the field's syntax line and help text, and values from a pick.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

inline constexpr double kIntegerLimit = 2147483647.0;
inline constexpr double kRealLimit = 3.4028234663852886e38;

// Field check codes: 1 accepted, 0 not of the kind, -1 / -2 bounds, -3 truncated (Name,
// Filename, Dirname), -9 Text too long or no text, -100 - k the k-th NotFromList list matches.
int FieldCheck(MenuItem* field, const std::string& text);
// Appends the explanation of the code; for -3 the text is cut to Length in place.
void FieldCheckMessage(MenuItem* field, std::string& text, int code);
void FieldSyntaxLine(MenuItem* field);
void FieldHelp(int title, int closing, MenuItem* field);
std::optional<std::string> BoundsText(const BoundsRange& bounds);
// 1 when the value lies within the bounds, -1 below them, -2 above them.
int RangeCheck(double value, const BoundsRange& bounds);
// The refusal of a value outside the bounds (code -1 or -2 of RangeCheck), as the field checks
// give it: "Tz: -6 is too small. It must be > 0.0." (no label: the text starts at the value).
std::string RangeRefusal(std::string_view label, std::string_view value, const BoundsRange& bounds, int code);
void FieldSetFromPick(MenuItem* field, const std::string& text);
void ListBoxSetFromPick(MenuItem* listBox, const std::string& text);

}  // namespace kalbro::ui
