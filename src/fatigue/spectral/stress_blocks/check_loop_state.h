// The words the check loops of a fatigue run share with the routines they call per element and
// per hotspot point: the check-loop state (one instance, owned by the element and hotspot check
// loops) and the transfer context, the run words a loop passes to the stress transfer routines.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

struct CheckLoopState {
    // Check points of the current element or hotspot point.
    std::int32_t PointCount = 0;
    // Element point of the check point being evaluated.
    std::int32_t Position = 0;
    // Load case kind (RES.CAL) and complex flag (0 real, 1 complex) of the last result case read.
    std::int32_t CaseKind = 0;
    std::int32_t CaseComplex = 0;
    // The check points (bit n - 1) of the last stress transfer functions whose weld normal line's
    // sector held no principal stress at any phase of any wave case, though they carry stress:
    // their fatigue stress is 0 throughout. A hotspot's read-out point is bit 0, the hotspot
    // extrapolated at its 3t/2 point bit 1.
    std::uint32_t SectorMissedPoints = 0;
};

// The run words of the transfer routines. Tables are column-major, first index fastest.
struct TransferContext {
    CheckLoopState& loop;
    std::int32_t directions = 0;
    std::int32_t frequencies = 0;
    // Probability of each wave direction.
    std::span<const float> probabilities;
    // Result-case record (RES table) of each (frequency, direction).
    std::span<const std::int32_t> case_records;
    // The weld-normal-line flag of the application state.
    bool weld_normal_line = false;
    // Code number (1 Sp1 ... 10 Sp3) of each long-term component, in the order of the long-term
    // stress definition.
    std::span<const std::int32_t> component_codes;
};

// A transfer table of the work arrays (frequencies x direction slots x check points x
// long-term components, column-major) as a span with its extents.
struct TransferTable {
    std::span<float> values;
    std::int32_t frequencies = 0;
    std::int32_t directions = 0;
    std::int32_t points = 1;
    std::int32_t components = 1;
    // Position of (f, s, n, k), all from 1; -1 outside the extents or the span.
    std::int64_t At(std::int32_t f, std::int32_t s, std::int32_t n = 1, std::int32_t k = 1) const {
        if (f < 1 || f > frequencies || s < 1 || s > directions || n < 1 || n > points || k < 1 || k > components)
            return -1;
        const std::int64_t at =
            (f - 1) + std::int64_t{frequencies} *
                          ((s - 1) + std::int64_t{directions} * ((n - 1) + std::int64_t{points} * (k - 1)));
        return at < static_cast<std::int64_t>(values.size()) ? at : -1;
    }
    void Put(std::int32_t f, std::int32_t s, std::int32_t n, std::int32_t k, float value) const {
        const std::int64_t at = At(f, s, n, k);
        if (at >= 0) values[static_cast<std::size_t>(at)] = value;
    }
};

}  // namespace kalbro::fatigue
