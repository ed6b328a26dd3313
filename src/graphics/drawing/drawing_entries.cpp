#include "graphics/drawing/drawing_entries.h"

#include "graphics/diagrams/diagram_state.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/environment_entries.h"
#include "graphics/drawing/graphs.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::drawing {

DrawingEntries InstallDrawingEntries() {
    DrawingEntries entries;
    entries.DWDEVL = &DWDEVL;
    entries.DWINIT = &DWINIT;
    entries.DWNDIS = &DWNDIS;
    entries.DWEXIT = &DWEXIT;
    entries.LINE3 = &kernel::LINE3;
    entries.COTIND = &kernel::COTIND;
    entries.MARKER = &kernel::MARKER;
    entries.DWWGCO = &DWWGCO;
    entries.DWLALG = &DWLALG;
    entries.banner = &VERSION_2;
    diagrams::InstallDiagramEntries();
    environment::InstallDrawingServices(EnvironmentDrawingServices());
    return entries;
}

}  // namespace kalbro::graphics::drawing
