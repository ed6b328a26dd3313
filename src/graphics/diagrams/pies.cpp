// Pie charts: the pie from its values with rounded percentages, the 28 options chosen by keyword,
// and the segments, hatched or filled, each with its label box and, outside the pie, an arrow.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/diagrams/pie_state.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {

namespace {

// Turns up to 30 values into a pie and draws it one segment per call. PIEDEF stores cumulative
// angles and rounded percentages in the single PieState held by Store, DEFPIE puts centre and
// radius into the shared diagram state, and PIESET changes the options. HACSEG and FILSEG both
// hand over to Segment, which draws the polygon, composes the label and places its box inside or
// outside the pie. PIEDEF has to run before a segment is drawn, and because it does the rounding,
// PFORM and SUM must be set before it to have an effect.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The position of a keyword, counted from 1, is its case number in PIESET: INS is case 1 and DEF
// case 24. Inserting or moving an entry shifts the cases after it.
const char* const kPieOptions[28] = {"INS",    "ROT",    "EXP",    "BOXDI",  "ARROW",  "ANG",    "JUS",
                                     "DAT",    "PER",    "PRE",    "TEXTCO", "BOXCO",  "FRAMEC", "TEXTBO",
                                     "FRAMEB", "SUM",    "OUTLIN", "PIEDI",  "ARRCOL", "SEGBLA", "DFORM",
                                     "PFORM",  "TEXTJU", "DEF",    "ARRLEN", "ARRSIZ", "BOXWI",  "BOXPOS"};

PieState& Store() {
    static PieState state;
    return state;
}

// Assigning a fresh PieState resets options and data together, so the data is copied out first and
// put back for word 2. That lets DEF reset the options between PIEDEF and the segments without
// losing the pie.
void Defaults(std::int32_t word) {
    PieState& p = Store();
    const std::int32_t n = p.n;
    const std::array<float, 31> c = p.c;
    const std::array<float, 30> v = p.values, pct = p.percent;
    const std::array<std::int32_t, 3> auto_ = p.autoFormat;
    p = PieState{};
    if (word == 2) {
        p.n = n;
        p.c = c;
        p.values = v;
        p.percent = pct;
        p.autoFormat = auto_;
    }
    p.optionState = word;
}

// Runs Defaults(1) while optionState is 0, which wipes the data as well. It therefore has to come
// before an entry point stores anything.
void FirstUse() {
    if (Store().optionState == 0) Defaults(1);
}

// The text after the first blank of an option text.
std::string AfterBlank(std::string_view option) {
    // The text starts right after the first blank, so further leading blanks are kept while
    // trailing ones go. Without a blank the result is empty: a bare "PER" removes the percent
    // sign, and PRE cannot bring back the single blank that is the default of preText.
    const std::size_t at = option.find(' ');
    if (at == std::string_view::npos) return std::string();
    std::string s(option.substr(at + 1));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A negative index leaves the current colour in force, which is what the -1 defaults of the colour
// options rely on.
void SetColour(std::int32_t index) {
    if (index >= 0) kernel::COTIND(index);
}

// Works for both kinds of segment. It returns early without GLVEXI, because HACSEG and FILSEG pair
// that call with their own GLVENT.
void Segment(std::int32_t segment, std::string_view text, bool hatch, float angle, std::int32_t fillCode) {
    FirstUse();
    PieState& p = Store();
    DiagramState& d = Diagram();
    if (p.n == 0) {
        RaiseError(662, 0);
        return;
    }
    // A negative segment number is checked against its own range and then selects the same segment
    // as its absolute value.
    std::int32_t k = segment < 0 ? CheckArgument(segment, -p.n, -1, 1) : CheckArgument(segment, 1, p.n, 1);
    k = std::abs(k);
    // The first segment starts at 0, so its end angle is also its width. With angleR 0 and a first
    // segment of 90 degrees, modes 0 and 1 draw it from 0 to 90, mode 2 from -45 to 45 and mode 3
    // from -90 to 0.
    const float c1 = std::fabs(p.c[1]);
    float a0 = p.angleR;
    if (p.angleMode == 2) a0 -= c1 / 2.0f;
    if (p.angleMode == 3) a0 -= c1;
    // The sign of an entry in c is that of its value; the angle is the magnitude alone.
    const float from = a0 + std::fabs(p.c[static_cast<std::size_t>(k - 1)]);
    const float to = a0 + std::fabs(p.c[static_cast<std::size_t>(k)]);
    const float phi = (from + to) / 2.0f;
    const float ux = std::cos(phi), uy = std::sin(phi);
    // An exploded segment moves its own centre along the bisector. Arc, label box and arrow are
    // all measured from cx, cy and so move with it.
    const float cx = d.pieX + p.explode * ux, cy = d.pieY + p.explode * uy;
    const float r = d.pieRadius;
    // The segment polygon: the arc, then the centre.
    float xs[101], ys[101];
    std::int32_t m = 0;
    GBLARC(cx, cy, r, from, to - from, 100, xs, ys, m);
    // Kept so that the colour changes for outline, frame and text can each be undone.
    const std::int32_t colour = kernel::Attributes().colourIndex;
    // A negative angle leaves the segment unhatched; outline and label still follow.
    if (hatch && angle >= 0.0f) {
        float mx = 0.0f, my = 0.0f;
        MMLENG("PAGE", mx, my);
        HatchPolygon(xs, ys, m, cx, cy, d.hatchSpacing * mx, angle * std::numbers::pi_v<float> / 180.0f);
    } else if (!hatch) {
        kernel::POLY(m, xs, ys, fillCode);
    }
    SetColour(p.outline);
    GDPOLY(xs, ys, m, true, 1);
    kernel::COTIND(colour);
    if (p.segmentBlanking) GBLPOL(xs, ys, m);

    // The label text.
    std::string label(text);
    while (!label.empty() && label.back() == ' ') label.pop_back();
    std::string values = p.preText;
    if (p.showData) {
        // The automatic format is gathered by PIEDEF and only while dataFormat[0] is 0 at that
        // time. Otherwise it stays at zeros, and the kind is raised to 1 here.
        const std::array<std::int32_t, 3>& f = p.dataFormat[0] == 0 ? p.autoFormat : p.dataFormat;
        values += GLBTXT(std::fabs(p.values[static_cast<std::size_t>(k - 1)]), std::max(f[0], 1), f[1], f[2], 20) +
                  p.dataText;
    }
    if (p.showPercent)
        values += GLBTXT(p.percent[static_cast<std::size_t>(k - 1)], p.percentFormat[0], p.percentFormat[1],
                         p.percentFormat[2], 20) +
                  p.percentText;
    // preText joins the label only along with a number. With the defaults, text "A" becomes "A", a
    // blank, the percentage and "%".
    if (p.showData || p.showPercent) label += values;
    if (label.size() > 120) label.resize(120);
    const std::size_t first = label.find_first_not_of(' ');
    // A blank label ends here with the segment already drawn, but no box or arrow.
    if (first == std::string::npos) return;

    // The box round the text.
    std::int32_t none[1] = {0};
    float ch[10] = {};
    kernel::DATCHR(none, 0, ch, 10);
    const float h = ch[1], spacing = 1.0f + ch[3];
    float extent = 0.0f;
    std::int32_t lines = 1;
    kernel::DATCXC(label, extent, lines);
    lines = std::max(lines, 1);
    const float margin = p.boxDistance * h;
    float bw = extent + 2.0f * margin;
    // The line gap counts between lines only. For two lines with h 0.3, ch[3] 0.5 and boxDistance
    // 0.5, the height is 0.3 * (2 + 0.5) + 0.3 = 1.05.
    const float bh = h * (static_cast<float>(lines) + static_cast<float>(lines - 1) * (spacing - 1.0f)) + 2.0f * margin;
    // In mode 1 the first box sets the common width and switches to mode 2, where later boxes get
    // at least that width but may still be wider.
    if (p.boxWidthMode == 1) {
        p.commonWidth = bw;
        p.boxWidthMode = 2;
    } else if (p.boxWidthMode == 2) {
        bw = std::max(bw, p.commonWidth);
    }
    // Inside when the box fits between the centre and the rim less the first distance, and within
    // the segment's angle when the text is horizontal.
    const float inner = r - p.pieDistance[0] * h;
    const float rin = inner / 2.0f;
    const float half = std::hypot(bw, bh) / 2.0f;
    const float span = to - from;
    // The box is centred halfway to the inner limit, so its half diagonal may be at most rin. With
    // r 4, h 0.4 and distance 1, inner is 3.6 and the diagonal may reach 3.6.
    bool inside = p.inside >= 1 && half <= rin && inner > 0.0f;
    // Compares the chord at distance rin with the box width: rin 1.8 and 60 degrees leave 1.8.
    // From half a circle on the test is skipped, because the sine shrinks again and would reject
    // the widest segments.
    if (inside && !p.rotate && span < std::numbers::pi_v<float>) inside = 2.0f * rin * std::sin(span / 2.0f) >= bw;
    float bx = 0.0f, by = 0.0f;  // lower left corner
    if (inside) {
        bx = cx + rin * ux - bw / 2.0f;
        by = cy + rin * uy - bh / 2.0f;
    } else {
        const float reach = r + p.pieDistance[1] * h + (p.justify ? std::fabs(p.justifyDistance) : 0.0f);
        const float px = cx + reach * ux, py = cy + reach * uy;
        // Position 0 sets the box left or right of its anchor point and 1 above or below; 2 takes
        // whichever direction the bisector leans to more.
        const bool sides = p.boxPosition == 0 || (p.boxPosition == 2 && std::fabs(ux) > std::fabs(uy));
        float ax = px, ay = py;  // the middle of the side facing the segment
        if (sides) {
            bx = ux >= 0.0f ? px : px - bw;
            by = py - bh / 2.0f;
        } else {
            bx = px - bw / 2.0f;
            by = uy >= 0.0f ? py : py - bh;
        }
        if (p.arrow != 0) {
            const std::int32_t arrowColour = kernel::Attributes().colourIndex;
            SetColour(p.arrowColour);
            PLARRW(ax, ay, cx + r * ux, cy + r * uy, p.arrowSize, 0.5f, p.arrow == 2);
            kernel::COTIND(arrowColour);
        }
    }
    const float bxs[4] = {bx, bx + bw, bx + bw, bx}, bys[4] = {by, by, by + bh, by + bh};
    if (p.fillBox && p.boxFill != 0) kernel::POLY(4, bxs, bys, p.boxFill);
    if (p.frameBox) {
        SetColour(p.frameColour);
        GDPOLY(bxs, bys, 4, true, 1);
        kernel::COTIND(colour);
    }
    // Justification 0 acts as 2, centred. Codes 1 and 4 align left, 3 and 5 right.
    const std::int32_t justify = p.textJustify == 0 ? 2 : p.textJustify;
    const float hj = justify == 1 || justify == 4 ? 0.0f : justify == 3 || justify == 5 ? 1.0f : 0.5f;
    kernel::CJUST(hj, 0.5f);
    // On the left half of the pie the text turns by another half circle so it is not upside down:
    // 150 degrees becomes 330.
    if (p.rotate) kernel::CROTA(ux >= 0.0f ? phi : phi + std::numbers::pi_v<float>);
    SetColour(p.textColour);
    // The pen goes to the point of the text that hj stands for. With bw 2 and margin 0.2 that is
    // 0.2, 1.0 or 1.8 from the left edge for hj 0, 0.5 or 1.
    kernel::LINE(bx + margin + hj * (bw - 2.0f * margin), by + bh / 2.0f, 0);
    kernel::CHARC(label.substr(first));
    kernel::COTIND(colour);
    // Angle and justification return to the values DATCHR read before the text was drawn.
    kernel::CROTA(ch[7]);
    kernel::CJUST(ch[8], ch[9]);
}

}  // namespace

PieState& Pie() { return Store(); }
// Clears the data too, so segments raise error 662 until PIEDEF runs again.
void ResetPieLevel() { Store() = PieState{}; }

void DEFPIE(float x, float y, float radius) {
    GLVENT(kDEFPIE);
    FirstUse();
    DiagramState& d = Diagram();
    d.pieX = x;
    d.pieY = y;
    d.pieRadius = radius;
    GLVEXI();
}

void PIEDEF(std::span<const float> values, std::int32_t n) {
    GLVENT(kPIEDEF);
    FirstUse();
    PieState& p = Store();
    n = CheckArgument(n, 1, 30, 2);
    // Never reads past the caller's span, even when n asks for more.
    n = std::min<std::int32_t>(n, static_cast<std::int32_t>(values.size()));
    float sum = 0.0f;
    for (std::int32_t i = 0; i < n; ++i) sum += std::fabs(values[static_cast<std::size_t>(i)]);
    // Written as a negated comparison so that a NaN sum is refused too. Setting n to 0 discards
    // the former pie, and Segment then reports an error instead of drawing old data.
    if (!(sum >= Diagram().small)) {
        p.n = 0;
        GLVARG(2);
        RaiseError(113, 0);
        GLVEXI();
        return;
    }
    p.n = n;
    // Sum of the magnitudes per radian. Values 1 and -3 give c = 0, pi/2, -2 pi: the angles add up
    // by magnitude and the sign only marks the negative value.
    const float k = sum / kTwoPi;
    p.c[0] = 0.0f;
    p.autoFormat = {0, 0, 0};
    for (std::int32_t i = 1; i <= n; ++i) {
        const float v = values[static_cast<std::size_t>(i - 1)];
        p.values[static_cast<std::size_t>(i - 1)] = v;
        const float c = std::fabs(p.c[static_cast<std::size_t>(i - 1)]) + std::fabs(v) / k;
        p.c[static_cast<std::size_t>(i)] = v < 0.0f ? -c : c;
        if (p.dataFormat[0] == 0) {
            std::int32_t kind = 0, width = 0, decimals = 0;
            NICFMT(0.0f, 0.0f, v, kind, width, decimals);
            p.autoFormat[0] = std::max(p.autoFormat[0], kind);
            p.autoFormat[1] = std::max(p.autoFormat[1], width);
            p.autoFormat[2] = std::max(p.autoFormat[2], decimals);
        }
    }
    // Rounding may leave the last angle slightly off, so it is set to the full circle to close the
    // pie.
    p.c[static_cast<std::size_t>(n)] = p.c[static_cast<std::size_t>(n)] < 0.0f ? -kTwoPi : kTwoPi;
    // Percentages in units of the last decimal, moved one unit at a time to add up to 100.
    const float f = std::pow(10.0f, static_cast<float>(p.percentFormat[2]));
    // Three equal values with one decimal give 333 units each, with rest 333 in thousandths of a
    // unit, and a total of 999 instead of 1000.
    std::array<std::int32_t, 30> units{}, rest{};
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        const float pc = f * 100.0f * std::fabs(p.values[s]) / sum;
        units[s] = static_cast<std::int32_t>(pc + 0.5f);
        rest[s] = static_cast<std::int32_t>((pc - static_cast<float>(units[s])) * 1000.0f);
        total += units[s];
    }
    if (p.sum) {
        std::int32_t dd = total - static_cast<std::int32_t>(100.0f * f + 0.5f);
        // Takes units from the segments rounded up furthest, or gives them to those rounded down
        // furthest; ties go to the first. In the example the percentages become 33.4, 33.3 and
        // 33.3.
        while (dd != 0) {
            std::size_t pick = 0;
            for (std::size_t s = 1; s < static_cast<std::size_t>(n); ++s)
                if (dd > 0 ? rest[s] < rest[pick] : rest[s] > rest[pick]) pick = s;
            units[pick] += dd > 0 ? -1 : 1;
            // Puts the segment out of reach of the next search, so that none is corrected twice.
            rest[pick] = dd > 0 ? 10000 : -10000;
            dd += dd > 0 ? -1 : 1;
        }
    }
    for (std::int32_t i = 0; i < n; ++i)
        p.percent[static_cast<std::size_t>(i)] = static_cast<float>(units[static_cast<std::size_t>(i)]) / f;
    GLVEXI();
}

