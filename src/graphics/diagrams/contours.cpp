// Contour lines of a matrix in the plot area: levels traced cell by cell through the sides they
// cross, with the level written into gaps of the lines where they are straight and not crowded.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {

namespace {

// The plot area in page coordinates. PLOCON derives the node distances from 0.7, which is kX1 -
// kX0 and kY1 - kY0, so these values must change together.
constexpr float kX0 = 0.15f, kY0 = 0.15f, kX1 = 0.85f, kY1 = 0.85f;

// State shared by the tracing helpers for one matrix. Nodes count from 1, with i along x running
// fastest in z. level and traced change with each contour level, px, py and overflow with each
// line.
struct Contour {
    std::span<const float> z;
    std::int32_t nx = 0, ny = 0;
    float dx = 0.0f, dy = 0.0f;
    float level = 0.0f, t = 0.0f, dz = 0.0f;
    float undefinedAbove = 0.9e30f;
    std::vector<std::uint8_t> traced;  // bit 0 the horizontal side from the node, bit 1 the vertical
    std::size_t capacity = 0;          // points a line may hold
    std::vector<float> px, py;
    bool overflow = false;

    bool Inside(std::int32_t i, std::int32_t j) const { return i >= 1 && i <= nx && j >= 1 && j <= ny; }
    bool Defined(std::int32_t i, std::int32_t j) const { return Inside(i, j) && !(Raw(i, j) > undefinedAbove); }
    float Raw(std::int32_t i, std::int32_t j) const {
        return z[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i - 1)];
    }
    // The value kept off the level by the node tolerance.
    float Moved(std::int32_t i, std::int32_t j) const {
        const float v = Raw(i, j);
        if (std::fabs(v - level) <= t) return v >= level ? level + t : level - t;
        return v;
    }
    float X(std::int32_t i) const { return kX0 + static_cast<float>(i - 1) * dx; }
    float Y(std::int32_t j) const { return kY0 + static_cast<float>(j - 1) * dy; }
    std::uint8_t& Mark(std::int32_t i, std::int32_t j) {
        return traced[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i - 1)];
    }
};

// The corner k (1..4, cyclic) of cell (i, j).
void Corner(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t& ci, std::int32_t& cj) {
    k = (k - 1) % 4 + 1;
    ci = i + (k == 2 || k == 3 ? 1 : 0);
    cj = j + (k == 3 || k == 4 ? 1 : 0);
}

// The traced mark of side k of cell (i, j): the node it hangs on and its bit.
std::uint8_t* SideMark(Contour& c, std::int32_t i, std::int32_t j, std::int32_t k) {
    k = (k - 1) % 4 + 1;
    std::int32_t ni = i, nj = j;
    std::uint8_t bit = 1;
    if (k == 3) nj = j + 1;
    if (k == 2) ni = i + 1, bit = 2;
    if (k == 4) bit = 2;
    if (!c.Inside(ni, nj)) return nullptr;
    (void)bit;
    return &c.Mark(ni, nj);
}
// Must agree with SideMark on which sides are horizontal (bit 1) and which vertical (bit 2), as
// both bits of a node share one byte.
std::uint8_t SideBit(std::int32_t k) {
    k = (k - 1) % 4 + 1;
    return k == 1 || k == 3 ? 1 : 2;
}

bool SideDefined(const Contour& c, std::int32_t i, std::int32_t j, std::int32_t k) {
    std::int32_t ai = 0, aj = 0, bi = 0, bj = 0;
    Corner(i, j, k, ai, aj);
    Corner(i, j, k + 1, bi, bj);
    return c.Defined(ai, aj) && c.Defined(bi, bj);
}

// A side with an undefined or outside end counts as not crossed. That test has to come first,
// because Moved reads the matrix without a range check.
bool Crossed(const Contour& c, std::int32_t i, std::int32_t j, std::int32_t k) {
    if (!SideDefined(c, i, j, k)) return false;
    std::int32_t ai = 0, aj = 0, bi = 0, bj = 0;
    Corner(i, j, k, ai, aj);
    Corner(i, j, k + 1, bi, bj);
    return (c.Moved(ai, aj) >= c.level) != (c.Moved(bi, bj) >= c.level);
}

