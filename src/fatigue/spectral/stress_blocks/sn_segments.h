// SN curve segments and the thickness correction of an SN curve.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

/// Words of the segment set `SnSegments` (0-based positions in its nine words).
namespace sn_word {
inline constexpr int kLogA1 = 0, kM1 = 1, kLogA2 = 2, kM2 = 3, kS1 = 4, kLogA3 = 5, kM3 = 6, kS2 = 7, kLast = 8;
}

/// Segment set of an SN curve from its ten parameters (m1, S1, log N at S1,
/// log a1, m2, S2, auxiliary, log a2, m3, log a3).  All nine words are
/// cleared first, so the last stress (word 9) is 0 where the curve leaves it
/// open: the last segment is then unbounded below.
void fd_snseg(std::span<const float, 10> params, std::span<float, 9> segments, int32_t& count);

/// Thickness-correction factor (max(t, t_lim) / t_ref)^k from the thickness
/// data (t_ref, t_lim, k); 1 when t_ref is not above the single-precision
/// epsilon.  A missing thickness (t <= epsilon) gives factor 1, the warning
/// "SN curve with thickness correction, but no nominal thickness" and status 1.
void SNTHCF(std::span<const float, 3> thickness, float t, float& factor, int32_t& status);
/// The factor of SNTHCF without its warning: status 1 for a missing thickness. A caller that
/// names the element in the warning (kNoNominalThickness) gives it once for the element.
void ThicknessCorrectionFactor(std::span<const float, 3> thickness, float t, float& factor, int32_t& status);
inline constexpr std::string_view kNoNominalThickness = "SN curve with thickness correction, but no nominal thickness";

/// Damage contribution S^m / 10^(log a) of one stress range over the segments
/// (0 below the last stress), in double precision.
double SnRangeDamage(double range, int32_t count, std::span<const float, 9> segments);

/// The same with the segment constants prepared once (for counting loops).
class SnDamage {
public:
    SnDamage(int32_t count, std::span<const float, 9> segments);
    double operator()(double range) const;

private:
    int32_t count_;
    double last_, s1_, s2_;
    double m_[3], inv_a_[3];
};

}  // namespace kalbro::fatigue
