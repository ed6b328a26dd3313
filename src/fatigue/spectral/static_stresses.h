// The static stresses of a fatigue check: the static load case of the results file (a basic
// case, or a combination of basic cases) scaled by the static load factor and taken at the
// check points of the element or hotspot point.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Static stresses of the check points of `element` (internal number), six per check point
/// (Sxx, Syy, Szz, Sxy, Szx, Syz) for the run state's CheckPointCount points, while the run
/// state's static-stress flag is set; in the long-term pass also the long-term static stresses,
/// with their long-term components put in the static component table (KBPPOS).
/// `point_list` holds the element point of every check point, `element_points` their number
/// in the layout and `family` the element family (2 shells). Status 0 (also with the flag
/// clear: nothing read); 1 after a failure, with the outputs untouched (message issued, except
/// that the flag is cleared when the load case is not a static case of the results file).
void KBSTAR(std::int32_t element, std::int32_t& element_type, std::int32_t element_points, std::int32_t family,
            std::int32_t hotspot_record, std::int32_t& check_face, std::span<const float, 3> scf,
            std::span<const std::int32_t> point_list, std::span<float> static_stresses,
            std::span<float> long_term_static, std::int32_t& status);

}  // namespace kalbro::fatigue
