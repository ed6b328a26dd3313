// The room of the result directories of a run: before it ("pre"), after each check object
// ("run"), and the use of the directories after a run ("pos") or a run deletion ("del").
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::fatigue {

// Status 0: enough space. "pre": 1 when the results of the run do not fit (the STOP table
// printed), RunObjectCapacity set. "run" (the objects done are the run state's ElementCounter,
// counted by the check driver): the number of the directory whose space the rest of
// the run would exhaust (the STOP table printed). A directory that cannot be made current gives
// the status of that attempt.
void KBCAPA(std::string_view mode, std::int32_t& status);

// Marks the start of a run's check loop: "run" measures the space the run takes from the use of
// the directories now (without it, from its own first call of the run).
void CapacityRunStart();

// The number of objects for which space is certain: the smallest count that fits, less 0.02 %
// of it and 1, at least 1.
std::int32_t CapacityObjects(std::int32_t fitting);

// Test hooks. The free space the queries report is cut to `words` (negative: off); and "run"
// stops as if directory 3 overflowed once `objects` objects are done (0: off).
void SetCapacityFreeSpaceLimit(std::int32_t words);
void SetCapacityStopAfter(std::int32_t objects);

}  // namespace kalbro::fatigue
