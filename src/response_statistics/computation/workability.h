// Workability analyses: for response variables with allowable significant levels and a set of
// wave directions, the probability of the sea states of each direction in which a variable stays
// within its level, and of those in which every variable does ("WAA_COMB"). An analysis is a WAC
// record with one WAD record per variable in the current data set.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

struct WorkabilityRequest {
    std::string name, text;
    std::vector<std::string> variables;
    std::vector<float> limits;            // one per variable
    std::vector<float> directions;        // the environment's directions, degrees
    std::vector<std::string> statistics;  // per direction
    std::vector<float> thirdParameter;    // per direction
};

/// The analysis on the environment just set up for the directions. Status 0, or -1 after the
/// message of a refusal or failure (the variables stored before stay).
void RSWORK(const WorkabilityRequest& request, std::int32_t& status);

/// The create worker of "Cre+Wor": "Name", "Descr", "Resp", "Allow" and "WavDir". Status 0 after
/// a completed analysis, 1 otherwise.
void RSCWOR(std::int32_t& status);

}  // namespace kalbro::response_statistics
