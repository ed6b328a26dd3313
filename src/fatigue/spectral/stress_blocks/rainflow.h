// Rainflow counting of stress series, and the damage rate of a series
// simulated from a response spectrum with random phases.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Largest step exponent of a simulated series (N = 2^n points).
inline constexpr int32_t kMaxRainflowExponent = 30;

/// Result of a rainflow count.
struct RainflowResult {
    float damage_rate = 0.0f;  // damage per second of the series
    int64_t cycles = 0;        // full cycles counted
    int64_t zero_upcrossings = 0;
    int64_t peaks = 0;
};

/// Rainflow count and damage of the n values of a series with time step dt
/// over the SN segments; ranges are multiplied by scale before the damage.
/// With copy_flag 1 the unscaled ranges are copied into ranges (up to its
/// capacity; cycles still gives the full count).  Status 0, or 1 with a
/// message for an empty or non-finite series, a span shorter than n or a
/// failed allocation (damage 0 then).
void rfcdam(std::span<const float> series, int32_t n, float dt, int32_t nseg, std::span<const float, 9> segments,
            float scale, float& damage_rate, int32_t& cycles, int32_t copy_flag, std::span<float> ranges,
            int32_t& zero_upcrossings, int32_t& peaks, int32_t& status);

/// The counting core: fills result; false when the work arrays cannot be
/// allocated.  The series must be finite.
bool RainflowCount(std::span<const float> series, float dt, int32_t nseg, std::span<const float, 9> segments,
                   float scale, int32_t copy_flag, std::span<float> ranges, RainflowResult& result);

/// Damage rate of a series of N = 2^n points simulated with time step dt from
/// the m ordinates s at the frequencies freq (ascending or descending).
/// n must lie in 1..30 and m be at least 1; the series (N values) is handed
/// back in `series`, whose capacity is checked.  Status 0, or 1 with a
/// message (bad n or m, non-finite input, short series array, no memory).
void fd_rfcdam(std::span<const float> s, std::span<const float> freq, int32_t m, int32_t n, int32_t seed, float dt,
               int32_t nseg, std::span<const float, 9> segments, float scale, float& damage_rate, int32_t& cycles,
               int32_t copy_flag, std::span<float> ranges, std::span<float> series, int32_t& status);

/// State of the shuffled congruential generator of the simulation.
struct Ran2State {
    int64_t state = 0;
    int64_t y = 0;
    int64_t table[97] = {};
};
/// Starts the generator as the simulation does for a seed: state =
/// (150889 + seed) mod 714025, taken non-negative.
void Ran2Start(Ran2State& g, int32_t seed);
/// Next uniform number in (0, 1).
float RAN2(Ran2State& g);

/// Inverse transform of the one-sided spectrum coefficients c[0..N/2] (real
/// and imaginary parts interleaved) into the real series x[0..N-1]:
/// x(t) = sum over k of Re(c_k exp(2 pi i k t / N)).  N must be a power of
/// two; otherwise a line is printed and false returned.
bool InverseRealTransform(std::span<const float> coefficients, int64_t n, std::span<float> x);

}  // namespace kalbro::fatigue
