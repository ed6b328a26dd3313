/*
 * Turns tabulated short-term exceedance data into long-term values and computes fatigue damage
 * from a Weibull stress distribution. The table reader interpolates around the nearest abscissa,
 * and the combining routine uses it twice over: first to bring each direction's curve onto a
 * common level grid, then to invert the combined curve at the requested exponents. Probabilities
 * travel as negative base-10 logarithms and become plain probabilities only while they are summed.
 * The damage routine stands apart, sharing only the logarithm constant and reading option prefixes
 * to select its S-N curve shape.
 */
#include "response_statistics/computation/long_term_tables.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/machine_constants.h"
#include "numerics/numerical_library.h"

namespace kalbro::response_statistics {

namespace {

constexpr float kLn10 = 2.3025851f;

// A missing entry counts as not matching, so a short option list is not an error here; the damage
// routine decides what it means.
bool Aligned(const std::vector<std::string>& options, std::size_t i) {
    return i < options.size() && options[i].compare(0, 3, "Ali") == 0;
}
bool Horizontal(const std::vector<std::string>& options, std::size_t i) {
    return i < options.size() && options[i].compare(0, 3, "Hor") == 0;
}

}  // namespace

// Needs ascending abscissas, since the sign of the distance selects the neighbouring segment. With
// x = 1, 2, 4 and y = 10, 20, 40, a request at 2.8 picks point 2 and gives 20 + 10 * 0.8 = 28; a
// request at 5 extends the last segment to 50. An empty table leaves the output untouched with
// status 0.
void NEARIN(std::span<const float> xtab, std::span<const float> ytab, std::int32_t n, std::span<const float> xnew,
            std::int32_t m, std::span<float> ynew, std::int32_t& status) {
    status = 0;
    const std::int32_t points =
        std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(std::min(xtab.size(), ytab.size())));
    const std::int32_t count =
        std::clamp<std::int32_t>(m, 0, static_cast<std::int32_t>(std::min(xnew.size(), ynew.size())));
    if (points < 1) return;
    auto X = [&](std::int32_t j) { return xtab[static_cast<std::size_t>(j - 1)]; };
    auto Y = [&](std::int32_t j) { return ytab[static_cast<std::size_t>(j - 1)]; };
    for (std::int32_t i = 0; i < count; ++i) {
        const float x = xnew[static_cast<std::size_t>(i)];
        float& out = ynew[static_cast<std::size_t>(i)];
        if (points == 1) {
            out = Y(1);
            continue;
        }
        std::int32_t j = 1;
        float best = 1e20f;
        // The strict comparison keeps the first of two equally near points.
        for (std::int32_t k = 1; k <= points; ++k)
            if (std::fabs(X(k) - x) < best) {
                best = std::fabs(X(k) - x);
                j = k;
            }
        const float d = X(j) - x;
        if (d < -1e-6f && j == points)
            out = Y(points) - (Y(points) - Y(points - 1)) / (X(points) - X(points - 1)) * d;
        else if (d > 1e-6f && j == 1)
            out = Y(1) - (Y(2) - Y(1)) / (X(2) - X(1)) * d;
        else if (d < -1e-6f)
            out = Y(j) - (Y(j + 1) - Y(j)) / (X(j + 1) - X(j)) * d;
        else if (d > 1e-6f)
            out = Y(j) - (Y(j) - Y(j - 1)) / (X(j) - X(j - 1)) * d;
        else
            out = Y(j);
    }
}

