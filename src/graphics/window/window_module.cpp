#include "graphics/window/window_module.h"

#include "graphics/window/window_drivers.h"
#include "graphics/window/window_layer.h"
#include "ui/session/front_end_services.h"
#include "ui/window/main_window.h"

extern "C" __attribute__((visibility("default"))) int KalbroWindowModuleInstall(
    kalbro::graphics::window::WindowModuleEntries* entries) {
    namespace window = kalbro::graphics::window;
    if (entries == nullptr) return 1;
    kalbro::ui::window::InstallWindowFrontEnd();
    // The screen and printer drivers come with the display.
    kalbro::ui::FrontEndServices frontEnd = kalbro::ui::FrontEnd();
    frontEnd.WiOpenDisplay = &window::OpenDisplayWithDrivers;
    kalbro::ui::InstallFrontEndServices(frontEnd);
    // The graphics area draws its picture again when its size changes.
    window::WinSetRedrawRoutine(entries->redraw);
    entries->pickAtPixel = &window::PickAtPixel;
    return 0;
}
