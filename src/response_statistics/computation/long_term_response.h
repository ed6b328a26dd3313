// Long-term response of a response variable, and long-term slamming in a specific point, over
// the wave environment: the short-term exceedance probabilities of every sea state integrated at
// response levels per wave direction, then either fitted with a Weibull distribution or read off
// the integrated curve, at the long-term probability levels (and, without a fit, the return
// periods) of the settings. Stored per direction and Froude number in LTC/LTD, with direction 361
// for all directions together when their probabilities sum to 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// What one analysis is run for: the response variable or point (8), slamming (1) or not (0), the
// speed-reduction switch, water density, gravity, characteristic length, the slamming threshold
// velocity, the directions (degrees) the environment was just set up for, and for slamming its
// coefficient and the point's relative heights (level over the characteristic length).
struct LongTermResponseRequest {
    std::string name;
    std::int32_t slamming = 0, speedReduction = 0;
    float density = 1025.0f, gravity = 9.81f, length = 1.0f, threshold = 0.0f;
    std::vector<float> directions;
    std::vector<float> slamCoefficients, relativeHeights;
};

// The names of the relative motion and velocity a slamming analysis reads.
inline constexpr std::string_view kSlamMotion = "SLAM__MR";
inline constexpr std::string_view kSlamVelocity = "SLAM__VR";

/// With a Weibull fit at ten levels per direction. Status 0, or -1 after a failed read of
/// "L_T_PROBABILITY", a spreading that cannot be set up or a store that fails; other failures end
/// the call with status 0 after their messages.
void RSLTRS(const LongTermResponseRequest& request, std::int32_t& status);
/// Without a fit: 1000 levels, the responses read off the integrated curve at the probability
/// levels and at the return periods of "RETURN PERIOD".
void RSLTRD(const LongTermResponseRequest& request, std::int32_t& status);

/// The create ("Cre+LTR") and change (any other action) worker of long-term responses and
/// slamming: "LTRTyp" chooses "Response Variable" (fitted), "No Weibull-fit" or slamming. Status
/// 0 when every name was handled, 1 on an input error or a failed computation.
void RSCLTR(std::string_view action, std::int32_t& status);

}  // namespace kalbro::response_statistics
