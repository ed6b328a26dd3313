// The state of the environment: the program name, the graphics or line mode, the parent link
// wanted, the root, the menu bar and the exit item of the menu tree, the termination in progress
// and the application's registration. The program entry (program_entry.h) sets it up; the line
// mode, the dispatch, the debug menu and the parent link read it.
#pragma once

#include <string>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// The application's registration (registers every named routine, among them VERSION_0 and
// KBINIT). The start of the real application installs its own; until then the stand-in
// registration of application_stand_ins.h is used.
using ApplicationInit = void (*)();

struct EnvironmentState {
    std::string programName;
    int graphicsMode = 1;  // 1 graphics, 0 line mode
    int parentLinkWanted = 0;
    int initialised = 0;
    MenuItem* exitItem = nullptr;
    MenuItem* root = nullptr;
    MenuItem* menuBar = nullptr;
    bool graphicsNoteShown = false;
    // Termination: a running termination makes a second call return at once; a pending
    // termination keeps its status for the exit item's own call.
    bool terminating = false;
    int pendingStatus = -1;
    ApplicationInit applicationInit = nullptr;
};
EnvironmentState& Environment();
void EnvironmentReset();

}  // namespace kalbro::ui
