// The box around a surface: which walls the viewer sees from inside, grid lines on the walls with
// hidden-line removal against the surface, 3-D lines over the surface, and the axes on the box
// edges that face the viewer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {

namespace {

using Vector = std::array<float, 3>;

// The visibility code as the current option counts it.
std::int32_t Mapped(std::int32_t code) {
    // Under option 1 code 2 counts as 0, and under option 2 code 1 does. M3LIN splits a line where
    // the mapped code changes, so a passage from 0 to 2 under option 1 leaves it whole.
    const std::int32_t o = Surface().option;
    if ((o == 1 && code == 2) || (o == 2 && code == 1)) return 0;
    return code;
}

// Whether the matrix of the last surface can be read through this span.
bool SurfaceReadable(std::span<const float> matrix, std::int32_t nx) {
    // The row length has to match the stored surface as well as the total size, or the elements
    // would be read at wrong grid positions.
    const SurfaceState& s = Surface();
    return s.nx >= 2 && s.ny >= 2 && nx == s.nx &&
           matrix.size() >= static_cast<std::size_t>(s.nx) * static_cast<std::size_t>(s.ny);
}

// The next crossing parameter of the segment with the grid lines of one direction after t = 0.
float FirstCrossing(float a, float d, float origin, float step) {
    const float g = (a - origin) / step;
    const float k = d > 0.0f ? std::floor(g) + 1.0f : std::ceil(g) - 1.0f;
    return (origin + k * step - a) / d;
}

// The range of a diagram axis, low end first, and its step as a positive length.
void AxisRange(std::size_t axis, float& low, float& high, float& step) {
    const DiagramState& d = Diagram();
    low = std::min(d.start[axis], d.end[axis]);
    high = std::max(d.start[axis], d.end[axis]);
    step = std::fabs(d.step[axis]);
}

// Whether the data box has three ranges of positive, finite width (a view can be fitted to it).
bool BoxUsable() {
    const DiagramState& d = Diagram();
    for (std::size_t a = 0; a < 3; ++a)
        if (!std::isfinite(d.start[a]) || !std::isfinite(d.end[a]) || d.start[a] == d.end[a]) return false;
    return true;
}

Vector Cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector Unit(std::size_t axis, float sign) {
    Vector v{};
    v[axis] = sign;
    return v;
}

}  // namespace

// The flags stand for the walls low x, high x, low y and high y, in the order of ranges; 1 means
// the eye is on the inner side of the wall's plane. With ranges 0 to 10 in both directions and the
// eye at x 15, y 5, they are 1, 0, 1, 1. Without compute all stay 0.
void GSFWAL(const std::array<float, 4>& ranges, bool compute, std::array<std::int32_t, 4>& flags) {
    flags = {0, 0, 0, 0};
    if (!compute) return;
    const SurfaceState& s = Surface();
    // The eye is homogeneous, its weight first, so dividing gives a position in data units.
    const float ew = s.eye[0], ex = s.eye[1], ey = s.eye[2];
    if (!s.parallel && ew != 0.0f) {
        flags[0] = ex / ew > ranges[0] ? 1 : 0;
        flags[1] = ex / ew < ranges[1] ? 1 : 0;
        flags[2] = ey / ew > ranges[2] ? 1 : 0;
        flags[3] = ey / ew < ranges[3] ? 1 : 0;
    } else {
        // In a parallel view only the direction to the eye counts, so exactly one wall of each
        // pair gets 1.
        flags[0] = ex > 0.0f ? 1 : 0;
        flags[1] = 1 - flags[0];
        flags[2] = ey > 0.0f ? 1 : 0;
        flags[3] = 1 - flags[2];
    }
}

