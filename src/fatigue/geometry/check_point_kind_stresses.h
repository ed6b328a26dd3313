// The stresses at the check points of one kind from an element stress array: the data words
// for the stress-point kinds, the extrapolation of the element type for the other kinds and,
// for hotspots, the interpolation of the corner stresses to the hotspot point.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

/// The element-point array of the kind from the element stress array (header included).
///
/// `element_record` is the internal element number of the results-file element whose stress
/// record the array was built from (the key of its RDPOINTS and GELMNT1 records).  The array
/// carries the same number in its word 3, and the routine works from the array: word 3 is the
/// element of the extrapolation, the hotspot location and the reports, word 5 its type.
///
/// STRS-PNT, MID-PLAN, MEMBRANE (and SURF-PNT of ITET31 and TETR33) copy the data words 6 to
/// `total_words` (nothing for a total of 5 or less).  Every other kind is extrapolated with
/// the kept setup of the element type, rebuilt when the type or the check face differs from
/// the kept one or at the first result case; the side of the centre kinds is the "FATIGUE
/// CHECK SIDE" setting.  HOTSPOTS then interpolates the corner stresses to the hotspot
/// point of the selector (1 H, 2 t/2, 3 3t/2) into `at_hotspot`, and the point's surface
/// number becomes the check face of the next call.  A failure is reported at level 2 with
/// the element type and number, the kind and the status; `status` is 0 or that negative
/// (or record-store) status.
void KBCPST(int32_t element_record, int32_t first_case, int32_t first_frequency, int32_t words_per_point,
            int32_t parts_minus_1, std::string_view kind, int32_t hotspot_record, int32_t& check_face, int32_t selector,
            int32_t total_words, std::span<const float> stress_array, std::span<float> element_points,
            std::span<float> at_hotspot, int32_t& status);

}  // namespace kalbro::fatigue
