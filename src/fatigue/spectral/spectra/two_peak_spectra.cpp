// Building blocks of the two-peak (wind sea and swell) spectra.
#include <cmath>
#include <new>
#include <vector>

#include "fatigue/spectral/spectra/grid_spectra.h"
#include "numerics/numerical_library.h"
#include "fatigue/spectral/spectra/wave_spectra.h"

namespace kalbro::fatigue {
namespace {

constexpr float kTwoPiF = 6.2831855f;

struct SeaSplit {
    float tpf, tl, el, eu;
    bool swell;
};

// Above 6.6 times the cube root of hs the period counts as swell; el and eu measure the distance
// from that limit towards 2 sqrt(hs) and 25. For hs = 8 and tp = 10, tpf = 13.2 and el = 0.42, so
// swell is false.
SeaSplit split(float hs, float tp) {
    SeaSplit s{};
    s.tpf = 6.6f * std::cbrt(hs);
    s.tl = 2.0f * std::sqrt(hs);
    s.el = (s.tpf - tp) / (s.tpf - s.tl);
    s.eu = (tp - s.tpf) / (25.0f - s.tpf);
    s.swell = tp > s.tpf;
    return s;
}

// Heights and first periods shared by both models.
void heights(float hs, float tp, const SeaSplit& sp, PeakParameters& p1, PeakParameters& p2) {
    float r = 0.0f;
    if (sp.swell)
        r = 0.6f + 0.4f * std::exp(-(sp.eu / 0.3f) * (sp.eu / 0.3f));
    else
        r = 0.7f + 0.3f * std::exp(-(sp.el / 0.5f) * (sp.el / 0.5f));
    // The squares of the two heights add up to hs squared, which keeps the total energy. With hs =
    // 8 and el = 0.42, r is 0.846 and the heights are 6.77 and 4.26; at tp = tpf, r is 1 and the
    // second peak vanishes.
    p1.hs = r * hs;
    p1.tp = tp;
    p2.hs = hs * std::sqrt(1.0f - r * r);
}

// Reciprocal of the integral of fn^-n exp(-(n/m) fn^-m) over positive fn, for n above 1; the upper
// incomplete Gamma function at 0 is the full Gamma(a). For n = m = 4 this is 4 / 1.2254 = 3.264,
// the constant 3.26 used below.
float g0_of(float n, float m) {
    const double a = (static_cast<double>(n) - 1.0) / m;
    return static_cast<float>(m * std::pow(static_cast<double>(n) / m, a) / numerics::DGAMIC(a, 0.0));
}

float peak_term(float fn, float n, float m, float gamma, bool normalise) {
    const float sigma = fn < 1.0f ? 0.07f : 0.09f;
    const float e = (normalise && gamma <= 1.0f) ? std::exp(-std::pow(fn, -n)) : std::exp(-(n / m) * std::pow(fn, -m));
    // The last factor is gamma at fn = 1 and fades to 1 away from the peak.
    return std::pow(fn, -n) * e * std::pow(gamma, std::exp(-(fn - 1.0f) * (fn - 1.0f) / (2.0f * sigma * sigma)));
}

// The branch keeps the logarithm positive, since a negative one raised to 1.19 is not a number.
// Both forms give 1 at gamma = 1; gamma = 3.3 gives about 0.71.
float gamma_factor(float gamma) {
    return gamma > 1.0f ? (1.0f + 1.1f * std::pow(std::log(gamma), 1.19f)) / gamma : 1.0f / gamma;
}

}  // namespace

void WVTHSI(float hs, float tp, float g, PeakParameters& p1, PeakParameters& p2, int32_t& status) {
    const SeaSplit sp = split(hs, tp);
    heights(hs, tp, sp, p1, p2);
    if (sp.swell) {
        // At tp = tpf, eu is 0 and p1.hs equals hs, so both branches give the same gamma there.
        p1.gamma = 35.0f * std::pow(kTwoPiF * hs / (g * sp.tpf * sp.tpf), 0.857f) * (1.0f + 6.0f * sp.eu);
        p2.tp = 6.6f * std::cbrt(p2.hs);
    } else {
        p1.gamma = 35.0f * std::pow(kTwoPiF * p1.hs / (g * tp * tp), 0.857f);
        p2.tp = sp.tpf + 2.0f;
    }
    p1.n = p1.m = p2.n = p2.m = 4.0f;
    p1.g0 = p2.g0 = 3.26f;
    p2.gamma = 1.0f;
    status = 0;
}

void WVTHFU(float hs, float tp, float g, PeakParameters& p1, PeakParameters& p2, int32_t& status) {
    const SeaSplit sp = split(hs, tp);
    heights(hs, tp, sp, p1, p2);
    p1.n = 3.2f + 0.5f * std::sqrt(hs);
    p1.m = 4.0f;
    const float base = 35.0f * (1.0f + 3.5f * std::exp(-hs));
    if (sp.swell)
        p1.gamma = base * std::pow(kTwoPiF * hs / (g * sp.tpf * sp.tpf), 0.857f) * (1.0f + 6.0f * sp.eu);
    else
        p1.gamma = base * std::pow(kTwoPiF * p1.hs / (g * tp * tp), 0.857f);
    p1.g0 = g0_of(p1.n, p1.m);
    p2.gamma = 1.0f;
    p2.n = p1.n;
    if (sp.swell) {
        p2.m = 4.0f * (1.0f - 0.7f * std::exp(-hs / 3.0f));
        p2.g0 = g0_of(p2.n, p2.m);
        const float s4 = 0.08f * (1.0f - std::exp(-hs / 3.0f));
        // Needs p2.g0 and p2.hs first. A zero p2.hs makes the quotient infinite and the period 0,
        // and WVPEAK then skips that peak.
        p2.tp = std::pow(16.0f * s4 * std::pow(0.4f, p2.n) / (p2.g0 * p2.hs * p2.hs), -1.0f / (p2.n - 1.0f));
    } else {
        p2.m = 4.0f;
        p2.g0 = g0_of(p2.n, p2.m);
        p2.tp = sp.tpf + 2.0f;
    }
    status = 0;
}

// Adds to s, so the caller clears s once and can then call this for each peak in turn.
void WVPEAK(int32_t normalise, const PeakParameters& p, int32_t n, std::span<const float> omega, std::span<float> s,
            int32_t& status) {
    status = 0;
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (count > omega.size() || count > s.size()) return;
    const bool on = (normalise % 2) != 0;
    const float ag = on ? gamma_factor(p.gamma) : 1.0f;
    const float e = on ? p.hs * p.hs * p.tp / (16.0f * kTwoPiF) : 1.0f;
    const float c = p.g0 * ag * e;
    for (std::size_t i = 0; i < count; ++i) {
        const float fn = omega[i] * p.tp / kTwoPiF;
        // At fn = 0 an infinite power would meet a zero exponential and put a not-a-number into s.
        if (!(fn > 0.0f)) continue;  // no energy at or below zero frequency
        s[i] += c * peak_term(fn, p.n, p.m, p.gamma, on);
    }
}

void WVSCAL(int32_t n, std::span<const float> omega, float hs, float tp, std::span<float> s, float& tz,
            int32_t& status) {
    status = 0;
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (count > omega.size() || count > s.size()) {
        status = -2;
        return;
    }
    std::vector<float> x;
    try {
        x.assign(count, 0.0f);
    } catch (const std::bad_alloc&) {
        status = -3;
        return;
    }
    const float wp = kTwoPiF / tp;
    for (std::size_t i = 0; i < count; ++i) x[i] = omega[i] / wp;
    const GridMoments m = WVMOMS(n, x, x, s);
    const float m2 = m.m2 <= 0.0f ? 1e-6f : m.m2;
    tz = tp * std::sqrt(m.m0 / m2);
    const float hsx = m.hs <= 0.0f ? 1.0f : m.hs;
    // The moments were taken over omega / wp, so the division by wp turns s into a density over
    // omega. A measured height of 2, a wanted 4 and wp = 0.5 give 4 / 0.5 = 8.
    const float f = (hs / hsx) * (hs / hsx) / wp;
    for (std::size_t i = 0; i < count; ++i) s[i] *= f;
}

void WVTHEQ(float g, int32_t unit, int32_t n, float w1, float dw, std::span<float> s, float hs, float tp) {
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (count > s.size()) return;
    SeaSplit sp = split(hs, tp);
    // Outside 2 sqrt(hs) < tp < 25 both distances are held at 1, which also holds the swell factor
    // 1 + 6 eu at 7.
    if (tp <= 2.0f * std::sqrt(hs) || tp >= 25.0f) sp.el = sp.eu = 1.0f;
    PeakParameters p1, p2;
    heights(hs, tp, sp, p1, p2);
    if (sp.swell) {
        p1.gamma = 35.0f * std::pow(kTwoPiF * hs / (g * sp.tpf * sp.tpf), 0.857f) * (1.0f + 6.0f * sp.eu);
        p2.tp = 6.6f * std::cbrt(p2.hs);
    } else {
        p1.gamma = 35.0f * std::pow(kTwoPiF * p1.hs / (g * tp * tp), 0.857f);
        p2.tp = sp.tpf + 2.0f;
    }
    p2.gamma = 1.0f;
    const bool radians = unit == 1;
    const PeakParameters* peaks[2] = {&p1, &p2};
    for (std::size_t i = 0; i < count; ++i) {
        const float f = w1 + static_cast<float>(i) * dw;
        float v = 0.0f;
        if (f > 0.0f) {
            for (int k = 0; k < 2; ++k) {
                const PeakParameters& p = *peaks[k];
                if (k == 1 && p.tp < 1e-12f) continue;
                const float fn = radians ? f * p.tp / kTwoPiF : f * p.tp;
                // Drops the second peak below fn of about 0.376, where its exponential is under
                // exp(-50).
                if (k == 1 && std::pow(fn, -4.0f) > 50.0f) continue;
                const float e = radians ? p.hs * p.hs * p.tp / (16.0f * kTwoPiF) : p.hs * p.hs * p.tp / 16.0f;
                v += 3.26f * gamma_factor(p.gamma) * e * peak_term(fn, 4.0f, 4.0f, p.gamma, true);
            }
        }
        s[i] = v;
    }
}

}  // namespace kalbro::fatigue
