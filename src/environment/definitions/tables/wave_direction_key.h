// The one key of a wave direction: FWD.DIR and DWD.DIR hold the angle in hundredths of a degree
// plus 36000 (0 degrees is 36000, 90 is 45000, -30 is 33000). FILE TRANSFER keys the directions
// of the results file from their angles in radians; the commands find a direction from the
// angle in degrees that a dialog shows.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::environment {

// NINT((360 + degrees) x 100) in single precision, halves away from zero.
std::int32_t WaveDirectionKey(float degrees);
// The key of an angle in radians as FILE TRANSFER stores it: the nearest integer to
// radians x 57.295776 x 100, plus 36000. An angle that is not finite or beyond 1e5 radians gives 0.
std::int32_t WaveDirectionKeyFromRadians(float radians);
// The record of table "FWD" or "DWD" (current directory) whose DIR key equals the key of the
// angle, walking the DIR key index from its first position; -1 when there is none.
void WaveDirectionRecord(std::string_view table, float degrees, std::int32_t& record);

}  // namespace kalbro::environment
