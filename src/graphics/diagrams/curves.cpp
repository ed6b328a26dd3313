// Curves, markers, bars, hatching and legends in page coordinates.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/diagrams/marker_font.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Limits n to the shorter of two arrays. A negative n passes through, so the loops that use it do
// not run.
std::int32_t Count(std::int32_t n, std::size_t a, std::size_t b) {
    return std::min<std::int32_t>(n, static_cast<std::int32_t>(std::min(a, b)));
}

// The pen moves to the right page edge at its height.
void EndOfCurve() {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    kernel::DATUSR(x, y, z);
    kernel::LINE(Diagram().pageHigh[0], y, 0);
}

// Page units of one millimetre, along x.
float PageMillimetre() {
    float dx = 0.0f, dy = 0.0f;
    MMLENG("PAGE", dx, dy);
    return dx;
}

// One family of hatch lines at the angle through the reference point.
void HatchFamily(std::span<const float> x, std::span<const float> y, std::int32_t n, float xr, float yr, float spacing,
                 float angle, std::int32_t group, float fraction) {
    const float c = std::cos(angle), s = std::sin(angle);
    std::vector<float> u(static_cast<std::size_t>(n)), v(static_cast<std::size_t>(n));
    float vmin = 1.0e30f, vmax = -1.0e30f;
    for (std::int32_t i = 0; i < n; ++i) {
        const float dx = x[static_cast<std::size_t>(i)] - xr, dy = y[static_cast<std::size_t>(i)] - yr;
        u[static_cast<std::size_t>(i)] = c * dx + s * dy;
        v[static_cast<std::size_t>(i)] = -s * dx + c * dy;
        vmin = std::min(vmin, v[static_cast<std::size_t>(i)]);
        vmax = std::max(vmax, v[static_cast<std::size_t>(i)]);
    }
    // Refuses a zero, negative or NaN spacing and one so fine that more than 100000 lines would be
    // needed.
    if (!(spacing > 0.0f) || (vmax - vmin) / spacing > 100000.0f) return;
    const float first = std::floor(vmin / spacing);
    const float last = std::ceil(vmax / spacing);
    std::vector<float> cuts;
    bool forward = true;
    for (float k = first; k <= last; k += 1.0f) {
        for (std::int32_t g = 0; g < group; ++g) {
            // Levels are multiples of the spacing counted from the reference point. With group 2,
            // fraction 0.25 and spacing 4 they are 0, 1, 4, 5, 8, 9 and so on.
            const float level = (k + static_cast<float>(g) * fraction) * spacing;
            cuts.clear();
            for (std::int32_t i = 0; i < n; ++i) {
                const std::size_t a = static_cast<std::size_t>(i), b = static_cast<std::size_t>((i + 1) % n);
                const float va = v[a], vb = v[b];
                // The half-open test counts a vertex on the level once when the outline passes
                // through it, which keeps the number of cuts even. At level 2 the edge from 1 to 2
                // gives no cut and the one from 2 to 3 gives one. An edge along the level gives
                // none, so vb - va is not zero.
                if ((va <= level && vb > level) || (vb <= level && va > level))
                    cuts.push_back(u[a] + (u[b] - u[a]) * (level - va) / (vb - va));
            }
            std::sort(cuts.begin(), cuts.end());
            for (std::size_t p = 0; p + 1 < cuts.size(); p += 2) {
                float u0 = cuts[p], u1 = cuts[p + 1];
                if (u1 - u0 <= 1.0e-6f * spacing) continue;  // a corner touched
                // Alternate strokes run backwards, which shortens the pen's way between them.
                if (!forward) std::swap(u0, u1);
                forward = !forward;
                kernel::LINE(xr + c * u0 - s * level, yr + s * u0 + c * level, 0);
                kernel::LINE(xr + c * u1 - s * level, yr + s * u1 + c * level, 1);
            }
        }
    }
}

enum class BarFill { kNone, kHatch, kFill };

