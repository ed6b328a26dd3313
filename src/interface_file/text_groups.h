// Text data groups: "TEXT"/"DATE" records and the one-key TD groups.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::interface_file {

// Reads the record of NAME by its key values and decodes it into the name
// text (its length is CNAME's) and LINES (LCAP lines of LLEN characters each,
// packed one after the other in LINES).
void GTXT73(std::string_view NAME, std::span<const int> IREF, int NIREF, std::span<char> CNAME, int& NNAME, int LCAP,
            int LLEN, std::span<char> LINES, int& NLINES, int& ISTAT);

}  // namespace kalbro::interface_file
