// The point location of the model: the search for the elements of the current superelement
// that contain a point, tried first in a given element or over the elements of the current
// member selection.  KBSMEL takes the point in the system that the setting "COORD REF SYSTEM"
// names and brings it into the superelement's own frame first; KBLOCP, the entry of the hotspot
// commands, takes it already in that frame and moves located points onto a surface when asked.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/geometry/shapes/point_location.h"

namespace kalbro::fatigue {

/// Locates a point (global coordinates) in the model.  caller: the point label of the reports
/// (12 characters); tolerance: a length; element: internal number of the element tried first
/// when mode is 1; mode in/out: 1 tries the given element (and, when it is of a supported type,
/// only that element), set to 0 when its type is not supported and the member walk takes over;
/// option < 0 inverts every candidate even outside its box.  With "HIGHEST-SUPERELEMENT" in
/// "COORD REF SYSTEM" the point is taken as top-level coordinates and moved into the current
/// superelement's frame with the results file's transformation; frame_point receives the point
/// used.  natural: the four natural coordinates of the first containing element (of the
/// closest candidate when none contains it).  result: the containment list, the closest
/// candidate's record and the corner weights.  Status 0, or -1 after a report (an element
/// record that cannot be read, a transformation that cannot be read).
void KBSMEL(std::string_view caller, double tolerance, std::span<const double, 3> point, int32_t element, int32_t& mode,
            int32_t option, std::span<double, 3> frame_point, std::span<double, 4> natural, LocationResult& result,
            int32_t& status);

/// The hotspot commands' entry to the same search, the point in the current superelement's
/// system (not transformed).  flag 1 examines only the given element (an unsupported type gives
/// the message, flag 0 and the member walk); surface: the face code of the inverse mappings.
/// containment: word 1 the count, then at most 19 external element numbers; ep, ip: the element
/// point's and the input point's natural coordinates; ep_xyz: the element point; closest: the
/// 14-value closest-candidate record; outside 1 when no examined element contains the point,
/// not_converged 1 when an iteration did not converge.  The element number is not changed.
void KBLOCP(std::string_view ident, double tolerance, std::span<const double, 3> point, int32_t& element, int32_t& flag,
            int32_t surface, std::span<int32_t, 20> containment, std::span<double, 4> ep, std::span<double, 4> ip,
            std::span<double, 3> ep_xyz, std::span<double, 14> closest, int32_t& outside, int32_t& not_converged,
            int32_t& status);

/// Drops the kept superelement transformation of KBSMEL (part of the geometry-cache reset).
void PointSearchCacheReset();

}  // namespace kalbro::fatigue
