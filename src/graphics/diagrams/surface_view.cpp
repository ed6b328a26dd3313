// The surface level's state and entry, the gridding of scattered and irregular data, and the view.
#include <algorithm>
#include <cmath>

#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/routines.h"
#include "graphics/kernel/transformations.h"

namespace kalbro::graphics::diagrams {

namespace {

// The state is built on first use, and every caller shares this one instance.
SurfaceState& Store() {
    static SurfaceState state;
    return state;
}

// Bad grid arguments: the error, and a matrix of undefined values.
void RefuseGrid(std::span<float> matrix, std::int32_t nx, std::int32_t ny, std::int32_t argument, std::int32_t value) {
    // The fill is limited to the smaller of the requested cells and the matrix, and a size of zero
    // or less fills nothing. The caller still has to call GLVEXI.
    GLVARG(argument);
    RaiseError(112, value);
    const std::size_t cells = nx > 0 && ny > 0 ? static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) : 0;
    std::fill_n(matrix.begin(), std::min(cells, matrix.size()), Diagram().undefined);
}

// Equal neighbours and NaN fail as well. IRRMAT relies on this, since it divides by the
// differences between neighbours. The caller checks n against the length first.
bool Increasing(std::span<const float> v, std::int32_t n) {
    for (std::int32_t i = 1; i < n; ++i)
        if (!(v[static_cast<std::size_t>(i)] > v[static_cast<std::size_t>(i - 1)])) return false;
    return true;
}

// Both factors are widened before the product, so it cannot overflow 32 bits; a negative size
// would turn into a huge count.
std::size_t Cells(std::int32_t nx, std::int32_t ny) {
    return static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
}

}  // namespace

SurfaceState& Surface() { return Store(); }
// This also clears the initialised flag, so the next GSFENT sets the level up again.
void ResetSurfaceLevel() { Store() = SurfaceState{}; }

// Sets up the level on the first call, then records the routine on the stack shared with the
// kernel. Each routine that enters here leaves through GLVEXI on every return path.
void GSFENT(std::int32_t routine) {
    SurfaceState& s = Store();
    if (!s.initialised) {
        if (!Diagram().initialised) GLVINI();
        const DiagramState defaults;
        Diagram().undefined = defaults.undefined;
        // Settings written to the state before the first entry are lost here.
        s = SurfaceState{};
        s.initialised = true;
    }
    kernel::EntryState& e = kernel::Entry();
    ++e.callCounter;
    e.argument = 0;
    kernel::LevelStack& l = e.levels;
    if (l.depth >= 5) {
        // The stack keeps at most five entries.
        e.routine = routine;
        kernel::GERROR(163, l.depth);
        return;
    }
    // A negative depth would index before the array.
    if (l.depth < 0) l.depth = 0;
    // Only the outermost routine records its call number, so VUANG called from VUAND leaves it
    // unchanged.
    if (l.depth == 0) l.outermostCall = e.callCounter;
    l.routines[static_cast<std::size_t>(l.depth)] = routine;
    ++l.depth;
    e.routine = routine;
}

