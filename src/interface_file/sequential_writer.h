// Writing the formatted (cards) and unformatted (card images) sequential
// interface files: the record paths of PRES73 and PREM73 and the pointer-table
// declarations of PTAB73.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "interface_file/record_store.h"

namespace kalbro::interface_file {

// Number fields in exponent form with one digit before the point: E16.8 for
// width 16, E24.16 for width 24 (three-digit exponents without the letter).
std::string number_field(double value, int width);
// A fixed-point field F16.2.
std::string fixed_field(double value);

// The sequential branches of PRES73 on the output file F.
void pres_sequential(FileEntry& F, std::string_view NAME, int NW, std::span<float> REC, int& MAXW, int& ISTAT);
// The sequential branch of PTAB73.
void ptab_sequential(FileEntry& F, std::string_view NAME, std::span<const int> ITAB, int NTAB);
// The sequential branch of PREM73: appends the run as continuation words.
void prem_sequential(FileEntry& F, std::string_view NAME, int NWG, std::span<const float> REC, int& NWR, int& ISTAT);

}  // namespace kalbro::interface_file
