#include "fatigue/spectral/spectra/spectral_moments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "numerics/numerical_library.h"
#include "support/messages/message_buffer.h"
#include "support/messages/system_error.h"

namespace kalbro::fatigue {
namespace {

bool g_equal_frequencies = false;

double quotient(double num, double den) {
    if (den == 0.0 && g_equal_frequencies) return 0.0;
    return num / den;
}

[[noreturn]] void stop(std::string_view routine) { support::MSGSYS(routine); }

void put_int(std::string_view text, int value) {
    support::MSGPUT(text);
    support::MSGIIN(value);
}

// Coefficients (c0, c1, c2) of the parabola through three points.
void parabola(const double w[3], const double v[3], double c[3]) {
    c[0] = c[1] = c[2] = 0.0;
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3, d = (a + 2) % 3;
        const double l = quotient(v[a], (w[a] - w[b]) * (w[a] - w[d]));
        c[2] += l;
        c[1] -= l * (w[b] + w[d]);
        c[0] += l * w[b] * w[d];
    }
}

double& cf(std::span<double> coef, int32_t row, int k) {
    return coef[static_cast<std::size_t>(row - 1) * 4 + static_cast<std::size_t>(k)];
}

}  // namespace

void SetEqualFrequenciesFlag(bool equal) { g_equal_frequencies = equal; }
bool EqualFrequenciesFlag() { return g_equal_frequencies; }

void KBINTP(double e, int32_t p, int32_t n, std::span<double> omega, std::span<double> y, std::span<double> coef) {
    const int64_t capacity_rows = static_cast<int64_t>(coef.size() / 4);
    const int64_t mxomg = capacity_rows - 1;
    const int64_t points = static_cast<int64_t>(std::min(omega.size(), y.size())) - 1;
    if (n > mxomg || n > points) {
        put_int(" TO MANY FREQUENCIES $$$", n);
        put_int(" WHILE ARRAY LIMITATION IS $$$", static_cast<int>(std::min(mxomg, points)));
        support::MSGPUT(" REMEDY : CHANGE MXOMG IN KBINTP");
        support::MSGPUT("Program execution terminated.");
        stop("KBINTP");
    }
    if (p > kMaxInterpolationOrder) {
        put_int(" TO HIGH ORDER OF INTERPOLATION $$", p);
        put_int(" WHILE   ARRAY   LIMITATION  IS $$", kMaxInterpolationOrder);
        support::MSGPUT(" REMEDY : CHANGE MXPOL IN KBINTP");
        support::MSGPUT("Program execution terminated.");
        stop("KBINTP");
    }
    if (p <= 0) {
        put_int(" ORDER OF INTERPOLATION $$", p);
        support::MSGPUT(" <= 0 has no meaning ");
        support::MSGPUT("Program execution terminated.");
        stop("KBINTP");
    }
    if (n < 1) return;
    for (int32_t i = 1; i <= n; ++i) {
        if (!std::isfinite(omega[static_cast<std::size_t>(i)]) || !std::isfinite(y[static_cast<std::size_t>(i)])) {
            support::MSGPUT(" VALUE IS NOT A NUMBER AT FREQUENCY $$$$$$$E$$$");
            support::MSGIRE(static_cast<float>(omega[static_cast<std::size_t>(i)]));
            support::MSGPUT("Program execution terminated.");
            stop("KBINTP");
        }
    }
    for (int32_t row = 1; row <= n + 1; ++row)
        for (int k = 0; k < 4; ++k) cf(coef, row, k) = 0.0;
    auto w = [&](int32_t i) { return omega[static_cast<std::size_t>(i)]; };
    auto v = [&](int32_t i) { return y[static_cast<std::size_t>(i)]; };
    const double wn = w(n), yn = v(n);
    // With a single frequency the parabolas have no second point: a line.
    const int32_t order = (p == 2 && n < 2) ? 1 : p;
    if (order == 1) {
        omega[0] = 0.0;
        y[0] = 0.0;
        cf(coef, 1, 1) = quotient(v(1), w(1));
        for (int32_t i = 2; i <= n; ++i) {
            const double d = w(i - 1) - w(i);
            cf(coef, i, 0) = quotient(w(i - 1) * v(i) - v(i - 1) * w(i), d);
            cf(coef, i, 1) = quotient(v(i - 1) - v(i), d);
        }
        cf(coef, n + 1, 1) = yn * std::pow(wn, e);
    } else {
        omega[0] = 0.0;
        y[0] = 0.0;
        double c[3], d[3];
        auto through = [&](int32_t a, double out[3]) {
            const double ws[3] = {w(a), w(a + 1), w(a + 2)};
            const double vs[3] = {v(a), v(a + 1), v(a + 2)};
            parabola(ws, vs, out);
        };
        // Interval 1: through (0, 0), (w1, y1), (w2, y2).
        through(0, c);
        for (int k = 0; k < 3; ++k) cf(coef, 1, k) = c[k];
        if (order == 3) {
            // Cubic splines: the first interval and the tail only, then the stop.
            cf(coef, n + 1, 1) = yn * std::pow(wn, e);
            support::MSGPUT(" QUBIC SPLINES IS NOT INCLUDED");
            support::MSGPUT("Program execution terminated.");
            stop("KBINTP");
        }
        for (int32_t i = 2; i <= n - 1; ++i) {
            through(i - 2, c);
            through(i - 1, d);
            for (int k = 0; k < 3; ++k) cf(coef, i, k) = 0.5 * (c[k] + d[k]);
        }
        if (n >= 2) {
            through(n - 2, c);
            for (int k = 0; k < 3; ++k) cf(coef, n, k) = c[k];
        }
        // Tail in z = w^-e through (0, 0), (z_(N-1), y_(N-1)), (z_N, y_N).
        const double z1 = std::pow(w(n - 1), -e), z2 = std::pow(wn, -e);
        const double y1 = v(n - 1), y2 = yn;
        const double l1 = quotient(y1, z1 * (z1 - z2));
        const double l2 = quotient(y2, z2 * (z2 - z1));
        cf(coef, n + 1, 1) = -l1 * z2 - l2 * z1;
        cf(coef, n + 1, 2) = l1 + l2;
    }
    // Difference form: row i becomes row i - row (i + 1), i = 1..N-1.
    const int ncoef = order == 1 ? 2 : 3;
    for (int32_t i = 1; i <= n - 1; ++i)
        for (int k = 0; k < ncoef; ++k) cf(coef, i, k) -= cf(coef, i + 1, k);
}

