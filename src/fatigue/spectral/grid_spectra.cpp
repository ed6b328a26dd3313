/*
 * Turns transfer-function amplitudes into response spectra, resamples curves onto a grid and
 * integrates spectral moments. WVRSPC and WVRGRD check their span lengths and then share one
 * forward walk over the grid, each passing in its own interpolation and finishing step. WVMOMS
 * works separately, on a spectrum already sampled at its points. No state is kept between calls.
 */
#include "fatigue/spectral/grid_spectra.h"

#include <cmath>

#include "numerics/machine_constants.h"

namespace kalbro::fatigue {
namespace {

constexpr float kTwoPi = 6.2831855f;

// A zero or negative count fits, which keeps it from being cast to a huge unsigned size; callers
// must still stop on such counts themselves.
bool fits(std::size_t size, int32_t count) { return count <= 0 || static_cast<std::size_t>(count) <= size; }

// Walk shared by the response spectrum and the resampling: value(i, t) is the
// ordinate interpolated on interval (i-1, i) at fraction t, and the result at
// grid point j is value times factor(j).
template <typename Value, typename Finish>
void grid_walk(int32_t n, std::span<const float> freq, int32_t m, std::span<const float> grid, std::span<float> out,
               Value value, Finish finish) {
    // Callers return on m below 1 beforehand, because a negative m would become a huge loop bound
    // here.
    const std::size_t ms = static_cast<std::size_t>(m);
    for (std::size_t j = 0; j < ms; ++j) out[j] = 0.0f;
    if (n < 1 || m < 1) return;
    const float eps = numerics::RMCONS(4);
    // The mean signed step makes the comparisons below work for rising and falling grids alike.
    // For a grid from 1.0 down to 0.2 in five points it is -0.2; with freq[0] = 0.9, (0.9 - 1.0) *
    // -0.2 is positive, so the point 1.0 counts as lying before the curve.
    const float delta = m > 1 ? (grid[ms - 1] - grid[0]) / static_cast<float>(m - 1) : 0.0f;
    std::size_t j = 0;
    // Grid points below the first transfer-function frequency stay 0.
    while (j < ms && (freq[0] - grid[j]) * delta > eps) ++j;
    if (j >= ms) return;
    const std::size_t ns = static_cast<std::size_t>(n);
    std::size_t i = 1;  // interval (i - 1, i), 0-based ends
    if (j > 0) {
        out[j] = finish(j, value(0, 0, 0.0f));
        ++j;
    }
    // The interval index i is never reset, so grid and frequencies must run in the same direction.
    for (; j < ms; ++j) {
        const float g = grid[j];
        while (i < ns && !((g - freq[i]) * delta <= eps)) ++i;
        if (i >= ns) {
            // At or just around the last frequency: its own value; beyond it 0.
            if (ns == 1 && std::fabs(g - freq[0]) * std::fabs(delta) <= eps)
                out[j] = finish(j, value(0, 0, 0.0f));
            else if (ns > 1 && (g - freq[ns - 1]) * delta <= eps)
                out[j] = finish(j, value(ns - 2, ns - 1, 1.0f));
            continue;
        }
        const float span_f = freq[i] - freq[i - 1];
        // Two equal frequencies give a zero span; the later ordinate is then taken instead of
        // dividing by zero.
        const float t = span_f != 0.0f ? (g - freq[i - 1]) / span_f : 1.0f;
        out[j] = finish(j, value(i - 1, i, t));
    }
}

}  // namespace

void WVMOMS(int32_t m, std::span<const float> x, std::span<const float> w, std::span<const float> s, float& m0,
            float& m1, float& m2, float& m4, float& hs, float& tz, float& bandwidth) {
    m0 = m1 = m2 = m4 = hs = tz = bandwidth = 0.0f;
    if (m < 2 || !fits(x.size(), m) || !fits(w.size(), m) || !fits(s.size(), m)) return;
    const std::size_t ms = static_cast<std::size_t>(m);
    for (std::size_t j = 0; j + 1 < ms; ++j) {
        // Trapezoidal half-width, made positive so that a descending x gives the same moments.
        const float wj = 0.5f * std::fabs(x[j + 1] - x[j]);
        const float a = w[j], b = w[j + 1];
        const float a2 = a * a, b2 = b * b;
        m0 += wj * (s[j] + s[j + 1]);
        m1 += wj * (std::fabs(a) * s[j] + std::fabs(b) * s[j + 1]);
        m2 += wj * (a2 * s[j] + b2 * s[j + 1]);
        m4 += wj * (a2 * a2 * s[j] + b2 * b2 * s[j + 1]);
    }
    // A NaN moment must show as NaN in the measures, never as 0.
    const bool nan = std::isnan(m0) || std::isnan(m2) || std::isnan(m4);
    // With both moments negligible the measures stay 0, which avoids dividing 0 by 0.
    if (m2 >= 1e-15f || m4 >= 1e-15f || nan) {
        hs = m0 < 0.0f ? 0.0f : 4.0f * std::sqrt(m0);
        const float r = m0 / m2;
        tz = r < 0.0f ? 0.0f : kTwoPi * std::sqrt(r);
        const float q = 1.0f - m2 * m2 / (m0 * m4);
        bandwidth = q < 0.0f ? 0.0f : std::sqrt(q);
    }
}

GridMoments WVMOMS(int32_t m, std::span<const float> x, std::span<const float> w, std::span<const float> s) {
    GridMoments g;
    WVMOMS(m, x, w, s, g.m0, g.m1, g.m2, g.m4, g.hs, g.tz, g.bandwidth);
    return g;
}

int32_t WVRSPC(int32_t n, std::span<const float> freq, std::span<const float> amp, int32_t m,
               std::span<const float> grid, std::span<const float> wave, std::span<float> out) {
    if (!fits(freq.size(), n) || !fits(amp.size(), n) || !fits(grid.size(), m) || !fits(wave.size(), m) ||
        !fits(out.size(), m))
        return -1;
    if (m < 1) return 0;
    grid_walk(
        n, freq, m, grid, out,
        [&](std::size_t a, std::size_t b, float t) {
            // The amplitude is interpolated before squaring: amplitudes 2 and 4 at t = 0.25 give
            // 2.5 and so 6.25, not the 7 that interpolated squares would give.
            const float h = amp[a] + t * (amp[b] - amp[a]);
            return h * h;
        },
        [&](std::size_t j, float v) { return wave[j] * v; });
    return 0;
}

int32_t WVRGRD(int32_t n, std::span<const float> x, std::span<const double> y, int32_t m, std::span<const float> grid,
               std::span<float> out) {
    if (!fits(x.size(), n) || !fits(y.size(), n) || !fits(grid.size(), m) || !fits(out.size(), m)) return -1;
    if (m < 1) return 0;
    grid_walk(
        n, x, m, grid, out,
        [&](std::size_t a, std::size_t b, float t) {
            // Interpolated in double and narrowed only at the end.
            return static_cast<float>(y[a] + static_cast<double>(t) * (y[b] - y[a]));
        },
        [](std::size_t, float v) { return v; });
    return 0;
}

}  // namespace kalbro::fatigue
