// The whole program in graphics mode under the offscreen platform, run in the calling (child)
// process with a script of steps: each step runs when the previous one answered true; a message
// box in between is closed first. Never returns (the program's exit ends the process).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kalbro::ui::window::testing {

[[noreturn]] void RunScripted(const std::string& folder, std::vector<std::string> args,
                              std::vector<std::function<bool()>> steps);

}  // namespace kalbro::ui::window::testing
