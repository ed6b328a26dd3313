// Walk of the control chain of a direct-access results file.
#pragma once

#include <cstdint>
#include <string>

namespace kalbro::interface_file {

struct ChainResult {
    int status = 0;              // 0 found; 7341 no results record (strict walk); 7345 end
                                 // without the reference; -7346 damaged or too long; -7325 unreadable
    std::int64_t reference = 0;  // superelement reference of the record found
    std::int64_t directory = 0;  // its directory address
    std::int64_t precision = 1;  // from the identification record
    std::int64_t last_pos = 0;
    std::string last_kind;
};

// Walks the chain of data file IFILE from word 1 looking for the "RESULTS"
// record of reference IREF (0: the first).  The strict walk (designation)
// treats a first length outside 1 ... 99, an unknown kind or an "IEND" before
// any results record as a file without results (7341).
ChainResult walk_chain(std::int64_t IFILE, std::int64_t IREF, bool strict);

}  // namespace kalbro::interface_file
