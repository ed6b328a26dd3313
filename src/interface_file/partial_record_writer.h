// Writing part of a record of the current output results file.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::interface_file {

// Writes REC (NWR words) into the record of NAME under the key values IREF
// (NIREF given) from record word IPREC on; the record is first lengthened to
// NWG words when it is shorter.  On the sequential kinds the run is appended
// as continuation words of the record being written.
void PREM73(std::string_view NAME, int NWG, std::span<const int> IREF, int NIREF, int IPREC, std::span<const float> REC,
            int& NWR, int& ISTAT);

}  // namespace kalbro::interface_file
