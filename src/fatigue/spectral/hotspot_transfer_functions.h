// The stress transfer functions of a hotspot: for every processed wave direction and frequency
// the amplitude of the fatigue principal stress at the hotspot point the run state selects (the
// hotspot, the read-out point at t/2 or the one at 3t/2) and, at the 3t/2 point, the amplitude of
// the stresses extrapolated from the two read-out points to the hotspot.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/spectral/stress_blocks/check_loop_state.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"

namespace kalbro::fatigue {

/// The point and the words of its check.
struct HotspotTransferCall {
    std::int32_t element = 0;       // internal element number of the element holding the point
    std::int32_t element_type = 0;  // out
    std::int32_t hotspot_record = -1;
    std::string_view kind = "HOTSPOTS";
    std::int32_t check_face = 0;  // in/out
    std::int32_t first_component = 1;
    std::int32_t last_component = 0;
    bool short_crested = false;
    PhaseGrid grid;
    std::span<const float> static_stresses;  // six per check point (the static measure of KBCMMX)
    std::array<float, 3> scf{1, 1, 1};
    std::span<const float> long_term_static;       // six per check point (kept for the callers)
    float scaling = 1.0f;                          // in/out (0 acts as 1)
    std::array<double, 9> principal_directions{};  // out
    std::int32_t principal_index = 0;              // out
    std::int32_t status = 0;                       // out: 0, or 1 after a failed read
    SectorWatch sectors;                           // out: point 1 the point's, 2 the hotspot's
};

/// The tables a hotspot point writes: the fatigue-component table (SPMResults) and the long-term
/// component table (ComponentTransfer) at the column of the run state's CheckPointCount, and the
/// hotspot tables (HotspotTransfer: frequency x slot; HotspotComponentTransfer: frequency x
/// slot x component, given as its point extent with one component) at the 3t/2 point. Nothing
/// is cleared.
struct HotspotTables {
    TransferTable transfer;
    TransferTable components;
    TransferTable hotspot;
    TransferTable hotspot_components;
};

/// Call for the t/2 point (selector 2) before the 3t/2 point (selector 3) of the same hotspot,
/// over the same directions and frequencies: the t/2 stresses are kept for the extrapolation.
/// The point (and the hotspot) whose sector held no principal stress go to the loop state
/// (SectorMissedPoints).
void KBSTOC(const TransferContext& context, HotspotTransferCall& call, const HotspotTables& tables);

}  // namespace kalbro::fatigue
