/*
 * Fills slots of the kernel's driver table with the addresses of the driver entries, so that the
 * kernel can call a driver by its device type.
 */
#include "graphics/drivers/driver_entries.h"

#include "graphics/drivers/cgm_driver.h"
#include "graphics/drivers/command_file.h"
#include "graphics/drivers/hpgl2_driver.h"
#include "graphics/drivers/hpgl_plotter.h"
#include "graphics/drivers/neutral_plot_file.h"
#include "graphics/drivers/picture_recorder.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/svg_driver.h"
#include "graphics/kernel/kernel_services.h"

namespace kalbro::graphics::drivers {

// The type numbers are all different, so no call here replaces the entry of another and their
// order is free.
void InstallDriverEntries() {
    kernel::InstallDriverEntry(0, &RECDRV);
    kernel::InstallDriverEntry(8, &CMFDRV);
    for (const std::int32_t type : {4, 9, 18, 80, 83}) kernel::InstallDriverEntry(type, &HPGDRV);
    kernel::InstallDriverEntry(13, &NEUDRV);
    kernel::InstallDriverEntry(35, &CGMDRV);
    kernel::InstallDriverEntry(90, &EPSDRV);
    kernel::InstallDriverEntry(93, &HP2DRV);
    kernel::InstallDriverEntry(95, &SVGDRV);
}

}  // namespace kalbro::graphics::drivers
