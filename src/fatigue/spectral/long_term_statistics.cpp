/*
 * Gives fixed results whatever the input: LongTermMoments answers 0 for any index, KBWB2P and
 * FITLTD return zero parameters, KBEXIP returns zero bounds and values, and KBCHPR and KBLTRS
 * report status -1.
 */
#include "fatigue/spectral/long_term_statistics.h"

namespace kalbro::fatigue {

float LongTermMoments::M0(std::int32_t, std::int32_t) const { return 0.0f; }
float LongTermMoments::M2(std::int32_t, std::int32_t) const { return 0.0f; }
std::int32_t LongTermMoments::Reference(std::int32_t, std::int32_t) const { return 0; }
float LongTermMoments::Static(std::int32_t) const { return 0.0f; }

// Writes neither the output span nor the last argument, so both keep what the caller put there.
void KBCYCM(std::string_view, float, float, float, float, std::int32_t, std::span<const float>, std::span<float>,
            float&) {}
void KBWB2P(std::int32_t, std::int32_t, float, std::span<const float>, std::span<const float>, float& scale,
            float& shape) {
    scale = shape = 0.0f;
}
void KBEXIP(std::int32_t, float, float, std::span<const float>, std::span<const float>, std::span<const float>,
            std::int32_t& lower, std::int32_t& upper, float& range, float& exceedance) {
    lower = upper = 0;
    range = exceedance = 0.0f;
}
// The unnamed float reference is not written; the other outputs are set even though the status is
// -1.
void KBCHPR(std::span<const float>, std::span<const double>, std::int32_t, float& xlimit, std::int32_t& iswltd, float,
            float, float&, std::int32_t& adjust, std::int32_t& status) {
    xlimit = 0.0f;
    iswltd = 1;
    adjust = 0;
    status = -1;
}
void FITLTD(std::span<const float>, std::span<const double>, std::int32_t, float, std::int32_t,
            std::span<float, 4> parameters) {
    for (float& p : parameters) p = 0.0f;
}
// Sets the status and nothing else; the remaining members of out keep their earlier values.
void KBLTRS(const LongTermResponseInput&, const RunEnvironment&, const LongTermMoments&, const LongTermResponseWords&,
            LongTermResponseOutput& out) {
    out.status = -1;
}
void LongTermStatisticsReset() {}

}  // namespace kalbro::fatigue
