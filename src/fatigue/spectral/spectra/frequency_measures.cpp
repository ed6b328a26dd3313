/*
 * Converts angular frequencies to periods or wave lengths and builds the period classes and
 * limiting heights of a scatter diagram. Gravity is fetched through a function pointer shared by
 * the whole program, so another source must be installed before the first conversion that relies
 * on it. WVABSC applies WVFCNV point by point to a curve; WVHDST uses neither.
 */
#include "fatigue/spectral/spectra/frequency_measures.h"

#include <cmath>

#include "fatigue/spectral/spectra/wave_directions.h"

namespace kalbro::fatigue {
namespace {

constexpr float kTwoPi = 6.2831855f;

float standard_gravity() { return 9.81f; }
GravitySource g_gravity = &standard_gravity;

}  // namespace

// A null source brings back 9.81, so the pointer can be called without a test.
void SetGravitySource(GravitySource source) { g_gravity = source != nullptr ? source : &standard_gravity; }

float CurrentGravity() { return g_gravity(); }

float WVFCNV(int32_t code, float omega, float depth) {
    if (code == 2) return kTwoPi / omega;
    if (code == 3) {
        const float g = CurrentGravity();
        float k = 0.0f;
        if (depth <= 0.0f) {
            // For omega 1 and g 9.81 this gives k = 0.102 and a wave length of 61.6.
            k = omega * omega / g;
        } else {
            int32_t iterations = 0;
            WVWNUM(omega, k, g, depth, 1e-5f, iterations);
        }
        return kTwoPi / k;
    }
    return omega;
}

void WVABSC(int32_t code, float depth, int32_t n, std::span<float> x, std::span<float> y) {
    if (code != 2 && code != 3) return;
    if (n < 1) return;
    const std::size_t ns = static_cast<std::size_t>(n);
    if (x.size() < ns || y.size() < ns) return;
    // Period and wave length fall as omega rises, so the curve is converted and turned round in
    // place from both ends: omegas 0.5, 1, 2 become periods 3.14, 6.28, 12.57. The middle point of
    // an odd count has no partner and is converted after the loop.
    for (std::size_t i = 0; i < ns / 2; ++i) {
        const std::size_t j = ns - 1 - i;
        const float a = WVFCNV(code, x[i], depth);
        const float b = WVFCNV(code, x[j], depth);
        x[i] = b;
        x[j] = a;
        std::swap(y[i], y[j]);
    }
    if (ns % 2 == 1) x[ns / 2] = WVFCNV(code, x[ns / 2], depth);
}

void WVHDST(int32_t n, int32_t nv, int32_t lognormal, int32_t nsd, float lc, float cv, float s, float l, float at,
            float bt, std::span<const float> tv, float& step, std::span<float> tz, std::span<float> hlim) {
    if (n <= 0 || nv <= 0) return;
    const std::size_t ns = static_cast<std::size_t>(n);
    if (tv.size() < static_cast<std::size_t>(nv) || tz.size() < ns || hlim.size() < ns) return;
    const float scale = std::sqrt(l / lc);
    const float t1 = at * std::pow(tv[0], bt) * scale;
    const float t2 = at * std::pow(tv[static_cast<std::size_t>(nv - 1)], bt) * scale;
    float lower = 0.0f, upper = 0.0f;
    if (lognormal > 0) {
        lower = std::exp(-static_cast<float>(nsd) * std::sqrt(std::log(1.0f + cv * cv)));
        upper = 1.0f / lower;
    } else {
        // With cv 0.1 and nsd 2 the factors are 0.8 and 1.2. nsd times cv must stay below 1, since
        // the logarithm of tz[0] is taken further down.
        lower = 1.0f - static_cast<float>(nsd) * cv;
        upper = 2.0f - lower;
    }
    tz[0] = t1 * lower;
    if (n == 1) {
        step = 0.0f;
    } else {
        tz[ns - 1] = t2 * upper;
        step = std::log(tz[ns - 1] / tz[0]) / static_cast<float>(n - 1);
        const float base = std::log(tz[0]);
        for (std::size_t i = 1; i < ns; ++i) tz[i] = std::exp(base + static_cast<float>(i) * step);
    }
    for (std::size_t i = 0; i < ns; ++i) hlim[i] = s * tz[i] * tz[i] / kTwoPi;
}

}  // namespace kalbro::fatigue
