// Program entry and the environment's start and stop: the application's registration, the start
// of the environment (line mode on this platform), and the only ways the program ends. The state
// of the environment they share with the other files of the folder is in environment_state.h.
#pragma once

#include <string>
#include <vector>

#include "ui/session/environment_state.h"
#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// The real entry of the program: what main() calls. Never returns in practice; the return value
// is the exit status when the environment returns unexpectedly.
int KalbroMain(int argc, char** argv);
// Chooses the application's registration run by KalbroMain (null: the stand-ins).
void KxSetApplicationInit(ApplicationInit init);

void KxInit(std::vector<std::string>& args);
[[noreturn]] void KxStart();
// Ends the program: closes the journal, ends the parent link and exits with the status. A call
// made while a termination runs returns at once.
void KxTerminate(int status);
// Runs the accept of the remembered exit item, then ends with the status.
void KxTerminatePending(int status);
void KxSetExitItem(MenuItem* item);
int KxStartApplication();
bool KxEnvironmentLineMode();
void KxMainWindowShow();
// Routine of the File menu (kind 2).
void FileMenuCbk(char* actionText, int& status);
// Builds the root, reads the menu description, adds the File and Help menus.
MenuItem* KxRootCreate();
void KxFileMenuCreate(MenuItem* menuBar);

}  // namespace kalbro::ui
