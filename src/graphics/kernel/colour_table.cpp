// Colour definitions by red, green and blue or by hue, lightness and saturation: sent to a device
// with a colour table, or reduced to the basic colours of a pen plotter's pen map.
#include <algorithm>
#include <vector>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/fixed_tables.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/kernel/transformations.h"

namespace kalbro::graphics::kernel {

namespace {

// Each row is a pen and its red, green and blue levels. Levels are 0 or 255, except that green may
// also be 127, which matches the steps PenOf reduces a colour to.
constexpr std::array<BasicColour, 9> kBasicColours = {{
    {100, 0, 0, 0},
    {0, 255, 255, 255},
    {10, 255, 0, 255},
    {20, 0, 0, 255},
    {30, 0, 255, 0},
    {40, 255, 255, 0},
    {50, 255, 127, 0},
    {60, 255, 0, 0},
    {70, 0, 255, 255},
}};

// A full request is therefore 1 + 3 * 39 = 118 words long.
constexpr std::int32_t kColoursPerRequest = 39;

// The component rises from m1 to m2 over 0 to 60 degrees, stays at m2 up to 180, falls back to m1
// at 240 and remains there. One wrap is enough, because HlsToRgb shifts a hue of 0 to 360 by at
// most 120 degrees.
float HueValue(float m1, float m2, float h) {
    if (h > 360.0f) h -= 360.0f;
    if (h < 0.0f) h += 360.0f;
    if (h < 60.0f) return m1 + (m2 - m1) * h / 60.0f;
    if (h < 180.0f) return m2;
    if (h < 240.0f) return m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    return m1;
}

// Red and blue split at 128; green has three steps, 0 to 63, 64 to 191 and 192 to 255, giving 0,
// 127 and 255. So 255, 150, 20 becomes 255, 127, 0 and finds pen 50. A mix without a row, such as
// 0, 127, 0, gets pen 0, the same as white.
std::int32_t PenOf(std::int32_t red, std::int32_t green, std::int32_t blue) {
    const std::int32_t r = (red / 128) * 255, b = (blue / 128) * 255;
    const std::int32_t g = std::max(((green + 64) / 128) * 128 - 1, 0);
    for (const BasicColour& c : kBasicColours)
        if (c.red == r && c.green == g && c.blue == b) return c.pen;
    return 0;
}

// kind 1: red, green, blue; kind 2: hue, lightness, saturation.
void ColourWorker(std::int32_t first, std::span<const float> one, std::span<const float> two,
                  std::span<const float> three, std::int32_t count, std::int32_t kind) {
    Entry().argument = 1;
    first = GCHKAR(first, 0, 32767);
    Entry().argument = 5;
    count = GCHKAR(count, 1, 32767 - first);
    // The shortest array bounds the count, so the loop cannot read past any of them; an empty one
    // leaves no valid count and the check stops the program.
    const auto given = static_cast<std::int32_t>(std::min({one.size(), two.size(), three.size()}));
    count = GCHKAR(count, 1, std::max(given, 0));
    DeviceRecord& r = CurrentRecord();
    const bool table = (r.flags & 1) != 0;
    std::vector<std::int32_t> values;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::int32_t index = first + i;
        Entry().argument = 3;
        const float second = RealRangeCheck(two[k], 0.0f, 1.0f);
        Entry().argument = 4;
        const float third = RealRangeCheck(three[k], 0.0f, 1.0f);
        // The first component is checked inside the branch because its range depends on the kind:
        // up to 1 for red, up to 360 for hue.
        Entry().argument = 2;
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        if (kind == 1) {
            red = RealRangeCheck(one[k], 0.0f, 1.0f);
            green = second;
            blue = third;
        } else {
            HlsToRgb(RealRangeCheck(one[k], 0.0f, 360.0f), second, third, red, green, blue);
        }
        // Cuts rather than rounds: 0.5 becomes 127, which PenOf still takes as no red or no blue.
        const auto level = [](float v) { return static_cast<std::int32_t>(v * 255.0f); };
        if (table) {
            // Each request opens with the index of its first colour. With first 10 and count 50,
            // one request carries indices 10 to 48 and the next starts at 49 with the remaining
            // 11.
            if (values.empty()) values.push_back(index);
            values.push_back(level(red));
            values.push_back(level(green));
            values.push_back(level(blue));
            if (static_cast<std::int32_t>(values.size()) == 1 + 3 * kColoursPerRequest || i == count - 1) {
                GEMITN(11, 1, std::span<const std::int32_t>(values));
                values.clear();
            }
        } else if (index <= 7) {
            // Nothing is sent here; the new pen is used when COTIND next reads the map. Indices
            // above 7 have no entry and are passed over.
            r.penMap[static_cast<std::size_t>(index)] = PenOf(level(red), level(green), level(blue));
        }
    }
}

}  // namespace

std::span<const BasicColour, 9> BasicColours() { return kBasicColours; }

// m2 is the highest and m1 the lowest component. Hue 0, lightness 0.5 and saturation 1 give m2 = 1
// and m1 = 0, and the result is pure red, because red is read 120 degrees ahead of the hue and
// blue 120 behind.
void HlsToRgb(float hue, float lightness, float saturation, float& red, float& green, float& blue) {
    const float m2 =
        lightness <= 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    const float m1 = 2.0f * lightness - m2;
    if (saturation < 1.0e-8f) {
        red = green = blue = lightness;
        return;
    }
    red = HueValue(m1, m2, hue + 120.0f);
    green = HueValue(m1, m2, hue);
    blue = HueValue(m1, m2, hue - 120.0f);
}

void COTRGB(std::int32_t first, std::span<const float> red, std::span<const float> green, std::span<const float> blue,
            std::int32_t count) {
    if (!GENTRY(201, 1)) return;
    ColourWorker(first, red, green, blue, count, 1);
}

void COTHLS(std::int32_t first, std::span<const float> hue, std::span<const float> lightness,
            std::span<const float> saturation, std::int32_t count) {
    if (!GENTRY(202, 1)) return;
    ColourWorker(first, hue, lightness, saturation, count, 2);
}

}  // namespace kalbro::graphics::kernel