void PIESET(std::string_view option, std::span<const std::int32_t> integers, std::span<const float> reals) {
    GLVENT(kPIESET);
    FirstUse();
    PieState& p = Store();
    const std::int32_t k = GKWMAT(kPieOptions, 28, 6, option);
    if (k == 0) {
        GLVARG(1);
        RaiseError(682, -1);
        GLVEXI();
        return;
    }
    // Missing arguments count as 0, so a call without integers switches a logical option off.
    const std::int32_t i0 = integers.empty() ? 0 : integers[0];
    const float r0 = reals.empty() ? 0.0f : reals[0];
    auto range = [&](std::int32_t low, std::int32_t high) { return CheckArgument(i0, low, high, 2); };
    auto logical = [&] { return range(0, 1) == 1; };
    auto word = [&](std::size_t i) { return i < integers.size() ? integers[i] : 0; };
    switch (k) {
        case 1:
            p.inside = range(0, 2);
            break;
        case 2:
            p.rotate = logical();
            break;
        case 3:
            p.explode = i0 == 1 ? r0 : 0.0f;
            break;
        case 4:
            p.boxDistance = r0;
            break;
        case 5:
            p.arrow = range(0, 2);
            break;
        case 6:
            p.angleMode = range(0, 3);
            p.angleR = r0 * 0.017453292f;
            break;
        case 7:
            p.justify = logical();
            p.justifyDistance = std::fabs(r0);
            break;
        case 8:
            p.showData = logical();
            p.dataText = AfterBlank(option);
            break;
        case 9:
            p.showPercent = logical();
            p.percentText = AfterBlank(option);
            break;
        case 10:
            p.preText = AfterBlank(option);
            break;
        case 11:
            p.textColour = range(-1, 32767);
            break;
        case 12:
            p.boxFill = range(-8191, 32767);
            break;
        case 13:
            p.frameColour = range(-1, 32767);
            break;
        case 14:
            p.fillBox = logical();
            break;
        case 15:
            p.frameBox = logical();
            break;
        case 16:
            p.sum = logical();
            break;
        case 17:
            p.outline = range(-1, 32767);
            break;
        case 18: {
            // The first integer selects the distance: 1 the inner one, 2 the outer one, other
            // values both.
            const float v = std::max(r0, 0.01f);
            if (i0 != 2) p.pieDistance[0] = v;
            if (i0 != 1) p.pieDistance[1] = v;
            break;
        }
        case 19:
            p.arrowColour = range(-1, 32767);
            break;
        case 20:
            p.segmentBlanking = logical();
            break;
        case 21:
            p.dataFormat = {range(0, 3), word(1), word(2)};
            break;
        case 22: {
            const std::int32_t kind = range(0, 3);
            // PIEDEF uses the decimals as a power of ten for rounding. Kind 0 restores the default
            // format, and kind 1 forces 0 decimals.
            const std::int32_t decimals = kind == 0 ? 1 : CheckArgument(word(2), 0, 4, 2);
            p.percentFormat = kind == 0 ? std::array<std::int32_t, 3>{2, 3, 1}
                                        : std::array<std::int32_t, 3>{kind, word(1), kind == 1 ? 0 : decimals};
            break;
        }
        case 23:
            p.textJustify = range(0, 5);
            break;
        case 24:
            Defaults(2);
            break;
        case 25:
            p.arrowLengthMode = std::max(range(0, 3) - 1, 0);
            p.arrowLengths = {r0, reals.size() > 1 ? reals[1] : 0.0f};
            break;
        case 26:
            p.arrowSize = r0 <= 0.0f ? 0.3f : r0;
            break;
        case 27:
            p.boxWidthMode = range(0, 2);
            // Mode 2 takes the given width as the least width at once, while mode 1 waits for the
            // next box.
            if (p.boxWidthMode == 2) p.commonWidth = r0;
            break;
        case 28:
            p.boxPosition = range(0, 2);
            break;
        default:
            break;
    }
    GLVEXI();
}

void HACSEG(std::int32_t segment, std::string_view text, float angle) {
    GLVENT(kHACSEG);
    Segment(segment, text, true, angle, 0);
    GLVEXI();
}

void FILSEG(std::int32_t segment, std::string_view text, std::int32_t fillCode) {
    GLVENT(kFILSEG);
    fillCode = CheckArgument(fillCode, 1, 8191, 3);
    // The angle is a filler here, since Segment reads it only when hatching.
    Segment(segment, text, false, -1.0f, fillCode);
    GLVEXI();
}

}  // namespace kalbro::graphics::diagrams
