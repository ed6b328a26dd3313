// The places of the items of a dialog whose menu description gives none: the items stand one
// below the other in description order, each at its own rows, the inputs of neighbouring fields
// and option menus in one column after their labels, the items of the options of an option menu
// and of the buttons of a radio box below it (only the chosen one's show, so they share their
// rows), and those of an attached dialog below everything else.
#pragma once

#include <vector>

#include "ui/item_tree/menu_item.h"
#include "ui/window/main_window.h"

namespace kalbro::ui::window {

// Gives every item of the dialog that has no label position one, when no item of the dialog has
// one from the description (an option menu's (1, 1), set when it is made, does not count).
// Positions are in character units for the metrics in use. Nothing for a dialog that places its
// items itself.
void WiPlaceDialogItems(MenuItem* dialog);

// The rows (control heights) a control of the height in pixels takes, with the gap below it.
float WiRowsOf(int pixels);

// Where a dialog whose description gives no position opens (its top-left corner, in screen
// pixels): beside the main window, level with the top of its graphics area (of the main window
// when it has none), on the right where the desktop has room for the dialog, else on the left;
// with room on neither side, to the right of the graphics area inside the main window when that
// fits, else at the desktop's right edge. A dialog already open at that corner (within a few
// pixels) moves the new one down and right by one step, as often as needed, so that no two lie on
// top of each other. `mainFrame` and `graphics` are screen rectangles (graphics empty: none);
// `open` the rectangles of the dialogs shown.
Rect WiDialogPlace(const Rect& desktop, const Rect& mainFrame, const Rect& graphics, int width, int height,
                   const std::vector<Rect>& open);
inline constexpr int kDialogGap = 8;
inline constexpr int kDialogOffset = 24;

}  // namespace kalbro::ui::window
