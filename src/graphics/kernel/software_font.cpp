// Font 0 as the byte stream of stroke programs, with its lookup by code and national set, and the
// two routines through which the file drivers read it.
#include <cstdlib>
#include <string>

#include "graphics/kernel/fonts.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {

namespace {

// Packs a coordinate into four bits: 0 to 10 stay as they are and -1 to -5 become 11 to 15, so
// glyph coordinates must lie in -5 to 10.
std::int32_t Digit(std::int32_t v) { return v >= 0 ? v : 10 - v; }

// start, entry and national hold 1-based positions in bytes. An entry of -k says that the glyph
// depends on the national set and is found in column k - 1 of national.
struct FontZero {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> words;  // two bytes to a word, the first in bits 8 to 15
    std::array<std::int32_t, kGlyphCount> start{};
    std::array<std::int32_t, 256> entry{};
    std::array<std::array<std::int32_t, 12>, 11> national{};
};

// Bits 5 and 6 of a byte hold the command (1 new x, 2 new y, 3 new y with x in the next byte), bit
// 4 the pen and bits 0 to 3 the digit. A draw to (3, -1) that changes both coordinates gives 0x7B
// and 3.
void EncodeGlyph(FontZero& f, std::int32_t glyph) {
    f.start[static_cast<std::size_t>(glyph)] = static_cast<std::int32_t>(f.bytes.size()) + 1;
    bool known = true;
    std::int32_t cx = 0, cy = 0;
    const auto point = [&](std::int32_t x, std::int32_t y, std::int32_t pen) {
        const auto b = [&](std::int32_t command, std::int32_t digit) {
            f.bytes.push_back(static_cast<std::uint8_t>((command << 5) | (pen << 4) | Digit(digit)));
        };
        // A move to the point already reached is dropped, but a draw to it is kept, so a dot
        // survives.
        if (known && x == cx && y == cy && pen == 0) return;
        if (known && y == cy && x != cx) {
            b(1, x);
        } else if (known && x == cx) {
            b(2, y);
        } else {
            b(3, y);
            f.bytes.push_back(static_cast<std::uint8_t>(Digit(x)));
        }
        known = true;
        cx = x;
        cy = y;
    };
    for (const GlyphElement& e : ParsedGlyph(glyph)) {
        if (e.call >= 0) {
            // The called glyph must have a lower number than this one, since its start is still 0
            // until it has been encoded. The address has 12 bits, the upper four in the first
            // byte.
            const std::int32_t address = f.start[static_cast<std::size_t>(e.call)];
            f.bytes.push_back(static_cast<std::uint8_t>(0x80 | ((address >> 8) & 15)));
            f.bytes.push_back(static_cast<std::uint8_t>(address & 255));
            // Where the called glyph leaves the pen is not tracked here, so the next point must be
            // written with both coordinates.
            known = false;
            continue;
        }
        for (std::size_t i = 0; i < e.points.size(); ++i) point(e.points[i][0], e.points[i][1], i == 0 ? 0 : 1);
    }
    f.bytes.push_back(0);
}

// Built once, on the first use, with the glyphs in increasing order so that calls find their
// addresses.
const FontZero& Font() {
    static const FontZero font = [] {
        FontZero f;
        for (std::int32_t g = 0; g < kGlyphCount; ++g) EncodeGlyph(f, g);
        for (std::int32_t code = 0; code < 256; ++code) {
            // Code 65 takes glyph 33, and so does 193; codes below 33 and 128 to 159 take the
            // blank glyph 0.
            const std::int32_t plain = code < 33 ? 0 : (code < 128 ? code - 32 : (code >= 160 ? code - 160 : 0));
            f.entry[static_cast<std::size_t>(code)] = f.start[static_cast<std::size_t>(plain)];
        }
        const std::span<const std::int32_t, 12> codes = NationalCodes();
        for (std::int32_t k = 1; k <= 12; ++k) {
            const std::int32_t code = codes[static_cast<std::size_t>(k - 1)];
            f.entry[static_cast<std::size_t>(code)] = -k;
            // 128 and 155 to 158 repeat the variants of 96 and 123 to 126.
            if (code == 96) f.entry[128] = -k;
            if (code >= 123) f.entry[static_cast<std::size_t>(code + 32)] = -k;
            for (std::int32_t s = 1; s <= 11; ++s)
                f.national[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(k - 1)] =
                    f.start[static_cast<std::size_t>(NationalGlyph(s, k))];
        }
        // The padding byte completes the last word.
        if (f.bytes.size() % 2 != 0) f.bytes.push_back(0);
        for (std::size_t i = 0; i < f.bytes.size(); i += 2)
            f.words.push_back(static_cast<std::uint16_t>((f.bytes[i] << 8) | f.bytes[i + 1]));
        return f;
    }();
    return font;
}

}  // namespace

// Elements are separated by semicolons: '@' and a character call the glyph of that character's
// code less 32 ('@A' calls 33), anything else is a polyline of x,y pairs.
std::vector<GlyphElement> ParsedGlyph(std::int32_t glyph) {
    std::vector<GlyphElement> elements;
    const std::string_view text = GlyphStrokes(glyph);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(';', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(at, end - at);
        GlyphElement e;
        if (!part.empty() && part[0] == '@') {
            e.call = part.size() > 1 ? static_cast<unsigned char>(part[1]) - 32 : 0;
        } else {
            const std::string copy(part);
            const char* p = copy.c_str();
            while (*p != '\0') {
                char* next = nullptr;
                const long x = std::strtol(p, &next, 10);
                // A malformed pair ends the element; the points read before it are kept.
                if (next == p || *next != ',') break;
                p = next + 1;
                const long y = std::strtol(p, &next, 10);
                if (next == p) break;
                e.points.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
                p = next;
                while (*p == ' ') ++p;
            }
        }
        elements.push_back(std::move(e));
        at = end + 1;
    }
    return elements;
}

std::span<const std::uint8_t> FontZeroBytes() { return Font().bytes; }

// Returns a position, or -k for a national code, which the caller must resolve with
// FontZeroNational.
std::int32_t FontZeroEntry(std::int32_t code) {
    if (code < 33 || code > 255) return FontZeroBlank();
    return Font().entry[static_cast<std::size_t>(code)];
}

std::int32_t FontZeroNational(std::int32_t set, std::int32_t k) {
    if (set < 1 || set > 11) set = 2;
    if (k < 1 || k > 12) return FontZeroBlank();
    return Font().national[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(k - 1)];
}

std::int32_t FontZeroBlank() { return Font().start[0]; }

// Odd positions take the upper byte of a word and even ones the lower: 3 and 4 both read word 1.
// Outside the stream the answer is 0, which a reader takes as the end of a program.
std::int32_t FNTBYT(std::int32_t position) {
    const std::vector<std::uint16_t>& words = Font().words;
    if (position < 1 || position > 2 * static_cast<std::int32_t>(words.size())) return 0;
    const std::uint16_t word = words[static_cast<std::size_t>((position - 1) / 2)];
    return position % 2 != 0 ? word >> 8 : word & 255;
}

std::int32_t FNTCHR(std::int32_t code, std::int32_t set) {
    const std::int32_t entry = FontZeroEntry(code);
    return entry < 0 ? FontZeroNational(set, -entry) : entry;
}

}  // namespace kalbro::graphics::kernel
