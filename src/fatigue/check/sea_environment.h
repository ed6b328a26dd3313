// The sea environment of a stochastic fatigue run: formed from the wave definitions of the
// model, stored with the run in its ENV record and read back from it.
#pragma once

#include <cstdint>
#include <string_view>

#include "fatigue/results/run_environment.h"

namespace kalbro::fatigue {

// Defines the table ENV of the run environments (in the definition phase of the common
// directory).
void KBTENV(std::int32_t& status);

// "GET" reads the environment of the current run (formed as "NON" does when the run has no
// ENV record); "PUT" forms it, checks the direction probabilities and stores it (an ENV record
// of the same run name is replaced); any other operation ("NON") forms it without the checks
// and without storing. report: every reason the environment cannot be formed is issued.
// Status 0 done; -1 the environment could not be formed; -6 no room for a work array;
// otherwise the status of the pre-check.
void KBGENV(std::string_view operation, bool report, std::int32_t& status);

// The spectra of the combinations, the gamma tables, the weights of the spreading pairs and,
// for a stored run, the cosine-spreading data, of the environment formed so far. Status 0, or -1
// when a limit is exceeded (with its message).
void FormEnvironmentSpectra(RunEnvironment& env, bool put, std::int32_t& status);

}  // namespace kalbro::fatigue
