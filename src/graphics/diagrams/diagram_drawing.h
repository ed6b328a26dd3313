// The drawing helpers the diagram routines share: lines and polylines in page coordinates, the
// scale computation, the hatching of a polygon, the marker drawer and the box drawer.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::graphics::diagrams {

// A line (code 0 a move) to the point; code -1 does nothing.
void GDLINE(float x, float y, std::int32_t lineCode);
void GDPOLY(std::span<const float> x, std::span<const float> y, std::int32_t n, bool closed, std::int32_t lineCode);
// Computes the scales of the x and y axes when they are stale.
void GAXSCA();
// Fills the polygon with parallel lines at the angle (radians), spacing apart, through the
// reference point, in the current hatch pattern.
void HatchPolygon(std::span<const float> x, std::span<const float> y, std::int32_t n, float xr, float yr, float spacing,
                  float angle);
// Draws a marker code at a page point in a size of page units.
void DrawMarker(std::int32_t code, float x, float y, float size);
// The default marker size in page units.
float DefaultMarkerSize();
// The closed outline of a box (line code 1), then filled when the fill code is above 0.
void DrawBox(float x, float y, float width, float height, std::int32_t fillCode);

}  // namespace kalbro::graphics::diagrams
