// The graphs of a wave spreading function (weight over relative wave direction) and of SN curves
// (stress over number of cycles, logarithmic axes). Both draw into the graph display that the
// display command has begun.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::environment {

// The smallest spacing (degrees) that a cosine-power curve is drawn with is just above this.
inline constexpr float kSmallestSpacing = 0.5027933f;

// The spreading function named (8 characters, FUN); spacing (degrees) only for a cosine power.
// Status 0 drawn, -1 not.
void EFDSSP(std::string_view name, float spacing, std::int32_t& status);

// The SN curves named (16 characters, SNC). Status: 0 or more, the number of names skipped with
// a level-1 message (the graph was drawn); -1 no curve added or the graph could not be drawn.
void EFDSSN(std::span<const std::string> names, std::int32_t& status);

// The cosine-power curve of exponent n at the spacing: directions from -90 to 90 degrees and the
// weights, the interior ones adding up to 1 and both ends 0.
void CosinePowerCurve(std::int32_t n, float spacing, std::vector<float>& directions, std::vector<float>& weights);

// The 3 or 4 points (numbers of cycles, stresses) of an SN curve of the ten parameters M0, S0,
// logN0, logA0, M1, S1, logN1, logA1, M2, logA2.
void SnCurvePoints(const std::array<float, 10>& par, std::vector<float>& cycles, std::vector<float>& stresses);

}  // namespace kalbro::environment
