// The drawing primitives of a display being drawn: 3-D lines, polygons (and their twin with a
// value per vertex), texts at a point, a framed text box, element label lines and the axis cross.
// Each takes the display's colour and line code, feeds the view centre accumulator, and draws at
// once or, with the hidden display or picking on, goes into the depth-keyed store.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/drawing/depth_store.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/fixed_tables.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

namespace k = graphics::kernel;

constexpr std::int32_t kMostEdges = 10;
constexpr std::int32_t kBackgroundColour = 0;
constexpr std::int32_t kOwnPolygonCode = 2001;
constexpr std::int32_t kPerEdgeFirst = 1001;
constexpr std::int32_t kShadeFirst = 2;  // the first shade of the hidden display's grey table
constexpr std::int32_t kShadeSteps = 124;
constexpr float kClipTolerance = 1.0e-4F;  // of the window's extent
constexpr int kTextLength = 80;
constexpr int kLabelLength = 30;

// The kernel line code for a line code of the module: codes the kernel does not know (the element
// drawing's edge codes among them) are drawn with the display's edge code.
std::int32_t KernelLineCode(std::int32_t code) {
    if (code >= 1 && code <= 255) return code;
    const Display* d = SelectedDisplay();
    const std::int32_t edge = d != nullptr ? d->edgeCode : 1;
    return edge >= 1 && edge <= 255 ? edge : 1;
}

// True when the points, in window coordinates, lie wholly on the outer side of one edge of the
// kernel's window.
bool WhollyOutside(std::span<const float> x, std::span<const float> y, std::span<const float> z) {
    std::array<float, 6> w{};
    k::DATWIN(w);
    const float tx = kClipTolerance * std::fabs(w[1] - w[0]);
    const float ty = kClipTolerance * std::fabs(w[3] - w[2]);
    bool left = true, right = true, below = true, above = true;
    for (std::size_t i = 0; i < x.size(); ++i) {
        float wx = 0, wy = 0, wz = 0;
        k::USRWIN(x[i], y[i], z[i], wx, wy, wz);
        left = left && wx < std::min(w[0], w[1]) - tx;
        right = right && wx > std::max(w[0], w[1]) + tx;
        below = below && wy < std::min(w[2], w[3]) - ty;
        above = above && wy > std::max(w[2], w[3]) + ty;
    }
    return left || right || below || above;
}

void Accumulate(std::span<const float> x, std::span<const float> y, std::span<const float> z) {
    static std::vector<float> cx, cy, cz;
    cx.assign(x.begin(), x.end());
    cy.assign(y.begin(), y.end());
    cz.assign(z.begin(), z.end());
    auto n = static_cast<std::int32_t>(cx.size());
    DWWCTR("ADD", n, cx, cy, cz);
}

