// The share of a wave spectrum's energy that a frequency grid leaves out: the responses of an
// analysis on the grid lack the part of the sea outside it, so a large share makes results that
// look sound but are not. The response-statistics analyses and the fatigue run both measure it
// here.
#pragma once

#include <functional>
#include <span>
#include <vector>

namespace kalbro::fatigue {

// The share above which the part left out is reported: half a percent of m0.
inline constexpr float kGridEnergyWarningShare = 0.005f;

// The share of a spectrum's energy (m0) that lies outside the range of the grid (its first to its
// last frequency). `density` fills the spectrum at the frequencies given (false when it cannot);
// it is evaluated on a fine grid wide enough for any sea and integrated over the grid's range and
// over the whole. 0 when the spectrum cannot be evaluated or holds no energy.
float EnergyOutsideGrid(std::span<const float> grid,
                        const std::function<bool(std::span<const float>, std::vector<float>&)>& density);

}  // namespace kalbro::fatigue
