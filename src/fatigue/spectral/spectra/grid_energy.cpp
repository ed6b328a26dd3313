#include "fatigue/spectral/spectra/grid_energy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kalbro::fatigue {

float EnergyOutsideGrid(std::span<const float> grid,
                        const std::function<bool(std::span<const float>, std::vector<float>&)>& density) {
    if (grid.size() < 2) return 0.0f;
    const double low = grid.front(), high = grid.back();
    // Seas of periods from 1 s up hold all but a negligible part of their energy in this range.
    constexpr std::int32_t kFine = 8001;
    const double first = std::min(0.005, low), last = std::max(40.0, high);
    std::vector<float> fine(kFine);
    for (std::int32_t i = 0; i < kFine; ++i)
        fine[static_cast<std::size_t>(i)] =
            static_cast<float>(first + (last - first) * static_cast<double>(i) / (kFine - 1));
    std::vector<float> s(fine.size(), 0.0f);
    if (!density(fine, s)) return 0.0f;
    // Trapezoids over the whole and over the part inside the grid's range (the two partial
    // panels at the ends cut at the grid's limits).
    double whole = 0.0, inside = 0.0;
    for (std::size_t i = 1; i < fine.size() && i < s.size(); ++i) {
        const double a = fine[i - 1], b = fine[i], sa = s[i - 1], sb = s[i];
        if (!std::isfinite(sa) || !std::isfinite(sb)) return 0.0f;
        whole += 0.5 * (sa + sb) * (b - a);
        const double from = std::max(a, low), to = std::min(b, high);
        if (to <= from) continue;
        const auto at = [&](double x) { return sa + (sb - sa) * (x - a) / (b - a); };
        inside += 0.5 * (at(from) + at(to)) * (to - from);
    }
    if (!(whole > 0.0)) return 0.0f;
    return static_cast<float>(std::clamp(1.0 - inside / whole, 0.0, 1.0));
}

}  // namespace kalbro::fatigue