// The shade of a polygon in the hidden display: bright when it faces the viewer.
std::int32_t Shade(std::span<const float> x, std::span<const float> y, std::span<const float> z) {
    std::array<std::array<float, 3>, 3> p{};
    for (std::size_t i = 0; i < 3; ++i) k::USRWIN(x[i], y[i], z[i], p[i][0], p[i][1], p[i][2]);
    const std::array<double, 3> a{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const std::array<double, 3> b{p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    const std::array<double, 3> n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double facing = length > 0.0 ? std::fabs(n[2]) / length : 1.0;
    const double intensity = std::clamp(facing * Module().hiddenPick.lightRoot, 0.0, 1.0);
    return kShadeFirst + static_cast<std::int32_t>(std::lround((1.0 - intensity) * kShadeSteps));
}

void Polygon(std::string_view routine, std::int32_t identity, std::int32_t colour, std::int32_t n,
             std::span<const float> x, std::span<const float> y, std::span<const float> z,
             std::span<const float> values, std::int32_t edgeLineCode, std::int32_t surface, std::int32_t& status) {
    status = 0;
    if (DWWCHK("Drawing DIS", false, true, routine)) {
        status = -1;
        return;
    }
    const auto given = static_cast<std::int32_t>(std::min({x.size(), y.size(), z.size()}));
    const bool counted = edgeLineCode != kOwnPolygonCode;
    if ((counted && (n < 3 || n > kMostEdges)) || n < 1 || n > given) {
        support::MSGPUT(std::string(routine) + ": No. of Polygon edges = $$,");
        support::MSGPUT("should be [3,$$]");
        support::MSGIIN(n);
        support::MSGIIN(kMostEdges);
        support::MSGUSE(2);
        status = -1;
        return;
    }
    const auto count = static_cast<std::size_t>(n);
    x = x.first(count);
    y = y.first(count);
    z = z.first(count);
    Accumulate(x, y, z);
    if (n < 3 || WhollyOutside(x, y, z)) return;
    const Display* d = SelectedDisplay();
    // Surface colour.
    std::int32_t surfaceColour = -1;
    if (surface != 0) {
        if (!values.empty() && values.size() >= count) {
            float mean = 0.0F;
            for (std::size_t i = 0; i < count; ++i) mean += values[i];
            mean /= static_cast<float>(n);
            const std::int32_t last = std::max(Module().colourCount - 1, 0);
            colour = std::clamp(static_cast<std::int32_t>(std::lround(mean)), 0, last);
        }
        // In the hidden display a surface is shaded; the background (a legend box) stays as it is.
        if (Module().hiddenPick.hidden == 1 && colour != 0)
            surfaceColour = DWWGCO(kPolygonSurface, Shade(x, y, z));
        else
            surfaceColour = colour < 0 ? PrimitiveColour(kPrimitiveSurface) : DWWGCO(kPolygonSurface, colour);
        // Without colours a picture is a line drawing: a surface takes the background, so that
        // only its edges and the texts over it are drawn in the foreground.
        if (!Module().colourMode) surfaceColour = kBackgroundColour;
    }
    // Edges.
    std::int32_t code = edgeLineCode;
    if (code == 0) code = d != nullptr ? d->edgeCode : 1;
    const std::int32_t flags = edgeLineCode < 0 ? 0 : 1;
    static std::vector<std::int32_t> edgeColours;
    edgeColours.assign(count, PrimitiveColour(kPrimitiveEdge));
    if (PrimitiveObject(kPrimitiveEdge) == kPolygonEdge && code >= kPerEdgeFirst && code <= kOwnPolygonCode)
        for (std::int32_t i = 0; i < n; ++i)
            edgeColours[static_cast<std::size_t>(i)] = PrimitiveColour(kPrimitiveEdge, std::min(i + 1, kMostEdges));
    const DrawingState& m = Module();
    const std::int32_t kernelCode = m.edgeStyleType > 0 ? m.edgeStyleType : KernelLineCode(code);
    if (StoreActive()) {
        if (!StorePolygon(identity, surfaceColour, flags, kernelCode, m.edgeStyleWidth, edgeColours, x, y, z))
            status = -1;
        return;
    }
    DrawPolygonNow(n, x, y, z, surfaceColour, flags, kernelCode, m.edgeStyleWidth, edgeColours);
}

// A text at the current point in the colour given: the modelling transformation kept to its
// translation, so that texts stay upright on the screen, in the display's font.
void TextNow(std::string_view text, std::int32_t colour) {
    std::array<float, 16> m{};
    k::SAVTRN(m);
    k::BGNTRN();
    k::IDEN();
    k::XLAT3(m[12], m[13], m[14]);
    const Display* d = SelectedDisplay();
    k::CFONT(d != nullptr ? std::clamp(d->font, 0, 127) : 0);
    k::COTIND(colour);
    k::CHARC(text);
    k::ENDTRN();
}

// Lines of text from a point, one under the other, in the colour given.
void TextLinesNow(float x, float y, float z, std::span<const std::string_view> texts, std::int32_t n,
                  std::int32_t colour) {
    char escape = '@';
    DWOESC("GET", escape);
    k::LINE3(x, y, z, 0);
    const auto lines = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(n), texts.size()));
    for (std::int32_t i = 0; i < lines; ++i) {
        const std::string_view whole = texts[static_cast<std::size_t>(i)];
        std::string line(support::TrimBlankRight(whole.substr(0, std::min<std::size_t>(whole.size(), kTextLength))));
        const bool blank = support::TrimBlank(line).empty();
        if (i + 1 < lines) {
            line += escape;
            line += 'N';
        }
        // A blank line still moves the lines after it down.
        if (!blank || i + 1 < lines) TextNow(line, colour);
    }
}

