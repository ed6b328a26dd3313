// Text attributes for texts written along a line of the display being drawn: the text angle
// follows the screen direction of the line through two points, or a given angle, and the
// justification is set with it.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::graphics::drawing {

// Mode 0: the angle (degrees, out) is the screen direction of the line from point 1 to point 2
// (x, y, z each; a line seen end-on keeps angle 0); mode 1: the angle given is used. Then the
// horizontal and vertical justification.
void DWSTXA(std::span<const float, 6> points, std::int32_t mode, float& angle, float horizontal, float vertical);

}  // namespace kalbro::graphics::drawing
