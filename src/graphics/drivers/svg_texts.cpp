// Texts of the SVG driver: a group that translates, rotates, skews and scales a text element in
// one of 20 fonts, consecutive texts of equal attributes merged into one element, and the
// characters written as character references where plain text would not do.
#include <array>
#include <cmath>
#include <string_view>

#include "graphics/drivers/device_tables.h"
#include "graphics/drivers/svg_state.h"

namespace kalbro::graphics::drivers {

namespace {

// Writes a string as an SVG text element inside a transformed group. SVGTXT takes the geometry
// from three points: v.C is the start, v.P5 the end of the baseline and v.P9 fixes height and
// slant. It works out angle, skew, scale and font size, and either appends to the text element
// still open or closes it and starts a new group, before Character writes the codes. Only text
// with justification 0 is left open for merging, and v.C moves to v.P5 so that a following text
// carries on there.
struct SvgFont {
    std::string_view family;
    float size, width, spacing;
    bool bold, outline;
};
constexpr std::array<SvgFont, 20> kSvgFonts = {{
    {"Courier New, Courier", 1.63997f, 0.99f, 1.43f, false, false},
    {"Arial, Helvetica", 1.3997f, 0.791f, 1.1f, false, false},
    {"Times New Roman, Times", 1.5103f, 0.782f, 1.1f, false, false},
    {"Times New Roman, Times", 1.5103f, 0.782f, 1.05f, false, false},
    {"Arial, Helvetica", 1.3997f, 0.791f, 1.1f, true, false},
    {"Garamond", 1.60183f, 0.78f, 1.1f, false, false},
    {"Times New Roman, Times", 1.5103f, 0.782f, 1.1f, true, false},
    {"Arial, Helvetica", 1.3997f, 0.791f, 1.1f, true, true},
    {"Verdana", 1.38444f, 0.882f, 1.15f, false, false},
    {"Georgia", 1.43936f, 0.816f, 1.1f, false, false},
    {"Palatino Linotype", 1.46072f, 0.757f, 1.1f, false, false},
    {"Garamond", 1.60183f, 0.78f, 1.18f, true, false},
    {"Verdana", 1.38444f, 0.993f, 1.3f, true, false},
    {"Georgia", 1.43936f, 0.921f, 1.21f, true, false},
    {"Palatino Linotype", 1.46072f, 0.757f, 1.1f, true, false},
    {"Georgia", 1.43936f, 0.921f, 1.21f, true, true},
    {"Times New Roman, Times", 1.5103f, 0.782f, 1.1f, true, true},
    {"Verdana", 1.38444f, 0.993f, 1.3f, true, true},
    {"Monotype Corsiva", 1.75439f, 0.791f, 1.1f, false, false},
    {"Wingdings", 1.33486f, 1.15f, 1.5f, false, false},
}};

float Angle(float x, float y) {
    float a = std::atan2(y, x) * 180.0f / 3.1415927f;
    if (a < 0.0f) a += 360.0f;
    // Directions just short of a full turn become 0, so an almost level text gets no rotation.
    if (a > 359.995f) a = 0.0f;
    return a;
}

// One character of a text: references for codes above 127, national characters and the markup
// characters; a control character (not allowed in a document) as a blank.
void Character(std::int32_t k) {
    SvgState& v = Svg();
    const std::int32_t national = NationalReplacement(v.characterSet, k);
    if (k >= 128)
        SVGCHR(k);
    else if (national != 0)
        SVGCHR(national);
    else if (k == '"' || k == '&' || k == '<' || k == '>')
        SVGCHR(k);
    else
        GFOCHR(v.out, k < 32 ? ' ' : k);
}

}  // namespace

float SvgWidthFactor() { return kSvgFonts[static_cast<std::size_t>(Svg().font)].width; }

void SVGTXT(std::span<const std::int32_t> words, std::int32_t n) {
    SvgState& v = Svg();
    if (n <= 0) return;
    const SvgFont& font = kSvgFonts[static_cast<std::size_t>(v.font)];
    const DevicePoint S = v.C;
    const float Bx = v.P5.x - S.x, By = v.P5.y - S.y;
    const float L = std::sqrt(Bx * Bx + By * By);
    // Each character gets an equal share of the baseline. For a baseline of 400 and n = 4, a is
    // 100 and cw is 70 at width factor 0.7.
    const float a = L / static_cast<float>(n);
    const float cw = v.widthFactor * a;
    const float Ux = v.P9.x - S.x, Uy = v.P9.y - S.y;
    // The cross product divided by L is the height of P9 above the baseline; it is negative when
    // P9 lies on the other side.
    const float k = Bx * Uy - By * Ux;
    const float h = L > 0.0f ? k / L * v.heightFactor : 0.0f;
    const float j = v.justification;
    // The negated tests also catch values that are not numbers. Text smaller than one unit is not
    // written, but the current point still moves on.
    if (!(cw >= 1.0f) || !(h >= 1.0f)) {
        if (v.textOpen) {
            if (j == 0.0f) {
                v.penState = 1;
            } else {
                SvgText("^</text>^</g>^");
                v.textOpen = false;
                v.penState = 2;
            }
        }
        v.C = v.P5;
        return;
    }
    const float alpha = Angle(Bx, By);
    // The tangent of the slant is the part of U along the baseline over the part across it. For B
    // = (400,0) and U = (50,100) it is 20000 / 40000, about 26.6 degrees. k is not zero here,
    // since h is at least 1.
    const float sigma = std::atan((Ux * Bx + Uy * By) / k) / 3.1415f * 180.0f;
    // A width of 0.7 of the height counts as unscaled, so cw = 35 with h = 100 gives 0.5.
    const float rho = (cw / h) / 0.7f;
    const float z = font.size * h;
    const bool scaled = std::fabs(rho - 1.0f) > 0.01f;
    // Pen state 1 means no move or line has come since the last text. The stored values belong to
    // the text that opened the group, so small differences cannot add up over many merged texts.
    const bool extend = v.textOpen && v.penState == 1 && alpha == v.lastAngle && sigma == v.lastSkew &&
                        std::fabs(rho - v.lastScale) <= 0.01f && v.font == v.lastFont &&
                        std::fabs(z - v.lastSize) <= 0.1f && v.widthFactor == v.lastWidthFactor;
    if (!extend) {
        SVGCLS();
        v.lastAngle = alpha;
        v.lastSkew = sigma;
        v.lastScale = rho;
        v.lastFont = v.font;
        v.lastSize = z;
        v.lastWidthFactor = v.widthFactor;
        std::int32_t x = 0, y = 0;
        std::string_view anchor;
        if (j == 0.0f) {
            x = static_cast<std::int32_t>(S.x + 0.5f);
            y = v.Hd - static_cast<std::int32_t>(S.y + 0.5f);
        } else {
            const float g = font.width;
            // E ends at the last character's edge, without the gap after it: 400 - 100 + 70 = 370.
            // D is the share of E that the font's width factor leaves over, and it shifts
            // justifications lying between the three anchors.
            const float Ex = Bx * (L - a + cw) / L, Ey = By * (L - a + cw) / L;
            const float Dx = Ex - g * Ex, Dy = Ey - g * Ey;
            if (j > 0.75f) {
                anchor = "end";
                x = static_cast<std::int32_t>(S.x + Ex - Dx * (1.0f - j));
                y = v.Hd - static_cast<std::int32_t>(S.y + Ey - Dy * (1.0f - j));
            } else if (j >= 0.25f) {
                anchor = "middle";
                x = static_cast<std::int32_t>(S.x + Ex / 2.0f + Dx * (j - 0.5f));
                y = v.Hd - static_cast<std::int32_t>(S.y + Ey / 2.0f + Dy * (j - 0.5f));
            } else {
                // No anchor is set here, so the SVG default, the start of the text, applies.
                x = static_cast<std::int32_t>(S.x + Dx * j);
                y = v.Hd - static_cast<std::int32_t>(S.y + Dy * j);
            }
        }
        SvgText("<g transform=\"translate(");
        SVGINT(x);
        SvgText(",");
        SVGINT(y);
        // Each optional part first closes the bracket of the one before. SVG applies the list from
        // right to left, so the text is scaled, skewed, rotated and then moved. Angles change sign
        // because y points down.
        if (alpha > 0.1f) {
            SvgText(") rotate(");
            SVGREA(-alpha, 1);
        }
        if (std::fabs(sigma) > 0.1f) {
            SvgText(") skewX(");
            SVGREA(-sigma, 1);
        }
        if (scaled) {
            SvgText(") scale(");
            SVGREA(rho, 3);
            SvgText(",1");
        }
        SvgText(")\" >^<text x=\"0\" y=\"0\" font-family=\"");
        SvgText(font.family);
        SvgText("\"^font-size=\"");
        SVGINT(static_cast<std::int32_t>(z + 0.5f));
        if (font.bold)
            SvgText("\" font-weight=\"bold");
        else if (v.font == 3)
            SvgText("\" font-style=\"italic");
        if (std::fabs(v.widthFactor - 0.7f) > 0.01f) {
            SvgText("\" letter-spacing=\"");
            // The group scale stretches the spacing too, so it is divided out. Width factor 0.5,
            // spacing 1.1, a = 100 and h = 100 give 22 / 0.714, about 30.8.
            SVGREA((0.7f - v.widthFactor) * font.spacing * a / rho, 2);
        }
        if (!anchor.empty()) {
            SvgText("\" text-anchor=\"");
            SvgText(anchor);
        }
        SvgText("\"^fill=");
        // An outline font without scaling has no fill, and the colour below then completes the
        // stroke; otherwise it completes the fill.
        if (font.outline && !scaled) {
            SvgText("\"none\" stroke-width=\"");
            SVGREA(v.widthCurrent / rho, 1);
            SvgText("\" stroke=");
        }
        SVGCOL(v.colourCurrent);
        SvgText(" >^");
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const std::size_t word = static_cast<std::size_t>(i / 2);
        if (word >= words.size()) break;
        // Each word holds two characters, the high byte first: 0x4142 gives 65 and then 66. An odd
        // n leaves the last low byte unused.
        Character(i % 2 == 0 ? (words[word] >> 8) & 255 : words[word] & 255);
    }
    // Other justifications are closed at once, because appended text would shift what the anchor
    // has placed.
    if (j == 0.0f) {
        v.penState = 1;
        v.textOpen = true;
    } else {
        v.penState = 2;
        SvgText("^</text>^</g>^");
        v.textOpen = false;
    }
    v.C = v.P5;
}

}  // namespace kalbro::graphics::drivers
