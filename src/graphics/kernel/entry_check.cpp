/*
 * Guards the way into the package and shuts it down. GENTRY initialises the package on the first
 * call, notes the routine for later error reports and tests the state the routine asks for,
 * closing an open picture where that is required. CloseDown releases the devices and clears
 * initialised, so a later call starts afresh.
 */
#include <algorithm>

#include "graphics/kernel/devices.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/request_dispatch.h"

namespace kalbro::graphics::kernel {

namespace {

void FirstCallInitialisation() {
    ResetPackageState();
    Requests() = RequestArea{};
    ForgetBuffers();
    GDRTAB();
    // GENTRY counts after this, so the first call has number 1.
    Entry().callCounter = 0;
}

// A device routine without a current device: error 004 once, then skipped silently.
bool NoCurrentDevice() {
    DeviceState& d = Devices();
    if (d.currentEntry == 0) {
        d.currentEntry = -1;
        GERROR(43, 0);
    }
    return false;
}

void ClosePictureFirst() {
    SegmentState& s = Segments();
    if (s.openId <= 0) return;
    // Code 72 has severity 2, so GERROR returns and the picture is ended before the routine goes
    // on.
    GERROR(72, s.openId);
    GENDPC();
}

}  // namespace

bool GENTRY(std::int32_t routine, std::int32_t requiredState) {
    EntryState& e = Entry();
    if (e.initialised == 0) {
        e.initialised = 1;
        FirstCallInitialisation();
    }
    ++e.callCounter;
    e.routine = routine;
    e.argument = 0;
    e.lastError = 0;
    SegmentState& s = Segments();
    switch (requiredState) {
        case 0:
            if (s.openId > 0) return true;
            if (s.noPictureReported != 1) {
                s.noPictureReported = 1;
                GERROR(82, 0);
            }
            return false;
        case 1:
            return Devices().currentEntry > 0 ? true : NoCurrentDevice();
        case 2:
            if (Devices().currentEntry <= 0) return NoCurrentDevice();
            ClosePictureFirst();
            return true;
        case 3:
            ClosePictureFirst();
            return true;
        default:
            return true;
    }
}

std::int32_t GCHKAR(std::int32_t value, std::int32_t low, std::int32_t high) {
    const std::int32_t copy = value;
    // Code 113 has severity 3 and stops the program, so a value that is returned lies within the
    // range. With low above high, no value passes.
    if (copy < low || copy > high) GERROR(113, copy);
    return copy;
}

void ZOPL() {
    Entry() = EntryState{};
    GENTRY(17, -1);
}

void CloseDown() {
    EntryState& e = Entry();
    if (e.initialised == 0) return;
    SegmentState& s = Segments();
    DeviceState& d = Devices();
    RequestArea& a = Requests();
    // Sends the same end request 10 as GENDPC, but puts the word straight into the request area;
    // GENDPC could raise a further error on the way.
    if (s.openId > 0 && d.currentEntry > 0) {
        a.status = 0;
        a.count = 1;
        a.Word(1) = ValueWord(10, 0);
        std::int32_t f = 2;
        GDRIVR(f);
    }
    s.openId = 0;
    for (std::int32_t& slot : d.entries) {
        if (slot == 0) continue;
        // GDRIVR acts on the current slot, so each device must be made current before its release.
        CurrentSlot() = slot;
        std::int32_t f = 3;
        GDRIVR(f);
        slot = 0;
    }
    d.currentEntry = 0;
    d.currentType = -1;
    CurrentSlot() = 0;
    ForgetBuffers();
    e.initialised = 0;
}

}  // namespace kalbro::graphics::kernel
