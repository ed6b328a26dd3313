// The wave data of a model, read from its FWD table into the application state: the number of
// wave directions (FWD records), the number of frequencies (half the OMG length of the first
// record), the result-case references, the direction angles and the frequencies.
#pragma once

#include <cstdint>

namespace kalbro::application {

// Status 0, 1 no wave data (no FWD record, no frequency, or sizes the model cannot hold) or -6
// out of memory; a non-zero status also says that no fatigue analysis can be made.
void KBDIRM(std::int32_t& status);

// The most directions and frequencies a model holds.
inline constexpr std::int32_t kMaxWaveDirections = 36;
inline constexpr std::int32_t kMaxWaveFrequencies = 360;

}  // namespace kalbro::application
