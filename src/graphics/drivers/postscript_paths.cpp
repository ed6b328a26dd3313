// The drawing requests of the PostScript driver: points and paths, line attributes and colours,
// markers, fill areas with user patterns and hatches, circular arcs and cell arrays.
//
// Operands of the pattern fills, in the order the prolog's procedures take them (polygon extent
// xmin..xmax, ymin..ymax; q = 300 / the pattern resolution, the device units of a pattern pixel):
//   hatch:        n x y [red-plane green-plane] blue-plane ny Fpdf
//                 n tiles of 8 x ny pixels from the lower left corner (x, y) = (xmin, ymin), with
//                 ny = 8 x the tile rows that cover the extent (the 8 rows of the pattern repeat).
//                 A colour device fills each plane with the hatch pattern, its inverse, all zeros
//                 or all ones, by the colour bits of the foreground (pattern bit 0) and the
//                 background (pattern bit 1) of the hatch's colour pair.
//   user pattern: n x y index nx ny Fudf
//                 n tiles of nx x ny samples from the upper left corner (xmin, ymin + ny q), with
//                 ny = the pattern's rows x the tile rows that cover the extent.
// User patterns are sent as "index <data> samples UdP", cell rows as "<data> PhP" after the
// cell array's "PhS", and other pixel rows as "x y <data> n PxW". The data is a hexadecimal
// string of value bytes v (the component 2v, plus 1 above 128): one byte per pixel on a grey
// device (its grey level), three (red, green, blue) on a colour device; no repeat bytes.
#include <algorithm>
#include <cmath>

#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/postscript_state.h"

