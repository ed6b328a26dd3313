// The element stress array of one stress record of the results file, with the reads it needs:
// the stress-point definition of the element (once per element) and, for hotspots, the
// thickness coordinate of the hotspot point from its record.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/geometry/stresses/check_point_stresses.h"

namespace kalbro::fatigue {

/// Input of KBGLB besides the record and the arrays.
struct StressRecordCall {
    bool scale = false;              // apply the stress concentration factors
    int32_t first_case = 0;          // 1 at the first result case of the check point
    int32_t first_frequency = 0;     // 1 at its first frequency
    int32_t components = 0;          // components of the record
    int32_t parts_minus_1 = 0;       // 0 real, 1 complex
    std::span<const int32_t> slots;  // slot 1..6 of every record component
    std::string_view kind;           // FATIGUE CHECK POINTS
    int32_t selector = 1;            // hotspot point: 1 H, 2 t/2, 3 3t/2
    int32_t hotspot_record = -1;     // record of the HOT table (kind HOTSPOTS)
    std::array<float, 3> scf{1, 1, 1};
    LongTermOptions long_term;
};

/// Turns the RVSTRESS record (its words, `words_read` of them read) into the element stress
/// array `main` and the long-term array.  At the first case and frequency (both flags 1) the
/// element's stress-point definition is read from the results file (RDPOINTS keyed by the
/// record's stress-point alternative, word 4, and internal element number, word 3) into
/// `definition`, which the caller keeps for the element's later calls.  Status 0; the
/// record store's status of a failed read (with the four-line report), -1 for a damaged
/// record or definition, -2 for a hotspot without its natural coordinates; on every failure
/// both arrays are marked empty (word 1 = 0).  `element_type` receives the definition's type.
int32_t KBGLB(const StressRecordCall& call, std::span<const float> record, int32_t words_read, std::span<float> main,
              std::span<float> long_term, StressPointDefinition& definition, int32_t& element_type);

}  // namespace kalbro::fatigue
