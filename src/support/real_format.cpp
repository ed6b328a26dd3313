// Real numbers into short texts: the automatic readable form and edit specifications.
#include "support/real_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "support/format_io.h"
#include "support/format_numbers.h"

namespace kalbro::support {
namespace {

using namespace format_detail;

constexpr int kMaxDigits = 35;

// N <= 10^k for the exact magnitude (0.digits x 10^exponent).
bool AtMostPowerOfTen(const Decimal& n, int k) {
    if (n.IsZero()) return true;
    if (n.exponent <= k) return true;
    return n.exponent == k + 1 && n.digits == "1";
}

// The automatic form, edited into a buffer of `buffer_size` characters and tidied.
std::string AutomaticForm(double value, int digits, int text_length, int buffer_size, int default_digits,
                          bool double_precision) {
    const Decimal exact = ExactDecimal(value);
    const bool negative = value < 0;
    const int s = negative ? 5 : 4;
    int d0 = digits == 0 ? default_digits : std::min(digits, kMaxDigits);
    if (d0 < 0) d0 = default_digits;

    // Field choice.
    bool fixed_range = exact.IsZero() || (exact.exponent >= 0 && AtMostPowerOfTen(exact, d0));
    int w = 0;
    int d = 0;
    if (fixed_range) {
        w = std::min(text_length + s, buffer_size);
        if (d0 <= w - s) {
            d = d0;
        } else {
            d0 = d = w - s;
            if (!AtMostPowerOfTen(exact, d0)) fixed_range = false;
        }
    }
    if (!fixed_range) {
        w = std::min(text_length, buffer_size);
        d = std::min(d0, negative ? w - 7 : w - 6);
    }
    d = std::max(d, 0);

    // Editing with width w and d significant digits.
    std::string buffer;
    bool fixed_form = false;
    int decimals = 0;
    if (!std::isfinite(value)) {
        buffer = NonFinite(value, std::max(w, 0));
    } else if (exact.IsZero()) {
        fixed_form = true;
        decimals = std::max(d - 1, 0);
    } else if (d == 0) {
        double n = std::fabs(value);
        fixed_form = n >= 0.05 && n < 0.5;
    } else {
        Decimal rounded = RoundSignificant(exact, d);
        if (rounded.exponent >= 0 && rounded.exponent <= d) {
            fixed_form = true;
            decimals = d - rounded.exponent;
        }
    }
    if (std::isfinite(value)) {
        if (fixed_form) {
            buffer = w - 4 > 0 ? FieldF(value, w - 4, decimals) : std::string();
            buffer += "    ";
        } else {
            buffer = w > 0 ? FieldE(value, w, d, -1, 1) : std::string();
        }
    }
    buffer.resize(static_cast<std::size_t>(buffer_size), ' ');

    // Tidying: trailing zeros of the decimals go, an exponent of E+00 goes.
    const std::size_t b = buffer.size();
    std::size_t f = buffer.find_first_not_of(' ');
    if (f == std::string::npos) return buffer;
    std::size_t p = buffer.find('.', f);
    if (p == std::string::npos) {
        std::string result = buffer.substr(f);
        result.resize(b, ' ');
        return result;
    }
    std::size_t e = b;
    for (std::size_t q = f + 1; q < b; ++q) {
        char c = buffer[q];
        bool digit_before = buffer[q - 1] >= '0' && buffer[q - 1] <= '9';
        if (c == ' ' || c == 'E' || (double_precision && c == 'D') || ((c == '+' || c == '-') && digit_before)) {
            e = q;
            break;
        }
    }
    if (e + 4 <= b) {
        std::string_view four(buffer.data() + e, 4);
        if (four == "E+00" || (double_precision && four == "D+00")) buffer.replace(e, 4, "    ");
    }
    std::string result = buffer.substr(f, p - f + 1);
    if (p + 1 < e) {
        std::size_t last = p + 1;
        for (std::size_t q = p + 1; q < e; ++q) {
            if (buffer[q] != '0') last = q;
        }
        result += buffer.substr(p + 1, last - p);
    }
    if (e < b) result += buffer.substr(e);
    result.resize(b, ' ');
    return result;
}

// Places the result in the text by the justification; returns used.
int Justify(std::string_view result, int used, std::string_view justification, std::span<char> text, int width) {
    const char how = justification.empty() ? ' ' : justification.front();
    const int length = static_cast<int>(text.size());
    if (how == 'C' || how == 'R') {
        std::fill(text.begin(), text.end(), ' ');
        int start = how == 'C' ? (width - used) / 2 + 1 : width - used + 1;
        // Characters that would fall before column 1 or after the end are dropped.
        for (int k = 0; k < static_cast<int>(result.size()); ++k) {
            int column = start + k;
            if (column >= 1 && column <= length)
                text[static_cast<std::size_t>(column - 1)] = result[static_cast<std::size_t>(k)];
        }
        return width;
    }
    for (int k = 0; k < length; ++k) {
        text[static_cast<std::size_t>(k)] =
            k < static_cast<int>(result.size()) ? result[static_cast<std::size_t>(k)] : ' ';
    }
    return std::min(used, length);
}

void Failure(std::span<char> text, int width, int& used) {
    int count = std::min(width, static_cast<int>(text.size()));
    for (int k = 0; k < count; ++k) text[static_cast<std::size_t>(k)] = '*';
    used = width;
}

template <typename Real>
void FormatReal(Real value, std::string_view justification, std::string_view option, int digits, std::span<char> text,
                int width, int& used, int buffer_size, int default_digits, bool double_precision) {
    try {
        // The result as placed: what follows its last character is blank either way.
        std::string automatic;
        std::string_view result;
        const char choice = option.empty() ? ' ' : option.front();
        // The buffer of the edit descriptor.
        std::array<char, kRealFormatBufferDouble> buffer;
        if (choice == 'P') {
            automatic = AutomaticForm(static_cast<double>(value), digits, static_cast<int>(text.size()), buffer_size,
                                      default_digits, double_precision);
            result = automatic;
            std::size_t blank = result.find(' ');
            used = blank == std::string::npos ? buffer_size : static_cast<int>(blank);
        } else if (choice == '(') {
            // Formatted straight into the buffer: a second record or a longer one fails at once,
            // however many records the edit form would go on to write.
            const std::span<char> edited(buffer.data(), static_cast<std::size_t>(buffer_size));
            int status = FormatToText(option, {WriteItem(value)}, edited);
            if (status != 0) {
                Failure(text, width, used);
                return;
            }
            const std::string_view written(edited.data(), edited.size());
            std::size_t first = written.find_first_not_of(' ');
            if (first == std::string_view::npos) {
                used = -buffer_size;
            } else {
                std::size_t last = written.find_last_not_of(' ');
                used = static_cast<int>(last - first + 1);
                result = written.substr(first);
            }
        } else {
            used = -buffer_size;
        }
        used = Justify(result, used, justification, text, width);
    } catch (const std::bad_alloc&) {
        Failure(text, width, used);
    }
}

}  // namespace

void TXFMTR(float value, std::string_view justification, std::string_view option, int digits, std::span<char> text,
            int width, int& used) {
    FormatReal(value, justification, option, digits, text, width, used, kRealFormatBufferSingle, 6, false);
}

void TXFMTD(double value, std::string_view justification, std::string_view option, int digits, std::span<char> text,
            int width, int& used) {
    FormatReal(value, justification, option, digits, text, width, used, kRealFormatBufferDouble, 11, true);
}

}  // namespace kalbro::support
