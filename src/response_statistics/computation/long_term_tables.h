// Long-term tools that need no fitted distribution: the nearest-point table interpolation, the
// long-term exceedance tables of several wave directions combined into the table of all
// directions with the response levels read off it, and the fatigue damage of a Weibull
// distribution of stress ranges in closed form for an SN curve.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kalbro::response_statistics {

/// The table (XTAB, YTAB)(1..n) at the abscissas XNEW(1..m): linear through the nearest point and
/// its neighbour on the side of the new abscissa, extrapolated with the end segments. A
/// one-point table gives its ordinate everywhere. Status always 0.
void NEARIN(std::span<const float> xtab, std::span<const float> ytab, std::int32_t n, std::span<const float> xnew,
            std::int32_t m, std::span<float> ynew, std::int32_t& status);

/// The long-term tables of the directions k = 1..ndir (levels LEV(., k) and -log10 of their
/// exceedance probabilities NLQ(., k), column-major with leading dimension nlev; mean periods TZ,
/// probabilities PROB) combined over the directions at nlev levels up to XMAX; the levels at the
/// probability exponents IPR(1..nout) go to LEV(1..nout, ndir + 1), those at the further -log10
/// levels RPL(1..nout) to LEV(6..5 + nout, ndir + 1). TZOUT is the combined mean period (0, the
/// column untouched, when no direction has a period).
void COMLTT(std::span<float> lev, std::span<const float> nlq, std::span<const float> tz, std::span<const float> prob,
            std::int32_t ndir, float xmax, std::int32_t nlev, std::span<const std::int32_t> ipr,
            std::span<const float> rpl, std::int32_t nout, float& tzout);

/// The fatigue damage of nu cycles of a Weibull distribution of stress ranges (scale A, shape h)
/// on the SN curve PAR(1..10) whose kind the second and third option texts give ("Ali" aligned,
/// "Hor" horizontal tail): one slope, one slope with a horizontal tail, or two slopes. Status 1
/// and damage 0 for a curve of no supported kind or parameters that give no finite damage.
void RSLTDM(float a, float h, float nu, std::span<const float> par, const std::vector<std::string>& options,
            float& damage, std::int32_t& status);

}  // namespace kalbro::response_statistics
