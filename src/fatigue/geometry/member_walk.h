// The walk over the members of the current member selection that the point location uses when
// no element is given: each member's first element of its connectivity.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

struct LocationResult;

/// The next member of the current member selection (record address, -1 at the end) and the
/// first internal element number of its connectivity (MEM.CON entry 1).  The members live in
/// the superelement directory 2, which is current for the read; the caller's directory is
/// current again on return.  Status 0; 1 when no member selection is defined (the address
/// is then -1, after the selection's own message).
void KBNXEL(int32_t& record, int32_t& element, int32_t& status);

/// Locates a point among the elements of the members of the current selection (the walk of
/// KBNXEL until its end), with the locator's tolerance and face code.  Status 0; 1 when no
/// selection is defined; -1 when an element record cannot be read.  `superelement` is the
/// index of the current superelement, shown in the reports; `option` < 0 inverts every
/// candidate even when the point lies outside its box.
int32_t LocateInMemberSelection(std::span<const double, 3> point, double tolerance, int32_t face,
                                std::string_view ident, LocationResult& result, int32_t superelement = 0,
                                int32_t option = 0);

}  // namespace kalbro::fatigue