// Common body of PLOBAR, HACBAR and FILBAR. axis names the axis that carries the positions: 1
// gives upright bars, 2 lying ones. width is in that axis's data units.
void Bars(std::span<const float> positions, std::span<const float> low, std::span<const float> high, std::int32_t n,
          float width, BarFill fill, float angle, std::int32_t fillCode, std::int32_t axis) {
    DiagramState& d = Diagram();
    n = CheckArgument(n, 1, 100, 4);
    axis = CheckArgument(axis, 1, 2, 7);
    // The scales must be current before scale and offset are read.
    if (!d.scalesValid) GAXSCA();
    const std::size_t b = static_cast<std::size_t>(axis - 1), o = 1 - b;
    const float w = width * d.scale[b];
    const float spacing = fill == BarFill::kHatch && angle >= 0.0f ? d.hatchSpacing * PageMillimetre() : 0.0f;
    const std::int32_t count = std::min(Count(n, positions.size(), low.size()), static_cast<std::int32_t>(high.size()));
    for (std::int32_t i = 0; i < count; ++i) {
        const float p = positions[static_cast<std::size_t>(i)], lo = low[static_cast<std::size_t>(i)],
                    hi = high[static_cast<std::size_t>(i)];
        // A bar with any undefined value is left out; the others keep their places.
        if (p >= d.undefined || lo >= d.undefined || hi >= d.undefined) continue;
        const float pp = d.scale[b] * p + d.offset[b];
        const float pl = d.scale[o] * lo + d.offset[o], ph = d.scale[o] * hi + d.offset[o];
        float x0, y0, x1, y1;
        if (axis == 1) {
            x0 = pp - w / 2.0f, x1 = pp + w / 2.0f, y0 = pl, y1 = ph;
        } else {
            x0 = pl, x1 = ph, y0 = pp - w / 2.0f, y1 = pp + w / 2.0f;
        }
        const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        if (fill == BarFill::kHatch && angle >= 0.0f) {
            // Lying bars get 90 degrees more, so the hatching has the same angle to the bar's
            // length in both directions. The corner x0, y0 as reference point starts the pattern
            // anew in each bar.
            const float a = (angle + (axis == 2 ? 90.0f : 0.0f)) * kPi / 180.0f;
            HatchPolygon(xs, ys, 4, x0, y0, spacing, a);
        }
        // low may exceed high and a scale may be negative, so the box is put in order first.
        DrawBox(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0),
                fill == BarFill::kFill ? fillCode : 0);
    }
    // The axis map is shared state; later calls find it in the order 1, 2, 3.
    d.axisMap = {1, 2, 3};
}

// The text settings that a legend entry reads before changing angle and justification, so that
// LegendTail can put those two back.
struct TextAttributes {
    float width, height, angle, justifyX, justifyY;
};

TextAttributes ReadAttributes() {
    std::int32_t none[1] = {0};
    float r[10] = {};
    kernel::DATCHR(none, 0, r, 10);
    return {r[0], r[1], r[7], r[8], r[9]};
}

// The text of a legend entry and the move below it.
void LegendTail(float x0, float y0, float xt, std::string_view text, const TextAttributes& t) {
    kernel::LINE(xt, y0, 0);
    kernel::CHARC(text);
    float extent = 0.0f;
    std::int32_t lines = 1;
    kernel::DATCXC(text, extent, lines);
    kernel::LINE(x0, y0 - (0.5f + static_cast<float>(lines)) * t.height, 0);
    kernel::CROTA(t.angle);
    kernel::CJUST(t.justifyX, t.justifyY);
}

// The box is size wide and half as high. With size = 2 it spans 1 to 3 to the right of the pen,
// and the text starts at 4. A size below 0.001 means two character widths.
void LegendBox(float size, bool hatch, float angle, std::int32_t fillCode, std::string_view text) {
    float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f;
    kernel::DATUSR(x0, y0, z0);
    const TextAttributes t = ReadAttributes();
    kernel::CROTA(0.0f);
    kernel::CJUST(0.0f, 0.0f);
    if (size < 0.001f) size = 2.0f * t.width;
    const float bx = x0 + size / 2.0f, bw = size, bh = size / 2.0f;
    if (hatch && angle >= 0.0f) {
        const float xs[4] = {bx, bx + bw, bx + bw, bx}, ys[4] = {y0, y0, y0 + bh, y0 + bh};
        HatchPolygon(xs, ys, 4, bx, y0, Diagram().hatchSpacing * PageMillimetre(), angle * kPi / 180.0f);
    }
    DrawBox(bx, y0, bw, bh, fillCode);
    LegendTail(x0, y0, x0 + 2.0f * size, text, t);
}

}  // namespace