// Both tables hold nlev values per direction, one direction after another; lev needs one further
// column, which receives the results.
void COMLTT(std::span<float> lev, std::span<const float> nlq, std::span<const float> tz, std::span<const float> prob,
            std::int32_t ndir, float xmax, std::int32_t nlev, std::span<const std::int32_t> ipr,
            std::span<const float> rpl, std::int32_t nout, float& tzout) {
    const float eps = numerics::RMCONS(1);
    if (nlev < 1 || ndir < 0) {
        tzout = 0.0f;
        return;
    }
    const auto levels = static_cast<std::size_t>(nlev);
    const std::int32_t directions = std::clamp<std::int32_t>(
        ndir, 0,
        std::min({static_cast<std::int32_t>(lev.size() / levels) - 1, static_cast<std::int32_t>(nlq.size() / levels),
                  static_cast<std::int32_t>(tz.size()), static_cast<std::int32_t>(prob.size())}));
    if (directions < 0 || lev.size() < levels * static_cast<std::size_t>(directions + 1)) {
        tzout = 0.0f;
        return;
    }
    std::vector<double> q(levels, 0.0);
    std::vector<float> x(levels), y(levels);
    for (std::size_t i = 0; i < levels; ++i) x[i] = static_cast<float>(i + 1) * xmax / static_cast<float>(nlev);
    double s = 0.0;
    std::int32_t st = 0;
    for (std::int32_t k = 0; k < directions; ++k) {
        const float period = tz[static_cast<std::size_t>(k)];
        if (!(period > eps)) continue;
        NEARIN(lev.subspan(static_cast<std::size_t>(k) * levels, levels),
               nlq.subspan(static_cast<std::size_t>(k) * levels, levels), nlev, x, nlev, y, st);
        // Dividing by the period weights each direction by its response cycles per unit time.
        // Probabilities 0.5 and 0.5 with periods 8 and 12 sum to 0.10417, giving a combined period
        // of 9.6.
        const float rate = prob[static_cast<std::size_t>(k)] / period;
        for (std::size_t i = 0; i < levels; ++i) q[i] += std::exp(-kLn10 * y[i]) * rate;
        s += rate;
    }
    if (s < eps) {
        tzout = 0.0f;
        return;
    }
    tzout = static_cast<float>(1.0 / s);
    // Dividing by the summed rate turns the weighted sum back into a probability before taking its
    // logarithm.
    for (std::size_t i = 0; i < levels; ++i) y[i] = static_cast<float>(std::log(q[i] / s) / -kLn10);
    const std::int32_t outputs = std::clamp<std::int32_t>(
        nout, 0, std::min<std::int32_t>(static_cast<std::int32_t>(std::min(ipr.size(), rpl.size())), 5));
    const std::span<float> column = lev.subspan(static_cast<std::size_t>(directions) * levels, levels);
    std::array<float, 5> exponents{}, found{};
    for (std::int32_t i = 0; i < outputs; ++i) exponents[static_cast<std::size_t>(i)] = static_cast<float>(ipr[i]);
    // Table and abscissa swap roles here: the exponents grow with the level, so they can serve as
    // the ascending axis.
    NEARIN(y, x, nlev, exponents, outputs, found, st);
    for (std::int32_t i = 0; i < outputs && static_cast<std::size_t>(i) < levels; ++i)
        column[static_cast<std::size_t>(i)] = found[static_cast<std::size_t>(i)];
    NEARIN(y, x, nlev, rpl.first(static_cast<std::size_t>(outputs)), outputs, found, st);
    // The second group starts at row 5 even when fewer than five outputs are requested; rows
    // beyond nlev are dropped.
    for (std::int32_t i = 0; i < outputs && static_cast<std::size_t>(5 + i) < levels; ++i)
        column[static_cast<std::size_t>(5 + i)] = found[static_cast<std::size_t>(i)];
}

void RSLTDM(float a, float h, float nu, std::span<const float> par, const std::vector<std::string>& options,
            float& damage, std::int32_t& status) {
    damage = 0.0f;
    status = 0;
    // A non-positive scale means no stress, hence zero damage with status 0, before the options
    // are checked.
    if (!(a > 0.0f)) return;
    enum class Kind { kOne, kOneWithTail, kTwo } kind = Kind::kOne;
    const bool t2 = Aligned(options, 1), t3 = Aligned(options, 2);
    if (t2 && t3)
        kind = Kind::kOne;
    else if (t2)
        kind = Kind::kTwo;
    else if (!t3)
        status = 1;
    else
        kind = Horizontal(options, 1) ? Kind::kOneWithTail : Kind::kTwo;
    if (status != 0 || par.size() < 8 || !(h > 0.0f)) {
        status = 1;
        return;
    }
    const float m1 = par[0], s1 = par[1], m2 = par[4];
    // The change of variable (s/a)^h maps the curve's transition stress s1 to the limit of the
    // incomplete gamma integrals.
    const float x = std::pow(s1 / a, h);
    // A^m / a formed as exp(m ln A - ln a); ln a = ln 10 * log a.
    auto scaled = [&](float m, float loga) { return std::exp(m * std::log(a) - kLn10 * loga); };
    double d = 0.0;
    switch (kind) {
        case Kind::kOne:
            // With m1 = 3, h = 1, a = 10 and par[3] = 12, each cycle adds 1e-9 * 6 = 6e-9.
            d = nu * scaled(m1, par[3]) * numerics::DGAMIC(1.0 + m1 / h, 0.0);
            break;
        case Kind::kOneWithTail:
            // Integrating from x upwards leaves stresses below s1 without damage.
            d = nu * scaled(m1, par[3]) * numerics::DGAMIC(1.0 + m1 / h, x);
            break;
        case Kind::kTwo:
            // Slope m1 covers stresses above s1; the full integral minus its upper part leaves
            // those below for m2.
            d = nu * (scaled(m1, par[3]) * numerics::DGAMIC(1.0 + m1 / h, x) +
                      scaled(m2, par[7]) * (numerics::DGAMIC(1.0 + m2 / h, 0.0) - numerics::DGAMIC(1.0 + m2 / h, x)));
            break;
    }
    if (!std::isfinite(d)) {
        status = 1;
        return;
    }
    damage = static_cast<float>(d);
}

}  // namespace kalbro::response_statistics
