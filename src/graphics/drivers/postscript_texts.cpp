// Texts of the PostScript driver: the font definitions of a page, the font selection by size,
// height and slant, the string with its escapes and national characters, and the placement.
#include <cmath>

#include "graphics/drivers/device_tables.h"
#include "graphics/drivers/postscript_fonts.h"
#include "graphics/drivers/postscript_state.h"

namespace kalbro::graphics::drivers {

namespace {

// Writes a code as a backslash and three octal digits, so 233 becomes \351 (233 / 64 = 3, 29 % 8 =
// 5, 233 % 8 = 1). The fixed length keeps a digit that follows in the string from being read as
// part of the escape.
void Octal(OutputState& out, std::int32_t code) {
    GFOCHR(out, '\\');
    GFOCHR(out, '0' + (code / 64) % 8);
    GFOCHR(out, '0' + (code / 8) % 8);
    GFOCHR(out, '0' + code % 8);
}

// Defines font F on this page; true when a definition was written.
bool DefineFont(std::int32_t F) {
    PostScriptState& ps = PostScript();
    OutputState& out = ps.out;
    // Fonts from 18 up get no definition here; EPSTXT selects them by name with findfont instead.
    if (F >= 18 || ps.fontDefined[static_cast<std::size_t>(F)]) return false;
    const int base = OutlineBase(F);
    if (base >= 0) {
        // A font with an outline base refers to that base by number, so the base is defined first
        // unless this page already has it.
        if (!ps.fontDefined[static_cast<std::size_t>(base)]) {
            GFOTXT(out, kPostScriptFonts[static_cast<std::size_t>(base)].entry);
            GFOINT(out, base);
            GFOTXT(out, "Cfont ");
            ps.fontDefined[static_cast<std::size_t>(base)] = true;
        }
        GFOTXT(out, kPostScriptFonts[static_cast<std::size_t>(F)].entry.substr(0, 5));
        GFOINT(out, F);
        GFOINT(out, base);
        GFOTXT(out, "MfO^");
    } else {
        GFOTXT(out, kPostScriptFonts[static_cast<std::size_t>(F)].entry);
        GFOINT(out, F);
        GFOTXT(out, "Cfont^");
    }
    ps.fontDefined[static_cast<std::size_t>(F)] = true;
    return true;
}

}  // namespace

void EPSTXT(std::span<const std::int32_t> words, std::int32_t n) {
    PostScriptState& ps = PostScript();
    OutputState& out = ps.out;
    // Pending paths, arcs and pixel blocks are finished first, so that the text operators do not
    // land inside them.
    EPSCLO();
    const std::int32_t F = ps.font;
    const bool defined = DefineFont(F);
    // C to P5 is the base line for all n characters and C to P9 the up direction. The cross
    // product k divided by L is the height at right angles to the base. With a base of (300, 0),
    // an up vector of (10, 40), n = 10 and factors 0.7 and 1, w is 30, s is 21, k is 12000, h is
    // 40 and the slant q is 0.25.
    const float dx = ps.P5.x - ps.C.x, dy = ps.P5.y - ps.C.y;
    const float L = std::sqrt(dx * dx + dy * dy);
    const float w = L / static_cast<float>(n);
    const float ux = ps.P9.x - ps.C.x, uy = ps.P9.y - ps.C.y;
    const float s = ps.widthFactor * w;
    const float k = dx * uy - dy * ux;
    const float h = L > 0.0f ? (k / L) * ps.heightFactor : 0.0f;
    // The negated tests also catch NaN. They keep a zero L or k from reaching the divisions below;
    // the position still moves to P5, and penState 2 makes the next string write its own place.
    if (!(s >= 1.0f) || !(h >= 1.0f)) {
        ps.C = ps.P5;
        ps.penState = 2;
        return;
    }
    const float q = (dx * ux + dy * uy) / k;
    const float a = GFOANG(dx, dy);
    const PostScriptFont& font = kPostScriptFonts[static_cast<std::size_t>(F)];
    const float m = font.width;
    // A font is selected again only when it changes noticeably or was just defined, since a
    // definition alone does not make it current.
    if (F != ps.lastFont || defined || std::fabs(s - ps.lastSize) >= 0.1f || std::fabs(h - ps.lastHeight) >= 0.1f ||
        std::fabs(q - ps.lastSlant) >= 0.01f) {
        if (F >= 18) {
            GFOTXT(out, font.entry);
            GFOTXT(out, " findfont ");
        }
        const float D = h * m;
        GFOTXT(out, "[");
        GFOREA(out, s * m / 0.7f, 2);
        GFOTXT(out, "0 ");
        GFOREA(out, D * q, 2);
        GFOREA(out, D, 2);
        GFOTXT(out, "0 0] ");
        if (F < 18) {
            GFOINT(out, F);
            GFOTXT(out, "Sfont^");
        } else {
            GFOTXT(out, "makefont setfont^");
        }
        ps.lastFont = F;
        ps.lastSize = s;
        ps.lastHeight = h;
        ps.lastSlant = q;
    }
    const bool spacing = std::fabs(0.7f - ps.widthFactor) > 0.01f;
    // The extra advance per glyph makes up for a width factor other than 0.7; at 0.7 it is zero
    // and the operators without spacing are used.
    const float e = (0.7f - ps.widthFactor) * w * m * font.spacing;
    if (spacing) GFOREA(out, e, 2);
    GFONLN(out, 60 - n);
    GFOCHR(out, '(');
    for (std::int32_t i = 0; i < n; ++i) {
        const std::size_t word = static_cast<std::size_t>(i / 2);
        if (word >= words.size()) break;
        // Each word packs two characters, the higher byte first: 0x4142 gives A, then B.
        const std::int32_t code = i % 2 == 0 ? (words[word] >> 8) & 255 : words[word] & 255;
        if (out.column > 70) {
            // A backslash at the end of a line continues a PostScript string without adding a
            // character.
            GFOCHR(out, '\\');
            GFONLN(out, 0);
        }
        const std::int32_t national = ps.characterSet >= 2 && F < 18 ? NationalReplacement(ps.characterSet, code) : 0;
        // This test comes first, so national replacements apply only to codes below 129.
        if (code >= 129) {
            Octal(out, code);
        } else if (national != 0) {
            Octal(out, national);
        } else {
            if (code == '(' || code == ')' || code == '\\') GFOCHR(out, '\\');
            GFOCHR(out, code);
        }
    }
    GFOTXT(out, ") ");
    GFONLN(out, 44);
    const float j = ps.justification;
    // After an unjustified string the next one continues where that ended: only the turn from the
    // last angle and that angle are written, no coordinates.
    if (ps.penState == 1) {
        GFOREA(out, a - ps.lastAngle, 2);
        GFOREA(out, ps.lastAngle, 2);
        GFOTXT(out, spacing ? "Gax2^" : "Gtx2^");
    } else {
        GFOREA(out, a, 1);
        if (j == 0.0f) {
            GFOREA(out, ps.C.x, 1);
            GFOREA(out, ps.C.y, 1);
            GFOTXT(out, spacing ? "GaX^" : "GtX^");
        } else {
            if (spacing) GFOREA(out, e * static_cast<float>(n - 1), 1);
            GFOREA(out, j, 2);
            // The visible text is n - 1 advances plus one glyph width, as no gap follows the last
            // glyph. With w = 30, n = 10, s = 21 and L = 300 that is 0.97 of the base, so j = 0.5
            // anchors the string at 0.485 of it.
            const float f = j * (static_cast<float>(n - 1) * w + s) / L;
            GFOREA(out, ps.C.x + f * dx, 1);
            GFOREA(out, ps.C.y + f * dy, 1);
            GFOTXT(out, spacing ? "GaxJ^" : "GtxJ^");
        }
    }
    // The text box (start, base end, up end and their sum), widened by half a character height
    // and one advance: glyphs reach below the baseline and above the up point.
    const float margin = 0.5f * h + w;
    for (const Point& corner : {ps.C, ps.P5, ps.P9, Point{ps.P5.x + ps.P9.x - ps.C.x, ps.P5.y + ps.P9.y - ps.C.y}}) {
        GrowExtent(corner.x - margin, corner.y - margin);
        GrowExtent(corner.x + margin, corner.y + margin);
    }
    ps.C = ps.P5;
    ps.lastAngle = a;
    ps.penState = j == 0.0f ? 1 : 2;
}

}  // namespace kalbro::graphics::drivers
