// The handle table of the windowed front end: every window, menu and action the front end makes
// is known to the item tree by a small positive number, never by its address.
#pragma once

#include <cstdint>

class QObject;
class QWidget;

namespace kalbro::ui::window {

// Enters an object and gives its number (0 for none).
std::uintptr_t WiHandleAdd(QObject* object);
// The object of a number, or null when the number is unknown or the object is gone.
QObject* WiHandleObject(std::uintptr_t handle);
QWidget* WiHandleWidget(std::uintptr_t handle);
// The number of an object that was entered, or 0.
std::uintptr_t WiHandleOf(const QObject* object);
// Forgets every entry (tests).
void WiHandleReset();

}  // namespace kalbro::ui::window
