// The polygon worker: the argument checks, the choice between a device polygon and a software
// fill, the clipping of the vertices against the window plane by plane, and the vertex store.
#include <algorithm>
#include <array>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/polygon_store.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/kernel/transformations.h"
#include "graphics/kernel/workers.h"

namespace kalbro::graphics::kernel {

namespace {

// kDraw sends the outline to the device as a polygon; kStore collects it for the software fillers.
enum class Mode { kDraw, kStore };

// The re-entrant clipper: each plane keeps its first and previous vertex and hands the vertices
// that survive it to the next plane; the last stage draws or stores them.
class PolygonClipper {
public:
    PolygonClipper(Mode mode) : mode_(mode) {
        const TransformState& t = Transform();
        // Planes run in pairs, minimum then maximum, for x, y and z. A two-dimensional window uses
        // the first four, so z is not clipped.
        planes_ = t.windowDimension == 2 ? 4 : 6;
        for (int k = 0; k < 6; ++k) {
            axis_[static_cast<std::size_t>(k)] = k / 2;
            limit_[static_cast<std::size_t>(k)] = k % 2 == 0 ? t.windowMin[static_cast<std::size_t>(k / 2)]
                                                             : t.windowMax[static_cast<std::size_t>(k / 2)];
        }
    }
    void Vertex(const Point4& p) { Pass(p, 0); }
    void Close() { CloseFrom(0); }
    // Vertices that came out, the repeated first one included.
    std::int32_t Out() const { return out_; }
    bool Full() const { return full_; }

private:
    // Compares with the limit times w, so no division is needed before clipping. A point exactly
    // on the plane counts as inside.
    bool Inside(const Point4& p, int k) const {
        const auto a = static_cast<std::size_t>(axis_[static_cast<std::size_t>(k)]);
        const float bound = limit_[static_cast<std::size_t>(k)] * p[3];
        return k % 2 == 0 ? p[a] >= bound : p[a] <= bound;
    }
    // The crossing of the edge from the current point p1 toward the previous point p0.
    Point4 Crossing(const Point4& p1, const Point4& p0, int k) const {
        const auto a = static_cast<std::size_t>(axis_[static_cast<std::size_t>(k)]);
        const float limit = limit_[static_cast<std::size_t>(k)];
        // Signed distances from the plane. With limit 10 and w 1, p1 at 14 and p0 at 6 give -4 and
        // 4, so t is 0.5 and the crossing lies at 10. The callers pass points on opposite sides,
        // so d1 - d0 is not zero.
        const float d1 = limit * p1[3] - p1[a], d0 = limit * p0[3] - p0[a];
        const float t = d1 / (d1 - d0);
        Point4 r{};
        for (std::size_t i = 0; i < 4; ++i) r[i] = p1[i] + t * (p0[i] - p1[i]);
        // Puts the point exactly on the plane, so that rounding in the interpolation cannot leave
        // it slightly off.
        r[a] = limit * r[3];
        return r;
    }
    // Runs one vertex through plane k and, by recursion, through the planes after it. The crossing
    // must go on before the vertex itself, or the outline would come out in the wrong order.
    void Pass(const Point4& p, int k) {
        if (k == planes_) {
            Emit(p, false);
            return;
        }
        const auto s = static_cast<std::size_t>(k);
        if (!started_[s]) {
            started_[s] = true;
            first_[s] = p;
        } else if (Inside(previous_[s], k) != Inside(p, k)) {
            Pass(Crossing(p, previous_[s], k), k + 1);
        }
        previous_[s] = p;
        if (Inside(p, k)) Pass(p, k + 1);
    }
    // Handles the edge from the last vertex back to the first, plane by plane. The order matters:
    // a crossing made at plane k enters the later planes as an ordinary vertex, so they may close
    // only after it has passed.
    void CloseFrom(int k) {
        if (k == planes_) {
            if (out_ > 0) Emit(firstOut_, true);
            return;
        }
        const auto s = static_cast<std::size_t>(k);
        if (started_[s] && Inside(previous_[s], k) != Inside(first_[s], k))
            Pass(Crossing(first_[s], previous_[s], k), k + 1);
        CloseFrom(k + 1);
    }
    // Takes p by value because it is divided by w here. firstOut_ keeps the divided point with w
    // 1, so sending it again on closing leaves it unchanged.
    void Emit(Point4 p, bool closing) {
        if (p[3] != 0.0f)
            for (std::size_t i = 0; i < 3; ++i) p[i] /= p[3];
        p[3] = 1.0f;
        if (out_ == 0) firstOut_ = p;
        ++out_;
        if (mode_ == Mode::kDraw) {
            EmitPoint(out_ == 1 ? 1 : 3, p);
            return;
        }
        // The store holds each corner once, so the repeated first vertex is left out. Once full,
        // further vertices are dropped without a second report.
        if (closing || full_) return;
        if (!StoredPolygon().Add(p[0], p[1], p[2])) {
            full_ = true;
            Entry().argument = 0;
            GERROR(512, kMostVertices);
        }
    }