// A negative code does nothing at all, not even a move, whereas 0 moves the pen without drawing.
void GDLINE(float x, float y, std::int32_t lineCode) {
    if (lineCode < 0) return;
    kernel::LINE(x, y, lineCode);
}

// The first point is reached by a move, so the outline does not join up with whatever was drawn
// before.
void GDPOLY(std::span<const float> x, std::span<const float> y, std::int32_t n, bool closed, std::int32_t lineCode) {
    n = Count(n, x.size(), y.size());
    if (n < 1 || lineCode < 0) return;
    GDLINE(x[0], y[0], 0);
    for (std::int32_t i = 1; i < n; ++i)
        GDLINE(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)], lineCode);
    if (closed) GDLINE(x[0], y[0], lineCode);
}

// The hatch pattern comes from the shared state: k1 lines per spacing at the angle and, if k2 is
// at least 1, a second family at right angles to it. Fewer than three points draw nothing.
void HatchPolygon(std::span<const float> x, std::span<const float> y, std::int32_t n, float xr, float yr, float spacing,
                  float angle) {
    n = Count(n, x.size(), y.size());
    if (n < 3) return;
    const DiagramState& d = Diagram();
    while (angle > kPi / 2.0f) angle -= kPi;
    while (angle < -kPi / 2.0f) angle += kPi;
    // Brings the angle into the range from -90 to 90 degrees, where a line and its reverse are the
    // same, and makes nearly level lines exactly level.
    if (std::fabs(angle) < 0.001f) angle = 0.0f;
    HatchFamily(x, y, n, xr, yr, spacing, angle, d.k1, d.k1 > 1 ? d.q1 : 0.0f);
    if (d.k2 >= 1) {
        float cross = angle + kPi / 2.0f;
        if (cross > kPi / 2.0f) cross -= kPi;
        HatchFamily(x, y, n, xr, yr, spacing, cross, d.k2, d.k2 > 1 ? d.q2 : 0.0f);
    }
}

// Code 0 draws the outline alone, 1 the filling alone, and higher codes the filling with an
// outline on top.
void DrawBox(float x, float y, float width, float height, std::int32_t fillCode) {
    const float xs[4] = {x, x + width, x + width, x}, ys[4] = {y, y, y + height, y + height};
    if (fillCode > 0) kernel::POLY(4, xs, ys, fillCode);
    if (fillCode != 1) GDPOLY(xs, ys, 4, true, 1);
}

float DefaultMarkerSize() {
    float ndc = 0.0f;
    kernel::DATMAR(ndc);
    float px = 0.0f, py = 0.0f;
    MMLENG("PAG", px, py);
    // Without a positive marker size the default is 3 mm. Otherwise the size is converted through
    // millimetres: 0.02 at 0.005 per millimetre is 4 mm, then turned into page units.
    if (ndc <= 0.0f) return 3.0f * px;
    float nx = 0.0f, ny = 0.0f;
    MMLENG("NDC", nx, ny);
    return ndc / nx * px;
}

