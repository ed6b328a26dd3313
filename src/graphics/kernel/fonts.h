// The kernel's vector fonts. Font 0, the default software font, is a stream of stroke bytes with
// a lookup by character code and national set; fonts 1 to 7 are streams of 16-bit stroke words
// in a 21-unit cell, one glyph set shared by every font with each font's code mapping. Both are
// encoded once from the authored glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::graphics::kernel {

// Authored glyphs: 0 to 95 the codes 32 to 127, 96 to 102 the national letters.
inline constexpr std::int32_t kGlyphCount = 103;
std::string_view GlyphStrokes(std::int32_t glyph);
// The twelve national positions and the glyph of position k (1 to 12) in national set 1 to 11.
std::span<const std::int32_t, 12> NationalCodes();
std::int32_t NationalGlyph(std::int32_t set, std::int32_t k);

// One element of a glyph: a call of another glyph, or a polyline (move to the first point, draw
// to the others).
struct GlyphElement {
    std::int32_t call = -1;
    std::vector<std::array<std::int32_t, 2>> points;
};
std::vector<GlyphElement> ParsedGlyph(std::int32_t glyph);

// Font 0: the byte stream (positions from 1), the lookup of codes 33 to 255 (a byte position,
// or -k for national position k) and the glyph positions of the national sets.
std::span<const std::uint8_t> FontZeroBytes();
std::int32_t FontZeroEntry(std::int32_t code);
std::int32_t FontZeroNational(std::int32_t set, std::int32_t k);
// Byte position of the blank glyph.
std::int32_t FontZeroBlank();

// Fonts 1 to 7: the word stream (addresses from 0) and a glyph of the font for a code (national
// set 2): start address and width in cell units.
std::span<const std::uint16_t> StrokeWords();
struct StrokeGlyph {
    std::int32_t start = 0, width = 0;
};
StrokeGlyph StrokeGlyphOf(std::int32_t font, std::int32_t code);
// The highest code of a font.
std::int32_t HighestCode(std::int32_t font);
// The glyph number of a code in a font (1 for codes outside the font).
std::int32_t GlyphNumber(std::int32_t font, std::int32_t code);

}  // namespace kalbro::graphics::kernel
