// The window, the rotations and the views: each elementary transformation fills the work matrix
// and is folded into the modelling transformation.
#include <cmath>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/kernel/transformations.h"
#include "graphics/kernel/workers.h"

namespace kalbro::graphics::kernel {

namespace {

constexpr float kDegree = 0.017453292f;

float& W(int i, int j) { return Transform().work[static_cast<std::size_t>((j - 1) * 4 + i - 1)]; }

}  // namespace

void WindowWorker(std::int32_t dimension, std::span<const float> limits) {
    TransformState& t = Transform();
    t.windowDimension = dimension;
    Entry().argument = 1;
    for (std::int32_t axis = 0; axis < dimension && 2 * axis + 1 < static_cast<std::int32_t>(limits.size()); ++axis) {
        const float lower = limits[static_cast<std::size_t>(2 * axis)];
        const float upper = limits[static_cast<std::size_t>(2 * axis + 1)];
        const float extent = upper - lower;
        // Written as a negated test so that a NaN extent is refused as well. The dimension and any
        // earlier axes are already stored by then, while the steps after the loop are skipped.
        if (!(extent >= 1.0e-6f)) {
            Entry().argument = 2 * axis + 1;
            GERROR(152, 2 * axis + 1);
            return;
        }
        const auto a = static_cast<std::size_t>(axis);
        t.windowMin[a] = lower;
        t.windowMax[a] = upper;
        t.windowSize[a] = extent;
        t.windowCentre[a] = lower + extent / 2.0f;
    }
    // ViewWorker refuses a view vector no longer than this, so that tolerance follows the window
    // width.
    t.epsilon = 1.0e-6f * t.windowSize[0];
    AttributeState& at = Attributes();
    if (at.sizesSet == 0) {
        at.charWidth = 0.0125f * std::fabs(t.windowSize[0]);
        at.charHeight = 0.025f * std::fabs(t.windowSize[1]);
    }
    if (Segments().openId > 0) {
        // Size and centre go out in pairs per axis; for a two-dimensional window the z pair is
        // whatever was stored before.
        const float w[6] = {t.windowSize[0],   t.windowCentre[0], t.windowSize[1],
                            t.windowCentre[1], t.windowSize[2],   t.windowCentre[2]};
        GEMITN(4, 11, std::span<const float>(w));
    }
}

void WINDW(float xmin, float xmax, float ymin, float ymax) {
    if (!GENTRY(20, -1)) return;
    const float limits[4] = {xmin, xmax, ymin, ymax};
    WindowWorker(2, limits);
}

void WINDW3(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax) {
    if (!GENTRY(21, -1)) return;
    const float limits[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
    WindowWorker(3, limits);
}

void RotationWorker(float radians, std::int32_t axis) {
    Entry().argument = 2;
    axis = GCHKAR(axis, 1, 3);
    GIDMAT(Transform().work);
    const float s = std::sin(radians), c = std::cos(radians);
    // The two axes that turn, in the order that makes the rotation counter-clockwise.
    const int p = axis == 1 ? 2 : axis == 2 ? 3 : 1;
    const int q = axis == 1 ? 3 : axis == 2 ? 1 : 2;
    // For axis 3, p is 1 and q is 2, so 90 degrees takes (1, 0, 0) to (0, 1, 0).
    W(p, p) = c;
    W(p, q) = -s;
    W(q, p) = s;
    W(q, q) = c;
    Concatenate();
}

void ROTAD(float degrees, std::int32_t axis) {
    if (!GENTRY(33, -1)) return;
    RotationWorker(degrees * kDegree, axis);
}

// Builds a rotation whose rows are the view axes: row 3 is the unit vector along (a, b, c), row 1
// has no y component and row 2 is the cross product of rows 3 and 1, which keeps y upward.
void ViewWorker(std::int32_t kind, float a, float b, float c) {
    const float d = std::sqrt(a * a + b * b + c * c);
    if (!(d > Transform().epsilon)) {
        GERROR(113, 0);
        return;
    }
    GIDMAT(Transform().work);
    W(3, 1) = a / d;
    W(3, 2) = b / d;
    W(3, 3) = c / d;
    const float f = std::sqrt(a * a + c * c);
    // When the direction is nearly parallel to y, f is almost zero and cannot serve as a divisor;
    // row 1 then keeps the x axis of the identity.
    if (std::fabs(f / d) >= 1.0e-5f) {
        W(1, 1) = c / f;
        W(1, 2) = 0.0f;
        W(1, 3) = -a / f;
        W(2, 1) = -a * b / (f * d);
        W(2, 2) = f / d;
        W(2, 3) = -b * c / (f * d);
    } else {
        W(2, 1) = 0.0f;
        W(2, 2) = c / d;
        W(2, 3) = -b / d;
    }
    // With these terms w = 1 - z / d in view coordinates: it is 1 in the plane through the origin
    // and 0 at the eye (a, b, c). For PERS(0, 0, 4) a point at z = 2 gets w = 0.5, so the later
    // division doubles its x and y.
    if (kind == 1) {
        const float d2 = d * d;
        W(4, 1) = -a / d2;
        W(4, 2) = -b / d2;
        W(4, 3) = -c / d2;
        W(4, 4) = 1.0f;
    }
    Concatenate();
}

void PERS(float a, float b, float c) {
    if (!GENTRY(37, -1)) return;
    ViewWorker(1, a, b, c);
}

void AXON(float a, float b, float c) {
    if (!GENTRY(38, -1)) return;
    ViewWorker(0, a, b, c);
}

}  // namespace kalbro::graphics::kernel
