/*
 * Turns the ten parameters of an SN curve into a nine-word segment set and evaluates the damage of
 * one cycle from it. fd_snseg fills the words and the count; SnRangeDamage, or SnDamage in loops,
 * then picks the segment by stress. The thickness factor is worked out on its own and is not
 * applied to a stress here.
 */
#include "fatigue/spectral/stress_blocks/sn_segments.h"

#include <cmath>

#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

void fd_snseg(std::span<const float, 10> params, std::span<float, 9> segments, int32_t& count) {
    for (float& w : segments) w = 0.0f;
    const float m1 = params[0], s1 = params[1], loga1 = params[3], m2 = params[4], s2 = params[5];
    const float loga2 = params[7], m3 = params[8], loga3 = params[9];
    segments[sn_word::kLogA1] = loga1;
    segments[sn_word::kM1] = m1;
    count = 1;
    // Without a second slope the curve ends at S1, which becomes the cut-off: a range below it
    // does no damage.
    if (m2 < 0.001f) {
        segments[sn_word::kLast] = s1;
        return;
    }
    if (!(m2 >= 0.001f)) return;  // not a number: one segment, nothing else
    segments[sn_word::kLogA2] = loga2;
    segments[sn_word::kM2] = m2;
    segments[sn_word::kS1] = s1;
    count = 2;
    // With two segments S2 is the cut-off. With a third slope it is the boundary between segments
    // 2 and 3, and the last stress stays 0.
    if (m3 < 0.001f && s2 > 0.001f) {
        segments[sn_word::kLast] = s2;
    } else if (m3 > 0.001f) {
        count = 3;
        segments[sn_word::kLogA3] = loga3;
        segments[sn_word::kM3] = m3;
        segments[sn_word::kS2] = s2;
    }
}

void ThicknessCorrectionFactor(std::span<const float, 3> thickness, float t, float& factor, int32_t& status) {
    const float eps = numerics::RMCONS(4);
    status = 0;
    factor = 1.0f;
    const float tref = thickness[0], tlim = thickness[1], k = thickness[2];
    if (tref <= eps) return;
    if (t <= eps) {
        status = 1;
        return;
    }
    // The thickness counts as at least t_lim: with t_ref = t_lim = 25 and k = 0.25, t = 50 gives
    // 2^0.25 = 1.19 and t = 20 gives 1.
    factor = t > tlim ? std::pow(t / tref, k) : std::pow(tlim / tref, k);
}

void SNTHCF(std::span<const float, 3> thickness, float t, float& factor, int32_t& status) {
    ThicknessCorrectionFactor(thickness, t, factor, status);
    if (status != 1) return;
    support::MSGPUT(kNoNominalThickness);
    support::MSGUSE(2);
}

double SnRangeDamage(double range, int32_t count, std::span<const float, 9> segments) {
    const double last = segments[sn_word::kLast];
    if (range < last) return 0.0;
    int slope = sn_word::kM1, loga = sn_word::kLogA1;
    // A range equal to a boundary belongs to the segment below it. S2 is tested inside the S1
    // branch, so the choice relies on S2 lying below S1.
    if (count >= 2 && range <= segments[sn_word::kS1]) {
        slope = sn_word::kM2;
        loga = sn_word::kLogA2;
        if (count >= 3 && range <= segments[sn_word::kS2]) {
            slope = sn_word::kM3;
            loga = sn_word::kLogA3;
        }
    }
    return std::pow(range, static_cast<double>(segments[slope])) / std::pow(10.0, static_cast<double>(segments[loga]));
}

SnDamage::SnDamage(int32_t count, std::span<const float, 9> segments)
    : count_(count), last_(segments[sn_word::kLast]), s1_(segments[sn_word::kS1]), s2_(segments[sn_word::kS2]) {
    const int slopes[3] = {sn_word::kM1, sn_word::kM2, sn_word::kM3};
    const int logs[3] = {sn_word::kLogA1, sn_word::kLogA2, sn_word::kLogA3};
    // A segment that fd_snseg left cleared gets m = 0 and 1/a = 1; operator() does not reach it
    // because it tests count_ first.
    for (int i = 0; i < 3; ++i) {
        m_[i] = segments[static_cast<std::size_t>(slopes[i])];
        inv_a_[i] = 1.0 / std::pow(10.0, static_cast<double>(segments[static_cast<std::size_t>(logs[i])]));
    }
}

double SnDamage::operator()(double range) const {
    if (range < last_) return 0.0;
    int seg = 0;
    if (count_ >= 2 && range <= s1_) {
        seg = 1;
        if (count_ >= 3 && range <= s2_) seg = 2;
    }
    return std::pow(range, m_[seg]) * inv_a_[seg];
}

}  // namespace kalbro::fatigue
