// The window layer on Qt: device windows as widgets (kind 1 a top-level widget, 2 a child of
// another device window, 3 a child of a foreign widget, 4 an adopted foreign widget), each with a
// backing image (RGB32) from which it is repainted, drawing without antialiasing so pixels are
// exact, one colour table, the font faces, and the input wait with its nested event loop, rubber
// line and rectangle, cursor shapes and keys.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/window/screen_layer.h"

class QImage;
class QWidget;

namespace kalbro::graphics::window {

// The entries of the Qt layer.
ScreenLayer QtScreenLayer();

// The font face of a font index 0 to 15: family, bold, italic (shared with the printer layer).
struct FontFace {
    const char* family;
    bool bold;
    bool italic;
};
FontFace FontFaceOf(std::int32_t font);
// The Qt cursor shape of a cursor index 0 to 16 (an int of Qt::CursorShape).
std::int32_t CursorShapeOf(std::int32_t shape);
// The virtual key number of a special key (33 to 47), 0 for others: a Qt::Key.
std::int32_t VirtualKeyOf(int qtKey);
inline constexpr std::size_t kMostPasted = 1024;

// The routine that draws the current picture of the graphics area again (the program's start-up
// hands in the result display's refresh). When the graphics area changes its size while it holds
// a picture, the routine runs once the program is idle again (no callback running, no input
// awaited), so that the picture is drawn anew at the new size, fitted as a first drawing is.
// Several size changes in a row give one redraw, at the last size.
void WinSetRedrawRoutine(void (*routine)());
// True from the moment a redraw is asked for until it has ended (tests).
bool WinRedrawPending();

// What the layer keeps of a device window (tests).
QWidget* WinWidget(std::int32_t window);
const QImage* WinBackingImage(std::int32_t window);
std::int32_t WinEventState(std::int32_t window);
// Forgets every window, destroying those the layer made (tests).
void WinReset();

}  // namespace kalbro::graphics::window
