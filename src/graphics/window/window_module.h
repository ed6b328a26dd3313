// The windowed front end as a module that the program loads when graphics mode starts, so that a
// line-mode run never loads Qt and the display libraries it brings. The header holds no Qt: the
// program's entry includes it to hand its routines in and to take the module's out.
#pragma once

#include <cstdint>

namespace kalbro::graphics::window {

// What the program and the module exchange when the module is installed.
struct WindowModuleEntries {
    // In: the routine that draws the current picture of the graphics area again.
    void (*redraw)() = nullptr;
    // Out: the pick at a pixel of the graphics area.
    void (*pickAtPixel)(std::int32_t x, std::int32_t y, std::int32_t flag, std::int32_t& count,
                        std::int32_t& identity) = nullptr;
};

// The module's one entry, looked up by this name: installs the window front end (the display
// opening with the screen and printer drivers), the redraw routine and gives the pick. 0 done.
inline constexpr const char* kWindowModuleEntryName = "KalbroWindowModuleInstall";
// The module's file, beside the program.
inline constexpr const char* kWindowModuleFile = "kalbro-window.so";

}  // namespace kalbro::graphics::window

extern "C" int KalbroWindowModuleInstall(kalbro::graphics::window::WindowModuleEntries* entries);
