/*
 * Resets the extrapolation, hotspot-point and point-search caches together, so a new results file
 * meets none of their old contents.
 */
#include "fatigue/geometry/geometry_cache.h"

#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/point_search.h"

namespace kalbro::fatigue {

void GeometryCacheReset() {
    ExtrapolationCacheReset();
    HotspotPointCacheReset();
    PointSearchCacheReset();
}

}  // namespace kalbro::fatigue
