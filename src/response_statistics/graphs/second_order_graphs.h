// The graphs of second-order transfer functions: the amplitude over the plane of frequency
// pairs as a surface or a contour plot, and the amplitude along a line of frequency pairs (one
// frequency, their difference or their sum held fixed) as x-y curves.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::response_statistics {

// kind "Surface" or "Contour"; body blank for the current directory; the two directions
// (degrees); the contour levels (a contour whose levels are unusable, or whose first or second
// frequencies are all equal, is refused); status -1 on every failure.
void DISRVS(std::string_view kind, std::string_view body, std::string_view name, float direction1, float direction2,
            float lowest, float highest, float step, std::int32_t& status);
// Bodies, variables, first and second directions, the fixed quantity (1 first frequency,
// 2 second frequency, 3 difference, 4 sum), its value and the abscissa (1 first frequency,
// 2 second frequency, 3 difference, 4 sum); the graph ignore count out.
void DISRV2(std::span<const std::string> bodies, std::span<const std::string> variables,
            std::span<const float> directions1, std::span<const float> directions2, std::int32_t fixed,
            float fixedValue, std::int32_t abscissa, std::int32_t& status);

}  // namespace kalbro::response_statistics