// Draws one or two stroke shapes around (x, y), as packed in the marker's table entry. Negative
// codes, and codes whose last two digits lie beyond the table, are drawn as marker 0.
void DrawMarker(std::int32_t code, float x, float y, float size) {
    DiagramState& d = Diagram();
    if (code < 0) code = 0;
    const std::int32_t base = code % 100;
    const bool filled = (base >= 40 && base <= 89) || (code >= 100 && code < 200 && base < 8);
    const std::int32_t entry = MarkerEntry(base >= kMarkerCodes ? 0 : base);
    // An entry holds two shapes as pairs of decimal digits, and each pair holds quarter turns and
    // a stroke list. 326 means shapes 3 and 26, and 26 is list 1 turned once. A first shape of 0
    // is skipped.
    const std::int32_t shapes[2] = {entry / 100, entry % 100};
    const std::int32_t lineCode = std::max<std::int32_t>(kernel::Attributes().lastLineCode, 1);
    const float unit = size / 80.0f;
    const float spacing = filled ? d.markerHatchSpacing * PageMillimetre() : 0.0f;
    for (int s = entry / 100 == 0 ? 1 : 0; s < 2; ++s) {
        const std::int32_t turns = shapes[s] / 25;
        std::vector<float> xs, ys;
        for (const StrokePoint& p : StrokeList(shapes[s] % 25)) {
            float px = p.x, py = p.y;
            for (std::int32_t t = 0; t < turns; ++t) {
                const float keep = px;
                // One quarter turn clockwise, taking (1, 0) to (0, -1).
                px = py;
                py = -keep;
            }
            xs.push_back(x + px * unit);
            ys.push_back(y + py * unit);
            if (p.action == kContinue) continue;
            const std::int32_t m = static_cast<std::int32_t>(xs.size());
            if (p.action == kEndClosed && filled && (s == 0 || entry / 100 == 0)) {
                const std::int32_t k1 = d.k1, k2 = d.k2;
                // HatchPolygon reads its pattern from the shared state, so the plain single family
                // is set for the filling and the user's pattern put back right after. Without
                // that, HACREP settings would show in the markers and be lost afterwards.
                d.k1 = 1;
                d.k2 = 0;
                HatchPolygon(xs, ys, m, x, y, spacing, 0.0f);
                d.k1 = k1;
                d.k2 = k2;
            }
            GDPOLY(xs, ys, m, p.action == kEndClosed, lineCode);
            xs.clear();
            ys.clear();
        }
    }
}

void PLOTAB(std::span<const float> x, std::span<const float> y, std::int32_t n, std::int32_t lineCode) {
    GLVENT(kPLOTAB);
    n = CheckArgument(n, 1, 10000, 3);
    DiagramState& d = Diagram();
    if (!d.scalesValid) GAXSCA();
    n = Count(n, x.size(), y.size());
    std::int32_t code = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const float xv = x[static_cast<std::size_t>(i)], yv = y[static_cast<std::size_t>(i)];
        if (xv >= d.undefined || yv >= d.undefined) {
            // An undefined point breaks the curve: the next defined one is reached with code 0, a
            // move. Of five points with the third undefined, 1-2 and 4-5 are joined.
            code = 0;
            continue;
        }
        GDLINE(d.scale[0] * xv + d.offset[0], d.scale[1] * yv + d.offset[1], code);
        code = lineCode;
    }
    EndOfCurve();
    GLVEXI();
}

void PLOMAR(std::span<const float> x, std::span<const float> y, std::int32_t n, std::int32_t marker) {
    GLVENT(kPLOMAR);
    n = CheckArgument(n, 1, 10000, 3);
    marker = CheckArgument(marker, -255, 255, 4);
    DiagramState& d = Diagram();
    if (!d.scalesValid) GAXSCA();
    n = Count(n, x.size(), y.size());
    const float size = DefaultMarkerSize();
    float lx = 0.5f, ly = 0.5f;
    for (std::int32_t i = 0; i < n; ++i) {
        const float xv = x[static_cast<std::size_t>(i)], yv = y[static_cast<std::size_t>(i)];
        if (xv >= d.undefined || yv >= d.undefined) continue;
        lx = d.scale[0] * xv + d.offset[0];
        ly = d.scale[1] * yv + d.offset[1];
        DrawMarker(marker, lx, ly, size);
    }
    // The strokes leave the pen somewhere on the marker. EndOfCurve keeps the pen's height, so the
    // pen first returns to the last marker's centre, or to (0.5, 0.5) if none was drawn.
    kernel::LINE(lx, ly, 0);
    EndOfCurve();
    GLVEXI();
}

void PLOREC(float x1, float x2, float y1, float y2, std::int32_t lineCode) {
    GLVENT(kPLOREC);
    lineCode = CheckArgument(lineCode, 0, 255, 5);
    if (lineCode > 0) {
        // Starts and ends in the middle of the side at y1, which is where the pen is left. A
        // lineCode of 0 draws nothing and leaves the pen alone.
        const float xs[6] = {(x1 + x2) / 2.0f, x2, x2, x1, x1, (x1 + x2) / 2.0f};
        const float ys[6] = {y1, y1, y2, y2, y1, y1};
        GDPOLY(xs, ys, 6, false, lineCode);
    }
    GLVEXI();
}

