// What the graph routines need of the module's display state: the state checks that guard them,
// the record of the selected graph display, and the attributes of the display being drawn.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/drawing/graph_record.h"

namespace kalbro::graphics::drawing {

// The graph record of the selected display when the state "Selected GRA" holds; otherwise the
// state check's message is given and nullptr comes back.
GraphRecord* SelectedGraph(std::string_view routine);

// Whether a display is being drawn (state "Drawing DIS"); the check gives its message otherwise.
bool DisplayBeingDrawn(std::string_view routine);

// The graph record of the GRAPH display being drawn when the state "Drawing GRA" holds;
// otherwise the check's message is given and nullptr comes back.
GraphRecord* GraphBeingDrawn(std::string_view routine);

// The text font of the selected display (0 the kernel's default, 1..5).
std::int32_t& SelectedDisplayFont();

}  // namespace kalbro::graphics::drawing
