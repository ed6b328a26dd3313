// The kernel's fixed tables: the hatch angles, the fill patterns, the basic colours of the pen
// plotters and the commands that a text may carry after its escape character.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kalbro::graphics::kernel {

// Hatch index 3 to 10: the angle of its lines in radians and the value sent to a device.
struct HatchStyle {
    std::int32_t index;
    float angle;
    std::int32_t sent;
};
std::span<const HatchStyle, 8> HatchTable();

// Fill pattern 3 to 10: columns, rows and the colour index of each cell, row by row.
struct FillPattern {
    std::int32_t index;
    std::int32_t columns, rows;
    std::array<std::int32_t, 16> cells;
};
std::span<const FillPattern, 8> PatternTable();
// A fill index reduced to the tables: below 3 counts as 3, above 10 repeats 3 to 10.
std::int32_t ReducedFillIndex(std::int32_t fill);

struct BasicColour {
    std::int32_t pen;
    std::int32_t red, green, blue;
};
std::span<const BasicColour, 9> BasicColours();
// Hue in degrees, lightness and saturation 0 to 1 to red, green and blue 0 to 1.
void HlsToRgb(float hue, float lightness, float saturation, float& red, float& green, float& blue);

// Text commands after the escape character: the letter and the piece end state it gives (0 no
// end; -1 the lower-case mode, -2 the upper-case mode, -3 the shifted next character).
struct TextCommand {
    char letter;
    std::int32_t effect;
};
std::span<const TextCommand, 7> TextCommands();

}  // namespace kalbro::graphics::kernel
