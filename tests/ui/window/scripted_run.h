// The whole program in graphics mode under the offscreen platform, run in the calling (child)
// process with a script of steps: each step runs when the previous one answered true; a message
// box in between is closed first. Never returns (the program's exit ends the process).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/item_tree/menu_item.h"

class QAction;

namespace kalbro::ui::window::testing {

[[noreturn]] void RunScripted(const std::string& folder, std::vector<std::string> args,
                              std::vector<std::function<bool()>> steps);

// A step that must succeed within about `seconds` (the script asks every 20 ms): a step that
// waits longer ends the program with `code`, so that a hang fails fast and says where.
std::function<bool()> Within(double seconds, int code, std::function<bool()> step);

// The platform of a test run on an offscreen screen of the size (its configuration written into
// the folder), for KALBRO_TEST_PLATFORM.
std::string OffscreenPlatform(const std::string& folder, int width, int height);

// The first item below `from` of the type whose trimmed label is `label`.
MenuItem* FindItem(MenuItem* from, int type, const std::string& label);
// The shown DialogBox of the label (searched below `from`, the whole tree without it).
MenuItem* OpenDialog(const std::string& label, MenuItem* from = nullptr);
// The entry `name` of the main window's menu `menu`.
QAction* MenuAction(const std::string& menu, const std::string& name);

}  // namespace kalbro::ui::window::testing
