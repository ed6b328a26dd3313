// The hidden-line grid surface: the visibility code of every node by a ray towards the eye, the
// lines along rows and columns, and the pen that cuts a line where its visibility changes.
#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {

namespace {

// [option][previous code][new code]
constexpr std::int8_t kTransitions[3][3][3] = {
    {{0, 1, 2}, {1, 3, -1}, {2, -2, 3}},
    {{0, 1, 0}, {1, 3, 1}, {0, 1, 0}},
    {{0, 0, 2}, {0, 0, 2}, {2, 2, 3}},
};

// Nodes are addressed by 1-based (i, j). An undefined node counts as lying at the base level, so
// the visibility tests compare against a real height there and not against the undefined marker.
float Node(std::span<const float> z, std::int32_t i, std::int32_t j) {
    const SurfaceState& s = Surface();
    const float v =
        z[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(s.nx) + static_cast<std::size_t>(i - 1)];
    return v >= Diagram().undefined ? s.baseLevel : v;
}

// The surface height on a grid line: along x between (i, j) and (i + 1, j) when alongX, else along y.
float LineHeight(std::span<const float> z, std::int32_t i, std::int32_t j, float f, bool alongX) {
    // Within one percent of either end the node's own height is returned, so a crossing at a node
    // is compared with the stored value and not with a rounded blend.
    if (f < 0.01f) return Node(z, i, j);
    if (f > 0.99f) return alongX ? Node(z, i + 1, j) : Node(z, i, j + 1);
    const float a = Node(z, i, j), b = alongX ? Node(z, i + 1, j) : Node(z, i, j + 1);
    return a + f * (b - a);
}

// The crossings of the ray with the grid lines of one direction; false when both marks are set.
bool Walk(std::span<const float> z, const std::array<float, 3>& p, const std::array<float, 3>& r, bool lines_x,
          bool& above, bool& below) {
    const SurfaceState& s = Surface();
    // The a components run across the grid lines and the b components along them, so one body
    // serves both directions.
    const float ra = lines_x ? r[0] : r[1], rb = lines_x ? r[1] : r[0];
    // A ray parallel to the lines meets none of them, and the divisions by ra below need it to be
    // nonzero.
    if (std::fabs(ra) < 1.0e-6f) return true;
    const float origin = lines_x ? s.x0 : s.y0, step = lines_x ? s.dx : s.dy;
    const float otherOrigin = lines_x ? s.y0 : s.x0, otherStep = lines_x ? s.dy : s.dx;
    const std::int32_t n = lines_x ? s.nx : s.ny, m = lines_x ? s.ny : s.nx;
    const float pa = lines_x ? p[0] : p[1], pb = lines_x ? p[1] : p[0];
    const float g = (pa - origin) / step;
    std::int32_t k = 0;  // 0-based index of the first line beyond the point
    // A point within 0.01 of a line counts as lying on it and is not tested against that line. At
    // g = 3.004 the walk starts at k = 4 going up or k = 2 going down; at g = 3.4 the starts are 4
    // and 3.
    const float nearest = std::round(g);
    if (ra > 0.0f)
        k = std::fabs(g - nearest) < 0.01f ? static_cast<std::int32_t>(nearest) + 1
                                           : static_cast<std::int32_t>(std::floor(g)) + 1;
    else
        k = std::fabs(g - nearest) < 0.01f ? static_cast<std::int32_t>(nearest) - 1
                                           : static_cast<std::int32_t>(std::floor(g));
    const bool zExit = std::fabs(step * r[2] / ra) > s.tolerance;
    // The ray is p + t * r with r = eye - w * p, so it reaches the eye at t = 1 / w, for example t
    // = 5 for w = 0.2. What lies beyond the eye hides nothing. A parallel view has w = 0 and gets
    // no practical limit.
    const float eyeT = Surface().eye[0] > 0.0f ? 1.0f / Surface().eye[0] : 1.0e30f;
    for (; k >= 0 && k<n; k += ra> 0.0f ? 1 : -1) {
        const float t = (origin + static_cast<float>(k) * step - pa) / ra;
        if (t <= 0.0f) continue;
        if (t > eyeT) break;
        const float b = pb + t * rb;
        const float cell = (b - otherOrigin) / otherStep;
        if (cell < -0.01f || cell > static_cast<float>(m - 1) + 0.01f) break;
        const float zr = p[2] + t * r[2];
        if (zExit && (zr < s.zLow || zr > s.zHigh)) break;
        // The cell index stops at m - 2 so that node c + 2 in 1-based counting still exists. With
        // m = 5 a crossing at cell = 4 gives c = 3 and f = 1, the far end of the last cell.
        std::int32_t c = std::clamp(static_cast<std::int32_t>(std::floor(cell)), 0, m - 2);
        const float f = std::clamp(cell - static_cast<float>(c), 0.0f, 1.0f);
        // A boundary line with its skirt reaches down to the lower end of the z range.
        const bool skirt = s.skirts[lines_x ? 0 : 1] && (k == 0 || k == n - 1);
        const float zs = skirt     ? s.zLow
                         : lines_x ? LineHeight(z, k + 1, c + 1, f, false)
                                   : LineHeight(z, c + 1, k + 1, f, true);
        // The marks say on which side of the surface the ray runs at this crossing. A ray seen on
        // both sides has passed through the surface, so its point is hidden; a difference within
        // the tolerance marks neither side.
        if (zs < zr - s.tolerance) above = true;
        if (zs > zr + s.tolerance) below = true;
        if (above && below) return false;
    }
    return true;
}

std::array<float, 3> Mid(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {(a[0] + b[0]) / 2.0f, (a[1] + b[1]) / 2.0f, (a[2] + b[2]) / 2.0f};
}

// The transition point between a (whose status is code == target or not) and b.
std::array<float, 3> Bisect(std::span<const float> z, std::array<float, 3> a, std::array<float, 3> b,
                            std::int32_t target, bool aStatus) {
    std::array<float, 3> m = a;
    // The ends must differ in whether their code equals target: a keeps aStatus and b the
    // opposite. Ten halvings narrow the change to 1/1024 of the segment. If the status changes
    // more than once in between, just one of the changes is found.
    for (int n = 0; n < 10; ++n) {
        m = Mid(a, b);
        const bool status = GSFVIS(z, m[0], m[1], m[2]) == target;
        if (status == aStatus)
            a = m;
        else
            b = m;
    }
    return m;
}

// The lines along the rows (alongX) or the columns, alternating in direction.
void Lines(std::span<const float> z, std::span<const std::int32_t> work, bool alongX) {
    const SurfaceState& s = Surface();
    const float undefined = Diagram().undefined;
    const std::int32_t n = alongX ? s.nx : s.ny, m = alongX ? s.ny : s.nx;
    for (std::int32_t line = 1; line <= m; ++line) {
        // Odd lines run upwards and even lines downwards, so each line starts on the side where
        // the previous one ended: with n = 4 the order is 1, 2, 3, 4 and then 4, 3, 2, 1.
        const bool forward = (line % 2) == 1;
        auto node = [&](std::int32_t k, std::int32_t& i, std::int32_t& j) {
            i = alongX ? k : line;
            j = alongX ? line : k;
        };
        auto value = [&](std::int32_t i, std::int32_t j) {
            return z[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(s.nx) +
                     static_cast<std::size_t>(i - 1)];
        };
        auto px = [&](std::int32_t i) { return s.x0 + static_cast<float>(i - 1) * s.dx; };
        auto py = [&](std::int32_t j) { return s.y0 + static_cast<float>(j - 1) * s.dy; };
        std::int32_t k = forward ? 1 : n;
        std::int32_t ia = 0, ja = 0;
        node(k, ia, ja);
        float za = value(ia, ja);
        // Line code 0 starts a new line: it records the point and its code, from which the next
        // GSFSEG call judges its segment.
        GSFSEG(z, work, px(ia), py(ja), za >= undefined ? s.baseLevel : za, ia, ja, 0);
        for (std::int32_t step = 1; step < n; ++step) {
            k += forward ? 1 : -1;
            std::int32_t ib = 0, jb = 0;
            node(k, ib, jb);
            const float zb = value(ib, jb);
            const bool da = za < undefined, db = zb < undefined;
            if (da && db) {
                GSFSEG(z, work, px(ib), py(jb), zb, ib, jb, s.lineCode);
            } else if (!da && db) {
                // Entering the defined part, the pen follows the base level to the foot of the new
                // node and then rises to it. The foot is passed with i = 0 because the stored code
                // belongs to the node's height, not to the base level.
                GSFSEG(z, work, px(ib), py(jb), s.baseLevel, 0, 0, s.lineCode);
                GSFSEG(z, work, px(ib), py(jb), zb, ib, jb, s.lineCode);
            } else if (da && !db) {
                // Leaving the defined part is the mirror case: first straight down at the last
                // defined node, then along the base level.
                GSFSEG(z, work, px(ia), py(ja), s.baseLevel, 0, 0, s.lineCode);
                GSFSEG(z, work, px(ib), py(jb), s.baseLevel, ib, jb, s.lineCode);
            } else {
                GSFSEG(z, work, px(ib), py(jb), s.baseLevel, ib, jb, s.lineCode);
            }
            ia = ib, ja = jb, za = zb;
        }
    }
}

}  // namespace