// How far the strokes of a line of text reach above and below its baseline, in character heights.
constexpr float kAscent = 0.55F, kDescent = 0.2F;

// A label's box in window coordinates: x from x0 to x1, y from y0 to y1.
struct Box {
    float x0, x1, y0, y1;
};

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The text colour that contrasts with a face: white on a dark face, black on a light one.
std::int32_t ContrastingText(std::int32_t face) {
    const DrawingState& m = Module();
    if (face < 0 || face >= static_cast<std::int32_t>(m.colours.size())) return -1;
    const ColourEntry& e = m.colours[static_cast<std::size_t>(face)];
    float r = 0, g = 0, b = 0;
    k::HlsToRgb(e.hue, e.lightness / 100.0F, e.saturation / 100.0F, r, g, b);
    const float luminance = 0.2126F * r + 0.7152F * g + 0.0722F * b;
    const std::int32_t text = ColourIndexOf(luminance < 0.45F ? "WHITE" : "BLACK");
    return text < 0 ? -1 : DWWGCO(kText, text);
}

// The ranked labels placed: the larger rank first, each where its box overlaps no label placed
// before it: at its point, or else at the free point along its element's face nearest to it, or
// else left out (its line count set to 0; the one of the largest rank is always placed). Labels
// without rank are drawn where they are.
void PlaceRankedLabels(std::vector<KeptLabel>& labels) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].ranked) order.push_back(i);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].rank > labels[b].rank; });
    std::array<std::int32_t, 4> ints{};
    std::array<float, 10> reals{};
    k::DATCHR(ints, 4, reals, 10);
    std::array<float, 6> w{};
    k::DATWIN(w);
    const float ch = reals[1] > 0.0F ? reals[1] : 0.025F * std::fabs(w[3] - w[2]);
    const float gap = 0.15F * ch;
    const float xlo = std::min(w[0], w[1]), xhi = std::max(w[0], w[1]);
    const float ylo = std::min(w[2], w[3]), yhi = std::max(w[2], w[3]);
    std::vector<Box> placed;
    DrawingState& m = Module();
    for (std::size_t at = 0; at < order.size(); ++at) {
        KeptLabel& label = labels[order[at]];
        if (m.colourMode) {
            const std::int32_t text = ContrastingText(label.face);
            if (text >= 0) label.colour = text;
        }
        float width = 0.0F;
        for (std::int32_t i = 0; i < label.count; ++i) {
            float lw = 0.0F;
            std::int32_t used = 0;
            k::DATCXC(support::TrimBlankRight(label.lines[static_cast<std::size_t>(i)]), lw, used);
            width = std::max(width, lw);
        }
        // The box of the lines from the point: the first line's baseline there, each further line
        // one character height lower; the strokes reach half a height above a baseline and a
        // sixth below it; a gap all round.
        const auto boxAt = [&](float x, float y) {
            return Box{x - gap, x + width + gap, y - ch * static_cast<float>(label.count - 1) - kDescent * ch - gap,
                       y + kAscent * ch + gap};
        };
        // The face's outline on the page: a label on a face stays on it.
        std::vector<std::array<float, 2>> corners;
        for (const auto& p : label.outline) {
            float px = 0, py = 0, pz = 0;
            k::USRWIN(p[0], p[1], p[2], px, py, pz);
            corners.push_back({px, py});
        }
        const std::size_t n = corners.size();
        const bool onFace = label.face >= 0 && n >= 3;
        const auto inside = [&](float x, float y) {
            bool in = false;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const auto& a = corners[i];
                const auto& b = corners[j];
                if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
            }
            return in;
        };
        const auto clear = [&](const Box& b) {
            if (b.x0 < xlo || b.x1 > xhi || b.y0 < ylo || b.y1 > yhi) return false;
            // On a face the middle of the text lies within it.
            if (onFace && !inside(0.5F * (b.x0 + b.x1), 0.5F * (b.y0 + b.y1))) return false;
            return std::none_of(placed.begin(), placed.end(), [&](const Box& p) { return Overlap(p, b); });
        };
        float wx = 0, wy = 0, wz = 0;
        k::USRWIN(label.at[0], label.at[1], label.at[2], wx, wy, wz);
        const auto place = [&](const Box& b) {
            placed.push_back(b);
            label.placed = true;
            label.box = {b.x0, b.x1, b.y0, b.y1, wz};
        };
        if (clear(boxAt(wx, wy))) {
            place(boxAt(wx, wy));
            continue;
        }
        // The places along the face, as the middle of the box: from the centre towards each
        // corner and each side's middle, the nearest to where the label stood first.
        float cx = 0, cy = 0, cz = 0;
        k::USRWIN(label.centre[0], label.centre[1], label.centre[2], cx, cy, cz);
        for (std::size_t i = 0; i < n; ++i)
            corners.push_back(
                {0.5F * (corners[i][0] + corners[(i + 1) % n][0]), 0.5F * (corners[i][1] + corners[(i + 1) % n][1])});
        const Box here = boxAt(wx, wy);
        const float dx = wx - 0.5F * (here.x0 + here.x1), dy = wy - 0.5F * (here.y0 + here.y1);
        std::vector<std::array<float, 2>> places;
        for (const auto& c : corners)
            for (int step = 0; step <= 9; ++step) {
                const float f = 0.1F * static_cast<float>(step);
                places.push_back({cx + f * (c[0] - cx) + dx, cy + f * (c[1] - cy) + dy});
            }
        std::stable_sort(places.begin(), places.end(), [&](const auto& a, const auto& b) {
            return std::hypot(a[0] - wx, a[1] - wy) < std::hypot(b[0] - wx, b[1] - wy);
        });
        bool moved = false;
        for (const auto& p : places) {
            if (!clear(boxAt(p[0], p[1]))) continue;
            place(boxAt(p[0], p[1]));
            k::WINUSR(1, p[0], p[1], wz, label.at[0], label.at[1], label.at[2]);
            moved = true;
            break;
        }
        // The label of the largest rank is drawn where it stood when it finds no free place.
        if (!moved && at == 0) {
            place(here);
        } else if (!moved) {
            label.count = 0;
            ++m.labelsLeftOut;
        }
    }
}

}  // namespace

