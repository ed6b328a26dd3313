/*
 * Checks TXFMTR and TXFMTD, which edit a float or a double into a caller's character span, place
 * it by a justification and report a length. The tests reach them through Single and Double, which
 * prefill the text so that characters left alone stay visible. Expected results come from fixed
 * tables or from printf: ReferenceFixed and ReferenceExponent stand for the edit specifications,
 * ReferencePretty with Tidy for the automatic form. ExactTie filters out values on which printf
 * and the formatter may round differently, and the last test pins those down on its own.
 */
#include "support/text_handling.h"
#include "support/real_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kalbro::support {
namespace {

// Result of one call: the whole text, including any '#' the call left alone, and the length it
// reported, which is negative for an unknown option.
struct Formatted {
    std::string text;
    int used = 0;
};

// Formats into a text of `length` characters that starts filled with '#', so that untouched
// characters show.
Formatted Single(float value, const char* justification, const char* option, int digits, int length = 30,
                 int width = 30) {
    // The span points into out.text, so the string gets its full length before the call. length
    // sizes the span while width is passed on separately, which lets tests make the two disagree.
    Formatted out;
    out.text.assign(static_cast<std::size_t>(length), '#');
    TXFMTR(value, justification, option, digits, std::span<char>(out.text), width, out.used);
    return out;
}

// Counterpart of Single for TXFMTD. With digits 0 a double gets eleven significant digits where a
// float gets six.
Formatted Double(double value, const char* justification, const char* option, int digits, int length = 30,
                 int width = 30) {
    Formatted out;
    out.text.assign(static_cast<std::size_t>(length), '#');
    TXFMTD(value, justification, option, digits, std::span<char>(out.text), width, out.used);
    return out;
}

struct PrettyCase {
    float value;
    const char* expected;
};

TEST(RealFormat, PrettyFormOfSingles) {
    // With six digits, values from 0.1 up to a million are candidates for the fixed form. 100000
    // uses all six before the point, hence "100000." with no decimals. 999999.7 rounds to
    // 1.00000E+06 at six digits, no longer fits, and takes the exponent form with six decimals,
    // 9.999997E+05.
    const PrettyCase cases[] = {
        {3.14159F, "3.14159"},   {2.0F, "2.0"},
        {0.0F, "0.0"},           {12.5F, "12.5"},
        {-0.25F, "-0.25"},       {0.1F, "0.1"},
        {100000.0F, "100000."},  {999999.7F, "9.999997E+05"},
        {1000000.0F, "1.0E+06"}, {1234567.0F, "1.234567E+06"},
        {0.05F, "5.0E-02"},      {1.0F, "1.0"},
        {-1.5E-20F, "-1.5E-20"}, {3.0E38F, "3.0E+38"},
        {5.5F, "5.5"},
    };
    for (const PrettyCase& c : cases) {
        Formatted f = Single(c.value, "Left", "Pretty", 0);
        // Trimming removes blanks but not '#', so equality also proves that the call blanked the
        // rest of the text.
        EXPECT_EQ(TrimBlankRight(f.text), c.expected) << c.value;
        EXPECT_EQ(f.used, static_cast<int>(std::string(c.expected).size())) << c.value;
        EXPECT_EQ(f.text.size(), 30U);
    }
    EXPECT_EQ(Single(3.14159F, "Left", "Pretty", 0).used, 7);
    // The option is selected by its first character only.
    EXPECT_EQ(TrimBlankRight(Single(2.5F, "Left", "P", 0).text), "2.5");
    EXPECT_EQ(TrimBlankRight(Single(2.5F, "Left", "PRETTY", 0).text), "2.5");
}

TEST(RealFormat, PrettyFormOfDoubles) {
    EXPECT_EQ(TrimBlankRight(Double(1.0 / 3.0, "Left", "Pretty", 0).text), "0.33333333333");
    // A three-digit exponent drops its letter so that it still takes four columns: E-120 becomes
    // -120.
    Formatted tiny = Double(1.0E-120, "Left", "Pretty", 0);
    EXPECT_EQ(TrimBlankRight(tiny.text), "1.0-120");
    EXPECT_EQ(tiny.used, 7);
    EXPECT_EQ(TrimBlankRight(Double(-2.5E200, "Left", "Pretty", 0).text), "-2.5+200");
    // Twelve digits before the point exceed the default eleven and force the exponent form; the
    // eleven digits of the next value just fit and leave no decimals.
    EXPECT_EQ(TrimBlankRight(Double(123456789012.0, "Left", "Pretty", 0).text), "1.23456789012E+11");
    EXPECT_EQ(TrimBlankRight(Double(12345678901.0, "Left", "Pretty", 0).text), "12345678901.");
    EXPECT_EQ(TrimBlankRight(Double(2.5, "Left", "Pretty", 3).text), "2.5");
    // Digits above 35 count as 35.
    EXPECT_EQ(Double(1.0 / 3.0, "Left", "Pretty", 99).text, Double(1.0 / 3.0, "Left", "Pretty", 35).text);
}

TEST(RealFormat, NarrowTexts) {
    EXPECT_EQ(Single(12.5F, "Left", "Pretty", 3, 6, 6).text, "12.5  ");
    EXPECT_EQ(Single(0.1234F, "Left", "Pretty", 3, 6, 6).text, "0.123 ");
    // 1234.5 lies above 10^3, the limit of the fixed form for three digits, and six columns leave
    // no room for decimals beside E+03.
    EXPECT_EQ(Single(1234.5F, "Left", "Pretty", 3, 6, 6).text, "1.E+03");
    // The default six digits do not fit in six columns, so asterisks appear even though the tidied
    // "2.0" would fit.
    Formatted stars = Single(2.0F, "Left", "Pretty", 0, 6, 6);
    EXPECT_EQ(stars.text, "******");
    EXPECT_EQ(stars.used, 6);
    // Seven digits in eight columns leave no room for the zero before the point, and it is
    // dropped.
    EXPECT_EQ(Single(0.5F, "Left", "Pretty", 7, 8, 8).text, ".5      ");
    // A negative value in the fixed range may edit one column wider than the text: the text
    // holds its first characters and used stays within the text.
    // An empty text receives nothing.
    for (float value : {0.0F, 1.5F, -1.0E30F}) {
        // Starting at 99 shows that the call sets used even when there is nothing to write to.
        int used = 99;
        TXFMTR(value, "Left", "Pretty", 0, std::span<char>(), 0, used);
        EXPECT_LE(used, 0);
    }
    Formatted wide = Single(-1.25F, "Left", "Pretty", 3, 4, 4);
    EXPECT_EQ(wide.text, "-1.2");
    EXPECT_LE(wide.used, 4);
}

TEST(RealFormat, EditSpecifications) {
    // The field is ten columns wide, but Left strips its leading blanks, so used counts just the
    // five characters of "3.142".
    Formatted f = Single(3.14159F, "Left", "(F10.3)", 0);
    EXPECT_EQ(TrimBlankRight(f.text), "3.142");
    EXPECT_EQ(f.used, 5);
    // 12345.00 needs eight columns, and a field of six is filled with asterisks.
    f = Single(12345.0F, "Left", "(F6.2)", 0);
    EXPECT_EQ(TrimBlankRight(f.text), "******");
    EXPECT_EQ(f.used, 6);
    f = Single(1234.5F, "Right", "(1PE13.6)", 0, 13, 13);
    EXPECT_EQ(f.text, " 1.234500E+03");
    EXPECT_EQ(f.used, 13);
    // Too wide for the 24-character buffer: the first width characters become "*".
    f = Single(1234.5F, "Left", "(1PE30.6)", 0, 30, 12);
    // On failure the characters beyond the width stay untouched, whereas a successful call blanks
    // them.
    EXPECT_EQ(f.text, "************##################");
    EXPECT_EQ(f.used, 12);
    // The same thirty-column form works for a double, so the 24-character limit holds for TXFMTR
    // alone.
    f = Double(1234.5, "Left", "(1PE30.6)", 0);
    EXPECT_EQ(TrimBlankRight(f.text), "1.234500E+03");
    EXPECT_EQ(f.used, 12);
    // Not a valid specification.
    f = Single(1.0F, "Left", "(Q7)", 0, 10, 4);
    EXPECT_EQ(f.text, "****######");
    EXPECT_EQ(f.used, 4);
    // An integer descriptor cannot edit a real value and fails like an invalid form.
    f = Single(1.0F, "Left", "(I5)", 0, 10, 3);
    EXPECT_EQ(f.text, "***#######");
    f = Single(1.0F, "Left", "(F5.1)", 0, 3, 8);
    EXPECT_EQ(f.text, "1.0");
    EXPECT_EQ(f.used, 3);
    f = Single(1.0F, "Left", "(Q7)", 0, 3, 0);
    EXPECT_EQ(f.text, "###");
    EXPECT_EQ(f.used, 0);
    // A specification without a data descriptor cannot take the value.
    f = Single(1.0F, "Left", "(5X)", 0, 10, 6);
    EXPECT_EQ(f.text, "******####");
    EXPECT_EQ(f.used, 6);
}

TEST(RealFormat, EditFormWritingMoreThanOneRecordFails) {
    // Asterisks over the width, also when the form would write a huge number of records.
    for (const char* form : {"(F5.1,/)", "(F5.1,99999999/)", "(99999999/,F5.1)"}) {
        Formatted f = Single(1.5F, "Left", form, 0, 8, 6);
        EXPECT_EQ(f.text, "******##") << form;
        EXPECT_EQ(f.used, 6) << form;
    }
    // Trailing 3X only moves the position within the same record, so the form is accepted and used
    // still counts "1.5" alone.
    Formatted ok = Single(1.5F, "Left", "(F5.1,3X)", 0, 8, 6);
    EXPECT_EQ(ok.text, "1.5     ");
    EXPECT_EQ(ok.used, 3);
}

TEST(RealFormat, JustificationAndOptions) {
    // Four characters centred in a width of 10 get (10 - 4) / 2 = 3 leading blanks. For Center and
    // Right, used is the width, not the length of the number.
    Formatted c = Single(12.5F, "Center", "Pretty", 0, 12, 10);
    EXPECT_EQ(c.text, "   12.5     ");
    EXPECT_EQ(c.used, 10);
    Formatted r = Single(12.5F, "Right", "Pretty", 0, 12, 10);
    EXPECT_EQ(r.text, "      12.5  ");
    EXPECT_EQ(r.used, 10);
    // Justification is case-sensitive: "right" is not recognised and the number is placed at the
    // left.
    Formatted lower = Single(12.5F, "right", "Pretty", 0, 12, 10);
    EXPECT_EQ(lower.text, "12.5        ");
    EXPECT_EQ(lower.used, 4);
    // An unknown option blanks the text and is reported through a negative used, with a different
    // value for floats and doubles.
    Formatted none = Single(12.5F, "Left", "Fixed", 0, 12, 10);
    EXPECT_EQ(none.text, "            ");
    EXPECT_EQ(none.used, -24);
    EXPECT_EQ(Double(12.5, "Left", "xyz", 0, 12, 10).used, -30);
    // A start column beyond the end of the text leaves it blank.
    Formatted beyond = Single(12.5F, "Right", "Pretty", 0, 5, 20);
    EXPECT_EQ(beyond.text, "     ");
    EXPECT_EQ(beyond.used, 20);
    // A width below used: what would fall before column 1 is dropped.
    Formatted narrow = Single(3.14159F, "Right", "Pretty", 0, 8, 3);
    EXPECT_EQ(narrow.text, "159     ");
    EXPECT_EQ(narrow.used, 3);
    // Centring starts (3 - 7) / 2 = -2 columns off, so two characters are lost. "C" alone selects
    // centring.
    Formatted narrow_centre = Single(3.14159F, "C", "Pretty", 0, 8, 3);
    EXPECT_EQ(narrow_centre.text, "14159   ");
}

// Reference for an edit specification: printf, then the fixed-field rules (the zero before the
// point is dropped when there is no room, asterisks when the number does not fit).
std::string ReferenceFixed(double value, int w, int d) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*f", d, value);
    std::string text = buffer;
    // The zero goes only when the field is too narrow: -0.6180 has seven characters and becomes
    // -.6180 under F6.4. The width is then tested again.
    if (static_cast<int>(text.size()) > w) {
        if (text.rfind("0.", 0) == 0) text.erase(0, 1);
        if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    }
    if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

// printf's %E puts one digit before the point, as the 1P scale factor does, so there is no
// optional zero to drop. -2.7183E+00 has eleven characters and turns into asterisks under 1PE10.4.
std::string ReferenceExponent(double value, int w, int d) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*E", d, value);
    std::string text = buffer;
    if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

TEST(RealFormat, TheEditSpecificationsInUse) {
    const char* specifications[] = {"(1PE18.11)", "(1PE14.7)", "(1PE13.6)", "(1PE12.5)", "(1PE11.4)", "(1PE10.4)",
                                    "(1pe10.4)",  "(1PE10.3)", "(1pe9.3)",  "(F11.5)",   "(F10.4)",   "(F10.3)",
                                    "(F9.5)",     "(F9.4)",    "(F9.3)",    "(F8.3)",    "(F8.2)",    "(F7.3)",
                                    "(F7.2)",     "(F6.4)",    "(F6.2)",    "(F6.1)"};
    const double values[] = {
        3.14159265358979, -2.718281828459045, 0.000123456789, 98765.4321, -0.6180339887, 1.0e-7, 0.0, 123.456789e10};
    int checked = 0;
    for (const char* form : specifications) {
        int w = 0;
        int d = 0;
        // The character after the parenthesis tells "(1PE" from "(F" and so how many characters to
        // skip before w.d. A new entry of another shape would be misread here.
        bool exponent = form[1] == '1';
        std::sscanf(form + (exponent ? 4 : 2), "%d.%d", &w, &d);
        for (double value : values) {
            std::string expected = exponent ? ReferenceExponent(value, w, d) : ReferenceFixed(value, w, d);
            // Right with a width equal to the field keeps the field as edited, leading blanks
            // included.
            Formatted f = Double(value, "Right", form, 0, 72, w);
            EXPECT_EQ(f.text.substr(0, static_cast<std::size_t>(w)), expected) << form << " " << value;
            EXPECT_EQ(f.used, w);
            EXPECT_EQ(f.text.find_first_not_of(' ', static_cast<std::size_t>(w)), std::string::npos);
            Formatted left = Double(value, "Left", form, 0, 72, 72);
            // expected holds digits or asterisks, so a non-blank character is always found.
            std::size_t first = expected.find_first_not_of(' ');
            EXPECT_EQ(TrimBlankRight(left.text), expected.substr(first)) << form << " " << value;
            EXPECT_EQ(left.used, static_cast<int>(expected.size() - first));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 22 * 8);
}

// True when the exact value lies exactly halfway at the `count`-th significant digit.
bool ExactTie(double value, int count) {
    char buffer[800];
    // A double has at most 767 significant decimal digits, so 771 digits show its exact value, and
    // 800 characters hold them.
    std::snprintf(buffer, sizeof buffer, "%.770e", std::fabs(value));
    std::string digits;
    for (const char* p = buffer; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    }
    if (static_cast<int>(digits.size()) <= count) return false;
    // digits[count] is the first digit to be dropped. For 0.125 and count 2 it is the 5, followed
    // only by zeros: a tie.
    if (digits[static_cast<std::size_t>(count)] != '5') return false;
    return digits.find_first_not_of('0', static_cast<std::size_t>(count) + 1) == std::string::npos;
}

// Tidies a printf number as the automatic form does: trailing zeros of the decimals go (one
// stays), an exponent of E+00 goes, a three-digit exponent loses its letter.
std::string Tidy(std::string text) {
    std::size_t e = text.find('E');
    std::string exponent = e == std::string::npos ? "" : text.substr(e);
    std::string mantissa = text.substr(0, e);
    std::size_t point = mantissa.find('.');
    std::size_t last = mantissa.find_last_not_of('0');
    // For "2.00000" the last character other than '0' is the point itself, so the other branch
    // keeps one zero, "2.0". "100000." ends at its point and stays as it is. The text must contain
    // a point.
    if (last != std::string::npos && last > point) {
        mantissa.erase(last + 1);
    } else if (point + 1 < mantissa.size()) {
        mantissa.erase(point + 2);
    }
    if (exponent == "E+00") exponent.clear();
    if (exponent.size() == 5) exponent.erase(0, 1);
    return mantissa + exponent;
}

// The automatic form into a 30-character text, computed from printf by the rules of the form.
std::string ReferencePretty(double value, int d0) {
    char buffer[200];
    double n = std::fabs(value);
    bool fixed_range = value == 0.0 || (n >= 0.1 && n <= std::pow(10.0, d0));
    if (value != 0.0 && fixed_range) {
        // Rounds to d0 digits first, because rounding can raise the exponent. 9.7 with one digit
        // becomes 1E+01, leaves the fixed form, and ends as 9.7E+00, tidied to "9.7".
        std::snprintf(buffer, sizeof buffer, "%.*E", d0 - 1, value);
        int x = std::atoi(std::strchr(buffer, 'E') + 1);
        if (x >= -1 && x <= d0 - 1) {
            // x + 1 digits stand before the point and the rest become decimals: 12.5 with six
            // digits has x = 1 and prints as 12.5000. The # flag keeps the point when no decimals
            // remain.
            std::snprintf(buffer, sizeof buffer, "%#.*f", d0 - (x + 1), value);
            return Tidy(buffer);
        }
    } else if (value == 0.0) {
        return "0.0";
    }
    std::snprintf(buffer, sizeof buffer, "%.*E", d0, value);
    return Tidy(buffer);
}

TEST(RealFormat, PrettyDigitsAgreeWithPrintf) {
    std::mt19937_64 random(20261231);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    int checked = 0;
    for (int round = 0; round < 3000; ++round) {
        bool single = round % 2 == 0;
        // The ranges keep floats finite and normal, and give doubles three-digit exponents as
        // well.
        int exponent = single ? static_cast<int>(random() % 70) - 35 : static_cast<int>(random() % 600) - 300;
        double value = mantissa(random) * std::pow(10.0, exponent);
        if (round % 5 == 0) value = -value;
        if (round % 7 == 0) value = std::round(mantissa(random) * 1.0e6) / 8.0;  // short binary fractions
        int digits = single ? static_cast<int>(random() % 9) : static_cast<int>(random() % 16);
        int d0 = digits == 0 ? (single ? 6 : 11) : digits;
        // Narrowing first gives the reference the exact value that TXFMTR receives.
        if (single) value = static_cast<double>(static_cast<float>(value));
        // The fixed form rounds at d0 digits and the exponent form at d0 + 1, so a tie at either
        // place is skipped.
        if (ExactTie(value, d0) || ExactTie(value, d0 + 1)) continue;
        std::string expected = ReferencePretty(value, d0);
        Formatted f = single ? Single(static_cast<float>(value), "Left", "Pretty", digits)
                             : Double(value, "Left", "Pretty", digits);
        ASSERT_EQ(TrimBlankRight(f.text), expected) << value << " digits " << digits;
        ASSERT_EQ(f.used, static_cast<int>(expected.size()));
        ++checked;
    }
    // Guards against the skip above silently removing most of the rounds.
    EXPECT_GT(checked, 2500);
}

// These values are exact in binary. Rounding half to even would give 0.12 and 2. for the first and
// third; 1.5 gives 2 under either rule.
TEST(RealFormat, ExactTiesRoundAwayFromZero) {
    EXPECT_EQ(TrimBlankRight(Single(0.125F, "Left", "Pretty", 2).text), "0.13");
    EXPECT_EQ(TrimBlankRight(Single(-0.125F, "Left", "Pretty", 2).text), "-0.13");
    EXPECT_EQ(TrimBlankRight(Single(2.5F, "Left", "(F4.0)", 0).text), "3.");
    EXPECT_EQ(TrimBlankRight(Double(1.5, "Left", "(1PE8.0)", 0).text), "2.E+00");
}

}  // namespace
}  // namespace kalbro::support
