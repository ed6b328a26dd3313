// The software fills of a stored polygon: hatch lines as scan lines turned by the hatch angle,
// and pixel patterns as spans or pixel runs on a raster; a device that hatches or patterns itself
// gets the definition once and the polygon.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/fixed_tables.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/polygon_store.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/transformations.h"
#include "graphics/kernel/workers.h"

namespace kalbro::graphics::kernel {

namespace {

// Turns the stored polygon into device output along one of several paths, picked from the flags
// and limits of the current device record. HatchPolygon and PatternPolygon both write the
// transformed vertices back into the shared polygon store, then hand the device the whole polygon
// or break it into scan lines themselves. Both scan-line paths depend on Crossings, which handles
// horizontal lines only: Software first turns the polygon until its hatch lines are horizontal,
// while PatternPolygon first maps it to pixel rows. The device record remembers which hatches and
// patterns have been sent, and a definition goes out ahead of the first polygon that needs it.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSpacing = 0.01f;
// Most colours in one pixel run; the x and row words come on top, so a full request holds 119
// words.
constexpr std::int32_t kRunColours = 117;

// Looked up by position index - 3, so the order matters. The sent value is the angle in hundredths
// of a radian, cut off: 3 pi / 4 = 2.356 gives 235.
constexpr std::array<HatchStyle, 8> kHatches = {{
    {3, 3.0f * kPi / 4.0f, 235},
    {4, kPi / 2.0f, 157},
    {5, kPi / 4.0f, 78},
    {6, 0.0f, 0},
    {7, 7.0f * kPi / 8.0f, 274},
    {8, 5.0f * kPi / 8.0f, 196},
    {9, 3.0f * kPi / 8.0f, 117},
    {10, kPi / 8.0f, 39},
}};

// Looked up by position index - 3 as well. A 2 by 2 pattern uses the first four cells and leaves
// the rest zero; columns * rows tells how many count.
constexpr std::array<FillPattern, 8> kPatterns = {{
    {3, 2, 2, {0, 1, 1, 0}},
    {4, 2, 2, {0, 1, 0, 1}},
    {5, 2, 2, {1, 2, 3, 4}},
    {6, 4, 4, {1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0}},
    {7, 4, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0}},
    {8, 4, 4, {0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 1, 0}},
    {9, 4, 4, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    {10, 4, 4, {0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0}},
}};

struct Crossing {
    float x, z;
};

// The crossings of the scan line y = v with the polygon's edges (the closing edge included),
// sorted by x; a vertex on the line counts as above it. False after error 053 or 054.
bool Crossings(const std::vector<float>& xs, const std::vector<float>& ys, const std::vector<float>& zs, float v,
               std::vector<Crossing>& out) {
    out.clear();
    const std::size_t n = xs.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // The half-open test counts a vertex shared by two edges once where the outline passes
        // through the line, and twice or not at all at a peak or dip, which keeps the count even.
        // It also drops horizontal edges, so the division below cannot meet a zero height.
        if ((ys[i] < v) == (ys[j] < v)) continue;
        if (static_cast<std::int32_t>(out.size()) == kMostCrossings) {
            GERROR(533, kMostCrossings + 1);
            return false;
        }
        const float t = (v - ys[i]) / (ys[j] - ys[i]);
        out.push_back({(1.0f - t) * xs[i] + t * xs[j], (1.0f - t) * zs[i] + t * zs[j]});
    }
    if (out.size() % 2 != 0) {
        GERROR(543, static_cast<std::int32_t>(out.size()));
        return false;
    }
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        for (std::size_t k = i + 1; k < out.size(); ++k)
            if (out[k].x < out[i].x) std::swap(out[i], out[k]);
    return true;
}

// The stored vertices through the modelling transformation, divided.
void TransformStore(PolygonStore& s) {
    // The result replaces the stored vertices, so a second call for the same polygon would
    // transform it twice.
    if (Transform().active == 0) return;
    for (std::int32_t i = 0; i < s.Count(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        Point4 p{s.x[k], s.y[k], s.z[k], 1.0f};
        TransformPoint(p);
        const float w = p[3] != 0.0f ? p[3] : 1.0f;
        s.x[k] = p[0] / w;
        s.y[k] = p[1] / w;
        s.z[k] = p[2] / w;
    }
}

// The stored (transformed) polygon as a device polygon with the fill index.
void DevicePolygon(const PolygonStore& s, std::int32_t fill) {
    GEMIT3(8, 11, fill);
    // One step more than the vertex count: the index wraps to vertex 0 and draws the closing edge.
    // The hit search counts edge crossings from these draws, so it needs the outline closed.
    for (std::int32_t i = 0; i <= s.Count(); ++i) {
        const auto k = static_cast<std::size_t>(i % s.Count());
        EmitPoint(i == 0 ? 1 : 3, Point4{s.x[k], s.y[k], s.z[k], 1.0f});
    }
    GEMIT3(8, 11, 0);
}

void Software(const PolygonStore& s, float angle) {
    SolidLine();
    const float c = std::cos(angle), sn = std::sin(angle);
    std::vector<float> xr(s.x.size()), yr(s.y.size());
    for (std::size_t i = 0; i < xr.size(); ++i) {
        // Turning by minus the angle makes the hatch lines horizontal; the EmitPoint calls below
        // apply the opposite turn.
        xr[i] = c * s.x[i] + sn * s.y[i];
        yr[i] = c * s.y[i] - sn * s.x[i];
    }
    const float top = *std::max_element(yr.begin(), yr.end());
    const float bottom = *std::min_element(yr.begin(), yr.end());
    // Scan lines lie on whole multiples of the spacing, not at a distance from the polygon's top,
    // so hatches of one angle line up across neighbouring polygons. The loop after this corrects
    // the estimate downwards: a top of 0.057 gives 6, then 5, and the first line is at 0.05.
    auto k = static_cast<std::int64_t>(top >= 0.0f ? std::trunc(top / kSpacing) + 1.0f : -std::trunc(-top / kSpacing));
    while (static_cast<float>(k) * kSpacing > top) --k;
    std::vector<Crossing> cross;
    bool leftToRight = true;
    for (; static_cast<float>(k) * kSpacing >= bottom; --k) {
        const float v = static_cast<float>(k) * kSpacing;
        if (!Crossings(xr, yr, s.z, v, cross)) return;
        if (cross.empty()) continue;
        const std::size_t pairs = cross.size() / 2;
        for (std::size_t p = 0; p < pairs; ++p) {
            // Every other line that has crossings is drawn backwards to shorten the pen's way.
            // With four crossings the backward line runs from 3 to 2, then from 1 to 0.
            const std::size_t q = leftToRight ? p : pairs - 1 - p;
            const Crossing& from = leftToRight ? cross[2 * q] : cross[2 * q + 1];
            const Crossing& to = leftToRight ? cross[2 * q + 1] : cross[2 * q];
            EmitPoint(1, Point4{c * from.x - sn * v, sn * from.x + c * v, from.z, 1.0f});
            EmitPoint(3, Point4{c * to.x - sn * v, sn * to.x + c * v, to.z, 1.0f});
        }
        leftToRight = !leftToRight;
    }
}

const FillPattern& PatternOf(std::int32_t fill) {
    return kPatterns[static_cast<std::size_t>(ReducedFillIndex(fill) - 3)];
}

void DefinePattern(DeviceRecord& r, std::int32_t fill) {
    const std::int32_t reduced = ReducedFillIndex(fill);
    std::int32_t& defined = r.patternDefined[static_cast<std::size_t>(reduced - 3)];
    // Kept per device record and reduced index, so fills 3 and 11 share one definition.
    if (defined != 0) return;
    const FillPattern& p = PatternOf(fill);
    std::vector<std::int32_t> words = {reduced, p.columns, p.rows};
    words.insert(words.end(), p.cells.begin(), p.cells.begin() + p.columns * p.rows);
    GEMITN(11, 2, std::span<const std::int32_t>(words));
    defined = 1;
}

void PixelRuns(const FillPattern& p, std::int32_t first, std::int32_t last, std::int32_t row) {
    std::vector<std::int32_t> words;
    // The inner loop advances x, so a long row is split: pixels 0 to 199 go out as 117 colours
    // from x = 0 and 83 from x = 117. Nothing is sent when last lies before first.
    for (std::int32_t x = first; x <= last;) {
        words.assign({x, row});
        for (; x <= last && static_cast<std::int32_t>(words.size()) < kRunColours + 2; ++x) {
            // The double remainder keeps the column in range for negative x. Cells are tied to the
            // raster, not to the polygon, so the pattern runs on across neighbours.
            const std::int32_t column = (x % p.columns + p.columns) % p.columns + 1;
            // Rows count upwards while the cells are stored from the top row down: with four rows,
            // row 0 takes cell row 4 and row 1 takes cell row 3.
            const std::int32_t cellRow = p.rows - (row % p.rows + p.rows) % p.rows;
            words.push_back(p.cells[static_cast<std::size_t>((cellRow - 1) * p.columns + column - 1)]);
        }
        GEMITN(11, 6, std::span<const std::int32_t>(words));
    }
}

}  // namespace

void DevicePixelSize(float& width, float& height) {
    RequestArea& a = Requests();
    for (int i = 1; i <= 7; ++i) a.SetRealWord(80 + i, 1.0f);
    a.Exchange(1) = 0;
    a.Exchange(2) = 1;
    a.Exchange(3) = 7;
    a.Exchange(4) = 81;
    GDVCMD(4, 65);
    width = a.RealReply(5);
    height = a.RealReply(7);
    // The reals were preset to 1, so a height this large is not taken as a pixel size; the pixel
    // counts as square instead.
    if (height > 0.99f) height = width;
}

std::span<const HatchStyle, 8> HatchTable() { return kHatches; }
std::span<const FillPattern, 8> PatternTable() { return kPatterns; }

std::int32_t ReducedFillIndex(std::int32_t fill) {
    if (fill < 3) return 3;
    // Indices 11 to 18 map to 3 to 10, and 19 starts again at 3.
    if (fill > 10) return (fill - 11) % 8 + 3;
    return fill;
}

void HatchPolygon(std::int32_t fill) {
    PolygonStore& s = StoredPolygon();
    const std::int32_t reduced = ReducedFillIndex(fill);
    const HatchStyle& style = kHatches[static_cast<std::size_t>(reduced - 3)];
    TransformStore(s);
    DeviceRecord& r = CurrentRecord();
    if ((r.flags & 0x10) != 0 && r.hatchLimit >= fill) {
        std::int32_t& defined = r.hatchDefined[static_cast<std::size_t>(reduced - 3)];
        if (defined == 0) {
            const std::int32_t words[2] = {reduced, style.sent};
            GEMITN(11, 3, std::span<const std::int32_t>(words));
            defined = 1;
        }
        DevicePolygon(s, fill);
        return;
    }
    Software(s, style.angle);
}

void PatternPolygon(std::int32_t fill) {
    PolygonStore& s = StoredPolygon();
    DeviceRecord& r = CurrentRecord();
    const bool patterns = (r.flags & 0x08) != 0 && r.patternLimit >= fill;
    const bool spans = (r.flags & 0x04) != 0 && r.patternLimit >= fill;
    if (patterns || spans) DefinePattern(r, fill);
    TransformStore(s);
    if (patterns) {
        DevicePolygon(s, fill);
        return;
    }
    const TransformState& t = Transform();
    float width = 1.0f, height = 1.0f;
    DevicePixelSize(width, height);
    // Whole pixels across the unit square: a width of 1/1024 gives 1024, and a normalised x of
    // 0.75 becomes pixel position 768.
    const float perX = width > 0.0f ? std::trunc(1.0f / width) : 1.0f;
    const float perY = height > 0.0f ? std::trunc(1.0f / height) : 1.0f;
    std::vector<float> px(s.x.size()), py(s.y.size());
    for (std::size_t i = 0; i < px.size(); ++i) {
        const float nx = (s.x[i] - t.windowCentre[0]) * t.viewportSize[0] / t.windowSize[0] + t.viewportCentre[0];
        const float ny = (s.y[i] - t.windowCentre[1]) * t.viewportSize[1] / t.windowSize[1] + t.viewportCentre[1];
        px[i] = nx * perX;
        // Rows are cut to whole numbers so that the scan lines, which step by 1 from the top, fall
        // exactly on vertex rows. x keeps its fraction for the rounding of the span ends.
        py[i] = std::trunc(ny * perY);
    }
    if (!spans) GEMIT3(12, 0, 1);
    const float top = *std::max_element(py.begin(), py.end());
    const float bottom = *std::min_element(py.begin(), py.end());
    const FillPattern& p = PatternOf(fill);
    std::vector<Crossing> cross;
    // The lowest row yields no crossings, because a vertex on the line counts as above it;
    // polygons that share a horizontal edge therefore do not both paint that row.
    for (float v = top; v >= bottom - 0.1f; v -= 1.0f) {
        if (!Crossings(px, py, s.z, v, cross)) return;
        for (std::size_t q = 0; q + 1 < cross.size(); q += 2) {
            if (spans) {
                const float span[3] = {cross[q].x, cross[q + 1].x, v};
                GEMITN(11, 8, std::span<const float>(span));
                continue;
            }
            // Takes the pixels whose centres lie in the span: 2.3 to 6.8 gives 2 to 6, and a
            // neighbour starting at 6.8 begins with 7. A span of 2.6 to 3.2 holds no centre and
            // gives first 3, last 2, which draws nothing.
            const auto first = static_cast<std::int32_t>(cross[q].x + 0.5f);
            const auto last = static_cast<std::int32_t>(cross[q + 1].x - 0.5f);
            PixelRuns(p, first, last, static_cast<std::int32_t>(v + 0.5f));
        }
    }
    if (!spans) GEMIT3(12, 0, 0);
}

}  // namespace kalbro::graphics::kernel
