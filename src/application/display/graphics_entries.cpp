#include "application/display/graphics_entries.h"

#include "application/shell/registration.h"
#include "graphics/drawing/drawing_entries.h"

namespace kalbro::application {

void FillGraphicsEntries(UpperFolderEntries& entries) {
    const graphics::drawing::DrawingEntries drawing = graphics::drawing::InstallDrawingEntries();
    entries.DWDEVL = drawing.DWDEVL;
    entries.DWINIT = drawing.DWINIT;
    entries.DWNDIS = drawing.DWNDIS;
    entries.DWEXIT = drawing.DWEXIT;
    entries.LINE3 = drawing.LINE3;
    entries.COTIND = drawing.COTIND;
    entries.MARKER = drawing.MARKER;
    entries.DWWGCO = drawing.DWWGCO;
    entries.DWLALG = drawing.DWLALG;
    SetBannerRoutine(2, drawing.banner);
}

}  // namespace kalbro::application
