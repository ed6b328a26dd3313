// Texts and the extended fill patterns of the metafile device.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "graphics/drivers/cgm_encoding.h"

namespace kalbro::graphics::drivers {

namespace {

// Writes texts, text attributes and fill patterns as metafile elements, each opened by CGMELM,
// filled with its parameters and closed by CGMEND. CgmTextAttributes derives height, spacing,
// expansion and orientation from a text frame and sends those that differ from the caches in the
// shared Cgm() state; CGMTXT writes the characters themselves. CGMPAT expands the same bitmaps
// that CgmPatternRow hands out one row at a time.
constexpr std::uint8_t kBitmaps[12][8] = {
    {0x88, 0x50, 0x22, 0x50, 0x88, 0x00, 0x22, 0x00}, {0xF8, 0x88, 0x88, 0x88, 0xF8, 0x00, 0x02, 0x00},
    {0x10, 0x28, 0x44, 0x92, 0x44, 0x28, 0x10, 0x01}, {0x8F, 0x50, 0x20, 0x50, 0x8F, 0x88, 0x88, 0x88},
    {0x08, 0x08, 0x3E, 0x22, 0xE3, 0x22, 0x3E, 0x08}, {0x1C, 0x22, 0x41, 0x80, 0x80, 0x80, 0x41, 0x22},
    {0x18, 0x24, 0x42, 0x81, 0x18, 0x24, 0x42, 0x81}, {0x88, 0x44, 0x22, 0x11, 0x11, 0x22, 0x44, 0x88},
    {0x1F, 0x11, 0x11, 0x11, 0xF1, 0x11, 0x11, 0x11}, {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},
    {0x88, 0x50, 0x20, 0x10, 0x08, 0x04, 0x02, 0x05}, {0x11, 0x0A, 0x04, 0x08, 0x10, 0x20, 0x40, 0xA0}};

constexpr std::int32_t kMostCharacters = 254;

}  // namespace

// k counts from 1 but r from 0. Anything outside gives an empty row, so a CGMPAT code above 12 has
// to be reduced by 12 before it is looked up here.
std::uint8_t CgmPatternRow(std::int32_t k, std::int32_t r) {
    if (k < 1 || k > 12 || r < 0 || r > 7) return 0;
    return kBitmaps[k - 1][r];
}

bool CgmTextAttributes(const CgmTextFrame& f, std::int32_t count) {
    CgmCaches& c = Cgm().caches;
    const float ux = f.upX - f.x0, uy = f.upY - f.y0, bx = f.endX - f.x0, by = f.endY - f.y0;
    const float up = std::hypot(ux, uy), base = std::hypot(bx, by);
    const float H = up * f.heightFactor;
    // The negated comparisons also refuse NaN lengths. Past this line the divisions by count, H
    // and base are defined.
    if (count < 1 || !(H > 0.0f) || !(base > 0.0f)) return false;
    const float W = base / static_cast<float>(count);
    if (std::fabs(c.characterHeight - H) > 1e-5f) {
        CGMELM(5, 15);
        CGMREA(H);
        CGMEND();
        c.characterHeight = H;
    }
    // Spacing and expansion are fractions of the height that add up to W / H. With W / H = 0.8, a
    // width factor of 0.7 gives S = 0 and X = 0.8, and 0.35 gives 0.4 for both.
    const float S = (1.0f - f.widthFactor / 0.7f) * W / H;
    if (std::fabs(c.characterSpacing - S) > 1e-4f) {
        CGMELM(5, 13);
        CGMREA(S);
        CGMEND();
        c.characterSpacing = S;
    }
    const float X = f.widthFactor / 0.7f * W / H;
    if (std::fabs(c.expansion - X) > 1e-4f) {
        CGMELM(5, 12);
        CGMREA(X);
        CGMEND();
        c.expansion = X;
    }
    // The height factor cancels out, which leaves the unit vectors of the up and base directions.
    const float o[4] = {ux * f.heightFactor / H, uy * f.heightFactor / H, bx / base, by / base};
    bool changed = false;
    for (int i = 0; i < 4; ++i) changed = changed || std::fabs(o[i] - c.orientation[i]) > 1e-4f;
    if (changed) {
        CGMELM(5, 16);
        for (int i = 0; i < 4; ++i) {
            CGMREA(o[i]);
            c.orientation[i] = o[i];
        }
        CGMEND();
    }
    return true;
}

void CGMTXT(std::span<const std::int32_t> characters, std::int32_t& count, float x, float y) {
    CgmState& s = Cgm();
    // The clamped count goes back to the caller; each word holds two characters.
    count =
        std::clamp(count, 0, std::min<std::int32_t>(kMostCharacters, 2 * static_cast<std::int32_t>(characters.size())));
    // With 30 bytes waiting, 254 characters need 30 + 254 + 12 = 296, so the buffer is flushed
    // first.
    if (s.encoding != kCgmClearText && !s.buffer.empty() &&
        s.buffer.size() + static_cast<std::size_t>(count) + 12 > 288)
        CGMFLU();
    std::string text;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t word = characters[static_cast<std::size_t>(i / 2)];
        // The high byte comes first: 0x4142 gives A, then B.
        text += static_cast<char>((i % 2 == 0 ? word >> 8 : word) & 127);
    }
    CGMELM(4, 4);
    CGMPNT(x, y);
    CGMKEY("FINAL", 1);
    CGMSTR(text);
    CGMEND();
}

void CGMPAT(std::int32_t code, std::int32_t a, std::int32_t b) {
    if (code < 1 || code > 24) return;
    const bool swapped = code > 12;
    const std::int32_t k = swapped ? code - 12 : code;
    CGMELM(5, 32);
    CGMINT(code + 8);
    CGMINT(8);
    CGMINT(8);
    CGMINT(0);
    for (std::int32_t r = 0; r < 8; ++r) {
        std::array<std::int32_t, 8> row{};
        for (std::int32_t i = 0; i < 8; ++i) {
            const bool bit = (kBitmaps[k - 1][r] & (128 >> i)) != 0;
            // Codes 3 and 15 share k = 3: a set bit becomes b for code 3 and a for code 15.
            row[static_cast<std::size_t>(i)] = bit != swapped ? b : a;
        }
        CGMINT(row);
    }
    CGMEND();
}

}  // namespace kalbro::graphics::drivers