// Finds the code of the new point, looks up what the step from the last point draws, and searches
// for the cut points where the visibility changes. It depends on lastPoint and lastCode, so a line
// has to begin with a call with line code 0.
void GSFSEG(std::span<const float> z, std::span<const std::int32_t> work, float x, float y, float zq, std::int32_t i,
            std::int32_t j, std::int32_t lineCode) {
    SurfaceState& s = Surface();
    if (!s.hiddenLines) {
        kernel::LINE3(x, y, zq, lineCode);
        return;
    }
    std::int32_t c = -1;
    if (i != 0) {
        const float zn =
            z[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(s.nx) + static_cast<std::size_t>(i - 1)];
        const std::int32_t stored = GSFGET(work, i, j);
        // The stored code saves a ray walk when the point is the node itself, or when it lies on
        // the side from which the node is seen: above a node of code 1 or below one of code 2. The
        // first comparison is strict, so a node height of zero never passes it.
        if (std::fabs(zn - zq) < std::fabs(zn) * 1.0e-5f || stored == (zq < zn ? 2 : 1)) c = stored;
    }
    if (c < 0) c = GSFVIS(z, x, y, zq);
    const std::array<float, 3> q{x, y, zq};
    if (lineCode == 0) {
        // No move is needed to a hidden point, because a later step out of hiding moves to the cut
        // point before it draws.
        if (c != 0) kernel::LINE3(x, y, zq, 0);
    } else {
        const std::int32_t v = Transition(s.option, s.lastCode, c);
        const std::array<float, 3> a = s.lastPoint;
        if (v == 3) {
            kernel::LINE3(x, y, zq, lineCode);
        } else if (v == 1 || v == 2) {
            // A table value of 1 or 2 names the code whose part of the segment is visible, and the
            // cut is where that code begins or ends.
            const std::array<float, 3> t = Bisect(z, a, q, v, s.lastCode == v);
            // When the new end has the visible code, the pen jumps to the cut and draws on from
            // there; otherwise the visible part lies at the old end and the line stops at the cut.
            if (v == c) {
                kernel::LINE3(t[0], t[1], t[2], 0);
                kernel::LINE3(x, y, zq, lineCode);
            } else {
                kernel::LINE3(t[0], t[1], t[2], lineCode);
            }
        } else if (v < 0) {
            // A negative value means both ends are visible from opposite sides with a gap between
            // them. For v = -1 first is 1 and second is 2, for v = -2 the reverse: draw to the end
            // of the first part, jump the gap, draw the second part.
            const std::int32_t first = -v, second = 3 + v;
            const std::array<float, 3> t1 = Bisect(z, a, q, first, s.lastCode == first);
            kernel::LINE3(t1[0], t1[1], t1[2], lineCode);
            const std::array<float, 3> t2 = Bisect(z, a, q, second, s.lastCode == second);
            kernel::LINE3(t2[0], t2[1], t2[2], 0);
            kernel::LINE3(x, y, zq, lineCode);
        }
    }
    // The point is kept even when nothing was drawn, since the next segment is searched from here.
    s.lastPoint = q;
    s.lastCode = c;
}

