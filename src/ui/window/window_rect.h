// The rectangles and panel sizes of the main window's layout, which the graphics area's growth
// rule shares with the main window.
#pragma once

namespace kalbro::ui::window {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// The command input panel's sizes while it is shown (list width, command button width and
// height, field and prompt-label heights).
struct PanelSizes {
    int listWidth = 0, buttonWidth = 0, buttonHeight = 0, fieldHeight = 0, labelHeight = 0;
};

}  // namespace kalbro::ui::window
