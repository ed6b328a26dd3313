// Stresses at the element points of a check-point kind: the element stress array copied for
// the stress-point kinds, or extrapolated to surfaces, corners or centres with the
// matrices of the element type; and the interpolation of corner stresses to a hotspot
// point.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/stresses/stress_extrapolation.h"

namespace kalbro::fatigue {

/// The extrapolation data of one element type: its stress-point grid, E, T, the centre
/// matrix and the corner points.  Kept per element type; rebuilt when the grid dimensions
/// or the coordinate reference of an element differ, and dropped by the cache reset.
struct ExtrapolationSetup {
    bool valid = false;
    int32_t type = 0;
    int32_t dimension = 0;
    int32_t nodes = 0;
    int32_t layers = 0;
    int32_t nok = 0, noj = 0, noi = 0;
    int32_t coordinate_reference = 0;
    int32_t check_face = 0;
    std::vector<int32_t> grid;
    std::array<float, 64> e{};
    std::array<float, 4> t{};
    std::array<float, 40> z{};
    std::array<int32_t, 8> corners{};
    int32_t corner_count = 0;
};

/// True when the setup serves an element of this type, grid and coordinate reference.
bool SetupMatches(const ExtrapolationSetup& setup, int32_t type, const StressPointDefinition& d, int32_t check_face);

/// Builds the setup of an element type from its stress-point definition and the first and
/// last grid coordinates of each direction.  Status 0; -2 for a type that is not one of the
/// ten (the message "S/R KBEXCO: WRONG ELEMENT TYPE"); the status of a failed step with the
/// message naming it.
int32_t BuildExtrapolationSetup(int32_t type, int32_t check_face, int32_t element,
                                const StressPointDefinition& definition, const GridCoordinates& coords,
                                ExtrapolationSetup& setup);

/// The element-point array of a kind and side from an element stress array (header
/// included): the data words for STRS-PNT, MID-PLAN, MEMBRANE (and SURF-PNT of the
/// tetrahedra), surface values for SURF-PNT, corner values for CORN-PNT and HOTSPOTS, one or
/// two centre points for the centre kinds.  Refuses an empty or damaged array (-1).
int32_t ElementPointStresses(const ExtrapolationSetup& setup, std::string_view kind, std::string_view side,
                             int32_t words_per_point, int32_t parts_minus_1, int32_t check_face,
                             std::span<const float> stress_array, std::span<float> element_points,
                             int32_t& point_count);

/// Stresses at a point from the corner stresses and the corner weights: for every part and
/// component the weighted sum over the corners.  -1 for a corner point number below 1.
int32_t KBHINT(int32_t words_per_point, int32_t corner_count, std::span<const int32_t> corners,
               std::span<const float> element_points, std::span<const double, 8> weights, std::span<float> at_point);

/// Drops the cached extrapolation setup and the kept centre count (GeometryCacheReset,
/// geometry_cache.h, drops it with the other caches of the element geometry).
void ExtrapolationCacheReset();
/// The cached setup of the extrapolation (one per program run, one element type at a time).
ExtrapolationSetup& ExtrapolationCache();

}  // namespace kalbro::fatigue
