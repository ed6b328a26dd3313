#include "support/format_numbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kalbro::support::format_detail {
namespace {

std::string Stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

// Exponent part of an E field: "E+dd", "+ddd" or, with an exponent width e, "E+" and e digits.
// Returns false when the exponent does not fit.
bool ExponentText(int x, int e, char letter, std::string& out) {
    int magnitude = x < 0 ? -x : x;
    char sign = x < 0 ? '-' : '+';
    std::string digits = std::to_string(magnitude);
    if (e < 0) {
        if (magnitude <= 99) {
            out = std::string(1, letter) + sign + (digits.size() < 2 ? "0" + digits : digits);
            return true;
        }
        if (magnitude <= 999) {
            out = std::string(1, sign) + digits;
            return true;
        }
        return false;
    }
    int width = e == 0 ? 1 : e;
    if (static_cast<int>(digits.size()) > width) return false;
    out = std::string(1, letter) + sign + std::string(width - digits.size(), '0') + digits;
    return true;
}

std::string RightJustify(const std::string& text, int w) {
    if (w == 0) return text;
    if (static_cast<int>(text.size()) > w) return Stars(w);
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

}  // namespace

Decimal ExactDecimal(double value) {
    Decimal result;
    result.negative = std::signbit(value);
    if (value == 0.0 || !std::isfinite(value)) return result;
    // A binary value has a finite decimal expansion: as many decimals as the weight of its
    // lowest set bit is a negative power of two. glibc prints it exactly with that many decimals.
    const double magnitude = std::fabs(value);
    int binary_exponent = 0;
    const double fraction = std::frexp(magnitude, &binary_exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int lowest = binary_exponent - 53 + std::countr_zero(mantissa);
    const int decimals = lowest < 0 ? -lowest : 0;
    std::string text(static_cast<std::size_t>(decimals) + 330, '\0');
    const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, magnitude);
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    const std::size_t point = text.find('.');
    const std::size_t integer_length = point == std::string::npos ? text.size() : point;
    std::string all;
    all.reserve(text.size());
    for (char c : text) {
        if (c >= '0' && c <= '9') all.push_back(c);
    }
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return result;
    const std::size_t last = all.find_last_not_of('0');
    result.digits = all.substr(first, last - first + 1);
    result.exponent = static_cast<int>(integer_length) - static_cast<int>(first);
    return result;
}

Decimal RoundSignificant(const Decimal& value, int count) {
    Decimal result = value;
    if (count < 0) count = 0;
    if (value.IsZero()) return result;
    if (static_cast<int>(value.digits.size()) <= count) {
        result.digits.append(static_cast<std::size_t>(count) - value.digits.size(), '0');
        return result;
    }
    bool up = value.digits[static_cast<std::size_t>(count)] >= '5';
    result.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9') {
            result.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++result.digits[static_cast<std::size_t>(i)];
        } else {
            result.digits.insert(result.digits.begin(), '1');
            if (count > 0) result.digits.pop_back();
            result.exponent += 1;
        }
    } else if (count == 0) {
        result.digits.clear();
        result.exponent = 0;
        return result;
    }
    if (result.digits.find_first_not_of('0') == std::string::npos) {
        result.digits.clear();
        result.exponent = 0;
    }
    return result;
}

namespace {

// Whether the exact decimal expansion of a finite nonzero value may end exactly half-way at
// `count` significant digits (exactly count + 1 significant digits, the last a 5). `exponent` is
// the decimal exponent of the value (value = 0.d... x 10^exponent) as the shortest correctly
// rounded digits give it, which may be one too high next to a power of ten.
bool MayBeTie(double magnitude, int count, int exponent) {
    int binary_exponent = 0;
    const double fraction = std::frexp(magnitude, &binary_exponent);
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    const int lowest = binary_exponent - 53 + zeros;  // value = mantissa x 2^lowest, mantissa odd
    if (lowest < 0) {
        // The expansion ends at 10^lowest with a 5: exponent - lowest significant digits.
        const int digits = exponent - lowest;
        return digits >= count && digits <= count + 2;
    }
    // An integer: its digits without trailing zeros, exactly when it fits 128 bits.
    if (lowest + 64 - std::countl_zero(mantissa) > 127) return true;
    unsigned __int128 n = static_cast<unsigned __int128>(mantissa) << lowest;
    while (n % 10 == 0) n /= 10;
    if (n % 10 != 5) return false;
    int digits = 0;
    for (; n != 0; n /= 10) ++digits;
    return digits == count + 1;
}

}  // namespace

