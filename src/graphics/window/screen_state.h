// The state of the screen driver, shared by its drawing part and its device-window and input part.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/window/screen_driver.h"
#include "graphics/window/screen_layer.h"

namespace kalbro::graphics::window {

inline constexpr std::int32_t kBatch = 200;
inline constexpr double kPi = 3.1415926535;

struct SavedAttributes {
    float px = 0, py = 0, heightFactor = 1;
    std::int32_t lineType = 1, width = 0, colour = 1, markerHalf = 0, font = 0, characterSet = 0;
};

struct ScreenState {
    // Device facts.
    std::int32_t maxX = 1, maxY = 1, widthMm = 1, highest = 1, definable = 0, characterSet = 0, patternMax = 0;
    float mmPerPixel = 1.0f;
    // Window and viewport; the transformation to pixels of the current window.
    std::array<float, 4> window{1.0f, 0.5f, 1.0f, 0.5f}, viewport{1.0f, 0.5f, 1.0f, 0.5f};
    float xs = 1, ys = 1, xo = 0, yo = 0;
    bool valid = false;
    std::int32_t current = 1, layerCurrent = -1;
    std::array<ScreenWindowRecord, kMostWindows + 1> windows{};
    // Points in pixels: current, pen, second, third.
    float cx = 0, cy = 0, px = 0, py = 0, sx = 0, sy = 0, tx = 0, ty = 0;
    // Attributes.
    std::int32_t colour = 1, lineType = 1, width = 0, font = 0, fill = 0, bank = 0, markerHalf = 0;
    float widthFactor = 1.0f, heightFactor = 1.0f, alignment = 0.0f;
    // The polyline batch; newLine 0 continue, 1 continue after a text, 2 start anew.
    std::array<std::int32_t, kBatch> bx{}, by{};
    std::int32_t batchCount = 0, batchColour = -1, batchLineType = -1, batchWidth = -1, newLine = 2;
    std::array<std::int32_t, kBatch> fx{}, fy{};
    std::int32_t fillCount = 0;
    bool picture = false;
    std::int32_t mode = 0, fixedColour = 0;
    SavedAttributes saved;
    float textEndX = 0, textEndY = 0;
    std::int32_t error = 0;
    // Input.
    std::vector<std::int32_t> inputList;
    bool followCurrent = true;
    std::int32_t locatorEcho = -1, locatorReference = 0, locatorMotion = 0, locatorImmediate = 0;
    float referenceX = 0, referenceY = 0;
    std::array<std::int32_t, 100> echoX{}, echoY{};
    std::int32_t echoCount = 0;
    bool echoChanged = false;
    std::int32_t aperture = 0;
    InputEvent locatorEvent;
    std::int32_t locatorWindow = 0;
    float locatorX = 0, locatorY = 0;
    bool fixed = false;
    float fixedX = 0, fixedY = 0;
    std::int32_t fixedWindow = 0;
    std::int32_t pickEcho = 0, pickReference = 0, pickMotion = 0, pickImmediate = 0, pickFlag = 0;
    float pickReferenceX = 0, pickReferenceY = 0;
    InputEvent pickEvent;
    std::int32_t pickWindow = 0;
    float pickX = 0, pickY = 0, pickStartX = 0, pickStartY = 0;
    bool sampling = false;
    std::int32_t dataWindow = 0;
};

ScreenState& Scr();

// The option words of a device-window open.
struct WindowOptionWords {
    std::int32_t kind = 1;
    std::int64_t parent = 0;
    std::int32_t hidden = 0, background = 0;
    std::int32_t left = 0, right = 0, bottom = 0, top = 0, unit = 0;
    std::int32_t recording = 0, border = 0;
};

// Opens a device window; answers the driver error word (0 done).
std::int32_t OpenDeviceWindow(std::int32_t number, const WindowOptionWords& options, std::string_view title);
void ScreenWindowRequest(std::int32_t function, std::int32_t window);
void ScreenInputWait();
void ScreenInputAnswer();
void ScreenEscape();
void ScreenFlush();
void ScreenMeasure(std::int32_t window);

}  // namespace kalbro::graphics::window
