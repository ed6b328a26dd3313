/*
 * Turns line, move and marker calls into device requests. The public routines check their
 * arguments, track the position in user coordinates and hand a homogeneous point to PointOutput,
 * which transforms, clips and sends it. Positions are kept undivided in the attribute state; the
 * resend flag and the last line code there let requests be skipped when the device already has the
 * values.
 */
#include <cmath>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/kernel/transformations.h"
#include "graphics/kernel/workers.h"

namespace kalbro::graphics::kernel {

namespace {

void Divide(Point4& p) { p = DividedPoint(p); }

bool CodeChecked(std::int32_t routine, std::int32_t argument, std::int32_t& code) {
    if (!GENTRY(routine, 0)) return false;
    Entry().argument = argument;
    code = GCHKAR(code, 0, 255);
    return true;
}

}  // namespace

Point4 DividedPoint(Point4 p) {
    // A zero w leaves x, y and z as they are; {2, 4, 6, 2} becomes {1, 2, 3, 1}.
    if (p[3] != 0.0f)
        for (std::size_t i = 0; i < 3; ++i) p[i] /= p[3];
    p[3] = 1.0f;
    return p;
}

void EmitPoint(std::int32_t function, const Point4& p) {
    const float xyz[3] = {p[0], p[1], p[2]};
    GEMITN(5, function, std::span<const float>(xyz));
}

void PointOutput(Point4 p, std::int32_t code) {
    AttributeState& a = Attributes();
    // Read before the transformation, which may change w; a w of 0 marks a displacement, added to
    // the current position below.
    const bool relative = p[3] == 0.0f;
    if (Transform().active != 0) TransformPoint(p);
    if (relative)
        for (std::size_t i = 0; i < 4; ++i) p[i] += a.position[i];
    if (code == 0) {
        a.position = p;
        // A move sends nothing; the next visible line sends its start point first.
        a.resendPosition = true;
        return;
    }
    Point4 start = a.position, end = p;
    std::int32_t clip = 0;
    if (a.clipping != 0) {
        clip = ClipLine(start, end);
        if (clip == 4) {
            a.position = p;
            a.resendPosition = true;
            return;
        }
    }
    Divide(start);
    Divide(end);
    if (a.resendPosition || (clip & 1) != 0) EmitPoint(1, start);
    if (code != a.lastLineCode) {
        GEMIT3(8, 1, code);
        a.lastLineCode = code;
    }
    EmitPoint(3, end);
    a.position = p;
    // The stored position is the unclipped p, so when the end was clipped the next line has to
    // send its own start.
    a.resendPosition = (clip & 2) != 0;
}

void SolidLine() {
    AttributeState& a = Attributes();
    if (a.lastLineCode == 1) return;
    GEMIT3(8, 1, 1);
    a.lastLineCode = 1;
}

void LINE3(float x, float y, float z, std::int32_t code) {
    if (!CodeChecked(104, 4, code)) return;
    Attributes().userPosition = {x, y, z};
    PointOutput({x, y, z, 1.0f}, code);
}

void LINE(float x, float y, std::int32_t code) {
    if (!CodeChecked(106, 3, code)) return;
    AttributeState& a = Attributes();
    // After LINE3 to (1, 2, 5), LINE to (3, 4) keeps z at 5.
    const float z = a.userPosition[2];
    a.userPosition = {x, y, z};
    PointOutput({x, y, z, 1.0f}, code);
}

void LINER(float dx, float dy, std::int32_t code) {
    if (!CodeChecked(107, 3, code)) return;
    AttributeState& a = Attributes();
    a.userPosition[0] += dx;
    a.userPosition[1] += dy;
    PointOutput({dx, dy, 0.0f, 0.0f}, code);
}

void MARKER(std::int32_t type) {
    if (!GENTRY(146, 0)) return;
    Entry().argument = 1;
    type = GCHKAR(type, 0, 255);
    AttributeState& a = Attributes();
    const TransformState& t = Transform();
    Point4 p = a.position;
    if (a.clipping != 0 && ((t.windowDimension == 3 && p[3] < 1.0e-6f) || p[3] == 0.0f)) return;
    Divide(p);
    if (a.clipping != 0 && Outcode(p) != 0) return;
    // Comes after the clipping tests, so a dropped marker leaves the new size pending for the next
    // one.
    if (a.markerSizePending) {
        const float size[1] = {a.markerSize};
        GEMITN(4, 6, std::span<const float>(size));
        a.markerSizePending = false;
    }
    if (a.resendPosition) {
        EmitPoint(1, p);
        a.resendPosition = false;
    }
    GEMIT3(8, 0, type);
}

}  // namespace kalbro::graphics::kernel
