// Section plate models and the deformed solid element: every section type other than a pipe is
// reduced to plates (straight strips in the section plane with a thickness) about its centroid;
// FWDBED draws one element of a member deformed, the tube or the plates carried slice by slice
// along its deflected axis.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::frame {

// Plates of a plate model at most.
inline constexpr std::int32_t kMaxPlates = 4;

// The plate model of a section type ("GBARM", "GBEAMG", "GBOX", "GCHAN", "GCHANR", "GDOBO",
// "GIORH", "GIORHR", "GLSEC", "GLSECR", "GTONP", "GUSYI"; abbreviable, case ignored) from its
// geometry values (GBEAMG: its properties) and the reference length (GBEAMG). y pairs and z pairs
// of each plate's end points relative to the centroid, thicknesses. Status 0, or -1 for a type
// not in the list (no plates).
void GTSPLT(std::string_view type, std::span<const float> geometry, float length, std::int32_t& plates,
            std::span<float> y, std::span<float> z, std::span<float> thickness, std::int32_t& status);

// The deformed element of a member (pick identity) from `start` to `end`: a pipe of radius r1
// (r2 above 0: tapered to r2) or, with r1 not above 0, the plates; oriented by `orientation`.
// Mode "RIGID" or "TOTAL"; natural coordinates of the start and the end; end displacements (6
// per end, scaled, global axes); resolution of the display. Status 0, -1 a polygon could not be
// drawn or there is nothing to draw (no plates).
void FWDBED(std::int32_t member, std::span<const float, 3> start, std::span<const float, 3> end,
            std::span<const float, 3> orientation, float r1, float r2, std::int32_t plates, std::span<const float> y,
            std::span<const float> z, std::span<const float> thickness, std::string_view mode, float startXi,
            float endXi, std::span<const float, 12> displacements, float resolution, std::int32_t& status);

// The slice and facet counts FWDBED uses: slices along an element of length `length` for a
// section of size `size` (pipe: against the window diagonal), facets of a pipe.
std::int32_t SliceCount(bool pipe, float length, float size, float windowDiagonal, float resolution);
std::int32_t FacetCount(float r1, float r2, float windowDiagonal, float resolution);

}  // namespace kalbro::frame
