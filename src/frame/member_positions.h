// Member positions and the load-case walk: the elements of a member with their lengths, the
// check positions of a member, relative positions turned into element points, and the walk over
// one named load case or the load-case selection.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::frame {

// The segments ("BY-SEG"), the elements ("BY-ELE", signed element numbers) or the elements as
// the address of the member named after each ("BY-ADR", -1 none) of a member of the current
// directory, with lengths, relative positions (number + 1 values) and the index (from 1) of the
// first segment of each. Segments whose length is not above 0 are left out; at most the room of
// the spans is delivered.
void GTELEN(std::int32_t member, std::string_view mode, std::int32_t& number, std::span<std::int32_t> identifiers,
            std::span<float> lengths, std::span<float> positions, std::span<std::int32_t> indexes);

// The relative check positions of a member (0 when it has none), clamped into [0, 1].
void FWMCHP(std::int32_t member, std::int32_t& number, std::span<float> positions);

// Relative positions along the member (clamped into [0, 1] in place) as element numbers without
// sign and natural coordinates in each element's own node order. Fewer than 1 position is a
// programming error: callers skip members without check positions.
void FWMPOS(std::int32_t member, std::int32_t n, std::span<float> positions, std::span<std::int32_t> elements,
            std::span<float> coordinates);

// Starts the walk for a load-case name: blank, "CURRENT", "Current" or "All" walk the load-case
// selection (status 0), any other name that one case (status its RES address); -1 the selection
// is not defined or the name is unknown.
void FWLCST(std::string_view name, std::int32_t& status);
// The next load case of the walk, -1 at its end.
void FWLCNX(std::int32_t& address);
void FWLCEN();

// The named set of RES records the selection walk uses (0 none; no command defines it yet): a
// record of the set table of the directory the walk runs in.
void SetLoadCaseSelection(std::int32_t set);
// Forgets the walk and the field handles (a new model).
void ResetMemberPositions();

}  // namespace kalbro::frame
