/*
 * Fills a table of function pointers with the windowed front end's entry points and installs it in
 * one call.
 */
#include <string>

#include "ui/session/front_end_services.h"
#include "ui/window/dialog_window.h"
#include "ui/window/main_window.h"
#include "ui/window/print_window.h"

namespace kalbro::ui::window {

void InstallWindowFrontEnd() {
    FrontEndServices f;
    f.WiOpenDisplay = &WiOpenDisplay;
    f.WiStart = &WiStart;
    f.WiMainLoop = &WiMainLoop;
    f.WiLayout = &WiLayout;
    f.WiSetMainTitle = &WiSetMainTitle;
    f.WiDialogOpen = &WiDialogOpen;
    f.WiWaitCursor = &WiWaitCursor;
    f.WiArrowCursor = &WiArrowCursor;
    f.WiMessageRoute = &WiMessageRoute;
    f.WiMessageBox = &WiMessageBox;
    f.WiInstallSlots = &WiInstallSlots;
    // The print slots take the Entry functions; the slots above take the function of their own
    // name.
    f.WiPrintMake = &WiPrintMakeEntry;
    f.WiPrintAppend = &WiPrintAppendEntry;
    f.WiPrintHardcopy = &WiPrintHardcopyEntry;
    // Comes last so that the table is handed over with the slots above already set.
    InstallFrontEndServices(f);
}

}  // namespace kalbro::ui::window