// Each point adds its height to the nodes around it, weighted by inverse distance. The matrix
// collects the weighted heights and work the weights, and the quotient is formed at the end.
void PTSMAT(std::span<const float> x, std::span<const float> y, std::span<const float> z, std::int32_t n,
            std::span<float> matrix, std::int32_t nx, std::int32_t ny, std::span<float> work, float xmin, float xmax,
            float ymin, float ymax) {
    GSFENT(kPTSMAT);
    const SurfaceState& s = Store();
    const float undefined = Diagram().undefined;
    if (nx < 2 || ny < 2 || Cells(nx, ny) > matrix.size() || Cells(nx, ny) > work.size()) {
        RefuseGrid(matrix, nx, ny, nx < 2 || Cells(nx, ny) > matrix.size() ? 6 : 7, nx < 2 ? nx : ny);
        GLVEXI();
        return;
    }
    if (!(xmax > xmin) || !(ymax > ymin)) {
        RefuseGrid(matrix, nx, ny, !(xmax > xmin) ? 10 : 12, 0);
        GLVEXI();
        return;
    }
    // The count is cut to the shortest of the three inputs, so no index runs past its span.
    n = std::min<std::int32_t>(n, static_cast<std::int32_t>(std::min({x.size(), y.size(), z.size()})));
    const float dx = (xmax - xmin) / static_cast<float>(nx - 1), dy = (ymax - ymin) / static_cast<float>(ny - 1);
    const std::size_t cells = Cells(nx, ny);
    std::fill_n(matrix.begin(), cells, 0.0f);
    std::fill_n(work.begin(), cells, 0.0f);
    for (std::int32_t k = 0; k < n; ++k) {
        const float xk = x[static_cast<std::size_t>(k)], yk = y[static_cast<std::size_t>(k)],
                    zk = z[static_cast<std::size_t>(k)];
        if (zk >= undefined) continue;
        // The limit keeps the conversion to an integer in range for points far outside the area;
        // NaN passes through it and is dropped by the next test.
        const float cxf = std::clamp(std::trunc((xk - xmin) / dx), -1.0e6f, 1.0e6f);
        const float cyf = std::clamp(std::trunc((yk - ymin) / dy), -1.0e6f, 1.0e6f);
        if (!std::isfinite(cxf) || !std::isfinite(cyf)) continue;
        const std::int32_t cx = static_cast<std::int32_t>(cxf), cy = static_cast<std::int32_t>(cyf);
        // The window reaches radii nodes to each side of the point's cell. With radius 2 and cx =
        // 4 the cell lies between nodes 5 and 6, and nodes 4 to 7 are touched. Points somewhat
        // outside the area still reach the edge nodes.
        const std::int32_t i0 = std::max(cx - s.radii[0] + 2, 1), i1 = std::min(cx + 1 + s.radii[0], nx);
        const std::int32_t j0 = std::max(cy - s.radii[1] + 2, 1), j1 = std::min(cy + 1 + s.radii[1], ny);
        for (std::int32_t j = j0; j <= j1; ++j) {
            for (std::int32_t i = i0; i <= i1; ++i) {
                // Distances are measured in grid steps, so differing units of x and y do not
                // distort the weights.
                const float ex = (xmin + static_cast<float>(i - 1) * dx - xk) / dx;
                const float ey = (ymin + static_cast<float>(j - 1) * dy - yk) / dy;
                const float d = std::sqrt(ex * ex + ey * ey);
                // A point practically on a node gets a fixed large weight, which avoids a division
                // by zero and lets it dominate. With exponent 2, heights 10 at distance 1 and 20
                // at distance 2 weigh 1 and 0.25, giving 15 / 1.25 = 12.
                const float w = d < 0.005f ? 1.0e6f : 1.0f / std::pow(d, s.exponent);
                const std::size_t at =
                    static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i - 1);
                work[at] += w;
                matrix[at] += w * zk;
            }
        }
    }
    // A weight sum of zero means that no point reached the node.
    for (std::size_t at = 0; at < cells; ++at) matrix[at] = work[at] == 0.0f ? undefined : matrix[at] / work[at];
    GLVEXI();
}

