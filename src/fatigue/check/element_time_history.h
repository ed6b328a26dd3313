// The time-history loop of the element driver: the driver's element data handed to the
// time-domain check of the element, its dump lines written through the driver's dump files.
#pragma once

#include <cstdint>
#include <span>

#include "fatigue/check/element_check.h"

namespace kalbro::fatigue {

// Status 0 done, 1 failed (the run ends after the element), 2 not checked (no record).
void ElementTimeHistory(const TimeHistoryElement& element, std::span<float> damages, std::span<float> cycles,
                        TimeHistoryWorst& worst, std::int32_t& status);

}  // namespace kalbro::fatigue
