// The time-history loop of the hotspot driver: the driver's point data handed to the time-domain
// check of the point, its stored series, damage and cycles copied into the driver's work arrays
// for the dump files.
#pragma once

#include <cstdint>
#include <span>

#include "fatigue/check/hotspot_check.h"

namespace kalbro::fatigue {

// Status 0 done, 1 failed (the run ends at the point), 2 not checked (no record). The stores of
// the time-domain check are sized at the first point of every run from the driver's arrays.
void HotspotTimeHistory(const HotspotTimePoint& point, std::int32_t& layout, std::span<std::int32_t> pointNumbers,
                        WorstSeaState& worst, std::int32_t& status);

}  // namespace kalbro::fatigue