Decimal RoundedSignificant(double value, int count) {
    if (count < 1 || count > 17 || value == 0.0 || !std::isfinite(value)) {
        return RoundSignificant(ExactDecimal(value), count);
    }
    const double magnitude = std::fabs(value);
    // d.ddd...e+x, correctly rounded; without an exact tie the way of rounding a tie does not
    // matter, so these are the digits of the exact expansion rounded.
    char text[48];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1);
    if (r.ec != std::errc()) return RoundSignificant(ExactDecimal(value), count);
    const std::string_view written(text, static_cast<std::size_t>(r.ptr - text));
    const std::size_t e = written.find('e');
    if (e == std::string_view::npos) return RoundSignificant(ExactDecimal(value), count);
    int x = 0;
    std::from_chars(written.data() + e + (written[e + 1] == '+' ? 2 : 1), written.data() + written.size(), x);
    if (MayBeTie(magnitude, count, x + 1)) return RoundSignificant(ExactDecimal(value), count);
    Decimal result;
    result.negative = std::signbit(value);
    result.digits.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < e; ++i)
        if (written[i] != '.') result.digits.push_back(written[i]);
    result.exponent = x + 1;
    return result;
}

Decimal RoundDecimals(const Decimal& value, int decimals) {
    if (value.IsZero()) return value;
    int count = value.exponent + decimals;
    if (count < 0) {
        Decimal zero;
        zero.negative = value.negative;
        return zero;
    }
    return RoundSignificant(value, count);
}

std::string NonFinite(double value, int w) {
    std::string text;
    if (std::isnan(value)) {
        text = "NaN";
    } else if (value < 0) {
        text = w >= 9 ? "-Infinity" : "-Inf";
    } else {
        text = w >= 8 ? "Infinity" : "Inf";
    }
    return RightJustify(text, w);
}

std::string FieldI(std::int64_t value, int w) {
    std::string text = std::to_string(value);
    return RightJustify(text, w);
}

namespace {

// The most decimals the fixed form is written with straight from the correctly rounded digits.
constexpr int kDirectDecimals = 40;

// Whether the exact expansion of a finite value ends half-way at `decimals` digits after the
// point: value = m 2^L with m odd has exactly -L decimals when L < 0, the last of them a 5; an
// integer has none.
bool EndsHalfWayAt(double value, int decimals) {
    if (value == 0.0) return false;
    int binary_exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &binary_exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int lowest = binary_exponent - 53 + std::countr_zero(mantissa);
    return lowest == -(decimals + 1);
}

// Fw.d without a scale factor from the correctly rounded fixed form, which gives the digits of
// the exact expansion rounded wherever no tie is met. False when the digits cannot be written so.
bool DirectFieldF(double value, int w, int d, std::string& out) {
    // A sign, up to 309 integer digits, the point and the decimals.
    char digits[320 + kDirectDecimals];
    const std::to_chars_result r =
        std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, d);
    if (r.ec != std::errc()) return false;
    std::string_view written(digits, static_cast<std::size_t>(r.ptr - digits));
    const std::size_t point = written.find('.');
    std::string_view integer = written.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : written.substr(point + 1);
    if (static_cast<int>(decimals.size()) != d) return false;
    // A value below 1 has no integer digits of its own.
    if (integer == "0") integer = std::string_view();
    const bool negative = std::signbit(value);
    const std::size_t length = (negative ? 1 : 0) + integer.size() + 1 + decimals.size();
    // The zero before the point where it is needed or there is room for it.
    const bool zero = integer.empty() && (d == 0 || w == 0 || static_cast<int>(length) < w);
    const std::size_t total = length + (zero ? 1 : 0);
    if (w != 0 && static_cast<int>(total) > w) {
        out = Stars(w);
        return true;
    }
    out.clear();
    out.reserve(w == 0 ? total : static_cast<std::size_t>(w));
    if (w != 0) out.append(static_cast<std::size_t>(w) - total, ' ');
    if (negative) out.push_back('-');
    if (zero) out.push_back('0');
    out.append(integer).push_back('.');
    out.append(decimals);
    return true;
}

}  // namespace

