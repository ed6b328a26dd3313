// Opening a results interface file of any of the three kinds for reading.
#pragma once

#include <string>
#include <string_view>

namespace kalbro::interface_file {

// Opens PREFIX + NAME + EXT as data file IFILE and answers in STATUS as an
// open for reading does ("RESULTS", "EMPTY" or "ERROR").  ".VQU" and ".VQF"
// files are copied into a scratch direct-access file that stands for them:
// the k-th superelement of the stream gets the k-th reference listed by the
// hierarchy records stored before the first superelement ends (else k).
// The sequential file is closed again whatever the outcome.
void open_results_any_kind(int IFILE, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
                           std::string& STATUS);

}  // namespace kalbro::interface_file
