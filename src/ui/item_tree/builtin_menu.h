// The built-in menu description: the frame of the program's command tree (program name, start
// item, the MenuBar with its pull-down menus in their order and the File menu's Exit) and the Set
// menu with its dialogs. The dialogs, lists and items of the other menus are added by the
// commands that provide their routines.
#pragma once

#include <string>
#include <vector>

namespace kalbro::ui {

const std::vector<std::string>& KxBuiltInFrameText();

}  // namespace kalbro::ui