// An option or code outside 0 to 2 yields 0, which draws nothing and keeps the table index in
// range.
std::int32_t Transition(std::int32_t option, std::int32_t p, std::int32_t c) {
    if (option < 0 || option > 2 || p < 0 || p > 2 || c < 0 || c > 2) return 0;
    return kTransitions[option][p][c];
}

// Each word holds sixteen nodes of two bits, lowest bits first. With nx = 10, node (8, 2) has k =
// 17 and sits in word 1 at shift 2. Beyond the array the answer is 0, hidden; i is not checked
// against nx, so a larger i reads from the next row.
std::int32_t GSFGET(std::span<const std::int32_t> work, std::int32_t i, std::int32_t j) {
    const SurfaceState& s = Surface();
    const std::int64_t k = static_cast<std::int64_t>(j - 1) * s.nx + (i - 1);
    const std::size_t word = static_cast<std::size_t>(2 * k / 32);
    if (k < 0 || word >= work.size()) return 0;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(work[word]) >> ((2 * k) % 32)) & 3u);
}

void GSFPUT(std::span<std::int32_t> work, std::int32_t i, std::int32_t j, std::int32_t code) {
    const SurfaceState& s = Surface();
    const std::int64_t k = static_cast<std::int64_t>(j - 1) * s.nx + (i - 1);
    const std::size_t word = static_cast<std::size_t>(2 * k / 32);
    if (k < 0 || word >= work.size()) return;
    const unsigned shift = static_cast<unsigned>((2 * k) % 32);
    std::uint32_t w = static_cast<std::uint32_t>(work[word]);
    // The two bits are cleared before the new code goes in, so the other fifteen nodes of the word
    // stay as they are and a code can be overwritten.
    w = (w & ~(3u << shift)) | ((static_cast<std::uint32_t>(code) & 3u) << shift);
    work[word] = static_cast<std::int32_t>(w);
}

