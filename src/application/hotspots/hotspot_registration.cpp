/*
 * Ties each hotspot command name to the address of the routine of the same name through the
 * shell's SetCommandRoutine.
 */
#include "application/hotspots/hotspot_commands.h"
#include "application/shell/registration.h"

namespace kalbro::application {

void RegisterHotspotCommands() {
    SetCommandRoutine("KBDELU", &KBDELU);
    SetCommandRoutine("KBWLDC", &KBWLDC);
    SetCommandRoutine("KBHOTS", &KBHOTS);
    SetCommandRoutine("KBWLDA", &KBWLDA);
}

}  // namespace kalbro::application
