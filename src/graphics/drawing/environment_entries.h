// The drawing module's routines as the displays of the environment definitions reach them.
#pragma once

#include "environment/definitions/tables/drawing_services.h"

namespace kalbro::graphics::drawing {

// The table of the environment's displays, every entry filled.
environment::DrawingServices EnvironmentDrawingServices();

}  // namespace kalbro::graphics::drawing