void KBSPCL(double& moment, int32_t n, int32_t n_max, double q, double r, int32_t p, int32_t nf, double a, double b,
            std::span<const double> coef, const GammaTables& tables) {
    const int64_t mxomg =
        std::min<int64_t>(static_cast<int64_t>(coef.size() / 4) - 1, static_cast<int64_t>(tables.nodes.size()));
    if (nf > mxomg) {
        put_int(" TO MANY FREQUENCIES $$$", nf);
        put_int(" WHILE ARRAY LIMITATION IS $$$", static_cast<int>(mxomg));
        support::MSGPUT(" REMEDY : CHANGE MXOMG IN KBSPCL");
        stop("KBSPCL");
    }
    if (p > kMaxInterpolationOrder) {
        put_int(" TO HIGH ORDER OF INTERPOLATION $$", p);
        put_int(" WHILE   ARRAY   LIMITATION  IS $$", kMaxInterpolationOrder);
        support::MSGPUT(" REMEDY : CHANGE MXPOL IN KBSPCL");
        stop("KBSPCL");
    }
    if (p <= 0) return;
    if (n < 0 || n > n_max || n > kMaxMomentOrder) {
        support::MSGPUT(" REQUESTED SPECTRAL MOMENT CANNOT BE CALCULATED");
        put_int(" REQUESTED SPECTRAL MOMENT IS $$", n);
        stop("KBSPCL");
    }
    const std::size_t ni = static_cast<std::size_t>(n);
    auto c = [&](int32_t row, int k) {
        return coef[static_cast<std::size_t>(row - 1) * 4 + static_cast<std::size_t>(k)];
    };
    // The tail from the last frequency on: its coefficients times the lower incomplete gamma
    // values there (their own evaluation: the difference of the complete and the upper values
    // cancels when the last frequency lies far in the tail).
    double tail = 0.0;
    for (int k = 0; k <= p; ++k) {
        const double t = c(nf + 1, k);
        if (t == 0.0) continue;
        tail += t * std::pow(b, -k) * tables.lower[ni][static_cast<std::size_t>(k)];
    }
    const double f = std::pow(b, 1.0 / r);
    double body = 0.0;
    for (int32_t i = 1; i <= nf; ++i) {
        const auto& g = tables.nodes[static_cast<std::size_t>(i - 1)];
        double fk = 1.0;
        for (int k = 0; k <= p; ++k) {
            const double d = c(i, k);
            if (d != 0.0) body += d * fk * g[ni + static_cast<std::size_t>(k)];
            fk *= f;
        }
    }
    moment = a * (1.0 / r) * std::pow(b, (1.0 - q + static_cast<double>(n)) / r) * (tail + body);
}

