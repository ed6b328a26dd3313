/*
 * Runs the diagram level's installer, then passes the result of EnvironmentDrawingServices() to
 * the environment's installer; it keeps no state.
 */
#include "graphics/drawing/drawing_entries.h"

#include "graphics/diagrams/diagram_state.h"
#include "graphics/drawing/environment_entries.h"

namespace kalbro::graphics::drawing {

void InstallDrawingEntries() {
    diagrams::InstallDiagramEntries();
    environment::InstallDrawingServices(EnvironmentDrawingServices());
}

}  // namespace kalbro::graphics::drawing
