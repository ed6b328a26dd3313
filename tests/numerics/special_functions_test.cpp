// Gamma family, Chebyshev series and the error report.  References: the NIST
// Digital Library of Mathematical Functions (DLMF) and closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "numerics/numerical_library.h"
#include "numerics/numerical_messages.h"
#include "common/program_end.h"
#include "support/messages/program_start.h"
#include "support/unit_io.h"

namespace kf = kalbro::numerics;
using kalbro::testing_support::RunToProgramEnd;

namespace {

// Gamma(0.5). The half-integer references below are rational multiples of it, such as Gamma(-0.5)
// = -2 sqrt(pi).
const double kSqrtPi = std::sqrt(3.14159265358979323846);

// The bound scales with |want|, so tol is a relative error: a want of 6 with tol 1e-14 allows a
// difference of 6e-14. A want of zero would demand an exact match, and a NaN in got fails because
// the comparison is then false.
void expect_rel(double got, double want, double tol, const std::string& what) {
    EXPECT_LE(std::fabs(got - want), tol * std::fabs(want)) << what << ": " << got << " vs " << want;
}

TEST(SpecialFunctions, GammaOfIntegersAcrossTheSeriesAndStirlingBranches) {
    // Gamma(n) = (n - 1)!, kept as a running product: n = 4 has multiplied 1, 2 and 3 and expects
    // 6. The products stay exact in double up to 19!, whose many factors of two make up for its
    // size, so the reference adds no rounding error of its own.
    double factorial = 1.0;
    for (int n = 1; n <= 20; ++n) {
        // For n = 1 the factor would be 0 and would turn every later product into 0.
        if (n > 1) factorial *= (n - 1);
        expect_rel(kf::DGAMMA(n), factorial, 1e-14, "Gamma(" + std::to_string(n) + ")");
    }
}

TEST(SpecialFunctions, GammaReferenceValues) {
    struct Row {
        double x, value;
    };
    // The negative arguments follow from Gamma(x) = Gamma(x + 1) / x, so Gamma(-0.5) = Gamma(0.5)
    // / -0.5. Eleven such steps lead from 0.5 down to -10.5, which gives the power (-2)^11 = -2048
    // over the product of the odd numbers up to 21.
    const std::vector<Row> rows = {
        {0.5, kSqrtPi},
        {4.0 / 3.0, 0.8929795115692492},
        {1.25, 0.9064024770554771},
        {1.2, 0.9181687423997606},
        {1.0 / 3.0, 2.678938534707748},
        {0.75, 1.225416702465178},
        {-0.5, -2.0 * kSqrtPi},
        {-10.5, -kSqrtPi * 2048.0 / 13749310575.0},  // sqrt(pi) (-2)^11 / 21!!
    };
    for (const auto& r : rows) expect_rel(kf::DGAMMA(r.x), r.value, 1e-14, std::to_string(r.x));
    // Stirling branch: exp of a large argument carries its rounding.
    expect_rel(kf::DGAMMA(25.5), std::tgamma(25.5), 1e-13, "Gamma(25.5)");
}

TEST(SpecialFunctions, LogGammaWithSign) {
    double value = 0.0, sign = 0.0;
    // Gamma(-2.5) = -8 sqrt(pi) / 15, about -0.9453: the sign comes back as -1 and the value is
    // the logarithm of the magnitude, about -0.0562.
    kf::DLGSGN(-2.5, value, sign);
    expect_rel(value, -0.05624371649767405, 1e-14, "ln|Gamma(-2.5)|");
    EXPECT_EQ(sign, -1.0);
    // The same two variables are passed again, so the -1 left by the call above has to be
    // overwritten.
    kf::DLGSGN(-1.5, value, sign);
    EXPECT_EQ(sign, 1.0);  // Gamma(-1.5) = 4 sqrt(pi) / 3 > 0
    expect_rel(value, std::log(4.0 * kSqrtPi / 3.0), 1e-14, "ln Gamma(-1.5)");
    expect_rel(kf::DLNGAM(30.0), std::lgamma(30.0), 1e-14, "ln Gamma(30)");
    // Gamma(-12.5) is negative. std::lgamma returns the logarithm of the absolute value, so this
    // compares magnitudes and says nothing about the sign.
    expect_rel(kf::DLNGAM(-12.5), std::lgamma(-12.5), 1e-13, "ln|Gamma(-12.5)|");
}

TEST(SpecialFunctions, IncompleteGammaOnePointPerBranch) {
    const double e = std::exp(1.0);
    struct Row {
        double a, x, value;
        // Streamed into the failure message to name the row; it takes no part in the call, which
        // gets a and x alone.
        const char* branch;
    };
    // Closed forms are used where they exist. Gamma(5, 2) = 4! e^-2 (1 + 2 + 2 + 4/3 + 2/3) = 168
    // e^-2, and the a = -1/2 row follows from Gamma(1/2, x) = -1/2 Gamma(-1/2, x) + x^(-1/2) e^-x
    // at x = 1. The rows for a = -2 and a = -2.0001 differ by about 3.6e-5 of their value, so
    // rounding a to the nearest integer would fail the second one.
    const std::vector<Row> rows = {
        {5.0, 2.0, 168.0 / (e * e), "x >= 1, a >= x (Tricomi)"},
        {2.5, 5.0, 0.1000132513171574, "x >= 1, a < x (continued fraction)"},
        {2.5, 0.1, 1.328162408097636, "x < 1 (Taylor)"},
        {0.5, 1.0, kSqrtPi * std::erfc(1.0), "a = 1/2"},
        {-0.5, 1.0, 2.0 * (1.0 / e - kSqrtPi * std::erfc(1.0)), "a = -1/2"},
        {0.0, 0.5, 0.5597735947761608, "a = 0: E1"},
        {-2.0, 0.5, 0.8864174571007138, "negative integer a"},
        {-2.0001, 0.5, 0.8864493296139330, "near a negative integer"},
        {3.0, 0.0, 2.0, "x = 0 gives Gamma(a)"},
    };
    for (const auto& r : rows) {
        const double got = kf::DGAMIC(r.a, r.x);
        EXPECT_NEAR(got, r.value, 1e-12 * std::fabs(r.value)) << r.branch;
    }
}

TEST(SpecialFunctions, LowerIncompleteGammaHoldsItsDigitsForSmallArguments) {
    // gamma(2, x) = 1 - e^-x (1 + x) and gamma(1.25, x) by its series against x^a / a ...; the
    // difference Gamma(a) - Gamma(a, x) keeps no digit of these below x = 1e-8.
    struct Case {
        double a, x, expected;
        // Relative, as the check divides by the expected value. The row that expects 0 is compared
        // exactly and does not use it.
        double tolerance;
    };
    // The first three terms of the expansion of 1 - e^-x (1 + x). The next one is -x^5 / 30, which
    // at x = 1e-4 is about 7e-14 of the leading term and so stays inside the 1e-12 allowed.
    auto series2 = [](double x) { return x * x / 2.0 - x * x * x / 3.0 + x * x * x * x / 8.0; };
    const Case cases[] = {
        {2.0, 1e-9, series2(1e-9), 1e-12},
        {2.0, 1e-4, series2(1e-4), 1e-12},
        {2.0, 0.5, 1.0 - std::exp(-0.5) * 1.5, 1e-14},
        {2.0, 3.0, 1.0 - std::exp(-3.0) * 4.0, 1e-14},  // beyond a + 1: the difference
        {1.25, 1e-10, std::pow(1e-10, 1.25) / 1.25 * (1.0 - 1.25 / 2.25 * 1e-10), 1e-12},
        {3.5, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const double got = kf::LowerIncompleteGamma(c.a, c.x);
        // Zero needs its own check because the ratio below would be 0 / 0. The ratio matters for
        // the tiny rows: gamma(2, 1e-9) is about 5e-19, and an absolute tolerance of 1e-12 would
        // accept any result near zero.
        if (c.expected == 0.0)
            EXPECT_EQ(got, 0.0);
        else
            EXPECT_NEAR(got / c.expected, 1.0, c.tolerance) << c.a << " " << c.x;
    }
    // Where the difference does not cancel both forms agree.
    for (double x : {0.8, 1.9, 2.1})
        EXPECT_NEAR(kf::LowerIncompleteGamma(1.5, x), kf::DGAMMA(1.5) - kf::DGAMIC(1.5, x), 1e-14) << x;
}

TEST(SpecialFunctions, ChebyshevSeriesSelfCheck) {
    // Leading terms as published with the series.
    const auto g = kf::GammaSeries();
    const auto s = kf::StirlingRemainderSeries();
    // Fatal, as the first entries of both tables are read by index right after.
    ASSERT_EQ(g.size(), 42u);
    ASSERT_EQ(s.size(), 15u);
    EXPECT_EQ(g[0], 0.00857119559098933);
    EXPECT_EQ(g[1], 0.004415381324841007);
    EXPECT_EQ(g[2], 0.05685043681599363);
    EXPECT_EQ(s[0], 0.16663894804518634);
    EXPECT_EQ(s[1], -1.384948176067564e-05);
    EXPECT_EQ(s[2], 9.81082564692473e-09);
    // Every coefficient is the Chebyshev projection of its function, recomputed
    // in long double by Gauss-Chebyshev quadrature (first coefficient = twice
    // the mean because the evaluation halves it).
    const int nodes = 64;
    const long double pi = 3.141592653589793238462643383279502884L;
    // With t = cos(th) the polynomial T_k(t) is cos(k th), so coefficient k is 2/64 times the sum
    // of f cos(k th) over the nodes. Sixty-four nodes mix term 128 - k into term k, which for the
    // 42 terms here means term 87 or higher.
    for (std::size_t k = 0; k < g.size(); ++k) {
        long double sum = 0.0L;
        for (int j = 0; j < nodes; ++j) {
            const long double th = pi * (j + 0.5L) / nodes;
            const long double t = std::cos(th);
            // The argument runs from 1 to 2 as t runs from -1 to 1. The 0.9375 taken off changes
            // coefficient 0 alone, because the cosines of the other terms sum to zero over the
            // nodes: g[0] = 0.00857 is twice the mean of Gamma less 0.9375, so that mean is about
            // 0.94179.
            sum += (std::tgamma(1.0L + (t + 1.0L) / 2.0L) - 0.9375L) * std::cos(k * th);
        }
        EXPECT_NEAR(static_cast<double>(2.0L * sum / nodes), g[k], 1e-16) << "Gamma term " << k;
    }
    // x times the Stirling remainder from the Bernoulli series
    // sum B_2k / (2k (2k - 1)) x^(-2(k - 1)).
    const long double bern[] = {1.0L / 6,       -1.0L / 30,           1.0L / 42,       -1.0L / 30,
                                5.0L / 66,      -691.0L / 2730,       7.0L / 6,        -3617.0L / 510,
                                43867.0L / 798, -174611.0L / 330,     854513.0L / 138, -236364091.0L / 2730,
                                8553103.0L / 6, -23749461029.0L / 870};
    for (std::size_t k = 0; k < s.size(); ++k) {
        long double sum = 0.0L;
        for (int j = 0; j < nodes; ++j) {
            const long double th = pi * (j + 0.5L) / nodes;
            // Maps t from -1 to 1 onto u from 0 to 1, that is x from infinity down to 10.
            const long double u = (std::cos(th) + 1.0L) / 2.0L;  // (10/x)^2
            long double f = 0.0L, pw = 1.0L;
            // Fourteen terms are ample for x of 10 and up: at x = 10 the last one is about
            // 3.6e-22, far below the 1e-16 compared.
            for (int b = 0; b < 14; ++b) {
                const long double twok = 2.0L * (b + 1);
                f += bern[b] / (twok * (twok - 1.0L)) * pw;
                // u / 100 is x^-2, so pw holds x^(-2b). The sum starts with 1/6 / (2 * 1) = 1/12
                // and goes on with -1/360 x^-2; twice 1/12 is close to s[0] = 0.16664.
                pw *= u / 100.0L;
            }
            sum += f * std::cos(k * th);
        }
        EXPECT_NEAR(static_cast<double>(2.0L * sum / nodes), s[k], 1e-16) << "Stirling term " << k;
    }
}

TEST(SpecialFunctions, ChebyshevEvaluationAcceptsSlightlyOutside) {
    // The first coefficient is halved in the evaluation, so 2.0 contributes 1. At 1.1 the sum is 1
    // + 1.1 + 0.71 = 2.81 and at -1.1 it is 0.61, since T1 changes sign and T2 does not.
    const double cs[3] = {2.0, 1.0, 0.5};  // 1 + T1 + 0.5 T2
    EXPECT_NEAR(kf::DCSEVL(1.1, cs, 3), 1.0 + 1.1 + 0.5 * (2 * 1.21 - 1), 1e-15);
    EXPECT_NEAR(kf::DCSEVL(-1.1, cs, 3), 1.0 - 1.1 + 0.5 * (2 * 1.21 - 1), 1e-15);
}

TEST(SpecialFunctions, MessageTableSelfCheck) {
    ASSERT_EQ(kf::kNumericalMessages.size(), 31u);
    const std::vector<std::string> names = {"DGAMMA", "DGAMIC", "D9LGMC", "DCSEVL", "INITDS", "D9GAML",
                                            "D9LGIC", "DLNGAM", "D9LGIT", "D9GMIT", "D9GMIC"};
    for (const auto& m : kf::kNumericalMessages) {
        // 72 is the width of the message field that report() builds; a longer text would not fit
        // it.
        EXPECT_LE(m.text.size(), 72u) << m.text;
        // Fatal, because the checks below read up to index 8.
        ASSERT_GE(m.text.size(), 9u);
        const std::string head(m.text.substr(0, 6));
        EXPECT_NE(std::find(names.begin(), names.end(), head), names.end()) << m.text;
        // Six characters of routine name, exactly two blanks, then the text: in "DGAMMA  X IS 0"
        // the X stands at index 8.
        EXPECT_EQ(m.text.substr(6, 2), "  ") << m.text;
        EXPECT_NE(m.text[8], ' ') << m.text;
        EXPECT_TRUE(m.option == 1 || m.option == 2) << m.text;
        EXPECT_GE(m.number, 1);
    }
}

// One statement that must end the program, with the complete standard output it has to leave
// behind.
struct EndCase {
    const char* name;
    std::function<void()> statement;
    std::string expected;
};

// Builds the two-line report. The number fills four columns, "   4" or "  12", which holds for one
// and two digits; the message is padded with blanks to 72 characters, and a longer one would be
// cut there.
std::string report(int number, const std::string& text) {
    std::string msg = text;
    msg.resize(72, ' ');
    return " ERROR " + std::string(number < 10 ? "   " : "  ") + std::to_string(number) + " IN \n+" +
           std::string(14, ' ') + msg + "\n";
}

TEST(SpecialFunctions, FailuresEndTheProgramWithStatusOne) {
    // The last two cases misuse SETERR itself. A bad option prints error 4 of SETERR and then the
    // caller's message with its number 5, while an empty message prints error 1 alone and the
    // caller's number does not appear.
    const std::vector<EndCase> cases = {
        {"Gamma(0)", [] { (void)kf::DGAMMA(0.0); }, report(4, "DGAMMA  X IS 0")},
        {"Gamma(-2)", [] { (void)kf::DGAMMA(-2.0); }, report(4, "DGAMMA  X IS A NEGATIVE INTEGER")},
        {"Gamma(1, -1)", [] { (void)kf::DGAMIC(1.0, -1.0); }, report(2, "DGAMIC  X IS NEGATIVE")},
        {"Gamma(0, 0)", [] { (void)kf::DGAMIC(0.0, 0.0); },
         report(3, "DGAMIC  X = 0 AND A LE 0 SO DGAMIC IS UNDEFINED")},
        {"Gamma(200)", [] { (void)kf::DGAMMA(200.0); }, report(3, "DGAMMA  X SO BIG GAMMA OVERFLOWS")},
        {"bad option", [] { kf::SETERR("DGAMMA  TEST", 12, 5, 3); },
         "ERROR    4 IN SETERR - BAD VALUE FOR IOPT\n\n THE CURRENT ERROR MESSAGE FOLLOWS\n\n" +
             report(5, "DGAMMA  TEST")},
        {"empty message", [] { kf::SETERR("", 0, 5, 2); }, "ERROR    1 IN SETERR - MESSAGE LENGTH NOT POSITIVE.\n"},
    };
    for (const auto& c : cases) {
        const auto end = RunToProgramEnd(c.statement);
        EXPECT_EQ(end.exit_code, 1) << c.name;
        // The whole output is compared, so a missing or an additional line fails as well.
        EXPECT_EQ(end.stdout_text, c.expected) << c.name;
    }
}

// In the program the standard output unit is the message log; a numerical failure must still
// tell the user why the program stops, not end with status 1 and nothing on the screen.
TEST(SpecialFunctions, AFailureIsShownWhileTheOutputUnitIsTheMessageLog) {
    // A writable array, because mkdtemp replaces the six X in place with the name it made.
    char dir[] = "/tmp/kalbro_numlog_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string expected = report(3, "DGAMIC  X = 0 AND A LE 0 SO DGAMIC IS UNDEFINED");
    const auto end = RunToProgramEnd([&] {
        // The log is opened by a bare name, so the folder must be current before UTOMLG runs.
        // Status 98 keeps a failed chdir apart from the expected status 1.
        if (chdir(dir) != 0) _exit(98);
        kalbro::support::UTOMLG("NUMLOG", kalbro::support::kStandardOutputUnit);
        (void)kf::DGAMIC(0.0, 0.0);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(end.stdout_text, expected);
    std::string log;
    // If the log was not written, the string stays empty and the search below fails.
    if (FILE* f = std::fopen((std::string(dir) + "/NUMLOG.MLG").c_str(), "r")) {
        char buf[4096];
        std::size_t got = 0;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, got);
        std::fclose(f);
    }
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    // The file has to go first, since rmdir removes empty folders only.
    std::remove((std::string(dir) + "/NUMLOG.MLG").c_str());
    rmdir(dir);
}

TEST(SpecialFunctions, VectorScaling) {
    std::vector<float> x = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto orig = x;
    kf::VSCALE(8, 1.0f, x, 1);
    EXPECT_EQ(x, orig);
    // Three elements at stride 2 are indices 0, 2 and 4; those in between and from 5 on keep their
    // values.
    kf::VSCALE(3, -1.0f, x, 2);
    EXPECT_EQ(x, (std::vector<float>{-1, 2, -3, 4, -5, 6, 7, 8}));
    kf::VSCALE(8, 2.5f, x, 1);
    EXPECT_EQ(x[1], 5.0f);
    kf::VSCALE(8, 0.0f, x, 1);
    // A negative element times 0 may give -0, which compares equal to 0 and passes.
    for (float v : x) EXPECT_EQ(v, 0.0f);
    std::vector<float> small = {1, 1};
    kf::VSCALE(3, 0.0f, small, 1);  // does not fit: untouched
    EXPECT_EQ(small, (std::vector<float>{1, 1}));
}

}  // namespace