// Both walks add to the same pair of marks, and the height in the point's own cell adds the last
// evidence. Nx, ny, the steps, the tolerance and the eye must already be set in the surface state.
std::int32_t GSFVIS(std::span<const float> z, float x, float y, float zp) {
    const SurfaceState& s = Surface();
    const std::array<float, 3> p{x, y, zp};
    // In a parallel view eye[0] is 0 and this is the viewing direction itself; in perspective it
    // points from the point to the eye.
    const std::array<float, 3> r{s.eye[1] - s.eye[0] * x, s.eye[2] - s.eye[0] * y, s.eye[3] - s.eye[0] * zp};
    bool above = false, below = false;
    if (!Walk(z, p, r, true, above, below)) return 0;
    if (!Walk(z, p, r, false, above, below)) return 0;
    // The point against the surface of its own cell.
    const float gx = std::clamp((x - s.x0) / s.dx, 0.0f, static_cast<float>(s.nx - 1));
    const float gy = std::clamp((y - s.y0) / s.dy, 0.0f, static_cast<float>(s.ny - 1));
    // A point on the last grid line is assigned to the last cell: with nx = 5 and gx = 4, i
    // becomes 4 and fx becomes 1, so node i + 1 exists.
    const std::int32_t i = std::min(static_cast<std::int32_t>(gx), s.nx - 2) + 1;
    const std::int32_t j = std::min(static_cast<std::int32_t>(gy), s.ny - 2) + 1;
    const float fx = gx - static_cast<float>(i - 1), fy = gy - static_cast<float>(j - 1);
    // Bilinear height: with 0 and 2 on the lower edge, 4 and 6 on the upper edge and both
    // fractions 0.5, a = 1, b = 5 and zs = 3.
    const float a = Node(z, i, j) + fx * (Node(z, i + 1, j) - Node(z, i, j));
    const float b = Node(z, i, j + 1) + fx * (Node(z, i + 1, j + 1) - Node(z, i, j + 1));
    const float zs = a + fy * (b - a);
    if (zp > zs + s.tolerance) above = true;
    if (zp < zs - s.tolerance) below = true;
    if (above && below) return 0;
    // A point with neither mark lies on the surface with a clear ray and counts as seen from
    // above.
    return below && !above ? 2 : 1;
}

