// Elements and beam members in the 3D display being drawn.
#include "graphics/drawing/element_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/geometry/shapes/shape_functions.h"
#include "graphics/drawing/depth_store.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/graphs.h"
#include "graphics/kernel/routines.h"
#include "numerics/matrix_library.h"
#include "support/messages/element_types.h"

namespace kalbro::graphics::drawing {

namespace {

using Point = std::array<float, 3>;

// The element type whose texts DWDELE turns along the member when the beam text switch is 1.
constexpr std::int32_t kBeamType = 15;
// The number base in which DecodePickName puts the words of a pick name together.
constexpr std::int32_t kNameBase = 3999;
// With 10 strips along the member this gives 160 four-cornered polygons for one tube or cone.
constexpr int kTubePoints = 16;  // points round a tube
constexpr int kTubeStrips = 10;  // strips along a tube

Point Sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point Add(const Point& a, const Point& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Point Scale(const Point& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
float Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point Cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Length(const Point& a) { return std::sqrt(Dot(a, a)); }
// A zero vector comes back unchanged, which avoids a division by zero; callers that need a
// direction must test the length themselves.
Point Unit(const Point& a) {
    const float l = Length(a);
    return l > 0.0F ? Scale(a, 1.0F / l) : a;
}
// The node counts from 0 here, while the element node lists count from 1. The caller must have
// checked that the span holds three values for it.
Point At(std::span<const float> xyz, std::int32_t node) {
    const auto i = static_cast<std::size_t>(node) * 3U;
    return {xyz[i], xyz[i + 1], xyz[i + 2]};
}

// The state -1 (switched off with records pending) counts as off here.
bool HiddenOn() { return Module().hiddenPick.hidden == 1; }

// Scales the number of strips and pieces that curved sides and thin-walled members are cut into; a
// root of zero or less counts as 1, so the counts do not collapse.
float Resolution() {
    const float r = Module().hiddenPick.lightRoot;
    return r > 0.0F ? r : 1.0F;
}

// A polygon of the points, with or without one value per point.
void Polygon(std::int32_t identity, const std::vector<Point>& points, const std::vector<float>& values,
             std::int32_t edgeCode, std::int32_t& status) {
    const auto n = static_cast<std::int32_t>(points.size());
    std::vector<float> x(points.size());
    std::vector<float> y(points.size());
    std::vector<float> z(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        x[i] = points[i][0];
        y[i] = points[i][1];
        z[i] = points[i][2];
    }
    std::int32_t result = 0;
    // Values are used only when there is at least one for each point; a shorter or empty list
    // gives the plain polygon.
    if (values.size() >= points.size()) {
        DWVPOL(identity, -1, n, x, y, z, values, edgeCode, 1, result);
    } else {
        DWDPOL(identity, -1, n, x, y, z, edgeCode, 1, result);
    }
    // A failure sets the status but a success does not clear it, so a caller can draw many
    // polygons with one status and still see that one of them failed.
    if (result != 0) status = -1;
}

// The open polyline through the points.
void Polyline(std::int32_t identity, const std::vector<Point>& points, bool closed, std::int32_t& status) {
    const std::size_t n = points.size();
    // With no points n - 1 wraps round to a huge number; the test n >= 2 in the loop is what stops
    // it then.
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; n >= 2 && i < segments; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        const float xs[2] = {a[0], b[0]};
        const float ys[2] = {a[1], b[1]};
        const float zs[2] = {a[2], b[2]};
        std::int32_t result = 0;
        DWDLIN(identity, xs, ys, zs, 0, result);
        if (result != 0) status = -1;
    }
}

// Position of side node i (0-based) of an 8-node side at (xi, eta).
Point Quad8(const std::vector<Point>& nodes, double xi, double eta) {
    Point p{0.0F, 0.0F, 0.0F};
    for (std::size_t i = 0; i < 8; ++i) {
        const fatigue::NaturalPoint3& own = fatigue::kQuad8Nodes[i];
        std::int32_t k = 0;
        for (std::size_t j = 0; j < 8; ++j) {
            // The comparison is exact, so both tables must hold identical coordinates for a node;
            // k is the 1-based number that SHPQ08 takes.
            if (fatigue::kShpqNodes[j].a == own.a && fatigue::kShpqNodes[j].b == own.b)
                k = static_cast<std::int32_t>(j) + 1;
        }
        p = Add(p, Scale(nodes[i], static_cast<float>(fatigue::SHPQ08(xi, eta, k))));
    }
    return p;
}

// Length of the diagonal of the window used for drawing, the measure against which DWDSID sizes
// its strips. Without a selected display, or with an empty window, it is 1, so it can be divided
// by.
float WindowDiagonal() {
    const Display* display = SelectedDisplay();
    if (display == nullptr) return 1.0F;
    const auto& w = display->temporary;
    const float d =
        std::sqrt((w[1] - w[0]) * (w[1] - w[0]) + (w[3] - w[2]) * (w[3] - w[2]) + (w[5] - w[4]) * (w[5] - w[4]));
    return d > 0.0F ? d : 1.0F;
}

// What mode 1 of DWLSTR leaves for the later calls of mode 2: the member's length and the share of
// it that lies before t = 0.45. There is one such state, so two members cannot be divided in
// turns.
struct StripState {
    float length = 0.0F;
    float fraction = 0.45F;
};
StripState& Strips() {
    static StripState state;
    return state;
}

std::int32_t& BeamTexts() {
    static std::int32_t value = 0;
    return value;
}

// Local axes of a member: x along it, y and z square to it, y in the plane of x and the global
// axis least aligned with x (or the reference when one is given).
void MemberAxes(const Point& axis, const Point* reference, Point& ex, Point& ey, Point& ez) {
    ex = Unit(axis);
    Point r{0.0F, 0.0F, 0.0F};
    // A zero cross product means that the reference is zero or parallel to the member and fixes no
    // plane; a global axis then takes its place.
    if (reference != nullptr && Length(Cross(ex, *reference)) > 0.0F) {
        r = *reference;
    } else {
        const float ax = std::fabs(ex[0]);
        const float ay = std::fabs(ex[1]);
        const float az = std::fabs(ex[2]);
        // The axis with the smallest component is the furthest from parallel, so the cross product
        // below cannot vanish for a unit x. For x = (1, 0, 0) it is (0, 1, 0), which gives z = (0,
        // 0, 1) and y = (0, 1, 0).
        r = (ax <= ay && ax <= az) ? Point{1, 0, 0} : (ay <= az ? Point{0, 1, 0} : Point{0, 0, 1});
    }
    ez = Unit(Cross(ex, r));
    // z and x are unit vectors at right angles, so y needs no scaling; the three form a
    // right-handed set, with y on the reference's side of the member.
    ey = Cross(ez, ex);
}

// Reports the member to the view centre accumulator as two opposite corners of a box round its
// ends, widened by `half` in each direction.
void AddBox(const Point& a, const Point& b, float half) {
    std::int32_t n = 2;
    float xs[2] = {std::min(a[0], b[0]) - half, std::max(a[0], b[0]) + half};
    float ys[2] = {std::min(a[1], b[1]) - half, std::max(a[1], b[1]) + half};
    float zs[2] = {std::min(a[2], b[2]) - half, std::max(a[2], b[2]) + half};
    DWWCTR("ADD", n, xs, ys, zs);
}

// Draws the side surface of a cone as flat panels; a tube is the case r1 = r2. The status is -3
// for a radius of zero or less and -2 for a member without length, both before anything is drawn
// or added to the view centre, and -1 when a panel fails.
void Cone(std::int32_t member, const Point& p1, const Point& p2, float r1, float r2, std::int32_t& status) {
    status = 0;
    if (r1 <= 0.0F || r2 <= 0.0F) {
        status = -3;
        return;
    }
    const Point axis = Sub(p2, p1);
    const float length = Length(axis);
    // Written as a negation so that a length that is not a number is refused too.
    if (!(length > 0.0F)) {
        status = -2;
        return;
    }
    Point ex{};
    Point ey{};
    Point ez{};
    MemberAxes(axis, nullptr, ex, ey, ez);
    AddBox(p1, p2, 1.42F * std::max(r1, r2));
    // One entry more than there are points: the last repeats the first angle after a full turn, so
    // panel i can read i + 1 without wrapping.
    std::array<float, kTubePoints + 1> c{};
    std::array<float, kTubePoints + 1> s{};
    for (int i = 0; i <= kTubePoints; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / kTubePoints;
        c[static_cast<std::size_t>(i)] = static_cast<float>(std::cos(a));
        s[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(a));
    }
    // Mode 1 has to come before the loop, since it stores the length and the fraction that the
    // mode 2 calls below read.
    DWLSTR(1, length, std::max(r1, r2));
    float from = 0.0F;
    for (int k = 1; k <= kTubeStrips; ++k) {
        const float to = DWLSTR(2, static_cast<float>(k) / kTubeStrips);
        // The radius runs linearly with the true distance, not with the strip number, because the
        // strips are not equally long. From r1 = 2 to r2 = 1 it is 1.5 at half the length.
        const float ra = r1 + (r2 - r1) * from / length;
        const float rb = r1 + (r2 - r1) * to / length;
        const Point a = Add(p1, Scale(ex, from));
        const Point b = Add(p1, Scale(ex, to));
        for (int i = 0; i < kTubePoints; ++i) {
            const auto u = static_cast<std::size_t>(i);
            const Point d0 = Add(Scale(ey, c[u]), Scale(ez, s[u]));
            const Point d1 = Add(Scale(ey, c[u + 1]), Scale(ez, s[u + 1]));
            Polygon(member,
                    {Add(a, Scale(d0, ra)), Add(b, Scale(d0, rb)), Add(b, Scale(d1, rb)), Add(a, Scale(d1, ra))}, {}, 0,
                    status);
        }
        // Each strip starts where the one before ended, so no gap opens between them.
        from = to;
    }
}

}  // namespace

// Mode 1 stores a member and returns its end fraction; any other mode takes the second argument as
// t from 0 to 1 and returns the distance along the stored member. The division is symmetric about
// the middle and leads from 0 to the full length.
float DWLSTR(std::int32_t mode, float lengthOrT, float radius) {
    StripState& state = Strips();
    if (mode == 1) {
        state.length = lengthOrT;
        const float a = radius > 0.0F ? lengthOrT / radius : 0.0F;
        // Slender members get short strips near the ends and long ones in the middle. A length of
        // 4.5 radii gives 0.7 - 0.375 = 0.325; the pieces meet at 0.45 for 3 radii and at 0.2 for
        // 6.
        state.fraction = a <= 3.0F ? 0.45F : (a < 6.0F ? 0.7F - a / 12.0F : 0.2F);
        return state.fraction;
    }
    const float t = std::clamp(lengthOrT, 0.0F, 1.0F);
    const float c = state.fraction;
    const float l = state.length;
    // At fraction 0.45 the factor is 1 and the strips are equal. At 0.2, t = 0.4 lies at 0.178 of
    // the length while t = 0.5 still lies at 0.5, so the fifth strip alone covers about a third.
    if (t <= 0.45F) return l * (c / 0.45F) * t;
    if (t <= 0.55F) return l * (c + (1.0F - 2.0F * c) * (t - 0.45F) / 0.1F);
    return l * (1.0F - (c / 0.45F) * (1.0F - t));
}

// Values other than 0 and 1 are ignored and leave the switch as it was; DWDELE reads it for each
// element.
void DWSBTX(std::int32_t value) {
    if (value == 0 || value == 1) BeamTexts() = value;
}

std::int32_t BeamTextSwitch() { return BeamTexts(); }

namespace {
std::int32_t& AlignmentSwitch() {
    static std::int32_t value = 0;
    return value;
}
}  // namespace

void DWLALG(std::int32_t value) {
    if (value == 0 || value == 1) AlignmentSwitch() = value;
}

std::int32_t LabelAlignment() { return AlignmentSwitch(); }

// Turns the words of a picked name back into a number. Kind 101 spreads the number over up to
// three words; for any other kind the first word is the number itself. Kind 0 or an empty name
// gives 0.
std::int32_t DecodePickName(std::int32_t kind, std::span<const std::int32_t> words, std::int32_t count) {
    // The count may be larger than the words handed over, so it is cut to them before a word is
    // read.
    count = std::min<std::int32_t>(count, static_cast<std::int32_t>(words.size()));
    if (kind == 0 || count < 1) return 0;
    const std::int64_t d1 = words[0];
    if (kind != 101) return words[0];
    std::int64_t number = 0;
    if (count == 1) {
        number = d1 - 1;
    } else if (count == 2) {
        // With two words, {2, 5} gives 2 * 3999 + 5 - 4000 = 4003. The sum is formed in 64 bits
        // because the products can exceed 32 bits; it is narrowed at the end.
        number = d1 * kNameBase + words[1] - 4000;
    } else {
        number = d1 * kNameBase * kNameBase + static_cast<std::int64_t>(words[1]) * kNameBase + words[2] - 4000;
    }
    return static_cast<std::int32_t>(number);
}

// The first word of the hit is its kind and the rest is the name, so fewer than two words count as
// no hit and both results stay 0. The number is decoded whatever the flag is; `found` becomes 1
// only for a positive flag.
void DWHITD(std::int32_t tool, std::int32_t flag, std::int32_t& found, std::int32_t& number) {
    found = 0;
    number = 0;
    std::array<std::int32_t, 4> words{};
    std::int32_t count = 0;
    kernel::SMPHIT(tool, static_cast<std::int32_t>(words.size()), words, count);
    if (count < 2) return;
    number = DecodePickName(words[0], std::span<const std::int32_t>(words).subspan(1), count - 1);
    if (flag > 0) found = 1;
}

// Draws one side of an element, given as x, y, z triples. With the hidden display off the side
// goes out as one polygon; with it on, 3 or 4 nodes stay whole, 6 and 8 nodes are split into
// simpler pieces, and other counts give status -1.
void DWDSID(std::int32_t identity, std::int32_t n, std::span<const float> coordinates, std::span<const float> values,
            std::int32_t edgeCode, std::int32_t& status) {
    status = 0;
    if (n < 1 || coordinates.size() < static_cast<std::size_t>(n) * 3U) {
        status = -1;
        return;
    }
    std::vector<Point> nodes;
    for (std::int32_t i = 0; i < n; ++i) nodes.push_back(At(coordinates, i));
    const bool withValues = values.size() >= static_cast<std::size_t>(n);
    std::vector<float> v = withValues ? std::vector<float>(values.begin(), values.begin() + n) : std::vector<float>();
    // Draws a piece of the side from node numbers counted from 1, taking along the values of the
    // same nodes, so that points and values stay in step.
    auto pick = [&](std::initializer_list<int> order) {
        std::vector<Point> p;
        std::vector<float> pv;
        for (int i : order) {
            p.push_back(nodes[static_cast<std::size_t>(i - 1)]);
            if (withValues) pv.push_back(v[static_cast<std::size_t>(i - 1)]);
        }
        Polygon(identity, p, pv, edgeCode, status);
    };
    if (!HiddenOn() || n == 3 || n == 4) {
        if (!HiddenOn() || n <= 4) {
            Polygon(identity, nodes, v, edgeCode, status);
            return;
        }
    }
    // Nodes 2, 4 and 6 lie between the corners 1, 3 and 5: three corner triangles and the middle
    // one cover the side and keep its mid-side nodes.
    if (n == 6) {
        pick({1, 2, 6});
        pick({2, 3, 4});
        pick({6, 4, 5});
        pick({2, 4, 6});
        return;
    }
    if (n != 8) {
        status = -1;
        return;
    }
    // Mid-side nodes off the straight edges: strips along the longer mid-line.
    float deviation = 0.0F;
    for (int side = 0; side < 4; ++side) {
        const Point& a = nodes[static_cast<std::size_t>(2 * side)];
        const Point& m = nodes[static_cast<std::size_t>(2 * side + 1)];
        const Point& b = nodes[static_cast<std::size_t>((2 * side + 2) % 8)];
        const float edge = Length(Sub(b, a));
        // Adds up, over the four sides, how far the mid-side node lies from the middle of its
        // edge, relative to the edge's length. A node 0.1 off an edge of length 2 adds 0.05; an
        // edge without length is left out, as it cannot be divided by.
        if (edge > 0.0F) deviation += Length(Sub(m, Scale(Add(a, b), 0.5F))) / edge;
    }
    // Practically straight edges need no strips: the four corners describe the side.
    if (deviation <= 0.001F) {
        pick({1, 3, 5, 7});
        return;
    }
    const float lineXi = Length(Sub(nodes[3], nodes[7]));
    const float lineEta = Length(Sub(nodes[5], nodes[1]));
    const float longer = std::max(lineXi, lineEta);
    // The strip count follows the size on the picture: a mid-line of a tenth of the window's
    // diagonal gives 10 strips at resolution 1. At least one is kept, so the step below has a
    // divisor.
    const auto strips = std::max<std::int32_t>(
        1, static_cast<std::int32_t>(std::lround(100.0F * Resolution() * longer / WindowDiagonal())));
    const double step = 2.1 / strips;
    for (std::int32_t k = 0; k < strips; ++k) {
        const double s0 = -1.05 + step * k;
        const double s1 = s0 + step;
        std::vector<Point> quad;
        // The strips are stacked along the longer mid-line and each reaches across the whole side,
        // from -1 to 1 in the other coordinate.
        if (lineXi >= lineEta) {
            quad = {Quad8(nodes, s0, -1.0), Quad8(nodes, s1, -1.0), Quad8(nodes, s1, 1.0), Quad8(nodes, s0, 1.0)};
        } else {
            quad = {Quad8(nodes, -1.0, s0), Quad8(nodes, 1.0, s0), Quad8(nodes, 1.0, s1), Quad8(nodes, -1.0, s1)};
        }
        Polygon(identity, quad, {}, edgeCode, status);
    }
}

// Draws the sides of one element and keeps its labels for later. An element whose node count
// cannot be found, or with too few coordinates, is passed over with status 0; -2 means that DWWCHK
// refused the call and -1 that a part failed to draw.
void DWDELE(std::int32_t element, std::int32_t valueCount, std::span<const float> values,
            std::span<const float> coordinates, std::int32_t type, float lineWidth, std::int32_t& status) {
    status = 0;
    if (DWWCHK("Drawing 3D", false, true, "DWDELE")) {
        status = -2;
        return;
    }
    std::int32_t dimension = 0;
    std::int32_t found = 0;
    support::ELTDIM(type, dimension, found);
    std::int32_t nodeCount = 0;
    support::ELNNOD(type, nodeCount, found);
    if (found != 0 || nodeCount < 1 || coordinates.size() < static_cast<std::size_t>(nodeCount) * 3U) return;
    std::int32_t sides = 1;
    if (dimension >= 2) {
        support::ELDRWK(type, sides);
        if (sides < 1) return;
    }
    // The object map is changed only after the early returns above, so that a call that draws
    // nothing leaves it alone; the end of the routine sets edges and text back.
    DWWCIN("POLYGON-EDGE", "ELEMENT-EDGE");
    DWWCIN("POLYGON-SURFACE", "DEFAULT");
    // The hidden display's grey table has no BLUE: the surface colour is then left as it is
    // rather than refused once for every element.
    if (ColourIndexOf("BLUE") >= 0) {
        std::string blue = "BLUE";
        DWOCOL("PUT", "POLYGON-SURFACE", 0, blue);
    }
    const bool hidden = HiddenOn();
    const std::int32_t kind = hidden ? 1 : 2001;
    const Display* display = SelectedDisplay();
    const auto window = display != nullptr ? display->temporary : std::array<float, 6>{-1, 1, -1, 1, -1, 1};
    // A viewpoint far out on the z axis over the window's middle, used to drop the sides of solids
    // that face away. A window of -1 to 1 in each direction puts it at (0, 0, 1000).
    const Point eye{(window[0] + window[1]) / 2.0F, (window[2] + window[3]) / 2.0F, 1000.0F * window[5]};
    const float shrink = display != nullptr ? display->shrink : 1.0F;
    const float labelFactor = display != nullptr ? display->labelFactor : 1.0F;

    std::vector<Point> nodes;
    Point centroid{0.0F, 0.0F, 0.0F};
    for (std::int32_t i = 0; i < nodeCount; ++i) {
        nodes.push_back(At(coordinates, i));
        centroid = Add(centroid, nodes.back());
    }
    centroid = Scale(centroid, 1.0F / static_cast<float>(nodeCount));
    // The value count only switches values on or off; the length of the span decides whether there
    // is one for each node.
    const bool withValues = valueCount > 0 && values.size() >= static_cast<std::size_t>(nodeCount);

    // Beam texts along the beam on the screen.
    float textAngle = 0.0F;
    const bool beamTexts = type == kBeamType && BeamTexts() == 1 && nodeCount >= 2;
    if (beamTexts) {
        float ax = 0.0F, ay = 0.0F, az = 0.0F, bx = 0.0F, by = 0.0F, bz = 0.0F;
        kernel::USRWIN(nodes[0][0], nodes[0][1], nodes[0][2], ax, ay, az);
        kernel::USRWIN(nodes[1][0], nodes[1][1], nodes[1][2], bx, by, bz);
        // The angle is taken from the transformed ends, in degrees, so that it follows the view: a
        // beam rising as much as it runs to the right gives 45.
        textAngle = static_cast<float>(std::atan2(by - ay, bx - ax) * 57.2957795);
    }

    std::vector<Point> shrunk;
    // Each node is drawn towards the centroid: at 0.8 it moves a fifth of the way, at 1 it stays,
    // and smaller factors open gaps between neighbouring elements.
    for (const Point& p : nodes) shrunk.push_back(Add(centroid, Scale(Sub(p, centroid), shrink)));

    for (std::int32_t side = 1; side <= sides; ++side) {
        std::vector<std::int32_t> order;
        if (dimension <= 1) {
            // The third node of a line element lies between its ends, so it is drawn second. An
            // element with a single node fails the range check below and draws nothing.
            order = nodeCount >= 3 ? std::vector<std::int32_t>{1, 3, 2} : std::vector<std::int32_t>{1, 2};
        } else {
            std::array<std::int32_t, 32> list{};
            std::int32_t count = 0;
            std::int32_t listed = 0;
            support::ELBNSD(type, side, count, list, listed);
            if (listed != 0 || count < 1) continue;
            order.assign(list.begin(), list.begin() + std::min<std::int32_t>(count, 32));
        }
        std::vector<Point> points;
        std::vector<float> pointValues;
        bool valid = true;
        for (std::int32_t node : order) {
            // One bad node number drops the whole side; leaving out just that node would draw a
            // wrong shape.
            if (node < 1 || node > nodeCount) {
                valid = false;
                break;
            }
            points.push_back(shrunk[static_cast<std::size_t>(node - 1)]);
            if (withValues) pointValues.push_back(values[static_cast<std::size_t>(node - 1)]);
        }
        if (!valid || points.empty()) continue;
        if (dimension <= 1) {
            // A width of zero or less leaves the kernel's line width untouched; otherwise it is
            // set back to 1 after the line, so that later lines do not inherit it.
            if (lineWidth > 0.0F) kernel::LINWID(lineWidth);
            Polyline(element, points, false, status);
            if (lineWidth > 0.0F) kernel::LINWID(1.0F);
            continue;
        }
        std::vector<float> flat;
        for (const Point& p : points) flat.insert(flat.end(), p.begin(), p.end());
        if (dimension == 3 && hidden) {
            const std::size_t n = points.size();
            const bool midSides = n == 6 || n == 8;
            const Point& a = points[0];
            // On sides with 6 or 8 nodes every second node is a mid-side node, so the corners 1, 3
            // and 5 are used for the normal.
            const Point& b = points[midSides ? 2 : 1];
            const Point& c = points[midSides ? 4 : 2];
            Point normal = Cross(Sub(b, a), Sub(c, a));
            if (!(Length(normal) > 0.0F)) continue;  // a degenerate side
            Point middle{0.0F, 0.0F, 0.0F};
            for (const Point& p : points) middle = Add(middle, p);
            middle = Scale(middle, 1.0F / static_cast<float>(n));
            // The order of a side's nodes may give a normal of either sign; turning it away from
            // the element's centroid makes it point outwards.
            if (Dot(normal, Sub(middle, centroid)) < 0.0F) normal = Scale(normal, -1.0F);
            // Sides turned away from the viewpoint are not stored. With the eye at (0, 0, 1000), a
            // side at z = -1 with normal (0, 0, -1) gives -1001 and is skipped.
            if (Dot(normal, Sub(eye, middle)) <= 0.0F) continue;
            std::int32_t result = 0;
            DWDSID(element, static_cast<std::int32_t>(n), flat, pointValues, kind, result);
            if (result != 0) status = -1;
            continue;
        }
        std::int32_t result = 0;
        DWDSID(element, static_cast<std::int32_t>(points.size()), flat, pointValues, kind, result);
        if (result != 0) status = -1;
        if (hidden) Polyline(element, points, true, status);
    }

    // The labels set for this element, drawn once the whole model is drawn, so that the elements
    // drawn after this one do not cover them.
    ElementLabels& labels = Module().labels;
    // Labels belong to the element whose number was set with them; identity 0 means that none are
    // waiting, so an element numbered 0 gets no labels.
    if (labels.identity == element && element != 0) {
        // A ranked label may be moved along the element: its corner nodes (the outline of its
        // first side) and its centre; it contrasts with the element's face where it has one.
        std::vector<Point> outline;
        std::int32_t face = -1;
        if (dimension >= 2) {
            std::array<std::int32_t, 32> list{};
            std::int32_t count = 0, listed = 0;
            support::ELBNSD(type, 1, count, list, listed);
            for (std::int32_t i = 0; listed == 0 && i < std::min<std::int32_t>(count, 32); ++i) {
                const std::int32_t node = list[static_cast<std::size_t>(i)];
                if (node >= 1 && node <= nodeCount) outline.push_back(shrunk[static_cast<std::size_t>(node - 1)]);
            }
            if (!hidden) face = PrimitiveColour(kPrimitiveSurface);
        } else {
            outline = shrunk;
        }
        auto keep = [&](std::size_t slot, const Point& at) {
            // A slot holds two lines of text, so the count is held to 0 to 2 before it is used; a
            // slot without lines is skipped.
            const std::int32_t lines = std::clamp(labels.lineCount[slot], 0, 2);
            if (lines < 1) return;
            std::array<std::string_view, 2> texts{labels.lines[slot][0], labels.lines[slot][1]};
            // Texts along a beam keep their place even when they have a rank, since a ranked label
            // may be moved.
            if (labels.ranked[slot] && !beamTexts) {
                KeepRankedLabel(at[0], at[1], at[2], texts, lines, labels.rank[slot], face, outline, centroid);
                return;
            }
            KeepLabel(at[0], at[1], at[2], texts, lines, beamTexts ? textAngle : 0.0F, beamTexts);
        };
        // The text's object kind has to be set before a label is kept, because its colour is taken
        // now and not when it is drawn.
        DWWCIN("TEXT", "ELEMENT-CENTROID");
        keep(0, centroid);
        DWWCIN("TEXT", "ELEMENT-NODE");
        for (std::int32_t i = 1; i <= nodeCount && i < kLabelSlots; ++i) {
            // Starts from the unshrunk node: factor 1 puts the label on the node, 0.9 moves it a
            // tenth of the way to the centroid.
            keep(static_cast<std::size_t>(i),
                 Add(centroid, Scale(Sub(nodes[static_cast<std::size_t>(i - 1)], centroid), labelFactor)));
        }
        // The labels are used once. Clearing the counts is enough, as the texts of a slot without
        // lines are not read.
        labels.identity = 0;
        labels.lineCount.fill(0);
        labels.ranked.fill(false);
    }
    DWWCIN("POLYGON-EDGE", "DEFAULT");
    DWWCIN("TEXT", "DEFAULT");
}

void DWDELE(std::int32_t element, std::int32_t valueCount, std::span<const float> values,
            std::span<const float> coordinates, std::int32_t type, std::int32_t& status) {
    // Width 0 leaves the kernel's current line width in force.
    DWDELE(element, valueCount, values, coordinates, type, 0.0F, status);
}

void DWDTUB(std::int32_t member, std::span<const float, 3> end1, std::span<const float, 3> end2,
            std::span<const float, 3> orientation, float radius, std::int32_t& status) {
    (void)orientation;
    // A tube is a cone with equal radii; being round, it looks the same for every orientation.
    Cone(member, {end1[0], end1[1], end1[2]}, {end2[0], end2[1], end2[2]}, radius, radius, status);
}

void DWDCON(std::int32_t member, std::span<const float, 3> end1, std::span<const float, 3> end2,
            std::span<const float, 3> orientation, float radius1, float radius2, std::int32_t& status) {
    (void)orientation;
    Cone(member, {end1[0], end1[1], end1[2]}, {end2[0], end2[1], end2[2]}, radius1, radius2, status);
}

// Draws a thin-walled member: each segment of the section, from a (y, z) start to a (y, z) end,
// becomes a flat plate along the member. The thickness is not drawn; it only weights the centroid.
// The status is -2 for a member without length, -3 for a thickness of zero or less and -1 when a
// polygon fails.
void DWDTWS(std::int32_t member, std::span<const float, 3> end1, std::span<const float, 3> end2,
            std::span<const float, 3> orientation, std::span<const float, 3> reference, std::int32_t segments,
            std::span<const float> starts, std::span<const float> ends, std::span<const float> thicknesses,
            std::int32_t& status) {
    (void)orientation;
    status = 0;
    const Point p1{end1[0], end1[1], end1[2]};
    const Point p2{end2[0], end2[1], end2[2]};
    const Point axis = Sub(p2, p1);
    const float length = Length(axis);
    if (!(length > 0.0F)) {
        status = -2;
        return;
    }
    // The shortest array sets the number of segments; starts and ends hold two values for each.
    // With none left the routine returns with status 0.
    segments = std::min<std::int32_t>(
        segments, static_cast<std::int32_t>(std::min({starts.size() / 2, ends.size() / 2, thicknesses.size()})));
    if (segments < 1) return;
    // The section centroid, weighted by thickness times length.
    float sy = 0.0F, sz = 0.0F, weight = 0.0F, largest = 0.0F;
    for (std::int32_t k = 0; k < segments; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const float t = thicknesses[i];
        if (t <= 0.0F) {
            status = -3;
            return;
        }
        const float dy = ends[2 * i] - starts[2 * i];
        const float dz = ends[2 * i + 1] - starts[2 * i + 1];
        const float l = std::sqrt(dy * dy + dz * dz);
        largest = std::max(largest, l);
        // Length times thickness weights the middle of each segment. Equal plates from (0, 0) to
        // (2, 0) and from (0, 0) to (0, 2) put the centroid at (0.5, 0.5).
        sy += t * l * (starts[2 * i] + ends[2 * i]) / 2.0F;
        sz += t * l * (starts[2 * i + 1] + ends[2 * i + 1]) / 2.0F;
        weight += t * l;
    }
    // Segments that all lack length have no weight; the centroid then stays at the section's
    // origin.
    if (weight > 0.0F) {
        sy /= weight;
        sz /= weight;
    }
    Point ex{};
    Point ey{};
    Point ez{};
    const Point ref{reference[0], reference[1], reference[2]};
    MemberAxes(axis, &ref, ex, ey, ez);
    AddBox(p1, p2, largest);
    // Local to model, column by column (the matrices are stored by columns): the local axes.
    const std::array<float, 9> rotation{ex[0], ex[1], ex[2], ey[0], ey[1], ey[2], ez[0], ez[1], ez[2]};
    // Pieces are about half as long as the widest segment at resolution 1: length 10 and width 2
    // give 10. The tiny bound keeps the divisor above zero, and the cap of 1000 below limits
    // slender members.
    const std::int32_t pieces = std::max<std::int32_t>(
        2, 2 * static_cast<std::int32_t>(std::lround(Resolution() * length / std::max(largest, 1e-30F))));
    const std::int32_t limited = std::min<std::int32_t>(pieces, 1000);
    for (std::int32_t k = 0; k < segments; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Measured from the centroid, so that the line between the two ends runs through it.
        const float ya = starts[2 * i] - sy;
        const float za = starts[2 * i + 1] - sz;
        const float yb = ends[2 * i] - sy;
        const float zb = ends[2 * i + 1] - sz;
        for (std::int32_t j = 0; j < limited; ++j) {
            const float xa = length * static_cast<float>(j) / static_cast<float>(limited);
            const float xb = length * static_cast<float>(j + 1) / static_cast<float>(limited);
            // Four corners of one piece, a column of x, y, z each, in order round its edge; the
            // product with the axes turns them into model directions, and the first end is added
            // afterwards.
            const std::array<float, 12> local{xa, ya, za, xb, ya, za, xb, yb, zb, xa, yb, zb};
            std::array<float, 12> model{};
            numerics::MXMULT(rotation, local, model, 3, 3, 4);
            std::vector<Point> quad;
            for (std::size_t c = 0; c < 4; ++c)
                quad.push_back(Add(p1, Point{model[3 * c], model[3 * c + 1], model[3 * c + 2]}));
            Polygon(member, quad, {}, 0, status);
        }
    }
}

}  // namespace kalbro::graphics::drawing
