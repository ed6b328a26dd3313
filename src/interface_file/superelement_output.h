// Saving one superelement of the current output results file.
#pragma once

namespace kalbro::interface_file {

// Saves the data groups written for superelement IREF in its directory and
// enters IREF in the file's control chain (7342: IREF was there already and
// now names the new directory).
void PSEL73(int IREF, int& ISTAT);

}  // namespace kalbro::interface_file
