// The screen driver (device type 72): the kernel's requests on device windows of the window layer
// (screen_layer.h). `SCRDRV` is the entry; drawing requests go to `SCRREQ`, inquiries to `SCRINQ`.
//
// The driver converts window coordinates into pixels of the current device window, batches
// polyline points (200 to a batch), builds markers from the drivers' marker strokes and texts
// with national substitution, keeps up to 30 device windows (class 2 requests) and serves the
// kernel's input tools (inquiries 6 and 8) and escapes (inquiry 9).
//
// Class 2 request words: function 0 (open) takes w2 the kind (1 top-level, 2 child of device
// window w3, 3 child of the foreign window w3, 4 adopt the foreign window w3), w4 the hidden
// flag, w5 the background colour, w6 to w9 the left, right, bottom and top edges, w10 the unit
// digit (0 per cent of the parent's smaller side, else pixels), w11 the recording mode and w12
// the border flag; the title is device text 1. Functions 4 and 6 take w2, 7 and 8 take w2, w3,
// the unit w4 and the corner w5 (move), 9 takes w2 and w3 (0 device window).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graphics/drivers/device_tables.h"
#include "graphics/window/screen_layer.h"

namespace kalbro::graphics::window {

void SCRDRV(std::int32_t& kind);
void SCRREQ();
void SCRINQ();

// The fixed data of the screen.
inline constexpr std::array<std::int32_t, 3> kScreenSetupAnswers = {4, 417, 35};
// Default colours 2 to 19: 2 to 15 are the drivers' default colours, the screen adds 16 to 19.
inline constexpr std::array<drivers::Rgb, 4> kScreenExtraColours = {
    {{0, 0, 0}, {192, 192, 192}, {128, 128, 128}, {255, 255, 255}}};
drivers::Rgb ScreenDefaultColour(std::int32_t index);  // 2 to 19
// The description integers 1 to 27 for a highest colour index and definable colours.
std::array<std::int32_t, 27> ScreenDescription(std::int32_t highest, std::int32_t definable);
// The pick apertures of codes 1, 2 and 3.
inline constexpr std::array<float, 3> kPickApertures = {-10.5f, -20.5f, -30.5f};
// Four blanks after the code: a code word as a four-character text.
inline constexpr std::int32_t kTextOffset = 538976256;
inline constexpr std::int32_t kUnknownSubcode = 411;
inline constexpr std::int32_t kOpenFailed = 234;
// The default frames (left, right, bottom, top per cent of the parent's smaller side).
inline constexpr std::array<std::int32_t, 4> kTopLevelFrame = {40, 120, 0, 60};
inline constexpr std::array<std::int32_t, 4> kChildFrame = {20, 80, 25, 75};

// What the driver keeps of one device window (tests).
struct ScreenWindowRecord {
    std::int32_t state = 0;   // 0 closed, 1 top-level, 2 child, 3 child of a foreign window, 4 adopted
    std::int64_t parent = 0;  // device window, or minus the foreign handle
    std::int32_t width = 0, height = 0;
    float base = 1.0f;
    std::int32_t background = 0;
    bool clean = true;
};
const ScreenWindowRecord& ScreenWindow(std::int32_t window);
std::int32_t ScreenCurrentWindow();
std::int32_t ScreenErrorWord();

}  // namespace kalbro::graphics::window
