// The set-up of a TIME HISTORY run: each time-history load case is one wave direction, with its
// time instants, its result cases and its direction angle.
#pragma once

#include <cstdint>
#include <vector>

#include "fatigue/time_domain/time_domain.h"

namespace kalbro::fatigue {

// The work arrays of the time-domain check set up for a run.
struct TimeHistoryArrays {
    std::int32_t steps = 0, directions = 0;
    // Instant i of direction k at i + k * steps (0 past the instants of the load case).
    std::vector<float> instants;
    // The DWD angle of each direction in degrees.
    std::vector<float> anglesDegrees;
    // Result cases of direction k at i + k * steps (DWD.RES, at most `steps` of them).
    std::vector<std::int32_t> resultCases;
    // The per-direction block: extent 0 in its first and third dimension.
    std::vector<float> block;
    // The load cases of the steps, read once for the elements of the run.
    StepCaseTable stepCases;
};

TimeHistoryArrays& TheTimeHistoryArrays();

// Number of wave directions and of time steps out. Status 0 done; 1 no time steps (the line
// waits in the message buffer); -6 no room for the work arrays; otherwise the status of
// restoring the database directory.
void FTGTIM(std::int32_t& directions, std::int32_t& steps, std::int32_t& status);

}  // namespace kalbro::fatigue
