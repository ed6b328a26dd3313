// The main window of the windowed front end: its state, the layout metrics, the fixed children,
// the size rule, the layout arithmetic of its children, the message area and boxes, the cursors
// and the main loop. The arithmetic is plain C++; the Qt work is in main_window.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/window/window_rect.h"

namespace kalbro::ui::window {

// ---- layout metrics ----
struct LayoutMetrics {
    int horizontalGap = 7;
    int verticalGap = 7;
    float charWidth = 7.0f;
    float controlHeight = 21.0f;
    float lineFactor = 0.6f;
    int innerMargin = 3;
    int buttonExtra = 10;
    int listCharacters = 12;
    int messageLimit = 10000;
    int controlIdentifier = 10000;  // last identifier handed out
    // The dialog margins: character width and control height, each plus the inner margin.
    float dialogMarginX = 0.0f;
    float dialogMarginY = 0.0f;
};
LayoutMetrics& Metrics();
// The next control identifier (the first is 10001).
int WiNextControlId();
// Fixes the measured metrics (tests): character width, control height, line factor.
void WiSetTestMetrics(float charWidth, float controlHeight, float lineFactor);

// ---- fixed children of the main window ----
struct FixedChild {
    int id;
    const char* name;
    const char* upBitmap;    // empty: none
    const char* downBitmap;  // empty: none
    const char* tip;         // empty: none or made at run time
};
inline constexpr int kToggleId = 979;
inline constexpr int kStatusId = 980;
inline constexpr int kOpenId = 981;
inline constexpr int kCloseId = 982;
inline constexpr int kPromptId = 991;
inline constexpr int kCommandFieldId = 992;
inline constexpr int kCutId = 993;
inline constexpr int kCopyId = 994;
inline constexpr int kPasteId = 995;
const std::vector<FixedChild>& FixedChildren();
const FixedChild* FindFixedChild(int id);

inline constexpr const char* kMainWindowClass = "KxMainWinClass";
inline constexpr const char* kMainWindowTitle = "Kovaxi Application";
inline constexpr const char* kRegisterFailure = "WiStart:Could not register main window!";

// The status button's tip for a program name.
std::string WiStatusTip(std::string_view programName);

// ---- the size rule ----
// Main window rectangle for a desktop width.
Rect WiMainWindowRect(int desktopWidth);

// ---- the layout arithmetic ----
// One entry of the toolbar sequence: a button (its handle) or a gap (handle 0).
struct ToolbarEntry {
    std::uintptr_t button = 0;
    bool gap() const { return button == 0; }
};
struct ToolbarSource {
    bool statusButton = false;
    bool noLinemodeToolbar = false;
    bool noClipboardToolbar = false;
    bool commandFileOpen = false;
    std::uintptr_t status = 0, toggle = 0, open = 0, close = 0, cut = 0, copy = 0, paste = 0;
    // The selectable and enabled push buttons of each ToolBar of the description.
    std::vector<std::vector<std::uintptr_t>> descriptionToolbars;
};
// The sequence in order, with its gaps.
std::vector<ToolbarEntry> WiToolbarSequence(const ToolbarSource& source);

struct LayoutInput {
    int left = 0, top = 0, right = 0, bottom = 0;  // client rectangle
    int toolbarWidth = 23, toolbarHeight = 23;
    std::vector<ToolbarEntry> toolbar;
    bool graphicsWindow = false;
    bool panelShown = false;
    bool commandFileOpen = false;  // the last row of command buttons shows only then
};
struct ButtonPlace {
    std::uintptr_t button = 0;
    bool shown = false;
    int x = 0, y = 0;
};
PanelSizes WiPanelSizes(const LayoutMetrics& metrics);
struct LayoutResult {
    Rect message;
    Rect graphics;  // zero without a graphics window
    std::vector<ButtonPlace> buttons;
    // The panel (zero rectangles while it is hidden): prompt label, command field, alternatives
    // list and the eight command buttons in identifier order (983 to 990).
    Rect label, field, list;
    std::array<Rect, 8> commands{};
    std::array<bool, 8> commandShown{};
};
LayoutResult WiLayoutCompute(const LayoutInput& input, const LayoutMetrics& metrics);

// ---- main window state ----
struct MainWindowState {
    std::uintptr_t mainWindow = 0;
    std::uintptr_t menuBar = 0;
    std::uintptr_t graphicsWindow = 0;
    std::uintptr_t messageArea = 0;
    std::array<std::uintptr_t, 7> toolbarButtons{};  // toggle, status, open, close, cut, copy, paste
    int toolbarWidth = 23;
    int toolbarHeight = 23;
    bool panelShown = false;
    bool commandFileOpen = false;
    // The command input panel: prompt label, command field, alternatives list, command buttons.
    std::uintptr_t promptLabel = 0, commandField = 0, alternatives = 0;
    std::array<std::uintptr_t, 8> commandButtons{};
    std::vector<std::string> alternativesShown;
    std::string lastCommandFolder;
    std::uintptr_t clipboardTarget = 0;
    bool startupActive = false;
    bool childrenMade = false;
    std::string programName;
    std::string title;     // the program title of the message route
    bool boxesOn = false;  // message boxes switched on
    void (*messageHook)(std::string_view text) = nullptr;
    LayoutResult lastLayout;
};
MainWindowState& MainWindow();

// ---- interfaces ----
bool WiOpenDisplay();
void WiStart(const std::string& programName);
int WiMainLoop();
// Installs the session's signal handlers and the watch that ends the session on SIGTERM, SIGHUP
// or SIGINT as EXIT would (WiMainLoop does it once the start-up is done).
void WiWatchSessionSignals();
void WiMainChildren();
void WiLayout();
void WiSetMainTitle(const std::string& text);
void WiMessageAppend(std::string_view text);
void WiMessageRoute(const std::string& title, int owner);
int WiMessageBox(int code, int owner, const std::string& text);
void WiMessageHook(void (*routine)(std::string_view text));
void WiWaitCursor();
void WiArrowCursor();
void WiClipboard(int action);
void WiSetClipTarget(std::uintptr_t window);
void WiTerminateHook();
// Records the graphics window of the layout (0 takes it away) and lays out again. The screen
// driver registers its window through WiGraphicsRegister, which calls this.
void WiRegisterGraphicsWindow(std::uintptr_t window);
// The screen driver's first device window becomes the graphics area: a handle of the handle
// table (window_handles.h). The graphics area takes it (WiGraphicsTake, graphics_area.h), the
// main window is grown by the growth rule, the window is made a child of its client area, the
// pick filter is attached and the layout runs. Later calls change nothing while that window
// exists (a screen device made again after its release registers anew). Returns 1 when the
// window was taken, 0 otherwise.
int WiGraphicsRegister(std::uintptr_t window);

// ---- window services ----
Rect WiDesktopRect();
// Moves a rectangle so that it lies inside the desktop (shrinking it when larger).
Rect WiFitToDesktop(const Rect& rect, const Rect& desktop);

// The program's message display for the environment's message module.
void WiMessageDisplay(int code, int owner, std::string_view text);

// Fills and installs the front-end table of the environment.
void InstallWindowFrontEnd();

}  // namespace kalbro::ui::window
