/*
 * Stores routine addresses in the caller's table, replacing what those entries held, so the table
 * has to be filled before a drawing routine is called through it.
 */
#include "application/display/graphics_entries.h"

#include "application/shell/registration.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_entries.h"
#include "graphics/drawing/graphs.h"
#include "graphics/kernel/routines.h"

namespace kalbro::application {

void FillGraphicsEntries(UpperFolderEntries& entries) {
    namespace drawing = graphics::drawing;
    namespace kernel = graphics::kernel;
    entries.DWDEVL = &drawing::DWDEVL;
    entries.DWINIT = &drawing::DWINIT;
    entries.DWNDIS = &drawing::DWNDIS;
    entries.DWEXIT = &drawing::DWEXIT;
    entries.LINE3 = &kernel::LINE3;
    entries.COTIND = &kernel::COTIND;
    entries.MARKER = &kernel::MARKER;
    entries.DWWGCO = &drawing::DWWGCO;
    entries.DWLALG = &drawing::DWLALG;
    // This call and the next take no `entries`: what they set up lies outside the caller's table.
    drawing::InstallDrawingEntries();
    SetBannerRoutine(2, &drawing::VERSION_2);
}

}  // namespace kalbro::application
