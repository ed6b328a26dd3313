// The places of the items of a dialog whose menu description gives none: the items stand one
// below the other in description order, each at its own rows, the inputs of neighbouring fields
// and option menus in one column after their labels, the items of the options of an option menu
// and of the buttons of a radio box below it (only the chosen one's show, so they share their
// rows), and those of an attached dialog below everything else.
#pragma once

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui::window {

// Gives every item of the dialog that has no label position one, when no item of the dialog has
// one from the description (an option menu's (1, 1), set when it is made, does not count).
// Positions are in character units for the metrics in use. Nothing for a dialog that places its
// items itself.
void WiPlaceDialogItems(MenuItem* dialog);

// The rows (control heights) a control of the height in pixels takes, with the gap below it.
float WiRowsOf(int pixels);

}  // namespace kalbro::ui::window