void DrawPolygonNow(std::int32_t n, std::span<const float> x, std::span<const float> y, std::span<const float> z,
                    std::int32_t surface, std::int32_t edgeFlags, std::int32_t edgeLineCode, std::int32_t widthTenths,
                    std::span<const std::int32_t> edgeColours) {
    if (surface >= 0) {
        k::COTIND(surface);
        k::POLY3(n, x, y, z, kSolidFill);
    }
    if (edgeFlags == 0) return;
    const bool oneColour =
        std::all_of(edgeColours.begin(), edgeColours.end(), [&](std::int32_t c) { return c == edgeColours[0]; });
    const std::int32_t code = std::clamp(edgeLineCode, 1, 255);
    WidthFor(widthTenths);
    if (oneColour) {
        k::COTIND(edgeColours[0]);
        k::LINE3(x[0], y[0], z[0], 0);
        for (std::int32_t i = 1; i <= n; ++i) {
            const auto u = static_cast<std::size_t>(i % n);
            k::LINE3(x[u], y[u], z[u], code);
        }
    } else {
        for (std::int32_t i = 0; i < n; ++i) {
            const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>((i + 1) % n);
            k::COTIND(edgeColours[a]);
            k::LINE3(x[a], y[a], z[a], 0);
            k::LINE3(x[b], y[b], z[b], code);
        }
    }
    WidthAfter(widthTenths);
}

