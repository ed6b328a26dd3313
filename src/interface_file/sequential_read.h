// Record-by-record reading of the formatted (cards) and unformatted
// sequential interface files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kalbro::interface_file {

// Largest record the library keeps for partial reads of a sequential file.
inline constexpr std::int64_t kSequentialRecordLimit = 1000000;

// The sequential branch of GREC73 on the current input file.
void grec_sequential(std::string& NAME, int& NW, std::span<float> BUF, std::int64_t MAXW, int& ISTAT);

// The copy of a sequential open's records: the run of common records of an unformatted input file
// (4-byte reals, record types 0 and 1, all their cards held read ahead and sound) read one after
// the other as GREC73 reads them into BUF and each stored by PRES73 with the place of its words,
// until a record that is not common (left unread, for GREC73 and its message), a record named
// HIERARCH when HIERARCHY_APART, or a store that failed. The count of records copied; NAME the
// last one's name, ISTAT the status of its store (< 0: failed, with its message).
std::size_t copy_held_common_run(std::span<float> BUF, std::array<char, 8>& NAME, int& ISTAT, bool HIERARCHY_APART);

}  // namespace kalbro::interface_file
