// Record-by-record reading of the formatted (cards) and unformatted
// sequential interface files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kalbro::interface_file {

// Largest record the library keeps for partial reads of a sequential file.
inline constexpr std::int64_t kSequentialRecordLimit = 1000000;

// The sequential branch of GREC73 on the current input file.
void grec_sequential(std::string& NAME, int& NW, std::span<float> BUF, std::int64_t MAXW, int& ISTAT);

}  // namespace kalbro::interface_file
