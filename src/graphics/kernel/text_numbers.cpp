/*
 * Writes reals and integers as text, right-justified in a field the caller supplies, and adds two
 * helpers for text length and word copies. Both number routines build the digits in a string and
 * hand it to PlaceRight, which decides between the number and a field of asterisks. Nothing is
 * kept between calls.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/kernel/error_report.h"

namespace kalbro::graphics::kernel {

namespace {

// Returns the 1-based column of the first character: "12" in a field of five gives 4. A string
// that is too long fills the field with asterisks and gives -1.
std::int32_t PlaceRight(const std::string& s, std::span<char> text) {
    std::fill(text.begin(), text.end(), ' ');
    if (s.size() > text.size()) {
        std::fill(text.begin(), text.end(), '*');
        return -1;
    }
    const std::size_t start = text.size() - s.size();
    std::copy(s.begin(), s.end(), text.begin() + static_cast<std::ptrdiff_t>(start));
    return static_cast<std::int32_t>(start) + 1;
}

}  // namespace

// Leading and inner blanks count; a text of blanks alone has length 0.
std::int32_t GTXLEN(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return static_cast<std::int32_t>(n);
}

// Scales the value to a mantissa from 1 to below 10 with exponent e, rounds, then picks digits by
// their weight. With two decimals 1234.5 gives 1.23E+03 in E style and 1234.50 otherwise.
std::int32_t GRNTXT(float value, char format, std::int32_t decimals, std::span<char> text) {
    const bool eStyle = format == 'E' || format == 'e';
    const bool negative = value < 0.0f;
    double m = std::fabs(static_cast<double>(value));
    int e = 0;
    decimals = std::max(decimals, 0);
    if (m > 1.0e-30) {
        while (m >= 10.0) m /= 10.0, ++e;
        while (m < 1.0) m *= 10.0, --e;
        const int shown = eStyle ? decimals : decimals + e;
        // Adds half a unit of the last digit shown. The sum can reach 10 and needs one more
        // scaling: 9.996 with two decimals becomes 10.001, then 1.0001 with e = 1, and prints as
        // 10.00.
        m += 0.5000001 * std::pow(10.0, -shown);
        if (m >= 10.0) m /= 10.0, ++e;
    } else {
        m = 0.0;
    }
    // The digits of the mantissa, the leading one first.
    std::string digits;
    double mm = m;
    for (int k = 0; k < 60; ++k) {
        const int d = std::clamp(static_cast<int>(mm), 0, 9);
        digits += static_cast<char>('0' + d);
        mm = (mm - d) * 10.0;
    }
    auto digitAt = [&](int power) {  // digit of weight 10^power
        const int k = e - power;
        // Weights above the leading digit or past the stored digits read as zero.
        return k < 0 || k >= static_cast<int>(digits.size()) ? '0' : digits[static_cast<std::size_t>(k)];
    };
    std::string s;
    if (negative) s += '-';
    if (eStyle) {
        s += digits[0];
        s += '.';
        s += digits.substr(1, static_cast<std::size_t>(decimals));
        s += format;
        s += e < 0 ? '-' : '+';
        const int ae = std::abs(e);
        s += static_cast<char>('0' + ae / 10 % 10);
        s += static_cast<char>('0' + ae % 10);
    } else {
        if (e < 0) {
            s += '0';
        } else {
            for (int p = e; p >= 0; --p) s += digitAt(p);
        }
        s += '.';
        for (int p = -1; p >= -decimals; --p) s += digitAt(p);
    }
    return PlaceRight(s, text);
}

// A base outside 2 to 16 gives -2 and leaves the field untouched; -10 in base 2 gives -1010.
std::int32_t GINTXT(std::int32_t value, std::int32_t base, std::span<char> text) {
    if (base < 2 || base > 16) return -2;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // In 64 bits the lowest 32-bit value can be negated without overflow.
    std::int64_t v = value;
    const bool negative = v < 0;
    if (negative) v = -v;
    std::string s;
    // The body runs at least once, so 0 is written as one digit.
    do {
        s.insert(s.begin(), kDigits[v % base]);
        v /= base;
    } while (v > 0);
    if (negative) s.insert(s.begin(), '-');
    return PlaceRight(s, text);
}

void CopyWords(std::span<const std::int32_t> source, std::span<std::int32_t> destination, std::int32_t count) {
    if (count < 1) return;
    // The count is cut to the shorter of the two spans.
    const std::size_t n = std::min({static_cast<std::size_t>(count), source.size(), destination.size()});
    std::copy_n(source.begin(), n, destination.begin());
}

}  // namespace kalbro::graphics::kernel
