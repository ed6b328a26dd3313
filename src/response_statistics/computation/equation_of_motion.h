// The rigid-body equation of motion in the frequency domain: for each wave direction the motion
// transfer functions SURGE ... YAW of one body, or of up to three coupled bodies, from their
// body matrices and six excitation forces,
//   [-w^2 (M + A(w)) + i w (Bv + Bp(w)) + Kh + Ka] x = F(w),
// written at Froude number 0.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::response_statistics {

inline constexpr std::int32_t kMostCoupledBodies = 3;

// option 1: solve at the specified frequencies (each within "TOLERANCE FR" of an
// excitation-force frequency is snapped to it, in the caller's list too) and merge the results
// into the existing motion transfer functions; option 2: solve at the excitation-force
// frequencies and replace them. Status 0 when every direction was solved; 1 when the computation
// ended early after its message (directions finished before stay written). The caller's
// directory is current afterwards.
void RSEQMO(std::int32_t option, std::span<float> frequencies, std::int32_t count, std::span<const float> directions,
            std::int32_t directionCount, std::int32_t& status);

}  // namespace kalbro::response_statistics
