/*
 * Keeps the installed screen and printer layers and connects both drivers to the kernel.
 * InstallWindowDrivers puts in the Qt layers before it registers the drivers that draw through
 * them. OpenDisplayWithDrivers does this only once the display is open, so a failure leaves layers
 * and drivers as they were. PickAtPixel turns a pixel into device coordinates for the pick in the
 * drawing.
 */
#include "graphics/window/window_drivers.h"

#include "graphics/drawing/graphs.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/window/printer_driver.h"
#include "graphics/window/printer_layer.h"
#include "graphics/window/screen_driver.h"
#include "graphics/window/window_layer.h"
#include "ui/window/main_window.h"

namespace kalbro::graphics::window {

namespace {

ScreenLayer& CurrentScreen() {
    static ScreenLayer layer;
    return layer;
}

PrinterLayer& CurrentPrinter() {
    static PrinterLayer layer;
    return layer;
}

}  // namespace

const ScreenLayer& Screen() { return CurrentScreen(); }
void InstallScreenLayer(const ScreenLayer& layer) { CurrentScreen() = layer; }
const PrinterLayer& Printer() { return CurrentPrinter(); }
void InstallPrinterLayer(const PrinterLayer& layer) { CurrentPrinter() = layer; }

void InstallWindowDrivers() {
    InstallScreenLayer(QtScreenLayer());
    InstallPrinterLayer(QtPrinterLayer());
    // Works on a copy of the services, so entries for other driver types are handed back
    // unchanged.
    kernel::KernelServices services = kernel::Services();
    for (int i = 0; i < kernel::kDriverTypeCount; ++i) {
        if (kernel::kDriverTypes[i] == 72) services.drivers[i] = &SCRDRV;
        if (kernel::kDriverTypes[i] == 6) services.drivers[i] = &PRTDRV;
    }
    kernel::InstallKernelServices(services);
}

void PickAtPixel(std::int32_t x, std::int32_t y, std::int32_t flag, std::int32_t& count, std::int32_t& identity) {
    // The screen's device coordinates are its pixels over the base of the window drawn in.
    const ScreenWindowRecord& window = ScreenWindow(ScreenCurrentWindow());
    // A base of 0 or less cannot serve as a divisor; the pixels then pass through unscaled.
    const float base = window.base > 0.0f ? window.base : 1.0f;
    drawing::DWPKAT(static_cast<float>(x) / base, static_cast<float>(y) / base, flag, count, identity);
}

bool OpenDisplayWithDrivers() {
    if (!ui::window::WiOpenDisplay()) return false;
    InstallWindowDrivers();
    return true;
}

}  // namespace kalbro::graphics::window
