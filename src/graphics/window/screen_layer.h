// The window layer of the screen driver (device type 72) as one table of entries: the driver
// decides what to draw in device pixels (y upwards from the bottom edge of the client area) and
// calls these for every window operation. The program installs the Qt layer (window_layer.h);
// a test may install a recording one.
//
// Window numbers are 1 to 30. Foreign windows and the handles the layer answers are numbers of
// the front end's handle table, never addresses.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::graphics::window {

inline constexpr int kMostWindows = 30;

// The options of a new device window, from the driver.
struct WindowOptions {
    std::int32_t hidden = 0;
    std::int32_t background = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t recording = 0;  // below 0 no backing image, 0 backing image, above 0 also a recording
    std::int32_t border = 0;
};

// The parameters of a text: anchor in device pixels, colour, font 0 to 15, height in pixels, the
// escapement in tenths of a degree, the slant flag and the alignment in thousandths.
struct TextParameters {
    std::int32_t x = 0, y = 0;
    std::int32_t colour = 1;
    std::int32_t font = 0;
    std::int32_t height = 0;
    std::int32_t escapement = 0;
    std::int32_t slant = 0;
    std::int32_t alignment = 0;
};

// One input event: key, button, character or window number; event kind; modifier bits (1 Shift,
// 2 Caps Lock, 4 Ctrl, 8 Alt); a further code.
struct InputEvent {
    std::int32_t key = 0, kind = 0, modifiers = 0, code = 0;
};

// What the wait is given: echo type (above 0 rubber line 7 or rectangle 8, 0 none, below 0 a
// figure), the options (reference point, motion reported, finish at the press), the reference
// point in units of the window's smaller side, y from the bottom edge, and the windows that take
// input.
struct InputRequest {
    std::int32_t echo = 0;
    std::int32_t referenceOption = 0;
    std::int32_t motionOption = 0;
    std::int32_t immediateOption = 0;
    float referenceX = 0.0f, referenceY = 0.0f;
    std::span<const std::int32_t> windows;
};

// What the wait answers: the event position in window pixels (y downwards), the echo start, the
// event and its window (0 none). Cancelled: the user ended the request without an event (Escape);
// the rest is then empty.
struct InputResult {
    std::int32_t x = 0, y = 0;
    std::int32_t startX = 0, startY = 0;
    InputEvent event;
    std::int32_t window = 0;
    bool cancelled = false;
};

struct ScreenLayer {
    void (*WinInit)(std::int64_t host, std::int64_t instance) = nullptr;
    // out: resolution x, resolution y, width in mm, highest colour index, definable colours.
    void (*WinOpen)(std::int32_t paletteWanted, std::int32_t scheme, std::span<std::int32_t, 5> out,
                    std::int32_t& status) = nullptr;
    void (*WinCreate)(std::int32_t window, std::int32_t kind, std::int64_t parent, const WindowOptions& options,
                      std::string_view title) = nullptr;
    void (*WinSelect)(std::int32_t window) = nullptr;
    void (*WinClear)(std::int32_t window) = nullptr;
    // Mode 3: of the foreign handle; otherwise of the device window.
    void (*WinClientSize)(std::int32_t mode, std::int64_t window, std::int32_t store, std::int32_t& maxX,
                          std::int32_t& maxY, std::int32_t& x0, std::int32_t& y0) = nullptr;
    void (*WinHandle)(std::int32_t window, std::int64_t& handle) = nullptr;
    // 1 close (argument 1 not 0: destroy), 4 show or hide, 6 to top, 7 move, 8 resize.
    void (*WinControl)(std::int32_t operation, std::int32_t window, std::int32_t a1, std::int32_t a2) = nullptr;
    void (*WinPolyline)(std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t colour,
                        std::int32_t lineType, std::int32_t width) = nullptr;
    void (*WinFillArea)(std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t colour,
                        std::int32_t style) = nullptr;
    void (*WinPixelRow)(std::int32_t x, std::int32_t y, std::span<const std::int32_t> pixels) = nullptr;
    // Three words (red, green, blue) per entry.
    void (*WinSetPalette)(std::int32_t first, std::span<const std::int32_t> rgb, std::int32_t count) = nullptr;
    void (*WinColourOverride)(std::int32_t mode, std::int32_t colour) = nullptr;
    void (*WinDefaultFont)() = nullptr;
    void (*WinDeleteFont)() = nullptr;
    // Characters one per word (Latin-1 codes); draw 0 only measures. Answers the width in pixels.
    void (*WinText)(std::span<const std::int32_t> characters, const TextParameters& text, std::int32_t draw,
                    std::int32_t& width) = nullptr;
    void (*WinBeep)() = nullptr;
    void (*WinCursor)(std::int32_t window, std::int32_t shape) = nullptr;
    void (*WinSetEcho)(std::span<const std::int32_t> x, std::span<const std::int32_t> y) = nullptr;
    void (*WinInput)(const InputRequest& request, InputResult& result) = nullptr;
    // Selector 1 left, 2 right button.
    void (*WinPoll)(std::int32_t& x, std::int32_t& y, std::int32_t& window, std::int32_t selector,
                    std::int32_t& state) = nullptr;
    // 911 window-event reporting, 912 scroll; others 411.
    void (*WinEscape)(std::int32_t code, std::span<const std::int32_t> data, std::int32_t& status) = nullptr;
};

const ScreenLayer& Screen();
void InstallScreenLayer(const ScreenLayer& layer);

}  // namespace kalbro::graphics::window
