// The graph routines' view of the module's display state.
#include "graphics/drawing/graph_access.h"

#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"

namespace kalbro::graphics::drawing {

// DWWCHK answers true when the state does not hold, so the slot is used only after the check has
// passed.
GraphRecord* SelectedGraph(std::string_view routine) {
    if (DWWCHK("Selected GRA", false, true, routine)) return nullptr;
    return &GraphRecordOf(Module().selectedSlot);
}

bool DisplayBeingDrawn(std::string_view routine) { return !DWWCHK("Drawing DIS", false, true, routine); }

// Reads the same slot as SelectedGraph; only the state demanded differs.
GraphRecord* GraphBeingDrawn(std::string_view routine) {
    if (DWWCHK("Drawing GRA", false, true, routine)) return nullptr;
    return &GraphRecordOf(Module().selectedSlot);
}

// Without a selected display the reference leads to one shared static, so a value written then is
// read back by the next such call.
std::int32_t& SelectedDisplayFont() {
    static std::int32_t none = 0;
    Display* display = SelectedDisplay();
    return display != nullptr ? display->font : none;
}

}  // namespace kalbro::graphics::drawing
