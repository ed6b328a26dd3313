// The graphs of stored long-term (slamming) responses: against the probability level on a
// -log10 scale, or at one probability level against the wave direction.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kalbro::response_statistics {

// One curve per body, response, Froude number and direction; a response computed over all
// directions together is drawn as well ("All Inc."), whatever directions are given.
void DISLTQ(bool slamming, std::span<const std::string> bodies, std::span<const std::string> responses,
            std::span<const float> directions, std::span<const float> froude, std::int32_t& status);
// One curve per body, response and Froude number through the stored directions.
void DISLTD(bool slamming, std::span<const std::string> bodies, std::span<const std::string> responses,
            float probability, std::span<const float> froude, std::int32_t& status);

}  // namespace kalbro::response_statistics