// The input interval of every target column and row is tabulated first, and then each target node
// is interpolated bilinearly between the four input nodes around its interval.
void IRRMAT(std::span<const float> x, std::int32_t nxi, std::span<const float> y, std::int32_t nyi,
            std::span<const float> input, std::span<float> matrix, std::int32_t nx, std::int32_t ny,
            std::span<std::int32_t> intervals, float xmin, float xmax, float ymin, float ymax) {
    GSFENT(kIRRMAT);
    bool bad = true;
    std::int32_t argument = 0, value = 0;
    // The order of the tests matters: the lengths are checked before Increasing reads the vectors,
    // and the sizes before their products are formed.
    if (nxi < 2 || static_cast<std::size_t>(nxi) > x.size() || !Increasing(x, nxi))
        argument = 2, value = nxi;
    else if (nyi < 2 || static_cast<std::size_t>(nyi) > y.size() || !Increasing(y, nyi))
        argument = 4, value = nyi;
    else if (Cells(nxi, nyi) > input.size())
        argument = 5, value = nxi;
    else if (nx < 2 || ny < 2 || Cells(nx, ny) > matrix.size())
        argument = nx < 2 ? 7 : 8, value = nx < 2 ? nx : ny;
    else if (static_cast<std::size_t>(nx + ny) > intervals.size())
        argument = 9, value = nx + ny;
    else if (!(xmax > xmin) || !(ymax > ymin))
        argument = !(xmax > xmin) ? 11 : 13, value = 0;
    else
        bad = false;
    if (bad) {
        RefuseGrid(matrix, nx, ny, argument, value);
        GLVEXI();
        return;
    }
    const float dx = (xmax - xmin) / static_cast<float>(nx - 1), dy = (ymax - ymin) / static_cast<float>(ny - 1);
    // The input interval of each target, by one forward scan.
    auto table = [&](std::span<const float> v, std::int32_t ni, std::int32_t n, float low, float step,
                     std::size_t offset) {
        intervals[offset] = 1;
        std::int32_t i = 1;
        for (std::int32_t k = 2; k <= n - 1; ++k) {
            // The targets rise, so i never has to go back. A target equal to an input coordinate
            // takes the interval to its right: for inputs 0, 1, 4 and target 1, i becomes 2.
            const float target = low + static_cast<float>(k - 1) * step;
            while (i < ni - 1 && !(v[static_cast<std::size_t>(i)] > target)) ++i;
            intervals[offset + static_cast<std::size_t>(k - 1)] = i;
        }
        intervals[offset + static_cast<std::size_t>(n - 1)] = ni - 1;
    };
    // The x intervals fill the first nx entries and the y intervals the ny entries after them.
    table(x, nxi, nx, xmin, dx, 0);
    table(y, nyi, ny, ymin, dy, static_cast<std::size_t>(nx));
    auto zi = [&](std::int32_t i, std::int32_t j) {
        return input[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nxi) + static_cast<std::size_t>(i - 1)];
    };
    for (std::int32_t l = 1; l <= ny; ++l) {
        const float yt = ymin + static_cast<float>(l - 1) * dy;
        const std::int32_t j = intervals[static_cast<std::size_t>(nx + l - 1)];
        const float yj = y[static_cast<std::size_t>(j - 1)], yj1 = y[static_cast<std::size_t>(j)];
        const float ty = (yt - yj) / (yj1 - yj);
        for (std::int32_t k = 1; k <= nx; ++k) {
            const float xt = xmin + static_cast<float>(k - 1) * dx;
            const std::int32_t i = intervals[static_cast<std::size_t>(k - 1)];
            const float xi = x[static_cast<std::size_t>(i - 1)], xi1 = x[static_cast<std::size_t>(i)];
            const float tx = (xt - xi) / (xi1 - xi);
            // First along y on both sides of the interval, then along x: a goes from 0 to 4 and b
            // from 2 to 6 at ty = 0.25, giving 1 and 3, and tx = 0.5 yields 2.
            const float a = zi(i, j) + (zi(i, j + 1) - zi(i, j)) * ty;
            const float b = zi(i + 1, j) + (zi(i + 1, j + 1) - zi(i + 1, j)) * ty;
            matrix[static_cast<std::size_t>(l - 1) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(k - 1)] =
                a + (b - a) * tx;
        }
    }
    GLVEXI();
}

// Converts degrees to radians for VUANG. A negative p is reported and continues as 0, which
// selects the parallel view.
void VUAND(float azimuth, float elevation, float p) {
    GSFENT(kVUAND);
    if (p < 0.0f) {
        GLVARG(-1);
        RaiseError(112, 0);
        p = 0.0f;
    }
    VUANG(azimuth * 0.017453292f, elevation * 0.017453292f, p);
    GLVEXI();
}

void VUANG(float azimuth, float elevation, float p) {
    GSFENT(kVUANG);
    SurfaceState& s = Store();
    // For p = 0 the small divisor only avoids a division by zero; the view kind then becomes
    // parallel.
    const float d = p == 0.0f ? 0.001f : p;
    const float sa = std::sin(azimuth), ca = std::cos(azimuth), se = std::sin(elevation), ce = std::cos(elevation);
    s.viewing = {sa * ce / d, se / d, ca * ce / d};
    s.viewKind = p != 0.0f ? 3 : 4;
    // The view is only marked stale here; GSFVEW builds it when it is next needed.
    s.viewValid = false;
    GLVEXI();
}

void VUSCA(float factor, std::int32_t axis) {
    GSFENT(kVUSCA);
    axis = CheckArgument(axis, 1, 3, 2);
    SurfaceState& s = Store();
    // The factor takes effect in GSFVEW, which uses 1 for axes without a given factor.
    s.scales[static_cast<std::size_t>(axis - 1)] = factor;
    s.scaleGiven[static_cast<std::size_t>(axis - 1)] = true;
    s.viewValid = false;
    GLVEXI();
}

