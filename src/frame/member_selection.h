// The geometric and structural criteria of the element selection: members with a section, on the
// line between two joints, inside the current window and picked one by one on the screen, each
// hit added to or removed from the selection set by the mode and shown in the frame display
// "GCDISP". The frame display state is owned here.
//
// Mode "Include" or "Only" adds a hit (the caller empties the set for "Only"), "Exclude" removes
// it, any other mode changes nothing but still shows the hit. Members are walked in creation
// order; deleted members (negative MEM.KEY) are never hit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::frame {

// The state of the frame display, shared by the highlighting and the member display. Nothing in
// the program sets the established or hidden flag or changes the kind; while the established
// flag is clear the highlighting draws nothing and the pick criterion refuses.
struct FrameDisplayState {
    std::int32_t kind = 0;      // 2: nothing is highlighted
    bool displayBegun = false;  // "GCDISP" begun by the highlighting
    bool drawingBegun = false;  // drawing begun by the highlighting (never cleared)
    bool established = false;
    bool hidden = false;
    std::array<std::string, 6> colours;  // the colour list handed to the member display
};
FrameDisplayState& TheFrameDisplay();

// Members whose section list (MEM.SEC, and MEM.SE2 where the table has it) holds the section
// named under "Sec". Status 0 done, 1 no name or no such section (message issued), negative the
// exchange-buffer status.
void GSMSEC(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status);

// Members whose two end joints lie within "Tolerance" (1.0 when absent) of the segment from
// joint "Start" to joint "End", extended by the tolerance beyond both ends; with Start and End
// one joint, within the tolerance of that joint. Status 0 done, 1 a joint name missing or
// unknown (message issued).
void GSMLIN(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status);

// Members whose two end joints project into the current window, borders included. Status
// unchanged when no member was hit, 0 after a hit.
void GSMWIN(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status);

// Members picked one at a time in the established display, pick tolerance "PckTol" (0.005 when
// absent), until a double pick or a pick above the drawing. Status 0 when the user stops, 1
// when the display is not established or a pick fails.
void GSMPCK(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status);

// Shows the member just handled in the frame display: highlighted for "Include" and "Only", in
// the background colour for "Exclude". Nothing for record -1 or while the display is not
// established, hidden or of kind 2. Status 0, or 1 when the drawing or the display cannot be
// begun.
void GSMDIS(std::string_view mode, std::int32_t member, std::int32_t& status);

}  // namespace kalbro::frame