bool Traced(Contour& c, std::int32_t i, std::int32_t j, std::int32_t k) {
    const std::uint8_t* m = SideMark(c, i, j, k);
    return m != nullptr && (*m & SideBit(k)) != 0;
}

// The capacity comes from the caller's work size. The flag set here makes PLOCON raise error 712
// and skip drawing the line.
bool Append(Contour& c, float x, float y) {
    if (c.px.size() >= c.capacity) {
        // The line is followed on to mark its sides, and dropped at its end.
        c.overflow = true;
        return true;
    }
    c.px.push_back(x);
    c.py.push_back(y);
    return true;
}

// Follows the line from cell (i, j) entering through side e: false at a dead end, true when the
// line closed.
bool Follow(Contour& c, std::int32_t i, std::int32_t j, std::int32_t e, bool skipFirst) {
    for (;;) {
        if (!SideDefined(c, i, j, e)) return false;
        std::int32_t ai = 0, aj = 0, bi = 0, bj = 0;
        Corner(i, j, e, ai, aj);
        Corner(i, j, e + 1, bi, bj);
        const float za = c.Moved(ai, aj), zb = c.Moved(bi, bj);
        // The crossing by linear interpolation between the side's corners: with level 5 between 4
        // and 8, u is 0.25.
        const float u = (c.level - za) / (zb - za);
        if (!skipFirst && !Append(c, c.X(ai) + u * (c.X(bi) - c.X(ai)), c.Y(aj) + u * (c.Y(bj) - c.Y(aj))))
            return false;
        skipFirst = false;
        if (std::uint8_t* m = SideMark(c, i, j, e)) *m |= SideBit(e);
        // A corner outside the matrix or undefined ends the line here.
        bool dead = false;
        float mean = 0.0f;
        for (std::int32_t k = 1; k <= 4; ++k) {
            std::int32_t ci = 0, cj = 0;
            Corner(i, j, k, ci, cj);
            if (!c.Defined(ci, cj))
                dead = true;
            else
                mean += c.Moved(ci, cj) / 4.0f;
        }
        // The entry point is already stored by now, so an open line ends exactly on the border of
        // the defined area.
        if (dead) return false;
        std::int32_t exit = 0;
        if (Crossed(c, i, j, e + 3)) {
            // With all four sides crossed, the mean of the corners decides which pair the line
            // separates. Take corners 9, 1, 9, 1, level 4 and entry through side 1: the mean 5
            // lies on the same side of the level as corner 1, so the exit is side 2 and the line
            // cuts off the low corner 2. Otherwise the exit is e + 3, cutting off corner e.
            const bool saddle = (mean >= c.level) != (za >= c.level);
            exit = !Crossed(c, i, j, e + 1) || saddle ? e + 3 : e + 1;
        } else if (Crossed(c, i, j, e + 1)) {
            exit = e + 1;
        } else if (Crossed(c, i, j, e + 2)) {
            exit = e + 2;
        } else {
            return false;
        }
        exit = (exit - 1) % 4 + 1;
        if (Traced(c, i, j, exit)) {
            // Closed: the first point again closes the line.
            Append(c, c.px.front(), c.py.front());
            return true;
        }
        if (exit == 1) --j;
        if (exit == 2) ++i;
        if (exit == 3) ++j;
        if (exit == 4) --i;
        // The exit side is the opposite side of the next cell: 1 becomes 3, 2 becomes 4, and the
        // reverse.
        e = (exit + 1) % 4 + 1;
    }
}