void WidthFor(std::int32_t widthTenths) {
    if (widthTenths > 0) k::LINWID(static_cast<float>(widthTenths) / 10.0F);
}

void WidthAfter(std::int32_t widthTenths) {
    if (widthTenths > 0) k::LINWID(1.0F);
}

void DWDLIN(std::int32_t identity, std::span<const float, 2> x, std::span<const float, 2> y,
            std::span<const float, 2> z, std::int32_t lineCode, std::int32_t& status) {
    status = 0;
    if (DWWCHK("Drawing DIS", false, true, "DWDLIN")) {
        status = -1;
        return;
    }
    const Display* d = SelectedDisplay();
    const DrawingState& m = Module();
    const std::int32_t colour = PrimitiveColour(kPrimitiveLine);
    const std::int32_t code =
        m.edgeStyleType > 0 ? m.edgeStyleType : KernelLineCode(lineCode == 0 && d != nullptr ? d->lineCode : lineCode);
    Accumulate(x, y, z);
    if (WhollyOutside(x, y, z)) return;
    if (StoreActive()) {
        if (!StoreLine(identity, colour, code, m.edgeStyleWidth, x, y, z)) status = -1;
        return;
    }
    k::COTIND(colour);
    WidthFor(m.edgeStyleWidth);
    k::LINE3(x[0], y[0], z[0], 0);
    k::LINE3(x[1], y[1], z[1], code);
    WidthAfter(m.edgeStyleWidth);
}

void DWDPOL(std::int32_t identity, std::int32_t colour, std::int32_t n, std::span<const float> x,
            std::span<const float> y, std::span<const float> z, std::int32_t edgeLineCode, std::int32_t surface,
            std::int32_t& status) {
    Polygon("DWDPOL", identity, colour, n, x, y, z, {}, edgeLineCode, surface, status);
}

void DWVPOL(std::int32_t identity, std::int32_t colour, std::int32_t n, std::span<const float> x,
            std::span<const float> y, std::span<const float> z, std::span<const float> values,
            std::int32_t edgeLineCode, std::int32_t surface, std::int32_t& status) {
    Polygon("DWVPOL", identity, colour, n, x, y, z, values, edgeLineCode, surface, status);
}

void DWDTXT(std::int32_t unused, float x, float y, float z, std::span<const std::string_view> texts, std::int32_t n,
            std::int32_t& status) {
    (void)unused;
    if (n <= 0) {
        status = -1;
        return;
    }
    status = 0;
    if (DWWCHK("Drawing DIS", false, true, "DWDTXT")) {
        status = -1;
        return;
    }
    TextLinesNow(x, y, z, texts, n, PrimitiveColour(kPrimitiveText));
}

void DW2TXT(std::string_view text) {
    if (DWWCHK("Drawing DIS", false, true, "DW2TXT")) return;
    TextNow(text, PrimitiveColour(kPrimitiveText));
}

void KeepLabel(float x, float y, float z, std::span<const std::string_view> texts, std::int32_t n, float angle,
               bool centred) {
    const auto lines = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), 2));
    if (lines < 1 || texts.size() < static_cast<std::size_t>(lines)) return;
    KeptLabel label;
    label.at = {x, y, z};
    label.colour = PrimitiveColour(kPrimitiveText);
    label.angle = angle;
    label.centred = centred;
    label.count = lines;
    for (std::int32_t i = 0; i < lines; ++i)
        label.lines[static_cast<std::size_t>(i)] = std::string(texts[static_cast<std::size_t>(i)]);
    Module().keptLabels.push_back(std::move(label));
}

void KeepRankedLabel(float x, float y, float z, std::span<const std::string_view> texts, std::int32_t n, float rank,
                     std::int32_t face, std::span<const std::array<float, 3>> outline,
                     const std::array<float, 3>& centre) {
    const std::size_t before = Module().keptLabels.size();
    KeepLabel(x, y, z, texts, n, 0.0F, false);
    if (Module().keptLabels.size() == before) return;
    KeptLabel& label = Module().keptLabels.back();
    label.ranked = true;
    label.rank = rank;
    label.face = face;
    label.outline.assign(outline.begin(), outline.end());
    label.centre = centre;
}

