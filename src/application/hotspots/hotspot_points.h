// The points of a hotspot as the "Hotspot Check" dialog gives them: the location of one point in
// its element (by a node, by coordinates or by element coordinates), and the element states of
// the dialog's element-coordinate inputs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::application {

// The element kind of a handled element type ("Quadri", "Triang", "Tetra"), empty for a type
// the hotspot points cannot lie in (the lookup covers the types 1 to 40).
std::string_view HotspotElementKind(std::int32_t type);
// The type name of a handled element type ("FQUS24" ...), empty for any other type.
std::string_view HotspotElementTypeName(std::int32_t type);

// Locates one point of a hotspot. ident: "Id-hot", "Id-t/2", "Id-3t/2" or "Id-aux";
// alternative: "Node", "Coordinates" or "Element Coordinates"; node out (-1 unless given by a
// node); surface: -1 locate, check and echo, 0 or below nothing to move, positive: move the
// point onto that surface of its element; kind: the element kind of the given element (read for
// element coordinates); elementText out: the element number right-justified in its first 8 of
// 15 characters; element in/out: the external element number (read from the dialog, replaced by
// a containing element the search found); internal out: its internal number; xyz out: the point
// in the current superelement's system; natural out: its natural coordinates in the element.
// Status 0 accepted, 1 an input error was reported, otherwise the status of a failing read.
void KBHPNT(std::string_view ident, std::string_view alternative, std::int32_t& node, std::int32_t surface,
            std::string_view kind, std::string& elementText, std::int32_t& element, std::int32_t& internal,
            std::span<double, 3> xyz, std::span<double, 4> natural, std::int32_t& status);

// The element states of the dialog's element-coordinate inputs of one point. mode "Acc" reads
// the element number from the point's ident, "Upd" takes the one given; the point follows from
// the action text ("Ele+Hot", "Ele+1t2", "Ele+3t2"). states: two entries (kind, type) per point,
// 18 characters each; kinds: the element kind of each point. The clear and set lists go to the
// exchange buffer. Status 0, 1 after a reported failure of a read, -1 when the lists could not
// be sent.
void KBHNCO(std::string_view action, std::string_view mode, std::int32_t& element, std::array<std::string, 6>& states,
            std::array<std::string, 3>& kinds, std::int32_t& status);

}  // namespace kalbro::application