namespace kalbro::graphics::drivers {

namespace {

// Bit b of an entry tells whether the colour has its component in plane b, in the order EPSFIL
// writes the planes: bit 0 red, bit 1 green, bit 2 blue. Entry 5 holds 6, binary 110, so that
// colour has green and blue but no red.
constexpr std::int32_t kColourBits[8] = {7, 0, 1, 2, 4, 6, 5, 3};

// For values from zero up this is the nearest tenth: 12.34 gives 12.3 and 12.36 gives 12.4. Path
// points are stored this way so that the differences EPSPTH writes are whole tenths and the
// relative moves add up without drift.
float Round1(float v) { return 0.1f * std::trunc(10.0f * v + 0.5f); }
Point Rounded(const Point& p) { return {Round1(p.x), Round1(p.y)}; }

void Real(float v, std::int32_t d = 1) { GFOREA(PostScript().out, v, d); }
void Text(std::string_view t) { GFOTXT(PostScript().out, t); }

// The device units of a pattern pixel, as the prolog's PxR.
float PatternUnit() {
    const PostScriptState& ps = PostScript();
    // The resolution is rounded to a whole number first because EPSHDR writes that same whole
    // number into PxR. With patternPixel 7 it is 43, so a pattern pixel is 300 / 43 = 6.98 units,
    // not 7. If the two roundings differed, tile counts and positions would no longer match what
    // the procedures draw.
    return 300.0f / static_cast<float>(static_cast<std::int32_t>(300.0f / ps.patternPixel + 0.5f));
}

// Grows the drawn extent by a point with a margin around it.
void GrowAround(float x, float y, float margin) {
    GrowExtent(x - margin, y - margin);
    GrowExtent(x + margin, y + margin);
}

// An index out of range becomes 1, not the nearest end of the table. Indices from requests pass
// through here before they select an entry of the colour tables.
std::int32_t Index(std::int32_t i) { return i < 0 || i > 255 ? 1 : i; }

// One pixel of a colour index: a value byte per component.
void WritePixel(std::int32_t index) {
    PostScriptState& ps = PostScript();
    const std::size_t i = static_cast<std::size_t>(Index(index));
    if (ps.colour) {
        // Halving keeps the byte at 127 or less, so the prolog's UnP, which takes a byte above 128
        // as a repeat count, reads it as a value. A component of 255 is sent as 127, doubled to
        // 254 there and raised to 255.
        GFOHEX(ps.out, ps.red[i] / 2);
        GFOHEX(ps.out, ps.green[i] / 2);
        GFOHEX(ps.out, ps.blue[i] / 2);
    } else {
        // The grey level is kept in hundredths, 0 to 25500, so dividing by 100 brings it to 0..255
        // before the halving.
        GFOHEX(ps.out, ps.grey[i] / 100 / 2);
    }
    GFONLN(ps.out, 70);
}

// Ends whatever is open besides buffered lines. GpE strokes the arc path, after which there is no
// current point, so the pen state makes the next line start afresh. PxE restores the graphics
// state saved at the start of the block, so an attribute written before it would be undone.
void CloseArcOrBlock() {
    PostScriptState& ps = PostScript();
    if (ps.arcOpen) {
        Text("GpE^");
        ps.arcOpen = false;
        ps.penState = 2;
    } else if (ps.pixelOpen) {
        Text("PxE^");
        ps.pixelOpen = false;
        ps.cellArray = false;
    }
}

// Tells whether the path in the document may go on unstroked. The count of points since its start
// bounds its length. Dotted lines can't go on because their procedure Gp2 strokes on each call.
bool Continues() {
    const PostScriptState& ps = PostScript();
    return ps.sinceStart < 501 && ps.typeCurrent != 2;
}

// Adds a segment from the pen position ps.C to p, which the caller must not have moved yet. Points
// gather in ps.path, and EPSPTH writes them when the buffer fills, the pen has jumped or something
// else must be written.
void LineTo(const Point& p) {
    PostScriptState& ps = PostScript();
    if (ps.fillCode >= 1) {
        if (ps.N < 100) {
            ++ps.N;
        } else {
            // The full buffer goes out without the fill flag, so the polygon stays open in the
            // document. Its last point becomes point 0 of the next batch, only as the base of the
            // first difference, and mode 11 keeps EPSPTH from writing a second GpS.
            const Point kept = ps.path[99];
            EPSPTH(0);
            ps.pathMode = 11;
            ps.N = 2;
            ps.path[0] = kept;
        }
        ps.path[static_cast<std::size_t>(ps.N - 1)] = Rounded(p);
        // Only pattern fills need the extent, to know how many tiles cover the polygon.
        if (ps.fillCode > 1) {
            const Point& q = ps.path[static_cast<std::size_t>(ps.N - 1)];
            ps.polygon[0] = std::min(ps.polygon[0], q.x);
            ps.polygon[1] = std::max(ps.polygon[1], q.x);
            ps.polygon[2] = std::min(ps.polygon[2], q.y);
            ps.polygon[3] = std::max(ps.polygon[3], q.y);
        }
        return;
    }
    // A line drawn straight on from an arc joins the arc's path. Mode 1 writes no start point,
    // because the current point in the document is already the arc's end, where EPSARC has left
    // ps.C.
    if (ps.penState == 0 && ps.arcOpen) {
        ps.arcOpen = false;
        ps.pathMode = 1;
        ps.path[0] = Rounded(ps.C);
        ps.N = 1;
    } else if (ps.penState == 0 && ps.N == 100) {
        // A full buffer in mid-line is either written unstroked and continued from the current
        // point, or, when the path has grown too long or is dotted, stroked and restarted with GpS
        // at the same point.
        const Point kept = ps.path[99];
        if (Continues()) {
            EPSPTH(0);
            ps.pathMode = 1;
        } else {
            EPSPTH(1);
            ps.pathMode = 0;
        }
        ps.N = 1;
        ps.path[0] = kept;
    } else if (ps.penState != 0 || ps.N == 0) {
        // A line with nothing pending (the first of a picture) starts a new path at the pen.
        std::int32_t mode = 0;
        // Fewer than two points means no segment is waiting, but an arc or pixel block may be open
        // and has to end before GpS.
        if (ps.N < 2) {
            CloseArcOrBlock();
        } else if (Continues()) {
            // The waiting lines stay in the path and mode 2 reaches the new start by a relative
            // move from ps.lastEnd, so several separate lines share one stroke.
            EPSPTH(0);
            mode = 2;
        } else {
            EPSPTH(1);
        }
        // The mode is set only after the flush, since EPSPTH reads the old mode for the waiting
        // points and resets it when it strokes.
        ps.pathMode = mode;
        ps.path[0] = Rounded(ps.C);
        ps.N = 1;
    }
    ++ps.N;
    ps.path[static_cast<std::size_t>(ps.N - 1)] = Rounded(p);
    ps.penState = 0;
}

// Maps the request's point to device units and uses it by function: 5 and 9 store the end and the
// centre for EPSARC, 3 draws, lower functions move, others are ignored.
void Points(std::int32_t function, kernel::RequestArea& area) {
    PostScriptState& ps = PostScript();
    // Viewport requests only mark the map as invalid, so it is brought up to date here, before the
    // first point that needs it.
    if (!ps.map.valid) GFOWVF(ps.map);
    const Point p{area.RealWord(2) * ps.map.sx + ps.map.tx, area.RealWord(3) * ps.map.sy + ps.map.ty};
    if (function == 5) {
        ps.P5 = p;
        return;
    }
    if (function == 9) {
        ps.P9 = p;
        return;
    }
    if (function > 3) return;
    if (function == 3) LineTo(p);
    // Inside a polygon a move does not lift the pen: the points come from the drawing requests
    // alone.
    if (function < 3 && ps.fillCode < 1) ps.penState = 2;
    GrowAround(p.x, p.y, function == 3 ? 0.5f * std::max(ps.widthCurrent, 1.0f) : 0.0f);
    // The start of the line is added with half the line width too, because the move that led there
    // added it without a margin. ps.C has to keep the old position until after this and LineTo.
    if (function == 3) GrowAround(ps.C.x, ps.C.y, 0.5f * std::max(ps.widthCurrent, 1.0f));
    ps.C = p;
}

void Marker(std::int32_t n) {
    PostScriptState& ps = PostScript();
    EPSCLO();
    // The type stays at the bottom of the operands: Mark takes y and x for translate, then the
    // size, and tests the type last. Types above 8 become type 0, the dot.
    const std::int32_t t = n > 8 ? 0 : n;
    GFOCHR(ps.out, '0' + t);
    GFOCHR(ps.out, ' ');
    Real(ps.markerSize);
    Real(ps.C.x);
    Real(ps.C.y);
    Text("Mark^");
    // The symbols are drawn in a box from -2 to 2 scaled by half the size, so they reach one
    // marker size from the centre. One more unit leaves room for the line thickness.
    GrowAround(ps.C.x, ps.C.y, ps.markerSize + 1.0f);
    ps.penState = 2;
}

// Loads colour triples from word 3 on into the entries starting at the index in word 2. Entries
// past 255 are dropped, and words that don't make up a whole triple are ignored.
void ColourTable(kernel::RequestArea& area) {
    PostScriptState& ps = PostScript();
    const std::int32_t f = area.Word(2);
    if (f > 255) return;
    const std::int32_t k = (area.count - 2) / 3;
    const std::int32_t last = std::min(f + k - 1, 255);
    // Entries below 0 are not in the table: their triples are skipped.
    for (std::int32_t e = std::max(f, 0); e <= last; ++e) {
        // The position counts from the requested start, not from the first entry stored. With f =
        // -1, entry 0 is read from word 6, the second triple.
        const int at = 3 + 3 * (e - f);
        const std::size_t i = static_cast<std::size_t>(e);
        ps.red[i] = std::clamp(area.Word(at), 0, 255);
        ps.green[i] = std::clamp(area.Word(at + 1), 0, 255);
        ps.blue[i] = std::clamp(area.Word(at + 2), 0, 255);
        // The weights add up to 100, so white gives 25500. WritePixel divides this by 100 and
        // EPSATR by 25500.
        ps.grey[i] = 30 * ps.red[i] + 59 * ps.green[i] + 11 * ps.blue[i];
    }
    // PostScript paints a path with the colour in force at the stroke, so the waiting path is
    // closed before the changed colour is sent.
    if (ps.colourCurrent >= std::max(f, 0) && ps.colourCurrent <= last) {
        ps.colourCurrent = -1;
        EPSCLO();
        EPSATR(1);
        GFOFLU(ps.out);
    }
    // Patterns were sent as component values, not as indices, so after a table change each must be
    // sent again at its next use.
    ps.patternSent = {};
}

// Stores a user pattern that may arrive in several requests. The low part of word 2 is its number,
// 3 to 7; a high part of 1 announces another request, whose cells are then appended instead of
// starting a new pattern.
void DefinePattern(kernel::RequestArea& area) {
    PostScriptState& ps = PostScript();
    const std::int32_t m = area.Word(2) % 256, more = area.Word(2) / 256;
    const std::int32_t cells = std::max(area.count - 4, 0);
    if (m >= 3 && m <= 7) {
        UserPattern& u = ps.patterns[static_cast<std::size_t>(m - 3)];
        std::int32_t from = 0;
        if (ps.patternInProgress != m) {
            // A pattern without columns has no tile: it stays undefined.
            const std::int32_t nx = std::min(area.Word(3), 1024);
            u = UserPattern{};
            if (nx > 0) {
                u.nx = nx;
                // Rows are cut so that the tile fits 1024 samples, the length of the strings the
                // prolog keeps for it: 32 columns and 40 rows become 32 by 32.
                u.ny = std::max(std::min(1024 / nx, area.Word(4)), 0);
            }
            ps.patternSent[static_cast<std::size_t>(m - 3)] = false;
        }
        from = u.cells;
        for (std::int32_t i = 0; i < cells && from < 1024; ++i)
            u.index[static_cast<std::size_t>(from++)] = Index(area.Word(5 + i));
        u.cells = from;
    }
    ps.patternInProgress = more == 1 ? m : 0;
}

void SendPattern(std::int32_t m) {
    PostScriptState& ps = PostScript();
    const UserPattern& u = ps.patterns[static_cast<std::size_t>(m - 3)];
    const std::int32_t samples = u.nx * u.ny;
    GFOINT(ps.out, m - 3);
    GFOCHR(ps.out, '<');
    // Cells that never arrived are sent as colour 0, so that the string holds as many samples as
    // the count after it. The colour form of UnP reads that many from it.
    for (std::int32_t i = 0; i < samples; ++i) WritePixel(i < u.cells ? u.index[static_cast<std::size_t>(i)] : 0);
    GFOCHR(ps.out, '>');
    GFOCHR(ps.out, ' ');
    GFOINT(ps.out, samples);
    Text("UdP^");
}

// Both dimensions must be positive because EPSFIL divides by the tile's width and height.
bool PatternUsable(std::int32_t m) {
    const UserPattern& u = PostScript().patterns[static_cast<std::size_t>(m - 3)];
    return u.nx > 0 && u.ny > 0;
}

// Writes the rest of the polygon and fills it. For a solid fill the flag 1 makes GpP close and
// fill; for a pattern the path is left open, turned into a clip by ClP and covered with tiles.
void EPSFIL() {
    PostScriptState& ps = PostScript();
    if (ps.fillCode == 1) {
        EPSPTH(1);
        return;
    }
    EPSPTH(0);
    ps.pathMode = -1;
    ps.sinceStart = 0;
    // ClP saves the graphics state and opens the pattern dictionary. Both Fpdf and Fudf undo this
    // at their end, so exactly one of them has to follow.
    Text("ClP ");
    const float q = PatternUnit();
    const float x = ps.polygon[0], y = ps.polygon[2];
    const float width = std::max(ps.polygon[1] - ps.polygon[0], 0.0f);
    const float height = std::max(ps.polygon[3] - ps.polygon[2], 0.0f);
    if (ps.fillCode >= 128) {
        const std::int32_t code = ps.fillCode - 128;
        const std::int32_t pattern = code % 24;
        // Truncating and adding one gives enough tiles to cover the extent, with any excess cut
        // off by the clip. For q = 4 a tile is 32 units: a width of 100 takes 4 tiles, and a
        // height of 50 takes 2 rows, so 16 is written for ny.
        const std::int32_t n = static_cast<std::int32_t>(width / (8.0f * q)) + 1;
        const std::int32_t rows = static_cast<std::int32_t>(height / (8.0f * q)) + 1;
        GFOINT(ps.out, n);
        Real(x);
        Real(y);
        if (ps.colour) {
            // The colour pair: foreground f and background g, the pairs (1,0), (2,0), (2,1), ...
            const std::int32_t pair = code / 24;
            std::int32_t f = 1;
            while (f * (f + 1) / 2 <= pair) ++f;
            // Pair 4, for example, stops the loop at f = 3 and leaves g = 4 - 3 = 1. The colour
            // table has eight entries, so the pair number must stay below 28.
            const std::int32_t g = pair - f * (f - 1) / 2;
            const std::int32_t fb = kColourBits[f], gb = kColourBits[g];
            std::int32_t plane[3];
            for (int bit = 0; bit < 3; ++bit) {
                const bool inF = (fb >> bit) & 1, inG = (gb >> bit) & 1;
                // A set bit in the image means full component. A component found only in the
                // background follows the pattern, one found only in the foreground takes the
                // inverse, twelve entries away. For pair 1 and pattern 5, f = 2 is red and g = 0
                // has all three, which gives planes 25, 5 and 5.
                plane[bit] = inF && inG ? 25 : (!inF && !inG ? 24 : (inG ? pattern : (pattern + 12) % 24));
            }
            GFOINT(ps.out, plane[0]);
            GFOINT(ps.out, plane[1]);
            GFOINT(ps.out, plane[2]);
        } else {
            GFOINT(ps.out, pattern);
        }
        GFOINT(ps.out, 8 * rows);
        Text("Fpdf^");
    } else {
        const UserPattern& u = ps.patterns[static_cast<std::size_t>(ps.fillCode - 3)];
        const std::int32_t n = static_cast<std::int32_t>(width / (static_cast<float>(u.nx) * q)) + 1;
        const std::int32_t rows = static_cast<std::int32_t>(height / (static_cast<float>(u.ny) * q)) + 1;
        GFOINT(ps.out, n);
        Real(x);
        // Samples run from the top row down, so the start is the top of the tile rows, not of the
        // polygon. With 16 rows, q = 4 and a height of 100, two tile rows are needed and the start
        // lies 128 units above ymin.
        Real(y + static_cast<float>(rows * u.ny) * q);
        GFOINT(ps.out, ps.fillCode - 3);
        GFOINT(ps.out, u.nx);
        GFOINT(ps.out, u.ny * rows);
        Text("Fudf^");
    }
}

// Works as a switch: while a fill is active the next call ends it whatever n is; otherwise n
// chooses the fill, and the points that follow are collected as a polygon.
void FillArea(std::int32_t n) {
    PostScriptState& ps = PostScript();
    if (ps.fillCode >= 1) {
        // Fewer than three points enclose nothing and are dropped. Mode 11 has to be finished in
        // any case, because part of that polygon is already in the document.
        if (ps.N > 2 || ps.pathMode == 11) EPSFIL();
        ps.penState = 2;
        ps.fillCode = 0;
        ps.N = 0;
        ps.pathMode = -1;
        return;
    }
    if (n == 1) {
        ps.fillCode = 1;
    } else if (n >= 3 && n <= 7) {
        ps.fillCode = PatternUsable(n) ? n : 0;
    } else if (n >= 128) {
        // The extension selects further blocks of 128 hatches: n = 130 with extension 1 gives code
        // 258, which is hatch 130 counted from zero.
        const std::int32_t code = n + 128 * ps.fillExtension;
        ps.fillCode = code - 128 < ps.hatchCount ? code : 0;
    } else {
        ps.fillCode = 0;
    }
    if (ps.fillCode < 1) return;
    EPSCLO();
    ps.pathMode = 10;
    ps.N = 0;
    // The pattern data goes out between EPSCLO and the polygon's first point, so that it does not
    // land among the operands of a path, and it is not repeated while the sent flag holds.
    if (ps.fillCode >= 3 && ps.fillCode <= 7 && !ps.patternSent[static_cast<std::size_t>(ps.fillCode - 3)]) {
        SendPattern(ps.fillCode);
        ps.patternSent[static_cast<std::size_t>(ps.fillCode - 3)] = true;
    }
    // The box starts inverted, minimum high and maximum zero, so that the first point between 0
    // and 10 ps.s sets both ends.
    ps.polygon[0] = ps.polygon[2] = 10.0f * ps.s;
    ps.polygon[1] = ps.polygon[3] = 0.0f;
}

// The box of an arc about c of radius r from angle a1 to a2 (degrees), anticlockwise unless
// clockwise.
void GrowByArc(const Point& c, float r, float a1, float a2, bool clockwise, float margin) {
    constexpr float kPi = 3.1415927f;
    if (clockwise) std::swap(a1, a2);
    if (a2 < a1) a2 += 360.0f;
    const auto at = [&](float a) {
        GrowAround(c.x + r * std::cos(a * kPi / 180.0f), c.y + r * std::sin(a * kPi / 180.0f), margin);
    };
    at(a1);
    at(a2);
    // Besides its ends, an arc reaches furthest at the multiples of 90 degrees it passes. The loop
    // runs to 720 because an end past zero was raised by a full turn: from 300 to 60 becomes 300
    // to 420, and 360 is found.
    for (float q = 0.0f; q < 720.0f; q += 90.0f)
        if (q > a1 && q < a2) at(q);
}

// Draws an arc about P9 from the pen towards P5, clockwise for n = 1. The flag g tells GcA to
// begin a new path; it is 0 when the pen came straight from a line or arc, which the new arc then
// joins.
void EPSARC(std::int32_t n) {
    PostScriptState& ps = PostScript();
    std::int32_t g = 1;
    if (ps.N >= 2) {
        g = ps.penState == 2 ? 1 : 0;
        EPSPTH(g);
    } else if (ps.arcOpen) {
        if (ps.penState == 2) {
            Text("GpE^");
            ps.arcOpen = false;
        } else {
            g = 0;
        }
    } else if (ps.pixelOpen) {
        Text("PxE^");
        ps.pixelOpen = false;
        ps.cellArray = false;
    }
    const float ax = ps.C.x - ps.P9.x, ay = ps.C.y - ps.P9.y;
    // With the start less than one unit from the centre on both axes there is no usable radius,
    // and no arc is written.
    if (std::fabs(ax) < 1.0f && std::fabs(ay) < 1.0f) return;
    const float r = std::sqrt(ax * ax + ay * ay);
    const float a1 = GFOANG(ax, ay);
    float a2 = GFOANG(ps.P5.x - ps.P9.x, ps.P5.y - ps.P9.y);
    const std::int32_t d = n == 1 ? 1 : 0;
    // An arc that ends where it starts is a full circle (equal angles would draw nothing).
    const bool full = std::fabs(ps.C.x - ps.P5.x) < 2.0f && std::fabs(ps.C.y - ps.P5.y) < 2.0f;
    // The end is placed one whole turn away in the drawing direction, because arc runs to larger
    // angles and arcn to smaller ones.
    if (full) a2 = d == 0 ? a1 + 360.0f : a1 - 360.0f;
    Real(ps.P9.x);
    Real(ps.P9.y);
    Real(r);
    Real(a1);
    Real(a2);
    GFOCHR(ps.out, '0' + d);
    GFOCHR(ps.out, ' ');
    GFOCHR(ps.out, '0' + g);
    Text(" GcA^");
    // The arc is not stroked yet: a following line or arc may extend it, and CloseArcOrBlock
    // strokes it otherwise.
    ps.arcOpen = true;
    ps.penState = 0;
    if (full)
        GrowAround(ps.P9.x, ps.P9.y, r + 0.5f * std::max(ps.widthCurrent, 1.0f));
    else
        GrowByArc(ps.P9, r, a1, a2, d == 1, 0.5f * std::max(ps.widthCurrent, 1.0f));
    // The pen stands where the arc ends, as it does in the document.
    constexpr float kPi = 3.1415927f;
    // The end is computed from the angle and the radius because P5 gives only the direction and
    // need not lie on the circle.
    ps.C = {ps.P9.x + r * std::cos(a2 * kPi / 180.0f), ps.P9.y + r * std::sin(a2 * kPi / 180.0f)};
}

void CellArrayBegin(kernel::RequestArea& area) {
    PostScriptState& ps = PostScript();
    EPSCLO();
    const std::int32_t perRow = area.Word(4), rows = area.Word(5);
    // A row is unpacked into strings of 1024 bytes in the prolog, which limits the cells per row.
    if (perRow < 1 || perRow > 1024 || rows < 1) return;
    const float f = PatternUnit();
    const float x = static_cast<float>(area.Word(2)) * f, y = static_cast<float>(area.Word(3)) * f;
    const float cw = static_cast<float>(area.Word(6)) * f, ch = static_cast<float>(area.Word(7)) * f;
    // PhS scales the axes so that one whole row is the unit square, hence the full row width but
    // the height of a single cell.
    Real(static_cast<float>(area.Word(6) * perRow) * f, 3);
    Real(ch, 3);
    GFOINT(ps.out, static_cast<std::int32_t>(x + 0.5f));
    // The origin is the top row, since PhP moves down one cell after each row. With y = 40, three
    // rows and a cell height of 8 the rows are drawn at 56, 48 and 40.
    GFOINT(ps.out, static_cast<std::int32_t>(y + static_cast<float>(rows - 1) * ch + 0.5f));
    GFOINT(ps.out, perRow);
    Text("PhS^");
    ps.cellArray = true;
    ps.pixelOpen = true;
    ps.cellsPerRow = perRow;
    ps.cellsInRow = 0;
    GrowExtent(x, y);
    GrowExtent(x + cw * static_cast<float>(perRow), y + ch * static_cast<float>(rows));
}

void EndCellRow() {
    PostScriptState& ps = PostScript();
    GFOCHR(ps.out, '>');
    Text(" PhP^");
    ps.cellsInRow = 0;
}

void EPSPIX(kernel::RequestArea& area) {
    PostScriptState& ps = PostScript();
    const std::int32_t count = std::max(area.count - 3, 0);
    if (ps.cellArray) {
        for (std::int32_t i = 0; i < count; ++i) {
            if (ps.cellsInRow == 0) GFOCHR(ps.out, '<');
            WritePixel(area.Word(4 + i));
            // Rows end by count, not with the request. With five cells per row, requests of 3 and
            // 4 cells complete one row and leave two cells in the next.
            if (++ps.cellsInRow == ps.cellsPerRow) EndCellRow();
        }
        return;
    }
    if (count == 0) return;
    if (!ps.pixelOpen) {
        EPSCLO();
        Text("PsS^");
        ps.pixelOpen = true;
        // Closing the block now and then lets restore give back the memory taken by the data
        // strings written since its save.
        ps.blockValues = 0;
    } else if (ps.blockValues > 10000) {
        Text("PxE PsS^");
        ps.blockValues = 0;
    }
    const float f = PatternUnit();
    const float x = static_cast<float>(area.Word(2)) * f, y = static_cast<float>(area.Word(3)) * f;
    const std::int32_t n = std::min(count, 1024);
    Real(x);
    Real(y);
    GFOCHR(ps.out, '<');
    for (std::int32_t i = 0; i < n; ++i) WritePixel(area.Word(4 + i));
    GFOCHR(ps.out, '>');
    GFOCHR(ps.out, ' ');
    GFOINT(ps.out, n);
    Text("PxW^");
    ps.blockValues += n;
    GrowExtent(x, y);
    GrowExtent(x + static_cast<float>(n) * f, y + f);
}

void CellArrayEnd() {
    PostScriptState& ps = PostScript();
    if (!ps.pixelOpen) return;
    if (ps.cellArray && ps.cellsInRow > 0) {
        // An unfinished last row is filled up with colour 0, because PhP needs a value for each
        // cell of the row.
        while (ps.cellsInRow < ps.cellsPerRow) {
            WritePixel(0);
            ++ps.cellsInRow;
        }
        EndCellRow();
    }
    Text("PxE^");
    ps.cellArray = false;
    ps.pixelOpen = false;
    ps.penState = 2;
}

void LineWidth(float w, bool exact) {
    PostScriptState& ps = PostScript();
    ps.widthRequested = w;
    // Widths from the coarse scale count as equal within 0.1, which avoids breaking the path for a
    // change too small to see; exact widths are sent on any difference.
    const bool differs = exact ? w != ps.widthCurrent : std::fabs(w - ps.widthCurrent) > 0.1f;
    if (differs) {
        EPSCLO();
        EPSATR(3);
    }
}

void Picture(std::int32_t n) {
    PostScriptState& ps = PostScript();
    if (n >= 1) {
        if (!ps.map.valid) GFOWVF(ps.map);
        ps.typeRequested = 1;
        ps.widthRequested = kBaseWidth;
        ps.dashRequested = 1.0f;
        ps.colourRequested = 1;
        // A picture starts from fixed defaults, and only those that differ from what the document
        // has in force are written.
        if (ps.colourCurrent != 1) EPSATR(1);
        if (ps.typeCurrent != 1) EPSATR(2);
        if (ps.widthCurrent != kBaseWidth) EPSATR(3);
        ps.pathMode = -1;
        ps.sinceStart = 0;
    } else {
        EPSCLO();
        GFOFLU(ps.out);
    }
}

void SetRectangle(float* target, kernel::RequestArea& area) {
    for (int i = 0; i < 4; ++i) target[i] = area.RealWord(2 + i);
}

}  // namespace

void EPSCLO() {
    PostScriptState& ps = PostScript();
    if (ps.N >= 2)
        EPSPTH(1);
    else
        CloseArcOrBlock();
}

// Writes the buffered points and empties the buffer. The mode says how they begin: 0 and 10 set a
// start point, 1 and 11 go on from the current point, 2 moves there from the last end. The
// argument 1 strokes a line or fills a polygon; 0 leaves the path open.
void EPSPTH(std::int32_t stroke) {
    PostScriptState& ps = PostScript();
    OutputState& out = ps.out;
    auto& P = ps.path;
    const bool polygon = ps.pathMode == 10 || ps.pathMode == 11;
    // A lone solid segment shorter than its width is lengthened to the width, half at each end, so
    // it shows as a square dot. Mode 1 is left out because its start is already fixed in the
    // document.
    if (ps.typeCurrent == 1 && ps.N == 2 && ps.cap == 0 && (ps.pathMode == 0 || ps.pathMode == 2)) {
        const float w = ps.widthCurrent;
        const float dx = P[1].x - P[0].x, dy = P[1].y - P[0].y;
        // Stored points are whole tenths, so a difference below 0.09 on both axes means the same
        // point.
        if (std::fabs(dx) >= 0.09f || std::fabs(dy) >= 0.09f) {
            const float L = std::sqrt(dx * dx + dy * dy);
            if (L < w) {
                // The factor is negative here, which moves both ends outwards. For w = 4 and dx =
                // 1 it is -3, so ex = -1.5 and the length becomes 4.
                const float ex = 0.1f * std::trunc(5.0f * (1.0f - w / L) * dx);
                const float ey = 0.1f * std::trunc(5.0f * (1.0f - w / L) * dy);
                P[0] = {P[0].x + ex, P[0].y + ey};
                P[1] = {P[1].x - ex, P[1].y - ey};
            }
        } else {
            P[0].x = P[0].x - 0.1f * std::trunc(5.0f * w);
            P[1] = {P[0].x + 0.1f * std::trunc(10.0f * w), P[0].y};
        }
    }
    if (ps.pathMode == 0 || ps.pathMode == 10) {
        Real(P[0].x);
        Real(P[0].y);
        Text("GpS^");
    }
    // A polygon always carries its fill flag (dotted lines have none).
    if (ps.typeCurrent != 2 || polygon) {
        // The flag lies under the segments and is taken after the last one. Gp2 takes none, so one
        // written for it would stay on the operand stack.
        GFOCHR(out, '0' + stroke);
        GFOCHR(out, ' ');
    }
    // The segments are pushed last first, because the repeat loop takes them from the top of the
    // stack and must find the first one there.
    for (std::int32_t i = ps.N; i >= 2; --i) {
        Real(P[static_cast<std::size_t>(i - 1)].x - P[static_cast<std::size_t>(i - 2)].x);
        Real(P[static_cast<std::size_t>(i - 1)].y - P[static_cast<std::size_t>(i - 2)].y);
        GFONLN(out, 63);
    }
    GFOINT(out, ps.N - 1);
    if (ps.pathMode == 2) {
        Real(P[0].x - ps.lastEnd.x);
        Real(P[0].y - ps.lastEnd.y);
        Text("GpR^");
    } else if (polygon) {
        Text("GpP^");
    } else {
        Text(ps.typeCurrent == 2 ? "Gp2^" : "GpV^");
    }
    // This is the end as written, after any lengthening, so the relative move of mode 2 starts
    // from the true current point.
    ps.lastEnd = P[static_cast<std::size_t>(ps.N - 1)];
    ps.sinceStart += ps.N;
    ps.N = 0;
    if (stroke == 1) {
        ps.pathMode = -1;
        ps.sinceStart = 0;
        ps.penState = 2;
    }
}

// Sends one requested attribute, 1 colour, 2 line type, 3 width, and records it as current.
// Callers with lines waiting call EPSCLO first, or those lines would be stroked with the new
// setting.
void EPSATR(std::int32_t k) {
    PostScriptState& ps = PostScript();
    OutputState& out = ps.out;
    if (k == 1) {
        ps.colourCurrent = Index(ps.colourRequested);
        const std::size_t i = static_cast<std::size_t>(ps.colourCurrent);
        if (ps.colour) {
            Real(static_cast<float>(ps.red[i]) / 255.0f, 2);
            Real(static_cast<float>(ps.green[i]) / 255.0f, 2);
            Real(static_cast<float>(ps.blue[i]) / 255.0f, 2);
            Text("RGB^");
        } else {
            Real(static_cast<float>(ps.grey[i]) / 25500.0f, 3);
            Text("Gv^");
        }
    } else if (k == 2) {
        const std::int32_t t = ps.typeRequested, c = ps.typeCurrent;
        // Dots are zero-length lines and show only with round caps. The cap is therefore switched
        // to 1 on entering type 2 and back on leaving it, unless it is 1 already.
        if (ps.cap != 1) {
            if (c == 2) {
                GFOCHR(out, '0' + ps.cap);
                Text(" SlC^");
            } else if (t == 2) {
                Text("1 SlC^");
            }
        }
        if (t < 3 && c > 2) Text("Lt1^");
        if (t > 2) {
            // The dash array is built from the line width in force: a dash length below one
            // width (two for type 7) would give negative elements, which a renderer refuses.
            const float w = ps.widthCurrent > 0.0f ? ps.widthCurrent : 1.0f;
            if (t == 6) {
                // Type 6 is type 4 with half the length: at a dash factor of 1 they are sent as 15
                // and 30.
                GFOINT(out, 4);
                GFOINT(out, static_cast<std::int32_t>(15.0f * ps.dashRequested + 0.5f));
            } else {
                std::int32_t d = static_cast<std::int32_t>(30.0f * ps.dashRequested + 0.5f);
                if (t == 3 || t == 5) d = std::max(d, static_cast<std::int32_t>(std::ceil(w)));
                if (t == 7) d = std::max(d, static_cast<std::int32_t>(std::ceil(2.0f * w)));
                GFOINT(out, t);
                GFOINT(out, d);
            }
            Text("Ldef^");
        }
        ps.typeCurrent = t;
        ps.dashCurrent = ps.dashRequested;
    } else if (k == 3) {
        ps.widthCurrent = ps.widthRequested;
        Real(ps.widthCurrent, 2);
        Text("SlW^");
    }
}

void EPSREQ(kernel::RequestArea& area) {
    PostScriptState& ps = PostScript();
    const Operation op = DecodeOperation(area.Word(1));
    const std::int32_t n = op.parameter;
    switch (op.cls) {
        case 4:
            if (op.function == 4) {
                ps.justification = area.RealWord(2);
            } else if (op.function == 6) {
                // A size that comes out below 3 units is replaced by the fixed default, not raised
                // to 3.
                ps.markerSize = area.RealWord(2) * 0.5f * ps.s;
                if (ps.markerSize < 3.0f) ps.markerSize = 14.7f;
            } else if (op.function == 7) {
                ps.widthFactor = area.RealWord(2);
                ps.heightFactor = area.RealWord(3);
            } else if (op.function == 8 || op.function == 9) {
                SetRectangle(ps.map.viewport, area);
                ps.map.valid = false;
            } else if (op.function == 10 || op.function == 11) {
                SetRectangle(ps.map.window, area);
                ps.map.valid = false;
                GFOWVF(ps.map);
            }
            break;
        case 5:
            Points(op.function, area);
            break;
        case 7:
            if (op.function == 1 && n > 0)
                EPSTXT(std::span<const std::int32_t>(area.words).subspan(1), std::min(n, 2 * 119));
            break;
        case 8:
            switch (op.function) {
                case 0:
                    Marker(n);
                    break;
                case 1:
                    ps.typeRequested = n > 9 ? 1 : n;
                    if (ps.typeRequested != ps.typeCurrent) {
                        EPSCLO();
                        EPSATR(2);
                    }
                    break;
                case 2:
                    // The scale has two straight parts: 0 to 128 runs from almost nothing to the
                    // base width, 128 to 255 from there to 12. So 64 gives half the base width.
                    LineWidth(n < 128 ? std::max(kBaseWidth * static_cast<float>(n) / 128.0f, 0.01f)
                                      : static_cast<float>(n - 128) * (12.0f - kBaseWidth) / 127.0f + kBaseWidth,
                              false);
                    break;
                case 4:
                    // The waiting path has to be written while its page is still open.
                    EPSCLO();
                    EPSPAG(n);
                    break;
                case 8:
                case 9:
                    EPSARC(n);
                    break;
                case 11:
                    FillArea(n);
                    break;
                case 12:
                    ps.characterSet = n > 11 ? 11 : n;
                    break;
                case 13:
                    ps.font = n > 19 ? 0 : n;
                    break;
                default:
                    break;
            }
            break;
        case 10:
            Picture(n);
            break;
        case 11:
            switch (op.function) {
                case 0:
                    ps.colourRequested = Index(area.Word(2));
                    if (ps.colourRequested != ps.colourCurrent) {
                        EPSCLO();
                        EPSATR(1);
                    }
                    break;
                case 1:
                    ColourTable(area);
                    break;
                case 2:
                    DefinePattern(area);
                    break;
                case 4:
                    CellArrayBegin(area);
                    break;
                case 5:
                    CellArrayEnd();
                    break;
                case 6:
                    EPSPIX(area);
                    break;
                default:
                    break;
            }
            break;
        case 12:
            if (op.function == 1) {
                ps.fillExtension = n;
            } else if (op.function == 2) {
                LineWidth(n == 0 ? 0.01f : kBaseWidth * static_cast<float>(n) / 10.0f, true);
            } else if (op.function == 3) {
                ps.dashRequested = n == 0 ? 1.0f : static_cast<float>(n) / 10.0f;
                // For types without a dash array the factor is only remembered; EPSATR reads it
                // when a dashed type is next sent.
                if (ps.dashRequested != ps.dashCurrent && ps.typeRequested > 2) {
                    EPSCLO();
                    EPSATR(2);
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace kalbro::graphics::drivers
