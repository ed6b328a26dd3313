// The state of the SVG driver and the routines its files share. Device units are 1/8191 of the
// shorter page side; y is written as the page height minus y.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "graphics/drivers/byte_output.h"
#include "graphics/kernel/request_dispatch.h"

namespace kalbro::graphics::drivers {

struct DevicePoint {
    float x = 0.0f, y = 0.0f;
};
struct GridPoint {
    std::int32_t x = 0, y = 0;
};

struct SvgState {
    OutputState out;
    WindowToDevice map;
    bool fileOpened = false, groupOpen = false, pagePending = true;
    std::string fileName, title;
    std::int32_t W = 150, H = 150, Hd = 8191, documents = 0, status = 0, background = -1;
    float m = 150.0f, xe = 1.0f, ye = 1.0f, u = 1.0f, b = 1.0f, p = 1.0f, t = 1.0f;
    DevicePoint C, P5, P9;
    std::array<GridPoint, 100> points{};
    std::int32_t count = 0, elementState = 0, inElement = 0, penState = 0;
    GridPoint lastWritten;
    bool arcOpen = false, textOpen = false;
    std::int32_t colourRequested = 1, colourCurrent = 1, styleRequested = 1, styleCurrent = 1;
    float widthRequested = 1.0f, widthCurrent = 1.0f, dashRequested = 1.0f, dashCurrent = 1.0f;
    std::int32_t cap = 0, join = 0;
    float miter = 4.0f;
    std::int32_t fill = 0, fillExtension = 0;
    float markerSize = 3.0f;
    std::int32_t font = 0, characterSet = 2;
    float justification = 0.0f, widthFactor = 0.7f, heightFactor = 1.0f;
    std::array<std::int32_t, 256> red{}, green{}, blue{};
    std::set<std::int32_t> defined;
    // The last text group.
    float lastAngle = 0.0f, lastSkew = 0.0f, lastScale = 0.0f, lastSize = 0.0f, lastWidthFactor = 0.0f;
    std::int32_t lastFont = -1;
};

SvgState& Svg();

void SVGREQ(kernel::RequestArea& area);
void SVGCLS();
void SVGPAG(std::int32_t a);
// The colour text "#rrggbb" of a colour index; without its closing quotation mark when open.
void SVGCOL(std::int32_t index, bool open = false);
void SVGINT(std::int64_t value, bool blank = false);
void SVGREA(float value, std::int32_t decimals);
void SVGTXT(std::span<const std::int32_t> words, std::int32_t n);
// The width factor of the current font.
float SvgWidthFactor();
void SVGCHR(std::int32_t code);
void SVGPTH(bool close);
void SVGARC(std::int32_t direction);
void SVGFIL();
void SVGMRK(std::int32_t type);
// Class 5 and the line attributes (class 8 functions 1 and 2, class 12 functions 2 and 3).
void SvgPosition(std::int32_t function, kernel::RequestArea& area);
void SvgLineAttribute(std::int32_t cls, std::int32_t function, std::int32_t n);
void SvgFillArea(std::int32_t n);
void SvgText(std::string_view text);

}  // namespace kalbro::graphics::drivers
