// The per-record result input and output: the results of one checked element or hotspot moved
// between the work arrays and the result tables of the run's result directories. The record is
// the current object of the run state; its key is (RUN record, MEM or HOT record, element
// number or read-out point number), and the long-term tables add the component index.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::fatigue {

// "PUT" stores the record in FS1, FS2, PCS, PDS, MM0, MM1, MM2 and MM4; "GET" reads it back.
// Status 0 done, 1 refused for lack of space (PUT), -1 not found or damaged (GET), -6 work
// arrays not allocated for the record, another value from the database on a failed creation.
void KBDSPG(std::string_view operation, std::int32_t& status);
// "GET" of FS1, FS2, PCS and PDS for the results display; any other operation: status -1.
void KBDSPD(std::string_view operation, std::int32_t& status);
// "PUT" or "GET" of the long-term records (component moments M0 and M2, static stresses). A
// flag of 0 writes the static-stress record alone when no component is chosen.
void KBDSLT(std::string_view operation, std::int32_t flag, std::int32_t& status);

// The start of a run: the next capacity check of each directory is its first.
void ResultRecordsRunStart();

}  // namespace kalbro::fatigue