void GSFVEW() {
    SurfaceState& s = Store();
    const DiagramState& d = Diagram();
    const float sx = s.scaleGiven[0] ? s.scales[0] : 1.0f, sy = s.scaleGiven[1] ? s.scales[1] : 1.0f,
                sz = s.scaleGiven[2] ? s.scales[2] : 1.0f;
    if (s.viewKind == 0) {
        s.viewKind = 2;
        s.viewing = {1.0f, -1.0f, 1.0f};
    }
    std::array<float, 3> v = s.viewing;
    // The default direction is given along the data axes and is turned here into the order of the
    // projection, where z points up and y away: (1, -1, 1) becomes (1, 1, 1) at unit scales.
    // Directions from VUANG are already in that order.
    if (s.viewKind == 2) v = {s.viewing[0] * sx, s.viewing[2] * sz, -s.viewing[1] * sy};
    const float cx = (d.start[0] + d.end[0]) / 2.0f, cy = (d.start[1] + d.end[1]) / 2.0f,
                cz = (d.start[2] + d.end[2]) / 2.0f;
    kernel::BGNTRN();
    kernel::MODTRN(0);
    kernel::IDEN();
    if (s.viewKind == 3)
        kernel::PERS(v[0], v[1], v[2]);
    else
        kernel::AXON(v[0], v[1], v[2]);
    // The last call acts on the data first: scale, turn z upwards, move the box centre to the
    // origin, project. The shift therefore uses scaled centres in turned order, (x, z, -y).
    kernel::XLAT3(-cx * sx, -cz * sz, cy * sy);
    kernel::ROTAD(-90.0f, 1);
    kernel::SCAL(sx, 1);
    kernel::SCAL(sy, 2);
    kernel::SCAL(sz, 3);
    s.parallel = s.viewKind != 3;
    kernel::Matrix m{};
    kernel::SAVTRN(m);
    // The inversion overwrites its argument, and m itself is still needed for the box corners and
    // the final view.
    kernel::Matrix inverse = m;
    std::int32_t status = 0;
    kernel::GINVMT(inverse, status);
    if (status != 0) {
        RaiseError(754, 0);
    } else {
        // The direction towards the viewer, taken back into data coordinates, gives the eye as a
        // homogeneous point.
        const kernel::Point4 toward{0.0f, 0.0f, 1.0f, 0.0f};
        kernel::Point4 e{};
        kernel::GTRPNT(toward, inverse, e);
        // Scaling all four components alike leaves the eye's position unchanged. In parallel view
        // e[3] is 0 and the direction stays as it is; in perspective e[3] = 0.25 gives f = 0.8 and
        // w = 0.2.
        const float f = 1.0f / (e[3] + 1.0f);
        s.eye = {e[3] * f, e[0] * f, e[1] * f, e[2] * f};
    }
    std::array<float, 3> low{1.0e30f, 1.0e30f, 1.0e30f}, high{-1.0e30f, -1.0e30f, -1.0e30f};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose start or end per axis: corner 5 is the end of x, the
        // start of y and the end of z.
        const kernel::Point4 p{corner & 1 ? d.end[0] : d.start[0], corner & 2 ? d.end[1] : d.start[1],
                               corner & 4 ? d.end[2] : d.start[2], 1.0f};
        kernel::Point4 r{};
        kernel::GTRPNT(p, m, r);
        for (std::size_t a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], r[a] / r[3]);
            high[a] = std::max(high[a], r[a] / r[3]);
        }
    }
    const float zBox = d.pageHigh[2] - d.pageLow[2];
    // The tightest of the three directions sets the scale: extents 1.4, 0.7 and 2 with a zBox of 1
    // allow 0.5, 1 and 0.5, so 0.5 is used.
    const float scale = std::min(
        {(0.85f - 0.15f) / (high[0] - low[0]), (0.85f - 0.15f) / (high[1] - low[1]), zBox / (high[2] - low[2])});
    kernel::IDEN();
    kernel::MODTRN(0);
    kernel::XLAT3(0.5f, 0.5f, 0.5f);
    kernel::SCAL(scale, 0);
    kernel::XLAT3(-(low[0] + high[0]) / 2.0f, -(low[1] + high[1]) / 2.0f, -(low[2] + high[2]) / 2.0f);
    kernel::COMP(m);
    kernel::SAVTRN(s.transformation);
    s.fitScale = scale;
    kernel::ENDTRN();
    s.viewValid = true;
    // Visibility data of an earlier surface does not fit the new eye, so PLOMA3 has to draw again
    // before a surface counts as present.
    s.surfacePresent = false;
}

void M3TRN() {
    GSFENT(kM3TRN);
    // The view is rebuilt only when a viewing or scale change has made it stale or none exists
    // yet.
    if (!Store().viewValid) GSFVEW();
    kernel::COMP(Store().transformation);
    GLVEXI();
}

}  // namespace kalbro::graphics::diagrams
