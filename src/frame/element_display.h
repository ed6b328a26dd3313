// The finite element model of the current superelement drawn element by element from the
// results file into the display being drawn, as a wireframe or with hidden surfaces.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::frame {

// Mode text beginning with "H" or "O" draws with hidden surfaces at that resolution, any other
// text as a wireframe; element labels carry the external element numbers, node labels the
// external node numbers. Status is always 0: failures are shown in the display.
void DSPHID(std::string_view mode, float resolution, bool elementLabels, bool nodeLabels, std::int32_t& status);

// Forgets that the hidden display was switched on and the last message text.
void ResetElementDisplay();

}  // namespace kalbro::frame
