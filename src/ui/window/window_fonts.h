// The fonts of the windowed front end: the variable font of dialogs and labels and the fixed font
// of fields and the message area, with their size variants, and the text measure.
#pragma once

#include <QFont>
#include <string_view>

namespace kalbro::ui::window {

// Size variants: 0 the normal 8 point font, 1 the larger 10 point and 2 the largest 12 point.
QFont WiVariableFont(int variant = 0);
QFont WiFixedFont(int variant = 0);
void WiSetVarFont(class QWidget* widget, int variant = 0);
void WiSetFixedFont(class QWidget* widget, int variant = 0);
// Width in pixels of a text in the variable font.
int WiTextWidth(std::string_view text);

}  // namespace kalbro::ui::window
