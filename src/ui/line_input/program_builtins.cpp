/*
 * Supplies programming mode with its built-in functions, its constants, the setseed procedure, the
 * power operator and the random generator. KxProgBuiltinsInstall enters them into the symbol
 * table, and the machine later calls the routines through the pointers stored there. A routine
 * reports failure through the shared error state in ProgBuiltins, not through its return value, so
 * a caller has to check that state before the next built-in overwrites it. KxProgCheckValue and
 * KxProgCheckStatus turn the state into a message. The normal-distribution routines divide by
 * rootTwoPi, which is 0 until the install has run.
 */
#include "ui/line_input/program_builtins.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <random>

#include "ui/line_input/program_machine.h"
#include "ui/line_input/program_symbols.h"

namespace kalbro::ui {

ProgBuiltinState& ProgBuiltins() {
    static ProgBuiltinState state;
    return state;
}

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Records the error state and returns infinity as a placeholder. Infinity alone is no sign of
// failure: exp(1000) also gives it with the state still Ok.
double Fail(int state) {
    ProgBuiltins().error = state;
    return kInfinity;
}

// Clears the error state for a finished result. Its argument is computed before the call, so any
// state set while computing it is overwritten; use it only where the inputs were already checked.
double Pass(double value) {
    ProgBuiltins().error = kProgBuiltinOk;
    return value;
}

// A function of one argument: the count is checked first.
template <double (*F)(double)>
double One(std::span<const double> x) {
    // The state becomes Ok before F runs, because F may itself call Fail; clearing it afterwards
    // would hide that failure.
    if (x.size() != 1) return Fail(kProgBuiltinArguments);
    ProgBuiltins().error = kProgBuiltinOk;
    return F(x[0]);
}

double Abs(double x) { return std::fabs(x); }
double Acos(double x) { return x < -1.0 || x > 1.0 ? Fail(kProgBuiltinRange) : std::acos(x); }
double Asin(double x) { return x < -1.0 || x > 1.0 ? Fail(kProgBuiltinRange) : std::asin(x); }
double Atan(double x) { return std::atan(x); }
double Cos(double x) { return std::cos(x); }
double Exp(double x) { return std::exp(x); }
// Rounds down, not towards zero, so a negative x still gives a fraction that is not negative:
// -1.25 gives -1.25 - (-2) = 0.75, while Int gives -1.
double Frac(double x) { return x - std::floor(x); }
double Gamma(double x) { return KxProgGamma(x); }
double Int(double x) { return std::trunc(x); }
double Log(double x) { return x <= 0.0 ? Fail(kProgBuiltinRange) : std::log(x); }
double Log10(double x) { return x <= 0.0 ? Fail(kProgBuiltinRange) : std::log10(x); }
double Sin(double x) { return std::sin(x); }
double Sqrt(double x) { return x < 0.0 ? Fail(kProgBuiltinRange) : std::sqrt(x); }
double Tan(double x) { return std::tan(x); }
double StdNormDens(double x) { return std::exp(-x * x / 2.0) / ProgBuiltins().rootTwoPi; }
double StdNormDist(double x) { return KxProgStdNormDist(x); }
double StdNormInv(double p) { return KxProgStdNormInv(p); }

double Irnd(double x) {
    const double n = std::trunc(x);
    if (!(n >= 1.0)) return -1.0;
    return std::floor(KxProgRandom() * n) + 1.0;
}

double Ingamma(std::span<const double> x) {
    if (x.size() != 2) return Fail(kProgBuiltinArguments);
    return KxProgIncompleteGamma(x[0], x[1]);
}

double Max(std::span<const double> x) {
    if (x.empty()) return Fail(kProgBuiltinArguments);
    double m = x[0];
    for (double v : x.subspan(1))
        if (v > m) m = v;
    return Pass(m);
}

double Min(std::span<const double> x) {
    if (x.empty()) return Fail(kProgBuiltinArguments);
    double m = x[0];
    for (double v : x.subspan(1))
        if (v < m) m = v;
    return Pass(m);
}

double Mod(std::span<const double> x) {
    if (x.size() != 2) return Fail(kProgBuiltinArguments);
    if (x[1] == 0.0) return Fail(kProgBuiltinRange);
    // Truncation makes the result take the sign of the first argument: mod(-7, 3) is -7 - 3 * (-2)
    // = -1.
    return Pass(x[0] - x[1] * std::trunc(x[0] / x[1]));
}

double NormalDens(std::span<const double> x) {
    if (x.size() != 3) return Fail(kProgBuiltinArguments);
    // Written as a negated comparison so that a NaN deviation is refused along with zero and
    // negative ones.
    if (!(x[2] > 0.0)) return Fail(kProgBuiltinRange);
    const double z = (x[0] - x[1]) / x[2];
    return Pass(std::exp(-z * z / 2.0) / ProgBuiltins().rootTwoPi / x[2]);
}

double NormalDist(std::span<const double> x) {
    if (x.size() != 3) return Fail(kProgBuiltinArguments);
    if (!(x[2] > 0.0)) return Fail(kProgBuiltinRange);
    // The state is set here and not through Pass, since KxProgStdNormDist sets it to Ok itself and
    // has no failing path.
    ProgBuiltins().error = kProgBuiltinOk;
    return KxProgStdNormDist((x[0] - x[1]) / x[2]);
}

double NormalInv(std::span<const double> x) {
    if (x.size() != 3) return Fail(kProgBuiltinArguments);
    // Both the deviation and the probability are checked first, so KxProgStdNormInv cannot fail
    // below and Pass hides nothing. Probabilities of exactly 0 and 1 are refused because their
    // fractiles are infinite.
    if (!(x[2] > 0.0) || !(x[0] > 0.0 && x[0] < 1.0)) return Fail(kProgBuiltinRange);
    const double z = KxProgStdNormInv(x[0]);
    return Pass(x[1] + x[2] * z);
}

double Rand(std::span<const double> x) {
    if (!x.empty()) return Fail(kProgBuiltinArguments);
    return Pass(KxProgRandom());
}

// Unlike the functions, a procedure returns its error state as well as storing it; the machine
// checks the returned one.
int SetSeed(std::span<const double> x) {
    if (x.size() != 1) {
        ProgBuiltins().error = kProgBuiltinArguments;
        return kProgBuiltinArguments;
    }
    // A seed beyond the 32 bits is taken modulo 2**32; one that is no number cannot seed.
    if (!std::isfinite(x[0])) {
        ProgBuiltins().error = kProgBuiltinRange;
        return kProgBuiltinRange;
    }
    const double wrapped = std::fmod(std::trunc(x[0]), 4294967296.0);
    // The cast goes through a signed 64-bit integer because converting a negative double straight
    // to an unsigned type is undefined. A seed of -1 becomes 4294967295, and 4294967297 becomes 1.
    // A multiple of 2**32 becomes 0, which makes KxProgSeed use the clock.
    const auto seed = static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
    KxProgSeed(seed);
    ProgBuiltins().error = kProgBuiltinOk;
    return kProgBuiltinOk;
}

// One row of the install table: the name used in programs, the help text and the routine that gets
// the argument list.
struct Function {
    const char* name;
    const char* description;
    ProgFunction routine;
};

// Adding a row here is enough to make a function known, since the install walks the whole table.
// Plain one-argument functions are wrapped in One, which gives them the span signature and the
// count check; the others check their own count.
constexpr Function kFunctions[] = {
    {"abs", "abs(x) : absolute value of x", One<Abs>},
    {"acos", "acos(x) : arccosinus function for x in [-1,1], returning radians", One<Acos>},
    {"asin", "asin(x) : arcsinus function for x in [-1,1], returning radians", One<Asin>},
    {"atan", "atan(x) : arctangens function, returning radians", One<Atan>},
    {"cos", "cos(x) : cosinus function at x radians", One<Cos>},
    {"exp", "exp(x) : exponential function (or use e^x)", One<Exp>},
    {"frac", "frac(x) : decimal fraction", One<Frac>},
    {"gamma", "gamma(x) : Gamma function", One<Gamma>},
    {"ingamma", "ingamma(a,x) : Complem. incomplete gamma fct.. gamma(a) = ingamma(a,0)", Ingamma},
    {"int", "int(x) : integer part", One<Int>},
    {"irnd", "irnd(x) : random integer from 1 to (integer) x", One<Irnd>},
    {"log", "log(x) : natural logarithm", One<Log>},
    {"log10", "log10(x) : logarithm with base 10", One<Log10>},
    {"max", "max(x1,x2,...) : the maximum of one or more values", Max},
    {"min", "min(x1,x2,...) : the minimum of one or more values", Min},
    {"mod", "mod(x1,x2) : x1 modulus x2 = x1 - int(x1/x2) * x2", Mod},
    {"normaldens", "normaldens(x,mean,stdv) : Density function for Normal distribution", NormalDens},
    {"normaldist", "normaldist(x,mean,stdv) : Distribution function for Normal distribution", NormalDist},
    {"normalinv", "normalinv(prob,mean,stdv) : Fractile in normal distribution", NormalInv},
    {"rand", "rand() : random number between 0 and 1", Rand},
    {"sin", "sin(x) : sinus function at x radians", One<Sin>},
    {"stdnormdens", "stdnormdens(x) : Standard normal density function", One<StdNormDens>},
    {"stdnormdist", "stdnormdist(x) : Standard normal distribution function", One<StdNormDist>},
    {"stdnorminv", "stdnorminv(prob) : Fractile in standard normal distribution", One<StdNormInv>},
    {"sqrt", "sqrt(x) : square root", One<Sqrt>},
    {"tan", "tan(x) : tangens function at x radians", One<Tan>},
};

// gamma(1 + t) on [0, 1] as a polynomial of degree 8 in t.
constexpr double kGammaPolynomial[] = {1.0,          -0.577191652, 0.988205891,  -0.897056937, 0.918206857,
                                       -0.756704078, 0.482199394,  -0.193527818, 0.035868343};

}  // namespace