// Draws from s.lastPoint to the given point. It walks over the crossings with the surface's grid
// lines, asks GSFVIS for the visibility there, and passes pieces to GSFSEG where the mapped code
// changes. Stretches without a change stay one stroke.
void M3LIN(float x, float y, float z, std::int32_t lineCode, std::span<const float> matrix, std::int32_t nx,
           std::span<const std::int32_t> work) {
    GSFENT(kM3LIN);
    SurfaceState& s = Surface();
    if (!s.hiddenLines) {
        kernel::LINE3(x, y, z, lineCode);
        // LINE3 does not go through the surface state, so the point is recorded here for a later
        // line that starts from it.
        s.lastPoint = {x, y, z};
        GLVEXI();
        return;
    }
    if (!SurfaceReadable(matrix, nx)) {
        GLVARG(6);
        RaiseError(112, nx);
        GLVEXI();
        return;
    }
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        GLVARG(std::isfinite(x) ? (std::isfinite(y) ? 3 : 2) : 1);
        RaiseError(112, 0);
        GLVEXI();
        return;
    }
    const Vector a = s.lastPoint, q{x, y, z};
    const Vector d{q[0] - a[0], q[1] - a[1], q[2] - a[2]};
    // A segment crossing more grid lines than a surface can have is drawn by the pen alone.
    const float crossings = std::fabs(d[0]) / s.dx + std::fabs(d[1]) / s.dy;
    // Moves, code 2 and lines that stand still in x and y need no walk over the grid. The negated
    // comparison also sends a NaN or infinite count this way, as a zero dx or dy would produce.
    if (lineCode == 0 || !(crossings < 4000.0f) || lineCode == 2 ||
        (std::fabs(d[0]) <= 1.0e-6f && std::fabs(d[1]) <= 1.0e-6f)) {
        GSFSEG(matrix, work, x, y, z, 0, 0, lineCode);
        GLVEXI();
        return;
    }
    // Steps in t between crossings of the grid lines x = x_i and y = y_j.
    const bool crossX = std::fabs(d[0]) > 1.0e-6f, crossY = std::fabs(d[1]) > 1.0e-6f;
    // With d[0] = 4 and dx = 1 a grid line in x is met every 0.25 of t. A direction without
    // crossings gets 2.0 as its next one below, which lies beyond the end of the segment and is
    // never reached.
    const float stepX = crossX ? s.dx / std::fabs(d[0]) : 1.0f, stepY = crossY ? s.dy / std::fabs(d[1]) : 1.0f;
    const float smallest = std::min(stepX, stepY);
    float nextX = crossX ? FirstCrossing(a[0], d[0], s.x0, s.dx) : 2.0f;
    float nextY = crossY ? FirstCrossing(a[1], d[1], s.y0, s.dy) : 2.0f;
    auto at = [&](float t) { return Vector{a[0] + t * d[0], a[1] + t * d[1], a[2] + t * d[2]}; };
    auto pen = [&](float t) {
        const Vector p = at(t);
        GSFSEG(matrix, work, p[0], p[1], p[2], 0, 0, lineCode);
    };
    // running is the code of the stretch being collected, previous the last t tested and drawn the
    // t the pen has reached.
    std::int32_t running = Mapped(s.lastCode);
    float previous = 0.0f, drawn = 0.0f;
    for (bool end = false; !end;) {
        float t = std::min(nextX, nextY);
        if (t >= 1.0f) {
            t = 1.0f;
            end = true;
        } else if (nextX <= nextY) {
            nextX += stepX;
        } else {
            nextY += stepY;
        }
        // At a grid node both directions cross at the same t, but just one of them advanced above.
        // The second arrives here as a repeat and is dropped.
        if (t <= previous) continue;
        const Vector p = at(t);
        const std::int32_t code = Mapped(GSFVIS(matrix, p[0], p[1], p[2]));
        if (code != running) {
            // The change lies somewhere since the last crossing, so that stretch is searched in up
            // to 10 pieces of about a tenth of the smallest step. A stretch of half that step
            // gives 6.
            const std::int32_t pieces = std::min(10, static_cast<std::int32_t>(10.0f * (t - previous) / smallest) + 1);
            float last = previous;
            for (std::int32_t m = 1; m <= pieces; ++m) {
                const float tm =
                    m == pieces ? t : previous + (t - previous) * static_cast<float>(m) / static_cast<float>(pieces);
                const Vector pm = at(tm);
                // The last piece reuses the code found at t, so running agrees with it when the
                // search ends.
                const std::int32_t cm = m == pieces ? code : Mapped(GSFVIS(matrix, pm[0], pm[1], pm[2]));
                if (cm != running) {
                    // Draws the unchanged stretch first, then the short piece holding the change.
                    // With last 0.3 and tm 0.325 the pen stops at both. The test avoids a stroke
                    // of no length.
                    if (drawn < last) pen(last);
                    pen(tm);
                    drawn = tm;
                    running = cm;
                }
                last = tm;
            }
        }
        previous = t;
    }
    // Draws what is left after the last change, or the whole line if there was none.
    if (drawn < 1.0f) pen(1.0f);
    GLVEXI();
}

