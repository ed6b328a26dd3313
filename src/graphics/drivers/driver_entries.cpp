#include "graphics/drivers/driver_entries.h"

#include "graphics/drivers/cgm_driver.h"
#include "graphics/drivers/hpgl2_driver.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/svg_driver.h"
#include "graphics/kernel/kernel_services.h"

namespace kalbro::graphics::drivers {

void InstallDriverEntries() {
    kernel::InstallDriverEntry(35, &CGMDRV);
    kernel::InstallDriverEntry(90, &EPSDRV);
    kernel::InstallDriverEntry(93, &HP2DRV);
    kernel::InstallDriverEntry(95, &SVGDRV);
}

}  // namespace kalbro::graphics::drivers