namespace {

void GammaFunction(double x, double& result, int32_t& status) {
    status = 0;
    if (x < 1e-38) {
        status = 1;
        return;
    }
    if (x > 34.0) {
        status = 2;
        return;
    }
    double p = 1.0;
    while (x < 5.0) {
        p *= x;
        x += 1.0;
    }
    const double r2 = 1.0 / (x * x);
    const double series =
        (1.0 / x) * (1.0 / 12.0 - r2 * (1.0 / 360.0 - r2 * (1.0 / 1260.0 - r2 * (1.0 / 1680.0 - r2 / 1188.0))));
    result = 2.506628274631 * std::exp((x - 0.5) * std::log(x) - x + series) / p;
}

// The last arguments of KBGAMS and their answers: the damage sums ask for the same few (one
// per slope of the SN curve) at every sea state.
struct GammaMemo {
    static constexpr std::size_t kEntries = 4;
    std::array<double, kEntries> x{};
    std::array<double, kEntries> result{};
    std::array<int32_t, kEntries> status{};
    std::size_t used = 0, next = 0;
};

}  // namespace

void KBGAMS(double x, double& result, int32_t& status) {
    thread_local GammaMemo memo;
    for (std::size_t i = 0; i < memo.used; ++i)
        if (memo.x[i] == x) {
            status = memo.status[i];
            if (status == 0) result = memo.result[i];
            return;
        }
    double value = result;
    GammaFunction(x, value, status);
    if (status == 0) result = value;
    if (std::isnan(x)) return;
    const std::size_t at = memo.next;
    memo.x[at] = x;
    memo.result[at] = value;
    memo.status[at] = status;
    memo.next = (at + 1) % GammaMemo::kEntries;
    memo.used = std::max(memo.used, at + 1);
}

namespace {

// The 20-point Gauss-Laguerre rule and the logarithms of its weights, computed once.
struct LaguerreRule {
    std::array<double, 20> nodes{}, weights{}, log_weights{};
    // The largest power b for which no term's exponent log w_i + b log(x + t_i) can pass 85
    // anywhere in the branch (x <= 25), a little below the bound so that rounding cannot matter.
    double power_limit = 0.0;
    LaguerreRule() {
        std::array<double, 20> work{};
        const double ends[2] = {0.0, 0.0};
        numerics::GAUSNW(6, 20, 0.0, 0.0, 0, ends, work, nodes, weights);
        power_limit = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < 20; ++i) {
            log_weights[i] = std::log(weights[i]);
            power_limit = std::min(power_limit, (85.0 - log_weights[i]) / std::log(25.0 + nodes[i]));
        }
        power_limit *= 1.0 - 1e-9;
    }
};

const LaguerreRule& laguerre() {
    static const LaguerreRule rule;
    return rule;
}

}  // namespace

const std::array<double, 20>& LaguerreNodes() { return laguerre().nodes; }
const std::array<double, 20>& LaguerreWeights() { return laguerre().weights; }

namespace {

// One running sum of GammaSeries: Step adds term i and tells whether the series has ended.
struct SeriesSum {
    double a = 0.0, h = 1.0, term = 1.0;
    bool Step(double x, int i) {
        term *= x / (a + i);
        h += term;
        return term < 1e-4 * h || term < 1e-35;
    }
};

}  // namespace

double GammaSeries(double a, double x) {
    SeriesSum s{a};
    for (int i = 1; i <= 200; ++i)
        if (s.Step(x, i)) break;
    return s.h;
}

void GammaSeries(double a1, double a2, double x, double& h1, double& h2) {
    // The two sums side by side while both run, then the longer one alone: each term and each
    // end test is the one of its own series.
    SeriesSum s1{a1}, s2{a2};
    bool done1 = false, done2 = false;
    int i = 1;
    for (; i <= 200 && !done1 && !done2; ++i) {
        done1 = s1.Step(x, i);
        done2 = s2.Step(x, i);
    }
    for (int j = i; !done1 && j <= 200; ++j) done1 = s1.Step(x, j);
    for (int j = i; !done2 && j <= 200; ++j) done2 = s2.Step(x, j);
    h1 = s1.h;
    h2 = s2.h;
}

