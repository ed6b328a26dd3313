// Graphic input: the locator request and the hit sample, through the tool check, the wait for a
// tool and the put and get exchanges with the driver. A device that cannot find the hit parts
// itself has them found in the picture code the kernel keeps.
#include <algorithm>
#include <array>

#include "graphics/kernel/devices.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/kernel/segment_store.h"

namespace kalbro::graphics::kernel {

namespace {

constexpr std::int32_t kLocator = 2, kHit = 3;
constexpr std::int32_t kMostIntegers = 80, kMostReals = 40, kHitWords = 10;

std::array<float, 2>& LastLocation() {
    static std::array<float, 2> location{};
    return location;
}

bool& LocatorAnswer() {
    static bool answered = false;
    return answered;
}

std::int32_t ToolCode(std::int32_t tool) {
    const std::int32_t n = tool & 1023;
    return n + (n / 100) * 156;
}

// The entry check and the tool number against its class; false when the entry check refused.
bool ToolChecked(std::int32_t routine, std::int32_t tool, std::int32_t toolClass) {
    if (!GENTRY(routine, 1)) return false;
    Entry().argument = 1;
    const std::int32_t n = tool & 1023;
    if (toolClass == kLocator)
        GCHKAR(n, 201, 299);
    else
        GCHKAR(n, kHit, kHit);
    return true;
}

// Selects the device a tool names (bits 10 to 15); answers the device type current before.
std::int32_t ToolDevice(std::int32_t tool) {
    const std::int32_t remembered = Devices().currentType;
    const std::int32_t device = (tool >> 10) & 63;
    if (device != 0) SelectByNumber(device);
    return remembered;
}

void Reselect(std::int32_t remembered) {
    if (remembered >= 0 && remembered != Devices().currentType) SelectByNumber(remembered);
}

void EndOfExchange() {
    const std::int32_t status = DeviceStatus();
    if (status != 0) GERROR(status, 0);
}

// Put ("I", 73) or get ("H", 72) the integers and reals of a tool.
void Exchange(std::int32_t code, std::int32_t offset, std::int32_t tool, std::span<std::int32_t> integers,
              std::int32_t ni, std::span<float> reals, std::int32_t nr) {
    Entry().argument = offset + 3;
    ni = GCHKAR(ni, 0, std::min<std::int32_t>(kMostIntegers, static_cast<std::int32_t>(integers.size())));
    Entry().argument = offset + 5;
    nr = GCHKAR(nr, 0, std::min<std::int32_t>(kMostReals, static_cast<std::int32_t>(reals.size())));
    const std::int32_t remembered = ToolDevice(tool);
    RequestArea& a = Requests();
    if (code == 73) {
        for (std::int32_t i = 1; i <= ni; ++i) a.Word(i) = integers[static_cast<std::size_t>(i - 1)];
        for (std::int32_t i = 1; i <= nr; ++i) a.SetRealWord(80 + i, reals[static_cast<std::size_t>(i - 1)]);
    }
    a.Exchange(1) = ToolCode(tool);
    a.Exchange(2) = ni;
    a.Exchange(3) = 1;
    a.Exchange(4) = nr;
    a.Exchange(5) = 81;
    GDVCMD(5, code);
    if (code == 72) {
        for (std::int32_t i = 1; i <= ni; ++i) integers[static_cast<std::size_t>(i - 1)] = a.Word(i);
        for (std::int32_t i = 1; i <= nr; ++i) reals[static_cast<std::size_t>(i - 1)] = a.RealReply(i);
    }
    EndOfExchange();
    Reselect(remembered);
}

// Waits for the tool of a list of one: the index of the tool that answered (0: cancelled).
std::int32_t RequestWorker(float timeOut, std::int32_t tool, std::span<std::int32_t> integers, std::int32_t ni,
                           std::span<float> reals, std::int32_t nr) {
    // Deferred output is brought up to date before the user is asked.
    if (Store().deferral[static_cast<std::size_t>(std::max(Devices().currentEntry, 1) - 1)] > 1) GDVCMD(0, 71);
    const std::int32_t remembered = ToolDevice(tool);
    RequestArea& a = Requests();
    constexpr std::int32_t listLength = 1;
    a.Word(1) = ToolCode(tool);
    a.Exchange(1) = 1;
    a.Exchange(2) = listLength;
    a.Exchange(3) = 0;
    a.Exchange(4) = 0;
    a.SetRealExchange(5, timeOut);
    GDVCMD(5, 70);
    const std::int32_t k = a.Exchange(3);
    std::int32_t answered = 0;
    if (k >= 1 && k <= listLength) {
        Exchange(72, 0, tool, integers, ni, reals, nr);
        answered = k;
    } else if (k == 0) {
        GERROR(403, 0);
    } else if (k != -1) {
        GERROR(193, k);
    }
    Reselect(remembered);
    return answered;
}

}  // namespace

void REQLOC(std::int32_t tool, float& x, float& y) {
    if (!ToolChecked(223, tool, kLocator)) return;
    std::array<float, 2>& last = LastLocation();
    std::array<float, 2> reals = last;
    LocatorAnswer() = RequestWorker(-1.0f, tool, {}, 0, reals, 2) >= 1;
    if (LocatorAnswer()) last = reals;
    x = last[0];
    y = last[1];
}

bool LocatorAnswered() { return LocatorAnswer(); }

void SMPHIT(std::int32_t tool, std::int32_t n, std::span<std::int32_t> identifiers, std::int32_t& count) {
    count = 0;
    if (!ToolChecked(226, tool, kHit)) return;
    Entry().argument = 2;
    n = GCHKAR(n, 1, std::min<std::int32_t>(kHitWords, static_cast<std::int32_t>(identifiers.size())));
    std::array<std::int32_t, kHitWords> words{};
    std::array<float, 4> reals{};
    words[0] = -2;
    Exchange(73, 1, tool, words, 1, reals, 0);
    words.fill(0);
    Exchange(72, 1, tool, words, kHitWords, reals, 4);
    if (words[0] == -1) {
        RequestArea& a = Requests();
        a.Word(1) = CurrentRecord().window;
        for (int i = 0; i < 4; ++i) a.SetRealWord(81 + i, reals[static_cast<std::size_t>(i)]);
        std::int32_t search = 5;
        GPCSTO(search);
        for (int i = 0; i < kHitWords; ++i) words[static_cast<std::size_t>(i)] = a.Word(i + 1);
    }
    for (std::int32_t i = 0; i < n && words[static_cast<std::size_t>(i)] != 0; ++i) {
        identifiers[static_cast<std::size_t>(i)] = words[static_cast<std::size_t>(i)];
        ++count;
    }
}

}  // namespace kalbro::graphics::kernel
