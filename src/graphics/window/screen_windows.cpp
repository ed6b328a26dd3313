// The screen driver's device windows (class 2), input waits and answers (inquiries 6 and 8) and
// escapes (inquiry 9).
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "graphics/drivers/driver_requests.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/window/screen_state.h"

namespace kalbro::graphics::window {

using drivers::DriverErrorWord;

namespace {

kernel::RequestArea& Area() { return kernel::Requests(); }
// Answers 0 for an index outside 1 to 120, so a computed index such as 5 + 2 * i needs no test of
// its own.
std::int32_t W(int i) { return i >= 1 && i <= 120 ? Area().Word(i) : 0; }

// Indexes without a check, so n must lie in 0 to 30. A number that comes from a request has to
// pass Valid or Open first; Open tests the range before it reads the record for the same reason.
ScreenWindowRecord& Rec(std::int32_t n) { return Scr().windows[static_cast<std::size_t>(n)]; }
bool Valid(std::int32_t n) { return n >= 1 && n <= kMostWindows; }
bool Open(std::int32_t n) { return Valid(n) && Rec(n).state != 0; }

// Errors 100 and 105 are also built in place in ScreenInputAnswer and ScreenEscape, so a change of
// these words has to be made there too.
constexpr std::int32_t kNotOpen = DriverErrorWord(100, 1);
constexpr std::int32_t kAlreadyOpen = DriverErrorWord(101, 1);
constexpr std::int32_t kFirstWindow = DriverErrorWord(102, 1);
constexpr std::int32_t kParentNotOpen = DriverErrorWord(103, 1);
constexpr std::int32_t kTopLevel = DriverErrorWord(104, 1);
constexpr std::int32_t kBadNumber = DriverErrorWord(105, 1);
constexpr std::int32_t kAdopted = DriverErrorWord(106, 1);
constexpr std::int32_t kBadReference = DriverErrorWord(107, 1);

// Size in pixels of the area a window is placed in: the recorded size of a device window for kind
// 2, the client area of a foreign window from kind 3 on, otherwise the full extent of the device.
// The maxima are highest coordinates, hence the + 1: a maxX of 1919 gives a width of 1920. A
// foreign parent counts as 1 by 1 when the layer has no WinClientSize.
void ParentSize(std::int32_t kind, std::int64_t parent, std::int32_t& width, std::int32_t& height) {
    const ScreenState& s = Scr();
    if (kind == 2 && Valid(static_cast<std::int32_t>(parent))) {
        width = Rec(static_cast<std::int32_t>(parent)).width;
        height = Rec(static_cast<std::int32_t>(parent)).height;
    } else if (kind >= 3) {
        std::int32_t mx = 0, my = 0, x0 = 0, y0 = 0;
        if (Screen().WinClientSize != nullptr) Screen().WinClientSize(3, parent, 0, mx, my, x0, y0);
        width = mx + 1;
        height = my + 1;
    } else {
        width = s.maxX + 1;
        height = s.maxY + 1;
    }
}

// The size and origin of a window's parent, for the kind and parent of the record.
void ParentOf(const ScreenWindowRecord& w, std::int32_t& width, std::int32_t& height) {
    // The sign of the recorded parent keeps the two numberings apart: a device window number is
    // stored as it is, a foreign handle negated. ParentSize expects the plain value, so the sign
    // is taken off again.
    const std::int32_t kind = w.state == 2 ? 2 : w.parent < 0 ? 3 : 1;
    ParentSize(kind, w.parent < 0 ? -w.parent : w.parent, width, height);
}

void DropFromInput(std::int32_t n) {
    auto& list = Scr().inputList;
    list.erase(std::remove(list.begin(), list.end(), n), list.end());
}

// Releases the windows below a closed one (the layer's children go with their parent).
void ReleaseChildren(std::int32_t parent, bool& currentGone) {
    for (std::int32_t n = 1; n <= kMostWindows; ++n) {
        ScreenWindowRecord& w = Rec(n);
        if (w.state != 2 || w.parent != parent) continue;
        // Works from the bottom up: with 3 inside 2 and 4 inside 3, closing 2 releases 4 and then
        // 3.
        ReleaseChildren(n, currentGone);
        if (Screen().WinControl != nullptr) Screen().WinControl(1, n, 0, 0);
        w = ScreenWindowRecord{};
        DropFromInput(n);
        // Set but never cleared here, so a hit deep in the tree survives the rest of the search;
        // the caller supplies the starting value.
        if (Scr().current == n) currentGone = true;
    }
}

// The windows that may take input: just the current one while the driver follows it, otherwise the
// chosen list. Closed windows are filtered out in both cases, so the result can be empty and
// callers must allow for that.
std::vector<std::int32_t> InputWindows() {
    ScreenState& s = Scr();
    if (s.followCurrent) return Open(s.current) ? std::vector<std::int32_t>{s.current} : std::vector<std::int32_t>{};
    std::vector<std::int32_t> list;
    for (const std::int32_t n : s.inputList)
        if (Open(n)) list.push_back(n);
    return list;
}

}  // namespace

// All refusals come before the first change, so an error word leaves the state untouched. The
// frame is then settled in pixels with y upwards, turned into the layer's coordinates, and
// recorded once the layer has been called.
std::int32_t OpenDeviceWindow(std::int32_t number, const WindowOptionWords& o, std::string_view title) {
    ScreenState& s = Scr();
    if (!Valid(number)) return kBadNumber;
    if (Open(number)) return kAlreadyOpen;
    if (o.kind < 1 || o.kind > 4) return kBadReference;
    if (o.kind == 2 && !Open(static_cast<std::int32_t>(o.parent))) return kBadReference;
    std::int32_t pw = 0, ph = 0;
    ParentSize(o.kind, o.parent, pw, ph);
    std::int32_t l = o.left, r = o.right, b = o.bottom, t = o.top;
    const bool percent = o.unit == 0;
    // An empty or reversed frame, such as all zeros, selects the default frame for the kind. Its
    // values are percentages whatever unit was asked for, which is why the next test looks at the
    // original options again and not at the replaced values.
    if (l >= r || b >= t) {
        const auto& f = o.kind == 1 ? kTopLevelFrame : kChildFrame;
        l = f[0];
        r = f[1];
        b = f[2];
        t = f[3];
    }
    if (percent || (o.left >= o.right || o.bottom >= o.top)) {
        // Percentages refer to the smaller side of the parent in both directions, so equal
        // percentages give equal lengths. In a parent of 800 by 600, left 10 and right 70 become
        // 60 and 420; the division drops fractions.
        const std::int32_t side = std::min(pw, ph);
        l = l * side / 100;
        r = r * side / 100;
        b = b * side / 100;
        t = t * side / 100;
    }
    WindowOptions w;
    w.hidden = o.hidden;
    w.background = o.background > s.highest || o.background < 0 ? 0 : o.background;
    w.x = l;
    // The options count y upwards, the layer counts it downwards from the top: with a parent 600
    // high and a top of 480, the window starts at y 120.
    w.y = ph - t;
    w.width = r - l;
    w.height = t - b;
    w.recording = o.recording;
    w.border = o.border;
    std::string name(title);
    // An untitled window is named after its number, with two digits: window 3 becomes ZOPL-F 03.
    if (name.empty()) {
        char text[16];
        std::snprintf(text, sizeof text, "ZOPL-F %02d", number);
        name = text;
    }
    if (Screen().WinCreate != nullptr) Screen().WinCreate(number, o.kind, o.parent, w, name);
    ScreenWindowRecord& rec = Rec(number);
    rec.state = o.kind;
    // A foreign handle is stored negated, the form that ParentOf relies on to tell it from a
    // window number.
    rec.parent = o.kind == 2 ? o.parent : o.kind >= 3 ? -o.parent : 0;
    rec.background = w.background;
    s.current = number;
    ScreenMeasure(number);
    // Nothing has been drawn yet. While this holds, a clear request is skipped and an input wait
    // measures the window again.
    rec.clean = true;
    // The stored transformation belongs to the window that was current before.
    s.valid = false;
    return 0;
}

// Carries out one window function, with its parameters in the request words from 2 on. ScreenFlush
// comes before every check, so pending output is dealt with while the window is still as it was.
// Function 0 is the only one that accepts a window that is not open; a refusal puts its error word
// into the state and returns.
void ScreenWindowRequest(std::int32_t function, std::int32_t n) {
    ScreenState& s = Scr();
    ScreenFlush();
    if (!Valid(n)) {
        s.error = kBadNumber;
        return;
    }
    if (function != 0 && !Open(n)) {
        s.error = kNotOpen;
        return;
    }
    ScreenWindowRecord& w = Rec(n);
    switch (function) {
        case 0: {
            WindowOptionWords o;
            o.kind = W(2);
            o.parent = W(3);
            o.hidden = W(4);
            o.background = W(5);
            o.left = W(6);
            o.right = W(7);
            o.bottom = W(8);
            o.top = W(9);
            o.unit = W(10);
            o.recording = W(11);
            o.border = W(12);
            if (o.kind == 2 && Valid(static_cast<std::int32_t>(o.parent)) &&
                !Open(static_cast<std::int32_t>(o.parent))) {
                s.error = kBadReference;
                return;
            }
            std::array<std::int32_t, 20> first{}, second{};
            std::array<std::int32_t, 1> lengths{};
            std::array<char, 40> texts{};
            kernel::GDEVTX(first, second, lengths, texts, 1, 40);
            // The reported length is limited to the 40 characters of the buffer, so the view
            // cannot reach past it. A length of 0 gives an empty title, which OpenDeviceWindow
            // replaces by a numbered name.
            const std::string_view title(texts.data(), static_cast<std::size_t>(std::clamp(lengths[0], 0, 40)));
            if (const std::int32_t e = OpenDeviceWindow(n, o, title); e != 0) s.error = e;
            break;
        }
        case 1: {
            // Window 1 has to stay, because it becomes the current window whenever the current one
            // is closed.
            if (n == 1) {
                s.error = kFirstWindow;
                return;
            }
            // An adopted window (state 4) is closed without being destroyed. The state is read
            // here, before the record is emptied below.
            if (Screen().WinControl != nullptr) Screen().WinControl(1, n, w.state == 4 ? 0 : 1, 0);
            // The current window may be this one or lie anywhere beneath it; in either case the
            // driver falls back to window 1.
            bool currentGone = s.current == n;
            ReleaseChildren(n, currentGone);
            w = ScreenWindowRecord{};
            DropFromInput(n);
            if (s.layerCurrent == n) s.layerCurrent = -1;
            if (currentGone) {
                s.current = 1;
                s.valid = false;
            }
            break;
        }
        case 2:
            if (!w.clean && Screen().WinClear != nullptr) Screen().WinClear(n);
            w.clean = true;
            break;
        case 3:
            // Only the driver's choice changes here; no layer entry is called.
            s.current = n;
            s.valid = false;
            break;
        case 4:
        case 6:
            if (Screen().WinControl != nullptr) Screen().WinControl(function, n, W(2), w.state);
            break;
        case 7:
        case 8: {
            if (w.state == 4) {
                s.error = kAdopted;
                return;
            }
            std::int32_t pw = 0, ph = 0;
            ParentOf(w, pw, ph);
            std::int32_t x = W(2), y = W(3);
            if (W(4) == 0) {
                // As at opening, percentages refer to the smaller side of the parent: 50 in a
                // parent of 800 by 600 is 300 pixels both ways.
                const std::int32_t side = std::min(pw, ph);
                x = x * side / 100;
                y = y * side / 100;
            }
            if (function == 7) {
                const std::int32_t corner = W(5);
                // The corner chooses the edges the distances count from: 1 and 2 turn y round, 2
                // and 3 turn x round, other values leave both. With a parent 600 high, a window
                // 200 high and y 50, the turned y is 600 - 50 - 200 = 350.
                if (corner == 1 || corner == 2) y = ph - y - w.height;
                if (corner == 2 || corner == 3) x = pw - x - w.width;
            }
            if (Screen().WinControl != nullptr) Screen().WinControl(function, n, x, y);
            if (function == 8) {
                // The new size is measured only after the layer has been asked for it. A move
                // needs neither this nor a new transformation, since the size stays the same.
                ScreenMeasure(n);
                if (s.current == n) s.valid = false;
            }
            break;
        }
        case 9:
            if (w.state == 1) {
                s.error = kTopLevel;
                return;
            }
            // Word 3 tells what word 2 is: 0 for a device window, which must be open, anything
            // else for a foreign handle. The change goes into the record alone, where ParentOf
            // finds it for later moves and inquiries.
            if (W(3) == 0) {
                if (!Open(W(2))) {
                    s.error = kParentNotOpen;
                    return;
                }
                w.state = 2;
                w.parent = W(2);
            } else {
                w.state = 3;
                w.parent = -static_cast<std::int64_t>(W(2));
            }
            break;
        default:
            break;
    }
}

namespace {

// Unpacks a code held as class times 256 plus number into decimal form: 513 is 2 * 256 + 1 and
// gives 201, while 3 stays 3.
std::int32_t Subcode(std::int32_t word) { return (word / 256) * 100 + word % 256; }

// Runs one input request and stores its result for ScreenInputAnswer to hand out later. Exchange
// word 3 tells the kernel the outcome: 0 when no window or layer can take input, 1 for an event,
// -1 for a cancelled request.
void Wait(bool pick) {
    ScreenState& s = Scr();
    kernel::RequestArea& a = Area();
    const std::vector<std::int32_t> windows = InputWindows();
    if (windows.empty() || Screen().WinInput == nullptr) {
        a.Exchange(3) = 0;
        return;
    }
    a.Exchange(3) = 1;
    // Only windows without drawing are measured again. One that holds a drawing keeps its recorded
    // size, which the conversion below uses and inquiry 811 compares with the actual size.
    for (const std::int32_t n : windows)
        if (Rec(n).clean) ScreenMeasure(n);
    InputRequest request;
    // The request only refers to the list, so the vector must live until WinInput returns.
    request.windows = windows;
    if (pick) {
        request.echo = s.pickEcho;
        request.referenceOption = s.pickReference;
        request.motionOption = s.pickMotion;
        request.immediateOption = s.pickImmediate;
        // Without a reference option the pick starts from its last position, or from the one an
        // escape has set since.
        request.referenceX = s.pickReference != 0 ? s.pickReferenceX : s.pickX;
        request.referenceY = s.pickReference != 0 ? s.pickReferenceY : s.pickY;
    } else {
        // The figure is passed on only when it is in use and has changed since the last time; the
        // mark stays set until the layer has received it.
        if (s.locatorEcho == -3 && s.echoChanged && Screen().WinSetEcho != nullptr) {
            Screen().WinSetEcho(std::span(s.echoX.data(), static_cast<std::size_t>(s.echoCount)),
                                std::span(s.echoY.data(), static_cast<std::size_t>(s.echoCount)));
            s.echoChanged = false;
        }
        request.echo = s.locatorEcho;
        request.referenceOption = s.locatorReference;
        request.motionOption = s.locatorMotion;
        request.immediateOption = s.locatorImmediate;
        request.referenceX = s.referenceX;
        request.referenceY = s.referenceY;
    }
    InputResult result;
    Screen().WinInput(request, result);
    // A request the user cancelled answers no tool (reply -1): the kernel then keeps the last
    // position, and the driver keeps its last event.
    if (result.cancelled) {
        a.Exchange(3) = -1;
        return;
    }
    const std::int32_t n = Valid(result.window) ? result.window : 0;
    const float b = n != 0 ? Rec(n).base : 1.0f;
    const float h = n != 0 ? static_cast<float>(Rec(n).height) : 0.0f;
    // Pixels become units of the window's base, with y turned upwards: at height and base 600, a y
    // of 150 gives (600 - 150) / 600 = 0.75. Without a window the base is 1 and the height 0, so x
    // stays in pixels and y is negated.
    const float x = static_cast<float>(result.x) / b, y = (h - static_cast<float>(result.y)) / b;
    if (pick) {
        s.pickEvent = result.event;
        s.pickWindow = n;
        s.pickX = x;
        s.pickY = y;
        s.pickStartX = static_cast<float>(result.startX) / b;
        s.pickStartY = (h - static_cast<float>(result.startY)) / b;
    } else {
        s.locatorEvent = result.event;
        s.locatorWindow = n;
        s.locatorX = x;
        s.locatorY = y;
    }
}

}  // namespace

void ScreenInputWait() {
    const std::int32_t code = Subcode(W(1));
    if (code == 3)
        Wait(false);
    else if (code == 201 || code == 211)
        Wait(true);
    else
        Area().Exchange(3) = 0;
}

// Hands out what Wait stored, or fresh values while sampling is on. Integers go into the request
// words from 1 on, reals into the real words from 81 on.
void ScreenInputAnswer() {
    ScreenState& s = Scr();
    kernel::RequestArea& a = Area();
    const std::int32_t code = Subcode(a.Exchange(1));
    // The event record has four entries, so a larger count would read past it.
    const std::int32_t n = std::clamp(a.Exchange(2), 0, 4);
    if (code == 3) {
        if (s.sampling && Screen().WinPoll != nullptr) {
            std::int32_t x = 0, y = 0, window = 0, state = 0;
            Screen().WinPoll(x, y, window, 0, state);
            // Polling renews the position but not the event. With the pointer over no device
            // window, the last window and position stay.
            if (Valid(window)) {
                s.locatorWindow = window;
                s.locatorX = static_cast<float>(x) / Rec(window).base;
                s.locatorY = (static_cast<float>(Rec(window).height) - static_cast<float>(y)) / Rec(window).base;
            }
        }
        const std::array<std::int32_t, 4> record{s.locatorEvent.key, s.locatorEvent.kind, s.locatorEvent.modifiers,
                                                 s.locatorEvent.code};
        for (std::int32_t i = 1; i <= n; ++i) a.Word(i) = record[static_cast<std::size_t>(i - 1)];
        // A fixed position replaces the measured one; its window does so only if a valid number
        // was given.
        const std::int32_t window = s.fixed && Valid(s.fixedWindow) ? s.fixedWindow : s.locatorWindow;
        a.Word(n + 1) = window;
        a.SetRealWord(81, s.fixed ? s.fixedX : s.locatorX);
        a.SetRealWord(82, s.fixed ? s.fixedY : s.locatorY);
        if (window != 0) {
            float r3 = 0, r4 = 0;
            // The reals 83 and 84 come from the chosen aperture, else the reference point, else a
            // distance of 3 mm in units of the base: with 0.25 mm per pixel and a base of 600 that
            // is 3 / 150 = 0.02.
            if (s.aperture != 0) {
                r3 = r4 = kPickApertures[static_cast<std::size_t>(std::min(s.aperture, 3) - 1)];
            } else if (s.locatorReference != 0) {
                r3 = s.referenceX;
                r4 = s.referenceY;
            } else {
                r3 = r4 = 3.0f / (s.mmPerPixel * Rec(window).base);
            }
            a.SetRealWord(83, r3);
            a.SetRealWord(84, r4);
        }
    } else if (code == 201 || code == 211) {
        const std::array<std::int32_t, 4> record{s.pickEvent.key, s.pickEvent.kind, s.pickEvent.modifiers,
                                                 s.pickEvent.code};
        a.Word(1) = code == 201 ? record[0] + kTextOffset : record[0];
        for (std::int32_t i = 2; i <= n; ++i) a.Word(i) = record[static_cast<std::size_t>(i - 1)];
        // Word 1 is written even for a count of 0, so the window number goes to word 2 at the
        // earliest; with a count of 4 it goes to word 5.
        a.Word(std::max(n, 1) + 1) = s.pickWindow;
        a.SetRealWord(81, s.pickX);
        a.SetRealWord(82, s.pickY);
        a.SetRealWord(83, s.pickStartX);
        a.SetRealWord(84, s.pickStartY);
    } else if (code >= 401 && code <= 405) {
        a.Word(1) = 0;
        a.Word(2) = 0;
        if (s.sampling && Screen().WinPoll != nullptr) {
            std::int32_t x = 0, y = 0, window = 0, state = 0;
            // Only 401 and 402 ask for a button; the other codes poll with selector 0 and report
            // the button as 0.
            Screen().WinPoll(x, y, window, code == 401 ? 1 : code == 402 ? 2 : 0, state);
            a.Word(1) = (code == 401 || code == 402) && state != 0 ? 1 : 0;
            const std::vector<std::int32_t> list = InputWindows();
            // A window that is not taking input is reported as 0, even if the pointer is over it.
            a.Word(2) = std::find(list.begin(), list.end(), window) != list.end() ? window : 0;
        }
    } else if (code == 811 || code == 812) {
        const std::int32_t w = s.dataWindow;
        if (w > kMostWindows || w < 1) {
            s.error = DriverErrorWord(105, 1);
            return;
        }
        if (!Open(w)) {
            s.error = DriverErrorWord(100, 1);
            return;
        }
        const ScreenWindowRecord& r = Rec(w);
        if (code == 811) {
            std::int64_t handle = 0;
            if (Screen().WinHandle != nullptr) Screen().WinHandle(w, handle);
            a.Word(1) = static_cast<std::int32_t>(handle);
            std::int32_t mx = 0, my = 0, x0 = 0, y0 = 0;
            if (Screen().WinClientSize != nullptr) Screen().WinClientSize(1, w, 0, mx, my, x0, y0);
            // Answers 1 when a window with a drawing no longer has the size recorded for it. A
            // clean window gives 0, as it has no drawing that could be out of step.
            a.Word(2) = !r.clean && (mx + 1 != r.width || my + 1 != r.height) ? 1 : 0;
        } else {
            std::int32_t pw = 0, ph = 0;
            ParentOf(r, pw, ph);
            std::int32_t mx = 0, my = 0, x0 = 0, y0 = 0;
            if (Screen().WinClientSize != nullptr) Screen().WinClientSize(1, w, 0, mx, my, x0, y0);
            // The frame in the parent's pixels, both ends included and y upwards: with a parent
            // 600 high, y0 100 and a height of 200, it runs from 300 to 499.
            a.Word(1) = x0;
            a.Word(2) = x0 + r.width - 1;
            a.Word(3) = ph - y0 - r.height;
            a.Word(4) = ph - y0 - 1;
            a.SetRealWord(81, static_cast<float>(r.width) / r.base);
            a.SetRealWord(82, static_cast<float>(r.height) / r.base);
            a.SetRealWord(83, 10000.0f);
            // Metres per unit of the base: 500 mm over a maxX of 2000 and a base of 600 give 0.15.
            a.SetRealWord(84, static_cast<float>(s.widthMm) * r.base / static_cast<float>(s.maxX) / 1000.0f);
        }
    } else {
        s.error = kUnknownSubcode;
    }
}

void ScreenEscape() {
    ScreenState& s = Scr();
    kernel::RequestArea& a = Area();
    const std::int32_t code = Subcode(a.Exchange(1));
    const std::int32_t ints = std::clamp(a.Exchange(2), 0, 80);
    const std::int32_t reals = std::clamp(a.Exchange(4), 0, 6);
    // Parameters that were not sent count as 0, so leftovers in the request words are not taken
    // for options.
    const std::int32_t w1 = ints >= 1 ? W(1) : 0, w2 = ints >= 2 ? W(2) : 0;
    const auto windowCheck = [&](std::int32_t n) {
        if (n < 1 || n > kMostWindows) {
            s.error = DriverErrorWord(105, 1);
            return false;
        }
        if (!Open(n)) {
            s.error = DriverErrorWord(100, 1);
            return false;
        }
        return true;
    };
    switch (code) {
        case 3:
            // Turns on sampling only when -2 stands alone; with further words it reaches the last
            // branch, where two reals set the position.
            if (w1 == -2 && ints == 1) {
                s.sampling = true;
            } else if (w1 == -3) {
                const std::int32_t count = W(4);
                // Points are pairs from word 5 on, limited by the count, the arrays and the words
                // actually sent: a count of 3 with 10 words gives min(3, 100, 3) = 3.
                const std::int32_t k = std::min({std::abs(count), 100, std::max(0, (ints - 4) / 2)});
                for (std::int32_t i = 0; i < k; ++i) {
                    s.echoX[static_cast<std::size_t>(i)] = W(5 + 2 * i);
                    s.echoY[static_cast<std::size_t>(i)] = W(6 + 2 * i);
                }
                s.echoCount = k;
                // A positive count closes the figure by repeating its first point, so 3 points are
                // stored as 4. A negative count leaves it open, and so does a full array.
                if (count > 0 && k > 0 && k < 100) {
                    s.echoX[static_cast<std::size_t>(k)] = s.echoX[0];
                    s.echoY[static_cast<std::size_t>(k)] = s.echoY[0];
                    ++s.echoCount;
                }
                s.locatorEcho = -3;
                s.echoChanged = true;
            } else if (w1 == 5) {
                if (reals >= 2) {
                    s.referenceX = a.RealReply(1);
                    s.referenceY = a.RealReply(2);
                }
                s.locatorReference = 1;
            } else if (w1 == 31) {
                s.fixed = w2 == 1;
                if (s.fixed && reals >= 2) {
                    s.fixedX = a.RealReply(1);
                    s.fixedY = a.RealReply(2);
                }
                // With 0 here, the answer falls back to the window of the last event.
                s.fixedWindow = s.fixed && ints >= 3 && W(3) <= kMostWindows ? W(3) : 0;
            } else if (w1 == 4) {
                s.aperture = 0;
            } else if (w1 >= 8 && w1 <= 10) {
                // Values 8 to 10 select apertures 1 to 3, but only once a figure has been stored.
                s.aperture = s.echoCount > 0 ? w1 - 7 : 0;
            } else if (reals >= 2) {
                s.locatorX = a.RealReply(1);
                s.locatorY = a.RealReply(2);
            }
            break;
        case 4:
            if (Screen().WinBeep != nullptr) Screen().WinBeep();
            break;
        case 201:
        case 211:
            if (w1 == 7 || w1 == 8) {
                s.pickEcho = w1;
                s.pickReference = 0;
            } else if (w1 == 17 || w1 == 18) {
                // 17 and 18 are the echoes 7 and 8 with a reference point.
                s.pickEcho = w1 - 10;
                s.pickReference = 1;
            } else if (w1 == 11) {
                s.pickImmediate = w2 == 1 ? 1 : 0;
            } else if (w1 == 31) {
                s.pickMotion = w2 == 1 ? 1 : 0;
                if (reals >= 2) {
                    s.pickReferenceX = a.RealReply(1);
                    s.pickReferenceY = a.RealReply(2);
                }
            } else if (w1 == 32) {
                s.pickFlag = w2 == 1 ? 1 : 0;
            } else if (w1 == -2) {
                s.sampling = true;
            } else {
                s.pickEcho = 0;
            }
            // For 31 the reals were the reference point and must not overwrite the pick position
            // as well.
            if (reals >= 2 && w1 != 31) {
                s.pickX = a.RealReply(1);
                s.pickY = a.RealReply(2);
            }
            break;
        case 801:
            // Stored unchecked; inquiries 811 and 812 test the number when they use it.
            s.dataWindow = w1;
            break;
        case 802:
            if (w1 == -1) {
                s.followCurrent = true;
            } else if (w1 == 0) {
                s.followCurrent = false;
                s.inputList.clear();
                if (w2 != 0)
                    for (std::int32_t n = 1; n <= kMostWindows; ++n)
                        if (Open(n)) s.inputList.push_back(n);
            } else if (windowCheck(w1)) {
                // The first change to a single window turns following into a fixed list that
                // starts with the current window, so that one keeps its input unless it is the
                // window being changed.
                if (s.followCurrent) {
                    s.inputList.clear();
                    if (Open(s.current)) s.inputList.push_back(s.current);
                    s.followCurrent = false;
                }
                // Removing the number before adding it keeps it from standing in the list twice,
                // and moves it to the end.
                DropFromInput(w1);
                if (w2 == 1) s.inputList.push_back(w1);
            }
            break;
        case 901:
            if (ints >= 2 && windowCheck(w1) && Screen().WinCursor != nullptr) Screen().WinCursor(w1, w2);
            break;
        case 902:
            if (w1 < 1 || w1 > kMostWindows) {
                s.error = DriverErrorWord(105, 1);
            } else {
                Rec(w1).clean = !(ints >= 2 && w2 == 1);
            }
            break;
        default:
            if (code >= 401 && code <= 405) {
                if (w1 == -2 && ints == 1) s.sampling = true;
                break;
            }
            {
                // The error is the starting value, so a layer without WinEscape refuses the code;
                // with one, the layer has to set 0 for success.
                std::int32_t status = kUnknownSubcode;
                if (Screen().WinEscape != nullptr)
                    Screen().WinEscape(code, std::span(a.words.data(), static_cast<std::size_t>(ints)), status);
                if (status != 0) s.error = status;
            }
            break;
    }
}

}  // namespace kalbro::graphics::window
