// Software hit detection: the kept segments of a device, from the highest priority down, are
// decoded and their primitives tested against the pick rectangle around the hit position; the
// first primitive hit inside a pick name answers the segment and its names. A repeated search
// goes on after the last hit.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/segment_store.h"
#include "graphics/kernel/workers.h"

namespace kalbro::graphics::kernel {

namespace {

// Answers a hit sample by replaying stored picture code against a small box, all in integer device
// units. HitSearch takes its input from the shared request area, sets the box and starts the
// priority walk, which calls GPCHSG for a segment; that runs a fresh Interpreter over the code
// and, on a hit, fills the answer that HitSearch copies back. The resume flag and the request
// index of the last hit live in the segment store, so they outlast a call and let the next search
// continue. Decoding can itself send device requests, for text boxes and pixel sizes, so the
// request area does not keep its contents during a walk.
constexpr int kMostNames = 9, kAnswerWords = 10;

// Centre and half sizes; the limits belong to the box, so a point exactly on the edge is inside.
struct PickBox {
    std::int32_t cx = 0, cy = 0, hx = 0, hy = 0;
    std::int32_t XMin() const { return cx - hx; }
    std::int32_t XMax() const { return cx + hx; }
    std::int32_t YMin() const { return cy - hy; }
    std::int32_t YMax() const { return cy + hy; }
};

// Shared by HitSearch and the walk's callback. The answer is one segment number followed by up to
// nine pick names.
struct HitState {
    PickBox box;
    std::int32_t count = 0;  // answer words; -1 the search gave up
    std::array<std::int32_t, kAnswerWords> answer{};
};

HitState& Hits() {
    static HitState state;
    return state;
}

struct Point {
    std::int64_t x = 0, y = 0;
};

// Outcode against the pick box: 1 left, 8 right, 2 below, 4 above (its own convention).
std::int32_t HitCode(const PickBox& b, Point p) {
    std::int32_t c = 0;
    if (p.x < b.XMin()) c += 1;
    if (p.x > b.XMax()) c += 8;
    if (p.y < b.YMin()) c += 2;
    if (p.y > b.YMax()) c += 4;
    return c;
}

bool SegmentHit(const PickBox& b, Point p0, Point p1, std::int32_t lineCode) {
    const std::int32_t c0 = HitCode(b, p0), c1 = HitCode(b, p1);
    // With line code 2 only the point drawn to can be hit, not the stretch leading there.
    if (lineCode == 2) return c1 == 0;
    if ((c0 & c1) != 0) return false;
    // A product of 8 arises only from left with right (1 * 8) or below with above (2 * 4), each
    // with no other bit set, so the segment runs straight through the box.
    if (c0 == 0 || c1 == 0 || c0 * c1 == 8) return true;
    // The outcodes have already settled horizontal segments; this keeps the division from meeting
    // zero.
    if (p1.y == p0.y) return false;
    const double s = static_cast<double>(p1.x - p0.x) / static_cast<double>(p1.y - p0.y);
    const double u = static_cast<double>(p0.x) + std::trunc(static_cast<double>(b.cy - p0.y) * s) - b.cx;
    // u is how far the line passes from the centre at the centre's height, and over half the box
    // height it shifts by hy * s. With the box at 0,0 and half sizes of 10, the line from (-20,0)
    // to (0,20) gives 20 >= 20 and touches a corner; from (-21,0) to (0,21) it gives 20 >= 21 and
    // misses.
    return std::fabs(std::trunc(b.hy * s)) + b.hx >= std::fabs(u);
}

// Whether the edge toggles the parity of the box centre (the crossing left of or at it).
bool Crosses(const PickBox& b, Point p0, Point p1) {
    // The half-open comparison counts a shared vertex once where the outline passes through this
    // height, and skips horizontal edges, which would divide by zero.
    if ((p0.y > b.cy) == (p1.y > b.cy)) return false;
    const double x = static_cast<double>(p0.x) + static_cast<double>(b.cy - p0.y) * static_cast<double>(p1.x - p0.x) /
                                                     static_cast<double>(p1.y - p0.y);
    return x <= static_cast<double>(b.cx);
}

bool InParallelogram(const PickBox& b, Point at, Point u, Point v) {
    // A side of no length encloses nothing, as for a text without extent.
    if ((u.x == 0 && u.y == 0) || (v.x == 0 && v.y == 0)) return false;
    const Point corners[4] = {
        at, {at.x + u.x, at.y + u.y}, {at.x + u.x + v.x, at.y + u.y + v.y}, {at.x + v.x, at.y + v.y}};
    std::int64_t xmin = corners[0].x, xmax = xmin, ymin = corners[0].y, ymax = ymin;
    for (const Point& c : corners) {
        xmin = std::min(xmin, c.x), xmax = std::max(xmax, c.x);
        ymin = std::min(ymin, c.y), ymax = std::max(ymax, c.y);
    }
    // Cheap rejection before the parity count. Only the box centre is tested against the area; the
    // half sizes play no part.
    if (b.cx < xmin || b.cx > xmax || b.cy < ymin || b.cy > ymax) return false;
    bool odd = false;
    for (int i = 0; i < 4; ++i)
        if (Crosses(b, corners[i], corners[(i + 1) % 4])) odd = !odd;
    return odd;
}

double Angle(double x, double y) {
    const double a = std::atan2(y, x);
    // Brings the angle from -pi to pi into 0 to 2 pi, the range OnArc compares in.
    return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

// Whether angle a lies on the counter-clockwise arc from a0 to a1 (the whole circle when whole).
bool OnArc(double a, double a0, double a1, bool whole) {
    if (whole) return true;
    // An arc with a1 below a0 passes through angle 0: from 5.5 to 0.5 it contains 6.0 but not 3.0.
    return a1 >= a0 ? (a >= a0 && a <= a1) : (a >= a0 || a <= a1);
}

// An arc about the centre from the start point counter-clockwise to the direction of the end
// point (swapped by a nonzero parameter).
bool ArcHit(const PickBox& b, Point centre, Point start, Point end, std::int32_t parameter, std::int32_t lineCode) {
    if (lineCode == 2) return HitCode(b, start) == 0;
    // The test below knows only counter-clockwise arcs, so the opposite direction is had by
    // exchanging the ends.
    if (parameter != 0) std::swap(start, end);
    const double dx = static_cast<double>(start.x - centre.x), dy = static_cast<double>(start.y - centre.y);
    // The radius is rounded up to a whole unit: 10.2 becomes 11, an exact 10 stays 10.
    const double r = std::trunc(std::sqrt(dx * dx + dy * dy) + 0.9999);
    if (centre.x + r < b.XMin() || centre.x - r > b.XMax() || centre.y + r < b.YMin() || centre.y - r > b.YMax())
        return false;
    const double a0 = Angle(dx, dy);
    const double a1 = Angle(static_cast<double>(end.x - centre.x), static_cast<double>(end.y - centre.y));
    // The end point gives only a direction and may lie off the circle, so the true end of the arc
    // is computed at the radius.
    const Point last{centre.x + static_cast<std::int64_t>(std::lround(r * std::cos(a1))),
                     centre.y + static_cast<std::int64_t>(std::lround(r * std::sin(a1)))};
    if (HitCode(b, start) == 0 || HitCode(b, last) == 0) return true;
    // Equal start and end mean the full circle; without this, OnArc would see an arc of zero
    // length.
    const bool whole = start.x == end.x && start.y == end.y;
    const double cx = static_cast<double>(centre.x), cy = static_cast<double>(centre.y);
    // Each side of the box against the circle: two solutions on the side's line.
    for (int side = 0; side < 4; ++side) {
        const bool vertical = side < 2;
        const double fixed = side == 0 ? b.XMin() : side == 1 ? b.XMax() : side == 2 ? b.YMin() : b.YMax();
        const double offset = fixed - (vertical ? cx : cy);
        // The side's line misses the circle; going on would take the root of a negative number. A
        // box lying wholly inside the circle fails on all four sides, so only the curve itself can
        // be hit.
        if (std::fabs(offset) > r) continue;
        const double half = std::sqrt(r * r - offset * offset);
        for (const double sign : {-1.0, 1.0}) {
            const double along = (vertical ? cy : cx) + sign * half;
            const double low = vertical ? b.YMin() : b.XMin(), high = vertical ? b.YMax() : b.XMax();
            if (along < low || along > high) continue;
            const double a = vertical ? Angle(offset, along - cy) : Angle(along - cx, offset);
            if (OnArc(a, a0, a1, whole)) return true;
        }
    }
    return false;
}

// The text box the device answers for a text of n characters at p with the two auxiliary points.
bool TextHit(const PickBox& b, std::int32_t n, Point p, Point base, Point up, Point& end) {
    RequestArea& a = Requests();
    a.Exchange(1) = n;
    // Both auxiliary points go out as offsets from the text position in fractions of kUnits. The
    // answer comes back in the same four words as the two sides of the text box.
    a.SetRealExchange(2, static_cast<float>(base.x - p.x) / kUnits);
    a.SetRealExchange(3, static_cast<float>(base.y - p.y) / kUnits);
    a.SetRealExchange(4, static_cast<float>(up.x - p.x) / kUnits);
    a.SetRealExchange(5, static_cast<float>(up.y - p.y) / kUnits);
    GDVCMD(5, 74);
    const auto scaled = [&](int i) { return static_cast<std::int64_t>(std::trunc(a.RealExchange(i) * kUnits)); };
    const Point u{scaled(2), scaled(3)}, v{scaled(4), scaled(5)};
    // The first side also carries the text position onward; Run uses this end when another text
    // follows at once. It is set whether or not the box is hit.
    end = {p.x + u.x, p.y + u.y};
    return InParallelogram(b, p, u, v);
}

struct Interpreter {
    PickBox box;
    Point origin;
    std::int32_t depth = 0;
    std::array<std::int32_t, kMostNames> names{};
    std::int32_t hitRequest = 0;

    // The depth of the names around the hit (1 to 9), 0 no hit, -1 gave up.
    std::int32_t Run(CodeReader& reader);
};

// Decodes one segment request by request, keeping just enough drawing state to test each
// primitive. The low four bits of a request are its class, the next four its function and the rest
// its parameter: 952 = 8 + 11 * 16 + 3 * 256 is class 8, function 11, parameter 3, the start of a
// polygon with fill 3. A request it cannot decode ends with -1, since its length is unknown and
// the reader would lose its place.
std::int32_t Interpreter::Run(CodeReader& reader) {
    StoreState& s = Store();
    Point current, first, second, textEnd;
    std::int32_t lineCode = 1, index = 0, fill = 0, half = 0;
    bool polygon = false, odd = false, afterText = false, pixels = false;
    PickBox pixelBox;
    std::int32_t px0 = 0, py0 = 0;
    std::array<std::int32_t, 128> data{};
    const auto read = [&](std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i)
            if (!reader.Next(data[static_cast<std::size_t>(std::min(i, 127))])) return false;
        return true;
    };
    while (reader.Next(half)) {
        ++index;
        const std::int32_t cls = half & 15, function = (half >> 4) & 15;
        // While a search is being resumed the state is followed but nothing is tested, so
        // positions, names and parity are right when testing starts again.
        const bool testing = !s.resume;
        bool hit = false;
        const bool text = cls == 7;
        switch (cls) {
            case 0:
            case 12:
                break;
            case 3: {
                const std::int32_t name = half >> 4;
                if (name > 0) {
                    ++depth;
                    // Deeper names overwrite the ninth, while depth goes on counting so that each
                    // closing request still matches its opening one.
                    names[static_cast<std::size_t>(std::min(depth, kMostNames) - 1)] = name;
                } else if (depth > 0) {
                    --depth;
                }
                // Testing restarts at the first name request after the last hit, so the remaining
                // primitives before that change of name do not answer again.
                if (s.resume && index >= s.lastHitRequest) s.resume = false;
                break;
            }
            case 4:
                if (function != 4 && function != 6 && function != 7) return -1;
                if (!read(function == 6 ? 1 : 2)) return -1;
                break;
            case 5: {
                // The long form carries each coordinate in two words: 53 is a short draw with two
                // operands, 1077 the same draw with four.
                const bool longForm = half > 1024;
                const std::int32_t f = longForm ? ((half - 1024) >> 4) & 15 : function;
                if (f > 9 || !read(longForm ? 4 : 2)) return -1;
                const std::int32_t x = longForm ? LongCoordinate(data[0], data[1]) : data[0];
                const std::int32_t y = longForm ? LongCoordinate(data[2], data[3]) : data[1];
                const Point p{x + origin.x, y + origin.y};
                if (f == 1) current = p;
                if (f == 5) first = p;
                if (f == 9) second = p;
                if (f == 3) {
                    hit = testing && SegmentHit(box, current, p, lineCode);
                    // Each drawn edge may flip the parity of the box centre, even while resuming.
                    // Fill 2 is left out, so such a polygon can be hit on its edges only.
                    if (polygon && fill != 2 && Crosses(box, current, p)) odd = !odd;
                    current = p;
                }
                break;
            }
            case 7: {
                if (function != 1) return -1;
                const std::int32_t n = half >> 8;
                if (!read((n + 1) / 2)) return -1;
                if (afterText) {
                    const Point d{textEnd.x - current.x, textEnd.y - current.y};
                    // A text directly after another starts where that one ended. All three points
                    // move together, so the auxiliary points keep their offsets from the text
                    // position.
                    for (Point* p : {&current, &first, &second}) p->x += d.x, p->y += d.y;
                }
                if (testing) hit = TextHit(box, n, current, first, second, textEnd);
                break;
            }
            case 8: {
                const std::int32_t parameter = half >> 8;
                if (function == 4 || function == 10) return -1;
                if (function == 0) hit = testing && HitCode(box, current) == 0;
                if (function == 1) lineCode = parameter;
                if (function == 11 && parameter > 0) {
                    polygon = true;
                    fill = parameter;
                    odd = false;
                } else if (function == 11) {
                    // At the end of the polygon an odd parity means the box centre lies inside,
                    // which makes a filled area hittable away from its edges.
                    hit = testing && polygon && fill != 2 && odd;
                    polygon = false;
                }
                if (function == 8 || function == 9)
                    hit = testing && ArcHit(box, second, current, first, parameter, lineCode);
                // Compares a rectangle with the box by overlap, with first as its lower left
                // corner and second as its upper right.
                if (function == 14)
                    hit = testing && second.x >= box.XMin() && second.y >= box.YMin() && first.x <= box.XMax() &&
                          first.y <= box.YMax();
                break;
            }
            case 11: {
                const std::int32_t parameter = half >> 8;
                if (!read(parameter)) return -1;
                if (function < 4 || function > 8) break;
                // Needs a device exchange, so the pixel size is asked for only once per segment
                // and only when pixel output occurs.
                if (!pixels) {
                    float width = 1.0f, height = 1.0f;
                    DevicePixelSize(width, height);
                    if (width <= 0.0f) width = 1.0f;
                    if (height <= 0.0f) height = width;
                    const auto px = [&](std::int64_t v) {
                        return static_cast<std::int32_t>(static_cast<float>(v) / kUnits / width);
                    };
                    const auto py = [&](std::int64_t v) {
                        return static_cast<std::int32_t>(static_cast<float>(v) / kUnits / height);
                    };
                    pixelBox = {px(box.cx), py(box.cy), px(box.hx), py(box.hy)};
                    px0 = px(origin.x);
                    py0 = py(origin.y);
                    pixels = true;
                }
                if (function >= 6 && parameter >= 2) {
                    const std::int32_t x = data[0] + px0, row = data[1] + py0;
                    // A run carries x, row and then one word per colour: 119 words from x = 10
                    // cover pixels 10 to 126. Function 8 gives its length as a number instead.
                    const std::int32_t length = function == 8 ? (parameter >= 3 ? data[2] : 0) : parameter - 2;
                    hit = testing && row >= pixelBox.YMin() && row <= pixelBox.YMax() && x <= pixelBox.XMax() &&
                          x + length - 1 >= pixelBox.XMin();
                }
                break;
            }
            default:
                return -1;
        }
        // Holds for the very next request only; any other class in between ends the chaining of
        // texts.
        afterText = text;
        // Primitives outside every pick name cannot answer, even when they meet the box.
        if (hit && depth > 0) {
            hitRequest = index;
            return std::min(depth, kMostNames);
        }
    }
    // The segment of the last hit is used up, so segments after it are tested from their first
    // request.
    s.resume = false;
    return 0;
}

// One kept segment: -1 stops the walk (a hit, or the search gave up), 1 goes on.
std::int32_t GPCHSG(std::int32_t buffer, std::int32_t position) {
    HitState& h = Hits();
    StoreState& s = Store();
    CodeReader reader(buffer, position);
    if (!reader.Valid()) {
        h.count = -1;
        return -1;
    }
    Interpreter run;
    run.box = h.box;
    run.origin = {reader.Header(5), reader.Header(6)};
    const std::int32_t depth = run.Run(reader);
    if (depth < 0) {
        h.count = -1;
        return -1;
    }
    if (depth == 0) return 1;
    h.answer = {};
    // The low 28 bits of this header word are the segment number; the top four are masked off.
    h.answer[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(reader.Header(2)) & 0x0FFFFFFFu);
    for (std::int32_t i = 0; i < depth; ++i)
        h.answer[static_cast<std::size_t>(i + 1)] = run.names[static_cast<std::size_t>(i)];
    h.count = depth + 1;
    // Run clears the flag while it replays, so it has to be set again with the new request index
    // for the next search to continue from here.
    s.resume = true;
    s.lastHitRequest = run.hitRequest;
    return -1;
}

}  // namespace

void GPCHWK(std::int32_t entry, std::int32_t window) {
    PriorityWalk(entry, WalkKind::kHit, window, [](std::int32_t b, std::int32_t p) { return GPCHSG(b, p); });
}

void HitSearch() {
    RequestArea& a = Requests();
    HitState& h = Hits();
    // All inputs are read before the walk: DevicePixelSize overwrites reals 81 to 84, and word 1
    // later receives the answer.
    const std::int32_t window = a.Word(1);
    const float x = a.RealWord(81), y = a.RealWord(82), width = a.RealWord(83), height = a.RealWord(84);
    h.count = 0;
    // A width below -10 skips the search and leaves the answer all zero.
    if (width >= -10.0f) {
        h.box = {static_cast<std::int32_t>(std::trunc(kUnits * x)), static_cast<std::int32_t>(std::trunc(kUnits * y)),
                 static_cast<std::int32_t>(std::trunc(4096.0f * width)),
                 static_cast<std::int32_t>(std::trunc(4096.0f * height))};
        const std::int32_t current = CurrentRecord().window;
        // The device is asked questions during the walk, so it is switched to the searched window
        // beforehand and back to its own afterwards.
        if (window != current) SendWord(RequestWord(2, 3, window));
        const bool resumed = Store().resume;
        if (!resumed) Store().resumeEntry = -1;
        GPCHWK(Devices().currentEntry, window);
        if (window != current) SendWord(RequestWord(2, 3, current));
    }
    for (int i = 0; i < kAnswerWords; ++i)
        a.Word(i + 1) = h.count > 0 && i < h.count ? h.answer[static_cast<std::size_t>(i)] : 0;
}

}  // namespace kalbro::graphics::kernel
