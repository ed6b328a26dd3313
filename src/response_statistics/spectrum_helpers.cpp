/*
 * Fills grids, carries tabulated curves onto them, sorts values within key groups and turns
 * response names into codes and scales, working only on the spans and values passed in. The array
 * routines first clamp their count to the spans they fill or read, so a negative or oversized
 * count shortens the work instead of running past an end. GRDINT is GRDINM with neutral weights,
 * so a change to the interpolation reaches both. Nothing is kept between calls and no status is
 * returned; output beyond the handled count stays as it was.
 */
#include "response_statistics/spectrum_helpers.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "numerics/machine_constants.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

// The grid comparisons allow the relative machine spacing.
float Tolerance() { return numerics::RMCONS(4); }

std::int32_t Count(std::int32_t n, std::size_t a, std::size_t b) {
    return std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(std::min(a, b)));
}

}  // namespace

void EQSPAC(float a, float b, std::span<float> x, std::int32_t n) {
    const std::int32_t count = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(x.size()));
    if (count < 1) return;
    // A single point is set apart because the formula below would divide by count - 1 = 0.
    if (count == 1) {
        x[0] = a;
        return;
    }
    // Each point is computed from its index rather than by adding a step, so rounding does not
    // build up. With a = 0, b = 10 and count = 5 the points are 0, 2.5, 5, 7.5 and 10.
    for (std::int32_t i = 1; i <= count; ++i)
        x[static_cast<std::size_t>(i - 1)] = a + static_cast<float>(i - 1) / static_cast<float>(count - 1) * (b - a);
}

void GRDINM(std::span<const float> xtab, std::span<const float> ytab, std::int32_t nt, std::span<const float> omg,
            std::int32_t ng, std::span<const float> w, float factor, std::span<float> y) {
    const std::int32_t table = Count(nt, xtab.size(), ytab.size());
    const std::int32_t grid = Count(ng, omg.size(), y.size());
    // Clearing first is what gives 0 to the grid points that the steps below never reach, before
    // the table's start or after its end.
    std::fill(y.begin(), y.begin() + grid, 0.0f);
    if (table < 1 || grid < 1) return;
    const float eps = Tolerance();
    // The sign turns the comparisons round for a descending grid, so one loop serves both
    // directions; the table has to run the same way as the grid.
    const float sign = grid > 1 && omg[static_cast<std::size_t>(grid - 1)] < omg[0] ? -1.0f : 1.0f;
    auto weight = [&](std::int32_t g) {
        return static_cast<std::size_t>(g) < w.size() ? w[static_cast<std::size_t>(g)] : 1.0f;
    };
    // The first grid point at or beyond the table's start takes the first value.
    std::int32_t g = 0;
    while (g < grid && !((xtab[0] - omg[static_cast<std::size_t>(g)]) * sign <= eps)) ++g;
    if (g >= grid) return;
    y[static_cast<std::size_t>(g)] = ytab[0] * weight(g) * factor;
    ++g;
    // Table and grid advance together, so a grid point is visited once. The table (0.5, 2), (1.0,
    // 4) on the grid 0.5, 0.75, 1.0, 1.25 with weights and factor 1 gives 2, 3, 4 and 0.
    for (std::int32_t i = 1; i < table && g < grid; ++i) {
        const float x0 = xtab[static_cast<std::size_t>(i - 1)], x1 = xtab[static_cast<std::size_t>(i)];
        const float y0 = ytab[static_cast<std::size_t>(i - 1)], y1 = ytab[static_cast<std::size_t>(i)];
        while (g < grid && (omg[static_cast<std::size_t>(g)] - x1) * sign <= eps) {
            // A repeated abscissa would divide by zero; t = 0 then takes the earlier value y0.
            const float t = x1 != x0 ? (omg[static_cast<std::size_t>(g)] - x0) / (x1 - x0) : 0.0f;
            y[static_cast<std::size_t>(g)] = (y0 + (y1 - y0) * t) * weight(g);
            ++g;
        }
    }
}

