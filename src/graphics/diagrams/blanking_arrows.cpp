// Blanked areas and arrows. The areas are stored and counted for the run; blanking stays off, so
// lines are never cut at them and every overlap test answers "free".
#include <algorithm>
#include <cmath>

#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {

namespace {

// Common refusal path of both storing routines. The flag keeps error 672 to a single report
// however many areas follow, while each refused call still gets 1 back. The second error value is
// 0 when the area table is full and negative when the point pool ran out first, e.g. -60 with 40
// areas stored.
std::int32_t Overflow() {
    DiagramState& d = Diagram();
    if (!d.overflowReported) {
        d.overflowReported = true;
        RaiseError(672, d.areaCount - 100);
    }
    return 1;
}

}  // namespace

// Stores the lower corner at p and the upper one at p + 1, so the order of xa, xb and of ya, yb is
// free. It returns 0 once stored, and callers rely on the new area being entry areaCount - 1.
std::int32_t GBLREC(float xa, float xb, float ya, float yb) {
    DiagramState& d = Diagram();
    if (d.areaCount >= 100 || d.pointsUsed >= 999) return Overflow();
    const std::size_t a = static_cast<std::size_t>(d.areaCount), p = static_cast<std::size_t>(d.pointsUsed);
    d.poolX[p] = std::min(xa, xb);
    d.poolY[p] = std::min(ya, yb);
    d.poolX[p + 1] = std::max(xa, xb);
    d.poolY[p + 1] = std::max(ya, yb);
    d.areaKind[a] = 2;
    d.areaFirst[a] = d.pointsUsed;
    d.areaPoints[a] = 2;
    d.areaActive[a] = true;
    d.pointsUsed += 2;
    ++d.areaCount;
    return 0;
}

// Takes n + 2 pool entries: the bounding box first, then the vertices. areaFirst points at the box
// while areaPoints counts the vertices alone, so the vertices begin at areaFirst + 2. An empty
// polygon returns 1 without raising an error.
std::int32_t GBLPOL(std::span<const float> x, std::span<const float> y, std::int32_t n) {
    DiagramState& d = Diagram();
    n = std::min<std::int32_t>(n, static_cast<std::int32_t>(std::min(x.size(), y.size())));
    if (n < 1) return 1;
    if (d.areaCount >= 100 || d.pointsUsed + n > 998) return Overflow();
    const std::size_t a = static_cast<std::size_t>(d.areaCount), p = static_cast<std::size_t>(d.pointsUsed);
    float xmin = x[0], xmax = x[0], ymin = y[0], ymax = y[0];
    for (std::int32_t i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        xmin = std::min(xmin, x[k]), xmax = std::max(xmax, x[k]);
        ymin = std::min(ymin, y[k]), ymax = std::max(ymax, y[k]);
        d.poolX[p + 2 + k] = x[k];
        d.poolY[p + 2 + k] = y[k];
    }
    d.poolX[p] = xmin, d.poolY[p] = ymin, d.poolX[p + 1] = xmax, d.poolY[p + 1] = ymax;
    d.areaKind[a] = 1;
    d.areaFirst[a] = d.pointsUsed;
    d.areaPoints[a] = n;
    d.areaActive[a] = true;
    d.pointsUsed += n + 2;
    ++d.areaCount;
    return 0;
}

// Puts up to nmax - 1 points on the arc from a1 over the sweep a2, both in radians, and then adds
// the centre as the last point. A negative sweep runs the other way round.
void GBLARC(float x, float y, float r, float a1, float a2, std::int32_t nmax, std::span<float> xs, std::span<float> ys,
            std::int32_t& n) {
    nmax = std::min<std::int32_t>(nmax, static_cast<std::int32_t>(std::min(xs.size(), ys.size())));
    std::int32_t c = 0;
    float e = 0.0f;
    kernel::DATCIR(c, e);
    if (c < 2) {
        float window[6] = {};
        kernel::DATWIN(window);
        const float least = std::fabs(window[1] - window[0]) * 1.0e-5f;
        if (e < least) e = 30.0f * least;
        // q is the tangent of half the angle of a chord that strays by e from the circle. With r =
        // 1 and e = 0.01 it is about 0.1425, which gives 23 chords per circle. Above 0.4816, the
        // tangent of pi/7, fewer than seven would do, and the lower bound of 7 below takes over.
        const float q = r - e != 0.0f ? std::sqrt(std::max(0.0f, (2.0f * r - e) * e)) / (r - e) : 1.0f;
        if (0.5f * r < e || q > 0.4816f)
            c = 0;
        else
            c = static_cast<std::int32_t>(3.14159f / std::atan(q) + 0.9999f);
    }
    c = std::max(c, 7);
    // Rounds the arc's share of the c chords up to a point count: a quarter circle at c = 23 gives
    // 6 points, hence 5 steps of 18 degrees. The upper limit leaves one slot for the centre.
    std::int32_t m = static_cast<std::int32_t>(std::fabs(a2) * static_cast<float>(c) / 6.2832f + 0.99999f);
    m = std::clamp(m, 3, std::max(3, nmax - 1));
    if (nmax < 4) {
        n = 0;
        return;
    }
    const float step = a2 / static_cast<float>(m - 1);
    const float cs = std::cos(step), sn = std::sin(step);
    float dx = r * std::cos(a1), dy = r * std::sin(a1);
    for (std::int32_t k = 0; k < m; ++k) {
        xs[static_cast<std::size_t>(k)] = x + dx;
        ys[static_cast<std::size_t>(k)] = y + dy;
        // Each point is the previous one turned by the step, so sine and cosine are computed once.
        // The old dx must be kept because the new dy needs it too.
        const float keep = dx;
        dx = keep * cs - dy * sn;
        dy = keep * sn + dy * cs;
    }
    xs[static_cast<std::size_t>(m)] = x;
    ys[static_cast<std::size_t>(m)] = y;
    n = m + 1;
}

