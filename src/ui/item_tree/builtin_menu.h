// The built-in menu description: the frame of the program's command tree (program name, start
// item, the MenuBar with its pull-down menus in their order and the File menu's Exit) and the Set
// menu with its dialogs. The dialogs, lists and items of the other menus are added by the
// commands that provide their routines.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::ui {

// The lines of the description, held by the program for its whole run.
std::span<const std::string_view> KxBuiltInFrameLines();
// The same lines as texts.
const std::vector<std::string>& KxBuiltInFrameText();

}  // namespace kalbro::ui