void DrawKeptLabels() {
    std::vector<KeptLabel> labels = std::move(Module().keptLabels);
    Module().keptLabels.clear();
    if (labels.empty() || Module().drawing <= 0) return;
    PlaceRankedLabels(labels);
    for (const KeptLabel& label : labels) {
        if (label.count < 1) continue;  // left out
        // A placed label stands on a patch of its face's colour (without colours, of the
        // background), so that it keeps its contrast where it reaches past the face and no edge
        // (a thick one of a failing element) runs through its characters.
        const std::int32_t patch = Module().colourMode ? label.face : kBackgroundColour;
        if (label.placed && patch >= 0) {
            const auto& b = label.box;
            const std::array<float, 4> cx{b[0], b[1], b[1], b[0]}, cy{b[2], b[2], b[3], b[3]};
            std::array<float, 4> ux{}, uy{}, uz{};
            for (std::size_t i = 0; i < 4; ++i) k::WINUSR(1, cx[i], cy[i], b[4], ux[i], uy[i], uz[i]);
            const std::array<std::int32_t, 4> none{};
            DrawPolygonNow(4, ux, uy, uz, patch, 0, 1, 0, none);
        }
        const bool turned = label.angle != 0.0F || label.centred;
        if (turned) {
            k::CROTAD(label.angle);
            k::CJUST(label.centred ? 0.5F : 0.0F, 0.0F);
        }
        const std::array<std::string_view, 2> texts{label.lines[0], label.lines[1]};
        TextLinesNow(label.at[0], label.at[1], label.at[2], texts, label.count, label.colour);
        if (turned) {
            k::CROTAD(0.0F);
            k::CJUST(0.0F, 0.0F);
        }
    }
}

void DropKeptLabels() { Module().keptLabels.clear(); }

void DWDLAB(std::int32_t& leftOut) {
    if (!StoreActive()) DrawKeptLabels();
    leftOut = Module().labelsLeftOut;
}

void DWDMON(float rx, float ry, std::int32_t n, std::span<const std::string_view> texts, std::int32_t& status) {
    status = 0;
    if (DWWCHK("Drawing DIS", false, true, "DWDMON")) {
        status = -1;
        return;
    }
    const auto lines =
        static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), texts.size()));
    if (lines <= 0) {
        status = -1;
        return;
    }
    // The box stands over the model: the labels of the elements drawn so far come before it.
    if (!StoreActive()) DrawKeptLabels();
    const DrawingState& m = Module();
    rx = std::clamp(rx, 0.01F, 0.99F);
    ry = std::clamp(ry, 0.01F, 0.99F);
    const std::array<float, 4>& v = m.currentViewport;
    std::array<float, 6> w{};
    k::DATWIN(w);
    float wx = 0, wy = 0, wz = 0;
    k::NDCWIN(v[0] + rx * (v[1] - v[0]), v[2] + ry * (v[3] - v[2]), 1.0F, wx, wy, wz);
    wz = std::max(w[4], w[5]);
    std::array<std::int32_t, 4> ints{};
    std::array<float, 10> reals{};
    k::DATCHR(ints, 4, reals, 10);
    const float ch = reals[1] > 0.0F ? reals[1] : 0.02F * std::fabs(w[3] - w[2]);
    float textWidth = 0.0F;
    for (std::int32_t i = 0; i < lines; ++i) {
        float width = 0.0F;
        std::int32_t count = 0;
        k::DATCXC(support::TrimBlankRight(texts[static_cast<std::size_t>(i)].substr(
                      0, std::min<std::size_t>(texts[static_cast<std::size_t>(i)].size(), kTextLength))),
                  width, count);
        textWidth = std::max(textWidth, width);
    }
    const float pad = 0.5F * ch;
    const float boxWidth = textWidth + 2.0F * pad;
    const float boxHeight = 1.5F * ch * static_cast<float>(lines) + pad;
    // The box hangs from (wx, wy); move it back into the window when it leaves it.
    const float xlo = std::min(w[0], w[1]), xhi = std::max(w[0], w[1]);
    const float ylo = std::min(w[2], w[3]), yhi = std::max(w[2], w[3]);
    for (int attempt = 0; attempt < 5; ++attempt) {
        bool moved = false;
        if (wx + boxWidth > xhi) wx = xhi - boxWidth, moved = true;
        if (wx < xlo) wx = xlo, moved = true;
        if (wy > yhi) wy = yhi, moved = true;
        if (wy - boxHeight < ylo) wy = ylo + boxHeight, moved = true;
        if (!moved) break;
    }
    const std::array<float, 4> cx{wx, wx + boxWidth, wx + boxWidth, wx};
    const std::array<float, 4> cy{wy - boxHeight, wy - boxHeight, wy, wy};
    std::array<float, 4> ux{}, uy{}, uz{};
    for (std::size_t i = 0; i < 4; ++i) k::WINUSR(1, cx[i], cy[i], wz, ux[i], uy[i], uz[i]);
    DWDPOL(0, 0, 4, ux, uy, uz, 0, 1, status);
    if (status != 0) return;
    float tx = 0, ty = 0, tz = 0;
    k::WINUSR(1, wx + pad, wy - 1.25F * ch, wz, tx, ty, tz);
    DWDTXT(0, tx, ty, tz, texts.first(static_cast<std::size_t>(lines)), lines, status);
}

