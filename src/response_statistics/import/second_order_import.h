// Second-order results of a body on a results interface file: the sum- and difference-frequency
// excitation forces and motions (groups W2EXFDIF, W2EXFSUM, W2MOTDIF, W2MOTSUM) become six
// second-order transfer functions each, valued per pair of wave directions and per forward speed.
#pragma once

#include <cstdint>

namespace kalbro::response_statistics {

// Most direction pairs of a group and most frequency pairs of one direction pair read.
inline constexpr std::int32_t kMostSecondOrderDirectionPairs = 3600;
inline constexpr std::int32_t kMostSecondOrderFrequencyPairs = 3600;

/// Imports the four groups for one forward speed (Froude number and the speed's reference number,
/// the body key of the records) into the current data set; a group the file does not hold is
/// skipped. low and high are widened to the frequencies met. Status 0, or -1 after a message.
void RS2IMP(float froude, std::int32_t speedReference, float& low, float& high, std::int32_t& status);

}  // namespace kalbro::response_statistics