std::string FieldF(double value, int w, int d, int scale) {
    if (!std::isfinite(value)) return NonFinite(value, w);
    if (d < 0) d = 0;
    if (scale == 0 && d <= kDirectDecimals && !EndsHalfWayAt(value, d)) {
        std::string out;
        if (DirectFieldF(value, w, d, out)) return out;
    }
    return FieldFExact(value, w, d, scale);
}

std::string FieldFExact(double value, int w, int d, int scale) {
    if (!std::isfinite(value)) return NonFinite(value, w);
    if (d < 0) d = 0;
    Decimal exact = ExactDecimal(value);
    if (!exact.IsZero()) exact.exponent += scale;
    Decimal rounded = RoundDecimals(exact, d);
    std::string integer;
    std::string fraction(static_cast<std::size_t>(d), '0');
    if (!rounded.IsZero()) {
        const std::string& digits = rounded.digits;
        for (int p = 0; p < static_cast<int>(digits.size()); ++p) {
            // Digit p has weight 10^(exponent - 1 - p).
            int place = rounded.exponent - 1 - p;
            if (place >= 0) {
                integer.push_back(digits[static_cast<std::size_t>(p)]);
            } else if (-place <= d) {
                fraction[static_cast<std::size_t>(-place - 1)] = digits[static_cast<std::size_t>(p)];
            }
        }
        if (rounded.exponent > static_cast<int>(digits.size())) {
            integer.append(static_cast<std::size_t>(rounded.exponent) - digits.size(), '0');
        }
    }
    std::string text = (exact.negative ? "-" : "") + integer + "." + fraction;
    if (integer.empty()) {
        bool needed = d == 0;
        if (needed || w == 0 || static_cast<int>(text.size()) < w) {
            text.insert(exact.negative ? 1 : 0, 1, '0');
        }
    }
    return RightJustify(text, w);
}

namespace {

// The `count` (1 to 17) significant digits of a finite nonzero magnitude, correctly rounded, and
// its decimal exponent (value = 0.digits x 10^exponent), where the rounding cannot meet an exact
// tie: RoundedSignificant's digits without their string. False where it would take the exact way.
bool DirectDigits(double magnitude, int count, char* digits, int& exponent) {
    char text[48];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1);
    if (r.ec != std::errc()) return false;
    const char* end = r.ptr;
    const char* mark = text;
    while (mark < end && *mark != 'e') ++mark;
    if (mark == end || mark + 2 > end) return false;
    int x = 0;
    const char* from = mark + (mark[1] == '+' ? 2 : 1);
    if (std::from_chars(from, end, x).ec != std::errc()) return false;
    if (MayBeTie(magnitude, count, x + 1)) return false;
    int n = 0;
    for (const char* c = text; c < mark; ++c)
        if (*c != '.') digits[n++] = *c;
    if (n != count) return false;
    exponent = x + 1;
    return true;
}

