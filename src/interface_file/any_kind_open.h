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
// Why the last open of a ".VQU" or ".VQF" file answered "ERROR" once the file was found, in
// words for the user ("it ends inside a superelement, after record GCOORD"); empty when the
// open succeeded or the file could not be opened at all.
const std::string& any_kind_failure();

// The cause of a failed read of the results file at PATH, in words for the user: where a file cut
// short ends and how far the record being read reaches ("ends at word 62 400; record GELMNT1
// needs words to 62 911: the file is truncated or damaged"; "its records need" when the record
// is not known), else the text of the status. Reads since forget_read_failure count.
std::string read_failure_cause(std::string_view path, int status);
void forget_read_failure();
// True when a read since forget_read_failure asked for words past the end of a file.
bool read_past_end_met();

void open_results_any_kind(int IFILE, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
                           std::string& STATUS);

}  // namespace kalbro::interface_file
