// The printed tables of response spectra and response cross spectra, and of workability analyses.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::response_statistics {

// Kind 1 response spectra ("IRS"), 2 cross spectra ("IRC"). Operation 1 begins the table
// "RSPFUN", 2 prints the row of the spectrum of that number, 3 ends it. Status 0; -1 when the
// print was stopped or the operation is none of these; the reader's status when the spectrum
// cannot be read.
void RSSPEP(std::int32_t operation, std::int32_t kind, std::int32_t number, std::int32_t& status);

// Prints the two tables of one workability analysis: its directions with their scatter diagrams
// and occurrences ("WAATB1"), then the workability of each response variable in blocks of
// directions ("WAATB2"; the whole list with "PRINT ORIENT" 3, nine with 1, else six). Status 0;
// -1 when the print was stopped or a table could not be defined; the reader's status when the
// analysis cannot be read.
void RSWRKP(std::string_view name, std::int32_t& status);

}  // namespace kalbro::response_statistics
