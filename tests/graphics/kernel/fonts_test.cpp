// The vector fonts' self-check: every glyph program of every font ends, its calls stay in the
// stream and nest at most a few levels, its points lie in the font's grid; the telling glyphs of
// the default font; the code mappings of the stroke fonts; the text commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/kernel/fixed_tables.h"
#include "graphics/kernel/fonts.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {
namespace {

struct Stroke {
    int x, y, pen;
    bool operator==(const Stroke&) const = default;
};

constexpr int kMostDepth = 3;

int Digit(int d) { return d <= 10 ? d : 10 - d; }

// Walks a font-0 program through FNTBYT; false when it runs out of the stream, nests too deep or
// runs on for too long.
bool WalkByteProgram(int position, std::vector<Stroke>& strokes, int& x, int& y, int depth, int& steps) {
    while (true) {
        if (++steps > 2000 || position < 1 || position > static_cast<int>(FontZeroBytes().size())) return false;
        const int b = FNTBYT(position++);
        if ((b & 0x80) != 0) {
            const int address = (b & 15) * 256 + FNTBYT(position++);
            if (depth + 1 > kMostDepth || address < 1 || address > static_cast<int>(FontZeroBytes().size()))
                return false;
            if (!WalkByteProgram(address, strokes, x, y, depth + 1, steps)) return false;
            continue;
        }
        const int command = (b >> 5) & 3, pen = (b >> 4) & 1, d = Digit(b & 15);
        if (command == 0) return true;
        if (command == 1) x = d;
        if (command == 2) y = d;
        if (command == 3) {
            y = d;
            x = Digit(FNTBYT(position++) & 15);
        }
        strokes.push_back({x, y, pen});
    }
}

std::vector<Stroke> FontZeroGlyph(int code, int set, bool& ok) {
    std::vector<Stroke> strokes;
    int x = 0, y = 0, steps = 0;
    ok = WalkByteProgram(FNTCHR(code, set), strokes, x, y, 0, steps);
    return strokes;
}

TEST(Fonts, EveryFontZeroGlyphEndsInItsGrid) {
    for (int set = 1; set <= 11; ++set)
        for (int code = 0; code <= 255; ++code) {
            bool ok = false;
            const std::vector<Stroke> strokes = FontZeroGlyph(code, set, ok);
            EXPECT_TRUE(ok) << code << " in set " << set;
            for (const Stroke& s : strokes) {
                EXPECT_TRUE(s.x >= 0 && s.x <= 4) << code << " x " << s.x;
                EXPECT_TRUE(s.y >= -5 && s.y <= 10) << code << " y " << s.y;
            }
            if (code > 32 && code < 127) {
                EXPECT_FALSE(strokes.empty()) << code;
            }
        }
    EXPECT_EQ(FontZeroBytes().size() % 2, 0u);
    EXPECT_LE(FontZeroBytes().size(), 4095u);
}

TEST(Fonts, TellingGlyphsOfTheDefaultFont) {
    bool ok = false;
    EXPECT_EQ(FontZeroGlyph('A', 2, ok), (std::vector<Stroke>{{2, 6, 1}, {4, 0, 1}, {3, 3, 0}, {1, 3, 1}}));
    EXPECT_EQ(FontZeroGlyph('H', 2, ok), (std::vector<Stroke>{{0, 6, 1}, {4, 6, 0}, {4, 0, 1}, {4, 3, 0}, {0, 3, 1}}));
    EXPECT_EQ(FontZeroGlyph('.', 2, ok), (std::vector<Stroke>{{3, 0, 0}, {2, 0, 1}, {2, 1, 1}, {3, 1, 1}, {3, 0, 1}}));
}

TEST(Fonts, LookupOfCodesAndNationalSets) {
    const int blank = FNTCHR(32, 2);
    EXPECT_EQ(FNTBYT(blank), 0);
    for (const int code : {-5, 0, 10, 31, 32}) EXPECT_EQ(FNTCHR(code, 2), blank) << code;
    // Set 2 draws AE, O slash, A ring, ae, o slash, a ring and the overline; the others the plain
    // characters; a set outside 1 to 11 counts as 2.
    for (const int code : {91, 92, 93, 123, 124, 125, 126}) {
        EXPECT_NE(FNTCHR(code, 2), FNTCHR(code, 1)) << code;
        EXPECT_EQ(FNTCHR(code, 0), FNTCHR(code, 2)) << code;
        EXPECT_EQ(FNTCHR(code, 12), FNTCHR(code, 2)) << code;
        EXPECT_EQ(FNTCHR(code, 3), FNTCHR(code, 1)) << code;
    }
    for (const int code : {35, 36, 64, 94, 96, 65, 97}) EXPECT_EQ(FNTCHR(code, 2), FNTCHR(code, 1)) << code;
    EXPECT_EQ(FNTCHR(128, 2), FNTCHR(96, 2));
    for (int code = 155; code <= 158; ++code) EXPECT_EQ(FNTCHR(code, 2), FNTCHR(code - 32, 2)) << code;
    // O slash is the O and a stroke: its program starts with a call of the O.
    const int slash = FNTCHR(92, 2);
    EXPECT_EQ(FNTBYT(slash) & 0xF0, 0x80);
    EXPECT_EQ((FNTBYT(slash) & 15) * 256 + FNTBYT(slash + 1), FNTCHR('O', 2));
    // Outside the stream there is nothing.
    EXPECT_EQ(FNTBYT(0), 0);
    EXPECT_EQ(FNTBYT(static_cast<int>(FontZeroBytes().size()) + 1), 0);
    EXPECT_EQ(FNTBYT(1), FontZeroBytes()[0]);
}

bool WalkWords(int start, std::vector<Stroke>& strokes, int depth, int& steps) {
    const std::span<const std::uint16_t> words = StrokeWords();
    for (int at = start;; ++at) {
        if (++steps > 2000 || at < 0 || at >= static_cast<int>(words.size())) return false;
        const int w = words[static_cast<std::size_t>(at)];
        const int command = w >> 12;
        if (command == 0) return true;
        if (command == 1) {
            if (depth + 1 > kMostDepth || !WalkWords(w & 0xFFF, strokes, depth + 1, steps)) return false;
            continue;
        }
        if (command != 2 && command != 3) return false;
        strokes.push_back({((w >> 6) & 63) - 10, (w & 63) - 11, command == 2 ? 1 : 0});
    }
}

TEST(Fonts, EveryStrokeGlyphEndsInItsCell) {
    for (int font = 1; font <= 7; ++font)
        for (int code = 0; code <= 255; ++code) {
            const StrokeGlyph g = StrokeGlyphOf(font, code);
            std::vector<Stroke> strokes;
            int steps = 0;
            EXPECT_TRUE(WalkWords(g.start, strokes, 0, steps)) << font << " " << code;
            EXPECT_GT(g.width, 0) << font << " " << code;
            EXPECT_LE(g.width, 21) << font << " " << code;
            for (const Stroke& s : strokes) {
                EXPECT_TRUE(s.x >= 0 && s.x <= 21) << font << " " << code << " x " << s.x;
                // The 21 units of the body, with room below for descenders and above for accents.
                EXPECT_TRUE(s.y >= -9 && s.y <= 30) << font << " " << code << " y " << s.y;
            }
        }
}

TEST(Fonts, StrokeFontCodeMappings) {
    struct Case {
        int font, code, glyph;
    };
    const Case cases[] = {
        {1, 31, 1},  {1, 32, 1},  {1, 127, 96},  {1, 128, 65}, {1, 255, 192}, {4, 200, 137}, {5, 127, 96},
        {5, 128, 1}, {7, 65, 34}, {6, 175, 144}, {6, 176, 97}, {6, 241, 162}, {6, 242, 1},   {2, 300, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(GlyphNumber(c.font, c.code), c.glyph) << c.font << " " << c.code;
    EXPECT_EQ(HighestCode(1), 255);
    EXPECT_EQ(HighestCode(5), 127);
    EXPECT_EQ(HighestCode(6), 241);
    // Fonts 1 to 4 draw the national variants of set 2, fonts 5 to 7 the plain characters.
    EXPECT_NE(StrokeGlyphOf(1, 93).start, StrokeGlyphOf(5, 93).start);
    EXPECT_EQ(StrokeGlyphOf(1, 93).start, StrokeGlyphOf(3, 93).start);
    EXPECT_EQ(StrokeGlyphOf(1, 157).start, StrokeGlyphOf(1, 125).start);
    EXPECT_EQ(StrokeGlyphOf(5, 65).start, StrokeGlyphOf(1, 65).start);
    // Proportional: an i is narrower than an m.
    EXPECT_LT(StrokeGlyphOf(1, 'i').width, StrokeGlyphOf(1, 'm').width);
}

TEST(Fonts, TextCommands) {
    std::string letters;
    for (const TextCommand& c : TextCommands()) letters += c.letter;
    EXPECT_EQ(letters, ".CNLUPS");
}

}  // namespace
}  // namespace kalbro::graphics::kernel
