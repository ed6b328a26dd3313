/*
 * Packs requests into one shared area and routes them to segment storage, the current device's
 * driver, or both. The GEMIT variants fill the words and end in GEMIT, which stores before it
 * sends; device commands go through GDVCMD instead. Both reach GDRIVR, which finds the driver from
 * the current slot and leaves device types without one to GNODRV. Results come back in the same
 * area, as a status or in the exchange words, so they must be read before the next request.
 */
#include "graphics/kernel/request_dispatch.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_buffer.h"

namespace kalbro::graphics::kernel {

namespace {

// The place in this table, counted from 1, is the slot number: type 94 is in slot 8. Changing the
// order renumbers the slots.
constexpr std::array<std::int32_t, kSlotCount> kSlotTypes = {
    0,  1,  2,  3,  4,  5,  6,  94, 8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21,
    22, 95, 33, 40, 41, 51, 52, 53, 54, 55, 57, 58, 59, 61, 62, 63, 64, 65, 66, 67, 68,
    69, 80, 81, 82, 83, 84, 85, 86, 87, 70, 88, 71, 89, 35, 72, 90, 74, 92, 91, 93};

// GDRIVR looks for a driver entry for these types alone; all others are answered by GNODRV.
constexpr std::array<std::int32_t, 15> kWithDriver = {0, 1, 4, 6, 8, 9, 13, 18, 35, 72, 80, 83, 90, 93, 95};

struct Code {
    std::int32_t type;
    std::string_view code;
};
// The codes serve the message about a missing driver. Several types share one, such as 20 and 21,
// so a code does not identify a type. The types in kWithDriver are not listed, and DeviceCode
// returns an empty view for them.
constexpr std::array<Code, 47> kCodes = {{
    {2, "SNAP"},  {3, "META"},  {5, "HP20"},  {10, "TX63"}, {11, "HP21"}, {12, "TX62"}, {14, "KING"}, {15, "VERS"},
    {16, "PRIN"}, {19, "CC81"}, {20, "TX14"}, {21, "TX14"}, {22, "TX44"}, {33, "APOL"}, {40, "C600"}, {41, "ALTK"},
    {51, "HP48"}, {52, "RAMT"}, {53, "TX27"}, {54, "TX25"}, {55, "TD22"}, {57, "REGI"}, {58, "TX42"}, {59, "TX43"},
    {61, "IRGW"}, {62, "TX05"}, {63, "TDGO"}, {64, "REGI"}, {65, "WW32"}, {66, "WW32"}, {67, "TX29"}, {68, "TPAZ"},
    {69, "WWGM"}, {70, "TPAZ"}, {71, "RUBY"}, {74, "REGI"}, {81, "CPCI"}, {82, "CNA2"}, {84, "TA10"}, {85, "VCOL"},
    {86, "CC81"}, {87, "LASR"}, {88, "CCOL"}, {89, "TX45"}, {91, "NDLA"}, {92, "GTEC"}, {94, "ZOPM"},
}};

// The type-0 entry until a driver is installed for it: ignores every call.
void IgnoreEverything(std::int32_t&) {}

bool HasDriver(std::int32_t type) {
    return std::find(kWithDriver.begin(), kWithDriver.end(), type) != kWithDriver.end();
}

// Reports a missing device once: the first call finds entry 0, raises the error and sets -1, and
// later calls return true silently.
bool NoDeviceCurrent() {
    DeviceState& d = Devices();
    if (d.currentEntry > 0) return false;
    if (d.currentEntry == 0) {
        d.currentEntry = -1;
        GERROR(43, 0);
    }
    return true;
}

void SendToDriver() {
    std::int32_t f = 2;
    GDRIVR(f);
}

}  // namespace

RequestArea& Requests() {
    static RequestArea area;
    return area;
}

std::span<const std::int32_t, kSlotCount> DriverTable() { return kSlotTypes; }

std::int32_t SlotOfType(std::int32_t type) {
    for (std::size_t i = 0; i < kSlotTypes.size(); ++i)
        if (kSlotTypes[i] == type) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

std::string_view DeviceCode(std::int32_t type) {
    for (const Code& c : kCodes)
        if (c.type == type) return c.code;
    return {};
}

std::span<const std::int32_t> TypesWithDriver() { return kWithDriver; }

std::int32_t& CurrentSlot() {
    static std::int32_t slot = 0;
    return slot;
}

// Gives -1 when no valid slot is current, whereas GDRIVR treats that case as type 0.
std::int32_t CurrentDriverType() {
    const std::int32_t s = CurrentSlot();
    return s >= 1 && s <= kSlotCount ? kSlotTypes[static_cast<std::size_t>(s - 1)] : -1;
}

// Packs class, function and parameter from bits 0, 4 and 8. Class and function must stay within 0
// to 15 or they spill into the next field. Unsigned arithmetic lets a large parameter wrap instead
// of overflowing.
std::int32_t RequestWord(std::int32_t cls, std::int32_t function, std::int32_t parameter) {
    const std::uint32_t w = static_cast<std::uint32_t>(cls) + 16u * static_cast<std::uint32_t>(function) +
                            256u * static_cast<std::uint32_t>(parameter);
    return static_cast<std::int32_t>(w);
}

// Has no function field, so the value gets 28 bits from bit 4 up: class 3 with value 5 gives 83. A
// large value may make the word negative.
std::int32_t ValueWord(std::int32_t cls, std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(cls) + 16u * static_cast<std::uint32_t>(value));
}

void GEMIT1(std::int32_t cls, std::int32_t value) {
    RequestArea& a = Requests();
    a.Word(1) = ValueWord(cls, value);
    a.count = 1;
    GEMIT();
}

void GEMIT3(std::int32_t cls, std::int32_t function, std::int32_t parameter) {
    RequestArea& a = Requests();
    a.Word(1) = RequestWord(cls, function, parameter);
    a.count = 1;
    GEMIT();
}

// Sends at most 119 values behind the request word and drops the rest. For class 5 the parameter
// stays 0, so the length is found in a.count alone.
void GEMITN(std::int32_t cls, std::int32_t function, std::span<const std::int32_t> values) {
    RequestArea& a = Requests();
    const std::size_t n = std::min<std::size_t>(values.size(), 119);
    std::copy_n(values.begin(), n, a.words.begin() + 1);
    const std::int32_t count = static_cast<std::int32_t>(n);
    a.Word(1) = RequestWord(cls, function, cls == 5 ? 0 : count);
    a.count = count + 1;
    GEMIT();
}

void GEMITN(std::int32_t cls, std::int32_t function, std::span<const float> values) {
    std::array<std::int32_t, 119> words{};
    const std::size_t n = std::min<std::size_t>(values.size(), words.size());
    // Keeps the bit pattern of each float; converting to an integer would lose the fraction.
    for (std::size_t i = 0; i < n; ++i) words[i] = std::bit_cast<std::int32_t>(values[i]);
    GEMITN(cls, function, std::span<const std::int32_t>(words.data(), n));
}

// Expects the words and the count to be in place. With no current device the request is dropped.
void GEMIT() {
    RequestArea& a = Requests();
    SegmentState& s = Segments();
    if (NoDeviceCurrent()) return;
    a.status = 0;
    if (s.storeOnly || s.storeAndSend) {
        std::int32_t f = 2;
        GPCSTO(f);
        // A request is passed to the driver only after it was stored without error, so a failed
        // store is not drawn.
        if (a.status == 0) {
            if (s.storeAndSend || s.send) SendToDriver();
            return;
        }
    } else {
        SendToDriver();
        if (a.status == 0) return;
    }
    // The open record is full (status 1 with a buffer): the buffer cannot grow, the program ends.
    if (a.status == 1 && s.storageMode > 0) GERROR(13, s.openId);
    GERROR(233, a.status);
}

void GDVCMD(std::int32_t parameter, std::int32_t code) {
    RequestArea& a = Requests();
    a.command = parameter * 256 + code;
    if (NoDeviceCurrent()) return;
    // Commands 66 to 69 concern the storage as well and reach it first, so the driver sees the
    // exchange words as GPCSTO left them.
    if (code >= 66 && code <= 69) {
        std::int32_t f = 4;
        GPCSTO(f);
    }
    std::int32_t f = 4;
    GDRIVR(f);
}

// The cleared exchange word makes 0 the answer when nobody writes to it. A device without a driver
// gives 133, set by GNODRV.
std::int32_t DeviceStatus() {
    Requests().Exchange(1) = 0;
    GDVCMD(1, 67);
    return Requests().Exchange(1);
}

void GDRIVR(std::int32_t& functionCode) {
    const std::int32_t s = CurrentSlot();
    // Without a valid slot the type is 0, so the call ends in IgnoreEverything unless a driver is
    // installed for type 0.
    const std::int32_t type = s >= 1 && s <= kSlotCount ? kSlotTypes[static_cast<std::size_t>(s - 1)] : 0;
    if (type == 1) return;  // the dummy device
    if (!HasDriver(type)) {
        GNODRV(functionCode, DeviceCode(type));
        return;
    }
    DriverEntry entry = DriverEntryOf(type);
    if (entry == nullptr && type == 0) entry = &IgnoreEverything;
    if (entry == nullptr) {
        // Types in kWithDriver have no letter code, so the number stands in for it: type 4 becomes
        // "0004".
        char code[8];
        std::snprintf(code, sizeof code, "%04d", static_cast<int>(type));
        GNODRV(functionCode, code);
        return;
    }
    entry(functionCode);
}

void GDRTAB() {
    Devices().entries = {};
    CurrentSlot() = 0;
    Devices().currentType = -1;
}

// Answers in place of a missing driver, by function code: 1 writes a message, 2 with a zero first
// word gets -1 in that word, and anything else sets 133 in the first exchange word. Of these last,
// just function 2 also raises an error; a command fails quietly, and its caller has to look at the
// exchange word.
void GNODRV(std::int32_t& functionCode, std::string_view code) {
    RequestArea& a = Requests();
    if (functionCode == 1) {
        GTXNUM(std::string(code.substr(0, 4)) + "-Driver not impl. or at least not loaded");
        return;
    }
    if (functionCode == 2 && a.Word(1) == 0) {
        a.Word(1) = -1;
        return;
    }
    a.Exchange(1) = 133;
    if (functionCode == 2) GERROR(134, functionCode);
}

}  // namespace kalbro::graphics::kernel
