// What the element-geometry routines keep for the current results file: the extrapolation setup
// of the element stresses, the hotspot-point tables and the transformation of the point search.
// One routine drops all of it.
#pragma once

namespace kalbro::fatigue {

/// Drops every cache of the element-geometry routines (the extrapolation setups and the
/// node tables).  Called when a results file is opened or transferred, the superelement
/// changes or a model database is opened.
void GeometryCacheReset();

}  // namespace kalbro::fatigue
