// The drawing helpers the diagram routines share: lines and polylines in page coordinates, the
// scale computation, the hatching of a polygon, the marker drawer and the box drawer.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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
// The line and ticks of the current axis at its outward offset, which grows by the tick length.
void GAXLIN();
// Draws a marker code at a page point in a size of page units.
void DrawMarker(std::int32_t code, float x, float y, float size);
// The default marker size in page units.
float DefaultMarkerSize();
// The closed outline of a box (line code 1), then filled when the fill code is above 0.
void DrawBox(float x, float y, float width, float height, std::int32_t fillCode);

// A label value as text (leading blanks dropped) from a right-aligned field of the given size:
// kind 1 integer, 2 fixed point, 3 exponent form.
std::string GLBTXT(float value, std::int32_t kind, std::int32_t width, std::int32_t decimals, std::size_t field);
// The blanking store: 0 when the area was added, 1 when the store is full.
std::int32_t GBLREC(float xa, float xb, float ya, float yb);
std::int32_t GBLPOL(std::span<const float> x, std::span<const float> y, std::int32_t n);
// The points of an arc (radians) followed by its centre, at most nmax; n returns the count.
void GBLARC(float x, float y, float r, float a1, float a2, std::int32_t nmax, std::span<float> xs, std::span<float> ys,
            std::int32_t& n);
void GBLPLN(std::span<const float> x, std::span<const float> y, std::int32_t n);
// The overlap test of a polygon against the active areas: 1 free (always, with blanking off).
std::int32_t GBLTST(std::span<const float> x, std::span<const float> y, std::int32_t n);

}  // namespace kalbro::graphics::diagrams
