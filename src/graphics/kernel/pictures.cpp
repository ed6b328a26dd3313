/*
 * Opens and closes numbered pictures and nested names, turning each call into request words for
 * the current device and, when one is kept, its segment storage. A picture start sends the
 * viewport and window, passes the storage place to the driver through the exchange words, then
 * resets attributes and position so that output begins from a known state. Names work as a depth
 * counter shared through the segment state.
 */
#include "graphics/kernel/devices.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/kernel/transformations.h"

namespace kalbro::graphics::kernel {

void BGNPIC(std::int32_t id) {
    if (!GENTRY(60, 2)) return;
    Entry().argument = 1;
    // The upper limit is 2^28 - 1, the largest id that still fits above the four class bits of the
    // word sent by GEMIT1(10, id).
    id = GCHKAR(id, 1, 268435455);
    SegmentState& s = Segments();
    const TransformState& t = Transform();
    RequestArea& a = Requests();
    s.openId = id;
    if (t.viewportAxes > 0) {
        const float v[6] = {t.viewportSize[0],   t.viewportCentre[0], t.viewportSize[1],
                            t.viewportCentre[1], t.viewportSize[2],   t.viewportCentre[2]};
        GEMITN(4, 9, std::span<const float>(v));
    }
    if (t.windowDimension > 0) {
        const float w[6] = {t.windowSize[0],   t.windowCentre[0], t.windowSize[1],
                            t.windowCentre[1], t.windowSize[2],   t.windowCentre[2]};
        GEMITN(4, 11, std::span<const float>(w));
    }
    for (int i = 1; i <= 6; ++i) a.Exchange(i) = 0;
    const std::int32_t kind = CurrentRecord().kind;
    if (CurrentDeviceKeeps()) {
        if (s.storageMode != 1) GERROR(53, id);
        BufferOperation(1);
        a.Exchange(1) = s.currentBuffer;
        a.Exchange(2) = s.openRoom;
        a.Exchange(3) = 0;
        a.Exchange(4) = 1;
        a.Exchange(5) = s.currentBuffer;
        a.Exchange(6) = s.openRecord;
    }
    // Replaces the 1 set for a kept picture, so this must come after that block and before GDVCMD
    // hands the exchange words over.
    if (kind == 2 && s.retain == 1) a.Exchange(4) = 2;
    GDVCMD(6, 66);
    GEMIT1(10, id);
    if (kind == 2 && s.retain == 1) {
        const std::int32_t status = DeviceStatus();
        if (status != 0) GERROR(status, id);
    }
    AttributeState& at = Attributes();
    at.lineWidth = 10;
    at.lastLineCode = 1;
    at.resendPosition = true;
    at.markerSizePending = true;
    at.justifyPending = at.proportionPending = at.fontPending = true;
    s.noPictureReported = 0;
    const DeviceRecord& r = CurrentRecord();
    if ((r.flags & 1) == 0) {
        // A colour index outside 0 to 7 would read past the pen map, so index 1 stands in for it.
        const std::int32_t index = at.colourIndex >= 0 && at.colourIndex <= 7 ? at.colourIndex : 1;
        const std::int32_t pen = r.penMap[static_cast<std::size_t>(index)];
        if (pen != 0) GEMIT3(8, 3, pen);
    }
    at.userPosition = {0.0f, 0.0f, 0.0f};
    at.position = {0.0f, 0.0f, 0.0f, 1.0f};
    // userPosition stays untransformed while position holds the same point after the modelling
    // matrix, so the two differ when a transformation is active.
    if (t.active != 0) TransformPoint(at.position);
}

void ENDPIC() {
    if (!GENTRY(61, 0)) return;
    GENDPC();
}

void RETAIN(std::int32_t mode) {
    if (!GENTRY(166, 3)) return;
    Entry().argument = 1;
    Segments().retain = GCHKAR(mode, 0, 1);
}

void BGNNAM(std::int32_t name) {
    if (!GENTRY(186, 0)) return;
    Entry().argument = 1;
    name = GCHKAR(name, 1, 4095);
    SegmentState& s = Segments();
    // At most ten names may be open; an eleventh is reported and neither counted nor sent, so it
    // has no level for ENDNAM to close.
    if (s.pickDepth >= 10) {
        GERROR(212, name);
        return;
    }
    ++s.pickDepth;
    GEMIT1(3, name);
}

void ENDNAM() {
    if (!GENTRY(187, 0)) return;
    SegmentState& s = Segments();
    if (s.pickDepth == 0) {
        GERROR(161, 0);
        return;
    }
    --s.pickDepth;
    GEMIT1(3, 0);
}

}  // namespace kalbro::graphics::kernel