void GRDINT(std::span<const float> ytab, std::span<const float> xtab, std::int32_t nt, std::span<const float> omg,
            std::int32_t ng, std::span<float> y) {
    // GRDINM takes the abscissas first, so the two tables change places here. The empty weight
    // span makes every weight 1.
    GRDINM(xtab, ytab, nt, omg, ng, {}, 1.0f, y);
}

void RSRTYP(std::string_view variable, std::string_view type, float rho, float g, float length, std::int32_t& code,
            float& scale) {
    type = support::TrimBlank(type);
    variable = support::TrimBlank(variable);
    if (type == "RIGID-MOTION") {
        const bool translation = variable == "SURGE" || variable == "SWAY" || variable == "HEAVE";
        code = translation ? 1 : 2;
        scale = translation ? 1.0f : length;
    } else if (type == "SECTIONAL-FORCE" || type == "EXCITATION-FORCE") {
        const char last = variable.empty() ? ' ' : variable.back();
        const float base = rho * (length / 6.5f);
        if (last >= '1' && last <= '3') {
            code = 6;
            scale = length / (base * length * length);
        } else if (last >= '4' && last <= '6') {
            code = 7;
            scale = length / (base * length * length * length);
        }
    } else if (type == "GENERAL-RESPONSE") {
        code = 3;
        scale = length;
    } else if (type == "RES-VAR-DISP") {
        code = 1;
        scale = 1.0f;
    } else if (type == "RES-VAR-VELOCITY") {
        code = 4;
        scale = std::sqrt(length / g);
    } else if (type == "RES-VAR-ACCEL") {
        code = 5;
        scale = length / g;
    } else if (type.substr(0, 7) == "RES-VAR") {
        // Reached by the other words that begin with RES-VAR, so the three exact RES-VAR words
        // must be tested before this branch.
        code = 3;
        scale = length;
    } else if (type == "PANEL-PRESSURE") {
        code = 8;
        scale = 1.0f;
    } else if (type == "SEA-SURFACE-ELEV") {
        code = 9;
        scale = 1.0f;
    }
}

void GRPSRT(std::int32_t mode, float tolerance, std::int32_t n, std::span<const float> keys, std::span<float> values,
            std::span<std::int32_t> index) {
    const std::int32_t count =
        std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(std::min({keys.size(), values.size(), index.size()})));
    for (std::int32_t i = 0; i < count; ++i) index[static_cast<std::size_t>(i)] = i + 1;
    std::vector<std::pair<float, std::int32_t>> group;
    for (std::int32_t first = 0; first < count;) {
        std::int32_t last = first + 1;
        // Only neighbours are compared, so a group can be wider than the tolerance: keys 1.0, 1.05
        // and 1.1 with tolerance 0.06 form one group.
        while (last < count &&
               std::fabs(keys[static_cast<std::size_t>(last)] - keys[static_cast<std::size_t>(last - 1)]) <= tolerance)
            ++last;
        group.clear();
        for (std::int32_t i = first; i < last; ++i)
            group.emplace_back(values[static_cast<std::size_t>(i)], index[static_cast<std::size_t>(i)]);
        // The stable sort leaves equal values in their incoming order. In mode 1 a group with
        // values 3, 1, 2 and indices 1, 2, 3 becomes 1, 2, 3 with indices 2, 3, 1; the keys are
        // not moved.
        std::stable_sort(group.begin(), group.end(), [mode](const auto& a, const auto& b) {
            return mode == 1 ? a.first < b.first : a.first > b.first;
        });
        for (std::int32_t i = first; i < last; ++i) {
            values[static_cast<std::size_t>(i)] = group[static_cast<std::size_t>(i - first)].first;
            index[static_cast<std::size_t>(i)] = group[static_cast<std::size_t>(i - first)].second;
        }
        first = last;
    }
}

}  // namespace kalbro::response_statistics