// Draws one line and writes its labels.
void DrawLine(const Contour& c, bool closed, std::int32_t lineCode, float h, std::string_view text, float wl) {
    const std::size_t n = c.px.size();
    std::vector<float> s(n, 0.0f);
    for (std::size_t k = 1; k < n; ++k) s[k] = s[k - 1] + std::hypot(c.px[k] - c.px[k - 1], c.py[k] - c.py[k - 1]);
    const float length = s[n - 1];
    const float spacing = std::min(std::max(0.8f - wl, wl), length);
    const float first = std::max(0.2f * length - 0.5f * wl, wl);
    const std::int32_t code = lineCode >= 1 ? lineCode : -1;
    // A closed line may take a label at its first point, an open one after the distance first.
    // With wl = 0.05 and length 1, spacing is 0.75 and first is 0.175, so since starts at 0.575.
    float since = closed ? spacing : spacing - first;
    bool labels = !text.empty(), firstLabel = true;
    GDLINE(c.px[0], c.py[0], lineCode >= 1 ? 0 : -1);
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) {
            GDLINE(c.px[k], c.py[k], code);
            since += s[k] - s[k - 1];
        }
        if (!labels || since < spacing) continue;
        const float rest = length - s[k];
        // What is left of the line only shrinks, so once it is too short for a label the search
        // ends for good.
        if (!(rest > (closed || firstLabel ? wl : 0.5f * wl + first))) {
            labels = false;
            continue;
        }
        std::size_t m = k + 1;
        while (m < n && std::hypot(c.px[m] - c.px[k], c.py[m] - c.py[k]) < wl) ++m;
        if (m >= n) continue;
        // The stretch counts as straight if its chord is at least 95 percent of its path: a chord
        // of 0.094 over a path of 0.100 is refused. The search then goes on at the next point.
        if (std::hypot(c.px[m] - c.px[k], c.py[m] - c.py[k]) < 0.95f * (s[m] - s[k])) continue;
        float ex = c.px[m], ey = c.py[m];
        // Ends the gap near the label's width by trying fifths of the last segment, instead of
        // leaving it open up to point m.
        for (int f = 1; f <= 5; ++f) {
            const float q = 0.2f * static_cast<float>(f);
            const float qx = c.px[m - 1] + q * (c.px[m] - c.px[m - 1]), qy = c.py[m - 1] + q * (c.py[m] - c.py[m - 1]);
            if (std::hypot(qx - c.px[k], qy - c.py[k]) >= wl) {
                ex = qx, ey = qy;
                break;
            }
        }
        // Crowding: the gradient in the cell under the label's start.
        const std::int32_t i =
            std::clamp(static_cast<std::int32_t>((c.px[k] - kX0) / c.dx) + 1, 1, std::max(c.nx - 1, 1));
        const std::int32_t j =
            std::clamp(static_cast<std::int32_t>((c.py[k] - kY0) / c.dy) + 1, 1, std::max(c.ny - 1, 1));
        auto diff = [&](std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) {
            return c.Defined(i1, j1) && c.Defined(i2, j2) ? std::fabs(c.Raw(i2, j2) - c.Raw(i1, j1)) : 0.0f;
        };
        const float gx = std::max(diff(i, j, i + 1, j), diff(i, j + 1, i + 1, j + 1)) / c.dx;
        const float gy = std::max(diff(i, j, i, j + 1), diff(i + 1, j, i + 1, j + 1)) / c.dy;
        const float g = std::hypot(gx, gy);
        // dz / g estimates the distance to the next contour line on the page. With dz = 1 and a
        // gradient of 50 it is 0.02, too tight for characters 0.025 high. A flat cell has g = 0
        // and passes.
        if (g > 0.0f && c.dz / g < h) continue;
        float a = std::atan2(ey - c.py[k], ex - c.px[k]);
        // Half a turn keeps the text from standing upside down on a line that runs to the left:
        // 170 degrees becomes 350.
        if (ex < c.px[k]) a += std::numbers::pi_v<float>;
        const float cx = (c.px[k] + ex) / 2.0f, cy = (c.py[k] + ey) / 2.0f;
        const float ca = std::cos(a), sa = std::sin(a);
        const float hw = wl / 2.0f + 0.5f * h, hh = h / 2.0f + 0.5f * h;
        float bx[4], by[4];
        bool inside = true;
        for (int q = 0; q < 4; ++q) {
            const float u = (q == 0 || q == 3) ? -hw : hw, w = q < 2 ? -hh : hh;
            bx[q] = cx + u * ca - w * sa;
            by[q] = cy + u * sa + w * ca;
            inside = inside && bx[q] >= kX0 && bx[q] <= kX1 && by[q] >= kY0 && by[q] <= kY1;
        }
        if (!inside || GBLTST(bx, by, 4) != 1) continue;
        // The pen skips from point k to the end of the gap and draws on to point m. After the text
        // it must return to m, because the loop resumes there with the segment to m + 1.
        GDLINE(ex, ey, lineCode >= 1 ? 0 : -1);
        GDLINE(c.px[m], c.py[m], code);
        kernel::LINE(cx, cy, 0);
        kernel::CROTA(a);
        kernel::CHARC(text);
        kernel::LINE(c.px[m], c.py[m], 0);
        // The distance to the next label counts from the middle of this one.
        since = std::hypot(c.px[m] - cx, c.py[m] - cy);
        firstLabel = false;
        k = m;
    }
}

}  // namespace