// Brings x into [1, 2], evaluates the polynomial there and scales back. For 3.5 the loop collects
// 2.5 * 1.5 = 3.75 and leaves x = 1.5, so the result is 3.75 * gamma(1.5), about 3.323. For 0.5 it
// computes gamma(1.5) / 0.5, about 1.772. At 0 the divisor is 0, the value becomes infinite and
// the state is NoResult.
double KxProgGamma(double x) {
    ProgBuiltins().error = kProgBuiltinOk;
    if (x < 0.0) return Fail(kProgBuiltinRange);
    // gamma(x) = gamma(x + 1) / x below 1 and (x - 1) gamma(x - 1) above 2, unrolled: a large x
    // ends when the product overflows.
    double divisor = 1.0;
    double factor = 1.0;
    if (x < 1.0) {
        divisor = x;
        x += 1.0;
    }
    while (x > 2.0 && std::isfinite(factor)) {
        x -= 1.0;
        factor *= x;
    }
    const double t = x - 1.0;
    double p = 0.0;
    // Horner's scheme from the highest coefficient down; the array must keep its nine entries in
    // rising order of power.
    for (int k = 8; k >= 0; --k) p = p * t + kGammaPolynomial[k];
    const double value = p * factor / divisor;
    if (std::isinf(value) || !std::isfinite(factor)) return Fail(kProgBuiltinNoResult);
    return value;
}

