/*
 * Turns numbers into fixed-width text and writes matrices as whole lines to a print unit.
 * PrintBlocks does the work for both matrix prints, which differ in block width, separator line
 * and unit; it relies on FormatI and FormatE returning exactly the requested width, as this keeps
 * the columns aligned. The one piece of state is the unit behind MatrixPrintUnit, which KBMPR9
 * reads at each call.
 */
#include "fatigue/geometry/elements/geometry_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "support/unit_io.h"

namespace kalbro::fatigue {

void GeometryLine(int32_t unit, std::string_view text) { (void)kalbro::support::UnitWriteLine(unit, text); }

std::string FormatE(double value, int width, int decimals) {
    std::string body;
    if (!std::isfinite(value)) {
        body = std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    } else {
        int exponent = 0;
        double mantissa = 0.0;
        if (value != 0.0) {
            // Chooses the exponent that puts the mantissa between 0.1 and 1: 1234.5 has log10 of
            // about 3.09, so the exponent is 4 and five decimals print as 0.12345E+04.
            exponent = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
            mantissa = std::fabs(value) / std::pow(10.0, exponent);
            const double scale = std::pow(10.0, decimals);
            double digits = std::round(mantissa * scale);
            // Rounding can carry into a new digit: 99999.96 with five decimals gives 100000, which
            // becomes 10000 with exponent 6 and prints as 0.10000E+06.
            if (digits >= scale) {
                digits /= 10.0;
                ++exponent;
            } else if (digits < scale / 10.0 && digits > 0.0) {
                digits *= 10.0;
                --exponent;
            }
            mantissa = digits / scale;
        }
        char buffer[64];
        // Zero padding gives 0.00000E+00 for zero. The exponent has at least two digits and grows
        // to three when needed, so 1e120 takes 12 characters instead of 11.
        std::snprintf(buffer, sizeof buffer, "%s0.%0*lldE%c%02d", value < 0 ? "-" : "", decimals,
                      static_cast<long long>(std::llround(mantissa * std::pow(10.0, decimals))),
                      exponent < 0 ? '-' : '+', std::abs(exponent));
        body = buffer;
    }
    // A text that does not fit becomes stars, so a cut number cannot pass for a real one. The
    // width must not be negative, as it is converted to an unsigned length.
    if (static_cast<int>(body.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

std::string FormatI(int64_t value, int width) {
    std::string body = std::to_string(value);
    if (static_cast<int>(body.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

int32_t& MatrixPrintUnit() {
    // The reference gives callers the stored unit itself; assigning to it redirects later KBMPR9
    // output.
    static int32_t unit = 6;
    return unit;
}

namespace {
void PrintBlocks(std::span<const double> a, int32_t nrow, int32_t ncol, int32_t unit, int32_t block, bool separator) {
    for (int32_t first = 1; first <= ncol; first += block) {
        // The last block may be narrower: 14 columns in blocks of six print as 1-6, 7-12 and
        // 13-14.
        const int32_t last = std::min(ncol, first + block - 1);
        if (separator) GeometryLine(unit, " ");
        std::string head = "      ";
        for (int32_t j = first; j <= last; ++j) head += FormatI(j, 13);
        GeometryLine(unit, head);
        for (int32_t i = 1; i <= nrow; ++i) {
            std::string line = FormatI(i, 6);
            for (int32_t j = first; j <= last; ++j) {
                // Columns are stored one after another, so with 3 rows the element in row 2,
                // column 3 is at index 1 + 2 * 3 = 7. An index past the span prints as 13 blanks,
                // which keeps the later columns in place.
                const std::size_t at = static_cast<std::size_t>((i - 1) + (j - 1) * nrow);
                line += at < a.size() ? FormatE(a[at], 13, 5) : std::string(13, ' ');
            }
            GeometryLine(unit, line);
        }
    }
}
}  // namespace

void KBMPR6(std::span<const double> a, int32_t nrow, int32_t ncol, int32_t iw) {
    if (nrow < 1 || ncol < 1) return;
    PrintBlocks(a, nrow, ncol, iw, 6, false);
}

void KBMPR9(std::span<const double> a, int32_t nrow, int32_t ncol, int32_t number) {
    const int32_t unit = MatrixPrintUnit();
    // The number line comes before the size test, so an empty matrix still leaves its heading.
    GeometryLine(unit, "    MATRIX NUMBER   " + FormatI(number, 6));
    if (nrow < 1 || ncol < 1) return;
    PrintBlocks(a, nrow, ncol, unit, 9, true);
}

}  // namespace kalbro::fatigue