// Traces the levels zlo, zlo + dz and so on up to zhi. The contents of work are not touched; its
// size, capped by nw, just limits how many points a line may have.
void PLOCON(std::span<const float> matrix, std::int32_t nx, std::int32_t ny, float zlo, float zhi, float dz,
            std::int32_t lineCode, std::span<std::int32_t> work, std::int32_t nw) {
    GSFENT(kPLOCON);
    nx = CheckArgument(nx, 1, 1000, 2);
    ny = CheckArgument(ny, 1, 1000, 3);
    // The negated comparisons also refuse NaN. The limit of 1000 steps matches the level loop
    // below.
    if (zhi < zlo || !(dz > 0.0f) || !((zhi - zlo) / dz < 1000.0f)) {
        RaiseError(152, 0);
        GLVEXI();
        return;
    }
    const std::int32_t marks = (nx * ny + 15) / 16;
    const std::int32_t d1 = std::max(6, nx / 8 + 2), d2 = std::max(6, ny / 8 + 2);
    // For a 41 by 41 matrix and nw = 2000, marks is 106 and d1 * d2 is 49, leaving (2000 - 106 -
    // 49) / 3 = 615 points per line.
    const std::int32_t np = (std::min<std::int32_t>(nw, static_cast<std::int32_t>(work.size())) - marks - d1 * d2) / 3;
    if (np < 4) {
        GLVARG(9);
        RaiseError(712, nw);
        GLVEXI();
        return;
    }
    // Must precede the divisions by nx - 1 and ny - 1 and the unchecked matrix reads.
    if (nx < 2 || ny < 2 || static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) > matrix.size()) {
        GLVEXI();  // no cell to trace
        return;
    }
    Contour c;
    c.z = matrix;
    c.nx = nx, c.ny = ny;
    c.dx = 0.7f / static_cast<float>(nx - 1);
    c.dy = 0.7f / static_cast<float>(ny - 1);
    c.dz = dz;
    c.undefinedAbove = 0.9f * Diagram().undefined;
    c.capacity = static_cast<std::size_t>(np);
    // Block ranges: blocks of cells with the range of their nodes, far edges included.
    const std::int32_t bx = std::max(nx / 8 + 1, 5), by = std::max(ny / 8 + 1, 5);
    const std::int32_t nbx = (nx - 2) / bx + 1, nby = (ny - 2) / by + 1;
    std::vector<float> blockLow(static_cast<std::size_t>(nbx * nby), 1.0e30f), blockHigh(blockLow.size(), -1.0e30f);
    float mn = 1.0e30f, mx = -1.0e30f;
    for (std::int32_t b = 0; b < nbx; ++b)
        for (std::int32_t a = 0; a < nby; ++a)
            for (std::int32_t i = b * bx + 1; i <= std::min((b + 1) * bx + 1, nx); ++i)
                for (std::int32_t j = a * by + 1; j <= std::min((a + 1) * by + 1, ny); ++j) {
                    if (!c.Defined(i, j)) continue;
                    const float v = c.Raw(i, j);
                    const std::size_t at = static_cast<std::size_t>(b * nby + a);
                    blockLow[at] = std::min(blockLow[at], v);
                    blockHigh[at] = std::max(blockHigh[at], v);
                    mn = std::min(mn, v);
                    mx = std::max(mx, v);
                }
    const float r = 1.1f * (mx - mn);
    // r is zero for a constant matrix and negative when no node is defined, as mn and mx then keep
    // their starting values.
    if (!(r > 0.0f) || mx < zlo || zhi < mn) {
        GLVEXI();
        return;
    }
    c.t = 0.0002f * r;
    // The small allowance keeps a last level that rounding has pushed slightly above zhi.
    const float vmax = zhi + 0.001f * dz;
    std::int32_t none[1] = {0};
    float chars[10] = {};
    kernel::DATCHR(none, 0, chars, 10);
    const float h = chars[1];
    kernel::CJUST(0.5f, 0.25f);
    for (std::int32_t count = 0; count < 1000; ++count) {
        c.level = zlo + static_cast<float>(count) * dz;
        if (c.level > vmax || c.level > mx) break;
        if (c.level < mn) continue;
        // The marks hold for one level; left over, they would hide crossings of the next.
        c.traced.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), 0);
        std::int32_t kind = 0, width = 0, decimals = 0;
        NICFMT(0.0f, 0.0f, c.level, kind, width, decimals);
        const std::string text = GLBTXT(c.level, std::max(kind, 1), width, decimals, 20);
        float extent = 0.0f;
        std::int32_t lines = 1;
        kernel::DATCXC(text, extent, lines);
        const float wl = extent + h;
        for (std::int32_t b = 0; b < nbx; ++b)
            for (std::int32_t a = 0; a < nby; ++a) {
                const std::size_t at = static_cast<std::size_t>(b * nby + a);
                if (c.level < blockLow[at] || c.level > blockHigh[at]) continue;
                for (std::int32_t j = a * by + 1; j <= std::min((a + 1) * by, ny); ++j)
                    for (std::int32_t i = b * bx + 1; i <= std::min((b + 1) * bx, nx); ++i) {
                        std::int32_t entry = 0;
                        // Looking at sides 1 and 4 is enough here, because sides 2 and 3 are sides
                        // 4 and 1 of the neighbouring cells.
                        if (Crossed(c, i, j, 1) && !Traced(c, i, j, 1))
                            entry = 1;
                        else if (Crossed(c, i, j, 4) && !Traced(c, i, j, 4))
                            entry = 4;
                        if (entry == 0) continue;
                        c.px.clear();
                        c.py.clear();
                        c.overflow = false;
                        bool closed = Follow(c, i, j, entry, false);
                        if (!closed) {
                            // An open line was met somewhere along its course. Reversed, it ends
                            // at the starting point, and the second call appends the other half in
                            // the right order. Side entry + 2 is the same side seen from the cell
                            // beyond.
                            std::reverse(c.px.begin(), c.px.end());
                            std::reverse(c.py.begin(), c.py.end());
                            // On through the start side, into the cell beyond it.
                            const std::int32_t oi = entry == 4 ? i - 1 : i, oj = entry == 1 ? j - 1 : j;
                            closed = Follow(c, oi, oj, entry + 2, true);
                        }
                        if (c.overflow) {
                            // A line longer than the point arrays is dropped; the next goes on.
                            GLVARG(9);
                            RaiseError(712, np);
                            continue;
                        }
                        if (c.px.size() >= 3) DrawLine(c, closed, lineCode, h, text, wl);
                    }
            }
    }
    // Gives back the text angle and justification read before the loop, which the labels have
    // changed.
    kernel::CROTA(chars[7]);
    kernel::CJUST(chars[8], chars[9]);
    GLVEXI();
}

}  // namespace kalbro::graphics::diagrams