// Ew.d and Ew.dEe from DirectDigits into `out`, for the scale factors 0 and 1 of the prints'
// forms. False where FieldEGeneral decides (a tie, zero, other scale factors).
bool DirectFieldE(double value, int w, int d, int e, int scale, char letter, std::string& out) {
    if ((scale != 0 && scale != 1) || value == 0.0) return false;
    const int significant = scale > 0 ? d + 1 : d + scale;
    if (significant < 1 || significant > 17 || scale <= -d || scale >= d + 2) return false;
    char digits[17];
    int exponent = 0;
    if (!DirectDigits(std::fabs(value), significant, digits, exponent)) return false;
    const int x = exponent - scale;
    // The exponent part: "E+dd", "+ddd", or the letter, the sign and e digits.
    char tail[16];
    int tail_length = 0;
    const int magnitude = x < 0 ? -x : x;
    const char sign = x < 0 ? '-' : '+';
    char number[12];
    const int number_length = static_cast<int>(std::to_chars(number, number + sizeof number, magnitude).ptr - number);
    if (e < 0) {
        if (magnitude <= 99) {
            tail[tail_length++] = letter;
            tail[tail_length++] = sign;
            if (number_length < 2) tail[tail_length++] = '0';
        } else if (magnitude <= 999) {
            tail[tail_length++] = sign;
        } else {
            out = Stars(w);
            return true;
        }
    } else {
        const int width = e == 0 ? 1 : e;
        if (number_length > width || width > 12) {
            if (number_length > width) out = Stars(w);
            return number_length > width;
        }
        tail[tail_length++] = letter;
        tail[tail_length++] = sign;
        for (int k = number_length; k < width; ++k) tail[tail_length++] = '0';
    }
    for (int k = 0; k < number_length; ++k) tail[tail_length++] = number[k];
    const bool negative = std::signbit(value);
    // The sign, the digits and the point, and the exponent part.
    const int length = (negative ? 1 : 0) + significant + 1 + tail_length;
    const bool zero = scale <= 0 && (w == 0 || length < w);
    const int total = length + (zero ? 1 : 0);
    if (w != 0 && total > w) {
        out = Stars(w);
        return true;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(w == 0 ? total : w));
    if (w != 0) out.append(static_cast<std::size_t>(w - total), ' ');
    if (negative) out.push_back('-');
    if (zero) out.push_back('0');
    if (scale > 0) {
        out.append(digits, static_cast<std::size_t>(scale)).push_back('.');
        out.append(digits + scale, static_cast<std::size_t>(significant - scale));
    } else {
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(significant));
    }
    out.append(tail, static_cast<std::size_t>(tail_length));
    return true;
}

}  // namespace

std::string FieldE(double value, int w, int d, int e, int scale, char letter) {
    if (std::isfinite(value)) {
        std::string out;
        if (DirectFieldE(value, w, d < 0 ? 0 : d, e, scale, letter, out)) return out;
    }
    return FieldEGeneral(value, w, d, e, scale, letter);
}

std::string FieldEGeneral(double value, int w, int d, int e, int scale, char letter) {
    if (!std::isfinite(value)) return NonFinite(value, w);
    if (d < 0) d = 0;
    int significant = scale > 0 ? d + 1 : d + scale;
    if (scale <= -d || scale >= d + 2 || significant < 0) return Stars(w);
    const Decimal rounded = RoundedSignificant(value, significant);
    std::string digits = rounded.digits;
    int x = 0;
    if (rounded.IsZero()) {
        digits.assign(static_cast<std::size_t>(significant), '0');
    } else {
        x = rounded.exponent - scale;
    }
    std::string mantissa;
    if (scale > 0) {
        mantissa =
            digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
    } else {
        mantissa = '.';
        mantissa.append(static_cast<std::size_t>(-scale), '0').append(digits);
    }
    std::string exponent;
    if (!ExponentText(x, e, letter, exponent)) return Stars(w);
    std::string text = (rounded.negative ? "-" : "") + mantissa + exponent;
    if (scale <= 0 && (w == 0 || static_cast<int>(text.size()) < w)) {
        text.insert(rounded.negative ? 1 : 0, 1, '0');
    }
    return RightJustify(text, w);
}

std::string FieldG(double value, int w, int d, int e, int scale) {
    if (!std::isfinite(value)) return NonFinite(value, w);
    int blanks = e < 0 ? 4 : e + 2;
    Decimal exact = ExactDecimal(value);
    if (w > 0 && w - blanks < 1) return Stars(w);
    if (exact.IsZero()) {
        return FieldF(value, w - blanks, d > 0 ? d - 1 : 0) + std::string(static_cast<std::size_t>(blanks), ' ');
    }
    Decimal rounded = RoundSignificant(exact, d);
    int i = rounded.exponent;
    if (d > 0 && i >= 0 && i <= d) {
        std::string fixed = FieldF(value, w - blanks, d - i);
        return fixed + std::string(static_cast<std::size_t>(blanks), ' ');
    }
    return FieldE(value, w, d, e, scale);
}

std::string FieldA(std::string_view text, int w) {
    if (w < 0) return std::string(text);
    if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, static_cast<std::size_t>(w)));
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + std::string(text);
}

}  // namespace kalbro::support::format_detail