namespace {

// The logarithms log(x + t_i) at the nodes of the Gauss-Laguerre rule.
std::array<double, 20> LaguerreLogs(double x) {
    const auto& t = LaguerreNodes();
    std::array<double, 20> logs{};
    for (std::size_t i = 0; i < 20; ++i) logs[i] = std::log(x + t[i]);
    return logs;
}

// KBGAMI's branch 5 < x <= 25: Gamma(a, x) = e^-x sum w_i (x + t_i)^(a-1), each term formed as
// exp(log w_i + (a - 1) log(x + t_i)); status 3 and result 0 once an exponent passes 85.
// `decay` is e^-x.
void LaguerreSum(double a, double decay, const std::array<double, 20>& logs, double& result, int32_t& status) {
    const auto& lw = laguerre().log_weights;
    double sum = 0.0;
    for (std::size_t i = 0; i < 20; ++i) {
        const double ex = lw[i] + (a - 1.0) * logs[i];
        if (ex > 85.0) {
            status = 3;
            result = 0.0;
            return;
        }
        sum += std::exp(ex);
    }
    result = decay * sum;
}

// The SN slopes are whole or half numbers, so the power a - 1 of the quadrature's terms mostly
// is a multiple of 1/2: then (x + t_i)^(a-1) is a product of (x + t_i) and its square root, the
// same number as the exponential of the logarithm to the last few bits, with no logarithm or
// exponential per term. A negative power gives exponents below log w_i < 0 (x + t_i > 5), a
// positive one up to the rule's limit none above 85: the status cannot be 3 there.
bool PowerForm(double a) {
    const double b2 = 2.0 * (a - 1.0);
    return b2 == std::nearbyint(b2) && a - 1.0 <= laguerre().power_limit && a - 1.0 >= -64.0;
}

// The nodes' arguments x + t_i and their square roots.
struct LaguerreArguments {
    std::array<double, 20> u{}, roots{};
    bool rooted = false;
    explicit LaguerreArguments(double x) {
        const auto& t = LaguerreNodes();
        for (std::size_t i = 0; i < 20; ++i) u[i] = x + t[i];
    }
    void Roots() {
        if (rooted) return;
        for (std::size_t i = 0; i < 20; ++i) roots[i] = std::sqrt(u[i]);
        rooted = true;
    }
};

// The sums w_i (x + t_i)^b of the quadrature for a power b = a - 1 of PowerForm, for Q values
// of V side by side (V a double, or a vector of doubles with one x a lane): whole powers by
// repeated squaring, times the root for a half one, the reciprocal for a negative one; u and
// roots by node, then value (u[i * Q + q]). Each lane does the operations of its own sum.
template <typename V, std::size_t Q>
[[gnu::always_inline]] inline void PowerSums(double b, const V* u, const V* roots, V* sum) {
    constexpr std::size_t N = 20 * Q;
    const double whole = std::floor(std::fabs(b));
    const bool half = std::fabs(b) != whole;
    auto n = static_cast<unsigned>(whole);
    V power[N], base[N];
    for (std::size_t i = 0; i < N; ++i) {
        power[i] = V{} + 1.0;
        base[i] = u[i];
    }
    while (n != 0) {
        if ((n & 1u) != 0)
            for (std::size_t i = 0; i < N; ++i) power[i] *= base[i];
        n >>= 1u;
        if (n != 0)
            for (std::size_t i = 0; i < N; ++i) base[i] *= base[i];
    }
    if (half)
        for (std::size_t i = 0; i < N; ++i) power[i] *= roots[i];
    // The weights and the running sums in local arrays: nothing the sums write can alias them.
    const std::array<double, 20> w = laguerre().weights;
    V total[Q];
    for (std::size_t q = 0; q < Q; ++q) total[q] = V{};
    if (b < 0.0) {
        for (std::size_t i = 0; i < 20; ++i)
            for (std::size_t q = 0; q < Q; ++q) total[q] += w[i] / power[i * Q + q];
    } else {
        for (std::size_t i = 0; i < 20; ++i)
            for (std::size_t q = 0; q < Q; ++q) total[q] += w[i] * power[i * Q + q];
    }
    for (std::size_t q = 0; q < Q; ++q) sum[q] = total[q];
}

// LaguerreSum for a power a - 1 of PowerForm.
void LaguerrePowerSum(double a, double decay, LaguerreArguments& args, double& result) {
    const double b = a - 1.0;
    if (std::fabs(b) != std::floor(std::fabs(b))) args.Roots();
    double sum = 0.0;
    PowerSums<double, 1>(b, args.u.data(), args.roots.data(), &sum);
    result = decay * sum;
}

}  // namespace

