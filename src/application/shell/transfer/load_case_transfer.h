// The load-case part of FILE TRANSFER: the result cases (load cases and mode shapes) of the
// selected superelement become RES records of the common directory, with their attributes,
// their combinations and the time series they form.
#pragma once

#include <cstdint>
#include <vector>

namespace kalbro::application {

// Copies every RDRESREF record of the selected superelement into a RES record (names from
// TDRESREF, attributes replaced from WDRESREF, combinations from RDRESCMB), writes the
// time-history settings and sends the application state "TIMEH" or "AUTO". The RES addresses
// go to `addresses` in the order of the file; `count` is the number of result cases read.
// Status 0; 1 nothing transferred or a damaged or unreadable record (after its message);
// -1 no RDRESREF records (an empty loadset still follows); -6 out of memory.
void KBCRES(std::int32_t fileIndex, std::int32_t& count, std::vector<std::int32_t>& addresses, std::int32_t& status);

// Nearest integer of a record word, halves away from zero. False for a word that is not finite
// or lies outside the 32-bit range: such a word marks a damaged file.
bool RecordInteger(float word, std::int32_t& value);

// The application state sent at the end of the load-case transfer ("TIMEH" or "AUTO"; empty
// before the first transfer of the session).
const char* LastLoadCaseAppState();

}  // namespace kalbro::application
