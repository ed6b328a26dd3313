// The response statistics of one sea state and one main wave direction, with or without
// short-crested seas, and the speed-reduction curves the long-term analyses apply: the directions
// a spreading function lets contribute to a main direction (RSSPRD), the significant value and
// mean zero-crossing period over them (RSDIRS), and the same at a reduced speed (RSREDS, RSSPDF)
// on the speed-reduction curves of speed_reduction_curves.h.
//
// Directions are in degrees at these interfaces. Function records (spectra, spreading functions)
// and speed-reduction curves live in the common directory; every read there switches to it and
// back to the caller's directory. Transfer functions are read in the caller's directory (the
// data set's).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "response_statistics/tables/speed_reduction_curves.h"

namespace kalbro::response_statistics {

// Where a speed-reduction curve puts a sea state among the data set's Froude numbers: the two
// Froude numbers (positions from 1) that bracket the reduced one and the linear factor between
// them. flag 1: the sea state's Hs lies beyond the curve's last Hs (no speed; the responses are
// 0); flag -1: no curve set holds the direction (positions 0).
struct SpeedBracket {
    std::int32_t first = 0, second = 0;
    float factor = 0.0f;
    std::int32_t flag = 0;
};
void RSSPDF(float direction, float hs, std::span<const float> froudeList, std::int32_t count, SpeedBracket& bracket);

// The directions that contribute to a main direction. Per listed direction its member number
// (from 1) or 0; per member its direction (degrees, 0 to 360), the listed direction whose transfer
// function it uses (from 1), whether it is that direction's opposite, and its spreading weight.
struct ContributingDirections {
    std::vector<std::int32_t> setNumbers;
    std::vector<float> directions;
    std::vector<std::int32_t> listed;
    std::vector<std::int32_t> opposite;
    std::vector<float> weights;
};
// The contributing set of the spreading function for the main direction over the n listed
// directions (of the data set named, which the failure message names). A cosine-power function
// over a half circle of listed directions adds their opposites; every other case uses the listed
// directions themselves. Status -1 when the function cannot be read or its weights cannot be
// formed (after the messages).
void RSSPRD(float mainDirection, std::int32_t n, std::span<const float> listed, std::string_view dataSet,
            std::string_view spreading, ContributingDirections& set, std::int32_t& status);

// Significant value and mean zero-crossing period of a response in one sea state.
struct SeaStateResponse {
    float significant = 0.0f, period = 0.0f;
};
// The statistics of the response at the Froude number in the sea state of the spectrum named:
// the main direction alone when the spreading name is "NONE", else the members of the set (from
// RSSPRD) with their weights. Mode 1 gives twice m0 as the significant value, any other mode
// 4 sqrt(m0). Status: the transfer-function fetch's at its first failure; -1 when the spectrum
// cannot be read ("Cannot find wavespectrum: <name>" at level 1) or a General Gamma sea state
// meets a transfer function of more than 60 frequencies.
void RSDIRS(std::string_view response, float mainDirection, float froude, std::span<const float> listed,
            std::string_view spreading, const ContributingDirections& set, std::string_view spectrum, std::int32_t mode,
            SeaStateResponse& result, std::int32_t& status);

// RSDIRS at the two Froude numbers of the data set that bracket the speed the curve gives for
// the sea state's Hs, interpolated linearly; both results 0 beyond the curve's last Hs. Status -1
// with a level-2 message when no curve set holds the main direction.
void RSREDS(std::string_view response, float mainDirection, float hs, std::span<const float> froudeList,
            std::span<const float> listed, std::string_view spreading, const ContributingDirections& set,
            std::string_view spectrum, std::int32_t mode, SeaStateResponse& result, std::int32_t& status);

}  // namespace kalbro::response_statistics
