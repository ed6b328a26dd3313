// The function records of the common directory as the response-statistics analyses read them:
// the control data (type word and parameters) and the points of a wave spectrum or spreading
// function; and the angle arithmetic they share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// The type word (trimmed) and the parameters (at most 20) of a function record.
struct FunctionControl {
    std::string type;
    std::vector<float> parameters;
    // Parameter i (from 0); 0 when not stored.
    float Parameter(std::size_t i) const { return i < parameters.size() ? parameters[i] : 0.0f; }
};

// Both read in the common directory (the caller's directory is current afterwards); false when
// no function of that name is stored.
bool ReadFunctionControl(std::string_view name, FunctionControl& control);
// The points (at most 1001 pairs) of the function.
bool ReadFunctionPoints(std::string_view name, std::vector<float>& x, std::vector<float>& y);

// An angle (radians) brought into 0 .. 2 pi.
float NormalisedRadians(float radians);

}  // namespace kalbro::response_statistics
