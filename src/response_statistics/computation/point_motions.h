// Motions of a point of a rigid body: its displacement, velocity or acceleration in one global
// direction, or its vertical motion relative to the incident wave, made from the body's six
// rigid-body motion transfer functions and stored as a new first-order transfer function.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// The kinds of point motion and the reference of the motion.
inline constexpr std::int32_t kPointAcceleration = 1, kPointDisplacement = 2, kPointVelocity = 3;
inline constexpr std::int32_t kAbsoluteMotion = 1, kRelativeMotion = 2;

// The degree of freedom (1 to 6) of a rigid-body motion by its name: SURGE, SWAY, HEAVE, ROLL,
// PITCH, any other name yaw.
std::int32_t MotionDegreeOfFreedom(std::string_view name);

// Point kinematics of nf frequencies: h holds six complex motions per frequency, column-major as
// six rows by 2 nf columns (the real parts of the frequencies, then their imaginary parts), and
// is turned in place into the relative motion (heave less the unit incident wave at the point)
// and the derivative of the kind; out receives nf complex values of the component (1 x, 2 y, any
// other z) at point p, with lever arms from the "MRP" setting when it holds values. Heading in
// degrees, depth 0 or less for deep water.
void RSPKIN(std::int32_t nf, const std::array<float, 3>& p, std::span<float> h, std::span<const float> frq, float g,
            float depth, float direction, float froude, std::int32_t kind, std::int32_t relabs, std::int32_t comp,
            std::vector<float>& outReal, std::vector<float>& outImaginary);

// Stores the point motion of the specific point (in the common directory) as the transfer
// function name, for every direction and Froude number of the first motion. With xonly only the
// point's x is used and zout returns its z. Status 0, or -1 after a failing read or write (the
// entries written before stay).
void RSPMOT(std::string_view name, std::string_view text, std::string_view point,
            const std::vector<std::string>& motions, std::int32_t kind, std::int32_t relabs, std::int32_t comp,
            bool xonly, float& zout, std::int32_t& status);

}  // namespace kalbro::response_statistics
