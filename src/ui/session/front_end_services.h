// The windowed front end as the environment sees it: a table of entries that the program fills
// when it links the window library. Tools and the line-mode test programs leave it empty; an
// empty WiOpenDisplay means "no front end" and the run goes on in line mode, so line mode never
// reaches the other entries.
#pragma once

#include <string>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

struct FrontEndServices {
    // True when a display can be reached and the application object was made.
    bool (*WiOpenDisplay)() = nullptr;
    // Creates the main window for the program name.
    void (*WiStart)(const std::string& programName) = nullptr;
    // Runs the main loop; returns the exit status when the loop ends.
    int (*WiMainLoop)() = nullptr;
    void (*WiLayout)() = nullptr;
    void (*WiSetMainTitle)(const std::string& text) = nullptr;
    // Opens a DialogBox of the tree: 0 done, 1 failed.
    int (*WiDialogOpen)(MenuItem* item) = nullptr;
    void (*WiWaitCursor)() = nullptr;
    void (*WiArrowCursor)() = nullptr;
    // The message route (title, owner 1 for none) and the box of one message (code, owner, text):
    // 1 shown, 0 when boxes are not switched on.
    void (*WiMessageRoute)(const std::string& title, int owner) = nullptr;
    int (*WiMessageBox)(int code, int owner, const std::string& text) = nullptr;
    // Fills the create, layout, hide, refresh, read and list-changed slots of an item by its type.
    void (*WiInstallSlots)(MenuItem* item) = nullptr;
    // The print window's own work (filled by the print window when it exists).
    int (*WiPrintMake)(const std::string& title) = nullptr;
    int (*WiPrintAppend)(const std::string& text) = nullptr;
    int (*WiPrintHardcopy)() = nullptr;
};

// The table in use (empty until InstallFrontEndServices).
const FrontEndServices& FrontEnd();
void InstallFrontEndServices(const FrontEndServices& services);

}  // namespace kalbro::ui
