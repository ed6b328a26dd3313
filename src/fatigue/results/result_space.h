// The space of the result directories: the total, used and free words of one directory, the
// deletion of a run's result records, and the placement simulation that predicts how the
// database lays records into its pages.
#pragma once

#include <array>
#include <cstdint>

namespace kalbro::fatigue {

// Total, used and free words of a directory, which is current only during the query. Status
// that of the directory switch.
void KBDSFS(std::int32_t directory, std::int32_t& total, std::int32_t& used, std::int32_t& free, std::int32_t& status);

// Deletes every result record of the run whose RUN record address is given: from the eight
// result directories, the long-term directory and the twenty component-moment directories.
// Records of other runs stay. Status that of the directory switches.
void KBDSDL(std::int32_t runAddress, std::int32_t& status);

// Simulated page use of one directory.
struct PlacementState {
    bool started = false;
    std::int64_t pagePosition = 0;         // next free word of the current page (from 0)
    std::int64_t used = 0;                 // words taken so far
    std::array<std::int64_t, 200> gaps{};  // free gaps, largest first, -1 empty
};
// Places one record of `words` words; returns the words it occupies. `start` is the page position
// of the first record, `minimumGap` the smallest rest of a page worth keeping; `reuseGaps` keeps
// the rests of pages as gaps for later records (a database that starts the next record on a
// fresh page and never goes back to a page's rest is simulated without).
std::int64_t KBDSPL(PlacementState& state, std::int64_t start, std::int64_t words, std::int64_t minimumGap,
                    bool reuseGaps = true);

// One directory of the capacity forecast of a run (FS1, FS2, PCS): its total words and the words
// used before the run (in), the words the run's results will have taken (out) and the number of
// check objects whose results still fit (out).
struct DirectoryForecast {
    std::int64_t capacity = 0;
    std::int64_t used = 0;
    std::int32_t fits = 0;
};
// Simulates the placement of the results of every check object of the current run: the elements
// of the run's RUN.MEM (or of the current element selection) or the active hotspots of HOT.STA.
// Status 1 when some object does not fit, else 0.
void KBDSSZ(std::array<DirectoryForecast, 3>& forecast, std::int32_t& status);

// Test hook: replaces the space a directory reports (null: the database's own).
using DirectorySpaceHook = void (*)(std::int32_t directory, std::int32_t& total, std::int32_t& used);
void SetDirectorySpaceHook(DirectorySpaceHook hook);

}  // namespace kalbro::fatigue
