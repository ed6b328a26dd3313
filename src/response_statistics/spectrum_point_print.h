// The printed table of response spectra and response cross spectra.
#pragma once

#include <cstdint>

namespace kalbro::response_statistics {

// Kind 1 response spectra ("IRS"), 2 cross spectra ("IRC"). Operation 1 begins the table
// "RSPFUN", 2 prints the row of the spectrum of that number, 3 ends it. Status 0; -1 when the
// print was stopped or the operation is none of these; the reader's status when the spectrum
// cannot be read.
void RSSPEP(std::int32_t operation, std::int32_t kind, std::int32_t number, std::int32_t& status);

}  // namespace kalbro::response_statistics
