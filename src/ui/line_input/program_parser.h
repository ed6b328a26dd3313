// Programming mode of line mode: the parser that turns the scanner's text into a program.
#pragma once

namespace kalbro::ui {

inline constexpr int kProgStateLimit = 150;

// Reads statements up to the first line feed and makes the program; 1 complete, 0 failed.
int KxProgParse();

}  // namespace kalbro::ui