// Draws the lines wall by wall for the three directions, using M3LIN for level lines and GSFSEG
// for upright ones. Both read hiddenLines, skirts and option from the shared surface state, so
// these are changed per wall and put back at the end.
void M3GRID(std::int32_t mode, std::int32_t nxLines, std::int32_t nyLines, std::int32_t nzLines, std::int32_t option,
            std::int32_t skirts, std::span<const float> matrix, std::int32_t nx, std::span<const std::int32_t> work) {
    GSFENT(kM3GRID);
    SurfaceState& s = Surface();
    // The eye and the transformation used below come from the view, so it must be valid first.
    if (!s.viewValid) GSFVEW();
    mode = CheckArgument(mode, 0, 127, 1);
    // The low four bits choose the walls in the order of the GSFWAL flags; with none set all four
    // are drawn. Bit 32 keeps walls with flag 1 and bit 64 those with flag 0. Mode 35 thus draws
    // the two x walls, as far as the eye is on their inner side.
    if ((mode & 15) == 0) mode |= 15;
    const std::array<std::int32_t, 3> lines{CheckArgument(nxLines, -100, 100, 2), CheckArgument(nyLines, -100, 100, 3),
                                            CheckArgument(nzLines, -100, 100, 4)};
    option = CheckArgument(option, 0, 2, 5);
    skirts = CheckArgument(skirts, 0, 2, 6);
    // Checked before BGNTRN, so that the error return leaves no transformation block open.
    if (!BoxUsable() || (s.hiddenLines && !SurfaceReadable(matrix, nx))) {
        GLVARG(8);
        RaiseError(112, nx);
        GLVEXI();
        return;
    }
    kernel::BGNTRN();
    kernel::MODTRN(0);
    kernel::COMP(s.transformation);
    std::array<float, 3> low{}, high{}, step{};
    for (std::size_t a = 0; a < 3; ++a) AxisRange(a, low[a], high[a], step[a]);
    // Bits 32 and 64 together cancel each other, and no wall is dropped for its flag.
    const bool backOnly = (mode & 32) != 0 && (mode & 64) == 0, frontOnly = (mode & 64) != 0 && (mode & 32) == 0;
    std::array<std::int32_t, 4> flags{};
    GSFWAL({low[0], high[0], low[1], high[1]}, (mode & 96) != 0 || s.hiddenLines, flags);
    std::array<bool, 4> walls{};
    for (std::size_t w = 0; w < 4; ++w)
        walls[w] = (mode & (1 << w)) != 0 && !(backOnly && flags[w] == 0) && !(frontOnly && flags[w] == 1);
    std::array<bool, 2> skirt{skirts == 2, skirts == 2};
    // Skirts 1 asks for a direction's skirt when a drawn wall of that pair has flag 0.
    if (skirts == 1) {
        skirt[0] = (walls[0] && flags[0] == 0) || (walls[1] && flags[1] == 0);
        skirt[1] = (walls[2] && flags[2] == 0) || (walls[3] && flags[3] == 0);
    }
    const bool savedHidden = s.hiddenLines;
    const std::int32_t savedOption = s.option;
    s.option = option;
    for (std::size_t dir = 0; dir < 3; ++dir) {
        const std::int32_t n = lines[dir];
        const float lo = low[dir], hi = high[dir], st = step[dir];
        if (n == 0 || !(st > 0.0f) || !(hi > lo)) continue;
        // Starts one step below the first multiple of the step inside the range, so that
        // intermediate lines before that multiple are not lost. For lo 2.5 and step 1 the multiple
        // is 3 and first becomes 2; lines below lo are skipped later.
        float first = std::trunc(lo >= 0.0f ? lo / st + 0.999f : lo / st - 0.001f) * st;
        if (first > lo - 1.0e-6f) first -= st;
        std::int32_t k = static_cast<std::int32_t>(std::min(std::trunc((hi - first) / st + 1.001f), 100000.0f));
        if (first + static_cast<float>(k - 1) * st < hi - 1.0e-6f) ++k;
        for (std::size_t w = 0; w < 4; ++w) {
            // Horizontal lines on every wall; vertical x lines on the walls y = const, y lines on x = const.
            if (!walls[w] || (dir == 0 && w < 2) || (dir == 1 && w >= 2)) continue;
            // Walls with flag 1 use the caller's hidden-line setting. The others get no skirts,
            // and with option 0 they are drawn in full, without removal.
            if (flags[w] == 1) {
                s.hiddenLines = savedHidden;
                s.skirts = option == 1 ? std::array<bool, 2>{} : skirt;
            } else {
                s.skirts = {false, false};
                s.hiddenLines = option == 0 ? false : savedHidden;
            }
            const float wallX = w == 1 ? high[0] : low[0], wallY = w == 3 ? high[1] : low[1];
            bool forward = true;
            bool ended = false;
            for (std::int32_t j = 0; j < k && !ended; ++j) {
                for (std::int32_t m = 1; m <= std::abs(n); ++m) {
                    // A positive n divides the step evenly: n 2 adds a line at half a step. A
                    // negative n spaces the lines logarithmically: n -9 puts the second at
                    // log10(2) = 0.301 of the step, as within a decade.
                    const float u =
                        n > 0 ? static_cast<float>(m - 1) * st / static_cast<float>(n)
                              : std::log10(1.0f + static_cast<float>(m - 1) * 9.0f / static_cast<float>(-n)) * st;
                    const float v = first + static_cast<float>(j) * st + u;
                    if (v < lo - 1.0e-6f) continue;
                    // The positions grow from line to line, so the first one above hi ends this
                    // wall.
                    if (v > hi + 1.0e-6f) {
                        ended = true;
                        break;
                    }
                    if (dir == 2) {
                        Vector p0{wallX, wallY, v}, p1 = p0;
                        if (w < 2)
                            p0[1] = low[1], p1[1] = high[1];
                        else
                            p0[0] = low[0], p1[0] = high[0];
                        // Alternate lines run in opposite directions, so the next one starts at
                        // the end where the pen stopped.
                        if (!forward) std::swap(p0, p1);
                        M3LIN(p0[0], p0[1], p0[2], 0, matrix, nx, work);
                        M3LIN(p1[0], p1[1], p1[2], 1, matrix, nx, work);
                    } else {
                        const float px = dir == 0 ? v : wallX, py = dir == 1 ? v : wallY;
                        const float z0 = forward ? low[2] : high[2], z1 = forward ? high[2] : low[2];
                        // An upright line keeps its x and y and crosses no grid line, so it does
                        // not need the walk in M3LIN.
                        GSFSEG(matrix, work, px, py, z0, 0, 0, 0);
                        GSFSEG(matrix, work, px, py, z1, 0, 0, 1);
                    }
                    forward = !forward;
                }
            }
        }
    }
    s.skirts = {false, false};
    s.hiddenLines = savedHidden;
    s.option = savedOption;
    kernel::ENDTRN();
    GLVEXI();
}

