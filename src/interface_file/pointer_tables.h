// Declaring, resizing and completing the pointer tables of data groups on the
// current output results file.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::interface_file {

// Declares the pointer table of NAME with the dimensions ITAB (one per key,
// up to three) and the code NTAB = 100 x precision + 10 x record type + keys.
// A dimension of 0 or below makes a temporary table that grows with the keys.
void PTAB73(std::string_view NAME, std::span<const int> ITAB, int NTAB, int& ISTAT);
// Completes the temporary pointer table of NAME on the output file.
void PTCL73(std::string_view NAME, int& ISTAT);
// Completes every temporary table of data file IFILE (used when the file
// stops being the output file or is closed).
void complete_temporary_tables(long long IFILE, int& ISTAT);

}  // namespace kalbro::interface_file
