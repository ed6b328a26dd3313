/*
 * Sets, saves and applies the current user transformation. Each public routine first asks GENTRY
 * for admission and returns at once when refused, leaving its outputs unwritten. XLAT3, SCAL and
 * COMP fill the work matrix and hand it to Concatenate, while TRAN and IDEN write m directly; the
 * active flag then tells later calls whether m has to be multiplied at all. BGNTRN and ENDTRN
 * bracket changes by stacking m, the flag and the mode, and the conversions link user, window and
 * normalised coordinates.
 */
#include "graphics/kernel/transformations.h"

#include <algorithm>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {

namespace {

void Divided(const Point4& p, float& x, float& y, float& z) {
    x = p[0] / p[3];
    y = p[1] / p[3];
    z = p[2] / p[3];
}

}  // namespace

void MODTRN(std::int32_t mode) {
    if (!GENTRY(23, -1)) return;
    Entry().argument = 1;
    Transform().mode = GCHKAR(mode, 0, 1);
}

void TRAN(std::span<const float, 16> matrix) {
    if (!GENTRY(24, -1)) return;
    TransformState& t = Transform();
    std::copy(matrix.begin(), matrix.end(), t.m.begin());
    t.active = -1;
}

void COMP(std::span<const float, 16> matrix) {
    if (!GENTRY(25, -1)) return;
    std::copy(matrix.begin(), matrix.end(), Transform().work.begin());
    Concatenate();
}

void IDEN() {
    if (!GENTRY(26, -1)) return;
    TransformState& t = Transform();
    GIDMAT(t.m);
    t.active = 0;
}

void XLAT3(float dx, float dy, float dz) {
    if (!GENTRY(28, -1)) return;
    TransformState& t = Transform();
    GIDMAT(t.work);
    t.work[12] = dx;
    t.work[13] = dy;
    t.work[14] = dz;
    Concatenate();
}

void SCAL(float factor, std::int32_t axis) {
    if (!GENTRY(30, -1)) return;
    Entry().argument = 2;
    axis = GCHKAR(axis, 0, 3);
    TransformState& t = Transform();
    GIDMAT(t.work);
    // Steps of 5 walk the diagonal at 0, 5 and 10; entry 15 stays 1 so that w is unchanged. Axis 0
    // scales all three.
    for (int i = 1; i <= 3; ++i)
        if (axis == 0 || axis == i) t.work[static_cast<std::size_t>((i - 1) * 5)] = factor;
    Concatenate();
}

void SAVTRN(std::span<float, 16> matrix) {
    if (!GENTRY(34, -1)) return;
    std::copy(Transform().m.begin(), Transform().m.end(), matrix.begin());
}

void BGNTRN() {
    if (!GENTRY(35, -1)) return;
    TransformState& t = Transform();
    if (t.depth >= 10) {
        GERROR(162, t.depth);
        return;
    }
    if (t.depth == 0) t.packedModes = 0;
    t.stack[static_cast<std::size_t>(t.depth)] = t.m;
    t.stackActive[static_cast<std::size_t>(t.depth)] = t.active;
    // The modes form a stack of bits, newest lowest: saving mode 1 and then 0 gives binary 10, and
    // ENDTRN takes back 0 first, then 1.
    t.packedModes = (t.packedModes << 1) | (t.mode & 1);
    ++t.depth;
}

void ENDTRN() {
    if (!GENTRY(36, -1)) return;
    TransformState& t = Transform();
    if (t.depth == 0) {
        GERROR(162, t.depth);
        return;
    }
    --t.depth;
    t.m = t.stack[static_cast<std::size_t>(t.depth)];
    t.active = t.stackActive[static_cast<std::size_t>(t.depth)];
    t.mode = t.packedModes & 1;
    t.packedModes >>= 1;
}

void NDCWIN(float x, float y, float z, float& wx, float& wy, float& wz) {
    if (!GENTRY(247, -1)) return;
    const TransformState& t = Transform();
    const float in[3] = {x, y, z};
    float out[3];
    // The inverse of WINNDC, without clamping: for a viewport centred at 0.5 with size 0.5 and a
    // window from 0 to 100, 0.375 gives (0.375 - 0.5 + 0.25) * 100 / 0.5 = 25.
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = (in[i] - t.viewportCentre[i] + 0.5f * t.viewportSize[i]) * t.windowSize[i] / t.viewportSize[i] +
                 t.windowMin[i];
    wx = out[0];
    wy = out[1];
    wz = out[2];
}

void WINNDC(float x, float y, float z, float& nx, float& ny, float& nz) {
    if (!GENTRY(248, -1)) return;
    const TransformState& t = Transform();
    const float in[3] = {x, y, z};
    float out[3];
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = ((in[i] - t.windowMin[i]) / t.windowSize[i] - 0.5f) * t.viewportSize[i] + t.viewportCentre[i];
    nx = out[0];
    ny = out[1];
    nz = out[2];
}

void WINUSR(std::int32_t mode, float x, float y, float z, float& ux, float& uy, float& uz) {
    if (!GENTRY(249, -1)) return;
    Entry().argument = 1;
    mode = GCHKAR(mode, 0, 1);
    TransformState& t = Transform();
    // Mode 0 reuses the kept inverse, and no routine here drops it when m changes, so a caller
    // that has altered the transformation passes 1 to invert the current matrix.
    if (mode == 1 || !t.inverseKept) {
        Matrix copy = t.m;
        std::int32_t status = 0;
        GINVMT(copy, status);
        if (status != 0) GERROR(503, status);
        t.inverse = copy;
        t.inverseKept = true;
    }
    const Point4 p{x, y, z, 1.0f};
    Point4 r{};
    GTRPNT(p, t.inverse, r);
    Divided(r, ux, uy, uz);
}

void USRWIN(float x, float y, float z, float& wx, float& wy, float& wz) {
    if (!GENTRY(250, -1)) return;
    Point4 p{x, y, z, 1.0f};
    if (Transform().active != 0) TransformPoint(p);
    Divided(p, wx, wy, wz);
}

}  // namespace kalbro::graphics::kernel
