// The workers behind the kernel's user routines, shared between the files of the kernel: the
// point output of the line routines, the window, the polygon and text workers and the string
// width, the font lookup of the file drivers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/kernel/kernel_state.h"

namespace kalbro::graphics::kernel {

// Point output: p absolute (w 1) or a displacement (w 0), through the modelling transformation;
// code 0 moves, above 0 draws with that line code (clipped when clipping is on).
void PointOutput(Point4 p, std::int32_t code);
// Sends a move or draw (class 5, function 1 or 3) of a point in window coordinates.
void EmitPoint(std::int32_t function, const Point4& p);
// Sends the solid-line attribute when the last line code sent was another.
void SolidLine();

// The point divided by its w (w becomes 1).
Point4 DividedPoint(Point4 p);
// The width and height of a device pixel in normalised units (the device-data inquiry; the width
// serves for both when the height comes back above 0.99).
void DevicePixelSize(float& width, float& height);

// The window of dimension 2 or 3: x, y (and z) lower and upper limits.
void WindowWorker(std::int32_t dimension, std::span<const float> limits);

// Polygon of n vertices (z empty: the current z for every vertex) with a fill index 1 to 127.
void PolygonWorker(std::span<const float> x, std::span<const float> y, std::span<const float> z, std::int32_t n,
                   std::int32_t fill);

// The width of the longest line of a text and its number of lines; false when the text cannot
// be parsed (error 017 raised).
bool StringExtent(std::string_view text, float& width, std::int32_t& lines);

// The device text path of a piece of n character codes (software characters off).
void GDVTXT(std::span<const std::int32_t> codes, std::int32_t n);

}  // namespace kalbro::graphics::kernel
