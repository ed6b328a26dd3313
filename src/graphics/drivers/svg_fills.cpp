// Fills and markers of the SVG driver: the filled path element of a solid, hatch or gradient
// fill with the definition written once per document, and the marker symbols.
#include <algorithm>
#include <array>
#include <string_view>

#include "graphics/drivers/svg_state.h"

namespace kalbro::graphics::drivers {

namespace {

// Writes filled outlines and marker symbols into the SVG document. SvgFillArea switches a fill on
// or off: to start one it turns the request into a single code in v.fill, closes what is open and
// lets SVGFIL begin the path element. The outline then arrives through SvgPosition, and the next
// SvgFillArea call ends it. SVGFIL has Hatch or Gradient write a definition when v.defined lacks
// the code, and the path refers to it by an id built from the same code. SVGMRK stands apart and
// writes a whole element at the current point v.C.
struct HatchSymbol {
    std::string_view path;
    bool filled;
};
constexpr std::array<HatchSymbol, 12> kHatchSymbols = {{
    {"M1 1l5 5M1 6l5 -5", false},
    {"M0 4h8m-4 -4v8", false},
    {"M0 0l8 8m-8 0l8 -8", false},
    {"M1 1h5v5h-5z", true},
    {"M1 4l3 3l3 -3l-3 -3z", true},
    {"M0 8h8l-4 -8z", true},
    {"M0 0 v8l8 -4z", true},
    {"M-1 1l5 5l5 -5", false},
    {"M1 -1l5 5l-5 5", false},
    {"M0 4h2v2h4v-4h-4v2m4 0h2m-4 2v2m0 -6v-2", false},
    {"M0 2h2v-2M0 5h2v3M5 0v2h3M5 8v-3h3M2 2l3 3M2 5l3 -3", false},
    {"M1 4l3 3v2v-2l3 -3h2h-2l-3 -3v-2v2l-3 3h-2", false},
}};

// Relative paths centred on the origin with coordinates from -2 to 2; SVGMRK translates and scales
// them into place.
constexpr std::array<std::string_view, 8> kMarkerSymbols = {"m0 -2l2 4h-4z",
                                                            "m0 2l2 -4h -4z",
                                                            "m-2 0h4m-2 2v-4",
                                                            "m-2 -2l4 4m-4 0l4 -4",
                                                            "m-2 -2h4v4h-4z",
                                                            "m-2 0l2 2 2 -2 -2 -2z",
                                                            "m-1 -2h2l1 1v2l-1 1h-2l-1 -1v-2z",
                                                            "m-2 0h4m-2 2v-4m2 0l-4 4m4 0l-4 -4"};

// Bits 10 to 12 hold the kind, and 6 and 7 count as 5. SVGFIL uses the same function, so the id
// prefix in the reference matches the definition.
std::int32_t GradientKind(std::int32_t D) { return std::min((D >> 10) & 7, 5); }

void Gradient(std::int32_t D) {
    // Code 1313 = 1024 + 256 + 2 * 16 + 1 gives kind 1, c1 = 1, c2 = 2 and three stops, coloured
    // 2, 1, 2. Without the 256 there are two stops, 2 then 1.
    const std::int32_t c1 = D & 15, c2 = (D >> 4) & 15, k = GradientKind(D);
    const bool three = (D >> 8) & 1;
    if (k == 5) {
        SvgText("<defs><radialGradient id=\"rg");
        SVGINT(D);
        SvgText("\" cx=\"50%\" cy=\"50%\" r=\"60%\">^");
        SvgText("<stop offset=\"0%\" stop-color=");
    } else {
        SvgText("<defs><linearGradient id=\"lg");
        SVGINT(D);
        if (k == 2) SvgText("\" x2=\"0%\" y1=\"100%\" y2 = \"0%");
        if (k == 3) SvgText("\" y2=\"100%");
        if (k == 4) SvgText("\" y1=\"100%\" y2 = \"0%");
        SvgText("\">^<stop offset=\"5%\" stop-color=");
    }
    SVGCOL(c2);
    SvgText(" />^");
    if (three) {
        SvgText("<stop offset=\"50%\" stop-color=");
        SVGCOL(c1);
        SvgText(" />^");
    }
    SvgText(k == 5 ? "<stop offset=\"100%\" stop-color=" : "<stop offset=\"95%\" stop-color=");
    SVGCOL(three ? c2 : c1);
    SvgText(k == 5 ? " />^</radialGradient></defs>^" : " />^</linearGradient></defs>^");
}

void Hatch(std::int32_t D) {
    SvgState& v = Svg();
    // The code packs a symbol and a colour pair f > g, with the pairs numbered (1,0), (2,0),
    // (2,1), (3,0) and so on. Code 170 gives 42: s = 6 and q = 3, so the loop stops at f = 3 and g
    // = 0, symbol 6 in colour 3 on colour 0.
    const std::int32_t q = (D - 128) / 12, s = (D - 128) % 12;
    std::int32_t f = 1;
    while (f * (f + 1) / 2 <= q) ++f;
    const std::int32_t g = q - f * (f - 1) / 2;
    const std::int32_t T = static_cast<std::int32_t>(v.t + 0.5f);
    SvgText("<defs><pattern id=\"p");
    SVGINT(D);
    SvgText("\" patternUnits=\"userSpaceOnUse\" stroke-width=\"1\"^x=\"0\" y=\"0\" width=\"");
    SVGINT(T);
    SvgText("\" height=\"");
    SVGINT(T);
    SvgText("\" viewBox=\"0 0 8 8\" >^<path fill=");
    SVGCOL(g);
    SvgText(" d=\"M0 0h8v8h-8z\" />^<path fill=");
    const HatchSymbol& symbol = kHatchSymbols[static_cast<std::size_t>(s)];
    // The colour written next completes whichever attribute is open: the stroke of a line symbol,
    // or the fill of a solid one.
    if (!symbol.filled) SvgText("\"none\" stroke=");
    SVGCOL(f);
    SvgText(" d=\"");
    SvgText(symbol.path);
    SvgText("\" />^</pattern></defs>^");
}

}  // namespace

void SvgFillArea(std::int32_t n) {
    SvgState& v = Svg();
    // While a fill is active, a call only ends it, whatever n is; a new fill needs another call.
    if (v.fill > 0) {
        SVGCLS();
        v.fill = 0;
        v.penState = 2;
        return;
    }
    // Requests 2 to 127 and those below 1 start no fill. An extension lifts hatch codes into the
    // gradient range: n = 130 with extension 7 gives 130 + 896 = 1026.
    if (n == 1)
        v.fill = 1;
    else if (n >= 128)
        v.fill = n + 128 * std::max(v.fillExtension, 0);
    else
        v.fill = 0;
    if (v.fill == 0) return;
    SVGCLS();
    // The outline is the line targets that follow; a point left over from a closed path is none
    // of them.
    v.count = 0;
    // State 10 means the path element is begun but has no data yet, so SVGPTH writes the first M
    // without line attributes.
    v.elementState = 10;
    SVGFIL();
}

void SVGFIL() {
    SvgState& v = Svg();
    const std::int32_t D = v.fill;
    if (D >= 128 && !v.defined.contains(D)) {
        v.defined.insert(D);
        if (D >= 1024)
            Gradient(D);
        else
            Hatch(D);
    }
    SvgText("<path fill=");
    if (D == 1) {
        SVGCOL(v.colourCurrent);
        SvgText(" stroke=");
        SVGCOL(v.colourCurrent);
    } else if (D < 1024) {
        // The prefixes p, lg and rg must stay equal to those in Hatch and Gradient, or the
        // reference finds no definition.
        SvgText("\"url(#p");
        SVGINT(D);
        SvgText(")\"");
    } else {
        SvgText(GradientKind(D) == 5 ? "\"url(#rg" : "\"url(#lg");
        SVGINT(D);
        SvgText(")\"");
    }
}

void SVGMRK(std::int32_t type) {
    SvgState& v = Svg();
    SVGCLS();
    const std::int32_t a = type > 8 || type < 0 ? 0 : type;
    const std::int32_t x = static_cast<std::int32_t>(v.C.x + 0.5f);
    const std::int32_t y = v.Hd - static_cast<std::int32_t>(v.C.y + 0.5f);
    if (a == 0) {
        SvgText("<circle cx=\"");
        SVGINT(x);
        SvgText("\" cy=\"");
        SVGINT(y);
        SvgText("\" r=\"");
        SVGREA(v.u, 1);
        SvgText("\" stroke=\"none\" fill=");
        SVGCOL(v.colourCurrent);
        SvgText(" />^");
    } else {
        // The symbols are 4 units wide, so a quarter of the marker size makes them markerSize
        // wide: size 3 gives scale 0.75.
        const float scale = 0.25f * v.markerSize;
        SvgText("<g transform=\"translate(");
        SVGINT(x);
        SvgText(",");
        SVGINT(y);
        SvgText(") scale(");
        SVGREA(scale, 1);
        SvgText(")\" >^<path fill=\"none\" stroke=");
        SVGCOL(v.colourCurrent);
        SvgText(" stroke-width=\"");
        // The group scale also multiplies the stroke, so dividing by it here keeps the drawn width
        // at v.b.
        SVGREA(v.b / scale, 1);
        SvgText("\" d=\"");
        SvgText(kMarkerSymbols[static_cast<std::size_t>(a - 1)]);
        SvgText("\" />^</g>^");
    }
    v.penState = 2;
}

}  // namespace kalbro::graphics::drivers
