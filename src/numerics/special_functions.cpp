// The Gamma family: Fullerton's Chebyshev-series approximations, Stirling's
// formula, reflection, and Gautschi's method for the incomplete Gamma
// function (Tricomi's function, continued fractions, Taylor series).
#include <algorithm>
#include <cmath>

#include "numerics/machine_constants.h"
#include "numerics/numerical_library.h"
#include "numerics/numerical_messages.h"

namespace kalbro::numerics {
namespace {

// Chebyshev coefficients of Gamma(1 + y) - 0.9375, 0 <= y < 1 (42 terms).
constexpr double kGammaSeries[42] = {
    0.00857119559098933,    0.004415381324841007,    0.05685043681599363,    -4.2198353964185605e-3,
    1.3268081812124602e-3,  -1.8930245297988804e-4,  3.6069253274412453e-5,  -6.0567619044608642e-6,
    1.0558295463022833e-6,  -1.811967365542384e-7,   3.1177249647153223e-8,  -5.3542196390196871e-9,
    9.1932755198595889e-10, -1.5779412802883398e-10, 2.7079806229349545e-11, -4.6468186538257301e-12,
    7.9733501920074197e-13, -1.368078209830916e-13,  2.3473194865638007e-14, -4.0274326149490669e-15,
    6.9100517473721009e-16, -1.1855845002219929e-16, 2.034148542496374e-17,  -3.4900543417174058e-18,
    5.9879938564853056e-19, -1.0273780578722281e-19, 1.7627028160605298e-20, -3.0243206537353063e-21,
    5.1889146602183978e-22, -8.9027708424565767e-23, 1.5274740684933426e-23, -2.620731256187363e-24,
    4.4964640478305358e-25, -7.7147127313369087e-26, 1.3236354531260443e-26, -2.2709994129427483e-27,
    3.8964189980016513e-28, -6.6851981151096377e-29, 1.1469986630894358e-29, -1.9679385862325896e-30,
    3.3764488164843627e-31, -5.7930703167801231e-32,
};

// Chebyshev coefficients of x times the Stirling remainder in 2 (10/x)^2 - 1, x >= 10
// (15 terms).
constexpr double kStirlingSeries[15] = {
    0.16663894804518634,    -1.384948176067564e-05,  9.81082564692473e-09,   -1.8091294755724942e-11,
    6.2210980418926052e-14, -3.3996150054177219e-16, 2.6831819984826987e-18, -2.8680424353346433e-20,
    3.9628370610464349e-22, -6.831888753985773e-24,  1.4292273559424001e-25, -3.5475981581006874e-27,
    1.0256800579247236e-28, -3.40110223519101e-30,   1.276642119142403e-31,
};

constexpr double kSq2pil = 0.9189385332046728;   // ln sqrt(2 pi)
// Reflection in DLNGAM needs ln pi - ln sqrt(2 pi), which is this value.
constexpr double kSqpi2l = 0.22579135264472744;  // ln sqrt(pi / 2)
constexpr double kPi = 3.14159265358979323846;

// Zero counts as positive, and so does -0.0, unlike with std::copysign.
double sign_of(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

}  // namespace

void ReportNumerical(NumMsg which) {
    const NumericalMessage& m = kNumericalMessages[static_cast<std::size_t>(which)];
    SETERR(m.text, static_cast<int32_t>(m.text.size()), m.number, m.option);
}

std::span<const double> GammaSeries() { return kGammaSeries; }
std::span<const double> StirlingRemainderSeries() { return kStirlingSeries; }

// Clenshaw's recurrence, run from the last coefficient down to the first, which needs no cosines
// or explicit polynomials. With n = 2 the loop ends at b0 = 2 x c2 + c1 and b2 = 0, so the result
// is c1 / 2 + x c2; that is where the first coefficient gets halved.
double DCSEVL(double x, std::span<const double> cs, int32_t n) {
    if (n < 1) ReportNumerical(NumMsg::kDcsevlTermsLe0);
    if (n > 1000) ReportNumerical(NumMsg::kDcsevlTermsGt1000);
    if (x < -1.1 || x > 1.1) ReportNumerical(NumMsg::kDcsevlOutside);
    // A count larger than the table gives 0 instead of reading past its end.
    if (n < 1 || static_cast<std::size_t>(n) > cs.size()) return 0.0;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    const double twox = 2.0 * x;
    for (int32_t i = n; i >= 1; --i) {
        b2 = b1;
        b1 = b0;
        b0 = twox * b1 - b2 + cs[static_cast<std::size_t>(i - 1)];
    }
    return 0.5 * (b0 - b2);
}

// Adds up the absolute coefficients from the tail and stops at the one that lifts the sum above
// eta. That coefficient is kept, so the dropped terms together stay within eta. The result is at
// least 1 for a positive nos, which lets callers use 0 as their "not yet set up" mark.
int32_t INITDS(std::span<const double> os, int32_t nos, float eta) {
    if (nos < 1) ReportNumerical(NumMsg::kInitdsCount);
    if (nos < 1) return 0;
    const int32_t count = static_cast<int32_t>(std::min<std::size_t>(static_cast<std::size_t>(nos), os.size()));
    float err = 0.0f;
    int32_t i = 1;
    for (int32_t ii = 1; ii <= count; ++ii) {
        i = count + 1 - ii;
        err += std::fabs(static_cast<float>(os[static_cast<std::size_t>(i - 1)]));
        if (err > eta) break;
    }
    // Even the last coefficient alone exceeds eta here, so the table is too short to show that the
    // accuracy is reached.
    if (i == nos) ReportNumerical(NumMsg::kInitdsEta);
    return i;
}

// Newton's method on the logarithm of Stirling's formula, once for each bound. The first loop
// works with the positive number -xmin and the reflected formula, whose constant 0.2258 is ln
// sqrt(pi / 2) rounded.
void D9GAML(double& xmin, double& xmax) {
    const double alnsml = std::log(DMCONS(1));
    xmin = -alnsml;
    bool done = false;
    for (int i = 0; i < 10 && !done; ++i) {
        const double xold = xmin;
        const double xln = std::log(xmin);
        xmin -= xmin * ((xmin + 0.5) * xln - xmin - 0.2258 + alnsml) / (xmin * xln + 0.5);
        done = std::fabs(xmin - xold) < 0.005;
    }
    if (!done) ReportNumerical(NumMsg::kD9gamlXmin);
    // The iteration stops at steps below 0.005, so both bounds are moved inward by 0.01 to stay on
    // the representable side.
    xmin = -xmin + 0.01;
    const double alnbig = std::log(DMCONS(2));
    xmax = alnbig;
    done = false;
    for (int i = 0; i < 20 && !done; ++i) {
        const double xold = xmax;
        const double xln = std::log(xmax);
        xmax -= xmax * ((xmax - 0.5) * xln - xmax + 0.9189 - alnbig) / (xmax * xln - 0.5);
        done = std::fabs(xmax - xold) < 0.005;
    }
    if (!done) ReportNumerical(NumMsg::kD9gamlXmax);
    xmax -= 0.01;
    // For negative x DGAMMA first computes Gamma(-x), so -x must also stay below xmax.
    xmin = std::max(xmin, 1.0 - xmax);
}

double D9LGMC(double x) {
    static int32_t nalgm = 0;
    static double xbig = 0.0, xmax = 0.0;
    if (nalgm == 0) {
        nalgm = INITDS(kStirlingSeries, 15, static_cast<float>(DMCONS(3)));
        xbig = 1.0 / std::sqrt(DMCONS(3));
        // Smaller of two limits, taken as logarithms: where 12 x would overflow and where 1 / (12
        // x) would underflow.
        xmax = std::exp(std::min(std::log(DMCONS(2) / 12.0), -std::log(12.0 * DMCONS(1))));
    }
    if (x < 10.0) ReportNumerical(NumMsg::kD9lgmcSmall);
    if (x >= xmax) {
        ReportNumerical(NumMsg::kD9lgmcUnderflow);
        return 0.0;
    }
    if (x < xbig) {
        // Maps x from 10 to infinity onto the interval from 1 down to -1: x = 10 gives 1, x = 20
        // gives 2 * 0.25 - 1 = -0.5. The series holds x times the remainder, hence the division by
        // x.
        const double t = 10.0 / x;
        return DCSEVL(2.0 * t * t - 1.0, kStirlingSeries, nalgm) / x;
    }
    // Leading term of the remainder; from xbig on the later ones are too small to matter.
    return 1.0 / (x * 12.0);
}

// Up to |x| = 10 the series gives Gamma on one unit interval and the recurrence Gamma(x + 1) = x
// Gamma(x) carries it to x. Beyond that Stirling's formula gives Gamma(|x|), and reflection
// handles negative x.
double DGAMMA(double x) {
    static int32_t ngam = 0;
    static double xmin = 0.0, xmax = 0.0, dxrel = 0.0;
    if (ngam == 0) {
        ngam = INITDS(kGammaSeries, 42, 0.1f * static_cast<float>(DMCONS(3)));
        D9GAML(xmin, xmax);
        dxrel = std::sqrt(DMCONS(4));
    }
    double y = std::fabs(x);
    if (y <= 10.0) {
        int64_t n = static_cast<int64_t>(x);
        // The cast truncates toward zero, so negative x needs one step more to make y = x - n
        // non-negative. A negative integer ends up with y = 1.
        if (x < 0.0) --n;
        y = x - static_cast<double>(n);
        // From here n is the number of recurrence steps from 1 + y to x. For x = 3.5, y is 0.5 and
        // n is 2, so Gamma(1.5) = 0.8862 is multiplied by 1.5 and 2.5, giving 3.323.
        --n;
        double g = 0.9375 + DCSEVL(2.0 * y - 1.0, kGammaSeries, ngam);
        if (n == 0) return g;
        if (n > 0) {
            for (int64_t i = 1; i <= n; ++i) g *= (y + static_cast<double>(i));
            return g;
        }
        const int64_t m = -n;
        if (x == 0.0) ReportNumerical(NumMsg::kDgammaZero);
        if (x < 0.0 && x + static_cast<double>(m) - 2.0 == 0.0) ReportNumerical(NumMsg::kDgammaNegInt);
        // For negative x, trunc(x - 0.5) is the nearest integer; a small relative distance to it
        // means the pole has used up half of the digits.
        if (x < -0.5 && std::fabs((x - std::trunc(x - 0.5)) / x) < dxrel) ReportNumerical(NumMsg::kDgammaHalfPrec);
        // Downward recurrence. For x = -0.5, m is 2 and the divisors are -0.5 and 0.5, so 0.8862
        // becomes -3.545.
        for (int64_t i = 1; i <= m; ++i) g /= (x + static_cast<double>(i - 1));
        return g;
    }
    if (x > xmax) ReportNumerical(NumMsg::kDgammaOverflow);
    if (x < xmin) {
        ReportNumerical(NumMsg::kDgammaUnderflow);
        return 0.0;
    }
    double g = std::exp((y - 0.5) * std::log(y) - y + kSq2pil + D9LGMC(y));
    if (x > 0.0) return g;
    if (std::fabs((x - std::trunc(x - 0.5)) / x) < dxrel) ReportNumerical(NumMsg::kDgammaHalfPrecLarge);
    const double sinpiy = std::sin(kPi * y);
    if (sinpiy == 0.0) ReportNumerical(NumMsg::kDgammaNegInt);
    // Reflection formula with y = -x: Gamma(-y) = -pi / (y sin(pi y) Gamma(y)).
    return -kPi / (y * sinpiy * g);
}

double DLNGAM(double x) {
    static double xmax = 0.0, dxrel = 0.0;
    if (xmax == 0.0) {
        xmax = DMCONS(2) / std::log(DMCONS(2));
        dxrel = std::sqrt(DMCONS(4));
    }
    const double y = std::fabs(x);
    // Gamma is still small enough here to take its logarithm directly, and the poles are reported
    // by DGAMMA.
    if (y <= 10.0) return std::log(std::fabs(DGAMMA(x)));
    if (y > xmax) ReportNumerical(NumMsg::kDlngamOverflow);
    if (x > 0.0) return kSq2pil + (x - 0.5) * std::log(x) - x + D9LGMC(y);
    const double sinpiy = std::fabs(std::sin(kPi * y));
    if (sinpiy == 0.0) ReportNumerical(NumMsg::kDlngamNegInt);
    // The logarithm of the reflection formula with Stirling's formula put in for Gamma(y). As x =
    // -y, the powers of y combine to (x - 0.5) ln y and the linear term becomes -x.
    const double result = kSqpi2l + (x - 0.5) * std::log(y) - x - std::log(sinpiy) - D9LGMC(y);
    if (std::fabs((x - std::trunc(x - 0.5)) * result / x) < dxrel) ReportNumerical(NumMsg::kDlngamHalfPrec);
    return result;
}

void DLGSGN(double x, double& result, double& sign) {
    result = DLNGAM(x);
    sign = 1.0;
    if (x > 0.0) return;
    // The sign alternates between neighbouring poles: x = -0.5 gives 0 and a negative Gamma, x =
    // -1.5 gives 1 and a positive one. The 0.1 below only keeps the comparison away from equality.
    const double ip = std::fmod(-std::trunc(x), 2.0);
    if (ip + 0.1 < 1.0) sign = -1.0;
}

// Sums the continued fraction as a series: r is the ratio of successive terms, p the current term
// and s the sum. alx must be ln x. For a = 1 the first t is 0, so s stays 1 and the result is ln x
// - x - ln x = -x, matching Gamma(1, x) = exp(-x).
double D9LGIC(double a, double x, double alx) {
    const double eps = 0.5 * DMCONS(3);
    const double xpa = x + 1.0 - a;
    const double xma = x - 1.0 - a;
    double r = 0.0, p = 1.0, s = p;
    bool done = false;
    for (int k = 1; k <= 300; ++k) {
        const double fk = k;
        const double t = fk * (a - fk) * (1.0 + r);
        r = -t / ((xma + 2.0 * fk) * (xpa + 2.0 * fk) + t);
        p *= r;
        s += p;
        if (std::fabs(p) < eps * s) {
            done = true;
            break;
        }
    }
    if (!done) ReportNumerical(NumMsg::kD9lgicNoConv);
    return a * alx - x + std::log(s / xpa);
}

// Same summation scheme as D9LGIC. algap1 must be ln Gamma(a + 1).
double D9LGIT(double a, double x, double algap1) {
    const double eps = 0.5 * DMCONS(3);
    const double sqeps = std::sqrt(DMCONS(4));
    if (x <= 0.0 || a < x) ReportNumerical(NumMsg::kD9lgitRange);
    const double ax = a + x;
    const double a1x = ax + 1.0;
    double r = 0.0, p = 1.0, s = p;
    bool done = false;
    for (int k = 1; k <= 200; ++k) {
        const double fk = k;
        const double t = (a + fk) * x * (1.0 + r);
        r = t / ((ax + fk) * (a1x + fk) - t);
        p *= r;
        s += p;
        if (std::fabs(p) < eps * s) {
            done = true;
            break;
        }
    }
    if (!done) ReportNumerical(NumMsg::kD9lgitNoConv);
    // Subtracting from 1 cancels digits when hstar is small, hence the check that follows.
    const double hstar = 1.0 - x * s / a1x;
    if (hstar < sqeps) ReportNumerical(NumMsg::kD9lgitHalfPrec);
    return -x - algap1 - std::log(hstar);
}

// For a >= -0.5 one Taylor series divided by Gamma(a + 1) is enough. Below that the value is the
// sum of two parts, one from the series in the fraction aeps and one from a finite sum of up to m
// terms. algap1 and sgngam describe Gamma(a + 1), and alx is ln x.
double D9GMIT(double a, double x, double algap1, double sgngam, double alx) {
    const double eps = 0.5 * DMCONS(3);
    const double bot = std::log(DMCONS(1));
    if (x <= 0.0) ReportNumerical(NumMsg::kD9gmitX);
    // Rounds to the nearest integer: a = -2.3 gives ma = -2, aeps = -0.3 and, further down, m = 1.
    const int64_t ma = static_cast<int64_t>(a < 0.0 ? a - 0.5 : a + 0.5);
    const double aeps = a - static_cast<double>(ma);
    const double ae = a < -0.5 ? aeps : a;
    double t = 1.0, te = ae, s = t;
    bool done = false;
    for (int k = 1; k <= 200; ++k) {
        const double fk = k;
        te = -x * te / fk;
        t = te / (ae + fk);
        s += t;
        if (std::fabs(t) < eps * std::fabs(s)) {
            done = true;
            break;
        }
    }
    if (!done) ReportNumerical(NumMsg::kD9gmitNoConv);
    if (a >= -0.5) return std::exp(-algap1 + std::log(s));
    double algs = -DLNGAM(1.0 + aeps) + std::log(s);
    s = 1.0;
    const int64_t m = -ma - 1;
    if (m != 0) {
        t = 1.0;
        for (int64_t k = 1; k <= m; ++k) {
            t = x * t / (aeps - static_cast<double>(m + 1 - k));
            s += t;
            if (std::fabs(t) < eps * std::fabs(s)) break;
        }
    }
    algs -= static_cast<double>(ma) * alx;
    // With aeps = 0 the factor 1 / Gamma(a + 1) vanishes at the pole and only the power x^(-a) is
    // left: a = -2, x = 0.5 gives 0.25.
    if (s == 0.0 || aeps == 0.0) return std::exp(algs);
    double result = 0.0;
    const double sgng2 = sgngam * sign_of(1.0, s);
    const double alg2 = -x - algap1 + std::log(std::fabs(s));
    // Each part is compared with the underflow limit as a logarithm first; a part below it counts
    // as 0.
    if (alg2 > bot) result = sgng2 * std::exp(alg2);
    if (algs > bot) result += std::exp(algs);
    return result;
}

double D9GMIC(double a, double x, double alx) {
    constexpr double kEuler = 0.5772156649015329;
    const double eps = 0.5 * DMCONS(3);
    const double bot = std::log(DMCONS(1));
    if (a > 0.0) ReportNumerical(NumMsg::kD9gmicA);
    if (x <= 0.0) ReportNumerical(NumMsg::kD9gmicX);
    // Nearest integer to -a; from here the result is that of Gamma(-m, x), and the small offset of
    // a is ignored.
    const int64_t m = static_cast<int64_t>(-(a - 0.5));
    const double fm = static_cast<double>(m);
    double te = 1.0, t = 1.0, s = t;
    bool done = false;
    for (int k = 1; k <= 200; ++k) {
        const double fkp1 = k + 1;
        te = -x * te / (fm + fkp1);
        t = te / fkp1;
        s += t;
        if (std::fabs(t) < eps * s) {
            done = true;
            break;
        }
    }
    if (!done) ReportNumerical(NumMsg::kD9gmicNoConv);
    // This is Gamma(0, x) when m = 0. For larger m it is the logarithmic part, still lacking the
    // harmonic sum and the factor (-1)^m / m! that are applied below.
    double result = -alx - kEuler + x * s / (fm + 1.0);
    if (m == 0) return result;
    if (m == 1) return -result - 1.0 + 1.0 / x;
    te = fm;
    t = 1.0;
    s = t;
    for (int64_t k = 1; k <= m - 1; ++k) {
        const double fk = static_cast<double>(k);
        te = -x * te / fk;
        t = te / (fm - fk);
        s += t;
        if (std::fabs(t) < eps * std::fabs(s)) break;
    }
    for (int64_t k = 1; k <= m; ++k) result += 1.0 / static_cast<double>(k);
    const double sgng = (m % 2 == 1) ? -1.0 : 1.0;
    const double alng = std::log(result) - DLNGAM(fm + 1.0);
    result = 0.0;
    if (alng > bot) result = sgng * std::exp(alng);
    // The finite sum, scaled by x^(-m) / m in logarithms so that the power cannot overflow on its
    // own before the factors are combined.
    if (s != 0.0) result += sign_of(std::exp(-fm * alx + std::log(std::fabs(s) / fm)), s);
    if (result == 0.0 && s == 0.0) ReportNumerical(NumMsg::kD9gmicUnderflow);
    return result;
}

double LowerIncompleteGamma(double a, double x) {
    // Written as a negation so that a NaN for a takes this way too.
    if (!(a > 0.0) || x >= a + 1.0) return DGAMMA(a) - DGAMIC(a, x);
    if (x <= 0.0) return 0.0;
    // Every term is positive and the ratio of two terms is below x / (a + 1) < 1.
    double term = 1.0 / a, sum = term;
    for (int j = 1; j < 1000; ++j) {
        term *= x / (a + j);
        sum += term;
        // A term this small no longer changes a 53-bit sum.
        if (term <= sum * 1e-17) break;
    }
    // Example with a = 1, x = 1: the terms 1, 1/2, 1/6, ... add up to e - 1 = 1.718, and the
    // factor exp(-1) makes it 0.632.
    return sum * std::exp(a * std::log(x) - x);
}

// Chooses a method by range. For x >= 1 and a < x the continued fraction answers directly.
// Otherwise gamma* is computed first and Gamma(a, x) = Gamma(a) h follows with h = 1 - x^a
// gamma*(a, x), kept in logarithms with separate signs. For a = 1, x = 0.5, gamma* is 0.787, h is
// 0.607 and so is the result, exp(-0.5).
double DGAMIC(double a, double x) {
    static double eps = 0.0, sqeps = 0.0, alneps = 0.0, bot = 0.0;
    if (eps == 0.0) {
        eps = 0.5 * DMCONS(3);
        sqeps = std::sqrt(DMCONS(4));
        alneps = -std::log(DMCONS(3));
        bot = std::log(DMCONS(1));
    }
    if (x < 0.0) ReportNumerical(NumMsg::kDgamicXNegative);
    if (x <= 0.0) {
        if (a <= 0.0) ReportNumerical(NumMsg::kDgamicUndefined);
        // Gamma(a) written as Gamma(a + 1) / a.
        return std::exp(DLNGAM(a + 1.0) - std::log(a));
    }
    const double alx = std::log(x);
    const double sga = a != 0.0 ? sign_of(1.0, a) : 1.0;
    const double ainta = std::trunc(a + 0.5 * sga);
    const double aeps = a - ainta;
    bool izero = false;
    double algap1 = 0.0, sgngam = 1.0, alngs = 0.0, sgngs = 1.0;
    if (x < 1.0) {
        if (a <= 0.5 && std::fabs(aeps) <= 0.001) {
            double e = 2.0;
            // An ainta of -1 would make the divisor zero, so the starting value 2 stays for it.
            if (-ainta > 1.0) e = 2.0 * (-ainta + 2.0) / (ainta * ainta - 1.0);
            e -= alx * std::pow(x, -0.001);
            // Taken when the offset from the integer is too small to affect the result. It also
            // covers a = 0 and the exact negative integers, for which DLGSGN below would meet a
            // pole or ln |a| would fail.
            if (e * std::fabs(aeps) <= eps) return D9GMIC(a, x, alx);
        }
        DLGSGN(a + 1.0, algap1, sgngam);
        const double gstar = D9GMIT(a, x, algap1, sgngam, alx);
        if (gstar == 0.0) {
            izero = true;
        } else {
            alngs = std::log(std::fabs(gstar));
            sgngs = sign_of(1.0, gstar);
        }
    } else {
        if (a < x) return std::exp(D9LGIC(a, x, alx));
        sgngam = 1.0;
        algap1 = DLNGAM(a + 1.0);
        sgngs = 1.0;
        alngs = D9LGIT(a, x, algap1);
    }
    double h = 1.0;
    if (!izero) {
        double t = a * alx + alngs;
        // The 1 in h is negligible against a product this large, so the result is -Gamma(a) x^a
        // gamma* without forming h.
        if (t > alneps) {
            const double sgng = -sgngs * sga * sgngam;
            t = t + algap1 - std::log(std::fabs(a));
            if (t < bot) XERCLR();
            return sgng * std::exp(t);
        }
        // Below this bound the product cannot change 1, and h keeps its starting value.
        if (t > -alneps) h = 1.0 - sgngs * std::exp(t);
        if (std::fabs(h) < sqeps) {
            // Clears any earlier recoverable error first; SETERR would otherwise treat this report
            // as a second, unrecovered one.
            XERCLR();
            ReportNumerical(NumMsg::kDgamicHalfPrec);
        }
    }
    const double sgng = sign_of(1.0, h) * sga * sgngam;
    const double t = std::log(std::fabs(h)) + algap1 - std::log(std::fabs(a));
    if (t < bot) XERCLR();
    return sgng * std::exp(t);
}

}  // namespace kalbro::numerics