// Picks the box edge, builds a frame on it whose first direction runs along the axis and whose
// second holds the labels, fills the current axis of the diagram state in lengths of that frame
// and lets GAXLIN work from it. A negative axis takes the opposite edge.
void AXIS3(std::int32_t axis) {
    GSFENT(kAXIS3);
    SurfaceState& s = Surface();
    DiagramState& d = Diagram();
    axis = CheckArgument(axis, -3, 3, 1);
    if (!BoxUsable()) {
        // No surface and no axes that span a box: nothing to put an axis on.
        GLVARG(1);
        RaiseError(112, axis);
        GLVEXI();
        return;
    }
    // Fitting a view needs a usable box, hence the order of the two tests; the eye is read below.
    if (!s.viewValid) GSFVEW();
    if (axis == 0) {
        GLVARG(1);
        RaiseError(113, 0);
        GLVEXI();
        return;
    }
    const bool flip = axis < 0;
    const std::int32_t k = std::abs(axis);
    const std::size_t ka = static_cast<std::size_t>(k - 1);
    std::array<float, 3> sc{}, low{}, high{}, step{};
    for (std::size_t a = 0; a < 3; ++a) {
        sc[a] = s.scaleGiven[a] ? s.scales[a] : 1.0f;
        low[a] = d.start[a];
        high[a] = d.end[a];
        step[a] = d.step[a];
    }
    // Offsets of the eye from the two planes of each axis, in scaled model units; the vector
    // from a point of the box towards the eye has the offsets of that point's planes.
    std::array<std::array<float, 2>, 3> o{};
    for (std::size_t a = 0; a < 3; ++a) {
        const float e = s.eye[a + 1];
        // Opposite signs of the two offsets mean that the eye is between the planes. For planes 0
        // and 10 with weight and scale 1, an eye at 5 gives 5 and -5, one at 15 gives 15 and 5. In
        // a parallel view both are equal.
        o[a][0] = s.parallel ? e * sc[a] : (e - s.eye[0] * low[a]) * sc[a];
        o[a][1] = s.parallel ? e * sc[a] : (e - s.eye[0] * high[a]) * sc[a];
    }
    std::array<std::size_t, 3> side{};  // 0 the low plane, 1 the high plane of each axis
    Vector along{}, across{};
    float tick = 1.0f;
    if (k == 3) {
        // Chooses an upright edge on the outline of the box. With x and y from 0 to 10 and the eye
        // at 20, -20 it is the edge at 0, 0; flipping gives the one at 10, 10.
        if (o[0][0] * o[0][1] < 0.0f) {
            side[0] = o[1][0] <= 0.0f ? 0 : 1;
            side[1] = o[0][side[0]] >= 0.0f ? 0 : 1;
        } else {
            side[1] = o[0][0] >= 0.0f ? 0 : 1;
            side[0] = o[1][side[1]] <= 0.0f ? 0 : 1;
        }
        if (flip) side[0] = 1 - side[0], side[1] = 1 - side[1];
        side[2] = 0;
        along = Unit(2, 1.0f);
        // The labels lie in the wall that the viewer sees more nearly face on, pointing out of the box.
        const std::size_t outAxis = std::fabs(o[0][side[0]]) < std::fabs(o[1][side[1]]) ? 0 : 1;
        across = Unit(outAxis, side[outAxis] == 0 ? -1.0f : 1.0f);
    } else {
        // m is the other horizontal axis, whose plane decides which of the parallel edges is used.
        const std::size_t m = k == 1 ? 1 : 0;
        side[2] = flip ? 1 : 0;
        tick = flip ? 1.0f : -1.0f;
        // With the eye between the planes the nearer one is taken, otherwise the one on the eye's
        // side. An eye below the low z plane and a flip each swap the choice.
        std::size_t sm =
            o[m][0] * o[m][1] < 0.0f ? (std::fabs(o[m][0]) < std::fabs(o[m][1]) ? 0 : 1) : (o[m][0] < 0.0f ? 0 : 1);
        if (o[2][0] < 0.0f) sm = 1 - sm;
        if (flip) sm = 1 - sm;
        side[m] = sm;
        side[ka] = 0;
        along = Unit(ka, 1.0f);
        // Upright labels when the eye is low against the edge, else lying flat outside the box.
        const bool upright = std::fabs(o[2][side[2]]) <= std::fabs(o[m][sm]);
        // For a flat frame, tick times across points out of the box in both cases: at the bottom
        // across points inwards and tick is -1, at the top across points outwards and tick is 1.
        across = upright ? Unit(2, 1.0f) : Unit(m, tick * (sm == 0 ? -1.0f : 1.0f));
    }
    const Vector toEye{o[0][side[0]], o[1][side[1]], o[2][side[2]]};
    // Texts read from the viewer's side: the frame runs backwards when its normal faces away.
    const bool reversed = Dot(Cross(along, across), toEye) < 0.0f;
    // Turning along round also turns the cross product, so the normal computed next faces the
    // viewer.
    if (reversed) along = {-along[0], -along[1], -along[2]};
    const Vector normal = Cross(along, across);
    kernel::Matrix frame{};
    // The columns are the three directions and then the origin, which is the low end of the edge
    // in scaled units.
    for (std::size_t r = 0; r < 3; ++r) {
        frame[r] = along[r];
        frame[4 + r] = across[r];
        frame[8 + r] = normal[r];
        frame[12 + r] = (side[r] == 0 ? low[r] : high[r]) * sc[r];
    }
    frame[15] = 1.0f;
    CurrentAxis& c = d.current;
    // The offset of a plain two-dimensional axis is saved before the record is overwritten below.
    if (c.axis >= 1 && c.axis <= 2 && c.side >= 1 && c.side <= 2 && !c.framed)
        d.savedOffset[static_cast<std::size_t>(c.axis - 1)][static_cast<std::size_t>(c.side - 1)] = c.offset;
    kernel::BGNTRN();
    kernel::MODTRN(0);
    kernel::TRAN(s.transformation);
    // The frame is in scaled units while the surface transformation takes data units, so the
    // scales are divided out between the two.
    for (std::int32_t a = 1; a <= 3; ++a) kernel::SCAL(1.0f / sc[static_cast<std::size_t>(a - 1)], a);
    kernel::COMP(frame);
    // Lengths below are multiplied by fitScale; the inverse here cancels that, so the axis still
    // spans the edge.
    kernel::SCAL(1.0f / s.fitScale, 0);
    kernel::SAVTRN(c.frame);
    kernel::ENDTRN();
    const float lo = low[ka], hi = high[ka], st = step[ka], f = s.fitScale * sc[ka];
    c.axis = k;
    c.side = 0;
    c.framed = true;
    c.sign = tick;
    c.start = lo;
    c.end = hi;
    c.step = st;
    // The first multiple of the step from lo on. For lo 2.5, hi 10 and step 1 it is 3, and the
    // count below is 8. A zero step gives no ticks.
    c.firstTick = st != 0.0f ? std::trunc(lo >= 0.0f ? lo / st + 0.9999f : lo / st - 0.0001f) * st : lo;
    c.length = (hi - lo) * f;
    c.firstDistance = (c.firstTick - lo) * f;
    c.spacing = st * f;
    c.count = st != 0.0f ? static_cast<std::int32_t>(std::clamp((hi - c.firstTick) / st + 1.0001f, 0.0f, 1000.0f)) : 0;
    c.offset = 0.0f;
    // The origin is still the low end, so with along turned round the axis runs to negative
    // positions: a length of 5 becomes -5.
    if (reversed) {
        c.length = -c.length;
        c.firstDistance = -c.firstDistance;
        c.spacing = -c.spacing;
    }
    GAXLIN();
    GLVEXI();
}

}  // namespace kalbro::graphics::diagrams