// Evaluates a continued fraction by its recurrence for numerator A and denominator B, then
// multiplies by x**a * exp(-x). With a = 1 and x = 2 the first two rounds both give f = 0.5, so it
// returns 2 * exp(-2) * 0.5, about 0.135, which is exp(-2) as expected.
double KxProgIncompleteGamma(double a, double x) {
    ProgBuiltins().error = kProgBuiltinOk;
    if (a < 0.0) return Fail(kProgBuiltinRange);
    // For x practically 0 the integral is the complete gamma function, and the fraction, whose
    // first value is 1 / x, is of no use there.
    if (std::fabs(x) < 1e-100) return KxProgGamma(a);
    const double e = std::exp(-x);
    const double p = std::pow(x, a);
    if (std::isinf(e) || std::isinf(p)) return Fail(kProgBuiltinNoResult);
    double a2 = 1.0, a1 = 0.0;  // A(i-2), A(i-1)
    double b2 = 0.0, b1 = 1.0;
    double previous = 0.0;
    for (int i = 1; i <= 100; ++i) {
        double alpha = 1.0;
        // The coefficients alternate: odd rounds from 3 on use 1, 2, 3 and so on with beta = x,
        // even rounds use 1 - a, 2 - a and so on with beta = 1. Round 1 keeps alpha = 1.
        if (i >= 3 && i % 2 == 1) alpha = (i - 1) / 2.0;
        if (i % 2 == 0) alpha = i / 2.0 - a;
        const double beta = i % 2 == 1 ? x : 1.0;
        const double ai = beta * a1 + alpha * a2;
        const double bi = beta * b1 + alpha * b2;
        if (bi == 0.0 || std::isinf(ai) || std::isinf(bi)) return Fail(kProgBuiltinNoResult);
        const double f = ai / bi;
        // The change is relative to f, except when f is 0 and a division is impossible. Without
        // convergence to 1e-8 within 100 rounds the state becomes NoResult.
        const double change = f != 0.0 ? std::fabs((f - previous) / f) : std::fabs(f - previous);
        if (!(change > 1e-8)) return p * e * f;
        previous = f;
        a2 = a1;
        a1 = ai;
        b2 = b1;
        b1 = bi;
    }
    return Fail(kProgBuiltinNoResult);
}

