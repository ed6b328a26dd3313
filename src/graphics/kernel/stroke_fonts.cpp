// Fonts 1 to 7: the authored glyphs as 16-bit stroke words in a 21-unit cell (x = 2 + 3 grid
// units, y = 3 grid units), proportionally spaced, with each font's mapping of codes to glyphs
// and the national variants of fonts 1 to 4.
#include <algorithm>

#include "graphics/kernel/fonts.h"

namespace kalbro::graphics::kernel {

namespace {

constexpr std::int32_t kCommandEnd = 0, kCommandCall = 1, kCommandDraw = 2, kCommandMove = 3;

std::uint16_t PointWord(std::int32_t command, std::int32_t x, std::int32_t y) {
    const std::int32_t cx = 2 + 3 * x, cy = 3 * y;
    return static_cast<std::uint16_t>((command << 12) | ((cx + 10) << 6) | (cy + 11));
}

struct StrokeSet {
    std::vector<std::uint16_t> words;
    std::array<StrokeGlyph, kGlyphCount> glyphs{};
};

// The widest x of a glyph in grid units, calls followed.
std::int32_t Widest(std::int32_t glyph, int depth = 0) {
    std::int32_t widest = -1;
    for (const GlyphElement& e : ParsedGlyph(glyph)) {
        if (e.call >= 0 && depth < 4) widest = std::max(widest, Widest(e.call, depth + 1));
        for (const auto& p : e.points) widest = std::max(widest, p[0]);
    }
    return widest;
}

const StrokeSet& Set() {
    static const StrokeSet set = [] {
        StrokeSet s;
        for (std::int32_t g = 0; g < kGlyphCount; ++g) {
            StrokeGlyph& glyph = s.glyphs[static_cast<std::size_t>(g)];
            glyph.start = static_cast<std::int32_t>(s.words.size());
            const std::int32_t widest = Widest(g);
            glyph.width = widest < 0 ? 12 : 3 * widest + 6;
            for (const GlyphElement& e : ParsedGlyph(g)) {
                if (e.call >= 0) {
                    const std::int32_t address = s.glyphs[static_cast<std::size_t>(e.call)].start;
                    s.words.push_back(static_cast<std::uint16_t>((kCommandCall << 12) | address));
                    continue;
                }
                for (std::size_t i = 0; i < e.points.size(); ++i)
                    s.words.push_back(PointWord(i == 0 ? kCommandMove : kCommandDraw, e.points[i][0], e.points[i][1]));
            }
            s.words.push_back(static_cast<std::uint16_t>(kCommandEnd << 12));
        }
        return s;
    }();
    return set;
}

// The authored glyph behind glyph number n of the shared set: 1 to 96 the codes 32 to 127, 97 to
// 192 the shifted codes 160 to 255 drawn as 32 to 127.
std::int32_t AuthoredGlyph(std::int32_t n) { return (n - 1) % 96; }

bool HasNational(std::int32_t font) { return font >= 1 && font <= 4; }

}  // namespace

std::span<const std::uint16_t> StrokeWords() { return Set().words; }

std::int32_t HighestCode(std::int32_t font) {
    if (font == 5 || font == 7) return 127;
    if (font == 6) return 241;
    return 255;
}

std::int32_t GlyphNumber(std::int32_t font, std::int32_t code) {
    if (code < 32 || code > HighestCode(font)) return 1;
    if (font == 5 || font == 7) return code - 31;
    if (font == 6) return code < 176 ? code - 31 : code - 79;
    return code < 128 ? code - 31 : code - 63;
}

StrokeGlyph StrokeGlyphOf(std::int32_t font, std::int32_t code) {
    const StrokeSet& s = Set();
    const std::int32_t n = GlyphNumber(font, code);
    std::int32_t glyph = AuthoredGlyph(n);
    if (HasNational(font) && n <= 96) {
        // The glyphs of the national positions (reached also from 128 and 155 to 158) carry the
        // variant of national set 2.
        const std::span<const std::int32_t, 12> codes = NationalCodes();
        for (std::int32_t k = 1; k <= 12; ++k)
            if (codes[static_cast<std::size_t>(k - 1)] == glyph + 32) glyph = NationalGlyph(2, k);
    }
    return s.glyphs[static_cast<std::size_t>(glyph)];
}

}  // namespace kalbro::graphics::kernel
