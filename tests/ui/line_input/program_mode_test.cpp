// Programming mode of line mode: texts between dollars in, the tokens handed to the command and
// the lines shown out; the built-ins against independent values; the machine's limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/item_tree/tree_test_support.h"
#include "ui/line_input/help.h"
#include "ui/line_input/line_match.h"
#include "ui/command_loop/line_mode.h"
#include "ui/messages/messages.h"
#include "ui/line_input/program_builtins.h"
#include "ui/line_input/program_machine.h"
#include "ui/line_input/program_scanner.h"
#include "ui/line_input/program_symbols.h"

namespace kalbro::ui {
namespace {

struct Shown {
    int code;
    std::string text;
};

// Capture has no state of its own, so messages go to this one static list. It lives as long as the
// process, so clear it before the call under test.
std::vector<Shown>& Captured() {
    static std::vector<Shown> shown;
    return shown;
}

// The text arrives as a view and is copied, because the list is read after the call has returned.
void Capture(int code, const MsgBox&, std::string_view text) { Captured().push_back({code, std::string(text)}); }

// What a line gave: the tokens handed on (journal comments left out) and the shown texts.
struct LineResult {
    bool failed = false;
    std::vector<Token> handed;
    // Texts of all messages whose code is not kMsgError, joined in the order shown.
    std::string information;
    std::string errors;
    std::vector<int> errorCodes;
};

// Symbols, machine and messages are global state, so the fixture resets them around each test.
// Within one test they carry over from line to line, and many cases rely on that.
class ProgramMode : public ::testing::Test {
protected:
    // The table is emptied before KxTtyProgInit fills it with the built-ins, and the message hook
    // is in place by then, so anything shown during the installation is captured too.
    void SetUp() override {
        root_ = testing::FreshTree();
        KxProgSymbolsReset();
        ProgMachine() = ProgMachineState{};
        Messages().routed = true;
        Messages().display = Capture;
        KxTtyProgInit();
    }
    // The hook is taken out so that later tests in the same process do not write into Captured().
    void TearDown() override {
        Messages().display = nullptr;
        Messages().routed = false;
        KxProgSymbolsReset();
    }
    MenuItem* root_ = nullptr;
    // Runs one line from a clean queue and collects its effects. Symbols are left alone, so a
    // variable set by one call is there for the next. The input may span several physical lines,
    // as in the case continued with a backslash.
    static LineResult Line(const std::string& line) {
        Captured().clear();
        KxTokenQueueClear();
        KxTokenOsCommands().clear();
        // The failure flag is cleared before the line, so that an old failure is not counted, and
        // again after reading it, so that this one does not leak out.
        KxTokenProgramFailedClear();
        KxTtyTokenizeLine(line);
        LineResult r;
        r.failed = KxTokenProgramFailed();
        KxTokenProgramFailedClear();
        // Popping until the queue is empty also removes the journal comments, which are filtered
        // out by their kind.
        while (auto t = KxTokenQueuePop())
            if (t->kind != kTokProgram) r.handed.push_back(*t);
        for (const Shown& s : Captured()) {
            if (s.code == kMsgError) {
                r.errors += s.text;
                r.errorCodes.push_back(s.code);
            } else {
                r.information += s.text;
            }
        }
        return r;
    }
    // Joins with single blanks, so token borders are not visible: a token "b c" looks the same as
    // two tokens. No tokens give an empty string.
    static std::string Texts(const std::vector<Token>& tokens) {
        std::string all;
        for (const Token& t : tokens) all += (all.empty() ? "" : " ") + t.text;
        return all;
    }
};

// A result's kind follows from its value, not its spelling: 1.5d2 is 150 and becomes an integer
// token, while 10/4 leaves a fraction and makes the whole expression real.
TEST_F(ProgramMode, ExpressionsHandTheirValuesToTheCommand) {
    // The case with (2+x)/exp(x+1) needs x = 1: 3/exp(2) = 0.4060058497.
    ASSERT_FALSE(Line("$ x = 1 $").failed);
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string line;
        std::vector<double> values;  // the tokens of the line after the statements ran
        int kind;                    // the kind of the last token
    };
    // The order matters, as later cases change x and y. Power binds tighter than the sign, so
    // -2**2 is -4, and groups from the right, so 2**3**2 is 2**9 = 512. Dollars switch the mode on
    // and off: 7 and 8 in the sixth case are ordinary words, and a last dollar may stay unclosed.
    // 2147483648 is one above the largest 32-bit integer and so becomes real.
    const std::vector<Case> cases = {
        {"$ 3", {3}, kTokInteger},
        {"$ -2**2 $", {-4}, kTokInteger},
        {"$ 2**3**2 $", {512}, kTokInteger},
        {"$ 1.5d2 $", {150}, kTokInteger},
        {"$ 2*(3+4)-10/4 $", {11.5}, kTokReal},
        {"7 $(2+x)/exp(x+1)$ 8 $ 2.111**3", {7, 0.4060058497, 8, 9.407293631}, kTokReal},
        {"$ x = 4 x + 1 $", {5}, kTokInteger},
        {"$ y = 2 3.5 $", {3.5}, kTokReal},
        {"$ +-+3 $", {-3}, kTokInteger},
        {"$ PI/pi $", {1}, kTokInteger},
        {"$ 2147483647 $", {2147483647}, kTokInteger},
        {"$ -2147483647 $", {-2147483647}, kTokInteger},
        {"$ 2147483648 $", {2147483648.0}, kTokReal},
        {"$ 1/0 $", {inf}, kTokReal},
        {"$ 1e400*0 $", {nan}, kTokReal},
        {"$ 1 + \\\n 2 $", {3}, kTokInteger},
        {"$ max(1, 7, 3) min(4, -2) $", {7, -2}, kTokInteger},
        {"$ \"4 5\" 6 $", {4, 5, 6}, kTokInteger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LineResult r = Line(c.line);
        EXPECT_FALSE(r.failed) << r.errors;
        EXPECT_EQ(r.errors, "");
        ASSERT_EQ(r.handed.size(), c.values.size()) << Texts(r.handed);
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            // dblValue is filled for integer tokens as well, so one comparison serves both kinds.
            // NaN and infinity get branches of their own: NaN equals nothing, and a tolerance
            // scaled by infinity would accept any finite value.
            const double got = r.handed[k].dblValue;
            if (std::isnan(c.values[k]))
                EXPECT_TRUE(std::isnan(got)) << got;
            else if (std::isinf(c.values[k]))
                EXPECT_EQ(got, c.values[k]);
            else
                EXPECT_NEAR(got, c.values[k], 1e-10 * std::fabs(c.values[k]));
            EXPECT_EQ(r.handed[k].raw, r.handed[k].text);
        }
        EXPECT_EQ(r.handed.back().kind, c.kind);
        // An integer token is written with plain digits, without point or exponent: 1.5d2 is
        // handed on as "150".
        if (c.kind == kTokInteger) {
            EXPECT_EQ(r.handed.back().text, std::to_string(static_cast<long long>(c.values.back())));
        }
    }
    // Only the expression's value of several statements reaches the command; the assignment
    // before it was carried out.
    EXPECT_EQ(Texts(Line("$ y $").handed), "2");
}

TEST_F(ProgramMode, ShowAndPrintGiveTheirLines) {
    struct Case {
        std::string line;
        std::string shown;
    };
    // The first case sets x for the later ones. A question mark before a plain name describes the
    // symbol, while before an expression it prints the value, indented by four blanks. Numbers
    // show ten significant digits, so 1/3 appears as 0.3333333333.
    const std::vector<Case> cases = {
        {"$ x = log(10) $", ""},
        {"$ ? x", "  x = 2.302585093 is a variable\n"},
        {"$ ? PI", "  pi = 3.141592654 is a constant\n"},
        {"$ show pi", "  pi = 3.141592654 is a constant\n"},
        {"$ ? sqrt", "  sqrt(x) : square root\n"},
        {"$ ? setseed", "  setseed(x) : set seed for random generator to x\n"},
        {"$ ?", "  show  item    gives information on that item\n"},
        {"$ ? ?", "  show  item    gives information on that item\n"},
        {"$ ? x*2", "    4.605170186\n"},
        {"$ ? 1/3", "    0.3333333333\n"},
        {"$ ? deg", "  deg = 57.29577951 is a constant\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LineResult r = Line(c.line);
        EXPECT_FALSE(r.failed) << r.errors;
        EXPECT_EQ(r.information, c.shown);
        // What is shown goes to the messages and adds no token to the command.
        EXPECT_TRUE(r.handed.empty()) << Texts(r.handed);
    }
    // A name used before it is given a value is undefined; showing it says so.
    const LineResult undefined = Line("$ ? never_set");
    EXPECT_EQ(undefined.information, "  never_set is undefined\n");
}

TEST_F(ProgramMode, ErrorsStopTheLineWithTheirText) {
    // The 200 open parentheses must all wait on the parser's stack until the first one closes,
    // which is more than it holds.
    std::string nested(200, '(');
    nested += "1" + std::string(200, ')');
    // The two long calls reach different limits. With 600 arguments the program itself grows too
    // big while it is being built; with 100 it still fits, and the argument count of max is what
    // stops it.
    std::string max600 = "max(1";
    for (int k = 1; k < 600; ++k) max600 += ",1";
    max600 += ")";
    std::string max100 = "max(1";
    for (int k = 1; k < 100; ++k) max100 += ",1";
    max100 += ")";
    struct Case {
        std::string expression;
        std::string error;
    };
    // Texts are compared whole, so the number and order of messages count: an undefined name alone
    // gives two lines, but inside 2*nothing_here just the syntax error. In "3 sqrt(-1)" the 3 is
    // computed before the failure and is still not handed on, as the check for "A" below shows.
    const std::vector<Case> cases = {
        {"nothing_here", "syntax error\nnothing_here is undefined\n"},
        {"2*nothing_here", "syntax error\n"},
        {"pi = 3", "pi is a constant\n"},
        {"sin = 3", "sin is a builtin function\n"},
        {"setseed = 3", "setseed is a builtin procedure\n"},
        {"sin(,)", "syntax error\nIllegal argument in sin\n"},
        {"setseed(,)", "syntax error\nIllegal argument in setseed\n"},
        {"sin()", "Illegal number of arguments:  sin\n"},
        {"mod(1)", "Illegal number of arguments:  mod\n"},
        {"sqrt(-1)", "Illegal argument value: sqrt\n"},
        {"3 sqrt(-1)", "Illegal argument value: sqrt\n"},
        {"gamma(0)", "Cannot calculate function: gamma\n"},
        {"(-2)**0.5", "Illegal argument value: exponentiation\n"},
        {"normalinv(1, 0, 1)", "Illegal argument value: normalinv\n"},
        {"2 ^ 3", "syntax error\n"},
        {"1 +", "syntax error\n"},
        {"\"unclosed", "syntax error\n"},
        {nested, "yacc stack overflow\n"},
        {max600, "Program too big\n"},
        {max100, "Too many arguments in function: max\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.substr(0, 40));
        // Words stand on both sides of the statement, so the test sees what is kept and what is
        // dropped.
        const LineResult r = Line("A $ " + c.expression + " $ 7 B");
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.errors, c.error);
        for (int code : r.errorCodes) EXPECT_EQ(code, kMsgError);
        // The words before the statement stay; the rest of the line is dropped.
        EXPECT_EQ(Texts(r.handed), "A");
    }
    // A variable keeps its value after a failed statement; a new name whose assignment did not
    // run stays undefined, one whose assignment ran keeps its value.
    ASSERT_FALSE(Line("$ v = 2 $").failed);
    // The right side fails before the assignment is carried out, so v is still 2.
    EXPECT_TRUE(Line("$ v = sqrt(-1) $").failed);
    EXPECT_EQ(Texts(Line("$ v $").handed), "2");
    EXPECT_TRUE(Line("$ w = sqrt(-1) $").failed);
    EXPECT_EQ(Line("$ ? w").information, "  w is undefined\n");
    // The text ends in a syntax error, so none of it is run, not even the complete w = 5 at its
    // start.
    EXPECT_TRUE(Line("$ w = 5 u = 1 + ").failed);
    EXPECT_EQ(Line("$ ? w").information, "  w is undefined\n");
    // This text parses, so it runs from the left: w gets its 5, then sqrt(-1) stops the program
    // before u is assigned.
    EXPECT_TRUE(Line("$ w = 5 u = sqrt(-1) $").failed);
    EXPECT_EQ(Line("$ ? w").information, "  w = 5 is a variable\n");
    EXPECT_EQ(Line("$ ? u").information, "  u is undefined\n");
}

TEST_F(ProgramMode, BuiltinsGiveTheirValues) {
    struct Case {
        std::string expression;
        double value;
    };
    // Rounding differs between functions: mod cuts the quotient towards zero, -7 - (-2)*3 = -1,
    // while frac goes down to the next lower integer, -1.25 - (-2) = 0.75. irnd answers -1 when
    // its argument is below 1. Several rows use identities, such as goldr*goldr - goldr = 1, in
    // place of long constants.
    const std::vector<Case> cases = {
        {"mod(-7, 3)", -1.0},
        {"frac(-1.25)", 0.75},
        {"0**0", 1.0},
        {"(-2)**3", -8.0},
        {"(-2)**2", 4.0},
        {"normalinv(0.5, 10, 2)", 10.0},
        {"normaldist(10, 10, 2)", 0.5},
        {"irnd(0.5)", -1.0},
        {"int(-2.7)", -2.0},
        {"abs(-3)", 3.0},
        {"gamma(5)", 24.0},
        {"gamma(2)", 1.0},
        {"ingamma(2.5, 0) - gamma(2.5)", 0.0},
        {"stdnormdens(0)*sqrt(2*pi)", 1.0},
        {"normaldens(3, 3, 2)*2*sqrt(2*pi)", 1.0},
        {"log10(1000)", 3.0},
        {"goldr*goldr - goldr", 1.0},
        {"atan(1)*4/pi", 1.0},
        {"acos(-1) - pi", 0.0},
        {"asin(1)*2 - pi", 0.0},
        {"cos(0) + sin(0) + tan(0)", 1.0},
        {"e - exp(1)", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const LineResult r = Line("$ " + c.expression + " $");
        ASSERT_FALSE(r.failed) << r.errors;
        // Asserted rather than expected, because the next line reads the first token.
        ASSERT_EQ(r.handed.size(), 1u);
        EXPECT_NEAR(r.handed[0].dblValue, c.value, 1e-12);
    }
}

// The coefficient b5 of the gamma polynomial is -0.756704078: the coefficients then sum to 1, so
// that gamma(2) is 1 and gamma(5) is 24 to the last digits (with -0.756706078 gamma(5) would be
// 23.99995).
TEST_F(ProgramMode, GammaCoefficientsSumToOneSoGammaOfFiveIsTwentyFour) {
    // Compared without tolerance, so a change to the coefficients or to the order of summation can
    // show up here.
    EXPECT_EQ(KxProgGamma(1.0), 1.0);
    EXPECT_EQ(KxProgGamma(2.0), 1.0);
    EXPECT_NEAR(KxProgGamma(5.0), 24.0, 1e-12);
    // The exact value is the square root of pi. The tolerance is multiplied by it, which makes
    // 3e-7 a relative bound.
    EXPECT_NEAR(KxProgGamma(0.5), std::sqrt(3.141592653589793), 3e-7 * std::sqrt(3.141592653589793));
}

// The references come from the standard library's tgamma, erfc and exp, not from the code under
// test.
TEST_F(ProgramMode, SpecialFunctionsAgreeWithIndependentValues) {
    // The 101 steps sweep x over 1 to 2, y over 0.1 to 20.1, z over -5 to 5, p over 0.005 to 0.995
    // and xs over 0.5 to 10.5.
    for (int k = 0; k <= 100; ++k) {
        const double x = 1.0 + k / 100.0;
        EXPECT_NEAR(KxProgGamma(x) / std::tgamma(x), 1.0, 3e-7) << x;
        const double y = 0.1 + k * 0.2;
        EXPECT_NEAR(KxProgGamma(y) / std::tgamma(y), 1.0, 3e-7) << y;
        const double z = -5.0 + k / 10.0;
        // The distribution function equals erfc(-z/sqrt(2))/2. The bound is absolute, so it is
        // loose in the far lower tail, where the values themselves are tiny.
        EXPECT_NEAR(KxProgStdNormDist(z), 0.5 * std::erfc(-z / std::sqrt(2.0)), 7.5e-8) << z;
        const double p = 0.005 + k * 0.0099;
        // The normal density is at most about 0.399, so an error of 4.5e-4 in the fractile moves
        // the probability by less than 4.5e-4 * 0.4 = 1.8e-4.
        const double q = KxProgStdNormInv(p);
        // The fractile's error bound is on the fractile itself: check through the distribution.
        EXPECT_NEAR(0.5 * std::erfc(-q / std::sqrt(2.0)), p, 4.5e-4 * 0.4) << p;
        const double xs = 0.5 + k / 10.0;
        // For a = 1 the integral from xs to infinity is exactly exp(-xs). The added 1e-15 keeps a
        // small absolute allowance where exp(-xs) is tiny.
        EXPECT_NEAR(KxProgIncompleteGamma(1.0, xs), std::exp(-xs), 1e-10 * std::exp(-xs) + 1e-15) << xs;
        EXPECT_EQ(ProgBuiltins().error, kProgBuiltinOk);
    }
    // A gamma argument far beyond the range overflows to no result, at once.
    EXPECT_TRUE(std::isinf(KxProgGamma(1e300)));
    // The failure is reported through the shared error field, beside the infinite return value, so
    // a caller has to look at both.
    EXPECT_EQ(ProgBuiltins().error, kProgBuiltinNoResult);
}

TEST_F(ProgramMode, SeedingRepeatsTheSameSequence) {
    ASSERT_FALSE(Line("$ setseed(7) $").failed);
    // Three expressions in one line give three tokens, in the order written, so they can be
    // compared with the sequence number by number.
    const LineResult first = Line("$ rand() rand() rand() $");
    ASSERT_EQ(first.handed.size(), 3u);
    ASSERT_FALSE(Line("$ setseed(7) $").failed);
    const LineResult again = Line("$ rand() rand() rand() $");
    ASSERT_EQ(again.handed.size(), 3u);
    // The seed is spread by one fixed generator: the triple is the same on every machine.
    const double golden[3] = {0.65676110726781189, 0.45200377982109785, 0.38141138479113579};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(first.handed[k].dblValue, again.handed[k].dblValue);
        // These numbers tie down both the generator and how the seed is spread. Changing either
        // breaks this check even if repeating a seed still works.
        EXPECT_NEAR(first.handed[k].dblValue, golden[k], 1e-12);
        EXPECT_GE(first.handed[k].dblValue, 0.0);
        EXPECT_LT(first.handed[k].dblValue, 1.0);
    }
    // Draws straight from the generator, past the parser. Zero is allowed and one is not.
    for (int k = 0; k < 1000; ++k) {
        const double u = KxProgRandom();
        ASSERT_TRUE(u >= 0.0 && u < 1.0) << u;
    }
    // irnd includes both ends, 1 and 6, and its whole result arrives as an integer token.
    const LineResult dice = Line("$ irnd(6) $");
    ASSERT_EQ(dice.handed.size(), 1u);
    EXPECT_EQ(dice.handed[0].kind, kTokInteger);
    EXPECT_GE(dice.handed[0].intValue, 1);
    EXPECT_LE(dice.handed[0].intValue, 6);
}

TEST_F(ProgramMode, BuiltinsAreInstalledInTheirOrder) {
    struct Entry {
        const char* name;
        int type;
        const char* description;  // null: none
    };
    // The rows stand in the order of the table's entries, and the checks at the end use positions
    // 1, 3 and 4 for pi, deg and goldr. A built-in inserted in the middle shifts them.
    const std::vector<Entry> table = {
        {"show", kSymShow, "show  item    gives information on that item"},
        {"pi", kSymConstant, nullptr},
        {"e", kSymConstant, nullptr},
        {"deg", kSymConstant, "Radians*deg = Degrees"},
        {"goldr", kSymConstant, "Golden ratio"},
        {"abs", kSymFunction, "abs(x) : absolute value of x"},
        {"acos", kSymFunction, "acos(x) : arccosinus function for x in [-1,1], returning radians"},
        {"asin", kSymFunction, "asin(x) : arcsinus function for x in [-1,1], returning radians"},
        {"atan", kSymFunction, "atan(x) : arctangens function, returning radians"},
        {"cos", kSymFunction, "cos(x) : cosinus function at x radians"},
        {"exp", kSymFunction, "exp(x) : exponential function (or use e^x)"},
        {"frac", kSymFunction, "frac(x) : decimal fraction"},
        {"gamma", kSymFunction, "gamma(x) : Gamma function"},
        {"ingamma", kSymFunction, "ingamma(a,x) : Complem. incomplete gamma fct.. gamma(a) = ingamma(a,0)"},
        {"int", kSymFunction, "int(x) : integer part"},
        {"irnd", kSymFunction, "irnd(x) : random integer from 1 to (integer) x"},
        {"log", kSymFunction, "log(x) : natural logarithm"},
        {"log10", kSymFunction, "log10(x) : logarithm with base 10"},
        {"max", kSymFunction, "max(x1,x2,...) : the maximum of one or more values"},
        {"min", kSymFunction, "min(x1,x2,...) : the minimum of one or more values"},
        {"mod", kSymFunction, "mod(x1,x2) : x1 modulus x2 = x1 - int(x1/x2) * x2"},
        {"normaldens", kSymFunction, "normaldens(x,mean,stdv) : Density function for Normal distribution"},
        {"normaldist", kSymFunction, "normaldist(x,mean,stdv) : Distribution function for Normal distribution"},
        {"normalinv", kSymFunction, "normalinv(prob,mean,stdv) : Fractile in normal distribution"},
        {"rand", kSymFunction, "rand() : random number between 0 and 1"},
        {"sin", kSymFunction, "sin(x) : sinus function at x radians"},
        {"stdnormdens", kSymFunction, "stdnormdens(x) : Standard normal density function"},
        {"stdnormdist", kSymFunction, "stdnormdist(x) : Standard normal distribution function"},
        {"stdnorminv", kSymFunction, "stdnorminv(prob) : Fractile in standard normal distribution"},
        {"sqrt", kSymFunction, "sqrt(x) : square root"},
        {"tan", kSymFunction, "tan(x) : tangens function at x radians"},
        {"setseed", kSymProcedure, "setseed(x) : set seed for random generator to x"},
    };
    KxTtyProgInit();  // a second call installs nothing
    const auto& entries = ProgSymbols().entries;
    // Equal sizes are asserted before the loop, since it indexes both lists with the same k.
    ASSERT_EQ(entries.size(), table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        SCOPED_TRACE(table[k].name);
        EXPECT_EQ(entries[k].name, table[k].name);
        EXPECT_EQ(entries[k].type, table[k].type);
        // A missing description is different from an empty one, so its presence is checked before
        // its text.
        EXPECT_EQ(entries[k].description.has_value(), table[k].description != nullptr);
        if (table[k].description != nullptr) {
            EXPECT_EQ(entries[k].description.value_or(""), table[k].description);
        }
    }
    EXPECT_DOUBLE_EQ(entries[3].value, 180.0 / entries[1].value);
    EXPECT_DOUBLE_EQ(entries[4].value, (1.0 + std::sqrt(5.0)) / 2.0);
}

TEST_F(ProgramMode, SymbolTableRoutines) {
    // Lookup ignores case and returns an index into the entries, or -1 for an unknown name.
    EXPECT_EQ(KxTtySymLookup("PI"), KxTtySymLookup("pi"));
    EXPECT_EQ(KxTtySymLookup("no_such"), -1);
    // The result is 1 both when the variable is created and when it is changed. DEFAULT reaches
    // the same entry as default, so the line below computes 3.5*2 = 7.
    EXPECT_EQ(KxTtySymSetVariable("default", "Default value", 2.5), 1);
    EXPECT_EQ(KxTtySymSetVariable("DEFAULT", "Default value", 3.5), 1);
    EXPECT_EQ(Texts(Line("$ default*2 $").handed), "7");
    // A constant is refused with -1, and the next check shows that its value has not moved.
    EXPECT_EQ(KxTtySymSetVariable("pi", "x", 1.0), -1);
    EXPECT_DOUBLE_EQ(ProgSymbols().entries[static_cast<std::size_t>(KxTtySymLookup("pi"))].value, 3.141592653589793);
    Captured().clear();
    // An index outside the table gives a null pointer and a message.
    EXPECT_EQ(KxTtySymGet(5000), nullptr);
    ASSERT_EQ(Captured().size(), 1u);
    EXPECT_EQ(Captured()[0].text, "KxTtySymGet called with illegal number:  5000\n");

    struct Destroy {
        const char* name;
        const char* error;
    };
    for (const Destroy& d : std::vector<Destroy>{{"pi", "Cannot delete symbol for constant pi\n"},
                                                 {"sin", "Cannot delete symbol for builtin function sin\n"},
                                                 {"setseed", "Cannot delete symbol for builtin procedure setseed\n"},
                                                 {"default", ""}}) {
        Captured().clear();
        // DestroySymbol is given a copy, so the entry held in the table is not the object being
        // emptied.
        ProgSymbol copy = ProgSymbols().entries[static_cast<std::size_t>(KxTtySymLookup(d.name))];
        DestroySymbol(copy);
        EXPECT_EQ(Captured().empty() ? std::string() : Captured()[0].text, d.error);
        // The name is emptied in all four cases, including those that show an error.
        EXPECT_TRUE(copy.name.empty());
    }

    // KxTtySymList leaves its text in Messages().pieces and not in Captured(), so that list is
    // cleared before each listing and joined afterwards.
    Messages().pieces.clear();
    KxTtySymList(0);
    std::string constants;
    for (const std::string& p : Messages().pieces) constants += p;
    // rfind with position 0 matches at the very start or not at all, so nothing may come before
    // this heading.
    EXPECT_EQ(constants.rfind("  Constants cannot be changed.\n  The following constants are available:\n", 0), 0u)
        << constants;
    EXPECT_NE(constants.find("goldr"), std::string::npos);
    Messages().pieces.clear();
    // The variable default set above would otherwise be listed. Resetting drops it, and the second
    // call brings the built-ins back.
    KxProgSymbolsReset();
    KxTtyProgInit();
    KxTtySymList(3);
    std::string none;
    for (const std::string& p : Messages().pieces) none += p;
    EXPECT_NE(none.find("  No variables have been defined\n"), std::string::npos) << none;
    Messages().pieces.clear();
    Line("$ speed = 3 $");
    KxTtySymList(3);
    std::string some;
    for (const std::string& p : Messages().pieces) some += p;
    EXPECT_NE(some.find("  The following variables have been defined:\n"), std::string::npos) << some;
    EXPECT_NE(some.find("speed"), std::string::npos) << some;
    // SetUp does not clear the pieces, so the test leaves none behind.
    Messages().pieces.clear();
}

TEST_F(ProgramMode, ANumericalDefaultIsTheVariableDefault) {
    MenuItem* root = root_;
    MenuItem* field = testing::Make(root, kInputField, "Count");
    ASSERT_NE(field, nullptr);
    LineModeState& s = LineMode();
    s.base = root;
    // The field stands on top of the root frame, which makes it the item being prompted for and
    // its default the one taken over.
    s.stack = {CommandFrame{root, nullptr}, CommandFrame{field, nullptr}};
    // A name only mentioned before is undefined; the prompt still makes it the variable.
    EXPECT_EQ(Line("$ ? default").information, "  default is undefined\n");
    struct Case {
        std::vector<std::string> defaults;
        std::string handed;  // of "$ default*2 $" after the prompt
    };
    // The cases build on each other: "5" gives 5*2 = 10, "1.5D1" is 15 and gives 30, and the last
    // two leave 15 in place and so give 30 again.
    const std::vector<Case> cases = {
        {{"5"}, "10"},
        {{"1.5D1"}, "30"},
        {{"ABC"}, "30"},  // no number: the variable keeps its value
        {{}, "30"},
    };
    for (const Case& c : cases) {
        field->defaults = c.defaults;
        // Called for its side effect: building the prompt is what assigns the variable, so it must
        // come after the new defaults and before the line that uses them.
        KxTtyPromptText();
        EXPECT_EQ(Texts(Line("$ default*2 $").handed), c.handed);
    }
    Captured().clear();
    KxTtySymShow(ProgSymbols().entries[static_cast<std::size_t>(KxTtySymLookup("default"))]);
    ASSERT_EQ(Captured().size(), 1u);
    EXPECT_EQ(Captured()[0].text, "  default = 15 is a variable\n");
    // The line-mode state is global and its frames point into this test's tree, so they are
    // removed before another test builds a new one.
    s.stack.clear();
    s.base = nullptr;
}

TEST_F(ProgramMode, HelpListsTheSymbolsOfTheMode) {
    // Gives the variables help something to list; without it there would be no "speed" to find.
    ASSERT_FALSE(Line("$ speed = 3 $").failed);
    struct Case {
        void (*callback)(char*, int&);
        std::vector<std::string> shown;  // in this order
    };
    const std::vector<Case> cases = {
        {HelpProgBuiltinCbk,
         {"Programming mode - Builtin facilities", "show <name>    or: ? <name>   gives a description of <name>.",
          "Constants:", "  Constants cannot be changed.\n  The following constants are available:\n", "goldr",
          "Functions:", "  The following builtin functions are available:\n", "stdnorminv",
          "Procedures:", "  The following builtin procedures are available:\n", "setseed"}},
        {HelpProgVarCbk,
         {"Programming mode - Variables", "  Variables are assigned a value using the syntax:\n",
          "  The following variables have been defined:\n", "speed"}},
    };
    for (const Case& c : cases) {
        Captured().clear();
        char text[1] = {0};
        // Starts at -1 so that the 0 checked below must have been set by the callback.
        int status = -1;
        c.callback(text, status);
        EXPECT_EQ(status, 0);
        std::string all;
        for (const Shown& s : Captured()) all += s.text;
        // The search goes on from the end of the last piece found, so the pieces must appear in
        // the listed order and cannot overlap. Other text may stand between them.
        std::size_t at = 0;
        for (const std::string& piece : c.shown) {
            const std::size_t found = all.find(piece, at);
            ASSERT_NE(found, std::string::npos) << piece << "\n" << all;
            at = found + piece.size();
        }
    }
}

TEST_F(ProgramMode, TheMachineKeepsItsStackInBounds) {
    KxProgReset();
    Captured().clear();
    // Asserting inside the loop shows that the limit itself can be reached; the push after it is
    // the first one refused, and it leaves the stack at its full size.
    for (int k = 0; k < kProgStackLimit; ++k) ASSERT_EQ(KxProgPush(ProgDatum{1.0, -1}), 1);
    EXPECT_EQ(KxProgPush(ProgDatum{1.0, -1}), 0);
    EXPECT_EQ(ProgMachine().stack.size(), static_cast<std::size_t>(kProgStackLimit));
    ASSERT_EQ(Captured().size(), 1u);
    EXPECT_EQ(Captured()[0].text, "Stack overflow\n Computation is too complex\n");
    EXPECT_EQ(Captured()[0].code, kMsgError);

    // A program that pops more than it pushed stops at the first empty pop.
    KxProgReset();
    Captured().clear();
    // Add finds nothing to pop, so execution ends there with result 0. The single message shows
    // that Hand, which comes next, was not run.
    KxProgCodeInstruction(ProgInstruction::Add);
    KxProgCodeInstruction(ProgInstruction::Hand);
    KxProgCodeInstruction(ProgInstruction::Stop);
    EXPECT_EQ(KxProgExecute(0), 0);
    ASSERT_EQ(Captured().size(), 1u);
    EXPECT_EQ(Captured()[0].text, "Stack underflow\n Computation is too complex\n");

    // Program words beyond the limit are refused.
    KxProgReset();
    Captured().clear();
    for (int k = 0; k < kProgWordLimit; ++k) ASSERT_GE(KxProgCodeInstruction(ProgInstruction::Negate), 0);
    // A refused word gives -1 and is not stored, whereas accepted words give a result of zero or
    // more.
    EXPECT_EQ(KxProgCodeInstruction(ProgInstruction::Stop), -1);
    EXPECT_EQ(ProgMachine().program.size(), static_cast<std::size_t>(kProgWordLimit));
    ASSERT_EQ(Captured().size(), 1u);
    EXPECT_EQ(Captured()[0].text, "Program too big\n");
    KxProgReset();
}

TEST_F(ProgramMode, StringsAreLineInputWithinBounds) {
    // A string's text is read as line input where the statement stood.
    LineResult r = Line("$ \"A 'b c'\" 1+1 $ C");
    EXPECT_FALSE(r.failed) << r.errors;
    // The quoted 'b c' is one token with a blank inside. The string's words come before the 2, in
    // the order of the statement.
    EXPECT_EQ(Texts(r.handed), "A b c 2 C");

    // A string cannot give an operating-system command: nothing runs and the line fails.
    const std::string marker = testing::TempDir() + "/made_by_string";
    // The command would create the marker file. Both the queue of operating-system commands and
    // the disk are checked, and D after the statement is dropped like the rest of a failed line.
    r = Line("$ \"! touch " + marker + "\" $ D");
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.errors, "Operating-system commands cannot be given from programming mode\n");
    EXPECT_TRUE(KxTokenOsCommands().empty());
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(Texts(r.handed), "");

    // Strings run from strings stop at the nesting limit, with the rest of the line.
    ProgMachine().stringDepth = kProgStringDepthLimit;
    r = Line("$ \"E\" 5 $ F");
    // The depth was set by hand, so it is also put back by hand before the next line runs.
    ProgMachine().stringDepth = 0;
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.errors, "Programming-mode strings nested too deeply\n");
    EXPECT_EQ(Texts(r.handed), "");
    // One level below the limit there is still room for one string, so the same line now passes in
    // full.
    ProgMachine().stringDepth = kProgStringDepthLimit - 1;
    r = Line("$ \"E\" 5 $ F");
    ProgMachine().stringDepth = 0;
    EXPECT_FALSE(r.failed) << r.errors;
    EXPECT_EQ(Texts(r.handed), "E 5 F");
}

TEST_F(ProgramMode, AFullSymbolTableEndsTheParse) {
    LineResult last;
    int k = 0;
    // The bound of 1000 ends the loop even if no line fails. At the break, k is the number of the
    // first name that found no room, which the expected message uses.
    for (; k < 1000; ++k) {
        last = Line("$ fresh" + std::to_string(k) + " = " + std::to_string(k) + " $");
        if (last.failed) break;
    }
    EXPECT_LT(k, 1000);
    // The limit counts the built-ins too, so fewer new names fit than the limit itself.
    EXPECT_EQ(ProgSymbols().entries.size(), static_cast<std::size_t>(kProgSymbolLimit));
    EXPECT_EQ(last.errors, "Not enough room in symbol table for fresh" + std::to_string(k) + "\n");
    // Known names still work.
    EXPECT_EQ(Texts(Line("$ fresh7 + 1 $").handed), "8");
    // Merely mentioning a new name takes an entry, so with a full table this line fails although
    // it assigns nothing.
    EXPECT_TRUE(Line("$ one_more $").failed);
}

}  // namespace
}  // namespace kalbro::ui
