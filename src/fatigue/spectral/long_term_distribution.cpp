/*
 * Answers with fixed results and uses no input: KBLTWF zeroes scale, shape and largest range,
 * StaticComponentWordsOfRun returns a default object, and the routines with a status set it to -1,
 * leaving spans untouched.
 */
#include "fatigue/spectral/long_term_distribution.h"

namespace kalbro::fatigue {

void KBLTWF(std::int32_t, float, const RunEnvironment&, const LongTermMoments&, float& scale, float& shape,
            float& largest_range, std::int32_t& status) {
    scale = shape = largest_range = 0.0f;
    status = -1;
}
StaticComponentWords StaticComponentWordsOfRun() { return {}; }
std::int32_t ComponentCodeNumber(std::string_view) { return 0; }
void KBPPOS(std::span<const float>, const StaticComponentWords&, std::span<float>, std::int32_t, std::int32_t& status) {
    status = -1;
}
void KBPPOS(std::span<const float>, std::int32_t& status) { status = -1; }

}  // namespace kalbro::fatigue
