/*
 * Opens, selects, clears and releases devices, of which up to four can be open at once. Each open
 * device has an entry with the slot of its driver and a record of its properties. SelectEntry
 * keeps current entry, slot and type in step, and commands go to the current slot, so a routine
 * that works on another device selects it first and afterwards returns to the remembered one. A
 * device number is its type plus 100 times a variant.
 */
#include "graphics/kernel/devices.h"

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {

namespace {

// Starting pens for colour indices 0 to 7. By the table of basic colours they are black, white,
// red, green, blue, orange, magenta and yellow.
constexpr std::array<std::int32_t, 8> kPenMap = {100, 0, 60, 30, 20, 50, 10, 40};

// Takes four bits at shift and adds 2, so bits of 5 give 7. Both extremes, 0 and 15, give 127
// instead.
std::int32_t Limit(std::int32_t flags, int shift) {
    const std::int32_t limit = ((flags >> shift) & 15) + 2;
    return limit == 2 || limit == 17 ? 127 : limit;
}

// Slots count from 1. The -1 for a slot outside the table is also the type that marks no current
// device.
std::int32_t TypeOfSlot(std::int32_t slot) {
    return slot >= 1 && slot <= kSlotCount ? DriverTable()[static_cast<std::size_t>(slot - 1)] : -1;
}

}  // namespace

void SelectEntry(std::int32_t e) {
    DeviceState& d = Devices();
    if (e < 1 || e > 4 || d.entries[static_cast<std::size_t>(e - 1)] == 0) {
        d.currentEntry = 0;
        CurrentSlot() = 0;
        d.currentType = -1;
        return;
    }
    d.currentEntry = e;
    CurrentSlot() = d.entries[static_cast<std::size_t>(e - 1)];
    d.currentType = TypeOfSlot(CurrentSlot());
}

void SelectByNumber(std::int32_t n) {
    DeviceState& d = Devices();
    if (n == -1) {
        SelectEntry(0);
        return;
    }
    if (n == d.currentType && d.currentEntry > 0) return;
    // Only the type matters for the search: 302 is looked up as type 2.
    const std::int32_t t = n % 100;
    std::int32_t found = 0;
    for (std::size_t i = 0; i < d.entries.size(); ++i)
        if (d.entries[i] != 0 && TypeOfSlot(d.entries[i]) == t) found = static_cast<std::int32_t>(i) + 1;
    if (found == 0) {
        GERROR(133, n);
        return;
    }
    // The flush must precede the switch, because commands go to the device that is current.
    if (Segments().openId > 0 && found != d.currentEntry && d.currentEntry > 0) GDVCMD(0, 71);
    SelectEntry(found);
}

// Kind 1 keeps pictures whatever retain says, kind 2 needs retain 1 and a background device, and
// kinds from 3 up need retain 1 only.
bool CurrentDeviceKeeps() {
    const std::int32_t kind = CurrentRecord().kind;
    const std::int32_t retain = Segments().retain;
    if (kind == 1) return true;
    if (kind == 2) return retain == 1 && Devices().background >= 0;
    if (kind >= 3) return retain == 1;
    return false;
}

void GCLEAR(std::int32_t mode) {
    GEMIT3(8, 4, mode);
    const std::int32_t kind = CurrentRecord().kind;
    const bool buffer = Segments().currentBuffer != 0;
    // Kind 1 passes the clear to the buffer even when no buffer is current; the other kinds need
    // one.
    if (kind == 1 || (kind >= 3 && buffer) || (kind == 2 && Devices().background >= 0 && buffer)) BufferOperation(4);
}

void GENDPC() {
    SegmentState& s = Segments();
    // The error has severity 1, so work goes on: each level still open is closed with its own
    // request before the picture ends.
    if (s.pickDepth > 0) {
        const std::int32_t open = s.pickDepth;
        GERROR(161, open);
        for (std::int32_t i = 0; i < open; ++i) GEMIT1(3, 0);
        s.pickDepth = 0;
    }
    GEMIT1(10, 0);
    if (CurrentDeviceKeeps()) {
        Requests().Exchange(1) = 0;
        GDVCMD(1, 69);
        if (s.storageMode == 1) BufferOperation(2);
    }
    s.openId = 0;
    s.openRecord = 0;
    // A value other than 1 lets GENTRY report a missing picture again, so that error can appear
    // once after each picture.
    s.noPictureReported = -1;
    for (int i = 1; i <= 6; ++i) Requests().Exchange(i) = 0;
    GDVCMD(6, 66);
}

// Each axis gives a low and a high limit, kept as size and centre: 2 and 10 become size 8 and
// centre 6.
void GVPSET(std::int32_t axes, std::span<const float> values) {
    TransformState& t = Transform();
    Entry().argument = 1;
    for (std::int32_t i = 0; i < axes && 2 * i + 1 < static_cast<std::int32_t>(values.size()); ++i) {
        const float low = values[static_cast<std::size_t>(2 * i)];
        const float size = values[static_cast<std::size_t>(2 * i + 1)] - low;
        if (size < 1.0e-6f) {
            // The reported value is the place of the low limit in the list, counted from 1: 3 for
            // the second axis.
            GERROR(152, 2 * i + 1);
            return;
        }
        t.viewportSize[static_cast<std::size_t>(i)] = size;
        t.viewportCentre[static_cast<std::size_t>(i)] = low + 0.5f * size;
    }
    t.viewportAxes = axes;
}

void NITDEV(std::int32_t device) {
    if (!GENTRY(1, 3)) return;
    Entry().argument = 1;
    const std::int32_t n = GCHKAR(device, 0, 9999);
    DeviceState& d = Devices();
    RequestArea& a = Requests();
    const std::int32_t remembered = d.currentType;
    const std::int32_t t = n % 100, variant = n / 100;
    const std::int32_t slot = SlotOfType(t);
    // The 133 errors in this routine have severity 3, so GERROR does not return; further down,
    // slot and e are known to be nonzero.
    if (slot == 0) GERROR(133, t);
    std::int32_t e = 0;
    for (std::size_t i = 0; i < d.entries.size(); ++i) {
        // A type can be open only once, since SelectByNumber finds devices by type alone.
        if (d.entries[i] == slot) GERROR(133, t);
        if (e == 0 && d.entries[i] == 0) e = static_cast<std::int32_t>(i) + 1;
    }
    if (e == 0) GERROR(133, t);
    d.entries[static_cast<std::size_t>(e - 1)] = slot;
    d.records[static_cast<std::size_t>(e - 1)] = DeviceRecord{};
    SelectEntry(e);
    std::int32_t announce = 1;
    GDRIVR(announce);
    a.exchange.fill(0);
    // For device 302 in entry 2 this is 3 + 4096 = 4099, and the third word is 2 * 256 + 2 = 514.
    a.Exchange(1) = variant + 4096 * (e - 1);
    a.Exchange(2) = Segments().currentBuffer != 0 ? 1 : 0;
    a.Exchange(3) = t * 256 + 2;
    AttributeState& at = Attributes();
    for (int i = 0; i < 10; ++i) a.Exchange(7 + i) = at.options1[static_cast<std::size_t>(i)];
    GDVCMD(16, 64);
    // The reply arrives in the exchange words and is copied out before later commands reuse them.
    // Type 1 always gets flags 1, and so counts as having a colour table.
    const std::int32_t kind = a.Exchange(4), second = a.Exchange(5), flags = t == 1 ? 1 : a.Exchange(6);
    const std::int32_t status = DeviceStatus();
    if (status != 0) {
        // GERROR will not return from this severity, and CloseDown releases every occupied entry;
        // vacating this one first keeps it from releasing a device that failed to open.
        if (status % 10 >= 3) {
            d.entries[static_cast<std::size_t>(e - 1)] = 0;
            SelectByNumber(remembered);
        }
        GERROR(status, t);
    }
    DeviceRecord& r = d.records[static_cast<std::size_t>(e - 1)];
    r.kind = kind;
    r.second = second;
    r.flags = flags;
    r.patternLimit = Limit(flags, 7);
    r.hatchLimit = Limit(flags, 11);
    r.window = 1;
    r.penMap = kPenMap;
    r.hatchDefined = {};
    r.patternDefined = {};
    // Cleared only after command 64 has run, so that the opening can still use them.
    at.options1 = {};
    at.options2 = {};
    at.deviceTexts = {};
    at.parentWindow = 0;
}

void RLSDEV(std::int32_t device) {
    if (!GENTRY(2, 3)) return;
    Entry().argument = 1;
    const std::int32_t n = GCHKAR(device, 0, 9999);
    DeviceState& d = Devices();
    const std::int32_t remembered = d.currentType;
    SelectByNumber(n);
    if (d.currentEntry <= 0) return;
    GCLEAR(255);
    std::int32_t release = 3;
    GDRIVR(release);
    d.entries[static_cast<std::size_t>(d.currentEntry - 1)] = 0;
    d.records[static_cast<std::size_t>(d.currentEntry - 1)] = DeviceRecord{};
    // The device just released can no longer be selected; trying to would be a fatal error.
    if (n % 100 == remembered || remembered < 0)
        SelectEntry(0);
    else
        SelectByNumber(remembered);
    if (n % 100 == d.background) d.background = -1;
}

void SELDEV(std::int32_t device) {
    if (!GENTRY(3, 3)) return;
    Entry().argument = 1;
    SelectByNumber(GCHKAR(device, 0, 9999));
}

void CLRDEV(std::int32_t device, std::int32_t mode) {
    if (!GENTRY(4, 3)) return;
    Entry().argument = 1;
    const std::int32_t n = GCHKAR(device, 0, 9999);
    Entry().argument = 2;
    const std::int32_t m = GCHKAR(mode, 0, 255);
    const std::int32_t remembered = Devices().currentType;
    SelectByNumber(n % 100);
    GCLEAR(m);
    if (remembered < 0)
        SelectEntry(0);
    else
        SelectByNumber(remembered);
}

void INQDRV(std::int32_t type, std::int32_t& status) {
    if (!GENTRY(5, 3)) return;
    const std::int32_t slot = SlotOfType(type);
    if (slot == 0) {
        status = -2;
        return;
    }
    // The probe borrows only the current slot, while entry and type stay as they were. Without
    // putting the slot back, later requests would reach the probed driver.
    const std::int32_t saved = CurrentSlot();
    CurrentSlot() = slot;
    Requests().Word(1) = 0;
    std::int32_t probe = 2;
    GDRIVR(probe);
    CurrentSlot() = saved;
    // Word 1 was zeroed beforehand, so a driver that leaves it at zero gives status 1.
    status = Requests().Word(1) == 0 ? 1 : -1;
}

void SELDWI(std::int32_t window) {
    if (!GENTRY(403, 2)) return;
    GEMIT3(2, 3, window);
    // The record takes the new window only if the device reports no error, so it keeps the last
    // accepted one.
    const std::int32_t status = DeviceStatus();
    if (status != 0) {
        Entry().argument = 1;
        GERROR(status, window);
        return;
    }
    CurrentRecord().window = window;
}

void UPDAT(std::int32_t mode) {
    if (!GENTRY(15, 1)) return;
    Entry().argument = 1;
    GCHKAR(mode, 0, 1);
    GDVCMD(0, 71);
}

void VPORT(float xlow, float xhigh, float ylow, float yhigh) {
    if (!GENTRY(40, 3)) return;
    const float values[4] = {xlow, xhigh, ylow, yhigh};
    GVPSET(2, values);
}

}  // namespace kalbro::graphics::kernel