void GBLPLN(std::span<const float> x, std::span<const float> y, std::int32_t n) {
    n = std::min<std::int32_t>(n, static_cast<std::int32_t>(std::min(x.size(), y.size())));
    for (std::int32_t i = 0; i < n; ++i)
        kernel::LINE(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)], i == 0 ? 0 : 1);
}

std::int32_t GBLTST(std::span<const float>, std::span<const float>, std::int32_t) { return 1; }

// A circle is stored as its enclosing square and then marked as kind 3. The mark is set on success
// alone, since after a refusal the last entry belongs to an earlier area.
void BLACIR(float x, float y, float r) {
    GLVENT(kBLACIR);
    if (GBLREC(x - r, x + r, y - r, y + r) == 0)
        Diagram().areaKind[static_cast<std::size_t>(Diagram().areaCount - 1)] = 3;
    GLVEXI();
}

void BLAARC(float x, float y, float r, float a1, float a2, bool sector) {
    GLVENT(kBLAARC);
    float xs[100], ys[100];
    std::int32_t n = 0;
    GBLARC(x, y, r, a1 * 0.017453292f, a2 * 0.017453292f, 64, xs, ys, n);
    // GBLARC puts the centre last, so dropping one point turns the sector into the area between
    // arc and chord.
    if (!sector && n > 0) --n;
    GBLPOL(xs, ys, n);
    GLVEXI();
}

// headLength counts in character heights and headWidth is the head's width as a fraction of its
// length: a head 2 long with headWidth 0.5 is 1 wide, so hw is 0.5.
void PLARRW(float x1, float y1, float x2, float y2, float headLength, float headWidth, bool filled) {
    GLVENT(kPLARRW);
    std::int32_t none[1] = {0};
    float chars[2] = {};
    kernel::DATCHR(none, 0, chars, 2);
    float mx = 0.0f, my = 0.0f;
    MMLENG("PAGE", mx, my);
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::hypot(dx, dy);
    float ux = 1.0f, uy = 0.0f;
    if (length > 0.0f) ux = dx / length, uy = dy / length;
    length = std::max(length, 0.1f * mx);
    // A zero-length arrow points along x from its start.
    if (dx == 0.0f && dy == 0.0f) x2 = x1 + length, y2 = y1;
    float hl = chars[1] * headLength;
    const bool shaft = hl < length;
    // A head as long as the arrow or longer is cut to the arrow's length, and then no shaft is
    // drawn.
    if (!shaft) hl = length;
    const float hw = headWidth * 0.5f * hl;
    const float b = length - hl;
    const float bx = x1 + b * ux, by = y1 + b * uy;
    const float px = uy, py = -ux;
    if (filled && hw > 0.0f) {
        const float spacing = 0.3f * my;
        bool forward = true;
        for (float w = spacing - hw; w < hw; w += spacing) {
            // Fill strokes run parallel to the shaft from the head's base to its slanted edge. At
            // w = 0 the stroke would reach the tip, and towards hw it shrinks to nothing.
            // Alternate strokes are reversed so that the pen goes back and forth.
            const float along = length - std::fabs(w) * hl / hw;
            const float sx[2] = {bx + w * px, x1 + along * ux + w * px};
            const float sy[2] = {by + w * py, y1 + along * uy + w * py};
            if (forward) {
                GDPOLY(sx, sy, 2, false, 1);
            } else {
                const float rx[2] = {sx[1], sx[0]}, ry[2] = {sy[1], sy[0]};
                GDPOLY(rx, ry, 2, false, 1);
            }
            forward = !forward;
        }
    }
    const float hx[3] = {x2, bx + hw * px, bx - hw * px}, hy[3] = {y2, by + hw * py, by - hw * py};
    GDPOLY(hx, hy, 3, true, 1);
    if (shaft) {
        const float sx[2] = {bx, x1}, sy[2] = {by, y1};
        GDPOLY(sx, sy, 2, false, Diagram().axisLineCode);
    }
    GLVEXI();
}

}  // namespace kalbro::graphics::diagrams
