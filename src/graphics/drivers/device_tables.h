// The tables that the file drivers share: the default colours 0 to 15 and the national character
// sets 2 to 11, whose replacements the PostScript driver writes in octal and the SVG driver as
// decimal character references.
#pragma once

#include <array>
#include <cstdint>

namespace kalbro::graphics::drivers {

struct Rgb {
    std::int32_t red, green, blue;
};
inline constexpr std::array<Rgb, 16> kDefaultColours = {{{255, 255, 255},
                                                         {0, 0, 0},
                                                         {255, 0, 0},
                                                         {0, 255, 0},
                                                         {0, 0, 255},
                                                         {0, 255, 255},
                                                         {255, 0, 255},
                                                         {255, 255, 0},
                                                         {219, 147, 112},
                                                         {35, 107, 142},
                                                         {255, 127, 0},
                                                         {219, 112, 219},
                                                         {204, 127, 50},
                                                         {204, 50, 50},
                                                         {142, 35, 107},
                                                         {165, 42, 42}}};

// The grey value of a colour: 0 black to 25500 white.
constexpr std::int32_t GreyValue(const Rgb& c) { return 30 * c.red + 59 * c.green + 11 * c.blue; }

// The characters a national set replaces, and each set's ISO Latin-1 code for them (0: kept).
inline constexpr std::array<std::int32_t, 12> kNationalCharacters = {35, 36, 64,  91,  92,  93,
                                                                     94, 96, 123, 124, 125, 126};
inline constexpr std::array<std::array<std::int32_t, 12>, 10> kNationalSets = {{
    {0, 0, 0, 198, 216, 197, 0, 0, 230, 248, 229, 175},
    {0, 164, 0, 196, 214, 197, 0, 0, 228, 246, 229, 175},
    {0, 0, 167, 196, 214, 220, 0, 0, 228, 246, 252, 223},
    {163, 0, 224, 176, 231, 167, 0, 0, 233, 249, 232, 168},
    {163, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 175},
    {163, 0, 167, 176, 231, 233, 0, 249, 224, 242, 232, 236},
    {163, 0, 167, 161, 209, 191, 0, 0, 176, 241, 231, 0},
    {0, 0, 167, 195, 199, 213, 0, 0, 227, 231, 245, 176},
    {167, 0, 0, 198, 216, 197, 0, 0, 230, 248, 229, 0},
    {0, 164, 201, 196, 214, 197, 220, 233, 228, 246, 229, 252},
}};

// The replacement of a character in a character set, 0 when the set keeps it.
constexpr std::int32_t NationalReplacement(std::int32_t set, std::int32_t code) {
    if (set < 2 || set > 11) return 0;
    for (std::size_t i = 0; i < kNationalCharacters.size(); ++i)
        if (kNationalCharacters[i] == code) return kNationalSets[static_cast<std::size_t>(set - 2)][i];
    return 0;
}

}  // namespace kalbro::graphics::drivers
