// What the two HP-GL devices share: the number writer of their instructions, the stroke table of
// their drawn markers and the pattern number of each line type.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kalbro::graphics::drivers {

// An integer, with at most eight digits.
inline std::string HpglInt(std::int64_t v) {
    std::string text = v < 0 ? "-" : "";
    std::int64_t m = std::llabs(v) % 100000000;
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    while (n > 0) text += digits[--n];
    return text;
}

// A real rounded to three decimals: no integer part when it is 0, at least one decimal and no
// trailing zero after it (".5", "4.0", "-1.25").
inline std::string HpglReal(float v) {
    std::string text = v < 0.0f ? "-" : "";
    const float a = std::fabs(v) + 0.0005f;
    const std::int64_t i = static_cast<std::int64_t>(a);
    const std::int32_t f = static_cast<std::int32_t>((a - static_cast<float>(i)) * 1000.0f);
    if (i > 0) text += HpglInt(i);
    text += '.';
    text += static_cast<char>('0' + f / 100);
    if (f % 100 != 0) {
        text += static_cast<char>('0' + f / 10 % 10);
        if (f % 10 != 0) text += static_cast<char>('0' + f % 10);
    }
    return text;
}

// Markers 0 to 7 on a 5 by 5 grid: M moves, D draws to grid point x, y.
inline constexpr std::string_view kHpglMarkerStrokes[8] = {
    "M11D13D33D31D11", "M00D40D24D00",    "M20D44D04D20",    "M20D24M02D42",
    "M00D44M04D40",    "M00D40D44D04D00", "M20D42D24D02D20", "M10D30D41D43D34D14D03D01D10"};

// The pattern number of a line type modulo 10 (0 for the solid types 0 to 2).
inline constexpr std::int32_t kHpglPatterns[10] = {0, 0, 0, 1, 2, 5, 3, 4, 6, 8};

}  // namespace kalbro::graphics::drivers