void DWSETX(std::int32_t identity, std::int32_t slot, std::int32_t n, std::span<const std::string_view> texts) {
    if (slot < 0 || slot >= kLabelSlots) return;
    ElementLabels& labels = Module().labels;
    const auto s = static_cast<std::size_t>(slot);
    if (labels.identity != identity) labels.ranked.fill(false);
    labels.identity = identity;
    labels.ranked[s] = false;
    const std::int32_t kept = std::clamp(std::min<std::int32_t>(n, static_cast<std::int32_t>(texts.size())), 0, 2);
    labels.lineCount[s] = kept;
    for (std::int32_t i = 0; i < 2; ++i) {
        const auto u = static_cast<std::size_t>(i);
        labels.lines[s][u] =
            i < kept ? support::PadBlank(texts[u].substr(0, std::min<std::size_t>(texts[u].size(), kLabelLength)),
                                         kLabelLength)
                     : std::string();
    }
}

void DWSETR(std::int32_t identity, std::int32_t slot, float rank) {
    ElementLabels& labels = Module().labels;
    if (slot < 0 || slot >= kLabelSlots || labels.identity != identity) return;
    labels.ranked[static_cast<std::size_t>(slot)] = true;
    labels.rank[static_cast<std::size_t>(slot)] = rank;
}

void DrawAxisCross(float x, float y, float arm) {
    if (DWWCHK("Drawing DIS", false, true, "DWEDIS")) return;
    const DrawingState& m = Module();
    const bool threeD = m.drawing == k3DType;
    const auto user = [](float nx, float ny, std::array<float, 3>& u) {
        float wx = 0, wy = 0, wz = 0;
        k::NDCWIN(nx, ny, 0.5F, wx, wy, wz);
        k::WINUSR(1, wx, wy, wz, u[0], u[1], u[2]);
    };
    std::array<float, 3> p{}, q{};
    user(x, y, p);
    user(x + arm, y, q);
    const float length =
        std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + (q[2] - p[2]) * (q[2] - p[2]));
    static constexpr std::array<std::string_view, 3> kLabels{"X", "Y", "Z"};
    const Display* d = SelectedDisplay();
    const std::int32_t code = KernelLineCode(d != nullptr ? d->lineCode : 1);
    for (std::size_t axis = 0; axis < (threeD ? 3U : 2U); ++axis) {
        std::array<float, 3> end = p;
        end[axis] += length;
        k::COTIND(PrimitiveColour(kPrimitiveLine));
        k::LINE3(p[0], p[1], p[2], 0);
        k::LINE3(end[0], end[1], end[2], code);
        DW2TXT(kLabels[axis]);
    }
}

}  // namespace kalbro::graphics::drawing