namespace {

// KBGAMI's branch 5 < x <= 25 for one exponent.
void QuadratureBranch(double a, double x, double& result, int32_t& status) {
    if (PowerForm(a)) {
        LaguerreArguments args(x);
        LaguerrePowerSum(a, std::exp(-x), args, result);
        return;
    }
    LaguerreSum(a, std::exp(-x), LaguerreLogs(x), result, status);
}

}  // namespace

void KBGAMI(double a, double x, double& result, int32_t& status) {
    // The logarithm is used only where the arguments are taken.
    KBGAMI(a, x, a > 0.0 && x > 0.0 ? std::log(x) : 0.0, result, status);
}

bool GammaNeedsLogarithm(double a, double x) {
    // In the quadrature branch |x - (a - 1) log x| <= 25 + 18 log 25 < 83 for |a - 1| <= 18: the
    // exponent test cannot fail there and the logarithm is not used.
    return !(x > 5.0 && x <= 25.0 && std::fabs(a - 1.0) <= 18.0);
}

void KBGAMI(double a, double x, double log_x, double& result, int32_t& status) {
    status = 0;
    if (a <= 0.0) {
        status = 1;
        return;
    }
    if (x <= 0.0) {
        status = 2;
        return;
    }
    if (!GammaNeedsLogarithm(a, x)) {
        QuadratureBranch(a, x, result, status);
        return;
    }
    if (std::isnan(log_x)) log_x = std::log(x);
    const double f = x - (a - 1.0) * log_x;
    if (std::fabs(f) > 85.0) {
        status = 3;
        result = 0.0;
        return;
    }
    if (x > 25.0) {
        const double b = a - 1.0;
        result = std::exp(-f) * (1.0 + b / x + b * (b - 1.0) / (x * x) + b * (b - 1.0) * (b - 2.0) / (x * x * x));
        return;
    }
    if (x <= 5.0) {
        const double h = GammaSeries(a, x);
        double ga = 0.0;
        int32_t gs = 0;
        KBGAMS(a, ga, gs);
        if (gs != 0) {
            status = gs + 5;
            return;
        }
        // x^a e^-x is x e^-f: the logarithm of x above serves for the power as well.
        result = ga - h * x * std::exp(-f) / a;
        return;
    }
    QuadratureBranch(a, x, result, status);
}

void KBGAMI(double a1, double a2, double x, double log_x, std::array<double, 2>& result,
            std::array<int32_t, 2>& status) {
    const bool quadrature = a1 > 0.0 && a2 > 0.0 && !GammaNeedsLogarithm(a1, x) && !GammaNeedsLogarithm(a2, x);
    if (!quadrature && std::isnan(log_x)) log_x = std::log(x);
    const double f1 = x - (a1 - 1.0) * log_x, f2 = x - (a2 - 1.0) * log_x;
    if (!quadrature &&
        !(a1 > 0.0 && a2 > 0.0 && x > 0.0 && x <= 25.0 && std::fabs(f1) <= 85.0 && std::fabs(f2) <= 85.0)) {
        KBGAMI(a1, x, log_x, result[0], status[0]);
        KBGAMI(a2, x, log_x, result[1], status[1]);
        return;
    }
    if (x > 5.0) {
        // Both in the quadrature: the nodes' arguments, their roots and their logarithms and
        // e^-x serve for both exponents.
        const std::array<double, 2> a = {a1, a2};
        const std::array<bool, 2> powers = {PowerForm(a1), PowerForm(a2)};
        LaguerreArguments args(x);
        std::array<double, 20> logs{};
        if (!powers[0] || !powers[1]) logs = LaguerreLogs(x);
        const double decay = std::exp(-x);
        status = {0, 0};
        for (std::size_t k = 0; k < 2; ++k) {
            if (powers[k])
                LaguerrePowerSum(a[k], decay, args, result[k]);
            else
                LaguerreSum(a[k], decay, logs, result[k], status[k]);
        }
        return;
    }
    // Both in the series branch: the series summed together, the rest as in the routine above.
    std::array<double, 2> h{};
    GammaSeries(a1, a2, x, h[0], h[1]);
    const std::array<double, 2> a = {a1, a2}, f = {f1, f2};
    for (std::size_t k = 0; k < 2; ++k) {
        status[k] = 0;
        double ga = 0.0;
        int32_t gs = 0;
        KBGAMS(a[k], ga, gs);
        if (gs != 0) {
            status[k] = gs + 5;
            continue;
        }
        result[k] = ga - h[k] * x * std::exp(-f[k]) / a[k];
    }
}

