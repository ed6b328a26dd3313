// Messages of the environment: one pending message made of pieces, shown at once with a code.
//
// Codes: 100 information, 101 warning, 102 error, 110 help, 200 plain text. Without a front end
// the shown text goes to standard output (file descriptor 1), errors (102) to standard error.
// Every shown message is then written to the message log (MSGLOG) and, while the journal copy
// count is 0 or more, handed to the message hook (the journal's comment writer).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::ui {

inline constexpr int kMsgInformation = 100;
inline constexpr int kMsgWarning = 101;
inline constexpr int kMsgError = 102;
inline constexpr int kMsgHelp = 110;
inline constexpr int kMsgPlain = 200;

// Box setting: no message box, a box without owner window, or a box owned by a window of the
// front end (a window number of its table).
struct MsgBox {
    enum class Kind { None, Unowned, Window };
    Kind kind = Kind::None;
    int window = 0;
    static MsgBox None() { return {}; }
    static MsgBox Unowned() { return {Kind::Unowned, 0}; }
    static MsgBox Owner(int window) { return {Kind::Window, window}; }
    bool operator==(const MsgBox&) const = default;
};

using MessageHook = void (*)(int count, std::string_view text);
// Display of a front end: receives the joined text, the code and the box setting.
using MessageDisplay = void (*)(int code, const MsgBox& box, std::string_view text);
// Message box of a front end: caption (may be empty), icon code and text.
using MessageBoxDisplay = void (*)(std::string_view caption, int code, std::string_view text);

// State block of the message module of the environment.
struct MessageState {
    std::vector<std::string> pieces;
    MsgBox box;
    int journalCount = -1;
    MessageHook hook = nullptr;
    bool routed = false;  // front-end routing flag (set by KxMsgStart)
    std::string programName;
    MessageDisplay display = nullptr;        // front end's display; null: standard streams
    MessageBoxDisplay boxDisplay = nullptr;  // front end's box; null: standard error
};
MessageState& Messages();

int KxMsgAppend(const char* text);
inline int KxMsgAppend(const std::string& text) { return KxMsgAppend(text.c_str()); }
void KxMsgBlankLines(int n);
void KxMsgColumns(std::span<const std::string> texts);
void KxMsgListLines(std::span<const std::string> texts);
void KxMsgClear();
// Shows the pending message; 1 when nothing was pending, else 0.
int KxMsgShow(int code, const MsgBox& box);
// The same for a message shown before the message log is opened: it is shown only, not written to
// the log's unit, which then is still the standard output it was shown on.
int KxMsgShowBeforeLog(int code, const MsgBox& box);
// 0, 1, 2 become 100, 101, 102 without box; 100, 101, 102, 110 use the current box setting;
// other codes show nothing and keep the pending pieces.
void KxMsgShowCode(int code);
void KxMsgSetBox(const MsgBox& box);
void KxMsgSetHook(MessageHook hook);
// Owner: Unowned remembers the program name and sets the routing flag; a window asks the front
// end for the message window (not available on this platform: the name is remembered only).
void KxMsgStart(std::string_view programName, const MsgBox& owner);
// The pending message joined (for tests and the help facilities).
std::string KxMsgPendingText();

// Application entries (blank-padded texts).
// CODE -1 appends TEXT as a line; CODE >= 0 shows with KxMsgShowCode under the journal count
// JNLCOUNT; the previous journal count is put back and returned. CODE < -1: nothing.
int AIMSGS(int code, int jnlCount, std::string_view text);
// CODE 0 appends TEXT as a line; > 0 shows the pending message as information without a box.
void AIMSGL(int code, std::string_view text);
// Shows TEXT at once in a message box without owner; the pending message is not touched.
void AIMSGB(int code, std::string_view text);

}  // namespace kalbro::ui
