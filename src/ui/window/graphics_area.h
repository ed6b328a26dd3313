// The graphics area of the main window: the screen driver's device window is taken here once,
// the growth rule gives the main window room for a square area, and left-button clicks in it
// become picks.
// While the driver waits for graphics input the front end is busy: it takes no command (menus,
// toolbar, dialogs and the command panel stay painted but take no input) and no pick is handed
// on, so no callback can enter the graphics kernel inside a driver call.
#pragma once

#include <cstdint>

#include "ui/window/window_rect.h"

namespace kalbro::ui::window {

// The sizes the growth rule needs.
struct GrowthInput {
    Rect desktop;
    int gapX = 7, gapY = 7;
    float controlHeight = 21.0f;
    bool panelShown = false;
    PanelSizes panel;
    int clientWidth = 0;  // the present client width
};
// The main window's new rectangle when a graphics area arrives.
Rect WiGraphicsGrowth(const GrowthInput& input);

// Takes the screen driver's first device window (a handle of window_handles.h) as the graphics
// area; the main window's WiGraphicsRegister (main_window.h) grows the window around it. Later
// calls take nothing while that window exists (a screen device made again after its release is
// taken anew). Returns 1 when the window was taken, 0 otherwise.
int WiGraphicsTake(std::uintptr_t window);
// Installs the pick and tip filter on a window (done by WiGraphicsRegister).
void WiGraphicsAttach(std::uintptr_t window);
// On (non-zero) while the screen driver waits for input: menus, toolbar, dialogs and the panel
// take no command and the pick filter forwards nothing. Off again gives the input back.
//
// The input gate of the busy state lets an event through when its target is the graphics area
// or a widget in it, a device window of the screen driver, or the native window (QWindow) that
// holds one of them: Qt delivers mouse and key input to the native window first and from there
// to the widget, where the rule is applied again. Everything else that is user input (presses,
// keys, wheel, shortcuts, close requests) is kept out. Escape, pressed anywhere, calls `cancel`
// (when given) once: the driver then ends its request as cancelled.
void WiGraphicsBusy(int on, void (*cancel)() = nullptr);
bool WiGraphicsIsBusy();
// Ends an open request as Escape does (nothing when none is open).
void WiGraphicsCancel();
// Forgets the registration (tests).
void WiGraphicsReset();

}  // namespace kalbro::ui::window