// Approximates the upper tail q for the absolute value of x by a polynomial in t and uses symmetry
// for the sign: at 1.96 q is about 0.025, so the result is 0.975, and at -1.96 it is 0.025. Zero
// is answered directly to give exactly 0.5.
double KxProgStdNormDist(double x) {
    ProgBuiltins().error = kProgBuiltinOk;
    if (x == 0.0) return 0.5;
    const double t = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
    const double d = std::exp(-x * x / 2.0) / ProgBuiltins().rootTwoPi;
    const double q =
        d * t * (0.31938153 + t * (-0.356563782 + t * (1.781477937 + t * (-1.821255978 + t * 1.330274429))));
    return x < 0.0 ? q : 1.0 - q;
}

double KxProgStdNormInv(double p) {
    ProgBuiltins().error = kProgBuiltinOk;
    if (!(p > 0.0 && p < 1.0)) return Fail(kProgBuiltinRange);
    if (p == 0.5) return 0.0;
    // The approximation holds for the smaller tail, so p above 0.5 is mirrored and the sign is
    // restored at the end. For p = 0.025, t is about 2.716 and z about 1.96, so the result is
    // -1.96; p = 0.975 gives +1.96.
    const double q = p < 0.5 ? p : 1.0 - p;
    const double t = std::sqrt(-2.0 * std::log(q));
    const double z = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                             (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    return p < 0.5 ? -z : z;
}

void KxProgSeed(std::uint32_t seed) {
    if (seed == 0) seed = static_cast<std::uint32_t>(std::time(nullptr));
    // The seed is spread over the three words by one fixed generator, the same on every machine.
    std::minstd_rand0 spread(seed);
    ProgBuiltinState& s = ProgBuiltins();
    s.s0 = static_cast<std::uint32_t>(spread());
    s.s1 = static_cast<std::uint32_t>(spread());
    s.s2 = static_cast<std::uint32_t>(spread());
}

// Steps two generators and combines them by exclusive or: s2 is a linear congruential one modulo
// 2**32, while s0 and s1 hold the last two words of an additive one. The error state is not
// touched.
double KxProgRandom() {
    ProgBuiltinState& s = ProgBuiltins();
    constexpr std::uint64_t m = 1u << 30;
    s.s2 = static_cast<std::uint32_t>((129ull * s.s2 + 907633385ull) & 0xFFFFFFFFull);
    // The words are added in two parts, the low 30 bits and the 2 bits above them, so that
    // overflow can be handled separately for each.
    std::uint64_t low = (s.s0 % m) + (s.s1 % m);
    std::uint64_t high = (s.s0 / m) + (s.s1 / m);
    if (low >= m) {
        low += s.s1 % m;
        high += s.s1 / m;
    }
    // Four units of the high part are 2**32, which equals 99 modulo 2**32 - 99; that is why taking
    // 4 from high adds 99 to low.
    if (high >= 4) {
        high -= 4;
        low += 99;
    }
    if (low >= m) {
        high += 1;
        low -= m;
    }
    if (high >= 4) {
        high -= 4;
        low += 99;
    }
    const std::uint32_t oldS1 = s.s1;
    s.s1 = static_cast<std::uint32_t>((high * m + low) & 0xFFFFFFFFull);
    s.s0 = oldS1;
    // Dividing a 32-bit word by 2**32 keeps the result below 1, which Irnd relies on to stay
    // within its upper limit.
    return static_cast<double>(s.s2 ^ s.s1) * 0x1p-32;
}

double KxProgPower(double base, double exponent) {
    ProgBuiltins().error = kProgBuiltinOk;
    if (base < 0.0) {
        // A negative base has a real power only for a whole exponent. The sign follows its parity:
        // (-2) ** 3 is -8 and (-2) ** 2 is 4. The comparison with 0.0 also covers negative odd
        // exponents, where fmod gives -1.
        if (std::trunc(exponent) != exponent) return Fail(kProgBuiltinRange);
        const double magnitude = std::pow(-base, exponent);
        return std::fmod(exponent, 2.0) != 0.0 ? -magnitude : magnitude;
    }
    if (base == 0.0 && exponent == 0.0) return 1.0;
    return std::pow(base, exponent);
}

int KxProgCheckStatus(int status, const std::string& name) {
    switch (status) {
        case kProgBuiltinOk:
            return 1;
        case kProgBuiltinArguments:
            KxProgError("Illegal number of arguments: ", name);
            return 0;
        case kProgBuiltinRange:
            KxProgError("Illegal argument value:", name);
            return 0;
        // Takes NoResult and also any other nonzero code a procedure might return.
        default:
            KxProgError("Cannot calculate function:", name);
            return 0;
    }
}

// The value is ignored on purpose, as only the state tells failure from a genuine infinity. Call
// it directly after the built-in.
int KxProgCheckValue(double /*value*/, const std::string& name) {
    return KxProgCheckStatus(ProgBuiltins().error, name);
}

void KxProgBuiltinsInstall() {
    ProgBuiltinState& s = ProgBuiltins();
    // These two are the first and the last names installed, so finding both means an earlier call
    // got through the whole list. Returning here also keeps the generator from being seeded again.
    if (KxTtySymLookup("pi") >= 0 && KxTtySymLookup("setseed") >= 0) return;
    s.rootTwoPi = std::sqrt(2.0 * 3.141592653589793);
    KxTtySymInstall("pi", std::nullopt, kSymConstant, 3.141592653589793);
    KxTtySymInstall("e", std::nullopt, kSymConstant, 2.718281828459045);
    KxTtySymInstall("deg", std::string("Radians*deg = Degrees"), kSymConstant, 57.29577951308232);
    KxTtySymInstall("goldr", std::string("Golden ratio"), kSymConstant, 1.618033988749895);
    for (const Function& f : kFunctions)
        KxTtySymInstall(f.name, std::string(f.description), kSymFunction, 0.0, f.routine);
    KxTtySymInstall("setseed", std::string("setseed(x) : set seed for random generator to x"), kSymProcedure, 0.0,
                    nullptr, SetSeed);
    KxProgSeed(0);
}

}  // namespace kalbro::ui