bool QuadraturePowerPair(double a1, double a2) {
    return a1 > 0.0 && a2 > 0.0 && std::fabs(a1 - 1.0) <= 18.0 && std::fabs(a2 - 1.0) <= 18.0 && PowerForm(a1) &&
           PowerForm(a2);
}

namespace {

// Eight arguments side by side: the sums of the lanes are independent, each in the order of its
// own call.
constexpr std::size_t kGammaLanes = 8;

typedef double GammaLanes __attribute__((vector_size(32)));
constexpr std::size_t kGammaVectors = kGammaLanes / 4;

[[gnu::always_inline]] inline void QuadraturePairsKernel(double a1, double a2, const double* x, double* result1,
                                                         double* result2) {
    constexpr std::size_t Q = kGammaVectors;
    const auto& t = LaguerreNodes();
    const bool roots = std::fabs(a1 - 1.0) != std::floor(std::fabs(a1 - 1.0)) ||
                       std::fabs(a2 - 1.0) != std::floor(std::fabs(a2 - 1.0));
    GammaLanes xs[Q], u[20 * Q], r[20 * Q];
    for (std::size_t q = 0; q < Q; ++q) std::memcpy(&xs[q], x + 4 * q, sizeof(GammaLanes));
    for (std::size_t i = 0; i < 20; ++i)
        for (std::size_t q = 0; q < Q; ++q) u[i * Q + q] = xs[q] + t[i];
    if (roots)
        for (std::size_t i = 0; i < 20 * Q; ++i)
            for (int l = 0; l < 4; ++l) r[i][l] = __builtin_sqrt(u[i][l]);
    GammaLanes s1[Q], s2[Q];
    PowerSums<GammaLanes, Q>(a1 - 1.0, u, r, s1);
    PowerSums<GammaLanes, Q>(a2 - 1.0, u, r, s2);
    std::memcpy(result1, s1, sizeof s1);
    std::memcpy(result2, s2, sizeof s2);
}

using QuadraturePairsRoutine = void (*)(double, double, const double*, double*, double*);

void QuadraturePairsPortable(double a1, double a2, const double* x, double* result1, double* result2) {
    QuadraturePairsKernel(a1, a2, x, result1, result2);
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx")]] void QuadraturePairsAvx(double a1, double a2, const double* x, double* result1,
                                               double* result2) {
    QuadraturePairsKernel(a1, a2, x, result1, result2);
}
#endif

QuadraturePairsRoutine ChooseQuadraturePairs() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx")) return QuadraturePairsAvx;
#endif
    return QuadraturePairsPortable;
}

}  // namespace

void KBGAMIQuadraturePairs(double a1, double a2, std::span<const double> x, std::span<double> result1,
                           std::span<double> result2) {
    static const QuadraturePairsRoutine pairs = ChooseQuadraturePairs();
    const std::size_t count = std::min({x.size(), result1.size(), result2.size()});
    for (std::size_t at = 0; at < count; at += kGammaLanes) {
        const std::size_t lanes = std::min(kGammaLanes, count - at);
        std::array<double, kGammaLanes> xs{}, s1{}, s2{};
        for (std::size_t l = 0; l < kGammaLanes; ++l) xs[l] = x[at + (l < lanes ? l : 0)];
        pairs(a1, a2, xs.data(), s1.data(), s2.data());
        for (std::size_t l = 0; l < lanes; ++l) {
            const double decay = std::exp(-xs[l]);
            result1[at + l] = decay * s1[l];
            result2[at + l] = decay * s2[l];
        }
    }
}

}  // namespace kalbro::fatigue
