// The progress and processor-time report of a long loop over items (elements of a fatigue check,
// cases written to a VTF file).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::fatigue {

// Reports at the report points of a loop of `total` items. The kind is the run state's
// ProgressKind ("ANA" fatigue analysis, "SOP" printing cases to a VTF file, any other without a
// title); a loop starts with done = 1. The case number is printed for "SOP" only.
void KBPROG(std::int32_t caseNumber, std::int32_t done, std::int32_t total);

// Marks the start of the next loop: its first report measures from here (without it, from the
// call with done = 1).
void ProgressLoopStart();

// The end of a run's check loop: "Fatigue check completed - Sorting Results", unless a signal to
// the session stopped the loop (the run is then taken back and has no summary). Whether the run
// summary follows.
bool AnnounceRunSummary(bool stopped);

// The number of report points of a loop of n items of the kind.
std::int32_t ProgressIncrements(std::string_view kind, std::int32_t n);
// A time in seconds as the report shows it: " h:mm:ss.t" (hours padded with a blank) or, with
// wide, " hh:mm:ss.t".
std::string ProgressTime(double seconds, bool wide);

}  // namespace kalbro::fatigue
