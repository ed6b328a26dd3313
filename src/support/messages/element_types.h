// Finite-element type tables of the results interface file.
//
// The element data-definition module (banner "SORBEL") answers questions about
// element type codes: whether a code is defined, node count, dimension, family,
// the wire-frame display lines, drawing class, face / outline node lists and
// the names of result components.  Everything is constant data; no routine
// keeps state between calls.
//
// Statuses: 0 success, -1 unknown type, -2 attribute not defined for the type,
// -3 line number out of range.  ELBNSD gives 1 for a type without boundary list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::support {

// Table index of a type: 1..70 map to themselves, 100..163 to the shared row 71.
void ELTIDX(std::int32_t type, std::int32_t& index, std::int32_t& status);
// 0 for a defined type, -1 otherwise.
void ELTCHK(std::int32_t type, std::int32_t& status);
// Family code (0 = none); unknown type gives family 0 and status -1.
void ELTKND(std::int32_t type, std::int32_t& family, std::int32_t& status);
// Node count; type 70 gives -1 with status 0.
void ELNNOD(std::int32_t type, std::int32_t& count, std::int32_t& status);
// Dimension 0..3 (-1 for type 70).
void ELTDIM(std::int32_t type, std::int32_t& dimension, std::int32_t& status);
// Number of display lines; a defined type without lines gives status -2.
void ELTCNT(std::int32_t type, std::int32_t& count, std::int32_t& status);
// Number of nodes of display line `line` (1-based).
void ELLNOD(std::int32_t type, std::int32_t line, std::int32_t& count, std::int32_t& status);
// Node list of display line `line` into nodes (room for 3).
void ELLINE(std::int32_t type, std::int32_t line, std::int32_t& count, std::span<std::int32_t> nodes,
            std::int32_t& status);
// Maps n local node numbers of source to the numbering of the type (drops absent
// optional nodes of the variable-node solids and renumbers the present ones).
void ELNMAP(std::int32_t type, std::span<const std::int32_t> source, std::int32_t n, std::span<std::int32_t> target,
            std::int32_t& count);
// Drawing class 0..6.
void ELDRWK(std::int32_t type, std::int32_t& drawing_class);
// Drawing class of the dimension-3 types; no entry gives class 0, status -2.
void ELDRWT(std::int32_t type, std::int32_t& drawing_class, std::int32_t& status);
// 100 for the types 100..163, the type itself otherwise.
void ELTBAS(std::int32_t type, std::int32_t& base);
// Boundary node list: face `side` of a solid (room for 8), outline of a surface
// type (room for the node count).  A solid without face list or a bad face
// number ends the program through the system-error path.
void ELBNSD(std::int32_t type, std::int32_t side, std::int32_t& count, std::span<std::int32_t> nodes,
            std::int32_t& status);
// Names of n result components.  `names` is an array of n texts of
// `name_length` characters each, stored one after the other; each name is
// copied blank-padded or cut to that length.
void CMPNAM(std::int32_t result_type, std::int32_t n, std::span<const std::int32_t> components, std::span<char> names,
            std::int32_t name_length, std::int32_t& status);

// Banner routine of the element data-definition module ("SORBEL").
void SORBEL(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date);

}  // namespace kalbro::support
