// Deleting data groups and records of the current output results file, and
// returning areas counted in 8-byte words.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "interface_file/record_store.h"

namespace kalbro::interface_file {

// Deletes the data group NAME (its table area and every record it lists).
void DTAB73(std::string_view NAME, int& ISTAT);
// Deletes the record under the key values IREF (NIREF given); NW returns the
// words returned for it.
void DREC73(std::string_view NAME, I8& NW, std::span<const int> IREF, int NIREF, int& ISTAT);
// Returns NW 8-byte words (one file word each) from value pointer IP of data
// file IFILE to its allocation account; the result is left in IERR.
void REMD03(I8 IFILE, I8 IP, I8 NW);

}  // namespace kalbro::interface_file