void PLOMA3(std::span<const float> matrix, std::int32_t nx, std::int32_t ny, float xmin, float xmax, float ymin,
            float ymax, std::span<std::int32_t> work, std::int32_t nw) {
    GSFENT(kPLOMA3);
    SurfaceState& s = Surface();
    DiagramState& d = Diagram();
    nx = CheckArgument(nx, 2, 1000, 2);
    ny = CheckArgument(ny, 2, 1000, 3);
    // The negated comparisons also refuse NaN limits, which a plain xmax <= xmin would let
    // through.
    if (!(xmax > xmin) || !(ymax > ymin)) {
        GLVARG(!(xmax > xmin) ? 4 : 6);
        RaiseError(114, 0);
        GLVEXI();
        return;
    }
    // Sixteen codes fit in a word, rounded up: a 10 x 10 matrix needs 7 words.
    const std::int32_t needed = (nx * ny + 15) / 16;
    if (nw < needed || static_cast<std::size_t>(needed) > work.size() ||
        static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) > matrix.size()) {
        GLVARG(9);
        RaiseError(714, nw);
        GLVEXI();
        return;
    }
    // The grid goes into the state first because GSFPUT, GSFGET and GSFVIS take the row length and
    // steps from there.
    s.nx = nx, s.ny = ny, s.x0 = xmin, s.y0 = ymin;
    s.dx = (xmax - xmin) / static_cast<float>(nx - 1);
    s.dy = (ymax - ymin) / static_cast<float>(ny - 1);
    if (!d.defined[0]) d.start[0] = xmin, d.end[0] = xmax;
    if (!d.defined[1]) d.start[1] = ymin, d.end[1] = ymax;
    if (!d.defined[2]) {
        float zmin = 1.0e30f, zmax = -1.0e30f;
        for (std::size_t k = 0; k < static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny); ++k) {
            if (matrix[k] >= d.undefined) continue;
            zmin = std::min(zmin, matrix[k]);
            zmax = std::max(zmax, matrix[k]);
        }
        // Without a defined node the limits are still crossed, and 0 to 1 stands in.
        if (zmin > zmax) zmin = 0.0f, zmax = 1.0f;  // no defined node
        // A flat surface gets a small range. For zmin = 5 and an x range of 10 the upper end is
        // 5.01; the second term keeps it above zmin when zmin is zero or negative.
        if (zmax - zmin < 1.0e-6f) zmax = std::max(1.001f * zmin, zmin + 0.001f * (xmax - xmin));
        NICLAB(zmin, zmax, 5, d.start[2], d.end[2], d.step[2]);
    }
    // The label steps of x and y (their ranges stay as given).
    for (std::size_t a = 0; a < 2; ++a) {
        if (d.defined[a]) continue;
        float low = 0.0f, high = 0.0f;
        NICLAB(d.start[a], d.end[a], 5, low, high, d.step[a]);
    }
    // An axis may run downwards, so the limits are sorted before the tolerance and base level are
    // taken from them.
    s.zLow = std::min(d.start[2], d.end[2]);
    s.zHigh = std::max(d.start[2], d.end[2]);
    s.tolerance = (s.zHigh - s.zLow) * 0.0001f;
    s.baseLevel = s.zLow;
    // The view needs the final ranges of all three axes, and the visibility codes below need the
    // eye that it computes.
    GSFVEW();
    kernel::BGNTRN();
    kernel::MODTRN(0);
    kernel::COMP(s.transformation);
    s.skirts = {false, false};
    // Every node gets its code before the first line is drawn, because GSFSEG reads the codes
    // back. Without hidden-line removal the work array is left untouched.
    if (s.hiddenLines)
        for (std::int32_t j = 1; j <= ny; ++j)
            for (std::int32_t i = 1; i <= nx; ++i)
                GSFPUT(work, i, j,
                       GSFVIS(matrix, xmin + static_cast<float>(i - 1) * s.dx, ymin + static_cast<float>(j - 1) * s.dy,
                              Node(matrix, i, j)));
    Lines(matrix, work, true);
    Lines(matrix, work, false);
    kernel::ENDTRN();
    // Set last, since GSFVEW clears the flag.
    s.surfacePresent = true;
    GLVEXI();
}

}  // namespace kalbro::graphics::diagrams
