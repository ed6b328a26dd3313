// The model section of a "ContourPlot" VTF file: the *NODES block of the current superelement
// (new files only) and the *ELEMENTS block of the run, its elements grouped by element kind in
// the order of the run's kinds.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::application {

// Opens the file (new when the new-file flag is set, else extended), writes the nodes on a new
// file, raises the element block number and writes the run's elements. Sets the two-sides flag
// from the run's shells, the check-point kind and the side setting. Status 0 or the callee's.
void KBVTFM(std::string_view kind, std::int32_t& status);
// The *NODES block. Status 0; 1 no superelement or no node (reported); or a read status.
void KBVTFP(std::int32_t& status);
// The *ELEMENTS block of the current run. Status 0; 1 no superelement; -1 no elements
// (reported) or a failing read.
void KBVTFE(std::int32_t& status);

}  // namespace kalbro::application
