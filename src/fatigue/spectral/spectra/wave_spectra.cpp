// Pierson-Moskowitz, ISSC, JONSWAP, gamma and Ochi-Hubble spectra, and the
// dispatch of the shape codes.
#include "fatigue/spectral/spectra/wave_spectra.h"

#include <cmath>
#include <new>
#include <vector>

#include "fatigue/spectral/spectra/grid_spectra.h"
#include "numerics/numerical_library.h"

namespace kalbro::fatigue {
namespace {

constexpr float kTwoPiF = 6.2831855f;
constexpr double kTwoPiD = 6.2831855;    // 2 pi as the parameter formulas take it
constexpr double kPiSquared = 9.869605;  // pi^2 likewise

// JONSWAP integrals of the shape in x = w / wp, kept between calls.
struct JonswapCache {
    // The parameters for which i0 and i2 were last requested. The quadrature nodes and weights do
    // not depend on them and are computed just once, guarded by have_rule.
    float gamma = 0.0f, sigma_a = 0.0f, sigma_b = 0.0f;
    double i0 = 0.0, i2 = 0.0;
    double nodes[60] = {}, weights[60] = {};
    bool have_rule = false;
};

JonswapCache& jonswap_cache() {
    static JonswapCache cache;
    return cache;
}

// Integrates gamma^r exp(-1.25 x^-4) times x^-5 for i0 and times x^-3 for i2, where r is the
// Gaussian peak factor. The real moments follow by scaling: m0 = alpha g^2 i0 / wp^4 and m2 =
// alpha g^2 i2 / wp^2. For gamma 1, i0 is close to 0.2.
void jonswap_integrals(float gamma, float sigma_a, float sigma_b, double& i0, double& i2) {
    JonswapCache& c = jonswap_cache();
    // Parameters within 1e-5 of the previous ones reuse its integrals and skip the 60-point sum.
    if (std::fabs(gamma - c.gamma) < 1e-5f && std::fabs(sigma_a - c.sigma_a) < 1e-5f &&
        std::fabs(sigma_b - c.sigma_b) < 1e-5f) {
        i0 = c.i0;
        i2 = c.i2;
    } else {
        if (!c.have_rule) {
            double work[60];
            const double ends[2] = {0.0, 0.0};
            numerics::GAUSNW(1, 60, 0.0, 0.0, 0, ends, work, c.nodes, c.weights);
            c.have_rule = true;
        }
        const double lng = std::log(static_cast<double>(gamma));
        double s0 = 0.0, s2 = 0.0;
        for (int k = 0; k < 60; ++k) {
            // Maps the nodes from [-1, 1] to x in [0.6, 4.0]; the half-width 1.7 returns as the
            // factor on both sums. The mapping and the tail constants belong together, so a new
            // upper limit needs new tails.
            const double x = 1.7 * c.nodes[k] + 2.3;
            const double sg = x < 1.0 ? sigma_a : sigma_b;
            const double x2 = x * x;
            // gamma^r is written as exp(r ln gamma), so that both exponents go through a single
            // exp.
            const double e = std::exp(lng * std::exp(-(x - 1.0) * (x - 1.0) / (2.0 * sg * sg)) - 1.25 / (x2 * x2));
            s0 += c.weights[k] * e / (x2 * x2 * x);
            s2 += c.weights[k] * e / (x2 * x);
        }
        // Pierson-Moskowitz tails above x = 4; below x = 0.6 nothing is added.
        c.i0 = 1.7 * s0 + 0.0009741821899873715;
        c.i2 = 1.7 * s2 + 0.031199211875597637;
        i0 = c.i0;
        i2 = c.i2;
    }
    c.gamma = gamma;
    c.sigma_a = sigma_a;
    c.sigma_b = sigma_b;
}

// s = M x^-5 exp(-c x^-4) with x = w / wref, 0 below x = 0.1.
void pm_shape(std::span<const float> omega, std::span<float> s, std::size_t n, float wref, float amplitude, float c) {
    for (std::size_t i = 0; i < n; ++i) {
        const float x = omega[i] / wref;
        // At x = 0 the power would be infinite and the exponential 0, whose product is NaN. At the
        // cut-off x^-4 is already 10000, so the exponential has long vanished and nothing is lost.
        if (x < 0.1f) {
            s[i] = 0.0f;
            continue;
        }
        const float xi = 1.0f / x;
        const float x4 = xi * xi * xi * xi;
        s[i] = amplitude * x4 * xi * std::exp(-c * x4);
    }
}

void jonswap_shape(std::span<const float> omega, std::span<float> s, std::size_t n, float alpha, float wp, float gamma,
                   float sigma_a, float sigma_b, float g) {
    // Unlike pm_shape, the amplitude multiplies w^-5 and not x^-5; only the exponential and the
    // peak factor use the reduced frequency.
    const float ag2 = alpha * g * g;
    for (std::size_t i = 0; i < n; ++i) {
        const float w = omega[i];
        const float x = w / wp;
        if (x < 0.1f) {
            s[i] = 0.0f;
            continue;
        }
        const float sg = x < 1.0f ? sigma_a : sigma_b;
        const float wi = 1.0f / w;
        const float w5 = wi * wi * wi * wi * wi;
        const float xi = 1.0f / x;
        const float x4 = xi * xi * xi * xi;
        // The enhancement equals gamma at x = 1 and fades to 1 on both sides. With gamma 3.3 and
        // sigma_b 0.09, x = 1.09 gives the exponent exp(-0.5) = 0.607 and a factor of about 2.06.
        const float peak = std::pow(gamma, std::exp(-(x - 1.0f) * (x - 1.0f) / (2.0f * sg * sg)));
        s[i] = ag2 * w5 * std::exp(-1.25f * x4) * peak;
    }
}

bool bad(float v) { return std::isnan(v); }
// Written as a negated comparison because every comparison with NaN is false; v <= 0 would let NaN
// pass.
bool not_positive(float v) { return !(v > 0.0f); }  // also NaN

// The checks of the values a shape code reads; true when they are usable.
bool arguments_valid(int32_t code, std::size_t n, std::span<const float> omega, float hs, float period, float alpha,
                     float omega_p, float wind_speed, float gamma, float sigma_a, float sigma_b, float g) {
    if (not_positive(g)) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (bad(omega[i])) return false;
    // Codes 11 and 12 compute the height themselves, so whatever the caller left in hs must not
    // cause a rejection.
    const bool reads_hs = code != 11 && code != 12;
    if (reads_hs && (bad(hs) || hs < 0.0f)) return false;
    switch (code) {
        case 1:
        case 4:
        case 23:
            return !not_positive(period);
        case 2:
        case 22:
            return !not_positive(period) && !not_positive(gamma) && !not_positive(sigma_a) && !not_positive(sigma_b);
        case 12:
            return !not_positive(alpha) && !not_positive(omega_p) && !not_positive(gamma) && !not_positive(sigma_a) &&
                   !not_positive(sigma_b);
        case 3:
        case 5:
        case 6:
            return !not_positive(omega_p);
        case 11:
            return !not_positive(wind_speed);
        default:
            return true;
    }
}

// Codes 3, 5 and 6.  False when a work array cannot be had.
bool two_peak(int32_t code, std::size_t n, std::span<const float> omega, std::span<float> s, float hs, float omega_p,
              float g, float& tz) {
    std::vector<float> work;
    try {
        work.assign(n, 0.0f);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const float tp = kTwoPiF / omega_p;
    const int32_t nn = static_cast<int32_t>(n);
    int32_t st = 0;
    if (code == 6) {
        const float w1 = n > 0 ? omega[0] : 0.0f;
        // Only the first and last frequencies define the grid: 10 points from 0.2 to 2.0 give a
        // step of 0.2. Code 6 never checks the points between, so the ordinates fit omega only if
        // it is equidistant.
        const float dw = n > 1 ? (omega[n - 1] - omega[0]) / static_cast<float>(n - 1) : 0.0f;
        WVTHEQ(g, 1, nn, w1, dw, s, hs, tp);
        // WVSCAL changes its array in place, so it gets a copy: s keeps the ordinates as computed
        // and the scaling serves only to obtain Tz.
        for (std::size_t i = 0; i < n; ++i) work[i] = s[i];
        WVSCAL(nn, omega, hs, tp, work, tz, st);
        return st == 0;
    }
    PeakParameters p1, p2;
    if (code == 3)
        WVTHFU(hs, tp, g, p1, p2, st);
    else
        WVTHSI(hs, tp, g, p1, p2, st);
    // WVPEAK adds to its array, so both targets must start at zero; work was zeroed when it was
    // allocated.
    for (std::size_t i = 0; i < n; ++i) s[i] = 0.0f;
    const int32_t normalise = code == 5 ? 1 : 0;
    WVPEAK(normalise, p1, nn, omega, s, st);
    WVPEAK(normalise, p2, nn, omega, work, st);
    float tz_peak = 0.0f;
    if (code == 3) {
        // In the full model each peak is first scaled to its own height, which fixes the share of
        // the two peaks. The sum is then scaled again to the total hs, and only that last call
        // supplies the Tz returned.
        WVSCAL(nn, omega, p1.hs, p1.tp, s, tz_peak, st);
        if (st != 0) return false;
        WVSCAL(nn, omega, p2.hs, p2.tp, work, tz_peak, st);
        if (st != 0) return false;
    }
    for (std::size_t i = 0; i < n; ++i) s[i] += work[i];
    if (code == 3) {
        WVSCAL(nn, omega, hs, tp, s, tz, st);
        return st == 0;
    }
    // Simplified model: S keeps its analytic normalisation; a scaled copy
    // only gives Tz.
    for (std::size_t i = 0; i < n; ++i) work[i] = s[i];
    WVSCAL(nn, omega, hs, tp, work, tz, st);
    return st == 0;
}

}  // namespace

void WAVESP(int32_t code, int32_t n, std::span<const float> omega, std::span<float> s, float& hs, float& period,
            float& alpha, float& omega_p, float wind_speed, float gamma, float sigma_a, float sigma_b, float g,
            int32_t& status) {
    const bool known = code == 1 || code == 2 || code == 3 || code == 4 || code == 5 || code == 6 || code == 11 ||
                       code == 12 || code == 22 || code == 23;
    // Has to come before the argument check, which accepts codes it does not list.
    if (!known) {
        status = kWavespUnknownCode;
        return;
    }
    // A zero or negative n is an empty grid, not an error; the single-peak codes still compute
    // their parameters from it.
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (count > omega.size() || count > s.size()) {
        status = kWavespInvalidArgument;
        return;
    }
    if (!arguments_valid(code, count, omega, hs, period, alpha, omega_p, wind_speed, gamma, sigma_a, sigma_b, g)) {
        status = kWavespInvalidArgument;
        return;
    }
    switch (code) {
        case 1:
        case 23: {
            // For Tz = 10 s code 1 gives wp = 0.446 rad/s, a peak period of about 14.1 s; code 23
            // takes the period as the peak period itself.
            const float wp = code == 1 ? 4.4610615f / period : kTwoPiF / period;
            // The area under the shape is wref M / (4 c). Here that is 0.3125 Hs^2 / 5 = Hs^2 /
            // 16, so the amplitude and the 1.25 can only be changed together.
            pm_shape(omega, s, count, wp, 0.3125f * hs * hs / wp, 1.25f);
            omega_p = wp;
            return;
        }
        case 11: {
            const float wp = 0.87716323f * g / wind_speed;
            const float a = 0.0081f;
            const float wp2 = wp * wp;
            pm_shape(omega, s, count, wp, a * g * g / (wp2 * wp2 * wp), 1.25f);
            omega_p = wp;
            // This is 4 sqrt(m0) with m0 = a g^2 / (5 wp^4) and the wp above inserted, so it holds
            // only for the a and wp factors used here.
            hs = 2.0f * 0.10462288f * wind_speed * wind_speed / g;
            alpha = a;
            return;
        }
        case 4: {
            const float wbar = kTwoPiF / period;
            pm_shape(omega, s, count, wbar, 0.11086766f * hs * hs / wbar, 0.44347063f);
            // The shape peaks where 4 c x^-4 = 5; with c = 0.44347063 this is x = 0.7718, which
            // turns the mean frequency into the peak frequency.
            omega_p = 0.77177143f * wbar;
            return;
        }
        case 2:
        case 12:
        case 22: {
            double i0 = 0.0, i2 = 0.0;
            jonswap_integrals(gamma, sigma_a, sigma_b, i0, i2);
            float wp = 0.0f, a = 0.0f;
            if (code == 12) {
                wp = omega_p;
                a = alpha;
                const double w = wp;
                // From Hs = 4 sqrt(m0). With gamma 1, alpha 0.0081, g 9.81 and wp 0.5, i0 is about
                // 0.2 and Hs comes to about 6.3.
                hs = static_cast<float>(4.0 * g * std::sqrt(alpha * i0) / (w * w));
                period = static_cast<float>((kTwoPiD / w) * std::sqrt(i0 / i2));
            } else {
                double tz = 0.0;
                if (code == 2) {
                    tz = period;
                    // Tz = 2 pi sqrt(m0 / m2) reduces to (2 pi / wp) sqrt(i0 / i2), because alpha
                    // and g cancel; here it is solved for wp.
                    wp = static_cast<float>((kTwoPiD / tz) * std::sqrt(i0 / i2));
                } else {
                    wp = static_cast<float>(kTwoPiD / period);
                    tz = (kTwoPiD / static_cast<double>(wp)) * std::sqrt(i0 / i2);
                    // The peak period passed in is overwritten with Tz. A caller that repeats code
                    // 22 with the same variable has to set it again, or Tz is taken for the peak
                    // period.
                    period = static_cast<float>(tz);
                }
                const double q = kPiSquared * hs / (static_cast<double>(g) * tz * tz);
                // Solves m0 = Hs^2 / 16 for alpha with wp expressed through Tz, giving pi^4 Hs^2
                // i0 / (g^2 Tz^4 i2^2). Code 22 can share it because its tz was derived from the
                // same integrals.
                a = static_cast<float>(q * q * i0 / (i2 * i2));
                alpha = a;
                omega_p = wp;
            }
            jonswap_shape(omega, s, count, a, wp, gamma, sigma_a, sigma_b, g);
            return;
        }
        case 3:
        case 5:
        case 6: {
            float tz = 0.0f;
            std::vector<float> result;
            try {
                // The ordinates are built in a separate array and copied after success, so a
                // failure part-way leaves the caller's s and period unchanged.
                result.assign(count, 0.0f);
            } catch (const std::bad_alloc&) {
                status = kWavespNoMemory;
                return;
            }
            if (!two_peak(code, count, omega, result, hs, omega_p, g, tz)) {
                status = kWavespNoMemory;
                return;
            }
            for (std::size_t i = 0; i < count; ++i) s[i] = result[i];
            period = tz;
            status = 0;
            return;
        }
        default:
            return;
    }
}

void WVOCHI(int32_t n, std::span<const float> omega, float hs1, float tp1, float lambda1, float hs2, float tp2,
            float lambda2, float& hs, float& tz, std::span<float> s) {
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (count > omega.size() || count > s.size()) return;
    std::vector<float> part, x;
    try {
        part.assign(count, 0.0f);
        x.assign(count, 0.0f);
    } catch (const std::bad_alloc&) {
        return;
    }
    const float hsj[2] = {hs1, hs2}, tpj[2] = {tp1, tp2}, lamj[2] = {lambda1, lambda2};
    double m0 = 0.0, m2 = 0.0;
    for (std::size_t i = 0; i < count; ++i) s[i] = 0.0f;
    for (int j = 0; j < 2; ++j) {
        // A component without height adds nothing.
        if (!(hsj[j] > 0.0f) || !(tpj[j] > 0.0f)) continue;
        const double wm = kTwoPiD / tpj[j];
        const double lam = lamj[j];
        // The upper incomplete gamma function with lower limit 0 is the complete gamma function of
        // lam.
        const double gl = numerics::DGAMIC(lam, 0.0);
        const double c = (4.0 * lam + 1.0) / 4.0;
        // Chosen so that the component has the area Hs^2 / 16 and its peak at xi = 1. For lam = 1
        // it becomes c = 1.25 and amp = 0.3125 Hs^2 / wm, the same as code 23 of WAVESP.
        const double amp = static_cast<double>(hsj[j]) * hsj[j] / (4.0 * gl * wm) * std::pow(c, lam);
        for (std::size_t i = 0; i < count; ++i) {
            const double xi = omega[i] / wm;
            x[i] = static_cast<float>(xi);
            part[i] =
                xi > 0.0
                    ? static_cast<float>(amp * std::pow(xi, -(4.0 * lam + 1.0)) * std::exp(-c / (xi * xi * xi * xi)))
                    : 0.0f;
        }
        const GridMoments mj = WVMOMS(n, x, x, part);
        // The moments were taken over xi = w / wm. Going back to w brings one factor wm from the
        // step and, for m2, two more from w^2.
        m0 += static_cast<double>(mj.m0) * wm;
        m2 += static_cast<double>(mj.m2) * wm * wm * wm;
        for (std::size_t i = 0; i < count; ++i) s[i] += part[i];
    }
    // Moments add, heights do not: components of 3 and 4 give a height of 5 on a grid wide enough
    // to hold both. With no active component, both Tz and Hs are returned as 0.
    tz = m2 > 0.0 ? static_cast<float>(kTwoPiD * std::sqrt(m0 / m2)) : 0.0f;
    hs = static_cast<float>(4.0 * std::sqrt(m0));
}

void WVGAMS(int32_t n, std::span<const float> omega, float hs, float tz, float l, float nexp, std::span<float> s) {
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (count > omega.size() || count > s.size()) return;
    const double wz = kTwoPiD / tz;
    const double L = l, N = nexp;
    // The two gamma values belong to the zeroth and second moments. For positive N the second
    // moment exists only for L > 3, which also keeps both arguments positive.
    const double g1 = numerics::DGAMIC((L - 1.0) / N, 0.0);
    const double g3 = numerics::DGAMIC((L - 3.0) / N, 0.0);
    const double a = (static_cast<double>(hs) * hs / 16.0) * N * std::pow(wz, L - 1.0) * std::pow(g1, (L - 3.0) / 2.0) /
                     std::pow(g3, (L - 1.0) / 2.0);
    // b follows from m2 / m0 = wz^2 alone, and a then from m0 = Hs^2 / 16. For L = 5 and N = 4, g1
    // = 1 and g3 = sqrt(pi), so b = wz^4 / pi and a = Hs^2 wz^4 / (4 pi).
    const double b = std::pow(wz, N) * std::pow(g1 / g3, N / 2.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double w = omega[i];
        s[i] = w > 0.0 ? static_cast<float>(a * std::pow(w, -L) * std::exp(-b * std::pow(w, -N))) : 0.0f;
    }
}

void WVGAMC(double tz, double l, double nexp, double& a, double& b) {
    const double wz = 2.0 * 3.14159265358979323846 / tz;
    const double g1 = numerics::DGAMMA((l - 1.0) / nexp);
    const double g3 = numerics::DGAMMA((l - 3.0) / nexp);
    double h = 0.0;
    // Working with logarithms keeps the two powers from overflowing separately when their quotient
    // is moderate. It needs positive gamma values, so other cases use the powers directly.
    if (g1 > 0.0 && g3 > 0.0)
        h = std::exp(((l - 3.0) / 2.0) * std::log(g1) - ((l - 1.0) / 2.0) * std::log(g3)) * nexp / 16.0;
    else
        h = (nexp / 16.0) * std::pow(g1, (l - 3.0) / 2.0) / std::pow(g3, (l - 1.0) / 2.0);
    // The height is left out, so the caller multiplies a by Hs^2. With L = 5, N = 4 and Tz = 2 pi,
    // wz is 1, a is 0.0796 and b is 0.318.
    a = std::pow(wz, l - 1.0) * h;
    b = std::pow(wz, nexp) * std::pow(g1 / g3, nexp / 2.0);
}

}  // namespace kalbro::fatigue
