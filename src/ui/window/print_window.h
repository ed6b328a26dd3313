// Text output windows and the print window. A text output window is a top-level window with a
// read-only edit in the fixed font, a character limit and a row of buttons; the print window is
// the one titled with the program name, four blanks and "Print", 80 characters by 24 lines,
// limit 30000, with Clear, Stop, Print All and Print Selected.
//
// The print core (ui/session/print_view.h) stays the caller: in graphics mode its KxPrintStart makes the
// print window through the front end's print entries and its WiPrintText hands every line to it;
// the Stop button sets the core's Stop flag.
//
// Hardcopies go to the printer of the profile entry "device" of section "windows" in the
// program's profile file (see ProgramProfileFile); with none they are written as PDF files named
// by NextFreePrintFile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/window/main_window.h"

class QPlainTextEdit;
class QWidget;

namespace kalbro::ui::window {

using TextWindowAction = void (*)(int window);

inline constexpr int kTextWindowLimit = 10;
inline constexpr int kPrintWindowLimit = 30000;

// Adds a button to the next window made (ignored beyond 10, or without label or action).
void WiAddButton(const std::string& label, const std::string& tip, TextWindowAction action);
// Makes a text output window with the pending buttons; gives its number (1 on), 0 when it
// cannot be made. The owner is a handle of the handle table (0: none).
int WiTextWindowNew(std::uintptr_t owner, const std::string& title, const std::string& caption, const std::string& icon,
                    int width, int height, int style, int limit);
// Appends a text (a line end added when it has none) and shows the window, making it again when
// its frame was closed; 1 done, 0 without such a window.
int WiTextAppend(int window, std::string_view text);
void WiSetTitle(int window, const std::string& title, const std::string& caption);
// Prints a text (lines split at line ends) with the window's title as the document's name:
// 1 printed or written, 0 nothing to print, -1 failed (a warning names the file).
int WiHardcopy(int window, std::string_view text);
// Places the shown text windows bottom-up from the bottom of the desktop.
void WiStackTextWindows();
// Where a text output window of a size goes when it is made or stacked: at the left of the
// desktop's bottom, above the `stacked` pixels that the shown text windows below it take. When
// that covers the main window, the window goes to the right of the main window when the desktop
// has room for it there; it never covers the main window's menu bar (it moves below it and
// is shortened to the desktop when it must) and it lies inside the desktop. Rectangles are in
// screen coordinates; an empty main window or menu bar is none.
Rect WiTextWindowPlace(const Rect& desktop, int width, int height, int stacked, const Rect& mainWindow,
                       const Rect& menuBar);
// Makes the print window (or retitles it when it exists) owned by the main window; gives its
// number.
int WiPrintWindow(const std::string& programName, std::uintptr_t owner);
// The print window's number, 0 when none.
int WiPrintWindowNumber();
// The frame and the edit of a window (tests and the hardcopy buttons).
QWidget* WiTextWindowFrame(int window);
QPlainTextEdit* WiTextWindowEdit(int window);
// Forgets every text window (tests).
void WiTextWindowsReset();

// The next free "<program>_print_NNN.pdf" of the working folder (001 to 999), created empty with
// an exclusive create so two writers never take one name and no file is overwritten; none when
// no name could be taken. The program name is the environment's.
std::optional<std::string> NextFreePrintFile();
// The printer named by the profile entry "device" of section "windows" ("name,driver,port");
// none when the entry is missing or incomplete.
std::optional<std::string> WiProfilePrinter();

// The front end's print entries of the core: make, append, hardcopy of all text.
int WiPrintMakeEntry(const std::string& programName);
int WiPrintAppendEntry(const std::string& text);
int WiPrintHardcopyEntry();

}  // namespace kalbro::ui::window
