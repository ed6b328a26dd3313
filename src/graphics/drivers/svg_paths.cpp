// Lines of the SVG driver: the line attributes, the points of a polyline collected into path
// elements with relative path data, and circular arcs.
#include <algorithm>
#include <cmath>

#include "graphics/drivers/svg_state.h"

namespace kalbro::graphics::drivers {

namespace {

// Turns moves, lines and arcs into SVG path elements. SvgPosition collects rounded points in
// v.points, and SVGPTH writes them as relative data when the buffer fills, a new polyline starts
// or an arc follows. v.elementState says how the next data joins on: 0 opens a new element, 1
// continues, 2 starts a subpath in the open element, and 10 and 11 are the first and later data of
// a fill. A nonzero v.penState makes the next line start afresh at v.C. Attribute changes go
// through SvgLineAttribute, which closes the element first because one element has one set of
// attributes.
GridPoint Grid(const DevicePoint& p) {
    return {static_cast<std::int32_t>(p.x + 0.5f), static_cast<std::int32_t>(p.y + 0.5f)};
}

// The buffer must hold fewer than 100 points here; SvgPosition flushes it at 100 before it
// appends.
void Append(const DevicePoint& d) {
    SvgState& v = Svg();
    v.points[static_cast<std::size_t>(v.count++)] = Grid(d);
}

// Asked before a flush, so an element can pass 500 points: with full buffers counting 100 each,
// the seventh is the one that closes it. A style 2 element closes at the first such flush.
bool ElementIsFull() {
    const SvgState& v = Svg();
    return v.inElement > 500 || v.styleCurrent == 2;
}

void LineAttributes() {
    SvgState& v = Svg();
    // Caps lengthen every dash by the line width, so with a cap the mark itself shrinks to 1.
    const std::int32_t w = v.cap != 0 ? 1 : std::max(1, static_cast<std::int32_t>(v.widthCurrent));
    SvgText("<path fill=\"none\" stroke=");
    if (v.widthCurrent != v.b) {
        SVGCOL(v.colourCurrent);
        SvgText(" stroke-width=\"");
        SVGREA(v.widthCurrent, 1);
    } else {
        // The closing quotation mark stays off, as it does after the width, because each later
        // attribute begins with one and the last is written after the cap.
        SVGCOL(v.colourCurrent, true);
    }
    if (v.styleCurrent >= 3 && v.styleCurrent <= 5) {
        // With d = 20 and w = 4, style 3 gives 4,16, style 4 gives 20,20 and style 5 gives
        // 20,8,4,8.
        const std::int32_t d = static_cast<std::int32_t>(v.dashCurrent * v.p);
        std::int32_t dash[4] = {};
        std::int32_t n = 0;
        if (v.styleCurrent == 3) {
            dash[n++] = w;
            dash[n++] = d - w;
        } else if (v.styleCurrent == 4) {
            dash[n++] = d;
            dash[n++] = d;
        } else {
            dash[n++] = d;
            dash[n++] = d / 2 - w / 2;
            dash[n++] = w;
            dash[n++] = d / 2 + w / 2 - w;
        }
        // A renderer refuses a negative dash length; a list of zeros is a solid line.
        bool any = false;
        for (std::int32_t i = 0; i < n; ++i) {
            dash[i] = std::max(dash[i], 0);
            any = any || dash[i] > 0;
        }
        if (any) {
            GFONLN(v.out, 60);
            SvgText("\" stroke-dasharray=\"");
            for (std::int32_t i = 0; i < n; ++i) {
                if (i > 0) GFOCHR(v.out, ',');
                SVGINT(dash[i]);
            }
        }
    }
    if (v.cap == 1 || v.cap == 2) {
        GFOCHR(v.out, '"');
        GFONLN(v.out, 60);
        SvgText(v.cap == 1 ? " stroke-linecap=\"round" : " stroke-linecap=\"square");
    }
    GFOCHR(v.out, '"');
    GFONLN(v.out, 60);
    if (v.join == 0) {
        // A miter join with limit 4 is the SVG default, so neither needs to be written.
        if (v.miter != 4.0f) {
            SvgText(" stroke-miterlimit=\"");
            SVGREA(v.miter, 2);
            GFOCHR(v.out, '"');
        }
    } else {
        SvgText(v.join == 1 ? " stroke-linejoin=\"round\"" : " stroke-linejoin=\"bevel\"");
    }
}

// Ends what is open when a new polyline starts with fewer than two points pending.
void CloseWithoutPoints() {
    SvgState& v = Svg();
    // An arc leaves its end as the single pending point with all its data already written, so only
    // the element end is due.
    if (v.arcOpen) {
        v.arcOpen = false;
        SvgText("\" />^");
    } else if (v.textOpen) {
        v.textOpen = false;
        SvgText("^</text>^</g>^");
    } else if (v.elementState != 0) {
        SVGCLS();
    }
}

}  // namespace

void SvgLineAttribute(std::int32_t cls, std::int32_t function, std::int32_t n) {
    SvgState& v = Svg();
    if (cls == 8 && function == 1) {
        // Styles outside 1 to 5 become 1.
        const std::int32_t s = n < 1 || n > 5 ? 1 : n;
        v.styleRequested = s;
        if (s != v.styleCurrent) {
            // SVGCLS runs before the current values change, here and below, so whatever it still
            // writes keeps the old attributes.
            SVGCLS();
            v.styleCurrent = s;
            v.dashCurrent = v.dashRequested;
        }
    } else if (cls == 8 && function == 2) {
        // Below 128 the width is n/128 of v.b, but at least 0.01; from 128 to 255 it rises evenly
        // from v.b to 12. So 64 gives half of v.b.
        const float w = n < 128 ? std::max(0.0078125f * v.b * static_cast<float>(n), 0.01f)
                                : v.b + static_cast<float>(n - 128) * (12.0f - v.b) / 127.0f;
        v.widthRequested = w;
        // A change of 0.1 or less is kept as requested but does not break the open element.
        if (std::fabs(w - v.widthCurrent) > 0.1f) {
            SVGCLS();
            v.widthCurrent = w;
        }
    } else if (cls == 12 && function == 2) {
        // Here n counts tenths of v.b, so 10 gives v.b itself.
        v.widthRequested = n == 0 ? 0.01f : v.b * static_cast<float>(n) / 10.0f;
        if (v.widthRequested != v.widthCurrent) {
            SVGCLS();
            v.widthCurrent = v.widthRequested;
        }
    } else if (cls == 12 && function == 3) {
        const float k = n == 0 ? 1.0f : static_cast<float>(n) / 10.0f;
        v.dashRequested = k;
        // For styles 1 and 2 the dash factor waits in dashRequested until the style changes.
        if (k != v.dashCurrent && v.styleRequested > 2) {
            SVGCLS();
            v.styleCurrent = v.styleRequested;
            v.dashCurrent = k;
        }
    }
}

void SvgPosition(std::int32_t function, kernel::RequestArea& area) {
    SvgState& v = Svg();
    if (!v.map.valid) GFOWVF(v.map);
    const DevicePoint D{area.RealWord(2) * v.map.sx + v.map.tx, area.RealWord(3) * v.map.sy + v.map.ty};
    if (function == 5) {
        // P5 is the end point of an arc or of a text baseline; P9 is the arc centre or the point
        // that gives a text its height and slant.
        v.P5 = D;
        return;
    }
    if (function == 9) {
        v.P9 = D;
        return;
    }
    if (function <= 2) {
        // A move inside a fill leaves the pen state alone and adds no outline point.
        if (v.fill == 0) v.penState = 2;
        v.C = D;
        return;
    }
    if (function != 3) return;
    if (v.fill > 0) {
        if (v.count == 100) {
            // The last point is copied before SVGPTH, which may shift stored points, and becomes
            // the base of the next relative step. In state 11 it is not drawn again.
            const GridPoint kept = v.points[99];
            SVGPTH(false);
            v.elementState = 11;
            v.points[0] = kept;
            v.count = 1;
        }
        Append(D);
        v.C = D;
        return;
    }
    if (v.penState != 0) {
        std::int32_t state = 0;
        if (v.count >= 2) {
            if (ElementIsFull()) {
                SVGPTH(true);
            } else {
                SVGPTH(false);
                // The new polyline shares the open element as a further subpath, which saves
                // repeating the attributes.
                state = 2;
            }
        } else {
            CloseWithoutPoints();
        }
        v.elementState = state;
        v.points[0] = Grid(v.C);
        v.count = 1;
    } else if (v.count == 100) {
        const GridPoint kept = v.points[99];
        std::int32_t state = 1;
        if (ElementIsFull()) {
            SVGPTH(true);
            state = 0;
        } else {
            SVGPTH(false);
        }
        v.elementState = state;
        v.points[0] = kept;
        v.count = 1;
    } else if (v.count == 0) {
        v.points[0] = Grid(v.C);
        v.count = 1;
    }
    Append(D);
    // With a line point pending, the arc is no longer the last thing in the element, so its short
    // way of closing must not be taken.
    v.arcOpen = false;
    v.textOpen = false;
    v.penState = 0;
    v.C = D;
}

void SVGPTH(bool close) {
    SvgState& v = Svg();
    auto& P = v.points;
    const std::int32_t w = v.cap != 0 ? 1 : std::max(1, static_cast<std::int32_t>(v.widthCurrent));
    // A zero-length line with butt ends would not be drawn, so it is widened to w: at x = 100 with
    // w = 4 it runs from 98 to 102.
    if (v.styleCurrent == 1 && v.count == 2 && (v.elementState == 0 || v.elementState == 2) && P[0].x == P[1].x &&
        P[0].y == P[1].y) {
        P[0].x = P[0].x - w / 2;
        P[1].x = P[0].x + w;
    }
    if (v.elementState == 0) LineAttributes();
    if (v.elementState == 0 || v.elementState == 10) {
        GFONLN(v.out, 60);
        SvgText(" d=\"M");
        // Style 2 draws nothing at the start point; the loop puts the first mark's position after
        // this M.
        if (v.styleCurrent != 2) {
            SVGINT(P[0].x, true);
            SVGINT(v.Hd - P[0].y);
        }
    } else if (v.elementState == 2) {
        GFONLN(v.out, 60);
        if (v.arcOpen) {
            GFOCHR(v.out, 'M');
            SVGINT(P[0].x, true);
            SVGINT(v.Hd - P[0].y);
        } else {
            GFOCHR(v.out, 'm');
            // The relative move counts from lastWritten, which must therefore be where the path
            // data really ended. Device y grows upwards and SVG y downwards, hence the minus sign.
            SVGINT(P[0].x - v.lastWritten.x, true);
            SVGINT(-(P[0].y - v.lastWritten.y));
        }
    }
    for (std::int32_t i = 1; i < v.count; ++i) {
        const std::int32_t dx = P[static_cast<std::size_t>(i)].x - P[static_cast<std::size_t>(i - 1)].x;
        const std::int32_t dy = P[static_cast<std::size_t>(i)].y - P[static_cast<std::size_t>(i - 1)].y;
        if (v.styleCurrent == 2) {
            if (i == 1 && (v.elementState == 0 || v.elementState == 10)) {
                SVGINT(P[1].x - w / 2, true);
                SVGINT(v.Hd - P[1].y);
            } else {
                GFOCHR(v.out, 'm');
                SVGINT(dx - w / 2, true);
                SVGINT(-dy);
            }
            GFOCHR(v.out, 'h');
            SVGINT(w);
            // The stored point moves to the end of its mark, so the next dx starts from there.
            // With w = 5, a mark at 100 runs from 98 to 103; for a next point at 120, dx is 17 and
            // the move of 15 reaches 118.
            P[static_cast<std::size_t>(i)].x += w - w / 2;
        } else if (dx == 0) {
            GFOCHR(v.out, 'v');
            SVGINT(-dy);
        } else if (dy == 0) {
            GFOCHR(v.out, 'h');
            SVGINT(dx);
        } else {
            GFOCHR(v.out, 'l');
            SVGINT(dx, true);
            SVGINT(-dy);
        }
        GFONLN(v.out, 63);
    }
    v.inElement += v.count;
    if (v.count > 0) v.lastWritten = P[static_cast<std::size_t>(v.count - 1)];
    v.count = 0;
    // State 2 stays as it is; SvgPosition and SVGARC set the state themselves after the call.
    if (v.elementState == 0 || v.elementState == 10) v.elementState = v.elementState == 0 ? 1 : 11;
    if (close) {
        SvgText("\" />^");
        v.elementState = 0;
        v.inElement = 0;
        v.penState = 2;
    }
}

void SVGARC(std::int32_t direction) {
    SvgState& v = Svg();
    constexpr float kPi = 3.1415927f;
    const std::int32_t d = direction == 1 ? 1 : 0;
    // Pen state 1 follows a text, which has to be closed before a path can begin.
    if (v.penState == 1) {
        SVGCLS();
        v.points[0] = Grid(v.C);
        v.count = 1;
        v.elementState = 0;
    } else if (v.penState == 2) {
        if (v.count < 2 || v.arcOpen) {
            v.points[0] = Grid(v.C);
            v.count = 1;
            if (v.elementState == 1) v.elementState = 2;
        } else {
            SVGPTH(false);
            v.points[0] = Grid(v.C);
            v.count = 1;
            v.elementState = 2;
        }
    } else if (v.count == 0) {
        v.points[0] = Grid(v.C);
        v.count = 1;
    }
    // Writes the pending line, or just the start point, so that the arc command has a current
    // point to leave from.
    SVGPTH(false);
    const DevicePoint S = v.C, Z = v.P9, E = v.P5;
    const float ex = S.x - Z.x, ey = S.y - Z.y;
    if (!(std::fabs(ex) < 1.0f && std::fabs(ey) < 1.0f)) {
        const std::int32_t r = static_cast<std::int32_t>(std::sqrt(ex * ex + ey * ey) + 0.5f);
        const auto angle = [](float x, float y) {
            float a = std::atan2(y, x) * 180.0f / kPi;
            if (a < 0.0f) a += 360.0f;
            if (a > 359.995f) a = 0.0f;
            return a;
        };
        const float a0 = angle(ex, ey);
        std::int32_t large = 0;
        bool split = false;
        // Start and end within 2 units mean a full circle. SVG drops an arc whose ends coincide,
        // so it is drawn in two pieces.
        if (std::fabs(S.x - E.x) < 2.0f && std::fabs(S.y - E.y) < 2.0f) {
            large = 1;
            split = true;
        } else {
            float a1 = angle(E.x - Z.x, E.y - Z.y);
            // The end angle is unwrapped in the drawing direction: from 350 to 10 degrees with d =
            // 0 becomes 350 to 370, a sweep of 20.
            if (d == 0 && a1 < a0) a1 += 360.0f;
            if (d == 1 && a1 > a0) a1 -= 360.0f;
            const float delta = std::fabs(a1 - a0);
            if (delta > 181.0f)
                large = 1;
            else if (delta >= 179.0f)
                split = true;
        }
        v.lastWritten = Grid(E);
        GFONLN(v.out, 60);
        const auto radii = [&]() {
            SvgText(" A");
            SVGINT(r, true);
            SVGINT(r, true);
            // With equal radii the rotation value has no effect on the shape.
            SVGREA(a0, 1);
            GFOCHR(v.out, ' ');
        };
        radii();
        if (split) {
            // The split point lies a quarter turn from the start. For centre (100,100) and start
            // (150,100) it is (100,150) when d = 0 and (100,50) when d = 1. The second piece then
            // covers the rest, 270 degrees for a full circle.
            const GridPoint Q =
                d == 1
                    ? GridPoint{static_cast<std::int32_t>(Z.x + ey + 0.5f), static_cast<std::int32_t>(Z.y - ex + 0.5f)}
                    : GridPoint{static_cast<std::int32_t>(Z.x - ey + 0.5f), static_cast<std::int32_t>(Z.y + ex + 0.5f)};
            GFOCHR(v.out, '0');
            GFOCHR(v.out, ' ');
            GFOCHR(v.out, '0' + d);
            GFOCHR(v.out, ' ');
            SVGINT(Q.x, true);
            SVGINT(v.Hd - Q.y);
            SvgText("A");
            SVGINT(r, true);
            SVGINT(r, true);
            SVGREA(a0, 1);
            GFOCHR(v.out, ' ');
        }
        GFOCHR(v.out, '0' + large);
        GFOCHR(v.out, ' ');
        GFOCHR(v.out, '0' + d);
        GFOCHR(v.out, ' ');
        SVGINT(v.lastWritten.x, true);
        SVGINT(v.Hd - v.lastWritten.y);
    }
    // The end stays pending as the base for a following line, which continues in the same path
    // element.
    v.points[0] = v.lastWritten;
    v.count = 1;
    v.C = E;
    v.penState = 0;
    v.elementState = 1;
    v.arcOpen = true;
}

}  // namespace kalbro::graphics::drivers
