// Finite elements and beam members in the 3D display being drawn: an element's sides as polygons
// shrunk towards its centroid (solids without their back faces in hidden display) with the labels
// set for it, tubes and cones along a member, thin-walled sections, the strip positions along a
// tube, and the decoding of a picked name.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::graphics::drawing {

// Draws element `element` of type `type`: coordinates hold x, y, z of each node in the type's
// node order; with `valueCount` above 0 `values` holds one value per node. Status 0, -2 no 3D
// display is being drawn, -1 a polygon could not be stored.
void DWDELE(std::int32_t element, std::int32_t valueCount, std::span<const float> values,
            std::span<const float> coordinates, std::int32_t type, std::int32_t& status);
// The same, with the line width for line elements.
void DWDELE(std::int32_t element, std::int32_t valueCount, std::span<const float> values,
            std::span<const float> coordinates, std::int32_t type, float lineWidth, std::int32_t& status);

// One side polygon of n nodes (x, y, z each) of an element: in hidden display 6-node sides go as
// four triangles and curved 8-node sides as strips. Status 0, -1 for a node count it cannot draw
// or a polygon that could not be stored.
void DWDSID(std::int32_t identity, std::int32_t n, std::span<const float> coordinates, std::span<const float> values,
            std::int32_t edgeCode, std::int32_t& status);

// A tube of `radius` from end 1 to end 2, its local axes fixed by the orientation point; a cone
// from radius 1 to radius 2. Status 0, -3 a radius <= 0, -2 a member of length <= 0, -1 a polygon
// store failure.
void DWDTUB(std::int32_t member, std::span<const float, 3> end1, std::span<const float, 3> end2,
            std::span<const float, 3> orientation, float radius, std::int32_t& status);
void DWDCON(std::int32_t member, std::span<const float, 3> end1, std::span<const float, 3> end2,
            std::span<const float, 3> orientation, float radius1, float radius2, std::int32_t& status);
// A thin-walled section along the member: `segments` wall segments from the local (y, z) start
// points to the end points (two reals each) with their thicknesses; `reference` fixes the local
// y axis. Statuses as DWDTUB (-3 for a thickness <= 0).
void DWDTWS(std::int32_t member, std::span<const float, 3> end1, std::span<const float, 3> end2,
            std::span<const float, 3> orientation, std::span<const float, 3> reference, std::int32_t segments,
            std::span<const float> starts, std::span<const float> ends, std::span<const float> thicknesses,
            std::int32_t& status);

// Strip positions along a tube. Mode 1 sets up the member length and radius and returns the end
// fraction; mode 2 returns the distance from end 1 of parameter t (0..1).
float DWLSTR(std::int32_t mode, float lengthOrT, float radius = 0.0F);

// Texts of beam elements along the beam's screen direction (1) or upright (0).
void DWSBTX(std::int32_t value);
std::int32_t BeamTextSwitch();

// Samples the pick hit of `tool` and decodes the picked number; found = 1 when `flag` is positive
// and a number was decoded.
void DWHITD(std::int32_t tool, std::int32_t flag, std::int32_t& found, std::int32_t& number);
// The number a hit of `kind` carries in its `count` name words (kind 101: up to three words).
std::int32_t DecodePickName(std::int32_t kind, std::span<const std::int32_t> words, std::int32_t count);

}  // namespace kalbro::graphics::drawing