void PLOBAR(std::span<const float> positions, std::span<const float> low, std::span<const float> high, std::int32_t n,
            float width, std::int32_t axis) {
    GLVENT(kPLOBAR);
    Bars(positions, low, high, n, width, BarFill::kNone, -1.0f, 0, axis);
    GLVEXI();
}

void HACBAR(std::span<const float> positions, std::span<const float> low, std::span<const float> high, std::int32_t n,
            float width, float angle, std::int32_t axis) {
    GLVENT(kHACBAR);
    // A negative angle means no hatching, and the bars appear as outlines.
    Bars(positions, low, high, n, width, BarFill::kHatch, angle, 0, axis);
    GLVEXI();
}

void FILBAR(std::span<const float> positions, std::span<const float> low, std::span<const float> high, std::int32_t n,
            float width, std::int32_t fillCode, std::int32_t axis) {
    GLVENT(kFILBAR);
    fillCode = CheckArgument(fillCode, 1, 8191, 6);
    Bars(positions, low, high, n, width, BarFill::kFill, -1.0f, fillCode, axis);
    GLVEXI();
}

// Sets the pattern for later calls of HatchPolygon, apart from marker fillings. q1 and q2 are the
// steps within a group as fractions of the spacing: k1 = 3 with q1 = 0.2 puts lines at 0, 0.2 and
// 0.4. A single line needs no step, so its fraction becomes 0.
void HACREP(std::int32_t k1, float q1, std::int32_t k2, float q2) {
    GLVENT(kHACREP);
    DiagramState& d = Diagram();
    d.k1 = CheckArgument(k1, 1, 9, 1);
    d.k2 = CheckArgument(k2, 0, 9, 3);
    d.q1 = d.k1 == 1 ? 0.0f : std::clamp(q1, 0.0f, 1.0f);
    d.q2 = d.k2 < 2 ? 0.0f : std::clamp(q2, 0.0f, 1.0f);
    GLVEXI();
}

void TABLEG(std::int32_t lineCode, std::int32_t marker, std::string_view text) {
    GLVENT(kTABLEG);
    lineCode = CheckArgument(lineCode, 0, 255, 1);
    marker = CheckArgument(marker, -255, 255, 2);
    float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f;
    kernel::DATUSR(x0, y0, z0);
    const TextAttributes t = ReadAttributes();
    kernel::CROTA(0.0f);
    kernel::CJUST(0.0f, 0.0f);
    const float w = t.width;
    // A negative marker gives a plain level line as the sample. Otherwise the sample line rises to
    // a peak, with the marker sitting on it.
    if (marker < 0) {
        GDLINE(x0 + w, y0 + w / 2.0f, 0);
        GDLINE(x0 + 3.0f * w, y0 + w / 2.0f, lineCode);
    } else {
        const float xs[3] = {x0 + w / 2.0f, x0 + 2.0f * w, x0 + 3.5f * w}, ys[3] = {y0, y0 + w / 2.0f, y0};
        GDPOLY(xs, ys, 3, false, lineCode);
        DrawMarker(marker, xs[1], ys[1], DefaultMarkerSize());
    }
    LegendTail(x0, y0, x0 + 4.0f * w, text, t);
    GLVEXI();
}

void BARLEG(float size, float angle, std::string_view text) {
    GLVENT(kBARLEG);
    // Fill code 0 leaves the box as an outline over its hatching; a negative angle leaves it
    // empty.
    LegendBox(size, true, angle, 0, text);
    GLVEXI();
}

void FILLEG(float size, std::int32_t fillCode, std::string_view text) {
    GLVENT(kFILLEG);
    fillCode = CheckArgument(fillCode, 1, 8191, 2);
    LegendBox(size, false, -1.0f, fillCode, text);
    GLVEXI();
}

}  // namespace kalbro::graphics::diagrams
