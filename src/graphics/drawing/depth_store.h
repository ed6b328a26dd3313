// The depth-keyed store of the hidden display and of picking, and the colour lookups the
// primitives share. The primitives add their records here while the hidden display or picking is
// on; DWBHID plays them in painter's order, DWBPCK records them as a pick picture.
//
// Polygon records hold: n*100 + 1, the packed word (surface colour + 1) * 2048 + edge flags (bit
// i set: edge i + 1 is drawn), the edge line code, the n edge colours, the n vertices (x, y, z)
// and, with picking, the pick identity. Line records: c*10000 + l*100 + 2, the two end points
// and, with picking, the pick identity.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::graphics::drawing {

inline constexpr std::int32_t kEdgeFlagBase = 2048;
// The fill index of a solid polygon, as the drivers and the diagrams take it.
inline constexpr std::int32_t kSolidFill = 1;

// True when primitives go to the store rather than to the kernel.
bool StoreActive();
// The depth key of a point given in user coordinates.
std::int32_t DepthKey(float x, float y, float z);
// Adds a line record; false when the store cannot grow.
bool StoreLine(std::int32_t identity, std::int32_t colour, std::int32_t lineCode, std::int32_t widthTenths,
               std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z);
// Adds a polygon record; false when the store cannot grow.
bool StorePolygon(std::int32_t identity, std::int32_t surface, std::int32_t edgeFlags, std::int32_t edgeLineCode,
                  std::int32_t widthTenths, std::span<const std::int32_t> edgeColours, std::span<const float> x,
                  std::span<const float> y, std::span<const float> z);
// Empties the store.
void FreeStore();
// The record order of ascending keys, stable for equal keys (a radix sort on base-16 digits).
std::vector<std::int32_t> SortedOrder(std::span<const std::int32_t> keys);
// Draws one polygon now: filled in the surface colour (surface below 0: not filled), then the
// edges its flags mark, each in its colour, in the line width given in tenths of the normal width
// (0: the width in force).
void DrawPolygonNow(std::int32_t n, std::span<const float> x, std::span<const float> y, std::span<const float> z,
                    std::int32_t surface, std::int32_t edgeFlags, std::int32_t edgeLineCode, std::int32_t widthTenths,
                    std::span<const std::int32_t> edgeColours);
// The kernel's line width for lines drawn in a width of tenths of the normal width, and the normal
// width again after them; nothing for width 0.
void WidthFor(std::int32_t widthTenths);
void WidthAfter(std::int32_t widthTenths);

// The element labels: kept while the model is drawn (the point, the lines, the text angle and
// whether they are centred; the text colour of the display now), drawn after it in the order they
// were kept, and dropped when a display begins.
void KeepLabel(float x, float y, float z, std::span<const std::string_view> texts, std::int32_t n, float angle,
               bool centred);
// The same for a ranked label (KeptLabel): its rank, the face colour under it and the element's
// outline and centre, along which it may be moved.
void KeepRankedLabel(float x, float y, float z, std::span<const std::string_view> texts, std::int32_t n, float rank,
                     std::int32_t face, std::span<const std::array<float, 3>> outline,
                     const std::array<float, 3>& centre);
void DrawKeptLabels();
void DropKeptLabels();

// The colour index a primitive of the selected display takes: `primitive` 0..4 (POINT, LINE,
// POLYGON-SURFACE, POLYGON-EDGE, TEXT) mapped to its object kind, that kind's colour resolved by
// DWWGCO. `edge` (1..10) picks the polygon edge colour when the edge primitive maps to its own
// kind.
// The primitives whose colours PrimitiveColour answers.
inline constexpr std::int32_t kPrimitiveLine = 1, kPrimitiveSurface = 2, kPrimitiveEdge = 3, kPrimitiveText = 4;
std::int32_t PrimitiveColour(std::int32_t primitive, std::int32_t edge = 1);
// The object kind the selected display maps `primitive` to.
std::int32_t PrimitiveObject(std::int32_t primitive);
// Selects the frame colour (the foreground) in the kernel.
void SelectFrameColour();

// The texts of the head band: the left text (family name, program name, version, as the margin
// keywords ask) and the date text (date with blanks for "-", and the time to the minute), both
// without trailing blanks.
void MarginTexts(std::string& left, std::string& date);

// The logo's two colours (red, green, blue in 0..1), for the colour table's two extra indices.
void LogoColours(std::span<float, 2> red, std::span<float, 2> green, std::span<float, 2> blue);

}  // namespace kalbro::graphics::drawing