    Mode mode_;
    int planes_ = 6;
    std::array<int, 6> axis_{};
    std::array<float, 6> limit_{};
    std::array<bool, 6> started_{};
    std::array<Point4, 6> first_{}, previous_{};
    Point4 firstOut_{};
    std::int32_t out_ = 0;
    bool full_ = false;
};

// Takes the stored vertices back through the inverse of the modelling matrix.
void StoreToUser() {
    // GINVMT works on this copy, so the current modelling matrix stays as it is.
    Matrix inverse = Transform().m;
    std::int32_t status = 0;
    GINVMT(inverse, status);
    if (status != 0) {
        GERROR(503, status);
        return;
    }
    PolygonStore& s = StoredPolygon();
    for (std::int32_t i = 0; i < s.Count(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        Point4 p{s.x[k], s.y[k], s.z[k], 1.0f}, r{};
        GTRPNT(p, inverse, r);
        // A w of zero is replaced by 1 to avoid dividing by it.
        const float w = r[3] != 0.0f ? r[3] : 1.0f;
        s.x[k] = r[0] / w;
        s.y[k] = r[1] / w;
        s.z[k] = r[2] / w;
    }
}

// Checks the vertex count twice, against the fixed limit and then against the shortest array
// given, so that the worker does not index past the caller's data. Both n and fill are replaced by
// what GCHKAR returns.
bool CheckedArguments(std::int32_t first, std::int32_t& n, std::int32_t& fill, std::size_t given) {
    Entry().argument = first;
    n = GCHKAR(n, 3, kMostVertices);
    n = GCHKAR(n, 3, static_cast<std::int32_t>(std::min<std::size_t>(given, kMostVertices)));
    Entry().argument = first + 1;
    fill = GCHKAR(fill, 1, 127);
    return n >= 3;
}

}  // namespace

PolygonStore& StoredPolygon() {
    static PolygonStore store;
    return store;
}

// Draws or fills one polygon. It needs n of at least 3 and no larger than the arrays, which
// CheckedArguments sees to. An empty z puts the whole polygon at the current z.
void PolygonWorker(std::span<const float> x, std::span<const float> y, std::span<const float> z, std::int32_t n,
                   std::int32_t fill) {
    AttributeState& a = Attributes();
    const DeviceRecord& r = CurrentRecord();
    // Fills 1 and 2 are their own type and go to the device; from 3 on, a flag of the device
    // chooses pattern filling (4) or hatching (3).
    std::int32_t type = fill <= 2 ? fill : ((r.flags & 0x20) != 0 ? 4 : 3);
    if (fill >= 3) GEMIT3(12, 1, type == 3 ? 1 : 2);
    // The worker clips by itself, so the shared setting is off while it runs and is put back as
    // the last step.
    const std::int32_t clipping = a.clipping;
    a.clipping = 0;
    Mode mode = Mode::kDraw;
    if (type == 3) mode = Mode::kStore;
    if (type == 4) {
        // A device with none of these flag bits gets a device polygon with fill 2 instead of a
        // pattern. This comes before the fill is sent, so that the changed value is the one sent.
        if ((r.flags & 0x0E) == 0) {
            fill = 2;
            type = 2;
        } else {
            mode = Mode::kStore;
        }
    }
    if (mode == Mode::kDraw) GEMIT3(8, 11, fill);
    PolygonStore& store = StoredPolygon();
    store.Clear();
    // Read now because userPosition is overwritten further down.
    const float zCurrent = a.userPosition[2];
    const auto vertex = [&](std::int32_t i) {
        const auto k = static_cast<std::size_t>(i);
        return Point4{x[k], y[k], z.empty() ? zCurrent : z[k], 1.0f};
    };
    const bool transformed = Transform().active != 0;
    bool clipped = false;
    if (clipping != 0) {
        clipped = true;
        PolygonClipper clipper(mode);
        for (std::int32_t i = 0; i < n; ++i) {
            Point4 p = vertex(i);
            if (transformed) TransformPoint(p);
            if (i == 0) {
                a.position = p;
                a.resendPosition = true;
            }
            clipper.Vertex(p);
        }
        // Without this the edge from the last vertex to the first would not be clipped and the
        // outline would stay open.
        clipper.Close();
    } else if (mode == Mode::kStore) {
        bool full = false;
        for (std::int32_t i = 1; i <= n && !full; ++i) {
            // Starts at the second vertex and ends with the first: for n = 4 the order is 1, 2, 3,
            // 0. Each corner is stored once, and untransformed.
            const Point4 p = vertex(i % n);
            if (!store.Add(p[0], p[1], p[2])) {
                full = true;
                GERROR(512, kMostVertices);
            }
        }
        Point4 p = vertex(0);
        if (transformed) TransformPoint(p);
        a.position = p;
        a.resendPosition = true;
    } else {
        PointOutput(vertex(0), 0);
        // The remainder brings the last step back to vertex 0, which closes the outline: for n = 3
        // the points are 0, then 1, 2, 0.
        for (std::int32_t i = 1; i <= n; ++i) PointOutput(vertex(i % n), 1);
    }
    a.userPosition = {x[0], y[0], z.empty() ? zCurrent : z[0]};
    // Ends the device polygon begun by the same request with the fill number, so all points have
    // to lie between the two.
    if (mode == Mode::kDraw) GEMIT3(8, 11, 0);
    // Clipping may leave fewer than three vertices, and then there is no area to fill.
    if (mode == Mode::kStore && store.Count() >= 3) {
        // Clipped vertices were stored after the modelling transformation, unclipped ones before
        // it. The fillers expect them before it, so only the clipped ones are taken back.
        if (clipped && transformed) StoreToUser();
        if (type == 3)
            HatchPolygon(fill);
        else
            PatternPolygon(fill);
    }
    a.resendPosition = true;
    a.clipping = clipping;
}

void POLY3(std::int32_t n, std::span<const float> x, std::span<const float> y, std::span<const float> z,
           std::int32_t mode) {
    if (!GENTRY(132, 0)) return;
    if (!CheckedArguments(4, n, mode, std::min({x.size(), y.size(), z.size()}))) return;
    PolygonWorker(x, y, z, n, mode);
}

void POLY(std::int32_t n, std::span<const float> x, std::span<const float> y, std::int32_t mode) {
    if (!GENTRY(134, 0)) return;
    // The empty z is left out of the minimum; counting it would make the permitted number of
    // vertices zero.
    if (!CheckedArguments(3, n, mode, std::min(x.size(), y.size()))) return;
    PolygonWorker(x, y, {}, n, mode);
}

}  // namespace kalbro::graphics::kernel
