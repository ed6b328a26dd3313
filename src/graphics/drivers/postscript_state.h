// The state of the PostScript driver and the routines its files share. Coordinates are device
// units of 1/300 inch; all reals are single precision.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graphics/drivers/byte_output.h"
#include "graphics/kernel/request_dispatch.h"

namespace kalbro::graphics::drivers {

struct Point {
    float x = 0.0f, y = 0.0f;
};

struct UserPattern {
    std::int32_t nx = 0, ny = 0, cells = 0;
    std::array<std::int32_t, 1024> index{};
};

struct PostScriptState {
    OutputState out;
    WindowToDevice map;
    // Document.
    bool showpage = true, colour = false, landscape = true;
    std::int32_t paper = 0, mx = 20, my = 25, pages = 0, hatchCount = 24, status = 0;
    float patternPixel = 2.0f, paperWidth = 297.0f, paperHeight = 210.0f, F = 0.0f, E = 0.0f, s = 0.0f;
    float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
    std::array<float, 6> reals{};
    // Drawing.
    Point C, P5, P9, lastEnd;
    std::array<Point, 100> path{};
    std::int32_t N = 0, pathMode = 0, sinceStart = 0, penState = 0;
    bool arcOpen = false, pixelOpen = false;
    std::int32_t colourRequested = 1, colourCurrent = -1, typeRequested = 1, typeCurrent = 999;
    float widthRequested = 1.5f, widthCurrent = -1.0f, dashRequested = 1.0f, dashCurrent = -1.0f;
    std::int32_t cap = 0, join = 0;
    float miter = 2.613f, markerSize = 14.7f, justification = 0.0f, widthFactor = 0.7f, heightFactor = 1.0f;
    std::int32_t font = 0, characterSet = 2, fillCode = 0, fillExtension = 0;
    float polygon[4] = {};
    std::array<bool, 20> fontDefined{};
    std::array<bool, 5> patternSent{};
    std::array<std::int32_t, 256> red{}, green{}, blue{}, grey{};
    std::array<UserPattern, 5> patterns{};
    std::int32_t patternInProgress = 0;
    bool cellArray = false;
    std::int32_t cellsPerRow = 0, cellsInRow = 0, blockValues = 0;
    // The last text selection and angle.
    std::int32_t lastFont = -1;
    float lastSize = 0.0f, lastHeight = 0.0f, lastSlant = 0.0f, lastAngle = 0.0f;
};

PostScriptState& PostScript();

// The base width of a line in device units.
inline constexpr float kBaseWidth = 1.5f;

void EPSREQ(kernel::RequestArea& area);
void EPSCTL(kernel::RequestArea& area);
void EPSPAG(std::int32_t a);
void EPSHDR();
void EPSEND();
void EPSESC(kernel::RequestArea& area);
void EPSPTH(std::int32_t stroke);
void EPSATR(std::int32_t k);
void EPSTXT(std::span<const std::int32_t> words, std::int32_t n);
// Closes the pending output: a buffered path, an open arc path or an open pixel block.
void EPSCLO();
// Grows the drawn extent by a device point.
void GrowExtent(float x, float y);

}  // namespace kalbro::graphics::drivers
